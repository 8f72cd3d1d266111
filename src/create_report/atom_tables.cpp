// Tables 2 and 3: coordinates and displacement parameters copied as text from the archive.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_report/table_lines.h"
#include "src/create_report/table_texts.h"
#include "src/create_report/tables.h"
#include "src/macros.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

using namespace table_texts;

constexpr std::string_view OWN_MARKER = "CIF file created and formatted by MIRVANTE";

// An archive of this system carries its marker before (or on) its first line holding "data_";
// its atom loops are then aligned in the columns the archive writer gives them.
bool written_by_this_system(const std::vector<std::string_view>& lines) {
    // The marker is looked for before "data_" on each line, so a line holding both counts as this
    // system's own. Lines after the first "data_" are not searched, and text with neither string
    // is treated as foreign.
    for (const std::string_view whole : lines) {
        const std::string_view line = table_line(whole);
        if (blank_line(line)) continue;
        if (line.find(OWN_MARKER) != std::string_view::npos) return true;
        if (line.find("data_") != std::string_view::npos) return false;
    }
    return false;
}

std::string rule(int hyphens) { return base::blanks(5) + std::string(static_cast<std::size_t>(hyphens), '-'); }

std::string home_link(const ReportTableInputs& in) {
    return std::string(GEOM_HOME_LINK_OPEN) + base::trim(in.home_link_text) + std::string(HOME_LINK_CLOSE);
}

std::string anchor(std::string_view name) {
    return std::string(ANCHOR_OPEN) + "\"" + std::string(name) + "\"" + std::string(ANCHOR_CLOSE);
}

std::string block_name(const ReportTableInputs& in) { return base::trim(in.block_name); }

// In a CIF "?" stands for an unknown value and "." for one that does not apply; both count as no
// value here. An empty text does not.
bool unknown(std::string_view v) { return v == "?" || v == "."; }

// A coordinate value laid out as the archive writer lays out its columns: a blank before a
// value without sign, so that signs and digits stand one under the other.
std::string signed_cell(std::string_view v, std::size_t width) {
    // "0.1234(5)" gets a leading blank and "-0.1234(5)" does not, so the first digits of both
    // stand in the second column. The value is limited to width - 1 characters, which leaves room
    // for that blank within the cell.
    std::string cell = v.substr(0, 1) == "-" ? std::string() : std::string(1, ' ');
    cell.append(base::cut(v, width - 1));
    return base::pad(cell, width);
}

// The coordinate loop: it names the atoms (by label or type symbol) and holds their
// fractional coordinates, whatever its other columns and their order.
bool coordinate_loop(const Text_Tools::Cif_Loop& loop) {
    return (loop.has("_atom_site_label") || loop.has("_atom_site_type_symbol")) && loop.has("_atom_site_fract_x");
}

std::string_view label_of(const Text_Tools::Cif_Loop& loop, std::size_t r, std::string_view label_name,
                          std::string_view symbol_name) {
    // The choice is made by the columns of the loop, not by the row: where a label column exists,
    // a "?" in it is returned as it is and the type symbol is not tried.
    return loop.has(label_name) ? loop.value(r, label_name) : loop.value(r, symbol_name);
}

