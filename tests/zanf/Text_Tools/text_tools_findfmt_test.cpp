// The format-driven line reader FindFMT.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools.h"

using namespace Text_Tools;

namespace {

class FindFMTTest : public ::testing::Test {
protected:
    void SetUp() override {
        FindFMT_Error = 0;
        Init_FindFMT();
    }
    void TearDown() override {
        base::close_unit(unit_);
        if (!path_.empty()) std::filesystem::remove(path_);
        SetUp();
    }
    // A file name of this test alone in the temporary folder: the tests run side by side.
    static std::string scratch_name(const std::string& extension) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return (std::filesystem::temp_directory_path() / ("text_tools_findfmt_" + test + extension)).string();
    }
    // Writes the text to a file and opens it on a unit.
    void open_file(const std::string& text) {
        path_ = scratch_name(".dat");
        std::ofstream(path_) << text;
        ASSERT_EQ(base::open_unit(unit_, path_, base::OpenMode::Old), 0);
    }
    // The format of the line as passed (no reading).
    std::string format_of(std::string line, const std::string& fields) {
        std::string format;
        FindFMT(0, line, fields, format);
        return format;
    }
    std::string message(int k) const {
        return base::trim(FindFMT_Messages.lines[static_cast<std::size_t>(k - 1)]);
    }
    int unit_ = 10;
    std::string path_;
};

TEST_F(FindFMTTest, BuildsFormatsOfDataLines) {
    struct Case {
        const char* fields;
        const char* line;
        const char* format;
    };
    const Case cases[] = {
        {"5ffif", "ABC   1.5  -2.25  7  3.0E2", "(a3,f6.0,f7.0,i3,f7.0)"},
        {"IF5", "12  3.5  Fe", "(i2,f5.0,tr2,a2)"},
        {"IFF", "12  3.5", "(i2,f5.0,f1.0)"},  // a missing field reads one column
        {"II", "1 2 3", "(i1,i2)"},             // the rest of the line is ignored
        {"FF", "1.5-2.0", "(f3.0,f4.0)"},        // the sign starts the next field
        {"F", "1.5E", "(f4.0)"},                 // the read that follows decides
        {"FF", "1.5E-3 -.5", "(f6.0,f4.0)"},
        {"3I", "ABCDEF 7", "(a3,"},              // a failure leaves the format unclosed
        {"I3", "5", "(i1,tr1,a3)"},              // a text field after the end
        {"2I", "Fe", "(a2,i1)"},
    };
    for (const Case& c : cases) {
        FindFMT_Error = 0;
        EXPECT_EQ(format_of(c.line, c.fields), c.format) << c.fields << " / " << c.line;
    }
}

TEST_F(FindFMTTest, ReadsDataLinesFromTheFileAndCountsEveryLine) {
    open_file("# header\n! note\n\n  12\t3.5  Fe\n1 2\n");
    std::string line, format;
    FindFMT(unit_, line, "IF5", format);
    EXPECT_EQ(FindFMT_Error, 0);
    EXPECT_EQ(format, "(i2,f4.0,tr2,a2)");
    EXPECT_EQ(base::trim(line), "12 3.5  Fe");  // tab to blank, left-adjusted
    EXPECT_EQ(FindFMT_Line_Count, 4);
    FindFMT(unit_, line, "II", format);
    EXPECT_EQ(format, "(i1,i2)");
    EXPECT_EQ(FindFMT_Line_Count, 5);

    FindFMT(unit_, line, "II", format);
    EXPECT_EQ(FindFMT_Error, -1);
    ASSERT_EQ(FindFMT_Messages.count, 1);
    EXPECT_EQ(message(1), " => Non FATAL End of file !,  logical unit:   10");
}

TEST_F(FindFMTTest, StripsCommentsAndEchoes) {
    const std::string echo = scratch_name(".echo");
    ASSERT_EQ(base::open_unit(11, echo, base::OpenMode::Replace), 0);
    open_file("! skip\n 1 2 # two numbers\n");
    std::string line, format;
    FindFMT(unit_, line, "II", format, 11, true);
    EXPECT_EQ(format, "(i1,i2)");
    EXPECT_EQ(line, "1 2 ");
    base::close_unit(11);
    std::ifstream in(echo);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "! skip");
    EXPECT_EQ(second, "1 2");
    std::filesystem::remove(echo);
}

