// A model read from a PDB file and written again: the CIF and the SHELX instruction file hold
// the occupancies of the file, the displacement tensors on the crystal axes and the cell
// content the atoms make, and the independent readers take them so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

using test_support::RunResult;

namespace {

// A monoclinic cell with its SCALE records, an anisotropic atom at half occupancy and an
// isotropic one.
const std::string kLigand =
    "CRYST1   10.000   11.000   12.000  90.00 110.00  90.00 P 1 21 1      2\n"
    "SCALE1      0.100000 -0.000000  0.036397        0.00000\n"
    "SCALE2      0.000000  0.090909 -0.000000        0.00000\n"
    "SCALE3      0.000000  0.000000  0.088681        0.00000\n"
    "ATOM      1  C1  LIG A   1      -0.231   2.200   3.383  0.50  1.58           C\n"
    "ANISOU    1  C1  LIG A   1      200    200    200      0     50      0       C\n"
    "ATOM      2  O1  LIG A   1       2.590   2.200   1.128  1.00  1.58           O\n"
    "END\n";

struct Written {
    RunResult run;
    std::string cif, ins;  // the paths of the files written
};

Written read_and_write(test_support::RunFolderWithEmptySettings& dir, const std::string& pdb) {
    dir.write("model.pdb", pdb);
    Written w;
    w.run = dir.run({}, "READ_PDB model.pdb\nCREATE_CIF\nCREATE_INS\nxx\n");
    w.cif = dir.file("mirvante_.cif");
    w.ins = dir.file("mirvante.ins");
    return w;
}

// The lines of a structure reading that begin with the word.
std::vector<std::string> facts(const structure_reader::Reading& r, const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& l : r.lines)
        if (l.rfind(word + " ", 0) == 0) out.push_back(l);
    return out;
}

// A protein chain of P 61 2 2 without SCALE records: residues of N, CA, C and O, each name in
// every residue, on general positions spread over the cell.
std::string protein(int residues) {
    std::string pdb = "CRYST1   60.000   60.000  100.000  90.00  90.00 120.00 P 61 2 2     12\n";
    static constexpr const char* kNames[] = {" N  ", " CA ", " C  ", " O  "};
    static constexpr const char* kElements[] = {"N", "C", "C", "O"};
    unsigned state = 12345u;
    const auto next = [&state](double span) {
        state = state * 1103515245u + 12345u;
        return span * static_cast<double>((state >> 8) % 100000u) / 100000.0;
    };
    int serial = 0;
    char line[96];
    for (int r = 1; r <= residues; ++r)
        for (int k = 0; k < 4; ++k) {
            std::snprintf(line, sizeof line, "ATOM  %5d %4s ALA A%4d    %8.3f%8.3f%8.3f%6.2f%6.2f          %2s\n", ++serial,
                          kNames[k], r, next(50.0) + 0.5, next(50.0) + 0.5, next(99.0) + 0.5, 1.0, 20.0, kElements[k]);
            pdb += line;
        }
    return pdb + "END\n";
}

// The label of a "site" line, upper case.
std::string base_label(const std::string& site) {
    std::string label = site.substr(5, site.find(' ', 5) - 5);
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
}

std::string all(const structure_reader::Reading& r) {
    std::string out;
    for (const std::string& l : r.lines) out += l + "\n";
    return out;
}

}  // namespace

// The occupancy of each ATOM record reaches the CIF as it stands in the file, a conformer's
// part of its site included.
TEST(PdbModel, TheOccupancyOfTheFileReachesTheCif) {
    test_support::RunFolderWithEmptySettings dir;
    const Written w = read_and_write(dir, kLigand);
    EXPECT_EQ(w.run.status, 0);
    ASSERT_TRUE(dir.has("mirvante_.cif")) << w.run.out;
    EXPECT_TRUE(IsValidCif(w.cif));
    READ_WITH_INDEPENDENT_READER(reading, w.cif);
    EXPECT_EQ(reading.values.at("_atom_site_label"), R"(["C1", "O1"])");
    EXPECT_EQ(reading.values.at("_atom_site_fract_x"), R"(["0.10003", "0.30006"])");
    EXPECT_EQ(reading.values.at("_atom_site_fract_z"), R"(["0.30001", "0.10003"])");
    EXPECT_EQ(reading.values.at("_atom_site_occupancy"), R"(["0.50000", "1.00000"])");
}

