// The summary and very short summary lists of the structural report (plain text).
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/paragraphs_section.h"
#include "src/create_report/report_state.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

// The device archive is asked first, and ARCHIVE_ITEMS supplies the text only when the device
// answer is exactly "?". The comparison is made before trimming, so a "?" followed by blanks would
// count as a device value. Callers can therefore name an item without knowing which archive holds
// it.
std::string v(std::string_view item) {
    const std::string& device = ARCHIVE_DEVICE.TEXT(item);
    return base::trim(device != "?" ? device : ARCHIVE_ITEMS.TEXT(item));
}

// One leading blank plus a label field of 39 puts the values in column 41, as long as the label
// fits its field.
std::string row(std::string_view label, std::string_view value) { return " " + base::pad(label, 39) + std::string(value); }

// The lines of one row ("" for a row left out; row 24 gives several lines).
std::vector<std::string> summary_row(int n) {
    // The case numbers are row identifiers that the order tables below refer to, not positions, so
    // renumbering a case means changing both tables. A number without a case gives no lines and is
    // passed over silently.
    switch (n) {
        case 1: return {row("Diffractometer", base::trim(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT) + " (" + v("_diffrn_detector") + " detector)")};
        case 2: return {row("Radiation type", RADIATION_NAME.text + " (" + v("_diffrn_radiation_wavelength") + " A)")};
        case 3: return {row("Temperature", v("_diffrn_ambient_temperature") + " K")};
        case 4: return {row("Crystal description", v("_exptl_crystal_description"))};
        case 5: return {row("Crystal size", v("_exptl_crystal_size_min") + " x " + v("_exptl_crystal_size_mid") + " x " +
                                                v("_exptl_crystal_size_max") + " mm")};
        case 6: return {row("Crystal color", v("_exptl_crystal_colour"))};
        case 7: return {row("Theta range for data collection", v("_diffrn_reflns_theta_min") + " > " + v("_diffrn_reflns_theta_max") + " deg.")};
        case 8: return {row("(h, k, l) range", v("_diffrn_reflns_limit_h_min") + " > " + v("_diffrn_reflns_limit_h_max") + ", " +
                                                   v("_diffrn_reflns_limit_k_min") + " > " + v("_diffrn_reflns_limit_k_max") + ", " +
                                                   v("_diffrn_reflns_limit_l_min") + " > " + v("_diffrn_reflns_limit_l_max"))};
        case 9: return {row("Reflections collected / unique", v("_diffrn_reflns_number") + " / " + v("_reflns_number_total") +
                                                                  " [R(int) = " + v("_diffrn_reflns_av_R_equivalents") + "; " +
                                                                  " [R(sig) = " + v("_diffrn_reflns_av_unetI/netI") + "]")};
        case 10: return {row("Reflections [I>2sigma(I)]", v("_reflns_number_gt"))};
        case 11: return {row("Completeness to theta_max", v("_diffrn_measured_fraction_theta_max"))};
        // An empty vector, not an empty string, is what leaves a row out: write_list would print
        // an empty string as a blank line. Both branches are spelled as vectors so that the
        // conditional has one type.
        case 12: return EXPOSURE_TIME_TEXT == "?" ? std::vector<std::string>{} : std::vector{row("Total exposition time", EXPOSURE_TIME_TEXT)};
        case 13: return ROTATION_SPEED_TEXT == "?" ? std::vector<std::string>{} : std::vector{row("Exposition speed", ROTATION_SPEED_TEXT)};
        case 14: return {row("Crystal system", v("_space_group_crystal_system"))};
        case 15: return {row("Space group", v("_space_group_name_H-M_alt"))};
        case 16: return {row("Cell parameters", v("_cell_length_a") + " " + v("_cell_length_b") + " " + v("_cell_length_c") + " A, " +
                                                    v("_cell_angle_alpha") + " " + v("_cell_angle_beta") + " " + v("_cell_angle_gamma") + " deg.")};
        case 17: return {row("Volume", v("_cell_volume") + " A^3")};
        case 18: return {row("Empirical formula", v("_chemical_formula_sum"))};
        case 19: return {row("Moiety    formula", v("_chemical_formula_moiety"))};
        case 20: return {row("Formula weight", v("_chemical_formula_weight") + " g/mol")};
        case 21: return {row("Z, Calculated density", v("_cell_formula_units_Z") + ", " + v("_exptl_crystal_density_diffrn") + " g.cm-3")};
        case 22: return {row("Absorption coefficient", v("_exptl_absorpt_coefficient_mu") + " mm-1")};
        case 23: return {row("F(000)", v("_exptl_crystal_F_000"))};
        case 24:
            if (!SQUEEZE_APPLIED) return {};
            // The closing "" is written as an empty line and sets the block apart from row 25,
            // which follows it in SUMMARY_ORDER.
            return {row("Squeezed data", "yes"), "    " + base::trim(SOLVENT_VOLUME_LINE), "    " + base::trim(SOLVENT_ELECTRONS_LINE), ""};
        case 25: return {row("Data / restraints / parameters", v("_reflns_number_total") + " / " + v("_refine_ls_number_restraints") +
                                                                   " / " + v("_refine_ls_number_parameters"))};
        case 26: return {row("Goodness-of-fit", v("_refine_ls_goodness_of_fit_ref"))};
        case 27: return {row("Final R indices [I>2sigma(I)]", "R1  = " + v("_refine_ls_R_factor_gt") + ", wR2  = " + v("_refine_ls_wR_factor_gt"))};
        case 28: return {row("Final R indices [all data]", "R1  = " + v("_refine_ls_R_factor_all") + ", wR2  = " + v("_refine_ls_wR_factor_ref"))};
        case 29: return {row("Delta rho", v("_refine_diff_density_min") + " / " + v("_refine_diff_density_max") + "  e.A^-3")};
        case 30: {
            const std::string flack = v("_refine_ls_abs_structure_Flack");
            // Testing the first character also drops values such as "?(1)". An empty value is not
            // treated as unknown and still prints its label.
            if (!flack.empty() && flack[0] == '?') return {};
            return {row("Flack parameter", flack)};
        }
        default: return {};
    }
}

