// Simulated powder pattern: grid, profile sums and their window, background, normalisation,
// automatic scale, counting noise, the choice of the parameter sets and the parameter
// summary printed before a simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac/pattern_sim.h"

namespace {

using namespace PATTERN_PROFILE_MODULE;

constexpr float PI = 3.1415927f;

class PatternSimTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::WAVELENGTH = 1.5406f;
    }
    // A profile of the same width everywhere, Gaussian only: TCH with W = width^2.
    void constant_gaussian(float width) {
        PROFILE_FUNCTION = "TCH";
        X_PROFILE_TCH = {};
        X_PROFILE_TCH.W = width * width;
    }
    static PatternSimulation simulate(float min, float max, const std::vector<float>& bragg,
                                      const std::vector<float>& intensity) {
        return SIMULATE_DIFFRACTION_PATTERN("x", min, max, bragg, intensity);
    }
};

// The sums as a test of every reflection at every point, in list order.
std::vector<float> every_reflection_at_every_point(const PatternSimulation& s, const std::vector<float>& bragg,
                                                   const std::vector<float>& intensity) {
    std::vector<float> y(static_cast<std::size_t>(s.NPTS));
    for (std::size_t i = 0; i < y.size(); ++i) {
        const float x_i = s.X_I[i];
        const float t = std::tan(x_i * PI / 180.0f / 2.0f);
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE;
        ETA = p.ETA0 + p.ETA1 * x_i;
        CALCUL_NEW_PROFILE_PV(std::sqrt(p.U * (t * t) + p.V * t + p.W), FWHM, ETA, x_i);
        float sum = 0.0f;
        for (std::size_t j = 0; j < bragg.size(); ++j) {
            if (!(std::fabs(bragg[j] - x_i) < 2.0f * FWHM * CURRENT_PATTERN.PEAK_RANGE)) continue;
            const float x = x_i - bragg[j];
            const float yg = (2.0f / FWHM) * 0.46971864f * std::exp(-(2.7725887f / (FWHM * FWHM)) * (x * x)) * intensity[j];
            const float yl = 2.0f / (PI * FWHM) / (4.0f / (FWHM * FWHM) * (x * x) + 1.0f) * intensity[j];
            sum += (1.0f - ETA) * yg + ETA * yl;
        }
        y[i] = sum;
    }
    return y;
}

TEST_F(PatternSimTest, GridPoints) {
    struct Case {
        float min, max;
        int npts;
    };
    for (const Case c : {Case{0.0f, 120.0f, 12000}, Case{0.0f, 10.005f, 1000}, Case{10.0f, 10.0f, 0},
                         Case{20.0f, 10.0f, 0}}) {
        SCOPED_TRACE(c.max);
        const PatternSimulation s = simulate(c.min, c.max, {}, {});
        EXPECT_EQ(s.NPTS, c.npts);
        EXPECT_EQ(s.X_I.size(), static_cast<std::size_t>(c.npts));
        if (c.npts == 0) {
            EXPECT_EQ(s.Y_MAX, -3.4028235e38f);
        }
    }
    const PatternSimulation s = simulate(0.0f, 120.0f, {}, {});
    EXPECT_NEAR(s.X_I.back(), 119.99f, 1e-4f);
    EXPECT_EQ(s.X_I.front(), 0.0f);

    // A zero shift moves every point; the other shifts follow the unshifted angle.
    GLOBAL_VARIABLES::SHIFT_2THETA(1) = 0.1f;
    const PatternSimulation shifted = simulate(0.0f, 120.0f, {}, {});
    EXPECT_NEAR(shifted.X_I[3000], 30.1f, 1e-5f);
    GLOBAL_VARIABLES::SHIFT_2THETA(1) = 0.0f;
    GLOBAL_VARIABLES::SHIFT_2THETA(2) = 0.2f;
    const PatternSimulation cos_shifted = simulate(0.0f, 120.0f, {}, {});
    EXPECT_NEAR(cos_shifted.X_I[6000], 60.1f, 1e-5f);
}

