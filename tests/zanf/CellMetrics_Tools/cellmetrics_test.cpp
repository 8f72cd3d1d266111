// The library's cell record, the volume with its uncertainty, the record file, and the
// conversions that need a cell.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/base/temp_folder.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "tests/zanf/mat3_checks.h"

namespace {

using namespace CellMetrics_Tools;
using test_support::expect_near;
using test_support::IDENTITY;
using test_support::product;

// Err_Cell_Mess is a fixed-width text of 150 characters, so an expected message must carry the
// same trailing blanks to compare equal. The text passed in may have at most 150 characters, since
// the subtraction is unsigned.
std::string base_pad(const std::string& s) { return s + std::string(150 - s.size(), ' '); }

TEST(CellMetrics, CubicCellOfTen) {
    Cell_Type c;
    // No frame code is given here, so this also pins down the default, which the record reports as
    // "CA" below.
    SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, c);
    EXPECT_FALSE(Err_Cell);
    EXPECT_FLOAT_EQ(c.CellVol, 1000.0f);
    EXPECT_FLOAT_EQ(c.RCellVol, 0.001f);
    EXPECT_EQ(c.CellVol_std, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(c.rcell[i], 0.1f);
        EXPECT_FLOAT_EQ(c.rang[i], 90.0f);
        EXPECT_FLOAT_EQ(c.GD[i][i], 100.0f);
        EXPECT_FLOAT_EQ(c.Cr_Orth_cel[i][i], 10.0f);
        EXPECT_FLOAT_EQ(c.BL_M[i][i], 0.1f);
    }
    EXPECT_EQ(c.CarType, "CA");
    expect_near(c.Cr_Orth_cel, {{{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}}, 1e-5f);
}

TEST(CellMetrics, EveryFrameGivesAConsistentRecord) {
    const Vec3 cellv{7.1f, 8.3f, 11.9f}, angl{81.0f, 97.5f, 104.2f};
    Cell_Type ref;
    // The reference record is built once in the default frame and later serves only to show that
    // BL_M comes out the same for the other codes.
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
        // The basis vectors stand in the columns of Cr_Orth_cel, so element (i,j) of the product
        // of the transpose with the matrix is the dot product of basis vectors i and j, which is
        // what GD holds.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) mt[i][j] = c.Cr_Orth_cel[j][i];
        // The tolerance is absolute and wider than for the identity checks because the elements of
        // GD reach 11.9^2 = 141.61, where neighbouring floats are already about 1.5e-5 apart.
        expect_near(product(mt, c.Cr_Orth_cel), c.GD, 1e-3f);
        expect_near(product(c.GD, c.GR), IDENTITY, 1e-5f);
        // det(M) = V
        const Mat3& m = c.Cr_Orth_cel;
        // The determinant is expanded along the first row and keeps its sign, so a frame that came
        // out left-handed would give -V and fail, even though its metric would still be right.
        const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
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
    // A single letter is completed to a two-letter code, letter case and a leading blank do not
    // matter, and an unknown or blank single letter quietly becomes "CA". Only an unknown pair
    // such as "XY" or "ab" raises the error flag, and it falls back to "CA" as well.
    const Case cases[] = {{"a", "AC", false}, {"C", "CA", false}, {"B", "BC", false},
                          {"Q", "CA", false}, {" ", "CA", false}, {" ac", "AC", false},
                          {"XY", "CA", true}, {"ab", "CA", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.given);
        Cell_Type c;
        SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, k.given);
        // The stored code is checked for the error cases too: a wrong pair is reported, but the
        // record still ends up with the default frame.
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
    // The replacement shows in the stored angles and not just in the volume, which becomes 4 * 5 *
    // 6 = 120.
    EXPECT_EQ(c.ang, (Vec3{90, 90, 90}));
    EXPECT_FLOAT_EQ(c.CellVol, 120.0f);
}

TEST(CellMetrics, UncertaintiesNeedBothTriples) {
    const Vec3 s_len{0.01f, 0.01f, 0.01f}, s_ang{0.1f, 0.1f, 0.1f};
    Cell_Type c;
    // One triple without the other counts as no uncertainties at all: the lengths' values are
    // dropped too, and the volume gets a sigma of 0.
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, "C", &s_len, nullptr);
    EXPECT_EQ(c.cell_std, (Vec3{0, 0, 0}));
    EXPECT_EQ(c.ang_std, (Vec3{0, 0, 0}));
    EXPECT_EQ(c.CellVol_std, 0.0f);
    // The same record is set up again, so the zeros left by the previous call have to be replaced.
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, c, "C", &s_len, &s_ang);
    EXPECT_EQ(c.cell_std, s_len);
    float v = 0, sv = 0;
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, s_len, s_ang, v, sv);
    EXPECT_GT(sv, 0.0f);
    // Exact equality is intended: the sigma stored in the record must be the very number that the
    // bare-parameter routine gives for the same input.
    EXPECT_EQ(c.CellVol_std, sv);
    // Sums below 1e-5 give exactly 0.
    const Vec3 tiny{2e-6f, 2e-6f, 2e-6f};
    // Three entries of 2e-6 add up to 6e-6, for the lengths and again for the angles, which stays
    // under the limit.
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, tiny, tiny, v, sv);
    EXPECT_EQ(sv, 0.0f);
}

