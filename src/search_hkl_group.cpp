// Grouping of equivalent reflections, agreement sums and the theta order of the list, shared
// by the merging, completeness and Friedel-pair routines (src/search_hkl_internal.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl_internal.h"
#include "src/sort.h"
#include "zanf/Numeric_Tools.h"

namespace SEARCH_HKL_INTERNAL {

using Hkl_Tools::Hkl3;

// Reduces the group to its distinct rotation matrices. Translations are left out, so operators
// that differ only by their translation collapse into one entry of rots_, and canonical does less
// work per reflection.
KeyMaker::KeyMaker(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel) {
    // The operators Are_Equivalent_Hkl looks at: the reduced set, and for a centric group the
    // inversion images that follow it.
    const int reduced = spg.NUM_REDUCED_OPS;
    int n = spg.CENTRE_CODE == 1 ? reduced : 2 * reduced;
    // With 4 reduced operators n is 4 when CENTRE_CODE is 1 and 8 otherwise. The clamp keeps the
    // loop inside SYMOP when the record holds fewer operators than that.
    n = std::clamp(n, 0, static_cast<int>(spg.SYMOP.size()));
    for (int i = 0; i < n; ++i) {
        const Hkl_Tools::Rot3& r = spg.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
        if (std::find(rots_.begin(), rots_.end(), r) == rots_.end()) rots_.push_back(r);
        // Adding -R puts h and -h in the same class. Where the inversion images are already among
        // the operators, the search finds -R and nothing is added twice.
        if (friedel) {
            Hkl_Tools::Rot3 m = r;
            for (auto& row : m)
                for (auto& x : row) x = -x;
            if (std::find(rots_.begin(), rots_.end(), m) == rots_.end()) rots_.push_back(m);
        }
    }
}

// Picks one representative per class: the lexicographically largest image of h. Equivalent
// reflections have the same set of images when the rotations form a group, so they get the same
// representative. With the rotations 1 and -1, both (-1,2,0) and (1,-2,0) give (1,-2,0).
Hkl3 KeyMaker::canonical(const Hkl3& h) const {
    // Without rotations each index stands for itself, so only identical indices share a class.
    if (rots_.empty()) return h;
    // The row vector h R, written out: this runs for every reflection and every rotation.
    auto image = [&h](const Hkl_Tools::Rot3& r) {
        return Hkl3{h[0] * r[0][0] + h[1] * r[1][0] + h[2] * r[2][0], h[0] * r[0][1] + h[1] * r[1][1] + h[2] * r[2][1],
                    h[0] * r[0][2] + h[1] * r[1][2] + h[2] * r[2][2]};
    };
    Hkl3 best = image(rots_[0]);
    for (std::size_t i = 1; i < rots_.size(); ++i) {
        const Hkl3 t = image(rots_[i]);
        if (t[0] > best[0] || (t[0] == best[0] && (t[1] > best[1] || (t[1] == best[1] && t[2] > best[2])))) best = t;
    }
    return best;
}

// Tells whether each index, once shifted by 2^20, fits a 21-bit field. Both limits are excluded,
// which leaves shifted values from 1 to 2097151.
bool KeyMaker::packable(const Hkl3& h) {
    constexpr int lim = 1 << 20;
    return h[0] > -lim && h[0] < lim && h[1] > -lim && h[1] < lim && h[2] > -lim && h[2] < lim;
}

// Places the shifted indices in bits 42-62, 21-41 and 0-20. The offset makes negative indices
// positive, so comparing keys orders them as comparing h, then k, then l would. Distinct triples
// give distinct keys only for indices that packable accepts; beyond that the fields overlap.
std::uint64_t KeyMaker::pack(const Hkl3& h) {
    constexpr std::int64_t off = 1 << 20;
    return (static_cast<std::uint64_t>(h[0] + off) << 42) | (static_cast<std::uint64_t>(h[1] + off) << 21) |
           static_cast<std::uint64_t>(h[2] + off);
}

namespace {

// Stable LSD radix sort by the 63-bit key (positions come in ascending, so equal keys keep
// them ascending): 16-bit digits, passes whose digit is the same everywhere skipped.
void radix_sort(std::vector<std::pair<std::uint64_t, int>>& v) {
    std::vector<std::pair<std::uint64_t, int>> tmp(v.size());
    // The exclusive or of these two marks the bits in which the keys differ. If h runs only from 0
    // to 63, for instance, the digit at shift 48 is the same for all keys and its pass is dropped.
    std::uint64_t all_or = 0, all_and = ~std::uint64_t{0};
    for (const auto& e : v) {
        all_or |= e.first;
        all_and &= e.first;
    }
    // One slot more than the 65536 digit values: counting at digit + 1 makes count[d], after the
    // running sum, the first output place of digit d.
    std::vector<std::size_t> count(65537);
    for (int shift = 0; shift < 64; shift += 16) {
        if ((((all_or ^ all_and) >> shift) & 0xFFFF) == 0) continue;
        std::fill(count.begin(), count.end(), 0);
        for (const auto& e : v) ++count[((e.first >> shift) & 0xFFFF) + 1];
        for (std::size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
        // Reading forwards and advancing the slot after each write keeps equal digits in their
        // previous order. Later passes rely on this to preserve the work of earlier ones.
        for (const auto& e : v) tmp[count[(e.first >> shift) & 0xFFFF]++] = e;
        v.swap(tmp);
    }
}

// Cuts the classes, given as runs of positions ascending, into groups.
template <class RunOf>
void cut_classes(int n_runs, RunOf run_of, int n, std::span<const int> h, std::span<const int> k,
                 std::span<const int> l, std::span<const float> theta, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                 bool window, Grouping& out) {
    // Groups in creation order, then renumbered by opener position.
    std::vector<Group> made;
    made.reserve(static_cast<std::size_t>(n_runs));
    for (int r = 0; r < n_runs; ++r) {
        const auto [first, count] = run_of(r);
        int i = first;
        const int end = first + count;
        while (i < end) {
            const int p = out.members[static_cast<std::size_t>(i)];
            const std::size_t up = static_cast<std::size_t>(p);
            // Only a reflection about to open a group is tested for absence; those taken in by an
            // opener are not tested again.
            if (Hkl_Tools::Is_Absent_Hkl(Hkl3{h[up], k[up], l[up]}, spg)) {
                out.rejected.push_back(p);
                ++i;
                continue;
            }
            int j = i + 1;
            if (window) {
                // The window is measured from the opener, not from the previous member, and closes
                // at the first reflection outside it. Thetas 10.0, 10.1, 10.3, 10.05 in position
                // order give three groups: the first two together, then 10.3 alone, then 10.05
                // alone, which does not rejoin the first.
                const float t0 = theta[up];
                while (j < end && !(std::fabs(theta[static_cast<std::size_t>(out.members[static_cast<std::size_t>(j)])] - t0) > 0.2f)) ++j;
            } else {
                j = end;
            }
            made.push_back(Group{p, i, j - i});
            i = j;
        }
    }
    // Rejections were collected class by class; merging_sums needs them ascending for its binary
    // search.
    std::sort(out.rejected.begin(), out.rejected.end());
    // Renumber by opener: one bucket per position.
    std::vector<int> at(static_cast<std::size_t>(n), -1);
    // A position opens at most one group, so no bucket is overwritten. Walking the buckets then
    // yields the groups by ascending opener without a comparison sort, while first still points
    // into the unchanged members.
    for (std::size_t g = 0; g < made.size(); ++g) at[static_cast<std::size_t>(made[g].opener)] = static_cast<int>(g);
    out.groups.clear();
    out.groups.reserve(made.size());
    for (int p = 0; p < n; ++p)
        if (at[static_cast<std::size_t>(p)] >= 0) out.groups.push_back(made[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])]);
}

}  // namespace

