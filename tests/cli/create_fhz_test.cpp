// Whole-program runs of CREATE_FHZ: a command file of five atoms listed as one rigid
// molecule by a new user, twice, and the PCR words of the keyword line. No run leaves a file
// of its own in the folder.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Each test writes a command file into a fresh folder, runs the program there and compares the
// captured output and the files left behind with fixed text. The expected listing is shared by the
// five-atom tests, so a change in the printed layout shows in both. This helper adds the two
// leading spaces that the expected screen lines carry, and the other helpers build on it.
std::string line(const std::string& text) { return "  " + text; }

// The cell is orthogonal, so distances can be checked by hand: C1 to C2 is (0.10*8, 0.05*9,
// 0.10*10) = (0.8, 0.45, 1.0), whose length is 1.35739, the figure the listing expects for C2. The
// first atom is the origin of the output molecule, so moving C1 changes nearly all the expected
// numbers.
const std::string kModel =
    "CELL 8 9 10 90 90 90\n"
    "ATOM C1 C 0.20 0.30 0.40 1.5\n"
    "ATOM C2 C 0.30 0.35 0.50 1.5\n"
    "ATOM O3 O 0.38 0.25 0.60 2.0\n"
    "ATOM N4 N 0.10 0.42 0.35 1.8\n"
    "ATOM C5 C 0.05 0.55 0.42 2.5\n";
// The report of the rigid-body file of one coordinate system; a command file names them
// after the product.
std::string report(const std::string& system, const std::string& stem = "mirvante") {
    return line("     >> " + stem + "_" + system + ".pcr .PCR file for KESTRANE has been created.");
}
// Sums the report lines of the three coordinate systems, so a complete set gives 3 and a run
// without the writer gives 0.
int reports_in(const std::string& out, const std::string& stem = "mirvante") {
    return count_of(out, report("Spherical", stem)) + count_of(out, report("Cartesian", stem)) +
           count_of(out, report("Zmatrix", stem));
}

void only_inputs(const Folder& dir, const std::string& input) {
    std::set<std::string> left = dir.left();
    // The log is taken out before comparing, so it may be present or not; erasing a name that is
    // absent does nothing.
    left.erase("mirvante.log");
    // Comparing whole sets makes an unexpected extra file fail as well as a missing one.
    EXPECT_EQ(left, (std::set<std::string>{"mirvante.ini", input}));
}

// The lines of one CREATE_FHZ in the order they come. Those whose last decimal the
// conversions could move by a unit are left to the in-process test; the -0.00000 of the
// input frame is avoided the same way.
const std::vector<std::string>& listing() {
    // Built once and shared by reference. The figures check each other: the centre's x is
    // (0.20+0.30+0.38+0.10+0.05)/5 = 0.20600, and the first column of the Euler matrix is the C1
    // to C2 vector divided by its length, 0.8/1.35739 = 0.58937. O3 is 2.50521 from C1 in the
    // spherical part but 1.48983 from C2 in the Z-matrix, where its distance refers to atom 2.
    static const std::vector<std::string> lines = {
        line("  => INPUT MOLECULE"),
        line("            -0.24186   0.91192   0.33152             1.20000   0.30000   0.40000             0.00000   9.00000   0.00000"),
        line("            -0.53746  -0.41036   0.73671             0.20000   0.30000   0.40000             0.00000   0.00000  10.00000"),
        line(" => Type of Molecular description: FRACTIONAL COORDINATES"),
        line("    . Number of atoms:                          5"),
        line("    . Fractional coordinates of centre:           0.20000    0.30000    0.40000"),
        line("    . Orientation POLAR angles (PHI,THE,CHI):    29.35774   42.54814  -37.36282 (radians:  0.51239  0.74261 -0.65210)"),
        line("   C1      C        0.20000     0.30000     0.40000   0   0   0     1.50000     1.00000"),
        line("  => Geometrical centre of molecule:    0.20600   0.37400   0.45400"),
        line("  => OUTPUT MOLECULE"),
        line("   ... Spherical coordinates"),
        line("   C1      C        0.00000     0.00000     0.00000   0   0   0     1.50000     1.00000"),
        line("   C2      C        1.35739     0.00000     0.00000   0   0   0     1.50000     1.00000"),
        line("   O3      O        2.50521    29.84663   -80.89742   0   0   0     2.00000     1.00000"),
        line("   ... Cartesian coordinates"),
        line("   C2      C        0.00000     0.00000     1.35739   0   0   0     1.50000     1.00000"),
        line("   O3      O        0.19725    -1.23109     2.17292   0   0   0     2.00000     1.00000"),
        line("   ... Z-matrix coordinates"),
        line("    . Fractional coordinates of centre:           0.20000    0.30000    0.40000"),
        line("   C2      C        1.35739     0.00000     0.00000   1   0   0     1.50000     1.00000"),
        line("   O3      O        1.48983   123.18898     0.00000   2   1   0     2.00000     1.00000"),
        line("  => Euler Matrix of molecule:"),
        line("                               0.58937   0.12781   0.79769"),
        line("                               0.33152  -0.93870  -0.09454"),
        line("                               0.73671   0.32017  -0.59561")};
    return lines;
}

