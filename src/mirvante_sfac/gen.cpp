// Reflection generation (GENERATE_HKL) and its three roads: structure factors with the
// intensity listing, the ranked listing of a range kind other than 2theta, and the geometry
// listing when atoms or the wavelength are missing.
//
// Where the plain reading would go wrong, the run does the sound thing:
// - limits given in reverse order are exchanged, so every step sees the window meant;
// - on the path for symbols with ":" the reflections below the lower limit are dropped;
// - a d range without a positive lower limit, and a request naming no range kind, are
//   refused with a message;
// - the strongest-first listings write the PM2K peaks of the listed reflections and close
//   the file;
// - the scattering-table report of the library is not written anywhere (no scratch file, no
//   shell); a library error while the tables are built ends the command with its message.
// ON_SCREEN is put back as it was on entry on every way out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/internal.h"
#include "src/mirvante_sfac/pattern_sim.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Hkl_Tools::Hkl_Entry_Record;
using Hkl_Tools::Refl_List_Record;
using Hkl_Tools::Refl_Record;
using StrFactor_Tools::Atom_Set;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }
void framed(std::string_view text) {
    info("");
    info(text);
    info("");
}
// framed as a refusal: said, and the step not done.
void refuse_framed(std::string_view text) { IO_MODULE::REFUSE_FRAMED(base::trim(text)); }
// framed as a remark: said, the step's result left alone.
void remark_framed(std::string_view text) { IO_MODULE::REMARK_FRAMED(base::trim(text)); }

constexpr float PI = 3.1415927f;
constexpr float FOUR_PI = 12.566371f;

constexpr const char* HEADER_I =
    "           h   k   l   Mult        2Theta     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag           Lp         |Fc|^2       I/Imax";
constexpr const char* HEADER_2THETA =
    "           h   k   l   Mult        2Theta     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag        |Fc|^2";
constexpr const char* HEADER_THETA =
    "           h   k   l   Mult         Theta     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag        |Fc|^2";
// The ranked listing of the other range kinds: its lines hold no angle.
constexpr const char* HEADER_RANKED_NO_ANGLE =
    "           h   k   l   Mult     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag        |Fc|^2";
constexpr const char* RANK_PREFIX = "    # index      ";

enum class Kind { none, stl, q, d, two_theta, theta };

// The first true kind in the order sin(theta)/lambda, Q, d, 2theta, theta.
Kind range_kind() {
    if (HKL_STL) return Kind::stl;
    if (HKL_Q) return Kind::q;
    if (HKL_D) return Kind::d;
    if (HKL_2THETA) return Kind::two_theta;
    if (HKL_THETA) return Kind::theta;
    return Kind::none;
}

bool details() { return ON_SCREEN && DETAILS_ON_SCREEN; }

bool begins(std::string_view text, std::string_view word) { return base::substr(text, 1, static_cast<int>(word.size())) == word; }

// The working storage of one run; released when the run ends.
struct Run {
    float stl_min = 0.0f, stl_max = 0.0f;
    int num_ref = 0;
    bool friedel = true;
    std::vector<Hkl_Entry_Record> reflex;
    std::vector<int> ordered;
    std::vector<float> ii, two_theta, lp;
    Refl_List_Record list;
    Atom_Set atm;
    bool calcul_i = false;
    // The command ended on a library error while the scattering tables were built.
    bool ended = false;
};

template <class T>
void allocate(std::vector<T>& v, std::size_t n, std::string_view name) {
    try {
        v.clear();
        v.resize(n);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR(name);
    } catch (const std::length_error&) {
        WRITE_ALLOC_ERROR(name);
    }
}


std::string d_field(float s, int w, int d) { return base::fmt_F(0.5f / s, w, d); }

// Columns 6 on of line A (or B, C): three blanks, indices, multiplicity, angle, s, d, Fc,
// phase, A, B.
std::string sf_columns(const Refl_Record& r, float angle) {
    std::string line = base::blanks(3);
    for (int k = 0; k < 3; ++k) line += base::fmt_I(r.Hkl[static_cast<std::size_t>(k)], 4);
    line += base::blanks(2) + base::fmt_I(r.Mult, 5) + base::fmt_F(angle, 14, 5) + base::fmt_F(r.Stl, 14, 5) +
            d_field(r.Stl, 14, 5) + base::fmt_F(r.Fcalc, 14, 5) + base::fmt_F(r.Phase, 14, 5) +
            base::fmt_F(r.F_Real, 14, 5) + base::fmt_F(r.F_Imag, 14, 5);
    return line;
}

