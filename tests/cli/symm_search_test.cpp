// Whole-program runs of the symmetry searches by internal agreement: SEARCH_SYMM, SEARCH_MONO,
// SEARCH_P3P6 and SEARCH_TETRA, on reflection files that the tests generate with a known
// symmetry (one random intensity per orbit of equivalents, a few percent of noise), their
// metric checks at the prompt and their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;
using Hkl = std::array<int, 3>;

// The key of the orbit of (h, k, l) under a Laue group: the same for every equivalent.
using OrbitKey = std::function<Hkl(int, int, int)>;

Hkl key_mmm(int h, int k, int l) { return {std::abs(h), std::abs(k), std::abs(l)}; }

// 2/m with the twofold axis along a: (h, k, l), (h, -k, -l), (-h, -k, -l), (-h, k, l).
Hkl key_2m_a(int h, int k, int l) {
    const bool flip = k < 0 || (k == 0 && l < 0);
    return {std::abs(h), flip ? -k : k, flip ? -l : l};
}

// -3 in hexagonal axes: (h, k, l), (k, i, l), (i, h, l) with i = -h - k, and their opposites.
Hkl key_bar3(int h, int k, int l) {
    const int i = -h - k;
    std::vector<Hkl> orbit = {{h, k, l}, {k, i, l}, {i, h, l}};
    for (int n = 0; n < 3; ++n) orbit.push_back({-orbit[n][0], -orbit[n][1], -orbit[n][2]});
    return *std::max_element(orbit.begin(), orbit.end());
}

// 4/mmm with the fourfold axis along a.
Hkl key_4mmm_a(int h, int k, int l) {
    return {std::abs(h), std::max(std::abs(k), std::abs(l)), std::min(std::abs(k), std::abs(l))};
}

std::string hkl_line(int h, int k, int l, float f2, float sig) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d%4d%4d%8.2f%8.2f%4d\n", h, k, l, static_cast<double>(f2),
                  static_cast<double>(sig), 1);
    return buf;
}

// Every reflection of the box -n..n (n per axis) but 0 0 0, in SHELX columns: one random
// intensity per orbit, each measurement with its own noise of up to 3 %.
std::string synthetic_hkl(const OrbitKey& key, int nh, int nk, int nl, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> intensity(100.0f, 10000.0f);
    std::uniform_real_distribution<float> noise(-0.03f, 0.03f);
    std::map<Hkl, float> orbit_intensity;
    std::string text;
    for (int h = -nh; h <= nh; ++h)
        for (int k = -nk; k <= nk; ++k)
            for (int l = -nl; l <= nl; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                const Hkl o = key(h, k, l);
                auto it = orbit_intensity.find(o);
                if (it == orbit_intensity.end()) it = orbit_intensity.emplace(o, intensity(gen)).first;
                const float i0 = it->second;
                text += hkl_line(h, k, l, i0 * (1.0f + noise(gen)), 0.02f * i0 + 1.0f);
            }
    return text;
}

