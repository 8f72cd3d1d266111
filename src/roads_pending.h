// Services the roads call whose home units do not offer them yet. Each stands in for the
// service of the same name, writes "  > NAME is not available yet." and changes nothing
// else; a call is replaced by the real service as soon as its home unit provides it.
#pragma once

#include <string>
#include <string_view>

namespace pending {

// The framed banner of the one-shot actions (part code "0" to "3").
void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view part);
// The second reading of a command file for its command keywords (the file open on the unit).
void READ_INPUT_FILE_KEYWORDS(int unit);
// The cell-content text, and the check of a chemical formula.
void GET_CONTENT();
void VERIF_CHEM_STRING(std::string& formula);
// The keyword manual and the keyword list (both stop the program once written), the HTML
// user's guide, the sequential-refinement tables (which stop the program on their errors).
void WRITE_HELP();
void WRITE_KEYWORD();
void WRITE_MIRVANTE_HTML();
void SEQ_TABLES();
// The panels and listings of the fixed-order runner.
void WRITE_QVEC();
void WRITE_WAVE_FEATURES();
void WRITE_BEAM_FEATURES();
void WRITE_DEVICE_FEATURES();
void WRITE_ZUNIT_FEATURES();
void WRITE_ATOM_LIST();
void WRITE_ATOM_LIST_XYZ();
void WRITE_ATOM_LIST_PDB();
void GENERATE_ATOMS_IN_SUPERCELL();
void WRITE_XRAYS_WAVELENGTH();
void WRITE_REF(std::string_view name);
// The ten comment lines at the top of the program's CIF files, written on the unit.
void write_CIF_TITLE_LINE(int unit);

}  // namespace pending
