// The reflection lookup (FIND_HKL), the equivalents of one reflection (EQUIV) and its
// multiplicity (MULT_HKL).
//
// With EQUIV the lookup asks, for every reflection h of the list, whether the request is h R
// for one of the rotations R that Are_Equivalent_Hkl scans (or -h R with FRIEDEL). That is the
// same as h lying in the small set { r R^-1 } formed once from the request r, so the pass over
// the list is one bounding-box test and one binary search per reflection. A rotation that has
// no integer inverse (only user-given operators could have one) sends the pass back to
// Are_Equivalent_Hkl itself.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Hkl_Tools::Hkl3;
using Hkl_Tools::Rot3;

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

void put(const std::string& line) {
    MESSAGE_TEXT = line;
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
}

Hkl3 requested() { return Hkl3{REQUESTED_HKL(1), REQUESTED_HKL(2), REQUESTED_HKL(3)}; }

std::string three_I4(const Hkl3& h) { return base::fmt_I(h[0], 4) + base::fmt_I(h[1], 4) + base::fmt_I(h[2], 4); }

// The reflections that every array the lookup reads holds: none when one does not exist.
std::size_t usable_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size(), HM::CODE.size(), HM::HKL_SEARCH_OK.size()});
}

// ---- the match rules ----------------------------------------------------------------------

// The reflections that equal the request, and with `friedel` its opposite.
struct ExactMatch {
    Hkl3 r;
    bool friedel;
    bool operator()(int h, int k, int l) const {
        if (h == r[0] && k == r[1] && l == r[2]) return true;
        return friedel && h == -r[0] && k == -r[1] && l == -r[2];
    }
};

// An index pattern: places with `wild` set take any value, the others must equal `value`.
struct PatternMatch {
    std::array<bool, 3> wild;
    Hkl3 value;
    bool operator()(int h, int k, int l) const {
        return (wild[0] || h == value[0]) && (wild[1] || k == value[1]) && (wild[2] || l == value[2]);
    }
};

// The triples h with h R = target (R unimodular: h = target R^-1), or nothing when R has no
// integer inverse. Images outside the int range cannot be reflections and are dropped.
bool preimage(const Rot3& R, const Hkl3& target, std::vector<Hkl3>& out) {
    const long long a = R[0][0], b = R[0][1], c = R[0][2], d = R[1][0], e = R[1][1], f = R[1][2], g = R[2][0],
                    h = R[2][1], i = R[2][2];
    const long long det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (det != 1 && det != -1) return false;
    // The inverse is the adjugate times det (det = 1/det for +-1).
    const long long inv[3][3] = {{(e * i - f * h) * det, (c * h - b * i) * det, (b * f - c * e) * det},
                                 {(f * g - d * i) * det, (a * i - c * g) * det, (c * d - a * f) * det},
                                 {(d * h - e * g) * det, (b * g - a * h) * det, (a * e - b * d) * det}};
    Hkl3 p{};
    for (int j = 0; j < 3; ++j) {
        long long s = 0;
        for (int m = 0; m < 3; ++m) s += static_cast<long long>(target[static_cast<std::size_t>(m)]) * inv[m][j];
        if (s < INT_MIN || s > INT_MAX) return true;
        p[static_cast<std::size_t>(j)] = static_cast<int>(s);
    }
    out.push_back(p);
    return true;
}

// The request and every reflection that Are_Equivalent_Hkl finds equivalent to it.
class EquivMatch {
public:
    EquivMatch(const Hkl3& r, const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel)
        : r_(r), spg_(spg), friedel_(friedel) {
        // The operators the equivalence test scans: the reduced set, twice it for a centric group.
        const int reduced = spg.NUM_REDUCED_OPS;
        int n = spg.CENTRE_CODE == 1 ? reduced : 2 * reduced;
        n = std::clamp(n, 0, static_cast<int>(spg.SYMOP.size()));
        targets_.push_back(r);
        const Hkl3 minus_r{-r[0], -r[1], -r[2]};
        for (int i = 0; i < n && exact_; ++i) {
            const Rot3& R = spg.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
            exact_ = preimage(R, r, targets_);
            if (exact_ && friedel) exact_ = preimage(R, minus_r, targets_);
        }
        std::sort(targets_.begin(), targets_.end());
        targets_.erase(std::unique(targets_.begin(), targets_.end()), targets_.end());
        lo_ = hi_ = targets_.front();
        for (const Hkl3& t : targets_)
            for (std::size_t j = 0; j < 3; ++j) {
                lo_[j] = std::min(lo_[j], t[j]);
                hi_[j] = std::max(hi_[j], t[j]);
            }
    }
    bool operator()(int h, int k, int l) const {
        if (!exact_) {
            const Hkl3 t{h, k, l};
            return t == r_ || Hkl_Tools::Are_Equivalent_Hkl(t, r_, spg_, friedel_);
        }
        if (h < lo_[0] || h > hi_[0] || k < lo_[1] || k > hi_[1] || l < lo_[2] || l > hi_[2]) return false;
        return std::binary_search(targets_.begin(), targets_.end(), Hkl3{h, k, l});
    }

private:
    Hkl3 r_;
    const SpaceGroup_Tools::SpaceGroup_Record& spg_;
    bool friedel_;
    bool exact_ = true;
    std::vector<Hkl3> targets_;
    Hkl3 lo_{}, hi_{};
};

