// Whole-program runs of FIND_HKL (one reflection, its Friedel opposite, its equivalents and the
// index patterns), EQUIV and MULT_HKL typed at the prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;
using Lines = std::vector<std::string>;

std::string margin(const std::string& text) { return "  " + text; }
// The program echoes keywords and index letters in capitals, so a line typed as "h 0 0" has to be
// looked up as "H 0 0".
std::string echo(const std::string& typed) { return margin("    >> Input command: " + typed); }

// The console lines between the echo of the typed line and the next prompt, without the blank
// lines of the console (two blanks and one), as the routine handed them to the writer.
Lines answer_to(const std::string& out, const std::string& typed, int occurrence = 1) {
    // The newline after the echo is part of the search: without it "FIND_HKL 1 1 0" would also
    // match "FIND_HKL 1 1 0 FRIEDEL". Each further occurrence is sought from one character past
    // the last hit, otherwise the same echo would be found again.
    std::size_t from = 0;
    for (int i = 0; i < occurrence; ++i) {
        from = out.find(echo(typed) + "\n", i == 0 ? 0 : from + 1);
        // A marker and not an empty list, so that a command whose echo is missing cannot be taken
        // for one that printed nothing.
        if (from == std::string::npos) return {"<not typed>"};
    }
    const std::size_t start = from + echo(typed).size() + 1;
    // The answer to the last command may have no prompt after it; the text is then taken to its
    // end.
    const std::size_t end = out.find("   > Enter keyword:", start);
    Lines kept;
    // Removes the margin where there is one; a line without it, such as a bare bell character, is
    // kept as it stands.
    for (const std::string& l : test_support::lines_of(out.substr(start, end == std::string::npos ? std::string::npos : end - start)))
        if (l != "   ") kept.push_back(l.substr(0, 2) == "  " ? l.substr(2) : l);
    return kept;
}

const std::string kColumns = "                      h   k   l          F2       sig    F2/sig    code";
// The model names no space group on purpose: the EQUIV searches must be refused until a test types
// SPGR.
const std::string kModel = "CELL 5 6 7 90 100 90\nWAVE 0.71073\nFILE find_pairs.hkl\n";

// Each keyword line must bring its own newline, the last one too, because the closing "xx" is
// appended directly.
RunResult run_on_pairs(Folder& dir, const std::string& keywords) {
    dir.write("find_pairs.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/find_pairs.hkl"));
    return dir.run({}, kModel + keywords + "xx\n");
}

}  // namespace

TEST(FindHkl, OneReflectionAloneAndWithItsFriedelOpposite) {
    Folder dir;
    const RunResult r = run_on_pairs(dir, "FIND_HKL 1 1 0\nFIND_HKL 1 1 0 FRIEDEL\n");
    EXPECT_EQ(r.status, 0);
    // One match: no Rint line, the means are its own values.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 1 0"),
              (Lines{"  ... Search for reflections:    1   1   0", kColumns,
                     "        1       1     1   1   0      100.00     10.00    10.000       1", "    . <F2>     =   100.00",
                     "    . <sig>    =    10.00", "    . <F2/sig> =    10.00"}))
        << r.out;
    // For F2 of 100 and 300 the mean is 200, and Rint = (100 + 100) / 400 = 50.00 %. The mean
    // sigma is that of an average, sqrt(10^2 + 10^2) / 2 = 7.07, while <F2/sig> is the plain mean
    // of 10 and 30, not 200 / 7.07.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 1 0 FRIEDEL"),
              (Lines{"  ... Search for reflections:    1   1   0", kColumns,
                     "        1       1     1   1   0      100.00     10.00    10.000       1",
                     "        2       2    -1  -1   0      300.00     10.00    30.000       1", "    . Rint     =    50.00",
                     "    . <F2>     =   200.00", "    . <sig>    =     7.07", "    . <F2/sig> =    20.00"}));
    // The column line lines up with the listing: h ends in column 23, "code" in 71.
    EXPECT_EQ(kColumns.size(), 71u);
    EXPECT_EQ(kColumns.substr(22, 1), "h");
}

