// The geometry loops of the archive: bonds, angles, torsions and hydrogen bonds laid out in
// columns for each flavour, hydrogen bonds beyond the limit left out, loops without a layout
// kept under their own header, and the powder rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "tests/src/create_archive_CIF/loop_fixture.h"
#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

Lines header(const Lines& names) {
    Lines lines = {"loop_"};
    for (const std::string& n : names) lines.push_back("    " + n);
    return lines;
}

Lines joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines kHbondBox = {"#",
                         "# Hydrogen bonding scheme",
                         "# -----------------------",
                         "#",
                         "# D      H       A       D-H         H...A       D...A       D-H...A   symm publ",
                         "#" + std::string(79, '-')};

class GeometryLoopsTest : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        GLOBAL_VARIABLES::Hbond_limit = 2.6f;
        GLOBAL_VARIABLES::CIF_SINGLE_CRYSTAL = true;
        GLOBAL_VARIABLES::CIF_format80 = true;
        ARCHIVE_BUILDER::KS_CIF_DIS = false;
    }
};

TEST_F(GeometryLoopsTest, ShelxlLoopsAreLaidOutInColumns) {
    copy_fixture("loops_geom_shelxl.cif");
    set_flavour(shelxl);
    const Lines body = scan({"loops_geom_shelxl.cif"});
    EXPECT_TRUE(archive_is_valid_cif());

    // The geometry section opens at the bond loop.
    const Lines bonds = loop_naming(body, "_geom_bond_distance");
    ASSERT_FALSE(bonds.empty());
    EXPECT_NE(std::find(body.begin(), body.end(), "_geom_special_details"), body.end());
    // Labels touching their field get one blank more; a "?" row is laid out as any other;
    // a row split over two lines is laid out as one row of all its values.
    EXPECT_EQ(bonds, joined(header({"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2",
                                    "_geom_bond_distance", "_geom_bond_site_symmetry_2", "_geom_bond_publ_flag"}),
                            {"O1     C1     1.2345(16)  .           ?", "C10ABC C11ABC 1.512(3)    2_655       yes",
                             "?      ?      ?           ?           ?", "O2     C1     1.3101(17)  .           ?", ""}));

    // The points of two- and three-digit angles in column 25; a "?" row left-adjusted.
    EXPECT_EQ(loop_naming(body, "_geom_angle_publ_flag"),
              joined(header({"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
                             "_geom_angle_atom_site_label_3", "_geom_angle", "_geom_angle_site_symmetry_1",
                             "_geom_angle_site_symmetry_3", "_geom_angle_publ_flag"}),
                     {"O1     C1     O2     123.45(7)    .       .       ?",
                      "C1     O2     H2      99.9(2)     .       .       ?", "? ? ? ? ? ? ?", ""}));

    const Lines torsions = loop_naming(body, "_geom_torsion_publ_flag");
    EXPECT_EQ(Lines(torsions.begin(), torsions.begin() + 11),
              header({"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                      "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4", "_geom_torsion",
                      "_geom_torsion_site_symmetry_1", "_geom_torsion_site_symmetry_2",
                      "_geom_torsion_site_symmetry_3", "_geom_torsion_site_symmetry_4", "_geom_torsion_publ_flag"}));
    EXPECT_EQ(Lines(torsions.begin() + 11, torsions.end()),
              (Lines{"O1    C1    O2    H2    -178.2(3)     .       .       .       .       ?",
                     // Two 6-character labels do not run into one another.
                     "C10ABC C11ABC C12   C13    -12.5(4)     .       .       .       .       ?",
                     "C1    C2    C3    C4      -1.2(5)     .       .       .       .       ?",
                     "C1    C2    C3    C4       0.8(4)     .       .       .       .       ?",
                     "C1    C2    C3    C4      65.3(3)     .       .       .       .       ?",
                     "C1    C2    C3    C4     101.1(2)     .       .       .       .       ?",
                     "? ? ? ? ? ? ? ? ? ?", ""}));

    // The bond beyond the limit is left out and named; one at the limit stays; an angle
    // without uncertainty is rounded to whole degrees.
    EXPECT_EQ(loop_naming(body, "_geom_hbond_publ_flag"),
              joined(joined(header({"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                                    "_geom_hbond_atom_site_label_A", "_geom_hbond_distance_DH",
                                    "_geom_hbond_distance_HA", "_geom_hbond_distance_DA", "_geom_hbond_angle_DHA",
                                    "_geom_hbond_site_symmetry_A", "_geom_hbond_publ_flag"}),
                            kHbondBox),
                     {" O2      H2      O1      0.86(3)    1.79(3)    2.6452(15)   171(3)    3_566  ?",
                      " N1      H1N     O4      0.88       2.60       3.300(2)     172       .      ?",
                      " N2      H2N     O5      0.88       2.31       2.900(2)      95       .      ?",
                      " N3      H3N     O6      0.88(2)    2.05(2)    2.910(2)     163(2)    .      ?",
                      "? ? ? ? ? ? ? ? ?", ""}));
    const std::string out = console();
    EXPECT_NE(out.find("   \n     H bond (O1              H1              O3                2.7123) exceeds "
                       "H_bond_limit (  2.60 A): excluded from archive.CIF file\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Warning"), std::string::npos);
}

