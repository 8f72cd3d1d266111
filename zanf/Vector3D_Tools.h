// The library's small kit of 3-D vectors and 3x3 matrices: cross, triple and tensor
// products, determinants and inverses, the cross-product matrix, rotations about the
// Cartesian axes, cylindrical and spherical coordinates, and the module tolerance.
//
// A vector holds its components 1..3 in elements [0], [1], [2]. A matrix M is held by rows:
// M[i-1][j-1] is element (i, j), row i, column j. Every family member computes its formula
// in its own element type, without mixing precisions; the 32-bit integer members wrap on
// overflow (two's complement), and complex products are never conjugated.
//
// Module state (single-threaded program): the error state, set by Invert_Matrix_3x3 and by
// the point-set, plane and diagonalisation routines below, the tolerance Vector3D_Tol, and
// the sign source of the mean-plane uncertainties (Plane_Sign_State).
//
// The point-set, plane and diagonalisation routines live in Vector3D_Tools/Points.cpp,
// Vector3D_Tools/Plane.cpp and Vector3D_Tools/Spherical.cpp.
//
// 3-D vectors and 3x3 matrices.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Vector3D_Tools {

template <class T>
using Vector3 = std::array<T, 3>;
template <class T>
using Matrix3 = std::array<std::array<T, 3>, 3>;

using Vec3 = Vector3<float>;
using Mat3 = Matrix3<float>;

// ---------------------------------------------------------------------------------------
// Module state.

inline constexpr std::size_t Err_Vector3D_Mess_Length = 150;
inline bool Err_Vector3D = false;
inline std::string Err_Vector3D_Mess = std::string(Err_Vector3D_Mess_Length, ' ');

// Message of a singular matrix in Invert_Matrix_3x3 (the spelling is the program's own).
inline constexpr std::string_view SINGULAR_MATRIX_MESSAGE = "Singular Matrix: inversion imposible";

// Start value of the tolerance: 1e-5 as a single real.
inline constexpr float Default_Vector3D_Tol = 1.0e-5f;
inline float Vector3D_Tol = Default_Vector3D_Tol;

// Err_Vector3D true with the message (blank-padded, cut at 150).
void set_vector3d_error(std::string_view message);

void Set_Vector3D_Tol(float value);
// Back to 1e-5.
void Reset_Vector3D_Tol();
// Err_Vector3D false, Err_Vector3D_Mess blank.
void Clear_Vector3D_Error();

// ---------------------------------------------------------------------------------------
// Families.

// u x v = (uy vz - uz vy, uz vx - ux vz, ux vy - uy vx).
Vector3<float> Cross_Product_3D(const Vector3<float>& u, const Vector3<float>& v);
Vector3<double> Cross_Product_3D(const Vector3<double>& u, const Vector3<double>& v);
Vector3<int> Cross_Product_3D(const Vector3<int>& u, const Vector3<int>& v);
Vector3<std::complex<float>> Cross_Product_3D(const Vector3<std::complex<float>>& u,
                                              const Vector3<std::complex<float>>& v);
Vector3<std::complex<double>> Cross_Product_3D(const Vector3<std::complex<double>>& u,
                                               const Vector3<std::complex<double>>& v);

// u . (v x w).
float Triple_Product(const Vector3<float>& u, const Vector3<float>& v, const Vector3<float>& w);
int Triple_Product(const Vector3<int>& u, const Vector3<int>& v, const Vector3<int>& w);

// det A expanded along the first column.
float Determinant_3x3(const Matrix3<float>& a);
int Determinant_3x3(const Matrix3<int>& a);

// adj(A)/det(A), det(A) = A11 C11 + A12 C12 + A13 C13; the zero matrix when |det(A)| is not
// above the smallest normal value of the type, or is not a number. Silent: callers test the
// result themselves.
Matrix3<float> Inverse_3x3(const Matrix3<float>& a);
Matrix3<double> Inverse_3x3(const Matrix3<double>& a);

