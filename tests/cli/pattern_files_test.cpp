// Whole-program runs of the simulated-pattern files: the NaCl pattern typed at the prompt
// with its XY, PRF and PDPF files, the Debye-Scherrer film, the plotting program (a fake that
// records its arguments), a count too wide for the PRF fields, and a pattern without
// intensity under normalisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0 1.263 1.0\n"
    "ATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\n";
const std::string kPatternRun = kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT_PDPF\nxx\n";
const std::string kCreated =
    line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).");
const std::string kPdpfCreated =
    line("  mirvante_pat_x.pdpf file has been created: it contains hkl list and relative intensities.");
const std::string S110 = "!" + std::string(110, '-');
const std::string S80 = "!" + std::string(80, '-');

// A run folder with the settings file given.
struct Folder : test_support::RunFolder {
    explicit Folder(const std::string& settings = "") { write("mirvante.ini", settings); }
    // A fake plotting program that appends its argument count and arguments to
    // quendral_args.txt in the folder it runs in; the environment that installs it.
    test_support::EnvAdditions with_plotter() const {
        std::filesystem::create_directory(path() / "bin");
        test_support::write_program(file("bin/quendral"), "printf '%s\\n' \"$#\" \"$@\" >> quendral_args.txt\n");
        const char* p = std::getenv("PATH");
        return {{"QUENDRAL", file("bin")}, {"PATH", file("bin") + ":" + (p != nullptr ? p : "")}};
    }
};

std::vector<std::string> split_tabs(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
    return parts;
}

// The common header of the NaCl run (31 lines), as every pattern file of it begins: the
// pattern is simulated at the wavelength WAVE gave, the anode table's Cu K-alpha1 line.
std::vector<std::string> nacl_header() {
    return {S110,
            "!      Simulation of X-ray diffraction pattern. XY file created by MIRVANTE ",
            S110,
            "! ",
            "! Diffraction pattern features :",
            "!   . Wavelength  (A)               =      1.54059",
            "!   . 2theta_min  (deg.)            =   10.000",
            "!   . 2theta_max  (deg.)            =  100.000",
            "!   . 2theta_step (deg.)            =    0.010",
            "!   . Scale factor                  =   0.10E-01",
            "!   . Polynomial background         =        50.000        0.000        0.000        0.000        0.000"
            "        0.000        0.000        0.000",
            "!   . Zero shifts                   =     0.000    0.000    0.000",
            "!   . CTHM                          =     0.790",
            "!   . Rpolar                        =     0.500",
            "!   . Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G",
            "!                                      eta = eta0 + 2Theta*eta1",
            "!       . Lorentzian components      : eta0 =    0.300",
            "!                                      eta1 =    0.000",
            "!       . Profile UVW parameters  (Cagliotti formula)",
            "!                                         U =   0.0055",
            "!                                         V =  -0.0015",
            "!                                         W =   0.0036",
            S80,
            "! ",
            "! Structural data:",
            "!   . Space group: F m -3 m",
            "!   . Cell parameters:     5.6402    5.6402    5.6402   90.00   90.00   90.00",
            "!   . Atoms (x y z Biso %occ):      2",
            "!         NA1    NA   0.00000   0.00000   0.00000  1.2630  0.0208",
            "!         CL1    CL   0.50000   0.50000   0.50000  1.0260  0.0208",
            S80};
}

// The eleven PDPF reflection lines of the NaCl run (2theta as the single-precision listing
// computes it, at the Cu K-alpha1 line of the anode table that WAVE 1.5406 takes).
std::vector<std::string> nacl_pdpf_list() {
    return {"!  h   k   l          2Theta           d_A      I/Imax",
            S80,
            "   1   1   1        27.36603       3.25637       9.010",
            "   2   0   0        31.70295       2.82010     100.000",
            "   2   2   0        45.44704       1.99411      63.117",
            "   3   1   1        53.86737       1.70058       2.349",
            "   2   2   2        56.47145       1.62819      19.506",
            "   4   0   0        66.22561       1.41005       8.193",
            "   3   3   1        73.06872       1.29395       1.124",
            "   4   2   0        75.29037       1.26119      20.833",
            "   4   2   2        83.98985       1.15130      14.642",
            "   3   3   3        90.41294       1.08546       0.290",
            "   5   1   1        90.41296       1.08546       0.869"};
}

