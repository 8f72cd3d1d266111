// Whole-program runs of the labelled-atom geometry: angles, centroids, mean planes and the
// Tolman cone angle from command files named on the command line, compared line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_run.h"
#include "base/Stop.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;
using test_support::framed;
using test_support::info;

const std::string kBlank = info("");
// The echo is what separates one answer from the next in the output, so answer_to searches for
// this text and not for the typed line alone, which could also turn up inside a message.
std::string input(const std::string& line) { return test_support::input_echo(line); }

// With orthogonal axes of 10 A, a step of 0.1 in any fraction is 1 A, so the expected angles,
// distances and centroids can be worked out by hand.
const std::string kCube = "CELL 10 10 10 90 90 90\n";

// The output of a command file holding the lines; a file with a refused line runs to its end
// and ends with the failed-run status.
std::string run_file(const std::string& lines, int status = 0) {
    // Each call has its own folder and its own process, so no atoms or planes pass from one run to
    // another. The input comes from the file named on the command line, with nothing typed. A
    // wrong status is recorded without ending the test, and the output is still returned for the
    // comparisons.
    Folder dir;
    dir.write("job.cfl", lines);
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, status);
    return r.out;
}

// The expected status of a command file in which at least one line is refused, even when the lines
// after it succeed.
constexpr int kRefusedLine = base::FAILED_RUN_STATUS;

// The console lines from the echo of the typed line up to the echo of the next line, or up
// to the closing lines of the run.
std::string answer_to(const std::string& out, const std::string& typed) {
    // The first echo of the line is taken, so a request given twice yields its first answer. To
    // reach a later one, pass the output cut from a point after the first.
    const std::string echo = input(typed);
    const std::size_t from = out.find(echo);
    // A line that was not echoed gives a text no real answer equals, so an exact comparison fails
    // and its message names the line.
    if (from == std::string::npos) return "<not run: " + typed + ">";
    const std::size_t start = from + echo.size();
    // The blank line before the next prompt belongs to that prompt, so it is searched for together
    // with it and left out of the answer.
    const std::size_t next = out.find(kBlank + "      >> Input command: ", start);
    const std::size_t closing = out.find(kBlank + kBlank + "     All MIRVANTE results are stored", start);
    // A search that finds nothing gives npos, the largest value, and so drops out of the minimum.
    // With neither a next command nor the closing lines, the answer runs to the end of the output.
    const std::size_t end = std::min({next, closing, out.size()});
    return out.substr(start, end - start);
}

const std::string kAnglesHead = kBlank + info("    . ANGLES CALCULATIONS") + info("    ---------------------") + kBlank;
std::string angle_line(const std::string& text) { return info(std::string(14, ' ') + ". " + text); }

// The plane z = 0.2 through C1 (0.1 0.1 0.2), C2 (0.4 0.1 0.2) and C3 (0.1 0.5 0.2), as PLANE
// reports it.
const std::string kPlaneZ02 = kBlank + info(" >> Run 'Get_plane_from_points' routine") + kBlank +
                              info("      >> Plane equation: Ax + By + Cz + D = 0") +
                              info("          A =    0.00000  (   0.00000)") +
                              info("          B =    0.00000  (   0.00000)") +
                              info("          C =    1.00000  (   0.00000)") +
                              info("          D =   -0.20000  (   0.00000)") + kBlank;

}  // namespace

