// Small vector and 3x3 matrix maths in single precision.
//
// Indexing convention of every vector and matrix routine of the application:
//   - Vec3 holds 3 floats, V(i) with i = 1..3;
//   - Mat3 holds 3x3 floats, M(i, j) with i = row, j = column, both 1..3.
//     A transformation matrix gives new axis i in its row i: new axis i = sum_j M(i, j) old axis j.
//   - OneBased<T, N> is a fixed array of N elements indexed 1..N with A(k).
// The accessors do not check their indices. Every intermediate is a float, evaluated in the
// order written in each routine (the build forbids contraction into fused multiply-adds), so
// results are reproducible to the bit.
//
// Single-precision vectors and 3x3 matrices, `OneBased`.
#pragma once

#include <array>
#include <cstddef>

namespace MATH_MODULE {

template <class T, int N>
struct OneBased {
    std::array<T, N> a{};

    T& operator()(int k) { return a[static_cast<std::size_t>(k - 1)]; }
    const T& operator()(int k) const { return a[static_cast<std::size_t>(k - 1)]; }
    static constexpr int size() { return N; }
    auto begin() { return a.begin(); }
    auto end() { return a.end(); }
    auto begin() const { return a.begin(); }
    auto end() const { return a.end(); }
    bool operator==(const OneBased&) const = default;
};

struct Vec3 {
    float v[3]{};

    float& operator()(int i) { return v[i - 1]; }
    float operator()(int i) const { return v[i - 1]; }
    bool operator==(const Vec3&) const = default;
};

struct Mat3 {
    // m[i-1][j-1] is row i, column j: Mat3{{{r1c1, r1c2, r1c3}, {r2c1, ...}, {...}}} lists rows.
    float m[3][3]{};

    float& operator()(int i, int j) { return m[i - 1][j - 1]; }
    float operator()(int i, int j) const { return m[i - 1][j - 1]; }
    bool operator==(const Mat3&) const = default;

    static constexpr Mat3 identity() { return Mat3{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}; }
};

// The transpose: result(i, j) = M(j, i).
Mat3 transposed(const Mat3& M);
// The cofactors: result(i, j) = (-1)^(i+j) times the determinant of M without row i and
// column j, each a difference of two products (the adjugate is its transpose).
Mat3 cofactors(const Mat3& M);

// exp(-(mu x)): transmission through a path x for the linear absorption coefficient mu.
float TRANSMISSION(float mu, float x);

// Orthogonalisation matrix of a cell (lengths a, b, c; angles alpha, beta, gamma in degrees).
// Its columns are the Cartesian components of a, b and c: c along z, b in the y-z plane.
void ORTHOG(const Vec3& lengths, const Vec3& angles, Mat3& M);

// Direct metric tensor E of the cell with lengths A and angles (degrees).
void METRIC(const Vec3& A, const Vec3& angles, Mat3& E);

// B = inverse of E. FLAG = 0 on success; FLAG = 1 when |det E| is below 1.0E-8 or not a
// number, and B is then left as it was.
void MATINV(const Mat3& E, Mat3& B, int& FLAG);

// LEN = Euclidean length of A times B (with A an orthogonalisation matrix and B fractional
// components: the length in angstrom).
void LENGTH(const Mat3& A, const Vec3& B, float& LEN);

// V = A times B.
void MATVEC(const Mat3& A, const Vec3& B, Vec3& V);

// PROD = sum of A(i) B(i).
void SCALPR(const Vec3& A, const Vec3& B, float& PROD);

}  // namespace MATH_MODULE
