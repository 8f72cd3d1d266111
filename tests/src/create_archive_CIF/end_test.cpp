// The end of the archive: embedded files, the END box, the final message, and no archive
// left behind by a run that stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

class EndTest : public ArchiveRunTest {};

// The line comes to 80 columns: 27 characters of text, 52 blanks and the closing "#". The sample
// ID counts in the 27, so another ID needs another number of blanks.
const std::string kEnd = "#===END OF CIF FILE FOR S42" + std::string(52, ' ') + "#";
const std::string kDots = "#" + std::string(79, '.');

// n must not exceed a.size(); the range would otherwise start before begin(), which is undefined
// behaviour.
std::vector<std::string> tail(const std::vector<std::string>& a, std::size_t n) {
    return std::vector<std::string>(a.end() - static_cast<long>(n), a.end());
}

TEST_F(EndTest, WithoutEmbeddedFilesTheEndBoxFollowsTheLastSection) {
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    ASSERT_GT(a.size(), 8u);
    // The atom-site loop ends with its empty line, the end of the archive begins with one.
    EXPECT_EQ(tail(a, 7), (std::vector<std::string>{"", "", kDash, kEnd, kDash, kBlank, kHash}));
    EXPECT_FALSE(has_line(a, "#                                EMBEDDED FILES                                #"));
    const std::vector<std::string> screen = test_support::lines_of(console());
    // The message is expected on the last line but one. size() is unsigned, so with fewer than two
    // lines size() - 2 would wrap round to a huge index.
    ASSERT_GE(screen.size(), 2u);
    EXPECT_EQ(screen[screen.size() - 2], "     >> mirvante_archive.cif file has been created.");
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(EndTest, ResultAndReflectionFilesAreEmbeddedInABox) {
    Include_RES_file = true;
    Include_HKL_file = true;
    ASSERT_TRUE(run());
    // With the reflection file embedded the archive is read under the _hkl name, while the .fcf
    // run below keeps the plain one.
    const std::vector<std::string> a = lines("mirvante_archive_hkl.cif");
    const std::size_t box = line_at(a, "#                                EMBEDDED FILES                                #");
    ASSERT_LT(box + 30, a.size());
    // The text of each file stands between two ";" lines, the delimiters of a CIF text field, so
    // its own lines, END among them, are kept as they are. The checksum follows as an item of its
    // own, outside the field.
    const std::vector<std::string> expected = {
        kDash,
        "#                                EMBEDDED FILES                                #",
        kDash,
        kBlank,
        "",
        kDots,
        "# .RES SHELXL file: job.res",
        kDots,
        "",
        "_shelx_res_file",
        ";",
        "TITL job in P2(1)/c",
        "CELL 0.71073 7.2345 5.1234 15.4321 90 97.654 90",
        "ZERR 4 0.0003 0.0002 0.0006 0 0.002 0",
        "HFIX 43 H1",
        "END",
        ";",
        "",
        "_shelx_res_checksum              12345",
        "",
        "# ............... End of .RES file " + std::string(43, '.') + " #",
        kDash,
        "",
        kDots,
        "# .HKL SHELXL file: job.hkl",
        kDots,
        "",
        "_shelx_hkl_file",
        ";",
        "   1   0   0   12.34    0.56",
        "   0   1   1   45.67    1.23",
        "   0   0   0    0.00    0.00",
        ";",
        "",
        "_shelx_hkl_checksum              678",
        "",
        "# ............... End of .HKL file " + std::string(43, '.') + " #",
        kDash,
        "",
        kDash,
        kEnd};
    // box is the index of the title line and the expected lines begin with the rule above it,
    // hence the - 1. With 41 expected lines the slice runs from box - 1 up to, but not including,
    // box + 40.
    EXPECT_EQ(std::vector<std::string>(a.begin() + static_cast<long>(box) - 1,
                                       a.begin() + static_cast<long>(box - 1 + expected.size())),
              expected);
    EXPECT_TRUE(IsValidCif("mirvante_archive_hkl.cif"));
}

TEST_F(EndTest, FoFcFileAloneHasNoBoxAndItsOwnMessage) {
    // The default directory has no job.fcf, so the test supplies one and then looks for its rows
    // unchanged.
    test_support::write_file("job.fcf", "data_job\n_shelx_F_squared_multiplier 1.000\nloop_\n   1   0   0   12.3   11.9\n");
    Include_FCF_file = true;
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    EXPECT_FALSE(has_line(a, "#                                EMBEDDED FILES                                #"));
    EXPECT_TRUE(has_line(a, "# .FCF SHELXL file: job.fcf"));
    EXPECT_TRUE(has_line(a, "   1   0   0   12.3   11.9"));
    EXPECT_NE(console().find("   >> mirvante_archive.cif file has been created  (.fcf embedded)."), std::string::npos);
}

// A refinement CIF whose only block is "data_global" names the sample "global".
TEST_F(EndTest, OnlyAGlobalBlockNamesTheSampleGlobal) {
    std::string job = test_support::read_file("job.cif");
    // 8 is the length of "data_s42". If the fixture's block had another name, find() would give
    // npos and replace() would throw std::out_of_range, so the test could not pass on an unchanged
    // file.
    job.replace(job.find("data_s42"), 8, "data_global");
    test_support::write_file("job.cif", job);
    NB_INPUT_CIF_FILE = 1;
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::string end = "#===END OF CIF FILE FOR GLOBAL";
    EXPECT_TRUE(has_line(a, end + std::string(79 - end.size(), ' ') + "#"));
}

TEST_F(EndTest, LowerCaseSampleIdIsUpperCasedInTheEndLineOnly) {
    NB_INPUT_CIF_FILE = 1;  // the sample ID then comes from the block name, s42
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    // The block header keeps the case of the input, while kEnd holds S42.
    EXPECT_TRUE(has_line(a, "data_s42"));
    EXPECT_TRUE(has_line(a, kEnd));
}

TEST_F(EndTest, MissingResultFileStopsAndLeavesTheEarlierArchive) {
    test_support::write_file("mirvante_archive.cif", "earlier archive\n");
    std::filesystem::remove("job.res");
    Include_RES_file = true;
    // run() returns true for a stopped run as well, so the checks below rest on the screen, the
    // files and the global state.
    ASSERT_TRUE(run());
    const std::string screen = console();
    EXPECT_TRUE(test_support::in_order(screen, {"    ... Include job.res SHELXL file: file does not exist !",
                                                "    ... Program will be stopped !"}))
        << screen;
    EXPECT_EQ(screen.find("has been created"), std::string::npos);
    EXPECT_EQ(test_support::read_file("mirvante_archive.cif"), "earlier archive\n");
    // No temporary file is left beside it.
    EXPECT_EQ(files(), (std::vector<std::string>{"import.cif", "job.cif", "job.hkl", "mirvante_archive.cif"}));
    // Both names are globals that outlive the run, so a stopped run must leave neither a temporary
    // name nor another current unit behind.
    EXPECT_TRUE(ARCHIVE_BUILDER::TEMP_ARCHIVE_FILE.empty());
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
}

}  // namespace
