// Whole-program runs of READ_CIF and of the CELL keyword on a CIF: the model report of the
// structure reader, and the orderly stop on an empty file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

void copy_data(const test_support::RunFolder& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + name, dir.file(name));
}

}  // namespace

// Without a settings file the program first waits for Enter, then reads the CIF.
TEST(CifStructure, AnActaPaperFileIsTheCurrentModel) {
    test_support::RunFolder dir;
    copy_data(dir, "cu3182sup1.cif");
    const RunResult r = dir.run({}, "\nREAD_CIF cu3182sup1.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {"   ", line("  . TITL: The 2'-deoxyribofuranoside of"), "   ",
         line("  . CELL:     7.2057   11.0792   41.2346   90.0000   90.0000   90.0000"),
         line("              0.0003    0.0004    0.0016    0.0000    0.0000    0.0000"), "   ",
         line("     >> SPACE GROUP extracted from \"_symmetry_space_group_name_H-M\""),
         line("                               or  \"_space_group_name_H-M_alt\" CIF field"), "   ",
         line("  . SPACE GROUP: P 21 21 21"), "   ", line("  . ATOM LIST: "), "   ",
         line("                     x         y         z         Occ(%) Mult   Ueq       U11       U22       U33       "
              "U12       U13       U23"),
         "   ",
         line("   C11C   C          0.12730   0.11640   0.86156   1.00000   4   0.01220   0.00750   0.01340   0.01550  "
              "-0.00180   0.00090  -0.00150"),
         line("   H12C   H          0.13040   0.04240   0.90680   1.00000   4   0.02000")}))
        << r.out;
    // 92 atom lines: every label of the site loop once.
    int atoms = 0;
    for (const std::string& l : test_support::lines_of(r.out)) atoms += l.size() > 60 && l.compare(0, 3, "   ") == 0 &&
                                                                      l.find("   4   0.0") != std::string::npos;
    EXPECT_EQ(atoms, 92) << r.out;
}

TEST(CifStructure, AnEmptyFileStopsTheProgram) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("empty.cif", "");
    const RunResult r = dir.run({}, "READ_CIF empty.cif\nCELL 5 5 5\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, line(" > No lines can be read. Program will be stopped"))) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "CELL 5 5 5")) << r.out;
}

// CELL with a CIF reads only its cell, silently; the cell is then known to the keywords.
TEST(CifStructure, TheCellKeywordReadsTheCellOfACif) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "thpp.cif");
    dir.write("nob.cif", "data_x\n_cell_length_a 5\n_cell_length_c 7\n");
    const RunResult r = dir.run({}, "CELL thpp.cif\nWRITE_CELL\nCELL nob.cif\nCELL gone.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "READ_CIF_INPUT_FILE is not available")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Cell parameters has to be known for WRITE_CELL")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, line("     >> Cell parameters missing in the CIF file: _cell_length_b, "
                                                "_cell_angle_alpha, _cell_angle_beta, _cell_angle_gamma !!")))
        << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "gone.cif does not exist")) << r.out;
}
