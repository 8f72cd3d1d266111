// Label matching is the cost of the labelled-atom geometry that grows with the model.
// Targets on a 2000-atom model: the centroid of a 500-label group within 2 ms (one label
// table built per call instead of comparing every atom with every label), and 1000 label
// resolutions within 10 ms (each compares the atom labels in place, without copies).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Console.h"
#include "src/calculs.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

// A label: the letter, then the number.
std::string label_of(char head, int n, std::string_view tail = "") {
    std::string s(1, head);
    s += std::to_string(n);
    s += tail;
    return s;
}

// 2000 atoms C1..C2000 in mixed case ("c17" for every seventh), two operators.
void model_of_2000_atoms() {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {10.0f, 11.0f, 12.0f, 90.0f, 100.0f, 90.0f};
    NB_ATOM = 2000;
    for (int j = 1; j <= NB_ATOM; ++j) {
        ATOM_LABEL(j) = label_of(j % 7 == 0 ? 'c' : 'C', j);
        ATOM_TYP(j).assign(1, j % 5 == 0 ? 'H' : 'C');
        ATOM_COORD(j) = {0.0001f * j, 0.5f - 0.0002f * j, 0.3f};
    }
    NB_SYMM_OP = 2;
    SYMM_OP_ROT(1) = MATH_MODULE::Mat3::identity();
    SYMM_OP_ROT(2) = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
}

void CentroidOf500LabelsOn2000Atoms(benchmark::State& state) {
    model_of_2000_atoms();
    std::vector<std::string> labels;
    for (int k = 1; k <= 500; ++k) labels.push_back(label_of('C', 4 * k - 1));
    NB_BARY_CALC = 1;
    NB_ATOM_BARY(1) = 500;
    ATOM_BARY(1) = labels;
    BARY_NO_H = true;
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        CALCUL_BARYCENTRE();
        sink.str("");
    }
    base::console::set_output(nullptr);
    if (NB_BARY_CALC != 1) state.SkipWithError("the group was not resolved");
}
BENCHMARK(CentroidOf500LabelsOn2000Atoms)->Unit(benchmark::kMillisecond);

void ThousandLabelResolutionsOn2000Atoms(benchmark::State& state) {
    model_of_2000_atoms();
    for (int i = 1; i <= 500; ++i) {
        ATOM1_ANG(i) = label_of('C', 4 * i);
        ATOM2_ANG(i) = label_of('C', 4 * i - 2, "_$2");
    }
    std::ostringstream sink;
    base::console::set_output(&sink);
    int found = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 500; ++i)
            for (int j = 1; j <= 2; ++j) {
                bool ok = false;
                int atom = 0;
                GET_LABEL_ATOM_COORD("ang", i, j, atom, ok);
                found += ok;
            }
        benchmark::DoNotOptimize(found);
    }
    base::console::set_output(nullptr);
    if (!sink.str().empty()) state.SkipWithError("a label did not resolve");
}
BENCHMARK(ThousandLabelResolutionsOn2000Atoms)->Unit(benchmark::kMillisecond);

}  // namespace
