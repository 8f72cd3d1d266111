// Outside texts as CIF values that keep their meaning, text-field lines and block names.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "src/cif_writing.h"

namespace {

TEST(CifItemValue, OneValueStaysOtherTextsAreQuoted) {
    // Inside a CIF quoted string a quote closes only when a blank or the line end follows. In the
    // last but one text the trailing blank is cut, so y" meets the added quote and double quotes
    // serve. In the last text both x' and y" are followed by a blank, so only a text field is
    // left.
    const std::pair<std::string, std::string> cases[] = {
        {"multi-scan  ", "multi-scan"},
        {"?", "?"},
        {".", "."},
        {"   ", "?"},
        {"0.105", "0.105"},
        {"bis(2'-ethyl)", "bis(2'-ethyl)"},
        {"'SADABS'", "'SADABS'"},
        {"\"Bruker APEX-II CCD\"", "\"Bruker APEX-II CCD\""},
        {"Incoatec microfocus sealed tube", "'Incoatec microfocus sealed tube'"},
        {"2' ethyl", "\"2' ethyl\""},
        {"_cell", "'_cell'"},
        {"#1", "'#1'"},
        {"$x", "'$x'"},
        {"[1]", "'[1]'"},
        {";x", "';x'"},
        {"data_x", "'data_x'"},
        {"SAVE_x", "'SAVE_x'"},
        {"loop_", "'loop_'"},
        {"Global_", "'Global_'"},
        {"stop_", "'stop_'"},
        {"loop_s", "loop_s"},
        {"it's 'x' and \"y\" ", "\"it's 'x' and \"y\"\""},
        {"it's 'x' and \"y\" ok", "\n;it's 'x' and \"y\" ok\n;"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(cif_item_value(text), value) << text;
}

TEST(CifTextLine, ALeadingSemicolonIsShifted) {
    // A semicolon in the first column would end the text field, so one blank goes before it;
    // elsewhere in the line it is harmless.
    EXPECT_EQ(cif_text_line(";end"), " ;end");
    EXPECT_EQ(cif_text_line(";"), " ;");
    EXPECT_EQ(cif_text_line(" ;x"), " ;x");
    EXPECT_EQ(cif_text_line("TITL x;y"), "TITL x;y");
    EXPECT_EQ(cif_text_line(""), "");
}

TEST(CifBlockName, BlanksAndOtherCharactersBecomeUnderscores) {
    EXPECT_EQ(cif_block_name("MY DATA"), "MY_DATA");
    EXPECT_EQ(cif_block_name("AB12"), "AB12");
    // The tab gives one underscore and the two UTF-8 bytes of the accented letter give one each.
    EXPECT_EQ(cif_block_name("a\tb\xc3\xa9~!"), "a_b__~!");
}

}  // namespace
