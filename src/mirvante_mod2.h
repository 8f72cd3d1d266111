// The table of accented characters with their CIF, HTML and numeric escapes.
//
// Accented characters with CIF, HTML, numeric escapes.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ACCENTS_MODULE {

// One row: the accented letter in UTF-8 (two bytes), its CIF escape (backslash, accent mark,
// plain letter), its HTML named entity ("&eacute;") and its numeric character reference
// ("&#233;"). Texts are held without the blanks of the design's 10-character fields.
using AccentRow = std::array<std::string, 4>;

// The 49 rows: lower-case letters first, then upper-case ones (there is no upper-case C with
// cedilla). Empty until DEF_ACCENTS fills it.
inline std::vector<AccentRow> ACCENTS;

// Fills ACCENTS afresh; may be called any number of times.
void DEF_ACCENTS();

}  // namespace ACCENTS_MODULE
