// Whole-program runs of the extinction-rule search typed at the prompt after a reflection file
// was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Console lines are expected with two leading blanks, so expected texts are written without them
// and get them here.
std::string line(const std::string& text) { return "  " + text; }
// The echo shows the typed words in capitals: "FILE missing.hkl" has to be looked for as "FILE
// MISSING.HKL".
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// The console lines between the echo of the typed line and the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& typed) {
    // The newline makes the match a whole command, so "SEARCH_EXTI" does not stop at the echo of
    // "SEARCH_EXTI ALL". When a command is typed twice, the first echo is taken.
    const std::size_t from = out.find(input(typed) + "\n");
    // The marker keeps a missing echo distinct from a command that printed nothing.
    if (from == std::string::npos) return {"<not typed>"};
    const std::size_t start = from + input(typed).size() + 1;
    const std::size_t end = out.find("> Enter keyword:", start);
    // With no further prompt the answer runs to the end of the output.
    return test_support::lines_of(out.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Counts the table rows by their layout: a right-aligned rule number at indices 3 and 4, blanks at
// 2, 5 and 6. The length test comes first because it guards the indexing. Its limit of 45 is met
// by the shortest row expected below, rule 24, whose count of 0 is the 45th character. The column
// header is left out because indices 3 and 4 are blank there.
int rule_lines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.size() >= 45 && l[2] == ' ' && l.substr(3, 2) != "  " && l[5] == ' ' && l[6] == ' ' &&
            l.substr(3, 2).find_first_not_of(" 0123456789") == std::string::npos)
            ++n;
    return n;
}

}  // namespace

TEST(IntensityStatsCli, SearchExtiTableWithAndWithoutCriteria) {
    Folder dir;
    dir.write("exti.hkl", fixture("exti.hkl"));
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nFILE exti.hkl\nSEARCH_EXTI\nSEARCH_EXTI ALL\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> plain = answer_to(r.out, "SEARCH_EXTI");
    const std::string all_text = r.out.substr(r.out.find(input("SEARCH_EXTI ALL")));
    EXPECT_TRUE(in_order(r.out, {input("SEARCH_EXTI"), line("  ... Search extinction rules: "),
                                 line("       . criteria for I/sig  :            3."),
                                 line("       . criteria for <I_odd>/<I_even>:   0.030"),
                                 line("       . negative reflections are excluded from analysis"),
                                 line(std::string(40, ' ') + "all     odd     <I_odd>    <I_even>  <I_odd>/<I_even>"),
                                 line("  2  0k0     k=2n+1  . 21  .              4       2        4.50      900.00             0.005   <<<"),
                                 line("  3  00l     l=2n+1  .  . 21              1       0                  500.00                     ???"),
                                 line(" 21  h00     h/=4n  41 .  .               2       2      250.00"),
                                 line(" 24  0kl   k+l/=4n  d  .  .               0"),
                                 line("   <<<: possible extinctions"), line("   ???: impossible analysis"),
                                 input("SEARCH_EXTI ALL")}));
    EXPECT_EQ(rule_lines(plain), 35);
    // The groups: ten empty lines between the first and the last rule line.
    int first = -1, last = -1;
    // Comparing rfind at position 0 with 0 is a test of how the line starts.
    for (int i = 0; i < static_cast<int>(plain.size()); ++i) {
        if (plain[i].rfind(line("  1  h00"), 0) == 0) first = i;
        if (plain[i].rfind(line(" 35  hkl"), 0) == 0) last = i;
    }
    // A first of -1 means that rule 1 was not found; 0 fails too, since the headings stand before
    // the table.
    ASSERT_GT(first, 0);
    // Rule 35 is 34 rows after rule 1, and the ten empty lines make the distance 44.
    EXPECT_EQ(last - first, 34 + 10);
    // ALL: no criteria, every reflection inspected (the -5 of 1 2 0 as read).
    EXPECT_TRUE(in_order(all_text, {line("       . all reflections are inspected."),
                                    line("  3  00l     l=2n+1  .  . 21              2       1        2.00      500.00             0.004   <<<")}));
    EXPECT_FALSE(test_support::holds(all_text, "criteria for"));
}

