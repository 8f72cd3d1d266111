// The guide's sections made of the built-in help texts: the introduction, the keyword list
// and details, the command-line arguments and the version history.
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_LTX.h"
#include "src/create_LTX/frame.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news.h"
#include "src/text_mod.h"

namespace {

using LTX_GUIDE::section_line;
using LTX_GUIDE::verbatim_line;

// Working lengths of the converted texts: room for the escapes to lengthen them.
constexpr std::size_t INTRODUCTION_LENGTH = 256;
constexpr std::size_t NAME_LENGTH = 24;
constexpr std::size_t LABEL_LENGTH = 256;
constexpr std::size_t TITLE_LENGTH = 128;

// The introduction's lines marked up by their number: they follow the fixed layout of the
// introduction text.
bool one_of(int i, std::initializer_list<int> numbers) {
    for (const int n : numbers)
        if (n == i) return true;
    return false;
}

// The plotting program's name and address in parentheses become a link named after it.
std::string plotter_link(const std::string& line) {
    constexpr std::string_view name = "QUENDRAL (";
    const std::size_t at = line.find(name);
    if (at == std::string::npos) return line;
    const std::size_t close = line.find(')', at + name.size());
    if (close == std::string::npos) return line;
    const std::string address = line.substr(at + name.size(), close - at - name.size());
    return line.substr(0, at) + "\\href{" + address + "}{Quendral}" + line.substr(close + 1);
}

// A help text line from its character `from` on (1-based), without trailing blanks.
std::string_view tail_of(const std::string& line, std::size_t from) {
    if (line.size() < from) return {};
    return base::trim_view(std::string_view(line).substr(from - 1, TEXT_MODULE::TEXT_LINE_LENGTH - from + 1));
}

}  // namespace

void MRV_MANUAL_INTRODUCTION() {
    if (!LTX_GUIDE::open_section("MRV_introduction.tex")) return;
    section_line("\\SousTitre{Introduction}");
    section_line("");
    TEXT_MODULE::DEF_HEADER_LINES();
    for (int i = 1; i <= 66; ++i) {
        std::string L = base::pad(TEXT_MODULE::HEADER_LINE(i), INTRODUCTION_LENGTH);
        // Line 65 carries the plotting program's address, which goes into a link as it is.
        if (i != 65) CREATE_LTX_LINE(L);
        L = base::adjustl(L);
        const std::string_view body = base::trim_view(L);

        if (one_of(i, {11, 39, 46, 50})) section_line("\\vspace{0.5cm}");
        if (one_of(i, {12, 40})) section_line("\\begin{itemize}");

        if (L.front() == '.' && i != 33 && i != 44) {
            // A tool (". text") loses its point; a file type (".EXT ...") keeps it.
            section_line(L[1] == ' ' ? "\\item " + base::trim(L.substr(2)) : "\\item " + std::string(body));
            continue;
        }
        if (i == 33) {
            section_line("\\item " + std::string(body));
            section_line("\\end{itemize}");
            section_line("\\vspace{0.5cm}");
            continue;
        }
        if (i == 44) {
            section_line("\\item " + std::string(body));
            section_line("\\end{itemize}");
            continue;
        }
        if (i == 50 || i == 54) {
            L = STRINGS_MODULE::REPLACE_STRING(L, "\"MAN\"", "\\kw{MAN}");
            L = STRINGS_MODULE::REPLACE_STRING(L, "\"HELP\"", "\\kw{HELP}");
            section_line(base::trim_view(L));
        } else if (one_of(i, {52, 53, 55, 59})) {
            section_line("\\hspace*{1.0cm} \\dos{" + std::string(body) + "}\\\\");
        } else if (i == 56 || i == 61) {
            section_line("\\noindent " + std::string(body));
        } else if (i == 65) {
            section_line(base::trim_view(plotter_link(L)));
        } else {
            section_line(body);
        }
        if (one_of(i, {51, 53, 54, 55, 58, 61})) section_line("\\\\");
    }
    LTX_GUIDE::close_section("MRV_introduction.tex");
}

