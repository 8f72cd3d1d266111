// The table of special Wyckoff positions: its rows, keys and counts, the rows whose texts are
// fixed, the form of every text, the multiplicity of every position against the orbit of its
// representative under the group of its setting, and the letters of one group's positions
// across its settings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/spacegroup_tables_groups.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tables;

// Keys and numbers of special positions of the 273 rows, in row order.
const std::array<std::pair<std::string_view, int>, 273> kRows = {{
    {"P 1", 0}, {"P -1", 8}, {"P 2", 4}, {"P 21", 0}, {"C 2", 2}, {"A 2", 2}, {"I 2", 2},
    {"P M", 2}, {"P C", 0}, {"C M", 1}, {"A M", 1}, {"I M", 1}, {"C C", 0}, {"P 2/M", 14},
    {"P 21/M", 5}, {"C 2/M", 9}, {"A 2/M", 9}, {"I 2/M", 9}, {"P 2/C", 6}, {"P 2/N", 6},
    {"P 2/A", 6}, {"P 21/C", 4}, {"P 21/N", 4}, {"P 21/A", 4}, {"C 2/C", 5}, {"A 2/N", 5},
    {"I 2/A", 5}, {"P 2 2 2", 20}, {"P 2 2 21", 4}, {"P 21 21 2", 2}, {"P 21 21 21", 0},
    {"C 2 2 21", 2}, {"C 2 2 2", 11}, {"F 2 2 2", 10}, {"I 2 2 2", 10}, {"I 21 21 21", 3},
    {"P M M 2", 8}, {"P M C 21", 2}, {"P C C 2", 4}, {"P M A 2", 3}, {"P C A 21", 0},
    {"P N C 2", 2}, {"P M N 21", 1}, {"P B A 2", 2}, {"P N A 21", 0}, {"P N N 2", 2},
    {"C M M 2", 5}, {"C M C 21", 1}, {"C C C 2", 3}, {"A M M 2", 5}, {"A B M 2", 3}, {"A M A 2", 2},
    {"A B A 2", 1}, {"F M M 2", 4}, {"F D D 2", 1}, {"I M M 2", 4}, {"I B A 2", 2}, {"I M A 2", 2},
    {"P M M M", 26}, {"P N N N:1", 12}, {"P N N N", 12}, {"P C C M", 17}, {"P B A N:1", 12},
    {"P B A N", 12}, {"P M M A", 11}, {"P N N A", 4}, {"P M N A", 8}, {"P C C A", 5},
    {"P B A M", 8}, {"P C C N", 4}, {"P B C M", 4}, {"P N N M", 7}, {"P M M N:1", 6},
    {"P M M N", 6}, {"P B C N", 3}, {"P B C A", 2}, {"P N M A", 3}, {"C M C M", 7}, {"C M C A", 6},
    {"C M M M", 17}, {"C C C M", 12}, {"C M M A", 14}, {"C C C A:1", 8}, {"C C C A", 8},
    {"F M M M", 15}, {"F D D D:1", 7}, {"F D D D", 7}, {"I M M M", 14}, {"I B A M", 10},
    {"I B C A", 5}, {"I M M A", 9}, {"P 4", 3}, {"P 41", 0}, {"P 42", 3}, {"P 43", 0}, {"I 4", 2},
    {"I 41", 1}, {"P -4", 7}, {"I -4", 6}, {"P 4/M", 11}, {"P 42/M", 10}, {"P 4/N:1", 6},
    {"P 4/N", 6}, {"P 42/N:1", 6}, {"P 42/N", 6}, {"I 4/M", 8}, {"I 41/A:1", 5}, {"I 41/A", 5},
    {"P 4 2 2", 15}, {"P 4 21 2", 6}, {"P 41 2 2", 3}, {"P 41 21 2", 1}, {"P 42 2 2", 15},
    {"P 42 21 2", 6}, {"P 43 2 2", 3}, {"P 43 21 2", 1}, {"I 4 2 2", 10}, {"I 41 2 2", 6},
    {"P 4 M M", 6}, {"P 4 B M", 3}, {"P 42 C M", 4}, {"P 42 N M", 3}, {"P 4 C C", 3},
    {"P 4 N C", 2}, {"P 42 M C", 5}, {"P 42 B C", 2}, {"I 4 M M", 4}, {"I 4 C M", 3},
    {"I 41 M D", 2}, {"I 41 C D", 1}, {"P -4 2 M", 14}, {"P -4 2 C", 13}, {"P -4 21 M", 5},
    {"P -4 21 C", 4}, {"P -4 M 2", 11}, {"P -4 C 2", 9}, {"P -4 B 2", 8}, {"P -4 N 2", 8},
    {"I -4 M 2", 9}, {"I -4 C 2", 8}, {"I -4 2 M", 9}, {"I -4 2 D", 4}, {"P 4/M M M", 20},
    {"P 4/M C C", 13}, {"P 4/N B M:1", 13}, {"P 4/N B M", 13}, {"P 4/N N C:1", 10},
    {"P 4/N N C", 10}, {"P 4/M B M", 11}, {"P 4/M N C", 8}, {"P 4/N M M:1", 10}, {"P 4/N M M", 10},
    {"P 4/N C C:1", 6}, {"P 4/N C C", 6}, {"P 42/M M C", 17}, {"P 42/M C M", 15},
    {"P 42/N B C:1", 10}, {"P 42/N B C", 10}, {"P 42/N N M:1", 13}, {"P 42/N N M", 13},
    {"P 42/M B C", 8}, {"P 42/M N M", 10}, {"P 42/N M C:1", 7}, {"P 42/N M C", 7},
    {"P 42/N C M:1", 9}, {"P 42/N C M", 9}, {"I 4/M M M", 14}, {"I 4/M C M", 12},
    {"I 41/A M D:1", 8}, {"I 41/A M D", 8}, {"I 41/A C D:1", 6}, {"I 41/A C D", 6}, {"P 3", 3},
    {"P 31", 0}, {"P 32", 0}, {"R 3", 1}, {"R 3:R", 1}, {"P -3", 6}, {"R -3", 5}, {"R -3:R", 5},
    {"P 3 1 2", 11}, {"P 3 2 1", 6}, {"P 31 1 2", 2}, {"P 31 2 1", 2}, {"P 32 1 2", 2},
    {"P 32 2 1", 2}, {"R 3 2", 5}, {"R 3 2:R", 5}, {"P 3 M 1", 4}, {"P 3 1 M", 3}, {"P 3 C 1", 3},
    {"P 3 1 C", 2}, {"R 3 M", 2}, {"R 3 M:R", 2}, {"R 3 C", 1}, {"R 3 C:R", 1}, {"P -3 1 M", 11},
    {"P -3 1 C", 8}, {"P -3 M 1", 9}, {"P -3 C 1", 6}, {"R -3 M", 8}, {"R -3 M:R", 8},
    {"R -3 C", 5}, {"R -3 C:R", 5}, {"P 6", 3}, {"P 61", 0}, {"P 65", 0}, {"P 62", 2}, {"P 64", 2},
    {"P 63", 2}, {"P -6", 11}, {"P 6/M", 11}, {"P 63/M", 8}, {"P 6 2 2", 13}, {"P 61 2 2", 2},
    {"P 65 2 2", 2}, {"P 62 2 2", 10}, {"P 64 2 2", 10}, {"P 63 2 2", 8}, {"P 6 M M", 5},
    {"P 6 C C", 3}, {"P 63 C M", 3}, {"P 63 M C", 3}, {"P -6 M 2", 14}, {"P -6 C 2", 11},
    {"P -6 2 M", 11}, {"P -6 2 C", 8}, {"P 6/M M M", 17}, {"P 6/M C C", 12}, {"P 63/M C M", 11},
    {"P 63/M M C", 11}, {"P 2 3", 9}, {"F 2 3", 7}, {"I 2 3", 5}, {"P 21 3", 1}, {"I 21 3", 2},
    {"P M -3", 11}, {"P N -3:1", 7}, {"P N -3", 7}, {"F M -3", 8}, {"F D -3:1", 6}, {"F D -3", 6},
    {"I M -3", 7}, {"P A -3", 3}, {"I A -3", 4}, {"P 4 3 2", 10}, {"P 42 3 2", 12}, {"F 4 3 2", 9},
    {"F 41 3 2", 7}, {"I 4 3 2", 9}, {"P 43 3 2", 4}, {"P 41 3 2", 4}, {"I 41 3 2", 8},
    {"P -4 3 M", 9}, {"F -4 3 M", 8}, {"I -4 3 M", 7}, {"P -4 3 N", 8}, {"F -4 3 C", 7},
    {"I -4 3 D", 4}, {"P M -3 M", 13}, {"P N -3 N:1", 8}, {"P N -3 N", 8}, {"P M -3 N", 11},
    {"P N -3 M:1", 11}, {"P N -3 M", 11}, {"F M -3 M", 11}, {"F M -3 C", 9}, {"F D -3 M:1", 8},
    {"F D -3 M", 8}, {"F D -3 C:1", 7}, {"F D -3 C", 7}, {"I M -3 M", 11}, {"I A -3 D", 7},
}};

