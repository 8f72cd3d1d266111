// The items of a data-collection CIF ("import.cif") that the reflection-file reader takes
// before it reads the reflection loop: the wavelength, and the formula, cell-measurement,
// radiation and crystal items. Both readers scan the lines the item getters hold for the
// unit, so a file of a million reflections is not read again for each of them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::size_t kLineLength = 256;

void no_wavelength() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK("  ... No wavelength in the import.cif file !!");
    IO_MODULE::WRITE_INFO("");
}

// How the value of an item of the import items is taken and where it goes.
enum class Take {
    formula,     // the formula steps
    as_read,     // a text, stored as it stands
    first_word,  // the first word, read free-format; "?" skipped
    size,        // a real number; "?" skipped
};

struct ImportItem {
    std::string_view name;
    Take take;
    // The characters of the value kept; 0: all that the line buffer holds.
    std::size_t width;
    std::string& (*text)();            // the destination of a text
    int element;                       // size: the element of CRYSTAL.SIZE (1 the smallest)
    float CRYSTAL_RECORD::*dimension;  // size: the named dimension
};

// The items in the order in which a line is tested.
const ImportItem kImportItems[] = {
    {"_chemical_formula_sum", Take::formula, 64, []() -> std::string& { return MOLECULE.FORMULA; }, 0, nullptr},
    {"_cell_measurement_temperature", Take::as_read, 64,
     []() -> std::string& { return CIF_CELL_MEASUREMENT.temperature; }, 0, nullptr},
    {"_cell_measurement_reflns_used", Take::first_word, 0,
     []() -> std::string& { return CIF_CELL_MEASUREMENT.reflns_used; }, 0, nullptr},
    {"_cell_measurement_theta_min", Take::first_word, 0,
     []() -> std::string& { return CIF_CELL_MEASUREMENT.theta_min; }, 0, nullptr},
    {"_cell_measurement_theta_max", Take::first_word, 0,
     []() -> std::string& { return CIF_CELL_MEASUREMENT.theta_max; }, 0, nullptr},
    {"_diffrn_radiation_wavelength", Take::as_read, 0,
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength; }, 0, nullptr},
    {"_diffrn_radiation_probe", Take::as_read, 0,
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_probe; }, 0, nullptr},
    {"_diffrn_radiation_monochromator", Take::as_read, 0,
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator; }, 0, nullptr},
    {"_diffrn_radiation_source", Take::as_read, 0,
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_source; }, 0, nullptr},
    {"_exptl_crystal_description", Take::as_read, 32, []() -> std::string& { return CRYSTAL.CRYSTAL_DESCRIPTION; }, 0,
     nullptr},
    {"_exptl_crystal_colour", Take::as_read, 32, []() -> std::string& { return CRYSTAL.CRYSTAL_COLOUR; }, 0, nullptr},
    {"_exptl_crystal_size_max", Take::size, 0, nullptr, 3, &CRYSTAL_RECORD::SIZE_MAXIMUM},
    {"_exptl_crystal_size_mid", Take::size, 0, nullptr, 2, &CRYSTAL_RECORD::SIZE_MID},
    {"_exptl_crystal_size_min", Take::size, 0, nullptr, 1, &CRYSTAL_RECORD::SIZE_MIN},
};

[[noreturn]] void unreadable(std::string_view item) {
    IO_MODULE::WRITE_INFO(" Error reading '" + std::string(item) + "' string value !");
    base::stop_on_failure();
}

// The value of an item as the import items keep it, read by the one item rule
// (Text_Tools::Cif_Item_Value): its text (quotes off, a comment after it none, a text field's
// lines on one line, blank-separated); `written` keeps the quotes of a quoted value, as the
// item getters hand a value back. Cut to `width` characters (0: a line buffer's).
std::string item_text(const std::vector<std::string_view>& lines, const Text_Tools::Cif_Item& item, std::size_t width,
                      bool written) {
    const std::string text = item.text_field ? Text_Tools::Cif_Text_On_One_Line(item.value)
                             : written         ? std::string(Text_Tools::Cif_Item_Written(lines, item))
                                               : item.value;
    return base::strip(base::cut(text, width == 0 ? kLineLength : width));
}

