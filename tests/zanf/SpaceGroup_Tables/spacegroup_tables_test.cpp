// The table of the 612 tabulated space-group settings, the Laue class by number, and the
// release of the module's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/spacegroup_tables_groups.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tables;

// Look-ups as the callers make them: a scan from row 1, the first match winning; 0 when none.
int row_of_number(int n) {
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).Group_Number == n) return i;
    return 0;
}
int row_of_hm(std::string_view hm) {
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).HM_Symbol == hm) return i;
    return 0;
}
int row_of_hall(std::string_view hall) {
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).Hall_Symbol == hall) return i;
    return 0;
}
bool same_but_hm(const SpaceGroup_Setting_Record& a, const SpaceGroup_Setting_Record& b) {
    return a.Group_Number == b.Group_Number && a.Hall_Symbol == b.Hall_Symbol && a.Laue_Index == b.Laue_Index &&
           a.PG_Index == b.PG_Index && a.Asym_Box == b.Asym_Box && a.Setting_Code == b.Setting_Code;
}
bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

class SettingsTable : public ::testing::Test {
protected:
    void SetUp() override { Fill_Setting_Table(); }
};

TEST(SettingsTableFill, AllocatedByTheFirstFillAndReleasedByRemove) {
    Remove_Setting_Table();
    EXPECT_TRUE(SPGR_INFO.empty());
    Fill_Setting_Table();
    ASSERT_EQ(SPGR_INFO.size(), 612u);
    const auto* first = SPGR_INFO.data();
    Fill_Setting_Table();
    EXPECT_EQ(SPGR_INFO.data(), first);
    EXPECT_EQ(SPGR_INFO.size(), 612u);
    Remove_Setting_Table();
    Remove_Setting_Table();
    EXPECT_TRUE(SPGR_INFO.empty());
    Fill_Setting_Table();
    EXPECT_EQ(Setting_Row(612).HM_Symbol, "I A 3 D");
}

TEST_F(SettingsTable, SpotRows) {
    const auto& r283 = Setting_Row(283);
    EXPECT_EQ(r283.Group_Number, 48);
    EXPECT_EQ(r283.HM_Symbol, "P N N N:1");
    EXPECT_EQ(r283.Setting_Code, "1");
    EXPECT_EQ(r283.Hall_Symbol, "P 2 2 -1n");
    EXPECT_EQ(r283.Asym_Box, (std::array<int, 6>{0, 0, 0, 6, 12, 24}));
    EXPECT_EQ(r283.Laue_Index, 3);
    EXPECT_EQ(r283.PG_Index, 10);

    EXPECT_EQ(Setting_Row(1).HM_Symbol, "P 1");
    EXPECT_EQ(Setting_Row(504).Hall_Symbol, "P 3 2\"");
    EXPECT_EQ(Setting_Row(526).HM_Symbol, "R -3 C:R");
    EXPECT_EQ(Setting_Row(526).Asym_Box, (std::array<int, 6>{6, 6, 6, 30, 30, 18}));
    EXPECT_EQ(Setting_Row(526).Laue_Index, 7);
    EXPECT_EQ(Setting_Row(604).HM_Symbol, "F D -3 M");
    EXPECT_EQ(Setting_Row(604).Asym_Box, (std::array<int, 6>{-3, -3, -6, 9, 0, 0}));
    EXPECT_EQ(Setting_Row(612).Asym_Box, (std::array<int, 6>{-3, -3, 0, 3, 3, 6}));

    // The box becomes the asymmetric unit as value / 24.
    const auto& b = Setting_Row(526).Asym_Box;
    EXPECT_EQ(b[0] / 24.0f, 0.25f);
    EXPECT_EQ(b[3] / 24.0f, 1.25f);
    EXPECT_EQ(b[5] / 24.0f, 0.75f);

    // Rows the constructor refers to by position.
    EXPECT_EQ(Setting_Row(211).HM_Symbol, "P N M 21");
    EXPECT_EQ(Setting_Row(213).HM_Symbol, "P 21 N M");
    EXPECT_EQ(Setting_Row(215).HM_Symbol, "P M 21 N");
    EXPECT_EQ(Setting_Row(429).HM_Symbol, "C 4 2 21");
    EXPECT_EQ(Setting_Row(457).HM_Symbol, "C -4 B 2");
    EXPECT_EQ(Setting_Row(463).HM_Symbol, "F -4 D 2");
}

