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
    for (const std::string_view whole : lines) {
        const std::string_view line = table_line(whole);
        if (blank_line(line)) continue;
        if (line.find(OWN_MARKER) != std::string_view::npos) return true;
        if (line.find("data_") != std::string_view::npos) return false;
    }
    return false;
}

std::string rule(int hyphens) { return base::blanks(5) + std::string(static_cast<std::size_t>(hyphens), '-'); }

// The line ends the data rows of an atom loop.
bool ends_atom_loop(std::string_view row) {
    return row.empty() || row.substr(0, 5) == "loop_" || row.front() == ';' || row.front() == '#';
}

// Columns from..to (1-based) of the copy, padded to their width.
std::string columns(std::string_view copy, int from, int to) {
    return base::pad(base::substr(copy, from, to), static_cast<std::size_t>(to - from + 1));
}

std::string home_link(const ReportTableInputs& in) {
    return std::string(GEOM_HOME_LINK_OPEN) + base::trim(in.home_link_text) + std::string(HOME_LINK_CLOSE);
}

std::string anchor(std::string_view name) {
    return std::string(ANCHOR_OPEN) + "\"" + std::string(name) + "\"" + std::string(ANCHOR_CLOSE);
}

std::string block_name(const ReportTableInputs& in) { return base::trim(in.block_name); }

// Trailing "?" and "." go with the blanks before them: columns that hold only those vanish.
std::string_view without_unknown_tail(std::string_view row) {
    row = trim_right(row);
    while (!row.empty() && (row.back() == '?' || row.back() == '.')) row = trim_right(row.substr(0, row.size() - 1));
    return row;
}

std::string coordinate_row(std::string_view copy, bool own) {
    // label, type symbol, x, y, z, U(eq), ADP type, occupancy
    std::string v[8];
    for (std::string& f : v) f = base::pad("?", TABLE_FIELD_LENGTH);
    int fields = 0;
    MACROS_MODULE::GET_NB_COL(copy, fields);
    if (fields == 5) {
        read_row_fields(copy, v, 5);
    } else {
        read_row_fields(copy, v, 8);
    }
    const std::string& label = v[0];
    const std::string& ueq = v[5];
    const std::string& adp = v[6];
    const std::string& occ = v[7];

    std::string row = base::blanks(5);
    if (own) {
        row += columns(copy, 1, 6) + base::blanks(4) + columns(copy, 9, 47) + base::blanks(4) + occ + ueq + adp;
    } else {
        row += base::pad(label, 6) + base::blanks(4) + v[2] + v[3] + v[4];
        if (occ[0] != '?' || ueq[0] != '?' || adp[0] != '?') {
            row += base::blanks(4) + occ + ueq + adp;
        } else {
            row += base::adjustr(base::pad(base::trim(base::cut(occ, 6)), 6)) +
                   base::adjustr(base::pad(base::trim(base::cut(ueq, 10)), 10)) +
                   base::adjustr(base::pad(base::trim(base::cut(adp, 10)), 10));
        }
    }
    return base::trim(row);
}

std::string displacement_row(std::string_view copy, bool own) {
    std::string v[7];
    for (std::string& f : v) f = base::blanks(static_cast<int>(TABLE_FIELD_LENGTH));
    read_row_fields(copy, v, 7);
    std::string row = base::blanks(5);
    if (own) {
        row += columns(copy, 1, 4) + base::blanks(4) + std::string(trim_right(base::substr_from(copy, 5)));
    } else {
        row += base::pad(v[0], 4) + base::blanks(3);
        for (int k = 1; k <= 6; ++k) row += v[k] + base::blanks(3);
    }
    return base::trim(row);
}

}  // namespace

bool REPORT_ATOM_TABLES(const ReportTableInputs& in) {
    using GLOBAL_VARIABLES::REPORT_TABLE;
    const std::vector<std::string_view>& lines = archive_lines_of(in);
    const bool text2 = in.text && REPORT_TABLE(2);
    const bool text3 = in.text && REPORT_TABLE(3);

    // ---- Table 2 ----
    if (in.html) {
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

    const bool own = written_by_this_system(lines);
    const std::string rule2 = rule(own ? 85 : 83);
    const std::string_view header2 = own ? T2_HEADER_OWN : T2_HEADER_FOREIGN;
    std::string scratch;
    std::string_view field;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = table_line(lines[i]);
        if (blank_line(line)) continue;
        if (!read_first_field(line, field, scratch)) {
            report_read_error(" !! Error reading archive.CIF file !! (" + std::string(trim_right(line)) + ")");
            return false;
        }
        if (field != "_atom_site_label") continue;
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
        for (++i; i < lines.size(); ++i) {
            const std::string_view row = strip_blanks(table_line(lines[i]));
            if (!row.empty() && row.front() == '_') continue;
            if (ends_atom_loop(row)) break;
            const std::string_view copy = without_unknown_tail(row);
            if (copy.empty()) continue;  // nothing but unknown values
            const std::string text_row = coordinate_row(copy, own);
            if (in.html) write_html(base::blanks(5) + TYPO_MODULE::escape_html(text_row));
            if (text2) write_text(base::blanks(5) + text_row);
            if (in.latex) write_latex(STRINGS_MODULE::VERBATIM_SAFE(text_row));
        }
    }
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
    int rows = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = table_line(lines[i]);
        if (blank_line(line)) continue;
        if (!read_first_field(line, field, scratch)) {
            report_read_error(" !! Error reading archive.CIF file !!");
            return false;
        }
        if (field != "_atom_site_aniso_label") continue;
        for (++i; i < lines.size(); ++i) {
            const std::string_view row = strip_blanks(table_line(lines[i]));
            if (!row.empty() && row.front() == '_') continue;
            if (ends_atom_loop(row)) break;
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
            const std::string text_row = displacement_row(row, own);
            if (in.html) write_html(base::blanks(5) + TYPO_MODULE::escape_html(text_row));
            if (text3) write_text(base::blanks(5) + text_row);
            if (in.latex) write_latex(STRINGS_MODULE::VERBATIM_SAFE(text_row));
        }
    }
    if (rows > 0) {
        if (in.html) write_html("</pre>");
        if (in.latex) write_latex("\\end{verbatim}");
        if (text3) write_text(rule(90));
    }
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE
