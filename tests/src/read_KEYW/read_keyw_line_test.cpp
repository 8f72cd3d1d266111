// The command-keyword interpreter's line: keyword and arguments, the case of file names, the
// detail switch, the keyword chain and its expert-only rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;
using READ_KEYW::KEYWORD_LINE;

class KeywordLineTest : public test_support::AppTest {
protected:
    // One line, as the command-file reader hands it on.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
    }
    // One line as the keyword loop hands it on: the data-keyword interpreter first.
    void typed(const std::string& text) {
        std::string l = text;
        UNKNOWN_KEYWORD = false;
        UNKNOWN_CFL_KEYWORD = false;
        IDENTIFICATION_CFL_KEYWORDS(l);
        ASSERT_TRUE(UNKNOWN_CFL_KEYWORD) << text;
        IDENTIFICATION_KEYWORDS(l);
    }
    std::vector<std::string> args() const {
        std::vector<std::string> a;
        for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) a.push_back(base::trim(KEYWORD_LINE.ARG_STRING(i)));
        return a;
    }
};

TEST_F(KeywordLineTest, KeywordAndArguments) {
    struct Case {
        const char* text;
        const char* keyword;
        std::vector<std::string> args;
        bool unknown;
    };
    const std::vector<Case> cases = {
        {"EXPERT= OFF", "EXPERT", {"OFF"}, false},
        {"EXPERT = OFF", "EXPERT", {"OFF"}, false},
        {"EXPERT=OFF", "EXPERT=OFF", {}, true},
        {"CREATE_INS= out", "CREATE_INS", {"OUT"}, false},
        {"READ_CIF MyFile.cif all", "READ_CIF", {"MyFile.cif", "ALL"}, false},
        {"sort abc, d", "SORT", {"ABC,", "D"}, false},
        // A quoted keyword may hold blanks; its arguments start after the closing quote.
        {"'DEBUG ON' x", "DEBUG ON", {"X"}, false},
        {"DEBUG ON", "DEBUG", {"ON"}, false},
        // Apostrophes are dropped from the arguments; a double-quoted text is one argument.
        {"READ_XYZ 'my file.xyz'", "READ_XYZ", {"my", "FILE.XYZ"}, false},
        {"READ_XYZ \"my file.xyz\" h", "READ_XYZ", {"\"my file.xyz\"", "H"}, false},
        // Only the apostrophes that quote go: one that opens a word and the one that closes it.
        // A prime stays with its label, a quoted primed label keeps its prime.
        {"DIST C13' C14'", "DIST", {"C13'", "C14'"}, false},
        {"DIST C1'' C2'", "DIST", {"C1''", "C2'"}, false},
        {"DIST 'C13'' C14'", "DIST", {"C13'", "C14'"}, false},
        {"ANG C1' 'C2'' C3", "ANG", {"C1'", "C2'", "C3"}, false},
        {"READ_CIF 'cu3182sup1.cif'", "READ_CIF", {"cu3182sup1.cif"}, false},
        {"SYST ' '", "SYST", {}, false},
        {"VER", "VER", {}, false},
        {"PATTERN_Cu", "PATTERN_CU", {}, false},
        {"&ACTA", "&ACTA", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, c.keyword);
        EXPECT_EQ(args(), c.args);
        EXPECT_EQ(UNKNOWN_KEYWORD, c.unknown);
    }
    EXPECT_FALSE(EXPERT_MODE);
    line("READ_XYZ \"my file.xyz\"");
    EXPECT_EQ(FILENAME_IN.XYZ, "my file.xyz");
}

TEST_F(KeywordLineTest, EveryLineStartsAfreshAndALineWithoutKeywordIsUnknown) {
    line("READ_XYZ a.xyz B C");
    KEYWORD_LINE.VAR(3) = 2.5f;
    line("VER");
    EXPECT_EQ(KEYWORD_LINE.NB_ARG, 0);
    EXPECT_EQ(KEYWORD_LINE.VAR(3), 0.0f);
    for (const std::string& a : KEYWORD_LINE.ARG_STRING) EXPECT_TRUE(base::is_blank(a));

    // The previous keyword never runs again on a line that begins with a separator.
    for (const char* text : {", b.xyz", "/ b.xyz", "="}) {
        SCOPED_TRACE(text);
        line("READ_XYZ a.xyz");
        line(text);
        EXPECT_TRUE(UNKNOWN_KEYWORD);
        EXPECT_EQ(FILENAME_IN.XYZ, "a.xyz");
    }
}

