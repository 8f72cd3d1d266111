// Four-circle angle geometry: rotation matrices, frames, bisecting settings, d-spacings.
#include <algorithm>
#include <cmath>

#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Numeric_Tools::Arc_Sin_Deg;
using Numeric_Tools::Arc_Tan2_Deg;
using Numeric_Tools::Cos_Deg;
using Numeric_Tools::Sin_Deg;
using Vector3D_Tools::mat_transpose;
using Vector3D_Tools::mat_vector;
using Vector3D_Tools::norm;

}  // namespace

namespace detail {

// Works in one step instead of looping: 270 gives trunc(450 / 360) = 1 and so -90. A half-turn
// changes sign here, 180 becoming -180, whereas Normalize_Angle keeps it.
float reduce_angle(float x) {
    const float s = sign_of(x);
    return x - 360.0f * std::trunc((x + 180.0f * s) / 360.0f);
}

// Solves sin(theta) = lambda |z| / 2. Returning 2 keeps the arcsine argument from passing 1; theta
// is written only when the result is 0.
int bragg_theta(float lambda, const Vec3& z, float& theta) {
    const float lz = Vector3D_Tools::norm(z);
    if (lz <= 1.0e-4f) return 1;
    if (0.5f * lambda * lz > 1.0f) return 2;
    theta = Numeric_Tools::Arc_Sin_Deg(0.5f * lambda * lz);
    return 0;
}

}  // namespace detail

float Normalize_Angle(float x) {
    while (x > 180.0f) x -= 360.0f;
    while (x < -180.0f) x += 360.0f;
    return x;
}

