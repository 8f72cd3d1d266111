// The first lattice call of a run: with no letter in the symbol there is no previous letter
// to repeat. A program of its own, so that no earlier call has set one.
#include <gtest/gtest.h>

#include <string>

#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

TEST(CentringVectorsOfLatticeFirstCall, NoLetterYet) {
    const int index_before = Lattice_Index;
    Centring_Vectors_Of_Lattice(" - ");
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(Err_SpaceGroup_Mess.substr(0, 22), std::string("Wrong Lattice Symbol ") + '\0');
    EXPECT_EQ(Lattice_Letter, '\0');
    EXPECT_EQ(Lattice_Index, index_before);
    EXPECT_EQ(Centring_Count, 1);
    // A letter given once is the one repeated afterwards.
    Centring_Vectors_Of_Lattice("-R");
    Centring_Vectors_Of_Lattice("");
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Lattice_Letter, 'R');
    EXPECT_EQ(Centring_Count, 3);
}

}  // namespace