TEST_F(KeywordLineTest, FileNamesAreWholeAndInTheirTypedCase) {
    const std::string long_name = "Folder/" + std::string(70, 'a') + ".xyz";
    line("READ_XYZ " + long_name + " compare");
    EXPECT_EQ(FILENAME_IN.XYZ, long_name);
    EXPECT_EQ(KEYWORD_LINE.ARG_STRING(1).size(), 64u);  // the argument itself is cut
    EXPECT_TRUE(XYZ_COMPARE);

    // Through the keyword loop: the data-keyword interpreter sees the line first.
    typed("edit Data/My_Job.cfl");
    EXPECT_EQ(EDIT_FILE_NAME, "");  // missing: reported, blank
    test_support::write_file("My_Job.cfl", "x");
    typed("edit My_Job.cfl");
    EXPECT_EQ(EDIT_FILE_NAME, "My_Job.cfl");
    EXPECT_TRUE(KEYWORD_EDIT);
    typed("hkl_diff One.hkl two.HKL");
    EXPECT_EQ(FILENAME_IN.HKL_DIFF(1), "One.hkl");
    EXPECT_EQ(FILENAME_IN.HKL_DIFF(2), "two.HKL");
    typed("Read_Spf Sub/Solve.In x");
    EXPECT_EQ(FILENAME_IN.SPF, "Sub/Solve.In");
    console();
}

