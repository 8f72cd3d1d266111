/*
 * Tests reflection triples held as reals against a space group's operators. A triple is carried
 * through a rotation as a row vector, and the result is compared with another triple within one
 * fixed tolerance. Both the absence test and the multiplicity count are built on these two steps;
 * they only read the group and keep no state between calls.
 */
#include "zanf/Hkl_Tools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Units.h"

namespace Hkl_Tools {

namespace {

constexpr float tolerance = 0.0002f;

// The most reduced operators a group can have (the 48 of m-3m, with room to spare).
constexpr int max_reduced_ops = 192;

Vec3 negated(const Vec3& v) { return Vec3{-v[0], -v[1], -v[2]}; }

}  // namespace

Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R) {
    Vec3 k{};
    for (int j = 0; j < 3; ++j)
        k[j] = h[0] * static_cast<float>(R[0][j]) + h[1] * static_cast<float>(R[1][j]) +
               h[2] * static_cast<float>(R[2][j]);
    return k;
}

bool Same_Real_Vector(const Vec3& a, const Vec3& b) {
    // Written as a negated <= so that a NaN component counts as different.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) return false;
    return true;
}

bool Is_Absent_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG) {
    const int n = std::min<int>(SpG.GENERAL_MULTIPLICITY, static_cast<int>(SpG.SYMOP.size()));
    for (int i = 0; i < n; ++i) {
        const SpaceGroup_Tools::SymOp_Record& op = SpG.SYMOP[static_cast<std::size_t>(i)];
        if (!Same_Real_Vector(Real_Hkl_Times_Rot(h, op.ROT_MATRIX), h)) continue;
        // With the identity and t = (0.5, 0, 0), h = (1, 0, 0) gives p = 0.5 and is absent; (2, 0,
        // 0) gives p = 1 and passes.
        const float p = h[0] * op.TRANS_VECTOR[0] + h[1] * op.TRANS_VECTOR[1] + h[2] * op.TRANS_VECTOR[2];
        // The nearest integer is taken in floating point: no integer conversion to overflow.
        if (std::fabs(p - std::round(p)) > tolerance) return true;
    }
    return false;
}

int Multiplicity_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel) {
    // Each operator adds at most one image, so this clamp also keeps count within the array.
    const int n = std::min({SpG.NUM_REDUCED_OPS, static_cast<int>(SpG.SYMOP.size()), max_reduced_ops});
    std::array<Vec3, max_reduced_ops> images;
    int count = 1;
    images[0] = h;
    // Starts at 1 because h itself already fills slot 0.
    for (int i = 1; i < n; ++i) {
        const Vec3 k = Real_Hkl_Times_Rot(h, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        const Vec3 minus_k = negated(k);
        bool listed = false;
        for (int j = 0; j < count && !listed; ++j)
            listed = Same_Real_Vector(images[static_cast<std::size_t>(j)], k) ||
                     Same_Real_Vector(images[static_cast<std::size_t>(j)], minus_k);
        if (!listed) images[static_cast<std::size_t>(count++)] = k;
    }
    // A twofold taking (1, 0, 0) to (-1, 0, 0) adds no image, so count stays 1 and doubling gives
    // 2.
    return Friedel || SpG.CENTRE_CODE == 2 ? 2 * count : count;
}

void Write_Refl_Conditions(const SpaceGroup_Record&, int unit) {
    base::write_line(unit, "> Write_Refl_Conditions is not available yet.");
}

}  // namespace Hkl_Tools
