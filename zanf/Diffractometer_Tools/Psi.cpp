// Azimuthal (psi) rotations about the diffraction vector and psi scans.
#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Numeric_Tools::Arc_Tan2_Deg;
using Vector3D_Tools::mat_product;
using Vector3D_Tools::mat_transpose;
using Vector3D_Tools::mat_vector;

// Turns a crystal about its diffraction vector, reads the psi of a given setting, and scans psi
// within angle limits. Apart from the scan, the work rests on two triads whose first column lies
// along the diffraction vector, one in the crystal and one in the laboratory: a setting is the
// laboratory triad times a psi rotation times the transposed crystal triad. The setting passed in
// fixes where the vector points, so omega, chi and phi must be valid on entry to Angles_At_Psi,
// which overwrites them.
const Vec3 VERTICAL = {0.0f, 0.0f, 1.0f};

// The rightmost matrix acts first: phi, then chi, then omega.
Mat3 setting_matrix(float omega, float chi, float phi) {
    return mat_product(Phi_Matrix(omega), mat_product(Chi_Matrix(chi), Phi_Matrix(phi)));
}

// The crystal-side and laboratory triads of a diffraction vector z1 at the given setting.
bool triads(const Vec3& v, const Vec3& z1, float omega, float chi, float phi, const Mat3& M, Mat3& tc, Mat3& tl,
            int& ierr) {
    Vec3 mw{}, lab{};
    Psi_Reference_Pair(v, M, mw, lab, ierr);
    if (ierr != 0) return false;
    Orthonormal_Triad(z1, mw, tc, ierr);
    if (ierr != 0) return false;
    Orthonormal_Triad(Z4_From_Z1(z1, omega, chi, phi), lab, tl, ierr);
    return ierr == 0;
}

}  // namespace

namespace detail {

void angles_of_setting(const Mat3& S, const Vec3& z, float& omega, float& chi, float& phi) {
    // The third column of S is (cos omega sin chi, -sin omega sin chi, cos chi) and the third row
    // starts with -sin chi cos phi, -sin chi sin phi. Taking the positive root for sin chi keeps
    // chi between 0 and 180 and settles the signs of the other two.
    if (std::fabs(S[2][2]) < 1.0f) {
        omega = Arc_Tan2_Deg(-S[1][2], S[0][2]);
        chi = Arc_Tan2_Deg(std::sqrt(S[0][2] * S[0][2] + S[1][2] * S[1][2]), S[2][2]);
        phi = Arc_Tan2_Deg(-S[2][1], -S[2][0]);
        return;
    }
    // chi 0 or 180: omega from where the held angles put z.
    const Vec3 z4 = Z4_From_Z1(z, omega, chi, phi);
    // z4 has to be computed before chi and phi are overwritten, since S now fixes just omega + phi
    // (chi 0) or omega - phi (chi 180). If that angle is 50 and omega 20, phi becomes 30 or -30.
    omega = 90.0f + Arc_Tan2_Deg(-z4[1], z4[0]);
    chi = S[2][2] > 0.0f ? 0.0f : 180.0f;
    phi = reduce_angle((Arc_Tan2_Deg(S[0][1], S[1][1]) - omega) * sign_of(S[2][2]));
}

}  // namespace detail

void Psi_Reference_Pair(const Vec3& v, const Mat3& M, Vec3& crystal_ref, Vec3& lab_ref, int& ierr) {
    ierr = 0;
    if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) < 1.0e-4f) {
        ierr = -1;
        return;
    }
    const Vec3 c = Vector3D_Tools::Cross_Product_3D(v, VERTICAL);
    // A v along z has no direction across itself in VERTICAL, so Y is used as the reference.
    const bool along_z = std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]) <= 1.0e-4f;
    const Vec3 w = along_z ? Vec3{0.0f, 1.0f, 0.0f} : VERTICAL;
    crystal_ref = mat_vector(M, w);
    lab_ref = VERTICAL;
}

