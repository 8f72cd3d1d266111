// Formal charges from the structure and the Ewald energy of point charges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/atom_list_fixture.h"
#include "zanf/Atom_Tools.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Sym.h"

namespace {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using Atom_Tools::Cell_Atoms_Record;
using BondValence_Tools::Assign_Formal_Charges;
using BondValence_Tools::Charges_Error;
using BondValence_Tools::Ewald_Site_Energy;
using CellMetrics_Tools::Cell_Type;
using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = Vector3D_Tools::Vec3;

// The same number goes to Assign_Formal_Charges and to the helper that collects the lines; if they
// differed, the report would not be found.
constexpr int UNIT = 78;

using atom_list_fixture::cubic;
using atom_list_fixture::group;

// An atom as the connectivity keyword leaves it: OCC the site's share of the cell.
Atom_Record site(const std::string& label, const std::string& symbol, Vec3 x, int mult, int g) {
    Atom_Record a;
    a.LABEL = label;
    a.CHEM_SYMBOL = symbol;
    a.X = x;
    a.MULT = mult;
    // The share is the site multiplicity over the general multiplicity g: 4 / 192 is about 0.0208
    // for a rock-salt site.
    a.OCC = static_cast<float>(mult) / static_cast<float>(g);
    a.CHARGE = 9.0f;  // a value no result leaves
    return a;
}

using atom_list_fixture::label;
using atom_list_fixture::set_of;

// Runs fn, which has to write its report to UNIT, and returns the written lines for
// expect_in_order.
template <class F>
std::vector<std::string> lines_of(F&& fn) {
    return atom_list_fixture::unit_lines(UNIT, fn);
}

// The expected lines appear in this order among the others.
void expect_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& e : expected) {
        at = std::find(at, lines.end(), e);
        // A fatal check in a helper ends the helper only, not the test that called it. It also
        // stops the loop before the iterator is moved past the end.
        ASSERT_NE(at, lines.end()) << "missing or out of order: \"" << e << "\"";
        ++at;
    }
}

// Positions and charges are parallel lists: q[k] belongs to xyz[k], and both must have the same
// length because N_ATOMS is taken from xyz alone.
Cell_Atoms_Record entries(const std::vector<Vec3>& xyz, const std::vector<float>& q) {
    Cell_Atoms_Record r;
    r.N_ATOMS = static_cast<int>(xyz.size());
    r.XYZ = xyz;
    r.CHARGES = q;
    return r;
}

// The first four positions are the face-centred set from the origin, and the last four are the
// same set moved by (0.5, 0.5, 0.5). For example, (0, 0.5, 0.5) becomes (0.5, 0, 0) after wrapping
// into the cell.
const std::vector<Vec3> Rock_Salt = {{0, 0, 0},       {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0},
                                     {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0},    {0, 0.5f, 0},    {0, 0, 0.5f}};
// In the order of Rock_Salt: four cations, then four anions, adding up to zero.
const std::vector<float> Rock_Salt_Q = {1, 1, 1, 1, -1, -1, -1, -1};

// ---- Ewald energy ---------------------------------------------------------------------------

