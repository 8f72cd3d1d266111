// Sorting and cutting a reflection file with SORT and SHELL, and the plot of a FILE read, typed
// at the prompt: the console lines, the sorted and shell files, the plot files and the start of
// the plotting program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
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

const std::string kCell = "\nCELL 5.64 5.64 5.64 90 90 90\nWAVE 0.71073\n";

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

// The non-blank lines of the output from the first one that holds `from`.
std::vector<std::string> filled_lines_from(const std::string& out, const std::string& from) {
    std::vector<std::string> result;
    bool on = false;
    for (const std::string& l : lines_of(out)) {
        on = on || l.find(from) != std::string::npos;
        if (on && l.find_first_not_of(' ') != std::string::npos) result.push_back(l);
    }
    return result;
}

TEST(SortShells, SortByDAsksForTheRangeAndWritesTheSortedFile) {
    Folder dir;
    dir.write("data.hkl", kFixture);
    RunResult r = dir.run({}, kCell + "FILE data.hkl\nSORT d\n0 0\nEND\n");
    EXPECT_EQ(r.status, 0);
    // WAVE 0.71073 is taken as molybdenum K-alpha-1 (0.70932), which gives these thetas.
    const std::vector<std::string> expected = {
        line(" ... Sorting hkl in increasing d_hkl..."),
        line("   ...     6 ...   d_hkl =       3.26  (   1   1   1)"),
        // The d tables of the sorted list: equal widths, then runs of one reflection.
        line("   ---- Number of reflections in d_hkl ranges:"),
        line("           d_hkl range            reflections           <F2>         F2_min         F2_max       <F2/sig>"),
        line("         1.41 --  1.41          1 ( 16.667 %)          50.00          50.00          50.00           2.00"),
        line("         1.63 --  1.70          2 ( 33.333 %)           4.65          -3.20          12.50         623.93"),
        line("         1.99 --  1.99          1 ( 16.667 %)         987.65         987.65         987.65          98.76"),
        line("         2.82 --  2.82          1 ( 16.667 %)         250.50         250.50         250.50          50.10"),
        line("         3.26 --  3.26          1 ( 16.667 %)         100.00         100.00         100.00          50.00"),
        line("   ---- Number of reflections in d_hkl ranges:"),
        line("           d_hkl range            reflections           <F2>         F2_min         F2_max       <F2/sig>"),
        line("         1.41 --  1.41                      1          50.00          50.00          50.00           2.00"),
        line("         1.63 --  1.63                      1          12.50          12.50          12.50        1250.00"),
        line("         1.70 --  1.70                      1          -3.20          -3.20          -3.20          -2.13"),
        line("         1.99 --  1.99                      1         987.65         987.65         987.65          98.76"),
        line("         2.82 --  2.82                      1         250.50         250.50         250.50          50.10"),
        line("         3.26 --  3.26                      1         100.00         100.00         100.00          50.00"),
        line("  Experimental (sinTheta/lambda) shell:    0.15355   0.35461"),
        line("  Experimental d_hkl(A) shell:             1.41000   3.25626"),
        line("  > Enter expected d_hkl min. and max. values [0. 0.: exp. values]: "),
        line("  Experimental theta(deg) shell:             6.253    14.568"),
        line("  Experimental Intensities shell:           -3.20  987.65"),
        line("  Experimental (I/sig) shell:               -2.13 1250.00"),
        line("  >>> data_sort_d.hkl file has been created."),
        line("     . number of reflections          :        6"),
        line("     . number of excluded reflections :        0 (  0.000%)"),
        line(" > Enter keyword: "),
    };
    const std::vector<std::string> got = filled_lines_from(r.out, "Sorting hkl in increasing d_hkl");
    ASSERT_GE(got.size(), expected.size()) << r.out;
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected) << r.out;
    // 3 1 1 keeps its intensity as read.
    EXPECT_EQ(dir.text("data_sort_d.hkl"),
              "   4   0   0   50.00   25.00   2\n"
              "   2   2   2   12.50    0.01   1\n"
              "   3   1   1   -3.20    1.50   2\n"
              "   2   2   0  987.65   10.00   2\n"
              "   2   0   0  250.50    5.00   1\n"
              "   1   1   1  100.00    2.00   1\n");

    // A reply that cuts the sorted file.
    r = dir.run({}, kCell + "FILE data.hkl\nSORT d\n1.5, 3\nEND\n");
    const std::string cut =
        "   2   2   2   12.50    0.01   1\n"
        "   3   1   1   -3.20    1.50   2\n"
        "   2   2   0  987.65   10.00   2\n"
        "   2   0   0  250.50    5.00   1\n";
    EXPECT_EQ(dir.text("data_sort_d.hkl"), cut);
    EXPECT_TRUE(holds(r.out, line("     . number of excluded reflections :        2 ( 33.333%)") + "\n")) << r.out;

    // A minimum above the maximum refuses the run and the program goes on; the sorted file
    // of the run before stays as it was.
    r = dir.run({}, kCell + "FILE data.hkl\nSORT d\n2.5 1.0\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  > Enter expected d_hkl min. and max. values [0. 0.: exp. values]: "), line(""),
                                 line(" !!! Min_value > Max_value !!!")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "file has been created")) << r.out;
    EXPECT_TRUE(holds(r.out, line("  >>> data_sort_d.hkl file is not written."))) << r.out;
    EXPECT_TRUE(holds(r.out, "MIRVANTE main menu")) << r.out;
    EXPECT_EQ(dir.text("data_sort_d.hkl"), cut);

    // A reply that is not two numbers ends the run and says so, the program goes on, the file
    // stays.
    r = dir.run({}, kCell + "FILE data.hkl\nSORT d\n0.5\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, "file has been created")) << r.out;
    EXPECT_TRUE(in_order(r.out, {line("  >>> SORT HKL file in increasing d(A) and create data_sort_d.hkl file ..."),
                                 line("  >>> data_sort_d.hkl file is not written.")}))
        << r.out;
    EXPECT_TRUE(holds(r.out, "MIRVANTE main menu")) << r.out;
    EXPECT_EQ(dir.text("data_sort_d.hkl"), cut);
}

