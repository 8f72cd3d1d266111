// Whole-program runs of READ_LST on a SHELXL listing: the sections chosen by the option words,
// the waits between them, the messages for what is absent and the split-atom file.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

// Adds the two-blank margin of the output. Lines copied from a listing keep their own leading
// blanks after it, so a listing line that starts with one blank appears with three.
std::string line(const std::string& text) { return "  " + text; }

// A short listing with one example of each section the tests extract. Several tests cut or replace
// pieces of it by searching for exact text, such as "0.34567  11.00000" or "    1   0   0", so its
// spacing must not change without them. The Error/esd values 5.12, 2.10 and 3.00 lie above, below
// and exactly on the default limit of 3.0.
const std::string kJob =
    " TITL job in P2(1)/c\n"
    " C12   1  0.12345  0.23456  0.34567  11.00000  0.03000  0.04000 =\n"
    "      0.03500  0.00100  0.00200  0.00300\n"
    " EADP C12 C13\n"
    " ** Cell contents from UNIT instruction and atom list do not agree **\n"
    " Unit-cell contents from UNIT instruction and atom list\n"
    "    C     24.00     20.00\n"
    "    H     16.00     16.00\n"
    " Least-squares cycle  1   Maximum vector length =  511\n"
    " Principal mean square atomic displacements U\n"
    "   0.0712  0.0301  0.0205   C12 may be split into   0.1300  0.2400  0.3500  and   0.1169  0.2291  0.3413\n"
    " Most Disagreeable Reflections (* if suppressed or used for Rfree)\n"
    "    h   k   l          Fo^2          Fc^2    Error/esd  Fc/Fc(max)  Resolution(A)\n"
    "    1   0   0        120.50         80.20       5.12      0.123      9.85\n"
    "    2   1   0         10.10         12.00       2.10      0.050      4.10\n"
    "   -1   2   3         55.00         30.00       3.00      0.090      2.90\n"
    " Bond lengths and angles\n";

const std::string kMdrHeader =
    "    h   k   l          Fo^2          Fc^2    Error/esd  Fc/Fc(max)  Resolution(A)";
// Must stay identical to the matching row of kJob, blanks included, since rows are expected in the
// output as they stand in the listing.
const std::string kReflection1 = "    1   0   0        120.50         80.20       5.12      0.123      9.85";
const std::string kReflection3 = "   -1   2   3         55.00         30.00       3.00      0.090      2.90";

// Without a settings file the program first waits for Enter.
RunResult run_in(const test_support::RunFolder& dir, const std::string& script) {
    // A script has to end with its own newline, because END is appended directly to it. Where the
    // program waits between two sections, the script must also supply an empty line, or END would
    // be taken as the answer to the wait.
    return dir.run({}, "\n" + script + "END\n");
}

}  // namespace

TEST(Listing, MostDisagreeableReflectionsAndUnitContents) {
    test_support::RunFolder dir;
    dir.write("job.lst", kJob);
    // Two sections mean one wait between them, which the second newline answers.
    const RunResult r = run_in(dir, "READ_LST job.lst MDR UNIT\n\n");
    // The SFAC and UNIT lines are built from the table: two species, with the atom-list column
    // (20.00 and 16.00) rather than the UNIT column (24.00 and 16.00).
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {line("  >> Extract keywords:"), line("     . MDR:      Most Disagreeable Reflections"),
         line("     . UNIT:     unit-cell contents from UNIT instruction and atom list"),
         line(" [MDR] Extract Most Disagreeable Reflections"), line(" -------------------------------------------"),
         line("  Most Disagreeable Reflections with Error/esd >   3.0: "), line(kMdrHeader), line(kReflection1),
         line(" Press <Enter> key to continue."),
         line(" [UNIT] Extract unit-cell contents from UNIT instruction and atom list"),
         line(" " + std::string(69, '-')), line(" ** Cell contents from UNIT instruction and atom list do not agree **"),
         line(" Unit-cell contents from UNIT instruction and atom list"), line("    C     24.00     20.00"),
         line("    H     16.00     16.00"), line(" Number of atom species :   2"), line("  SFAC       C       H"),
         line("  UNIT       20.00   16.00")}));
    EXPECT_FALSE(test_support::holds(r.out, "   2   1   0")) << r.out;
    // An Error/esd of exactly 3.00 is not listed: the value must exceed the limit.
    EXPECT_FALSE(test_support::holds(r.out, "   -1   2   3")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "absent !!")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "do agree !!")) << r.out;
    // kJob does name an atom to split, but without the SPLIT word no file may be written.
    EXPECT_FALSE(dir.has("job_split.ins"));
}

