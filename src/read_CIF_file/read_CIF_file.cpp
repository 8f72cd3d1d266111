#include "src/read_CIF_file.h"

#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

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

void GET_UB_MATRIX_FROM_CIF_FILE(int unit, MATH_MODULE::Mat3& UB) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_UB_MATRIX_FROM_CIF_FILE");
    UB_CIF_COMPLETE = false;
    base::rewind_unit(unit);
    std::string line;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const std::string item = "_diffrn_orient_matrix_UB_" + std::to_string(i) + std::to_string(j);
            while (true) {
                if (base::read_line(unit, line) != 0) return;
                line = base::cut(line, 256);
                if (base::starts_with(line, item)) break;
            }
            float value = UB(i, j);
            if (base::read_free(std::string_view(line).substr(item.size()), value) != 0) return;
            UB(i, j) = value;
        }
    }
    UB_CIF_COMPLETE = true;
}

void GET_DIFFERENT_SPECIES() { IO_MODULE::WRITE_INFO("> GET_DIFFERENT_SPECIES is not available yet."); }

void GET_UEQ_C_MIN_MAX() { IO_MODULE::WRITE_INFO("> GET_UEQ_C_MIN_MAX is not available yet."); }

void READ_SQUEEZE_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_SQUEEZE_FILE is not available yet.");
}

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

void READ_XYZ_INPUT_FILE() {
    IO_MODULE::WRITE_INFO("> READ_XYZ_INPUT_FILE is not available yet.");
}

void CLEAR_FILE(std::string&) {
    IO_MODULE::WRITE_INFO("> CLEAR_FILE is not available yet.");
}

void CIF_EXTRACT(std::string_view section) {
    IO_MODULE::WRITE_INFO("> CIF_EXTRACT(" + std::string(section) + ") is not available yet.");
}

void WRITE_CIF_OUTPUT(std::string_view kind) {
    IO_MODULE::WRITE_INFO("> WRITE_CIF_OUTPUT(" + std::string(kind) + ") is not available yet.");
}

void GET_SADABS_RATIO() { IO_MODULE::WRITE_INFO("> GET_SADABS_RATIO is not available yet."); }
