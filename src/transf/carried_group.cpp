// The space group carried with the cell and atoms to the axes and origin of a transformation
// (see src/transf.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/read_CIF_file.h"
#include "src/transf.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
namespace SGT = SpaceGroup_Tools;

namespace {

using D3 = std::array<std::array<double, 3>, 3>;

// An operator with its translation in 1440ths of the edges, reduced into the cell: a multiple of
// 1/24, the fractions of the groups, and of the tenths a typed shift may hold, so that such a
// shift is seen and refused rather than rounded away.
struct Op {
    SGT::Rot3 r{};
    std::array<long, 3> t{};
};
constexpr std::size_t kMaxOperators = 192;

long reduced(long n) { return ((n % 1440) + 1440) % 1440; }

// A translation component as the nearest multiple of 1/1440 reduced into the cell.
long in_cell(double t) { return reduced(std::lround(1440.0 * t)); }

// An operator as a key that is the same for the operator and its images by whole cells.
using OperatorKey = std::array<long, 12>;
OperatorKey key_of(const Op& op) {
    OperatorKey key{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) key[3 * i + j] = op.r[i][j];
        key[9 + i] = op.t[i];
    }
    return key;
}

std::set<OperatorKey> keys_of(const SGT::SpaceGroup_Record& g) {
    std::set<OperatorKey> keys;
    const int n = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    for (int k = 0; k < n; ++k) {
        const SGT::SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        const Op held{op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}};
        keys.insert(key_of(held));
    }
    return keys;
}

// a after b: (Ra Rb, Ra tb + ta).
Op product(const Op& a, const Op& b) {
    Op c{};
    for (std::size_t i = 0; i < 3; ++i) {
        long t = a.t[i];
        for (std::size_t k = 0; k < 3; ++k) {
            t += static_cast<long>(a.r[i][k]) * b.t[k];
            for (std::size_t j = 0; j < 3; ++j) c.r[i][j] += a.r[i][k] * b.r[k][j];
        }
        c.t[i] = reduced(t);
    }
    return c;
}

SGT::Vec3 as_vector(const std::array<long, 3>& t) {
    SGT::Vec3 v{};
    for (std::size_t i = 0; i < 3; ++i) v[i] = static_cast<float>(static_cast<double>(t[i]) / 1440.0);
    return v;
}

int det_of(const SGT::Rot3& r) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// Operators of a setting no table row holds, under the name, number and classes of the group
// they are (`named_by`): no Hall symbol names them.
void named_as(SGT::SpaceGroup_Record& group, const SGT::SpaceGroup_Record& named_by) {
    group.SG_NUMBER = named_by.SG_NUMBER;
    group.HM_SYMBOL = named_by.HM_SYMBOL;
    group.HALL_SYMBOL.clear();
    for (auto [to, from] : {std::pair{&group.CRYS_SYSTEM, &named_by.CRYS_SYSTEM},
                            std::pair{&group.LAUE_SYMBOL, &named_by.LAUE_SYMBOL},
                            std::pair{&group.POINT_GROUP, &named_by.POINT_GROUP}})
        if (base::is_blank(*to)) *to = *from;
    group.TABLE_SETTING = std::string(FILE_OPERATORS_TABLE_SETTING);
}

