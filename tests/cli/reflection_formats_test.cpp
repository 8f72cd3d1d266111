// Reading the other reflection-file formats with FILE (KESTRANE, SCALEPACK, SAINT, JANA, .int,
// .col) and twinned HKLF 5 files with READ_HKLF5, typed at the prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

const char* const kKestrane =
    "Si powder CELL: 5.431 5.431 5.431 90 90 90\n"
    "title 2\n"
    "title 3\n"
    "   1   0   0     6        100.000          1.000      8.15000      0.00000\n"
    "   1   1   1     8       1234.500         12.300     14.22000      0.00000\n"
    "   2   2   0    12        567.800          5.600     23.65000      0.00000\n"
    "   3   1   1    24        345.600          4.500     27.98000      0.00000\n"
    "   0   0   0\n";

TEST(ReflectionFormats, KestraneTakesItsCellThetasAndSpacings) {
    Folder dir;
    dir.write("ks.hkl", kKestrane);
    dir.write("ks7.hkl", "t CELL: 1 2\nt\nt\n   1   0   0     6        100.000          1.000      8.15000\n");
    const RunResult r = dir.run(
        {}, "\nCELL 5.64 5.64 5.64 90 90 90\nWAVE 1.5406\nFILE ks.hkl KS\nFILE ks7.hkl KS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  >> Total number of reflections                    :          3"),
                                 line("                           . Max. of intensity:         1234.50     (   1   1   1)"),
                                 // Sin(theta)/lambda, d and, with the wavelength, theta from the file's
                                 // cell, as for any other file (its 3 1 1 says 27.98).
                                 line("                           . STL_min, STL_max (A-1)     :   0.159   0.305"),
                                 line("                           . d_min, d_max (A)           :   1.638   3.136"),
                                 line("                           . theta_min, theta_max (deg.):   14.22   28.06"),
                                 line(""),
                                 line(" > Problem reading KESTRANE HKL file : at least 8 columns have to be present !"),
                                 line("")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "NaN")) << r.out;
    // Without a wavelength the thetas are the file's.
    const RunResult no_wave = dir.run({}, "\nFILE ks.hkl KS\nEND\n");
    EXPECT_TRUE(in_order(no_wave.out, {line("                           . STL_min, STL_max (A-1)     :   0.159   0.305"),
                                       line("                           . d_min, d_max (A)           :   1.638   3.136"),
                                       line("                           . theta_min, theta_max (deg.):   14.22   27.98")}))
        << no_wave.out;
}

TEST(ReflectionFormats, ScalepackTakesTheFirstPairAndSkipsBlankLines) {
    Folder dir;
    dir.write("data.sca", "    1\n -987\n    5.640    5.640    5.640   90.000   90.000   90.000 fm-3m\n"
                          "   1   1   1   100.0     2.0   101.0     2.1\n   2   0   0   250.5     5.0\n\n");
    dir.write("short.sca", "    1\n -987\n    5.640    5.640\n   1   1   1   100.0     2.0\n");
    const RunResult r = dir.run({}, "\nWAVE 0.71073\nFILE data.sca\nFILE short.sca\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  >> Total number of reflections                    :          2"),
                                 line("                           . Max. of intensity:          250.50     (   2   0   0)"),
                                 line("                           . STL_min, STL_max (A-1)     :   0.154   0.177"),
                                 line("                           . d_min, d_max (A)           :   2.820   3.256"),
                                 line("                           . theta_min, theta_max (deg.):    6.25    7.22"),
                                 line(""), line(" > Problem reading SCA file !"), line("")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "strange sigma")) << r.out;
    EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
    for (const std::string& name : dir.left())
        EXPECT_TRUE(name == "data.sca" || name == "short.sca" || name.rfind("mirvante.", 0) == 0) << name;
}

const char* const kRaw =
    "   1   0   0  123.45    2.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890\n"
    "   0   2   0  250.75    5.25   1 0.11111 0.22222 0.33333 0.44444 0.55555 0.66666\n"
    "   1   1   1   98.65    1.75   2-0.10000 0.20000-0.30000 0.40000-0.50000 0.60000\n";

// The .raw lines with a twin domain in columns 252-255.
std::string mul_lines(const std::vector<int>& domains) {
    std::string out;
    std::size_t i = 0;
    for (const std::string& l : lines_of(kRaw)) {
        std::string d = std::to_string(domains[i++]);
        out += l + std::string(251 - l.size(), ' ') + std::string(4 - d.size(), ' ') + d + "\n";
    }
    return out;
}