// Matches nothing: the pattern that holds no letter, or a place that reads as no integer.
struct NoMatch {
    bool operator()(int, int, int) const { return false; }
};

// ---- the pass -------------------------------------------------------------------------------

struct Sums {
    int N_REQ = 0;
    float F2_REQ = 0.0f, WF2_REQ = 0.0f, SUM_WEIGHT = 0.0f, RATIO_REQ = 0.0f;
};

// One pass in list order: every match is counted, listed, summed and marked.
template <class Match>
Sums scan(const Match& match) {
    namespace HM = HKL_MODULE;
    const std::size_t n = usable_count();
    const int* h = HM::H.data();
    const int* k = HM::K.data();
    const int* l = HM::L.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    const int* code = HM::CODE.data();
    bool* mark = HM::HKL_SEARCH_OK.data();
    const int f2_width = HKL_FREE ? 15 : 10;
    Sums s;
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        if (!match(h[i], k[i], l[i])) continue;
        ++s.N_REQ;
        const float f = f2[i];
        const float sg = sig[i];
        const float ratio = f / sg;
        line.assign(1, ' ');
        base::append_I(line, s.N_REQ, 8);
        base::append_I(line, static_cast<long long>(i) + 1, 8);
        line += "  ";
        base::append_I(line, h[i], 4);
        base::append_I(line, k[i], 4);
        base::append_I(line, l[i], 4);
        line += "  ";
        base::append_F(line, f, f2_width, 2);
        base::append_F(line, sg, f2_width, 2);
        base::append_F(line, ratio, 10, 3);
        line += "  ";
        base::append_I(line, code[i], 6);
        put(line);
        s.F2_REQ += f;
        s.WF2_REQ += f / (sg * sg);
        s.SUM_WEIGHT += 1.0f / (sg * sg);
        s.RATIO_REQ += ratio;
        mark[i] = true;
    }
    return s;
}

// The pattern request: wildcards at the places written as their own letter, the other places
// read as integers once. A place that reads as no integer, or a pattern without any letter,
// matches nothing and leaves REQUESTED_HKL as it was.
Sums scan_pattern() {
    static constexpr std::array<std::string_view, 3> letters = {"H", "K", "L"};
    PatternMatch p{{false, false, false}, requested()};
    bool any_letter = false, readable = true;
    for (std::size_t j = 0; j < 3; ++j) {
        const std::string_view text = base::trim_view(REQUESTED_H_STRING(static_cast<int>(j) + 1));
        p.wild[j] = text == letters[j];
        any_letter = any_letter || p.wild[j];
        if (!p.wild[j] && base::read_free(text, p.value[j]) != 0) readable = false;
    }
    if (!any_letter || !readable) return scan(NoMatch{});
    for (std::size_t j = 0; j < 3; ++j)
        if (!p.wild[j]) REQUESTED_HKL(static_cast<int>(j) + 1) = p.value[j];
    return scan(p);
}

void absence_warning() {
    IO_MODULE::WRITE_INFO("   Warning: Requested reflection IS a SYSTEMATIC absence in the current space group !");
    MACROS_MODULE::BELL();
}

// The common start of EQUIV and MULT_HKL: false after the refusal or the absence warning.
bool one_reflection_request(std::string_view keyword) {
    if (SPG.SG_NUMBER == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! SPGR keyword mandatory for the search equivalent reflections procedure !!");
        return false;
    }
    if (NO_GROUP_OF_THE_INDICES(keyword)) return false;
    if (Hkl_Tools::Is_Absent_Hkl(requested(), SPG)) {
        absence_warning();
        return false;
    }
    return true;
}

