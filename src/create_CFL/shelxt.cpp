// The SHELXS/SHELXT instruction file "mirvante_SHELXT.ins".
#include <array>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/create_CFL/solve_inputs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/calculs.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int kImportUnit = 61;
const char* const kImportCif = "import.cif";

// TEMPERATURE from the measurement temperature of the experiment description, in degrees
// Celsius; kept when the folder has no such file or the file no usable value.
void temperature_from_import_cif() {
    if (!base::file_exists(kImportCif)) return;
    if (base::open_unit(kImportUnit, kImportCif, base::OpenMode::Old) != 0) return;
    std::string text;
    GET_CHAMP_VALUE_NEW(kImportUnit, "_cell_measurement_temperature", text, 256, kImportCif);
    base::close_unit(kImportUnit);
    if (base::is_blank(text)) return;
    float value = 0.0f, esd = 0.0f;
    // A value that is not a number leaves the temperature as it was, not at -273.
    IER = 1;
    MACROS_MODULE::GET_VALUE_ESD(text, value, esd);
    if (IER != 0) return;
    INS_TEMPERATURE = value - 273.0f;
}

// A card of the head and the fields on one line as it stands when it holds within 80 columns,
// else as SHELX reads a card that goes on (SHELX_CARD_LINES).
void card_lines(std::vector<std::string>& lines, const std::string& head, const std::vector<std::string>& fields) {
    std::string line = head;
    for (const std::string& f : fields) line += " " + f;
    if (base::trim(line).size() <= 80) {
        // The blanks of the last field only where they stay within the columns.
        lines.push_back(line.size() <= 80 ? line : base::trim(line));
        return;
    }
    for (std::string& l : SHELX_CARD_LINES(head, fields)) lines.push_back(std::move(l));
}

}  // namespace

void CREATE_SHELXT_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_SHELXT_file");
    if (!CREATE_CFL_MODULE::solve_inputs_allowed("SHELXS/T")) return;

    std::vector<std::string> lines;
    lines.push_back(SHELX_TITLE_CARD("TITL ", CREATE_CFL_MODULE::solve_title()));
    std::string line = "CELL " + base::fmt_F(WAVELENGTH < 0.01f ? 0.71073f : WAVELENGTH, 8, 5);
    CREATE_CFL_MODULE::append_cell_fields(line, UNIT_CELL.PARAM);
    lines.push_back(line);
    line = "ZERR " + base::fmt_F(KEYWORD_ZUNIT ? Z_UNIT : static_cast<float>(Z_UNIT_INT), 8, 2);
    CREATE_CFL_MODULE::append_cell_fields(line, UNIT_CELL.PARAM_ESD);
    lines.push_back(line);

    // A centre off the origin is given by its operators under a negative LATT.
    GET_SHELX_NLATT();
    lines.push_back("LATT " + base::fmt_I(NLATT, 6));
    for (const std::string& op : shelx_symmetry_cards(SPG).symm) lines.push_back("SYMM " + base::pad(op, 50));

    if (NB_ATOMS_TYPE == 0) {
        lines.push_back("SFAC ?");
        lines.push_back("UNIT ?");
    } else {
        // Every species on its card by the symbol the solution program reads, an element's (an
        // ion scatters there as its element), two of one symbol as one; each field whole (the
        // last one too), in lines of 80 columns.
        std::vector<std::string> types;
        std::vector<float> numbers;
        for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
            const std::string type = base::trim(SFAC.TYPE(i));
            const TypeCharge ion = TYPE_CHARGE(type);
            const std::string symbol = ion.charge != 0 && TYPE_ELEMENT_SLOT(type) != 0 ? ELEMENT_CASE(ion.letters) : type;
            std::size_t at = 0;
            while (at < types.size() && !base::iequal_trim(types[at], symbol)) ++at;
            if (at == types.size()) {
                types.push_back(symbol);
                numbers.push_back(0.0f);
            }
            numbers[at] += SFAC.NUMBER(i);
        }
        std::vector<std::string> fields;
        for (const std::string& t : types) fields.push_back(base::pad(t, 8));
        card_lines(lines, "SFAC ", fields);
        fields.clear();
        for (const float n : numbers) fields.push_back(base::fmt_F(n, 8, 1));
        card_lines(lines, "UNIT ", fields);
    }
    temperature_from_import_cif();
    lines.push_back("TEMP " + base::fmt_F(INS_TEMPERATURE, 8, 0));
    if (KEYWORD_SIZE) {
        line = "SIZE  ";
        for (const float s : CRYSTAL_SIZE) {
            line += ' ';
            line += base::fmt_F_given(s, 6, 3);
        }
        lines.push_back(line);
    }
    lines.push_back("PATT");
    lines.push_back("HKLF  4");
    lines.push_back("END");

    const std::string name = "mirvante_SHELXT.ins";
    if (!CREATE_CFL_MODULE::write_solution_file(name, lines)) return;
    IO_MODULE::WRITE_INFO_FRAMED("   >> " + name + " input file for SHELXS/T has been created.");
}
