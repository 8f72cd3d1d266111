// The CREATE_ARCHIVE road on a refinement CIF that states its own experiment where the program
// has a default or another source for it: the archive, the archive completed from it and the
// global CIF of it hold the temperature of the data collection and the absorption correction
// that the file gives; after READ_CIF, so do the structure CIF of the solution programs (the
// temperature) and the output CIF of the calculations (the absorption correction).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/cli/refinement_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

// One value as the reader prints it.
std::string one(const std::string& value) { return "[\"" + value + "\"]"; }

struct Case {
    const char* name;
    std::string experiment;                       // the items of the refinement CIF
    std::map<std::string, std::string> expected;  // as gemmi reads each written file
};

// Runs the road on the case's refinement CIF and checks each file it writes.
void expect_road_keeps(const Case& c) {
    SCOPED_TRACE(c.name);
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", test_support::p1_refinement_cif(c.experiment));
    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    EXPECT_EQ(run.archive.status, 0);
    EXPECT_EQ(run.completion.status, 0);
    EXPECT_EQ(run.global.status, 0);
    for (const char* written : test_support::kDepositionFiles) {
        SCOPED_TRACE(written);
        ASSERT_TRUE(dir.has(written)) << run.archive.out << run.completion.out << run.global.out;
        EXPECT_TRUE(IsValidCif(dir.file(written)));
        READ_WITH_INDEPENDENT_READER(reading, dir.file(written));
        cif_reader::expect_values(reading, c.expected);
    }
}

// Reads the case's refinement CIF with READ_CIF and writes the structure CIF of the solution
// programs from it; checks that file.
void expect_struct_cif_keeps(const Case& c) {
    SCOPED_TRACE(c.name);
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", test_support::p1_refinement_cif(c.experiment));
    dir.write("data.hkl", "   1   0   0    10.00     1.00\n");
    const test_support::RunResult run = dir.run({}, "\nREAD_CIF job.cif\nFILE data.hkl\nSOLVE SXT\nEND\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(dir.has("struct.cif")) << run.out;
    EXPECT_TRUE(IsValidCif(dir.file("struct.cif")));
    READ_WITH_INDEPENDENT_READER(reading, dir.file("struct.cif"));
    cif_reader::expect_values(reading, c.expected);
}

// Reads the case's refinement CIF with READ_CIF and, with ACTA, has the absorption report write
// its correction into the output CIF (the diffractometer's reference asks for it); checks that
// file.
void expect_output_cif_keeps(const Case& c) {
    SCOPED_TRACE(c.name);
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", test_support::p1_refinement_cif(c.experiment));
    const test_support::RunResult run =
        dir.run({}, "\nREAD_CIF job.cif\nACTA\nWAVE 0.71073\nSIZE 0.2 0.1 0.1\nREF APEX\nMU\nEND\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(dir.has("mirvante.cif")) << run.out;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
    cif_reader::expect_values(reading, c.expected);
}

}  // namespace

TEST(ArchiveGivenExperiment, TheTemperatureOfTheDataCollectionIsTheFilesOwn) {
    const Case cases[] = {
        // Given alone: the cell measurement gives no temperature to stand for it.
        {"ambient alone", "_diffrn_ambient_temperature       295(2)",
         {{"_diffrn_ambient_temperature", one("295(2)")}}},
        // Both given: each keeps its own.
        {"ambient and cell", "_cell_measurement_temperature     100(2)\n_diffrn_ambient_temperature\n 120",
         {{"_diffrn_ambient_temperature", one("120")}, {"_cell_measurement_temperature", one("100(2)")}}},
        // The cell's alone: it stands for the data collection's.
        {"cell alone", "_cell_measurement_temperature     173(2)",
         {{"_diffrn_ambient_temperature", one("173(2)")}, {"_cell_measurement_temperature", one("173(2)")}}},
    };
    for (const Case& c : cases) expect_road_keeps(c);
}

TEST(ArchiveGivenExperiment, TheAbsorptionCorrectionIsTheOneTheFileNames) {
    // The archive road and the output CIF of the calculations after READ_CIF alike.
    const Case cases[] = {
        // No details given: none are made up for it.
        {"none", "_exptl_absorpt_correction_type    none",
         {{"_exptl_absorpt_correction_type", one("none")}, {"_exptl_absorpt_process_details", one("")}}},
        {"integration, quoted details",
         "_exptl_absorpt_correction_type    integration\n_exptl_absorpt_process_details    'numerical, faces indexed'",
         {{"_exptl_absorpt_correction_type", one("integration")},
          {"_exptl_absorpt_process_details", one("numerical, faces indexed")}}},
        // Details in a text field of two lines, the type on the line after its name.
        {"empirical, text field",
         "_exptl_absorpt_correction_type\n DIFABS\n_exptl_absorpt_process_details\n;\n"
         "DIFABS (Walker & Stuart, 1983)\nfrom the differences of Fo and Fc\n;",
         {{"_exptl_absorpt_correction_type", one("DIFABS")},
          {"_exptl_absorpt_process_details", one("DIFABS (Walker & Stuart, 1983)\\nfrom the differences of Fo and Fc")}}},
        // A type left unknown: the built-in record fills it.
        {"unknown", "_exptl_absorpt_correction_type    ?\n_exptl_absorpt_process_details    ?",
         {{"_exptl_absorpt_correction_type", one("multi-scan")}}},
    };
    for (const Case& c : cases) {
        expect_road_keeps(c);
        expect_output_cif_keeps(c);
    }
}

TEST(ArchiveGivenExperiment, TheStructureCifOfTheSolutionKeepsTheTemperatureOfTheDataCollection) {
    const Case cases[] = {
        {"ambient alone", "_diffrn_ambient_temperature       295(2)",
         {{"_diffrn_ambient_temperature", one("295(2)")}}},
        {"ambient and cell, on the next line",
         "_cell_measurement_temperature     100(2)\n_diffrn_ambient_temperature\n 120",
         {{"_diffrn_ambient_temperature", one("120")}}},
    };
    for (const Case& c : cases) expect_struct_cif_keeps(c);
}

TEST(ArchiveGivenExperiment, ACommentAfterAValueIsNoPartOfIt) {
    const Case temperature = {"temperature", "_diffrn_ambient_temperature       295(2) # K",
                              {{"_diffrn_ambient_temperature", one("295(2)")}}};
    expect_road_keeps(temperature);
    expect_struct_cif_keeps(temperature);
    const Case absorption[] = {
        {"type and quoted details",
         "_exptl_absorpt_correction_type    integration   # numerical\n"
         "_exptl_absorpt_process_details    'numerical, faces indexed'\t# from the faces",
         {{"_exptl_absorpt_correction_type", one("integration")},
          {"_exptl_absorpt_process_details", one("numerical, faces indexed")}}},
        // In quotes, in a word or in a text field a "#" opens no comment.
        {"no comment", "_exptl_absorpt_correction_type    'empirical # 2'\n_exptl_absorpt_process_details\n;\n"
                       "# of the faces: 6\n;",
         {{"_exptl_absorpt_correction_type", one("empirical # 2")},
          {"_exptl_absorpt_process_details", one("# of the faces: 6")}}},
        // A comment alone gives no value: the built-in record fills it.
        {"comment alone", "_exptl_absorpt_correction_type    # not known",
         {{"_exptl_absorpt_correction_type", one("multi-scan")}}},
    };
    for (const Case& c : absorption) {
        expect_road_keeps(c);
        expect_output_cif_keeps(c);
    }
}
