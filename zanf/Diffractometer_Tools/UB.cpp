// The UB matrix from reflections and its listing.
#include <cmath>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;
using Numeric_Tools::Arc_Sin_Deg;
using Numeric_Tools::Cos_Deg;
using Numeric_Tools::Sin_Deg;
using Vector3D_Tools::Cross_Product_3D;
using Vector3D_Tools::dot;
using Vector3D_Tools::mat_vector;
using Vector3D_Tools::norm;

// Builds the orientation matrix UB from two reflections, or from one reflection and a zone axis,
// and derives the cell back from a given UB. Both builders compute the angle between two
// reciprocal vectors from the metric, place the vectors in the equatorial plane at the measured
// omega and pass them to UB_From_Vector_Pairs, which matches a crystal triad to a laboratory
// triad. They report failure through ok and message, while the module-wide error flag is handled
// by the clear and set functions here.
Vec3 scaled(const Vec3& v, float f) { return {v[0] * f, v[1] * f, v[2] * f}; }

// The equatorial diffraction vector of length s at angle a from X.
Vec3 equatorial(float s, float a) { return {s * Cos_Deg(a), s * Sin_Deg(a), 0.0f}; }

// Reciprocal length of h and its Bragg angle; false beyond the limiting sphere.
bool reflection(float lambda, const Cell_Type& cell, const Vec3& h, float& s, float& theta) {
    // With GR as the reciprocal metric, s is 1/d and x is sin theta. s and theta are written even
    // when the result is false, but theta has no meaning then.
    s = std::sqrt(dot(h, mat_vector(cell.GR, h)));
    const float x = 0.5f * lambda * s;
    theta = Arc_Sin_Deg(x);
    return x <= 1.0f;
}

}  // namespace

void Clear_Diffractometer_Error() {
    // The message is kept at a fixed length, blank when there is no error; set_error cuts and pads
    // to the same length.
    Err_Diffr = false;
    Err_Diffr_Mess.assign(Err_Diffr_Mess_Length, ' ');
}

namespace detail {
void set_error(std::string_view message) {
    Err_Diffr = true;
    Err_Diffr_Mess = base::pad(base::cut(message, Err_Diffr_Mess_Length), Err_Diffr_Mess_Length);
}
}  // namespace detail

void BL_B_Matrix(const Cell_Type& cell, Mat3& B) {
    // The columns are a*, b* and c* in a Cartesian frame with X along a* and b* in the XY plane,
    // so c* alone has a Z part, equal to 1/c. An orthogonal cell of 4, 5, 10 gives diag(0.25, 0.2,
    // 0.1).
    const float as = cell.rcell[0], bs = cell.rcell[1], cs = cell.rcell[2];
    B = {{{as, bs * Cos_Deg(cell.rang[2]), cs * Cos_Deg(cell.rang[1])},
          {0.0f, bs * Sin_Deg(cell.rang[2]), -cs * Sin_Deg(cell.rang[1]) * Cos_Deg(cell.ang[0])},
          {0.0f, 0.0f, 1.0f / cell.cell[2]}}};
}

void Orthonormal_Triad(const Vec3& p, const Vec3& q, Mat3& T, int& ierr) {
    ierr = 0;
    const float lp = norm(p);
    const Vec3 x = Cross_Product_3D(p, q);
    const float lx = norm(x);
    // p x q vanishing against |p||q| means parallel vectors.
    if (!(lp > 0.0f) || !(lx > 1.0e-6f * lp * norm(q))) {
        ierr = -1;
        return;
    }
    // The first column follows p exactly; q just settles the plane and the side of the second. p =
    // (2,0,0) and q = (1,1,0) give the identity.
    const Vec3 t1 = scaled(p, 1.0f / lp);
    const Vec3 t3 = scaled(x, 1.0f / lx);
    Vec3 t2 = Cross_Product_3D(t3, t1);
    t2 = scaled(t2, 1.0f / norm(t2));
    for (int i = 0; i < 3; ++i) {
        T[i][0] = t1[i];
        T[i][1] = t2[i];
        T[i][2] = t3[i];
    }
}

void UB_From_Vector_Pairs(const Mat3& B, const Vec3& h1, const Vec3& h2, const Vec3& u1, const Vec3& u2, Mat3& UB,
                          int& ierr) {
    ierr = 0;
    Mat3 tc{}, tp{};
    Orthonormal_Triad(mat_vector(B, h1), mat_vector(B, h2), tc, ierr);
    if (ierr == 0) Orthonormal_Triad(u1, u2, tp, ierr);
    if (ierr != 0) {
        // On failure UB is cleared, so no earlier matrix survives.
        UB = Mat3{};
        ierr = -1;
        return;
    }
    // U carries the crystal triad onto the measured one. h1 is matched in direction and h2 just in
    // the plane, so an error in the angle between u1 and u2 falls on h2.
    const Mat3 U = Vector3D_Tools::mat_product(tp, Vector3D_Tools::mat_transpose(tc));
    UB = Vector3D_Tools::mat_product(U, B);
}

