// READ_LST with every section on a generated 20 MB SHELXL listing (a 100,000-line table of
// most disagreeable reflections, ten least-squares cycles, the atom and bond sections), the
// waits answered by the end of input, console and log off. Goal: at most 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/interactive/groups.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

#include "null_output.h"

namespace {

// Written once per process, on the first call; later calls return the same path. The file stays in
// the temporary folder, and the next process overwrites it.
const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_listing_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "big.lst").string();
        std::string text;
        // Room for the whole text, to avoid copies while it grows: 150,000 cycle lines of 84
        // characters make 12.6 MB and 100,000 reflection lines of 74 make 7.4 MB, against 22.0 MB
        // reserved.
        text.reserve(21u << 20);
        text += " TITL big in P2(1)/c\n";
        for (int i = 1; i <= 200; ++i) {
            text += " C";
            base::append_I(text, i, 3);
            text += "   1  0.12345  0.23456  0.34567  11.00000  0.03000  0.04000 =\n";
        }
        text += " Covalent radii and connectivity table\n C1 - C2 C3\n C2 - C1 C4_$1\n"
                " Operators for generating equivalent atoms:\n $1 -x, y+1/2, -z+1/2\n"
                " Floating origin restraints generated\n";
        for (int cycle = 1; cycle <= 10; ++cycle) {
            text += " Least-squares cycle";
            base::append_I(text, cycle, 3);
            text += "   Maximum vector length =  511\n";
            for (int j = 0; j < 15000; ++j) {
                // The atom number runs through 1 to 200 again and again, matching the atoms C1 to
                // C200 listed at the top.
                text += "    0.12345   0.00100   0.0   0.001   C";
                base::append_I(text, j % 200 + 1, 3);
                text += " x      and other parameters of the cycle\n";
            }
            text += " correlation matrix elements larger than 0.500\n";
        }
        text += " Principal mean square atomic displacements U\n";
        for (int i = 1; i <= 200; ++i) {
            text += "   0.0712  0.0301  0.0205   C";
            base::append_I(text, i, 3);
            // Atoms 20, 40 and so on up to 200 carry the split suggestion, so 10 of the 200 lines
            // take the longer form.
            text += i % 20 == 0 ? " may be split into   0.1300  0.2400  0.3500  and   0.1169  0.2291  0.3413\n" : "\n";
        }
        text += " Analysis of variance for reflections employed in refinement\n K = Mean[Fo^2] / Mean[Fc^2]\n"
                " Most Disagreeable Reflections (* if suppressed or used for Rfree)\n"
                "    h   k   l          Fo^2          Fc^2    Error/esd  Fc/Fc(max)  Resolution(A)\n";
        for (int i = 0; i < 100000; ++i) {
            // The indices are the base-21 digits of i, shifted to -10..10: i = 500 gives digits
            // 17, 2, 1 and so 7 -8 -9. The triples repeat after 21 x 21 x 21 = 9,261 lines.
            base::append_I(text, i % 21 - 10, 5);
            base::append_I(text, (i / 21) % 21 - 10, 4);
            base::append_I(text, (i / 441) % 21 - 10, 4);
            // The periods 997 and 991 differ, so the two intensities start 1 apart and separate
            // later: at i = 991 they are 1388.30 and 101.00.
            base::append_F(text, 100.0 + (i % 997) * 1.3, 14, 2);
            base::append_F(text, 101.0 + (i % 991) * 1.3, 14, 2);
            base::append_F(text, (i % 700) * 0.01, 11, 2);
            text += "      0.123      1.85\n";
        }
        text += " Bond lengths and angles\n C1 - C2  1.523\n FMAP and GRID set by program\n"
                " Electron density synthesis with coefficients Fo-Fc\n Peak 0.25\n Time profile in seconds\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void BM_ReadListingAll(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    // Set after MIRVANTE_INIT so that the initialisation cannot replace it.
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    // The first call generates the file, so it has to come before the timed loop.
    const std::string file = bench_file();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    for (auto _ : state) {
        // A new empty stream for each pass, so every wait meets the end of input at once instead
        // of blocking on the keyboard.
        std::istringstream no_input;
        base::console::set_input(&no_input);
        // Both settings are given again on each pass, so a pass does not depend on what the one
        // before left in them.
        FILENAME_IN.LST = file;
        LST_NB_ITEMS = 18;
        // Opening and closing belong to the timed work; the unit is closed after each read so that
        // the next pass can open it afresh.
        base::open_unit(INTERACTIVE_GROUPS::LST_FILE_UNIT, file, base::OpenMode::Old);
        READ_LST_FILE();
        base::close_unit(INTERACTIVE_GROUPS::LST_FILE_UNIT);
        // The console must let go of no_input before the pass ends, because the stream is
        // destroyed there and the pointer would dangle.
        base::console::set_input(nullptr);
    }
    base::console::set_output(nullptr);
}

}  // namespace

BENCHMARK(BM_ReadListingAll)->Unit(benchmark::kMillisecond);
