// The 3x3 matrices of the library's vector tools: the unit matrix, the product done the long
// way, and a comparison element by element.
#pragma once

#include <gtest/gtest.h>

#include "zanf/Vector3D_Tools.h"

namespace test_support {

using Mat3 = Vector3D_Tools::Mat3;

inline const Mat3 IDENTITY = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

inline Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

inline void expect_near(const Mat3& a, const Mat3& b, float tol) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << "(" << i + 1 << "," << j + 1 << ")";
}

}  // namespace test_support
