// Tables 2 to 7 of the structural report, all three kinds written, from an archive held in
// memory that embeds 1.5 million reflection lines (about 50 MB) beside 60 atoms and their
// geometry loops. The tables pass over the archive seven times; goal within 0.8 s, a third of
// the whole report's 2.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/tables.h"
#include "src/mirvante_mod.h"

namespace {

// Builds a synthetic archive as lines in memory, then times the writing of the report tables from
// it in three formats. The benchmark keeps the strings in one vector and passes the tables a
// second vector of views into them, so the strings must outlive the views and stay unchanged. The
// symmetry operators and table switches go in through globals, the rest through one input
// structure. Each timed iteration opens the three output units, writes the atom tables, then the
// geometry tables, and closes the units.
std::vector<std::string> archive() {
    std::vector<std::string> lines = {"data_bench", "loop_", "_space_group_symop_operation_xyz", "'x, y, z'",
                                      "'-x, y+1/2, -z+1/2'", "", "loop_", "_atom_site_label", "_atom_site_type_symbol",
                                      "_atom_site_fract_x"};
    for (int i = 1; i <= 60; ++i)
        lines.push_back(" C" + std::to_string(i) + " C 0.1234(2) 0.5678(3) 0.9012(1) 0.0234(4) Uani 1 1 d . . . .");
    lines.insert(lines.end(), {"", "loop_", "_atom_site_aniso_label"});
    for (int i = 1; i <= 60; ++i)
        lines.push_back(" C" + std::to_string(i) + " 0.0201(3) 0.0222(3) 0.0250(3) 0.0010(2) 0.0020(2) 0.0030(2)");
    lines.insert(lines.end(), {"", "loop_", "_geom_bond_atom_site_label_1"});
    // Every third bond carries a symmetry code, 40 of the 120, so rows with and without one both
    // occur; the angles below all carry one.
    for (int i = 1; i <= 120; ++i) lines.push_back(" C1 C" + std::to_string(i) + " 1.523(3) " + (i % 3 ? "." : "2_655") + " ?");
    lines.insert(lines.end(), {"", "loop_", "_geom_angle_atom_site_label_1"});
    for (int i = 1; i <= 240; ++i) lines.push_back(" C2 C1 C" + std::to_string(i) + " 109.5(2) 2_655 . ?");
    // The semicolon line opens a CIF text field that the lone semicolon after the loop closes, so
    // the reflection lines count as text, not as tags or loop rows.
    lines.insert(lines.end(), {"", "_shelx_hkl_file", ";"});
    char row[64];
    for (int i = 0; i < 1500000; ++i) {
        // A row is 32 characters, as the largest intensity, 3329.63, still fits its field of 8;
        // the buffer of 64 leaves room to spare.
        std::snprintf(row, sizeof row, "%4d%4d%4d%8.2f%8.2f   1", i % 41 - 20, i % 37 - 18, i % 29 - 14,
                      static_cast<double>(i % 9000) * 0.37, 1.25);
        lines.emplace_back(row);
    }
    lines.push_back(";");
    return lines;
}

void BM_ReportTables(benchmark::State& state) {
    const std::vector<std::string> held = archive();
    const std::vector<std::string_view> lines(held.begin(), held.end());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_report_tables";
    std::filesystem::create_directories(dir);
    // These operators repeat the two in the archive's symmetry loop. The code 2_655 in the
    // geometry rows means operator 2 shifted by one cell along a, so at least two must be set.
    GLOBAL_VARIABLES::N_OP = 2;
    GLOBAL_VARIABLES::OP_STRING(1) = "x, y, z";
    GLOBAL_VARIABLES::OP_STRING(2) = "-x, y+1/2, -z+1/2";
    for (int t = 1; t <= 7; ++t) GLOBAL_VARIABLES::REPORT_TABLE(t) = true;
    STRUCTURAL_REPORT_MODULE::ReportTableInputs in;
    in.archive_lines = &lines;
    in.html = in.text = in.latex = true;
    in.block_name = "bench";
    in.home_link_text = "Home";
    for (auto _ : state) {
        // Opening and closing the units is inside the timed loop, so the time includes creating
        // the files and finishing their output.
        base::open_unit(REPORT_FILES::HTML_UNIT, (dir / "r.html").string(), base::OpenMode::Replace);
        base::open_unit(REPORT_FILES::TEXT_UNIT, (dir / "r.txt").string(), base::OpenMode::Replace);
        base::open_unit(REPORT_FILES::LATEX_UNIT, (dir / "r.tex").string(), base::OpenMode::Replace);
        benchmark::DoNotOptimize(STRUCTURAL_REPORT_MODULE::REPORT_ATOM_TABLES(in));
        benchmark::DoNotOptimize(STRUCTURAL_REPORT_MODULE::REPORT_GEOMETRY_TABLES(in));
        base::close_unit(REPORT_FILES::HTML_UNIT);
        base::close_unit(REPORT_FILES::TEXT_UNIT);
        base::close_unit(REPORT_FILES::LATEX_UNIT);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReportTables)->Unit(benchmark::kMillisecond);

}  // namespace
