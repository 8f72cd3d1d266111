// PDB files: cell and group of CRYST1, the SCALE matrix, ATOM records in file order with their
// ANISOU values, up to END.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "tests/src/read_PCR/cell_content.h"
#include "tests/src/read_PCR/structure_file_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;

namespace {

constexpr int kPdbUnit = 68;

const std::string kCryst1 = "CRYST1   10.000   12.000   14.000  90.00 100.00  90.00 P 1 21 1      2\n";
const std::string kScale =
    "SCALE1      0.100000  0.000000  0.017633        0.00000\n"
    "SCALE2      0.000000  0.083333  0.000000        0.00000\n"
    "SCALE3      0.000000  0.000000  0.072530        0.00000\n";

// An ATOM (or HETATM) record in the standard columns.
std::string atom(const char* record, int serial, const char* name, float x, float y, float z, float occ, float b,
                 const char* element) {
    char text[96];
    std::snprintf(text, sizeof text, "%-6s%5d %-4s ALA A   1    %8.3f%8.3f%8.3f%6.2f%6.2f          %2s\n", record,
                  serial, name, static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                  static_cast<double>(occ), static_cast<double>(b), element);
    return text;
}

std::string anisou(int serial, const char* name, std::array<int, 6> u, const char* element) {
    char text[96];
    std::snprintf(text, sizeof text, "ANISOU%5d %-4s ALA A   1  %7d%7d%7d%7d%7d%7d      %2s\n", serial, name, u[0], u[1],
                  u[2], u[3], u[4], u[5], element);
    return text;
}

// The atoms of the file of the examples: a TER record and a HETATM record between them.
const std::string kAtoms = atom("ATOM", 1, " N1", 0.271f, 2.4f, 4.136f, 1.0f, 20.0f, " N") +
                           anisou(1, " N1", {2500, 1800, 2200, 100, -300, 50}, " N") +
                           atom("ATOM", 2, " C1", 0.677f, 6.0f, 10.34f, 0.5f, 15.5f, " C") +
                           "TER       3      ALA A   1\n" +
                           atom("HETATM", 4, " O9", 1.0f, 1.0f, 1.0f, 1.0f, 10.0f, " O") +
                           atom("ATOM", 5, " O1", 4.906f, 1.8f, 6.204f, 1.0f, 30.25f, " O");

class PdbFileTest : public test_support::StructureFileTest {
protected:
    std::string read_pdb(const std::string& text, const std::string& name = "t.pdb") {
        return read(kPdbUnit, name, text, READ_PDB_INPUT_FILE);
    }
    void expect_fractions() {
        const std::array<std::array<float, 3>, 3> expected{{{0.1f, 0.2f, 0.3f}, {0.25f, 0.5f, 0.75f}, {0.6f, 0.15f, 0.45f}}};
        for (int n = 1; n <= 3; ++n)
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(ATOM_COORD(n)[i], expected[static_cast<std::size_t>(n - 1)][i], 1e-4f) << n << " " << i;
    }
};

}  // namespace