void Angles_At_Psi(const Vec3& v, const Vec3& z1, float psi, const Mat3& M, float& omega, float& chi, float& phi,
                   int& ierr) {
    Mat3 tc{}, tl{};
    // On failure the caller's angles stay as they were.
    if (!triads(v, z1, omega, chi, phi, M, tc, tl, ierr)) return;
    const Mat3 S = mat_product(mat_product(tl, Psi_Matrix(psi)), mat_transpose(tc));
    detail::angles_of_setting(S, z1, omega, chi, phi);
}

void Psi_Of_Setting(const Vec3& v, const Vec3& z1, float omega, float chi, float phi, const Mat3& M, float& psi,
                    int& ierr) {
    Mat3 tc{}, tl{};
    if (!triads(v, z1, omega, chi, phi, M, tc, tl, ierr)) return;
    // Inverse of the product in Angles_At_Psi. Both triads start with the same vector, so A is a
    // rotation about the first axis and psi can be read from its second row.
    const Mat3 A = mat_product(mat_product(mat_transpose(tl), setting_matrix(omega, chi, phi)), tc);
    psi = Arc_Tan2_Deg(-A[1][2], A[1][1]);
}

void Psi_Scan(const Vec3& z, float p, float psi_start, float psi_end, int n, const Angle_Limits& limits,
              std::span<float> psi, std::span<float> omega, std::span<float> chi, std::span<float> phi,
              std::span<bool> flag, Mat3* alignment) {
    const int cap = std::min({psi.size(), omega.size(), chi.size(), phi.size(), flag.size()});
    // The clipped n also sets the step, so short spans get the full psi range in fewer points.
    n = std::min(n, cap);
    for (int i = 0; i < cap; ++i) {
        psi[i] = omega[i] = chi[i] = phi[i] = 0.0f;
        flag[i] = false;
    }
    const Vec3 t = {0.0f, Numeric_Tools::Sin_Deg(p), Numeric_Tools::Cos_Deg(p)};
    Mat3 A{};
    Geometry_Tools::Vector_Alignment_Matrix(z, t, A);
    // Both ends are included: 0 to 180 with n = 5 gives steps of 45.
    if (alignment) *alignment = A;
    // One point is the start alone.
    const float step = n > 1 ? (psi_end - psi_start) / float(n - 1) : 0.0f;
    const Numeric_Tools::MatrixRef<const float> lim(&limits[0][0], 2, 3);
    for (int i = 0; i < n; ++i) {
        const float ps = psi_start + float(i) * step;
        const Mat3 S = mat_product(CellMetrics_Tools::Axis_Rotation_Matrix(t, ps), A);
        float w = 0.0f, c = 0.0f, f = 0.0f;
        // Each point is judged on its own matrix: a flag left by an earlier point must not
        // skip this one.
        Geometry_Tools::Clear_Geom_Error();
        Geometry_Tools::Get_OmegaChiPhi(S, w, c, f, "D");
        if (Geometry_Tools::Geom_Error_Flag) {
            base::write_line(6, base::trim(Geometry_Tools::Geom_Error_Message));
            // The entry keeps its zeros and a false flag.
            continue;
        }
        const std::array<float, 3> direct = {w, c, f};
        // The same orientation reached with chi reversed: (10, 20, 30) is also (-170, -20, -150).
        // The limits are tested on reduced angles, while the branch below stores the unreduced
        // sums, here 190 and 210.
        const std::array<float, 3> other = {detail::reduce_angle(w + 180.0f), detail::reduce_angle(-c),
                                            detail::reduce_angle(f + 180.0f)};
        if (Numeric_Tools::Within_Limits(3, lim, direct)) {
            psi[i] = ps;
            omega[i] = w;
            chi[i] = c;
            phi[i] = f;
            flag[i] = true;
        } else if (Numeric_Tools::Within_Limits(3, lim, other)) {
            psi[i] = ps;
            omega[i] = w + 180.0f;
            chi[i] = -c;
            phi[i] = f + 180.0f;
            flag[i] = true;
        } else {
            // Out of limits both ways: the direct angles are kept for information, but psi stays 0
            // and the flag false.
            omega[i] = w;
            chi[i] = c;
            phi[i] = f;
        }
    }
}

