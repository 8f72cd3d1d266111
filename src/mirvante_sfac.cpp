#include "src/mirvante_sfac.h"

#include "src/IO_console.h"

void CALCUL_SFAC_HKL() {
    IO_MODULE::WRITE_INFO("> CALCUL_SFAC_HKL is not available yet.");
}

void GENERATE_HKL() {
    IO_MODULE::WRITE_INFO("> GENERATE_HKL is not available yet.");
}
