// The geometry loops of a refinement CIF in the forms database copies give them, through the
// deposition road: the archive, the completed archive, the global CIF and the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::lines_of;
using test_support::section;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A P 1 structure of three atoms, as a database entry writes it.
const std::string kStructure = R"(data_geom
_chemical_formula_sum            'C N O'
_chemical_formula_weight         42.02
_symmetry_space_group_name_H-M   'P 1'
_symmetry_Int_Tables_number      1
_cell_length_a                   5.000(1)
_cell_length_b                   6.000(1)
_cell_length_c                   7.000(1)
_cell_angle_alpha                90
_cell_angle_beta                 90
_cell_angle_gamma                90
_cell_volume                     210.0(1)
_cell_formula_units_Z            1
loop_
_symmetry_equiv_pos_as_xyz
x,y,z
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_U_iso_or_equiv
C1 C 0.1000(2) 0.2000(2) 0.3000(2) 0.020(1)
O1 O 0.3000(2) 0.2000(2) 0.3000(2) 0.025(1)
N1 N 0.1000(2) 0.4000(2) 0.3000(2) 0.022(1)
)";

// The archive built from the input, its completion and the global CIF that gathers it, each
// read by gemmi and PyCifRW.
struct Road {
    RunResult archive;
    std::string archive_text;
    std::vector<std::pair<std::string, cif_reader::Reading>> readings;
};

Road deposition_road(const Folder& dir, const std::string& input) {
    dir.write("job.cif", input);
    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    EXPECT_EQ(run.completion.status, 0) << run.completion.out;
    EXPECT_EQ(run.global.status, 0) << run.global.out;
    Road road{run.archive, dir.text("mirvante_archive.cif"), {}};
    for (const char* written : test_support::kDepositionFiles) {
        EXPECT_TRUE(IsValidCif(dir.file(written))) << written;
        road.readings.emplace_back(written, cif_reader::read(dir.file(written)));
    }
    return road;
}


// Bond and angle loops with the labels and the value alone, no symmetry code and no
// publication flag: both reach every file of the road and the report's tables.
TEST(ArchiveGeometryForms, LoopsWithoutAFlagColumnAreKept) {
    Folder dir;
    const Road road = deposition_road(dir, kStructure + R"(loop_
_geom_bond_atom_site_label_1
_geom_bond_atom_site_label_2
_geom_bond_distance
C1 O1 1.000(2)
C1 N1 1.200(2)
loop_
_geom_angle_atom_site_label_1
_geom_angle_atom_site_label_2
_geom_angle_atom_site_label_3
_geom_angle
O1 C1 N1 90.0(1)
)");
    EXPECT_EQ(road.archive.status, 0) << road.archive.out;
    EXPECT_TRUE(test_support::holds(road.archive.out, "mirvante_archive.cif file has been created.")) << road.archive.out;
    for (const auto& [file, reading] : road.readings) {
        SCOPED_TRACE(file);
        if (reading.status == 77) GTEST_SKIP() << "no independent CIF reader";
        ASSERT_EQ(reading.status, 0) << reading.out;
        const auto value = [&](const char* name) { return reading.values.count(name) ? reading.values.at(name) : "(none)"; };
        EXPECT_EQ(value("_geom_bond_atom_site_label_1"), R"v(["C1", "C1"])v") << reading.out;
        EXPECT_EQ(value("_geom_bond_atom_site_label_2"), R"v(["O1", "N1"])v");
        EXPECT_EQ(value("_geom_bond_distance"), R"v(["1.000(2)", "1.200(2)"])v");
        EXPECT_EQ(value("_geom_angle_atom_site_label_1"), R"v(["O1"])v");
        EXPECT_EQ(value("_geom_angle_atom_site_label_3"), R"v(["N1"])v");
        EXPECT_EQ(value("_geom_angle"), R"v(["90.0(1)"])v");
    }

    const RunResult report = dir.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
    EXPECT_EQ(report.status, 0) << report.out;
    const std::string text = dir.text("mirvante_archive_structural_report.txt");
    EXPECT_EQ(section(text, "Table 4:", "Table 5:"),
              (std::vector<std::string>{"  Table 4: Bond lengths [\xC5] for geom.", "",
                                        "          C1   - O1       = 1.000(2)", "          C1   - N1       = 1.200(2)",
                                        "", ""}))
        << text;
    EXPECT_TRUE(test_support::holds(text, "          O1       - C1       - N1       =   90.0(1)\n")) << text;
}

