// The built-in tables: transformation-matrix list, fractions, Laue classes, reflection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"

using MATH_MODULE::Mat3;
using MATRIX_LIST_MODULE::TRANSF_MAT;
using MATRIX_LIST_MODULE::TRANSF_MAT_TEXT;

namespace {

// Row by column product x * y with indices from 1. The sums are in single precision, and the exact
// comparisons with the identity below depend on how they round.
Mat3 product(const Mat3& x, const Mat3& y) {
    Mat3 r;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= 3; ++k) s += x(i, k) * y(k, j);
            r(i, j) = s;
        }
    return r;
}

// Gives the largest absolute difference of an element from the identity, so 0 means equality in
// each of the nine places.
float max_deviation_from_identity(const Mat3& m) {
    float d = 0.0f;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) d = std::max(d, std::fabs(m(i, j) - (i == j ? 1.0f : 0.0f)));
    return d;
}

// Fills the list anew before each test, so a matrix or text changed by one test does not reach the
// next. The user lattice letters and NB_USER_MAT are not part of that refill.
class TransformationList : public ::testing::Test {
protected:
    void SetUp() override { DEF_TRANSFORMATION_MATRIX(); }
};

}  // namespace

// Each row of the built-in tables carries its own number. Comparing it with the position finds a
// row that was left out, doubled or exchanged, which a count alone would miss.
TEST(TableTranscription, RowsAreNumberedInOrder) {
    const auto slots = MATRIX_LIST_MODULE::builtin_slots();
    // The built-in rows end at 39; slots 40 to 48 belong to the user matrices.
    ASSERT_EQ(slots.size(), 39u);
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].slot, static_cast<int>(i + 1));

    const auto fractions = DEFINITION_FRACTIONS::fraction_entries();
    ASSERT_EQ(fractions.size(), 35u);
    for (std::size_t i = 0; i < fractions.size(); ++i) EXPECT_EQ(fractions[i].entry, static_cast<int>(i + 1));

    const auto laue = GLOBAL_VARIABLES::laue_entries();
    ASSERT_EQ(laue.size(), 14u);
    for (std::size_t i = 0; i < laue.size(); ++i) EXPECT_EQ(laue[i].n, static_cast<int>(i + 1));

    const auto rules = GLOBAL_VARIABLES::hkl_rule_entries();
    // 35 rows make 70 texts, because each rule is stored in a violation and a presence wording.
    ASSERT_EQ(rules.size(), 35u);
    for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(rules[i].rule, static_cast<int>(i + 1));
}

TEST_F(TransformationList, TextsKeepTheirIrregularBlanks) {
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(TRANSF_MAT_TEXT(k).size(), 256u) << k;
        // Up to slot 10 a blank stands before the sign, from 11 on none, so 10 is one column wider
        // than its neighbours: " #9:", " #10:", "#11:". The expected texts below keep this blank,
        // so base::trim must leave leading blanks alone.
        const std::string lead = (k <= 10 ? " #" : "#") + std::to_string(k) + ":";
        EXPECT_TRUE(base::starts_with(TRANSF_MAT_TEXT(k), lead)) << k;
    }
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(9)), " #9: P      ==>  R");
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(10)), " #10: R      ==>  P");
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(21)), "#21: P      ==>  I    (ex : rhomb.  ==> cubic I)");
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(37)), "#37: R      ==>  F    (ex : hexa  R ==> cubic F)");
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(40)), "#40: user matrix #1");
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(48)), "#48: user matrix #9");
    // The user matrices also have a list of their own: entry i belongs to slot 39 + i, so user
    // matrix 9 is slot 48.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(MATRIX_LIST_MODULE::USER_MAT_TEXT(i).size(), 256u);
        EXPECT_EQ(base::trim(MATRIX_LIST_MODULE::USER_MAT_TEXT(i)),
                  "#u " + std::to_string(i) + ": user matrix #" + std::to_string(i));
    }
}

