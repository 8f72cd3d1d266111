// Generation of reflection lists: the unique generators, the asymmetric-unit range, the full
// box, and the sorted lists with grouped equivalents.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "base/Round.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Hkl_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Hkl_Tools {

namespace {

using detail::Asu_Region;

struct Box {
    Hkl3 lo{};
    Hkl3 hi{};
};

// nint(2 a smax + 1) per axis, single precision.
Hkl3 box_max(const Cell_Type& Cell, float smax) {
    Hkl3 m{};
    for (int i = 0; i < 3; ++i) m[i] = base::nint(2.0f * Cell.cell[i] * smax + 1.0f);
    return m;
}

// The lower loop limits of the half box of the group in its region (the upper ones are the
// maxima).
Hkl3 half_box_min(const SpaceGroup_Record& SpG, Asu_Region region, const Hkl3& mx, bool full_triclinic) {
    const int n = SpG.SG_NUMBER;
    const Hkl3 zero{};
    // The orbit rule (rhombohedral axes, or axes no region fits): the largest triple of the
    // orbit, whose h is >= 0.
    if (region == Asu_Region::Rhombohedral || region == Asu_Region::Orbit) return Hkl3{0, -mx[1], -mx[2]};
    if (n < 1 || n > 230 || n <= 2) {
        if (n == 1 && full_triclinic) return Hkl3{-mx[0], -mx[1], -mx[2]};
        return Hkl3{-mx[0], -mx[1], 0};
    }
    if (n <= 15) {
        if (detail::unique_axis_letter(SpG.TABLE_SETTING) == 'a') return Hkl3{0, -mx[1], 0};
        return Hkl3{-mx[0], 0, 0};
    }
    if (n >= 143 && n <= 148) return Hkl3{0, -mx[1], 0};
    if (detail::trigonal_kind(n) == 'a') return Hkl3{0, 0, -mx[2]};
    return zero;
}

float stl_of(const Hkl3& h, const Cell_Type& Cell) { return Sin_Theta_Lambda(h, Cell); }

// The product of two indices as a real, taken in 64 bits: the indices of a long cell axis
// can pass 46340, whose square no longer fits an int; below that it is the int product's
// value exactly.
float product(int a, int b) { return static_cast<float>(static_cast<long long>(a) * b); }

// A triple packed into 64 bits; the order of the packed values is the lexicographic order
// of the triples (indices within +-2^20).
std::uint64_t pack(const Hkl3& h) {
    constexpr std::int64_t off = 1 << 20;
    return (static_cast<std::uint64_t>(h[0] + off) << 42) | (static_cast<std::uint64_t>(h[1] + off) << 21) |
           static_cast<std::uint64_t>(h[2] + off);
}

struct Collected {
    std::vector<Hkl3> hkl;
    std::vector<int> mult;
    std::vector<float> stl;
    std::vector<int> order;  // 1-based positions in output order
};

// The steps shared by the three unique generators: collects the representatives and orders
// them. Returns the count.
int collect_unique(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1, float Value2,
                   std::string_view Limit_Kind, int capacity, std::optional<bool> No_Sort, bool* Complete,
                   const Hkl_Limits* Limits, bool As_Given, Collected& out) {
    if (Complete) *Complete = true;
    capacity = std::max(capacity, 0);
    const float lo = std::min(Value1, Value2), hi = std::max(Value1, Value2);
    float smin = lo, smax = hi;
    if (!Limit_Kind.empty() && (Limit_Kind[0] == 'r' || Limit_Kind[0] == 'R')) {
        smin = 1.0f / (2.0f * hi);
        smax = 1.0f / (2.0f * lo);
    }
    Box box;
    box.hi = box_max(Cell, smax);
    const Asu_Region region = detail::asu_region(SpG);
    box.lo = half_box_min(SpG, region, box.hi, !Friedel);
    if (Limits) {
        for (int i = 0; i < 3; ++i) {
            const auto& row = (*Limits)[static_cast<std::size_t>(i)];
            if (As_Given) {
                box.lo[i] = row[0];
                box.hi[i] = row[1];
            } else {
                box.lo[i] = std::max(box.lo[i], row[0]);
                box.hi[i] = std::min(box.hi[i], row[1]);
            }
        }
    }
    // The representatives collected so far, for the search for repeats in one look-up.
    std::unordered_set<std::uint64_t> seen;
    const std::size_t expect = static_cast<std::size_t>(std::min(capacity, 1 << 20));
    seen.reserve(expect);
    out.hkl.reserve(expect);
    out.mult.reserve(expect);
    out.stl.reserve(expect);
    int count = 0;
    bool full = false;
    for (int h = box.lo[0]; h <= box.hi[0] && !full; ++h)
        for (int k = box.lo[1]; k <= box.hi[1] && !full; ++k)
            for (int l = box.lo[2]; l <= box.hi[2]; ++l) {
                const Hkl3 t{h, k, l};
                if (h == 0 && k == 0 && l == 0) continue;
                const float s = stl_of(t, Cell);
                if (s > smax || s < smin) continue;
                if (Is_Absent_Hkl(t, SpG)) continue;
                const Hkl3 r = detail::reduce_in_region(region, t, SpG);
                if (r == Hkl3{}) continue;
                if (Friedel && r == Hkl3{-h, -k, -l}) continue;
                if (seen.count(pack(r)) != 0) continue;
                if (count + 1 > capacity) {
                    count = capacity;
                    if (Complete) *Complete = false;
                    full = true;
                    break;
                }
                ++count;
                seen.insert(pack(r));
                out.hkl.push_back(r);
                out.mult.push_back(Multiplicity_Hkl(r, SpG, Friedel));
                out.stl.push_back(s);
            }
    out.order.resize(static_cast<std::size_t>(count));
    if (No_Sort.value_or(false)) {
        for (int i = 0; i < count; ++i) out.order[static_cast<std::size_t>(i)] = i + 1;
    } else {
        Numeric_Tools::SORT(out.stl, count, out.order);
    }
    return count;
}

template <class Rec>
void put(Rec& rec, const Collected& c, int i) {
    const std::size_t p = static_cast<std::size_t>(c.order[static_cast<std::size_t>(i)] - 1);
    rec.Hkl = c.hkl[p];
    rec.Mult = c.mult[p];
    rec.Stl = c.stl[p];
}

}  // namespace

