// Group utilities: the multiplication table, the common subgroup, operator products, orbit
// texts of positions and the displacement-parameter constraints of an operator.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;
using Table = std::vector<std::vector<int>>;

SpaceGroup_Record group(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << Err_SpaceGroup_Mess;
    return g;
}

SpaceGroup_Record generated(const std::vector<std::string>& texts) {
    SpaceGroup_Record g;
    Set_SpaceGroup("", g, std::span<const std::string>(texts), static_cast<int>(texts.size()), "GEN");
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    return g;
}

// Every row and column a permutation of 1..n, operator 1 the neutral element, and the table
// associative: what a multiplication table of a group must be.
void expect_group_table(const Table& t, int n, std::string_view what) {
    ASSERT_GE(t.size(), static_cast<std::size_t>(n)) << what;
    for (int i = 0; i < n; ++i) {
        std::set<int> row, col;
        for (int j = 0; j < n; ++j) {
            row.insert(t[i][j]);
            col.insert(t[j][i]);
        }
        EXPECT_EQ(row.size(), static_cast<std::size_t>(n)) << what << " row " << i + 1;
        EXPECT_EQ(col.size(), static_cast<std::size_t>(n)) << what << " column " << i + 1;
        EXPECT_EQ(*row.begin(), 1) << what;
        EXPECT_EQ(t[0][i], i + 1) << what;
        EXPECT_EQ(t[i][0], i + 1) << what;
    }
    for (int i = 0; i < n; i += 3)
        for (int j = 0; j < n; j += 2)
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(t[t[i][j] - 1][k], t[i][t[j][k] - 1]) << what << " " << i << " " << j << " " << k;
}

TEST(MultiplicationTable, SmallGroups) {
    Clear_Sym_Error();
    Table t;
    Group_Multiplication_Table(group("P 1"), t);
    EXPECT_EQ(t, (Table{{1}}));
    Group_Multiplication_Table(group("P -1"), t);
    EXPECT_EQ(t, (Table{{1, 2}, {2, 1}}));
    EXPECT_FALSE(Err_SpaceGroup);

    // A larger caller's table is zeroed beyond the group.
    t.assign(3, std::vector<int>(3, 7));
    Group_Multiplication_Table(group("P -1"), t);
    EXPECT_EQ(t, (Table{{1, 2, 0}, {2, 1, 0}, {0, 0, 0}}));
}

TEST(MultiplicationTable, CentredGroupsModuloTheLattice) {
    Clear_Sym_Error();
    Table t;
    for (const char* symbol : {"C 1 2/m 1", "F m -3 m", "I 41/a m d", "R -3 c", "P 63/m m c", "F d d 2"}) {
        const SpaceGroup_Record g = group(symbol);
        const int n = g.CENTRE_CODE == 1 ? g.NUM_REDUCED_OPS : 2 * g.NUM_REDUCED_OPS;
        Group_Multiplication_Table(g, t);
        EXPECT_FALSE(Err_SpaceGroup) << symbol << Err_SpaceGroup_Mess;
        expect_group_table(t, n, symbol);
        Group_Multiplication_Table(g, t, true);
        EXPECT_FALSE(Err_SpaceGroup) << symbol << Err_SpaceGroup_Mess;
        expect_group_table(t, g.GENERAL_MULTIPLICITY, symbol);
    }
}

TEST(MultiplicationTable, NonConventionalLatticeUsesTheGroupsOwnVectors) {
    const SpaceGroup_Record g = generated({"-x,-y,z", "x+1/2,y,z"});
    ASSERT_EQ(g.LATTICE_LETTER, "Z");
    // Another lattice set up since must not matter.
    Centring_Vectors_Of_Lattice("P");
    Clear_Sym_Error();
    Table t;
    Group_Multiplication_Table(g, t);
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    expect_group_table(t, g.NUM_REDUCED_OPS, "Z");
}

TEST(MultiplicationTable, OperatorsThatAreNoGroup) {
    SpaceGroup_Record g = group("P 1 21/c 1");
    g.SYMOP[1].TRANS_VECTOR = {0.0f, 0.25f, 0.5f};  // edited by hand
    Clear_Sym_Error();
    Table t;
    Group_Multiplication_Table(g, t);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess),
              " Problems constructing the multiplication Table of the space group: " + base::trim(g.HM_SYMBOL));
    EXPECT_EQ(t[0], (std::vector<int>{1, 2, 3, 4}));  // rows before the failing pair stay
}

