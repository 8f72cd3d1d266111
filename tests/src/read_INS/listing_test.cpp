// The held listing: its lines and the searches that find a section's texts in them.
#include "src/read_INS/listing.h"

#include <gtest/gtest.h>

#include <string>

TEST(ListingLines, LinesAreCutAtTheRecordLengthAndLoseTheirCarriageReturn) {
    LISTING_FILE::Lines held;
    LISTING_FILE::split_lines(held, "a\r\n\n" + std::string(300, 'x') + "\nlast");
    ASSERT_EQ(held.line.size(), 4u);
    EXPECT_EQ(held.line[0], "a");
    EXPECT_EQ(held.line[1], "");
    EXPECT_EQ(held.line[2].size(), 256u);
    EXPECT_EQ(held.line[3], "last");
}

// A text with trailing blanks matches at the end of a shorter line, as the line counts as
// blank-padded to 256 characters, but not where another character follows.
TEST(ListingLines, SearchesCountTheLineAsBlankPadded) {
    using LISTING_FILE::contains;
    const std::string rejected = "h   k   l        Fo^2      Sigma    Why rejected ";
    EXPECT_TRUE(contains("    h   k   l        Fo^2      Sigma    Why rejected", rejected));
    EXPECT_TRUE(contains("    h   k   l        Fo^2      Sigma    Why rejected  x", rejected));
    EXPECT_FALSE(contains("    h   k   l        Fo^2      Sigma    Why rejectedx", rejected));
    EXPECT_FALSE(contains(std::string(220, ' ') + "h   k   l        Fo^2      Sigma    Why rejected", rejected));
    EXPECT_TRUE(contains("anything", ""));
    EXPECT_TRUE(LISTING_FILE::contains_lower(" Hydrogen Bonds with H..A", "hydrogen bonds"));
    EXPECT_FALSE(LISTING_FILE::contains_lower(" Hydrogen-bonds", "hydrogen bonds"));
}
