// Distances, bond angles and torsion angles, with and without standard deviations.
#include <cmath>

#include "base/Text.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Geometry_Tools {

using detail::dot;
using detail::length;
using detail::mat_t_vec;
using detail::mat_vec;
using detail::sub;

namespace {

constexpr double DEG_PER_RAD = 57.29577951308232;
constexpr double RAD_PER_DEG = 3.141592653589793 / 180.0;

// The size of the angle comes from the normals of the planes (b1, b2) and (b2, b3), its sign from
// whether n1 x n2 runs along or against b2. Bonds along x, z, y give m = -z, so s = -1 and the
// result is +90. A flat trans chain has m = 0, hence s = 1 and -180.
float torsion_of_bonds(const Vec3& b1, const Vec3& b2, const Vec3& b3) {
    const Vec3 n1 = Vector3D_Tools::Cross_Product_3D(b1, b2);
    const Vec3 n2 = Vector3D_Tools::Cross_Product_3D(b2, b3);
    const Vec3 m = Vector3D_Tools::Cross_Product_3D(n1, n2);
    const float l1 = length(n1), l2 = length(n2);
    // Collinear or vanishing bonds span no plane; returning 0 here also avoids dividing by zero.
    if (l1 < 1.0e-5f || l2 < 1.0e-5f) return 0.0f;
    const float c = dot(n1, n2) / l1 / l2;
    const float a = Numeric_Tools::Arc_Cos_Deg(c);
    const float s = dot(m, b2) < 0.0f ? -1.0f : 1.0f;
    return -s * a;
}

// g is the n x n metric stored row by row; without it the axes count as orthonormal. Mismatched
// sizes and vectors that are too short return 0, which a caller cannot tell from parallel vectors.
float angle_of(std::span<const float> u, std::span<const float> v, std::optional<std::span<const float>> g) {
    const std::size_t n = u.size();
    if (v.size() != n) return 0.0f;
    float uv = 0.0f, uu = 0.0f, vv = 0.0f;
    if (g) {
        if (g->size() != n * n) return 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            float gu = 0.0f, gv = 0.0f;
            for (std::size_t j = 0; j < n; ++j) {
                gu += (*g)[i * n + j] * u[j];
                gv += (*g)[i * n + j] * v[j];
            }
            uu += u[i] * gu;
            vv += v[i] * gv;
            uv += u[i] * gv;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            uu += u[i] * u[i];
            vv += v[i] * v[i];
            uv += u[i] * v[i];
        }
    }
    const float nu = std::sqrt(uu), nv = std::sqrt(vv);
    // A metric that is not positive makes a length NaN: taken as too short.
    if (!(nu >= 1.0e-5f) || !(nv >= 1.0e-5f)) return 0.0f;
    return Numeric_Tools::Arc_Cos_Deg(uv / nu / nv);
}

float sq(float x) { return x * x; }

}  // namespace

// The message is cut or blank-padded so that Geom_Error_Message keeps its fixed length. The flag
// stays set until Clear_Geom_Error.
void set_geom_error(std::string_view message) {
    Geom_Error_Flag = true;
    Geom_Error_Message = base::pad(base::cut(message, Geom_Error_Message_Length), Geom_Error_Message_Length);
}

// The differences run head to tail along the chain. No cell metric enters, so the points must be
// Cartesian.
float Torsion_Of_Points(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4) {
    return torsion_of_bonds(sub(p2, p1), sub(p3, p2), sub(p4, p3));
}

float Torsion_Of_Vectors(const Vec3& q1, const Vec3& q2, const Vec3& q3) { return torsion_of_bonds(q1, q2, q3); }

float Angle_Between_Vectors(std::span<const float> u, std::span<const float> v,
                            std::optional<std::span<const float>> g) {
    return angle_of(u, v, g);
}

float Angle_Between_Vectors(std::span<const int> u, std::span<const int> v, std::optional<std::span<const float>> g) {
    std::vector<float> fu(u.begin(), u.end()), fv(v.begin(), v.end());
    return angle_of(fu, fv, g);
}

