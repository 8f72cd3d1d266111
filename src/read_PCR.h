// Rietveld PCR, CaRIne and PowderCell structure files.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Reads a PowderCell ".cel" file into the shared model.
void READ_CEL_INPUT_FILE(std::string_view file_name);

// Reads a CaRIne ".ace" file into the shared model.
void READ_ACE_INPUT_FILE(std::string_view file_name);

// Reads the Rietveld ".pcr" file open on the unit into the shared model.
void READ_PCR_INPUT_FILE(int unit, std::string_view text);
