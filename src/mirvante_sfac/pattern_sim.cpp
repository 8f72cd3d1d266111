// The computation of a simulated powder pattern and the parameter summary printed before it.
//
// Each point sums a pseudo-Voigt of the point's width and eta for every reflection closer
// than 2 FWHM PEAK_RANGE. The reflections come in increasing 2theta (the list is in
// increasing sin(theta)/lambda, and small 2theta shifts keep that order), so the reflections
// of a point's window are found by two binary searches and summed in list order: the sums
// are the ones of a test of every reflection at every point, without a reflections x points
// table. A list out of order is searched through indices sorted by 2theta, and the window's
// reflections are put back in list order before they are summed.
#include "src/mirvante_sfac/pattern_sim.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/keyword_args.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "zanf/Random_Tools.h"

using namespace PATTERN_PROFILE_MODULE;

namespace {

constexpr float PI = 3.1415927f;
constexpr float SQRT_LN2_OVER_PI = 0.46971864f;
constexpr float FOUR_LN2 = 2.7725887f;
constexpr float LN10 = 2.3025851f;
constexpr float NO_POINTS_MAX = -3.4028235e38f;

// Below this argument the single-precision exponential is exactly 0 (its value would lie
// under half the smallest subnormal): the Gaussian tail far from a peak costs no call and
// no subnormal arithmetic, and its term is the same 0.
constexpr float EXP_ZERO_BELOW = -104.0f;

bool begins(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.substr(0, word.size()) == word;
}

bool pseudo_voigt() { return begins(PROFILE_FUNCTION, "PV"); }

void info(const std::string& line) { IO_MODULE::WRITE_INFO(base::trim(line)); }

std::string cat(std::string_view a, const std::string& b) {
    std::string s(a);
    s += b;
    return s;
}

template <class T>
void allocate(std::vector<T>& v, std::size_t n, std::string_view name) {
    try {
        v.resize(n);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR(name);
    } catch (const std::length_error&) {
        WRITE_ALLOC_ERROR(name);
    }
}

// The largest of the values, NaN when one of them is NaN (so that a broken pattern is seen
// as one), NO_POINTS_MAX when there are none.
float largest(const std::vector<float>& a, const std::vector<float>& b) {
    float m = NO_POINTS_MAX;
    bool nan = false;
    for (const std::vector<float>* v : {&a, &b}) {
        for (const float y : *v) {
            if (std::isnan(y)) nan = true;
            else if (y > m) m = y;
        }
    }
    return nan ? std::numeric_limits<float>::quiet_NaN() : m;
}

void draw_noise(PatternSimulation& s) {
    for (int i = 0; i < s.NPTS; ++i) {
        int k = 0;
        Random_Tools::Poisson_Deviate(s.YB_I[static_cast<std::size_t>(i)], k);
        s.YB_IN[static_cast<std::size_t>(i)] = static_cast<float>(k);
    }
}

// The reflections in 2theta order, for the window searches.
struct ReflectionOrder {
    bool in_list_order = true;    // the list itself is in increasing 2theta
    std::vector<float> two_theta;  // sorted positions when not in list order
    std::vector<int> index;        // their list indices (0-based)
};

ReflectionOrder order_reflections(const std::vector<float>& bragg, std::size_t n) {
    ReflectionOrder order;
    for (std::size_t j = 0; j < n; ++j) {
        if (std::isnan(bragg[j]) || (j > 0 && bragg[j] < bragg[j - 1])) {
            order.in_list_order = false;
            break;
        }
    }
    if (order.in_list_order) return order;
    // A NaN position never lies inside a window: it is left out of the search.
    for (std::size_t j = 0; j < n; ++j) {
        if (!std::isnan(bragg[j])) order.index.push_back(static_cast<int>(j));
    }
    std::stable_sort(order.index.begin(), order.index.end(),
                     [&](int a, int b) { return bragg[static_cast<std::size_t>(a)] < bragg[static_cast<std::size_t>(b)]; });
    order.two_theta.reserve(order.index.size());
    for (const int j : order.index) order.two_theta.push_back(bragg[static_cast<std::size_t>(j)]);
    return order;
}

// [first, last) of the sorted positions p with |p - x| < window. Both differences are
// monotone in p, so each bound is one binary search of the window test itself.
std::pair<std::size_t, std::size_t> window_range(const float* p, std::size_t n, float x, float window) {
    const float* first = std::partition_point(p, p + n, [&](float b) { return !(x - b < window); });
    const float* last = std::partition_point(first, p + n, [&](float b) { return b - x < window; });
    return {static_cast<std::size_t>(first - p), static_cast<std::size_t>(last - p)};
}

// The profile width and eta of a point (FWHM and ETA of the module).
void point_profile(float x_i) {
    const float x_rad = x_i * PI / 180.0f;
    const float t = std::tan(x_rad / 2.0f);
    if (pseudo_voigt()) {
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE;
        const float fwhm_inst = std::sqrt(p.U * (t * t) + p.V * t + p.W);
        const float eta_inst = p.ETA0 + p.ETA1 * x_i;
        ETA = eta_inst;
        CALCUL_NEW_PROFILE_PV(fwhm_inst, FWHM, ETA, x_i);
    } else {
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE_TCH;
        const float hg_inst = std::sqrt(p.U * (t * t) + p.V * t + p.W);
        const float hl_inst = p.X * t + p.Y / std::cos(x_rad / 2.0f) + p.Z;
        CALCUL_NEW_PROFILE_TCH(hg_inst, hl_inst, FWHM, ETA, x_i);
    }
}

// The counts without noise from the profile sums with the scale in force.
void scaled_counts(PatternSimulation& s) {
    const float scale = CURRENT_PATTERN.SCALE;
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.NPTS); ++i) s.YB_I[i] = scale * s.Y_EFF[i] + s.BACK[i];
}

