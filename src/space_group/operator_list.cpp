// The group of an operator list (see src/space_group/operator_list.h): the operators a
// structure file or a command file gives, against the group of its symbol, and the group a
// whole list is on axes the library cannot name from its rotations.
#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/matrix_mod.h"
#include "src/space_group.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

using namespace cell_ops;

namespace {

namespace SF = StructureFile_Tools;

// An operator as a key that is the same for every operator of its coset of the lattice
// translations given: the rotation and, of the translations it takes with those vectors, the
// least in 48ths of the cell edges (every translation of a space group is a multiple of 1/48).
using CosetKey = std::array<int, 12>;
CosetKey coset_key(const SpaceGroup_Tools::SymOp_Record& op, const std::vector<SpaceGroup_Tools::Vec3>& lattice) {
    CosetKey best{};
    bool first = true;
    for (const SpaceGroup_Tools::Vec3& c : lattice) {
        CosetKey key{};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) key[3 * i + j] = op.ROT_MATRIX[i][j];
            const int t = static_cast<int>(std::lround(48.0 * (static_cast<double>(op.TRANS_VECTOR[i]) + c[i])));
            key[9 + i] = ((t % 48) + 48) % 48;
        }
        if (first || key < best) best = key;
        first = false;
    }
    return best;
}

// The operators of a record as their coset keys modulo the lattice given.
std::set<CosetKey> coset_keys(const SpaceGroup_Tools::SpaceGroup_Record& g, const std::vector<SpaceGroup_Tools::Vec3>& lattice) {
    std::set<CosetKey> set;
    const std::ptrdiff_t n = std::clamp<std::ptrdiff_t>(g.GENERAL_MULTIPLICITY, 0, std::ssize(g.SYMOP));
    for (std::ptrdiff_t k = 0; k < n; ++k) set.insert(coset_key(g.SYMOP[static_cast<std::size_t>(k)], lattice));
    return set;
}

// The centring vectors of a group, the null vector first.
std::vector<SpaceGroup_Tools::Vec3> lattice_of(const SpaceGroup_Tools::SpaceGroup_Record& group) {
    std::vector<SpaceGroup_Tools::Vec3> lattice(group.LATT_TRANS.begin(),
                                                group.LATT_TRANS.begin() +
                                                    std::clamp<std::ptrdiff_t>(group.NUM_CENTRING, 0, std::ssize(group.LATT_TRANS)));
    if (lattice.empty()) lattice.push_back({0.0f, 0.0f, 0.0f});
    return lattice;
}

// True when both groups hold the same operators, modulo the lattice translations of `group`.
bool same_operators(const SpaceGroup_Tools::SpaceGroup_Record& group, const SpaceGroup_Tools::SpaceGroup_Record& other) {
    const std::vector<SpaceGroup_Tools::Vec3> lattice = lattice_of(group);
    return coset_keys(group, lattice) == coset_keys(other, lattice);
}

// The origin of `table`'s operators in the coordinates of `group`'s, in 24ths of the cell
// edges, when the two are one group in two origins: an operator (R, t) of `group` is (R, t +
// (R - I) s) about the point s. The first such point from the cell's corner on; none when the
// two are no such pair (another group, or other axes).
std::optional<std::array<int, 3>> origin_of_table(const SpaceGroup_Tools::SpaceGroup_Record& group,
                                                  const SpaceGroup_Tools::SpaceGroup_Record& table) {
    if (group.GENERAL_MULTIPLICITY != table.GENERAL_MULTIPLICITY || group.GENERAL_MULTIPLICITY <= 0) return std::nullopt;
    const std::vector<SpaceGroup_Tools::Vec3> lattice = lattice_of(table);
    const std::set<CosetKey> wanted = coset_keys(table, lattice);
    const std::ptrdiff_t n = std::clamp<std::ptrdiff_t>(group.GENERAL_MULTIPLICITY, 0, std::ssize(group.SYMOP));
    for (int a = 0; a < 24; ++a)
        for (int b = 0; b < 24; ++b)
            for (int c = 0; c < 24; ++c) {
                const std::array<float, 3> s = {a / 24.0f, b / 24.0f, c / 24.0f};
                bool all = true;
                for (std::ptrdiff_t k = 0; k < n && all; ++k) {
                    SpaceGroup_Tools::SymOp_Record op = group.SYMOP[static_cast<std::size_t>(k)];
                    for (std::size_t i = 0; i < 3; ++i) {
                        float moved = -s[i];
                        for (std::size_t j = 0; j < 3; ++j) moved += static_cast<float>(op.ROT_MATRIX[i][j]) * s[j];
                        op.TRANS_VECTOR[i] += moved;
                    }
                    all = wanted.count(coset_key(op, lattice)) != 0;
                }
                if (all) return std::array<int, 3>{a, b, c};
            }
    return std::nullopt;
}

