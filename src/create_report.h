// The structural report from the archive CIF.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

// Reads ARCHIVE_CIF and writes the structural report in the selected form.
void CREATE_STRUCTURAL_REPORT();

// The formula rewritten for the medium of the mode: in "CIF" mode each count that follows an
// element symbol goes between "~" marks ("C12 H10 N2 O" gives "C~12~ H~10~ N~2~ O"), the rest
// as it stands. The modes "HTML", "LATEX" and "LATEX_alltt" are not available yet and leave
// the output unchanged.
void TRANSF_MOIETY_STRING(std::string_view mode, std::string_view formula, std::string& output);
