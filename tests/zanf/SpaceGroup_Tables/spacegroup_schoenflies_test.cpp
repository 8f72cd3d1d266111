// The Schoenflies table: its fill, the symbols against the point groups of the groups, the
// form of the transformation texts, spot rows, and every text read as an operator with the
// determinants and lattices the conventions require; the sense of a transformation checked
// on two groups whose settings are both tabulated.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/zanf/spacegroup_tables_groups.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace SpaceGroup_Tables;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

const Schoenflies_Record& row(int n) {
    Fill_Schoenflies_Table();
    return Schoenflies_Table.at(static_cast<std::size_t>(n - 1));
}

std::vector<std::string> fields(const Schoenflies_Record& r) {
    return {r.SCH_SYMBOL, r.ML_TRANS, r.KO_TRANS, r.BC_TRANS, r.ZA_TRANS};
}

bool rhombohedral(int n) { return std::set<int>{146, 148, 155, 160, 161, 166, 167}.count(n) == 1; }

// The first settings-table row of group n.
int first_setting_row(int n) {
    Fill_Setting_Table();
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).Group_Number == n) return i;
    return 0;
}

int setting_row_of(std::string_view hm) {
    Fill_Setting_Table();
    for (int i = 1; i <= Num_Settings; ++i)
        if (Setting_Row(i).HM_Symbol == hm) return i;
    return 0;
}

struct Transformation {
    Rot3 r{};
    Vec3 t{};
};

// A text read by the library's operator reader; fails the test on a reader error.
Transformation read(const std::string& text) {
    Transformation x;
    SpaceGroup_Tools::Read_SymOp_Text(text, 1, x.r, x.t);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << '"' << text << "\": " << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    return x;
}

sg_test::Op as_op(const Transformation& x) {
    sg_test::Op o;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) o.r[i][j] = x.r[i][j];
        o.t[i] = static_cast<int>(std::lround(24.0 * x.t[i]));
    }
    return o;
}

// Inverse of an operator whose rotation has determinant 1.
sg_test::Op inverse(const sg_test::Op& a) {
    sg_test::Op b;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            b.r[i][j] = a.r[i1][j1] * a.r[i2][j2] - a.r[i1][j2] * a.r[i2][j1];
        }
    for (int i = 0; i < 3; ++i) {
        b.t[i] = 0;
        for (int j = 0; j < 3; ++j) b.t[i] -= b.r[i][j] * a.t[j];
    }
    return b;
}

TEST(SchoenfliesTable, FillsOnceWithTheSameRows) {
    Remove_Schoenflies_Table();
    Fill_Schoenflies_Table();
    ASSERT_EQ(Schoenflies_Table.size(), 230u);
    const Schoenflies_Record* first = Schoenflies_Table.data();
    std::vector<std::vector<std::string>> before;
    for (const Schoenflies_Record& r : Schoenflies_Table) before.push_back(fields(r));
    Fill_Schoenflies_Table();
    EXPECT_EQ(Schoenflies_Table.data(), first);
    ASSERT_EQ(Schoenflies_Table.size(), 230u);
    for (std::size_t i = 0; i < 230; ++i) EXPECT_EQ(fields(Schoenflies_Table[i]), before[i]) << "row " << i + 1;
    Remove_Schoenflies_Table();
    Fill_Schoenflies_Table();
    for (std::size_t i = 0; i < 230; ++i) EXPECT_EQ(fields(Schoenflies_Table[i]), before[i]) << "row " << i + 1;
}

TEST(SchoenfliesTable, SymbolsOfExampleGroups) {
    const std::map<int, std::string> cases = {
        {1, "C1_1"},   {2, "C1_i"},    {3, "C1_2"},   {9, "C4_s"},   {11, "C2_2h"}, {34, "C10_2v"},
        {62, "D16_2h"}, {74, "D28_2h"}, {82, "S2_4"},  {142, "D20_4h"}, {147, "C1_3i"}, {174, "C1_3h"},
        {194, "D4_6h"}, {195, "T1"},    {199, "T5"},   {206, "T7_h"}, {214, "O8"},    {220, "T6_d"},
        {230, "O10_h"}};
    for (const auto& [n, symbol] : cases) EXPECT_EQ(row(n).SCH_SYMBOL, symbol) << "group " << n;
}

