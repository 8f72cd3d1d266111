// Group utilities on whole records: the multiplication table, the common subgroup of several
// groups, products of operator texts, orbit texts of a position, and the constraints an
// operator puts on anisotropic displacement parameters.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// Whole-cell shifts count as equal in every comparison below, so this test carries the meaning of
// "same translation".
bool is_integral(const Vec3& v) { return Numeric_Tools::Is_Integral_Vector(std::span<const float>(v)); }

Vec3 minus(const Vec3& a, const Vec3& b) { return Vec3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The centring vectors by which translations are compared in the multiplication table.
std::vector<Vec3> table_centrings(const SpaceGroup_Record& SPG, bool all) {
    // With all set, the table covers the centred copies as operators of their own, so translations
    // may differ only by whole cells. The empty-letter test must come before the switch, which
    // reads the first character.
    if (all || SPG.LATTICE_LETTER.empty()) return {};
    constexpr float h = 0.5f, t1 = 1.0f / 3.0f, t2 = 2.0f / 3.0f;
    switch (SPG.LATTICE_LETTER[0]) {
        case 'A': case 'a': return {{0.0f, h, h}};
        case 'B': case 'b': return {{h, 0.0f, h}};
        case 'C': case 'c': return {{h, h, 0.0f}};
        case 'I': case 'i': return {{h, h, h}};
        case 'R': case 'r': return {{t2, t1, t1}, {t1, t2, t2}};
        case 'F': case 'f': return {{0.0f, h, h}, {h, 0.0f, h}, {h, h, 0.0f}};
        case 'Z': {
            // The group's own lattice, whatever group was set up last.
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(SPG.NUM_CENTRING, 0)),
                                                        SPG.LATT_TRANS.size());
            // The list's first entry is left out here and below, because callers compare the
            // translation as it stands before trying the vectors. With fewer than two entries
            // nothing remains to add.
            if (n < 2) return {};
            return std::vector<Vec3>(SPG.LATT_TRANS.begin() + 1, SPG.LATT_TRANS.begin() + static_cast<std::ptrdiff_t>(n));
        }
        default: return {};
    }
}

bool same_modulo_lattice(const Vec3& t, const Vec3& tk, const std::vector<Vec3>& centrings) {
    // The translations agree when their difference is a whole vector or a centring vector plus a
    // whole one. With letter C, (1/2,1/2,0) against (0,0,0) gives d = (1/2,1/2,0), and v - d is
    // null.
    const Vec3 d = minus(t, tk);
    if (is_integral(d)) return true;
    for (const Vec3& v : centrings)
        if (is_integral(minus(v, d))) return true;
    return false;
}

// A key of (R, t modulo the lattice in 24ths of the cell edges); nullopt when an entry of R is
// outside -4..3 or t is off the grid of 24ths, where only the direct comparison serves.
std::optional<std::uint64_t> operator_key(const Rot3& R, const Vec3& t, const std::vector<Vec3>& centrings) {
    // Nine rotation entries of 3 bits and three grid numbers of 5 bits take 42 of the 64 bits, so
    // no two different sets of fields share a key.
    std::uint64_t key = 0;
    for (const auto& row : R)
        for (int e : row) {
            // Adding 4 maps -4..3 onto 0..7, which is what 3 bits hold: -1 becomes 3, 0 becomes 4
            // and 1 becomes 5. A larger entry would spill into its neighbour's bits.
            if (e < -4 || e > 3) return std::nullopt;
            key = (key << 3) | static_cast<std::uint64_t>(e + 4);
        }
    auto grid = [](const Vec3& u) -> std::optional<std::array<int, 3>> {
        std::array<int, 3> g{};
        for (int i = 0; i < 3; ++i) {
            const double x = 24.0 * static_cast<double>(u[i]);
            // Written as a negation so that a NaN is refused too. The limit also keeps the
            // conversion to int below within range.
            if (!(std::fabs(x) < 1.0e6)) return std::nullopt;
            const double n = std::nearbyint(x);
            // The slack is 1.0e-5 of a cell edge, scaled by 24. A single-precision 1/3 gives about
            // 8.0000002 and passes as 8, while 1/5 gives 4.8 and is refused.
            if (std::fabs(x - n) > 24.0e-5) return std::nullopt;
            g[static_cast<std::size_t>(i)] = base::modulo(static_cast<int>(n), 24);
        }
        return g;
    };
    auto best = grid(t);
    if (!best) return std::nullopt;
    for (const Vec3& c : centrings) {
        const auto g = grid(Vec3{t[0] + c[0], t[1] + c[1], t[2] + c[2]});
        if (!g) return std::nullopt;
        // The smallest triple, compared component by component, stands for all translations that
        // differ by a centring vector. With letter C, (12,12,0) shifted by (1/2,1/2,0) becomes
        // (0,0,0), so both share the key of the null translation.
        best = std::min(*best, *g);
    }
    for (int g : *best) key = (key << 5) | static_cast<std::uint64_t>(g);
    return key;
}

