// Whole-program runs of the space-group search from the absences and of the counts against
// the space group given next, typed at the prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_match.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

const std::string kMonoCell = "CELL 10.512 8.934 16.287 90 103.45 90\nWAVE 0.71073\n";

// READ_CIF of a test structure (its path below the test data), FILE of a reflection fixture,
// SEARCH_SPGR with the words given and GET, and CREATE_CIF t.cif, as a command file, whose status
// says whether every step was taken.
RunResult run_get(Folder& dir, const std::string& cif, const std::string& hkl, const std::string& search) {
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/" + cif, dir.file("in.cif"));
    dir.write("x.hkl", fixture("shelx/" + hkl));
    dir.write("j.cfl", "READ_CIF in.cif\nWAVE 0.71073\nFILE x.hkl\nSEARCH_SPGR " + search + " GET\nCREATE_CIF t.cif\nEND\n");
    return dir.run({"j.cfl"}, "");
}

}  // namespace

TEST(SearchSpgrCli, MonoclinicSearchGetsTheGroupThatTheCountsThenUse) {
    Folder dir;
    dir.write("mono.hkl", fixture("mono.hkl"));
    const RunResult r = dir.run({}, kMonoCell + "FILE mono.hkl\nSEARCH_SPGR MONO GET\nSPGR P 1 21/c 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(
        r.out,
        {input("SEARCH_SPGR MONO GET"), line(" => Number of good reflections  :      9  (F2/sig >  3.0)"),
         line("    Minimum (for observed)      :      36.0000  ( 0.03*MAX(F2))"),
         line("    Number of Space Group tested: 148"),
         line(" => LIST OF POSSIBLE SPACE GROUPS, a total of   8 groups are possible"), "   ",
         line("     " + std::string(84, '-')),
         line("     Number(IT)      Hermann-Mauguin Symbol     Hall Symbol       Absences     Centric"),
         line("     " + std::string(84, '-')), "   ",
         line("  1.    14                   P 1 21/c 1            -P 2ybc               5        Y"),
         line("  2.    13                   P 1 2/c 1             -P 2yc                3        Y"),
         line("  3.     7                   P 1 c 1               P -2yc                3        N"),
         line("  4.     4                   P 1 21 1              P 2yb                 2        N"),
         line("  5.    11                   P 1 21/m 1            -P 2yb                2        Y"),
         line("  6.    10                   P 1 2/m 1             -P 2y                 0        Y"),
         line("  7.     6                   P 1 m 1               P -2y                 0        N"),
         line("  8.     3                   P 1 2 1               P 2y                  0        N"), "   ",
         line("    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 1 21/c 1"), "   ",
         input("SPGR P 1 21/C 1"), line("  Reflections in agreement with P 1 21/c 1 space group:"),
         line("  >> Systematic absence violations:                5"),
         line("  >> Total number of reflections:                  9"),
         line("  >> Number of reflections with I/sig > 2.:        9 ( 64.29 %)")}));
}

TEST(SearchSpgrCli, RefusalsAndTooFewGoodReflections) {
    Folder dir;
    // Four good reflections (F2 > 3 sigma) of six.
    dir.write("four.hkl",
              "   1   1   1  900.00   10.00\n   2   1   1  700.00   10.00\n   1   2   1  650.00   10.00\n"
              "   1   1   2  800.00   10.00\n   0   2   0   30.00   10.00\n   0   1   0    3.00    2.00\n");
    RunResult r = dir.run({}, kMonoCell + "SEARCH_SPGR MONO GET\nFILE four.hkl\nSEARCH_SPGR MONO GET\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {input("SEARCH_SPGR MONO GET"), "   ",
                                 line("  !! FILE keyword mandatory for the search group procedure !!"), "   ",
                                 input("FILE FOUR.HKL")}));
    const std::string last = r.out.substr(r.out.rfind(input("SEARCH_SPGR MONO GET")));
    EXPECT_TRUE(holds(last, line("Too few GOOD reflections! Humm..., re-measure your crystal or another one!")));
    EXPECT_FALSE(holds(last, "Number of good reflections"));
    EXPECT_FALSE(holds(last, "SPACE GROUP"));

    // A rhombohedral cell gives a crystal-system word that the search does not know; the
    // keyword's RHOMB word is the trigonal search.
    dir.write("mono.hkl", fixture("mono.hkl"));
    r = dir.run({}, "CELL 7 7 7 80 80 80\nWAVE 0.71073\nFILE mono.hkl\nSEARCH_SPGR\nSEARCH_SPGR RHOMBOHEDRAL\nxx\n");
    EXPECT_TRUE(in_order(r.out, {input("SEARCH_SPGR"), "   ",
                                 line("    > Unknown crystal system. VORSKAT can not be executed !"), "   ",
                                 input("SEARCH_SPGR RHOMBOHEDRAL"), line("    Crystal system tested       : Rhombohedral"),
                                 line("    Number of Space Group tested:  32"),
                                 line("  3.   153                   P 32 1 2              P 32 2c (0 0 -1       1        N")}));
}

