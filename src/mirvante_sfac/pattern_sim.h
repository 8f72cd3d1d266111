// Internal to src/mirvante_sfac: only its own files, tests and benchmarks include it.
// The computation of a simulated powder pattern: choice of the parameter sets, the 2theta
// grid, the peak-profile sums, the background, scale, normalisation, automatic scale and
// counting noise (src/mirvante_sfac/pattern_sim.cpp), and the parameter summary printed
// before a simulation. The files of the pattern are written by CREATE_DIFFRACTION_PATTERN
// (src/mirvante_sfac/pattern.cpp) from the result below. The profile routines live in
// PATTERN_PROFILE_MODULE (src/mirvante_mod.h, built in src/mirvante_sfac/profile.cpp).
//
// 05:05 UTC: added (nothing changed) the profile declarations, PATTERN_NORMALIZE and
// PATTERN_WRITES_PRF_FILE.
#pragma once

#include <string_view>
#include <vector>

// The peak-profile routines of PATTERN_PROFILE_MODULE (src/mirvante_sfac/profile.cpp). Widths
// in degrees of 2theta; single precision throughout.
namespace PATTERN_PROFILE_MODULE {
// Gaussian and Lorentzian widths of a pseudo-Voigt of width h whose Lorentzian fraction is ETA.
void CALCUL_HGHL(const float& h, float& hg, float& hl);
// Width and Lorentzian fraction of the pseudo-Voigt standing for a Voigt of widths hg, hl
// (TCH polynomial); h = 0 gives eta = 0.
void CALCUL_H_ETA(const float& hg, const float& hl, float& h, float& eta);
// Pseudo-Voigt case: eta holds the instrumental eta on entry (the caller stores it in ETA and
// passes FWHM and ETA); size and strain broadening are added as the module's switches say.
void CALCUL_NEW_PROFILE_PV(const float& fwhm_inst, float& h, float& eta, const float& two_theta);
// TCH case: instrumental Gaussian and Lorentzian widths.
void CALCUL_NEW_PROFILE_TCH(const float& hg_inst, const float& hl_inst, float& h, float& eta,
                            const float& two_theta);
}  // namespace PATTERN_PROFILE_MODULE

// The counts of one simulated pattern. Index i (0-based) is point i + 1.
struct PatternSimulation {
    int NPTS = 0;              // number of points; 0 when the maximum is not above the minimum
    float TWO_THETA_MIN = 0.0f;  // the grid: point i lies at TWO_THETA_MIN + STEP * i before the shifts
    float TWO_THETA_MAX = 0.0f;
    float STEP = 0.0f;         // STEP of CURRENT_PATTERN
    float ORIGIN = 0.0f;       // origin of the background polynomial, (min + max) / 2
    std::vector<float> X_I;    // 2theta of each point, 2theta shifts included
    std::vector<float> Y_EFF;  // summed profile, before scale and background
    std::vector<float> BACK;   // background (the value CALCUL_BACKGROUND gives at X_I)
    std::vector<float> YB_I;   // calculated counts, without noise
    std::vector<float> YB_IN;  // counts with Poisson noise (whole numbers)
    float Y_MAX = -3.4028235e38f;  // the larger of the largest YB_I and YB_IN
    // SCALE of CURRENT_PATTERN before any automatic scaling: what the file headers show.
    // CURRENT_PATTERN.SCALE itself holds the scale in force after the computation.
    float SCALE_BEFORE_AUTO = 0.0f;
    bool AUTO_SCALED = false;  // the automatic scale was applied
    float AUTO_SCALE = 1.0f;   // its factor (1 when not applied)
    bool NORMALIZED = false;   // the normalisation was applied
};

// The most points a simulated pattern may have. A measured pattern has far fewer (0 to 180
// degrees in steps of 0.0002 degree is 900,000 points); a step that would give more (a slip
// in the settings file) is refused rather than allowed to exhaust the memory and the time.
inline constexpr int MAX_PATTERN_POINTS = 1000000;
inline constexpr std::string_view TOO_MANY_POINTS_MESSAGE =
    "  !! 2theta step too small: more than 1000000 points : diffraction pattern can not be calculated !!";

