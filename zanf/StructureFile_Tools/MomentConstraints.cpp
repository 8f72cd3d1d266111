// StructureFile_Tools: how the site symmetry of a magnetic atom constrains its moment.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Eigen_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/StructureFile_Tools/MagGroup.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

namespace {

using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Vec3;

// Finds which components of a magnetic moment the site symmetry leaves free, and numbers them as
// refinement parameters. Both Constrain_Moment routines get the site's operators from
// stabiliser_of and average their moment matrices: the trial one applies them to a fixed start
// vector and reads relations off the result, the eigen one forms a projector and passes it to
// analyse. Free_Parameters_Eigen gives the same analysis to callers with a matrix of their own.
// The caller's counter links calls for successive atoms, so it has to be carried from one to the
// next.
constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz";

char letter(int rank) {
    // Ranks start at 1 for "a"; anything outside 1..26 gives "*".
    return rank >= 1 && rank <= static_cast<int>(Alphabet.size()) ? Alphabet[rank - 1] : '*';
}

int letter_rank(const std::string& t) {
    // Looks at the first character only. An empty text, "0" and "*" all give 0, which callers take
    // as no parameter.
    const std::size_t p = t.empty() ? std::string::npos : Alphabet.find(t[0]);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// The stabiliser of the site: given (cut to the arrays given) or computed, with room for
// every operator of the group.
struct Stabiliser {
    // Number of valid entries. The two vectors can be longer when the stabiliser was computed, so
    // loops must run to order and not to their size.
    int order = 0;
    std::vector<int> ops;
    std::vector<Vec3> shifts;
};

bool given(const std::optional<int>& order, std::span<const int> ops, std::span<const Vec3> shifts) {
    // An order without both arrays, or arrays without an order, is ignored and the stabiliser is
    // computed.
    return order && !ops.empty() && !shifts.empty();
}

Stabiliser stabiliser_of(const Vec3& x, const Mag_Group_Record& g, const std::optional<int>& order,
                         std::span<const int> ops, std::span<const Vec3> shifts) {
    Stabiliser s;
    if (given(order, ops, shifts)) {
        // A negative order becomes 0, and one beyond the shorter array is cut to it: order 6 with
        // 4 operators and 5 shifts gives 4.
        const int n = std::clamp(*order, 0, static_cast<int>(std::min(ops.size(), shifts.size())));
        s.order = n;
        s.ops.assign(ops.begin(), ops.begin() + n);
        s.shifts.assign(shifts.begin(), shifts.begin() + n);
        return s;
    }
    // At least one slot, even for a group whose Multiplicity is 0.
    const std::size_t room = static_cast<std::size_t>(std::max(g.Multiplicity, 1));
    s.ops.assign(room, 0);
    s.shifts.assign(room, Vec3{});
    SpaceGroup_Tools::Site_Stabilizer_Mag(x, g, s.order, std::span<int>(s.ops), std::span<Vec3>(s.shifts));
    return s;
}

// The moment matrix of operator k (1-based); a number outside the group gives zero.
const SpaceGroup_Tools::Rot3& moment_matrix(const Mag_Group_Record& g, int k) {
    // Static, because the function returns a reference. Such an operator adds nothing to the sum,
    // yet it still counts in the order that the sum is divided by.
    static const SpaceGroup_Tools::Rot3 zero{};
    return k >= 1 && static_cast<std::size_t>(k) <= g.Moment_Ops.size() ? g.Moment_Ops[k - 1].Rotation : zero;
}

std::string op_text(const std::vector<std::string>& v, int k) {
    return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? base::trim(v[k - 1]) : std::string();
}

// "     Operator  j: " with the two operator texts at columns 20 and 55; numbers from 75.
std::string operator_line(const Mag_Group_Record& g, int j, int k) {
    // j is the running number within the stabiliser, k the operator's number in the group, which
    // picks the texts.
    std::string line = "     Operator " + base::fmt_I(j, 2) + ": ";
    line = base::pad(line, 19) + op_text(g.SYMOPSYMB, k);
    line = base::pad(line, 54) + op_text(g.Moment_Op_Texts, k);
    return base::pad(line, 74);
}

template <class Seq>
std::string fields(const Seq& v, int w, int d) {
    std::string s;
    for (const auto x : v) s += base::fmt_F(static_cast<double>(x), w, d);
    return s;
}

std::string free_text(const std::array<std::string, 3>& t) {
    return " String with free parameters: ( " + t[0] + ", " + t[1] + ", " + t[2] + " )";
}

std::string integer_codes(const std::array<float, 3>& p) {
    std::string s = " Resulting integer codes: ";
    for (float x : p) s += base::fmt_I(std::lround(x), 6);
    return s;
}

// The eigenvector analysis shared by Constrain_Moment_Eigen and Free_Parameters_Eigen:
// n, the vector v, the matrix (n x n by columns, overwritten). Gives f, the per-component
// texts, multipliers and values u.
struct Analysis {
    // Number of free directions, that is, of eigenvectors with eigenvalue 1.
    int f = 0;
    std::vector<std::string> texts;
    std::vector<double> mult, u;
};

Analysis analyse(int n, std::span<const float> v, std::span<double> matrix) {
    // Used for the eigenvalue test and for deciding that a component is zero.
    constexpr double tol = 1.0e-6;
    Analysis a;
    a.texts.assign(static_cast<std::size_t>(n), std::string(1, '0'));
    a.mult.assign(n, 0.0);
    a.u.assign(n, 0.0);
    std::vector<double> wr(n), wi(n), z(static_cast<std::size_t>(n) * n);
    int ierr = 0;
    // Overwrites matrix, so whatever a caller needs from it has to be taken out beforehand. The
    // eigenvectors arrive in z by columns, as the accessor Z reads them.
    Eigen_Tools::RG_ORT(n, matrix, wr, wi, 1, z, ierr);

    auto Z = [&](int i, int k) -> double& { return z[static_cast<std::size_t>(i) + static_cast<std::size_t>(k) * n]; };
    std::vector<int> vectors;
    std::vector<double> free_values;
    for (int k = 0; k < n; ++k) {
        // A projector has eigenvalues 0 and 1: directions with 1 survive the averaging, the others
        // are wiped out by it.
        if (std::abs(wr[k] - 1.0) >= tol || std::abs(wi[k]) >= tol) continue;
        vectors.push_back(k);
        // The smallest component that is not zero becomes exactly +1.
        int pivot = -1;
        double smallest = 1.0e6;
        for (int i = 0; i < n; ++i) {
            const double m = std::abs(Z(i, k));
            if (m >= tol && m < smallest) {
                smallest = m;
                pivot = i;
            }
        }
        if (pivot >= 0) {
            // s is the reciprocal of the pivot component with its sign, so the other multipliers
            // become ratios to it: (-0.447, -0.894, 0) becomes (1, 2, 0).
            const double s = (Z(pivot, k) < 0.0 ? -1.0 : 1.0) / std::abs(Z(pivot, k));
            for (int i = 0; i < n; ++i) Z(i, k) *= s;
        }
        // Pushed for each vector kept, so that free_values runs parallel to vectors.
        free_values.push_back(pivot >= 0 ? v[pivot] : 0.0);
    }
    a.f = static_cast<int>(vectors.size());

    if (a.f == 1) {
        // One free direction: every component along it shares the letter, whatever the
        // start vector holds there.
        const int k = vectors[0];
        for (int i = 0; i < n; ++i) {
            // When v already lies along the free direction, this gives v back: direction (1, 2, 0)
            // and v = (3, 6, 0) have the free value 3 and u = (3, 6, 0).
            a.u[i] = Z(i, k) * free_values[0];
            if (std::abs(Z(i, k)) >= tol) a.texts[i].assign(1, 'a');
            a.mult[i] = Z(i, k);
        }
    } else if (a.f >= 2) {
        // The free directions in reduced echelon form: the pivot components are the free
        // parameters, the others follow them. The values are the projected vector.
        std::vector<std::vector<double>> r(a.f, std::vector<double>(n));
        for (int q = 0; q < a.f; ++q)
            for (int i = 0; i < n; ++i) r[q][i] = Z(i, vectors[q]);
        std::vector<int> pivot_col;
        int row = 0;
        for (int col = 0; col < n && row < a.f; ++col) {
            // Takes the row with the largest entry in this column as pivot row; dividing by a
            // small entry would magnify rounding errors.
            int best = row;
            for (int q = row + 1; q < a.f; ++q)
                if (std::abs(r[q][col]) > std::abs(r[best][col])) best = q;
            if (std::abs(r[best][col]) < tol) continue;
            std::swap(r[row], r[best]);
            const double p = r[row][col];
            for (double& x : r[row]) x /= p;
            // Clears the column above the pivot as well as below, so that each pivot component
            // depends on its own row alone.
            for (int q = 0; q < a.f; ++q) {
                if (q == row) continue;
                const double m = r[q][col];
                if (m == 0.0) continue;
                for (int i = 0; i < n; ++i) r[q][i] -= m * r[row][i];
            }
            pivot_col.push_back(col);
            ++row;
        }
        // Removes rounding residue. The count of nonzero coefficients below compares with exactly
        // 0.0 and would otherwise see dependences that are not there.
        for (auto& rr : r)
            for (double& x : rr)
                if (std::abs(x) < tol) x = 0.0;
        // A component that depends on several pivots gets a letter after those of the pivots, so
        // it cannot be mistaken for one of them.
        int next_letter = static_cast<int>(pivot_col.size());
        for (int i = 0; i < n; ++i) {
            a.u[i] = v[i];
            const auto pc = std::find(pivot_col.begin(), pivot_col.end(), i);
            if (pc != pivot_col.end()) {
                a.texts[i].assign(1, letter(static_cast<int>(pc - pivot_col.begin()) + 1));
                a.mult[i] = 1.0;
                continue;
            }
            int nonzero = 0, at = -1;
            // Row q holds the coefficients of free parameter q. For the rows (1, 2, 0) and (0, 0,
            // 1) the pivots are components 0 and 2; component 1 has the single coefficient 2 in
            // row 0, so the texts are a, a, b with multipliers 1, 2, 1.
            for (int q = 0; q < static_cast<int>(pivot_col.size()); ++q) {
                if (r[q][i] != 0.0) {
                    ++nonzero;
                    at = q;
                }
            }
            if (nonzero == 1) {
                a.texts[i].assign(1, letter(at + 1));
                a.mult[i] = r[at][i];
            } else if (nonzero > 1) {
                a.texts[i].assign(1, letter(++next_letter));
                a.mult[i] = 1.0;
            }
        }
    }
    return a;
}

}  // namespace

void Constrain_Moment_Trial(const Vec3& position, Vec3& moment, const Mag_Group_Record& group, int& counter, Vec3& codes,
                            const Vec3* cell_edges, std::optional<int> order, std::span<const int> operators,
                            std::span<const Vec3> shifts, std::optional<int> unit, std::string* constraint) {
    // Kept because the numbers handed out below are provisional: with counter 4 and codes (1, 1,
    // 1) the components get 5, 6 and 7, but if all three turn out equal they share 5 and the
    // counter leaves as 5.
    const int counter_in = counter;
    std::array<int, 3> p{};
    std::array<float, 3> r{};
    std::array<float, 3> c{codes[0], codes[1], codes[2]};
    for (int i = 0; i < 3; ++i) {
        // Splits the code into parameter number and multiplier part. -21.5 gives p = 2 and r =
        // -1.5, since fmod keeps the sign.
        p[i] = static_cast<int>(std::abs(c[i]) / 10.0f);
        r[i] = std::fmod(c[i], 10.0f);
        if (p[i] < 1 && std::abs(r[i]) > 0.01f) p[i] = ++counter;
    }
    // With all codes zero nothing is refined, and the moment is left as it came. The counter has
    // not moved either, as no multiplier part can have passed the test above.
    if (std::abs(c[0]) + std::abs(c[1]) + std::abs(c[2]) < 0.01f) return;

    const Vec3 x = Numeric_Tools::Reduce_Into_Cell(position);
    const Stabiliser st = stabiliser_of(x, group, order, operators, shifts);

    // The three values differ and no two are in a whole-number ratio, so an equality or such a
    // ratio after averaging comes from the symmetry and not from the start vector.
    std::array<float, 3> T{17.0f, 7.0f, 5.0f};
    if (cell_edges)
        for (int i = 0; i < 3; ++i) T[i] /= (*cell_edges)[i];
    // The identity's share; a grey group allows no ordered moment at all.
    std::array<float, 3> S = group.Mag_Kind == 2 ? std::array<float, 3>{} : T;
    if (unit) base::write_line(*unit, " => Magnetic stabilizer without identity, order:" + base::fmt_I(st.order, 3));
    // Starts at 2 because S already holds the first operator's share: the stabiliser must list the
    // identity first.
    for (int j = 2; j <= st.order; ++j) {
        const int k = st.ops[j - 1];
        const auto& M = moment_matrix(group, k);
        std::array<float, 3> U{};
        for (int i = 0; i < 3; ++i)
            for (int l = 0; l < 3; ++l) U[i] += static_cast<float>(M[i][l]) * T[l];
        for (int i = 0; i < 3; ++i) S[i] += U[i];
        if (unit) base::write_line(*unit, operator_line(group, j, k) + fields(U, 8, 1));
    }
    for (int i = 0; i < 3; ++i) {
        // The max covers a stabiliser of order 0, where S is still the undivided start vector.
        S[i] /= static_cast<float>(std::max(st.order, 1));
        if (cell_edges) S[i] *= (*cell_edges)[i];
    }
    std::array<long, 3> n{};
    // Rounded to thousandths, so the components can be compared as integers. A threefold axis
    // along the cell diagonal gives (17 + 7 + 5) / 3 = 9.667 for each, hence 9667 three times and
    // "(a,a,a)".
    for (int i = 0; i < 3; ++i) n[i] = std::lround(1000.0f * S[i]);

    std::array<std::string, 3> text{"a", "b", "c"};
    std::array<float, 3> mult{1.0f, 1.0f, 1.0f};
    // Fixes a component: text "0" also makes its final code 0, whatever multiplier part came in.
    auto zero = [&](int i) {
        p[i] = 0;
        moment[i] = 0.0f;
        mult[i] = 0.0f;
        text[i] = "0";
    };
    // Component j takes over number and moment from i, so the incoming moment of the leading
    // component decides.
    auto follow = [&](int j, int i) {
        p[j] = p[i];
        moment[j] = moment[i];
    };
    auto oppose = [&](int j, int i) {
        p[j] = p[i];
        mult[j] = -1.0f;
        moment[j] = -moment[i];
    };
    // Equal pairs are dealt with first, and the remaining component is then tested for zero or the
    // opposite value. A twofold axis along z leaves (0, 0, 5), so the first two are equal and
    // zero, giving "(0,0,c)"; one that swaps x and y and reverses z leaves (12, 12, 0), giving
    // "(a,a,0)".
    if (n[0] == n[1]) {
        if (n[0] == n[2]) {
            if (n[0] != 0) {
                text = {"a", "a", "a"};
                follow(1, 0);
                follow(2, 0);
            } else {
                zero(0), zero(1), zero(2);
            }
        } else if (n[0] == 0) {
            zero(0), zero(1);
        } else {
            text[1] = "a";
            follow(1, 0);
            if (n[2] == 0) {
                zero(2);
            } else if (n[2] == -n[0]) {
                text[2] = "-a";
                oppose(2, 0);
            }
        }
    } else if (n[0] == n[2]) {
        if (n[0] == 0) {
            zero(0), zero(2);
        } else {
            text[2] = "a";
            follow(2, 0);
            if (n[1] == 0) {
                zero(1);
            } else if (n[1] == -n[0]) {
                text[1] = "-a";
                oppose(1, 0);
            }
        }
    } else if (n[1] == n[2]) {
        if (n[1] == 0) {
            zero(1), zero(2);
        } else {
            // Here the second component leads, so its letter b is the one shared.
            text[2] = "b";
            follow(2, 1);
            if (n[0] == 0) {
                zero(0);
            } else if (n[0] == -n[1]) {
                text[0] = "-b";
                oppose(0, 1);
            }
        }
    } else {
        for (int i = 0; i < 3; ++i)
            if (n[i] == 0) zero(i);
        const std::array<std::array<int, 2>, 3> pairs{{{0, 1}, {0, 2}, {1, 2}}};
        for (const auto& pr : pairs) {
            const int i = pr[0], j = pr[1];
            if (n[i] == 0 || n[j] == 0) continue;
            const float rho = static_cast<float>(n[i]) / static_cast<float>(n[j]);
            // The larger component follows the smaller, which keeps the multiplier at 1 or more in
            // size. With n = (12000, 6000, 0) rho is 2: the first component takes the second's
            // number, multiplier 2 and the text " 2b".
            if (std::abs(rho) >= 1.0f) {
                const long k = n[i] / n[j];
                if (std::abs(rho - static_cast<float>(k)) < 0.01f) {
                    p[i] = p[j];
                    mult[i] = rho;
                    moment[i] = moment[j] * rho;
                    text[i] = base::fmt_I(k, 2) + letter(j + 1);
                }
            } else {
                const float rho1 = 1.0f / rho;
                const long k = n[j] / n[i];
                if (std::abs(rho1 - static_cast<float>(k)) < 0.01f) {
                    p[j] = p[i];
                    mult[j] = rho1;
                    moment[j] = moment[i] * rho1;
                    text[j] = base::fmt_I(k, 2) + letter(i + 1);
                }
            }
        }
    }

    // The counter runs across atoms: it keeps at least its entry value, so the numbers
    // already handed out are never given again.
    counter = std::max({counter_in, p[0], p[1], p[2]});

    for (int i = 0; i < 3; ++i) {
        if (std::abs(r[i]) < 0.01f || text[i] == "0") {
            codes[i] = 0.0f;
        } else if (r[i] < 0.0f) {
            // A negative incoming code keeps its own multiplier part and sign; the multiplier
            // found from the symmetry is used just for positive ones.
            codes[i] = -(10.0f * static_cast<float>(p[i]) + std::abs(r[i]));
        } else {
            // For example, parameter 5 with multiplier -1 gives -51.
            codes[i] = 10.0f * static_cast<float>(p[i]) + std::abs(mult[i]);
            if (mult[i] < 0.0f) codes[i] = -codes[i];
        }
    }
    if (unit) {
        base::write_line(*unit, "     Codes on Moments     : " + fields(codes, 10, 4));
        std::string line = "     Codes and multipliers: ";
        for (const auto& t : text) line += base::pad(t, 4) + " ";
        base::write_line(*unit, line + fields(mult, 7, 3));
        base::write_line(*unit, "     Moment_TOT vector    : " + fields(S, 12, 4));
    }
    if (constraint) {
        // The blanks from padding and from the two-column ratio are removed afterwards, so " 2b",
        // "b" and "0" end as "(2b,b,0)".
        const std::string t =
            " ( " + base::pad(text[0], 4) + ", " + base::pad(text[1], 4) + ", " + base::pad(text[2], 4) + " )";
        *constraint = base::trim(Text_Tools::Remove_Blanks(t));
    }
}

void Constrain_Moment_Eigen(const Vec3& position, Vec3& moment, const Mag_Group_Record& group, int& counter, Vec3& codes,
                            const Vec3& cell_edges, std::optional<int> order, std::span<const int> operators,
                            std::span<const Vec3> shifts, std::optional<int> unit) {
    // Apart from this test the incoming codes are not used: new parameter numbers are given below,
    // even to components that already had one.
    if (std::abs(codes[0]) + std::abs(codes[1]) + std::abs(codes[2]) < 1.0e-6f) return;
    if (unit) {
        base::write_line(*unit, "");
        base::write_line(*unit, " => Calculation of symmetry constraints for magnetic moments ");
    }
    const Stabiliser st = stabiliser_of(position, group, order, operators, shifts);
    if (unit && !given(order, operators, shifts))
        base::write_line(*unit, " => Stabilizer without identity, order:" + base::fmt_I(st.order, 3));

    std::array<float, 3> w{};
    // Moves the moment to the units in which the moment matrices are applied; the result is
    // multiplied by the edges again at the end. The edges must not be zero.
    for (int i = 0; i < 3; ++i) w[i] = moment[i] / cell_edges[i];

    // Dereferences unit, so it may be called only where unit is known to be given.
    auto write_final = [&](std::string_view moment_label) {
        base::write_line(*unit, " Final codes: " + fields(codes, 14, 6));
        base::write_line(*unit, std::string(moment_label) + fields(moment, 14, 6));
    };

    // A general position leaves the moment as it is and takes three new parameters: counter 4
    // gives the codes 51, 61 and 71 and leaves as 7.
    if (st.order < 2) {
        std::array<float, 3> pn{};
        for (int i = 0; i < 3; ++i) {
            pn[i] = static_cast<float>(counter + i + 1);
            codes[i] = 10.0f * pn[i] + 1.0f;
        }
        counter += 3;
        if (unit) {
            base::write_line(*unit, " General position, no constraints in moment ");
            base::write_line(*unit, free_text({"a", "b", "c"}));
            base::write_line(*unit, integer_codes(pn));
            write_final(" Constrained moment: ");
        }
        return;
    }

    std::array<double, 9> P{};  // by columns
    // Unlike the trial method, this sum includes the first operator. The listing shows the running
    // sum, not the single matrix.
    for (int j = 1; j <= st.order; ++j) {
        const int k = st.ops[j - 1];
        const auto& M = moment_matrix(group, k);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) P[row + 3 * col] += M[row][col];
        if (unit) base::write_line(*unit, operator_line(group, j, k) + fields(P, 8, 4));
    }
    // The mean over all operators of a group is a projector: applying it twice changes nothing
    // more, and what it keeps is invariant under each operator.
    for (double& e : P) e /= st.order;

