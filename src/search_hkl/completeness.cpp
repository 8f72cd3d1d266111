// Completeness of the data set, overall (CALCUL_COMPLETUDE) and per resolution shell
// (CALCUL_COMPLETUDE_SHELL), with the list of missing reflections and the completeness pair.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "src/sort.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

// The test Are_Equivalent_Hkl(h, -h, group, false) for many h: -h = h R for one of the
// rotations that test scans. Such an R has h (R + I) = 0 with h not null, so only rotations
// with R + I singular can answer; the inversion, which answers for every h, is tried first.
class CentricTest {
public:
    explicit CentricTest(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
        const int reduced = spg.NUM_REDUCED_OPS;
        n_ops_ = std::clamp(spg.CENTRE_CODE == 1 ? reduced : 2 * reduced, 0, static_cast<int>(spg.SYMOP.size()));
        const Hkl_Tools::Rot3 minus_one{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
        for (int i = 0; i < n_ops_; ++i) {
            const Hkl_Tools::Rot3& r = spg.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
            if (std::find(rots_.begin(), rots_.end(), r) != rots_.end()) continue;
            const long long a = r[0][0] + 1, b = r[0][1], c = r[0][2], d = r[1][0], e = r[1][1] + 1, f = r[1][2],
                            g = r[2][0], h = r[2][1], i2 = r[2][2] + 1;
            if (a * (e * i2 - f * h) - b * (d * i2 - f * g) + c * (d * h - e * g) != 0) continue;
            rots_.push_back(r);
            if (r == minus_one) std::swap(rots_.front(), rots_.back());
        }
    }
    bool operator()(const Hkl_Tools::Hkl3& v) const {
        // The null triple is its own opposite under any operator.
        if (v[0] == 0 && v[1] == 0 && v[2] == 0) return n_ops_ > 0;
        for (const Hkl_Tools::Rot3& r : rots_) {
            if (v[0] * r[0][0] + v[1] * r[1][0] + v[2] * r[2][0] != -v[0]) continue;
            if (v[0] * r[0][1] + v[1] * r[1][1] + v[2] * r[2][1] != -v[1]) continue;
            if (v[0] * r[0][2] + v[1] * r[1][2] + v[2] * r[2][2] == -v[2]) return true;
        }
        return false;
    }

private:
    int n_ops_ = 0;
    std::vector<Hkl_Tools::Rot3> rots_;
};

}  // namespace

namespace SEARCH_HKL_INTERNAL {

void expected_reflections(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                          bool friedel, float stl_min, float stl_max, int capacity,
                          std::vector<Hkl_Tools::Hkl_Entry_Record>& out, int& nc) {
    out.clear();
    nc = 0;
    if (!(std::isfinite(stl_min) && std::isfinite(stl_max))) return;
    // The data's own extreme reflections sit on the limits: widen them a little so that the
    // generator's own sin(theta)/lambda of those reflections is inside.
    const float lo = std::min(stl_min, stl_max) * (1.0f - 1.0e-5f);
    const float hi = std::max(stl_min, stl_max) * (1.0f + 1.0e-5f);
    // The capacity estimate is a continuum volume (thin ranges hold more lattice points): the
    // list takes every entry of the range, as a capacity doubled while it is filled up would.
    out.reserve(static_cast<std::size_t>(std::clamp(capacity, 0, 1 << 22)));
    Hkl_Tools::Gen_Asu_Hkl_Range_List(cell, spg, friedel, lo, hi, out);
    const CentricTest centric(spg);
    for (const auto& e : out)
        if (centric(e.Hkl)) ++nc;
}

}  // namespace SEARCH_HKL_INTERNAL

namespace {

// Every expected reflection of a range (the limits widened as expected_reflections does)
// handed to take(entry, centric), without its multiplicity, which no count here needs.
template <class Take>
void each_expected(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                   bool friedel, float stl_min, float stl_max, Take take) {
    if (!(std::isfinite(stl_min) && std::isfinite(stl_max))) return;
    const float lo = std::min(stl_min, stl_max) * (1.0f - 1.0e-5f);
    const float hi = std::max(stl_min, stl_max) * (1.0f + 1.0e-5f);
    const CentricTest centric(spg);
    Hkl_Tools::Gen_Asu_Hkl_Range_Each(
        cell, spg, friedel, lo, hi, [&](const Hkl_Tools::Hkl_Entry_Record& e) { take(e, centric(e.Hkl)); }, false);
}

}  // namespace