// Rows whose texts are fixed as written.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kFixedRows = {
    {"P -1", {"0,0,0", "0,0,1/2", "0,1/2,0", "1/2,0,0", "1/2,1/2,0", "1/2,0,1/2", "0,1/2,1/2", "1/2,1/2,1/2"}},
    {"P 2/N", {"0,0,0", "0,1/2,1/2", "0,1/2,0", "0,0,1/2", "3/4,y,3/4", "3/4,y,1/4"}},
    {"P 21 21 21", {}},
    {"P M M M", {"0,0,0", "1/2,0,0", "0,0,1/2", "1/2,0,1/2", "0,1/2,0", "1/2,1/2,0", "0,1/2,1/2", "1/2,1/2,1/2", "x,0,0", "x,0,1/2", "x,1/2,0", "x,1/2,1/2", "0,y,0", "0,y,1/2", "1/2,y,0", "1/2,y,1/2", "0,0,z", "0,1/2,z", "1/2,0,z", "1/2,1/2,z", "0,y,z", "1/2,y,z", "x,0,z", "x,1/2,z", "x,y,0", "x,y,1/2"}},
    {"C C C A:1", {"0,0,0", "0,0,1/2", "1/4,0,1/4", "0,1/4,1/4", "x,0,0", "0,y,0", "0,0,z", "1/4,1/4,z"}},
    {"C C C A", {"0,1/4,1/4", "0,1/4,3/4", "1/4,3/4,0", "0,0,0", "x,1/4,1/4", "0,y,1/4", "0,1/4,z", "1/4,0,z"}},
    {"P 4/N", {"1/4,3/4,0", "1/4,3/4,1/2", "1/4,1/4,z", "0,0,0", "0,0,1/2", "1/4,3/4,z"}},
    {"P 42/N:1", {"0,0,0", "0,0,1/2", "1/4,1/4,1/4", "1/4,1/4,3/4", "0,1/2,z", "0,0,z"}},
    {"P 42/N", {"1/4,1/4,1/4", "1/4,1/4,3/4", "0,0,0", "0,0,1/2", "3/4,1/4,z", "1/4,1/4,z"}},
    {"P 4 2 2", {"0,0,0", "0,0,1/2", "1/2,1/2,0", "1/2,1/2,1/2", "1/2,0,0", "1/2,0,1/2", "0,0,z", "1/2,1/2,z", "0,1/2,z", "x,x,0", "x,x,1/2", "x,0,0", "x,1/2,1/2", "x,0,1/2", "x,1/2,0"}},
    {"P 4 B M", {"0,0,z", "0,1/2,z", "x,x+1/2,z"}},
    {"P -4 2 M", {"0,0,0", "1/2,1/2,1/2", "0,0,1/2", "1/2,1/2,0", "1/2,0,0", "1/2,0,1/2", "0,0,z", "1/2,1/2,z", "x,0,0", "x,1/2,1/2", "x,0,1/2", "x,1/2,0", "0,1/2,z", "x,x,z"}},
    {"P 4/N B M", {"1/4,1/4,0", "1/4,1/4,1/2", "3/4,1/4,0", "3/4,1/4,1/2", "0,0,0", "0,0,1/2", "1/4,1/4,z", "3/4,1/4,z", "x,x,0", "x,x,1/2", "x,1/4,0", "x,1/4,1/2", "x,-x,z"}},
    {"P 4/N N C:1", {"0,0,0", "0,0,1/2", "1/2,0,0", "1/2,0,1/4", "0,0,z", "1/4,1/4,1/4", "1/2,0,z", "x,x,0", "x,0,0", "x,0,1/2"}},
    {"P 4/N N C", {"1/4,1/4,1/4", "1/4,1/4,3/4", "1/4,3/4,3/4", "1/4,3/4,0", "1/4,1/4,z", "0,0,0", "1/4,3/4,z", "x,x,1/4", "x,1/4,1/4", "x,3/4,1/4"}},
    {"P 4/M B M", {"0,0,0", "0,0,1/2", "0,1/2,1/2", "0,1/2,0", "0,0,z", "0,1/2,z", "x,x+1/2,0", "x,x+1/2,1/2", "x,y,0", "x,y,1/2", "x,x+1/2,z"}},
    {"P 42/N N M:1", {"0,0,0", "0,0,1/2", "0,1/2,0", "0,1/2,1/4", "1/4,1/4,1/4", "3/4,3/4,3/4", "0,0,z", "0,1/2,z", "x,0,0", "x,0,1/2", "x,x+1/2,1/4", "x,x+1/2,3/4", "x,x,z"}},
    {"R 3", {"0,0,z"}},
    {"R 3:R", {"x,x,x"}},
    {"R -3", {"0,0,0", "0,0,1/2", "0,0,z", "1/2,0,1/2", "1/2,0,0"}},
    {"R -3:R", {"0,0,0", "1/2,1/2,1/2", "x,x,x", "1/2,0,0", "0,1/2,1/2"}},
    {"R -3 M", {"0,0,0", "0,0,1/2", "0,0,z", "1/2,0,1/2", "1/2,0,0", "x,0,0", "x,0,1/2", "x,-x,z"}},
    {"R -3 M:R", {"0,0,0", "1/2,1/2,1/2", "x,x,x", "1/2,0,0", "0,1/2,1/2", "x,-x,0", "x,-x,1/2", "x,x,z"}},
    {"P 6 2 2", {"0,0,0", "0,0,1/2", "1/3,2/3,0", "1/3,2/3,1/2", "0,0,z", "1/2,0,0", "1/2,0,1/2", "1/3,2/3,z", "1/2,0,z", "x,0,0", "x,0,1/2", "x,-x,0", "x,-x,1/2"}},
    {"P 62 2 2", {"0,0,0", "0,0,1/2", "1/2,0,0", "1/2,0,1/2", "0,0,z", "1/2,0,z", "x,0,0", "x,0,1/2", "x,2x,0", "x,2x,1/2"}},
    {"P 64 2 2", {"0,0,0", "0,0,1/2", "1/2,0,0", "1/2,0,1/2", "0,0,z", "1/2,0,z", "x,0,0", "x,0,1/2", "x,2x,0", "x,2x,1/2"}},
    {"P 6/M M M", {"0,0,0", "0,0,1/2", "1/3,2/3,0", "1/3,2/3,1/2", "0,0,z", "1/2,0,0", "1/2,0,1/2", "1/3,2/3,z", "1/2,0,z", "x,0,0", "x,0,1/2", "x,2x,0", "x,2x,1/2", "x,0,z", "x,2x,z", "x,y,0", "x,y,1/2"}},
    {"F 4 3 2", {"0,0,0", "1/2,1/2,1/2", "1/4,1/4,1/4", "0,1/4,1/4", "x,0,0", "x,x,x", "x,1/4,1/4", "0,y,y", "1/2,y,y"}},
    {"F D -3 M:1", {"0,0,0", "1/2,1/2,1/2", "1/8,1/8,1/8", "5/8,5/8,5/8", "x,x,x", "x,0,0", "x,x,z", "1/8,y,-y+1/4"}},
    {"F D -3 M", {"1/8,1/8,1/8", "3/8,3/8,3/8", "0,0,0", "1/2,1/2,1/2", "x,x,x", "x,1/8,1/8", "x,x,z", "0,y,-y"}},
};

