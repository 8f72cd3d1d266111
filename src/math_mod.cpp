/*
 * Builds the orthogonalisation matrix and metric tensor of a cell, and transposes, inverts and
 * applies 3x3 matrices. MATINV works through cofactors and transposed, and LENGTH through MATVEC.
 * No state is kept between calls. For the same cell, the transpose of the ORTHOG matrix times that
 * matrix equals the METRIC tensor, apart from rounding.
 */
#include "src/math_mod.h"

#include <cmath>

#include "zanf/Numeric_Tools.h"

namespace MATH_MODULE {

Mat3 transposed(const Mat3& M) {
    Mat3 T;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) T(i, j) = M(j, i);
    return T;
}

Mat3 cofactors(const Mat3& M) {
    Mat3 C;
    C(1, 1) = M(2, 2) * M(3, 3) - M(3, 2) * M(2, 3);
    C(1, 2) = -(M(2, 1) * M(3, 3) - M(3, 1) * M(2, 3));
    C(1, 3) = M(2, 1) * M(3, 2) - M(3, 1) * M(2, 2);
    C(2, 1) = -(M(1, 2) * M(3, 3) - M(3, 2) * M(1, 3));
    C(2, 2) = M(1, 1) * M(3, 3) - M(3, 1) * M(1, 3);
    C(2, 3) = -(M(1, 1) * M(3, 2) - M(3, 1) * M(1, 2));
    C(3, 1) = M(1, 2) * M(2, 3) - M(2, 2) * M(1, 3);
    C(3, 2) = -(M(1, 1) * M(2, 3) - M(2, 1) * M(1, 3));
    C(3, 3) = M(1, 1) * M(2, 2) - M(2, 1) * M(1, 2);
    return C;
}

float TRANSMISSION(float mu, float x) {
    const float mux = mu * x;
    return std::exp(-mux);
}

void ORTHOG(const Vec3& lengths, const Vec3& angles, Mat3& M) {
    const float a = lengths(1), b = lengths(2), c = lengths(3);
    const float ca = Numeric_Tools::Cos_Deg(angles(1));
    const float cb = Numeric_Tools::Cos_Deg(angles(2));
    const float cg = Numeric_Tools::Cos_Deg(angles(3));
    const float sa = Numeric_Tools::Sin_Deg(angles(1));
    const float sb = Numeric_Tools::Sin_Deg(angles(2));

    // Cosine of the reciprocal angle gamma*. With alpha = beta = 90 and gamma = 120 it is 0.5, so
    // a gets x = 0.866 a and y = -0.5 a. The angles must form a real cell: a cosine beyond 1 makes
    // the root below not a number.
    const float cgs = (ca * cb - cg) / (sa * sb);
    const float sgs = std::sqrt(1.0f - cgs * cgs);

    M(1, 1) = a * sb * sgs;
    M(2, 1) = -a * sb * cgs;
    M(3, 1) = a * cb;
    M(1, 2) = 0.0f;
    M(2, 2) = b * sa;
    M(3, 2) = b * ca;
    M(1, 3) = 0.0f;
    M(2, 3) = 0.0f;
    M(3, 3) = c;
}

void METRIC(const Vec3& A, const Vec3& angles, Mat3& E) {
    for (int i = 1; i <= 3; ++i) E(i, i) = A(i) * A(i);
    // The angle belongs to the pair of axes it lies between: gamma, the third, goes with a and b.
    E(1, 2) = A(1) * A(2) * Numeric_Tools::Cos_Deg(angles(3));
    E(2, 1) = E(1, 2);
    E(1, 3) = A(1) * A(3) * Numeric_Tools::Cos_Deg(angles(2));
    E(3, 1) = E(1, 3);
    E(2, 3) = A(2) * A(3) * Numeric_Tools::Cos_Deg(angles(1));
    E(3, 2) = E(2, 3);
}

void MATINV(const Mat3& E, Mat3& B, int& FLAG) {
    FLAG = 0;

    // Adjugate: W(i, j) is the cofactor of E(j, i).
    const Mat3 W = transposed(cofactors(E));

    // Expansion along the first row of E, reusing the adjugate: W(j, 1) is the cofactor of E(1,
    // j).
    const float DMAT = E(1, 1) * W(1, 1) + E(1, 2) * W(2, 1) + E(1, 3) * W(3, 1);

    // Written so that a determinant that is not a number fails as well.
    if (!(std::fabs(DMAT) >= 1.0e-8f)) {
        // The limit is absolute: 0.001 times the identity has determinant 1.0E-9 and is refused,
        // although it has an inverse.
        FLAG = 1;
        return;
    }
    // E is no longer read here, so B may be the same matrix as E.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) B(i, j) = W(i, j) / DMAT;
}

void LENGTH(const Mat3& A, const Vec3& B, float& LEN) {
    Vec3 U;
    MATVEC(A, B, U);
    LEN = std::sqrt(U(1) * U(1) + U(2) * U(2) + U(3) * U(3));
}

// V is written row by row while B is still being read, so the two must be different vectors.
void MATVEC(const Mat3& A, const Vec3& B, Vec3& V) {
    for (int i = 1; i <= 3; ++i) {
        float s = 0.0f;
        for (int j = 1; j <= 3; ++j) s = s + A(i, j) * B(j);
        V(i) = s;
    }
}

void SCALPR(const Vec3& A, const Vec3& B, float& PROD) {
    float s = 0.0f;
    for (int i = 1; i <= 3; ++i) s = s + A(i) * B(i);
    PROD = s;
}

}  // namespace MATH_MODULE
