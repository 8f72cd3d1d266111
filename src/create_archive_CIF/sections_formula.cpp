// The formula, symmetry, cell, crystal and absorption sections of the archive.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/sections.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;

std::vector<std::string> blank_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        if (j > i) words.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string archive_formula(std::string_view formula) {
    std::string text;
    // Every column is taken whole, however many there are.
    for (const std::string& column : blank_words(formula)) {
        std::string c = column;
        if (c.size() != 1) {
            ADAPT_STRING_TO_CHECKCIF(c);
            c = base::trim(c);
            c = base::to_upper(c.substr(0, 1)) + base::to_lower(c.substr(1));
        } else {
            c = base::to_upper(c);
        }
        text += (text.empty() ? "" : " ") + c;
    }
    return text;
}

std::string absolute_configuration(std::string_view flack, bool heavy_atom, std::string_view radiation_type) {
    // Quotes delimit a CIF value and do not change it: "0.8(7)" is 0.8(7).
    const std::string value = base::strip(Text_Tools::Cif_Value_Text(flack));
    if (value.empty() || value == "?") return "";
    float x = 0.0f, u = -999.0f;
    GLOBAL_VARIABLES::IER = 1;  // left so when the text has no form GET_VALUE_ESD reads
    MACROS_MODULE::GET_VALUE_ESD(value, x, u);
    // A text that reads as no number establishes nothing: its markers would claim 'ad'.
    const bool read = GLOBAL_VARIABLES::IER == 0;
    if (heavy_atom || base::starts_with(radiation_type, "Cu"))
        return read && x < 0.2f && u < 0.1f ? "'ad'" : "'rm/ad/rmad/syn/unk/.'";
    return "'unk'";
}