// The polynomial background of the pattern parameters at two_theta (CALCUL_BACKGROUND).
float background_at(const PATTERN_PARAMETERS& p, float two_theta, float origin) {
    const int n = std::clamp(p.NB_BACK_COEF, 0, static_cast<int>(p.BACK_COEF.size()));
    float background = 0.0f;
    if (n >= 1) {
        const float r = two_theta / origin - 1.0f;
        background = p.BACK_COEF[0];
        float power = 1.0f;
        for (int k = 2; k <= n; ++k) {
            power *= r;
            background += p.BACK_COEF[static_cast<std::size_t>(k - 1)] * power;
        }
    }
    return background;
}

// The 2theta of point i (0-based) of the grid: its place, moved by the 2theta shifts (their
// cosine and sine taken of the place before the shift).
float point_2theta(float two_theta_min, float step, std::size_t i) {
    const float grid = two_theta_min + step * static_cast<float>(i);
    const float grid_rad = grid * PI / 180.0f;
    return grid + GLOBAL_VARIABLES::SHIFT_2THETA(1) + GLOBAL_VARIABLES::SHIFT_2THETA(2) * std::cos(grid_rad) +
           GLOBAL_VARIABLES::SHIFT_2THETA(3) * std::sin(grid_rad);
}

}  // namespace

bool PATTERN_NORMALIZE() { return PDP_SIMU.normalize || GLOBAL_VARIABLES::PAT_NORMA; }

// A normalisation gives the pattern its height; the automatic scale chooses one only where
// none is given, so that a normalised pattern peaks at the height its files state.
bool PATTERN_AUTO_SCALES() { return PDP_SIMU.auto_scaling && !PATTERN_NORMALIZE(); }

bool PATTERN_WRITES_PRF_FILE() { return GLOBAL_VARIABLES::PAT_OUTPUT || GLOBAL_VARIABLES::create_PAT_PRF; }

void SELECT_PATTERN_PARAMETER_SETS(std::string_view beam_letter) {
    const bool pv = pseudo_voigt();
    auto take = [pv](const PATTERN_PARAMETERS& pattern, const PROFILE_PARAMETERS& profile,
                     const PROFILE_PARAMETERS& tch) {
        CURRENT_PATTERN = pattern;
        if (pv) CURRENT_PROFILE = profile;
        else CURRENT_PROFILE_TCH = tch;
    };
    if (!beam_letter.empty() && beam_letter.front() == 'x') {
        // A synchrotron beam simulates with the sets its intensities were computed with.
        if (begins(GLOBAL_VARIABLES::BEAM_TYPE, "synchrotron")) take(S_PATTERN, S_PROFILE, S_PROFILE_TCH);
        else take(X_PATTERN, X_PROFILE, X_PROFILE_TCH);
    } else {
        take(N_PATTERN, N_PROFILE, N_PROFILE_TCH);
    }
}

