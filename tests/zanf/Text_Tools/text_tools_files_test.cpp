// Text files into line arrays, keyword readers over them, and format widths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools.h"

using namespace Text_Tools;
namespace fs = std::filesystem;

namespace {

std::string message() { return base::trim(Err_Text_Mess); }

class FileLines : public ::testing::Test {
protected:
    void SetUp() override {
        Clear_Text_Error();
        dir_ = fs::temp_directory_path() / ("text_tools_files_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        for (int u = 7; u <= 40; ++u) base::close_unit(u);
        fs::remove_all(dir_);
        Clear_Text_Error();
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path dir_;
};

const char* const FIVE_LINES = "Title  My Structure\ncell 1 2 3\n  END OF DATA\nmore\nlast\n";

TEST_F(FileLines, CountLines) {
    const std::string path = write("five.txt", FIVE_LINES);
    EXPECT_EQ(Count_File_Lines(path), 5);
    EXPECT_EQ(Count_File_Lines(path, "end"), 2);
    EXPECT_EQ(Count_File_Lines(path, "End of d"), 2);
    EXPECT_EQ(Count_File_Lines(path, "   "), 0);
    EXPECT_EQ(Count_File_Lines(path, "nothing"), 5);
    EXPECT_EQ(Count_File_Lines((dir_ / "missing.txt").string()), 0);
    EXPECT_FALSE(Err_Text);
    // A name typed in another case reaches the same file.
    EXPECT_EQ(Count_File_Lines((dir_ / "FIVE.TXT").string()), 5);
}

TEST_F(FileLines, ReadLines) {
    const std::string path = write("five.txt", FIVE_LINES);
    std::vector<std::string> lines;
    Read_File_Lines(path, 5, lines);
    EXPECT_FALSE(Err_Text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Title  My Structure");
    EXPECT_EQ(lines[2], "  END OF DATA");
    EXPECT_EQ(lines[4], "last");

    // A count beyond the end of the file gives blank lines, entries past the count stay.
    std::vector<std::string> more(9, "keep");
    Read_File_Lines(path, 7, more);
    EXPECT_EQ(more[4], "last");
    EXPECT_EQ(more[5], "");
    EXPECT_EQ(more[6], "");
    EXPECT_EQ(more[7], "keep");

    // Lines are cut to the line length.
    const std::string wide = write("wide.txt", std::string(300, 'w') + "\n");
    Read_File_Lines(wide, 1, lines);
    EXPECT_EQ(lines[0], std::string(256, 'w'));
    Read_File_Lines(wide, 1, lines, 10);
    EXPECT_EQ(lines[0], std::string(10, 'w'));

    std::vector<std::string> untouched = {"a"};
    Read_File_Lines("abc.txt", 3, untouched);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message() + " ", "The file abc.txt does not exist ");
    EXPECT_EQ(untouched, std::vector<std::string>{"a"});

    Read_File_Lines(path, 0, untouched);
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(untouched, std::vector<std::string>{"a"});
}

TEST_F(FileLines, AnOpenFileIsRewoundAndLeftOpen) {
    const std::string path = write("open.txt", FIVE_LINES);
    ASSERT_EQ(base::open_unit(30, path, base::OpenMode::Old), 0);
    std::string line;
    base::read_line(30, line);
    base::read_line(30, line);
    EXPECT_EQ(Count_File_Lines(path), 5);
    ASSERT_TRUE(base::unit_is_open(30));
    base::read_line(30, line);
    EXPECT_EQ(line, "Title  My Structure");  // rewound again

    std::vector<std::string> lines;
    Read_File_Lines(path, 2, lines);
    EXPECT_EQ(lines[1], "cell 1 2 3");
    base::read_line(30, line);  // left after the lines read
    EXPECT_EQ(line, "  END OF DATA");
    EXPECT_EQ(Free_Logical_Unit(), 7);  // nothing else stayed open
}

TEST(KeywordReaders, NumbersSkipCommentsAndSetFirst) {
    const std::vector<std::string> lines = {"! cell 1 2 3", "Cell  5.1 5.2 5.3 90 90 90", "cell 7"};
    std::array<float, 8> values{};
    std::array<int, 8> ints{};
    int count = 0, first = 1;
    std::string rest;
    Read_Keyword_Numbers(lines, first, 3, "cell", values, ints, count, ' ', &rest);
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(first, 2);
    ASSERT_EQ(count, 6);
    EXPECT_FLOAT_EQ(values[0], 5.1f);
    EXPECT_FLOAT_EQ(values[5], 90.0f);
    EXPECT_EQ(ints[3], 90);
    EXPECT_EQ(rest, "5.1 5.2 5.3 90 90 90");

    first = 3;
    Read_Keyword_Numbers(lines, first, 99, "CELL", values, ints, count);  // last clamped
    EXPECT_EQ(first, 3);
    EXPECT_EQ(count, 1);

    // Not found: outputs at their entry values and first unchanged.
    first = 1;
    Read_Keyword_Numbers(lines, first, 3, "spgr", values, ints, count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(values[0], 0.0f);

    // A failed GETNUM leaves first where it was.
    const std::vector<std::string> bad = {"cell 5 x"};
    first = 1;
    Read_Keyword_Numbers(bad, first, 1, "cell", values, ints, count);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 1);
}

TEST(KeywordReaders, StringAndText) {
    const std::vector<std::string> lines = {"UnitCell  a b", "Title  My Structure", "# cell 9", "   "};
    std::string text = "old";
    int first = 1;
    Read_Keyword_String(lines, first, 4, "cell", text);
    EXPECT_EQ(text, "a b");  // the key stands inside a longer word
    EXPECT_EQ(first, 1);
    first = 1;
    Read_Keyword_String(lines, first, 4, "title", text);
    EXPECT_EQ(text, "My Structure");
    EXPECT_EQ(first, 2);

    std::array<float, 4> values{};
    std::array<int, 4> ints{};
    int count = 0;
    first = 1;
    std::string lower;
    Read_Keyword_Numbers(lines, first, 4, "title", values, ints, count, ' ', &lower);
    EXPECT_EQ(lower, "my structure");
    EXPECT_TRUE(Err_Text);  // words that are not numbers

    // The comment character: with "#" the third line is skipped, without it is searched.
    first = 3;
    Read_Keyword_String(lines, first, 4, "cell", text, '#');
    EXPECT_EQ(text, "");
    EXPECT_EQ(first, 3);
    Read_Keyword_String(lines, first, 4, "cell", text);
    EXPECT_EQ(text, "9");

    // A keyword given with trailing blanks needs them in the line.
    const std::vector<std::string> tight = {"cellx 1", "cell  2"};
    first = 1;
    Read_Keyword_String(tight, first, 2, "cell ", text);
    EXPECT_EQ(text, "2");
    EXPECT_EQ(first, 2);

    Clear_Text_Error();
    first = 1;
    Read_Keyword_Text(lines, first, 4, "unitcell", text, values, ints, count);
    EXPECT_EQ(text, "a b");
    EXPECT_EQ(count, 0);  // no numbers: both arrays are zero again
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_TRUE(Err_Text);
    const std::vector<std::string> num = {"Z 4 2.5"};
    first = 1;
    Read_Keyword_Text(num, first, 1, "z", text, values, ints, count);
    EXPECT_EQ(text, "4 2.5");
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(values[1], 2.5f);
}

TEST(KeywordReaders, ValuesWithEsd) {
    const std::vector<std::string> lines = {"cell 5.1234(5) 90", "cell"};
    std::array<float, 4> values{}, esds{};
    int count = 0, first = 1;
    Read_Keyword_Values_Esd(lines, first, 2, "cell", values, esds, count);
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(values[0], 5.1234f);
    EXPECT_FLOAT_EQ(esds[0], 0.0005f);
    EXPECT_FLOAT_EQ(values[1], 90.0f);
    EXPECT_EQ(esds[1], 0.0f);

    first = 2;
    Read_Keyword_Values_Esd(lines, first, 2, "cell", values, esds, count);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), "Blank line");
    EXPECT_EQ(first, 2);
    Clear_Text_Error();
}

TEST(FormatWidth, NumColFromNumFmt) {
    struct Case {
        const char* format;
        int ncol;
    };
    const Case cases[] = {
        {"(3F10.4,2X,I5)", 37}, {"( i5 , e12.4 )", 17}, {"(2I4,G14.6)", 22}, {"(F8.3,1X,3I2)", 15},
    };
    for (const Case& c : cases) {
        Clear_Text_Error();
        EXPECT_EQ(NumCol_from_NumFmt(c.format), c.ncol) << c.format;
        EXPECT_FALSE(Err_Text) << c.format;
    }
    for (const char* bad : {"(A10)", "(X)", "()", "", "(I5,A3)"}) {
        Clear_Text_Error();
        EXPECT_EQ(NumCol_from_NumFmt(bad), 0) << bad;
        EXPECT_TRUE(Err_Text) << bad;
        EXPECT_EQ(message(), "Illegal format string passed to subroutine:  NumCol_from_NumFmt");
    }
    Clear_Text_Error();
}

}  // namespace