void SEARCH_HKL_INTERNAL::expected_count(const CellMetrics_Tools::Cell_Type& cell,
                                         const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel, float stl_min,
                                         float stl_max, int& num, int& nc) {
    num = 0;
    nc = 0;
    each_expected(cell, spg, friedel, stl_min, stl_max, [&](const Hkl_Tools::Hkl_Entry_Record&, bool centric) {
        ++num;
        nc += centric ? 1 : 0;
    });
}

namespace {

// The widest shell's expected reflections, for the shells of one run: the sin(theta)/lambda
// values and centric marks of its entries, in generation order.
struct ExpectedCache {
    bool active = false;
    std::array<float, 6> cell{};
    std::string symbol;
    bool friedel = false;
    float stl_min = 0.0f, stl_max = 0.0f;
    std::vector<float> stl;
    std::vector<char> centric;
    // The running theta extremes over the list's first 1, 2, ... reflections (the shells are
    // its leading parts).
    std::vector<float> theta_low, theta_high;
};
ExpectedCache& expected_cache() {
    static ExpectedCache c;
    return c;
}

// The expected reflections of a range: their count, centric count and extreme
// sin(theta)/lambda; the list itself (generation order) is generated only when it is asked
// for, by the listing of missing reflections.
struct ExpectedSet {
    int num = 0;
    int nc = 0;
    float s_low = std::numeric_limits<float>::infinity(), s_high = -std::numeric_limits<float>::infinity();
    // Where the entries come from: a generation of the range, or the cache's entries within
    // [lo, hi].
    bool generated = false, from_cache = false;
    bool friedel = false;
    float stl_min = 0.0f, stl_max = 0.0f, lo = 0.0f, hi = 0.0f;
    int capacity = 0;
    // Filled by the generation when given (the cache of a shell run).
    std::vector<float>* keep_stl = nullptr;
    std::vector<char>* keep_centric = nullptr;

    std::vector<Hkl_Tools::Hkl_Entry_Record> entries() const {
        using GLOBAL_VARIABLES::LIBRARY_CELL;
        using GLOBAL_VARIABLES::SPG;
        std::vector<Hkl_Tools::Hkl_Entry_Record> list;
        int unused = 0;
        if (generated) {
            SEARCH_HKL_INTERNAL::expected_reflections(LIBRARY_CELL, SPG, friedel, stl_min, stl_max, capacity, list, unused);
        } else if (from_cache) {
            const ExpectedCache& c = expected_cache();
            SEARCH_HKL_INTERNAL::expected_reflections(LIBRARY_CELL, SPG, c.friedel, c.stl_min, c.stl_max, 0, list, unused);
            std::erase_if(list, [this](const Hkl_Tools::Hkl_Entry_Record& e) { return e.Stl > hi || e.Stl < lo; });
        }
        return list;
    }
};

// The extremes of sin(theta)/lambda over a set (values that are not numbers skipped).
void extend(float s, float& low, float& high) {
    if (s < low) low = s;
    if (s > high) high = s;
}

// The expected set from the cache when it covers the limits, else generated.
void expected_list(bool friedel, float stl_min, float stl_max, int capacity, ExpectedSet& out) {
    using namespace GLOBAL_VARIABLES;
    ExpectedCache& c = expected_cache();
    if (c.active && c.cell == UNIT_CELL.PARAM && c.symbol == SPG.HM_SYMBOL && c.friedel == friedel &&
        c.stl_min == stl_min && stl_max <= c.stl_max) {
        const float lo = std::min(stl_min, stl_max) * (1.0f - 1.0e-5f);
        const float hi = std::max(stl_min, stl_max) * (1.0f + 1.0e-5f);
        out.from_cache = true;
        out.lo = lo;
        out.hi = hi;
        const float* st = c.stl.data();
        const char* ce = c.centric.data();
        const std::size_t n = c.stl.size();
        int num = 0, nc = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float s = st[i];
            if (s > hi || s < lo) continue;
            ++num;
            nc += ce[i];
            extend(s, out.s_low, out.s_high);
        }
        out.num = num;
        out.nc = nc;
        return;
    }
    out.generated = true;
    out.friedel = friedel;
    out.stl_min = stl_min;
    out.stl_max = stl_max;
    out.capacity = capacity;
    each_expected(LIBRARY_CELL, SPG, friedel, stl_min, stl_max, [&out](const Hkl_Tools::Hkl_Entry_Record& e, bool centric) {
        ++out.num;
        out.nc += centric ? 1 : 0;
        extend(e.Stl, out.s_low, out.s_high);
        if (out.keep_stl) {
            out.keep_stl->push_back(e.Stl);
            out.keep_centric->push_back(centric ? 1 : 0);
        }
    });
}

