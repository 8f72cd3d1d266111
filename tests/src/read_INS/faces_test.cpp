// The crystal-faces file: the echoed FACE lines, the faces kept and the cell.
#include <gtest/gtest.h>

#include <string>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

class FacesTest : public test_support::AppTest {
protected:
    void read(const std::string& text) {
        test_support::write_file("absorb.ins", text);
        ASSERT_EQ(base::open_unit(64, "absorb.ins", base::OpenMode::Old), 0);
        READ_FACES_FILE("absorb.ins");
        base::close_unit(64);
    }
};

const std::string kAbsorb =
    "# faces\n"
    "CELL 10.0 11.0 12.0 90.0 100.0 90.0\n"
    "FACE  1  0  0  0.100\n"
    "FACE -1  0  0  0.100\n"
    "FACE  0  1  1.5  0.200\n"
    "   FACE  0  0  1  0.050\n";

}  // namespace

// Every FACE line is shown; one with a non-integer index is not kept.
TEST_F(FacesTest, FacesAndCellAreKept) {
    read(kAbsorb);
    EXPECT_TRUE(test_support::in_order(console(), {"       FACE  1  0  0  0.100", "       FACE -1  0  0  0.100",
                                                   "       FACE  0  1  1.5  0.200", "       FACE  0  0  1  0.050"}));
    ASSERT_EQ(CRYSTAL.NB_FACE, 3);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(1), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(CRYSTAL.FACE_INDEX(2), (std::array<int, 3>{-1, 0, 0}));
    EXPECT_EQ(CRYSTAL.FACE_INDEX(3), (std::array<int, 3>{0, 0, 1}));
    EXPECT_FLOAT_EQ(CRYSTAL.FACE_DISTANCE(1), 0.1f);
    EXPECT_FLOAT_EQ(CRYSTAL.FACE_DISTANCE(3), 0.05f);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{10.0f, 11.0f, 12.0f, 90.0f, 100.0f, 90.0f}));
    EXPECT_TRUE(KEYWORD_CELL);

    // A second file replaces the faces; a CELL line that does not read keeps the cell.
    read("cell 1 1 1 90 90 90\nCELL 5.0 x 5.0 90 90 90\nFACE 2 2 2 0.3\n");
    EXPECT_EQ(CRYSTAL.NB_FACE, 1);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(1), (std::array<int, 3>{2, 2, 2}));
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
}

// The arrays hold 100 faces: the rest are shown, not kept, and said to be ignored.
TEST_F(FacesTest, FacesBeyondTheHundredthAreIgnored) {
    std::string text;
    for (int i = 1; i <= 102; ++i) text += "FACE " + std::to_string(i) + " 0 0 0.1\n";
    read(text);
    const std::string out = console();
    EXPECT_EQ(CRYSTAL.NB_FACE, 100);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(100)[0], 100);
    EXPECT_TRUE(test_support::in_order(
        out, {"       FACE 102 0 0 0.1", "    !! More than 100 faces in absorb.ins: the others are ignored !!"}));
}