void Gen_Unique_Hkl_Array(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                          float Value2, std::string_view Limit_Kind, int& Num_Ref, std::span<Hkl_Entry_Record> Reflex,
                          std::optional<bool> No_Sort, bool* Complete, const Hkl_Limits* Limits, bool As_Given) {
    std::fill(Reflex.begin(), Reflex.end(), Hkl_Entry_Record{});
    Collected c;
    Num_Ref = collect_unique(Cell, SpG, Friedel, Value1, Value2, Limit_Kind, static_cast<int>(std::min<std::size_t>(Reflex.size(), 0x7fffffff)),
                             No_Sort, Complete, Limits, As_Given, c);
    for (int i = 0; i < Num_Ref; ++i) put(Reflex[static_cast<std::size_t>(i)], c, i);
}

void Gen_Unique_Refl_Array(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                           float Value2, std::string_view Limit_Kind, int& Num_Ref, std::span<Refl_Record> Reflex,
                           std::optional<bool> No_Sort, bool* Complete, const Hkl_Limits* Limits, bool As_Given) {
    Collected c;
    Num_Ref = collect_unique(Cell, SpG, Friedel, Value1, Value2, Limit_Kind, static_cast<int>(std::min<std::size_t>(Reflex.size(), 0x7fffffff)),
                             No_Sort, Complete, Limits, As_Given, c);
    for (int i = 0; i < Num_Ref; ++i) put(Reflex[static_cast<std::size_t>(i)], c, i);
}

void Gen_Unique_Hkl_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                         float Value2, std::string_view Limit_Kind, int Capacity, Refl_List_Record& Reflex,
                         std::optional<bool> No_Sort, bool* Complete, const Hkl_Limits* Limits, bool As_Given) {
    Collected c;
    const int n = collect_unique(Cell, SpG, Friedel, Value1, Value2, Limit_Kind, Capacity, No_Sort, Complete, Limits,
                                 As_Given, c);
    Reflex.Refl.assign(static_cast<std::size_t>(n), Refl_Record{});
    for (int i = 0; i < n; ++i) put(Reflex.Refl[static_cast<std::size_t>(i)], c, i);
    Reflex.Refl_Count = n;
}

namespace {

// The representatives of Gen_Asu_Hkl_Range in generation order, handed to take(entry) until
// it returns false. The filters are independent, so the cheap ones go first: the region of
// the asymmetric unit (chosen once), then sin(theta)/lambda, then the absence. Within a row
// of l the parts of h G h that do not depend on l are formed once, in the order and precision
// of Sin_Theta_Lambda, which gives the same bits.
template <class Take>
void asu_range(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1, float Value2,
               bool with_mult, Take take) {
    const float smin = std::min(Value1, Value2), smax = std::max(Value1, Value2);
    const Hkl3 hi = box_max(Cell, smax);
    const detail::Asu_Region region = detail::asu_region(SpG);
    const Hkl3 lo = half_box_min(SpG, region, hi, false);
    const auto& G = Cell.GR;
    for (int h = lo[0]; h <= hi[0]; ++h)
        for (int k = lo[1]; k <= hi[1]; ++k) {
            const float hk = product(h, k);
            const float ab = product(h, h) * G[0][0] + product(k, k) * G[1][1];
            const float x = hk * G[0][1];
            for (int l = lo[2]; l <= hi[2]; ++l) {
                const Hkl3 t{h, k, l};
                if (h == 0 && k == 0 && l == 0) continue;
                // The entry is its own representative: not (0, 0, 0) and not the opposite.
                if (detail::reduce_in_region(region, t, SpG) != t) continue;
                const float hl = product(h, l), kl = product(k, l);
                const float q = ab + product(l, l) * G[2][2] + 2.0f * (x + hl * G[0][2] + kl * G[1][2]);
                const float s = 0.5f * std::sqrt(q);
                if (s > smax || s < smin) continue;
                if (Is_Absent_Hkl(t, SpG)) continue;
                Hkl_Entry_Record e;
                e.Hkl = t;
                if (with_mult) e.Mult = Multiplicity_Hkl(t, SpG, Friedel);
                e.Stl = s;
                if (!take(e)) return;
            }
        }
}

}  // namespace

void Gen_Asu_Hkl_Range(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                       float Value2, int& Num_Ref, std::span<Hkl_Entry_Record> Reflex) {
    const std::size_t capacity = Reflex.size();
    std::size_t n = 0;
    asu_range(Cell, SpG, Friedel, Value1, Value2, true, [&](const Hkl_Entry_Record& e) {
        if (n == capacity) return false;
        Reflex[n++] = e;
        return true;
    });
    // Entries past the count are left as records of zeros.
    std::fill(Reflex.begin() + static_cast<std::ptrdiff_t>(n), Reflex.end(), Hkl_Entry_Record{});
    Num_Ref = static_cast<int>(n);
}

void Gen_Asu_Hkl_Range_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                            float Value2, std::vector<Hkl_Entry_Record>& Reflex) {
    Reflex.clear();
    asu_range(Cell, SpG, Friedel, Value1, Value2, true, [&](const Hkl_Entry_Record& e) {
        Reflex.push_back(e);
        return true;
    });
}

void Gen_Asu_Hkl_Range_Each(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                            float Value2, const std::function<void(const Hkl_Entry_Record&)>& Take, bool With_Mult) {
    asu_range(Cell, SpG, Friedel, Value1, Value2, With_Mult, [&](const Hkl_Entry_Record& e) {
        Take(e);
        return true;
    });
}

namespace {

// The full box in the loop order; calls take(triple, s) for every non-absent triple of the
// shell until take returns false.
template <class Take>
void full_box(const Cell_Type& Cell, const SpaceGroup_Record& SpG, float smin, float smax,
              const std::array<int, 3>* Order, const Hkl_Limits* Limits, Take take) {
    const Hkl3 mx = box_max(Cell, smax);
    Box box{Hkl3{-mx[0], -mx[1], -mx[2]}, mx};
    if (Limits)
        for (int i = 0; i < 3; ++i) {
            box.lo[i] = (*Limits)[static_cast<std::size_t>(i)][0];
            box.hi[i] = (*Limits)[static_cast<std::size_t>(i)][1];
        }
    std::array<int, 3> order{3, 2, 1};
    if (Order) {
        // A loop order that is no permutation of 1, 2, 3 falls back to the default.
        std::array<int, 3> o = *Order;
        std::array<int, 3> sorted = o;
        std::sort(sorted.begin(), sorted.end());
        if (sorted == std::array<int, 3>{1, 2, 3}) order = o;
    }
    const int fast = order[0] - 1, mid = order[1] - 1, slow = order[2] - 1;
    Hkl3 t{};
    for (t[slow] = box.lo[slow]; t[slow] <= box.hi[slow]; ++t[slow])
        for (t[mid] = box.lo[mid]; t[mid] <= box.hi[mid]; ++t[mid])
            for (t[fast] = box.lo[fast]; t[fast] <= box.hi[fast]; ++t[fast]) {
                if (t[0] == 0 && t[1] == 0 && t[2] == 0) continue;
                const float s = stl_of(t, Cell);
                if (s > smax || s < smin) continue;
                if (Is_Absent_Hkl(t, SpG)) continue;
                if (!take(t, s)) return;
            }
}

}  // namespace

void Gen_Hkl_Range(const Cell_Type& Cell, const SpaceGroup_Record& SpG, float Value1, float Value2, int& Num_Ref,
                   std::span<Hkl_Entry_Record> Reflex, const std::array<int, 3>* Order, const Hkl_Limits* Limits) {
    std::fill(Reflex.begin(), Reflex.end(), Hkl_Entry_Record{});
    const long long capacity = static_cast<long long>(Reflex.size());
    Num_Ref = 0;
    full_box(Cell, SpG, Value1, Value2, Order, Limits, [&](const Hkl3& t, float s) {
        if (Num_Ref + 1 > capacity) {
            Num_Ref = static_cast<int>(capacity);
            return false;
        }
        Hkl_Entry_Record& e = Reflex[static_cast<std::size_t>(Num_Ref++)];
        e.Hkl = t;
        e.Mult = Multiplicity_Hkl(t, SpG, false);
        e.Stl = s;
        return true;
    });
}

void Gen_Hkl_Range_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, float Value1, float Value2,
                        Refl_List_Record& Reflex, const std::array<int, 3>* Order, const Hkl_Limits* Limits) {
    const Hkl3 mx = box_max(Cell, Value2);
    const long long capacity = (2LL * mx[0] + 1) * (2LL * mx[1] + 1) * (2LL * mx[2] + 1);
    std::vector<Refl_Record> scratch;
    scratch.reserve(static_cast<std::size_t>(std::clamp<long long>(capacity, 0, 1 << 20)));
    full_box(Cell, SpG, Value1, Value2, Order, Limits, [&](const Hkl3& t, float s) {
        if (static_cast<long long>(scratch.size()) + 1 > capacity) return false;
        Refl_Record r;
        r.Hkl = t;
        r.Mult = Multiplicity_Hkl(t, SpG, false);
        r.Stl = s;
        scratch.push_back(r);
        return true;
    });
    Reflex.Refl = std::move(scratch);
    Reflex.Refl_Count = static_cast<int>(Reflex.Refl.size());
}