// The slots follow the ATOM records (the TER serial leaves no hole), and the U of each atom is
// its B over 8 pi^2 while the lines show B.
TEST_F(PdbFileTest, CellGroupAndAtomsBecomeTheModel) {
    ATOM_LABEL(3) = "Stale";
    const std::string out = read_pdb(kCryst1 + kScale + kAtoms + "END\n");
    EXPECT_TRUE(test_support::in_order(
        out, {"       > CELL PARAMETERS:   10.00000   12.00000   14.00000   90.00000  100.00000   90.00000",
              "       > SPACE GROUP    : P 1 21 1",
              "       > ATOM:  N1    N       0.27100  2.40000  4.13600   1.0000 20.000",
              "       > ATOM:  C1    C       0.67700  6.00000 10.34000   0.5000 15.500",
              "       > ATOM:  O1    O       4.90600  1.80000  6.20400   1.0000 30.250", "   ",
              "       Number of atoms:    3", "   ", "  " + std::string(33, ' ') + "x       y       z    occ.    Beq",
              "   ", "       > ATOM:  N1    N      0.10003 0.20000 0.29998  1.0000 20.000",
              "       > ATOM:  C1    C      0.25003 0.50000 0.74996  0.5000 15.500",
              "       > ATOM:  O1    O      0.60000 0.15000 0.44998  1.0000 30.250"}));
    // The HETATM record is the one record left out, and said; nothing else is.
    const std::string skipped = "  !! t.pdb: 1 HETATM records, which are not read, were skipped !!\n";
    ASSERT_TRUE(test_support::holds(out, skipped)) << out;
    EXPECT_FALSE(test_support::holds(std::string(out).erase(out.find(skipped), skipped.size()), "!!")) << out;
    ASSERT_EQ(NB_ATOM, 3);
    EXPECT_EQ(ATOM_LABEL(3), "O1");
    EXPECT_EQ(ATOM_TYP(2), "C");
    expect_fractions();
    EXPECT_NEAR(ATOM_UEQ(1), 0.25330f, 1e-5f);
    EXPECT_NEAR(ATOM_UEQ(2), 0.19631f, 1e-5f);
    EXPECT_NEAR(ATOM_UEQ(3), 0.38312f, 1e-5f);
    EXPECT_FLOAT_EQ(ATOM_BISO(1), 20.0f);
    EXPECT_FLOAT_EQ(ATOM_OCC(2), 0.5f);
    EXPECT_EQ(ATOM_ADP_TYPE(1), "aniso");
    EXPECT_EQ(ATOM_ADP_TYPE(2), "isotr");
    // The file's Cartesian tensor (0.25, 0.18, 0.22, 0.01, -0.03, 0.005) on the crystal axes
    // (cctbx: adptbx.u_cart_as_u_cif in this cell).
    const std::array<float, 6> u{0.238835f, 0.18f, 0.22f, 0.010716f, 0.008658f, 0.005f};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ATOM_ADP_ANISO(1)[k], u[k], 1e-5f) << k;  // the SCALE rows have six decimals
    EXPECT_TRUE(THERM.U_IJ);
    EXPECT_FALSE(THERM.B_IJ || THERM.BETA_IJ || ALL_ATOMS_ISOTROPIC);
    EXPECT_TRUE(KEYWORD_CELL && KEYWORD_SPGR);
    EXPECT_EQ(SPG.SG_NUMBER, 4);
    EXPECT_EQ(CRYSTAL_SYSTEM, "monoclinic");
    EXPECT_FLOAT_EQ(LIBRARY_CELL.Orth_Cr_cel[0][2], 0.017633f);
    // C1 holds half its site.
    EXPECT_EQ(test_support::cell_content(), (test_support::Content{{"N", 2.0f}, {"C", 1.0f}, {"O", 2.0f}}));
}

// Without SCALE records the positions are in the PDB's own frame, whatever frame the library
// cell is built in, and the library cell stays as it was built.
TEST_F(PdbFileTest, WithoutScaleRecordsThePdbFrame) {
    CARTESIAN_FRAME.code = "CA";
    read_pdb(kCryst1 + kAtoms + "END\n");
    expect_fractions();
    const auto built = LIBRARY_CELL.Orth_Cr_cel;
    CREATE_CELL_OBJECT();
    EXPECT_EQ(LIBRARY_CELL.Orth_Cr_cel, built);
}

// Serials do not name slots: decreasing, repeated and large ones fill the next slot; an
// ANISOU goes to the last ATOM of its serial, and one without an atom is skipped and counted.
// HETATM, lower-case records and whatever follows ENDMDL are not read; a leading blank shifts
// nothing.
TEST_F(PdbFileTest, RecordsInFileOrder) {
    NB_ATOM = 12;
    const std::string out = read_pdb(
        kCryst1 + atom("ATOM", 5, "A", 1, 0, 0, 1, 1, "C") + atom("ATOM", 3, "B", 2, 0, 0, 1, 1, "C") +
        " " + atom("ATOM", 99999, "C", 3, 0, 0, 1, 1, "C") + atom("ATOM", 3, "D", 4, 0, 0, 1, 1, "C") +
        anisou(3, "D", {100, 100, 100, 0, 0, 0}, "C") + anisou(7, "X", {1, 1, 1, 0, 0, 0}, "C") +
        "atom      8  E   ALA A   1       5.000   0.000   0.000  1.00  1.00           C\n" + "ENDMDL\n" +
        atom("ATOM", 9, "F", 6, 0, 0, 1, 1, "C"));
    ASSERT_EQ(NB_ATOM, 4);
    EXPECT_EQ(ATOM_LABEL(1), "A");
    EXPECT_EQ(ATOM_LABEL(3), "C");
    EXPECT_FLOAT_EQ(ATOM_COORD(3)[0], 0.3f);
    EXPECT_EQ(ATOM_ADP_TYPE(4), "aniso");
    EXPECT_EQ(ATOM_ADP_TYPE(2), "isotr");
    EXPECT_FLOAT_EQ(ATOM_ADP_ANISO(4)[0], 0.01f);
    EXPECT_TRUE(test_support::holds(out, "  !! t.pdb: 1 ATOM/ANISOU records could not be read and were skipped !!\n"))
        << out;
}

