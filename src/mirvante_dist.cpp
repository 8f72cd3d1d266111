/*
 * Each action defined here prints one line saying that it is not available yet; it reads no
 * request and calculates nothing.
 */
#include "src/mirvante_dist.h"

#include "src/IO_console.h"

void CALCUL_DISTANCES() {
    IO_MODULE::WRITE_INFO("> CALCUL_DISTANCES is not available yet.");
}

void CALCUL_DIFFERENCES() {
    IO_MODULE::WRITE_INFO("> CALCUL_DIFFERENCES is not available yet.");
}

void CALCUL_CONNECTIVITY_ATOM() {
    IO_MODULE::WRITE_INFO("> CALCUL_CONNECTIVITY_ATOM is not available yet.");
}

void CALCUL_CLONE() {
    IO_MODULE::WRITE_INFO("> CALCUL_CLONE is not available yet.");
}
