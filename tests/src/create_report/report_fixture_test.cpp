// The report services on one archive CIF, called in the order the report body calls them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "report_files.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

using test_support::lines_of;

// SetUp scans the CIF once and fills the global report fields, the operator strings and the raw
// bond rows. Each test then picks one report kind with a ReportKindScope, lets the services write
// to the open report units and builds its bond table from the stored rows. The operators have to
// be loaded before that table, because its footnote spells them out. Output is read back by
// closing its unit, so a file is checked only after the last write to it.
class ReportOnArchiveCif : public test_support::ReportFilesTest {
protected:
    // Reads the fixture as the report's reader does: wanted items through GET_CIF_VALUE, the
    // operator loop into OP_STRING and the bond codes of the geometry table.
    void SetUp() override {
        ReportFilesTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        // Status 0 means the unit is connected. On any other status the ASSERT leaves SetUp and
        // the test body does not run.
        ASSERT_EQ(base::open_unit(REPORT_FILES::ARCHIVE_CIF_UNIT, std::string(MIRVANTE_TEST_DATA) + "/cif/cu_complex_1.cif",
                                  base::OpenMode::Old),
                  0);
        N_OP = 0;
        // The state changes only at the heading of one of the two loops and is not reset when a
        // loop ends, so the first character of each later line decides whether it is a row.
        enum { none, symops, bonds } loop = none;
        std::string line;
        while (base::read_line(REPORT_FILES::ARCHIVE_CIF_UNIT, line) == 0) {
            const std::string l = base::strip(line);
            if (l.empty()) continue;
            if (base::starts_with(l, "data_")) CIF_BLOCK_NAME = base::pad(l.substr(5), 32);
            const std::size_t blank = l.find(' ');
            const std::string item = l.substr(0, blank);
            const std::string rest = blank == std::string::npos ? "" : base::strip(l.substr(blank));
            std::string* field = nullptr;
            if (item == "_space_group_crystal_system") field = &CIF_PARAMETER.space_group_crystal_system;
            if (item == "_space_group_name_H-M_alt") field = &CIF_PARAMETER.space_group_name_H_M_alt;
            if (item == "_cell_length_a") field = &CIF_PARAMETER.cell_length_a;
            if (item == "_cell_length_b") field = &CIF_PARAMETER.cell_length_b;
            if (item == "_cell_length_c") field = &CIF_PARAMETER.cell_length_c;
            if (item == "_cell_angle_beta") field = &CIF_PARAMETER.cell_angle_beta;
            if (item == "_cell_volume") field = &CIF_PARAMETER.cell_volume;
            if (item == "_chemical_formula_moiety") field = &CIF_PARAMETER.chemical_formula_moiety;
            if (field != nullptr) {
                std::string r = rest;
                // A value on the item's own line loses its quotes here. With nothing after the
                // item name, r is blank and GET_CIF_VALUE takes the value from the lines that
                // follow on the unit.
                if (r.size() >= 2 && r.front() == '\'' && r.back() == '\'') r = r.substr(1, r.size() - 2);
                GET_CIF_VALUE(REPORT_FILES::ARCHIVE_CIF_UNIT, base::pad(r, 256), *field);
                continue;
            }
            if (l == "_space_group_symop_operation_xyz") loop = symops;
            else if (l == "_geom_bond_atom_site_label_1") loop = bonds;
            else if (loop == symops && l.front() == '\'') OP_STRING(++N_OP) = base::pad(l.substr(1, l.size() - 2), 256);
            else if (loop == bonds && l.front() != '_') bond_rows_.push_back(l);
        }
        base::close_unit(REPORT_FILES::ARCHIVE_CIF_UNIT);
    }

    // The bond table of one report kind: rows with markers, then the footnote.
    void bond_table(int unit) {
        std::vector<std::string> site(2000);
        std::vector<int> num(2000, 0), op_n(2000, 0);
        std::vector<std::array<int, 3>> op_t(2000);
        int n = 0;
        for (const std::string& row : bond_rows_) {
            // Blanks become line ends so that lines_of can split the row. Columns must be parted
            // by a single blank, since a second one would give an empty word and shift the indexes
            // below.
            const auto words = test_support::lines_of([&] {
                std::string s = row;
                for (char& c : s)
                    if (c == ' ') c = '\n';
                return s;
            }());
            std::string label = words[1];
            // The fourth word is the symmetry code of the second atom; a dot means the atom is in
            // its listed position and gets no marker.
            if (words[3] != ".") {
                ++n;
                site[static_cast<std::size_t>(n - 1)] = base::pad(words[3], 12);
                GET_NUM_SITE_SYM(n, site, site[static_cast<std::size_t>(n - 1)], num);
                // The marker number k is known only after GET_NUM_SITE_SYM has filled num.
                // Operator and translation are stored by k, not by n, so they line up with the
                // numbers in the footnote.
                const int k = num[static_cast<std::size_t>(n - 1)];
                GET_SYM_OP(site[static_cast<std::size_t>(n - 1)], op_n[static_cast<std::size_t>(k - 1)],
                           op_t[static_cast<std::size_t>(k - 1)]);
                std::string marker;
                BUILD_STRING_N(k, marker);
                label += base::trim(marker);
            }
            base::write_line(unit, words[0] + " " + label + " " + words[2]);
        }
        // Unused entries of num are still 0, so the largest entry is the number of the last marker
        // given out.
        const int markers = n > 0 ? *std::max_element(num.begin(), num.end()) : 0;
        if (n > 0) WRITE_SYM_TRANSF(markers, op_n, op_t);
    }