// The parameters a lattice system makes one vary as one: the figures cctbx gives with the
// covariance of the group (tests/tools/cell_volume_su.py: NaCl 0.06678, BaTiO3 0.04749,
// caffeine on hexagonal axes 0.09724); what the cell does not hold stays free.
TEST(CellMetrics, VolumeSigmaOfTiedParameters) {
    struct Case {
        const char* what;
        const char* system;
        Vec3 len, ang, s_len, s_ang;
        // There is one entry each for a, b, c, alpha, beta and gamma. It holds the index of the
        // parameter that this one follows, so equal entries vary together, and -1 marks an angle
        // that is fixed and adds nothing to sigma. For example {0, 0, 2, -1, -1, -1} means b
        // follows a, c is free and the three angles are fixed.
        Cell_Ties ties;
        double sigma;
    };
    // Tied lengths add their derivatives before squaring. For BaTiO3, V = a^2 c gives 2 * 3.9905 *
    // 4.0412 * 0.0013 = 0.04193 from a and 3.9905^2 * 0.0014 = 0.02229 from c, together 0.0475;
    // with a and b independent it would be about 0.0371. An uncertainty of 0 on a tied length
    // means "not given", so in the cubic case the value of a alone stands for all three. The
    // system names are spelled in differing letter case on purpose.
    const Case cases[] = {
        // NaCl.cif: a(7), b and c without su; V = a^3.
        {"cubic", "Cubic", {5.6393f, 5.6393f, 5.6393f}, {90, 90, 90}, {0.0007f, 0, 0}, {0, 0, 0}, {0, 0, 0, -1, -1, -1}, 0.06678},
        // BaTiO3.cif: a and b both (13).
        {"tetragonal", "tetragonal", {3.9905f, 3.9905f, 4.0412f}, {90, 90, 90}, {0.0013f, 0.0013f, 0.0014f}, {0, 0, 0},
         {0, 0, 2, -1, -1, -1}, 0.04749},
        // caffeine.cif (R 3 c, hexagonal axes), gamma given an su the group takes away.
        {"trigonal, hexagonal axes", "Trigonal", {14.9372f, 14.9372f, 6.8980f}, {90, 90, 120}, {0.0005f, 0.0005f, 0.0002f},
         {0, 0, 0.01f}, {0, 0, 2, -1, -1, -1}, 0.09724},
        // The unique axis a: b and c tied.
        {"tetragonal on a", "TETRAGONAL", {4.0412f, 3.9905f, 3.9905f}, {90, 90, 90}, {0.0014f, 0.0013f, 0}, {0, 0, 0},
         {0, 1, 1, -1, -1, -1}, std::hypot(2 * 4.0412 * 3.9905 * 0.0013, 3.9905 * 3.9905 * 0.0014)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ties depend on the numbers of the cell as well as on the system name, which is how
        // the tetragonal cell with its unique axis along a is told from the usual setting.
        const Cell_Ties ties = Cell_Ties_Of_System(c.system, c.len, c.ang);
        EXPECT_EQ(ties, c.ties);
        float v = 0, sv = 0;
        VOLUME_SIGMA_FROM_CELL(c.len, c.ang, c.s_len, c.s_ang, v, sv, ties);
        // The references carry four significant digits, so rounding alone can shift them by about
        // 1e-4 of their value; the tolerance is twice that.
        EXPECT_NEAR(sv, c.sigma, 2e-4 * c.sigma);
    }
    // Rhombohedral axes: one length and one angle. V = a^3 sqrt(1 - 3 cos^2 + 2 cos^3).
    const Cell_Ties rh = Cell_Ties_Of_System("trigonal", {5, 5, 5}, {80, 80, 80});
    EXPECT_EQ(rh, (Cell_Ties{0, 0, 0, 3, 3, 3}));
    float v = 0, sv = 0;
    // The length uncertainty is given on a only and the angle uncertainty on beta only. Through
    // the ties each one counts for the whole group of three.
    VOLUME_SIGMA_FROM_CELL({5, 5, 5}, {80, 80, 80}, {0.001f, 0, 0}, {0, 0.01f, 0}, v, sv, rh);
    // This is the closed formula for equal lengths and equal angles, in double precision and with
    // the angle in degrees, so it does not depend on the library.
    const auto volume = [](double a, double al) {
        const double c = std::cos(al * M_PI / 180);
        return a * a * a * std::sqrt(1 - 3 * c * c + 2 * c * c * c);
    };
    // These are central differences. The second one is a derivative per degree, so it can be
    // multiplied directly by the angle uncertainty of 0.01 degrees in the next line.
    const double da = (volume(5.0001, 80) - volume(4.9999, 80)) / 0.0002, dal = (volume(5, 80.001) - volume(5, 79.999)) / 0.002;
    EXPECT_NEAR(sv, std::hypot(da * 0.001, dal * 0.01), 1e-5);
    // What the cell does not hold stays free: unequal lengths of a tetragonal group, a 120 angle
    // that is not 120, a system that ties nothing.
    EXPECT_EQ(Cell_Ties_Of_System("tetragonal", {4, 4.1f, 5}, {90, 90, 90}), (Cell_Ties{0, 1, 2, -1, -1, -1}));
    // With gamma off 120 the equal lengths a = b = 4 are not tied either, and gamma becomes a free
    // parameter under its own index 5. Alpha and beta do hold their 90 degrees and remain fixed.
    EXPECT_EQ(Cell_Ties_Of_System("hexagonal", {4, 4, 5}, {90, 90, 119.9f}), (Cell_Ties{0, 1, 2, -1, -1, 5}));
    // Equal lengths and right angles do not matter here: a triclinic system demands none of them,
    // so a cell that merely looks cubic keeps six free parameters.
    EXPECT_EQ(Cell_Ties_Of_System("triclinic", {4, 4, 4}, {90, 90, 90}), NO_CELL_TIES);
    EXPECT_EQ(Cell_Ties_Of_System("", {4, 4, 4}, {90, 90, 90}), NO_CELL_TIES);
    // Free parameters give the figure of the independent ones.
    float sv_free = 0;
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, {0.01f, 0.02f, 0.03f}, {0, 0.1f, 0}, v, sv);
    // The monoclinic ties fix alpha and gamma, whose uncertainties are 0 in this input anyway, so
    // the result has to match the call above that passes no ties.
    VOLUME_SIGMA_FROM_CELL({5, 6, 7}, {90, 100, 90}, {0.01f, 0.02f, 0.03f}, {0, 0.1f, 0}, v, sv_free,
                           Cell_Ties_Of_System("monoclinic", {5, 6, 7}, {90, 100, 90}));
    EXPECT_NEAR(sv_free, sv, 1e-4 * sv);
    // Lengths made one with different su's: none is the parameter's, and the volume's is left out.
    VOLUME_SIGMA_FROM_CELL({4, 4, 5}, {90, 90, 90}, {0.001f, 0.002f, 0.001f}, {0, 0, 0}, v, sv,
                           Cell_Ties_Of_System("tetragonal", {4, 4, 5}, {90, 90, 90}));
    // Sigma drops to 0 as a whole, although c has a usable uncertainty of its own, while the
    // volume 4 * 4 * 5 = 80 is still delivered. A sigma of 0 can therefore mean "not known" as
    // well as "exact".
    EXPECT_EQ(sv, 0.0f);
    EXPECT_FLOAT_EQ(v, 80.0f);
}

TEST(CellMetrics, ZeroLengthIsABadCell) {
    Cell_Type c;
    SET_CRYSTAL_CELL({0, 6, 7}, {90, 90, 90}, c);
    EXPECT_TRUE(Err_Cell);
    EXPECT_EQ(Err_Cell_Mess, base_pad(" Bad cell parameters "));
    // The next set-up clears the state.
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 90, 90}, c);
    EXPECT_FALSE(Err_Cell);
    // The cleared message is 150 blanks and not an empty string, so emptiness is no test for "no
    // error"; Err_Cell is the flag to ask.
    EXPECT_EQ(Err_Cell_Mess, std::string(150, ' '));
}

