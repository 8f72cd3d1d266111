// Normal-beam, lifted-detector and white-beam (Laue) geometry.
#include <cmath>

#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;
using Numeric_Tools::Arc_Sin_Deg;
using Numeric_Tools::Arc_Tan2_Deg;
using Numeric_Tools::Cos_Deg;
using Numeric_Tools::Sin_Deg;
using detail::reduce_angle;
using detail::sign_of;
using detail::bragg_theta;
using Vector3D_Tools::norm;

}  // namespace

// Converts between scattering vectors and the angles of normal-beam, lifted-detector, Laue and
// four-circle settings. Angles are in degrees and the beam runs along +Y, so the diffraction
// vector is (diffracted direction - Y) / lambda and cos 2theta = cos gamma cos nu. The forward
// functions build that vector and turn it back into the crystal; the inverse ones test whether it
// can meet the reflection sphere, then solve for the angles. Failures are reported through ierr,
// whose codes differ from function to function.
Vec3 Q_Lab_Normal_Beam(float lambda, float gamma, float nu) {
    const float cn = Cos_Deg(nu);
    return {Sin_Deg(gamma) * cn / lambda, (Cos_Deg(gamma) * cn - 1.0f) / lambda, Sin_Deg(nu) / lambda};
}

Vec3 Z_From_Normal_Beam(float lambda, float gamma, float omega, float nu) {
    return Phi_Unrotate(Q_Lab_Normal_Beam(lambda, gamma, nu), omega);
}

Vec3 Z1_From_Normal_Beam(float lambda, float chi, float phi, float gamma, float omega, float nu) {
    return Z1_From_Z4(Q_Lab_Normal_Beam(lambda, gamma, nu), omega, chi, phi);
}

void Normal_Beam_Angles(float lambda, const Vec3& z, float& gamma, float& omega, float& nu, int& ierr) {
    gamma = omega = nu = 0.0f;
    float theta = 0.0f;
    ierr = bragg_theta(lambda, z, theta);
    if (ierr != 0) return;
    const float rho = std::sqrt(z[0] * z[0] + z[1] * z[1]);
    // A vector along the omega axis is not moved by the rotation, so no omega can bring it onto
    // the sphere.
    if (rho <= 1.0e-10f) {
        ierr = -1;
        return;
    }
    const float st = Sin_Deg(theta);
    // On the sphere the y component must be -2 sin^2 theta / lambda; l is that depth over the
    // horizontal length rho. Above 1 the vector lies in the blind zone around the axis. l <= 1
    // also implies |lambda z[2]| <= 1, which the arc sine for nu needs.
    const float l = 2.0f * st * st / (rho * lambda);
    if (l > 1.0f) {
        ierr = -2;
        return;
    }
    float w = -Arc_Sin_Deg(l) - Arc_Tan2_Deg(z[1], -z[0]);
    const Vec3 r = Phi_Rotate(z, w);
    // The first root can put the vector on the -X side, but gamma comes from an arc cosine and is
    // not negative, so x must be positive: the turn mirrors the vector across the YZ plane and
    // keeps y. With lambda = 1 and z = (1, 0, 0), w goes from -210 to -330, giving omega = 30 and
    // gamma = 60.
    if (r[0] <= 0.0f) w = w - 2.0f * Arc_Tan2_Deg(-r[0], -r[1]);
    omega = reduce_angle(w);
    nu = Arc_Sin_Deg(lambda * z[2]);
    gamma = Arc_Cos_Deg(Cos_Deg(2.0f * theta) / Cos_Deg(nu));
}

void Normal_Beam_Angles_Z1(float lambda, const Vec3& z1, float chi, float phi, float& gamma, float& omega, float& nu,
                           int& ierr) {
    Normal_Beam_Angles(lambda, Z3_From_Z1(z1, chi, phi), gamma, omega, nu, ierr);
}

