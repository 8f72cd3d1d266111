// Numbers the written files carry whole: a crystal size keeps the digits it was given, however
// small, in every CIF written from the input.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

// A P 1 structure of two atoms, as a refinement program writes it, with the given crystal items.
std::string refinement(const std::string& crystal) {
    return R"(data_small
_audit_creation_method            'SHELXL-2018/3'
_chemical_formula_sum             'C O'
_space_group_crystal_system       triclinic
_space_group_name_H-M_alt         'P 1'
loop_
 _space_group_symop_operation_xyz
 'x, y, z'
_cell_length_a                    5.000(1)
_cell_length_b                    6.000(1)
_cell_length_c                    7.000(1)
_cell_angle_alpha                 90
_cell_angle_beta                  90
_cell_angle_gamma                 90
_cell_volume                      210.0(1)
_cell_formula_units_Z             1
)" + crystal + R"(
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_U_iso_or_equiv
_atom_site_adp_type
C1 C 0.1000(2) 0.2000(2) 0.3000(2) 0.020(1) Uiso
O1 O 0.3000(2) 0.2000(2) 0.3000(2) 0.025(1) Uiso
)";
}

void expect_read_back(const std::string& path, const std::map<std::string, std::string>& values) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    cif_reader::expect_values(reading, values);
}

}  // namespace

// Sub-micrometre crystals, ordinary in electron diffraction: each size is read back as given
// from the archive, its completion, the global CIF and the CIF of a session with CIF output on.
TEST(WholeNumbers, CrystalSizesKeepTheirDigitsInEveryWrittenCif) {
    const std::string sizes =
        "_exptl_crystal_size_max           0.0012\n"
        "_exptl_crystal_size_mid           0.0006\n"
        "_exptl_crystal_size_min           0.0004\n";
    const std::map<std::string, std::string> expected = {{"_exptl_crystal_size_max", R"(["0.0012"])"},
                                                         {"_exptl_crystal_size_mid", R"(["0.0006"])"},
                                                         {"_exptl_crystal_size_min", R"(["0.0004"])"}};
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", refinement(sizes));
    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    EXPECT_EQ(run.archive.status, 0) << run.archive.out;
    EXPECT_EQ(run.completion.status, 0) << run.completion.out;
    EXPECT_EQ(run.global.status, 0) << run.global.out;
    for (const char* written : test_support::kDepositionFiles) {
        ASSERT_TRUE(dir.has(written)) << written << run.archive.out << run.completion.out << run.global.out;
        expect_read_back(dir.file(written), expected);
    }

    test_support::RunFolderWithEmptySettings session;
    session.write("job.cif", refinement(sizes));
    const test_support::RunResult r = session.run({}, "ACTA\nREAD_CIF job.cif\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(session.has("mirvante.cif")) << r.out;
    expect_read_back(session.file("mirvante.cif"), expected);

    // A size given with three decimals or fewer keeps its three.
    test_support::RunFolderWithEmptySettings usual;
    usual.write("job.cif", refinement("_exptl_crystal_size_max 0.3\n_exptl_crystal_size_mid 0.25\n"
                                      "_exptl_crystal_size_min 0.125\n"));
    ASSERT_EQ(usual.run({"CREATE_ARCHIVE", "job"}, "y\n").status, 0);
    expect_read_back(usual.file("mirvante_archive.cif"), {{"_exptl_crystal_size_max", R"(["0.300"])"},
                                                          {"_exptl_crystal_size_mid", R"(["0.250"])"},
                                                          {"_exptl_crystal_size_min", R"(["0.125"])"}});
}
