// Whole-program runs of RINT, MERGE and FRIEDEL: the merging report of a small list, the
// merged file, the completeness and the Friedel pairs of a complete acentric set, the shell
// table and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::info;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kSix =
    "   1   0   0  100.00   10.00   1\n"
    "  -1   0   0  120.00   10.00   1\n"
    "   0   1   1   50.00    5.00   1\n"
    "   0  -1   1   50.00    5.00   1\n"
    "   0   1   0    3.00    2.00   1\n"
    "   0   0   2  300.00   10.00   1\n";

// A neutron beam keeps the wavelength as typed (an X-ray one is locked to the nearest anode line).
const std::string kSixModel = "BEAM NEUTRONS\nCELL 5 6 7 90 100 90\nWAVE 0.71073\nSPGR P 21/c\nFILE six.hkl\n";

std::string after(const std::string& out, const std::string& from) {
    const std::size_t p = out.find(from);
    return p == std::string::npos ? std::string() : out.substr(p);
}

// The lines in this order, each after the console margin.
::testing::AssertionResult lines_in_order(const std::string& out, std::vector<std::string> lines) {
    for (std::string& l : lines) l = "  " + l;
    return test_support::in_order(out, lines);
}
int count_line(const std::string& out, const std::string& line) { return test_support::count_of(out, "  " + line); }

std::string hkl_line(int h, int k, int l, float f2, float sig) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d%4d%4d%8.2f%8.2f%4d\n", h, k, l, static_cast<double>(f2), static_cast<double>(sig), 1);
    return buf;
}

}  // namespace

