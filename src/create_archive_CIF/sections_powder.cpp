// The powder refinement items of the archive, in place of the single-crystal ones.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"

namespace ARCHIVE_BUILDER {

namespace {

// Writes the powder refinement items of the archive in one straight pass, from the profile
// function through the R-factors to the 2theta range and data reduction. Profile values come from
// CIF_POWDER and the least-squares counts from CIF_PARAMETER; both must be filled before the call.
// Neither record is changed. The order of the calls is the layout of the archive, and the comment
// lines describe the items that follow them, so the two have to move together.
void out(std::string_view t) { write_archive_line(t); }
void item(std::string_view name, std::string_view value) { write_archive_item(name, cif_item_value(value)); }

}  // namespace

void WRITE_ARCHIVE_POWDER_REFINEMENT() {
    const auto& p = CIF_POWDER_MODULE::CIF_POWDER;
    const auto& c = GLOBAL_VARIABLES::CIF_PARAMETER;
    out("");
    out("# Definition of non standard CIF items (Reliability indices used in KESTRANE)");
    out("");
    // A loop of three columns: each row below must supply exactly a name, an explanation and a yes
    // or no. The quotes keep an explanation with blanks as one value, and the two lines starting
    // with # are comments that a CIF reader skips.
    out("loop_");
    out("_publ_manuscript_incl_extra_item");
    out("_publ_manuscript_incl_extra_info");
    out("_publ_manuscript_incl_extra_defn");
    out("#      Name                               Explanation                 Standard?");
    out("#     ------                              -----------                 ---------");
    // These five names are the ones written further down as cR, cwR, cwR_expected, chi2 and echi2.
    // A further non-standard item needs its own row here as well.
    out(" '_pd_proc_ls_prof_cR_factor'    'Prof. R-factor CORRECTED for background'   no");
    out(" '_pd_proc_ls_prof_cwR_factor'   'wProf.R-factor CORRECTED for background'   no");
    out(" '_pd_proc_ls_prof_cwR_expected' 'wProf.Expected CORRECTED for background'   no");
    out(" '_pd_proc_ls_prof_chi2'         'Chi-square for all considered points'      no");
    out(" '_pd_proc_ls_prof_echi2'        'Chi-2 for points with Bragg contribution'  no");
    out("");
    item("_pd_proc_ls_profile_function", p.pd_proc_ls_profile_function);
    // The name stands alone on its line because its value follows as a text field.
    base::write_line(CIF_MODULE::CIF_UNIT, base::pad("_pd_proc_ls_background_function", 40));
    std::string background = base::strip(p.pd_proc_ls_background_function);
    // Keeps the text field from being empty: an absent function is written as unknown.
    if (background.empty()) background = "?";
    // The semicolon in the first column opens the field and the text starts on the same line, so
    // "Linear" becomes ";  Linear". The lone semicolon that follows closes it.
    out(";  " + background);
    out(";");
    item("_pd_proc_ls_pref_orient_corr", p.pd_proc_ls_pref_orient_corr);
    out("");
    out("#  The following profile R-factors are NOT CORRECTED for background");
    out("#  The sum is extended to all non-excluded points.");
    out("#  These are the current CIF standard.");
    item("_pd_proc_ls_prof_R_factor", p.pd_proc_ls_prof_R_factor);
    item("_pd_proc_ls_prof_wR_factor", p.pd_proc_ls_prof_wR_factor);
    item("_pd_proc_ls_prof_wR_expected", p.pd_proc_ls_prof_wR_expected);
    out("");
    out("#  The following profile R-factors are CORRECTED for background");
    out("#  The sum is extended to all non-excluded points.");
    out("#  These items are not in the current CIF standard, but are defined above");
    item("_pd_proc_ls_prof_cR_factor", p.pd_proc_ls_prof_cR_factor);
    item("_pd_proc_ls_prof_cwR_factor", p.pd_proc_ls_prof_cwR_factor);
    item("_pd_proc_ls_prof_cwR_expected", p.pd_proc_ls_prof_cwR_expected);
    out("");
    out("#  The following items are not in the CIF standard, but are defined above");
    // This field is also the source of _refine_ls_goodness_of_fit_all below, so the two items
    // always carry the same value.
    item("_pd_proc_ls_prof_chi2", p.pd_proc_ls_prof_chi2);
    item("_pd_proc_ls_prof_echi2", p.pd_proc_ls_prof_echi2);
    // The goodness of fit is the chi-square itself, as the Rietveld program reports it.
    item("_refine_ls_goodness_of_fit_all", p.pd_proc_ls_prof_chi2);
    out("");
    base::write_line(CIF_MODULE::CIF_UNIT, "#  Items related to LS refinement       ");
    // From here the values come from the general parameter record. WRITE_ARCHIVE_REFINEMENT writes
    // the same three counts of reflections, parameters and restraints, but only for a single
    // crystal.
    item("_refine_ls_R_I_factor", c.refine_ls_R_I_factor);
    item("_refine_ls_number_reflns", c.refine_ls_number_reflns);
    item("_refine_ls_number_parameters", c.refine_ls_number_parameters);
    item("_refine_ls_number_restraints", c.refine_ls_number_restraints);
    out("# The following four items apply to angular dispersive measurements.");
    out("# 2theta minimum, maximum and increment (in degrees) are for the");
    out("# intensities used in the refinement.");
    out("");
    // The range, its step and the wavelength are copied as texts; nothing here checks that the
    // step fits between the two limits.
    item("_pd_proc_2theta_range_min", p.pd_proc_2theta_range_min);
    item("_pd_proc_2theta_range_max", p.pd_proc_2theta_range_max);
    item("_pd_proc_2theta_range_inc", p.pd_proc_2theta_range_inc);
    item("_pd_proc_wavelength", p.pd_proc_wavelength);
    out("");
    item("_pd_proc_info_excluded_regions", p.pd_proc_info_excluded_regions);
    item("_pd_proc_info_data_reduction", p.pd_proc_info_data_reduction);
}

}  // namespace ARCHIVE_BUILDER
