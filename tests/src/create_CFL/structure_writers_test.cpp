// The structure writers on models set up directly: output names, the residue shift, the
// options and kept cards of the instruction file, the supercell case and the ATOM lines of
// the keyword file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_CFL.h"
#include "src/create_CIF/export_names.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/write_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using test_support::lines_of;

namespace {

// The directory part is kept and dots in it do not count: "data.v2/x.cif" gives
// "data.v2/x_CIF.INS". In the last component all from the first dot on is dropped, so
// "struct.res.cif" keeps only "struct". A name with no dot leaves no stem at all, hence "_CIF.INS"
// for "data".
TEST(OutputNames, CutAtTheFirstDotOfTheLastComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"struct.res.cif", "struct_CIF.INS"}, {"data", "_CIF.INS"}, {"mirvante.ins", "mirvante_CIF.INS"},
        {"../data/x.cif", "../data/x_CIF.INS"}, {"data.v2/x.cif", "data.v2/x_CIF.INS"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(output_name_from_input(in, "CIF", ".INS"), out) << in;
}

// The shift is the whole number of cells to add so that x lands between 0 and 1, with both ends
// allowed: 1.0 stays, -1.5 moves by 2 to 0.5, and 2.5 by -2 to 0.5. 1e9 needs -999999999, which
// leaves exactly 1.0; a float cannot hold that number, so rounding the result to one would fail
// here. Infinity and NaN give 0.
TEST(CellShift, ClosedFormKeepsTheBounds) {
    const std::pair<float, int> cases[] = {{0.0f, 0},  {1.0f, 0},   {-0.0001f, 1}, {-1.5f, 2},
                                           {2.5f, -2}, {1e9f, -999999999}, {std::numeric_limits<float>::infinity(), 0},
                                           {std::nanf(""), 0}};
    for (const auto& [x, shift] : cases) EXPECT_EQ(cell_shift(x), shift) << x;
}

// Starts each test from a small P -1 model without atoms or species. Tests add atoms with atom(),
// set the options they need, run a writer, then compare whole lines of the file it leaves in the
// working directory.
class WriterTest : public test_support::AppTest {
protected:
    // The base set-up runs first, so the values below are laid over its state. The round trip test
    // also calls this by hand to drop one model and begin another.
    void SetUp() override {
        AppTest::SetUp();
        KEYWORD_CELL = KEYWORD_SPGR = true;
        MAIN_TITLE = "t";
        UNIT_CELL.PARAM = {5, 6, 7, 90, 90, 90};
        WAVELENGTH = 0.71073f;
        SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
        NB_ATOMS_TYPE = 0;
        NB_ATOM = 0;
    }
    // Appends one atom; the arrays count from 1, so the counter is raised before it is used as
    // index. Setting NB_ATOM to 0 starts the list again. ATOM_UISO is 0 and ATOM_MULT is not set:
    // a test that depends on the multiplicity has to fill it in. Every atom gets the same position
    // unless the test overwrites it.
    void atom(const std::string& label, const std::string& type, float ueq, const std::string& adp = "isotr") {
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = type;
        ATOM_COORD(i) = {0.1f, 0.2f, 0.3f};
        ATOM_OCC(i) = 1.0f;
        ATOM_OCC_PERC(i) = 1.0f;
        ATOM_UEQ(i) = ueq;
        ATOM_UISO(i) = 0.0f;
        ATOM_ADP_TYPE(i) = adp;
    }
    // The name is fixed, so this only sees files written for the input name "x.cif" with the tag
    // "CIF". Each call reads the file again; lines fetched before a second write are stale.
    std::vector<std::string> ins() { return lines_of(test_support::read_file("x_CIF.INS")); }
    // Compares the complete line, so column widths and blanks are checked too.
    static bool has(const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    // Counts lines by their first characters. Blanks at the end of the head matter: "C1  " does
    // not count a line of an atom C12.
    static std::size_t starting(const std::vector<std::string>& lines, const std::string& head) {
        std::size_t n = 0;
        for (const std::string& l : lines) n += base::starts_with(l, head);
        return n;
    }
};

// Two filters act together. The purge takes out C2 (0.12 is above 0.10) and C3 (negative), while
// C1 at the limit itself stays. The H filter takes out H1 but not Hg, D or the lower case "h". H1
// is not in the purge count, which is 2.
TEST_F(WriterTest, PurgeAndNoHRemoveAtomsWithTheirLines) {
    CREATE_INS_PURGE = CREATE_FILE_NO_H = true;
    U_THRESHOLD = -9.0f;
    atom("C1", "C", 0.1f);
    atom("C2", "C", 0.12f);
    atom("C3", "C", -0.01f);
    atom("H1", "H", 0.05f);
    atom("Hg1", "Hg", 0.05f);
    atom("h2", "h", 0.05f);
    atom("D1", "D", 0.05f);
    CREATE_INS_FILE("x.cif", "CIF");
    const std::vector<std::string> out = lines_of(console());
    EXPECT_TRUE(has(out, "       C2     atom has been removed due to Ueq >   0.10 !"));
    EXPECT_TRUE(has(out, "       C3     atom has been removed due to Ueq < 0. !"));
    EXPECT_TRUE(has(out, "          .   2 spurious atoms has been purged."));
    EXPECT_TRUE(has(out, "          . H atoms have been excluded"));
    const std::vector<std::string> file = ins();
    for (const char* label : {"C1  ", "Hg1 ", "h2  ", "D1  "}) EXPECT_EQ(starting(file, label), 1u) << label;
    for (const char* label : {"C2  ", "C3  ", "H1  "}) EXPECT_EQ(starting(file, label), 0u) << label;
    // The threshold of an unset setting is the file's: the settings keep their own.
    EXPECT_FLOAT_EQ(U_THRESHOLD, -9.0f);
}

// The six values are stored as U11 U22 U33 U12 U13 U23 but a SHELX atom card ends in U23 U13 U12,
// so 0.001 0.002 0.003 come out reversed on the second line. The "=" continues the card, and
// 11.000000 is the occupancy 1 plus 10, which holds it fixed in refinement.
TEST_F(WriterTest, AnisotropicLinesAndTheIsoOption) {
    atom("O1", "O", 0.025f, "aniso");
    ATOM_COORD(1) = {0.25f, 0.1f, 0.4f};
    ATOM_ADP_ANISO(1) = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
    // The number after the label is the place of the atom's type in this list: O is second, so O1
    // carries a 2.
    NB_ATOMS_TYPE = 2;
    SFAC.TYPE(1) = "C";
    SFAC.TYPE(2) = "O";
    CREATE_INS_FILE("x.cif", "CIF");
    std::vector<std::string> file = ins();
    EXPECT_TRUE(has(file, "O1    2    0.250000    0.100000    0.400000   11.000000    0.02000    0.03000 ="));
    EXPECT_TRUE(has(file, "         0.02500    0.00300    0.00200    0.00100"));
    // The same atom now takes one line, with its Ueq of 0.025 in place of the six values. The
    // second write replaces the first file, so it is read anew.
    CREATE_FILE_ISO = true;
    CREATE_INS_FILE("x.cif", "CIF");
    file = ins();
    EXPECT_TRUE(has(file, "O1    2    0.250000    0.100000    0.400000   11.000000    0.025000"));
}

// Stored cards go through the options on their way to the file: "REM FIRST" is kept right after
// the first line, "REM FIFTH" and ANIS are left out, LIST 6 becomes LIST 4, and EADP becomes SIMU.
// ACTA is not among the stored cards but is expected in the file.
TEST_F(WriterTest, KeptCardsOfASHELXFile) {
    using namespace SHELX_MODULE;
    SHELX_LINE = {"REM FIRST", "ANIS", "LIST 6", "EADP C1 C2", "REM FIFTH", "L.S. 10", "FVAR 1.0"};
    SHELX_LINE_COUNT = 7;
    // Index of the FVAR card in the list above, counted from 1.
    SHELX_FVAR_INDEX = 7;
    INS_HAS_LS = INS_HAS_LIST6 = INS_HAS_FVAR = true;
    INS_HAS_ACTA = false;
    SHELX_HKLF4 = false;
    SHELX_HKLF5 = true;
    CREATE_INS_SIMU = CREATE_FILE_ISO = true;
    atom("C1", "C", 0.02f);
    CREATE_INS_FILE("x.cif", "CIF");
    const std::vector<std::string> file = ins();
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[1], "REM FIRST");
    EXPECT_EQ(starting(file, "REM"), 1u);
    EXPECT_EQ(starting(file, "ANIS"), 0u);
    // Gives the place of a line, or the file's length if it is absent.
    const auto at = [&](const std::string& l) { return std::find(file.begin(), file.end(), l) - file.begin(); };
    // These two must be present before their places are compared: an absent line would count as
    // last and could satisfy the order checks. An absent ACTA fails by itself, since its place
    // would be past LIST 4.
    ASSERT_TRUE(has(file, "LIST 4") && has(file, "SIMU 0.003 C1 C2"));
    EXPECT_LT(at("ACTA"), at("LIST 4"));
    EXPECT_LT(at("LIST 4"), at("SIMU 0.003 C1 C2"));
    EXPECT_TRUE(has(file, "HKLF  5  2.0   1 0 0   0 1 0   0 0 1"));
    EXPECT_EQ(file.back(), "END");
    // The card is changed in the file only: the next file without SIMU has the stored EADP.
    EXPECT_EQ(base::trim(SHELX_LINE[3]), "EADP C1 C2");
    // With the option off again, the stored card has to appear unchanged in the next file.
    CREATE_INS_SIMU = false;
    CREATE_INS_FILE("x.cif", "CIF");
    EXPECT_TRUE(has(ins(), "EADP C1 C2"));
}

// The supercell's own instruction file: P 1 on the supercell's cell, the content counted from
// its atoms with their sites' occupancies, names SHELX takes (a "_" would name a residue); the
// model, its cell and content are as they were, and CREATE_INS writes them.
TEST_F(WriterTest, TheSupercellFileIsInP1AndTheModelStays) {
    KEYWORD_SUPERCELL = SUPERCELL_INS = true;
    SUP_CELL(1) = 2;
    SUP_CELL(2) = SUP_CELL(3) = 1;
    // An atom of the model itself, of a type the supercell does not hold. If the writer mixed the
    // two atom lists, O9 would show up in the supercell file.
    atom("O9", "O", 0.02f, "aniso");
    NB_ATOMS_SUPERCELL = 2;
    AT_LABEL = {"C1_1", "N5_2"};
    AT_TYP = {"C", "N"};
    AT_COORD = {{0.05f, 0.1f, 0.15f}, {0.5f, 0.5f, 0.5f}};
    AT_BISO = {1.0f, 2.0f};
    AT_UEQ = {0.02f, 0.03f};
    AT_OCC = {1.0f, 0.5f};
    NB_ATOMS_TYPE = 3;
    SFAC.TYPE(1) = "C";
    SFAC.TYPE(2) = "N";
    SFAC.TYPE(3) = "O";
    // The model's own O content. The supercell has no O atom, so its UNIT card must show 0 for O,
    // and this 4 must be back afterwards.
    SFAC.NUMBER(3) = 4.0f;
    const std::array<float, 6> cell = UNIT_CELL.PARAM;
    // Copies taken before the call, to compare the model's cell and group with once the writer has
    // returned.
    const SpaceGroup_Tools::SpaceGroup_Record before = SPG;
    CREATE_SUPERCELL_FILES();
    const std::vector<std::string> file = lines_of(test_support::read_file("supercell.ins"));
    // Only the a axis is doubled, 5 to 10, as SUP_CELL is 2 1 1; the other lengths and the angles
    // stay.
    EXPECT_TRUE(has(file, "CELL  0.71073 " + base::fmt_F(2 * cell[0], 8, 4) + " " + base::fmt_F(cell[1], 8, 4) + " " +
                              base::fmt_F(cell[2], 8, 4) + " " + base::fmt_F(cell[3], 8, 3) + " " +
                              base::fmt_F(cell[4], 8, 3) + " " + base::fmt_F(cell[5], 8, 3)));
    // A negative LATT means no centre of symmetry: the model's P -1 must not reach the P 1 file.
    EXPECT_TRUE(has(file, "LATT     -1"));
    // Sums of the occupancies per type in SFAC order: one C at 1, one N at 0.5, no O.
    EXPECT_TRUE(has(file, "UNIT 1 0.5 0"));
    EXPECT_TRUE(has(file, "C1    1    0.050000    0.100000    0.150000   11.000000    0.020000"));
    // "N5_2" becomes N1, the first atom of its type, and the occupancy 0.5 is written as 10.5.
    EXPECT_TRUE(has(file, "N1    2    0.500000    0.500000    0.500000   10.500000    0.030000"));
    EXPECT_EQ(starting(file, "O9"), 0u);
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "O9");
    EXPECT_EQ(UNIT_CELL.PARAM, cell);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(3), 4.0f);
    EXPECT_EQ(SPG, before);

    // An ordinary write after the supercell one must give the model again, with O9 and without the
    // supercell's C1.
    CREATE_INS_FILE("x.cif", "CIF");
    const std::vector<std::string> model = ins();
    EXPECT_EQ(starting(model, "O9"), 1u);
    EXPECT_EQ(starting(model, "C1 "), 0u);
}