TEST(CellMetrics, VolumeSigmaOfDegenerateAnglesIsZeroNotInfinite) {
    const Vec3 s{0.01f, 0.01f, 0.01f}, sa{0.1f, 0.1f, 0.1f};
    // Both results start at -1 so that the zeros below prove that the routine wrote them.
    float v = -1, sv = -1;
    // With all cosines at -0.5 the term under the root, 1 - 3 cos^2 + 2 cos^3, is 1 - 0.75 - 0.25
    // = 0. Sigma has the volume in its denominator when it is worked out from relative changes,
    // hence the check for a plain 0.
    VOLUME_SIGMA_FROM_CELL({5, 5, 5}, {120, 120, 120}, s, sa, v, sv);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sv, 0.0f);
    // Here the same term is about -3.82, so an unguarded square root would give NaN instead of 0.
    VOLUME_SIGMA_FROM_CELL({5, 5, 5}, {170, 170, 170}, s, sa, v, sv);  // cosines close no cell
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sv, 0.0f);
}

// ---- a table of cells against an independent double-precision computation ----------------

// The references were computed once from explicit basis vectors (a along x, b in the x-y
// plane), the metric as the Gram matrix, its numerical inverse, and sigma(V) by numerical
// differentiation of det(basis); off-diagonal references of right angles are 0 to double
// precision.
struct ReferenceCell {
    const char* name;
    // The order is a, b, c, alpha, beta, gamma, in angstrom and degrees; s holds the uncertainties
    // in the same order.
    float p[6];
    float s[6];
    // This selects which form of the set-up call the test uses. When it is false, s is all zero
    // and the expected sigma is 0.
    bool with_std;
    double volume, sigma_volume;
    double rcell[3], rang[3];
    double gd[6], gr[6];  // 11, 22, 33, 12, 13, 23
    double d[5];          // d of (1,0,0), (0,1,0), (0,0,1), (1,1,1), (1,-2,3)
};

// The sigmas treat all six parameters as independent, even where the system would tie them. For
// the tetragonal row, a and b each give 62.4347 / 4.5937 * 0.0003 = 0.00408 and c gives 62.4347 /
// 2.9587 * 0.0002 = 0.00422; the root of the summed squares is 0.007146. A new row must follow the
// same rule, because the test passes no ties.
const ReferenceCell REFERENCE_CELLS[] = {
    {"cubic", {5.4307, 5.4307, 5.4307, 90, 90, 90}, {0, 0, 0, 0, 0, 0}, false,
     160.1649333, 0,
     {0.1841383247, 0.1841383247, 0.1841383247}, {90, 90, 90},
     {29.49250249, 29.49250249, 29.49250249, 1.805894939e-15, 1.805894939e-15, 1.805894939e-15},
     {0.03390692263, 0.03390692263, 0.03390692263, -2.076200213e-18, -2.076200213e-18, -2.076200213e-18},
     {5.4307, 5.4307, 5.4307, 3.135416107, 1.451415626}},
    {"tetragonal", {4.5937, 4.5937, 2.9587, 90, 90, 90}, {0.0003, 0.0003, 0.0002, 0, 0, 0}, true,
     62.43472318, 0.007145804468,
     {0.2176894442, 0.2176894442, 0.3379862778}, {90, 90, 90},
     {21.10207969, 21.10207969, 8.75390569, 1.292129717e-15, 8.322320123e-16, 8.322320123e-16},
     {0.04738869413, 0.04738869413, 0.114234724, -2.901720629e-18, -4.505233398e-18, -4.505233398e-18},
     {4.5937, 4.5937, 2.9587, 2.187329816, 0.8890887746}},
    {"hexagonal", {4.9134, 4.9134, 5.4052, 90, 90, 120}, {0.0004, 0.0004, 0.0006, 0, 0, 0}, true,
     113.0073375, 0.01807309205,
     {0.2350104894, 0.2350104894, 0.1850070303}, {90, 90, 60},
     {24.14149956, 24.14149956, 29.21618704, -12.07074978, 1.626202954e-15, 1.626202954e-15},
     {0.05522993011, 0.05522993011, 0.03422760125, 0.02761496505, -4.611231885e-18, -4.611231885e-18},
     {4.255129219, 4.255129219, 5.4052, 2.236529916, 1.452883516}},
    {"monoclinic", {10, 12, 15, 90, 105, 90}, {0.001, 0.002, 0.003, 0, 0.05, 0}, true,
     1738.666487, 0.6327746304,
     {0.103527618, 0.08333333333, 0.06901841203}, {90, 75, 90},
     {100, 144, 225, 7.347880795e-15, -38.82285677, 1.102182119e-14},
     {0.0107179677, 0.006944444444, 0.004763541199, -6.884546834e-19, 0.001849342777, -4.589697889e-19},
     {9.659258263, 12, 14.48888739, 6.186925008, 3.288625573}},
    {"triclinic", {7.1, 8.3, 11.9, 81, 97.5, 104.2}, {0.001, 0.002, 0.003, 0.01, 0.02, 0.03}, true,
     668.3531533, 0.2665379039,
     {0.1459617224, 0.1253337041, 0.08547788574}, {97.43747143, 84.4772515, 76.72314483},
     {50.41, 68.89, 141.61, -14.45596425, -11.02815798, 15.45103211},
     {0.0213048244, 0.01570853738, 0.00730646895, 0.00420132022, 0.001200750198, -0.001386768536},
     {6.851111263, 7.978699802, 11.69893232, 4.370587856, 2.524273715}},
    {"triclinic2", {5, 6, 7, 70, 80, 95}, {0, 0, 0, 0, 0, 0}, false,
     191.8852916, 0,
     {0.2056806425, 0.1796295644, 0.1557484718}, {111.3491041, 102.5529448, 80.88841111},
     {25, 36, 49, -2.614672282, 6.077686218, 14.36484602},
     {0.04230452671, 0.03226678041, 0.02425758648, 0.00585073798, -0.006962420186, -0.01018502616},
     {4.861906243, 5.56701233, 6.420608743, 3.621774773, 1.496153303}},
};

// This is the allowed error as a fraction of the scale given with each comparison. Single
// precision resolves about 1.2e-7, so there is room for the rounding of several chained
// operations.
constexpr double REL = 1e-5;
// Entry k gives the row and column of the k-th value in gd and gr, and the displacement parameters
// further down use the same order. Changing the order here breaks those comparisons as well.
const int SYMMETRIC_PAIRS[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
// These are the indices that belong, in this order, to the five values of ReferenceCell::d.
const Vec3 HKL[5] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {1, -2, 3}};

// The scale is separate from the reference because some references are practically zero. An
// off-diagonal element of 1.8e-15 in the cubic cell is compared with a tolerance of 1e-5 * 29.49,
// about 3e-4, instead of one no float result could meet.
void expect_relative(double value, double reference, double scale, const char* what) {
    EXPECT_NEAR(value, reference, REL * scale) << what;
}

