#include "src/read_INS_services.h"

#include "src/IO_console.h"

void READ_INS_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_INS_INPUT_FILE is not available yet.");
}

void READ_INS_SHELX_LINES(int) {
    IO_MODULE::WRITE_INFO("> READ_INS_SHELX_LINES is not available yet.");
}

void VERIF_SFAC_UNIT(std::string_view) {
    IO_MODULE::WRITE_INFO("> VERIF_SFAC_UNIT is not available yet.");
}

void CREATE_NEW_INS() {
    IO_MODULE::WRITE_INFO("> CREATE_NEW_INS is not available yet.");
}
