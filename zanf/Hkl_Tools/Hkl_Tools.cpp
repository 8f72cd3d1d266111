// Reflection tests, products with rotations, metrics and phases of equivalents.
#include "zanf/Hkl_Tools.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Round.h"
#include "zanf/Hkl_Tools/Internal.h"

namespace Hkl_Tools {

namespace {

constexpr float tolerance = 0.0002f;

// The most reduced operators a group can have (the 48 of m-3m, with room to spare).
constexpr int max_reduced_ops = 192;

Vec3 negated(const Vec3& v) { return Vec3{-v[0], -v[1], -v[2]}; }
Hkl3 negated(const Hkl3& v) { return Hkl3{-v[0], -v[1], -v[2]}; }

int op_count(int n, const std::vector<SymOp_Record>& ops) {
    return std::max(0, std::min(n, static_cast<int>(ops.size())));
}

// Reduced operators scanned by the equivalence tests: twice the reduced set for a centric
// group (centre code 0 or 2: the inversion images follow the reduced set), the reduced set
// otherwise.
int equivalence_ops(const SpaceGroup_Record& SpG) {
    return op_count(SpG.CENTRE_CODE == 1 ? SpG.NUM_REDUCED_OPS : 2 * SpG.NUM_REDUCED_OPS, SpG.SYMOP);
}

bool centric(int centre_code) { return centre_code != 1; }

// h . t in single precision, summed as (h1 t1 + h2 t2) + h3 t3.
template <class V>
float phase_of(const V& h, const Vec3& t) {
    return static_cast<float>(h[0]) * t[0] + static_cast<float>(h[1]) * t[1] + static_cast<float>(h[2]) * t[2];
}

// True when the phase is farther than the tolerance from its nearest integer (halves away
// from zero). Beyond 2^23 every float is an integer; below it the 64-bit conversion is exact
// and inline, unlike a call of round.
bool off_integer(float p) {
    if (!(std::fabs(p) < 8388608.0f)) return false;
    const float m = static_cast<float>(static_cast<long long>(p + (p >= 0.0f ? 0.5f : -0.5f)));
    return std::fabs(p - m) > tolerance;
}

bool invariant(const Hkl3& h, const Rot3& R) {
    // Component by component, so that most operators are rejected after one product.
    if (h[0] * R[0][0] + h[1] * R[1][0] + h[2] * R[2][0] != h[0]) return false;
    if (h[0] * R[0][1] + h[1] * R[1][1] + h[2] * R[2][1] != h[1]) return false;
    return h[0] * R[0][2] + h[1] * R[1][2] + h[2] * R[2][2] == h[2];
}

[[gnu::noinline]] bool scan_absent(const Hkl3& h, const std::vector<SymOp_Record>& ops, int first, int last) {
    for (int i = first; i < last; ++i) {
        const SymOp_Record& op = ops[static_cast<std::size_t>(i)];
        if (invariant(h, op.ROT_MATRIX) && off_integer(phase_of(h, op.TRANS_VECTOR))) return true;
    }
    return false;
}

// The bits of a translation without the signs: 0 exactly when it is null (either sign of
// zero), one test instead of three float comparisons.
std::uint32_t translation_bits(const Vec3& t) {
    return (std::bit_cast<std::uint32_t>(t[0]) | std::bit_cast<std::uint32_t>(t[1]) | std::bit_cast<std::uint32_t>(t[2]))
           << 1;
}

bool null_translation(const Vec3& t) { return translation_bits(t) == 0; }

// The copies of operator i (its inversion image at i + nred for a centric group, then the
// centring copies i + c * block): the ones whose rotation keeps h are tested for a phase.
// Out of line: it runs only for the few reflections that some rotation keeps, and the scan
// loop then needs fewer registers and no float constants.
[[gnu::noinline]] bool copies_absent(const Hkl3& h, const SymOp_Record* ops, int i, int block, int ncent) {
    for (int c = 0; c < ncent; ++c) {
        const SymOp_Record& op = ops[i + c * block];
        // A null translation has the phase 0 (the identity, most operators of symmorphic groups).
        const Vec3& t = op.TRANS_VECTOR;
        if (null_translation(t)) continue;
        if (invariant(h, op.ROT_MATRIX) && off_integer(phase_of(h, t))) return true;
    }
    return false;
}

template <bool Images>
bool primitive_scan(const Hkl3& h, const SymOp_Record* op, const SymOp_Record* end, std::ptrdiff_t nred);

// A match of the primitive scan, out of line: h R = h for operator op (same), h R = -h for its
// inversion image (opposite), each tested when that operator moves; then the scan goes on
// from the next operator.
template <bool Images>
[[gnu::noinline]] bool primitive_match(const Hkl3& h, const SymOp_Record* op, const SymOp_Record* end,
                                       std::ptrdiff_t nred, bool same, bool opposite) {
    if (same && copies_absent(h, op, 0, 0, 1)) return true;
    if (opposite && copies_absent(h, op + nred, 0, 0, 1)) return true;
    return primitive_scan<Images>(h, op + 1, end, nred);
}

// The primitive groups (one centring vector): operator i and, in a centric group (Images),
// its inversion image i + nred. An operator with a null translation (the identity, every
// operator of a symmorphic group) cannot give an absence, so h R is formed only for the
// reduced operators of which one copy moves. The products are taken modulo 2^32 (the
// comparisons of wrapped integers). The loop makes no call: a match leaves it for the
// out-of-line test, which goes on with the scan, so that few registers need saving.
template <bool Images>
[[gnu::always_inline]] inline bool primitive_absent(const Hkl3& h, const SymOp_Record* op, const SymOp_Record* end,
                                                    std::ptrdiff_t nred) {
    const std::uint32_t h0 = static_cast<std::uint32_t>(h[0]), h1 = static_cast<std::uint32_t>(h[1]),
                        h2 = static_cast<std::uint32_t>(h[2]);
    auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    for (; op != end; ++op) {
        // The translation of the inversion image is read only when the operator's own is null
        // or when h R = -h is still possible.
        const bool moves = translation_bits(op->TRANS_VECTOR) != 0;
        if (!moves && (!Images || translation_bits(op[nred].TRANS_VECTOR) == 0)) continue;
        // Component by component: most operators are passed after one or two of them.
        const Rot3& R = op->ROT_MATRIX;
        const std::uint32_t k0 = h0 * u(R[0][0]) + h1 * u(R[1][0]) + h2 * u(R[2][0]);
        bool same = moves && k0 == h0;
        bool opposite = Images && k0 + h0 == 0;
        if (!same && !opposite) continue;
        const std::uint32_t k1 = h0 * u(R[0][1]) + h1 * u(R[1][1]) + h2 * u(R[2][1]);
        same = same && k1 == h1;
        opposite = opposite && k1 + h1 == 0;
        if (!same && !opposite) continue;
        const std::uint32_t k2 = h0 * u(R[0][2]) + h1 * u(R[1][2]) + h2 * u(R[2][2]);
        same = same && k2 == h2;
        opposite = opposite && k2 + h2 == 0 && translation_bits(op[nred].TRANS_VECTOR) != 0;
        if (same || opposite) return primitive_match<Images>(h, op, end, nred, same, opposite);
    }
    return false;
}

template <bool Images>
[[gnu::noinline]] bool primitive_scan(const Hkl3& h, const SymOp_Record* op, const SymOp_Record* end,
                                      std::ptrdiff_t nred) {
    return primitive_absent<Images>(h, op, end, nred);
}

// The centred groups: the copies of reduced operator i at i + c * block, and in a centric
// group those of its inversion image.
[[gnu::noinline]] bool centred_absent(const Hkl3& h, const SymOp_Record* ops, int nred, int block, int ncent) {
    const bool images = block != nred;
    const std::uint32_t h0 = static_cast<std::uint32_t>(h[0]), h1 = static_cast<std::uint32_t>(h[1]),
                        h2 = static_cast<std::uint32_t>(h[2]);
    auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    for (int i = 0; i < nred; ++i) {
        // Component by component, as in the primitive scan, modulo 2^32.
        const Rot3& R = ops[i].ROT_MATRIX;
        const std::uint32_t k0 = h0 * u(R[0][0]) + h1 * u(R[1][0]) + h2 * u(R[2][0]);
        bool same = k0 == h0;
        bool opposite = images && k0 == 0u - h0;
        if (!same && !opposite) continue;
        const std::uint32_t k1 = h0 * u(R[0][1]) + h1 * u(R[1][1]) + h2 * u(R[2][1]);
        same = same && k1 == h1;
        opposite = opposite && k1 == 0u - h1;
        if (!same && !opposite) continue;
        const std::uint32_t k2 = h0 * u(R[0][2]) + h1 * u(R[1][2]) + h2 * u(R[2][2]);
        if (same && k2 == h2 && copies_absent(h, ops, i, block, ncent)) return true;
        if (opposite && k2 == 0u - h2 && copies_absent(h, ops, i + nred, block, ncent)) return true;
    }
    return false;
}

}  // namespace

namespace detail {

bool scan_absent_hkl(const Hkl3& h, const SpaceGroup_Record& SpG) {
    return scan_absent(h, SpG.SYMOP, 0, op_count(SpG.GENERAL_MULTIPLICITY, SpG.SYMOP));
}

}  // namespace detail

void Clear_Hkl_Error() {
    Hkl_Error = false;
    Hkl_Error_Message.assign(Hkl_Error_Message_Length, ' ');
}

bool Is_Absent_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG) {
    const int n = op_count(SpG.GENERAL_MULTIPLICITY, SpG.SYMOP);
    if (n <= 0) return false;
    const int nred = SpG.NUM_REDUCED_OPS;
    const int block = centric(SpG.CENTRE_CODE) ? 2 * nred : nred;
    const int ncent = SpG.NUM_CENTRING;
    if (nred <= 0 || ncent <= 0 || block * ncent != n) return scan_absent(h, SpG.SYMOP, 0, n);
    // The operators repeat the rotations of the reduced set: the inversion images carry -R
    // and the centring copies the same rotations. h R is formed once per reduced operator.
    // The components are compared one by one (a whole-array comparison of the fresh product
    // stalls on store forwarding).
    const SymOp_Record* ops = SpG.SYMOP.data();
    if (ncent > 1) return centred_absent(h, ops, nred, block, ncent);
    if (block != nred) return primitive_absent<true>(h, ops, ops + nred, nred);
    return primitive_scan<false>(h, ops, ops + nred, nred);
}