TEST(RintCli, SixReflectionsReportAndMergedFile) {
    Folder dir;
    dir.write("six.hkl", kSix);
    const RunResult r = dir.run({}, kSixModel + "RINT\nMERGE\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string rint = after(r.out, ">> Input command: RINT");
    const std::string merge = after(r.out, ">> Input command: MERGE");
    EXPECT_TRUE(lines_in_order(
        rint, {"    ... R_internal calculation in P 21/c space group [Point group: 2/m] ...",
               "    . Total number of reflections                                  :        6",
               "    . Number of valid independent reflections                      :        3",
               "    . Number of valid independent reflections with I > sqrt(2)*sig :        3",
               "    . Number of valid independent reflections with I > 2sig        :        3",
               "    . Number of valid independent reflections with I > 3sig        :        3",
               "    . Number of valid independent reflections with I < 0.          :        0",
               "    . Number of treated             reflections                    :        4",
               "    . Number of rejected (absences) reflections                    :        1",
               "    . Mean redundancy                                              :      1.7",
               // The independent reflections are the merged ones: 110 (sigma 7.071), 50 (3.536) and
               // 300 (10), so Rsigma = 20.607 / 460, <I/sig> = (15.556 + 14.142 + 30) / 3.
               "    . R_int (%)                      =     6.25", "    . Rsigma (%)                     =     4.48",
               "    . wR_int (%) [a]                 =     8.25", "    . <sig> for equiv. reflections   =     3.54",
               "    . <I/sig>                        =    19.90", "    . <I>/<sig>                      =    22.32",
               "    . Theta_min             =     3.40 deg.", "    . Theta_max             =     5.92 deg.",
               "    . d_min                 =     3.45 A", "    . d_max                 =     4.92 A",
               "    . (sinTheta/lambda)max  =    0.15 A-1", "    . (sinTheta/lambda)min  =    0.08 A-1",
               "    . Number of expected independent reflections         :        5",
               "    . Completeness (*) =    60.00 (2 missing reflections)",
               "    [* Completeness is defined as follows:"}))
        << r.out;
    EXPECT_FALSE(test_support::holds(rint.substr(0, rint.find(">> Input command: MERGE")), "very high")) << r.out;
    EXPECT_TRUE(lines_in_order(merge, {"    . R_int (%)                      =     3.23",
                                               "    . wR_int (%) [a]                 =     3.09",
                                               " ", "  >>> merged HKL file: six_merge.hkl",
                                               "     . Number of valid independent reflections           :        3"}))
        << r.out;
    EXPECT_EQ(dir.text("six_merge.hkl"), "  -1   0   0    110. 7.07107\n"
                                         "   0  -1  -1     50. 3.53553\n"
                                         "   0   0  -2    300.     10.\n");
}

TEST(RintCli, RefusalsAndAnUnwritableMergedFile) {
    Folder dir;
    dir.write("six.hkl", kSix);
    // No space group: the one refusal of each action, nothing else.
    const RunResult none = dir.run({}, "RINT\nMERGE\nFRIEDEL\nxx\n");
    EXPECT_EQ(count_line(none.out, "  !! SPGR keyword mandatory for the Rint calculation procedure !!"), 2)
        << none.out;
    EXPECT_TRUE(test_support::holds(none.out, framed("  !! SPGR keyword mandatory to calculate Friedel pairs number !!")))
        << none.out;
    EXPECT_FALSE(test_support::holds(none.out, "R_internal")) << none.out;
    const RunResult nofile = dir.run({}, "SPGR P 21/c\nRINT\nxx\n");
    EXPECT_TRUE(test_support::holds(nofile.out, framed("  !! FILE keyword mandatory for the Rint calculation procedure !!")))
        << nofile.out;
    const RunResult centric = dir.run({}, kSixModel + "FRIEDEL\nxx\n");
    EXPECT_TRUE(test_support::holds(
        centric.out, framed("  !! Number of Friedel pairs are calculated only for acentric space groups !!")))
        << centric.out;
    EXPECT_FALSE(test_support::holds(centric.out, "Get Friedel pairs")) << centric.out;
    // A folder in the merged file's place: the statistics, a message, no success line.
    std::filesystem::create_directory(dir.file("six_merge.hkl"));
    const RunResult blocked = dir.run({}, kSixModel + "MERGE\nxx\n");
    EXPECT_TRUE(test_support::holds(blocked.out, framed("  !! Unable to write the merged HKL file six_merge.hkl !!")))
        << blocked.out;
    EXPECT_FALSE(test_support::holds(blocked.out, ">>> merged HKL file")) << blocked.out;
    EXPECT_TRUE(test_support::holds(blocked.out, "    . R_int (%)                      =     3.23")) << blocked.out;
}

// Every Bijvoet-unique reflection of P 1 21 1 with d >= 0.9 A once (brute force): complete,
// although the centric h0l reflections have no Friedel mate.
TEST(RintCli, CompleteAcentricSetAndItsFriedelPairs) {
    const double a = 5.5, b = 7.2, c = 9.1, beta = 101.3 * 3.14159265358979 / 180.0;
    const double sb = std::sin(beta), cb = std::cos(beta);
    std::string data;
    for (int h = -7; h <= 7; ++h)
        for (int k = -9; k <= 9; ++k)
            for (int l = -11; l <= 11; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                if (h == 0 && l == 0 && k % 2 != 0) continue;  // 0 k 0, k odd: absent
                const double q = (h * h / (a * a) + k * k * sb * sb / (b * b) + l * l / (c * c) - 2.0 * h * l * cb / (a * c)) /
                                 (sb * sb);
                // 0 8 0 lies at d = 0.9 exactly (b / 8): the set stops just short of it.
                if (1.0 / std::sqrt(q) < 0.90001) continue;
                // One of h k l and its twofold image -h k -l: the larger.
                if (std::make_tuple(-h, k, -l) > std::make_tuple(h, k, l)) continue;
                data += hkl_line(h, k, l, 100.0f, 1.0f);
            }
    // The same on the axes a, a+b, c, which no table row holds: a change of axes changes no count.
    for (const std::string mat : {"", "MAT 1 0 0 1 1 0 0 0 1\n"}) {
        SCOPED_TRACE(mat);
        Folder dir;
        dir.write("p21.hkl", data);
        const RunResult r = dir.run(
            {}, "BEAM NEUTRONS\nCELL 5.5 7.2 9.1 90 101.3 90\nWAVE 0.71073\nSPGR P 1 21 1\nFILE p21.hkl\n" + mat + "RINT\nFRIEDEL\nxx\n");
        EXPECT_TRUE(lines_in_order(r.out, {"    . Number of valid independent reflections                      :     1003",
                                           "    . Number of expected independent reflections         :     1003",
                                           "    . Completeness (*)  =   100.00",
                                           "   ... Get Friedel pairs number in P 1 21 1 ...",
                                           "  . Number of expected Friedel pairs         :      454",
                                           "  . Number of valid Friedel pairs            :      454  (100.00%)"}))
            << r.out;
    }
}

TEST(RintCli, FourShellsTable) {
    // P m -3 m, a = 5: every reflection up to 6 0 0 (sin(theta)/lambda 0.6) and one equivalent.
    std::string data;
    for (int h = 0; h <= 6; ++h)
        for (int k = 0; k <= h; ++k)
            for (int l = 0; l <= k; ++l) {
                const int q = h * h + k * k + l * l;
                if (q == 0 || q > 36) continue;
                data += hkl_line(h, k, l, 100.0f + static_cast<float>(h), 2.0f);
                data += hkl_line(k, -h, l, 104.0f + static_cast<float>(h), 2.0f);
            }
    Folder dir;
    dir.write("cub.hkl", data);
    const RunResult r =
        dir.run({}, "BEAM NEUTRONS\nCELL 5 5 5 90 90 90\nWAVE 0.71073\nSPGR P m -3 m\nFILE cub.hkl\nRINT SHELL_4\nMERGE\nxx\n");
    const std::string shells = after(r.out, ">> Input command: RINT SHELL_4");
    const std::string shell_run = shells.substr(0, shells.find(">> Input command: MERGE"));
    EXPECT_EQ(count_line(shell_run,
                                     "    ... R_internal calculation in P m -3 m space group [Point group: m-3m] ..."),
              4)
        << r.out;
    const std::string header =
        "        sin(th)/l     d(A)        theta         Rint     Expected    Measured     Complete     Missing ";
    ASSERT_EQ(header.size(), 103u);
    EXPECT_TRUE(lines_in_order(
        shells, {"        until theta =  6.12 deg. (d =  3.33 A, sinTheta/lambda =  0.15 A-1)",
                 "        until theta = 25.24 deg. (d =  0.83 A, sinTheta/lambda =  0.60 A-1)", header,
                 "       ------------------------------------------------------------------------------------------------"}))
        << r.out;
    EXPECT_EQ(count_line(shell_run, header), 1) << r.out;
    // The count of reflections is whole again for the next run.
    EXPECT_TRUE(lines_in_order(after(shells, ">> Input command: MERGE"),
                               {"    . Total number of reflections                                  :       82"}))
        << r.out;
}

// Without Friedel's law a merged intensity stays under its own indices: the Bijvoet mates
// 1 2 3 and -1 -2 -3 of P 1 21 1 are two lines, neither negated.
TEST(RintCli, AcentricMergeKeepsTheIndices) {
    Folder dir;
    dir.write("ac.hkl", hkl_line(1, 2, 3, 100.0f, 10.0f) + hkl_line(-1, 2, -3, 120.0f, 10.0f) +
                            hkl_line(-1, -2, -3, 200.0f, 10.0f));
    const RunResult r = dir.run({}, "BEAM NEUTRONS\nCELL 5 6 7 90 100 90\nWAVE 0.71073\nSPGR P 1 21 1\nFILE ac.hkl\nMERGE\nxx\n");
    EXPECT_TRUE(lines_in_order(r.out, {"  >>> merged HKL file: ac_merge.hkl"})) << r.out;
    const std::string merged = dir.text("ac_merge.hkl");
    EXPECT_TRUE(merged == "   1   2   3    110. 7.07107\n  -1  -2  -3    200.     10.\n" ||
                merged == "  -1  -2  -3    200.     10.\n   1   2   3    110. 7.07107\n")
        << merged;
}

// A cell or a wavelength given after the reflection file was read counts for the merging as
// if it had been given first: the angles of the earlier cell or wavelength are not kept.
TEST(RintCli, ACellOrWavelengthGivenAfterTheFileIsTheOneMerged) {
    // Every reflection of the 2/m asymmetric unit with d >= 0.8 A, P 21/c absences left out,
    // and the twofold image of one in seven, as intense (the order of equal angles, which
    // decides the reflection that opens a group, then shows in no figure).
    const double a = 5.0, b = 6.0, c = 7.0, beta = 100.0 * 3.14159265358979 / 180.0;
    const double sb = std::sin(beta), cb = std::cos(beta);
    std::string data;
    for (int h = -7; h <= 7; ++h)
        for (int k = 0; k <= 8; ++k)
            for (int l = 0; l <= 9; ++l) {
                if ((h == 0 && k == 0 && l == 0) || (l == 0 && h < 0)) continue;
                if ((k == 0 && l % 2 != 0) || (h == 0 && l == 0 && k % 2 != 0)) continue;
                const double q = (h * h / (a * a) + k * k * sb * sb / (b * b) + l * l / (c * c) - 2.0 * h * l * cb / (a * c)) /
                                 (sb * sb);
                if (1.0 / std::sqrt(q) < 0.8) continue;
                const float f2 = 100.0f + static_cast<float>((7 * h + 13 * k + 3 * l + 200) % 50);
                data += hkl_line(h, k, l, f2, 2.0f);
                if ((h + 2 * k + 3 * l + 70) % 7 == 0) data += hkl_line(-h, k, -l, f2, 2.0f);
            }
    Folder dir;
    dir.write("mono.hkl", data);
    // The merging report, from its heading to the next prompt.
    auto merging = [&dir](const std::string& script) {
        const RunResult r = dir.run({}, "SPGR P 21/c\n" + script + "MERGE\nxx\n");
        const std::string report = after(after(r.out, ">> Input command: MERGE"), "... R_internal calculation");
        return report.substr(0, report.find("> Enter keyword:"));
    };
    const std::string cell = "CELL 5 6 7 90 100 90\n";
    const std::string first = merging("BEAM NEUTRONS\nWAVE 0.71073\n" + cell + "FILE mono.hkl\n");
    EXPECT_TRUE(lines_in_order(first, {"    . Number of expected independent reflections         :      424",
                                       "    . Completeness (*)  =   100.00"}))
        << first;
    const std::vector<std::pair<const char*, std::string>> roads = {
        {"CELL, no cell before", "BEAM NEUTRONS\nWAVE 0.71073\nFILE mono.hkl\n" + cell},
        {"CELL", "BEAM NEUTRONS\nWAVE 0.71073\nCELL 6 6 6 90 90 90\nFILE mono.hkl\n" + cell},
        {"CELL with the wavelength",
         "BEAM NEUTRONS\nWAVE 1.2\nCELL 6 6 6 90 90 90\nFILE mono.hkl\nCELL 0.71073 5 6 7 90 100 90\n"},
        {"WAVE", "BEAM NEUTRONS\nWAVE 1.2\n" + cell + "FILE mono.hkl\nWAVE 0.71073\n"},
        {"BEAM", "BEAM NEUTRONS\nWAVE 1.2\n" + cell + "FILE mono.hkl\nBEAM NEUTRONS 0.71073\n"},
    };
    for (const auto& [road, script] : roads) EXPECT_EQ(merging(script), first) << road;
}

// A short list (listed without a question), then more than 100 missing reflections and the
// end of input at the question: the second list is not shown.
TEST(RintCli, EndOfInputAtTheListingQuestionListsNothing) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nRintMissingReflections = Y\n");
    dir.write("few.hkl", hkl_line(1, 0, 0, 100.0f, 1.0f) + hkl_line(2, 0, 0, 100.0f, 1.0f));
    dir.write("far.hkl", hkl_line(1, 0, 0, 100.0f, 1.0f) + hkl_line(8, 0, 0, 100.0f, 1.0f));
    const RunResult r = dir.run({}, "BEAM NEUTRONS\nCELL 3 3 3 90 90 90\nWAVE 0.71073\nSPGR P -1\nFILE few.hkl\nRINT\n"
                                    "CELL 20 20 20 90 90 90\nFILE far.hkl\nRINT\n");
    EXPECT_TRUE(test_support::holds(r.out, " missing reflections (y/n)?")) << r.out;
    EXPECT_EQ(count_line(r.out, "    List of missing reflections:"), 1) << r.out;
    // Answered "y", the list follows.
    const RunResult yes =
        dir.run({}, "BEAM NEUTRONS\nCELL 10 10 10 90 90 90\nWAVE 0.71073\nSPGR P -1\nFILE far.hkl\nRINT\ny\nxx\n");
    EXPECT_TRUE(lines_in_order(yes.out, {"    List of missing reflections:", " ",
                                         "                    h   k   l         d(A)   theta(deg)"}))
        << yes.out;
}