// The relative intensity: 0 when every intensity is 0.
float relative(float ii, float ii_max) { return ii_max > 0.0f ? ii / ii_max : 0.0f; }

// The count of a ranked listing: -999 and counts above n become n, stored back.
int ranked_count(int n) {
    if (N_HKL_MAX == -999 || N_HKL_MAX > n) N_HKL_MAX = n;
    return N_HKL_MAX;
}

// Ascending order of |Fc|^2 over the list.
void rank_by_fc2(Run& run) {
    const int n = run.list.Refl_Count;
    std::vector<float> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float fc = run.list.Refl[static_cast<std::size_t>(i)].Fcalc;
        keys[static_cast<std::size_t>(i)] = fc * fc;
    }
    allocate(run.ordered, static_cast<std::size_t>(std::max(n, 1)), "ordered_array");
    Numeric_Tools::SORT(keys, n, run.ordered);
    stop_if_sort_had_no_room("ordered_array");
}

// ---- the intensity listing ----------------------------------------------------------------

void intensity_listing(Run& run) {
    const int n = run.list.Refl_Count;
    const bool two_theta_range = range_kind() == Kind::two_theta;
    float ii_max = -std::numeric_limits<float>::max();
    if (run.calcul_i) {
        for (int i = 0; i < n; ++i) ii_max = std::max(ii_max, run.ii[static_cast<std::size_t>(i)]);
    }
    const bool show = details() && HKL_LIST_OUT;

    if (HKL_OUT_MAX) {
        rank_by_fc2(run);
        const int count = ranked_count(n);
        int j = 0;
        for (int p = n; p >= n - count + 1 && p >= 1; --p) {
            const int indx = run.ordered[static_cast<std::size_t>(p - 1)];
            const std::size_t x = static_cast<std::size_t>(indx - 1);
            const Refl_Record& r = run.list.Refl[x];
            ++j;
            std::string line = base::fmt_I(j, 5) + " " + base::fmt_I(indx, 5) + sf_columns(r, run.two_theta[x]);
            if (run.calcul_i) {
                line += base::fmt_F(run.lp[x], 14, 3) + base::fmt_F(r.Fcalc * r.Fcalc, 14, 3) + base::blanks(3) +
                        base::fmt_F(100.0f * relative(run.ii[x], ii_max), 10, 3);
            } else {
                line += base::fmt_F(r.Fcalc * r.Fcalc, 14, 3);
            }
            info(line);
            if (HKL_PM2K) CREATE_PM2K(j, r.Hkl, run.calcul_i ? relative(run.ii[x], ii_max) : -999.0f);
        }
        if (PATTERN_PROFILE_MODULE::PAT_PDPF) CLOSE_PDPF_REFLECTION_LIST();
        if (HKL_PM2K) CLOSE_PM2K();
        // One listing per request: the ranked one is made in the pattern's place, and said.
        if (PATTERN_MODE) {
            info("");
            info("   > The listing of the " + std::to_string(count) +
                 " strongest reflections takes the place of the pattern: no pattern is made.");
        }
        return;
    }

    for (int i = 1; i <= n; ++i) {
        const std::size_t x = static_cast<std::size_t>(i - 1);
        const Refl_Record& r = run.list.Refl[x];
        const float angle = two_theta_range ? run.two_theta[x] : 0.5f * run.two_theta[x];
        std::string line = base::fmt_I(i, 5) + sf_columns(r, angle);
        if (two_theta_range && run.calcul_i) {
            const float rel = relative(run.ii[x], ii_max);
            line += base::fmt_F(run.lp[x], 14, 3) + base::fmt_F(r.Fcalc * r.Fcalc, 14, 3) + base::blanks(3) +
                    base::fmt_F(100.0f * rel, 10, 3);
            if (PATTERN_PROFILE_MODULE::PAT_PDPF)
                WRITE_PDPF_REFLECTION_LINE(r.Hkl, run.two_theta[x], 0.5f / r.Stl, 100.0f * rel);
        } else {
            line += base::fmt_F(r.Fcalc * r.Fcalc, 14, 3);
        }
        if (show) info(line);
        if (HKL_PM2K) CREATE_PM2K(i, r.Hkl, run.calcul_i ? relative(run.ii[x], ii_max) : -999.0f);
    }
    if (PATTERN_PROFILE_MODULE::PAT_PDPF) CLOSE_PDPF_REFLECTION_LIST();
    // A listing asked for with the pattern ends before the pattern's summary.
    if (show && PATTERN_MODE) info("");

    if (two_theta_range && PATTERN_MODE) {
        if (begins(BEAM_TYPE, "electrons")) {
            refuse_framed("  !! No intensities for electrons : diffraction pattern can not be calculated !!");
        } else {
            const std::string letter = begins(BEAM_TYPE, "neutrons") ? "n" : "x";
            if (SHOW_PROGRESS) WRITE_PATTERN_PARAMETER_SUMMARY(WAVELENGTH);
            CREATE_DIFFRACTION_PATTERN(letter, WAVELENGTH, HKL_RANGE_MIN, HKL_RANGE_MAX, run.list, run.two_theta,
                                       run.ii, run.atm);
        }
    }
    if (HKL_PM2K) CLOSE_PM2K();
}