// Each symbol names the point group of its group, and the serial numbers count the groups of
// one point group from 1 in number order.
TEST(SchoenfliesTable, SymbolsNumberTheGroupsOfEachPointGroup) {
    const std::map<std::string, std::string> point_group = {
        {"C_1", "1"},     {"C_i", "-1"},    {"C_2", "2"},     {"C_s", "m"},      {"C_2h", "2/m"},
        {"D_2", "222"},   {"C_2v", "mm2"},  {"D_2h", "mmm"},  {"C_4", "4"},      {"S_4", "-4"},
        {"C_4h", "4/m"},  {"D_4", "422"},   {"C_4v", "4mm"},  {"D_2d", "-42m"},  {"D_4h", "4/mmm"},
        {"C_3", "3"},     {"C_3i", "-3"},   {"D_3", "32"},    {"C_3v", "3m"},    {"D_3d", "-3m"},
        {"C_6", "6"},     {"C_3h", "-6"},   {"C_6h", "6/m"},  {"D_6", "622"},    {"C_6v", "6mm"},
        {"D_3h", "-62m"}, {"D_6h", "6/mmm"}, {"T", "23"},     {"T_h", "m-3"},    {"O", "432"},
        {"T_d", "-43m"},  {"O_h", "m-3m"}};
    std::map<int, std::string> reference;
    for (const sg_test::RefGroup& g : sg_test::load_reference_groups()) reference[g.row] = g.point_group;

    std::string previous;
    int serial_before = 0;
    std::set<std::string> seen;
    for (int n = 1; n <= 230; ++n) {
        const std::string& s = row(n).SCH_SYMBOL;
        ASSERT_GE(s.size(), 2u) << n;
        std::size_t k = 1;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
        ASSERT_GT(k, 1u) << s;
        ASSERT_NE(s[1], '0') << s;
        const int serial = std::stoi(s.substr(1, k - 1));
        const std::string name = s.substr(0, 1) + s.substr(k);
        ASSERT_TRUE(point_group.count(name)) << "group " << n << ": " << s;
        EXPECT_EQ(point_group.at(name), reference.at(first_setting_row(n))) << "group " << n << ": " << s;
        if (name == previous) {
            EXPECT_EQ(serial, serial_before + 1) << s;
        } else {
            EXPECT_EQ(serial, 1) << s;
            EXPECT_TRUE(seen.insert(name).second) << "point group " << name << " comes back at " << n;
        }
        previous = name;
        serial_before = serial;
    }
    EXPECT_EQ(seen.size(), 32u);
}

