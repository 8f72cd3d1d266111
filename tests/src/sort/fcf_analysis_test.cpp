// The Fo/Fc analysis of READ_FCF on small files: screens, OMIT proposal and instruction file,
// summary, group tables, reflection and plot files, and the refusals of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/src/app_fixture.h"
#include "tests/base/output_lines.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/fcf_internal.h"

namespace {

using namespace FCF_ANALYSIS_PARTS;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;

// With right angles d is easy to check: (1 0 0) has d = 5, and (0 1 1) has 1/sqrt(1/36 + 1/49) =
// 4.556.
const char* kCell = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";

// The numbers of a row follow the loop: h k l, Fo2, its sigma, Fc2, the multiplier, d and the
// refinement sigma. No rows at all gives a valid list header without reflections.
std::string list8(const std::vector<std::string>& rows) {
    std::string s = std::string(kCell) +
                    "loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_meas\n"
                    " _refln_F_squared_sigma\n _refln_F_squared_calc\n _shelx_F_squared_multiplier\n"
                    " _refln_d_spacing\n _shelx_refinement_sigma\n";
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

// Here Fc2 stands before Fo2, the reverse of list8, and a status flag closes the row. Rows of one
// list cannot be passed to the other.
std::string list4(const std::vector<std::string>& rows, const char* cell = kCell) {
    std::string s = std::string(cell) +
                    "loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_calc\n"
                    " _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_observed_status\n";
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

// The first reflection is strong, with Fo = 10 and Fc = 9. The second has a negative Fo2, so it
// counts in the totals over all data but not in those for F2o > 2sig.
const std::vector<std::string> kTwo = {"   1   0   0    100.00    10.00     81.00   1.000   5.0000    10.00",
                                       "   0   1   1     -4.00     2.00      1.00   1.000   4.5560     2.00"};

// Console lines carry two leading blanks before the text of the program. An empty line, kEmpty,
// therefore shows as three blanks.
std::string line(const std::string& text) { return "  " + text; }
const std::string kEmpty = "   ";

// A row of the group tables as the console shows it: the label, five blanks, then the ten
// group fields of 13 characters.
std::string group_row(const std::string& label, const std::vector<std::string>& fields) {
    std::string s = line("     " + label + "     ");
    // A field may not be longer than 13 characters: the subtraction is unsigned and would wrap
    // round to a huge count. Labels are padded to 16 characters by the caller.
    for (const std::string& f : fields) s += std::string(13 - f.size(), ' ') + f;
    return s;
}
// The last group differs from the other nine because it takes what is left after the division into
// ten.
std::vector<std::string> nine_and(const std::string& nine, const std::string& last) {
    std::vector<std::string> v(9, nine);
    v.push_back(last);
    return v;
}

class FcfAnalysisTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The arrays take their size from Max_ref, so it has to be set before they are allocated.
        // A test that needs another size must set it and allocate again.
        GLOBAL_VARIABLES::Max_ref = 2000;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    }
    // Runs the analysis of the file with the options given as flags set beforehand.
    // A written Fo/Fc file opens its data block before its items, as the CIF readers ask.
    std::string run(const std::string& name, const std::string& content) {
        // Empty content stays empty, so that the refusal of an empty file can be tested, and
        // content with its own data block is not given a second one.
        test_support::write_file(name, content.empty() || content.starts_with("data_") ? content : "data_fcf\n" + content);
        GLOBAL_VARIABLES::FILENAME_IN.FCF = name;
        READ_FCF_FILE();
        // Only the output since the last call of console() is returned, so several runs in one
        // test can be compared separately. The option flags, however, stay set from one run to the
        // next.
        return console();
    }
};

// ---- The worked example: summary and group tables --------------------------------------

TEST_F(FcfAnalysisTest, WorkedExampleOfTwoReflections) {
    const std::string out = run("two.fcf", list8(kTwo));
    // Fo of the negative intensity counts as 0, so R1 over all data is (|10 - 9| + |0 - 1|) / 10 =
    // 0.2, and 1/10 over the strong reflection alone. With weights 1/sigma^2, wR2 is sqrt((1.9^2 +
    // 2.5^2) / (10^2 + 2^2)) = sqrt(9.86 / 104) = 0.3079. The ratio of the means is 96/82 =
    // 1.1707, and the scale factor is sqrt(9999/100) = 9.9995.
    EXPECT_TRUE(in_order(out, {line("  >> FCF file name: two.fcf"), line("    >>> two.res does not exist !"),
                               line("    . No outliers reflections with    (Fo^2 - Fc^2)/sig  < -100."),
                               line("    . Low-angle screen (theta < 3) not run: no wavelength known."),
                               line("    . No outliers reflections with ABS(Fo^2 - Fc^2)/sigW >   10."),
                               line("    . No outliers reflections with Fo^2 < -2sigW"), kEmpty,
                               line("     Number of reflections                 =        2"),
                               line("     Number of reflections with F2o > 2sig =        1"), kEmpty,
                               line("     Max. of observed   intensity          =        100.00     (   1   0   0)"),
                               line("     Max. of calculated intensity          =         81.00     (   1   0   0)"),
                               line("     Min. of observed   intensity          =         -4.00     (   0   1   1)"),
                               line("     Min. of calculated intensity          =          1.00     (   0   1   1)"),
                               kEmpty, line("     Scale factor to get Iobs_max = 9999.00 :       9.9995"), kEmpty,
                               line("     h_min =    0, k_min =    0, l_min =    0"),
                               line("     h_max =    1, k_max =    1, l_max =    1"), kEmpty,
                               line("     R1 (for all data)    =     0.2000"),
                               line("     wR2 (for all data)   =     0.3079"),
                               line("     R1 (for F2o > 2sig)  =     0.1000"),
                               line("     <Fo**2> / <Fc**2>    =       1.1707"),
                               line("     (Fo**2)_min          =        -4.00"),
                               line("     (Fo**2)_max          =       100.00"),
                               line("     (Fc**2)_min          =         1.00"),
                               line("     (Fc**2)_max          =        81.00")}));
    // Groups 1 to 9 empty, group 10 both reflections.
    EXPECT_EQ(count_of(out, group_row(" Number in group", nine_and("0", "2"))), 2) << out;
    // Each row is expected twice, once in the table by Fc/Fc_max and once in the table by d. The
    // goof of a group is the root of the mean weighted square: sqrt(9.86 / 2) = 2.220. An empty
    // group divides by zero and prints NaN.
    EXPECT_EQ(count_of(out, group_row(" Goof           ", nine_and("NaN", "2.220"))), 2) << out;
    EXPECT_EQ(count_of(out, group_row(" <Fo^2>/<Fc^2>  ", nine_and("NaN", "1.171"))), 2) << out;
    // The Fc/Fc_max row starts at 0 and ends at 1; the d row ascends to the largest d.
    EXPECT_TRUE(holds(out, line("      Fc/Fc_max              0.000          NaN")));
    // The newline in the text ties the value to the end of its row, the tenth group.
    EXPECT_TRUE(holds(out, "        1.000\n"));
    EXPECT_TRUE(holds(out, line("      d (A)                  4.556     ********")));
    EXPECT_TRUE(holds(out, "        5.000\n"));
    EXPECT_FALSE(holds(out, "WARNING"));
}

TEST_F(FcfAnalysisTest, GroupsOfTwentyFiveAndTheTwoReflectionGroup) {
    std::vector<std::string> rows;
    // i % 5 and i / 5 give 25 different pairs h, k, and l = 1 keeps (0 0 0) out. No index is
    // repeated, so no reflection can be lost as a duplicate.
    for (int i = 1; i <= 25; ++i)
        rows.push_back("   " + std::to_string(i % 5) + "   " + std::to_string(i / 5) + "   1   " + std::to_string(100 + i) +
                       ".0 10.0 " + std::to_string(90 + i) + ".0 1.0 1.0 10.0");
    const std::string out = run("g.fcf", list8(rows));
    // 25 / 10 in whole numbers is 2 for each of the first nine groups, and the tenth takes the
    // remaining 25 - 18 = 7.
    EXPECT_EQ(count_of(out, group_row(" Number in group", nine_and("2", "7"))), 2) << out;

    // Fo2 100 and 50, Fc2 90 and 60, refinement sigmas 10 and 5: ratio 1.000, goof 1.581.
    const std::string two = run("h.fcf", list8({"1 0 0 100 1 90 1 1 10", "0 1 0 50 1 60 1 1 5"}));
    // The weighted differences are 10/10 = 1 and -10/5 = -2, so the goof is sqrt((1 + 4) / 2) =
    // 1.581. It uses the refinement sigmas of the last column: the sigmas of 1 beside Fo2 would
    // give 10.
    EXPECT_TRUE(holds(two, "        1.581\n")) << two;
    EXPECT_TRUE(holds(two, "        1.000\n")) << two;
}

TEST_F(FcfAnalysisTest, ListStandsInIncreasingDWithEveryArrayAligned) {
    // Out of order in d, with distinct refinement sigmas to follow each reflection.
    const std::vector<std::string> rows = {"1 0 0 100 10 81 1 9 3", "0 0 2 50 5 40 1 9 4", "2 1 1 30 3 20 1 9 5",
                                           "0 1 0 70 7 60 1 9 6", "1 1 1 90 9 99 1 9 7"};
    // Both flags are raised beforehand, so that finding them down after the run proves that the
    // read lowered them.
    GLOBAL_VARIABLES::THETA_HKL_COMPUTED = true;
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = true;
    run("a.fcf", list8(rows));
    using namespace HKL_MODULE;
    // This has to stop the test: with fewer reflections the loop below would check entries that
    // the read did not fill.
    ASSERT_EQ(N_REF, 5);
    std::map<std::tuple<int, int, int>, std::tuple<float, float, float, float>> want;
    for (const std::string& r : rows) {
        FcfRecord rec;
        ASSERT_TRUE(parse_reflection_line(r, ListType::list8, rec));
        // Each row is kept under its indices, so the values can be found again whatever place the
        // sort gives the reflection.
        want[{rec.h, rec.k, rec.l}] = {rec.f2, rec.sig_f2, rec.f2c, rec.shelx_sig};
    }
    // The arrays are indexed from 1. Sorting must move all of them in the same way: if one stayed
    // behind, the values at i would belong to another reflection than H, K and L.
    for (std::size_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(want.at({H(i), K(i), L(i)}), std::make_tuple(F2(i), SIG_F2(i), F2C(i), SHELX_SIG(i))) << i;
        // The d column of the file is 9 in every row and could not give an order. From the cell
        // the order is (2 1 1) 2.19, (1 1 1) 3.37, (0 0 2) 3.50, (1 0 0) 5 and (0 1 0) 6.
        if (i > 1) {
            EXPECT_LE(D_HKL(i - 1), D_HKL(i));
        }
        // Bragg's law gives sin(theta)/lambda = 1/(2d), so no wavelength is needed for this array.
        EXPECT_FLOAT_EQ(SINTHETA_LAMBDA(i), 0.5f / D_HKL(i));
    }
    // d from the cell, not the file's column: (2 1 1) in 5 x 6 x 7 first.
    EXPECT_EQ(std::make_tuple(H(1), K(1), L(1)), std::make_tuple(2, 1, 1));
    // Another list's thetas and theta order no longer stand.
    EXPECT_FALSE(GLOBAL_VARIABLES::THETA_HKL_COMPUTED);
    EXPECT_FALSE(GLOBAL_VARIABLES::HKL_SORTED_BY_THETA);
}

// ---- Screens ------------------------------------------------------------------------------

TEST_F(FcfAnalysisTest, NegativeIntensityScreenOfList8) {
    // The limit is -2 x 10 = -20 from the refinement sigma, not from the 5 beside Fo2. -45.60 lies
    // below it and is listed with 45.60/20 = 2.28. -20.00 is exactly on the limit and is left out.
    const std::string out = run("n.fcf", list8({"1 0 0 -45.60 5 1 1 1 10.00", "0 1 0 -20.00 5 1 1 1 10.00"}));
    EXPECT_TRUE(in_order(out, {line("    . Outliers reflections with Fo^2 < -2*sigW"),
                               line(std::string(23, ' ') +
                                    "h   k   l            F2c            F2o           sigW       -F2o/2*sigW"),
                               kEmpty,
                               line("         1       1     1   0   0           1.00         -45.60          10.00      "
                                    "        2.28")}));
    EXPECT_FALSE(holds(out, "-20.00          10.00")) << out;
    // The line saying that nothing was found may only appear when the table has no row.
    EXPECT_FALSE(holds(out, "No outliers reflections with Fo^2 < -2sigW"));
}

TEST_F(FcfAnalysisTest, WeightingSchemeReplacesNegativeIntensities) {
    // The result file is found by the name of the Fo/Fc file, so w.res belongs to w.fcf.
    test_support::write_file("w.res", "TITL w\nwght 0.05\nEND\n");
    GLOBAL_VARIABLES::HKL_OUT = true;
    GLOBAL_VARIABLES::HKL_OUT_STEP = 0;  // below 1: every reflection
    // With a weighting scheme read, the -30 is replaced by 0.01 before anything is listed or
    // summed. The positive intensity of the second row stays as it is.
    const std::string out = run("w.fcf", list4({"1 0 0 5 -30 2 o", "0 1 0 80 82 3 o"}));
    // A WGHT line with one number: b is 0; lower case is recognised.
    EXPECT_TRUE(in_order(out, {line("     . Shelxl weighting scheme :  w=1/[sig(Fo^2)+(aP)^2+bP] where P=(Fo^2+2Fc^2)/3"),
                               line("       (extract from .ins file)"),
                               line(std::string(32, ' ') + " a =     0.0500"),
                               line(std::string(32, ' ') + " b =     0.0000")}));
    // Echoed and summed with 0.01; screen 5 lists nothing.
    EXPECT_TRUE(holds(out, line("         1     1   0   0           5.00           0.01           2.00\n")));
    EXPECT_TRUE(holds(out, line("         2     0   1   0          80.00          82.00           3.00\n")));
    EXPECT_TRUE(holds(out, line("    . No outliers reflections with Fo^2 < -2sigW\n")));
    // A minimum of -30 here would mean that the summary was taken from the values before the
    // replacement.
    EXPECT_TRUE(holds(out, line("     (Fo**2)_min          =         0.01\n")));
}

TEST_F(FcfAnalysisTest, BareWghtLineTakesTheDefaults) {
    // Without numbers on the line a is 0.1 and b is 0. In the test before, a single number set a
    // alone.
    test_support::write_file("b.res", "WGHT\n");
    const std::string out = run("b.fcf", list4({"1 0 0 5 6 2 o"}));
    EXPECT_TRUE(holds(out, line(std::string(32, ' ') + " a =     0.1000\n")));
    EXPECT_TRUE(holds(out, line(std::string(32, ' ') + " b =     0.0000\n")));
}

TEST_F(FcfAnalysisTest, SigmaScreensAndDetails) {
    // The low-angle screen needs a known wavelength: without one it is reported as not run, as the
    // worked example shows.
    GLOBAL_VARIABLES::KEYWORD_WAVE = true;
    GLOBAL_VARIABLES::WAVELENGTH = 0.71073f;
    GLOBAL_VARIABLES::FCF_DETAILS = true;
    // Cell 50 x 60 x 70: (1 0 0) at theta 0.41; ratio -245 for screens 1 and 2; -100 exactly and
    // -10 exactly are not listed.
    const char* cell = "_cell_length_a 50\n_cell_length_b 60\n_cell_length_c 70(2)\n"
                       "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    // The ratios are (100 - 5000)/20 = -245, (100 - 1100)/10 = -100 and (100 - 200)/10 = -10. The
    // long axes make every theta small: sin(theta) = 0.71073/100 gives 0.40722 degrees for (1 0
    // 0), well below 3.
    const std::string out =
        run("s.fcf", list4({"1 0 0 5000 100 20 o", "0 1 0 1100 100 10 o", "0 0 1 200 100 10 o"}, cell));
    // The limits are strict. The first screen takes only -245, and the second takes -245 and -100,
    // each with its theta.
    EXPECT_TRUE(in_order(
        out, {line("    . Strange reflections with (Fo^2 - Fc^2)/sig < -100."),
              line("         1       1     1   0   0        5000.00         100.00          20.00           -245.00"),
              line("    . Strange reflections with (Fo^2 - Fc^2)/sig < -10 and theta < 3."),
              line("         1       1     1   0   0        5000.00         100.00          20.00           -245.00"
                   "     0.40722"),
              line("         2       2     0   1   0        1100.00         100.00          10.00           -100.00"
                   "     0.33935"),
              line("    . Outliers reflections with ABS(Fo^2 - Fc^2)/sigW > 3."),
              line("    . Outliers reflections with ABS(Fo^2 - Fc^2)/sigW > 10.")}));
    EXPECT_EQ(count_of(out, line("    . Strange reflections with (Fo^2 - Fc^2)/sig < -100.")), 1);
    // Only screen 4, of the same layout, lists the ratio of -100.
    EXPECT_EQ(count_of(out, line("         2       2     0   1   0        1100.00         100.00          10.00      "
                                 "     -100.00")),
              1);
    // Screen 3: Fo2 before Fc2, both ratios equal without a scheme, and the averages.
    EXPECT_TRUE(holds(out, line("         3       3     0   0   1         100.00         200.00          10.00         "
                                "-10.00             10.00         -10.00\n")));
    // The average is taken over the three listed reflections: (-245 - 100 - 10)/3 = -118.33.
    EXPECT_TRUE(holds(out, line(std::string(85, ' ') + "Average = " + "        -118.33        -118.33\n"))) << out;
    EXPECT_TRUE(holds(out, line("     Note: sigW is the SHELXL optimized weight\n")));
}

// ---- OMIT proposal and instruction file ----------------------------------------------------

TEST(FcfOmitMerge, EarlierListsWinAndOneListKeepsItsRepeats) {
    const std::string a = omit_entry(1, 0, 0), b = omit_entry(0, 1, 1), c = omit_entry(-1, 0, 0), d = omit_entry(2, 2, 2);
    EXPECT_EQ(a, "     OMIT     1   0   0         ");
    // Each list is compared only with those before it. The second loses a, the third loses b and
    // the fourth loses c, but d stays twice because both stand in the same list.
    EXPECT_EQ(merge_omit_lists({a}, {b, a}, {c, b}, {d, c, d}), (std::vector<std::string>{a, b, c, d, d}));
    // A repeat within the first list stays too, while the a of the fourth list is dropped because
    // the first already holds it.
    EXPECT_EQ(merge_omit_lists({a, a}, {}, {}, {a}), (std::vector<std::string>{a, a}));
}

TEST_F(FcfAnalysisTest, OmitUpdateWritesTheInstructionFile) {
    // The scheme of this file widens sigW. For (1 0 0), P = (100 + 2 x 5000)/3 = 3366.67, so sigW
    // = sqrt(20^2 + (0.05P)^2 + 0.2P) = 171.49 and the ratio is -4900/171.49 = -28.57. That is
    // still beyond 10, so the reflection is proposed for omission.
    test_support::write_file("job3.res", "TITL job3\nWGHT    0.0500    0.2000\nFMAP 2\nPLAN 20\nHKLF 4\nEND\n");
    test_support::write_file("job3.ins", "old\n");
    // Both flags are needed: the first for the proposal on the screen, the second for writing it
    // to the instruction file.
    GLOBAL_VARIABLES::FCF_OMIT = GLOBAL_VARIABLES::FCF_OMIT_UPDATE = true;
    const std::string out = run("job3.fcf", list4({"1 0 0 5000.00 100.00 20.00 o", "0 1 1 200.00 205.00 8.00 o",
                                                   "2 1 0 150.00 148.00 6.00 o"},
                                                  "_cell_length_a 10\n_cell_length_b 12\n_cell_length_c 14\n"
                                                  "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"));
    EXPECT_TRUE(in_order(out, {line("         1       1     1   0   0        5000.00         100.00         171.49      "
                                    "      -28.57"),
                               line("     ... Reflections to exclude in SHELXL refinement:"), kEmpty,
                               line("     OMIT     1   0   0"), kEmpty,
                               line("     >> Number of reflections to omit:      1")}));
    // The new file is the result file with the OMIT line put directly after FMAP. The blanks
    // around the screen form of the entry are gone, and nothing of the old instruction file is
    // kept.
    EXPECT_EQ(test_support::read_file("job3.ins"),
              "TITL job3\nWGHT    0.0500    0.2000\nFMAP 2\nOMIT     1   0   0\nPLAN 20\nHKLF 4\nEND\n");
    // Only the .fcf, .res and .ins files may be left in the folder: a fourth entry would be a
    // working file that was not removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 3);
}

TEST_F(FcfAnalysisTest, OmitUpdateFailuresLeaveTheInstructionFile) {
    GLOBAL_VARIABLES::FCF_OMIT = GLOBAL_VARIABLES::FCF_OMIT_UPDATE = true;
    // Without a weighting scheme the ratio is (100 - 5000)/20 = -245, so each run below has one
    // reflection to omit and reaches the update.
    const std::string rows = list4({"1 0 0 5000.00 100.00 20.00 o"});
    test_support::write_file("job.ins", "kept\n");
    // No result file: no update.
    std::string out = run("job.fcf", rows);
    EXPECT_TRUE(holds(out, line("     >> Number of reflections to omit:      1\n")));
    EXPECT_TRUE(holds(out, line("!! job.res not read: job.ins has not been updated !!\n"))) << out;
    EXPECT_EQ(test_support::read_file("job.ins"), "kept\n");
    // No FMAP line: the file is written, and the user is told the OMIT lines are missing.
    test_support::write_file("job.res", "TITL job\nEND\n");
    out = run("job.fcf", rows);
    EXPECT_TRUE(holds(out, line("!! No FMAP line in job.res: the OMIT instructions have not been inserted !!\n")));
    // The earlier text "kept" is gone: without FMAP the result file is still copied, only without
    // the OMIT line.
    EXPECT_EQ(test_support::read_file("job.ins"), "TITL job\nEND\n");
    // The instruction file cannot be replaced (a folder of that name): a message, nothing left.
    std::filesystem::create_directory("run.ins");
    test_support::write_file("run.res", "FMAP 2\n");
    out = run("run.fcf", rows);
    EXPECT_TRUE(holds(out, line("!! Unable to write run.ins: it has not been updated !!\n"))) << out;
    EXPECT_TRUE(std::filesystem::is_directory("run.ins"));
    // The folder run.ins itself does not match, because the prefix ends with a dot. A match would
    // be a working file left behind by the failed replacement.
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_FALSE(e.path().filename().string().starts_with("run.ins.")) << e.path();
}

TEST_F(FcfAnalysisTest, ResultFileIsLookedForBesideTheFcfFile) {
    // The name is cut in its last component, never in a folder name.
    std::filesystem::create_directory("v1.2");
    // The folder has a dot and the file has two. Only the first dot after the last separator
    // counts, so job.b.fcf gives job and v1.2 stays whole.
    const std::string out = run("v1.2/job.b.fcf", list8(kTwo));
    EXPECT_TRUE(holds(out, line("    >>> v1.2/job.res does not exist !\n"))) << out;
    EXPECT_EQ(fcf_output_name("job.fcf", ".res"), "job.res");
    // Everything from the first dot of the file name is replaced, so a.b.fcf and a.fcf share the
    // same result file.
    EXPECT_EQ(fcf_output_name("a.b.fcf", ".res"), "a.res");
    EXPECT_EQ(fcf_output_name("run.2.fcf", ".ins"), "run.ins");
    EXPECT_EQ(fcf_output_name("run.2/sample.fcf", "_fcf.hkl"), "run.2/sample_fcf.hkl");
    // The dot of the leading ./ belongs to the folder part and must not be taken for the start of
    // an extension.
    EXPECT_EQ(fcf_output_name("./job.fcf", ".res"), "./job.res");
}

// ---- Reflection and plot files ------------------------------------------------------------

TEST(FcfFiles, ReflectionLinesAndScaling) {
    // The indices take 4 columns each, and the intensity and its sigma 8 each. The fields follow
    // one another without a separator, so a value that overran its width would shift everything
    // after it.
    EXPECT_EQ(shelx_line(1, -2, 3, 812.5f, 9.3f), "   1  -2   3  812.50    9.30");
    // A negative value too wide for two decimals keeps its digits; one too wide for any
    // decimals takes the exponent form.
    EXPECT_EQ(shelx_line(1, 0, 0, -12345.6f, 1.0f), "   1   0   0-12345.6    1.00");
    EXPECT_EQ(shelx_line(1, 0, 0, -1234567.0f, 1.0f), "   1   0   0-1.2E+06    1.00");
    // The power of ten is the smallest that lets the largest value fit 8 columns with two
    // decimals. 99999.99 just fits, 100000.00 needs one division by ten, and 15000000 needs three
    // to become 15000.00.
    EXPECT_EQ(shelx_divisor_power(99999.99f), 0);
    EXPECT_EQ(shelx_divisor_power(100000.0f), 1);
    EXPECT_EQ(shelx_divisor_power(1.5e7f), 3);
}

TEST_F(FcfAnalysisTest, FilesOfTheFcf) {
    using namespace GLOBAL_VARIABLES;
    // The largest Fo2, 100000, forces a divisor of 10 on the whole file. Intensities and sigmas
    // are divided alike, so 812.5 and 9.3 become 81.25 and 0.93 and their ratio is unchanged.
    const std::string fcf = list8({"1 -2 3 812.5 9.3 800 1 1 10", "1 0 0 100000 20 99000 1 1 10"});
    FCF_CREATE_HKL = true;
    std::string out = run("sample.fcf", fcf);
    EXPECT_TRUE(in_order(out, {line("  >> HKL file name: sample_fcf_sx.hkl has been created (SHELX format)."),
                               line("     (F2 and sigmas have been divided by 10)")}));
    // In increasing d: (1 -2 3) before (1 0 0).
    EXPECT_EQ(test_support::read_file("sample_fcf_sx.hkl"),
              "   1  -2   3   81.25    0.93\n   1   0   010000.00    2.00\n");
    // The SHELX flag is still set: with both set, the free format is the one written. Its wider
    // fields hold 100000.00, so nothing is divided.
    FCF_CREATE_HKL_FREE = true;
    out = run("sample.fcf", fcf);
    EXPECT_TRUE(holds(out, line("  >> HKL file name: sample_fcf.hkl has been created (free format).\n")));
    EXPECT_FALSE(holds(out, "divided"));
    EXPECT_EQ(test_support::read_file("sample_fcf.hkl"),
              "   1  -2   3         812.50           9.30\n   1   0   0      100000.00          20.00\n");
    EXPECT_EQ(HKL_OUT_FILE_NAME, "sample_fcf.hkl");
    // A file that cannot be written: a message, never the created line.
    std::filesystem::create_directory("bad_fcf.hkl");
    // A folder already has the name of the output file, so opening it for writing fails. The text
    // in brackets is the reason given by the system.
    out = run("bad.fcf", fcf);
    EXPECT_TRUE(holds(out, line("!! Unable to write bad_fcf.hkl (Is a directory) !!\n"))) << out;
    EXPECT_FALSE(holds(out, "has been created"));
    // Both flags are lowered so that the runs below create only plot files.
    FCF_CREATE_HKL = FCF_CREATE_HKL_FREE = false;
    // The plot files take the names of the kind.
    FCF_PLOT = true;
    run("sample.fcf", fcf);
    EXPECT_EQ(PGF_FILE_NAME, "sample_FCF.pgf");
    // FCF_PLOT stays set, and the second flag changes the name of the plot file.
    FCF_PLOT_STL = true;
    run("sample.fcf", fcf);
    EXPECT_EQ(PGF_FILE_NAME, "sample_FCF_stl.pgf");
}

// ---- Bad input ----------------------------------------------------------------------------

TEST_F(FcfAnalysisTest, NothingToAnalyseGivesOneMessage) {
    // The cases stop at successive stages: no content at all, a data block without a list, and a
    // list without rows.
    struct Case {
        std::string content, message;
    } cases[] = {
        {"", "!! x.fcf is empty !!"},
        {"data_x\n_cell_length_a 5\n", "!! No reflection list (list 4, 6 or 8) in x.fcf !!"},
        {list8({}), "!! No reflection in x.fcf !!"},
    };
    for (const Case& c : cases) {
        const std::string out = run("x.fcf", c.content);
        // The whole output is compared, so a summary or a table printed after the message would
        // also fail.
        EXPECT_EQ(out, "   \n    >> FCF file name: x.fcf\n   \n" + test_support::framed("  " + c.message)) << out;
    }
}

TEST_F(FcfAnalysisTest, UnreadableLinesAreSkippedAndCounted) {
    // The second row has a letter as its index l, and the third ends after six values. The other
    // two hold the same intensities and sigmas as kTwo, so the R1 of the worked example must come
    // out again if the bad rows leave no trace.
    const std::string out =
        run("u.fcf", list8({"1 0 0 100 10 81 1 5 10", "0 1 x -4 2 1 1 4.5 2", "0 1 1 -4 2 1", kTwo[1]}));
    EXPECT_TRUE(holds(out, line("!! 2 unreadable reflection lines of u.fcf have been skipped !!\n"))) << out;
    EXPECT_TRUE(holds(out, line("     Number of reflections                 =        2\n")));
    EXPECT_TRUE(holds(out, line("     R1 (for all data)    =     0.2000\n")));
}

TEST_F(FcfAnalysisTest, MoreReflectionsThanTheArraysIsRefused) {
    GLOBAL_VARIABLES::Max_ref = 1;
    // SetUp has already made the arrays for 2000 reflections, so they are made again for the new
    // limit of 1.
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    const std::string out = run("m.fcf", list8(kTwo));
    // The message gives both counts and is the only output after the file name: the list is
    // refused as a whole, not cut to the reflections that fit.
    EXPECT_EQ(out, "   \n    >> FCF file name: m.fcf\n   \n" +
                       test_support::framed("  !! m.fcf holds 2 reflections, more than the 1 of the reflection arrays "
                                            "(settings: [ARRAYS DIMENSIONS]) !!"));
}

TEST(FcfParse, ListsAndForms) {
    FcfRecord r;
    ASSERT_TRUE(parse_reflection_line("  1 -2  3  4.5  6.25  1.5  0.3", ListType::list6, r));
    // List 6 gives Fc, not its square, so the 1.5 of the row is stored as 2.25. Fo2 and its sigma
    // are taken as they stand.
    EXPECT_EQ(std::make_tuple(r.h, r.k, r.l, r.f2, r.sig_f2, r.f2c), std::make_tuple(1, -2, 3, 4.5f, 6.25f, 2.25f));
    // Forms of the free-format reader: a comma, a Fortran exponent, a sign.
    ASSERT_TRUE(parse_reflection_line("+1,0,0 1.5D2 2 3 o", ListType::list4, r));
    // 1.5D2 reads as 150 and goes to Fc2, since list 4 has the calculated value first.
    EXPECT_EQ(std::make_tuple(r.h, r.f2c, r.f2, r.sig_f2), std::make_tuple(1, 150.0f, 2.0f, 3.0f));
    EXPECT_FALSE(parse_reflection_line("1 0 0 1 2 3", ListType::list4, r));  // no status flag
    // A list 8 row needs nine numbers, and this one has only eight: the refinement sigma is
    // absent.
    EXPECT_FALSE(parse_reflection_line("1 0 0 1 2 3 4 5", ListType::list8, r));
}

}  // namespace
