// The structure CIF reader: title, cell, space group and atoms of a CIF into the current model.
#include <algorithm>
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
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/cif_text.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/read_CIF_file.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file/model_sites.h"
#include "src/kept_model.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

namespace SF = StructureFile_Tools;

// The unit on which the item getters and NUMBER_LINES_VQ open a CIF.
constexpr int kItemUnit = 61;
constexpr int kMaxAtoms = 2000;
constexpr int kMaxOperators = 192;
// B = 8 pi^2 U in the application.
constexpr float kBOverU = 78.95684f;

// The cell items the file read last left out, as CIF_CELL_ITEMS_MISSING gives them.
std::string cell_items_missing;
// The file read last was refused: it gave no model to write.
bool last_read_refused = false;

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

// The file's lines, each cut to 256 characters, tabs turned into blanks (a CIF written with
// tabs reads as one written with blanks).
std::vector<std::string> read_lines(const std::string& name, int count) {
    std::vector<std::string> lines;
    try {
        lines.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        GLOBAL_VARIABLES::IER = 1;
        WRITE_ALLOC_ERROR("file_cif");
    }
    GLOBAL_VARIABLES::IER = 0;
    Text_Tools::Read_File_Lines(name, count, lines, SF::File_Line_Length);
    lines.resize(static_cast<std::size_t>(count));
    for (std::string& line : lines) std::replace(line.begin(), line.end(), '\t', ' ');
    return lines;
}

// The symbol as Set_SpaceGroup takes it: "::R" as ":R", a ":H" setting dropped, ":1" and ":R"
// kept right after the symbol and any other setting dropped, a blank after the lattice letter,
// no parentheses ("P21/c" gives "P 21/c", "P 4(2)/n" "P 42/n").
std::string group_symbol(std::string symbol) {
    for (std::size_t p; (p = symbol.find("::R")) != std::string::npos;) symbol.replace(p, 3, ":R");
    if (const int p = base::index(symbol, ":H"); p > 0) symbol = base::substr(symbol, 1, p - 2);
    if (const int p = base::index(symbol, ":"); p > 0) {
        const std::string setting = base::to_upper(base::strip(base::substr_from(symbol, p + 1)));
        symbol = base::trim(base::substr(symbol, 1, p - 1));
        if (setting == "1" || setting == "R") symbol += ":" + setting;
    }
    if (symbol.size() >= 2 && symbol[1] != ' ') symbol = base::cut(symbol.substr(0, 1) + " " + symbol.substr(1), 40);
    std::erase(symbol, '(');
    std::erase(symbol, ')');
    return base::trim(symbol);
}

// A file that gives no group leaves no crystal system or lattice of the model before it: they
// came from that model's group, and the cell report would pair them with this file's cell.
// They stand as before any group was known.
void no_group_read() {
    using namespace GLOBAL_VARIABLES;
    const UNIT_CELL_RECORD fresh;
    UNIT_CELL.SYSTEM_NAME = fresh.SYSTEM_NAME;
    UNIT_CELL.LATTICE = fresh.LATTICE;
    CRYSTAL_SYSTEM = "?";
}

// The operators of SPG as the model's operator texts.
void operators_of_group() {
    using namespace GLOBAL_VARIABLES;
    NB_SYMM_OP = std::min(SPG.GENERAL_MULTIPLICITY, kMaxOperators);
    for (int i = 1; i <= NB_SYMM_OP; ++i)
        CAR_SYMOP(i) = base::trim(base::cut(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)], 60));
}

