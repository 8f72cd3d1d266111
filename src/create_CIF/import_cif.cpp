// The experiment-description CIF "import.cif", not built yet.
#include "src/IO_console.h"
#include "src/create_CIF.h"

void CREATE_IMPORT_CIF() { IO_MODULE::WRITE_INFO("> CREATE_IMPORT_CIF is not available yet."); }