// A reflection file is data: the statistics after FILE take a negative intensity as 0 for
// their own sums and leave the list as read, so that the merged intensity of one reflection
// seen three times (0.04, -0.07, 0.18) is the weighted mean of all three.
TEST(RintCli, MergedIntensitiesAreThoseRead) {
    Folder dir;
    dir.write("three.hkl", hkl_line(1, 2, 3, 0.04f, 0.02f) + hkl_line(-1, 2, -3, -0.07f, 0.03f) +
                               hkl_line(1, -2, 3, 0.18f, 0.04f));
    const RunResult r =
        dir.run({}, "BEAM NEUTRONS\nCELL 5 6 7 90 100 90\nWAVE 0.71073\nSPGR P 21/c\nFILE three.hkl\nMERGE\nxx\n");
    EXPECT_TRUE(lines_in_order(r.out, {"  >>> merged HKL file: three_merge.hkl"})) << r.out;
    // Weights 1/sigma^2: (0.04/0.02^2 - 0.07/0.03^2 + 0.18/0.04^2) / (1/0.02^2 + 1/0.03^2 +
    // 1/0.04^2) = 0.031803, its sigma 0.015364 (0.050164 had -0.07 been taken as 0).
    EXPECT_EQ(dir.text("three_merge.hkl"), "  -1  -2  -30.0318030.015364\n");
}