// Runs the ATOM lines through two pairs of settings. P 2/m has a general multiplicity of 4, so
// with occupancy type 1 O1 becomes 1.0 * 2 / 4 = 0.5, while C and S, with multiplicity 4, keep
// their values. With mode 0 the displacement is B = 8 pi^2 * 0.025 = 1.9739, with mode 1 it is U
// itself.
TEST_F(WriterTest, KeywordFileForms) {
    KEYWORD_SPGR = false;
    SpaceGroup_Tools::Set_SpaceGroup("P 2/m", SPG);
    atom("C123456", "C", 0.025f);   // fills the label field
    atom("O1", "O", 0.025f);        // on the mirror, a site of half the general multiplicity
    ATOM_COORD(2) = {0.1f, 0.0f, 0.3f};
    atom("S1", "S", 0.025f);        // occupancy above 1: written as it stands, in the same form
    ATOM_MULT(1) = 4;
    ATOM_MULT(2) = 2;
    ATOM_MULT(3) = 4;
    ATOM_OCC_PERC(3) = 11.0f;
    // This stored B does not appear in the file: S1 gets 1.9739, worked out from its Ueq like the
    // others.
    ATOM_BISO(3) = 1.5f;
    struct Case {
        int occ_type, adp_mode;
        std::vector<std::string> atoms;
    };
    const Case cases[] = {
        {0, 0,
         {"ATOM  C12345 C       0.10000  0.20000  0.30000     1.9739     1.0000",
          "ATOM  O1    O       0.10000  0.00000  0.30000     1.9739     1.0000",
          "ATOM  S1    S       0.10000  0.20000  0.30000     1.9739    11.0000"}},
        {1, 1,
         {"ATOM C12345 C       0.10000  0.20000  0.30000     0.0250     1.0000",
          "ATOM O1    O       0.10000  0.00000  0.30000     0.0250     0.5000",
          "ATOM S1    S       0.10000  0.20000  0.30000     0.0250    11.0000"}},
    };
    for (const Case& c : cases) {
        ATOM_OCC_TYPE = c.occ_type;
        ATOM_ADP_MODE = c.adp_mode;
        EXPORT_NAMES::CFL = "New.Cfl";
        CREATE_CFL_FILE("x.y.cif", "CIF");
        const std::vector<std::string> file = lines_of(test_support::read_file("New.Cfl"));
        // Two lines come ahead of the three atoms; the comparison below skips them.
        ASSERT_EQ(file.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(file.begin() + 2, file.end()), c.atoms) << c.occ_type;
        // The crystallographic form is made for the file: the model keeps its occupancies.
        EXPECT_FLOAT_EQ(ATOM_OCC(2), 1.0f) << c.occ_type;
        EXPECT_FLOAT_EQ(ATOM_OCC_PERC(2), 1.0f) << c.occ_type;
    }
}

