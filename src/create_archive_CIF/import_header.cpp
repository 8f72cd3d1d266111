// The identification lines of "import.cif", the sample ID of a refinement CIF and the date
// form of the archive header.
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"

namespace {

constexpr int HEADER_UNIT = ARCHIVE_BUILDER::INPUT_UNIT;

}  // namespace

void GET_ITEMS_FROM_IMPORT_CIF_HEADER(std::string& date, std::string& experimenter, std::string& proposer,
                                      std::string& sample_id, std::string& lab_id) {
    base::close_unit(HEADER_UNIT);
    if (base::open_unit(HEADER_UNIT, "import.cif", base::OpenMode::Old) != 0) return;
    std::string_view line;
    while (base::read_line_view(HEADER_UNIT, line) == 0) {
        if (base::is_blank(line)) continue;
        GET_FROM_CIF_LINE(line, "Date of diffraction experiment", date);
        if (base::is_blank(date)) GET_FROM_CIF_LINE(line, "Date of experiment", date);
        GET_FROM_CIF_LINE(line, "Experimenter", experimenter);
        GET_FROM_CIF_LINE(line, "Proposer", proposer);
        GET_FROM_CIF_LINE(line, "TOLVA ID", lab_id);
        GET_FROM_CIF_LINE(line, "Sample ID", sample_id);
        if (line.find("Software") != std::string_view::npos) break;
    }
    base::close_unit(HEADER_UNIT);
}

void GET_SAMPLE_ID_FROM_CIF(std::string_view file_name, std::string& sample_id) {
    base::close_unit(HEADER_UNIT);
    if (base::open_unit(HEADER_UNIT, base::trim(file_name), base::OpenMode::Old) != 0) return;
    std::string_view line;
    while (base::read_line_view(HEADER_UNIT, line) == 0) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        std::string_view rest = line.substr(first);
        if (rest.size() <= 5 || base::to_lower(rest.substr(0, 5)) != "data_") continue;
        rest.remove_prefix(5);
        const std::string name(rest.substr(0, rest.find_first_of(" \t")));
        if (name.empty() || base::to_lower(name) == "global") continue;
        sample_id = name;
        break;
    }
    base::close_unit(HEADER_UNIT);
}

void DATE_FORMAT_2(std::string& date) {
    static constexpr std::array<std::string_view, 12> MONTHS = {"janvier", "fevrier", "mars",     "avril",
                                                                "mai",     "juin",    "juillet",  "aout",
                                                                "septembre", "octobre", "novembre", "decembre"};
    const std::string text = base::strip(date);
    const std::size_t first = text.find('/');
    const std::size_t last = text.rfind('/');
    if (first == std::string::npos || last == first) return;
    const std::string day = base::strip(text.substr(0, first));
    std::string month = base::strip(text.substr(first + 1, last - first - 1));
    std::string year = base::strip(text.substr(last + 1));
    for (std::size_t m = 0; m < MONTHS.size(); ++m) {
        if (month == base::fmt_I(static_cast<long long>(m) + 1, 2, 2)) {
            month = MONTHS[m];
            break;
        }
    }
    if (!base::starts_with(year, "20")) year = "20" + year;
    date = day + " " + month + " " + year;
}
