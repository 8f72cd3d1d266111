// The value routines: theta of the reflections and of one sin(theta)/lambda, the crystal
// system of a metric, the eigen-analysis of the current matrix, the displacement-tensor
// analysis, the two Niggli reductions, the goniometer conversion and the matrix questions.
#include <gtest/gtest.h>

#include "base/Parallel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/Parallel.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/sort.h"
#include "src/therm.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "src/X_space.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/CellMetrics_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;
using test_support::lines_of;

namespace {

// Checks the numerical routines through the global state they work on: a test sets the cell,
// wavelength, matrix or tensor, calls one routine, then compares the globals, the returned values
// and the console text. set_cell and set_wave store a value together with its keyword flag,
// because several routines refuse to run without the flag. load_reflections fills the reflection
// arrays and marks the computed ones, so that an entry the routine left alone can be told from one
// it wrote. Routines that ask questions read lines given by type(), and console() is read between
// runs.
class ValuesTest : public test_support::AppTest {
protected:
    void set_cell(std::array<float, 6> p) {
        UNIT_CELL.PARAM = p;
        KEYWORD_CELL = true;
    }
    void set_wave(float lambda) {
        WAVELENGTH = lambda;
        KEYWORD_WAVE = true;
    }
    // Room for n reflections, indices given, the three computed arrays set to a mark.
    void load_reflections(const std::vector<std::array<int, 3>>& hkl, std::size_t room = 0) {
        // ALLOCATE_HKL_ARRAYS takes no size, so Max_ref has to be set before it. A room larger
        // than the list leaves marked entries behind the last reflection, which show whether a
        // routine runs too far.
        Max_ref = static_cast<int>(std::max(room, hkl.size()));
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        for (std::size_t i = 1; i <= static_cast<std::size_t>(Max_ref); ++i) {
            HKL_MODULE::SINTHETA_LAMBDA(i) = HKL_MODULE::D_HKL(i) = HKL_MODULE::THETA_HKL(i) = kMark;
        }
        for (std::size_t i = 0; i < hkl.size(); ++i) {
            // The reflection arrays count from 1, the vector from 0.
            HKL_MODULE::H(i + 1) = hkl[i][0];
            HKL_MODULE::K(i + 1) = hkl[i][1];
            HKL_MODULE::L(i + 1) = hkl[i][2];
        }
        // N_REF is the number of reflections in use, Max_ref the room for them; the two differ
        // when room is larger than the list.
        HKL_MODULE::N_REF = static_cast<int>(hkl.size());
    }
    // Negative, so it cannot be taken for a computed length or angle of these tests, and exact in
    // binary, so it can be compared with EXPECT_EQ.
    static constexpr float kMark = -7.25f;
};

// The refusals print their message between two empty information lines.
std::string framed(const std::string& text) { return info("") + info(text) + info(""); }

// ---- theta of the reflections ---------------------------------------------------------------

TEST_F(ValuesTest, ThetaOfReflectionsInTheCubicCell) {
    set_cell({5.4f, 5.4f, 5.4f, 90.0f, 90.0f, 90.0f});
    set_wave(1.5406f);
    // 1 1 1; the origin; 10 0 0, whose lambda/2d is above 1.
    load_reflections({{1, 1, 1}, {0, 0, 0}, {10, 0, 0}}, 4);
    CALCUL_THETA();
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(THETA_HKL_DONE);
    using namespace HKL_MODULE;
    // For 1 1 1 in this cube 1/d**2 = 3 / 5.4**2 = 0.102881. Half its root is 0.160375, d is 5.4 /
    // sqrt(3) = 3.117691, and the arcsine of 1.5406 x 0.160375 = 0.247074 is 14.304 degrees.
    EXPECT_NEAR(SINTHETA_LAMBDA(1), 0.160375f, 2e-6f);
    EXPECT_NEAR(D_HKL(1), 3.117691f, 2e-5f);
    EXPECT_NEAR(THETA_HKL(1), 14.304424f, 2e-4f);
    EXPECT_EQ(SINTHETA_LAMBDA(2), 0.0f);
    // The origin has Q = 0, so d is 1 / 0, infinity in floating point, and the angle is 0 rather
    // than not a number.
    EXPECT_EQ(D_HKL(2), std::numeric_limits<float>::infinity());
    EXPECT_EQ(THETA_HKL(2), 0.0f);
    // sin(theta)/lambda is 0.925926 here; times 1.5406 it gives 1.4265, which is no sine. The two
    // quantities that need no wavelength are stored all the same.
    EXPECT_NEAR(SINTHETA_LAMBDA(3), 10.0f / (2.0f * 5.4f), 1e-5f);
    EXPECT_NEAR(D_HKL(3), 0.54f, 1e-5f);
    // Beyond the limiting sphere of the wavelength: no angle.
    EXPECT_TRUE(std::isnan(THETA_HKL(3)));
    // Beyond N_REF nothing is touched.
    EXPECT_EQ(SINTHETA_LAMBDA(4), kMark);
    // Four places were allocated for three reflections, so the fourth still holds the mark.
    EXPECT_EQ(THETA_HKL(4), kMark);
}

TEST_F(ValuesTest, ThetaOfNoReflectionsOnlySetsTheFlag) {
    set_cell({5.4f, 5.4f, 5.4f, 90.0f, 90.0f, 90.0f});
    set_wave(1.5406f);
    load_reflections({{1, 1, 1}});
    // The indices stay in the arrays; the count alone makes the list empty. The flag is set even
    // so, which means that it says the pass has run, not that angles exist.
    HKL_MODULE::N_REF = 0;
    CALCUL_THETA();
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(THETA_HKL_DONE);
    EXPECT_EQ(HKL_MODULE::SINTHETA_LAMBDA(1), kMark);
    EXPECT_EQ(HKL_MODULE::D_HKL(1), kMark);
}

TEST_F(ValuesTest, ThetaOfReflectionsIsRefusedWithoutCellOrWave) {
    load_reflections({{1, 1, 1}});
    const std::string cell_message = framed("  !! CELL keyword mandatory for the Rint calculation procedure !!");
    const std::string wave_message = framed("  !! WAVE keyword mandatory for the Rint calculation procedure !!");
    struct Case {
        bool cell, wave;
        std::string message;
    };
    // The cell is tested before the wavelength: with both missing only the cell message appears.
    for (const Case& c : {Case{false, false, cell_message}, Case{false, true, cell_message},
                          Case{true, false, wave_message}}) {
        KEYWORD_CELL = c.cell;
        KEYWORD_WAVE = c.wave;
        // Good values are stored in every case, so the refusal can come from the keyword flags
        // alone.
        UNIT_CELL.PARAM = {5.4f, 5.4f, 5.4f, 90.0f, 90.0f, 90.0f};
        WAVELENGTH = 1.5406f;
        CALCUL_THETA();
        EXPECT_EQ(console(), c.message) << c.cell << c.wave;
        EXPECT_FALSE(THETA_HKL_DONE);
        // Not even the quantities that need no wavelength are stored.
        EXPECT_EQ(HKL_MODULE::SINTHETA_LAMBDA(1), kMark);
        EXPECT_EQ(HKL_MODULE::D_HKL(1), kMark);
        EXPECT_EQ(HKL_MODULE::THETA_HKL(1), kMark);
    }
}

// The pass builds the reciprocal cell once and, in a long list, takes the values of a Q met
// before again; every stored value must be the very bits of the per-reflection form through
// CALCUL_Q. The cases: a short list; long lists that repeat a grid of indices, in a triclinic
// cell and in an orthorhombic one (where the sign changes of a reflection share its Q too);
// and a long list of indices all different, which the pass works out without the table after
// its first part; on threads, a cell whose angles close no cell (its Q not a number or below
// 0, where the theta held stays).
TEST_F(ValuesTest, ThetaPassGivesTheBitsOfThePerReflectionForm) {
    const std::array<float, 6> triclinic = {7.123f, 9.87f, 11.05f, 83.3f, 101.7f, 112.9f};
    const std::array<float, 6> orthorhombic = {7.123f, 9.87f, 11.05f, 90.0f, 90.0f, 90.0f};
    // Alpha and beta add up to 60 degrees, less than gamma = 150, so three axes cannot enclose
    // these angles and the squared volume comes out negative.
    const std::array<float, 6> impossible = {7.123f, 9.87f, 11.05f, 30.0f, 30.0f, 150.0f};
    struct Case {
        std::array<float, 6> cell;
        int repeats, h_max, k_max, l_min, l_max;
    };
    // A long list goes through the table on one thread and is shared among threads otherwise.
    const unsigned threads_before = base::set_worker_count_for_test(1);
    // The grid of 17 x 15 x 13 indices has 3315 reflections; 40 repeats make 132600. The grid of
    // 81 x 81 x 21 has 137781, all different, and so is long without a repeated index.
    for (const auto& [c, threads] : {std::pair{Case{triclinic, 1, 8, 7, -6, 6}, 1u}, std::pair{Case{triclinic, 40, 8, 7, -6, 6}, 1u},
                                     std::pair{Case{triclinic, 40, 8, 7, -6, 6}, 8u}, std::pair{Case{orthorhombic, 40, 8, 7, -6, 6}, 1u},
                                     std::pair{Case{orthorhombic, 40, 8, 7, -6, 6}, 8u}, std::pair{Case{triclinic, 1, 40, 40, 0, 20}, 1u},
                                     std::pair{Case{impossible, 40, 8, 7, -6, 6}, 8u}}) {
        base::set_worker_count_for_test(threads);
        const std::array<float, 6>& cell = c.cell;
        set_cell(cell);
        set_wave(0.71073f);
        std::vector<std::array<int, 3>> hkl;
        for (int pass = 0; pass < c.repeats; ++pass)
            for (int h = -c.h_max; h <= c.h_max; ++h)
                for (int k = -c.k_max; k <= c.k_max; ++k)
                    for (int l = c.l_min; l <= c.l_max; ++l) hkl.push_back({h, k, l});
        // Keeps the cases from shrinking unnoticed when the grids are changed; the smallest one
        // has 3315 reflections.
        ASSERT_GT(hkl.size(), 2000u);
        load_reflections(hkl);
        CALCUL_THETA();
        for (std::size_t i = 0; i < hkl.size(); ++i) {
            float q = 0.0f;
            CALCUL_Q(static_cast<float>(hkl[i][0]), static_cast<float>(hkl[i][1]), static_cast<float>(hkl[i][2]), cell, q);
            const float s = 0.5f * std::sqrt(q);
            // With Q = 0 this is infinity, which passes the test below and gives theta 0. With Q
            // negative or not a number, s and d are not numbers, the comparison is false and theta
            // keeps the mark, as the pass must leave it.
            const float d = 1.0f / (2.0f * s);
            float theta = kMark;
            if (d > 0.000001f) {
                const float sigma = WAVELENGTH / (2.0f * d);
                // A sine of exactly 1 counts as out of reach too, since the arctangent form of the
                // arcsine would divide by 0 there. The mix of float and double steps is part of
                // the expected result: another order of rounding could change the last bit.
                theta = sigma * sigma >= 1.0f ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(std::atan(static_cast<double>(sigma / std::sqrt(1.0f - sigma * sigma)))) *
                                                    180.0f / 3.1415927f;
            }
            const std::size_t n = i + 1;
            // The bits are compared because a NaN is unequal to itself, while 0 and -0 compare
            // equal; EXPECT_EQ on the floats would fail in the first case and miss a difference in
            // the second.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(HKL_MODULE::SINTHETA_LAMBDA(n)), std::bit_cast<std::uint32_t>(s)) << n;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(HKL_MODULE::D_HKL(n)), std::bit_cast<std::uint32_t>(d)) << n;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(HKL_MODULE::THETA_HKL(n)), std::bit_cast<std::uint32_t>(theta)) << n;
        }
    }
    // The worker count is a setting outside this fixture's cell and reflection data, so the count
    // found at the start is put back for the tests that follow.
    base::set_worker_count_for_test(threads_before);
}

// 1/d**2 against the double-precision metric of the triclinic cell.
TEST(CalculQ, MatchesTheReciprocalMetric) {
    // No angle is 90 degrees, so all three cross terms of the metric are non-zero and a wrong one
    // shows.
    const std::array<float, 6> cell = {7.123f, 9.87f, 11.05f, 83.3f, 101.7f, 112.9f};
    const double pi = 3.14159265358979323846;
    const double a = cell[0], b = cell[1], c = cell[2];
    const double ca = std::cos(cell[3] * pi / 180), cb = std::cos(cell[4] * pi / 180), cg = std::cos(cell[5] * pi / 180);
    // G = direct metric; Q = h^T G^-1 h.
    const double g[3][3] = {{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}};
    const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                       g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the next two indices in cyclic order builds the sign of the cofactor in, so
            // no factor of -1 is needed: for i = 0, j = 1 the rows are 2, 0 and the columns 1, 2.
            // Rows come from j and columns from i, which is the transposition an inverse requires.
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            inv[i][j] = (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
        }
    // The three axis reflections test the diagonal terms one by one; the last two have mixed signs
    // and test the cross terms.
    for (const std::array<double, 3> h : {std::array<double, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}, {-4, 1, 2}}) {
        double ref = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ref += h[i] * inv[i][j] * h[j];
        float q = 0.0f;
        CALCUL_Q(static_cast<float>(h[0]), static_cast<float>(h[1]), static_cast<float>(h[2]), cell, q);
        // The tolerance is relative to the value, since the routine works in single precision and
        // the reference in double.
        EXPECT_NEAR(q, ref, 2e-6 * ref) << h[0] << h[1] << h[2];
    }
}