TEST_F(GeometryLoopsTest, KestraneTorsionAndHydrogenBondLayouts) {
    copy_fixture("loops_geom_kestrane.cif");
    set_flavour(kestrane);
    for (const bool format80 : {true, false}) {
        SCOPED_TRACE(format80 ? "format80" : "no format80");
        GLOBAL_VARIABLES::CIF_format80 = format80;
        const Lines body = scan({"loops_geom_kestrane.cif"});
        EXPECT_TRUE(archive_is_valid_cif());
        const Lines torsions = loop_naming(body, "_geom_torsion_publ_flag");
        ASSERT_EQ(torsions.size(), 13u);
        EXPECT_EQ(torsions[9], "    _geom_torsion");
        EXPECT_EQ(torsions[11], "O1    Ti1   O2    Ti2   .       2_555   .       3_655   -178.2(3)     no");
        const Lines hbonds = loop_naming(body, "_geom_hbond_publ_flag");
        EXPECT_EQ(hbonds,
                  joined(header({"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                                 "_geom_hbond_atom_site_label_A", "_geom_hbond_site_symmetry_D",
                                 "_geom_hbond_site_symmetry_H", "_geom_hbond_site_symmetry_A",
                                 "_geom_hbond_distance_DH", "_geom_hbond_distance_HA", "_geom_hbond_distance_DA",
                                 "_geom_hbond_angle_DHA", "_geom_hbond_publ_flag"}),
                         {" O1      H1      O2      .     .     2_555 0.97(2)     1.75(2)     2.701(3)    165.2(9) no",
                          ""}));
        // The 90-column row is reported when the switch is on.
        const std::string warning = "   Warning:    1 CIF lines exceed 80 characters in the _geom_hbond_ loop!";
        EXPECT_EQ(console().find(warning) != std::string::npos, format80);
    }
}

// Jana has no torsion or hydrogen-bond layout, and a loop of other items than the header
// names has none either: such loops keep their own header and rows.
TEST_F(GeometryLoopsTest, LoopsWithoutALayoutKeepTheirOwnHeader) {
    copy_fixture("loops_geom_jana.cif");
    set_flavour(jana);
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    const Lines body = scan({"loops_geom_jana.cif"});
    EXPECT_TRUE(archive_is_valid_cif());
    std::ifstream in("loops_geom_jana.cif");
    std::stringstream text;
    text << in.rdbuf();
    const Lines input = split_lines(text.str());
    // Input lines 4-16 (the torsion loop and its empty line), 17-28 (hydrogen bonds).
    EXPECT_EQ(loop_naming(body, "_geom_torsion_publ_flag"), Lines(input.begin() + 3, input.begin() + 17));
    EXPECT_EQ(loop_naming(body, "_geom_hbond_publ_flag"), joined(Lines(input.begin() + 17, input.end()), {""}));
    const std::string out = console();
    for (const char* loop : {"_geom_torsion_", "_geom_hbond_"})
        EXPECT_NE(out.find(std::string("  > ") + loop + std::string(39 - std::string(loop).size(), ' ') +
                           "features extracted from loops_geom_jana.cif\n"),
                  std::string::npos)
            << out;
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = false;

    // A SHELXL bond loop with one item more than the header names.
    set_flavour(shelxl);
    write_file("in.cif",
               "data_t\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n_geom_bond_distance\n"
               "_geom_bond_site_symmetry_2\n_geom_bond_publ_flag\n_geom_bond_valence\nO1 C1 1.23(2) . ? 2.01\n");
    EXPECT_EQ(loop_naming(scan({"in.cif"}), "_geom_bond_distance"),
              (Lines{"loop_", "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance",
                     "_geom_bond_site_symmetry_2", "_geom_bond_publ_flag", "_geom_bond_valence",
                     "O1 C1 1.23(2) . ? 2.01", ""}));
    EXPECT_TRUE(archive_is_valid_cif());
}

