// Interface part of src/space_group.h (included by it): the group of an operator list, as a
// structure file or a command file gives its operators, against the group its symbol names.
//
// Code: src/space_group/operator_list.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

// A symbol stands for one setting of its group, while a block's operator list is the structure's
// own symmetry. The group the operators of the block holding line `line` make (`found`, with
// their texts in `ops`), against the group of the block's symbol: `agree` where the block lists
// no operators or they are the symbol's (modulo its lattice translations), `differ` where they
// make another known setting (an origin choice the symbol leaves unsaid, or another setting),
// `untabulated` where they close into a group that no table row holds (the symbol's group in
// another origin, or on other axes as a whole list, GROUP_OF_WHOLE_OPERATORS), which `found`
// then holds under the symbol's name and number, and
// `unknown` where they make no known setting and do not close. FILE_OPERATORS_LINE is the
// console line that says which ("" for `agree`), given the symbol's group and `found`.
enum class FileOperators { agree, differ, untabulated, unknown };
FileOperators GROUP_OF_THE_FILE_OPERATORS(const std::vector<std::string>& lines, int line, int last,
                                          const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                          SpaceGroup_Tools::SpaceGroup_Record& found, std::vector<std::string>& ops);
// The same verdict on a list of operator texts ("x,y,z" form) given otherwise than in a CIF
// block, as the SYMM lines of a command file give them.
FileOperators GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                      SpaceGroup_Tools::SpaceGroup_Record& found);
// The same for operators that come with no symbol, as a SHELX file's do: `generated` is the
// group they generate, which no table row holds. `untabulated` when they are the whole group
// and it is a table row's group in another origin: `table` is that row's group, `found` the
// operators' own, named by it; `unknown` otherwise.
FileOperators TABLE_GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& generated,
                                            SpaceGroup_Tools::SpaceGroup_Record& table, SpaceGroup_Tools::SpaceGroup_Record& found);
// The same for a whole operator list that comes with no symbol (the identity, a SHELX file's
// SYMM cards, their inverses and centring translates) on axes the library cannot name from its
// rotations, as a file written after a change of axes holds them: `untabulated` when the list
// is a group one of the 230 groups' standard settings becomes by a change of axes and origin
// (on a cell of the same volume, else of two to four times the volume or a half to a quarter),
// `table` that setting and `found` the list as GROUP_OF_WHOLE_OPERATORS holds it, named by it;
// `unknown` otherwise.
FileOperators WHOLE_GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, SpaceGroup_Tools::SpaceGroup_Record& table,
                                            SpaceGroup_Tools::SpaceGroup_Record& found);
std::string FILE_OPERATORS_LINE(std::string_view symbol, FileOperators verdict,
                                const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                const SpaceGroup_Tools::SpaceGroup_Record& found);

// The table setting of a group that a file's operators make in a setting no table row holds,
// named by its symbol: rebuilding such a group from its symbol would give other operators.
inline constexpr std::string_view FILE_OPERATORS_TABLE_SETTING = "File";
bool NAMED_GROUP_OF_FILE_OPERATORS(const SpaceGroup_Tools::SpaceGroup_Record& group);

// The group of a whole operator list ("x,-z,y-z" texts, the centring translates listed) whose
// rotations stand on axes the library cannot name from them (a three-fold along a), named as
// `named_by` (its symbol, number and classes, NAMED_GROUP_OF_FILE_OPERATORS), and held as the
// library holds a group it builds: the reduced set, its inversion images, then both moved by
// each centring vector. False, `group` empty, unless the list closes into a group of
// `named_by`'s order, lattice, centre and kinds of rotation; or, on a cell k = 2 to 4 times
// the volume of `named_by`'s (or a k-th of it), of as many operators per lattice point, which a
// change of axes and origin takes to `named_by` (Setting_Change_To_Group).
bool GROUP_OF_WHOLE_OPERATORS(const std::vector<std::string>& texts, const SpaceGroup_Tools::SpaceGroup_Record& named_by,
                              SpaceGroup_Tools::SpaceGroup_Record& group);