// Reflections read while another structure is the model take the cell of the structure read
// after them: RINT gives thpp's theta range and completeness, as cctbx does
//   ma = any_reflection_file("thpp.hkl=hklf4").as_miller_arrays(crystal_symmetry=
//        xray.structure.from_shelx(file=open("thpp.ins")).crystal_symmetry())[0]
//   m = ma.select(~ma.sys_absent_flags().data()).merge_equivalents().array()
// (2975 unique, d_min 0.69989 A, theta_max 30.51 deg at 0.71073 A, m.completeness() = 1.0),
// not caffeine's cell (theta_max 44.40, 7843 expected, 37.93 %). A neutron beam keeps the
// wavelength as typed.
TEST(RintCli, AStructureReadAfterTheReflectionsGivesThemItsCell) {
    for (const std::string read : {"READ_INS thpp.ins", "READ_CIF thpp.cif"}) {
        SCOPED_TRACE(read);
        Folder dir;
        dir.write("caffeine.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/caffeine.cif"));
        dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
        for (const char* name : {"thpp.hkl", "thpp.ins"})
            dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/" + name));
        const RunResult r =
            dir.run({}, "BEAM NEUTRONS\nREAD_CIF caffeine.cif\nWAVE 0.71073\nFILE thpp.hkl\n" + read + "\nRINT\nxx\n");
        EXPECT_EQ(r.status, 0);
        const std::string rint = after(r.out, ">> Input command: RINT");
        EXPECT_TRUE(lines_in_order(rint, {"    . Number of valid independent reflections                      :     2975",
                                          "    . Theta_max             =    30.51 deg.",
                                          "    . Number of expected independent reflections         :     2975",
                                          "    . Completeness (*)  =   100.00"}))
            << rint;
    }
}

