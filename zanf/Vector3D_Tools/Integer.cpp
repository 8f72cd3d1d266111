// Small linear systems with integer coefficients: the fixed points of symmetry operations.
//
// A singular system is reduced by its pattern of zero rows, zero columns and rows that are
// integer multiples of each other to a smaller one. Each reduction drops equations; the
// dropped equations are then checked against the solution found, so that a system without
// solution (a screw rotation whose screw part was left in, say) is refused instead of
// returning the fixed set of a neighbouring system.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zanf/Vector3D_Tools.h"

namespace Vector3D_Tools {

namespace {

// Working copies of the 3x3 reduction, kept at module level as the reduction runs.
Matrix3<int> work_a{};
Vec3 work_b{};

template <std::size_t N>
void start(std::array<float, N>& x0, std::array<float, N>& ts, std::array<int, N>& ip) {
    x0.fill(0.0f);
    ts.fill(1.0f);
    ip.fill(0);
    Clear_Vector3D_Error();
}

// A coefficient that counts as zero: exact for integers; for the real coefficients formed
// by elimination, within the tolerance (a mathematically zero quotient may carry rounding).
bool is_zero(int a) { return a == 0; }
bool is_zero(float a) { return std::fabs(a) <= Vector3D_Tol; }

// The 1x2 rule a1 x1 + a2 x2 = b on integer or real coefficients.
template <class T>
void solve_1x2(T a1, T a2, float b, std::array<float, 2>& x0, std::array<float, 2>& ts, std::array<int, 2>& ip) {
    start(x0, ts, ip);
    const bool z1 = is_zero(a1), z2 = is_zero(a2);
    const float f1 = static_cast<float>(a1), f2 = static_cast<float>(a2);
    if (!z1 && !z2) {
        ip = {1, 1};
        x0[1] = b / f2;
        ts[1] = -f1 / f2;
    } else if (z1 && !z2) {
        ip = {1, 0};
        x0[1] = b / f2;
        ts[1] = 0.0f;
    } else if (!z1 && z2) {
        ip = {0, 2};
        x0[0] = b / f1;
        ts[0] = 0.0f;
    } else if (std::fabs(b) < Vector3D_Tol) {
        ip = {1, 2};
    } else {
        set_vector3d_error(INCONSISTENT_1X2_MESSAGE);
    }
}

// Copies the solution of a two-variable rule into variables vars[0], vars[1] of a larger
// one: the rule's parameter numbers 1 and 2 stand for those variables.
template <std::size_t N>
void place_pair(const std::array<float, 2>& y0, const std::array<float, 2>& ys, const std::array<int, 2>& yp,
                const std::array<int, 2>& vars, std::array<float, N>& x0, std::array<float, N>& ts,
                std::array<int, N>& ip) {
    for (int m = 0; m < 2; ++m) {
        const auto v = static_cast<std::size_t>(vars[m]);
        x0[v] = y0[m];
        ts[v] = ys[m];
        ip[v] = yp[m] == 0 ? 0 : vars[yp[m] - 1] + 1;
    }
}

// True when the parametric solution satisfies sum_i a[i] x[i] = b for every value of the
// parameters: at the particular point, and with no net coefficient on any parameter. The
// bound grows with the size of the terms, so rounding in the solution never fails it.
template <std::size_t N>
bool satisfies(const std::array<float, N>& a, float b, const std::array<float, N>& x0,
               const std::array<float, N>& ts, const std::array<int, N>& ip) {
    float value = 0.0f, scale = std::fabs(b);
    for (std::size_t i = 0; i < N; ++i) {
        value += a[i] * x0[i];
        scale += std::fabs(a[i] * x0[i]);
    }
    if (std::fabs(value - b) > Vector3D_Tol * (1.0f + scale)) return false;
    for (int p = 1; p <= static_cast<int>(N); ++p) {
        float coefficient = 0.0f, size = 0.0f;
        for (std::size_t i = 0; i < N; ++i)
            if (ip[i] == p) {
                coefficient += a[i] * ts[i];
                size += std::fabs(a[i] * ts[i]);
            }
        if (std::fabs(coefficient) > Vector3D_Tol * (1.0f + size)) return false;
    }
    return true;
}

template <std::size_t N>
std::array<float, N> real_row(const std::array<int, N>& row) {
    std::array<float, N> r{};
    for (std::size_t i = 0; i < N; ++i) r[i] = static_cast<float>(row[i]);
    return r;
}

// Every row of the system holds for the solution; otherwise the error with message.
template <std::size_t R, std::size_t N>
void check_rows(const std::array<std::array<int, N>, R>& a, const std::array<float, R>& b,
                const std::array<float, N>& x0, const std::array<float, N>& ts, const std::array<int, N>& ip,
                std::string_view message) {
    if (Err_Vector3D) return;
    for (std::size_t r = 0; r < R; ++r)
        if (!satisfies(real_row(a[r]), b[r], x0, ts, ip)) {
            set_vector3d_error(message);
            return;
        }
}

int zeros_in(const std::array<int, 3>& row) {
    return static_cast<int>(std::count(row.begin(), row.end(), 0));
}

// The 2x3 reduction without the final check of its two rows.
void reduce_2x3(const std::array<std::array<int, 3>, 2>& a, const std::array<float, 2>& b, Vec3& x0, Vec3& ts,
                Vector3<int>& ip) {
    start(x0, ts, ip);
    // A zero row (the reductions never pass one) leaves one equation.
    const bool zero1 = zeros_in(a[0]) == 3, zero2 = zeros_in(a[1]) == 3;
    if (zero1 || zero2) {
        Solve_Equation_1x3(zero1 ? a[1] : a[0], zero1 ? b[1] : b[0], x0, ts, ip);
        return;
    }
    std::array<bool, 3> zero_column{};
    int zero_columns = 0;
    for (int i = 0; i < 3; ++i) {
        zero_column[i] = a[0][i] == 0 && a[1][i] == 0;
        if (zero_column[i]) ++zero_columns;
    }
    if (zero_columns == 2) {
        const int i = static_cast<int>(std::find(zero_column.begin(), zero_column.end(), false) - zero_column.begin());
        for (int v = 0; v < 3; ++v) ip[v] = v + 1;
        ip[i] = 0;
        ts[i] = 0.0f;
        x0[i] = a[0][i] != 0 ? b[0] / static_cast<float>(a[0][i]) : b[1] / static_cast<float>(a[1][i]);
        return;
    }
    if (zero_columns == 1) {
        const int i = static_cast<int>(std::find(zero_column.begin(), zero_column.end(), true) - zero_column.begin());
        const std::array<int, 2> vars = i == 0 ? std::array<int, 2>{1, 2}
                                              : (i == 1 ? std::array<int, 2>{0, 2} : std::array<int, 2>{0, 1});
        const std::array<std::array<int, 2>, 2> sub = {{{a[0][vars[0]], a[0][vars[1]]}, {a[1][vars[0]], a[1][vars[1]]}}};
        std::array<float, 2> y0{}, ys{};
        std::array<int, 2> yp{};
        Solve_System_2x2(sub, b, y0, ys, yp);
        ip[i] = i + 1;
        if (Err_Vector3D) return;
        place_pair(y0, ys, yp, vars, x0, ts, ip);
        return;
    }
    // No zero column: the sparser row S (row 1 on a tie) and the other row R.
    const int s_row = zeros_in(a[1]) > zeros_in(a[0]) ? 1 : 0;
    const std::array<int, 3>& S = a[s_row];
    const std::array<int, 3>& R = a[1 - s_row];
    const float g = b[s_row], f = b[1 - s_row];
    const int s_zeros = zeros_in(S), r_zeros = zeros_in(R);
    if (s_zeros == 2) {
        const int k = S[0] != 0 ? 0 : (S[1] != 0 ? 1 : 2);
        x0[k] = g / static_cast<float>(S[k]);
        ts[k] = 0.0f;
        ip[k] = 0;
        std::array<int, 2> vars{};
        for (int v = 0, m = 0; v < 3; ++v)
            if (v != k) vars[m++] = v;
        std::array<float, 2> y0{}, ys{};
        std::array<int, 2> yp{};
        solve_1x2(R[vars[0]], R[vars[1]], f - static_cast<float>(R[k]) * x0[k], y0, ys, yp);
        if (Err_Vector3D) return;
        place_pair(y0, ys, yp, vars, x0, ts, ip);
        return;
    }
    if (s_zeros == 1 && r_zeros == 1) {
        // A line along which all three variables change: x(1) is its parameter and x(2),
        // x(3) solve the two equations for x(1) = t.
        const float a12 = static_cast<float>(a[0][1]), a13 = static_cast<float>(a[0][2]);
        const float a22 = static_cast<float>(a[1][1]), a23 = static_cast<float>(a[1][2]);
        const float d = a12 * a23 - a13 * a22;
        auto solve = [&](float r1, float r2, float& y, float& z) {
            y = (r1 * a23 - a13 * r2) / d;
            z = (a12 * r2 - r1 * a22) / d;
        };
        ip = {1, 1, 1};
        x0[0] = 0.0f;
        ts[0] = 1.0f;
        solve(b[0], b[1], x0[1], x0[2]);
        solve(-static_cast<float>(a[0][0]), -static_cast<float>(a[1][0]), ts[1], ts[2]);
        return;
    }
    if (s_zeros == 1) {
        const int i = S[0] == 0 ? 0 : (S[1] == 0 ? 1 : 2);
        const int p = i == 0 ? 1 : 0;
        const int q = i == 2 ? 1 : 2;
        const float sp = static_cast<float>(S[p]), sq = static_cast<float>(S[q]);
        const float cp = static_cast<float>(R[p]) - static_cast<float>(R[q]) * sp / sq;
        const float ci = static_cast<float>(R[i]);
        const float rhs = f - static_cast<float>(R[q]) * g / sq;
        const std::array<int, 2> vars = {std::min(p, i), std::max(p, i)};
        std::array<float, 2> y0{}, ys{};
        std::array<int, 2> yp{};
        if (vars[0] == p)
            solve_1x2(cp, ci, rhs, y0, ys, yp);
        else
            solve_1x2(ci, cp, rhs, y0, ys, yp);
        if (Err_Vector3D) return;
        place_pair(y0, ys, yp, vars, x0, ts, ip);
        x0[q] = g / sq - (sp / sq) * x0[p];
        if (ip[p] == 0) {
            ts[q] = 0.0f;
            ip[q] = 0;
        } else {
            ts[q] = -(sp / sq) * ts[p];
            ip[q] = ip[p];
        }
        return;
    }
    // Neither row has a zero coefficient: a single equation in three unknowns, not handled.
    Solve_Equation_1x3(S, g, x0, ts, ip);
}

}  // namespace

void Solve_Equation_1x2(const std::array<int, 2>& a, float b, std::array<float, 2>& x0, std::array<float, 2>& ts,
                        std::array<int, 2>& ip) {
    solve_1x2(a[0], a[1], b, x0, ts, ip);
}

void Solve_Equation_1x3(const Vector3<int>& a, float b, Vec3& x0, Vec3& ts, Vector3<int>& ip) {
    start(x0, ts, ip);
    const int zeros = zeros_in(a);
    if (zeros == 3) {
        if (std::fabs(b) < Vector3D_Tol)
            ip = {1, 2, 3};
        else
            set_vector3d_error(INCONSISTENT_1X3_MESSAGE);
    } else if (zeros == 2) {
        for (int v = 0; v < 3; ++v) {
            if (a[v] != 0) {
                x0[v] = b / static_cast<float>(a[v]);
                ts[v] = 0.0f;
            } else {
                ip[v] = v + 1;
            }
        }
    } else if (zeros == 1) {
        const int i = a[0] == 0 ? 0 : (a[1] == 0 ? 1 : 2);
        std::array<int, 2> vars{};
        for (int v = 0, m = 0; v < 3; ++v)
            if (v != i) vars[m++] = v;
        ip[i] = i + 1;
        std::array<float, 2> y0{}, ys{};
        std::array<int, 2> yp{};
        solve_1x2(a[vars[0]], a[vars[1]], b, y0, ys, yp);
        if (!Err_Vector3D) place_pair(y0, ys, yp, vars, x0, ts, ip);
    } else {
        set_vector3d_error(UNHANDLED_1X3_MESSAGE);
    }
}

void Solve_System_2x2(const std::array<std::array<int, 2>, 2>& a, const std::array<float, 2>& b,
                      std::array<float, 2>& x0, std::array<float, 2>& ts, std::array<int, 2>& ip) {
    start(x0, ts, ip);
    const int d = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    if (d != 0) {
        const float fd = static_cast<float>(d);
        x0[0] = (static_cast<float>(a[1][1]) * b[0] - static_cast<float>(a[0][1]) * b[1]) / fd;
        x0[1] = (static_cast<float>(a[0][0]) * b[1] - static_cast<float>(a[1][0]) * b[0]) / fd;
        ts = {0.0f, 0.0f};
        return;
    }
    const bool zero1 = a[0][0] == 0 && a[0][1] == 0, zero2 = a[1][0] == 0 && a[1][1] == 0;
    if (zero1 && zero2) {
        if (std::fabs(b[0]) <= Vector3D_Tol && std::fabs(b[1]) <= Vector3D_Tol)
            ip = {1, 2};
        else
            set_vector3d_error(INCONSISTENT_2X2_MESSAGE);
        return;
    }
    if (zero1 || zero2) {
        const int r = zero1 ? 1 : 0;
        // The zero row holds only when its right-hand side vanishes.
        if (!(std::fabs(b[1 - r]) <= Vector3D_Tol)) {
            set_vector3d_error(INCONSISTENT_2X2_MESSAGE);
            return;
        }
        solve_1x2(a[r][0], a[r][1], b[r], x0, ts, ip);
        return;
    }
    const bool zero_col1 = a[0][0] == 0 && a[1][0] == 0, zero_col2 = a[0][1] == 0 && a[1][1] == 0;
    if (zero_col1 || zero_col2) {
        const int i = zero_col1 ? 1 : 0;
        x0[i] = a[0][i] != 0 ? b[0] / static_cast<float>(a[0][i]) : b[1] / static_cast<float>(a[1][i]);
        ts[i] = 0.0f;
        ip[i] = 0;
        ip[1 - i] = 2 - i;
    } else {
        solve_1x2(a[0][0], a[0][1], b[0], x0, ts, ip);
    }
    // The row left out must agree with the solution of the other.
    check_rows(a, b, x0, ts, ip, INCONSISTENT_2X2_MESSAGE);
}

void Solve_System_2x3(const std::array<std::array<int, 3>, 2>& a, const std::array<float, 2>& b, Vec3& x0, Vec3& ts,
                      Vector3<int>& ip) {
    reduce_2x3(a, b, x0, ts, ip);
    // Two rows whose coefficients are multiples may still ask for different values.
    check_rows(a, b, x0, ts, ip, INCONSISTENT_3X3_MESSAGE);
}

void Solve_System_3x3(const Matrix3<int>& a, const Vec3& b, Vec3& x0, Vec3& ts, Vector3<int>& ip) {
    start(x0, ts, ip);
    const int det = Determinant_3x3(a);
    if (det != 0) {
        Mat3 m{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(a[i][j]);
        const float fd = static_cast<float>(det);
        for (int c = 0; c < 3; ++c) {
            Mat3 mc = m;
            for (int r = 0; r < 3; ++r) mc[r][c] = b[r];
            x0[c] = Determinant_3x3(mc) / fd;
        }
        ts = {0.0f, 0.0f, 0.0f};
        return;
    }
    work_a = a;
    work_b = b;
    std::array<bool, 3> zero_row{};
    int zero_rows = 0;
    for (int r = 0; r < 3; ++r) {
        zero_row[r] = zeros_in(a[r]) == 3;
        if (zero_row[r]) ++zero_rows;
    }
    if (zero_rows == 3) {
        if (std::fabs(b[0]) < Vector3D_Tol && std::fabs(b[1]) < Vector3D_Tol && std::fabs(b[2]) < Vector3D_Tol)
            ip = {1, 2, 3};
        else
            set_vector3d_error(INCONSISTENT_3X3_MESSAGE);
        return;
    }
    if (zero_rows > 0) {
        // A zero row holds only when its right-hand side vanishes.
        for (int r = 0; r < 3; ++r)
            if (zero_row[r] && !(std::fabs(b[r]) < Vector3D_Tol)) {
                set_vector3d_error(INCONSISTENT_3X3_MESSAGE);
                return;
            }
        if (zero_rows == 2) {
            const int r = !zero_row[0] ? 0 : (!zero_row[1] ? 1 : 2);
            Solve_Equation_1x3(a[r], b[r], x0, ts, ip);
        } else {
            std::array<std::array<int, 3>, 2> sub{};
            std::array<float, 2> rhs{};
            for (int r = 0, m = 0; r < 3; ++r)
                if (!zero_row[r]) {
                    sub[m] = a[r];
                    rhs[m++] = b[r];
                }
            Solve_System_2x3(sub, rhs, x0, ts, ip);
        }
        return;
    }
    // No zero row: a row that is an integer multiple of another is replaced by it.
    constexpr std::array<std::array<int, 2>, 3> pairs = {{{0, 1}, {0, 2}, {1, 2}}};
    for (const auto& [r, s] : pairs) {
        for (int col = 0; col < 3; ++col) {
            const int p = work_a[r][col], q = work_a[s][col];
            bool matched = false;
            if (std::abs(p) > std::abs(q) && q != 0) {
                const int k = p / q;
                if (k != 0 && work_a[r][0] == k * work_a[s][0] && work_a[r][1] == k * work_a[s][1] &&
                    work_a[r][2] == k * work_a[s][2]) {
                    work_a[r] = work_a[s];
                    work_b[r] = work_b[s];
                    matched = true;
                }
            } else if (std::abs(p) <= std::abs(q) && p != 0) {
                const int k = q / p;
                if (k != 0 && work_a[s][0] == k * work_a[r][0] && work_a[s][1] == k * work_a[r][1] &&
                    work_a[s][2] == k * work_a[r][2]) {
                    work_a[s] = work_a[r];
                    work_b[s] = work_b[r];
                    matched = true;
                }
            }
            if (matched) break;
        }
    }
    if (work_a[0] == work_a[1] && work_a[1] == work_a[2]) {
        Solve_Equation_1x3(work_a[0], work_b[0], x0, ts, ip);
    } else if (work_a[0] == work_a[1]) {
        Solve_System_2x3({work_a[1], work_a[2]}, {work_b[1], work_b[2]}, x0, ts, ip);
    } else {
        Solve_System_2x3({work_a[0], work_a[1]}, {work_b[0], work_b[1]}, x0, ts, ip);
    }
    // Merged rows and the row left out must agree with the solution found.
    check_rows(a, b, x0, ts, ip, INCONSISTENT_3X3_MESSAGE);
}

}  // namespace Vector3D_Tools
