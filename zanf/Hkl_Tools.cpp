#include "zanf/Hkl_Tools.h"

#include <cmath>

namespace Hkl_Tools {

Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R) {
    Vec3 k{};
    for (int j = 0; j < 3; ++j)
        k[j] = h[0] * static_cast<float>(R[0][j]) + h[1] * static_cast<float>(R[1][j]) +
               h[2] * static_cast<float>(R[2][j]);
    return k;
}

bool Same_Real_Vector(const Vec3& a, const Vec3& b) {
    constexpr float tolerance = 0.0002f;
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) return false;
    return true;
}

}  // namespace Hkl_Tools