    float total = 0.0f;
    // Absolute values, because entries of opposite sign could cancel in a plain sum and make a
    // nonzero projector look empty.
    for (double e : P) total += static_cast<float>(std::abs(e));
    if (total < 1.0e-6f || group.Mag_Kind == 2) {
        moment = Vec3{};
        codes = Vec3{};
        if (unit) {
            base::write_line(*unit, " Grey point group or symmetry paramagnetic site: the attached moment is zero ");
            write_final(" Constrained moment: ");
        }
        return;
    }

    // v = P w has to be formed before analyse, which destroys P. If the site has the identity and
    // an operator that swaps x and y and reverses z, w = (3, 1, 2) becomes v = (2, 2, 0).
    std::array<float, 3> v{};
    for (int i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int l = 0; l < 3; ++l) s += P[i + 3 * l] * w[l];
        v[i] = static_cast<float>(s);
    }
    const Analysis a = analyse(3, v, P);

    std::array<float, 3> pn{}, mult{}, u{};
    std::array<std::string, 3> texts;
    for (int i = 0; i < 3; ++i) {
        texts[i] = a.texts[i];
        mult[i] = static_cast<float>(a.mult[i]);
        u[i] = static_cast<float>(a.u[i]);
        const int rank = texts[i] == "0" ? 0 : letter_rank(texts[i]);
        // The letter's rank becomes a parameter number after those already used. For v = (2, 2, 0)
        // with the texts a, a, 0 and counter 4, the numbers are 5, 5, 0 and the codes 51, 51, 0. A
        // letter beyond the free ones gets number 0.
        pn[i] = rank >= 1 && rank <= a.f ? static_cast<float>(counter + rank) : 0.0f;
        moment[i] = u[i] * cell_edges[i];
        codes[i] = 0.0f;
        if (std::abs(mult[i]) > 1.0e-6f) {
            codes[i] = 10.0f * pn[i] + std::abs(mult[i]);
            if (mult[i] < 0.0f) codes[i] = -codes[i];
        }
    }
    // Raised after the loop, since the numbers above are all counted from the entry value.
    counter += a.f;
    if (unit) {
        base::write_line(*unit, " Number of free parameters: " + base::fmt_I(a.f, 4));
        base::write_line(*unit, " Multipliers: " + fields(mult, 14, 6));
        base::write_line(*unit, free_text(texts));
        base::write_line(*unit, integer_codes(pn));
        write_final(" Constrained Moment: ");
        base::write_line(*unit, " Moment(uB/Angstrm): " + fields(u, 14, 6));
    }
}

