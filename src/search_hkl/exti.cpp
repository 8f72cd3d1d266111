// The extinction-rule search and the test of one reflection-condition rule.
//
// The 35 rules are one table of zone and condition predicates; each rule's scan is
// instantiated for its predicates, and the search of all 35 rules reads the reflection arrays
// once, block by block.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int N_RULES = 35;

inline bool even(int v) { return v % 2 == 0; }

// The zone of rule R: true when the reflection is taken.
template <int R>
inline bool in_zone(int h, int k, int l) {
    if constexpr (R == 1) return k == 0 && l == 0;
    else if constexpr (R == 2) return h == 0 && l == 0;
    else if constexpr (R == 3) return h == 0 && k == 0;
    else if constexpr (R >= 4 && R <= 6) return h == 0;
    else if constexpr (R >= 7 && R <= 9) return k == 0;
    else if constexpr (R >= 10 && R <= 12) return l == 0;
    else if constexpr (R == 13) return h == k;
    else if constexpr (R == 14) return k == l;
    else if constexpr (R == 15) return h == l;
    else if constexpr (R == 17) return h != 0 && l != 0;
    else if constexpr (R == 21) return h != 0 && k == 0 && l == 0;
    else if constexpr (R == 22) return h == 0 && k != 0 && l == 0;
    else if constexpr (R == 23) return h == 0 && k == 0 && l != 0;
    else if constexpr (R == 24) return h == 0 && k != 0 && l != 0;
    else if constexpr (R == 25) return h != 0 && k == 0 && l != 0;
    else if constexpr (R == 26) return h != 0 && k != 0 && l == 0;
    else if constexpr (R == 27) return h == 0 || k == 0 || h + k == 0;
    else return true;  // 16, 18-20, 28-35: every reflection
}

// The condition of rule R: true when the reflection obeys it. Only rules 31-33 depend on the
// sign of the rule number: with a positive one only the both-odd pairs violate, with a
// negative one only the both-even pairs obey.
template <int R>
inline bool obeys(int h, int k, int l, bool negative) {
    if constexpr (R == 1 || R == 7 || R == 10 || R == 28) return even(h);
    else if constexpr (R == 2 || R == 4 || R == 11 || R == 29) return even(k);
    else if constexpr (R == 3 || R == 5 || R == 8 || R == 27 || R == 30) return even(l);
    else if constexpr (R == 6 || R == 16) return even(k + l);
    else if constexpr (R == 9 || R == 13 || R == 17) return even(h + l);
    else if constexpr (R == 12 || R == 15 || R == 18) return even(h + k);
    else if constexpr (R == 14) return even(k + h);
    else if constexpr (R == 19) {
        const int n_even = int(even(h)) + int(even(k)) + int(even(l));
        return n_even == 0 || n_even == 3;
    } else if constexpr (R == 20) return even(h + k + l);
    else if constexpr (R == 21) return h % 4 == 0;
    else if constexpr (R == 22) return k % 4 == 0;
    else if constexpr (R == 23) return l % 4 == 0;
    else if constexpr (R == 24) return (k + l) % 4 == 0;
    else if constexpr (R == 25) return (h + l) % 4 == 0;
    else if constexpr (R == 26) return (h + k) % 4 == 0;
    else if constexpr (R >= 31 && R <= 33) {
        const int a = R == 33 ? k : h;
        const int b = R == 31 ? k : l;
        // On the parity bits, so that no branch hangs on the indices.
        const int odd_a = a & 1, odd_b = b & 1;
        return negative ? (odd_a | odd_b) == 0 : (odd_a & odd_b) == 0;
    } else if constexpr (R == 34) return (-h + k + l) % 3 == 0;
    else return (h - k + l) % 3 == 0;  // 35
}

// The reflections that every array involved holds: none when one does not exist.
std::size_t usable_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size(), HM::HKL_SEARCH_OK.size()});
}

// The list is read in blocks small enough to stay in the first-level cache: the reflections of
// a block that pass the intensity criteria are gathered once, and every rule then scans that
// short copy. Each rule still adds its sums in reflection order, block after block, but the
// arrays stream from memory once per search instead of once per rule.
constexpr std::size_t BLOCK = 1024;

struct TakenBlock {
    std::array<int, BLOCK> h, k, l;
    std::array<float, BLOCK> f;
    std::array<std::uint32_t, BLOCK> at;  // 0-based position in the list
    std::size_t m = 0;
};

// The reflections of positions [begin, end) that the criteria take, in list order.
void take_block(std::size_t begin, std::size_t end, TakenBlock& t) {
    namespace HM = HKL_MODULE;
    const int* h = HM::H.data();
    const int* k = HM::K.data();
    const int* l = HM::L.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    const bool all = HKL_SEARCH_ALL;
    const float i_sig = I_SIG;
    std::size_t m = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const float f = f2[i];
        if (!all) {
            // A value that is not a number fails both comparisons and is taken.
            const float limit = i_sig * sig[i];
            if (f > 0.0f && f < limit) continue;
            if (f < 0.01f) continue;
        }
        t.h[m] = h[i];
        t.k[m] = k[i];
        t.l[m] = l[i];
        t.f[m] = f;
        t.at[m] = static_cast<std::uint32_t>(i);
        ++m;
    }
    t.m = m;
}

// The counts and sums of one rule, carried from block to block.
struct RuleSums {
    int n_even = 0, n_odd = 0;
    float sum_even = 0.0f, sum_odd = 0.0f;
};

// Whether the zone of rule R holds few reflections of a list (a line, a plane or a
// diagonal), so that the branch on it is almost never taken.
constexpr bool is_narrow(int r) { return (r >= 1 && r <= 15) || (r >= 21 && r <= 27); }

template <int R>
constexpr bool narrow_zone() {
    return is_narrow(R);
}

// Whether a reflection lies on a plane of a zero index or on one of the diagonals h = k,
// k = l, h = l, h = -k: the zone of every narrow rule lies within these.
inline bool on_special_zone(int h, int k, int l) {
    return (h == 0) | (k == 0) | (l == 0) | (h == k) | (k == l) | (h == l) | (h + k == 0);
}

// f where c holds, else +0, through a mask of its bits (a conditional the compiler would
// make a branch again).
inline float kept_if(bool c, float f) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) & (0u - static_cast<std::uint32_t>(c)));
}

// One reflection of a rule whose zone takes most of the list: its intensity goes to the sum
// of its class and zero to the other's, without a branch (see scan_rule).
template <int R, bool MARK>
inline void wide_step(int h, int k, int l, float f, bool negative, RuleSums& s, bool* mark) {
    const bool zone = in_zone<R>(h, k, l);
    const bool obey = obeys<R>(h, k, l, negative);
    const bool even_class = zone & obey, odd_class = zone & !obey;
    s.n_even += even_class;
    s.n_odd += odd_class;
    s.sum_even += kept_if(even_class, f);
    s.sum_odd += kept_if(odd_class, f);
    if constexpr (MARK) *mark = *mark | (negative ? even_class : odd_class);
}

// One rule over one block; with MARK the marks of the chosen class too.
// A list sorted on theta holds the parities of neighbouring reflections in no pattern, so a
// branch on the class of each reflection would be mispredicted half the time. Where most
// reflections lie in the zone, each one adds its intensity to the sum of its class and zero
// to the other's, without a branch: adding zero leaves a sum's bits as they are (a sum that
// starts at +0 is never -0), so the sums come out as those of the branch.
template <int R, bool MARK>
void scan_rule(const TakenBlock& t, bool negative, RuleSums& s, bool* mark) {
    int n_even = s.n_even, n_odd = s.n_odd;
    float sum_even = s.sum_even, sum_odd = s.sum_odd;
    if constexpr (narrow_zone<R>()) {
        for (std::size_t j = 0; j < t.m; ++j) {
            const int h = t.h[j], k = t.k[j], l = t.l[j];
            if (!in_zone<R>(h, k, l)) continue;
            const float f = t.f[j];
            if (obeys<R>(h, k, l, negative)) {
                ++n_even;
                sum_even += f;
                if (MARK && negative) mark[t.at[j]] = true;
            } else {
                ++n_odd;
                sum_odd += f;
                if (MARK && !negative) mark[t.at[j]] = true;
            }
        }
    } else {
        RuleSums w{n_even, n_odd, sum_even, sum_odd};
        for (std::size_t j = 0; j < t.m; ++j)
            wide_step<R, MARK>(t.h[j], t.k[j], t.l[j], t.f[j], negative, w, MARK ? mark + t.at[j] : nullptr);
        n_even = w.n_even;
        n_odd = w.n_odd;
        sum_even = w.sum_even;
        sum_odd = w.sum_odd;
    }
    s = {n_even, n_odd, sum_even, sum_odd};
}

using ScanFn = void (*)(const TakenBlock&, bool, RuleSums&, bool*);

template <bool MARK, std::size_t... I>
constexpr std::array<ScanFn, sizeof...(I)> make_scans(std::index_sequence<I...>) {
    return {&scan_rule<int(I) + 1, MARK>...};
}

constexpr std::array<ScanFn, N_RULES> SCANS = make_scans<true>(std::make_index_sequence<N_RULES>{});
// Rules whose marks are not kept are counted without touching them.
constexpr std::array<ScanFn, N_RULES> COUNTS = make_scans<false>(std::make_index_sequence<N_RULES>{});

// Two rules that take most of the list over one block side by side, neither marked: each
// rule's sums still take its reflections in list order, but the additions of one rule no
// longer wait for those of the other.
template <int R1, int R2>
void scan_wide_pair(const TakenBlock& t, bool negative, RuleSums& s1, RuleSums& s2) {
    static_assert(!narrow_zone<R1>() && !narrow_zone<R2>());
    RuleSums a = s1, b = s2;
    for (std::size_t j = 0; j < t.m; ++j) {
        const int h = t.h[j], k = t.k[j], l = t.l[j];
        const float f = t.f[j];
        wide_step<R1, false>(h, k, l, f, negative, a, nullptr);
        wide_step<R2, false>(h, k, l, f, negative, b, nullptr);
    }
    s1 = a;
    s2 = b;
}

using PairFn = void (*)(const TakenBlock&, bool, RuleSums&, RuleSums&);

// The wide rules scanned in pairs (the first rule of each pair, its partner and the scan).
struct WidePair {
    int first, second;
    PairFn scan;
};
constexpr std::array<WidePair, 6> WIDE_PAIRS = {{{16, 17, &scan_wide_pair<16, 17>},
                                                 {18, 19, &scan_wide_pair<18, 19>},
                                                 {20, 28, &scan_wide_pair<20, 28>},
                                                 {29, 30, &scan_wide_pair<29, 30>},
                                                 {31, 32, &scan_wide_pair<31, 32>},
                                                 {33, 34, &scan_wide_pair<33, 34>}}};

// The reflections of a block that lie in a special zone, in their order, written without a
// branch (each at the next free place, which only one of them keeps). The narrow rules scan
// this short copy instead of the block: the same reflections of their zones, in the same
// order.
void take_special(const TakenBlock& t, TakenBlock& s) {
    std::size_t m = 0;
    for (std::size_t j = 0; j < t.m; ++j) {
        s.h[m] = t.h[j];
        s.k[m] = t.k[j];
        s.l[m] = t.l[j];
        s.f[m] = t.f[j];
        s.at[m] = t.at[j];
        m += on_special_zone(t.h[j], t.k[j], t.l[j]);
    }
    s.m = m;
}

// What one pass over the list scans: a pair of wide rules (pair >= 0) or one rule.
struct ScanJob {
    int pair = -1;
    int rule = 0;
};

// The jobs over one block taken from the list, `special` its reflections of the special zones
// (null where no narrow rule scans them), the marks of rule `marked` set.
void scan_block(std::span<const ScanJob> jobs, const TakenBlock& block, const TakenBlock* special, int first,
                bool negative, int marked, RuleSums* sums, bool* mark) {
    for (const ScanJob& j : jobs) {
        if (j.pair >= 0) {
            const WidePair& p = WIDE_PAIRS[static_cast<std::size_t>(j.pair)];
            p.scan(block, negative, sums[p.first - first], sums[p.second - first]);
            continue;
        }
        const int r = j.rule;
        const TakenBlock& scanned = special && is_narrow(r) ? *special : block;
        (r == marked ? SCANS : COUNTS)[static_cast<std::size_t>(r - 1)](scanned, negative, sums[r - first], mark);
    }
}

std::size_t narrow_jobs(std::span<const ScanJob> jobs) {
    std::size_t narrow = 0;
    for (const ScanJob& j : jobs) narrow += j.pair < 0 && is_narrow(j.rule);
    return narrow;
}

// The jobs over the whole list in one pass, block by block, the marks of rule `marked` set.
void scan_jobs(std::span<const ScanJob> jobs, std::size_t n, int first, bool negative, int marked, RuleSums* sums) {
    bool* mark = HKL_MODULE::HKL_SEARCH_OK.data();
    auto block = std::make_unique<TakenBlock>();
    // One more pass pays only where several narrow rules scan its result.
    const auto special = narrow_jobs(jobs) > 1 ? std::make_unique<TakenBlock>() : nullptr;
    for (std::size_t begin = 0; begin < n; begin += BLOCK) {
        take_block(begin, std::min(n, begin + BLOCK), *block);
        if (special) take_special(*block, *special);
        scan_block(jobs, *block, special.get(), first, negative, marked, sums, mark);
    }
}

// The blocks of the list that one round of a shared search takes, and their special zones.
constexpr std::size_t ROUND = 16;

