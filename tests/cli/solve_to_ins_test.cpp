// Whole-program runs of SOLVE_TO_INS: the refinement input built from a solution file and
// "struct.cif", its keyboard answers, menu and options, and the inputs it refuses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::info;
using test_support::RunResult;
using test_support::RunFolder;

const std::string kCif =
    "data_s\n_cell_length_a 10.0012(10)\n_cell_length_b 11.0011(11)\n_cell_length_c 12.0010(12)\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 100.012(10)\n_cell_angle_gamma 90\n";

std::string solution(const std::string& title, const std::string& remarks = "", const std::string& wavelength = "0.71073") {
    return "TITL " + title + "\n" + remarks + "CELL " + wavelength +
           " 10.00 11.00 12.00 90.00 100.00 90.00\nZERR 4.00 0.00 0.00 0.00 0.00 0.00 0.00\nLATT 1\n"
           "SYMM -X, 1/2+Y, 1/2-Z\nSFAC C H N O\nUNIT 24 16 4 8\nL.S. 4\nBOND\nFMAP 2\nPLAN 20\nFVAR 1.0000\n"
           "C1    1    0.10000    0.20000    0.30000    11.00000    0.05000\n"
           "N1    3    0.30000    0.40000    0.50000    11.00000    0.04000\n"
           "O1    4    0.40000    0.50000    0.60000    11.00000    0.06000\n"
           "Q1    1    0.50000    0.50000    0.50000    11.00000    0.30000\nHKLF 4\nEND\n";
}

// The wavelength in use: the solution's 0.71073, locked to the Mo line.
const std::string kHead =
    "TITL job [created by MIRVANTE]\n"
    "CELL    0.70932   10.0012   11.0011   12.0010   90.0000  100.0120   90.0000\n"
    "ZERR         4    0.0010    0.0011    0.0012    0.0000    0.0100    0.0000\n";
const std::string kCards = "LATT 1\nSYMM -X, 1/2+Y, 1/2-Z\nSFAC C H N O\nUNIT 24 16 4 8\nL.S. 4\nFMAP 2\n";
std::string block(const std::string& temp, const std::string& anis = "", bool shel = true) {
    return "REM  PLAN -20  : Fourier peak list\nPLAN -20\nREM  ACTA      : create .CIF file\nACTA\n"
           "REM  BOND $H   : include H in bond lengths / angles table\nBOND $H\n"
           "REM  HTAB      : analyse all hydrogen bonds\nHTAB\n" +
           std::string(shel ? "REM  SHEL 20. 0.77 : exclude data out of the d_A range\nSHEL 20. 0.77\n" : "") +
           "REM  CONF      : all torsion angles except involving hydrogen\nCONF\nWPDB -2     !\n"
           "REM MORE -1       !  output correlation matrix\n" + anis +
           "REM  TEMP      : temperature in celcius\nTEMP  " + temp + "    ! temperature in celcius\n";
}
const std::string kAtoms =
    "FVAR 1.0000\nC1      1   0.10000   0.20000   0.30000  11.00000   0.05000\n"
    "N1      3   0.30000   0.40000   0.50000  11.00000   0.04000\n"
    "O1      4   0.40000   0.50000   0.60000  11.00000   0.06000\n \nHKLF    4\nEND\n";

std::size_t occurrences(const std::string& out, const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

struct Folder : RunFolder {
    explicit Folder(const std::string& settings = "[CREATE INS]\ntemperature = 100K\n") {
        write("mirvante.ini", settings);
        write("struct.cif", kCif);
    }
};

}  // namespace

TEST(SolveToIns, RefinementInputFromTheSolutionAndTheCifCell) {
    Folder dir;
    dir.write("import.res", solution("P21/c"));
    dir.write("import.hkl", "any text\n");
    const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.text("job.ins"), kHead + kCards + block("   -173.") + kAtoms);
    EXPECT_EQ(dir.text("job.hkl"), "any text\n");
    for (const char* line : {"  . CIF file : struct.cif", "  . RES file : import.res", "  . HKL file : import.hkl",
                             "  . Temperature (C):  -173.00", "  . U_threshold    :  0.10",
                             "  ... Copy import.hkl job.hkl",
                             "     1 atoms have been skipped (too large value of Uiso).",
                             "   >>> job.ins file for SHELXL has been created."})
        EXPECT_TRUE(test_support::holds(r.out, info(line))) << line << "\n" << r.out;
}