// The output of one keyword: from its echo to the next prompt.
std::string section(const std::string& out, const std::string& command) {
    const std::size_t from = out.find(">> Input command: " + command + "\n");
    if (from == std::string::npos) return {};
    const std::size_t to = out.find("> Enter keyword:", from);
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The lines of a text without their trailing blanks (a line continued after an empty write
// keeps the blanks of that write).
std::vector<std::string> trimmed_lines(const std::string& text) {
    std::vector<std::string> v;
    for (std::string& l : test_support::lines_of(text)) v.push_back(rtrim(l));
    return v;
}

::testing::AssertionResult lines_in_order(const std::string& out, std::vector<std::string> lines) {
    for (std::string& l : lines) l = "  " + l;
    return test_support::in_order(out, lines);
}

// The non-empty lines of a section after its echo.
std::vector<std::string> body(const std::string& sec) {
    std::vector<std::string> v;
    for (const std::string& l : trimmed_lines(sec))
        if (!l.empty() && l.find(">> Input command:") == std::string::npos) v.push_back(l);
    return v;
}

const std::string kRefusal = "  !! FILE keyword mandatory for the Rint calculation procedure !!";

TEST(SymmSearchCli, MetricChecksAtThePrompt) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 10 11 90 90 90\nSEARCH_TETRA\nSEARCH_TETRA 0.7 3. 25\n"
                                    "CELL 10 10 10 90 95 97\nSEARCH_MONO\nSEARCH_MONO NO_DETAILS\nxx\n");
    EXPECT_EQ(r.status, 0);
    // After the echo and its empty line, up to the empty line before the prompt.
    std::vector<std::string> got = trimmed_lines(section(r.out, "SEARCH_TETRA"));
    ASSERT_GE(got.size(), 3u) << r.out;
    got.erase(got.begin(), got.begin() + 2);
    while (!got.empty() && got.back().empty()) got.pop_back();
    EXPECT_EQ(got, (std::vector<std::string>{
                       "       . a =   10.00000 A", "       . b =   10.00000 A", "       . c =   11.00000 A",
                       "       . alfa  =  90.00 deg.", "       . beta  =  90.00 deg.", "       . gamma =  90.00 deg.",
                       "       . delta_max_parameters  =  0.50 A", "       . delta_max_angles      =  2.50 deg.",
                       "       . ratio_Rint            =  20.00 %", "",
                       "      => Cell parameter c (  11.00000) too far from the others !! [delta_max =  0.50 A]"}))
        << r.out;

    const std::string criteria = section(r.out, "SEARCH_TETRA 0.7 3. 25");
    EXPECT_TRUE(lines_in_order(criteria, {"     . delta_max_parameters  =  0.70 A", "     . delta_max_angles      =  3.00 deg.",
                                          "     . ratio_Rint            =  25.00 %"}))
        << r.out;
    // 10, 10, 11 lies within 0.7 A of its mean: the checks pass, the file is missing.
    EXPECT_TRUE(test_support::holds(criteria, framed(kRefusal))) << r.out;

    const std::string mono = section(r.out, "SEARCH_MONO");
    EXPECT_EQ(body(mono), (std::vector<std::string>{
                              "       . cell_a =  10.00 A", "       . cell_b =  10.00 A", "       . cell_c =  10.00 A",
                              "       . alfa   =  90.00 deg.", "       . beta   =  95.00 deg.", "       . gamma  =  97.00 deg.",
                              "       . delta_max  =   2.50 deg.", "       . ratio_Rint =  20.00 %",
                              "      => Angle beta  (  95.00000) too far from 90.0 deg. !! [delta_max =   2.50]",
                              "      => Angle gamma (  97.00000) too far from 90.0 deg. !! [delta_max =   2.50]"}))
        << r.out;
    EXPECT_EQ(body(section(r.out, "SEARCH_MONO NO_DETAILS")), std::vector<std::string>{}) << r.out;
}

TEST(SymmSearchCli, AngleCheckOfTheTetragonalSearch) {
    Folder dir;
    // The default criteria: gamma 92.6 is 2.6 degrees from 90, 92.5 exactly 2.5.
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 92.6\nSEARCH_TETRA\nxx\n");
    const std::vector<std::string> b = body(section(r.out, "SEARCH_TETRA"));
    ASSERT_FALSE(b.empty()) << r.out;
    EXPECT_EQ(b.back(), "      => Angle gamma (  92.60000) too far from 90.0 deg. !! [delta_max =  2.50]") << r.out;
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& l) { return l.find("=> ") != std::string::npos; }), 1);
    const RunResult pass = dir.run({}, "CELL 10 10 10 90 90 92.5\nSEARCH_TETRA\nxx\n");
    const std::string p = section(pass.out, "SEARCH_TETRA");
    EXPECT_FALSE(test_support::holds(p, "=> Angle")) << pass.out;
    EXPECT_TRUE(test_support::holds(p, framed(kRefusal)));
}

