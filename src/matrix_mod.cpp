#include "src/matrix_mod.h"

#include <cmath>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace MATRIX_MODULE {

void GET_MATRIX_COMPLEMENTS_ALGEBRIQUES_33(const Mat3& M, Mat3& C) { C = MATH_MODULE::cofactors(M); }

void GET_MATRIX_TRANSPOSEE_33(const Mat3& M, Mat3& T) { T = MATH_MODULE::transposed(M); }

float MATRIX_DETERMINANT_33(const Mat3& M) {
    return M(1, 1) * (M(2, 2) * M(3, 3) - M(3, 2) * M(2, 3)) - M(1, 2) * (M(2, 1) * M(3, 3) - M(3, 1) * M(2, 3)) +
           M(1, 3) * (M(2, 1) * M(3, 2) - M(3, 1) * M(2, 2));
}

int GET_MIT(const Mat3& M_IN, Mat3& M_OUT) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_Mit");

    Mat3 result;
    int flag = 0;
    MATINV(transposed(M_IN), result, flag);
    if (flag != 0) return flag;
    M_OUT = result;
    return 0;
}

Vec3 MV_PRODUCT(const Vec3& V, const Mat3& M) {
    Vec3 VO;
    for (int i = 1; i <= 3; ++i) VO(i) = M(i, 1) * V(1) + M(i, 2) * V(2) + M(i, 3) * V(3);
    return VO;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Value of an unsigned decimal made of digits and at most one point, with at least one digit.
bool read_unsigned_decimal(std::string_view t, float& value) {
    int digits = 0, points = 0;
    for (char c : t) {
        if (is_digit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1) return false;
    float v = 0.0f;
    if (base::read_free(t, v) != 0) return false;
    value = v;
    return true;
}

// Value of a coefficient typed before an axis letter: a decimal, or p/q of two unsigned
// integers with q not 0 (the nearest float to p/q for small p and q, as the fraction tables hold).
bool read_coefficient(std::string_view t, float& value) {
    const auto slash = t.find('/');
    if (slash == std::string_view::npos) return read_unsigned_decimal(t, value);
    const std::string_view p = t.substr(0, slash), q = t.substr(slash + 1);
    for (std::string_view part : {p, q}) {
        if (part.empty()) return false;
        for (char c : part)
            if (!is_digit(c)) return false;
    }
    float fp = 0.0f, fq = 0.0f;
    if (!read_unsigned_decimal(p, fp) || !read_unsigned_decimal(q, fq) || fq == 0.0f) return false;
    value = fp / fq;
    return true;
}

void refuse(std::string_view expression, char letter) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = "!! Wrong coefficient of " + std::string(1, letter) +
                                     " in the axis expression: " + base::strip(expression) + " !!";
    IO_MODULE::WRITE_INFO(base::trim(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

}  // namespace

bool GET_MAT_FROM_SETTING(std::string_view INPUT_STRING, int row, char INPUT_CAR, Mat3& MATRICE) {
    const int column = INPUT_CAR == 'A' ? 1 : INPUT_CAR == 'B' ? 2 : 3;

    const auto found = INPUT_STRING.find(INPUT_CAR);
    if (found == std::string_view::npos) {
        MATRICE(row, column) = 0.0f;
        return true;
    }
    if (found == 0) {
        MATRICE(row, column) = 1.0f;
        return true;
    }

    // The coefficient: the digits, points and slashes just before the letter, then its sign.
    std::size_t start = found;
    while (start > 0) {
        const char c = INPUT_STRING[start - 1];
        if (!is_digit(c) && c != '.' && c != '/') break;
        --start;
    }
    const char before = start > 0 ? INPUT_STRING[start - 1] : ' ';
    const bool has_before = start > 0;

    if (start == found) {
        // No coefficient: only a sign may stand before the letter.
        if (before == '+') {
            MATRICE(row, column) = 1.0f;
            return true;
        }
        if (before == '-') {
            MATRICE(row, column) = -1.0f;
            return true;
        }
        refuse(INPUT_STRING, INPUT_CAR);
        return false;
    }

    float value = 0.0f;
    if (!read_coefficient(INPUT_STRING.substr(start, found - start), value)) {
        refuse(INPUT_STRING, INPUT_CAR);
        return false;
    }
    MATRICE(row, column) = (has_before && before == '-') ? -value : value;
    return true;
}

}  // namespace MATRIX_MODULE

void CHECK_MATRICE(const MATH_MODULE::Mat3& M) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) base::write_line(DEBUG_UNIT, " . routine : CHECK_MATRICE");
    constexpr float tolerance = 0.001f;
    MAT_INTEGER = false;
    int N = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // The distance to the nearest whole number (halves away from zero), taken in
            // floating point: no integer conversion, so any magnitude is safe.
            const float x = M(i, j);
            if (std::fabs(x - std::round(x)) < tolerance) ++N;
        }
    }
    if (N == 9) MAT_INTEGER = true;
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(M);
}
