// The report page of the Nonius diffractometer software shown as text, or in the browser.
#include "src/read_nreport.h"

#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/external_applications.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

constexpr int kPageUnit = 51;
constexpr std::size_t kLineLength = 265;
constexpr std::string_view kPage = "nreport.html";

enum class Action { replace, remove, clear };

struct Step {
    std::string_view text;
    Action action;
    std::string_view replacement;
};

// The writer's own tags, upper case as it writes them, in the order they are taken out: the
// entities go first, so that an escaped tag such as "&lt;TD>" stays visible as text.
constexpr std::array<Step, 33> kSteps = {{
    {"&deg;", Action::replace, " deg."},
    {"&lt;", Action::replace, " < "},
    {"<TD>", Action::replace, "  "},
    {"</TH>", Action::replace, "  "},
    {"&nbsp;", Action::replace, "  "},
    {"<TD ALIGN=RIGHT>", Action::replace, "  "},
    {"<P>", Action::remove, ""},
    {"<BR>", Action::replace, " "},
    {"<HR>", Action::remove, ""},
    {"</TD>", Action::remove, ""},
    {"<TR>", Action::remove, ""},
    {"</TR>", Action::remove, ""},
    {"<TH ALIGN='LEFT'>", Action::remove, ""},
    {"<TH>", Action::remove, ""},
    {"<TT>", Action::remove, ""},
    {"</TT>", Action::remove, ""},
    {"<HTML>", Action::remove, ""},
    {"</HTML>", Action::remove, ""},
    {"<HEAD>", Action::remove, ""},
    {"</HEAD>", Action::remove, ""},
    {"<TITLE>", Action::remove, ""},
    {"</TITLE>", Action::remove, ""},
    {"<BODY>", Action::remove, ""},
    {"</BODY>", Action::remove, ""},
    {"<TABLE BORDER>", Action::remove, ""},
    {"</TABLE>", Action::remove, ""},
    {"<H1>", Action::remove, ""},
    {"</H1>", Action::remove, ""},
    {"<H2>", Action::replace, "*** "},
    {"</H2>", Action::replace, " ***"},
    {"<H3>", Action::replace, " >> "},
    {"</H3>", Action::remove, ""},
    {"<ADDRESS>", Action::clear, ""},
}};

// Every occurrence, left to right, replaced by the replacement; what a replacement brings in
// is not searched again.
void replace_all(std::string& line, std::string_view text, std::string_view replacement) {
    std::size_t at = line.find(text);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = line.find(text, from)) {
        out.append(line, from, at - from);
        out.append(replacement);
        from = at + text.size();
    }
    out.append(line, from, std::string::npos);
    line = std::move(out);
}

}  // namespace

void HTML_TO_TEXT(std::string& line) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "HTML_TO_TEXT");
    const std::size_t length = line.size();
    for (const Step& step : kSteps) {
        if (step.action == Action::clear) {
            if (line.find(step.text) != std::string::npos) line.assign(line.size(), ' ');
        } else {
            replace_all(line, step.text, step.replacement);
        }
    }
    // No step lengthens the text: the room it frees at the right is blank.
    line.resize(length, ' ');
}

void READ_NREPORT_HTML() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_NREPORT_HTML");
    bool FILE_EXIST = false;
    MACROS_MODULE::TEST_FILE_EXIST(kPage, FILE_EXIST, "out");
    if (!FILE_EXIST) return;

    if (NREPORT_BROWSE && MIRVANTE_MODULE::MY_BROWSER.EXIST) {
        BROWSE_LOCAL_FILE = true;
        EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(kPage);
        return;
    }

    if (base::open_unit(kPageUnit, std::string(kPage), base::OpenMode::Old) != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Problem opening " + std::string(kPage) + " file !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    std::string_view record;
    std::string line;
    while (base::read_line_view(kPageUnit, record) == 0) {
        line.assign(record.substr(0, kLineLength));
        HTML_TO_TEXT(line);
        IO_MODULE::WRITE_INFO("  " + base::trim(line));
    }
    base::close_unit(kPageUnit);
}