// Fills both tables before each test, since the Wyckoff rows are tied to their groups through the
// settings table. Tests may run in any order, because filling a table that is already filled keeps
// its rows.
class WyckoffTable : public ::testing::Test {
protected:
    void SetUp() override {
        Fill_Setting_Table();
        Fill_Wyckoff_Table();
    }
};

// The first row whose key equals the symbol, as the space-group constructor searches; 0 when
// none.
int find_row(std::string_view symbol) {
    // The result is a row number counted from 1, which leaves 0 free for "not found". Callers must
    // therefore rule out 0 before they subtract one to index Wyckoff_Table.
    for (std::size_t n = 0; n < Wyckoff_Table.size(); ++n)
        if (Wyckoff_Table[n].HM_SYMBOL == symbol) return static_cast<int>(n) + 1;
    return 0;
}

// The first settings row of a symbol; 0 when none.
int settings_row(std::string_view symbol) {
    // Several settings rows can carry the same symbol, and the lowest one wins. The result also
    // indexes the reference groups, again after subtracting one.
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).HM_Symbol == symbol) return i;
    return 0;
}

TEST(WyckoffTableFill, FirstFillAllocatesAndLaterFillsKeepTheRows) {
    // Other tests in the same program may have filled the table already, so it is released first
    // to make the next fill a real first fill.
    Remove_Wyckoff_Table();
    ASSERT_TRUE(Wyckoff_Table.empty());
    Fill_Wyckoff_Table();
    ASSERT_EQ(Wyckoff_Table.size(), 273u);
    // A full copy is kept for comparing contents, because it outlives the release further down.
    // The raw pointer beside it serves another purpose: if it is unchanged after the second fill,
    // the storage was not allocated again.
    const std::vector<Wyckoff_Table_Record> first = Wyckoff_Table;
    const Wyckoff_Table_Record* storage = Wyckoff_Table.data();
    Fill_Wyckoff_Table();
    EXPECT_EQ(Wyckoff_Table.data(), storage);
    ASSERT_EQ(Wyckoff_Table.size(), 273u);
    for (std::size_t n = 0; n < first.size(); ++n) {
        EXPECT_EQ(Wyckoff_Table[n].HM_SYMBOL, first[n].HM_SYMBOL);
        EXPECT_EQ(Wyckoff_Table[n].NUM_SITES, first[n].NUM_SITES);
        EXPECT_EQ(Wyckoff_Table[n].SITE_COORD, first[n].SITE_COORD);
    }
    // Released and filled again: the same rows.
    Remove_Wyckoff_Table();
    Fill_Wyckoff_Table();
    ASSERT_EQ(Wyckoff_Table.size(), 273u);
    // Index 58 is row 59, the row with all 26 positions in use, so a refill that lost or shifted
    // texts would show here.
    EXPECT_EQ(Wyckoff_Table[58].HM_SYMBOL, "P M M M");
    EXPECT_EQ(Wyckoff_Table[58].SITE_COORD, first[58].SITE_COORD);
}

