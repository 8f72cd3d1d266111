// SHELX instruction and result files: the reader, the line store, the SFAC/UNIT check
// and the instruction file after a matrix transformation.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

// Reads the SHELX file open on the unit into the shared model (text "ALL").
void READ_INS_INPUT_FILE(int unit, std::string_view text);

// Stores the other lines of the SHELX file open on the unit.
void READ_INS_SHELX_LINES(int unit);

// CHECK_OK tells whether the SFAC and UNIT entries of the SHELX file match.
void VERIF_SFAC_UNIT(std::string_view file_name);
// Unit on which a SHELX instruction or result file named as input is read.
inline constexpr int INS_UNIT = 64;

// Runs VERIF_SFAC_UNIT on the named SHELX file; when the entries do not match, says so,
// removes the scratch files and stops the program.
void verify_sfac_unit_or_stop(const std::string& file_name);

// Writes the instruction file of the structure transformed by the current matrix.
void CREATE_NEW_INS();

// Writes the instruction file of the structure in the new space group ("_trans.ins").
void CREATE_TRANSF_INS();

// Places the hydrogen atoms of the water molecules of the SHELX file.
void READ_H_ATOMS_CALDRIX();

// Reads the crystal faces of the file open on unit 64.
void READ_FACES_FILE(std::string_view file_name);

// Copies the weighting line of the result file into the matching instruction file.
void READ_RES_AND_UPDATE_WGHT();

// Moves the HFIX lines of the instruction file.
void READ_INS_AND_RELOCATE_HFIX();

// Removes the hydrogen atoms of the instruction file.
void READ_INS_AND_REMOVE_H();

// Reads the SHELX listing open on unit 66.
void READ_LST_FILE();

// Reads the SUPERFLIP/EDMA input file open on unit 70.
void READ_SPF_INPUT_FILE();

// Reads the tidy output file open on unit 71.
void READ_TIDY_OUT_INPUT_FILE();

// Adds the ABIN card to the instruction file, or removes the 511 code (REMOVE_511).
void READ_INS_AND_ADD_ABIN();