TEST(SolveToIns, TypedTemperature) {
    const struct {
        const char* answer;
        const char* temp;
    } cases[] = {{"LT", "   -173."}, {"100K", "   -173."}, {"", "     20."}, {"AMB", "     20."},
                 {"RT", "     20."},  {"0", "     20."},     {"273K", "     20."}, {"25", "     25."}};
    for (const auto& c : cases) {
        Folder dir("[CREATE INS]\n");
        dir.write("import.res", solution("P21/c"));
        dir.write("import.hkl", "x\n");
        const RunResult r = dir.run({"SOLVE_TO_INS"}, std::string(c.answer) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(dir.text("job.ins"), kHead + kCards + block(c.temp) + kAtoms) << c.answer;
    }
}

TEST(SolveToIns, MenuOfSolutionsAndOptions) {
    Folder dir;
    for (const char* n : {"a", "b"})
        dir.write(std::string("import_") + n + ".res",
                  solution(std::string("import_") + n + ".res in P2(1)/c",
                           "REM SHELXT solution in P2(1)/c: R1 0.081, Rweak 0.004, Alpha 0.024\n"));
    dir.write("import_a.hkl", "a\n");
    const RunResult r = dir.run({"SOLVE_TO_INS", "FIRST", "ANIS_C"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(occurrences(r.out, "  1. import_a.res [P2(1)/c :  R1 0.081, Rweak 0.004, Alpha 0.024 / ?]"), 1u)
        << r.out;
    EXPECT_TRUE(test_support::holds(r.out, info(" > First solution is selected [P2(1)/c]"))) << r.out;
    EXPECT_EQ(dir.text("job.ins"),
              "TITL job [Space group= P2(1)/c]\nREM SHELXT solution in P2(1)/c: R1 0.081, Rweak 0.004, Alpha 0.024\n"
              "CELL 0.71073 10.00 11.00 12.00 90.00 100.00 90.00\nZERR 4.00 0.00 0.00 0.00 0.00 0.00 0.00\n" +
                  kCards + block("   -173.", "ANIS $C\n") + kAtoms);
    EXPECT_EQ(dir.text("job.hkl"), "a\n");

    // Copper radiation: its own wavelength (locked to the Cu line), no SHEL lines.
    Folder cu;
    cu.write("import.res", solution("P21/c", "", "1.54184"));
    cu.write("import.hkl", "x\n");
    EXPECT_EQ(cu.run({"SOLVE_TO_INS"}, "").status, 0);
    const std::string text = cu.text("job.ins");
    EXPECT_TRUE(text.find("\nCELL    1.54059   10.0012") != std::string::npos) << text;
    EXPECT_EQ(text.find("SHEL"), std::string::npos) << text;
}

TEST(SolveToIns, RefusedInputsWriteNothing) {
    {
        RunFolder dir;
        dir.write("mirvante.ini", "");
        dir.write("import.res", solution("P21/c"));
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::holds(r.out, framed("    >>> struct.cif does not exist !"))) << r.out;
        EXPECT_FALSE(dir.has("job.ins") || dir.has("job.hkl"));
    }
    {
        Folder dir;
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::holds(r.out, info(" ! No solution founded by the solving program !") +
                                                   info(" ! MIRVANTE will be stopped                   !")))
            << r.out;
        EXPECT_FALSE(dir.has("job.ins"));
    }
    // The menu answer 0, or the end of input at the menu: nothing written or copied; a word
    // that is not a number shows the menu again.
    for (const char* answer : {"0\n", "", "x\n7\n"}) {
        Folder dir;
        for (const char* n : {"a", "b"}) dir.write(std::string("import_") + n + ".res", solution("P21/c"));
        dir.write("import_a.hkl", "a\n");
        const RunResult r = dir.run({"SOLVE_TO_INS"}, answer);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(dir.has("job.ins") || dir.has("job.hkl")) << answer;
        if (std::string(answer) == "x\n7\n") {
            EXPECT_EQ(occurrences(r.out, "  1. import_a.res"), 3u) << r.out;
        }
    }
    {
        // SFAC and UNIT cards of different lengths stop the program before anything is
        // written: no instruction file, no copy of the reflection file.
        Folder dir;
        std::string res = solution("P21/c");
        res.replace(res.find("UNIT 24 16 4 8"), 14, "UNIT 24 16 4");
        dir.write("import.res", res);
        dir.write("import.hkl", "h\n");
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::holds(r.out, info("") + info("   !! Wrong SFAC/UNIT format in import.res SHELX file !!") +
                                                   info("   !! MIRVANTE will be stopped !") + info("")))
            << r.out;
        EXPECT_FALSE(dir.has("job.ins"));
        EXPECT_FALSE(dir.has("job.hkl"));
        EXPECT_FALSE(test_support::holds(r.out, "Copy import.hkl")) << r.out;
    }
    {
        // A missing reflection file: the instruction file all the same.
        Folder dir;
        dir.write("import.res", solution("P21/c"));
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_TRUE(test_support::holds(r.out, info("  !! import.hkl can not be copied to job.hkl !!"))) << r.out;
        EXPECT_EQ(dir.text("job.ins"), kHead + kCards + block("   -173.") + kAtoms);
    }
}