// Row 375 is the bca setting of C c c m with Hall group -B 2b 2b, which is B b m b: the
// planes normal to a are b and n glides, so an a glide there is impossible.
TEST_F(SettingsTable, Row375CarriesTheSymbolOfItsHallGroup) {
    EXPECT_EQ(Setting_Row(375).HM_Symbol, "B B M B");
    EXPECT_EQ(Setting_Row(375).Hall_Symbol, "-B 2b 2b");
    EXPECT_EQ(Setting_Row(375).Setting_Code, "bca");
    EXPECT_EQ(row_of_hm("B B M B"), 375);
    EXPECT_EQ(row_of_hm("B A M B"), 0);
}

TEST_F(SettingsTable, RowOrderAndRanges) {
    const std::array<std::array<int, 2>, 7> numbers = {{{1, 2}, {3, 15}, {16, 74}, {75, 142}, {143, 167}, {168, 194}, {195, 230}}};
    int previous = 1;
    std::vector<bool> seen(231, false);
    for (int s = 0; s < 7; ++s) {
        for (int i = Setting_Rows_Of_System[s][0]; i <= Setting_Rows_Of_System[s][1]; ++i) {
            const int n = Setting_Row(i).Group_Number;
            EXPECT_GE(n, numbers[s][0]) << i;
            EXPECT_LE(n, numbers[s][1]) << i;
            EXPECT_GE(n, previous) << i;
            previous = n;
            seen[n] = true;
        }
        if (s > 0) {
            EXPECT_EQ(Setting_Rows_Of_System[s][0], Setting_Rows_Of_System[s - 1][1] + 1);
        }
    }
    EXPECT_EQ(Setting_Rows_Of_System[6][1], 612);
    for (int n = 1; n <= 230; ++n) EXPECT_TRUE(seen[n]) << n;

    for (int i = 1; i <= Num_Settings; ++i) {
        const auto& r = Setting_Row(i);
        EXPECT_LE(r.HM_Symbol.size(), Setting_HM_Length);
        EXPECT_LE(r.Hall_Symbol.size(), Setting_Hall_Length);
        EXPECT_LE(r.Setting_Code.size(), Setting_Code_Length);
        // Origin choice 1 comes directly before origin choice 2 (the six further ":1"
        // settings with a blank code have no such partner), hexagonal before rhombohedral.
        if (!r.Setting_Code.empty() && r.Setting_Code[0] == '1') {
            EXPECT_TRUE(ends_with(r.HM_Symbol, ":1")) << i;
            const auto next = Setting_Row(i + 1).Setting_Code;
            EXPECT_TRUE(next.starts_with("2") && next.substr(1) == r.Setting_Code.substr(1)) << i;
            EXPECT_EQ(Setting_Row(i + 1).Group_Number, r.Group_Number) << i;
        }
        if (r.Setting_Code == "H") {
            EXPECT_EQ(Setting_Row(i + 1).Setting_Code, "R") << i;
            EXPECT_TRUE(ends_with(Setting_Row(i + 1).HM_Symbol, ":R")) << i;
        }
    }
}

