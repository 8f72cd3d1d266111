// A group described in a new basis and origin with real operator matrices, and the way back
// to an ordinary space-group record.
//
// With M the matrix whose columns are the new basis vectors and o the new origin, an
// operator (R, t) becomes (M^-1 R M, M^-1 (t - (I - R) o)), its translation brought into
// [0,1); the rotations are kept as they come out, integral or not.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Tolerance = 2.0e-4f;
constexpr float Centre_Tolerance = 6.0e-4f;
constexpr std::size_t Setting_Text_Length = 180;

Vec3 reduced(const Vec3& v) { return Numeric_Tools::Reduce_Translation(v); }

Vec3 apply(const Mat3& m, const Vec3& v) {
    Vec3 y{};
    for (int i = 0; i < 3; ++i) y[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return y;
}

Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

Mat3 real_matrix(const Rot3& r) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(r[i][j]);
    return m;
}

bool it_convention(std::optional<std::string_view> convention) {
    return convention && convention->size() >= 2 && (convention->substr(0, 2) == "it" || convention->substr(0, 2) == "IT");
}

// M^-1 (t - (I - R) o), brought into the cell.
Vec3 new_translation(const Mat3& mi, const Rot3& r, const Vec3& t, const Vec3& o) {
    Vec3 w{};
    for (int i = 0; i < 3; ++i) {
        float ro = 0.0f;
        for (int j = 0; j < 3; ++j) ro += static_cast<float>(r[i][j]) * o[static_cast<std::size_t>(j)];
        w[i] = t[i] - (o[i] - ro);
    }
    return reduced(apply(mi, w));
}

float component_sum(const Vec3& v) { return v[0] + v[1] + v[2]; }
float l1_distance(const Vec3& a, const Vec3& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

// The candidate centring translations of the new cell, each non-null one in [0,1). Full
// means that one more was to be added.
struct Translation_List {
    std::vector<Vec3> v = std::vector<Vec3>(static_cast<std::size_t>(Max_Centring_Vectors));
    int count = 0;
    bool full = false;
    void add(const Vec3& c) {
        if (count == Max_Centring_Vectors) {
            full = true;
            return;
        }
        v[static_cast<std::size_t>(count++)] = c;
    }
};

}  // namespace

