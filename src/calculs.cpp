/*
 * Each calculation routine here writes one console line saying that it is not available yet, and
 * returns. No routine reads the cell, the atom list or the formula, and none hands back a result.
 * The routines do not call each other, so they need no order of calls.
 */
#include "src/calculs.h"

#include <string>

#include "src/IO_console.h"

// The only routine here that uses its argument. The mode is copied into a std::string so that it
// can be joined to the text with +.
void VOLUME_CALCULATION(std::string_view mode) {
    // Until the report is built, its line names the mode it was asked for.
    IO_MODULE::WRITE_INFO("> VOLUME_CALCULATION(" + std::string(mode) + ") is not available yet.");
}

void CALCUL_DHKL() {
    IO_MODULE::WRITE_INFO("> CALCUL_DHKL is not available yet.");
}

// The parameter has no name because it is not read: the same line appears for every mode, while
// the signature stays the one callers use.
void CRYSTAL_VOLUME_CALCULATION(std::string_view) {
    IO_MODULE::WRITE_INFO("> CRYSTAL_VOLUME_CALCULATION is not available yet.");
}

void CALCUL_VECTOR_ANGLE(std::string_view) {
    IO_MODULE::WRITE_INFO("> CALCUL_VECTOR_ANGLE is not available yet.");
}

void CALCUL_ANGLES() {
    IO_MODULE::WRITE_INFO("> CALCUL_ANGLES is not available yet.");
}

void CALCUL_BARYCENTRE() {
    IO_MODULE::WRITE_INFO("> CALCUL_BARYCENTRE is not available yet.");
}

void ATOMIC_DENSITY_CALCULATION() {
    IO_MODULE::WRITE_INFO("> ATOMIC_DENSITY_CALCULATION is not available yet.");
}

void MOLECULAR_WEIGHT() {
    IO_MODULE::WRITE_INFO("> MOLECULAR_WEIGHT is not available yet.");
}

void DENSITY_CALCULATION() {
    IO_MODULE::WRITE_INFO("> DENSITY_CALCULATION is not available yet.");
}

void VOIDS_CALCULATION() {
    IO_MODULE::WRITE_INFO("> VOIDS_CALCULATION is not available yet.");
}

void ABSORPTION_CALCULATION() {
    IO_MODULE::WRITE_INFO("> ABSORPTION_CALCULATION is not available yet.");
}

// The formula text is not read, and no species is looked up or linked to an element slot by this
// call.
void ATOMIC_IDENTIFICATION(std::string_view) {
    IO_MODULE::WRITE_INFO("> ATOMIC_IDENTIFICATION is not available yet.");
}

void ESTIMATE_ZUNIT() {
    IO_MODULE::WRITE_INFO("> ESTIMATE_ZUNIT is not available yet.");
}

void ABSORPTION_ROUTINE() {
    IO_MODULE::WRITE_INFO("> ABSORPTION_ROUTINE is not available yet.");
}

void MULTI_MATRIX() {
    IO_MODULE::WRITE_INFO("> MULTI_MATRIX is not available yet.");
}

void WRITE_UB_MATRIX() {
    IO_MODULE::WRITE_INFO("> WRITE_UB_MATRIX is not available yet.");
}

void DIAG_MATRICE() {
    IO_MODULE::WRITE_INFO("> DIAG_MATRICE is not available yet.");
}

void GET_CRYSTAL_SIZE_MIN_MAX() {
    IO_MODULE::WRITE_INFO("> GET_CRYSTAL_SIZE_MIN_MAX is not available yet.");
}

void CALCUL_TOLMAN_CONE_ANGLE() {
    IO_MODULE::WRITE_INFO("> CALCUL_TOLMAN_CONE_ANGLE is not available yet.");
}

void CALCUL_PLANE() {
    IO_MODULE::WRITE_INFO("> CALCUL_PLANE is not available yet.");
}
