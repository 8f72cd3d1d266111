// Whole-program runs of the roads that read a CIF's blocks, on files whose block line is written
// in capitals or mixed case (DATA_X, Data_x) or behind blanks: data_ is a reserved word of any
// case, so each road finds the block and its name as the same file with data_ in lower case.
// The names expected are gemmi's:
//   /usr/bin/python3 -c "import gemmi; print([b.name for b in gemmi.cif.read_string(
//       'data_first\n_a 1\nDATA_X\n_b 2\n')])"            -> ['first', 'X']
//   (likewise 'Data_x' -> 'x', '  DATA_Y' -> 'Y').
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + name); }

// The text with its first line `from` (a whole line) made `to`; the test fails without one.
std::string block_line_made(const std::string& text, const std::string& from, const std::string& to) {
    const std::string padded = "\n" + text;
    const std::size_t at = padded.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

struct Spelling {
    const char* line;  // the block line as written
    const char* name;  // gemmi's block name of it
};
const std::vector<Spelling> kSpellings = {{"DATA_X", "X"}, {"Data_x", "x"}, {"  DATA_Y", "Y"}};

// EXTRACT and EXTRACT_OLEX: a first block without a structure, then the structure's block; the
// files extracted are named after the second block.
TEST(CifBlockCase, TheExtractionsNameTheirFilesAfterABlockOfAnyCase) {
    const struct {
        const char* action;
        const char* fixture;
        const char* block;  // the fixture's block line
        const char* res;    // the .res written, before the block name
    } roads[] = {{"EXTRACT", "/cif/b7.cif", "data_b7", "e_1_"}, {"EXTRACT_OLEX", "/cif/olex.cif", "data_x", "e_"}};
    for (const auto& road : roads)
        for (const Spelling& s : kSpellings) {
            SCOPED_TRACE(std::string(road.action) + " " + s.line);
            Folder dir;
            dir.write("e.cif", "data_first\n_journal_year 2000\n" +
                                   block_line_made(data(road.fixture), road.block, s.line));
            const RunResult r = dir.run({road.action, "e.cif"}, "");
            EXPECT_EQ(r.status, 0) << r.out;
            const std::string res = road.res + std::string(s.name) + ".res";
            EXPECT_TRUE(dir.has(res)) << res << "\n" << r.out;
            EXPECT_TRUE(holds(r.out, res)) << r.out;
        }
}

// REPORT_TXT, CREATE_ARCHIVE and READ_CIF of cu3182sup1.cif (block data_I) with its block line
// in each spelling: the report's table and the archive's block bear the name, and READ_CIF reads
// the model and the sample identifier of the file as written in lower case.
TEST(CifBlockCase, TheReportTheArchiveAndReadCifTakeABlockOfAnyCase) {
    const std::string cu = data("/real/cif/cu3182sup1.cif");
    for (const Spelling& s : kSpellings) {
        SCOPED_TRACE(s.line);
        const std::string cif = block_line_made(cu, "data_I", s.line);
        const std::string plain = block_line_made(cu, "data_I", std::string("data_") + s.name);

        Folder report;
        report.write("x.cif", cif);
        const RunResult rr = report.run({"REPORT_TXT", "x.cif"}, "");
        ASSERT_TRUE(report.has("x_structural_report.txt")) << rr.out;
        EXPECT_TRUE(holds(report.text("x_structural_report.txt"),
                          "Table 1: Crystal data and structure refinement features for " + std::string(s.name) + "."));

        Folder archive;
        archive.write("s.cif", cif);
        const RunResult ar = archive.run({"CREATE_ARCHIVE", "s.cif"}, "y\n\n\n\n");
        EXPECT_TRUE(holds(ar.out, "  > sample_ID = " + std::string(s.name) + "\n")) << ar.out;
        ASSERT_TRUE(archive.has("mirvante_archive.cif")) << ar.out;
        EXPECT_TRUE(holds(archive.text("mirvante_archive.cif"), "\ndata_" + std::string(s.name) + "\n"));

        const std::vector<std::string> tail = {"WRITE_CELL", "WRITE_SG", "LST_ATOMS", "CREATE_CIF"};
        const auto session = [&](const std::string& text) {
            return test_support::run_session({{"s.cif", text}}, {"READ_CIF s.cif"}, tail);
        };
        const test_support::SessionOutcome want = session(plain);
        ASSERT_EQ(want.status, 0) << want.out;
        EXPECT_EQ(test_support::session_differences(session(cif), want), "");
    }
}

}  // namespace