// The SHELX data set thpp (P 1 21/n 1, 14205 observations, many of them weak) against cctbx,
// which merges the intensities as read:
//   ma = any_reflection_file("thpp.hkl=hklf4").as_miller_arrays(crystal_symmetry=
//        xray.structure.from_shelx(file=open("thpp.ins")).crystal_symmetry())[0]
//   m = ma.select(~ma.sys_absent_flags().data()).merge_equivalents(use_internal_variance=False)
// gives 2975 unique reflections, m.r_int() = 0.054363, 198 negative merged intensities,
// (-3 6 -1) -0.0055931 (sigma 0.039066), (0 2 0) 607.3896 (1.83222), (1 0 1) 48.4806.
TEST(RintCli, ThppMergesAsCctbx) {
    Folder dir;
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/thpp.hkl"));
    const RunResult r =
        dir.run({}, "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\nFILE thpp.hkl\nRINT\nMERGE\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string rint = after(r.out, ">> Input command: RINT");
    EXPECT_TRUE(lines_in_order(rint, {"    . Number of valid independent reflections                      :     2975",
                                      "    . R_int (%)                      =     5.44"}))
        << rint;
    const std::string merged = dir.text("thpp_merge.hkl");
    std::vector<std::string> rows;
    int negative = 0;
    for (std::size_t at = 0; at < merged.size();) {
        const std::size_t end = merged.find('\n', at);
        rows.push_back(merged.substr(at, end - at));
        if (std::stod(rows.back().substr(12, 8)) < 0.0) ++negative;
        at = end == std::string::npos ? merged.size() : end + 1;
    }
    EXPECT_EQ(rows.size(), 2975u);
    EXPECT_EQ(negative, 198);
    for (const char* row : {"  -3  -6  -1-.0055930.039066", "   0  -2   0 607.390 1.83222", "   1   0   1 48.4806"})
        EXPECT_NE(std::find_if(rows.begin(), rows.end(), [&](const std::string& l) { return l.rfind(row, 0) == 0; }),
                  rows.end())
            << row;
}

// The independent reflections are the merged ones, so that the counts and means are those of
// the data and the model whatever was typed before: the same cell or wavelength typed again
// (which sorts the list again, equal angles in another order) changes no line of the report.
// cctbx gives the same figures for thpp (the reading of ThppMergesAsCctbx, then
//   d, s = m.data(), m.sigmas()
// (d > 2 * s).count(True) = 2447, (d > sqrt(2) * s) 2521, (d > 3 * s) 2334, (d < 0.0001) 199,
// 100 * flex.sum(s) / flex.sum(d) = 1.3040, flex.mean(d / s) = 38.758, flex.sum(d) / flex.sum(s)
// = 76.690).
TEST(RintCli, TheCountsAreThoseOfTheMergedDataWhateverWasTypedBefore) {
    Folder dir;
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/thpp.hkl"));
    const std::string cell = "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n";
    const RunResult r =
        dir.run({}, cell + "SPGR P 21/n\nFILE thpp.hkl\nRINT\n" + cell + "RINT\nWAVE 0.71073\nRINT\nxx\n");
    EXPECT_EQ(r.status, 0);
    const auto report = [&r](int n) {
        std::string from = r.out;
        for (int i = 0; i < n; ++i) from = after(from.substr(from.empty() ? 0 : 1), ">> Input command: RINT");
        from = after(from, "... R_internal calculation");
        return from.substr(0, from.find("> Enter keyword:"));
    };
    const std::string first = report(1);
    EXPECT_TRUE(lines_in_order(first, {"    . Number of valid independent reflections                      :     2975",
                                       "    . Number of valid independent reflections with I > sqrt(2)*sig :     2521",
                                       "    . Number of valid independent reflections with I > 2sig        :     2447",
                                       "    . Number of valid independent reflections with I > 3sig        :     2334",
                                       "    . Number of valid independent reflections with I < 0.          :      199",
                                       "    . R_int (%)                      =     5.44",
                                       "    . Rsigma (%)                     =     1.30",
                                       "    . <I/sig>                        =    38.76",
                                       "    . <I>/<sig>                      =    76.69"}))
        << first;
    EXPECT_EQ(report(2), first);
    EXPECT_EQ(report(3), first);
}

// A wavelength that cannot reach every reflection of the list (thpp's Mo data at Cu K-alpha1,
// d below 0.7703 A): those reflections get no angle, are counted and named in one line, and
// take no part in the completeness or the shells, so that the completeness is that of the
// sphere the wavelength reaches (cctbx: 2648 of the 13911 present reflections have d below
// 1.54059 / 2, the 2677 counted here holding the absent ones too; ma.resolution_filter(d_min=
// 1.54059 / 2) merged gives m.completeness() = 1.0 for the 2238 unique reflections left) and
// never above 100 %. The
// counts of the merging are those of every reflection read, as at any wavelength.
TEST(RintCli, ReflectionsTheWavelengthCannotReachAreNamedAndLeftOutOfTheCompleteness) {
    Folder dir;
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/thpp.hkl"));
    const RunResult r = dir.run({}, "CELL 6.9196 14.5749 9.7248 90 90.637 90\nWAVE 1.5406\nSPGR P 21/n\nFILE thpp.hkl\n"
                                    "RINT\nRINT SHELL_3\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string named =
        "2677 reflections lie beyond the reach of the wavelength 1.54059 A (d < 0.7703 A): left out of the ";
    const std::string file = after(r.out, ">> Input command: FILE");
    EXPECT_TRUE(test_support::holds(
        file.substr(0, file.find("> Enter keyword:")),
        "  . beyond the reach of the wavelength 1.54059 A (d < 0.7703 A): 2677 reflections, without theta"))
        << file;
    const std::string rint = after(r.out, ">> Input command: RINT");
    const std::string first = rint.substr(0, rint.find("> Enter keyword:"));
    EXPECT_TRUE(lines_in_order(first, {"    . Total number of reflections                                  :    14205",
                                       "    . Number of valid independent reflections                      :     2975",
                                       "    . " + named + "completeness",
                                       "    . Theta_max             =    88.58 deg.",
                                       "    . Number of expected independent reflections         :     2238",
                                       "    . Completeness (*)  =   100.00"}))
        << first;
    const std::string shells = after(r.out, ">> Input command: RINT SHELL_3");
    EXPECT_TRUE(test_support::holds(shells, "  . " + named + "shells")) << shells;
    // No angle of 90 degrees, no completeness above 100 %, anywhere.
    EXPECT_FALSE(test_support::holds(r.out, "90.00 deg.")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "theta(deg) =      90.00")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "NaN")) << r.out;
    for (const std::string& line : test_support::lines_of(r.out)) {
        const std::size_t at = line.find("Completeness (*)");
        if (at == std::string::npos) continue;
        EXPECT_LE(std::stof(line.substr(line.find('=', at) + 1)), 100.0f) << line;
    }
}

