// The twinning, absolute-structure and chirality sentences inside the X-ray study paragraph.
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/paragraphs_section.h"
#include "src/create_report/report_state.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

// The sentences print this archive text as it stands, while the wording after it is chosen from
// the numbers FLACK_VALUE and FLACK_ESD.
std::string flack_text() { return base::trim(ARCHIVE_ITEMS.TEXT("_refine_ls_abs_structure_flack")); }

// A Flack text that begins with "?" counts as missing, whatever follows.
bool flack_missing() {
    const std::string f = flack_text();
    return f.empty() || f[0] == '?';
}

}  // namespace

// All bounds are strict. A value of 0.05 with esd 0.03 is unambiguous, 0.55 with 0.12 is racemic,
// and 0.3 or exactly 0.5 gives none whatever the esd.
FlackDecision flack_decision(float value, float esd) {
    if (value < 0.2f && esd < 0.1f) return FlackDecision::unambiguous;
    if (value > 0.5f && value < 0.6f && esd < 0.15f) return FlackDecision::racemic;
    return FlackDecision::none;
}

// Returns the sentences as one string in which "\n" ends each output line.
// write_chirality_sentences cuts at those marks, so text added here has to end in "\n" or it is
// not written.
std::string chirality_lines_text(bool latex) {
    using namespace CHIRAL_MODULE;
    const std::string qualifier =
        flack_decision(FLACK_VALUE, FLACK_ESD) == FlackDecision::unambiguous ? "unambiguously" : "";
    std::string out = " Flack parameter has been refined to " + flack_text() + ",\n";
    // Names from the archive are trimmed and escaped for the target format before they are joined
    // with markup.
    const auto esc = [latex](std::string_view v) {
        const std::string t = base::trim(v);
        return latex ? TYPO_MODULE::escape_latex(t) : html(t);
    };
    const int n = NB_CHIRAL_C;
    if (n != 1) {
        out += "  providing " + qualifier + " the \n";
        std::string stereo, labels;
        for (int i = 1; i <= n - 1; ++i) {
            // The trim removes the blank after the previous comma, so one blank separates the
            // names. For R, S, R the loop covers the first two: " R, " becomes "R, S", and the
            // last is joined below as "R, S and R".
            stereo = base::trim(stereo) + " " + esc(CHIRAL_C_STEREO(i)) + (i != n - 1 ? ", " : "");
            labels = base::trim(labels) + " " + esc(CHIRAL_C_LABEL(i)) + (i != n - 1 ? ", " : "");
        }
        // The accessors count from 1, so the guard keeps index 0 from being asked for when n is 0.
        const std::string last_stereo = n >= 1 ? esc(CHIRAL_C_STEREO(n)) : "";
        const std::string last_label = n >= 1 ? esc(CHIRAL_C_LABEL(n)) : "";
        out += base::trim(stereo) + " and " + (latex ? "" : "\n") + last_stereo + " characters of the\n";
        out += base::trim(labels) + " and " + last_label +
               (latex ? " Carbon atoms respectively.\\\\\n" : " Carbon atoms respectively.<br>\n");
        if (!latex && !SG_CHIRAL)
            out += "Due to the achiral character of the " + esc(GLOBAL_VARIABLES::SPG.HM_SYMBOL) +
                   " current space group, the other enantiomer is present in the crystal.\n";
    } else {
        out += "  providing " + qualifier + " the " + esc(CHIRAL_C_STEREO(1)) + " character of the " +
               esc(CHIRAL_C_LABEL(1)) + (latex ? " Carbon atom.\\\\\n" : " Carbon atom.<br>\n");
    }
    if (latex && !SG_CHIRAL)
        out += "Due to the achiral character of the " + esc(GLOBAL_VARIABLES::SPG.HM_SYMBOL) +
               " current space group, the other enantiomer is then present in the crystal.\n";
    return out;
}

