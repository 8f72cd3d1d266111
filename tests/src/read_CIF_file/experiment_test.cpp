// The experiment and refinement items of a structure CIF: the fetches of each mode and the
// values of a published CIF, the rules for numbers, volume and absolute-structure details on
// small files, the hydrogen treatment of atom-site loops, and the line count down to the
// cell volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;

constexpr int kUnit = 61;
const std::string kPublished = std::string(MIRVANTE_TEST_DATA) + "/cif/cu3182sup1.cif";

std::string shown(const std::string& text) { return text.empty() ? "   " : "  " + text; }

class ExperimentItemsTest : public test_support::AppTest {
protected:
    // Reads the file as READ_CIF does: the unit opened by the caller, closed afterwards.
    void read(const std::string& name) {
        ASSERT_EQ(base::open_unit(kUnit, name, base::OpenMode::Old), 0);
        READ_CIF_INPUT_FILE_VQ(kUnit, name);
        base::close_unit(kUnit);
    }
    void read_text(const std::string& content) {
        test_support::write_file("items.cif", content);
        read("items.cif");
    }
};

TEST_F(ExperimentItemsTest, TwentyOneFetchesWithoutArchiveAndNinetyWhenBuildingOne) {
    DEBUG_LEVEL_3 = true;
    OPEN_DEBUG_FILE();
    const auto fetched = [] {
        base::flush_unit(DEBUG_UNIT);
        std::vector<std::string> items;
        for (const std::string& l : lines_of(test_support::read_file("mirvante_debug.txt")))
            if (l.find("...get_champ_value (") != std::string::npos) items.push_back(l.substr(l.find('(')));
        return items;
    };
    read(kPublished);
    const std::vector<std::string> plain = fetched();
    EXPECT_EQ(plain.size(), 21u);
    EXPECT_EQ(plain.front(), "(_database_code_icsd)");
    EXPECT_EQ(plain.back(), "(_cell_volume)");

    KEYWORD_CREATE_ARCHIVE = true;
    read(kPublished);
    const std::vector<std::string> all = fetched();
    // The moiety formula among them.
    ASSERT_EQ(all.size(), 21u + 90u);
    const std::vector<std::string> archive(all.begin() + 21, all.end());
    EXPECT_EQ(std::vector<std::string>(archive.begin(), archive.begin() + 21), plain);
    // Both wavelength items are fetched twice: once for the wavelength, once as texts.
    EXPECT_EQ(std::set<std::string>(archive.begin(), archive.end()).size(), 88u);
    EXPECT_EQ(archive[21], "(_exptl_crystal_density_meas)");
    EXPECT_EQ(archive.back(), "(_shelx_fab_checksum)");
    EXPECT_EQ(std::count(archive.begin(), archive.end(), "(_chemical_formula_moiety)"), 1);
}

TEST_F(ExperimentItemsTest, APublishedCifGivesItsExperimentAndRefinementValues) {
    LOCK_wave_value = 0.0f;  // the wavelength as the file writes it, not Mo K-alpha1
    read(kPublished);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "0.71073");
    EXPECT_TRUE(KEYWORD_ZUNIT);
    EXPECT_FLOAT_EQ(Z_UNIT, 8.0f);
    EXPECT_EQ(MOLECULE.Z_UNIT, 8);
    EXPECT_EQ(MOLECULE.FORMULA, "C17 H20 N4 O5");
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_EQ(CRYSTAL.SIZE, (std::array<float, 3>{0.19f, 0.16f, 0.09f}));
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.09f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.19f);
    // The file's volume, which the CIF writers write while the cell is the file's.
    EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().value, 3291.9f);
    EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().esd, 0.2f);
    EXPECT_EQ(CIF_PARAMETER.cell_volume, "3291.9(2)");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "I");
    EXPECT_EQ(CIF_PARAMETER.audit_creation_method, "SHELXL-97");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "plate");
    EXPECT_EQ(CIF_PARAMETER.cell_length_c, "41.2346(16)");
    EXPECT_EQ(CIF_PARAMETER.refine_ls_R_factor_gt, "?");  // no archive, no XtaLAB
    EXPECT_EQ(CRYSTAL.exptl_crystal_F_000, "?");

    // With the default lock the wavelength becomes the anode's.
    MIRVANTE_INIT();
    read(kPublished);
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.70932f);

    KEYWORD_CREATE_ARCHIVE = true;
    read(kPublished);
    EXPECT_EQ(CIF_PARAMETER.refine_ls_R_factor_gt, "0.0453");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_av_sigmaI_netI, "0.0500");
    // The older name of R(sigma) gives the current one its value.
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_av_unetI_netI, "0.0500");
    EXPECT_EQ(CIF_PARAMETER.refine_ls_weighting_details,
              "'calc w=1/[\\s^2^(Fo^2^)+(0.0414P)^2^+1.1870P] where P=(Fo^2^+2Fc^2^)/3'");
    EXPECT_EQ(CIF_PARAMETER.refine_ls_hydrogen_treatment, "mixed");  // four hydrogen atoms are not calc
    EXPECT_TRUE(H_ATOMS_PRESENT);
    EXPECT_EQ(CIF_PARAMETER.ABS_STRUCTURE_DETAILS(1), "'Established by known chemical absolute configuration'");
    EXPECT_EQ(ABS_STRUCTURE_DETAILS_NB, 1);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_structure_refinement, "SHELXTL (Sheldrick, 2008)");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffracto_radiation_source, "'fine-focus sealed tube'");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffracto_temperature, "100(2)");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "24.51");
    EXPECT_EQ(CRYSTAL.exptl_crystal_density_method, "'not measured'");
    EXPECT_EQ(CRYSTAL.exptl_crystal_density_meas, "?");
    EXPECT_EQ(SADABS.MU, "0.109");
    EXPECT_EQ(CIF_PARAMETER.refine_ls_shift_su_max, "0.001");
}

