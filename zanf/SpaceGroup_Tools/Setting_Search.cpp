// The change of basis and origin that takes one setting of a space-group type to another,
// found by a search over small integral bases.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

namespace {

using IMat = std::array<std::array<int, 3>, 3>;
using DVec = std::array<double, 3>;

int determinant(const IMat& a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// adj(A), so that A adj(A) = det(A) I.
IMat adjugate(const IMat& a) {
    IMat b{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            b[i][j] = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
        }
    return b;
}

IMat product(const IMat& a, const IMat& b) {
    IMat c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

// A rational matrix: num / den.
struct RMat {
    IMat num{};
    int den = 1;
    DVec apply(const DVec& v) const {
        DVec w{};
        for (int i = 0; i < 3; ++i) {
            double s = 0.0;
            for (int j = 0; j < 3; ++j) s += num[i][j] * v[j];
            w[i] = s / den;
        }
        return w;
    }
};

bool integral(double x) { return std::abs(x - std::round(x)) < 1.0e-4; }

// The integral matrices of entries -1, 0 and 1 whose determinant is d, the simplest first:
// fewest non-zero entries, then fewest off the diagonal, then fewest negative ones, so that
// the identity and the axis permutations come before the sheared bases.
std::vector<IMat> bases_of_determinant(int d) {
    std::vector<std::pair<std::array<int, 4>, IMat>> found;
    for (int code = 0; code < 19683; ++code) {
        IMat a{};
        int c = code;
        for (int k = 0; k < 9; ++k) {
            a[k / 3][k % 3] = c % 3 - 1;
            c /= 3;
        }
        if (determinant(a) != d) continue;
        std::array<int, 4> key{0, 0, 0, code};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (a[i][j] == 0) continue;
                ++key[0];
                if (i != j) ++key[1];
                if (a[i][j] < 0) ++key[2];
            }
        found.emplace_back(key, a);
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<IMat> bases;
    bases.reserve(found.size());
    for (const auto& f : found) bases.push_back(f.second);
    return bases;
}

std::vector<DVec> centrings_of(const SpaceGroup_Record& g) {
    std::vector<DVec> c;
    const int n = std::clamp(g.NUM_CENTRING, 0, static_cast<int>(g.LATT_TRANS.size()));
    for (int k = 0; k < n; ++k) {
        const Vec3& v = g.LATT_TRANS[static_cast<std::size_t>(k)];
        c.push_back({v[0], v[1], v[2]});
    }
    if (c.empty()) c.push_back({0.0, 0.0, 0.0});
    return c;
}

bool in_lattice(const DVec& v, const std::vector<DVec>& centrings) {
    return std::any_of(centrings.begin(), centrings.end(), [&](const DVec& c) {
        return integral(v[0] - c[0]) && integral(v[1] - c[1]) && integral(v[2] - c[2]);
    });
}

struct Operator {
    IMat rotation{};
    DVec translation{};
};

std::vector<Operator> operators_of(const SpaceGroup_Record& g) {
    std::vector<Operator> ops;
    const int n = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    for (int k = 0; k < n; ++k) {
        const SymOp_Record& s = g.SYMOP[static_cast<std::size_t>(k)];
        Operator op;
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) op.rotation[i][j] = s.ROT_MATRIX[i][j];
            op.translation[i] = s.TRANS_VECTOR[i];
        }
        ops.push_back(op);
    }
    return ops;
}

}  // namespace

