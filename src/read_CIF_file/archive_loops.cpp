// The loop positions of the atom-site loops and the hydrogen atoms of a CIF. The lookups of
// a refinement's archive run some twenty times over files that embed reflection files of
// hundreds of thousands of lines, so they scan the unit's lines as the item getters hold them
// in memory, and stop at the first line that answers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/IO_console.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string_view>;

std::string_view left_adjusted(std::string_view line) {
    const std::size_t i = line.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : line.substr(i);
}

std::string_view stripped(std::string_view line) { return base::trim_view(left_adjusted(line)); }

// The nearest "loop_" line above line `below` (0-based), or -1.
int loop_line_above(const Lines& lines, int below) {
    for (int i = below - 1; i >= 0; --i)
        if (Text_Tools::Cif_Line_Opens_Loop(lines[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// Leaves the unit after the 0-based line, or at the end of the file when there is none.
void stand_after(int unit, const Lines& lines, int line) {
    CIF_LINES::stand_after(unit, line >= 0 && line < static_cast<int>(lines.size()) - 1 ? line : -1);
}

void trace(std::string_view routine, std::string_view item) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, std::string(routine) + " (" + base::trim(item) + ")");
}

// The values of one loop row, as a free-format read of n texts takes them (blanks and commas
// separate, quotes hold blanks); false when the row does not give n values.
bool row_values(std::string_view row, int n, std::vector<std::string>& values) {
    values.assign(static_cast<std::size_t>(n), std::string());
    base::FreeReader reader(row, base::FreeReader::InPlace{});
    for (auto& v : values) {
        if (reader.read(v) != 0 || reader.ended_by_slash()) return false;
    }
    return true;
}

// The data rows of the atom-site loop as the hydrogen routines read them: found with its type
// and calc-flag columns, or absent (nothing to do).
struct AtomSiteRows {
    bool present = false;
    int first = 0;  // 0-based index of the first data row
};

AtomSiteRows locate_rows(int unit) {
    GET_CIF_CHAMP_NB(unit, "_atom_site_label", ATOM_SITE_NB_ITEM, ATOM_SITE_LOOP_LINE);
    if (ATOM_SITE_NB_ITEM == 0) {
        CIF_LINES::stand_after(unit, -1);
        return {};
    }
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_type_symbol", NUMOR_H_TYPE_SYMBOL);
    GET_CIF_CHAMP_NUMOR(unit, "_atom_site_calc_flag", NUMOR_CALC_FLAG);
    return {true, ATOM_SITE_LOOP_LINE + ATOM_SITE_NB_ITEM};
}

// One row's value in a column (1-based), trimmed; blank for a column the loop does not have.
std::string column_value(const std::vector<std::string>& values, int column) {
    if (column < 1 || column > static_cast<int>(values.size())) return {};
    return base::trim(values[static_cast<std::size_t>(column - 1)]);
}

// Walks the rows from the first one: each row split into its values is handed to on_row,
// which returns false to stop. Returns the 0-based index of the line the scan stopped at
// (the blank line, the row that could not be split, the row that stopped it), -1 at the end.
template <typename OnRow>
int scan_rows(const Lines& lines, int first, OnRow on_row) {
    std::vector<std::string> values;
    const int n = static_cast<int>(lines.size());
    for (int i = first; i < n; ++i) {
        const std::string_view row = left_adjusted(lines[static_cast<std::size_t>(i)]);
        if (row.empty()) return i;
        if (row.front() == '#') continue;
        if (!row_values(row, ATOM_SITE_NB_ITEM, values)) return i;
        if (!on_row(values)) return i;
    }
    return -1;
}

bool is_hydrogen(const std::vector<std::string>& values) {
    return column_value(values, NUMOR_H_TYPE_SYMBOL) == "H";
}

bool is_calculated(const std::vector<std::string>& values) {
    return base::char_at(column_value(values, NUMOR_CALC_FLAG), 1) == 'c';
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
    const Lines& lines = CIF_LINES::lines_of(unit);
    const AtomSiteRows rows = locate_rows(unit);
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
    const int stop = scan_rows(lines, rows.first, [&](const std::vector<std::string>& values) {
        const std::string type = column_value(values, NUMOR_H_TYPE_SYMBOL);
        if (base::char_at(type, 1) != 'H') {
            parent_known = true;
            parent = type;
        }
        if (type != "H") return true;
        H_ATOMS_PRESENT = true;
        if (NUMOR_CALC_FLAG == 0 || is_calculated(values)) return true;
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
    const std::string_view name = base::trim_view(item);
    const int n = static_cast<int>(lines.size());
    // The first line that names the item, or an item its name begins (the flags column of
    // a loop that has only _posn, _adp and _occupancy flags is the first of those).
    const std::vector<bool> text = Text_Tools::Cif_Text_Field_Lines(lines);
    int at = 0;
    while (at < n && (text[static_cast<std::size_t>(at)] ||
                      !Text_Tools::Cif_Line_Names(lines[static_cast<std::size_t>(at)], name, true)))
        ++at;
    if (at == n) {
        IER = -1;
        return CIF_LINES::stand_after(unit, -1);
    }
    IER = 0;
    const int loop = loop_line_above(lines, at);
    if (loop >= 0) column = at - loop;
    stand_after(unit, lines, at);
}

void GET_CIF_CHAMP_NB(int unit, std::string_view item, int& count, int& loop_line) {
    trace("GET_CIF_CHAMP_NB", item);
    count = 0;
    loop_line = 0;
    const Lines& lines = CIF_LINES::lines_of(unit);
    const std::string_view name = base::trim_view(item);
    const int n = static_cast<int>(lines.size());
    const std::vector<bool> text = Text_Tools::Cif_Text_Field_Lines(lines);
    int at = 0;
    // Data names are the same in any case.
    while (at < n && (text[static_cast<std::size_t>(at)] || !base::iequal_trim(stripped(lines[static_cast<std::size_t>(at)]), name)))
        ++at;
    if (at == n) {
        IER = -1;
        loop_line = n;
        return CIF_LINES::stand_after(unit, -1);
    }
    const int loop = loop_line_above(lines, at);
    if (loop < 0) {
        // No "loop_" line above: the item stands outside any loop.
        IER = 0;
        return stand_after(unit, lines, at);
    }
    loop_line = loop + 1;
    int next = loop + 1;
    while (next < n &&
           base::starts_with(base::to_lower(left_adjusted(lines[static_cast<std::size_t>(next)]).substr(0, 11)), "_atom_site_")) {
        ++count;
        ++next;
    }
    IER = next < n ? 0 : -1;
    stand_after(unit, lines, next);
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

void DETERMINE_H_TREATMENT(int unit, std::string& LS_H_TREATMENT) {
    const Lines& lines = CIF_LINES::lines_of(unit);
    const AtomSiteRows rows = locate_rows(unit);
    if (!rows.present) return;
    H_ATOMS_PRESENT = false;
    LS_H_TREATMENT = "?";
    const int stop = scan_rows(lines, rows.first, [&](const std::vector<std::string>& values) {
        if (!is_hydrogen(values)) return true;
        H_ATOMS_PRESENT = true;
        // Without a calc-flag column nothing tells how the hydrogen atoms were refined.
        if (NUMOR_CALC_FLAG == 0) return true;
        if (is_calculated(values)) {
            LS_H_TREATMENT = "constr";
            return true;
        }
        LS_H_TREATMENT = "mixed";
        return false;
    });
    stand_after(unit, lines, stop);
}

void DETERMINE_H_FREE(int unit) { free_hydrogens(unit, false); }

void DETERMINE_H_FREE_ALL(int unit) { free_hydrogens(unit, true); }
