// Whole-program runs of the DIST family, DIFF and CLONE: a command file named on the command
// line, and the keyboard with the "_*" equivalents, the clone and the refused requests.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }
// Result lines of the distance and difference requests are indented by ten more spaces, twelve
// with the margin.
std::string request(const std::string& text) { return line(std::string(10, ' ') + text); }
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }

TEST(Distances, CommandFileOfANewUser) {
    Folder dir;
    dir.write("dist.cfl",
              "CELL 10 10 10 90 90 90\nATOM C1 C 0 0 0\nATOM C2 C 0.1 0.2 0.2\nATOM C3 C 0.5 0.5 0.5\nDIST C1 C2\n"
              "DIST_MULT C1 C2 0.5\nDIST_NEW C1 C2 1.0\nDIST_COL C1 C2 C3\nDIFF C1 C2\n");
    const RunResult r = dir.run({"dist.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(
        r.out,
        {request("    . C1       :      0.00000     0.00000     0.00000"), request("    . d(C1 - C2) =    3.00000 A"),
         request("    . Vector (C1 - C2) =    0.10000     0.20000     0.20000"),
         request("      > Distance multiplicator:        0.50"), request("      > New atomic distance:           1.50000 A"),
         request("      > Coordinates of the new atom:   0.05000   0.10000   0.10000"),
         request("      > Distance from C2    :    2.00000"), request("      > Distance C1     - X :    1.00000"),
         request("      > Coordinates of the new atom:   0.03333   0.06667   0.06667"),
         request("      > SHELXL constraint          : DFIX     1.00 0.02    C1    C2"),
         request("    . C3     :      0.50000     0.50000     0.50000"),
         request("    . Atom A4 with vect(C1 - C2) = vect(C3 - C2_):      0.60000     0.70000     0.70000"),
         request("      > SHELXL constraint          : DFIX     3.00 0.02    C3    C2_"),
         line("    . ATOMIC VECTOR DIFFERENCE CALCULATIONS"),
         request("    >> atomic coordinates difference vector (from C1 to C2):      0.10000     0.20000     0.20000")}))
        << r.out;
    // Each DIST line of the file replaces the request list: one distance per run.
    EXPECT_EQ(count_of(r.out, request("    . d(C1 - C2) =    3.00000 A")), 4) << r.out;
}

// The input ends without an exit keyword; running out of lines must still end the program with
// status 0.
TEST(Distances, EquivalentsCloneAndRefusedRequestsAtTheKeyboard) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nATOM C2 C 0.1 0.1 0.1\n"
                                    "ATOM N1 N 0.5 0.5 0.5\nDIST C1 C2_*\nCLONE C1 C2 N1\nDIST C1 C9\nDIFF C1\n");
    EXPECT_EQ(r.status, 0);
    // In P 1 the "_*" form finds the one operator x,y,z, at 1 A along each axis: the root of 3.
    // The clone moves C1 onto N1, a shift of 0.5 0.5 0.5 or 5 times the root of 3 = 8.66025 A. C2
    // gets the same shift, 0.1 to 0.6, and the copies are labelled with a "b".
    EXPECT_TRUE(in_order(r.out, {input("DIST C1 C2_*"),
                                 request("    . C2     :      0.10000     0.10000     0.10000     ( 0 0 0)   x,y,z"),
                                 request("    . d(C1     - C2    ) =    1.73205 A"), input("CLONE C1 C2 N1"),
                                 line("    . Cloned fragment starting point: N1               :      0.50000     0.50000     0.50000"),
                                 line("    >> Distance between model and clone =      8.66025"),
                                 line("   C1b           0.50000   0.50000   0.50000"),
                                 line("   C2b           0.60000   0.60000   0.60000"), input("DIST C1 C9"),
                                 line("   ... C9 atom not available ..."), input("DIFF C1"),
                                 line("  Warning: 2 arguments are mandatory for DIFFERENCE keyword ...")}))
        << r.out;
    // The later request with the unknown C9 must not list the earlier pair again.
    EXPECT_EQ(count_of(r.out, request("    . d(C1     - C2    ) =    1.73205 A")), 1) << r.out;
    EXPECT_FALSE(holds(r.out, "Restraints to add")) << r.out;
}

