// Niggli reduction of a cell and the integer matrix that takes the input cell to it.
#include <cmath>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/CellMetrics_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace CellMetrics_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;

// Bounds the reduction loop, since rounding could make two steps undo each other for ever.
constexpr int MAX_PASSES = 100;

// Work copies of the entry points (the routines are not re-entrant).
Niggli_Matrix work_matrix{};
Cell_Type work_cell{};

// Callers must test Err_Cell after a call, as nothing is returned. The text is padded to the
// length the message field works with.
void set_error(std::string_view message) {
    Err_Cell = true;
    Err_Cell_Mess = base::pad(message, Err_Cell_Mess_Length);
}

// The cell of a Niggli matrix: lengths sqrt(A), sqrt(B), sqrt(C), angles from the products.
void cell_of_matrix(const Niggli_Matrix& m, Cell_Type& cell) {
    const float a = std::sqrt(m[0]), b = std::sqrt(m[2]), c = std::sqrt(m[4]);
    const Vec3 len = {a, b, c};
    const Vec3 ang = {Arc_Cos_Deg(m[1] / (b * c)), Arc_Cos_Deg(m[3] / (a * c)), Arc_Cos_Deg(m[5] / (a * b))};
    Set_Crystal_Cell_NoStd(len, ang, cell);
}

// The order is a.a, b.c, b.b, a.c, c.c, a.b, so squares sit at even positions and the product at
// 1, 3 or 5 belongs to alpha, beta or gamma.
Niggli_Matrix matrix_of_metric(const Mat3& g) { return {g[0][0], g[1][2], g[1][1], g[0][2], g[2][2], g[0][1]}; }

// The six parameters of a reduced matrix.
void parameters_of_matrix(const Niggli_Matrix& m, float& a, float& b, float& c, float& al, float& be, float& ga) {
    a = std::sqrt(m[0]);
    b = std::sqrt(m[2]);
    c = std::sqrt(m[4]);
    al = Arc_Cos_Deg(m[1] / (b * c));
    be = Arc_Cos_Deg(m[3] / (a * c));
    ga = Arc_Cos_Deg(m[5] / (a * b));
}

}  // namespace