void CALCUL_BACKGROUND(float two_theta, float origin) {
    CURRENT_PATTERN.BACKGROUND = background_at(CURRENT_PATTERN, two_theta, origin);
}

float HIGHEST_PATTERN_BACKGROUND(float two_theta_min, float two_theta_max) {
    const PATTERN_PARAMETERS& p = CURRENT_PATTERN;
    const int npts = pattern_point_count(two_theta_min, two_theta_max, p.STEP);
    const float origin = (two_theta_min + two_theta_max) / 2.0f;
    float highest = std::numeric_limits<float>::lowest();
    for (int i = 0; i < npts; ++i)
        highest = std::max(highest, background_at(p, point_2theta(two_theta_min, p.STEP, static_cast<std::size_t>(i)), origin));
    return highest;
}

bool PATTERN_NORMALISATION_HOLDS(float two_theta_min, float two_theta_max) {
    if (!PATTERN_NORMALIZE()) return true;
    const float norma = PDP_SIMU.pdp_norma;
    const std::string text = base::trim(base::fmt_F_given(norma, 1, 2));
    constexpr std::string_view keyword = "normalisation";
    constexpr std::string_view in_use = "no pattern is made";
    if (!KEYWORD_ARGS::quantity_or_refused(keyword, text, norma, KEYWORD_ARGS::PATTERN_NORMALISATION_RANGE, in_use))
        return false;
    const float background = HIGHEST_PATTERN_BACKGROUND(two_theta_min, two_theta_max);
    return KEYWORD_ARGS::above_level_or_refused(keyword, text, norma, background, "the background of the pattern",
                                                " counts", in_use);
}

int pattern_point_count(float two_theta_min, float two_theta_max, float step) {
    return std::max(0, base::trunc_int((two_theta_max - two_theta_min) / step));
}

