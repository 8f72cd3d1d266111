// Internal to the read_CIF_file unit: what the CIF_EXTRACT keyword and the geometry listings
// share. The CIF named by FILENAME_IN.CIF is read as plain text, line by line.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"

namespace CIF_EXTRACT_TOOLS {

// The CIF is read on the CIF input unit.
inline constexpr int CIF_UNIT = 61;
// CIF lines are held in 256 characters.
inline constexpr std::size_t LINE_LEN = 256;

// The current input CIF, without trailing blanks.
std::string input_cif();
// True when the current input CIF exists; otherwise its existence message is printed once.
bool input_cif_present();

// Reads the open CIF unit to its end and hands `row` each row (cut to LINE_LEN) of every loop
// whose header line holds `marker`: a loop's rows end at its first blank line, and a later
// loop of the kind is read too. True when such a header was seen.
template <class Row>
bool for_each_loop_row(std::string_view marker, Row row) {
    bool found = false, in_loop = false;
    std::string_view record;
    while (base::read_line_view(CIF_UNIT, record) == 0) {
        const std::string_view line = record.substr(0, LINE_LEN);
        if (!in_loop) {
            in_loop = line.find(marker) != std::string_view::npos;
            found = found || in_loop;
            continue;
        }
        if (base::is_blank(line)) {
            in_loop = false;
            continue;
        }
        row(line);
    }
    return found;
}

// A geometry row too short to give its labels and value is named once per request
// ("! bond C1: 2 of 3 values; skipped"); this begins a request.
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
