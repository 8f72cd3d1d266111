// Cell transformations: a cell in a new basis, the primitive cell of a centred one, the
// integer matrix relating two cells, and the lattice vectors of a zone plane.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/CellMetrics_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace CellMetrics_Tools {

using Numeric_Tools::Arc_Cos_Deg;
using Vector3D_Tools::mat_product;
using Vector3D_Tools::mat_transpose;

namespace detail {

// Lengths come first because each cosine divides by two of them. With g[0][0] = 9, g[1][1] = 16
// and g[0][1] = 6 the cosine is 6 / 12, a gamma of 60 degrees.
void parameters_of_metric(const Mat3& g, Vec3& cellv, Vec3& angl) {
    cellv = {std::sqrt(g[0][0]), std::sqrt(g[1][1]), std::sqrt(g[2][2])};
    angl = {Arc_Cos_Deg(g[1][2] / (cellv[1] * cellv[2])), Arc_Cos_Deg(g[0][2] / (cellv[0] * cellv[2])),
            Arc_Cos_Deg(g[0][1] / (cellv[0] * cellv[1]))};
}

// The vectors must have non-zero length, as the angles divide by it. Only lengths and angles are
// passed on, so the orientation of the vectors is not kept.
void cell_of_vectors(const Vec3& a, const Vec3& b, const Vec3& c, Cell_Type& cell) {
    using Vector3D_Tools::dot;
    using Vector3D_Tools::norm;
    const Vec3 len = {norm(a), norm(b), norm(c)};
    const Vec3 ang = {Arc_Cos_Deg(dot(b, c) / (len[1] * len[2])), Arc_Cos_Deg(dot(a, c) / (len[0] * len[2])),
                      Arc_Cos_Deg(dot(a, b) / (len[0] * len[1]))};
    Set_Crystal_Cell_NoStd(len, ang, cell);
}

// Each row of a candidate t holds a new axis in units of the old ones, so the new metric is t g
// t^T. The search fixes eight elements, solves the determinant for the ninth, and compares lengths
// before angles.
bool best_transformation(const Mat3& g, const Vec3& cell_2, const Vec3& ang_2, float tolerance, Mat3& M) {
    // The angles of a work cell: an angle below 1e-5 degrees is stored as 90 there.
    auto work_angle = [](float x) { return x < 1.0e-5f ? 90.0f : x; };
    // Starting at the tolerance makes one comparison serve both as acceptance test and as search
    // for the minimum; a sum equal to the tolerance is refused.
    float best = tolerance;
    bool found = false;
    Mat3 last{};
    int m[3][3];
    // The length of every row (r1, r2, r3) with elements in -2..2: sqrt of the diagonal element
    // of t g t^T, formed as the full product forms it (the same bits).
    auto row_index = [](const int* r) { return (r[0] + 2) * 25 + (r[1] + 2) * 5 + (r[2] + 2); };
    float row_length[125];
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b)
            for (int c = -2; c <= 2; ++c) {
                const float r[3] = {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)};
                float tg[3];
                // The order of these sums matters: another grouping could round differently from
                // the matrix product and change which candidate wins a close comparison.
                for (int k = 0; k < 3; ++k) tg[k] = r[0] * g[0][k] + r[1] * g[1][k] + r[2] * g[2][k];
                const int ri[3] = {a, b, c};
                row_length[row_index(ri)] = std::sqrt(tg[0] * r[0] + tg[1] * r[1] + tg[2] * r[2]);
            }
    // The nesting, first column outermost, settles ties: a later candidate with an equal sum does
    // not replace an earlier one. Reordering the loops can therefore return a different matrix.
    for (m[0][0] = -2; m[0][0] <= 2; ++m[0][0])
        for (m[1][0] = -2; m[1][0] <= 2; ++m[1][0])
            for (m[2][0] = -2; m[2][0] <= 2; ++m[2][0])
                for (m[0][1] = -2; m[0][1] <= 2; ++m[0][1])
                    for (m[1][1] = -2; m[1][1] <= 2; ++m[1][1])
                        for (m[2][1] = -2; m[2][1] <= 2; ++m[2][1]) {
                            // det = col3 . (col1 x col2), the cross product fixed by the outer loops.
                            const int x1 = m[1][0] * m[2][1] - m[2][0] * m[1][1];
                            const int x2 = m[2][0] * m[0][1] - m[0][0] * m[2][1];
                            const int x3 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
                            for (m[0][2] = -2; m[0][2] <= 2; ++m[0][2])
                                for (m[1][2] = -2; m[1][2] <= 2; ++m[1][2]) {
                                    // det = partial + m33 x3 = 1: the one m33 that gives it,
                                    // or all five when x3 = 0 and partial = 1.
                                    const int partial = m[0][2] * x1 + m[1][2] * x2;
                                    int lo = -2, hi = 2;
                                    if (x3 == 0) {
                                        // With x3 = 0 the last element has no influence on the
                                        // determinant, so a partial value other than 1 cannot be
                                        // repaired.
                                        if (partial != 1) continue;
                                    } else {
                                        // The division must be exact for an integer element. For
                                        // partial = 3 and x3 = -2, (1 - 3) / -2 = 1, and 3 + 1 *
                                        // -2 = 1 as required.
                                        if ((1 - partial) % x3 != 0) continue;
                                        lo = hi = (1 - partial) / x3;
                                        if (lo < -2 || lo > 2) continue;
                                    }
                                    for (m[2][2] = lo; m[2][2] <= hi; ++m[2][2]) {
                                        Mat3 t{};
                                        for (int i = 0; i < 3; ++i)
                                            for (int j = 0; j < 3; ++j) t[i][j] = static_cast<float>(m[i][j]);
                                        // Recorded before the length test, so that a failed search
                                        // still hands back a determinant-+1 matrix.
                                        last = t;
                                        // The lengths first (most candidates fail on them, before
                                        // any angle): each is that of one row of t, looked up.
                                        const Vec3 len = {row_length[row_index(m[0])], row_length[row_index(m[1])],
                                                          row_length[row_index(m[2])]};
                                        float s = std::fabs(len[0] - cell_2[0]) + std::fabs(len[1] - cell_2[1]) +
                                                  std::fabs(len[2] - cell_2[2]);
                                        // Angle differences can only add to s, so a candidate that
                                        // is no better on lengths alone is dropped. The negated
                                        // form also drops a sum that is not a number.
                                        if (!(s < best)) continue;
                                        const Mat3 gp = mat_product(mat_product(t, g), mat_transpose(t));
                                        Vec3 full_len, ang;
                                        parameters_of_metric(gp, full_len, ang);
                                        // Degrees are added to lengths without weights: 0.02 in
                                        // length and 0.1 in angle give 0.12. The lengths in
                                        // full_len are not added again, as s already holds them.
                                        for (int k = 0; k < 3; ++k) s += std::fabs(work_angle(ang[k]) - ang_2[k]);
                                        if (s < best) {
                                            best = s;
                                            M = t;
                                            found = true;
                                        }
                                    }
                                }
                        }
    if (!found) M = last;
    return found;
}

}  // namespace detail

