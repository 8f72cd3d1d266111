// Line columns, file tests, small values and console messages of MACROS_MODULE, and the stop
// on a missing file.
#include "src/macros.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Console.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/fcf_mod.h"
#include "src/mirvante_mod.h"
#include "tests/base/temp_folder.h"
#include "tests/base/console_capture.h"
#include "tests/src/app_fixture.h"

namespace fs = std::filesystem;
using namespace MACROS_MODULE;
using test_support::read_file;
using test_support::write_file;

using test_support::ConsoleCapture;

namespace {

// A fresh empty folder that is the current folder while the test runs.
class InTempFolder : public test_support::InTempFolderTest {
protected:
    // GoogleTest runs this even after a failed ASSERT has ended the test early, so a log still
    // open on unit 2 or a logging switch left on does not leak into the next test.
    void TearDown() override {
        base::close_all_units();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
    }
};

// Starts n at -1, which no correct count can be, so a call that leaves n untouched shows up as a
// mismatch instead of passing as an empty line.
int nb_col(std::string_view line) {
    int n = -1;
    GET_NB_COL(line, n);
    return n;
}

// The column count done the long way, step by step as the count was first laid down: a
// left-adjusted work copy, the text up to the first double quote dropped, and a column start
// wherever a non-blank follows a blank from the position after the second double quote on.
int nb_col_reference(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    std::string w = line.substr(first);
    // The adjusted text starts with a non-blank, so its first column is counted here and the loop
    // below adds only later starts. When there is a quote, this one column covers everything up to
    // the closing quote.
    int count = 1;
    std::size_t s = 1;  // 1-based start position
    if (const std::size_t q = w.find('"'); q != std::string::npos) {
        w = w.substr(q + 1);
        const std::size_t r = w.find('"');
        // r is 0-based and s is 1-based, so r + 2 is the position just after the closing quote.
        // For "a b" c the cut text is a b" c with r = 3 and s = 5; the c at position 6 follows a
        // blank, giving two columns. Without a closing quote the scan starts right after the
        // single quote.
        s = r == std::string::npos ? 1 : r + 2;
    }
    const std::size_t last = w.find_last_not_of(' ');
    // Nothing but blanks may follow the quote; trimmed is then 0 and the loop does not run,
    // leaving the count at 1.
    const std::size_t trimmed = last == std::string::npos ? 0 : last + 1;
    // The test i != 1 must come before w[i - 2], which would otherwise read before the start of
    // the text. Text glued to the closing quote is preceded by that quote and not by a blank, so
    // it opens no new column.
    for (std::size_t i = s; i <= trimmed; ++i)
        if (w[i - 1] != ' ' && i != 1 && w[i - 2] == ' ') ++count;
    return count;
}

}  // namespace

// ---- Line columns -------------------------------------------------------------------------

TEST(GetNbCol, CountsAndSplitsTheSameColumns) {
    struct Case {
        std::string line;
        std::vector<std::string> columns;
    };
    // Each row is checked against both the count and the split, so the two functions cannot drift
    // apart on which blanks separate columns.
    const Case cases[] = {
        {"", {}},
        {"     ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"   a", {"a"}},
        {"a\tb", {"a\tb"}},                      // a tab does not separate
        {"\"a b\" c", {"\"a b\"", "c"}},         // the quoted part is one column
        {"x \"a b\" y", {"x \"a b\"", "y"}},     // what precedes the quote joins it
        {"\"a b\"", {"\"a b\""}},
        {"\"a b\"c d", {"\"a b\"c", "d"}},       // text glued to the closing quote
        {"\"a b", {"\"a", "b"}},                 // a single double quote
        {"x y \"a b", {"x y \"a", "b"}},
        {"x \" a b", {"x \"", "a", "b"}},
        {"  1   2   3  123.45    6.78   1  ", {"1", "2", "3", "123.45", "6.78", "1"}},
        {"FILE \"my data.hkl\" 3 \"x\"", {"FILE \"my data.hkl\"", "3", "\"x\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line: [" + c.line + "]");
        EXPECT_EQ(nb_col(c.line), static_cast<int>(c.columns.size()));
        const std::vector<std::string_view> got = split_columns(c.line);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.columns);
    }
}

// The argument columns: every pair of double quotes keeps its blanks, wherever it stands.
TEST(SplitArguments, QuotedPartsAnywhereAreOneColumn) {
    // Compare x "a b" y with the table above: split_columns joins the x to the quoted part and
    // gives two columns, while split_arguments gives three.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"a b  c", {"a", "b", "c"}},
        {"x \"a b\" y", {"x", "\"a b\"", "y"}},
        {"\"a b\" \"c  d\"", {"\"a b\"", "\"c  d\""}},
        {"OUT FILE=\"my out.xyz\" NO_H", {"OUT", "FILE=\"my out.xyz\"", "NO_H"}},
        {"\"a b\"c d", {"\"a b\"c", "d"}},
        {"x \"a b", {"x", "\"a", "b"}},  // a quote without its pair is a character
        {"a\tb", {"a\tb"}},
    };
    for (const auto& [line, columns] : cases) {
        const std::vector<std::string_view> got = MACROS_MODULE::split_arguments(line);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), columns) << line;
    }
}

