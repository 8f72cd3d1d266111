// READ_INS_INPUT_FILE with "NO_OUT" and the line store READ_INS_SHELX_LINES on a generated
// result file in F m -3 m: 2000 anisotropic atoms on general positions, each an atom line and
// its continuation (about 4,100 lines), their multiplicities in the group of 192 operators
// and the unique-label pass over labels met up to three times included (goal: within 30 ms
// for the two together).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "base/Console.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

#include "null_output.h"

namespace {

constexpr int kAtoms = 2000;

// The 23 proper rotations of m-3m other than the identity, as SYMM cards: with LATT 4 the
// reader adds the inversion and the three F translations.
std::string symm_cards() {
    std::string cards;
    const std::array<std::array<int, 3>, 6> perms = {{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}}};
    const char* axis = "XYZ";
    for (std::size_t p = 0; p < perms.size(); ++p) {
        for (int signs = 0; signs < 8; ++signs) {
            const int odd = p >= 3 ? 1 : 0;
            const int negatives = (signs & 1) + ((signs >> 1) & 1) + ((signs >> 2) & 1);
            if ((negatives + odd) % 2 != 0) continue;  // a proper rotation only
            if (p == 0 && signs == 0) continue;        // not the identity
            std::string card = "SYMM ";
            for (int c = 0; c < 3; ++c) {
                if (c > 0) card += ", ";
                if (signs >> c & 1) card += '-';
                card += axis[perms[p][static_cast<std::size_t>(c)]];
            }
            cards += card + "\n";
        }
    }
    return cards;
}

const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_shelx_reader_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "fm3m.res").string();
        std::string text = "TITL generated in F m -3 m\nCELL 0.71073 24.5 24.5 24.5 90 90 90\n"
                           "ZERR 4 0.002 0.002 0.002 0 0 0\nLATT 4\n" +
                           symm_cards() +
                           "SFAC C H N O\nUNIT 400 400 80 80\nL.S. 10\nFMAP 2\nPLAN 20\nWGHT 0.05 0.1\nFVAR 0.5 0.6\n";
        char buf[160];
        for (int i = 0; i < kAtoms; ++i) {
            // General positions well inside the asymmetric part of the cell.
            const double x = 0.01 + 0.00011 * i, y = 0.13 + 0.00007 * i, z = 0.29 + 0.00003 * i;
            std::snprintf(buf, sizeof buf, "C%-4d 1 %9.5f %9.5f %9.5f  11.00000  0.03%03d  0.02%03d =\n", i % 1400 + 1,
                          x, y, z, i % 1000, (i * 7) % 1000);
            text += buf;
            std::snprintf(buf, sizeof buf, "    0.02%03d -0.00%03d  0.00%03d  -0.00%03d\n", (i * 3) % 1000, i % 500,
                          (i * 11) % 500, (i * 13) % 500);
            text += buf;
        }
        text += "HKLF 4\nEND\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void BM_ReadInsNoOutAndLineStore(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    const std::string file = bench_file();
    for (auto _ : state) {
        READ_INS_INPUT_FILE(file, "NO_OUT");
        base::close_unit(INS_UNIT);
        base::open_unit(INS_UNIT, file, base::OpenMode::Old);
        READ_INS_SHELX_LINES();
        base::close_unit(INS_UNIT);
        if (GLOBAL_VARIABLES::NB_ATOM != kAtoms || GLOBAL_VARIABLES::ATOM_MULT(1) != 192 ||
            GLOBAL_VARIABLES::SPG.GENERAL_MULTIPLICITY != 192)
            state.SkipWithError("unexpected structure");
    }
    state.counters["lines"] = static_cast<double>(SHELX_MODULE::SHELX_LINE_COUNT);
    base::console::set_output(nullptr);
}
BENCHMARK(BM_ReadInsNoOutAndLineStore)->Unit(benchmark::kMillisecond);

}  // namespace
