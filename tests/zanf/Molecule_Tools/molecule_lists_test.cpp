// Atom lists of molecules and crystals, and formula and weight of the three containers.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/Molecule_Tools/molecule_fixture.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Molecule_Tools.h"
#include "tests/support/refusing_new.h"

namespace {

using Atom_Tools::Atom_Set;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;
using molecule_fixture::make;

// Checks how molecules and molecular crystals are turned into atom lists, how molecule records are
// set up, and how formula and weight are counted. The conversions report through the global flag
// Err_Molec and its message, which stay set until they are cleared, so the fixture clears them
// before each of its tests and several tests clear them again between calls. Small builders supply
// the input: fractional() a molecule with codes, crystal() free atoms with placed and unplaced
// molecules, and atom_list() bare symbols. The formula tests also share the global element table
// CHEM_INFO.
class AtomLists : public ::testing::Test {
protected:
    void SetUp() override { Molecule_Tools::Clear_Mol_Error(); }
};

// Cuts the text at base::len_trim, so fields of fixed width can be compared with short literals;
// blanks at the front stay.
std::string trimmed(const std::string& s) { return s.substr(0, static_cast<std::size_t>(base::len_trim(s))); }

Molecule_Record fractional() {
    Molecule_Record m = make("F", {{"Cl1", {0.1f, 0.2f, 0.3f}}, {"O2-", {0.4f, 0.5f, 0.6f}}});
    m.AT_AUX1 = {17, 8};
    // Only the second atom gets codes, and each field has its own number, so a value that lands in
    // the wrong field or on the wrong atom shows up.
    m.I_COOR_CODES[1] = {11, 21, 31};
    m.I_COOR_ICODES[1] = {1, 2, 3};
    m.OCC_CODES[1] = 41;
    m.BISO_CODES[1] = 51;
    m.BISO_ICODES[1] = 5;
    return m;
}

TEST_F(AtomLists, StoredCoordinatesAndTheAtomFields) {
    const Molecule_Record m = fractional();
    const Molecule_Tools::Cell_Type cell;
    // No conversion is asked for, so no cell is needed: a null pointer and a cell that was never
    // set up must give the same list without an error.
    for (const Molecule_Tools::Cell_Type* c : {static_cast<const Molecule_Tools::Cell_Type*>(nullptr), &cell}) {
        Atom_Set atoms;
        Molecule_Tools::Atom_Set_From_Molecule(m, atoms, std::nullopt, c);
        ASSERT_FALSE(Molecule_Tools::Err_Molec);
        ASSERT_EQ(atoms.N_ATOMS, 2);
        const Atom_Tools::Atom_Record& a = atoms.ATOM[1];
        // The label is the species text and the atom's number, "O2-" and 2. The scattering symbol
        // keeps the charge, while the chemical symbol is the element alone: "O2-" gives "O" and
        // "Cl1" gives "Cl".
        EXPECT_EQ(trimmed(a.LABEL), "O2-2");
        EXPECT_EQ(trimmed(a.SCAT_SYMBOL), "O2-");
        EXPECT_EQ(trimmed(a.CHEM_SYMBOL), "O");
        EXPECT_EQ(trimmed(atoms.ATOM[0].CHEM_SYMBOL), "Cl");
        // The atomic number comes from AT_AUX1, set to 8 for this atom in fractional().
        EXPECT_EQ(a.Z, 8);
        EXPECT_EQ(a.X, (Vec3{0.4f, 0.5f, 0.6f}));
        EXPECT_EQ(a.X_MULT, (Vec3{11, 21, 31}));
        EXPECT_EQ(a.X_CODE, (std::array<int, 3>{1, 2, 3}));
        EXPECT_FLOAT_EQ(a.OCC, 1.0f);
        EXPECT_FLOAT_EQ(a.OCC_MULT, 41.0f);
        EXPECT_FLOAT_EQ(a.BISO, 1.5f);
        EXPECT_FLOAT_EQ(a.BISO_MULT, 51.0f);
        EXPECT_EQ(a.BISO_CODE, 5);
        // These fields get the same fixed values for both atoms, since fractional() supplies
        // nothing for them.
        for (const Atom_Tools::Atom_Record& x : atoms.ATOM) {
            EXPECT_EQ(x.MULT, 1);
            EXPECT_TRUE(x.ACTIVE);
            EXPECT_EQ(x.X_STD, (Vec3{}));
            EXPECT_EQ(x.OCC_STD, 0.0f);
            EXPECT_EQ(x.BISO_STD, 0.0f);
            EXPECT_EQ(x.U_KIND, "none");
            EXPECT_EQ(x.ADP_KIND, "isotr");
            EXPECT_EQ(x.WYCKOFF, ".");
        }
    }
}

TEST_F(AtomLists, RequestedCodes) {
    // "c" is no code the routine knows: the stored coordinates come back.
    Atom_Set atoms;
    Molecule_Tools::Atom_Set_From_Molecule(fractional(), atoms, "c");
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    ASSERT_EQ(atoms.N_ATOMS, 2);
    EXPECT_EQ(atoms.ATOM[0].X, (Vec3{0.1f, 0.2f, 0.3f}));

    // "Z" of a Cartesian molecule: distance, angle, torsion in X; the input is untouched.
    const Molecule_Record ethanol = molecule_fixture::ethanol();
    Molecule_Tools::Atom_Set_From_Molecule(ethanol, atoms, "Z");
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    ASSERT_EQ(atoms.N_ATOMS, 9);
    // For a Z-matrix list the three numbers in X are not a position, so they are compared with the
    // table of distances, angles and torsions.
    for (std::size_t k = 0; k < 9; ++k)
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(atoms.ATOM[k].X[i], molecule_fixture::ethanol_zmatrix[k][i], 1e-4f) << k << " " << i;
    EXPECT_EQ(ethanol, molecule_fixture::ethanol());
}

TEST_F(AtomLists, TypeTextFieldsAndAnEmptyMolecule) {
    // The first character after leading blanks, without case folding.
    const Molecule_Record ethanol = molecule_fixture::ethanol();
    Atom_Set atoms;
    Molecule_Tools::Molecule_To_Atom_Set(ethanol, atoms, "  Zmat");
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    ASSERT_EQ(atoms.N_ATOMS, 9);
    EXPECT_NEAR(atoms.ATOM[2].X[1], molecule_fixture::ethanol_zmatrix[2][1], 1e-4f);
    Molecule_Tools::Molecule_To_Atom_Set(ethanol, atoms, "zmat");
    ASSERT_EQ(atoms.N_ATOMS, 9);
    // A small "z" is not a known code. The call does not fail but returns the stored Cartesian
    // coordinates.
    EXPECT_EQ(atoms.ATOM[2].X, ethanol.I_COOR[2]);
    Molecule_Tools::Molecule_To_Atom_Set(ethanol, atoms, 'S');
    ASSERT_EQ(atoms.N_ATOMS, 9);
    // The type can also be a single character. In spherical coordinates the first number is the
    // distance from the origin, here the root of 1.44 + 0.04, about 1.2166.
    EXPECT_NEAR(atoms.ATOM[0].X[0], std::sqrt(1.2f * 1.2f + 0.2f * 0.2f), 1e-5f);
    // No type means "F", which a Cartesian molecule cannot reach without a cell.
    Molecule_Tools::Molecule_To_Atom_Set(ethanol, atoms);
    // The message is text of fixed width, so the expected one is padded to 150 characters before
    // the comparison.
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, base::pad("You need the Cell_Type on this routine", 150));
    // The list still held nine atoms from the call before; a failed conversion has to empty it.
    EXPECT_EQ(atoms.N_ATOMS, 0);