// A group built from its whole operator list holds them in the order given, every one counted
// as a reduced operator. The structure-factor, multiplicity and distance routines take the
// reduced set with the inversion and centring translations apart (SYMOP: the reduced set, its
// inversion images, then both moved by each centring vector), and on the whole list they count
// each centring vector twice: |F| a centring order too large. Laid out so, it is the group the
// library builds from generators. False when the operators are no such set (left as they were).
bool lay_out_reduced(SGT::SpaceGroup_Record& g) {
    const int total = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    if (total < 1) return false;
    std::vector<Op> all;
    for (int k = 0; k < total; ++k) {
        const SGT::SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        all.push_back({op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}});
    }
    const SGT::Rot3 unit = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const SGT::Rot3 minus = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    // The centring vectors, the null one first.
    std::vector<std::array<long, 3>> centring = {{0, 0, 0}};
    for (const Op& op : all)
        if (op.r == unit && op.t != std::array<long, 3>{0, 0, 0}) centring.push_back(op.t);
    // The inversion: at the origin when one of its operators has no translation.
    const Op* inversion = nullptr;
    for (const Op& op : all)
        if (op.r == minus && (inversion == nullptr || op.t == std::array<long, 3>{0, 0, 0})) inversion = &op;
    const bool centric = inversion != nullptr;
    const bool at_origin = centric && inversion->t == std::array<long, 3>{0, 0, 0};
    // One operator of each rotation (of each pair +-R in a centric group, the proper one).
    std::vector<Op> kept;
    for (const Op& op : all) {
        if (centric && det_of(op.r) < 0) continue;
        if (std::none_of(kept.begin(), kept.end(), [&](const Op& r) { return r.r == op.r; })) kept.push_back(op);
    }
    // The identity first, as the table's lists begin.
    const auto identity = std::find_if(kept.begin(), kept.end(), [&](const Op& op) { return op.r == unit; });
    if (identity == kept.end()) return false;
    identity->t = {0, 0, 0};
    std::rotate(kept.begin(), identity, identity + 1);
    const std::size_t n = kept.size(), per_centring = centric ? 2 * n : n;
    if (per_centring * centring.size() != static_cast<std::size_t>(total)) return false;
    std::vector<Op> laid = kept;
    if (centric)
        for (const Op& op : kept) laid.push_back(product(*inversion, op));
    for (std::size_t c = 1; c < centring.size(); ++c)
        for (std::size_t j = 0; j < per_centring; ++j) {
            Op moved = laid[j];
            for (std::size_t i = 0; i < 3; ++i) moved.t[i] = reduced(moved.t[i] + centring[c][i]);
            laid.push_back(moved);
        }
    std::set<OperatorKey> before, after;
    for (const Op& op : all) before.insert(key_of(op));
    for (const Op& op : laid) after.insert(key_of(op));
    if (before != after || after.size() != laid.size()) return false;

    for (std::size_t k = 0; k < laid.size(); ++k) {
        g.SYMOP[k] = {laid[k].r, as_vector(laid[k].t)};
        g.SYMOPSYMB[k] = SGT::SymOp_To_Text(laid[k].r, as_vector(laid[k].t));
    }
    g.NUM_REDUCED_OPS = static_cast<int>(n);
    g.NUM_CENTRING = static_cast<int>(centring.size());
    g.LATT_TRANS.clear();
    for (const std::array<long, 3>& c : centring) g.LATT_TRANS.push_back(as_vector(c));
    g.CENTRE_CODE = !centric ? 1 : at_origin ? 2 : 0;
    g.CENTRE_AT = {};
    if (centric && !at_origin)
        for (std::size_t i = 0; i < 3; ++i) g.CENTRE_AT[i] = static_cast<float>(static_cast<double>(inversion->t[i]) / 2880.0);
    g.CENTROSYMMETRY = std::string(SGT::Centrosymmetry_Texts[static_cast<std::size_t>(g.CENTRE_CODE)]);
    return true;
}

}  // namespace