void Setting_Change_NonConv(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG,
                            NonConv_Group_Record& SPGn, std::optional<std::string_view> convention) {
    SPGn = NonConv_Group_Record{};
    Clear_Sym_Error();

    std::string setting = Setting_Change_Text(matrix, origin, Setting_Text_Length, convention);
    const std::string source_symbol = base::trim(Text_Tools::Remove_Blanks(SPG.HM_SYMBOL));

    Mat3 m = matrix;
    if (!it_convention(convention))
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = matrix[j][i];

    const Mat3 unit = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    const bool unit_matrix = Numeric_Tools::Matrices_Equal(m, unit);
    const float det = Vector3D_Tools::Determinant_3x3(matrix);
    setting = base::cut(base::trim(setting) + " det: " + base::fmt_F(det, 6, 2), Setting_Text_Length);

    Mat3 mi{};
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(m, mi, singular);
    if (singular != 0) {
        Set_Sym_Error(NonConv_Singular_Message);
        return;
    }

    // The operators the steps below read must be there: the reduced set, the inversion of a
    // centrosymmetric group right after it, and the centring vectors.
    const int nr = SPG.NUM_REDUCED_OPS;
    const bool centric = SPG.CENTRE_CODE != 1;
    if (nr < 1 || std::ssize(SPG.SYMOP) < nr + (centric ? 1 : 0) ||
        std::ssize(SPG.LATT_TRANS) < SPG.NUM_CENTRING) {
        Set_Sym_Error(NonConv_Source_Incomplete_Message);
        return;
    }

    // Centring translations of the new cell: the old centrings, the old basis vectors, and for
    // a larger cell the old lattice points in it.
    Translation_List list;
    auto collect = [&list](const Vec3& c) {
        const Vec3 r = reduced(c);
        if (component_sum(r) >= Tolerance) list.add(r);
    };
    for (int l = 1; l < SPG.NUM_CENTRING; ++l) collect(apply(mi, SPG.LATT_TRANS[static_cast<std::size_t>(l)]));
    for (int j = 0; j < 3; ++j) collect(Vec3{mi[0][j], mi[1][j], mi[2][j]});
    if (det > 1.0f && !list.full) {
        const int n = base::nint(det);
        const int target = list.count + n - 1;
        for (int i = 0; i < n && list.count < target && !list.full; ++i)
            for (int j = 0; j < n && list.count < target && !list.full; ++j)
                for (int k = 0; k < n && list.count < target && !list.full; ++k) {
                    if (i == 0 && j == 0 && k == 0) continue;
                    const Vec3 c = reduced(apply(mi, Vec3{static_cast<float>(i), static_cast<float>(j),
                                                          static_cast<float>(k)}));
                    if (component_sum(c) < Tolerance) continue;
                    bool known = false;
                    for (int q = 0; q < list.count && !known; ++q)
                        known = l1_distance(list.v[static_cast<std::size_t>(q)], c) < Tolerance;
                    if (!known) list.add(c);
                }
    }
    if (list.full) {
        Set_Sym_Error(Centring_Capacity_Message);
        return;
    }

    // The new lattice becomes the module's current lattice. Both services fail only when the
    // closed lattice outgrows its arrays; the group would then be built on a cut lattice (and
    // the readers behind the generalized symbol would clear the report), so it is refused.
    char letter = 'P';
    Complete_Centring_Vectors(list.count, list.v, letter);
    if (Err_SpaceGroup) return;
    Centring_Vectors_Of_Lattice(letter, list.count, list.v);
    if (Err_SpaceGroup) return;
    SPGn.LATTICE_LETTER = std::string(1, letter);
    // The family letter and the new letter; the lattice of the source is the lattice on the new
    // axes too, so that an R group stays hR on rhombohedral axes.
    SPGn.LATTICE_SYMBOL = Lattice_Symbol(SPG.LATTICE_SYMBOL.empty() ? ' ' : SPG.LATTICE_SYMBOL[0], letter, SPG);

    // Reduced operators: one per new rotation, the first source operator of each kept.
    std::vector<Real_SymOp_Record> kept;
    kept.push_back({real_matrix(SPG.SYMOP[0].ROT_MATRIX), SPG.SYMOP[0].TRANS_VECTOR});
    for (int k = 1; k < nr; ++k) {
        const SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(k)];
        const Mat3 rn = product(mi, product(real_matrix(op.ROT_MATRIX), m));
        bool seen = false;
        for (auto e = kept.rbegin(); e != kept.rend() && !seen; ++e)
            seen = Numeric_Tools::Matrices_Equal(e->ROT_MATRIX, rn);
        if (!seen) kept.push_back({rn, new_translation(mi, op.ROT_MATRIX, op.TRANS_VECTOR, origin)});
    }
    SPGn.NUM_REDUCED_OPS = static_cast<int>(kept.size());

    SPGn.CENTRE_CODE = SPG.CENTRE_CODE;
    SPGn.CENTRE_AT = SPG.CENTRE_AT;
    if (centric) {
        const SymOp_Record& inv = SPG.SYMOP[static_cast<std::size_t>(nr)];
        const Vec3 tn = new_translation(mi, inv.ROT_MATRIX, inv.TRANS_VECTOR, origin);
        if (std::fabs(tn[0]) + std::fabs(tn[1]) + std::fabs(tn[2]) > Centre_Tolerance) {
            SPGn.CENTRE_CODE = 0;
            SPGn.CENTRE_AT = {tn[0] * 0.5f, tn[1] * 0.5f, tn[2] * 0.5f};
        } else {
            SPGn.CENTRE_CODE = 2;
            SPGn.CENTRE_AT = Vec3{};
        }
    }
    const int b = SPGn.CENTRE_CODE == 1 ? 1 : 2;
    const int nrn = SPGn.NUM_REDUCED_OPS;

    SPGn.GENERAL_MULTIPLICITY = nrn * Centring_Count * b;
    SPGn.SYMOP.assign(static_cast<std::size_t>(SPGn.GENERAL_MULTIPLICITY), Real_SymOp_Record{});
    SPGn.SYMOPSYMB.assign(static_cast<std::size_t>(SPGn.GENERAL_MULTIPLICITY), std::string());
    std::copy(kept.begin(), kept.end(), SPGn.SYMOP.begin());

    SPGn.NUM_CENTRING = Centring_Count;
    SPGn.LATT_TRANS.assign(Centring_Vectors.begin(), Centring_Vectors.begin() + Centring_Count);

    SPGn.CRYS_SYSTEM = SPG.CRYS_SYSTEM;
    SPGn.LAUE_SYMBOL = SPG.LAUE_SYMBOL;
    SPGn.POINT_GROUP = SPG.POINT_GROUP;
    SPGn.NUM_GENERATORS = SPG.NUM_GENERATORS;
    SPGn.SG_NUMBER = SPG.SG_NUMBER;
    SPGn.SETTING_TYPE = base::trim(base::cut(setting, Setting_Type_Length));
    SPGn.CENTRING_TEXT = std::string(Centring_Texts[static_cast<std::size_t>(std::clamp(Lattice_Index, 1, 8) - 1)]);
    SPGn.CENTROSYMMETRY = SPGn.CENTRE_CODE == 1 ? std::string("Acentric")
                                                : "Centric, -1 at " + Text_Tools::FRAC_TRANS_2DIG(SPGn.CENTRE_AT);

    // The inversion half, then the centring translates of everything before.
    if (SPGn.CENTRE_CODE != 1)
        for (int k = 0; k < nrn; ++k) {
            const Real_SymOp_Record& op = SPGn.SYMOP[static_cast<std::size_t>(k)];
            Real_SymOp_Record& out = SPGn.SYMOP[static_cast<std::size_t>(nrn + k)];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) out.ROT_MATRIX[i][j] = -op.ROT_MATRIX[i][j];
            for (int i = 0; i < 3; ++i) out.TRANS_VECTOR[i] = 2.0f * SPGn.CENTRE_AT[i] - op.TRANS_VECTOR[i];
            out.TRANS_VECTOR = reduced(out.TRANS_VECTOR);
        }
    const int q = nrn * b;
    int next = q;
    for (int l = 1; l < SPGn.NUM_CENTRING; ++l)
        for (int j = 0; j < q; ++j) {
            const Real_SymOp_Record& op = SPGn.SYMOP[static_cast<std::size_t>(j)];
            Real_SymOp_Record& out = SPGn.SYMOP[static_cast<std::size_t>(next++)];
            out.ROT_MATRIX = op.ROT_MATRIX;
            const Vec3& c = SPGn.LATT_TRANS[static_cast<std::size_t>(l)];
            out.TRANS_VECTOR = reduced(Vec3{op.TRANS_VECTOR[0] + c[0], op.TRANS_VECTOR[1] + c[1], op.TRANS_VECTOR[2] + c[2]});
        }
    for (std::size_t i = 0; i < SPGn.SYMOP.size(); ++i)
        Real_SymOp_To_Text(SPGn.SYMOP[i].ROT_MATRIX, SPGn.SYMOP[i].TRANS_VECTOR, SPGn.SYMOPSYMB[i], SymOp_Text_Length);

    auto field = [](const std::string& text, std::size_t length) { return base::trim(base::cut(text, length)); };
    SPGn.HALL_SYMBOL = field("From:" + base::trim(SPG.HALL_SYMBOL), Hall_Symbol_Length);
    SPGn.HM_SYMBOL = field("From:" + base::trim(SPG.HM_SYMBOL), HM_Symbol_Length);
    if (unit_matrix)
        SPGn.HM_SYMBOL = field(source_symbol, HM_Symbol_Length);
    else if (SPGn.SG_NUMBER == 0)
        SPGn.HM_SYMBOL = field("From:" + source_symbol, HM_Symbol_Length);

    // The generalized symbol from the lattice, the inversion and the first operators.
    std::vector<std::string> generators;
    const std::string& lattice = SPGn.LATTICE_LETTER;
    switch (SPGn.CENTRE_CODE) {
        case 0:
            generators.push_back(lattice);
            generators.push_back(SPGn.SYMOPSYMB[static_cast<std::size_t>(nrn)]);
            break;
        case 1:
            generators.push_back(lattice);
            break;
        default:
            generators.push_back("-" + lattice);
            break;
    }
    if (nrn >= 2) generators.push_back(SPGn.SYMOPSYMB[1]);
    if (nrn > 3) generators.push_back(SPGn.SYMOPSYMB[2]);
    SPGn.GEN_HALL_SYMBOL = Generalized_Symbol_Of_Generators(generators, static_cast<int>(generators.size()),
                                                            Gen_Hall_Symbol_Length);
}

