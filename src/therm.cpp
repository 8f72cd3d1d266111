#include "src/therm.h"

#include "src/IO_console.h"

void CALC_THERM_ISO() {
    IO_MODULE::WRITE_INFO("> CALC_THERM_ISO is not available yet.");
}

void CALC_THERM_ANISO() {
    IO_MODULE::WRITE_INFO("> CALC_THERM_ANISO is not available yet.");
}
