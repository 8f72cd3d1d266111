// Symmetry codes of the geometry tables: decoding, markers and the footnote.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "report_files.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

using test_support::lines_of;

// The three digits after the underscore are cell shifts offset by 5, so "2_655" gives 6-5, 5-5,
// 5-5 = {1, 0, 0} and "4_455" gives -1 along the first axis. A bare operator such as "7" has no
// shift, and "." reads as operator 1 without shift.
TEST(ReportSymmetryCodes, DecodesOperatorAndTranslation) {
    struct Case {
        const char* code;
        int op;
        std::array<int, 3> t;
    };
    const Case cases[] = {
        {"2_655", 2, {1, 0, 0}}, {"3_565", 3, {0, 1, 0}}, {"1_554", 1, {0, 0, -1}}, {"4_455", 4, {-1, 0, 0}},
        {"1_555", 1, {0, 0, 0}}, {"7", 7, {0, 0, 0}},     {".", 1, {0, 0, 0}},
        // unreadable parts: operator 0; an unreadable translation digit leaves no translation
        {"?", 0, {0, 0, 0}},     {"2_6a5", 0, {0, 0, 0}}, {"x_655", 0, {1, 0, 0}}, {"3_", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The start values 99 and 9 match none of the expected results, so a case passes only when
        // GET_SYM_OP writes both outputs, even for a code it cannot read.
        int op = 99;
        std::array<int, 3> t{9, 9, 9};
        GET_SYM_OP(base::pad(c.code, 12), op, t);
        EXPECT_EQ(op, c.op) << c.code;
        EXPECT_EQ(t, c.t) << c.code;
    }
}

TEST(ReportSymmetryCodes, MarkersFollowFirstAppearanceAndBothNumberingsAgree) {
    const std::vector<std::vector<std::string>> tables = {
        {"2_655", "3_565", "2_655", "1_554"},
        {"1_554", "1_554", "4_455", "2_655", "4_455", "3_565", "1_554"},
    };
    // In the first table "2_655" is met first and gets 1, "3_565" gets 2, the repeated "2_655"
    // takes 1 again and "1_554" gets 3.
    const std::vector<std::vector<int>> expected = {{1, 2, 1, 3}, {1, 1, 2, 3, 2, 4, 1}};
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // each table starts again from zeroed arrays
        std::vector<std::string> site(2000);
        std::vector<int> num(2000, 0), num_new(2000, 0);
        std::vector<std::string> dico;
        for (std::size_t n = 0; n < tables[t].size(); ++n) {
            site[n] = base::pad(tables[t][n], 12);
            // Row numbers passed to both routines start at 1 while the vectors start at 0, hence n
            // + 1. The row's own code must already stand in site before the call. The second
            // routine works from dico instead, which therefore has to live through all rows of one
            // table and start empty for the next.
            GET_NUM_SITE_SYM(static_cast<int>(n + 1), site, site[n], num);
            GET_NUM_SITE_SYM_NEW(static_cast<int>(n + 1), site[n], dico, num_new);
        }
        EXPECT_EQ(std::vector<int>(num.begin(), num.begin() + static_cast<long>(tables[t].size())), expected[t]);
        // The whole arrays are compared, so the entries beyond the table's rows must agree as
        // well.
        EXPECT_EQ(num, num_new);
    }
}

TEST(ReportSymmetryCodes, NewNumberingHasNoCapOnDistinctCodes) {
    const int n = 1200;
    std::vector<std::string> site(2000);
    std::vector<int> num(2000, 0), num_new(2000, 0);
    std::vector<std::string> dico;
    for (int i = 1; i <= n; ++i) {
        // The remainder runs through 700 values, so the 1200 rows hold 700 distinct codes. Row 1
        // gives "2_555", row 700 gives "1_555" and row 701 is "2_555" again.
        site[static_cast<std::size_t>(i - 1)] = base::pad(std::to_string(i % 700 + 1) + "_555", 12);
        GET_NUM_SITE_SYM(i, site, site[static_cast<std::size_t>(i - 1)], num);
        GET_NUM_SITE_SYM_NEW(i, site[static_cast<std::size_t>(i - 1)], dico, num_new);
    }
    EXPECT_EQ(num, num_new);
    // A maximum of 700 shows that rows 701 to 1200 took up earlier markers instead of opening new
    // ones.
    EXPECT_EQ(*std::max_element(num_new.begin(), num_new.end()), 700);
}

TEST(ReportSymmetryCodes, MarkerTexts) {
    // The number is left-aligned after "_#" and has room for three digits; 1000 no longer fits and
    // turns into three asterisks.
    const std::pair<int, const char*> cases[] = {{1, "_#1"}, {9, "_#9"}, {10, "_#10"}, {100, "_#100"}, {1000, "_#***"}};
    for (const auto& [n, text] : cases) {
        std::string s;
        BUILD_STRING_N(n, s);
        EXPECT_EQ(s.size(), 256u);
        EXPECT_EQ(base::trim(s), text);
    }
}