void Angles_Fixed_Direction(float lambda, const Vec3& z1, const Mat3& M, Vec3& n, float& psi, float& chi, float& phi,
                            float& delta, float& omega, float& epsilon, int& ierr) {
    using Numeric_Tools::Arc_Cos_Deg;
    using Numeric_Tools::Arc_Sin_Deg;
    ierr = 0;
    Vec3 nh = mat_vector(Vector3D_Tools::Inverse_3x3(M), n);
    Normalize_Vector(nh, ierr);
    if (ierr != 0) return;
    float a = Vector3D_Tools::dot(z1, nh);
    // The direction is taken on the side of z1, so that delta is not negative; the caller's n is
    // flipped along with nh.
    if (a < 0.0f) {
        for (int k = 0; k < 3; ++k) {
            nh[k] = -nh[k];
            n[k] = -n[k];
        }
        a = -a;
    }
    float theta = 0.0f;
    if (const int e = detail::bragg_theta(lambda, z1, theta); e != 0) {
        ierr = e;
        return;
    }
    if (lambda * a > 1.0f) {
        ierr = -1;
        return;
    }
    delta = Arc_Sin_Deg(lambda * a);
    // Beyond theta = 45 cos 2theta is negative; the supplement gives cos delta the same sign and
    // keeps epsilon within 90.
    if (std::fabs(theta) > 45.0f) delta = 180.0f - delta;
    // Here cos delta is 0 and could not be divided by.
    if (lambda * a >= 1.0f) {
        epsilon = 0.0f;
    } else {
        const float c = Numeric_Tools::Cos_Deg(2.0f * theta) / Numeric_Tools::Cos_Deg(delta);
        if (std::fabs(c) > 1.0f) {
            ierr = -2;
            psi = chi = phi = delta = omega = epsilon = 0.0f;
            return;
        }
        epsilon = Arc_Cos_Deg(c);
    }
    // These angles bring nh onto X, and omega = delta then turns it in the horizontal plane.
    // Psi_Of_Setting needs this setting complete before it is called.
    Polar_Angles(nh, chi, phi);
    omega = delta;
    float psi0 = 0.0f;
    Psi_Of_Setting(n, nh, omega, chi, phi, M, psi0, ierr);
    if (ierr != 0) return;
    const Vec3 u = Z3_From_Z1(z1, chi, phi);
    const float au = Arc_Tan2_Deg(u[2], u[1]);
    const float se = Numeric_Tools::Sin_Deg(epsilon), ce = Numeric_Tools::Cos_Deg(epsilon);
    const float sd = Numeric_Tools::Sin_Deg(delta), cd = Numeric_Tools::Cos_Deg(delta);
    const Vec3 q = {sd * ce / lambda, (cd * ce - 1.0f) / lambda, se / lambda};
    const Vec3 qp = Phi_Unrotate(q, omega);
    const float aq = Arc_Tan2_Deg(qp[2], qp[1]);
    // Before the omega turn nh lies along X, so turning about it changes just the azimuth in the
    // YZ plane: psi0 is corrected by the difference between the azimuth wanted (aq) and that of z1
    // (au).
    psi = detail::reduce_angle(psi0 - au + aq);
    Mat3 tc{}, tl{};
    if (!triads(n, nh, omega, chi, phi, M, tc, tl, ierr)) return;
    const Mat3 S = mat_product(mat_product(tl, Psi_Matrix(psi)), mat_transpose(tc));
    detail::angles_of_setting(S, nh, omega, chi, phi);
    ierr = 0;
}

}  // namespace Diffractometer_Tools