TEST(AtomGeometry, AnglesOfThreeAndFourAtomsAndAMissingAtom) {
    // In angstroms the atoms are A1 (0 0 0), A2 (1 0 0), A3 (1 1 0) and A4 (2 1 0). With three
    // labels the second is the vertex: at A2 the angle is 90 degrees, at A1 it lies between (1 0
    // 0) and (1 1 0), 45 degrees. A9 is not defined, which makes the run end with the refused
    // status.
    const std::string out =
        run_file(kCube + "ATOM A1 C 0 0 0\nATOM A2 C 0.1 0 0\nATOM A3 C 0.1 0.1 0\nATOM A4 C 0.2 0.1 0\n"
                         "ANG A1 A2 A3\nANG A2 A1 A3\nANG A2 A1 A3 A4\nANG A1 A2 A3 A4\nANG A1 A9 A3\n"
                         "ANG A1 A2 A3\n",
                 kRefusedLine);
    EXPECT_EQ(answer_to(out, "ANG A1 A2 A3"),
              kAnglesHead + angle_line("A1               - A2               - A3               =   90.00 deg."))
        << out;
    EXPECT_EQ(answer_to(out, "ANG A2 A1 A3"),
              kAnglesHead + angle_line("A2               - A1               - A3               =   45.00 deg."));
    // The first bond is named from atom 2 to atom 1.
    EXPECT_EQ(answer_to(out, "ANG A2 A1 A3 A4"),
              kAnglesHead + angle_line("A1               - A2               ^ A3               - A4               =    0.00 deg."));
    // Four labels give the angle between two bonds. Here A2 to A1 is (-1 0 0) and A3 to A4 is (1 0
    // 0), so they are opposed, 180 degrees; the request before it has the first two labels
    // exchanged and gives 0. A mistake in the direction of one bond would swap the two results.
    EXPECT_EQ(answer_to(out, "ANG A1 A2 A3 A4"),
              kAnglesHead + angle_line("A2               - A1               ^ A3               - A4               =  180.00 deg."));
    // The heading is printed before the labels are looked up, so it also stands above the refusal.
    EXPECT_EQ(answer_to(out, "ANG A1 A9 A3"), kAnglesHead + framed("   ... A9 atom not available ..."));
    // The request after the missing atom still runs.
    EXPECT_EQ(test_support::count_of(out, "  " + std::string(14, ' ') +
                                              ". A1               - A2               - A3               =   90.00 deg."),
              2);
}

TEST(AtomGeometry, AnglesToAtomsMovedByTheOperatorsOfTheSymmKeyword) {
    // The suffix _$n picks an operator by its order among the SYMM lines, counted from 1. Two are
    // given, so _$2 is the inversion and _$3 has nothing to refer to, which refuses that line.
    const std::string out = run_file(kCube + "SYMM x,y,z\nSYMM -x,-y,-z\nATOM C1 C 0.1 0 0\nATOM O1 O 0.2 0 0\n"
                                             "ANG O1 C1 O1_$2\nANG O1 C1 O1_$3\n",
                                     kRefusedLine);
    // The label keeps its suffix; -x,-y,-z puts O1 at -0.2, on the far side of C1.
    EXPECT_EQ(answer_to(out, "ANG O1 C1 O1_$2"),
              kAnglesHead + angle_line("O1               - C1               - O1_$2            =  180.00 deg."))
        << out;
    EXPECT_EQ(answer_to(out, "ANG O1 C1 O1_$3"), kAnglesHead + framed("   ... Symmetry operator not available ..."));
}

TEST(AtomGeometry, CentroidsWithAndWithoutAStepIntoTheCell) {
    // The first group has its centroid inside the cell and the second outside it, so the two
    // answers differ by the translation block. Q7 is not defined and makes the run end with the
    // refused status.
    const std::string out = run_file(kCube +
                                     "ATOM C1 C 0.1 0.2 0.3\nATOM C2 C 0.3 0.2 0.1\nATOM C3 C 0.2 0.5 0.2\n"
                                     "ATOM O1 O -0.35 0.4 1.65\nATOM O2 O -0.15 0.6 1.85\n"
                                     "BARY C1 C2 C3\nBARY O1 O2\nBARY C1 Q7\n",
                                     kRefusedLine);
    // The heading is shared by both requests: the second is numbered 1 as well, since the count
    // starts again with each BARY.
    const std::string head = kBlank + info("  ==> Centroid #:   1") + kBlank;
    // The v columns are the centroid minus the atom. For C1 that is (0.2 - 0.1, 0.3 - 0.2, 0.2 -
    // 0.3) = (0.1, 0.1, -0.1). The centroid already lies in the cell, so no MOVE follows.
    EXPECT_EQ(answer_to(out, "BARY C1 C2 C3"),
              head + info("  Effective number of atoms in the centroid calculation :   3") + kBlank +
                  info("     C1  :    0.10000   0.20000   0.30000     v =    0.10000   0.10000  -0.10000") +
                  info("     C2  :    0.30000   0.20000   0.10000     v =   -0.10000   0.10000   0.10000") +
                  info("     C3  :    0.20000   0.50000   0.20000     v =    0.00000  -0.20000   0.00000") + kBlank +
                  info("     centroid coordinates                  :    0.20000   0.30000   0.20000"))
        << out;
    // The mean is (-0.25, 0.5, 1.75). The shift that brings each coordinate into the range from 0
    // to 1 is 1, 0 and -1, giving (0.75, 0.5, 0.75). The v columns still refer to the centroid
    // before the shift.
    EXPECT_EQ(answer_to(out, "BARY O1 O2"),
              head + info("  Effective number of atoms in the centroid calculation :   2") + kBlank +
                  info("     O1  :   -0.35000   0.40000   1.65000     v =    0.10000   0.10000   0.10000") +
                  info("     O2  :   -0.15000   0.60000   1.85000     v =   -0.10000  -0.10000  -0.10000") + kBlank +
                  info("     centroid coordinates                  :   -0.25000   0.50000   1.75000") + kBlank +
                  info("     SHELX instruction                     :    MOVE    1   0  -1") +
                  info("     centroid coordinates after translation:    0.75000   0.50000   0.75000"));
    // An unknown label ends the request before any heading, although C1 exists: no centroid of the
    // remaining atoms is reported.
    EXPECT_EQ(answer_to(out, "BARY C1 Q7"), framed("          >> Q7 : wrong input label !!"));
}

