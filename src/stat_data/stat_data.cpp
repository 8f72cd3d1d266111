// Resolution-shell tables of the reflection list: in sin(theta)/lambda, in theta and in d.
//
// Each table puts every reflection into a shell (ISHELL_HKL), sums its intensities, and prints
// one line per shell that received reflections, with the merging R factors of the shell when
// a space group is known. All sums and limits are single precision: the limits are the float
// values of the decimals, and the equal-count limits of the d table are float products, so
// that 10 reflections give one to each shell.
#include "src/stat_data.h"

#include <algorithm>
#include <array>
#include <optional>
#include <new>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Blocks.h"
#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

namespace HM = HKL_MODULE;
using GLOBAL_VARIABLES::ShellTableSums;

// The reflections the table can read: none when one of its arrays does not exist.
int held_count(const MIRVANTE_MODULE::Array1D<float>& variable) {
    if (HM::N_REF < 1) return 0;
    const std::size_t n = static_cast<std::size_t>(HM::N_REF);
    for (std::size_t s : {HM::F2.size(), HM::SIG_F2.size(), HM::ISHELL_HKL.size(), variable.size()})
        if (s < n) return 0;
    return HM::N_REF;
}

void write_line(std::string text) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

// A group that no longer fits the indices merges nothing either.
bool with_space_group() {
    return GLOBAL_VARIABLES::SPG.SG_NUMBER != 0 && GLOBAL_VARIABLES::GROUP_OFF_THE_INDICES.empty();
}

// The header from its first words: the count, the four values and the three R factors, each
// label ending where its column ends.
std::string header(const char* first_words) {
    std::string h = first_words;
    h.append(34 - h.size(), ' ');
    h += "reflections           <F2>         F2_min         F2_max       <F2/sig>";
    if (with_space_group()) h += "         Rmerge          Rmeas           Rpim";
    return h;
}

void clear_sums(ShellTableSums& t) {
    for (int k = 1; k <= 15; ++k) {
        t.NB_SHELL(k) = 0;
        t.F2_MEAN_SHELL(k) = 0.0f;
        t.F2_SIG_MEAN_SHELL(k) = 0.0f;
        t.F2_MIN_SHELL(k) = 1.0e9f;
        t.F2_MAX_SHELL(k) = -1.0e9f;
    }
}

void means(ShellTableSums& t, int n) {
    for (int k = 1; k <= n; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        t.F2_MEAN_SHELL(k) = t.F2_MEAN_SHELL(k) / static_cast<float>(t.NB_SHELL(k));
        t.F2_SIG_MEAN_SHELL(k) = t.F2_SIG_MEAN_SHELL(k) / static_cast<float>(t.NB_SHELL(k));
    }
}

// 100 x count / reflections, single precision.
float percent(int count, int n_ref) { return 100.0f * static_cast<float>(count) / static_cast<float>(n_ref); }

// The values of shell k after the count: <F2>, F2_min, F2_max, <F2/sig> and, with a space
// group, the three R factors, each in 5 blanks and F10.2.
void append_values(std::string& m, const ShellTableSums& t, int k) {
    const float values[] = {t.F2_MEAN_SHELL(k), t.F2_MIN_SHELL(k), t.F2_MAX_SHELL(k), t.F2_SIG_MEAN_SHELL(k),
                            t.RMERGE_SHELL(k),  t.RMEAS_SHELL(k),  t.RPIM_SHELL(k)};
    const int count = with_space_group() ? 7 : 4;
    for (int v = 0; v < count; ++v) {
        m.append(5, ' ');
        base::append_F(m, static_cast<double>(values[v]), 10, 2);
    }
}

// A line of the percentage form: range, `gap` blanks, count, " (", percentage, " %)", values.
void percentage_line(const std::string& range, int gap, const ShellTableSums& t, int k, int n_ref) {
    std::string m(base::trim_view(range));
    m.append(static_cast<std::size_t>(gap), ' ');
    base::append_I(m, t.NB_SHELL(k), 8);
    m += " (";
    base::append_F(m, static_cast<double>(percent(t.NB_SHELL(k), n_ref)), 7, 3);
    m += " %)";
    append_values(m, t, k);
    write_line(std::move(m));
}

