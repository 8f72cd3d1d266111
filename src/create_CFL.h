// Writers of the current structure for other programs.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Writes the ".cfl" file of the current structure, named from the input name.
void CREATE_CFL_FILE(std::string_view file_name, std::string_view extension);

// Writes the Rietveld ".pcr" file of the current structure.
void CREATE_PCR_FILE(std::string_view file_name, std::string_view extension);

// Writes the SHELX ".ins" file of the current structure.
void CREATE_INS_FILE(std::string_view file_name, std::string_view extension);

// Writes the 3-D viewer file of the current structure.
void CREATE_FST_FILE(std::string_view file_name, std::string_view extension);
