// The crystal-study paragraph that opens the X-ray study section of the HTML page and of the
// LaTeX document.
#include "src/create_report/paragraphs_section.h"

#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

// The search resumes behind each replacement, so a replacement that contains the sought text is
// not replaced again. from must not be empty: an empty text is found at every position and the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The stored text of an item, trimmed: the instrument items first, then the others.
std::string raw(std::string_view item) {
    // "?" marks an item without a value. If the second store has none either, its own answer is
    // returned, which is why callers compare the result with "?".
    const std::string& device = ARCHIVE_DEVICE.TEXT(item);
    return base::trim(device != "?" ? device : ARCHIVE_ITEMS.TEXT(item));
}

// Lines of one kind: each piece continues the current line; end() finishes it.
class Lines {
public:
    explicit Lines(int unit) : unit_(unit) {}
    Lines& operator<<(std::string_view piece) {
        line_ += piece;
        return *this;
    }
    // On an empty buffer this writes an empty line, which write_paragraph uses on purpose.
    void end() {
        base::write_line(unit_, line_);
        line_.clear();
    }
    void flush() {
        if (!line_.empty()) end();
    }

private:
    int unit_;
    // Text waits here until end() is called. The class has no destructor that writes it, so pieces
    // added after the last end() would be lost.
    std::string line_;
};

// latex selects just the escaping; the two markup routines follow the global report flags. The
// caller has to be inside the scope of the same kind, or escaping and markup would not match.
std::string marked_symbol(std::string_view symbol, bool latex) {
    // The markup routines keep the length of their text: room for the markup first.
    std::string s = base::pad(latex ? TYPO_MODULE::escape_latex(symbol) : html(symbol), 256);
    // Letters come before indices: the index markup contains letters of its own, in its tags or
    // commands, and this routine would set them in italics.
    CHECK_LETTER_STRING(s);
    CHECK_INDICE_STRING(s, "");
    return base::trim(s);
}

// Fills the shared space-group state from the stored symbol. It has to run before write_paragraph,
// which prints CENTRIC_TEXT.
void space_group_state() {
    using namespace GLOBAL_VARIABLES;
    SpaceGroup_Tools::Set_SpaceGroup(raw("_space_group_name_H-M_alt"), SPG);
    // Both flags are cleared before the early return, so an unrecognised symbol does not keep the
    // answer of an earlier space group.
    SG_CHIRAL = false;
    CHIRAL_MODULE::CHIRAL_SPACE_GROUP = false;
    // A multiplicity of 0 is taken to mean that the symbol gave no space group.
    if (SPG.GENERAL_MULTIPLICITY == 0) {
        CENTRIC_TEXT = "?";
        return;
    }
    CENTRIC_TEXT = SPG.CENTRE_CODE == 1 ? "acentric" : "centric";
    bool chiral = false;
    TEST_CHIRAL(SPG.SG_NUMBER, chiral);
    SG_CHIRAL = chiral;
    CHIRAL_MODULE::CHIRAL_SPACE_GROUP = chiral;
    // Replaces the "acentric" or "centric" set above, so the sentence carries one word.
    if (chiral) CENTRIC_TEXT = "chiral";
}

