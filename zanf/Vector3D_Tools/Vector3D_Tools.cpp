/*
 * Computes products, determinants, inverses, coordinate conversions and rotations for vectors and
 * matrices of size three. Templates in the unnamed namespace hold most of the arithmetic, and the
 * exported overloads pass their arguments to them to fix the element type; the flagged matrix
 * inversion, the norm and the rotations are written directly in single precision. Conversions to
 * cylindrical form read the shared tolerance, so a change to it affects later calls. Error state
 * is shared too: it stays set until it is cleared, and the flagged inversion clears it on entry.
 */
#include "zanf/Vector3D_Tools.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"

namespace Vector3D_Tools {
namespace {

// Arithmetic of one element type. The 32-bit integer members go through unsigned arithmetic
// so that an overflow wraps (signed overflow is undefined in C++).
template <class T>
T mul(T a, T b) {
    // The choice has to be made at compile time: the templates also serve std::complex, for which
    // the casts to an unsigned integer would not compile. With int, 65536 * 65536 is 2^32 and
    // wraps to 0.
    if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    } else {
        return a * b;
    }
}
template <class T>
T sub(T a, T b) {
    if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    } else {
        return a - b;
    }
}
template <class T>
T add(T a, T b) {
    if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    } else {
        return a + b;
    }
}
template <class T>
T neg(T a) {
    if constexpr (std::is_same_v<T, int>) {
        // The most negative int has no positive counterpart, so negating -2147483648 gives
        // -2147483648 again.
        return static_cast<int>(0u - static_cast<std::uint32_t>(a));
    } else {
        return -a;
    }
}

template <class T>
Vector3<T> cross(const Vector3<T>& u, const Vector3<T>& v) {
    return {sub(mul(u[1], v[2]), mul(u[2], v[1])), sub(mul(u[2], v[0]), mul(u[0], v[2])),
            sub(mul(u[0], v[1]), mul(u[1], v[0]))};
}

// Gets u . (v x w) by way of cross, so swapping two arguments flips the sign. For int, wrapping
// works modulo 2^32, so an overflow in an intermediate term does no harm when the true result
// fits.
template <class T>
T triple(const Vector3<T>& u, const Vector3<T>& v, const Vector3<T>& w) {
    const Vector3<T> c = cross(v, w);
    return add(add(mul(u[0], c[0]), mul(u[1], c[1])), mul(u[2], c[2]));
}

template <class T>
T determinant(const Matrix3<T>& a) {
    // Along the first column: A11 M11 - A21 M21 + A31 M31.
    const T m11 = sub(mul(a[1][1], a[2][2]), mul(a[1][2], a[2][1]));
    // Each minor leaves out column 0 and one row, here row 1. For diag(2, 3, 4) only m11 = 12 is
    // nonzero, and the determinant is 2 * 12 = 24.
    const T m21 = sub(mul(a[0][1], a[2][2]), mul(a[0][2], a[2][1]));
    const T m31 = sub(mul(a[0][1], a[1][2]), mul(a[0][2], a[1][1]));
    return add(sub(mul(a[0][0], m11), mul(a[1][0], m21)), mul(a[2][0], m31));
}