TEST(GetNbCol, AgreesWithTheStepByStepCountOnRandomLines) {
    // The fixed seed repeats the same lines on each run with a given standard library, so a
    // failing line can be reproduced.
    std::mt19937 gen(12345);
    // Three blanks among seven entries make runs of blanks and blank ends frequent. The array has
    // no terminating zero, so sizeof - 1 is the index of the last entry, the tab.
    const char alphabet[] = {' ', ' ', ' ', 'a', 'b', '"', '\t'};
    std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 1), length(0, 14);
    for (int k = 0; k < 20000; ++k) {
        std::string line;
        for (int n = length(gen); n > 0; --n) line += alphabet[pick(gen)];
        SCOPED_TRACE("line: [" + line + "]");
        // ASSERT rather than EXPECT: the first disagreement ends the test with its line in the
        // trace, instead of up to 20,000 reports.
        ASSERT_EQ(nb_col(line), nb_col_reference(line));
        ASSERT_EQ(split_columns(line).size(), static_cast<std::size_t>(nb_col(line)));
    }
}

TEST(GetNbCol, LooksAtTheFirst256000CharactersAfterTheLeadingBlanks) {
    const std::string fits = std::string(255998, 'x') + " y";  // "y" is character 256,000
    const std::string over = std::string(255999, 'x') + " y";  // "y" is character 256,001
    EXPECT_EQ(nb_col(fits), 2);
    EXPECT_EQ(nb_col(over), 1);
    // The five leading blanks take no room in the 256,000 character window, so both results stay
    // the same as without them.
    EXPECT_EQ(nb_col("     " + fits), 2);
    EXPECT_EQ(nb_col("     " + over), 1);
    EXPECT_EQ(split_columns(over).front().size(), 255999u);
}

// ---- Small values -------------------------------------------------------------------------

