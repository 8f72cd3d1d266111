// Whole-program runs of the ATOM and SIZE keywords typed at the prompt.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::framed;
using test_support::info;
// Each expected text below is a chain of kPrompt, echoed line and answer, so a stray line between
// two commands breaks the match.
const std::string kPrompt = test_support::prompt_lines();
// The argument is the line as the console echoes it, not as it was typed: "ATOM Na1 Na 0 0 0" has
// to be passed as "ATOM NA1 NA 0 0 0".
std::string input(const std::string& line) { return test_support::input_echo(line); }
using test_support::not_yet;
// The echo of an accepted atom without a space group, and the rebuilding of the content.
std::string atom(const std::string& atom_line) {
    // The caller gives the atom row with its exact column spacing, since the comparison is on
    // plain text.
    return info(" ") + info("           Label  Type         x         y         z       Ueq     occ%") + info("") +
           info(atom_line);
}
// The same once a space group is known: the site multiplicity follows.
std::string atom_in_group(const std::string& atom_line) {
    // The heading gains a site_mult column here, so the row passed in must end with the
    // multiplicity.
    return info(" ") + info("           Label  Type         x         y         z       Ueq     occ%    site_mult") +
           info("") + info(atom_line);
}
// The part of the output from the first prompt on.
std::string from_prompt(const std::string& out) {
    // Whatever is printed before the first prompt, such as the title box, is cut off. With no
    // prompt at all the whole output comes back behind a marker, and a search for a text that
    // starts with kPrompt then fails.
    const std::size_t p = out.find(kPrompt);
    return p == std::string::npos ? std::string("<no prompt>\n" + out) : out.substr(p);
}

}  // namespace