    // The 20-character name and all four characters of the species arrive whole.
    Molecule_Record m = make("F", {{"C", {0.1f, 0.2f, 0.3f}}});
    m.ATNAME[0] = "ABCDEFGHIJKLMNOPQRST";
    m.ATSYMB[0] = "Fe3+";
    // The failure above left the flag set, and it has to be cleared before the next conversion is
    // judged.
    Molecule_Tools::Clear_Mol_Error();
    // Without a type the list is fractional, and this molecule is fractional already, so no cell
    // is needed.
    Molecule_Tools::Molecule_To_Atom_Set(m, atoms);
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].LABEL, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(atoms.ATOM[0].SCAT_SYMBOL, "Fe3+");
    EXPECT_EQ(trimmed(atoms.ATOM[0].CHEM_SYMBOL), "Fe");
    EXPECT_EQ(atoms.ATOM[0].MULT, 1);

    // No atoms: a full list is emptied and the flag stays as it was.
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    // There is nothing to convert, so the call neither fails nor clears the earlier error. A
    // caller that tests the flag after it would see the old failure.
    Molecule_Tools::Molecule_To_Atom_Set(make("C", {}), atoms, "S");
    EXPECT_EQ(atoms.N_ATOMS, 0);
    EXPECT_TRUE(atoms.ATOM.empty());
    EXPECT_TRUE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(trimmed(Molecule_Tools::Err_Molec_Mess), "an earlier failure");
}

