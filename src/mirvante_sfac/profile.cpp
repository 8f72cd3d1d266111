// Peak-profile routines of the powder-pattern simulation: the split of a pseudo-Voigt into
// Gaussian and Lorentzian widths, their recombination through the TCH polynomial, and the
// sample profile of a point with size (Lorentzian) and strain (Gaussian) broadening.
// Single precision throughout: the simulated counts depend on it.
#include <cmath>

#include "src/mirvante_mod.h"
#include "src/mirvante_sfac/pattern_sim.h"
#include "src/write_debug.h"

namespace PATTERN_PROFILE_MODULE {

namespace {

constexpr float PI = 3.1415927f;
constexpr float SQRT_LN2_OVER_PI = 0.46971864f;

// Size term added to the Lorentzian width at this 2theta, 0 when off. A non-positive
// particle size or a negative Y has no meaning as a width and is left out.
float size_term(float two_theta) {
    if (!SIZE_BROADENING) return 0.0f;
    const float cos_theta = std::cos(two_theta * 0.5f * PI / 180.0f);
    if (SIZE_FROM_Y) {
        if (SIZE_Y < 0.0f) return 0.0f;
        return SIZE_Y / cos_theta;
    }
    if (!(PARTICLE_SIZE > 0.0f)) return 0.0f;
    return (2.0f * GLOBAL_VARIABLES::WAVELENGTH / (PI * PARTICLE_SIZE * cos_theta)) * 180.0f / PI;
}

// Gaussian width hg with the strain term added in quadrature (unchanged when off). A
// negative U is left out, its square root being undefined.
float with_strain(float hg, float two_theta) {
    if (!STRAIN_BROADENING) return hg;
    const float x_rad = two_theta * PI / 180.0f;
    const float tan_theta = std::tan(x_rad / 2.0f);
    float hg_strain = 0.0f;
    if (STRAIN_FROM_U) {
        if (STRAIN_U < 0.0f) return hg;
        hg_strain = std::sqrt(STRAIN_U) * tan_theta;
    } else {
        hg_strain = 8.0f * STRAIN * tan_theta * SQRT_LN2_OVER_PI * 180.0f / PI;
    }
    return std::sqrt(hg * hg + hg_strain * hg_strain);
}

}  // namespace

void CALCUL_HGHL(const float& h, float& hg, float& hl) {
    const float eta = ETA;
    const float z = 1.0f - 0.74417f * eta - 0.24781f * eta * eta - 0.00810f * eta * eta * eta;
    const float width = h;
    hg = z > 0.0f ? width * std::sqrt(z) : 0.0f;
    hl = width * (0.72928f * eta + 0.19289f * eta * eta + 0.07783f * eta * eta * eta);
}

void CALCUL_H_ETA(const float& hg, const float& hl, float& h, float& eta) {
    const float g = hg, l = hl;
    const float g2 = g * g, l2 = l * l;
    const float sum = g2 * g2 * g + 2.69269f * g2 * g2 * l + 2.42843f * g2 * g * l2 + 4.47163f * g2 * l2 * l +
                      0.07842f * g * l2 * l2 + l2 * l2 * l;
    const float width = std::pow(sum, 0.2f);
    h = width;
    // A zero width (no instrumental width, no broadening) is taken as a pure Gaussian
    // rather than the undefined ratio 0/0.
    if (width == 0.0f) {
        eta = 0.0f;
        return;
    }
    const float ratio = l / width;
    eta = 1.36603f * ratio - 0.47719f * ratio * ratio + 0.11116f * ratio * ratio * ratio;
}

void CALCUL_NEW_PROFILE_PV(const float& fwhm_inst, float& h, float& eta, const float& two_theta) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_new_profile_PV");
    const float x = two_theta;
    float hg = 0.0f, hl = 0.0f;
    CALCUL_HGHL(fwhm_inst, hg, hl);
    hl += size_term(x);
    hg = with_strain(hg, x);
    CALCUL_H_ETA(hg, hl, h, eta);
}

void CALCUL_NEW_PROFILE_TCH(const float& hg_inst, const float& hl_inst, float& h, float& eta,
                            const float& two_theta) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_new_profile_TCH");
    const float x = two_theta;
    const float hl = hl_inst + size_term(x);
    const float hg = with_strain(hg_inst, x);
    CALCUL_H_ETA(hg, hl, h, eta);
}

}  // namespace PATTERN_PROFILE_MODULE