TEST(SymmSearchCli, LaueGroupOfOrthorhombicData) {
    Folder dir;
    dir.write("mmm.hkl", synthetic_hkl(key_mmm, 4, 4, 5, 11));
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE mmm.hkl\nSEARCH_SYMM\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string s = section(r.out, "SEARCH_SYMM");
    // A typed cell: the lower-case text, all 14 candidates and the two-line warning.
    EXPECT_TRUE(lines_in_order(s, {"     . ratio_Rint =  50.00 %",
                                   "   !! Be patient. Rint calculation for symmetries different than orthorhombic can be really !!",
                                   "   !! time consuming if large number of reflections. !!"}))
        << r.out;
    const std::vector<std::string> progress = test_support::lines_of(s);
    for (int i = 1; i <= 14; ++i) {
        char lead[16];
        std::snprintf(lead, sizeof lead, "     %2d / 14", i);
        EXPECT_EQ(std::count_if(progress.begin(), progress.end(),
                                [&](const std::string& l) { return l.rfind(lead, 0) == 0 && l.find(" Rint : ") != std::string::npos; }),
                  1)
            << lead << "\n" << r.out;
    }
    const std::vector<std::string> lines = trimmed_lines(s);
    const auto head = std::find(lines.begin(), lines.end(), "    Possible Laue group deduced from Rint values:");
    ASSERT_NE(head, lines.end()) << r.out;
    std::vector<std::string> list;
    for (auto it = head + 1; it != lines.end(); ++it)
        if (it->rfind("      . ", 0) == 0) list.push_back(*it);
    ASSERT_EQ(list.size(), 5u) << r.out;
    const char* names[5][2] = {{"triclinic     ", "P -1        "},
                               {"monoclinic    ", "P 1 2/m 1   "},
                               {"monoclinic    ", "P 1 1 2/m   "},
                               {"monoclinic    ", "P 2/m 1 1   "},
                               {"orthorhombic  ", "P m m m     "}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string lead = std::string("      . ") + names[i][0] + " :    Laue group: " + names[i][1] + "  (Rint=";
        EXPECT_EQ(list[i].rfind(lead, 0), 0u) << list[i];
        const std::string rest = list[i].substr(lead.size());
        EXPECT_EQ(rest.substr(6, 1), ")") << list[i];
        // A few percent of noise: a low agreement factor.
        EXPECT_LT(std::stof(rest.substr(0, 6)), 5.0f) << list[i];
    }
    EXPECT_EQ(list[4].substr(list[4].size() - 4), "<<<<") << list[4];
    EXPECT_EQ(list[3].find("<<<<"), std::string::npos);
    // The user's group is the current one again: no group was given, so RINT still refuses.
    const RunResult again = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE mmm.hkl\nSEARCH_SYMM\nRINT\nxx\n");
    EXPECT_TRUE(test_support::holds(section(again.out, "RINT"),
                                    framed("  !! SPGR keyword mandatory for the Rint calculation procedure !!")))
        << again.out;
}

// Merged data (one reflection per orbit of m m m): Rint 0 in the groups that merge nothing,
// so no other candidate can be judged against it.
TEST(SymmSearchCli, MergedDataTellNoLaueGroupAndTheCriterionIsAFraction) {
    Folder dir;
    std::string merged;
    std::mt19937 gen(16);
    std::uniform_real_distribution<float> intensity(100.0f, 10000.0f);
    for (int h = 0; h <= 4; ++h)
        for (int k = 0; k <= 4; ++k)
            for (int l = 0; l <= 5; ++l)
                if (h + k + l > 0) {
                    const float i0 = intensity(gen);
                    merged += hkl_line(h, k, l, i0, 0.02f * i0 + 1.0f);
                }
    dir.write("merged.hkl", merged);
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE merged.hkl\nSEARCH_SYMM 30\nSEARCH_SYMM 0.3\nxx\n");
    for (const char* k : {"SEARCH_SYMM 30", "SEARCH_SYMM 0.3"}) {
        const std::string s = section(r.out, k);
        EXPECT_TRUE(lines_in_order(s, {"     . ratio_Rint =  30.00 %",
                                       "   >> No obvious Laue group deduced from Rint calculations !! [criteria :   0.30]",
                                       "      Triclinic symmetry could be the correct one (Rint =   0.00)."}))
            << k << "\n" << r.out;
        EXPECT_FALSE(test_support::holds(s, "Possible Laue")) << k;
    }
}