OperatorLoop operator_loop(const std::vector<std::string>& lines) {
    OperatorLoop found;
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    // The loop of the structure's block (or of a global block without a structure), under the
    // current name or the older one that files of older programs use: another structure's
    // operators are none of this one's.
    const Text_Tools::Cif_Scan scan(views);
    Text_Tools::Cif_Loop loop;
    if (!scan.loop_for_structure({"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}, loop))
        return found;
    if (!loop.broken_lines.empty()) {
        found.broken_line = loop.broken_lines.front() + 1;
        return found;
    }
    int column = loop.column("_space_group_symop_operation_xyz");
    if (column < 0) column = loop.column("_symmetry_equiv_pos_as_xyz");
    int id = loop.column("_space_group_symop_id");
    if (id < 0) id = loop.column("_symmetry_equiv_pos_site_id");
    found.id_column = id >= 0;
    // Every row as listed, in the input's order, with its id: the symmetry codes of the
    // geometry loops name these operators, so the archive keeps them as they stand.
    const std::size_t width = loop.names.size();
    for (std::size_t r = 0; r < loop.rows(); ++r) {
        const std::string text = base::strip(loop.values[r * width + static_cast<std::size_t>(column)]);
        if (text.empty() || text == "?" || text == ".") continue;
        found.rows.push_back(cif_value(text));
        if (id >= 0) found.ids.push_back(base::strip(loop.values[r * width + static_cast<std::size_t>(id)]));
    }
    return found;
}

namespace {

void out(std::string_view t) { write_archive_line(t); }

std::vector<std::string> file_lines() {
    std::vector<std::string> lines;
    std::string_view line;
    base::rewind_unit(INPUT_UNIT);
    // Whole up to the longest CIF line (the inputs are refused with a longer one).
    while (base::read_line_view(INPUT_UNIT, line) == 0) lines.emplace_back(line.substr(0, Text_Tools::Cif_Line_Length));
    base::rewind_unit(INPUT_UNIT);
    return lines;
}

void formula_lines() {
    const std::string formula = archive_formula(MOLECULE.FORMULA);
    const std::string quoted = formula.empty() ? std::string("''") : cif_value(formula);
    // The refinement CIF's own moiety formula when it gives one; else the sum stands for it.
    const std::string given = base::strip(CIF_PARAMETER.chemical_formula_moiety);
    const bool own = !given.empty() && given != "?" && given != ".";
    std::string moiety = own ? cif_value(given) : quoted;
    if (SQUEEZE_APPLIED && (!own || given.find("solvent") == std::string::npos))
        moiety = cif_value((own ? given : formula) + " [+ solvent]");
    out(base::pad("_chemical_formula_moiety", 38) + moiety);
    out(base::pad("_chemical_formula_sum", 38) + quoted);
    out(base::pad("_chemical_formula_weight", 39) + base::strip(cif_item_value(CIF_PARAMETER.chemical_formula_weight)));
    out("_chemical_compound_source             'synthesis as described'");
    const std::string config = absolute_configuration(CIF_PARAMETER.refine_ls_abs_structure_Flack, HEAVY_ATOM_PRESENT,
                                                      CIF_PARAMETER_DEVICE.diffrn_radiation_type);
    if (!config.empty()) out(base::pad("_chemical_absolute_configuration", 38) + config);
}

// The cell items as the first input CIF gives them ("?" for one it lacks), with Z and the
// measurement's temperature: the cell of a refused CIF, which the model does not hold.
void input_cell() {
    const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    const std::pair<std::string_view, const std::string*> cell[] = {
        {"_cell_length_a", &p.cell_length_a},     {"_cell_length_b", &p.cell_length_b},
        {"_cell_length_c", &p.cell_length_c},     {"_cell_angle_alpha", &p.cell_angle_alpha},
        {"_cell_angle_beta", &p.cell_angle_beta}, {"_cell_angle_gamma", &p.cell_angle_gamma},
        {"_cell_volume", &p.cell_volume},         {"_cell_formula_units_Z", &p.cell_formula_units_Z}};
    for (const auto& [name, text] : cell) {
        const std::string t = base::trim(*text);
        write_archive_item(name, t.empty() ? std::string_view("?") : std::string_view(t), 39);
    }
    const std::string& temperature = CIF_CELL_MEASUREMENT.temperature;
    if (CIF_powder && !temperature.empty() && temperature.front() == '?')
        write_archive_item("_cell_measurement_temperature", CIF_PARAMETER_DEVICE.diffracto_temperature, 38);
    else
        write_archive_item("_cell_measurement_temperature", temperature, CIF_powder ? 38 : 39);
}

void symmetry_and_cell() {
    WRITE_CIF_FILE("UNIT_CELL_INFO");
    if (CIF_FILE_EXIST(1)) {
        const std::string file = base::strip(INPUT_CIF_FILE(1));
        GET_SG_FROM_CIF(file);
        const OperatorLoop operators = operator_loop(file_lines());
        if (operators.broken_line != 0)
            IO_MODULE::WRITE_INFO("! " + file + " line " + std::to_string(operators.broken_line) +
                                  ": a quote never closed in the operator loop; the archive lists the group's own "
                                  "operators");
        CIF_PARAMETER.space_group_symop_id = operators.id_column;
        CIF_PARAMETER.symop_ids = operators.ids;
        for (std::size_t i = 0; i < operators.rows.size() && i < 192; ++i)
            CIF_PARAMETER.SYM_OP(static_cast<int>(i) + 1) = operators.rows[i];
    }
    WRITE_CIF_FILE("SPACE_GROUP");
    if (FIRST_CIF_REFUSED)
        input_cell();
    else
        WRITE_CIF_FILE("CELL_PARAM_ESD");
    WRITE_CIF_FILE("CIF_THMIN,CIF_THMAX");
}

}  // namespace

void WRITE_ARCHIVE_FORMULA_TO_ABSORPTION() {
    formula_lines();
    symmetry_and_cell();
    if (CIF_SINGLE_CRYSTAL) {
        // The cell measurement's wavelength as the inputs write it, copied whole.
        write_archive_item("_cell_measurement_wavelength", CIF_CELL_MEASUREMENT.wavelength, 39);
        if (UB_MATRIX_KNOWN) WRITE_CIF_FILE("UB_MATRIX");
    }
    WRITE_CIF_FILE("CRYSTAL_INFORMATION");
    if (CIF_SINGLE_CRYSTAL) WRITE_CIF_FILE("CRYSTAL_DENSITY");
    WRITE_CIF_FILE("ABSORPTION");
    ABSORPTION_MU = absorption_mu_cm(SADABS.MU, ABSORPTION_MU);
    WRITE_MU("no");
    // Without a mu, no transmission follows from the crystal's size: both stay unknown.
    if (!(ABSORPTION_MU > 0.0f)) ABSORPTION_TMIN = ABSORPTION_TMAX = 0.0f;
    WRITE_CIF_FILE("SADABS");
    WRITE_CIF_FILE("TMIN");
    WRITE_CIF_FILE("TMAX");
    if (CIF_powder) CIF_CELL_MEASUREMENT.temperature = "?";
}

float absorption_mu_cm(std::string_view mu_mm, float previous) {
    float v = 0.0f;
    // A quoted value is the same number: '1.234' is 1.234.
    if (!Text_Tools::Cif_Number(mu_mm, v)) return previous;
    return 10.0f * v;
}

}  // namespace ARCHIVE_BUILDER