void Normal_Beam_Setting(float lambda, const Mat3& UB, const Vec3& h, int& side, std::span<float> result, int& ierr,
                         const Vec3* offsets, std::optional<int> vertical) {
    for (float& x : result) x = 0.0f;
    ierr = 0;
    // The default side is written back, so the caller sees which one was used.
    if (side == 0) side = 1;
    const float s = vertical ? float(*vertical) : 1.0f;
    const float g = float(side);
    const Vec3 z = Vector3D_Tools::mat_vector(UB, h);
    const float b = norm(z);
    if (b < 1.0e-6f) {
        ierr = 4;
        return;
    }
    if (std::fabs(0.5f * lambda * b) > 1.0f) {
        ierr = 1;
        return;
    }
    const float theta = Arc_Sin_Deg(0.5f * lambda * b);
    const float m = s * lambda * z[2];
    const float w = z[0] * z[0] + z[1] * z[1];
    if (std::fabs(m) > 1.0f || w < 1.0e-5f) {
        ierr = 2;
        return;
    }
    const float f = std::sqrt(1.0f - m * m);
    // Cosine rule in the horizontal plane: the beam has length 1, the diffracted ray's projection
    // f = cos nu, and the side between them lambda times the horizontal length of z. |c| > 1 means
    // that these three do not close into a triangle.
    const float c = (1.0f - lambda * lambda * w + f * f) / (2.0f * f);
    if (std::fabs(c) > 1.0f) {
        ierr = 3;
        return;
    }
    const float hh = f * std::sqrt(1.0f - c * c);
    const float x = z[0], y = z[1];
    const float omega = Arc_Tan2_Deg(g * (y * hh + x * (1.0f - f * c)), x * hh - y * (1.0f - f * c));
    // A span shorter than four stays zeroed and ierr stays 0; entries past the fourth are zero
    // too.
    if (result.size() < 4) return;
    result[0] = g * Arc_Cos_Deg(c);
    result[1] = omega;
    result[2] = Arc_Sin_Deg(m);
    result[3] = g * theta;
    // Offsets go to gamma, omega and nu; theta is left as computed.
    if (offsets)
        for (int k = 0; k < 3; ++k) result[k] += (*offsets)[k];
}

void Angles_Lifted_Detector(float lambda, const Vec3& z, float nu, float& chi, float& phi, float& gamma, float& omega,
                            int& ierr) {
    float chi_z = 0.0f;
    Polar_Angles(z, chi_z, phi);
    float theta = 0.0f;
    ierr = bragg_theta(lambda, z, theta);
    if (ierr == 0) {
        // With the detector straight up or down cos 2theta must be 0, so theta = 45 is the one
        // solution, taken within 0.01 degree; the general branch would divide by cos nu.
        if (std::fabs(Cos_Deg(nu)) <= 1.0e-4f) {
            if (theta > 44.99f && theta < 45.01f) {
                gamma = 90.0f;
                omega = 90.0f;
                chi = reduce_angle(chi_z - 45.0f * sign_of(nu));
            } else {
                ierr = -1;
            }
        } else {
            const float c = Cos_Deg(2.0f * theta) / Cos_Deg(nu);
            if (std::fabs(c) > 1.0f) {
                ierr = -2;
            } else {
                gamma = Arc_Cos_Deg(c);
                const Vec3 q = Q_Lab_Normal_Beam(lambda, gamma, nu);
                omega = Arc_Tan2_Deg(-q[1], q[0]);
                // phi brings z into the XZ plane at elevation chi_z, and chi lowers it to the
                // elevation of q. With nu = 0 this reduces to gamma = 2 theta, omega = theta and
                // chi = chi_z.
                chi = reduce_angle(chi_z - Arc_Sin_Deg(q[2] * lambda / (2.0f * Sin_Deg(theta))));
            }
        }
    }
    // phi was already written by Polar_Angles, so a failure has to clear it with the rest.
    if (ierr != 0) chi = phi = gamma = omega = 0.0f;
}

