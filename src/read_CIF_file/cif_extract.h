// Internal to the read_CIF_file unit: what the CIF_EXTRACT keyword and the geometry listings
// share. The CIF named by FILENAME_IN.CIF is read as plain text, line by line.
#pragma once

#include <string>
#include <string_view>

namespace CIF_EXTRACT_TOOLS {

// The CIF is read on the CIF input unit.
inline constexpr int CIF_UNIT = 61;
// CIF lines are held in 256 characters.
inline constexpr std::size_t LINE_LEN = 256;

// The current input CIF, without trailing blanks.
std::string input_cif();
// True when the current input CIF exists; otherwise its existence message is printed once.
bool input_cif_present();

}  // namespace CIF_EXTRACT_TOOLS

// The bond distances, bond angles or torsion angles between the atoms named with CIF_EXTRACT:
// each selected row is echoed, then the count and, from two rows on, the minimum, maximum
// and mean with their uncertainties. COUNT is the number of selected rows; the result is
// false (and nothing printed) when the CIF could not be opened.
bool CIF_EXTRACT_DIST(int& COUNT);
bool CIF_EXTRACT_ANG(int& COUNT);
bool CIF_EXTRACT_TORS(int& COUNT);

// Prints one section of the CIF ("SID", "ACQ", "PELMOX", "CELL", "CRYSTAL", "DEVICE",
// "ATOMS", "ADP", "CHEM", "SG"), found by start and end texts chosen by the kind of the CIF.
void CIF_EXTRACT_FROM_CIF(std::string_view INPUT_STRING);