using namespace GLOBAL_VARIABLES;
using namespace SEARCH_HKL_INTERNAL;

constexpr float PI = 3.1415927f;

std::string stamp_of_data() {
    std::string s = base::trim(HKL_FILE);
    s.append("|").append(std::to_string(HKL_MODULE::N_REF));
    for (float p : UNIT_CELL.PARAM) s.append("|").append(base::fmt_G(p, 15, 8));
    s.append("|").append(base::fmt_G(WAVELENGTH, 15, 8));
    s.append("|").append(base::trim(SPG.LAUE_SYMBOL));
    return s;
}

float theta_of_d(float d) {
    const float z = WAVELENGTH / (2.0f * d);
    if (z * z >= 1.0f) return 90.0f;
    return std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / PI;
}

struct Expected {
    float theta_min = std::numeric_limits<float>::max();
    float theta_max = -std::numeric_limits<float>::max();
    float stl_min = 0, stl_max = 0;
    ExpectedSet set;
    int exp_num = 0;
    float d_min = std::numeric_limits<float>::max(), d_max = -std::numeric_limits<float>::max();
    bool acentric = false;
};

// Steps common to both forms: theta range, volume, cell, generation, expected count, d range.
// `theta_limit` < 0: the upper limit from THETA_MAX.
void expected_of(int nref, float theta_limit, Expected& e) {
    const ExpectedCache& c = expected_cache();
    if (nref > 0 && static_cast<std::size_t>(nref) <= c.theta_low.size()) {
        e.theta_min = c.theta_low[static_cast<std::size_t>(nref - 1)];
        e.theta_max = c.theta_high[static_cast<std::size_t>(nref - 1)];
    } else {
        // std::min and std::max in turn keep the first of equal values, as the shared pass does.
        if (nref > 0)
            COLUMN_EXTREMES(HKL_MODULE::THETA_HKL.data(), static_cast<std::size_t>(nref), e.theta_min, e.theta_max,
                            e.theta_min, e.theta_max);
    }
    e.stl_min = std::sin(e.theta_min * PI / 180.0f) / WAVELENGTH;
    e.stl_max = std::sin((theta_limit < 0.0f ? e.theta_max : theta_limit) * PI / 180.0f) / WAVELENGTH;
    if (nref <= 0) {
        e.stl_min = std::numeric_limits<float>::quiet_NaN();
        if (theta_limit < 0.0f) e.stl_max = std::numeric_limits<float>::quiet_NaN();
    }
    if (!(UNIT_CELL.VOLUME >= 0.1f)) VOLUME_CALCULATION("no_out");
    int capacity = 0;
    if (nref > 0 && std::isfinite(e.stl_min) && std::isfinite(e.stl_max))
        capacity = Hkl_Tools::Max_Refl_Count(e.stl_max, UNIT_CELL.VOLUME, e.stl_min);
    // The expected list holds no more than the reflection arrays: an absurd cell must not
    // exhaust the memory (the generation stops at the capacity).
    capacity = std::min(capacity, std::max(Max_ref, 1));
    e.acentric = SPG.CENTRE_CODE == 1;
    const bool friedel = !e.acentric;
    const CellMetrics_Tools::Vec3 len{UNIT_CELL.PARAM[0], UNIT_CELL.PARAM[1], UNIT_CELL.PARAM[2]};
    const CellMetrics_Tools::Vec3 ang{UNIT_CELL.PARAM[3], UNIT_CELL.PARAM[4], UNIT_CELL.PARAM[5]};
    CellMetrics_Tools::SET_CRYSTAL_CELL(len, ang, LIBRARY_CELL);
    if (nref > 0 && capacity > 0 && !CellMetrics_Tools::Err_Cell) expected_list(friedel, e.stl_min, e.stl_max, capacity, e.set);
    const int num = e.set.num;
    // A centric reflection of an acentric group is its own Friedel mate: one reflection only.
    e.exp_num = e.acentric ? 2 * num - e.set.nc : num;
    // d = 1 / (2 s) falls as s grows (each step rounded, so never out of order): the extreme
    // d of the entries come from their extreme s.
    if (e.set.s_low <= e.set.s_high) {
        e.d_min = std::min(e.d_min, 1.0f / (2.0f * e.set.s_high));
        e.d_max = std::max(e.d_max, 1.0f / (2.0f * e.set.s_low));
    }
}

