// The HTML user's guide.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Writes the HTML user's guide.
void CREATE_MIRVANTE_HTML();

// The style block of an HTML page on the unit. Interim form, to be replaced by the guide's
// own: for the kind "report", the lines of the report style sheet (MIRVANTE.report_css_file)
// when it exists, lines beginning with "/" or "*" skipped; otherwise an empty
// "<style TYPE='text/css'>" ... "</style>" block.
void WRITE_HTML_CSS(int unit, std::string_view kind);