TEST_F(FindFMTTest, FieldErrorsWithCaretLines) {
    struct Case {
        const char* fields;
        const char* line;
        int error;
        const char* caret;  // "" when no caret line
    };
    const Case cases[] = {
        {"I", "12.5", 3, " ---^"},
        {"F", "1.2.3", 4, " ----^"},
        {"I", "12a", 7, " ---^"},
        {"I", "- 5", 12, " --^"},
        {"2F", "AB5.0", 10, " ---^"},
        {"F", "1.5ee", 4, " -----^"},
        {"F", "1e-e", 11, " ----^"},
        {"I", "5e", 0, ""},  // an exponent letter passes the scan of an integer too
        {"I", "e5", 5, "  ^----"},
        {"F", "x", 7, "  ^----"},
        {"IX", "1 2", 6, "  ^----"},
        {"4I", "abcd5", 10, " -----^"},
    };
    for (const Case& c : cases) {
        Init_FindFMT();
        FindFMT_Error = 0;
        format_of(c.line, c.fields);
        EXPECT_EQ(FindFMT_Error, c.error) << c.fields << " / " << c.line;
        if (c.error == 0) continue;
        ASSERT_EQ(FindFMT_Messages.count, 4) << c.line;
        EXPECT_EQ(message(2), std::string(" '") + c.line + "'");
        EXPECT_EQ(message(3), c.caret) << c.line;
        EXPECT_EQ(message(4), " => Please check your input file at line:      1 !");
    }
    Init_FindFMT();
    format_of("12.5", "I");
    EXPECT_EQ(message(1), " FindFMT: integer field found real !");
}

TEST_F(FindFMTTest, EmptyDescriptorAndLineEndingBeforeANumber) {
    format_of("1 2", "  ");
    EXPECT_EQ(FindFMT_Error, 1);
    ASSERT_EQ(FindFMT_Messages.count, 3);  // no caret line
    EXPECT_EQ(message(1), " FindFMT: empty format descriptor (0 field) !");
    EXPECT_EQ(message(2), " '1 2'");

    Init_FindFMT();
    EXPECT_EQ(format_of("", "I"), "()");
    EXPECT_EQ(FindFMT_Error, 8);
    EXPECT_EQ(FindFMT_Messages.count, 0);  // no message lines for this one
}

TEST_F(FindFMTTest, FormatLengthExceeded) {
    std::string line = "1 2 3", format;
    FindFMT(0, line, "III", format, std::nullopt, false, 8);
    EXPECT_EQ(FindFMT_Error, 9);
    EXPECT_EQ(format, "(i1,i2,i");  // left as far as it was built
    EXPECT_EQ(message(1), " FindFMT: format string length exceeded !");
}

TEST_F(FindFMTTest, CaretLinesAndTheMessageList) {
    FindFMT_Error = 3;
    Report_FindFMT_Error("abcdefg", 1);
    EXPECT_EQ(message(3), "  ^----");
    Report_FindFMT_Error("abcdefg", 5);
    EXPECT_EQ(message(3), " -----^");
    const std::string long_line(140, 'x');
    Report_FindFMT_Error(long_line, 5);
    EXPECT_EQ(message(2), std::string(" ").append(long_line, 0, 131));
    EXPECT_EQ(message(3), " ----^");
    FindFMT_Error = 123;
    Report_FindFMT_Error("x", 0);
    EXPECT_EQ(message(1), " FMT decode error number:**");
    FindFMT_Error = -109;
    Report_FindFMT_Error("x", 0);
    EXPECT_EQ(message(1), " FindFMT: data line unit read error nber:   9");

    // Repeated ends of file without Init_FindFMT never write past the five lines.
    Init_FindFMT();
    open_file("");
    std::string line, format;
    for (int k = 0; k < 8; ++k) FindFMT(unit_, line, "I", format);
    EXPECT_EQ(FindFMT_Error, -1);
    EXPECT_EQ(FindFMT_Messages.count, 5);
}

TEST_F(FindFMTTest, ReadErrorOfTheUnit) {
    std::string line, format;
    FindFMT(77, line, "I", format);  // nothing is connected to unit 77
    EXPECT_LT(FindFMT_Error, -100);
    EXPECT_EQ(FindFMT_Messages.count, 3);
    EXPECT_EQ(message(1).substr(0, 41), " FindFMT: data line unit read error nber:");
}

TEST_F(FindFMTTest, LineCounterHelpersAndSteps) {
    Init_FindFMT(7);
    Add_FindFMT_Line_Count(3);
    EXPECT_EQ(FindFMT_Line_Count, 10);
    EXPECT_EQ(FindFMT_Messages.count, 0);

    int index = 0;
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), -1);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), -2);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), 57);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), 58);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), 62);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), 0);
    EXPECT_EQ(Decode_FindFMT_Field("if9aEx", index), 0);  // beyond the descriptor
    EXPECT_EQ(index, 7);

    // A tab that starts a numeric field (not in column 1) counts as a blank.
    std::string line = "ab\t12";
    int column = 2, width = 0;
    FindFMT_Error = 0;
    Scan_FindFMT_Numeric_Field(-1, line, column, width);
    EXPECT_EQ(FindFMT_Error, 0);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(line, "ab 12");
}

}  // namespace