// A change of axes changes no count of the data: thpp's expected reflections and completeness
// after MAT a, a+b, c (a setting no table row holds, the two-fold along b - a) are those of
// its own axes, 2975 and 100 %, as cctbx gives in both (the reading of ThppMergesAsCctbx, then
//   m2 = m.change_basis(sgtbx.change_of_basis_op('a,a+b,c')).merge_equivalents().array()
// m2.size() = 2975, m2.completeness() = 1.0); the same for the R -3 set on hexagonal axes after
// c, a, b (merge_equivalents() of r3bar_hex.hkl in R -3, change_basis('c,a,b') and again:
// 173 unique, completeness() 1.0).
TEST(RintCli, TheExpectedReflectionsFollowAChangeOfAxesNoTableRowHolds) {
    struct Case {
        const char* name;
        std::string model, mat, expected;
    };
    const std::vector<Case> cases = {
        {"thpp", "READ_INS thpp.ins\nFILE thpp.hkl\n", "MAT 1 0 0 1 1 0 0 0 1\n",
         "    . Number of expected independent reflections         :     2975"},
        {"R -3", "CELL 0.71073 5.1 5.1 13.9 90 90 120\nSPGR R -3\nFILE r3.hkl\n", "MAT 0 0 1 1 0 0 0 1 0\n",
         "    . Number of expected independent reflections         :      173"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        for (const char* name : {"thpp.hkl", "thpp.ins"})
            dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/" + name));
        dir.write("r3.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/r3bar_hex.hkl"));
        const RunResult r = dir.run({}, c.model + "RINT\n" + c.mat + "RINT\nMERGE\nxx\n");
        EXPECT_EQ(r.status, 0);
        const std::string moved = after(r.out, ">> Input command: MAT");
        EXPECT_TRUE(test_support::holds(moved, "(the operators above, in a setting no table row holds)")) << moved;
        EXPECT_EQ(count_line(r.out, c.expected), 3) << r.out;
        EXPECT_EQ(count_line(r.out, "    . Completeness (*)  =   100.00"), 3) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "missing reflections")) << r.out;
    }
}

