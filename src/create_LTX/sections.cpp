#include "src/create_LTX.h"

#include "src/IO_console.h"

void MRV_MANUAL_CFL_EXAMPLES() { IO_MODULE::WRITE_INFO("> MRV_MANUAL_CFL_EXAMPLES is not available yet."); }
void MRV_MANUAL_HOWTOS() { IO_MODULE::WRITE_INFO("> MRV_MANUAL_HOWTOS is not available yet."); }
void MRV_MANUAL_DOWNLOADS() { IO_MODULE::WRITE_INFO("> MRV_MANUAL_DOWNLOADS is not available yet."); }
void MRV_MANUAL_INI() { IO_MODULE::WRITE_INFO("> MRV_MANUAL_INI is not available yet."); }