// Works on A, B, C and the doubled products xi = 2b.c, eta = 2a.c, zeta = 2a.b, repeating the
// steps until a pass reaches the end with no restart. The steps do not accumulate a matrix; trans
// is searched for afterwards and needs cell as well, so trans without cell stays unwritten.
void Niggli_Cell_NiggliMat(Niggli_Matrix& n_mat, Niggli_Point* point, Cell_Type* cell, Mat3* trans) {
    float A = n_mat[0], B = n_mat[2], C = n_mat[4];
    float xi = 2.0f * n_mat[1], eta = 2.0f * n_mat[3], zeta = 2.0f * n_mat[5];
    // The tolerance grows with the cell and stays fixed during the loop: A = B = C = 100 gives a
    // sixth root of 10 and eps = 0.001.
    const float eps = std::pow(A * B * C, 0.1666667f) * 1.0e-4f;
    const bool want_matrix = trans && cell;
    Cell_Type start{};
    // Must precede the loop's result, because n_mat is overwritten below and the search needs the
    // metric of the input cell.
    if (want_matrix) cell_of_matrix(n_mat, start);

    auto approx = [eps](float x, float y) { return !(x - eps > y) && !(y - eps > x); };
    // Values within eps of zero count as positive, so a step always has a factor of +1 or -1.
    auto sign_of = [eps](float x) { return x < -eps ? -1.0f : 1.0f; };
    bool reduced = false;
    for (int pass = 1; pass <= MAX_PASSES; ++pass) {
        // N1
        if (A - eps > B || (approx(A, B) && std::fabs(xi) - eps > std::fabs(eta))) {
            std::swap(A, B);
            std::swap(xi, eta);
        }
        // N2
        if (B - eps > C || (approx(B, C) && std::fabs(eta) - eps > std::fabs(zeta))) {
            std::swap(B, C);
            std::swap(eta, zeta);
            // The new B may now be smaller than A, so N1 has to run again before the later steps,
            // which rely on A <= B <= C.
            continue;
        }
        // N3/N4: all positive or all non-positive.
        auto cls = [eps](float x) { return std::fabs(x) < eps ? 0 : (x < -eps ? -1 : 1); };
        // Reversing two axes changes two signs but not the sign of the product. Signs (+, -, -)
        // therefore become all positive, while (+, +, -) or a set with a zero becomes all
        // non-positive.
        if (cls(xi) * cls(eta) * cls(zeta) > 0) {
            xi = std::fabs(xi);
            eta = std::fabs(eta);
            zeta = std::fabs(zeta);
        } else {
            xi = -std::fabs(xi);
            eta = -std::fabs(eta);
            zeta = -std::fabs(zeta);
        }
        // N5
        if (std::fabs(xi) - eps > B || (approx(xi, B) && zeta - eps > 2.0f * eta) || (approx(xi, -B) && zeta < -eps)) {
            // Replaces c by c - s b. With B = 4, C = 9, xi = 5, s is 1, C becomes 8 and xi becomes
            // -3. C and eta are computed first because they need the old xi and zeta.
            const float s = sign_of(xi);
            C = B + C - s * xi;
            eta = eta - s * zeta;
            xi = xi - 2.0f * s * B;
            continue;
        }
        // N6
        if (std::fabs(eta) - eps > A || (approx(eta, A) && zeta - eps > 2.0f * xi) ||
            (approx(eta, -A) && zeta < -eps)) {
            // The same shift along a: c becomes c - s a. C must be updated before eta, whose old
            // value it uses.
            const float s = sign_of(eta);
            C = A + C - s * eta;
            xi = xi - s * zeta;
            eta = eta - 2.0f * s * A;
            continue;
        }
        // N7
        if (std::fabs(zeta) - eps > A || (approx(zeta, A) && eta - eps > 2.0f * xi) ||
            (approx(zeta, -A) && eta < -eps)) {
            // Here b becomes b - s a, so B, xi and zeta change while C and eta stay.
            const float s = sign_of(zeta);
            B = A + B - s * zeta;
            xi = xi - s * eta;
            zeta = zeta - 2.0f * s * A;
            continue;
        }
        // N8
        const float S = A + B + xi + eta + zeta;
        // S + C is the square of a + b + c, so a negative S means that this diagonal is shorter
        // than c and replaces it. With A = B = 4, C = 5 and all three products -3, S = -1: C
        // becomes 4, xi and eta become 2.
        if (S < -eps || (std::fabs(S) < eps && 2.0f * (A + eta) + zeta > eps)) {
            C = A + B + C + xi + eta + zeta;
            xi = 2.0f * B + xi + zeta;
            eta = 2.0f * A + eta + zeta;
            continue;
        }
        reduced = true;
        break;
    }
    // The matrix is written back even when the pass limit was hit; point, cell and trans are then
    // left as they were.
    n_mat = {A, xi / 2.0f, B, eta / 2.0f, C, zeta / 2.0f};
    if (!reduced) {
        set_error(NIGGLI_LIMIT_MESSAGE);
        return;
    }
    // Division by C removes the scale; a cubic cell gives 1, 1 and three zeros.
    if (point) *point = {A / C, B / C, xi / C, eta / C, zeta / C};
    if (!cell) return;
    cell_of_matrix(n_mat, *cell);
    if (Err_Cell) return;
    // The limit 0.3 applies to the sum of three length and three angle differences. Matrix
    // elements reach only -2..2, so a strongly skewed input may have no match and gets the
    // identity.
    if (want_matrix && !detail::best_transformation(start.GD, cell->cell, cell->ang, 0.3f, *trans))
        *trans = Vector3D_Tools::IDENTITY_3;
}