TEST(FindHkl, PatternsListTheirZoneAndAPlaceThatIsNoNumberMatchesNothing) {
    Folder dir;
    const RunResult r = run_on_pairs(dir, "FIND_HKL h 0 0\nFIND_HKL 1 k l\nFIND_HKL h k l\nFIND_HKL h x 0\nFIND_HKL H2 0 0\n");
    EXPECT_EQ(r.status, 0);
    // The letter matches either sign of h. With 50 and 40 the mean is 45, Rint = 10 / 90 = 11.11 %
    // and sigma = sqrt(25 + 25) / 2 = 3.54. The heading of a pattern search starts with one blank
    // less than that of a single reflection.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL H 0 0"),
              (Lines{" ... Search for reflections:  H    0    0", kColumns,
                     "        1       3     2   0   0       50.00      5.00    10.000       2",
                     "        2       9    -2   0   0       40.00      5.00     8.000       2", "    . Rint     =    11.11",
                     "    . <F2>     =    45.00", "    . <sig>    =     3.54", "    . <F2/sig> =     9.00"}))
        << r.out;
    // A number in a pattern is matched with its sign: the rows with h = -1 (places 2, 5 and 7 of
    // the file) are passed over, so the places run 1, 4, 6, 8.
    const Lines h1 = answer_to(r.out, "FIND_HKL 1 K L");
    ASSERT_GE(h1.size(), 6u);
    EXPECT_EQ(h1[0], " ... Search for reflections:  1    K    L");
    EXPECT_EQ(h1[2], "        1       1     1   1   0      100.00     10.00    10.000       1");
    EXPECT_EQ(h1[3], "        2       4     1   2   3       80.00      4.00    20.000       1");
    EXPECT_EQ(h1[4], "        3       6     1   2  -3       70.00      4.00    17.500       1");
    EXPECT_EQ(h1[5], "        4       8     1  -2   3       75.00      4.00    18.750       1");
    // Three letters: every reflection of the list.
    const Lines all = answer_to(r.out, "FIND_HKL H K L");
    // Heading, column line and ten reflections make twelve lines, which puts the tenth reflection
    // at index 11. The ASSERT stops the test before a shorter answer is indexed past its end.
    ASSERT_GE(all.size(), 12u);
    EXPECT_EQ(all[0], " ... Search for reflections:  H    K    L");
    EXPECT_EQ(all[11], "       10      10     0   1   1       20.00      2.00    10.000       3");
    // A place that is neither its letter nor an integer, and a pattern without any exact letter.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL H X 0"),
              (Lines{" ... Search for reflections:  H    X    0", kColumns, "   >> No reflection founded !"}));
    // H2 is read neither as the letter h nor as the number 2: the file holds 2 0 0, which either
    // reading would have found.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL H2 0 0"),
              (Lines{" ... Search for reflections:  H2   0    0", kColumns, "   >> No reflection founded !"}));
}

TEST(FindHkl, EquivalentsNeedAGroupAndFollowItsSymmetry) {
    Folder dir;
    // The same EQUIV line is typed three times, without a group, in P 1 2/m 1 and in P 1 2 1, and
    // is told apart below by its occurrence. P 1 21/c 1 comes last for 0 1 0, which its screw axis
    // forbids because 0 k 0 needs an even k.
    const RunResult r = run_on_pairs(dir,
                                     "FIND_HKL 1 2 3 EQUIV\nFIND_HKL h 0 0 EQUIV\nSPGR P 1 2/m 1\nFIND_HKL 1 2 3 EQUIV\n"
                                     "SPGR P 1 2 1\nFIND_HKL 1 2 3 EQUIV\nFIND_HKL 1 2 3 EQUIV FRIEDEL\n"
                                     "SPGR P 1 21/c 1\nFIND_HKL 0 1 0\n");
    EXPECT_EQ(r.status, 0);
    const Lines refused = {"  !! SPGR keyword mandatory for the search equivalent reflections procedure !!"};
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 2 3 EQUIV"), refused) << r.out;
    EXPECT_EQ(answer_to(r.out, "FIND_HKL H 0 0 EQUIV"), refused);
    // The running number is part of these strings, so each row fits just one place in a listing.
    // Row 6 of the file, 1 2 -3, is not among them: with b as the unique axis it is no equivalent
    // of 1 2 3.
    const std::string l123 = "        1       4     1   2   3       80.00      4.00    20.000       1";
    const std::string l5 = "        2       5    -1   2  -3       90.00      4.00    22.500       1";
    const std::string l7 = "        3       7    -1  -2  -3       85.00      4.00    21.250       1";
    const std::string l8 = "        4       8     1  -2   3       75.00      4.00    18.750       1";
    // The mean of 80, 90, 85 and 75 is 82.5, Rint = 20 / 330 = 6.06 % and sigma = sqrt(4 * 16) / 4
    // = 2.00.
    const Lines four = {"  ... Search for reflections:    1   2   3", kColumns, l123, l5, l7, l8, "    . Rint     =     6.06",
                        "    . <F2>     =    82.50", "    . <sig>    =     2.00", "    . <F2/sig> =    20.62"};
    // P 1 2/m 1 contains the inversion, so the opposites are found without FRIEDEL.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 2 3 EQUIV", 2), four);
    // P 1 2 1 leaves the twofold axis alone, hence two rows and Rint = 10 / 170 = 5.88 %.
    const Lines two = answer_to(r.out, "FIND_HKL 1 2 3 EQUIV", 3);
    ASSERT_GE(two.size(), 5u);
    EXPECT_EQ(Lines(two.begin() + 2, two.begin() + 5), (Lines{l123, l5, "    . Rint     =     5.88"}));
    // In P 1 2 1 the FRIEDEL option adds the two opposites, which gives the same four rows as the
    // group with inversion.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 2 3 EQUIV FRIEDEL"), four);
    // An absent request is marked and still searched for.
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 0 1 0"),
              (Lines{"  ... Search for reflections:    0   1   0 (forbidden reflection)", kColumns,
                     "   >> No reflection founded !"}));
}

TEST(FindHkl, FewerThanThreeArgumentsMakeNoSearch) {
    Folder dir;
    const RunResult r = run_on_pairs(dir, "FIND_HKL 1 1 0\nFIND_HKL 1 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 2"), (Lines{"  Warning: 3 arguments are mandatory for FIND_HKL keyword ..."}))
        << r.out;
    // The one heading belongs to the valid first command: the short command must not search again
    // with the indices left from it.
    EXPECT_EQ(test_support::count_of(r.out, margin("  ... Search for reflections:    1   1   0")), 1);
}

TEST(FindHkl, NoReflectionFileIsRefused) {
    Folder dir;
    const RunResult r = dir.run({}, "FIND_HKL 1 1 0\nxx\n");
    EXPECT_EQ(answer_to(r.out, "FIND_HKL 1 1 0"),
              (Lines{"  !! FILE keyword mandatory for the search reflections procedure !!"}))
        << r.out;
}

