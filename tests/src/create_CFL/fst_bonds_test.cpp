// The built-in bond table of the viewer file and the element presence set that guards it:
// the table's counts and texts, the lines a few models give, and which types set which flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "src/create_CFL/fst.h"
#include "tests/base/output_lines.h"

namespace {

using namespace CREATE_FST;

// Builds presence sets from atom types and checks the bond table entries and CONN lines that
// follow from them. present() reduces each type with fst_species and records it; bond_lines()
// passes the set to append_bond_lines and splits the text into lines. The radius texts are shared
// state set by SET_RADIUS_TEXTS, so bond_lines() sets them before it asks for any line. The tests
// check the table itself, then the full output, then small models and single types.
PresenceSet present(const std::vector<std::string>& types) {
    PresenceSet set;
    for (const std::string& t : types) set.record(fst_species(t));
    return set;
}

// The POLY choice reaches append_bond_lines only through the shared radius texts. Setting them on
// every call also keeps the zero radius of an earlier POLY call out of this one.
std::vector<std::string> bond_lines(const std::vector<std::string>& types, bool no_h = false, bool poly = false) {
    SET_RADIUS_TEXTS(poly);
    FileLines out;
    append_bond_lines(out, present(types), no_h);
    return test_support::lines_of(out.text);
}

TEST(FstBondTable, GroupsCountsAndTexts) {
    // The size is a fatal check because the spot entries below index the table up to 212 and would
    // read past the end of a shorter one.
    ASSERT_EQ(BOND_TABLE.size(), 212u);
    const std::map<std::string, int> groups = {
        {"C", 10}, {"B", 4},  {"N", 3},  {"AL", 5}, {"AU", 6}, {"BA", 2}, {"CA", 2}, {"CD", 2}, {"CE", 2}, {"CL", 1},
        {"CO", 7}, {"CR", 6}, {"CU", 7}, {"CS", 2}, {"FE", 6}, {"HF", 6}, {"HG", 3}, {"I", 4},  {"IN", 6}, {"IR", 6},
        {"K", 3},  {"LI", 2}, {"MG", 6}, {"MN", 6}, {"MO", 7}, {"NA", 6}, {"ND", 6}, {"NI", 8}, {"O", 1},  {"P", 2},
        {"PD", 6}, {"PT", 7}, {"RE", 7}, {"RU", 7}, {"S", 2},  {"SB", 1}, {"SE", 1}, {"SI", 5}, {"SN", 7}, {"SR", 3},
        {"TI", 3}, {"U", 1},  {"V", 1},  {"Y", 6},  {"YB", 6}, {"ZN", 6}, {"ZR", 6}};
    std::map<std::string, int> counted;
    std::vector<std::string> self, hydrogen;
    std::string previous;
    int runs = 0;
    for (const BondEntry& e : BOND_TABLE) {
        ++counted[std::string(e.first)];
        // A group split in two would still have the right count in the map but would add a run, so
        // 47 runs for the 47 groups show that each one is contiguous.
        if (e.first != previous) ++runs;  // each group stands in one piece
        previous = std::string(e.first);
        if (e.first == e.second) self.emplace_back(e.first);
        if (e.hydrogen) hydrogen.push_back(std::string(e.first) + "-" + std::string(e.second));
        // Both symbols have a presence flag.
        EXPECT_TRUE(std::find(PRESENCE_SYMBOLS.begin(), PRESENCE_SYMBOLS.end(), e.first) != PRESENCE_SYMBOLS.end());
        EXPECT_TRUE(std::find(PRESENCE_SYMBOLS.begin(), PRESENCE_SYMBOLS.end(), e.second) != PRESENCE_SYMBOLS.end());
        // The SN texts are one character shorter than the others, since a single blank follows
        // their second symbol's field. Anything that relies on columns has to allow for it.
        EXPECT_EQ(bond_text(e).size(), e.first == "SN" ? 21u : 22u) << e.first << "-" << e.second;
    }
    EXPECT_EQ(counted, groups);
    EXPECT_EQ(runs, 47);
    EXPECT_EQ(self, (std::vector<std::string>{"C", "B", "N", "HG", "I", "SB", "SI"}));
    EXPECT_EQ(hydrogen, (std::vector<std::string>{"C-H", "N-H", "O-H", "SI-H"}));
    // There are more flags than groups because some elements, such as H and BR, occur only as the
    // second symbol of a bond.
    EXPECT_EQ(PRESENCE_SYMBOLS.size(), 50u);

    // Spot entries, numbered from 1, with their limit texts as written.
    struct Spot {
        int entry;
        const char* text;
    };
    for (const Spot s :
         {Spot{1, "CONN C   C   0.   1.7 "}, Spot{3, "CONN C   BR  0.   2.  "}, Spot{33, "CONN CD  O   0.   2.9 "},
          Spot{37, "CONN CL  O   0.   2.0 "}, Spot{74, "CONN HG  I   0.   3.5 "}, Spot{77, "CONN I   HG  0.   3.4 "},
          Spot{169, "CONN SI  SI  0.   2.4 "}, Spot{171, "CONN SI  H   0.   2.  "}, Spot{174, "CONN SN  C  0.   2.  "},
          Spot{183, "CONN SR  CL  0.   2.9 "}, Spot{212, "CONN ZR  SE  0.   2.6 "}})
        EXPECT_EQ(bond_text(BOND_TABLE[static_cast<std::size_t>(s.entry - 1)]), s.text) << s.entry;
}

TEST(FstBondTable, EveryEntryWithAllElementsPresent) {
    std::vector<std::string> all(PRESENCE_SYMBOLS.begin(), PRESENCE_SYMBOLS.end());
    const std::vector<std::string> lines = bond_lines(all);
    // With all flags set no entry is skipped, so line k belongs to entry k. The loop depends on
    // that, hence the fatal check.
    ASSERT_EQ(lines.size(), 212u);
    int radius_h = 0, sn = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const BondEntry& e = BOND_TABLE[k];
        EXPECT_EQ(lines[k], bond_text(e) + (e.hydrogen ? "RADIUS 0.5" : "RADIUS 1.0"));
        radius_h += lines[k].ends_with("RADIUS 0.5");
        if (e.first == "SN") {
            ++sn;
            EXPECT_EQ(lines[k].find("RADIUS"), 21u) << lines[k];
        }
    }
    EXPECT_EQ(radius_h, 4);
    EXPECT_EQ(sn, 7);
    // Index 170 is entry 171 of the list numbered from 1: the SI-H bond, one of the four with the
    // small radius.
    EXPECT_EQ(lines[170], "CONN SI  H   0.   2.  RADIUS 0.5");
    // With NO_H the four bonds to hydrogen go; with POLY the others take the zero radius.
    EXPECT_EQ(bond_lines(all, true).size(), 208u);
    const std::vector<std::string> poly = bond_lines(all, false, true);
    EXPECT_EQ(poly[0], "CONN C   C   0.   1.7 RADIUS 0.0");
    // The hydrogen radius is a text of its own, which POLY leaves at 0.5 while the others go to
    // 0.0.
    EXPECT_EQ(poly[9], "CONN C   H   0.   1.4 RADIUS 0.5");
}

