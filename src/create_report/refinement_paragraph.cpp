// The solution and refinement half of the X-ray study paragraph, and the end of the paragraph.
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/paragraphs_section.h"
#include "src/create_report/report_state.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

// Turns the archive's solution, refinement, solvent, hydrogen and final-fit values into sentences,
// as HTML, as LaTeX or as both, depending on the report kinds chosen. report_refinement_paragraphs
// first settles the program names and the method text, then collects the free hydrogen data, and
// only then lets write_kind print, because write_kind reads all of these from global state. The
// bracketed numbers in the sentences have to agree with the list that write_reference_list prints
// last.
constexpr int ARCHIVE_READ_UNIT = 24;

// The device texts are asked first and the item texts only when the device answer is "?". An item
// that neither record has therefore comes out as "?", which is printed in the sentence as it
// stands.
std::string t(std::string_view item) {
    const std::string& device = ARCHIVE_DEVICE.TEXT(item);
    return base::trim(device != "?" ? device : ARCHIVE_ITEMS.TEXT(item));
}

// Trimmed, upper-cased, made safe for the markup, in the italic markup of the kind being
// written.
std::string italic_name(std::string_view name, bool latex) {
    // Escaping has to come before ITALIC: done afterwards, it would also escape the markup that
    // ITALIC adds.
    const std::string upper = STRINGS_MODULE::U_CASE(base::trim(name));
    return base::trim(TYPO_MODULE::ITALIC(latex ? TYPO_MODULE::escape_latex(upper) : html(upper)));
}

// Reference [3] is WINGX, cited only when WINGX_CIF is set. Without it the solvent references move
// down by one, so "BYPASS [4] ... PLATON [5]" becomes "BYPASS [3] ... PLATON [4]". Each pair
// replaces the first match only, and a text without "[5]" passes through the second step
// unchanged.
std::string renumbered(std::string text) {
    if (WINGX_CIF) return text;
    for (const auto& [from, to] : {std::pair{"[4]", "[3]"}, std::pair{"[5]", "[4]"}}) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, 3, to);
    }
    return text;
}