// RINT builds the group of the data file's symbol whatever its word: a symbol the cell typed
// after the file holds merges as before (the monoclinic diffractometer file's P 2/m on thpp's
// cell, the hexagonal reflection CIF's P 63/m m c on its own cell).
TEST(RintCli, TheDataFileSymbolACellHoldsStillMerges) {
    Folder dir;
    dir.write("mono.p4p", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/monoclinic_542.p4p"));
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
    dir.write("hex.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/hexagonal_reflections.cif"));
    const RunResult mono =
        dir.run({}, "READ_P4P mono.p4p\nCELL 6.9196 14.5749 9.7248 90 90.637 90\nFILE thpp.hkl\nRINT CUB\nxx\n");
    EXPECT_EQ(mono.status, 0);
    EXPECT_FALSE(test_support::holds(mono.out, "can not hold")) << mono.out;
    EXPECT_TRUE(lines_in_order(mono.out, {"    ... R_internal calculation in P 2/m space group [Point group: 2/m] ...",
                                          "    . R_int (%)                      =     5.44",
                                          "    . Completeness (*)  =   100.00"}))
        << mono.out;
    const RunResult hex = dir.run({}, "FILE hex.cif\nRINT HEXA\nxx\n");
    EXPECT_FALSE(test_support::holds(hex.out, "can not hold")) << hex.out;
    EXPECT_TRUE(test_support::holds(hex.out, "  ... R_internal calculation in P 63/m m c space group")) << hex.out;
}