void write_completeness_line(int valid, int exp_num) {
    if (CellMetrics_Tools::Err_Cell) {
        const std::string_view m = CellMetrics_Tools::BAD_CELL_MESSAGE;
        IO_MODULE::WRITE_INFO(m.substr(0, static_cast<std::size_t>(base::len_trim(m))));
    }
    if (exp_num == 0) {
        IO_MODULE::WRITE_INFO("    . Completeness    = ?");
        return;
    }
    const float c = 100.0f * (static_cast<float>(valid) / static_cast<float>(exp_num));
    if (valid < exp_num) {
        IO_MODULE::WRITE_INFO("    . Completeness (*) = " + base::fmt_F(c, 8, 2) + " (" +
                              base::trim(base::adjustl(base::fmt_I(exp_num - valid, 8) + " missing reflections)")));
    } else {
        IO_MODULE::WRITE_INFO("    . Completeness (*)  = " + base::fmt_F(c, 8, 2));
    }
}

// The list of missing reflections, for a group that is not acentric.
void list_missing(int nref, Expected& e, int missing, std::string& answer, bool shell) {
    if (missing <= 100) {
        answer = "Y";
    } else {
        IO_MODULE::WRITE_INFO(shell ? "" : " ");
        IO_MODULE::WRITE_INFO("        Do you really want to list the " + base::fmt_I(missing, 6) +
                              " missing reflections (y/n)?");
        std::string reply;
        IO_MODULE::READ_YES_NO_ANSWER(reply, true);
        if (IER != 0) reply.clear();
        INPUT_STRING = base::cut(reply, 256);
        // An unreadable reply, the end of input or no answer in a script means no.
        const std::string t = base::strip(reply);
        const std::size_t end = t.find_first_of(" ,");
        answer = base::cut(t.substr(0, end), 4);
    }
    if (!base::equal_trim(base::to_upper(answer), "Y")) {
        if (missing > 100) answer.clear();
        return;
    }
    // The automatic "Y" belongs to its own short list.
    if (missing <= 100) answer.clear();
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    List of missing reflections:");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("                    h   k   l         d(A)   theta(deg)");
    IO_MODULE::WRITE_INFO("");
    const KeyMaker keys(SPG, true);
    std::unordered_map<std::uint64_t, int> present;
    std::vector<Hkl_Tools::Hkl3> wide;
    for (int j = 0; j < nref; ++j) {
        const Hkl_Tools::Hkl3 c = keys.canonical(Hkl_Tools::Hkl3{HKL_MODULE::H.data()[j], HKL_MODULE::K.data()[j],
                                                                 HKL_MODULE::L.data()[j]});
        if (KeyMaker::packable(c)) present.emplace(KeyMaker::pack(c), j);
    }
    int n_abs = 0;
    const std::vector<Hkl_Tools::Hkl_Entry_Record> list = e.set.entries();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Hkl_Tools::Hkl3& h = list[i].Hkl;
        const Hkl_Tools::Hkl3 c = keys.canonical(h);
        if (KeyMaker::packable(c) && present.count(KeyMaker::pack(c))) continue;
        ++n_abs;
        const float d = 1.0f / (2.0f * list[i].Stl);
        IO_MODULE::WRITE_INFO("     " + base::fmt_I(n_abs, 6) + base::fmt_I(static_cast<long long>(i + 1), 6) +
                              base::fmt_I(h[0], 4) + base::fmt_I(h[1], 4) + base::fmt_I(h[2], 4) + "     " +
                              base::fmt_F(d, 8, 4) + "     " + base::fmt_F(theta_of_d(d), 8, 2));
    }
}