void SpaceGroup_From_NonConv_Group(const NonConv_Group_Record& SpgN, SpaceGroup_Record& Spg) {
    Spg = SpaceGroup_Record{};
    Clear_Sym_Error();

    const int mult = std::max(SpgN.GENERAL_MULTIPLICITY, 0);
    // An element between 0 and 1 in absolute value (beyond a hundredth either way) has no
    // integer counterpart; a record that holds fewer operators than it counts cannot be
    // copied either.
    bool refused = std::ssize(SpgN.SYMOP) < mult;
    for (int k = 0; k < mult && !refused; ++k)
        for (const auto& row : SpgN.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX)
            for (const float r : row) {
                const float a = 100.0f * std::fabs(r);
                if (a > 0.5f && a < 99.5f) refused = true;
            }
    if (refused) {
        Set_Sym_Error(NonConv_No_Copy_Message);
        return;
    }

    Spg.SG_NUMBER = SpgN.SG_NUMBER;
    Spg.HM_SYMBOL = SpgN.HM_SYMBOL;
    Spg.HALL_SYMBOL = SpgN.HALL_SYMBOL;
    Spg.GEN_HALL_SYMBOL = SpgN.GEN_HALL_SYMBOL;
    Spg.CRYS_SYSTEM = SpgN.CRYS_SYSTEM;
    Spg.LAUE_SYMBOL = SpgN.LAUE_SYMBOL;
    Spg.POINT_GROUP = SpgN.POINT_GROUP;
    Spg.TABLE_SETTING = SpgN.TABLE_SETTING;
    Spg.SETTING_TYPE = SpgN.SETTING_TYPE;
    Spg.LATTICE_LETTER = SpgN.LATTICE_LETTER;
    Spg.LATTICE_SYMBOL = SpgN.LATTICE_SYMBOL;
    Spg.NUM_CENTRING = SpgN.NUM_CENTRING;

    // The centring vectors and the operator texts are copied when the source holds them; a
    // shorter source list fills what it has and leaves the rest null or blank.
    if (!SpgN.LATT_TRANS.empty()) {
        Spg.LATT_TRANS.assign(static_cast<std::size_t>(std::max(SpgN.NUM_CENTRING, 0)), Vec3{});
        std::copy_n(SpgN.LATT_TRANS.begin(), std::min(SpgN.LATT_TRANS.size(), Spg.LATT_TRANS.size()),
                    Spg.LATT_TRANS.begin());
    }

    Spg.CENTRING_TEXT = SpgN.CENTRING_TEXT;
    Spg.CENTROSYMMETRY = SpgN.CENTROSYMMETRY;
    Spg.CENTRE_CODE = SpgN.CENTRE_CODE;
    Spg.CENTRE_AT = SpgN.CENTRE_AT;
    Spg.NUM_REDUCED_OPS = SpgN.NUM_REDUCED_OPS;
    Spg.GENERAL_MULTIPLICITY = SpgN.GENERAL_MULTIPLICITY;
    Spg.NUM_GENERATORS = SpgN.NUM_GENERATORS;

    if (!SpgN.SYMOPSYMB.empty()) {
        Spg.SYMOPSYMB.assign(static_cast<std::size_t>(mult), std::string());
        std::copy_n(SpgN.SYMOPSYMB.begin(), std::min(SpgN.SYMOPSYMB.size(), Spg.SYMOPSYMB.size()),
                    Spg.SYMOPSYMB.begin());
    }

    Spg.SYMOP.resize(static_cast<std::size_t>(mult));
    for (int k = 0; k < mult; ++k) {
        const Real_SymOp_Record& from = SpgN.SYMOP[static_cast<std::size_t>(k)];
        SymOp_Record& to = Spg.SYMOP[static_cast<std::size_t>(k)];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) to.ROT_MATRIX[i][j] = base::nint(from.ROT_MATRIX[i][j]);
        to.TRANS_VECTOR = from.TRANS_VECTOR;
    }
}

}  // namespace SpaceGroup_Tools