// A fraction of 24ths as an operator text writes it ("0", "1/4", "3/8").
std::string fraction_text(int n24) {
    if (n24 == 0) return "0";
    const int d = std::gcd(n24, 24);
    return std::to_string(n24 / d) + "/" + std::to_string(24 / d);
}

int det_of(const SpaceGroup_Tools::Rot3& r);

// Both groups hold as many operators of each kind of rotation (its determinant and trace): a
// group and a symbol that names it, in any origin and on any axes; counted `copies_a` and
// `copies_b` times over, the centring counts of `b` and `a`, for two cells of one lattice, of
// which one holds more lattice points than the other (a supercell).
bool same_kinds_of_rotation(const SpaceGroup_Tools::SpaceGroup_Record& a, const SpaceGroup_Tools::SpaceGroup_Record& b,
                            int copies_a = 1, int copies_b = 1) {
    const auto kinds = [](const SpaceGroup_Tools::SpaceGroup_Record& g, int copies) {
        std::multiset<std::pair<int, int>> k;
        for (int i = 0; i < std::min(g.GENERAL_MULTIPLICITY, static_cast<int>(g.SYMOP.size())); ++i) {
            const SpaceGroup_Tools::Rot3& r = g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
            for (int c = 0; c < copies; ++c) k.insert({det_of(r), r[0][0] + r[1][1] + r[2][2]});
        }
        return k;
    };
    return kinds(a, copies_a) == kinds(b, copies_b);
}

// The group the file's operators close into, when no table row holds it: the structure's own
// symmetry, named by the symbol that it is read with. The symbol's centring translations join
// the operators, as a file may leave them out. False when the operators do not close (the
// group they make holds operators the file does not list).
bool untabulated_group_of_operators(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                    SpaceGroup_Tools::SpaceGroup_Record& found) {
    if (of_symbol.SG_NUMBER == 0 || ops.empty()) return false;
    const std::vector<SpaceGroup_Tools::Vec3> lattice = lattice_of(of_symbol);
    std::vector<std::string> generators = ops;
    std::set<CosetKey> listed;
    for (const std::string& text : ops) {
        SpaceGroup_Tools::SymOp_Record op;
        SpaceGroup_Tools::Read_SymOp_Text(text, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        if (SpaceGroup_Tools::Err_SpaceGroup) return false;
        listed.insert(coset_key(op, lattice));
    }
    for (std::size_t L = 1; L < lattice.size(); ++L)
        generators.push_back(SpaceGroup_Tools::SymOp_To_Text(SpaceGroup_Tools::Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, lattice[L]));
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup("", group, std::span<const std::string>(generators), static_cast<int>(generators.size()), "gen");
    if (SpaceGroup_Tools::Err_SpaceGroup || group.GENERAL_MULTIPLICITY <= 0 || group.SG_NUMBER != 0) return false;
    if (coset_keys(group, lattice) != listed || lattice_of(group).size() != lattice.size()) return false;
    // It is the symbol's group only when it has that group's order and kinds of rotation: a
    // centric list is no setting of an acentric symbol.
    if (group.GENERAL_MULTIPLICITY != of_symbol.GENERAL_MULTIPLICITY || !same_kinds_of_rotation(group, of_symbol))
        return false;
    // The symbol stays the group's name; the Hall symbol names the origin where it can (its
    // shift is written in twelfths, after a table symbol that has none), and is left unsaid
    // otherwise.
    group.SG_NUMBER = of_symbol.SG_NUMBER;
    group.HM_SYMBOL = of_symbol.HM_SYMBOL;
    group.HALL_SYMBOL.clear();
    const auto s = origin_of_table(group, of_symbol);
    if (s && of_symbol.HALL_SYMBOL.find('(') == std::string::npos &&
        std::all_of(s->begin(), s->end(), [](int v) { return v % 2 == 0; })) {
        group.HALL_SYMBOL = base::trim(of_symbol.HALL_SYMBOL) + " (" + std::to_string((*s)[0] / 2) + " " +
                            std::to_string((*s)[1] / 2) + " " + std::to_string((*s)[2] / 2) + ")";
    }
    group.TABLE_SETTING = std::string(FILE_OPERATORS_TABLE_SETTING);
    found = std::move(group);
    return true;
}

// How the setting of a group found from operators is named after the symbol it replaces.
std::string setting_name(const SpaceGroup_Tools::SpaceGroup_Record& g) {
    const std::string hm = base::trim(g.HM_SYMBOL);
    const std::size_t colon = hm.rfind(':');
    const std::string suffix = colon == std::string::npos ? "" : base::to_upper(base::strip(hm.substr(colon + 1)));
    if (suffix == "1" || suffix == "2") return "origin choice " + suffix;
    if (suffix == "R") return "rhombohedral axes";
    if (suffix == "H") return "hexagonal axes";
    return hm;
}

// The operator list of the CIF block that holds line `line`, as the operator road reads it.
int block_operators(const std::vector<std::string>& lines, int line, int last, std::array<std::string, kMaxOperators>& ops) {
    const auto [first, end] = SF::Cif_Block_Lines(lines, line, last);
    int n_ops = 0;
    int from = first;
    std::string fault;
    SF::Scan_Cif_Symops(lines, from, end, n_ops, ops, &fault);
    // A list holding a text that is no operator says nothing of the group: the symbol stands.
    return fault.empty() ? n_ops : 0;
}

int det_of(const SpaceGroup_Tools::Rot3& r) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// A group built from its whole operator list holds them in the order given, every one counted
// as a reduced operator. The structure-factor, multiplicity and distance routines take the
// reduced set with the inversion and centring translations apart (SYMOP: the reduced set, its
// inversion images, then both moved by each centring vector), and on the whole list they count
// each centring vector twice: |F| a centring order too large. Laid out so, it is the group the
// library builds from generators. False when the operators are no such set (left as they were).
bool lay_out_reduced(SpaceGroup_Tools::SpaceGroup_Record& g) {
    const int total = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    if (total < 1) return false;
    std::vector<Op> all;
    for (int k = 0; k < total; ++k) {
        const SpaceGroup_Tools::SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        all.push_back({op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}});
    }
    const SpaceGroup_Tools::Rot3 unit = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const SpaceGroup_Tools::Rot3 minus = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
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
        g.SYMOPSYMB[k] = SpaceGroup_Tools::SymOp_To_Text(laid[k].r, as_vector(laid[k].t));
    }
    g.NUM_REDUCED_OPS = static_cast<int>(n);
    g.NUM_CENTRING = static_cast<int>(centring.size());
    g.LATT_TRANS.clear();
    for (const std::array<long, 3>& c : centring) g.LATT_TRANS.push_back(as_vector(c));
    g.CENTRE_CODE = !centric ? 1 : at_origin ? 2 : 0;
    g.CENTRE_AT = {};
    if (centric && !at_origin)
        for (std::size_t i = 0; i < 3; ++i) g.CENTRE_AT[i] = static_cast<float>(static_cast<double>(inversion->t[i]) / 2880.0);
    g.CENTROSYMMETRY = std::string(SpaceGroup_Tools::Centrosymmetry_Texts[static_cast<std::size_t>(g.CENTRE_CODE)]);
    return true;
}

}  // namespace

void cell_ops::named_as(SpaceGroup_Tools::SpaceGroup_Record& group, const SpaceGroup_Tools::SpaceGroup_Record& named_by) {
    group.SG_NUMBER = named_by.SG_NUMBER;
    group.HM_SYMBOL = named_by.HM_SYMBOL;
    group.HALL_SYMBOL.clear();
    for (auto [to, from] : {std::pair{&group.CRYS_SYSTEM, &named_by.CRYS_SYSTEM},
                            std::pair{&group.LAUE_SYMBOL, &named_by.LAUE_SYMBOL},
                            std::pair{&group.POINT_GROUP, &named_by.POINT_GROUP}})
        if (base::is_blank(*to)) *to = *from;
    // On a cell of another volume (a primitive cell of F d -3 m, a supercell) the letter of its
    // centring on these axes names another lattice (cP for cF): the lattice is the one of the
    // group it is. The letter stays, the centring the LATT card and the reflection rules use.
    if (std::max(group.NUM_CENTRING, 1) != std::max(named_by.NUM_CENTRING, 1) && !base::is_blank(named_by.LATTICE_SYMBOL))
        group.LATTICE_SYMBOL = named_by.LATTICE_SYMBOL;
    group.TABLE_SETTING = std::string(FILE_OPERATORS_TABLE_SETTING);
}

