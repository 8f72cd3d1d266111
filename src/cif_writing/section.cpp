// The lines and section banners of the CIF writers.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"

// Writes trimmed CIF lines to a given unit, and frames titles on CIF_UNIT, where a section is a
// banner plus, for all titles but one, a spacer line.
void WRITE_CIF(int unit, std::string_view text) { base::write_line(unit, base::trim_view(text)); }

void WRITE_CIF_BANNER(std::string_view title) {
    const int unit = CIF_MODULE::CIF_UNIT;
    const std::string frame = "#" + std::string(78, '-') + "#";
    base::write_line(unit, "");
    base::write_line(unit, frame);
    CIF_MODULE::CENTER_CIF_LINE(title);
    base::write_line(unit, frame);
}

void WRITE_CIF_SECTION(std::string_view title) {
    WRITE_CIF_BANNER(title);
    // The match is trimmed but case-sensitive.
    if (base::trim_view(title) != "EMBEDDED CIF FILES") base::write_line(CIF_MODULE::CIF_UNIT, " ");
}
