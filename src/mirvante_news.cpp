/*
 * Writes one history line to the console, the text unit, the html unit or the LaTeX unit. The form
 * word is resolved first, and an unknown word ends the call before any output. The line then loses
 * its trailing blanks, is classed as heading or plain text, and is laid out for its destination.
 * No state is kept between calls, so the LaTeX block structure rests on the order in which lines
 * are sent.
 */
#include "src/mirvante_news.h"

#include <string>

#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"

namespace {

enum class NewsForm { none, screen, text, html, latex };

// The result is a view into the caller's characters and is valid only as long as they are. Only
// blanks are cut; a trailing tab stays.
std::string_view trim_right(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

NewsForm form_of(std::string_view word) {
    const std::string name = STRINGS_MODULE::L_CASE(trim_right(word));
    if (name == "screen") return NewsForm::screen;
    if (name == "text") return NewsForm::text;
    if (name == "html") return NewsForm::html;
    if (name == "latex") return NewsForm::latex;
    return NewsForm::none;
}

// Inside <pre> the markup characters still act as markup: they are written as entities.
std::string html_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

constexpr int TEXT_UNIT = 2;
constexpr int HTML_UNIT = 47;
constexpr int LATEX_UNIT = 51;

}  // namespace

void WRITE_MIRVANTE_NEWS_LINE(std::string_view INPUT_STRING, std::string_view INPUT_LINE) {
    const NewsForm form = form_of(INPUT_STRING);
    if (form == NewsForm::none) return;
    const std::string_view body = trim_right(INPUT_LINE);
    // The empty test comes first because front() on an empty view is undefined. For ". June 2026:"
    // (12 characters) the text taken below is substr(1, 10), " June 2026"; a lone "." is a heading
    // with empty text.
    const bool heading = !body.empty() && body.front() == '.';
    // The heading's text leaves out the point and the closing colon; the blank after the
    // point stays.
    const std::string_view heading_text = body.size() >= 2 ? body.substr(1, body.size() - 2) : std::string_view{};
    switch (form) {
        case NewsForm::screen: IO_MODULE::WRITE_INFO("   " + std::string(body)); break;
        case NewsForm::text: base::write_line(TEXT_UNIT, "   " + std::string(body)); break;
        case NewsForm::html:
            if (heading)
                base::write_line(HTML_UNIT, "<span class=\"date\">" + html_escaped(heading_text) + "&nbsp;</span><br>");
            else
                base::write_line(HTML_UNIT, "   " + html_escaped(body));
            break;
        case NewsForm::latex:
            // A command inside verbatim would be printed as typed, so the heading closes the
            // block, writes its \keyword and opens a new one. A verbatim block must therefore be
            // open before the first heading and be closed after the last line.
            if (heading) {
                base::write_line(LATEX_UNIT, "\\end{verbatim}");
                base::write_line(LATEX_UNIT, "");
                base::write_line(LATEX_UNIT, "\\keyword{" + std::string(heading_text) + "}");
                base::write_line(LATEX_UNIT, "\\begin{verbatim}");
            } else {
                base::write_line(LATEX_UNIT, body);
            }
            break;
        case NewsForm::none: break;
    }
}

void WRITE_MIRVANTE_NEWS(std::string_view) {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_NEWS is not available yet.");
}
