// The validation sentence that ends the X-ray study paragraph and the reference list after it.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/create_report/paragraphs_section.h"
#include "src/create_report/pictures_section.h"
#include "src/create_report/report_state.h"
#include "src/macros/typo.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

using Citation = MIRVANTE_BUILD::ReportCitation;
using MIRVANTE_BUILD::DEPOSITION_ADDRESS;

// Takes an unsigned char so that bytes from 0x80 up compare as large values and fall outside the
// ranges. "%" and "#" are not in the list, so doi_for_latex encodes them.
bool is_url_safe(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~/:();").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// levels holds one letter per alert type in the order A, B, C, G, and an "A" in a place counts as
// no alert left. The longest run is tested first, because "AAAA" also begins with "AAA". "AAGA"
// yields the A-type and B-type sentence; "GAAA" yields an empty string, since the run has to start
// at the first letter.
std::string validation_sentence(std::string_view levels) {
    const std::string_view head = "In the CHECKCIF procedure, no ";
    const std::string_view tail = " meaningfull alerts has remained.";
    const auto with = [&](std::string_view kinds) { return std::string(head) + std::string(kinds) + std::string(tail); };
    if (levels.substr(0, 4) == "AAAA") return with("A-type, B-type, C-type and G-type");
    if (levels.substr(0, 3) == "AAA") return with("A-type, B-type and C-type");
    if (levels.substr(0, 2) == "AA") return with("A-type and B-type");
    if (levels.substr(0, 1) == "A") return with("A-type");
    return "";
}

// Works in two passes: first percent-encoding, then a backslash before each "%". "10.1000/a<b"
// becomes "10.1000/a%3Cb" and then "10.1000/a\%3Cb". A "#" is already "%23" after the first pass,
// so the second has to look for "%" alone.
std::string doi_for_latex(std::string_view doi) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : doi) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_url_safe(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // The shift works on the unsigned value; a negative char would index outside the hex
            // digits.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // LaTeX reads "%" and "#" inside \href as they are only when escaped.
    std::string escaped;
    for (const char ch : out) {
        if (ch == '%') escaped += "\\%";
        else escaped.push_back(ch);
    }
    return escaped;
}

void write_validation_sentence(bool latex) {
    if (!CHECKCIF_FILE_EXIST) return;
    // If the read leaves these start values as they are, "GGGG" matches no case and no sentence is
    // written.
    std::string levels = "GGGG", counts = "A999-B999-C999-G999";
    READ_CHECKCIF_HTML("CKCF", levels, counts);
    IO_MODULE::WRITE_INFO("");
    // The counts go to the console and not into the report, once per call, so once for each report
    // kind written.
    IO_MODULE::WRITE_INFO("      CHECKCIF_code: " + counts);
    IO_MODULE::WRITE_INFO("");
    const std::string sentence = validation_sentence(levels);
    if (!sentence.empty()) base::write_line(latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT, sentence);
}

// Needs both Report_ccdc and LAB_USER; otherwise nothing is written.
void write_deposition_sentence(bool latex) {
    using namespace GLOBAL_VARIABLES;
    if (!Report_ccdc || !LAB_USER) return;
    const int unit = latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT;
    const auto w = [unit](std::string_view line) { base::write_line(unit, line); };
    const std::string address(DEPOSITION_ADDRESS);
    const std::string block = base::trim(ARCHIVE_BLOCK_NAME);
    if (latex) {
        w("\\\\");
        w("\\texttt{CCDCxxx} for compound \\textbf{" + TYPO_MODULE::escape_latex(block) + "} contains the supplementary");
        w("crystallographical data. These data can be obtained free of charge from The Cambridge");
        // \href takes its second argument from the next line, as TeX skips the line end between
        // the two brace groups. The link target gets a closing "/" that the visible address does
        // not show.
        w("Crystallographic Data Center via \\href{" + address + "/}");
        w("{" + address + "}.");
    } else {
        w("<br>");
        w("<font face='courier'>CCDCxxx</font> for compound <b>" + html(block) + "</b> contains the supplementary");
        w(" crystallographical data. These data can be obtained free of charge from The Cambridge");
        w(" Crystallographic Data Center via <a href='" + address + "/' target='_blank'>");
        w(address + "</A>.");
    }
}

