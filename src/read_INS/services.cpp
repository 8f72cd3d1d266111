/*
 * Stops the program when a SHELX file's SFAC and UNIT cards disagree, and separately turns a CELL
 * line into the cell in use, parsing into locals first so that an unreadable line changes nothing.
 */
#include "src/read_INS/services.h"

#include <array>
#include <span>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "zanf/StructureFile_Tools.h"

void verify_sfac_unit_or_stop(const std::string& file_name) {
    VERIF_SFAC_UNIT(file_name);
    // The verdict comes back through this global, so it must be tested right after the check.
    if (GLOBAL_VARIABLES::CHECK_OK) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("   !! Wrong SFAC/UNIT format in " + file_name + " SHELX file !!");
    IO_MODULE::REFUSE("   !! MIRVANTE will be stopped !");
    IO_MODULE::WRITE_INFO("");
    MACROS_MODULE::DEL_FORT();
    base::stop_on_failure();
}

CellLine take_cell_line(std::string_view line, std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    const std::string name = base::trim(file_name);
    std::array<float, 6> cell{};
    float wavelength = 0.0f;
    bool shelx_card = false;
    {
        const std::string card(line);
        int first = 1;
        // With "CELL 0.71073 10 11 12 90 95 90" the scan sets shelx_card, puts 0.71073 in
        // wavelength and starts the cell at 10; "CELL 10 11 12 90 95 90" leaves the flag false.
        StructureFile_Tools::Scan_Shx_Cell(std::span<const std::string>(&card, 1), first, 1, cell, nullptr, &wavelength,
                                           nullptr, StructureFile_Tools::Card_Rule::First_Word, &shelx_card);
    }
    // Runs only for the six-number form, since it would take a leading wavelength as a.
    if (!shelx_card && base::read_free_array(base::substr_from(line, 5), cell.data(), 6) != 0) return CellLine::unread;
    // A cell CELL refuses is not taken, nor the wavelength of its card.
    if (!take_file_cell(name, "the CELL line", cell, nullptr)) return CellLine::refused;
    if (shelx_card) take_wavelength(wavelength, name + ", the CELL card", WaveRoad::given);
    return CellLine::taken;
}
