// The space group carried with the cell and atoms to the axes and origin of a transformation
// (see src/transf.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/niggli.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
namespace SGT = SpaceGroup_Tools;
// The operator arithmetic is the one the group of a whole operator list closes its products with.
using namespace cell_ops;

namespace {

using D3 = std::array<std::array<double, 3>, 3>;

}  // namespace

bool CARRY_GROUP(const MATH_MODULE::Mat3& M, const std::array<float, 3>& shift, SGT::SpaceGroup_Record& carried,
                 bool other_lattice) {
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
    const bool same_volume = std::fabs(std::fabs(d) - 1.0) <= 1e-3;
    if (!built) return (same_volume || other_lattice) && GROUP_OF_WHOLE_OPERATORS(texts, SPG, carried);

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
    if (!(same_volume || other_lattice) || SPG.SG_NUMBER == 0) return false;
    named_as(group, SPG);
    carried = std::move(group);
    return true;
}

void TAKE_CARRIED_GROUP(SGT::SpaceGroup_Record&& carried) {
    // Named by its own symbol: a carried group may stand in a setting no typed symbol names.
    const std::string symbol = base::trim(base::cut(carried.HM_SYMBOL, 20));
    TAKE_SPACE_GROUP(std::move(carried), symbol);
}

namespace {

// The end of GROUP_LEFT_BEHIND and GROUP_OFF_THE_METRIC, after their first line.
void left_behind(std::string_view keyword, OldCellGroup how) {
    IO_MODULE::REMARK("   !! no structure file is written until the next structure !!");
    IO_MODULE::WRITE_INFO("");
    // The atoms went on without their group: nothing computes from them, as nothing is written.
    FAILED_STRUCTURE_FILE = base::trim(keyword);
    FAILED_BY_TRANSFORMATION = true;
    ATOMS_OF_THE_OLD_CELL = false;
    // A group an earlier setting left on other axes stays there, whatever cell comes next.
    if (GROUP_OF_THE_OLD_CELL != OldCellGroup::off_the_new_axes) GROUP_OF_THE_OLD_CELL = how;
    GROUP_OFF_THE_INDICES_AFTER(keyword);
}

}  // namespace

void GROUP_LEFT_BEHIND(std::string_view keyword) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK("   !! The space group can not follow the cell and atoms to the new setting:");
    left_behind(keyword, OldCellGroup::off_the_new_axes);
}

bool METRIC_HOLDS_GROUP(const SGT::SpaceGroup_Record& group, const std::array<float, 6>& cell) {
    // The angle between edges i and j (i != j): alpha between b and c, beta, gamma.
    const auto angle = [&cell](std::size_t i, std::size_t j) { return double(cell[6 - i - j]); };
    // The metric tensor G: G(i, j) = e_i . e_j.
    D3 g{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            g[i][j] = double(cell[i]) * cell[j] * (i == j ? 1.0 : Numeric_Tools::Cos_Deg(angle(i, j)));
    const int n = std::clamp(group.GENERAL_MULTIPLICITY, 0, static_cast<int>(group.SYMOP.size()));
    for (int k = 0; k < n; ++k) {
        const SGT::Rot3& r = group.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX;
        // The rotated edges R e_j have the metric R^T G R: their lengths and angles are the
        // cell's when the rotation is one of its metric.
        D3 h{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                double v = 0.0;
                for (std::size_t a = 0; a < 3; ++a)
                    for (std::size_t b = 0; b < 3; ++b) v += r[a][i] * g[a][b] * r[b][j];
                h[i][j] = v;
            }
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::fabs(std::sqrt(h[i][i]) - cell[i]) >= 0.1) return false;
            for (std::size_t j = i + 1; j < 3; ++j) {
                const double c = std::clamp(h[i][j] / std::sqrt(h[i][i] * h[j][j]), -1.0, 1.0);
                if (std::fabs(Numeric_Tools::Arc_Cos_Deg(c) - angle(i, j)) >= 0.1) return false;
            }
        }
    }
    return true;
}

bool GROUP_IN_USE_STANDS_ON_THE_CELL() {
    return KEYWORD_SPGR && SPG.SG_NUMBER != 0 && GROUP_OF_THE_OLD_CELL == OldCellGroup::none &&
           METRIC_HOLDS_GROUP(SPG, UNIT_CELL.PARAM);
}

bool CELL_STATES_THE_GROUP_HELD() {
    if (!GROUP_IN_USE_STANDS_ON_THE_CELL()) return false;
    std::string group_system;
    GET_CRYSTAL_SYSTEM_FROM_SP(SPG, group_system);
    UNIT_CELL.SYSTEM_NAME = group_system;
    UNIT_CELL.BRAVAIS_SYSTEM = group_system;
    UNIT_CELL.LATTICE = SPG.LATTICE_LETTER;
    return true;
}