// ---- the ranked listing of the other range kinds ------------------------------------------

void ranked_listing(Run& run) {
    const int n = run.list.Refl_Count;
    rank_by_fc2(run);
    const int count = ranked_count(n);
    int j = 0;
    for (int p = n; p >= n - count + 1 && p >= 1; --p) {
        const int indx = run.ordered[static_cast<std::size_t>(p - 1)];
        const Refl_Record& r = run.list.Refl[static_cast<std::size_t>(indx - 1)];
        ++j;
        std::string line = base::fmt_I(j, 5) + " " + base::fmt_I(indx, 5) + base::blanks(3);
        for (int k = 0; k < 3; ++k) line += base::fmt_I(r.Hkl[static_cast<std::size_t>(k)], 4);
        line += base::blanks(2) + base::fmt_I(r.Mult, 5) + base::fmt_F(r.Stl, 14, 5) + d_field(r.Stl, 14, 5) +
                base::fmt_F(r.Fcalc, 14, 5) + base::fmt_F(r.Phase, 14, 5) + base::fmt_F(r.F_Real, 14, 5) +
                base::fmt_F(r.F_Imag, 14, 5) + base::fmt_F(r.Fcalc * r.Fcalc, 14, 3);
        info(line);
        if (HKL_PM2K) CREATE_PM2K(j, r.Hkl, -999.0f);
    }
    if (PATTERN_PROFILE_MODULE::PAT_PDPF) CLOSE_PDPF_REFLECTION_LIST();
    if (HKL_PM2K) CLOSE_PM2K();
}

// ---- the structure-factor road ------------------------------------------------------------

