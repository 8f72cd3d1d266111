// The volume su of a cell whose lengths the group ties: the cubic, tetragonal and hexagonal real
// CIFs (and the hexagonal and tetragonal ones given su's on their lengths) against cctbx with the
// covariance the group gives (tests/tools/cell_volume_su.py), on every road that writes it: the
// cell report after READ_CIF and after CELL of the file, the session CIF, the archive, its
// completion and the Table 1 of its report.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::real_cif_text(name); }

// A number with its su in parentheses ("179.34(7)"): the value and the su at the number's last
// decimal; nothing without an su.
struct Figure {
    double value = 0, su = 0, unit = 0;  // unit: one in the su's last digit
};
std::optional<Figure> figure(const std::string& text) {
    const std::size_t open = text.find('('), close = text.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    const std::string number = text.substr(0, open);
    const std::size_t point = number.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    Figure f;
    f.value = std::stod(number);
    f.unit = std::pow(10.0, -decimals);
    f.su = std::stod(text.substr(open + 1, close - open - 1)) * f.unit;
    return f;
}

// The volume of the cell report ("  . volume =  179.34(7) A3").
std::string report_volume(const std::string& out) {
    const std::size_t at = out.find(". volume =");
    if (at == std::string::npos) return {};
    std::size_t from = out.find_first_not_of(' ', at + 10);
    return out.substr(from, out.find(' ', from) - from);
}

// The text of a data name of a CIF, as gemmi reads it.
std::string cif_value(const std::string& path, const std::string& name) {
    const cif_reader::Reading r = cif_reader::read(path);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> t = cif_reader::texts(r, name);
    return t.empty() ? std::string() : t.front();
}

// The figure written is cctbx's, rounded as written: the su within half a unit of its last digit,
// the volume too (and the single precision the program computes in).
void expect_figure(const std::string& written, double volume, double su, const std::string& road) {
    SCOPED_TRACE(road + ": " + written);
    const std::optional<Figure> f = figure(written);
    ASSERT_TRUE(f.has_value()) << "no su";
    EXPECT_NEAR(f->su, su, 0.5 * f->unit + 1e-9);
    EXPECT_NEAR(f->value, volume, 0.5 * f->unit + 1e-6 * volume);
}

// The su cctbx gives each file written in the folder.
std::map<std::string, std::pair<double, double>> cctbx_volumes(const Folder& dir, const std::vector<std::string>& names,
                                                               int& status, std::string& out) {
    std::vector<std::string> paths;
    for (const std::string& n : names) paths.push_back(dir.file(n));
    const test_support::ToolRun run = test_support::run_tool("cell_volume_su.py", paths, 127);
    status = run.status;
    out = run.out;
    std::map<std::string, std::pair<double, double>> volumes;
    for (const std::string& line : test_support::lines_of(run.out)) {
        const std::vector<std::string> w = test_support::words_of(line);
        if (w.size() == 3 && w[2] != "none") volumes[w[0]] = {std::stod(w[1]), std::stod(w[2])};
    }
    return volumes;
}

// The line of the file that begins with `name`, removed (the file's own volume, which the
// session CIF writes as the file gave it).
std::string without_line(const std::string& text, const std::string& name) {
    std::string kept;
    for (const std::string& line : test_support::lines_of(text))
        if (!line.starts_with(name)) kept += line + "\n";
    return kept;
}