TEST(SymmSearchCli, MonoclinicAngleAlfa) {
    Folder dir;
    dir.write("mono.hkl", synthetic_hkl(key_2m_a, 4, 4, 5, 12));
    const RunResult r = dir.run({}, "CELL 5 6 7 100 90 90\nWAVE 0.71073\nFILE mono.hkl\nSPGR P 1 21/c 1\nSEARCH_MONO\nRINT\nxx\n");
    const std::string s = section(r.out, "SEARCH_MONO");
    EXPECT_EQ(test_support::count_of(s, "    ..... Check if monoclinic angle is alfa"), 1) << r.out;
    EXPECT_TRUE(test_support::holds(s, "R_internal calculation in P 2 1 1 space group")) << r.out;
    EXPECT_FALSE(test_support::holds(s, "R_internal calculation in P 1 2 1")) << r.out;
    EXPECT_FALSE(test_support::holds(s, "R_internal calculation in P 1 1 2")) << r.out;
    EXPECT_TRUE(lines_in_order(s, {"   >> Probable monoclinic angle : alfa    = 100.00000 deg."})) << r.out;
    const std::vector<std::string> lines = trimmed_lines(s);
    const auto at = std::find(lines.begin(), lines.end(), "     >> Probable monoclinic angle : alfa    = 100.00000 deg.");
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 9);
    EXPECT_EQ(at[1].rfind("        Rint : ", 0), 0u) << at[1];
    EXPECT_LT(std::stof(at[1].substr(15)), 5.0f) << at[1];
    EXPECT_EQ(std::vector<std::string>(at + 2, at + 9),
              (std::vector<std::string>{"        > Transformation matrix to get beta as monoclinic angle : c a b",
                                        "          . cell_a =   7.00 A", "          . cell_b =   5.00 A",
                                        "          . cell_c =   6.00 A", "          . alfa   =  90.00 deg.",
                                        "          . beta   = 100.00 deg.", "          . gamma  =  90.00 deg."}));
    // The candidates were built only to be merged: RINT works in the user's group again.
    const std::string rint = section(r.out, "RINT");
    EXPECT_NE(rint.find("R_internal calculation in P 1 21/c 1 space group"), std::string::npos) << r.out;
}

TEST(SymmSearchCli, TrigonalDataInAHexagonalCell) {
    Folder dir;
    dir.write("p3.hkl", synthetic_hkl(key_bar3, 5, 5, 4, 13));
    const RunResult r = dir.run({}, "CELL 6 6 8 90 90 120\nWAVE 0.71073\nFILE p3.hkl\nSEARCH_P3P6\nRINT\nxx\n");
    const std::string s = section(r.out, "SEARCH_P3P6");
    const std::vector<std::string> all_lines = test_support::lines_of(s);
    EXPECT_EQ(std::count_if(all_lines.begin(), all_lines.end(),
                            [](const std::string& l) { return l.find("          Rint : ") != std::string::npos; }),
              5)
        << r.out;
    const std::vector<std::string> lines = trimmed_lines(s);
    const auto head = std::find(lines.begin(), lines.end(), "    Possible symmetries deduced from Rint values:");
    ASSERT_NE(head, lines.end()) << r.out;
    ASSERT_NE(head + 1, lines.end());
    // The group field keeps its 12 columns before the mark.
    EXPECT_EQ(head[1], "      . trigonal       :    Laue group: P -3" + std::string(8 + 3, ' ') + "<<<<") << r.out;
    // RINT runs the same search once P3P6 was given.
    EXPECT_TRUE(test_support::holds(section(r.out, "RINT"), "    Possible symmetries deduced from Rint values:")) << r.out;

    const RunResult ortho = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE p3.hkl\nSEARCH_P3P6\nxx\n");
    EXPECT_TRUE(test_support::holds(section(ortho.out, "SEARCH_P3P6"),
                                    framed("  !! Crystal system has to be hexagonal or trigonal for SEARCH_P3P6 routine !!")))
        << ortho.out;
    EXPECT_FALSE(test_support::holds(section(ortho.out, "SEARCH_P3P6"), "Rint :")) << ortho.out;
}

