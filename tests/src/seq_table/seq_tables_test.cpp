// SEQ_TABLES: the column table of a sequential refinement, from the blocks of its .SEQ file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_seq_to_table.h"

namespace {
using test_support::holds;
using test_support::info;

// Opened in binary so that comparisons see the exact bytes. A file that can not be opened gives an
// empty string, the same as an empty file, so a missing table shows up as a failed comparison or
// line count and not as an error here.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Cells keep their padding blanks, which the expected strings rely on. An empty line gives no
// cells, and an empty cell after a last separator is dropped: "a,b," gives two cells, not three.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, sep)) cells.push_back(cell);
    return cells;
}

// One block: name line, four lines, chi-square line, the phase lines and the parameter lines.
std::string block(const std::string& name, const std::string& parval, const std::string& chi2,
                  const std::vector<std::string>& rest, int nphase = 1, int npar = 2) {
    // The name is joined to the keyword with nothing between them, so a caller gives its leading
    // blanks. Six lines stand before the rest; with three lines a phase and one a parameter, the
    // default counts make 6 + 3 + 2 = 11 lines. The counts are not checked against the rest, which
    // lets a test announce more than it supplies.
    std::string b = "NEW_REFINEMENT" + name + "\nNPHASE " + std::to_string(nphase) + "\nNUMPAR " + std::to_string(npar) +
                    "\n!\nTEMP  1  " + parval + "\nGLOBAL_CHI2 " + chi2 + "\n";
    for (const std::string& line : rest) b += line + "\n";
    return b;
}

// Matches the default counts of block(): three lines for phase 1, then two parameter lines. The
// quotes around a label and its colon do not reach the column names.
const std::vector<std::string> ONE_PHASE = {"1 'R_Bragg(%):' 5.12 7.34", "1 Volume: 160.123 0.012",
                                            "1 Fract(%): 100.0 0.0", "1 Cell_a 5.43210 0.0001",
                                            "2 Cell_c 11.12345 0.0002"};

// A file whose blocks all fit it (nine phases, no parameter: 33 lines each, the name line
// the only one with text) and whose table has more cells than the program writes.
std::string capacity_file() {
    // Nine phases give 3 + 9 * 6 = 57 columns, and 35088 * 57 = 2000016 cells, just over the limit
    // of 2000000; one block fewer would make 1999959 and fit.
    std::string seq = "NPHASE 9\nNUMPAR 0\n";
    for (int i = 0; i < 35088; ++i) seq += "NEW_REFINEMENT\n" + std::string(32, '\n');
    return seq;
}

class SeqTables : public test_support::AppTest {
protected:
    // The temporary stream is closed at the end of its statement, so the whole input is on disk
    // before SEQ_TABLES opens it. Each call overwrites run.SEQ, but an earlier run_table.seq stays
    // until the program replaces it.
    std::string run(const std::string& seq) {
        std::ofstream("run.SEQ", std::ios::binary) << seq;
        GLOBAL_VARIABLES::FILENAME_IN.SEQ = "run.SEQ";
        GLOBAL_VARIABLES::FILENAME_OUT.SEQ_TABLE = "run_table.seq";
        SEQ_TABLES();
        return console();
    }
};

