// Companion files of the refinement embedded in an archive: the framed text fields of the
// .res, .hkl and .fab files, the .fcf items and loops, and the missing-file rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

namespace {

// Embeds small companion files in an archive that is open on unit 41, and compares the archive
// lines and the screen messages with the expected ones. Each test writes files named after the
// first input, job.cif, calls one or more include routines, and then calls archive(), which closes
// the target and returns what was added. Successive calls append to the same archive, so the
// expected lists follow the order of the calls. Several tests also check the syntax of the result
// or read it back with an independent CIF reader.
const std::string kDots = "#" + std::string(79, '.');

class EmbedTest : public test_support::AppTest {
protected:
    // The base set-up runs first, then the archive is opened and given a block with two items.
    // Those items matter to the .fcf tests, where names the block already holds must not be
    // written twice.
    void SetUp() override {
        AppTest::SetUp();
        INPUT_CIF_FILE(1) = "job.cif";
        // ABIN_IN_RES is a global that embedding a .res file can set and that later calls consult,
        // so it must start as false.
        ABIN_IN_RES = false;
        ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(41, "archive.cif"), 0);
        for (const char* l : {"data_job", "_cell_length_a                   5.4310(2)",
                              "_symmetry_space_group_name_H-M   'P 1'"})
            base::write_line(41, l);
    }
    // The archive lines written by the calls so far (the archive is then closed).
    std::vector<std::string> archive() {
        // The target is closed before the file is read. The three lines from SetUp are then
        // dropped, so index 0 is the first embedded line; a shorter file is returned whole,
        // because begin() + 3 would run past its end.
        CIF_MODULE::CLOSE_CIF_TARGET();
        std::vector<std::string> all = lines_of(read_file("archive.cif"));
        if (all.size() < 3) return all;
        return std::vector<std::string>(all.begin() + 3, all.end());
    }
};

// The order of the calls matters: the ABIN line in job.res sets the flag, and with it set the
// absent .fab is reported. Unlike an absent .res, it does not stop the program.
TEST_F(EmbedTest, ResBlockThenMissingFabToldAfterAbinAndFabSeparators) {
    write_file("job.res", "TITL job\nABIN\nHKLF 4\nEND\n");
    CIF_PARAMETER.shelx_res_checksum = "12345";
    INCLUDE_FILE_INTO_CIF("res");
    EXPECT_TRUE(ABIN_IN_RES);
    INCLUDE_FILE_INTO_CIF("fab");
    EXPECT_EQ(console(), info("  ... Include job.res SHELXL file: ok") +
                             info("  ... Include job.fab SHELXL file: file does not exist !"));
    // The checksum follows the closed text field as an item of its own. The end line adds up to 80
    // characters: 35 up to the blank after "file", 43 dots and " #".
    const std::vector<std::string> want = {
        "", kDots, "# .RES SHELXL file: job.res", kDots, "", "_shelx_res_file", ";", "TITL job", "ABIN", "HKLF 4",
        "END", ";", "", "_shelx_res_checksum" + std::string(14, ' ') + "12345", "",
        "# ............... End of .RES file " + std::string(43, '.') + " #", "#" + std::string(78, '-') + "#"};
    EXPECT_EQ(want.back().size(), 80u);
    EXPECT_EQ(want[want.size() - 2].size(), 80u);

    // A .fab whose ";" lines would end the field: each becomes ")", one closing ";".
    write_file("job.fab", "loop_\n;\n_smtbx_masks_void_nr\n;\n");
    INCLUDE_FILE_INTO_CIF("fab");
    const std::vector<std::string> lines = archive();
    ASSERT_GE(lines.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want);
    // The .fab block follows directly on the .res block. Five heading lines are skipped (empty,
    // dots, title, dots, empty), then seven are taken, from the item name to the closing ";".
    const std::vector<std::string> fab(lines.begin() + want.size() + 5, lines.begin() + want.size() + 12);
    EXPECT_EQ(fab, (std::vector<std::string>{"_shelx_fab_file", ";", "loop_", ")", "_smtbx_masks_void_nr", ")", ";"}));

    EXPECT_TRUE(IsValidCif("archive.cif"));
    cif_reader::Reading r = cif_reader::read("archive.cif");
    if (r.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader installed";
    ASSERT_EQ(r.status, 0) << r.out;
    // The value starts with a line break because the text of a field begins right after the
    // opening ";", which has nothing else on its line. The break before the closing ";" does not
    // belong to the value.
    EXPECT_EQ(r.values["_shelx_res_file"], "[\"\\nTITL job\\nABIN\\nHKLF 4\\nEND\"]");
}

// A ";" in the first column ends a CIF text field, so such a line gets a blank in front and the
// user is told its number. This holds for a lone ";" in the .hkl as well, whereas in a .fab that
// line becomes ")".
TEST_F(EmbedTest, ALineBeginningWithASemicolonKeepsTheFieldOpen) {
    write_file("job.res", "TITL job\n;comment\nEND\n");
    write_file("job.hkl", "   1   0   0  10.00   1.00\n;\n");
    INCLUDE_FILE_INTO_CIF("res");
    INCLUDE_FILE_INTO_CIF("hkl");
    EXPECT_TRUE(test_support::in_order(console(), {"    !! Line 2 of job.res begins with \";\": written with a leading blank",
                                                   "    !! Line 2 of job.hkl begins with \";\": written with a leading blank"}));
    // archive() has to come before the checks that open archive.cif, because it closes the target.
    const std::vector<std::string> lines = archive();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " ;comment"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " ;"), 1);
    // No checksum lines without a checksum text.
    for (const std::string& l : lines) EXPECT_EQ(l.find("_checksum"), std::string::npos) << l;
    EXPECT_TRUE(IsValidCif("archive.cif"));
    cif_reader::Reading r = cif_reader::read("archive.cif");
    if (r.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader installed";
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.values["_shelx_res_file"], "[\"\\nTITL job\\n ;comment\\nEND\"]");
}

