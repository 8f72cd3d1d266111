// The table of accented characters with their CIF, HTML and numeric escapes.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

namespace ACCENTS_MODULE {

// Fills the table of accented letters.
void DEF_ACCENTS();

}  // namespace ACCENTS_MODULE