TEST(EwaldSiteEnergy, RockSaltOrderAndOrigin) {
    const Cell_Type cell = cubic(5.64f);
    double e = 0.0;
    // The result is an energy per atom. With e²/(4πε0) = 14.3996 eV Å, an ion pair has 14.3996 *
    // 1.74756 / 2.82 = 8.923 eV, and half of that is 4.462.
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, entries(Rock_Salt, Rock_Salt_Q), e);
    // An independent Ewald sum gives -4.46176 (Madelung constant 1.74756, d = 2.82 A).
    EXPECT_NEAR(e, -4.4618, 0.0005);

    std::vector<Vec3> xyz = Rock_Salt;
    std::vector<float> q = Rock_Salt_Q;
    std::reverse(xyz.begin(), xyz.end());
    std::reverse(q.begin(), q.end());
    // After the reversal the anions fill the first four places; this swap then puts a cation among
    // them and an anion among the cations. Positions and charges are permuted alike, so the
    // structure is the same and only the order of summation changes.
    std::swap(xyz[1], xyz[6]);
    std::swap(q[1], q[6]);
    double e2 = 0.0;
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, entries(xyz, q), e2);
    EXPECT_NEAR(e2, e, 1e-4);

    // Shifting every ion alike leaves their separations unchanged. Some coordinates now exceed 1,
    // such as 0.5 + 0.789 = 1.289, so the energy must not depend on the ions lying inside the
    // cell.
    for (Vec3& p : xyz) p = {p[0] + 0.123f, p[1] + 0.456f, p[2] + 0.789f};
    double e3 = 0.0;
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, entries(xyz, q), e3);
    EXPECT_NEAR(e3, e, 1e-4);

    // Starts away from zero so that the call with zero charges has to write the result itself.
    double e0 = 1.0;
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, entries(Rock_Salt, std::vector<float>(8, 0.0f)), e0);
    EXPECT_EQ(e0, 0.0);
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, Cell_Atoms_Record{}, e0);
    EXPECT_EQ(e0, 0.0);
}

// The ":2" picks the second origin choice, which puts the inversion centre at the origin. The iron
// positions 0.125 and 0.5 used in the tests belong to that setting and would have to change with
// it.
SpaceGroup_Record magnetite_group() { return group("227:2"); }

TEST(EwaldSiteEnergy, MagnetiteWithMixedValence) {
    const SpaceGroup_Record g = magnetite_group();
    const Cell_Type cell = cubic(8.396f);
    std::vector<Vec3> xyz;
    std::vector<float> q;
    // The cell is neutral with iron at its mean valence: 8 + 16 = 24 iron atoms at 8/3 give +64,
    // and 32 oxygen atoms at -2 give -64.
    const std::pair<Vec3, float> sites[] = {{{0.125f, 0.125f, 0.125f}, 8.0f / 3.0f},
                                            {{0.5f, 0.5f, 0.5f}, 8.0f / 3.0f},
                                            {{0.2549f, 0.2549f, 0.2549f}, -2.0f}};
    // Room for the general multiplicity of the group, 192. The buffer is reused for each site, so
    // only the first n entries belong to the current orbit.
    std::vector<Vec3> orbit(192);
    for (const auto& [x, charge] : sites) {
        int n = 0;
        SpaceGroup_Tools::Point_Orbit(x, g, n, orbit);
        for (int k = 0; k < n; ++k) {
            xyz.push_back(orbit[static_cast<std::size_t>(k)]);
            q.push_back(charge);
        }
    }
    // 8 + 16 + 32 positions. A different count would mean that the coordinates and the group
    // setting do not match.
    ASSERT_EQ(xyz.size(), 56u);
    double e = 0.0;
    Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, entries(xyz, q), e);
    EXPECT_NEAR(e, -31.829, 0.0006);
}

// ---- Formal charges -------------------------------------------------------------------------

TEST(FormalCharges, RockSalt) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cell = cubic(5.64f);
    Atom_Set atoms = set_of({site("NA1", "NA", {0, 0, 0}, 4, 192), site("CL1", "CL", {0.5f, 0.5f, 0.5f}, 4, 192)});
    // A value set by the test itself, so the check after the call shows that the caller's
    // tolerance is given back.
    Numeric_Tools::Set_Tolerance(3e-4f);
    const auto lines = lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag);
    EXPECT_FLOAT_EQ(Numeric_Tools::Get_Tolerance(), 3e-4f);
    // The tolerance is global, so it is reset before the later tests run.
    Numeric_Tools::Set_Tolerance(Numeric_Tools::Default_Numeric_Tolerance);
    // The distance 2.820 is half the cell edge of 5.64, and -4.462 is the energy from
    // RockSaltOrderAndOrigin rounded to three decimals.
    expect_in_order(lines, {"             ====== FORMAL CHARGES ======",
                            "    Space Group Number: 225",
                            " => Number of elements found:  2",
                            "    NA1          YES",
                            "    CL1          YES",
                            "    NA1   CL1         2.820",
                            "    NA1       CATION",
                            "    CL1        ANION",
                            "             1 solutions found",
                            "             1 solutions with usual formal charges (penalty = 0)",
                            "       Na       Cl  Energy (eV/atom) Penalty",
                            "     1.00    -1.00           -4.462        0"});
    EXPECT_FLOAT_EQ(atoms.ATOM[0].CHARGE, 1.0f);
    EXPECT_FLOAT_EQ(atoms.ATOM[1].CHARGE, -1.0f);
    // The call also changes the atoms beyond their charges: the symbol NA comes back as Na, and Z
    // is filled in from the element, 17 for chlorine.
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "Na");
    EXPECT_EQ(atoms.ATOM[1].Z, 17);
}