TEST(CommonSubgroup, OperatorsSharedByAllGroups) {
    SpaceGroup_Record r;
    const SpaceGroup_Record pmmm = group("P m m m");
    Common_Subgroup(std::vector<SpaceGroup_Record>{pmmm}, r);
    EXPECT_TRUE(Equal_Groups(r, pmmm));

    Common_Subgroup(std::vector<SpaceGroup_Record>{pmmm, group("P 2 2 2")}, r);
    EXPECT_TRUE(Equal_Groups(r, group("P 2 2 2")));

    Common_Subgroup(std::vector<SpaceGroup_Record>{group("P -1"), group("P 1 2 1")}, r);
    EXPECT_EQ(r.GENERAL_MULTIPLICITY, 1);

    // The centring translations are not shared with a primitive group.
    Common_Subgroup(std::vector<SpaceGroup_Record>{group("C 1 2/m 1"), group("P 1 2/m 1")}, r);
    EXPECT_EQ(r.LATTICE_LETTER, "P");
    EXPECT_EQ(r.GENERAL_MULTIPLICITY, 4);

    Common_Subgroup(std::vector<SpaceGroup_Record>{}, r);
    EXPECT_EQ(r, SpaceGroup_Record{});
}

TEST(OperatorProduct, TextsReducedOrNot) {
    const std::string room(40, ' ');
    EXPECT_EQ(Product_Of_Op_Texts("-x,-y,z" + room, "x+1/2,y,z"), "-x+1/2,-y,z");
    EXPECT_EQ(Product_Of_Op_Texts("-x,-y,z" + room, "x+1/2,y,z", true), "-x+1/2,-y,z");
    EXPECT_EQ(Product_Of_Op_Texts("-x,-y,z" + room, "x+1/2,y,z", false), "-x-1/2,-y,z");
    EXPECT_EQ(Product_Of_Op_Texts("-y,x-y,z+1/3" + room, "-y,x-y,z+1/3"), "-x+y,-x,z+2/3");
    // The product is as long as the first text at most.
    EXPECT_EQ(Product_Of_Op_Texts("-x,-y,z", "x+1/2,y,z"), "-x+1/2,");
}

TEST(OrbitTexts, PositionsOfAnOrbit) {
    std::vector<std::string> texts(8, "old");
    int n = -1;
    const SpaceGroup_Record p2m = group("P 1 2/m 1");
    Orbit_Texts_Of_Position(p2m, "  x,1/2,z", n, texts);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(texts[0], "x,1/2,z");
    EXPECT_EQ(texts[1], "-x,1/2,-z");
    EXPECT_EQ(texts[2], "");

    Orbit_Texts_Of_Position(p2m, "x,y,z", n, texts);
    EXPECT_EQ(n, 4);

    // An image one centring translation away from a listed text is the same position.
    Orbit_Texts_Of_Position(group("C 1 2/m 1"), "1/4,1/4,0", n, texts);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(texts[1], "3/4,1/4,0");

    Orbit_Texts_Of_Position(p2m, "   ", n, texts);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(texts[0], "");

    // Only centring translations: the position itself.
    Orbit_Texts_Of_Position(generated({"x+1/2,y+1/2,z"}), "x,y,z", n, texts);
    EXPECT_EQ(n, 1);

    // Texts cut to the caller's width; the reader's error flag is not left set.
    Orbit_Texts_Of_Position(p2m, "x,1/2,z", n, texts, 4);
    EXPECT_EQ(texts[1], "-x,1");
    EXPECT_FALSE(Err_SpaceGroup);

    // An orbit larger than the room: what fits, and the message.
    Clear_Sym_Error();
    std::vector<std::string> two(2);
    Orbit_Texts_Of_Position(p2m, "x,y,z", n, two);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), Orbit_Room_Message);
}