// The caller must hold a ReportKindScope that matches latex, and prepare_refinement_paragraph must
// have run. No paragraph is opened here, yet one is closed at the end, so the opening markup has
// to be in the file already.
void write_kind(bool latex) {
    using namespace GLOBAL_VARIABLES;
    const int unit = latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT;
    const auto w = [unit](std::string_view line) { base::write_line(unit, line); };
    // Only values go through this escape. The literal sentences already carry their own markup and
    // would be spoiled by it.
    const auto e = [latex](std::string_view v) { return latex ? TYPO_MODULE::escape_latex(v) : html(v); };
    const std::string solution = italic_name(STRUCTURE_SOLUTION.name, latex);
    const std::string refinement_name = base::trim(STRUCTURE_REFINEMENT.name);
    const std::string refinement = italic_name(refinement_name, latex);
    // An exact comparison, which works for names such as "SHELXL-2014/7" because
    // prepare_refinement_paragraph cuts them to the bare "SHELXL" first.
    const bool shelxl = refinement_name == "SHELXL";
    std::string line = "Crystal structure was solved by " + REFINEMENT_STATE.method + " using " + solution + " program [1], ";
    if (!latex) {
        if (shelxl) line += "and then refined with full-matrix least-squares methods based on <i>F</i><sup>2</sup>";
        line += WINGX_CIF ? "(" + refinement + ") [2] with the aid of the <i>WINGX</i> [3] program."
                          : " (" + refinement + " [2]).";
        w(line);
    } else {
        // The LaTeX sentence is ended here and continued by the next write; TeX reads the line end
        // as a space, so the two parts still join.
        w(line);
        if (shelxl)
            w("and then refined with full-matrix least-squares methods based on $\\mathsf{F^2}$ (" + refinement +
              (WINGX_CIF ? ") [2] with the aid of the WINGX [3] program." : " program [2])."));
    }
    if (SQUEEZE_APPLIED) {
        const std::string it = latex ? "\\textit{" : "<i>", ti = latex ? "}" : "</i>";
        // The 2014 wording cites one solvent reference, the other wording two, which is why both
        // pass through renumbered.
        if (REFINEMENT_STATE.shelxl_2014_used) {
            w(renumbered("The contribution of the disordered solvents to the structure factors was " +
                         (latex ? std::string("calculated by the \\textit{PLATON} SQUEEZE procedure [4] and then taken into account") +
                                      " in the final \\textit{SHELXL-2014} least-squares refinement."
                                : std::string("calculated by the <i>PLATON</i> SQUEEZE procedure [4] and then taken into account ") +
                                      (WINGX_CIF ? "in the final <i>SHELXL-2014</i> least-squares refinement."
                                                 : "in the final <I>SHELXL-2014</i> least-squares refinement."))));
        } else {
            w(renumbered("The contribution of the disordered solvents to the calculated structure factors was estimated following the " +
                         it + "BYPASS" + ti + " algorithm [4], implemented as the " + it + "SQUEEZE" + ti + " option in " + it +
                         "PLATON" + ti + " [5]. A new data set, free of solvent contribution, was then used in the final refinement."));
        }
        // The volume loses its fraction rather than being rounded: 312.7 is printed as 312. The
        // byte \xC5 is the angstrom sign in Latin-1, so the HTML text is single-byte, not UTF-8.
        w("The solvent accessible volume has been estimated to " + base::fmt_I_whole(base::trunc_int(SOLVENT_VOLUME), 6) +
          (latex ? " \\AA$\\mathsf{^3}$, and the " : " \xC5<sup>3</sup>, and the ") +
          "number of electrons found in this S.A.V. to " + base::fmt_I(SOLVENT_ELECTRONS, 4) + ".");
    }
    if (H_TREATMENT_GIVEN) {
        w("All non-Hydrogen atoms were refined with anisotropic atomic displacement parameters. ");
        // Only the start of the text is compared, so "mixed" followed by other words also counts.
        // This clause ends with a comma and runs on into the "H atoms were finally included"
        // sentence, so the two writes must stay in this order.
        if (base::trim(CIF_PARAMETER.refine_ls_hydrogen_treatment).substr(0, 5) == "mixed") {
            const std::string elements = e(base::trim(REFINEMENT_STATE.h_free_elements));
            // The singular wording is for exactly one free hydrogen; a count of 0 takes the plural
            // form.
            w((N_H_FREE != 1 ? "Except Hydrogen atoms linked to " + elements + " atoms that were introduced "
                             : "Except Hydrogen atom linked to " + elements + " atom that was introduced ") +
              "in the structural model through Fourier difference maps analysis,");
        }
        w(std::string("H atoms were finally included in their calculated positions and treated as riding ") +
          (latex ? "on their parent atom with constrained thermal parameters."
                 : "on their parent atom with constrained thermal parameters.<br>"));
    } else {
        w(latex ? "All atoms were refined with anisotropic atomic displacement parameters.\\\\"
                : "All atoms were refined with anisotropic atomic displacement parameters.<br>");
    }
    write_twinning_sentences(latex);
    // Looks the item up, then escapes it for the kind being written. Item names are given in lower
    // case because the texts are stored under lower-case names.
    const auto v = [&](std::string_view item) { return e(t(item)); };
    if (latex) {
        w("A final refinement on $\\mathsf{F^2}$ with " + v("_reflns_number_total") + " unique intensities and " +
          v("_refine_ls_number_parameters") + " parameters converged at $\\mathsf{\\omega R(F^2)}$~=~" +
          v("_refine_ls_wr_factor_gt") + "~($\\mathsf{R_F}$~=~" + v("_refine_ls_r_factor_gt") + ")~for " +
          v("_reflns_number_gt") + " observed reflections with $\\mathsf{I > 2\\sigma}$.\\\\");
        const std::string unit_text = " $e^-$/\\AA$^3$";
        w("The goodness-of-fit was " + v("_refine_ls_goodness_of_fit_ref") +
          ". The largest peak on the final difference electron density synthesis was " + v("_refine_diff_density_max") +
          unit_text + " and the deepest hole was " + v("_refine_diff_density_min") + unit_text +
          " with an RMS deviation of " + v("_refine_diff_density_rms") + unit_text + ".\\\\");
    } else {
        w("A final refinement on <i>F</i><sup>2</sup> with " + v("_reflns_number_total") + " unique intensities and " +
          v("_refine_ls_number_parameters") + " parameters converged at &omega;<i>R<sub>F<sup>2</sup></sub></i> = " +
          v("_refine_ls_wr_factor_gt") + " (<i>R<sub>F</sub></i> = " + v("_refine_ls_r_factor_gt") + ") for ");
        const std::string unit_text = " e<sup>-</sup>.\xC5<sup>-3</sup>";
        w(v("_reflns_number_gt") + " observed reflections with <i>I</i> > 2&sigma;(<i>I</i>).");
        w("The goodness-of-fit on F<sup>2</sup> was " + v("_refine_ls_goodness_of_fit_ref") +
          ". The largest peak on the final difference electron density synthesis was " + v("_refine_diff_density_max") +
          unit_text + " and the deepest hole was " + v("_refine_diff_density_min") + unit_text +
          " with an RMS deviation of " + v("_refine_diff_density_rms") + unit_text + ".</br>");
    }
    // These sentences still belong to the open paragraph, so they come before its closing markup,
    // while the reference list follows it.
    write_chirality_sentences(latex);
    write_validation_sentence(latex);
    write_deposition_sentence(latex);
    if (latex) {
        w("");
        w("\\par}");
    } else {
        w("</p>");
    }
    write_reference_list(latex);
}

}  // namespace

