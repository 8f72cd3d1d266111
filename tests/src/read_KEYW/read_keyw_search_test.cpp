// The symmetry-search requests of the command-keyword interpreter: extinctions, the
// space-group search from the absences and the searches by internal agreement.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Console messages stand between two of these lines of three spaces, so an exact comparison puts
// one on each side.
const std::string kBlank = "   \n";

class SearchKeywordTest : public test_support::AppTest {
protected:
    // The flag is cleared first, so a word refused on an earlier line cannot fail this one. A
    // message that a keyword is unknown is a separate matter: GSG prints one below and still
    // passes this check.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(SearchKeywordTest, ExtinctionSearchCriteria) {
    line("SEARCH_EXTI 2 0.02");
    EXPECT_FLOAT_EQ(I_SIG, 2.0f);
    EXPECT_FLOAT_EQ(RATIO_CRITERIA, 0.02f);
    EXPECT_TRUE(KEYWORD_SEARCH_EXTI);
    // The ratio holds for one search; the criterion stays.
    line("FIND_EXTI");
    EXPECT_FLOAT_EQ(RATIO_CRITERIA, 0.03f);
    EXPECT_FLOAT_EQ(I_SIG, 2.0f);
    EXPECT_FALSE(HKL_LIST_SELECTION.ALL);
    // The option word takes the first argument place, so the 5 does not reach I_SIG, which still
    // holds the 2 of the first line.
    line("SEARCH_EXTI ALLREFL 5");
    EXPECT_TRUE(HKL_LIST_SELECTION.ALL);
    EXPECT_FLOAT_EQ(I_SIG, 2.0f);
    // X selects nothing but still fills the first place: 0.05 is read as the ratio and I_SIG keeps
    // its 2. ALL goes back to false because this line does not ask for it.
    line("SEARCH_EXTI X 0.05");
    EXPECT_FALSE(HKL_LIST_SELECTION.ALL);
    EXPECT_FLOAT_EQ(I_SIG, 2.0f);
    EXPECT_FLOAT_EQ(RATIO_CRITERIA, 0.05f);
}

TEST_F(SearchKeywordTest, SpaceGroupSearchRestrictionsStartFromTheCurrentSymbol) {
    struct Case {
        const char* symbol;
        bool all_lattices, only_centred;
    };
    // The lattice letter of the symbol sets the starting point: P restricts nothing, C limits the
    // search to centred lattices, and an unknown symbol "?" opens all lattices.
    const std::vector<Case> cases = {{"P 21/c", false, false}, {"C 2/c", false, true}, {"?", true, false}};
    for (const Case& c : cases) {
        UNIT_CELL.HM_SYMBOL = c.symbol;
        // Whatever the line before asked for.
        line("SEARCH_SPGR CENTRIC NO_P GET");
        // The bare request has to undo CENTRIC, NO_P and GET from the line before. If options
        // carried over, the checks on centred lattices, ONLY_CENTRIC and GET would fail.
        line("SEARCH_SPGR");
        EXPECT_EQ(SEARCH_SPGR_ALL_LATTICES, c.all_lattices) << c.symbol;
        EXPECT_EQ(SEARCH_SPGR_ONLY_CENTRED, c.only_centred) << c.symbol;
        EXPECT_TRUE(SEARCH_SPGR_ALLOW_CENTRED);
        EXPECT_FALSE(SEARCH_SPGR_ONLY_CENTRIC || SEARCH_SPGR_GET || SEARCH_SPGR_ONLY_MONO);
        EXPECT_TRUE(KEYWORD_SEARCH_SPGR);
    }
}

