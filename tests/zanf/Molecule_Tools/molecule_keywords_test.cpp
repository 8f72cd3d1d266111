// A molecule built from what the keyword loop leaves (CELL and ATOM lines), the way the
// rigid-body file writer builds it, converted from fractional coordinates to a Z-matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/interactive.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "zanf/Molecule_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Molecule_Tools::IVec3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;

// Feeds a five-atom model through the program's own keyword input and checks that the atoms it
// leaves can be turned into a molecule, a Z-matrix and an atom list. Both tests start from
// model_molecule(), which reads the program's global atom arrays and prepares LIBRARY_CELL, so it
// has to run before the cell is used in a conversion. The first test compares the Z-matrix with
// fixed numbers. The second places the molecule in the crystal, goes to the Z-matrix and back, and
// then makes the atom list from the saved Z-matrix.
class MoleculeKeywords : public test_support::AppTest {
protected:
    MoleculeKeywords()
        : AppTest("CELL 8 9 10 90 90 90\n"
                  "ATOM C1 C 0.20 0.30 0.40 1.5\n"
                  "ATOM C2 C 0.30 0.35 0.50 1.8\n"
                  "ATOM O3 O 0.38 0.25 0.60 2.0\n"
                  "ATOM N4 N 0.10 0.42 0.35 2.2\n"
                  "ATOM C5 C 0.05 0.55 0.42 2.5\n"
                  "END\n") {}

    // The molecule of the model's atoms, as the rigid-body file writer builds it.
    Molecule_Record model_molecule() {
        // The input has to be read first: the atom count, the atom values and the cell used below
        // come from the text given to the constructor.
        test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); });
        console();
        CREATE_CELL_OBJECT();
        Molecule_Record m;
        Molecule_Tools::Make_Molecule(m, NB_ATOM);
        m.COORD_KIND = "F";
        m.ANGLE_KIND = "P";
        m.TLS_FLAGS = "ISO";
        // The program's atoms count from 1 and the molecule's arrays from 0, so atom 1 goes to
        // element 0.
        for (int i = 1; i <= NB_ATOM; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            // Cutting and then padding gives a name of exactly 20 characters, whatever the length
            // of the label; the symbol is likewise filled to 4.
            m.ATNAME[k] = base::pad(base::cut(ATOM_LABEL(i), 20), 20);
            m.ATSYMB[k] = base::pad(GET_SPECIE_FROM_TYPE(ATOM_TYP(i), 2), 4);
            m.I_COOR[k] = ATOM_COORD(i);
            // B = 8 pi^2 U, with 9.869605 for pi squared: a U of 0.0190 gives a B of about 1.5,
            // the value on the C1 line.
            m.BISO[k] = (ATOM_UEQ(i) * 8.0f) * 9.869605f;
            m.OCC[k] = ATOM_OCC(i);
        }
        return m;
    }
};

TEST_F(MoleculeKeywords, FractionalAtomsBecomeAZmatrix) {
    Molecule_Record m = model_molecule();
    ASSERT_EQ(NB_ATOM, 5);
    // With three right angles the b edge stands alone in this element, so 9 shows that the CELL
    // line has reached LIBRARY_CELL before the conversion relies on it.
    ASSERT_FLOAT_EQ(LIBRARY_CELL.Cr_Orth_cel[1][1], 9.0f);
    // The conversion works in place, so names and B values are compared with a copy taken before
    // it.
    const Molecule_Record before = m;
    Molecule_Tools::Fractional_to_Zmatrix(m, LIBRARY_CELL);

    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(m.COORD_KIND, "Z");
    EXPECT_TRUE(m.CONN_VALID);
    EXPECT_EQ(m.ATNAME, before.ATNAME);
    EXPECT_EQ(m.BISO, before.BISO);
    // Reference atoms are numbered from 1, and 0 means none. Atom 4 has {1, 2, 3}: its distance is
    // to atom 1, its angle is at atom 1 towards atom 2, and its torsion also uses atom 3.
    EXPECT_EQ(m.CONN, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}, {4, 1, 2}}));
    // Five decimals; the last torsion is 26.0591569 exactly, 26.05913 on the float path.
    const std::vector<Vec3> rows = {{0, 0, 0},
                                    {1.35739f, 0, 0},
                                    {1.48983f, 123.18898f, 0},
                                    {1.43402f, 109.63248f, -160.87776f},
                                    {1.42088f, 127.25971f, 26.05916f}};
    // The distance of atom 2 can be checked by hand: steps of 0.10, 0.05 and 0.10 along edges of
    // 8, 9 and 10 are 0.8, 0.45 and 1.0, and the root of 1.8425 is 1.35739.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.I_COOR[i][j], rows[i][j], 3e-5f) << "atom " << i + 1;
}

// Placed in the crystal, the molecule goes to a Z-matrix and back to the same positions, and
// its Z-matrix gives the model's atom list.
TEST_F(MoleculeKeywords, PlacedMoleculeComesBackFromItsZmatrix) {
    Molecule_Record m = model_molecule();
    ASSERT_EQ(NB_ATOM, 5);
    m.IN_CRYSTAL = true;
    m.EULER_SET = true;
    m.CENTRE = {0.5f, 0.5f, 0.5f};
    Molecule_Tools::Rotation_ZYZ_Angles("P", {20, 50, -30}, m.EULER);
    const Molecule_Record model = m;

    Molecule_Tools::Clear_Mol_Error();
    Molecule_Tools::Fractional_to_Zmatrix(m, LIBRARY_CELL);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    ASSERT_EQ(m.COORD_KIND, "Z");
    // Kept for the atom list below, because the way back overwrites m.
    const Molecule_Record zmatrix = m;

    Molecule_Tools::Zmatrix_to_Fractional(m, LIBRARY_CELL);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(m.COORD_KIND, "F");
    // The centre is now the position of the first atom, (0.20, 0.30, 0.40), and no longer the 0.5
    // set above.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.CENTRE[j], model.I_COOR[0][j], 1e-6f);
    for (std::size_t i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.I_COOR[i][j], model.I_COOR[i][j], 2e-6f) << "atom " << i + 1;

    Atom_Tools::Atom_Set atoms;
    // A separate copy goes in, so the last check can show that making a fractional list leaves the
    // Z-matrix molecule unchanged.
    Molecule_Record input = zmatrix;
    Molecule_Tools::Molecule_To_Atom_Set(input, atoms, "F", &LIBRARY_CELL);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    ASSERT_EQ(atoms.N_ATOMS, 5);
    const std::vector<std::string> labels = {"C1", "C2", "O3", "N4", "C5"};
    // Symbols are compared untrimmed, so the one-letter ones need their trailing blank.
    const std::vector<std::string> symbols = {"C ", "C ", "O ", "N ", "C "};
    for (std::size_t i = 0; i < 5; ++i) {
        const Atom_Tools::Atom_Record& a = atoms.ATOM[i];
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(base::trim(a.LABEL), labels[i]);
        EXPECT_EQ(a.CHEM_SYMBOL, symbols[i]);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.X[j], model.I_COOR[i][j], 2e-6f);
        EXPECT_EQ(a.MULT, 1);
        EXPECT_TRUE(a.ACTIVE);
        EXPECT_EQ(a.U_KIND, "none");
        EXPECT_EQ(a.ADP_KIND, "isotr");
        EXPECT_EQ(a.X_STD, (Vec3{}));
        EXPECT_EQ(a.OCC_STD, 0.0f);
        EXPECT_EQ(a.BISO_STD, 0.0f);
    }
    EXPECT_EQ(input, zmatrix);
}

}  // namespace
