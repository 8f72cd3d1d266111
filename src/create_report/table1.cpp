// Table 1 of the structural report (crystal data, data collection, refinement) in the HTML
// page, the LaTeX document and the long text, with the quote removal and the data collection
// details written before it.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/create_report/report_tables.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

// Looks up literal k of a table row for one kind. A row that is not found, or a k beyond its
// literals, gives an empty view, so a missing piece of text prints as nothing rather than stopping
// the report. The kind is used as an index without a check and must be 0, 1 or 2.
std::string_view T1(std::string_view row, int kind, int k) {
    for (const Table1Row& r : TABLE1_ROWS) {
        const std::string_view key = r.key;
        // The key must end after the prefix or go on with a blank or a dash. That keeps "3" from
        // matching the keys of rows 30 to 38, and "32" from matching "32s". The first matching row
        // wins, so where two keys share a number the caller has to pass more of the key.
        if (key.substr(0, row.size()) == row && (key.size() == row.size() || key[row.size()] == ' ' || key[row.size()] == '-')) {
            const auto& lits = r.literals[static_cast<std::size_t>(kind)];
            return static_cast<std::size_t>(k) < lits.size() ? std::string_view(lits[static_cast<std::size_t>(k)])
                                                             : std::string_view();
        }
    }
    return {};
}

