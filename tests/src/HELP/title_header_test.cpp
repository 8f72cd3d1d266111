// The title box with its switch notes, the introduction text and the argument help as the
// console receives them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "src/HELP.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "tests/base/console_capture.h"

namespace {

// The console lines of one call, without WRITE_INFO's two-blank margin; blank lines as "".
template <class F>
std::vector<std::string> printed(F&& call) {
    // The capture starts right before the call and is read while it is still alive, so the lines
    // are those of this one call.
    test_support::ConsoleCapture capture;
    call();
    std::vector<std::string> lines;
    std::istringstream in(capture.text());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.find_first_not_of(' ') == std::string::npos ? "" : line.substr(2));
    return lines;
}

// The two output switches are globals that change the title. SetUp turns them on after
// MIRVANTE_INIT, which may set them itself, and TearDown turns them on again because a test here
// switches them off.
class TitleHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = true;
        MIRVANTE_MODULE::CREATE_CFL_file = true;
    }
    void TearDown() override {
        MIRVANTE_MODULE::CREATE_LOG_file = true;
        MIRVANTE_MODULE::CREATE_CFL_file = true;
    }
};

TEST_F(TitleHeaderTest, TitleBoxRowsAreSixtyNineWideAndFillTheCifBox) {
    // Emptied first, so that any text found in these lines further down was put there by the title
    // call.
    for (int k = 1; k <= 10; ++k) TEXT_MODULE::CIF_TITLE_LINE(k).clear();
    const auto lines = printed(WRITE_MIRVANTE_TITLE);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "");
    // Four blanks and 65 stars make the row width of 69 that the loop below checks.
    const std::string rule = "    " + std::string(65, '*');
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[24], rule);
    for (std::size_t i = 1; i <= 24; ++i) {
        EXPECT_EQ(lines[i].size(), 69u) << lines[i];
        EXPECT_EQ(lines[i].back(), '*') << lines[i];
    }
    // An empty row has the same width: 4 blanks, a star, 63 blanks and a star. In the text row
    // below, 14 blanks, 36 characters and 13 blanks fill the same 63.
    EXPECT_EQ(lines[2], "    *" + std::string(63, ' ') + "*");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "    *" + std::string(14, ' ') + "zadez ivovovevuriravor eded avador !" + std::string(13, ' ') + "*"),
              lines.end());
    // The title fills five of the ten CIF lines and leaves the other five empty or blank;
    // find_first_not_of gives npos for both.
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(TEXT_MODULE::CIF_TITLE_LINE(k).find_first_not_of(' ') == std::string::npos) << k;
    for (int k = 6; k <= 10; ++k) EXPECT_TRUE(TEXT_MODULE::CIF_TITLE_LINE(k).find_first_not_of(' ') == std::string::npos) << k;
    // A second call prints the same box, so the CIF lines filled by the first one do not change
    // the output.
    EXPECT_EQ(printed(WRITE_MIRVANTE_TITLE), lines);
}

TEST_F(TitleHeaderTest, SwitchedOffOutputsAreNotedAboveTheBox) {
    struct Case {
        bool log, cfl;
        std::vector<std::string> note;
    };
    const std::vector<Case> cases = {
        {false, true, {"   . option: CREATE_LOG_file = 0"}},
        {true, false, {"   . option: CREATE_CFL_file = 0"}},
        {false, false, {"   . options: CREATE_LOG_file = 0", "              CREATE_CFL_file = 0"}},
    };
    for (const auto& c : cases) {
        MIRVANTE_MODULE::CREATE_LOG_file = c.log;
        MIRVANTE_MODULE::CREATE_CFL_file = c.cfl;
        const auto lines = printed(WRITE_MIRVANTE_TITLE);
        // The notes and one more blank line come on top of the plain 26 lines: 28 with one switch
        // off, 29 with both. The box rule then moves from index 1 to 2 plus the number of notes.
        ASSERT_EQ(lines.size(), 26u + c.note.size() + 1);
        EXPECT_EQ(lines[0], "");
        for (std::size_t i = 0; i < c.note.size(); ++i) EXPECT_EQ(lines[1 + i], c.note[i]);
        EXPECT_EQ(lines[1 + c.note.size()], "");
        EXPECT_EQ(lines[2 + c.note.size()], "    " + std::string(65, '*'));
    }
}

TEST_F(TitleHeaderTest, HeaderAndArgumentHelpPrintTheirWholeTables) {
    EXPECT_EQ(printed(WRITE_HEADER).size(), 66u);
    const auto cla = printed(WRITE_MIRVANTE_CLA);
    std::size_t empty = 0;
    // Adding a bool counts 1 for each blank line, since printed() turns lines of blanks into "".
    for (const auto& line : cla) empty += line.empty();
    EXPECT_EQ(cla.size(), 137u);
    EXPECT_EQ(empty, 20u);
    EXPECT_EQ(cla.back(), "");
    // rfind with start position 0 can match at the very beginning only, so this tests how the
    // first line starts.
    EXPECT_EQ(cla.front().rfind("   > ", 0), 0u) << cla.front();
}

}  // namespace