// Chooses between two forms: an HKLF5 refinement gets one sentence with the twin fraction, an
// HKLF4 one gets the twinning matrix followed by the twin fraction or the Flack result.
void write_twinning_sentences(bool latex) {
    const int unit = latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT;
    const auto w = [unit](std::string_view line) { base::write_line(unit, line); };
    // A: the chiral centres of the saved validation page.
    if (CHECKCIF_FILE_EXIST) {
        // Comes before the TWINNED test, so the page is read for an untwinned crystal too, and
        // before CHIRAL_C_FOUND is tested below. write_validation_sentence reads the page again
        // for the levels and counts.
        std::string levels = "GGGG", counts = "A999-B999-C999-G999";
        READ_CHECKCIF_HTML("CKCF", levels, counts);
    }
    if (!TWINNED) return;
    if (TWIN_HKLF5) {
        w("Measured crystal appeared to be twinned and final structural refinement has been performed on a "
          "HKLF5 type dataset, taking into accoung the contribution of different domains. "
          "Fractional contribution of twin component has been refined to " +
          base::fmt_F(TWIN_BASF, 5, 2) + ".");
        return;
    }
    // With chiral centres found, the Flack sentence is left to write_chirality_sentences, which
    // requires the same flag; so the value is not reported twice.
    if (!TWIN_HKLF4 || !TWIN_INSTRUCTION || CHIRAL_MODULE::CHIRAL_C_FOUND) return;
    w(std::string("Measured crystal appeared to be twinned and final structural refinement has been performed considering ") +
      (latex ? "the following twinning matrix:" : "the following twinning matrix:<br>"));
    w(latex ? "$$ \\begin{array}{|ccc|}" : "<pre>");
    for (const auto& row : TWIN_MATRIX) {
        // A width of 6 with 3 decimals just holds "-1.000", so negative entries keep the columns
        // aligned.
        const std::string a = base::fmt_F(row[0], 6, 3), b = base::fmt_F(row[1], 6, 3), c = base::fmt_F(row[2], 6, 3);
        w(latex ? "\\texttt{" + a + "}& \\texttt{" + b + "}& \\texttt{" + c + "}  \\\\"
                : std::string(10, ' ') + "| " + a + "  " + b + "  " + c + " |");
    }
    if (latex) {
        w("\\end{array}$$");
    } else {
        w("</pre>");
        // A <pre> ends a paragraph that is still open, so the sentence that follows needs a new
        // one.
        w("<p class='retrait_1'>");
    }
    if (flack_missing()) {
        // Small fractions get four decimals, because two would lose them: 0.0043 would print as
        // 0.00.
        w("Fractional contribution of twin component has been refined to " +
          (TWIN_BASF < 0.05f ? base::fmt_F(TWIN_BASF, 8, 4) : base::fmt_F(TWIN_BASF, 5, 2)) + (latex ? ".\\\\" : ".<br>"));
        return;
    }
    w(" Flack parameter has been refined to " + flack_text() + ", ");
    switch (flack_decision(FLACK_VALUE, FLACK_ESD)) {
        case FlackDecision::unambiguous:
            w(std::string("  providing unambiguously") + (latex ? " the right absolute molecular configuration. \\\\"
                                                              : " the right absolute molecular configuration.<br>"));
            break;
        case FlackDecision::racemic:
            w(std::string("  providing ") + (latex ? " the racemic character of molecular configuration. \\\\"
                                                   : " the racemic character of molecular configuration.<br>"));
            break;
        case FlackDecision::none: break;
    }
}

// Writes nothing unless a chiral centre was found and the archive gives a Flack value.
void write_chirality_sentences(bool latex) {
    if (!CHIRAL_MODULE::CHIRAL_C_FOUND || flack_missing()) return;
    const int unit = latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT;
    std::string text = chirality_lines_text(latex);
    std::size_t from = 0;
    // The step moves from past the "\n" before it searches again. "a\nb\n" writes "a", then "b",
    // and stops when no further "\n" is found.
    for (std::size_t at = text.find('\n'); at != std::string::npos; from = at + 1, at = text.find('\n', from))
        base::write_line(unit, std::string_view(text).substr(from, at - from));
}

}  // namespace STRUCTURAL_REPORT_MODULE
