// A script piped into the program answers its yes/no questions or does not: an answer (y, n,
// an empty line) is taken, any other line is the script's next keyword and runs; PAUSE waits
// for nobody and takes no keyword of the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

const std::string kNoAnswer = "    . No answer in the input: its next line is kept and read as the next keyword.";
const std::string kReport = "caffeine_structural_report.html file has been created.";
const std::string kCellReport = "Crystallographic unit cell";

// The HTML report of caffeine asks whether to go on without an ORTEP picture; the lines after
// CREATE_REPORT are the script's.
TEST(ScriptedAnswers, TheReportQuestionTakesAnAnswerAndLeavesAKeyword) {
    struct Row {
        const char* script;              // the lines after CREATE_REPORT
        std::vector<std::string> texts;  // found in this order after the question
        bool answered;                   // the line after the question was an answer
    };
    const std::vector<Row> rows = {
        {"NIGGLI\nWRITE_CELL\n", {kReport, ">> Input command: NIGGLI", "Niggli cell:", kCellReport}, false},
        {"y\nWRITE_CELL\n", {kReport, ">> Input command: WRITE_CELL", kCellReport}, true},
        {"\nWRITE_CELL\n", {kReport, ">> Input command: WRITE_CELL", kCellReport}, true},
        // The wavelength the script gives is the one MU uses.
        {"WAVE 0.71073\nMU\n", {kReport, ">> Input command: WAVE 0.71073", ">> Input command: MU", "Wavelength Ka_Mo =    0.70932 A"}, false},
    };
    for (const Row& row : rows) {
        Folder dir;
        dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
        dir.write("caffeine.cif", fixture("real/cif/caffeine.cif"));
        const RunResult r = dir.run({}, std::string("READ_CIF TiO2_rutile.cif\nCREATE_REPORT caffeine.cif\n") + row.script);
        EXPECT_EQ(r.status, 0) << row.script;
        std::vector<std::string> texts = {"    > Continue (y/n)? "};
        texts.insert(texts.end(), row.texts.begin(), row.texts.end());
        EXPECT_TRUE(test_support::texts_in_order(r.out, texts)) << row.script;
        EXPECT_EQ(test_support::count_of(r.out, kNoAnswer), row.answered ? 0 : 1) << row.script << r.out;
        // The log has the same line, on its own.
        EXPECT_EQ(test_support::count_of(dir.text("mirvante.log"), kNoAnswer), row.answered ? 0 : 1) << row.script;
        EXPECT_FALSE(holds(r.out, "Unknown")) << row.script << r.out;
        EXPECT_TRUE(dir.has("caffeine_structural_report.html")) << row.script;
    }
}

// "n" still ends the run there, the page as written so far, and the keyword after it is not run.
TEST(ScriptedAnswers, TheAnswerNoStillStopsTheRun) {
    Folder dir;
    dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
    dir.write("caffeine.cif", fixture("real/cif/caffeine.cif"));
    const RunResult r = dir.run({}, "READ_CIF TiO2_rutile.cif\nCREATE_REPORT caffeine.cif\nn\nWRITE_CELL\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "    > Continue (y/n)? ")) << r.out;
    EXPECT_FALSE(holds(r.out, kReport)) << r.out;
    EXPECT_FALSE(holds(r.out, ">> Input command: WRITE_CELL")) << r.out;
    EXPECT_FALSE(holds(r.out, kNoAnswer));
}

// PAUSE on a script takes no keyword: the keyword after it runs.
TEST(ScriptedAnswers, PauseTakesNoKeywordOfAScript) {
    Folder dir;
    dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
    const RunResult r = dir.run({}, "READ_CIF TiO2_rutile.cif\nPAUSE\nWRITE_CELL\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::texts_in_order(r.out, {">> Input command: PAUSE", " Press <Enter> key to continue.",
                                       ">> Input command: WRITE_CELL", kCellReport}));
}

// A line of blanks and tabs is a script's Enter, as an empty line is: PAUSE takes it, and the
// keyword after it runs.
TEST(ScriptedAnswers, PauseTakesALineOfTabsAsTheEnter) {
    Folder dir;
    dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
    for (const char* enter : {"\t\n", " \t \n", "\t\t\r\n"}) {
        const RunResult r = dir.run({}, std::string("READ_CIF TiO2_rutile.cif\nPAUSE\n") + enter + "WRITE_CELL\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(test_support::texts_in_order(r.out, {">> Input command: PAUSE", " Press <Enter> key to continue.",
                                           ">> Input command: WRITE_CELL", kCellReport}));
        EXPECT_FALSE(holds(r.out, "Problem reading input keyword")) << r.out;
        // The tab line is the Enter, no keyword line of its own.
        int commands = 0;
        for (std::size_t at = r.out.find(">> Input command:"); at != std::string::npos;
             at = r.out.find(">> Input command:", at + 1))
            ++commands;
        EXPECT_EQ(commands, 3) << r.out;
    }
}