TEST(PatternFilesCli, SodiumChloridePatternWritesItsXyPrfAndPdpfFiles) {
    Folder dir;
    const RunResult r = dir.run({}, kPatternRun);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     ... calculation of powder diffraction profiles ..."),
                                 line(". Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G"),
                                 line("          . include header in PRF file: No"), line(" "), kCreated, line(" "),
                                 kPdpfCreated}))
        << r.out;

    // XY: the common header, then the calculated counts without noise.
    const std::vector<std::string> xy = lines_of(dir.text("mirvante_pat_x.xy"));
    ASSERT_EQ(xy.size(), 31u + 9000u);
    EXPECT_EQ(std::vector<std::string>(xy.begin(), xy.begin() + 31), nacl_header());
    EXPECT_EQ(xy[31], "         10.00000         50.00000");
    EXPECT_EQ(xy.back().substr(0, 17), "         99.99000");
    std::size_t top = 31;
    for (std::size_t i = 31; i < xy.size(); ++i)
        if (std::stod(xy[i].substr(17)) > std::stod(xy[top].substr(17))) top = i;
    EXPECT_EQ(xy[top].substr(0, 17), "         31.70000");
    EXPECT_NEAR(std::stod(xy[top].substr(17)), 65480.0, 655.0);

    // PRF: title, counts, column titles, one point line per XY line, one line per reflection.
    const std::vector<std::string> prf = lines_of(dir.text("mirvante_pat_x.prf"));
    ASSERT_EQ(prf.size(), 4u + 9000u + 11u);
    EXPECT_EQ(prf[0], "Simulation of X-ray diffraction pattern. PRF file created by MIRVANTE");
    EXPECT_EQ(prf[1], "  1   9000     1.54059     1.54059     0.00000     0.00000     0.00000    0");
    EXPECT_EQ(prf[2], "   11    0    0");
    EXPECT_EQ(prf[3], " 2Theta\tYobs\tYcal\tYobs-Ycal\tBackg\tPosr\t(hkl)\tK");
    for (std::size_t i = 0; i < 9000; ++i) {
        const std::string& p = prf[4 + i];
        const std::vector<std::string> f = split_tabs(p);
        ASSERT_EQ(f.size(), 5u) << p;
        ASSERT_EQ(f[0].size(), 12u) << p;
        for (std::size_t k = 1; k < 5; ++k) ASSERT_EQ(f[k].size(), 8u) << p;
        // "(F12.4,4(a,F8.2))": the largest count is between 10^4 and 10^5.
        for (std::size_t k = 1; k < 5; ++k) ASSERT_EQ(f[k][5], '.') << p;
        const double x = std::stod(xy[31 + i].substr(0, 17)), ycal = std::stod(xy[31 + i].substr(17));
        ASSERT_NEAR(std::stod(f[0]), x, 0.00005) << p;
        ASSERT_NEAR(std::stod(f[2]), ycal, 0.00501) << p;
        ASSERT_EQ(f[4], "   50.00") << p;
        // Yobs is a whole count; the third column is Yobs - Ycal.
        ASSERT_EQ(f[1].substr(6), "00") << p;
        ASSERT_NEAR(std::stod(f[3]), std::stod(f[1]) - std::stod(f[2]), 0.0101) << p;
    }
    EXPECT_EQ(prf[4 + 9000], "     27.3660\t        \t        \t        \t        \t       0\t(  1  1  1)\t  0  1");
    EXPECT_EQ(prf[4 + 9001], "     31.7029\t        \t        \t        \t        \t       0\t(  2  0  0)\t  0  1");
    EXPECT_EQ(prf.back(), "     90.4130\t        \t        \t        \t        \t       0\t(  5  1  1)\t  0  1");

    // PDPF: the same common header, then the reflection list.
    const std::vector<std::string> pdpf = lines_of(dir.text("mirvante_pat_x.pdpf"));
    ASSERT_EQ(pdpf.size(), 31u + 13u);
    EXPECT_EQ(std::vector<std::string>(pdpf.begin(), pdpf.begin() + 31), nacl_header());
    EXPECT_EQ(std::vector<std::string>(pdpf.begin() + 31, pdpf.end()), nacl_pdpf_list());

    // No scratch file is left.
    for (const char* scratch : {"pdpf.tmp", "sfac.txt"}) EXPECT_FALSE(dir.has(scratch)) << scratch;
}