TEST_F(ValuesTest, ThetaOfOneSinThetaOverLambda) {
    set_cell({5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f});
    set_wave(1.5406f);
    struct Case {
        float stl, theta;
    };
    // The angle is the arcsine of lambda times the value: 1.5406 x 0.5 = 0.7703 gives 50.38
    // degrees, and a negative value gives the negative angle. 1.5406 x 0.7 = 1.078 is no sine and
    // gives 90, unlike the pass over the reflections, which stores NaN there.
    for (const Case& c : {Case{0.5f, 50.380836f}, Case{-0.5f, -50.380836f}, Case{0.0f, 0.0f}, Case{0.7f, 90.0f},
                          Case{1.0f / 1.5406f, 90.0f}}) {
        float theta = kMark;
        STL_TO_THETA(c.stl, theta);
        EXPECT_NEAR(theta, c.theta, 2e-4f) << c.stl;
    }
    EXPECT_EQ(console(), "");
}

TEST_F(ValuesTest, ThetaOfOneValueIsRefusedWithoutCellOrWave) {
    struct Case {
        bool cell, wave;
        std::string message;
    };
    const std::string cell_message = framed("  !! CELL keyword mandatory for SinTheta/lambda to theta conversion !!");
    // The text is compared exactly: the wavelength message has two blanks before its closing "!!",
    // the cell message one.
    for (const Case& c : {Case{false, true, cell_message}, Case{false, false, cell_message},
                          Case{true, false, framed("  !! WAVE keyword mandatory for SinTheta/lambda to theta conversion  !!")}}) {
        KEYWORD_CELL = c.cell;
        KEYWORD_WAVE = c.wave;
        WAVELENGTH = 1.5406f;
        float theta = kMark;
        STL_TO_THETA(0.5f, theta);
        // A refusal leaves the caller's variable as it was, so a caller cannot tell it from a
        // result by the value alone.
        EXPECT_EQ(theta, kMark);
        EXPECT_EQ(console(), c.message);
    }
}

