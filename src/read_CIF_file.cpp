/*
 * Each routine here writes one console line naming itself and returns. The routines share no state
 * and do not call one another, so they need no order of calls.
 */
#include "src/read_CIF_file.h"

#include "src/IO_console.h"

void GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(int) {
    IO_MODULE::WRITE_INFO("> GET_CRYSTAL_SYSTEM_FROM_CIF_FILE is not available yet.");
}

void GET_HM_FROM_CIF_FILE(int) {
    IO_MODULE::WRITE_INFO("> GET_HM_FROM_CIF_FILE is not available yet.");
}

void GET_SCANS_FROM_CIF_FILE(int) {
    IO_MODULE::WRITE_INFO("> GET_SCANS_FROM_CIF_FILE is not available yet.");
}

void GET_UB_MATRIX_FROM_CIF_FILE(int) {
    IO_MODULE::WRITE_INFO("> GET_UB_MATRIX_FROM_CIF_FILE is not available yet.");
}

// Both parameters are unnamed and unread, so an empty or wrong file name gives the same notice as
// a good one.
void READ_CIF_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_CIF_INPUT_FILE is not available yet.");
}

void READ_CIF_INPUT_FILE_VQ(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_CIF_INPUT_FILE_VQ is not available yet.");
}

void READ_SQUEEZE_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_SQUEEZE_FILE is not available yet.");
}

// Control comes back to the caller after the notice, with no result to test.
void ADD_HKL_INTO_CIF() {
    IO_MODULE::WRITE_INFO("> ADD_HKL_INTO_CIF is not available yet.");
}

void EXTRACT_CIFS_FROM_CIF() {
    IO_MODULE::WRITE_INFO("> EXTRACT_CIFS_FROM_CIF is not available yet.");
}

void EXTRACT_FROM_CIF() {
    IO_MODULE::WRITE_INFO("> EXTRACT_FROM_CIF is not available yet.");
}

void EXTRACT_FROM_CIF_OLEX() {
    IO_MODULE::WRITE_INFO("> EXTRACT_FROM_CIF_OLEX is not available yet.");
}

void READ_AND_MODIF_ARCHIVE(int) {
    IO_MODULE::WRITE_INFO("> READ_AND_MODIF_ARCHIVE is not available yet.");
}