// An ANISOU tensor is given on the Cartesian axes of the file; the CIF and the instruction file
// give it on the crystal axes (cctbx: adptbx.u_cart_as_u_cif of (0.02, 0.02, 0.02, 0, 0.005, 0)
// in this cell is 0.02321 0.02000 0.02000 0 0.01154 0), whether the file gives its SCALE
// records or leaves the frame to the standard one.
TEST(PdbModel, AnisouTensorsAreTurnedOntoTheCrystalAxes) {
    std::string without_scale;
    for (const std::string& l : test_support::lines_of(kLigand))
        if (l.rfind("SCALE", 0) != 0) without_scale += l + "\n";
    for (const std::string& pdb : {kLigand, without_scale}) {
        SCOPED_TRACE(pdb);
        test_support::RunFolderWithEmptySettings dir;
        const Written w = read_and_write(dir, pdb);
        ASSERT_TRUE(dir.has("mirvante_.cif")) << w.run.out;
        ASSERT_TRUE(dir.has("mirvante.ins")) << w.run.out;
        const std::string ins = dir.text("mirvante.ins");
        EXPECT_TRUE(test_support::holds(ins, "   10.500000    0.02321    0.02000 =\n"
                                             "         0.02000    0.00000    0.01154    0.00000\n"))
            << ins;
        const structure_reader::Reading shelx = structure_reader::read("ins", w.ins);
        if (shelx.status == 77) MIRVANTE_READER_MISSING("cctbx") << "no SHELX reader";
        ASSERT_EQ(shelx.status, 0) << all(shelx);
        EXPECT_EQ(facts(shelx, "uij"), std::vector<std::string>{"uij C1 0.02321 0.02000 0.02000 0.00000 0.01154 0.00000"});
        READ_WITH_INDEPENDENT_READER(reading, w.cif);
        EXPECT_EQ(reading.values.at("_atom_site_aniso_label"), R"(["C1"])");
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"_atom_site_aniso_u_11", R"(["0.02321"])"}, {"_atom_site_aniso_u_22", R"(["0.02000"])"},
                 {"_atom_site_aniso_u_33", R"(["0.02000"])"}, {"_atom_site_aniso_u_12", R"(["0.00000"])"},
                 {"_atom_site_aniso_u_13", R"(["0.01154"])"}, {"_atom_site_aniso_u_23", R"(["0.00000"])"}})
            EXPECT_EQ(reading.values.at(name), value) << name;
    }
}

// A residue with two conformers and a side chain that is only partly there, in the forms of a
// deposited file (alternate locations, a TER record, a water in a HETATM record, which the
// reader leaves out): each atom counts its multiplicity times its occupancy in the content,
// N 2 x 2, C (CA, C and the two CB) 3 x 2 and O (O, the two OG and OG1 at 0.55) 2.55 x 2.
TEST(PdbModel, TheCellContentCountsTheOccupancies) {
    const std::string pdb =
        "CRYST1   10.000   11.000   12.000  90.00 110.00  90.00 P 1 21 1      2\n"
        "SCALE1      0.100000 -0.000000  0.036397        0.00000\n"
        "SCALE2      0.000000  0.090909 -0.000000        0.00000\n"
        "SCALE3      0.000000  0.000000  0.088681        0.00000\n"
        "ATOM      1  N   SER A   1       1.100   2.200   3.300  1.00 15.00           N\n"
        "ATOM      2  CA  SER A   1       2.300   2.000   3.100  1.00 15.00           C\n"
        "ATOM      3  C   SER A   1       3.000   3.200   3.600  1.00 15.00           C\n"
        "ATOM      4  O   SER A   1       2.600   4.300   3.300  1.00 15.00           O\n"
        "ATOM      5  CB ASER A   1       2.900   1.200   4.200  0.70 15.00           C\n"
        "ATOM      6  CB BSER A   1       2.700   1.000   4.400  0.30 15.00           C\n"
        "ATOM      7  OG ASER A   1       2.200   0.100   4.600  0.70 15.00           O\n"
        "ATOM      8  OG BSER A   1       3.900   1.300   5.000  0.30 15.00           O\n"
        "ATOM      9  N   THR A   2       4.200   2.900   4.100  1.00 15.00           N\n"
        "ATOM     10  OG1 THR A   2       5.600   4.100   5.500  0.55 15.00           O\n"
        "TER      11      THR A   2\n"
        "HETATM   12  O   HOH A 101       7.100   8.200   9.300  0.45 30.00           O\n"
        "END\n";
    test_support::RunFolderWithEmptySettings dir;
    const Written w = read_and_write(dir, pdb);
    ASSERT_TRUE(dir.has("mirvante.ins")) << w.run.out;
    const std::string ins = dir.text("mirvante.ins");
    EXPECT_TRUE(test_support::holds(ins, "\nSFAC  N      C      O\nUNIT 4 6 5.1\n")) << ins;
}

