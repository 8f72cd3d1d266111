/*
 * Answers each structure-reading call with one information line; the parameters are unnamed
 * because no file is read, and no unit is closed here.
 */
#include "src/read_PCR.h"

#include "src/IO_console.h"

void READ_CEL_INPUT_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_CEL_INPUT_FILE is not available yet.");
}

void READ_ACE_INPUT_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_ACE_INPUT_FILE is not available yet.");
}

void READ_PCR_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_PCR_INPUT_FILE is not available yet.");
}

// Leaves the atom list and cell content untouched.
void GET_SFAC_UNIT() { IO_MODULE::WRITE_INFO("> GET_SFAC_UNIT is not available yet."); }

void READ_PDB_INPUT_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_PDB_INPUT_FILE is not available yet.");
}