// Row numbers, 0 for an empty line.
constexpr int SUMMARY_ORDER[] = {0, 0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15, 16, 17, 0,
                                 18, 19, 20, 21, 22, 23, 0, 24, 25, 26, 27, 28, 29, 30, 0};
// The shorter list leaves out rows 4 to 8, 12, 13, 24, 26 and 30, and moves the reflection counts
// (9, 25, 10, 11) behind the formula block.
constexpr int VSS_ORDER[] = {1, 2, 3, 0, 14, 15, 16, 17, 0, 18, 19, 20, 21, 22, 23, 0, 9, 25, 10, 11, 0, 27, 28, 29, 0};

// The array length is deduced from the argument, so the two lists can differ in length without a
// count being passed along.
template <std::size_t N>
void write_list(int unit, const int (&order)[N], std::string_view kind) {
    for (const int n : order) {
        // Zero has to be caught here, because summary_row(0) would fall to its default and give no
        // line at all.
        if (n == 0) {
            base::write_line(unit, "");
            continue;
        }
        // A row that is left out does not take its neighbouring blank lines with it: without a
        // Flack value, the 0 after row 30 in SUMMARY_ORDER still prints.
        for (const std::string& line : summary_row(n)) base::write_line(unit, line);
    }
    // This runs once the whole list is out. Both strings start from preset texts and last only for
    // this call; kind tells the reader which of the two reports it is working for.
    if (CHECKCIF_FILE_EXIST) {
        std::string levels = "GGGG", counts = "A999-B999-C999-G999";
        READ_CHECKCIF_HTML(kind, levels, counts);
    }
}

}  // namespace

// The two flags are independent, so one run can write both lists, one or neither. Nothing here
// opens or closes the units, so they must be ready before the call.
void report_summaries() {
    using namespace GLOBAL_VARIABLES;
    if (REPORT_KIND_SUMM) write_list(SUMM_UNIT, SUMMARY_ORDER, "SUMM");
    if (REPORT_KIND_VSS) write_list(VSS_UNIT, VSS_ORDER, "VSS");
}

}  // namespace STRUCTURAL_REPORT_MODULE
