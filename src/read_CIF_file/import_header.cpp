// The identification items of the "#" header of "import.cif" or of a reflection file.
#include "src/read_CIF_file.h"

#include <array>
#include <utility>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

constexpr int HEADER_UNIT = 61;
// A line is read whole up to the longest CIF line (the reflection CIF is refused by name with
// a longer one when it is named).
constexpr std::size_t LINE_LEN = Text_Tools::Cif_Line_Length;

}  // namespace

void GET_FROM_CIF_LINE(std::string_view READ_LINE, std::string_view label, std::string& OUTPUT_STRING) {
    if (READ_LINE.find(label) == std::string_view::npos) return;
    const std::size_t colon = READ_LINE.find(':');
    const std::size_t hash = READ_LINE.rfind('#');
    if (colon == std::string_view::npos || hash == std::string_view::npos || hash <= colon + 1) return;
    OUTPUT_STRING = base::cut(base::trim(base::adjustl(READ_LINE.substr(colon + 1, hash - colon - 1))), LINE_LEN);
}

void GET_IDS_FROM_IMPORT_CIF_HEADER(std::string_view key, std::string& OUTPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> LABELS = {{
        {"TOLVA_ID", "TOLVA ID"},
        {"SAMPLE_ID", "Sample ID"},
        {"TARGET", "X-ray target"},
        {"DATE OF EXPERIMENT", "Date of experiment"},
        {"NUMBER OF REFLECTIONS", "Number of corrected reflections :"},
    }};
    std::string_view label;
    for (const auto& [k, l] : LABELS)
        if (base::equal_trim(key, k)) label = l;
    base::close_unit(HEADER_UNIT);
    // The request of a P4P file reads the data collection's own header.
    const std::string file = P4P_CREATE ? std::string("import.cif") : base::trim(HKL_FILE);
    if (base::open_unit(HEADER_UNIT, file, base::OpenMode::Old) != 0) return;
    std::string_view line;
    while (base::read_line_view(HEADER_UNIT, line) == 0) {
        if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
        if (base::is_blank(line)) continue;
        if (line.front() != '#') break;
        if (!label.empty()) GET_FROM_CIF_LINE(line, label, OUTPUT_STRING);
    }
    base::close_unit(HEADER_UNIT);
}
