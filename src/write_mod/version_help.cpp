// The program's own panels and documentation files: the version panel, the keyword manual,
// the keyword list and the HTML guide.
#include <string>
#include <string_view>

#include "base/Stop.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/create_HTML.h"
#include "src/keys_cif_check.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/write_mod.h"

namespace {

constexpr const char* KEYS_FILE = "MIRVANTE_keys.txt";

// A panel line: the label padded so that its colon stands in column 28, then the text.
std::string panel_line(std::string_view label, std::string_view text) {
    return base::pad("   > " + std::string(label), 27) + ": " + std::string(base::trim_view(text));
}

bool is_set(std::string_view text) { return text.empty() || text.front() != '?'; }

}  // namespace

void WRITE_VERSION() {
    using MIRVANTE_MODULE::MIRVANTE;
    COMPILER_TYPE();
    MIRVANTE_ZANF_VERSIONS();
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(panel_line("MIRVANTE version", MIRVANTE.version));
    IO_MODULE::WRITE_INFO(panel_line("MIRVANTE folder", MIRVANTE.folder));
    IO_MODULE::WRITE_INFO(panel_line("Author", MIRVANTE.author));
    if (is_set(MIRVANTE.compile_date)) IO_MODULE::WRITE_INFO(panel_line("Compilation date", MIRVANTE.compile_date));
    IO_MODULE::WRITE_INFO(panel_line("C++ compiler", MIRVANTE.compiler));
    if (is_set(MIRVANTE.option)) IO_MODULE::WRITE_INFO(panel_line("Option", MIRVANTE.option));
    IO_MODULE::WRITE_INFO(panel_line("ZANF version", MIRVANTE_MODULE::ZANF_VERSION));
    IO_MODULE::WRITE_INFO(panel_line("Architecture", MIRVANTE.architecture));
    IO_MODULE::WRITE_INFO("");
}

void WRITE_HELP() {
    const bool whole_manual = GLOBAL_VARIABLES::NB_HELP_ARG == GLOBAL_VARIABLES::NB_HELP_KEYWORDS;
    if (whole_manual) WRITE_HEADER();
    HELP_ON_LINE();
    if (whole_manual) {
        IO_MODULE::WRITE_INFO(" >>> List of MIRVANTE commands line arguments :");
        IO_MODULE::WRITE_INFO("     " + std::string(40, '-'));
        IO_MODULE::WRITE_INFO("");
        WRITE_MIRVANTE_CLA();
        // The closing line names the manual by the name of the file that holds it.
        const std::string manual = base::file_part(base::unit_file_name(IO_MODULE::LOG_UNIT));
        if (base::iequal_trim(manual, "mirvante_manual.txt")) {
            IO_MODULE::WRITE_INFO(" ");
            IO_MODULE::WRITE_INFO(" ");
            IO_MODULE::WRITE_INFO("   MIRVANTE manual stored in " + manual + " file. ");
            IO_MODULE::WRITE_INFO(" ");
        }
    }
    base::stop_program();
}

void WRITE_KEYWORD() {
    KEYS_ON_LINE();
    // Reached from the command-file prompt no keys file is open: the closing line would name
    // a file that does not hold the list.
    if (base::unit_of_file(KEYS_FILE) != IO_MODULE::LOG_UNIT) base::stop_program();
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("   MIRVANTE keys stored in " + base::file_part(base::unit_file_name(IO_MODULE::LOG_UNIT)) + " file. ");
    IO_MODULE::WRITE_INFO(" ");
    base::stop_program();
}

bool WRITE_MIRVANTE_HTML() {
    const bool written = CREATE_MIRVANTE_HTML();
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(" ");
    return written;
}
