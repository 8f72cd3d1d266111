// Bonds and Z-matrix reference atoms of Cartesian molecules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/Molecule_Tools/molecule_fixture.h"
#include "zanf/Molecule_Tools.h"

namespace {

using Molecule_Tools::IVec3;
using Molecule_Tools::Molecule_Record;
using molecule_fixture::make;

// The error flag and message belong to the module, not to a molecule, so they are cleared before
// each test. The tests build a molecule, run Connectivity on it and check two results: the new
// order of the atoms, and the CONN entries that name up to three reference atoms for each one.
class Connectivity : public ::testing::Test {
protected:
    void SetUp() override { Molecule_Tools::Clear_Mol_Error(); }
};

std::vector<std::string> names(const Molecule_Record& m) {
    std::vector<std::string> out;
    for (const std::string& s : m.ATNAME) out.push_back(base::adjustl(s).substr(0, static_cast<std::size_t>(base::len_trim(s))));
    return out;
}

// Every atom after the first gets distinct references among the earlier atoms.
void expect_valid_references(const Molecule_Record& m) {
    // Atom numbers start at 1 and zero means no reference, while the vector is indexed from 0.
    for (int k = 1; k <= m.ATOM_COUNT; ++k) {
        const IVec3& c = m.CONN[static_cast<std::size_t>(k - 1)];
        // Atom 1 needs no reference, atom 2 one for a distance, atom 3 two with an angle, and
        // later atoms three with a torsion angle. A Z-matrix places atoms in order, so a reference
        // must have a lower number than the atom itself.
        const int needed = std::min(k - 1, 3);
        for (int j = 0; j < 3; ++j) {
            if (j < needed) {
                EXPECT_GE(c[j], 1) << "atom " << k;
                EXPECT_LT(c[j], k) << "atom " << k;
            } else {
                EXPECT_EQ(c[j], 0) << "atom " << k;
            }
        }
        // Two equal references would leave the angle undefined, and three that are not all
        // distinct would do the same to the torsion angle.
        if (needed >= 2) {
            EXPECT_NE(c[0], c[1]) << "atom " << k;
        }
        if (needed == 3) {
            EXPECT_NE(c[0], c[2]) << "atom " << k;
            EXPECT_NE(c[1], c[2]) << "atom " << k;
        }
    }
}

TEST_F(Connectivity, ReferencesAndOrderOfSmallMolecules) {
    // The digits in the names are input positions, while conn holds positions in the new order.
    // For C1, C3, C2 the entry {2,1,0} of the last atom means that C2 refers first to C3 and then
    // to C1.
    struct Case {
        const char* what;
        std::vector<molecule_fixture::Atom> atoms;
        std::vector<std::string> order;
        std::vector<IVec3> conn;
    };
    // In the chain of four, atom 4 lies 1.6 from atom 3 and 3.2 from atom 2, so only atom 3 is a
    // partner, and the references follow the chain as 3, 2, 1. An atom without an earlier partner
    // falls back on the first atoms: C2 at 50 gets 1, 2, 3.
    const std::vector<Case> cases = {
        {"water: the two H are not bonded",
         {{"O", {0, 0, 0}}, {"H", {0.96f, 0, 0}}, {"H", {-0.24f, 0.93f, 0}}},
         {"O1", "H2", "H3"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}},
        {"four C: atom 4 takes its bonded neighbours",
         {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {0, 2, 0}}, {"C", {-1.5f, 0.5f, 0}}},
         {"C1", "C2", "C3", "C4"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}}},
        {"bonds A-C and C-B only: reordered to A, C, B",
         {{"C", {0, 0, 0}}, {"C", {3.2f, 0, 0}}, {"C", {1.6f, 0, 0}}},
         {"C1", "C3", "C2"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}},
        {"two pairs far apart listed 1-2, 3-4",
         {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {20, 0, 0}}, {"C", {21.5f, 0, 0}}},
         {"C1", "C2", "C4", "C3"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 1, 2}}},
        {"bonds 1-5, 2-3, 3-4, 4-5 only: order 1, 5, 3, 2, 4",
         {{"C", {0, 0, 0}}, {"C", {4.5f, 4.2f, 0}}, {"C", {4.5f, 2.5f, 0}}, {"C", {3.0f, 1.5f, 0}},
          {"C", {1.5f, 0, 0}}},
         {"C1", "C5", "C3", "C2", "C4"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 1, 2}, {3, 4, 2}}},
        {"two partners at the same distance: the lower number is N1",
         {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {0.75f, 1.5f, 0}}},
         {"C1", "C2", "C3"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}},
        {"an atom bonded to nothing is appended in input order",
         {{"C", {0, 0, 0}}, {"C", {50, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 1.5f, 0}}},
         {"C1", "C3", "C4", "C2"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}}},
        {"bond at exactly 3.0 and a tie of distances",
         {{"C", {0, 0, 0}}, {"C", {3, 0, 0}}, {"C", {1.5f, 2, 0}}},
         {"C1", "C2", "C3"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}},
        {"chain of four with bonds of 1.6",
         {{"C", {0, 0, 0}}, {"C", {1.6f, 0, 0}}, {"C", {3.2f, 0, 0}}, {"C", {4.8f, 0, 0}}},
         {"C1", "C2", "C3", "C4"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}}},
        {"methylene-like: two H never bond each other",
         {{"C", {0, 0, 0}}, {"H   ", {1.09f, 0, 0}}, {"H   ", {1.09f, 0.74f, 0}}},
         {"C1", "H   2", "H   3"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}},
        {"lower-case h is not hydrogen",
         {{"C", {0, 0, 0}}, {"h   ", {1.09f, 0, 0}}, {"h   ", {1.09f, 0.74f, 0}}},
         {"C1", "h   2", "h   3"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}},
        {"atom 2 bonded only through atom 3",
         {{"C", {0, 0, 0}}, {"C", {5, 0, 0}}, {"C", {2.5f, 1, 0}}},
         {"C1", "C3", "C2"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}},
        {"atom 1 bonded to nothing",
         {{"C", {0, 0, 0}}, {"C", {10, 0, 0}}, {"C", {11.5f, 0, 0}}},
         {"C1", "C3", "C2"},
         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}},
        {"five C in two groups",
         {{"C", {0, 0, 0}}, {"C", {10, 0, 0}}, {"C", {10, 1.5f, 0}}, {"C", {10, 3, 0}}, {"C", {1.5f, 0, 0}}},
         {"C1", "C5", "C3", "C4", "C2"},
         {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 1, 2}, {3, 4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Molecule_Record m = make("C", c.atoms);
        Molecule_Tools::Connectivity(m);
        EXPECT_FALSE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(names(m), c.order);
        // The two cases with 1.09 and 0.74 differ only in the symbol. Atoms 2 and 3 are 0.74
        // apart, nearer than atom 3 is to the carbon at 1.32. As H they are no partners and atom 3
        // refers to 1 first, but as h they are bonded and it refers to 2 first.
        EXPECT_EQ(m.CONN, c.conn);
        expect_valid_references(m);
    }
}