// By default the rows of M are the new axes, giving M G M^T; the IT convention puts them in
// columns, giving M^T G M. A diagonal M of 2, 1, 1 doubles the first length either way.
void Transform_Cell_Setting(const Cell_Type& cell_in, const Mat3& M, Cell_Type& cell_out,
                            std::optional<std::string_view> convention) {
    bool columns = false;
    if (convention) {
        // Padding and cutting to two characters lets longer text match by its start. Mixed case
        // such as "It" does not match and selects rows.
        const std::string c = base::cut(base::pad(*convention, 2), 2);
        columns = c == "IT" || c == "it";
    }
    const Mat3 gp = columns ? mat_product(mat_product(mat_transpose(M), cell_in.GD), M)
                            : mat_product(mat_product(M, cell_in.GD), mat_transpose(M));
    Vec3 len, ang;
    detail::parameters_of_metric(gp, len, ang);
    Set_Crystal_Cell_NoStd(len, ang, cell_out);
}

// Only the first character after adjustment counts, in either case. The rows of M are the
// primitive axes in units of the centred ones, and cell_out is rebuilt from their Cartesian form.
void Primitive_From_Centred_Cell(std::string_view centring, const Cell_Type& cell_in, Cell_Type& cell_out, Mat3& M) {
    constexpr float H = 0.5f, T1 = 0.33333334f, T2 = 0.6666667f;
    const std::string s = base::adjustl(centring);
    const char l = s.empty() ? ' ' : base::upper(s[0]);
    switch (l) {
        // The determinant of each matrix is the volume ratio: 1/2 for A, B, C and I, 1/3 for R and
        // 1/4 for F. All are positive, so the handedness of the axes is kept.
        case 'A': M = {{{1, 0, 0}, {0, H, H}, {0, -H, H}}}; break;
        case 'B': M = {{{H, 0, H}, {0, 1, 0}, {-H, 0, H}}}; break;
        case 'C': M = {{{H, H, 0}, {-H, H, 0}, {0, 0, 1}}}; break;
        case 'I': M = {{{1, 0, 0}, {0, 1, 0}, {H, H, H}}}; break;
        // Expects hexagonal axes with the obverse setting, in which the first row (2/3, 1/3, 1/3)
        // is a lattice point.
        case 'R': M = {{{T2, T1, T1}, {-T1, T1, T1}, {-T1, -T2, T1}}}; break;
        case 'F': M = {{{H, 0, H}, {H, H, 0}, {0, H, H}}}; break;
        // A primitive, blank or unknown letter copies the cell unchanged and raises no error.
        default:
            cell_out = cell_in;
            M = Vector3D_Tools::IDENTITY_3;
            return;
    }
    // Cartesian primitive vectors from the columns of Cr_Orth_cel.
    std::array<Vec3, 3> v{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            v[i][k] = M[i][0] * cell_in.Cr_Orth_cel[k][0] + M[i][1] * cell_in.Cr_Orth_cel[k][1] +
                      M[i][2] * cell_in.Cr_Orth_cel[k][2];
    detail::cell_of_vectors(v[0], v[1], v[2], cell_out);
}

// The rows of M express the axes of cell_2 in those of cell_1. M is written even on failure, so
// test found before using it.
void Search_Cell_Transformation(const Cell_Type& cell_1, const Cell_Type& cell_2, Mat3& M, bool& found,
                                float tolerance) {
    found = detail::best_transformation(cell_1.GD, cell_2.cell, cell_2.ang, tolerance, M);
}

// Looks for the two shortest non-collinear integer vectors w with axis . w = 0, by running over
// two components and solving for the third. In direct space limit is the greatest length; in
// reciprocal space it is the smallest spacing d. A status of -1 means both were found, 0 that they
// were not.
void Zone_Plane_Vectors(float limit, const IVec3& axis, const Cell_Type& cell, Zone_Record& zone, int& status,
                        bool direct_space) {
    status = 0;
    zone.first_word = 0;
    zone.Axis = axis;
    // The component of largest magnitude divides the candidates; a zero axis has none.
    int k = 0;
    if (std::abs(axis[1]) > std::abs(axis[0])) k = 1;
    if (std::abs(axis[2]) > std::abs(axis[0]) && std::abs(axis[2]) > std::abs(axis[1])) k = 2;
    // Leaves status 0 and both vectors of zone untouched.
    if (axis[k] == 0) return;
    IVec3 ax = axis;
    // Reversing the whole axis leaves its plane unchanged and gives a positive divisor; zone.Axis
    // keeps the sign that was passed in.
    if (ax[k] < 0)
        for (int& x : ax) x = -x;
    const int p = k == 0 ? 1 : 0;
    const int q = k == 2 ? 1 : 2;
    // Caps both index ranges at three times the largest component, whatever the limit allows; axis
    // (0, 0, 1) gives at most 3.
    const int h = 3 * std::abs(ax[k]);

    const Mat3& g = direct_space ? cell.GD : cell.GR;
    // Squared lengths are compared, so no root is needed; the reciprocal bound is 1/d squared.
    const float rmax = direct_space ? limit * limit : 1.0f / (limit * limit);
    auto index_limit = [&](int pos) {
        // For limit 10 and an axis of 5 in direct space this is 3; in reciprocal space an axis of
        // 5 with d = 1 gives 6. The added 1 widens the range, and r decides in the end.
        const float x = direct_space ? limit / cell.cell[pos] + 1.0f : cell.cell[pos] / limit + 1.0f;
        return std::min(h, base::nint(x));
    };
    const int np = index_limit(p), nq = index_limit(q);

    float r1 = 100000.0f, r2 = 100000.0f;
    // Starting values for the collinearity tests only. They can reach zone when too few vectors
    // are found, so the vectors count only with status -1.
    IVec3 v1 = {71, 121, 113}, v2 = {117, 91, -111};
    bool have1 = false, have2 = false;
    for (int wp = np; wp >= -np; --wp) {
        for (int wq = nq; wq >= -nq; --wq) {
            if (wp == 0 && wq == 0) continue;
            const int num = -(ax[p] * wp + ax[q] * wq);
            // The third component must be an integer. For axis (1, 1, 2), the pair (1, 1) gives -2
            // / 2 = -1 and is kept, while (1, 0) gives -1 and is skipped.
            if (num % ax[k] != 0) continue;
            IVec3 w{};
            w[p] = wp;
            w[q] = wq;
            w[k] = num / ax[k];
            const Vec3 fw = {float(w[0]), float(w[1]), float(w[2])};
            const float r = Vector3D_Tools::dot(fw, Vector3D_Tools::mat_vector(g, fw));
            if (r > rmax || r < 1.0e-20f) continue;
            if (r < r1) {
                // A shorter vector in a new direction pushes the old first into second place. One
                // along the same line, such as (1, 0, 0) after (2, 0, 0), replaces only the first,
                // so the two stay non-collinear.
                if (!Numeric_Tools::Vectors_Colinear(v1, w, 3)) {
                    v2 = v1;
                    r2 = r1;
                    have2 = have1;
                }
                v1 = w;
                r1 = r;
                // The strict comparisons keep the earlier of two equal lengths, so the descending
                // loops decide ties. The opposite of v1 has the same r and is refused below as
                // collinear.
                have1 = true;
            } else if (r < r2 && !Numeric_Tools::Vectors_Colinear(w, v1, 3)) {
                v2 = w;
                r2 = r;
                have2 = true;
            }
        }
    }
    auto sign_normalised = [](IVec3 v) {
        const int negatives = (v[0] < 0) + (v[1] < 0) + (v[2] < 0);
        const int nonzero = (v[0] != 0) + (v[1] != 0) + (v[2] != 0);
        // Reverses a vector with two or more negative components, or a single non-zero one that is
        // negative: (-1, -1, 2) becomes (1, 1, -2), (0, -1, 0) becomes (0, 1, 0), and (0, -1, 1)
        // stays. The reversed vector still lies in the plane.
        if (negatives >= 2 || (nonzero == 1 && negatives == 1))
            for (int& x : v) x = -x;
        return v;
    };
    zone.Vector_1 = sign_normalised(v1);
    zone.Vector_2 = sign_normalised(v2);
    if (have1 && have2) status = -1;
}

}  // namespace CellMetrics_Tools
