// The mode, debug, detail and CIF-output arms of the command-keyword interpreter. Their effect
// is immediate: the arms set the switches and open the debug file and the output CIF
// themselves. The expert test of the plain debug and detail spellings is the chain's.
#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/text_mod.h"
#include "src/write_debug.h"

namespace {

constexpr const char* OUTPUT_CIF = "mirvante.cif";

// Opens the debug file unless debugging is on already; false when it could not be opened
// (the opening has reported it and debugging stays off).
bool open_debug_file() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_MODE) return true;
    IER = 0;
    OPEN_DEBUG_FILE();
    return IER == 0;
}

}  // namespace

namespace READ_KEYW {

void arm_EXPERT_MODE() {
    using GLOBAL_VARIABLES::EXPERT_MODE;
    EXPERT_MODE = true;
    if (KEYWORD_LINE.NB_ARG >= 1 && base::trim_view(KEYWORD_LINE.ARG_STRING(1)) == "OFF") EXPERT_MODE = false;
}

void arm_USER_MODE() { GLOBAL_VARIABLES::EXPERT_MODE = false; }

void arm_MODE() { GLOBAL_VARIABLES::EXPERT_MODE = !GLOBAL_VARIABLES::EXPERT_MODE; }

void arm_DEBUG() {
    using namespace GLOBAL_VARIABLES;
    if (!open_debug_file()) return;
    DEBUG_MODE = true;
    DEBUG_LEVEL_1 = true;
    DEBUG_LEVEL_3 = false;
}

void arm_DEBUG_2() {
    using namespace GLOBAL_VARIABLES;
    if (!open_debug_file()) return;
    DEBUG_MODE = true;
    DEBUG_LEVEL_2 = true;
    DEBUG_LEVEL_3 = false;
}

void arm_DEBUG_3() {
    using namespace GLOBAL_VARIABLES;
    if (!open_debug_file()) return;
    DEBUG_MODE = true;
    DEBUG_LEVEL_2 = true;
    DEBUG_LEVEL_3 = true;
}

void arm_DEBUG_OFF() {
    using namespace GLOBAL_VARIABLES;
    DEBUG_MODE = false;
    DEBUG_LEVEL_1 = false;
    DEBUG_LEVEL_2 = false;
    DEBUG_LEVEL_3 = false;
    // Closed and kept: a later DEBUG replaces it.
    base::close_unit(DEBUG_UNIT);
}

void arm_NO_DETAILS() {
    GLOBAL_VARIABLES::KEYWORD_NO_DETAILS = true;
    GLOBAL_VARIABLES::DETAILS_ON_SCREEN = false;
}

void arm_ACTA() {
    using namespace GLOBAL_VARIABLES;
    // A second ACTA keeps the output CIF open with what the calculations wrote into it.
    if (base::unit_of_file(OUTPUT_CIF) == CIF_MODULE::OUTPUT_CIF_UNIT) {
        KEYWORD_ACTA = true;
        return;
    }
    // The session CIF is not written over a file read in this run (the user's own mirvante.cif):
    // the step is refused and the calculations write no CIF.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(OUTPUT_CIF)) return;
    IER = base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, OUTPUT_CIF, base::OpenMode::Replace);
    if (IER != 0) {
        // No output CIF: the calculations must not believe that they write one.
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Problem opening mirvante.cif file !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    KEYWORD_ACTA = true;
    for (const std::string& line : TEXT_MODULE::CIF_TITLE_LINE) {
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, base::trim_view(line));
    }
    base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "");
    base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "data_mirvante");
    base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "");
}

void arm_ACTA_OFF() { GLOBAL_VARIABLES::KEYWORD_ACTA = false; }

void arm_HFIX() { GLOBAL_VARIABLES::KEYWORD_HFIX = true; }

}  // namespace READ_KEYW