class ReportFootnote : public test_support::ReportFilesTest {
protected:
    void SetUp() override {
        ReportFilesTest::SetUp();
        const char* ops[] = {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y-1/2, z-1/2"};
        GLOBAL_VARIABLES::N_OP = 4;
        for (int i = 1; i <= 4; ++i) GLOBAL_VARIABLES::OP_STRING(i) = base::pad(ops[i - 1], 256);
        // a stale operator of an earlier report beyond the CIF's list
        GLOBAL_VARIABLES::OP_STRING(9) = base::pad("y, x, z", 256);
        // Starts at a count other than the CIF's 4, so that a test can see WRITE_SYM_TRANSF
        // replace the current operators.
        GLOBAL_VARIABLES::NB_SYMM_OP = 1;
    }
};

TEST_F(ReportFootnote, HtmlBlockOfOneMarkerAndCurrentOperatorsBecomeTheCifs) {
    GLOBAL_VARIABLES::HTML_REPORT = true;
    // Marker 1 stands for operator 2 shifted by one cell along x. In the resolved coordinates only
    // the shifted component gets an added number: -x becomes -x+1., while y and z keep their own
    // fractions.
    WRITE_SYM_TRANSF(1, {2}, {{1, 0, 0}});
    EXPECT_EQ(lines_of(html()),
              (std::vector<std::string>{"", "<p class='retrait_st'>Symmetry transformations used to generate equivalent atoms:</p>",
                                        "<pre style='font-size:14' class='color_grey1'>", "",
                                        std::string(15, ' ') +
                                            " #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)",
                                        "</pre></ul>"}));
    EXPECT_EQ(GLOBAL_VARIABLES::NB_SYMM_OP, 4);
    EXPECT_EQ(base::strip(GLOBAL_VARIABLES::SYMM_OP_STRING(4)(3)), "z-1/2");
    // The numeric form is parsed from the operator texts: "-x" gives -1 in the rotation's first
    // element, and "-y-1/2" of operator 4 gives a translation of -0.5.
    EXPECT_EQ(GLOBAL_VARIABLES::SYMM_OP_ROT(2)(1, 1), -1.0f);
    EXPECT_EQ(GLOBAL_VARIABLES::SYMM_OP_TRANS(4)(2), -0.5f);
    EXPECT_TRUE(base::is_blank(text()));
    EXPECT_TRUE(base::is_blank(latex()));
}

TEST_F(ReportFootnote, LatexVerbatimBlockAndMarkerWidths) {
    GLOBAL_VARIABLES::LATEX_REPORT = true;
    std::vector<int> op(100, 3);
    std::vector<std::array<int, 3>> t(100, {0, 0, -1});
    WRITE_SYM_TRANSF(100, op, t);
    const auto lines = lines_of(latex());
    // Three lines of heading, the opening of the block, 100 rows and its end. Row n therefore
    // stands at lines[n + 3], which puts #9 at 12, #10 at 13 and #100 at 103.
    ASSERT_EQ(lines.size(), 3u + 1u + 100u + 1u);
    EXPECT_EQ(lines[1], " Symmetry transformations used to generate equivalent atoms:");
    EXPECT_EQ(lines[3], "\\begin{verbatim}");
    EXPECT_EQ(lines[4], "      #1   -x, -y, -z               + T = [ 0,  0, -1] :     (-x, -y, -z-1.)");
    EXPECT_EQ(lines[12].substr(0, 13), "      #9   -x");
    EXPECT_EQ(lines[13].substr(0, 13), "      #10  -x");
    // Markers up to #99 share a field of three characters, so the operator starts in the same
    // column for #9 and #10. With #100 the field grows and the operator moves one column to the
    // right.
    EXPECT_EQ(lines[103].substr(0, 14), "      #100  -x");
    EXPECT_EQ(lines.back(), "\\end{verbatim}");
}

TEST_F(ReportFootnote, PlainTextOnlyWhenTheTableIsSelected) {
    GLOBAL_VARIABLES::TEXT_REPORT = true;
    GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE = false;
    WRITE_SYM_TRANSF(1, {2}, {{1, 0, 0}});
    // With the footnote switched off the current operators are still replaced by the CIF's four;
    // only the text is left out. The exact comparison after the second call also proves that the
    // first one wrote nothing.
    EXPECT_EQ(GLOBAL_VARIABLES::NB_SYMM_OP, 4);
    GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE = true;
    WRITE_SYM_TRANSF(1, {2}, {{1, 0, 0}});
    EXPECT_EQ(lines_of(text()),
              (std::vector<std::string>{"", "     Symmetry transformations used to generate equivalent atoms:", "",
                                        std::string(10, ' ') +
                                            " #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)"}));
}

TEST_F(ReportFootnote, OperatorOutsideTheCifListIsShownAsUnknown) {
    GLOBAL_VARIABLES::HTML_REPORT = true;
    // Operator 9 lies beyond N_OP = 4, so the stale text stored there must not appear. Operator 0
    // is what GET_SYM_OP returns for an unreadable code.
    WRITE_SYM_TRANSF(2, {9, 0}, {{0, 0, 0}, {0, 0, 0}});
    const auto lines = lines_of(html());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], std::string(15, ' ') + " #1   ?                        + T = [ 0,  0,  0] :     (?)");
    EXPECT_EQ(lines[5], std::string(15, ' ') + " #2   ?                        + T = [ 0,  0,  0] :     (?)");
}

TEST_F(ReportFootnote, LongOperatorTextIsCutInItsColumnOnly) {
    // This operator has 26 characters and its column 24, so the column ends at "-z+1", while the
    // coordinates in parentheses keep the full "-z+1/3".
    GLOBAL_VARIABLES::OP_STRING(2) = base::pad("-x+y+2/3, -x+y+1/3, -z+1/3", 256);
    GLOBAL_VARIABLES::HTML_REPORT = true;
    WRITE_SYM_TRANSF(1, {2}, {{0, 0, 0}});
    EXPECT_EQ(lines_of(html())[4],
              std::string(15, ' ') + " #1   -x+y+2/3, -x+y+1/3, -z+1 + T = [ 0,  0,  0] :     (-x+y+2/3, -x+y+1/3, -z+1/3)");
}

}  // namespace