// ---- Exact rationals for the displacement constraints -------------------------------------
struct Fraction {
    long long num = 0, den = 1;
};
// Brings a fraction to lowest terms with the sign in the numerator, so 2/-4 becomes -1/2. Zero
// becomes 0/1, since gcd(0, d) is d. The denominator passed in must not be zero.
Fraction normal(long long n, long long d) {
    if (d < 0) n = -n, d = -d;
    const long long g = std::gcd(n < 0 ? -n : n, d);
    return g > 1 ? Fraction{n / g, d / g} : Fraction{n, d};
}
Fraction operator-(Fraction a, Fraction b) { return normal(a.num * b.den - b.num * a.den, a.den * b.den); }
Fraction operator*(Fraction a, Fraction b) { return normal(a.num * b.num, a.den * b.den); }
// b must not be zero. The elimination below divides only by a pivot it has found to be non-zero.
Fraction operator/(Fraction a, Fraction b) { return normal(a.num * b.den, a.den * b.num); }

// Parameter p (0..5: B11, B22, B33, B12, B13, B23) as its pair of indices.
constexpr std::array<std::array<int, 2>, 6> Pairs = {{{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}}};

}  // namespace

// Entry [i-1][j-1] receives the 1-based number of the operator equal to operator i times operator
// j. Zero marks a cell that was not filled.
void Group_Multiplication_Table(const SpaceGroup_Record& SPG, std::vector<std::vector<int>>& table,
                                std::optional<bool> all) {
    const bool every = all.value_or(false);
    // Without all, only the reduced operators count, doubled when CENTRE_CODE is not 1, and
    // products are matched modulo the centring.
    int n = every ? SPG.GENERAL_MULTIPLICITY : (SPG.CENTRE_CODE == 1 ? SPG.NUM_REDUCED_OPS : 2 * SPG.NUM_REDUCED_OPS);
    n = std::min(n, static_cast<int>(SPG.SYMOP.size()));
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    // The table only grows. A caller's larger table keeps its size, and its surplus cells are set
    // to zero.
    if (table.size() < size) table.resize(size);
    for (auto& row : table) {
        if (row.size() < size) row.resize(size);
        std::fill(row.begin(), row.end(), 0);
    }
    if (n < 1) return;

    const std::vector<Vec3> centrings = table_centrings(SPG, every);
    // The first operator of each key: products are found by one look-up.
    std::unordered_map<std::uint64_t, int> first_of_key;
    first_of_key.reserve(size * 2);
    for (int k = 1; k <= n; ++k) {
        const SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(k - 1)];
        // emplace leaves an existing key alone, so the lowest-numbered operator wins, just as in
        // the one-by-one search.
        if (const auto key = operator_key(op.ROT_MATRIX, op.TRANS_VECTOR, centrings)) first_of_key.emplace(*key, k);
    }
    // Decides equality for both search paths. A key rounds translations to the grid, so a hit from
    // the map is still confirmed by this direct test.
    auto matches = [&](const SymOp_Record& p, int k) {
        const SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(k - 1)];
        return same_modulo_lattice(p.TRANS_VECTOR, op.TRANS_VECTOR, centrings) && p.ROT_MATRIX == op.ROT_MATRIX;
    };

    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const SymOp_Record p =
                SymOp_Product(SPG.SYMOP[static_cast<std::size_t>(i - 1)], SPG.SYMOP[static_cast<std::size_t>(j - 1)]);
            int found = 0;
            if (const auto key = operator_key(p.ROT_MATRIX, p.TRANS_VECTOR, centrings)) {
                const auto it = first_of_key.find(*key);
                if (it != first_of_key.end() && matches(p, it->second)) found = it->second;
            }
            // Translations off the grid of 24ths are compared one by one.
            for (int k = 1; found == 0 && k <= n; ++k)
                if (matches(p, k)) found = k;
            // A product outside the list means the operators are not closed. The cells filled so
            // far stay, and the rest remain zero.
            if (found == 0) {
                Set_Sym_Error(" Problems constructing the multiplication Table of the space group: " +
                              base::trim(SPG.HM_SYMBOL));
                return;
            }
            table[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = found;
        }
    }
}