// The limit after MDR_ and the OMIT form; a line of the table that gives no reflection is
// passed over, neither printed nor counted.
TEST(Listing, MostDisagreeableReflectionsLimitAndOmitLines) {
    test_support::RunFolder dir;
    dir.write("job.lst", kJob);
    RunResult r = run_in(dir, "READ_LST job.lst MDR_OMIT\n");
    // OMIT lines take the place of the table, so its header must be missing. The default limit
    // still holds: 5.12 gives a line and 2.10 does not.
    EXPECT_TRUE(test_support::in_order(r.out, {line("     OMIT        1   0   0")}));
    EXPECT_FALSE(test_support::holds(r.out, kMdrHeader)) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "OMIT        2")) << r.out;

    // With the limit at 2.5 the row of 3.00 now passes along with 5.12, while 2.10 still falls
    // short.
    r = run_in(dir, "READ_LST job.lst MDR_2.5\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  Most Disagreeable Reflections with Error/esd >   2.5: "), line(kReflection1), line(kReflection3)}));

    std::string broken = kJob;
    // Old and new text are both 13 characters long, so the other columns of the row stay in place
    // and the letter in k is the sole change.
    broken.replace(broken.find("    2   1   0"), 13, "    2   x   0");
    dir.write("broken.lst", broken);
    // At a limit of 1.0 the row's 2.10 would be listed, so its absence comes from the unreadable
    // index and not from the limit. The row after it must still be read.
    r = run_in(dir, "READ_LST broken.lst MDR_1.0\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line(kReflection1), line(kReflection3)}));
    EXPECT_FALSE(test_support::holds(r.out, "2   x   0")) << r.out;

    // Cutting before the first reflection keeps the section heading and column titles. The table
    // is thus present but empty, which gives the "Zero" message.
    dir.write("calm.lst", kJob.substr(0, kJob.find("    1   0   0")) + " Bond lengths and angles\n");
    r = run_in(dir, "READ_LST calm.lst MDR\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line("  Zero Most Disagreeable Reflections with Error/esd >   3.0 !! ")}));
}

TEST(Listing, SplitAtomsFile) {
    test_support::RunFolder dir;
    dir.write("job.lst", kJob);
    const RunResult r = run_in(dir, "READ_LST job.lst SPLIT\n");
    // The occupancy code 11.00000 means fixed at 1, so each half gets 10.5000, fixed at 0.5. The
    // two positions come from the "may be split into" line and the 1 after the name from the SFAC
    // number on the atom's instruction line. U is written as 0.05 and tied between the halves by
    // EADP.
    const std::string file = "EADP C12a C12b\n\nPART 1\nC12a   1    0.1300    0.2400    0.3500   10.5000   0.05\n"
                             "PART 2\nC12b   1    0.1169    0.2291    0.3413   10.5000   0.05\nPART 0\n";
    EXPECT_EQ(dir.text("job_split.ins"), file);
    EXPECT_TRUE(test_support::in_order(r.out, {line("  >>  1 atoms has to be splitted."), line("EADP C12a C12b"),
                                               line("C12a   1    0.1300    0.2400    0.3500   10.5000   0.05"),
                                               line(" >> job_split.ins has been created.")}));
}

// An atom on a free variable splits into two halves on the same free variable, each with half
// its share: 21 gives 20.5, -31 -30.5 (halving the whole code would name a fixed value).
TEST(Listing, SplitAtomsKeepTheirFreeVariable) {
    // A code is ten times the free-variable number plus a factor: 21 is variable 2 times 1, so
    // half is 20 + 0.5. For a negative code the sign covers the whole sum, so half of -31 is -(30
    // + 0.5). The expected strings are both ten characters wide, as the column is in the file.
    for (const auto& [code, half] : {std::pair<std::string, std::string>{"21.00000", "   20.5000"}, {"-31.00000", "  -30.5000"}}) {
        SCOPED_TRACE(code);
        test_support::RunFolder dir;
        std::string job = kJob;
        // Replaces 17 characters, the z coordinate and the code. "-31.00000" is one character
        // longer than the old code, so the rest of that line moves by one place.
        job.replace(job.find("0.34567  11.00000"), 17, "0.34567  " + code);
        dir.write("job.lst", job);
        run_in(dir, "READ_LST job.lst SPLIT\n");
        EXPECT_EQ(dir.text("job_split.ins"), "EADP C12a C12b\n\nPART 1\nC12a   1    0.1300    0.2400    0.3500" + half +
                                                 "   0.05\nPART 2\nC12b   1    0.1169    0.2291    0.3413" + half +
                                                 "   0.05\nPART 0\n");
    }
}

// The split file goes beside the listing, named from the listing's own name even when its
// folder holds a dot; an atom whose instruction line is missing is written as a fixed full
// site, and the atoms after it are still found.
TEST(Listing, SplitAtomsBesideTheListingAndAfterAMissingLine) {
    test_support::RunFolder dir;
    // The folder must exist before the listing is written into it. Its dot comes before the one of
    // ".lst", so cutting the path at the first dot would give run_split.ins.
    std::filesystem::create_directory(dir.path() / "run.1");
    // N9 has no instruction line and comes first, so the failed search precedes the one for O3.
    // The split line names O3^a while the instruction line says O3, so the part after "^" must be
    // dropped to find it.
    const std::string two =
        " TITL two\n"
        " O3    4  0.5  0.5  0.5  10.50000  0.03\n"
        "   0.07  0.03  0.02   N9 may be split into   0.1000  0.2000  0.3000  and   0.1100  0.2100  0.3100\n"
        "   0.07  0.03  0.02   O3^a may be split into   0.5000  0.5000  0.5000  and   0.5100  0.5100  0.5100\n";
    dir.write("run.1/two.lst", two);
    const RunResult r = run_in(dir, "READ_LST run.1/two.lst SPLIT\n");
    ASSERT_TRUE(dir.has("run.1/two_split.ins")) << r.out;
    EXPECT_FALSE(dir.has("run_split.ins"));
    // The EADP lines of both atoms come first, then one PART block per atom. N9 falls back to SFAC
    // 1 and 11.0, giving 10.5000; O3 keeps its SFAC 4, and its 10.5 becomes 10 + 0.25.
    EXPECT_EQ(dir.text("run.1/two_split.ins"),
              "EADP N9a N9b\nEADP O3a O3b\n\n"
              "PART 1\nN9a   1    0.1000    0.2000    0.3000   10.5000   0.05\n"
              "PART 2\nN9b   1    0.1100    0.2100    0.3100   10.5000   0.05\nPART 0\n\n"
              "PART 1\nO3a   4    0.5000    0.5000    0.5000   10.2500   0.05\n"
              "PART 2\nO3b   4    0.5100    0.5100    0.5100   10.2500   0.05\nPART 0\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  >>  2 atoms has to be splitted."),
                line("  !! N9: instruction line not found, SFAC number 1 and occupancy 11.0 used !!"),
                line(" >> run.1/two_split.ins has been created.")}));
}