bool Is_Absent_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG) {
    const int n = op_count(SpG.GENERAL_MULTIPLICITY, SpG.SYMOP);
    for (int i = 0; i < n; ++i) {
        const SymOp_Record& op = SpG.SYMOP[static_cast<std::size_t>(i)];
        if (!Same_Real_Vector(Real_Hkl_Times_Rot(h, op.ROT_MATRIX), h)) continue;
        if (off_integer(phase_of(h, op.TRANS_VECTOR))) return true;
    }
    return false;
}

bool Is_Nuclear_Absent_Hkl(const Hkl3& h, const Mag_Group_Record& G) {
    return scan_absent(h, G.SYMOP, 0, op_count(G.Multiplicity, G.SYMOP));
}

bool Is_Lattice_Absent_Hkl(const Hkl3& h, std::span<const Vec3> Latt, int n) {
    if (std::min<long long>(n, static_cast<long long>(Latt.size())) < 2) return false;
    const float p = phase_of(h, Latt[1]);
    return base::nint(2.0f * p) % 2 != 0;
}

bool Same_Hkl(const Hkl3& a, const Hkl3& b) { return a == b; }

bool Same_Real_Vector(const Vec3& a, const Vec3& b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) return false;
    return true;
}

bool Are_Equivalent_Hkl(const Hkl3& h1, const Hkl3& h2, const SpaceGroup_Record& SpG, std::optional<bool> Friedel) {
    const bool friedel = Friedel.value_or(false);
    const int n = equivalence_ops(SpG);
    const Hkl3 minus_h2 = negated(h2);
    for (int i = 0; i < n; ++i) {
        const Hkl3 k = Hkl_Times_Rot(h1, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        if (k == h2 || (friedel && k == minus_h2)) return true;
    }
    return false;
}

bool Are_Equivalent_Real_Hkl(const Vec3& h1, const Vec3& h2, const SpaceGroup_Record& SpG,
                             std::optional<bool> Friedel) {
    const bool friedel = Friedel.value_or(false);
    const int n = equivalence_ops(SpG);
    for (int i = 0; i < n; ++i) {
        const Vec3 k = Real_Hkl_Times_Rot(h1, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        if (Same_Real_Vector(k, h2) || (friedel && Same_Real_Vector(negated(k), h2))) return true;
    }
    return false;
}

bool Are_Equivalent_Hkl_Mag(const Hkl3& h1, const Hkl3& h2, const Mag_Group_Record& G) {
    const int n = op_count(G.Reduced_Count, G.SYMOP);
    const Hkl3 minus_h2 = negated(h2);
    for (int i = 0; i < n; ++i) {
        const Hkl3 k = Hkl_Times_Rot(h1, G.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        if (k == h2 || k == minus_h2) return true;
    }
    return false;
}

namespace {

// The number of distinct images h R over operators 2..n, an image and its negative counted
// once, h itself included.
int distinct_pairs(const Hkl3& h, const std::vector<SymOp_Record>& ops, int n) {
    n = std::min(op_count(n, ops), max_reduced_ops);
    std::array<Hkl3, max_reduced_ops> images;
    int count = 1;
    images[0] = h;
    for (int i = 1; i < n; ++i) {
        const Hkl3 k = Hkl_Times_Rot(h, ops[static_cast<std::size_t>(i)].ROT_MATRIX);
        const Hkl3 minus_k = negated(k);
        bool listed = false;
        for (int j = 0; j < count && !listed; ++j)
            listed = images[static_cast<std::size_t>(j)] == k || images[static_cast<std::size_t>(j)] == minus_k;
        if (!listed) images[static_cast<std::size_t>(count++)] = k;
    }
    return count;
}

}  // namespace

int Multiplicity_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG, bool Friedel) {
    const int count = distinct_pairs(h, SpG.SYMOP, SpG.NUM_REDUCED_OPS);
    return Friedel || centric(SpG.CENTRE_CODE) ? 2 * count : count;
}

int Multiplicity_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel) {
    const int n = std::min(op_count(SpG.NUM_REDUCED_OPS, SpG.SYMOP), max_reduced_ops);
    std::array<Vec3, max_reduced_ops> images;
    int count = 1;
    images[0] = h;
    for (int i = 1; i < n; ++i) {
        const Vec3 k = Real_Hkl_Times_Rot(h, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        const Vec3 minus_k = negated(k);
        bool listed = false;
        for (int j = 0; j < count && !listed; ++j)
            listed = Same_Real_Vector(images[static_cast<std::size_t>(j)], k) ||
                     Same_Real_Vector(images[static_cast<std::size_t>(j)], minus_k);
        if (!listed) images[static_cast<std::size_t>(count++)] = k;
    }
    return Friedel || centric(SpG.CENTRE_CODE) ? 2 * count : count;
}

int Multiplicity_Hkl_Mag(const Hkl3& h, const Mag_Group_Record& G) {
    return 2 * distinct_pairs(h, G.SYMOP, G.Reduced_Count);
}

namespace {

template <class V, class Same, class Times>
int equivalent_list(const V& h, const SpaceGroup_Record& SpG, bool Friedel, std::span<V> list, Same same,
                    Times times) {
    const int nred = op_count(SpG.NUM_REDUCED_OPS, SpG.SYMOP);
    const int size = static_cast<int>(list.size());
    std::fill_n(list.begin(), std::min(size, std::max(2 * nred, 0)), V{});
    if (size == 0) return 0;
    const bool pairs = Friedel || centric(SpG.CENTRE_CODE);
    int count = 1;
    list[0] = h;
    for (int i = 1; i < nred; ++i) {
        const V k = times(h, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        const V minus_k = negated(k);
        bool listed = false;
        for (int j = 0; j < count && !listed; ++j)
            listed = same(list[static_cast<std::size_t>(j)], k) ||
                     (pairs && same(list[static_cast<std::size_t>(j)], minus_k));
        if (!listed && count < size) list[static_cast<std::size_t>(count++)] = k;
    }
    if (!pairs) return count;
    const int listed = count;
    for (int j = 0; j < listed && count < size; ++j)
        list[static_cast<std::size_t>(count++)] = negated(list[static_cast<std::size_t>(j)]);
    return count;
}

}  // namespace

int Equivalent_Hkl_List(const Hkl3& h, const SpaceGroup_Record& SpG, bool Friedel, std::span<Hkl3> list) {
    return equivalent_list(h, SpG, Friedel, list, [](const Hkl3& a, const Hkl3& b) { return a == b; },
                           [](const Hkl3& a, const Rot3& R) { return Hkl_Times_Rot(a, R); });
}

int Equivalent_Real_Hkl_List(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel, std::span<Vec3> list) {
    return equivalent_list(h, SpG, Friedel, list, [](const Vec3& a, const Vec3& b) { return Same_Real_Vector(a, b); },
                           [](const Vec3& a, const Rot3& R) { return Real_Hkl_Times_Rot(a, R); });
}

Hkl3 Hkl_Times_Rot(const Hkl3& h, const Rot3& R) {
    Hkl3 k{};
    for (int j = 0; j < 3; ++j) k[j] = h[0] * R[0][j] + h[1] * R[1][j] + h[2] * R[2][j];
    return k;
}

Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R) {
    Vec3 k{};
    for (int j = 0; j < 3; ++j)
        k[j] = h[0] * static_cast<float>(R[0][j]) + h[1] * static_cast<float>(R[1][j]) +
               h[2] * static_cast<float>(R[2][j]);
    return k;
}

float Sin_Theta_Lambda(const Hkl3& h, const Cell_Type& Cell) {
    const auto& G = Cell.GR;
    // Index products in 64 bits: a long axis can give indices whose square no longer fits an
    // int; below that the value is the int product's exactly.
    auto p = [&h](int i, int j) { return static_cast<float>(static_cast<long long>(h[i]) * h[j]); };
    const float hk = p(0, 1), hl = p(0, 2), kl = p(1, 2);
    const float q = p(0, 0) * G[0][0] + p(1, 1) * G[1][1] + p(2, 2) * G[2][2] + 2.0f * (hk * G[0][1] + hl * G[0][2] + kl * G[1][2]);
    return 0.5f * std::sqrt(q);
}

float Sin_Theta_Lambda_Real(const Vec3& h, const Cell_Type& Cell) {
    const auto& G = Cell.GR;
    const float q = h[0] * h[0] * G[0][0] + h[1] * h[1] * G[1][1] + h[2] * h[2] * G[2][2] +
                    2.0f * (h[0] * h[1] * G[0][1] + h[0] * h[2] * G[0][2] + h[1] * h[2] * G[1][2]);
    return 0.5f * std::sqrt(q);
}

Vec3 Real_Hkl_Cartesian_Unit(const Vec3& h, const Cell_Type& Cell) {
    const Vec3 v = Vector3D_Tools::mat_vector(Cell.GR, h);
    const Vec3 c = Vector3D_Tools::mat_vector(Cell.Cr_Orth_cel, v);
    const float norm = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // (0, 0, 0) has no direction: it is returned as the null vector.
    if (norm == 0.0f) return Vec3{};
    return Vec3{c[0] / norm, c[1] / norm, c[2] / norm};
}

Vec3 Hkl_Cartesian_Unit(const Hkl3& h, const Cell_Type& Cell) {
    return Real_Hkl_Cartesian_Unit(Vec3{static_cast<float>(h[0]), static_cast<float>(h[1]), static_cast<float>(h[2])},
                                   Cell);
}

int Max_Refl_Count(float smax, float V, std::optional<float> smin, std::optional<int> m) {
    float x = 8.0f * smax * smax * smax * 1.05f;
    if (smin) x -= 8.0f * *smin * *smin * *smin;
    const double pi = 3.14159265358979323846;
    const int n = base::trunc_int(static_cast<double>(x) * 4.0 * pi * static_cast<double>(V) / 3.0);
    if (!m) return n;
    // 2 n taken in 64 bits: a count near the largest int must not wrap.
    const long long twice = 2LL * n / std::max(*m, 1);
    return static_cast<int>(std::clamp<long long>(twice, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Equivalent_Hkl_Phase(const Hkl3& h, float phase, const SymOp_Record& Op, Hkl3& k, float& new_phase) {
    k = Hkl_Times_Rot(h, Op.ROT_MATRIX);
    const float p = phase_of(h, Op.TRANS_VECTOR);
    new_phase = std::fmod(phase - 360.0f * p + 3600.0f, 360.0f);
}

void Equivalent_Real_Hkl_Phase(const Vec3& h, float phase, const SymOp_Record& Op, Vec3& k, float& new_phase) {
    k = Real_Hkl_Times_Rot(h, Op.ROT_MATRIX);
    const float p = phase_of(h, Op.TRANS_VECTOR);
    new_phase = std::fmod(phase - 360.0f * p + 3600.0f, 360.0f);
}

}  // namespace Hkl_Tools
