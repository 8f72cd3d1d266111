// The canonical keys and the classes of equivalent reflections (src/hkl_classes.h).
#include "src/hkl_classes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <limits>
#include <mutex>
#include <span>
#include <utility>

#include "base/Blocks.h"
#include "base/Parallel.h"

namespace SEARCH_HKL_INTERNAL {

using Hkl_Tools::Hkl3;

namespace {

bool signed_permutation(const Hkl_Tools::Rot3& r) {
    for (int i = 0; i < 3; ++i) {
        int row = 0, col = 0;
        for (int j = 0; j < 3; ++j) {
            if (r[i][j] < -1 || r[i][j] > 1 || r[j][i] < -1 || r[j][i] > 1) return false;
            row += r[i][j] != 0;
            col += r[j][i] != 0;
        }
        if (row != 1 || col != 1) return false;
    }
    return true;
}

Hkl_Tools::Rot3 product(const Hkl_Tools::Rot3& a, const Hkl_Tools::Rot3& b) {
    Hkl_Tools::Rot3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

// The rotations the canonical key runs over, and for a group of signed permutations holding
// every change of sign its plain permutations (taken on the absolute values).
struct RotationSet {
    std::vector<Hkl_Tools::Rot3> rots;
    std::vector<Hkl_Tools::Rot3> perms;
    bool abs_form = false;
    // The rotations a key is the largest image over: the permutations in the sign-free form.
    const std::vector<Hkl_Tools::Rot3>& used() const { return abs_form ? perms : rots; }
};

RotationSet rotation_set(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel) {
    RotationSet s;
    auto& rots = s.rots;
    // The operators Are_Equivalent_Hkl looks at: the reduced set, and for a centric group the
    // inversion images that follow it.
    const int reduced = spg.NUM_REDUCED_OPS;
    int n = spg.CENTRE_CODE == 1 ? reduced : 2 * reduced;
    n = std::clamp(n, 0, static_cast<int>(spg.SYMOP.size()));
    for (int i = 0; i < n; ++i) {
        const Hkl_Tools::Rot3& r = spg.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
        if (std::find(rots.begin(), rots.end(), r) == rots.end()) rots.push_back(r);
        if (friedel) {
            Hkl_Tools::Rot3 m = r;
            for (auto& row : m)
                for (auto& x : row) x = -x;
            if (std::find(rots.begin(), rots.end(), m) == rots.end()) rots.push_back(m);
        }
    }
    // A group of signed permutations holding every change of sign (the Laue classes mmm,
    // 4/mmm, m-3, m-3m on their usual axes): the largest image of h is the largest image of
    // (|h|, |k|, |l|) under the plain permutations of the group, which are few.
    bool signs = !rots.empty();
    for (const auto& r : rots) signs = signs && signed_permutation(r);
    for (int mask = 0; mask < 8 && signs; ++mask) {
        Hkl_Tools::Rot3 d{};
        for (int i = 0; i < 3; ++i) d[i][i] = (mask >> i) & 1 ? -1 : 1;
        signs = std::find(rots.begin(), rots.end(), d) != rots.end();
    }
    for (std::size_t a = 0; a < rots.size() && signs; ++a)
        for (std::size_t b = 0; b < rots.size() && signs; ++b)
            signs = std::find(rots.begin(), rots.end(), product(rots[a], rots[b])) != rots.end();
    if (signs) {
        for (const auto& r : rots) {
            bool plain = true;
            for (const auto& row : r)
                for (int x : row) plain = plain && x >= 0;
            if (plain) s.perms.push_back(r);
        }
        s.abs_form = true;
    }
    return s;
}

int spread_of(const std::vector<Hkl_Tools::Rot3>& rots) {
    int most = 1;
    for (const auto& r : rots)
        for (int j = 0; j < 3; ++j) most = std::max(most, std::abs(r[0][j]) + std::abs(r[1][j]) + std::abs(r[2][j]));
    return most;
}

}  // namespace

KeyMaker::KeyMaker(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel) {
    RotationSet s = rotation_set(spg, friedel);
    rots_ = std::move(s.rots);
    perms_ = std::move(s.perms);
    abs_form_ = s.abs_form;
}

Hkl3 KeyMaker::canonical(const Hkl3& h) const {
    if (rots_.empty()) return h;
    // The row vector h R, written out: this runs for every reflection and every rotation.
    auto image = [](const Hkl3& v, const Hkl_Tools::Rot3& r) {
        return Hkl3{v[0] * r[0][0] + v[1] * r[1][0] + v[2] * r[2][0], v[0] * r[0][1] + v[1] * r[1][1] + v[2] * r[2][1],
                    v[0] * r[0][2] + v[1] * r[1][2] + v[2] * r[2][2]};
    };
    auto larger = [](const Hkl3& t, const Hkl3& best) {
        return t[0] > best[0] || (t[0] == best[0] && (t[1] > best[1] || (t[1] == best[1] && t[2] > best[2])));
    };
    if (abs_form_) {
        const Hkl3 a{h[0] < 0 ? -h[0] : h[0], h[1] < 0 ? -h[1] : h[1], h[2] < 0 ? -h[2] : h[2]};
        Hkl3 best = image(a, perms_[0]);
        for (std::size_t i = 1; i < perms_.size(); ++i) {
            const Hkl3 t = image(a, perms_[i]);
            if (larger(t, best)) best = t;
        }
        return best;
    }
    Hkl3 best = image(h, rots_[0]);
    for (std::size_t i = 1; i < rots_.size(); ++i) {
        const Hkl3 t = image(h, rots_[i]);
        if (larger(t, best)) best = t;
    }
    return best;
}

int KeyMaker::spread() const { return spread_of(abs_form_ ? perms_ : rots_); }

bool KeyMaker::packable(const Hkl3& h) {
    constexpr int lim = 1 << 20;
    return h[0] > -lim && h[0] < lim && h[1] > -lim && h[1] < lim && h[2] > -lim && h[2] < lim;
}

std::uint64_t KeyMaker::pack(const Hkl3& h) {
    constexpr std::int64_t off = 1 << 20;
    return (static_cast<std::uint64_t>(h[0] + off) << 42) | (static_cast<std::uint64_t>(h[1] + off) << 21) |
           static_cast<std::uint64_t>(h[2] + off);
}

namespace {

// Stable LSD radix sort of (code << 32 | position) by the code, whose values lie below
// 2^bits: digits of at most 12 bits. Positions come in ascending, so equal codes keep them
// ascending.
void radix_sort(std::vector<std::uint64_t>& v, int bits) {
    const int passes = std::max(1, (bits + 11) / 12);
    const int digit = (bits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digit) - 1;
    std::vector<std::uint64_t> tmp(v.size());
    std::vector<std::size_t> count(static_cast<std::size_t>(mask) + 2);
    for (int p = 0; p < passes; ++p) {
        const int shift = 32 + p * digit;
        std::fill(count.begin(), count.end(), 0);
        for (const std::uint64_t e : v) ++count[((e >> shift) & mask) + 1];
        for (std::size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
        for (const std::uint64_t e : v) tmp[count[(e >> shift) & mask]++] = e;
        v.swap(tmp);
    }
}

int bits_for(std::uint64_t values) {
    int bits = 1;
    while (bits < 32 && (std::uint64_t{1} << bits) < values) ++bits;
    return bits;
}

// The classes of (code << 32 | position) sorted by code: members and runs in code order.
void runs_of_sorted(const std::vector<std::uint64_t>& kp, std::vector<int>& members,
                    std::vector<std::pair<int, int>>& runs) {
    const int n = static_cast<int>(kp.size());
    for (int i = 0; i < n; ++i) {
        const std::uint64_t e = kp[static_cast<std::size_t>(i)];
        members[static_cast<std::size_t>(i)] = static_cast<int>(e & 0xFFFFFFFFu);
        if (i == 0 || (e >> 32) != (kp[static_cast<std::size_t>(i - 1)] >> 32)) runs.push_back({i, 0});
        ++runs.back().second;
    }
}

// Puts the classes in the order of their first members. On a theta-sorted list the members
// of a class lie close together, so every later pass over the classes in this order reads
// the reflection arrays nearly in turn.
void order_by_first_member(int n, std::vector<int>& members, std::vector<std::pair<int, int>>& runs) {
    std::vector<int> at(static_cast<std::size_t>(n), -1);
    for (std::size_t r = 0; r < runs.size(); ++r)
        at[static_cast<std::size_t>(members[static_cast<std::size_t>(runs[r].first)])] = static_cast<int>(r);
    std::vector<int> out(members.size());
    std::vector<std::pair<int, int>> out_runs;
    out_runs.reserve(runs.size());
    int next = 0;
    for (int p = 0; p < n; ++p) {
        const int r = at[static_cast<std::size_t>(p)];
        if (r < 0) continue;
        const auto [first, count] = runs[static_cast<std::size_t>(r)];
        std::copy_n(members.begin() + first, count, out.begin() + next);
        out_runs.push_back({next, count});
        next += count;
    }
    members.swap(out);
    runs.swap(out_runs);
}

// Classes from a class number per position, numbered in the order of their first members:
// one counting pass puts each class's positions together, ascending.
void runs_of_numbers(std::span<const std::uint32_t> cls, int n_classes, std::vector<int>& members,
                     std::vector<std::pair<int, int>>& runs) {
    std::vector<int> start;
    base::resize_touched(start, static_cast<std::size_t>(n_classes) + 1);
    // The counts and the places are read and written at scattered places: each is asked for
    // some steps ahead (a member's place from its class's count as it stands then, in the
    // same line of the list or the next nearly always).
    constexpr std::size_t AHEAD = 16;
    const std::size_t n = cls.size();
    const std::uint32_t* const c = cls.data();
    int* const first = start.data();
    for (std::size_t p = 0; p < n; ++p) {
        if (p + AHEAD < n) __builtin_prefetch(first + c[p + AHEAD] + 1, 1);
        ++first[c[p] + 1];
    }
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    base::resize_touched(runs, static_cast<std::size_t>(n_classes));
    for (std::size_t k = 0; k < static_cast<std::size_t>(n_classes); ++k) runs[k] = {start[k], start[k + 1] - start[k]};
    int* const member = members.data();
    for (std::size_t p = 0; p < n; ++p) {
        if (p + 2 * AHEAD < n) __builtin_prefetch(first + c[p + 2 * AHEAD], 1);
        if (p + AHEAD < n) __builtin_prefetch(member + first[c[p + AHEAD]], 1);
        member[first[c[p]]++] = static_cast<int>(p);
    }
}

}  // namespace

void sort_classes(int n, std::span<const int> h, std::span<const int> k, std::span<const int> l,
                  const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel, std::vector<int>& members,
                  std::vector<std::pair<int, int>>& runs) {
    members.clear();
    runs.clear();
    n = std::max(n, 0);
    if (n == 0) return;
    const RotationSet set = rotation_set(spg, friedel);
    // The members are made only once the codes' own work is done: a list of the length of
    // the list fewer at the peak.
    // A dense code of the canonical triple in 32 bits: its components lie within +-B, B the
    // largest |index| times the spread of the rotations, so the code of an image, written in
    // base 2B + 1, orders images as their triples do. That code is linear in h: the code of
    // h R is h times one integer row per rotation, and the canonical code is the largest of
    // these products.
    // The largest |index| from the least and the largest index: plain minima and maxima of
    // 32-bit integers run on several reflections at once, and a long list a stretch on each
    // thread.
    int least = 0, largest = 0;
    std::mutex seen;
    base::run_pieces(static_cast<std::size_t>(n), std::size_t{1} << 16, [&](std::size_t from, std::size_t to) {
        int lo = 0, hi = 0;
        for (std::size_t p = from; p < to; ++p) {
            lo = std::min({lo, h[p], k[p], l[p]});
            hi = std::max({hi, h[p], k[p], l[p]});
        }
        const std::lock_guard<std::mutex> hold(seen);
        least = std::min(least, lo);
        largest = std::max(largest, hi);
    });
    const long long most = std::max(-static_cast<long long>(least), static_cast<long long>(largest));
    static const std::vector<Hkl_Tools::Rot3> identity{Hkl_Tools::Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
    const std::vector<Hkl_Tools::Rot3>& used = set.rots.empty() ? identity : set.used();
    const long long bound = most * spread_of(used);
    const long long width = 2 * bound + 1;
    if (bound <= 800 && width * width * width <= (1LL << 32)) {
        const std::int64_t w = width;
        std::vector<std::array<std::int64_t, 3>> rows(used.size());
        for (std::size_t r = 0; r < used.size(); ++r)
            for (int j = 0; j < 3; ++j)
                rows[r][static_cast<std::size_t>(j)] = (used[r][j][0] * w + used[r][j][1]) * w + used[r][j][2];
        const std::int64_t offset = bound * (w * w + w + 1);
        const bool abs_form = set.abs_form && !set.rots.empty();
        const std::size_t nr = rows.size();
        // Not filled before the pass that writes every code (on several threads, each touching
        // its own part first).
        base::Block<std::uint32_t> code_block = base::uninitialised_array<std::uint32_t>(static_cast<std::size_t>(n));
        const std::span<std::uint32_t> code(code_block.get(), static_cast<std::size_t>(n));
        // The codes a stretch of reflections at a time, each rotation in turn over the whole
        // stretch, so that one rotation's products are made for several reflections at once.
        // In double precision: the indices, the rows and every product and sum are integers
        // far below 2^53 (a code lies within +-2^32), so each is exact and the largest is the
        // same as in integers. A long list is coded on several threads, a run of stretches
        // each, with the least and largest codes of each run joined at the end.
        constexpr std::size_t STRETCH = 256;
        const std::size_t un = static_cast<std::size_t>(n);
        std::mutex joined;
        std::uint32_t lo = std::numeric_limits<std::uint32_t>::max(), hi = 0;
        base::run_pieces((un + STRETCH - 1) / STRETCH, 256, [&](std::size_t s0, std::size_t s1) {
            double fa[STRETCH], fb[STRETCH], fc[STRETCH], best[STRETCH];
            std::uint32_t run_lo = std::numeric_limits<std::uint32_t>::max(), run_hi = 0;
            for (std::size_t p0 = s0 * STRETCH; p0 < std::min(un, s1 * STRETCH); p0 += STRETCH) {
                const std::size_t m = std::min(STRETCH, un - p0);
                for (std::size_t i = 0; i < m; ++i) {
                    int a = h[p0 + i], b = k[p0 + i], c = l[p0 + i];
                    if (abs_form) {
                        a = a < 0 ? -a : a;
                        b = b < 0 ? -b : b;
                        c = c < 0 ? -c : c;
                    }
                    fa[i] = a;
                    fb[i] = b;
                    fc[i] = c;
                }
                for (std::size_t r = 0; r < nr; ++r) {
                    const double x = static_cast<double>(rows[r][0]), y = static_cast<double>(rows[r][1]),
                                 z = static_cast<double>(rows[r][2]);
                    if (r == 0) {
                        for (std::size_t i = 0; i < m; ++i) best[i] = fa[i] * x + fb[i] * y + fc[i] * z;
                    } else {
                        for (std::size_t i = 0; i < m; ++i) {
                            const double v = fa[i] * x + fb[i] * y + fc[i] * z;
                            best[i] = v > best[i] ? v : best[i];
                        }
                    }
                }
                for (std::size_t i = 0; i < m; ++i) {
                    const std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::int64_t>(best[i]) + offset);
                    code[p0 + i] = v;
                    run_lo = std::min(run_lo, v);
                    run_hi = std::max(run_hi, v);
                }
            }
            const std::lock_guard<std::mutex> hold(joined);
            lo = std::min(lo, run_lo);
            hi = std::max(hi, run_hi);
        });
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        if (span <= (std::uint64_t{1} << 23) && span <= 16 * static_cast<std::uint64_t>(n) + 65536) {
            // Few enough codes for a table (and not many more than reflections): each class
            // is numbered when its first member comes, so the classes come in the order of
            // their first members. The table is read at scattered places: each place is
            // fetched some steps ahead. A position's class number takes the place of its
            // code, read for the last time there, so that no third list of the length of the
            // list is held beside the members and the table.
            std::vector<int> number;
            base::resize_touched(number, static_cast<std::size_t>(span), -1);
            const std::span<std::uint32_t> cls = code;
            int n_classes = 0;
            constexpr std::size_t ahead = 24;
            const std::size_t un = static_cast<std::size_t>(n);
            for (std::size_t p = 0; p < un; ++p) {
                if (p + ahead < un) __builtin_prefetch(number.data() + (code[p + ahead] - lo), 1);
                int& c = number[code[p] - lo];
                if (c < 0) c = n_classes++;
                cls[p] = static_cast<std::uint32_t>(c);
            }
            number = {};
            base::resize_touched(members, static_cast<std::size_t>(n));
            runs_of_numbers(cls, n_classes, members, runs);
            return;
        }
        std::vector<std::uint64_t> kp(static_cast<std::size_t>(n));
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p)
            kp[p] = static_cast<std::uint64_t>(code[p] - lo) << 32 | static_cast<std::uint32_t>(p);
        code_block.reset();
        radix_sort(kp, bits_for(span));
        members.resize(static_cast<std::size_t>(n));
        runs_of_sorted(kp, members, runs);
        kp = {};
        order_by_first_member(n, members, runs);
        return;
    }
    // Larger indices: the canonical triples and their own range first.
    const KeyMaker keys(spg, friedel);
    std::vector<Hkl3> canon(static_cast<std::size_t>(n));
    Hkl3 lo{}, hi{};
    for (int p = 0; p < n; ++p) {
        const std::size_t up = static_cast<std::size_t>(p);
        const Hkl3 c = keys.canonical(Hkl3{h[up], k[up], l[up]});
        canon[up] = c;
        for (int j = 0; j < 3; ++j) {
            if (p == 0 || c[j] < lo[j]) lo[j] = c[j];
            if (p == 0 || c[j] > hi[j]) hi[j] = c[j];
        }
    }
    const std::uint64_t w1 = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi[1]) - lo[1] + 1);
    const std::uint64_t w2 = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi[2]) - lo[2] + 1);
    const std::uint64_t w0 = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi[0]) - lo[0] + 1);
    const bool dense = w0 < (1u << 21) && w1 < (1u << 21) && w2 < (1u << 21) && w0 * w1 * w2 <= (std::uint64_t{1} << 32);
    if (dense) {
        std::vector<std::uint64_t> kp(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) {
            const Hkl3& c = canon[static_cast<std::size_t>(p)];
            const std::uint64_t code = (static_cast<std::uint64_t>(c[0] - lo[0]) * w1 + static_cast<std::uint64_t>(c[1] - lo[1])) * w2 +
                                       static_cast<std::uint64_t>(c[2] - lo[2]);
            kp[static_cast<std::size_t>(p)] = code << 32 | static_cast<std::uint32_t>(p);
        }
        canon = {};
        radix_sort(kp, bits_for(w0 * w1 * w2));
        members.resize(static_cast<std::size_t>(n));
        runs_of_sorted(kp, members, runs);
    } else {
        std::vector<int> idx(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) idx[static_cast<std::size_t>(p)] = p;
        std::sort(idx.begin(), idx.end(), [&](int a, int b) {
            const Hkl3& x = canon[static_cast<std::size_t>(a)];
            const Hkl3& y = canon[static_cast<std::size_t>(b)];
            return std::tie(x[0], x[1], x[2], a) < std::tie(y[0], y[1], y[2], b);
        });
        members.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            members[static_cast<std::size_t>(i)] = idx[static_cast<std::size_t>(i)];
            if (i == 0 || canon[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])] !=
                              canon[static_cast<std::size_t>(idx[static_cast<std::size_t>(i - 1)])])
                runs.push_back({i, 0});
            ++runs.back().second;
        }
    }
    order_by_first_member(n, members, runs);
}

}  // namespace SEARCH_HKL_INTERNAL
