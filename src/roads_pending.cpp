/*
 * Answers each call with one console line naming the service, then returns normally. The functions
 * share no state and ignore their arguments, so a caller carries on with its own data unchanged.
 */
#include "src/roads_pending.h"

#include "src/IO_console.h"

namespace pending {
namespace {

void not_available(std::string_view name) {
    // The explicit std::string is needed because a literal and a string_view cannot be joined with
    // +.
    IO_MODULE::WRITE_INFO("> " + std::string(name) + " is not available yet.");
}

}  // namespace

void WRITE_MIRVANTE_TEXT(std::string_view, std::string_view) { not_available("WRITE_MIRVANTE_TEXT"); }
// Nothing is read from the unit, so its file position stays where the caller left it.
void READ_INPUT_FILE_KEYWORDS(int) { not_available("READ_INPUT_FILE_KEYWORDS"); }
void GET_CONTENT() { not_available("GET_CONTENT"); }
// The formula comes back exactly as given, so a return says nothing about its validity.
void VERIF_CHEM_STRING(std::string&) { not_available("VERIF_CHEM_STRING"); }
// Control comes back to the caller here; the program is not stopped.
void WRITE_HELP() { not_available("WRITE_HELP"); }
void WRITE_KEYWORD() { not_available("WRITE_KEYWORD"); }
void WRITE_MIRVANTE_HTML() { not_available("WRITE_MIRVANTE_HTML"); }
void SEQ_TABLES() { not_available("SEQ_TABLES"); }
void WRITE_QVEC() { not_available("WRITE_QVEC"); }
void WRITE_WAVE_FEATURES() { not_available("WRITE_WAVE_FEATURES"); }
void WRITE_BEAM_FEATURES() { not_available("WRITE_BEAM_FEATURES"); }
void WRITE_DEVICE_FEATURES() { not_available("WRITE_DEVICE_FEATURES"); }
void WRITE_ZUNIT_FEATURES() { not_available("WRITE_ZUNIT_FEATURES"); }
void WRITE_ATOM_LIST() { not_available("WRITE_ATOM_LIST"); }
void WRITE_ATOM_LIST_XYZ() { not_available("WRITE_ATOM_LIST_XYZ"); }
void WRITE_ATOM_LIST_PDB() { not_available("WRITE_ATOM_LIST_PDB"); }
void GENERATE_ATOMS_IN_SUPERCELL() { not_available("GENERATE_ATOMS_IN_SUPERCELL"); }
void WRITE_XRAYS_WAVELENGTH() { not_available("WRITE_XRAYS_WAVELENGTH"); }
void WRITE_REF(std::string_view) { not_available("WRITE_REF"); }
// Writes nothing on the unit; the console line gives the name without its "write_" prefix.
void write_CIF_TITLE_LINE(int) { not_available("CIF_TITLE_LINE"); }

}  // namespace pending