TEST_F(WyckoffTable, KeysAndCountsOfEveryRow) {
    int total = 0;
    // Starting from 0 makes the first row's group number 1 at most, as each row may keep the
    // number of the row before or go up by one.
    int last_number = 0;
    std::set<std::string> keys;
    for (std::size_t n = 0; n < kRows.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(n + 1));
        const Wyckoff_Table_Record& row = Wyckoff_Table[n];
        EXPECT_EQ(row.HM_SYMBOL, kRows[n].first);
        EXPECT_EQ(row.NUM_SITES, kRows[n].second);
        total += row.NUM_SITES;
        // The insertion reports false when the key is already in the set. A repeated key would
        // make the later row unreachable, because searches stop at the first match.
        EXPECT_TRUE(keys.insert(row.HM_SYMBOL).second) << "repeated key " << row.HM_SYMBOL;
        // Each key is the settings table's symbol of the setting, and the rows follow the
        // group numbers.
        const int s = settings_row(row.HM_SYMBOL);
        // Setting_Row is read with this number on the next line, so a key without a settings row
        // has to end the test here.
        ASSERT_GT(s, 0) << row.HM_SYMBOL << " is no settings symbol";
        const int number = Setting_Row(s).Group_Number;
        EXPECT_TRUE(number == last_number || number == last_number + 1) << row.HM_SYMBOL;
        last_number = number;
        // A search for the key finds its own row.
        EXPECT_EQ(find_row(row.HM_SYMBOL), static_cast<int>(n) + 1);
    }
    // Since the number never rises by more than one per row, ending at 230 means that every group
    // from 1 to 230 has at least one row.
    EXPECT_EQ(last_number, 230);
    // The sum over all rows guards the expected list as well: a count changed by mistake in both
    // places would still move the total.
    EXPECT_EQ(total, 1783);
}

