// Magnetic space groups built from the committed magnetic database, and the moment
// constraints of one atom.
//
// Goals: Set_Mag_Group_From_Database at most 0.5 s per call (the whole database read at
// every call); 20 calls with keep_database at most 10 s in all; Constrain_Moment_Eigen at
// most 1 ms per atom.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Env.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/StructureFile_Tools/MagGroup.h"

using namespace StructureFile_Tools;

namespace {

// The repository's data folder; a relative source path is taken from the program's folder.
std::string data_folder() {
    std::filesystem::path src(__FILE__);
    if (src.is_relative()) src = std::filesystem::read_symlink("/proc/self/exe").parent_path() / src;
    return (src.parent_path().parent_path() / "data").lexically_normal().string();
}

void BM_GroupPerCall(benchmark::State& state) {
    base::set_env_override("KESTRANE", data_folder());
    SpaceGroup_Tools::Mag_Group_Record g;
    for (auto _ : state) {
        Set_Mag_Group_From_Database("Pn'ma'", "", g);
        benchmark::DoNotOptimize(g.Multiplicity);
    }
}
BENCHMARK(BM_GroupPerCall)->Unit(benchmark::kMillisecond);

void BM_TwentyGroupsKept(benchmark::State& state) {
    base::set_env_override("KESTRANE", data_folder());
    SpaceGroup_Tools::Mag_Group_Record g;
    for (auto _ : state) {
        for (int n = 1; n <= 20; ++n) {
            Set_Mag_Group_From_Database(std::to_string(n * 80), "", g, std::nullopt, std::nullopt, true);
            benchmark::DoNotOptimize(g.Multiplicity);
        }
        MagGroupDB_Tools::Free_Mag_Database();
    }
}
BENCHMARK(BM_TwentyGroupsKept)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ConstrainMomentEigen(benchmark::State& state) {
    base::set_env_override("KESTRANE", data_folder());
    SpaceGroup_Tools::Mag_Group_Record g;
    Set_Mag_Group_From_Database("546", "", g);
    const SpaceGroup_Tools::Vec3 cell{5.7f, 7.7f, 5.5f};
    for (auto _ : state) {
        SpaceGroup_Tools::Vec3 moment{1, 2, 3}, codes{1, 1, 1};
        int counter = 0;
        Constrain_Moment_Eigen({0.1f, 0.25f, 0.3f}, moment, g, counter, codes, cell);
        benchmark::DoNotOptimize(moment);
    }
}
BENCHMARK(BM_ConstrainMomentEigen)->Unit(benchmark::kMicrosecond);

}  // namespace
