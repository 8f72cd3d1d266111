// Structure input from SHELX instruction and result files. The rebuild of the library cell,
// CREATE_CELL_OBJECT, is in src/mirvante_mod.h beside the cell it rebuilds.
#pragma once

#include "src/read_INS/services.h"