TEST(SearchSpgrCli, TetragonalModelTypedAtThePromptListsItsGroups) {
    // 00l with l = 4n; no symbol is recorded with a typed cell.
    Folder dir;
    dir.write("tetra.hkl",
              "   1   2   3  800.00   10.00\n   1   1   1  900.00   10.00\n   2   3   1  600.00   10.00\n"
              "   3   1   2  650.00   10.00\n   1   0   2  500.00   10.00\n   0   1   1  450.00   10.00\n"
              "   1   0   1  400.00   10.00\n   0   1   2  420.00   10.00\n   1   0   0  300.00   10.00\n"
              "   1   1   0  350.00   10.00\n   2   1   0  330.00   10.00\n   1   1   2  380.00   10.00\n"
              "   0   0   4  700.00   10.00\n   0   0   1    2.00    2.00\n   0   0   2    1.00    2.00\n"
              "   0   0   3    1.50    2.00\n");
    const RunResult r =
        dir.run({}, "CELL 7.1 7.1 12.3 90 90 90\nWAVE 0.71073\nFILE tetra.hkl\nSEARCH_SPGR TETRA GET\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {input("SEARCH_SPGR TETRA GET"), line("    Crystal system tested       : Tetragonal"),
                                 line(" => LIST OF POSSIBLE SPACE GROUPS, a total of  15 groups are possible"),
                                 line("  1.    95                   P 43 2 2              P 4cw 2c              3        N"),
                                 line("  4.    76                   P 41                  P 4w                  3        N"),
                                 line(" 15.    99                   P 4 m m               P 4 -2                0        N"),
                                 line("    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 43 2 2")}));
    EXPECT_FALSE(holds(r.out, "NO SPACE GROUP FOUND"));
}