// ---- crystal system of a metric ---------------------------------------------------------------

TEST(CellSymmetry, WordOfEachMetric) {
    struct Case {
        std::array<float, 6> cell;
        const char* word;
    };
    // Lengths of 5 and 5.04 count as equal. An angle of 90.05 counts as right and 90.1 does not,
    // which is why the cell with beta = 90.1 is monoclinic and not orthorhombic. Tetragonal needs
    // a = b: with 5, 7, 7 the equal pair is b and c, and the word is orthorhombic.
    const Case cases[] = {
        {{5, 5, 5, 90, 90, 90}, "cubic"},
        {{5, 5.04f, 5, 90, 90, 90}, "cubic"},
        {{5, 5, 7, 90, 90, 90}, "tetragonal"},
        {{5, 7, 7, 90, 90, 90}, "orthorhombic"},
        {{3, 3, 5, 90, 90, 120}, "hexagonal"},
        {{5, 5, 5, 80, 80, 80}, "rhomboedral"},
        {{5, 6, 7, 90, 100, 90}, "monoclinic"},
        {{5, 6, 7, 90, 90.1f, 90}, "monoclinic"},
        // Two right angles are a monoclinic cell whichever axis is unique.
        {{5, 6, 7, 100, 90, 90}, "monoclinic"},
        {{5, 6, 7, 90, 90, 100}, "monoclinic"},
        {{5, 6, 7, 100, 90.05f, 100}, "triclinic"},
        // Angles of a hexagonal or rhombohedral metric without its lengths: the later rules
        // decide, so every cell gets a word.
        {{5, 6, 7, 90, 90, 120}, "monoclinic"},
        {{5, 6, 7, 80, 80, 80}, "triclinic"},
        {{5, 6, 7, 90, 80, 90.05f}, "monoclinic"},
    };
    for (const Case& c : cases) {
        // A word no metric has, so a cell for which the routine stores nothing fails instead of
        // passing with the word of the case before.
        std::string word = "stale";
        GET_CELL_SYM(c.cell, word);
        EXPECT_EQ(word, c.word) << c.cell[0] << " " << c.cell[1] << " " << c.cell[2] << " " << c.cell[3] << " "
                                << c.cell[4] << " " << c.cell[5];
    }
}