TEST_F(AtomLists, FailuresGiveAnEmptyList) {
    struct Case {
        const char* what;
        Molecule_Record molecule;
        const char* code;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"fractional to Cartesian without a cell", fractional(), "C", "You need the Cell_Type on this routine"},
        {"Cartesian to fractional without a cell", molecule_fixture::ethanol(), "F", "You need the Cell_Type on this routine"},
        {"fractional to Z without a cell", fractional(), "Z", "You need the Cell_Type on this routine"},
        {"Z-matrix to fractional without a cell", make("Z", {{"C", {0, 0, 0}}}), "F",
         "You need the Cell_Type on this routine"},
        {"two atoms to Z", make("C", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}}), "Z",
         "Error in Cartesian_to_Zmatrix: You need at least three atoms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the flag of one case would still be set in the next and hide a call that
        // reports nothing.
        Molecule_Tools::Clear_Mol_Error();
        Atom_Set atoms;
        // The list starts with three atoms, so an empty one afterwards is the work of the call.
        Atom_Tools::Allocate_Atom_List(3, atoms);
        Molecule_Tools::Atom_Set_From_Molecule(c.molecule, atoms, c.code);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, base::pad(c.text, 150));
        EXPECT_EQ(atoms.N_ATOMS, 0);
        EXPECT_TRUE(atoms.ATOM.empty());
    }
    // The molecule keeps its coordinate type.
    const Molecule_Record m = fractional();
    Atom_Set atoms;
    Molecule_Tools::Atom_Set_From_Molecule(m, atoms, "C");
    EXPECT_EQ(m.COORD_KIND, "F");

    // A molecule without atoms: an empty list and no error.
    Molecule_Tools::Clear_Mol_Error();
    // The same request fails for two atoms in the cases above, but with none the call returns
    // before the need for three atoms is looked at.
    Molecule_Tools::Atom_Set_From_Molecule(make("C", {}), atoms, "Z");
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(atoms.N_ATOMS, 0);
}

// The atom list needs about three times the storage of the molecule's copy: with the address
// space limited to what the copy takes, the list cannot be had and the call says so.
[[noreturn]] void list_under_a_tight_limit() {
    // Meant for a child process only: it lowers the memory limit of the process it runs in and
    // ends that process. The result goes out as the exit status, 0 if the call reported the
    // failure and left the list empty.
    constexpr int n = 200000;
    Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, n);
    m.COORD_KIND = "C";
    long kb = 0;
    // VmSize is the address space in use now, given in kB, which is why it is multiplied by 1024
    // below. It is read after the large molecule has been built, so that molecule is already
    // included.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kb = std::stol(line.substr(7));
    const rlim_t copy = static_cast<rlim_t>(n) * 400;  // generous for one molecule copy
    // What is in use, plus 200000 x 400 = 80,000,000 bytes for the copy, plus 16 MiB to spare. The
    // room must stay above the size of the copy but below that of copy and list together; if the
    // records change in size, these numbers have to be looked at again.
    const rlim_t limit = static_cast<rlim_t>(kb) * 1024 + copy + (16u << 20);
    const rlimit r{limit, limit};
    // Lowering the hard limit as well cannot be taken back by an ordinary process, one more reason
    // to do this in a child.
    setrlimit(RLIMIT_AS, &r);
    Molecule_Tools::Clear_Mol_Error();
    Atom_Set atoms;
    Molecule_Tools::Molecule_To_Atom_Set(m, atoms, "C");
    const bool ok = Molecule_Tools::Err_Molec && atoms.N_ATOMS == 0 && atoms.ATOM.empty() &&
                    trimmed(Molecule_Tools::Err_Molec_Mess) ==
                        "Error in Molecule_To_Atom_Set: the atom list cannot be allocated";
    // _Exit ends the process at once, without destructors or exit handlers running under the tight
    // limit.
    std::_Exit(ok ? 0 : 1);
}