// "(nx,F5.2,a,F5.2)" of low, " -- ", high.
std::string range_text(int blanks, float low, float high) {
    std::string r(static_cast<std::size_t>(blanks), ' ');
    base::append_F(r, static_cast<double>(low), 5, 2);
    r += " -- ";
    base::append_F(r, static_cast<double>(high), 5, 2);
    return r;
}

// The sums of a shell table kept in the pass's own arrays while it runs over the list, and
// given back to the table at its end: the table's members, written through on every
// reflection, would be read again from memory on the next one (the shell numbers written
// beside them may be the same memory as far as the compiler knows). The same operations in
// the same order for each shell, so the same bits.
struct PassSums {
    std::array<int, 16> nb{};
    std::array<float, 16> sum{}, sum_ratio{}, low{}, high{};
    std::array<float, 11> d_low{}, d_high{};

    explicit PassSums(const ShellTableSums& t) {
        for (int k = 1; k <= 15; ++k) {
            const std::size_t u = static_cast<std::size_t>(k);
            nb[u] = t.NB_SHELL(k);
            sum[u] = t.F2_MEAN_SHELL(k);
            sum_ratio[u] = t.F2_SIG_MEAN_SHELL(k);
            low[u] = t.F2_MIN_SHELL(k);
            high[u] = t.F2_MAX_SHELL(k);
        }
        for (int k = 1; k <= 10; ++k) {
            d_low[static_cast<std::size_t>(k)] = GLOBAL_VARIABLES::D_SHELL_MIN(k);
            d_high[static_cast<std::size_t>(k)] = GLOBAL_VARIABLES::D_SHELL_MAX(k);
        }
    }
    // As STATISTIC_SHELL.
    void add(int k, float f2, float sig) {
        const std::size_t u = static_cast<std::size_t>(k);
        nb[u] += 1;
        sum[u] += f2;
        sum_ratio[u] += f2 / sig;
        if (f2 < low[u]) low[u] = f2;
        if (f2 > high[u]) high[u] = f2;
    }
    // add of reflections 0..n-1 in turn, each to its shell.
    void add_all(int n, const std::int8_t* ishell, const float* f2, const float* sig);
    // The sums of one shell of the d table, held while a run of its reflections is added.
    struct DShell {
        int c;
        float su, sr, dl, dh, lo, hi;
        DShell(const PassSums& p, std::size_t u)
            : c(p.nb[u]), su(p.sum[u]), sr(p.sum_ratio[u]), dl(p.d_low[u]), dh(p.d_high[u]), lo(p.low[u]), hi(p.high[u]) {}
        // As STATISTIC_D_SHELL, with the quotient f2 / sigma given.
        void add(float d, float f2, float ratio) {
            c += 1;
            su += f2;
            sr += ratio;
            if (c == 1) {
                dl = d;
                dh = d;
            } else {
                if (d < dl) dl = d;
                if (d > dh) dh = d;
            }
            if (f2 < lo) lo = f2;
            if (f2 > hi) hi = f2;
        }
        void put(PassSums& p, std::size_t u) const {
            p.nb[u] = c;
            p.sum[u] = su;
            p.sum_ratio[u] = sr;
            p.d_low[u] = dl;
            p.d_high[u] = dh;
            p.low[u] = lo;
            p.high[u] = hi;
        }
    };
    // As STATISTIC_D_SHELL for reflections i0..i1-1 in turn, all of shell s: the sums of the
    // shell stay in registers through the run, where the arrays would carry each sum from one
    // reflection to the next through memory. The same operations in the same order, so the
    // same bits.
    void add_d_run(int s, const float* d, const float* f2, const float* sig, int i0, int i1) {
        const std::size_t u = static_cast<std::size_t>(s);
        DShell r(*this, u);
        for (int i = i0; i < i1; ++i) r.add(d[i], f2[i], f2[i] / sig[i]);
        r.put(*this, u);
    }
    // add_d_run of reflections i0..i1-1 into shell sa of a and shell sb of b in one loop: the
    // sums of the two passes run side by side, each in its own order, so the same bits.
    static void add_d_runs(PassSums& a, int sa, PassSums& b, int sb, const float* d, const float* f2, const float* sig,
                           int i0, int i1) {
        const std::size_t u = static_cast<std::size_t>(sa), w = static_cast<std::size_t>(sb);
        DShell ra(a, u), rb(b, w);
        for (int i = i0; i < i1; ++i) {
            const float q = f2[i] / sig[i];
            ra.add(d[i], f2[i], q);
            rb.add(d[i], f2[i], q);
        }
        ra.put(a, u);
        rb.put(b, w);
    }
    void store(ShellTableSums& t, bool d_ranges) const {
        for (int k = 1; k <= 15; ++k) {
            const std::size_t u = static_cast<std::size_t>(k);
            t.NB_SHELL(k) = nb[u];
            t.F2_MEAN_SHELL(k) = sum[u];
            t.F2_SIG_MEAN_SHELL(k) = sum_ratio[u];
            t.F2_MIN_SHELL(k) = low[u];
            t.F2_MAX_SHELL(k) = high[u];
        }
        if (!d_ranges) return;
        for (int k = 1; k <= 10; ++k) {
            GLOBAL_VARIABLES::D_SHELL_MIN(k) = d_low[static_cast<std::size_t>(k)];
            GLOBAL_VARIABLES::D_SHELL_MAX(k) = d_high[static_cast<std::size_t>(k)];
        }
    }
};

