// Diffractometer and data-reduction files.
//
// Diffractometer and data-reduction files: the P4P file and its chooser (each read first clears
// what the last P4P file gave and no other road replaced nor the user typed, `P4P_VALUE_TYPED`; a
// file refused gives back the name of the last one read), the absorption-correction listing and
// its summary, the SAINT integration listings; the cell files of data-reduction programs, the
// twin-domain cell file and the SAINT cell table; the experiment file and its value getters.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Shows the global integration statistics of the data set's merged SAINT listing (or that
// of run 1) and keeps its twin law in matrix 1 of TWIN_MODULE::MAT. In src/read_CELL/ls_files.cpp.
void READ_0M_LS_FILE();

// Finds the data set's per-run SAINT listings (runs 1 to 50) and reads their spot sizes and
// shutter mode into SAINT and the scan table; prints the radiation, the sample and the scans.
// In src/read_CELL/ls_files.cpp.
void READ_LS_FILES();

// Reads the .P4P file FILENAME_IN.P4P (or lets the user choose one of the current folder's);
// READ_OK (CHECK_OK) tells whether it gave the cell. Rebuilds the library cell and marks
// the cell known only then. In src/read_CELL/p4p.cpp.
void READ_P4P();
// Forgets the last P4P file read whole, whose name a refused read gives back: RESET calls it,
// so that nothing of the session before it names a later product. In src/read_CELL/p4p.cpp.
void FORGET_P4P_READ();

// Reads the tags of the P4P file FILENAME_IN.P4P up to its reflection section; READ_OK is
// true only when a CELL line gave six cell parameters that make a cell. A file refused (no
// CELL line, a CELL line without six numbers, a cell no crystal has) is said with the line or
// the value, and changes nothing of the model: all the reader set gives way to what stood
// before. The UB matrix is taken only when its three ORT lines were read whole (a line cut
// short is said) and it gives the CELL line's cell (ub_matrix_of_its_cell: said and not taken
// otherwise); a last line without its line end is said, as the mark of a cut file. The crystal
// system is the BRAVAIS line's, else the cell's (for the data-collection CIF too). What the
// last P4P file read gave (its sample, SAINT and BRAVAIS fields, size, faces, mosaicity,
// description, formula) and no other road replaced since, nor the user typed (a size or formula
// typed equal to the file's is the user's), is cleared first, so that a read leaves nothing of
// the file read before it. The lattice and system stated are those of the group in use when the
// cell holds it (CELL_STATES_THE_GROUP_HELD), else the BRAVAIS line's, else none.
void READ_P4P_FILE();

// After a P4P file was read beside a content whose formula unit, weight and density were made:
// the file's formula text, which is not decoded into that content, gives way to the formula
// held before the read (formula_before), said when the two differ; the figures then follow
// the file's cell. Without such a content (or beside the content the last P4P file's formula
// made, which the next file's replaces) the file's formula is read as CHEM reads one and
// becomes the cell content, its weight and density made quietly; the formula text stays the
// file's. A formula that does not read is said ("Wrong input chemical formula") and gives no
// content.
void P4P_FORMULA_BESIDE_A_CONTENT(const std::string& formula_before);
// The values a P4P file also gives that a keyword typed (SIZE the crystal size, CHEM the
// formula): the user's from then on, not the last P4P file's, so that the next P4P file that
// lacks them keeps them, whatever their value (one equal to the file's included). In
// src/read_CELL/p4p.cpp.
enum class P4PValue { size, formula };
void P4P_VALUE_TYPED(P4PValue value);

// Absorption-correction listing FILENAME_IN.ABS for the import CIF.
void READ_SADABS_FILE();

// Reads the experiment file FILENAME_IN.EXP named with READ_EXP and prints its wavelength
// and its table of scans (at most 100 rows). Changes nothing else. In src/read_CELL/exp_file.cpp.
void READ_EXP_FILE();