// GET on a structure read: the absences cannot tell an origin, so the search names the first
// origin of the group's table; a structure held in the other origin keeps it and says so, one
// given a subgroup of its group (the acentric search) follows that group's origin, and the CIF
// written next holds the structure read, with the structure factors cctbx computes from the input
// (the reflections are cctbx's of the input, tests/tools/make_group_get_data.py). A structure on
// other axes than the reflections (P 1 21/n 1, the reflections on those of P 1 21/c 1) is not given
// the group of theirs: the step is refused and the structure stays whole.
TEST(SearchSpgrCli, GetLeavesTheStructureHeldWholeInEachOriginAndCellChoice) {
    enum class Outcome { taken, kept, followed, refused };
    struct Case {
        std::string cif, hkl, search;
        Outcome outcome;
        bool subgroup = false;  // the group taken is a subgroup of the input's
    };
    const std::vector<Case> cases = {
        {"spinel_partly_inverse.cif", "spinel.hkl", "CUB", Outcome::kept},
        {"spinel_origin1.cif", "spinel.hkl", "CUB", Outcome::taken},
        {"anatase_origin2.cif", "anatase.hkl", "TETRA", Outcome::kept},
        {"anatase_origin1.cif", "anatase.hkl", "TETRA", Outcome::taken},
        // F 41 3 2, whose table origin is at 3/8,3/8,3/8 of origin choice 2 and at that of choice 1.
        {"spinel_partly_inverse.cif", "spinel.hkl", "CUB ACENTRIC", Outcome::followed, true},
        {"spinel_origin1.cif", "spinel.hkl", "CUB ACENTRIC", Outcome::taken, true},
        {"cryolite_P21n.cif", "cryolite_P21n.hkl", "MONO", Outcome::taken},
        // The reflections on the axes of P 1 21/c 1 that cctbx's change of basis gives (a, b, -a+c).
        {"cryolite_P21n.cif", "cryolite_P21c_axes.hkl", "MONO", Outcome::refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cif + " " + c.hkl + " " + c.search);
        Folder dir;
        const RunResult r = run_get(dir, "cif/" + c.cif, c.hkl, c.search);
        EXPECT_EQ(r.status, c.outcome == Outcome::refused ? base::FAILED_RUN_STATUS : 0) << r.out;
        EXPECT_TRUE(holds(r.out, "MOST PROBABLE SPACE GROUP")) << r.out;
        EXPECT_EQ(holds(r.out, "in another origin or setting: the setting held is kept"), c.outcome == Outcome::kept)
            << r.out;
        EXPECT_EQ(holds(r.out, "=> The atoms follow the origin of F 41 3 2, at 3/8,3/8,3/8 in the coordinates of"),
                  c.outcome == Outcome::followed)
            << r.out;
        EXPECT_EQ(holds(r.out, "the structure held is on other axes and keeps its setting"), c.outcome == Outcome::refused)
            << r.out;
        ASSERT_TRUE(dir.has("t.cif")) << r.out;
        const std::vector<model_reader::Model> m = model_reader::read_near(
            {"cif", dir.file("in.cif"), "cif", dir.file("t.cif"), "hkl", dir.file("x.hkl") + "," + dir.file("t.cif")}, 4.0);
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        // Unless a subgroup is taken, the group and its origin are the input's: the same operators
        // on the same axes.
        if (!c.subgroup) EXPECT_TRUE(m[1].ops == m[0].ops) << "the operators are not the input's:\n" << dir.text("t.cif");
        const structure_match::Tolerance t{.radius = 3.5, .distance = 0.002, .labels = true};
        const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
        EXPECT_TRUE(found.empty()) << structure_match::joined(found) << dir.text("t.cif");
        ASSERT_EQ(m[2].status, 0) << m[2].text;
        if (c.outcome != Outcome::refused) EXPECT_LT(m[2].r_f, 0.02) << dir.text("t.cif");
    }
}

