// Grouping of equivalent reflections, agreement sums and the theta order of the list, shared
// by the merging, completeness and Friedel-pair routines (src/search_hkl/internal.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "base/Blocks.h"
#include "base/Parallel.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl/internal.h"
#include "zanf/Numeric_Tools.h"

namespace SEARCH_HKL_INTERNAL {

using Hkl_Tools::Hkl3;

namespace {

// Cuts the classes, given as runs of positions ascending in the order of their first
// members, into groups.
void cut_classes(const std::vector<std::pair<int, int>>& runs, std::span<const int> h, std::span<const int> k,
                 std::span<const int> l, std::span<const float> theta, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                 bool window, Grouping& out) {
    out.groups.clear();
    out.groups.reserve(runs.size());
    // Groups come in the order of their openers as long as every class opens at its first
    // member with one group; a class cut by the window or opened by a later member puts a
    // group out of turn, and the groups are then sorted by opener (openers are distinct).
    bool in_order = true;
    int last_opener = -1;
    const int* mem = out.members.data();
    // Whether the first member of each class is absent, worked out beforehand on several
    // threads (a long list's classes a stretch on each): most classes open at their first
    // member, and the pass below then reads its indices no more.
    const std::size_t nc = runs.size();
    std::vector<unsigned char> first_absent(nc);
    base::run_pieces(nc, std::size_t{1} << 12, [&](std::size_t from, std::size_t to) {
        for (std::size_t c = from; c < to; ++c) {
            const std::size_t up = static_cast<std::size_t>(mem[runs[c].first]);
            first_absent[c] = Hkl_Tools::Is_Absent_Hkl(Hkl3{h[up], k[up], l[up]}, spg) ? 1 : 0;
        }
    });
    // The theta of a later class's first member is asked for some classes ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t c = 0; c < nc; ++c) {
        const auto [first, count] = runs[c];
        if (window && c + AHEAD < nc) __builtin_prefetch(theta.data() + mem[runs[c + AHEAD].first]);
        int i = first;
        const int end = first + count;
        while (i < end) {
            const int p = mem[i];
            const std::size_t up = static_cast<std::size_t>(p);
            if (i == first ? first_absent[c] != 0 : Hkl_Tools::Is_Absent_Hkl(Hkl3{h[up], k[up], l[up]}, spg)) {
                out.rejected.push_back(p);
                ++i;
                continue;
            }
            int j = i + 1;
            if (window) {
                const float t0 = theta[up];
                while (j < end && !(std::fabs(theta[static_cast<std::size_t>(mem[j])] - t0) > 0.2f)) ++j;
            } else {
                j = end;
            }
            in_order = in_order && p > last_opener;
            last_opener = std::max(last_opener, p);
            out.groups.push_back(Group{p, i, j - i});
            i = j;
        }
    }
    std::sort(out.rejected.begin(), out.rejected.end());
    if (!in_order)
        std::sort(out.groups.begin(), out.groups.end(), [](const Group& a, const Group& b) { return a.opener < b.opener; });
}

}  // namespace


void group_equivalents(int n, std::span<const int> h, std::span<const int> k, std::span<const int> l,
                       std::span<const float> theta, const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel,
                       bool window, Grouping& out) {
    out = Grouping{};
    n = std::max(n, 0);
    if (n == 0) return;
    std::vector<std::pair<int, int>> runs;
    sort_classes(n, h, k, l, spg, friedel, out.members, runs);
    cut_classes(runs, h, k, l, theta, spg, window, out);
}

