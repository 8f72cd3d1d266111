// The setting of the space group in a PDB file: CRYST1 names the origin choice and the axes so
// that every PDB reader (gemmi, cctbx, READ_PDB) builds the group of the structure written, and
// READ_PDB takes a symbol, its suffix and the cell as those readers do.
#include <gtest/gtest.h>

#include <array>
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

}  // namespace
