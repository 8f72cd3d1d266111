// The search for an integer matrix of determinant 1 between two cells against the plain
// enumeration it speeds up: every candidate built, its metric formed whole, lengths and
// angles scored. The same matrix (the first of least score) and the same outcome, bit for bit.
#include <gtest/gtest.h>

#include <cmath>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/CellMetrics_Tools/Internal.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace CellMetrics_Tools;
using Vector3D_Tools::mat_product;
using Vector3D_Tools::mat_transpose;

bool plain_search(const Mat3& g, const Vec3& cell_2, const Vec3& ang_2, float tolerance, Mat3& M) {
    float best = tolerance;
    bool found = false;
    Mat3 last{};
    int m[9];
    for (int n = 0; n < 1953125; ++n) {
        int r = n;
        // m in the nesting order of the search: m11 m21 m31 m12 m22 m32 m13 m23 m33, the last fastest.
        for (int k = 8; k >= 0; --k) {
            m[k] = r % 5 - 2;
            r /= 5;
        }
        Mat3 t{};
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 3; ++i) t[i][c] = static_cast<float>(m[3 * c + i]);
        const int det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
                        m[6] * (m[1] * m[5] - m[2] * m[4]);
        if (det != 1) continue;
        last = t;
        const Mat3 gp = mat_product(mat_product(t, g), mat_transpose(t));
        Vec3 len, ang;
        detail::parameters_of_metric(gp, len, ang);
        float s = std::fabs(len[0] - cell_2[0]) + std::fabs(len[1] - cell_2[1]) + std::fabs(len[2] - cell_2[2]);
        if (!(s < best)) continue;
        for (int k = 0; k < 3; ++k) s += std::fabs((ang[k] < 1.0e-5f ? 90.0f : ang[k]) - ang_2[k]);
        if (s < best) {
            best = s;
            M = t;
            found = true;
        }
    }
    if (!found) M = last;
    return found;
}

Cell_Type make_cell(Vec3 len, Vec3 ang) {
    Cell_Type c;
    Set_Crystal_Cell_NoStd(len, ang, c);
    return c;
}

TEST(CellTransformationSearch, SameMatrixAsThePlainEnumeration) {
    const Cell_Type cells[] = {make_cell({5.1f, 6.2f, 7.3f}, {81.0f, 97.0f, 103.0f}),
                               make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 90.0f, 110.0f}),
                               make_cell({4.0f, 4.0f, 4.0f}, {90.0f, 90.0f, 90.0f}),
                               make_cell({516.0f, 7.0f, 2.0f}, {90.0f, 90.0f, 90.0f})};
    for (const Cell_Type& c1 : cells)
        for (const Cell_Type& c2 : cells)
            for (float tolerance : {0.3f, 1000.0f}) {
                Mat3 fast{}, plain{};
                const bool f = detail::best_transformation(c1.GD, c2.cell, c2.ang, tolerance, fast);
                const bool p = plain_search(c1.GD, c2.cell, c2.ang, tolerance, plain);
                EXPECT_EQ(f, p);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) EXPECT_EQ(fast[i][j], plain[i][j]) << c1.cell[0] << " " << c2.cell[0];
            }
}

}  // namespace