namespace {

// The weighted mean of m members whose values f(i), s(i) come in member order.
template <class F, class S>
void mean_of(int m, F f, S s, float& mean, float& v, bool& zero_sigma) {
    zero_sigma = false;
    int nz = 0;
    float zsum = 0.0f;
    for (int i = 0; i < m; ++i)
        if (s(i) == 0.0f) {
            zero_sigma = true;
            ++nz;
            zsum += f(i);
        }
    if (zero_sigma) {
        // An exact measurement decides the mean alone; the group's variance is 0.
        mean = zsum / static_cast<float>(nz);
        v = 0.0f;
        return;
    }
    float w = 0.0f;
    for (int i = 0; i < m; ++i) {
        const float si = s(i);
        w += 1.0f / (si * si);
    }
    mean = 0.0f;
    for (int i = 0; i < m; ++i) {
        const float si = s(i);
        const float weight = (1.0f / (si * si)) / w;
        mean += f(i) * weight;
    }
    v = 1.0f / w;
}

// The terms one group adds to the agreement sums, member by member: |mean - F2|, and without
// a zero sigma V (mean - F2)^2 / sig^2 and V (F2 / sig)^2.
struct GroupTerms {
    float mean = 0.0f, v = 0.0f, sigma = 0.0f;
    bool zero = false;
};
GroupTerms group_terms(int m, const float* f, const float* s, float* absd, float* aw, float* anw) {
    GroupTerms t;
    mean_of(m, [f](int i) { return f[i]; }, [s](int i) { return s[i]; }, t.mean, t.v, t.zero);
    for (int i = 0; i < m; ++i) {
        const float fk = f[i], sk = s[i];
        const float d = t.mean - fk;
        absd[i] = std::fabs(d);
        if (!t.zero) {
            aw[i] = t.v * (d * d) / (sk * sk);
            const float q = fk / sk;
            anw[i] = t.v * (q * q);
        }
    }
    t.sigma = std::sqrt(t.v);
    return t;
}

// The independent reflection's part of the sums (every group that enters): its merged
// intensity and sigma, which no order of the members changes (the opener's own values would
// follow the order a sort leaves among equal angles, and so would every figure drawn from them).
// Without a branch on each test, which the intensities of a long list would mispredict half
// the time; a zero sigma adds +0 to the I/sigma sum, which leaves its bits as they are (a sum
// that starts at +0 is never -0).
void add_independent(float fo, float so, int m, Stats& st) {
    ++st.N_OK;
    st.N_OK_2 += fo > 2.0f * so;
    st.N_OK_SQ2 += fo > 1.4142135f * so;
    st.N_OK_3 += fo > 3.0f * so;
    st.N_OK_NEG += fo < 0.0001f;
    st.SUM_SIG += so;
    st.AVER_SIG += so;
    st.SUM_F2 += fo;
    st.AVER_I += fo;
    const float ratio = fo / so;
    st.AVER_I_SIG += so != 0.0f ? ratio : 0.0f;
    st.REDUNDANCY_SUM += m;
}

// sx += x[i] and sy += y[i] for the m members in turn. The sums are carried in locals through
// the loop: the member values are floats like the sums, and a sum read and written through a
// reference at every step would wait for its own store each time. The additions are the same,
// in the same order.
void add_pairs(int m, const float* x, const float* y, float& sx, float& sy) {
    float a = sx, b = sy;
    for (int i = 0; i < m; ++i) {
        a += x[i];
        b += y[i];
    }
    sx = a;
    sy = b;
}

// The members' part, from their terms.
void add_members(int m, const float* f, const float* absd, const float* aw, const float* anw, const GroupTerms& t,
                 Stats& st) {
    add_pairs(m, absd, f, st.F2_SUM, st.SUM_AN);
    if (!t.zero) add_pairs(m, aw, anw, st.SUM_AW, st.SUM_ANW);
    st.NS += m;
    st.AVER_SIG_EQUIV += t.sigma;
}

void start_stats(const Grouping& g, int limit, Stats& st) {
    st = Stats{};
    st.N_REF = limit;
    st.N_REJECTED = static_cast<int>(std::lower_bound(g.rejected.begin(), g.rejected.end(), limit) - g.rejected.begin());
}

void finish_stats(Stats& st) {
    st.RINT = 100.0f * st.F2_SUM / std::max(1.0f, st.SUM_AN);
    st.RWINT = 100.0f * std::sqrt(st.SUM_AW / std::max(1.0f, st.SUM_ANW));
    st.RSIGMA = 100.0f * st.SUM_SIG / st.SUM_F2;
}

// The members of a group below `limit` (its members ascend).
int members_below(const Grouping& g, const Group& gr, int limit) {
    const int* mem = g.members.data() + gr.first;
    if (gr.count == 0 || mem[gr.count - 1] < limit) return gr.count;
    int m = 0;
    while (m < gr.count && mem[m] < limit) ++m;
    return m;
}

}  // namespace

