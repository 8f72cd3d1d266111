// The saved validation page: alert counts, chiral centres and the report's summary of them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/create_report/free_text.h"
#include "src/mirvante_mod.h"

namespace {

constexpr std::string_view CHECKCIF_PAGE = "checkCIF_PLATON page 2.htm";
constexpr int PAGE_UNIT = 22;
// Labels and stereo entries are blanked and padded to this width, so an entry that was never
// filled trims to an empty string.
constexpr std::size_t ENTRY_LENGTH = 32;

// One alert level: the two strings that locate its count on the page, then the endings written
// after the count in each output form.
struct Level {
    std::string_view summary;  // the text of the page's summary line
    std::string_view colour;   // the colour tag the count stands before
    // Each ending carries its own line close: none for plain text, a closing paragraph tag for
    // HTML, a double backslash for LaTeX.
    std::string_view text, html, latex;
};

// The order A, B, C, G is a rule. READ_CHECKCIF_HTML keeps its counts under the same index, treats
// index 0 as level A and builds its codes from positions 0 to 3.
constexpr std::array<Level, 4> LEVELS = {{
    {"= Most likely a serious problem - resolve or explain", "<font color=\"red\">",
     " ALERT level A (Most likely a serious problem - resolve or explain)",
     " ALERT level A (Most likely a serious problem - resolve or explain)</p>",
     " ALERT level A (Most likely a serious problem - resolve or explain)\\\\"},
    {"= A potentially serious problem, consider carefully", "<font color=\"orange\">",
     " ALERT level B (A potentially serious problem, consider carefully)",
     " ALERT level B (A potentially serious problem, consider carefully)</p>",
     " ALERT level B (A potentially serious problem, consider carefully)\\\\"},
    {"= Check. Ensure it is not caused by an omission or oversight", "<font color=\"#F7D358\">",
     " ALERT level C (Check. Ensure it is not caused by an omission or oversight)",
     " ALERT level C (Check. Ensure it is not caused by an omission or oversight)</p>",
     " ALERT level C (Check. Ensure it is not caused by an omission or oversight)\\\\"},
    {"= General information/check it is not something unexpected", "<font color=\"#555555\">",
     " ALERT level G (General information/check it is not something unexpected)",
     " ALERT level G (General information/check it is not something unexpected)</p>",
     " ALERT level G (General information/check it is not something unexpected)\\\\"},
}};

// The first item of the characters from to to (1-based, inclusive; none when to < from).
std::optional<std::string> item_between(std::string_view line, int from, int to) {
    // Callers subtract 1 from a position that is 0 when the marker is missing, so to arrives as -1
    // and ends here.
    if (to < from) return std::nullopt;
    return REPORT_TEXT::first_item(base::substr(line, from, to));
}

// Changes count only when the whole item is a number; otherwise the earlier value stays.
void read_count(std::string_view line, int from, int to, int& count) {
    const auto item = item_between(line, from, to);
    if (!item) return;
    int value = 0;
    // The character test refuses items such as "1.5" or "12abc" whatever read_free makes of them.
    if (base::read_free(*item, value) == 0 && item->find_first_not_of("+-0123456789") == std::string::npos)
        count = value;
}

// The label stands between the "Model has Chirality at" text and the marker, the stereo type
// between the marker and "Verify".
void add_chiral_entry(std::string_view line, std::string_view marker) {
    using namespace CHIRAL_MODULE;
    // Room for 25 centres; later lines add nothing but still count as found.
    CHIRAL_C_FOUND = true;
    if (NB_CHIRAL_C >= MAX_CHIRAL_C) return;
    // The entry is counted before its parts are looked for; a part not found keeps the blanks set
    // by READ_CHECKCIF_HTML.
    ++NB_CHIRAL_C;
    const int at = base::index(line, "Model has Chirality at");
    const int group = base::index(line, marker);
    const int verify = base::index(line, "Verify");
    if (at > 0) {
        // The searched text is 22 characters long, so +23 also steps over the blank behind it:
        // found at 10, it ends at 31 and the label is read from 33.
        if (const auto label = item_between(line, at + 23, group - 1))
            CHIRAL_C_LABEL(NB_CHIRAL_C) = base::pad(*label, ENTRY_LENGTH);
    }
    if (group > 0) {
        // The marker's length differs between the two callers (14 and 13), so it is taken from the
        // marker; the extra 1 skips the following blank.
        if (const auto stereo = item_between(line, group + static_cast<int>(marker.size()) + 1, verify - 1))
            CHIRAL_C_STEREO(NB_CHIRAL_C) = base::pad(*stereo, ENTRY_LENGTH);
    }
}

std::string count_field(int n) { return base::fmt_I(n, 3); }

void write_chirality_block(int unit) {
    using namespace CHIRAL_MODULE;
    // Needs a chirality line from the page and also CHIRAL_SPACE_GROUP, which is not set here.
    if (!CHIRAL_C_FOUND || !CHIRAL_SPACE_GROUP) return;
    base::write_line(unit, "");
    for (int i = 1; i <= NB_CHIRAL_C; ++i) {
        // The title and its 30 blanks make 40 characters, the same as the blank lead, so the
        // labels line up.
        const std::string lead = i == 1 ? " CHIRALITY" + base::blanks(30) : base::blanks(40);
        base::write_line(unit, lead + base::trim(CHIRAL_C_LABEL(i)) + ": " + base::trim(CHIRAL_C_STEREO(i)) + " type");
    }
}

}  // namespace