TEST(PatternFilesCli, FilmFileOfTheGeometryListing) {
    Folder dir("[PATTERN SIMULATION]\nplot_DSF = 1\n");
    const RunResult r = dir.run({}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 OUT\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line(" ... MIRVANTE_DSF.pgf has been created (Debye Sherrer film in .PGF format for "
                                   "Quendral).")),
              1)
        << r.out;
    const std::vector<std::string> film = lines_of(dir.text("mirvante_DSF.pgf"));
    ASSERT_EQ(film.size(), 32u + 10u + 1u);
    // WAVE 1.5406 takes the Cu K-alpha1 line of the anode table, 1.54059 A.
    EXPECT_EQ(film[2], "# Wavelength:         1.54059");
    EXPECT_EQ(film[14], "# XMIN XMAX       :       5.00000     60.00000      5.00000     60.00000 1  1  1");
    EXPECT_EQ(film[25], "#  NUMBER OF POINTS :     10");
    EXPECT_EQ(film[31], "#   DATA: X COMM");
    EXPECT_EQ(film[32], " 17.724      (   1   0   0)");
    EXPECT_EQ(film[33], " 25.168      (   1   1   0)");
    EXPECT_EQ(film.back(), "# END OF FILE");
    // The plotting program is started on the file as it was written.
    Folder shown("[PATTERN SIMULATION]\nplot_DSF = 1\n");
    shown.run({}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 OUT\nxx\n",
              shown.with_plotter());
    EXPECT_EQ(shown.text("quendral_args.txt"), "1\nmirvante_DSF.pgf\n");
    // Without the film setting nothing is written.
    Folder plain;
    plain.run({}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 OUT\nxx\n");
    EXPECT_FALSE(plain.has("mirvante_DSF.pgf"));
}

