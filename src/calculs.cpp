#include "src/calculs.h"

#include "src/IO_console.h"

void VOLUME_CALCULATION(std::string_view) {
    IO_MODULE::WRITE_INFO("> VOLUME_CALCULATION is not available yet.");
}

void CALCUL_DHKL() {
    IO_MODULE::WRITE_INFO("> CALCUL_DHKL is not available yet.");
}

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

void ATOMIC_IDENTIFICATION(std::string_view) {
    IO_MODULE::WRITE_INFO("> ATOMIC_IDENTIFICATION is not available yet.");
}
