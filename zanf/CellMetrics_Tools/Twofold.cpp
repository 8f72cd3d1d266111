// Lattice two-fold axes of a cell and the conventional cell they imply.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/Fields.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/CellMetrics_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace CellMetrics_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;
using Vector3D_Tools::Cross_Product_3D;
using Vector3D_Tools::dot;
using Vector3D_Tools::norm;

// Sums integer multiples of three Cartesian vectors. The same helper serves direct rows over A, B,
// C and reciprocal rows over the dual vectors, so the indices must belong to whichever basis is
// passed.
Vec3 combination(const IVec3& u, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 t{};
    for (int k = 0; k < 3; ++k) t[k] = float(u[0]) * a[k] + float(u[1]) * b[k] + float(u[2]) * c[k];
    return t;
}

IVec3 plus(const IVec3& a, const IVec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
IVec3 negated(const IVec3& a) { return {-a[0], -a[1], -a[2]}; }

// The lattice analysis of one call: rows of the matrix and the tests on them.
struct Analysis {
    // Held by reference, so the record has to outlive the Analysis built on it.
    const Twofold_Record& tw;
    float tau;
    float sin_tau;

    Vec3 cart(const IVec3& u) const { return combination(u, tw.A, tw.B, tw.C); }
    float angle(const Vec3& s, const Vec3& t) const { return Arc_Cos_Deg(dot(s, t) / (norm(s) * norm(t))); }
    // Compares the cosine with the sine of the tolerance, which is the same as asking for an angle
    // within tau of 90 and spares the arc cosine. With tau = 3 the limit is 0.0523: 88 degrees
    // (cosine 0.0349) passes, 86 degrees (0.0698) does not. A zero vector gives NaN, and the
    // comparison is then false.
    bool perpendicular(const Vec3& s, const Vec3& t) const {
        return std::fabs(dot(s, t) / (norm(s) * norm(t))) < sin_tau;
    }
    bool about(float theta, float x) const { return std::fabs(theta - x) < tau; }
    // Half (or a third) of the sum is a lattice vector.
    static bool shared(const IVec3& s) { return !Numeric_Tools::Components_Coprime(s, 3); }
    // The first lattice vector of the box k -3..3, l -3..3, m 0..3 perpendicular to the
    // given Cartesian vectors, or all of them (not parallel to each other) when all is true.
    std::vector<IVec3> perpendicular_vectors(const std::vector<Vec3>& to, bool all) const {
        std::vector<IVec3> found;
        // m starts at 0 because a vector and its opposite describe the same row. In the plane m =
        // 0 both signs still turn up, and the colinearity test below drops the second one.
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l)
                for (int m = 0; m <= 3; ++m) {
                    const IVec3 v = {k, l, m};
                    if (!Numeric_Tools::Components_Coprime(v, 3)) continue;
                    const Vec3 t = cart(v);
                    bool ok = true;
                    for (const Vec3& s : to) ok = ok && perpendicular(t, s);
                    if (!ok) continue;
                    bool parallel = false;
                    for (const IVec3& f : found) parallel = parallel || Numeric_Tools::Vectors_Colinear(f, v, 3);
                    if (parallel) continue;
                    found.push_back(v);
                    // With all false the result is the first hit in loop order, not the shortest
                    // one.
                    if (!all) return found;
                }
        return found;
    }
};

// The first of b'+c', a'+b'+c', a'+b', a'+c' that is shared: 'A', 'I', 'C', 'B'; else ' '.
char centring_of(const IMat3& m, bool with_b) {
    // The order of the tests decides the letter, as the first match returns. Example: rows
    // (0,1,1), (1,0,1), (1,1,0) have determinant 2; b'+c' = (2,1,1) has no common factor, but
    // a'+b'+c' = (2,2,2) halves to a lattice vector, so the answer is 'I'.
    if (Analysis::shared(plus(m[1], m[2]))) return 'A';
    if (Analysis::shared(plus(plus(m[0], m[1]), m[2]))) return 'I';
    if (Analysis::shared(plus(m[0], m[1]))) return 'C';
    if (with_b && Analysis::shared(plus(m[0], m[2]))) return 'B';
    return ' ';
}

}  // namespace

