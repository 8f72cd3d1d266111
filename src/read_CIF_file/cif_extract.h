// Internal to the read_CIF_file unit: what the CIF_EXTRACT keyword and the geometry listings
// share. The CIF named by FILENAME_IN.CIF is read through the one CIF loop reader.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace CIF_EXTRACT_TOOLS {

// The CIF is read on the CIF input unit.
inline constexpr int CIF_UNIT = 61;
// CIF lines are held whole up to the longest CIF line.
inline constexpr std::size_t LINE_LEN = Text_Tools::Cif_Line_Length;

// The current input CIF, without trailing blanks.
std::string input_cif();
// True when the current input CIF exists; otherwise its existence message is printed once.
bool input_cif_present();

// One row of a geometry loop: its values in the loop's column order, and its text as the
// console shows it (the line that holds it alone, without its trailing blanks, or else its
// values joined by one blank). A row is shorter than the loop's names only in a loop whose
// values do not fill its last row: there each line is taken as one row, so that a row cut
// short on its line (a file cut, a value lost) lends no values to the rows after it.
struct GeometryRow {
    std::vector<std::string> values;
    std::string text;
};

// The geometry loops of the open CIF unit, read to its end through the one CIF loop reader:
// every loop that holds all the `names` given (case is not significant), in file order, with
// its rows. A loop's rows run from its last item name to the next item name, "loop_" or
// "data_", whatever its item order and wherever its values stand. True when such a loop was
// seen.
bool for_each_geometry_loop(
    const std::vector<std::string_view>& names,
    const std::function<void(const Text_Tools::Cif_Loop&, const std::vector<GeometryRow>&)>& visit);

// A geometry row too short to give its labels and value, or whose quote is never closed, is
// named once per request ("! bond C1: 2 of 3 values; skipped"): true the first time the row
// is met in the request. forget_short_rows begins a request.
bool first_naming(const std::string& row);
void forget_short_rows();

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
