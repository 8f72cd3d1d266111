// Backgrounds from points, from a polynomial and from background files; array release.
#include <gtest/gtest.h>

#include <vector>

#include "pattern_fixture.h"

namespace {

using namespace Pattern_Tools;

// Cuts the message at its last non-blank character but keeps the leading blank, since the expected
// texts below begin with one and are compared in full.
std::string full_message() {
    return Pattern_Error_Message.substr(0, base::len_trim(Pattern_Error_Message));
}

// Builds a record on the given abscissae. Make_Pattern runs first because it sizes the arrays; X
// is then replaced by a vector of the same length, so the arrays stay in step. x must not be
// empty, as front() and back() are taken. Step is the first difference, or 0 for a single point,
// so on an uneven grid such as 0, 1, 3 it is 1 and describes the first interval alone.
Pattern_Record on(std::vector<float> x, bool fixed) {
    Pattern_Record p;
    Make_Pattern(p, static_cast<int>(x.size()));
    p.X = x;
    p.Xmin = x.front();
    p.Xmax = x.back();
    p.Step = x.size() > 1 ? x[1] - x[0] : 0.0f;
    p.Fixed_Step = fixed;
    return p;
}

// Both ends are included: range(0, 30) gives 31 values. With lo above hi the result is empty,
// which on() cannot take.
std::vector<float> range(int lo, int hi) {
    std::vector<float> x;
    for (int i = lo; i <= hi; ++i) x.push_back(static_cast<float>(i));
    return x;
}

// numpy.interp(x, xp, fp): the end values held.
float interp(float x, const std::vector<float>& xp, const std::vector<float>& fp) {
    if (x <= xp.front()) return fp.front();
    // The test above leaves x greater than xp[0], so the search can start at interval 1. The first
    // xp[k] not below x closes the interval; with xp 10, 20, 30 and fp 5, 15, 15, x = 15 gives 5 +
    // 5 * 10 / 10 = 10.
    for (std::size_t k = 1; k < xp.size(); ++k)
        if (x <= xp[k]) return fp[k - 1] + (x - xp[k - 1]) * (fp[k] - fp[k - 1]) / (xp[k] - xp[k - 1]);
    return fp.back();
}

TEST(BackgroundFromPoints, PolylineHeldAtBothEnds) {
    Pattern_Record p = on(range(0, 30), true);
    // Named vectors rather than temporaries, because the call adds a point to them that is checked
    // next.
    std::vector<float> val{5, 15}, pos{10, 20};
    Set_Background_From_Points(p, val, pos, 2);
    // Two points go in and three come out: the last value, 15, is repeated at the end of the
    // pattern, 30, which makes the curve flat beyond 20.
    ASSERT_EQ(val.size(), 3u);
    EXPECT_EQ(pos[2], 30.0f);
    EXPECT_EQ(val[2], 15.0f);
    for (int i = 0; i <= 30; ++i)
        EXPECT_FLOAT_EQ(p.Background[i], interp(float(i), {10, 20, 30}, {5, 15, 15})) << i;

    // Variable grid: points below the first position keep its value.
    Pattern_Record v = on({0, 1, 3, 6, 10, 15, 21, 28}, false);
    std::vector<float> val2{10, 30}, pos2{2, 12};
    Set_Background_From_Points(v, val2, pos2, 2);
    // Between (2, 10) and (12, 30) the slope is 2, so x = 3 gives 12, x = 6 gives 18 and x = 10
    // gives 26. The abscissae 0 and 1 lie below the first position and take 10; those from 15 on
    // lie above the last and take 30.
    const float want[] = {10, 10, 12, 18, 26, 30, 30, 30};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(v.Background[i], want[i]) << i;

    // Refusals change nothing.
    Pattern_Record r = on(range(0, 5), true);
    // 7 is a marker that neither refused call may overwrite.
    r.Background.assign(6, 7.0f);
    std::vector<float> one{1}, at{1};
    Set_Background_From_Points(r, one, at, 0);
    // The first call was refused for its count of 0. Now the count is good, but the background
    // holds 3 entries for 6 points, which is refused too. That one still has a single entry shows
    // that no end point was added before the refusal.
    r.Background.resize(3);
    Set_Background_From_Points(r, one, at, 1);
    EXPECT_EQ(r.Background, std::vector<float>(3, 7.0f));
    EXPECT_EQ(one.size(), 1u);
}

TEST(BackgroundPolynomial, ReducedAbscissa) {
    Pattern_Record p = on({0, 25, 50, 75, 100, 150}, false);
    const float c[] = {3, -2, 0.5f};
    // The polynomial runs in x / 50 - 1 with the constant term first. At x = 0 that is -1, giving
    // 3 + 2 + 0.5 = 5.5; at x = 150 it is 2, giving 3 - 4 + 2 = 1.
    Set_Background_Polynomial(p, 50, c, 3);
    // numpy.polynomial.polynomial.polyval(x / 50 - 1, [3, -2, 0.5])
    const float want[] = {5.5f, 4.125f, 3, 2.125f, 1.5f, 1.0f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(p.Background[i], want[i]) << i;
    // A reference of 0 cannot divide x. The background still holds the values of the previous
    // call, so the zeros checked next were written by this one.
    Set_Background_Polynomial(p, 0, c, 3);
    for (float b : p.Background) EXPECT_EQ(b, 0.0f);
}

class BackgroundFile : public PatternFolder {};

TEST_F(BackgroundFile, InterpolatedPointsWithCommentsAndRemarks) {
    // Two points remain, (10, 5) and (20, 15): the lines opening with ! or #, indented or not, and
    // the empty line are passed over, and the text after the second number is ignored.
    write("bk.txt", {"! background points", "10 5", "  # indented comment", "", "20 15 ! remark"});
    Pattern_Record p = on(range(0, 30), true);
    Load_Background_Points("bk.txt", "int", p);
    ASSERT_FALSE(Pattern_Error) << full_message();
    for (int i = 0; i <= 10; ++i) EXPECT_FLOAT_EQ(p.Background[i], 5.0f) << i;
    // Halfway between the two points: 5 + 5 * 10 / 10 = 10. The loops around it check that the end
    // values are held outside 10 to 20.
    EXPECT_FLOAT_EQ(p.Background[15], 10.0f);
    for (int i = 20; i <= 30; ++i) EXPECT_FLOAT_EQ(p.Background[i], 15.0f) << i;
}

TEST_F(BackgroundFile, PolynomialModeAndFailures) {
    // In this mode the first column holds the coefficients. The expected values follow 100 + 50 *
    // (x / 50 - 1): 100 at x = 50 and 150 at x = 100. The second column is 0 on both lines and the
    // load succeeds, so the demand for increasing positions does not apply here.
    write("pol.txt", {"100 0", "50 0"});
    Pattern_Record p = on({0, 50, 100}, true);
    Load_Background_Points("pol.txt", "POL", p);
    ASSERT_FALSE(Pattern_Error) << full_message();
    EXPECT_FLOAT_EQ(p.Background[1], 100.0f);
    EXPECT_FLOAT_EQ(p.Background[2], 150.0f);

    write("one.txt", {"10 5", "7"});
    write("none.txt", {"! nothing", "   "});
    write("swapped.txt", {"10 5", "30 6", "20 7"});
    // 4 is a marker: whatever the reason for a failure, the background must come back as it was.
    p.Background.assign(3, 4.0f);
    // The first two rows share a bad mode but differ in message, which fixes the order of checks:
    // the file is read first, and the mode is judged once its points are good. In swapped.txt the
    // position 20 follows 30, so the point named is the third.
    const struct { const char* file; const char* mode; const char* msg; } rows[] = {
        {"pol.txt", "XYZ", " Not a valid mode"},
        {"one.txt", "XYZ", " Error reading background file!"},
        {"none.txt", "INT", " No background points in the file: none.txt"},
        // The polyline needs its positions in order.
        {"swapped.txt", "INT", " Error reading background file: the abscissa does not increase at point 3"},
        {"bk.txt", "INT", " The file bk.txt doesn't exist"},
    };
    for (const auto& row : rows) {
        Load_Background_Points(row.file, row.mode, p);
        EXPECT_TRUE(Pattern_Error) << row.file;
        EXPECT_EQ(full_message(), row.msg);
        EXPECT_EQ(p.Background, std::vector<float>(3, 4.0f));
    }
    // The attempt to load a missing file must not create an empty one in its place.
    EXPECT_FALSE(std::filesystem::exists("bk.txt"));
    // A file of comments in mode "POL" gives zeros.
    Load_Background_Points("none.txt", "pol", p);
    // The last row of the table left the error flag set, so a false value here also shows that a
    // load clears the flag of the one before. The same file fails in mode INT, which needs points,
    // while a polynomial without coefficients is simply zero.
    EXPECT_FALSE(Pattern_Error);
    EXPECT_EQ(p.Background, std::vector<float>(3, 0.0f));
}

TEST(ReleasePatternArrays, PurposeWords) {
    // The flags tell which arrays survive. Letter case and trailing blanks do not matter, as
    // "DataS" and "graph  " show, but a leading blank or a shortened word matches nothing and
    // releases nothing.
    const struct { const char* word; bool calc, back, sigma, status; } rows[] = {
        {"data", false, false, false, false}, {"DataS", false, false, true, false},
        {"RIETV", true, true, true, false},   {"graph  ", false, false, true, true},
        {" DATA", true, true, true, true},    {"DAT", true, true, true, true},
    };
    for (const auto& row : rows) {
        Pattern_Record p;
        Make_Pattern(p, 4);
        Release_Pattern_Arrays(p, row.word);
        // Repeated with the same word on purpose: releasing arrays that are already gone must
        // change nothing more.
        Release_Pattern_Arrays(p, row.word);
        EXPECT_EQ(!p.Y_Calc.empty(), row.calc) << row.word;
        // A kept array must have both of its flags up as well as its storage.
        EXPECT_EQ(p.Has_Y_Calc && p.Y_Calc_Allocated, row.calc) << row.word;
        EXPECT_EQ(!p.Background.empty(), row.back) << row.word;
        EXPECT_EQ(p.Has_Background && p.Background_Allocated, row.back) << row.word;
        EXPECT_EQ(!p.Sigma.empty(), row.sigma) << row.word;
        EXPECT_EQ(p.Has_Sigma && p.Sigma_Allocated, row.sigma) << row.word;
        EXPECT_EQ(!p.Point_Status.empty(), row.status) << row.word;
        EXPECT_EQ(p.Point_Status_Allocated, row.status) << row.word;
        // The abscissae, intensities, contributions and point count outlive whichever word is
        // given.
        EXPECT_EQ(p.X.size(), 4u);
        EXPECT_EQ(p.Y.size(), 4u);
        EXPECT_EQ(p.Contributions.size(), 4u);
        EXPECT_EQ(p.Npoints, 4);
    }
}

}  // namespace
