// Whole-program runs of the space-group listing (LIST_SG and its filter words) and of the
// Laue-class listing (LIST_LAUE) typed at the prompt.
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

// Expected texts are written without the two-blank left margin of the output, which is added here.
// An empty-looking line of a listing is therefore line(" "), three blanks in all, and an index
// into an output line is 2 plus the place in the text counted from 0.
std::string line(const std::string& text) { return "  " + text; }

// The group lines of a listing (they alone hold "IT# ").
std::vector<std::string> group_lines(const std::string& out) {
    // Lines keep their margin and the order of the output, so front(), back() and an index refer
    // to the order of listing. An output without groups gives an empty vector.
    std::vector<std::string> found;
    for (const std::string& l : lines_of(out))
        if (l.find("     IT# ") != std::string::npos) found.push_back(l);
    return found;
}

// The International Tables number of a group line (columns 19-21 of the text).
int number_of(const std::string& group_line) { return std::stoi(group_line.substr(2 + 18, 3)); }

// Each call makes a folder of its own, so one run leaves nothing behind for the next. The script
// needs no newline at its end: the one before "xx" finishes its last command, and "xx" then leaves
// the prompt.
RunResult run(const std::string& script) {
    Folder dir;
    return dir.run({}, script + "\nxx\n");
}

TEST(LaueListing, ListsTheFourteenClasses) {
    const RunResult r = run("LIST_LAUE");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> rows = {
        "   [ 1]   triclinic                -1",
        "   [ 2]   monoclinic                2/m",
        "   [ 3]   orthorhombic              mmm",
        "   [ 4]   tetragonal                4/m",
        "   [ 5]   tetragonal                4/mmm",
        "   [ 6]   trigonal                  -3 (rhomb. axes)",
        "   [ 7]   trigonal                  -3 (hex. axes)",
        "   [ 8]   trigonal                  -3m (rhomb. axes)",
        "   [ 9]   trigonal                  -31m (hex. axes)",
        "   [10]   trigonal                  -3m1 (hex. axes)",
        "   [11]   hexagonal                 6/m (hex. axes)",
        "   [12]   hexagonal                 6/mmm (hex. axes)",
        "   [13]   cubic                     m-3",
        "   [14]   cubic                     m-3m",
    };
    // Heading, blank line and rows are joined into one text, so a missing, swapped or additional
    // row between them fails the check. The three-blank line is spelled out with its margin and
    // equals line(" ").
    std::string block = line("          Crystal system           Laue class") + "\n" + "   \n";
    for (const std::string& row : rows) block += line(row) + "\n";
    EXPECT_TRUE(holds(r.out, block)) << r.out;
}

TEST(SpaceGroupListing, ChiralListsTheSohnckeGroupsWithoutTheirMark) {
    const RunResult r = run("LIST_SG chiral");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, line(" ") + "\n" + line(">> LIST OF CHIRAL SPACE GROUPS:") + "\n" +
                                 line(" ------------------------------") + "\n" + line(" ") + "\n" +
                                 line("  . triclinic:") + "\n"))
        << r.out;
    const std::vector<std::string> groups = group_lines(r.out);
    // ASSERT rather than EXPECT, because front(), back() and groups[1] below need a filled vector.
    ASSERT_EQ(groups.size(), 65u);
    EXPECT_EQ(number_of(groups.front()), 1);
    EXPECT_EQ(number_of(groups.back()), 214);
    // Index 23 is the margin of 2 plus 21, the place right after the three-digit number. It lies
    // before the section sign, which takes two bytes in UTF-8, so byte index and column still
    // agree here.
    for (const std::string& g : groups) EXPECT_EQ(g[2 + 21], ' ') << g;  // no "+" in column 22
    EXPECT_EQ(groups.front(), line("        1     IT#   1       \xC2\xA7P 1         (-1)                [1]"));
    // The leading figure counts the lines shown while IT# is the table number: group 2 has an
    // inversion centre and is left out, so the second line holds group 3.
    EXPECT_EQ(groups[1], line("        2     IT#   3       \xC2\xA7P 1 2 1     (2/m)               [2]"));
    // The legend: the marks that were shown, the inversion-centre line, a line of one blank.
    EXPECT_EQ(count_of(r.out, line("     [+ chiral (Sohncke) space group]")), 0);
    // The legend explains the marks that occur in the listing. The chosen property needs no mark,
    // so its "+" line is missing, while "*" and the section sign still appear among the 65 groups.
    EXPECT_TRUE(holds(r.out, line(" ") + "\n" + line("     [* enantiomorphic space group]") + "\n" +
                                 line("     [\xC2\xA7 polar space group]") + "\n" + line(" ") + "\n" +
                                 line("     [:1 setting 1 with inversion center (-1) not at origin]") + "\n" +
                                 line(" ") + "\n" +
                                 line("     65 chiral space groups are listed (No inversion center / no mirror "
                                      "plane / no glide planes)") +
                                 "\n"))
        << r.out;
    // No lone A7 byte anywhere: every one belongs to a UTF-8 section sign.
    for (std::size_t at = r.out.find('\xA7'); at != std::string::npos; at = r.out.find('\xA7', at + 1))
        EXPECT_EQ(r.out[at - 1], '\xC2');
}

