// Whole-program runs of the reflection lists: a rule class and the absence violations typed at
// the prompt, the rule list, the refusals, and the lists of a command file each written into
// its own file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Adds the two-blank margin that console lines carry, so expected texts can be written without it.
// Rows of written files have no such margin and are compared bare.
std::string line(const std::string& text) { return "  " + text; }
// The echo the program prints for a typed line. answer_to uses it as the anchor for cutting one
// answer out of the session.
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }

// Reads from the shared test data folder. Tests write the text into their own run folder, so the
// lists made from it land there and the shared copy stays as it is.
std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// Every line ends with a newline, so keywords can be appended directly. No SPGR is given here: a
// test that needs a space group has to add it.
const std::string kModel = "CELL 10.512 8.934 16.287 90 103.45 90\nWAVE 0.71073\nFILE mono.hkl\n";

// The console lines between the echo of the typed line and the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& typed) {
    // The newline is part of the search, so a short command such as FIND_HKL_LIST 2 does not match
    // the echo of a longer one that begins the same way.
    const std::size_t from = out.find(input(typed) + "\n");
    // A marker rather than an empty list: a command that was never echoed then cannot pass for one
    // that printed nothing.
    if (from == std::string::npos) return {"<not typed>"};
    const std::size_t start = from + input(typed).size() + 1;
    // The prompt is searched for only after the echo, since earlier prompts stand before it. With
    // no later prompt, the answer runs to the end of the output. Anything printed before the > on
    // the prompt's own line stays in the answer as a last piece.
    const std::size_t end = out.find("> Enter keyword:", start);
    return lines_of(out.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Drops empty lines and lines of blanks only, among them a blank remainder of the prompt line left
// by answer_to, so that counts and whole-answer comparisons see only printed text.
std::vector<std::string> non_blank(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& l : lines)
        if (l.find_first_not_of(' ') != std::string::npos) kept.push_back(l);
    return kept;
}

}  // namespace