TEST(SortShells, ShellInDWithItsLimitsAndPlot) {
    Folder dir;
    dir.write("data.hkl", kFixture);
    const RunResult r = dir.run({}, kCell + "FILE data.hkl\nSHELL d 1.5 3.0 PLOT\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  Experimental d_hkl(A) shell:             1.41000   3.25626"),
                                 line("  >> Expected d_hkl min. and max. values:    1.50000   3.00000"),
                                 line("  >>> data_shell_d.hkl file has been created."),
                                 line("     . number of reflections          :        4"),
                                 line("     . number of excluded reflections :        2 ( 33.333%)"), line(""),
                                 line(" Warning: Quendral is not installed "), line("")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Enter expected")) << r.out;
    EXPECT_FALSE(holds(r.out, "Experimental theta")) << r.out;  // a shell shows its own column only
    EXPECT_EQ(dir.text("data_shell_d.hkl"),
              "   2   0   0  250.50    5.00   1\n"
              "   2   2   0  987.65   10.00   2\n"
              "   3   1   1   -3.20    1.50   2\n"
              "   2   2   2   12.50    0.01   1\n");
    const std::string plot = dir.text("F2_versus_d_hkl.pgf");
    EXPECT_TRUE(holds(plot, "#  NUMBER OF POINTS :        4\n")) << plot;
    EXPECT_TRUE(holds(plot, "  2.820000       250.50000     (   2   0   0)" + std::string(50, ' ') + "\n")) << plot;
}