TEST(AtomListStorage, AFailedAllocationGivesAnEmptyListAndItsMessage) {
    // EXPECT_EXIT runs the call in a child process, so the limit does not touch the other tests.
    // The empty pattern accepts whatever the child writes to stderr.
    EXPECT_EXIT(list_under_a_tight_limit(), ::testing::ExitedWithCode(0), "");
}

// Two free atoms and three molecules: a is placed and has five atoms, b is placed but has none,
// and c has four atoms but is not placed. A list of the crystal therefore has 2 + 5 + 0 = 7 atoms,
// and 11 once c is placed as well.
Molecule_Tools::Mol_Crystal_Record crystal() {
    Molecule_Tools::Mol_Crystal_Record x;
    x.FREE_COUNT = 2;
    x.FREE_ATOMS.resize(2);
    x.FREE_ATOMS[0].LABEL = "Na1";
    x.FREE_ATOMS[0].CHEM_SYMBOL = "Na";
    x.FREE_ATOMS[1].LABEL = "Cl1";
    x.FREE_ATOMS[1].CHEM_SYMBOL = "Cl";
    Molecule_Record a = make("F", {{"C", {0.1f, 0, 0}}, {"C", {0.2f, 0, 0}}, {"O", {0.3f, 0, 0}}, {"H", {0.4f, 0, 0}},
                                   {"H", {0.5f, 0, 0}}});
    a.IN_CRYSTAL = true;
    Molecule_Record b = make("F", {});
    b.IN_CRYSTAL = true;
    Molecule_Record c = make("F", {{"N", {0, 0, 0}}, {"N", {0, 0, 0}}, {"N", {0, 0, 0}}, {"N", {0, 0, 0}}});
    x.MOLECULES = {a, b, c};
    x.MOL_COUNT = 3;
    return x;
}

TEST_F(AtomLists, CrystalGivesFreeAtomsThenPlacedMolecules) {
    Atom_Set atoms;
    Molecule_Tools::Atom_Set_From_Mol_Crystal(crystal(), atoms);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    ASSERT_EQ(atoms.N_ATOMS, 7);
    std::vector<std::string> labels;
    for (const Atom_Tools::Atom_Record& a : atoms.ATOM) labels.push_back(trimmed(a.LABEL));
    // The nitrogen atoms of the unplaced molecule are missing, and the numbers in the labels are
    // those within the molecule, not positions in the list.
    EXPECT_EQ(labels, (std::vector<std::string>{"Na1", "Cl1", "C1", "C2", "O3", "H4", "H5"}));
    EXPECT_FLOAT_EQ(atoms.ATOM[6].X[0], 0.5f);

    // Nothing placed and no free atoms: an empty list.
    Molecule_Tools::Mol_Crystal_Record none = crystal();
    none.FREE_COUNT = 0;
    // The second molecule is still placed but has no atoms, so the total is 0.
    none.MOLECULES[0].IN_CRYSTAL = false;
    Molecule_Tools::Atom_Set_From_Mol_Crystal(none, atoms);
    EXPECT_EQ(atoms.N_ATOMS, 0);

    // A placed Z-matrix molecule whose frame is undefined (atoms 1 to 3 on one line): the loop
    // stops there.
    Molecule_Tools::Mol_Crystal_Record cart = crystal();
    // Read as a Z-matrix, the stored numbers are distances with bond angles of 0, which puts atoms
    // 1 to 3 on one line. Atom 4 refers to these three, and its torsion has no plane to start
    // from.
    cart.MOLECULES[0].COORD_KIND = "Z";
    cart.MOLECULES[0].CONN[3] = {3, 2, 1};
    Molecule_Tools::Atom_Set_From_Mol_Crystal(cart, atoms);
    EXPECT_TRUE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(trimmed(Molecule_Tools::Err_Molec_Mess),
              "Error in Zmatrix_to_Cartesian: the reference atoms of atom H4 lie on one line");
    // The list gets its full length before the molecules are converted. After the failure it still
    // has 7 atoms, but those from ATOM[2] on are blank, so N_ATOMS alone does not tell that the
    // list is complete.
    ASSERT_EQ(atoms.N_ATOMS, 7);
    EXPECT_EQ(trimmed(atoms.ATOM[2].LABEL), "");
}