// NPTS of the grid: (two_theta_max - two_theta_min) / step truncated toward zero, 0 when
// negative; saturates at the largest integer.
int pattern_point_count(float two_theta_min, float two_theta_max, float step);

// Makes the parameter sets of the beam current: beam letter "x..." takes the X-ray sets, or
// the synchrotron sets when BEAM_TYPE begins with "synchrotron"; any other letter the
// neutron sets. CURRENT_PATTERN is copied, and CURRENT_PROFILE or CURRENT_PROFILE_TCH by
// PROFILE_FUNCTION ("PV..." or not). Calling it again gives the same sets.
void SELECT_PATTERN_PARAMETER_SETS(std::string_view beam_letter);

// The whole computation of one pattern: SELECT_PATTERN_PARAMETER_SETS, the grid from
// two_theta_min to two_theta_max (excluded) with STEP, the profile sums of the reflections
// at bragg_2theta with their intensity (same length), background, SCALE, the normalisation
// (PDP_SIMU.normalize; skipped when the largest profile value is 0), the automatic scale
// (PATTERN_AUTO_SCALES; skipped when Y_MAX - mean background <= 0, with its console line
// when SHOW_PROGRESS), and the noise, seeded from the clock. Leaves FWHM, ETA and
// CURRENT_PATTERN.BACKGROUND at the values of the last point. A work array that cannot be
// allocated reports and stops the program. A grid of more than MAX_PATTERN_POINTS points is
// not computed: the result has no points (CREATE_DIFFRACTION_PATTERN refuses it first).
PatternSimulation SIMULATE_DIFFRACTION_PATTERN(std::string_view beam_letter, float two_theta_min,
                                               float two_theta_max, const std::vector<float>& bragg_2theta,
                                               const std::vector<float>& intensity);

// Sets BACKGROUND of CURRENT_PATTERN to the polynomial background at two_theta:
// sum of BACK_COEF(k) * (two_theta / origin - 1)^(k-1), k = 1 .. NB_BACK_COEF.
void CALCUL_BACKGROUND(float two_theta, float origin);

// The largest background over the points of the grid from two_theta_min to two_theta_max
// (excluded) with the STEP and the 2theta shifts of a simulation, from CURRENT_PATTERN as
// SELECT_PATTERN_PARAMETER_SETS left it; the lowest float when the grid has no points.
// Nothing is changed.
float HIGHEST_PATTERN_BACKGROUND(float two_theta_min, float two_theta_max);

// When the pattern is normalised (PATTERN_NORMALIZE), the height asked for must be a pattern
// normalisation of KEYWORD_ARGS::PATTERN_NORMALISATION_RANGE and lie above the highest
// background of the grid (below it the peaks would be dips and the counts could go below
// zero): false, with the refusal said by name, when it is not; true otherwise, and always
// without normalisation. Reads CURRENT_PATTERN as SELECT_PATTERN_PARAMETER_SETS left it.
bool PATTERN_NORMALISATION_HOLDS(float two_theta_min, float two_theta_max);

// The pattern switches as the recorded state holds them: the normalisation is asked for (the
// settings, the command line or a "_NORMA" pattern word), and this simulation writes the PRF
// and XY files (a pattern word of GEN_HKL, or the settings' batch creation).
bool PATTERN_NORMALIZE();
bool PATTERN_WRITES_PRF_FILE();
// The automatic scale is applied: it is asked for (the settings' AutoScaling, the command
// line) and no normalisation gives the pattern its height, which the scale would undo.
bool PATTERN_AUTO_SCALES();

// The parameter summary that GENERATE_HKL prints just before a simulation (only when
// SHOW_PROGRESS; the caller tests it). It names the wavelength the simulation is computed at,
// the one its files state.
void WRITE_PATTERN_PARAMETER_SUMMARY(float wavelength);