TEST_F(WyckoffTable, FixedRowsAsWritten) {
    for (const auto& [key, texts] : kFixedRows) {
        SCOPED_TRACE(std::string(key));
        const int n = find_row(key);
        // The fatal form is needed because n - 1 is used as an index below; with n equal to 0 it
        // would wrap to a huge value.
        ASSERT_GT(n, 0);
        const Wyckoff_Table_Record& row = Wyckoff_Table[static_cast<std::size_t>(n - 1)];
        // Texts are compared letter by letter only once the counts agree. Position k has the
        // letter 'a' + k, so index 0 is letter a.
        ASSERT_EQ(row.NUM_SITES, static_cast<int>(texts.size()));
        for (std::size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(row.SITE_COORD[k], texts[k]) << "letter " << char('a' + k);
    }
    // Keeps the list of fixed rows itself from losing an entry unnoticed, as the loop above would
    // simply run fewer times.
    EXPECT_EQ(kFixedRows.size(), 30u);
}

TEST_F(WyckoffTable, SpotRowsAndSymbolsThatAreNoKeys) {
    const Wyckoff_Table_Record& pmmm = Wyckoff_Table[static_cast<std::size_t>(find_row("P M M M") - 1)];
    EXPECT_EQ(pmmm.NUM_SITES, 26);
    // Index 25 is the last of the 26 text slots, letter z, and this is the row that fills it.
    EXPECT_EQ(pmmm.SITE_COORD[25], "x,y,1/2");
    EXPECT_EQ(Wyckoff_Table[static_cast<std::size_t>(find_row("P 21 21 21") - 1)].NUM_SITES, 0);
    // Origin choices and axes are rows of their own.
    const auto& fd1 = Wyckoff_Table[static_cast<std::size_t>(find_row("F D -3 M:1") - 1)];
    const auto& fd2 = Wyckoff_Table[static_cast<std::size_t>(find_row("F D -3 M") - 1)];
    // The same position has different coordinates in the two origin choices. The shift of -1/8
    // along each axis takes 0,0,0 to 7/8,7/8,7/8, which the inversion at the second origin turns
    // into 1/8,1/8,1/8.
    EXPECT_EQ(fd1.SITE_COORD[0], "0,0,0");
    EXPECT_EQ(fd2.SITE_COORD[0], "1/8,1/8,1/8");
    EXPECT_NE(find_row("R 3"), find_row("R 3:R"));
    EXPECT_NE(find_row("R -3 M"), find_row("R -3 M:R"));
    // Rows filled from the reference libraries, one per kind of setting.
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> spots = {
        {"P 2/C", {"0,0,0", "1/2,1/2,0", "0,1/2,0", "1/2,0,0", "0,y,1/4", "1/2,y,1/4"}},
        {"I 2/A", {"0,0,0", "0,1/2,0", "3/4,1/4,3/4", "1/4,1/4,3/4", "1/4,y,0"}},
        {"P 21/N", {"0,0,0", "0,0,1/2", "1/2,0,1/2", "1/2,0,0"}},
        {"P N N N:1", {"0,0,0", "1/2,0,0", "0,0,1/2", "0,1/2,0", "1/4,1/4,1/4", "3/4,3/4,3/4", "x,0,0", "x,0,1/2",
                       "0,y,0", "1/2,y,0", "0,0,z", "0,1/2,z"}},
        {"I 41/A M D:1", {"0,0,0", "0,0,1/2", "0,1/4,1/8", "0,1/4,5/8", "0,0,z", "x,1/4,1/8", "x,x,0", "0,y,z"}},
        {"R 3 M:R", {"x,x,x", "x,x,z"}},
        {"P -6 M 2", {"0,0,0", "0,0,1/2", "1/3,2/3,0", "1/3,2/3,1/2", "2/3,1/3,0", "2/3,1/3,1/2", "0,0,z",
                      "1/3,2/3,z", "2/3,1/3,z", "x,-x,0", "x,-x,1/2", "x,y,0", "x,y,1/2", "x,-x,z"}},
        {"I A -3 D", {"0,0,0", "1/8,1/8,1/8", "1/8,0,1/4", "3/8,0,1/4", "x,x,x", "x,0,1/4", "1/8,y,-y+1/4"}},
    };
    for (const auto& [key, texts] : spots) {
        SCOPED_TRACE(std::string(key));
        const int n = find_row(key);
        ASSERT_GT(n, 0);
        const Wyckoff_Table_Record& row = Wyckoff_Table[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(row.NUM_SITES, static_cast<int>(texts.size()));
        for (std::size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(row.SITE_COORD[k], texts[k]);
    }
    // Other symbols of tabulated settings find no row: full monoclinic symbols, other axes,
    // symbols without the bar, lower case, a symbol with a trailing blank part.
    for (std::string_view symbol : {"P 1 2/M 1", "P 1 1 2/M", "C 1 2/C 1", "P 21/B", "P M 3 M", "p m m m", "P M M M:1", ""})
        EXPECT_EQ(find_row(symbol), 0) << symbol;
}

TEST_F(WyckoffTable, EveryTextIsATripletOfTheUsualForms) {
    // The component forms of the texts: constants, coordinates, coordinates with a constant.
    const std::set<std::string> forms = {"0", "1/2", "1/4", "3/4", "1/3", "2/3", "1/6", "5/6", "1/8", "3/8",
                                         "5/8", "7/8", "x", "y", "z", "-x", "-y", "2x", "x+1/2", "x+1/4",
                                         "y+1/2", "y+1/4", "-x+1/2", "-y+1/2", "-y+1/4"};
    for (const Wyckoff_Table_Record& row : Wyckoff_Table) {
        SCOPED_TRACE(row.HM_SYMBOL);
        EXPECT_LE(row.HM_SYMBOL.size(), Setting_HM_Length);
        ASSERT_GE(row.NUM_SITES, 0);
        ASSERT_LE(row.NUM_SITES, 26);
        // All 26 slots are visited, not just those in use, because the slots after NUM_SITES must
        // be empty. For "P -1" with 8 positions, slots 8 to 25 have to be blank.
        for (int k = 0; k < 26; ++k) {
            const std::string& text = row.SITE_COORD[static_cast<std::size_t>(k)];
            if (k >= row.NUM_SITES) {
                EXPECT_TRUE(text.empty()) << "text after the last: " << text;
                continue;
            }
            ASSERT_FALSE(text.empty()) << "blank text " << k + 1;
            // The longest spelling in use, such as "1/8,y,-y+1/4", has exactly 12 characters.
            EXPECT_LE(text.size(), 12u) << text;
            std::vector<std::string> parts;
            std::stringstream s(text);
            // Splitting at commas drops an empty part at the very end, so "x,y," yields two parts
            // and fails the count of three that follows.
            for (std::string part; std::getline(s, part, ',');) parts.push_back(part);
            ASSERT_EQ(parts.size(), 3u) << text;
            for (const std::string& part : parts) EXPECT_TRUE(forms.count(part)) << text;

            // Read as an operator: no error without the determinant test, and the matrix of a
            // special position is singular (the test, when made, flags it).
            SpaceGroup_Tools::Rot3 r{};
            SpaceGroup_Tools::Vec3 t{};
            // The last argument switches the determinant test off. A position such as "x,0,0" has
            // two zero rows and so determinant 0, which would otherwise count as an error.
            SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, r, t, false);
            EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << text << SpaceGroup_Tools::Err_SpaceGroup_Mess;
            // Reading the same text with the determinant test must fail. The order of the two
            // calls matters, since both report through the same flag and message, and the first
            // result has to be checked before this call replaces it.
            SpaceGroup_Tools::Read_SymOp_Text(text, 1, r, t);
            EXPECT_TRUE(SpaceGroup_Tools::Err_SpaceGroup) << text;
            // Only the padding at the end is trimmed off; the leading blank is part of the
            // message.
            EXPECT_EQ(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess), " The above operator is wrong: " + text);
        }
    }
}

// Multiplicities of every position from the reference library, one line per row.
struct ReferenceRow {
    // Position in the Wyckoff table counted from 1, not a row of the settings table.
    int row = 0;
    int order = 0;
    // One value per special position, in letter order; the general position is not listed, its
    // multiplicity being the order.
    std::vector<int> multiplicities;
};

// Reads lines made of the row, the group order, a count n and then n multiplicities. A missing or
// malformed file throws, so that the tests cannot pass on an empty reference.
std::vector<ReferenceRow> load_multiplicities() {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/spacegroup_wyckoff_multiplicities.txt");
    if (!in) throw std::runtime_error("missing spacegroup_wyckoff_multiplicities.txt");
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with a hash sign hold no data.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        ReferenceRow r;
        int n = 0;
        s >> r.row >> r.order >> n;
        // The count is read first so that the loop below knows how many values to take. A group
        // without special positions has n = 0 and leaves the vector empty, which is valid.
        r.multiplicities.resize(static_cast<std::size_t>(n));
        for (int& m : r.multiplicities) s >> m;
        // One test after all the reads is enough, because a failed extraction leaves the stream in
        // a failed state. A line with fewer values than its count promises ends up here.
        if (!s) throw std::runtime_error("bad line in spacegroup_wyckoff_multiplicities.txt: " + line);
        rows.push_back(r);
    }
    return rows;
}