namespace {

// The sorted list with grouped equivalents, shared by the space-group and magnetic forms.
// key(h) is the canonical triple of the class of h (equal for equivalent triples);
// finish(h, s, entry) decides whether the group is kept and fills its entry.
template <class Key, class Finish>
void sorted_groups(const Cell_Type& Cell, float smax, std::span<const Vec3> latt, int nlatt, Key key, Finish finish,
                   int& Num_Ref, std::vector<Hkl_Entry_Record>& Reflex) {
    Reflex.clear();
    Reflex.shrink_to_fit();
    const Hkl3 mx = box_max(Cell, smax);
    const std::size_t N = static_cast<std::size_t>(2 * mx[0] + 1) * static_cast<std::size_t>(2 * mx[1] + 1) *
                          static_cast<std::size_t>(mx[2] + 1);
    std::vector<Hkl3> hkl;
    std::vector<float> stl;
    hkl.reserve(N);
    stl.reserve(N);
    for (int h = -mx[0]; h <= mx[0]; ++h)
        for (int k = -mx[1]; k <= mx[1]; ++k)
            for (int l = 0; l <= mx[2]; ++l) {
                const Hkl3 t{h, k, l};
                if (Same_Hkl(t, Hkl3{})) continue;
                const float s = Sin_Theta_Lambda(t, Cell);
                if (s > smax) continue;
                if (Is_Lattice_Absent_Hkl(t, latt, nlatt)) continue;
                hkl.push_back(t);
                stl.push_back(s);
            }
    const int n = static_cast<int>(hkl.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    Numeric_Tools::SORT(stl, n, order);
    // Canonical keys of the sorted positions, then the positions grouped by key (ties by
    // position), so that a group's members come out in sorted order.
    std::vector<std::pair<std::uint64_t, int>> keyed(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const std::size_t p = static_cast<std::size_t>(order[static_cast<std::size_t>(j)] - 1);
        keyed[static_cast<std::size_t>(j)] = {pack(key(hkl[p])), j};
    }
    std::sort(keyed.begin(), keyed.end());
    auto positives = [](const Hkl3& t) { return (t[0] > 0) + (t[1] > 0) + (t[2] > 0); };
    // One representative per group: the first member with the most positive indices.
    std::vector<std::pair<int, int>> groups;  // (first sorted position, representative position)
    for (std::size_t a = 0; a < keyed.size();) {
        std::size_t b = a;
        const int first = keyed[a].second;
        int rep = first, best = 0;
        for (; b < keyed.size() && keyed[b].first == keyed[a].first; ++b) {
            const int j = keyed[b].second;
            const int c = positives(hkl[static_cast<std::size_t>(order[static_cast<std::size_t>(j)] - 1)]);
            if (c > best) {
                best = c;
                rep = j;
            }
        }
        groups.emplace_back(first, rep);
        a = b;
    }
    std::sort(groups.begin(), groups.end());
    std::vector<Hkl_Entry_Record> kept;
    kept.reserve(groups.size());
    for (const auto& g : groups) {
        const std::size_t p = static_cast<std::size_t>(order[static_cast<std::size_t>(g.second)] - 1);
        Hkl3 t = hkl[p];
        if (t[0] < 0) t = Hkl3{-t[0], -t[1], -t[2]};
        Hkl_Entry_Record e;
        if (finish(t, stl[p], e)) kept.push_back(e);
    }
    Reflex = std::move(kept);
    Num_Ref = static_cast<int>(Reflex.size());
}

// The lexicographically largest image h R over the operators, with the negated images too
// when pm is true.
Hkl3 orbit_key(const Hkl3& h, const std::vector<SymOp_Record>& ops, int n, bool pm) {
    Hkl3 best = h;
    n = std::max(0, std::min(n, static_cast<int>(ops.size())));
    for (int i = 0; i < n; ++i) {
        const Hkl3 k = Hkl_Times_Rot(h, ops[static_cast<std::size_t>(i)].ROT_MATRIX);
        if (k > best) best = k;
        if (pm) {
            const Hkl3 m{-k[0], -k[1], -k[2]};
            if (m > best) best = m;
        }
    }
    return best;
}

}  // namespace

void Gen_Hkl_Sorted(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float smax, int& Num_Ref,
                    std::vector<Hkl_Entry_Record>& Reflex) {
    // The operators of Are_Equivalent_Hkl: twice the reduced set for a centric group.
    const int nops = SpG.CENTRE_CODE == 1 ? SpG.NUM_REDUCED_OPS : 2 * SpG.NUM_REDUCED_OPS;
    sorted_groups(
        Cell, smax, SpG.LATT_TRANS, SpG.NUM_CENTRING,
        [&](const Hkl3& h) { return orbit_key(h, SpG.SYMOP, nops, Friedel); },
        [&](const Hkl3& t, float s, Hkl_Entry_Record& e) {
            if (Is_Absent_Hkl(t, SpG)) return false;
            e.Hkl = t;
            e.Stl = s;
            e.Mult = Multiplicity_Hkl(t, SpG, Friedel);
            e.Kind = 0;
            return true;
        },
        Num_Ref, Reflex);
}

void Gen_Mag_Hkl_Sorted(const Cell_Type& Cell, const Mag_Group_Record& G, float smax, int& Num_Ref,
                        std::vector<Hkl_Entry_Record>& Reflex) {
    sorted_groups(
        Cell, smax, G.LATT_TRANS, G.Centring_Total,
        [&](const Hkl3& h) { return orbit_key(h, G.SYMOP, G.Reduced_Count, true); },
        [&](const Hkl3& t, float s, Hkl_Entry_Record& e) {
            const bool nuclear_absent = Is_Nuclear_Absent_Hkl(t, G);
            const bool magnetic_absent = Is_Mag_Absent_Hkl(t, G);
            if (nuclear_absent && magnetic_absent) return false;
            e.Hkl = t;
            e.Stl = s;
            e.Mult = Multiplicity_Hkl_Mag(t, G);
            e.Kind = nuclear_absent ? 1 : magnetic_absent ? 0 : 2;
            return true;
        },
        Num_Ref, Reflex);
}

bool Is_Mag_Absent_Hkl(const Hkl3& h, const Mag_Group_Record& G) {
    const double two_pi = 6.283185307179586;
    switch (G.Mag_Kind) {
        case 1:
        case 3: {
            const int n = std::max(0, std::min({G.Multiplicity, static_cast<int>(G.SYMOP.size()),
                                                static_cast<int>(G.Moment_Ops.size())}));
            int sum = 0;
            for (int i = 0; i < n; ++i) {
                const SymOp_Record& op = G.SYMOP[static_cast<std::size_t>(i)];
                if (Hkl_Times_Rot(h, op.ROT_MATRIX) != h) continue;
                const float p = static_cast<float>(h[0]) * op.TRANS_VECTOR[0] +
                                static_cast<float>(h[1]) * op.TRANS_VECTOR[1] +
                                static_cast<float>(h[2]) * op.TRANS_VECTOR[2];
                const int K = base::nint(std::cos(two_pi * static_cast<double>(p)));
                sum += K * Numeric_Tools::Matrix_Trace(
                               Numeric_Tools::MatrixRef<const int>(G.Moment_Ops[static_cast<std::size_t>(i)].Rotation));
            }
            return sum == 0;
        }
        case 2:
            return true;
        case 4: {
            const int n = std::max(0, std::min(G.Anti_Centring_Total, static_cast<int>(G.Anti_Centrings.size())));
            for (int i = 0; i < n; ++i) {
                const Vec3& a = G.Anti_Centrings[static_cast<std::size_t>(i)];
                const float p = static_cast<float>(h[0]) * a[0] + static_cast<float>(h[1]) * a[1] +
                                static_cast<float>(h[2]) * a[2];
                if (base::nint(std::cos(two_pi * static_cast<double>(p))) == -1) return false;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Hkl_Tools