// GET on a structure held whose group the absences do not tell from the one the search lists
// first (P b n m from P b n n, a polar or chiral group from its centric or enantiomorphic
// neighbour) keeps that group and its atoms; a group taken in its place (a subgroup asked for by
// the acentric search, a supergroup that the atoms obey, a group of another system) receives the
// atoms whole, an orbit that splits as each of its sites and orbits that merge as one; a group that
// the atoms do not obey leaves the group and atoms held, and the step is refused. Each CIF written
// holds the crystal read, by cctbx's reading (its content and every site's surroundings), and its
// R(F) against the reflections (cctbx's of the input, tests/tools/make_group_get_data.py) is the
// input's.
TEST(SearchSpgrCli, GetWritesTheCrystalItWasGiven) {
    enum class Outcome { kept, carried, refused };
    struct Case {
        std::string cif, hkl, search, found;
        Outcome outcome;
        int sites = 0;  // of the CIF written
    };
    const std::vector<Case> cases = {
        {"real/cif/CaTiO3.cif", "CaTiO3.hkl", "ORTHO", "P b n n", Outcome::kept, 4},
        {"real/cif/BaTiO3.cif", "BaTiO3.hkl", "TETRA", "P 4/m m m", Outcome::kept, 4},
        {"real/cif/caffeine.cif", "caffeine.hkl", "TRIG", "R -3 c", Outcome::kept, 24},
        {"cif/ZnO_wurtzite.cif", "ZnO_wurtzite.hkl", "HEXA", "P 63/m m c", Outcome::kept, 2},
        {"cif/Te_P3221.cif", "Te_P3221.hkl", "TRIG", "P 31 2 1", Outcome::kept, 1},
        // Ti on 4a and O on 8e of I 41/a m d: the O orbit splits in two of I 41 m d.
        {"cif/anatase_origin2.cif", "anatase.hkl", "TETRA ACENTRIC", "I 41 m d", Outcome::carried, 3},
        // Al on 2a, Na on 2b and 4e, three F on 4e of P 1 21/n 1: 10 sites of P 1 n 1.
        {"cif/cryolite_P21n.cif", "cryolite_P21n.hkl", "MONO ACENTRIC", "P 1 n 1", Outcome::carried, 10},
        // O2 on 8d of P b n m splits in two of P b n 21, its tensor carried by the operator.
        {"real/cif/CaTiO3.cif", "CaTiO3.hkl", "ORTHO ACENTRIC", "P b n 21", Outcome::carried, 5},
        // Anatase in I 41 m d: its two O sites are one orbit of I 41/a m d.
        {"cif/anatase_I41md.cif", "anatase.hkl", "TETRA", "I 41/a m d:1", Outcome::carried, 2},
        // The same about an origin along its polar axis that is none of the 24ths of c.
        {"cif/anatase_I41md_polar_origin.cif", "anatase.hkl", "TETRA", "I 41/a m d:1", Outcome::carried, 2},
        // The held group is of another system than the one searched: its subgroup P 3 1 c is
        // taken, the atoms on the same sites.
        {"cif/ZnO_wurtzite.cif", "ZnO_wurtzite.hkl", "TRIG", "P 3 1 c", Outcome::carried, 2},
        // The held group left out by the search's restriction or system, and atoms that do not
        // obey the group found.
        {"real/cif/BaTiO3.cif", "BaTiO3.hkl", "TETRA CENTRIC", "P 4/m m m", Outcome::refused, 4},
        {"cif/Te_P3221.cif", "Te_P3221.hkl", "HEXA", "P 64", Outcome::refused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cif + " " + c.search);
        Folder dir;
        const RunResult r = run_get(dir, c.cif, c.hkl, c.search);
        EXPECT_EQ(r.status, c.outcome == Outcome::refused ? base::FAILED_RUN_STATUS : 0) << r.out;
        EXPECT_TRUE(holds(r.out, "MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): " + c.found)) << r.out;
        EXPECT_EQ(holds(r.out, "fits the reflections as well as " + c.found + ": it is kept with its atoms"),
                  c.outcome == Outcome::kept)
            << r.out;
        EXPECT_EQ(holds(r.out, "=> The atoms held are carried whole into " + c.found + ": " + std::to_string(c.sites) +
                                   " sites for the"),
                  c.outcome == Outcome::carried)
            << r.out;
        EXPECT_EQ(holds(r.out, "!! The atoms held do not obey " + c.found + ": the space group held ("),
                  c.outcome == Outcome::refused)
            << r.out;
        ASSERT_TRUE(dir.has("t.cif")) << r.out;
        const std::vector<model_reader::Model> m =
            model_reader::read_near({"cif", dir.file("in.cif"), "cif", dir.file("t.cif"), "hkl",
                                     dir.file("x.hkl") + "," + dir.file("in.cif"), "hkl",
                                     dir.file("x.hkl") + "," + dir.file("t.cif")},
                                    4.0);
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_EQ(m[1].sites.size(), static_cast<std::size_t>(c.sites)) << dir.text("t.cif");
        if (c.outcome == Outcome::carried) {
            const std::vector<model_reader::Model> g = model_reader::read({"symbol", c.found});
            ASSERT_EQ(g[0].status, 0) << g[0].text;
            EXPECT_TRUE(m[1].ops == g[0].ops) << "the operators are not those of " << c.found << ":\n" << dir.text("t.cif");
        } else {
            EXPECT_TRUE(m[1].ops == m[0].ops) << "the operators are not the input's:\n" << dir.text("t.cif");
        }
        // The crystal read: each element's count in the cell, and every site's surroundings and
        // displacements (a merged site is found by its surroundings, not its label).
        const structure_match::Tolerance t{.radius = 3.5, .distance = 0.002, .tensors = true,
                                           .labels = c.outcome != Outcome::carried};
        const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
        EXPECT_TRUE(found.empty()) << structure_match::joined(found) << dir.text("t.cif");
        ASSERT_EQ(m[2].status, 0) << m[2].text;
        ASSERT_EQ(m[3].status, 0) << m[3].text;
        EXPECT_LE(m[3].r_f, m[2].r_f + 1e-4) << dir.text("t.cif");
    }
}
