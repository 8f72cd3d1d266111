// The cell content rebuilt from the atom list: species in order of first appearance, each with
// the sum of its atoms' site multiplicities in the current group weighted by their occupancies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "tests/src/read_PCR/cell_content.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

struct Atom {
    std::string type;
    std::array<float, 3> x;
    float occupancy = 1.0f;
};

void set_atoms(const std::vector<Atom>& atoms) {
    NB_ATOM = static_cast<int>(atoms.size());
    for (int i = 1; i <= NB_ATOM; ++i) {
        ATOM_TYP(i) = atoms[static_cast<std::size_t>(i - 1)].type;
        ATOM_COORD(i) = atoms[static_cast<std::size_t>(i - 1)].x;
        ATOM_OCC_PERC(i) = atoms[static_cast<std::size_t>(i - 1)].occupancy;
    }
}

using test_support::Content;
auto content = test_support::cell_content;

}  // namespace

TEST(CellContent, SpeciesAndTheirNumbersInTheCell) {
    MIRVANTE_INIT();
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    set_atoms({{"Na", {0, 0, 0}}, {"Cl", {0.5f, 0.5f, 0.5f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"Na", 4}, {"Cl", 4}}));
    GET_SFAC_UNIT();  // rebuilt, not added to
    EXPECT_EQ(content(), (Content{{"Na", 4}, {"Cl", 4}}));

    // A general position and an inversion centre of P 21/c; types compared case aside, the
    // species named as its first atom names it.
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    set_atoms({{"O", {0.1f, 0.2f, 0.3f}}, {"Cu", {0.1f, 0.3f, 0.2f}}, {"O", {0, 0, 0}}, {"CU", {0.2f, 0.3f, 0.1f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 6}, {"Cu", 8}}));

    // No atom: the content of the last call stays.
    NB_ATOM = 0;
    GET_SFAC_UNIT();
    EXPECT_EQ(NB_ATOMS_TYPE, 2);
}

TEST(CellContent, OrderOfFirstAppearanceAndOccupiedSiteCounts) {
    MIRVANTE_INIT();
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    // The second O joins the first species; a half-occupied 4-fold site counts 2, and the two
    // parts of a disordered 8-fold site (0.75 and 0.25) count 8 together.
    set_atoms({{"O", {0.25f, 0.25f, 0.25f}},
               {"Na", {0, 0, 0}, 0.5f},
               {"O", {0.25f, 0.25f, 0.25f}},
               {"Cl", {0.5f, 0.5f, 0.5f}},
               {"F", {0.25f, 0.25f, 0.25f}, 0.75f},
               {"F", {0.25f, 0.25f, 0.25f}, 0.25f}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 16}, {"Na", 2}, {"Cl", 4}, {"F", 8}}));
    // Types are compared on their first 8 characters, trailing blanks aside.
    set_atoms({{"Fe3+    ", {0, 0, 0}}, {"Fe3+", {0.5f, 0.5f, 0.5f}}, {"Fe3+abcdX", {0.25f, 0.25f, 0.25f}},
               {"Fe3+abcdY", {0.25f, 0.25f, 0.25f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"Fe3+", 8}, {"Fe3+abcd", 16}}));
}

TEST(CellContent, NoGroupGivesZeroCounts) {
    MIRVANTE_INIT();
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    set_atoms({{"Na", {0, 0, 0}}, {"Cl", {0.5f, 0.5f, 0.5f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"Na", 0}, {"Cl", 0}}));
}

// The multiplicities kept between calls follow every change of a position or of the group:
// the content is always that of computing each atom's multiplicity afresh.
TEST(CellContent, FollowsChangesOfPositionsAndGroup) {
    MIRVANTE_INIT();
    auto direct = [] {
        Content c;
        for (int n = 1; n <= NB_ATOM; ++n) {
            const float m = static_cast<float>(SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(n), SPG));
            auto it = std::find_if(c.begin(), c.end(), [&](const auto& s) { return s.first == ATOM_TYP(n); });
            if (it == c.end()) c.emplace_back(ATOM_TYP(n), m);
            else it->second += m;
        }
        return c;
    };
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    set_atoms({{"O", {0.1f, 0.2f, 0.3f}}, {"O", {0, 0, 0}}, {"C", {0.3f, 0.1f, 0.2f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 6}, {"C", 4}}));

    ATOM_COORD(1) = {0.5f, 0.5f, 0.5f};  // onto an inversion centre
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 4}, {"C", 4}}));
    EXPECT_EQ(content(), direct());

    SpaceGroup_Tools::Set_SpaceGroup("P 1", SPG);
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 2}, {"C", 1}}));

    SpaceGroup_Tools::Set_SpaceGroup("I m -3 m", SPG);
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), direct());

    // One more atom: only its multiplicity is added.
    set_atoms({{"O", {0.5f, 0.5f, 0.5f}}, {"O", {0, 0, 0}}, {"C", {0.3f, 0.1f, 0.2f}}, {"C", {0, 0, 0}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), direct());
}