bool Setting_Change_To_Group(const SpaceGroup_Record& from, const SpaceGroup_Record& to, Mat3& matrix, Vec3& origin,
                             const Mat3* metric) {
    matrix = Vector3D_Tools::IDENTITY_3;
    origin = Vec3{};
    const int n_from = std::max(from.NUM_CENTRING, 1), n_to = std::max(to.NUM_CENTRING, 1);
    if (from.GENERAL_MULTIPLICITY <= 0 || to.GENERAL_MULTIPLICITY <= 0 ||
        from.GENERAL_MULTIPLICITY * n_to != to.GENERAL_MULTIPLICITY * n_from)
        return false;
    // One primitive cell holds as much in both settings: det M = n_to / n_from.
    const bool larger = n_to % n_from == 0;
    if (!larger && n_from % n_to != 0) return false;
    const int d = larger ? n_to / n_from : n_from / n_to;
    if (d > 4) return false;

    const std::vector<DVec> lattice_from = centrings_of(from), lattice_to = centrings_of(to);
    const std::vector<Operator> ops_from = operators_of(from), ops_to = operators_of(to);
    std::map<IMat, std::vector<DVec>> translations_to;
    for (const Operator& op : ops_to) translations_to[op.rotation].push_back(op.translation);

    // The old lattice: the unit translations and the centring vectors.
    std::vector<DVec> old_lattice = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    old_lattice.insert(old_lattice.end(), lattice_from.begin() + 1, lattice_from.end());

    // Whether the basis M (its inverse given) describes `from` as `to`, and with which origin o'
    // in the new coordinates.
    const auto describes = [&](const RMat& M, const RMat& inverse, DVec& o) {
        if (!std::all_of(old_lattice.begin(), old_lattice.end(),
                         [&](const DVec& v) { return in_lattice(inverse.apply(v), lattice_to); }))
            return false;
        // Each rotation in the new basis, and the translations of `to` that go with it.
        std::vector<std::pair<IMat, const std::vector<DVec>*>> rotated;
        const int den = inverse.den * M.den;
        for (const Operator& op : ops_from) {
            const IMat r = product(product(inverse.num, op.rotation), M.num);
            IMat whole{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    if (r[i][j] % den != 0) return false;
                    whole[i][j] = r[i][j] / den;
                }
            const auto t = translations_to.find(whole);
            if (t == translations_to.end()) return false;
            rotated.emplace_back(whole, &t->second);
        }
        std::vector<DVec> moved;
        for (const Operator& op : ops_from) moved.push_back(inverse.apply(op.translation));
        // The origin on a grid of 24ths: an operator (R, t) about it is (R, t - (I - R) o').
        for (int code = 0; code < 24 * 24 * 24; ++code) {
            o = {(code / 576) / 24.0, (code / 24 % 24) / 24.0, (code % 24) / 24.0};
            bool all = true;
            for (std::size_t k = 0; k < rotated.size() && all; ++k) {
                const IMat& r = rotated[k].first;
                DVec t = moved[k];
                for (int i = 0; i < 3; ++i) {
                    double s = -o[i];
                    for (int j = 0; j < 3; ++j) s += r[i][j] * o[j];
                    t[i] += s;
                }
                all = std::any_of(rotated[k].second->begin(), rotated[k].second->end(), [&](const DVec& u) {
                    return in_lattice({t[0] - u[0], t[1] - u[1], t[2] - u[2]}, lattice_to);
                });
            }
            if (all) return true;
        }
        return false;
    };
    // How many of the new cell's angles are not acute, and the sum of its squared edges, the
    // metric given: of two bases that describe the group alike, the one of more such angles, and
    // then of shorter edges, is the usual cell.
    const auto usual = [&](const RMat& M) {
        std::pair<int, double> score{0, 0.0};
        if (metric == nullptr) return score;
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j) {
                double g = 0.0;
                for (int k = 0; k < 3; ++k)
                    for (int l = 0; l < 3; ++l) g += M.num[k][i] * static_cast<double>((*metric)[k][l]) * M.num[l][j];
                if (i == j) score.second -= g;
                else if (g <= 1.0e-4) ++score.first;
            }
        return score;
    };

    // Of the simplest bases that describe the group (fewest non-zero entries), the first of the
    // usual cell.
    bool found = false;
    int simplest = 0;
    std::pair<int, double> best{-1, 0.0};
    RMat best_M;
    DVec best_o{};
    for (const IMat& a : bases_of_determinant(d)) {
        int nonzero = 0;
        for (const auto& row : a)
            for (const int v : row) nonzero += v != 0;
        if (found && nonzero > simplest) break;
        // M holds the new basis vectors in its columns; M^-1 takes old coordinates to new.
        RMat M, inverse;
        if (larger) {
            M.num = a;
            inverse = {adjugate(a), d};
        } else {
            M = {adjugate(a), d};
            inverse.num = a;
        }
        // The file's own axes, when they serve, are kept whatever the cell.
        const bool same_axes = larger && d == 1 && a == IMat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        const std::pair<int, double> score = usual(M);
        DVec o{};
        if ((!same_axes && score <= best) || !describes(M, inverse, o)) continue;
        found = true;
        simplest = nonzero;
        best = score;
        best_M = M;
        best_o = o;
        if (metric == nullptr || same_axes) break;
    }
    if (!found) return false;
    for (int i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int j = 0; j < 3; ++j) {
            matrix[i][j] = static_cast<float>(static_cast<double>(best_M.num[i][j]) / best_M.den);
            s += static_cast<double>(best_M.num[i][j]) / best_M.den * best_o[j];
        }
        origin[i] = static_cast<float>(s);
    }
    return true;
}

}  // namespace SpaceGroup_Tools
