// The operators of a tabulated group moved from one setting convention to another through the
// transformations of the group's row of the Schoenflies table.
//
// The conjugation is done in exact rational arithmetic: a transformation of determinant 2, 3
// or 4 (the primitive cells of the "BC" convention) has a fractional inverse, which an integer
// inverse would spoil. A transformation that is not unimodular changes the description of
// the lattice: the operators that coincide modulo the new cell are merged (a centred cell made
// primitive), or the centring vectors the new cell needs are added (a primitive cell made
// centred again), and the multiplicity and the lattice fields follow. This is sound only when
// the new basis vectors are lattice vectors of the group; otherwise the translations of the
// new cell would not all belong to the group, and the change is refused.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// A change whose new cell is spanned by vectors that are not lattice vectors of the group.
constexpr std::string_view Convention_Cell_Message =
    " The new basis vectors are not lattice vectors of the group: convention not changed";

// A change after which a rotation is no integer matrix (the new cell does not keep the
// symmetry of the lattice).
constexpr std::string_view Convention_Rotation_Message =
    " A rotation is not integral in the new basis: convention not changed";

// A change whose new cell would need more operators than a group record holds.
constexpr int Max_Operators = 384;
constexpr std::string_view Convention_Capacity_Message =
    " More than 384 operators in the new basis: convention not changed";

// ---- Exact rationals ------------------------------------------------------------------------
// Numbers met here are small (numerators and denominators of a few hundred at most), so 64-bit
// integers never overflow.
struct Q {
    std::int64_t n = 0, d = 1;
};

Q make(std::int64_t n, std::int64_t d) {
    if (d < 0) n = -n, d = -d;
    const std::int64_t g = std::gcd(n < 0 ? -n : n, d);
    return g > 1 ? Q{n / g, d / g} : Q{n, d};
}
Q operator+(Q a, Q b) { return make(a.n * b.d + b.n * a.d, a.d * b.d); }
Q operator-(Q a, Q b) { return make(a.n * b.d - b.n * a.d, a.d * b.d); }
Q operator*(Q a, Q b) { return make(a.n * b.n, a.d * b.d); }
Q operator/(Q a, Q b) { return make(a.n * b.d, a.d * b.n); }
bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
bool is_zero(Q a) { return a.n == 0; }
bool is_integer(Q a) { return a.d == 1; }

// a - floor(a): into [0, 1).
Q frac(Q a) {
    std::int64_t r = a.n % a.d;
    if (r < 0) r += a.d;
    return Q{r, a.d};
}

// The nearest multiple of 1/24 (halves away from zero), as the table's fields are read.
Q in_24ths(float v) { return make(base::nint(24.0f * v), 24); }

using QVec = std::array<Q, 3>;
using QMat = std::array<QVec, 3>;  // [row][column]

// x -> m x + v.
struct Affine {
    QMat m{};
    QVec v{};
};

QVec times(const QMat& m, const QVec& x) {
    QVec y{};
    for (int i = 0; i < 3; ++i) y[i] = m[i][0] * x[0] + m[i][1] * x[1] + m[i][2] * x[2];
    return y;
}

QMat times(const QMat& a, const QMat& b) {
    QMat c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

QVec plus(const QVec& a, const QVec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// a after b.
Affine compose(const Affine& a, const Affine& b) { return {times(a.m, b.m), plus(times(a.m, b.v), a.v)}; }

Q determinant(const QMat& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The exact inverse (adjugate over determinant); false for a singular matrix.
bool invert(const Affine& a, Affine& inverse) {
    const Q det = determinant(a.m);
    if (is_zero(det)) return false;
    const QMat& m = a.m;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of m[j][i].
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inverse.m[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    const QVec w = times(inverse.m, a.v);
    inverse.v = {Q{} - w[0], Q{} - w[1], Q{} - w[2]};
    return true;
}

Affine identity() {
    Affine a;
    for (int i = 0; i < 3; ++i) a.m[i][i] = Q{1, 1};
    return a;
}

Affine affine_of(const Rot3& r, const Vec3& t) {
    Affine a;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a.m[i][j] = Q{r[i][j], 1};
        a.v[i] = in_24ths(t[i]);
    }
    return a;
}

QVec reduced(const QVec& v) { return {frac(v[0]), frac(v[1]), frac(v[2])}; }

bool same(const QVec& a, const QVec& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// v reduced into the cell is one of the (reduced) centring vectors.
bool in_lattice(const QVec& v, const std::vector<QVec>& centrings) {
    const QVec r = reduced(v);
    for (const QVec& c : centrings)
        if (same(r, c)) return true;
    return false;
}

// The value of a translation component as the record keeps it: a multiple of 1/24 in [0, 1).
float stored(Q a) {
    const Q f = frac(a);
    const int k = base::nint(24.0 * static_cast<double>(f.n) / static_cast<double>(f.d));
    return static_cast<float>(base::modulo(k, 24)) / 24.0f;
}

// The conventional centring vectors in the order the lattice routines give them.
struct Conventional_Lattice {
    char letter;
    int index;
    std::array<QVec, 3> vectors;
    int count;  // without the null vector
};
constexpr Q H{1, 2}, T1{1, 3}, T2{2, 3}, Z0{0, 1};
const std::array<Conventional_Lattice, 6> Conventional_Lattices = {{
    {'A', 2, {{{Z0, H, H}}}, 1},
    {'B', 3, {{{H, Z0, H}}}, 1},
    {'C', 4, {{{H, H, Z0}}}, 1},
    {'I', 5, {{{H, H, H}}}, 1},
    {'R', 6, {{{T2, T1, T1}, {T1, T2, T2}}}, 2},
    {'F', 7, {{{H, H, Z0}, {H, Z0, H}, {Z0, H, H}}}, 3},
}};

// The centring vectors (null vector first) closed under addition modulo the cell; false when
// they outgrow Max_Centring_Vectors.
bool close_centrings(std::vector<QVec>& c) {
    for (std::size_t i = 1; i < c.size(); ++i) {
        for (std::size_t j = 1; j <= i; ++j) {
            const QVec s = reduced(plus(c[i], c[j]));
            if (in_lattice(s, c)) continue;
            if (c.size() >= static_cast<std::size_t>(Max_Centring_Vectors)) return false;
            c.push_back(s);
        }
    }
    return true;
}

// Letter and lattice index of a closed set of centring vectors; a conventional set is put in
// its conventional order.
void name_lattice(std::vector<QVec>& c, char& letter, int& index) {
    if (c.size() == 1) {
        letter = 'P';
        index = 1;
        return;
    }
    for (const Conventional_Lattice& l : Conventional_Lattices) {
        if (static_cast<int>(c.size()) != l.count + 1) continue;
        bool all = true;
        for (int k = 0; k < l.count && all; ++k) all = in_lattice(l.vectors[static_cast<std::size_t>(k)], c);
        if (!all) continue;
        letter = l.letter;
        index = l.index;
        c.resize(1);
        for (int k = 0; k < l.count; ++k) c.push_back(l.vectors[static_cast<std::size_t>(k)]);
        return;
    }
    letter = 'Z';
    index = 8;
}

std::string table_text(const SpaceGroup_Tables::Schoenflies_Record& row, std::string_view code) {
    if (code == "ML") return row.ML_TRANS;
    if (code == "KO") return row.KO_TRANS;
    if (code == "BC") return row.BC_TRANS;
    if (code == "ZA") return row.ZA_TRANS;
    return {};
}

bool is_table_code(std::string_view code) {
    return code == "ML" || code == "KO" || code == "BC" || code == "ZA";
}

// The transformation of a table text, as an operator; the text goes into transformation_text.
Affine read_transformation(std::string_view text, std::string& transformation_text) {
    transformation_text = base::cut(text, 35);
    Rot3 r{};
    Vec3 t{};
    Read_SymOp_Text_Check(text, 1, r, t, false);
    return affine_of(r, t);
}

// An operator text of an exact affine map: the integer writer when the matrix is integral,
// the real writer otherwise.
std::string map_text(const Affine& a) {
    bool integral = true;
    for (const QVec& row : a.m)
        for (Q q : row) integral = integral && is_integer(q);
    Vec3 t{};
    for (int i = 0; i < 3; ++i) t[i] = static_cast<float>(static_cast<double>(a.v[i].n) / static_cast<double>(a.v[i].d));
    if (integral) {
        Rot3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[i][j] = static_cast<int>(a.m[i][j].n);
        return SymOp_To_Text(r, t, 35);
    }
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = static_cast<float>(static_cast<double>(a.m[i][j].n) / static_cast<double>(a.m[i][j].d));
    std::string text;
    Real_SymOp_To_Text(m, t, text, 35);
    return text;
}

}  // namespace

void Change_Group_Convention(std::string_view from, std::string_view to, SpaceGroup_Record& SPG,
                             std::string& transformation_text, std::string& second_text) {
    // 1. Start.
    Clear_Sym_Error();
    SpaceGroup_Tables::Fill_Schoenflies_Table();
    transformation_text.clear();
    second_text.clear();
    const std::string source = base::pad(base::to_upper(base::cut(from, 2)), 2);
    const std::string target = base::pad(base::to_upper(base::cut(to, 2)), 2);

    // 2. Checks.
    if (base::is_blank(source) || base::is_blank(target)) {
        Set_Sym_Error(" Blank Option");
        return;
    }
    if (SPG.SG_NUMBER < 1 || SPG.SG_NUMBER > 230) {
        Set_Sym_Error(" Space Group Not Defined...");
        return;
    }
    const std::string setting = base::cut("Changed from " + source + " to " + target, Setting_Type_Length);

    // 3. The transformations: x_target = T_target (T_source^-1 x_source), identities for IT.
    const SpaceGroup_Tables::Schoenflies_Record& row =
        SpaceGroup_Tables::Schoenflies_Table[static_cast<std::size_t>(SPG.SG_NUMBER - 1)];
    Affine t_source = identity(), t_target = identity();
    if (source == "IT") {
        if (target == "IT") {
            SPG.SETTING_TYPE = setting;
            return;
        }
        // An unknown target reads a blank text: a zero matrix, which has no inverse.
        t_target = read_transformation(table_text(row, target), transformation_text);
    } else if (is_table_code(source)) {
        if (target == source) {
            SPG.SETTING_TYPE = setting;
            return;
        }
        if (target == "IT" || is_table_code(target)) t_source = read_transformation(table_text(row, source), transformation_text);
        if (is_table_code(target)) t_target = read_transformation(table_text(row, target), transformation_text);
    }
    Affine source_inverse, target_inverse;
    if (!invert(t_source, source_inverse) || !invert(t_target, target_inverse)) {
        Set_Sym_Error("Inversion Matrix Failed");
        return;
    }
    const Affine change = compose(t_target, source_inverse);
    Affine change_inverse;
    invert(change, change_inverse);

    // 4. The lattice of the group, in the old coordinates: the centring vectors in [0, 1).
    const int old_centrings = std::max(1, std::min(SPG.NUM_CENTRING, static_cast<int>(SPG.LATT_TRANS.size())));
    std::vector<QVec> old_lattice;
    old_lattice.push_back(QVec{});
    for (int k = 1; k < old_centrings; ++k) {
        const Vec3& c = SPG.LATT_TRANS[static_cast<std::size_t>(k)];
        const QVec v = reduced({in_24ths(c[0]), in_24ths(c[1]), in_24ths(c[2])});
        if (!in_lattice(v, old_lattice)) old_lattice.push_back(v);
    }
    // The new basis vectors (columns of the inverse change) must be lattice vectors: only
    // then are the integer translations of the new cell translations of the group.
    for (int j = 0; j < 3; ++j) {
        const QVec axis{change_inverse.m[0][j], change_inverse.m[1][j], change_inverse.m[2][j]};
        if (!in_lattice(axis, old_lattice)) {
            Set_Sym_Error(Convention_Cell_Message);
            return;
        }
    }
    // The lattice in the new coordinates: the images of the old basis and centring vectors.
    std::vector<QVec> new_lattice;
    new_lattice.push_back(QVec{});
    auto add_image = [&](const QVec& v) {
        const QVec image = reduced(times(change.m, v));
        if (!in_lattice(image, new_lattice)) new_lattice.push_back(image);
    };
    for (int j = 0; j < 3; ++j) {
        QVec e{};
        e[static_cast<std::size_t>(j)] = Q{1, 1};
        add_image(e);
    }
    for (std::size_t k = 1; k < old_lattice.size(); ++k) add_image(old_lattice[k]);
    if (!close_centrings(new_lattice)) {
        Set_Sym_Error(Centring_Capacity_Message);
        return;
    }
    char letter = 'P';
    int lattice_index = 1;
    name_lattice(new_lattice, letter, lattice_index);

    // 5. The operators: S' = C S C^-1, one of each class modulo the new lattice, in their order,
    // then their translates by the new centring vectors.
    const std::size_t held = std::min(static_cast<std::size_t>(std::max(SPG.GENERAL_MULTIPLICITY, 0)), SPG.SYMOP.size());
    std::vector<Affine> classes;
    classes.reserve(held);
    for (std::size_t i = 0; i < held; ++i) {
        const SymOp_Record& op = SPG.SYMOP[i];
        Affine image = compose(compose(change, affine_of(op.ROT_MATRIX, op.TRANS_VECTOR)), change_inverse);
        image.v = reduced(image.v);
        for (const QVec& r : image.m) {
            for (Q q : r) {
                if (!is_integer(q)) {
                    Set_Sym_Error(Convention_Rotation_Message);
                    return;
                }
            }
        }
        bool known = false;
        for (const Affine& c : classes) {
            if (c.m != image.m) continue;
            const QVec d = {image.v[0] - c.v[0], image.v[1] - c.v[1], image.v[2] - c.v[2]};
            if (in_lattice(d, new_lattice)) {
                known = true;
                break;
            }
        }
        if (!known) classes.push_back(image);
    }
    const std::size_t multiplicity = classes.size() * new_lattice.size();
    if (multiplicity > static_cast<std::size_t>(Max_Operators)) {
        Set_Sym_Error(Convention_Capacity_Message);
        return;
    }
    std::vector<SymOp_Record> ops;
    ops.reserve(multiplicity);
    for (const QVec& c : new_lattice) {
        for (const Affine& a : classes) {
            SymOp_Record op;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) op.ROT_MATRIX[i][j] = static_cast<int>(a.m[i][j].n);
                op.TRANS_VECTOR[i] = stored(a.v[i] + c[i]);
            }
            ops.push_back(op);
        }
    }

    // 6. The record: operators, their texts, the lattice; the setting text last.
    SPG.SYMOP = std::move(ops);
    SPG.GENERAL_MULTIPLICITY = static_cast<int>(multiplicity);
    SPG.NUM_REDUCED_OPS = std::min(SPG.NUM_REDUCED_OPS, static_cast<int>(classes.size()));
    SPG.SYMOPSYMB.resize(multiplicity);
    for (std::size_t i = 0; i < multiplicity; ++i) SPG.SYMOPSYMB[i] = SymOp_To_Text(SPG.SYMOP[i], SymOp_Text_Length);
    SPG.NUM_CENTRING = static_cast<int>(new_lattice.size());
    SPG.LATT_TRANS.clear();
    for (const QVec& c : new_lattice) SPG.LATT_TRANS.push_back(Vec3{stored(c[0]), stored(c[1]), stored(c[2])});
    SPG.LATTICE_LETTER = std::string(1, letter);
    // The lattice does not change with the axes: an R group is hR on rhombohedral axes too.
    if (SPG.LATTICE_SYMBOL.size() >= 2) SPG.LATTICE_SYMBOL = Lattice_Symbol(SPG.LATTICE_SYMBOL[0], letter, SPG);
    SPG.CENTRING_TEXT = std::string(Centring_Texts[static_cast<std::size_t>(lattice_index - 1)]);
    second_text = map_text(target_inverse);
    SPG.SETTING_TYPE = setting;
}

}  // namespace SpaceGroup_Tools
