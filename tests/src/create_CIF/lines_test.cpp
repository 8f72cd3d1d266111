// The line primitives of the output CIF: plain lines, section banners, and the current CIF
// target that a driver's own file takes over for a while.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Units.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

const std::string kRule = "#" + std::string(78, '-') + "#";

std::string centred(const std::string& title, int before) {
    return "#" + std::string(static_cast<std::size_t>(before), ' ') + title +
           std::string(78 - static_cast<std::size_t>(before) - title.size(), ' ') + "#";
}

class CifLinesOut : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    }
    std::vector<std::string> lines() {
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        return test_support::lines_of(test_support::read_file("out.cif"));
    }
};

using CifNoTarget = test_support::AppTest;

}  // namespace

TEST_F(CifLinesOut, PlainLineKeepsLeadingBlanks) {
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "  two before, three after   ");
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "    ");
    EXPECT_EQ(lines(), (std::vector<std::string>{"  two before, three after", ""}));
}

// Every banner has five lines ending in a line of one blank, except "EMBEDDED CIF FILES"
// (four); the four-line form is kept on its own for the import.cif reflection banners.
TEST_F(CifLinesOut, SectionBanners) {
    WRITE_CIF_SECTION("HKL DATA");
    WRITE_CIF_SECTION("ABSORPTION CORRECTION  ");
    WRITE_CIF_SECTION("EMBEDDED CIF FILES  ");
    WRITE_CIF_SECTION("");
    WRITE_CIF_SECTION(std::string(80, 't'));
    WRITE_CIF_BANNER("END OF CIF FILE");
    const std::vector<std::string> want = {
        "", kRule, centred("HKL DATA", 35), kRule, " ",
        "", kRule, centred("ABSORPTION CORRECTION", 28), kRule, " ",
        "", kRule, centred("EMBEDDED CIF FILES", 30), kRule,
        "", kRule, centred("", 0), kRule, " ",
        "", kRule, centred(std::string(76, 't'), 1), kRule, " ",
        "", kRule, centred("END OF CIF FILE", 31), kRule,
    };
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(centred("ABSORPTION CORRECTION", 28).substr(50), std::string(29, ' ') + "#");
}

// A driver's file takes the writers' lines while it is the target; closing it gives them back
// to the output CIF, which stayed open all the while.
TEST_F(CifLinesOut, DriverFileIsTheTargetUntilClosed) {
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "before");
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(43, "driver.cif"), 0);
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, 43);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "driver");
    CIF_MODULE::CLOSE_CIF_TARGET();
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_FALSE(base::unit_is_open(43));
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "after");
    CIF_MODULE::CLOSE_CIF_TARGET();  // the output CIF itself is never closed this way
    EXPECT_TRUE(base::unit_is_open(CIF_MODULE::OUTPUT_CIF_UNIT));
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(43, "driver.cif", true), 0);  // at its end
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "appended");
    CIF_MODULE::CLOSE_CIF_TARGET();

    EXPECT_EQ(lines(), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(test_support::lines_of(test_support::read_file("driver.cif")),
              (std::vector<std::string>{"driver", "appended"}));
}

TEST_F(CifLinesOut, FailedOpenKeepsTheTarget) {
    EXPECT_NE(CIF_MODULE::OPEN_CIF_TARGET(43, "no_such_folder/driver.cif"), 0);
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
}

// With no CIF connected the lines go nowhere and nothing fails.
TEST_F(CifNoTarget, WritesWithoutAnOpenCifAreDropped) {
    ASSERT_FALSE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
    WRITE_CIF_SECTION("HKL DATA");
    CIF_MODULE::WRITE_CIF_LINE("a remark");
    CIF_MODULE::CENTER_CIF_LINE("a title");
    EXPECT_EQ(console(), "");
}

// A label is bare whenever it can be, else quoted whole; short labels keep their columns.
TEST(CifLabelValue, BareWhenItCanBeElseQuotedWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"C1", "C1  "},         {"C101A", "C101A"},    {"C1'", "C1' "},      {"C 1", "'C 1'"},
        {"?", "'?' "},          {".", "'.' "},          {"_x", "'_x'"},       {"'x", "\"'x\""},
        {"a' b", "\"a' b\""},   {"", "''  "},          {"N2   ", "N2  "},
    };
    for (const auto& [label, value] : cases) EXPECT_EQ(cif_label_value(label, 4), value) << label;
    EXPECT_EQ(cif_label_value("C1"), "C1");
}