// A given name without an extension gets ".CFL"; one that has an extension is used as typed, with
// its letter case.
TEST_F(WriterTest, KeywordFileNames) {
    const std::pair<const char*, const char*> cases[] = {{"", "x_CIF.CFL"}, {"new", "new.CFL"}, {"New.Cfl", "New.Cfl"}};
    for (const auto& [given, name] : cases) {
        EXPORT_NAMES::CFL = given;
        CREATE_CFL_FILE("x.y.cif", "CIF");
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
    EXPORT_NAMES::CFL = "";
    CREATE_CFL_FILE("", "");
    EXPECT_TRUE(std::filesystem::exists("mirvante_.CFL"));
}

// Without a group there is no general multiplicity to set ATOM_MULT against, so 0.75 must be
// written as it is and not scaled by the 2, though the crystallographic form is chosen.
TEST_F(WriterTest, NoGroupLeavesTheOccupancy) {
    KEYWORD_SPGR = false;
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    // An occupancy typed in the crystallographic form without a group, as the ATOM line keeps it.
    atom("C1", "C", 0.025f);
    ATOM_OCC(1) = ATOM_OCC_PERC(1) = 0.75f;
    ATOM_MULT(1) = 2;
    ATOM_OCC_TYPE = 1;
    CREATE_CFL_FILE("x.cif", "CIF");
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 0.75f);
    EXPECT_EQ(lines_of(test_support::read_file("x_CIF.CFL")).back(),
              "ATOM C1    C       0.10000  0.20000  0.30000     1.9739     0.7500");
}

}  // namespace