TEST_F(PatternSimTest, LoneReflectionAndItsWindow) {
    // Default X-ray profile at 30 degrees: 14.168 at the peak's own point.
    PatternSimulation s = simulate(30.0f, 30.01f, {30.0f}, {1.0f});
    ASSERT_EQ(s.NPTS, 1);
    EXPECT_NEAR(s.Y_EFF[0], 14.168f, 0.0005f);
    EXPECT_NEAR(FWHM, 0.060f, 0.0005f);
    EXPECT_NEAR(ETA, 0.300f, 0.0005f);
    EXPECT_EQ(s.YB_I[0], CURRENT_PATTERN.SCALE * s.Y_EFF[0] + 50.0f);

    // TCH: instrumental widths HG = sqrt(W) and HL = Y / cos(theta) at the point.
    PROFILE_FUNCTION = "TCH";
    X_PROFILE_TCH = {0.0f, 0.0f, 0.0036f, 0.0f, 0.014f, 0.0f, 0.0f, 0.0f};
    s = simulate(30.0f, 30.01f, {30.0f}, {1.0f});
    float h = 0.0f, eta = 0.0f;
    CALCUL_H_ETA(0.06f, 0.014f / std::cos(15.0f * PI / 180.0f), h, eta);
    EXPECT_NEAR(FWHM, h, 1e-6f);
    EXPECT_NEAR(ETA, eta, 1e-5f);

    // Width 0.06 and PEAK_RANGE 20: a point 2.39 degrees away is reached, one 2.4 away not.
    // A Lorentzian of that width shows it (a Gaussian is 0 that far out); with a width of
    // 0.0625 the window is 2.5 degrees on either side.
    struct Case {
        float width, point, bragg;
        bool reached;
    };
    for (const Case c : {Case{0.06f, 30.0f, 32.39f, true}, Case{0.06f, 30.0f, 32.4f, false},
                         Case{0.0625f, 32.0f, 34.49f, true}, Case{0.0625f, 32.0f, 34.5f, false},
                         Case{0.0625f, 32.0f, 29.5f, false}, Case{0.0625f, 32.0f, 29.51f, true}}) {
        SCOPED_TRACE(c.bragg);
        X_PROFILE_TCH = {};
        X_PROFILE_TCH.Z = c.width;
        s = simulate(c.point, c.point + 0.015f, {c.bragg}, {1.0f});
        ASSERT_EQ(s.NPTS, 1);
        ASSERT_NEAR(FWHM, c.width, 1e-7f);
        EXPECT_EQ(CURRENT_PATTERN.PEAK_RANGE, 20.0f);
        EXPECT_EQ(s.Y_EFF[0] > 0.0f, c.reached);
    }
}

TEST_F(PatternSimTest, SumsEqualTheTestOfEveryReflectionInListOrder) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> angle(1.0f, 119.0f), height(0.0f, 100.0f);
    std::vector<float> bragg(600), intensity(600);
    for (float& b : bragg) b = angle(gen);
    for (float& v : intensity) v = height(gen);
    std::vector<float> sorted = bragg;
    std::sort(sorted.begin(), sorted.end());
    // Equal positions, and the shuffled list summed in its own order.
    sorted[10] = sorted[11];
    for (const std::vector<float>* list : {&sorted, &bragg}) {
        const PatternSimulation s = simulate(0.0f, 120.0f, *list, intensity);
        const std::vector<float> reference = every_reflection_at_every_point(s, *list, intensity);
        for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(s.Y_EFF[i], reference[i]) << "point " << i;
    }
    // A position that is not a number never contributes.
    std::vector<float> with_nan = sorted;
    with_nan[3] = NAN;
    std::vector<float> zeroed = intensity;
    zeroed[3] = 0.0f;
    const PatternSimulation a = simulate(0.0f, 120.0f, with_nan, intensity);
    const PatternSimulation b = simulate(0.0f, 120.0f, sorted, zeroed);
    EXPECT_EQ(a.Y_EFF, b.Y_EFF);
}