void definition_and_pair(int valid, int exp_num) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    [* Completeness is defined as follows:");
    IO_MODULE::WRITE_INFO(
        "        100. * Number of valid independent reflections / Number of expected independent reflections]");
    IO_MODULE::WRITE_INFO("");
    if (!CHECKCIF_COMPLETENESS) return;
    const std::string symbol = base::cut(SPG.HM_SYMBOL, 20);
    if (SPG.CENTRE_CODE == 1) {
        N_VALID_ACENTRIC = valid;
        N_EXPECTED_ACENTRIC = exp_num;
        // The centric figures count only when they come from the same data.
        const bool same = RINT_STATE.CENTRIC_STAMP == stamp_of_data();
        if (N_EXPECTED_ACENTRIC != 0 && N_VALID_CENTRIC != 0)
            COMPLETENESS_C1 = static_cast<float>(N_VALID_CENTRIC) / static_cast<float>(N_EXPECTED_ACENTRIC);
        SG_C = symbol;
        LEN_SG_C = base::len_trim(SG_C);
        if (LEN_SG_C > LEN_SG_AC) LEN_SG_MAX = LEN_SG_C;
        if (same && COMPLETENESS_C1 > 0.0f && COMPLETENESS_C2 > 0.0f) {
            IO_MODULE::WRITE_INFO("    . Completeness in CHECKCIF (c1 / c2) = " + base::fmt_F(COMPLETENESS_C1, 8, 2) +
                                  " / " + base::fmt_F(COMPLETENESS_C2, 8, 2));
            IO_MODULE::WRITE_INFO("");
            const std::string c_part = base::pad(SG_C, static_cast<std::size_t>(std::max(LEN_SG_MAX, 0)));
            const std::string ac_part = base::pad(SG_AC, static_cast<std::size_t>(std::max(LEN_SG_MAX, 0)));
            IO_MODULE::WRITE_INFO("       c1 = Number of valid independent reflections in " + base::trim(SG_AC) +
                                  " / Number of calculated reflexions in " +
                                  c_part.substr(0, static_cast<std::size_t>(std::max(LEN_SG_MAX, 0))) + " [" +
                                  base::fmt_I(N_VALID_CENTRIC, 6) + " / " + base::fmt_I(N_EXPECTED_ACENTRIC, 6) + " ]");
            IO_MODULE::WRITE_INFO("       c2 = Number of valid independent reflections in " + base::trim(SG_AC) +
                                  " / Number of calculated reflexions in " +
                                  ac_part.substr(0, static_cast<std::size_t>(std::max(LEN_SG_MAX, 0))) + " [" +
                                  base::fmt_I(N_VALID_CENTRIC, 6) + " / " + base::fmt_I(N_EXPECTED_CENTRIC, 6) + " ]");
            IO_MODULE::WRITE_INFO("");
        }
    } else {
        N_VALID_CENTRIC = valid;
        N_EXPECTED_CENTRIC = exp_num;
        if (N_EXPECTED_CENTRIC != 0)
            COMPLETENESS_C2 = static_cast<float>(N_VALID_CENTRIC) / static_cast<float>(N_EXPECTED_CENTRIC);
        SG_AC = symbol;
        LEN_SG_AC = base::len_trim(SG_AC);
        LEN_SG_MAX = LEN_SG_AC;
        RINT_STATE.CENTRIC_STAMP = stamp_of_data();
    }
}

void range_line(std::string_view label, float v, std::string_view after) {
    IO_MODULE::WRITE_INFO(std::string(label) + base::fmt_F(v, 8, 2) + std::string(after));
}