// The value getters of the experiment file's dictionary text, in src/read_CELL/exp_getters.cpp.
// Each finds the key (its trailing blanks left out, case-sensitive) in the line, drops what
// stands before it, the key and the one character after it, and reads the first item of the
// text up to the next final character. The number getters then drop that text and the final
// character too; the text getter leaves the line beginning with its value text. The line is
// fixed-length: what is dropped from the front comes back as blanks at its end. A caller may
// hand over a leading part of a longer line; the rest stays as it was. The value is written
// only when one was read: an absent key, a missing final character, an empty value text or
// one of another kind ("None", "True", an integer beyond 32 bits) leave it unchanged; a
// number followed at once by other characters ("0.5)") is read up to its last numeric
// character. An empty or blank value text gives the text getter 8 blanks.
void GET_REAL_VALUE_FROM_EXP(std::string_view key, float& value, char FINAL_CHAR, std::span<char> READ_LINE);
void GET_INT_VALUE_FROM_EXP(std::string_view key, int& value, char FINAL_CHAR, std::span<char> READ_LINE);
// STRING receives 8 characters: the first item cut or blank-padded, a quoted one without its
// quotes.
void GET_STRING_FROM_EXP(std::string_view key, std::string& STRING, char FINAL_CHAR, std::span<char> READ_LINE);
// Radians to degrees in single precision (times 180, then divided by 3.1415927); with "+" a
// negative result gets 360 added once, with any other mode the sign stands.
void ANGLE_RAD_TO_DEG(float angle_rad, float& angle_deg, char INPUT_STRING);

// The cell files of data-reduction and indexing programs, for CELL with a file argument.
// Each opens and closes the named file itself (a missing one is reported as ">>> NAME does
// not exist !") and sets OK only when it stored the six cell values, which it stores only
// when all six were read and make a cell; the uncertainties, wavelength and space group the
// file gives are taken with them, or not at all (a refusal names the line or the value). In
// src/read_CELL/cell_files.cpp.
// Jana ".m50": "cell", "lambda" (WAVELENGTH, KEYWORD_WAVE) and "esdcell" (PARAM_ESD,
// CELL_ESD_GIVEN) lines; the reading ends with the "esdcell" line.
void READ_M50_FILE(std::string_view FILE_NAME, bool& OK);
// PELMOX ".red": "CELL", "WAVE" and "SPGR" lines, words in any case; a space group that
// does not build keeps SPG (see set_space_group_from_text).
void READ_RED_INPUT_FILE(std::string_view FILE_NAME, bool& OK);
// CrysAlis "_red.SUM": the cell and its uncertainties from the fixed columns of the fifth
// and sixth lines after "UB - MATRIX:"; sets CELL_ESD_GIVEN with them.
void READ_SUM_INPUT_FILE(std::string_view FILE_NAME, bool& OK);
// DENZO/SCALEPACK ".SCA": the cell and the space-group word (UNIT_CELL.HM_SYMBOL) of the
// third line.
void READ_SCA_INPUT_FILE(std::string_view FILE_NAME, bool& OK);
// DENZO ".x": "unit cell" and "wavelength" lines.
void READ_X_INPUT_FILE(std::string_view FILE_NAME, bool& OK);
// DIRAX ".rmat": the "CELL" line.
void READ_RMAT_INPUT_FILE(std::string_view FILE_NAME, bool& OK);

// The twin-domain cell file FILENAME_IN.CN. With MODE "CELL" the cell of the first domain
// line is taken and the reading stops; any other mode reads the whole file: NB_DOMAIN, each
// domain's cell into PARAM (the last one stays), its rotation and reciprocal-axis lines (STR)
// and its twin law (MAT). CHECK_OK tells whether a cell was stored. Domains outside 1 to 5,
// and domain lines before any domain, are passed over with one line "  !! NAME: domains
// beyond 5 are ignored !!". In src/read_CELL/twin_saint.cpp.
void READ_CN_FILE(std::string_view MODE);

// The UB matrix of component 1 (UB_MATRIX_KNOWN only when its nine values were read and it
// gives the cell of the table, ub_matrix_of_its_cell) and the
// cell table (PARAM, PARAM_ESD: CELL_ESD_KNOWN when the line below the cell gives all six) of
// the SAINT listing FILENAME_IN.LS; the last of each
// counts. CHECK_OK tells whether a cell was stored. In src/read_CELL/twin_saint.cpp.
void READ_LS_FILE();