// False when the command ends (a library error while the tables were built).
bool structure_factor_road(Run& run) {
    run.atm = MODEL_ATOM_SET();
    Hkl_Tools::Gen_Unique_Hkl_List(LIBRARY_CELL, SPG, true, run.stl_min, run.stl_max, "s", run.num_ref, run.list);
    const int n = run.list.Refl_Count;

    const bool neutrons = begins(BEAM_TYPE, "neutrons");
    const bool electrons = begins(BEAM_TYPE, "electrons");
    const std::string code = neutrons ? "NUC" : (electrons ? "ELE" : "XRA");
    // The library's report of its tables is not wanted here: no unit is given.
    StrFactor_Tools::Make_SF_Tables_Single(run.atm, code, WAVELENGTH);
    if (StrFactor_Tools::Module_Error_State.Flag) {
        refuse_framed("  !! " + base::trim(StrFactor_Tools::Module_Error_State.Message));
        return false;
    }

    const Kind kind = range_kind();
    run.calcul_i = kind == Kind::two_theta && !electrons;

    if (details() && HKL_LIST_OUT) {
        std::string header;
        if (HKL_OUT_MAX && kind != Kind::two_theta) {
            header = HEADER_RANKED_NO_ANGLE;
        } else if (run.calcul_i) {
            header = HEADER_I;
        } else if (kind == Kind::two_theta) {
            header = HEADER_2THETA;
        } else {
            header = HEADER_THETA;
        }
        if (HKL_OUT_MAX) header = RANK_PREFIX + base::strip(header);
        info(header);
        info("");
    }
    if (PATTERN_PROFILE_MODULE::PAT_PDPF) OPEN_PDPF_REFLECTION_LIST();

    const std::string letter = neutrons ? "N" : (electrons ? "E" : "X");
    for (Refl_Record& r : run.list.Refl) {
        float sf2 = 0.0f;
        StrFactor_Tools::Complex fc{};
        StrFactor_Tools::Calc_hkl_StrFactor("P", letter, r.Hkl, r.Stl * r.Stl, run.atm, SPG, sf2, std::nullopt, &fc);
        r.Fcalc = std::sqrt(sf2);
        r.F_Real = fc.real();
        r.F_Imag = fc.imag();
        r.Phase = Numeric_Tools::Arc_Tan2_Deg(r.F_Imag, r.F_Real);
    }

    if (HKL_OUT_MAX && kind != Kind::two_theta) {
        ranked_listing(run);
        return true;
    }

    const std::size_t size = static_cast<std::size_t>(n);
    allocate(run.two_theta, size, "Angle_2theta");
    allocate(run.lp, size, "LP");
    allocate(run.ii, size, "II");

    // The pattern and profile parameters of the beam kind become current.
    using namespace PATTERN_PROFILE_MODULE;
    auto make_current = [](const PATTERN_PARAMETERS& pattern, const PROFILE_PARAMETERS& pv,
                           const PROFILE_PARAMETERS& tch) {
        CURRENT_PATTERN = pattern;
        if (begins(PROFILE_FUNCTION, "PV")) {
            CURRENT_PROFILE = pv;
        } else {
            CURRENT_PROFILE_TCH = tch;
        }
    };
    std::string lp_letter = "X";
    if (begins(BEAM_TYPE, "x-rays")) {
        make_current(X_PATTERN, X_PROFILE, X_PROFILE_TCH);
    } else if (begins(BEAM_TYPE, "synchrotron")) {
        make_current(S_PATTERN, S_PROFILE, S_PROFILE_TCH);
        lp_letter = "S";
    } else if (neutrons) {
        make_current(N_PATTERN, N_PROFILE, N_PROFILE_TCH);
        lp_letter = "N";
    }

    const float zero = SHIFT_2THETA(1), cos_shift = SHIFT_2THETA(2), sin_shift = SHIFT_2THETA(3);
    for (std::size_t i = 0; i < size; ++i) {
        const Refl_Record& r = run.list.Refl[i];
        const float s = WAVELENGTH * r.Stl;
        const float t = s * s >= 1.0f ? 180.0f : 2.0f * std::atan(s / std::sqrt(1.0f - s * s)) * 180.0f / PI;
        const float tr = t * PI / 180.0f;
        run.two_theta[i] = t + zero + cos_shift * std::cos(tr) + sin_shift * std::sin(tr);
        if (run.calcul_i) {
            run.lp[i] = CALCUL_LP(lp_letter, run.two_theta[i]);
            run.ii[i] = static_cast<float>(r.Mult) * run.lp[i] * r.Fcalc * r.Fcalc;
        }
    }
    intensity_listing(run);
    return true;
}

// ---- the geometry road --------------------------------------------------------------------