float length_of(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

TEST(CellMetricsReference, VolumeReciprocalCellMetricsAndDSpacings) {
    for (const ReferenceCell& ref : REFERENCE_CELLS) {
        SCOPED_TRACE(ref.name);
        const Vec3 len{ref.p[0], ref.p[1], ref.p[2]}, ang{ref.p[3], ref.p[4], ref.p[5]};
        const Vec3 s_len{ref.s[0], ref.s[1], ref.s[2]}, s_ang{ref.s[3], ref.s[4], ref.s[5]};
        for (const char* frame : {"CA", "AC", "BC", "BA", "CB"}) {
            SCOPED_TRACE(frame);
            Cell_Type c;
            if (ref.with_std) {
                SET_CRYSTAL_CELL(len, ang, c, frame, &s_len, &s_ang);
            } else {
                SET_CRYSTAL_CELL(len, ang, c, frame);
            }
            // This one aborts the test, because a refused cell has zeroed results and every
            // comparison after it would only add noise.
            ASSERT_FALSE(Err_Cell);
            expect_relative(c.CellVol, ref.volume, ref.volume, "V");
            expect_relative(c.RCellVol, 1.0 / ref.volume, 1.0 / ref.volume, "1/V");
            if (ref.with_std) {
                expect_relative(c.CellVol_std, ref.sigma_volume, ref.sigma_volume, "sigma V");
            } else {
                EXPECT_EQ(c.CellVol_std, 0.0f);
            }
            // The sigma recomputed from the finished record must be exactly the stored one, and
            // thus 0 for the rows without uncertainties.
            EXPECT_EQ(Cell_Volume_Sigma(c), c.CellVol_std);
            for (int i = 0; i < 3; ++i) {
                expect_relative(c.rcell[i], ref.rcell[i], ref.rcell[i], "reciprocal length");
                expect_relative(c.rang[i], ref.rang[i], ref.rang[i], "reciprocal angle");
            }
            for (int k = 0; k < 6; ++k) {
                // Both i and j are below 3, so they also pick the diagonal values, which are the
                // first three entries of gd and gr. For k = 5 the pair is (1, 2) and the scale is
                // the root of element 22 times element 33.
                const int i = SYMMETRIC_PAIRS[k][0], j = SYMMETRIC_PAIRS[k][1];
                // Off-diagonal elements on the scale of their row and column.
                const double gd_scale = std::sqrt(ref.gd[i] * ref.gd[j]);
                const double gr_scale = std::sqrt(ref.gr[i] * ref.gr[j]);
                expect_relative(c.GD[i][j], ref.gd[k], gd_scale, "GD");
                // The mirrored element is checked against the same reference, so a matrix filled
                // on one side only would fail.
                expect_relative(c.GD[j][i], ref.gd[k], gd_scale, "GD");
                expect_relative(c.GR[i][j], ref.gr[k], gr_scale, "GR");
                expect_relative(c.GR[j][i], ref.gr[k], gr_scale, "GR");
            }
            for (int n = 0; n < 5; ++n) {
                const Vec3& h = HKL[n];
                // q is the squared length of the reciprocal vector, 1/d^2. For (1,0,0) in the
                // cubic row it is 0.0339069, and one over its root gives d = 5.4307.
                double q = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) q += h[i] * c.GR[i][j] * h[j];
                expect_relative(1.0 / std::sqrt(q), ref.d[n], ref.d[n], "d from GR");
                // The same through the Busing-Levy matrix and the orthogonalisation matrix.
                expect_relative(1.0 / length_of(Vector_To_Cartesian("BL", h, c)), ref.d[n], ref.d[n], "d from BL_M");
                // Both modes measure reciprocal vectors without a factor 2 pi, so the length is
                // 1/d itself. The frames orient the vector differently, but its length must not
                // change.
                expect_relative(1.0 / length_of(Vector_To_Cartesian("R", h, c)), ref.d[n], ref.d[n], "d from R");
            }
        }
        // The bare-parameter routines agree with the record.
        float vol = 0, vol_std = 0, rvol = 0;
        VOLUME_SIGMA_FROM_CELL(len, ang, s_len, s_ang, vol, vol_std);
        expect_relative(vol, ref.volume, ref.volume, "VOLUME_SIGMA_FROM_CELL V");
        // For rows without uncertainties the scale is 0 and so is the tolerance: the routine has
        // to return exactly 0 there.
        expect_relative(vol_std, ref.with_std ? ref.sigma_volume : 0.0, ref.sigma_volume, "VOLUME_SIGMA_FROM_CELL sigma");
        expect_relative(Cell_Volume(len, ang), ref.volume, ref.volume, "Cell_Volume");
        Vec3 rc{}, ra{};
        // The call writes vol again, so the check that follows tests this routine and not the
        // value left by VOLUME_SIGMA_FROM_CELL.
        Reciprocal_Cell(len, ang, rc, ra, vol, rvol);
        expect_relative(vol, ref.volume, ref.volume, "Reciprocal_Cell V");
        expect_relative(rvol, 1.0 / ref.volume, 1.0 / ref.volume, "Reciprocal_Cell 1/V");
        for (int i = 0; i < 3; ++i) {
            expect_relative(rc[i], ref.rcell[i], ref.rcell[i], "Reciprocal_Cell length");
            expect_relative(ra[i], ref.rang[i], ref.rang[i], "Reciprocal_Cell angle");
        }
        const Mat3 g = Metric_From_Cell(len, ang);
        for (int k = 0; k < 6; ++k) {
            const int i = SYMMETRIC_PAIRS[k][0], j = SYMMETRIC_PAIRS[k][1];
            expect_relative(g[i][j], ref.gd[k], std::sqrt(ref.gd[i] * ref.gd[j]), "Metric_From_Cell");
        }
    }
}

// ---- impossible cells ------------------------------------------------------------------

bool all_finite(const Cell_Type& c) {
    auto ok3 = [](const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); };
    auto ok33 = [&](const Mat3& m) { return ok3(m[0]) && ok3(m[1]) && ok3(m[2]); };
    // The given lengths, angles and uncertainties are left out and only derived fields are tested,
    // since some callers put NaN or infinity into the input.
    return ok3(c.rcell) && ok3(c.rang) && ok33(c.GD) && ok33(c.GR) && ok33(c.Cr_Orth_cel) && ok33(c.Orth_Cr_cel) &&
           ok33(c.BL_M) && ok33(c.BL_Minv) && std::isfinite(c.CellVol) && std::isfinite(c.RCellVol) &&
           std::isfinite(c.CellVol_std);
}