// ---- eigen-analysis of the current matrix ----------------------------------------------------

TEST_F(ValuesTest, EigenAnalysisOfTheCurrentMatrix) {
    const std::string header = info("      Eigen Value        ----      Eigen vector");
    // Both texts come with their leading blanks, because the widths of the number fields are part
    // of what is compared.
    auto row = [](const std::string& value, const std::string& vector) {
        return info("     " + value + "          ----" + vector);
    };
    struct Case {
        MATH_MODULE::Mat3 m;
        std::string out;
    };
    // For the second matrix the block 1 2 / 2 1 has the eigenvalues 1 + 2 = 3 and 1 - 2 = -1, with
    // components of 1 / sqrt(2) = 0.70711.
    const Case cases[] = {
        // The order of the diagonal, not sorted, with the unit axes.
        {{{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}},
         header + row("   3.00000", "    1.00000    0.00000    0.00000") +
             row("   1.00000", "    0.00000    1.00000    0.00000") + row("   2.00000", "    0.00000    0.00000    1.00000") +
             info("")},
        // Only the upper triangle counts: the symmetric matrix 1 2 0 2 1 0 0 0 1.
        {{{{1, 2, 0}, {0, 1, 0}, {0, 0, 1}}},
         header + row("   3.00000", "    0.70711    0.70711    0.00000") +
             row("  -1.00000", "    0.70711   -0.70711    0.00000") + row("   1.00000", "    0.00000    0.00000    1.00000") +
             info("")},
    };
    for (const Case& c : cases) {
        MAT = c.m;
        // The analysis works on the current matrix, which later commands use too, so it must not
        // leave its own working values in it.
        const MATH_MODULE::Mat3 before = MAT;
        DIAG_MATRICE();
        EXPECT_EQ(console(), c.out);
        EXPECT_EQ(MAT, before);
    }
    // Only the lower triangle non-zero: the unit matrix, three eigenvalues 1.
    MAT = {{{1, 0, 0}, {2, 1, 0}, {0, 0, 1}}};
    DIAG_MATRICE();
    const std::vector<std::string> lines = lines_of(console());
    ASSERT_EQ(lines.size(), 5u);
    // Only the eigenvalues are compared: with three equal ones any set of perpendicular axes is a
    // valid answer.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i].substr(0, 17), "          1.00000") << lines[i];
}

// ---- displacement tensors -------------------------------------------------------------------

TEST_F(ValuesTest, IsotropicTensorInACubicCell) {
    set_cell({5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f});
    // The flags of THERM tell CHECK_ADP how to read the six numbers. After the conversion it
    // switches to BETA_IJ, so a caller that passes U values again has to set U_IJ again.
    THERM.U_IJ = true;
    std::array<float, 3> rms{}, msd{};
    // Text left from an earlier atom has to be cleared when the tensor is good.
    std::string comment = "old";
    CHECK_ADP({0.01f, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f}, rms, msd, comment, true);
    EXPECT_TRUE(THERM.BETA_IJ);
    EXPECT_FALSE(THERM.U_IJ);
    EXPECT_EQ(comment, "");
    for (int i = 0; i < 3; ++i) {
        // In a cube an isotropic U of 0.01 has the mean square 0.01 on every axis and the
        // amplitude sqrt(0.01) = 0.1. Beq is 8 pi**2 x 0.01 = 0.78957.
        EXPECT_NEAR(rms[i], 0.1f, 1e-6f);
        EXPECT_NEAR(msd[i], 0.01f, 1e-7f);
    }
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(out, {"        <U1>/<U3> =     1.00",
                                             "     >> U_ij (A2):      0.01000   0.01000   0.01000   0.00000   0.00000   0.00000",
                                             "     >> Ueq  (A2):      0.01000", "     >> Beq  (A2):      0.78957"}));
}

TEST_F(ValuesTest, AnisotropyMarksAreStrict) {
    set_cell({5.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f});
    struct Case {
        float ratio;
        const char* line;
    };
    for (const Case& c : {Case{12.0f, "   12.00 ****"}, Case{8.0f, "    8.00 ***"}, Case{6.0f, "    6.00 **"},
                          Case{3.0f, "    3.00 *"}, Case{2.0f, "    2.00"}}) {
        THERM.U_IJ = true;
        std::array<float, 3> rms{}, msd{};
        std::string comment;
        // The cell is right-angled and the tensor diagonal, so the principal values are the
        // numbers given: 0.12 against 0.01 prints as 12.00.
        CHECK_ADP({0.01f * c.ratio, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f}, rms, msd, comment, true);
        EXPECT_TRUE(test_support::in_order(console(), {"        <U1>/<U3> = " + std::string(c.line)})) << c.ratio;
    }
}