TEST(FormalCharges, MagnetiteNeedsMixedValence) {
    const SpaceGroup_Record g = magnetite_group();
    const Cell_Type cell = cubic(8.396f);
    // Oxygen at -2 gives 32 * -2 = -64, which the 24 iron atoms must balance with 64 / 24 = 2.667
    // each. One integer valence for all the iron therefore cannot work.
    Atom_Set atoms = set_of({site("Fe1", "Fe", {0.125f, 0.125f, 0.125f}, 8, 192),
                             site("Fe2", "Fe", {0.5f, 0.5f, 0.5f}, 16, 192),
                             site("O1", "O", {0.2549f, 0.2549f, 0.2549f}, 32, 192)});
    const auto lines = lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag);
    // The solution line has two charges for three atoms, because both iron sites come under one
    // element column. Its energy agrees with the direct Ewald sum in MagnetiteWithMixedValence.
    expect_in_order(lines, {"    No solution found with integer valences ",
                            "             6 solutions found",
                            "             0 solutions with usual formal charges (penalty = 0)",
                            "     2.67    -2.00          -31.829        0",
                            "      6 equivalent solutions found.",
                            " => WARNING: Non-integer valences found"});
    // Both iron sites receive the mean valence. The margin covers the rounding of 8/3 to 2.6667.
    EXPECT_NEAR(atoms.ATOM[0].CHARGE, 2.6667f, 1e-4f);
    EXPECT_NEAR(atoms.ATOM[1].CHARGE, 2.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(atoms.ATOM[2].CHARGE, -2.0f);
}