// B = R B R^T holds for every choice of the free parameters.
void expect_invariant(const Rot3& R, const std::array<int, 6>& ind, const std::array<float, 6>& val) {
    const std::array<double, 6> free_values = {1.3, 0.7, 2.1, 0.35, -0.45, 0.15};
    std::array<double, 6> b{};
    for (int i = 0; i < 6; ++i) {
        const int j = ind[i] - 1;
        ASSERT_GE(j, 0);
        b[i] = (j == i) ? val[i] * free_values[i] : val[i] * free_values[j];
        if (j != i) {
            EXPECT_EQ(ind[j], j + 1) << "parameter " << i + 1 << " follows a free one";
        }
    }
    const double B[3][3] = {{b[0], b[3], b[4]}, {b[3], b[1], b[5]}, {b[4], b[5], b[2]}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) s += R[i][p] * B[p][q] * R[j][q];
            EXPECT_NEAR(s, B[i][j], 1e-12) << i << j;
        }
}

TEST(DisplacementConstraints, RotationsOfTheCrystalSystems) {
    struct Case {
        const char* text;
        std::array<int, 6> ind;
        std::array<float, 6> val;
    };
    const std::vector<Case> cases = {
        {"x,y,z", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
        {"-x,-y,-z", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
        {"-x,-y,z", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 0, 0}},
        {"x,y,-z", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 0, 0}},
        {"x,-y,-z", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 0, 0, 1}},
        // Fourfold axis along z: B22 = B11, B12 = B13 = B23 = 0.
        {"-y,x,z", {1, 1, 3, 4, 5, 6}, {1, 1, 1, 0, 0, 0}},
        // Threefold axis along z on hexagonal axes: B22 = B11, B12 = B11/2, B13 = B23 = 0.
        {"-y,x-y,z", {1, 1, 3, 1, 5, 6}, {1, 1, 1, 0.5f, 0, 0}},
        {"x-y,x,z", {1, 1, 3, 1, 5, 6}, {1, 1, 1, 0.5f, 0, 0}},
        // Twofold axis along a on hexagonal axes: B12 = B22/2, B23 = 2 B13.
        {"x-y,-y,-z", {1, 2, 3, 2, 5, 5}, {1, 1, 1, 0.5f, 1, 2}},
        // Threefold axis along x,x,x: B11 = B22 = B33, B12 = B13 = B23.
        {"z,x,y", {1, 1, 1, 4, 4, 4}, {1, 1, 1, 1, 1, 1}},
        // Twofold axis along x,x,0: B22 = B11, B23 = -B13.
        {"y,x,-z", {1, 1, 3, 4, 5, 5}, {1, 1, 1, 1, 1, -1}},
    };
    for (const auto& c : cases) {
        std::array<int, 6> ind{};
        std::array<float, 6> val{};
        B_Constraints_Of_Op_Text(c.text, ind, val);
        EXPECT_EQ(ind, c.ind) << c.text;
        EXPECT_EQ(val, c.val) << c.text;
        EXPECT_FALSE(Err_SpaceGroup) << c.text;
        Rot3 R{};
        Read_SymOp_Text(c.text, 1, R);
        expect_invariant(R, ind, val);
    }
}

TEST(DisplacementConstraints, ClearsAnEarlierError) {
    Set_Sym_Error(" earlier");
    std::array<int, 6> ind{};
    std::array<float, 6> val{};
    B_Constraints_Of_Rotation(Rot3{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, ind, val);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(ind, (std::array<int, 6>{1, 1, 3, 4, 5, 6}));
}

}  // namespace

namespace {

TEST(OrbitTexts, AgreeWithTheConstructorsWyckoffPositions) {
    int checked = 0;
    for (const char* symbol : {"P m m m", "C 1 2/m 1", "F d -3 m", "P 63/m m c", "I 41/a m d", "R -3 m"}) {
        const SpaceGroup_Record g = group(symbol);
        for (int s = 0; s < g.WYCKOFF_SET.NUM_SITES; ++s) {
            const Wyckoff_Site_Record& site = g.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
            std::vector<std::string> texts(48);
            int n = 0;
            Orbit_Texts_Of_Position(g, site.POS_TEXT[0], n, texts);
            EXPECT_EQ(n, site.NUM_POS) << symbol << " site " << s + 1;
            for (int j = 0; j < std::min(n, site.NUM_POS); ++j)
                EXPECT_EQ(texts[static_cast<std::size_t>(j)], site.POS_TEXT[static_cast<std::size_t>(j)]) << symbol;
            ++checked;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no Wyckoff positions built in yet";
}

}  // namespace
