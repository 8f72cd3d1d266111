// The identification lines of "import.cif", the sample ID of a refinement CIF and the date
// forms of the archive header.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int HEADER_UNIT = ARCHIVE_BUILDER::INPUT_UNIT;
// A line is read whole up to the longest CIF line (the inputs are refused with a longer one
// before they are read).
constexpr std::size_t LINE_LEN = Text_Tools::Cif_Line_Length;
constexpr std::size_t KEPT_LEN = 80;
constexpr int MAX_ACQ_LINES = 50;
constexpr int MAX_TWIN_LINES = 20;

bool is_dash_line(std::string_view line) { return base::starts_with(line, "#---------"); }

// The next line of the header unit, cut to LINE_LEN characters; false at its end or on an error.
bool next_line(std::string_view& line) {
    if (base::read_line_view(HEADER_UNIT, line) != 0) return false;
    if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
    return true;
}

// Lines after the first one up to a separator line (not kept) or the end, each cut to 80
// characters; at most `capacity` are stored, the rest are read over.
template <typename Lines>
int keep_block(Lines& lines, std::string_view first, int capacity) {
    int kept = 1;
    lines(1) = base::trim(base::cut(first, KEPT_LEN));
    std::string_view line;
    while (next_line(line) && !is_dash_line(line)) {
        if (kept < capacity) lines(++kept) = base::trim(base::cut(line, KEPT_LEN));
    }
    return kept;
}

}  // namespace

void GET_ITEMS_FROM_IMPORT_CIF_HEADER(std::string& date, std::string& experimenter, std::string& proposer,
                                      std::string& sample_id, std::string& lab_id) {
    base::close_unit(HEADER_UNIT);
    if (base::open_unit(HEADER_UNIT, "import.cif", base::OpenMode::Old) != 0) return;
    std::string_view line;
    std::string software_line;
    bool software_found = false;
    while (next_line(line)) {
        if (base::is_blank(line)) continue;
        GET_FROM_CIF_LINE(line, "Date of diffraction experiment", date);
        if (base::is_blank(date)) GET_FROM_CIF_LINE(line, "Date of experiment", date);
        GET_FROM_CIF_LINE(line, "Experimenter", experimenter);
        GET_FROM_CIF_LINE(line, "Proposer", proposer);
        GET_FROM_CIF_LINE(line, "TOLVA ID", lab_id);
        GET_FROM_CIF_LINE(line, "Sample ID", sample_id);
        // The scan ends on the software line itself, not on a software text the frame
        // headers already gave: the identification lines above it are then still read.
        static const std::string none(1, '\x01');
        std::string software = none;
        GET_FROM_CIF_LINE(line, "Software", software);
        if (software != none) EXPERIMENT.SOFTWARE = software;
        GET_FROM_CIF_LINE(line, "Total exposition time", EXPOSURE_TIME_TEXT);
        if (software != none && (software.empty() || software.front() != '?')) {
            software_line = line;
            software_found = true;
            break;
        }
    }
    if (Report_acq) {
        ACQ_LINES_NB = software_found ? keep_block(ACQ_LINE, software_line, MAX_ACQ_LINES) : 1;
        if (!software_found) ACQ_LINE(1).clear();
    }
    while (software_found && next_line(line)) {
        if (base::starts_with(line, "##########")) break;
        if (base::starts_with(line, "# Twin law:")) {
            TWIN_MODULE::TWIN.NB_LINE = keep_block(TWIN_MODULE::TWIN.LINE, line, MAX_TWIN_LINES);
            break;
        }
    }
    base::close_unit(HEADER_UNIT);
}

void GET_SAMPLE_ID_FROM_IMPORT_CIF(std::string& SAMPLE_ID) {
    base::close_unit(HEADER_UNIT);
    if (base::open_unit(HEADER_UNIT, "import.cif", base::OpenMode::Old) != 0) return;
    std::string_view line;
    while (next_line(line)) {
        if (base::is_blank(line) || line.find("Sample ID") == std::string_view::npos) continue;
        std::string value;
        GET_FROM_CIF_LINE(line, "Sample ID", value);
        const std::size_t colon = line.find(':'), hash = line.rfind('#');
        if (colon != std::string_view::npos && hash != std::string_view::npos && hash > colon + 1) {
            SAMPLE_ID = value;
            break;
        }
    }
    base::close_unit(HEADER_UNIT);
}

