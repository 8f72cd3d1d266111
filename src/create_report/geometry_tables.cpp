// Tables 4 to 7: bond lengths, angles, torsion angles and hydrogen bonds copied from the loops
// of the archive, with the footnote marks of atoms in symmetry-equivalent positions.
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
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

// A label (with its mark) in its column; a longer one is kept whole, one blank after it.
std::string fit(std::string_view s, std::size_t n) { return whole_field(base::trim_view(s), n); }

// The label of an atom followed at once by its mark.
std::string marked(const std::string& label, const std::string& mark) { return base::trim(label) + mark; }

// The angle or torsion value with its decimal point in the fifth column of the number's field
// (1 to 3 decimals, or an integer in 4 columns), followed by its uncertainty. A number that
// cannot be read, or does not fit, stays as read.
std::string aligned_value(std::string_view value) {
    value = base::trim_view(value);
    std::string_view number = value;
    std::string_view uncertainty;
    const std::size_t open = value.find('(');
    const std::size_t close = value.find(')');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        number = value.substr(0, open);
        uncertainty = value.substr(open, close - open + 1);
    }
    float x = 0.0f;
    std::string shown;
    if (base::read_free(number, x) == 0 && !number.empty()) {
        const int p = base::index(number, ".");
        const int decimals = base::len_trim(number) - p;
        if (p == 0) {
            shown = base::fmt_I(static_cast<long long>(x), 4);
        } else if (decimals >= 1 && decimals <= 3) {
            shown = base::fmt_F(static_cast<double>(x), 5 + decimals, decimals);
        }
    }
    if (shown.empty() || shown.find('*') != std::string::npos) shown = std::string(number);
    return shown + std::string(uncertainty);
}

std::string html_row(int n, std::string_view row, std::size_t width) {
    const std::string_view span = MACROS_MODULE::MULTIPLE(n, 2) ? "<span class=\"ligne_1\">" : "<span class=\"ligne_2\">";
    return std::string(span) + TYPO_MODULE::escape_html(row.size() < width ? base::pad(row, width) : std::string(row)) + "</span>";
}

// One geometry table: its loop found by its key item, its rows written into every kind.
class GeometryTable {
public:
    GeometryTable(const ReportTableInputs& in, int table)
        : in_(in), t_(table), text_(in.text && GLOBAL_VARIABLES::REPORT_TABLE(table)), codes_(table, in.max_geom) {}

    bool run() {
        const std::vector<std::string_view>& lines = archive_lines_of(in_);
        const std::string_view key = GEOM_KEY_ITEMS[static_cast<std::size_t>(t_ - 4)];
        const bool read = visit_loops(lines, false, [&](const Text_Tools::Cif_Loop& loop) {
            if (!loop.has(key)) return;
            for (std::size_t r = 0; r < loop.rows(); ++r) {
                // A row of placeholders holds no torsion angle.
                if (t_ == 6 && loop.value(r, key) == "?") continue;
                write_row(loop, r);
            }
        });
        if (!read) return false;
        if (rows_ > 0) write_closing();
        codes_.close(in_);
        return true;
    }

private:
    std::size_t k() const { return static_cast<std::size_t>(t_ - 4); }

    void write_headers() {
        if (in_.html) {
            write_html(std::string(GEOM_HOME_LINK_OPEN) + base::trim(in_.home_link_text) + std::string(HOME_LINK_CLOSE));
            write_html(GEOM_HTML_ANCHORS[k()]);
            if (t_ == 7) write_html(HTML_BR);
            write_html(GEOM_HTML_TITLES[k()]);
            write_html(HTML_PRE);
            if (t_ == 7) {
                write_html("");
                write_html(T7_HTML_COLUMNS);
                write_html("");
            }
        }
        if (text_) {
            write_text("");
            write_text("");
            write_text("  " + std::string(GEOM_TEXT_TITLES[k()]) + base::trim(in_.block_name) + ".");
            write_text("");
            if (t_ == 7) {
                write_text(T7_TEXT_COLUMNS);
                write_text("");
            }
        }
        if (in_.latex) {
            if (t_ != 7) write_latex("");
            write_latex(LATEX_NEWPAGE);
            write_latex(GEOM_LATEX_TARGETS[k()]);
            write_latex(GEOM_LATEX_TITLES[k()]);
            write_latex("");
            write_latex(LATEX_BEGIN_VERBATIM);
            if (t_ == 7) {
                write_latex("");
                write_latex(T7_LATEX_COLUMNS);
                write_latex("");
            }
        }
    }

