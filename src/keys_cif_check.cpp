#include "src/keys_cif_check.h"

#include <array>
#include <string>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_text.h"
#include "src/create_CIF.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod2.h"
#include "src/read_CIF_file.h"
#include "src/text_mod.h"
#include "src/write_debug.h"

namespace {

constexpr std::string_view OUTPUT_CIF = "mirvante.cif";
// The part of a name that names the file itself: after the last "/" or "\", and after the
// ":" of a drive.
std::string_view last_component(std::string_view name) {
    name = base::trim_view(name);
    const std::size_t sep = name.find_last_of("/\\");
    if (sep != std::string_view::npos) name.remove_prefix(sep + 1);
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name;
}

void choose_diffractometer_reference() {
    using namespace GLOBAL_VARIABLES;
    if (DIFFRACTOMETER_APEX) {
        REF_APEX = true;
    } else if (DIFFRACTOMETER_X2S) {
        REF_X2S = true;
    } else if (DIFFRACTOMETER_D8V) {
        REF_D8V = true;
    } else if (DIFFRACTOMETER_D8V_CU) {
        REF_D8V_CU = true;
    } else if (DIFFRACTOMETER_D8V_MO) {
        REF_D8V_MO = true;
    } else if (DIFFRACTOMETER_KCCD) {
        REF_KCCD = true;
    }
}

[[noreturn]] void output_cif_failed() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" Error opening mirvante.cif file. Program will be stopped.");
    IO_MODULE::WRITE_INFO("");
    MACROS_MODULE::DEL_FORT();
    base::stop_on_failure();
}

}  // namespace

void KEYS_ON_LINE() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "keys_on_line");
    int listed = 0;
    for (int j = 1; j <= NB_HELP_KEYWORDS; ++j) {
        if (!WRITE_KEYS(j)) continue;
        if (++listed == 1) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   > MIRVANTE keywords list:");
            IO_MODULE::WRITE_INFO("");
        }
        IO_MODULE::WRITE_INFO("     . " + base::trim(HELP_STRING(j)));
    }
    if (listed == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  ... unknown argument for keyword KEYS ...");
        IO_MODULE::WRITE_INFO("");
    }
}

void CHECK_CIF_INPUT_FILE(std::string_view INPUT_FILE) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "check_CIF_input_file");
    // A file that is no CIF is neither rewritten nor read, and no output CIF is begun for it:
    // the structure reader would stop on it.
    if (!cif_file_check(INPUT_FILE)) {
        IO_MODULE::WRITE_INFO(" > Program will be stopped");
        base::stop_on_failure();
    }
    if (base::iequal_trim(last_component(INPUT_FILE), "archive.cif")) KEYWORD_ACTA = true;
    if (!KEYWORD_ACTA) return;

    create_CIF_PYMOL = false;
    choose_diffractometer_reference();

    // An output CIF already open holds the results of this run so far: it stays as it is.
    if (base::file_is_open(OUTPUT_CIF)) return;
    // Nor is it written over a file read in this run (the CIF about to be read among them): the
    // read goes on without it.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(OUTPUT_CIF)) {
        KEYWORD_ACTA = false;
        return;
    }
    const base::OpenMode mode = KEYS_CIF_CHECK::OUTPUT_CIF_CREATED ? base::OpenMode::Append : base::OpenMode::Replace;
    IER = base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, std::string(OUTPUT_CIF), mode);
    if (IER != 0) output_cif_failed();
    if (KEYS_CIF_CHECK::OUTPUT_CIF_CREATED) return;
    KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = true;

    ACCENTS_MODULE::DEF_ACCENTS();
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "verif_CIF_character");
    for (std::string* field : std::array{&USER.name, &USER.first_name, &USER.address, &USER.address_2, &USER.address_3,
                                         &USER.email, &USER.team}) {
        VERIF_CIF_CHARACTER(*field);
    }
    for (const std::string& line : TEXT_MODULE::CIF_TITLE_LINE) WRITE_CIF(CIF_MODULE::OUTPUT_CIF_UNIT, line);
    WRITE_CIF_AUTHOR(CIF_MODULE::OUTPUT_CIF_UNIT);
}
