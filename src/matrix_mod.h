// 3x3 matrix helpers in single precision and the axis-expression reader.
// Matrices and vectors are MATH_MODULE::Mat3 and Vec3: M(i, j) is row i, column j, from 1.
//
// 3x3 matrix helpers, the inverse transpose of a matrix (`GET_MIT`), axis-expression reader, the
// integer and determinant check of a matrix (`CHECK_MATRICE`).
#pragma once

#include <string_view>

#include "src/math_mod.h"

namespace MATRIX_MODULE {

using MATH_MODULE::Mat3;
using MATH_MODULE::Vec3;

// C(i, j) = (-1)^(i+j) times the determinant of M without row i and column j (not transposed:
// the adjugate is the transpose of C).
void GET_MATRIX_COMPLEMENTS_ALGEBRIQUES_33(const Mat3& M, Mat3& C);

// T(i, j) = M(j, i).
void GET_MATRIX_TRANSPOSEE_33(const Mat3& M, Mat3& T);

// Determinant by expansion along the first row; no tolerance is applied.
float MATRIX_DETERMINANT_33(const Mat3& M);

// M_OUT = inverse of the transpose of M_IN. Returns the inversion's failure flag: 0 on
// success; 1 when M_IN is singular (|det| below 1.0E-8 or not a number), and M_OUT is then
// left as it was: the caller reports the singular matrix and skips its transformation.
int GET_MIT(const Mat3& M_IN, Mat3& M_OUT);

// VO = M times V. Note the order: the vector first, the matrix second.
Vec3 MV_PRODUCT(const Vec3& V, const Mat3& M);

// Writes into MATRICE(row, column of INPUT_CAR) the coefficient of the old axis INPUT_CAR
// ('A', 'B' or 'C') in the axis expression INPUT_STRING (upper case, such as "A+B", "-C",
// "2A-C", "A-1/2B"); no other element is touched. Only the first occurrence of the letter
// counts, and only the upper-case letter is found:
//   - the letter absent: 0; the letter first: +1;
//   - "+" or "-" just before the letter: +1 or -1;
//   - a coefficient just before the letter: an unsigned integer ("12"), decimal ("0.5", ".5")
//     or fraction p/q of integers ("1/2"), taken negative when a "-" stands just before it;
//     a coefficient that begins the expression or follows any other character is positive
//     ("A2B" gives 2 for b).
// Anything else before the letter (another letter as in "AB", "(", a blank, a malformed
// coefficient such as "1/0", "1.2.3" or "/") is refused: a message is written, MATRICE is left
// unchanged and the result is false. The result is true when the element was written.
bool GET_MAT_FROM_SETTING(std::string_view INPUT_STRING, int row, char INPUT_CAR, Mat3& MATRICE);

}  // namespace MATRIX_MODULE

// MAT_INTEGER: all nine elements are whole numbers within 0.001; MAT_DET: the determinant.
void CHECK_MATRICE(const MATH_MODULE::Mat3& M);