// The lines of a SHELX file with the indices h, k, l replaced by k, l, h.
std::string cycled_twice(const std::string& text) {
    std::string out;
    for (const std::string& l : test_support::lines_of(text)) out += l.substr(4, 4) + l.substr(8, 4) + l.substr(0, 4) + l.substr(12) + "\n";
    return out;
}

TEST(SymmSearchCli, TetragonalAxisAlongA) {
    Folder dir;
    const std::string data = synthetic_hkl(key_4mmm_a, 5, 5, 5, 15);
    dir.write("base.hkl", data);
    // An older file of the copy's name is replaced.
    dir.write("base_bca.hkl", "old\n");
    const std::string model = "CELL 10.3 10 10 90 90 90\nWAVE 0.71073\nFILE base.hkl\n";
    // Restricted to centred groups, which the data refute, the space-group search proposes
    // none in any setting: no setting has a group or a Rint, and none decides the verdict.
    const RunResult none = dir.run({}, model + "SEARCH_SPGR NO_P\nSEARCH_TETRA\nxx\n");
    EXPECT_TRUE(lines_in_order(section(none.out, "SEARCH_TETRA"),
                               {"        abc setting : Rint = 100.00   [?]", "        cab setting : Rint = 100.00   [?]",
                                "        bca setting : Rint = 100.00   [?]",
                                "   >> No obvious preferential tetragonal axis !! [criteria :  0.20]"}))
        << none.out;
    EXPECT_EQ(dir.text("base_bca.hkl"), "old\n");

    // Every lattice, the primitive groups included.
    const std::string script = model + "SEARCH_SPGR ALL\nSEARCH_TETRA\nxx\n";
    const RunResult r = dir.run({}, script);
    EXPECT_EQ(r.status, 0);
    const std::string s = section(r.out, "SEARCH_TETRA");
    const std::vector<std::string> lines = trimmed_lines(s);
    auto setting = [&](const std::string& name) {
        const std::string lead = "          " + name + " setting : Rint = ";
        for (const std::string& l : lines)
            if (l.rfind(lead, 0) == 0) return l.substr(lead.size());
        return std::string();
    };
    const std::string abc = setting("abc"), cab = setting("cab"), bca = setting("bca");
    ASSERT_FALSE(abc.empty()) << r.out;
    ASSERT_FALSE(bca.empty()) << r.out;
    ASSERT_FALSE(cab.empty()) << r.out;
    EXPECT_EQ(test_support::count_of(s, "      >>> Matrix transformation : c a b"), 2) << r.out;
    // Settings cab (a 10, b 10.3, c 10: orthorhombic by its metric) and bca are searched as
    // tetragonal all the same, and get tetragonal groups.
    EXPECT_EQ(test_support::count_of(s, "      Crystal system tested       : Tetragonal"), 2) << r.out;
    EXPECT_FALSE(test_support::holds(s, "Crystal system tested       : Orthorhombic")) << r.out;
    for (const std::string& v : {abc, cab, bca}) EXPECT_EQ(v.substr(6, 7), "   [P 4") << r.out;
    EXPECT_LT(std::stof(bca.substr(0, 6)), std::stof(abc.substr(0, 6))) << r.out;
    EXPECT_LT(std::stof(bca.substr(0, 6)), std::stof(cab.substr(0, 6))) << r.out;
    EXPECT_TRUE(lines_in_order(s, {"     >> Probable tetragonal axis : a (setting = bca)", "     >> HKL file : base_bca.hkl"}))
        << r.out;
    EXPECT_EQ(dir.text("base_bca.hkl"), cycled_twice(data));
    EXPECT_FALSE(dir.has("base_abc.hkl"));
    EXPECT_FALSE(dir.has("base_cab.hkl"));

    // One naming rule: the name cut at its last ".", whatever the case of the extension.
    dir.write("UP.HKL", data);
    const RunResult upper = dir.run({}, "CELL 10.3 10 10 90 90 90\nWAVE 0.71073\nFILE UP.HKL\nSEARCH_SPGR ALL\nSEARCH_TETRA\nxx\n");
    EXPECT_TRUE(lines_in_order(section(upper.out, "SEARCH_TETRA"), {"     >> Probable tetragonal axis : a (setting = bca)",
                                                                    "     >> HKL file : UP_bca.hkl"}))
        << upper.out;
    EXPECT_EQ(dir.text("UP_bca.hkl"), cycled_twice(data));

    // A copy that cannot be made is told in one line naming both files.
    std::filesystem::remove(dir.file("base_bca.hkl"));
    std::filesystem::create_directory(dir.file("base_bca.hkl"));
    std::filesystem::create_directory(dir.file("base_bca.hkl/keep"));
    const RunResult blocked = dir.run({}, script);
    EXPECT_EQ(test_support::count_of(section(blocked.out, "SEARCH_TETRA"),
                                     "     >>> Error copying the base_trans_trans.HKL file to base_bca.hkl <<<"),
              1)
        << blocked.out;
}