// A protein of 420 residues in P 61 2 2 holds 10,080 carbon atoms in its cell: the UNIT card
// gives each count in the columns it needs, one blank between, as SHELX reads it.
TEST(PdbModel, TheUnitCardHoldsCountsOfAnySize) {
    test_support::RunFolderWithEmptySettings dir;
    const Written w = read_and_write(dir, protein(420));
    ASSERT_TRUE(dir.has("mirvante.ins")) << w.run.out;
    const std::string ins = dir.text("mirvante.ins");
    EXPECT_TRUE(test_support::holds(ins, "\nSFAC  N      C      O\nUNIT 5040 10080 5040\n")) << ins.substr(0, 400);
}

// Names SHELX takes: a name that begins with a digit (1HB) or repeats one written before, in
// any case (N of every residue, CB of the second conformer, ca beside CA), becomes the element
// symbol and a number that no other atom of the file carries (C1 is one of the file's own, so
// the carbons get C2 and C3); the other names stay, and the console lists the renamed atoms.
TEST(PdbModel, TheInstructionFileGivesNamesThatShelxTakes) {
    const std::string pdb =
        "CRYST1   10.000   11.000   12.000  90.00 110.00  90.00 P 1 21 1      2\n"
        "ATOM      1  N   SER A   1       1.100   2.200   3.300  1.00 15.00           N\n"
        "ATOM      2  CA  SER A   1       2.300   2.000   3.100  1.00 15.00           C\n"
        "ATOM      3  CB ASER A   1       2.900   1.200   4.200  0.70 15.00           C\n"
        "ATOM      4  CB BSER A   1       2.700   1.000   4.400  0.30 15.00           C\n"
        "ATOM      5 1HB ASER A   1       3.900   1.300   5.000  0.70 15.00           H\n"
        "ATOM      6  N   SER A   2       4.200   2.900   4.100  1.00 15.00           N\n"
        "ATOM      7  C1  SER A   2       5.600   4.100   5.500  1.00 15.00           C\n"
        "ATOM      8  ca  SER A   2       6.600   4.100   5.500  1.00 15.00           C\n"
        "END\n";
    test_support::RunFolderWithEmptySettings dir;
    const Written w = read_and_write(dir, pdb);
    ASSERT_TRUE(dir.has("mirvante.ins")) << w.run.out;
    EXPECT_TRUE(test_support::in_order(w.run.out, {"      >> mirvante.ins file has been created.",
                                                   "          . 4 atom names changed to names SHELX takes (old name -> new name):",
                                                   "              CB       -> C2", "              1HB      -> H1",
                                                   "              N        -> N1", "              ca       -> C3"}))
        << w.run.out;
    const structure_reader::Reading shelx = structure_reader::read("ins", w.ins);
    if (shelx.status == 77) MIRVANTE_READER_MISSING("cctbx") << "no SHELX reader";
    ASSERT_EQ(shelx.status, 0) << all(shelx);
    EXPECT_EQ(facts(shelx, "site"), (std::vector<std::string>{
                                        "site N N 1.000 2 0.23011 0.20000 0.29265 iso 0.1900",
                                        "site CA C 1.000 2 0.34283 0.18182 0.27491 iso 0.1900",
                                        "site CB C 0.700 2 0.44287 0.10909 0.37246 iso 0.1900",
                                        "site C2 C 0.300 2 0.43015 0.09091 0.39020 iso 0.1900",
                                        "site H1 H 0.700 2 0.57198 0.11818 0.44341 iso 0.1900",
                                        "site N1 N 1.000 2 0.56923 0.26364 0.36359 iso 0.1900",
                                        "site C1 C 1.000 2 0.76018 0.37273 0.48775 iso 0.1900",
                                        "site C3 C 1.000 2 0.86018 0.37273 0.48775 iso 0.1900"}));

    // A protein of 1,680 atoms whose every residue repeats N, CA, C and O: every name is one
    // of its own, and the UNIT card reads.
    test_support::RunFolderWithEmptySettings big;
    const Written p = read_and_write(big, protein(420));
    const structure_reader::Reading chain = structure_reader::read("ins", p.ins);
    ASSERT_EQ(chain.status, 0) << all(chain);
    EXPECT_EQ(facts(chain, "unit"), std::vector<std::string>{"unit 5040.00 10080.00 5040.00"});
    const std::vector<std::string> sites = facts(chain, "site");
    EXPECT_EQ(sites.size(), 1680u);
    std::vector<std::string> labels;
    for (const std::string& s : sites) labels.push_back(base_label(s));
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end());
}