void UB_From_Two_Reflections(float lambda, const Cell_Type& cell, const Vec3& h1, const Vec3& h2, float omega,
                             Mat3& UB, bool& ok, std::string& message) {
    ok = true;
    message.clear();
    // Two colinear reflections leave the turn about their common direction open. This return and
    // the next one leave UB unchanged.
    if (Numeric_Tools::Vectors_Colinear(h1, h2, 3)) {
        ok = false;
        message = std::string(UB_COLINEAR_MESSAGE);
        return;
    }
    float s1, s2, t1, t2;
    const bool in1 = reflection(lambda, cell, h1, s1, t1);
    const bool in2 = reflection(lambda, cell, h2, s2, t2);
    if (!in1 || !in2) {
        ok = false;
        message = std::string(UB_UNREACHABLE_MESSAGE);
        return;
    }
    // The angle between the reflections, from 0 to 180, comes from the cell and not from a
    // measurement.
    const float psi = Arc_Cos_Deg(dot(h1, mat_vector(cell.GR, h2)) / (s1 * s2));
    // At omega a reflecting vector lies at omega - theta from X in the crystal frame. omega
    // belongs to h2, and h1 is placed psi further round. For psi = 90, omega = 30 and t2 = 10, h2
    // is at 20 and h1 at 110, so swapping the two turns the crystal over.
    const Vec3 u2 = equatorial(s2, omega - t2);
    const Vec3 u1 = equatorial(s1, omega + psi - t2);
    int ierr = 0;
    UB_From_Vector_Pairs(cell.BL_M, h1, h2, u1, u2, UB, ierr);
    if (ierr != 0) {
        ok = false;
        message = std::string(UB_FAILED_MESSAGE);
    }
}

void UB_From_Reflection_And_Zone(float lambda, const Cell_Type& cell, Zone_Record& zone, const Vec3& h, float omega,
                                 Mat3& UB, bool& ok, std::string& message) {
    ok = true;
    message.clear();
    const Vec3 axis = {float(zone.Axis[0]), float(zone.Axis[1]), float(zone.Axis[2])};
    // Zone law: h lies in the plane normal to the axis when hu + kv + lw = 0, here within 0.01.
    if (std::fabs(dot(h, axis)) > 0.01f) {
        ok = false;
        message = "The given reflection: ";
        for (float x : h) message += base::fmt_F(x, 8, 3);
        message += " is not perpendicular to: ";
        for (float x : axis) message += base::fmt_F(x, 8, 3);
        return;
    }
    int status = 0;
    // A copy, because zone is also passed as the argument that receives the plane vectors.
    const CellMetrics_Tools::IVec3 ax = zone.Axis;
    CellMetrics_Tools::Zone_Plane_Vectors(1.0f, ax, cell, zone, status);
    // A status of -1 is the one taken as success here.
    if (status != -1) {
        ok = false;
        message = std::string(UB_PLANE_FAILED_MESSAGE);
        return;
    }
    Vec3 h2 = {float(zone.Vector_1[0]), float(zone.Vector_1[1]), float(zone.Vector_1[2])};
    // The second vector must not be colinear with h, or no triad exists; the two vectors of the
    // plane cannot both be.
    if (Numeric_Tools::Vectors_Colinear(h, h2, 3))
        h2 = {float(zone.Vector_2[0]), float(zone.Vector_2[1]), float(zone.Vector_2[2])};
    float s, s2, t, t2;
    const bool in1 = reflection(lambda, cell, h, s, t);
    const bool in2 = reflection(lambda, cell, h2, s2, t2);
    if (!in1 || !in2) {
        ok = false;
        message = std::string(UB_UNREACHABLE_MESSAGE);
        return;
    }
    const float psi = Arc_Cos_Deg(dot(h, mat_vector(cell.GR, h2)) / (s * s2));
    // Here omega belongs to the first vector h, and the second is placed psi further round, unlike
    // in UB_From_Two_Reflections.
    const Vec3 u1 = equatorial(s, omega - t);
    const Vec3 u2 = equatorial(s2, omega + psi - t);
    int ierr = 0;
    UB_From_Vector_Pairs(cell.BL_M, h, h2, u1, u2, UB, ierr);
    if (ierr != 0) {
        ok = false;
        message = std::string(UB_FAILED_MESSAGE);
    }
}