// The number of distinct points, modulo lattice translations, that the operators make of the
// point p. Points are held exactly in units of 1/(24*97): the texts' constants are multiples
// of 1/24, and parameters that are no multiple of 1/24 keep the point off every symmetry
// element it does not lie on by its form.
constexpr int kUnit = 24 * 97;

// Applies every operator to the point and counts the different results. Operators that leave the
// point in place add nothing new: under "P -1" the point 0,0,0 gives 1, while a point in general
// position gives 2.
int orbit_size(const std::set<sg_test::Op>& group, const std::array<long, 3>& p) {
    std::set<std::array<long, 3>> images;
    for (const sg_test::Op& g : group) {
        std::array<long, 3> q{};
        for (int i = 0; i < 3; ++i) {
            // The operator's translation is in 24ths, and 97 units make one 24th.
            long v = static_cast<long>(g.t[i]) * 97;
            for (int j = 0; j < 3; ++j) v += g.r[i][j] * p[j];
            // The remainder of a negative number is negative in C++, so the cell length is added
            // and the remainder taken again. For example -97 becomes 2231, the same point as
            // 23/24.
            q[i] = ((v % kUnit) + kUnit) % kUnit;
        }
        images.insert(q);
    }
    return static_cast<int>(images.size());
}

TEST_F(WyckoffTable, OrbitOfEveryRepresentativeHasTheReferenceMultiplicity) {
    const std::vector<sg_test::RefGroup> groups = sg_test::load_reference_groups();
    const std::vector<ReferenceRow> reference = load_multiplicities();
    ASSERT_EQ(reference.size(), 273u);
    // Two parameter sets, in units of 1/2328, make an accidental coincidence show up: a point that
    // happened to lie on a further symmetry element for one set would give too small an orbit.
    // None of the six numbers is a multiple of 97, so none falls on a 24th.
    const std::array<std::array<long, 3>, 2> parameters = {{{101, 211, 307}, {523, 1013, 1409}}};
    for (std::size_t n = 0; n < reference.size(); ++n) {
        const Wyckoff_Table_Record& row = Wyckoff_Table[n];
        SCOPED_TRACE(row.HM_SYMBOL);
        // The reference lines are used by index from here on, so they must follow the row order of
        // the Wyckoff table.
        ASSERT_EQ(reference[n].row, static_cast<int>(n) + 1);
        ASSERT_EQ(static_cast<int>(reference[n].multiplicities.size()), row.NUM_SITES);
        const int s = settings_row(row.HM_SYMBOL);
        ASSERT_GT(s, 0);
        // The Wyckoff and settings tables have different row numbers, so the group is found
        // through the symbol and its settings row, and the next line confirms that the list of
        // groups is indexed by that row.
        const sg_test::RefGroup& ref = groups[static_cast<std::size_t>(s - 1)];
        ASSERT_EQ(ref.row, s);
        const std::set<sg_test::Op> group = ref.all();
        // The multiplicities are only meaningful if the file and the reference group agree on the
        // number of operators, lattice centring included.
        ASSERT_EQ(static_cast<int>(group.size()), reference[n].order);

        // The general position has the order of the group as its multiplicity.
        EXPECT_EQ(orbit_size(group, parameters[0]), reference[n].order);
        int last = 0;
        for (int k = 0; k < row.NUM_SITES; ++k) {
            const std::string& text = row.SITE_COORD[static_cast<std::size_t>(k)];
            SpaceGroup_Tools::Rot3 r{};
            SpaceGroup_Tools::Vec3 t{};
            SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, r, t, false);
            for (const auto& param : parameters) {
                std::array<long, 3> p{};
                for (int i = 0; i < 3; ++i) {
                    // Rounding recovers the exact whole number from the floating-point constant:
                    // 1/3 becomes 776 units and 1/8 becomes 291.
                    p[i] = std::lround(t[i] * kUnit);
                    // Adds the free part, so a component "x+1/2" with x = 101 becomes 1164 + 101 =
                    // 1265.
                    for (int j = 0; j < 3; ++j) p[i] += r[i][j] * param[j];
                }
                EXPECT_EQ(orbit_size(group, p), reference[n].multiplicities[static_cast<std::size_t>(k)])
                    << "letter " << char('a' + k) << " " << text;
            }
            // Letters run from the smallest multiplicity up.
            EXPECT_GE(reference[n].multiplicities[static_cast<std::size_t>(k)], last) << text;
            last = reference[n].multiplicities[static_cast<std::size_t>(k)];
        }
    }
}

// Changes of setting between rows of one group: the coordinates in the second row's setting
// are M x + t of those in the first's. Origin choice 1 to 2 (a shift), rhombohedral to
// hexagonal axes (obverse), and monoclinic cell choices 2 and 3 to cell choice 1.
struct SettingChange {
    // Both names are keys of the Wyckoff table, so a key renamed there has to be renamed here as
    // well.
    std::string_view from, to;
    std::array<std::array<double, 3>, 3> m;
    // The shift is added after the matrix has been applied and is a fraction of the second
    // setting's cell.
    std::array<double, 3> t;
};