TEST_F(ExperimentItemsTest, NumbersAreReadByTheirLeadingNumberAndTheVolumeOnlyFromThisFile) {
    KEYWORD_CREATE_ARCHIVE = true;
    LOCK_wave_value = 0.0f;
    read_text("data_one\n_cell_measurement_wavelength 1.54184(2)\n_diffrn_radiation_wavelength 0.71073\n"
              "_cell_formula_units_Z 4(1)\n_exptl_crystal_size_max 0.30(1)\n_exptl_crystal_size_mid 0.20\n"
              "_exptl_crystal_size_min 0.10\n_cell_volume 987.6(3)\n");
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.54184f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "1.54184(2)");
    EXPECT_FLOAT_EQ(Z_UNIT, 4.0f);
    EXPECT_EQ(CRYSTAL.SIZE, (std::array<float, 3>{0.30f, 0.20f, 0.10f}));
    EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().value, 987.6f);
    EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().esd, 0.3f);

    // A second file without "_cell_volume" leaves the volume of its own cell alone.
    UNIT_CELL.VOLUME = 500.0f;
    UNIT_CELL.VOLUME_ESD = 0.0f;
    read_text("data_two\n_cell_formula_units_Z 0.5\n_exptl_crystal_size_max 0.5\n_exptl_crystal_size_min 0.4\n");
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 500.0f);
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME_ESD, 0.0f);
    EXPECT_EQ(CIF_PARAMETER.cell_volume, "987.6(3)");
    EXPECT_EQ(MOLECULE.Z_UNIT, 0);
    // The maximum without a middle size: the minimum is not sought.
    EXPECT_EQ(CRYSTAL.SIZE, (std::array<float, 3>{0.5f, 0.20f, 0.10f}));
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "two");
    read_text("# no block\n  data_three\n");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "three");  // the block line may be indented
    read_text("# no block line\n");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "three");

    const struct {
        const char* text;
        float volume, esd;
    } volumes[] = {{"987(12)", 987.0f, 12.0f}, {"98.76(12)", 98.76f, 0.12f}, {"987.6", 500.0f, 0.0f}};
    for (const auto& v : volumes) {
        SCOPED_TRACE(v.text);
        UNIT_CELL.VOLUME = 500.0f;
        UNIT_CELL.VOLUME_ESD = 0.0f;
        UNIT_CELL.GIVEN_VOLUME = 0.0f;
        read_text(std::string("_cell_volume ") + v.text + "\n");
        EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().value, v.volume);
        EXPECT_FLOAT_EQ(CELL_VOLUME_WRITTEN().esd, v.esd);
        // The cell's own volume is not the file's text.
        EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 500.0f);
    }
}