TEST_F(ValuesTest, TensorAnalysisWithoutDetailsPrintsNothing) {
    set_cell({8.0f, 9.0f, 10.0f, 90.0f, 105.0f, 90.0f});
    // Two equal largest amplitudes: the largest first all the same.
    THERM.B_IJ = true;
    std::array<float, 3> rms{}, msd{};
    std::string comment;
    CHECK_ADP({1.6f, 1.6f, 0.8f, 0.0f, 0.0f, 0.0f}, rms, msd, comment, false);
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(THERM.BETA_IJ);
    EXPECT_FALSE(THERM.B_IJ);
    // The results are ordered from largest to smallest whatever the axis they belong to; code that
    // reads msd[0] as the largest relies on it.
    EXPECT_GE(msd[0], msd[1]);
    EXPECT_GE(msd[1], msd[2]);
    EXPECT_GT(msd[2], 0.0f);
    EXPECT_EQ(comment, "");
}

TEST_F(ValuesTest, BetaTensorIsTakenAsItIs) {
    set_cell({8.0f, 9.0f, 10.0f, 90.0f, 105.0f, 90.0f});
    // With no kind flag set the six numbers are read as beta values. No conversion takes place,
    // and so BETA_IJ is not switched on either.
    THERM.BETA_IJ = false;
    std::array<float, 3> rms{}, msd{};
    std::string comment;
    // The beta of U = 0.020 0.030 0.025 0.002 0.005 -0.001 in this cell, from
    // cctbx.adptbx.u_star_as_beta(adptbx.u_cif_as_u_star(uctbx.unit_cell((8,9,10,90,105,90)), U)).
    CHECK_ADP({0.0066113813f, 0.0073108181f, 0.0052891051f, 0.0005676537f, 0.0013222763f, -0.0002270615f}, rms, msd,
              comment, true);
    EXPECT_FALSE(THERM.BETA_IJ);
    EXPECT_TRUE(test_support::in_order(
        console(), {"     >> Beta_ij:        0.00661   0.00731   0.00529   0.00057   0.00132  -0.00023",
                    "     >> U_ij (A2):      0.02000   0.03000   0.02500   0.00200   0.00500  -0.00100"}));
}

TEST_F(ValuesTest, NegativeEigenvalueStopsTheAnalysis) {
    set_cell({8.0f, 9.0f, 10.0f, 90.0f, 105.0f, 90.0f});
    THERM.U_IJ = true;
    // Values that no analysis here would give: they show that a tensor refused for a negative
    // eigenvalue stores no mean squares.
    std::array<float, 3> rms{}, msd = {7.0f, 8.0f, 9.0f};
    std::string comment;
    // U12 is larger than U11 and U22. On right-angled axes the smallest eigenvalue would be 0.02 -
    // 0.03 = -0.01; the angle beta of 105 degrees moves it to -0.01011.
    CHECK_ADP({0.02f, 0.02f, 0.02f, 0.03f, 0.0f, 0.0f}, rms, msd, comment, true);
    EXPECT_EQ(comment, "-> Matrix U non-positive definite!");
    EXPECT_EQ(msd, (std::array<float, 3>{7.0f, 8.0f, 9.0f}));
    const std::vector<std::string> lines = lines_of(console());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "       U-Eigen Value (A**2) ----      Eigen vector(Orth. syst.)");
    EXPECT_EQ(lines[4], "   ");
    EXPECT_EQ(lines[5], "     -> Matrix U non-positive definite!");
    EXPECT_EQ(lines[6], "   ");
    int negative = 0;
    // The row in which the negative value stands is left open; it only has to appear in exactly
    // one of the three.
    for (int i = 1; i <= 3; ++i) negative += lines[i].find("  -0.01011") != std::string::npos;
    EXPECT_EQ(negative, 1);
    // Without details the same comment, silently.
    THERM.U_IJ = true;
    comment.clear();
    CHECK_ADP({0.02f, 0.02f, 0.02f, 0.03f, 0.0f, 0.0f}, rms, msd, comment, false);
    EXPECT_EQ(comment, "-> Matrix U non-positive definite!");
    EXPECT_EQ(console(), "");
}

// ---- Niggli reductions ----------------------------------------------------------------------

TEST_F(ValuesTest, LibraryReductionThatGivesUpReportsIt) {
    set_cell({5.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f});
    // Recognisable numbers in place of an earlier result: a reduction that gives up must not
    // overwrite them, not even in part.
    UNIT_CELL.NIGGLI = {1, 2, 3, 4, 5, 6};
    // Angles that make no cell: the library stops at its iteration limit.
    UNIT_CELL.PARAM = {5.0f, 5.0f, 5.0f, 150.0f, 150.0f, 150.0f};
    NIGGLI_CELL_ZANF();
    EXPECT_EQ(console(), framed(" The limit of iterations in Niggli_Cell_NiggliMat has been reached!"));
    EXPECT_EQ(UNIT_CELL.NIGGLI, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.0f, 5.0f, 5.0f, 150.0f, 150.0f, 150.0f}));
    // A stale library error does not make a good cell fail.
    CellMetrics_Tools::Err_Cell = true;
    UNIT_CELL.PARAM = {5.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f};
    NIGGLI_CELL_ZANF();
    EXPECT_TRUE(test_support::in_order(console(), {"      >> Original cell WAS the Niggli one !"}));
    EXPECT_NEAR(UNIT_CELL.NIGGLI[2], 7.0f, 1e-5f);
}