void Niggli_Cell_From_Parameters(std::array<float, 6>& params, Niggli_Point* point, Cell_Type* cell, Mat3* trans) {
    Clear_Cell_Error();
    const float a = params[0], b = params[1], c = params[2];
    // Formed straight from lengths and cosines, in the element order of Niggli_Matrix.
    work_matrix = {a * a, b * c * Numeric_Tools::Cos_Deg(params[3]), b * b,
                   c * a * Numeric_Tools::Cos_Deg(params[4]), c * c, a * b * Numeric_Tools::Cos_Deg(params[5])};
    Niggli_Point p{};
    Mat3 t{};
    // The local p and t and the work cell take the results, so the caller's arguments change only
    // after the error test. Passing the work cell is also what enables the matrix search.
    Niggli_Cell_NiggliMat(work_matrix, &p, &work_cell, trans ? &t : nullptr);
    if (Err_Cell) return;
    if (point) *point = p;
    if (trans) *trans = t;
    if (cell) *cell = work_cell;
    // The six input values are replaced by the reduced ones whether or not cell is given.
    parameters_of_matrix(work_matrix, params[0], params[1], params[2], params[3], params[4], params[5]);
}

void Niggli_Cell_From_Scalars(float& a, float& b, float& c, float& alpha, float& beta, float& gamma,
                              Niggli_Point* point, Cell_Type* cell, Mat3* trans) {
    Clear_Cell_Error();
    // Each angle must be at least one degree smaller than the sum of the other two, otherwise the
    // axes are flat or nearly so. Angles 60, 60, 119 pass; 60, 60, 119.5 are refused.
    if (gamma + 1.0f > alpha + beta || beta + 1.0f > alpha + gamma || alpha + 1.0f > beta + gamma) {
        set_error(NIGGLI_BAD_ANGLES_MESSAGE);
        return;
    }
    Set_Crystal_Cell_NoStd({a, b, c}, {alpha, beta, gamma}, work_cell);
    if (Err_Cell) return;
    work_matrix = matrix_of_metric(work_cell.GD);
    Niggli_Point p{};
    Mat3 t{};
    Niggli_Cell_NiggliMat(work_matrix, &p, &work_cell, trans ? &t : nullptr);
    if (Err_Cell) return;
    if (point) *point = p;
    if (trans) *trans = t;
    // The scalars are overwritten only when no cell is given; otherwise they keep the input
    // values.
    if (cell) {
        *cell = work_cell;
    } else {
        a = work_cell.cell[0];
        b = work_cell.cell[1];
        c = work_cell.cell[2];
        alpha = work_cell.ang[0];
        beta = work_cell.ang[1];
        gamma = work_cell.ang[2];
    }
}

void Niggli_Cell_From_Record(Cell_Type& cell, Niggli_Point* point, Cell_Type* cell_out, Mat3* trans) {
    Clear_Cell_Error();
    // Reduction runs on a copy, so a failure leaves the caller's record unchanged.
    work_cell = cell;
    work_matrix = matrix_of_metric(work_cell.GD);
    Niggli_Point p{};
    Mat3 t{};
    Niggli_Cell_NiggliMat(work_matrix, &p, &work_cell, trans ? &t : nullptr);
    if (Err_Cell) return;
    if (point) *point = p;
    if (trans) *trans = t;
    // Without cell_out the input record itself receives the reduced cell.
    if (cell_out) {
        *cell_out = work_cell;
    } else {
        cell = work_cell;
    }
}

void Niggli_Cell_From_Vectors(const Vec3& p, const Vec3& q, const Vec3& r, Niggli_Point* point, Cell_Type* cell,
                              Mat3* trans) {
    using Vector3D_Tools::dot;
    // The triple product is the cell volume; near zero the vectors lie in one plane and span no
    // cell. The threshold is absolute, in the cube of the length unit.
    if (std::fabs(Vector3D_Tools::Triple_Product(p, q, r)) < 1.0e-4f) {
        set_error(NIGGLI_DEPENDENT_MESSAGE);
        return;
    }
    work_matrix = {dot(p, p), dot(q, r), dot(q, q), dot(r, p), dot(r, r), dot(p, q)};
    Niggli_Point np{};
    Mat3 t{};
    Niggli_Cell_NiggliMat(work_matrix, &np, &work_cell, trans ? &t : nullptr);
    if (Err_Cell) return;
    if (point) *point = np;
    if (trans) *trans = t;
    if (cell) *cell = work_cell;
}

}  // namespace CellMetrics_Tools
