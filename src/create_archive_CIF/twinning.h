// Interface part of the create_archive_CIF unit: the twin state that the twinning test of the
// archive inputs fills, the test itself, the formula cleaner, and the space group rebuilt
// from a CIF.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace TWIN_MODULE {

using TwinMatrix = std::array<std::array<float, 3>, 3>;

// The inversion, taken when a TWIN instruction carries no readable law.
inline constexpr TwinMatrix DEFAULT_TWIN_LAW = {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}};
inline constexpr TwinMatrix TWIN_IDENTITY = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

struct TwinState {
    std::array<TwinMatrix, 5> TWIN_MATRIX{};  // the first holds the law of the TWIN instruction
    bool TWIN_HKLF4 = false;
    bool TWIN_HKLF5 = false;
    bool TWINNED = false;
    bool TWIN_MATRIX_DEFAULT = false;
    bool TWIN_INSTRUCTION = false;
    bool TWIN_FOR_ARCHIVE = false;  // a TWIN instruction was met: the archive writes its twin loop
    bool IMPORT_TWIN_LAW = false;   // import.cif announced a twin law ("# Twin law:")
    bool operator==(const TwinState&) const = default;
};
inline TwinState TWIN_STATE;
// The batch scale factor is TWIN_MODULE::TWIN_BASF (program-wide state), -9999 until read.

}  // namespace TWIN_MODULE

// Scans the CIF open on the unit from its first line for the twin findings: a "# Twin law:"
// comment in a file named "import.cif" (twinned; the scan ends there), and the TWIN, BASF and
// HKLF instructions of an embedded instruction file (TWIN and BASF in column 1, capitals).
// TWINNED, TWIN_MATRIX_DEFAULT, TWIN_INSTRUCTION and TWIN_FOR_ARCHIVE are cleared first; the
// BASF, the HKLF flags and IMPORT_TWIN_LAW keep what earlier calls gave them. Reports nothing.
void TEST_TWINNING(int unit, std::string_view file_name);

// Removes from the blank-separated formula items those whose count (read from the first
// digit, ".", "-" or "+" of the item) is below 0.0001; the kept items joined by single blanks.
// An item longer than 8 characters keeps its first 8; an unreadable count keeps the item.
void CHECK_FORMULA(std::string& FORMULA);

// Rebuilds SPG from the CIF: its Hermann-Mauguin symbol, else its Hall symbol, else its
// operator list (then also CAR_SYMOP and NB_SYMM_OP, with a message while ON_SCREEN is set).
// Unit 61 is closed first and left open on the file at its first line. A file without lines
// stops the program with " > No lines can be read. Program will be stopped".
void GET_SG_FROM_CIF(std::string_view file_name);
// The same without touching unit 61.
void GET_SG_OP(std::string_view file_name);