bool CARRY_GROUP(const MATH_MODULE::Mat3& M, const std::array<float, 3>& shift, SGT::SpaceGroup_Record& carried) {
    carried = SGT::SpaceGroup_Record{};
    // A group not built holds no operator but the identity, which every cell has.
    const int held_ops = std::clamp(SPG.GENERAL_MULTIPLICITY, 0, static_cast<int>(SPG.SYMOP.size()));
    SGT::SymOp_Record identity_op;
    identity_op.ROT_MATRIX = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    identity_op.TRANS_VECTOR = {};
    const int n = std::max(held_ops, 1);
    const double d = MATRIX_MODULE::MATRIX_DETERMINANT_33(M);
    MATH_MODULE::Mat3 Mit{};
    if (!(std::fabs(d) > 1e-4) || MATRIX_MODULE::GET_MIT(M, Mit) != 0) return false;
    D3 m{}, mti{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            m[i][j] = M(static_cast<int>(i + 1), static_cast<int>(j + 1));
            mti[i][j] = Mit(static_cast<int>(i + 1), static_cast<int>(j + 1));
        }
    const std::array<double, 3> s = {shift[0], shift[1], shift[2]};

    // The operators in 1440ths of the new edges, closed under products below.
    std::vector<Op> ops;
    std::set<OperatorKey> held;
    const auto add = [&](const Op& op) {
        if (held.insert(key_of(op)).second) ops.push_back(op);
    };
    for (int k = 0; k < n; ++k) {
        const SGT::SymOp_Record& old = held_ops == 0 ? identity_op : SPG.SYMOP[static_cast<std::size_t>(k)];
        // x' = Mti x + s: (R, t) becomes (Mti R Mti^-1, Mti t + s - R' s), Mti^-1 = M^T.
        Op op{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                double v = 0.0;
                for (std::size_t a = 0; a < 3; ++a)
                    for (std::size_t b = 0; b < 3; ++b) v += mti[i][a] * old.ROT_MATRIX[a][b] * m[j][b];
                // A rotation that is not whole in the new axes is no symmetry of their lattice.
                if (std::fabs(v - std::nearbyint(v)) > 1e-3) return false;
                op.r[i][j] = static_cast<int>(std::nearbyint(v));
            }
        for (std::size_t i = 0; i < 3; ++i) {
            double v = s[i];
            for (std::size_t a = 0; a < 3; ++a) v += mti[i][a] * old.TRANS_VECTOR[a] - op.r[i][a] * s[a];
            op.t[i] = in_cell(v);
        }
        add(op);
    }
    // The old cell's edges, seen from the new axes (the columns of Mti), are translations of the
    // crystal: centring ones when the new cell is larger.
    for (std::size_t j = 0; j < 3; ++j) {
        Op op{};
        op.r = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        for (std::size_t i = 0; i < 3; ++i) op.t[i] = in_cell(mti[i][j]);
        add(op);
    }
    // The group keeps its operators per volume: a cell |det M| times larger holds that many
    // times more. Products beyond that did not close into the crystal's group.
    const double expected = static_cast<double>(n) * std::fabs(d);
    const std::size_t wanted = static_cast<std::size_t>(std::lround(expected));
    if (std::fabs(expected - static_cast<double>(wanted)) > 1e-3 || wanted > kMaxOperators) return false;
    for (std::size_t i = 0; i < ops.size(); ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            add(product(ops[i], ops[j]));
            add(product(ops[j], ops[i]));
            if (ops.size() > wanted) return false;
        }
    if (ops.size() != wanted) return false;
    // A translation that is no multiple of 1/24 (an origin moved by a tenth, say) is written by
    // no file that crystallographic programs read back.
    for (const Op& op : ops)
        if (std::any_of(op.t.begin(), op.t.end(), [](long t) { return t % 60 != 0; })) return false;
    std::vector<std::string> texts;
    for (const Op& op : ops) texts.push_back(SGT::SymOp_To_Text(op.r, as_vector(op.t)));

    // The library names the group when its rotations are those of a tabulated setting's axes;
    // otherwise it keeps these operators as they are.
    SGT::SpaceGroup_Record group;
    SGT::Set_SpaceGroup("", group, std::span<const std::string>(texts), static_cast<int>(texts.size()), "gen");
    bool built = !SGT::Err_SpaceGroup && static_cast<std::size_t>(group.GENERAL_MULTIPLICITY) == wanted;
    SGT::Clear_Sym_Error();
    // Rotations on axes the library cannot name (a three-fold along a): the whole list, under
    // the name of the group it is, which only a volume-keeping matrix leaves as it was.
    if (!built) return std::fabs(std::fabs(d) - 1.0) <= 1e-3 && GROUP_OF_WHOLE_OPERATORS(texts, SPG, carried);

    if (group.SG_NUMBER != 0) {
        // The table row the operators name, taken only when it holds these very operators.
        SGT::SpaceGroup_Record table;
        SGT::Set_SpaceGroup(base::cut(group.HM_SYMBOL, 20), table);
        const bool same = !SGT::Err_SpaceGroup && keys_of(table) == keys_of(group);
        SGT::Clear_Sym_Error();
        if (same) {
            carried = std::move(table);
            return true;
        }
    }
    // A setting no table row holds: kept as its operators, under the name of the group it is,
    // which only a volume-keeping matrix leaves as it was (another lattice would belie it).
    if (std::fabs(std::fabs(d) - 1.0) > 1e-3 || SPG.SG_NUMBER == 0) return false;
    named_as(group, SPG);
    carried = std::move(group);
    return true;
}