float Distance_Fractional(const Vec3& x1, const Vec3& x2, const Cell_Type& cell) {
    return length(mat_vec(cell.Cr_Orth_cel, sub(x2, x1)));
}

// The matrix elements are still single precision; the double arithmetic preserves the coordinate
// difference.
double Distance_Fractional(const DVec3& x1, const DVec3& x2, const Cell_Type& cell) {
    const DVec3 dx = {x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]};
    const Mat3& m = cell.Cr_Orth_cel;
    double s = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double c = double(m[i][0]) * dx[0] + double(m[i][1]) * dx[1] + double(m[i][2]) * dx[2];
        s += c * c;
    }
    return std::sqrt(s);
}

// Without a code the points are Cartesian, but an empty code becomes a blank and, like any unknown
// letter, returns 0.
float Point_Distance(const Vec3& p1, const Vec3& p2, std::optional<std::string_view> code) {
    char c = 'C';
    if (code) c = code->empty() ? ' ' : (*code)[0];
    if (c == 'C' || c == 'c') return length(sub(p2, p1));
    if (c == 'S' || c == 's') {
        auto cart = [](const Vec3& p) -> Vec3 {
            using Numeric_Tools::Cos_Deg;
            using Numeric_Tools::Sin_Deg;
            // The components are radius, polar angle from z and azimuth, both angles in degrees:
            // (2, 90, 0) is the point (2, 0, 0).
            return {p[0] * Sin_Deg(p[1]) * Cos_Deg(p[2]), p[0] * Sin_Deg(p[1]) * Sin_Deg(p[2]), p[0] * Cos_Deg(p[1])};
        };
        return length(sub(cart(p2), cart(p1)));
    }
    return 0.0f;
}

// First-order propagation that adds variances, so cell parameters and coordinates count as
// uncorrelated. With 10 along one orthogonal axis, an exact cell, a difference of 0.1 and both
// deviations 0.001, w is 10, S is 0.0002 and sigma is 0.014 for d = 1.
void Distance_With_Sigma(const Cell_Type& cell, const Deriv_Orth& D, const Vec3& x1, const Vec3& x2,
                         const Vec3& s1, const Vec3& s2, float& d, float& sigma) {
    const Vec3 dx = sub(x2, x1);
    const Vec3 xc = mat_vec(cell.Cr_Orth_cel, dx);
    d = length(xc);
    float t[6];
    // t[k] / d is the derivative of d by cell parameter k, lengths first and then angles; the
    // division by d waits for the last line.
    for (int k = 0; k < 6; ++k) t[k] = dot(xc, mat_vec(D[k], dx));
    const Vec3 w = mat_t_vec(cell.Cr_Orth_cel, xc);
    const Vec3& sc = cell.cell_std;
    const Vec3& sa = cell.ang_std;
    const float lengths = sq(t[0] * sc[0]) + sq(t[1] * sc[1]) + sq(t[2] * sc[2]);
    double angles = 0.0;
    for (int k = 0; k < 3; ++k) {
        // ang_std is in degrees and must be in radians to match the angle derivatives.
        const double a = double(t[3 + k]) * double(sa[k]) * RAD_PER_DEG;
        angles += a * a;
    }
    float coords = 0.0f;
    // The derivatives by x1 and x2 differ only in sign, which squaring removes, so both deviations
    // share the factor w.
    for (int i = 0; i < 3; ++i) coords += sq(w[i]) * (sq(s1[i]) + sq(s2[i]));
    const float S = static_cast<float>(double(lengths) + angles + double(coords));
    // Coincident points: the propagation gives 0/0; their distance has no spread to report.
    sigma = d > 0.0f ? std::sqrt(S) / d : 0.0f;
}