// The two sums of a shell, its smallest value and its largest one negated sit side by side in
// one vector of four, taken and put back in one move each: the sums add f2 and the quotient in
// their lanes, and the other two lanes take the smaller of what they hold and of f2 and -f2
// (f2 above the largest is -f2 below its negation, with equal values left as they are), so that
// each lane does what its member would, and the same bits come out with two moves to memory for
// each reflection in place of five. Built a second time for processors with eight lanes, chosen
// at start: the same operations on each lane.
[[gnu::target_clones("avx2", "default")]] void PassSums::add_all(int n, const std::int8_t* ishell, const float* f2,
                                                                 const float* sig) {
    using Four = float __attribute__((vector_size(16)));
#if !defined(__clang__)
    using Lanes = int __attribute__((vector_size(16)));
#endif
    Four lanes[16];
    for (std::size_t u = 0; u < 16; ++u) lanes[u] = Four{sum[u], sum_ratio[u], low[u], -high[u]};
    for (int i = 0; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(ishell[i]);
        const float f = f2[i];
        const Four v = lanes[u];
        const Four added = v + Four{f, f / sig[i], 0.0f, 0.0f};
        const Four with = Four{0.0f, 0.0f, f, -f};
        const Four least = with < v ? with : v;
#if defined(__clang__)
        lanes[u] = __builtin_shufflevector(added, least, 0, 1, 6, 7);
#else
        lanes[u] = __builtin_shuffle(added, least, Lanes{0, 1, 6, 7});
#endif
        nb[u] += 1;
    }
    for (std::size_t u = 0; u < 16; ++u) {
        sum[u] = lanes[u][0];
        sum_ratio[u] = lanes[u][1];
        low[u] = lanes[u][2];
        high[u] = -lanes[u][3];
    }
}

// The shell of a value is found by the first limit it lies below (within, for the d table).
// Where the limits are in increasing order, a value below one limit is below every later one,
// so that first limit is the count of the limits the value is not below: counted without a
// branch, where a search stopping at the first limit would be mispredicted on most of a list
// in file order. (A NaN is below no limit: the count is then all of them, the search's
// "none".)
template <std::size_t N, class Below>
int not_below_count(float v, const std::array<float, N>& limits, Below below) {
    int c = 0;
    for (std::size_t j = 0; j < N; ++j) c += below(v, limits[j]) ? 0 : 1;
    return c;
}

// The shells of the d table's first pass, a d on a limit in the lower shell, for limits in
// increasing order: counted several at a time (see not_below_count), in a pass built a second
// time for processors with eight lanes, chosen at start, the same comparisons on both.
[[gnu::target_clones("avx2", "default")]] void d_shells(int n, const float* d, const std::array<float, 9>& limits,
                                                        std::int8_t* ishell) {
    const std::array<float, 9> limit = limits;
    for (int i = 0; i < n; ++i)
        ishell[i] = static_cast<std::int8_t>(1 + not_below_count(d[i], limit, [](float v, float l) { return v <= l; }));
}

