// Whole-program runs of the keyword loop: the built program in a private folder, the typed
// lines on its standard input; the console lines of the loop and the journals it leaves are
// compared exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
// A private folder with a settings file without settings, so that the start-up does not
// wait for Enter.
using Folder = test_support::RunFolderWithEmptySettings;

// A console line of IO_MODULE::WRITE_INFO, and its copy in the log.
using test_support::info;
std::string logged(const std::string& text) { return "  " + text + "\n"; }
using test_support::framed;

const std::string kPrompt = test_support::prompt_lines();
std::string echo(const std::string& line) { return test_support::input_echo(line); }
std::string unknown(const std::string& keyword) { return framed("  > Unknown " + keyword + " keyword !"); }
const std::string kEnd =
    info("") + info("") + info("   All MIRVANTE results are stored in mirvante.log file. ") + info("");

// The part of the output from the first prompt on.
std::string from_prompt(const std::string& out) {
    const std::size_t p = out.find(kPrompt);
    return p == std::string::npos ? std::string("<no prompt>\n" + out) : out.substr(p);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(KeywordLoop, AnUnknownKeywordThenEndGoesBackToTheStartMenu) {
    Folder dir;
    const RunResult r = dir.run({}, "hello\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string loop = kPrompt + echo("HELLO") + unknown("HELLO") + kPrompt;
    const std::string out = from_prompt(r.out);
    EXPECT_EQ(out.substr(0, loop.size()), loop);
    // END leaves the loop: the start menu follows, and the end of input stops it.
    EXPECT_EQ(count(out, " > Enter keyword: "), 2);
    EXPECT_EQ(count(out, "Enter your choice"), 1);
}

TEST(KeywordLoop, TheEndOfInputAtThePromptEndsTheRunInOrder) {
    Folder dir;
    const RunResult r = dir.run({}, "hello\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(from_prompt(r.out), kPrompt + echo("HELLO") + unknown("HELLO") + kPrompt + kEnd);
    EXPECT_EQ(dir.text("mirvante.cfl"), "hello\n");
    const std::string log = dir.text("mirvante.log");
    const std::string logged_end = logged("") + logged("") + logged("   All MIRVANTE results are stored in mirvante.log file. ") + logged("");
    ASSERT_GE(log.size(), logged_end.size());
    EXPECT_EQ(log.substr(log.size() - logged_end.size()), logged_end);
    EXPECT_NE(log.find(logged("    >> Input command: HELLO") + logged("") + logged("") +
                       logged("  > Unknown HELLO keyword !")),
              std::string::npos);
}

TEST(KeywordLoop, ExitWordsLeaveTheLoopAndDoubleOnesEndTheRun) {
    Folder dir;
    // End and x (with its comment) leave the loop; "1" at the start menu comes back to it;
    // END 1 is a keyword line; xx ends the run.
    const RunResult r = dir.run({}, "End\n1\nx ! bye\n1\nEND 1\nxx\nfoo\n");
    EXPECT_EQ(r.status, 0);
    const std::string out = from_prompt(r.out);
    EXPECT_EQ(count(out, "Enter your choice"), 2);
    EXPECT_EQ(count(out, ">> Input command: "), 1);
    const std::string tail = kPrompt + echo("END 1") + kPrompt + kEnd;
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(KeywordLoop, WithoutTheLogTheEndAdvisesTheSetting) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nLogFile = 0\n");
    const RunResult r = dir.run({}, "xx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(from_prompt(r.out),
              kPrompt + info("") + info("") + info("   MIRVANTE results are not stored in mirvante.log file. ") +
                  info("   Please write \"LOG_file=1\" in the mirvante.ini setting file ([OPTIONS] section)") +
                  info("   to activate this option.") + info(""));
    EXPECT_FALSE(dir.has("mirvante.log"));
}

TEST(KeywordLoop, TypedLinesAreJournaledAndTheOneLineJournalIsAScript) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nCreateOol = 1\n");
    const RunResult r = dir.run({}, "SPGR P n m a\n! a remark\nCELL 5 6 7\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.text("mirvante.cfl"), "SPGR P n m a\nCELL 5 6 7\n");
    EXPECT_EQ(dir.text("mirvante.ool"), "\\ SPGR P n m a ; CELL 5 6 7 ;  \\\n");
}

// A formula is read in the case typed, so both journals keep the line as typed: COCl2 run
// again from either journal is C O Cl2 (98.92 g/mol), not Co Cl2 (129.84) as COCL2 would read.
TEST(KeywordLoop, TheJournalsOfAFormulaGiveTheSameFormulaWhenRun) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\nCreateOol = 1\n");
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult typed = dir.run({}, "READ_CIF NaCl.cif\nCHEM COCl2\nxx\n");
    EXPECT_EQ(typed.status, 0);
    const std::string weight = info("     . Molecular weight:    98.92 g/mol");
    const std::string formula = info("     . Translated molecular formula: C1 O1 Cl2");
    EXPECT_NE(typed.out.find(formula), std::string::npos) << typed.out;
    EXPECT_NE(typed.out.find(weight), std::string::npos) << typed.out;
    EXPECT_EQ(dir.text("mirvante.cfl"), "READ_CIF NaCl.cif\nCHEM COCl2\n");
    EXPECT_EQ(dir.text("mirvante.ool"), "\\ READ_CIF NaCl.cif ; CHEM COCl2 ;  \\\n");
    for (const char* journal : {"mirvante.cfl", "mirvante.ool"}) {
        SCOPED_TRACE(journal);
        const RunResult again = dir.run({journal}, "");
        EXPECT_EQ(again.status, 0);
        EXPECT_NE(again.out.find(formula), std::string::npos) << again.out;
        EXPECT_NE(again.out.find(weight), std::string::npos) << again.out;
        EXPECT_EQ(again.out.find("129.84"), std::string::npos) << again.out;
    }
    // The command log of the replayed one-line journal keeps it as typed too.
    EXPECT_NE(dir.text("mirvante_cmd.log").find("MIRVANTE \\ READ_CIF NaCl.cif ; CHEM COCl2 ; \\"), std::string::npos)
        << dir.text("mirvante_cmd.log");
}

TEST(KeywordLoop, ModeKeywordsAnswerAtThePrompt) {
    Folder dir;
    const RunResult r = dir.run({}, "expert\nMODE\nDEBUG\n&DEBUG\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(from_prompt(r.out), kPrompt + echo("EXPERT") + framed(" > User mode desactivad and expert mode activated.") +
                                      kPrompt + echo("MODE") + framed(" > MIRVANTE is running in USER mode.") + kPrompt +
                                      echo("DEBUG") + kPrompt + echo("&DEBUG") + framed(" > Debug mode activated.") +
                                      kPrompt + kEnd);
    EXPECT_TRUE(dir.has("mirvante_debug.txt"));
}

TEST(KeywordLoop, ACommandFileNamedOnTheCommandLineRunsToItsExitWord) {
    Folder dir;
    dir.write("job.cfl", "foo bar\n# a remark\nREMOVE_511\nX\nhello\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    // foo bar is refused: the file runs to its exit word, and the run ends failed.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    // REMOVE_511 is known; outside expert mode it only says so.
    const std::string lines = echo("FOO BAR") + unknown("FOO") + echo("REMOVE_511") +
                              framed(" REMOVE_511 keyword available only in EXPERT mode !") + kEnd;
    ASSERT_GE(r.out.size(), lines.size());
    EXPECT_EQ(r.out.substr(r.out.size() - lines.size()), lines);
    // Lines of a command file are not journaled.
    EXPECT_FALSE(dir.has("mirvante.cfl"));
}

// SYST without its command says so and runs nothing: the command of the line before it does
// not run a second time.
TEST(KeywordLoop, AShellKeywordWithoutItsCommandRunsNothing) {
    Folder dir;
    const RunResult r = dir.run({}, "SYST echo once >> said.txt\nSYST\nCMD\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.text("said.txt"), "once\n");
    const std::string warning = "    Warning: Argument(s) is(are) mandatory for SYST keyword ...";
    EXPECT_EQ(count(r.out, warning + "\n"), 2) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"      >> Input command: SYST", warning, "      >> Input command: CMD",
                                                warning, "     All MIRVANTE results are stored in mirvante.log file. "}))
        << r.out;
}

// A report asked for without its archive is refused with the message that names the file; the
// keywords after it run and the run ends with its closing lines.
TEST(KeywordLoop, AReportWithoutItsArchiveIsRefusedAndTheSessionGoesOn) {
    Folder dir;
    const RunResult r = dir.run({}, "REPORT\nSTL 0.3\nCREATE_REPORT\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {"      >> Input command: REPORT", "      >>> archive.cif does not exist !", "      >> Input command: STL 0.3",
                "          0.30000        3.76991        1.66667        0.60000", "      >> Input command: CREATE_REPORT",
                "      >>> archive.cif does not exist !", "     All MIRVANTE results are stored in mirvante.log file. "}))
        << r.out;
    for (const std::string& name : dir.left()) EXPECT_EQ(name.find("report"), std::string::npos) << name;
}