TEST_F(SettingsTable, LookUps) {
    EXPECT_EQ(row_of_number(1), 1);
    EXPECT_EQ(row_of_number(2), 8);
    EXPECT_EQ(row_of_number(48), 283);
    EXPECT_EQ(Setting_Row(284).HM_Symbol, "P N N N");
    EXPECT_EQ(Setting_Row(284).Setting_Code, "2");
    EXPECT_EQ(row_of_hm("P 1 2/C 1"), 111);
    EXPECT_EQ(row_of_hall("C 2 2 -1bc"), 382);
    EXPECT_EQ(Setting_Row(384).HM_Symbol, "C C C B:1");
    EXPECT_EQ(Setting_Row(384).Hall_Symbol, "C 2 2 -1bc");
    EXPECT_EQ(row_of_hm("p 1 2/c 1"), 0);

    // Row 113 repeats row 111 and is never the row a look-up lands on.
    EXPECT_TRUE(same_but_hm(Setting_Row(113), Setting_Row(111)));
    EXPECT_EQ(Setting_Row(113).HM_Symbol, Setting_Row(111).HM_Symbol);
    EXPECT_EQ(Setting_Row(112).HM_Symbol, "P 2/C");
    EXPECT_EQ(Setting_Row(114).HM_Symbol, "P 1 2/N 1");

    for (int i = 1; i <= Num_Settings; ++i) {
        const auto& r = Setting_Row(i);
        EXPECT_NE(row_of_number(r.Group_Number), 113);
        EXPECT_NE(row_of_hm(r.HM_Symbol), 113);
        EXPECT_NE(row_of_hall(r.Hall_Symbol), 113);
    }
}