TEST(FormalCharges, TrivialOutcomes) {
    const SpaceGroup_Record g = magnetite_group();
    // With a single element there is nothing to balance, so the charge of 9 set by site must be
    // replaced by 0 without raising an error.
    Atom_Set si = set_of({site("Si1", "Si", {0.125f, 0.125f, 0.125f}, 8, 192)});
    auto lines = lines_of([&] { Assign_Formal_Charges(g, cubic(5.43f), si, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag);
    EXPECT_EQ(si.ATOM[0].CHARGE, 0.0f);
    expect_in_order(lines, {" => This is an element. All charges are have been set to zero"});

    // An empty list is not an error either, but it ends with the message about anions instead of
    // the one about an element.
    Atom_Set none;
    lines = lines_of([&] { Assign_Formal_Charges(g, cubic(5.43f), none, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag);
    expect_in_order(lines, {" => No anions candidates have been found", "    All charges have been set to zero"});
}

TEST(FormalCharges, FailuresLeaveChargesAndTolerance) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cell = cubic(5.64f);
    const float before = Numeric_Tools::Get_Tolerance();
    struct Case {
        std::vector<Atom_Record> atoms;
        std::string message;
    };
    // The first case gives the sodium site a multiplicity of 8 where the group puts 4 atoms at the
    // origin. In the second, XX is reported as Xx, so the symbol's case is changed before the
    // element is looked up.
    const std::vector<Case> cases = {
        {{site("NA1", "NA", {0, 0, 0}, 8, 192), site("CL1", "CL", {0.5f, 0.5f, 0.5f}, 4, 192)},
         "Error in multiplicities. Check space group (or increase epsg)"},
        {{site("NA1", "NA", {0, 0, 0}, 4, 192), site("XX1", "XX", {0.5f, 0.5f, 0.5f}, 4, 192)},
         " => Unknown element: Xx. Unable to set charges"},
    };
    for (const Case& c : cases) {
        Atom_Set atoms = set_of(c.atoms);
        lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
        EXPECT_TRUE(Charges_Error.Flag) << c.message;
        EXPECT_EQ(base::trim(Charges_Error.Message), base::trim(c.message));
        // The message is held at a fixed width of 150 characters filled with blanks, which is why
        // the text is trimmed before it is compared.
        EXPECT_EQ(Charges_Error.Message.size(), 150u);
        // The 9 that site stores is still there, so a failing call must not have written charges
        // to any atom.
        for (const Atom_Record& a : atoms.ATOM) EXPECT_EQ(a.CHARGE, 9.0f);
        EXPECT_EQ(Numeric_Tools::Get_Tolerance(), before);
    }
    // A later call starts clear.
    Atom_Set atoms = set_of({site("NA1", "NA", {0, 0, 0}, 4, 192), site("CL1", "CL", {0.5f, 0.5f, 0.5f}, 4, 192)});
    // Nothing clears Charges_Error between the failing calls and this one, so the call has to
    // reset it itself.
    lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag);
}

// F3: two atoms of one site given one lattice vector apart make one site, so the energy stays
// finite and the site charge is the occupancy-weighted mean.
TEST(FormalCharges, SharedSiteGivenInAnotherCell) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cell = cubic(5.64f);
    Atom_Set atoms = set_of({site("NA1", "NA", {0, 0, 0}, 4, 192), site("K1", "K", {1.0f, 0, 0}, 4, 192),
                             site("CL1", "CL", {0.5f, 0.5f, 0.5f}, 4, 192)});
    // Each atom takes half of the site, 0.5 * 4 / 192, so sodium and potassium together fill it
    // once.
    atoms.ATOM[0].OCC *= 0.5f;
    atoms.ATOM[1].OCC *= 0.5f;
    const auto lines = lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
    EXPECT_FALSE(Charges_Error.Flag) << Charges_Error.Message;
    // The columns are Na, K and Cl. The shared site has the mean charge 0.5 * 1 + 0.5 * 1 = 1, so
    // the energy equals that of plain rock salt.
    expect_in_order(lines, {"     1.00     1.00    -1.00           -4.462        0"});
    EXPECT_FLOAT_EQ(atoms.ATOM[1].CHARGE, 1.0f);
}

// F2: the number of valence combinations is bounded instead of overflowing.
TEST(FormalCharges, TooManyCombinations) {
    // P 1 has only the identity, so each atom is its own site, with multiplicity 1 and a full
    // share of 1 / 1.
    const SpaceGroup_Record g = group("P 1");
    const Cell_Type cell = cubic(40.0f);
    // Ten different elements, so the valence choices of each multiply with those of the others.
    // Even four choices apiece would make 4^10 = 1,048,576 combinations.
    const char* metals[] = {"Mn", "Re", "Os", "Ru", "Ir", "Cr", "Fe", "Co", "Tc", "W"};
    std::vector<Atom_Record> list;
    for (int i = 0; i < 10; ++i) {
        // The metals run from x = 0.05 to 0.86, each with an oxygen 0.05 further on. In the 40 Å
        // cell that oxygen is 2 Å from its own metal and 1.6 Å from the next one.
        const float x = 0.05f + 0.09f * static_cast<float>(i);
        list.push_back(site(label(metals[i], 1), metals[i], {x, 0.1f, 0.1f}, 1, 1));
        list.push_back(site(label("O", i + 1), "O", {x + 0.05f, 0.1f, 0.1f}, 1, 1));
    }
    Atom_Set atoms = set_of(list);
    lines_of([&] { Assign_Formal_Charges(g, cell, atoms, 0.002f, UNIT); });
    EXPECT_TRUE(Charges_Error.Flag);
    EXPECT_EQ(base::trim(Charges_Error.Message), " => Too many valence combinations. Unable to set charges");
    // Reaching the bound counts as a failure like the others, so the starting charges must remain.
    for (const Atom_Record& a : atoms.ATOM) EXPECT_EQ(a.CHARGE, 9.0f);
}

}  // namespace