TEST(ReflectionFormats, SaintFilesAreCopiedWithTheirCosines) {
    Folder dir;
    dir.write("crystal.raw", kRaw);
    // A blank line is no reflection, and the lines after it are read.
    const std::vector<std::string> mul = lines_of(mul_lines({-2, 2, 3}));
    dir.write("job.mul", mul[0] + "\n\n" + mul[1] + "\n" + mul[2] + "\n");
    const RunResult r = dir.run({}, "\nFILE crystal.raw\nFILE job.mul\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    ==> crystal_raw.hkl file has been created (SHELX format)."),
                                 line("                           . number of domains:   3"),
                                 line("    ==> job_mul.hkl file has been created (SHELX format).")}))
        << r.out;
    // The copy keeps the cosines, so no list of scans.
    EXPECT_FALSE(holds(r.out, "number of scans")) << r.out;
    EXPECT_EQ(dir.text("crystal_raw.hkl"), kRaw);
    EXPECT_EQ(dir.text("job_mul.hkl"), kRaw);
}

TEST(ReflectionFormats, ABatchBeyondTheScansStopsAndKeepsTheEarlierCopy) {
    Folder dir;
    dir.write("crystal.raw",
              std::string(kRaw) + "   2   0   0   50.00    1.001001 0.11111 0.22222 0.33333 0.44444 0.55555 0.66666\n");
    dir.write("crystal_raw.hkl", "earlier copy\n");
    const RunResult r = dir.run({}, "\nFILE crystal.raw\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(holds(r.out, "Program will be stopped.")) << r.out;
    EXPECT_EQ(dir.text("crystal_raw.hkl"), "earlier copy\n");
    EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
    for (const std::string& name : dir.left()) EXPECT_EQ(name.find(".crystal_raw"), std::string::npos) << name;
}

TEST(ReflectionFormats, JanaFilesKeepTheirExtras) {
    Folder dir;
    dir.write("sample.m91", "   1   2   3   1234.5     12.3 extra text\n   2   0   0    567.8      5.6\n"
                            " 999   0   0      0.0      0.0\n   9   9   9      1.0      1.0\n");
    dir.write("empty.m95", "");
    dir.write("data.col", "     1   1   0   0    100.00      2.00    0.10    0.20    0.30    0.40\n"
                          "     2   0   1   0     50.50      1.25    0.10    0.20    0.30    0.40\n");
    const RunResult r = dir.run({}, "\nFILE sample.m91\nFILE empty.m95\nFILE data.col\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("        Reading format: (3I4,2F9.1,a)"),
                                 line("  >> Total number of reflections                    :          2"),
                                 line("    ==> sample_m91.hkl file has been created (SHELX format)."),
                                 line("        Reading format: (i6,3i4,2F10.2,4F8.2)"),
                                 line("  >> Total number of reflections                    :          2"),
                                 line("    ==> data_col.hkl file has been created (SHELX format).")}))
        << r.out;
    EXPECT_EQ(dir.text("sample_m91.hkl"), "   1   2   3  1234.5    12.3\n   2   0   0   567.8     5.6\n");
    EXPECT_EQ(dir.text("data_col.hkl"), "   1   0   0    100.      2.\n   0   1   0    50.5    1.25\n");
    // The empty .m95 file returns at once: no format line, no statistics for it.
    EXPECT_EQ(test_support::count_of(r.out, line("  >> Total number of reflections                    :          2")), 2);
    EXPECT_FALSE(holds(r.out, "(I6, 3I4")) << r.out;
}

TEST(ReflectionFormats, IntFilesUseTheLayoutOfTheirSecondLine) {
    Folder dir;
    dir.write("run.int", "title\n(3I4,2F8.2,I4,4F8.2)\n1.5405\n"
                         "   1   0   0  100.00    2.00   1    1.00    2.00    3.00    4.00\n"
                         "   2   0   0  100.00    2.00   2    1.00    2.00    3.00    4.00\n");
    dir.write("bad.int", "title\n(3I4,2F8.2)\n1.5405\n   1   0   0  100.00    2.00   1\n");
    dir.write("short.int", "title\n");
    const RunResult r = dir.run({}, "\nFILE run.int\nFILE bad.int\nFILE short.int\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("        Reading format: (3I4,2F8.2,I4,4F8.2)"),
                                 line("  >> Total number of reflections                    :          2"),
                                 line("                           . number of scans:   2"),
                                 line("    ==> run_int.hkl file has been created (SHELX format)."),
                                 line("        Reading format: (3I4,2F8.2)"), line(""),
                                 line(" > Problem reading INT file : the format of line 2 does not give h, k, l, F2, "
                                      "sig(F2), the batch number and four reals !"),
                                 line(""), line(""), line(" > Problem reading INT file !"), line("")}))
        << r.out;
    // A format that reads no line refuses the file before any reflection is looked for.
    EXPECT_EQ(test_support::count_of(r.out, line("  >> Total number of reflections                    :          0")), 0);
    EXPECT_EQ(dir.text("run_int.hkl"), "   1   0   0    100.      2.\n   2   0   0    100.      2.\n");
}