// The group's screw axis forbids 0k0 with odd k and its c glide forbids h0l with odd l. The first
// command looks at one rule class, the second at all the violations of the group.
TEST(HklListsCli, RuleClassAndAbsenceViolationsInTheMonoclinicGroup) {
    Folder dir;
    dir.write("mono.hkl", fixture("mono.hkl"));
    // SPGR has to come before ABSENT_HKL, which is refused without a group. The 2 after
    // FIND_HKL_LIST picks the rule shown as # 2 in the output.
    const RunResult r = dir.run({}, kModel + "SPGR P 1 21/c 1\nFIND_HKL_LIST 2 ALL OUT\nABSENT_HKL ALL WRITE\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> rule = answer_to(r.out, "FIND_HKL_LIST 2 ALL OUT");
    // The figures follow from the two rows, F2 3.00 and 1.00 with sigma 2.00 each: the mean is
    // 2.00, Rint is (1 + 1) / (3 + 1) = 50 %, sigma is sqrt(4 + 4) / 2 = 1.41, and the mean ratio
    // is (1.50 + 0.50) / 2 = 1.00. For the absences, 9 + 5 = 14 and 5 / 14 = 35.71 %.
    EXPECT_TRUE(in_order(r.out, {input("FIND_HKL_LIST 2 ALL OUT"),
                                 line("  ... Search for reflections:   0k0     k=2n+1  . 21  .  [# 2]"),
                                 line("       1       10     0   1   0      3.00      2.00      1.50"),
                                 line("       2       11     0   3   0      1.00      2.00      0.50"),
                                 line("  >>>> reflections :   0k0     k=2n+1  . 21  ."), line("    Criteria: no"),
                                 line("         . number of reflections:        2"), line("         . Rint     =    50.00"),
                                 line("         . <F2>     =     2.00"), line("         . <sig>    =     1.41"),
                                 line("         . <F2/sig> =     1.00"), input("ABSENT_HKL ALL WRITE"),
                                 line("  ... Search for observed absent reflections: "),
                                 line("   . Total number of reflections:                   14"),
                                 line("   . Number of authorized reflections:               9"),
                                 line("   . Number of systematic absence violations:        5 ( 35.71 %)"),
                                 line("     Criteria: no"), line("  > The mono_ABSENT.hkl file has been created.")}));
    const std::vector<std::string> written = lines_of(dir.text("mono_ABSENT.hkl"));
    // One row for each of the five violations counted on the console. The assertion ends the test
    // on a shorter file, before rows 0 and 3 are indexed.
    ASSERT_EQ(written.size(), 5u);
    // Fixed columns: three indices of 4, two values of 8 and a last field of 4 make 32.
    for (const std::string& l : written) EXPECT_EQ(l.size(), 32u) << l;
    EXPECT_EQ(written[0], "   0   1   0    3.00    2.00   0");
    // An h0l violation with odd l; its negative intensity does not keep it off the list.
    EXPECT_EQ(written[3], "   2   0   1   -1.00    2.00   0");  // as read
}

// LIST_EXTI is typed ahead of the model, so the rule list must work with no cell or reflection
// file loaded.
TEST(HklListsCli, RuleListAndTheHeadingOfAnObeyingClass) {
    Folder dir;
    dir.write("mono.hkl", fixture("mono.hkl"));
    const RunResult r = dir.run({}, "LIST_EXTI\n" + kModel + "FIND_HKL_LIST -2\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> rules = non_blank(answer_to(r.out, "LIST_EXTI"));
    ASSERT_EQ(rules.size(), 35u);
    EXPECT_EQ(rules[0], line("  #1  h00     h=2n+1  21 .  ."));
    // Index 9 holds rule 10, since the printed numbers start at 1. They are right-aligned, hence
    // one blank fewer before #10 than before #1.
    EXPECT_EQ(rules[9], line(" #10  hk0     h=2n+1  .  .  a"));
    // A negative number selects the reflections that obey the rule: -2 turns k=2n+1 into k=2n.
    EXPECT_TRUE(in_order(r.out, {input("FIND_HKL_LIST -2"), line("  ... Search for reflections:   0k0     k=2n  [# -2]"),
                                 line("         . number of reflections:        2")}));
}

TEST(HklListsCli, OnlyTheAbsenceListIsRefusedWithoutAGroupAndAStepOfZeroListsAll) {
    Folder dir;
    dir.write("mono.hkl", fixture("mono.hkl"));
    const RunResult r = dir.run({}, kModel + "ABSENT_HKL\nHKL_POS\nFIND_HKL_LIST 2 OUT_0 ALL\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The whole answer is compared, so the refusal must be the only text printed. The session goes
    // on to the next keywords and still ends with status 0.
    EXPECT_EQ(non_blank(answer_to(r.out, "ABSENT_HKL")),
              std::vector<std::string>{line("  !! SPGR keyword mandatory for the search absent reflections procedure !!")});
    // These nine are the positive intensities, a different count from the nine authorized
    // reflections of the monoclinic test.
    EXPECT_TRUE(in_order(r.out, {input("HKL_POS"), line("  ... Search for positive intensity reflections: "),
                                 line("   . Number of positive intensity reflections:        9")}));
    // OUT_0 must give the same two rows as OUT does in the first test, here with ALL typed after
    // it.
    EXPECT_TRUE(in_order(r.out, {input("FIND_HKL_LIST 2 OUT_0 ALL"),
                                 line("       1       10     0   1   0      3.00      2.00      1.50"),
                                 line("       2       11     0   3   0      1.00      2.00      0.50"),
                                 line("         . number of reflections:        2")}));
}

TEST(HklListsCli, ListsOfACommandFileEachGetTheirOwnFile) {
    Folder dir;
    dir.write("mono.hkl", fixture("mono.hkl"));
    // No SPGR here: these three lists do not need a group. Each file name is the stem of mono.hkl
    // plus a suffix of the list, with the rule number in the last one.
    dir.write("job.cfl", kModel + "HKL_POS WRITE\nHKL_NEG WRITE\nFIND_HKL_LIST 2 ALL WRITE\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines_of(dir.text("mono_POS.hkl")).size(), 9u);
    // The one negative intensity, as read.
    EXPECT_EQ(lines_of(dir.text("mono_NEG.hkl")),
              (std::vector<std::string>{"   2   0   1     -1.      2.   0"}));
    // These rows show two decimals where the negative list has a bare point, but the column widths
    // are the same.
    EXPECT_EQ(lines_of(dir.text("mono_exti_2.hkl")),
              (std::vector<std::string>{"   0   1   0    3.00    2.00   0", "   0   3   0    1.00    2.00   0"}));
    // Exactly one announcement for each file, so a list that writes again under another list's
    // name shows up.
    for (const char* name : {"mono_POS.hkl", "mono_NEG.hkl", "mono_exti_2.hkl"})
        EXPECT_EQ(count_of(r.out, line(std::string("  > The ") + name + " file has been created.")), 1) << name;
    EXPECT_FALSE(holds(r.out, "No reflection founded"));
}
