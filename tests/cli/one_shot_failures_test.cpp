// Whole-program runs of the one-shot actions of the command line whose file cannot be read
// (missing, a folder, a line longer than a CIF line, no name given): each says why, writes
// nothing and ends with the failed-run status, as CREATE_ARCHIVE of a missing file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "../base/output_lines.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real_cif(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// NaCl.cif with a comment line of 2049 characters, one more than a CIF line holds.
std::string cif_with_a_long_line() {
    return test_support::changed_text(real_cif("NaCl.cif"), "_journal_year      2000",
                                      "_journal_year      2000\n#" + std::string(2048, 'x'));
}

const std::string kLongLine = "   !! t.cif is not a CIF file: its line 16 holds 2049 characters, more than the 2048 of a "
                              "CIF line !!";

struct Road {
    std::vector<std::string> words;
    std::string said;
    std::string input;  // the keyboard: the answer of a question the action asks
};

// What the roads find in their folder: a good archive (for ADD_HKL's second file), a CIF with
// a line too long, and a folder with a CIF's name.
std::map<std::string, std::string> placed() { return {{"good.cif", real_cif("NaCl.cif")}, {"t.cif", cif_with_a_long_line()}}; }

TEST(OneShotFailures, AnActionWhoseFileCannotBeReadEndsAsAFailedRun) {
    ASSERT_FALSE(cif_with_a_long_line().empty());
    const std::vector<Road> roads = {
        {{"EXTRACT", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT", "t.cif"}, kLongLine},
        {{"EXTRACT", "dir.cif"}, "      >>> dir.cif is a folder, not a file !"},
        {{"EXTRACT_OLEX", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT_OLEX", "t.cif"}, kLongLine},
        {{"EXTRACT_CIF", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT_CIF", "t.cif"}, kLongLine},
        {{"EXTRACT_CIF"}, "   A global multiple CIF file name has to be given as argument for this purpose !!"},
        {{"ADD_HKL", "missing.cif", "good.cif"}, "      >>> missing.cif does not exist !"},
        {{"ADD_HKL", "good.cif", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"ADD_HKL", "t.cif", "good.cif"}, kLongLine},
        {{"ADD_HKL"}, "      >>> .cif does not exist !"},
        // The instruction file from a solution reads the cell of struct.cif.
        {{"SOLVE_TO_INS"}, "      >>> struct.cif does not exist !"},
        {{"CREATE_INS"}, "      >>> struct.cif does not exist !"},
        {{"REPORT", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"REPORT_TXT", "t.cif"}, kLongLine},
        {{"ARCHIVE.CIF"}, "      >>> ARCHIVE.CIF does not exist !", "y\n"},
        {{"CREATE_GLOBAL_CIF", "missing.buf"}, "      >>> missing.buf does not exist !"},
        {{"SEQ=missing.seq"}, "      >>> missing.seq does not exist !"},
        {{"CREATE_ARCHIVE", "missing.cif"}, "CIF files do not exist. Program will be stopped !"},
    };
    for (const Road& road : roads) {
        std::string line;
        for (const std::string& w : road.words) line += w + " ";
        SCOPED_TRACE(line);
        Folder dir;
        std::set<std::string> before = {"mirvante.ini", "mirvante.log", "dir.cif"};
        for (const auto& [name, text] : placed()) {
            dir.write(name, text);
            before.insert(name);
        }
        std::filesystem::create_directory(dir.file("dir.cif"));
        const RunResult r = dir.run(road.words, road.input);
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, road.said + "\n")) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_EQ(dir.left(), before);
    }
}

}  // namespace