void Laue_Angles(const Vec3& z, float& lambda, float& gamma, float& nu, int& ierr) {
    const float l2 = Vector3D_Tools::dot(z, z);
    if (!(z[1] < 0.0f) || !(l2 > 0.0f)) {
        lambda = nu = gamma = 0.0f;
        ierr = 1;
        return;
    }
    // The wavelength for which beam plus z keeps the length of the beam: 2 z[1] / lambda + |z|^2 =
    // 0. It is positive just for z[1] < 0, hence the test above. z = (1, -1, 0) gives lambda = 1
    // and gamma = 90.
    lambda = -2.0f * z[1] / l2;
    const float m = lambda * z[2];
    if (std::fabs(m) > 1.0f) {
        gamma = nu = 0.0f;
        ierr = 1;
        return;
    }
    if (std::fabs(m) == 1.0f) {
        // Straight up (or down): no horizontal angle.
        nu = Arc_Sin_Deg(m);
        gamma = 0.0f;
        return;
    }
    nu = Arc_Sin_Deg(m);
    const float cn = std::sqrt(1.0f - m * m);
    const float sx = lambda * z[0] / cn;
    if (std::fabs(sx) > 1.0f) {
        gamma = nu = 0.0f;
        ierr = 1;
        return;
    }
    gamma = Arc_Tan2_Deg(sx, (1.0f + lambda * z[1]) / cn);
}

void Four_Circle_To_Normal_Beam(float tth, float /*omega*/, float chi, float phi, float& gamma, float& omega_nb,
                                float& nu, int& ierr) {
    ierr = 0;
    const float theta = tth / 2.0f;
    const float g = sign_of(tth);
    const float st = Sin_Deg(theta);
    const float n = 2.0f * st * Sin_Deg(chi);
    if (std::fabs(n) > 1.0f) {
        ierr = 1;
        return;
    }
    // The sign of nu follows chi even when tth is negative; the sign of tth goes into gamma.
    nu = std::fabs(Arc_Sin_Deg(n)) * sign_of(chi);
    const float cn = Cos_Deg(nu);
    // A detector straight up has no horizontal angle to solve for.
    if (!(std::fabs(cn) > 0.0f)) {
        ierr = 2;
        return;
    }
    const float c = Cos_Deg(tth) / cn;
    if (std::fabs(c) > 1.0f) {
        ierr = 2;
        return;
    }
    gamma = g * Arc_Cos_Deg(c);
    const float sn = Sin_Deg(nu);
    const float den = 4.0f * st * st - sn * sn;
    // 2theta = 0 (or chi = +-90 with 2 sin theta = 1) leaves omega undefined.
    if (!(den > 0.0f)) {
        ierr = 3;
        return;
    }
    // r is the same ratio as l in Normal_Beam_Angles, and 90 - arccos(r) its arc sine. For tth =
    // 60 and chi = 0, r = 0.5 and omega_nb = phi + 30.
    const float r = 2.0f * st * st * (1.0f / std::sqrt(den));
    if (std::fabs(r) > 1.0f) {
        ierr = 3;
        return;
    }
    omega_nb = phi - g * (Arc_Cos_Deg(r) - 90.0f);
}

void Normal_Beam_To_Four_Circle(float gamma, float omega_nb, float nu, float& tth, float& theta, float& chi,
                                float& phi) {
    const float g = sign_of(gamma);
    tth = g * Arc_Cos_Deg(Cos_Deg(gamma) * Cos_Deg(nu));
    theta = tth / 2.0f;
    const float st = Sin_Deg(theta), sn = Sin_Deg(nu);
    const float den = 4.0f * st * st - sn * sn;
    // The direct beam (2theta = 0) has no chi and no rotation of its own.
    if (st == 0.0f || !(den > 0.0f)) {
        // A nonzero theta with no horizontal part left means a vertical vector, so chi is +-90
        // with the sign of nu.
        chi = st == 0.0f ? 0.0f : 90.0f * sign_of(nu);
        phi = omega_nb;
        return;
    }
    chi = std::fabs(Arc_Sin_Deg(sn / (2.0f * st))) * sign_of(nu);
    phi = omega_nb + g * (Arc_Cos_Deg(2.0f * st * st * (1.0f / std::sqrt(den))) - 90.0f);
}

}  // namespace Diffractometer_Tools