void geometry_road(Run& run) {
    const Kind kind = range_kind();
    const bool shift_on = KEYWORD_SHIFT_2TH;
    if (SPG.CENTRE_CODE == 1) {
        for (int i = 0; i < run.num_ref; ++i) run.reflex[static_cast<std::size_t>(i)].Mult *= 2;
    }
    const bool family_s = kind == Kind::stl || kind == Kind::d || kind == Kind::q;
    const bool family_t = kind == Kind::two_theta;
    const std::string head = "   num    h   k   l     m           STL      Q(A-1)        d(A)";
    if (family_s) {
        if (KEYWORD_WAVE && shift_on) {
            info(head + "   2theta(deg.)   2theta_corr(deg.)");
        } else if (KEYWORD_WAVE) {
            info(head + "   2theta(deg.)");
        } else {
            info(head);
        }
    } else if (family_t) {
        const std::string t = "   num    h   k   l     m         2*STL      Q(A-1)        d(A)   2theta(deg.)";
        info(shift_on ? t + "   2theta_shift(deg.)" : t);
    } else {
        info(head + "    theta(deg).");
    }
    info("");

    const bool dsf = family_t && PATTERN_PROFILE_MODULE::PAT_DSF;
    if (family_t) {
        std::vector<float> keys(static_cast<std::size_t>(run.num_ref));
        for (int i = 0; i < run.num_ref; ++i) keys[static_cast<std::size_t>(i)] = run.reflex[static_cast<std::size_t>(i)].Stl;
        Numeric_Tools::SORT(keys, run.num_ref, run.ordered);
        stop_if_sort_had_no_room("ordered_array");
        if (dsf) CREATE_DSF_HEADER(HKL_RANGE_MIN, HKL_RANGE_MAX, run.num_ref);
    }
    const bool angle = (family_s && KEYWORD_WAVE) || !family_s;
    const bool apply_shift = shift_on && kind != Kind::theta && angle;
    const float zero = SHIFT_2THETA(1), cos_shift = SHIFT_2THETA(2), sin_shift = SHIFT_2THETA(3);
    allocate(run.two_theta, static_cast<std::size_t>(run.num_ref), "Angle_2theta");

    for (int i = 1; i <= run.num_ref; ++i) {
        const std::size_t x = static_cast<std::size_t>(i - 1);
        const int ord = run.ordered[x];
        const Hkl_Entry_Record& e = run.reflex[static_cast<std::size_t>(ord - 1)];
        const float s = e.Stl;
        const float d_hkl = 0.5f / s;
        const float q_hkl = FOUR_PI * s;
        float shift = 0.0f;
        if (angle) {
            CALCUL_2THETA(s, run.two_theta[x]);
            if (apply_shift) {
                const float tr = run.two_theta[x] * PI / 180.0f;
                shift = zero + cos_shift * std::cos(tr) + sin_shift * std::sin(tr);
                run.two_theta[x] += shift;
            }
        }
        std::string line = base::fmt_I(i, 6) + " ";
        for (int k = 0; k < 3; ++k) line += base::fmt_I(e.Hkl[static_cast<std::size_t>(k)], 4);
        // A 2theta listing heads this column "2*STL": it holds 1/d.
        line += base::fmt_I(e.Mult, 6) + base::blanks(6) + base::fmt_F(family_t ? 2.0f * s : s, 8, 5) +
                base::blanks(4) + base::fmt_F(q_hkl, 8, 5) + base::blanks(4) + base::fmt_F(d_hkl, 8, 5);
        if (kind == Kind::theta) {
            line += base::blanks(8) + base::fmt_F(run.two_theta[x] * 0.5f, 7, 3);
        } else if (angle) {
            if (apply_shift) {
                line += base::blanks(8) + base::fmt_F(run.two_theta[x] - shift, 7, 3) + base::blanks(8) +
                        base::fmt_F(run.two_theta[x], 7, 3);
            } else {
                line += base::blanks(8) + base::fmt_F(run.two_theta[x], 7, 3);
            }
        }
        info(line);
        if (HKL_PM2K) {
            // Family S writes its peaks in the order of generation.
            const Hkl_Entry_Record& peak = family_s ? run.reflex[x] : e;
            CREATE_PM2K(i, peak.Hkl, -999.0f);
        }
        if (dsf) WRITE_DSF_POINT_LINE(e, run.two_theta[x]);
    }
    if (dsf) WRITE_DSF_END_LINE();
    if (HKL_PM2K) CLOSE_PM2K();
    if (dsf) CLOSE_DSF_FILE();
}

// ---- the generation -----------------------------------------------------------------------