TEST(GetValueEsd, SplitsValueAndUncertainty) {
    struct Case {
        const char* text;
        // The uncertainty is scaled by the decimals of the value: 1.234(5) has three, giving 5 x
        // 0.001 = 0.005. With an exponent, 1.5e2(3) gives 3 x 0.1 x 100 = 30. An esd of -999 marks
        // that none was read.
        float value, esd;
        bool ok;  // IER == 0
    };
    const Case cases[] = {
        {"1.234(5)", 1.234f, 0.005f, true},
        {"-0.0123(4)", -0.0123f, 0.0004f, true},
        {"12(3)", 12.0f, 3.0f, true},
        {"12(0.5)", 12.0f, 0.5f, true},   // a point after the parenthesis does not count
        {"1.5", 1.5f, -999.0f, true},
        {"1.234 (5)", 1.234f, 0.005f, true},  // only digits count as decimals
        // An exponent: the uncertainty counts in units of the value's last digit.
        {"1.23E-4(5)", 1.23e-4f, 5.0e-6f, true},
        {"1.5e2(3)", 150.0f, 30.0f, true},
        // A value that is not a number fails and leaves both markers.
        {"abc(5)", 0.0f, -999.0f, false},
        {"abc", 0.0f, -999.0f, false},
        // An uncertainty that is not a number fails and keeps its marker.
        {"1.23(x)", 1.23f, -999.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A non-zero start value means a row with ok set passes only if the call itself sets IER
        // to 0.
        GLOBAL_VARIABLES::IER = 77;
        float value = 1.0f, esd = 1.0f;
        GET_VALUE_ESD(c.text, value, esd);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FLOAT_EQ(esd, c.esd);
        EXPECT_EQ(GLOBAL_VARIABLES::IER == 0, c.ok);
    }
    // Broken parentheses lose the value as well, even where 1.5 could be read. That differs from
    // 1.23(x), which keeps its value and loses only the uncertainty.
    for (const char* unread : {"1.5(", "1.5()", "1.5)", "(5"}) {
        SCOPED_TRACE(unread);
        float value = 1.0f, esd = 1.0f;
        GET_VALUE_ESD(unread, value, esd);
        EXPECT_EQ(value, 0.0f);
        EXPECT_EQ(esd, -999.0f);
    }
}

TEST(VerifHklFormat, DropsQuotesAndParenthesesAndWrapsInOnePair) {
    // The result holds at most 32 characters. Thirty digits and two parentheses fill it exactly;
    // with thirty-one, the opening parenthesis and the digits already take all 32.
    const std::string thirty(30, '9'), thirty_one(31, '9');
    const std::pair<std::string, std::string> cases[] = {
        {"3I4,2F8.2,I4", "(3I4,2F8.2,I4)"},
        {"'(3I4,2F8.2,I4)'", "(3I4,2F8.2,I4)"},
        {"\"(3I4,2F8.2,I4)\"", "(3I4,2F8.2,I4)"},
        {"3I4,2(F8.2)", "(3I4,2F8.2)"},
        {"", "()"},
        {"(" + thirty + ")", "(" + thirty + ")"},
        {thirty_one, "(" + thirty_one},  // cut at 32: the closing parenthesis is lost
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(VERIF_HKL_FORMAT(format), expected) << format;
}

TEST(Multiple, IsExactDivisibility) {
    struct Case {
        int n, p;
        bool multiple;
    };
    // INT_MIN with -1 is here because its quotient does not fit in an int, which makes a plain %
    // undefined in C++. For a zero divisor the rule is n = k x p: 0 is a multiple of 0, 5 is not.
    const Case cases[] = {{0, 5, true},  {10, 5, true},  {-10, 5, true},      {10, -5, true},
                          {7, 5, false}, {5, 10, false}, {INT_MIN, -1, true}, {0, 0, true},
                          {5, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(MULTIPLE(c.n, c.p), c.multiple) << c.n << " " << c.p;
}

TEST(Answers, OnlyTheFirstCharacterCounts) {
    for (const char* yes : {"yes", "Y", "true", "1", "10", "t"}) {
        EXPECT_TRUE(ANSWER_YES(yes)) << yes;
        EXPECT_FALSE(ANSWER_NO(yes)) << yes;
    }
    for (const char* no : {"n", "False", "0", "NO"}) {
        EXPECT_TRUE(ANSWER_NO(no)) << no;
        EXPECT_FALSE(ANSWER_YES(no)) << no;
    }
    // An answer can be neither yes nor no, so a false ANSWER_YES does not imply ANSWER_NO. A
    // leading blank is not skipped, and the o of "on" and "off" belongs to neither group.
    for (const char* neither : {" yes", " no", "off", "on", ""}) {
        EXPECT_FALSE(ANSWER_YES(neither)) << neither;
        EXPECT_FALSE(ANSWER_NO(neither)) << neither;
    }
}

// Negative zero and NaN both compare false with "less than zero", so they take the positive
// branch. The integer version is expected to return a float sign too.
TEST(Signs, OnlyNegativeValuesGiveMinusOne) {
    EXPECT_EQ(SIGNE_REAL(0.0f), 1.0f);
    EXPECT_EQ(SIGNE_REAL(-0.0f), 1.0f);
    EXPECT_EQ(SIGNE_REAL(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(SIGNE_REAL(-2.5f), -1.0f);
    EXPECT_EQ(SIGNE_INT(0), 1.0f);
    EXPECT_EQ(SIGNE_INT(-3), -1.0f);
    EXPECT_EQ(SIGNE_INT(4), 1.0f);
}

// ---- Console ------------------------------------------------------------------------------

TEST(PlotCharacterOnScreen, MarksAlternateAndAHundredFillALine) {
    {
        ConsoleCapture console;
        // With a step of 100 the mark number is n / 100: odd numbers print the first mark and even
        // ones the second, so 100 gives "." and 200 gives "-". Mark 100, at n = 10000, also ends
        // the line.
        PLOT_CHARACTER_ON_SCREEN(".", "-", 1, 100);    // opens the line, ten columns in
        PLOT_CHARACTER_ON_SCREEN(".", "-", 100, 100);
        PLOT_CHARACTER_ON_SCREEN(".", "-", 150, 100);  // not a multiple of the step
        PLOT_CHARACTER_ON_SCREEN(".", "-", 200, 100);
        EXPECT_EQ(console.text(), std::string(10, ' ') + ".-");
        PLOT_CHARACTER_ON_SCREEN(".", "-", 10000, 100);  // ends the line, opens the next
        // The ten columns of the new line are not in the text yet; they appear together with the
        // next mark, as the check after 10100 shows.
        EXPECT_EQ(console.text(), std::string(10, ' ') + ".--\n");
        PLOT_CHARACTER_ON_SCREEN(".", "-", 10100, 100);
        EXPECT_EQ(console.text(), std::string(10, ' ') + ".--\n" + std::string(10, ' ') + ".");
    }
    {
        ConsoleCapture console;
        // 20,000 calls make 200 marks, that is two full lines of fifty ".-" pairs, with no indent
        // left over after the last line end.
        for (int n = 1; n <= 20000; ++n) PLOT_CHARACTER_ON_SCREEN(".", "-", n, 100);
        std::string line = std::string(10, ' ');
        for (int k = 0; k < 50; ++k) line += ".-";
        EXPECT_EQ(console.text(), line + "\n" + line + "\n");
    }
}

TEST(ConsoleMessages, BellCounterAndMessage) {
    ConsoleCapture console;
    BELL();
    WRITE_NREF(12);
    WRITE_NREF(123456789);
    // Each number is right-adjusted in nine columns after a carriage return, so it overwrites the
    // previous one. No line end follows, which is why the line still counts as open.
    EXPECT_EQ(console.text(), "\a\n\r       12\r123456789");
    EXPECT_TRUE(base::console::line_open());
}

TEST(ConsoleMessages, StopMirvanteWritesItsLinesAndStops) {
    ConsoleCapture console;
    // The stop arrives as an exception, so the test can go on and read what was written before it.
    EXPECT_THROW(STOP_MIRVANTE(), base::ProgramStop);
    EXPECT_EQ(console.text(),
              "\n  !! Problem opening mirvante.log file. Please exit other instances of MIRVANTE. !!\n"
              "  !! Program will be stopped. !!\n\n");
    // With the cause of the failed open, the message names it.
    ConsoleCapture denied;
    EXPECT_THROW(STOP_MIRVANTE(EACCES), base::ProgramStop);
    EXPECT_EQ(denied.text(),
              "\n  !! Problem opening mirvante.log file: Permission denied !!\n"
              "  !! Program will be stopped. !!\n\n");
}

TEST_F(InTempFolder, ErrorMessageGoesToTheLogOnlyWhenLoggingIsOn) {
    const std::string screen = " \n   >> Error reading file at line: CELL 5.4 x !\n \n";
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging);
        // The unit is opened in both passes, so an empty log in the first one is due to the switch
        // and not to a closed unit. Replace also discards what an earlier pass wrote.
        ASSERT_EQ(base::open_unit(2, "mirvante.log", base::OpenMode::Replace), 0);
        MIRVANTE_MODULE::CREATE_LOG_file = logging;
        {
            ConsoleCapture console;
            ERROR_MESSAGE("CELL 5.4 x      ");
            EXPECT_EQ(console.text(), screen);
        }
        // The unit is closed before the file is read, so that text still held in a buffer has
        // reached it.
        base::close_unit(2);
        EXPECT_EQ(read_file("mirvante.log"), logging ? screen : "");
    }
}

TEST_F(InTempFolder, WriteMessageGoesToScreenAndLogWhateverTheLogSwitch) {
    ASSERT_EQ(base::open_unit(2, "mirvante.log", base::OpenMode::Replace), 0);
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    {
        ConsoleCapture console;
        WRITE_MESSAGE("  hello   ");
        // A blank message still writes an empty line. Leading blanks are kept and trailing ones
        // cut, on screen and in the log alike.
        WRITE_MESSAGE("    ");
        EXPECT_EQ(console.text(), "  hello\n\n");
    }
    base::close_unit(2);
    EXPECT_EQ(read_file("mirvante.log"), "  hello\n\n");
}

TEST(Waiting, GoesOnAcrossMidnight) {
    // Milliseconds of the day fall from 86,399,999 back to 0 during this wait. An end time
    // computed as 86,399,900 + 500 would never be reached without allowing for the new day.
    base::set_clock_override(base::DateTime{2026, 3, 2, 23, 59, 59, 900});
    WAITING(0.5f);
    // Read before the override is lifted; afterwards the clock would give the real time of day.
    const long long now = base::milliseconds_of_day();
    base::set_clock_override(std::nullopt);
    // More than half a second after 23:59:59.900: after 00:00:00.400 of the next day.
    EXPECT_GT(now, 400);
    // This bound also catches a wait that returns at once: a reading near 86,399,900 would pass
    // the check above.
    EXPECT_LT(now, 60'000);
}

// There is no result to compare: the test passes by returning. A loop that waits for a comparison
// with NaN to become true would hang here.
TEST(Waiting, EndsForBadDelays) {
    WAITING(-1.0f);
    WAITING(std::numeric_limits<float>::quiet_NaN());
    SUCCEED();
}

// ---- File tests ---------------------------------------------------------------------------

TEST_F(InTempFolder, TestFileExistReportsAMissingFileAsAsked) {
    write_file("here.cif", "data_x\n");
    for (const char* action : {"out", "stop", "no_out"}) {
        ConsoleCapture console;
        bool exists = false;
        // The trailing blanks are not part of the file name, and "stop" must not throw when the
        // file is there.
        TEST_FILE_EXIST("here.cif   ", exists, action);
        EXPECT_TRUE(exists) << action;
        EXPECT_EQ(console.text(), "") << action;
    }
    struct Case {
        std::string name, action, screen;
    };
    // The cut line holds four blanks, ">>> " and 248 of the 300 letters, 256 characters in all, so
    // the words after the name are lost. The two blanks in front are not counted in the cut.
    const std::string long_name(300, 'n');
    const Case cases[] = {
        {"x.gif", "out", "      >>> x.gif does not exist !\n"},
        {"missing.dat  ", "out", "   \n      >>> missing.dat does not exist !\n   \n"},
        {"missing.dat", "output", "   \n      >>> missing.dat does not exist !\n   \n"},
        {"missing.dat", "no_out", ""},
        {"missing.dat", "", ""},
        // The report line is cut at 256 characters.
        {long_name, "out", "   \n  " + ("    >>> " + long_name).substr(0, 256) + "\n   \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.action);
        ConsoleCapture console;
        // Starts at the opposite of the expected result, so a call that never sets it fails.
        bool exists = true;
        TEST_FILE_EXIST(c.name, exists, c.action);
        EXPECT_FALSE(exists);
        EXPECT_EQ(console.text(), c.screen);
    }
}

TEST_F(InTempFolder, TestFileExistStopsOnAMissingFile) {
    // MESSAGE_TEXT is global and may hold text from an earlier test; clearing it ensures the match
    // below comes from this call.
    GLOBAL_VARIABLES::MESSAGE_TEXT.clear();
    ConsoleCapture console;
    bool exists = true;
    EXPECT_THROW(TEST_FILE_EXIST("missing.hkl   ", exists, "stop"), base::ProgramStop);
    // The flag must be set before the exception leaves the function. The stored message has two
    // leading blanks, the screen line four.
    EXPECT_FALSE(exists);
    EXPECT_EQ(console.text(), "   \n    !! missing.hkl does not exist. Program is stopped !!\n   \n");
    EXPECT_EQ(GLOBAL_VARIABLES::MESSAGE_TEXT, "  !! missing.hkl does not exist. Program is stopped !!");
}

TEST_F(InTempFolder, DelFortRemovesOnlyFort2) {
    DEL_FORT();  // nothing to remove
    write_file("fort.2", "left over\n");
    // Guards against removal by prefix: fort.22 starts with the same characters as fort.2 and must
    // survive.
    write_file("fort.22", "kept\n");
    DEL_FORT();
    EXPECT_FALSE(fs::exists("fort.2"));
    EXPECT_TRUE(fs::exists("fort.22"));
}
