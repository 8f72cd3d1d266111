// The read-back of CONN's bond report. Target: a report of 100 000 lines read in under 1 s on
// the all-atoms condensed road (ALL SHORT) and on the species road (ALL_O).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int ATOMS = 2000;
constexpr int NEIGHBOURS = 48;  // 2000 x (4 + 48) + the distribution lines: about 104 000 lines

std::string field(const std::string& label) {
    std::string f(1, ' ');
    f += base::pad(label, 5);
    return f;
}
// Odd atoms are oxygens, even ones silicons.
std::string atom_label(int i) {
    std::string l = i % 2 ? "O" : "SI";
    l += std::to_string(i);
    return l;
}
std::string distance_text(float d) {
    std::string t(1, ' ');
    t += base::trim(base::adjustl(base::fmt_F(d, 12, 5)));
    t += "(3)";
    return base::pad(t, 12);
}

// A report in the library's layout: every atom a block of 48 neighbours, alternately O and
// Si atoms; the O-O distances of the first atoms lie above the minimum distance used below.
const std::string& report_file() {
    static const std::string name = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "conn_bench_report.txt").string();
        std::FILE* f = std::fopen(path.c_str(), "w");
        const std::string rule = "    " + std::string(67, '-');
        for (int i = 1; i <= ATOMS; ++i) {
            const std::string label = atom_label(i);
            std::fprintf(f, "%s\n    Distances less than  3.0000  to atom: %s  0.0000  0.0000  0.0000\n%s\n", rule.c_str(),
                         field(label).c_str(), rule.c_str());
            std::fputs(" Orig. extr. p.equiv.           Distance      x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.\n", f);
            for (int k = 1; k <= NEIGHBOURS; ++k) {
                const int j = (i + k) % ATOMS + 1;
                const std::string other = atom_label(j);
                const float d = (i <= 40 && j % 2 == 1) ? 2.9f : 1.6f + 0.001f * static_cast<float>(k);
                std::string out(1, ' ');
                out += base::fmt_I(i, 4) + base::fmt_I(j, 4) + base::fmt_I(1, 4) + "  (" + field(label) + ")-(" +
                       field(other) + "):" + distance_text(d) + "  0.5000  0.5000  0.5000  (0,0,0)";
                std::fprintf(f, "%s x,y,z\n", base::pad(out, 83).c_str());
            }
        }
        std::fputs("\n  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}\n", f);
        std::fclose(f);
        return path;
    }();
    return name;
}

void prepare() {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    NB_ATOM = ATOMS;
    for (int i = 1; i <= ATOMS; ++i) {
        ATOM_LABEL(i) = atom_label(i);
        CONN_OUT(i) = i % 2 ? -1 : 0;
    }
}

void read_report(benchmark::State& state, bool all_short) {
    const std::string& name = report_file();
    prepare();
    if (all_short) {
        CONN_ALL = CONN_CONDENSED = true;
    } else {
        CONN_ALL_X = true;
        CONN_SPECIES_X = "O";
        CONN_WITH_LIGAND = true;
        CONN_LIGAND_L = "O";
        CONN_DIST_MIN = 2.5f;
    }
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        base::open_unit(CONN_DETAIL::REPORT_UNIT, name, base::OpenMode::Old);
        benchmark::DoNotOptimize(CONN_DETAIL::read_distance_blocks());
        base::close_unit(CONN_DETAIL::REPORT_UNIT);
        sink.str("");
    }
    base::console::set_output(nullptr);
}

void BM_ReportAllShort(benchmark::State& state) { read_report(state, true); }
void BM_ReportAllOxygen(benchmark::State& state) { read_report(state, false); }

BENCHMARK(BM_ReportAllShort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAllOxygen)->Unit(benchmark::kMillisecond);

}  // namespace