void group_mean(std::span<const int> members, std::span<const float> f2, std::span<const float> sig, float& mean,
                float& v, bool& zero_sigma) {
    const int* p = members.data();
    mean_of(
        static_cast<int>(members.size()), [&](int i) { return f2[static_cast<std::size_t>(p[i])]; },
        [&](int i) { return sig[static_cast<std::size_t>(p[i])]; }, mean, v, zero_sigma);
}

namespace {

// merging_sums without the merged lines, for a long list on several threads: the groups go
// by blocks, each block's terms worked out on the threads, a stretch of groups each, and
// added to the sums in the order of the groups, as in one pass. The sums of a block are
// added by one thread while the others work out the next block's terms (two blocks' buffers
// in turn), so that the additions, which keep their order, wait for no pass of the threads.
// Every buffer is made on this thread before the passes: memory taken on another thread
// would come from an arena of its own, fresh pages beside the ones this thread holds.
void shared_merging_sums(const Grouping& g, int limit, std::span<const float> f2, std::span<const float> sig, Stats& st) {
    constexpr std::size_t BLOCK_GROUPS = 8192;
    constexpr std::size_t PIECE = 512;  // groups worked out by one task
    const std::size_t ng = g.groups.size();
    if (ng == 0) return;
    const std::size_t nb = (ng + BLOCK_GROUPS - 1) / BLOCK_GROUPS;
    // The members of each group below the limit, and the room the largest block needs.
    std::vector<int> count(ng);
    base::run_pieces(ng, PIECE, [&](std::size_t from, std::size_t to) {
        for (std::size_t gi = from; gi < to; ++gi) {
            const Group& gr = g.groups[gi];
            count[gi] = gr.opener < limit ? members_below(g, gr, limit) : 0;
        }
    });
    std::size_t room = 0;
    for (std::size_t b0 = 0; b0 < ng; b0 += BLOCK_GROUPS) {
        std::size_t nm = 0;
        for (std::size_t gi = b0; gi < std::min(ng, b0 + BLOCK_GROUPS); ++gi)
            nm += count[gi] >= 2 ? static_cast<std::size_t>(count[gi]) : 0;
        room = std::max(room, nm);
    }
    struct Block {
        std::size_t b0 = 0, b1 = 0;  // its groups
        std::vector<float> fm, sm, absd, aw, anw;
        std::vector<std::size_t> at;  // the first member of each group of the block in the buffers
        std::vector<GroupTerms> terms;
    };
    std::array<Block, 2> blocks;
    for (Block& b : blocks) {
        for (std::vector<float>* v : {&b.fm, &b.sm, &b.absd, &b.aw, &b.anw}) v->resize(room);
        b.at.resize(BLOCK_GROUPS + 1);
        b.terms.resize(BLOCK_GROUPS);
    }
    // The places of block k's members in its buffers.
    const auto lay_out = [&](std::size_t k) {
        Block& b = blocks[k % 2];
        b.b0 = k * BLOCK_GROUPS;
        b.b1 = std::min(ng, b.b0 + BLOCK_GROUPS);
        b.at[0] = 0;
        for (std::size_t gi = b.b0; gi < b.b1; ++gi) {
            const int m = count[gi];
            b.at[gi - b.b0 + 1] = b.at[gi - b.b0] + (m >= 2 ? static_cast<std::size_t>(m) : 0);
        }
    };
    const auto work_out = [&](Block& b, std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j) {
            const int m = count[b.b0 + j];
            if (m < 2) continue;
            const std::size_t o = b.at[j];
            const int* mem = g.members.data() + g.groups[b.b0 + j].first;
            for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i) {
                const std::size_t p = static_cast<std::size_t>(mem[i]);
                b.fm[o + i] = f2[p];
                b.sm[o + i] = sig[p];
            }
            b.terms[j] = group_terms(m, b.fm.data() + o, b.sm.data() + o, b.absd.data() + o, b.aw.data() + o,
                                     b.anw.data() + o);
        }
    };
    const auto add_up = [&](const Block& b) {
        // The sums in a local copy through the block (see add_members).
        Stats acc = st;
        for (std::size_t j = 0; j < b.b1 - b.b0; ++j) {
            const Group& gr = g.groups[b.b0 + j];
            if (gr.opener >= limit) continue;
            const int m = count[b.b0 + j];
            if (m < 2) {
                add_independent(f2[static_cast<std::size_t>(gr.opener)], sig[static_cast<std::size_t>(gr.opener)], m, acc);
                continue;
            }
            add_independent(b.terms[j].mean, b.terms[j].sigma, m, acc);
            const std::size_t o = b.at[j];
            add_members(m, b.fm.data() + o, b.absd.data() + o, b.aw.data() + o, b.anw.data() + o, b.terms[j], acc);
        }
        st = acc;
    };
    lay_out(0);
    for (std::size_t k = 0; k <= nb; ++k) {
        // Task 0 adds block k - 1 and then lays out block k + 1 in the buffers block k - 1
        // leaves; the others work out block k.
        Block& now = blocks[k % 2];
        const std::size_t pieces = k < nb ? (now.b1 - now.b0 + PIECE - 1) / PIECE : 0;
        base::run_tasks(1 + pieces, [&](std::size_t t) {
            if (t == 0) {
                if (k > 0) add_up(blocks[(k - 1) % 2]);
                if (k + 1 < nb) lay_out(k + 1);
                return;
            }
            const std::size_t from = (t - 1) * PIECE;
            work_out(now, from, std::min(from + PIECE, now.b1 - now.b0));
        });
    }
}

}  // namespace