void Common_Subgroup(std::span<const SpaceGroup_Record> groups, SpaceGroup_Record& result) {
    // The result is reset before the groups are read, so it must not be one of them.
    result = SpaceGroup_Record{};
    if (groups.empty()) return;
    std::vector<int> counts;
    counts.reserve(groups.size());
    for (const auto& g : groups) counts.push_back(g.GENERAL_MULTIPLICITY);
    // The common operators must all occur in the group with the fewest, so only its texts need
    // testing. First_Min_Location counts from 1, hence the subtraction.
    const auto l = static_cast<std::size_t>(Numeric_Tools::First_Min_Location(std::span<const int>(counts)) - 1);
    const SpaceGroup_Record& smallest = groups[l];

    auto texts_of = [](const SpaceGroup_Record& g) {
        return std::min(g.GENERAL_MULTIPLICITY, static_cast<int>(g.SYMOPSYMB.size()));
    };
    // The identity is kept untested, and the loops below start at 2, relying on each group listing
    // it first. The list is therefore never empty when the group is built.
    std::vector<std::string> kept{"x,y,z"};
    for (int w = 2; w <= texts_of(smallest); ++w) {
        const std::string entry = base::cut(smallest.SYMOPSYMB[static_cast<std::size_t>(w - 1)], Orbit_Text_Length);
        bool in_all = true;
        // Operators are compared as texts, so the groups must write them alike: "x+1/2,y,z" and
        // "1/2+x,y,z" would count as different.
        for (std::size_t i = 0; i < groups.size() && in_all; ++i) {
            if (i == l) continue;
            bool present = false;
            for (int m = 2; m <= texts_of(groups[i]) && !present; ++m)
                present = base::equal_trim(groups[i].SYMOPSYMB[static_cast<std::size_t>(m - 1)], entry);
            in_all = present;
        }
        if (in_all) kept.push_back(entry);
    }
    Set_SpaceGroup("", result, std::span<const std::string>(kept), static_cast<int>(kept.size()), "GEN");
}

std::string Product_Of_Op_Texts(std::string_view text1, std::string_view text2, std::optional<bool> reduce) {
    SymOp_Record a, b;
    Read_SymOp_Text(text1, 1, a.ROT_MATRIX, a.TRANS_VECTOR);
    Read_SymOp_Text(text2, 1, b.ROT_MATRIX, b.TRANS_VECTOR);
    const SymOp_Record p = SymOp_Product_Reduced(a, b, reduce);
    // The size of text1, trailing blanks included, is passed on as the length argument; text2 has
    // no say in it.
    return base::trim(SymOp_To_Text(p, text1.size()));
}

