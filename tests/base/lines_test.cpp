// The one rule of a typed or scripted line: its empty form, its end blanks and its text.
#include <gtest/gtest.h>

#include <string>

#include "base/Lines.h"

namespace {

TEST(Lines, TheTextOfALineLosesTheBlanksTabsAndReturnsAtBothEnds) {
    struct Case {
        std::string line, text, without_end;
    };
    const Case cases[] = {
        {"y", "y", "y"},
        {"y\r", "y", "y"},
        {"y\r\r", "y", "y"},
        {"y\r\t", "y", "y"},
        {"\ty", "y", "\ty"},
        {" \t y n \r", "y n", " \t y n"},
        {"TiO2_rutile.cif\r", "TiO2_rutile.cif", "TiO2_rutile.cif"},
        {"a\tb", "a\tb", "a\tb"},
        {" \t\r", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::line_text(c.line), c.text) << c.line;
        EXPECT_EQ(base::without_end_blanks(c.line), c.without_end) << c.line;
        EXPECT_EQ(base::is_empty_line(c.line), c.text.empty()) << c.line;
    }
}

}  // namespace