PatternSimulation SIMULATE_DIFFRACTION_PATTERN(std::string_view beam_letter, float two_theta_min,
                                               float two_theta_max, const std::vector<float>& bragg_2theta,
                                               const std::vector<float>& intensity) {
    SELECT_PATTERN_PARAMETER_SETS(beam_letter);
    PatternSimulation s;
    s.TWO_THETA_MIN = two_theta_min;
    s.TWO_THETA_MAX = two_theta_max;
    s.STEP = CURRENT_PATTERN.STEP;
    s.ORIGIN = (two_theta_min + two_theta_max) / 2.0f;
    s.SCALE_BEFORE_AUTO = CURRENT_PATTERN.SCALE;
    s.NPTS = pattern_point_count(two_theta_min, two_theta_max, s.STEP);
    if (s.NPTS > MAX_PATTERN_POINTS) {
        s.NPTS = 0;
        return s;
    }

    const std::size_t npts = static_cast<std::size_t>(s.NPTS);
    allocate(s.YB_I, npts, "YB_i");
    allocate(s.YB_IN, npts, "YB_in");
    allocate(s.Y_EFF, npts, "Y_eff");
    allocate(s.BACK, npts, "back");
    allocate(s.X_I, npts, "X_i");

    const std::array<std::int32_t, 8> seed{};
    MIRVANTE_UTIL::INIT_RANDOM(seed);

    const std::size_t nref = std::min(bragg_2theta.size(), intensity.size());
    const ReflectionOrder order = order_reflections(bragg_2theta, nref);
    const float* positions = order.in_list_order ? bragg_2theta.data() : order.two_theta.data();
    const std::size_t searched = order.in_list_order ? nref : order.two_theta.size();
    // One bit per reflection: the list indices of a point's window (out-of-order lists only).
    std::vector<std::uint64_t> in_window(order.in_list_order ? 0 : (nref + 63) / 64);

    const float peak_range = CURRENT_PATTERN.PEAK_RANGE;

    for (std::size_t i = 0; i < npts; ++i) {
        const float x_i = point_2theta(two_theta_min, s.STEP, i);
        s.X_I[i] = x_i;
        point_profile(x_i);

        const float fwhm = FWHM, eta = ETA;
        const float window = 2.0f * fwhm * peak_range;
        const float ag = (2.0f / fwhm) * SQRT_LN2_OVER_PI;
        const float bg = FOUR_LN2 / (fwhm * fwhm);
        const float al = 2.0f / (PI * fwhm);
        const float bl = 4.0f / (fwhm * fwhm);
        auto term = [&](std::size_t j) {
            const float x = x_i - bragg_2theta[j];
            const float x2 = x * x;
            const float arg = -bg * x2;
            const float e = arg < EXP_ZERO_BELOW ? 0.0f : std::exp(arg);
            const float yg = ag * e * intensity[j];
            const float yl = al / (bl * x2 + 1.0f) * intensity[j];
            return (1.0f - eta) * yg + eta * yl;
        };

        float y_i = 0.0f;
        const auto [first, last] = window_range(positions, searched, x_i, window);
        if (order.in_list_order) {
            for (std::size_t j = first; j < last; ++j) y_i += term(j);
        } else if (first < last) {
            // Mark the window's list indices, then take them back in increasing order.
            std::size_t lo = in_window.size(), hi = 0;
            for (std::size_t k = first; k < last; ++k) {
                const std::size_t j = static_cast<std::size_t>(order.index[k]);
                in_window[j >> 6] |= std::uint64_t{1} << (j & 63);
                lo = std::min(lo, j >> 6);
                hi = std::max(hi, j >> 6);
            }
            for (std::size_t w = lo; w <= hi; ++w) {
                for (std::uint64_t bits = in_window[w]; bits != 0; bits &= bits - 1)
                    y_i += term((w << 6) + static_cast<std::size_t>(std::countr_zero(bits)));
                in_window[w] = 0;
            }
        }

        CALCUL_BACKGROUND(x_i, s.ORIGIN);
        s.Y_EFF[i] = y_i;
        s.BACK[i] = CURRENT_PATTERN.BACKGROUND;
    }
    scaled_counts(s);

    // Normalisation: the highest profile point reaches PDP_NORMA, background included. A
    // pattern without any peak keeps its background (there is nothing to normalise). The
    // scale cancels out of SCALE x (Y_EFF / (SCALE x max Y_EFF)) x (PDP_NORMA - BACK) + BACK;
    // taken as r x PDP_NORMA + (1 - r) x BACK with r = Y_EFF / max Y_EFF, the highest point
    // (r = 1) is PDP_NORMA to the last digit, as the files' header states it.
    if (PATTERN_NORMALIZE() && npts > 0) {
        const float scale = CURRENT_PATTERN.SCALE;
        const float y_eff_max = *std::max_element(s.Y_EFF.begin(), s.Y_EFF.end());
        if (scale * y_eff_max != 0.0f) {
            const float norma = PDP_SIMU.pdp_norma;
            for (std::size_t i = 0; i < npts; ++i) {
                const float r = s.Y_EFF[i] / y_eff_max;
                s.YB_I[i] = r * norma + (1.0f - r) * s.BACK[i];
            }
            s.NORMALIZED = true;
        }
    }
    // The noise is drawn from the final counts; only the automatic scale needs the noisy
    // maximum of the counts it starts from.
    draw_noise(s);
    s.Y_MAX = largest(s.YB_I, s.YB_IN);

    if (PATTERN_AUTO_SCALES()) {
        float back_min = std::numeric_limits<float>::max(), back_max = -std::numeric_limits<float>::max();
        for (const float b : s.BACK) {
            back_min = std::min(back_min, b);
            back_max = std::max(back_max, b);
        }
        const float back_mean = (back_min + back_max) / 2.0f;
        const float height = s.Y_MAX - back_mean;
        // No height above the background (no points, no peaks): the scale stays.
        if (height > 0.0f) {
            const int p = base::trunc_int(std::log(height) / LN10) + 1;
            float ten_p = 1.0f;
            for (int k = 0; k < std::abs(p); ++k) ten_p *= 10.0f;
            if (p < 0) ten_p = 1.0f / ten_p;
            s.AUTO_SCALE = 10000.0f / ten_p;
            s.AUTO_SCALED = true;
            CURRENT_PATTERN.SCALE = CURRENT_PATTERN.SCALE * s.AUTO_SCALE;
            scaled_counts(s);
            draw_noise(s);
            s.Y_MAX = largest(s.YB_I, s.YB_IN);
            if (GLOBAL_VARIABLES::SHOW_PROGRESS)
                info(base::blanks(10) + ". auto scale factor         :  " + base::fmt_E(CURRENT_PATTERN.SCALE, 10, 2));
        }
    }
    return s;
}

