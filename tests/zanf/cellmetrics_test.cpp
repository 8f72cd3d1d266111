// The library's cell record and the volume with its uncertainty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace CellMetrics_Tools;

// Checks the cell record built by SET_CRYSTAL_CELL and the volume uncertainty from
// VOLUME_SIGMA_FROM_CELL. Instead of listing expected matrices for an oblique cell, the tests
// multiply the record's matrices with the small helpers here and compare the products with the
// identity or the metric tensor. Err_Cell and its message are shared state that each set-up sets
// or clears, so they must be read before the next set-up.
Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

void expect_near(const Mat3& a, const Mat3& b, float tol) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << "(" << i + 1 << "," << j + 1 << ")";
}

// The error message has a fixed width of 150 characters filled with blanks, so expected texts are
// padded alike. s may not be longer than that, as the unsigned subtraction would wrap round.
std::string base_pad(const std::string& s) { return s + std::string(150 - s.size(), ' '); }

const Mat3 IDENTITY = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

TEST(CellMetrics, CubicCellOfTen) {
    Cell_Type c;
    SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, c);
    EXPECT_FALSE(Err_Cell);
    EXPECT_FLOAT_EQ(c.CellVol, 1000.0f);
    EXPECT_FLOAT_EQ(c.RCellVol, 0.001f);
    EXPECT_EQ(c.CellVol_std, 0.0f);
    for (int i = 0; i < 3; ++i) {
        // Reciprocal lengths are plain 1/a, here 0.1, without a factor of 2 pi; the diagonal of
        // BL_M follows the same convention.
        EXPECT_FLOAT_EQ(c.rcell[i], 0.1f);
        EXPECT_FLOAT_EQ(c.rang[i], 90.0f);
        EXPECT_FLOAT_EQ(c.GD[i][i], 100.0f);
        EXPECT_FLOAT_EQ(c.Cr_Orth_cel[i][i], 10.0f);
        EXPECT_FLOAT_EQ(c.BL_M[i][i], 0.1f);
    }
    EXPECT_EQ(c.CarType, "CA");
    // Checks the off-diagonal zeros too, with an absolute tolerance, since a relative float
    // comparison is of no use around 0.
    expect_near(c.Cr_Orth_cel, {{{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}}, 1e-5f);
}

TEST(CellMetrics, EveryFrameGivesAConsistentRecord) {
    // Three different lengths and oblique angles, so that swapped axes or a missing transpose show
    // up, which a cubic cell would hide.
    const Vec3 cellv{7.1f, 8.3f, 11.9f}, angl{81.0f, 97.5f, 104.2f};
    Cell_Type ref;
    SET_CRYSTAL_CELL(cellv, angl, ref, "CA");
    for (const char* code : {"CA", "AC", "BC", "BA", "CB"}) {
        SCOPED_TRACE(code);
        Cell_Type c;
        SET_CRYSTAL_CELL(cellv, angl, c, code);
        EXPECT_FALSE(Err_Cell);
        EXPECT_EQ(c.CarType, code);
        expect_near(product(c.Orth_Cr_cel, c.Cr_Orth_cel), IDENTITY, 1e-5f);
        expect_near(product(c.BL_M, c.BL_Minv), IDENTITY, 1e-5f);
        // GD = M^T M, and GR its inverse.
        Mat3 mt{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) mt[i][j] = c.Cr_Orth_cel[j][i];
        // The tolerance is wider here because the entries reach 11.9 * 11.9 = 141.61, where
        // rounding in float is coarser than around 1.
        expect_near(product(mt, c.Cr_Orth_cel), c.GD, 1e-3f);
        expect_near(product(c.GD, c.GR), IDENTITY, 1e-5f);
        // det(M) = V
        const Mat3& m = c.Cr_Orth_cel;
        const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        // The determinant must equal +V, not just its size, so each frame has to be right-handed.
        EXPECT_NEAR(det, c.CellVol, 1e-3f);
        // The Busing-Levy matrix does not depend on the frame.
        expect_near(c.BL_M, ref.BL_M, 1e-6f);
    }
}