TEST(PatternFilesCli, PlottingProgramStartsOnTheFilesThisSimulationWrote) {
    {
        Folder dir;
        // The plot words add up: the second request plots the PRF file, then the XY file.
        const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT_PLOT_XY\n"
                                               "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT_PLOT\nxx\n",
                                    dir.with_plotter());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(dir.text("quendral_args.txt"),
                  "1\nmirvante_pat_x.xy\n1\nmirvante_pat_x.prf\n1\nmirvante_pat_x.xy\n");
    }
    {
        // A simulation that writes no file (the pattern keyword after a request without a
        // pattern word) starts nothing, although the setting asks for the plot.
        Folder dir("[PATTERN SIMULATION]\nplot_PRF = 1\n");
        const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT\n"
                                               "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40\n&PAT\nxx\n",
                                    dir.with_plotter());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line("     ... calculation of powder diffraction profiles ...")), 2) << r.out;
        EXPECT_EQ(dir.text("quendral_args.txt"), "1\nmirvante_pat_x.prf\n");
    }
    {
        // Without the plotting program's folder nothing is started.
        Folder dir("[PATTERN SIMULATION]\nplot_PRF = 1\n");
        test_support::EnvAdditions env = dir.with_plotter();
        env.erase(env.begin());
        const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT\nxx\n", env);
        EXPECT_EQ(count_of(r.out, kCreated), 1) << r.out;
        EXPECT_FALSE(dir.has("quendral_args.txt"));
    }
    {
        // The names follow the input file, in its folder; the name reaches the program as
        // one argument whatever it holds.
        Folder dir;
        std::filesystem::create_directory(dir.path() / "v1.2");
        dir.write("v1.2/a;b.cif", "data_nacl\n_cell_length_a 5.6402\n_cell_length_b 5.6402\n_cell_length_c 5.6402\n"
                                  "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n");
        const RunResult r =
            dir.run({}, "READ_CIF v1.2/a;b.cif\n" + kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT_PDPF_PLOT\nxx\n",
                    dir.with_plotter());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line("  X-ray diffraction pattern has been created (v1.2/a;b_pat_x.XY and "
                                       "v1.2/a;b_pat_x.PRF files).")),
                  1)
            << r.out;
        EXPECT_EQ(dir.text("quendral_args.txt"), "1\nv1.2/a;b_pat_x.PRF\n");
        EXPECT_EQ(lines_of(dir.text("v1.2/a;b_pat_x.PRF")).front(),
                  "Simulation of X-ray diffraction pattern. PRF file created by MIRVANTE (input CIF file : v1.2/a;b.cif)");
        const std::vector<std::string> pdpf = lines_of(dir.text("v1.2/a;b_pat_x.PDPF"));
        ASSERT_GE(pdpf.size(), 12u);
        EXPECT_EQ(pdpf[1], "! Powder Diffraction Pattern File created by MIRVANTE (ver. 26.06)");
        EXPECT_EQ(pdpf[3], "! Input CIF file   : v1.2/a;b.cif");
        EXPECT_EQ(pdpf[7], S110);
        EXPECT_EQ(pdpf[10], "! . Input CIF file : v1.2/a;b.cif");
    }
}

// A pattern whose largest count reaches 10^7 (a large cell at the default scale factor, or a
// small one at a high scale) is written whole: the count takes no decimals at the width it
// needs between the tabs of the PRF file, the XY file holds it with its decimals, and the run
// goes on with the next command.
TEST(PatternFilesCli, CountOfTenMillionIsWrittenWholeAndTheRunGoesOn) {
    struct Case {
        std::string name, settings, files, script, xy, prf, created;
    } cases[] = {
        {"caffeine at the default scale", "", "caffeine.cif",
         "READ_CIF caffeine.cif\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5. 2THETA_MAX=60. OUT PAT\nWRITE_CELL\nxx\n",
         "caffeine_pat_x.XY", "caffeine_pat_x.PRF",
         line("  X-ray diffraction pattern has been created (caffeine_pat_x.XY and caffeine_pat_x.PRF files).")},
        {"sodium chloride at a scale of 100", "[PATTERN SIMULATION]\nXPatternScale = 100\n", "",
         kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT_PDPF\nWRITE_CELL\nxx\n", "mirvante_pat_x.xy",
         "mirvante_pat_x.prf", kCreated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir(c.settings);
        if (!c.files.empty())
            dir.write(c.files, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + c.files));
        const RunResult r = dir.run({}, c.script);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(test_support::holds(r.out, "Problem of writing format in PRF file")) << r.out;
        EXPECT_TRUE(in_order(r.out, {c.created, "      >> Input command: WRITE_CELL",
                                     "            Crystallographic unit cell "}))
            << r.out;
        ASSERT_TRUE(dir.has(c.xy) && dir.has(c.prf)) << r.out;
        double xy_max = 0.0;
        for (const std::string& l : lines_of(dir.text(c.xy))) {
            if (l.empty() || l[0] == '!') continue;
            std::istringstream in(l);
            double two_theta = 0.0, count = 0.0;
            ASSERT_TRUE(in >> two_theta >> count) << l;
            xy_max = std::max(xy_max, count);
        }
        EXPECT_GE(xy_max, 1.0e7);
        double prf_max = 0.0;
        std::string widest;
        const std::vector<std::string> prf = lines_of(dir.text(c.prf));
        // The point lines follow the column titles, five fields each.
        const auto titles = std::find(prf.begin(), prf.end(), " 2Theta\tYobs\tYcal\tYobs-Ycal\tBackg\tPosr\t(hkl)\tK");
        ASSERT_NE(titles, prf.end());
        for (auto l = titles + 1; l != prf.end(); ++l) {
            const std::vector<std::string> fields = split_tabs(*l);
            if (fields.size() != 5) continue;
            for (const std::string& f : fields) ASSERT_EQ(f.find('*'), std::string::npos) << *l;
            if (std::stod(fields[2]) > prf_max) {
                prf_max = std::stod(fields[2]);
                widest = fields[2];
            }
        }
        EXPECT_EQ(prf_max, xy_max);
        // No decimals, at the width the count needs.
        EXPECT_EQ(widest, std::to_string(static_cast<long long>(xy_max)) + ".");
    }
}

