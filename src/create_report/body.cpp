// The body of the structural report: set-up, the openings of the HTML page and the LaTeX
// document, the sections in their order, and the closing.
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/create_report/report_tables.h"
#include "src/create_report/pictures_section.h"
#include "src/create_report/tables.h"
#include "src/external_applications.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

using REPORT_FILES::HTML_UNIT;
using REPORT_FILES::LATEX_UNIT;
using REPORT_FILES::TEXT_UNIT;

void w(int unit, std::string_view text) { base::write_line(unit, text); }

// True when a plain-text kind is selected. CREATE_REPORT then leaves out both picture sections,
// even if HTML or LaTeX is selected as well.
bool any_text_kind() {
    using namespace GLOBAL_VARIABLES;
    return REPORT_KIND_TXT || REPORT_KIND_SUMM || REPORT_KIND_VSS;
}

// sin(theta max)/lambda in F6.3; "?" when either text is no number or lambda is 0.
std::string stl_max() {
    float theta = 0.0f, wave = 0.0f;
    const std::string t = base::trim(ARCHIVE_ITEMS.TEXT("_diffrn_reflns_theta_max"));
    const std::string l = base::trim(ARCHIVE_DEVICE.TEXT("_diffrn_radiation_wavelength"));
    // Accepts a text only when all of it is a finite number: "25.24(3)" is read as 25.24, while
    // "0.71073 A" is refused because characters remain after the number.
    auto number = [](const std::string& s, float& v) {
        if (s.empty() || s[0] == '?' || s[0] == '.') return false;
        // A standard uncertainty in parentheses is not part of the number.
        const std::string plain = s.substr(0, s.find('('));
        char* end = nullptr;
        v = std::strtof(plain.c_str(), &end);
        return end != plain.c_str() && *end == '\0' && std::isfinite(v);
    };
    if (!number(t, theta) || !number(l, wave) || wave == 0.0f) return "?";
    // With theta 25.24 and wavelength 0.71073, sin(25.24) = 0.4264 and the quotient is 0.59996,
    // printed as " 0.600". The zero test above keeps the division defined.
    return base::fmt_F(Numeric_Tools::Sin_Deg(theta) / wave, 6, 3);
}

// Whether the contents entry of an anchor is written.
bool contents_written(std::string_view anchor) {
    // Both openings ask this function, so the HTML and LaTeX contents list the same sections. An
    // anchor not named here is always listed; a new section that can be absent needs its own line,
    // or its entry would point nowhere.
    if (anchor == "DataCollection") return acquisition_shown();
    if (anchor == "BondLengths") return ARCHIVE_ITEMS.GEOM_BOND_LOOP;
    if (anchor == "Angles") return ARCHIVE_ITEMS.GEOM_ANGLE_LOOP;
    if (anchor == "TorsionAngles") return ARCHIVE_ITEMS.GEOM_TORSION_LOOP;
    if (anchor == "HydrogenBonds") return ARCHIVE_ITEMS.GEOM_HBOND_LOOP;
    if (anchor == "Checkcif") return CHECKCIF_FILE_EXIST;
    return true;
}

void html_opening() {
    // The line is empty when there is no logo to show, and the spacing around it is then left out
    // too.
    const std::string logos = report_logo_line();
    w(HTML_UNIT, "<a name=\"Home\"></A>");
    w(HTML_UNIT, "<br>");
    w(HTML_UNIT, "<div class='cadre'>");
    if (!logos.empty()) {
        w(HTML_UNIT, "<br>");
        w(HTML_UNIT, logos);
        w(HTML_UNIT, "<br><br>");
    }
    w(HTML_UNIT, "<p class='title_main'>Crystal structure report for <font face='courier'><b>" +
                     html(base::trim(ARCHIVE_BLOCK_NAME)) + "</b></font></p><br>");
    w(HTML_UNIT, "<ul class=\"retrait_1\">");
    for (const ContentsRow& row : CONTENTS_TABLE)
        if (contents_written(row.anchor)) w(HTML_UNIT, row.html);
    w(HTML_UNIT, "</ul>");
    w(HTML_UNIT, "<br>");
    // The target of the contents entry for this section; its name has to agree with the anchor in
    // that entry.
    w(HTML_UNIT, "<a name=\"XrayStudy\"></A>");
    w(HTML_UNIT, "<p class='title_2'>&nbsp;&nbsp;X-ray crystallographic study</p>");
}