bool GROUP_OF_WHOLE_OPERATORS(const std::vector<std::string>& texts, const SpaceGroup_Tools::SpaceGroup_Record& named_by,
                              SpaceGroup_Tools::SpaceGroup_Record& group) {
    group = SpaceGroup_Tools::SpaceGroup_Record{};
    const int n = static_cast<int>(texts.size());
    // A cell k times the volume of `named_by`'s holds its operators k times over, moved by the
    // lattice translations that the larger cell adds; one k times smaller a k-th of them.
    const int order = named_by.GENERAL_MULTIPLICITY;
    if (named_by.SG_NUMBER == 0 || n < 1 || order < 1 || texts.size() > kMaxOperators ||
        !((n % order == 0 && n / order <= 4) || (order % n == 0 && order / n <= 4)))
        return false;
    SpaceGroup_Tools::SpaceGroup_Record built;
    SpaceGroup_Tools::Set_SpaceGroup("", built, std::span<const std::string>(texts), n, "FIX");
    const bool ok = !SpaceGroup_Tools::Err_SpaceGroup && built.GENERAL_MULTIPLICITY == n;
    SpaceGroup_Tools::Clear_Sym_Error();
    if (!ok) return false;
    // The list must be a group: every product one of its operators.
    const std::set<OperatorKey> keys = keys_of(built);
    if (keys.size() != texts.size()) return false;
    std::vector<Op> ops;
    for (const SpaceGroup_Tools::SymOp_Record& op : built.SYMOP)
        ops.push_back({op.ROT_MATRIX, {in_cell(op.TRANS_VECTOR[0]), in_cell(op.TRANS_VECTOR[1]), in_cell(op.TRANS_VECTOR[2])}});
    for (const Op& a : ops)
        for (const Op& b : ops)
            if (!keys.contains(key_of(product(a, b)))) return false;
    if (!lay_out_reduced(built)) return false;
    // And the group it is named by: its lattice (as many operators per lattice point), its
    // centre and its kinds of rotation; on a cell of another volume, the group itself, which a
    // change of axes and origin takes to `named_by`.
    const int points = std::max(built.NUM_CENTRING, 1), named_points = std::max(named_by.NUM_CENTRING, 1);
    SpaceGroup_Tools::Mat3 matrix{};
    SpaceGroup_Tools::Vec3 origin{};
    if (n * named_points != order * points || (built.CENTRE_CODE == 1) != (named_by.CENTRE_CODE == 1) ||
        !same_kinds_of_rotation(built, named_by, named_points, points) ||
        (n != order && !SpaceGroup_Tools::Setting_Change_To_Group(built, named_by, matrix, origin)))
        return false;
    named_as(built, named_by);
    group = std::move(built);
    return true;
}

FileOperators GROUP_OF_THE_FILE_OPERATORS(const std::vector<std::string>& lines, int line, int last,
                                          const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                          SpaceGroup_Tools::SpaceGroup_Record& found, std::vector<std::string>& ops) {
    std::array<std::string, kMaxOperators> texts;
    const int n_ops = block_operators(lines, line, last, texts);
    ops.assign(texts.begin(), texts.begin() + std::max(n_ops, 0));
    return GROUP_OF_OPERATOR_TEXTS(ops, of_symbol, found);
}

FileOperators GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                      SpaceGroup_Tools::SpaceGroup_Record& found) {
    if (ops.empty()) return FileOperators::agree;
    SpaceGroup_Tools::Set_SpaceGroup("", found, std::span<const std::string>(ops), static_cast<int>(ops.size()), "gen");
    if (found.GENERAL_MULTIPLICITY <= 0 || (of_symbol.SG_NUMBER != 0 && same_operators(of_symbol, found)))
        return FileOperators::agree;
    if (found.SG_NUMBER != 0) return FileOperators::differ;
    // Rotations on axes the library cannot name from them (a three-fold axis along a): the
    // whole list, when it is the symbol's group.
    return untabulated_group_of_operators(ops, of_symbol, found) || GROUP_OF_WHOLE_OPERATORS(ops, of_symbol, found)
               ? FileOperators::untabulated
               : FileOperators::unknown;
}