TEST(CellMetrics, FrameCodes) {
    struct Case {
        const char* given;
        const char* stored;
        bool error;
    };
    // A single letter selects a frame, A to AC, B to BC and C to CA, regardless of case and
    // leading blanks. An unknown single letter or a blank falls back to CA silently, while an
    // unknown pair falls back to CA and raises the error.
    const Case cases[] = {{"a", "AC", false}, {"C", "CA", false}, {"B", "BC", false},
                          {"Q", "CA", false}, {" ", "CA", false}, {" ac", "AC", false},
                          {"XY", "CA", true}, {"ab", "CA", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.given);
        Cell_Type c;
        SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, k.given);
        EXPECT_EQ(c.CarType, k.stored);
        EXPECT_EQ(Err_Cell, k.error);
        if (k.error) {
            EXPECT_EQ(Err_Cell_Mess, base_pad("Invalid CarType in call to Get_Cryst_Orthog_Matrix. Reset to default"));
        }
    }
}

TEST(CellMetrics, AnglesOfZeroAreRightAngles) {
    Cell_Type c;
    SET_CRYSTAL_CELL({4, 5, 6}, {0, 0, 0}, c);
    EXPECT_FALSE(Err_Cell);
    // The zeros are replaced in the record itself, not just in the calculation, which gives the
    // volume 4 * 5 * 6 = 120.
    EXPECT_EQ(c.ang, (Vec3{90, 90, 90}));
    EXPECT_FLOAT_EQ(c.CellVol, 120.0f);
}

TEST(CellMetrics, UncertaintiesNeedBothTriples) {
    const Vec3 s_len{0.01f, 0.01f, 0.01f}, s_ang{0.1f, 0.1f, 0.1f};
    Cell_Type c;
    // With the angle uncertainties missing, the length uncertainties are dropped as well and the
    // record holds zeros throughout.
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, "C", &s_len, nullptr);
    EXPECT_EQ(c.cell_std, (Vec3{0, 0, 0}));
    EXPECT_EQ(c.ang_std, (Vec3{0, 0, 0}));
    EXPECT_EQ(c.CellVol_std, 0.0f);
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, "C", &s_len, &s_ang);
    EXPECT_EQ(c.cell_std, s_len);
    float v = 0, sv = 0;
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, s_len, s_ang, v, sv);
    EXPECT_GT(sv, 0.0f);
    // Exact equality: the set-up has to arrive at the very value that the separate routine gives
    // for the same input.
    EXPECT_EQ(c.CellVol_std, sv);
    // Sums below 1e-5 give exactly 0.
    const Vec3 tiny{2e-6f, 2e-6f, 2e-6f};
    // Each triple sums to 6e-6, below the threshold.
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, tiny, tiny, v, sv);
    EXPECT_EQ(sv, 0.0f);
}

TEST(CellMetrics, ZeroLengthIsABadCell) {
    Cell_Type c;
    SET_CRYSTAL_CELL({0, 6, 7}, {90, 90, 90}, c);
    EXPECT_TRUE(Err_Cell);
    EXPECT_EQ(Err_Cell_Mess, base_pad(" Bad cell parameters "));
    // The next set-up clears the state.
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 90, 90}, c);
    EXPECT_FALSE(Err_Cell);
    EXPECT_EQ(Err_Cell_Mess, std::string(150, ' '));
}

TEST(CellMetrics, VolumeSigmaOfDegenerateAnglesIsZeroNotInfinite) {
    const Vec3 s{0.01f, 0.01f, 0.01f}, sa{0.1f, 0.1f, 0.1f};
    // Starting from -1 proves that both outputs are written even when there is no valid volume.
    float v = -1, sv = -1;
    // With three angles of 120 degrees the cosines are -0.5 and the term under the root is 1 -
    // 0.75 - 0.25 = 0: the cell is flat. At 170 degrees it is about -3.82, so no real root exists.
    // Both cases must yield 0 for the volume and its uncertainty.
    VOLUME_SIGMA_FROM_CELL({5, 5, 5}, {120, 120, 120}, s, sa, v, sv);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sv, 0.0f);
    VOLUME_SIGMA_FROM_CELL({5, 5, 5}, {170, 170, 170}, s, sa, v, sv);  // cosines close no cell
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sv, 0.0f);
}

}  // namespace
