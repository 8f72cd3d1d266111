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

// Rebuilds the cell content (SFAC species and numbers, NB_ATOMS_TYPE) from the atom list and
// the site multiplicities in SPG.
void GET_SFAC_UNIT();

// Reads the PDB file already open on unit 68 into the shared model.
void READ_PDB_INPUT_FILE(std::string_view file_name);
