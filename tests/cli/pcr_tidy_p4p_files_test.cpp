// Whole-program runs of the Rietveld control file, the tidying input and the P4P file: the
// model typed at the prompt, a CIF read, and the P4P options of FILE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;

std::string ln(const std::string& text) { return text.empty() ? "   " : "  " + text; }

// The model of the examples typed after the empty line that passes the settings pause.
const std::string kModel = "\nTITL example\nCELL 5.6 7.2 9.1 90 101.5 90\nSPGR P -1\nATOM C1 C 0.1 0.2 0.3 1.973921\n";

TEST(PcrTidyFiles, TypedModelGivesTheProductNames) {
    test_support::RunFolder dir;
    // The PCR file is named by its own rule, whatever FILE= says; the tidying input takes the
    // name given on its line.
    const RunResult r = dir.run({}, kModel + "CREATE_PCR FILE=other.pcr\nCREATE_TIDY FILE=other.dat\nXX\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln(""), ln("   >> mirvante_.pcr file has been created."), ln(""), ln(""),
                                 ln("   >> other.dat file has been created."), ln("")}))
        << r.out;
    EXPECT_FALSE(dir.has("other.pcr") || dir.has("other_.pcr") || dir.has("mirvante_tidy.dat"));
    const std::vector<std::string> pcr = lines_of(dir.text("mirvante_.pcr"));
    ASSERT_EQ(pcr.size(), 46u);
    EXPECT_EQ(pcr[0], "COMM PCR file created by MIRVANTE");
    EXPECT_EQ(pcr[24], "EXAMPLE");
    EXPECT_EQ(pcr[28], "P -1             <--Space group symbol");
    EXPECT_EQ(pcr[31], "C1      C         0.10000  0.20000  0.30000  1.97392  1.00000   0   0   0    0");
    EXPECT_EQ(pcr[41], "   5.600000   7.200000   9.100000  90.000000 101.500000  90.000000");
    EXPECT_EQ(lines_of(dir.text("other.dat")),
              (std::vector<std::string>{" P -1", "    5.6000    7.2000    9.1000   90.0000  101.5000   90.0000", "",
                                        "C1     0.10000   0.20000   0.30000   1.00000", "END"}));
}

TEST(PcrTidyFiles, MultiPatternLayoutAndItsMessage) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, kModel + "CREATE_PCR MP\nXX\n");
    EXPECT_TRUE(test_support::holds(r.out, ln("   >> mirvante_.pcr file (multipattern format) has been created.") + "\n"));
    const std::vector<std::string> pcr = lines_of(dir.text("mirvante_.pcr"));
    ASSERT_EQ(pcr.size(), 59u);
    EXPECT_EQ(pcr[0], "PCR file created by MIRVANTE");
}

const std::string kCif =
    "data_abc\n_cell_length_a 5.6\n_cell_length_b 7.2\n_cell_length_c 9.1\n_cell_angle_alpha 90\n"
    "_cell_angle_beta 101.5\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P -1'\nloop_\n"
    "_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\nC1 C 0.1 0.2 0.3 0.025\n";

TEST(PcrTidyFiles, ACifReadNamesBothFiles) {
    test_support::RunFolder dir;
    dir.write("abc.cif", kCif);
    const RunResult r = dir.run({}, "\nREAD_CIF abc.cif\nCREATE_TIDY\nCREATE_PCR\nXX\n");
    EXPECT_TRUE(in_order(r.out, {ln("   >> abc_CIF_tidy.dat file has been created."), ln("   >> abc_.pcr file has been created.")}));
    EXPECT_EQ(lines_of(dir.text("abc_CIF_tidy.dat"))[3], "C1     0.10000   0.20000   0.30000   1.00000");
    EXPECT_EQ(lines_of(dir.text("abc_.pcr"))[28], "P -1             <--Space group symbol");
}

TEST(PcrTidyFiles, SettingsSwitchWritesTheFileAfterAStructureFileOnTheCommandLine) {
    test_support::RunFolder dir;
    dir.write("abc.cif", kCif);
    // -2: the multi-pattern layout of a refinement.
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_PCR = -2\n");
    const RunResult r = dir.run({"abc.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, ln("   >> abc_.pcr file (multipattern format) has been created.") + "\n"));
    const std::vector<std::string> pcr = lines_of(dir.text("abc_.pcr"));
    ASSERT_EQ(pcr.size(), 59u);
    EXPECT_EQ(pcr[6].substr(0, 8), "   0   5");
    EXPECT_EQ(pcr[17], "  10  0.10  1.00  1.00  1.00  1.00");
}

TEST(PcrTidyFiles, FileWithCreateP4pWritesTheCellWithItsUncertainties) {
    test_support::RunFolder dir;
    dir.write("data.hkl", "   1   0   0  100.00    1.00\n   0   1   0   50.00    1.00\n");
    // A FILE line without the option asks for no file; the P4P reader takes the cell back.
    const RunResult r = dir.run({}, "\nCELL 5.6000(2) 7.2000(3) 9.1000(4) 90 101.50(1) 90\nFILE data.hkl CREATE_P4P\n"
                                    "FILE data.hkl\nCELL 1 1 1 90 90 90\nCELL job_data.P4P\nXX\n");
    EXPECT_EQ(test_support::count_of(r.out, ln("    ==> job_data.P4P file has been created.")), 1) << r.out;
    EXPECT_TRUE(in_order(r.out, {ln("  . P4P file: job_data.P4P"), ln("                 .      a =        5.6000(2) A"),
                                 ln("                 .      c =        9.1000(4) A"),
                                 // the file's crystal system, monoclinic, with its beta note
                                 ln("                 .   beta =      101.500(10) deg     [beta - 90. =   11.500 deg ]"),
                                 ln("                 . volume =       359.55(3) A3")}))
        << r.out;
    // The volume uncertainty is the cell report's first-order propagation: the terms
    // V/a s(a), V/b s(b), V/c s(c) and abc cos(beta) s(beta) give 0.0283.
    EXPECT_EQ(lines_of(dir.text("job_data.P4P")),
              (std::vector<std::string>{"FILEID job", "TITLE  Integration of job", "CHEM   ?",
                                        "CELL       5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546",
                                        "CELLSD     0.0002    0.0003    0.0004    0.0000    0.0100    0.0000      0.028",
                                        // A typed cell with no group states no lattice.
                                        "BRAVAIS monoclinic     ?"}));
}

}  // namespace
