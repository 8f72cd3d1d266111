// The refinement and geometry notes of the archive CIF.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The unit is looked up at each call, so a line goes to whichever CIF target is current at that
// moment.
void out(std::string_view line) { base::write_line(CIF_MODULE::CIF_UNIT, line); }

// These lines are written between two ";" lines as a CIF text field, so none of them may begin
// with ";": in column 1 it would close the field early.
constexpr std::array<std::string_view, 7> kRefinementNote = {
    "Refinement of F^2^ against ALL reflections.  The weighted R-factor wR and",
    "goodness of fit S are based on F^2^, conventional R-factors R are based",
    "on F, with F set to zero for negative F^2^. The threshold expression of",
    "F^2^ > 2sigma(F^2^) is used only for calculating R-factors(gt) etc. and is",
    "not relevant to the choice of reflections for refinement.  R-factors based",
    "on F^2^ are statistically about twice as large as those based on F, and R-",
    "factors based on ALL data will be even larger.",
};

constexpr std::array<std::string_view, 6> kGeometryNote = {
    " All esds (except the esd in the dihedral angle between two l.s. planes)",
    " are estimated using the full covariance matrix.  The cell esds are taken",
    " into account individually in the estimation of esds in distances, angles",
    " and torsion angles; correlations between esds in cell parameters are only",
    " used when they are defined by crystal symmetry.  An approximate (isotropic)",
    " treatment of cell esds is used for estimating esds involving l.s. planes.",
};

}  // namespace

namespace CIF_SECTIONS {

// The flag CIF_SINGLE_CRYSTAL picks one of two forms: without it, two unknown text fields and an
// early return, so the three _refine_ls items at the end are written for a single crystal only.
void refinement_info(std::string_view) {
    WRITE_CIF_SECTION("REFINEMENT INFORMATION");
    if (!CIF_SINGLE_CRYSTAL) {
        // Two text fields whose only line is " ?"; the name lines keep their trailing blanks.
        out(base::pad("_refine_special_details", 38));
        out("; ?");
        out(";");
        out("");
        out(base::pad("_pd_proc_ls_special_details", 39));
        out("; ?");
        out(";");
        out("");
        return;
    }
    out("_refine_special_details");
    out(";");
    // A twin gets this one sentence in place of the whole note; the ";" lines around the branch
    // are shared, so each branch must write text only.
    if (TWINNED_CRYSTAL) {
        out("Refined as a 2-component twin.");
    } else {
        for (std::string_view line : kRefinementNote) out(line);
    }
    out(";");
    // Both flags are needed for this block. The identifier is trimmed because it forms the end of
    // the data name.
    if (INCLUDE_VRF && EXPERT_MODE) {
        out("");
        out("# start Validation Reply Form");
        out("_vrf_PLATxxx_" + base::trim(CIF_PARAMETER.sample_ID));
        out(";");
        out("PROBLEM: ");
        out("RESPONSE:");
        out("blablabla");
        out(";");
        out("# end Validation Reply Form");
        out("");
    }
    // Padding to 40 columns starts each value in column 41: this name has 32 characters, so 8
    // blanks follow it.
    out(base::pad("_refine_ls_structure_factor_coef", 40) + "Fsqd");
    out(base::pad("_refine_ls_matrix_type", 40) + "full");
    out(base::pad("_refine_ls_weighting_scheme", 40) + "calc");
}

void molecular_geometry(std::string_view) {
    WRITE_CIF_SECTION("MOLECULAR GEOMETRY");
    // The test comes after the heading, so without a single crystal the section is its frame
    // alone.
    if (!CIF_SINGLE_CRYSTAL) return;
    out("_geom_special_details");
    out(";");
    for (std::string_view line : kGeometryNote) out(line);
    out(";");
}

}  // namespace CIF_SECTIONS