// Writes a file, wipes the model and reads the file back, so what is checked afterwards comes from
// the file.
TEST_F(WriterTest, WrittenFileReadsBackThroughTheShelxReader) {
    struct Case {
        const char* group;
        int latt, symm;
    };
    // SYMM cards leave out the identity and what LATT implies. P 21 21 21 has 4 operators, so 3
    // cards. C 2/c has 8, of which centring and the centre at the origin cover all but 2, so 1
    // card and LATT 7. In P n n n :1 the centre is off the origin, so LATT stays negative and all
    // 7 others are listed.
    for (const Case& c : {Case{"P 21 21 21", -1, 3}, Case{"P n n n :1", -1, 7}, Case{"C 2/c", 7, 1}}) {
        // Needed on each pass, as the last one leaves the model it read and atom() would append to
        // it.
        SetUp();
        SpaceGroup_Tools::Set_SpaceGroup(c.group, SPG);
        NB_ATOMS_TYPE = 2;
        SFAC.TYPE(1) = "C";
        SFAC.TYPE(2) = "O";
        SFAC.NUMBER(1) = 8;
        SFAC.NUMBER(2) = 4;
        atom("C1", "C", 0.025f);
        atom("O1", "O", 0.03f);
        ATOM_COORD(2) = {0.25f, 0.1f, 0.4f};
        const std::string stem = "g" + std::to_string(SPG.SG_NUMBER);
        CREATE_INS_FILE(stem + ".cif", "CIF");
        // Saved now because the SetUp below puts P -1 back into SPG.
        const int written_group = SPG.SG_NUMBER;
        // Clears the model but has to leave the written file in place for the reader.
        SetUp();
        READ_INS_INPUT_FILE(stem + "_CIF.INS", "ALL");
        EXPECT_EQ(SHELX_MODULE::SHELX_NLATT, c.latt) << c.group;
        EXPECT_EQ(SHELX_MODULE::SHELX_NB_SYMM_CARDS, c.symm) << c.group;
        // The number alone does not tell the two origin choices of P n n n apart; the LATT and
        // SYMM counts above do.
        EXPECT_EQ(SPG.SG_NUMBER, written_group) << c.group;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], 6.0f);
        ASSERT_EQ(NB_ATOM, 2) << c.group;
        EXPECT_EQ(base::trim(ATOM_LABEL(2)), "O1");
        EXPECT_FLOAT_EQ(ATOM_COORD(2)[0], 0.25f);
        EXPECT_FLOAT_EQ(ATOM_UEQ(1), 0.025f);
    }
}