void Free_Parameters_Eigen(int n, std::span<const float> v, std::span<double> matrix, int& free_count,
                           std::span<float> multipliers, std::span<std::string> texts, std::span<float> values) {
    // The outputs are cleared over their full length before the sizes are tested, so input that is
    // too short returns zero free parameters and "0" texts, and entries past n hold no old values.
    free_count = 0;
    for (auto& t : texts) t.assign(1, '0');
    std::fill(multipliers.begin(), multipliers.end(), 0.0f);
    std::fill(values.begin(), values.end(), 0.0f);
    if (n < 1 || v.size() < static_cast<std::size_t>(n) || matrix.size() < static_cast<std::size_t>(n) * n) return;
    const Analysis a = analyse(n, v.first(n), matrix.first(static_cast<std::size_t>(n) * n));
    free_count = a.f;
    for (int i = 0; i < n; ++i) {
        // Each output is tested on its own, so a caller may pass an empty array for a result it
        // does not need.
        if (static_cast<std::size_t>(i) < texts.size()) texts[i] = a.texts[i];
        if (static_cast<std::size_t>(i) < multipliers.size()) multipliers[i] = static_cast<float>(a.mult[i]);
        if (static_cast<std::size_t>(i) < values.size()) values[i] = static_cast<float>(a.u[i]);
    }
}

}  // namespace StructureFile_Tools
