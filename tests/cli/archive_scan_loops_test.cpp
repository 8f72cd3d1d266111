// The loops of the archive CIF from end to end: the anisotropic and geometry loops of the
// refinement CIF in the archive written by CREATE_ARCHIVE, read back by the independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::in_order;

const std::string kFixtures = std::string(MIRVANTE_TEST_DATA) + "/archive_build";

TEST(ArchiveLoops, AnisotropicAndGeometryLoopsOfTheRefinement) {
    test_support::RunFolderWithEmptySettings run;
    for (const char* f : {"job.cif", "import.cif", "job.res", "job.hkl"})
        std::filesystem::copy_file(kFixtures + "/" + f, run.file(f));
    const test_support::RunResult r = run.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // The hydrogen bond beyond the limit is named and left out.
    EXPECT_TRUE(in_order(r.out, {"     H bond (O1              H1              O3                2.7123) exceeds "
                                       "H_bond_limit (  2.60 A): excluded from archive.CIF file"}))
        << r.out;
    const std::string path = run.file("mirvante_archive.cif");
    const std::string text = test_support::read_file(path);
    EXPECT_TRUE(in_order(
        text, {"O1     0.0223(6)    0.0245(6)    0.0231(6)   -0.0012(5)    0.0031(5)    0.0004(5)",
               "_geom_special_details", "O1     C1     1.2345(16)  .           ?",
               "O1     C1     O2     123.45(12)   .       .       ?", "C1     O2     H2      99.9(19)    .       .       ?",
               "O1    C1    O2    H2    -178.2(3)     .       .       .       .       ?", "    _geom_hbond_site_symmetry_A",
               "# D      H       A       D-H         H...A       D...A       D-H...A   symm publ",
               "#" + std::string(79, '-'),
               " O2      H2      O1      0.86(3)    1.79(3)    2.6452(15)   171(3)    3_566"}))
        << text;
    EXPECT_LT(text.find("MOLECULAR GEOMETRY"), text.find("\n_geom_special_details\n"));
    EXPECT_EQ(text.find("1_565"), std::string::npos);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    EXPECT_EQ(reading.values.at("_atom_site_aniso_label"), R"v(["O1", "O2", "C1"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_aniso_u_12"), R"v(["0.0004(5)", "-0.0033(6)", "0.0011(7)"])v");
    EXPECT_EQ(reading.values.at("_geom_bond_distance"), R"v(["1.2345(16)", "1.3101(17)", "0.86(3)", "0.9500"])v");
    EXPECT_EQ(reading.values.at("_geom_angle"), R"v(["123.45(12)", "99.9(19)"])v");
    EXPECT_EQ(reading.values.at("_geom_torsion"), R"v(["-178.2(3)"])v");
    EXPECT_EQ(reading.values.at("_geom_hbond_site_symmetry_a"), R"v(["3_566"])v");
}

// The refinement CIF with its hydrogen-bond rows given as `hbonds` and its first angle row as
// `angle`, beside the other files of the job.
void write_job(const test_support::RunFolder& run, const std::string& angle, const std::string& hbonds) {
    for (const char* f : {"import.cif", "job.res", "job.hkl"}) std::filesystem::copy_file(kFixtures + "/" + f, run.file(f));
    std::string text = test_support::read_file(kFixtures + "/job.cif");
    const std::string rows = "O2 H2 O1 0.86(3) 1.79(3) 2.6452(15) 171(3) 3_566\nO1 H1 O3 0.84 2.7123 3.401(2) 140 1_565\n";
    const std::string first_angle = "O1 C1 O2 123.45(12) . . ?\n";
    ASSERT_NE(text.find(rows), std::string::npos);
    ASSERT_NE(text.find(first_angle), std::string::npos);
    text.replace(text.find(rows), rows.size(), hbonds);
    text.replace(text.find(first_angle), first_angle.size(), angle);
    run.write("job.cif", text);
}