TEST_F(KeywordLineTest, TheDetailTextsCountAnywhereInTheLine) {
    struct Case {
        const char* text;
        bool before, after;
    };
    const std::vector<Case> cases = {
        {"READ_CIF layout.cif", false, true}, {"READ_CIF x.cif NO_OUTPUT", true, false},
        {"VER no_details", true, false},      {"NO_DET", false, false},
        {"FOO OUTPUT", false, true},          {"VER", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DETAILS_ON_SCREEN = c.before;
        line(c.text);
        EXPECT_EQ(DETAILS_ON_SCREEN, c.after);
    }
}

TEST_F(KeywordLineTest, MoreThanSixtyArgumentsRefuseTheKeyword) {
    test_support::write_file("a.xyz", "x");
    std::string many = "READ_XYZ a.xyz";
    for (int i = 0; i < 60; ++i) many += " H";
    line(many);
    EXPECT_FALSE(UNKNOWN_KEYWORD);
    EXPECT_FALSE(KEYWORD_READ_XYZ);
    EXPECT_EQ(KEYWORD_LINE.NB_ARG, 60);
    EXPECT_EQ(console(), "   \n    > Too many arguments for READ_XYZ keyword (at most 60) !\n   \n");
    line("FOO" + many.substr(8));
    EXPECT_TRUE(UNKNOWN_KEYWORD);
    EXPECT_EQ(console(), "");
}

TEST_F(KeywordLineTest, ExpertOnlyArmsOutsideExpertMode) {
    struct Case {
        const char* text;
        std::string output;
    };
    const std::vector<Case> cases = {
        {"FST", "   \n   > Unknown FST keyword !\n   \n"},
        {"GSG", "   \n   > Unknown GSG keyword !\n   \n"},
        {"WC", "   \n   > Unknown WC keyword !\n   \n"},
        {"PDP", ""},
        {"NO_DETAILS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_FALSE(UNKNOWN_KEYWORD);
        EXPECT_EQ(console(), c.output);
    }
    EXPECT_EQ(HKL_FILE, "");
    EXPECT_FALSE(KEYWORD_NO_DETAILS);
    line("&FST");
    EXPECT_EQ(console(), "   \n      >>> import_shell_theta.hkl does not exist !\n   \n");
    EXPECT_FALSE(EXPERT_MODE);
}

TEST_F(KeywordLineTest, AnArmNotBuiltYetIsKnownAndRecordsNothing) {
    // SET, the one arm without a dispatcher group, is built now: it records quietly.
    line("SET EDITOR x");
    EXPECT_FALSE(UNKNOWN_KEYWORD);
    EXPECT_EQ(console(), "");
    EXPECT_EQ(MIRVANTE_MODULE::MY_EDITOR.COMMAND, "x");
    // The dispatcher's group says it for keywords it holds.
    line("SORT D");
    EXPECT_FALSE(UNKNOWN_KEYWORD);
    EXPECT_EQ(console(), "");
}

TEST(KeywordChain, ArmsAndSpellings) {
    const auto& arms = READ_KEYW::keyword_arms();
    ASSERT_EQ(arms.size(), 198u);
    std::set<std::string_view> all;
    std::size_t n = 0;
    for (const auto& arm : arms) {
        ASSERT_FALSE(arm.spellings.empty());
        for (std::string_view s : arm.spellings) {
            ++n;
            EXPECT_TRUE(all.insert(s).second) << s;
            EXPECT_EQ(READ_KEYW::find_arm(s), &arm) << s;
        }
    }
    EXPECT_EQ(n, 672u);
    // The dispatcher's third spelling of READ_NREPORT reaches the same arm.
    EXPECT_EQ(READ_KEYW::find_arm("READ_HTMLREPORT"), READ_KEYW::find_arm("READ_NREPORT"));
    EXPECT_EQ(arms.front().spellings.front(), "EXPERT_MODE");
    EXPECT_EQ(arms.back().spellings, (std::vector<std::string_view>{"END", "EXIT", "QUIT"}));
    for (const auto& [first, count] : std::vector<std::pair<std::string_view, std::size_t>>{
             {"MAT", 5}, {"LST_MAT", 11}, {"SEARCH_MONO", 12}, {"READ_INS", 12}, {"WRITE_SYM_OP", 12},
             {"D_STAR", 10}, {"READ_CEL", 7}}) {
        ASSERT_NE(READ_KEYW::find_arm(first), nullptr) << first;
        EXPECT_EQ(READ_KEYW::find_arm(first)->spellings.size(), count) << first;
    }
    // None holds a lower-case letter: the keyword it is compared with is upper case.
    std::set<std::string_view> lower;
    std::vector<std::string_view> spaced;
    for (std::string_view s : all) {
        if (std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; })) lower.insert(s);
        if (s.find_first_of(" /") != std::string_view::npos) spaced.push_back(s);
    }
    EXPECT_EQ(lower, std::set<std::string_view>{});
    EXPECT_EQ(spaced.size(), 14u);
    // Every keyword that takes a file name has its arm, but READ_TIDY.
    const std::vector<std::string_view> file_keywords = {
        "FILE", "READ_HKL", "HKL", "OPEN_HKL", "FCF_FILE", "FILE_FCF", "READ_FCF", "FCF", "OPEN_FCF",
        "READ_P4P", "READ_P4P_FILE", "P4P_FILE", "FILE_P4P", "OPEN_P4P", "P4P", "READ_PDB", "READ_PDB_FILE",
        "PDB_FILE", "FILE_PDB", "OPEN_PDB", "PDB", "READ_SEQ", "READ_SEQ_FILE", "SEQ_FILE", "FILE_SEQ",
        "OPEN_SEQ", "SEQ", "FILE_HKLF5", "READ_HKLF5", "OPEN_HKLF5", "READ_NREPORT", "READ_NREPORT_HTML",
        "READ_ACE", "READ_ACE_FILE", "FILE_ACE", "READ_CARINE", "OPEN_ACE", "ACE", "READ_CEL",
        "READ_CEL_FILE", "CEL_FILE", "READ_POWDERCELL", "FILE_CEL", "OPEN_CEL", "CEL", "READ_CIF",
        "READ_CIF_FILE", "CIF_FILE", "OPEN_CIF", "CIF", "CIF_EXTRACT", "EXTRACT_CIF", "EXTRACT_FROM_CIF",
        "READ_EXP", "FILE_EXP", "OPEN_EXP", "READ_FACES", "FACES", "READ_INS", "READ_INS_FILE", "INS_FILE",
        "FILE_INS", "OPEN_INS", "INS", "READ_RES", "READ_RES_FILE", "RES_FILE", "FILE_RES", "OPEN_RES",
        "RES", "READ_LST", "READ_LST_FILE", "LST_FILE", "FILE_LST", "OPEN_LST", "LST", "READ_PCR",
        "READ_PCR_FILE", "PCR_FILE", "FILE_PCR", "OPEN_PCR", "PCR", "READ_SPF", "READ_SUPERFLIP",
        "READ_EDMA", "FILE_EDMA", "READ_XYZ", "READ_CART_XYZ", "READ_TIDY_OUT", "READ_TIDY",
        "OPEN_TIDY_OUT", "OPEN_TIDY", "READ_SFRM", "READ_SFRM_HEADER", "SFRM", "OPEN_SFRM"};
    ASSERT_EQ(file_keywords.size(), 96u);
    for (std::string_view s : file_keywords) {
        bool file = false;
        TEST_KEYWORD_OPEN_FILE(s, file);
        EXPECT_TRUE(file);
        EXPECT_EQ(READ_KEYW::find_arm(s) == nullptr, s == "READ_TIDY") << s;
    }
}

// A spelling with a blank is one item only between quotes; one with a slash (SINTHETA/WAVE)
// is the keyword quoted or not, with its arguments after it.
TEST_F(KeywordLineTest, SpellingsWithBlanksMatchOnlyQuotedThoseWithSlashesAlways) {
    for (const auto& arm : READ_KEYW::keyword_arms()) {
        for (std::string_view s : arm.spellings) {
            if (s.find_first_of(" /") == std::string_view::npos) continue;
            SCOPED_TRACE(std::string(s));
            std::string quoted(1, '\'');
            quoted.append(s).push_back('\'');
            line(quoted);
            EXPECT_FALSE(UNKNOWN_KEYWORD);
            EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, s);
            line(std::string(s));
            if (s.find(' ') != std::string_view::npos) {
                EXPECT_NE(KEYWORD_LINE.INPUT_KEYWORD, s);
            } else {
                EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, s);
                line(std::string(s) + " 0.5, 0.25");
                EXPECT_FALSE(UNKNOWN_KEYWORD);
                EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, s);
                EXPECT_EQ(KEYWORD_LINE.NB_ARG, 2);
                EXPECT_EQ(KEYWORD_LINE.ARG_LINE, "0.5, 0.25");
            }
        }
    }
}

}  // namespace
