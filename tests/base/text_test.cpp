// The trailing-blank length of a text, taken eight blanks at a time over long padding.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"

TEST(LenTrim, EveryLengthOfTextAndPadding) {
    for (const std::string core : {"", "x", " x", "ab c", "\tq", "123456789"})
        for (std::size_t pad = 0; pad <= 40; ++pad) {
            const std::string s = core + std::string(pad, ' ');
            std::size_t expected = s.size();
            while (expected > 0 && s[expected - 1] == ' ') --expected;
            EXPECT_EQ(base::len_trim(s), static_cast<int>(expected)) << "[" << s << "]";
            EXPECT_EQ(base::is_blank(s), expected == 0);
            EXPECT_EQ(base::trim_view(s), s.substr(0, expected));
        }
    // A text followed by other characters beyond the view is measured within the view only.
    const std::string line = std::string("abc").append(20, ' ').append("tail");
    EXPECT_EQ(base::len_trim(std::string_view(line).substr(0, 23)), 3);
}
