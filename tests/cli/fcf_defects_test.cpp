// READ_FCF through the real program on a copy of a list-4 Fo/Fc file (tests/data/real/shelx/
// cu3182Isup2.hkl read as .fcf) with one sigma of zero and one that is no number: the console
// names both reflections and leaves them out (the first has no weight, the second no sigma),
// and no NaN or Infinity is printed.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

// The real file with the sigma of 8 0 0 (line 38) set to 0 and that of 4 1 0 (line 42) to "?".
std::string defective_copy() {
    std::string text = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl");
    const auto change = [&](const std::string& from, const std::string& to) {
        text = test_support::changed_text(text, from, to);
        EXPECT_FALSE(text.empty()) << from;
    };
    change("   8   0   0      312.82      257.12     49.43 o", "   8   0   0      312.82      257.12      0.00 o");
    change("   4   1   0      569.31      556.38     17.21 o", "   4   1   0      569.31      556.38         ? o");
    return text;
}

TEST(FcfDefectsCli, ZeroAndUnreadableSigmasAreNamed) {
    for (const bool weights : {false, true}) {
        SCOPED_TRACE(weights ? "with the WGHT line of the result file" : "without a result file");
        Folder dir;
        dir.write("cu.fcf", defective_copy());
        if (weights) dir.write("cu.res", "TITL cu\nWGHT    0.0366    0.9000\nEND\n");
        const RunResult r = dir.run({}, "READ_FCF cu.fcf\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(
            r.out,
            {line("  >> FCF file name: cu.fcf"),
             line("  !! Line 38 of cu.fcf: _refln_F_squared_sigma \"0.00\" is not above 0: the reflection has no "
                  "weight; reflection skipped !!"),
             line("  !! Line 42 of cu.fcf: _refln_F_squared_sigma \"?\" is no number; reflection skipped !!"),
             line("  !! 1 unreadable reflection lines of cu.fcf have been skipped !!"),
             line("  !! 1 reflections of cu.fcf without a sigma above 0 have been left out of the analysis !!"),
             line("     Number of reflections                 =      865"),
             line(std::string("     wR2 (for all data)   =     ") + (weights ? "0.0863" : "0.0692"))}))
            << r.out;
        for (const char* bad : {"NaN", "Infinity"}) EXPECT_FALSE(holds(r.out, bad)) << r.out;
    }
}

// A blank line inside the reflection loop is white space, a comment line among the rows too:
// the real file with a blank line after row 100 and a comment further on reads as the unchanged
// file (every reflection, the same console); the loop ends at the next item or block.
TEST(FcfDefectsCli, ABlankLineInsideTheLoopEndsNoRows) {
    const std::string real = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl");
    std::string broken = real;
    std::size_t row = broken.find("\n   ", broken.find("_refln_observed_status"));
    for (int i = 0; i < 100; ++i) row = broken.find('\n', row + 1);
    broken.insert(row + 1, "\n");
    for (int i = 0; i < 200; ++i) row = broken.find('\n', row + 1);
    broken.insert(row + 1, "# the next rows\n\n");
    const auto session = [](const std::string& text) {
        Folder dir;
        dir.write("cu.fcf", text);
        return dir.run({}, "READ_FCF cu.fcf\nxx\n");
    };
    const RunResult unchanged = session(real);
    ASSERT_TRUE(holds(unchanged.out, line("     Number of reflections                 =      867"))) << unchanged.out;
    EXPECT_EQ(session(broken).out, unchanged.out);
    EXPECT_EQ(session(broken + "\ndata_next\n_cell_length_a 5\n").out, unchanged.out);
}

}  // namespace