TEST(PatternFilesCli, CountTooHighWithoutThePrfFileIsNoStop) {
    // The pattern keyword after a request without a pattern word simulates without files.
    Folder dir("[PATTERN SIMULATION]\nXPatternScale = 100\n");
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40\n&PAT\nCELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("     ... calculation of powder diffraction profiles ...")), 1) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Problem of writing format in PRF file"));
    EXPECT_TRUE(test_support::holds(r.out, ">> Input command: CELL")) << r.out;
}

TEST(PatternFilesCli, PrfPointLineThatCannotBeWrittenStops) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Folder dir;
    std::filesystem::create_symlink("/dev/full", dir.path() / "mirvante_pat_x.prf");
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT\nxx\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    const std::vector<std::string> frame = {
        " !! ---------------------------------------------------------------------- !!",
        " !!                                                                        !!",
        " !! Problem of writing format in PRF file; decrease the scale factor value !!",
        " !!                        Mirvante will be stopped.                       !!",
        " !!                                                                        !!",
        " !! ---------------------------------------------------------------------- !!"};
    const std::vector<std::string> out = lines_of(r.out);
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(out[out.size() - 8], line(" ")) << r.out;
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(out[out.size() - 7 + k], line(frame[k]));
        EXPECT_EQ(frame[k].size(), 77u);
    }
    EXPECT_EQ(out.back(), line(" "));
}

TEST(PatternFilesCli, NormalisedPatternWithoutIntensityIsTheBackground) {
    Folder dir("[PATTERN SIMULATION]\npdpNorma = 1000\n");
    const RunResult r = dir.run(
        {}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\nATOM C1 C 0 0 0 1.0 0.0\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=40 PAT\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, kCreated), 1) << r.out;
    const std::vector<std::string> xy = lines_of(dir.text("mirvante_pat_x.xy"));
    ASSERT_EQ(xy.size(), 31u + 3000u);
    EXPECT_EQ(xy[14], "!   . Normalization                 =  1000.00");
    for (std::size_t i = 31; i < xy.size(); ++i) ASSERT_EQ(xy[i].substr(17), "         50.00000") << xy[i];
    const std::vector<std::string> prf = lines_of(dir.text("mirvante_pat_x.prf"));
    ASSERT_EQ(prf.size(), 4u + 3000u + 4u);
    // The largest count is the background with its noise, below 100: five decimals.
    EXPECT_EQ(split_tabs(prf[4])[4], "50.00000");
}