TEST_F(SearchKeywordTest, SpaceGroupSearchSystemOptionsAndCriteria) {
    UNIT_CELL.HM_SYMBOL = "P 21/c";
    // This is the stored setting. The flag checked further down, SEARCH_SPGR_ONLY_MONO, is the one
    // worked out for each request, and the two names differ only in SG and SPGR.
    SEARCH_SG_ONLY_MONO = true;
    struct Case {
        const char* text;
        const char* system;  // the crystal system after the line
        float i_sig, threshold;
    };
    // Each line starts from I_SIG 3 and THRESHOLD 0.03, and the system "?".
    const std::vector<Case> cases = {
        {"SEARCH_SPGR MONO 5 0.05", "MONO", 5.0f, 0.05f},
        {"SEARCH_SPGR MONO 5", "MONO", 5.0f, 0.03f},
        {"SEARCH_SPGR 5 X", "?", 5.0f, 0.03f},
        {"SEARCH_SPGR CENTRIC 4", "?", 3.0f, 4.0f},
        {"SEARCH_SPGR TRICLINIC", "TRIC", 3.0f, 0.03f},
        {"SEARCH_SPGR RH", "?", 3.0f, 0.03f},
        {"SEARCH_SPGR C", "CUB", 3.0f, 0.03f},
        {"SEARCH_SPGR TETRA HEXA", "TETRA", 3.0f, 0.03f},
        {"SEARCH_SPGR RHOMBO ALL 4 0.1", "TRIG", 4.0f, 0.1f},
        // A word among the numbers ends the second reading: 0.2 is not taken.
        {"SEARCH_SPGR OMA 6 M 0.2", "MONO", 6.0f, 0.03f},
    };
    // A system word leaves the number places free, but CENTRIC uses one: "MONO 5" puts 5 in I_SIG,
    // while "CENTRIC 4" leaves I_SIG at 3 and puts 4 in THRESHOLD. Of two system words the first
    // wins, as TETRA does over HEXA.
    for (const Case& c : cases) {
        // Criteria and system outlive a request, so without this reset a case would see the values
        // of the one before.
        I_SIG = 3.0f;
        THRESHOLD = 0.03f;
        CRYSTAL_SYSTEM = "?";
        line(c.text);
        EXPECT_EQ(CRYSTAL_SYSTEM, c.system) << c.text;
        EXPECT_FLOAT_EQ(I_SIG, c.i_sig) << c.text;
        EXPECT_FLOAT_EQ(THRESHOLD, c.threshold) << c.text;
    }
    line("SEARCH_SPGR MONO");
    EXPECT_TRUE(SEARCH_SPGR_ONLY_MONO);  // the settings' choice for a monoclinic search
    // P ends the option scan; after CENTRIC it is seen.
    line("SEARCH_SPGR P CENTRIC");
    EXPECT_FALSE(SEARCH_SPGR_ALLOW_CENTRED || SEARCH_SPGR_ONLY_CENTRIC);
    line("SEARCH_SPGR CENTRIC P");
    EXPECT_FALSE(SEARCH_SPGR_ALLOW_CENTRED);
    EXPECT_TRUE(SEARCH_SPGR_ONLY_CENTRIC);
    // OMA overrules the stored setting, which is still true here, and ALL after it is still read.
    line("SEARCH_SPGR MONO OMA ALL");
    EXPECT_FALSE(SEARCH_SPGR_ONLY_MONO);
    EXPECT_TRUE(SEARCH_SPGR_ALL_LATTICES);
    // GETALL counts as GET only; its ending does not open all lattices.
    line("SEARCH_SPGR GETALL");
    EXPECT_TRUE(SEARCH_SPGR_GET);
    EXPECT_FALSE(SEARCH_SPGR_ALL_LATTICES);
    // The symbol is still P 21/c, which alone gives no restriction, so ONLY_CENTRED can only come
    // from the word CENTERED.
    line("CHECK_SPGR ACENTRIC CENTERED");
    EXPECT_TRUE(SEARCH_SPGR_ONLY_ACENTRIC && SEARCH_SPGR_ONLY_CENTRED);
}

TEST_F(SearchKeywordTest, ShortFormOfTheSearchIsForExpertsOrWithItsAmpersand) {
    line("SEARCH_SPGR MONO 5");
    // Cleared so that the check after GSG shows whether the refused short form recorded a request.
    KEYWORD_SEARCH_SPGR = false;
    line("GSG");
    EXPECT_EQ(console(), kBlank + "   > Unknown GSG keyword !\n" + kBlank);
    EXPECT_FALSE(KEYWORD_SEARCH_SPGR || SEARCH_SPGR_GET);
    line("&SSG");
    EXPECT_TRUE(KEYWORD_SEARCH_SPGR && SEARCH_SPGR_GET);
    // The short form brings no criteria of its own: MONO and 5 are left from the first line.
    EXPECT_EQ(CRYSTAL_SYSTEM, "MONO");
    EXPECT_FLOAT_EQ(I_SIG, 5.0f);
}