// Where the origin of the table row that such a group's symbol names lies in the group's
// coordinates, in 24ths of the cell edges, as FILE_OPERATORS_LINE says it: none for any other
// group, and for one whose operators are no origin shift of that row's (other axes).
std::optional<std::array<int, 3>> TABLE_ORIGIN_OF_FILE_GROUP(const SpaceGroup_Tools::SpaceGroup_Record& group);
// A point in 24ths of the cell edges as an operator text writes its fractions: "0,0,1/4".
std::string ORIGIN_TEXT(const std::array<int, 3>& n24);
// A point in fractions of the edges the same way, a coordinate that is none of the 24ths (brought
// into the cell) with four decimals: "0,0,0.0371".
std::string ORIGIN_TEXT(const std::array<double, 3>& fractions);

// A group symbol followed by its change of basis in parentheses, as cctbx names a setting:
// 'P n m a (c,a,b+1/4)' is the table's P n m a on the new edges a' = c, b' = a, c' = b, the
// constants standing in the old coordinates of the new origin's images (a point of new
// coordinates x' lies at old ones M^T x' + (0,0,1/4)); the same change may be written as the new
// coordinates, 'P n m a (z-1/4,x,y)', as it is after a Hall symbol. `table` receives the symbol before the
// parenthesis, `axes` the new edges as rows in the old ones (the matrix MAT takes), `shift` the
// origin shift in the new coordinates, x' = (M^-1)^T x + shift, as CARRY_GROUP takes them. The
// coefficients may be fractions, with or without a '*' ('-P 2ac 2n (1/2*y+1/2*z,-1/2*y+1/2*z,x)'
// is a cell of twice the volume). False, nothing set, when the text ends in no such parenthesis
// or it does not read as one (no letters a, b, c or x, y, z, a letter twice in a part, or axes
// of no volume).
bool SYMBOL_AND_CHANGE_OF_BASIS(std::string_view text, std::string& table, std::array<std::array<float, 3>, 3>& axes,
                                std::array<float, 3>& shift);

// An R symbol that names no axes stands for hexagonal axes; on a cell of rhombohedral axes (a =
// b = c, alpha = beta = gamma, not 90 degrees) it means those, and comes back with ":R". Any
// other symbol comes back as given (blanks at its ends removed).
std::string r_symbol_on_cell_axes(std::string_view symbol, const std::array<float, 6>& cell);

// Operators with their translations in 1440ths of the cell edges, reduced into the cell, as
// the group of a whole operator list and the group carried by a transformation (CARRY_GROUP)
// close their products.
namespace cell_ops {

// An operator with its translation in 1440ths of the edges, reduced into the cell: a multiple of
// 1/24, the fractions of the groups, and of the tenths a typed shift may hold, so that such a
// shift is seen and refused rather than rounded away.
struct Op {
    SpaceGroup_Tools::Rot3 r{};
    std::array<long, 3> t{};
};
inline constexpr std::size_t kMaxOperators = 192;

inline long reduced(long n) { return ((n % 1440) + 1440) % 1440; }

// A translation component as the nearest multiple of 1/1440 reduced into the cell.
inline long in_cell(double t) { return reduced(std::lround(1440.0 * t)); }

// An operator as a key that is the same for the operator and its images by whole cells.
using OperatorKey = std::array<long, 12>;
inline OperatorKey key_of(const Op& op) {
    OperatorKey key{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) key[3 * i + j] = op.r[i][j];
        key[9 + i] = op.t[i];
    }
    return key;
}

inline std::set<OperatorKey> keys_of(const SpaceGroup_Tools::SpaceGroup_Record& g) {
    std::set<OperatorKey> keys;
    const int n = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    for (int k = 0; k < n; ++k) {
        const SpaceGroup_Tools::SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        const Op held{op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}};
        keys.insert(key_of(held));
    }
    return keys;
}

// a after b: (Ra Rb, Ra tb + ta).
inline Op product(const Op& a, const Op& b) {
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

inline SpaceGroup_Tools::Vec3 as_vector(const std::array<long, 3>& t) {
    SpaceGroup_Tools::Vec3 v{};
    for (std::size_t i = 0; i < 3; ++i) v[i] = static_cast<float>(static_cast<double>(t[i]) / 1440.0);
    return v;
}

// Operators of a setting no table row holds, under the name, number and classes of the group
// they are (`named_by`): no Hall symbol names them. On a cell of another volume than
// `named_by`'s (another count of lattice points) their lattice symbol is `named_by`'s: the
// lattice of the group (cF for a primitive cell of F d -3 m), while their centring letter is
// the one on their own axes.
void named_as(SpaceGroup_Tools::SpaceGroup_Record& group, const SpaceGroup_Tools::SpaceGroup_Record& named_by);

}  // namespace cell_ops