// A normalisation is a height the pattern can reach: one that is no number or not a count is
// refused with the line, one not above the background of 50 when the pattern is made (the
// peaks would be dips); neither writes a file or says one created. The one held when the word
// gives none is held to the same rule. A height above the background is the highest point of
// the XY file, at the (200) line of NaCl: 2theta = 31.708 degrees, numpy:
// np.degrees(2 * np.arcsin(1.5406 / 5.6393)) for the CIF's a = 5.6393 A.
TEST(PatternFilesCli, NormalisationIsAHeightAboveTheBackground) {
    const struct {
        const char* word;
        const char* said;  // the refusal; empty when the pattern is made
    } cases[] = {
        {"PAT_NORMA_xx", "!! GEN_HKL: PAT_NORMA_XX is no finite number, refused; the line changes nothing !!"},
        {"PAT_NORMA_0",
         "!! GEN_HKL: PAT_NORMA_0 is no pattern normalisation (they lie within 1 to 1000000 counts), refused; the "
         "line changes nothing !!"},
        {"PAT_NORMA_-5", "!! GEN_HKL: PAT_NORMA_-5 is no pattern normalisation"},
        {"PAT_NORMA_30",
         "!! normalisation: 30.00 is not above the background of the pattern (50 counts), refused; no pattern is "
         "made !!"},
        {"PAT_NORMA",
         "!! normalisation: 0.00 is no pattern normalisation (they lie within 1 to 1000000 counts), refused; no "
         "pattern is made !!"},
        {"PAT_NORMA_1000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Folder dir;
        dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
        const RunResult r = dir.run(
            {}, "READ_CIF NaCl.cif\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 " + std::string(c.word) + "\nxx\n");
        EXPECT_EQ(r.status, 0);
        const bool refused = *c.said != '\0';
        EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
        EXPECT_EQ(test_support::holds(r.out, "pattern has been created"), !refused) << r.out;
        EXPECT_EQ(dir.has("NaCl_pat_x.XY"), !refused);
        EXPECT_EQ(dir.has("NaCl_pat_x.PRF"), !refused);
        if (refused) continue;
        double top_x = 0.0, top_y = -1.0, lowest = 1e30, at_200 = 0.0;
        for (const std::string& l : lines_of(dir.text("NaCl_pat_x.XY"))) {
            if (l.empty() || l[0] == '!') continue;
            std::istringstream in(l);
            double x = 0.0, y = 0.0;
            ASSERT_TRUE(in >> x >> y) << l;
            if (y > top_y) top_x = x, top_y = y;
            lowest = std::min(lowest, y);
            if (std::fabs(x - 31.71) < 0.005) at_200 = y;
        }
        EXPECT_NEAR(top_y, 1000.0, 0.005);
        EXPECT_NEAR(top_x, 31.708, 0.01);
        EXPECT_GE(lowest, 50.0 - 0.005);
        EXPECT_GT(at_200, 50.0);
    }
}

// The normalisation of the settings file and of the command line's PAT_NORM is held to the same
// rule when the pattern is made: none given (0), or one below the background, makes no pattern.
TEST(PatternFilesCli, NormalisationOfTheSettingsOrTheCommandLineIsHeldToTheSameRule) {
    const std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif");
    const struct {
        const char* settings;
        std::vector<std::string> words;
        const char* input;
        const char* said;
    } cases[] = {
        {"", {"NaCl.cif", "PAT_NORM"}, "", "!! normalisation: 0.00 is no pattern normalisation"},
        {"[PATTERN SIMULATION]\npdpNorma = 30\n", {}, "READ_CIF NaCl.cif\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT\nxx\n",
         "!! normalisation: 30.00 is not above the background of the pattern (50 counts)"},
        {"[PATTERN SIMULATION]\npdpNorma = 1000\n", {"NaCl.cif", "PAT_NORM"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Folder dir(c.settings);
        dir.write("NaCl.cif", cif);
        const RunResult r = dir.run(c.words, c.input);
        const bool refused = *c.said != '\0';
        EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
        EXPECT_EQ(test_support::holds(r.out, "pattern has been created"), !refused) << r.out;
        EXPECT_EQ(dir.has("NaCl_pat_x.XY") || dir.has("NaCl_pat_x.PRF"), !refused);
        // On the command line the pattern is the product asked for: its refusal ends the run
        // failed; at the prompt the run goes on.
        EXPECT_EQ(r.status, refused && !c.words.empty() ? 1 : 0) << r.out;
    }
}

// The highest calculated point of a pattern file, its lowest and the normalisation its header
// states, as numpy reads the file (tests/tools/pattern_read.py).
struct PatternRead {
    int status = -1;
    double top_x = 0.0, top_y = 0.0, lowest = 0.0;
    std::string normalization;  // as written, "none" without the header line
};
PatternRead read_pattern(const std::string& kind, const std::string& path) {
    const test_support::ToolRun run = test_support::run_tool("pattern_read.py", {kind, path}, 127);
    PatternRead r;
    r.status = run.status;
    std::istringstream in(run.out);
    std::string word;
    in >> word >> r.top_x >> r.top_y >> word >> r.lowest >> word >> r.normalization;
    return r;
}

// With the settings' automatic scale on, a normalised pattern still peaks at its height: the XY
// and the PRF files (its header on) name the height and their highest calculated count is it,
// to the last digit written, above the background of 50. The automatic scale is the road of a
// pattern without a height: its peaks then rise 10^3 to 10^4 counts above the background.
TEST(PatternFilesCli, NormalisedPatternPeaksAtTheHeightItsFilesState) {
    const struct {
        const char* word;
        const char* height;  // the header's figure; "none" for the automatic scale
    } cases[] = {{"PAT_NORMA_1000", "1000.00"}, {"PAT_NORMA_2500", "2500.00"}, {"PAT", "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Folder dir("[PATTERN SIMULATION]\nAutoScaling = yes\nPrfHeader = 1\n");
        dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
        const RunResult r = dir.run(
            {}, "READ_CIF NaCl.cif\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 " + std::string(c.word) + "\nxx\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(test_support::holds(r.out, "pattern has been created")) << r.out;
        const bool normalised = std::string(c.height) != "none";
        // The summary names the scale the pattern is made with: the automatic one, or the
        // height and the scale factor beside it.
        EXPECT_EQ(test_support::holds(r.out, ". auto scale factor"), !normalised) << r.out;
        EXPECT_EQ(test_support::holds(r.out, ". scale factor              :    0.10E-01"), normalised) << r.out;
        for (const auto& [kind, file] : {std::pair{"xy", "NaCl_pat_x.XY"}, std::pair{"prf", "NaCl_pat_x.PRF"}}) {
            SCOPED_TRACE(file);
            const PatternRead read = read_pattern(kind, dir.file(file));
            if (read.status == 77) MIRVANTE_READER_MISSING("python3-numpy") << "numpy is not installed";
            ASSERT_EQ(read.status, 0);
            EXPECT_EQ(read.normalization, c.height);
            // The (200) line of NaCl, as in the test of the height above.
            EXPECT_NEAR(read.top_x, 31.708, 0.01);
            EXPECT_NEAR(read.lowest, 50.0, 0.001);
            if (normalised) {
                EXPECT_EQ(read.top_y, std::stod(c.height));
            } else {
                EXPECT_GE(read.top_y - 50.0, 1000.0);
                EXPECT_LT(read.top_y - 50.0, 10000.0);
            }
        }
    }
}

// A GEN_HKL line that its run refuses (a height not above the background, a range the pattern
// grid cannot take, a reversed range) keeps none of its values: neither the height, nor the
// plot, size and strain words, nor the pattern range the pattern keyword takes. The runs with
// and without the refused line end alike and write the same files, the counts without noise
// to the digit.
TEST(PatternFilesCli, RefusedPatternLineChangesNothing) {
    const std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif");
    const std::string before = "READ_CIF NaCl.cif\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT_NORMA_1000\n";
    const struct {
        const char* refused;
        const char* said;
        const char* after;
    } cases[] = {
        {"GEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT_NORMA_30", "30.00 is not above the background",
         "GEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT"},
        {"GEN_HKL 2THETA_MIN=5 2THETA_MAX=40 PAT_PLOT_NORMA_30 SIZE=500",
         "!! normalisation: 30.00 is not above the background of the pattern (50 counts), refused",
         "GEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT"},
        {"GEN_HKL 2THETA_MIN=5 2THETA_MAX=40 PAT_NORMA_30", "30.00 is not above the background", "&PDP"},
        {"GEN_HKL 2THETA_MIN=10 2THETA_MAX=10.005 PAT_PLOT_NORMA_2000 STRAIN=0.002",
         "!! The 2theta range 10.000 - 10.005 holds no point of the step 0.0100", "&PDP"},
        {"GEN_HKL 2THETA_MIN=60 2THETA_MAX=5 PAT_NORMA_2000 SIZE=500", "!! 2THETA_MIN (60.00) is not below 2THETA_MAX",
         "GEN_HKL 2THETA_MIN=5 2THETA_MAX=60 PAT"},
    };
    // The columns of the PRF point lines without noise: 2theta, Ycal and the background.
    auto noiseless = [](const std::string& prf) {
        std::string kept;
        for (const std::string& l : lines_of(prf)) {
            const std::vector<std::string> parts = split_tabs(l);
            kept += parts.size() == 5 ? parts[0] + parts[2] + parts[4] + "\n" : l + "\n";
        }
        return kept;
    };
    // At the prompt, and run from a command file.
    auto run = [](const Folder& dir, const std::string& lines, bool command_file) {
        if (!command_file) return dir.run({}, lines + "xx\n", dir.with_plotter());
        dir.write("job.cfl", lines);
        return dir.run({"job.cfl"}, "", dir.with_plotter());
    };
    for (const auto& c : cases) {
        for (const bool command_file : {false, true}) {
            SCOPED_TRACE(std::string(c.refused) + (command_file ? " (command file)" : " (prompt)"));
            Folder with, without;
            for (Folder* dir : {&with, &without}) dir->write("NaCl.cif", cif);
            const RunResult r = run(with, before + c.refused + "\n" + c.after + "\n", command_file);
            const RunResult plain = run(without, before + c.after + "\n", command_file);
            EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
            // A command file runs on after the refused line and then ends failed; at the prompt
            // the status is that of the run without it.
            EXPECT_EQ(r.status, command_file ? base::FAILED_RUN_STATUS : plain.status);
            const std::string created =
                line("  X-ray diffraction pattern has been created (NaCl_pat_x.XY and NaCl_pat_x.PRF files).");
            EXPECT_EQ(count_of(r.out, created), 2) << r.out;
            EXPECT_EQ(count_of(plain.out, created), 2) << plain.out;
            for (const char* file : {"NaCl_pat_x.XY", "NaCl_pat_x.PRF", "quendral_args.txt"})
                EXPECT_EQ(with.has(file), without.has(file)) << file;
            EXPECT_EQ(with.text("NaCl_pat_x.XY"), without.text("NaCl_pat_x.XY"));
            EXPECT_EQ(noiseless(with.text("NaCl_pat_x.PRF")), noiseless(without.text("NaCl_pat_x.PRF")));
        }
    }
}

}  // namespace

// After SHIFT_2TH the points carry its shift: the summary, the XY header and the PRF header
// name it, and the first point lies 0.1 above the range's start.
TEST(PatternFilesCli, HeadersNameTheShiftThePointsCarry) {
    Folder dir("[PATTERN SIMULATION]\nPrfHeader = 1\n");
    const RunResult r = dir.run({}, kNaCl + "SHIFT_2TH 0.1\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT\nxx\n");
    EXPECT_EQ(count_of(r.out, line("          . Zero shifts               :      0.100    0.000    0.000")), 1) << r.out;
    EXPECT_EQ(count_of(r.out, kCreated), 1) << r.out;
    const std::string shifts = "!   . Zero shifts                   =     0.100    0.000    0.000";
    for (const char* name : {"mirvante_pat_x.xy", "mirvante_pat_x.prf"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dir.has(name));
        const std::vector<std::string> lines = lines_of(dir.text(name));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), shifts), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "!   . Zero shifts                   =     0.000    0.000    0.000"), 0);
    }
    const std::vector<std::string> xy = lines_of(dir.text("mirvante_pat_x.xy"));
    const auto first = std::find_if(xy.begin(), xy.end(), [](const std::string& l) { return !l.empty() && l[0] != '!'; });
    ASSERT_NE(first, xy.end());
    EXPECT_NEAR(std::stod(*first), 10.1, 1e-4) << *first;
}
