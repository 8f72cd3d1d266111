// Structure input from SHELX instruction files, and the rebuild of the library cell.
#pragma once

// Rebuilds LIBRARY_CELL from PARAM, PARAM_ESD and the first character of the Cartesian
// frame code, and sets VOLUME and VOLUME_ESD of UNIT_CELL. Call it after PARAM, PARAM_ESD
// or CARTESIAN_FRAME may have changed, before using any of the three results.
void CREATE_CELL_OBJECT();