// The file name holds a semicolon, a blank and "$(c)", which a shell would split or expand. One
// unchanged line in args.txt shows that the viewer got it as a single argument. The file is read
// as soon as the writer returns, so the writer has to wait for the viewer to end.
TEST_F(WriterTest, ViewerGetsTheFileNameAsOneArgument) {
    // A recording fake: it writes each argument it receives on a line of its own.
    test_support::write_file("viewer.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\n");
    // The script must be executable to be started as a program.
    std::filesystem::permissions("viewer.sh", std::filesystem::perms::owner_all);
    MIRVANTE_MODULE::MY_INS_VIEWER.COMMAND = (std::filesystem::current_path() / "viewer.sh").string();
    MIRVANTE_MODULE::MY_INS_VIEWER.EXIST = true;
    CREATE_INS_VIEW = true;
    CREATE_INS_FILE("a;b $(c).cif", "CIF");
    EXPECT_TRUE(std::filesystem::exists("a;b $(c)_CIF.INS"));
    EXPECT_EQ(test_support::read_file("args.txt"), "a;b $(c)_CIF.INS\n");
}

// The operators of the group in the operator store, as the SPGR keyword leaves them.
void operators_of(const char* group) {
    SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
    // The full number of operators, identity included, so P -1 gives 2 and the P 1 file gets two
    // residues.
    NB_SYMM_OP = SPG.GENERAL_MULTIPLICITY;
    for (int n = 1; n <= NB_SYMM_OP; ++n) {
        // SYMOP counts from 0, the operator store from 1.
        const auto& op = SPG.SYMOP[static_cast<std::size_t>(n - 1)];
        for (int i = 1; i <= 3; ++i) {
            for (int k = 1; k <= 3; ++k)
                SYMM_OP_ROT(n)(i, k) =
                    static_cast<float>(op.ROT_MATRIX[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)]);
            SYMM_OP_TRANS(n)(i) = op.TRANS_VECTOR[static_cast<std::size_t>(i - 1)];
        }
    }
}

// A residue is moved by whole cells according to the mean of its atoms, and all its atoms move
// alike, so their distances stay. In the second residue the mean along b is (0 - 2) / 2 = -1, so
// it moves by +1 and C2 ends at -1, outside the cell.
TEST_F(WriterTest, P1ResiduesMoveAsBlocksAndMergeNothing) {
    operators_of("P -1");
    NB_ATOMS_TYPE = 1;
    SFAC.TYPE(1) = "C";
    // An H atom under NO_H is neither written nor counted, so the mean of the first residue is
    // that of the two C atoms: -0.0001 along a (moved by +1) and exactly 1.0 along b (kept).
    atom("C1", "C", 0.02f);
    ATOM_COORD(1) = {0.0f, 0.0f, 0.0f};
    atom("C2", "C", 0.02f);
    ATOM_COORD(2) = {-0.0002f, 2.0f, 0.0f};
    atom("H1", "H", 0.02f);
    // Were H1 counted, the mean along a would be about 0.3 and the first residue would not move.
    ATOM_COORD(3) = {0.9f, 0.9f, 0.9f};
    CREATE_FILE_NO_H = true;
    CREATE_INS_FILE_P1("x.cif", "CIF");
    std::vector<std::string> file = ins();
    // Both atoms sit on the centre of symmetry (C2 within the site tolerance of it): each of the
    // two images that fall together carries half the site, so the P 1 file holds one atom there.

    const auto from = std::find(file.begin(), file.end(), "RESI   1");
    // Without the first RESI card the range below would be empty, so the test stops here.
    ASSERT_NE(from, file.end());
    EXPECT_EQ(std::vector<std::string>(from, file.end()),
              (std::vector<std::string>{"RESI   1",
                                        "C1    1    1.000000    0.000000    0.000000   10.500000    0.020000",
                                        "C2    1    0.999800    2.000000    0.000000   10.500000    0.020000",
                                        "RESI   2",
                                        "C1    1    0.000000    1.000000    0.000000   10.500000    0.020000",
                                        "C2    1    0.000200   -1.000000    0.000000   10.500000    0.020000",
                                        "HKLF  4", "END"}));
    // One atom at the origin: two residues, each with the atom at the origin.
    NB_ATOM = 0;
    atom("C1", "C", 0.02f);
    ATOM_COORD(1) = {0.0f, 0.0f, 0.0f};
    CREATE_INS_FILE_P1("x.cif", "CIF");
    file = ins();
    const std::string origin = "C1    1    0.000000    0.000000    0.000000   10.500000    0.020000";
    EXPECT_EQ(std::vector<std::string>(file.end() - 6, file.end()),
              (std::vector<std::string>{"RESI   1", origin, "RESI   2", origin, "HKLF  4", "END"}));
    // Only H atoms: the residues follow each other with no atom line.
    NB_ATOM = 0;
    // CREATE_FILE_NO_H is still on, so no atom is left to take a mean from; the RESI cards must be
    // written all the same.
    atom("H1", "H", 0.02f);
    CREATE_INS_FILE_P1("x.cif", "CIF");
    file = ins();
    EXPECT_EQ(std::vector<std::string>(file.end() - 4, file.end()),
              (std::vector<std::string>{"RESI   1", "RESI   2", "HKLF  4", "END"}));
}

