// The fixed experimental paragraph of the benchtop diffractometer and the cell-constant
// sentence of the report.
#include <map>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// Width given to the space-group symbol before CHECK_INDICE_STRING works on it, so that its markup
// has room to grow.
constexpr std::size_t WORK_LENGTH = 512;

// 100 x T_min / T_max with one decimal in five columns; 100.0 unless both transmissions read
// as numbers and the maximum is above 0.
std::string transmission_ratio() {
    using namespace GLOBAL_VARIABLES;
    const std::string t_min_text = base::trim(CIF_PARAMETER.exptl_absorpt_correction_T_min);
    const std::string t_max_text = base::trim(CIF_PARAMETER.exptl_absorpt_correction_T_max);
    // Equal starting values make the ratio 100.0 when the readings cannot be used. The two are
    // replaced together, so a minimum that was read is not divided by a default maximum.
    float T_MIN = 1.0f, T_MAX = 1.0f;
    // A lone question mark stands for an unknown value. No reading is tried then, and IER keeps
    // the value it had before the call.
    if (t_min_text != "?" && t_max_text != "?") {
        // Each text as the number it gives, quoted or not.
        float t_min = 0.0f, t_max = 0.0f;
        const bool s1 = Text_Tools::Cif_Number(t_min_text, t_min);
        const bool s2 = Text_Tools::Cif_Number(t_max_text, t_max);
        // IER reports on the reading alone: two numbers with a maximum of 0 set it to 0, although
        // the ratio then stays at 100.0.
        IER = s1 && s2 ? 0 : 1;
        // The test on t_max also keeps a zero divisor out of the division below.
        if (s1 && s2 && t_max > 0.0f) {
            T_MIN = t_min;
            T_MAX = t_max;
        }
    }
    // Transmissions of 0.60 and 0.75 give 100 x 0.60 / 0.75 = 80.0.
    return base::fmt_F(100.0f * T_MIN / T_MAX, 5, 1);
}

// The values of the paragraph, escaped for the kind.
std::map<std::string_view, std::string> paragraph_values(bool latex) {
    using namespace GLOBAL_VARIABLES;
    const CIF_PARAMETER_RECORD& c = CIF_PARAMETER;
    // Trimming comes before escaping, so padding blanks around a stored value do not reach the
    // sentence.
    const auto e = [latex](std::string_view v) {
        const std::string t = base::trim(v);
        return latex ? TYPO_MODULE::escape_latex(t) : TYPO_MODULE::escape_html(t);
    };
    // The keys are views of string literals, which live as long as the program, so they stay valid
    // in the returned map. Both writers look the values up by these exact names: a key renamed
    // here has to be renamed there too. The ratio is already formatted as a number and goes in
    // unescaped.
    return {
        {"colour", e(c.exptl_crystal_colour)},
        {"block name", e(CIF_BLOCK_NAME)},
        {"size min", e(c.exptl_crystal_size_min)},
        {"size mid", e(c.exptl_crystal_size_mid)},
        {"size max", e(c.exptl_crystal_size_max)},
        {"number of reflections", e(c.diffrn_reflns_number)},
        {"theta max of the data", e(c.diffrn_reflns_theta_max)},
        {"crystal system", e(c.space_group_crystal_system)},
        {"cell reflections used", e(c.cell_measurement_reflns_used)},
        {"cell theta min", e(c.cell_measurement_theta_min)},
        {"cell theta max", e(c.cell_measurement_theta_max)},
        {"ratio", transmission_ratio()},
        {"R int", e(c.diffrn_reflns_av_R_equivalents)},
        {"R sigma", e(c.diffrn_reflns_av_unetI_netI)},
        {"space group", e(c.space_group_name_H_M_alt)},
        {"Z", e(c.cell_formula_units_Z)},
        {"moiety formula", e(c.chemical_formula_moiety)},
        {"parameters", e(c.refine_ls_number_parameters)},
        {"R1", e(c.refine_ls_R_factor_gt)},
        {"wR2", e(c.refine_ls_wR_factor_ref)},
        {"goodness of fit", e(c.refine_ls_goodness_of_fit_ref)},
        {"largest peak", e(c.refine_diff_density_max)},
        {"deepest hole", e(c.refine_diff_density_min)},
        {"RMS deviation", e(c.refine_diff_density_rms)},
        {"author, short form", e(report_author_short)},
        {"author, full form", e(report_author_full)},
    };
}

