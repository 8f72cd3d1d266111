/*
 * Turns a text of keyword names into HELP_ARG and its count NB_HELP_ARG, then uses that count to
 * decide whether WRITE_HEADER comes before HELP_ON_LINE. The printers here each write one notice
 * line through WRITE_INFO.
 */
#include "src/HELP.h"

#include "base/FreeRead.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

void HELP_ON_LINE() {
    IO_MODULE::WRITE_INFO("> HELP_ON_LINE is not available yet.");
}

void WRITE_HEADER() {
    IO_MODULE::WRITE_INFO("> WRITE_HEADER is not available yet.");
}

void WRITE_MIRVANTE_CLA() {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_CLA is not available yet.");
}

void read_help_names(const std::string& names) {
    using namespace GLOBAL_VARIABLES;
    int count = 0;
    MACROS_MODULE::GET_NB_COL(names, count);
    if (count <= 0) return;
    // A longer list is cut to the size of the keyword list. The count then equals
    // NB_HELP_KEYWORDS, which write_requested_help takes as a request for every keyword.
    if (count > NB_HELP_KEYWORDS) count = NB_HELP_KEYWORDS;
    NB_HELP_ARG = count;
    base::FreeReader reader(names);
    for (int i = 1; i <= count; ++i) {
        std::string name = HELP_ARG(i);
        reader.read(name, 20);
        HELP_ARG(i) = STRINGS_MODULE::U_CASE(name);
    }
}

void write_requested_help() {
    if (GLOBAL_VARIABLES::NB_HELP_ARG == GLOBAL_VARIABLES::NB_HELP_KEYWORDS) WRITE_HEADER();
    HELP_ON_LINE();
}

void write_cla_list(int rule_length) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" >>> List of MIRVANTE commands line arguments :");
    // rule_length must not be negative: the cast would turn -1 into the largest size_t, and the
    // string constructor would throw.
    IO_MODULE::WRITE_INFO("     " + std::string(static_cast<std::size_t>(rule_length), '-'));
    IO_MODULE::WRITE_INFO("");
    WRITE_MIRVANTE_CLA();
}

void WRITE_MIRVANTE_TITLE() {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_TITLE is not available yet.");
}

void MIRVANTE_HOWTOS() {
    IO_MODULE::WRITE_INFO("> MIRVANTE_HOWTOS is not available yet.");
}

void MIRVANTE_CFL_FILES() {
    IO_MODULE::WRITE_INFO("> MIRVANTE_CFL_FILES is not available yet.");
}

void MIRVANTE_SCRIPTS() {
    IO_MODULE::WRITE_INFO("> MIRVANTE_SCRIPTS is not available yet.");
}

void EXPERT_HELP() {
    IO_MODULE::WRITE_INFO("> EXPERT_HELP is not available yet.");
}