// The tetragonal-axis search finds the axis as a session's first search as after a space-group
// search, at the prompt and in a command file, on primitive data: the reflections of cctbx's
// P 4/m b m with its fourfold axis along a (tests/tools/make_p4mbm_axis_a_hkl.py; Rint 0 in the
// setting bca, whose group is P 4/m b m) and those of a structure read with its fourfold along b
// (tests/tools/make_tetragonal_axis_data.py; setting cab). Only the options of the last SEARCH_SPGR
// line restrict its searches (NO_P, TetragonalAxisAlongA): a plain line after them clears them.
TEST(SymmSearchCli, TetragonalAxisFoundByTheFirstSearch) {
    const std::string data = std::string(MIRVANTE_TEST_DATA);
    const std::string p4mbm = "CELL 6.09 6.02 6.02 90 90 90\nWAVE 0.71073\nFILE p4mbm_axis_a.hkl\n";
    const std::string on_b = "READ_CIF tetragonal_axis_b.cif\nWAVE 0.71073\nFILE tetragonal_axis_b.hkl\n";
    const std::vector<std::string> axis_a = {"        bca setting : Rint =   0.00   [P 4/m b m]",
                                             "     >> Probable tetragonal axis : a (setting = bca)"};
    const std::vector<std::string> axis_b = {"        cab setting : Rint =   0.00   [P 4/m m m]",
                                             "     >> Probable tetragonal axis : b (setting = cab)"};
    const struct {
        std::string what, script;
        std::vector<std::string> verdict;
        bool command_file;
    } cases[] = {
        {"first search", p4mbm + "SEARCH_TETRA\n", axis_a, false},
        {"after SEARCH_SPGR", p4mbm + "SEARCH_SPGR\nSEARCH_TETRA\n", axis_a, false},
        {"after a restricted search and a plain one", p4mbm + "SEARCH_SPGR NO_P\nSEARCH_SPGR\nSEARCH_TETRA\n", axis_a, false},
        {"in a command file", p4mbm + "SEARCH_TETRA\n", axis_a, true},
        {"a structure read", on_b + "SEARCH_TETRA\n", axis_b, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("p4mbm_axis_a.hkl", test_support::read_file(data + "/shelx/p4mbm_axis_a.hkl"));
        dir.write("tetragonal_axis_b.hkl", test_support::read_file(data + "/shelx/tetragonal_axis_b.hkl"));
        dir.write("tetragonal_axis_b.cif", test_support::read_file(data + "/cif/tetragonal_axis_b.cif"));
        RunResult r;
        if (c.command_file) {
            dir.write("run.cfl", c.script);
            r = dir.run({"run.cfl"}, "");
        } else {
            r = dir.run({}, c.script + "xx\n");
        }
        EXPECT_EQ(r.status, 0) << r.out;
        const std::string s = c.command_file ? r.out : section(r.out, "SEARCH_TETRA");
        EXPECT_FALSE(test_support::holds(s, "NO POSSIBLE SPACE GROUPS")) << s;
        EXPECT_FALSE(test_support::holds(s, "Rint = 100.00")) << s;
        EXPECT_TRUE(lines_in_order(s, c.verdict)) << s;
    }
}

TEST(SymmSearchCli, RefusalsWithoutFileOrWavelength) {
    Folder dir;
    const std::string searches = "SEARCH_SYMM\nSEARCH_MONO\nSEARCH_P3P6\nCELL 10 10 10.2 90 90 90\nSEARCH_TETRA\nxx\n";
    const RunResult nofile = dir.run({}, "CELL 6 6 8 90 90 120\nWAVE 0.71073\n" + searches);
    for (const char* k : {"SEARCH_SYMM", "SEARCH_MONO", "SEARCH_P3P6", "SEARCH_TETRA"}) {
        const std::string s = section(nofile.out, k);
        EXPECT_EQ(test_support::count_of(s, "  " + kRefusal), 1) << k << "\n" << nofile.out;
        EXPECT_TRUE(test_support::holds(s, framed(kRefusal))) << k;
        // The header comes first while details are on.
        EXPECT_LT(s.find(" = "), s.find(kRefusal)) << k;
    }
    // The wavelength is missing: the merging routine's refusal once per search, and no Rint.
    dir.write("p3.hkl", synthetic_hkl(key_bar3, 2, 2, 2, 14));
    const RunResult nowave = dir.run({}, "CELL 6 6 8 90 90 120\nFILE p3.hkl\n" + searches);
    for (const char* k : {"SEARCH_SYMM", "SEARCH_MONO", "SEARCH_P3P6", "SEARCH_TETRA"}) {
        const std::string s = section(nowave.out, k);
        EXPECT_EQ(test_support::count_of(s, "    !! WAVE keyword mandatory for the Rint calculation procedure !!"), 1)
            << k << "\n" << nowave.out;
        EXPECT_FALSE(test_support::holds(s, "Rint :")) << k;
        EXPECT_FALSE(test_support::holds(s, "setting : Rint")) << k;
        EXPECT_FALSE(test_support::holds(s, "Matrix transformation")) << k;
    }
}

}  // namespace

