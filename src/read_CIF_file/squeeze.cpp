// The SQUEEZE results file: its lines are held whole in the shared store, for the output CIF
// written now and for the archive writers later.
#include <array>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"

void READ_SQUEEZE_FILE(std::string_view name) {
    using namespace GLOBAL_VARIABLES;
    constexpr std::size_t kLineLength = 256;
    // Different versions of the masking program name their results file differently.
    const std::array<std::string, 4> TMP_SQZ_FILE{base::trim(SQUEEZE_FILE_NAME), "platon_sqr.sqf",
                                                  base::trim(name) + ".sqf", "sqz.sqf"};
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_SQUEEZE_FILE");
    SQUEEZE_APPLIED = false;

    const std::string* chosen = nullptr;
    for (const std::string& candidate : TMP_SQZ_FILE) {
        if (base::file_exists(candidate)) {
            chosen = &candidate;
            break;
        }
    }
    if (chosen == nullptr || !INCLUDE_SQUEEZE) return;

    if (base::open_unit(SQUEEZE_UNIT, *chosen, base::OpenMode::Old) != 0) {
        IO_MODULE::REFUSE(" !! " + *chosen + " cannot be opened !!");
        return;
    }
    SQUEEZE_FILE_NAME = *chosen;
    std::string_view line;
    // A read error ends the file as its end does: what was read stays.
    while (base::read_line_view(SQUEEZE_UNIT, line) == 0) {
        ++SQUEEZE_FILE_LINES_NB;
        SQUEEZE_FILE_LINES(SQUEEZE_FILE_LINES_NB) = base::trim(base::cut(line, kLineLength));
    }
    base::close_unit(SQUEEZE_UNIT);
    SQUEEZE_APPLIED = true;
    cif_block("SQUEEZE");
}
