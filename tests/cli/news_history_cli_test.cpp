// The whole version history through the real program: the news file of the NEWS word, and
// the NEWS keyword's selections, views and switches, counted in lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::RunFolder;

using test_support::lines_of;

TEST(NewsHistoryCli, NewsWordWritesTheWholeOrdinaryHistory) {
    RunFolder dir;
    const auto r = dir.run({"NEWS"}, "");
    EXPECT_EQ(r.status, 0);
    const auto lines = lines_of(dir.text("MIRVANTE_news.txt"));
    EXPECT_EQ(lines.size(), 1904u);
    int headings = 0;
    for (const auto& l : lines) headings += l.starts_with("   . ");
    EXPECT_EQ(headings, 168);
    // With the whole history, two empty lines stand before the first heading of 2024.
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (lines[i] == "   . December 2024:") {
            EXPECT_EQ(lines[i - 1], "   ");
            EXPECT_EQ(lines[i - 2], "   ");
        }
    // The expert-and-site lines stay out of the ordinary view without those switches.
    const std::string text = dir.text("MIRVANTE_news.txt");
    EXPECT_EQ(text.find(". April 2025:"), std::string::npos);
    EXPECT_EQ(text.find("  # Creation of archive.CIF file: "), std::string::npos);
}

// Lines one NEWS keyword prints at the prompt: the run's output against the same run with a
// selection that matches no year (the six opening lines alone).
class NewsKeywordCli : public ::testing::Test {
protected:
    long printed(const std::string& prefix, const std::string& news) const {
        const auto with = dir_.run({}, prefix + news + "\nEND\n");
        const auto alone = dir_.run({}, prefix + "NEWS 1999\nEND\n");
        EXPECT_EQ(with.status, 0);
        return static_cast<long>(lines_of(with.out).size()) - static_cast<long>(lines_of(alone.out).size()) + 6;
    }
    RunFolder dir_;
};

TEST_F(NewsKeywordCli, SelectionsPickTheirYears) {
    // A year of no block selects none, not the block whose two-digit form it begins with.
    const auto none = dir_.run({}, "NEWS 1999\nEND\n");
    EXPECT_NE(none.out.find("MIRVANTE version: 26.06"), std::string::npos);
    EXPECT_EQ(none.out.find("   . "), std::string::npos) << none.out;
    struct Case {
        std::string news;
        long lines;
    };
    const std::vector<Case> cases = {
        {"NEWS", 1904},         {"NEWS 2024", 6 + 95},  {"NEWS 24", 6 + 95},     {"NEWS 20", 6},
        {"NEWS 2020", 6 + 138}, {"NEWS LAST", 6 + 64 + 84}, {"NEWS last", 6 + 64 + 84}, {"NEWS 20245", 6 + 95},
        {"NEWS 2023 2010", 6 + 79}, {"NEWS ALL", 1904}, {"NEWS all", 1904},
        {"NEWS EXPERT_ONLY", 455},
    };
    for (const auto& c : cases) EXPECT_EQ(printed("", c.news), c.lines) << c.news;
}

TEST_F(NewsKeywordCli, ExpertModeAndTheSiteUserAddTheirLines) {
    EXPECT_EQ(printed("EXPERT_MODE\n", "NEWS EXPERT_ONLY"), 538);
    dir_.write("mirvante.ini", "[USER]\nname = LABHEAD\n");
    EXPECT_EQ(printed("EXPERT_MODE\n", "NEWS"), 2043);
    const auto r = dir_.run({}, "EXPERT_MODE\nNEWS 2025\nNEWS 2023\nEND\n");
    EXPECT_NE(r.out.find(". April 2025:"), std::string::npos);
    EXPECT_NE(r.out.find("  # Creation of archive.CIF file: "), std::string::npos);
}

}  // namespace