void GET_SAMPLE_ID_FROM_CIF(std::string_view INPUT_FILE, std::string& SAMPLE_ID) {
    base::close_unit(HEADER_UNIT);
    if (base::open_unit(HEADER_UNIT, base::trim(INPUT_FILE), base::OpenMode::Old) != 0) return;
    std::vector<std::string> held;
    std::string_view read;
    while (next_line(read)) held.emplace_back(read);
    base::close_unit(HEADER_UNIT);
    // The block that holds the structure names the sample, whatever its name
    // (Cif_Scan::structure_block); without atom sites, the first block not named global.
    const std::vector<std::string_view> lines(held.begin(), held.end());
    const Text_Tools::Cif_Scan scan(lines);
    const std::size_t b = scan.structure_block();
    if (b != Text_Tools::Cif_Scan::none && scan.blocks()[b].opened && scan.holds_structure(b)) {
        SAMPLE_ID = base::strip(Text_Tools::Cif_Left_Adjusted(lines[scan.blocks()[b].line]).substr(5));
        return;
    }
    for (const std::string_view line : lines) {
        if (!Text_Tools::Cif_Line_Opens_Block(line)) continue;
        // The rest of the line names the sample, blanks within it too ("data_a b" gives "a b"),
        // as this reader always gave it.
        SAMPLE_ID = base::strip(Text_Tools::Cif_Left_Adjusted(line).substr(5));
        if (!base::iequal_trim(SAMPLE_ID, "global")) break;
    }
}

void DATE_FORMAT_2(std::string& DATE) {
    static constexpr std::array<std::string_view, 12> MONTHS = {"janvier", "fevrier", "mars",      "avril",
                                                                "mai",     "juin",    "juillet",   "aout",
                                                                "septembre", "octobre", "novembre", "decembre"};
    const std::string text = base::trim(DATE);
    const int i1 = base::index(text, "/");
    const int i2 = base::index(text, "/", true);
    const std::string day = base::substr(text, 1, i1 - 1);
    std::string month = base::trim(base::cut(base::substr(text, i1 + 1, i2 - 1), 16));
    std::string year = base::trim(base::cut(base::substr_from(text, i2 + 1), 16));
    for (std::size_t m = 0; m < MONTHS.size(); ++m) {
        std::string number = std::to_string(m + 1);
        if (number.size() < 2) number.insert(0, 1, '0');
        if (base::starts_with(month, number)) {
            month = MONTHS[m];
            break;
        }
    }
    CHECK_DATE_AN(year);
    DATE = day + " " + month + " " + year;
}

void CHECK_DATE_MOIS(std::string& month) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> ABBREVIATIONS = {{
        {"jan", "janvier"}, {"janv", "janvier"}, {"fev", "fevrier"}, {"juil", "juillet"}, {"sep", "septembre"},
        {"sept", "septembre"}, {"oct", "octobre"}, {"nov", "novembre"}, {"dec", "decembre"},
    }};
    for (const auto& [abbreviation, name] : ABBREVIATIONS) {
        if (base::trim_view(month) == abbreviation) {
            month = name;
            return;
        }
    }
}

void CHECK_DATE_AN(std::string& year) {
    if (base::len_trim(year) != 2) return;
    year = base::trim(year);
    year.insert(0, "20");
}

void DATE_FORMAT(std::string& DATE) {
    const std::string text = base::trim(DATE);
    static constexpr std::string_view ALPHA_MARKS = ",!?#;_()[]/\\";
    static constexpr std::string_view NUMERIC_MARKS = ".-+";
    bool previous_numeric = true;
    std::size_t i1 = 0, i2 = 0;  // 1-based starts of the month and the year
    for (std::size_t i = 0; i < text.size() && i2 == 0; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool alpha = letter || ALPHA_MARKS.find(c) != std::string_view::npos;
        const bool numeric = (c >= '0' && c <= '9') || NUMERIC_MARKS.find(c) != std::string_view::npos;
        if ((alpha && previous_numeric) || (numeric && !previous_numeric)) {
            if (i1 == 0) {
                i1 = i + 1;
            } else {
                i2 = i + 1;
            }
        }
        previous_numeric = numeric;
    }
    if (i2 == 0) return;
    std::string month = base::cut(text.substr(i1 - 1, i2 - i1), 16);
    std::string year = base::cut(text.substr(i2 - 1), 16);
    CHECK_DATE_MOIS(month);
    CHECK_DATE_AN(year);
    DATE = text.substr(0, i1 - 1) + " " + base::trim(month) + " " + base::trim(year);
}