// A title of 12 characters or more that is not a dual-space solution's is named in the TITL card.
TEST(SolveToIns, AnyTitleGetsItsCard) {
    Folder dir;
    dir.write("import.res", "TITL structure from SIR2019\nCELL 0.71073 10 11 12 90 100 90\nLATT 1\nSFAC C\nUNIT 4\n"
                            "FVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\n");
    dir.write("import.hkl", "x\n");
    EXPECT_EQ(dir.run({"SOLVE_TO_INS"}, "").status, 0);
    EXPECT_EQ(dir.text("job.ins"),
              "TITL job [created by MIRVANTE from structure from SIR2019]\n"
              "CELL    0.70932   10.0012   11.0011   12.0010   90.0000  100.0120   90.0000\n"
              "LATT 1\nSFAC C\nUNIT 4\nFVAR 1.0\nC1      1   0.10000   0.20000   0.30000  11.00000   0.05000\n \nHKLF    4\nEND\n");
}

// A solution whose reading ends before its atoms (here: no FVAR and no PLAN card) is refused by
// the reader and gives no instruction file: its Z, species and atoms would be the defaults'.
// Nor is its reflection file copied: the folder holds what it held, and the run's log.
// With an FVAR card the same solution gives its file, with the Z of its ZERR card, and the copy.
TEST(SolveToIns, ASolutionTheReaderRefusesGivesNoInstructionFile) {
    const std::string head = "TITL import in P2(1)/c\n"
                             "CELL 0.71073 5.0000 6.0000 7.0000 90.000 95.000 90.000\n"
                             "ZERR 2 0.001 0.001 0.001 0.000 0.010 0.000\n"
                             "LATT 1\n"
                             "SYMM -X, 0.5+Y, 0.5-Z\n"
                             "SFAC C O\n"
                             "UNIT 4 4\n";
    const std::string atoms = "C1 1 0.10000 0.20000 0.30000 11.00000 0.02000\n"
                              "O1 2 0.30000 0.20000 0.30000 11.00000 0.02500\n"
                              "HKLF 4\n"
                              "END\n";
    const std::string cif = "data_struct\n_cell_length_a 5.0012(3)\n_cell_length_b 6.0023(4)\n_cell_length_c 7.0034(5)\n"
                            "_cell_angle_alpha 90\n_cell_angle_beta 95.012(2)\n_cell_angle_gamma 90\n"
                            "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n";
    const std::string hkl = "   1   0   0  100.00    2.00\n   0   1   0   50.00    1.00\n";
    {
        Folder dir;
        dir.write("struct.cif", cif);
        dir.write("import.res", head + atoms);
        dir.write("import.hkl", hkl);
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::holds(r.out, info("   FVAR and PLAN keywords are missing in the .INS/.RES file !!") + info("") +
                                                   info("") +
                                                   info("   !! No structure read from import.res: the model is left as it was !!")))
            << r.out;
        EXPECT_FALSE(dir.has("job.ins"));
        EXPECT_FALSE(dir.has("job.hkl"));
        EXPECT_EQ(dir.left(),
                  (std::set<std::string>{"import.hkl", "import.res", "mirvante.ini", "mirvante.log", "struct.cif"}));
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "Copy import.hkl")) << r.out;
    }
    {
        Folder dir;
        dir.write("struct.cif", cif);
        dir.write("import.res", head + "FVAR 1.0\n" + atoms);
        dir.write("import.hkl", hkl);
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has("job.ins")) << r.out;
        EXPECT_TRUE(test_support::holds(dir.text("job.ins"),
                                        "ZERR         2    0.0003    0.0004    0.0005    0.0000    0.0020    0.0000\n"))
            << dir.text("job.ins");
        EXPECT_TRUE(test_support::holds(r.out, info("   >>> job.ins file for SHELXL has been created."))) << r.out;
        EXPECT_TRUE(test_support::holds(r.out, info("  ... Copy import.hkl job.hkl"))) << r.out;
        EXPECT_EQ(dir.text("job.hkl"), hkl);
    }
}

