// Molecule coordinates and rigid-body files of the current molecule.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Converts the current molecule into spherical, Cartesian and Z-matrix coordinates and writes
// the rigid-body files named after the input file (or "mirvante." when there is none).
void CREATE_FHZ_FILE(std::string_view file_name);