// Copying starts after the _shelx_F_squared_multiplier line: what stands before it, and the line
// itself, are left out. The .fcf is not wrapped in a text field; its items and loops become part
// of the block, which is why a second _cell_length_a has to be dropped.
TEST_F(EmbedTest, FcfKeepsItsLoopHeaderAndLeavesOutNamesTheBlockHolds) {
    write_file("job.fcf",
               "data_job\n_cell_length_a 9.9\n_shelx_F_squared_multiplier     1.000\nloop_\n _refln_index_h\n"
               " _refln_index_k\n _refln_index_l\n   1   0   0\n   0   1   0\n_cell_length_a 5.4310(2)\n"
               "_cell_length_b 6.0\nloop_\n _symmetry_equiv_pos_as_xyz\n 'x, y, z'\n");
    INCLUDE_FILE_INTO_CIF("fcf");
    const std::vector<std::string> lines = archive();
    const std::vector<std::string> want = {"",
                                           kDots,
                                           "# .FCF SHELXL file: job.fcf",
                                           kDots,
                                           "",
                                           "loop_",
                                           " _refln_index_h",
                                           " _refln_index_k",
                                           " _refln_index_l",
                                           "   1   0   0",
                                           "   0   1   0",
                                           "_cell_length_b 6.0",
                                           "loop_",
                                           " _symmetry_equiv_pos_as_xyz",
                                           " 'x, y, z'",
                                           "# ............... End of .FCF file " + std::string(43, '.') + " #",
                                           CIF_DASH_LINE};
    EXPECT_EQ(lines, want);
    cif_reader::Reading r = cif_reader::read("archive.cif");
    if (r.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader installed";
    ASSERT_EQ(r.status, 0) << r.out;
    // A single value, the one from SetUp, shows that neither 9.9 nor the repeated item reached the
    // archive.
    EXPECT_EQ(r.values["_cell_length_a"], "[\"5.4310(2)\"]");
    EXPECT_EQ(r.values["_refln_index_k"], "[\"0\", \"1\"]");
}

// An item of the .fcf that the block holds is left out with its value wherever that stands: after
// a comment line, or a text field after a blank line; one it does not hold is copied whole.
TEST_F(EmbedTest, FcfLeavesOutAnItemTheBlockHoldsWithItsValueBelowIt) {
    write_file("job.fcf",
               "_shelx_F_squared_multiplier     1.000\n_cell_length_a\n# the value follows\n9.9\n"
               "_symmetry_space_group_name_H-M\n\n;\nP 1 1 1\n;\n_cell_length_b\n# b\n6.0\n"
               "loop_\n _refln_index_h\n 1\n");
    INCLUDE_FILE_INTO_CIF("fcf");
    const std::vector<std::string> lines = archive();
    // Takes off the five heading lines and the two closing ones, leaving only what was copied from
    // the .fcf.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end() - 2),
              (std::vector<std::string>{"_cell_length_b", "# b", "6.0", "loop_", " _refln_index_h", " 1"}));
    EXPECT_TRUE(IsValidCif("archive.cif"));
    cif_reader::Reading r = cif_reader::read("archive.cif");
    if (r.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader installed";
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.values["_cell_length_a"], "[\"5.4310(2)\"]");
    // The name is looked up in lower case, although the archive writes it with "H-M"; CIF item
    // names do not depend on case.
    EXPECT_EQ(r.values["_symmetry_space_group_name_h-m"], "[\"P 1\"]");
    EXPECT_EQ(r.values["_cell_length_b"], "[\"6.0\"]");
}