// A loop of some of the header's items, in another order (a database copy: the symmetry code
// before the value, no flag): its rows under the builder's header, "." for a symmetry code it
// lacks and "?" for any other column; a row that runs over two lines is put in that order with all its values.
TEST_F(GeometryLoopsTest, LoopsOfFewerColumnsTakeTheBuildersHeader) {
    set_flavour(shelxl);
    write_file("in.cif",
               "data_t\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n_geom_bond_site_symmetry_2\n"
               "_geom_bond_distance\nC1 C2 2_655 1.384(3)\nC1 'N7' . 1.420(3)\nloop_\n_geom_torsion_atom_site_label_1\n"
               "_geom_torsion_atom_site_label_2\n_geom_torsion_atom_site_label_3\n_geom_torsion_atom_site_label_4\n"
               "_geom_torsion\n_geom_torsion_site_symmetry_1\n_geom_torsion_site_symmetry_4\nO2 Ba1 Ti1 O1 -61.5(15) 2_554 .\n"
               "loop_\n_geom_angle_atom_site_label_1\n_geom_angle_atom_site_label_2\n_geom_angle_atom_site_label_3\n"
               "_geom_angle\nO1 C1\n N1 90.0(1)\n");
    const Lines body = scan({"in.cif"});
    EXPECT_TRUE(archive_is_valid_cif());
    EXPECT_EQ(loop_naming(body, "_geom_bond_distance"),
              joined(header({"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance",
                             "_geom_bond_site_symmetry_2", "_geom_bond_publ_flag"}),
                     {"C1     C2     1.384(3)    2_655       ?", "C1 'N7' 1.420(3) . ?", ""}));
    const Lines torsions = loop_naming(body, "_geom_torsion_publ_flag");
    ASSERT_EQ(torsions.size(), 13u);
    EXPECT_EQ(torsions[11], "O2    Ba1   Ti1   O1     -61.5(15)    2_554   .       .       .       ?");
    EXPECT_EQ(loop_naming(body, "_geom_angle_publ_flag"),
              joined(header({"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
                             "_geom_angle_atom_site_label_3", "_geom_angle", "_geom_angle_site_symmetry_1",
                             "_geom_angle_site_symmetry_3", "_geom_angle_publ_flag"}),
                     {"O1     C1     N1      90.0(1)     .       .       ?", ""}));
}

