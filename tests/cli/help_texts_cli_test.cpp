// Whole-program runs of the HFIX reference text at the prompt and of a one-shot action banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

}  // namespace

// HFIX and SHELXL_HFIX are two spellings of one keyword, and each must print the whole text; xx
// then ends the session.
TEST(HelpTextsCli, HfixTwiceAtThePromptPrintsTheTextTwice) {
    Folder dir;
    const RunResult r = dir.run({}, "HFIX\nSHELXL_HFIX\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> text = {
        "   SHELXL HFIX instructions :",
        "    . Acetylenic C-H           : HFIX  163   -1.20 C ",
        "    . idealized water molecule (O-H dist = 0.88 A, H-H dist = 1.37 A) ",
        "    variation with temperature is caused by libration."};
    // The doubled list asks for a second full copy after the first, so a second printing that
    // stops early does not pass.
    std::vector<std::string> twice = text;
    twice.insert(twice.end(), text.begin(), text.end());
    EXPECT_TRUE(in_order(r.out, twice));
    // The count fixes the number of printings at exactly two, using a row of the AFIX table that
    // the list above leaves out.
    EXPECT_EQ(count_of(r.out, "    AFIX m =     1     2     3     4   4[N]  3[N]  15[B]  8[O]     9   9[N]   16"), 2);
}

TEST(HelpTextsCli, ExtractCifBannerIsFramedWithDots) {
    Folder dir;
    const RunResult r = dir.run({"EXTRACT_CIF"}, "");
    // Without a file to read, the action fails.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    // The frame is 65 characters wide after a margin of six: the blank row is 1 + 63 + 1, and the
    // title row fills the same 63 with 23 blanks, 18 characters of title and 22 blanks.
    const std::string dots = "      " + std::string(65, '.');
    EXPECT_TRUE(in_order(r.out, {"   ", dots, "      ." + std::string(63, ' ') + ".",
                                 "      ." + std::string(23, ' ') + "MIRVANTE routine :" + std::string(22, ' ') + ".",
                                 "      .extraction of .CIF files from a multiple structures .CIF file.", dots, "   ",
                                 "   A global multiple CIF file name has to be given as argument for this purpose !!"}));
}