// The closing lines name each file by the name it has in the folder of the run.
TEST(KeywordLoop, TheClosingLinesNameTheFilesOfTheFolder) {
    Folder dir;
    const RunResult r = dir.run({}, "ACTA\nCELL 5 6 7 90 90 90\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::set<std::string> left = dir.left();
    int named = 0;
    for (const std::string& l : test_support::lines_of(r.out)) {
        const std::size_t at = l.find(" stored in ");
        if (at == std::string::npos) continue;
        const std::size_t from = at + 11;
        const std::string name = l.substr(from, l.find(' ', from) - from);
        EXPECT_TRUE(left.contains(name)) << name << "\n" << r.out;
        ++named;
    }
    EXPECT_EQ(named, 2) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"     All MIRVANTE results are stored in mirvante.log file. ",
                                                "     Results in CIF format are stored in mirvante.cif file. "}))
        << r.out;
}

// A line of blanks and tabs is an empty line wherever a keyword line is read: at the prompt and
// in a command file it is passed over, as a line of blanks is, and the run goes on.
TEST(KeywordLoop, ALineOfTabsIsAnEmptyLine) {
    // A carriage return among the blanks too: "\r\r" is the line a CR CR LF line end leaves.
    const std::vector<std::string> empty_lines = {"\t", " \t ", "\t\t\r", "\r\r", "\r\t", " \r \t\r"};
    Folder plain;
    const RunResult expected = plain.run({}, "hello\n");
    for (const std::string& empty : empty_lines) {
        SCOPED_TRACE(testing::PrintToString(empty));
        Folder dir;
        const RunResult r = dir.run({}, empty + "\nhello\n" + empty + "\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(from_prompt(r.out), from_prompt(expected.out));
        EXPECT_EQ(dir.text("mirvante.cfl"), "hello\n");
    }
    Folder plain_file;
    plain_file.write("job.cfl", "foo bar\nREMOVE_511\nX\n");
    const RunResult expected_file = plain_file.run({"job.cfl"}, "");
    for (const std::string& empty : empty_lines) {
        SCOPED_TRACE(testing::PrintToString(empty));
        Folder dir;
        dir.write("job.cfl", empty + "\nfoo bar\n" + empty + "\nREMOVE_511\nX\n");
        const RunResult r = dir.run({"job.cfl"}, "");
        // The refused foo bar ends the file's run failed, as in the file without the empty lines.
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_EQ(r.out.find("Problem reading input keyword"), std::string::npos) << r.out;
        EXPECT_EQ(from_prompt(r.out), from_prompt(expected_file.out));
        EXPECT_EQ(r.out.size(), expected_file.out.size());
    }
}

// A command file written with CR CR LF line ends runs as its LF form: its empty lines are empty,
// and the carriage return left on a keyword line is no part of its last word (a file name). CELL
// of a file that is no CIF is refused by name there and the cell read before stays.
TEST(KeywordLoop, ACommandFileOfCrCrLfLineEndsRunsAsItsLfForm) {
    const std::string rutile = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/TiO2_rutile.cif");
    const std::vector<std::string> lines = {"READ_CIF TiO2_rutile.cif", "", "CELL items.cif", "WRITE_CELL", "SG_INFO",
                                            "CREATE_INS", "X"};
    std::string lf, crcrlf;
    for (const std::string& l : lines) {
        lf += l + "\n";
        crcrlf += l + "\r\r\n";
    }
    std::string outs[2];
    std::string ins[2];
    for (int k = 0; k < 2; ++k) {
        Folder dir;
        dir.write("TiO2_rutile.cif", rutile);
        dir.write("items.cif", "_cell_length_a 5.0\n_cell_length_b 5.0\n");
        dir.write("job.cfl", k == 0 ? lf : crcrlf);
        const RunResult r = dir.run({"job.cfl"}, "");
        // CELL of items.cif is refused: the run ends failed once the file has run.
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(test_support::holds(
            r.out, " Error reading items.cif: it is not a CIF file: no data_ line before its first data item (line 1)."))
            << r.out;
        EXPECT_EQ(r.out.find("Problem reading input keyword"), std::string::npos) << r.out;
        EXPECT_TRUE(test_support::holds(r.out, "a =        4.5930 A")) << r.out;
        outs[k] = r.out;
        ins[k] = dir.has("TiO2_rutile_CIF.INS") ? dir.text("TiO2_rutile_CIF.INS") : "";
    }
    EXPECT_EQ(outs[1], outs[0]);
    EXPECT_FALSE(ins[0].empty());
    EXPECT_EQ(ins[1], ins[0]);
}
