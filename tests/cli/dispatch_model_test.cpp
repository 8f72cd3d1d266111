// Whole-program runs of the dispatcher's model, file-creation, listing, matrix, symmetry and
// geometry keywords typed at the prompt. Actions not built yet answer with one line each; the
// order of those lines is the order of the calls, and some name the arguments they received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The two-space margin that console lines carry; expected texts are written without it and passed
// through here.
std::string line(const std::string& text) { return "  " + text; }
// The echo shows the typed line in capitals, so callers pass the capital form: "SPGR P 21/c" is
// typed but input("SPGR P 21/C") is looked for.
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }
// An empty console line is three spaces, one more than line("") would give, so it needs its own
// constant.
const std::string kBlank = "   ";

// What the console shows between the echo of the typed line and the next prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    // The newline ends the match at the whole typed line: "WRITE_SYM_OP" does not stop at
    // "WRITE_SYM_OP SHELX SPF", nor "CREATE_INS" at "CREATE_INS P1". For a line typed several
    // times the first answer is returned, so later ones have to be checked with in_order.
    const std::size_t from = out.find(input(typed) + "\n");
    // A marker rather than an empty string, because "" is a valid answer: the tests of INSIDE and
    // APPLY_OP expect exactly that, and a missing echo must not pass for it.
    if (from == std::string::npos) return "<not typed>";
    const std::size_t start = from + input(typed).size() + 1;
    // The last answer of a run may have no prompt after it; then the text runs to the end of the
    // output.
    const std::size_t end = out.find("> Enter keyword:", start);
    std::string text = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drop the echo's closing empty line and the prompt's opening empty lines.
    std::vector<std::string> kept;
    // Blank lines inside the answer go as well, so a comparison with answer_to says nothing about
    // spacing. Where spacing matters, a test lists kBlank itself in in_order.
    for (const std::string& l : test_support::lines_of(text))
        if (l != kBlank) kept.push_back(l);
    std::string joined;
    // Each kept line gets its newline back, so expected strings end in "\n" and an answer of blank
    // lines alone becomes "".
    for (const std::string& l : kept) joined += l + "\n";
    return joined;
}

}  // namespace

// CELL and CELL_ESD are each typed twice with the same text, before and after the state that
// matters to them changes; the counts at the end tell the two occurrences apart.
TEST(DispatchModel, CellReportFollowsTheDetailSwitchAndCellEsdNeedsACell) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL_ESD 0.01 0.01 0.01 0 0 0\nCELL 5 5 5 90 90 90\n&NO_OUT\nCELL 5 5 5 90 90 90\n"
                                    "CELL_ESD 0.01 0.01 0.01 0 0 0\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {input("CELL_ESD 0.01 0.01 0.01 0 0 0"), kBlank, kBlank,
                                 line(" ! Please first enter cell parameters !"), kBlank}));
    // The first CELL_ESD, typed before there is a cell: the message is its whole answer.
    EXPECT_EQ(answer_to(r.out, "CELL_ESD 0.01 0.01 0.01 0 0 0"), line(" ! Please first enter cell parameters !") + "\n");
    // The full report once; with details off the report in mode no_out shows nothing.
    const std::string banner = line("          Crystallographic unit cell ");
    EXPECT_TRUE(in_order(r.out, {input("CELL 5 5 5 90 90 90"), banner, input("&NO_OUT"), input("CELL 5 5 5 90 90 90"),
                                 input("CELL_ESD 0.01 0.01 0.01 0 0 0")}));
    // One banner for two CELL lines: the second, after &NO_OUT, printed none.
    EXPECT_EQ(count_of(r.out, banner), 1);
    // One refusal for two CELL_ESD lines: the second found the cell and was accepted, although
    // details were off.
    EXPECT_EQ(count_of(r.out, line(" ! Please first enter cell parameters !")), 1);
}