TEST_F(SeqTables, ThreeBlocksMakeAHeaderAndThreeRows) {
    const std::string fixture = read(std::string(MIRVANTE_TEST_DATA) + "/seq/run.SEQ");
    const std::string out = run(fixture);
    EXPECT_TRUE(test_support::in_order(
        out, {"   > number of data files        :   3", "   > number of phases            :   1",
              "   > number of refined parameters:   2", "   > separator                   : tab", "   ",
              "   >>> run_table.seq file has been created."}))
        << out;
    const auto lines = test_support::lines_of(read("run_table.seq"));
    ASSERT_EQ(lines.size(), 4u);
    // Eleven columns: three fixed ones, six for the phase (two values from each of its three
    // lines) and one for each of the two parameters, whose esd gets no column.
    EXPECT_EQ(split(lines[0], '\t'),
              (std::vector<std::string>{"     file_name", "external_parameter", "GLOBAL_CHI_2", "R_Bragg(%)_1", "R_F(%)_1",
                                        "Volume_1", "esd_Volume_1", "Fract(%)_1", "esd_Fract(%)_1", "Cell_a", "Cell_c"}));
    // The name fills 24 characters and a blank, the values 8 with two decimals, the parameters 10
    // with five. The blank before the separator is missing from the last phase cell on.
    EXPECT_EQ(lines[1], "  run_0001.dat           \t   10.00 \t    1.23 \t    5.12 \t    7.34 \t  160.12 \t    0.01 \t  100.00 "
                        "\t    0.00\t   5.43210\t  11.12345");
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(split(lines[i], '\t').size(), 11u) << lines[i];

    // With the comma the same cells; read back by Python's csv module where it runs.
    GLOBAL_VARIABLES::SEQ_SEPARATOR = ',';
    // The character goes into the table and the name into the console listing; they are separate
    // variables, so both have to be set.
    GLOBAL_VARIABLES::SEQ_SEPARATOR_NAME = "comma";
    EXPECT_TRUE(holds(run(fixture), "   > separator                   : comma\n"));
    const auto comma = test_support::lines_of(read("run_table.seq"));
    ASSERT_EQ(comma.size(), 4u);
    EXPECT_EQ(comma[1], "  run_0001.dat           ,   10.00 ,    1.23 ,    5.12 ,    7.34 ,  160.12 ,    0.01 ,  100.00 "
                        ",    0.00,   5.43210,  11.12345");
    // The skip leaves the test at this point, after the checks on both separators have run; only
    // the reading by csv is lost.
    if (std::system("/usr/bin/python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 for csv";
    const int rc = std::system(
        "/usr/bin/python3 -c \"import csv,sys; r=list(csv.reader(open('run_table.seq'))); "
        "sys.exit(0 if len(r)==4 and all(len(x)==11 for x in r) else 1)\"");
    EXPECT_EQ(rc, 0);
}

TEST_F(SeqTables, CellsAndColumnNamesAtTheirLimits) {
    const std::vector<std::string> rest = {"12 'R_Bragg(%):' 5.12 7.34", "1 Vol: 160.123 0.012", "1 'Fract(%):' 100.0 0.0",
                                           "1 Cell_a 5.43210 0.0001", "2 Cell_c 11.12345 0.0002"};
    // The name keeps its leading blanks and is cut to 24 characters; a huge chi-square fills
    // its cell with asterisks.
    run(block("  a_data_file_name_longer_than_24.dat", "10.0", "100000", rest));
    const auto lines = test_support::lines_of(read("run_table.seq"));
    ASSERT_EQ(lines.size(), 2u);
    const auto header = split(lines[0], '\t');
    ASSERT_EQ(header.size(), 11u);
    // The phase number has one character in the column name, so 12 becomes an asterisk. Each name
    // takes the number of its own line: the volume line, numbered 1, still gives Vol_1.
    EXPECT_EQ(header[3], "R_Bragg(%)_*");
    // The label comes from the file and is not a fixed word: "Vol:" gives Vol and esd_Vol.
    EXPECT_EQ(header[5], "Vol_1");
    EXPECT_EQ(header[6], "esd_Vol_1");
    const auto row = split(lines[1], '\t');
    EXPECT_EQ(row[0], "  a_data_file_name_longe ");
    // 100000.00 needs nine characters in a cell of eight; 99999.99 would be the largest value to
    // fit.
    EXPECT_EQ(row[2], "******** ");
}

TEST_F(SeqTables, UnreadableValuesAndMissingBlocksHoldNaN) {
    // A field that is not a number, a line continued on the next one, and a file that ends
    // before its third block.
    const std::vector<std::string> rest = {"1 'R_Bragg(%):' x.y 7.34", "1 Volume:", "160.123 0.012", "1 Fract(%): 100.0 0.0",
                                           "1 Cell_a 5.43210 0.0001", "2 Cell_c 11.12345 0.0002"};
    std::string seq = block("  a.dat", "10.0", "1.5", rest) + block("  b.dat", "20.0", "2.5", ONE_PHASE);
    // This name line alone is enough to count a third block, so the table gets a third row
    // although nothing follows to fill it.
    seq += "NEW_REFINEMENT  c.dat\n";
    const std::string out = run(seq);
    const auto lines = test_support::lines_of(read("run_table.seq"));
    ASSERT_EQ(lines.size(), 4u);
    const auto first = split(lines[1], '\t');
    EXPECT_EQ(first[3], "     NaN ");
    // The volume is found on the following line, as its own line ends after the label.
    EXPECT_EQ(first[5], "  160.12 ");
    const auto missing = split(lines[3], '\t');
    ASSERT_EQ(missing.size(), 11u);
    // The name is blank although c.dat stands in the file: a block that is cut short loses its
    // whole row, not just the values after the cut.
    EXPECT_EQ(missing[0], std::string(24, ' ') + " ");
    EXPECT_EQ(missing[1], "     NaN ");
    EXPECT_EQ(missing[10], "       NaN");
    // One value of a.dat, and the 10 cells of the block never read.
    EXPECT_TRUE(holds(out, info("  !! 11 values of run.SEQ could not be read: their cells hold NaN !!"))) << out;
}

TEST_F(SeqTables, CountsOnlyAndZeroCounts) {
    run("NPHASE 0\nNUMPAR 0\n");
    // With no block, no phase and no parameter the table is still written, as a header of the
    // three fixed columns.
    EXPECT_EQ(read("run_table.seq"), "     file_name\texternal_parameter\tGLOBAL_CHI_2\n");
}

TEST_F(SeqTables, FilesThatGiveNoTable) {
    struct Case {
        const char* what;
        std::string seq;
        std::string message;
    };
    // Ten phases are refused for their number even though the block holds none of their lines, so
    // that limit is tested ahead of the fit to the file. Three blocks of 11 lines would need 33
    // lines.
    const std::vector<Case> cases = {
        {"no NPHASE line", "NEW_REFINEMENT  a.dat\nNUMPAR 0\n",
         "  !! run.SEQ: no NPHASE line (or no block could be read): no table written !!"},
        {"ten phases", block("  a.dat", "1", "1", {}, 10, 0), " Number of phases too large !!"},
        {"negative count", "NPHASE -1\n", "  !! run.SEQ: its NPHASE or NUMPAR count does not fit the file: no table written !!"},
        {"count beyond the file", "NPHASE 1\nNUMPAR 100000000\n",
         "  !! run.SEQ: its NPHASE or NUMPAR count does not fit the file: no table written !!"},
        // Three blocks of eleven lines announced in a file of five.
        {"blocks beyond the file", "NPHASE 1\nNUMPAR 2\nNEW_REFINEMENT\nNEW_REFINEMENT\nNEW_REFINEMENT\n",
         "  !! run.SEQ: its 3 blocks of 11 lines do not fit the file: no table written !!"},
        {"table beyond the capacity", capacity_file(),
         "  !! run.SEQ: a table of 35088 rows and 57 columns is more than the program can hold (at most 2000000 "
         "cells): no table written !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a table left by a preceding case would make the existence check below fail
        // for the wrong case.
        std::filesystem::remove("run_table.seq");
        const std::string out = run(c.seq);
        EXPECT_TRUE(holds(out, info(c.message))) << out;
        EXPECT_FALSE(std::filesystem::exists("run_table.seq"));
    }
    // Nine phases are accepted.
    std::vector<std::string> nine;
    for (int j = 1; j <= 9; ++j) {
        nine.push_back(std::to_string(j) + " R_Bragg(%): 1 2");
        nine.push_back(std::to_string(j) + " Volume: 1 2");
        nine.push_back(std::to_string(j) + " Fract(%): 1 2");
    }
    run(block("  a.dat", "1", "1", nine, 9, 0));
    const auto lines = test_support::lines_of(read("run_table.seq"));
    ASSERT_EQ(lines.size(), 2u);
    // Two values from each of three lines for nine phases: 9 * 6 = 54.
    EXPECT_EQ(split(lines[0], '\t').size(), 3u + 54u);
}

TEST_F(SeqTables, AFailedWriteLeavesTheEarlierTable) {
    // Both files are written here, before the size limit exists. The names are set by hand because
    // run() would write run.SEQ again, under the limit if called in the child.
    std::ofstream("run.SEQ", std::ios::binary) << read(std::string(MIRVANTE_TEST_DATA) + "/seq/run.SEQ");
    std::ofstream("run_table.seq") << "earlier\n";
    GLOBAL_VARIABLES::FILENAME_IN.SEQ = "run.SEQ";
    GLOBAL_VARIABLES::FILENAME_OUT.SEQ_TABLE = "run_table.seq";
    // In a child whose files may not grow past 200 bytes, less than the table: the write
    // fails partway.
    auto child = [this] {
        // Going past the limit raises this signal, which by default ends the process. Ignored, it
        // lets the write fail with the error "File too large" that the message must show.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        SEQ_TABLES();
        const std::string out = console();
        std::size_t files = 0;
        // Two files are expected, the input and the earlier table; a partly written temporary file
        // left behind would make three.
        for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file() ? 1 : 0;
        const bool ok = holds(out, info("  !! run_table.seq can not be written (File too large) !!")) &&
                        !holds(out, "file has been created") && read("run_table.seq") == "earlier\n" && files == 2;
        // The verdict travels in the exit code, since the parent sees only how the child ended.
        // _Exit skips destructors and exit handlers, so the child does not clean up what the
        // parent still uses.
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SeqTables, AMissingFileLeavesAnEarlierTable) {
    std::ofstream("run_table.seq") << "earlier\n";
    // The file is named but not created, which is why run() is not used here.
    GLOBAL_VARIABLES::FILENAME_IN.SEQ = "run.SEQ";
    GLOBAL_VARIABLES::FILENAME_OUT.SEQ_TABLE = "run_table.seq";
    SEQ_TABLES();
    EXPECT_TRUE(holds(console(), info(">>> run.SEQ does not exist !")));
    EXPECT_EQ(read("run_table.seq"), "earlier\n");
}

}  // namespace
