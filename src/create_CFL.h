// Writers of the current structure for other programs.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

namespace SpaceGroup_Tools {
struct SpaceGroup_Record;
}

// Writes the ".cfl" file of the current structure, named from the input name.
void CREATE_CFL_FILE(std::string_view file_name, std::string_view extension);

// Writes the Rietveld ".pcr" file of the current structure.
void CREATE_PCR_FILE(std::string_view file_name, std::string_view extension);

// Writes the SHELX ".ins" file of the current structure.
void CREATE_INS_FILE(std::string_view file_name, std::string_view extension);

// Writes the 3-D viewer file of the current structure.
void CREATE_FST_FILE(std::string_view file_name, std::string_view extension);

// Writes the SHELX ".ins" file of the current structure in P1, all atoms of the cell.
void CREATE_INS_FILE_P1(std::string_view file_name, std::string_view extension);

// Writes the structure-tidying input "_tidy.dat" file of the current structure.
void CREATE_TIDY_FILE(std::string_view file_name, std::string_view extension);

// Writes the inputs of the selected structure-solution programs.
void CREATE_SOLVE_INPUT_FILES();

// Writes a P4P file from the current cell, wavelength and chemistry.
void CREATE_P4P_FILE();

// Writes the SIR97 input file.
void CREATE_SIR_FILE();

// NLATT from SPG: 1 P, 2 I, 3 R, 4 F, 5 A, 6 B, 7 C (any other letter 1), negative for an
// acentric group. Lives in src/mirvante_symm/keywords.cpp beside the LATT card, its first user.
void GET_SHELX_NLATT();
// That code for any group record (GET_SHELX_NLATT gives it for SPG).
int shelx_latt_code(const SpaceGroup_Tools::SpaceGroup_Record& spg);