// The d-table sums of reflections 0..n-1 in the list's order, a run of reflections of one
// shell (given in ishell) at a time: most of the list lies in one shell of equal width in d,
// and the positions fill one shell after the other.
void add_shell_runs(PassSums& p, int n, const std::int8_t* ishell, const float* d, const float* f2, const float* sig) {
    for (int i = 0; i < n;) {
        const int s = ishell[i];
        int end = i + 1;
        while (end < n && ishell[end] == s) ++end;
        p.add_d_run(s, d, f2, sig, i, end);
        i = end;
    }
}

// One pass of the d table over the nine upper limits (shell 10 above them all): value_of(i)
// gives the value of reflection i (0-based) that is placed. The count serves values in the
// list's order (the d values); values that rise along the list (the positions) take the
// search, which then goes the same way for long runs, as do limits that are not in increasing
// order (NaN ones). With the debug level 2 each reflection goes through STATISTIC_D_SHELL,
// which reports itself.
template <class ValueOf>
void d_pass(int n, const float* d, const float* f2, const float* sig, std::int8_t* ishell, const std::array<float, 9>& limit,
            bool rising, ValueOf value_of) {
    const auto within = [](float v, float l) { return v <= l; };
    bool count = !rising;
    for (std::size_t k = 1; k < 9; ++k) count = count && limit[k - 1] <= limit[k];
    const auto shell_of = [&](int i) {
        const float v = value_of(i);
        if (count) return 1 + not_below_count(v, limit, within);
        for (int k = 0; k < 9; ++k)
            if (within(v, limit[static_cast<std::size_t>(k)])) return k + 1;
        return 10;
    };
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) {
        for (int i = 0; i < n; ++i) {
            const int s = shell_of(i);
            STATISTIC_D_SHELL(s, d[i], f2[i], sig[i]);
            ishell[i] = s;
        }
        return;
    }
    // The shells first, in a pass of their own (the count compares several values at a time),
    // then the sums in the list's order, a run of reflections of one shell at a time: most of
    // the list lies in one shell of equal width in d, and the positions fill one shell after
    // the other.
    if (count) {
        d_shells(n, d, limit, ishell);
    } else {
        for (int i = 0; i < n; ++i) ishell[i] = shell_of(i);
    }
    PassSums p(GLOBAL_VARIABLES::D_SHELLS);
    add_shell_runs(p, n, ishell, d, f2, sig);
    p.store(GLOBAL_VARIABLES::D_SHELLS, true);
}