// Resets the chiral records, scans the page once, sets both codes for every mode, and only then
// lets INPUT_STRING choose which report unit, if any, is written.
void READ_CHECKCIF_HTML(std::string_view INPUT_STRING, std::string& CHECKCIF, std::string& CHECKCIF_CODE) {
    using namespace CHIRAL_MODULE;
    for (int i = 1; i <= MAX_CHIRAL_C; ++i) {
        CHIRAL_C_LABEL(i) = base::blanks(static_cast<int>(ENTRY_LENGTH));
        CHIRAL_C_STEREO(i) = base::blanks(static_cast<int>(ENTRY_LENGTH));
    }
    // Without this reset a second call would add its centres to those of the first.
    CHIRAL_C_FOUND = false;
    NB_CHIRAL_C = 0;
    std::array<int, 4> n{0, 0, 0, 0};

    std::vector<std::string> lines;
    REPORT_TEXT::read_lines(std::string(CHECKCIF_PAGE), PAGE_UNIT, lines);
    for (const std::string& line : lines) {
        if (base::index(line, "PLAT791_ALERT_4_G</a>") > 0) {
            add_chiral_entry(line, "(Sohncke SpGr)");
        } else if (base::index(line, "PLAT792_ALERT_1_G</a>") > 0) {
            add_chiral_entry(line, "(Polar  SpGr)");
        } else {
            for (std::size_t k = 0; k < LEVELS.size(); ++k) {
                // A position of 0 means the text is absent; the first level that matches takes the
                // line and ends the search.
                if (base::index(line, LEVELS[k].summary) == 0) continue;
                // The level-A count stands after the rule that opens the summary.
                const int from = k == 0 ? base::index(line, "<hr>") + 4 : 1;
                // The count ends just before the colour tag. For level A with the rule tag at
                // column 1, reading starts at column 5, past its four characters.
                read_count(line, from, base::index(line, LEVELS[k].colour) - 1, n[k]);
                break;
            }
        }
    }

    // Any level A alert overrides the other letters. Without one, counts of 0, 2, 0, 5 give
    // "ABAG".
    if (n[0] != 0) {
        CHECKCIF = "GGGG";
    } else {
        CHECKCIF = std::string("A") + (n[1] != 0 ? "B" : "A") + (n[2] != 0 ? "C" : "A") + (n[3] != 0 ? "G" : "A");
    }
    CHECKCIF_CODE = "A" + base::fmt_I(n[0], 3, 3) + "-B" + base::fmt_I(n[1], 3, 3) + "-C" + base::fmt_I(n[2], 3, 3) +
                    "-G" + base::fmt_I(n[3], 3, 3);

    const std::string_view mode = base::trim_view(INPUT_STRING);
    // Taken from the untrimmed input, so HTML and LATX must start at the first character but may
    // be followed by more text. A shorter input simply gives fewer characters.
    const std::string_view first4 = INPUT_STRING.substr(0, 4);
    // This mode wants the two codes only, so nothing is written.
    if (mode == "CKCF") return;
    if (mode == "SUMM") {
        const int unit = STRUCTURAL_REPORT_MODULE::SUMM_UNIT;
        write_chirality_block(unit);
        base::write_line(unit, "");
        for (std::size_t k = 0; k < LEVELS.size(); ++k) {
            // "CHECKCIF" plus 29 blanks is 37 characters, which keeps the four counts in one
            // column.
            const std::string lead = k == 0 ? "CHECKCIF" + base::blanks(29) : base::blanks(37);
            base::write_line(unit, " " + lead + count_field(n[k]) + std::string(LEVELS[k].text));
        }
        base::write_line(unit, "");
    } else if (mode == "VSS") {
        const int unit = STRUCTURAL_REPORT_MODULE::VSS_UNIT;
        write_chirality_block(unit);
        base::write_line(unit, "");
        base::write_line(unit, " CHECKCIF" + base::blanks(29) + count_field(n[0]) + " A and " + count_field(n[1]) + " B");
    } else if (first4 == "HTML" || first4 == "LATX") {
        const bool html = first4 == "HTML";
        const int unit = html ? REPORT_FILES::HTML_UNIT : REPORT_FILES::LATEX_UNIT;
        base::write_line(unit, "");
        for (std::size_t k = 0; k < LEVELS.size(); ++k) {
            base::write_line(unit, std::string(html ? " <p class='retrait_st'>  " : " \\indent   ") + count_field(n[k]) +
                                       std::string(html ? LEVELS[k].html : LEVELS[k].latex));
        }
        base::write_line(unit, "");
    }
}