// The wording, instrument settings and run table are fixed text; what varies comes from the value
// map and from REPORT_CELL_PARAMETERS, which writes to the same unit in the middle of the
// paragraph. The order of the writes is therefore the order of the sentences.
void write_html_study() {
    const int unit = REPORT_FILES::HTML_UNIT;
    // The values are escaped for HTML once, here, so the results of V can be joined directly to
    // tags and entities.
    const auto values = paragraph_values(false);
    // at() throws std::out_of_range for a role that is not in the map, where operator[] would not
    // compile on a const map and would otherwise add an empty entry.
    const auto V = [&values](std::string_view role) { return values.at(role); };
    const auto line = [unit](const std::string& text) { base::write_line(unit, text); };
    const auto cell_parameters = [] { REPORT_CELL_PARAMETERS("HTML"); };
    line(std::string("<p class='retrait_1'>"));  // 1
    line("");                                    // 2
    line(std::string("A ") + V("colour") + std::string(" crystal of ") + V("block name") +
         std::string(" with the dimensions of "));  // 3
    // The angstrom and degree signs go out as the single Latin-1 bytes 0xC5 and 0xB0. The literal
    // is split after 0xB0 because a hex escape takes in every hex digit that follows: unsplit, the
    // C of the temperature unit would become part of the escape.
    line(V("size min") + std::string(" mm x ") + V("size mid") + std::string(" mm x ") + V("size max") +
         std::string(" mm mounted on a Mitegen Micromount was automatically centered on a Bruker ") +
         std::string("SMART X2S benchtop crystallographic system. Intensity measurements were performed using "
                     "monochromated (doubly ") +
         std::string("curved silicon crystal) Mo-K&alpha; radiation (&lambda;=0.71073 \xC5"
                     ") from a sealed microfocus tube. Generator ") +
         std::string("settings were 50 kV, 1 mA. Data collection temperature was 21\xB0"
                     "C. Data were acquired using three sets of &Omega; ") +
         std::string("scans at different &phi; settings."));                        // 4
    line("");                                                                       // 5
    line(std::string("The detailed data collection stategy was as follows:<br>"));  // 6
    line(std::string("&nbsp;&nbsp;  Detector distance : 40 mm<br>"));               // 7
    line(
        std::string("&nbsp;&nbsp;  Detector swing angle (fixed 2&theta;) : -20\xB0"
                    ""));                                                                                          // 8
    // Inside this block a browser keeps runs of blanks, which is what holds the columns of the run
    // table in place.
    line(std::string("<pre>"));                                                                                    // 9
    // Each Greek entity shows as one character, so this heading is wider in the source than on the
    // page; align it by its displayed width.
    line(base::blanks(10) + std::string("  Run       &Omega;(start)     &Omega;(end)         &Phi;     Frames"));  // 10
    // The three runs share a step of 0.5 degree per frame: 160 - (-20) = 180 degrees over 360
    // frames, then 120 over 240 and 60 over 120. The numbers are typed in, so a changed range does
    // not update its frame count.
    line(base::blanks(10) + std::string("    1           -20.       160.       0.0        360"));                  // 11
    line(base::blanks(10) + std::string("    2           -20.       100.     120.0        240"));                  // 12
    line(base::blanks(10) + std::string("    3           -20.        40.     240.0        120"));                  // 13
    line(base::blanks(10) + std::string("</pre>"));                                                                // 14
    line("");                                                                                                      // 15
    line(std::string("<p class='retrait_1'>"));                                                                    // 16
    line(std::string("APEX2 [1] software was used for preliminary determination of the unit cell. Determination of ") +
         std::string(
             "integrated intensities and unit cell refinement were performed using SAINT [2]. The integration ") +
         std::string("of the data yielded a total of ") + V("number of reflections") +
         std::string(" reflections to a ") + std::string("maximum &theta; angle of ") + V("theta max of the data") +
         std::string(" \xB0"
                     "."));                                                                              // 17
    // The sentence is left unfinished here; the cell constants written by the next call complete
    // it.
    line(std::string("The constants for the ") + V("crystal system") + std::string(" unit cell are "));  // 18
    // This call ends after the volume without a line advance, so the next write continues on the
    // same output line.
    cell_parameters();
    line(std::string("They are based upon the refinement of the XYZ-centroid of ") + V("cell reflections used"));  // 19
    line(std::string(" reflections above 20.0 I/&sigma;(I) with ") + V("cell theta min") + std::string(" <= ") +
         V("cell theta max") + std::string("."));  // 20
    // The ratio is scaled to a maximum of 100, which is why ":100" follows it. With unknown
    // transmissions the sentence reads 100.0.
    line(std::string("Data were corrected for absorption effects with SADABS [3] using the multiscan technique. ") +
         std::string("The ratio of minimum apparent transmission is ") + V("ratio") +
         std::string(" :100. The average ") +
         std::string("residual for symmetry equivalent reflections is R<sub>int</sub> = ") + V("R int") +
         std::string(" and R&sigma; = ") + V("R sigma") + std::string("."));  // 21
    // The HTML paragraph shows symbol and formula as escaped plain text; the LaTeX paragraph uses
    // marked-up entries of its own for both.
    line(std::string("XPREP [4] determined the space goup to be ") + V("space group") + std::string(" with Z = ") +
         V("Z") + std::string(" for the fomula unit ") + V("moiety formula") + std::string("."));  // 22
    line(std::string(
             "Crystal structure was solved with XS [5] and subsequent structure refinements were performed with ") +
         std::string("XL [6]. The final anisotropic full-matrix least-squares refinements on F<sup>2</sup> with ") +
         V("parameters") + std::string(" variables converged at R<sub>1</sub> = ") + V("R1") +
         std::string(" for the observed data and wR<sub>2</sub> = ") + V("wR2") +
         std::string(" for all data. The goodness-of-fit was ") + V("goodness of fit") +
         std::string(". The largest peak on the final difference electron density synthesis ") + std::string("was ") +
         V("largest peak") +
         std::string(" e<sup>-</sup>.\xC5"
                     "<sup>-3</sup>") +
         std::string(" and the ") + std::string("deepest hole was ") + V("deepest hole") +
         std::string(" e<sup>-</sup>.\xC5"
                     "<sup>-3</sup>") +
         std::string(" with an RMS deviation of ") + V("RMS deviation") +
         std::string(" e<sup>-</sup>.\xC5"
                     "<sup>-3</sup>") +
         std::string("."));                                                     // 23
    line(std::string("<p class='retrait_1'>"));                                 // 24
    // The numbers in brackets are typed by hand here and in the sentences above, so adding or
    // removing a program means renumbering both places.
    line(std::string("[1] APEX2 version 2009.9 (Bruker AXS Inc.)<br>"));        // 25
    line(std::string("[2] SAINT version 7.68 A (Bruker AXS Inc., 2009)<br>"));  // 26
    line(std::string("[3] SADABS version 2008/1 (") + V("author, short form") +
         std::string(", Bruker AXS Inc.)<br>"));  // 27
    line(std::string("[4] XPREP version 2008/2 (") + V("author, short form") +
         std::string(", Bruker AXS Inc.)<br>"));  // 28
    line(std::string("[5] XS version 2008/1 (") + V("author, full form") +
         std::string(", <i>Acta Cryst.</i> <b>2008</b>, A<i>64</i>,112-122)<br>"));  // 29
    line(std::string("[6] XL version 2008/4 (") + V("author, full form") +
         std::string(", <i>Acta Cryst.</i> <b>2008</b>, A<i>64</i>,112-122)<br>"));  // 30
    line("");                                                                        // 31
}