// Looks for direct rows u that run almost parallel to a reciprocal row h, which is the mark of a
// two-fold axis in a lattice. Each accepted u is stored with its h, its length, |u.h| and the
// angle between the two rows, and the table is then reordered by length.
void Search_Twofold_Axes(const Cell_Type& cell, float tol, Twofold_Record& twofold) {
    twofold = Twofold_Record{};
    for (int k = 0; k < 3; ++k) {
        twofold.A[k] = cell.Cr_Orth_cel[k][0];
        twofold.B[k] = cell.Cr_Orth_cel[k][1];
        twofold.C[k] = cell.Cr_Orth_cel[k][2];
    }
    const float v = cell.CellVol;
    // The cross products divided by the volume give the reciprocal basis, with as.A = 1 and as.B =
    // 0. The angle formula further down relies on this scaling.
    Vec3 as = Cross_Product_3D(twofold.B, twofold.C), bs = Cross_Product_3D(twofold.C, twofold.A),
         cs = Cross_Product_3D(twofold.A, twofold.B);
    for (int k = 0; k < 3; ++k) {
        as[k] /= v;
        bs[k] /= v;
        cs[k] /= v;
    }
    // A helper direction for the test of parallel rows: the triple product vanishes when u and a
    // stored row are parallel. For two different directions with indices up to 2 it is never zero
    // with these three numbers, so no true axis is lost; other numbers would need the same check.
    const IVec3 fixed = {17, 41, 71};
    std::array<Vec3, Max_Twofold_Axes> caxes{};
    std::array<IVec3, Max_Twofold_Axes> dtw{}, rtw{};
    std::array<int, Max_Twofold_Axes> dots{};
    std::array<float, Max_Twofold_Axes> cross{}, maxes{};
    int n = 0;
    auto coprime2 = [](const IVec3& x) { return Numeric_Tools::Components_Coprime(x, 2); };
    // u1 never goes negative, since -u is the same axis as u. The bound on n in all three loops
    // stops the search before the fixed-size arrays overflow.
    for (int u1 = 2; u1 >= 0 && n < Max_Twofold_Axes; --u1)
        for (int u2 = 2; u2 >= -2 && n < Max_Twofold_Axes; --u2)
            for (int u3 = 2; u3 >= -2 && n < Max_Twofold_Axes; --u3) {
                const IVec3 u = {u1, u2, u3};
                if (!coprime2(u)) continue;
                bool parallel = false;
                for (int i = 0; i < n && !parallel; ++i)
                    parallel = Vector3D_Tools::Triple_Product(fixed, u, dtw[i]) == 0;
                if (parallel) continue;
                const Vec3 t = combination(u, twofold.A, twofold.B, twofold.C);
                // Ends the search over h at the first match, so a row u enters the table once.
                bool recorded = false;
                for (int h1 = 2; h1 >= 0 && !recorded; --h1)
                    for (int h2 = 2; h2 >= -2 && !recorded; --h2)
                        for (int h3 = 2; h3 >= -2 && !recorded; --h3) {
                            const IVec3 h = {h1, h2, h3};
                            if (!coprime2(h)) continue;
                            const int uh = std::abs(u1 * h1 + u2 * h2 + u3 * h3);
                            // A two-fold rotation about u sends x to -x + 2u(h.x)/(u.h). For
                            // coprime u and h this keeps all lattice vectors integral only when
                            // u.h is 1 or 2 in size. The test also throws out zero rows and keeps
                            // the division below away from zero.
                            if (uh != 1 && uh != 2) continue;
                            const Vec3 s = combination(h, as, bs, cs);
                            // Because the bases are dual, t.s equals u.h, so |t x s| / |u.h| is
                            // the tangent of the angle between the rows. A cross product of 0.05
                            // with uh = 1 gives 2.86 degrees, which a tolerance of 3 accepts.
                            const float delta = Numeric_Tools::Arc_Tan_Deg(norm(Cross_Product_3D(t, s)) / float(uh));
                            // Written as a negated comparison so that a NaN angle is rejected too.
                            if (!(std::fabs(delta) <= tol)) continue;
                            dtw[n] = u;
                            rtw[n] = h;
                            caxes[n] = t;
                            maxes[n] = norm(t);
                            dots[n] = uh;
                            cross[n] = delta;
                            ++n;
                            recorded = true;
                        }
            }
    std::array<int, Max_Twofold_Axes> order{};
    Numeric_Tools::SORT(maxes, n, order);
    for (int i = 0; i < n; ++i) {
        // SORT hands back positions counted from 1. All six columns must move by the same j, or an
        // axis would lose its own length and reciprocal row.
        const int j = order[i] - 1;
        twofold.CAXES[i] = caxes[j];
        twofold.DTWOFOLD[i] = dtw[j];
        twofold.RTWOFOLD[i] = rtw[j];
        twofold.DOT[i] = dots[j];
        twofold.CROSS[i] = cross[j];
        twofold.MAXES[i] = maxes[j];
    }
    twofold.NTWO = n;
    // Lattice_From_Twofold_Axes takes its angular tolerance from here, so both steps judge angles
    // by the same limit.
    twofold.TOL = tol;
}

