// Reading a SHELX reflection file with FILE, typed by a new user: the statistics block, the
// free-format copy, the scaled copy, and the files that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const char* const kFixture =
    "   1   1   1  100.00    2.00   1\n"
    "   2   0   0  250.50    5.00   1\n"
    "   2   2   0  987.65   10.00   2\n"
    "   3   1   1   -3.20    1.50   2\n"
    "   2   2   2   12.50    0.00   1\n"
    "   4   0   0   50.00   25.00   2\n"
    "   0   0   0    0.00    0.00   0\n";

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

TEST(ReflectionFile, TheStatisticsOfASheLXFile) {
    Folder dir;
    dir.write("data.hkl", kFixture);
    // WAVE 0.71073 lies within the anode lock of molybdenum: the wavelength used is its
    // K-alpha-1, 0.70932, which gives the theta limits below.
    const RunResult r = dir.run({}, "\nCELL 5.64 5.64 5.64 90 90 90\nWAVE 0.71073\nFILE data.hkl MAX_3\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(
        r.out,
        {line("     . HKL file name     : data.hkl"),
         line("  ... Reading data (All negative intensities reflections will be treated as they are) ..."),
         line("       Reading format hkl>>>: (3I4,2F8.2,I4,6F8.5)"), line("  >> Total number of reflections                    :          6"),
         line("  >> Number of reflections with sig  < 0.01         :          1   ( 16.67 %)"),
         line("  >> Number of reflections with I/sig > 2.          :          5   ( 83.33 %)"),
         line("  >> Number of reflections with I/sig > 3.          :          4   ( 66.67 %)"),
         line("  >> Number of reflections with I = 0.              :          0   (  0.00 %)"),
         line("  >> Number of reflections with I < 0.              :          1   ( 16.67 %)"),
         line("                           . h_min, h_max:    1     4"), line("                           . k_min, k_max:    0     2"),
         line("                           . l_min, l_max:    0     2"), line("                           . number of scans:   2"),
         line("                                  scan #   1:      3 reflections"),
         line("                                  scan #   2:      3 reflections"),
         line("                           . Max. of intensity:          987.65     (   2   2   0)   scan #  2"),
         line("                           . Min. of intensity:           -3.20     (   3   1   1)   scan #  2"),
         line("                           . <F2>             :          232.91"),
         line("                           . <sig>            :            7.25"),
         line("                           . <F2/sig>         :          241.46"),
         line("                           . <F2>/<sig>       :           32.12"),
         line("                           . STL_min, STL_max (A-1)     :   0.154   0.355"),
         line("                           . d_min, d_max (A)           :   1.410   3.256"),
         line("                           . theta_min, theta_max (deg.):    6.25   14.57"),
         line(" List of most intensive reflections:"), line("     1     3   2   2   0  987.65   10.00"),
         line("     2     2   2   0   0  250.50    5.00"), line("     3     1   1   1   1  100.00    2.00")}))
        << r.out;
    // The strange sigma continues the line of progress marks that the first reflection opened.
    EXPECT_TRUE(holds(r.out, "     !! (   2   2   2) : strange sigma (      0.00 fixed to 0.01) !!\n")) << r.out;
    EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
}