void MRV_MANUAL_LIST_KW() {
    using GLOBAL_VARIABLES::HELP_LATEX_STRING;
    using GLOBAL_VARIABLES::HELP_STRING;
    if (!LTX_GUIDE::open_section("MRV_manual_list_KW.tex")) return;
    section_line("\\SousTitre{List of \\mrv~ keywords}");
    section_line("");
    section_line("\\begin{itemize}");
    for (int n = 1; n <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++n) {
        HELP_LATEX_STRING(n) = base::pad(HELP_STRING(n), NAME_LENGTH);
        CREATE_LTX_LINE(HELP_LATEX_STRING(n));
        const std::string label =
            STRINGS_MODULE::REPLACE_STRING(base::pad(HELP_LATEX_STRING(n), LABEL_LENGTH), "\\_", "");
        section_line("\\item \\hyperlink{" + base::trim(label) + "}{" + base::trim(HELP_LATEX_STRING(n)) + "}");
    }
    section_line("\\end{itemize}");
    LTX_GUIDE::close_section("MRV_manual_list_KW.tex");
}

void MRV_MANUAL_KW_DETAILS() {
    using GLOBAL_VARIABLES::HELP_LATEX_STRING;
    using GLOBAL_VARIABLES::HELP_STRING;
    TEXT_MODULE::DEF_KEYWORDS_LINES();
    if (!LTX_GUIDE::open_section("MRV_manual_KW_details.tex")) return;
    section_line("\\SousTitre{Details of \\mrv~ keywords}");
    section_line("");
    section_line("\\begin{itemize}");
    section_line("");
    for (int n = 1; n <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++n) {
        const std::string label = STRINGS_MODULE::REPLACE_STRING(base::pad(HELP_STRING(n), LABEL_LENGTH), "_", "");
        section_line("\\hypertarget{" + base::trim(label) + "}{}");
        section_line("\\item \\keyword{" + base::trim(HELP_LATEX_STRING(n)) + "}");
        section_line("\\begin{verbatim}");
        // The title line is left out (the item names the keyword); the text goes as stored,
        // from its fifth character.
        for (int j = 2; j <= TEXT_MODULE::HELP_LINES_NB(n); ++j) verbatim_line(tail_of(TEXT_MODULE::HELP_LINE(n)(j), 5));
        section_line("");
        section_line("\\end{verbatim}");
        section_line("");
        section_line("\\footnotesize");
        section_line("\\hfill \\hyperlink{List of MIRVANTE keywords}{[top of MIRVANTE keywords list]\\\\}");
        section_line("\\normalsize");
    }
    section_line("\\end{itemize}");
    LTX_GUIDE::close_section("MRV_manual_KW_details.tex");
}

void MRV_MANUAL_LIST_CMD_ARG() {
    TEXT_MODULE::DEF_COMMAND_LINE_ARGUMENTS();
    if (!LTX_GUIDE::open_section("MRV_manual_list_CMD_arg.tex")) return;
    section_line("\\SousTitre{List of \\mrv~ command line arguments}");
    section_line("");
    section_line("\\begin{itemize}");
    for (int i = 1; i <= TEXT_MODULE::NB_CLA_BLOCKS; ++i) {
        std::string title = base::pad(TEXT_MODULE::CLA_LINE(i)(1), TITLE_LENGTH);
        CREATE_LTX_LINE(title);
        // The heading's "   > " goes; the names and the colon stay.
        section_line("\\item \\keyword{" + base::substr(title, 6, base::len_trim(title)) + "}");
        section_line("\\begin{verbatim}");
        for (int j = 2; j <= TEXT_MODULE::CLA_LINES_NB(i); ++j) verbatim_line(tail_of(TEXT_MODULE::CLA_LINE(i)(j), 6));
        section_line("\\end{verbatim}");
    }
    section_line("\\end{itemize}");
    LTX_GUIDE::close_section("MRV_manual_list_CMD_arg.tex");
}

void MRV_MANUAL_LIST_NEWS() {
    if (!LTX_GUIDE::open_section("MRV_manual_list_news.tex")) return;
    section_line("\\SousTitre{What's new in \\mrv?}");
    section_line("");
    section_line("\\begin{verbatim}");
    // The history writes its lines into this open file, closing and opening a verbatim block
    // around each month heading.
    WRITE_MIRVANTE_NEWS("latex");
    section_line("\\end{verbatim}");
    LTX_GUIDE::close_section("MRV_manual_list_news.tex");
}
