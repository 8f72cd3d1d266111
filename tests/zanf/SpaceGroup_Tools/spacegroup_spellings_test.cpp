// A group given in another spelling than the table's: a Hall symbol of another table (the
// settings of cctbx, tests/data/spacegroup_hall_cctbx_settings.txt, made once with cctbx: the
// call is in its header) and a Hermann-Mauguin symbol written without its blanks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "spacegroup_hall_ops.h"

using namespace SpaceGroup_Tools;
namespace T = SpaceGroup_Tables;

namespace {

struct Setting {
    std::string hall;
    int number = 0;
    std::string hm;
};

std::vector<Setting> cctbx_settings() {
    std::vector<Setting> rows;
    for (const std::vector<std::string>& f : hall_test::reference_rows("spacegroup_hall_cctbx_settings.txt"))
        if (f.size() == 3) rows.push_back({f[0], std::stoi(f[1]), f[2]});
    return rows;
}

// A Hermann-Mauguin symbol in one form for both tables: upper case, no blank before a suffix,
// and the suffixes that name the table's default setting (":2" for origin choice 2, ":H" for
// hexagonal axes) left out, as the table leaves them out.
std::string comparable(std::string symbol) {
    symbol = base::to_upper(base::strip(symbol));
    if (const std::size_t colon = symbol.find(':'); colon != std::string::npos) {
        const std::string suffix = base::strip(symbol.substr(colon + 1));
        symbol = base::strip(symbol.substr(0, colon));
        if (suffix != "2" && suffix != "H") symbol += ":" + suffix;
    }
    return symbol;
}

std::vector<std::string> operators(const SpaceGroup_Record& g) {
    return {g.SYMOPSYMB.begin(), g.SYMOPSYMB.begin() + g.GENERAL_MULTIPLICITY};
}

TEST(HallSpellings, EveryHallSymbolOfCctbxNamesItsSetting) {
    const std::vector<Setting> settings = cctbx_settings();
    ASSERT_EQ(settings.size(), 530u);
    // Settings that one Hall symbol describes (C c c a:1 and C c c b:1, ...) are named, in
    // both tables, by the first of them.
    std::map<std::string, std::string> first_setting;
    for (const Setting& s : settings) first_setting.emplace(s.hall, s.hm);
    int spelled_otherwise = 0;
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.hall);
        spelled_otherwise += T::First_Row_Of_Hall(base::to_upper(s.hall)) < 1;
        // Read as the Hall item of a file is ("P 2" is also a Hermann-Mauguin symbol, of
        // another setting).
        SpaceGroup_Record g;
        Set_SpaceGroup_From_Hall_Item(s.hall, g);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(g.SG_NUMBER, s.number);
        EXPECT_EQ(comparable(g.HM_SYMBOL), comparable(first_setting[s.hall]));
        // Named, the group is the table's setting itself: its symbol and operators as the
        // table's Hall symbol builds them.
        SpaceGroup_Record table;
        Set_SpaceGroup(g.HALL_SYMBOL, table, std::nullopt, std::nullopt, "HAL");
        EXPECT_EQ(g.HALL_SYMBOL, table.HALL_SYMBOL);
        EXPECT_EQ(operators(g), operators(table));
    }
    // The list holds the spellings that the text does not find.
    EXPECT_GT(spelled_otherwise, 20);
}

TEST(HallSpellings, ASpellingOfAnotherTableIsTheTablesSetting) {
    struct Case {
        const char* given;
        const char* table_hall;
        int number;
        int multiplicity;
    };
    // The spellings of other tables and databases for B m a b, P 62 2 2, C m c a and I b a m.
    for (const Case& c : {Case{"-B 2ab 2", "-B 2bc 2", 64, 16}, Case{"P 62 2 (0 0 4)", "P 62 2c (0 0 1)", 180, 12},
                          Case{"-C 2ac 2", "-C 2bc 2", 64, 16}, Case{"-I 2 2c", "-I 2 2ab", 72, 16}}) {
        SCOPED_TRACE(c.given);
        SpaceGroup_Record g;
        Set_SpaceGroup(c.given, g);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(g.SG_NUMBER, c.number);
        EXPECT_EQ(g.HALL_SYMBOL, c.table_hall);
        EXPECT_EQ(g.GENERAL_MULTIPLICITY, c.multiplicity);
        EXPECT_EQ(g.SETTING_TYPE, "Generated from Hall symbol");
    }
}