// An operator as a key that is the same for every operator of its coset of the lattice
// translations given: the rotation and, of the translations it takes with those vectors, the
// least in 48ths of the cell edges (every translation of a space group is a multiple of 1/48).
using OperatorKey = std::array<int, 12>;
OperatorKey coset_key(const SpaceGroup_Tools::SymOp_Record& op, const std::vector<SpaceGroup_Tools::Vec3>& lattice) {
    OperatorKey best{};
    bool first = true;
    for (const SpaceGroup_Tools::Vec3& c : lattice) {
        OperatorKey key{};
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
std::set<OperatorKey> coset_keys(const SpaceGroup_Tools::SpaceGroup_Record& g, const std::vector<SpaceGroup_Tools::Vec3>& lattice) {
    std::set<OperatorKey> set;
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
    const std::set<OperatorKey> wanted = coset_keys(table, lattice);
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

// The group the file's operators close into, when no table row holds it: the structure's own
// symmetry, named by the symbol that it is read with. The symbol's centring translations join
// the operators, as a file may leave them out. False when the operators do not close (the
// group they make holds operators the file does not list).
bool untabulated_group_of_operators(const std::vector<std::string>& ops, const SpaceGroup_Tools::SpaceGroup_Record& of_symbol,
                                    SpaceGroup_Tools::SpaceGroup_Record& found) {
    if (of_symbol.SG_NUMBER == 0 || ops.empty()) return false;
    const std::vector<SpaceGroup_Tools::Vec3> lattice = lattice_of(of_symbol);
    std::vector<std::string> generators = ops;
    std::set<OperatorKey> listed;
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
    SF::Scan_Cif_Symops(lines, from, end, n_ops, ops);
    return n_ops;
}

// The space-group items of a file as the reader takes them: the Hermann-Mauguin symbol in
// the form Set_SpaceGroup takes, else the quoted Hall symbol; the operator list that the
// group is read from, or the symbol checked against (the list of the symbol's block, read
// once for both), and why it can not be read: "" when it can.
struct GroupItems {
    std::string hm;
    bool hm_found = false, hexagonal = false;
    std::string hall;
    std::array<std::string, kMaxOperators> ops;
    int n_ops = 0;
    std::string operators_fault;
};

GroupItems group_items(const std::vector<std::string>& lines, int last) {
    GroupItems g;
    std::string symbol;
    int hm_line = 1, hall_line = 1;
    SF::Scan_Cif_HM_Symbol(lines, hm_line, last, symbol, &g.hm_found, &g.hexagonal);
    g.hm = group_symbol(base::cut(symbol, 40));
    // A quoted '?' is a symbol left unsaid (written beside operators the symbol would belie).
    if (g.hm == "?") {
        g.hm.clear();
        g.hm_found = false;
    }
    int from = 1, end = last;
    if (!g.hm.empty()) {
        std::tie(from, end) = SF::Cif_Block_Lines(lines, hm_line, last);
    } else {
        SF::Scan_Cif_Hall(lines, hall_line, last, symbol);
        g.hall = base::trim(base::cut(symbol, 40));
        if (g.hall == "?") g.hall.clear();
        if (!g.hall.empty()) std::tie(from, end) = SF::Cif_Block_Lines(lines, hall_line, last);
    }
    SF::Scan_Cif_Symops(lines, from, end, g.n_ops, g.ops, &g.operators_fault);
    return g;
}

// The group the operator texts read from the file make.
void group_of_operators(const std::array<std::string, kMaxOperators>& ops, int n_ops,
                        SpaceGroup_Tools::SpaceGroup_Record& group) {
    const std::vector<std::string> generators(ops.begin(), ops.begin() + n_ops);
    SpaceGroup_Tools::Set_SpaceGroup("", group, std::span<const std::string>(generators), n_ops, "gen");
}

// Operators on axes the library cannot name from them (a file written with '?' for a symbol
// that names the group on other axes only), named by the block's group number when they are a
// group of that number.
void group_of_numbered_operators(const std::vector<std::string>& lines, int last,
                                 const std::array<std::string, kMaxOperators>& ops, int n_ops,
                                 SpaceGroup_Tools::SpaceGroup_Record& group) {
    int from = 1, number = 0;
    SF::Scan_Cif_IT_Number(lines, from, last, number);
    if (number < 1 || number > 230) return;
    SpaceGroup_Tools::SpaceGroup_Record numbered;
    SpaceGroup_Tools::Set_SpaceGroup(std::to_string(number), numbered);
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup && numbered.GENERAL_MULTIPLICITY > 0;
    SpaceGroup_Tools::Clear_Sym_Error();
    if (!built) return;
    SpaceGroup_Tools::SpaceGroup_Record found;
    const std::vector<std::string> texts(ops.begin(), ops.begin() + std::max(n_ops, 0));
    if (GROUP_OF_WHOLE_OPERATORS(texts, numbered, found)) group = std::move(found);
}

// The operator texts read from the file as the model's operators.
void keep_file_operators(const std::array<std::string, kMaxOperators>& ops, int n_ops) {
    using namespace GLOBAL_VARIABLES;
    NB_SYMM_OP = n_ops;
    for (int i = 1; i <= n_ops; ++i) CAR_SYMOP(i) = base::cut(ops[static_cast<std::size_t>(i - 1)], 60);
}

// The atomic number of a chemical symbol from the element table; 0 when it holds none.
int atomic_number(const std::string& symbol) {
    std::string element;
    int z = 0;
    ElementData_Tables::Label_To_Element_Symbol(symbol, element, z);
    return z;
}

}  // namespace

bool READ_CIF_INPUT_FILE(std::string_view file_name, std::string_view mode) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_CIF_INPUT_FILE (" + base::trim(mode) + ")");

    // ON_SCREEN is put back on every way out when a pattern simulation switched it off here.
    struct ScreenGuard {
        bool restore = false;
        bool saved = false;
        ~ScreenGuard() {
            if (restore) ON_SCREEN = saved;
        }
    } screen;
    if (KEYWORD_CREATE_PAT_PRF && !PAT_PRF_OUT) {
        screen.restore = true;
        screen.saved = ON_SCREEN;
        ON_SCREEN = false;
    }
    if (EXTRACT_RES_HKL_QUIET) ON_SCREEN = false;

    const std::string mode_text = base::to_upper(base::trim(mode));
    const bool input_out = mode_text != "NO_OUT";
    const bool cell_only = mode_text == "CELL";
    const bool whole = input_out && !cell_only;
    base::close_unit(kItemUnit);
    last_read_refused = false;

    const std::string name = base::trim(file_name);
    int nb_lines = 0;
    if (cell_only) NUMBER_LINES_VQ(name, nb_lines);
    else nb_lines = Text_Tools::Count_File_Lines(name);
    if (nb_lines == 0) {
        say(" > No lines can be read. Program will be stopped");
        base::stop_program();
    }
    // A file that is no CIF would make a model of what its bytes happen to hold.
    if (!cif_file_check(name)) {
        say(" > Program will be stopped");
        base::stop_program();
    }
    std::vector<std::string> file_cif = read_lines(name, nb_lines);
    const auto report = [] { return ON_SCREEN && DETAILS_ON_SCREEN; };

    // Title and cell, read before anything is taken.
    int npos = 1;
    std::string title;
    SF::Scan_Cif_Title(file_cif, npos, nb_lines, title);
    std::array<float, 6> param{}, param_esd{};
    std::array<bool, 6> given{};
    std::array<std::string, 6> no_number;
    npos = 1;
    SF::Scan_Cif_Cell(file_cif, npos, nb_lines, param, &param_esd, &given, &no_number);
    const auto complete = [&] { return std::all_of(given.begin(), given.end(), [](bool g) { return g; }); };
    // A file may write its volume before some cell item: the whole file then decides.
    if (cell_only && !complete()) {
        const int all = Text_Tools::Count_File_Lines(name);
        if (all > nb_lines) {
            nb_lines = all;
            file_cif = read_lines(name, nb_lines);
            npos = 1;
            SF::Scan_Cif_Cell(file_cif, npos, nb_lines, param, &param_esd, &given, &no_number);
        }
    }
    // Kept on every road, the quiet ones included: a caller that wants only the cell must know
    // whether the file gave it, since the items it lacks hold 1 or 90.
    cell_items_missing.clear();
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i]) continue;
        cell_items_missing += (cell_items_missing.empty() ? "" : ", ") + std::string(SF::Cif_Cell_Items[i]);
        if (!no_number[i].empty()) cell_items_missing += " ('" + no_number[i] + "' is no number)";
    }

    // A file refused leaves the model as it was; it is looked at whole before anything is
    // taken. On the quiet roads only the cell was asked for: it stays the one before, and the
    // model is still whole.
    const auto refuse = [&](std::string_view fault) {
        if (!fault.empty()) STRUCTURE_READ::said_refused(name, fault);
        if (whole) structure_file_refused(name);
        last_read_refused = true;
        return false;
    };
    if (STRUCTURE_READ::said_impossible_cell(name, SF::Cif_Cell_Record, param)) return refuse("");
    // The loops and operators of the whole read are looked at before any of it is taken: a
    // loop cut inside a row, or an operator that is no operator, gives no model.
    Atom_Tools::Atom_Set site_atoms;
    std::vector<std::string> unread;
    int n_read = 0;
    GroupItems items;
    if (whole && !FCF_PLOT_STL) {
        // The loop of the atom sites is the first that names "_atom_site_label": a loop that
        // names atom sites in other items (bonds, angles) names no such item.
        SF::Clear_StructureFile_Error();
        int from = 1;
        SF::Scan_Cif_Atoms(file_cif, from, nb_lines, n_read, site_atoms, &unread);
        const std::string atoms_fault = SF::Err_StructureFile ? base::strip(SF::Err_StructureFile_Mess) : std::string();
        SF::Clear_StructureFile_Error();
        // No atom-site loop at all is the road of a file without atoms.
        if (!atoms_fault.empty() && atoms_fault != "Error reading atoms") return refuse(atoms_fault);
        items = group_items(file_cif, nb_lines);
        if (!items.operators_fault.empty()) return refuse(items.operators_fault);
    }
    if (whole) STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cif);
    MAIN_TITLE = base::cut(title, 80);
    if (input_out && report() && !cell_only) {
        say("");
        say("  . TITL: " + base::trim(MAIN_TITLE));
    }
    UNIT_CELL.PARAM = param;
    UNIT_CELL.PARAM_ESD = param_esd;
    CELL_ESD_GIVEN = true;
    CREATE_CELL_OBJECT();
    reflection_angles_outdated();
    if (!input_out) return true;

    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("no_out");
    // A cell with an item missing is not a cell: later actions would run on a 1 A cube.
    KEYWORD_CELL = complete();
    if (!KEYWORD_CELL && ON_SCREEN) say("     >> Cell parameters missing in the CIF file: " + cell_items_missing + " !!");
    if (report() && !cell_only) {
        say("");
        std::string values = "  . CELL: ", esds(10, ' ');
        for (int i = 0; i < 6; ++i) {
            values += base::fmt_F(UNIT_CELL.PARAM[static_cast<std::size_t>(i)], 10, 4);
            esds += base::fmt_F(UNIT_CELL.PARAM_ESD[static_cast<std::size_t>(i)], 10, 4);
        }
        say(values);
        say(esds);
    }
    if (cell_only || FCF_PLOT_STL) return true;

    // Space group: the Hermann-Mauguin item, else the Hall item, else the operator list.
    std::string symbol = items.hm;
    const bool hm_found = items.hm_found, hexagonal_axes = items.hexagonal;
    if (!hexagonal_axes) {
        const std::string named = symbol;
        symbol = r_symbol_on_cell_axes(symbol, UNIT_CELL.PARAM);
        if (symbol != named && ON_SCREEN) {
            say("");
            say("     >> symbol " + named + " read on the rhombohedral axes of the cell");
        }
    }
    if (!symbol.empty()) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        operators_of_group();
        if (SPG.SG_NUMBER != 0 && report()) {
            say("");
            say("     >> SPACE GROUP extracted from \"_symmetry_space_group_name_H-M\"");
            say("                               or  \"_space_group_name_H-M_alt\" CIF field");
        }
    } else {
        if (hm_found && report()) {
            say("");
            say("     >> Space group can not be extracted from \"_symmetry_space_group_name_H-M CIF\" field.");
            say("     >> Probable causes: . \"_symmetry_space_group_name_H-M CIF\" field is missing.");
            say("                         . quotes are missing in the space group symbol.");
            say("                         . presence of \"(\" and \")\" characters");
            say("                         . Bravais lattice is not separated from others symbol characters");
            say("");
        }
        symbol = items.hall;
        if (!symbol.empty()) {
            SpaceGroup_Tools::Set_SpaceGroup_From_Hall_Item(symbol, SPG);
            operators_of_group();
            if (SPG.SG_NUMBER != 0 && report()) {
                say("");
                say("     >> SPACE GROUP extracted from \"_symmetry_space_group_name_Hall\" CIF field");
            }
        } else {
            // No symbol: the operators were read from the whole file.
            const auto& ops = items.ops;
            const int n_ops = items.n_ops;
            symbol.clear();
            if (n_ops == 0) {
                // Nothing of the previous model may pass for this file's group or atoms.
                SPG = SpaceGroup_Tools::SpaceGroup_Record{};
                KEYWORD_SPGR = false;
                KEYWORD_SG_ALL = false;
                NB_ATOM = 0;
                NB_ATOMS_TYPE = 0;
                NB_SYMM_OP = 0;
                SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
                no_group_read();
                CIF_MODEL_SITES::source.clear();
                if (report()) {
                    say("");
                    say("     >> No symmetry operator: Space group can not be deduced !!");
                    say("");
                }
                return true;
            }
            keep_file_operators(ops, n_ops);
            group_of_operators(ops, n_ops, SPG);
            if (SPG.SG_NUMBER == 0) group_of_numbered_operators(file_cif, nb_lines, ops, n_ops, SPG);
            if (report()) {
                say("");
                say(SPG.SG_NUMBER != 0 ? "     >> Space group deduced from symmetry operators list !!"
                                       : "     >> Space group can not be deduced from symmetry operators list !!");
            }
        }
    }
    // A symbol stands for one setting of its group, while the block's operator list is the
    // structure's own symmetry: where they differ (an origin choice the symbol leaves unsaid, or
    // another setting), the operators decide.
    if (!symbol.empty()) {
        const std::vector<std::string> ops(items.ops.begin(), items.ops.begin() + std::max(items.n_ops, 0));
        SpaceGroup_Tools::SpaceGroup_Record from_ops;
        const FileOperators verdict = GROUP_OF_OPERATOR_TEXTS(ops, SPG, from_ops);
        if (verdict != FileOperators::agree && ON_SCREEN) {
            say("");
            say(FILE_OPERATORS_LINE(symbol, verdict, SPG, from_ops));
        }
        if (verdict == FileOperators::differ || verdict == FileOperators::untabulated) {
            SPG = std::move(from_ops);
            NB_SYMM_OP = static_cast<int>(ops.size());
            for (int i = 1; i <= NB_SYMM_OP; ++i) CAR_SYMOP(i) = base::cut(ops[static_cast<std::size_t>(i - 1)], 60);
        }
    }
    SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    KEYWORD_SPGR = KEYWORD_SG_ALL = SPG.SG_NUMBER != 0;
    // The crystal system and lattice are those of this file's group, as after a SHELX file:
    // the system of the group read before would steer the searches that start from it.
    if (!READ_CFL::system_and_lattice_of_group()) no_group_read();
    if (report()) {
        say("");
        const std::string setting = SYMBOL_NAMES_THE_SETTING() ? "" : " (the file's operators, in a setting no table row holds)";
        say(SPG.SG_NUMBER != 0 ? "  . SPACE GROUP: " + SPACE_GROUP_SYMBOL + setting
                               : std::string("     >> Unknown space group !!"));
    }

    // Atoms, as read above; the values they could not take are named.
    LIBRARY_ATOMS = std::move(site_atoms);
    for (const std::string& line : unread) IO_MODULE::WRITE_INFO("! " + line);
    NB_ATOM = std::min(n_read, kMaxAtoms);
    if (n_read > kMaxAtoms && ON_SCREEN) {
        say("     >> " + std::to_string(n_read) + " atoms in the CIF file: only the first " + std::to_string(kMaxAtoms) +
            " are kept !!");
    }
    if (NB_ATOM == 0) {
        if (!KEYWORD_OPEN_FCF && report()) {
            say("");
            say("  > No atoms founded in the CIF file !");
            say("");
        }
    } else {
        // The flags are the file's, whether the read is reported or not.
        const auto first = LIBRARY_ATOMS.ATOM.begin(), last = LIBRARY_ATOMS.ATOM.begin() + NB_ATOM;
        ALL_ATOMS_ISOTROPIC = std::none_of(first, last, [](const Atom_Tools::Atom_Record& a) { return a.ADP_KIND == "aniso"; });
        ALL_ATOMS_ANISO = std::all_of(first, last, [](const Atom_Tools::Atom_Record& a) { return a.ADP_KIND == "aniso"; });
        if (report()) {
            say("");
            IO_MODULE::WRITE_INFO("  . ATOM LIST: ");
            say("");
            const auto right = [](std::string_view t, int w) { return base::adjustr(base::pad(t, static_cast<std::size_t>(w))); };
            std::string header = std::string(12, ' ') + right("x", 10) + right("y", 10) + right("z", 10) +
                                 std::string(5, ' ') + right("Occ(%)", 10) + right("Mult", 5) + right("Ueq", 6);
            if (!ALL_ATOMS_ISOTROPIC)
                for (const char* u : {"U11", "U22", "U33", "U12", "U13", "U23"}) header += right(u, 10);
            say(header);
            say("");
        }
        THERM_UIJ = true;
        THERM_BIJ = false;
        THERM_BETA = false;
        HEAVY_ATOM_PRESENT = false;
        ElementData_Tables::Fill_ChemInfo_Table();
        ATOMIC_DATA::DEF_ATOMIC_FEATURES();
        for (int i = 1; i <= NB_ATOM; ++i) {
            const Atom_Tools::Atom_Record& a = LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)];
            ATOM_LABEL(i) = base::trim(base::cut(a.LABEL, 20));
            ATOM_TYP(i) = base::trim(base::cut(a.CHEM_SYMBOL, 2));
            ATOM_COORD(i) = a.X;
            ATOM_COORD_S(i) = a.X_STD;
            ATOM_ADP_TYPE(i) = a.ADP_KIND;
            const int z = a.Z != 0 ? a.Z : atomic_number(ATOM_TYP(i));
            if (z >= 14) HEAVY_ATOM_PRESENT = true;
            if (SPG.GENERAL_MULTIPLICITY > 0) {
                GET_SITE_MULTIPLICITY(ATOM_COORD(i), ATOM_MULT(i));
                ATOM_OCC(i) = a.OCC * static_cast<float>(SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG)) /
                              static_cast<float>(SPG.GENERAL_MULTIPLICITY);
            } else {
                // No group: the occupancy as read on a site of its own.
                ATOM_MULT(i) = 1;
                ATOM_OCC(i) = a.OCC;
            }
            ATOM_OCC_PERC(i) = a.OCC;
            if (a.ADP_KIND == "aniso") {
                ATOM_ADP_ANISO(i) = a.U;
                ATOM_UEQ(i) = CellMetrics_Tools::U_EQUIV(LIBRARY_CELL, a.U);
                ATOM_ADP_EQUIV(i) = kBOverU * ATOM_UEQ(i);
            } else {
                ATOM_ADP_EQUIV(i) = kBOverU * a.UEQ;
                ATOM_UEQ(i) = a.UEQ;
            }
            ATOM_BISO(i) = ATOM_ADP_EQUIV(i);
            if (report()) {
                // The file's own U_eq where it gives one; else the one of the tensor, which the
                // model holds (a tensor without the item would show no displacement at all).
                const float summary_ueq = a.ADP_KIND == "aniso" && !(a.UEQ > 0.0f) ? ATOM_UEQ(i) : a.UEQ;
                std::string line = "   " + base::pad(base::cut(ATOM_LABEL(i), 6), 6) + " " +
                                   base::pad(base::cut(ATOM_TYP(i), 6), 6) + "  ";
                for (int c = 0; c < 3; ++c) line += base::fmt_F(a.X[static_cast<std::size_t>(c)], 10, 5);
                line += base::fmt_F(ATOM_OCC_PERC(i), 10, 5) + base::fmt_I(ATOM_MULT(i), 4) + base::fmt_F(summary_ueq, 10, 5);
                if (a.ADP_KIND == "aniso")
                    for (const float u : a.U) line += base::fmt_F(u, 10, 5);
                say(line);
            }
        }
    }

    if (report()) GET_DIFFERENT_SPECIES();
    if (!KEYWORD_CREATE_ARCHIVE) GET_UEQ_C_MIN_MAX();
    GET_SFAC_UNIT();
    CIF_MODEL_SITES::source = NB_ATOM > 0 ? name : std::string();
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
    if (n < 1 || n > kMaxOperators) return FileOperators::unknown;
    for (int number = 1; number <= 230; ++number) {
        SpaceGroup_Tools::SpaceGroup_Record candidate;
        SpaceGroup_Tools::Set_SpaceGroup(std::to_string(number), candidate);
        const bool built = !SpaceGroup_Tools::Err_SpaceGroup && candidate.GENERAL_MULTIPLICITY == n;
        SpaceGroup_Tools::Clear_Sym_Error();
        SpaceGroup_Tools::SpaceGroup_Record whole;
        if (!built || !GROUP_OF_WHOLE_OPERATORS(ops, candidate, whole)) continue;
        // Order, lattice, centre and kinds of rotation leave groups of one class apart (P 63 m c
        // and P 63 c m): the list is the group whose standard setting a change of axes and
        // origin makes of it.
        SpaceGroup_Tools::Mat3 matrix{};
        SpaceGroup_Tools::Vec3 origin{};
        if (!SpaceGroup_Tools::Setting_Change_To_Group(whole, candidate, matrix, origin)) continue;
        table = std::move(candidate);
        found = std::move(whole);
        return FileOperators::untabulated;
    }
    return FileOperators::unknown;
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

const std::string& CIF_CELL_ITEMS_MISSING() { return cell_items_missing; }

bool CIF_STRUCTURE_READ() {
    using namespace GLOBAL_VARIABLES;
    return !last_read_refused && KEYWORD_CELL && (SPG.SG_NUMBER != 0 || NB_SYMM_OP > 0);
}