std::string FILE_OPERATORS_LINE(std::string_view symbol, FileOperators verdict,
                                const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                const SpaceGroup_Tools::SpaceGroup_Record& found) {
    const std::string head = "     >> symbol " + base::strip(symbol);
    switch (verdict) {
        case FileOperators::agree: return {};
        case FileOperators::differ: return head + " read with the file's operators: " + setting_name(found);
        case FileOperators::unknown:
            return head + " kept: the file's operators differ from it and give no known setting !!";
        case FileOperators::untabulated: break;
    }
    const auto origin = origin_of_table(found, of_symbol);
    if (!origin) return head + " read with the file's operators, in another setting than the table's";
    return head + " read with the file's operators, in another origin than the table's: the table's origin is at " +
           ORIGIN_TEXT(*origin);
}

std::string ORIGIN_TEXT(const std::array<int, 3>& n24) {
    std::string at;
    for (const int v : n24) {
        if (!at.empty()) at += ',';
        at += fraction_text(v);
    }
    return at;
}

std::string ORIGIN_TEXT(const std::array<double, 3>& fractions) {
    std::string at;
    for (const double f : fractions) {
        if (!at.empty()) at += ',';
        const double v = f * 24.0;
        if (std::fabs(v - std::nearbyint(v)) < 1e-6) {
            at += fraction_text(static_cast<int>(((std::lround(v) % 24) + 24) % 24));
        } else {
            at += base::strip(base::fmt_F(static_cast<float>(f - std::floor(f)), 8, 4));
        }
    }
    return at;
}

bool NAMED_GROUP_OF_FILE_OPERATORS(const SpaceGroup_Tools::SpaceGroup_Record& group) {
    return group.SG_NUMBER != 0 && base::strip(group.TABLE_SETTING) == FILE_OPERATORS_TABLE_SETTING;
}

std::optional<std::array<int, 3>> TABLE_ORIGIN_OF_FILE_GROUP(const SpaceGroup_Tools::SpaceGroup_Record& group) {
    if (!NAMED_GROUP_OF_FILE_OPERATORS(group)) return std::nullopt;
    // The row its symbol names, as a file that carries the symbol alone is read back.
    SpaceGroup_Tools::SpaceGroup_Record table;
    SpaceGroup_Tools::Set_SpaceGroup(base::strip(group.HM_SYMBOL), table);
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup && table.GENERAL_MULTIPLICITY > 0;
    SpaceGroup_Tools::Clear_Sym_Error();
    return built ? origin_of_table(group, table) : std::nullopt;
}

FileOperators TABLE_GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& generated,
                                            SpaceGroup_Tools::SpaceGroup_Record& table, SpaceGroup_Tools::SpaceGroup_Record& found) {
    const int n = std::min(generated.GENERAL_MULTIPLICITY, static_cast<int>(generated.SYMOP.size()));
    if (ops.empty() || n <= 0 || generated.SG_NUMBER != 0) return FileOperators::unknown;
    // The table row must hold the very rotations and lattice of the group: only its
    // translations may be those of another origin.
    const auto rotations = [](const SpaceGroup_Tools::SpaceGroup_Record& g) {
        std::set<SpaceGroup_Tools::Rot3> set;
        const int m = std::min(g.GENERAL_MULTIPLICITY, static_cast<int>(g.SYMOP.size()));
        for (int k = 0; k < m; ++k) set.insert(g.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX);
        return set;
    };
    const std::set<SpaceGroup_Tools::Rot3> wanted = rotations(generated);
    const std::string letter = base::trim(generated.LATTICE_LETTER);
    const int point_group = SpaceGroup_Tools::Point_Group_Index_Of_Symbol(base::trim(generated.POINT_GROUP));
    SpaceGroup_Tables::Fill_Setting_Table();
    for (int row = 1; row <= SpaceGroup_Tables::Num_Settings; ++row) {
        const SpaceGroup_Tables::SpaceGroup_Setting_Record& r = SpaceGroup_Tables::Setting_Row(row);
        if (point_group != 0 && r.PG_Index != point_group) continue;
        const std::string_view hall = r.Hall_Symbol.substr(r.Hall_Symbol.starts_with('-') ? 1 : 0, 1);
        if (!base::iequal_trim(hall, letter)) continue;
        SpaceGroup_Tools::SpaceGroup_Record candidate;
        SpaceGroup_Tools::Set_SpaceGroup(r.Hall_Symbol, candidate, std::nullopt, std::nullopt, "HAL");
        if (SpaceGroup_Tools::Err_SpaceGroup || candidate.GENERAL_MULTIPLICITY != n || rotations(candidate) != wanted ||
            !origin_of_table(generated, candidate))
            continue;
        if (GROUP_OF_OPERATOR_TEXTS(ops, candidate, found) != FileOperators::untabulated) return FileOperators::unknown;
        table = std::move(candidate);
        return FileOperators::untabulated;
    }
    return FileOperators::unknown;
}