// A file without END keeps what it read and says where it ended.
TEST_F(PdbFileTest, MissingEnd) {
    const std::string out = read_pdb(kCryst1 + kScale + kAtoms);
    EXPECT_TRUE(test_support::holds(out, test_support::framed("Error reading t.pdbat line  11."))) << out;
    EXPECT_EQ(NB_ATOM, 3);
    expect_fractions();
}

// Numbers that do not read: the CRYST1 record leaves cell, group and flags; a SCALE row keeps
// the library's own; ATOM and ANISOU records are skipped and counted.
TEST_F(PdbFileTest, UnreadableRecords) {
    const UNIT_CELL_RECORD cell = UNIT_CELL;
    std::string out = read_pdb("CRYST1   1O.000   12.000   14.000  90.00 100.00  90.00 P 1 21 1      2\nEND\n");
    EXPECT_TRUE(test_support::holds(out, "  !! Unreadable CRYST1 record at line 1 of t.pdb !!\n")) << out;
    EXPECT_TRUE(UNIT_CELL == cell);
    EXPECT_FALSE(KEYWORD_CELL || KEYWORD_SPGR);

    out = read_pdb(kCryst1 + "SCALE1      0.100000  0.0000x0  0.017633        0.00000\n" +
                   atom("ATOM", 1, "N1", 1, 2, 3, 1, 1, "N") +
                   "ATOM      2  C1  ALA A   1       0.677   6.0x0  10.340  0.50 15.50           C\n" +
                   "ANISOU    1  N1  ALA A   1     2500   18x0   2200    100   -300     50       N\n" + "END\n");
    EXPECT_TRUE(test_support::holds(out, "  !! Unreadable SCALE1 record at line 2 of t.pdb !!\n")) << out;
    const auto row = LIBRARY_CELL.Orth_Cr_cel[0];
    CREATE_CELL_OBJECT();
    EXPECT_EQ(LIBRARY_CELL.Orth_Cr_cel[0], row);
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_TRUE(test_support::holds(out, "  !! t.pdb: 2 ATOM/ANISOU records could not be read and were skipped !!\n"))
        << out;
}

// The group text is tidied for the library; a text that builds nothing keeps the group.
TEST_F(PdbFileTest, SpaceGroupTexts) {
    struct Case {
        std::string cell_and_group;  // columns 7-66
        int number, multiplicity;
    };
    const Case cases[] = {
        {"    5.000    6.000    7.000  90.00  90.00  90.00 p  21 21 21", 19, 4},
        {"    5.000    5.000    7.000  90.00  90.00 120.00 H 3", 146, 9},
        {"    5.000    5.000    7.000  90.00  90.00 120.00 R -3", 148, 18},
        {"    5.000    5.000    5.000  80.00  80.00  80.00 R 3", 146, 3},
        {"    5.000    5.000    5.000  80.00  80.00  80.00 H 3 2", 155, 6},
    };
    for (const Case& c : cases) {
        read_pdb("CRYST1" + c.cell_and_group + "\n" + atom("ATOM", 1, "C", 0, 0, 0, 1, 1, "C") + "END\n");
        EXPECT_EQ(SPG.SG_NUMBER, c.number) << c.cell_and_group;
        EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, c.multiplicity) << c.cell_and_group;
    }
    // A blank text builds nothing; one the library refuses is said and keeps the group.
    std::string out = read_pdb("CRYST1    5.000    5.000    5.000  90.00  90.00  90.00\nEND\n");
    EXPECT_FALSE(test_support::holds(out, "SPACE GROUP")) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 155);
    out = read_pdb("CRYST1    5.000    5.000    5.000  90.00  90.00  90.00 Q 9 9\nEND\n");
    EXPECT_TRUE(test_support::holds(out, info("     > SPACE GROUP    :") + test_support::framed(" >>> Erroneous space group !!!")))
        << out;
    EXPECT_EQ(SPG.SG_NUMBER, 155);
    EXPECT_TRUE(KEYWORD_SPGR);
}

