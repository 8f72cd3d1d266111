/*
 * Answers each search or listing request with one console line and returns, computing nothing and
 * leaving the reflection list, the group and the cell as they were.
 */
#include "src/search_hkl.h"

#include "src/IO_console.h"

void SEARCH_HKL_LIST() {
    IO_MODULE::WRITE_INFO("> SEARCH_HKL_LIST is not available yet.");
}

void GET_NUMREF_SPG() {
    IO_MODULE::WRITE_INFO("> GET_NUMREF_SPG is not available yet.");
}

// The kind is echoed without being checked: "POS" gives "> SEARCH_HKL_F2(POS) is not available
// yet."
void SEARCH_HKL_F2(std::string_view kind) {
    IO_MODULE::WRITE_INFO("> SEARCH_HKL_F2(" + std::string(kind) + ") is not available yet.");
}

// HKL_SEARCH_OK keeps the marks of whatever search set it last.
void SEARCH_HKL() {
    IO_MODULE::WRITE_INFO("> SEARCH_HKL is not available yet.");
}

void SEARCH_MONOCLINIC_ANGLE() {
    IO_MODULE::WRITE_INFO("> SEARCH_MONOCLINIC_ANGLE is not available yet.");
}

// The cell stays in its present setting and no permuted reflection file is written.
void SEARCH_TETRAGONAL_AXIS() {
    IO_MODULE::WRITE_INFO("> SEARCH_TETRAGONAL_AXIS is not available yet.");
}

void SEARCH_P3P6_SYMMETRY() {
    IO_MODULE::WRITE_INFO("> SEARCH_P3P6_SYMMETRY is not available yet.");
}

void SEARCH_SYMM_SYMMETRY() {
    IO_MODULE::WRITE_INFO("> SEARCH_SYMM_SYMMETRY is not available yet.");
}

void SEARCH_HKL_EQUIV() {
    IO_MODULE::WRITE_INFO("> SEARCH_HKL_EQUIV is not available yet.");
}

void GET_HKL_MULTIPLICITY() {
    IO_MODULE::WRITE_INFO("> GET_HKL_MULTIPLICITY is not available yet.");
}

void LIST_EXTI_RULE() {
    IO_MODULE::WRITE_INFO("> LIST_EXTI_RULE is not available yet.");
}
