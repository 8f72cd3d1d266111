// A magnetic CIF of 48 operator rows and 8 centring rows (384 operators: F m -3 m with a primed
// body-centring translation), 384 atom rows on general positions and 384 moment rows, read in
// full: scan, operators, completion of the group, atoms with their orbits, moments.
//
// Goal: at most 50 ms a read. Measured on the development machine (shared, loaded): about
// 124 ms, of which about 93 % is the orbit of each atom (Point_Orbit_Mag, 384 x 384 images and
// comparisons per atom on a general position); the scan, decoding and completion take about 9 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

namespace {

std::string generated_file() {
    std::string t = "data_bench\n_cell_length_a 10.0(1)\n_cell_length_b 10.0(1)\n_cell_length_c 10.0(1)\n"
                    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n\nloop_\n"
                    "_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n";
    std::array<int, 3> p{0, 1, 2};
    const char* letters = "xyz";
    int id = 0;
    do {
        for (int s = 0; s < 8; ++s) {
            std::string op;
            for (int r = 0; r < 3; ++r) {
                if (r) op += ',';
                if (s & (1 << r)) op += '-';
                op += letters[p[static_cast<std::size_t>(r)]];
            }
            t += std::to_string(++id) + " " + op + ",+1\n";
        }
    } while (std::next_permutation(p.begin(), p.end()));
    t += "\nloop_\n_space_group_symop_magn_centering.id\n_space_group_symop_magn_centering.xyz\n"
         "1 x,y,z,+1\n2 x,y+1/2,z+1/2,+1\n3 x+1/2,y,z+1/2,+1\n4 x+1/2,y+1/2,z,+1\n"
         "5 x+1/2,y+1/2,z+1/2,-1\n6 x+1/2,y,z,-1\n7 x,y+1/2,z,-1\n8 x,y,z+1/2,-1\n\n";
    t += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n_atom_site_occupancy\n";
    char row[160];
    for (int i = 1; i <= 384; ++i) {
        const float a = 0.0005f * static_cast<float>(i);
        std::snprintf(row, sizeof row, "Fe%d Fe3+ %.4f %.4f %.4f 1\n", i, 0.11 + a, 0.23 + 0.3 * a, 0.37 + 0.2 * a);
        t += row;
    }
    t += "\nloop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n_atom_site_moment.crystalaxis_y\n"
         "_atom_site_moment.crystalaxis_z\n";
    for (int i = 1; i <= 384; ++i) t += "Fe" + std::to_string(i) + " 1.5 0.0 2.5\n";
    return t + "\n";
}

void BM_Read_MCIF_384(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "mirvante_mcif_bench.mcif").string();
    std::ofstream(path) << generated_file();
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::Mag_Group_Record group;
    Atom_Tools::Atom_Set atoms;
    for (auto _ : state) {
        StructureFile_Tools::Read_MCIF_Structure(path, cell, group, atoms);
        benchmark::DoNotOptimize(atoms.N_ATOMS);
    }
    if (StructureFile_Tools::Err_StructureFile || group.Multiplicity != 384 || atoms.N_ATOMS != 384)
        state.SkipWithError(StructureFile_Tools::Err_StructureFile_Mess.c_str());
    std::filesystem::remove(path);
}
BENCHMARK(BM_Read_MCIF_384)->Unit(benchmark::kMillisecond);

}  // namespace