// No atom is entered in the whole run, which makes the two CREATE_INS writers distinguishable: the
// group writer reports a file, the P1 writer reports missing atoms.
TEST(DispatchModel, WritersWithoutAStructureFileUseTheProductNames) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 1\nCREATE_INS\nCREATE_PCR\nCREATE_CFL\nCREATE_FHZ\n"
                                    "APPLY_OP x,y,z P1\nCREATE_INS\nAPPLY_OP x,y,z\nCREATE_INS P1\nCREATE_INS\nxx\n");
    EXPECT_EQ(r.status, 0);
    // A model without atoms: the group writer writes its file, the P1 writer refuses.
    const std::string written = line("    >> mirvante.ins file has been created.");
    const std::string refused = line("  Atoms are missing : CREATE_INS can not be performed !");
    EXPECT_TRUE(in_order(r.out, {input("CREATE_INS"), written,
                                 input("CREATE_PCR"), line("   >> mirvante_.pcr file has been created."),
                                 input("CREATE_CFL"), line("   >> mirvante_.CFL file has been created."),
                                 input("CREATE_FHZ"), line("  !! CREATE_FHZ needs at least two atoms !!")}));
    // APPLY_OP without atoms does nothing, but its P1 word makes the next CREATE_INS write the
    // P1 file; a later APPLY_OP without it clears it again, and P1 on CREATE_INS asks for it.
    EXPECT_EQ(answer_to(r.out, "APPLY_OP X,Y,Z P1"), "");
    // The four CREATE_INS after the first APPLY_OP trace the P1 request. Refused: P1 was left by
    // APPLY_OP. APPLY_OP without the word clears it. Refused again: P1 stands on CREATE_INS
    // itself. Written: that word held for its own line only and did not stay for the next.
    EXPECT_TRUE(in_order(r.out, {input("APPLY_OP X,Y,Z P1"), input("CREATE_INS"), refused, input("APPLY_OP X,Y,Z"),
                                 input("CREATE_INS P1"), refused, input("CREATE_INS"), written}));
}

// The model is filled one part at a time, first nothing, then the cell, then the space group, and
// CONN is repeated after each step. Its message moves from CELL to SPGR to ATOM, which fixes the
// order of its checks.
TEST(DispatchModel, MissingModelPartsAreToldByTheirGroups) {
    Folder dir;
    const RunResult r = dir.run({}, "CREATE_SOLVE\nLST_ATOMS\nSITE_INFO\nCONN\nDIST C1 C2\nINSIDE\nSUPERCELL 2 2 1\n"
                                    "CELL 5 6 7 90 90 90\nCONN\nSPGR P 21/c\nCONN\nSITE_INFO\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answer_to(r.out, "CREATE_SOLVE"), line("  !! Chemical formula is missing !!") + "\n");
    EXPECT_EQ(answer_to(r.out, "LST_ATOMS"), line(" > No input atoms !") + "\n");
    // Neither atoms nor space group: only the space-group message.
    EXPECT_EQ(answer_to(r.out, "SITE_INFO"), line("  ! No input space group !") + "\n");
    // This is the first of the three CONN lines, typed before the cell; the other two are reached
    // through in_order below.
    EXPECT_EQ(answer_to(r.out, "CONN"), line(" CELL keyword is mandatory for connectivity calculations") + "\n");
    // DIST without a cell: only the interpreter's word, no calculation. INSIDE and SUPERCELL
    // without atoms: nothing at all.
    EXPECT_EQ(answer_to(r.out, "DIST C1 C2"), line("  CELL keyword is mandatory for interatomic distance calculations") + "\n");
    EXPECT_EQ(answer_to(r.out, "INSIDE"), "");
    // SITE_INFO now complains about atoms, since the space group it asked for first has been
    // given.
    EXPECT_TRUE(in_order(r.out, {input("CELL 5 6 7 90 90 90"), input("CONN"),
                                 line(" SPGR keyword is mandatory for connectivity calculations"), input("SPGR P 21/C"),
                                 input("CONN"), line(" ATOM keyword is mandatory for connectivity calculations"),
                                 input("SITE_INFO"), line("  ! No input atoms !")}));
    EXPECT_EQ(count_of(r.out, "Atoms in SUPERCELL"), 0);
}

// When several format words stand on one line, SHELX goes before SPF and SPF before ONE_LINE;
// without a word the full listing is written.
TEST(DispatchModel, OneSymmetryWriterRunsFirstRuleWins) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nWRITE_SYM_OP SHELX SPF\nWRITE_SYM_OP SPF ONE_LINE\n"
                                    "WRITE_SYM_OP ONE_LINE\nWRITE_SYM_OP\nxx\n");
    EXPECT_EQ(r.status, 0);
    // Whole-answer equality also shows that the SPF writer stayed silent. P 21/c has four
    // operators but one SYMM line: SHELX takes the identity as given, and a positive LATT adds the
    // inversion.
    EXPECT_EQ(answer_to(r.out, "WRITE_SYM_OP SHELX SPF"),
              line("LATT      1     ! Bravais P (centric)") + "\n" + line("SYMM -x,y+1/2,-z+1/2") + "\n");
    const std::string spf = answer_to(r.out, "WRITE_SYM_OP SPF ONE_LINE");
    // rfind with position 0 can match only at the start, so this checks that the answer begins
    // with the SPF header.
    EXPECT_EQ(spf.rfind(line("# Space group  P 21/c") + "\n", 0), 0u) << spf;
    EXPECT_NE(spf.find(line("endcenters") + "\n"), std::string::npos) << spf;
    // The last two operators are the first two inverted: -x,y+1/2,-z+1/2 becomes x,-y-1/2,z-1/2,
    // which is x,-y+1/2,z+1/2 after whole cell translations.
    EXPECT_EQ(answer_to(r.out, "WRITE_SYM_OP ONE_LINE"), line("   Symmetry operators (for one-line input):") + "\n" +
                                                             line("   x,y,z;-x,y+1/2,-z+1/2;-x,-y,-z;x,-y+1/2,z+1/2") + "\n");
    EXPECT_EQ(answer_to(r.out, "WRITE_SYM_OP").rfind(line("  >>> SYMMETRY OPERATORS FOR:  P 21/C <<<") + "\n", 0), 0u);
}

// The three matrices are diagonal, so their determinants are the products -1, 1 and 2. The refused
// one comes first: the identity after it must still find the atom at its entered coordinates.
TEST(DispatchModel, AMatrixOfNegativeDeterminantIsRefusedAndOneOfDeterminantTwoMovesNeitherAtomsNorGroup) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 21/c\nATOM C1 C 0.1 0.2 0.3\n"
                                    "MAT -1 0 0 0 1 0 0 0 1\nMAT 1 0 0 0 1 0 0 0 1\nMAT 2 0 0 0 1 0 0 0 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    // Left-handed axes: refused before anything is transformed.
    const std::string minus = answer_to(r.out, "MAT -1 0 0 0 1 0 0 0 1");
    EXPECT_TRUE(in_order(minus, {line("  > Matrix determinant:   -1.000"),
                                 line("  !! Matrix determinant negative: the new axes would be left-handed; the matrix is "
                                      "refused, nothing is transformed or written !!")}))
        << minus;
    // The refusal must come before any result: neither a new cell nor a list of operators may be
    // printed.
    EXPECT_EQ(count_of(minus, line("  New cell parameters:")), 0) << minus;
    EXPECT_EQ(count_of(minus, line("  > New symmetry operators list: ")), 0) << minus;
    // The identity takes the full path with determinant 1: the coordinates come back unchanged and
    // the group is named by its full symbol.
    EXPECT_TRUE(in_order(answer_to(r.out, "MAT 1 0 0 0 1 0 0 0 1"),
                         {line("  New atomic coordinates: "), line("  ATOM     C1     C   0.100000   0.200000   0.300000"),
                          line("  > New Space group: P 1 21/c 1")}));
    // Determinant 2: neither the coordinates nor the space group.
    const std::string refused = line("   >>> Matrix determinant /= 1 : new atomic coordinates can not be calculated !");
    const std::string twice = answer_to(r.out, "MAT 2 0 0 0 1 0 0 0 1");
    EXPECT_TRUE(in_order(twice, {line("     >> Matrix determinant:    2.000"), refused})) << twice;
    EXPECT_EQ(count_of(twice, line("  > New symmetry operators list: ")), 0);
}