// The count line of the range. A range generated whole gives its count; one the reflection
// arrays cut gives the count of what was generated, all of it in the range, and says it is not
// the whole; one beyond their reach gives no count.
void count_line(Kind kind, int num_ref, const GenerationReach& reach) {
    const float lo = HKL_RANGE_MIN, hi = HKL_RANGE_MAX;
    std::string v;
    switch (kind) {
        case Kind::stl:
            v = base::fmt_F(lo, 8, 5) + " - " + base::fmt_F(hi, 8, 5) + " SinTheta/lambda (A-1) range";
            break;
        case Kind::q:
            v = base::fmt_F(lo, 8, 5) + " - " + base::fmt_F(hi, 8, 5) + " Q (A-1) range";
            break;
        case Kind::d:
            v = base::fmt_F(lo, 10, 5) + " - " + base::fmt_F(hi, 10, 5) + " d_hkl(A) range";
            break;
        case Kind::two_theta:
            v = base::fmt_F(lo, 7, 2) + " - " + base::fmt_F(hi, 7, 2) + " 2Theta (deg.) range";
            break;
        default:
            v = base::fmt_F(lo, 7, 2) + " - " + base::fmt_F(hi, 7, 2) + " Theta (deg.) range";
            break;
    }
    if (reach.none) {
        info("     No reflection of the " + v + " is generated: it lies beyond the reach of the reflection arrays");
        return;
    }
    // The arrays hold more than six digits of reflections (1,500,000 by default): a count
    // beyond the field is written whole after a blank.
    const std::string count = num_ref <= 999999 ? base::fmt_I(num_ref, 6) : " " + base::fmt_I(num_ref, 0);
    if (reach.whole) {
        info("     Total number of reflections in the " + v + ": " + count);
    } else {
        info("     Reflections of the " + v + " generated, not the whole range (up to sin(theta)/lambda =" +
             base::fmt_F(reach.stl_max, 9, 5) + " only): " + count);
    }
}

