// Whole-program runs of the element data listings typed at the prompt and read from a command
// file chosen at the start menu: the console lines, the plot files and the plotting program
// started on each written file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

// The console lines after the echo of the command, up to the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& command) {
    const std::vector<std::string> lines = lines_of(out);
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "      >> Input command: " + command) ++i;
    i += 2;  // the echo and the blank line after it
    for (; i < lines.size() && lines[i] != "   > Enter keyword: "; ++i) result.push_back(lines[i]);
    if (!result.empty()) result.pop_back();  // the blank line before the prompt
    return result;
}

std::vector<std::string> pgf_files(const test_support::RunFolder& dir) {
    std::vector<std::string> names;
    for (const std::string& n : dir.left())
        if (n.size() > 4 && n.substr(n.size() - 4) == ".pgf") names.push_back(n);
    return names;
}

const std::string kWarning = line(" Warning: Quendral is not installed ");

TEST(ElementData, NeutronListingAtThePrompt) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nDATA_NEUTRONS\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> out = answer_to(r.out, "DATA_NEUTRONS");
    ASSERT_EQ(out.size(), 4u + 96u) << r.out;
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4),
              (std::vector<std::string>{line("     Element        coherent scattering length (10-12 cm)"),
                                        line("                    incoherent scattering cross section (in barns)"),
                                        line("                    absorption cross section (in barns) for v=2200m/s"),
                                        line("")}));
    EXPECT_EQ(out[4], line("    1     H                    -0.37390       80.26000        0.33260"));
    EXPECT_EQ(out[29], line("   26     FE                    0.94500        0.40000        2.56000"));
    EXPECT_EQ(out[99].substr(0, 14), line("   96     CM"));
    EXPECT_TRUE(pgf_files(dir).empty());
}

TEST(ElementData, PlotWarningsWithoutThePlottingProgram) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nDATA_NEUTRONS PLOT\nDATA_NEUTRONS GD_157 PLOT\nDATA_XRAYS PLOT\nEND\n");
    EXPECT_EQ(r.status, 0);
    // Once after the first of the three files of a kind; after each X-ray file.
    std::vector<std::string> out = answer_to(r.out, "DATA_NEUTRONS PLOT");
    EXPECT_EQ(std::vector<std::string>(out.begin() + 100, out.end()), (std::vector<std::string>{line(""), kWarning, line("")}));
    out = answer_to(r.out, "DATA_NEUTRONS GD_157 PLOT");
    EXPECT_EQ(out.size(), 6u + 100u + 3u);
    EXPECT_EQ(count_of(r.out, kWarning), 4);
    EXPECT_EQ(pgf_files(dir), (std::vector<std::string>{"X_rays_mac.pgf", "X_rays_tics.pgf", "neutrons_Gd_157_Im.pgf",
                                                         "neutrons_Gd_157_Re.pgf", "neutrons_Gd_157_mod.pgf",
                                                         "neutrons_bcoh.pgf", "neutrons_sea.pgf", "neutrons_sedinc.pgf"}));
}

// The plotting program, installed: run on each written file by its name alone, after the file
// is closed, and no warning.
TEST(ElementData, PlottingProgramShowsEachFile) {
    test_support::RunFolder dir;
    std::filesystem::create_directory(dir.path() / "bin");
    dir.write("bin/quendral", "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$#\" \"$1\" \"$(tail -n 1 \"$1\")\" >> runs.txt\n");
    ::chmod(dir.file("bin/quendral").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const RunResult r = dir.run({},
                                "\nDATA_NEUTRONS PLOT\nDATA_NEUTRONS GD_157 PLOT_ALL\nDATA_NEUTRONS GD_157 PLOT\n"
                                "DATA_XRAYS PLOT\nDATA_ATOMIC ALL PLOT\nDATA_ATOMIC EC PLOT\nEND\n",
                                {{"QUENDRAL", dir.file("bin")}, {"PATH", dir.file("bin") + ":" + (path ? path : "")}});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "Quendral is not installed")) << r.out;
    std::string expected;
    for (const char* f : {"neutrons_bcoh.pgf", "neutrons_sedinc.pgf", "neutrons_sea.pgf", "neutrons_Gd_157.pgf",
                          "neutrons_Gd_157_mod.pgf", "neutrons_Gd_157_Re.pgf", "neutrons_Gd_157_Im.pgf",
                          "X_rays_tics.pgf", "X_rays_mac.pgf", "atomic_radius.pgf", "covalent_radius.pgf",
                          "vdw_radius.pgf", "atomic_volume.pgf", "atomic_weight.pgf", "atomic_density.pgf"})
        expected += std::string("1|") + f + "|# END OF FILE\n";
    EXPECT_EQ(dir.text("runs.txt"), expected);
}

