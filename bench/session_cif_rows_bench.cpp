// The session CIF's bond and angle rows: the whole program on the job `ACTA`, `READ_CIF
// lattice.cif`, `CONN ANG` against the same job without ACTA, on a generated structure of
// 1,000 C atoms on a 1.54 A grid in P 1 (a = b = c = 15.4 A; some 13,000 bond and 325,000
// angle rows, a session CIF of about 17 MB). Goal: the run with ACTA within three times the run
// without (the `with_acta` case times a run without ACTA next to each of its own and reports
// the ratio of the two, `to_without`, which the load of the machine moves less than the times).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/program_run.h"

namespace {

// P 1, a = b = c = 1.54 n A, an atom at every point of an n x n x n grid.
std::string lattice_cif(int n) {
    const double a = 1.54 * n;
    char line[96];
    std::snprintf(line, sizeof line, "%.2f", a);
    std::string text = "data_lattice\n_cell_length_a " + std::string(line) + "\n_cell_length_b " + line +
                       "\n_cell_length_c " + line +
                       "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                       "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
                       "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                       "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";
    int k = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int l = 0; l < n; ++l) {
                std::snprintf(line, sizeof line, "C%d C %.4f %.4f %.4f 0.0100\n", ++k, double(i) / n, double(j) / n,
                              double(l) / n);
                text += line;
            }
    return text;
}

// A private folder with the structure, an empty settings file and the job's script.
class Job {
public:
    explicit Job(bool acta) {
        char tmpl[] = "/tmp/mirvante_bench_XXXXXX";
        if (::mkdtemp(tmpl) != nullptr) folder_ = tmpl;
        write("lattice.cif", lattice_cif(10));
        write("mirvante.ini", "");
        write("job.txt", std::string(acta ? "ACTA\n" : "") + "READ_CIF lattice.cif\nCONN ANG\nXX\n");
    }
    ~Job() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    bool ready() const { return !folder_.empty(); }
    int run() const { return bench_support::run_program(folder_, {}, folder_ + "/job.txt"); }

private:
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
    std::string folder_;
};

double seconds_of(const Job& job) {
    const auto start = std::chrono::steady_clock::now();
    job.run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ConnAng1000Atoms(benchmark::State& state, bool acta) {
    const Job job(acta);
    // With ACTA, each run is paired with one without it, timed next to it, for the ratio.
    const Job without(false);
    if (!job.ready() || !without.ready()) {
        state.SkipWithError("no folder for the job");
        return;
    }
    double with_total = 0.0, without_total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (job.run() != 0) state.SkipWithError("the program did not end with status 0");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        with_total += seconds;
        if (acta) without_total += seconds_of(without);
    }
    if (acta && without_total > 0.0) state.counters["to_without"] = with_total / without_total;
}
BENCHMARK_CAPTURE(ConnAng1000Atoms, with_acta, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ConnAng1000Atoms, without_acta, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
