// The loop positions of the atom-site loops and the hydrogen atoms of a CIF. The lookups of
// a refinement's archive run some twenty times over files that embed reflection files of
// hundreds of thousands of lines, so they scan the unit's lines as the item getters hold them
// in memory, and stop at the first line that answers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/IO_console.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string_view>;

// The first name of the unit's block (as the scan reads it: outside text fields, wherever it
// stands on its line), else of a block that gives to it (CIF_LINES::names_for_structure), that
// is `name` (or, with `prefix`, begins with it): its index in the scan, none when there is none.
std::size_t first_name(int unit, std::string_view name, bool prefix) {
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    for (const std::size_t k : CIF_LINES::names_for_structure(unit)) {
        const std::string_view n = scan.names()[k].name;
        if (prefix ? n.size() >= name.size() && base::iequal_trim(n.substr(0, name.size()), name) : base::iequal_trim(n, name))
            return k;
    }
    return Text_Tools::Cif_Scan::none;
}

// The loop whose header holds the name (or, with `prefix`, a name that begins with it), read by
// the one loop rule: its names over blank lines, comments and tabs, up to its first row;
// `named` is the line of the first such name of the unit's block (-1 for none). False when there
// is none, or when it stands outside a loop.
bool loop_header(int unit, std::string_view name, bool prefix, Text_Tools::Cif_Loop& loop, int& named) {
    named = -1;
    const std::size_t k = first_name(unit, name, prefix);
    if (k == Text_Tools::Cif_Scan::none) return false;
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    named = static_cast<int>(scan.names()[k].line);
    if (scan.names()[k].loop == Text_Tools::Cif_Scan::none) return false;
    loop = scan.read_loop(scan.names()[k].loop, true);
    return true;
}

// The column (from 0) of the loop's first name that is the name, or begins with it; -1.
int column_of(const Text_Tools::Cif_Loop& loop, std::string_view name, bool prefix) {
    const std::string wanted = base::to_lower(name);
    for (std::size_t c = 0; c < loop.names.size(); ++c) {
        const std::string n = base::to_lower(loop.names[c]);
        if (prefix ? base::starts_with(n, wanted) : n == wanted) return static_cast<int>(c);
    }
    return -1;
}

// Leaves the unit after the 0-based line, or at the end of the file when there is none.
void stand_after(int unit, const Lines& lines, int line) {
    CIF_LINES::stand_after(unit, line >= 0 && line < static_cast<int>(lines.size()) - 1 ? line : -1);
}

void trace(std::string_view routine, std::string_view item) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, std::string(routine) + " (" + base::trim(item) + ")");
}

// The data rows of the atom-site loop as the hydrogen routines read them: the loop with its
// type and calc-flag columns, or absent (nothing to do).
struct AtomSiteRows {
    bool present = false;
    Text_Tools::Cif_Loop loop;
};

AtomSiteRows locate_rows(int unit) {
    GET_CIF_CHAMP_NB(unit, "_atom_site_label", ATOM_SITE_NB_ITEM, ATOM_SITE_LOOP_LINE);
    if (ATOM_SITE_NB_ITEM == 0) {
        CIF_LINES::stand_after(unit, -1);
        return {};
    }
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_type_symbol", NUMOR_H_TYPE_SYMBOL);
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_calc_flag", NUMOR_CALC_FLAG);
    AtomSiteRows rows;
    // The loop of the block's atom sites; a one-row loop written as pairs as the loop rule reads it.
    const std::size_t k = first_name(unit, "_atom_site_label", false);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    if (k != Text_Tools::Cif_Scan::none && scan.names()[k].loop != Text_Tools::Cif_Scan::none) {
        rows.loop = scan.read_loop(scan.names()[k].loop);
        rows.present = true;
    } else {
        rows.present = scan.loop_for_structure({"_atom_site_label"}, rows.loop);
    }
    return rows;
}

// One row's value in a column (1-based), trimmed; blank for a column the loop does not have.
std::string column_value(const std::vector<std::string>& values, int column) {
    if (column < 1 || column > static_cast<int>(values.size())) return {};
    return base::trim(values[static_cast<std::size_t>(column - 1)]);
}