// The answer to one typed line: from its echo to the next prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    const std::size_t from = out.find(input(typed) + "\n");
    // This text holds no result line, so a check that something is present fails on it, but a
    // check that something is absent would pass. Pair the second kind with one of the first.
    if (from == std::string::npos) return "no answer to " + typed;
    // With no further prompt find gives npos; the length is then far too large and substr stops at
    // the end of the output.
    return out.substr(from, out.find("> Enter keyword:", from) - from);
}

// At the prompt (here a piped job) each DIST or DIFF replaces the one before: one listing per
// request. A command file recorded for the fixed-order run (main-menu choice 2) gathers its
// requests, and the run answers them all.
TEST(Distances, EachRequestTypedAtThePromptReplacesTheOneBefore) {
    Folder dir;
    // C3 lies 0.3 along one axis, so both distances from C1 are 3 A and only the atom names tell
    // the two listings apart.
    const std::string model = "CELL 10 10 10 90 90 90\nATOM C1 C 0 0 0\nATOM C2 C 0.1 0.2 0.2\nATOM C3 C 0.3 0 0\n";
    const RunResult r = dir.run({}, model + "DIST C1 C2\nDIST C1 C3\nDIFF C1 C2\nDIFF C2 C3\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string c2 = request("    . d(C1 - C2) =    3.00000 A"), c3 = request("    . d(C1 - C3) =    3.00000 A");
    // The second request is checked for its own pair and for the absence of the first; had the
    // requests gathered, C1 - C2 would appear here again.
    EXPECT_TRUE(holds(answer_to(r.out, "DIST C1 C3"), c3)) << r.out;
    EXPECT_FALSE(holds(answer_to(r.out, "DIST C1 C3"), c2)) << r.out;
    EXPECT_EQ(count_of(r.out, c2), 1) << r.out;
    EXPECT_EQ(count_of(r.out, c3), 1) << r.out;
    const std::string v12 =
        request("    >> atomic coordinates difference vector (from C1 to C2):      0.10000     0.20000     0.20000");
    // C3 minus C2: 0.3 - 0.1 = 0.2, and 0 - 0.2 = -0.2 on the other two axes.
    const std::string v23 =
        request("    >> atomic coordinates difference vector (from C2 to C3):      0.20000    -0.20000    -0.20000");
    EXPECT_TRUE(holds(answer_to(r.out, "DIFF C2 C3"), v23)) << r.out;
    EXPECT_EQ(count_of(r.out, v12), 1) << r.out;

    dir.write("two.cfl", model + "DIST C1 C2\nDIST C1 C3\n");
    // The x leads from the keyword prompt to the main menu, where 2 asks for the command file by
    // name.
    const RunResult recorded = dir.run({}, "x\n2\ntwo.cfl\n0\n");
    EXPECT_TRUE(in_order(recorded.out, {c2, c3})) << recorded.out;
    // Gathered requests are still answered once each, not once more for every later DIST line.
    EXPECT_EQ(count_of(recorded.out, c2), 1) << recorded.out;
}

// Both atoms are known, but fractional coordinates give no length without a cell. The request is
// refused as it is typed, and the heading of the calculation must not appear.
TEST(Distances, NoCellNoDistances) {
    Folder dir;
    const RunResult r = dir.run({}, "ATOM C1 C 0 0 0\nATOM C2 C 0.1 0.2 0.2\nDIST C1 C2\n");
    EXPECT_TRUE(in_order(r.out, {input("DIST C1 C2"), "   ",
                                 line("  CELL keyword is mandatory for interatomic distance calculations"), "   "}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "DISTANCES CALCULATIONS")) << r.out;
}

}  // namespace