std::string mean_line(const char* label, float v) { return std::string(label) + base::fmt_F(v, 8, 2); }

}  // namespace

void SEARCH_HKL() {
    namespace HM = HKL_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_hkl");
    if (!KEYWORD_FILE && !KEYWORD_FCF_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the search reflections procedure !!");
        return;
    }
    if (FIND_HKL_EQUIV && SPG.SG_NUMBER == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! SPGR keyword mandatory for the search equivalent reflections procedure !!");
        return;
    }
    if (FIND_HKL_EQUIV && NO_GROUP_OF_THE_INDICES("FIND_HKL EQUIV")) return;

    IO_MODULE::WRITE_INFO("");
    if (FIND_HKL_PATTERN) {
        std::string line = " ... Search for reflections: ";
        for (int j = 1; j <= 3; ++j) line += " " + base::pad(base::cut(REQUESTED_H_STRING(j), 4), 4);
        put(line);
    } else {
        std::string line = std::string("  ... Search for reflections: ").append(three_I4(requested()));
        // Only a group that fits the indices forbids a reflection.
        if (GROUP_OFF_THE_INDICES.empty() && Hkl_Tools::Is_Absent_Hkl(requested(), SPG)) line += " (forbidden reflection)";
        put(line);
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("                      h   k   l          F2       sig    F2/sig    code");
    IO_MODULE::WRITE_INFO("");

    HM::HKL_SEARCH_OK_WRITTEN = true;
    if (HM::HKL_SEARCH_OK.allocated()) std::fill(HM::HKL_SEARCH_OK.begin(), HM::HKL_SEARCH_OK.end(), false);
    Sums s;
    if (FIND_HKL_PATTERN)
        s = scan_pattern();
    else if (FIND_HKL_EQUIV)
        s = scan(EquivMatch(requested(), SPG, FIND_HKL_FRIEDEL));
    else
        s = scan(ExactMatch{requested(), FIND_HKL_FRIEDEL});

    if (s.N_REQ == 0) {
        framed("   >> No reflection founded !");
        return;
    }
    SET_SELECTION_MEANS(static_cast<float>(s.N_REQ), s.F2_REQ, s.WF2_REQ, s.SUM_WEIGHT, s.RATIO_REQ);
    IO_MODULE::WRITE_INFO("");
    if (s.N_REQ >= 2) {
        CALCUL_RINT();
        put(mean_line("    . Rint     = ", LAST_RINT));
    }
    put(mean_line("    . <F2>     = ", F2_WEIGHTED_MEAN));
    put(mean_line("    . <sig>    = ", SIG_MEAN));
    put(mean_line("    . <F2/sig> = ", RATIO_MEAN));
}

void SEARCH_HKL_EQUIV() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_HKL_equiv");
    if (!one_reflection_request("EQUIV")) return;
    const Hkl3 r = requested();
    put(std::string("  ... Search for equivalent reflections of: ").append(three_I4(r)));
    IO_MODULE::WRITE_INFO("");
    // Every triple a list entry is was produced by an operator: the list never outgrows them.
    std::vector<Hkl3> list{r};
    const std::size_t n_ops = std::min(static_cast<std::size_t>(std::max(SPG.GENERAL_MULTIPLICITY, 0)), SPG.SYMOP.size());
    for (std::size_t i = 0; i < n_ops; ++i) {
        Hkl3 k{};
        float phase = 0.0f;
        Hkl_Tools::Equivalent_Hkl_Phase(r, 0.0f, SPG.SYMOP[i], k, phase);
        const bool listed = std::any_of(list.begin(), list.end(), [&](const Hkl3& e) { return Hkl_Tools::Same_Hkl(e, k); });
        if (!listed) list.push_back(k);
    }
    const int MULT = static_cast<int>(list.size());
    put(std::string("      Number of equivalent reflections = ").append(base::fmt_I(MULT, 3)));
    IO_MODULE::WRITE_INFO("");
    for (int i = 0; i < MULT; ++i)
        put("   " + base::fmt_I(i + 1, 4) + "  " + three_I4(list[static_cast<std::size_t>(i)]));
}

void GET_HKL_MULTIPLICITY() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_HKL_multiplicity");
    if (!one_reflection_request("MULT_HKL")) return;
    const int MULT = Hkl_Tools::Multiplicity_Hkl(requested(), SPG, true);
    put(std::string("      Multiplicity of the reflection = ").append(base::fmt_I(MULT, 3)));
    IO_MODULE::WRITE_INFO("");
}
