// Peak-profile routines: the pseudo-Voigt split and the TCH recombination, the instrumental
// profiles of the start-up parameters, and the size and strain terms, to three decimals.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac/pattern_sim.h"

namespace {

using namespace PATTERN_PROFILE_MODULE;

constexpr float PI = 3.1415927f;
constexpr float TOL = 0.0005f;  // three decimals

class ProfileTest : public test_support::AppTest {
protected:
    // FWHM and ETA of the pseudo-Voigt case at 2theta for a profile set.
    void pseudo_voigt(const PROFILE_PARAMETERS& p, float two_theta, float& fwhm_inst) {
        const float t = std::tan(two_theta * PI / 180.0f / 2.0f);
        fwhm_inst = std::sqrt(p.U * (t * t) + p.V * t + p.W);
        ETA = p.ETA0 + p.ETA1 * two_theta;
        CALCUL_NEW_PROFILE_PV(fwhm_inst, FWHM, ETA, two_theta);
    }
    // The broadening alone: a TCH profile without instrumental width gives back the term.
    float term_alone(float two_theta) {
        CALCUL_NEW_PROFILE_TCH(0.0f, 0.0f, FWHM, ETA, two_theta);
        return FWHM;
    }
};

TEST_F(ProfileTest, SplitAndRecombination) {
    struct Case {
        float eta, hg, hl, h_back, eta_back;
    };
    for (const Case c : {Case{0.0f, 1.0f, 0.0f, 1.0f, 0.0f}, Case{1.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                         Case{0.5f, 0.752f, 0.423f, 0.999f, 0.501f}}) {
        SCOPED_TRACE(c.eta);
        ETA = c.eta;
        float hg = -1.0f, hl = -1.0f, h = -1.0f, eta = -1.0f;
        CALCUL_HGHL(1.0f, hg, hl);
        EXPECT_NEAR(hg, c.hg, TOL);
        EXPECT_NEAR(hl, c.hl, TOL);
        CALCUL_H_ETA(hg, hl, h, eta);
        EXPECT_NEAR(h, c.h_back, TOL);
        EXPECT_NEAR(eta, c.eta_back, TOL);
    }
    // eta = 1 makes Z slightly negative: the Gaussian width is exactly 0, not a NaN.
    ETA = 1.0f;
    float hg = -1.0f, hl = 0.0f;
    CALCUL_HGHL(1.0f, hg, hl);
    EXPECT_EQ(hg, 0.0f);
}

TEST_F(ProfileTest, InstrumentalProfilesOfTheStartUpParameters) {
    float fwhm_inst = 0.0f;
    pseudo_voigt(X_PROFILE, 30.0f, fwhm_inst);
    EXPECT_NEAR(fwhm_inst, 0.060f, TOL);
    EXPECT_NEAR(FWHM, 0.060f, TOL);
    EXPECT_NEAR(ETA, 0.300f, TOL);
    // Close to, not equal to, the instrumental values: the TCH approximation of them.
    EXPECT_NE(FWHM, fwhm_inst);
    ETA = X_PROFILE.ETA0;
    float hg = 0.0f, hl = 0.0f;
    CALCUL_HGHL(fwhm_inst, hg, hl);
    EXPECT_NEAR(hg, 0.052f, TOL);
    EXPECT_NEAR(hl, 0.014f, TOL);

    pseudo_voigt(X_PROFILE, 120.0f, fwhm_inst);
    EXPECT_NEAR(fwhm_inst, 0.132f, TOL);
    EXPECT_NEAR(FWHM, 0.132f, TOL);

    pseudo_voigt(N_PROFILE, 30.0f, fwhm_inst);
    EXPECT_NEAR(fwhm_inst, 0.196f, TOL);
    EXPECT_NEAR(FWHM, 0.196f, TOL);
    EXPECT_NEAR(ETA, 0.010f, TOL);
}

TEST_F(ProfileTest, SizeAndStrainBroadening) {
    GLOBAL_VARIABLES::WAVELENGTH = 1.5406f;
    PARTICLE_SIZE = 100.0f;
    STRAIN = 0.001f;
    struct Case {
        bool size, strain;
        float fwhm, eta;
    };
    float fwhm_inst = 0.0f;
    for (const Case c : {Case{false, false, 0.060f, 0.300f}, Case{true, false, 0.601f, 0.994f},
                         Case{false, true, 0.085f, 0.216f}, Case{true, true, 0.607f, 0.987f}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " strain " << c.strain);
        SIZE_BROADENING = c.size;
        STRAIN_BROADENING = c.strain;
        pseudo_voigt(X_PROFILE, 30.0f, fwhm_inst);
        EXPECT_NEAR(FWHM, c.fwhm, TOL);
        EXPECT_NEAR(ETA, c.eta, TOL);
    }

    // The terms on their own at 30 degrees.
    SIZE_BROADENING = true;
    STRAIN_BROADENING = false;
    EXPECT_NEAR(term_alone(30.0f), 0.582f, TOL);  // Scherrer, 1.5406 A and 100 A
    EXPECT_NEAR(ETA, 1.0f, TOL);
    SIZE_FROM_Y = true;
    SIZE_Y = 0.05f;
    EXPECT_NEAR(term_alone(30.0f), 0.052f, TOL);
    SIZE_BROADENING = false;
    STRAIN_BROADENING = true;
    EXPECT_NEAR(term_alone(30.0f), 0.058f, TOL);
    EXPECT_NEAR(ETA, 0.0f, TOL);
    STRAIN_FROM_U = true;
    STRAIN_U = 0.01f;
    EXPECT_NEAR(term_alone(30.0f), 0.027f, TOL);
}

// Settings without a meaning as widths leave their term out; a zero width is a pure Gaussian.
TEST_F(ProfileTest, TermsWithoutMeaningAreLeftOut) {
    GLOBAL_VARIABLES::WAVELENGTH = 1.5406f;
    float fwhm_inst = 0.0f;
    pseudo_voigt(X_PROFILE, 30.0f, fwhm_inst);
    const float plain_fwhm = FWHM, plain_eta = ETA;

    // A flag that is off leaves its term out even when the value is set.
    PARTICLE_SIZE = 100.0f;
    STRAIN = 0.001f;
    pseudo_voigt(X_PROFILE, 30.0f, fwhm_inst);
    EXPECT_EQ(FWHM, plain_fwhm);
    EXPECT_EQ(ETA, plain_eta);

    struct Case {
        const char* what;
        float size, size_y, strain_u;
        bool from_y, from_u;
    };
    for (const Case c : {Case{"size 0", 0.0f, 0.0f, 0.0f, false, false},
                         Case{"size -5", -5.0f, 0.0f, 0.0f, false, false},
                         Case{"Y -0.05", 100.0f, -0.05f, 0.0f, true, false},
                         Case{"U -0.01", 100.0f, 0.0f, -0.01f, false, true}}) {
        SCOPED_TRACE(c.what);
        PARTICLE_SIZE = c.size;
        SIZE_Y = c.size_y;
        STRAIN_U = c.strain_u;
        SIZE_FROM_Y = c.from_y;
        STRAIN_FROM_U = c.from_u;
        SIZE_BROADENING = !c.from_u;
        STRAIN_BROADENING = c.from_u;
        pseudo_voigt(X_PROFILE, 30.0f, fwhm_inst);
        EXPECT_EQ(FWHM, plain_fwhm);
        EXPECT_EQ(ETA, plain_eta);
        EXPECT_EQ(term_alone(30.0f), 0.0f);
        EXPECT_EQ(ETA, 0.0f);
    }

    float h = -1.0f, eta = -1.0f;
    CALCUL_H_ETA(0.0f, 0.0f, h, eta);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(eta, 0.0f);
}

}  // namespace
