/*
 * Writes the version history, filtered by year and by user mode, in one of four forms. The entry
 * point packs the global settings into a set of switches and passes them on with the year
 * selection. The opening lines are written first, then each block is tested against the selection
 * and each line of a chosen block against the switches. What passes goes through the single-line
 * writer, which works out the form again for every line, so an unknown form word runs the whole
 * loop and writes nothing.
 */
#include "src/mirvante_news.h"

#include <algorithm>
#include <string>

#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news/news_data.h"
#include "src/write_debug.h"

namespace {

enum class NewsForm { none, screen, text, html, latex };

std::string_view trim_right(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Trailing blanks are cut before the comparison, so a blank-padded word still matches. A leading
// blank is kept, and " html" gives none.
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
    // Each source character is looked at once, so the & of an entity just written is not escaped
    // again: "a<b" gives "a&lt;b".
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
    const bool heading = !body.empty() && body.front() == '.';
    // The heading's text leaves out the point and the closing colon; the blank after the
    // point stays.
    const std::string_view heading_text = body.size() >= 2 ? body.substr(1, body.size() - 2) : std::string_view{};
    switch (form) {
        case NewsForm::screen: IO_MODULE::WRITE_INFO("   " + std::string(body)); break;
        case NewsForm::text: base::write_line(TEXT_UNIT, "   " + std::string(body)); break;
        case NewsForm::html:
            // Only the heading text is escaped, before the span and &nbsp; are joined to it;
            // escaping the joined line would show the tags as text.
            if (heading)
                base::write_line(HTML_UNIT, "<span class=\"date\">" + html_escaped(heading_text) + "&nbsp;</span><br>");
            else
                base::write_line(HTML_UNIT, "   " + html_escaped(body));
            break;
        case NewsForm::latex:
            if (heading) {
                base::write_line(LATEX_UNIT, "\\end{verbatim}");
                base::write_line(LATEX_UNIT, "");
                base::write_line(LATEX_UNIT, "\\keyword{" + std::string(heading_text) + "}");
                base::write_line(LATEX_UNIT, "\\begin{verbatim}");
            } else {
                // A history line is shown inside a verbatim block of the guide.
                base::write_line(LATEX_UNIT, STRINGS_MODULE::VERBATIM_SAFE(body));
            }
            break;
        case NewsForm::none: break;
    }
}

namespace MIRVANTE_NEWS {

namespace {

// The first n characters of the selection, blank padded to n.
std::string head(std::string_view selection, std::size_t n) {
    std::string part(selection.substr(0, std::min(n, selection.size())));
    part.resize(n, ' ');
    return part;
}

// Unlike head, this does not cut: a text longer than n keeps its length and so cannot equal a head
// of n characters. "26" padded to 4 is "26" and two blanks.
std::string padded(std::string_view text, std::size_t n) {
    std::string part(text);
    part.resize(std::max(n, part.size()), ' ');
    return part;
}

}  // namespace

bool selects(const YearBlock& block, std::string_view selection, const NewsSwitches& s) {
    // Tested before the selection, so in the expert-only view not even "all" brings back a
    // withheld block. The empty test on the two-digit form below keeps a blank selection from
    // matching a year without one, since both would pad to four blanks.
    if (block.withheld && s.expert_only) return false;
    // "all" in any case selects every block: the word typed at the prompt arrives upper-cased.
    if (STRINGS_MODULE::L_CASE(head(selection, 3)) == "all") return true;
    // The two-digit form is the whole selection: "1999" is no request for 2019.
    if (!block.two_digit.empty() && head(selection, 4) == padded(block.two_digit, 4)) return true;
    // Only the first four characters count: "2026 x" selects 2026. "LAST" is compared in capitals
    // as it stands, while "all" goes through L_CASE first.
    if (head(selection, 4) == padded(block.year, 4)) return true;
    return block.last && head(selection, 4) == "LAST";
}

// The switches combine: with expert and expert_only set and site clear, the always, expert and
// expert_view lines are written and the other four kinds are not. With expert_only alone, only the
// always lines remain.
bool written(When when, const NewsSwitches& s) {
    switch (when) {
        case When::always: return true;
        case When::ordinary: return !s.expert_only;
        case When::expert: return s.expert;
        case When::expert_site: return s.expert && s.site;
        case When::expert_view: return s.expert && s.expert_only;
        case When::ordinary_expert: return s.expert && !s.expert_only;
        case When::ordinary_expert_site: return s.expert && s.site && !s.expert_only;
    }
    return false;
}

void write_news(std::string_view mode, std::span<const YearBlock> blocks, std::string_view selection,
                const NewsSwitches& s) {
    const std::string version(trim_right(MIRVANTE_MODULE::MIRVANTE.version));
    for (const std::string& line : {std::string(), "  MIRVANTE version: " + version, std::string(),
                                    std::string("  Main new features implemented in MIRVANTE:"),
                                    std::string("  (for more details, see the MIRVANTE manual)"), std::string(" ")})
        WRITE_MIRVANTE_NEWS_LINE(mode, line);
    // Blocks come out in the order of the span, with no sorting here. A selection that matches no
    // block leaves just the six opening lines.
    for (const YearBlock& block : blocks) {
        if (!selects(block, selection, s)) continue;
        for (const NewsLine& line : block.lines)
            if (written(line.when, s)) WRITE_MIRVANTE_NEWS_LINE(mode, line.text);
    }
}

}  // namespace MIRVANTE_NEWS

void WRITE_MIRVANTE_NEWS(std::string_view mode) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_mirvante_news (" + std::string(trim_right(mode)) + ")");
    // The braces fill NewsSwitches by position: expert_only, expert, site. All three are bool, so
    // a changed order would still compile and filter the wrong lines.
    MIRVANTE_NEWS::write_news(mode, MIRVANTE_NEWS::history(), NEWS_YEAR,
                              {NEWS_EXPERT_ONLY, EXPERT_MODE, LAB_USER});
}