TEST_F(ValuesTest, LibraryReductionKeepsTheTypedCell) {
    set_cell({7.0f, 6.0f, 5.0f, 90.0f, 90.0f, 90.0f});
    NIGGLI_CELL_ZANF();
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{7.0f, 6.0f, 5.0f, 90.0f, 90.0f, 90.0f}));
    // The reduction keeps a copy of the typed cell and writes the reduced one to NIGGLI, its
    // lengths in rising order: 7, 6, 5 becomes 5, 6, 7.
    EXPECT_EQ(UNIT_CELL.PARAM_SAVE, UNIT_CELL.PARAM);
    EXPECT_NEAR(UNIT_CELL.NIGGLI[0], 5.0f, 1e-5f);
    EXPECT_NEAR(UNIT_CELL.NIGGLI[2], 7.0f, 1e-5f);
    // Each row of the matrix has one element of magnitude one.
    for (const auto& row : NIGGLI_MATRIX) EXPECT_EQ(std::fabs(row[0]) + std::fabs(row[1]) + std::fabs(row[2]), 1.0f);
    console();
}

TEST_F(ValuesTest, AnisotropicActionKeepsTheDetailsOn) {
    set_cell({8.0f, 9.0f, 10.0f, 90.0f, 105.0f, 90.0f});
    THERM.U_IJ = THERM.ANISO = true;
    THERM.VALUES(1) = 0.02f;
    THERM.VALUES(2) = 0.03f;
    THERM.VALUES(3) = 0.025f;
    THERM.VALUES(7) = 99.0f;  // beyond the sixth: ignored
    THERM.NB_VALUES = 7;
    // Off before the call, so the check below proves that the action itself turns the details on
    // and leaves them on for what follows.
    WRITE_ADP_DETAILS = false;
    CALC_THERM_ANISO();
    // Values 4 to 6 were not given and print as 0, and the 99 in seventh place appears nowhere in
    // the expected tensor.
    EXPECT_TRUE(WRITE_ADP_DETAILS);
    EXPECT_TRUE(THERM.BETA_IJ);
    EXPECT_FALSE(THERM.U_IJ);
    EXPECT_EQ(ADP_COMMENT_TEXT, "");
    EXPECT_TRUE(test_support::in_order(
        console(), {"     >> ANISOTROPIC THERMAL PARAMETERS CONVERSION:",
                    "     >> U_ij (A2):      0.02000   0.03000   0.02500   0.00000   0.00000   0.00000"}));
}

TEST_F(ValuesTest, IsotropicActionWithoutAKindPrintsItsTitle) {
    // One value is given but no flag says whether it is a B or a U, so there is nothing to convert
    // and the title stands alone.
    THERM.NB_VALUES = 1;
    CALC_THERM_ISO();
    EXPECT_EQ(console(), info("") + info("   >> ISOTROPIC THERMAL PARAMETERS CONVERSION:") + info(""));
}

TEST_F(ValuesTest, OwnReductionNamesTheLattice) {
    set_cell({7.0f, 6.0f, 5.0f, 90.0f, 90.0f, 90.0f});
    NIGGLI_CELL_VQ();
    EXPECT_EQ(console(), info("            >>> Niggli cell parameters:  ") + info("                 .     a =    5.00000 (A)") +
                             info("                 .     b =    6.00000 (A)") + info("                 .     c =    7.00000 (A)") +
                             info("                 .  alfa =   90.00000 (deg)") +
                             info("                 .  beta =   90.00000 (deg)") +
                             info("                 . gamma =   90.00000 (deg)") + info("") +
                             info("             >>> orthorhombic lattice.") + info(""));
    EXPECT_EQ(UNIT_CELL.NIGGLI_SYSTEM, "orthorhombic");
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{7.0f, 6.0f, 5.0f, 90.0f, 90.0f, 90.0f}));
    // Equal lengths with equal angles other than 90 degrees take the other branch of the naming.
    set_cell({5.0f, 5.0f, 5.0f, 100.0f, 100.0f, 100.0f});
    NIGGLI_CELL_VQ();
    EXPECT_TRUE(test_support::in_order(console(), {"               >>> rhomboedral lattice."}));
}

