// The cell metrics listing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace CellMetrics_Tools;
using test_support::lines_of;

// The listing of the cubic cell a = 10 in the default frame.
const std::vector<std::string> CUBIC_TEN = {
    "",
    "        Metric information:",
    "        -------------------",
    "",
    " => Direct cell parameters:",
    "",
    "         a =      10.0000      b =      10.0000      c =      10.0000",
    "     alpha =       90.000   beta =       90.000  gamma =       90.000",
    "                        Direct Cell Volume =    1000.0000",
    "",
    " => Reciprocal cell parameters:",
    "",
    "         a*=     0.100000      b*=     0.100000      c*=     0.100000",
    "     alpha*=       90.000   beta*=       90.000  gamma*=       90.000",
    "                    Reciprocal Cell Volume =   0.00100000",
    "",
    " => Direct and Reciprocal Metric Tensors:",
    "",
    "                   GD                                       GR",
    "    100.0000      0.0000      0.0000          0.010000    0.000000    0.000000",
    "      0.0000    100.0000      0.0000          0.000000    0.010000    0.000000",
    "      0.0000      0.0000    100.0000          0.000000    0.000000    0.010000",
    "",
    " =>  Cartesian frame: z // c; y is in the bc-plane; x is along y ^ z = a*  ",
    "",
    "     Crystal_to_Orthonormal_Matrix              Orthonormal_to_Crystal Matrix",
    "              Cr_Orth_cel                               Orth_Cr_cel  ",
    // The off-diagonal elements are the single cosine of 90 degrees times the lengths (or
    // their quotients), so some show as negative zeros.
    "     10.0000      0.0000      0.0000          0.100000    0.000000    0.000000",
    "      0.0000     10.0000      0.0000         -0.000000    0.100000    0.000000",
    "      0.0000      0.0000     10.0000         -0.000000   -0.000000    0.100000",
    "",
    "     Busing-Levy B-matrix: Hc=B.H            Inverse of the Busing-Levy B-matrix",
    "                BL_M                                      BL_Minv  ",
    "    0.100000   -0.000000   -0.000000           10.0000      0.0000      0.0000",
    "    0.000000    0.100000   -0.000000            0.0000     10.0000      0.0000",
    "    0.000000    0.000000    0.100000            0.0000      0.0000     10.0000",
};

// Sends the console into a string stream for the length of one test, so that a listing can be
// compared as text. SetUp and TearDown bracket the test body, and gtest builds a new fixture for
// each TEST_F, so no text carries over from one test to the next.
class CellListingTest : public ::testing::Test {
protected:
    // The console is given the address of a member of this fixture, so the redirection must be
    // undone before the fixture is destroyed.
    void SetUp() override { base::console::set_output(&console_); }
    void TearDown() override {
        // The flush comes first so that pending text still goes to console_; the pointer is then
        // withdrawn while the stream is still alive.
        base::console::flush();
        base::console::set_output(nullptr);
    }
    // Flushes before reading, or the end of a listing could still be pending and the text come out
    // short. Reading does not empty the stream: a second call returns the earlier text again, with
    // whatever was added since.
    std::string console_text() {
        base::console::flush();
        return console_.str();
    }
    std::ostringstream console_;
};

TEST_F(CellListingTest, CubicCellOnAGivenUnit) {
    test_support::TempFolder dir;
    const std::string path = dir.file("cell.txt");
    Cell_Type c;
    SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, c);
    ASSERT_EQ(base::open_unit(33, path, base::OpenMode::Replace), 0);
    Print_Cell_Metrics(c, 33);
    // The unit is closed before the file is read back, so that the whole listing is on disk.
    base::close_unit(33);
    EXPECT_EQ(lines_of(test_support::read_file(path)), CUBIC_TEN);
    // A listing sent to unit 33 must leave no copy on the console.
    EXPECT_EQ(console_text(), "");
}

TEST_F(CellListingTest, WithoutAUnitTheListingGoesToTheConsole) {
    Cell_Type c;
    SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, c);
    Print_Cell_Metrics(c);
    EXPECT_EQ(lines_of(console_text()), CUBIC_TEN);
}

TEST_F(CellListingTest, FrameLineOfEachCartesianFrame) {
    struct Case {
        const char* code;
        const char* line;
    };
    const Case cases[] = {
        {"CA", " =>  Cartesian frame: z // c; y is in the bc-plane; x is along y ^ z = a*  "},
        {"BA", " =>  Cartesian frame: y // b; z is in the bc-plane; x is y ^ z = a*   "},
        {"BC", " =>  Cartesian frame: y // b; x is in the ab-plane; z is x ^ y = c*   "},
        {"AC", " =>  Cartesian frame: x // a; z is along c*; y is within the ab-plane   "},
        // "CB" describes its own frame (c along z, b* along y), not the default one.
        {"CB", " =>  Cartesian frame: z // c; y is along b*; x is within the ac-plane   "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // console_text() does not consume what it returns. Without this reset the second case
        // would see 72 lines, and lines[23] would still be the frame line of the first case.
        console_.str("");
        Cell_Type c;
        SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, c, k.code);
        // Unit 6 is the console here: the listing is read back through console_text(), with no
        // unit opened.
        Print_Cell_Metrics(c, 6);
        const std::vector<std::string> lines = lines_of(console_text());
        // The listing has a fixed layout of 36 lines, as in CUBIC_TEN, where index 6 is the
        // lengths, 8 the volume and 23 the frame. The size is asserted first because a shorter
        // listing would make the indexing below run past the end.
        ASSERT_EQ(lines.size(), 36u);
        EXPECT_EQ(lines[23], k.line);
        // The triclinic numbers of the direct-cell lines.
        EXPECT_EQ(lines[6], "         a =       7.1000      b =       8.3000      c =      11.9000");
        EXPECT_EQ(lines[8], "                        Direct Cell Volume =     668.3531");
    }
}

// A number that does not fit its field is replaced by asterisks of the same width, so the columns
// after it stay in place. The volume 1000 * 1000 * 2000 = 2000000000.0000 needs 15 characters and
// has 12.
TEST_F(CellListingTest, TooWideValuesFillTheirFieldsWithAsterisks) {
    Cell_Type c;
    SET_CRYSTAL_CELL({1000, 1000, 2000}, {90, 90, 90}, c);
    Print_Cell_Metrics(c, 6);
    const std::vector<std::string> lines = lines_of(console_text());
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[8], "                        Direct Cell Volume = ************");  // 2e9 in F12.4
    EXPECT_EQ(lines[21].substr(24, 12), "4000000.0000");
}

}  // namespace