TEST(CellMetrics, AnglesThatCloseNoCellAreRefusedWithoutNonNumbers) {
    struct Case {
        Vec3 len, ang;
    };
    // What decides is 1 - cos^2(alpha) - cos^2(beta) - cos^2(gamma) + 2 cos(alpha) cos(beta)
    // cos(gamma), which must be positive. For 10, 20, 40 it is about -0.022, for three angles of
    // 120 it is 0.
    const Case cases[] = {
        {{5, 5, 5}, {10, 20, 40}},     // gamma > alpha + beta
        {{5, 5, 5}, {170, 170, 170}},  // the angles sum beyond 360
        {{5, 5, 5}, {120, 120, 120}},  // flat: the vectors lie in one plane
        {{5, NAN, 5}, {90, 90, 90}},   // not a number
        {{5, 5, 5}, {90, INFINITY, 90}},
    };
    const Vec3 s_len{0.01f, 0.01f, 0.01f}, s_ang{0.1f, 0.1f, 0.1f};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.len[1] << " " << k.ang[0] << " " << k.ang[1] << " " << k.ang[2]);
        Cell_Type c;
        SET_CRYSTAL_CELL({7, 8, 9}, {90, 90, 90}, c);  // a good record first
        // The record still holds the good cell at this point, so the zeros expected below show
        // that a refused set-up clears the derived fields and leaves nothing stale behind.
        SET_CRYSTAL_CELL(k.len, k.ang, c, "A", &s_len, &s_ang);
        EXPECT_TRUE(Err_Cell);
        EXPECT_EQ(Err_Cell_Mess, base_pad(" Bad cell parameters "));
        EXPECT_TRUE(all_finite(c));
        EXPECT_EQ(c.CellVol, 0.0f);
        EXPECT_EQ(c.GD, Mat3{});
        EXPECT_EQ(c.Cr_Orth_cel, Mat3{});
        // Refusal wipes the derived values only. The uncertainties are stored as given, and the
        // frame letter "A" is still completed to "AC".
        EXPECT_EQ(c.cell_std, s_len);
        EXPECT_EQ(c.CarType, "AC");
    }
    // A closed but steep cell is still accepted.
    Cell_Type c;
    // 29 is just below 10 + 20, so the deciding term is about 0.00095 and the volume about 125 *
    // 0.031 = 3.8: small, but a real cell.
    SET_CRYSTAL_CELL({5, 5, 5}, {10, 20, 29}, c);
    EXPECT_FALSE(Err_Cell);
    EXPECT_GT(c.CellVol, 0.0f);
    EXPECT_TRUE(all_finite(c));
}

TEST(CellMetrics, NoStdSetUpIsTheDefaultFrameWithoutUncertainties) {
    const Vec3 len{7.1f, 8.3f, 11.9f}, ang{81.0f, 97.5f, 104.2f}, s{0.01f, 0.01f, 0.01f};
    Cell_Type plain, nostd;
    SET_CRYSTAL_CELL(len, ang, plain);
    SET_CRYSTAL_CELL(len, ang, nostd, "BA", &s, &s);  // a record that held other values
    // The record comes in with frame "BA" and non-zero uncertainties, and this call has to replace
    // both and not just recompute the matrices.
    Set_Crystal_Cell_NoStd(len, ang, nostd);
    EXPECT_FALSE(Err_Cell);
    EXPECT_EQ(nostd.CarType, "CA");
    EXPECT_EQ(nostd.cell_std, Vec3{});
    EXPECT_EQ(nostd.ang_std, Vec3{});
    EXPECT_EQ(nostd.CellVol_std, 0.0f);
    EXPECT_EQ(nostd.Cr_Orth_cel, plain.Cr_Orth_cel);
    EXPECT_EQ(nostd.BL_M, plain.BL_M);
    EXPECT_EQ(nostd.GR, plain.GR);
    // A zero length is refused here too.
    Set_Crystal_Cell_NoStd({0, 8, 9}, ang, nostd);
    EXPECT_TRUE(Err_Cell);
}

TEST(CellMetrics, ReciprocalCellTakesTheAnglesAsGiven) {
    // The record stores an angle of 0 as 90; the bare routine does not.
    Vec3 rc{}, ra{};
    float vol = -1, rvol = -1;
    Reciprocal_Cell({4, 5, 6}, {90, 90, 0}, rc, ra, vol, rvol);
    // With gamma taken literally as 0, a and b are parallel and the volume vanishes. The small
    // tolerance allows for the cosine of 90 degrees not being exactly 0 in floating point.
    EXPECT_NEAR(vol, 0.0f, 1e-5f);
    Cell_Type c;
    SET_CRYSTAL_CELL({4, 5, 6}, {90, 90, 0}, c);
    EXPECT_FLOAT_EQ(c.CellVol, 120.0f);
}

// ---- the record file ---------------------------------------------------------------------

void expect_same_record(const Cell_Type& a, const Cell_Type& b) {
    // The fields are compared for exact equality, as the file stores the float bits themselves.
    // CellVol_std is missing from the list because the file does not carry it.
    EXPECT_EQ(a.cell, b.cell);
    EXPECT_EQ(a.ang, b.ang);
    EXPECT_EQ(a.cell_std, b.cell_std);
    EXPECT_EQ(a.ang_std, b.ang_std);
    EXPECT_EQ(a.rcell, b.rcell);
    EXPECT_EQ(a.rang, b.rang);
    EXPECT_EQ(a.GD, b.GD);
    EXPECT_EQ(a.GR, b.GR);
    EXPECT_EQ(a.Cr_Orth_cel, b.Cr_Orth_cel);
    EXPECT_EQ(a.Orth_Cr_cel, b.Orth_Cr_cel);
    EXPECT_EQ(a.BL_M, b.BL_M);
    EXPECT_EQ(a.BL_Minv, b.BL_Minv);
    EXPECT_EQ(a.CellVol, b.CellVol);
    EXPECT_EQ(a.RCellVol, b.RCellVol);
    EXPECT_EQ(a.CarType, b.CarType);
}