// The library's look-ups land on the row the scans find, for every row's symbols; a Hall
// symbol is asked for in upper case.
TEST_F(SettingsTable, FirstRowLookUpsAgreeWithTheScans) {
    for (int i = 1; i <= Num_Settings; ++i) {
        const auto& r = Setting_Row(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(First_Row_Of_HM(r.HM_Symbol), row_of_hm(r.HM_Symbol));
        EXPECT_EQ(First_Row_Of_Hall(base::to_upper(r.Hall_Symbol)), row_of_hall(r.Hall_Symbol));
        EXPECT_EQ(First_Row_Of_Number(r.Group_Number), row_of_number(r.Group_Number));
    }
    EXPECT_EQ(First_Row_Of_Hall("C 2 2 -1BC"), 382);
    EXPECT_EQ(First_Row_Of_HM("P 1 2/C 1"), 111);
    // Other spellings and symbols of no row.
    for (std::string_view symbol : {"p 1 2/c 1", "P 1 2/C 1 ", " P 1 2/C 1", "P 1 2/C", "", "X 1"})
        EXPECT_EQ(First_Row_Of_HM(symbol), -1) << symbol;
    for (std::string_view symbol : {"C 2 2 -1bc", "C 2 2 -1BC ", "-P 4 2 3 X", ""})
        EXPECT_EQ(First_Row_Of_Hall(symbol), -1) << symbol;
    for (int n : {0, -1, 231}) EXPECT_EQ(First_Row_Of_Number(n), 0) << n;
}

// A short-symbol or bar-less row repeats the row before it in every column but the symbol,
// so no Hall look-up returns it.
TEST_F(SettingsTable, ShortSymbolAndBarlessRows) {
    int monoclinic = 0, cubic = 0;
    for (int i = 2; i <= Num_Settings; ++i) {
        const auto& r = Setting_Row(i);
        const auto& before = Setting_Row(i - 1);
        const std::string full(before.HM_Symbol);
        std::string expected;
        const std::string_view code = before.Setting_Code;
        const bool axis_b = code.starts_with("b") || code.starts_with("-b");
        // Row 113 repeats row 111 and has no short-symbol row after it.
        if (i >= 15 && i <= 162 && axis_b && std::count(full.begin(), full.end(), ' ') == 3 && i != 114) {
            // "P 1 21/C 1" -> "P 21/C"
            const std::size_t a = full.find(' '), b = full.find(' ', a + 1), c = full.find(' ', b + 1);
            expected = full.substr(0, a) + " " + full.substr(b + 1, c - b - 1);
            ++monoclinic;
        } else if (i >= 554 && full.find("-3") != std::string::npos && !ends_with(full, ":1")) {
            expected = full;
            expected.erase(full.find("-3"), 1);
            ++cubic;
        } else {
            continue;
        }
        EXPECT_EQ(r.HM_Symbol, expected) << i;
        EXPECT_TRUE(same_but_hm(r, before)) << i;
        EXPECT_LT(row_of_hall(r.Hall_Symbol), i) << i;
    }
    EXPECT_EQ(monoclinic, 38);
    EXPECT_EQ(cubic, 17);
}

// The Laue and point-group indices against the Hall group of each row (reference groups of
// an independent library).
TEST_F(SettingsTable, ClassesAgreeWithTheHallGroups) {
    const auto groups = sg_test::load_reference_groups();
    ASSERT_EQ(groups.size(), 612u);
    // Abstract types of the list texts: the variants of one geometric class on other axes.
    const std::map<std::string, std::string> pg_type = {
        {"m2m", "mm2"}, {"2mm", "mm2"}, {"312", "32"}, {"31m", "3m"}, {"-31m", "-3m"},
        {"-4m2", "-42m"}, {"-6m2", "-62m"}};
    const std::map<std::string, std::string> laue_type = {
        {"-3 R", "-3"}, {"-3m R", "-3m"}, {"-3m1", "-3m"}, {"-31m", "-3m"}};
    auto normal = [](const std::map<std::string, std::string>& m, std::string_view s) {
        const auto it = m.find(std::string(s));
        return it == m.end() ? std::string(s) : it->second;
    };
    for (const auto& g : groups) {
        const auto& r = Setting_Row(g.row);
        const std::string pg(SpaceGroup_Tools::Point_Group_Symbol_List[r.PG_Index - 1]);
        const std::string laue(SpaceGroup_Tools::Laue_Symbol_List[r.Laue_Index - 1]);
        EXPECT_EQ(normal(pg_type, pg), g.point_group) << g.row;
        EXPECT_EQ(normal(laue_type, laue), g.laue) << g.row;
        EXPECT_EQ(g.order, static_cast<int>(g.all().size())) << g.row;
        EXPECT_EQ(r.Laue_Index == 6 || r.Laue_Index == 7, r.Setting_Code == "R") << g.row;

        // The polar orthorhombic variant follows the axis of the two-fold rotation.
        if (r.PG_Index >= 7 && r.PG_Index <= 9) {
            int axis = -1;
            for (const auto& o : g.ops)
                if (o.r[0][0] + o.r[1][1] + o.r[2][2] == -1 && o.r[0][0] * o.r[1][1] * o.r[2][2] == 1)
                    for (int k = 0; k < 3; ++k)
                        if (o.r[k][k] == 1) axis = k;
            EXPECT_EQ(r.PG_Index, 9 - axis) << g.row;
        }
        // On hexagonal axes, the two-folds (or the mirrors) of 321, 3m1, -3m1 are the
        // reference rotations 31-33 or their negatives, those of 312, 31m, -31m 34-36.
        if (r.Laue_Index == 9 || r.Laue_Index == 10) {
            bool first_set = false, second_set = false;
            for (const auto& o : g.ops) {
                int k = 0;
                SpaceGroup_Tools::SEARCHOP(o.r, 25, 36, k);
                if (std::abs(k) >= 31 && std::abs(k) <= 33) first_set = true;
                if (std::abs(k) >= 34) second_set = true;
            }
            EXPECT_EQ(first_set, r.Laue_Index == 9) << g.row;
            EXPECT_EQ(second_set, r.Laue_Index == 10) << g.row;
        }
    }
}

// Every orbit of the group meets the row's box: for random points, some image lies in the box
// up to lattice translations (boundaries included).
bool box_meets_every_orbit(const sg_test::RefGroup& g, const std::array<int, 6>& box, int points, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto ops = g.all();
    for (int p = 0; p < points; ++p) {
        const double x[3] = {u(rng), u(rng), u(rng)};
        bool met = false;
        for (const auto& o : ops) {
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                double y = o.t[i] / 24.0;
                for (int j = 0; j < 3; ++j) y += o.r[i][j] * x[j];
                const double lo = box[i] / 24.0 - 1e-9, hi = box[i + 3] / 24.0 + 1e-9;
                inside = std::ceil(lo - y) <= std::floor(hi - y);
            }
            if (inside) {
                met = true;
                break;
            }
        }
        if (!met) return false;
    }
    return true;
}

