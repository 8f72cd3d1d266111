// Framed comment lines of the output CIF.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"

namespace {

// Each test writes into a fresh out.cif bound to CIF_UNIT and compares what reached the file
// through lines(). The unit is program-wide state, so it is opened before and closed after each
// test, while the temporary folder is a member and lasts as long as the fixture.
class CifLinesTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no line is written to a unit that
    // did not open.
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, tmp_.file("out.cif"), base::OpenMode::Replace), 0);
    }
    void TearDown() override { base::close_unit(CIF_MODULE::CIF_UNIT); }
    // The unit is closed first so that buffered text is in the file before it is read. Call it
    // after the last write of a test; TearDown then closes the unit a second time.
    std::vector<std::string> lines() {
        base::close_unit(CIF_MODULE::CIF_UNIT);
        return test_support::lines_of(test_support::read_file(tmp_.file("out.cif")));
    }
    test_support::TempFolder tmp_;
};

// Pads the body to 78 characters between the two signs, which gives 80 columns: the 6 characters
// of " ===EN" get 72 blanks. A body above 78 would wrap the unsigned subtraction, so the longest
// lines below are spelled out by hand.
std::string framed(const std::string& body) { return "#" + body + std::string(78 - body.size(), ' ') + "#"; }

TEST_F(CifLinesTest, LeftAlignedLines) {
    const std::string t76(76, 'x');
    struct Case {
        std::string text, line;
    };
    // Ordinary text follows the opening sign after one blank, so 77 characters fit; text that
    // begins with "===END" in its first column follows directly, so 78 fit. One blank before
    // "===END" makes it ordinary text again, and trailing blanks do not count.
    const std::vector<Case> cases = {
        {"", framed("")},
        {"      ", framed("")},
        {"===EN", framed(" ===EN")},  // five characters are never an end line
        {"===END of the CIF   ", framed("===END of the CIF")},
        {" ===END", framed("  ===END")},
        {"  indented text", framed("   indented text")},
        {t76, "# " + t76 + " #"},
        {"===END" + std::string(71, '-'), "#===END" + std::string(71, '-') + " #"},
        {t76 + "z", "# " + t76 + "z#"},                                         // 77: the most
        {"===END" + std::string(72, '-'), "#===END" + std::string(72, '-') + "#"},  // 78
    };
    for (const Case& c : cases) CIF_MODULE::WRITE_CIF_LINE(c.text);
    const auto got = lines();
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(got[i], cases[i].line);
    }
}

TEST_F(CifLinesTest, CentredLines) {
    CIF_MODULE::CENTER_CIF_LINE("14 characters.");
    // An odd remainder puts the extra blank on the right: 78 - 15 = 63, split into 31 and 32.
    CIF_MODULE::CENTER_CIF_LINE("fifteen chars..");
    CIF_MODULE::CENTER_CIF_LINE(std::string(76, 'c'));
    CIF_MODULE::CENTER_CIF_LINE("   ");
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "#" + std::string(32, ' ') + "14 characters." + std::string(32, ' ') + "#");
    EXPECT_EQ(got[0].find("14"), 33u);  // columns 34 to 47
    EXPECT_EQ(got[1], "#" + std::string(31, ' ') + "fifteen chars.." + std::string(32, ' ') + "#");
    EXPECT_EQ(got[2], "# " + std::string(76, 'c') + " #");
    EXPECT_EQ(got[3], framed(""));
}

// A text too long for one frame goes on over further framed lines, cut at the last blank
// that fits (else at the width): nothing is lost and every line closes in column 80.
TEST_F(CifLinesTest, OverLongTextGoesOnOverFramedLines) {
    const std::string word(40, 'w');
    const std::string unbroken(100, 'y');
    CIF_MODULE::WRITE_CIF_LINE("before");
    // The text up to the second word takes 81 characters, so the cut falls on the blank between
    // the words and that blank is dropped; the second word and " tail" take 45.
    CIF_MODULE::WRITE_CIF_LINE(word + " " + word + " tail");
    CIF_MODULE::WRITE_CIF_LINE(unbroken);
    // The end line takes 78 of the 106 characters, and the remaining 28 continue as ordinary text
    // with the leading blank.
    CIF_MODULE::WRITE_CIF_LINE("===END" + unbroken);
    CIF_MODULE::CENTER_CIF_LINE(unbroken);  // a title is cut to 76
    CIF_MODULE::WRITE_CIF_LINE("after");
    const auto got = lines();
    const std::vector<std::string> want = {
        framed(" before"),
        framed(" " + word),
        framed(" " + word + " tail"),
        "# " + std::string(77, 'y') + "#",
        framed(" " + std::string(23, 'y')),
        "#===END" + std::string(72, 'y') + "#",
        framed(" " + std::string(28, 'y')),
        "# " + std::string(76, 'y') + " #",
        framed(" after"),
    };
    EXPECT_EQ(got, want);
    for (const auto& l : got) EXPECT_EQ(l.size(), 80u);
}

}  // namespace