TEST(Listing, AbsentSectionsAreReported) {
    test_support::RunFolder dir;
    dir.write("empty.lst", " TITL empty\n");
    dir.write("job.txt", kJob);
    // The messages follow an order of the program's own, Flack before distances before hydrogen
    // atoms, not the order of the words typed.
    RunResult r = run_in(dir, "READ_LST empty.lst DIST H FLACK\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line("  >> Centric space group : no calculated Flack parameter !!"),
                                               line("  >> No interatomic distances and angles in the empty.lst file !!"),
                                               line("  >> No Hydrogen atoms in the atom list !!")}));
    // An absent section causes no wait, so the script needs no empty lines for the three words.
    EXPECT_EQ(test_support::count_of(r.out, line(" Press <Enter> key to continue.")), 0) << r.out;

    r = run_in(dir, "READ_LST empty.lst SPLIT\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line("  >> No atom to split !")}));
    EXPECT_FALSE(dir.has("empty_split.ins"));

    // The content is the full kJob, so the refusal depends on the file extension alone.
    r = run_in(dir, "READ_LST job.txt\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line(" Only .LST files can be read with READ_LST keyword !")}));
    EXPECT_FALSE(test_support::holds(r.out, "Extract")) << r.out;
}

// HTAB adds the hydrogen-bond blocks of the result file beside the listing (named from the
// listing's own name, whatever its folder holds), the introducing line once; CONN runs
// through the operator list when the table uses "$" codes.
TEST(Listing, HydrogenBondsFromTheResultFileAndConnectivity) {
    test_support::RunFolder dir;
    std::filesystem::create_directory(dir.path() / "run.2");
    // "C2_$1" makes the connectivity table depend on the operator list, so extraction has to run
    // on through "$1 -x, y, -z" and stop at the "Floating origin" line.
    dir.write("run.2/hb.lst",
              " TITL hb\n Covalent radii and connectivity table\n O1 - C1 C2_$1\n"
              " Operators for generating equivalent atoms:\n $1 -x, y, -z\n Floating origin restraints generated\n"
              " Hydrogen bonds with  H..A < r(A) + 2.000 Angstroms and  <DHA > 110 deg.\n O1-H1..O2  0.82  1.90\n"
              " FMAP and GRID set by program\n");
    // Two blocks with an unrelated FVAR line between them; the second runs to the end of the file.
    // Both must be found and FVAR left out.
    dir.write("run.2/hb.res", "TITL hb\nREM Instructions for potential hydrogen bonds\nHTAB O1 O2\n\nFVAR 1.0\n"
                              "REM Instructions for potential hydrogen bonds\nHTAB O3 O4\n");
    // CONN is printed before HTAB although typed after it, and the empty line answers the one wait
    // between the two sections.
    const RunResult r = run_in(dir, "READ_LST run.2/hb.lst HTAB CONN\n\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {line(" [CONN] Extract covalent radii and connectivity table"), line(" Covalent radii and connectivity table"),
                line(" Operators for generating equivalent atoms:"), line(" $1 -x, y, -z"),
                line(" [HTAB] Extract Hydrogen bonds"),
                line(" Hydrogen bonds with  H..A < r(A) + 2.000 Angstroms and  <DHA > 110 deg."),
                line(" O1-H1..O2  0.82  1.90"), line("Following lines are extracted from run.2/hb.res file:"),
                line("REM Instructions for potential hydrogen bonds"), line("HTAB O1 O2"),
                line("REM Instructions for potential hydrogen bonds"), line("HTAB O3 O4")}));
    EXPECT_EQ(test_support::count_of(r.out, line("Following lines are extracted from run.2/hb.res file:")), 1);
    EXPECT_FALSE(test_support::holds(r.out, "FVAR 1.0")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "  Floating origin restraints generated")) << r.out;
}
