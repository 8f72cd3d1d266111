#include "src/HELP.h"

#include "src/IO_console.h"

void HELP_ON_LINE() {
    IO_MODULE::WRITE_INFO("> HELP_ON_LINE is not available yet.");
}

void WRITE_HEADER() {
    IO_MODULE::WRITE_INFO("> WRITE_HEADER is not available yet.");
}

void WRITE_MIRVANTE_CLA() {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_CLA is not available yet.");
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
