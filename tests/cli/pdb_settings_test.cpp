// The setting of the space group in a PDB file: CRYST1 names the origin choice and the axes so
// that every PDB reader (gemmi, cctbx, READ_PDB) builds the group of the structure written, and
// READ_PDB takes a symbol, its suffix and the cell as those readers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using model_reader::Model;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kReal = std::string(MIRVANTE_TEST_DATA) + "/real";

std::string cif_of(const std::string& name, const std::string& cell, const std::string& symbol_item,
                   const std::string& ops, const std::string& atoms) {
    return "data_" + name + "\n" + cell + symbol_item + ops + atoms;
}

// The structures, each in the setting its own operators give, in the forms real files take
// (the older symmetry names, quoted operators, the operators before the cell).
struct Structure {
    std::string name, text;
    std::string cryst1;                       // columns 56-66 of CRYST1
    std::map<std::string, int> content;       // atoms of each element in the cell
    std::vector<double> shortest;             // each site's shortest distance to another atom, A
};

// The shortest distances are cctbx's, from the input's own symmetry:
//   from cctbx import crystal, xray; from cctbx.array_family import flex
//   cs = crystal.symmetry(unit_cell=CELL, space_group_symbol=SYMBOL)
//   xs = xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer([xray.scatterer(
//       label="O1", site=XYZ, scattering_type="O")]))
//   min(x.distance for x in crystal.calculate_distances(xs.pair_asu_table(5.0), xs.sites_frac()))
// P 1 21/n 1 (4 5 6 90 100 90, 0.1 0.2 0.3): 2.8810; R -3 m :R (4.131, 54.12, As 0.227 0.227
// 0.227): 2.5156; P m n m :2 (5.2 9.3 7.1, 0.25 0.2 0.1): 2.1300; P 4/n :1 (6 6 4, 0.1 0.2 0.3):
// 2.4819. Anatase, the structure iotbx.cif.reader(file_path=...).build_crystal_structures() builds
// from the file's operators and sites: Ti-O 1.9370 from both sites.
const std::vector<Structure>& structures() {
    static const std::vector<Structure> all = {
        {"p21n",
         cif_of("p21n",
                "_cell_length_a 4\n_cell_length_b 5\n_cell_length_c 6\n_cell_angle_alpha 90\n"
                "_cell_angle_beta 100\n_cell_angle_gamma 90\n",
                "_space_group_name_H-M_alt 'P 1 21/n 1'\n",
                "loop_\n_space_group_symop_operation_xyz\nx,y,z\n-x+1/2,y+1/2,-z+1/2\n-x,-y,-z\n"
                "x+1/2,-y+1/2,z+1/2\n",
                "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                "_atom_site_fract_z\nO1 O 0.1 0.2 0.3\n"),
         "P 1 21/n 1 ", {{"O", 4}}, {2.8810}},
        {"asr",
         "data_asr\n_symmetry_space_group_name_H-M 'R -3 m :R'\n_symmetry_Int_Tables_number 166\nloop_\n"
         "_symmetry_equiv_pos_id\n_symmetry_equiv_pos_as_xyz\n1 'x, y, z'\n2 'z, x, y'\n3 'y, z, x'\n"
         "4 '-y, -x, -z'\n5 '-z, -y, -x'\n6 '-x, -z, -y'\n7 '-x, -y, -z'\n8 '-z, -x, -y'\n9 '-y, -z, -x'\n"
         "10 'y, x, z'\n11 'z, y, x'\n12 'x, z, y'\n"
         "_cell_length_a 4.131\n_cell_length_b 4.131\n_cell_length_c 4.131\n_cell_angle_alpha 54.12\n"
         "_cell_angle_beta 54.12\n_cell_angle_gamma 54.12\nloop_\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n_atom_site_label\n_atom_site_type_symbol\n0.227 0.227 0.227 As1 As\n",
         "R -3 m:R   ", {{"As", 2}}, {2.5156}},
        {"pmnm2",
         cif_of("pmnm2",
                "_cell_length_a 5.2\n_cell_length_b 9.3\n_cell_length_c 7.1\n_cell_angle_alpha 90\n"
                "_cell_angle_beta 90\n_cell_angle_gamma 90\n",
                "_space_group_name_H-M_alt 'P m n m :2'\n",
                "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'x+1/2, -y, -z'\n'-x+1/2, y, -z+1/2'\n"
                "'-x, -y, z+1/2'\n'-x, -y, -z'\n'-x-1/2, y, z'\n'x-1/2, -y, z-1/2'\n'x, y, -z-1/2'\n",
                "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                "_atom_site_fract_z\n_atom_site_occupancy\nO1 O 0.25 0.2 0.1 1\n"),
         "P m n m:2  ", {{"O", 4}}, {2.1300}},
        {"p4n1",
         cif_of("p4n1",
                "_cell_length_a 6\n_cell_length_b 6\n_cell_length_c 4\n_cell_angle_alpha 90\n"
                "_cell_angle_beta 90\n_cell_angle_gamma 90\n",
                "_space_group_name_H-M_alt \"P 4/n :1\"\n_space_group_IT_number 85\n",
                "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 x,y,z\n2 -y+1/2,x+1/2,z\n"
                "3 y+1/2,-x+1/2,z\n4 -x,-y,z\n5 -x+1/2,-y+1/2,-z\n6 y,-x,-z\n7 -y,x,-z\n8 x+1/2,y+1/2,-z\n",
                "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                "_atom_site_fract_z\nO1 O 0.1 0.2 0.3\n"),
         "P 4/n:1    ", {{"O", 8}}, {2.4819}},
        // Origin choice 1 of a symbol too long for the field, from a database file.
        {"TiO2_anatase", test_support::read_file(kReal + "/cif/TiO2_anatase.cif"), "I41/amd:1  ",
         {{"Ti", 4}, {"O", 8}}, {1.9370, 1.9370}},
    };
    return all;
}

// The atoms of each element in the cell, from a reader's sites.
std::map<std::string, int> content_of(const Model& m) {
    std::map<std::string, int> n;
    for (const model_reader::Site& s : m.sites) n[s.element] += s.multiplicity;
    return n;
}

// Each site's shortest distance to another atom of the structure a reader built: its group's
// operators and the neighbouring cells.
std::vector<double> shortest_of(const Model& m) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(m.cell[3] * rad), cb = std::cos(m.cell[4] * rad), cg = std::cos(m.cell[5] * rad);
    const double g[3][3] = {{m.cell[0] * m.cell[0], m.cell[0] * m.cell[1] * cg, m.cell[0] * m.cell[2] * cb},
                            {m.cell[0] * m.cell[1] * cg, m.cell[1] * m.cell[1], m.cell[1] * m.cell[2] * ca},
                            {m.cell[0] * m.cell[2] * cb, m.cell[1] * m.cell[2] * ca, m.cell[2] * m.cell[2]}};
    struct Op {
        int r[9];
        int t[3];
    };
    std::vector<Op> ops;
    std::istringstream all(m.ops);
    for (std::string one; std::getline(all, one, ';');) {
        std::istringstream in(one);
        Op op{};
        for (int& v : op.r) in >> v;
        for (int& v : op.t) in >> v;
        if (in) ops.push_back(op);
    }
    std::vector<double> out;
    for (const model_reader::Site& a : m.sites) {
        double best = 1e9;
        for (const model_reader::Site& b : m.sites)
            for (const Op& op : ops) {
                std::array<double, 3> y{};
                for (int i = 0; i < 3; ++i)
                    y[i] = op.r[3 * i] * b.xyz[0] + op.r[3 * i + 1] * b.xyz[1] + op.r[3 * i + 2] * b.xyz[2] +
                           op.t[i] / 24.0 - a.xyz[i];
                for (int i = -2; i <= 2; ++i)
                    for (int j = -2; j <= 2; ++j)
                        for (int k = -2; k <= 2; ++k) {
                            const double d[3] = {std::round(y[0]) + i, std::round(y[1]) + j, std::round(y[2]) + k};
                            const double v[3] = {y[0] - d[0], y[1] - d[1], y[2] - d[2]};
                            double q = 0;
                            for (int p = 0; p < 3; ++p)
                                for (int s = 0; s < 3; ++s) q += v[p] * g[p][s] * v[s];
                            if (q > 1e-4) best = std::min(best, std::sqrt(q));
                        }
            }
        out.push_back(best);
    }
    return out;
}

// The name of the file with the extension (in any case) whose created line the run printed.
std::string created(const std::string& out, const std::string& extension) {
    for (const std::string& l : lines_of(out)) {
        const std::size_t end = l.find(" file has been created.");
        if (end == std::string::npos) continue;
        const std::string name = l.substr(l.find_last_of(' ', end - 1) + 1, end - l.find_last_of(' ', end - 1) - 1);
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.size() > extension.size() && lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0)
            return name;
    }
    return {};
}

std::string cryst1_group(const std::string& pdb) {
    for (const std::string& l : lines_of(pdb))
        if (l.compare(0, 6, "CRYST1") == 0) return l.size() >= 66 ? l.substr(55, 11) : l.substr(std::min<std::size_t>(55, l.size()));
    return {};
}

// CRYST1 names the origin choice of a group with two (both of them, in any axis setting) and the
// rhombohedral axes of an R group on them, within the 11 columns; gemmi and cctbx build from it
// the group of the input's own operators, so the cell holds the input's atoms.
TEST(PdbSettings, Cryst1NamesTheSettingEveryReaderBuilds) {
    std::vector<std::string> words;
    std::vector<Folder> dirs(structures().size());
    for (std::size_t i = 0; i < structures().size(); ++i) {
        const Structure& s = structures()[i];
        SCOPED_TRACE(s.name);
        dirs[i].write(s.name + ".cif", s.text);
        const RunResult r = dirs[i].run({}, "READ_CIF " + s.name + ".cif\nCREATE_PDB\nxx\n");
        const std::string pdb = s.name + "_cif_A.PDB";
        ASSERT_TRUE(dirs[i].has(pdb)) << r.out;
        EXPECT_EQ(cryst1_group(dirs[i].text(pdb)), s.cryst1) << dirs[i].text(pdb);
        words.insert(words.end(), {"cif", dirs[i].file(s.name + ".cif"), "pdb", dirs[i].file(pdb), "pdb_cctbx",
                                   dirs[i].file(pdb)});
    }
    const std::vector<Model> m = model_reader::read(words);
    for (std::size_t i = 0; i < structures().size(); ++i) {
        const Structure& s = structures()[i];
        SCOPED_TRACE(s.name);
        const Model &input = m[3 * i], &gemmi = m[3 * i + 1], &cctbx = m[3 * i + 2];
        if (input.status == 77 || gemmi.status == 77 || cctbx.status == 77)
            MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "a reader is missing";
        ASSERT_EQ(input.status, 0) << input.text;
        ASSERT_EQ(gemmi.status, 0) << gemmi.text;
        ASSERT_EQ(cctbx.status, 0) << cctbx.text;
        EXPECT_EQ(gemmi.ops, input.ops) << gemmi.text << input.text;
        EXPECT_EQ(cctbx.ops, input.ops) << cctbx.text << input.text;
        EXPECT_EQ(content_of(input), s.content) << input.text;
        EXPECT_EQ(content_of(gemmi), s.content) << gemmi.text;
        EXPECT_EQ(content_of(cctbx), s.content) << cctbx.text;
    }
}

// Each structure through CREATE_PDB and READ_PDB, then CREATE_CIF and CREATE_INS: cctbx reads
// both with the input's distances and cell content (the instruction file by its LATT and SYMM
// cards alone).
TEST(PdbSettings, APdbFileReadBackIsTheStructureWritten) {
    std::vector<std::string> words;
    std::vector<Folder> dirs(structures().size());
    for (std::size_t i = 0; i < structures().size(); ++i) {
        const Structure& s = structures()[i];
        SCOPED_TRACE(s.name);
        dirs[i].write(s.name + ".cif", s.text);
        const RunResult r = dirs[i].run(
            {}, "READ_CIF " + s.name + ".cif\nCREATE_PDB\nREAD_PDB " + s.name + "_cif_A.PDB\nCREATE_CIF back.cif\nCREATE_INS\nxx\n");
        EXPECT_FALSE(test_support::holds(r.out, "Erroneous space group")) << r.out;
        const std::string ins = created(r.out, ".ins");
        ASSERT_TRUE(dirs[i].has("back.cif")) << r.out;
        ASSERT_NE(ins, "") << r.out;
        words.insert(words.end(), {"cif", dirs[i].file("back.cif"), "ins", dirs[i].file(ins)});
    }
    const std::vector<Model> m = model_reader::read(words);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const Structure& s = structures()[i / 2];
        SCOPED_TRACE(s.name + (i % 2 ? " ins" : " cif"));
        if (m[i].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        EXPECT_EQ(m[i].status, 0) << m[i].text;
        if (m[i].status != 0) continue;
        EXPECT_EQ(content_of(m[i]), s.content) << m[i].text;
        const std::vector<double> d = shortest_of(m[i]);
        EXPECT_EQ(d.size(), s.shortest.size()) << m[i].text;
        // The PDB file keeps 3 decimals of an angstrom.
        for (std::size_t k = 0; k < std::min(d.size(), s.shortest.size()); ++k)
            EXPECT_NEAR(d[k], s.shortest[k], 2e-3) << m[i].text;
    }
}

// READ_PDB builds the group that cctbx's PDB reader takes from the same CRYST1: an R symbol on the
// axes of its cell, a suffix as written, a bare symbol of a group with two origins in origin
// choice 2, a symbol written without its blanks. The instruction file written from it holds
// cctbx's group in its cards, and the atoms its cell holds.
TEST(PdbSettings, ReadPdbTakesTheSettingOfTheSymbolAndCell) {
    const std::string rhombohedral = "    4.131    4.131    4.131  54.12  54.12  54.12 ";
    const std::string hexagonal = "    4.131    4.131   11.000  90.00  90.00 120.00 ";
    const std::string tetragonal = "    6.000    6.000    4.000  90.00  90.00  90.00 ";
    const std::string orthorhombic = "    5.200    9.300    7.100  90.00  90.00  90.00 ";
    const std::vector<std::string> records = {
        rhombohedral + "R -3 m", rhombohedral + "R 3 m", rhombohedral + "R -3 c", rhombohedral + "R-3m",
        rhombohedral + "R -3 m:R", hexagonal + "R -3 m", hexagonal + "H 3 2", hexagonal + "R -3 m:H",
        tetragonal + "P 4/n", tetragonal + "P 4/n:1", tetragonal + "I41/amd:1", tetragonal + "P42/nmc:1",
        orthorhombic + "P m n m", orthorhombic + "Pmnm:2", orthorhombic + "P m n m:1",
    };
    const std::string atom = "ATOM      1  C1  LIG A   1       0.600   1.200   0.900  1.00  1.58           C\nEND\n";
    std::vector<std::string> words;
    std::vector<Folder> dirs(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]);
        dirs[i].write("t.pdb", "CRYST1" + records[i] + "\n" + atom);
        const RunResult r = dirs[i].run({}, "READ_PDB t.pdb\nCREATE_INS\nxx\n");
        EXPECT_FALSE(test_support::holds(r.out, "Erroneous space group")) << r.out;
        ASSERT_TRUE(dirs[i].has("mirvante.ins")) << r.out;
        words.insert(words.end(), {"pdb_cctbx", dirs[i].file("t.pdb"), "ins", dirs[i].file("mirvante.ins")});
    }
    const std::vector<Model> m = model_reader::read(words);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]);
        const Model &given = m[2 * i], &back = m[2 * i + 1];
        if (given.status == 77 || back.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        EXPECT_EQ(given.status, 0) << given.text;
        EXPECT_EQ(back.status, 0) << back.text;
        if (given.status != 0 || back.status != 0) continue;
        EXPECT_EQ(back.ops, given.ops) << back.text << given.text;
        EXPECT_EQ(content_of(back), content_of(given)) << back.text << given.text;
    }
}

}  // namespace
