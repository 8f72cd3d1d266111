// The refinement section of the archive: least-squares items, residual density, absolute
// structure and the twin-domain loop.
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/sections.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/mirvante_mod.h"

namespace ARCHIVE_BUILDER {

// Writes the refinement section of the archive, and for a twin turns the refined fraction and twin
// law into the rows of a loop. WRITE_ARCHIVE_REFINEMENT is the entry for the section: it writes
// the blocks common to all data, stops there unless the data are single-crystal, then lists the
// items and adds the absolute structure and twin loop where they apply. twin_rows only builds text
// from its arguments, while twin_loop fetches the global twin state and writes the column names
// that those rows must match.
std::vector<std::string> twin_rows(float basf, const float (&law)[3][3]) {
    static constexpr float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // An unknown factor gives unknown fractions, not a field of asterisks.
    const bool known = basf > -9999.0f + 0.5f;
    std::vector<std::string> rows;
    for (int domain = 1; domain <= 2; ++domain) {
        // The second domain has the refined factor and the first has the remainder: 0.25 gives "
        // 0.750" for domain 1 and " 0.250" for domain 2. The "?" is padded to the same six
        // characters. A factor of -0.1 gives "-0.100", which fills the field, hence the test for a
        // leading blank below.
        std::string fraction = known ? base::fmt_F(domain == 1 ? 1.0 - basf : basf, 6, 3) : std::string(5, ' ') + "?";
        // The number and the fraction stay two values when the fraction fills its field.
        std::string row = std::to_string(domain) + (fraction.front() == ' ' ? "" : " ") + fraction;
        // Domain 1 is the reference, so its matrix is the identity; the twin law belongs to domain
        // 2.
        const float (&m)[3][3] = domain == 1 ? identity : law;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                std::string e = base::fmt_F(m[i][j], 8, 3);
                // Keeps neighbouring values apart: -100.000 takes all eight characters and would
                // otherwise run into the number before it.
                if (e.front() != ' ') e = " " + e;
                row += e;
            }
        rows.push_back(row);
    }
    return rows;
}

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;

void out(std::string_view t) { write_archive_line(t); }
void item(std::string_view name, std::string_view value) { write_archive_item(name, cif_item_value(value)); }
// A name line: the name and its padding, written as they are.
void name_line(std::string_view name) { base::write_line(CIF_MODULE::CIF_UNIT, base::pad(name, 40)); }

void absolute_structure(const CIF_PARAMETER_RECORD& p) {
    name_line("_refine_ls_abs_structure_details");
    const int n = p.ABS_STRUCTURE_DETAILS_NB;
    // With no stored lines the name still needs a value, so it gets a "?" on the next line.
    if (n <= 0) {
        out("?");
    } else {
        // At most five lines are written even when the count is higher. They are copied without
        // new quoting, since they may already hold the semicolons of a text field.
        for (int i = 1; i <= n && i <= 5; ++i) out(base::trim(p.ABS_STRUCTURE_DETAILS(i)));
        // A text field cut short by the store still closes.
        const bool opened = base::starts_with(base::strip(p.ABS_STRUCTURE_DETAILS(1)), ";");
        const bool closed = n >= 2 && base::starts_with(base::strip(p.ABS_STRUCTURE_DETAILS(n <= 5 ? n : 5)), ";");
        if (opened && !closed) out(";");
    }
    item("_refine_ls_abs_structure_Flack", p.refine_ls_abs_structure_Flack);
}

void twin_loop() {
    out("");
    out("loop_");
    out("  _twin_individual.id");
    out("  _twin_individual.mass_fraction_refined");
    // Row index first, then column, the same order in which twin_rows walks the matrix. With the
    // id and the fraction this makes eleven names for the eleven values in each row.
    for (const char* ij : {"11", "12", "13", "21", "22", "23", "31", "32", "33"})
        out(std::string("  _twin_individual.twin_matrix_") + ij);
    float law[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) law[i][j] = TWIN_MODULE::TWIN_STATE.TWIN_MATRIX[0][i][j];
    for (const std::string& row : twin_rows(TWIN_MODULE::TWIN_BASF, law)) out(row);
}

}  // namespace

void WRITE_ARCHIVE_REFINEMENT() {
    WRITE_CIF_FILE("COMPUTER_PROGRAMS");
    WRITE_CIF_FILE("REFINEMENT_INFO");
    // Powder data end here; WRITE_ARCHIVE_POWDER_REFINEMENT writes their refinement items.
    if (!CIF_SINGLE_CRYSTAL) return;
    const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    name_line("_refine_ls_weighting_details");
    // Its value on the next line: a text of several lines there as a text field.
    const std::string weighting = cif_item_value(p.refine_ls_weighting_details);
    // A text field arrives with a leading line break. The name line has already ended, so the
    // break is dropped to avoid an empty line, leaving the semicolon in the first column. A
    // one-line value is indented by eight blanks instead. front() needs a text that is not empty.
    out(weighting.front() == '\n' ? weighting.substr(1) : "        " + weighting);
    item("_atom_sites_solution_primary", p.atom_sites_solution_primary);
    item("_atom_sites_solution_secondary", p.atom_sites_solution_secondary);
    item("_atom_sites_solution_hydrogens", p.atom_sites_solution_hydrogens);
    if (H_ATOMS_PRESENT) item("_refine_ls_hydrogen_treatment", p.refine_ls_hydrogen_treatment);
    item("_refine_ls_extinction_method", p.refine_ls_extinction_method);
    item("_refine_ls_extinction_coef", p.refine_ls_extinction_coef);
    item("_refine_ls_number_reflns", p.refine_ls_number_reflns);
    item("_refine_ls_number_parameters", p.refine_ls_number_parameters);
    item("_refine_ls_number_restraints", p.refine_ls_number_restraints);
    item("_refine_ls_R_factor_all", p.refine_ls_R_factor_all);
    item("_refine_ls_R_factor_gt", p.refine_ls_R_factor_gt);
    item("_refine_ls_wR_factor_ref", p.refine_ls_wR_factor_ref);
    item("_refine_ls_wR_factor_gt", p.refine_ls_wR_factor_gt);
    item("_refine_ls_goodness_of_fit_ref", p.refine_ls_goodness_of_fit_ref);
    item("_refine_ls_restrained_S_all", p.refine_ls_restrained_S_all);
    item("_refine_ls_shift/su_max", p.refine_ls_shift_su_max);
    item("_refine_ls_shift/su_mean", p.refine_ls_shift_su_mean);
    item("_refine_diff_density_max", p.refine_diff_density_max);
    const std::string min = cif_item_value(p.refine_diff_density_min);
    // Same alignment as for the reflection limits: in -0.35 the minus is in column 40 and the 0 in
    // column 41.
    write_archive_item("_refine_diff_density_min", min, base::starts_with(min, "-") ? 39 : 40);
    item("_refine_diff_density_rms", p.refine_diff_density_rms);
    // An unknown Flack parameter leaves out the details along with the parameter itself.
    if (base::strip(p.refine_ls_abs_structure_Flack) != "?") absolute_structure(p);
    if (TWIN_MODULE::TWIN_STATE.TWIN_FOR_ARCHIVE) twin_loop();
}

}  // namespace ARCHIVE_BUILDER