void CELL_STATES_ITS_LATTICE(std::string_view system, std::string_view file_symbol, bool system_of_the_group) {
    const std::string system_name = UNIT_CELL.SYSTEM_NAME, bravais_system = UNIT_CELL.BRAVAIS_SYSTEM,
                      crystal_system = CRYSTAL_SYSTEM;
    // A road that reads a group symbol (a CIF's, a SCALEPACK file's) states one: the group's in
    // use, the file's or none; the others leave the symbol of the data collection as it was.
    const bool file_names = !file_symbol.empty();
    if (CELL_STATES_THE_GROUP_HELD()) {
        CRYSTAL_SYSTEM = base::cut(UNIT_CELL.SYSTEM_NAME, 16);
        if (file_names) UNIT_CELL.HM_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
        if (system_of_the_group) return;
        // A typed cell names the system of its metric.
        UNIT_CELL.SYSTEM_NAME = system_name;
        UNIT_CELL.BRAVAIS_SYSTEM = bravais_system;
        CRYSTAL_SYSTEM = crystal_system;
        return;
    }
    // The group a file names is the cell's only while no group was read or typed before: beside
    // a group in use (held or left behind) it would state a centring of another structure.
    SGT::SpaceGroup_Record named;
    bool built = false;
    const std::string symbol = base::strip(std::string(file_symbol));
    if (!(KEYWORD_SPGR && SPG.SG_NUMBER != 0) && !symbol.empty() && symbol.front() != '?') {
        SGT::Set_SpaceGroup(symbol, named);
        built = !SGT::Err_SpaceGroup && named.SG_NUMBER != 0 && !named.LATTICE_LETTER.empty();
        SGT::Clear_Sym_Error();
    }
    UNIT_CELL.LATTICE = built ? base::cut(named.LATTICE_LETTER, 1) : std::string("?");
    if (file_names) UNIT_CELL.HM_SYMBOL = built ? base::trim(base::cut(symbol, 32)) : std::string("?");
    std::string stated(base::trim_view(system));
    if (stated.empty() && built) {
        GET_CRYSTAL_SYSTEM_FROM_SP(named, stated);
        CRYSTAL_SYSTEM = base::cut(stated, 16);
    }
    if (stated.empty()) {
        GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
        stated = base::trim(CRYSTAL_SYSTEM);
    }
    UNIT_CELL.SYSTEM_NAME = stated;
    UNIT_CELL.BRAVAIS_SYSTEM = base::to_lower(stated);
}

bool GROUP_OFF_THE_METRIC(std::string_view keyword) {
    if (!KEYWORD_SPGR || METRIC_HOLDS_GROUP(SPG, UNIT_CELL.PARAM)) return false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK("   !! The metric of the new cell can not hold the space group " +
                          base::trim(base::cut(SPG.HM_SYMBOL, 20)) + ":");
    left_behind(keyword, OldCellGroup::under_a_new_cell);
    return true;
}

CellAndGroupBefore::CellAndGroupBefore()
    : cell_(UNIT_CELL.PARAM), cell_known_(KEYWORD_CELL), group_known_(KEYWORD_SPGR), symbol_(SPACE_GROUP_SYMBOL) {}

bool CellAndGroupBefore::changed() const {
    return !cell_known_ || UNIT_CELL.PARAM != cell_ || KEYWORD_SPGR != group_known_ || SPACE_GROUP_SYMBOL != symbol_;
}

bool CellAndGroupBefore::off_the_metric(std::string_view keyword, bool group_given) const {
    return KEYWORD_CELL && (group_given || changed()) && GROUP_OFF_THE_METRIC(keyword);
}

void GROUP_GIVEN() {
    GROUP_OF_THE_OLD_CELL = OldCellGroup::none;
    // Atoms left in the old cell get no cell of theirs from a group: they stay refused.
    if (!ATOMS_IN_THE_OLD_CELL()) FAILED_STRUCTURE_FILE.clear();
    GROUP_OFF_THE_INDICES.clear();
}

void GROUP_OFF_THE_INDICES_AFTER(std::string_view keyword) {
    IO_MODULE::REMARK_FRAMED("   !! The space group does not fit the indices of the reflections: the reflection keywords"
                                 " that use it wait for SPGR !!");
    GROUP_OFF_THE_INDICES = base::trim(keyword);
}

bool NO_GROUP_OF_THE_INDICES(std::string_view what, bool refusal) {
    if (GROUP_OFF_THE_INDICES.empty()) return false;
    (refusal ? IO_MODULE::REFUSE_FRAMED : IO_MODULE::REMARK_FRAMED)("  The space group " + base::trim(base::cut(SPG.HM_SYMBOL, 20)) +
                                 " does not fit the indices after " + GROUP_OFF_THE_INDICES + " : " + std::string(what) +
                                 " can not be performed until SPGR !");
    return true;
}