// Reports a determinant too small to divide by through an all-zero result, without touching the
// shared error flag. Callers who need to be told should use Invert_Matrix_3x3.
template <class T>
Matrix3<T> inverse(const Matrix3<T>& a) {
    // Cofactors C(i, j); the inverse is C^T / det.
    Matrix3<T> c{};
    c[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    c[0][1] = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]);
    c[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    c[1][0] = -(a[0][1] * a[2][2] - a[0][2] * a[2][1]);
    c[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    c[1][2] = -(a[0][0] * a[2][1] - a[0][1] * a[2][0]);
    c[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    c[2][1] = -(a[0][0] * a[1][2] - a[0][2] * a[1][0]);
    c[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    // Expanding along row 0 reuses the cofactors already computed, whose signs are included, so
    // the terms are simply added.
    const T det = a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2];
    Matrix3<T> b{};
    // The limit is the smallest normal number of T, so the float and double forms give up at very
    // different sizes.
    if (!(std::fabs(det) > std::numeric_limits<T>::min())) return b;  // also a NaN determinant
    // The swapped indices do the transposing. For diag(2, 4, 5), c[0][0] = 20 and det = 40, which
    // gives b[0][0] = 0.5.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b[i][j] = c[j][i] / det;
    return b;
}

// The signs are such that this matrix times a column u gives u x v, not v x u: row 0 yields v[2] *
// u[1] - v[1] * u[2]. Transposing it reverses the order of the product.
template <class T>
Matrix3<T> cross_matrix(const Vector3<T>& v) {
    const T zero{};
    return {{{zero, v[2], neg(v[1])}, {neg(v[2]), zero, v[0]}, {v[1], neg(v[0]), zero}}};
}

// Rows follow u and columns follow v, so swapping the arguments transposes the result. Complex
// elements are multiplied as they are, without conjugation.
template <class T>
Matrix3<T> tensor(const Vector3<T>& u, const Vector3<T>& v) {
    Matrix3<T> m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = mul(u[i], v[j]);
    return m;
}

// Only the first character counts; an empty mode or any other letter means radians. The emptiness
// test must come first, since mode[0] may not be read from an empty view.
bool in_degrees(std::string_view mode) { return !mode.empty() && (mode[0] == 'D' || mode[0] == 'd'); }

template <class T>
void to_cylindrical(const Vector3<T>& v, T& rho, T& phi, T& z, std::string_view mode) {
    const T tol = static_cast<T>(Vector3D_Tol);
    rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    phi = T(0);
    // Close to the z axis the direction in the xy plane is meaningless, so phi stays 0 while rho
    // keeps its small computed value. Otherwise atan2 picks the quadrant: (0, 2, 5) in degrees
    // gives rho 2, phi 90, z 5.
    if (std::fabs(v[1]) > tol || std::fabs(v[0]) > tol) {
        phi = std::atan2(v[1], v[0]);
        if (in_degrees(mode)) phi *= static_cast<T>(Numeric_Tools::DEGREES_PER_RADIAN);
    }
    z = v[2];
}

template <class T>
T cos_of(T angle, bool degrees) {
    return degrees ? Numeric_Tools::Cos_Deg(angle) : std::cos(angle);
}
template <class T>
T sin_of(T angle, bool degrees) {
    return degrees ? Numeric_Tools::Sin_Deg(angle) : std::sin(angle);
}

template <class T>
void from_cylindrical(T rho, T phi, T z, Vector3<T>& v, std::string_view mode) {
    const bool deg = in_degrees(mode);
    v = {rho * cos_of(phi, deg), rho * sin_of(phi, deg), z};
}

// Theta is measured from the z axis and phi from x towards y, and mode applies to both. In
// degrees, r = 2, theta = 90, phi = 0 gives about (2, 0, 0).
template <class T>
void from_spherical(T r, T theta, T phi, Vector3<T>& v, std::string_view mode) {
    const bool deg = in_degrees(mode);
    const T st = sin_of(theta, deg), ct = cos_of(theta, deg);
    const T sp = sin_of(phi, deg), cp = cos_of(phi, deg);
    v = {r * st * cp, r * st * sp, r * ct};
}

}  // namespace

void set_vector3d_error(std::string_view message) {
    Err_Vector3D = true;
    Err_Vector3D_Mess = base::pad(base::cut(message, Err_Vector3D_Mess_Length), Err_Vector3D_Mess_Length);
}

void Set_Vector3D_Tol(float value) { Vector3D_Tol = value; }
void Reset_Vector3D_Tol() { Vector3D_Tol = Default_Vector3D_Tol; }
void Clear_Vector3D_Error() {
    Err_Vector3D = false;
    Err_Vector3D_Mess.assign(Err_Vector3D_Mess_Length, ' ');
}

Vector3<float> Cross_Product_3D(const Vector3<float>& u, const Vector3<float>& v) { return cross(u, v); }
Vector3<double> Cross_Product_3D(const Vector3<double>& u, const Vector3<double>& v) { return cross(u, v); }
Vector3<int> Cross_Product_3D(const Vector3<int>& u, const Vector3<int>& v) { return cross(u, v); }
Vector3<std::complex<float>> Cross_Product_3D(const Vector3<std::complex<float>>& u,
                                              const Vector3<std::complex<float>>& v) {
    return cross(u, v);
}
Vector3<std::complex<double>> Cross_Product_3D(const Vector3<std::complex<double>>& u,
                                               const Vector3<std::complex<double>>& v) {
    return cross(u, v);
}

float Triple_Product(const Vector3<float>& u, const Vector3<float>& v, const Vector3<float>& w) {
    return triple(u, v, w);
}
int Triple_Product(const Vector3<int>& u, const Vector3<int>& v, const Vector3<int>& w) { return triple(u, v, w); }

float Determinant_3x3(const Matrix3<float>& a) { return determinant(a); }
int Determinant_3x3(const Matrix3<int>& a) { return determinant(a); }

Matrix3<float> Inverse_3x3(const Matrix3<float>& a) { return inverse(a); }
Matrix3<double> Inverse_3x3(const Matrix3<double>& a) { return inverse(a); }

Matrix3<float> Cross_Product_Matrix(const Vector3<float>& v) { return cross_matrix(v); }
Matrix3<double> Cross_Product_Matrix(const Vector3<double>& v) { return cross_matrix(v); }
Matrix3<int> Cross_Product_Matrix(const Vector3<int>& v) { return cross_matrix(v); }
Matrix3<std::complex<float>> Cross_Product_Matrix(const Vector3<std::complex<float>>& v) { return cross_matrix(v); }
Matrix3<std::complex<double>> Cross_Product_Matrix(const Vector3<std::complex<double>>& v) {
    return cross_matrix(v);
}

Matrix3<float> Tensor_Product_3D(const Vector3<float>& u, const Vector3<float>& v) { return tensor(u, v); }
Matrix3<double> Tensor_Product_3D(const Vector3<double>& u, const Vector3<double>& v) { return tensor(u, v); }
Matrix3<int> Tensor_Product_3D(const Vector3<int>& u, const Vector3<int>& v) { return tensor(u, v); }
Matrix3<std::complex<float>> Tensor_Product_3D(const Vector3<std::complex<float>>& u,
                                               const Vector3<std::complex<float>>& v) {
    return tensor(u, v);
}
Matrix3<std::complex<double>> Tensor_Product_3D(const Vector3<std::complex<double>>& u,
                                                const Vector3<std::complex<double>>& v) {
    return tensor(u, v);
}

void Vector_To_Cylindrical(const Vector3<float>& v, float& rho, float& phi, float& z, std::string_view mode) {
    to_cylindrical(v, rho, phi, z, mode);
}
void Vector_To_Cylindrical(const Vector3<double>& v, double& rho, double& phi, double& z, std::string_view mode) {
    to_cylindrical(v, rho, phi, z, mode);
}
void Vector_From_Cylindrical(float rho, float phi, float z, Vector3<float>& v, std::string_view mode) {
    from_cylindrical(rho, phi, z, v, mode);
}
void Vector_From_Cylindrical(double rho, double phi, double z, Vector3<double>& v, std::string_view mode) {
    from_cylindrical(rho, phi, z, v, mode);
}
void Vector_From_Spherical(float r, float theta, float phi, Vector3<float>& v, std::string_view mode) {
    from_spherical(r, theta, phi, v, mode);
}
void Vector_From_Spherical(double r, double theta, double phi, Vector3<double>& v, std::string_view mode) {
    from_spherical(r, theta, phi, v, mode);
}

void Invert_Matrix_3x3(const Mat3& a, Mat3& b, int& singular) {
    Clear_Vector3D_Error();
    singular = 0;
    // Filled in transposed order, unlike the cofactors in inverse, so the final division needs no
    // index swap. Working in a local also lets a and b be the same matrix, as a is no longer read
    // once b is written.
    Mat3 adj{};
    adj[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    adj[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    adj[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    adj[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    adj[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    adj[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    adj[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    adj[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    adj[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const float det = a[0][0] * adj[0][0] + a[0][1] * adj[1][0] + a[0][2] * adj[2][0];
    if (std::fabs(det) < 1.0e-20f) {
        singular = 1;
        Err_Vector3D = true;
        Err_Vector3D_Mess = base::pad(SINGULAR_MATRIX_MESSAGE, Err_Vector3D_Mess_Length);
        // On this path b receives the undivided adjugate, not an inverse, so check singular before
        // using b.
        b = adj;
        return;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b[i][j] = adj[i][j] / det;
}

// Accumulates the squares of m * v row by row without storing the product. With m = diag(1, 2, 1)
// and v = (3, 2, 0) the product is (3, 4, 0) and the result 5.
float Transformed_Vector_Norm(const Mat3& m, const Vec3& v) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float w = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
        sum += w * w;
    }
    return std::sqrt(sum);
}

// The three rotations take their angle in degrees, with no mode argument, and turn the vector
// rather than the axes. Here +90 carries y onto z.
Vec3 Rotate_About_X(const Vec3& v, float angle) {
    const float c = Numeric_Tools::Cos_Deg(angle), s = Numeric_Tools::Sin_Deg(angle);
    return {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
}
Vec3 Rotate_About_Y(const Vec3& v, float angle) {
    const float c = Numeric_Tools::Cos_Deg(angle), s = Numeric_Tools::Sin_Deg(angle);
    // The minus sign sits in the z row, opposite to its place in the other two, to keep the cyclic
    // sense: +90 carries z onto x, and x onto -z.
    return {c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]};
}
Vec3 Rotate_About_Z(const Vec3& v, float angle) {
    const float c = Numeric_Tools::Cos_Deg(angle), s = Numeric_Tools::Sin_Deg(angle);
    return {c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]};
}

}  // namespace Vector3D_Tools