// The multiplier marks where copying begins. The empty line after it is dropped, so the loop
// starts at index 5, right after the heading.
TEST_F(EmbedTest, FcfSkipsTheBlankLineAfterTheMultiplierAndNeedsIt) {
    write_file("job.fcf", "_shelx_F_squared_multiplier 1.000\n\nloop_\n _refln_index_h\n 1\n");
    INCLUDE_FILE_INTO_CIF("fcf");
    // The same file name is rewritten without the multiplier and embedded again, so both results
    // stand one after the other in the archive.
    write_file("job.fcf", "loop_\n _refln_index_h\n 1\n");
    INCLUDE_FILE_INTO_CIF("fcf");
    const std::vector<std::string> lines = archive();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 8),
              (std::vector<std::string>{"loop_", " _refln_index_h", " 1"}));
    // Without the multiplier item only the frame lines are written.
    EXPECT_EQ(lines.size(), 8u + 2u + 7u);
    // The total of 17 lines is 5 heading, 3 copied and 2 closing lines for the first call, then 5
    // and 2 for the second. A single "loop_" confirms that the second call copied nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "loop_"), 1);
}

// The stem ends at the first dot after the last "/", so "a.b.cif" gives "a.res", while the dot in
// the folder "v1.2" is passed over. Without a dot in the last component the result is empty, even
// if a folder has one, as in "run.2/x".
TEST_F(EmbedTest, CompanionNamesCutAtTheFirstDotOfTheLastComponent) {
    struct Case {
        const char* cif;
        const char* name;
    };
    for (const Case& c : {Case{"job.cif", "job.res"}, Case{"a.b.cif", "a.res"},
                          Case{"/data/v1.2/job.cif", "/data/v1.2/job.res"}, Case{"run.2/x", ""},
                          Case{"job  ", ""}}) {
        EXPECT_EQ(embedded_file_name(c.cif, "res"), c.name) << c.cif;
    }
    // A name without "." embeds nothing and says nothing.
    INPUT_CIF_FILE(1) = "job";
    // A file named "job." is present, yet nothing is embedded from it. The empty companion name
    // also ends the call before the missing-file rule for .res, which would stop the program.
    write_file("job.", "x\n");
    INCLUDE_FILE_INTO_CIF("res");
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(archive().empty());
}

// Lower-case "abin" leaves the flag false, so the absent .hkl is passed over without a message.
TEST_F(EmbedTest, AbinOnlyInCapitalsAndLongLinesCut) {
    write_file("job.res", "abin 1\n" + std::string(250, 'x') + std::string(50, 'y') + "\n\n");
    INCLUDE_FILE_INTO_CIF("res");
    EXPECT_FALSE(ABIN_IN_RES);
    // Discards the message about job.res, so that the next check sees the .hkl call alone.
    console();
    INCLUDE_FILE_INTO_CIF("hkl");
    EXPECT_EQ(console(), "");  // silent without ABIN
    const std::vector<std::string> lines = archive();
    // Lines are cut at 256 characters: of the 300 written, the 250 x and the first 6 y remain.
    // Index 8 comes from five heading lines, the item name, the ";" and the "abin 1" line. The
    // empty last line of the file is kept.
    EXPECT_EQ(lines[8], std::string(250, 'x') + std::string(6, 'y'));
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], ";");
}