// The angle is at x2. It follows from the three distances by the cosine law: 3, 4 and an opposite
// 5 give c = 0 and 90 degrees. The error state is cleared on entry, so afterwards it describes
// this call; on failure angle and sigma stay 0.
void Angle_With_Sigma(const Cell_Type& cell, const Deriv_Orth& D, const Vec3& x1, const Vec3& x2, const Vec3& x3,
                      const Vec3& s1, const Vec3& s2, const Vec3& s3, float& angle, float& sigma) {
    Clear_Geom_Error();
    angle = 0.0f;
    sigma = 0.0f;
    float d12, s12, d32, s32, d13, s13;
    Distance_With_Sigma(cell, D, x1, x2, s1, s2, d12, s12);
    Distance_With_Sigma(cell, D, x3, x2, s3, s2, d32, s32);
    Distance_With_Sigma(cell, D, x1, x3, s1, s3, d13, s13);
    if (d12 <= 0.0001f || d32 <= 0.0001f || d13 <= 0.0001f) {
        set_geom_error(ZERO_DISTANCE_MESSAGE);
        return;
    }
    const float c = (d12 / d32 + d32 / d12 - d13 * d13 / (d12 * d32)) * 0.5f;
    angle = Numeric_Tools::Arc_Cos_Deg(c);
    // The relative deviations add up in radians. Deviations of 0.01 on the 3, 4, 5 triangle give v
    // = 3.47e-5, a sigma of about 0.34 degrees. No sine is divided by, so a straight angle keeps a
    // finite sigma.
    const float v = sq(s13 * d13 / (d12 * d32)) + sq(s12 / d12) + sq(s32 / d32);
    sigma = static_cast<float>(DEG_PER_RAD * std::sqrt(v));
}

// Works on Cartesian positions with one isotropic deviation per atom; uncertainties of the cell
// are not included. tau and sigma are assigned after the last check, so each error return leaves
// both at 0.
void Torsion_With_Sigma(const Cell_Type& cell, const Vec3& x1, const Vec3& x2, const Vec3& x3, const Vec3& x4,
                        const Vec3& s1, const Vec3& s2, const Vec3& s3, const Vec3& s4, float& tau,
                        float& sigma) {
    Clear_Geom_Error();
    const Mat3& M = cell.Cr_Orth_cel;
    const Vec3* xs[4] = {&x1, &x2, &x3, &x4};
    const Vec3* ss[4] = {&s1, &s2, &s3, &s4};
    Vec3 X[4];
    float sig[4];
    for (int p = 0; p < 4; ++p) {
        X[p] = mat_vec(M, *xs[p]);
        float S[3];
        // Absolute matrix elements keep contributions from oblique axes from cancelling; they add
        // linearly, not in quadrature.
        for (int r = 0; r < 3; ++r)
            S[r] = std::fabs(M[r][0]) * (*ss[p])[0] + std::fabs(M[r][1]) * (*ss[p])[1] + std::fabs(M[r][2]) * (*ss[p])[2];
        sig[p] = std::sqrt((S[0] * S[0] + S[1] * S[1] + S[2] * S[2]) / 3.0f);
    }
    tau = 0.0f;
    sigma = 0.0f;
    // e2 runs backwards, from the third atom to the second, so that c1 and c2 below are the
    // cosines of the bond angles at the second and third atoms.
    const Vec3 e1 = sub(X[1], X[0]), e2 = sub(X[1], X[2]), e3 = sub(X[3], X[2]);
    const float d1 = length(e1), d2 = length(e2), d3 = length(e3);
    if (d1 <= 0.0001f || d2 <= 0.0001f || d3 <= 0.0001f) {
        set_geom_error(ZERO_DISTANCE_MESSAGE);
        return;
    }
    const Vec3 u1 = {e1[0] / d1, e1[1] / d1, e1[2] / d1};
    const Vec3 u2 = {e2[0] / d2, e2[1] / d2, e2[2] / d2};
    const Vec3 u3 = {e3[0] / d3, e3[1] / d3, e3[2] / d3};
    const float c1 = dot(u1, u2), c2 = dot(u2, u3);
    // Within about 0.8 degrees of a straight or folded bond angle the plane is poorly defined and
    // the sines divided by below approach zero.
    if (std::fabs(c1) > 0.9999f || std::fabs(c2) > 0.9999f) {
        set_geom_error(TORSION_PROBLEM_MESSAGE);
        return;
    }
    const float sn1 = std::sqrt(1.0f - c1 * c1), sn2 = std::sqrt(1.0f - c2 * c2);
    if (std::fabs(sn1 * sn2) < 1.0e-5f) {
        set_geom_error(TORSION_PROBLEM_MESSAGE);
        return;
    }
    const Vec3 a = Vector3D_Tools::Cross_Product_3D(u1, u2);
    const Vec3 b = Vector3D_Tools::Cross_Product_3D(u2, u3);
    const float cos_t = dot(a, b) / (sn1 * sn2);
    // Together with cos_t this lets atan2 give the full signed range and stay accurate near 0 and
    // 180, where an arc cosine is flat. Bonds along x, z, y give sin_t = -1, so -90.
    const float sin_t = -dot(a, u3) / (sn1 * sn2);
    const float t = static_cast<float>(std::atan2(sin_t, cos_t) * DEG_PER_RAD);
    // d1 * sn1 is the first atom's distance from the central bond line, and d2 - d1 * c1 runs from
    // its foot on that line to the third atom. G2 is the mirror image for the fourth atom.
    const float G1 = (d2 - d1 * c1) / (d1 * sn1);
    const float G2 = (d2 - d3 * c2) / (d3 * sn2);
    const float k1 = c1 / sn1, k2 = c2 / sn2;
    // An end atom contributes its deviation over its distance from the axis. A middle atom moves
    // both planes, hence the cross terms with cos_t.
    const float var = sq(sig[0] / (d1 * sn1)) + sq(sig[1] / d2) * (k2 * (k2 - 2.0f * G1 * cos_t) + G1 * G1) +
                      sq(sig[2] / d2) * (k1 * (k1 - 2.0f * G2 * cos_t) + G2 * G2) + sq(sig[3] / (d3 * sn2));
    // The bracketed forms cannot be negative in exact arithmetic, so this catches rounding before
    // the square root.
    if (var < 0.0f) {
        set_geom_error(TORSION_PROBLEM_MESSAGE);
        return;
    }
    tau = t;
    sigma = static_cast<float>(DEG_PER_RAD * std::sqrt(var));
}

