// Head and tail of the LaTeX documents (the structural report and the user's guide).
#include <algorithm>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/latex_preamble.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

constexpr int BOX_WIDTH = 100;
constexpr int LINE_TEXT_LIMIT = 96;
constexpr int CENTER_TEXT_LIMIT = 63;
constexpr std::size_t TITLE_LENGTH = 32;
constexpr std::string_view GUIDE_MOTTO = "crystallographic tools at the console";

bool is_report(std::string_view kind) { return kind.substr(0, 6) == "report"; }

void main_line(std::string_view text) { base::write_line(REPORT_FILES::LATEX_UNIT, text); }
void preamble_line(std::string_view text) { base::write_line(REPORT_FILES::PREAMBLE_UNIT, text); }

std::string rule_line() { return std::string(BOX_WIDTH, '%'); }
std::string empty_box_line() {
    std::string line(BOX_WIDTH, ' ');
    line.front() = '%';
    line.back() = '%';
    return line;
}

// The block name escaped for LaTeX, cut at 32 characters between two escapes, never inside one.
std::string report_title() {
    std::string title;
    for (const char c : base::trim_view(GLOBAL_VARIABLES::CIF_BLOCK_NAME)) {
        const std::string piece = TYPO_MODULE::escape_latex(std::string_view(&c, 1));
        if (title.size() + piece.size() > TITLE_LENGTH) break;
        title += piece;
    }
    return title;
}

std::string initial(std::string_view name) {
    const char c = base::upper(base::char_at(name, 1));
    return c == ' ' ? std::string(" ") : TYPO_MODULE::escape_latex(std::string_view(&c, 1));
}

std::string colour_line(std::string_view name, const GLOBAL_VARIABLES::COLOR_RECORD& colour) {
    return "\\definecolor{" + std::string(name) + "} " + base::trim(colour.LATEX_STRING) + " % " +
           base::trim(colour.HTML_STRING) + "  #" + base::trim(colour.HEXA_STRING);
}

void write_preamble_file(bool report) {
    using namespace GLOBAL_VARIABLES;
    for (int n = 1; n <= PREAMBLE_LINE_COUNT; ++n) {
        const std::string_view fixed = PREAMBLE_LINES[static_cast<std::size_t>(n - 1)];
        if ((n == 13 || n == 14) && !latex_cmb) continue;
        if ((n == 89 || n == 91) && !latex_title1_text_center) continue;
        if (n == 25) {
            if (report) preamble_line("\\chead{\\tiny{\\textcolor{gris50}{Structural report for " + report_title() + "}}}");
        } else if (n == 26) {
            std::string date;
            MACROS_MODULE::GET_DATE_AND_TIME(date);
            const std::string initials = base::trim(initial(USER.first_name) + "." + initial(USER.name) + ".");
            preamble_line("\\fancyhead[R]{\\tiny{\\textcolor{gris50}{[" + initials + " / " + base::cut(date, 10) + "]}}}");
        } else if (n == 47) {
            preamble_line(colour_line("title_back", LATEX_TITLE_BACK_COLOR));
            preamble_line(colour_line("title_text", LATEX_TITLE_TEXT_COLOR));
            preamble_line(colour_line("title_border", LATEX_TITLE_BORDER_COLOR));
            preamble_line(colour_line("title1_back", LATEX_TITLE1_BACK_COLOR));
            preamble_line(colour_line("title1_text", LATEX_TITLE1_TEXT_COLOR));
            preamble_line(colour_line("title1_border", LATEX_TITLE1_BORDER_COLOR));
        } else if (n > 47 && n <= 52) {
            // written with line 47
        } else {
            preamble_line(fixed);
        }
    }
}

bool is_spacer(std::string_view name) {
    const std::string n = base::trim(STRINGS_MODULE::L_CASE(name));
    return n == "vide.png" || n == "vide.jpg" || n == "empty.png" || n == "empty.jpg";
}

// The logos of the installation's "img" folder, copied into the current folder; a slot counts
// only when it names a regular file and its copy is there.
void write_logo_figure() {
    using namespace GLOBAL_VARIABLES;
    const std::string folder = base::trim(MIRVANTE_MODULE::MIRVANTE.folder);
    if (folder.empty()) return;
    std::string figure;
    const int slots = std::clamp(NB_LOGO, 0, 5);
    for (int i = 1; i <= slots; ++i) {
        const std::string name = base::file_part(base::strip(LOGO(i)));
        if (name.empty() || name == "." || name == "..") continue;
        const std::string full = folder + "/img/" + name;
        if (!base::file_exists(full)) continue;
        if (!base::same_file(full, name) && !base::copy_file(full, name)) continue;
        if (!base::file_exists(name)) continue;
        figure += figure.empty() ? " " : "  ";
        figure += "\\includegraphics" + std::string(is_spacer(name) ? "[height=25.pt,width=250.pt]" : "[height=25.pt]") +
                  "{" + name + "}";
    }
    if (figure.empty()) return;
    main_line("");
    main_line("\\begin{figure}[h]");
    main_line(figure);
    main_line("\\end{figure}");
    main_line("");
}

}  // namespace