// Geometry rows split around comment lines (CIF lets a comment stand between any two values of
// a row) are joined as the other split rows are: the archive holds the values the same rows on
// one line each give it, read back by gemmi: the bond beyond the limit left out and named, an
// angle without uncertainty rounded to whole degrees, the "." and "?" columns kept; the comments
// stay in the archive as comments.
TEST(ArchiveLoops, GeometryRowsSplitAroundACommentLineAreJoined) {
    const std::string one_line_rows =
        "O2 H2 O1 0.86(3) 1.79(3) 2.6452(15) 171(3) 3_566\nO1 H1 O3 0.84 2.7123 3.401(2) 140 1_565\n"
        "N1 H1N O4 0.88 2.05 2.900(2) 163.4 .\nN2 H2N O5 ? 2.10 ? 155.6 ?\n";
    const std::string split_rows =
        "O2 H2 O1 0.86(3)\n# the bond to O1\n 1.79(3) 2.6452(15) 171(3) 3_566\n"
        "O1 H1 O3 0.84 2.7123\n# beyond the limit\n 3.401(2) 140 1_565\n"
        "N1 H1N O4 0.88 2.05\n# an angle without uncertainty\n\n   2.900(2) 163.4 .\n"
        "N2 H2N O5 ?\n  # unknown lengths\n  2.10 ? 155.6 ?\n";
    test_support::RunFolderWithEmptySettings plain, split;
    write_job(plain, "O1 C1 O2 123.45(12) . . ?\n", one_line_rows);
    write_job(split, "O1 C1 O2\n# the angle\n 123.45(12) . . ?\n", split_rows);
    const test_support::RunResult p = plain.run({"CREATE_ARCHIVE", "job"}, "\n");
    const test_support::RunResult r = split.run({"CREATE_ARCHIVE", "job"}, "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(in_order(r.out, {"     H bond (O1              H1              O3                2.7123) exceeds "
                                 "H_bond_limit (  2.60 A): excluded from archive.CIF file"}))
        << r.out;
    const std::string path = split.file("mirvante_archive.cif");
    const std::string text = test_support::read_file(path);
    EXPECT_TRUE(in_order(text, {"O1     C1     O2     123.45(12)   .       .       ?", "# the angle",
                                " O2      H2      O1      0.86(3)    1.79(3)    2.6452(15)   171(3)    3_566",
                                "# the bond to O1", " N1      H1N     O4      0.88       2.05       2.900(2)     163       .",
                                " N2      H2N     O5      ?          2.10       ?            156       ?",
                                "  # unknown lengths"}))
        << text;
    EXPECT_EQ(text.find("1_565"), std::string::npos) << text;
    READ_WITH_INDEPENDENT_READER(reading, path);
    READ_WITH_INDEPENDENT_READER(one_line, plain.file("mirvante_archive.cif"));
    cif_reader::expect_values(reading, {{"_geom_hbond_atom_site_label_d", R"v(["O2", "N1", "N2"])v"},
                                        // gemmi gives "?" and "." as no value: the text above holds them.
                                        {"_geom_hbond_distance_dh", R"v(["0.86(3)", "0.88", ""])v"},
                                        {"_geom_hbond_distance_da", R"v(["2.6452(15)", "2.900(2)", ""])v"},
                                        {"_geom_hbond_angle_dha", R"v(["171(3)", "163", "156"])v"},
                                        {"_geom_hbond_site_symmetry_a", R"v(["3_566", "", ""])v"},
                                        {"_geom_angle", R"v(["123.45(12)", "99.9(19)"])v"}});
    for (const auto& [name, values] : one_line.values)
        if (name.rfind("_geom_", 0) == 0)
            EXPECT_EQ(reading.values.count(name) ? reading.values.at(name) : "(none)", values) << name;
    EXPECT_EQ(r.out.find("completed with"), std::string::npos) << r.out;
    EXPECT_EQ(p.status, 0) << p.out;
}

}  // namespace