FileOperators WHOLE_GROUP_OF_OPERATOR_TEXTS(const std::vector<std::string>& ops, SpaceGroup_Tools::SpaceGroup_Record& table,
                                            SpaceGroup_Tools::SpaceGroup_Record& found) {
    const int n = static_cast<int>(ops.size());
    if (n < 1 || static_cast<std::size_t>(n) > kMaxOperators) return FileOperators::unknown;
    const auto take = [&](SpaceGroup_Tools::SpaceGroup_Record& candidate, SpaceGroup_Tools::SpaceGroup_Record& whole) {
        table = std::move(candidate);
        found = std::move(whole);
        return FileOperators::untabulated;
    };
    // The group on its own cell first; the groups of a cell two to four times as large or as
    // small, as a file written on a supercell or a primitive cell holds them
    // (Setting_Change_To_Group searches no other), are kept for after.
    std::vector<SpaceGroup_Tools::SpaceGroup_Record> other_volume;
    for (int number = 1; number <= 230; ++number) {
        SpaceGroup_Tools::SpaceGroup_Record candidate;
        SpaceGroup_Tools::Set_SpaceGroup(std::to_string(number), candidate);
        const int order = candidate.GENERAL_MULTIPLICITY;
        const bool built = !SpaceGroup_Tools::Err_SpaceGroup && order > 0;
        SpaceGroup_Tools::Clear_Sym_Error();
        if (built && order != n && ((n % order == 0 && n / order <= 4) || (order % n == 0 && order / n <= 4)))
            other_volume.push_back(std::move(candidate));
        SpaceGroup_Tools::SpaceGroup_Record whole;
        if (!built || order != n || !GROUP_OF_WHOLE_OPERATORS(ops, candidate, whole)) continue;
        // Order, lattice, centre and kinds of rotation leave groups of one class apart (P 63 m c
        // and P 63 c m): the list is the group whose standard setting a change of axes and
        // origin makes of it (which GROUP_OF_WHOLE_OPERATORS asks of another volume itself).
        SpaceGroup_Tools::Mat3 matrix{};
        SpaceGroup_Tools::Vec3 origin{};
        if (!SpaceGroup_Tools::Setting_Change_To_Group(whole, candidate, matrix, origin)) continue;
        return take(candidate, whole);
    }
    // The nearest volume first.
    for (const int times : {2, -2, 3, -3, 4, -4})
        for (SpaceGroup_Tools::SpaceGroup_Record& candidate : other_volume) {
            const int order = candidate.GENERAL_MULTIPLICITY;
            SpaceGroup_Tools::SpaceGroup_Record whole;
            if ((times > 0 ? order * times == n : n * -times == order) && GROUP_OF_WHOLE_OPERATORS(ops, candidate, whole))
                return take(candidate, whole);
        }
    return FileOperators::unknown;
}