TEST(ReflectionFile, FreeFormatIsRewrittenInColumns) {
    Folder dir;
    dir.write("data_free.hkl", "2 0 0 50.25 1.5\n1 2 3\n100.5 3.2\n");
    dir.write("short.hkl", "1 2 3\n100.5 3.2\n");
    dir.write("m.hkl", "   1   1   1   12.37    1.05   1\n");
    const RunResult r = dir.run({}, "\nFILE data_free.hkl FREE\nFILE short.hkl FREE\nFILE m.hkl MULT=10\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string zeros = " 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000\n";
    EXPECT_TRUE(in_order(r.out, {line("       Reading format: free "), line("  >> Total number of reflections                    :          2"),
                                 line("    ==> data_free_SX.hkl file has been created (SHELX format)."),
                                 line(" > Problem reading HKL file in free format : at least 5 columns have to be present !"),
                                 line("    ==> m_SX.hkl file has been created (SHELX format).")}))
        << r.out;
    EXPECT_EQ(dir.text("data_free_SX.hkl"), "   2   0   0   50.25    1.50   0" + zeros + "   1   2   3  100.50    3.20   0" + zeros);
    // MULT=10 writes the scaled values as integers, truncated.
    EXPECT_EQ(dir.text("m_SX.hkl"), "   1   1   1     123      10   1" + zeros);
}

TEST(ReflectionFile, FilesThatCannotBeRead) {
    Folder dir;
    dir.write("empty.hkl", "");
    dir.write("data.xyz", "   1   1   1  100.00    2.00   1\n");
    dir.write("bad.hkl", "   1   1   1  100.00    2.00   1\n   2   0   0  250.50    5.00   1\n"
                         "   2   2   0  987.65   10.00   2\n   3   1   1   -3.20    1.50   2\n"
                         "   2   2   3   12.50    1.00   1\n   4   0   0  abc.de   25.00   2\n");
    const RunResult r = dir.run({}, "\nFILE gone.hkl\nFILE empty.hkl\nFILE bad.hkl\nFILE data.xyz\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, ">>> gone.hkl does not exist !\n")) << r.out;
    // An empty file, and a name no reader takes, are refused as the line is read.
    EXPECT_TRUE(in_order(r.out, {line(""), line("  !! empty.hkl is empty !!"), line(""),
                                 line("  >>>> Unknown extension for data file <<<<"), line("")}))
        << r.out;
    // The line of progress marks that the first reflection opened is continued by the message.
    EXPECT_TRUE(holds(r.out, "      Error reading line 6 ! Program will stop reading file.\n")) << r.out;
    EXPECT_FALSE(holds(r.out, "Total number of reflections")) << r.out;
}

// What the FILE line builds on its reflections (the P4P file of CREATE_P4P, the counts against
// the space group) waits for a read that succeeded: nothing comes of the lines read before a
// bad one, nor of a file that held no reflection.
TEST(ReflectionFile, NothingIsBuiltOnAFailedRead) {
    const std::string two = std::string(kFixture).substr(0, 66);
    for (const std::string& content : {two + "   3   1   1  abc.de    1.50   2\n", std::string("   0   0   0    0.00    0.00   0\n")}) {
        Folder dir;
        dir.write("bad.hkl", content);
        const RunResult r = dir.run({}, "\nCELL 5.6 7.2 9.1 90 101.5 90\nSPGR P 21/c\nFILE bad.hkl CREATE_P4P\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(holds(r.out, "Reflections in agreement with")) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_FALSE(dir.has("job_bad.P4P")) << content;
    }
    // The same line with a good file gives both.
    Folder dir;
    dir.write("data.hkl", kFixture);
    const RunResult r = dir.run({}, "\nCELL 5.6 7.2 9.1 90 101.5 90\nSPGR P 21/c\nFILE data.hkl CREATE_P4P\nEND\n");
    EXPECT_TRUE(in_order(r.out, {line("    ==> job_data.P4P file has been created."), line("  Reflections in agreement with P 21/c space group:")}))
        << r.out;
    EXPECT_TRUE(dir.has("job_data.P4P"));
}

TEST(ReflectionFile, AFullListStopsTheProgramWithItsAdvice) {
    Folder dir;
    dir.write("mirvante.ini", "[ARRAYS DIMENSIONS]\nhkl_reflections = 5\n");
    dir.write("data.hkl", kFixture);
    const RunResult r = dir.run({}, "\nFILE data.hkl\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {line(""), line("  >> Number of reflections larger than arrays dimensions."),
                                 line("     Change the hkl array in the mirvante.ini setting file"),
                                 line("     if lower than        5 or contact the author of MIRVANTE")}))
        << r.out;
    EXPECT_TRUE(holds(r.out, line("     Program will be stopped.") + "\n")) << r.out;
    EXPECT_FALSE(holds(r.out, "Total number of reflections")) << r.out;
}

}  // namespace
