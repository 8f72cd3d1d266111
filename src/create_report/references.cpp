// Journal style of the program references of the report, and the hydrogen-atom reminder.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"

namespace {

// Sets the typography of one program reference and prints the reminder about hydrogen atoms.
// TYPO_REFERENCE puts journal names in italics, takes the brackets off the year and sets volume
// numbers in bold, using CHANGE_TYPO for the markup. Numbers take a separate path there, so that
// digits inside a longer number stay plain.
constexpr std::array<std::string_view, 2> JOURNAL = {"Acta Cryst.", "J. Appl. Cryst."};

// text is what the reference must contain, bold the part that is marked: for "A46" the letter
// stays plain and "46" becomes bold.
struct Volume {
    std::string_view text, bold;
};
constexpr std::array<Volume, 12> VOLUME = {{
    {"A46", "46"}, {"A71", "71"}, {"C71", "71"}, {"A64", "64"}, {"27", "27"}, {"32", "32"},
    {"36", "36"}, {"38", "38"}, {"40", "40"}, {"42", "42"}, {"45", "45"}, {"48", "48"},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view s) {
    // An empty text must not count as a number: replace_number would find it at the same position
    // again and again and not end.
    if (s.empty()) return false;
    for (const char c : s)
        if (!is_digit(c)) return false;
    return true;
}

// Every occurrence of a number that stands alone (no digit just before or after it) replaced
// once; the text keeps its length.
std::string replace_number(std::string_view text, std::string_view number, std::string_view by) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find(number, i);
        if (at == std::string_view::npos) break;
        // For "46" in "A46, 467-473" the first hit has a letter before and a comma after and is
        // replaced; the "46" of "467" has a digit after it and stays.
        const bool before = at > 0 && is_digit(text[at - 1]);
        const bool after = at + number.size() < text.size() && is_digit(text[at + number.size()]);
        out.append(text.substr(i, at - i));
        if (before || after)
            out.append(number);
        else
            out.append(by);
        // The search goes on behind the hit in the original text, so inserted markup is not
        // searched again.
        i = at + number.size();
    }
    out.append(text.substr(std::min(i, text.size())));
    return base::pad(out, text.size());
}

}  // namespace

// Any typo other than "italic" or "bold" leaves the text unchanged.
void CHANGE_TYPO(std::string& text, std::string_view fragment, std::string_view typo) {
    std::string markup;
    if (typo == "italic")
        markup = TYPO_MODULE::ITALIC(fragment);
    else if (typo == "bold")
        markup = TYPO_MODULE::BOLD(fragment);
    else
        return;
    const std::string_view f = base::trim_view(fragment);
    // A number is set only where it stands alone: a volume must not mark the digits of a page.
    if (all_digits(f))
        text = replace_number(text, f, base::trim(markup));
    else
        text = STRINGS_MODULE::REPLACE_STRING(text, f, base::trim(markup));
}

void TYPO_REFERENCE(std::string& TYPO_REF) {
    for (const std::string_view journal : JOURNAL)
        if (base::index(TYPO_REF, journal) > 0) CHANGE_TYPO(TYPO_REF, journal, "italic");
    // A year in this range loses its brackets, "(2008)" becoming "2008"; a reference with another
    // year keeps them.
    for (int year = 1994; year <= 2015; ++year) {
        std::string year_text = "(";
        year_text += std::to_string(year);
        year_text += ')';
        if (base::index(TYPO_REF, year_text) == 0) continue;
        TYPO_REF = STRINGS_MODULE::REMOVE_STRING(TYPO_REF, "(");
        TYPO_REF = STRINGS_MODULE::REMOVE_STRING(TYPO_REF, ")");
    }
    // An entry such as "27" may be found inside a page number like 1271; the stand-alone test in
    // CHANGE_TYPO then leaves it plain.
    for (const Volume& v : VOLUME)
        if (base::index(TYPO_REF, v.text) > 0) CHANGE_TYPO(TYPO_REF, v.bold, "bold");
}

void WARNING_H(std::string_view kind) {
    IO_MODULE::WRITE_INFO("");
    // Any kind other than "LATEX", in capitals, gets the HTML wording.
    if (base::trim_view(kind) == "LATEX")
        IO_MODULE::REMARK("    !! Please modify manually the LATEX file in order to specify H atoms!!");
    else
        IO_MODULE::REMARK("    !! Please modify manually the HTML file in order to specify H atoms!!");
    IO_MODULE::REMARK("    !! that are not in calculated position !!");
    IO_MODULE::WRITE_INFO("");
}