// HTML entries carry their number in the text, while LaTeX enumerate counts by itself. The two
// agree because both kinds go through the same calls in the same order.
void write_reference_list(bool latex) {
    using namespace GLOBAL_VARIABLES;
    const int unit = latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT;
    const auto w = [unit](std::string_view line) { base::write_line(unit, line); };
    const std::string resolver(MIRVANTE_BUILD::DOI_RESOLVER);
    // Opens the link and leaves it open; the entry that uses it writes the closing tag. The whole
    // address is escaped, since it stands inside a quoted attribute.
    const auto html_link = [&](std::string_view doi) {
        return "<A href='" + html_attribute(resolver + base::trim(doi)) + "' target='_blank'>";
    };
    const auto program_entry = [&](int number, const CITATION_RECORD& c) {
        // Escaping comes before TYPO_REFERENCE, as markup added by the typesetting would otherwise
        // be escaped too.
        std::string reference = latex ? TYPO_MODULE::escape_latex(base::trim(c.reference)) : html(base::trim(c.reference));
        // The typesetting keeps the length of its text: room for the markup first.
        reference = base::pad(reference, 256);
        TYPO_REFERENCE(reference);
        reference = base::trim(reference);
        const std::string doi = base::trim(c.doi);
        // "?" is the CIF mark for an unknown value; such an entry keeps its text and number but
        // gets no link.
        const bool linked = !doi.empty() && doi != "?";
        if (latex)
            w(linked ? "\\item \\href{" + resolver + doi_for_latex(doi) + "}{" + reference + "}" : "\\item " + reference);
        else
            w("[" + std::to_string(number) + "] &nbsp; " +
              (linked ? html_link(doi) + reference + " </A><br>" : reference + "<br>"));
    };
    // The citation texts are written without escaping, so they have to be ready-made markup for
    // their format. wide merely puts a second blank after \item, which TeX treats like one.
    const auto paper_entry = [&](int number, const Citation& c, bool wide) {
        if (latex)
            w(std::string(wide ? "\\item  \\href{" : "\\item \\href{") + resolver + doi_for_latex(c.doi) + "}{" +
              std::string(c.latex) + "}");
        else
            w("[" + std::to_string(number) + "] &nbsp; " + html_link(c.doi) + std::string(c.html) + "</A><br>");
    };
    if (latex) {
        w("");
        w("\\vspace*{0.5cm}");
        w("\\begin{enumerate}");
    } else {
        w("<p class='retrait_1'>");
    }
    program_entry(1, STRUCTURE_SOLUTION);
    program_entry(2, STRUCTURE_REFINEMENT);
    // 1 and 2 are always taken by the solution and refinement programs; the optional papers number
    // on from here without gaps. With WINGX_CIF and SQUEEZE_APPLIED set and shelxl_2014_used
    // false, they get 3, 4 and 5; with SQUEEZE_APPLIED and shelxl_2014_used alone, the single
    // paper gets 3.
    int next = 3;
    if (WINGX_CIF) paper_entry(next++, MIRVANTE_BUILD::WINGX_CITATION, true);
    if (SQUEEZE_APPLIED) {
        if (REFINEMENT_STATE.shelxl_2014_used) {
            paper_entry(next++, MIRVANTE_BUILD::SQUEEZE_CITATION, false);
        } else {
            paper_entry(next++, MIRVANTE_BUILD::BYPASS_CITATION, false);
            paper_entry(next++, MIRVANTE_BUILD::PLATON_CITATION, false);
        }
    }
    if (latex) {
        w("\\end{enumerate}");
        w("");
    } else {
        w("</p>");
        w("<br>");
    }
}

}  // namespace STRUCTURAL_REPORT_MODULE