TEST(SchoenfliesTable, SpotRows) {
    struct Case {
        int n;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {1, {"C1_1", "x,y,z", " x,y,z", " x,y,z", " x,y,z"}},
        {5, {"C3_2", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"}},
        {38, {"C14_2v", "-z,y,x", " -z,y,x", "-y+z,-y-z,x", "-y,-z,x"}},
        {43, {"C19_2v", "x,y,z", " x-1/8,y-1/8,z", " x+y+z+1/2,-x-y+z-1/2,x-y-z-1/4", " x,y,z"}},
        {48, {"D2_2h", "x-1/4,y-1/4,z-1/4", " x-1/4,y-1/4,z-1/4", "-y+1/4,x-1/4,z-1/4", " x-1/4,y-1/4,z-1/4"}},
        {57, {"D11_2h", "x,y,z", " -z,-y-1/4,-x", "-z,y+1/4,x", " x,y,z"}},
        {70, {"D24_2h", "x-7/8,y-7/8,z-7/8", " x-7/8,y-7/8,z-7/8", " x+y+z-15/8,-x-y+z+5/8,x-y-z+5/8",
              " x-7/8,y-7/8,z-7/8"}},
        {88, {"C6_4h", "x,y-3/4,z-7/8", " x,y-3/4,z-7/8", " y+z-13/8,x+z-7/8,x+y-3/4", " x,y-3/4,z-7/8"}},
        {142, {"D20_4h", "x,y-1/4,z-7/8", " x,y-1/4,z-9/8", " y+z,x+z-1/2,x+y+1/2", " x,y,z"}},
        {146, {"C4_3", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"}},
        {153, {"D5_3", "x,y,z-5/6", " x,y,z+1/3", " x,y,z-1/6", " x,y,z-1/6"}},
        {203, {"T4_h", "x-7/8,y-7/8,z-7/8", " x-7/8,y-7/8,z-7/8", "-x+y+z-7/8,x-y+z-7/8,x+y-z-7/8",
               " x-7/8,y-7/8,z-7/8"}},
        {228, {"O8_h", "x,y,z", " x+3/8,y+3/8,z+3/8", "-x+y+z+3/8,x-y+z+3/8,x+y-z+3/8", " x+3/8,y+3/8,z+3/8"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fields(row(c.n)), c.texts) << "group " << c.n;
}

// Widths, characters, leading blanks and factors of every text.
TEST(SchoenfliesTable, FormOfTheTexts) {
    const std::vector<std::size_t> width = {6, 17, 18, 32, 18};
    std::vector<std::size_t> longest(5, 0);
    const std::set<int> blank_before_minus = {38, 39, 40, 41, 57};
    for (int n = 1; n <= 230; ++n) {
        const std::vector<std::string> f = fields(row(n));
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_LE(f[k].size(), width[k]) << n;
            longest[k] = std::max(longest[k], f[k].size());
        }
        for (std::size_t k = 1; k < 5; ++k) {
            const std::string& s = f[k];
            ASSERT_FALSE(s.empty()) << n;
            std::string body = s;
            if (k == 1) {
                EXPECT_NE(s[0], ' ') << n;
            } else if (s[0] == ' ') {
                body = s.substr(1);
                const bool letter = body[0] >= 'x' && body[0] <= 'z';
                EXPECT_TRUE(letter || (k == 2 && blank_before_minus.count(n) && body[0] == '-')) << n << " \"" << s << '"';
            } else {
                EXPECT_EQ(s[0], '-') << n << " \"" << s << '"';
            }
            EXPECT_EQ(body.find_first_not_of("xyz0123456789+-/,"), std::string::npos) << n << " \"" << s << '"';
            // A digit right before a letter is a factor; factors belong to the rhombohedral rows.
            bool factor = false;
            for (std::size_t i = 1; i < body.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(body[i - 1])) && body[i] >= 'x' && body[i] <= 'z') factor = true;
            EXPECT_TRUE(!factor || rhombohedral(n)) << n << " \"" << s << '"';
        }
    }
    EXPECT_EQ(longest, width);
}

// Every text reads as an operator. ML keeps the lattice (det 1); BC goes to a primitive cell
// of the group's lattice; KO and ZA go to the rhombohedral cell for the rhombohedral groups
// and KO changes the hand of five orthorhombic groups.
TEST(SchoenfliesTable, TextsReadAsTransformationsOfTheLattice) {
    const std::map<char, std::vector<std::array<int, 3>>> centring = {  // in sixths
        {'P', {}},
        {'A', {{0, 3, 3}}},
        {'B', {{3, 0, 3}}},
        {'C', {{3, 3, 0}}},
        {'I', {{3, 3, 3}}},
        {'F', {{0, 3, 3}, {3, 0, 3}, {3, 3, 0}}},
        {'R', {{4, 2, 2}, {2, 4, 4}}}};
    const std::set<int> ko_hand = {26, 30, 62, 63, 64};
    int identities = 0;
    for (int n = 1; n <= 230; ++n) {
        const Schoenflies_Record& r = row(n);
        const char letter = Setting_Row(first_setting_row(n)).HM_Symbol[0];
        ASSERT_TRUE(centring.count(letter)) << n;
        const std::vector<std::array<int, 3>>& c = centring.at(letter);

        const Transformation ml = read(r.ML_TRANS), ko = read(r.KO_TRANS), bc = read(r.BC_TRANS), za = read(r.ZA_TRANS);
        EXPECT_EQ(Vector3D_Tools::Determinant_3x3(ml.r), 1) << n;
        EXPECT_EQ(Vector3D_Tools::Determinant_3x3(ko.r), rhombohedral(n) ? 3 : ko_hand.count(n) ? -1 : 1) << n;
        EXPECT_EQ(Vector3D_Tools::Determinant_3x3(za.r), rhombohedral(n) ? 3 : 1) << n;
        // det = lattice points per cell, and every lattice vector gets integral coordinates:
        // the new axes span exactly the group's lattice.
        EXPECT_EQ(Vector3D_Tools::Determinant_3x3(bc.r), static_cast<int>(c.size()) + 1) << n << " " << letter;
        for (const auto& v : c)
            for (int i = 0; i < 3; ++i) {
                int s = 0;
                for (int j = 0; j < 3; ++j) s += bc.r[i][j] * v[j];
                EXPECT_EQ(s % 6, 0) << n << " \"" << r.BC_TRANS << "\" " << letter;
            }

        bool all_identity = true;
        for (const Transformation* x : {&ml, &ko, &bc, &za})
            for (int i = 0; i < 3; ++i) {
                if (x->t[i] != 0.0f) all_identity = false;
                for (int j = 0; j < 3; ++j)
                    if (x->r[i][j] != (i == j ? 1 : 0)) all_identity = false;
            }
        if (all_identity) ++identities;
    }
    EXPECT_EQ(identities, 68);

    // The blank before a leading minus changes nothing; a two-digit numerator is read whole.
    const Transformation ko38 = read(row(38).KO_TRANS), ml38 = read(row(38).ML_TRANS);
    EXPECT_EQ(ko38.r, ml38.r);
    EXPECT_EQ(ko38.t, ml38.t);
    const Transformation bc70 = read(row(70).BC_TRANS);
    EXPECT_EQ(bc70.r[0], (std::array<int, 3>{1, 1, 1}));
    EXPECT_FLOAT_EQ(bc70.t[0], -15.0f / 8.0f);
    EXPECT_FLOAT_EQ(bc70.t[1], 5.0f / 8.0f);
}

// x' = T x: conjugating the operators of the standard setting with T (W -> T W T^-1) gives
// those of the convention's setting, here the tabulated origin choice 1 of group 141 and the
// unique-axis-c setting of group 3.
TEST(SchoenfliesTable, MlTextsTakeTheStandardSettingToTheConventions) {
    std::map<int, sg_test::RefGroup> groups;
    for (const sg_test::RefGroup& g : sg_test::load_reference_groups()) groups[g.row] = g;
    const struct {
        int n;
        std::string_view standard, target;
    } cases[] = {{141, "I 41/A M D", "I 41/A M D:1"}, {3, "P 1 2 1", "P 1 1 2"}};
    for (const auto& c : cases) {
        const int from = setting_row_of(c.standard), to = setting_row_of(c.target);
        ASSERT_TRUE(from != 0 && to != 0) << c.n;
        const sg_test::Op t = as_op(read(row(c.n).ML_TRANS)), t_inv = inverse(t);
        std::set<sg_test::Op> moved;
        for (const sg_test::Op& w : groups.at(from).all()) moved.insert(sg_test::times(sg_test::times(t, w), t_inv));
        EXPECT_EQ(moved, groups.at(to).all()) << "group " << c.n;
        EXPECT_NE(groups.at(from).all(), groups.at(to).all()) << "group " << c.n;
    }
}

}  // namespace
