#include "src/mirvante_sfac.h"

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void CALCUL_SFAC_HKL() {
    IO_MODULE::WRITE_INFO("> CALCUL_SFAC_HKL is not available yet.");
}

void GENERATE_HKL() {
    // Until the generation is built, its line names the wavelength it would use.
    IO_MODULE::WRITE_INFO("> GENERATE_HKL(" + base::strip(base::fmt_F(GLOBAL_VARIABLES::WAVELENGTH, 10, 5)) +
                          ") is not available yet.");
}

void GENERATE_HKL_DMAX() {
    IO_MODULE::WRITE_INFO("> GENERATE_HKL_DMAX is not available yet.");
}

void OUTPUT_FC_MAX() {
    IO_MODULE::WRITE_INFO("> OUTPUT_FC_MAX is not available yet.");
}