// The wavelength of line 3 goes the way of every other road: one that no writer can put whole
// is refused and named, and the one in use stays; a value near an anode line is locked to it,
// said.
TEST(ReflectionFormats, AnIntFileWavelengthIsTakenAsEveryOther) {
    Folder dir;
    const std::string reflections = "   1   0   0  100.00    2.00   1    1.00    2.00    3.00    4.00\n";
    dir.write("zero.int", "title\n(3I4,2F8.2,I4,4F8.2)\n0\n" + reflections);
    dir.write("cu.int", "title\n(3I4,2F8.2,I4,4F8.2)\n1.5405\n" + reflections);
    const RunResult r = dir.run({}, "\nWAVE 1.3\nFILE zero.int\nWRITE_WAVE\nFILE cu.int\nWRITE_WAVE\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t refused = r.out.find(">> zero.int, line 3: the wavelength 0.00000 is refused (a wavelength lies "
                                           "between 0.00100 and 99.99999 A); the wavelength in use stays 1.30000 A");
    const std::size_t locked = r.out.find(">> cu.int, line 3: the wavelength 1.54050 A is locked to the Cu K-alpha1 line "
                                          "1.54059 A (within LOCK_wave_value = 0.02000 A)");
    ASSERT_TRUE(refused != std::string::npos && locked != std::string::npos && locked > refused) << r.out;
    EXPECT_TRUE(holds(r.out.substr(refused, locked - refused), "> WAVELENGTH (A):   1.30000")) << r.out;
    EXPECT_TRUE(holds(r.out.substr(locked), "> WAVELENGTH (A):   1.54059")) << r.out;
}

const char* const kTwin5 =
    "   1   0   0  100.00    2.00   1\n"
    "   0   1   0   50.00    1.00   2\n"
    "   1   1   0   80.00    4.00  -2\n"
    "   1   1   0   80.00    4.00   1\n"
    "   2   0   0   30.00   16.00   1\n"
    "   0   0   0    0.00    0.00   0\n";

// The output lines after the given one, blank lines left out.
std::vector<std::string> filled_lines_after(const std::string& out, const std::string& first) {
    std::vector<std::string> result;
    bool on = false;
    for (const std::string& l : lines_of(out)) {
        if (l == first) on = true;
        if (on && l.find_first_not_of(' ') != std::string::npos) result.push_back(l);
    }
    return result;
}

TEST(ReflectionFormats, TheHklf5Report) {
    Folder dir;
    dir.write("twin5.hkl", kTwin5);
    const RunResult r = dir.run({}, "\nREAD_HKLF5 twin5.hkl NOR\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> expected = {
        "  >> HKLF5 file name: twin5.hkl",
        "   . Total number of reflections                         =      5",
        "   . Effective number of observed reflections            =      4",
        "   . Effective number of observed reflections (I/s > 2.) =      2",
        "   . Number of overlapping reflections                   =      1",
        "   . Number of non-overlapping reflections               =      3",
        "   . Number of domains                                   =      2",
        "   . Number of individual reflections in domain  1       =      2",
        "   . Number of individual reflections in domain  2       =      1",
        "   . Statistics for all reflections:",
        "     . hkl range:",
        "           0 <= h <=    2",
        "           0 <= k <=    1",
        "           0 <= l <=    0",
        "     . <F2>       =    65.00",
        "     . <F2/sig>   =    30.47",
        "     . <F2>/<sig> =    11.30",
        "     . Max. of intensity:          100.00",
        "     . Min. of intensity:           30.00",
        "   . Statistics for non-overlapping reflections:",
        "     . Twin component:  1",
        "        . Number of individual reflections  =      2",
        "        . <F2>       =    65.00",
        "        . <F2/sig>   =    25.94",
        "        . <F2>/<sig> =     7.22",
        "     . Twin component:  2",
        "        . Number of individual reflections  =      1",
        "        . <F2>       =    50.00",
        "        . <F2/sig>   =    50.00",
        "        . <F2>/<sig> =    50.00",
        "   . Statistics for overlapping reflections:",
        "        . Number of overlapping reflections =      1",
        "        . <F2>        =    80.00",
        "        . <F2/sig>    =    20.00",
        "        . <F2>/<sig>  =    20.00",
        "  twin5_NOR.hkl file has been created: it contains only non-overlapping reflections.",
        "   . Number of individual reflections              =      3",
        "  twin5_NOR_t1.hkl file has been created: it contains only non-overlapping reflections for domain 1",
        "   . Number of individual reflections for domain 1 =      2",
        "  twin5_NOR_t2.hkl file has been created: it contains only non-overlapping reflections for domain 2",
        "   . Number of individual reflections for domain 2 =      1"};
    std::vector<std::string> got = filled_lines_after(r.out, line(expected[0]));
    ASSERT_GE(got.size(), expected.size()) << r.out;
    got.resize(expected.size());
    std::vector<std::string> want;
    for (const std::string& e : expected) want.push_back(line(e));
    EXPECT_EQ(got, want) << r.out;
    EXPECT_EQ(dir.text("twin5_NOR.hkl"), "   1   0   0  100.00    2.00   1\n   0   1   0   50.00    1.00   2\n"
                                         "   2   0   0   30.00   16.00   1\n");
    EXPECT_EQ(dir.text("twin5_NOR_t1.hkl"), "   1   0   0  100.00    2.00   1\n   2   0   0   30.00   16.00   1\n");
    EXPECT_EQ(dir.text("twin5_NOR_t2.hkl"), "   0   1   0   50.00    1.00   2\n");
}

// The number a report line gives after its label: the first line from `from` on that begins
// with the label (after the console margin); NaN when there is none.
double listed_after(const std::vector<std::string>& out, const std::string& from, const std::string& label) {
    bool on = false;
    for (const std::string& l : out) {
        if (l == line(from)) on = true;
        if (on && l.rfind(line(label), 0) == 0) return std::stod(l.substr(line(label).size()));
    }
    return std::nan("");
}

// Every mean of the report is a sum over the reflections it counts divided by their number,
// whatever the options: the single reflections of component 1 that ONLY_1 sends to the domain-1
// file, and a cluster the file leaves unclosed, are in the sums over all reflections and so in
// their count. The numbers of the larger file are numpy's (tests/tools/make_hklf5_means.py,
// which made it); those of the small files are the means of their first lines by hand.
TEST(ReflectionFormats, Hklf5MeansAreOverTheReflectionsTheyCount) {
    const std::string twin = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/hklf5/thpp_twin5.hkl");
    const std::string two = "   1   0   0  100.00   10.00   1\n   2   0   0  300.00   10.00   2\n   0   0   0    0.00    0.00   0\n";
    // No terminator: the cluster opened by the second line never closes.
    const std::string open = "   1   0   0  100.00   10.00   1\n   2   0   0  300.00   10.00  -2\n";
    const double none = std::nan("");
    const struct {
        const std::string& content;
        const char* options;
        double f2, f2_sig, f2_over_sig;  // all reflections
        int domain_1;                    // individual reflections of component 1
        double f2_1, f2_2, f2_common;    // component 1, component 2, overlapping
    } cases[] = {
        {two, "ONLY_1", 200.0, 20.0, 20.0, 0, none, 300.0, none},
        {two, "NOR", 200.0, 20.0, 20.0, 1, 100.0, 300.0, none},
        {two, "", 200.0, 20.0, 20.0, 1, 100.0, 300.0, none},
        {open, "ONLY_1", 200.0, 20.0, 20.0, 0, none, none, none},
        {open, "NOR", 200.0, 20.0, 20.0, 1, 100.0, none, none},
        {twin, "ONLY_1", 73.61, 43.29, 84.44, 0, none, 73.16, 68.29},
        {twin, "NOR", 73.61, 43.29, 84.44, 60, 60.22, 73.16, 68.29},
        {twin, "NOR OUT", 73.61, 43.29, 84.44, 60, 60.22, 73.16, 68.29},
        {twin, "ANA", 73.61, 43.29, 84.44, 60, 60.22, 73.16, 68.29},
        {twin, "", 73.61, 43.29, 84.44, 60, 60.22, 73.16, 68.29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " on " + c.content.substr(0, 40));
        Folder dir;
        dir.write("t5.hkl", c.content);
        const RunResult r = dir.run({}, "\nREAD_HKLF5 t5.hkl " + std::string(c.options) + "\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::vector<std::string> out = lines_of(r.out);
        const auto near = [&](double got, double want) {
            if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << got << "\n" << r.out;
            else EXPECT_NEAR(got, want, 0.006) << r.out;
        };
        const std::string all = "   . Statistics for all reflections:";
        near(listed_after(out, all, "     . <F2>       = "), c.f2);
        near(listed_after(out, all, "     . <F2/sig>   = "), c.f2_sig);
        near(listed_after(out, all, "     . <F2>/<sig> = "), c.f2_over_sig);
        const std::string one = "     . Twin component:  1", two_c = "     . Twin component:  2";
        EXPECT_EQ(listed_after(out, one, "        . Number of individual reflections  = "), static_cast<double>(c.domain_1)) << r.out;
        // A component without individual reflections prints no means: the next one's stand after.
        if (!std::isnan(c.f2_1)) near(listed_after(out, one, "        . <F2>       = "), c.f2_1);
        near(listed_after(out, two_c, "        . <F2>       = "), c.f2_2);
        near(listed_after(out, "   . Statistics for overlapping reflections:", "        . <F2>        = "), c.f2_common);
    }
}

TEST(ReflectionFormats, TheRedundancyAnalysisListsRepeats) {
    Folder dir;
    dir.write("twin6.hkl", "   1   0   0  100.00    2.00   1\n   0   1   0   50.00    1.00   2\n"
                           "   1   0   0  101.00    2.00  -1\n   2   0   0   30.00   16.00   1\n"
                           "   0   0   0    0.00    0.00   0\n");
    dir.write("good.hkl", kTwin5);
    const RunResult r = dir.run({}, "\nREAD_HKLF5 twin6.hkl ANA_OUT\nREAD_HKLF5 good.hkl ANA\nREAD_HKLF5 gone.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("   ... Analysis of hklf5 file ... (can be very slow)"),
                                 line("       1.        1   0   0  100.00    2.00   1"),
                                 line("                 1   0   0  101.00    2.00  -1   ***"), line(""),
                                 line("     *** common reflections"), line(""),
                                 line("      >>> 1 reflections are appearing several times. Has HKLF5 file really been merged ?"),
                                 line("      >>> HKLF5 file seems to be correct (no redondant reflections in the merged file).")}))
        << r.out;
    EXPECT_TRUE(holds(r.out, ">>> gone.hkl does not exist !\n")) << r.out;
}

