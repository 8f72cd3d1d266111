/*
 * Builds report markup, escapes reserved characters, finds the components of a named colour and
 * decodes a colour setting. The three markup functions share wrap, which reads the HTML_REPORT and
 * LATEX_REPORT switches at the moment of the call, so these must be set first. Outside text has to
 * be escaped before it is wrapped, since escaping afterwards would destroy the tags. RGB finishes
 * its checks before it touches the record.
 */
#include "src/macros/typo.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/macros/strings.h"

namespace TYPO_MODULE {

namespace {

// The trimmed text between the markup of the report kind being written, blank-filled to the
// field's length or longer when the markup needs it.
std::string wrap(std::string_view text, std::string_view html_open, std::string_view html_close,
                 std::string_view latex_open, std::size_t length) {
    const std::string_view t = base::trim_view(text);
    std::string r(t);
    if (GLOBAL_VARIABLES::HTML_REPORT) {
        r = std::string(html_open);
        r.append(t);
        r.append(html_close);
    }
    // Not an else branch: the text is rebuilt from t, so with both switches on the LaTeX form
    // replaces the HTML one instead of enclosing it.
    if (GLOBAL_VARIABLES::LATEX_REPORT) {
        r = std::string(latex_open);
        r.append(t);
        r.push_back('}');
    }
    // A 45-character text in italic HTML takes 3 + 45 + 4 = 52 characters and is returned at 52,
    // not cut to 48.
    return base::pad(r, std::max(length, r.size()));
}

}  // namespace

std::string TYPEWRITER(std::string_view text) {
    return wrap(text, "<font face=\"courier\">", "</font>", "\\texttt{", TW_TEXT_LENGTH);
}

std::string ITALIC(std::string_view text) { return wrap(text, "<i>", "</i>", "\\textit{", ITALIC_TEXT_LENGTH); }

std::string BOLD(std::string_view text) { return wrap(text, "<b>", "</b>", "\\textbf{", BOLD_TEXT_LENGTH); }

std::string escape_html(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    // Reading the input once into a separate string keeps the ampersand of an entity just written
    // from being escaped again; a second call would escape it.
    for (const char c : text) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r.push_back(c);
        }
    }
    return r;
}

std::string escape_latex(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '#': case '$': case '%': case '&': case '_': case '{': case '}':
                r.push_back('\\');
                r.push_back(c);
                break;
            // The empty braces end the command name, so a letter that follows is not read as part
            // of it.
            case '~': r += "\\textasciitilde{}"; break;
            case '^': r += "\\textasciicircum{}"; break;
            case '\\': r += "\\textbackslash{}"; break;
            default: r.push_back(c);
        }
    }
    return r;
}

}  // namespace TYPO_MODULE

namespace COULEUR_MODULE {

void GET_RGB(std::string_view colour_name, std::string& COULEUR_RGB) {
    const std::string_view name = base::trim_view(colour_name);
    std::string_view text = DEFAULT_RGB;
    for (const ColourName& c : COLOUR_NAMES) {
        if (c.name == name) {
            text = c.text;
            break;
        }
    }
    COULEUR_RGB = base::pad(text, COULEUR_RGB_LENGTH);
}

}  // namespace COULEUR_MODULE

namespace MACROS_MODULE {

namespace {

constexpr long long MAX_COLOUR = 16777215;  // FFFFFF

// Needs a character already accepted by VERIF_HEXA_CAR: whatever fails the first two tests is
// taken as a lower-case digit, so 'c' gives 12.
int hexa_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

}  // namespace

void RGB(std::string_view COLOR_TYPE, std::string_view colour_text, GLOBAL_VARIABLES::COLOR_RECORD& colour, bool& ok) {
    ok = false;
    long long value = 0;
    if (COLOR_TYPE.substr(0, 4) == "hexa") {
        bool hexa = false;
        STRINGS_MODULE::VERIF_HEXA_CAR(colour_text, hexa);
        if (!hexa) return;
        // The first six characters; blanks among them are passed over.
        for (const char c : colour_text.substr(0, 6))
            if (c != ' ') value = value * 16 + hexa_digit(c);
        GLOBAL_VARIABLES::IER = 0;
    } else {
        // A value is taken only when the reader stored one: the same text read into two
        // different start values must give the same number (a null item or a "/" stores none).
        long long first = 0, second = 1;
        const int status = base::read_free(colour_text, first);
        GLOBAL_VARIABLES::IER = status;
        // IER keeps the status of the first read only, so a text refused because the two values
        // differ leaves IER at 0; ok is the result to test.
        if (status != 0 || base::read_free(colour_text, second) != 0 || first != second) return;
        value = first;
    }
    // Holding the value to this range makes the cast to int exact and keeps each component within
    // 0 to 255.
    value = std::clamp(value, 0LL, MAX_COLOUR);
    colour.INT_VALUE = static_cast<int>(value);
    // The lowest byte is blue: 4095 gives BLUE 255, GREEN 4095 / 256 = 15 and RED 0.
    colour.BLUE = static_cast<int>(value % 256);
    colour.GREEN = static_cast<int>((value % 65536) / 256);
    colour.RED = static_cast<int>(value / 65536);
    colour.HTML_STRING = base::pad("rgb(" + base::fmt_I(colour.RED, 3) + "," + base::fmt_I(colour.GREEN, 3) + "," +
                                       base::fmt_I(colour.BLUE, 3) + ")",
                                   40);
    ok = true;
}

}  // namespace MACROS_MODULE
