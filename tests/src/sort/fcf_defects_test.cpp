// READ_FCF on a list-4 Fo/Fc file of a finished refinement (tests/data/real/shelx/
// cu3182Isup2.hkl, read as .fcf), each row one small defect of the file: a sigma that would
// give an infinite or negative weight is set to 0.01 with a line naming the reflection, a
// value that is no number leaves its reflection out with a line naming the file line and the
// loop item, and no NaN or Infinity reaches the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

using test_support::holds;

std::string line(const std::string& text) { return "  " + text; }

// Line 38 of the file: the reflection 8 0 0 (Fc2 312.82, Fo2 257.12, sigma 49.43).
const std::string kLine38 = "   8   0   0      312.82      257.12     49.43 o";

class FcfDefects : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::Max_ref = 2000;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        file_ = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl");
    }
    // The analysis of the file with line 38 replaced.
    std::string run_with(const std::string& line38) {
        const std::string text = test_support::changed_text(file_, kLine38 + "\n", line38 + "\n");
        EXPECT_FALSE(text.empty());
        test_support::write_file("cu.fcf", text);
        GLOBAL_VARIABLES::FILENAME_IN.FCF = "cu.fcf";
        READ_FCF_FILE();
        return console();
    }
    std::string file_;
};

TEST_F(FcfDefects, SigmasAndValuesThatAreNoNumbers) {
    struct Case {
        std::string line38;
        std::string message;  // empty: none
        int kept;             // reflections analysed
        std::string wr2;
    } cases[] = {
        {kLine38, "", 867, "0.0691"},
        // A sigma not above 0 gives the reflection no weight: it is left out, as one that does
        // not read, and the weighted sums are those of the other reflections.
        {"   8   0   0      312.82      257.12      0.00 o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"0.00\" is not above 0: the reflection has no weight; "
         "reflection skipped !!",
         866, "0.0691"},
        {"   8   0   0      312.82      257.12     -5.00 o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"-5.00\" is not above 0: the reflection has no weight; "
         "reflection skipped !!",
         866, "0.0691"},
        // A small sigma above 0 is the file's own.
        {"   8   0   0      312.82      257.12      0.50 o", "", 867, "0.1213"},
        {"   8   0   0      312.82      257.12      ? o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"?\" is no number; reflection skipped !!", 866, "0.0691"},
        {"   8   0   0      312.82      257.12      . o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \".\" is no number; reflection skipped !!", 866, "0.0691"},
        {"   8   0   0      312.82      257.12     4g.43 o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"4g.43\" is no number; reflection skipped !!", 866, "0.0691"},
        {"   8   0   0      312.82      257.12       NaN o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"NaN\" is no number; reflection skipped !!", 866, "0.0691"},
        {"   8   0   0      312.82           ?     49.43 o",
         "  !! Line 38 of cu.fcf: _refln_F_squared_meas \"?\" is no number; reflection skipped !!", 866, "0.0691"},
        {"   8   0   0      312.82      257.12     49.43",
         "  !! Line 38 of cu.fcf: the line ends before _refln_observed_status; reflection skipped !!", 866, "0.0691"},
        {"   ?   0   0      312.82      257.12     49.43 o",
         "  !! Line 38 of cu.fcf: _refln_index_h \"?\" is no number; reflection skipped !!", 866, "0.0691"},
    };
    for (const Case& c : cases) {
        const std::string out = run_with(c.line38);
        SCOPED_TRACE(c.line38);
        std::string numbers = out;  // the console without the line that quotes the file
        if (c.message.empty()) {
            EXPECT_FALSE(holds(out, "!!")) << out;
        } else {
            EXPECT_TRUE(holds(out, line(c.message) + "\n")) << out;
            numbers.erase(numbers.find(c.message), c.message.size());
        }
        if (c.kept == 866) {
            const bool weightless = holds(c.message, "no weight");
            EXPECT_TRUE(holds(out, line(weightless ? "  !! 1 reflections of cu.fcf without a sigma above 0 have been left "
                                                     "out of the analysis !!\n"
                                                   : "  !! 1 unreadable reflection lines of cu.fcf have been skipped !!\n")))
                << out;
        }
        EXPECT_TRUE(holds(out, line("     Number of reflections                 =      " + std::to_string(c.kept) + "\n")))
            << out;
        EXPECT_TRUE(holds(out, line("     wR2 (for all data)   =     " + c.wr2 + "\n"))) << out;
        EXPECT_EQ(HKL_MODULE::N_REF, c.kept);
        for (const char* bad : {"NaN", "Infinity"}) EXPECT_FALSE(holds(numbers, bad)) << out;
    }
}

TEST_F(FcfDefects, ZeroRefinementSigmaOfList8) {
    // Eleven reflections, the first with a refinement sigma of 0: the ten others, one to each
    // group of the group tables.
    std::string text =
        "data_l8\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
        "_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_meas\n"
        " _refln_F_squared_sigma\n _refln_F_squared_calc\n _shelx_F_squared_multiplier\n _refln_d_spacing\n"
        " _shelx_refinement_sigma\n";
    for (int i = 0; i <= 10; ++i)
        text += "   " + std::to_string(i) + "   0   1  " + std::to_string(100 + 10 * i) + ".0 10.0 " +
                std::to_string(95 + 10 * i) + ".0 1.0 1.0 " + (i == 0 ? "0.00" : "10.0") + "\n";
    test_support::write_file("l8.fcf", text);
    GLOBAL_VARIABLES::FILENAME_IN.FCF = "l8.fcf";
    READ_FCF_FILE();
    const std::string out = console();
    EXPECT_TRUE(holds(out, line("  !! Line 18 of l8.fcf: _shelx_refinement_sigma \"0.00\" is not above 0: the reflection "
                                "has no weight; reflection skipped !!\n")))
        << out;
    EXPECT_TRUE(holds(out, line("     Number of reflections                 =       10\n")));
    for (const char* bad : {"NaN", "Infinity"}) EXPECT_FALSE(holds(out, bad)) << out;
}

}  // namespace