TEST(AtomGeometry, CentroidOfAllAtomsButHydrogenAndOfLongLabels) {
    // The hydrogens lie well away from the carbons so that including them would show: x would be
    // (0.1 + 0.9 + 0.3 + 0.8) / 4 = 0.525 instead of 0.2. CARBON_LONG is found by its full label,
    // and the report cuts it to four characters.
    const std::string out = run_file(kCube +
                                     "ATOM C1 C 0.1 0.2 0.3\nATOM H1 H 0.9 0.9 0.9\nATOM CARBON_LONG C 0.3 0.2 0.1\n"
                                     "ATOM H2 H 0.8 0.8 0.8\nBARY ALL NO_H\n");
    EXPECT_EQ(answer_to(out, "BARY ALL NO_H"),
              kBlank + info("  ==> Centroid #:   1") + kBlank +
                  info("  Effective number of atoms in the centroid calculation :   2") +
                  info("  (Hydrogen atoms are excluded)") + kBlank +
                  info("     C1  :    0.10000   0.20000   0.30000     v =    0.10000   0.00000  -0.10000") +
                  info("     CARB:    0.30000   0.20000   0.10000     v =   -0.10000   0.00000   0.10000") + kBlank +
                  info("     centroid coordinates                  :    0.20000   0.20000   0.20000"))
        << out;
}