TEST(SortShells, ListingsOfKeptAndExcludedReflections) {
    // SORT d OUT_2 lists two kept reflections; SHELL ... OUT lists the excluded ones, and a shell
    // lists kept reflections only when the SORT request of its number asked for it.
    Folder dir;
    dir.write("data.hkl", kFixture);
    const RunResult r = dir.run({}, kCell + "FILE data.hkl\nSORT isig OUT_2\n50.05 2000\nSHELL int 20 500 OUT\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line(" > Enter expected I/sig cut-off min. and max. values [0. 0.: exp. values]: "),
                                 line("    h   k   l      F2     sig         F2/sig"), line(""),
                                 line("    2   2   2   12.50    0.01     1250.00000"),
                                 line("    2   2   0  987.65   10.00       98.76500"), line(" "),
                                 line("  >>> data_sort_isig.hkl file has been created."),
                                 line("     . number of reflections          :        3")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "   1   1   1  100.00    2.00       50.00000")) << r.out;
    // The shell works on the list in its new order, with the intensities as read.
    EXPECT_TRUE(in_order(r.out, {line("  >>  Expected Intensity cut-off min. and max. values:   20.00000 500.00000"),
                                 line("  List of excluded reflections:"), line("    h   k   l      F2  sig_F2"), line(""),
                                 line("    2   2   2   12.50    0.01"), line("    2   2   0  987.65   10.00"),
                                 line("    h   k   l      F2     sig"), line(""), line("    2   0   0  250.50    5.00"),
                                 line("    1   1   1  100.00    2.00"), line("    3   1   1   -3.20    1.50"), line(" "),
                                 line("  >>> data_shell_i.hkl file has been created."),
                                 line("     . number of reflections          :        3"),
                                 line("     . number of excluded reflections :        3 ( 50.000%)")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, line("    4   0   0   50.00   25.00"))) << r.out;  // beyond OUT_2
}