TEST_F(GeometryLoopsTest, HydrogenBondLoopEdges) {
    set_flavour(shelxl);
    const std::string head =
        "loop_\n_geom_hbond_atom_site_label_D\n_geom_hbond_atom_site_label_H\n_geom_hbond_atom_site_label_A\n"
        "_geom_hbond_distance_DH\n_geom_hbond_distance_HA\n_geom_hbond_distance_DA\n_geom_hbond_angle_DHA\n"
        "_geom_hbond_site_symmetry_A\n";
    const std::string bonds = "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
                              "_geom_bond_distance\n_geom_bond_site_symmetry_2\n_geom_bond_publ_flag\nO1 C1 1.2 . ?\n\n";

    // Without the flag column: 8 values, no flag header line; an unknown angle stays unknown;
    // the loop at the end of the file still gets its empty line.
    write_file("in.cif", "data_t\n" + head + "N1 H1N O4 0.88 2.05 2.900(2) ? 2_655\n" +
                             "O2 H2 O1 0.86(3) 1.79(3) 2.6452(15) 171(3) 3_566");
    Lines loop = loop_naming(scan({"in.cif"}), "_geom_hbond_site_symmetry_A");
    ASSERT_EQ(loop.size(), 18u);
    EXPECT_EQ(loop[8], "    _geom_hbond_site_symmetry_A");
    EXPECT_EQ(loop[15], " N1      H1N     O4      0.88       2.05       2.900(2)     ?         2_655");
    EXPECT_EQ(loop[16], " O2      H2      O1      0.86(3)    1.79(3)    2.6452(15)   171(3)    3_566");
    EXPECT_EQ(loop[17], "");
    EXPECT_TRUE(archive_is_valid_cif());

    // Every bond beyond the limit, one of them in a row that is not laid out: no loop at all.
    write_file("in.cif", "data_t\n" + head + "O1 H1 O3 0.84 2.7123 3.401(2) 140 1_565\n" +
                             "ABCDEFGHIJKLMNOPQ H1 O3 0.84 2.65 3.401(2) 140 1_565\n\n" + bonds);
    console();
    Lines body = scan({"in.cif"});
    EXPECT_NE(console().find("(ABCDEFGHIJKLMNOPH1"), std::string::npos);
    EXPECT_TRUE(loop_naming(body, "_geom_hbond_").empty());
    EXPECT_FALSE(loop_naming(body, "_geom_bond_distance").empty());
    EXPECT_TRUE(archive_is_valid_cif());

    // Rows that run over lines: the one beyond the limit is left out, the other's angle rounded
    // as on one line.
    write_file("in.cif", "data_t\n" + head + "O1 H1 O3 0.84\n 2.7123 3.401(2) 140 1_565\n" +
                             "N1 H1N O4 0.88 2.05\n 2.900(2) 161.6\n 2_655\n\n" + bonds);
    loop = loop_naming(scan({"in.cif"}), "_geom_hbond_site_symmetry_A");
    ASSERT_EQ(loop.size(), 17u);
    EXPECT_EQ(loop[15], " N1      H1N     O4      0.88       2.05       2.900(2)     162       2_655");
    EXPECT_NE(console().find("H1              O3                2.7123) exceeds"), std::string::npos);
    EXPECT_TRUE(archive_is_valid_cif());

    // A head followed by an empty line ends the file's scan: the bond loop after it is not read.
    write_file("in.cif", "data_t\n" + head + "\n" + bonds);
    body = scan({"in.cif"});
    EXPECT_TRUE(loop_naming(body, "_geom_").empty());
}

// A powder archive takes the geometry loops of the distance CIF only; elsewhere the torsion
// and hydrogen-bond heads leave one empty line.
TEST_F(GeometryLoopsTest, PowderArchiveTakesTheDistanceCifOnly) {
    copy_fixture("loops_geom_shelxl.cif");
    std::filesystem::copy_file("loops_geom_shelxl.cif", "job_dis.cif");
    set_flavour(shelxl);
    GLOBAL_VARIABLES::CIF_SINGLE_CRYSTAL = false;
    Lines body = scan({"loops_geom_shelxl.cif"});
    EXPECT_TRUE(loop_naming(body, "_geom_").empty());
    EXPECT_EQ(body, (Lines{"", ""}));

    ARCHIVE_BUILDER::KS_CIF_DIS = true;
    ARCHIVE_BUILDER::I_KS_CIF_DIS = 2;
    body = scan({"loops_geom_shelxl.cif", "job_dis.cif"});
    EXPECT_EQ(body.front(), "");
    EXPECT_EQ(loop_naming(body, "_geom_bond_distance").size(), 11u);
    EXPECT_EQ(loop_naming(body, "_geom_hbond_publ_flag").size(), 22u);
    EXPECT_TRUE(archive_is_valid_cif());
}

}  // namespace