void Print_UB_Matrix(const Mat3& UB, std::optional<int> unit, std::array<float, 6>* direct,
                     std::array<float, 6>* reciprocal) {
    using D3 = Vector3D_Tools::Matrix3<double>;
    // The product of UB transposed and UB: the rotation U cancels, which leaves the reciprocal
    // metric. It is summed in double to limit rounding in the inverse. diag(0.25, 0.2, 0.1) gives
    // squares 0.0625, 0.04, 0.01 and a direct cell of 4, 5, 10.
    D3 gs{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gs[i][j] = double(UB[0][i]) * UB[0][j] + double(UB[1][i]) * UB[1][j] + double(UB[2][i]) * UB[2][j];
    const D3 g = Vector3D_Tools::Inverse_3x3(gs);
    // Lengths and angles of a metric; an angle between vectors of zero length is 0.
    auto cell_of = [](const D3& m, std::array<double, 6>& c) {
        for (int k = 0; k < 3; ++k) c[k] = std::sqrt(m[k][k]);
        auto angle = [&](double x, double l) { return l > 0.0 ? Arc_Cos_Deg(x / l) : 0.0; };
        // Entry 3 is the angle between the second and third axes, and so on cyclically.
        c[3] = angle(m[1][2], c[1] * c[2]);
        c[4] = angle(m[2][0], c[2] * c[0]);
        c[5] = angle(m[0][1], c[0] * c[1]);
    };
    std::array<double, 6> rc{}, dc{};
    cell_of(gs, rc);
    cell_of(g, dc);
    if (direct)
        for (int k = 0; k < 6; ++k) (*direct)[k] = static_cast<float>(dc[k]);
    if (reciprocal)
        for (int k = 0; k < 6; ++k) (*reciprocal)[k] = static_cast<float>(rc[k]);
    // Without a unit the call just fills the two optional arrays.
    if (!unit) return;
    const int u = *unit;
    const Mat3 inv = Vector3D_Tools::Inverse_3x3(UB);
    std::array<std::array<double, 3>, 3> angles{};
    std::vector<std::string> errors;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // A reciprocal axis of zero length has no direction; its angles stay 0.
            if (!(rc[j] > 0.0)) continue;
            // Direction cosine of reciprocal axis j on laboratory axis i. Above 1 there is no arc
            // cosine, so a message is queued and the angle stays 0.
            const double x = UB[i][j] / rc[j];
            if (x > 1.0) {
                errors.push_back(" Error x >1.0! Values of x,ub,acal: " + base::fmt_E(x, 12, 4) +
                                 base::fmt_E(UB[i][j], 12, 4) + base::fmt_E(rc[j], 12, 4));
            } else {
                angles[i][j] = Arc_Cos_Deg(x);
            }
        }
    auto three = [](const double* v, int w, int d) {
        std::string s;
        for (int k = 0; k < 3; ++k) s += base::fmt_F(v[k], w, d);
        return s;
    };
    base::write_line(u, "");
    base::write_line(u, " => Parameters deduced from the UB matrix ");
    base::write_line(u, " => Direct     cell dimensions: " + three(&dc[0], 12, 5) + "    " + three(&dc[3], 9, 4));
    base::write_line(u, " => Reciprocal cell dimensions: " + three(&rc[0], 12, 8) + "    " + three(&rc[3], 9, 4));
    base::write_line(u, "");
    base::write_line(u, " =>               UB-Matrix                                          Inverse of UB-Matrix ");
    base::write_line(u, "           A*            B*            C*                 X(PH=0,CH=0)  Y(PH=90,CH=0)    Z(CHI=90)");
    const char* axis_names[3] = {"  X", "  Y", "  Z"};
    const char* index_names[3] = {"          H", "          K", "          L"};
    for (int i = 0; i < 3; ++i) {
        std::string line = axis_names[i];
        for (int j = 0; j < 3; ++j) line += base::fmt_F(UB[i][j], 14, 8);
        line += index_names[i];
        for (int j = 0; j < 3; ++j) line += base::fmt_F(inv[i][j], 14, 8);
        base::write_line(u, line);
    }
    // Held back until now so that they do not break up the matrix table.
    for (const std::string& e : errors) base::write_line(u, e);
    base::write_line(u, "");
    base::write_line(u, "    With all diffractometer angles set to 0, the angles between the ");
    base::write_line(u, "    reciprocal (A*,B*,C*) and diffractometer (X,Y,Z) axes are ...");
    const char* rows[3] = {"    (A*-X  B*-X  C*-X)  (", "    (A*-Y  B*-Y  C*-Y)  (", "    (A*-Z  B*-Z  C*-Z)  ("};
    for (int i = 0; i < 3; ++i) base::write_line(u, rows[i] + three(angles[i].data(), 12, 4) + ")");
}

}  // namespace Diffractometer_Tools