// Sorts the positions by canonical index, marks each stretch of equal indices as a run, and lets
// cut_classes turn the runs into groups. Positions ascend within a run, so the opener is the
// lowest position of its group. With n zero or negative, out comes back empty.
void group_equivalents(int n, std::span<const int> h, std::span<const int> k, std::span<const int> l,
                       std::span<const float> theta, const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel,
                       bool window, Grouping& out) {
    out = Grouping{};
    n = std::max(n, 0);
    if (n == 0) return;
    const KeyMaker keys(spg, friedel);
    out.members.resize(static_cast<std::size_t>(n));
    std::vector<std::pair<int, int>> runs;
    // Packed keys first; indices too large to pack take the triple comparison instead.
    std::vector<std::pair<std::uint64_t, int>> kp(static_cast<std::size_t>(n));
    bool packable = true;
    // Stops at the first index out of range. The key packed for it is meaningless, but the other
    // branch does not use kp's keys.
    for (int p = 0; p < n && packable; ++p) {
        const std::size_t up = static_cast<std::size_t>(p);
        const Hkl3 c = keys.canonical(Hkl3{h[up], k[up], l[up]});
        packable = KeyMaker::packable(c);
        kp[up] = {KeyMaker::pack(c), p};
    }
    if (packable) {
        radix_sort(kp);
        for (int i = 0; i < n; ++i) {
            out.members[static_cast<std::size_t>(i)] = kp[static_cast<std::size_t>(i)].second;
            // A change of key opens a run of length 0, which the next line counts up: keys A A B
            // give the runs {0,2} and {2,1}.
            if (i == 0 || kp[static_cast<std::size_t>(i)].first != kp[static_cast<std::size_t>(i - 1)].first) runs.push_back({i, 0});
            ++runs.back().second;
        }
    } else {
        kp = {};
        std::vector<Hkl3> canon(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) {
            const std::size_t up = static_cast<std::size_t>(p);
            canon[up] = keys.canonical(Hkl3{h[up], k[up], l[up]});
        }
        std::vector<int> idx(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) idx[static_cast<std::size_t>(p)] = p;
        std::sort(idx.begin(), idx.end(), [&](int a, int b) {
            const Hkl3& x = canon[static_cast<std::size_t>(a)];
            const Hkl3& y = canon[static_cast<std::size_t>(b)];
            // std::sort is not stable, so the position is the last criterion. This gives the same
            // order as the radix sort, and hence the same openers.
            return std::tie(x[0], x[1], x[2], a) < std::tie(y[0], y[1], y[2], b);
        });
        for (int i = 0; i < n; ++i) {
            out.members[static_cast<std::size_t>(i)] = idx[static_cast<std::size_t>(i)];
            if (i == 0 || canon[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])] !=
                              canon[static_cast<std::size_t>(idx[static_cast<std::size_t>(i - 1)])])
                runs.push_back({i, 0});
            ++runs.back().second;
        }
    }
    cut_classes(static_cast<int>(runs.size()), [&](int r) { return runs[static_cast<std::size_t>(r)]; }, n, h, k, l,
                theta, spg, window, out);
}

