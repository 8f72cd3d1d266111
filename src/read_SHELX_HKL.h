// SHELX reflection files and raw integration files for the import CIF.
//
// When READ_SHELX_HKL gets its body, its mode "cos" tests the absolute value of each
// direction cosine (|c| >= 1e-6), so that negative cosines count too.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Reads the SHELX reflection file FILENAME_IN.HKL: mode "cos" sets HKL_COSINES from the
// first reflection, mode "data" appends the reflections to "import.cif".
void READ_SHELX_HKL(std::string_view mode);

// Reads the raw integration file FILENAME_IN.RAW: mode "1" writes it as a SHELX
// reflection file, mode "2" appends the reflections to "import.cif".
void READ_RAW_FILE(std::string_view mode);