void WRITE_LATEX_LINE(std::string_view text) {
    const std::string t = base::trim(text);
    const int L = static_cast<int>(t.size());
    if (L > LINE_TEXT_LIMIT)
        main_line("% " + t + " %");
    else
        main_line("% " + t + base::blanks(97 - L) + "%");
}

void CENTER_LATEX_LINE(std::string_view text) {
    const std::string t = base::trim(text);
    const int L = static_cast<int>(t.size());
    if (L > CENTER_TEXT_LIMIT) {
        main_line("% " + t + " %");
        return;
    }
    const int P = (BOX_WIDTH - L) / 2 - 1;
    main_line("%" + base::blanks(P) + t + base::blanks(98 - P - L) + "%");
}

void LATEX_PREAMBULE(std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "latex_preambule");
    const bool report = is_report(INPUT_STRING);
    const MIRVANTE_MODULE::MIRVANTE_RECORD& id = MIRVANTE_MODULE::MIRVANTE;

    main_line(rule_line());
    CENTER_LATEX_LINE(report ? "Structural report (LATEX file) created by MIRVANTE"
                             : "M~I~R~V~A~N~T~E~~~user's guide (LATEX file) created by MIRVANTE");
    main_line(rule_line());
    main_line(empty_box_line());
    WRITE_LATEX_LINE("    Starting CIF file : " + base::trim(ARCHIVE_CIF));
    main_line(empty_box_line());
    WRITE_LATEX_LINE("    Web site : " + base::trim(id.web));
    WRITE_LATEX_LINE("    Version  : " + base::trim(id.version));
    WRITE_LATEX_LINE("    Author   : " + base::trim(id.author));
    main_line(empty_box_line());
    main_line(rule_line());
    main_line(" ");
    main_line("\\documentclass[11pt , a4paper]{article}");
    main_line("");
    main_line("\\input{preambule}");

    write_preamble_file(report);

    main_line("");
    main_line("\\begin{document}");
    main_line("\\hypertarget{home}{}");
    if (!report) {
        main_line("\\pagestyle{fancy}");
        main_line("\\chead{\\tiny{\\textcolor{gris50}{MIRVANTE - \\textit{" + std::string(GUIDE_MOTTO) + "}}}}");
    }
    if (latex_sans_serif) {
        main_line("\\renewcommand*\\familydefault{\\sfdefault} %% Only if the base font of the document is to be sans serif");
        main_line("\\normalfont");
    }
    main_line("");

    write_logo_figure();
}

void LATEX_END(std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "latex_end");
    const bool report = is_report(INPUT_STRING);
    const MIRVANTE_MODULE::MIRVANTE_RECORD& id = MIRVANTE_MODULE::MIRVANTE;
    const int unit = report ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::PREAMBLE_UNIT;
    const std::string url = base::trim(id.web), version = base::trim(id.version), mail = base::trim(id.email);

    base::write_line(unit, "");
    if (report)
        base::write_line(unit, "\\footnote{\\noindent \\textcolor{gris50}{This structural report has been created through \\href{" +
                                   url + "}{MIRVANTE} (" + version + ").");
    else
        base::write_line(unit, "\\footnote{\\noindent \\textcolor{gris50}{This user's guide has been created by \\href{" + url +
                                   "}{\\cc~} (" + version + ").");
    base::write_line(unit, "Please report any bugs and problems to: \\\\ \\href{mailto:" + mail +
                               "?subject=MIRVANTE manual}{" + mail + "}.\\\\}");
    base::write_line(unit, "");
    base::write_line(unit, "\\noindent \\textcolor{vert_trees}{Save trees and paper! Please do not print this document.}}");
    if (report) {
        base::write_line(unit, "");
        base::write_line(unit, "\\end{document}");
    }
}

void CHECK_LATEX_FILE_NAME(std::string& text) {
    std::string escaped;
    for (const char c : base::trim_view(text)) {
        switch (c) {
            case '\\': escaped += "\\bs "; break;
            case '_': escaped += "\\_"; break;
            default: escaped += TYPO_MODULE::escape_latex(std::string_view(&c, 1));
        }
    }
    // The text keeps its length when it is a 256-character field; what the escapes push past
    // 256 characters is lost.
    escaped = base::cut(escaped, std::max<std::size_t>(text.size(), 256));
    text = text.size() > escaped.size() ? base::pad(escaped, text.size()) : escaped;
}
