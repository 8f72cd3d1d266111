// The space-group information and symmetry-operator keywords of the command-keyword
// interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Types symmetry keywords into IDENTIFICATION_KEYWORDS through line() and checks which global
// switches each one raises and lowers. The switches are rarely reset between lines, so many checks
// depend on what the line before left, and moving a line can change what a check proves.
class SymmetryKeywordTest : public test_support::AppTest {
protected:
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(SymmetryKeywordTest, SpaceGroupInformationSwitches) {
    // ALLX works as ALL, so the word is recognised by its beginning; even so, the subgroups stay
    // off, and only SG_ALL below adds them.
    line("SG_INFO ALLX");
    EXPECT_TRUE(WRITE_SPG_INFO && WRITE_SPG_INFO_FULL && WRITE_SPG_EXTI && WRITE_SPG_WYCKOFF);
    EXPECT_FALSE(WRITE_SPG_SUBGROUPS);
    line("SP_INFO");
    EXPECT_FALSE(WRITE_SPG_INFO_FULL || WRITE_SPG_EXTI);
    line("SG_ALL");
    EXPECT_TRUE(WRITE_SPG_INFO && WRITE_SPG_INFO_FULL && WRITE_SPG_EXTI && WRITE_SPG_SUBGROUPS && WRITE_SPG_WYCKOFF);
    line("SG_SUB");
    EXPECT_TRUE(WRITE_SPG_SUBGROUPS && WRITE_SPG_EXTI);
    EXPECT_FALSE(WRITE_SPG_INFO || WRITE_SPG_INFO_FULL || WRITE_SPG_WYCKOFF);
    // WRITE_SPG_SUBGROUPS is already up from SG_SUB, so the check shows only that this keyword
    // leaves it up.
    line("SPACE_GROUP_EXTINCTIONS");
    EXPECT_TRUE(WRITE_SPG_EXTI && WRITE_SPG_WYCKOFF && WRITE_SPG_SUBGROUPS);
    EXPECT_FALSE(WRITE_SPG_INFO || WRITE_SPG_INFO_FULL);

    line("SO_TTT 2_100");
    EXPECT_TRUE(KEYWORD_SO_XXX);
    EXPECT_EQ(MIRVANTE_MODULE::SO_XXX_STRING, "2_100");
    KEYWORD_SO_XXX = false;
    // Without an argument the keyword still counts, and the 2_100 of the earlier line is emptied.
    line("N_KLM");
    EXPECT_TRUE(KEYWORD_SO_XXX);
    EXPECT_EQ(MIRVANTE_MODULE::SO_XXX_STRING, "");
    EXPECT_EQ(console(), "");
}

TEST_F(SymmetryKeywordTest, OperatorListingTakesTheFirstFormWord) {
    struct Case {
        const char* text;
        std::vector<bool*> on;
    };
    // The first word that names a form wins and unknown words are passed over, so X SHELXL still
    // gives SHELX. SHELX:1 is the one row that raises two switches.
    const std::vector<Case> cases = {
        {"WRITE_SYM_OP CONDENSED SHELX", {&SYM_OP_CONDENSED}},
        {"WRITE_SYM_OP SHELX CONDENSED", {&SYM_OP_SHELX}},
        {"LIST_OP X SHELXL", {&SYM_OP_SHELX}},
        {"WRITE_OP SHELX:1", {&SYM_OP_SHELX, &SYM_OP_SHELX_1}},
        {"WRITE_SYMM SPFX", {&SYM_OP_SPF}},
        {"WRITE_SYMM SUPERFLIP_X", {&SYM_OP_SPF_X}},
        {"LST_SYM_OP ONE_LINE", {&SYM_OP_ONE_LINE}},
        {"WRITE_SYM_OP", {}},
    };
    const std::vector<bool*> forms = {&SYM_OP_CONDENSED, &SYM_OP_SHELX, &SYM_OP_SHELX_1,
                                      &SYM_OP_SPF,       &SYM_OP_SPF_X, &SYM_OP_ONE_LINE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_TRUE(KEYWORD_WRITE_SYM_OP);
        // Compares addresses, so each switch outside the row's list must be down, including those
        // raised by the row before.
        for (bool* f : forms) EXPECT_EQ(*f, std::find(c.on.begin(), c.on.end(), f) != c.on.end());
    }
    line("APPLY_OP P1");
    EXPECT_TRUE(KEYWORD_APPLY_OP && APPLY_OP_P1);
    line("APPLY_SYMOP P1X");
    EXPECT_TRUE(KEYWORD_APPLY_OP);
    EXPECT_FALSE(APPLY_OP_P1);
}

TEST_F(SymmetryKeywordTest, SiteInformation) {
    for (const char* text : {"SITE_INFO", "SITE_INFO ALL", "WYCKOFF PCR"}) {
        SCOPED_TRACE(text);
        SITE_INFO_ALL = false;
        line(text);
        EXPECT_TRUE(KEYWORD_SITE_INFO && SITE_INFO_ALL);
    }
    // Rests on WYCKOFF PCR being the last text of the loop.
    EXPECT_TRUE(SITE_INFO_PCR);
    line("EQUIV_ATOMS MAG");
    EXPECT_TRUE(SITE_INFO_ALL && SITE_INFO_PCR_MAG);
    EXPECT_FALSE(SITE_INFO_PCR);

    // PCR acts as a switch and is also stored as a label, hence the count of 2; the real label O1
    // is what turns SITE_INFO_ALL off.
    line("SITE_INFO O1 PCR");
    EXPECT_TRUE(SITE_INFO_PCR);
    EXPECT_FALSE(SITE_INFO_ALL);
    EXPECT_EQ(NB_SITE_INFO_LABEL, 2);
    EXPECT_EQ(SITE_INFO_LABEL(1), "O1");
    EXPECT_EQ(SITE_INFO_LABEL(2), "PCR");
    // Labels are kept whole: O1A2B3 and O1A2B4 stay two atoms.
    line("ATOM_SITE O1A2B3 O1A2B4");
    EXPECT_EQ(SITE_INFO_LABEL(1), "O1A2B3");
    EXPECT_EQ(SITE_INFO_LABEL(2), "O1A2B4");
    line("SITE_INFO C12345678");
    EXPECT_EQ(SITE_INFO_LABEL(1), "C12345678");
}

}  // namespace