// M with rows (0, vz, -vy), (-vz, 0, vx), (vy, -vx, 0): M . w = w x v.
Matrix3<float> Cross_Product_Matrix(const Vector3<float>& v);
Matrix3<double> Cross_Product_Matrix(const Vector3<double>& v);
Matrix3<int> Cross_Product_Matrix(const Vector3<int>& v);
Matrix3<std::complex<float>> Cross_Product_Matrix(const Vector3<std::complex<float>>& v);
Matrix3<std::complex<double>> Cross_Product_Matrix(const Vector3<std::complex<double>>& v);

// M(i, j) = u(i) v(j).
Matrix3<float> Tensor_Product_3D(const Vector3<float>& u, const Vector3<float>& v);
Matrix3<double> Tensor_Product_3D(const Vector3<double>& u, const Vector3<double>& v);
Matrix3<int> Tensor_Product_3D(const Vector3<int>& u, const Vector3<int>& v);
Matrix3<std::complex<float>> Tensor_Product_3D(const Vector3<std::complex<float>>& u,
                                               const Vector3<std::complex<float>>& v);
Matrix3<std::complex<double>> Tensor_Product_3D(const Vector3<std::complex<double>>& u,
                                                const Vector3<std::complex<double>>& v);

// rho = sqrt(vx^2 + vy^2); phi = atan2(vy, vx) when |vy| or |vx| exceeds Vector3D_Tol, else 0;
// z = vz. phi in degrees when mode begins with "D" or "d", otherwise in radians.
void Vector_To_Cylindrical(const Vector3<float>& v, float& rho, float& phi, float& z, std::string_view mode = {});
void Vector_To_Cylindrical(const Vector3<double>& v, double& rho, double& phi, double& z,
                           std::string_view mode = {});
// v = (rho cos phi, rho sin phi, z); phi in degrees when mode begins with "D" or "d".
void Vector_From_Cylindrical(float rho, float phi, float z, Vector3<float>& v, std::string_view mode = {});
void Vector_From_Cylindrical(double rho, double phi, double z, Vector3<double>& v, std::string_view mode = {});
// v = (r sin theta cos phi, r sin theta sin phi, r cos theta): theta the polar angle from z,
// phi the azimuth, both in degrees when mode begins with "D" or "d".
void Vector_From_Spherical(float r, float theta, float phi, Vector3<float>& v, std::string_view mode = {});
void Vector_From_Spherical(double r, double theta, double phi, Vector3<double>& v, std::string_view mode = {});

// ---------------------------------------------------------------------------------------
// Single routines (single precision).

// Clears the error state and sets singular = 0. B receives the adjugate of A; with
// det = A11 B11 + A12 B21 + A13 B31, |det| < 1e-20 gives singular = 1, Err_Vector3D with
// SINGULAR_MATRIX_MESSAGE, and B keeps the adjugate; otherwise B = adjugate/det. (A
// determinant that is not a number passes the test and divides through.)
void Invert_Matrix_3x3(const Mat3& a, Mat3& b, int& singular);

// |M . v|: with M = Cr_Orth_cel of a cell, the length in angstrom of a vector in crystal
// components.
float Transformed_Vector_Norm(const Mat3& m, const Vec3& v);

// v turned by +angle (degrees) about the Cartesian axis, right-handed.
Vec3 Rotate_About_X(const Vec3& v, float angle);
Vec3 Rotate_About_Y(const Vec3& v, float angle);
Vec3 Rotate_About_Z(const Vec3& v, float angle);

// ---------------------------------------------------------------------------------------
// Products of single-precision vectors and matrices shared by the geometry units: each
// element is the sum of its three products taken left to right.