TEST(SpaceGroupListing, WithoutArgumentsAllGroupsUnderSevenTitles) {
    const RunResult r = run("LIST_SG");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  >> LIST OF SPACE GROUPS:"), line(" -------------------------"),
                                 line("  . triclinic:"), line("  . monoclinic:"), line("  . orthorhombic:"),
                                 line("  . tetragonal:"), line("  . trigonal:"), line("  . hexagonal:"),
                                 line("  . cubic:"), line("     [* enantiomorphic space group]"),
                                 line("     [+ chiral (Sohncke) space group]"), line("     [\xC2\xA7 polar space group]"),
                                 line("     [:1 setting 1 with inversion center (-1) not at origin]")}));
    const std::vector<std::string> groups = group_lines(r.out);
    ASSERT_EQ(groups.size(), 230u);
    // Group n must stand at index n - 1, which rules out gaps, duplicates and a changed order at
    // once.
    for (int n = 1; n <= 230; ++n) EXPECT_EQ(number_of(groups[static_cast<std::size_t>(n - 1)]), n);
    // Marks: 76 enantiomorphic and chiral, P 41; 221 none.
    EXPECT_EQ(groups[75], line("       76     IT#  76+     *\xC2\xA7P 41        (4/m)               [4]"));
    // A group without marks keeps blanks in their places, so its symbol still lines up with those
    // of marked groups.
    EXPECT_EQ(groups[220], line("      221     IT# 221        P m -3 m    (m-3m)              [m-3m]"));
    // The closing count belongs to a listing chosen by a property and must not follow the full
    // one.
    EXPECT_FALSE(holds(r.out, "chiral space groups are listed"));
}

TEST(SpaceGroupListing, RestrictingWordsAloneListNothing) {
    // The lattice letter narrows a choice made by other words but chooses no groups itself. Title
    // and closing legend line are still printed, without crystal-system titles or mark lines
    // between them.
    const RunResult r = run("LIST_SG c");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(group_lines(r.out).empty());
    EXPECT_FALSE(holds(r.out, "  . triclinic:"));
    EXPECT_TRUE(holds(r.out, line("  >> LIST OF SPACE GROUPS:") + "\n" + line(" -------------------------") + "\n" +
                                 line(" ") + "\n" +
                                 line("     [:1 setting 1 with inversion center (-1) not at origin]") + "\n" +
                                 line(" ") + "\n"))
        << r.out;
}

TEST(SpaceGroupListing, LaueClassWords) {
    const RunResult r4 = run("LIST_SG laue_4");
    std::vector<std::string> groups = group_lines(r4.out);
    ASSERT_EQ(groups.size(), 14u);
    // The 14 groups of class 4/m run without a gap from 75 to 75 + 13 = 88.
    for (std::size_t k = 0; k < groups.size(); ++k) EXPECT_EQ(number_of(groups[k]), 75 + static_cast<int>(k));

    const std::vector<std::string> six = group_lines(run("LIST_SG laue_6").out);
    EXPECT_EQ(six.size(), 6u);  // 143 to 148
    // Classes 6 and 7 are both -3 and differ in the axes alone, so the complete lines must match,
    // running numbers included.
    EXPECT_EQ(group_lines(run("LIST_SG laue_7").out), six);
    // Class 8 takes -31m and -3m1: the groups of classes 9 and 10 together.
    EXPECT_EQ(group_lines(run("LIST_SG laue_8").out).size(),
              group_lines(run("LIST_SG laue_9").out).size() + group_lines(run("LIST_SG laue_10").out).size());
}

TEST(SpaceGroupListing, PolarAndEnantiomorphicSummaries) {
    const RunResult p = run("LIST_SG polar");
    EXPECT_EQ(group_lines(p.out).size(), 68u);
    EXPECT_TRUE(holds(p.out, line(">> LIST OF POLAR  SPACE GROUPS:") + "\n" + line(" -----------------------------")));
    // The mark of the chosen property leaves the legend here too, as "+" does for the chiral
    // listing.
    EXPECT_FALSE(holds(p.out, "polar space group]"));
    EXPECT_TRUE(holds(p.out, line("     68 polar space groups are listed (non-centrosymmetric space groups "
                                  "containing mirror planes)")));
    const RunResult e = run("LIST_SG all enantio mult");
    const std::vector<std::string> groups = group_lines(e.out);
    EXPECT_EQ(groups.size(), 22u);
    EXPECT_TRUE(holds(e.out, line(">> LIST OF ENANTIOMORPHIC  SPACE GROUPS:")));
    // Compared with the full listing, the "*" of P 41 has become a blank while its "+" stays. The
    // added multiplicity is 4: four operations of point group 4 times one lattice point of a P
    // cell.
    EXPECT_EQ(groups.front(), line("        1     IT#  76+      \xC2\xA7P 41        (4/m)               [4]              "
                                   "mult.=  4"));
    // The summary counts pairs, so the 22 lines above give 22 / 2 = 11.
    EXPECT_TRUE(holds(e.out, line("     11 pairs of enantiomorphic space groups are listed (screw axes of opposite "
                                  "handedness)")));
}

TEST(SpaceGroupListing, CentricAndLatticeFilters) {
    std::vector<int> centric, acentric;
    for (const std::string& g : group_lines(run("LIST_SG cubic centric f").out)) centric.push_back(number_of(g));
    for (const std::string& g : group_lines(run("LIST_SG cubic acentric f").out)) acentric.push_back(number_of(g));
    // The words combine: cubic, with an inversion centre, F lattice. The two lists share no number
    // and together hold the 11 F-centred cubic groups, 6 centric and 5 acentric.
    EXPECT_EQ(centric, (std::vector<int>{202, 203, 225, 226, 227, 228}));
    EXPECT_EQ(acentric, (std::vector<int>{196, 209, 210, 216, 219}));
}

}  // namespace
