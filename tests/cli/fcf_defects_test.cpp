// READ_FCF through the real program on a copy of a list-4 Fo/Fc file (tests/data/real/shelx/
// cu3182Isup2.hkl read as .fcf) with one sigma of zero and one that is no number: the console
// names both reflections and leaves them out (the first has no weight, the second no sigma),
// and no NaN or Infinity is printed; lines are read whole up to a CIF line's length, a longer
// one refuses the file.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

// The real file, read whole.
std::string real_fcf() { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl"); }

// A session that reads the text as cu.fcf, then the keywords given.
RunResult read_fcf(const std::string& text, const std::string& then = "") {
    Folder dir;
    dir.write("cu.fcf", text);
    return dir.run({}, "READ_FCF cu.fcf\n" + then + "xx\n");
}

// The real file with the sigma of 8 0 0 (line 38) set to 0 and that of 4 1 0 (line 42) to "?".
std::string defective_copy() {
    std::string text = real_fcf();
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
    const std::string real = real_fcf();
    std::string broken = real;
    std::size_t row = broken.find("\n   ", broken.find("_refln_observed_status"));
    for (int i = 0; i < 100; ++i) row = broken.find('\n', row + 1);
    broken.insert(row + 1, "\n");
    for (int i = 0; i < 200; ++i) row = broken.find('\n', row + 1);
    broken.insert(row + 1, "# the next rows\n\n");
    const RunResult unchanged = read_fcf(real);
    ASSERT_TRUE(holds(unchanged.out, line("     Number of reflections                 =      867"))) << unchanged.out;
    EXPECT_EQ(read_fcf(broken).out, unchanged.out);
    EXPECT_EQ(read_fcf(broken + "\ndata_next\n_cell_length_a 5\n").out, unchanged.out);
}

// The text with the line `from` made `width` characters long: blanks after its first `keep`
// characters (all of them by default), then the rest of the line and `tail`.
std::string widened(const std::string& text, const std::string& from, std::size_t width, const std::string& tail = "",
                    std::size_t keep = std::string::npos) {
    const std::string head = from.substr(0, keep), rest = keep < from.size() ? from.substr(keep) : std::string();
    const std::size_t fill = width - head.size() - rest.size() - tail.size();
    const std::string to = head + std::string(fill, ' ') + rest + tail;
    EXPECT_EQ(to.size(), width);
    const std::string changed = test_support::changed_text(text, from + "\n", to + "\n");
    EXPECT_FALSE(changed.empty()) << from;
    return changed;
}

constexpr const char* kFirstRow = "   2   0   0    11593.84     9744.94    256.49 o";

// An Fo/Fc file is a CIF, whose lines hold up to 2048 characters: each is read whole. The real
// file with the title followed by a comment, the last name of the loop header followed by
// blanks, a row with the blanks before its status flag and another with a comment after it, each
// line 300 characters long, reads as the unchanged file (a line cut at 256 characters loses the
// flag of the first row and with it the reflection).
TEST(FcfDefectsCli, LinesOfThreeHundredCharactersAreReadWhole) {
    const std::string real = real_fcf();
    std::string wide = widened(real, "_shelx_title ' Se001_0m in P2(1)2(1)2(1)'", 300, "# the refinement's title");
    wide = widened(wide, " _refln_observed_status", 300);
    wide = widened(wide, kFirstRow, 300, "", 46);
    wide = widened(wide, "   4   0   0      163.70      166.53     16.72 o", 300, "# padded");
    const std::string then = "WRITE_CELL\nWRITE_SG\n";
    const RunResult unchanged = read_fcf(real, then);
    ASSERT_TRUE(holds(unchanged.out, line("     Number of reflections                 =      867"))) << unchanged.out;
    const RunResult read = read_fcf(wide, then);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, unchanged.out);
}

// A line longer than a CIF line is never cut: the file is refused by name before anything of it
// is taken. The cell and the reflections held stay those of thpp (the next Fo/Fc file replaces
// thpp.hkl's 14205 reflections), and the session goes on.
TEST(FcfDefectsCli, ALineLongerThanACifLineRefusesTheFileByName) {
    Folder dir;
    const std::string data = MIRVANTE_TEST_DATA;
    dir.write("cu.fcf", real_fcf());
    dir.write("long.fcf", widened(real_fcf(), kFirstRow, 2049, "", 46));
    for (const char* name : {"thpp.ins", "thpp.hkl"}) dir.write(name, test_support::read_file(data + "/shelx/" + name));
    const RunResult r =
        dir.run({}, "READ_INS thpp.ins\nFILE thpp.hkl\nREAD_FCF long.fcf\nWRITE_CELL\nREAD_FCF cu.fcf\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  >> FCF file name: long.fcf"),
                                 line(" !! long.fcf is not a CIF file: its line 35 holds 2049 characters, more than the "
                                      "2048 of a CIF line !!"),
                                 line("    >> Input command: WRITE_CELL"),
                                 line("                 .      a =        6.9196(1) A"),
                                 line("  . The 14205 reflections held (thpp.hkl) are replaced by the 867 of cu.fcf.")}))
        << r.out;
    // Nothing of the refused file is analysed.
    const std::string refused = r.out.substr(r.out.find("long.fcf"), r.out.find("Input command: WRITE_CELL") -
                                                                           r.out.find("long.fcf"));
    EXPECT_FALSE(holds(refused, "Number of reflections")) << refused;
}

}  // namespace