void merging_sums(const Grouping& g, int limit, std::span<const float> f2, std::span<const float> sig, bool merge,
                  Stats& st, std::vector<MergedLine>* merged) {
    start_stats(g, limit, st);
    constexpr int SHARED_FROM = 1 << 17;
    if (!merge && static_cast<std::size_t>(std::max(limit, 0)) >= base::shared_from(SHARED_FROM) && base::worker_count() > 1) {
        shared_merging_sums(g, limit, f2, sig, st);
        finish_stats(st);
        return;
    }
    // Each group's values side by side in member order; the members of a group lie close
    // together on a theta-sorted list, so the reads stay near one another.
    std::vector<float> fm, sm, absd, aw, anw;
    for (const Group& gr : g.groups) {
        if (gr.opener >= limit) continue;
        const int m = members_below(g, gr, limit);
        if (!merge && m < 2) {
            add_independent(f2[static_cast<std::size_t>(gr.opener)], sig[static_cast<std::size_t>(gr.opener)], m, st);
            continue;
        }
        const std::size_t um = static_cast<std::size_t>(m);
        if (absd.size() < um) {
            fm.resize(um);
            sm.resize(um);
            absd.resize(um);
            aw.resize(um);
            anw.resize(um);
        }
        const int* mem = g.members.data() + gr.first;
        for (std::size_t i = 0; i < um; ++i) {
            const std::size_t p = static_cast<std::size_t>(mem[i]);
            fm[i] = f2[p];
            sm[i] = sig[p];
        }
        const float* f = fm.data();
        const float* s = sm.data();
        const GroupTerms t = group_terms(m, f, s, absd.data(), aw.data(), anw.data());
        add_independent(t.mean, t.sigma, m, st);
        add_members(m, f, absd.data(), aw.data(), anw.data(), t, st);
        if (merge) {
            float f2_mean = 0.0f, sum_weight = 0.0f;
            if (!t.zero)
                for (int i = 0; i < m; ++i) {
                    f2_mean += f[i] / (s[i] * s[i]);
                    sum_weight += 1.0f / (s[i] * s[i]);
                }
            GLOBAL_VARIABLES::F2_MEAN = t.zero ? t.mean : f2_mean / sum_weight;
            if (merged) merged->push_back(MergedLine{gr.opener, GLOBAL_VARIABLES::F2_MEAN, t.sigma});
        }
    }
    finish_stats(st);
}