// The formula steps: false when the reading of the file ends here (the species of the content
// are not all known).
bool take_formula(const std::string& text) {
    if (text.empty() || text.front() == '?') return true;
    int columns = 0;
    MACROS_MODULE::GET_NB_COL(text, columns);
    std::string decoded = text;
    // A refused formula has been said (and has stopped a run that reads a reflection CIF) and the
    // model keeps no text of it; a species the table lacks ends the reading here.
    if (!TAKE_CIF_FORMULA(decoded, columns, CifFormulaRoad::import)) return SPECIES_OK;
    MOLECULE.FORMULA = base::cut(text, 64);
    ATOMIC_IDENTIFICATION("chemical_formula_sum");
    if (!ATOMIC_IDENTIFICATION_OK) return false;
    MOLECULAR_WEIGHT();
    // The weight report writes its species labels ("Na1 Cl1") as the formula: the formula
    // text stays the file's.
    MOLECULE.FORMULA = base::cut(text, 64);
    for (int s = 1; s <= NB_ATOMS_TYPE; ++s) SFAC.NUMBER(s) = STO(s) * Z_UNIT;
    return true;
}

// The item read on line i; false when the reading ends (see take_formula). `i` moves to the
// item's last line.
bool take_item(const ImportItem& item, const std::vector<std::string_view>& lines, const Text_Tools::Cif_Item& read,
               int& i) {
    if (!read.looped && read.end_line < lines.size()) i = static_cast<int>(read.end_line);
    const std::string value = item_text(lines, read, item.width, item.take == Take::as_read);
    if (item.take == Take::formula) return take_formula(value);
    // An item without a value (a data name follows it, a loop without rows) gives none, and an
    // empty text must not replace one.
    if (value.empty()) return true;
    switch (item.take) {
        case Take::as_read:
            // A number is kept as the number it writes, without the quotes it may stand in (the
            // temperature, the wavelength), so that it is written back as the unquoted one is.
            item.text() = Text_Tools::Cif_Is_Number(value) ? base::strip(Text_Tools::Cif_Value_Text(value)) : value;
            break;
        case Take::first_word: {
            if (value.front() == '?') break;
            std::string word;
            if (base::read_free(value, word) != 0) unreadable(item.name);
            item.text() = base::cut(word, 64);
            break;
        }
        case Take::size: {
            float& element = CRYSTAL.SIZE[static_cast<std::size_t>(item.element - 1)];
            // "?" and "." unknown and absent, as an unknown size has always been taken.
            if (value.front() != '?' && !(value == "." && !read.quoted)) {
                float number = element;
                if (!Text_Tools::Cif_Number(value, number)) unreadable(item.name);
                element = number;
            } else if (item.element != 1) {
                break;
            }
            CRYSTAL.*item.dimension = element;
            if (item.element == 1) KEYWORD_SIZE = true;
            break;
        }
        case Take::formula:
            break;
    }
    return true;
}

}  // namespace

void GET_WAVELENGTH_FROM_CIF_FILE(int unit, float& wavelength) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_WAVELENGTH_FROM_CIF_FILE");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    for (const std::size_t k : CIF_LINES::names_for_structure(unit)) {
        // The item as CIF writes it (the scan of the file): its name in any case, wherever it
        // stands, its value on its line or after blank and comment lines, quoted or a text
        // field, or its column in the first row of its loop; quotes delimit a value and do not
        // change it. The file's block first, then a block that gives what it lacks.
        const std::string name = base::to_lower(scan.names()[k].name);
        if (name != "_diffrn_radiation_wavelength" && name != "_cell_measurement_wavelength") continue;
        const Text_Tools::Cif_Item item = scan.item(k);
        // A name without a value (a loop without rows, the name alone before the next name)
        // gives no wavelength.
        if (item.value.empty()) {
            no_wavelength();
            return CIF_LINES::stand_after(unit, -1);
        }
        const int end = item.end_line < lines.size() ? static_cast<int>(item.end_line) : -1;
        float number = 0.0f;
        if (!Text_Tools::Cif_Number(item.value, number)) return CIF_LINES::stand_after(unit, end);
        if (number <= 0.01f) continue;
        wavelength = number;
        return CIF_LINES::stand_after(unit, end);
    }
    no_wavelength();
    CIF_LINES::stand_after(unit, -1);
}

void GET_CIF_PARAMETERS_FROM_IMPORT_CIF(int unit) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CIF_PARAMETERS_FROM_CIF_FILE");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    // Each item of the file's block, wherever it stands on its line, in the file's order; then
    // those a block that gives to it holds and it lacks.
    for (const std::size_t k : CIF_LINES::names_for_structure(unit)) {
        for (const ImportItem& item : kImportItems) {
            if (!base::iequal_trim(scan.names()[k].name, item.name)) continue;
            int i = static_cast<int>(scan.names()[k].line);
            if (!take_item(item, lines, scan.item(k), i)) return CIF_LINES::stand_after(unit, i);
            break;
        }
    }
    CIF_LINES::stand_after(unit, -1);
}
