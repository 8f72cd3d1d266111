// Whole-program runs of the PowderCell and CaRIne files, which name the group by its number
// alone: a structure read in any setting is written in the setting the number builds, and read
// back by READ_CEL and READ_ACE it keeps the distances of the input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

namespace fs = std::filesystem;
using Folder = test_support::RunFolderWithEmptySettings;
using test_support::holds;
using test_support::in_order;
using test_support::lines_of;

const std::string kData = std::string(MIRVANTE_TEST_DATA);

// The distances from 0.5 to 2.96 A around one site: the shortest, how many, their sum. The
// upper bound lies more than 0.01 A from every distance of the structures below.
struct Neighbours {
    double shortest = 0;
    int count = 0;
    double sum = 0;
};

// The neighbours of each site that CONN ALL lists, site by site ("Distances less than ... to
// atom:" opens the list of a site, each "( A )-( B ): d" line gives one distance).
std::vector<Neighbours> listed_neighbours(const std::string& out) {
    std::vector<Neighbours> sites;
    for (const std::string& line : lines_of(out)) {
        if (holds(line, "Distances less than")) {
            sites.push_back({});
            continue;
        }
        const std::size_t at = line.find(")-(");
        const std::size_t colon = at == std::string::npos ? at : line.find("): ", at);
        if (sites.empty() || colon == std::string::npos) continue;
        const double d = std::stod(line.substr(colon + 3));
        if (d < 0.5 || d > 2.96) continue;
        Neighbours& n = sites.back();
        if (n.count == 0 || d < n.shortest) n.shortest = d;
        ++n.count;
        n.sum += d;
    }
    return sites;
}

void expect_neighbours(const std::string& out, const std::vector<Neighbours>& expected, const std::string& what) {
    const std::vector<Neighbours> got = listed_neighbours(out);
    ASSERT_EQ(got.size(), expected.size()) << what << "\n" << out;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].shortest, expected[i].shortest, 0.002) << what << ", site " << i + 1;
        EXPECT_EQ(got[i].count, expected[i].count) << what << ", site " << i + 1;
        EXPECT_NEAR(got[i].sum, expected[i].sum, 0.01) << what << ", site " << i + 1;
    }
}

struct Case {
    const char* name;
    std::string file;  // under tests/data
    std::vector<Neighbours> sites;
};

// The references are cctbx's reading of each input file, every site against the whole
// structure (/usr/bin/python3, for each file f):
//   import itertools, iotbx.cif
//   xs = list(iotbx.cif.reader(file_path=f).build_crystal_structures().values())[0]
//   p1, uc = xs.expand_to_p1(sites_mod_positive=True), xs.unit_cell()
//   for s in xs.scatterers():
//       ds = sorted(d for d in (uc.distance(s.site, (x + i, y + j, z + k)) for (x, y, z) in p1.sites_frac()
//                   for i, j, k in itertools.product(range(-2, 3), repeat=3)) if 0.5 <= d <= 2.96)
//       print("%.3f %d %.3f" % (ds[0], len(ds), sum(ds)))
const std::vector<Case> kCases = {
    {"P21n", "number_settings/p21n.cif", {{2.881, 2, 5.762}}},
    {"P21a", "number_settings/p21a.cif", {{2.370, 4, 10.049}, {2.370, 3, 7.517}}},
    {"I2c", "number_settings/i2c.cif", {{1.489, 8, 18.422}, {1.489, 6, 14.445}}},
    {"Pnam", "number_settings/pnam.cif", {{2.312, 8, 20.977}, {2.233, 8, 20.648}, {2.233, 10, 27.014}}},
    {"Bmab", "number_settings/bmab.cif", {{2.660, 4, 10.641}, {2.660, 8, 21.541}}},
    {"R3mRhombohedralAxes", "number_settings/r3m_rhomb.cif", {{2.516, 3, 7.547}}},
    {"Si", "real/cif/Si.cif", {{2.352, 4, 9.406}}},
    {"Anatase", "real/cif/TiO2_anatase.cif", {{1.937, 6, 11.679}, {1.937, 9, 21.939}}},
    {"CaTiO3", "real/cif/CaTiO3.cif", {{1.950, 6, 11.727}, {2.359, 8, 20.148}, {1.950, 12, 30.832}, {1.957, 13, 33.692}}},
    {"Thpp",
     "real/cif/thpp.cif",
     {{1.353, 5, 11.502}, {1.347, 5, 10.945}, {1.371, 8, 15.852}, {1.324, 8, 17.465}, {1.371, 13, 29.454}, {1.329, 12, 25.781},
      {1.359, 9, 18.918}, {1.324, 8, 15.135}, {1.395, 10, 22.040}, {1.349, 9, 18.718}, {1.152, 6, 13.013}, {1.456, 5, 11.741},
      {1.346, 7, 14.530}, {1.152, 2, 3.732}, {0.694, 7, 13.751}, {1.454, 5, 11.734}, {0.694, 7, 13.670}, {1.324, 8, 17.465}}},
    {"Paracetamol",
     "real/cif/paracetamol_monomethanolate.cif",
     {{1.384, 11, 23.246}, {0.950, 9, 18.734}, {0.950, 11, 25.787}, {0.950, 9, 18.199}, {0.950, 12, 28.888}, {1.374, 10, 20.550},
      {0.928, 11, 25.319}, {0.928, 9, 19.502}, {0.951, 8, 15.640}, {0.951, 10, 23.577}, {0.950, 9, 18.114}, {0.950, 8, 17.683},
      {0.877, 13, 29.578}, {0.877, 12, 27.137}, {1.240, 11, 22.883}, {1.240, 14, 34.557}, {0.980, 8, 14.508}, {0.980, 12, 28.352},
      {0.980, 9, 19.065}, {0.980, 12, 28.337}, {0.909, 10, 23.164}, {0.929, 10, 22.374}, {0.909, 7, 14.655}}},
};

