// The sections that CIF_EXTRACT prints, chosen by the kind of the CIF: this program's
// archive (boxed titles), its experiment description, a SHELXL CIF, or any other CIF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/read_CIF_file/cif_extract.h"
#include "tests/src/read_CIF_file/cif_extract_fixture.h"

namespace {

using test_support::join;

const std::string kDash = "#" + std::string(78, '-') + "#";

// A boxed title line of 80 columns, the text centred.
std::string title(const std::string& text) {
    std::string line = "#" + std::string((80 - text.size()) / 2 - 1, ' ') + text;
    line.resize(79, ' ');
    return line + "#";
}
std::vector<std::string> box(const std::string& text) { return {kDash, title(text), kDash}; }

// An archive of this program, its header box first.
std::vector<std::string> archive_cif() {
    const std::string hashes(80, '#');
    return join({{hashes, "#  Date of archive creation: 28-12-2026 at 10:00:00" + std::string(28, ' ') + "#", hashes,
                  "data_s42"},
                 box("SPACE GROUP AND UNIT CELL INFORMATION"),
                 {"_space_group_crystal_system       monoclinic", "_space_group_name_H-M_alt         'P 21/c'",
                  "_space_group_IT_number            14", "_cell_length_a                    5.000(1)"},
                 box("ORIENTATION MATRIX"),
                 {"_diffrn_orient_matrix_UB_11       0.1"},
                 box("CRYSTAL INFORMATION"),
                 {"_exptl_crystal_description        prism"},
                 box("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS"),
                 {"loop_", " _atom_type_symbol", " C", "", "loop_", " _atom_site_label", " C1", "", "loop_",
                  " _atom_site_disorder_assembly", " A", "", "loop_", " _atom_site_aniso_label", " C1"}});
}

class SectionsTest : public test_support::CifExtractTest {};

TEST_F(SectionsTest, ArchiveSectionsStartAtTheirBoxedTitles) {
    cif(archive_cif());
    const std::string sep = "#------------------------------------------------------------------------------#";
    CIF_EXTRACT_FROM_CIF("CELL");
    // Up to the line before the first of CRYSTAL INFORMATION and ORIENTATION MATRIX.
    EXPECT_EQ(console(), lines({"", sep, title("SPACE GROUP AND UNIT CELL INFORMATION"), kDash,
                                "_space_group_crystal_system       monoclinic",
                                "_space_group_name_H-M_alt         'P 21/c'", "_space_group_IT_number            14",
                                "_cell_length_a                    5.000(1)", kDash}));
    // Before the third "loop_", although the displacement loop has not come yet.
    CIF_EXTRACT_FROM_CIF("ATOMS");
    EXPECT_EQ(console(), lines({"", sep, title("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS"), kDash, "loop_",
                                " _atom_type_symbol", " C", "", "loop_", " _atom_site_label", " C1", ""}));
    CIF_EXTRACT_FROM_CIF("SG");
    EXPECT_EQ(console(), lines({"", sep, "_space_group_name_H-M_alt         'P 21/c'"}));
}

// Each request chooses its texts afresh: nothing is left from the request before.
TEST_F(SectionsTest, ARequestWithoutTextsForTheKindFindsNothing) {
    cif(archive_cif());
    CIF_EXTRACT_FROM_CIF("SG");
    console();
    cif({"data_x", "_space_group_name_H-M_alt 'P 21/c'", "_space_group_IT_number 14"});
    CIF_EXTRACT_FROM_CIF("SG");
    EXPECT_EQ(console(), test_support::framed(" Requested string (SG) not present in the input CIF file !"));

    // An archive that is also a SHELXL CIF: the SHELXL texts, no archive end text.
    cif(join({{"# Date of archive creation: 28-12-2026", "data_s42", "_shelx_SHELXL_version_number 2019/3"},
              {"_diffrn_ambient_temperature 100", "_diffrn_source_current 50", "_diffrn_reflns_number 1000"}}));
    CIF_EXTRACT_FROM_CIF("DEVICE");
    EXPECT_EQ(console(), lines({"", "#------------------------------------------------------------------------------#",
                                "_diffrn_ambient_temperature 100", "_diffrn_source_current 50"}));
}

TEST_F(SectionsTest, OtherCifsAreCutAtItemNames) {
    cif({"data_x", "_chemical_formula_sum 'C6 H6'", "_chemical_formula_weight 78.1",
         "  _space_group_crystal_system monoclinic   ", "  _cell_length_a 5.0", "_cell_measurement_reflns_used 99",
         "_space_group_crystal_system triclinic", "_cell_measurement_reflns_used 5"});
    // Only the first section; the start line left-adjusted, the others as read; no separator.
    CIF_EXTRACT_FROM_CIF("CELL");
    EXPECT_EQ(console(), lines({"", "_space_group_crystal_system monoclinic", "  _cell_length_a 5.0"}));
    CIF_EXTRACT_FROM_CIF("CHEM");
    EXPECT_EQ(console(),
              test_support::framed(" Requested string (CHEMICAL INFORMATION) not present in the input CIF file !"));
    cif({"data_x", "_shelx_SHELXL_version_number 2019/3", "_chemical_formula_sum 'C6 H6'",
         "_chemical_formula_weight 78.1"});
    // A start line followed by its end line: the start line alone, no message.
    CIF_EXTRACT_FROM_CIF("CHEM");
    EXPECT_EQ(console(), lines({"", "_chemical_formula_sum 'C6 H6'"}));
}

TEST_F(SectionsTest, ExperimentDescription) {
    cif(join({{"#  CIF file created by MIRVANTE  #", "data_import"}, box("DATA COLLECTION"),
              {"_diffrn_measurement_device_type  'D8 VENTURE Bruker AXS'", "_diffrn_detector  'PHOTON III'"},
              box("DATA REDUCTION"), {"_computing_data_reduction  'SAINT'"}}));
    const std::string sep = "#------------------------------------------------------------------------------#";
    // Not ended by the device type: that end text holds in an archive only.
    CIF_EXTRACT_FROM_CIF("ACQ");
    EXPECT_EQ(console(), lines({"", sep, title("DATA COLLECTION"), kDash,
                                "_diffrn_measurement_device_type  'D8 VENTURE Bruker AXS'",
                                "_diffrn_detector  'PHOTON III'", kDash}));
    // DEVICE takes the second DATA COLLECTION line of such a CIF.
    CIF_EXTRACT_FROM_CIF("DEVICE");
    EXPECT_EQ(console(),
              test_support::framed(" Requested string (DATA COLLECTION) not present in the input CIF file !"));
}

}  // namespace