// Weights each F2 by 1/sigma^2 and returns 1 over the summed weights as variance. F2 of 100 and
// 110 with sigmas 1 and 2 give w = 1.25, weights 0.8 and 0.2, mean 102 and v = 0.8. The members
// must not be empty.
void group_mean(std::span<const int> members, std::span<const float> f2, std::span<const float> sig, float& mean,
                float& v, bool& zero_sigma) {
    zero_sigma = false;
    int nz = 0;
    float zsum = 0.0f;
    for (int p : members)
        if (sig[static_cast<std::size_t>(p)] == 0.0f) {
            zero_sigma = true;
            ++nz;
            zsum += f2[static_cast<std::size_t>(p)];
        }
    if (zero_sigma) {
        // An exact measurement decides the mean alone; the group's variance is 0.
        mean = zsum / static_cast<float>(nz);
        v = 0.0f;
        return;
    }
    float w = 0.0f;
    for (int p : members) {
        const float s = sig[static_cast<std::size_t>(p)];
        w += 1.0f / (s * s);
    }
    mean = 0.0f;
    for (int p : members) {
        const float s = sig[static_cast<std::size_t>(p)];
        const float weight = (1.0f / (s * s)) / w;
        mean += f2[static_cast<std::size_t>(p)] * weight;
    }
    v = 1.0f / w;
}