TEST(CellMetricsRecordFile, RecordsGoBackAndForth) {
    test_support::TempFolder dir;
    const std::string path = dir.file("cells.bin");
    const Vec3 s_len{0.001f, 0.002f, 0.003f}, s_ang{0.01f, 0.02f, 0.03f};
    Cell_Type first, second;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, first, "BC", &s_len, &s_ang);
    SET_CRYSTAL_CELL({10, 12, 15}, {90, 105, 90}, second);
    ASSERT_EQ(base::open_unit(41, path, base::OpenMode::Replace), 0);
    Write_Bin_Crystal_Cell(first, 41);
    Write_Bin_Crystal_Cell(second, 41);
    // The unit must be closed before the file is read back by other means, so that both records
    // are completely on disk.
    base::close_unit(41);

    // One unformatted record per cell: the 298 bytes between two 4-byte counts, floats
    // little-endian, matrices column by column.
    const std::string file = test_support::read_file(path);
    // The 298 bytes are six triples (72), six 3x3 matrices (216), two volumes (8) and the two
    // letters of the frame code. With the two counts a record takes 306 bytes, and the file 612.
    ASSERT_EQ(file.size(), 2u * (4u + 298u + 4u));
    // k counts from the start of the first record's data; the 4 skips the leading count. u32_at
    // below takes a plain file position instead.
    auto byte_at = [&](int k) { return static_cast<unsigned>(static_cast<unsigned char>(file[4 + k])); };
    auto u32_at = [&](std::size_t pos) {
        std::uint32_t v = 0;
        // The value is put together from the lowest byte upwards, so the check does not depend on
        // the byte order of the machine that runs it.
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[pos + b])) << (8 * b);
        return v;
    };
    EXPECT_EQ(u32_at(0), 298u);
    EXPECT_EQ(u32_at(4 + 298), 298u);
    auto float_at = [&](int k) { return std::bit_cast<float>(u32_at(4 + static_cast<std::size_t>(k))); };
    EXPECT_EQ(float_at(0), 7.1f);                           // a
    EXPECT_EQ(float_at(24), 0.001f);                        // sigma a
    EXPECT_EQ(float_at(72 + 4), first.GD[1][0]);            // GD(2,1), second element
    EXPECT_EQ(float_at(72 + 3 * 4), first.GD[0][1]);        // GD(1,2)
    // An element in row r and column c, counted from 0, lies at 4 * (3 * c + r) within its matrix.
    // Row 2, column 1 gives 4 * 5 = 20; with 72 bytes of triples and 72 of GD and GR before it,
    // the offset is 164.
    EXPECT_EQ(float_at(72 + 36 * 2 + 4 * 5), first.Cr_Orth_cel[2][1]);  // Cr_Orth_cel(3,2)
    EXPECT_EQ(float_at(288), first.CellVol);
    EXPECT_EQ(float_at(292), first.RCellVol);
    EXPECT_EQ(byte_at(296), unsigned('B'));
    EXPECT_EQ(byte_at(297), unsigned('C'));

    ASSERT_EQ(base::open_unit(41, path, base::OpenMode::Old), 0);
    Cell_Type back;
    // The odd value is a marker: if the read touched this field, the check after it would notice.
    // A caller who needs sigma after a read has to compute it anew.
    back.CellVol_std = -7.0f;
    bool ok = false;
    Read_Bin_Crystal_Cell(back, 41, ok);
    EXPECT_TRUE(ok);
    expect_same_record(back, first);
    EXPECT_EQ(back.CellVol_std, -7.0f);  // not in the file
    Read_Bin_Crystal_Cell(back, 41, ok);
    EXPECT_TRUE(ok);
    expect_same_record(back, second);
    // The third read finds no record. It reports this through ok alone and leaves the values of
    // the second cell in place.
    Read_Bin_Crystal_Cell(back, 41, ok);  // end of file
    EXPECT_FALSE(ok);
    expect_same_record(back, second);
    base::close_unit(41);

    // Not connected: a read error.
    Read_Bin_Crystal_Cell(back, 41, ok);
    EXPECT_FALSE(ok);
}

TEST(CellMetricsRecordFile, ShortRecordKeepsTheFieldsReadSoFar) {
    test_support::TempFolder dir;
    const std::string path = dir.file("short.bin");
    Cell_Type written, old;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, written);
    // This record differs from the written one in lengths and angles, so the test can tell which
    // of them came from the file.
    SET_CRYSTAL_CELL({5, 5, 5}, {90, 90, 90}, old);
    ASSERT_EQ(base::open_unit(42, path, base::OpenMode::Replace), 0);
    Write_Bin_Crystal_Cell(written, 42);
    base::close_unit(42);
    // Keep the count, cell, ang and half of cell_std.
    std::string bytes = test_support::read_file(path);
    // After the 4-byte count, 30 bytes remain: 12 for the lengths, 12 for the angles and 6 of the
    // 12 bytes of the length uncertainties.
    test_support::write_file(path, bytes.substr(0, 4 + 30));
    ASSERT_EQ(base::open_unit(42, path, base::OpenMode::Old), 0);
    Cell_Type back = old;
    bool ok = true;
    Read_Bin_Crystal_Cell(back, 42, ok);
    base::close_unit(42);
    EXPECT_FALSE(ok);
    // The two complete triples are taken over even though ok is false. After a failed read the
    // record may thus be a mixture, with a new cell beside the metric of the old one.
    EXPECT_EQ(back.cell, written.cell);
    EXPECT_EQ(back.ang, written.ang);
    EXPECT_EQ(back.cell_std, old.cell_std);
    EXPECT_EQ(back.GD, old.GD);
    EXPECT_EQ(back.CarType, old.CarType);
}

// ---- column ordering ---------------------------------------------------------------------