TEST_F(PdbFileTest, TheAtomListHolds2000) {
    std::string text = kCryst1;
    for (int i = 1; i <= 2500; ++i) text += atom("ATOM", i, "C", 1, 1, 1, 1, 1, "C");
    text += anisou(2500, "C", {1, 1, 1, 0, 0, 0}, "C") + "END\n";
    const std::string out = read_pdb(text);
    EXPECT_TRUE(test_support::holds(
        out, "  !! t.pdb: 2500 atoms, more than the 2000 of the atom list: the first 2000 are read !!\n"));
    EXPECT_FALSE(test_support::holds(out, "could not be read")) << out;
    EXPECT_EQ(NB_ATOM, 2000);
}

// Blank element columns, as older files leave them: the element comes from the name in columns
// 13-14 (gemmi reads each of these names so; iotbx agrees but for "C1  ", "HG21" and "HD11",
// which it leaves without an element or reads as mercury), an ANISOU record with blank columns
// keeps its atom's element, and a name that gives none leaves the atom without a species, said.
TEST_F(PdbFileTest, BlankElementColumnsTakeTheElementFromTheName) {
    struct Case {
        const char* name;
        const char* element;
    };
    const Case cases[] = {{" CA ", "C"},  {"CA  ", "Ca"}, {"1HD2", "H"},  {"HG21", "H"},  {"HD11", "H"},
                          {"FE1 ", "Fe"}, {"CL  ", "Cl"}, {" D  ", "D"},  {"C1  ", "C"},  {"HG  ", "Hg"},
                          {" XX ", ""},   {"OW  ", ""}};
    std::string file = kCryst1;
    int serial = 0;
    for (const Case& c : cases) file += atom("ATOM", ++serial, c.name, 1.0f * serial, 0, 0, 1, 10, "  ");
    file += atom("ATOM", ++serial, " O1 ", 0, 1, 0, 1, 10, " O");
    file += anisou(1, " CA ", {100, 100, 100, 0, 0, 0}, "  ") + "END\n";
    const std::string out = read_pdb(file);
    ASSERT_EQ(NB_ATOM, serial);
    for (int n = 1; n <= serial - 1; ++n)
        EXPECT_EQ(ATOM_TYP(n), cases[n - 1].element) << cases[n - 1].name;
    EXPECT_EQ(ATOM_TYP(serial), "O");
    EXPECT_EQ(ATOM_ADP_TYPE(1), "aniso");
    for (const char* said :
         {"  !! t.pdb: 12 ATOM records with blank element columns (77-78): their elements are taken from their names "
          "(columns 13-14) !!\n",
          "  !! t.pdb: blank element columns and no element in the name of XX (line 12), OW (line 13): no species for "
          "these atoms !!\n"})
        EXPECT_TRUE(test_support::holds(out, said)) << out;
}

// A record cut before z reads its missing fields as blank (z, occupancy and B 0) and is said;
// its element comes from its name, so the content holds no species without a name.
TEST_F(PdbFileTest, ARecordCutBeforeZ) {
    const std::string out = read_pdb(kCryst1 + atom("ATOM", 1, " N1 ", 1, 2, 3, 1, 10, "  ") +
                                     "ATOM      2  C1  ALA A   1       1.000   2.400\nEND\n");
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_TYP(2), "C");
    EXPECT_FLOAT_EQ(ATOM_COORD(2)[2], 0.0f);
    EXPECT_FLOAT_EQ(ATOM_OCC(2), 0.0f);
    EXPECT_EQ(test_support::cell_content(), (test_support::Content{{"N", 2.0f}, {"C", 0.0f}}));
    EXPECT_TRUE(test_support::holds(out, "  !! t.pdb: ATOM records that end before their B field (column 66), the "
                                         "fields they lack read as 0: C1 (line 3) !!"))
        << out;
}