void Orbit_Texts_Of_Position(const SpaceGroup_Record& SPG, std::string_view position, int& n,
                             std::span<std::string> texts, std::size_t width) {
    // The slots are cleared before position is read, so position must not be a view into one of
    // them.
    for (auto& t : texts) t.clear();
    n = 0;
    if (base::len_trim(position) == 0) return;
    if (texts.empty()) {
        Set_Sym_Error(Orbit_Room_Message);
        return;
    }
    auto store = [&](std::string_view s) { return base::trim(base::cut(base::adjustl(s), width)); };
    // The width has to hold a whole orbit text, because listed() compares uncut texts with the
    // stored ones.
    n = 1;
    texts[0] = store(position);

    SymOp_Record place;
    Read_SymOp_Text(position, 1, place.ROT_MATRIX, place.TRANS_VECTOR);
    Err_SpaceGroup = false;

    const int centrings = std::min(SPG.NUM_CENTRING, static_cast<int>(SPG.LATT_TRANS.size()));
    // Takes the operators without centring copies, which must stand first in SYMOP: 192 operators
    // with 4 centring vectors give 48. The inner max avoids a division by zero.
    const int r = std::min(SPG.GENERAL_MULTIPLICITY / std::max(SPG.NUM_CENTRING, 1), static_cast<int>(SPG.SYMOP.size()));
    auto listed = [&](const std::string& s) {
        for (int i = 0; i < n; ++i)
            if (base::equal_trim(s, texts[static_cast<std::size_t>(i)])) return true;
        return false;
    };
    for (int k = 2; k <= r; ++k) {
        const SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(k - 1)];
        // The operator's rotation times the coefficients of the position. For -y,x,z acting on
        // x,0,1/4 the rows become 0, x and 0, and with the translation the text is 0,x,1/4.
        Mat3 A{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                A[i][j] = static_cast<float>(op.ROT_MATRIX[i][0] * place.ROT_MATRIX[0][j] +
                                             op.ROT_MATRIX[i][1] * place.ROT_MATRIX[1][j] +
                                             op.ROT_MATRIX[i][2] * place.ROT_MATRIX[2][j]);
        const Vec3 u = Numeric_Tools::Reduce_Translation(Apply_SymOp(op, place.TRANS_VECTOR));
        std::string s;
        Real_SymOp_To_Text(A, u, s, Orbit_Text_Length);
        if (listed(s)) continue;
        bool known = false;
        // A text that matches a stored one after a centring shift is the same position up to the
        // lattice, so the orbit keeps one text for each such set.
        for (int i = 2; i <= centrings && !known; ++i) {
            const Vec3& c = SPG.LATT_TRANS[static_cast<std::size_t>(i - 1)];
            std::string sc;
            Real_SymOp_To_Text(A, Numeric_Tools::Reduce_Translation(Vec3{u[0] + c[0], u[1] + c[1], u[2] + c[2]}), sc,
                               Orbit_Text_Length);
            known = listed(sc);
        }
        if (known) continue;
        // On a full span the texts stored so far stay valid, and n still counts them.
        if (static_cast<std::size_t>(n) >= texts.size()) {
            Set_Sym_Error(Orbit_Room_Message);
            return;
        }
        texts[static_cast<std::size_t>(n)] = store(s);
        ++n;
    }
}

// On return, parameter p equals Val[p] times parameter Ind[p], with Ind counted from 1. A fourfold
// axis along z gives Ind 1,1,3,4,5,6 and Val 1,1,1,0,0,0: B22 follows B11, and the off-diagonal
// terms vanish.
void B_Constraints_Of_Rotation(const Rot3& R, std::array<int, 6>& Ind, std::array<float, 6>& Val) {
    Clear_Sym_Error();
    Ind.fill(-1);
    Val.fill(0.0f);

    // Row c: component c of R B R^T - B as a combination of the six parameters.
    std::array<std::array<Fraction, 6>, 6> m{};
    for (int c = 0; c < 6; ++c) {
        const int i = Pairs[static_cast<std::size_t>(c)][0], j = Pairs[static_cast<std::size_t>(c)][1];
        for (int p = 0; p < 6; ++p) {
            const int a = Pairs[static_cast<std::size_t>(p)][0], b = Pairs[static_cast<std::size_t>(p)][1];
            // An off-diagonal parameter stands for both B(a,b) and B(b,a), so it collects two
            // products; a diagonal one has a single product.
            long long e = a == b ? static_cast<long long>(R[i][a]) * R[j][a]
                                 : static_cast<long long>(R[i][a]) * R[j][b] + static_cast<long long>(R[i][b]) * R[j][a];
            // Subtracting B itself turns invariance into equations equal to zero. For the fourfold
            // axis, row 0 reads -B11 + B22 = 0.
            if (c == p) e -= 1;
            m[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)] = Fraction{e, 1};
        }
    }

    // Reduced row echelon form, pivots taken from the last parameter backwards, so that the
    // first parameter of every related set is the free one.
    std::array<int, 6> pivot_row{};
    pivot_row.fill(-1);
    int rank = 0;
    for (int p = 5; p >= 0 && rank < 6; --p) {
        int row = -1;
        // Rows before rank already hold a pivot, so the search starts after them. If no row
        // qualifies, the parameter stays free.
        for (int q = rank; q < 6 && row < 0; ++q)
            if (m[static_cast<std::size_t>(q)][static_cast<std::size_t>(p)].num != 0) row = q;
        if (row < 0) continue;
        std::swap(m[static_cast<std::size_t>(row)], m[static_cast<std::size_t>(rank)]);
        auto& pr = m[static_cast<std::size_t>(rank)];
        // Copied, not referenced, since the division below overwrites this very element.
        const Fraction lead = pr[static_cast<std::size_t>(p)];
        for (auto& e : pr) e = e / lead;
        // The column is cleared in rows above the pivot as well as below, so that each finished
        // relation contains only its own pivot and free parameters.
        for (int q = 0; q < 6; ++q) {
            if (q == rank) continue;
            auto& other = m[static_cast<std::size_t>(q)];
            const Fraction f = other[static_cast<std::size_t>(p)];
            if (f.num == 0) continue;
            for (int x = 0; x < 6; ++x)
                other[static_cast<std::size_t>(x)] = other[static_cast<std::size_t>(x)] - f * pr[static_cast<std::size_t>(x)];
        }
        pivot_row[static_cast<std::size_t>(p)] = rank++;
    }

    for (int p = 0; p < 6; ++p) {
        const int row = pivot_row[static_cast<std::size_t>(p)];
        if (row < 0) {
            Ind[static_cast<std::size_t>(p)] = p + 1;
            Val[static_cast<std::size_t>(p)] = 1.0f;
            continue;
        }
        // parameter p = - sum of the free parameters f times m(row, f)
        int free_parameter = -1, terms = 0;
        for (int f = 0; f < 6; ++f)
            if (f != p && m[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)].num != 0) {
                free_parameter = f;
                ++terms;
            }
        // No free parameter is left in the relation, so the value is forced to zero. The parameter
        // then points to itself with factor 0.
        if (terms == 0) {
            Ind[static_cast<std::size_t>(p)] = p + 1;
            Val[static_cast<std::size_t>(p)] = 0.0f;
        } else if (terms == 1) {
            // Moving the term across the equation changes its sign. The threefold axis -y,x-y,z
            // leaves B12 - 1/2 B11 = 0, which gives Ind 1 and Val 0.5 for B12.
            const Fraction v = m[static_cast<std::size_t>(row)][static_cast<std::size_t>(free_parameter)];
            Ind[static_cast<std::size_t>(p)] = free_parameter + 1;
            Val[static_cast<std::size_t>(p)] = static_cast<float>(-static_cast<double>(v.num) / static_cast<double>(v.den));
        }
    }
    // A parameter that depends on two or more free ones cannot be expressed by one index and one
    // factor. It keeps its -1 and is reported here.
    if (std::find(Ind.begin(), Ind.end(), -1) != Ind.end()) Set_Sym_Error("Symmetry relations in B Factors are wrong! ");
}

void B_Constraints_Of_Op_Text(std::string_view text, std::array<int, 6>& Ind, std::array<float, 6>& Val) {
    Rot3 rotation{};
    Vec3 translation{};
    // The translation is read only because the parser returns it; the constraints depend on the
    // rotation alone.
    Read_SymOp_Text(text, 1, rotation, translation);
    B_Constraints_Of_Rotation(rotation, Ind, Val);
}

}  // namespace SpaceGroup_Tools