// Builds the text for one kind in a line buffer, with a long form when Report_details is on and a
// short form otherwise. Both forms hand over to REPORT_CELL_PARAMETERS for the constants and then
// resume.
void write_paragraph(bool latex) {
    using namespace GLOBAL_VARIABLES;
    const bool details = Report_details;
    const auto e = [latex](std::string_view item) {
        const std::string v = raw(item);
        return latex ? TYPO_MODULE::escape_latex(v) : html(v);
    };
    const auto safe = [latex](std::string_view v) { return latex ? TYPO_MODULE::escape_latex(v) : html(v); };
    Lines out(latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT);
    std::string formula;
    // The raw text goes in because the routine does its own escaping; e() would escape it twice.
    TRANSF_MOIETY_STRING(latex ? "LATEX" : "HTML", raw("_chemical_formula_moiety"), formula);
    formula = base::trim(formula);
    // The formula markup treats the plus like a digit and lowers it, and it drops the blank before
    // the bracket. Both are put back here. The sought texts repeat the subscript marks of
    // TRANSF_MOIETY_STRING and have to change with them.
    formula = latex ? replace_all(formula, "[_{+}solvent]", "~[+solvent]")
                    : replace_all(formula, "[<sub>+</sub>solvent]", " [+solvent]");
    const std::string italic_m = base::trim(TYPO_MODULE::ITALIC("M"));
    const std::string holder = base::trim(SITE.DEVICE.holder);
    const std::string diffractometer = safe(base::trim(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT));

    // 1, 2
    if (latex) {
        // The buffer is empty here, so this writes an empty line, which ends the preceding LaTeX
        // paragraph.
        out.end();
        out << "{\\setlength{\\baselineskip}{1.2\\baselineskip}";
        out.end();
        out << "\\noindent ($\\mathsf{" << formula << "}$); " << italic_m << " = " << e("_chemical_formula_weight") << ". ";
    } else {
        out << "<p class='retrait_1'>";
        out.end();
        out.end();
        out << "(" << formula << "); " << italic_m << " = " << e("_chemical_formula_weight") << ".&nbsp;";
    }
    // 3 to 5
    if (details) {
        out << "A suitable crystal for X-ray diffraction single crystal experiment (" << e("_exptl_crystal_colour") << " "
            << e("_exptl_crystal_description") << ", ";
        out.end();
        out << "dimensions = " << e("_exptl_crystal_size_min") << " x " << e("_exptl_crystal_size_mid") << " x "
            << e("_exptl_crystal_size_max") << " mm) was selected and mounted ";
        if (latex) {
            // An unknown or empty holder drops the "with a" phrase and the sentence still reads
            // on.
            if (holder != "?" && !holder.empty()) out << "with a " << safe(holder) << " on the goniometer head of a ";
            else out << "on the goniometer head of a ";
        } else {
            if (holder != "?" && !holder.empty()) {
                out << "with a " << safe(holder);
                out.end();
            }
            out << " on the goniometer head of a ";
            out.end();
        }
    }
    // 6
    if (latex) {
        out << diffractometer << " diffractometer equipped with a " << e("_diffrn_detector") << " detector,~";
    } else {
        out << diffractometer << " diffractometer ";
        out.end();
        out << "equipped with a " << e("_diffrn_detector") << " detector,&nbsp;";
        out.end();
    }
    // 7
    if (details) out << "using ";
    // A name of "?" means the radiation was not recognised, and the stored type is printed in its
    // place.
    const std::string& name = latex ? RADIATION_NAME.latex : RADIATION_NAME.html;
    if (name != "?") out << name << " radiation ";
    else out << e("_diffrn_radiation_type") << " radiation";
    // 8, 9
    const std::string mono = safe(MONOCHROMATOR_TEXT);
    if (latex)
        out << "(\\textit{$\\mathsf{\\lambda}$} = " << e("_diffrn_radiation_wavelength") << " \\AA, " << mono << ")";
    else
        out << "(<i>&lambda;</i> = " << e("_diffrn_radiation_wavelength") << " \xC5, " << mono << ")";
    out.end();
    const std::string temperature = e("_diffrn_ambient_temperature");
    if (latex) out << (details ? "at \\textit{T} = " : ", \\textit{T} = ") << temperature << " K. ";
    else out << (details ? " at <i>T</i> = " : ", <i>T</i> = ") << temperature << " K. ";
    // 10 to 12
    const std::string symbol = marked_symbol(raw("_space_group_name_H-M_alt"), latex);
    const std::string it = e("_space_group_IT_number");
    const std::string it_mark = latex ? "~(I.T.\\#" : " (I.T.#";
    if (details) {
        out << "Crystal structure has been described in " << e("_space_group_crystal_system");
        out.end();
        out << "symmetry and " << symbol << it_mark << it << ") " << CENTRIC_TEXT << " space group";
        // The merging residual decides for both values: if it is unknown, the whole bracket is
        // replaced by a full stop.
        if (raw("_diffrn_reflns_av_R_equivalents") != "?") {
            if (latex)
                out << " ($R_{int}$ = " << e("_diffrn_reflns_av_R_equivalents") << "; $R_{sigma}$ = "
                    << e("_diffrn_reflns_av_unetI/netI") << ").";
            else
                out << " (R<sub>int</sub> = " << e("_diffrn_reflns_av_R_equivalents") << "; R<sub>sig</sub> = "
                    << e("_diffrn_reflns_av_unetI/netI") << ").";
        } else {
            out << ".";
        }
        out.end();
        out << "Cell parameters have been refined as follows: ";
        out.end();
    } else {
        out << e("_space_group_crystal_system") << " " << symbol << (latex ? " (I.T.\\#" : " (I.T.#") << it << "), ";
        out.end();
    }
    // 13
    REPORT_CELL_PARAMETERS(latex ? "LATEX" : "HTML");
    // 14
    const std::string z = e("_cell_formula_units_Z"), d = e("_exptl_crystal_density_diffrn"),
                      mu = e("_exptl_absorpt_coefficient_mu");
    // The text continues the line left open after the volume, so the short form starts with a
    // space mark and the next item of the list.
    if (latex) {
        if (details)
            out << " Number of formula unit ~\\textit{Z} is equal to " << z
                << " and calculated density \\textit{d} and absorption coefficient \\textit{$\\mathsf{\\mu~}$} values are "
                << d << " ~g.cm$\\mathsf{^{-3}}$ and " << mu << " ~mm$\\mathsf{^{-1}}$ respectively. ";
        else
            out << "~\\textit{Z} = " << z << ", \\textit{d} = " << d << "~g.cm$\\mathsf{^{-3}}$,~\\textit{$\\mathsf{\\mu~}$}=~"
                << mu << "~mm$\\mathsf{^{-1}}$. ";
    } else {
        if (details)
            out << " Number of formula unit <i>Z</i> is equal to " << z
                << " and calculated density <i>d</i> and absorption coefficient &micro; values are " << d
                << " g.cm<sup>-3</sup> and " << mu << " mm<sup>-1</sup> respectively. ";
        else
            out << "&nbsp;<i>Z</i> = " << z << ", <i>d</i> = " << d << " g.cm<sup>-3</sup>, <i>&mu;</i> = " << mu
                << " mm<sup>-1</sup>. ";
    }
    // Needed for the last sentence to reach the unit at all.
    out.end();
}

}  // namespace