// Walks the loop's rows, their values as the loop rule reads them: each row is handed to on_row,
// which returns false to stop. Returns the 0-based index of the line of the last value of the row
// that stopped it, -1 when every row was read.
template <typename OnRow>
int scan_rows(const Text_Tools::Cif_Loop& loop, OnRow on_row) {
    const std::size_t width = loop.names.size();
    std::vector<std::string> values;
    for (std::size_t r = 0; r < loop.rows(); ++r) {
        values.assign(loop.values.begin() + static_cast<std::ptrdiff_t>(r * width),
                      loop.values.begin() + static_cast<std::ptrdiff_t>((r + 1) * width));
        if (!on_row(values)) return static_cast<int>(loop.value_lines[(r + 1) * width - 1]);
    }
    return -1;
}

// The row is a hydrogen atom's: its type symbol (in the column, from 1) is exactly "H".
bool is_hydrogen(const std::vector<std::string>& values, int type_column) {
    return column_value(values, type_column) == "H";
}

// The row's atom stands where it was calculated: its calc flag begins with "c".
bool is_calculated(const std::vector<std::string>& values, int calc_column) {
    return base::char_at(column_value(values, calc_column), 1) == 'c';
}

struct ParentClass {
    std::string_view symbol;
    std::string_view name;
    std::string_view joint;  // "" replaces the whole text
    std::string_view label;
};
const ParentClass kClasses[7] = {
    {"LI", "Lithium", "", ". Lithium:    "},     {"B", "Boron", "", ". Boron:    "},
    {"C", "Carbon", ", ", ". Carbon:   "},      {"N", "Nitrogen", ", ", ". Nitrogen: "},
    {"O", "Oxygen", " and ", ". Oxygen:   "},   {"SI", "Silicon", " and ", ". Silicon:  "},
    {"P", "Phosphorus", " and ", ". Phosphorus:  "},
};