// The second reference of an atom is a partner of its first one, so the angle is a bond angle:
// atom 6 of a benzene ring refers to 1, 2, 3.
TEST_F(Connectivity, BenzeneRingClosesOnBondedReferences) {
    std::vector<molecule_fixture::Atom> atoms;
    // Atoms 1 to 6 are the carbons at 60 degree steps. The hydrogens follow as 7 to 12 at the same
    // angles, each 2.48 - 1.39 = 1.09 outside its carbon.
    for (int k = 0; k < 6; ++k) {
        const double t = 60.0 * k * 3.14159265358979 / 180.0;
        atoms.push_back({"C", {static_cast<float>(1.39 * std::cos(t)), static_cast<float>(1.39 * std::sin(t)), 0}});
    }
    for (int k = 0; k < 6; ++k) {
        const double t = 60.0 * k * 3.14159265358979 / 180.0;
        atoms.push_back({"H", {static_cast<float>(2.48 * std::cos(t)), static_cast<float>(2.48 * std::sin(t)), 0}});
    }
    Molecule_Record m = make("C", atoms);
    Molecule_Tools::Connectivity(m);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    // The distances inside the ring are 1.39, 2.41 and 2.78, all within the default limit of 3.0,
    // so each carbon is a partner of all the others. Atom 6 is as near to 1 as to 5, and the
    // expected first reference is the lower number.
    EXPECT_EQ(m.CONN[5], (IVec3{1, 2, 3}));
    expect_valid_references(m);
}