TEST(AtomGeometry, MeanPlanesThroughThreeAndEightAtoms) {
    // The three bits of i are the x, y and z of a corner, so Q1 is (0 0 0), Q2 is (1 0 0) and Q8,
    // with i = 7, is (1 1 1).
    std::string cube_atoms;
    for (int i = 0; i < 8; ++i)
        cube_atoms += "ATOM Q" + std::to_string(i + 1) + " C " + std::to_string(i & 1) + " " +
                      std::to_string((i >> 1) & 1) + " " + std::to_string((i >> 2) & 1) + "\n";
    // The line names 25 atoms, cycling through C1, C2 and C3, to go beyond the 20 that a plane
    // takes. All lie in the plane z = 0.2.
    std::string many = "PLANE";
    for (int i = 1; i <= 25; ++i) many += " C" + std::to_string(1 + (i - 1) % 3);
    const std::string out = run_file(kCube + "ATOM C1 C 0.1 0.1 0.2\nATOM C2 C 0.4 0.1 0.2\nATOM C3 C 0.1 0.5 0.2\n" +
                                     cube_atoms + "PLANE C1 C2 C3\n" + many + "\nPLANE Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8\n",
                                     kRefusedLine);
    // An atom takes two lines in the report, and the second is all zeros for typed atoms.
    const std::string atoms = info("          C1:    0.10000   0.10000   0.20000") +
                              info("                 0.00000   0.00000   0.00000") +
                              info("          C2:    0.40000   0.10000   0.20000") +
                              info("                 0.00000   0.00000   0.00000") +
                              info("          C3:    0.10000   0.50000   0.20000") +
                              info("                 0.00000   0.00000   0.00000");
    const std::string& equation = kPlaneZ02;
    EXPECT_EQ(answer_to(out, "PLANE C1 C2 C3"), atoms + equation) << out;
    // A command file keeps every plane: the first is reported again, then the 20-atom one.
    const std::string second = answer_to(out, many);
    EXPECT_EQ(second.find(atoms + equation), 0u) << second;
    // Of the 25 labels the first 20 are kept: C1 and C2 come up 7 times and C3 6 times. The 1
    // added to each count is the report of the first plane, which is printed again ahead of this
    // one.
    EXPECT_EQ(test_support::count_of(second, "            C1:    0.10000   0.10000   0.20000"), 1 + 7);
    EXPECT_EQ(test_support::count_of(second, "            C2:    0.40000   0.10000   0.20000"), 1 + 7);
    EXPECT_EQ(test_support::count_of(second, "            C3:    0.10000   0.50000   0.20000"), 1 + 6);
    // Eight corners of a cube have no mean plane: the library says so, the call ends and the
    // step is refused.
    const std::string third = answer_to(out, "PLANE Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8");
    // The corners are spread equally in all directions about the centre, so no direction is a
    // better normal than another.
    const std::string failed = kBlank + info(" >> Run 'Get_plane_from_points' routine") +
                               framed("Error in Get_Plane_From_Points Procedure!");
    // The earlier planes are printed first, so the failure is compared with the end of the answer.
    // The length is asserted beforehand because the subtraction is unsigned and would wrap round
    // on a shorter text.
    ASSERT_GE(third.size(), failed.size()) << third;
    EXPECT_EQ(third.substr(third.size() - failed.size()), failed) << third;
    // The last atom of the request is listed, so the failure comes after the atoms were accepted
    // and not from a label.
    EXPECT_NE(third.find(info("          Q8:    1.00000   1.00000   1.00000")), std::string::npos) << third;
}

// Fewer than three distinct atoms, or atoms all on one line, give no plane: the request is
// refused with the warning of a PLANE of too few atoms, no coefficient is printed, and the
// requests after it are reported.
TEST(AtomGeometry, APlaneThroughRepeatedOrCollinearAtomsIsRefused) {
    // L1 to L4 are 0, 1, 2 and -3 times (0.1 0.2 0.3), so they are four different atoms on one
    // line through the origin. Any three of them leave the normal undetermined.
    const std::string atoms = "ATOM C1 C 0.1 0.1 0.2\nATOM C2 C 0.4 0.1 0.2\nATOM C3 C 0.1 0.5 0.2\n"
                              "ATOM L1 C 0 0 0\nATOM L2 C 0.1 0.2 0.3\nATOM L3 C 0.2 0.4 0.6\nATOM L4 C -0.3 -0.6 -0.9\n";
    const std::string refused =
        kBlank + info("  Warning: 3 distinct atoms not on one line are mandatory for PLANE keyword ...") + kBlank;
    const std::string& equation = kPlaneZ02;
    // The cases are two distinct atoms, a single one named four times, three in line, and four in
    // line but not in their order along it. The last two pass a count of distinct atoms and need
    // the test for a common line.
    for (const std::string plane : {"PLANE C1 C2 C2", "PLANE C1 C1 C1 C1", "PLANE L1 L2 L3", "PLANE L4 L1 L3 L2"}) {
        SCOPED_TRACE(plane);
        const std::string out = run_file(kCube + atoms + plane + "\nPLANE C1 C2 C3\n", kRefusedLine);
        const std::string first = answer_to(out, plane);
        ASSERT_GE(first.size(), refused.size()) << first;
        EXPECT_EQ(first.substr(first.size() - refused.size()), refused) << first;
        // The heading of the plane routine is missing, so the request was turned down before the
        // calculation and not after it gave a poor result.
        EXPECT_EQ(first.find("Get_plane_from_points"), std::string::npos) << first;
        // The command file reports its planes again: the refused one, then the next one.
        const std::string second = answer_to(out, "PLANE C1 C2 C3");
        EXPECT_NE(second.find(refused), std::string::npos) << second;
        // The valid plane is the last one reported and has to come out the same as in a run
        // without the refused one.
        EXPECT_EQ(second.substr(second.size() - equation.size()), equation) << second;
        EXPECT_EQ(out.find("NaN"), std::string::npos) << out;
    }
}