// One row of Table 2, or empty when the row holds nothing but unknown values.
std::string coordinate_row(const Text_Tools::Cif_Loop& loop, std::size_t r, bool own) {
    const std::string_view label = label_of(loop, r, "_atom_site_label", "_atom_site_type_symbol");
    const std::string_view xyz[3] = {loop.value(r, "_atom_site_fract_x"), loop.value(r, "_atom_site_fract_y"),
                                     loop.value(r, "_atom_site_fract_z")};
    const std::string_view ueq_v = loop.value(r, "_atom_site_U_iso_or_equiv");
    // The second name is the older CIF name of the same item, read when the loop lacks the newer
    // one.
    const std::string_view adp_v = loop.has("_atom_site_adp_type") ? loop.value(r, "_atom_site_adp_type")
                                                                   : loop.value(r, "_atom_site_thermal_displace_type");
    const std::string_view occ_v = loop.value(r, "_atom_site_occupancy");
    // The label counts too: an atom with a label keeps its row even when its coordinates, U, type
    // and occupancy are all unknown. The empty string returned otherwise tells REPORT_ATOM_TABLES
    // to skip the row.
    bool all_unknown = unknown(label);
    for (const std::string_view v : {xyz[0], xyz[1], xyz[2], ueq_v, adp_v, occ_v}) all_unknown = all_unknown && unknown(v);
    if (all_unknown) return {};
    const std::string occ = table_field(occ_v), ueq = table_field(ueq_v), adp = table_field(adp_v);
    std::string row = base::blanks(5);
    if (own) {
        // These widths belong to the header chosen by the same flag in REPORT_ATOM_TABLES: 6
        // characters of label, 4 blanks, then three cells of 13. A change here needs the matching
        // change in that header text.
        row += whole_field(label, 6) + base::blanks(4);
        for (const std::string_view v : xyz) row += signed_cell(v, 13);
        row += base::blanks(4) + occ + ueq + adp;
    } else {
        row += whole_field(label, 6) + base::blanks(4);
        for (const std::string_view v : xyz) row += table_field(v);
        // One known value among the three is enough for the normal fields. When all three are
        // unknown, their marks are set right-aligned in 6, 10 and 10 characters without the four
        // blanks before them, so a lone "?" for the occupancy becomes five blanks and "?".
        if (!unknown(occ_v) || !unknown(ueq_v) || !unknown(adp_v)) {
            row += base::blanks(4) + occ + ueq + adp;
        } else {
            row += base::adjustr(base::pad(base::trim(base::cut(occ, 6)), 6)) +
                   base::adjustr(base::pad(base::trim(base::cut(ueq, 10)), 10)) +
                   base::adjustr(base::pad(base::trim(base::cut(adp, 10)), 10));
        }
    }
    return base::trim(row);
}

// The order of this list is the order of the printed columns, with 23 and 13 before 12. The names
// are looked up one by one, so the column order in the archive does not matter, but the Table 3
// headers must follow this list.
constexpr std::string_view kUij[6] = {"_atom_site_aniso_U_11", "_atom_site_aniso_U_22", "_atom_site_aniso_U_33",
                                      "_atom_site_aniso_U_23", "_atom_site_aniso_U_13", "_atom_site_aniso_U_12"};

// Lays out one atom of Table 3 with the own or the foreign column widths. Unlike coordinate_row it
// does not test for unknown values, so a row of "?" is printed and the result needs no check for a
// skipped row.
std::string displacement_row(const Text_Tools::Cif_Loop& loop, std::size_t r, bool own) {
    const std::string_view label = label_of(loop, r, "_atom_site_aniso_label", "_atom_site_aniso_type_symbol");
    std::string row = base::blanks(5);
    if (own) {
        row += whole_field(label, 4) + base::blanks(6);
        for (const std::string_view name : kUij) row += signed_cell(loop.value(r, name), 13);
    } else {
        row += whole_field(label, 4) + base::blanks(3);
        for (const std::string_view name : kUij) row += table_field(loop.value(r, name)) + base::blanks(3);
    }
    return base::trim(row);
}

}  // namespace