// The shells of the sin(theta)/lambda and the theta tables, in passes of their own that
// compare several values at a time (see not_below_count), built a second time for processors
// with eight lanes, chosen at start: the same comparisons, so the same shells. A sin(theta)/
// lambda takes the first limit above it, 0 above them all.
constexpr std::array<float, 15> stl_limits{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                                           0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
constexpr std::array<float, 11> theta_limits{5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f,
                                             35.0f, 40.0f, 45.0f, 50.0f, 60.0f};
constexpr auto below_limit = [](float v, float limit) { return v < limit; };

[[gnu::target_clones("avx2", "default")]] void stl_shells(int n, const float* stl, std::int8_t* ishell) {
    for (int i = 0; i < n; ++i) {
        const int c = not_below_count(stl[i], stl_limits, below_limit);
        ishell[i] = static_cast<std::int8_t>(c == 15 ? 0 : c + 1);
    }
}

[[gnu::target_clones("avx2", "default")]] void theta_shells(int n, const float* theta, std::int8_t* ishell) {
    // A reflection without an angle (the wavelength cannot reach it) goes to shell 0, which is
    // summed and never stored.
    for (int i = 0; i < n; ++i)
        ishell[i] = static_cast<std::int8_t>(theta[i] == theta[i] ? 1 + not_below_count(theta[i], theta_limits, below_limit) : 0);
}

void print_d_table(bool equal_count, int n_ref);

// The two passes' sums, worked out before either table is printed (see both_passes).
struct DPasses {
    PassSums first, second;
};

bool d_limits_in_order(int n, const std::array<float, 9>& limit, const std::array<float, 9>& fraction) {
    std::array<float, 9> position{};
    for (std::size_t k = 0; k < 9; ++k) position[k] = fraction[k] * static_cast<float>(n);
    for (std::size_t k = 1; k < 9; ++k)
        if (!(limit[k - 1] <= limit[k]) || !(position[k - 1] <= position[k])) return false;
    return true;
}

// The sums of both passes, for limits in order (d_limits_in_order); the shells of pass 2 left
// in ishell. The table's sums are cleared first.
DPasses both_passes_sums(int n, const float* d, const float* f2, const float* sig, std::int8_t* ishell,
                         const std::array<float, 9>& limit, const std::array<float, 9>& fraction) {
    using GLOBAL_VARIABLES::D_SHELLS;
    std::array<float, 9> position{};
    for (std::size_t k = 0; k < 9; ++k) position[k] = fraction[k] * static_cast<float>(n);
    const auto within = [](float v, float l) { return v <= l; };
    clear_sums(D_SHELLS);
    DPasses p{PassSums(D_SHELLS), PassSums(D_SHELLS)};
    PassSums &first = p.first, &second = p.second;
    d_shells(n, d, limit, ishell);
    std::size_t k = 0;
    for (int i = 0; i < n;) {
        while (k < 9 && !within(static_cast<float>(i + 1), position[k])) ++k;
        const int s = ishell[i];
        int end = i + 1;
        while (end < n && ishell[end] == s && (k == 9 || within(static_cast<float>(end + 1), position[k]))) ++end;
        PassSums::add_d_runs(first, s, second, static_cast<int>(k) + 1, d, f2, sig, i, end);
        std::fill(ishell + i, ishell + end, static_cast<std::int8_t>(k + 1));
        i = end;
    }
    // A shell of pass 2 that takes no reflection keeps the range pass 1 left.
    for (std::size_t u = 1; u <= 10; ++u)
        if (second.nb[u] == 0) {
            second.d_low[u] = first.d_low[u];
            second.d_high[u] = first.d_high[u];
        }
    return p;
}

// The first reflection of each shell of pass 2 (start[k] for shell k + 1, start[10] = n):
// pass 2 takes reflection i into the first shell whose limit, the position fraction[k] n, is
// not below i + 1, so for limits in order each shell is a run of positions.
std::array<int, 11> pass_two_starts(int n, const std::array<float, 9>& fraction) {
    std::array<int, 11> start{};
    start[10] = n;
    for (std::size_t k = 1; k < 10; ++k) {
        const float position = fraction[k - 1] * static_cast<float>(n);
        int lo = start[k - 1], hi = n;  // the first i of [lo, n) with i + 1 above the limit
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (static_cast<float>(mid + 1) <= position) lo = mid + 1;
            else hi = mid;
        }
        start[k] = lo;
    }
    return start;
}

// both_passes_sums as tasks that run side by side (the tables after a read): pass 1's sums
// (its shells by the count in ishell), and each shell of pass 2, a run of positions summed in
// its order on its own (pass2_task(k) for k = 0..9); finish() then leaves pass 2's shells in
// ishell and gives the sums of both, those of both_passes_sums.
class DPassTasks {
public:
    DPassTasks(int n, const float* d, const float* f2, const float* sig, std::int8_t* ishell,
               const std::array<float, 9>& limit, const std::array<float, 9>& fraction)
        : n_(n), d_(d), f2_(f2), sig_(sig), ishell_(ishell), limit_(limit), start_(pass_two_starts(n, fraction)),
          p_(cleared_passes()) {}
    void pass1_task() {
        d_shells(n_, d_, limit_, ishell_);
        add_shell_runs(p_.first, n_, ishell_, d_, f2_, sig_);
    }
    // Each task its own shell of the sums: no two write the same member.
    void pass2_task(int k) {
        const std::size_t u = static_cast<std::size_t>(k);
        if (start_[u] < start_[u + 1]) p_.second.add_d_run(k + 1, d_, f2_, sig_, start_[u], start_[u + 1]);
    }
    DPasses finish() {
        for (std::size_t u = 0; u < 10; ++u)
            std::fill(ishell_ + start_[u], ishell_ + start_[u + 1], static_cast<std::int8_t>(u + 1));
        for (std::size_t u = 1; u <= 10; ++u)
            if (p_.second.nb[u] == 0) {
                p_.second.d_low[u] = p_.first.d_low[u];
                p_.second.d_high[u] = p_.first.d_high[u];
            }
        return p_;
    }

private:
    // The table's sums cleared, and both passes started from them.
    static DPasses cleared_passes() {
        clear_sums(GLOBAL_VARIABLES::D_SHELLS);
        return {PassSums(GLOBAL_VARIABLES::D_SHELLS), PassSums(GLOBAL_VARIABLES::D_SHELLS)};
    }

    int n_;
    const float *d_, *f2_, *sig_;
    std::int8_t* ishell_;
    std::array<float, 9> limit_;
    std::array<int, 11> start_;
    DPasses p_;
};

void print_both_passes(const DPasses& p, int n) {
    using GLOBAL_VARIABLES::D_SHELLS;
    p.first.store(D_SHELLS, true);
    means(D_SHELLS, 10);
    print_d_table(false, n);
    clear_sums(D_SHELLS);
    p.second.store(D_SHELLS, true);
    means(D_SHELLS, 10);
    print_d_table(true, n);
}

// Both passes of the d table (see STAT_REPARTITION_D_HKL) in one run over the list, where
// neither table asks for the merging factors of its shells (they read the shells of their own
// pass) and the limits of both are in increasing order: the shells of pass 1 by the count,
// those of pass 2, which rise along the list, by a limit that moves up with the positions
// (the first limit not below the position, as the search finds it), and the sums of the two
// in one loop, a run of reflections of one shell in each pass at a time. Leaves the shells of
// pass 2 in ishell, as the passes one after the other do. False, with nothing done, for limits
// out of order (NaN ones).
bool both_passes(int n, const float* d, const float* f2, const float* sig, std::int8_t* ishell,
                 const std::array<float, 9>& limit, const std::array<float, 9>& fraction) {
    if (!d_limits_in_order(n, limit, fraction)) return false;
    print_both_passes(both_passes_sums(n, d, f2, sig, ishell, limit, fraction), n);
    return true;
}

void merge_shell(ShellTableSums& t, int k) { CALCUL_RMERGE(k, t.RMERGE_SHELL(k), t.RMEAS_SHELL(k), t.RPIM_SHELL(k)); }

// The d table of one pass: lines around it, title, header, the shells that hold reflections.
void print_d_table(bool equal_count, int n_ref) {
    using namespace GLOBAL_VARIABLES;
    ShellTableSums& t = D_SHELLS;
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in d_hkl ranges:");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(header("           d_hkl range"));
    const RmergeShellRun run;
    for (int s = 1; s <= 10; ++s) {
        if (t.NB_SHELL(s) == 0) continue;
        const std::string range = range_text(8, D_SHELL_MIN(s), D_SHELL_MAX(s));
        if (with_space_group()) merge_shell(t, s);
        if (!equal_count) {
            percentage_line(range, 3, t, s, n_ref);
        } else {
            std::string m(base::trim_view(range));
            m.append(15, ' ');
            base::append_I(m, t.NB_SHELL(s), 8);
            append_values(m, t, s);
            write_line(std::move(m));
        }
    }
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

void STATISTIC_SHELL(int k, float f2, float sig_f2, ShellTableSums& sums) {
    sums.NB_SHELL(k) += 1;
    sums.F2_MEAN_SHELL(k) += f2;
    sums.F2_SIG_MEAN_SHELL(k) += f2 / sig_f2;
    if (f2 < sums.F2_MIN_SHELL(k)) sums.F2_MIN_SHELL(k) = f2;
    if (f2 > sums.F2_MAX_SHELL(k)) sums.F2_MAX_SHELL(k) = f2;
}

void STATISTIC_D_SHELL(int s, float d, float f2, float sig_f2) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_d_shell");
    ShellTableSums& t = D_SHELLS;
    t.NB_SHELL(s) += 1;
    t.F2_MEAN_SHELL(s) += f2;
    t.F2_SIG_MEAN_SHELL(s) += f2 / sig_f2;
    // The range shown is the smallest and the largest d the shell received in this pass,
    // whatever the order of the list.
    if (t.NB_SHELL(s) == 1) {
        D_SHELL_MIN(s) = d;
        D_SHELL_MAX(s) = d;
    } else {
        if (d < D_SHELL_MIN(s)) D_SHELL_MIN(s) = d;
        if (d > D_SHELL_MAX(s)) D_SHELL_MAX(s) = d;
    }
    if (f2 < t.F2_MIN_SHELL(s)) t.F2_MIN_SHELL(s) = f2;
    if (f2 > t.F2_MAX_SHELL(s)) t.F2_MAX_SHELL(s) = f2;
}

namespace {

void prepare_stl_table() {
    ShellTableSums& t = GLOBAL_VARIABLES::STL_SHELLS;
    clear_sums(t);
    for (int k = 1; k <= 15; ++k) {
        t.RMERGE_SHELL(k) = 0.0f;
        t.RMEAS_SHELL(k) = 0.0f;
        t.RPIM_SHELL(k) = 0.0f;
    }
}

// The sums of a table whose shells `place` puts in ishell from the values v: the shells first,
// in a pass of their own that compares several values at a time (see not_below_count), then
// the sums in the list's order.
PassSums shell_table_sums(const ShellTableSums& t, void (*place)(int, const float*, std::int8_t*), const float* v, int n,
                          std::int8_t* ishell) {
    PassSums p(t);
    place(n, v, ishell);
    p.add_all(n, ishell, HM::F2.data(), HM::SIG_F2.data());
    return p;
}

// The first limit above s, 0 above them all; shell 0 is summed too, without a branch, and never
// stored.
PassSums stl_table_sums(int n, std::int8_t* ishell) {
    return shell_table_sums(GLOBAL_VARIABLES::STL_SHELLS, stl_shells, HM::SINTHETA_LAMBDA.data(), n, ishell);
}

void print_stl_table(const PassSums& p, int n) {
    ShellTableSums& t = GLOBAL_VARIABLES::STL_SHELLS;
    p.store(t, false);
    means(t, 15);
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in sintheta/lambda ranges:");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(header("  sinTheta/lambda range"));
    const RmergeShellRun run;
    for (int k = 1; k <= 15; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        const std::string range = range_text(9, static_cast<float>(k - 1) / 10.0f, static_cast<float>(k) / 10.0f);
        if (with_space_group()) merge_shell(t, k);
        percentage_line(range, 2, t, k, n);
    }
    IO_MODULE::WRITE_INFO(" ");
}

void prepare_theta_table() {
    clear_sums(GLOBAL_VARIABLES::THETA_SHELLS);
    for (int k = 1; k <= 11; ++k) GLOBAL_VARIABLES::THETA_SHELL(k) = theta_limits[static_cast<std::size_t>(k - 1)];
}

PassSums theta_table_sums(int n, std::int8_t* ishell) {
    return shell_table_sums(GLOBAL_VARIABLES::THETA_SHELLS, theta_shells, HM::THETA_HKL.data(), n, ishell);
}

void print_theta_table(const PassSums& p, int n) {
    using GLOBAL_VARIABLES::THETA_SHELL;
    ShellTableSums& t = GLOBAL_VARIABLES::THETA_SHELLS;
    p.store(t, false);
    means(t, 12);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in theta ranges:");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(header("            Theta range"));
    const RmergeShellRun run;
    for (int k = 1; k <= 12; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        // Called without a space group too: it then returns at once.
        merge_shell(t, k);
        std::string range;
        if (k < 12) {
            range = range_text(9, k == 1 ? 0.0f : THETA_SHELL(k - 1), THETA_SHELL(k));
        } else {
            range.assign(9, ' ');
            base::append_F(range, static_cast<double>(THETA_SHELL(11)), 5, 2);
            range += " -- ";
        }
        percentage_line(range, 2, t, k, n);
    }
    IO_MODULE::WRITE_INFO("");
}

constexpr std::array<float, 9> d_fraction{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};

// Pass 1 of the d table: ten shells of equal width in d; a d on a limit belongs to the lower
// shell.
std::array<float, 9> d_width_limits(int n, const float* d) {
    float d_max = n > 0 ? d[0] : 0.0f, d_min = d_max;
    for (int i = 1; i < n; ++i) {
        d_max = std::max(d_max, d[i]);
        d_min = std::min(d_min, d[i]);
    }
    const float d_delta = d_max - d_min;
    std::array<float, 9> limit{};
    for (std::size_t k = 0; k < 9; ++k) limit[k] = d_min + d_fraction[k] * d_delta;
    return limit;
}

}  // namespace

void STAT_REPARTITION_SINTHETA_LAMBDA() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_sintheta_lambda");
    prepare_stl_table();
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_shell_stl");
    const int n = held_count(HM::SINTHETA_LAMBDA);
    print_stl_table(stl_table_sums(n, HM::ISHELL_HKL.data()), n);
}