// The CIF written from a PDB model gives each site a label of its own, the same in the atom
// loop and in the displacement loop, so that each ANISOU tensor joins its own atom: the first
// N and the second CA are anisotropic, the first CA and the second N isotropic. The repeated
// N and CA of the second residue become N1 and C1 in the CIF as in the instruction file.
TEST(PdbModel, TheCifGivesEachSiteALabelOfItsOwn) {
    const std::string pdb =
        "CRYST1   10.000   11.000   12.000  90.00  90.00  90.00 P 1           1\n"
        "ATOM      1  N   GLY A   1       1.000   2.000   3.000  1.00  4.00           N\n"
        "ANISOU    1  N   GLY A   1      400    500    600      0      0      0       N\n"
        "ATOM      2  CA  GLY A   1       2.000   3.000   4.000  1.00  3.00           C\n"
        "ATOM      3  N   GLY A   2       4.000   5.000   6.000  1.00  6.00           N\n"
        "ATOM      4  CA  GLY A   2       5.000   6.000   7.000  1.00  7.00           C\n"
        "ANISOU    4  CA  GLY A   2      100    200    300      0      0      0       C\n"
        "END\n";
    test_support::RunFolderWithEmptySettings dir;
    const Written w = read_and_write(dir, pdb);
    ASSERT_TRUE(dir.has("mirvante_.cif")) << w.run.out;
    EXPECT_TRUE(IsValidCif(w.cif));
    EXPECT_TRUE(test_support::in_order(w.run.out, {"     >> mirvante_.cif file has been created.",
                                                   "          . 2 atom names changed to names no other atom carries (old name -> new name):",
                                                   "              N        -> N1", "              CA       -> C1"}))
        << w.run.out;
    READ_WITH_INDEPENDENT_READER(reading, w.cif);
    EXPECT_EQ(reading.values.at("_atom_site_label"), R"(["N", "CA", "N1", "C1"])");
    EXPECT_EQ(reading.values.at("_atom_site_aniso_label"), R"(["N", "C1"])");

    const model_reader::Model m = model_reader::read({"cif", w.cif})[0];
    if (m.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m.status, 0) << m.text;
    ASSERT_EQ(m.sites.size(), 4u) << m.text;
    const std::vector<std::pair<bool, double>> expected = {{true, 0.04}, {false, 0.0}, {false, 0.0}, {true, 0.01}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(m.sites[i].label);
        EXPECT_EQ(m.sites[i].aniso, expected[i].first);
        if (expected[i].first) {
            EXPECT_NEAR(m.sites[i].u[0], expected[i].second, 1e-5);
        }
    }
    const structure_reader::Reading shelx = structure_reader::read("ins", w.ins);
    if (shelx.status == 77) MIRVANTE_READER_MISSING("cctbx") << "no SHELX reader";
    ASSERT_EQ(shelx.status, 0) << all(shelx);
    std::vector<std::string> labels;
    for (const std::string& s : facts(shelx, "site")) labels.push_back(base_label(s));
    EXPECT_EQ(labels, (std::vector<std::string>{"N", "CA", "N1", "C1"}));
}