// The questions asked again until they are answered (the matrices of MATMUL, the choice among
// the P4P files of the folder): on a script a line that does not answer is its next keyword
// and runs, END included; an input that ends at the question ends the run failed.
TEST(ScriptedAnswers, AQuestionAskedAgainLeavesAKeywordOrEndsFailed) {
    const std::string kEnded = "  !! The input ended before the question was answered: the run stops !!";
    struct Row {
        const char* script;
        std::vector<std::string> texts;  // found in this order
        bool ends_failed;
    };
    const std::vector<Row> rows = {
        {"MATMUL\nWRITE_CELL\nEND\n", {"Enter matrix #1", kNoAnswer, ">> Input command: WRITE_CELL", kCellReport}, false},
        {"MATMUL\n1 0 0 0 1 0 0 0 1\nWRITE_CELL\n",
         {"Enter matrix #1", "Enter matrix #2", kNoAnswer, ">> Input command: WRITE_CELL", kCellReport}, false},
        {"MATMUL\n1 0 0 0 1 0 0 0 1\n", {"Enter matrix #1", "Enter matrix #2", kEnded}, true},
        {"READ_P4P\nWRITE_CELL\nEND\n", {"Select .P4P file:", kNoAnswer, ">> Input command: WRITE_CELL", kCellReport}, false},
        {"READ_P4P\n7\n", {"Select .P4P file:", kNoAnswer}, false},
        {"READ_P4P\n", {"Select .P4P file:", kEnded}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        Folder dir;
        dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
        dir.write("a.p4p", fixture("p4p/sample_0m.p4p"));
        dir.write("b.p4p", fixture("p4p/monoclinic_542.p4p"));
        const RunResult r = dir.run({}, std::string("READ_CIF TiO2_rutile.cif\n") + row.script);
        EXPECT_EQ(r.status, row.ends_failed ? base::FAILED_RUN_STATUS : 0) << r.out;
        EXPECT_TRUE(test_support::texts_in_order(r.out, row.texts));
        // The P4P cell is not read: the cell stays rutile's.
        EXPECT_FALSE(holds(r.out, "Problem reading .P4P")) << r.out;
    }
    // A line that answers still does: the second file is read.
    Folder dir;
    dir.write("a.p4p", fixture("p4p/sample_0m.p4p"));
    dir.write("b.p4p", fixture("p4p/monoclinic_542.p4p"));
    const RunResult r = dir.run({}, "READ_P4P\n2\nWRITE_CELL\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::texts_in_order(r.out, {"Select .P4P file:", ">> Input command: WRITE_CELL", kCellReport}));
    EXPECT_FALSE(holds(r.out, kNoAnswer)) << r.out;
}

// The question of RINT before it lists more than 100 missing reflections: a keyword there is
// no answer (no list) and runs.
TEST(ScriptedAnswers, TheMissingReflectionsQuestionLeavesAKeyword) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nRintMissingReflections = Y\n");
    dir.write("far.hkl", "   1   0   0  100.00    1.00\n   8   0   0  100.00    1.00\n");
    const std::string start = "BEAM NEUTRONS\nCELL 10 10 10 90 90 90\nWAVE 0.71073\nSPGR P -1\nFILE far.hkl\nRINT\n";
    const RunResult keyword = dir.run({}, start + "WRITE_CELL\n");
    EXPECT_TRUE(test_support::texts_in_order(keyword.out, {" missing reflections (y/n)?", kNoAnswer, ">> Input command: WRITE_CELL",
                                             kCellReport}));
    EXPECT_FALSE(holds(keyword.out, "List of missing reflections:")) << keyword.out;
    const RunResult yes = dir.run({}, start + "y\nWRITE_CELL\n");
    EXPECT_TRUE(test_support::texts_in_order(yes.out, {" missing reflections (y/n)?", "List of missing reflections:",
                                         ">> Input command: WRITE_CELL", kCellReport}));
    EXPECT_FALSE(holds(yes.out, kNoAnswer));
}

}  // namespace
