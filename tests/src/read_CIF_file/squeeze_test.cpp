// The SQUEEZE results file: which candidate is read, what the store holds after one or more
// reads, and the calls that read nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;

// The last line has leading blanks and a quoted blank, so comparing it with held() shows that
// lines are stored as they stand. The tests expect 7 as the count; a line added here changes that
// number.
const std::vector<std::string> kResults = {
    "# SQUEEZE RESULTS (APPEND TO CIF)",
    "loop_",
    "  _platon_squeeze_void_nr",
    "  _platon_squeeze_void_average_x",
    "  _platon_squeeze_void_volume",
    "  _platon_squeeze_void_count_electrons",
    "   1  -0.012  0.250  412  98 ' '",
};

std::string text_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Walks the store from 1 to SQUEEZE_FILE_LINES_NB, as its index is 1-based, so one comparison
// checks both the count and the texts. A count of 0 gives an empty vector.
std::vector<std::string> held() {
    std::vector<std::string> lines;
    for (int k = 1; k <= SQUEEZE_FILE_LINES_NB; ++k) lines.push_back(SQUEEZE_FILE_LINES(k));
    return lines;
}

class SqueezeFileTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    }
    // What the output CIF received.
    std::string output() {
        // Text still buffered in the unit would be missing from the file read by name on the next
        // line.
        base::flush_unit(CIF_MODULE::CIF_UNIT);
        return test_support::read_file("out.cif");
    }
};

TEST_F(SqueezeFileTest, TheResultsFileIsHeldWholeAndMarksTheStructureSqueezed) {
    test_support::write_file("platon.sqf", text_of(kResults));
    READ_SQUEEZE_FILE("");
    EXPECT_TRUE(SQUEEZE_APPLIED);
    EXPECT_EQ(SQUEEZE_FILE_NAME, "platon.sqf");
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 7);
    EXPECT_EQ(held(), kResults);
    EXPECT_EQ(SQUEEZE_FILE_LINES(8), "?");
    EXPECT_FALSE(base::unit_is_open(SQUEEZE_UNIT));
}

TEST_F(SqueezeFileTest, TheFirstExistingCandidateIsRead) {
    struct Case {
        std::vector<std::string> files;
        const char* name;    // the argument
        const char* chosen;  // "" when none is read
    };
    // The first four rows pair a name with sqz.sqf, which comes after it. An empty argument also
    // gives the name .sqf, and the trailing blanks of "job  " are dropped. In the last row job.sqf
    // exists but is not asked for, so nothing is read.
    const std::vector<Case> cases = {
        {{"platon.sqf", "sqz.sqf"}, "", "platon.sqf"},
        {{"platon_sqr.sqf", "sqz.sqf"}, "", "platon_sqr.sqf"},
        {{".sqf", "sqz.sqf"}, "", ".sqf"},
        {{"job.sqf", "sqz.sqf"}, "job  ", "job.sqf"},
        {{"sqz.sqf"}, "", "sqz.sqf"},
        {{"platon.sqf.bak", "job.sqf"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A read adds to the store and changes the name tried first, so each row needs the globals
        // back at their start values.
        MIRVANTE_INIT();
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry);
        // Each file holds its own name as its only line, so the text in the store tells which file
        // was read.
        for (const std::string& f : c.files) test_support::write_file(f, f + "\n");
        READ_SQUEEZE_FILE(c.name);
        if (*c.chosen == '\0') {
            EXPECT_FALSE(SQUEEZE_APPLIED);
            EXPECT_EQ(SQUEEZE_FILE_NAME, "platon.sqf");
            EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 0);
        } else {
            EXPECT_TRUE(SQUEEZE_APPLIED);
            EXPECT_EQ(SQUEEZE_FILE_NAME, c.chosen);
            EXPECT_EQ(held(), std::vector<std::string>{c.chosen});
        }
    }
}

