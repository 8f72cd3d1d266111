// The worked example of examples/: its job run the way the README says (the program with the
// command file as its one argument, in the example's folder, no settings file), the lines the
// README shows, the CIF it writes read back by an independent reader, and the reflection file
// made again by its recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Runner.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(MIRVANTE_TEST_DATA).parent_path().parent_path();
const fs::path kExamples = kSource / "examples";

// A run folder holding copies of the example files named, as a fresh clone's examples/ does.
void copy_examples(const test_support::RunFolder& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) fs::copy_file(kExamples / name, dir.path() / name);
}

// scripts/run.sh points the program at the repository's databases.
const test_support::EnvAdditions kRunScriptEnv = {{"KESTRANE", (kSource / "data").string()}};

// The number of values of one data name in the reader's JSON array text.
std::size_t count_values(const std::string& array) {
    if (array == "[]") return 0;
    std::size_t n = 1;
    for (char c : array) n += c == ',';
    return n;
}

}  // namespace

TEST(ExampleJob, RutileFromStructureAndReflectionsToACif) {
    test_support::RunFolder dir;
    copy_examples(dir, {"rutile.cfl", "rutile.cif", "rutile.hkl"});
    const test_support::RunResult r = dir.run({"rutile.cfl"}, "", kRunScriptEnv);
    EXPECT_EQ(r.status, 0) << r.out;
    // The lines examples/README.md shows.
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {"    . CELL:     4.5937    4.5937    2.9581   90.0000   90.0000   90.0000",
         "    . SPACE GROUP: P 42/m n m",
         "                   . volume =       62.422 A3",
         "    >> Total number of reflections                    :        700",
         "    1.   136                   P 42/m n m            -P 4n 2n             88        Y",
         "      ... R_internal calculation in P 42/m n m space group [Point group: 4/mmm] ...",
         "      . Number of valid independent reflections                      :       59",
         "      . Mean redundancy                                              :     10.4",
         "      . R_int (%)                      =     1.33",
         "      . Completeness (*) =    96.72 (2 missing reflections)",
         "     Results in CIF format are stored in mirvante.cif file. "}));
    // The job asks nothing: no settings pause, no prompt.
    EXPECT_FALSE(test_support::holds(r.out, "Enter keyword")) << r.out;
    // What the README says the run leaves beside the example files.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.cif", "mirvante.log", "rutile.cfl", "rutile.cif", "rutile.hkl"}));

    ASSERT_TRUE(dir.has("mirvante.cif"));
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    READ_WITH_INDEPENDENT_READER(cif, dir.file("mirvante.cif"));
    const std::vector<std::pair<std::string, std::string>> items = {
        {"_cell_length_a", "[\"4.5937\"]"},
        {"_cell_length_c", "[\"2.9581\"]"},
        {"_cell_volume", "[\"62.422\"]"},
        {"_space_group_name_h-m_alt", "[\"P 42/m n m\"]"},
        {"_space_group_it_number", "[\"136\"]"},
        {"_atom_site_label", "[\"Ti1\", \"O1\"]"},
        {"_atom_site_fract_x", "[\"0.00000\", \"0.30480\"]"},
        // The wavelength in use, 0.71073 locked to the Mo line, which the theta range holds at.
        {"_diffrn_radiation_wavelength", "[\"0.70932\"]"},
        {"_diffrn_reflns_number", "[\"700\"]"}};
    for (const auto& [name, value] : items) {
        const auto found = cif.values.find(name);
        ASSERT_NE(found, cif.values.end()) << name << "\n" << cif.out;
        EXPECT_EQ(found->second, value) << name;
    }
    ASSERT_NE(cif.values.find("_refln_f_squared_meas"), cif.values.end()) << cif.out;
    EXPECT_EQ(count_values(cif.values.at("_refln_f_squared_meas")), 700u);
}

// The reflection file shipped is the one its recipe makes from the structure: the program's
// structure-factor listing, expanded by the example's script.
TEST(ExampleJob, TheReflectionFileIsWhatItsRecipeMakes) {
    test_support::RunFolder dir;
    copy_examples(dir, {"make_rutile_hkl.cfl", "make_rutile_hkl.py", "rutile.cif"});
    const test_support::RunResult r = dir.run({"make_rutile_hkl.cfl"}, "", kRunScriptEnv);
    ASSERT_EQ(r.status, 0) << r.out;
    dir.write("listing.txt", r.out);
    ASSERT_EQ(base::run_program_to_file({"/usr/bin/python3", dir.file("make_rutile_hkl.py"), dir.file("listing.txt")},
                                        dir.file("made.hkl")),
              0)
        << r.out;
    EXPECT_EQ(dir.text("made.hkl"), test_support::read_file((kExamples / "rutile.hkl").string()));
}
