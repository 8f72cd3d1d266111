// Every spelling of the command-keyword chain, typed as a line of its own, is a known keyword
// of the interpreter: the 662 spellings of the 198 arms, those with a blank or a slash written
// between apostrophes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

class SpellingTest : public test_support::AppTest {};

TEST_F(SpellingTest, EveryTableSpellingIsAKnownKeyword) {
    std::size_t known = 0, spellings = 0;
    for (const auto& arm : READ_KEYW::keyword_arms()) {
        for (std::string_view s : arm.spellings) {
            ++spellings;
            std::string text(s);
            if (text.find_first_of(" /") != std::string::npos) text = "'" + text + "'";
            // Half of the runs in expert mode, so that the expert-only arms run too.
            EXPERT_MODE = spellings % 2 == 0;
            UNKNOWN_KEYWORD = false;
            IDENTIFICATION_KEYWORDS(text);
            EXPECT_FALSE(UNKNOWN_KEYWORD) << s;
            if (!UNKNOWN_KEYWORD) ++known;
        }
    }
    console();
    EXPECT_EQ(spellings, 672u);
    EXPECT_EQ(known, 672u);
}

}  // namespace