// The second command must print the same listing as the first, which would fail if the first one
// altered the stored atoms or cell.
TEST(CreateFhz, NewUserListsTheMoleculeTwice) {
    Folder dir;
    dir.write("fhz.cfl", kModel + "CREATE_FHZ\nCREATE_FHZ\n");
    const RunResult r = dir.run({"fhz.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> twice = listing();
    // The copy is taken from listing() and not from the growing vector itself, whose iterators
    // could become invalid during the insertion.
    twice.insert(twice.end(), listing().begin(), listing().end());
    EXPECT_TRUE(in_order(r.out, twice)) << r.out;
    // The ordered search accepts other lines in between, so the counts are what rule out a third
    // listing. The six centre lines below are two commands times three sections: input, spherical
    // and Cartesian.
    EXPECT_EQ(count_of(r.out, line("  => INPUT MOLECULE")), 2);
    // The Z-matrix section has no geometrical-centre line.
    EXPECT_EQ(count_of(r.out, line("  => Geometrical centre of molecule:    0.20600   0.37400   0.45400")), 6);
    EXPECT_EQ(reports_in(r.out), 0);
    only_inputs(dir, "fhz.cfl");
}

// PCR and KS both call the writer for the three sections; PCRX shows that a longer word starting
// with PCR is not taken for it, yet the listing still comes and the run succeeds.
TEST(CreateFhz, PcrWordsHandEachSectionToTheWriter) {
    struct Case {
        const char* keyword;
        int writer_lines;
    };
    for (const Case c : {Case{"CREATE_FHZ PCR", 3}, Case{"CREATE_FHZ KS", 3}, Case{"CREATE_FHZ PCRX", 0}}) {
        // A new folder for each keyword keeps the .pcr files of one case from satisfying or
        // spoiling the next.
        Folder dir;
        dir.write("fhz.cfl", kModel + c.keyword + "\n");
        const RunResult r = dir.run({"fhz.cfl"}, "");
        EXPECT_EQ(r.status, 0) << c.keyword;
        EXPECT_TRUE(in_order(r.out, listing())) << c.keyword;
        EXPECT_EQ(reports_in(r.out), c.writer_lines) << c.keyword;
        if (c.writer_lines > 0) {
            // This last matrix row closes the Z-matrix section, so expecting the report after it
            // shows that the file is written once the section has been printed, not at its
            // heading.
            const std::string euler_end = line("                               0.73671   0.32017  -0.59561");
            EXPECT_TRUE(in_order(r.out, {line("   ... Spherical coordinates"), report("Spherical"),
                                         line("   ... Cartesian coordinates"), report("Cartesian"),
                                         line("   ... Z-matrix coordinates"), euler_end, report("Zmatrix")}))
                << c.keyword;
            std::set<std::string> left = dir.left();
            left.erase("mirvante.log");
            EXPECT_EQ(left, (std::set<std::string>{"mirvante.ini", "fhz.cfl", "mirvante_Spherical.pcr",
                                                   "mirvante_Cartesian.pcr", "mirvante_Zmatrix.pcr"}));
        } else {
            only_inputs(dir, "fhz.cfl");
        }
    }
}

// Two atoms: the Z-matrix needs three; the failure shows, the program goes on, and the list
// ends failed (its Z-matrix file is not written).
TEST(CreateFhz, TwoAtomsShowTheFailedZmatrix) {
    Folder dir;
    // These are the first two atoms of the larger model in the same cell, so C2 keeps its distance
    // of 1.35739.
    dir.write("two.cfl", "CELL 8 9 10 90 90 90\nATOM C1 C 0.20 0.30 0.40 1.5\nATOM C2 C 0.30 0.35 0.50 1.5\n"
                         "CREATE_FHZ PCR\n");
    const RunResult r = dir.run({"two.cfl"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {line("   ... Spherical coordinates"),
                                 line("   C2      C        1.35739     0.00000     0.00000   0   0   0     1.50000     1.00000"),
                                 report("Spherical"), line("   ... Cartesian coordinates"),
                                 line("   C2      C        0.00000     0.00000     1.35739   0   0   0     1.50000     1.00000"),
                                 report("Cartesian"), line("   ... Z-matrix coordinates"),
                                 line("  !! Error in Fractional_to_Zmatrix: Intermediate procedure fail (II)! !!")}))
        << r.out;
    // The Spherical and Cartesian files are reported before the failure, and the missing third
    // report brings the count to 2 instead of 3.
    EXPECT_EQ(reports_in(r.out), 2);
}

}  // namespace