TEST_F(AtomLists, CrystalStopsAtAFlagAlreadySet) {
    Molecule_Tools::Mol_Crystal_Record x = crystal();
    x.MOLECULES[2].IN_CRYSTAL = true;
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Atom_Set atoms;
    Molecule_Tools::Atom_Set_From_Mol_Crystal(x, atoms);
    // The third molecule is placed here, so the list has 2 + 5 + 4 atoms.
    ASSERT_EQ(atoms.N_ATOMS, 11);
    EXPECT_EQ(trimmed(atoms.ATOM[1].LABEL), "Cl1");
    // The free atoms are copied whatever the flag says, but the molecules are not, and their
    // places keep default records. The flag has to be cleared before the call if it may be set.
    EXPECT_EQ(atoms.ATOM[2], Atom_Tools::Atom_Record{});
    EXPECT_EQ(trimmed(Molecule_Tools::Err_Molec_Mess), "an earlier failure");
}

TEST(MoleculeRecords, SetUpAndCopies) {
    Molecule_Record m = molecule_fixture::ethanol();
    m.MOL_NAME = "ethanol";
    m.IN_CRYSTAL = m.EULER_SET = m.CONN_VALID = true;
    m.EULER[0][0] = 1;
    // A missing count, zero and a negative count must all give the same empty molecule.
    for (std::optional<int> n : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-5}}) {
        // Starting from a filled record shows that Make_Molecule resets the name, flags and matrix
        // too, and does not only resize the arrays.
        Molecule_Record e = m;
        Molecule_Tools::Make_Molecule(e, n);
        Molecule_Record blank;
        Molecule_Tools::Make_Molecule(blank);
        EXPECT_EQ(e, blank);
        EXPECT_EQ(e.MOL_NAME, std::string(80, ' '));
        EXPECT_EQ(e.COORD_KIND, " ");
        EXPECT_TRUE(e.I_COOR.empty());
        EXPECT_EQ(e.EULER, Molecule_Tools::Mat3{});
    }
    Molecule_Record s = m;
    Molecule_Tools::Make_Molecule(s, 3);
    EXPECT_EQ(s.ATOM_COUNT, 3);
    EXPECT_EQ(s.ATNAME, std::vector<std::string>(3, std::string(20, ' ')));
    EXPECT_EQ(s.ATSYMB, std::vector<std::string>(3, std::string(4, ' ')));
    EXPECT_EQ(s.AT_AUX4.size(), 3u);
    EXPECT_EQ(s.CONN, std::vector<Molecule_Tools::IVec3>(3));
    EXPECT_FALSE(s.IN_CRYSTAL);
    EXPECT_EQ(Molecule_Tools::detail::atoms_held(s), 3);
    // A copy owns its arrays.
    Molecule_Record c = m;
    c.I_COOR[0][0] = 99;
    EXPECT_FLOAT_EQ(m.I_COOR[0][0], -1.2f);
    // A count beyond the arrays is never followed.
    m.ATOM_COUNT = 40;
    m.IN_CRYSTAL = m.CONN_VALID = false;
    // The record claims 40 atoms but its arrays hold 9, and the smaller number is used.
    EXPECT_EQ(Molecule_Tools::detail::atoms_held(m), 9);
    Molecule_Tools::Clear_Mol_Error();
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
}

// ---- Formula and weight ----------------------------------------------------------------------

Atom_Set atom_list(const std::vector<std::string>& symbols) {
    Atom_Set atoms;
    Atom_Tools::Allocate_Atom_List(static_cast<int>(symbols.size()), atoms);
    for (std::size_t i = 0; i < symbols.size(); ++i) atoms.ATOM[i].CHEM_SYMBOL = symbols[i];
    return atoms;
}