// Accumulates the statistics over positions below limit, so a grouping of a longer list can serve
// for its first part. Groups opened at or after limit are left out, and the others are shortened
// to their members below it.
void merging_sums(const Grouping& g, int limit, std::span<const float> f2, std::span<const float> sig, bool merge,
                  Stats& st, std::vector<MergedLine>* merged) {
    st = Stats{};
    st.N_REF = limit;
    // The count of rejected positions below limit: for 2, 5, 9 and a limit of 6 it is 2.
    st.N_REJECTED = static_cast<int>(std::lower_bound(g.rejected.begin(), g.rejected.end(), limit) - g.rejected.begin());
    for (const Group& gr : g.groups) {
        if (gr.opener >= limit) continue;
        // Members ascend, so those below limit come first. The opener itself is below it, so m is
        // at least 1 and group_mean gets a non-empty span.
        int m = 0;
        while (m < gr.count && g.members[static_cast<std::size_t>(gr.first + m)] < limit) ++m;
        const std::span<const int> mem(g.members.data() + gr.first, static_cast<std::size_t>(m));
        ++st.N_OK;
        // The intensity counts and averages take the opener's values, not the group mean.
        const float fo = f2[static_cast<std::size_t>(gr.opener)];
        const float so = sig[static_cast<std::size_t>(gr.opener)];
        if (fo > 2.0f * so) ++st.N_OK_2;
        if (fo > 1.4142135f * so) ++st.N_OK_SQ2;
        if (fo > 3.0f * so) ++st.N_OK_3;
        if (fo < 0.0001f) ++st.N_OK_NEG;
        st.SUM_SIG += so;
        st.AVER_SIG += so;
        st.SUM_F2 += fo;
        st.AVER_I += fo;
        if (so != 0.0f) st.AVER_I_SIG += fo / so;
        st.REDUNDANCY_SUM += m;
        // When merging, single reflections go on too, since each needs its merged line. They then
        // add to SUM_AN while their own deviation is 0 up to rounding.
        if (!merge && m < 2) continue;
        float mean = 0.0f, v = 0.0f;
        bool zero = false;
        group_mean(mem, f2, sig, mean, v, zero);
        float f2_mean = 0.0f, sum_weight = 0.0f;
        for (int p : mem) {
            const float fk = f2[static_cast<std::size_t>(p)];
            const float sk = sig[static_cast<std::size_t>(p)];
            const float d = mean - fk;
            ++st.NS;
            st.F2_SUM += std::fabs(d);
            st.SUM_AN += fk;
            // An exact group has v = 0 and may hold sigmas of 0, so the weighted sums skip it and
            // avoid the division.
            if (!zero) {
                st.SUM_AW += v * (d * d) / (sk * sk);
                const float q = fk / sk;
                st.SUM_ANW += v * (q * q);
                f2_mean += fk / (sk * sk);
                sum_weight += 1.0f / (sk * sk);
            }
        }
        const float sigma = std::sqrt(v);
        st.AVER_SIG_EQUIV += sigma;
        if (merge) {
            GLOBAL_VARIABLES::F2_MEAN = zero ? mean : f2_mean / sum_weight;
            if (merged) merged->push_back(MergedLine{gr.opener, GLOBAL_VARIABLES::F2_MEAN, sigma});
        }
    }
    // The floor of 1 keeps a zero or negative sum out of the denominator. For the pair 100 and 110
    // with sigmas 1 and 2, the deviations 2 and 8 over 210 give RINT 4.76.
    st.RINT = 100.0f * st.F2_SUM / std::max(1.0f, st.SUM_AN);
    st.RWINT = 100.0f * std::sqrt(st.SUM_AW / std::max(1.0f, st.SUM_ANW));
    st.RSIGMA = 100.0f * st.SUM_SIG / st.SUM_F2;
}

bool theta_ascending() {
    const int n = HKL_MODULE::N_REF;
    if (n <= 1) return true;
    const float* t = HKL_MODULE::THETA_HKL.data();
    // Equal neighbours count as ordered.
    for (int i = 1; i < n; ++i)
        if (t[i] < t[i - 1]) return false;
    return true;
}

void sort_by_theta(std::string_view out_word) {
    const int n = std::max(HKL_MODULE::N_REF, 0);
    std::unique_ptr<int[]> ordered;
    try {
        ordered = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        GLOBAL_VARIABLES::IER = 1;
        WRITE_ALLOC_ERROR("ordered_array");
    }
    GLOBAL_VARIABLES::IER = 0;
    const std::span<int> order(ordered.get(), static_cast<std::size_t>(n));
    const std::span<float> keys(HKL_MODULE::THETA_HKL.data(), static_cast<std::size_t>(n));
    // The order array starts uninitialised, so SORT has to fill it before SORT_ARRAYS reads it.
    Numeric_Tools::SORT(keys, n, order);
    SORT_ARRAYS("sort_theta", "+", order, keys, out_word);
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = true;
}

}  // namespace SEARCH_HKL_INTERNAL