    void write_row(const Text_Tools::Cif_Loop& loop, std::size_t r) {
        if (++rows_ == 1) write_headers();
        // Each value under its own name, cut or padded to a field; a missing symmetry code is
        // the atom as listed, any other missing value a blank field.
        const auto f = [&](std::string_view name) {
            return loop.has(name) ? table_field(loop.value(r, name)) : base::blanks(static_cast<int>(TABLE_FIELD_LENGTH));
        };
        const auto code = [&](std::string_view name) {
            return loop.has(name) ? table_field(loop.value(r, name)) : table_field(".");
        };
        std::string line;  // the row of the page and the text, 10 blanks first
        std::size_t html_width = 70;
        switch (t_) {
            case 4: {
                const std::string atom2 = marked(f("_geom_bond_atom_site_label_2"), codes_.mark(code("_geom_bond_site_symmetry_2")));
                line = base::blanks(10) + fit(f("_geom_bond_atom_site_label_1"), 4) + " - " + fit(atom2, 8) + " = " +
                       base::trim(f("_geom_bond_distance"));
                break;
            }
            case 5: {
                const std::string atom1 = marked(f("_geom_angle_atom_site_label_1"), codes_.mark(code("_geom_angle_site_symmetry_1")));
                const std::string atom3 = marked(f("_geom_angle_atom_site_label_3"), codes_.mark(code("_geom_angle_site_symmetry_3")));
                line = base::blanks(10) + fit(atom1, 8) + " - " + fit(f("_geom_angle_atom_site_label_2"), 8) + " - " +
                       fit(atom3, 8) + " = " + aligned_value(f("_geom_angle"));
                line = base::trim(line);
                break;
            }
            case 6: {
                std::string atoms[4];
                for (int a = 0; a < 4; ++a) {
                    const std::string n = std::to_string(a + 1);
                    atoms[a] = marked(f("_geom_torsion_atom_site_label_" + n), codes_.mark(code("_geom_torsion_site_symmetry_" + n)));
                }
                line = base::blanks(10) + fit(atoms[0], 8) + " - " + fit(atoms[1], 8) + " - " + fit(atoms[2], 8) + " - " +
                       fit(atoms[3], 8) + " = " + aligned_value(f("_geom_torsion"));
                line = base::trim(line);
                break;
            }
            default: {
                const std::string acceptor = marked(f("_geom_hbond_atom_site_label_A"), codes_.mark(code("_geom_hbond_site_symmetry_A")));
                line = base::blanks(10) + fit(f("_geom_hbond_atom_site_label_D"), 4) + " - " +
                       fit(f("_geom_hbond_atom_site_label_H"), 4) + ".... " + fit(acceptor, 12) + base::blanks(3) +
                       f("_geom_hbond_distance_DH") + f("_geom_hbond_distance_HA") + f("_geom_hbond_distance_DA") +
                       f("_geom_hbond_angle_DHA");
                html_width = 92;
                break;
            }
        }
        if (in_.html) write_html(html_row(rows_, line, html_width));
        if (text_) write_text(line);
        if (in_.latex) {
            // Bonds and hydrogen bonds stand 5 columns further left in the LaTeX document.
            const std::string_view shown = (t_ == 4 || t_ == 7) ? std::string_view(line).substr(5) : line;
            write_latex(STRINGS_MODULE::VERBATIM_SAFE(shown));
        }
    }

    void write_closing() const {
        if (in_.html) {
            if (t_ == 4 || t_ == 5) {
                write_html("</pre>");
                write_html(HTML_BR);
            } else if (t_ == 6) {
                write_html("</pre><br>");
            } else {
                write_html("</pre>");
            }
        }
        if (in_.latex) write_latex(GEOM_LATEX_END[k()]);
    }

    const ReportTableInputs& in_;
    int t_;
    bool text_;
    int rows_ = 0;
    SymmetryCodeRegistry codes_;
};

}  // namespace

bool REPORT_GEOMETRY_TABLES(const ReportTableInputs& in) {
    for (int table = 4; table <= 7; ++table) {
        GeometryTable geometry(in, table);
        if (!geometry.run()) return false;
    }
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE
