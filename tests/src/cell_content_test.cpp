// The cell content rebuilt from the atom list: species in order of first appearance, each with
// the sum of its atoms' site multiplicities in the current group.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

struct Atom {
    std::string type;
    std::array<float, 3> x;
};

void set_atoms(const std::vector<Atom>& atoms) {
    NB_ATOM = static_cast<int>(atoms.size());
    for (int i = 1; i <= NB_ATOM; ++i) {
        ATOM_TYP(i) = atoms[static_cast<std::size_t>(i - 1)].type;
        ATOM_COORD(i) = atoms[static_cast<std::size_t>(i - 1)].x;
    }
}

std::vector<std::pair<std::string, float>> content() {
    std::vector<std::pair<std::string, float>> c;
    for (int s = 1; s <= NB_ATOMS_TYPE; ++s) c.emplace_back(SFAC.TYPE(s), SFAC.NUMBER(s));
    return c;
}

using Content = std::vector<std::pair<std::string, float>>;

}  // namespace

TEST(CellContent, SpeciesAndTheirNumbersInTheCell) {
    MIRVANTE_INIT();
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    set_atoms({{"Na", {0, 0, 0}}, {"Cl", {0.5f, 0.5f, 0.5f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"Na", 4}, {"Cl", 4}}));
    GET_SFAC_UNIT();  // rebuilt, not added to
    EXPECT_EQ(content(), (Content{{"Na", 4}, {"Cl", 4}}));

    // A general position and an inversion centre of P 21/c; types compared as written.
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    set_atoms({{"O", {0.1f, 0.2f, 0.3f}}, {"Cu", {0.1f, 0.3f, 0.2f}}, {"O", {0, 0, 0}}, {"CU", {0.2f, 0.3f, 0.1f}}});
    GET_SFAC_UNIT();
    EXPECT_EQ(content(), (Content{{"O", 6}, {"Cu", 4}, {"CU", 4}}));

    // No atom: the content of the last call stays.
    NB_ATOM = 0;
    GET_SFAC_UNIT();
    EXPECT_EQ(NB_ATOMS_TYPE, 3);
}