// One session carries the state from step to step: no list yet, then a sigma of 2, then a refused
// X, then a refused file. The order of the typed lines therefore matters.
TEST(IntensityStatsCli, SearchExtiNeedsAFileAndKeepsTheSigmaOnABadArgument) {
    Folder dir;
    dir.write("exti.hkl", fixture("exti.hkl"));
    const RunResult r = dir.run({}, "SEARCH_EXTI\nCELL 10 10 10 90 90 90\nFILE exti.hkl\nSEARCH_EXTI 2 0.02\n"
                                    "SEARCH_EXTI X 0.05\nFILE missing.hkl\nSEARCH_EXTI\nxx\n");
    EXPECT_EQ(r.status, 0);
    // This is the first of the two bare SEARCH_EXTI commands, typed before any FILE.
    const std::vector<std::string> first = answer_to(r.out, "SEARCH_EXTI");
    std::vector<std::string> kept;
    for (const std::string& l : first)
        if (l.find_first_not_of(' ') != std::string::npos) kept.push_back(l);
    EXPECT_EQ(kept, std::vector<std::string>{line("  !! FILE keyword mandatory for the search extinctions procedure !!")});
    // X leaves the sigma at the 2 of the command before, not at the default 3, while the second
    // argument, 0.05, is still taken.
    const std::string bad = r.out.substr(r.out.find(input("SEARCH_EXTI X 0.05")));
    EXPECT_TRUE(in_order(bad, {line("       . criteria for I/sig  :            2."),
                               line("       . criteria for <I_odd>/<I_even>:   0.050")}));
    // A missing file named after a good one is refused: the search runs on the list read.
    const std::string missing = r.out.substr(r.out.find(input("FILE MISSING.HKL")));
    EXPECT_TRUE(test_support::holds(missing, line("    >>> missing.hkl does not exist !")));
    // 0.005 is the ratio rule 2 gets from exti.hkl, which shows that its list is still held.
    EXPECT_TRUE(test_support::holds(missing, "0.005   <<<"));
    // The text searched starts at the second FILE, so the refusal printed at the start of the
    // session cannot match.
    EXPECT_FALSE(test_support::holds(missing, "FILE keyword mandatory"));
}

// With two reflections each one is 50 %. The classes of F2/F2_max count separately, whereas the
// two closing lines add up: 50 % above 0.9, 100 % above 0.8.
TEST(IntensityStatsCli, TheReadPrintsTheSigmaAndFractionCounts) {
    Folder dir;
    dir.write("pair.hkl", fixture("pair.hkl"));
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nWAVE 0.71073\nSPGR P 1 2/m 1\nFILE pair.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {input("FILE PAIR.HKL"), line("   ---- Statistics on F2/sig:"),
                                 line("         . F2/sig >= 10.:        2  (100.000 %)"),
                                 line("         . F2/sig  <  1.:        0  (  0.000 %)"),
                                 line("   ---- Statistics on F2/F2_max:"),
                                 line("         . 1.0 >=  F2/F2_max > 0.9:        1 ( 50.000 %)"),
                                 line("         . 0.9 >=  F2/F2_max > 0.8:        1 ( 50.000 %)"),
                                 line("         . F2/F2_max > 0.9:  50.000 %"),
                                 line("         . F2/F2_max > 0.8: 100.000 %")}));
    // One FILE prints the statistics once.
    EXPECT_EQ(count_of(r.out, line("   ---- Statistics on F2/sig:")), 1);
    // The values agree with each other: a mean E2 of 1 and <|E2-1|> = 0.091 over two reflections
    // give E2 of 1.091 and 0.909. Their roots average 0.999, and their ratio, 0.83, falls in the
    // 0.8 to 0.9 class above. The verdict is acentric although the group typed, P 1 2/m 1, is
    // centrosymmetric.
    EXPECT_TRUE(in_order(r.out, {line("   ---- Statistics on F2/F2_max:"), line("   ---- E and E2 statistics:"),
                                 line("   . Mean squared normalized structure factor:  1.000"),
                                 line("   . Mean normalized structure factor:          0.999 (centro: <|E|>~0.80 ; "
                                      "non-centro : <|E|>~0.89)"),
                                 line("   . Current value of    <|E2-1|> = 0.091"),
                                 line("   >> Structure is probably acentric")}));
}