// The shift decides which letter a point lands on, so its signs matter. For "P 42/N:1" the point
// 0,0,0 goes to 3/4,3/4,3/4, the inverse of letter a at 1/4,1/4,1/4; with +1/4 along z it would go
// to 3/4,3/4,1/4, the inverse of letter b.
const std::vector<SettingChange> kSettingChanges = {
    {"P N N N:1", "P N N N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 1.0 / 4}},
    {"P B A N:1", "P B A N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 0}},
    {"P M M N:1", "P M M N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 0}},
    {"C C C A:1", "C C C A", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 2, 1.0 / 4, -1.0 / 4}},
    {"F D D D:1", "F D D D", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 8, -1.0 / 8, -1.0 / 8}},
    {"P 4/N:1", "P 4/N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, 0}},
    {"P 42/N:1", "P 42/N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 4, -1.0 / 4, -1.0 / 4}},
    {"I 41/A:1", "I 41/A", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, -1.0 / 4, -1.0 / 8}},
    {"P 4/N B M:1", "P 4/N B M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 0}},
    {"P 4/N N C:1", "P 4/N N C", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 1.0 / 4}},
    {"P 4/N M M:1", "P 4/N M M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, 0}},
    {"P 4/N C C:1", "P 4/N C C", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, 0}},
    {"P 42/N B C:1", "P 42/N B C", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, -1.0 / 4}},
    {"P 42/N N M:1", "P 42/N N M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 4, 1.0 / 4, -1.0 / 4}},
    {"P 42/N M C:1", "P 42/N M C", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, 1.0 / 4}},
    {"P 42/N C M:1", "P 42/N C M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, -1.0 / 4, -1.0 / 4}},
    {"I 41/A M D:1", "I 41/A M D", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 2, -1.0 / 4, 3.0 / 8}},
    {"I 41/A C D:1", "I 41/A C D", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 2, -1.0 / 4, 3.0 / 8}},
    {"R 3:R", "R 3", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R -3:R", "R -3", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R 3 2:R", "R 3 2", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R 3 M:R", "R 3 M", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R 3 C:R", "R 3 C", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R -3 M:R", "R -3 M", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"R -3 C:R", "R -3 C", {{{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}}, {0, 0, 0}},
    {"P N -3:1", "P N -3", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 4, -1.0 / 4, -1.0 / 4}},
    {"F D -3:1", "F D -3", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 8, -1.0 / 8, -1.0 / 8}},
    {"P N -3 N:1", "P N -3 N", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 4, 1.0 / 4, 1.0 / 4}},
    {"P N -3 M:1", "P N -3 M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 4, -1.0 / 4, -1.0 / 4}},
    {"F D -3 M:1", "F D -3 M", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-1.0 / 8, -1.0 / 8, -1.0 / 8}},
    {"F D -3 C:1", "F D -3 C", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1.0 / 8, 1.0 / 8, 1.0 / 8}},
    {"A 2", "C 2", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"I 2", "C 2", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
    {"A M", "C M", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"I M", "C M", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
    {"A 2/M", "C 2/M", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"I 2/M", "C 2/M", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
    {"P 2/N", "P 2/C", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"P 2/A", "P 2/C", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
    {"P 21/N", "P 21/C", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"P 21/A", "P 21/C", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
    {"A 2/N", "C 2/C", {{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0, 0, 0}},
    {"I 2/A", "C 2/C", {{{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}}, {0, 0, 0}},
};
// A representative as read: the rotation and translation of its text.
struct Representative {
    // Element r[i][j] is the factor of coordinate j in component i. For "x,2x,0" the first column
    // holds 1, 2 and 0, the other columns are zero, and so is the translation.
    SpaceGroup_Tools::Rot3 r{};
    SpaceGroup_Tools::Vec3 t{};
};

Representative read_representative(const std::string& text) {
    Representative w;
    // The determinant test stays off, as the matrix of a special position is singular.
    SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, w.r, w.t, false);
    return w;
}

// Rounding down rather than toward zero brings negative values into the cell too: -0.25 becomes
// 0.75.
double frac_part(double v) { return v - std::floor(v); }

bool near_lattice(double v) {
    // The small offset moves values just below a whole number to just above it, so one comparison
    // covers both sides. With v = -0.00000005 the fraction is 0.00000005, not nearly 1. The net
    // tolerance is 1e-7 either way.
    const double f = frac_part(v + 1e-7);
    return f < 2e-7;
}

// Whether the point v (reduced into the cell) lies on the set of points the representative
// names, modulo lattice translations. Each component is one coordinate with a factor 1, -1 or
// 2 plus a constant, or a constant, so every parameter is found from one component.
bool on_representative(const Representative& w, const std::array<double, 3>& v) {
    // Each candidate is a full set of three parameters. A parameter that occurs in no component
    // keeps the value 0, which has no effect on the point.
    std::vector<std::array<double, 3>> candidates{{0, 0, 0}};
    for (int j = 0; j < 3; ++j) {
        int row = -1;
        // Components with factor 1 or -1 are tried first because they fix the parameter up to
        // whole cells. In "x,2x,z" the first component gives x directly, and the doubled one
        // serves as a test later.
        for (int i = 0; i < 3 && row < 0; ++i)
            if (w.r[i][j] == 1 || w.r[i][j] == -1) row = i;
        for (int i = 0; i < 3 && row < 0; ++i)
            if (w.r[i][j] != 0) row = i;
        if (row < 0) continue;
        // Solves the chosen component for its parameter. This is valid only because no other
        // coordinate occurs in that component; a form such as "x+y" would need a different method.
        const double u = (v[row] - w.t[row]) / w.r[row][j];
        std::vector<std::array<double, 3>> next;
        for (auto c : candidates) {
            c[j] = u;
            next.push_back(c);
            // The point is known only up to whole cells, so halving leaves two answers that differ
            // by 1/2. If 2x = 0.4, then x is 0.2 or 0.7, and both are carried on.
            if (w.r[row][j] == 2 || w.r[row][j] == -2) {
                c[j] = u + 0.5;
                next.push_back(c);
            }
        }
        candidates = next;
    }
    // Solving used one component per parameter; now all three must agree. For "x,x+1/2,z" the
    // point 0.1,0.6,0.3 passes, while 0.1,0.2,0.3 fails because the second component should be
    // 0.6.
    for (const auto& c : candidates) {
        bool all = true;
        for (int i = 0; i < 3 && all; ++i) {
            double x = w.t[i];
            for (int j = 0; j < 3; ++j) x += w.r[i][j] * c[j];
            // The difference is taken modulo the lattice, so 0.0 and 1.0 count as the same
            // coordinate.
            all = near_lattice(x - v[i]);
        }
        if (all) return true;
    }
    return false;
}

// The group's images of p, reduced into the cell.
std::vector<std::array<double, 3>> images(const std::set<sg_test::Op>& group, const std::array<double, 3>& p) {
    // The result has one entry per operator, with coinciding points left in. They differ by
    // rounding errors, so exact comparison would not remove them, and the caller does so with a
    // tolerance.
    std::vector<std::array<double, 3>> out;
    for (const sg_test::Op& g : group) {
        std::array<double, 3> q{};
        for (int i = 0; i < 3; ++i) {
            // These points are plain fractions of the cell edge, unlike the whole units in
            // orbit_size, because the setting changes contain thirds and the parameters are
            // decimals.
            double v = g.t[i] / 24.0;
            for (int j = 0; j < 3; ++j) v += g.r[i][j] * p[j];
            q[i] = frac_part(v);
        }
        out.push_back(q);
    }
    return out;
}

// Carries a point of each letter from the first setting to the second and expects it on the same
// letter there. This catches letters swapped between two rows, which the multiplicity test misses
// when both letters have equal multiplicities.
TEST_F(WyckoffTable, ChangesOfSettingKeepTheLetters) {
    const std::vector<sg_test::RefGroup> groups = sg_test::load_reference_groups();
    const std::vector<ReferenceRow> reference = load_multiplicities();
    // Arbitrary unrelated values keep the point off symmetry elements that its letter does not lie
    // on.
    const std::array<double, 3> parameters = {0.1173, 0.2381, 0.3529};
    for (const SettingChange& change : kSettingChanges) {
        SCOPED_TRACE(std::string(change.from) + " -> " + std::string(change.to));
        const int from = find_row(change.from);
        const int to = find_row(change.to);
        ASSERT_GT(from, 0);
        ASSERT_GT(to, 0);
        const Wyckoff_Table_Record& a = Wyckoff_Table[static_cast<std::size_t>(from - 1)];
        const Wyckoff_Table_Record& b = Wyckoff_Table[static_cast<std::size_t>(to - 1)];
        ASSERT_EQ(a.NUM_SITES, b.NUM_SITES);
        // The group belongs to the second setting, since the point is expressed in that setting's
        // coordinates when its images are made.
        const std::set<sg_test::Op> group = groups[static_cast<std::size_t>(settings_row(b.HM_SYMBOL) - 1)].all();
        for (int k = 0; k < a.NUM_SITES; ++k) {
            // A point of letter k in the first setting, in the coordinates of the second.
            const Representative w = read_representative(a.SITE_COORD[static_cast<std::size_t>(k)]);
            std::array<double, 3> p{};
            for (int i = 0; i < 3; ++i) {
                // Evaluates the text at the chosen parameters: "x,0,1/2" gives 0.1173,0,0.5.
                p[i] = w.t[i];
                for (int j = 0; j < 3; ++j) p[i] += w.r[i][j] * parameters[j];
            }
            std::array<double, 3> q{};
            for (int i = 0; i < 3; ++i) {
                // Applies the change of setting. From "R 3:R" the point x,x,x with x = 0.1173
                // becomes 0,0,0.1173, which has the form "0,0,z" of "R 3".
                q[i] = change.t[i];
                for (int j = 0; j < 3; ++j) q[i] += change.m[i][j] * p[j];
            }
            // It lies on letter k of the second row, as a point of that position's own
            // multiplicity (not a point of higher symmetry on its closure).
            const Representative target = read_representative(b.SITE_COORD[static_cast<std::size_t>(k)]);
            // The whole orbit is needed because the carried point may land on a
            // symmetry-equivalent copy of the tabulated representative rather than on the
            // representative itself.
            const std::vector<std::array<double, 3>> orbit = images(group, q);
            bool found = false;
            // One image on the target is enough, and once it is found the remaining images are no
            // longer tested.
            for (const auto& v : orbit) found = found || on_representative(target, v);
            EXPECT_TRUE(found) << "letter " << char('a' + k) << ": " << a.SITE_COORD[static_cast<std::size_t>(k)]
                               << " is not on " << b.SITE_COORD[static_cast<std::size_t>(k)];
            std::vector<std::array<double, 3>> distinct;
            // Keeps the first of each group of coinciding images. The comparison works modulo the
            // lattice, so a coordinate reduced to 0.0 and one reduced to almost 1.0 are taken as
            // one point.
            for (const auto& v : orbit) {
                bool seen = false;
                for (const auto& d : distinct) {
                    bool same = true;
                    for (int i = 0; i < 3; ++i) same = same && near_lattice(v[i] - d[i]);
                    seen = seen || same;
                }
                if (!seen) distinct.push_back(v);
            }
            // The reference lines share the row numbers of the Wyckoff table, so the row found for
            // the second key selects the expected multiplicity.
            EXPECT_EQ(static_cast<int>(distinct.size()),
                      reference[static_cast<std::size_t>(to - 1)].multiplicities[static_cast<std::size_t>(k)])
                << "letter " << char('a' + k);
        }
    }
}

}  // namespace