void completeness_common(int nref, int valid, std::string_view out, float theta_limit, float& completeness,
                         int& exp_count) {
    Expected e;
    expected_of(nref, theta_limit, e);
    exp_count = e.exp_num;
    completeness = 100.0f * (static_cast<float>(valid) / static_cast<float>(e.exp_num));
    const bool full = base::len_trim(out) != 6;
    const bool shell = theta_limit >= 0.0f;
    if (full) {
        IO_MODULE::WRITE_INFO("");
        if (!shell) {
            range_line("    . Theta_min             = ", e.theta_min, " deg.");
            range_line("    . Theta_max             = ", e.theta_max, " deg.");
            range_line("    . d_min                 = ", e.d_min, " A");
            range_line("    . d_max                 = ", e.d_max, " A");
            range_line("    . (sinTheta/lambda)max  =", e.stl_max, " A-1");
            range_line("    . (sinTheta/lambda)min  =", e.stl_min, " A-1");
        } else {
            range_line("    . Theta_min           = ", e.theta_min, " deg.");
            range_line("    . Theta_max           = ", e.theta_max, " deg.");
            range_line("    . d_min               = ", e.d_min, " A");
            range_line("    . d_max               = ", e.d_max, " A");
            range_line("    . sinTheta/lambda_min = ", e.stl_min, " A-1");
            range_line("    . sinTheta/lambda_max = ", e.stl_max, " A-1");
        }
        IO_MODULE::WRITE_INFO("    . Number of expected independent reflections         : " + base::fmt_I(e.exp_num, 8));
    }
    write_completeness_line(valid, e.exp_num);
    const int missing = valid < e.exp_num ? e.exp_num - valid : 0;
    if (!e.acentric && missing != 0 && RINT_MISSING_REFLECTIONS)
        list_missing(nref, e, missing, shell ? RINT_STATE.MISSING_ANSWER_SHELL : RINT_STATE.MISSING_ANSWER, shell);
    definition_and_pair(valid, e.exp_num);
    if (!full) range_line("    . Theta_max       = ", e.theta_max, "");
}

}  // namespace

namespace SEARCH_HKL_INTERNAL {

void prime_expected_cache(int nref, float theta_limit) {
    clear_expected_cache();
    // A volume still to be computed is computed (and shown) inside the first shell's report.
    if (!(GLOBAL_VARIABLES::UNIT_CELL.VOLUME >= 0.1f)) return;
    {
        // The same chain of std::min and std::max as a shell's own pass, kept at every step.
        ExpectedCache& c = expected_cache();
        const std::size_t n = static_cast<std::size_t>(std::max(nref, 0));
        c.theta_low.resize(n);
        c.theta_high.resize(n);
        float low = std::numeric_limits<float>::max(), high = -std::numeric_limits<float>::max();
        const float* t = HKL_MODULE::THETA_HKL.data();
        for (std::size_t i = 0; i < n; ++i) {
            low = std::min(low, t[i]);
            high = std::max(high, t[i]);
            c.theta_low[i] = low;
            c.theta_high[i] = high;
        }
    }
    ExpectedCache& c = expected_cache();
    Expected e;
    e.set.keep_stl = &c.stl;
    e.set.keep_centric = &c.centric;
    expected_of(nref, theta_limit, e);
    if (CellMetrics_Tools::Err_Cell || c.stl.empty()) {
        c.stl = {};
        c.centric = {};
        return;
    }
    c.cell = UNIT_CELL.PARAM;
    c.symbol = SPG.HM_SYMBOL;
    c.friedel = !e.acentric;
    c.stl_min = e.stl_min;
    c.stl_max = e.stl_max;
    c.active = true;
}

void clear_expected_cache() { expected_cache() = ExpectedCache{}; }

}  // namespace SEARCH_HKL_INTERNAL

void CALCUL_COMPLETUDE(int nref, int valid, std::string_view out) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_completude");
    float completeness = 0.0f;
    int exp_count = 0;
    completeness_common(nref, valid, out, -1.0f, completeness, exp_count);
}

void CALCUL_COMPLETUDE_SHELL(int nref, int valid, std::string_view out, float& COMPLETNESS, float theta_limit,
                             int& EXP_NUM_REF) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "CALCUL_COMPLETUDE_SHELL");
    completeness_common(nref, valid, out, std::max(theta_limit, 0.0f), COMPLETNESS, EXP_NUM_REF);
}