void Transform_Point_Sigma(const Rot3& R, const Vec3& t, const Vec3& x, const Vec3& s, Vec3& xp, Vec3& sp) {
    Vec3 y, z;
    for (int i = 0; i < 3; ++i) {
        float v = 0.0f, w = 0.0f;
        for (int j = 0; j < 3; ++j) {
            const float r = static_cast<float>(R[i][j]);
            v += r * x[j];
            w += r * r * s[j] * s[j];
        }
        y[i] = v + t[i];
        z[i] = std::sqrt(w);
    }
    xp = y;
    sp = z;
}

// Takes the diagonal of R V R^T, so correlations count: for a row (1, -1, 0) with variances 4e-6
// and covariance 2e-6, w is 4e-6 and the deviation 0.002, against 0.0028 without the covariance.
void Transform_Point_Sigma(const Rot3& R, const Vec3& t, const Vec3& x, const Mat3& V, Vec3& xp, Vec3& sp) {
    Vec3 y, z;
    for (int i = 0; i < 3; ++i) {
        float v = 0.0f, w = 0.0f;
        for (int j = 0; j < 3; ++j) {
            v += static_cast<float>(R[i][j]) * x[j];
            for (int k = 0; k < 3; ++k) w += static_cast<float>(R[i][j]) * static_cast<float>(R[i][k]) * V[j][k];
        }
        y[i] = v + t[i];
        // A covariance matrix that is not positive semi-definite (rounding) must not give NaN.
        z[i] = w > 0.0f ? std::sqrt(w) : 0.0f;
    }
    xp = y;
    sp = z;
}

}  // namespace Geometry_Tools