TEST_F(Connectivity, WholeAtomsMoveWhenReordered) {
    Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"N", {3.2f, 0, 0}}, {"O", {1.6f, 0, 0}}});
    // The codes are set on the nitrogen, second in the input. It lies 3.2 from the carbon, beyond
    // the limit, so the oxygen at 1.6 takes its place and the codes must arrive at index 2 with
    // the atom.
    m.I_COOR_CODES[1] = {1, 2, 3};
    m.AT_AUX1 = {6, 7, 8};
    Molecule_Tools::Connectivity(m);
    EXPECT_EQ(names(m), (std::vector<std::string>{"C1", "O3", "N2"}));
    EXPECT_EQ(m.ATSYMB[2], "N");
    EXPECT_EQ(m.I_COOR[2], (Molecule_Tools::Vec3{3.2f, 0, 0}));
    EXPECT_EQ(m.I_COOR_CODES[2], (Molecule_Tools::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(m.BISO[2], 1.5f);
    // The auxiliary numbers move with their atoms too, so the last two are exchanged.
    EXPECT_EQ(m.AT_AUX1, (std::vector<int>{6, 8, 7}));
}

TEST_F(Connectivity, BondWindowAndHydrogenPairs) {
    struct Case {
        const char* s1;
        const char* s2;
        float d;
        bool bonded;
    };
    // Both limits belong to the window: 0.6 and 3.0 are bonded, 0.59 and 3.01 are not. The
    // hydrogen rule ignores a leading blank but needs the symbol to be exactly H, so h, H1 and D
    // still bond.
    const std::vector<Case> cases = {
        {"H", "H", 0.74f, false}, {"H", "C", 0.74f, true},  {"C", "C", 0.6f, true},
        {"C", "C", 3.0f, true},   {"C", "C", 0.59f, false}, {"C", "C", 3.01f, false},
        {" H", "H", 1.0f, false}, {"h", "h", 1.0f, true},   {"H1", "H", 1.0f, true},
        {"D", "H", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s1) + "-" + c.s2 + " at " + std::to_string(c.d));
        // Atom 3 lies 1.5 from atom 1 only, so atom 2 comes after it exactly when the pair
        // 1-2 is not bonded.
        Molecule_Record m = make("C", {{c.s1, {0, 0, 0}}, {c.s2, {c.d, 0, 0}}, {"C", {0, -1.5f, 0}}});
        Molecule_Tools::Connectivity(m);
        // When the pair is not bonded the second name is C3, so comparing it with the name of atom
        // 2 shows which way the pair was judged.
        EXPECT_EQ(names(m)[1] == std::string(c.s2) + "2", c.bonded);
    }
}

TEST_F(Connectivity, LimitsGivenByTheCaller) {
    Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"C", {1.0f, 0, 0}}, {"C", {0, -4.0f, 0}}});
    // Atom 3 is 4.0 from atom 1 and 4.12 from atom 2, outside the default window but inside this
    // one.
    Molecule_Tools::Connectivity(m, 0.5f, 5.0f);
    EXPECT_EQ(names(m), (std::vector<std::string>{"C1", "C2", "C3"}));
    Molecule_Record n = make("C", {{"C", {0, 0, 0}}, {"C", {1.0f, 0, 0}}, {"C", {0, -1.5f, 0}}});
    // The distance of 1.0 between atoms 1 and 2 now falls below the lower limit. Atom 3 is 1.5
    // from atom 1 and 1.80 from atom 2, so it moves up and links them.
    Molecule_Tools::Connectivity(n, 1.2f);  // Dmax stays 3.0
    EXPECT_EQ(names(n), (std::vector<std::string>{"C1", "C3", "C2"}));
}