// Faults of the twinned-file reading: a component beyond 5, a terminator inside a cluster,
// a zero sigma and a line that does not decode.
TEST(ReflectionFormats, Hklf5EdgeLines) {
    Folder dir;
    dir.write("odd.hkl", "   1   0   0  100.00    0.00   7\n   1   x   0   50.00    1.00   1\n"
                         "   2   0   0   40.00    2.00  -1\n   0   0   0    0.00    0.00   0\n"
                         "   3   0   0   40.00    2.00   1\n");
    const RunResult r = dir.run({}, "\nREAD_HKLF5 odd.hkl NOR ANA\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("   . Total number of reflections                         =      2"),
                                 line("   . Effective number of observed reflections (I/s > 2.) =      1"),
                                 line("   . Number of domains                                   =      7"),
                                 line("   . Number of individual reflections in domain  7       =      1"),
                                 line("   . Number of clusters of reflections (> 2 domains) =      0"),
                                 line("        . <F2/sig>   = 10000.00"),
                                 line("      >>> HKLF5 file seems to be correct (no redondant reflections in the merged file)."),
                                 line("  odd_NOR_t7.hkl file has been created: it contains only non-overlapping reflections for domain 7")}))
        << r.out;
    EXPECT_EQ(dir.text("odd_NOR_t7.hkl"), "   1   0   0  100.00    0.00   7\n");
}

}  // namespace

// An HKLF 5 file whose lines do not read says how many were passed over; one that gives no
// reflection says so, shows no statistics of nothing and leaves no output file.
TEST(ReflectionFormats, AnUnreadableHklf5FileIsSaid) {
    std::string binary(500, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 41 + 17) % 256);
    binary[200] = '\n';
    for (const std::string& content : {binary, std::string("   0   0   0    0.00    0.00   0\n")}) {
        Folder dir;
        dir.write("t5.hkl", content);
        const RunResult r = dir.run({}, "\nREAD_HKLF5 t5.hkl NOR ONLY_1\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holds(r.out, line("  !! No reflection could be read in t5.hkl !!"))) << r.out;
        EXPECT_EQ(holds(r.out, line("  !! 4 line(s) of t5.hkl could not be read and were skipped !!")), content == binary)
            << r.out;
        EXPECT_FALSE(holds(r.out, "Total number of reflections")) << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"t5.hkl", "mirvante.ini", "mirvante.cfl", "mirvante.log"}));
    }
}