void latex_opening() {
    w(LATEX_UNIT, "\\footnotesize");
    w(LATEX_UNIT, "");
    // The whole block name, each "_" as "\_": a cut could split "\_" and lose the brace.
    w(LATEX_UNIT, "\\titre{Crystal structure report for}{" + TYPO_MODULE::escape_latex(base::trim(ARCHIVE_BLOCK_NAME)) + "}");
    w(LATEX_UNIT, base::pad("\\hypersetup{linkcolor=gris50}   % permet de modifier la couleur des liens\"", 74));
    w(LATEX_UNIT, "\\begin{itemize}");
    for (const ContentsRow& row : CONTENTS_TABLE)
        if (contents_written(row.anchor)) w(LATEX_UNIT, row.latex);
    w(LATEX_UNIT, "\\end{itemize}");
    w(LATEX_UNIT, "\\newpage");
    w(LATEX_UNIT, "");
    w(LATEX_UNIT, "\\hypertarget{XrayStudy}{}");
    w(LATEX_UNIT, "\\SousTitre{X-ray crystallographic study}");
}

void remove_file(const std::string& name) {
    // With the error code, a file that is missing or cannot be removed raises no exception, so the
    // run goes on.
    std::error_code ec;
    std::filesystem::remove(name, ec);
}


// Finishes each selected kind, closes its file, reports the result and then starts the viewers.
// Files come before programs: the browser and pdflatex read from disk what was written through the
// units.
void closing() {
    using MIRVANTE_MODULE::MIRVANTE;
    using namespace GLOBAL_VARIABLES;
    const std::string settings = base::trim(MIRVANTE.ini_file);
    // The open states are taken before anything is closed, because afterwards a unit that never
    // opened could not be told from one just closed.
    const bool text_opened = base::unit_is_open(TEXT_UNIT), summ_opened = base::unit_is_open(SUMM_UNIT),
               vss_opened = base::unit_is_open(VSS_UNIT);
    bool html_ok = base::unit_is_open(HTML_UNIT), latex_ok = base::unit_is_open(LATEX_UNIT);
    if (REPORT_KIND_HTML) {
        w(HTML_UNIT, "<HR>");
        w(HTML_UNIT, "</div class='cadre'>");
        w(HTML_UNIT, "<p class='retrait_1'>");
        w(HTML_UNIT, "<i>This HTML report has been created by <A HREF='" + base::trim(MIRVANTE.web) + "'>MIRVANTE</A> (" +
                         base::trim(MIRVANTE.version) + ").");
        w(HTML_UNIT, "Please report any bugs and problems to <A HREF='mailto:" + base::trim(MIRVANTE.email) +
                         "?subject=MIRVANTE structural report'>" + base::trim(MIRVANTE.email) + "</A>");
        w(HTML_UNIT, "Save trees and paper! Please do not print this document. </p>");
        w(HTML_UNIT, "</BODY>");
        w(HTML_UNIT, "</HTML>");
        // The close stands first in the condition so that it runs even when the flag is already
        // false. The result is true only if the file was open and closed without error.
        html_ok = IO_MODULE::CLOSE_OUTPUT_FILE(HTML_UNIT, HTML_REPORT_FILE) && html_ok;
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        // The tail goes to the LaTeX unit, so it must be written before that unit is closed or
        // discarded below.
        LATEX_END("report");
        // The report and the preamble it inputs are written both or neither.
        if (base::unit_is_open(REPORT_FILES::PREAMBLE_UNIT))
            latex_ok = IO_MODULE::CLOSE_OUTPUT_FILE(REPORT_FILES::PREAMBLE_UNIT, "preambule.tex") && latex_ok;
        // The preamble is closed first because its result decides the fate of the report: if it
        // failed, the LaTeX unit is discarded instead of being closed under its name.
        if (latex_ok) {
            latex_ok = IO_MODULE::CLOSE_OUTPUT_FILE(LATEX_UNIT, LATEX_REPORT_FILE);
        } else {
            base::discard_unit(LATEX_UNIT);
        }
    }
    auto created = [](const std::string& name, std::string_view what) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    >>> " + base::trim(name) + " file has been created" + std::string(what) + ".");
        IO_MODULE::WRITE_INFO("");
    };
    // A file that did not open, or whose writing failed, said so and is not "created".
    const auto closed = [](int unit, const std::string& name, bool was_open) {
        // Here too the close comes before the test of the earlier state, so the unit is closed in
        // either case. A failure is recorded here, and the caller leaves out the "created"
        // message.
        const bool ok = IO_MODULE::CLOSE_OUTPUT_FILE(unit, name) && was_open;
        if (!ok) report_file_not_written();
        return ok;
    };
    if (REPORT_KIND_TXT && closed(TEXT_UNIT, TEXT_REPORT_FILE, text_opened)) created(TEXT_REPORT_FILE, "");
    if (REPORT_KIND_SUMM && closed(SUMM_UNIT, SUMM_REPORT_FILE, summ_opened)) created(SUMM_REPORT_FILE, " (summary file)");
    if (REPORT_KIND_VSS && closed(VSS_UNIT, VSS_REPORT_FILE, vss_opened))
        created(VSS_REPORT_FILE, " (short summary file)");
    // HTML and LaTeX failures are recorded together in one call, after both files have been dealt
    // with.
    if ((REPORT_KIND_HTML && !html_ok) || (REPORT_KIND_LATEX && !latex_ok)) report_file_not_written();
    if (REPORT_KIND_HTML && html_ok) created(HTML_REPORT_FILE, "");
    if (REPORT_KIND_LATEX && latex_ok) created(LATEX_REPORT_FILE, "");
    // Both programs are looked up again at each run from their configured commands, and the
    // results decide below between a launch and a remark naming the settings file.
    BROWSER_DEFINED = EXTERNAL_APPLICATIONS_MODULE::program_found(MIRVANTE_MODULE::MY_BROWSER.COMMAND);
    PDFLATEX_DEFINED = EXTERNAL_APPLICATIONS_MODULE::program_found(MIRVANTE_MODULE::MY_PDFLATEX.COMMAND);
    if (REPORT_KIND_HTML && html_ok) {
        IO_MODULE::WRITE_INFO("");
        if (BROWSER_DEFINED) {
            BROWSE_LOCAL_FILE = true;
            EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(base::trim(HTML_REPORT_FILE));
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("    Please wait. Your browser will be launched to display the HTML report.");
        } else {
            IO_MODULE::REMARK("  Browser is not (or not correctly) defined in the " + settings + " setting file !!");
        }
        IO_MODULE::WRITE_INFO("");
    }
    if (REPORT_KIND_LATEX && latex_ok) {
        if (PDFLATEX_DEFINED) {
            // The order matters: the PDF is made from the LaTeX file and the logo copies, then
            // shown, and the output file and the copies are removed only after that. Without a
            // converter this cleaning is skipped, so the LaTeX file keeps its pictures.
            EXTERNAL_APPLICATIONS_MODULE::LAUNCH_PDFLATEX(base::trim(LATEX_REPORT_FILE));
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO(" LATEX pdf : " + base::trim(PDF_REPORT_FILE));
            EXTERNAL_APPLICATIONS_MODULE::show_pdf(PDF_REPORT_FILE);
            remove_file(base::trim(LATEX_OUT_FILE));
            // Only the copies this run made: a file of a logo's name that was already here stays.
            remove_report_logo_copies();
        } else {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REMARK("  No LATEX to PDF convertor defined in the " + settings + " setting file !!");
            IO_MODULE::WRITE_INFO("");
        }
    }
}

}  // namespace

