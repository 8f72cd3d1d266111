// The HTML user's guide and the style block of the program's HTML pages. The guide's
// chapters are in src/create_HTML/.
//
// HTML user's guide (written whole on a temporary file, then put in place), its settings, example
// and link chapters, and the style block of the guide and of the report (`WRITE_HTML_CSS`).
#pragma once

#include <string_view>

// Writes the HTML user's guide "mirvante.html" in the current folder (on a temporary file
// beside it, put in place when whole; a guide that cannot be written is reported and the
// earlier one kept), announces it, and opens it in the browser when BROWSE_HTML is set and
// the configured browser exists. False when the guide cannot be written.
bool CREATE_MIRVANTE_HTML();

// The style block of an HTML page, written on the unit right after "<HEAD>": for the kind
// "mirvante" (the guide) or "report", the lines of the installation's style-sheet file
// (MIRVANTE.css_file or report_css_file) less blank and comment lines, when that file exists
// and can be read; otherwise the built-in block of 40 rows, the same for both.
void WRITE_HTML_CSS(int unit, std::string_view kind);