// Writes Tables 2 and 3 into the selected reports in one pass per table, so the three forms hold
// the same rows in the same order. A false result means that reading the loops failed; the
// function then returns at once, without the closing lines of the table in hand, and CREATE_REPORT
// ends the run.
bool REPORT_ATOM_TABLES(const ReportTableInputs& in) {
    using GLOBAL_VARIABLES::REPORT_TABLE;
    const std::vector<std::string_view>& lines = archive_lines_of(in);
    // The choice of single tables applies to the plain text; the HTML and LaTeX forms depend on
    // their report kind alone.
    const bool text2 = in.text && REPORT_TABLE(2);
    const bool text3 = in.text && REPORT_TABLE(3);

    // ---- Table 2 ----
    if (in.html) {
        // The title and the opening of the preformatted block are written before any loop is
        // visited, so they stand even when the archive has no coordinate loop. The column header
        // waits for the loop itself.
        write_html(home_link(in));
        write_html(HTML_BR);
        write_html(anchor("AtomicCoordinates"));
        write_html(T2_HTML_TITLE_OPEN);
        write_html(T2_HTML_TITLE);
        write_html(HTML_P_CLOSE);
        write_html(HTML_PRE);
        write_html(T2_HTML_UEQ);
    }
    if (text2) {
        write_text("");
        write_text("");
        write_text("  " + std::string(T2_TEXT_TITLE));
        write_text("  " + std::string(T2_TEXT_FOR) + block_name(in) + ".");
        write_text("  " + std::string(T2_TEXT_UEQ));
        write_text("");
    }
    if (in.latex)
        for (const std::string_view line : T2_LATEX_HEAD) write_latex(line);

    // One answer serves both tables: it picks the rule length, the header and the cell layout of
    // the rows, which line up only when all three come from the same choice.
    const bool own = written_by_this_system(lines);
    const std::string rule2 = rule(own ? 85 : 83);
    const std::string_view header2 = own ? T2_HEADER_OWN : T2_HEADER_FOREIGN;
    // The callback sees each loop that visit_loops hands over and leaves those without coordinates
    // at once. The column header is written inside it, so a second coordinate loop would get its
    // own header.
    const bool read2 = visit_loops(lines, true, [&](const Text_Tools::Cif_Loop& loop) {
        if (!coordinate_loop(loop)) return;
        if (in.html) {
            write_html(base::blanks(10) + std::string(header2));
            write_html("");
        }
        if (text2) {
            write_text(rule2);
            write_text(base::blanks(10) + std::string(header2));
            write_text(rule2);
            write_text("");
        }
        if (in.latex) {
            write_latex(base::blanks(5) + std::string(header2));
            write_latex("");
        }
        for (std::size_t r = 0; r < loop.rows(); ++r) {
            const std::string text_row = coordinate_row(loop, r, own);
            if (text_row.empty()) continue;  // nothing but unknown values
            // The same row takes three forms: escaped for HTML, where "<" or "&" would be read as
            // markup, plain for the text report, and made fit for a verbatim block for LaTeX.
            if (in.html) write_html(base::blanks(5) + TYPO_MODULE::escape_html(text_row));
            if (text2) write_text(base::blanks(5) + text_row);
            if (in.latex) write_latex(STRINGS_MODULE::VERBATIM_SAFE(text_row));
        }
    });
    // This must precede the closing lines: after a failed read nothing more is added to the table.
    if (!read2) return false;
    if (in.html) {
        write_html("</pre>");
        write_html(HTML_BR);
    }
    if (in.latex) {
        write_latex("\\end{verbatim}");
        write_latex("");
    }
    if (text2) write_text(rule2);

    // ---- Table 3 ----
    const std::string rule3 = rule(own ? 90 : 100);
    const std::string_view header3 = own ? T3_HEADER_OWN : T3_HEADER_FOREIGN;
    if (in.latex) {
        for (const std::string_view line : T3_LATEX_HEAD) write_latex(line);
    }
    // Counts the rows over all displacement loops, not per loop. The head of the table therefore
    // appears once, before the first row, and an archive without displacement rows gets neither
    // head nor closing lines from the code below.
    int rows = 0;
    const bool read3 = visit_loops(lines, false, [&](const Text_Tools::Cif_Loop& loop) {
        if (!loop.has("_atom_site_aniso_label")) return;
        for (std::size_t r = 0; r < loop.rows(); ++r) {
            if (++rows == 1) {
                if (in.html) {
                    write_html(HTML_PRE);
                    write_html(home_link(in));
                    write_html(anchor("ADP"));
                    write_html(T3_HTML_TITLE);
                    write_html(T3_HTML_FORM);
                    write_html(base::blanks(10) + std::string(header3));
                    write_html("");
                }
                if (text3) {
                    write_text("");
                    write_text("");
                    write_text("  " + std::string(T3_TEXT_TITLE) + block_name(in) + ".");
                    write_text("  " + std::string(T3_TEXT_FORM));
                    write_text("  " + std::string(T3_TEXT_EXPONENT));
                    write_text("");
                    write_text(rule3);
                    write_text(base::blanks(10) + std::string(header3));
                    write_text(rule3);
                    write_text("");
                }
                if (in.latex) {
                    write_latex(T3_LATEX_FORM);
                    write_latex("");
                    write_latex(LATEX_BEGIN_VERBATIM);
                    write_latex(base::blanks(5) + std::string(header3));
                    write_latex("");
                }
            }
            // With the own layout the label takes 4 characters and 6 blanks before cells of 13;
            // with the foreign one, 4 characters and 3 blanks before fields that are each followed
            // by 3 blanks.
            const std::string text_row = displacement_row(loop, r, own);
            if (in.html) write_html(base::blanks(5) + TYPO_MODULE::escape_html(text_row));
            if (text3) write_text(base::blanks(5) + text_row);
            if (in.latex) write_latex(STRINGS_MODULE::VERBATIM_SAFE(text_row));
        }
    });
    if (!read3) return false;
    // Closes the blocks that the first row opened; without rows there is nothing to close.
    if (rows > 0) {
        if (in.html) write_html("</pre>");
        if (in.latex) write_latex("\\end{verbatim}");
        if (text3) write_text(rule(90));
    }
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE
