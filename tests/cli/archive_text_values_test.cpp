// The CREATE_ARCHIVE road on a refinement CIF whose experiment items are text fields, as
// database copies and older writers give them: the archive, the archive completed from it and
// the global CIF of it hold each value with its text, as CIF, and the console echoes the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/cli/refinement_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

const std::string kRefinement = test_support::p1_refinement_cif(R"(_exptl_crystal_description
;
thin plate
;
_exptl_crystal_colour
;
 pale yellow
;
_diffrn_radiation_wavelength      0.71073
_diffrn_radiation_type            MoK\a
_diffrn_radiation_source
;
fine-focus sealed tube
;
_diffrn_radiation_monochromator
;graphite crystal
;
_diffrn_measurement_device_type
;
Four circle diffractometer
;
_diffrn_measurement_method
;
\w scans (fast mode)
;)");

// Each text-field item of the refinement and its text.
const std::map<std::string, std::string> kTexts = {
    {"_diffrn_measurement_method", R"v(["\\w scans (fast mode)"])v"},
    {"_diffrn_measurement_device_type", R"v(["Four circle diffractometer"])v"},
    {"_exptl_crystal_description", R"v(["thin plate"])v"},
    {"_exptl_crystal_colour", R"v(["pale yellow"])v"},
    {"_diffrn_radiation_source", R"v(["fine-focus sealed tube"])v"},
    {"_diffrn_radiation_monochromator", R"v(["graphite crystal"])v"},
};

void expect_texts(const std::string& path, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    for (const auto& [item, text] : kTexts) {
        const auto found = reading.values.find(item);
        ASSERT_NE(found, reading.values.end()) << item << "\n" << reading.out;
        EXPECT_EQ(found->second, text) << item;
    }
}

}  // namespace

TEST(ArchiveTextValues, TextFieldItemsOfTheRefinementKeepTheirTextInEveryCifWrittenFromIt) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", kRefinement);
    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    const test_support::RunResult& r = run.archive;
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "   >> mirvante_archive.cif file has been created.")) << r.out;
    // The echo shows the text, not the field's delimiter.
    EXPECT_TRUE(test_support::holds(r.out, "extracted from job.cif [graphite crystal]")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "extracted from job.cif [pale yellow]")) << r.out;
    EXPECT_FALSE(test_support::holds(dir.text("mirvante_archive.cif"), "';'")) << dir.text("mirvante_archive.cif");

    // The archive, the archive completed from it and the global CIF of that.
    EXPECT_EQ(run.completion.status, 0);
    EXPECT_EQ(run.global.status, 0);
    for (const char* written : test_support::kDepositionFiles) {
        ASSERT_TRUE(dir.has(written)) << written << run.completion.out << run.global.out;
        expect_texts(dir.file(written), written);
    }
}

// paracetamol_monomethanolate.cif with its quoted program names, one ending with a blank, written
// as text fields from the ";" line: the archive, its completion and the global CIF hold each
// text whole, its last blank too, as gemmi reads the file as given.
TEST(ArchiveTextValues, AOneLineTextFieldKeepsTheBlankThatEndsIt) {
    const std::string original = test_support::read_file(std::string(MIRVANTE_TEST_DATA) +
                                                         "/real/cif/paracetamol_monomethanolate.cif");
    const std::string quoted = "_computing_data_collection       'SMART (Bruker, 2001) '";
    ASSERT_NE(original.find(quoted), std::string::npos);
    std::string cif = original;
    cif.replace(cif.find(quoted), quoted.size(), "_computing_data_collection\n;SMART (Bruker, 2001) \n;");
    for (const auto& [what, text] : {std::pair{"quoted", original}, std::pair{"a text field", cif}}) {
        SCOPED_TRACE(what);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("job.cif", text);
        const test_support::DepositionRun run = test_support::run_deposition_road(dir);
        EXPECT_EQ(run.archive.status, 0) << run.archive.out;
        for (const char* written : test_support::kDepositionFiles) {
            SCOPED_TRACE(written);
            ASSERT_TRUE(dir.has(written)) << run.completion.out << run.global.out;
            READ_WITH_INDEPENDENT_READER(reading, dir.file(written));
            const auto found = reading.values.find("_computing_data_collection");
            ASSERT_NE(found, reading.values.end()) << reading.out;
            EXPECT_EQ(found->second, R"(["SMART (Bruker, 2001) "])");
        }
    }
}