TEST(EquivAndMultiplicity, OneReflectionInSeveralGroups) {
    Folder dir;
    // These keywords need a space group but no cell or reflection file. The line also runs through
    // the other spellings MULT, MUL, HKL_MULT and HKL_EQUIV; MULT 1 2 3 is typed in P 1 2 1 first
    // and in P m -3 m second.
    const RunResult r = dir.run({}, "EQUIV 1 2 3\nMULT_HKL 1 2 3\nSPGR P 1 2/m 1\nEQUIV 1 2 3\nMULT_HKL 1 2 3\n"
                                    "SPGR P 1 2 1\nEQUIV 1 2 3\nMULT 1 2 3\nSPGR P m -3 m\nMULT 1 2 3\nMUL 1 0 0\n"
                                    "HKL_MULT 1 1 1\nHKL_EQUIV 1 0 0\nSPGR C 1 2/c 1\nEQUIV 1 1 1\n"
                                    "SPGR P 1 21/c 1\nEQUIV 0 1 0\nMULT_HKL 0 1 0\nxx\n");
    EXPECT_EQ(r.status, 0);
    const Lines refused = {"  !! SPGR keyword mandatory for the search equivalent reflections procedure !!"};
    EXPECT_EQ(answer_to(r.out, "EQUIV 1 2 3"), refused) << r.out;
    EXPECT_EQ(answer_to(r.out, "MULT_HKL 1 2 3"), refused);
    EXPECT_EQ(answer_to(r.out, "EQUIV 1 2 3", 2),
              (Lines{"  ... Search for equivalent reflections of:    1   2   3", "      Number of equivalent reflections =   4",
                     "      1     1   2   3", "      2    -1   2  -3", "      3    -1  -2  -3", "      4     1  -2   3"}));
    EXPECT_EQ(answer_to(r.out, "MULT_HKL 1 2 3", 2), (Lines{"      Multiplicity of the reflection =   4"}));
    // Without inversion the list leaves the opposites out, the multiplicity counts them.
    EXPECT_EQ(answer_to(r.out, "EQUIV 1 2 3", 3),
              (Lines{"  ... Search for equivalent reflections of:    1   2   3", "      Number of equivalent reflections =   2",
                     "      1     1   2   3", "      2    -1   2  -3"}));
    EXPECT_EQ(answer_to(r.out, "MULT 1 2 3"), (Lines{"      Multiplicity of the reflection =   4"}));
    // In P m -3 m a general reflection has all 48 equivalents; one on an axis falls to 6 and one
    // on a body diagonal to 8, as the next two checks expect.
    EXPECT_EQ(answer_to(r.out, "MULT 1 2 3", 2), (Lines{"      Multiplicity of the reflection =  48"}));
    EXPECT_EQ(answer_to(r.out, "MUL 1 0 0"), (Lines{"      Multiplicity of the reflection =   6"}));
    EXPECT_EQ(answer_to(r.out, "HKL_MULT 1 1 1"), (Lines{"      Multiplicity of the reflection =   8"}));
    // The six signed axes, the request first, the others in the order of the operator list.
    Lines axes = answer_to(r.out, "HKL_EQUIV 1 0 0");
    ASSERT_EQ(axes.size(), 8u);
    EXPECT_EQ(axes[1], "      Number of equivalent reflections =   6");
    EXPECT_EQ(axes[2], "      1     1   0   0");
    Lines triples;
    // Cuts off the running number and keeps the triple, because sorting would otherwise follow the
    // numbers.
    for (std::size_t i = 2; i < axes.size(); ++i) triples.push_back(axes[i].substr(9));
    Lines expected = {"   1   0   0", "  -1   0   0", "   0   1   0", "   0  -1   0", "   0   0   1", "   0   0  -1"};
    // Both lists are sorted so that the order of the operators does not matter, while a missing or
    // repeated triple still fails.
    std::sort(triples.begin(), triples.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(triples, expected);
    // The centring copies add no triple.
    const Lines c2c = answer_to(r.out, "EQUIV 1 1 1");
    ASSERT_GE(c2c.size(), 2u);
    EXPECT_EQ(c2c[1], "      Number of equivalent reflections =   4");
    // An absent reflection: only the warning, then the bell on a line of its own.
    const std::string warning = "   Warning: Requested reflection IS a SYSTEMATIC absence in the current space group !";
    // Unlike FIND_HKL, which marks 0 1 0 as forbidden and searches on, EQUIV and MULT_HKL stop at
    // the warning and give no list or number.
    EXPECT_EQ(answer_to(r.out, "EQUIV 0 1 0"), (Lines{warning, "\a"}));
    EXPECT_EQ(answer_to(r.out, "MULT_HKL 0 1 0"), (Lines{warning, "\a"}));
}

TEST(FindHkl, AFreeFormatFileGetsTheWideColumns) {
    Folder dir;
    dir.write("find_pairs.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/find_pairs.hkl"));
    const RunResult r = dir.run({}, "CELL 5 6 7 90 100 90\nWAVE 0.71073\nFILE find_pairs.hkl FREE\nFIND_HKL -1 -1 0\nxx\n");
    const Lines lines = answer_to(r.out, "FIND_HKL -1 -1 0");
    ASSERT_GE(lines.size(), 3u) << r.out;
    // The F2 column grows from 12 to 17 characters and the sigma column from 10 to 15, so the row
    // is 81 characters long instead of 71. The ratio and the code after character 63 are checked
    // by that length alone.
    EXPECT_EQ(lines[2].substr(0, 63), "        1       2    -1  -1   0           300.00          10.00");
    EXPECT_EQ(lines[2].size(), 81u);
}
