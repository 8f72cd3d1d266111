// Rotation matrices and the angles and vectors that describe them: rotation axis and angle,
// the alignment of one vector onto another, rotations of three angles about fixed axes, the
// z-y-z and four-circle angles of orthogonal matrices, and the frame on three points.
#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Geometry_Tools {
namespace {

constexpr float PI = 3.1415927f;
constexpr double DEG_TO_RAD = 0.017453292519943295;

bool degrees(std::optional<std::string_view> code) {
    return code && !code->empty() && ((*code)[0] == 'D' || (*code)[0] == 'd');
}

float to_degrees(float a) { return static_cast<float>(double(a) * Numeric_Tools::DEGREES_PER_RADIAN); }

// Sum of |M^T M - I| over the nine elements: the orthogonality test of the angle routines.
bool orthogonal(const Mat3& m) {
    float e = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float pij = m[0][i] * m[0][j] + m[1][i] * m[1][j] + m[2][i] * m[2][j];
            e += std::fabs(pij - (i == j ? 1.0f : 0.0f));
        }
    return !(e > 5.0e-5f);
}

// arccos that never leaves its domain: rounding can put a unit-matrix element just above 1.
float safe_acos(float x) { return std::acos(std::clamp(x, -1.0f, 1.0f)); }

}  // namespace

void Rotation_XYZ_Angles(const Vec3& angles, Mat3& matrix) {
    float c[3], s[3];
    for (int k = 0; k < 3; ++k) {
        const float r = static_cast<float>(double(angles[k]) * DEG_TO_RAD);
        c[k] = std::cos(r);
        s[k] = std::sin(r);
    }
    matrix = {{{c[1] * c[2], -c[1] * s[2], s[1]},
               {c[0] * s[2] + s[0] * s[1] * c[2], c[0] * c[2] - s[0] * s[1] * s[2], -s[0] * c[1]},
               {s[0] * s[2] - c[0] * s[1] * c[2], s[0] * c[2] + c[0] * s[1] * s[2], c[0] * c[1]}}};
}

void Rotation_Axis_Angle(const Mat3& m, Vec3& axis, float& angle) {
    const float c = std::clamp(((m[0][0] - 1.0f) + m[1][1] + m[2][2]) * 0.5f, -1.0f, 1.0f);
    angle = Numeric_Tools::Arc_Cos_Deg(c);
    if (std::fabs(angle - 180.0f) < 0.001f) {
        // A half turn is M = 2 n n^T - I: |n_i| from the diagonal, the relative signs from the
        // row of the largest component (M_pi = 2 n_p n_i), which is never zero. Rounding can
        // put M_ii + 1 a little below zero.
        Vec3 a;
        for (int i = 0; i < 3; ++i) a[i] = std::sqrt(std::max(m[i][i] + 1.0f, 0.0f));
        int p = 0;
        for (int i = 1; i < 3; ++i)
            if (a[i] > a[p]) p = i;
        for (int i = 0; i < 3; ++i)
            if (i != p && m[p][i] < 0.0f) a[i] = -a[i];
        axis = a;
    } else {
        // 2 sin(a) n for the right-handed rotation by a about n.
        axis = {m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]};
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
    // A zero vector has no direction to turn from: nothing to do, as for a zero v.
    if (!(detail::length(u) > 0.0f)) {
        rotation = Vector3D_Tools::IDENTITY_3;
        return;
    }
    const int p = largest(u), q = largest(v);
    bool parallel = false;
    if (p == q) {
        if (std::fabs(v[q]) <= 1.0e-5f) {
            parallel = true;
        } else {
            const float f = u[p] / v[q];
            parallel = true;
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(u[i] - f * v[i]) <= 1.0e-5f)) parallel = false;
        }
    }
    if (parallel) {
        rotation = Vector3D_Tools::IDENTITY_3;
        if (u[p] * v[q] < 0.0f) {
            // Opposite directions: a proper half turn about a unit axis normal to u (-I would
            // be an inversion, which no rotation angles describe).
            int e = 0;
            for (int i = 1; i < 3; ++i)
                if (std::fabs(u[i]) < std::fabs(u[e])) e = i;
            Vec3 ex{0.0f, 0.0f, 0.0f};
            ex[e] = 1.0f;
            Vec3 n = Vector3D_Tools::Cross_Product_3D(u, ex);
            const float ln = detail::length(n);
            for (float& x : n) x /= ln;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) rotation[i][j] = 2.0f * n[i] * n[j] - (i == j ? 1.0f : 0.0f);
            if (angle) *angle = 180.0f;
            if (axis) *axis = n;
        }
        return;
    }
    const Vec3 w = Vector3D_Tools::Cross_Product_3D(u, v);
    const float c = detail::dot(u, v) / detail::length(u) / detail::length(v);
    const float a = Numeric_Tools::Arc_Cos_Deg(c);
    rotation = CellMetrics_Tools::Axis_Rotation_Matrix(w, a);
    if (angle) *angle = a;
    if (axis) *axis = w;
}