// The number of axes picks the lattice type: 1 monoclinic, 3 orthorhombic or trigonal, 5
// tetragonal, 7 hexagonal, 9 cubic. The rows of matrix are the new axes in terms of the old ones,
// and its determinant counts the lattice points in the new cell, from which the centring follows.
// A return through fail leaves cell untouched, though matrix may already be changed.
void Lattice_From_Twofold_Axes(const Twofold_Record& twofold, Cell_Type& cell, IMat3& matrix, std::string& text,
                               bool& ok, std::string* symbol, float length_tol) {
    matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    ok = true;
    const float tau = twofold.TOL;
    const Analysis an{twofold, tau, Numeric_Tools::Sin_Deg(tau)};
    const int n = twofold.NTWO;
    auto set_symbol = [&](std::string_view s) {
        if (symbol) *symbol = std::string(s);
    };
    auto fail = [&](std::string_view message) {
        // An empty message keeps whatever text the caller passed in.
        if (!message.empty()) text = std::string(message);
        ok = false;
    };
    // A negative determinant is mended by negating one row.
    auto right_handed = [&](int row) {
        // Reversing a vector leaves its axis the same but flips the sign of the determinant, so
        // the value returned is never negative. The caller names the row it can best afford to
        // reverse.
        if (Vector3D_Tools::Determinant_3x3(matrix) < 0) matrix[row] = negated(matrix[row]);
        return Vector3D_Tools::Determinant_3x3(matrix);
    };
    // Set apart from fail because this case still goes on to build the cell and only then reports
    // ok as false.
    bool monoclinic_error = false;

    switch (n) {
        case 1: {
            // The single axis becomes b', and a' and c' are sought in the plane perpendicular to
            // it.
            matrix[1] = twofold.DTWOFOLD[0];
            const std::vector<IVec3> cand = an.perpendicular_vectors({an.cart(matrix[1])}, true);
            if (cand.size() < 2) return fail("Error in monoclinic cell");
            // Index of the shortest candidate other than skip, the earlier one on a tie. Called
            // first with -1, which skips nothing, then with the winner, to get the two shortest
            // rows of the plane. The size check above guarantees that the second call finds one.
            auto shortest = [&](int skip) {
                int best = -1;
                float lbest = 0.0f;
                for (int i = 0; i < int(cand.size()); ++i) {
                    if (i == skip) continue;
                    const float l = norm(an.cart(cand[i]));
                    if (best < 0 || l < lbest) {
                        best = i;
                        lbest = l;
                    }
                }
                return best;
            };
            const int ia = shortest(-1);
            const int ic = shortest(ia);
            matrix[0] = cand[ia];
            matrix[2] = cand[ic];
            right_handed(1);
            const Vec3 a = an.cart(matrix[0]), c = an.cart(matrix[2]);
            // Makes beta obtuse by reversing c', and reverses b' as well so that the determinant
            // keeps its sign. A cosine of 0.2 (78.5 degrees) becomes -0.2 (101.5 degrees).
            if (dot(a, c) / (norm(a) * norm(c)) > 0.0f) {
                matrix[1] = negated(matrix[1]);
                matrix[2] = negated(matrix[2]);
            }
            const int det = Vector3D_Tools::Determinant_3x3(matrix);
            if (det == 1) {
                text = "Monoclinic, primitive cell";
                set_symbol("mP");
            } else if (det == 2) {
                const char ctr = centring_of(matrix, false);
                if (ctr == 'A') {
                    text = "Monoclinic, A-centred cell";
                    set_symbol("mA");
                } else if (ctr == 'I') {
                    text = "Monoclinic, I-centred cell";
                    set_symbol("mI");
                } else {
                    if (ctr == 'C') text = "Monoclinic, C-centred cell";
                    set_symbol("mC");
                }
            } else if (det > 2) {
                text = "Error in monoclinic cell";
                monoclinic_error = true;
            }
            break;
        }
        case 3: {
            // Rows by increasing length, the lower index first on ties.
            std::array<int, 3> idx = {0, 1, 2};
            std::stable_sort(idx.begin(), idx.end(),
                             [&](int x, int y) { return twofold.MAXES[x] < twofold.MAXES[y]; });
            for (int r = 0; r < 3; ++r) matrix[r] = twofold.DTWOFOLD[idx[r]];
            const Vec3 c0 = an.cart(matrix[0]), c1 = an.cart(matrix[1]), c2 = an.cart(matrix[2]);
            // Three two-fold axes at right angles mean orthorhombic. Otherwise they should lie in
            // one plane, 60 or 120 degrees apart, as in a trigonal lattice.
            if (an.perpendicular(c0, c1) && an.perpendicular(c0, c2) && an.perpendicular(c1, c2)) {
                const int det = right_handed(2);
                if (det == 1) {
                    text = "Orthorhombic, Primitive cell";
                    set_symbol("oP");
                } else if (det == 2) {
                    switch (centring_of(matrix, true)) {
                        case 'A': text = "Orthorhombic, A-centred cell"; set_symbol("oA"); break;
                        case 'I': text = "Orthorhombic, I-centred cell"; set_symbol("oI"); break;
                        case 'C': text = "Orthorhombic, C-centred cell"; set_symbol("oC"); break;
                        case 'B': text = "Orthorhombic, B-centred cell"; set_symbol("oB"); break;
                        default: break;
                    }
                } else if (det >= 3) {
                    text = "Orthorhombic, F-centred cell";
                    set_symbol("oF");
                }
                break;
            }
            // Rhombohedral test: pairs alpha' (rows 2, 3), beta' (1, 3), gamma' (1, 2).
            const IMat3 axes = matrix;
            const int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};
            int chosen = -1;
            bool sixty = false;
            // All three pairs are tried for 120 degrees before any is tried for 60, so a pair that
            // needs no reversal wins.
            for (int p = 0; p < 3 && chosen < 0; ++p)
                if (an.about(an.angle(an.cart(axes[pairs[p][0]]), an.cart(axes[pairs[p][1]])), 120.0f)) chosen = p;
            if (chosen < 0)
                for (int p = 0; p < 3 && chosen < 0; ++p)
                    if (an.about(an.angle(an.cart(axes[pairs[p][0]]), an.cart(axes[pairs[p][1]])), 60.0f)) {
                        chosen = p;
                        sixty = true;
                    }
            constexpr std::string_view RHOMB_FAILED = "Trigonal/Rhombohedral test failed! Supply only one two-fold axis";
            if (chosen < 0) return fail(RHOMB_FAILED);
            matrix[0] = axes[pairs[chosen][0]];
            // Reversing one of two vectors at 60 degrees puts them at 120, the hexagonal a-b
            // angle.
            matrix[1] = sixty ? negated(axes[pairs[chosen][1]]) : axes[pairs[chosen][1]];
            const std::vector<IVec3> third = an.perpendicular_vectors({an.cart(matrix[0]), an.cart(matrix[1])}, false);
            if (third.empty()) return fail(RHOMB_FAILED);
            matrix[2] = third[0];
            const int det = right_handed(2);
            if (det == 1) {
                text = "Primitive hexagonal cell";
                set_symbol("hP");
            } else if (det == 3) {
                // 2a'+b'+c' divisible by 3 puts a lattice point at (2/3, 1/3, 1/3), the obverse
                // setting. Rows (1,-1,0), (0,1,-1), (1,1,1) give (3,0,0), hence obverse. The test
                // depends on the sign of c', so right_handed has to run first.
                const IVec3 s = plus(plus(plus(matrix[0], matrix[0]), matrix[1]), matrix[2]);
                text = Numeric_Tools::Components_Coprime(s, 3) ? "Rhombohedral, reverse setting cell"
                                                                : "Rhombohedral, obverse setting cell";
                set_symbol("hR");
            }
            break;
        }
        case 5: {
            std::array<bool, 5> marked{};
            int pairs_found = 0;
            for (int i = 0; i < 5; ++i)
                for (int j = i + 1; j < 5; ++j) {
                    const float th = an.angle(twofold.CAXES[i], twofold.CAXES[j]);
                    // In a tetragonal lattice the 45 degree steps occur only among the four axes
                    // of the a-b plane. The axis that stays unmarked is therefore c'.
                    if (!(an.about(th, 45.0f) || an.about(th, 135.0f))) continue;
                    marked[i] = marked[j] = true;
                    const int shorter = twofold.MAXES[j] < twofold.MAXES[i] ? j : i;
                    // The first pair sets row 0 and each later pair overwrites row 1. With a and b
                    // listed ahead of the two diagonals, the shorter members come out as a, a, b,
                    // b, so the rows end as a and b. This leans on the order of the axes in the
                    // record.
                    matrix[pairs_found == 0 ? 0 : 1] = twofold.DTWOFOLD[shorter];
                    ++pairs_found;
                }
            int third = -1;
            for (int i = 0; i < 5 && third < 0; ++i)
                if (!marked[i]) third = i;
            if (pairs_found < 2 || third < 0) return fail("Basis vectors a-b not found!");
            matrix[2] = twofold.DTWOFOLD[third];
            const int det = right_handed(2);
            if (det == 1) {
                text = "Tetragonal, Primitive cell";
                set_symbol("tP");
            } else if (det == 2) {
                text = "Tetragonal, I-centred cell";
                set_symbol("tI");
            } else if (det >= 3) {
                return fail("Error in tetragonal cell");
            }
            break;
        }
        case 7: {
            int r1 = -1, r2 = -1;
            for (int i = 0; i < 7 && r1 < 0; ++i)
                for (int j = i + 1; j < 7 && r1 < 0; ++j)
                    if (an.about(an.angle(twofold.CAXES[i], twofold.CAXES[j]), 120.0f) &&
                        std::fabs(twofold.MAXES[i] - twofold.MAXES[j]) < length_tol) {
                        r1 = i;
                        r2 = j;
                    }
            // No message here, so text stays as it was and only ok tells of the failure.
            if (r1 < 0) return fail("");
            int r3 = -1;
            for (int i = 0; i < 7 && r3 < 0; ++i)
                if (an.perpendicular(twofold.CAXES[i], twofold.CAXES[r1]) &&
                    an.perpendicular(twofold.CAXES[i], twofold.CAXES[r2]))
                    r3 = i;
            if (r3 < 0) return fail("The c-axis of a hexagonal cell was not found!");
            matrix = {twofold.DTWOFOLD[r1], twofold.DTWOFOLD[r2], twofold.DTWOFOLD[r3]};
            const int det = right_handed(2);
            if (det == 1) {
                text = "Hexagonal, Primitive cell";
                set_symbol("hP");
            } else if (det >= 2) {
                text = "Hexagonal, centred cell? possible mistake";
                set_symbol("hX");
            }
            break;
        }
        case 9: {
            int found[3] = {-1, -1, -1};
            for (int i = 0; i < 9 && found[0] < 0; ++i)
                for (int j = i + 1; j < 9 && found[0] < 0; ++j)
                    for (int k = j + 1; k < 9 && found[0] < 0; ++k) {
                        const Vec3 &ci = twofold.CAXES[i], &cj = twofold.CAXES[j], &ck = twofold.CAXES[k];
                        const float li = twofold.MAXES[i], lj = twofold.MAXES[j], lk = twofold.MAXES[k];
                        // The face diagonals also form right-angled triples with a cube edge, but
                        // with unequal lengths: for a primitive cell of edge 4 they are 4, 5.66
                        // and 5.66. All three differences are tested because closeness does not
                        // carry over: 4.0 and 4.2 are both within 0.15 of 4.1 but not of each
                        // other.
                        if (an.perpendicular(ci, cj) && an.perpendicular(ci, ck) && an.perpendicular(cj, ck) &&
                            std::fabs(li - lj) < length_tol && std::fabs(li - lk) < length_tol &&
                            std::fabs(lj - lk) < length_tol) {
                            found[0] = i;
                            found[1] = j;
                            found[2] = k;
                        }
                    }
            constexpr std::string_view PSEUDO_CUBIC = "Pseudo-cubic but tolerance too small ... ";
            if (found[0] < 0) return fail(PSEUDO_CUBIC);
            matrix = {twofold.DTWOFOLD[found[0]], twofold.DTWOFOLD[found[1]], twofold.DTWOFOLD[found[2]]};
            const int det = right_handed(2);
            // Dependent rows span no cell, and without this check a zero would fall into the F
            // branch below.
            if (det == 0) return fail(PSEUDO_CUBIC);
            if (det == 1) {
                text = "Cubic, Primitive cell";
                set_symbol("cP");
            } else if (det == 2) {
                switch (centring_of(matrix, true)) {
                    case 'A': text = "Cubic, A-centred cell"; set_symbol("cA"); break;
                    case 'I': text = "Cubic, I-centred cell"; set_symbol("cI"); break;
                    case 'C': text = "Cubic, C-centred cell"; set_symbol("cC"); break;
                    case 'B': text = "Cubic, B-centred cell"; set_symbol("cB"); break;
                    default: break;
                }
            } else {
                text = "Cubic, F-centred cell";
                set_symbol("cF");
            }
            break;
        }
        default:
            // Zero axes end here as well, so a triclinic lattice is reported as a failure, with
            // matrix left as the identity.
            return fail("Wrong number of two-fold axes! " + base::fmt_I(n, 3));
    }
    // Reached only by the cases that did not return through fail.
    detail::cell_of_vectors(an.cart(matrix[0]), an.cart(matrix[1]), an.cart(matrix[2]), cell);
    ok = !monoclinic_error;
}

}  // namespace CellMetrics_Tools