TEST_F(SearchKeywordTest, LaueAndAxisSearchCriteria) {
    line("SEARCH_MONO 3.0");
    EXPECT_TRUE(KEYWORD_SEARCH_MONO);
    EXPECT_EQ(SEARCH_MONO_CRITERIA, (std::array<float, 2>{3.0f, 0.2f}));
    // X holds the first place, so the 3.0 typed before stays; 0.3 replaces 0.2 and the third word
    // is ignored.
    line("GET_MONO_AXIS X 0.3 9");
    EXPECT_EQ(SEARCH_MONO_CRITERIA, (std::array<float, 2>{3.0f, 0.3f}));
    line("P3P6 0.25 12");
    EXPECT_TRUE(KEYWORD_SEARCH_P3P6);
    EXPECT_EQ(SEARCH_P3P6_CRITERIA, (std::array<float, 2>{0.25f, 12.0f}));

    // A third value of 20 ends as 0.2, while 0.15 on the next line is stored as typed.
    line("SEARCH_TETRA 0.5 2.5 20");
    EXPECT_TRUE(KEYWORD_SEARCH_TETRA);
    EXPECT_FLOAT_EQ(SEARCH_TETRA_CRITERIA[2], 0.2f);
    line("SEARCH_TETRA 0.5 2.5 0.15");
    EXPECT_FLOAT_EQ(SEARCH_TETRA_CRITERIA[2], 0.15f);
    // One number replaces the first criterion only; 2.5 and 0.15 remain from the previous line.
    line("GET_TETRA 0.4");
    EXPECT_EQ(SEARCH_TETRA_CRITERIA, (std::array<float, 3>{0.4f, 2.5f, 0.15f}));

    struct Case {
        const char* text;
        bool all, triclinic;
        float criterion;
    };
    // The order of the cases matters, because the criterion carries over while the two flags start
    // again. 30 is taken as a percentage and gives 0.3, then 0.4 stays through the bare request
    // and through 0 and -1, which are not positive. Of 0.2 and 0.35 the last wins. FORCE_ALLX is
    // not accepted for FORCE_ALL.
    const std::vector<Case> cases = {
        {"SEARCH_SYMM ALL 30", true, false, 0.3f},
        {"SEARCH_LAUE 0.4 T", false, true, 0.4f},
        {"SEARCH_SYMM", false, false, 0.4f},
        {"SEARCH_SYMM 0 -1", false, false, 0.4f},
        {"&SEARCH_SYMM FORCE_ALLX FORCE_TRICLINIC", false, true, 0.4f},
        {"&SEARCH_LAUE 0.2 0.35 FORCE_ALL", true, false, 0.35f},
    };
    for (const Case& c : cases) {
        line(c.text);
        EXPECT_TRUE(KEYWORD_SEARCH_SYMM);
        EXPECT_EQ(SEARCH_SYMM_ALL, c.all) << c.text;
        EXPECT_EQ(SEARCH_SYMM_TRICLINIC, c.triclinic) << c.text;
        EXPECT_FLOAT_EQ(SEARCH_SYMM_CRITERION, c.criterion) << c.text;
    }
    // The ampersand admits a single line and does not switch expert mode on.
    EXPECT_FALSE(EXPERT_MODE);
}

TEST_F(SearchKeywordTest, ALongLaueSearchLineStaysWithinBounds) {
    // More numbers than the ten scratch places of the line: the last positive one wins.
    std::string text = "SEARCH_SYMM";
    // With these thirty zeros, 45 is the thirty-first number, and ALL after it must still be read.
    for (int i = 1; i <= 30; ++i) text += " 0";
    text += " 45 ALL";
    line(text);
    EXPECT_FLOAT_EQ(SEARCH_SYMM_CRITERION, 0.45f);
    EXPECT_TRUE(SEARCH_SYMM_ALL);
}

}  // namespace