TEST(SortShells, SortByIntensityWithoutCellAndJanaFiles) {
    Folder dir;
    dir.write("data.hkl", kFixture);
    RunResult r = dir.run({}, "\nFILE data.hkl\nSORT int\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  ... Sorting hkl in decreasing intensities ..."),
                                 line("   ...     6 ...   Intensity =      -3.20  (   3   1   1)"),
                                 line("  >>> data_sort_i.hkl file has been created.")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Experimental")) << r.out;
    EXPECT_FALSE(holds(r.out, "Enter expected")) << r.out;
    // The intensities as read come back, the negative one included.
    EXPECT_EQ(dir.text("data_sort_i.hkl"),
              "   2   2   0  987.65   10.00   2\n"
              "   2   0   0  250.50    5.00   1\n"
              "   1   1   1  100.00    2.00   1\n"
              "   4   0   0   50.00   25.00   2\n"
              "   2   2   2   12.50    0.01   1\n"
              "   3   1   1   -3.20    1.50   2\n");

    dir.write("sample.m91", "   2   0   0    567.8      5.6\n   1   2   3   1234.5     12.3 extra text\n"
                            " 999   0   0      0.0      0.0\n");
    std::string m95 = "import_report_begin\n";
    for (int i = 1; i <= 8; ++i) m95 += "header " + std::to_string(i) + "   \n";
    m95 += "     3   2   0   0   0.10   0.20   0.30   0.40   0.500000E+02   0.100000E+01     0.250 0 1\nsecond of 3\n"
           "    12   1   0   0   0.10   0.20   0.30   0.40   0.123456E+03   0.123456E+01     0.500 1 0\nsecond of 12\n";
    dir.write("sample.m95", m95);
    r = dir.run({}, "\nFILE sample.m91\nSORT int\nFILE sample.m95\nSORT int\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.text("sample_sort_i.m91"), "   1   2   3   1234.5     12.3 extra text\n   2   0   0    567.8      5.6\n");
    std::string expected = "import_report_begin\n";
    for (int i = 1; i <= 8; ++i) expected += "header " + std::to_string(i) + "\n";
    expected += "    12   1   0   0   0.10   0.20   0.30   0.40   0.123456E+03   0.123456E+01     0.500 1 0\nsecond of 12\n"
                "     3   2   0   0   0.10   0.20   0.30   0.40   0.500000E+02   0.100000E+01     0.250 0 1\nsecond of 3\n";
    EXPECT_EQ(dir.text("sample_sort_i.m95"), expected);
}

TEST(SortShells, PlotOfAFileReadAndThePlottingProgram) {
    Folder dir;
    dir.write("data.hkl", kFixture);
    RunResult r = dir.run({}, kCell + "FILE data.hkl PLOT\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line(""), line(" Warning: Quendral is not installed "), line("")})) << r.out;
    const std::vector<std::string> plot = lines_of(dir.text("F2_versus_sintheta_lambda.pgf"));
    const std::vector<std::string> head = {
        "# .PGF (Quendral Graphics file) created by MIRVANTE",
        "#",
        "# MAIN LEGEND TEXT: F2 = f(sinTheta/lambda)",
        "# X LEGEND TEXT   : sin(Theta)/lambda (A-1)",
        "# Y LEGEND TEXT   : F2",
        "#   XMIN XMAX     :    0.00   0.40",
        "#   YMIN YMAX     :         -3.20000       987.65002",
        "# NUMBER OF PATTERNS: 1",
        "#" + std::string(70, '-'),
        "# >>>>>>>> PATTERN #: 1",
        "#             TITLE : F2_=_f(sinTheta/lambda)",
        "#  NUMBER OF POINTS :        6",
        "#            MARKER : 4",
        "#          RGBCOLOR : RGB(255,  0,  0)",
        "#              SIZE : 1.5",
        "#             STYLE : 0",
        "#   DATA: X Y COMM",
        "  0.153551       100.00000     (   1   1   1)   F2=       100.00000      ",
    };
    ASSERT_EQ(plot.size(), head.size() + 6) << dir.text("F2_versus_sintheta_lambda.pgf");
    EXPECT_EQ(std::vector<std::string>(plot.begin(), plot.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(plot.back(), "# END OF FILE");

    // With the plotting program installed, it gets the plot-file name as its one argument.
    std::filesystem::create_directory(dir.path() / "bin");
    dir.write("bin/quendral", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > quendral_args.txt\n");
    ::chmod(dir.file("bin/quendral").c_str(), 0755);
    const char* path = std::getenv("PATH");
    r = dir.run({}, kCell + "FILE data.hkl PLOT\nEND\n",
                {{"QUENDRAL", dir.file("bin")}, {"PATH", dir.file("bin") + ":" + (path != nullptr ? path : "")}});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, "Quendral is not installed")) << r.out;
    EXPECT_EQ(dir.text("quendral_args.txt"), "1\nF2_versus_sintheta_lambda.pgf\n");
}

// At the end of input a range question takes the range its prompt offers by default (the
// experimental one) and the step writes the file it announced, in a command file as at the
// prompt.
TEST(SortShells, EndOfInputAtTheRangeQuestionTakesTheExperimentalRange) {
    const std::string all =
        "   4   0   0   50.00   25.00   2\n"
        "   2   2   2   12.50    0.01   1\n"
        "   3   1   1   -3.20    1.50   2\n"
        "   2   2   0  987.65   10.00   2\n"
        "   2   0   0  250.50    5.00   1\n"
        "   1   1   1  100.00    2.00   1\n";
    {
        Folder dir;
        dir.write("data.hkl", kFixture);
        dir.write("job.cfl", kCell + "FILE data.hkl\nSORT d\n");
        const RunResult r = dir.run({"job.cfl"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {line("  >>> SORT HKL file in increasing d(A) and create data_sort_d.hkl file ..."),
                                     line("  > Enter expected d_hkl min. and max. values [0. 0.: exp. values]: "),
                                     line("  >>> data_sort_d.hkl file has been created."),
                                     line("     . number of reflections          :        6")}))
            << r.out;
        EXPECT_EQ(dir.text("data_sort_d.hkl"), all);
    }
    {
        Folder dir;
        dir.write("data.hkl", kFixture);
        const RunResult r = dir.run({}, kCell + "FILE data.hkl\nSHELL d\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {line("  >>> Create data_shell_d.hkl file ..."),
                                     line("  > Enter expected d_hkl min. and max. values [0. 0.: exp. values]: "),
                                     line("  >>> data_shell_d.hkl file has been created.")}))
            << r.out;
        EXPECT_EQ(lines_of(dir.text("data_shell_d.hkl")).size(), 6u);
    }
}

}  // namespace