TEST(FstBondTable, LinesOfSmallModels) {
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {{"Hg", "I"},
         {"CONN HG  HG  0.   3.0 RADIUS 1.0", "CONN HG  I   0.   3.5 RADIUS 1.0", "CONN I   I   0.   2.6 RADIUS 1.0",
          "CONN I   HG  0.   3.4 RADIUS 1.0"}},
        {{"Li", "O"}, {"CONN LI  O   0.   2.5 RADIUS 1.0"}},
        {{"Li"}, {}},
        {{"W", "O"}, {}},
        // Deuterium sets no hydrogen flag.
        {{"D", "C"}, {"CONN C   C   0.   1.7 RADIUS 1.0"}},
        {{"Re", "O"}, {"CONN RE  O   0.   2.6 RADIUS 1.0"}},
        {{"O", "Re", "N"},
         {"CONN N   N   0.   1.7 RADIUS 1.0", "CONN N   O   0.   1.7 RADIUS 1.0", "CONN RE  N   0.   2.6 RADIUS 1.0",
          "CONN RE  O   0.   2.6 RADIUS 1.0"}},
        {{"Sn", "C"}, {"CONN C   C   0.   1.7 RADIUS 1.0", "CONN SN  C  0.   2.  RADIUS 1.0"}},
        {{"N", "H", "O"},
         {"CONN N   N   0.   1.7 RADIUS 1.0", "CONN N   O   0.   1.7 RADIUS 1.0", "CONN N   H   0.   1.4 RADIUS 0.5",
          "CONN O   H   0.   1.4 RADIUS 0.5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(bond_lines(c.types), c.lines) << c.types.front();
}

TEST(FstPresenceSet, OnlyTheWholeSymbolSetsItsFlag) {
    struct Case {
        const char* type;
        const char* flag;  // nullptr: no flag at all
    };
    // A charge is removed in either spelling, so "Fe+3" and "Fe3+" both give FE, but a bare number
    // is not: "C1" sets nothing.
    for (const Case c : {Case{"Cl", "CL"}, Case{"cl", "CL"}, Case{"CL", "CL"}, Case{"Fe+3", "FE"}, Case{"Fe3+", "FE"},
                         Case{"Cu2+", "CU"}, Case{"Br", "BR"}, Case{"Na", "NA"}, Case{"Sn", "SN"}, Case{"C1", nullptr},
                         Case{"Ow", nullptr}, Case{"W", nullptr}, Case{"D", nullptr}, Case{"", nullptr}}) {
        const PresenceSet set = present({c.type});
        // The count is checked along with the flag, so that "Cl" setting C as well as CL would be
        // noticed.
        EXPECT_EQ(set.count(), c.flag == nullptr ? 0 : 1) << c.type;
        if (c.flag != nullptr) {
            EXPECT_TRUE(set.has(c.flag)) << c.type;
        }
    }
    // Ten atoms of one element set one flag.
    EXPECT_EQ(present(std::vector<std::string>(10, "C")).count(), 1);
}

}  // namespace