TEST(ElementData, AtomicPropertiesAtThePromptAndFromACommandFile) {
    const std::vector<std::string> seven = {
        line("     Element       atomic_radius"),  line("     Element       covalent_radius"),
        line("     Element       vdw_radius"),     line("     Element       atomic_volume"),
        line("     Element       atomic_weight"),  line("     Element       atomic_density"),
        line("     Element       electr. configuration")};
    test_support::RunFolder dir;
    RunResult r = dir.run({}, "\nDATA_ATOMIC R CR\nDATA_ATOMIC ALL\nDATA_ATOMIC VOLUME\nDATA_ATOMIC PLOT\nDATA_ATOMIC\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> out = answer_to(r.out, "DATA_ATOMIC R CR");
    ASSERT_EQ(out.size(), 2u * 98u);
    EXPECT_EQ(out[0], seven[0]);
    EXPECT_EQ(out[98], seven[1]);
    EXPECT_EQ(out[98 + 2 + 25], line("   26     FE                    1.17000"));
    out = answer_to(r.out, "DATA_ATOMIC ALL");
    ASSERT_EQ(out.size(), 7u * 98u);
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(out[98 * k], seven[k]) << k;
    EXPECT_EQ(out[98 * 6 + 2 + 25], line("   26     FE            [Ar] 3d6 4s2"));
    // The atomic radii of sodium and iron and the density of iron as the listings give them.
    EXPECT_EQ(out[2 + 10], line("   11     NA                    1.54000"));
    EXPECT_EQ(out[2 + 25], line("   26     FE                    1.24000"));
    EXPECT_EQ(out[98 * 5 + 2 + 25], line("   26     FE                    7.86000"));
    // Only VOL selects the volume; PLOT alone lists nothing; no word at all: the warning.
    EXPECT_TRUE(answer_to(r.out, "DATA_ATOMIC VOLUME").empty());
    EXPECT_TRUE(answer_to(r.out, "DATA_ATOMIC PLOT").empty());
    EXPECT_EQ(answer_to(r.out, "DATA_ATOMIC"),
              (std::vector<std::string>{
                  line(""), line("  Warning: Argument(s) is(are) mandatory for ATOMIC_DATA keyword ..."), line("")}));
    EXPECT_TRUE(pgf_files(dir).empty());

    // The same line in a command file from the start menu: six tables, density before weight.
    test_support::RunFolderWithEmptySettings menu;
    menu.write("job.cfl", "DATA_ATOMIC ALL\n");
    r = menu.run({"MENU"}, "2\njob\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {seven[0], seven[1], seven[2], seven[3], seven[5], seven[4]})) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "electr. configuration"));
}

TEST(ElementData, ResetFillsAgainAndKeepsTheNuclide) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nDATA_NEUTRONS LU_176 SM_149\nRESET\nDATA_NEUTRONS GD157\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> out = answer_to(r.out, "DATA_NEUTRONS LU_176 SM_149");
    ASSERT_EQ(out.size(), 6u + 50u);
    EXPECT_EQ(out[0], line("     Element : Sm_149"));
    EXPECT_EQ(out[6], line("     1     0.010     2.860    -1.584    -0.830     1.788"));
    // No nuclide word on the line: the element listing, from tables filled again.
    out = answer_to(r.out, "DATA_NEUTRONS GD157");
    ASSERT_EQ(out.size(), 100u);
    EXPECT_EQ(out[29], line("   26     FE                    0.94500        0.40000        2.56000"));
}

}  // namespace