// A struct.cif whose cell no crystal can have (thpp.cif with b = 0) is named by the structure
// reader, and no instruction file or copy of the reflection file comes of it.
TEST(SolveToIns, AStructCifWithAnImpossibleCellGivesNoInstructionFile) {
    std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif");
    const std::string b = "_cell_length_b                    14.575";
    ASSERT_NE(cif.find(b), std::string::npos);
    cif.replace(cif.find(b), b.size(), "_cell_length_b                    0");
    Folder dir;
    dir.write("struct.cif", cif);
    dir.write("import.res", solution("P21/c"));
    dir.write("import.hkl", "x\n");
    const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(test_support::holds(r.out, framed(" Error reading struct.cif: _cell_length_b, b = 0: a length must be above 0.") +
                                               info("   !! No instruction file is written !!")))
        << r.out;
    EXPECT_EQ(dir.left(), (std::set<std::string>{"import.hkl", "import.res", "mirvante.ini", "mirvante.log", "struct.cif"}));
    EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
}

// The CELL and ZERR cards take the cell and its uncertainties from struct.cif: a struct.cif that
// lacks a cell item gives no instruction file (its CELL card would be a 1 A cube) and no copy of
// the reflection file. A dual-space solution, whose cards are copied as they stand, needs none.
TEST(SolveToIns, AStructCifWithoutItsCellGivesNoInstructionFile) {
    // As a diffractometer's program writes it, cut after two cell lengths: a text field, bare
    // and quoted values, the measurement loop before the cell.
    const std::string no_cell = "data_struct\n"
                                "_computing_data_collection\n;\nCrysAlisPro 1.171.41 (Rigaku OD, 2020)\n;\n"
                                "_exptl_crystal_colour            colourless\n"
                                "_cell_measurement_temperature    100(2)\n"
                                "_cell_measurement_reflns_used    4321\n"
                                "_cell_length_a                   10.0012(10)\n"
                                "_cell_length_b                   11.0011(11)\n"
                                "_space_group_name_H-M_alt        'P 1 21/c 1'\n";
    {
        Folder dir;
        dir.write("struct.cif", no_cell);
        dir.write("import.res", solution("P21/c"));
        dir.write("import.hkl", "x\n");
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::holds(
            r.out, info("") +
                       info("   !! Cell parameters missing in struct.cif: _cell_length_c, _cell_angle_alpha, "
                            "_cell_angle_beta, _cell_angle_gamma !!") +
                       info("   !! No instruction file is written !!") + info("")))
            << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"import.hkl", "import.res", "mirvante.ini", "mirvante.log", "struct.cif"}));
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
    }
    {
        Folder dir;
        dir.write("struct.cif", no_cell);
        dir.write("import_a.res", solution("import_a.res in P2(1)/c",
                                           "REM SHELXT solution in P2(1)/c: R1 0.081, Rweak 0.004, Alpha 0.024\n"));
        dir.write("import_a.hkl", "a\n");
        const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
        ASSERT_TRUE(dir.has("job.ins")) << r.out;
        EXPECT_TRUE(test_support::holds(dir.text("job.ins"), "\nCELL 0.71073 10.00 11.00 12.00 90.00 100.00 90.00\n"))
            << dir.text("job.ins");
        EXPECT_EQ(dir.text("job.hkl"), "a\n");
    }
}
