// The integration-matrix sections and the refinement and geometry notes of the output CIF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The sections are CIF in a data block of their own.
::testing::AssertionResult ValidInABlock(const std::string& section) {
    // A section has no data_ line of its own, and items must stand in a data block, so one is put
    // in front before the check. The failure message ends with the section itself, so the faulty
    // text can be read there.
    const std::vector<cif_check::Error> errors = cif_check::syntax_errors("data_test\n" + section);
    if (errors.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cif_check::describe(errors) << section;
}

using Lines = std::vector<std::string>;
using CifNotes = test_support::CifSectionTest;

// Compared line by line, so the breaks, the double blanks after some full stops and the "R-" split
// at a line end all count.
const Lines kStandardNote = {
    "Refinement of F^2^ against ALL reflections.  The weighted R-factor wR and",
    "goodness of fit S are based on F^2^, conventional R-factors R are based",
    "on F, with F set to zero for negative F^2^. The threshold expression of",
    "F^2^ > 2sigma(F^2^) is used only for calculating R-factors(gt) etc. and is",
    "not relevant to the choice of reflections for refinement.  R-factors based",
    "on F^2^ are statistically about twice as large as those based on F, and R-",
    "factors based on ALL data will be even larger.",
};
// Each name is padded to 40 characters, so the values line up in column 41.
const Lines kLsItems = {"_refine_ls_structure_factor_coef        Fsqd", "_refine_ls_matrix_type                  full",
                        "_refine_ls_weighting_scheme             calc"};

// An empty line in the output has to be passed as {""}; an empty list would add nothing.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

// The nine numbers run column by column: 11, 21, 31, then 12. The one off-diagonal value makes a
// transposed matrix show, as it would then stand in the second line, UB_21.
TEST_F(CifNotes, IntegrationMatricesOfTheIdentity) {
    for (int i = 1; i <= 3; ++i) UB_MATRIX_VALUES(i, i) = 1.0f;
    UB_MATRIX_KNOWN = true;
    UB_MATRIX_VALUES(1, 2) = -0.0123456f;  // UB_12: the fourth line
    const Lines numbers = {"_diffrn_orient_matrix_UB_11   1.0000000", "_diffrn_orient_matrix_UB_21   0.0000000",
                           "_diffrn_orient_matrix_UB_31   0.0000000", "_diffrn_orient_matrix_UB_12  -0.0123456",
                           "_diffrn_orient_matrix_UB_22   1.0000000", "_diffrn_orient_matrix_UB_32   0.0000000",
                           "_diffrn_orient_matrix_UB_13   0.0000000", "_diffrn_orient_matrix_UB_23   0.0000000",
                           "_diffrn_orient_matrix_UB_33   1.0000000"};
    // The name takes 27 characters and the number, right-aligned, the other 12.
    for (const std::string& line : numbers) EXPECT_EQ(line.size(), 39u);
    EXPECT_EQ(section_lines("MATRIX_SAINT"),
              join({banner_lines("ORIENTATION MATRIX"), {"_diffrn_orient_matrix_type   'by SAINT Bruker-AXS'"}, numbers, {""}}));
    // The same matrix again: the two sections differ in the value of the type item alone.
    EXPECT_EQ(section_lines("MATRIX_CRYSALIS"),
              join({banner_lines("ORIENTATION MATRIX"),
                    {"_diffrn_orient_matrix_type   'CrysAlisPro convention (1999,Acta A55,543-557)'"}, numbers, {""}}));
    EXPECT_TRUE(ValidInABlock(section("MATRIX_SAINT")));
    // A value that does not fit its field.
    UB_MATRIX_VALUES(3, 3) = 123.0f;
    // Index 14 is the last matrix line: five of banner, one of type, then the ninth number. With
    // seven decimals 123.0000000 needs eleven characters, one more than the ten that -0.0123456
    // just fills, so asterisks take its place.
    EXPECT_EQ(section_lines("MATRIX_SAINT")[14], "_diffrn_orient_matrix_UB_33  **********");
    // A matrix the files did not give whole is written unknown.
    UB_MATRIX_KNOWN = false;
    const Lines unknown = section_lines("MATRIX_SAINT");
    // Stops here on a wrong length, since the loop below indexes up to 14.
    ASSERT_EQ(unknown.size(), 16u);
    // From position 28, past the name and one blank, eleven characters remain, so the "?" stands
    // where the last decimal would.
    for (std::size_t i = 6; i < 15; ++i) EXPECT_EQ(unknown[i].substr(28), "          ?") << unknown[i];
}

// The flags add up through this test: each step keeps those set before it, so the order of the
// steps matters.
TEST_F(CifNotes, RefinementInformation) {
    const Lines banner = banner_lines("REFINEMENT INFORMATION");
    EXPECT_EQ(section_lines("REFINEMENT_INFO"),
              join({banner, {"_refine_special_details", ";"}, kStandardNote, {";"}, kLsItems}));

    TWINNED_CRYSTAL = true;
    // The twin sentence takes the place of the standard note; the refinement items after it stay.
    const Lines twinned = join({banner, {"_refine_special_details", ";", "Refined as a 2-component twin.", ";"}, kLsItems});
    EXPECT_EQ(section_lines("REFINEMENT_INFO"), twinned);
    INCLUDE_VRF = true;  // without expert mode: no template
    EXPECT_EQ(section_lines("REFINEMENT_INFO"), twinned);

    // The reply template names the sample read ("?" when none was).
    EXPERT_MODE = true;
    // The template goes between the closed details field and the refinement items, and its name
    // line opens a text field of its own.
    const auto with_vrf = [&](const std::string& name) {
        return join({banner,
                     {"_refine_special_details", ";", "Refined as a 2-component twin.", ";", "",
                      "# start Validation Reply Form", name, ";", "PROBLEM: ", "RESPONSE:", "blablabla", ";",
                      "# end Validation Reply Form", ""},
                     kLsItems});
    };
    EXPECT_EQ(section_lines("REFINEMENT_INFO"), with_vrf("_vrf_PLATxxx_?"));
    // The trailing blanks must not reach the data name: "job1   " ends it as "_job1".
    CIF_PARAMETER.sample_ID = "job1   ";
    EXPECT_EQ(section_lines("REFINEMENT_INFO"), with_vrf("_vrf_PLATxxx_job1"));
    EXPECT_TRUE(ValidInABlock(section("REFINEMENT_INFO")));

    // Powder: two one-line text fields, no refinement items; the name lines keep their blanks.
    CIF_SINGLE_CRYSTAL = false;
    // The twin, template and expert flags are still set, yet none of their text is expected:
    // powder outweighs them.
    CIF_powder = true;
    EXPECT_EQ(section_lines("REFINEMENT_INFO"),
              join({banner,
                    {"_refine_special_details               ", "; ?", ";", "", "_pd_proc_ls_special_details            ",
                     "; ?", ";", ""}}));
    EXPECT_TRUE(ValidInABlock(section("REFINEMENT_INFO")));
}

TEST_F(CifNotes, MolecularGeometry) {
    const Lines banner = banner_lines("MOLECULAR GEOMETRY");
    const Lines lines = section_lines("MOLECULAR_GEOMETRY");
    // Nine lines follow the banner: the name, six of text and the two semicolons. The check also
    // guards the iterators below.
    ASSERT_EQ(lines.size(), banner.size() + 9);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(banner.size())), banner);
    EXPECT_EQ(test_support::after(lines, banner.size()),
              (Lines{"_geom_special_details", ";",
                     " All esds (except the esd in the dihedral angle between two l.s. planes)",
                     " are estimated using the full covariance matrix.  The cell esds are taken",
                     " into account individually in the estimation of esds in distances, angles",
                     " and torsion angles; correlations between esds in cell parameters are only",
                     " used when they are defined by crystal symmetry.  An approximate (isotropic)",
                     " treatment of cell esds is used for estimating esds involving l.s. planes.", ";"}));
    EXPECT_TRUE(ValidInABlock(section("MOLECULAR_GEOMETRY")));
    CIF_SINGLE_CRYSTAL = false;
    CIF_powder = true;
    // For powder the banner stands alone, without the note on esds.
    EXPECT_EQ(section_lines("MOLECULAR_GEOMETRY"), banner);
}