RadiationNames radiation_names(std::string_view radiation_type) {
    // Five characters are compared, so a longer type such as "MoK\a1" is recognised too. substr
    // from position 0 is valid for an empty text as well.
    const std::string head = base::trim(radiation_type).substr(0, 5);
    if (head == "MoK\\a") return {"Mo-<i>K&alpha;</i>", "Mo-K$\\mathsf{_{\\alpha}}$", "Mo-Kalpha", "Mo-K\\(\\mathtt{\\alpha}\\)"};
    if (head == "CuK\\a") return {"Cu-<i>K&alpha;</i>", "Cu-K$\\mathsf{_{\\alpha}}$", "Cu-Kalpha", "Cu-K\\(\\mathtt{\\alpha}\\)"};
    return {};
}

// "graphite" becomes "'graphite'".
std::string quoted_monochromator(std::string_view text) {
    const std::string t = base::trim(text);
    // A text already enclosed keeps its quotes: a second report of the run adds none.
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') return t;
    return "'" + t + "'";
}

// Takes the text between the first and the last quote, so an apostrophe inside is kept. Without
// two quotes the whole text is used, trimmed. "'graphite'" gives "graphite monochromator".
std::string monochromator_text(std::string_view stored) {
    const std::string s(stored);
    const std::size_t first = s.find('\''), last = s.rfind('\'');
    std::string m = first != std::string::npos && last > first ? s.substr(first + 1, last - first - 1) : base::trim(s);
    if (m == "graphite") m += " monochromator";
    return m;
}

// Prepares the shared texts once and then writes each requested kind from them. The preparation
// has to come first, since write_paragraph reads the detector, radiation, monochromator and
// space-group state.
void report_crystal_paragraph() {
    using namespace GLOBAL_VARIABLES;
    // 1: the detector and diffractometer texts lose their enclosing quotes.
    std::string detector = ARCHIVE_DEVICE.TEXT("_diffrn_detector");
    STRINGS_MODULE::REMOVE_QUOTES(detector);
    // The unquoted text is written back because write_paragraph fetches the detector from the
    // store again.
    ARCHIVE_DEVICE.TEXT.set("_diffrn_detector", detector);
    STRINGS_MODULE::REMOVE_QUOTES(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT);
    ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT = base::trim(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT);
    // 4, 5: names and monochromator, also for the text kinds.
    RADIATION_NAME = radiation_names(raw("_diffrn_radiation_type"));
    const std::string stored = quoted_monochromator(raw("_diffrn_radiation_monochromator"));
    // Written back to the store that raw() took it from, so a later lookup finds the quoted text.
    if (ARCHIVE_DEVICE.TEXT("_diffrn_radiation_monochromator") != "?")
        ARCHIVE_DEVICE.TEXT.set("_diffrn_radiation_monochromator", stored);
    else
        ARCHIVE_ITEMS.TEXT.set("_diffrn_radiation_monochromator", stored);
    CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator = stored;
    MONOCHROMATOR_TEXT = monochromator_text(stored);
    // 7
    space_group_state();
    if (REPORT_KIND_HTML) {
        // The markup routines prefer LaTeX when both flags are on, so each kind is written under a
        // scope that names it alone.
        ReportKindScope kind(true, false);
        write_paragraph(false);
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        write_paragraph(true);
    }
}

}  // namespace STRUCTURAL_REPORT_MODULE