// The same in a session, on a structure read from a CIF: one atom named twice gives no plane,
// as two atoms do not.
TEST(AtomGeometry, APlaneThroughAnAtomNamedTwiceIsRefusedAsOneOfTwoAtoms) {
    Folder dir;
    dir.write("CaTiO3.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/CaTiO3.cif"));
    // The same kind of refusal leaves the status at 0 here, because the lines are typed in a
    // session and not read from a command file.
    const RunResult r = dir.run({}, "READ_CIF CaTiO3.cif\nPLANE Ti1 O1 O1\nPLANE Ti1 O1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string atoms = info("         TI1:    0.00000   0.50000   0.00000") +
                              info("                 0.00000   0.00000   0.00000") +
                              info("          O1:    0.57110  -0.01610   0.25000") +
                              info("                 0.00030   0.00030   0.00000");
    // The lines were typed with Ti1 but are echoed in upper case, so the echo has to be searched
    // for in that form.
    const std::string repeated = answer_to(r.out, "PLANE TI1 O1 O1");
    // The position 0 means that the answer begins with the atoms. O1 is listed twice, as it was
    // given, so the repetition is judged after the listing.
    EXPECT_EQ(repeated.find(atoms + info("          O1:    0.57110  -0.01610   0.25000")), 0u) << repeated;
    EXPECT_NE(repeated.find(kBlank + info("  Warning: 3 distinct atoms not on one line are mandatory for PLANE keyword "
                                          "...") +
                            kBlank),
              std::string::npos)
        << repeated;
    // Two labels fail on their number and get a different warning from three labels with a
    // repetition.
    EXPECT_NE(answer_to(r.out, "PLANE TI1 O1").find(info("  Warning: 3 arguments are mandatory for PLANE keyword ...")),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("NaN"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Plane equation"), std::string::npos) << r.out;
}

TEST(AtomGeometry, TolmanConeAngleWithGivenAndLibraryRadii) {
    // The metal is at the origin with P1 2 A above it. C1 is at (2.1613 0 -0.7866) A, so its
    // distance is 2.3 A and its angle to the P1 direction is arccos(-0.7866 / 2.3) = 110 degrees.
    // C2 and C3 are the same ligand turned by 120 degrees about z.
    const std::string atoms =
        "ATOM NI1 Ni 0 0 0\nATOM P1 P 0 0 0.2\nATOM C1 C 0.21613 0 -0.07866\n"
        "ATOM C2 C -0.10806 0.18717 -0.07866\nATOM C3 C -0.10806 -0.18717 -0.07866\n";
    const std::string out = run_file(kCube + atoms + "TOLMAN NI1 P1 C1 C2 C3 1.7 1.7 1.7\n");
    const std::string ten(10, ' ');
    std::string angles;
    // The three ligands have equal angles by symmetry. The van der Waals sphere adds arcsin(1.7 /
    // 2.3) = 47.66 degrees to the 110, which makes 157.66.
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        angles += info(ten + " Angle (  X - M - L_" + n + ")       =   110.00 deg.") +
                  info(ten + " Angle (L_" + n + " - M - L_" + n + "_VdW )  =    47.66 deg.") +
                  info(ten + " Angle (  X - M - L_" + n + "_VdW )  =   157.66 deg.") + kBlank;
    }
    const std::string got = answer_to(out, "TOLMAN NI1 P1 C1 C2 C3 1.7 1.7 1.7");
    // Both results are twice the mean over the ligands: 2 * 110 = 220 for the centres and 2 *
    // 157.66 = 315.32 with the radii.
    EXPECT_EQ(got,
              info(ten + " Metal atom    : NI1     NI         0.00000   0.00000   0.00000") +
                  info(ten + " Centered atom : P1      P          0.00000   0.00000   0.20000") +
                  info(ten + " Ligand  1     : C1      C          0.21613   0.00000  -0.07866        R_vdw  =   1.70") +
                  info(ten + " Ligand  2     : C2      C         -0.10806   0.18717  -0.07866        R_vdw  =   1.70") +
                  info(ten + " Ligand  3     : C3      C         -0.10806  -0.18717  -0.07866        R_vdw  =   1.70") +
                  kBlank + info("      ... Distances metal - ligand  ...") +
                  info(ten + " distance Metal - ligand  1 =    2.29999 A") +
                  info(ten + " distance Metal - ligand  2 =    2.29993 A") +
                  info(ten + " distance Metal - ligand  3 =    2.29993 A") + kBlank +
                  info("      ... Angles ligand - metal - X ...") + angles + kBlank +
                  info(ten + " >>> Cone angle =   220.00 deg.") + info(ten + "     [2 * <angle X-M-L>]") + kBlank +
                  info(ten + " >>> Tolman cone angle =   315.32 deg.") + info(ten + "     [2 * <angle X-M-L_vdw>]"))
        << out;
}

namespace {

// The cone of the Tolman runs with ligands of one type.
std::string cone_atoms(const std::string& type) {
    // The positions are those of the run above and the labels stay C1 to C3 for whatever type is
    // passed, so a change in the result comes from the radius that goes with the type.
    return "ATOM NI1 Ni 0 0 0\nATOM P1 P 0 0 0.2\nATOM C1 " + type + " 0.21613 0 -0.07866\nATOM C2 " + type +
           " -0.10806 0.18717 -0.07866\nATOM C3 " + type + " -0.10806 -0.18717 -0.07866\n";
}

}  // namespace

TEST(AtomGeometry, TolmanRadiiFromTheLibraryTheHydrogenRuleAndTheShortForm) {
    const std::string ten(10, ' ');
    // The angle equals the one with 1.7 given on the line, since the table has the same radius for
    // nitrogen.
    const std::string short_form = kBlank + info(ten + " >>> Tolman cone angle =   315.32 deg.") +
                                   info(ten + "     [2 * <angle X-M-L_vdw>]");
    // Nitrogen ligands take their radius from the library table.
    std::string out = run_file(kCube + cone_atoms("N") +
                               "TOLMAN NI1 P1 C1 C2 C3\n&NO_DETAILS\nTOLMAN NI1 P1 C1 C2 C3\nTOLMAN XX1 P1 C1 C2 C3\n"
                               "TOLMAN NI1 P1 C1 C2 C3\n",
                   kRefusedLine);
    const std::string detailed = answer_to(out, "TOLMAN NI1 P1 C1 C2 C3");
    EXPECT_NE(detailed.find(info(ten + " Ligand  1     : C1      N          0.21613   0.00000  -0.07866        R_vdw  =   1.70")),
              std::string::npos)
        << out;
    EXPECT_NE(detailed.find(info(ten + " >>> Tolman cone angle =   315.32 deg.")), std::string::npos) << detailed;
    // After &NO_DETAILS only the result; a wrong metal label only its message, and it clears
    // the request, so the next keyword is a new one.
    const std::size_t first = out.find(input("&NO_DETAILS"));
    ASSERT_NE(first, std::string::npos) << out;
    // The same TOLMAN line was already answered with details before &NO_DETAILS. The cut makes
    // answer_to find the short answer instead of that first one.
    const std::string after = out.substr(first);
    EXPECT_EQ(answer_to(after, "TOLMAN NI1 P1 C1 C2 C3"), short_form) << after;
    EXPECT_EQ(answer_to(after, "TOLMAN XX1 P1 C1 C2 C3"), framed("          >> XX1 : wrong input label !!")) << after;
    // The first and the last place of the short result must differ, so it was printed again after
    // the refused XX1 request.
    EXPECT_NE(after.rfind(short_form), after.find(short_form)) << after;

    // Hydrogen ligands without radii take 1.2 whatever the table says.
    out = run_file(kCube + cone_atoms("H") + "&NO_DETAILS\nTOLMAN NI1 P1 C1 C2 C3\n");
    EXPECT_EQ(answer_to(out, "TOLMAN NI1 P1 C1 C2 C3"),
              kBlank + info(ten + " >>> Tolman cone angle =   282.90 deg.") + info(ten + "     [2 * <angle X-M-L_vdw>]"))
        << out;
}
