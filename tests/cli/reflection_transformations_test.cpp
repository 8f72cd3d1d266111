// Whole-program runs of a matrix on a reflection file followed by the reflection keywords: the
// group goes with the indices to the new axes where the table holds it there, the keywords
// that use the group refuse while it is one of the axes before, and a singular matrix is
// refused whole.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A console line: the text after the two blanks the console adds.
std::string l(const std::string& text) { return "  " + text; }

// The console lines from the echo of the typed line (its n-th echo) to the next prompt.
std::string answer_to(const std::string& out, const std::string& typed, int n = 1) {
    std::size_t at = std::string::npos;
    for (std::size_t from = 0; n > 0; --n, ++from) {
        at = out.find(l("    >> Input command: " + typed) + "\n", from);
        if (at == std::string::npos) return "<not typed>";
        from = at;
    }
    const std::size_t end = out.find("> Enter keyword:", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string data(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

// R -3 on hexagonal axes, as tests/tools/make_r3bar_hkl.py made the reflections.
const std::string kHexagonalModel = "CELL 0.71073 5.1 5.1 13.9 90 90 120\nSPGR R -3\nFILE r3.hkl\n";

// The figures of RINT on tests/data/shelx/r3bar_hex.hkl, cctbx's in R -3 :H and, for the
// indices taken to rhombohedral axes, in R -3 :R (make_r3bar_hkl.py prints them:
// merge_equivalents(use_internal_variance=False) gives 173 unique, r_int() 0.0226,
// completeness() 1 and no absent reflection in both settings).
const std::vector<std::string> kMergedAsCctbx = {
    l("    . Total number of reflections                                  :     1014"),
    l("    . Number of valid independent reflections                      :      173"),
    l("    . Number of rejected (absences) reflections                    :        0"),
    l("    . R_int (%)                      =     2.26"), l("    . Completeness (*)  =   100.00")};

// The files a run left beside the settings, the log, the journal and its inputs.
std::set<std::string> written(const Folder& dir, std::set<std::string> inputs) {
    std::set<std::string> left = dir.left();
    for (const char* own : {"mirvante.ini", "mirvante.cfl", "mirvante.log"}) inputs.insert(own);
    for (const std::string& name : inputs) left.erase(name);
    return left;
}

}  // namespace

// R ==> P takes R -3 to its rhombohedral setting, which the table holds: the transformed file
// merges in R -3 :R exactly as the hexagonal one did in R -3.
TEST(ReflectionTransformations, RhombohedralDataGoToPrimitiveAxesWithTheirGroup) {
    Folder dir;
    dir.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    const RunResult r = dir.run({}, kHexagonalModel + "RINT\nMAT R P\nRINT\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string before = answer_to(r.out, "RINT");
    EXPECT_TRUE(in_order(before, {l("    ... R_internal calculation in R -3 space group [Point group: -3] ...")}));
    EXPECT_TRUE(in_order(before, kMergedAsCctbx));
    const std::string mat = answer_to(r.out, "MAT R P");
    EXPECT_TRUE(in_order(mat, {l("             5.4898   5.4898   5.4898  55.3556  55.3556  55.3556    V=     104.37"),
                               l("  > New Space group: R -3:R"), l("  >> HKL file after matrix transformation: r3_trans.HKL")}))
        << mat;
    EXPECT_FALSE(holds(mat, "can not follow")) << mat;
    // The listing of the transformed file merges in the new group as well.
    EXPECT_TRUE(holds(mat, "Rmerge          Rmeas           Rpim")) << mat;
    const std::string after = answer_to(r.out, "RINT", 2);
    EXPECT_TRUE(in_order(after, {l("    ... R_internal calculation in R -3:R space group [Point group: -3] ...")})) << after;
    EXPECT_TRUE(in_order(after, kMergedAsCctbx));
}

// HEX_RHOMB and RHOMB_HEX change the cell's axes, and the loaded reflections go with them as
// MAT's do: after HEX_RHOMB the indices are those of the rhombohedral cell (0 0 3 of the
// hexagonal axes is 1 1 1), RINT merges in R -3 :R as cctbx does, and the output CIF holds the
// rhombohedral cell, group and reflections, whose index limits are theirs and which cctbx,
// reading the loop in the CIF's own cell and group, merges to R_int 0.0226 (the hexagonal
// indices left in that cell gave 0.332). RHOMB_HEX takes them back. A command file run in the
// fixed order carries them too.
TEST(ReflectionTransformations, TheSettingKeywordsCarryTheLoadedReflectionsToTheirAxes) {
    Folder dir;
    dir.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    const std::string model = "CELL 0.71073 5.1 5.1 13.9 90 90 120\nSPGR R -3\nATOM Al1 Al 0 0 0.35\nFILE r3.hkl\n";
    const RunResult r = dir.run({}, "ACTA\n" + model + "HEX_RHOMB\nRINT\nRHOMB_HEX\nRINT\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string to_rhomb = answer_to(r.out, "HEX_RHOMB");
    EXPECT_TRUE(in_order(to_rhomb, {l("  > New Space group: R -3:R"), l("  >> HKL file after matrix transformation: r3_trans.HKL")}))
        << to_rhomb;
    const std::string rhomb = answer_to(r.out, "RINT");
    EXPECT_TRUE(in_order(rhomb, {l("    ... R_internal calculation in R -3:R space group [Point group: -3] ...")})) << rhomb;
    EXPECT_TRUE(in_order(rhomb, kMergedAsCctbx)) << rhomb;
    const std::string hex = answer_to(r.out, "RINT", 2);
    EXPECT_TRUE(in_order(hex, {l("    ... R_internal calculation in R -3 space group [Point group: -3] ...")})) << hex;
    EXPECT_TRUE(in_order(hex, kMergedAsCctbx)) << hex;

    // The CIF of a session that ends on the rhombohedral axes.
    Folder end;
    end.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    ASSERT_EQ(end.run({}, "ACTA\n" + model + "HEX_RHOMB\nEND\n").status, 0);
    const std::string cif = end.file("mirvante.cif");
    EXPECT_TRUE(IsValidCif(cif));
    const std::vector<model_reader::Model> m = model_reader::read({"cif", cif, "hkl", cif + "," + cif});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    EXPECT_NEAR(m[0].cell[0], 5.4898, 1e-3);
    EXPECT_NEAR(m[0].cell[3], 55.3556, 1e-3);
    ASSERT_EQ(m[1].status, 0) << m[1].text;
    EXPECT_EQ(m[1].reflections, 1014);
    EXPECT_NEAR(m[1].rint, 0.0226, 5e-4);
    READ_WITH_INDEPENDENT_READER(reading, cif);
    cif_reader::expect_values(reading, {{"_diffrn_reflns_number", R"(["1014"])"},
                                        {"_diffrn_reflns_limit_h_max", R"(["7"])"},
                                        {"_diffrn_reflns_limit_l_min", R"(["-7"])"}});

    // The command file of the start menu, run in the fixed order: the reflections read before
    // HEX_RHOMB go to its axes with the cell.
    Folder menu;
    menu.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    menu.write("job.cfl", "ACTA\n" + model + "HEX_RHOMB\n");
    ASSERT_EQ(menu.run({"MENU"}, "2\njob\nxx\n").status, 0);
    const std::string job = menu.file("mirvante.cif");
    const std::vector<model_reader::Model> j = model_reader::read({"hkl", job + "," + job});
    ASSERT_EQ(j[0].status, 0) << j[0].text;
    EXPECT_EQ(j[0].reflections, 1014);
    EXPECT_NEAR(j[0].rint, 0.0226, 5e-4);
}

// The listing of the transformed file merges in the group of the new axes, found after the file
// is written: a permutation of thpp's axes leaves every shell's Rmerge as it was.
TEST(ReflectionTransformations, TheListingOfTheTransformedFileMergesInTheNewGroup) {
    Folder dir;
    dir.write("thpp.hkl", data("shelx/thpp.hkl"));
    const RunResult r = dir.run(
        {}, "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\nFILE thpp.hkl\nMAT 0 0 1 1 0 0 0 1 0\nxx\n");
    const std::string shell = l("         0.70 --  2.08      13443 ( 94.636 %)          15.27          -0.40         572.23"
                                "          15.52           5.25           5.85           2.55");
    EXPECT_EQ(count_of(answer_to(r.out, "FILE THPP.HKL"), shell), 1) << r.out;
    const std::string mat = answer_to(r.out, "MAT 0 0 1 1 0 0 0 1 0");
    EXPECT_TRUE(in_order(mat, {l("  >> HKL file after matrix transformation: thpp_trans.HKL"), l("  > New Space group: P 1 1 21/n"),
                               shell}))
        << mat;
}

// A supercell the table holds no R -3 for leaves the group on the old axes: every keyword that
// would use it on the new indices says so and computes nothing, until SPGR gives a group.
TEST(ReflectionTransformations, AGroupLeftOnTheOldAxesServesNoReflectionKeywordUntilSpgr) {
    Folder dir;
    dir.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    const std::vector<std::string> keywords = {"RINT", "MERGE", "HKL_ABSENT", "FIND_HKL 2 0 2 EQUIV", "EQUIV 2 0 2",
                                               "MULT_HKL 2 0 2"};
    std::string script = kHexagonalModel + "MAT 2 0 0 0 2 0 0 0 1\n";
    for (const std::string& k : keywords) script += k + "\n";
    // A new reflection file is no new group: its absence test is refused too.
    script += "FILE r3.hkl\nSPGR P -1\nRINT\nxx\n";
    const RunResult r = dir.run({}, script);
    EXPECT_EQ(r.status, 0);
    const std::string mat = answer_to(r.out, "MAT 2 0 0 0 2 0 0 0 1");
    EXPECT_TRUE(in_order(mat, {l("   !! The space group can not follow the transformation: no structure is written until the next one !!"),
                               l("   !! The space group does not fit the indices of the reflections: the reflection keywords that use it"
                                 " wait for SPGR !!"),
                               l("  >> HKL file after matrix transformation: r3_trans.HKL")}))
        << mat;
    // The listing of the transformed file merges nothing in the old group.
    EXPECT_TRUE(holds(mat, "<F2/sig>\n")) << mat;
    EXPECT_FALSE(holds(mat, "Rmerge")) << mat;
    const std::vector<std::string> refused = {"RINT", "MERGE", "HKL_ABSENT", "FIND_HKL EQUIV", "EQUIV", "MULT_HKL"};
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        SCOPED_TRACE(keywords[i]);
        const std::string answer = answer_to(r.out, keywords[i]);
        EXPECT_EQ(count_of(answer, l("  The space group R -3 does not fit the indices after MAT : " + refused[i] +
                                     " can not be performed until SPGR !")),
                  1)
            << answer;
        EXPECT_FALSE(holds(answer, "R_internal calculation")) << answer;
        EXPECT_FALSE(holds(answer, "equivalent reflections")) << answer;
    }
    const std::string file = answer_to(r.out, "FILE R3.HKL", 2);
    EXPECT_TRUE(holds(file, l("  The space group R -3 does not fit the indices after MAT : The absence test of the reflections"
                              " can not be performed until SPGR !")))
        << file;
    EXPECT_FALSE(holds(file, "Reflections in agreement with")) << file;
    EXPECT_EQ(written(dir, {"r3.hkl"}), (std::set<std::string>{"r3_trans.HKL"}));
    // The group given ends the refusal.
    const std::string rint = answer_to(r.out, "RINT", 2);
    EXPECT_TRUE(in_order(rint, {l("    ... R_internal calculation in P -1 space group [Point group: -1] ..."),
                                l("    . Total number of reflections                                  :     1014")}))
        << rint;

    // So does the group of a structure read.
    Folder read;
    read.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    read.write("thpp.cif", data("cif/thpp.cif"));
    const RunResult c = read.run({}, kHexagonalModel + "MAT 2 0 0 0 2 0 0 0 1\nREAD_CIF thpp.cif\nRINT\nxx\n");
    EXPECT_FALSE(holds(c.out, "does not fit the indices after MAT :")) << c.out;
    EXPECT_TRUE(holds(answer_to(c.out, "RINT"), "R_internal calculation in P 1 21/n 1 space group")) << c.out;

    // So does a group the absence search finds on the indices as they stand.
    Folder search;
    search.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    const RunResult s = search.run({}, kHexagonalModel + "MAT 2 0 0 0 2 0 0 0 1\nSEARCH_SPGR TRIG GET\nRINT\nxx\n");
    const std::string found = answer_to(s.out, "SEARCH_SPGR TRIG GET");
    const std::string marker = "=> MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): ";
    const std::size_t at = found.find(marker);
    ASSERT_NE(at, std::string::npos) << found;
    const std::size_t from = at + marker.size();
    const std::string group = found.substr(from, found.find('\n', from) - from);
    EXPECT_TRUE(holds(answer_to(s.out, "RINT"), "R_internal calculation in " + group + " space group")) << s.out;
}

// A command file chosen at the start menu runs the matrix before the reflection file is read,
// which is then read on its own axes: the group taken to the new ones serves no keyword there.
TEST(ReflectionTransformations, InACommandFileTheReflectionsReadAfterTheMatrixKeepTheirAxes) {
    Folder dir;
    dir.write("r3.hkl", data("shelx/r3bar_hex.hkl"));
    dir.write("job.cfl", kHexagonalModel + "MAT R P\nRINT\n");
    const RunResult r = dir.run({"MENU"}, "2\njob\nxx\n");
    // RINT is not done: the list ends failed.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {l("  > New Space group: R -3:R"),
                                 l("  The space group R -3:R does not fit the indices after MAT : RINT can not be performed"
                                   " until SPGR !")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "R_internal calculation")) << r.out;
}

// A matrix of determinant 0 would take the cell to no volume and the reflections to one plane:
// each keyword that takes a matrix refuses it, at the prompt and in a command file run in the
// fixed order, writes nothing and leaves the cell, group and reflections as they were, so that
// RINT gives the figures of thpp before it (as cctbx does, see tests/cli/rint_test.cpp).
TEST(ReflectionTransformations, ASingularMatrixIsRefusedAndLeavesTheDataAsTheyWere) {
    const std::string model = "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\nFILE thpp.hkl\n";
    const std::vector<std::string> merged = {
        l("    ... R_internal calculation in P 21/n space group [Point group: 2/m] ..."),
        l("    . Total number of reflections                                  :    14205"),
        l("    . Number of valid independent reflections                      :     2975"),
        l("    . R_int (%)                      =     5.44")};
    const std::string refusal =
        l("  !! Matrix determinant equal to zero: the matrix is refused, nothing is transformed or written !!");
    for (const std::string matrix : {"MAT 1 0 0 0 1 0 1 0 0", "MAT A B A+B", "HKLF5 1 0 0 0 1 0 1 0 0"}) {
        SCOPED_TRACE(matrix);
        Folder dir;
        dir.write("thpp.hkl", data("shelx/thpp.hkl"));
        const RunResult r = dir.run({}, model + matrix + "\nRINT\nWRITE_CELL\nxx\n");
        EXPECT_EQ(r.status, 0);
        const std::string answer = answer_to(r.out, matrix);
        EXPECT_TRUE(in_order(answer, {l("  > Matrix determinant:    0.000"), refusal})) << answer;
        EXPECT_FALSE(holds(answer, "New cell parameters")) << answer;
        EXPECT_TRUE(in_order(answer_to(r.out, "RINT"), merged)) << r.out;
        EXPECT_TRUE(holds(answer_to(r.out, "WRITE_CELL"), "6.9196")) << r.out;
        EXPECT_EQ(written(dir, {"thpp.hkl"}), std::set<std::string>{});
    }
    // A command file chosen at the start menu: the matrix never reaches the runner's matrix step.
    Folder dir;
    dir.write("thpp.hkl", data("shelx/thpp.hkl"));
    dir.write("job.cfl", model + "MAT 1 0 0 0 1 0 1 0 0\nRINT\n");
    const RunResult r = dir.run({"MENU"}, "2\njob\nxx\n");
    // The refused matrix fails the list, which runs on to its end.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {refusal, merged[0], merged[1], merged[2], merged[3]})) << r.out;
    EXPECT_FALSE(holds(r.out, "Transformation matrix for metrics")) << r.out;
    EXPECT_EQ(written(dir, {"thpp.hkl", "job.cfl"}), std::set<std::string>{});
}

// A matrix that updates nothing (NO_UPDATE) leaves the cell and the group on the old axes: the
// transformed file is written, and the reflections held stay those of the old axes, so RINT
// gives what it gave before the matrix (before, the new indices were merged in the old group
// and cell: R_int 45.98 %, completeness 31.14 %), as the command file of the start menu does.
TEST(ReflectionTransformations, AMatrixWithoutUpdateWritesTheFileAndKeepsTheData) {
    const std::string model = "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\nFILE thpp.hkl\n";
    const std::vector<std::string> merged = {
        l("    ... R_internal calculation in P 21/n space group [Point group: 2/m] ..."),
        l("    . Total number of reflections                                  :    14205"),
        l("    . Number of valid independent reflections                      :     2975"),
        l("    . Number of rejected (absences) reflections                    :      294"),
        l("    . R_int (%)                      =     5.44"), l("    . Completeness (*)  =   100.00")};
    const std::string matrix = "MAT 0 0 1 1 0 0 0 1 0 NO_UPDATE";
    Folder dir;
    dir.write("thpp.hkl", data("shelx/thpp.hkl"));
    const RunResult r = dir.run({}, model + matrix + "\nRINT\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string answer = answer_to(r.out, matrix);
    EXPECT_TRUE(holds(answer, l(" > NO_UPDATE: the reflections of thpp.hkl stay the current ones; thpp_trans.HKL is not read")))
        << answer;
    EXPECT_TRUE(in_order(answer_to(r.out, "RINT"), merged)) << r.out;
    ASSERT_TRUE(dir.has("thpp_trans.HKL")) << r.out;
    // The written file holds every reflection on the new axes: h' = l, k' = h, l' = k.
    const std::vector<std::string> rows = test_support::lines_of(dir.text("thpp_trans.HKL"));
    const std::vector<std::string> input = test_support::lines_of(data("shelx/thpp.hkl"));
    ASSERT_FALSE(rows.empty());
    const auto indices = [](const std::string& row) {
        return std::array<int, 3>{std::stoi(row.substr(0, 4)), std::stoi(row.substr(4, 4)), std::stoi(row.substr(8, 4))};
    };
    const std::array<int, 3> first = indices(input[0]);
    EXPECT_EQ(indices(rows[0]), (std::array<int, 3>{first[2], first[0], first[1]})) << rows[0];
}