TEST(CellMetrics, SortColumnsByMaxElement) {
    Mat3 m{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
    Vec3 values{1, 2, 3};
    // The values travel with their columns. The first column has its 1 in row 1 and moves to place
    // 1, so it swaps with the second, and 1, 2, 3 becomes 2, 1, 3.
    Sort_Columns_By_Max_Element(values, m);
    EXPECT_EQ(m, IDENTITY);
    EXPECT_EQ(values, (Vec3{2, 1, 3}));
    // Each column goes where its largest element stands on the diagonal, largest first.
    Mat3 e{{{0.1f, 0.2f, -0.9f}, {0.3f, 0.8f, 0.1f}, {0.95f, 0.1f, 0.2f}}};
    Vec3 ev{10, 20, 30};
    // Size is judged without the sign, which itself is kept. 0.95 stands in row 2, so the first
    // column goes last; -0.9 stands in row 0, so the third column goes first; 0.8 is already on
    // the diagonal.
    Sort_Columns_By_Max_Element(ev, e);
    const Mat3 expected{{{-0.9f, 0.2f, 0.1f}, {0.1f, 0.8f, 0.3f}, {0.2f, 0.1f, 0.95f}}};
    EXPECT_EQ(e, expected);
    EXPECT_EQ(ev, (Vec3{30, 20, 10}));
    // All zero: nothing moves.
    Mat3 z{};
    Vec3 zv{1, 2, 3};
    Sort_Columns_By_Max_Element(zv, z);
    EXPECT_EQ(z, Mat3{});
    EXPECT_EQ(zv, (Vec3{1, 2, 3}));
}

// ---- Cartesian vectors and displacement parameters ------------------------------------------

TEST(CellMetricsConversions, VectorToCartesianModes) {
    Cell_Type c;
    SET_CRYSTAL_CELL({5, 5, 5}, {90, 90, 90}, c);
    struct Case {
        const char* mode;
        Vec3 v, expected;
    };
    // In a cubic cell of 5 a direct component is multiplied by 5 and a reciprocal one by 0.2, so
    // the expected vector reveals the mode. Codes count in all capitals or all small letters,
    // trailing blanks are ignored, and anything else, such as "Bl" or a leading blank, yields the
    // zero vector.
    const Case cases[] = {
        {"D", {1, 0, 0}, {5, 0, 0}},     {"d", {0, 0, 2}, {0, 0, 10}},   {"R", {1, 0, 0}, {0.2f, 0, 0}},
        {"r", {0, 1, 0}, {0, 0.2f, 0}},  {"BL", {1, 0, 0}, {0.2f, 0, 0}}, {"bl", {0, 0, 1}, {0, 0, 0.2f}},
        {"BLD", {1, 0, 0}, {5, 0, 0}},   {"bld", {0, 1, 0}, {0, 5, 0}},  {"D  ", {1, 0, 0}, {5, 0, 0}},
        {"Bl", {1, 0, 0}, {0, 0, 0}},    {" D", {1, 0, 0}, {0, 0, 0}},   {"X", {1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        const Vec3 w = Vector_To_Cartesian(k.mode, k.v, c);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], k.expected[i], 1e-6f);
    }
    // Unit vectors.
    Cell_Type one;
    SET_CRYSTAL_CELL({1, 1, 1}, {90, 90, 90}, one);
    const Vec3 u = Unit_Cartesian_Vector("D", {3, 4, 0}, one);
    EXPECT_NEAR(u[0], 0.6f, 1e-6f);
    EXPECT_NEAR(u[1], 0.8f, 1e-6f);
    // A zero vector has no direction and comes back as zero instead of being divided by its own
    // length.
    EXPECT_EQ(Unit_Cartesian_Vector("D", {0, 0, 0}, one), Vec3{});
    // Monoclinic: a direction of the lattice keeps its length in angstrom.
    Cell_Type m;
    SET_CRYSTAL_CELL({10, 12, 15}, {90, 105, 90}, m);
    // This is the cosine rule for a + c: 100 + 225 + 2 * 150 * cos(105) is about 247.35, a length
    // of 15.73.
    EXPECT_NEAR(length_of(Vector_To_Cartesian("D", {1, 0, 1}, m)), std::sqrt(100 + 225 + 2 * 150 * std::cos(105 * M_PI / 180)),
                1e-4);
    EXPECT_NEAR(length_of(Unit_Cartesian_Vector("BLD", {1, 0, 1}, m)), 1.0f, 1e-6f);
}

TEST(CellMetricsConversions, DisplacementParameters) {
    Cell_Type c;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, c);
    const Adp6 u{0.011f, 0.023f, 0.017f, 0.002f, -0.004f, 0.001f};
    const Adp6 b = U_To_B(u);
    // The factor is 8 pi^2, the usual ratio of B to U.
    EXPECT_FLOAT_EQ(b[0], 0.011f * 78.95683f);
    const Adp6 u_back = B_To_U(b);
    const Adp6 u_from_beta = Beta_To_U(U_To_Beta(u, c), c);
    const Adp6 b_from_beta = Beta_To_B(B_To_Beta(b, c), c);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(u_back[k], u[k]);
        EXPECT_FLOAT_EQ(u_from_beta[k], u[k]);
        EXPECT_FLOAT_EQ(b_from_beta[k], b[k]);
    }
    // beta_ij = 2 pi^2 a*_i a*_j U_ij, and the B and U roads agree.
    const Adp6 beta = U_To_Beta(u, c);
    // The reciprocal lengths are those of the triclinic row in the reference table, which has the
    // same cell, so this check does not rely on c.rcell.
    EXPECT_NEAR(beta[0], 2 * M_PI * M_PI * 0.1459617224 * 0.1459617224 * 0.011, 1e-5 * beta[0]);
    // Index 5 is the 23 element and therefore takes b* and c*. The relative tolerance needs no
    // absolute value here because this beta is positive.
    EXPECT_NEAR(beta[5], 2 * M_PI * M_PI * 0.1253337041 * 0.08547788574 * 0.001, 1e-5 * beta[5]);
    const Adp6 beta_b = B_To_Beta(b, c);
    // The 13 element is negative, and a tolerance must not be, hence fabs.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(beta_b[k], beta[k], 1e-5f * std::fabs(beta[k]));
    // An isotropic B gives B/4 times the reciprocal metric, the same as six B_ij = B g*_ij.
    const Adp6 biso = Biso_To_Beta(2.0f, c);
    for (int k = 0; k < 6; ++k) {
        const int i = SYMMETRIC_PAIRS[k][0], j = SYMMETRIC_PAIRS[k][1];
        // The factor 0.5 is B/4 for B = 2. The tolerance is tied to a diagonal element of GR so
        // that it does not shrink with small off-diagonal ones.
        EXPECT_NEAR(biso[k], 0.5f * c.GR[i][j], 1e-5f * std::fabs(c.GR[i][i]));
    }
}

TEST(CellMetricsConversions, EquivalentIsotropicU) {
    Cell_Type cubic;
    SET_CRYSTAL_CELL({6, 6, 6}, {90, 90, 90}, cubic);
    EXPECT_FLOAT_EQ(U_EQUIV(cubic, {0.01f, 0.01f, 0.01f, 0, 0, 0}), 0.01f);
    // Triclinic: one third of the trace of the Cartesian tensor A N U N A^T, N = diag(a*).
    Cell_Type c;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, c);
    const Adp6 u{0.011f, 0.023f, 0.017f, 0.002f, -0.004f, 0.001f};
    // The six values are unpacked into the full symmetric matrix: 11, 22, 33 on the diagonal, then
    // 12, 13 and 23 on both sides.
    const double U[3][3] = {{u[0], u[3], u[4]}, {u[3], u[1], u[5]}, {u[4], u[5], u[2]}};
    double trace = 0;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                trace += c.Cr_Orth_cel[r][i] * c.rcell[i] * U[i][j] * c.rcell[j] * c.Cr_Orth_cel[r][j];
    EXPECT_NEAR(U_EQUIV(c, u), trace / 3, 1e-5 * trace / 3);
}

// The tensor on the Cartesian axes of the frame "AC" (x // a, z // c*, the frame of a PDB file)
// and back. Reference: cctbx, adptbx.u_cif_as_u_cart(uctbx.unit_cell((7.1, 8.3, 9.7, 82.5,
// 101.3, 113.9)), (0.031, 0.024, 0.045, 0.004, -0.007, 0.011)).
TEST(CellMetricsConversions, CartesianTensorsAndBack) {
    Cell_Type c;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 9.7f}, {82.5f, 101.3f, 113.9f}, c, "AC");
    const Adp6 u{0.031f, 0.024f, 0.045f, 0.004f, -0.007f, 0.011f};
    // The third value equals U33 itself. With z along c* only the c axis has a z component, 1/c*,
    // and the scaling with c* turns it into 1.
    const Adp6 want{0.04569089955553395f, 0.0254842767059238f,  0.045f,
                    -0.009673900811969682f, -0.021642732779402256f, 0.013589033752255366f};
    const Adp6 cart = U_To_Cartesian_U(u, c.Cr_Orth_cel, c.rcell);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(cart[k], want[k], 2e-6) << k;
    // The way back needs the inverse matrix and the same reciprocal lengths, so both must come
    // from the record that made the Cartesian tensor.
    const Adp6 back = Cartesian_U_To_U(cart, c.Orth_Cr_cel, c.rcell);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(back[k], u[k], 2e-7) << k;
    // Another frame gives the same U back from its own Cartesian tensor.
    Cell_Type other;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 9.7f}, {82.5f, 101.3f, 113.9f}, other, "CA");
    const Adp6 again = Cartesian_U_To_U(U_To_Cartesian_U(u, other.Cr_Orth_cel, other.rcell), other.Orth_Cr_cel, other.rcell);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(again[k], u[k], 2e-7) << k;
    // Without a cell the values stay as given.
    EXPECT_EQ(U_To_Cartesian_U(u, c.Cr_Orth_cel, {0, 0, 0}), u);
    // All-zero reciprocal lengths stand for "no cell". The way back has to undo the scaling by
    // them, which is impossible for 0, so the input is returned unchanged.
    EXPECT_EQ(Cartesian_U_To_U(u, c.Orth_Cr_cel, {0, 0, 0}), u);
}