TEST_F(ValuesTest, OwnReductionOfAnImpossibleCellStops) {
    // Three angles of 150 degrees add up to 450, more than the 360 a corner can have. The loop has
    // to end at its limit of passes, with the earlier Niggli cell and system name still in place.
    set_cell({5.0f, 5.0f, 5.0f, 150.0f, 150.0f, 150.0f});
    UNIT_CELL.NIGGLI = {1, 2, 3, 4, 5, 6};
    UNIT_CELL.NIGGLI_SYSTEM = "?";
    NIGGLI_CELL_VQ();
    EXPECT_EQ(console(), info("  !! The Niggli reduction did not converge in 1000 passes !!"));
    EXPECT_EQ(UNIT_CELL.NIGGLI, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(UNIT_CELL.NIGGLI_SYSTEM, "?");
}

TEST(Change, ExchangesTheValues) {
    float x = 1.5f, y = -2.0f;
    CHANGE(x, y);
    EXPECT_EQ(x, -2.0f);
    EXPECT_EQ(y, 1.5f);
}

// ---- goniometer angles -----------------------------------------------------------------------

TEST(EulerKappa, ConversionsBothWays) {
    struct Case {
        const char* mode;
        std::array<float, 3> in, out;
        float delta;
    };
    // The first two angles shift by delta, added for K_to_E and subtracted for E_to_K: 10 + 32.732
    // = 42.732 and 30 - 28.977 = 1.023. A kappa of 180 reaches 100 for the third Euler angle, the
    // largest there is; so 270 is convertible, since sin(135) is below sin(50), and gives 134.756.
    const Case cases[] = {
        {"E_to_K", {30, 40, 60}, {1.023f, 11.023f, 81.492f}, 28.977f},
        {"E_to_K", {0, 0, -100}, {90, 90, -180}, -90},
        {"E_to_K", {0, 0, 270}, {-57.045f, -57.045f, 134.756f}, 57.045f},
        {"K_to_E", {10, 20, 90}, {42.732f, 52.732f, 65.596f}, 32.732f},
        {"K_to_E", {0, 0, 180}, {90, 90, 100}, 90},
        {"K_to_E", {0, 0, -180}, {90, 90, -100}, 90},
        {"K_to_E", {0, 0, 200}, {105.340f, 105.340f, 97.947f}, 105.340f},
    };
    for (const Case& c : cases) {
        MATH_MODULE::OneBased<float, 3> angles;
        angles.a = c.in;
        // Not the delta of any case, so a conversion that leaves it unset fails.
        float delta = -1.0f;
        EULER_KAPPA(angles, c.mode, delta);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(angles.a[i], c.out[i], 6e-4f) << c.mode << " " << c.in[2];
        EXPECT_NEAR(delta, c.delta, 6e-4f) << c.mode << " " << c.in[2];
    }
    // Beyond the kappa range: not a number.
    MATH_MODULE::OneBased<float, 3> angles;
    // The ratio sin(60) / sin(50) = 1.13 is above 1 and has no arcsine; the result spreads to all
    // three angles and to delta.
    angles.a = {5, 5, 120};
    float delta = 0.0f;
    EULER_KAPPA(angles, "E_to_K", delta);
    EXPECT_TRUE(std::isnan(delta));
    for (float a : angles.a) EXPECT_TRUE(std::isnan(a));
    // The mode is compared exactly.
    angles.a = {30, 40, 60};
    delta = -1.0f;
    EULER_KAPPA(angles, "e_to_k", delta);
    EXPECT_EQ(angles.a, (std::array<float, 3>{30, 40, 60}));
    // An unknown mode changes neither the angles nor delta and reports nothing through them.
    EXPECT_EQ(delta, -1.0f);
}

// ---- questions at the console ----------------------------------------------------------------

TEST_F(ValuesTest, MatrixProductAsksAgainAtATerminalAndEndsFailedAtTheEndOfInput) {
    const std::string kEnded = framed("  !! The input ended before the question was answered: the run stops !!");
    // At a terminal a wrong answer is asked again; the end of input ends the run.
    base::console::set_input(&in_, true);
    // Three of the nine numbers: a rejected answer at a terminal. The input then ends at the
    // repeated question.
    type("1 2 3\n");
    EXPECT_TRUE(test_support::ends_program([] { MULTI_MATRIX(); }));
    // The closing lines of the run follow.
    EXPECT_EQ(console().find(info("") + info("  > Enter matrix #1 components (m11 m12 m13 ... m33):  ") + info("") +
                             info("  ... wrong input for matrix #1 !!! ") + info("") +
                             info("  > Enter matrix #1 components (m11 m12 m13 ... m33):  ") + kEnded),
              0u);
    // During the second matrix too; a wrong second answer does not ask for the first again.
    type("1 0 0 0 1 0 0 0 1\n\n   \n1 x\n");
    // The unit matrix answers the first question. The empty line and the line of blanks are passed
    // over without a message, so "1 x" causes the single complaint, and the question comes back
    // for matrix 2 only.
    EXPECT_TRUE(test_support::ends_program([] { MULTI_MATRIX(); }));
    EXPECT_EQ(console().find(info("") + info("  > Enter matrix #1 components (m11 m12 m13 ... m33):  ") + info("") +
                             info("  > Enter matrix #2 components (m11 m12 m13 ... m33):  ") + info("") +
                             info("  ... wrong input for matrix #2 !!! ") + info("") +
                             info("  > Enter matrix #2 components (m11 m12 m13 ... m33):  ") + kEnded),
              0u);
    // On a script a line that is no matrix is the script's next line: nothing is computed.
    base::console::set_input(&in_, false);
    type("1 0 0 0 1 0 0 0 1\nWRITE_CELL\n");
    // Unlike at a terminal, the run goes on here: the routine returns without a product.
    EXPECT_FALSE(test_support::ends_program([] { MULTI_MATRIX(); }));
    EXPECT_EQ(console(), info("") + info("  > Enter matrix #1 components (m11 m12 m13 ... m33):  ") + info("") +
                             info("  > Enter matrix #2 components (m11 m12 m13 ... m33):  ") +
                             info("  . No answer in the input: its next line is kept and read as the next keyword."));
    // The line that was no answer must still be there for the keyword reader, otherwise the script
    // would lose a command.
    EXPECT_EQ(next_input_line(), "WRITE_CELL");
}

TEST_F(ValuesTest, GoniometerAnglesAtTheEndOfInputComputeNothing) {
    // The end of input, or an answer that gives no number, is said and nothing is computed.
    for (const char* keyboard : {"", "x 1 2\n"}) {
        SCOPED_TRACE(keyboard);
        type(keyboard);
        MATH_MODULE::OneBased<float, 3> angles;
        // An old line that would be a valid answer: if the routine fell back on it when input is
        // missing, angles would be computed from it.
        INPUT_STRING = "10 20 90";
        DIFFRACTOMETER_GEOMETRY("KAPPA", angles);
        const std::string said = *keyboard == '\0' ? "   > End of input: no angles given, nothing is computed."
                                                   : "   !! The angles have to be numbers: nothing is computed !!";
        EXPECT_EQ(console(), info("") + info(" Diffractometer geometry : KAPPA") + info("") +
                                 info("   > Enter Phi, Omega and Kappa (in deg.) : ") + info("") + info(said) + info(""));
        // The angles start at 0, and a refused answer leaves them there.
        EXPECT_EQ(angles(1), 0.0f);
    }
    MATH_MODULE::OneBased<float, 3> angles;
    // A short answer converts what it gives, the other angles staying.
    type("5 x 7\n");
    angles.a = {0.0f, 0.0005f, 0.0f};
    // Reading stops at the "x", so the 7 is not used and just the first angle becomes 5. The
    // second stays at 0.0005, which prints rounded as 0.001.
    DIFFRACTOMETER_GEOMETRY("KAPPA", angles);
    EXPECT_TRUE(test_support::in_order(console(), {"                          5.000        0.001        0.000        0.000"}));
    // Another word does nothing.
    DIFFRACTOMETER_GEOMETRY("OTHER", angles);
    EXPECT_EQ(console(), "");
}

// ---- routine trace ---------------------------------------------------------------------------

TEST_F(ValuesTest, RoutinesTraceTheirEntryAtTheirLevels) {
    DEBUG_LEVEL_2 = DEBUG_LEVEL_3 = true;
    // The levels are set and the file opened before the first routine runs, since each routine
    // writes its entry as it starts.
    OPEN_DEBUG_FILE();
    set_cell({5.4f, 5.4f, 5.4f, 90.0f, 90.0f, 90.0f});
    set_wave(1.5406f);
    load_reflections({{1, 1, 1}});
    CALCUL_THETA();
    float theta = 0.0f;
    STL_TO_THETA(0.2f, theta);
    // With no values listed the calculation has nothing to convert and only its entry matters. The
    // blanks that pad the word "STL" do not appear in the trace.
    NB_STL_VALUE = 0;
    X_SPACE_CALCULATION("STL  ");
    CALC_THERM_ISO();
    DIAG_MATRICE();
    NIGGLI_CELL_ZANF();
    NIGGLI_CELL_VQ();
    // The end of input at its question ends the run; the entry is traced before.
    EXPECT_TRUE(test_support::ends_program([] { MULTI_MATRIX(); }));
    // The unit is closed before the file is read back, so that lines still in a buffer reach it.
    base::close_unit(DEBUG_UNIT);
    console();
    const std::string two = " . debug_level 2 :  routine = ";
    // The names are expected in the order of the calls above; a routine added there needs its name
    // at the same place here.
    EXPECT_TRUE(test_support::in_order(
        test_support::read_file("mirvante_debug.txt"),
        {two + "CALCUL_THETA", "         level 3 :  ...calcul_theta for all reflections",
         two + "CONVERSION: FROM SINTHETA/LAMBDA TO THETA", "         level 3 :  ...conversion: from sintheta/lambda to theta",
         two + "X_SPACE_CALCULATION (STL)", two + "CALC_THERM_ISO", two + "DIAG_MATRICE", two + "NIGGLI_CELL_ZANF",
         two + "NIGGLI_CELL_VQ", two + "MULTI_MATRIX"}));
}

}  // namespace

