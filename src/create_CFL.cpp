#include "src/create_CFL.h"

#include "src/IO_console.h"

void CREATE_CFL_FILE(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> CREATE_CFL_FILE is not available yet.");
}

void CREATE_PCR_FILE(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> CREATE_PCR_FILE is not available yet.");
}

void CREATE_INS_FILE(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> CREATE_INS_FILE is not available yet.");
}

void CREATE_FST_FILE(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> CREATE_FST_FILE is not available yet.");
}