// A cell whose metric names it tetragonal or hexagonal with the unique axis along a: the
// searches, whose groups stand on c, say so and test nothing; a system given is tested as
// asked, and the tetragonal-axis search still tries every setting (above).
TEST(SymmSearchCli, SearchesOfAMetricWithItsUniqueAxisAlongA) {
    Folder dir;
    dir.write("a.hkl", synthetic_hkl(key_4mmm_a, 5, 5, 5, 15));
    const RunResult r = dir.run({}, "CELL 10.3 10 10 90 90 90\nWAVE 0.71073\nFILE a.hkl\nSEARCH_SPGR\nSEARCH_SPGR ORTHO\n"
                                    "CELL 8 6 6 120 90 90\nSEARCH_P3P6\nxx\n");
    const std::string metric = section(r.out, "SEARCH_SPGR");
    EXPECT_TRUE(test_support::holds(
        metric, framed("    > The unique axis of the cell is a, the tetragonal groups of the tables stand on c. VORSKAT can not be "
                       "executed !")))
        << r.out;
    EXPECT_FALSE(test_support::holds(metric, "Crystal system tested")) << metric;
    EXPECT_TRUE(test_support::holds(section(r.out, "SEARCH_SPGR ORTHO"), "Crystal system tested       : Orthorhombic")) << r.out;
    const std::string p3p6 = section(r.out, "SEARCH_P3P6");
    EXPECT_TRUE(test_support::holds(p3p6, framed("  !! The unique axis of the cell is a: SEARCH_P3P6 tries groups whose unique axis is c !!")))
        << p3p6;
    EXPECT_FALSE(test_support::holds(p3p6, "Rint :")) << p3p6;
}