TEST(HallSpellings, AHallItemIsReadAsAHallSymbolFirst) {
    SpaceGroup_Record g;
    Set_SpaceGroup_From_Hall_Item("P 2", g);
    EXPECT_EQ(base::strip(g.HM_SYMBOL), "P 1 1 2");
    // A file that writes a Hermann-Mauguin symbol there still gives its group.
    Set_SpaceGroup_From_Hall_Item("P 21/c", g);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(g.SG_NUMBER, 14);
}

TEST(HallSpellings, AHallSymbolOfNoTabulatedSettingKeepsItsText) {
    // P 2 2 2 with its origin moved by 1/12 along each axis: no row holds it.
    SpaceGroup_Record g;
    Set_SpaceGroup("P 2 2 (1 1 1)", g);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(g.SG_NUMBER, 0);
    EXPECT_EQ(base::strip(g.HM_SYMBOL), "");
    EXPECT_EQ(g.HALL_SYMBOL, "P 2 2 (1 1 1)");
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 4);
    // Its operators given as generators are no tabulated setting either, although the Hall
    // text the search writes for them, which has no letter for their 1/6, is a row's.
    const std::vector<std::string> ops = {"x,y,z", "-x+1/6,-y+1/6,z", "x,-y+1/6,-z+1/6", "-x+1/6,y,-z+1/6"};
    SpaceGroup_Record from_ops;
    Set_SpaceGroup("", from_ops, std::span<const std::string>(ops), 4, "GEN");
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(from_ops.SG_NUMBER, 0);
    EXPECT_EQ(base::strip(from_ops.HM_SYMBOL), "Unknown");
}

TEST(SymbolSpellings, EveryTabulatedSymbolWrittenWithoutBlanksNamesItsRow) {
    T::Fill_Setting_Table();
    std::set<std::string> seen;
    for (int r = 1; r <= T::Num_Settings; ++r) {
        const std::string hm = base::strip(T::Setting_Row(r).HM_Symbol);
        if (!seen.insert(hm).second) continue;
        std::string packed;
        for (const char c : hm)
            if (c != ' ') packed += c;
        SCOPED_TRACE(hm + " as " + packed);
        SpaceGroup_Record written, table;
        Set_SpaceGroup(packed, written);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        Set_SpaceGroup(hm, table);
        EXPECT_EQ(written.SG_NUMBER, table.SG_NUMBER);
        EXPECT_EQ(written.HM_SYMBOL, table.HM_SYMBOL);
        EXPECT_EQ(operators(written), operators(table));
        // Only the lattice letter separated, as the CIF reader gives it.
        SpaceGroup_Record lettered;
        Set_SpaceGroup(packed.substr(0, 1) + " " + packed.substr(1), lettered);
        EXPECT_EQ(lettered.HM_SYMBOL, table.HM_SYMBOL);
    }
}

TEST(SymbolSpellings, SuffixesKeepTheirMeaningAndOtherTextsTheirRoad) {
    struct Case {
        const char* given;
        const char* hm;
        int number;
    };
    for (const Case& c : {Case{"Pnnn:1", "P n n n:1", 48}, Case{"Pnnn", "P n n n", 48}, Case{"P42/n:2", "P 42/n", 86},
                          Case{"R-3:R", "R -3:R", 148}, Case{"Ia-3d", "I a -3 d", 230}, Case{"P1", "P 1", 1},
                          Case{"P21", "P 21", 4}, Case{"P212121", "P 21 21 21", 19}}) {
        SCOPED_TRACE(c.given);
        SpaceGroup_Record g;
        Set_SpaceGroup(c.given, g);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(g.SG_NUMBER, c.number);
        EXPECT_EQ(base::strip(g.HM_SYMBOL), c.hm);
    }
    // A text that spells no tabulated symbol is read as a Hall symbol, as before.
    SpaceGroup_Record g;
    Set_SpaceGroup("Pxyz", g);
    EXPECT_EQ(g.SG_NUMBER, 0);
}

}  // namespace