// A positive angle takes x towards -y: at 90, (1, 0, 0) becomes (0, -1, 0). The matrix is
// orthogonal, so the inverse transforms below use its transpose.
Mat3 Phi_Matrix(float a) {
    const float c = Cos_Deg(a), s = Sin_Deg(a);
    return {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

// A positive angle takes z towards x, so a vector in the xz plane at elevation chi is brought onto
// +x.
Mat3 Chi_Matrix(float a) {
    const float c = Cos_Deg(a), s = Sin_Deg(a);
    return {{{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}}};
}

Mat3 Psi_Matrix(float a) {
    const float c = Cos_Deg(a), s = Sin_Deg(a);
    return {{{1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}}};
}

void Normalize_Vector(Vec3& v, int& ierr) {
    ierr = 0;
    const float l2 = Vector3D_Tools::dot(v, v);
    // Written as a negation so that a non-number is refused too, as are components so small that
    // their squares underflow to zero.
    if (!(l2 > 0.0f)) {
        ierr = -1;
        return;
    }
    const float l = std::sqrt(l2);
    for (float& x : v) x /= l;
}

void Polar_Angles(const Vec3& v, float& elevation, float& azimuth) {
    // The zero vector also lands here and reports elevation 90, so a caller that must reject it
    // has to test the length itself, as Angles_From_Z1 does.
    if (v[0] == 0.0f && v[1] == 0.0f) {
        azimuth = 0.0f;
        elevation = v[2] < 0.0f ? -90.0f : 90.0f;
        return;
    }
    azimuth = Arc_Tan2_Deg(v[1], v[0]);
    elevation = Arc_Tan2_Deg(v[2], std::sqrt(v[0] * v[0] + v[1] * v[1]));
}

Vec3 Z3_From_Z1(const Vec3& z1, float chi, float phi) {
    return mat_vector(Chi_Matrix(chi), mat_vector(Phi_Matrix(phi), z1));
}

Vec3 Z4_From_Z1(const Vec3& z1, float omega, float chi, float phi) {
    return mat_vector(Phi_Matrix(omega), Z3_From_Z1(z1, chi, phi));
}

Vec3 Z1_From_Z3(const Vec3& z3, float chi, float phi) {
    return mat_vector(mat_transpose(Phi_Matrix(phi)), mat_vector(mat_transpose(Chi_Matrix(chi)), z3));
}

// Undoes the turns of Z4_From_Z1 in reverse order: omega, then chi, then phi. Omega uses
// Phi_Matrix because both circles turn about z.
Vec3 Z1_From_Z4(const Vec3& z4, float omega, float chi, float phi) {
    return Z1_From_Z3(mat_vector(mat_transpose(Phi_Matrix(omega)), z4), chi, phi);
}

Vec3 Phi_Rotate(const Vec3& v, float a) { return mat_vector(Phi_Matrix(a), v); }
Vec3 Phi_Unrotate(const Vec3& v, float a) { return mat_vector(mat_transpose(Phi_Matrix(a)), v); }

Vec3 Z1_From_Four_Circle(float lambda, float tth, float omega, float chi, float phi) {
    // Diffracted minus incident beam, each of length 1/lambda, with the incident beam along +Y;
    // its length is 2 sin(theta) / lambda.
    const Vec3 q = {Sin_Deg(tth) / lambda, (Cos_Deg(tth) - 1.0f) / lambda, 0.0f};
    return Z1_From_Z4(q, omega, chi, phi);
}

Vec3 Z1_From_Angles(float lambda, float tth, float omega, float chi, float phi) {
    const float theta = tth / 2.0f;
    // After undoing omega the vector lies in the horizontal plane at angle omega - theta from x,
    // which leaves only chi and phi to expand in the products below.
    const float a = omega - theta;
    const float f = 2.0f * Sin_Deg(theta) / lambda;
    const float cp = Cos_Deg(phi), sp = Sin_Deg(phi), cc = Cos_Deg(chi), sc = Sin_Deg(chi);
    const float ca = Cos_Deg(a), sa = Sin_Deg(a);
    return {f * (cp * cc * ca - sp * sa), f * (sp * cc * ca + cp * sa), f * sc * ca};
}

void Angles_From_Z1(float lambda, const Vec3& z1, float& tth, float& omega, float& chi, float& phi, int& ierr) {
    Polar_Angles(z1, chi, phi);
    const float l = norm(z1);
    ierr = 0;
    float s = 0.0f;
    if (l <= 1.0e-4f) {
        ierr = 1;
    } else {
        s = 0.5f * lambda * l;
        if (std::fabs(s) > 1.0f) ierr = 2;
    }
    if (ierr != 0) {
        tth = omega = chi = phi = 0.0f;
        return;
    }
    const float theta = Arc_Sin_Deg(s);
    // With omega = theta the offset a of Z1_From_Angles vanishes, so chi and phi are just the
    // elevation and azimuth already found by Polar_Angles.
    omega = theta;
    tth = 2.0f * theta;
}

void Four_Circle_Angles(const Vec3& h, float& tth, float& omega, float& chi, float& phi, int& ierr,
                        std::optional<float> lambda, const Mat3* UB, std::optional<int> mode) {
    const FacilityData_Tools::Instrument_Record& inst = FacilityData_Tools::Current_Instrm;
    const float wave = lambda ? *lambda : FacilityData_Tools::Current_Orient.WAVE;
    const Mat3& ub = UB ? *UB : FacilityData_Tools::Current_Orient.UB;
    const int code = mode ? *mode : inst.IGEOM;
    const Vec3 z1 = mat_vector(ub, h);
    const float s = 0.5f * wave * norm(z1);
    if (std::fabs(s) > 1.0f) {
        ierr = 1;
        return;
    }
    const float theta = Arc_Sin_Deg(s);
    omega = theta;
    tth = 2.0f * theta;
    // The instrument's 2theta range is cut to 0..180. On this return tth and omega are already
    // written, while chi and phi keep the caller's values.
    if (tth < std::max(inst.ANG_LIMITS[0][0], 0.0f) || tth > std::min(inst.ANG_LIMITS[0][1], 180.0f)) {
        ierr = 1;
        return;
    }
    const float rho = std::sqrt(z1[0] * z1[0] + z1[1] * z1[1]);
    switch (code) {
        case 1:
        case 2: {
            float p = Arc_Tan2_Deg(z1[1], z1[0]);
            float c = Arc_Tan2_Deg(z1[2], rho);
            // Adding 180 to phi and replacing chi by 180 - chi points the crystal the same way:
            // phi 40, chi 30 becomes phi 220 (then -140), chi 150.
            if (code == 2) {
                p += 180.0f;
                c = 180.0f - c;
            }
            auto once = [](float x) { return x > 180.0f ? x - 360.0f : (x < -180.0f ? x + 360.0f : x); };
            p = once(p);
            const float l = once(c);
            const float e = std::min(inst.ANG_LIMITS[2][1], code == 2 ? 200.0f : 170.0f);
            // When the chi limit passes 180, values just beyond the half-turn stay positive. With
            // e = 200, a chi of 190 is first wrapped to -170, which is below -160, and so returns
            // to 190. Code 1 caps e at 170 and never gets here.
            chi = (e > 180.0f && l >= -180.0f && l < e - 360.0f) ? l + 360.0f : l;
            phi = p;
            break;
        }
        case 3:
            chi = -90.0f;
            phi = -Arc_Tan2_Deg(z1[0], z1[1]);
            omega = 90.0f + theta - Arc_Tan2_Deg(z1[2], rho);
            break;
        case 4:
            chi = 90.0f;
            // Turns the in-plane part of z1 onto -y; chi = 90 then lays the vector flat at (z1[2],
            // -rho, 0), and omega brings it to the diffracting position.
            phi = Arc_Tan2_Deg(z1[0], -z1[1]);
            omega = theta + Arc_Tan2_Deg(-rho, z1[2]);
            break;
        default:
            break;
    }
    ierr = 0;
}

void D_Theta_From_Z(float lambda, const Vec3& z, float& d, float& theta, int& ierr) {
    const float l = norm(z);
    if (l <= 1.0e-4f) {
        ierr = 1;
        d = theta = 0.0f;
        return;
    }
    // d is set before the sphere test because it does not depend on the wavelength and stays valid
    // when ierr is 2.
    d = 1.0f / l;
    const float s = 0.5f * lambda * l;
    if (std::fabs(s) > 1.0f) {
        ierr = 2;
        theta = 0.0f;
        return;
    }
    ierr = 0;
    theta = Arc_Sin_Deg(s);
}

void D_Theta_From_Cell(float lambda, const Vec3& h, const std::array<float, 6>& cellp, float& d, float& theta,
                       int& ierr) {
    ierr = 0;
    d = 0.0f;
    theta = 0.0f;
    const float p = h[0] / cellp[0], q = h[1] / cellp[1], r = h[2] / cellp[2];
    const float ca = Cos_Deg(cellp[3]), cb = Cos_Deg(cellp[4]), cg = Cos_Deg(cellp[5]);
    // The squared cell volume divided by (a b c)^2: 1 for right angles, and negative for angles
    // that cannot close a cell, such as three of 130 (about -0.77).
    const float v = 1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg;
    // A cell without volume (or a non-number) has no d-spacings.
    if (!(v > 1.0e-12f)) {
        ierr = -1;
        return;
    }
    // This is 1/d^2. For a cubic cell of edge 4 and h = (1, 1, 0) it is 1/16 + 1/16 = 0.125, so d
    // is about 2.83; h = 0 gives 0 and ierr 1.
    const float t = (p * p * (1.0f - ca * ca) + q * q * (1.0f - cb * cb) + r * r * (1.0f - cg * cg) +
                     2.0f * p * q * (ca * cb - cg) + 2.0f * q * r * (cb * cg - ca) + 2.0f * r * p * (cg * ca - cb)) /
                    v;
    if (!(t > 0.0f)) {
        ierr = 1;
        return;
    }
    d = 1.0f / std::sqrt(t);
    const float s = lambda / (2.0f * d);
    if (std::fabs(s) > 1.0f) {
        ierr = 2;
        theta = 0.0f;
        return;
    }
    theta = Arc_Sin_Deg(s);
}

}  // namespace Diffractometer_Tools