TEST(FormulaAndWeight, AtomLists) {
    struct Case {
        std::vector<std::string> symbols;
        std::size_t length;
        std::string formula;
    };
    std::vector<std::string> glucose;
    // Six groups of C, H, H, O make C6H12O6.
    for (int i = 0; i < 6; ++i) glucose.insert(glucose.end(), {"C", "H", "H", "O"});
    // The elements come in the order of the table and not of the input: H stands before C, and D
    // after it. Upper and lower case count as one element, and unknown symbols are left out. The
    // length of the string passed in is the room there is, so with 4 characters "H12C6O6" is cut
    // to "H12C".
    const std::vector<Case> cases = {
        {{"C", "H", "H", "H", "H"}, 20, "H4C1"},
        {glucose, 20, "H12C6O6"},
        {{"fe", "FE"}, 20, "Fe2"},
        {{"D", "C", "D"}, 20, "C1D2"},
        {glucose, 4, "H12C"},
        {{"Xx", "C", "Qq"}, 20, "C1"},
        {{"Xx", "Qq"}, 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // Filled with x, so characters the call does not overwrite would show; the result has to
        // be blank up to the full length.
        std::string formula(c.length, 'x');
        // Starts at a value no formula can have, so a 0 for unknown symbols must have been written
        // by the call.
        float weight = -1;
        Molecule_Tools::Formula_And_Weight(atom_list(c.symbols), formula, &weight);
        EXPECT_EQ(formula, base::pad(c.formula, c.length));
        if (c.formula.empty()) {
            EXPECT_EQ(weight, 0.0f);
        }
    }
    std::string formula(10, ' ');
    float weight = 0;
    Molecule_Tools::Formula_And_Weight(atom_list({"C", "H", "H", "H", "H"}), formula, &weight);
    EXPECT_NEAR(weight, 16.04288f, 1e-4f);  // 4 x 1.00797 + 12.011
    Molecule_Tools::Formula_And_Weight(atom_list({"Xx", "C", "Qq"}), formula, &weight);
    // Only the carbon counts: unknown symbols add nothing to the weight, just as they add nothing
    // to the formula.
    EXPECT_NEAR(weight, 12.011f, 1e-4f);
    Molecule_Tools::Formula_And_Weight(atom_list({"C"}), formula);  // no weight asked for
    EXPECT_EQ(trimmed(formula), "C1");
    // The table is built for the count and released after it.
    EXPECT_FALSE(ElementData_Tables::CHEM_INFO.allocated());
    // An empty list leaves the table alone.
    ElementData_Tables::Fill_ChemInfo_Table();
    Molecule_Tools::Formula_And_Weight(atom_list({}), formula, &weight);
    EXPECT_EQ(weight, 0.0f);
    EXPECT_TRUE(ElementData_Tables::CHEM_INFO.allocated());
}

TEST(FormulaAndWeight, CountsBeyondTheField) {
    std::vector<std::string> many(100000, "C");
    std::string formula(12, ' ');
    Molecule_Tools::Formula_And_Weight(atom_list(many), formula);
    // The count has room for five digits and 100000 has six, so asterisks take its place.
    EXPECT_EQ(trimmed(formula), "C*****");
}

TEST(FormulaAndWeight, MoleculeAndCrystalForms) {
    const Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"Cl1", {0, 0, 0}}, {"O2-", {0, 0, 0}}});
    std::string formula(20, ' ');
    Molecule_Tools::Formula_And_Weight(m, formula);
    // The species text is reduced to the element before counting: "Cl1" counts as Cl and "O2-" as
    // O.
    EXPECT_EQ(trimmed(formula), "C1O1Cl1");

    Molecule_Tools::Mol_Crystal_Record x;
    x.MOLECULES = {m};
    x.MOL_COUNT = 1;
    Molecule_Tools::Formula_And_Weight(x, formula);
    EXPECT_EQ(trimmed(formula), "C1Cl1");

    // Free atoms first, then every molecule, placed or not.
    Molecule_Tools::Mol_Crystal_Record y = crystal();
    float weight = 0;
    Molecule_Tools::Formula_And_Weight(y, formula, &weight);
    // Na and Cl are the free atoms; C2, O1 and H2 come from the first molecule. N4 comes from the
    // molecule that is not placed, which the atom list of the same crystal leaves out.
    EXPECT_EQ(trimmed(formula), "H2C2N4O1Na1Cl1");

    // Molecules without atoms and no free atoms: blank, 0.
    Molecule_Tools::Mol_Crystal_Record empty;
    empty.MOLECULES = {make("C", {})};
    empty.MOL_COUNT = 1;
    // A value left over from before must be replaced by 0, even if there is nothing to count.
    weight = 5;
    Molecule_Tools::Formula_And_Weight(empty, formula, &weight);
    EXPECT_EQ(trimmed(formula), "");
    EXPECT_EQ(weight, 0.0f);
}

}  // namespace
