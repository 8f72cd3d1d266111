// The structure CIF reader: title, cell, space group and atoms of a CIF into the current model.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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
#include "src/read_CIF_file/model_sites.h"
#include "src/kept_model.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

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
// The same line as a remark: said, the step's result left alone.
void remark_say(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }

// The file's lines, each read whole up to the longest line CIF 1.1 allows (the check of every
// CIF reader refuses a file with a longer one), tabs turned into blanks (a CIF written with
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
    Text_Tools::Read_File_Lines(name, count, lines, Text_Tools::Cif_Line_Length);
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
    if (symbol.size() >= 2 && symbol[1] != ' ') symbol = symbol.substr(0, 1) + " " + symbol.substr(1);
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

// The group of a symbol with its change of basis (GROUP_OF_SYMBOL_AND_BASIS), said when read.
BasisSymbol group_of_symbol_and_basis(const std::string& text, bool hall) {
    const BasisSymbol basis = GROUP_OF_SYMBOL_AND_BASIS(text, hall);
    if (basis == BasisSymbol::read && GLOBAL_VARIABLES::ON_SCREEN) {
        say("");
        say("     >> symbol " + text + " read in the setting its change of basis gives");
    }
    return basis;
}

// The space-group items of a file as the reader takes them: the Hermann-Mauguin symbol in
// the form Set_SpaceGroup takes, else the quoted Hall symbol; the operator list that the
// group is read from, or the symbol checked against (the list of the symbol's block, read
// once for both), and why it can not be read: "" when it can.
struct GroupItems {
    std::string hm;
    std::string hm_text;  // the symbol as the file gives it, its change of basis included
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
    std::string value;
    SF::Scan_Cif_HM_Symbol(lines, hm_line, last, symbol, &g.hm_found, &g.hexagonal, &value);
    // The scan ends a symbol at ":2", and a change of basis after it with it ('F d -3 m :2
    // (-x+y+z,x-y+z,x+y-z)'): the symbol with its change of basis is the item's whole value,
    // wherever it stands.
    std::string table;
    std::array<std::array<float, 3>, 3> axes{};
    std::array<float, 3> shift{};
    g.hm_text = SYMBOL_AND_CHANGE_OF_BASIS(value, table, axes, shift) ? value : base::strip(symbol);
    g.hm = group_symbol(symbol);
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
        g.hall = base::trim(symbol);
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

// The group the block's operator list makes by itself, as a file without a symbol gives it:
// without a group number either, the group of the 230 that the whole list is on its axes and
// origin, as a SHELX file's operators are read.
SpaceGroup_Tools::SpaceGroup_Record group_of_listed_operators(const std::vector<std::string>& lines, int last,
                                                              const std::array<std::string, kMaxOperators>& ops,
                                                              int n_ops) {
    SpaceGroup_Tools::SpaceGroup_Record group;
    group_of_operators(ops, n_ops, group);
    if (group.SG_NUMBER == 0) group_of_numbered_operators(lines, last, ops, n_ops, group);
    if (group.SG_NUMBER == 0 && n_ops > 0) {
        SpaceGroup_Tools::SpaceGroup_Record table, found;
        const std::vector<std::string> texts(ops.begin(), ops.begin() + n_ops);
        if (WHOLE_GROUP_OF_OPERATOR_TEXTS(texts, table, found) == FileOperators::untabulated) group = std::move(found);
    }
    return group;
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

BasisSymbol GROUP_OF_SYMBOL_AND_BASIS(const std::string& text, bool hall) {
    using namespace GLOBAL_VARIABLES;
    std::string table;
    std::array<std::array<float, 3>, 3> axes{};
    std::array<float, 3> shift{};
    if (!SYMBOL_AND_CHANGE_OF_BASIS(text, table, axes, shift)) return BasisSymbol::none;
    if (hall) {
        SpaceGroup_Tools::Set_SpaceGroup_From_Hall_Item(table, SPG);
    } else {
        SpaceGroup_Tools::Set_SpaceGroup(group_symbol(table), SPG);
    }
    MATH_MODULE::Mat3 M{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M(i + 1, j + 1) = axes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    // A symbol the table does not hold names no group, with or without a change of basis.
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup && SPG.SG_NUMBER != 0;
    SpaceGroup_Tools::Clear_Sym_Error();
    if (!built) {
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
        return BasisSymbol::none;
    }
    SpaceGroup_Tools::SpaceGroup_Record carried;
    const bool read = CARRY_GROUP(M, shift, carried, true) && carried.SG_NUMBER != 0;
    SpaceGroup_Tools::Clear_Sym_Error();
    SPG = read ? std::move(carried) : SpaceGroup_Tools::SpaceGroup_Record{};
    return read ? BasisSymbol::read : BasisSymbol::refused;
}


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
        // CELL of a file asks for its cell alone: the file is refused by name, the cell in use
        // stays and the run goes on.
        if (cell_only) {
            STRUCTURE_READ::said_refused(name, "no lines can be read");
            last_read_refused = true;
            return false;
        }
        say(" > No lines can be read. Program will be stopped");
        base::stop_on_failure();
    }
    // A file that is no CIF would make a model of what its bytes happen to hold. CELL of it is
    // refused by name, as a file without lines is, and the run goes on.
    if (cell_only) {
        if (const std::string fault = cif_file_fault(name); !fault.empty()) {
            STRUCTURE_READ::said_refused(name, "it is not a CIF file: " + fault);
            last_read_refused = true;
            return false;
        }
    } else if (!cif_file_check(name)) {
        say(" > Program will be stopped");
        base::stop_on_failure();
    }
    std::vector<std::string> file_cif = read_lines(name, nb_lines);
    // The lines are scanned once for every reader of the read.
    std::optional<SF::Cif_Lines_Scan> scanned;
    scanned.emplace(file_cif);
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
            scanned.reset();
            file_cif = read_lines(name, nb_lines);
            scanned.emplace(file_cif);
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
    // CELL of the file asks for its cell: one it lacks, whole or in part, refuses it by name, and
    // the cell in use stays (the items it lacks would hold 1 or 90).
    if (cell_only && !complete()) {
        if (ON_SCREEN) remark_say("     >> Cell parameters missing in the CIF file: " + cell_items_missing + " !!");
        std::array<float, 6> given_cell;
        for (std::size_t i = 0; i < given_cell.size(); ++i) given_cell[i] = given[i] ? param[i] : CELL_VALUE_NOT_GIVEN;
        take_file_cell(name, "the _cell items", given_cell, &param_esd, true);
        return refuse("");
    }
    // Without all six cell items there is no cell to place the atoms in: the whole read gives
    // no structure, as the other readers' files without a cell.
    if (whole && !FCF_PLOT_STL && !complete()) {
        if (ON_SCREEN) remark_say("     >> Cell parameters missing in the CIF file: " + cell_items_missing + " !!");
        return refuse("");
    }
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
    if (!KEYWORD_CELL && ON_SCREEN) remark_say("     >> Cell parameters missing in the CIF file: " + cell_items_missing + " !!");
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
    // The group was read in the setting its symbol's change of basis gives (and the file's
    // operators, if any, are that group's).
    BasisSymbol basis = BasisSymbol::none;
    if (!symbol.empty()) {
        basis = group_of_symbol_and_basis(items.hm_text, false);
        if (basis == BasisSymbol::none) SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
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
            basis = group_of_symbol_and_basis(symbol, true);
            if (basis == BasisSymbol::none) SpaceGroup_Tools::Set_SpaceGroup_From_Hall_Item(symbol, SPG);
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
                    remark_say("     >> No symmetry operator: Space group can not be deduced !!");
                    say("");
                }
                return true;
            }
            keep_file_operators(ops, n_ops);
            SPG = group_of_listed_operators(file_cif, nb_lines, ops, n_ops);
            if (report()) {
                say("");
                remark_say(SPG.SG_NUMBER != 0 ? "     >> Space group deduced from symmetry operators list !!"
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
        if (verdict != FileOperators::agree && basis == BasisSymbol::read) basis = BasisSymbol::none;
        // A symbol that cannot be read, or that names operators the list makes no known
        // setting of, gives way to the list when the list is a whole group by itself: the
        // structure's symmetry is its operators.
        SpaceGroup_Tools::SpaceGroup_Record listed;
        const bool gives_way =
            !ops.empty() && (SPG.SG_NUMBER == 0 || verdict == FileOperators::unknown) &&
            (listed = group_of_listed_operators(file_cif, nb_lines, items.ops, items.n_ops)).SG_NUMBER != 0 &&
            listed.GENERAL_MULTIPLICITY == items.n_ops;
        if (gives_way) {
            SpaceGroup_Tools::Clear_Sym_Error();
            if (ON_SCREEN) {
                say("");
                remark_say("     >> symbol " + (symbol == items.hm ? items.hm_text : symbol) +
                    (SPG.SG_NUMBER == 0 ? " not read" : " names other operators than the file's") +
                    ": the space group is the one of the file's operators");
            }
            SPG = std::move(listed);
            keep_file_operators(items.ops, items.n_ops);
        } else if (verdict != FileOperators::agree && ON_SCREEN) {
            say("");
            say(FILE_OPERATORS_LINE(symbol, verdict, SPG, from_ops));
        }
        if (!gives_way && (verdict == FileOperators::differ || verdict == FileOperators::untabulated)) {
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
        const std::string setting = SYMBOL_NAMES_THE_SETTING() ? ""
                                    : basis == BasisSymbol::read
                                        ? " (the setting of its symbol's change of basis, which no table row holds)"
                                        : " (the file's operators, in a setting no table row holds)";
        remark_say(SPG.SG_NUMBER != 0              ? "  . SPACE GROUP: " + SPACE_GROUP_SYMBOL + setting
            : basis == BasisSymbol::refused ? "     >> symbol " + (symbol == items.hm ? items.hm_text : symbol) +
                                                  " not read: its group does not follow the axes and origin of its change"
                                                  " of basis !!"
                                            : std::string("     >> Unknown space group !!"));
    }

    // Atoms, as read above; the values they could not take are named.
    LIBRARY_ATOMS = std::move(site_atoms);
    for (const std::string& line : unread) IO_MODULE::WRITE_INFO("! " + line);
    NB_ATOM = std::min(n_read, kMaxAtoms);
    if (n_read > kMaxAtoms && ON_SCREEN) {
        remark_say("     >> " + std::to_string(n_read) + " atoms in the CIF file: only the first " + std::to_string(kMaxAtoms) +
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

const std::string& CIF_CELL_ITEMS_MISSING() { return cell_items_missing; }

bool CIF_STRUCTURE_READ() {
    using namespace GLOBAL_VARIABLES;
    return !last_read_refused && KEYWORD_CELL && (SPG.SG_NUMBER != 0 || NB_SYMM_OP > 0);
}
