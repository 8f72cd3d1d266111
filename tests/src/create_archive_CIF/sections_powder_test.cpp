// The powder archive: its data-collection lines and the powder refinement items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

// Runs the whole archive builder on a powder input and checks the archive it writes. The fixture
// switches the globals to powder mode, the test adds a chi-square item to job.cif, and run() then
// produces mirvante_archive.cif, which is read back as lines. One block is compared line for line
// with a fixed list, and the rest is probed for lines that must or must not be there. The globals
// and job.cif have to be in place before run(), since the archive is built from them.
class PowderSectionTest : public ArchiveRunTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the powder settings below are laid over the state it
        // prepares and are not overwritten by it.
        ArchiveRunTest::SetUp();
        CIF_powder = true;
        CIF_SINGLE_CRYSTAL = false;
        NB_INPUT_CIF_FILE = 1;
        // The program texts a powder CIF gives the computing block (which writes no value
        // without them).
        auto& d = CIF_PARAMETER_DEVICE;
        d.NB_COMPUTING_DATA_COLLECTION = d.NB_COMPUTING_CELL_REFINEMENT = 1;
        // The arrays count from 1, so entry 1 goes with the count of 1 set above. The quotes
        // belong to the stored value: a CIF value that holds a blank needs them.
        d.COMPUTING_DATA_COLLECTION_STRING(1) = "'DIFFRAC plus'";
        d.COMPUTING_CELL_REFINEMENT_STRING(1) = "'KESTRANE'";
    }
};

// The expected block in full, blank lines and padding included. Names are padded to 40 columns, so
// a value starts in column 41. A question mark is the CIF mark for an unknown value; only the
// chi-square, the goodness of fit and the number of parameters carry numbers here.
const std::vector<std::string> kPowderItems = {
    "",
    "# Definition of non standard CIF items (Reliability indices used in KESTRANE)",
    "",
    "loop_",
    "_publ_manuscript_incl_extra_item",
    "_publ_manuscript_incl_extra_info",
    "_publ_manuscript_incl_extra_defn",
    "#      Name                               Explanation                 Standard?",
    "#     ------                              -----------                 ---------",
    " '_pd_proc_ls_prof_cR_factor'    'Prof. R-factor CORRECTED for background'   no",
    " '_pd_proc_ls_prof_cwR_factor'   'wProf.R-factor CORRECTED for background'   no",
    " '_pd_proc_ls_prof_cwR_expected' 'wProf.Expected CORRECTED for background'   no",
    " '_pd_proc_ls_prof_chi2'         'Chi-square for all considered points'      no",
    " '_pd_proc_ls_prof_echi2'        'Chi-2 for points with Bragg contribution'  no",
    "",
    "_pd_proc_ls_profile_function            ?",
    "_pd_proc_ls_background_function         ",
    ";  ?",
    ";",
    "_pd_proc_ls_pref_orient_corr            ?",
    "",
    "#  The following profile R-factors are NOT CORRECTED for background",
    "#  The sum is extended to all non-excluded points.",
    "#  These are the current CIF standard.",
    "_pd_proc_ls_prof_R_factor               ?",
    "_pd_proc_ls_prof_wR_factor              ?",
    "_pd_proc_ls_prof_wR_expected            ?",
    "",
    "#  The following profile R-factors are CORRECTED for background",
    "#  The sum is extended to all non-excluded points.",
    "#  These items are not in the current CIF standard, but are defined above",
    "_pd_proc_ls_prof_cR_factor              ?",
    "_pd_proc_ls_prof_cwR_factor             ?",
    "_pd_proc_ls_prof_cwR_expected           ?",
    "",
    "#  The following items are not in the CIF standard, but are defined above",
    "_pd_proc_ls_prof_chi2                   2.31",
    "_pd_proc_ls_prof_echi2                  ?",
    "_refine_ls_goodness_of_fit_all          2.31",
    "",
    "#  Items related to LS refinement       ",
    "_refine_ls_R_I_factor                   ?",
    "_refine_ls_number_reflns                ?",
    "_refine_ls_number_parameters            91",
    "_refine_ls_number_restraints            ?",
    "# The following four items apply to angular dispersive measurements.",
    "# 2theta minimum, maximum and increment (in degrees) are for the",
    "# intensities used in the refinement.",
    "",
    "_pd_proc_2theta_range_min               ?",
    "_pd_proc_2theta_range_max               ?",
    "_pd_proc_2theta_range_inc               ?",
    "_pd_proc_wavelength                     ?",
    "",
    "_pd_proc_info_excluded_regions          ?",
    "_pd_proc_info_data_reduction            ?",
};

TEST_F(PowderSectionTest, PowderItemsReplaceTheSingleCrystalOnes) {
    std::string text = test_support::read_file("job.cif");
    // Replacing zero characters inserts the item in front of the parameter count, which stays in
    // the file. Its 2.31 is what the chi2 line of kPowderItems expects.
    text.replace(text.find("_refine_ls_number_parameters"), 0, "_pd_proc_ls_prof_chi2             2.31\n");
    test_support::write_file("job.cif", text);
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    // Ties the list to the slice below: the marker is its second entry, so the block runs from at
    // - 1 up to, but not including, at + 55, which is 56 lines. A line added to the list changes
    // both bounds.
    ASSERT_EQ(kPowderItems.size(), 56u);
    const std::size_t at = line_at(a, "# Definition of non standard CIF items (Reliability indices used in KESTRANE)");
    ASSERT_LT(at + 55, a.size());
    EXPECT_EQ(std::vector<std::string>(a.begin() + static_cast<long>(at) - 1, a.begin() + static_cast<long>(at) + 55),
              kPowderItems);
    for (const std::string& l : a) {
        // A search by rfind from position 0 can match only at the start of the line, so these are
        // prefix tests: _diffrn_radiation_type is refused while _diffrn_radiation_probe may stay.
        for (const char* single : {"_cell_measurement_wavelength", "_diffrn_orient_matrix", "_exptl_crystal_density",
                                   "_diffrn_reflns_", "_reflns_", "_refine_ls_weighting_details",
                                   "_diffrn_radiation_type", "_diffrn_radiation_source"})
            EXPECT_NE(l.rfind(single, 0), 0u) << l;
    }
    EXPECT_TRUE(has_line(a, "_pd_instr_location                      ?"));
    EXPECT_TRUE(has_line(a, "# other than the authors' home institution, e.g. when neutron or synchrotron"));
    // The value is not fixed here: it is cut from column 41 of the line after the wavelength and
    // put behind the padded probe name. The search then finds that line only if the probe item
    // directly follows the wavelength.
    const std::size_t probe = line_at(a, "_diffrn_radiation_probe                 " +
                                             std::string(a[line_at(a, "_diffrn_radiation_wavelength            0.71073") + 1]
                                                             .substr(40)));
    ASSERT_LT(probe + 3, a.size());
    EXPECT_EQ(a[probe + 1].rfind("_diffrn_source                          ", 0), 0u) << a[probe + 1];
    EXPECT_EQ(a[probe + 2].rfind("_diffrn_source_type                     ", 0), 0u) << a[probe + 2];
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

}  // namespace