    std::vector<std::string> bond_rows_;
};

// Both kinds print this same line and differ only in the indent before it. The translation of 1
// along x turns -x into -x+1; in CIF notation that shift is written 655, where 5 stands for none.
const std::string FOOTNOTE = " #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)";

TEST_F(ReportOnArchiveCif, HtmlReport) {
    using namespace GLOBAL_VARIABLES;
    const ReportKindScope kind(true, false);
    std::string symbol = base::pad(CIF_PARAMETER.space_group_name_H_M_alt, 512);
    CHECK_LETTER_STRING(symbol, false);
    CHECK_INDICE_STRING(symbol, "");
    base::write_line(REPORT_FILES::HTML_UNIT, base::trim(symbol));
    std::string formula;
    TRANSF_MOIETY_STRING("HTML", CIF_PARAMETER.chemical_formula_moiety, formula);
    base::write_line(REPORT_FILES::HTML_UNIT, base::trim(formula));
    REPORT_CELL_PARAMETERS("HTML");
    base::write_line(REPORT_FILES::HTML_UNIT, "");
    bond_table(REPORT_FILES::HTML_UNIT);

    const std::string page = html();
    // The bytes C5 and B0 are the angstrom and degree signs in ISO-8859-1, one byte each.
    EXPECT_TRUE(test_support::in_order(
        page, {"<i>P</i>&nbsp;2<sub>1</sub>/<i>c</i>",
               "C<sub>12</sub>H<sub>10</sub>N<sub>2</sub>O&#8226;2(H<sub>2</sub>O)",
               "<i>a</i> = 5.6000(2), <i>b</i> = 7.2000(3), <i>c</i> = 9.1000(4) \xC5, <i>&beta;</i> = 101.50(1) \xB0, ",
               "<i>V</i> = 359.6(1) \xC5<sup>3</sup>.", "Cu1 O1 1.950(2)", "Cu1 O1_#1 1.950(2)", "",
               "<p class='retrait_st'>Symmetry transformations used to generate equivalent atoms:</p>",
               "<pre style='font-size:14' class='color_grey1'>", "", std::string(15, ' ') + FOOTNOTE, "</pre></ul>"}));
    // The test itself sets only N_OP, so this count and the split operators checked next come from
    // the services called above.
    EXPECT_EQ(NB_SYMM_OP, 4);
    EXPECT_EQ(base::strip(SYMM_OP_STRING(2)(2)), "y+1/2");
}

TEST_F(ReportOnArchiveCif, LatexReport) {
    using namespace GLOBAL_VARIABLES;
    const ReportKindScope kind(false, true);
    LATEX_PREAMBULE("report");
    bond_table(REPORT_FILES::LATEX_UNIT);
    LATEX_END("report");

    const auto pre = lines_of(preamble());
    EXPECT_EQ(pre.front(), "%% ///////   PREAMBULE  (created by MIRVANTE) ////// %%");
    EXPECT_NE(pre[1].find('\xE0'), std::string::npos);
    EXPECT_NE(pre[1].find('\xE7'), std::string::npos);
    // The name comes from the data_ line read in SetUp, with its underscores escaped for LaTeX.
    EXPECT_EQ(pre[22], "\\chead{\\tiny{\\textcolor{gris50}{Structural report for cu\\_complex\\_1}}}");
    EXPECT_EQ(pre.back(), "%% ///////   FIN DU PREAMBULE  ////// %%");

    const std::string tex = latex();
    const auto lines = lines_of(tex);
    EXPECT_EQ(lines[0], std::string(100, '%'));
    EXPECT_EQ(lines[1], "%" + std::string(24, ' ') + "Structural report (LATEX file) created by MIRVANTE" +
                            std::string(24, ' ') + "%");
    // Inside verbatim the "#" of the marker prints as it is, so the footnote needs no escape.
    EXPECT_TRUE(test_support::in_order(tex, {"\\begin{verbatim}", std::string(5, ' ') + FOOTNOTE, "\\end{verbatim}"}));
    EXPECT_EQ(lines.back(), "\\end{document}");
}

}  // namespace