ShellSums::ShellSums(const Grouping& g, std::span<const float> f2, std::span<const float> sig)
    : g_(g), f2_(f2), sig_(sig) {
    const std::size_t nm = g.members.size();
    fm_.resize(nm);
    sm_.resize(nm);
    absd_.resize(nm);
    aw_.resize(nm);
    anw_.resize(nm);
    for (std::size_t i = 0; i < nm; ++i) {
        const std::size_t p = static_cast<std::size_t>(g.members[i]);
        fm_[i] = f2[p];
        sm_[i] = sig[p];
    }
    terms_.resize(g.groups.size());
    for (std::size_t gi = 0; gi < g.groups.size(); ++gi) {
        const Group& gr = g.groups[gi];
        if (gr.count < 2) continue;
        const std::size_t o = static_cast<std::size_t>(gr.first);
        const GroupTerms t = group_terms(gr.count, fm_.data() + o, sm_.data() + o, absd_.data() + o, aw_.data() + o,
                                         anw_.data() + o);
        terms_[gi] = Terms{t.mean, t.v, t.sigma, t.zero};
    }
}

void ShellSums::sums(int limit, Stats& st) const {
    start_stats(g_, limit, st);
    std::vector<float> absd, aw, anw;
    for (std::size_t gi = 0; gi < g_.groups.size(); ++gi) {
        const Group& gr = g_.groups[gi];
        if (gr.opener >= limit) continue;
        const int m = members_below(g_, gr, limit);
        const std::size_t o = static_cast<std::size_t>(gr.first);
        const float* f = fm_.data() + o;
        if (m < 2) {
            add_independent(f2_[static_cast<std::size_t>(gr.opener)], sig_[static_cast<std::size_t>(gr.opener)], m, st);
            continue;
        }
        if (m == gr.count) {
            const Terms& t = terms_[gi];
            add_independent(t.mean, t.sigma, m, st);
            add_members(m, f, absd_.data() + o, aw_.data() + o, anw_.data() + o, GroupTerms{t.mean, t.v, t.sigma, t.zero}, st);
            continue;
        }
        // A group cut by the limit: its terms over the members below it.
        const std::size_t um = static_cast<std::size_t>(m);
        if (absd.size() < um) {
            absd.resize(um);
            aw.resize(um);
            anw.resize(um);
        }
        const GroupTerms t = group_terms(m, f, sm_.data() + o, absd.data(), aw.data(), anw.data());
        add_independent(t.mean, t.sigma, m, st);
        add_members(m, f, absd.data(), aw.data(), anw.data(), t, st);
    }
    finish_stats(st);
}

bool theta_ascending() {
    const int n = HKL_MODULE::N_REF;
    if (n <= 1) return true;
    const float* t = HKL_MODULE::THETA_HKL.data();
    for (int i = 1; i < n; ++i)
        if (t[i] < t[i - 1]) return false;
    return true;
}

}  // namespace SEARCH_HKL_INTERNAL
