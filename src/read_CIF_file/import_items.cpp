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

// The first word of a line as it stands: up to the first blank or tab. A longer data name
// that begins with an item's name is another item.
std::string_view first_word(std::string_view line) { return line.substr(0, line.find_first_of(" \t")); }

void no_wavelength() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  ... No wavelength in the import.cif file !!");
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
    // Characters after the name that make the value (the separating blank counted); 0: the
    // rest of the line.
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

// The value of an item: `width` characters after the name, or the rest of the line, as a
// field of the line's 256 characters; left-adjusted and without trailing blanks.
std::string value_of(std::string_view line, std::size_t name_length, std::size_t width) {
    const std::string_view after = line.size() > name_length ? line.substr(name_length) : std::string_view{};
    const std::size_t n = width == 0 ? kLineLength - name_length : width;
    return base::strip(after.substr(0, n));
}

// The formula steps: false when the reading of the file ends here (the species are not all
// known, or the file ends where the formula's own line was expected). `i` moves to the last
// line used.
bool take_formula(const std::vector<std::string_view>& lines, int& i, std::string text) {
    if (text.empty()) {
        if (i + 1 >= static_cast<int>(lines.size())) {
            i = -1;
            return false;
        }
        ++i;
        text = base::strip(base::cut(lines[static_cast<std::size_t>(i)], 64));
    }
    // One value, in either quote, without a comment after it.
    text = base::strip(Text_Tools::Cif_Value_Text(text));
    if (!text.empty() && text.front() == '\'') text.erase(0, 1);
    text = base::trim(text);
    if (!text.empty() && text.back() == '\'') text.pop_back();
    text = base::strip(text);
    if (text.empty() || text.front() == '?') return true;
    MOLECULE.FORMULA = base::cut(text, 64);
    int columns = 0;
    MACROS_MODULE::GET_NB_COL(text, columns);
    std::string decoded = text;
    DECODE_CHEM_STRING(decoded, columns);
    ATOMIC_IDENTIFICATION("chemical_formula_sum");
    if (!ATOMIC_IDENTIFICATION_OK) return false;
    MOLECULAR_WEIGHT();
    // The weight report writes its species labels ("Na1 Cl1") as the formula: the formula
    // text stays the file's.
    MOLECULE.FORMULA = base::cut(text, 64);
    for (int s = 1; s <= NB_ATOMS_TYPE; ++s) SFAC.NUMBER(s) = STO(s) * Z_UNIT;
    return true;
}

// One item line; false when the reading ends (see take_formula).
bool take_item(const ImportItem& item, const std::vector<std::string_view>& lines, int& i) {
    const std::string value =
        value_of(Text_Tools::Cif_Left_Adjusted(lines[static_cast<std::size_t>(i)]), item.name.size(), item.width);
    if (item.take == Take::formula) return take_formula(lines, i, value);
    // An item alone on its line gives no value: in CIF its value may stand on the next
    // line, which this reader does not take, and an empty text must not replace one.
    if (value.empty()) return true;
    switch (item.take) {
        case Take::as_read:
            item.text() = value;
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
            if (value.front() != '?') {
                float number = element;
                if (base::read_free(Text_Tools::Cif_Value_Text(value), number) != 0) unreadable(item.name);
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
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        const std::string_view line = Text_Tools::Cif_Left_Adjusted(lines[static_cast<std::size_t>(i)]);
        std::string_view word = first_word(line);
        // A header written on its "loop_" line names the item there.
        if (Text_Tools::Cif_Line_Opens_Loop(line)) {
            for (const std::string_view name : {"_diffrn_radiation_wavelength", "_cell_measurement_wavelength"})
                if (Text_Tools::Cif_Line_Names(line, name)) {
                    word = name;
                    break;
                }
        }
        if (word != "_diffrn_radiation_wavelength" && word != "_cell_measurement_wavelength") continue;
        // A name of a loop's header takes its column's value in the first row (its header and
        // rows read by the one loop rule, as the item getters read them); a loop without rows
        // gives no wavelength. Quotes delimit a value and do not change it: "0.71073" is a number.
        std::string in_row;
        int row_line = i;
        bool rows = false;
        if (CIF_LINES::header_value(unit, i, word, in_row, row_line, rows)) {
            if (!rows) {
                no_wavelength();
                return CIF_LINES::stand_after(unit, -1);
            }
            float value = 0.0f;
            if (base::read_free(Text_Tools::Cif_Value_Text(in_row), value) == 0) wavelength = value;
            return CIF_LINES::stand_after(unit, row_line);
        }
        const std::string_view value = Text_Tools::Cif_Value_Text(line.substr(word.size()));
        float number = 0.0f;
        if (!value.empty() && base::read_free(value, number) == 0) {
            if (number <= 0.01f) continue;
            wavelength = number;
            return CIF_LINES::stand_after(unit, i);
        }
        // The name alone before the next name, as a header without "loop_" writes it, has no value.
        const int j = i + 1;
        if (j >= n || (base::trim_view(line) == word && Text_Tools::Cif_Line_Ends_Loop(lines[static_cast<std::size_t>(j)]))) {
            no_wavelength();
            return CIF_LINES::stand_after(unit, -1);
        }
        float next = 0.0f;
        if (base::read_free(Text_Tools::Cif_Value_Text(lines[static_cast<std::size_t>(j)]), next) == 0) wavelength = next;
        return CIF_LINES::stand_after(unit, j);
    }
    no_wavelength();
    CIF_LINES::stand_after(unit, -1);
}

void GET_CIF_PARAMETERS_FROM_IMPORT_CIF(int unit) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CIF_PARAMETERS_FROM_CIF_FILE");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string_view word = first_word(Text_Tools::Cif_Left_Adjusted(lines[static_cast<std::size_t>(i)]));
        if (word.empty() || word.front() != '_') continue;  // a reflection row, a comment, ...
        for (const ImportItem& item : kImportItems) {
            if (word != item.name) continue;
            if (!take_item(item, lines, i)) return CIF_LINES::stand_after(unit, i);
            break;
        }
    }
    CIF_LINES::stand_after(unit, -1);
}
