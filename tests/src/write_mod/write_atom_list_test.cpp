// The atom list on models set up directly: the column header, the listing lines and the
// occupancies they store, the displacement analysis with its star classes and means, the
// site counts and the charge totals.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::in_order;
using test_support::info;

namespace {

// A console line without its line end.
std::string L(const std::string& text) {
    std::string s = info(text);
    s.pop_back();
    return s;
}

// The model lives in global arrays that count from 1. The helpers append to it, and list() runs
// the listing and returns its text.
class AtomListTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A right-angled cell with three different edges, so a fractional coordinate multiplied by
        // the wrong edge shows up in the Angstrom columns.
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {4, 5, 8, 90, 90, 90};
        // Setting the count to zero empties the model; atom() then overwrites the slots from 1
        // upwards.
        NB_ATOM = 0;
    }
    // Sets the keyword together with the symmetry, since the listing takes multiplicities from the
    // group when the keyword is on.
    void group(const char* symbol) {
        KEYWORD_SPGR = true;
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
    }
    int atom(const std::string& label, const std::string& type, std::array<float, 3> x, float biso = 1.0f) {
        // Raising the count first gives the 1-based slot of the new atom, which the caller gets
        // back.
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = type;
        ATOM_COORD(i) = x;
        ATOM_BISO(i) = biso;
        // U = B / (8 pi^2), with 8 pi^2 = 78.9568: the default B of 1 gives 0.01267.
        ATOM_UEQ(i) = biso / 78.9568f;
        ATOM_OCC(i) = 1.0f;
        ATOM_OCC_PERC(i) = 1.0f;
        ATOM_ADP_TYPE(i) = "isotr";
        return i;
    }
    // An anisotropic atom of a cubic cell with the diagonal U11, U22, U33.
    int aniso(const std::string& label, std::array<float, 3> u) {
        const int i = atom(label, "C", {0.1f, 0.2f, 0.3f});
        ATOM_ADP_TYPE(i) = "aniso";
        // The three diagonal terms come first, then the mixed ones, which are zero, so the
        // principal displacements follow from the diagonal alone.
        ATOM_ADP_ANISO(i) = {u[0], u[1], u[2], 0, 0, 0};
        // One anisotropic atom is enough to clear this flag; left on, the header would be the
        // short Ueq one.
        ALL_ATOMS_ISOTROPIC = false;
        return i;
    }
    std::string list() {
        WRITE_ATOM_LIST();
        return console();
    }
};

TEST_F(AtomListTest, TheHeaderIsTheFirstThatApplies) {
    const std::string biso = "         LABEL     NAME          x         y         z      Biso       Occ    Occ(%)   Mult";
    const std::string uiso = "         LABEL     NAME          x         y         z      Uiso       Occ    Occ(%)   Mult";
    const std::string in_a = "         x(A)      y(A)      z(A)";
    const std::string plain = "   LABEL     NAME          x         y         z       Beq       Occ";
    const std::string adp = "   NAME     LABEL    U_11      U_22      U_33      U_23      U_13      U_12"
                            "       <U1>      <U2>      <U3>  <U1>/<U3>";
    struct Case {
        bool write_adp, all_iso, iso, spgr, pcr, in_a, only;
        int adp_mode;
        std::string header;
    };
    // The rows go from the strongest condition to the weakest, and several set more flags than the
    // header needs, to show which wins. The displacement headers ignore the group; with a group,
    // PCR input gives Biso even in mode 1, which otherwise gives Uiso; without a group the Mult
    // column is gone.
    const std::vector<Case> cases = {
        {true, true, false, true, false, false, false, 0, "   NAME     LABEL    Ueq"},
        {true, false, false, false, false, false, false, 0, adp},
        {true, false, true, false, false, false, false, 0, "   NAME     LABEL    U_iso"},
        {false, true, false, true, true, true, false, 1, biso + in_a},
        {false, true, false, true, true, false, true, 1, biso + "    Stoech."},
        {false, true, false, true, false, false, false, 0, biso},
        {false, true, false, true, false, true, false, 1, uiso + in_a},
        {false, true, false, true, false, false, true, 1, uiso},
        {false, true, false, false, false, true, false, 0, plain + in_a},
        {false, true, false, false, false, false, false, 0, plain},
    };
    for (const Case& c : cases) {
        // The flags are global and group() only ever switches its keyword on, so each case starts
        // from a fresh state.
        SetUp();
        atom("C1", "C", {0.1f, 0.2f, 0.3f});
        if (c.spgr) group("P -1");
        KEYWORD_WRITE_ADP = c.write_adp;
        ALL_ATOMS_ISOTROPIC = c.all_iso;
        ATOM_LIST_ISO = c.iso;
        KEYWORD_READ_PCR = c.pcr;
        ATOM_LIST_IN_A = c.in_a;
        ATOM_LIST_ONLY = c.only;
        ATOM_LIST_ONLY_TYPE = "C";
        ATOM_ADP_MODE = c.adp_mode;
        const std::string out = list();
        EXPECT_TRUE(in_order(out, {L("  > ATOMS LIST:"), L(""), L(c.header), L("")})) << c.header;
    }
}

// The listing stores each site's multiplicity and shows the occupancy factor the group gives;
// the occupancies of the model stay as they were, for the writers that follow.
TEST_F(AtomListTest, ListingStoresMultiplicityAndLeavesTheOccupancies) {
    group("P 1 21/c 1");
    atom("Ni1", "Ni", {0, 0, 0}, 0.78957f);
    atom("O1", "O", {0.1f, 0.2f, 0.25f}, 1.18435f);
    ATOM_OCC_PERC(2) = 0.5f;
    atom("H1", "H", {0.3f, 0.4f, 0.5f});
    const std::string out = list();
    // The group has four general positions. Ni1 sits on an inversion centre with multiplicity 2,
    // so its factor is 1.0 x 2/4 = 0.5; O1 is general and half occupied, so 0.5 x 4/4 = 0.5 as
    // well.
    EXPECT_TRUE(in_order(out, {L("     1   Ni1      Ni       0.00000   0.00000   0.00000   0.78957   0.50000    1.0000      2"),
                               L("     2   O1       O        0.10000   0.20000   0.25000   1.18435   0.50000    0.5000      4"),
                               L("   Total number of atomic sites              :      3"),
                               L("   Number of atomic sites (H atoms excluded) :      2")}));
    EXPECT_EQ(ATOM_MULT(1), 2);
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 1.0f);
    EXPECT_FLOAT_EQ(ATOM_OCC(2), 1.0f);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(2), 0.5f);

    // A PCR source keeps the stored occupancies; NO_H skips H but still counts it as a site.
    ATOM_OCC(2) = 0.25f;
    KEYWORD_READ_PCR = true;
    ATOM_LIST_NO_H = true;
    const std::string pcr = list();
    EXPECT_TRUE(holds(pcr, "   O1       O        0.10000   0.20000   0.25000   1.18435   0.25000    0.5000      4")) << pcr;
    EXPECT_FALSE(holds(pcr, "H1 ")) << pcr;
    EXPECT_TRUE(in_order(pcr, {L("   Total number of atomic sites              :      3"),
                               L("   Number of atomic sites (H atoms excluded) :      2")}));
    EXPECT_FLOAT_EQ(ATOM_OCC(2), 0.25f);
}

TEST_F(AtomListTest, OnlyOneSpeciesWithItsStoichiometryAndAngstromColumns) {
    group("P 1 21/c 1");
    atom("Ni1", "Ni", {0, 0, 0});
    atom("O1", "O", {0.1f, 0.2f, 0.25f});
    ATOM_OCC_PERC(2) = 0.7f;
    // The type is in small letters on purpose: it must still match the chosen species "O".
    atom("O2", "o", {0.3f, 0.2f, 0.25f});
    ATOM_LIST_ONLY = true;
    ATOM_LIST_ONLY_TYPE = "O";
    const std::string out = list();
    // Stoichiometry 0.7 x 4 + 1 x 4 = 6.8, truncated in the "atoms" line.
    EXPECT_TRUE(in_order(out, {L("     2   O1       O        0.10000   0.20000   0.25000   1.00000   0.70000    0.7000      4    2.8000"),
                               L("     3   O2       o        0.30000   0.20000   0.25000   1.00000   1.00000    1.0000      4    4.0000"),
                               L("   Number of O sites                         :      2"),
                               L("   Number of O atoms                         :      6")}));
    EXPECT_FALSE(holds(out, "Ni1")) << out;

    // A species not in the model: the line with the number of sites is left out, while the line
    // with the number of atoms is printed with 0.
    ATOM_LIST_ONLY_TYPE = "Cl";
    const std::string none = list();
    EXPECT_FALSE(holds(none, "sites                         :")) << none;
    EXPECT_TRUE(holds(none, L("   Number of Cl atoms                         :      0"))) << none;

    ATOM_LIST_ONLY = false;
    ATOM_LIST_IN_A = true;
    // With edges 4, 5 and 8: 0.1 x 4 = 0.4, 0.2 x 5 = 1 and 0.25 x 8 = 2.
    EXPECT_TRUE(holds(list(), "      4      0.40000   1.00000   2.00000")) << "x·a, y·b, z·c";
}

TEST(AnisotropyMark, EveryBoundIsStrict) {
    // A ratio equal to a bound falls in the class below it: 10.0 has three stars, 7.5 two, 5.0 one
    // and 2.5 none.
    const std::pair<float, const char*> cases[] = {{10.5f, "  ****"}, {10.0f, "  ***"}, {7.6f, "  ***"}, {7.5f, "  **"},
                                                   {5.0f, "  *"},     {2.6f, "  *"},    {2.5f, ""},      {1.0f, ""}};
    for (const auto& [ratio, mark] : cases) EXPECT_EQ(std::string_view(WRITE_MOD::anisotropy_mark(ratio).text), mark) << ratio;
    // Class 1 stands for three stars and -1 for no stars at all.
    EXPECT_EQ(WRITE_MOD::anisotropy_mark(10.0f).star_class, 1);
    EXPECT_EQ(WRITE_MOD::anisotropy_mark(2.5f).star_class, -1);
}

// A cubic cell of 10 A with the values read as beta: the ratios of the diagonal values.
TEST_F(AtomListTest, StarClassesMeansAndNonPositiveDefiniteAtoms) {
    KEYWORD_WRITE_ADP = true;
    UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    aniso("A1", {0.024f, 0.01f, 0.002f});   // 12: four stars
    aniso("A2", {0.016f, 0.01f, 0.002f});   // 8: three stars
    aniso("A3", {0.012f, 0.01f, 0.002f});   // 6: two stars
    aniso("A4", {0.006f, 0.004f, 0.002f});  // 3: one star
    aniso("A5", {0.004f, 0.004f, 0.002f});  // 2: none
    aniso("A6", {0.01f, 0.01f, 0.0f});      // a zero displacement is no ratio
    aniso("A7", {0.01f, -0.01f, 0.01f});    // negative
    atom("C8", "C", {0, 0, 0});             // isotropic: not in the means
    const std::string out = list();
    // Finds the line by its label and compares only its end, so the other columns are not fixed
    // here. As the end must match exactly, " 2.00" without stars proves that none were printed.
    // The length is tested first because the subtraction is unsigned and would wrap on a short
    // line.
    const auto ends_with_mark = [&](const std::string& label, const std::string& ratio_and_mark) {
        for (const std::string& l : test_support::lines_of(out))
            if (l.rfind("     " + label, 0) == 0) return l.size() >= ratio_and_mark.size() &&
                                                     l.compare(l.size() - ratio_and_mark.size(), ratio_and_mark.size(), ratio_and_mark) == 0;
        return false;
    };
    EXPECT_TRUE(ends_with_mark("A1", " 12.00  ****")) << out;
    EXPECT_TRUE(ends_with_mark("A2", "  8.00  ***")) << out;
    EXPECT_TRUE(ends_with_mark("A3", "  6.00  **")) << out;
    EXPECT_TRUE(ends_with_mark("A4", "  3.00  *")) << out;
    EXPECT_TRUE(ends_with_mark("A5", "  2.00")) << out;
    EXPECT_TRUE(ends_with_mark("A6", "-> Matrix U non-positive definite!")) << out;
    EXPECT_TRUE(ends_with_mark("A7", "-> Matrix U non-positive definite!")) << out;
    EXPECT_TRUE(holds(out, "   C8       C        Uiso =    0.01267")) << out;
    // Means over the five ratios taken: 31 / 5 and 5 / 31.
    EXPECT_TRUE(in_order(out, {L("   Mean value for <U1>/<U3>           =   6.20"),
                               L("   Mean value for <U3>/<U1>           =   0.16"), L(""),
                               L("   ** Warning:        2 atoms NPD "),
                               L("   ** Warning:        1 atom with <U1>/<U3> > 10. (****)"),
                               L("   ** Warning:        1 atom with <U1>/<U3> > 7.5 (***)"),
                               L("   ** Warning:        1 atom with <U1>/<U3> > 5.  (**)"),
                               L("   ** Warning:        1 atom with <U1>/<U3> > 2.5 (*)")}));
}

TEST_F(AtomListTest, ChargeTotalsOnlyFromTheLibraryListOfTheseAtoms) {
    group("F m -3 m");
    atom("Na1", "Na+", {0, 0, 0});
    atom("Cl1", "Cl-", {0.5f, 0.5f, 0.5f});
    // The library list is global, so it is cleared before it is filled. It counts from 0, one less
    // than the atom arrays.
    LIBRARY_ATOMS = {};
    LIBRARY_ATOMS.N_ATOMS = 2;
    LIBRARY_ATOMS.ATOM.resize(2);
    LIBRARY_ATOMS.ATOM[0].LABEL = "Na1";
    LIBRARY_ATOMS.ATOM[0].MULT = 4;
    LIBRARY_ATOMS.ATOM[0].CHARGE = 1.0f;
    LIBRARY_ATOMS.ATOM[1].LABEL = "Cl1";
    LIBRARY_ATOMS.ATOM[1].MULT = 4;
    LIBRARY_ATOMS.ATOM[1].CHARGE = -1.0f;
    // Each total is the sum of multiplicity x charge over one sign: 4 x 1 and 4 x (-1).
    EXPECT_TRUE(in_order(list(), {L("    => Total positive charge per unit cell:       4.0000"),
                                  L("    => Total negative charge per unit cell:      -4.0000"), L("")}));
    // Another structure's list (or a shorter one) gives no totals.
    LIBRARY_ATOMS.ATOM[1].LABEL = "Cl2";
    EXPECT_FALSE(holds(list(), "Total positive charge"));
    // Count and vector are shortened together, so the length alone no longer matches the two atoms
    // of the model.
    LIBRARY_ATOMS.N_ATOMS = 1;
    LIBRARY_ATOMS.ATOM.resize(1);
    EXPECT_FALSE(holds(list(), "Total positive charge"));
    // Leaves no library list behind for the tests that run afterwards.
    LIBRARY_ATOMS = {};
}

}  // namespace