inline float dot(const Vec3& u, const Vec3& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
inline float norm(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 mat_vector(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
inline Mat3 mat_product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}
inline Mat3 mat_transpose(const Mat3& m) {
    Mat3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}
inline constexpr Mat3 IDENTITY_3 = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

// ---------------------------------------------------------------------------------------
// Point sets (Cartesian coordinates, angstrom). Each clears the error state at entry; n
// larger than the array given counts as the array's size.

inline constexpr std::string_view POLYHEDRON_TOO_FEW_MESSAGE =
    "The number of vertices for polyhedron volume is less than 4";
inline constexpr std::string_view BARYCENTRE_NO_POINTS_MESSAGE =
    "Number of Points for Baricenter calculations was zero or negative!";
inline constexpr std::string_view CENTROID_TOO_FEW_MESSAGE = "Centroid calculation needs 3 vertives as minimum";
inline constexpr std::string_view CENTROID_NO_PLANE_MESSAGE = "Imposible to define a Plane with the three given points ";
inline constexpr std::string_view CENTROID_EQUAL_POINTS_MESSAGE = "Check your points! Seems that two of them are equal";
inline constexpr std::string_view CENTROID_SINGULAR_MESSAGE = "Determinant is singular to calculate Centroid point";

// Volume of the convex polyhedron of the vertices around the centre: the sum over its faces
// of face area times the distance of the face plane from the centre, over 3. A face is a
// plane through three vertices with no vertex beyond it (0.001 on the scaled distance test);
// every vertex in that plane belongs to the face, and the face polygon is counted once
// whatever the number of its vertices. A plane through the centre (closer than 1e-5)
// contributes nothing. n < 4: 0 and POLYHEDRON_TOO_FEW_MESSAGE.
float Volume_Of_Polyhedron(int n, std::span<const Vec3> vertices, const Vec3& centre);

// The mean of the points; with std given (one triple per point) the mean magnitudes of the
// uncertainties go to std_centre when it is given. n < 1: centre 0 and
// BARYCENTRE_NO_POINTS_MESSAGE. std_centre is set to 0 at entry.
void Barycentre_Of_Points(int n, std::span<const Vec3> points, Vec3& centre, std::span<const Vec3> std = {},
                          Vec3* std_centre = nullptr);

// The point equidistant from the points: for three, the centre of their circle (in their
// plane); for more, the centre of the least-squares sphere. mean receives the plain mean. On
// an error (too few points, collinear or equal points, a singular system) centre and mean
// are 0.
void Get_Centroid_Point(int n, std::span<const Vec3> points, Vec3& centre, Vec3& mean);

// ---------------------------------------------------------------------------------------
// Planes through points. A plane is (A, B, C, D) with (A, B, C) a unit normal:
// A x + B y + C z + D = 0.

using Vec4 = std::array<float, 4>;

inline constexpr std::string_view PLANE_TOO_FEW_MESSAGE = "The number of Points is less than 3!";
inline constexpr std::string_view PLANE_NEEDS_METRIC_MESSAGE =
    "You need pass the Metric array to convert Fractional to Orthogonal coordinates!";
inline constexpr std::string_view PLANE_FAILED_MESSAGE = "Error in Get_Plane_From_Points Procedure!";
inline constexpr std::string_view PLANE_ON_A_LINE_MESSAGE = "The points lie on one line: they define no plane!";

// Sign source of the uncertainty trials: three single reals carried from call to call for
// the whole run.
inline constexpr std::array<float, 3> Plane_Sign_Start = {32007780.0f, 23717810.0f, 52636368.0f};
inline std::array<float, 3> Plane_Sign_State = Plane_Sign_Start;
// Back to the start values (as at program start).
void Reset_Plane_Signs();

// True when the points hold three that are not on one line: a plane goes through them. A
// point counts as on the line through the first point and the point farthest from it when it
// lies within Vector3D_Tol of that line; repeated points are on every such line.
bool Points_Span_Plane(std::span<const Vec3> points);

// The plane through the first npoints points (exact for three, uncertainty-weighted least
// squares for more) and, with plane_esd, the uncertainties of its four coefficients from 200
// trials on points shifted by 0.001 of their uncertainties with random signs. A code whose
// first non-blank character is "F" or "f" declares fractional points, turned into Cartesian
// ones by metric (required then). Clears the error state; on an error plane and plane_esd
// are 0. A point whose propagated uncertainty is zero (all points without uncertainties)
// makes the weighting plain: every point then weighs 1. Points that all lie on one line
// (Points_Span_Plane, in Cartesian coordinates) define no plane: an error, plane 0.
void Get_Plane_From_Points(int npoints, std::span<const Vec3> points, std::span<const Vec3> sigmas, Vec4& plane,
                           Vec4* plane_esd = nullptr, std::optional<std::string_view> code = std::nullopt,
                           const Mat3* metric = nullptr);

// The plane through three points: normal (p2 - p1) x (p3 - p1) normalised, D taken at p2.
void Plane_Through_Three_Points(const Vec3& p1, const Vec3& p2, const Vec3& p3, float& a, float& b, float& c,
                                float& d);

// ---------------------------------------------------------------------------------------
// Spherical coordinates and diagonalisation.

inline constexpr std::string_view JACOBI_NO_CONVERGENCE_MESSAGE = " Convergence not reached in diagonalization ";

// r, the polar angle theta from z (0..pi) and the azimuth phi (atan2(y, x); 0 on the polar
// axis, within Vector3D_Tol of theta = 0 or pi); angles in degrees when code begins with
// "D" or "d". The zero vector gives (0, 0, 0). Touches no module state.
void Vector_To_Spherical(const Vec3& v, float& r, float& theta, float& phi,
                         std::optional<std::string_view> code = std::nullopt);
void Vector_To_Spherical(const Vector3<double>& v, double& r, double& theta, double& phi,
                         std::optional<std::string_view> code = std::nullopt);

// Eigenvalues (unsorted, in diagonal order) and eigenvectors (column j for eigenvalue j) of
// the symmetric matrix of the diagonal and upper triangle of matrix, by Jacobi sweeps over the
// pairs (1,2), (1,3), (2,3). Clears the error state; after 50 sweeps without convergence it
// sets JACOBI_NO_CONVERGENCE_MESSAGE and still returns the current values. A matrix whose
// diagonal is all zero after a sweep (the zero matrix) counts as converged.
void Jacobi_Diagonalize(const Mat3& matrix, Vec3& eigenvalues, Mat3& eigenvectors);

// ---------------------------------------------------------------------------------------
// Small linear systems A x = b with integer coefficients (the fixed points of a symmetry
// operation). Code: Vector3D_Tools/Integer.cpp.
//
// The solution set comes back parametrically: variable i is x0[i] when ip[i] = 0, otherwise
// x0[i] + ts[i] t(ip[i]), t(1..3) free parameters; a free variable has x0 0, ts 1 and its own
// index. Every routine starts from x0 = 0, ts = 1, ip = 0 and clears the error state; a
// system without solution sets it with the routine's message and leaves what had been set.
// Right-hand sides of rows that are zero, or that are multiples of another row, are checked
// against the system, so an inconsistent system is always refused (Solve_System_2x3, which
// has no message of its own, with INCONSISTENT_3X3_MESSAGE). Tolerance Vector3D_Tol
// (strict in the 1x2, 1x3 and 3x3 rules, inclusive in the 2x2 rule). Not re-entrant.
inline constexpr std::string_view INCONSISTENT_1X2_MESSAGE = "Inconsistent solution (1x2)";
inline constexpr std::string_view INCONSISTENT_1X3_MESSAGE = "Inconsistent solution (1 x 3)";
inline constexpr std::string_view UNHANDLED_1X3_MESSAGE = "Inconsistent case ax+by+cz=t (1x3)";
inline constexpr std::string_view INCONSISTENT_2X2_MESSAGE = "Inconsistent solution (2x2)";
inline constexpr std::string_view INCONSISTENT_3X3_MESSAGE = "Inconsistent system (3 x 3)";

void Solve_System_3x3(const Matrix3<int>& a, const Vec3& b, Vec3& x0, Vec3& ts, Vector3<int>& ip);
void Solve_System_2x3(const std::array<std::array<int, 3>, 2>& a, const std::array<float, 2>& b, Vec3& x0,
                      Vec3& ts, Vector3<int>& ip);
void Solve_System_2x2(const std::array<std::array<int, 2>, 2>& a, const std::array<float, 2>& b,
                      std::array<float, 2>& x0, std::array<float, 2>& ts, std::array<int, 2>& ip);
// a[0] x + a[1] y + a[2] z = b.
void Solve_Equation_1x3(const Vector3<int>& a, float b, Vec3& x0, Vec3& ts, Vector3<int>& ip);
// a[0] x1 + a[1] x2 = b.
void Solve_Equation_1x2(const std::array<int, 2>& a, float b, std::array<float, 2>& x0, std::array<float, 2>& ts,
                        std::array<int, 2>& ip);

}  // namespace Vector3D_Tools