void STAT_REPARTITION_THETA() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_theta");
    prepare_theta_table();
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_shell_theta");
    const int n = held_count(HM::THETA_HKL);
    print_theta_table(theta_table_sums(n, HM::ISHELL_HKL.data()), n);
}

void STAT_REPARTITION_D_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_d_hkl");
    ShellTableSums& t = D_SHELLS;
    const int n = held_count(HM::D_HKL);
    const float* d = HM::D_HKL.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    std::int8_t* ishell = HM::ISHELL_HKL.data();
    std::array<float, 9> limit = d_width_limits(n, d);
    if (!DEBUG_LEVEL_2 && !with_space_group() && both_passes(n, d, f2, sig, ishell, limit, d_fraction)) return;
    clear_sums(t);
    d_pass(n, d, f2, sig, ishell, limit, false, [&](int i) { return d[i]; });
    means(t, 10);
    print_d_table(false, n);

    // Pass 2: the list cut by position into ten runs of about a tenth each (the products in
    // single precision: with 10 reflections the 7th is on the limit 0.7 x 10 of shell 7).
    for (std::size_t k = 0; k < 9; ++k) limit[k] = d_fraction[k] * static_cast<float>(n);
    clear_sums(t);
    d_pass(n, d, f2, sig, ishell, limit, true, [](int i) { return static_cast<float>(i + 1); });
    means(t, 10);
    print_d_table(true, n);
}

void STAT_REPARTITION_TABLES() {
    using namespace GLOBAL_VARIABLES;
    // A long list without a space group works the three tables out side by side, each on a
    // thread and each summed in the list's order, and prints them as one after the other
    // would: the sin(theta)/lambda and theta tables put their shells in lists of their own,
    // and the d table, the last to run, leaves its shells in ISHELL_HKL, as it does there.
    constexpr int SHARED_FROM = 1 << 17;
    const int n = held_count(HM::SINTHETA_LAMBDA);
    bool shared = KEYWORD_WAVE && !DEBUG_LEVEL_2 && !with_space_group() && base::worker_count() > 1 &&
                  n >= static_cast<int>(base::shared_from(SHARED_FROM)) && held_count(HM::THETA_HKL) == n &&
                  held_count(HM::D_HKL) == n;
    std::array<float, 9> limit{};
    if (shared) {
        limit = d_width_limits(n, HM::D_HKL.data());
        shared = d_limits_in_order(n, limit, d_fraction);
    }
    // The two lists of shells are laid out as the list's own shell column (on huge pages for a
    // long list), whose first writes then cost a fault per 2 MB.
    base::Block<std::int8_t> stl_shell, theta_shell;
    const std::size_t un = static_cast<std::size_t>(std::max(n, 0));
    if (shared) {
        try {
            stl_shell = base::uninitialised_array_on_huge_pages<std::int8_t>(un, base::LARGE_SHELLS);
            theta_shell = base::uninitialised_array_on_huge_pages<std::int8_t>(un, base::LARGE_SHELLS);
        } catch (const std::bad_alloc&) {
            shared = false;
        }
    }
    if (!shared) {
        STAT_REPARTITION_SINTHETA_LAMBDA();
        if (KEYWORD_WAVE) {
            STAT_REPARTITION_THETA();
            STAT_REPARTITION_D_HKL();
        }
        return;
    }
    prepare_stl_table();
    prepare_theta_table();
    std::optional<PassSums> stl_sums, theta_sums;
    // The d table's two passes are tasks of their own too, pass 2 one for each of its shells.
    DPassTasks d_tasks(n, HM::D_HKL.data(), HM::F2.data(), HM::SIG_F2.data(), HM::ISHELL_HKL.data(), limit, d_fraction);
    base::run_tasks(13, [&](std::size_t task) {
        if (task == 0) stl_sums.emplace(stl_table_sums(n, stl_shell.get()));
        else if (task == 1) theta_sums.emplace(theta_table_sums(n, theta_shell.get()));
        else if (task == 2) d_tasks.pass1_task();
        else d_tasks.pass2_task(static_cast<int>(task) - 3);
    });
    print_stl_table(*stl_sums, n);
    print_theta_table(*theta_sums, n);
    print_both_passes(d_tasks.finish(), n);
}