// A note in a text field that names a geometry item, as a database's processing comments do:
// its words are text, not rows of a loop, for the builder, the completion and the report.
TEST(ArchiveGeometryForms, ANameInATextFieldIsText) {
    Folder dir;
    const std::string input = kStructure + R"(_publ_section_comment
;
'_geom_bond_publ_flag' value 'N' changed to 'n'
by an automatic script.
;
loop_
_geom_bond_atom_site_label_1
_geom_bond_atom_site_label_2
_geom_bond_distance
_geom_bond_site_symmetry_2
_geom_bond_publ_flag
C1 O1 1.000(2) . n
C1 N1 1.200(2) . n
)";
    const Road road = deposition_road(dir, input);
    EXPECT_EQ(road.archive.status, 0) << road.archive.out;
    // One geometry section: its details item once.
    std::size_t details = 0;
    for (const std::string& l : lines_of(road.archive_text)) details += l.rfind("_geom_special_details", 0) == 0;
    EXPECT_EQ(details, 1u) << road.archive_text;
    for (const auto& [file, reading] : road.readings) {
        SCOPED_TRACE(file);
        if (reading.status == 77) GTEST_SKIP() << "no independent CIF reader";
        ASSERT_EQ(reading.status, 0) << reading.out;
        EXPECT_EQ(reading.values.at("_geom_bond_atom_site_label_2"), R"v(["O1", "N1"])v") << reading.out;
        EXPECT_EQ(reading.values.at("_geom_bond_distance"), R"v(["1.000(2)", "1.200(2)"])v");
    }

    // The completion of the input itself keeps the note as text and the loop as it is.
    Folder again;
    again.write("ARCHIVE.CIF", input);
    const RunResult completion = again.run({"ARCHIVE.CIF"}, "y\n");
    EXPECT_EQ(completion.status, 0) << completion.out;
    const cif_reader::Reading completed = cif_reader::read(again.file("archive_mirvante.cif"));
    ASSERT_EQ(completed.status, 0) << completed.out;
    EXPECT_EQ(completed.values.at("_geom_bond_distance"), R"v(["1.000(2)", "1.200(2)"])v");
    EXPECT_EQ(completed.values.at("_publ_section_comment"),
              R"v(["\n'_geom_bond_publ_flag' value 'N' changed to 'n'\nby an automatic script."])v");

    // The report of the archive and of the input: the two bonds and no row of words.
    for (const char* cif : {"mirvante_archive.cif", "job.cif"}) {
        SCOPED_TRACE(cif);
        const RunResult report = dir.run({"REPORT_TXT", cif}, "");
        EXPECT_EQ(report.status, 0) << report.out;
        const std::string stem = std::string(cif).substr(0, std::string(cif).size() - 4);
        const std::string text = dir.text(stem + "_structural_report.txt");
        const std::vector<std::string> bonds = section(text, "Table 4:", "Table 5:");
        ASSERT_GE(bonds.size(), 4u) << text;
        EXPECT_EQ(std::vector<std::string>(bonds.begin() + 2, bonds.begin() + 4),
                  (std::vector<std::string>{"          C1   - O1       = 1.000(2)", "          C1   - N1       = 1.200(2)"}))
            << text;
        EXPECT_TRUE(bonds.size() == 4 || bonds[4].empty()) << text;
    }
}

}  // namespace