void Get_PhiTheChi(const Mat3& m, float& phi, float& theta, float& chi, std::optional<std::string_view> code) {
    if (!orthogonal(m)) {
        set_geom_error(PHITHECHI_NOT_ORTHOGONAL_MESSAGE);
        return;
    }
    float f, t, c;
    if (std::fabs(m[2][2] - 1.0f) < 1.0e-5f) {
        // Rz(chi) alone: the sign of the turn comes from M21 (an arc cosine would lose it).
        f = 0.0f;
        t = 0.0f;
        c = std::atan2(m[1][0], m[0][0]);
    } else if (std::fabs(m[2][2] + 1.0f) < 1.0e-5f) {
        // Ry(pi) Rz(chi): M11 = -cos chi, M21 = sin chi.
        f = 0.0f;
        t = PI;
        c = std::atan2(m[1][0], -m[0][0]);
    } else {
        t = safe_acos(m[2][2]);
        f = std::atan2(m[1][2], m[0][2]);
        c = std::atan2(m[2][1], -m[2][0]);
    }
    if (degrees(code)) {
        f = to_degrees(f);
        t = to_degrees(t);
        c = to_degrees(c);
    }
    phi = f;
    theta = t;
    chi = c;
}

void Get_OmegaChiPhi(const Mat3& m, float& omega, float& chi, float& phi, std::optional<std::string_view> code) {
    if (!orthogonal(m)) {
        set_geom_error(OMEGACHIPHI_NOT_ORTHOGONAL_MESSAGE);
        return;
    }
    float w, c, p;
    if (std::fabs(m[2][2] - 1.0f) < 1.0e-5f) {
        w = 0.0f;
        c = 0.0f;
        p = std::atan2(m[0][1], m[0][0]);
    } else if (std::fabs(m[2][2] + 1.0f) < 1.0e-5f) {
        w = 0.0f;
        c = PI;
        p = std::atan2(-m[0][1], -m[0][0]);
    } else {
        w = std::atan2(-m[1][2], m[0][2]);
        c = std::atan2(std::sqrt(m[2][0] * m[2][0] + m[2][1] * m[2][1]), m[2][2]);
        p = std::atan2(-m[2][1], -m[2][0]);
    }
    if (degrees(code)) {
        w = to_degrees(w);
        c = to_degrees(c);
        p = to_degrees(p);
    }
    omega = w;
    chi = c;
    phi = p;
}

void get_euler_from_fract(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Mat3& orth, float& phi,
                          float& theta, float& chi, Mat3* frame, std::optional<std::string_view> code) {
    // Two coincident points or three on a line define no frame: the identity frame and zero
    // angles, never a division by a zero length.
    auto unit = [](Vec3 v, bool& ok) {
        const float l = detail::length(v);
        if (!(l > 1.0e-6f)) {
            ok = false;
            return v;
        }
        for (float& x : v) x /= l;
        return v;
    };
    bool ok = true;
    const Vec3 e3 = unit(detail::mat_vec(orth, detail::sub(p1, p3)), ok);
    const Vec3 u = unit(detail::mat_vec(orth, detail::sub(p2, p3)), ok);
    const Vec3 e2 = ok ? unit(Vector3D_Tools::Cross_Product_3D(e3, u), ok) : Vec3{};
    if (!ok) {
        if (frame) *frame = Vector3D_Tools::IDENTITY_3;
        phi = theta = chi = 0.0f;
        return;
    }
    const Vec3 e1 = Vector3D_Tools::Cross_Product_3D(e2, e3);
    Mat3 E;
    for (int r = 0; r < 3; ++r) {
        E[r][0] = e1[r];
        E[r][1] = e2[r];
        E[r][2] = e3[r];
    }
    if (frame) *frame = E;
    Get_PhiTheChi(E, phi, theta, chi, code);
}

}  // namespace Geometry_Tools
