#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Units.h"

namespace {

namespace console = base::console;

// Captures the console for one test and restores the standard streams afterwards.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        console::set_output(&out);
        console::set_input(&in);
    }
    void TearDown() override {
        console::set_output(nullptr);
        console::set_input(nullptr);
    }
    std::string shown() {
        console::flush();
        return out.str();
    }
    std::ostringstream out;
    std::istringstream in;
};

TEST_F(ConsoleTest, OpenLineIsContinuedByTheNextWrite) {
    EXPECT_FALSE(console::line_open());
    console::write("ab");
    EXPECT_TRUE(console::line_open());
    console::write("cd");
    console::write_line("  x");
    EXPECT_FALSE(console::line_open());
    console::write_line("");
    EXPECT_EQ(shown(), "abcd  x\n\n");
}

TEST_F(ConsoleTest, SkippedColumnsAppearOnlyBeforeMoreText) {
    console::skip(10);
    EXPECT_TRUE(console::line_open());
    console::write_line("x");  // the blanks are owed to this text
    console::write("a");
    console::skip(10);
    console::end_line();  // a line end drops them
    console::skip(10);
    console::write("");  // nothing visible follows yet
    console::skip(5);
    console::write("b");
    console::end_pending();
    console::end_pending();  // no line is open any more: nothing
    EXPECT_EQ(shown(), std::string(10, ' ') + "x\n" + "a\n" + std::string(15, ' ') + "b\n");
}

TEST_F(ConsoleTest, OutputIsHeldUntilFlushOrRead) {
    console::write_line("held");
    console::write("prompt> ");
    EXPECT_EQ(out.str(), "");
    in.str("answer\n");
    std::string line;
    ASSERT_EQ(console::read_line(line), 0);
    EXPECT_EQ(line, "answer");
    EXPECT_EQ(out.str(), "held\nprompt> ");
}

TEST_F(ConsoleTest, ReadLineStripsOneCarriageReturnAndStopsAtEnd) {
    in.str("END\r\n\n  \t\nb\r\r\nlast");
    const char* expected[] = {"END", "", "  \t", "b\r", "last"};
    std::string line;
    for (const char* e : expected) {
        ASSERT_EQ(console::read_line(line), 0);
        EXPECT_EQ(line, e);
    }
    // End of input is reported, and again on every later read: no caller can loop on it.
    EXPECT_LT(console::read_line(line), 0);
    EXPECT_LT(console::read_line(line), 0);
}

TEST_F(ConsoleTest, EmptyInputEndsAtOnce) {
    std::string line = "old";
    EXPECT_LT(console::read_line(line), 0);
}

// A line given back is read first, even after the end of the input; a new input forgets it.
TEST_F(ConsoleTest, ALineGivenBackIsReadFirst) {
    in.str("second\n");
    console::unread_line("first");
    std::string line;
    EXPECT_EQ(console::read_line(line), 0);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(console::read_line(line), 0);
    EXPECT_EQ(line, "second");
    console::unread_line("again");
    EXPECT_EQ(console::read_line(line), 0);
    EXPECT_EQ(line, "again");
    EXPECT_LT(console::read_line(line), 0);
    console::unread_line("lost");
    console::set_input(&in);
    EXPECT_LT(console::read_line(line), 0);
    // A set input is a terminal only when its caller says so.
    EXPECT_FALSE(console::input_is_terminal());
    console::set_input(&in, true);
    EXPECT_TRUE(console::input_is_terminal());
}

TEST_F(ConsoleTest, UnitsFiveAndSixAreTheConsole) {
    EXPECT_TRUE(base::unit_is_open(5));
    EXPECT_TRUE(base::unit_is_open(6));
    EXPECT_EQ(base::write_no_advance(6, "n ="), 0);
    base::skip_columns(6, 2);
    EXPECT_EQ(base::write_line(6, "7"), 0);
    EXPECT_EQ(base::write_no_advance(6, "open"), 0);
    base::end_record(6);
    in.str("typed\r\n");
    std::string line;
    EXPECT_EQ(base::read_line(5, line), 0);
    EXPECT_EQ(line, "typed");
    EXPECT_EQ(shown(), "n =  7\nopen\n");
    EXPECT_NE(base::open_unit(6, "somefile.txt", base::OpenMode::Replace), 0);
}

TEST_F(ConsoleTest, ManyLinesArriveWholeAndInOrder) {
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = "line " + std::to_string(i);
        console::write_line(text);
        expected += text + "\n";
    }
    EXPECT_EQ(shown(), expected);
}

}  // namespace