bool GROUP_OF_WHOLE_OPERATORS(const std::vector<std::string>& texts, const SGT::SpaceGroup_Record& named_by,
                              SGT::SpaceGroup_Record& group) {
    group = SGT::SpaceGroup_Record{};
    const int n = static_cast<int>(texts.size());
    if (named_by.SG_NUMBER == 0 || n < 1 || n != named_by.GENERAL_MULTIPLICITY || texts.size() > kMaxOperators) return false;
    SGT::SpaceGroup_Record built;
    SGT::Set_SpaceGroup("", built, std::span<const std::string>(texts), n, "FIX");
    const bool ok = !SGT::Err_SpaceGroup && built.GENERAL_MULTIPLICITY == n;
    SGT::Clear_Sym_Error();
    if (!ok) return false;
    // The list must be a group: every product one of its operators.
    const std::set<OperatorKey> keys = keys_of(built);
    if (keys.size() != texts.size()) return false;
    std::vector<Op> ops;
    for (const SGT::SymOp_Record& op : built.SYMOP)
        ops.push_back({op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}});
    for (const Op& a : ops)
        for (const Op& b : ops)
            if (!keys.contains(key_of(product(a, b)))) return false;
    if (!lay_out_reduced(built)) return false;
    // And the group it is named by: its lattice, its centre and its kinds of rotation.
    const auto kinds = [](const SGT::SpaceGroup_Record& g) {
        std::multiset<std::pair<int, int>> k;
        for (int i = 0; i < std::min(g.GENERAL_MULTIPLICITY, static_cast<int>(g.SYMOP.size())); ++i) {
            const SGT::Rot3& r = g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
            k.insert({det_of(r), r[0][0] + r[1][1] + r[2][2]});
        }
        return k;
    };
    if (built.NUM_CENTRING != named_by.NUM_CENTRING || (built.CENTRE_CODE == 1) != (named_by.CENTRE_CODE == 1) ||
        kinds(built) != kinds(named_by))
        return false;
    named_as(built, named_by);
    group = std::move(built);
    return true;
}

void TAKE_CARRIED_GROUP(SGT::SpaceGroup_Record&& carried) {
    SPG = std::move(carried);
    SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    NB_SYMM_OP = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(CAR_SYMOP.size()));
    for (int i = 1; i <= NB_SYMM_OP; ++i)
        CAR_SYMOP(i) = base::cut(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)], 60);
    UNIT_CELL.SYSTEM_NAME = SPG.CRYS_SYSTEM;
    UNIT_CELL.LATTICE = SPG.LATTICE_LETTER;
    // The sites' multiplicities are those of the group in the new cell.
    for (int i = 1; i <= NB_ATOM; ++i) GET_SITE_MULTIPLICITY(ATOM_COORD(i), ATOM_MULT(i));
}

void GROUP_LEFT_BEHIND(std::string_view keyword) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   !! The space group can not follow the cell and atoms to the new setting:");
    IO_MODULE::WRITE_INFO("   !! no structure file is written until the next structure !!");
    IO_MODULE::WRITE_INFO("");
    // The atoms went on without their group: nothing computes from them, as nothing is written.
    FAILED_STRUCTURE_FILE = base::trim(keyword);
    FAILED_BY_TRANSFORMATION = true;
    ATOMS_OF_THE_OLD_CELL = false;
    GROUP_OFF_THE_INDICES_AFTER(keyword);
}

void GROUP_OFF_THE_INDICES_AFTER(std::string_view keyword) {
    IO_MODULE::WRITE_INFO_FRAMED("   !! The space group does not fit the indices of the reflections: the reflection keywords"
                                 " that use it wait for SPGR !!");
    GROUP_OFF_THE_INDICES = base::trim(keyword);
}

bool NO_GROUP_OF_THE_INDICES(std::string_view what) {
    if (GROUP_OFF_THE_INDICES.empty()) return false;
    IO_MODULE::WRITE_INFO_FRAMED("  The space group " + base::trim(base::cut(SPG.HM_SYMBOL, 20)) +
                                 " does not fit the indices after " + GROUP_OFF_THE_INDICES + " : " + std::string(what) +
                                 " can not be performed until SPGR !");
    return true;
}
