// "struct.cif": what a structure-solution program does not give back (cell content, cell with
// its uncertainties, measurement, crystal, formula, space group, programs), read again when
// the refinement input is built from a solution.
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/space_group.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int STRUCT_CIF_UNIT = 48;

// The block name: the reflection file's last path component up to its first ".".
std::string block_name() {
    std::string_view name = base::trim_view(HKL_FILE);
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::string block = cif_block_name(name.substr(0, name.find('.')));
    return block.empty() ? "struct" : block;
}

// The device text quoted in place, as the later CIF writers then find it.
const std::string& quoted(std::string& text) {
    text = cif_value(text);
    return text;
}

}  // namespace

void CREATE_STRUCT_CIF() {
    const std::string file = "struct.cif";
    if (!open_cif_file(STRUCT_CIF_UNIT, file)) return;
    const int unit = CIF_MODULE::CIF_UNIT;
    const auto out = [unit](std::string_view line) { WRITE_CIF(unit, line); };
    const auto item = [&out](std::string_view name, std::string_view value) {
        out(CIF_SECTIONS::item_line(name, 39, value));
    };
    // An item whose value is a whole fixed-width field, trailing blanks included.
    const auto whole = [unit](std::string_view name, std::size_t width, std::string_view value) {
        base::write_line(unit, CIF_SECTIONS::field_line(name, 39, value, width));
    };

    out("data_" + block_name());
    out("_audit_creation_method                 'MIRVANTE routine'");
    std::string date;
    MACROS_MODULE::GET_DATE_AND_TIME(date);
    out("_audit_creation_date                   '" + base::trim(date) + "'");
    out("");

    // A loop needs rows: without a cell content the items are left out.
    const int species = NB_ATOMS_TYPE < SFAC.TYPE.size() ? NB_ATOMS_TYPE : SFAC.TYPE.size();
    if (species > 0) {
        out("loop_");
        out("  _atom_type_symbol");
        out("  _atom_type_number_in_cell");
    }
    for (int i = 1; i <= species; ++i) {
        // The count is truncated, as the solution route reads it back.
        out(base::pad(base::cut(SFAC.TYPE(i), 8), 8) + " " + base::fmt_I(base::trunc_int(SFAC.NUMBER(i)), 5));
    }
    out("");

    item("_cell_length_a", CIF_PARAMETER.cell_length_a);
    item("_cell_length_b", CIF_PARAMETER.cell_length_b);
    item("_cell_length_c", CIF_PARAMETER.cell_length_c);
    item("_cell_angle_alpha", CIF_PARAMETER.cell_angle_alpha);
    item("_cell_angle_beta", CIF_PARAMETER.cell_angle_beta);
    item("_cell_angle_gamma", CIF_PARAMETER.cell_angle_gamma);
    out(base::pad("_cell_formula_units_Z", 39) + base::fmt_I(base::trunc_int(Z_UNIT), 4));
    item("_cell_measurement_temperature", CIF_CELL_MEASUREMENT.temperature);
    item("_cell_measurement_wavelength", CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength);
    whole("_cell_measurement_reflns_used", 64, CIF_CELL_MEASUREMENT.reflns_used);
    whole("_cell_measurement_theta_min", 64, CIF_CELL_MEASUREMENT.theta_min);
    whole("_cell_measurement_theta_max", 64, CIF_CELL_MEASUREMENT.theta_max);
    // The structure CIF's own temperature of the data collection; that of the cell measurement
    // stands for it only when the CIF gives none.
    item("_diffrn_ambient_temperature",
         INPUT_CIF::input_or("_diffrn_ambient_temperature", CIF_CELL_MEASUREMENT.temperature));
    item("_diffrn_radiation_probe", CIF_PARAMETER_DEVICE.diffrn_radiation_probe);
    item("_diffrn_radiation_source", CIF_PARAMETER_DEVICE.diffrn_radiation_source);
    item("_diffrn_radiation_monochromator", CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator);
    item("_exptl_crystal_description", CRYSTAL.CRYSTAL_DESCRIPTION);
    item("_exptl_crystal_colour", CRYSTAL.CRYSTAL_COLOUR);

    const std::string_view size_names[3] = {"_exptl_crystal_size_max", "_exptl_crystal_size_mid",
                                            "_exptl_crystal_size_min"};
    const float sizes[3] = {CRYSTAL.SIZE_MAXIMUM, CRYSTAL.SIZE_MID, CRYSTAL.SIZE_MIN};
    for (int i = 0; i < 3; ++i) {
        out(KEYWORD_SIZE ? base::pad(size_names[i], 39) + base::fmt_F_given(sizes[i], 6, 3)
                         : CIF_SECTIONS::missing_line(size_names[i], 40));
    }
    out("_exptl_crystal_density_method          'not measured'");
    const std::string formula = cif_value(MOLECULE.FORMULA);
    out(base::pad("_chemical_formula_moiety", 39) + formula);
    out(base::pad("_chemical_formula_sum", 39) + formula);
    out("_chemical_compound_source              'synthesis as described'");

    out(base::pad("_space_group_crystal_system", 44) + base::strip(SPG.CRYS_SYSTEM));
    out(base::pad("_space_group_name_H-M_alt", 38) + cif_value(SYMBOL_NAMES_THE_SETTING() ? base::strip(SPG.HM_SYMBOL) : std::string("?")));
    out(base::pad("_space_group_name_Hall", 38) + cif_value(base::strip(SPG.HALL_SYMBOL)));
    out(base::pad("_space_group_IT_number", 39) + base::fmt_I(SPG.SG_NUMBER, 3));

    CIF_DEVICE_RECORD& device = CIF_PARAMETER_DEVICE;
    if (CIF_SINGLE_CRYSTAL) {
        item("_computing_data_collection", quoted(device.computing_data_collection));
        item("_computing_cell_refinement", quoted(device.computing_cell_refinement));
    } else if (CIF_powder) {
        const auto lines = [unit](std::string_view name, const auto& texts, int count) {
            const int n = count < texts.size() ? count : texts.size();
            // Without citation lines the item still needs a value to be CIF.
            base::write_line(unit, base::pad(name, 39) + (n > 0 ? "" : "?"));
            for (int i = 1; i <= n; ++i) base::write_line(unit, base::pad(texts(i), 256));
        };
        lines("_computing_data_collection", device.COMPUTING_DATA_COLLECTION_STRING, device.NB_COMPUTING_DATA_COLLECTION);
        lines("_computing_cell_refinement", device.COMPUTING_CELL_REFINEMENT_STRING, device.NB_COMPUTING_CELL_REFINEMENT);
    }
    item("_computing_data_reduction", quoted(device.computing_data_reduction));
    // Quoted here only: the stored citation is the settings' own text.
    std::string solution = device.computing_structure_solution;
    item("_computing_structure_solution", quoted(solution));
    item("_computing_structure_refinement", quoted(device.computing_structure_refinement));
    item("_computing_molecular_graphics", quoted(device.computing_molecular_graphics));
    // The program's own citation, the line the CIF writers give this item.
    item("_computing_publication_material", quoted(device.computing_publication_material(2)));
    if (const int status = CIF_MODULE::CLOSE_CIF_TARGET(); status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(file, status);
        return;
    }

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> struct.cif file has been created");
    IO_MODULE::WRITE_INFO("");
}
