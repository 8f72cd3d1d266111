// The library's small kit of 3-D vectors and 3x3 matrices: cross, triple and tensor
// products, determinants and inverses, the cross-product matrix, rotations about the
// Cartesian axes, cylindrical and spherical coordinates, and the module tolerance.
//
// A vector holds its components 1..3 in elements [0], [1], [2]. A matrix M is held by rows:
// M[i-1][j-1] is element (i, j), row i, column j. Every family member computes its formula
// in its own element type, without mixing precisions; the 32-bit integer members wrap on
// overflow (two's complement), and complex products are never conjugated.
//
// Module state (single-threaded program): the error state, set only by Invert_Matrix_3x3 in
// this unit and by the later routines of the module, and the tolerance Vector3D_Tol.
#pragma once

#include <array>
#include <complex>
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

}  // namespace Vector3D_Tools