// The .res file is the one companion whose absence ends the program here; the reason is printed
// first, then the notice of the stop.
TEST_F(EmbedTest, AMissingResFileStopsTheProgram) {
    std::string out;
    EXPECT_TRUE(test_support::ends_program([] { INCLUDE_FILE_INTO_CIF("res"); }, out));
    EXPECT_EQ(out, info("  ... Include job.res SHELXL file: file does not exist !") +
                       info("  ... Program will be stopped !"));
    // The stop lets the archive go unfinished: no half archive takes its name.
    CIF_MODULE::CLOSE_CIF_TARGET();
    EXPECT_FALSE(std::filesystem::exists("archive.cif"));
}

// These routines take no argument and differ from INCLUDE_FILE_INTO_CIF. An absent .hkl is
// reported even without ABIN and leaves a comment line in the archive, and no dashed line follows
// the end line of a block.
TEST_F(EmbedTest, OlderMembersNameMissingFilesAndEndWithoutSeparator) {
    write_file("job.res", "TITL job\nEND\n");
    write_file("job.fab", ";\n");
    INCLUDE_RES_FILE_INTO_CIF();
    INCLUDE_HKL_FILE_INTO_CIF();
    INCLUDE_FAB_FILE_INTO_CIF();
    EXPECT_TRUE(test_support::in_order(console(), {"    ... Include job.res SHELXL file.", "    ... Include job.hkl SHELXL file.",
                                                   "      >>> job.hkl does not exist !",
                                                   "    ... Include job.fab SHELXL file."}));
    const std::string end_res = "# ............... End of .RES file " + std::string(43, '.') + " #";
    const std::string end_fab = "# ............... End of .FAB file " + std::string(43, '.') + " #";
    EXPECT_EQ(archive(), (std::vector<std::string>{"", kDots, "# .RES SHELXL file: job.res", kDots, "", "_shelx_res_file", ";",
                                                   "TITL job", "END", ";", end_res, "",
                                                   "# HKL SHELXL file: job.hkl doest not exist !", "", kDots,
                                                   "# .FAB SHELXL file: job.fab", kDots, "", "_shelx_fab_file", ";", ")",
                                                   ";", end_fab}));
}

// One routine writes two layouts, chosen by Include_HKL_file. Both calls go to the same archive,
// so the expected list is built in two parts and compared once at the end.
TEST_F(EmbedTest, OldestLayoutWithAndWithoutReflectionData) {
    write_file("job.res", "TITL job\n");
    write_file("job.hkl", "   1   0   0\n");
    Include_HKL_file = false;
    INCLUDE_RES_FILE_INTO_CIF_OLD();
    const std::string end_res = "# ............... End of .RES file " + std::string(43, '.') + " #";
    // Without reflection data the title and the dashes stand after the opening ";", which makes
    // them part of the field's text. The .hkl file is only named in comment lines, though it
    // exists.
    std::vector<std::string> want = {"_shelx_res_file", ";", "# .RES SHELXL file: job.res", "#" + std::string(68, '-'),
                                     "TITL job", ";", end_res, "", "#", "# .HKL SHELXL file: job.hkl", "#"};
    Include_HKL_file = true;
    INCLUDE_RES_FILE_INTO_CIF_OLD();
    // With reflection data one heading names both files and stands before the first field, so each
    // field holds only the text of its file.
    for (const std::string& l : {kDots, std::string("# .RES SHELXL file: job.res"), std::string("# .HKL SHELXL file: job.hkl"),
                                 kDots, std::string(""), std::string("_shelx_res_file"), std::string(";"),
                                 std::string("TITL job"), std::string(";"), end_res, std::string(""),
                                 std::string("_shelx_hkl_file"), std::string(";"), std::string("   1   0   0"),
                                 std::string(";"), "# ............... End of .HKL file " + std::string(43, '.') + " #"})
        want.push_back(l);
    EXPECT_EQ(archive(), want);
}

}  // namespace