class NumberSettingFile : public ::testing::TestWithParam<Case> {};

TEST_P(NumberSettingFile, ReadBackHoldsTheInputDistances) {
    const Case& c = GetParam();
    Folder dir;
    fs::copy_file(kData + "/" + c.file, dir.file("in.cif"));
    const std::string made = dir.run({}, "\nREAD_CIF in.cif\nCREATE_CEL\nCREATE_ACE\nEND\n").out;
    ASSERT_TRUE(dir.has("in_cif.CEL") && dir.has("in_cif.ACE")) << made;
    expect_neighbours(dir.run({}, "\nREAD_CEL in_cif.CEL\nCONN ALL\nEND\n").out, c.sites, "the CEL file read back");
    expect_neighbours(dir.run({}, "\nREAD_ACE in_cif.ACE\nCONN ALL\nEND\n").out, c.sites, "the ACE file read back");
}

INSTANTIATE_TEST_SUITE_P(Settings, NumberSettingFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The file of the P 1 21/n 1 structure: in P 1 21/c 1, the cell and the atom carried by the new
// basis, said on the line before the created line; a group in its number's setting and origin
// is written as it stands, and one in another origin only moved.
TEST(NumberSettingFiles, TheLineBeforeTheCreatedLineSaysWhereTo) {
    Folder dir;
    fs::copy_file(kData + "/number_settings/p21n.cif", dir.file("p21n.cif"));
    const std::string out = dir.run({}, "\nREAD_CIF p21n.cif\nCREATE_CEL\nCREATE_ACE\nEND\n").out;
    const std::string basis =
        "     >> the cell and the atoms are written in P 1 21/c 1, the setting of number 14: a'=-a, b'=-b, c'=a+c  -> "
        "Origin: (0,0,0)";
    EXPECT_TRUE(in_order(out, {basis, "     >> p21n_cif.CEL file has been created.", basis,
                               "     >> p21n_cif.ACE file has been created."}))
        << out;
    EXPECT_EQ(lines_of(dir.text("p21n_cif.CEL")),
              (std::vector<std::string>{"CELL     4.0000    5.0000    6.6079   90.0000  116.5937   90.0000",
                                        "O     8   0.20000  -0.20000   0.30000   1.00000", "rgnr  14"}));

    fs::copy_file(kData + "/real/cif/Si.cif", dir.file("si.cif"));
    const std::string si = dir.run({}, "\nREAD_CIF si.cif\nCREATE_CEL\nEND\n").out;
    EXPECT_TRUE(in_order(si, {"     >> the atoms are written in the table's origin of F d -3 m, at 1/8,1/8,1/8 in the file's "
                              "coordinates",
                              "     >> si_cif.CEL file has been created."}))
        << si;

    dir.write("p21c.cif", "data_p21c\n_cell_length_a 4\n_cell_length_b 5\n_cell_length_c 6\n_cell_angle_alpha 90\n"
                          "_cell_angle_beta 100\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 21/c'\n"
                          "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                          "O1 0.1 0.2 0.3\n");
    const std::string plain = dir.run({}, "\nREAD_CIF p21c.cif\nCREATE_CEL\nEND\n").out;
    EXPECT_FALSE(holds(plain, "are written in")) << plain;
    EXPECT_EQ(lines_of(dir.text("p21c_cif.CEL")),
              (std::vector<std::string>{"CELL     4.0000    5.0000    6.0000   90.0000  100.0000   90.0000",
                                        "O     8   0.10000   0.20000   0.30000   1.00000", "rgnr  14"}));
}

// An R group on rhombohedral axes keeps them in the CaRIne file, with its "Trigonal
// description" line, which READ_ACE reads as those axes wherever it stands among the lines
// (cctbx: As-As 2.516 A, three neighbours, as the case above; on hexagonal axes with the
// rhombohedral cell it would be 0.730 A).
TEST(NumberSettingFiles, TheTrigonalDescriptionLineKeepsRhombohedralAxes) {
    Folder dir;
    fs::copy_file(kData + "/number_settings/r3m_rhomb.cif", dir.file("as.cif"));
    const std::string made = dir.run({}, "\nREAD_CIF as.cif\nCREATE_ACE\nEND\n").out;
    EXPECT_FALSE(holds(made, "are written in")) << made;
    const std::vector<std::string> ace = lines_of(dir.text("as_cif.ACE"));
    ASSERT_EQ(ace.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(ace.begin() + 11, ace.begin() + 17),
              (std::vector<std::string>{"a=4.13100\tb=4.13100\tc=4.13100", "alpha=54.12000\tbeta=54.12000\tgamma=54.12000",
                                        "", "System=Trigonal", "Space Group Number=166", "Trigonal description"}));
    EXPECT_EQ(ace[21], "As\t0+\t0.22700\t0.22700\t0.22700\t1\t1.00");

    const std::vector<Neighbours> as = {{2.516, 3, 7.547}};
    const std::string back = dir.run({}, "\nREAD_ACE as_cif.ACE\nCONN ALL\nEND\n").out;
    EXPECT_TRUE(holds(back, "     > SPACE GROUP    : R -3 m:R")) << back;
    expect_neighbours(back, as, "the ACE file read back");

    // The axes line before the group's number, as a file of hand may have it.
    std::string swapped;
    for (const std::string& line : ace) {
        if (line == "Trigonal description") continue;
        if (line == "System=Trigonal") swapped += "Trigonal description\n";
        swapped += line + "\n";
    }
    dir.write("swapped.ace", swapped);
    expect_neighbours(dir.run({}, "\nREAD_ACE swapped.ace\nCONN ALL\nEND\n").out, as, "the axes line first");

    // Without the line, the number builds hexagonal axes, which the hexagonal cell of a file
    // written so goes with.
    fs::copy_file(kData + "/real/cif/Si.cif", dir.file("si.cif"));
    dir.run({}, "\nREAD_CIF si.cif\nCREATE_ACE\nEND\n");
    EXPECT_FALSE(holds(dir.text("si_cif.ACE"), "description"));
}

}  // namespace

// Calcite taken by MAT to axes on which no table row holds R -3 c: a file that names the group
// by its number alone still gives the structure, carried to the number's own setting.
// References: the call above on tests/data/cif/calcite_hexagonal.cif.
TEST(NumberSettingFiles, AGroupOnAxesNoTableRowHoldsIsWrittenInItsNumbersSetting) {
    Folder dir;
    fs::copy_file(kData + "/cif/calcite_hexagonal.cif", dir.file("in.cif"));
    const std::string made = dir.run({}, "\nREAD_CIF in.cif\nMAT 0 0 1 1 0 0 0 1 0\nCREATE_CEL\nCREATE_ACE\nEND\n").out;
    ASSERT_TRUE(dir.has("in_cif.CEL") && dir.has("in_cif.ACE")) << made;
    EXPECT_TRUE(holds(made, "     >> the cell and the atoms are written in R -3 c, the setting of number 167:")) << made;
    const std::vector<Neighbours> calcite = {{2.357, 6, 14.143}, {1.286, 3, 3.859}, {1.286, 5, 10.457}};
    expect_neighbours(dir.run({}, "\nREAD_CEL in_cif.CEL\nCONN ALL\nEND\n").out, calcite, "the CEL file read back");
    expect_neighbours(dir.run({}, "\nREAD_ACE in_cif.ACE\nCONN ALL\nEND\n").out, calcite, "the ACE file read back");
}
