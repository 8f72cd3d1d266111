// The crystal system, the Hermann-Mauguin symbol and the scan list of a CIF open on a unit,
// with the two older readers of the system and the symbol that scan the lines themselves.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

struct CrystalSystem {
    std::string_view begins;  // what a lower-cased value begins with
    std::string_view code;
    std::string_view name;
};

// Tried in this order.
const CrystalSystem kCrystalSystems[7] = {
    {"triclinic", "TRIC", "Triclinic"},
    {"monoclinic", "MONO", "Monoclinic"},
    {"orthorhombic", "ORTHO", "Orthorhombic"},
    {"tetragonal", "TETRA", "Tetragonal"},
    {"trigonal", "TRIG", "Trigonal"},
    {"hexagonal", "HEXA", "Hexagonal"},
    {"cubic", "CUB", "Cubic"},
};

const CrystalSystem* system_of(std::string_view value) {
    const std::string lower = STRINGS_MODULE::L_CASE(value);
    for (const CrystalSystem& row : kCrystalSystems)
        if (base::starts_with(lower, row.begins)) return &row;
    return nullptr;
}

void between_empty_lines(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// The value of the first of two names of one item that GET_CHAMP_VALUE finds, quotes removed;
// false when neither gives a usable value. The name the getters' own block gives is asked first:
// a global block's item under the other name gives only what the block lacks.
bool first_of(int unit, std::string_view item, std::string_view other, std::string& value) {
    if (!CIF_LINES::block_holds(unit, item) && CIF_LINES::block_holds(unit, other)) std::swap(item, other);
    bool found = false;
    GET_CHAMP_VALUE(unit, item, value, found);
    if (!found) GET_CHAMP_VALUE(unit, other, value, found);
    if (found) STRINGS_MODULE::REMOVE_QUOTES(value);
    return found;
}

// The older readers' search: the first name of the file's block (as the scan reads it,
// wherever it stands) that begins with either name, else the first of a block that gives to it;
// its line, and in `from` its text from the name on (the name and the words after it); -1 when
// there is none.
int line_beginning_with(int unit, std::string_view name, std::string_view other, std::string_view& from) {
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    const std::string a = base::to_lower(name), b = base::to_lower(other);
    for (const std::size_t k : CIF_LINES::names_for_structure(unit)) {
        const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
        const std::string lower = base::to_lower(n.name);
        if (!base::starts_with(lower, a) && !base::starts_with(lower, b)) continue;
        from = scan.lines()[n.line].substr(n.column);
        return static_cast<int>(n.line);
    }
    return -1;
}

}  // namespace

void GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(int unit, std::string& code) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CRYSTAL_SYSTEM_FROM_CIF_FILE");
    std::string value;
    if (!first_of(unit, "_symmetry_cell_setting", "_space_group_crystal_system", value)) {
        IO_MODULE::REMARK_FRAMED(" ... No crystal system extracted from .cif file !!");
        return;
    }
    const CrystalSystem* row = system_of(value);
    if (row == nullptr) return;
    code = row->code;
    UNIT_CELL.SYSTEM_NAME = row->name;
}

void GET_CRYSTAL_SYSTEM_FROM_CIF_FILE_OLD(int unit, std::string& code) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CRYSTAL_SYSTEM_FROM_CIF_FILE_OLD");
    std::string_view text;
    const int i = line_beginning_with(unit, "_symmetry_cell_setting", "_space_group_crystal_system", text);
    if (i < 0) {
        CIF_LINES::stand_after(unit, -1);
        return IO_MODULE::REMARK_FRAMED(" ... No crystal system in the input .cif file !!");
    }
    CIF_LINES::stand_after(unit, i);
    std::string item, value;
    if (base::read_free(text, item, value) != 0)
        return IO_MODULE::REMARK_FRAMED(" ... Problem reading crystal_system !!");
    const CrystalSystem* row = system_of(value);
    if (row == nullptr) return;
    code = row->code;
    UNIT_CELL.SYSTEM_NAME = row->begins;
}

void GET_HM_FROM_CIF_FILE(int unit, std::string& symbol) {
    symbol = "?";
    std::string value;
    if (!first_of(unit, "_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt", value)) return;
    symbol = base::trim(base::cut(base::strip(value), 32));
}

void GET_H_M_FROM_CIF_FILE(int unit, std::string& symbol) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_H_M_FROM_CIF_FILE");
    symbol = "?";
    std::string_view text;
    const int i = line_beginning_with(unit, "_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt", text);
    if (i < 0) {
        CIF_LINES::stand_after(unit, -1);
        if (DETAILS_ON_SCREEN) IO_MODULE::REMARK_FRAMED(" ... No Hermann Mauguin space group in the .cif file !!");
        return;
    }
    CIF_LINES::stand_after(unit, i);
    std::string item, value;
    if (base::read_free(text, item, value) != 0)
        return IO_MODULE::REMARK_FRAMED(" ... Problem reading crystal_system !!");
    symbol = base::trim(base::cut(base::strip(value), 32));
}

void GET_SCANS_FROM_CIF_FILE(int unit) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Get_scans_from_CIF_file");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    // The item as the scan reads it (its value after blank and comment lines, the name in any
    // case, in the file's block); only a text field is the scan list: a value on the item's own
    // line is no list, and the next text field of the file must not pass for one.
    std::size_t k = Text_Tools::Cif_Scan::none;
    for (const std::size_t n : CIF_LINES::names_for_structure(unit))
        if (scan.names()[n].loop == Text_Tools::Cif_Scan::none &&
            base::iequal_trim(scan.names()[n].name, "_diffrn_measurement_details")) {
            k = n;
            break;
        }
    if (k == Text_Tools::Cif_Scan::none) return CIF_LINES::stand_after(unit, -1);
    const Text_Tools::Cif_Item item = scan.item(k);
    if (!item.text_field) return CIF_LINES::stand_after(unit, static_cast<int>(item.end_line));
    if (item.end_line >= lines.size()) return CIF_LINES::stand_after(unit, -1);
    int stored = 0;
    for (std::size_t i = item.value_line; i <= item.end_line; ++i) DIFFRN_SCAN_LINES(++stored) = base::trim(lines[i]);
    DIFFRN_SCAN_LINES_NB = stored;
    CIF_LINES::stand_after(unit, static_cast<int>(item.end_line));
}
