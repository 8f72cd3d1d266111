// Two small routines of the shell used by several roads: the keyword list, and the check
// made before a structure CIF is read, which prepares the program's output CIF when the
// input is an archive CIF.
//
// Keyword list, check before reading a structure CIF.
#pragma once

#include <string_view>

// Writes "   > MIRVANTE keywords list:" and one line per entry of the keyword-name table whose
// WRITE_KEYS flag is set; "  ... unknown argument for keyword KEYS ..." when none is.
void KEYS_ON_LINE();

// INPUT_FILE: the CIF about to be read. A file that is no CIF (cif_file_check) stops the
// program after its message, before anything is written for it. Its last path component (after the last "/" or "\",
// and after a drive's ":"), compared without regard to case, "archive.cif" turns CIF output
// on (KEYWORD_ACTA). While CIF output is on: the PyMOL CIF is dropped, the reference of the
// configured diffractometer is chosen, and the output CIF "mirvante.cif" is opened on unit
// 41 with its title lines and author block, once per run: a later CIF input of the same run
// leaves the open output CIF and what it holds alone. The archive CIF itself is opened by
// its builder. An output CIF that cannot be opened ends the program after its message.
void CHECK_CIF_INPUT_FILE(std::string_view INPUT_FILE);

namespace KEYS_CIF_CHECK {

// This run has created the output CIF (a later opening appends to it).
inline bool OUTPUT_CIF_CREATED = false;

}  // namespace KEYS_CIF_CHECK