TEST_F(TransformationList, NewLatticeLetters) {
    using MATRIX_LIST_MODULE::NEW_BRAVAIS;
    // The empty first element fills index 0, so that expected[k] belongs to slot k.
    const std::string expected[40] = {"",   "..", "..", "..", "..", "..", "..", "..", "..", "R ", "P ", "R ", "R ", "A ",
                                      "P ", "B ", "P ", "C ", "P ", "F ", "P ", "I ", "P ", "..", "..", "..", "..", "..",
                                      "..", "..", "..", "..", "..", "..", "..", "..", "R ", "F ", "I ", "C "};
    for (int k = 1; k <= 39; ++k) EXPECT_EQ(NEW_BRAVAIS(k), expected[k]) << k;
    // User slots hold two blanks, which is a different value from the ".." of built-in slots.
    for (int k = 40; k <= 48; ++k) EXPECT_EQ(NEW_BRAVAIS(k), "  ") << k;
}

TEST_F(TransformationList, DeterminantsOfEverySlot) {
    struct Case {
        std::vector<int> slots;
        float det;
        float tol;
    };
    // The lists together name each slot from 1 to 48 once. A tolerance of 0 demands the exact
    // value. The determinants of a transformation and its reverse are reciprocal: 3 and 1/3 for
    // slots 9 and 10, 4 and 0.25 for 19 and 20.
    const Case cases[] = {
        {{1, 3, 4, 5, 6, 7, 8, 11, 12, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39}, 1.0f, 0.0f},
        {{2}, -1.0f, 0.0f},
        {{9}, 3.0f, 0.0f},
        {{10}, 1.0f / 3.0f, 1e-7f},
        {{13, 15, 17, 21}, 2.0f, 0.0f},
        {{14, 16, 18, 22}, 0.5f, 0.0f},
        {{19}, 4.0f, 0.0f},
        {{20}, 0.25f, 0.0f},
        {{36}, 0.75f, 0.0f},
        {{37}, 4.0f / 3.0f, 1e-4f},
        {{40, 41, 42, 43, 44, 45, 46, 47, 48}, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        for (int k : c.slots) EXPECT_NEAR(MATRIX_MODULE::MATRIX_DETERMINANT_33(TRANSF_MAT(k)), c.det, c.tol) << k;
}

TEST_F(TransformationList, ReversePairsInvolutionsAndStoredValues) {
    // Both orders are multiplied. Mathematically one would imply the other, but with rounded
    // thirds, as in slot 10, the sums differ and each has to come out exact.
    const int pairs[][2] = {{9, 10}, {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}, {23, 24}, {38, 39}};
    for (const auto& p : pairs) {
        EXPECT_EQ(product(TRANSF_MAT(p[0]), TRANSF_MAT(p[1])), Mat3::identity()) << p[0];
        EXPECT_EQ(product(TRANSF_MAT(p[1]), TRANSF_MAT(p[0])), Mat3::identity()) << p[0];
    }
    // Slot 37 holds five-decimal values, so slots 36 and 37 are inverse only to about 1e-5.
    EXPECT_LT(max_deviation_from_identity(product(TRANSF_MAT(36), TRANSF_MAT(37))), 2e-5f);
    // The lower bound pins that this pair is not an exact inverse, which is why it is absent from
    // the pairs above.
    EXPECT_GT(max_deviation_from_identity(product(TRANSF_MAT(36), TRANSF_MAT(37))), 0.0f);
    // These matrices are their own inverses, so applying one twice leads back to the starting
    // axes.
    for (int k : {11, 12, 25, 26, 27}) EXPECT_EQ(product(TRANSF_MAT(k), TRANSF_MAT(k)), Mat3::identity()) << k;
    EXPECT_EQ(TRANSF_MAT(11), TRANSF_MAT(12));

    EXPECT_EQ(TRANSF_MAT(1), Mat3::identity());
    for (int k = 40; k <= 48; ++k) EXPECT_EQ(TRANSF_MAT(k), Mat3::identity()) << k;
    Mat3 inversion;
    // Only the diagonal is set, so the comparison relies on a new Mat3 being zero elsewhere.
    for (int i = 1; i <= 3; ++i) inversion(i, i) = -1.0f;
    EXPECT_EQ(TRANSF_MAT(2), inversion);

    // Thirds are the nearest floats, slot 37 the five-decimal values.
    EXPECT_EQ(TRANSF_MAT(10)(1, 1), 2.0f / 3.0f);
    // The first index is the row and the second the column, both from 1. The three values checked
    // here lie off the main pattern of signs, so an exchanged row and column would show.
    EXPECT_EQ(TRANSF_MAT(10)(3, 2), -2.0f / 3.0f);
    EXPECT_EQ(TRANSF_MAT(10)(2, 1), -1.0f / 3.0f);
    EXPECT_EQ(TRANSF_MAT(37)(1, 1), -1.33333f);
    EXPECT_EQ(TRANSF_MAT(37)(1, 2), -0.66667f);
    EXPECT_EQ(TRANSF_MAT(37)(3, 2), 1.33333f);
    EXPECT_EQ(TRANSF_MAT(37)(2, 3), 0.33333f);
}

// The descriptions of the axis permutations and settings spell out their rows
// (" #8: a b c  ==> -a  b  a-c"): read them as axis expressions and compare.
TEST_F(TransformationList, DescriptionsAgreeWithTheirMatrices) {
    // These slots describe themselves by axis expressions; descriptions such as "P ==> R" name
    // lattices and cannot be read this way.
    std::vector<int> slots;
    for (int k = 1; k <= 8; ++k) slots.push_back(k);
    for (int k = 23; k <= 35; ++k) slots.push_back(k);
    for (int k : slots) {
        std::string text = base::trim(TRANSF_MAT_TEXT(k));
        std::string rhs = text.substr(text.find("==>") + 3);
        // Drops a remark in brackets. Without a bracket find() returns npos, and substr then keeps
        // the whole text.
        rhs = rhs.substr(0, rhs.find('('));
        std::vector<std::string> words;
        std::string w;
        // The added blank closes the last word, and the test for an empty w skips runs of several
        // blanks. "-a  b  a-c" becomes "-A", "B", "A-C", in capitals to match the axis letters
        // passed below.
        for (char c : rhs + " ") {
            if (c == ' ') {
                if (!w.empty()) words.push_back(w);
                w.clear();
            } else {
                w += base::upper(c);
            }
        }
        // Must be an ASSERT, because words is indexed up to 2 in the loop that follows.
        ASSERT_EQ(words.size(), 3u) << k;
        // Each call takes one word and one axis, and the nine calls together fill the matrix. For
        // "-A", "B", "A-C" the rows are (-1, 0, 0), (0, 1, 0) and (1, 0, -1).
        Mat3 m;
        for (int row = 1; row <= 3; ++row)
            for (char axis : {'A', 'B', 'C'})
                ASSERT_TRUE(MATRIX_MODULE::GET_MAT_FROM_SETTING(words[row - 1], row, axis, m)) << k;
        EXPECT_EQ(m, TRANSF_MAT(k)) << k;
    }
}

TEST_F(TransformationList, RefillingRestoresTheUserSlots) {
    using namespace MATRIX_LIST_MODULE;
    // Slot 41 is the second user matrix, so its text stands both in TRANSF_MAT_TEXT(41) and in
    // USER_MAT_TEXT(2), and the refill has to restore the two of them.
    TRANSF_MAT(41)(1, 2) = 7.0f;
    TRANSF_MAT_TEXT(41) = base::pad("twin law", 256);
    USER_MAT_TEXT(2) = base::pad("twin law", 256);
    NEW_BRAVAIS(41) = "P ";
    NB_USER_MAT = 2;

    DEF_TRANSFORMATION_MATRIX();
    EXPECT_EQ(TRANSF_MAT(41), Mat3::identity());
    EXPECT_EQ(base::trim(TRANSF_MAT_TEXT(41)), "#41: user matrix #2");
    EXPECT_EQ(base::trim(USER_MAT_TEXT(2)), "#u 2: user matrix #2");
    // The lattice letters of the user slots and the count of user matrices are not the list's.
    EXPECT_EQ(NEW_BRAVAIS(41), "P ");
    EXPECT_EQ(NB_USER_MAT, 2);
    // Put back by hand: the refill leaves both values alone, so they would otherwise stay for
    // later tests, and NewLatticeLetters expects blanks in this slot.
    NEW_BRAVAIS(41) = "  ";
    NB_USER_MAT = 0;
}

// ---------------------------------------------------------------------------------------

TEST(Fractions, TablesHoldTheNearestFloats) {
    using namespace DEFINITION_FRACTIONS;
    DEF_FRACTIONS();
    DEF_FRACTIONS();  // harmless when repeated
    // Collect the first 3 characters of the positive and the first 4 of the negative texts. Both
    // sets must reach 35, which means that no two table entries share such a beginning.
    std::set<std::string> pos3, neg4;
    for (int k = 1; k <= 35; ++k) {
        ASSERT_EQ(RATIO_STRING_POS(k).size(), 12u);
        ASSERT_EQ(RATIO_STRING_NEG(k).size(), 12u);
        const std::string p = base::trim(RATIO_STRING_POS(k));
        EXPECT_EQ(base::trim(RATIO_STRING_NEG(k)), "-" + p);
        const auto slash = p.find('/');
        ASSERT_NE(slash, std::string::npos);
        // The numerator and denominator are small whole numbers and exact as floats, so their
        // quotient is the float nearest to the fraction and can be compared without a tolerance.
        const float num = static_cast<float>(std::stoi(p.substr(0, slash)));
        const float den = static_cast<float>(std::stoi(p.substr(slash + 1)));
        EXPECT_EQ(RATIO_REAL_POS(k), num / den) << p;
        EXPECT_EQ(RATIO_REAL_NEG(k), -RATIO_REAL_POS(k)) << p;
        pos3.insert(RATIO_STRING_POS(k).substr(0, 3));
        neg4.insert(RATIO_STRING_NEG(k).substr(0, 4));
    }
    EXPECT_EQ(pos3.size(), 35u);
    EXPECT_EQ(neg4.size(), 35u);
    EXPECT_EQ(base::trim(RATIO_STRING_POS(1)), "1/2");
    EXPECT_EQ(RATIO_REAL_POS(1), 0.5f);
    EXPECT_EQ(base::trim(RATIO_STRING_POS(35)), "10/9");
    EXPECT_EQ(base::trim(RATIO_STRING_NEG(35)), "-10/9");
    EXPECT_EQ(RATIO_REAL_POS(35), 10.0f / 9.0f);
    EXPECT_EQ(RATIO_REAL_POS(2), 1.0f / 3.0f);
}

// Components are matched as whole texts, and other fractions are read as p/q: a prefix
// match would read "1/24" as 1/2 and "2/35" as 2/3.
TEST(Fractions, ComponentsReadAsWholeFractions) {
    using namespace DEFINITION_FRACTIONS;
    DEF_FRACTIONS();
    for (int k = 1; k <= 35; ++k) {
        // 99 is no value of the table, so it shows whether read_fraction wrote to v.
        float v = 99.0f;
        EXPECT_EQ(read_fraction(base::trim(RATIO_STRING_POS(k)), v), 1);
        EXPECT_EQ(v, RATIO_REAL_POS(k));
        EXPECT_EQ(read_fraction(base::trim(RATIO_STRING_NEG(k)), v), 1);
        EXPECT_EQ(v, RATIO_REAL_NEG(k));
    }
    struct Case {
        const char* text;
        int result;
        float value;
    };
    // The result is 1 for a fraction that was read, 0 for text without a slash and -1 for text
    // with a slash that is no valid fraction, such as a zero denominator, a second slash or a
    // decimal part. For 0 and -1 the value must stay at 99. A plus sign and surrounding blanks are
    // accepted.
    const Case cases[] = {
        {"1/24", 1, 1.0f / 24.0f}, {"1/20", 1, 1.0f / 20.0f},   {"2/35", 1, 2.0f / 35.0f}, {"3/40", 1, 3.0f / 40.0f},
        {"-1/20", 1, -1.0f / 20.0f}, {"3/2", 1, 1.5f},         {"+1/2", 1, 0.5f},         {"  1/2   ", 1, 0.5f},
        {"0.5", 0, 99.0f},          {"-2", 0, 99.0f},          {"1/0", -1, 99.0f},        {"1/2/3", -1, 99.0f},
        {"a/b", -1, 99.0f},         {"1.5/2", -1, 99.0f},      {"/", -1, 99.0f},          {"--1/2", -1, 99.0f},
    };
    for (const Case& c : cases) {
        float v = 99.0f;
        EXPECT_EQ(read_fraction(c.text, v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// ---------------------------------------------------------------------------------------

TEST(LaueClasses, TextsAndColumns) {
    using GLOBAL_VARIABLES::LAUE_CLASS;
    DEF_LAUE_CLASS();
    // A copy of the first filling; the second must replace the texts and not add to them.
    const auto first = LAUE_CLASS;
    DEF_LAUE_CLASS();
    EXPECT_EQ(LAUE_CLASS, first);

    // Lengths without the padding to 48. They follow from the columns: "m-3m" of class 14 takes
    // columns 27 to 30, and "-3 (rhomb. axes)" of class 6 takes 27 to 42.
    const int lengths[14] = {27, 29, 29, 29, 31, 42, 40, 43, 42, 42, 41, 43, 29, 30};
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(LAUE_CLASS(n).size(), 48u) << n;
        EXPECT_EQ(base::len_trim(LAUE_CLASS(n)), lengths[n - 1]) << n;
        // The symbols line up in column 27; only the triclinic "-1" starts one column earlier.
        const int start = n == 1 ? 26 : 27;
        // Columns count from 1. A blank before the start and a character on it fix the symbol from
        // both sides, so a shift by one column fails either way.
        EXPECT_EQ(base::char_at(LAUE_CLASS(n), start - 1), ' ') << n;
        EXPECT_NE(base::char_at(LAUE_CLASS(n), start), ' ') << n;
    }
    EXPECT_EQ(base::trim(LAUE_CLASS(1)), "triclinic                -1");
    EXPECT_EQ(base::trim(LAUE_CLASS(6)), "trigonal                  -3 (rhomb. axes)");
    EXPECT_EQ(base::trim(LAUE_CLASS(14)), "cubic                     m-3m");
}

namespace {

// The presence wording of a rule from its violation wording: "=2n+1" becomes "=2n", "/="
// becomes "=", "not all odd/even (F)" becomes "all odd/even", and everything after the
// condition goes, except a rhombohedral setting note.
std::string presence_from_violation(const std::string& v) {
    const std::string mixed = "not all odd/even (F)";
    std::string s;
    bool condition_only = false;
    // The loop has no step of its own: each branch moves i past what it has read, one character or
    // a whole pattern. compare() shortens its range at the end of the text, so patterns can be
    // tested near it.
    for (std::size_t i = 0; i < v.size();) {
        if (v.compare(i, mixed.size(), mixed) == 0) {
            s += "all odd/even";
            i += mixed.size();
            condition_only = true;
        } else if (v.compare(i, 5, "=2n+1") == 0) {
            // "h+l=2n+1  .  ." turns into "h+l=2n  .  ."; the dots that follow are removed by the
            // cut below.
            s += "=2n";
            i += 5;
        } else if (v.compare(i, 2, "/=") == 0) {
            s += '=';
            i += 2;
        } else {
            s += v[i++];
        }
    }
    // This wording has no "=<digit>n", so the cut below would find nothing and empty the text.
    if (condition_only) return s;
    // Cut after the last condition "=<digit>n", keeping a rhombohedral setting note.
    std::size_t end = 0;
    // There is no break, so the last match decides and end points just behind its "n". Writing the
    // limit as p + 3 <= size avoids the unsigned wrap that size - 3 would give for a short text.
    for (std::size_t p = 0; p + 3 <= s.size(); ++p)
        if (s[p] == '=' && std::isdigit(static_cast<unsigned char>(s[p + 1])) && s[p + 2] == 'n') end = p + 3;
    // The note stands behind the condition and would be lost in the cut, so it is looked up before
    // the resize and appended after it. "-h+k+l/=3n (Robv)" first becomes "-h+k+l=3n (Robv)", is
    // cut to "-h+k+l=3n" and gets " (Robv)" back.
    std::string note;
    for (const char* n : {" (Robv)", " (Rrev)"})
        if (s.find(n) != std::string::npos) note = n;
    s.resize(end);
    s += note;
    return s;
}

}  // namespace

TEST(ReflectionRules, BothWordingsOfEveryRule) {
    using GLOBAL_VARIABLES::HKL_RULE;
    DEF_HKL_RULE();
    const auto first = HKL_RULE;
    DEF_HKL_RULE();
    EXPECT_EQ(HKL_RULE, first);

    // Each pair holds the length of the violation wording and that of the presence wording,
    // leading blanks included. Rule 13 goes from 24 to 16 characters, as the "+1" and the trailing
    // dots fall away.
    const int lengths[35][2] = {{25, 14}, {25, 14}, {25, 14}, {25, 14}, {25, 14}, {25, 14}, {25, 14}, {25, 14}, {25, 14},
                                {25, 14}, {25, 14}, {25, 14}, {24, 16}, {24, 16}, {24, 16}, {21, 14}, {21, 14}, {21, 14},
                                {26, 18}, {21, 14}, {24, 14}, {24, 14}, {24, 14}, {24, 14}, {24, 14}, {24, 14}, {26, 24},
                                {15, 13}, {15, 13}, {15, 13}, {26, 22}, {26, 22}, {26, 22}, {25, 24}, {25, 24}};
    for (int n = 1; n <= 35; ++n) {
        EXPECT_EQ(HKL_RULE(n).size(), 32u);
        // The presence wording of rule n is stored at 35 + n, so 19 pairs with 54 and 35 with 70.
        EXPECT_EQ(HKL_RULE(35 + n).size(), 32u);
        EXPECT_EQ(base::len_trim(HKL_RULE(n)), lengths[n - 1][0]) << n;
        EXPECT_EQ(base::len_trim(HKL_RULE(35 + n)), lengths[n - 1][1]) << n;
        // Derives the second wording from the first, so an error in just one of the two tables
        // shows up. The spelled-out texts below also cover an error common to both.
        EXPECT_EQ(presence_from_violation(base::trim(HKL_RULE(n))), base::trim(HKL_RULE(35 + n))) << n;
    }
    EXPECT_EQ(base::trim(HKL_RULE(19)), "  hkl not all odd/even (F)");
    EXPECT_EQ(base::trim(HKL_RULE(54)), "  hkl all odd/even");
    EXPECT_EQ(base::trim(HKL_RULE(13)), "  hhl     h+l=2n+1  .  .");
    EXPECT_EQ(base::trim(HKL_RULE(27)), "  h-hl, h0l, 0kl    l=2n+1");
    EXPECT_EQ(base::trim(HKL_RULE(34)), "  hkl   -h+k+l/=3n (Robv)");
    EXPECT_EQ(base::trim(HKL_RULE(70)), "  hkl    h-k+l=3n (Rrev)");
}