struct Round {
    std::unique_ptr<TakenBlock[]> taken, special;
    std::size_t first = 0, count = 0;  // the round's first block of the list, its blocks
};

// The shares of the jobs over a long list. The list is taken once, in rounds of ROUND blocks,
// each block on whichever thread comes free: were every thread to take the whole list for its
// own rules, the threads would read the list over again side by side, and that pass alone
// took longer on eight threads than on one. While the threads scan their rules over one round,
// the blocks of the next are taken into the other round's slots; each share scans the blocks
// of a round in order, so each rule still adds its reflections in list order.
void scan_shares(std::span<const std::vector<ScanJob>> shares, std::size_t n, int first, bool negative, int marked,
                 RuleSums* sums) {
    bool* mark = HKL_MODULE::HKL_SEARCH_OK.data();
    bool specials = false;
    for (const std::vector<ScanJob>& s : shares) specials = specials || narrow_jobs(s) > 0;
    std::array<Round, 2> rounds;
    for (Round& r : rounds) {
        r.taken = std::make_unique<TakenBlock[]>(ROUND);
        if (specials) r.special = std::make_unique<TakenBlock[]>(ROUND);
    }
    const std::size_t blocks = (n + BLOCK - 1) / BLOCK;
    const std::size_t round_count = (blocks + ROUND - 1) / ROUND;
    // Call c scans round c - 1 and takes round c.
    for (std::size_t c = 0; c <= round_count; ++c) {
        Round* scanned = c > 0 ? &rounds[(c - 1) % 2] : nullptr;
        Round* taken = c < round_count ? &rounds[c % 2] : nullptr;
        if (taken) {
            taken->first = c * ROUND;
            taken->count = std::min(ROUND, blocks - taken->first);
        }
        const std::size_t scans = scanned ? shares.size() : 0;
        const std::size_t takes = taken ? taken->count : 0;
        base::run_tasks(scans + takes, [&](std::size_t k) {
            if (k < scans) {
                for (std::size_t b = 0; b < scanned->count; ++b)
                    scan_block(shares[k], scanned->taken[b], specials ? &scanned->special[b] : nullptr, first, negative,
                               marked, sums, mark);
                return;
            }
            const std::size_t b = k - scans;
            const std::size_t begin = (taken->first + b) * BLOCK;
            take_block(begin, std::min(n, begin + BLOCK), taken->taken[b]);
            if (specials) take_special(taken->taken[b], taken->special[b]);
        });
    }
}

// Rules first..last (1-based) over the whole list, the marks of rule `marked` (0: none) set;
// the marks must have been cleared by the caller. Each rule's sums take its reflections in
// list order whoever scans it, so a long list shares its rules among threads.
void scan_rules(int first, int last, bool negative, int marked, RuleSums* sums) {
    const std::size_t n = usable_count();
    if (n == 0) return;
    std::vector<ScanJob> jobs;
    std::array<bool, N_RULES + 1> done{};
    for (std::size_t i = 0; i < WIDE_PAIRS.size(); ++i) {
        const WidePair& p = WIDE_PAIRS[i];
        if (p.first < first || p.second > last || p.first == marked || p.second == marked) continue;
        jobs.push_back({static_cast<int>(i), 0});
        done[static_cast<std::size_t>(p.first)] = done[static_cast<std::size_t>(p.second)] = true;
    }
    for (int r = first; r <= last; ++r)
        if (!done[static_cast<std::size_t>(r)]) jobs.push_back({-1, r});
    constexpr std::size_t SHARED_FROM = std::size_t{1} << 16;
    const std::size_t threads =
        n >= base::shared_from(SHARED_FROM) ? std::min<std::size_t>(base::worker_count(), jobs.size()) : 1;
    if (threads <= 1) {
        scan_jobs(jobs, n, first, negative, marked, sums);
        return;
    }
    // The jobs dealt out by their cost (a pair about two wide rules, a narrow rule a fraction
    // of one: it scans the few reflections of the special zones), the costliest first.
    const auto cost = [](const ScanJob& j) { return j.pair >= 0 ? 10 : is_narrow(j.rule) ? 2 : 5; };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const ScanJob& a, const ScanJob& b) { return cost(a) > cost(b); });
    std::vector<std::vector<ScanJob>> shares(threads);
    std::vector<int> load(threads, 0);
    for (const ScanJob& j : jobs) {
        const std::size_t t = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        shares[t].push_back(j);
        load[t] += cost(j);
    }
    scan_shares(shares, n, first, negative, marked, sums);
}

// A long list's marks are cleared a stretch on each thread: written here for the first time,
// their pages each cost a fault, which the threads take side by side.
void clear_marks() {
    namespace HM = HKL_MODULE;
    HM::HKL_SEARCH_OK_WRITTEN = true;
    if (!HM::HKL_SEARCH_OK.allocated()) return;
    bool* const mark = HM::HKL_SEARCH_OK.data();
    base::run_pieces(HM::HKL_SEARCH_OK.size(), std::size_t{1} << 16,
                     [mark](std::size_t from, std::size_t to) { std::fill(mark + from, mark + to, false); });
}

void set_counts(const RuleSums& s) {
    N_EVEN = s.n_even;
    N_ODD = s.n_odd;
    SUM_F2_EVEN = s.sum_even;
    SUM_F2_ODD = s.sum_odd;
}

}  // namespace

void SEARCH_HKL_EXTI(int n) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_HKl_exti");
    N_EVEN = N_ODD = 0;
    SUM_F2_EVEN = SUM_F2_ODD = 0.0f;
    clear_marks();
    const int r = n < 0 ? -n : n;
    if (r < 1 || r > N_RULES) return;
    RuleSums sums;
    scan_rules(r, r, n < 0, r, &sums);
    set_counts(sums);
}

void WRITE_HKL_EXTI(int n, std::string_view rule_text) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_HKL_exti");
    if (N_EVEN > 0) MEAN_F2_EVEN = SUM_F2_EVEN / static_cast<float>(N_EVEN);
    if (N_ODD > 0) MEAN_F2_ODD = SUM_F2_ODD / static_cast<float>(N_ODD);
    if (N_EVEN > 0 && N_ODD > 0) RATIO_ODD_EVEN = MEAN_F2_ODD / MEAN_F2_EVEN;

    std::string line = " " + base::fmt_I(n, 2) + base::pad(rule_text, 32);
    if (N_EVEN == 0 && N_ODD == 0) {
        line += base::fmt_I(0, 8);
    } else if (N_ODD == 0) {
        line += base::fmt_I(N_EVEN, 8) + base::fmt_I(0, 8) + base::blanks(12) + base::fmt_F(MEAN_F2_EVEN, 12, 2) +
                base::blanks(18) + "   ???";
    } else if (N_EVEN == 0) {
        line += base::fmt_I(N_ODD, 8) + base::fmt_I(N_ODD, 8) + base::fmt_F(MEAN_F2_ODD, 12, 2);
    } else {
        line += base::fmt_I(static_cast<long long>(N_EVEN) + N_ODD, 8) + base::fmt_I(N_ODD, 8) +
                base::fmt_F(MEAN_F2_ODD, 12, 2) + base::fmt_F(MEAN_F2_EVEN, 12, 2) + base::blanks(8) +
                base::fmt_F(RATIO_ODD_EVEN, 10, 3);
        if (RATIO_ODD_EVEN < RATIO_CRITERIA) line += "   <<<";
    }
    MESSAGE_TEXT = line;
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
}

void SEARCH_EXTI() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_exti");
    if (!KEYWORD_FILE) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! FILE keyword mandatory for the search extinctions procedure !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  ... Search extinction rules: ");
    if (!HKL_SEARCH_ALL) {
        IO_MODULE::WRITE_INFO("       . criteria for I/sig  :          " + base::fmt_F(I_SIG, 4, 0));
        IO_MODULE::WRITE_INFO("       . criteria for <I_odd>/<I_even>: " + base::fmt_F(RATIO_CRITERIA, 7, 3));
        IO_MODULE::WRITE_INFO("       . negative reflections are excluded from analysis");
    } else {
        IO_MODULE::WRITE_INFO("       . all reflections are inspected.");
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(base::blanks(40) + "all     odd     <I_odd>    <I_even>  <I_odd>/<I_even>");
    IO_MODULE::WRITE_INFO("");
    // Every rule in one pass; the marks left are those of the last rule, as a search of that
    // rule alone leaves them.
    std::array<RuleSums, N_RULES> sums{};
    clear_marks();
    scan_rules(1, N_RULES, false, N_RULES, sums.data());
    for (int n = 1; n <= N_RULES; ++n) {
        if (n == N_RULES && DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_HKl_exti");
        set_counts(sums[static_cast<std::size_t>(n - 1)]);
        WRITE_HKL_EXTI(n, HKL_RULE(n));
        switch (n) {
            case 3: case 6: case 9: case 12: case 15: case 20: case 23: case 26: case 27: case 30:
                IO_MODULE::WRITE_INFO("");
                break;
            default: break;
        }
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   <<<: possible extinctions");
    IO_MODULE::WRITE_INFO("   ???: impossible analysis");
    IO_MODULE::WRITE_INFO("");
}