// The run after the guards; returns at any of its ends.
void generate(Run& run) {
    const Kind kind = range_kind();
    const float lo = HKL_RANGE_MIN, hi = HKL_RANGE_MAX, lambda = WAVELENGTH;
    switch (kind) {
        case Kind::stl:
            run.stl_min = lo;
            run.stl_max = hi;
            break;
        case Kind::q:
            run.stl_min = lo / FOUR_PI;
            run.stl_max = hi / FOUR_PI;
            break;
        case Kind::d:
            run.stl_min = 0.5f / hi;
            run.stl_max = 0.5f / lo;
            break;
        case Kind::two_theta:
            run.stl_min = std::sin(lo * PI / 360.0f) / lambda;
            run.stl_max = std::sin(hi * PI / 360.0f) / lambda;
            break;
        default:
            run.stl_min = std::sin(lo * PI / 180.0f) / lambda;
            run.stl_max = std::sin(hi * PI / 180.0f) / lambda;
            break;
    }
    if (run.stl_min > run.stl_max) std::swap(run.stl_min, run.stl_max);

    CREATE_CELL_OBJECT();
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("no_out");
    // With a symbol that names its setting the generation runs from the origin.
    const bool from_origin = SPG.HM_SYMBOL.find(':') != std::string::npos;
    GenerationReach reach = bounded_stl_max(run.stl_min, run.stl_max, UNIT_CELL.VOLUME, from_origin);
    if (reach.none) {
        // Nothing of the range is counted, listed or drawn.
        if (SHOW_PROGRESS) {
            info(" ");
            count_line(kind, 0, reach);
            info("");
        }
        return;
    }
    run.stl_max = reach.stl_max;

    const int capacity = reach.capacity;
    allocate(run.reflex, static_cast<std::size_t>(capacity), "reflex_HKL");

    if (SPG.CENTRE_CODE == 1) run.friedel = false;
    if (SHOW_PROGRESS) {
        info("     " + std::string("  => Laue symmetry   ") + base::pad(base::cut(SPG.LAUE_SYMBOL, 5), 5) +
             " will be used to generate HKL");
        info("");
    }

    if (from_origin) {
        Hkl_Tools::Gen_Hkl_Sorted(LIBRARY_CELL, SPG, run.friedel, run.stl_max, run.num_ref, run.reflex);
        // The lower limit of the range holds on this path too.
        const float smin = run.stl_min;
        auto end = run.reflex.begin() + run.num_ref;
        auto kept = std::stable_partition(run.reflex.begin(), end, [smin](const Hkl_Entry_Record& e) { return e.Stl >= smin; });
        run.num_ref = static_cast<int>(kept - run.reflex.begin());
        run.reflex.resize(static_cast<std::size_t>(std::max(run.num_ref, capacity)));
    } else {
        Hkl_Tools::Gen_Asu_Hkl_Range(LIBRARY_CELL, SPG, run.friedel, run.stl_min, run.stl_max, run.num_ref,
                                     run.reflex);
        // Arrays filled to their extent may have left reflections of the range out.
        if (generation_filled(reach, run.num_ref)) reach.whole = false;
    }

    if (SHOW_PROGRESS) {
        info(" ");
        count_line(kind, run.num_ref, reach);
        info(" ");
        info("      > SinTheta/lambda range (A-1): " + base::fmt_F(run.stl_min, 8, 3) + " - " +
             base::fmt_F(run.stl_max, 8, 3));
        info("      > s (1/d) range (A-1):         " + base::fmt_F(2.0f * run.stl_min, 8, 3) + " - " +
             base::fmt_F(2.0f * run.stl_max, 8, 3));
        const float d_max = 1.0f / (2.0f * run.stl_min);
        info("      > d range (A):                 " + base::fmt_F(1.0f / (2.0f * run.stl_max), 8, 3) + " - " +
             base::fmt_F(d_max > 9999.999f ? 9999.999f : d_max, 8, 3));
        info("");
    }
    if (run.num_ref == 0) return;

    if (!run.friedel) {
        bool complete = true;
        Hkl_Tools::Gen_Unique_Hkl_Array(LIBRARY_CELL, SPG, false, run.stl_min, run.stl_max, "s", run.num_ref,
                                        run.reflex, std::nullopt, &complete);
        if (!complete) {
            remark_framed("  !! The unique reflections of the range fill the " + std::to_string(capacity) +
                   " of the reflection arrays: the list is not the whole range !!");
        }
    }

    if (details()) {
        info("");
        const char* names[3] = {"   h range: ", "   k range: ", "   l range: "};
        for (std::size_t k = 0; k < 3; ++k) {
            int lo_i = std::numeric_limits<int>::max(), hi_i = std::numeric_limits<int>::min();
            for (int i = 0; i < run.num_ref; ++i) {
                const int v = run.reflex[static_cast<std::size_t>(i)].Hkl[k];
                lo_i = std::min(lo_i, v);
                hi_i = std::max(hi_i, v);
            }
            info(std::string("     ") + names[k] + base::fmt_I(lo_i, 4) + base::fmt_I(hi_i, 4));
        }
        info("");
    }

    if (SHOW_PROGRESS && KEYWORD_SHIFT_2TH) {
        info("");
        info("       > Shift 2theta (deg):" + base::fmt_F(SHIFT_2THETA(1), 10, 5));
        info("          . cosTheta shift :" + base::fmt_F(SHIFT_2THETA(2), 10, 5));
        info("          . sinTheta shift :" + base::fmt_F(SHIFT_2THETA(3), 10, 5));
        info("");
    }

    if (!HKL_LIST_OUT && !PATTERN_MODE) return;

    if (HKL_PM2K) CREATE_PM2K_OUT();
    {
        std::vector<float> keys(static_cast<std::size_t>(run.num_ref));
        for (int i = 0; i < run.num_ref; ++i) keys[static_cast<std::size_t>(i)] = run.reflex[static_cast<std::size_t>(i)].Stl;
        allocate(run.ordered, static_cast<std::size_t>(run.num_ref), "ordered_array");
        Numeric_Tools::SORT(keys, run.num_ref, run.ordered);
        stop_if_sort_had_no_room("ordered_array");
    }
    if ((!ON_SCREEN || !HKL_LIST_OUT) && SHOW_PROGRESS) {
        info("     ... calculation of (" + base::trim(BEAM_TYPE) + ") structure factors for the " +
             base::fmt_I(run.num_ref, 6) + " reflections ...");
        info("");
    }
    if (NB_ATOM > 0 && KEYWORD_WAVE) {
        run.ended = !structure_factor_road(run);
    } else {
        geometry_road(run);
    }
}

}  // namespace