// 1/d**2, values from the reciprocal metric (3/a^2 for 1 1 1 of a cube, and so on).
TEST(ReflectionReading, OneOverDSquared) {
    struct Case {
        std::array<float, 6> cell;
        float h, k, l, q;
    };
    // For the hexagonal cell 1/d**2 of h k 0 is 4/3 x (h*h + h*k + k*k) / 9. Both 1 0 0 and 1 -1 0
    // give a bracket of 1 and so 4/27, while 1 1 0 gives 3 and 4/9. In the monoclinic cell 1 0 1
    // and 1 0 -1 differ, which tests the sign of the cross term in beta.
    const Case cases[] = {
        {{5.64f, 5.64f, 5.64f, 90, 90, 90}, 1, 1, 1, 0.0943111f},
        {{3, 3, 5, 90, 90, 120}, 1, 0, 0, 4.0f / 27},
        {{3, 3, 5, 90, 90, 120}, 1, -1, 0, 4.0f / 27},
        {{3, 3, 5, 90, 90, 120}, 1, 1, 0, 4.0f / 9},
        {{3, 3, 5, 90, 90, 120}, 0, 0, 1, 0.04f},
        {{5, 6, 7, 90, 100, 90}, 1, 0, 1, 0.0725176f},
        {{5, 6, 7, 90, 100, 90}, 1, 0, -1, 0.0520551f},
    };
    for (const Case& c : cases) {
        float q = 0, minus = 0;
        CALCUL_Q(c.h, c.k, c.l, c.cell, q);
        CALCUL_Q(-c.h, -c.k, -c.l, c.cell, minus);
        EXPECT_NEAR(q, c.q, 1e-6f * c.q) << c.h << " " << c.k << " " << c.l;
        // Changing all three signs leaves every product of two indices as it was, so the two
        // values have to be equal exactly, not just within a tolerance.
        EXPECT_EQ(q, minus);
    }
    // Starts at 1, so that a result which is never stored cannot pass for the expected 0.
    float zero = 1;
    CALCUL_Q(0, 0, 0, {5.64f, 5.64f, 5.64f, 90, 90, 90}, zero);
    EXPECT_EQ(zero, 0.0f);
}