TEST_F(ExperimentItemsTest, AbsoluteStructureDetailsKeepAtMostThreeTextLinesFromTheFirstFileGivingThem) {
    KEYWORD_CREATE_ARCHIVE = true;
    const struct {
        const char* field;
        std::vector<std::string> lines;
    } cases[] = {
        {";\n line one\nline two\nline three\n;\n", {";", "line one", "line two", "line three", ";"}},
        // The text on the opening line is the field's first line.
        {"; kept\none\n;\n_next_item x\n", {";", "kept", "one", ";"}},
        {";\n1\n2\n3\n4\n;\n", {";", "1", "2", "3", ";"}},
        // A field of one line that is one CIF value as it stands is kept as that value.
        {";\n1\n", {"1"}},
        {";\n  Flack (1983)\n;\n", {";", "Flack (1983)", ";"}},
        {"'Flack (1983)'\n", {"'Flack (1983)'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        MIRVANTE_INIT();
        KEYWORD_CREATE_ARCHIVE = true;
        read_text(std::string("_refine_ls_abs_structure_details\n") + c.field);
        ASSERT_EQ(ABS_STRUCTURE_DETAILS_NB, static_cast<int>(c.lines.size()));
        for (int i = 1; i <= ABS_STRUCTURE_DETAILS_NB; ++i)
            EXPECT_EQ(CIF_PARAMETER.ABS_STRUCTURE_DETAILS(i), c.lines[static_cast<std::size_t>(i - 1)]);
    }
    read_text("_refine_ls_abs_structure_details 'other'\n");
    EXPECT_EQ(CIF_PARAMETER.ABS_STRUCTURE_DETAILS(1), "'Flack (1983)'");
}

TEST_F(ExperimentItemsTest, EchoesPanelAndAFileThatCannotBeOpened) {
    EXTRACTED_CIF_ON_SCREEN = true;
    READ_CIF_CRYSTAL = true;
    read_text("_exptl_crystal_colour red\n_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n"
              "_exptl_crystal_size_min 0.10\n_cell_formula_units_Z 4\n");
    const std::string pad = std::string(48 - 23, ' ');
    EXPECT_EQ(lines_of(console()),
              (std::vector<std::string>{
                  shown("  > _exptl_crystal_colour" + std::string(48 - 21, ' ') + "extracted from items.cif [red]"),
                  shown("  > _exptl_crystal_size_max" + pad + "extracted from items.cif [0.30]"),
                  shown("  > _exptl_crystal_size_mid" + pad + "extracted from items.cif [0.20]"),
                  shown("  > _exptl_crystal_size_min" + pad + "extracted from items.cif [0.10]"),
                  shown(""), shown("    > Crystal features:"), shown(""),
                  shown("     . description : ?"), shown("     . color       : red"),
                  shown("     . size min.   :  0.100"), shown("     . size mid.   :  0.200"),
                  shown("     . size max.   :  0.300"),
                  shown("  > _cell_formula_units_Z" + std::string(48 - 21, ' ') + "extracted from items.cif [4]")}));

    READ_CIF_INPUT_FILE_VQ(kUnit, "missing.cif ");
    EXPECT_EQ(lines_of(console()), std::vector<std::string>{shown(" !! missing.cif cannot be opened !!")});
    EXPECT_FALSE(base::unit_is_open(kUnit));
}

TEST_F(ExperimentItemsTest, HydrogenTreatmentFromTheCalculationFlagsOfTheAtomSiteLoop) {
    const std::string head = "data_h\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_calc_flag\n";
    const struct {
        const char* rows;
        const char* treatment;
        bool hydrogen;
    } cases[] = {
        {"C1 C d\nH1 H calc\nH2 H c\n", "constr", true},
        {"H1 H calc\nH2 H dum\nH3 H calc\n", "mixed", true},
        {"C1 C d\nD1 D d\nHg1 Hg d\nH1 h d\n", "?", false},
        // Comments and blank lines among the rows belong to no row, as in the header.
        {"H1 H calc\n# H9 H d\n\nH2 H d\n", "mixed", true},
        // A row is made of values whatever the line ends: H2's row runs on to the next line.
        {"H1 H calc\nH2 H\nH3 H d\n", "mixed", true},
        {"loop_\n# the sites\n\t_atom_site_label\n\n_atom_site_type_symbol\n_atom_site_calc_flag\n\nH1 H calc\n", "constr", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        test_support::write_file("h.cif", std::string(c.rows).starts_with("loop_") ? "data_h\n" + std::string(c.rows) : head + c.rows);
        ASSERT_EQ(base::open_unit(kUnit, "h.cif", base::OpenMode::Old), 0);
        std::string treatment = "kept";
        H_ATOMS_PRESENT = !c.hydrogen;
        DETERMINE_H_TREATMENT(kUnit, treatment);
        EXPECT_EQ(treatment, c.treatment);
        EXPECT_EQ(H_ATOMS_PRESENT, c.hydrogen);
    }
    test_support::write_file("h.cif", "_atom_site_label C1\nloop_\n_atom_site_fract_x\n0.1\n");
    ASSERT_EQ(base::open_unit(kUnit, "h.cif", base::OpenMode::Old), 0);
    std::string treatment = "kept";
    DETERMINE_H_TREATMENT(kUnit, treatment);
    EXPECT_EQ(treatment, "kept");
}

TEST_F(ExperimentItemsTest, LinesCountedDownToTheCellVolume) {
    std::string forty;
    for (int i = 1; i < 40; ++i) forty.append("line ").append(std::to_string(i)).append("\n");
    forty += "_cell_volume 125.0(2)\n_cell_formula_units_Z 4\n";
    const struct {
        std::string content;
        int count;
    } cases[] = {
        {forty, 40},
        {"data_x\n_cell_length_a 5\n_cell_volume 125\n_cell_formula_units_Z 4\n", 3},
        {"_cell_volume\n", 1},
        {"data_x\n _cell_volume 1\n_CELL_VOLUME 1\nlast\n", 4},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        test_support::write_file("n.cif", c.content);
        int count = -1;
        NUMBER_LINES_VQ("n.cif", count);
        EXPECT_EQ(count, c.count);
        EXPECT_FALSE(base::unit_is_open(61));
    }
}

}  // namespace