TEST_F(Connectivity, CoincidentAtomsWithNoLowerLimit) {
    // With Dmin 0 the two atoms at one place are bonded (no reordering) but never chosen.
    Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 1.5f, 0}}});
    Molecule_Tools::Connectivity(m, 0.0f);
    EXPECT_EQ(names(m), (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
    // Atom 3 shares its place with atom 2, and a distance of 0 gives no direction for an angle.
    // Its first reference is therefore atom 1 at 1.5, and atom 2 comes second.
    EXPECT_EQ(m.CONN[2], (IVec3{1, 2, 0}));
    // Atoms 2 and 3 are both 1.5 away, and the lower number comes first.
    EXPECT_EQ(m.CONN[3], (IVec3{2, 1, 3}));
    expect_valid_references(m);
    // Atom 3's only partner lies at distance 0: the search finds none and N1 falls back to 1.
    Molecule_Record h = make("C", {{"H", {0, 0, 0}}, {"C", {1.0f, 0, 0}}, {"H", {1.0f, 0, 0}}});
    // The two hydrogens are 1.0 apart but do not bond with each other, which leaves the carbon as
    // the only partner of atom 3.
    Molecule_Tools::Connectivity(h, 0.0f);
    EXPECT_EQ(names(h), (std::vector<std::string>{"H1", "C2", "H3"}));
    EXPECT_EQ(h.CONN[2], (IVec3{1, 2, 0}));
}

TEST_F(Connectivity, EveryAtomBondedToNothing) {
    Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"C", {10, 0, 0}}, {"C", {20, 0, 0}}, {"C", {30, 0, 0}}});
    // No distance can be at least 3.0 and at most 1.0, so the window is empty. The input order
    // then stays, and the references fall back on the first atoms.
    Molecule_Tools::Connectivity(m, 3.0f, 1.0f);  // Dmin above Dmax
    EXPECT_EQ(names(m), (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
    EXPECT_EQ(m.CONN, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}}));
}

TEST_F(Connectivity, SizesZeroAndOne) {
    Molecule_Record empty = make("C", {});
    Molecule_Tools::Connectivity(empty);
    // The whole record is compared, so an empty molecule must come back with no field changed.
    EXPECT_EQ(empty, make("C", {}));
    Molecule_Record one = make("C", {{"C", {1, 2, 3}}});
    // Old references are put in first, so the check below shows that a single atom has its entry
    // reset to zeros and not merely left alone.
    one.CONN[0] = {4, 5, 6};
    Molecule_Tools::Connectivity(one);
    EXPECT_EQ(one.CONN[0], (IVec3{}));
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
}

TEST_F(Connectivity, RefusesAMoleculeNotInCartesianCoordinates) {
    // The lower-case c is among the refused kinds, so only the capital letter passes for Cartesian
    // coordinates.
    for (const char* kind : {"F", "S", "Z", "c", " "}) {
        SCOPED_TRACE(kind);
        // The flag must be cleared for each kind, or the one raised in the pass before would
        // satisfy the check below.
        Molecule_Tools::Clear_Mol_Error();
        Molecule_Record m = make(kind, {{"C", {0, 0, 0}}, {"C", {3.0f, 0, 0}}, {"C", {1.5f, 0, 0}}});
        // These marks would be overwritten by any run that got as far as assigning references.
        m.CONN[2] = {7, 8, 9};
        const Molecule_Record before = m;
        Molecule_Tools::Connectivity(m);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        // The message has a fixed length of 150 and is filled with blanks, so the expected text is
        // padded in the same way.
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess,
                  base::pad("Error in Connectivity: the input molecule is not in Cartesian coordinates", 150));
        // The refusal must come before any change, so the record is compared as a whole with its
        // copy.
        EXPECT_EQ(m, before);
    }
}

TEST_F(Connectivity, LongChainKeepsItsOrder) {
    Molecule_Record m = molecule_fixture::chain(200);
    const std::vector<std::string> before = names(m);
    Molecule_Tools::Connectivity(m);
    EXPECT_EQ(names(m), before);
    expect_valid_references(m);
    // In a chain the nearest earlier atom is the one just before, so the first reference of atom k
    // is k - 1 along the whole length.
    for (int k = 2; k <= 200; ++k) EXPECT_EQ(m.CONN[static_cast<std::size_t>(k - 1)][0], k - 1) << k;
}

}  // namespace