void free_hydrogens(int unit, bool show_string) {
    const AtomSiteRows rows = locate_rows(unit);
    const Lines& lines = CIF_LINES::lines_of(unit);
    if (!rows.present) return;
    N_H_FREE = 0;
    H_FREE_COUNT.fill(0);
    H_FREE_CODE = "00000000";
    H_FREE_STRING.clear();
    std::string other_name;  // the element of the last parent of class 8

    // The type symbol of the nearest row so far whose symbol does not begin with "H": the
    // parent of the hydrogen rows that follow it. None before the first such row.
    bool parent_known = false;
    std::string parent;
    const int stop = scan_rows(rows.loop, [&](const std::vector<std::string>& values) {
        const std::string type = column_value(values, NUMOR_H_TYPE_SYMBOL);
        if (base::char_at(type, 1) != 'H') {
            parent_known = true;
            parent = type;
        }
        if (!is_hydrogen(values, NUMOR_H_TYPE_SYMBOL)) return true;
        H_ATOMS_PRESENT = true;
        if (NUMOR_CALC_FLAG == 0 || is_calculated(values, NUMOR_CALC_FLAG)) return true;
        ++N_H_FREE;
        if (!parent_known) return true;
        const std::string symbol = base::trim(base::cut(parent, 2));
        std::size_t k = 0;
        while (k < 7 && base::to_upper(symbol) != kClasses[k].symbol) ++k;
        if (k == 7) {
            std::string label = base::pad(symbol, 8);
            std::string species;
            GET_SPECIES_FROM_LABEL(label, species);
            other_name = base::pad(species, 12);
        }
        ++H_FREE_COUNT[k];
        H_FREE_CODE[k] = '1';
        return true;
    });
    stand_after(unit, lines, stop);
    if (N_H_FREE == 0) return;

    IO_MODULE::WRITE_INFO("");
    MESSAGE_TEXT = "     n_H_free = " + base::fmt_I(N_H_FREE, 3);
    IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     Free Hydrogens atoms linked to:");
    for (std::size_t k = 0; k < 8; ++k) {
        if (H_FREE_CODE[k] != '1') continue;
        const std::string name = k < 7 ? std::string(kClasses[k].name) : base::trim(other_name);
        const std::string_view joint = k < 7 ? kClasses[k].joint : std::string_view(" and ");
        if (joint.empty() || base::is_blank(H_FREE_STRING)) H_FREE_STRING = name;
        else H_FREE_STRING += std::string(joint) + name;
        const std::string label = k < 7 ? std::string(kClasses[k].label) : ". " + name + ":    ";
        MESSAGE_TEXT = "          " + label + base::fmt_I(H_FREE_COUNT[k], 3);
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    }
    IO_MODULE::WRITE_INFO("");
    if (!show_string) return;
    IO_MODULE::WRITE_INFO("     H free string: " + base::trim(H_FREE_STRING));
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

void GET_CIF_CHAMP_NUMOR(int unit, std::string_view item, int& column) {
    trace("GET_CIF_CHAMP_NUMOR", item);
    column = 0;
    const Lines& lines = CIF_LINES::lines_of(unit);
    // The first name of the loop that is the item or begins with it (the flags column of a loop
    // that has only _posn, _adp and _occupancy flags is the first of those).
    Text_Tools::Cif_Loop loop;
    int named = -1;
    const bool in_loop = loop_header(unit, base::trim_view(item), true, loop, named);
    if (named < 0) {
        IER = -1;
        return CIF_LINES::stand_after(unit, -1);
    }
    IER = 0;
    if (!in_loop) return stand_after(unit, lines, named);
    const int c = column_of(loop, base::trim_view(item), true);
    column = c + 1;
    stand_after(unit, lines, static_cast<int>(loop.name_lines[static_cast<std::size_t>(c)]));
}

void GET_CIF_CHAMP_NB(int unit, std::string_view item, int& count, int& loop_line) {
    trace("GET_CIF_CHAMP_NB", item);
    count = 0;
    loop_line = 0;
    const Lines& lines = CIF_LINES::lines_of(unit);
    const int n = static_cast<int>(lines.size());
    Text_Tools::Cif_Loop loop;
    int named = -1;
    const bool in_loop = loop_header(unit, base::trim_view(item), false, loop, named);
    if (named < 0) {
        IER = -1;
        loop_line = n;
        return CIF_LINES::stand_after(unit, -1);
    }
    if (!in_loop) {
        // The item stands outside any loop.
        IER = 0;
        return stand_after(unit, lines, named);
    }
    loop_line = static_cast<int>(loop.first_line) + 1;
    // The atom-site names that open the header; another category ends the count.
    while (count < static_cast<int>(loop.names.size()) &&
           base::starts_with(base::to_lower(loop.names[static_cast<std::size_t>(count)]), "_atom_site_"))
        ++count;
    IER = static_cast<int>(loop.rows_line) < n ? 0 : -1;
    stand_after(unit, lines, static_cast<int>(loop.rows_line));
}

void GET_CIF_NUMORS(int unit) {
    const struct {
        std::string_view item;
        int& column;
    } items[] = {
        {"_atom_site_label", NUMOR_LABEL},
        {"_atom_site_type_symbol", NUMOR_TYPE_SYMBOL},
        {"_atom_site_fract_x", NUMOR_FRACT_X},
        {"_atom_site_fract_y", NUMOR_FRACT_Y},
        {"_atom_site_fract_z", NUMOR_FRACT_Z},
        {"_atom_site_U_iso_or_equiv", NUMOR_U_ISO},
        {"_atom_site_adp_type", NUMOR_ADP_TYPE},
        {"_atom_site_calc_flag", NUMOR_CALC_FLAG},
        {"_atom_site_refinement_flags", NUMOR_REFINEMENT_FLAGS},
        {"_atom_site_refinement_flags_posn", NUMOR_REFINEMENT_FLAGS_POSN},
        {"_atom_site_refinement_flags_adp", NUMOR_REFINEMENT_FLAGS_ADP},
        {"_atom_site_refinement_flags_occupancy", NUMOR_REFINEMENT_FLAGS_OCCUPANCY},
        {"_atom_site_occupancy", NUMOR_OCCUPANCY},
        {"_atom_site_symmetry_multiplicity", NUMOR_MULTIPLICITY},
    };
    for (const auto& [item, column] : items) GET_CIF_CHAMP_NUMOR(unit, item, column);
    if (NUMOR_MULTIPLICITY == 0) GET_CIF_CHAMP_NUMOR(unit, "_atom_site_site_symmetry_order", NUMOR_MULTIPLICITY);
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_disorder_assembly", NUMOR_DISORDER_ASSEMBLY);
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_disorder_group", NUMOR_DISORDER_GROUP);
}

namespace {

// The file's own hydrogen treatment, the value of name k of the scan ("?" for none).
std::string own_treatment(const Text_Tools::Cif_Scan& scan, std::size_t k) {
    if (k == Text_Tools::Cif_Scan::none) return "?";
    const Text_Tools::Cif_Item item = scan.item(k);
    return item.looped || item.value.empty() ? std::string("?") : item.value;
}

// A value of the file's own hydrogen treatment that says one: neither blank nor "?" nor ".".
bool known_treatment(std::string_view text) {
    const std::string t = base::strip(std::string(text));
    return !t.empty() && t != "?" && t != ".";
}

}  // namespace

CIF_LINES::HydrogenTreatment CIF_LINES::hydrogen_treatment(const Text_Tools::Cif_Loop& loop, int type_column, int calc_column,
                                                           std::string_view own) {
    CIF_LINES::HydrogenTreatment h;
    const bool own_known = known_treatment(own);
    // Without type symbols the rows tell neither whether there are hydrogen atoms nor how they
    // were refined: the file says it.
    if (type_column == 0) {
        h.told = false;
        h.present = own_known;
        if (own_known) h.text = base::strip(std::string(own));
        return h;
    }
    h.stop_line = scan_rows(loop, [&](const std::vector<std::string>& values) {
        if (!is_hydrogen(values, type_column)) return true;
        h.present = true;
        // Without a calc-flag column nothing in the rows tells how the hydrogen atoms were
        // refined: the file's own value stands.
        if (calc_column == 0) return true;
        if (is_calculated(values, calc_column)) {
            h.text = "constr";
            return true;
        }
        h.text = "mixed";
        return false;
    });
    if (h.present && calc_column == 0 && own_known) h.text = base::strip(std::string(own));
    return h;
}

std::optional<CIF_LINES::HydrogenTreatment> CIF_LINES::block_hydrogen_treatment(const Text_Tools::Cif_Scan& scan, std::size_t block) {
    if (block >= scan.blocks().size()) return std::nullopt;
    const Text_Tools::Cif_Scan_Block& b = scan.blocks()[block];
    if (b.end_line <= b.line || !scan.holds_structure(block)) return std::nullopt;
    // The block's lines alone: their structure is the block's own (a loop, or pairs).
    Text_Tools::Cif_Loop loop;
    if (!scan.loop_for_structure({"_atom_site_label"}, loop, false, false, b.line, b.end_line - 1)) return std::nullopt;
    return hydrogen_treatment(loop, column_of(loop, "_atom_site_type_symbol", true) + 1,
                              column_of(loop, "_atom_site_calc_flag", true) + 1,
                              own_treatment(scan, scan.find("_refine_ls_hydrogen_treatment", block)));
}

void DETERMINE_H_TREATMENT(int unit, std::string& LS_H_TREATMENT) {
    const AtomSiteRows rows = locate_rows(unit);
    const Lines& lines = CIF_LINES::lines_of(unit);
    if (!rows.present) return;
    // The file's own value (of the block the getters read), where the rows cannot tell it.
    const std::string own =
        own_treatment(CIF_LINES::scan_of(unit), first_name(unit, "_refine_ls_hydrogen_treatment", false));
    const CIF_LINES::HydrogenTreatment h = CIF_LINES::hydrogen_treatment(rows.loop, NUMOR_H_TYPE_SYMBOL, NUMOR_CALC_FLAG, own);
    H_ATOMS_PRESENT = h.present;
    LS_H_TREATMENT = h.text;
    stand_after(unit, lines, h.stop_line);
}

void DETERMINE_H_FREE(int unit) { free_hydrogens(unit, false); }

void DETERMINE_H_FREE_ALL(int unit) { free_hydrogens(unit, true); }