void WRITE_PATTERN_PARAMETER_SUMMARY(float wavelength) {
    const bool pv = pseudo_voigt();
    info("     ... calculation of powder diffraction profiles ...");
    if (pv) {
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE;
        info(". Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G");
        info("                                    eta = eta0 + 2Theta*eta1");
        info(cat("    . Lorentzian components      : eta0 = ", base::fmt_F(p.ETA0, 8, 3)));
        info(cat("                                   eta1 = ", base::fmt_F(p.ETA1, 8, 3)));
        info("    . Profile UVW parameters  (Cagliotti formula)");
        info(cat("                                      U = ", base::fmt_F(p.U, 8, 4)));
        info(cat("                                      V = ", base::fmt_F(p.V, 8, 4)));
        info(cat("                                      W = ", base::fmt_F(p.W, 8, 4)));
    } else {
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE_TCH;
        info("          . TCH Voigt profile function  :  V=G@L");
        info("             HG**2 = U.tan(theta)**2 + V.tan(theta) + W");
        info("             HL    = X.tan(theta)    + Y/cos(theta) + Z");
        info("          . Profile parameters:");
        info(cat("             U = ", base::fmt_F(p.U, 8, 4)));
        info(cat("             V = ", base::fmt_F(p.V, 8, 4)));
        info(cat("             W = ", base::fmt_F(p.W, 8, 4)));
        info(cat("             X = ", base::fmt_F(p.X, 8, 4)));
        info(cat("             Y = ", base::fmt_F(p.Y, 8, 4)));
        info(cat("             Z = ", base::fmt_F(p.Z, 8, 4)));
    }
    const std::string lead = base::blanks(10);
    if (SIZE_BROADENING && SIZE_FROM_Y) info(lead + ". particles size            : Y = " + base::fmt_F(SIZE_Y, 8, 5));
    else if (SIZE_BROADENING) info(lead + ". particles size            : " + base::fmt_F(PARTICLE_SIZE, 8, 2) + " A");
    else info(lead + ". no particles size broadening");
    if (STRAIN_BROADENING && STRAIN_FROM_U) info(lead + ". strains                 U = " + base::fmt_F(STRAIN_U, 8, 5));
    else if (STRAIN_BROADENING) info(lead + ". strains                   : " + base::fmt_F(10000.0f * STRAIN, 8, 3) + " %%");
    else info(lead + ". no strain broadening");

    const bool neutrons = begins(GLOBAL_VARIABLES::BEAM_TYPE, "neutrons");
    const PATTERN_PARAMETERS& q = neutrons ? N_PATTERN : X_PATTERN;
    // The neutron labels are one blank shorter before their colon.
    auto label = [&](std::string_view name) {
        std::string text = ". ";
        text += name;
        return base::pad(text, neutrons ? 27 : 28) + ":  ";
    };
    info(lead + label("wavelength") + base::fmt_F(wavelength, 10, 5) + " A");
    if (!PATTERN_AUTO_SCALES()) info(lead + label("scale factor") + base::fmt_E(q.SCALE, 10, 2));
    info(lead + label("2theta_min") + base::fmt_F(q.XMIN, 10, 2));
    info(lead + label("2theta_max") + base::fmt_F(q.XMAX, 10, 2));
    std::string back = lead + label("Polynomial background");
    for (const float c : q.BACK_COEF) {
        back += ' ';
        back += base::fmt_F(c, 8, 3);
    }
    info(back);
    // The shifts the points carry: those of SHIFT_2TH when it was given, else the pattern's.
    std::string shifts = lead + label("Zero shifts");
    for (int k = 1; k <= 3; ++k) {
        shifts += ' ';
        shifts += base::fmt_F(GLOBAL_VARIABLES::SHIFT_2THETA(k), 8, 3);
    }
    info(shifts);
    if (PATTERN_NORMALIZE())
        info(lead + ". normalization            : " + base::fmt_F(PDP_SIMU.pdp_norma, 10, 2));
    const bool header = PDP_SIMU.PRF_header && PATTERN_WRITES_PRF_FILE();
    info(lead + (header ? ". include header in PRF file: Yes" : ". include header in PRF file: No"));
}
