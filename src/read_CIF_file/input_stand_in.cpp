// Stand-in for the structure CIF reader, until the CIF reader lands: the cell of the file only.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace {

constexpr int kStandInUnit = 44;

// The order is that of UNIT_CELL.PARAM: the loop below stores item i in PARAM[i], and the volume
// takes 0 to 2 as the lengths and 3 to 5 as the angles in degrees.
constexpr std::array<std::string_view, 6> kCellItems = {"_cell_length_a",    "_cell_length_b",
                                                        "_cell_length_c",    "_cell_angle_alpha",
                                                        "_cell_angle_beta",  "_cell_angle_gamma"};

// The value after the item name, its "(esd)" dropped; false when no number can be read.
bool cell_value(std::string_view rest, float& value) {
    std::string text(base::trim_view(rest));
    const std::size_t paren = text.find('(');
    // Everything from the parenthesis on goes, so "10.234(5)" is read as 10.234.
    if (paren != std::string::npos) text.erase(paren);
    // Read into a local, so that a text that gives no number leaves the caller's value as it was.
    float v = 0.0f;
    if (base::is_blank(text) || base::read_free(text, v) != 0) return false;
    value = v;
    return true;
}

}  // namespace

// Each line is tested against the six names, and a number that can be read goes straight into
// UNIT_CELL.PARAM. A file that cannot be opened leaves the cell and its volume unchanged; a cell
// item that is not found keeps its earlier value, which still enters the volume.
void READ_CIF_INPUT_FILE(std::string_view file_name, std::string_view) {
    using GLOBAL_VARIABLES::UNIT_CELL;
    if (base::open_unit(kStandInUnit, std::string(base::trim_view(file_name)), base::OpenMode::Old) != 0) return;
    std::string line;
    while (base::read_line(kStandInUnit, line) == 0) {
        const std::string stripped = base::strip(line);
        const std::string_view t = stripped;
        for (std::size_t i = 0; i < kCellItems.size(); ++i) {
            const std::string_view item = kCellItems[i];
            // The name must be followed by a blank or a tab, so a longer name that begins alike
            // does not match, nor does a name alone on its line. The comparison is case-sensitive.
            const bool named = t.size() > item.size() && t.substr(0, item.size()) == item &&
                               (t[item.size()] == ' ' || t[item.size()] == '\t');
            if (named && cell_value(t.substr(item.size()), UNIT_CELL.PARAM[i])) GLOBAL_VARIABLES::reflection_angles_outdated();
        }
    }
    base::close_unit(kStandInUnit);
    const auto& p = UNIT_CELL.PARAM;
    const double deg = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(p[3] * deg), cb = std::cos(p[4] * deg), cg = std::cos(p[5] * deg);
    // The square of the volume of a cell with unit edges: about 1 for three right angles, 0.75 for
    // 90, 90, 120. Angles that close no cell make it negative (60, 60, 150 give about -0.68), and
    // the volume is then set to 0 rather than to the root of a negative number.
    const double root = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
    UNIT_CELL.VOLUME = root > 0.0 ? static_cast<float>(double(p[0]) * p[1] * p[2] * std::sqrt(root)) : 0.0f;
}