// At 100 types the keyword file still lists every one, while the instruction file is refused with
// a message, since its limit is 99.
TEST_F(WriterTest, EveryManySpeciesIsListedOrRefused) {
    NB_ATOMS_TYPE = 100;
    for (int j = 1; j <= 100; ++j) {
        SFAC.TYPE(j) = "X" + std::to_string(j);
        SFAC.NUMBER(j) = 1.0f;
    }
    KEYWORD_SFAC_UNIT = true;
    CREATE_CFL_FILE("x.cif", "CIF");
    const std::vector<std::string> cfl = lines_of(test_support::read_file("x_CIF.CFL"));
    ASSERT_GE(cfl.size(), 4u);
    // Five characters of keyword, then seven per type; the last entry takes only a blank and the
    // four letters of X100, five in all.
    EXPECT_EQ(cfl[2].size(), 5u + 7u * 99u + 5u);  // the last symbol, X100, keeps no padding
    EXPECT_EQ(cfl[3].size(), 5u + 7u * 100u);
    console();
    CREATE_INS_FILE("x.cif", "CIF");
    EXPECT_NE(console().find("  More than 99 atom types : CREATE_INS can not be performed !"), std::string::npos);
    // A refusal must come before the file is created, so that no partial file is left.
    EXPECT_FALSE(std::filesystem::exists("x_CIF.INS"));
}