// Works like the HTML writer but first adds two marked-up entries to the map. It has to run with
// LATEX_REPORT on, because CHECK_INDICE_STRING chooses its forms from that flag and not from an
// argument; REPORT_CRYSTAL_STUDY opens the scope for this.
void write_latex_study() {
    const int unit = REPORT_FILES::LATEX_UNIT;
    // Left non-const because the marked-up symbol and formula are added below.
    auto values = paragraph_values(true);
    // The symbol inside the line's own math group: the forms without delimiters.
    std::string work = base::pad(values.at("space group"), WORK_LENGTH);
    // Any non-blank option would do. "P 21/c" turns into "P 2\sb{1}/c"; the default form brings
    // its own dollar signs, and the first of them would end the math group that the sentence has
    // opened around the symbol.
    CHECK_INDICE_STRING(work, "tt");
    values["space group, marked up"] = base::trim(work);
    // The formula is taken from the record and not from the map, because the routine escapes each
    // character itself and an escaped text would be escaped twice. The call overwrites work, so
    // the symbol has to be stored before it.
    TRANSF_MOIETY_STRING("LATEX", GLOBAL_VARIABLES::CIF_PARAMETER.chemical_formula_moiety, work);
    values["moiety formula, marked up"] = base::trim(work);
    // Captures the map by reference, so the entries added above can be looked up as well.
    const auto V = [&values](std::string_view role) { return values.at(role); };
    const auto line = [unit](const std::string& text) { base::write_line(unit, text); };
    const auto cell_parameters = [] { REPORT_CELL_PARAMETERS("LATEX"); };
    line("");  // 1
    line(std::string("A ") + V("colour") + std::string(" crystal of ") + V("block name") +
         std::string(" with the dimensions of "));  // 2
    line(V("size min") + std::string(" mm x ") + V("size mid") + std::string(" mm x ") + V("size max") +
         std::string("mm mounted on a Mitegen Micromount was automatically centered on a Bruker ") +
         std::string("SMART X2S benchtop crystallographic system. Intensity measurements were performed using "
                     "monochromated (doubly ") +
         std::string("curved silicon crystal) $\\mathsf{Mo-K_{\\alpha}}$ radiation ($\\mathsf{\\lambda}$ =0.71073 "
                     "\\AA) from a sealed microfocus tube. Generator ") +
         std::string("settings were 50 kV, 1 mA. Data collection temperature was 21\\degre C. Data were acquired using "
                     "three sets of $\\mathsf{\\Omega}$ ") +
         std::string("scans at different $\\mathsf{\\phi}$ settings."));                                  // 3
    line("");                                                                                             // 4
    line(std::string("The detailed data collection stategy was as follows:\\\\"));                        // 5
    line(std::string("\\hspace*{1.cm} Detector distance : 40 mm\\\\"));                                   // 6
    line(std::string("\\hspace*{1.cm} Detector swing angle (fixed $\\mathsf{2\\theta}$) : -20\\degre"));  // 7
    line(std::string("\\begin{alltt}"));                                                                  // 8
    // In alltt the dollar sign is an ordinary character, while the backslash and braces keep their
    // meaning. Math in this heading is therefore written with \( and \) instead of dollars.
    line(base::blanks(10) + std::string("  Run      \\(\\mathtt{\\Omega}\\)(start)     \\(\\mathtt{\\Omega}\\)(end)    "
                                        "     \\(\\mathtt{\\phi}\\)     Frames"));                 // 9
    // Same fixed run table as in the HTML paragraph; a change to one has to be repeated in the
    // other.
    line(base::blanks(10) + std::string("    1           -20.       160.       0.0        360"));  // 10
    line(base::blanks(10) + std::string("    2           -20.       100.     120.0        240"));  // 11
    line(base::blanks(10) + std::string("    3           -20.        40.     240.0        120"));  // 12
    line(base::blanks(10) + std::string("\\end{alltt}"));                                          // 13
    line(std::string("APEX2 [1] software was used for preliminary determination of the unit cell. Determination of ") +
         std::string(
             "integrated intensities and unit cell refinement were performed using SAINT [2]. The integration ") +
         std::string("of the data yielded a total of ") + V("number of reflections") +
         std::string(" reflections to a ") + std::string("maximum $\\mathsf{\\theta}$ angle of ") +
         V("theta max of the data") +
         std::string(" \xB0"
                     ".\\\\"));                                                                          // 14
    // As in the HTML paragraph, the constants finish this sentence and the text after them
    // continues on the line that the call leaves open.
    line(std::string("The constants for the ") + V("crystal system") + std::string(" unit cell are "));  // 15
    cell_parameters();
    line(std::string("They are based upon the refinement of the XYZ-centroid of ") + V("cell reflections used"));  // 16
    line(std::string(" reflections above 20.0 $\\mathsf{I/\\sigma(I)}$ with ") + V("cell theta min") +
         std::string(" $\\mathsf{\\le}$ ") + V("cell theta max") + std::string(".\\\\"));  // 17
    line(std::string("Data were corrected for absorption effects with SADABS [3] using the multiscan technique. ") +
         std::string("The ratio of minimum apparent transmission is ") + V("ratio") +
         std::string(" :100. The average ") +
         std::string("residual for symmetry equivalent reflections is $\\mathsf{R_{int}}$ = ") + V("R int") +
         std::string(" and $\\mathsf{R_{\\sigma}}$ = ") + V("R sigma") + std::string("."));  // 18
    // The math group opened before "Z =" is closed at the start of the next write. The two writes
    // have to stay adjacent and in this order, or the dollar signs no longer pair.
    line(std::string("XPREP [4] determined the space goup to be $\\mathsf{") + V("space group, marked up") +
         std::string("}$ with $\\mathsf{Z = "));  // 19
    // The formula entry holds subscripts such as "C_{12}", which are valid only in math mode,
    // hence the group around it.
    line(V("Z") + std::string("}$ for the formula unit $\\mathsf{") + V("moiety formula, marked up") +
         std::string("}$.\\\\"));  // 20
    line(std::string(
             "Crystal structure was solved with XS [5] and subsequent structure refinements were performed with ") +
         std::string("XL [6]. The final anisotropic full-matrix least-squares refinements on $\\mathsf{F^2}$ with ") +
         V("parameters") + std::string(" variables converged at $\\mathsf{R_1}$ = ") + V("R1") +
         std::string(" for the observed data and $\\mathsf{\\omega R_2}$ = ") + V("wR2") +
         std::string(" for all data. The goodness-of-fit was ") + V("goodness of fit") +
         std::string(". The largest peak on the final difference electron density synthesis ") + std::string("was ") +
         V("largest peak") + std::string(" $e^-$/\\AA$^3$") + std::string(" and the ") +
         std::string("deepest hole was ") + V("deepest hole") + std::string(" $e^-$/\\AA$^3$") +
         std::string(" with an RMS deviation of ") + V("RMS deviation") + std::string(" $e^-$/\\AA$^3$") +
         std::string("."));                                                                      // 21
    line(std::string("\\vspace{0.5cm}"));                                                        // 22
    // LaTeX numbers these items by their order, while the bracketed numbers in the sentences above
    // are typed in. Reordering the items would silently change what each citation points to.
    line(std::string("\\begin{enumerate}"));                                                     // 23
    line(std::string("\\item ") + std::string("APEX2 version 2009.9 (Bruker AXS Inc.)"));        // 24
    line(std::string("\\item ") + std::string("SAINT version 7.68 A (Bruker AXS Inc., 2009)"));  // 25
    line(std::string("\\item ") + std::string("SADABS version 2008/1 (") + V("author, short form") +
         std::string(", Bruker AXS Inc.)"));  // 26
    line(std::string("\\item ") + std::string("XPREP version 2008/2 (") + V("author, short form") +
         std::string(", Bruker AXS Inc.)"));  // 27
    line(std::string("\\item ") + std::string("XS version 2008/1 (") + V("author, full form") +
         std::string(", Acta Cryst. (2008), A64,112-122)"));  // 28
    line(std::string("\\item ") + std::string("XL version 2008/4 (") + V("author, full form") +
         std::string(", Acta Cryst. (2008), A64,112-122)"));  // 29
    line(std::string("\\end{enumerate}"));                    // 30
}

// One piece of the cell sentence: its label and value.
struct CellPiece {
    std::string_view html_label, latex_label;
    // Points into the global parameter record and owns nothing; the text is read, trimmed and
    // escaped when its group is written.
    const std::string* value;
};

}  // namespace

// Either kind, both or neither may be written in one call, HTML first. The two outputs are built
// separately, so transmission_ratio runs once for each of them.
void REPORT_CRYSTAL_STUDY(std::string_view DIFFRACTO) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "report_crystal_study");
    // The paragraph describes one particular instrument, so any other name leaves both reports
    // untouched. The comparison is exact apart from surrounding blanks.
    if (base::trim_view(DIFFRACTO) != "X2S") return;
    // Both flags are copied before a scope is opened, so whether the LaTeX part runs does not
    // depend on the flags' state after the HTML part.
    const bool html = HTML_REPORT, latex = LATEX_REPORT;
    if (html) {
        // The named object lives to the end of this block and so covers the whole writer. An
        // unnamed temporary would be destroyed before the writer starts.
        const ReportKindScope kind(true, false);
        write_html_study();
    }
    if (latex) {
        const ReportKindScope kind(false, true);
        write_latex_study();
    }
}

// Writes the constants that the crystal system leaves free, then the volume, and leaves the output
// line open for the caller to continue. The kind comes from DOC_TYPE and not from the report
// flags; a kind other than HTML or LATEX writes nothing.
void REPORT_CELL_PARAMETERS(std::string_view DOC_TYPE) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "report_cell_parameters");
    const std::string_view kind = base::trim_view(DOC_TYPE);
    const bool html = kind == "HTML";
    if (!html && kind != "LATEX") return;
    const int unit = html ? REPORT_FILES::HTML_UNIT : REPORT_FILES::LATEX_UNIT;
    const CIF_PARAMETER_RECORD& c = CIF_PARAMETER;
    const auto value = [html](const std::string& v) {
        const std::string t = base::trim(v);
        return html ? TYPO_MODULE::escape_html(t) : TYPO_MODULE::escape_latex(t);
    };

    const CellPiece a{"<i>a</i> = ", "\\textit{a} = ", &c.cell_length_a};
    const CellPiece b{"<i>b</i> = ", "\\textit{b} = ", &c.cell_length_b};
    const CellPiece cc{"<i>c</i> = ", "\\textit{c} = ", &c.cell_length_c};
    const CellPiece cubic_a{"<i>a</i> = ", "\\textit{a} = ", &c.cell_length_c};
    const CellPiece alpha{"<i>&alpha;</i> = ", "\\textit{$\\mathsf{\\alpha~}$}= ", &c.cell_angle_alpha};
    const CellPiece beta{"<i>&beta;</i> = ", "\\textit{$\\mathsf{\\beta~}$}= ", &c.cell_angle_beta};
    const CellPiece gamma{"<i>&gamma;</i> = ", "\\textit{$\\mathsf{\\gamma~}$}= ", &c.cell_angle_gamma};
    // Each unit carries its own comma and blank because something follows each group: another
    // group or the volume.
    const std::string length_unit = html ? " \xC5, " : " \\AA, ";
    const std::string angle_unit = html ? " \xB0, " : " \\degre, ";

    // A group of lengths or angles: pieces joined by ", ", the unit after the last, and a line
    // end when the layout puts one there.
    const auto group = [&](std::initializer_list<const CellPiece*> pieces, const std::string& unit_text,
                           bool line_end) {
        std::string text;
        bool first = true;
        // The unit appears once per group: three lengths give "a = 5.1, b = 6.2, c = 7.3" and then
        // a single angstrom sign.
        for (const CellPiece* p : pieces) {
            if (!first) text += ", ";
            first = false;
            text += std::string(html ? p->html_label : p->latex_label) + value(*p->value);
        }
        text += unit_text;
        // Without the line end the next group, or the volume, goes on in the same output line.
        if (line_end)
            base::write_line(unit, text);
        else
            base::write_no_advance(unit, text);
    };

    // The crystal system decides which constants are free; case does not matter, and the
    // spelling "rhombohedral" counts as the rhomboedral system.
    const std::string system = STRINGS_MODULE::L_CASE(base::trim(c.space_group_crystal_system));
    // A prefix test: text after the system name does no harm, but a shortened name matches
    // nothing. For an unknown system such as "?" no branch is taken and the volume is written
    // alone.
    const auto is = [&system](std::string_view name) { return base::starts_with(system, name); };
    // No constant is fixed by symmetry here, so all six are given.
    if (is("triclinic")) {
        group({&a, &b, &cc}, length_unit, true);
        group({&alpha, &beta, &gamma}, angle_unit, true);
    } else if (is("monoclinic")) {
        // one line: the lengths, then beta
        group({&a, &b, &cc}, length_unit, false);
        // The other two angles are 90 degrees by symmetry and are left out.
        group({&beta}, angle_unit, true);
    } else if (is("orthorhombic")) {
        // The three angles are 90 degrees, so the lengths suffice.
        group({&a, &b, &cc}, length_unit, true);
    } else if (is("tetragonal") || is("hexagonal") || is("trigonal")) {
        // b equals a and the angles are fixed, so two lengths describe the cell. A trigonal cell
        // is thus given on hexagonal axes; the rhombohedral description has its own branch.
        group({&a, &cc}, length_unit, true);
    } else if (is("rhomboedral") || is("rhombohedral")) {
        // Three equal lengths and three equal angles: one of each is enough.
        group({&a}, length_unit, false);
        group({&alpha}, angle_unit, !html);
    } else if (is("cubic")) {
        group({&cubic_a}, length_unit, html);
    }

    // In LaTeX the detailed report starts a new sentence after the volume and needs a full stop;
    // the short one goes on with Z as the next item of the list and needs a comma. The HTML text
    // ends with a full stop in both layouts.
    const std::string volume_end =
        html ? " \xC5<sup>3</sup>." : (Report_details ? " \\AA$\\mathsf{^3}$. " : " \\AA$\\mathsf{^3}$, ");
    // The callers rely on the missing line advance: their next write joins this line.
    base::write_no_advance(unit,
                           std::string(html ? "<i>V</i> = " : "\\textit{V} = ") + value(c.cell_volume) + volume_end);
}