bool GENERATE_HKL() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("GEN_HKL")) return false;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "generate_HKL");
    const bool tmp_on_screen = ON_SCREEN;
    if ((PATTERN_MODE && !PATTERN_ON_SCREEN) || AUTO_CREATE_PDPF) ON_SCREEN = false;
    // ON_SCREEN is put back however the run ends, the orderly stop included; the listing of a
    // pattern run is asked for by the OUT word of its own line only.
    struct Restore {
        bool value;
        ~Restore() {
            ON_SCREEN = value;
            PATTERN_ON_SCREEN = false;
        }
    } restore{tmp_on_screen};

    // The pattern asked for is not made without atoms: the listing is, but the request failed.
    bool pattern_refused = false;
    if (NB_ATOM == 0 && PATTERN_MODE && !PATTERN_PROFILE_MODULE::PAT_DSF) {
        refuse_framed("  !! No input atoms : diffraction pattern can not be calculated !!");
        PATTERN_MODE = false;
        pattern_refused = true;
    }
    // A pattern is simulated at the wavelength in use, whatever road gave it, else at the
    // pattern setting's for the beam, which holds for this run only: the listing, the summary
    // and the files of the run are at one wavelength, and the pattern changes none.
    struct PatternWave {
        bool active = false;
        float wavelength = 0.0f;
        bool keyword = false;
        ~PatternWave() {
            if (!active) return;
            WAVELENGTH = wavelength;
            KEYWORD_WAVE = keyword;
            reflection_angles_outdated();
        }
    } pattern_wave;
    if (PATTERN_MODE && !KEYWORD_WAVE) {
        pattern_wave = {true, WAVELENGTH, KEYWORD_WAVE};
        WAVELENGTH = pattern_wavelength();
        KEYWORD_WAVE = true;
        reflection_angles_outdated();
    }

    if (details()) {
        info("");
        if (KEYWORD_WAVE) {
            info("    . hkl list generation (l=" + base::fmt_F(WAVELENGTH, 8, 5) + " A)");
            info("      " + std::string(34, '-'));
        } else {
            info("    . hkl list generation");
            info("      " + std::string(19, '-'));
        }
        info("");
        info("     Space group: " + SPG.HM_SYMBOL);
        info("");
    } else if (SHOW_PROGRESS) {
        info("     ... generation of hkl reflections ...");
    }

    const Kind kind = range_kind();
    if (!KEYWORD_SPGR) {
        refuse_framed(" SPGR parameter (space group) is a mandatory parameter for this calculation !");
        return false;
    }
    if (!KEYWORD_CELL) {
        refuse_framed(" CELL parameters (in A) are mandatory parameters for this calculation !");
        return false;
    }
    if ((kind == Kind::theta || kind == Kind::two_theta) && !KEYWORD_WAVE) {
        refuse_framed(" WAVE parameter (wavelength in A) is a mandatory parameter for this calculation !");
        return false;
    }
    if (kind == Kind::none) {
        refuse_framed(" The range (2THETA, THETA, STL, D or Q) has to be given !");
        return false;
    }
    if (kind == Kind::d && !(HKL_RANGE_MIN > 0.0f)) {
        framed(" d_min must be positive for a d range !");
        return false;
    }
    // A pattern over a range that holds no point of its grid would be files of no point that
    // say they are a pattern: refused before anything is computed or written.
    if (PATTERN_MODE && kind == Kind::two_theta) {
        const PATTERN_PROFILE_MODULE::PATTERN_PARAMETERS& pattern =
            begins(BEAM_TYPE, "neutrons") ? PATTERN_PROFILE_MODULE::N_PATTERN : PATTERN_PROFILE_MODULE::X_PATTERN;
        if (!(HKL_RANGE_MAX > HKL_RANGE_MIN)) {
            refuse_framed("  !! 2THETA_MIN (" + base::strip(base::fmt_F(HKL_RANGE_MIN, 10, 2)) + ") is not below 2THETA_MAX (" +
                   base::strip(base::fmt_F(HKL_RANGE_MAX, 10, 2)) + ") : diffraction pattern can not be calculated !!");
            return false;
        }
        if (pattern_point_count(HKL_RANGE_MIN, HKL_RANGE_MAX, pattern.STEP) == 0) {
            refuse_framed("  !! The 2theta range " + base::strip(base::fmt_F(HKL_RANGE_MIN, 10, 3)) + " - " +
                   base::strip(base::fmt_F(HKL_RANGE_MAX, 10, 3)) + " holds no point of the step " +
                   base::strip(base::fmt_F(pattern.STEP, 10, 4)) + " : diffraction pattern can not be calculated !!");
            return false;
        }
    }

    // A product the request asked for and did not get (a pattern refused for its height or its
    // grid, a file that could not be written) fails the request.
    const std::uint64_t unwritten = base::unwritten_products();
    Run run;
    generate(run);
    return !pattern_refused && !run.ended && base::unwritten_products() == unwritten;
}
