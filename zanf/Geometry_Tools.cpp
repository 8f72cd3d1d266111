/*
 * Builds 3x3 rotation matrices, recovers angles from them, and resets the module's error state.
 * The axis and alignment routines work in degrees, while Get_OmegaChiPhi computes in radians and
 * converts at the end on request. It is also the one routine here that can report a failure, and
 * it does not clear an earlier one, so a caller that tests Geom_Error_Flag must call
 * Clear_Geom_Error first.
 */
#include "zanf/Geometry_Tools.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace Geometry_Tools {
namespace {

constexpr float PI = 3.1415927f;
constexpr double DEG_TO_RAD = 0.017453292519943295;

// Only the first character counts, so "deg" also selects degrees; an absent or empty code means
// radians.
bool degrees(std::optional<std::string_view> code) {
    return code && !code->empty() && ((*code)[0] == 'D' || (*code)[0] == 'd');
}

}  // namespace

void Clear_Geom_Error() {
    Geom_Error_Flag = false;
    Geom_Error_Message.assign(Geom_Error_Message_Length, ' ');
}

void Rotation_XYZ_Angles(const Vec3& angles, Mat3& matrix) {
    float c[3], s[3];
    for (int k = 0; k < 3; ++k) {
        const float r = static_cast<float>(double(angles[k]) * DEG_TO_RAD);
        c[k] = std::cos(r);
        s[k] = std::sin(r);
    }
    // The product of the three axis rotations written out. Angles (0, 0, 90) give the rows (0, -1,
    // 0), (1, 0, 0), (0, 0, 1) up to rounding, which turn x onto y.
    matrix = {{{c[1] * c[2], -c[1] * s[2], s[1]},
               {c[0] * s[2] + s[0] * s[1] * c[2], c[0] * c[2] - s[0] * s[1] * s[2], -s[0] * c[1]},
               {s[0] * s[2] - c[0] * s[1] * c[2], s[0] * c[2] + c[0] * s[1] * s[2], c[0] * c[1]}}};
}

void Rotation_Axis_Angle(const Mat3& m, Vec3& axis, float& angle) {
    // The trace of a rotation is 1 + 2 cos(angle): a quarter turn has trace 1 and gives 0. The
    // clamp stops rounding from pushing the cosine outside -1..1.
    const float c = std::clamp(((m[0][0] - 1.0f) + m[1][1] + m[2][2]) * 0.5f, -1.0f, 1.0f);
    angle = Numeric_Tools::Arc_Cos_Deg(c);
    if (std::fabs(angle - 180.0f) < 0.001f) {
        const float s2 = m[0][1] < 0.0f ? -1.0f : 1.0f;
        const float s3 = m[0][2] < 0.0f ? -1.0f : 1.0f;
        axis = {std::sqrt(m[0][0] + 1.0f), s2 * std::sqrt(m[1][1] + 1.0f), s3 * std::sqrt(m[2][2] + 1.0f)};
    } else {
        axis = {m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0]};
    }
}

void Vector_Alignment_Matrix(const Vec3& u, const Vec3& v, Mat3& rotation, Vec3* axis, float* angle) {
    if (angle) *angle = 0.0f;
    if (axis) *axis = {0.0f, 0.0f, 0.0f};
    auto largest = [](const Vec3& x) {
        int p = 0;
        for (int i = 1; i < 3; ++i)
            if (std::fabs(x[i]) > std::fabs(x[p])) p = i;
        return p;
    };
    const int p = largest(u), q = largest(v);
    bool parallel = false;
    if (p == q) {
        if (std::fabs(v[q]) <= 1.0e-5f) {
            parallel = true;
        } else {
            // The ratio is taken at the largest component of v, the divisor least affected by
            // rounding. For u = (0, 0, 2) and v = (0, 0, 1) it is 2 and every difference is 0.
            const float f = u[p] / v[q];
            parallel = true;
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(u[i] - f * v[i]) <= 1.0e-5f)) parallel = false;
        }
    }
    if (parallel) {
        rotation = Vector3D_Tools::IDENTITY_3;
        if (u[p] * v[q] < 0.0f)
            for (auto& row : rotation)
                for (float& x : row) x = -x;
        return;
    }
    const Vec3 w = Vector3D_Tools::Cross_Product_3D(u, v);
    const float c = Vector3D_Tools::dot(u, v) / Vector3D_Tools::norm(u) / Vector3D_Tools::norm(v);
    const float a = Numeric_Tools::Arc_Cos_Deg(c);
    rotation = CellMetrics_Tools::Axis_Rotation_Matrix(w, a);
    if (angle) *angle = a;
    if (axis) *axis = w;
}

void Get_OmegaChiPhi(const Mat3& m, float& omega, float& chi, float& phi, std::optional<std::string_view> code) {
    float e = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float pij = m[0][i] * m[0][j] + m[1][i] * m[1][j] + m[2][i] * m[2][j];
            e += std::fabs(pij - (i == j ? 1.0f : 0.0f));
        }
    if (e > 5.0e-5f) {
        Geom_Error_Flag = true;
        Geom_Error_Message = base::pad(OMEGACHIPHI_NOT_ORTHOGONAL_MESSAGE, Geom_Error_Message_Length);
        return;
    }
    float w, c, p;
    // At chi 0 both other turns are about z and only their sum is determined, so omega is set to 0
    // and phi carries it all. At chi pi the same holds for their difference.
    if (std::fabs(m[2][2] - 1.0f) < 1.0e-5f) {
        w = 0.0f;
        c = 0.0f;
        p = std::atan2(m[0][1], m[0][0]);
    } else if (std::fabs(m[2][2] + 1.0f) < 1.0e-5f) {
        w = 0.0f;
        c = PI;
        p = std::atan2(-m[0][1], -m[0][0]);
    } else {
        // Here m[0][2] = cos(omega) sin(chi) and m[1][2] = -sin(omega) sin(chi). Since sin(chi) is
        // positive, it cancels in atan2 and the quadrant is kept; phi follows likewise from the
        // third row.
        w = std::atan2(-m[1][2], m[0][2]);
        c = std::atan2(std::sqrt(m[2][0] * m[2][0] + m[2][1] * m[2][1]), m[2][2]);
        p = std::atan2(-m[2][1], -m[2][0]);
    }
    if (degrees(code)) {
        const float f = static_cast<float>(Numeric_Tools::DEGREES_PER_RADIAN);
        w *= f;
        c *= f;
        p *= f;
    }
    omega = w;
    chi = c;
    phi = p;
}

}  // namespace Geometry_Tools
