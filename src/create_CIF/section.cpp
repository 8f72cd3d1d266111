/*
 * Writes a section heading to the current CIF unit: a blank line, then the title centred between
 * two 80-column rules, all of it CIF comment lines since each starts with "#".
 */
#include <algorithm>
#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"

void WRITE_CIF_SECTION(std::string_view title) {
    constexpr int width = 80;
    const int unit = CIF_MODULE::CIF_UNIT;
    const std::string frame = "#" + std::string(width - 2, '-') + "#";
    const std::string_view text = base::trim_view(title);
    std::string line(width, ' ');
    line.front() = '#';
    line.back() = '#';
    // A title too long for the frame is cut before column 80.
    const int before = std::max(0, (width - static_cast<int>(text.size())) / 2 - 1);
    // For "HKL DATA" (8 characters) before is 35 and room 43, so the title fills columns 37 to 44.
    const std::size_t room = static_cast<std::size_t>(width - 2 - before);
    line.replace(static_cast<std::size_t>(1 + before), std::min(text.size(), room), text.substr(0, room));
    base::write_line(unit, "");
    base::write_line(unit, frame);
    base::write_line(unit, line);
    base::write_line(unit, frame);
    if (text == "EMBEDDED CIF FILES") base::write_line(unit, " ");
}