TEST_F(PatternSimTest, Background) {
    X_PATTERN.BACK_COEF = {50.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    X_PATTERN.NB_BACK_COEF = 2;
    const PatternSimulation s = simulate(0.0f, 120.0f, {}, {});
    EXPECT_FLOAT_EQ(s.BACK[3000], 45.0f);
    EXPECT_FLOAT_EQ(s.BACK[6000], 50.0f);
    EXPECT_FLOAT_EQ(s.BACK[9000], 55.0f);
    CALCUL_BACKGROUND(90.0f, 60.0f);
    EXPECT_FLOAT_EQ(CURRENT_PATTERN.BACKGROUND, 55.0f);
    // No reflection: the counts are the background.
    for (int i = 0; i < s.NPTS; i += 1000) EXPECT_EQ(s.YB_I[static_cast<std::size_t>(i)], s.BACK[static_cast<std::size_t>(i)]);
    // Higher powers: 50 + 10 r + 4 r^2 + 2 r^3 at r = 0.5.
    CURRENT_PATTERN.BACK_COEF = {50.0f, 10.0f, 4.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    CURRENT_PATTERN.NB_BACK_COEF = 4;
    CALCUL_BACKGROUND(90.0f, 60.0f);
    EXPECT_FLOAT_EQ(CURRENT_PATTERN.BACKGROUND, 56.25f);
}

TEST_F(PatternSimTest, Normalisation) {
    // The same width everywhere: the peak of half the intensity is half as high.
    constant_gaussian(0.06f);
    PDP_SIMU.normalize = true;
    PDP_SIMU.pdp_norma = 1000.0f;
    const float at30 = 0.0f + 0.01f * 3000.0f, at60 = 0.0f + 0.01f * 6000.0f;
    PatternSimulation s = simulate(0.0f, 120.0f, {at30, at60}, {2.0f, 1.0f});
    EXPECT_TRUE(s.NORMALIZED);
    EXPECT_FLOAT_EQ(s.YB_I[3000], 1000.0f);
    EXPECT_FLOAT_EQ(s.YB_I[6000], 525.0f);
    EXPECT_EQ(s.YB_I[4500], 50.0f);
    EXPECT_EQ(*std::max_element(s.YB_I.begin(), s.YB_I.end()), s.YB_I[3000]);

    // A "_NORMA" pattern word asks for it as well.
    PDP_SIMU.normalize = false;
    GLOBAL_VARIABLES::PAT_NORMA = true;
    s = simulate(0.0f, 120.0f, {at30, at60}, {2.0f, 1.0f});
    EXPECT_FLOAT_EQ(s.YB_I[3000], 1000.0f);

    // Nothing to normalise (no reflection in range): the background alone, finite counts.
    s = simulate(0.0f, 120.0f, {}, {});
    EXPECT_FALSE(s.NORMALIZED);
    EXPECT_EQ(s.YB_I, s.BACK);
    EXPECT_TRUE(std::isfinite(s.Y_MAX));
    s = simulate(0.0f, 120.0f, {at30}, {0.0f});
    EXPECT_EQ(s.YB_I, s.BACK);
}

// The height asked for must lie above the background at every point of the grid, shifts
// included: with coefficients 50 and 10 on 0 to 120 the background rises to 55 at 90 and
// nearly 60 at the last point, so 56 is refused although it lies above the constant term.
TEST_F(PatternSimTest, NormalisationMustLieAboveTheHighestBackground) {
    X_PATTERN.BACK_COEF = {50.0f, 10.0f};
    X_PATTERN.NB_BACK_COEF = 2;
    SELECT_PATTERN_PARAMETER_SETS("x");
    EXPECT_NEAR(HIGHEST_PATTERN_BACKGROUND(0.0f, 120.0f), 50.0f + 10.0f * (119.99f / 60.0f - 1.0f), 1e-3f);
    EXPECT_NEAR(HIGHEST_PATTERN_BACKGROUND(0.0f, 60.0f), 50.0f + 10.0f * (59.99f / 30.0f - 1.0f), 1e-3f);
    GLOBAL_VARIABLES::SHIFT_2THETA(1) = 1.0f;
    EXPECT_NEAR(HIGHEST_PATTERN_BACKGROUND(0.0f, 120.0f), 50.0f + 10.0f * (120.99f / 60.0f - 1.0f), 1e-3f);
    GLOBAL_VARIABLES::SHIFT_2THETA(1) = 0.0f;
    // Without normalisation any height holds.
    PDP_SIMU.normalize = false;
    PDP_SIMU.pdp_norma = -5.0f;
    EXPECT_TRUE(PATTERN_NORMALISATION_HOLDS(0.0f, 120.0f));
    PDP_SIMU.normalize = true;
    for (const auto& [height, holds] : {std::pair{56.0f, false}, std::pair{60.5f, true}, std::pair{0.5f, false},
                                        std::pair{NAN, false}, std::pair{2e6f, false}}) {
        PDP_SIMU.pdp_norma = height;
        EXPECT_EQ(PATTERN_NORMALISATION_HOLDS(0.0f, 120.0f), holds) << height;
    }
}

TEST_F(PatternSimTest, AutomaticScale) {
    PDP_SIMU.auto_scaling = true;
    X_PATTERN.BACK_COEF = {};
    X_PATTERN.SCALE = 1.0f;
    const float peak = simulate(30.0f, 30.01f, {30.0f}, {1.0f}).Y_EFF[0];
    struct Case {
        float height, auto_scale;
        const char* shown;
    };
    for (const Case c : {Case{500.0f, 10.0f, "0.10E+02"}, Case{20.0f, 100.0f, "0.10E+03"},
                         Case{0.5f, 1000.0f, "0.10E+04"}}) {
        SCOPED_TRACE(c.height);
        console();
        const PatternSimulation s = simulate(30.0f, 30.01f, {30.0f}, {c.height / peak});
        EXPECT_TRUE(s.AUTO_SCALED);
        EXPECT_FLOAT_EQ(s.AUTO_SCALE, c.auto_scale);
        EXPECT_EQ(s.SCALE_BEFORE_AUTO, 1.0f);
        EXPECT_FLOAT_EQ(CURRENT_PATTERN.SCALE, c.auto_scale);
        EXPECT_EQ(s.YB_I[0], CURRENT_PATTERN.SCALE * s.Y_EFF[0]);
        EXPECT_EQ(s.Y_MAX, std::max(s.YB_I[0], s.YB_IN[0]));
        EXPECT_EQ(console(), std::string("            . auto scale factor         :    ") + c.shown + "\n");
        // The beam sets are not changed: the next simulation starts from the same scale.
        EXPECT_EQ(X_PATTERN.SCALE, 1.0f);
    }
    // A normalisation gives the height: the automatic scale is not applied over it, and the
    // highest point is the height to the last digit.
    PDP_SIMU.normalize = true;
    PDP_SIMU.pdp_norma = 700.0f;
    {
        const PatternSimulation s = simulate(29.9f, 30.1f, {30.0f}, {3.7f});
        EXPECT_TRUE(s.NORMALIZED);
        EXPECT_FALSE(s.AUTO_SCALED);
        EXPECT_EQ(CURRENT_PATTERN.SCALE, 1.0f);
        EXPECT_EQ(*std::max_element(s.YB_I.begin(), s.YB_I.end()), 700.0f);
        EXPECT_EQ(console(), "");
    }
    PDP_SIMU.normalize = false;
    // No height above the background (no peak and zero background, or no points): the scale stays.
    for (const float max : {120.0f, 0.0f}) {
        const PatternSimulation s = simulate(0.0f, max, {}, {});
        EXPECT_FALSE(s.AUTO_SCALED);
        EXPECT_EQ(CURRENT_PATTERN.SCALE, 1.0f);
        EXPECT_EQ(s.AUTO_SCALE, 1.0f);
    }
    EXPECT_EQ(console(), "");
}

TEST_F(PatternSimTest, PoissonNoise) {
    const PatternSimulation s = simulate(0.0f, 120.0f, {}, {});
    double sum = 0.0;
    for (std::size_t i = 0; i < s.YB_IN.size(); ++i) {
        ASSERT_EQ(s.YB_I[i], 50.0f);
        ASSERT_EQ(s.YB_IN[i], std::trunc(s.YB_IN[i]));
        ASSERT_GE(s.YB_IN[i], 0.0f);
        sum += s.YB_IN[i];
    }
    EXPECT_NEAR(sum / static_cast<double>(s.NPTS), 50.0, 1.0);
    EXPECT_EQ(s.Y_MAX, *std::max_element(s.YB_IN.begin(), s.YB_IN.end()));
    // A negative count keeps its integer part.
    X_PATTERN.BACK_COEF = {-2.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const PatternSimulation negative = simulate(0.0f, 1.0f, {}, {});
    EXPECT_EQ(negative.YB_IN[0], -2.0f);
}

TEST_F(PatternSimTest, ParameterSetsByBeam) {
    X_PATTERN.STEP = 0.02f;
    S_PATTERN.STEP = 0.05f;
    N_PATTERN.STEP = 0.1f;
    struct Case {
        const char* beam;
        const char* letter;
        const PATTERN_PARAMETERS* pattern;
        const PROFILE_PARAMETERS* profile;
        int npts;
    };
    for (const Case c : {Case{"x-rays", "x", &X_PATTERN, &X_PROFILE, 500}, Case{"synchrotron", "x", &S_PATTERN, &S_PROFILE, 200},
                         Case{"x-rays (synchrotron)", "x", &X_PATTERN, &X_PROFILE, 500},
                         Case{"neutrons", "n", &N_PATTERN, &N_PROFILE, 100}}) {
        SCOPED_TRACE(c.beam);
        GLOBAL_VARIABLES::BEAM_TYPE = c.beam;
        CURRENT_PATTERN = {};
        const PatternSimulation s = SIMULATE_DIFFRACTION_PATTERN(c.letter, 0.0f, 10.0f, {}, {});
        EXPECT_EQ(CURRENT_PATTERN.STEP, c.pattern->STEP);
        EXPECT_EQ(CURRENT_PROFILE, *c.profile);
        EXPECT_EQ(s.NPTS, c.npts);
    }
    // Only the set of the profile function in use is refreshed.
    PROFILE_FUNCTION = "TCH";
    CURRENT_PROFILE = {};
    SELECT_PATTERN_PARAMETER_SETS("n");
    EXPECT_EQ(CURRENT_PROFILE_TCH, N_PROFILE_TCH);
    EXPECT_EQ(CURRENT_PROFILE, PROFILE_PARAMETERS{});
}

TEST_F(PatternSimTest, ParameterSummary) {
    CURRENT_PROFILE = X_PROFILE;
    WRITE_PATTERN_PARAMETER_SUMMARY(1.5406f);
    EXPECT_EQ(console(),
              "       ... calculation of powder diffraction profiles ...\n"
              "  . Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G\n"
              "                                      eta = eta0 + 2Theta*eta1\n"
              "      . Lorentzian components      : eta0 =    0.300\n"
              "                                     eta1 =    0.000\n"
              "      . Profile UVW parameters  (Cagliotti formula)\n"
              "                                        U =   0.0055\n"
              "                                        V =  -0.0015\n"
              "                                        W =   0.0036\n"
              "            . no particles size broadening\n"
              "            . no strain broadening\n"
              "            . wavelength                :     1.54060 A\n"
              "            . scale factor              :    0.10E-01\n"
              "            . 2theta_min                :        0.00\n"
              "            . 2theta_max                :      120.00\n"
              "            . Polynomial background     :     50.000    0.000    0.000    0.000    0.000    0.000    0.000    0.000\n"
              "            . Zero shifts               :      0.000    0.000    0.000\n"
              "            . include header in PRF file: No\n");

    // TCH, neutrons, broadening, normalisation, automatic scale and the PRF header.
    PROFILE_FUNCTION = "TCH";
    CURRENT_PROFILE_TCH = N_PROFILE_TCH;
    GLOBAL_VARIABLES::BEAM_TYPE = "neutrons";
    SIZE_BROADENING = STRAIN_BROADENING = true;
    PARTICLE_SIZE = 250.0f;
    STRAIN = 0.0005f;
    PDP_SIMU.normalize = true;
    PDP_SIMU.pdp_norma = 500.0f;
    PDP_SIMU.auto_scaling = true;
    PDP_SIMU.PRF_header = true;
    GLOBAL_VARIABLES::PAT_OUTPUT = true;
    // The wavelength named is the simulation's, not the beam kind's setting (1.23). The
    // normalisation gives the height, so the automatic scale is not applied and the scale
    // factor is named.
    WRITE_PATTERN_PARAMETER_SUMMARY(0.8f);
    EXPECT_EQ(console(),
              "       ... calculation of powder diffraction profiles ...\n"
              "            . TCH Voigt profile function  :  V=G@L\n"
              "               HG**2 = U.tan(theta)**2 + V.tan(theta) + W\n"
              "               HL    = X.tan(theta)    + Y/cos(theta) + Z\n"
              "            . Profile parameters:\n"
              "               U =   0.0097\n"
              "               V =  -0.0356\n"
              "               W =   0.0493\n"
              "               X =   0.0000\n"
              "               Y =   0.0089\n"
              "               Z =   0.0000\n"
              "            . particles size            :   250.00 A\n"
              "            . strains                   :    5.000 %%\n"
              "            . wavelength               :     0.80000 A\n"
              "            . scale factor             :    0.10E+03\n"
              "            . 2theta_min               :        0.00\n"
              "            . 2theta_max               :      140.00\n"
              "            . Polynomial background    :     50.000    0.000    0.000    0.000    0.000    0.000    0.000    0.000\n"
              "            . Zero shifts              :      0.000    0.000    0.000\n"
              "            . normalization            :     500.00\n"
              "            . include header in PRF file: Yes\n");

    // The automatic scale alone chooses the scale: none is named.
    PDP_SIMU.normalize = false;
    WRITE_PATTERN_PARAMETER_SUMMARY(0.8f);
    const std::string auto_scaled = console();
    EXPECT_EQ(auto_scaled.find(". scale factor"), std::string::npos) << auto_scaled;
    EXPECT_EQ(auto_scaled.find(". normalization"), std::string::npos) << auto_scaled;

    SIZE_FROM_Y = STRAIN_FROM_U = true;
    SIZE_Y = 0.05f;
    STRAIN_U = 0.01f;
    WRITE_PATTERN_PARAMETER_SUMMARY(1.23f);
    const std::string text = console();
    EXPECT_NE(text.find("            . particles size            : Y =  0.05000\n"), std::string::npos);
    EXPECT_NE(text.find("            . strains                 U =  0.01000\n"), std::string::npos);
}

}  // namespace