// Tells whether the data collection details belong in the report: the option must be on, the user
// name must begin with the configured staff text, and there must be acquisition lines. The
// contents list uses this same answer.
bool acquisition_shown() {
    using namespace GLOBAL_VARIABLES;
    const std::string_view staff = MIRVANTE_BUILD::ACQ_REPORT_USER;
    return Report_acq && base::starts_with(base::trim_view(USER.name), staff) && ACQ_LINES_NB != 0;
}

// Runs the sections in the order in which they stand in the report. The early steps set shared
// state that later ones read, such as the link text, the check file flag and the moiety formula,
// so they cannot be moved freely. The files are expected to be open already.
void CREATE_REPORT() {
    using namespace GLOBAL_VARIABLES;
    {
        // The markup routines follow the current report kind, so the link text is built with HTML
        // switched on, whatever kinds are selected. The inner block ends the scope and gives the
        // earlier flags back.
        ReportKindScope kind(true, false);
        HOME_LINK_TEXT = base::trim(TYPO_MODULE::ITALIC("[home]"));
    }
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_report");
    STL_MAX_TEXT = stl_max();
    // Must be set before the openings: contents_written reads it to decide on the validation
    // entry.
    CHECKCIF_FILE_EXIST = base::file_exists("checkCIF_PLATON page 2.htm");
    if (REPORT_KIND_HTML) {
        ReportKindScope kind(true, false);
        html_opening();
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        latex_opening();
    }
    // 1: the moiety formula falls back to the sum formula.
    const std::string moiety = base::trim(ARCHIVE_ITEMS.TEXT("_chemical_formula_moiety"));
    // The sum formula is stored under the moiety name, so later readers of that item need no
    // fallback of their own.
    if (moiety.empty() || moiety == "?")
        ARCHIVE_ITEMS.TEXT.set("_chemical_formula_moiety", ARCHIVE_ITEMS.TEXT("_chemical_formula_sum"));
    // 2 to 5: pictures and paragraphs.
    if (!any_text_kind()) report_pictures();
    // The text may stand anywhere in the diffractometer name. Such an instrument gets one fixed
    // paragraph in place of the crystal and refinement paragraphs, and only in HTML or LaTeX.
    const bool x2s = ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT.find("X2S") != std::string::npos;
    if (!x2s) {
        report_crystal_paragraph();
        report_refinement_paragraphs();
    } else if (REPORT_KIND_HTML || REPORT_KIND_LATEX) {
        // Both flags may be on here, unlike around the openings, because REPORT_CRYSTAL_STUDY
        // writes both forms in one call and narrows the flags itself.
        ReportKindScope kind(REPORT_KIND_HTML, REPORT_KIND_LATEX);
        REPORT_CRYSTAL_STUDY("X2S");
    }
    // 6, 7: data collection details, Table 1, summaries (the colour and the shape were read
    // without their quotes, by the CIF value rule).
    share_archive_items();
    write_data_collection_details();
    write_table1();
    report_summaries();
    // 8, 9: the tables of the archive's loops.
    ReportTableInputs in;
    // The inputs hold a pointer to this vector, not a copy, so it must live until both table calls
    // have returned.
    const std::vector<std::string_view> block_lines = report_block_lines();
    in.archive_lines = &block_lines;
    in.archive_name = base::trim(ARCHIVE_CIF);
    in.html = REPORT_KIND_HTML;
    in.text = REPORT_KIND_TXT;
    in.latex = REPORT_KIND_LATEX;
    in.home_link_text = HOME_LINK_TEXT;
    in.block_name = base::trim(GLOBAL_VARIABLES::CIF_BLOCK_NAME);
    in.max_geom = MAX_GEOM;
    // The geometry tables are not tried once the atom tables have failed. After either failure the
    // files are closed and closing() is not reached, so there is no "created" message and no
    // viewer starts.
    if (!REPORT_ATOM_TABLES(in) || !REPORT_GEOMETRY_TABLES(in)) {
        close_report_files();
        return;
    }
    // 10, 11.
    if (!any_text_kind()) report_structure_visualization();
    closing();
}

}  // namespace STRUCTURAL_REPORT_MODULE
