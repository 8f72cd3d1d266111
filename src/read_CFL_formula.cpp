// The formula routines of the data-keyword unit: the check of a chemical formula and the
// cell-content text.
#include "src/IO_console.h"
#include "src/read_CFL.h"

void VERIF_CHEM_STRING(std::string&) { IO_MODULE::WRITE_INFO("> VERIF_CHEM_STRING is not available yet."); }

void GET_CONTENT() { IO_MODULE::WRITE_INFO("> GET_CONTENT is not available yet."); }