// The matrix acts on a column vector from the left. The sense of rotation expected in the next
// test depends on this.
Vec3 apply(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

TEST(CellMetricsConversions, AxisRotations) {
    // A quarter turn about z takes x to +y, which fixes two conventions: the angle is in degrees
    // and the rotation is right-handed.
    const Vec3 r = apply(Axis_Rotation_Matrix({0, 0, 1}, 90.0f), {1, 0, 0});
    EXPECT_NEAR(r[0], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(r[1], 1.0f);
    // An axis of zero length is replaced by z, and the next line shows that the length of an axis
    // has no influence.
    EXPECT_EQ(Axis_Rotation_Matrix({0, 0, 0}, 30.0f), Axis_Rotation_Matrix({0, 0, 1}, 30.0f));
    EXPECT_EQ(Axis_Rotation_Matrix({0, 0, 2}, 30.0f), Axis_Rotation_Matrix({0, 0, 1}, 30.0f));
    // An axis in crystal components: a half turn about a of a hexagonal cell keeps a and
    // turns b to -a - b.
    Cell_Type hex;
    SET_CRYSTAL_CELL({4.9134f, 4.9134f, 5.4052f}, {90, 90, 120}, hex);
    // With a cell passed in, the axis is read as components along a, b and c instead of Cartesian
    // ones.
    const Mat3 half = Axis_Rotation_Matrix({1, 0, 0}, 180.0f, &hex);
    const Vec3 a = Vector_To_Cartesian("D", {1, 0, 0}, hex);
    const Vec3 b = Vector_To_Cartesian("D", {0, 1, 0}, hex);
    // At gamma = 120 and equal lengths, b has the component -a/2 along a. The half turn keeps that
    // part and reverses the rest, which is exactly -a - b.
    const Vec3 minus_ab = Vector_To_Cartesian("D", {-1, -1, 0}, hex);
    const Vec3 ra = apply(half, a), rb = apply(half, b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ra[i], a[i], 1e-5f);
        EXPECT_NEAR(rb[i], minus_ab[i], 1e-5f);
    }
}

TEST(CellMetricsConversions, MetricsOfBases) {
    Cell_Type c;
    SET_CRYSTAL_CELL({7.1f, 8.3f, 11.9f}, {81.0f, 97.5f, 104.2f}, c);
    expect_near(Metric_Of_Transformed_Basis(IDENTITY, c.Cr_Orth_cel), c.GD, 1e-4f);
    // New basis a+b, a-b, c (columns) of a cubic cell: diag(2a^2, 2a^2, a^2).
    Cell_Type cubic;
    SET_CRYSTAL_CELL({3, 3, 3}, {90, 90, 90}, cubic);
    const Mat3 p{{{1, 1, 0}, {1, -1, 0}, {0, 0, 1}}};
    // In the cubic cell of 3 both a + b and a - b have the squared length 9 + 9 = 18, and they are
    // perpendicular, so the off-diagonal elements vanish.
    expect_near(Metric_Of_Transformed_Basis(p, cubic.Cr_Orth_cel), {{{18, 0, 0}, {0, 18, 0}, {0, 0, 9}}}, 1e-5f);

    const Mat3 a{{{2, 1, 0}, {0, 1, 3}, {1, 0, 1}}};
    expect_near(Relative_Transformation(a, a), IDENTITY, 1e-6f);
    expect_near(product(Relative_Transformation(a, p), a), p, 1e-6f);  // (P A^-1) A = P
    // The second row is twice the first, so there is no inverse. The function then answers with
    // the identity, which a caller cannot tell from a true "no change".
    const Mat3 singular{{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}};
    EXPECT_EQ(Relative_Transformation(singular, p), IDENTITY);
    EXPECT_FLOAT_EQ(Cell_Volume({4, 5, 6}, {90, 90, 90}), 120.0f);
}

TEST(CellMetricsConversions, StrainTensors) {
    const Mat3 a{{{5, 0, 1}, {0, 6, 0}, {0.5f, 0, 7}}};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        expect_near(Strain_Tensor(mode, a, a), Mat3{}, 1e-6f);
    }
    const Mat3 tenth{{{0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}}};
    // Modes outside 1 to 4 give 0.1 on the diagonal, a marker that differs from the zero tensor of
    // an unstrained cell.
    EXPECT_EQ(Strain_Tensor(5, a, a), tenth);
    EXPECT_EQ(Strain_Tensor(0, a, a), tenth);
    // A stretch of 1 % along x, in the four measures.
    const Mat3 b{{{1.01f, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const double t = 1 / 1.01;
    // Entry 0 is a filler, so that the mode can serve as the index. The other four are about
    // 0.00995, 0.00990, 0.01005 and 0.01000; they differ by only some 5e-5, so the tolerance of
    // 1e-6 is needed to tell the measures apart.
    const double expected[5] = {0, 0.5 * t * t - 2 * t + 1.5, 1 - t, 0.5 * (1.01 * 1.01 - 1), 0.01};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        // The unstrained basis comes first and the strained one second; swapping them would turn
        // the stretch into a compression.
        const Mat3 s = Strain_Tensor(mode, IDENTITY, b);
        EXPECT_NEAR(s[0][0], expected[mode], 1e-6);
        EXPECT_NEAR(s[1][1], 0.0f, 1e-7f);
        EXPECT_NEAR(s[0][1], 0.0f, 1e-7f);
    }
    // A singular basis gives no strain measure: the 0.1 I of "no result".
    const Mat3 flat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}};
    // The singular basis is passed once as the strained one and once, in the next line, as the
    // starting one; either is enough to give the marker.
    EXPECT_EQ(Strain_Tensor(1, IDENTITY, flat), tenth);
    EXPECT_EQ(Strain_Tensor(3, flat, IDENTITY), tenth);
}
}  // namespace