TEST(TiedCellVolume, TheVolumeSuFollowsTheLengthsTheGroupTies) {
    // The file, and whether it gives its own volume (written as given in the session CIF).
    std::map<std::string, std::string> files = {
        {"NaCl.cif", real("NaCl.cif")},
        {"Si_setting2.cif", real("Si_setting2.cif")},
        {"BaTiO3.cif", real("BaTiO3.cif")},
        {"caffeine.cif", real("caffeine.cif")},
        // Without their own volume: the session CIF writes the cell's.
        {"BaTiO3_v.cif", without_line(real("BaTiO3.cif"), "_cell_volume")},
        {"caffeine_v.cif", without_line(real("caffeine.cif"), "_cell_volume")},
        // Hexagonal P 63/m m c and tetragonal P 42/m n m given su's, rutile's on a alone.
        {"Zn_su.cif", without_line(test_support::replaced_once(
                                       test_support::replaced_once(
                                           test_support::replaced_once(real("Zn_zinc.cif"), "_cell_length_a                   2.6648",
                                                                       "_cell_length_a                   2.6648(3)"),
                                           "_cell_length_b                   2.6648", "_cell_length_b                   2.6648(3)"),
                                       "_cell_length_c                   4.9467", "_cell_length_c                   4.9467(5)"),
                                   "_cell_volume")},
        {"rutile_su.cif", without_line(test_support::replaced_once(
                                           test_support::replaced_once(real("TiO2_rutile.cif"), "_cell_length_a 4.593",
                                                                       "_cell_length_a 4.593(2)"),
                                           "_cell_length_c 2.959", "_cell_length_c 2.959(1)"),
                                       "_cell_volume")},
    };
    Folder reference;
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        reference.write(name, text);
        names.push_back(name);
    }
    int status = 0;
    std::string out;
    const auto volumes = cctbx_volumes(reference, names, status, out);
    if (status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << out;
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(volumes.size(), files.size()) << out;
    // NaCl: V = a^3, su 3 a^2 su(a), where b and c taken as exact gave 0.022.
    EXPECT_NEAR(volumes.at("NaCl.cif").second, 0.0668, 1e-4);

    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        const auto [volume, su] = volumes.at(name);
        const bool own_volume = holds(text, "_cell_volume");
        Folder dir;
        dir.write(name, text);
        const RunResult read = dir.run({}, "ACTA\nREAD_CIF " + name + "\nWRITE_CELL\nEND\n");
        EXPECT_EQ(read.status, 0) << read.out;
        expect_figure(report_volume(read.out), volume, su, "READ_CIF, WRITE_CELL");
        if (!own_volume) expect_figure(cif_value(dir.file("mirvante.cif"), "_cell_volume"), volume, su, "session CIF");
        // CELL of the file takes the group its file names.
        Folder cell;
        cell.write(name, text);
        const RunResult c = cell.run({}, "CELL " + name + "\nWRITE_CELL\nEND\n");
        EXPECT_EQ(c.status, 0) << c.out;
        expect_figure(report_volume(c.out), volume, su, "CELL, WRITE_CELL");
        if (own_volume) continue;
        // The archive and its completion.
        Folder job;
        job.write("job.cif", text);
        const test_support::DepositionRun road = test_support::run_deposition_road(job);
        EXPECT_EQ(road.archive.status, 0) << road.archive.out;
        expect_figure(cif_value(job.file("mirvante_archive.cif"), "_cell_volume"), volume, su, "archive");
        expect_figure(cif_value(job.file("archive_mirvante.cif"), "_cell_volume"), volume, su, "completed archive");
        // Table 1 of the report of the archive.
        job.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
        std::string table;
        for (const std::string& line : test_support::lines_of(job.text("mirvante_archive_structural_report.txt")))
            if (line.find("  Volume  ") != std::string::npos) table = test_support::words_of(line).at(1);
        expect_figure(table, volume, su, "Table 1");
    }
}

// Lengths the group makes one that the file gives different su's: none is the parameter's, and
// the volume is written without one; a typed cell with no group ties nothing.
TEST(TiedCellVolume, TiedLengthsOfDifferentSusLeaveTheSuOutAndNoGroupTiesNothing) {
    Folder dir;
    dir.write("x.cif", test_support::replaced_once(without_line(real("BaTiO3.cif"), "_cell_volume"),
                                                   "_cell_length_b                   3.9905(13)",
                                                   "_cell_length_b                   3.9905(15)"));
    const RunResult r = dir.run({}, "ACTA\nREAD_CIF x.cif\nWRITE_CELL\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(report_volume(r.out).find('('), std::string::npos) << report_volume(r.out);
    const std::string written = cif_value(dir.file("mirvante.cif"), "_cell_volume");
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find('('), std::string::npos) << written;

    // A typed cell, no group: a, b and c measured each on its own (sqrt(3) a^2 su).
    Folder typed;
    const RunResult t = typed.run({}, "CELL 5.6393 5.6393 5.6393 90 90 90\nCELL_ESD 0.0007 0.0007 0.0007 0 0 0\nWRITE_CELL\nEND\n");
    const std::optional<Figure> f = figure(report_volume(t.out));
    ASSERT_TRUE(f.has_value()) << t.out;
    EXPECT_NEAR(f->su, std::sqrt(3.0) * 5.6393 * 5.6393 * 0.0007, 0.5 * f->unit) << report_volume(t.out);
}

}  // namespace
