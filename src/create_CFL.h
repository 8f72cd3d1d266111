// Writers of the current structure for other programs.
//
// Writers of the structure for other programs: the SHELXL instruction files (in the group and in
// P1), the CFL keyword file, and the output names taken from an input name (through
// `base::output_name`); it sets `SUPERCELL_FILES_WRITER` to `CREATE_SUPERCELL_FILES`; its main file
// is `src/create_CFL/create_CFL.cpp`.
//
// src/create_CFL/pcr.cpp (the rows of its two layouts in pcr_data.cpp, internal pcr_layout.h),
// tidy.cpp and p4p.cpp, with the interface part pcr_tidy_p4p.h and the internal file_lines.h: The
// Rietveld control file, the tidying input and the P4P file, each gathered in one buffer and
// written whole under a temporary name renamed at the end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/mirvante_mod.h"

namespace SpaceGroup_Tools {
struct SpaceGroup_Record;
}

namespace CREATE_CFL_MODULE {

// The options of the structure writers, under the names the writers use; each is the one
// variable the command-keyword interpreter sets.
inline bool& CREATE_FILE_NO_H = GLOBAL_VARIABLES::ATOM_LIST_NO_H;
inline bool& CREATE_FILE_OUT = GLOBAL_VARIABLES::ECHO_CREATED_FILE;
inline bool& CREATE_FILE_ISO = GLOBAL_VARIABLES::ATOM_LIST_ISO;
inline bool& CREATE_INS_P1 = GLOBAL_VARIABLES::INS_P1;
inline bool& CREATE_INS_PURGE = GLOBAL_VARIABLES::INS_PURGE;
inline bool& CREATE_INS_ANIS = GLOBAL_VARIABLES::INS_ANIS;
inline bool& CREATE_INS_SIMU = GLOBAL_VARIABLES::INS_SIMU;
inline bool& CREATE_INS_FLACK = GLOBAL_VARIABLES::INS_FLACK;
inline float& U_THRESHOLD = GLOBAL_VARIABLES::INS_U_THRESHOLD;
// The FILE= name of the last output keyword (blank when none was given).
inline std::string& OUTPUT_FILE_NAME = GLOBAL_VARIABLES::FILENAME_OUT.NAME;
// The SFAC number of the last atom written by the instruction-file writer.
inline int& SFAC_NUMBER = GLOBAL_VARIABLES::INS_SFAC_NUMBER;

// The supercell atoms that CREATE_SUPERCELL_FILES writes are declared in src/write_mod.h, with
// their generator.

// The supercell's own files, asked by SUPERCELL's PCR and INS words: the PCR and instruction
// files of the supercell store in P 1 on the supercell's cell, "supercell.pcr" and
// "supercell.ins", written by the same writers as the model's. The model (cell, group, atoms,
// content) is as it was afterwards, so that a later CREATE_INS or CREATE_PCR writes it. The
// supercell generator of write_mod, below, calls it through SUPERCELL_FILES_WRITER, which it
// sets when the program starts.
void CREATE_SUPERCELL_FILES();
// True only while CREATE_SUPERCELL_FILES has the writers write the supercell.
inline bool WRITING_SUPERCELL = false;

// The occupancy column that the instruction and PCR writers give atom i: its site occupation
// factor in the model's group (site_occupation_factor); a supercell's atom, written in P 1,
// carries the occupancy of its site as it stands.
float written_occupancy(int i);

// The six numbers of a cell on a card of blank-separated values (the SHELX CELL and ZERR cards,
// the keyword file's CELL line, the viewer's): each after a blank, edges in F8.4 and angles in
// F8.3, and a value too wide for its field (a supercell edge of 1200 A) at the width it needs,
// never as asterisks: SHELX and this program read the cards in free format.
void append_cell_fields(std::string& line, const std::array<float, 6>& p);

// The name of a file written from a structure file: the input name cut at the first "." of
// its last path component (base::output_name with NameCut::first_dot: the folder part kept, a
// last component without "." gives an empty first part), then "_", the trimmed kind and the
// extension.
std::string output_name_from_input(std::string_view file_in, std::string_view kind, std::string_view extension);

// Whole cell lengths to add to a coordinate so that it lies in [0, 1] (0 and 1 stay); 0 for
// a value that is not finite.
int cell_shift(float x);

// The whole-file writing of the writers (replace_whole_file, write_whole_file) is declared in
// src/macros.h, below every writer that uses it.

}  // namespace CREATE_CFL_MODULE

// Writes the ".cfl" file of the current structure, named from the input name.
void CREATE_CFL_FILE(std::string_view file_name, std::string_view extension);

// Writes the Rietveld ".pcr" file of the current structure.
void CREATE_PCR_FILE(std::string_view file_name, std::string_view extension);

// Writes the SHELX ".ins" file of the current structure.
void CREATE_INS_FILE(std::string_view file_name, std::string_view extension);

// Writes the 3-D viewer file of the current structure (src/create_CFL/fst.cpp).
void CREATE_FST_FILE(std::string_view file_name, std::string_view extension);

// Writes the SHELX ".ins" file of the current structure in P1, all atoms of the cell.
void CREATE_INS_FILE_P1(std::string_view file_name, std::string_view extension);

// Writes the structure-tidying input "_tidy.dat" file of the current structure.
void CREATE_TIDY_FILE(std::string_view file_name, std::string_view extension);

// Writes the inputs of the selected structure-solution programs (code and the other solution
// writers: src/create_CFL/, interface part solve_inputs.h).
void CREATE_SOLVE_INPUT_FILES();

// Writes a P4P file from the current cell, wavelength and chemistry.
void CREATE_P4P_FILE();

// Writes the SIR97 input file "mirvante_SIR97.in" (code: src/create_CFL/sir.cpp).
void CREATE_SIR_FILE();