TEST_F(SettingsTable, EveryBoxHoldsAnAsymmetricUnit) {
    const auto groups = sg_test::load_reference_groups();
    std::mt19937 rng(12345);
    for (const auto& g : groups) {
        const auto& box = Setting_Row(g.row).Asym_Box;
        for (int i = 0; i < 3; ++i) EXPECT_LT(box[i], box[i + 3]) << g.row;
        EXPECT_TRUE(box_meets_every_orbit(g, box, 300, rng)) << "row " << g.row;
    }
    // Boxes too small for these six groups miss some orbits, and the test sees it.
    const std::map<int, std::array<int, 6>> too_small = {
        {362, {0, 0, 0, 12, 24, 12}}, {400, {0, 0, 0, 12, 12, 6}}, {429, {0, 0, 0, 12, 12, 12}},
        {458, {0, 0, 0, 12, 12, 6}},  {477, {0, 0, 0, 12, 12, 6}}, {541, {0, 0, 0, 16, 16, 3}}};
    for (const auto& [row, box] : too_small) {
        EXPECT_NE(Setting_Row(row).Asym_Box, box) << row;
        EXPECT_FALSE(box_meets_every_orbit(groups[static_cast<std::size_t>(row - 1)], box, 2000, rng)) << row;
    }
}

TEST(LaueClassOfNumber, ByNumber) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "-1"},     {-5, "-1"},  {231, "-1"},   {1, "-1"},     {2, "-1"},   {3, "2/m"},   {15, "2/m"},
        {16, "mmm"},   {74, "mmm"}, {75, "4/m"},   {88, "4/m"},   {89, "4/mmm"}, {142, "4/mmm"},
        {143, "-3"},   {146, "-3"}, {148, "-3"},   {149, "-31m"}, {150, "-3m1"}, {163, "-31m"},
        {166, "-3m1"}, {167, "-3m1"}, {168, "6/m"}, {176, "6/m"}, {177, "6/mmm"}, {194, "6/mmm"},
        {195, "m-3"},  {206, "m-3"}, {207, "m-3m"}, {230, "m-3m"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Laue_Class_Of_Number(n), text) << n;
}

TEST(LaueClassOfNumber, AgreesWithTheFirstRowOfEachNumber) {
    Fill_Setting_Table();
    for (int n = 1; n <= 230; ++n) {
        const auto& r = Setting_Row(row_of_number(n));
        EXPECT_EQ(Laue_Class_Of_Number(n), SpaceGroup_Tools::Laue_Symbol_List[r.Laue_Index - 1]) << n;
    }
}

TEST(TablesRelease, WyckoffAndSchoenfliesTables) {
    Remove_Wyckoff_Table();
    Remove_Wyckoff_Table();
    EXPECT_TRUE(Wyckoff_Table.empty());
    Fill_Wyckoff_Table();
    EXPECT_EQ(Wyckoff_Table.size(), 273u);
    Fill_Wyckoff_Table();
    EXPECT_EQ(Wyckoff_Table.size(), 273u);
    Remove_Wyckoff_Table();
    EXPECT_TRUE(Wyckoff_Table.empty());

    Remove_Schoenflies_Table();
    Remove_Schoenflies_Table();
    EXPECT_TRUE(Schoenflies_Table.empty());
    Fill_Schoenflies_Table();
    EXPECT_EQ(Schoenflies_Table.size(), 230u);
    Remove_Schoenflies_Table();
    EXPECT_TRUE(Schoenflies_Table.empty());
}

}  // namespace