void prepare_refinement_paragraph() {
    using namespace GLOBAL_VARIABLES;
    RefinementState& s = REFINEMENT_STATE;
    // Any name that contains "SHELXT" is shortened to it, so a version suffix is not printed.
    // Running this again on the shortened name gives the same result.
    if (STRUCTURE_SOLUTION.name.find("SHELXT") != std::string::npos) {
        s.method = "dual-space algorithm";
        STRUCTURE_SOLUTION.name = "SHELXT";
    } else {
        s.method = "direct methods";
    }
    // The state outlives one report, so the flag is cleared before the tests; otherwise an earlier
    // SHELXL-2014 archive would decide the solvent wording of this one.
    s.shelxl_2014_used = false;
    // This reads the program's shared record, not ARCHIVE_DEVICE, so share_archive_items has to
    // have filled it before.
    const std::string computing = base::trim(CIF_PARAMETER_DEVICE.computing_structure_refinement);
    if (!computing.empty() && computing[0] != '?') {
        if (computing.size() >= 6 && computing.substr(0, 6) == "SHELXL") STRUCTURE_REFINEMENT.name = "SHELXL";
        bool recent = false;
        // The whole text must equal a known one. A text that merely starts with "SHELXL" sets the
        // name above but leaves the reference and the flag as they were.
        for (const std::string_view known : MIRVANTE_BUILD::SHELXL_2014_TEXTS) recent = recent || computing == known;
        if (recent) {
            STRUCTURE_REFINEMENT.reference = std::string(MIRVANTE_BUILD::SHELXL_2014_CITATION);
            s.shelxl_2014_used = true;
        } else if (computing == MIRVANTE_BUILD::SHELXL_97_TEXT) {
            STRUCTURE_REFINEMENT.reference = std::string(MIRVANTE_BUILD::SHELXL_97_CITATION);
        }
    }
}

void report_refinement_paragraphs() {
    using namespace GLOBAL_VARIABLES;
    prepare_refinement_paragraph();
    H_TREATMENT_GIVEN = base::trim(CIF_PARAMETER.refine_ls_hydrogen_treatment).substr(0, 1) != "?";
    // The list and the count are emptied even when the archive is not opened below, so no values
    // from an earlier report reach the hydrogen sentence.
    REFINEMENT_STATE.h_free_elements.clear();
    N_H_FREE = 0;
    if ((REPORT_KIND_HTML || REPORT_KIND_LATEX) &&
        base::open_unit(ARCHIVE_READ_UNIT, base::trim(ARCHIVE_CIF), base::OpenMode::Old) == 0) {
        H_FREE_STRING.clear();
        DETERMINE_H_FREE(ARCHIVE_READ_UNIT);
        base::close_unit(ARCHIVE_READ_UNIT);
        REFINEMENT_STATE.h_free_elements = H_FREE_STRING;
    }
    if (REPORT_KIND_HTML) {
        // The scope object needs its name: an unnamed temporary would be destroyed before
        // write_kind runs.
        ReportKindScope kind(true, false);
        write_kind(false);
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        write_kind(true);
    }
}

}  // namespace STRUCTURAL_REPORT_MODULE