namespace {

// The three comma-separated parts of a change of basis, "1/2*y+1/2*z,-1/2*y+1/2*z,x" or
// "a+c,a-c,b+1/4": each part's coefficients of the three letters (the rows) and its constant,
// a coefficient or a constant in any form Read_Fraction_Value reads ("2", "1/2", "0.5"), with
// or without a '*' before its letter, or over its letter ("a/2", "3b/4"). False for a part of no letter, a letter twice in a part
// or a term that does not read.
bool linear_triplet(std::string_view text, std::string_view letters, std::array<std::array<double, 3>, 3>& rows,
                    std::array<double, 3>& constants) {
    rows = {};
    constants = {};
    std::size_t row = 0, from = 0;
    Text_Tools::Clear_Text_Error();
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != ',') continue;
        if (row > 2) return false;
        std::string part;
        for (const char c : text.substr(from, at - from))
            if (c != ' ' && c != '*') part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::array<bool, 3> seen{};
        // The terms begin at each sign after the first character.
        for (std::size_t b = 0; b < part.size();) {
            std::size_t e = b + 1;
            while (e < part.size() && part[e] != '+' && part[e] != '-') ++e;
            std::string term = part.substr(b, e - b);
            b = e;
            const std::size_t letter = term.find_first_of(letters);
            if (letter == std::string::npos) {
                constants[row] += Text_Tools::Read_Fraction_Value(term);
                continue;
            }
            const std::size_t k = letters.find(term[letter]);
            if (seen[k] || term.find_first_of(letters, letter + 1) != std::string::npos) return false;
            seen[k] = true;
            term.erase(letter, 1);
            // "a/2" and "-b/2", as the library's setting texts write a half: a unit over 2.
            if (letter < term.size() && term[letter] == '/' && (letter == 0 || term[letter - 1] == '+' || term[letter - 1] == '-'))
                term.insert(letter, 1, '1');
            rows[row][k] = Text_Tools::Read_Fraction_Value(term);
        }
        if (seen == std::array<bool, 3>{}) return false;
        ++row;
        from = at + 1;
    }
    const bool read = row == 3 && !Text_Tools::Err_Text;
    Text_Tools::Clear_Text_Error();
    return read;
}

}  // namespace

bool SYMBOL_AND_CHANGE_OF_BASIS(std::string_view text, std::string& table, std::array<std::array<float, 3>, 3>& axes,
                                std::array<float, 3>& shift) {
    const std::string s = base::strip(text);
    const std::size_t open = s.rfind('(');
    if (s.empty() || s.back() != ')' || open == std::string::npos || open == 0) return false;
    const std::string basis = s.substr(open + 1, s.size() - open - 2);
    const bool abc = basis.find_first_of("abcABC") != std::string::npos;
    const bool xyz = basis.find_first_of("xyzXYZ") != std::string::npos;
    if (abc == xyz) return false;
    // The new edges as rows of the old ones, or the new coordinates as rows of the old ones;
    // the constants the shift.
    std::array<std::array<double, 3>, 3> m{};
    std::array<double, 3> constants{};
    if (!linear_triplet(basis, abc ? "abc" : "xyz", m, constants)) return false;
    MATH_MODULE::Mat3 M{}, Mit{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            M(i, j) = static_cast<float>(m[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    if (!(std::fabs(MATRIX_MODULE::MATRIX_DETERMINANT_33(M)) > 1e-6f) || MATRIX_MODULE::GET_MIT(M, Mit) != 0) return false;
    // "c,a,b+1/4": the rows are the new edges and the constants the old coordinates of the new
    // origin's shift (x = M^T x' + t), so x' = (M^T)^-1 x - (M^T)^-1 t. "z-1/4,x,y": the new
    // coordinates themselves, x' = R x + t, whose edges are (R^T)^-1.
    for (int i = 1; i <= 3; ++i) {
        double v = 0.0;
        for (int k = 1; k <= 3; ++k) v -= Mit(i, k) * constants[static_cast<std::size_t>(k - 1)];
        const auto r = static_cast<std::size_t>(i - 1);
        shift[r] = static_cast<float>(abc ? v : constants[r]);
        for (int j = 1; j <= 3; ++j) axes[r][static_cast<std::size_t>(j - 1)] = abc ? M(i, j) : Mit(i, j);
    }
    table = base::strip(s.substr(0, open));
    return true;
}

std::string r_symbol_on_cell_axes(std::string_view symbol, const std::array<float, 6>& cell) {
    const std::string s = base::strip(symbol);
    if (s.empty() || base::upper(s[0]) != 'R' || s.find(':') != std::string::npos) return s;
    const auto near = [](float u, float v, float tolerance) { return std::fabs(u - v) <= tolerance; };
    const float length = 0.002f * cell[0];
    const bool rhombohedral = near(cell[0], cell[1], length) && near(cell[0], cell[2], length) &&
                              near(cell[3], cell[4], 0.1f) && near(cell[3], cell[5], 0.1f) && !near(cell[3], 90.0f, 0.1f);
    return rhombohedral ? s + ":R" : s;
}