TEST_F(SqueezeFileTest, ReadsAddToTheStoreAndTheNameReadIsTriedFirstNextTime) {
    std::vector<std::string> long_file;
    for (int k = 1; k <= 700; ++k) long_file.push_back("line " + std::to_string(k));
    test_support::write_file("platon_sqr.sqf", text_of(long_file));
    READ_SQUEEZE_FILE("");
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 700);  // more than the 500 lines of older stores: none lost
    EXPECT_EQ(SQUEEZE_FILE_LINES(700), "line 700");

    test_support::write_file("platon.sqf", text_of(kResults));
    // platon.sqf now exists too, but the last name read goes first. The two lines here bring the
    // count from 700 to 702, and the 300-character line is cut to 256.
    test_support::write_file("platon_sqr.sqf", "again\n" + std::string(300, 'x') + "\n");
    READ_SQUEEZE_FILE("");
    EXPECT_EQ(SQUEEZE_FILE_NAME, "platon_sqr.sqf");
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 702);
    EXPECT_EQ(SQUEEZE_FILE_LINES(700), "line 700");
    EXPECT_EQ(SQUEEZE_FILE_LINES(701), "again");
    EXPECT_EQ(SQUEEZE_FILE_LINES(702), std::string(256, 'x'));

    // An empty file still marks the structure squeezed.
    test_support::write_file("platon_sqr.sqf", "");
    READ_SQUEEZE_FILE("");
    EXPECT_TRUE(SQUEEZE_APPLIED);
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 702);
}

TEST_F(SqueezeFileTest, WithoutAFileOrWithTheOptionOffTheStructureIsNotSqueezed) {
    test_support::write_file("platon.sqf", text_of(kResults));
    READ_SQUEEZE_FILE("");
    ASSERT_TRUE(SQUEEZE_APPLIED);
    const std::string written = output();

    INCLUDE_SQUEEZE = false;  // NO_SQZ on the command line
    READ_SQUEEZE_FILE("");
    EXPECT_FALSE(SQUEEZE_APPLIED);
    // Only the flag is cleared: the 7 lines stay in the store, so a count above 0 does not mean
    // that the structure is squeezed.
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 7);

    INCLUDE_SQUEEZE = true;
    std::filesystem::remove("platon.sqf");
    READ_SQUEEZE_FILE("");
    EXPECT_FALSE(SQUEEZE_APPLIED);
    EXPECT_EQ(held(), kResults);
    EXPECT_EQ(output(), written);  // nothing more for the output CIF
}

TEST_F(SqueezeFileTest, AFileThatCannotBeOpenedChangesNothing) {
    test_support::write_file("sqz.sqf", text_of(kResults));
    std::filesystem::permissions("sqz.sqf", std::filesystem::perms::none);
    // If the file opens in spite of its mode, the failure cannot be produced, and the test is
    // skipped rather than failed.
    if (std::FILE* f = std::fopen("sqz.sqf", "r")) {  // running with rights that ignore modes
        std::fclose(f);
        GTEST_SKIP();
    }
    // Set beforehand so that the false expected below must come from the call and not from the
    // start value.
    SQUEEZE_APPLIED = true;
    READ_SQUEEZE_FILE("");
    EXPECT_EQ(console(), test_support::info(" !! sqz.sqf cannot be opened !!"));
    EXPECT_FALSE(SQUEEZE_APPLIED);
    EXPECT_EQ(SQUEEZE_FILE_NAME, "platon.sqf");
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 0);
}

TEST(GrowingTexts, AnElementNotStoredReadsAsTheStartValue) {
    MIRVANTE_MODULE::GrowingTexts a, b;
    EXPECT_EQ(a(3), "?");  // looked at, not stored
    // Reading a(3) must not count as growth, or a would differ from the empty b.
    EXPECT_TRUE(a == b);
    b(2) = "x";
    EXPECT_EQ(b(1), "?");
    EXPECT_FALSE(a == b);
    a(2) = "x";
    EXPECT_TRUE(a == b);
}

}  // namespace
