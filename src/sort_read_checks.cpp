// The per-reflection checks of the reflection readers and the capacity guard.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Stop.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

constexpr float PI = 3.1415927f;

void capacity_report(const char* first, const std::string& second, int capacity) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(first);
    IO_MODULE::WRITE_INFO(second);
    GLOBAL_VARIABLES::MESSAGE_TEXT = "     if lower than " + base::fmt_I(capacity, 8) + " or contact the author of MIRVANTE";
    IO_MODULE::WRITE_INFO(GLOBAL_VARIABLES::MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("     " + MIRVANTE_MODULE::MIRVANTE.email);
    IO_MODULE::WRITE_INFO("     Program will be stopped.");
    IO_MODULE::WRITE_INFO("");
    base::stop_program();
}

// "(", h, k, l in 4 columns each, then the text.
void append_indices(std::string& s, int h, int k, int l) {
    s += '(';
    base::append_I(s, h, 4);
    base::append_I(s, k, 4);
    base::append_I(s, l, 4);
}

// The text of the reflection for messages and listings: "(   h   k   l)   F2= " and F2 in
// F15.5, blank-padded to 42 characters, built in place.
void set_hkl_string(int slot, int h, int k, int l, float f2) {
    char* field = HKL_MODULE::HKL_STRING.field(static_cast<std::size_t>(slot));
    char* p = field;
    *p++ = '(';
    p = base::put_I(p, h, 4);
    p = base::put_I(p, k, 4);
    p = base::put_I(p, l, 4);
    static constexpr char mid[] = ")   F2= ";
    std::memcpy(p, mid, sizeof mid - 1);
    p = base::put_F(p + sizeof mid - 1, f2, 15, 5);
    std::memset(p, ' ', HKL_MODULE::HKL_STRING_LEN - static_cast<std::size_t>(p - field));
}

// Steps shared by both checks up to the geometry: exclusion, slot, negative and zero
// intensities, significance. False when the reflection is rejected.
bool take_slot(float& f2, float& sig) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (EXCLUDE_NEG_F2 && f2 < 0.00001f) {
        ++N_REF_NEG;
        return false;
    }
    ++N_REF;
    if (N_REF > Max_ref) CHECK_MAX(N_REF, "nref");
    if (f2 < -0.000001f) {
        if (NEG_F2_AS_IS) ++N_REF_NEG;
        else CHECK_F2(f2, sig);
    } else if (f2 > -0.000001f && f2 < 0.000001f) {
        ++N_REF_ZERO;
    }
    if (f2 >= 3.0f * sig) ++N_REF_ISIG_3;
    if (f2 >= 2.0f * sig) ++N_REF_ISIG_2;
    return true;
}

// Intensity, sigma (floored at 0.01 with its line), I/sigma and the copy of the intensity.
void store_intensity(int slot, int h, int k, int l, float f2, float sig) {
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    const std::size_t i = static_cast<std::size_t>(slot);
    H(i) = h;
    K(i) = k;
    L(i) = l;
    F2(i) = f2;
    if (sig >= 0.01f) {
        SIG_F2(i) = sig;
    } else {
        std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
        m = "     !! ";
        append_indices(m, h, k, l);
        m += ") : strange sigma (";
        base::append_F(m, sig, 10, 2);
        m += " fixed to 0.01) !!";
        IO_MODULE::WRITE_INFO(m);
        SIG_F2(i) = 0.01f;
        ++N_REF_SIG_LOW;
    }
    I_SIGMA(i) = f2 / SIG_F2(i);
    I_(i) = f2;
}

// The listing line of OUT_n, or the progress marks while no sigma has been floored.
void feedback(int h, int k, int l, float f2, float sig, const int* code) {
    using namespace GLOBAL_VARIABLES;
    using HKL_MODULE::N_REF;
    // A step below 1 would divide by zero: OUT_0 lists every reflection, a progress step not
    // yet set is the smallest of the size table.
    const int out_n = HKL_OUT_STEP < 1 ? 1 : HKL_OUT_STEP;  // OUT_n
    if (OUT_EVERY_N) {
        if (!MACROS_MODULE::MULTIPLE(N_REF, out_n)) return;
        std::string& m = MESSAGE_TEXT;
        m = "     ";
        base::append_I(m, N_REF, 8);
        m += "  ";
        base::append_I(m, h, 4);
        base::append_I(m, k, 4);
        base::append_I(m, l, 4);
        if (code != nullptr && (FREE_FORMAT || SEMIFREE_FORMAT)) {
            base::append_F(m, f2, 15, 2);
            base::append_F(m, sig, 15, 2);
        } else {
            base::append_F(m, f2, 15, 5);
            base::append_F(m, sig, 15, 5);
            if (code != nullptr) base::append_I(m, *code, 4);
        }
        IER = 0;
        IO_MODULE::WRITE_INFO(base::trim(m));
        return;
    }
    if (HKL_MODULE::N_REF_SIG_LOW != 0) return;
    const long long step = HKL_FILE_SIZE[1];
    const int plot_step = step < 1 ? 100 : static_cast<int>(step);
    // Only the first reflection and the multiples of the step show anything.
    const bool marks = N_REF == 1 || (plot_step == 0 ? N_REF == 0 : N_REF % plot_step == 0);
    if (marks) MACROS_MODULE::PLOT_CHARACTER_ON_SCREEN(".", "-", N_REF, plot_step);
}

}  // namespace