// The wavelength in use shows in the last column, the angle 2 theta. For 1 0 0 with a = 5, d is 5,
// and sin(theta) = wavelength / 2d = 1.5406 / 10 gives 17.724 degrees; the 0.8 of WAVE would give
// 9.177.
TEST(DispatchModel, ThePatternUsesTheCopperLineAndGivesTheWavelengthBack) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 21/c\nWAVE 0.8\n&PDP\nGEN_HKL THETA 0 20\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The pattern range is listed at the copper line (no atoms: geometry only), the next
    // generation at the model's wavelength again.
    EXPECT_NE(answer_to(r.out, "&PDP")
                  .find(line("     1    1   0   0     2       0.20000     1.25664     5.00000         17.724") + "\n"),
              std::string::npos);
    EXPECT_TRUE(in_order(r.out, {input("GEN_HKL THETA 0 20"), line("    . hkl list generation (l= 0.80000 A)")}));
}

// The same model and reflection as in the test before, with only pdpCu changed: sin(theta) = 0.8 /
// 10 gives 9.177 degrees. The columns that depend on the cell alone stay the same.
TEST(DispatchModel, WithoutTheCopperSettingThePatternUsesTheModelWavelength) {
    Folder dir;
    // The settings file has to be in the folder before the run starts.
    dir.write("mirvante.ini", "[PATTERN SIMULATION]\npdpCu = 0\n");
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 21/c\nWAVE 0.8\n&PDP\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(answer_to(r.out, "&PDP")
                  .find(line("     1    1   0   0     2       0.20000     1.25664     5.00000          9.177") + "\n"),
              std::string::npos);
}

// Two ways for READ_PDB to fail: a file that does not exist, and one that opens but holds a cell
// and no atoms.
TEST(DispatchModel, APdbFileThatCannotBeOpenedIsToldAndNotRead) {
    Folder dir;
    dir.write("model.pdb", "CRYST1    5.000    6.000    7.000  90.00  90.00  90.00 P 1\nEND\n");
    const RunResult r = dir.run({}, "READ_PDB nofile.pdb\nREAD_PDB model.pdb\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The echo is in capitals, but the message keeps the file name as typed.
    EXPECT_EQ(answer_to(r.out, "READ_PDB NOFILE.PDB"), line("  !! Problem opening nofile.pdb file !!") + "\n");
    // The cell and space group are listed as they are read, before the lack of atoms is known; the
    // last line states that they were not taken into the model.
    EXPECT_EQ(answer_to(r.out, "READ_PDB MODEL.PDB"),
              line("     > CELL PARAMETERS:    5.00000    6.00000    7.00000   90.00000   90.00000   90.00000") +
                  "\n" + line("     > SPACE GROUP    : P 1") + "\n" + line(" Error reading model.pdb: no ATOM record.") +
                  "\n" + line("   !! No structure read from model.pdb: the model is left as it was !!") + "\n");
}

TEST(DispatchModel, SavedSettingsGoToTheCurrentFolderNotTheInstallationFolder) {
    Folder dir;
    test_support::TempFolder installation;
    // An empty settings file in the installation folder gives the last check a known content to
    // compare with: a save to the wrong place would no longer leave "".
    test_support::write_file(installation.file("mirvante.ini"), "");
    const RunResult r = dir.run({}, "SAVE_SETTINGS\nxx\n", {{"MIRVANTE", installation.path()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answer_to(r.out, "SAVE_SETTINGS"),
              line(" > MIRVANTE settings has been saved in mirvante.ini file in the current folder.") + "\n");
    EXPECT_NE(dir.text("mirvante.ini").find("M I R V A N T E   s e t t i n g s"), std::string::npos);
    EXPECT_EQ(test_support::read_file(installation.file("mirvante.ini")), "");
}