namespace {

// The values of a JSON array as the independent reader prints it: ["N", "CA"] gives N and CA.
std::vector<std::string> json_values(const std::string& array) {
    std::vector<std::string> out;
    for (std::size_t at = array.find('"'); at != std::string::npos; at = array.find('"', at)) {
        const std::size_t end = array.find('"', at + 1);
        if (end == std::string::npos) break;
        out.push_back(array.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

std::vector<std::string> column(const cif_reader::Reading& r, const std::string& name) {
    const auto it = r.values.find(name);
    return it == r.values.end() ? std::vector<std::string>() : json_values(it->second);
}

}  // namespace

// The bond and angle rows of the CIF output name each site by its label in the atom-site
// loop: with two glycine residues, the N and CA of the second are N1 and C1 there, and a row
// that joined them under N and CA would name the first residue's atoms. Each row's labels
// are sites of the CIF written from the model, at the distance and angle the row gives, on
// the road of the bond report (CONN ALL ANG) and on that of the neighbour search (VOL).
TEST(PdbModel, GeometryRowsNameTheSitesOfTheAtomLoop) {
    const std::string pdb =
        "CRYST1   10.000   11.000   12.000  90.00  90.00  90.00 P 1           1\n"
        "ATOM      1  N   GLY A   1       1.000   1.000   1.000  1.00 10.00           N\n"
        "ATOM      2  CA  GLY A   1       2.400   1.000   1.000  1.00 10.00           C\n"
        "ATOM      3  C   GLY A   1       3.000   2.300   1.000  1.00 10.00           C\n"
        "ATOM      4  N   GLY A   2       4.300   2.500   1.000  1.00 10.00           N\n"
        "ATOM      5  CA  GLY A   2       5.000   3.700   1.000  1.00 10.00           C\n"
        "END\n";
    struct Case {
        std::string request;
        std::size_t bonds, angles;
    } cases[] = {{"CONN ALL ANG", 7, 14}, {"CONN ALL VOL", 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("gly.pdb", pdb);
        const RunResult r = dir.run({}, "ACTA\nREAD_PDB gly.pdb\n" + c.request + "\nCREATE_CIF out.cif\nxx\n");
        ASSERT_TRUE(dir.has("mirvante.cif") && dir.has("out.cif")) << r.out;
        READ_WITH_INDEPENDENT_READER(model, dir.file("out.cif"));
        EXPECT_EQ(model.values.at("_atom_site_label"), R"(["N", "CA", "C", "N1", "C1"])");
        // The orthogonal cell of the file: each site in angstroms.
        std::map<std::string, std::array<double, 3>> at;
        const std::vector<std::string> labels = column(model, "_atom_site_label");
        const std::array<double, 3> edges = {10.0, 11.0, 12.0};
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k)
                at[labels[i]][k] = edges[k] * std::stod(column(model, std::string("_atom_site_fract_") + "xyz"[k])[i]);
        const auto site = [&](const std::string& label) {
            EXPECT_EQ(at.count(label), 1u) << label << " is no site of out.cif";
            return at[label];
        };
        const auto length = [](const std::array<double, 3>& u) { return std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]); };
        const auto from = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
            return std::array<double, 3>{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        };

        READ_WITH_INDEPENDENT_READER(geometry, dir.file("mirvante.cif"));
        const std::vector<std::string> one = column(geometry, "_geom_bond_atom_site_label_1"),
                                       two = column(geometry, "_geom_bond_atom_site_label_2"),
                                       distance = column(geometry, "_geom_bond_distance");
        ASSERT_EQ(one.size(), c.bonds) << geometry.out;
        ASSERT_EQ(two.size(), c.bonds);
        ASSERT_EQ(distance.size(), c.bonds);
        for (std::size_t i = 0; i < c.bonds; ++i) {
            SCOPED_TRACE(one[i] + " " + two[i]);
            EXPECT_NEAR(length(from(site(one[i]), site(two[i]))), std::stod(distance[i]), 2e-4);
        }
        const std::vector<std::string> a1 = column(geometry, "_geom_angle_atom_site_label_1"),
                                       a2 = column(geometry, "_geom_angle_atom_site_label_2"),
                                       a3 = column(geometry, "_geom_angle_atom_site_label_3"),
                                       angle = column(geometry, "_geom_angle");
        ASSERT_EQ(a1.size(), c.angles) << geometry.out;
        for (std::size_t i = 0; i < c.angles; ++i) {
            SCOPED_TRACE(a1[i] + " " + a2[i] + " " + a3[i]);
            const std::array<double, 3> u = from(site(a2[i]), site(a1[i])), v = from(site(a2[i]), site(a3[i]));
            const double cosine = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (length(u) * length(v));
            EXPECT_NEAR(std::acos(cosine) * 180.0 / 3.14159265358979323846, std::stod(angle[i]), 0.01);
        }
    }
}