// The strictest test of this group: everything from the first prompt to the end of the run must be
// equal to the expected text, where the tests below only look for a block inside the output.
TEST(ModelAtom, ANewUsersStructureIsRecordedAndEchoedLineByLine) {
    Folder dir;
    // The cell and the group come before the atoms, which is why the echoes carry a multiplicity.
    // END goes back to the start menu, where the input has run out, and the run still ends with
    // status 0.
    const RunResult r = dir.run({}, "CELL 5.4 5.4 5.4 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0\n"
                                    "ATOM Cl1 Cl 0.5 0.5 0.5\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string start_menu =
        info("") + info("  ****           MIRVANTE main menu          ****") + info("") +
        info("     1. Interactive mode") + info("     2. Read keywords list from input file") +
        info("     3. User's guide") + info("     4. List of keywords") +
        info("     5. List of command line arguments") + info("     6. What's new in Mirvante ?") +
        info("     7. Mirvante web site") + info("     8. Update Mirvante") + info("     9. Mirvante tutorials") +
        info("    10. Examples of .CFL input files") + info("    11. Examples of one line scripts") +
        info("     0. Stop") + info("") + "      Enter your choice [def=1] : \n" + info("") +
        info("   > End of input: no choice read, the program stops.");
    // The figures of the wavelength panel follow from the locked 1.54059, not from the typed
    // 1.5406: 12.398/1.54059 gives 8.04757 KeV, while the typed value would give 8.04751. Both
    // atoms sit on sites of multiplicity 4, against 192 for a general position.
    const std::string expected =
        kPrompt + input("CELL 5.4 5.4 5.4 90 90 90") + info("") +
        info("  > CELL PARAMETERS:       5.4000      5.4000      5.4000      90.000      90.000      90.000") +
        test_support::kCellReportMark +                                                                         //
        kPrompt + input("SPGR F M -3 M") + info("") + info("  > SPACE GROUP : F M -3 M") + info("") +
        info("          > HM symbol : F m -3 m") + info("                 IT # : 225") +
        info("              centric : yes (-1 at origin)") + info("       crystal system : Cubic") +
        info("          point group : m-3m") + info(" general multiplicity : 192") + info("") +
        info("    Enter SG_INFO [ALL] keyword for more details about selected space group.") + info("") +
        // Locked to the Cu line, said, before the panel names the wavelength in use.
        kPrompt + input("WAVE 1.5406") +
        info("   >> WAVE: the wavelength 1.54060 A is locked to the Cu K-alpha1 line 1.54059 A (within "
             "LOCK_wave_value = 0.02000 A)") +
        info("") + info("  > WAVELENGTH (A):   1.54059") +
        info("          . wave vector         [2pi/lambda]        :    4.07843 A-1") +
        info("          . neutron velocity    [3.956/lambda]      :    2.56785 Km/s") +
        info("          . neutron energy      [(9.045/lambda)**2] :   34.47013 meV") +
        info("          . neutron temperature [(30.81/lambda)**2] :  399.95325 K") +
        info("          . X-rays energy       [12.398/lambda]     :    8.04757 KeV") + info("") +
        kPrompt + input("ATOM NA1 NA 0 0 0") +
        atom_in_group("  > ATOM:    NA1    NA  0.000000  0.000000  0.000000  0.002533   1.0000            4") +
        kPrompt + input("ATOM CL1 CL 0.5 0.5 0.5") +
        atom_in_group("  > ATOM:    CL1    CL  0.500000  0.500000  0.500000  0.002533   1.0000            4") +
        kPrompt + start_menu;
    // The title box comes first, then every line is echoed in turn.
    const std::string out = test_support::mark_cell_reports(r.out);
    // The position is searched in the marked text because that same text is cut below; an offset
    // found in r.out need not fit it.
    const std::size_t first_prompt = out.find(kPrompt);
    // This has to stop the test: substr called with npos as its start would throw.
    ASSERT_NE(first_prompt, std::string::npos) << out;
    EXPECT_NE(out.substr(0, first_prompt).find(info("    *                  M   I   R   V   A   N   T   E                *")),
              std::string::npos)
        << out;
    EXPECT_EQ(out.substr(first_prompt), expected);
    // The journal keeps the lines in the case they were typed, unlike the echo, with the
    // wavelength as typed rather than locked. END is not recorded.
    EXPECT_EQ(dir.text("mirvante.cfl"),
              "CELL 5.4 5.4 5.4 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0\nATOM Cl1 Cl 0.5 0.5 0.5\n");
}

// With the settings left empty, the number after the coordinates is a B and the echo shows U =
// B/(8 pi^2): 1.2/78.957 gives 0.015198. An atom without one shows 0.002533, which is 0.2/78.957.
TEST(ModelAtom, AtomLinesInBModeWithoutAGroup) {
    Folder dir;
    // The lines cover, in turn, the defaults, fractions with B and occupancy, a division by zero,
    // a missing coordinate and NO_OUT. The answer to the closing xx is not compared, as the
    // expected text stops at the prompt before it.
    const RunResult r = dir.run({}, "ATOM O1 O 0.1 0.2 0.3\nATOM C1 C 1/3 2/3 0.25 1.2 0.5\nATOM C2 C 1/5 1/0 0\n"
                                    "ATOM C2 C 0.1 0.2\nATOM C2 C 0.1 0.2 0.3 NO_OUT\nxx\n");
    EXPECT_EQ(r.status, 0);
    // In "1/5 1/0 0" the x is valid, so the message names y, and no atom row follows the refusal.
    // After NO_OUT the next prompt comes straight behind the echo.
    const std::string expected =
        kPrompt + input("ATOM O1 O 0.1 0.2 0.3") +
        atom("  > ATOM:     O1     O  0.100000  0.200000  0.300000  0.002533   1.0000") +  //
        kPrompt + input("ATOM C1 C 1/3 2/3 0.25 1.2 0.5") +
        atom("  > ATOM:     C1     C  0.333333  0.666667  0.250000  0.015198   0.5000") +  //
        kPrompt + input("ATOM C2 C 1/5 1/0 0") + info("... Wrong y atomic coordinate ...") +    //
        framed("  !! ATOM: 1/0 is no number, refused; the model stays as it was !!") +
        kPrompt + input("ATOM C2 C 0.1 0.2") + framed("  Warning: 5 arguments are mandatory for ATOM keyword ...") +
        kPrompt + input("ATOM C2 C 0.1 0.2 0.3 NO_OUT") + kPrompt;
    EXPECT_NE(from_prompt(r.out).find(expected), std::string::npos) << r.out;
}

// Counterpart of the test above: under this setting the number is taken as U and printed without
// the division by 8 pi^2.
TEST(ModelAtom, InUModeTheDefaultIsAnIsotropicU) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nAtomAdpType = 1\n");
    // One atom leaves the value out and the other gives it, so both the default and a typed U are
    // seen.
    const RunResult r = dir.run({}, "ATOM O1 O 0.1 0.2 0.3\nATOM O2 O 0.1 0.2 0.3 0.0125\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The default is again 0.2, but now shown as 0.200000 instead of 0.002533; the typed 0.0125
    // comes back unchanged.
    const std::string expected =
        kPrompt + input("ATOM O1 O 0.1 0.2 0.3") +
        atom("  > ATOM:     O1     O  0.100000  0.200000  0.300000  0.200000   1.0000") +  //
        kPrompt + input("ATOM O2 O 0.1 0.2 0.3 0.0125") +
        atom("  > ATOM:     O2     O  0.100000  0.200000  0.300000  0.012500   1.0000") + kPrompt;
    EXPECT_NE(from_prompt(r.out).find(expected), std::string::npos) << r.out;
}

// An accepted SIZE has no confirmation line of its own; what shows that it was recorded is the
// crystal report printed after it.
TEST(ModelAtom, SizeIsRecordedSilentlyOrRefused) {
    Folder dir;
    // The valid line must come first: the two refused ones are checked by the report still showing
    // its 0.3 0.2 0.1.
    const RunResult r = dir.run({}, "SIZE 0.3 0.2 0.1\nSIZE 0.3 0.2\nSIZE A B C\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The recorded size is left to the dispatcher's crystal report; a refused line changes
    // nothing, so the size recorded before is reported again.
    const std::string report = info(" ") + info("          Crystal dimensions ") + info("          ------------------") +
                               info(" ") + info("            > Crystal size (mm)   :   0.300  0.200  0.100") + info("") +
                               info("      . Crystal volume (mm3)             :  0.00600") +
                               info("      . Crystal equiv. radius <Req> (mm) :  0.11273") + info("");
    // The same report is expected three times. Its volume is 0.3 x 0.2 x 0.1 = 0.006, and its
    // radius is that of the sphere of equal volume, the cube root of 3 x 0.006/(4 pi), or 0.11273.
    // For "A B C" only the first bad argument is named, after the general read error.
    const std::string expected =
        kPrompt + input("SIZE 0.3 0.2 0.1") + report +  //
        kPrompt + input("SIZE 0.3 0.2") + framed("  Warning: 3 arguments are mandatory for SIZE keyword ...") +
        report +  //
        kPrompt + input("SIZE A B C") + " \n   >> Error reading file at line: SIZE !\n \n" +
        framed("  !! SIZE: A is no number, refused; the size in use stays !!") + report + kPrompt;
    EXPECT_NE(from_prompt(r.out).find(expected), std::string::npos) << r.out;
}
