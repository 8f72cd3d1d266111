// Whole-program runs of READ_SFRM: the listing of a frame header at the prompt.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/src/create_CIF/sfrm_fixture.h"

namespace {

using test_support::framed;
using test_support::info;
using test_support::RunResult;

}  // namespace

TEST(SfrmListing, FullListingAtThePrompt) {
    test_support::RunFolder dir;
    dir.write("mo_test_01_0001.sfrm", test_support::sfrm_file(test_support::reference_frame_records()));
    // The first line answers the pause of the missing settings file.
    const RunResult r = dir.run({}, "\nREAD_SFRM mo_test_01_0001.sfrm\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::string listing = framed("  . SFRM file: mo_test_01_0001.sfrm");
    for (const std::string& line : test_support::reference_full_listing()) listing += info(line);
    EXPECT_TRUE(test_support::holds(r.out, listing)) << r.out;
    // Only the program's own journal and log beside the frame.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.cfl", "mirvante.log", "mo_test_01_0001.sfrm"}));
}

TEST(SfrmListing, MissingFileGivesNoListing) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nREAD_SFRM gone.sfrm\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, "gone.sfrm does not exist !")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "SFRM file:")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, " > Scan #")) << r.out;
}

// What the listing could not show is said: values that do not read or do not fit their field
// are named in one line, and a file that is no frame says so instead of staying silent.
TEST(SfrmListing, UnreadValuesAndFilesWithoutHeaderAreSaid) {
    const std::string fault = "  !! Header values of f.sfrm not read or too wide for their field: ";
    const struct {
        std::string content;
        std::vector<std::string> said;
        std::vector<std::string> absent;
    } cases[] = {
        {test_support::sfrm_file(test_support::with_value(
             test_support::with_value(test_support::reference_frame_records(), "NFRAMES", "99999999999"), "NROWS",
             "2147483647")),
         {fault + "NFRAMES, NROWS !!", " > Frame size:       1024 x ********"},
         {"Number of frames", "Scan width"}},
        {std::string("\x7f""ELF\x02\x01\x01") + std::string(2000, '\0') + "\x13\x88\xff",
         {"  !! f.sfrm holds no frame header !!"},
         {"Header values", " > Scan #", " > Frame width"}},
    };
    for (const auto& c : cases) {
        test_support::RunFolder dir;
        dir.write("f.sfrm", c.content);
        const RunResult r = dir.run({}, "\nREAD_SFRM f.sfrm\nEND\n");
        EXPECT_EQ(r.status, 0);
        for (const std::string& line : c.said) EXPECT_TRUE(test_support::holds(r.out, info(line))) << line << "\n" << r.out;
        for (const std::string& text : c.absent) EXPECT_FALSE(test_support::holds(r.out, text)) << text << "\n" << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.cfl", "mirvante.log", "f.sfrm"}));
    }
}