void CHECK_MAX(int count, std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    const std::string_view name = INPUT_STRING.substr(0, 4);
    if (name == "nref") {
        if (count > Max_ref)
            capacity_report("  >> Number of reflections larger than arrays dimensions.",
                            "     Change the hkl array in the mirvante.ini setting file", Max_ref);
        return;
    }
    if (name == "scan") {
        if (count > MAX_SCANS)
            capacity_report("  >> Number of scans larger than array dimension.",
                            "     Change the \"nb_scans\" value in the mirvante.ini setting file",
                            MAX_SCANS);
        return;
    }
    const char* first = name == "dist"   ? "  >> Number of distances larger than array dimension !!"
                        : name == "angl" ? "  >> Number of angles larger than array dimension !!"
                        : name == "tors" ? "  >> Number of torsion angles larger than array dimension !!"
                        : name == "htab" ? "  >> Number of htab larger than array dimension !!"
                                         : nullptr;
    if (first != nullptr && count > MAX_GEOM)
        capacity_report(first, "     Change the \"MAX_geom\" value in the mirvante.ini setting file",
                        MAX_GEOM);
}

bool COSINES_GIVEN(const std::array<float, 6>& cosines) {
    for (const float c : cosines)
        if (std::fabs(c) >= 0.000001f) return true;
    return false;
}

void CHECK_F2(float& F2, float& SIG_F2) {
    if (F2 < 0.0001f) F2 = 0.0001f;
    if (SIG_F2 < 0.00001f) SIG_F2 = std::sqrt(std::fabs(F2));
}

void CHECK_HKL(int h, int k, int l, float& f2, float& sig, int code, const std::array<float, 6>& cosines) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!take_slot(f2, sig)) return;
    const std::size_t i = static_cast<std::size_t>(N_REF);
    // Geometry. A slot that gets no computed value holds NaN, never what an earlier file or
    // the allocation left there.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float stl = nan, d = nan, theta = nan;
    if (KEYWORD_CELL) {
        // The reciprocal-cell terms of CALCUL_Q, made once per cell: the same bits as a call
        // for each reflection.
        static std::array<float, 6> cell{};
        static QTerms terms;
        static bool made = false;
        if (!made || cell != UNIT_CELL.PARAM) {
            cell = UNIT_CELL.PARAM;
            terms = q_terms_of_cell(cell);
            made = true;
        }
        const float q = q_of_terms(static_cast<float>(h), static_cast<float>(k), static_cast<float>(l), terms);
        if (std::isfinite(q) && q >= 0.0f) {
            stl = 0.5f * std::sqrt(q);
            d = 1.0f / (2.0f * stl);
            // Theta needs a d that the wavelength can use; a degenerate cell gives none.
            if (KEYWORD_WAVE && d > 0.000001f) {
                const float z = WAVELENGTH / (2.0f * d);
                theta = z * z >= 1.0f ? 90.0f : std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / PI;
                THETA_HKL_COMPUTED = true;
            }
        }
    }
    SINTHETA_LAMBDA(i) = stl;
    D_HKL(i) = d;
    THETA_HKL(i) = theta;
    store_intensity(N_REF, h, k, l, f2, sig);
    CODE(i) = code;
    // Only codes within the count table are counted.
    if (code > 0 && code <= Max_ref) ++N_REF_CODE(static_cast<std::size_t>(code));
    for (std::size_t c = 0; c < 6; ++c) COS_DIR(i, c + 1) = cosines[c];
    set_hkl_string(N_REF, h, k, l, F2(i));
    feedback(h, k, l, f2, sig, &code);
}

void CHECK_HKL_KS(int h, int k, int l, float& f2, float& sig, float theta) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!take_slot(f2, sig)) return;
    const std::size_t i = static_cast<std::size_t>(N_REF);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SINTHETA_LAMBDA(i) = nan;
    D_HKL(i) = nan;
    store_intensity(N_REF, h, k, l, f2, sig);
    THETA_HKL(i) = theta;
    THETA_HKL_COMPUTED = true;
    set_hkl_string(N_REF, h, k, l, F2(i));
    feedback(h, k, l, f2, sig, nullptr);
}
