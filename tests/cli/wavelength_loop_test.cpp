// A wavelength written as a loop (an identifier, the wavelength and its weight) is read by the
// wavelength's column on every road that takes it through the item getters: the archive built
// from a refinement holds the wavelength, as gemmi reads it from the input, not the identifier
// nor the row.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli_run.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"

namespace {

const std::string kData = MIRVANTE_TEST_DATA;

TEST(WavelengthLoop, TheArchiveTakesTheWavelengthColumnOfALoopOfTwoOrThreeColumns) {
    const struct {
        const char* what;
        const char* loop;
    } cases[] = {
        {"two columns", "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n1 1.54184\n"},
        {"three columns",
         "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_wt\n"
         "1 1.54184 1.0\n"},
    };
    const std::regex item("_diffrn_radiation_wavelength +0\\.71073\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::RunFolderWithEmptySettings dir;
        for (const char* name : {"job.cif", "import.cif", "job.res", "job.hkl"}) {
            const std::string text = test_support::read_file(kData + "/archive_build/" + name);
            const std::string changed = std::regex_replace(text, item, c.loop);
            if (std::string(name).find(".cif") != std::string::npos) ASSERT_NE(changed, text) << name;
            dir.write(name, changed);
        }
        const cif_reader::Reading input = cif_reader::read(dir.file("job.cif"));
        if (input.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        ASSERT_EQ(input.status, 0) << input.out;
        cif_reader::expect_values(input, {{"_diffrn_radiation_wavelength", "[\"1.54184\"]"}});

        const test_support::RunResult r = dir.run({"CREATE_ARCHIVE", "job"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
        const cif_reader::Reading archive = cif_reader::read(dir.file("mirvante_archive.cif"));
        ASSERT_EQ(archive.status, 0) << archive.out;
        cif_reader::expect_values(archive, {{"_diffrn_radiation_wavelength", "[\"1.54184\"]"}});
    }
}

}  // namespace
