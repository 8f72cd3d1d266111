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
#include "src/sort.h"
#include "zanf/Numeric_Tools.h"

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

void sort_by_theta(std::string_view out_word) {
    SORT_LIST_BY_KEY("sort_theta", "+", HKL_MODULE::THETA_HKL, out_word, "ordered_array");
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = true;
}

}  // namespace SEARCH_HKL_INTERNAL