namespace {

using REPORT_FILES::HTML_UNIT;
using REPORT_FILES::LATEX_UNIT;
using REPORT_FILES::TEXT_UNIT;

// The values are used as indexes into the literals of TABLE1_ROWS and into the arrays in
// radiation(), so their order must stay in step with both.
enum Kind { H = 0, L = 1, T = 2 };

const std::string B10(10, ' ');

// These four items are read from ARCHIVE_DEVICE and all others from ARCHIVE_ITEMS. There is no
// fallback between the two: a "?" in the chosen archive is what the table prints.
bool device_item(std::string_view item) {
    return item == "_diffrn_ambient_temperature" || item == "_diffrn_radiation_type" ||
           item == "_diffrn_radiation_wavelength" || item == "_diffrn_detector";
}

// The stored text of an item, trimmed.
std::string raw(std::string_view item) {
    return base::trim(device_item(item) ? ARCHIVE_DEVICE.TEXT(item) : ARCHIVE_ITEMS.TEXT(item));
}

// The text of an item as the kind prints it: made safe for the markup around it.
std::string val(Kind k, std::string_view item) {
    const std::string v = raw(item);
    return k == H ? html(v) : k == L ? alltt(v) : v;
}

// Does for loose text, such as the solvent lines and the weighting terms, what val() does for
// archive items.
std::string safe(Kind k, std::string_view v) { return k == H ? html(v) : k == L ? alltt(v) : std::string(v); }

// The copy to std::string is what lets row() join literals with +, which a string_view does not
// offer here.
std::string lit(std::string_view row, Kind k, int i) { return std::string(T1(row, k, i)); }

// Only the first five characters are compared, so a longer type that begins with MoK\a is
// recognised too. Any other radiation prints as "?", even when the archive names one.
std::string radiation(Kind k) {
    const std::string t = raw("_diffrn_radiation_type");
    const std::string head = t.substr(0, std::min<std::size_t>(5, t.size()));
    const char* mo[] = {"Mo-<i>K&alpha;</i>", "Mo-K\\(\\mathtt{\\alpha}\\)", "Mo-Kalpha"};
    const char* cu[] = {"Cu-<i>K&alpha;</i>", "Cu-K\\(\\mathtt{\\alpha}\\)", "Cu-Kalpha"};
    if (head == "MoK\\a") return mo[k];
    if (head == "CuK\\a") return cu[k];
    return "?";
}

std::string formula(Kind k, std::string_view text) {
    // The scope object stays alive until the function returns, so the conversion below runs with
    // the report flags of kind k.
    ReportKindScope scope(k == H, k == L);
    std::string out;
    TRANSF_MOIETY_STRING(k == H ? "HTML" : "LATEX_alltt", text, out);
    return base::trim(base::adjustl(out));
}

// Turns the solvent mark back into plain text: the formula conversion treats the "+" as a charge
// and sets it as a subscript, or writes it with \sb in LaTeX. Row 1 uses formula() directly and
// does not have this step.
std::string extended_formula(Kind k) {
    std::string f = formula(k, raw("_chemical_formula_moiety"));
    const std::string mark = k == H ? "[<sub>+</sub>solvent]" : "[\\sb{+}solvent]";
    std::size_t p = 0;
    while ((p = f.find(mark, p)) != std::string::npos) {
        f.replace(p, mark.size(), " [+solvent]");
        // The replacement " [+solvent]" is 11 characters long, so the search goes on right behind
        // it. The two numbers must change together.
        p += 11;
    }
    return f;
}

// The text table takes the symbol as stored; HTML and LaTeX add markup for letters and indices.
// The work is done in a string padded to 256 that the CHECK calls change in place, and the padding
// is trimmed off at the end.
std::string space_group(Kind k) {
    const std::string sg = raw("_space_group_name_H-M_alt");
    if (k == T) return sg;
    ReportKindScope scope(k == H, k == L);
    std::string s = base::pad(sg, 256);
    if (k == H) {
        // Markup characters in the symbol: shown as text, without the symbol markup.
        if (sg.find_first_of("<>&\"") != std::string::npos) return html(sg);
        CHECK_LETTER_STRING(s, false);
        CHECK_INDICE_STRING(s, "");
        return base::trim(s);
    }
    // Escaping comes before the index markup. The other way round, the commands that the markup
    // adds would be escaped as well and show up as text.
    s = base::pad(alltt(sg), 256);
    CHECK_INDICE_STRING(s, "tt");
    const std::string t = base::trim(s);
    // Without this return, substr(1) on an empty string would throw std::out_of_range.
    if (t.empty()) return t;
    // The first character is set in italics and the rest is moved left behind one blank, so
    // "P21/c" and "P 21/c" are spaced alike.
    return base::trim(TYPO_MODULE::ITALIC(t.substr(0, 1))) + " " + base::trim(base::adjustl(t.substr(1)));
}

// An exact, case-sensitive comparison. It picks the wording of row 29 and decides whether the
// weighting row 37 is written.
bool shelxl() { return base::trim(GLOBAL_VARIABLES::STRUCTURE_REFINEMENT.name) == "SHELXL"; }

// The lines of one row for a kind (each without the 10 leading blanks unless the row sets
// its own start; a line starting with '\x01' is written as it stands, marker removed).
using Lines = std::vector<std::string>;
// put() looks for this marker in the first character and removes it, so it does not reach the
// output.
const char OWN = '\x01';

// Builds the lines of row n without writing them; the table functions choose the rows and their
// order and pass the result to put(). The variant flag matters for row 9 alone, where true means a
// cell that is not monoclinic. A number without a case, such as 22 or 23, gives no lines.
Lines row(int n, Kind k, bool variant = false) {
    // Many rows share one label between the three kinds, and that label is stored with the HTML
    // literals. Changing it there changes the LaTeX and text tables as well.
    const auto lb = [&](std::string_view r) { return lit(r, H, 0); };  // label of the HTML column
    switch (n) {
        case 1:
            if (k == H) return {lit("1", H, 0) + formula(H, raw("_chemical_formula_sum"))};
            if (k == L) return {lit("1", L, 0) + lit("1", L, 1) + formula(L, raw("_chemical_formula_sum")) + lit("1", L, 2)};
            return {lit("1", T, 0) + raw("_chemical_formula_sum")};
        case 2:
            if (k == H) return {lit("2", H, 0) + extended_formula(H)};
            // In practice this branch serves LaTeX, since the text table does not ask for row 2.
            return {lit("2", L, 0) + lit("2", L, 1) + extended_formula(L) + lit("2", L, 2)};
        case 3: return {lb("3") + val(k, "_chemical_formula_weight") + lit("3", H, 1)};
        // The index differs by kind because the HTML literals start with the label, which puts the
        // unit second, while the other kinds store the unit first. Rows 6, 10 and 12 follow the
        // same pattern.
        case 4: return {lb("4") + val(k, "_diffrn_ambient_temperature") + (k == H ? lit("4", H, 1) : lit("4", k, 0))};
        case 5: return {lb("5") + radiation(k)};
        case 6: return {lb("6") + val(k, "_diffrn_radiation_wavelength") + (k == H ? lit("6", H, 1) : lit("6", k, 0))};
        case 7:
            if (k == H)
                return {lb("7") + val(H, "_space_group_crystal_system") + lit("7", H, 1) + space_group(H) + lit("7", H, 2) +
                        val(H, "_space_group_IT_number") + lit("7", H, 3)};
            if (k == L)
                return {lb("7") + val(L, "_space_group_crystal_system") + lit("7", L, 0) + lit("7", L, 1) + space_group(L) +
                        lit("7", L, 2) + lit("7", L, 3) + val(L, "_space_group_IT_number") + lit("7", L, 4)};
            return {lb("7") + val(T, "_space_group_crystal_system") + lit("7", T, 0) + raw("_space_group_name_H-M_alt") +
                    lit("7", T, 1) + raw("_space_group_IT_number") + lit("7", T, 2)};
        case 8: {
            if (k == T)
                return {lit("8", T, 0) + lit("8", T, 1) + raw("_cell_length_a") + lit("8", T, 2) + lit("8", T, 3) +
                        raw("_cell_length_b") + lit("8", T, 4) + lit("8", T, 5) + raw("_cell_length_c") + lit("8", T, 6)};
            const std::string unit = k == H ? lit("8", H, 2) : lit("8", L, 0);
            // On the second and third lines these blanks stand in for the label, so b and c line
            // up under a only while the label is 39 characters long.
            const std::string b39(39, ' ');
            return {lb("8") + "a = " + val(k, "_cell_length_a") + unit, b39 + "b = " + val(k, "_cell_length_b") + unit,
                    b39 + "c = " + val(k, "_cell_length_c") + unit};
        }
        case 9: {
            const bool mono = !variant;
            const std::string b39(39, ' ');
            // The full key is needed because both variants start with "9 "; a plain "9" would find
            // whichever comes first in the table.
            const std::string r = mono ? "9 Cell angles, monoclinic" : "9 Cell angles, other";
            // A monoclinic cell shows beta alone. The other systems show all three angles, on
            // three lines in HTML and LaTeX and joined into one line in the text.
            if (mono) {
                if (k == L) return {b39 + lit(r, L, 0) + val(L, "_cell_angle_beta") + lit(r, L, 1)};
                return {lit(r, k, 0) + val(k, "_cell_angle_beta") + lit(r, k, 1)};
            }
            if (k == T)
                return {lit(r, T, 0) + raw("_cell_angle_alpha") + lit(r, T, 1) + lit(r, T, 2) + raw("_cell_angle_beta") +
                        lit(r, T, 3) + lit(r, T, 4) + raw("_cell_angle_gamma") + lit(r, T, 5)};
            const std::string pre = k == L ? b39 : std::string();
            return {pre + lit(r, k, 0) + val(k, "_cell_angle_alpha") + lit(r, k, 1),
                    pre + lit(r, k, 2) + val(k, "_cell_angle_beta") + lit(r, k, 3),
                    pre + lit(r, k, 4) + val(k, "_cell_angle_gamma") + lit(r, k, 5)};
        }
        case 10: return {lb("10") + val(k, "_cell_volume") + (k == H ? lit("10", H, 1) : lit("10", k, 0))};
        case 11:
            return {lit("11", k, 0) + val(k, "_cell_formula_units_Z") + lit("11", k, 1) + val(k, "_exptl_crystal_density_diffrn") +
                    lit("11", k, 2)};
        case 12: return {lb("12") + val(k, "_exptl_absorpt_coefficient_mu") + (k == H ? lit("12", H, 1) : lit("12", k, 0))};
        // The text table has no label of its own for this row and borrows the LaTeX one.
        case 13: return {lit("13", k == H ? H : L, 0) + val(k, "_exptl_crystal_F_000")};
        case 14:
            return {lb("14") + val(k, "_exptl_crystal_size_min") + lit("14", H, 1) + val(k, "_exptl_crystal_size_mid") +
                    lit("14", H, 2) + val(k, "_exptl_crystal_size_max") + lit("14", H, 3)};
        case 15: return {lb("15") + val(k, "_exptl_crystal_colour")};
        case 16: return {lb("16") + val(k, "_exptl_crystal_description")};
        case 17: return {lb("17") + safe(k, ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT)};
        case 18: return {lb("18") + val(k, "_diffrn_detector")};
        case 19:
            return {lit("19", k, 0) + val(k, "_diffrn_reflns_theta_min") + lit("19", k, 1) + val(k, "_diffrn_reflns_theta_max") +
                    lit("19", k, 2)};
        // The value is padded to six characters and then pushed to the right: "0.65" becomes two
        // blanks and "0.65", so values of different length end in the same column.
        case 20: return {lit("20", k, 0) + std::string(k == T ? 12 : 22, ' ') + base::adjustr(base::pad(STL_MAX_TEXT, 6))};
        case 21: {
            const char* hkl[] = {"h", "k", "l"};
            Lines out;
            for (int a = 0; a < 3; ++a) {
                std::string label;
                if (k == L) {
                    // "h\(...\), h\(...\)": the index letter starts each half.
                    label = lit("21", L, 0);
                    label[0] = hkl[a][0];
                    const auto second = label.find(", ");
                    // The second half starts two characters after the position found, behind the
                    // comma and the blank.
                    if (second != std::string::npos) label[second + 2] = hkl[a][0];
                } else {
                    // The HTML and text labels of h, k and l are literals 0, 2 and 3; literal 1 is
                    // not used for a label here.
                    label = lit("21", k, a == 0 ? 0 : a + 1);
                }
                const std::string h = hkl[a];
                out.push_back(label + (k == T ? "" : std::string(30, ' ')) + val(k, "_diffrn_reflns_limit_" + h + "_min") +
                              ", " + val(k, "_diffrn_reflns_limit_" + h + "_max"));
            }
            return out;
        }
        case 24: {
            std::string s = lit("24", H, 0) + val(k, "_diffrn_reflns_number") + lit("24", H, 1) + val(k, "_reflns_number_total");
            // An unknown R(int) removes the whole bracket, R(sig) included, from HTML and LaTeX.
            // The text table prints the bracket in either case, with "?" in it.
            const bool rint = raw("_diffrn_reflns_av_R_equivalents") != "?";
            const std::string ri = val(k, "_diffrn_reflns_av_R_equivalents"), rs = val(k, "_diffrn_reflns_av_unetI/netI");
            if (k == H && rint) s += lit("24", H, 3) + ri + lit("24", H, 4) + rs + lit("24", H, 5);
            if (k == L && rint) s += lit("24", L, 0) + ri + lit("24", L, 1) + rs + lit("24", L, 2);
            if (k == T) s += lit("24", T, 0) + ri + lit("24", T, 1) + rs + lit("24", T, 2);
            return {s};
        }
        case 25: return {lit("25", k, 0) + val(k, "_reflns_number_gt")};
        case 26: return {lit("26", k, 0) + val(k, "_diffrn_measured_fraction_theta_max")};
        case 27: return {lb("27") + val(k, "_exptl_absorpt_correction_type")};
        case 28:
            return {lb("28") + val(k, "_exptl_absorpt_correction_T_max") + lit("28", H, 1) +
                    val(k, "_exptl_absorpt_correction_T_min")};
        case 29:
            if (k == H) return {shelxl() ? lit("29", H, 1) + lit("29", H, 2) : lit("29", H, 3)};
            if (k == L) return {shelxl() ? lit("29", H, 1) + lit("29", L, 1) : lit("29", L, 2)};
            return {lit("29", H, 1) + (shelxl() ? lit("29", T, 1) : lit("29", T, 2))};
        case 30: {
            // A treatment that does not begin with "mixed" gets a one-line statement. The mixed
            // case needs a longer one, which is a single string in HTML and two lines in LaTeX and
            // text.
            const bool mixed = raw("_refine_ls_hydrogen_treatment").substr(0, 5) == "mixed";
            if (!mixed) return {lit("30", H, 4) + lit("30", H, 5)};
            if (k == H) return {lit("30", H, 1) + lit("30", H, 2) + lit("30", H, 3)};
            return {lit("30", k, 1), lit("30", k, 2)};
        }
        case 31: {
            const std::string unit = k == H ? lit("31", H, 1) : lit("31", L, 0);
            // The first line takes the usual margin from put(), while the two solvent lines carry
            // their own 14 blanks. The last element is the marker alone, which put() writes as a
            // truly empty line; a plain "" would come out as ten blanks.
            return {lit("31", H, 0), OWN + std::string(14, ' ') + safe(k, base::trim(SOLVENT_VOLUME_LINE)) + unit,
                    OWN + std::string(14, ' ') + safe(k, base::trim(SOLVENT_ELECTRONS_LINE)), std::string(1, OWN)};
        }
        case 32:
            return {lb("32") + val(k, "_reflns_number_total") + lit("32", H, 1) + val(k, "_refine_ls_number_restraints") +
                    lit("32", H, 2) + val(k, "_refine_ls_number_parameters")};
        // The short form of row 32, without the restraints. It ignores k and always uses the HTML
        // texts, because the short table exists in HTML only.
        case 320:
            return {lit("32s", H, 0) + val(H, "_reflns_number_total"), lit("32s", H, 1) + val(H, "_refine_ls_number_parameters")};
        case 33: return {lb("33") + val(k, "_refine_ls_abs_structure_Flack")};
        case 34:
            if (k == T) return {OWN + std::string(10, ' ') + lit("34", T, 0) + val(T, "_refine_ls_goodness_of_fit_ref")};
            // Nine blanks instead of ten start the HTML and LaTeX line one column further left
            // than the other rows.
            return {OWN + std::string(9, ' ') + lit("34", k, 0) + val(k, "_refine_ls_goodness_of_fit_ref")};
        case 35:
        // Rows 35 and 36 differ in their label and their items. The pieces around R1 and wR2 come
        // from row 35 for both, so a change there shows in both lines.
        case 36: {
            const std::string r1 = val(k, n == 35 ? "_refine_ls_R_factor_gt" : "_refine_ls_R_factor_all");
            const std::string wr2 = val(k, n == 35 ? "_refine_ls_wR_factor_gt" : "_refine_ls_wR_factor_ref");
            const std::string label = n == 35 ? lit("35", k, 0) : lit("36", k, 0);
            return {label + lit("35", k, 1) + r1 + lit("35", k, 2) + wr2};
        }
        case 37: {
            const std::string b = ARCHIVE_ITEMS.WEIGHTING_B;
            // The second weighting term is left out when it is unknown. With a B of 0.8 the HTML
            // line ends in ", b = 0.8"; with "?" it stops after the first term.
            const std::string tail = base::starts_with(b, "?") ? std::string() : (k == T ? ", b =  " : ", b = ") + safe(k, b);
            if (k == T) return {OWN + std::string(10, ' ') + lit("37", T, 0) + ARCHIVE_ITEMS.WEIGHTING_A + tail};
            return {OWN + std::string(9, ' ') + lit("37", k, 0) + safe(k, ARCHIVE_ITEMS.WEIGHTING_A) + tail};
        }
        case 38:
            if (k == T)
                return {lit("38", T, 0) + raw("_refine_diff_density_min") + lit("38", T, 1) + raw("_refine_diff_density_max") +
                        lit("38", T, 2)};
            return {lit("38", k, 0) + std::string(k == H ? 28 : 29, ' ') + val(k, "_refine_diff_density_min") + lit("38", k, 1) +
                    val(k, "_refine_diff_density_max") + lit("38", k, 2)};
        default: return {};
    }
}

// Writes the lines of one row to a unit. An empty vector writes nothing at all, which is how a row
// without a case disappears.
void put(int unit, const Lines& lines) {
    for (const std::string& s : lines) {
        if (!s.empty() && s[0] == OWN) base::write_line(unit, s.substr(1));
        else base::write_line(unit, B10 + s);
    }
}

// When both formulas are the same text, row 2 would repeat row 1, so HTML and LaTeX leave it out.
bool moiety_differs() { return raw("_chemical_formula_moiety") != raw("_chemical_formula_sum"); }
// Decides whether row 28 is written. An unknown type ("?") does not begin with "none", so the row
// then appears.
bool transmission() { return raw("_exptl_absorpt_correction_type").substr(0, 4) != "none"; }
// The comparison is case-sensitive and looks at the first ten characters. Any other spelling
// selects the form of row 9 with three angles.
bool monoclinic() { return raw("_space_group_crystal_system").substr(0, 10) == "monoclinic"; }
// An empty value counts as given, since only a leading "?" suppresses row 33.
bool flack() { return raw("_refine_ls_abs_structure_Flack").substr(0, 1) != "?"; }

// Rows 1 to 12 and the R values with the residual density appear in both lengths of the page. The
// long report adds rows 13 to 34 between them; the short one has just row 320 there.
void html_table() {
    const int u = HTML_UNIT;
    ReportKindScope scope(true, false);
    base::write_line(u, "<p class=\"retrait_1\"><a href=\"#Home\">" + HOME_LINK_TEXT + "</A></p>");
    base::write_line(u, "<a name=\"StructuralData\"></A>");
    base::write_line(u, "<p class='title_2'>&nbsp;&nbsp;Structural data</p>");
    base::write_line(u, "<pre style='font-size:14' class='color_grey1'>");
    base::write_line(u, B10 + "<b><i>Crystal data</i></b>");
    for (int n = 1; n <= 12; ++n) {
        if (n == 2 && !moiety_differs()) continue;
        // The variant is passed as true for row 9 only, when the crystal system is not monoclinic.
        put(u, row(n, H, n == 9 && !monoclinic()));
    }
    if (GLOBAL_VARIABLES::LONG_REPORT) {
        for (int n = 13; n <= 16; ++n) put(u, row(n, H));
        base::write_line(u, "");
        base::write_line(u, B10 + "<b><i>Data collection and data reduction</i></b>");
        for (int n = 17; n <= 28; ++n) {
            // Rows 22 and 23 have no text of their own: row 21 already gives the h, k and l ranges
            // as three lines.
            if ((n == 22 || n == 23) || (n == 28 && !transmission())) continue;
            put(u, row(n, H));
        }
        base::write_line(u, "");
        base::write_line(u, B10 + "<b><i>Refinement</i></b>");
        put(u, row(29, H));
        if (H_TREATMENT_GIVEN) put(u, row(30, H));
        if (SQUEEZE_APPLIED) put(u, row(31, H));
        put(u, row(32, H));
        if (flack()) put(u, row(33, H));
        put(u, row(34, H));
    } else {
        put(u, row(320, H));
    }
    put(u, row(35, H));
    put(u, row(36, H));
    if (shelxl()) put(u, row(37, H));
    put(u, row(38, H));
    base::write_line(u, "");
    // One indent per footnote, taken by position, so a footnote added to TABLE1_FOOTNOTES_HTML
    // needs an entry here as well.
    const int lead[] = {13, 15, 14, 13, 14};
    for (std::size_t f = 0; f < TABLE1_FOOTNOTES_HTML.size(); ++f) {
        std::string s(static_cast<std::size_t>(lead[f]), ' ');
        // The pieces of a footnote are joined into one line because line breaks show inside <pre>;
        // the LaTeX table can write each piece on a line of its own.
        for (const char* piece : TABLE1_FOOTNOTES_HTML[f].pieces) s += piece;
        base::write_line(u, s);
    }
    base::write_line(u, "</pre>");
}

// This table has no short form: LONG_REPORT is not consulted, and rows 13 to 34 are always
// considered.
void latex_table() {
    const int u = LATEX_UNIT;
    ReportKindScope scope(false, true);
    const std::string b35(35, ' ');
    base::write_line(u, "\\newpage");
    base::write_line(u, "\\hypertarget{StructuralData}{}");
    base::write_line(u, "\\SousTitre{Structural data}");
    base::write_line(u, "\\begin{alltt}");
    base::write_line(u, b35 + "... \\textit{\\textbf{Crystal data}} ...");
    base::write_line(u, "");
    for (int n = 1; n <= 16; ++n) {
        if (n == 2 && !moiety_differs()) continue;
        put(u, row(n, L, n == 9 && !monoclinic()));
    }
    base::write_line(u, "");
    base::write_line(u, b35 + "... \\textit{\\textbf{Data collection and data reduction}} ...");
    base::write_line(u, "");
    for (int n = 17; n <= 28; ++n) {
        if ((n == 22 || n == 23) || (n == 28 && !transmission())) continue;
        put(u, row(n, L));
    }
    base::write_line(u, "");
    base::write_line(u, b35 + "... \\textit{\\textbf{Refinement}} ...");
    base::write_line(u, "");
    put(u, row(29, L));
    if (H_TREATMENT_GIVEN) put(u, row(30, L));
    if (SQUEEZE_APPLIED) put(u, row(31, L));
    put(u, row(32, L));
    // The goodness of fit comes before the Flack parameter here, while the HTML table has them the
    // other way round.
    put(u, row(34, L));
    if (flack()) put(u, row(33, L));
    put(u, row(35, L));
    put(u, row(36, L));
    if (shelxl()) put(u, row(37, L));
    put(u, row(38, L));
    base::write_line(u, "\\end{alltt}");
    base::write_line(u, "");
    base::write_line(u, "\\vspace{0.5cm}");
    for (std::size_t f = 0; f < TABLE1_FOOTNOTES_LATEX.size(); ++f) {
        // The gap is placed between footnotes, so the first one has just the space set after the
        // table.
        if (f > 0) base::write_line(u, "\\vspace{0.25cm}");
        for (const char* piece : TABLE1_FOOTNOTES_LATEX[f].pieces) base::write_line(u, piece);
        base::write_line(u, "");
    }
}

// Unlike the other two tables, this one spells out its order and its blank lines, because the
// spacing between rows varies. A blank line that belongs to an optional row is written inside its
// condition, so a missing row leaves no double gap.
void text_table() {
    const int u = TEXT_UNIT;
    const auto rowe = [&](int n, bool variant = false) {
        put(u, row(n, T, variant));
    };
    const auto blank = [&] { base::write_line(u, ""); };
    blank();
    base::write_line(u, "  Table 1: Crystal data and structure refinement features for " + base::trim(ARCHIVE_BLOCK_NAME) + ".");
    blank();
    blank();
    base::write_line(u, B10 + "Crystal data");
    blank();
    // Row 2 is absent from this list, so the text table gives the sum formula but not the moiety
    // formula.
    for (int n : {1, 3, 4, 5, 6, 7}) {
        rowe(n);
        blank();
    }
    rowe(8);
    rowe(9, !monoclinic());
    blank();
    for (int n : {10, 11}) {
        rowe(n);
        blank();
    }
    rowe(12);
    if (transmission()) rowe(28);
    blank();
    for (int n : {13, 14, 15}) {
        rowe(n);
        blank();
    }
    rowe(16);
    blank();
    blank();
    blank();
    base::write_line(u, B10 + "Data collection and data reduction");
    blank();
    rowe(17);
    rowe(18);
    for (int n : {19, 20, 21, 24, 25, 26, 27}) {
        blank();
        rowe(n);
    }
    if (transmission()) {
        blank();
        rowe(28);
    }
    blank();
    blank();
    base::write_line(u, B10 + "Refinement");
    blank();
    rowe(29);
    if (H_TREATMENT_GIVEN) {
        blank();
        rowe(30);
    }
    // Row 31 follows the previous row without a gap and ends with an empty line of its own.
    // Together with the blank() below, two empty lines then come before row 32.
    if (SQUEEZE_APPLIED) rowe(31);
    blank();
    rowe(32);
    blank();
    rowe(34);
    if (shelxl()) {
        blank();
        rowe(37);
    }
    if (flack()) {
        blank();
        rowe(33);
    }
    // The R values come after the weighting and Flack rows here, whereas HTML and LaTeX put the
    // weighting row behind them.
    for (int n : {35, 36, 38}) {
        blank();
        rowe(n);
    }
    blank();
}

}  // namespace

// Copies the stored acquisition lines into the HTML page and the LaTeX document; there is no text
// form. The flags are tested separately, so one call can write both.
void write_data_collection_details() {
    using namespace GLOBAL_VARIABLES;
    if (!acquisition_shown()) return;
    if (REPORT_KIND_HTML) {
        const int u = HTML_UNIT;
        base::write_line(u, "<p class=\"retrait_1\"><a href=\"#Home\">" + HOME_LINK_TEXT + "</A></p>");
        base::write_line(u, "<a name=\"DataCollection\"></A>");
        base::write_line(u, "<p class='title_2'>&nbsp;&nbsp;Data collection strategy details</p>");
        base::write_line(u, "<pre style='font-size:14' class='color_grey1'>");
        // The lines count from 1 and the loop stops one short of ACQ_LINES_NB, so a count of 0 or
        // 1 gives an empty block. The LaTeX loop uses the same bounds.
        for (int i = 1; i <= ACQ_LINES_NB - 1; ++i) base::write_line(u, B10 + html(base::trim(ACQ_LINE(i))));
        base::write_line(u, "</pre>");
        base::write_line(u, "<br>");
    }
    if (REPORT_KIND_LATEX) {
        const int u = LATEX_UNIT;
        base::write_line(u, "\\newpage");
        base::write_line(u, "\\hypertarget{DataCollection}{}");
        base::write_line(u, "\\SousTitre{Data collection strategy details}");
        base::write_line(u, "\\begin{verbatim}");
        for (int i = 1; i <= ACQ_LINES_NB - 1; ++i) {
            std::string line = base::trim(ACQ_LINE(i));
            // A line holding the end of the block would end it early.
            const auto p = line.find("\\end{verbatim}");
            if (p != std::string::npos) line = line.substr(0, p + 1) + " " + line.substr(p + 1);
            base::write_line(u, "     " + line);
        }
        base::write_line(u, "\\end{verbatim}");
    }
}

// The text table needs its table switch as well as the report flag, while HTML and LaTeX depend on
// their flag alone. The units must already be open.
void write_table1() {
    using namespace GLOBAL_VARIABLES;
    if (REPORT_KIND_HTML) html_table();
    if (REPORT_KIND_LATEX) latex_table();
    if (REPORT_KIND_TXT && REPORT_TABLE(1)) text_table();
}

}  // namespace STRUCTURAL_REPORT_MODULE
