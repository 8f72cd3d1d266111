// Hall-symbol interpretation and the closure of operator tables in twelfths.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"
#include "base/Text.h"
#include "spacegroup_hall_ops.h"

using namespace SpaceGroup_Tools;
using hall_test::Op;
using hall_test::op;
using hall_test::ops;

namespace {

struct Hall_Result {
    int crystal_system = -1, centric = -1, lattice = -1, count = -1, generators = -1;
    std::string bravais;
    Vec3 centre{};
    std::vector<Op> list;  // the operators written, in order
};

Hall_Result hall(const std::string& symbol) {
    Hall_Result r;
    std::vector<Rot3> rot(384);
    std::vector<Vec3> tr(384);
    Group_From_Hall_Symbol(r.crystal_system, r.centric, r.lattice, r.count, rot, tr, r.bravais, r.centre,
                           r.generators, symbol);
    for (int k = 0; k < r.count; ++k) r.list.push_back(Op{rot[k], tr[k]});
    return r;
}

Op12 twelfths(const char* text) {
    const Op o = op(text);
    return to_twelfths(o.r, o.t);
}

// The table entries as operators.
std::vector<Op> entries(const Operator_Table_Array& table, int count) {
    std::vector<Op> list;
    for (int k = 0; k < count; ++k) {
        Op o;
        from_twelfths(table[k], o.r, o.t);
        list.push_back(o);
    }
    return list;
}

}  // namespace

// ---- Hall symbols ------------------------------------------------------------------------------

struct Hall_Case {
    const char* symbol;
    int centric;
    const char* expected;  // the operators in the order written
};

class HallOrderedLists : public ::testing::TestWithParam<Hall_Case> {};

TEST_P(HallOrderedLists, GivesTheOperatorsInTheirOrder) {
    const Hall_Case& c = GetParam();
    const Hall_Result r = hall(c.symbol);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(r.centric, c.centric);
    EXPECT_EQ(r.list, ops(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, HallOrderedLists,
    ::testing::Values(Hall_Case{"P 1", 1, "x,y,z"}, Hall_Case{"-P 1", 2, "x,y,z"},
                      Hall_Case{"P 4", 1, "x,y,z; -y,x,z; -x,-y,z; y,-x,z"},
                      Hall_Case{"P 2 2", 1, "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"},
                      Hall_Case{"-P 2ac 2ab", 2, "x,y,z; -x+1/2,-y,z+1/2; x+1/2,-y+1/2,-z; -x,y+1/2,-z+1/2"},
                      Hall_Case{"P 31 2c (0 0 1)", 1,
                                "x,y,z; -y,x-y,z+1/3; -y,-x,-z+2/3; -x+y,-x,z+2/3; x,x-y,-z; -x+y,y,-z+1/3"},
                      // Lower case reads as upper case.
                      Hall_Case{"p 4", 1, "x,y,z; -y,x,z; -x,-y,z; y,-x,z"}));

TEST(HallSymbol, InversionOffTheOriginGivesCentreAndDropsTheToken) {
    Hall_Result r = hall("P 2 2 -1n");
    EXPECT_EQ(r.centric, 0);
    EXPECT_EQ(r.centre, (Vec3{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(r.list, ops("x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"));
    EXPECT_EQ(r.generators, 2);

    r = hall("I 4bw 2bw -1bw");
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r.centric, 0);
    EXPECT_EQ(r.centre, (Vec3{0.0f, 0.25f, 0.125f}));
    EXPECT_EQ(r.count, 8);
    EXPECT_EQ(r.list[1], op("-y,x+1/2,z+1/4"));
}

TEST(HallSymbol, BareMinusOneActsLikeTheLeadingMinus) {
    // The inversion at the origin is the centric code, not a listed operator: the constructor
    // adds the products with the inversion itself.
    Hall_Result r = hall("P 2 -1");
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r.centric, 2);
    EXPECT_EQ(r.list, hall("-P 2").list);

    r = hall("P 4 2 3 -1");
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(r.centric, 2);
    EXPECT_EQ(r.list, hall("-P 4 2 3").list);

    r = hall("P -1");
    EXPECT_EQ(r.centric, 2);
    EXPECT_EQ(r.list, ops("x,y,z"));
}

TEST(HallSymbol, ChangeOfBasisIsKeptAfterAnOffOriginInversion) {
    // (0 0 1) shifts the origin by 1/12 along c: the two-fold along x becomes x,-y,-z+1/6 and
    // the inversion centre moves from 1/4,1/4,1/4 by the same shift.
    Hall_Result r = hall("P 2x -1n (0 0 1)");
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(r.list, ops("x,y,z; x,-y,-z+1/6"));
    EXPECT_EQ(r.centric, 0);
    EXPECT_FLOAT_EQ(r.centre[0], 0.25f);
    EXPECT_FLOAT_EQ(r.centre[1], 0.25f);
    EXPECT_FLOAT_EQ(r.centre[2], 0.25f + 1.0f / 12.0f);
}

TEST(HallSymbol, RepeatedGeneratorIsListedOnce) {
    // The third two-fold defaults to x, like the second; an identity token adds nothing.
    EXPECT_EQ(hall("P 2 2 2").list, hall("P 2 2").list);
    EXPECT_EQ(hall("P 1 2").list, ops("x,y,z; x,-y,-z"));
}

TEST(HallSymbol, DefaultAxesOfLaterTokens) {
    // Third token of order 3: the body diagonal.
    Hall_Result r = hall("P 4 2 3");
    EXPECT_EQ(r.count, 24);
    EXPECT_EQ(r.list[3], op("z,x,y"));
    EXPECT_EQ(r.crystal_system, 7);
    // A two-fold after a three-fold: the prime axis; with a double quote the double prime.
    EXPECT_EQ(hall("P 3 2").list[2], op("-y,-x,-z"));
    EXPECT_EQ(hall("P 3 2\"").list[2], op("y,x,-z"));
    // Primes after a first axis along x.
    EXPECT_EQ(hall("P 4x 2'").list[2], op("-x,-z,-y"));
}

TEST(HallSymbol, CentredLatticeAndBravaisSymbol) {
    Hall_Result r = hall("C 2y");
    EXPECT_EQ(r.list, ops("x,y,z; -x,y,-z"));
    EXPECT_EQ(r.bravais, "mC");
    EXPECT_EQ(r.lattice, 4);
    EXPECT_EQ(r.crystal_system, 2);
    EXPECT_EQ(Lattice_Letter, 'C');
    EXPECT_EQ(Centring_Count, 2);

    r = hall("F 4d 2 3");
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(r.count, 24);
    EXPECT_EQ(r.list[1], op("-y+1/4,x+1/4,z+1/4"));
    EXPECT_EQ(r.bravais, "cF");
    EXPECT_EQ(Centring_Count, 4);
}

TEST(HallSymbol, MalformedSymbolsRaiseTheErrorState) {
    for (const char* symbol : {"P  2", "P 5", "P 21", "P 2*", "P 4'", "P 3*1", "P 1 2 2 2 2"}) {
        const Hall_Result r = hall(symbol);
        EXPECT_TRUE(Err_SpaceGroup) << symbol;
        EXPECT_EQ(r.count, 0) << symbol;
        EXPECT_EQ(r.crystal_system, 0) << symbol;
    }
    // A malformed token leaves the message blank.
    hall("P 5");
    EXPECT_EQ(Err_SpaceGroup_Mess, std::string(150, ' '));

    const Hall_Result r = hall("Q 2");
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(r.lattice, 0);
    EXPECT_EQ(r.centric, 1);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " IBRAVL is Equal Zero");

    // Digits 6 to 9 and a fourth component have no place in a change of basis.
    hall("P 31 2c (0 0 7)");
    EXPECT_TRUE(Err_SpaceGroup);
    hall("P 2x (0 0 1 1)");
    EXPECT_TRUE(Err_SpaceGroup);
}

TEST(HallSymbol, ArraysTooSmallForTheResultAreNotOverrun) {
    int cs, centric, lattice, count, gens;
    std::string bravais;
    Vec3 centre;
    std::array<Rot3, 4> rot;
    std::array<Vec3, 4> tr;
    Group_From_Hall_Symbol(cs, centric, lattice, count, rot, tr, bravais, centre, gens, "P 4 2");
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(count, 0);
}

// ---- Closure in twelfths -------------------------------------------------------------------------

TEST(CloseOperatorTable, PowersOfAFourFoldAxis) {
    Operator_Table_Array table{};
    table[0] = twelfths("x,y,z");
    table[1] = twelfths("-y,x,z");
    int n = 2;
    Close_Operator_Table(table, n, 1);
    EXPECT_EQ(entries(table, n), ops("x,y,z; -y,x,z; -x,-y,z; y,-x,z"));

    // With a screw part: the powers carry 1/2 and 3/4.
    table[1] = twelfths("-y,x,z+1/4");
    n = 2;
    Close_Operator_Table(table, n, 1);
    EXPECT_EQ(entries(table, n), ops("x,y,z; -y,x,z+1/4; -x,-y,z+1/2; y,-x,z+3/4"));
}

TEST(CloseOperatorTable, PowerReducedToTheNullTranslationIsSkipped) {
    // On I the square of -y,x+1/2,z+1/4 has the translation 1/2,1/2,1/2, a centring vector:
    // the power is skipped, the cube keeps 1/2,0,3/4, and the two-fold enters as a product.
    Operator_Table_Array table{};
    table[0] = twelfths("x,y,z");
    table[1] = twelfths("-y,x+1/2,z+1/4");
    int n = 2;
    Close_Operator_Table(table, n, 5);
    EXPECT_EQ(entries(table, n), ops("x,y,z; -y,x+1/2,z+1/4; y+1/2,-x,z+3/4; -x,-y,z"));
}

struct Rule_Case {
    int lattice;
    std::array<int, 3> product;  // translation of the product, in twelfths
    std::array<int, 3> kept;     // the translation the product keeps
};

class RepresentativeRule : public ::testing::TestWithParam<Rule_Case> {};

TEST_P(RepresentativeRule, ProductKeepsItsRepresentative) {
    // (2z, (p,q,0)) x (2x, (0,0,r)) = (2y, (p,q,r)): both generators square to the identity,
    // so the first product appended is that two-fold along y.
    const Rule_Case& c = GetParam();
    Operator_Table_Array table{};
    table[0] = twelfths("x,y,z");
    table[1] = twelfths("-x,-y,z");
    table[1][0][3] = c.product[0];
    table[1][1][3] = c.product[1];
    table[2] = twelfths("x,-y,-z");
    table[2][2][3] = c.product[2];
    int n = 3;
    Close_Operator_Table(table, n, c.lattice);
    ASSERT_GE(n, 4);
    const Op twofold_y = entries(table, n)[3];
    EXPECT_EQ(twofold_y.r, op("-x,y,-z").r);
    EXPECT_EQ((std::array<int, 3>{table[3][0][3], table[3][1][3], table[3][2][3]}), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Lattices, RepresentativeRule,
                         ::testing::Values(Rule_Case{4, {6, 6, 3}, {0, 0, 3}}, Rule_Case{4, {6, 0, 3}, {6, 0, 3}},
                                           Rule_Case{6, {8, 8, 4}, {0, 4, 0}}, Rule_Case{6, {4, 8, 8}, {0, 0, 0}},
                                           Rule_Case{7, {6, 6, 6}, {6, 0, 0}}, Rule_Case{2, {3, 6, 6}, {3, 0, 0}},
                                           Rule_Case{1, {6, 6, 6}, {6, 6, 6}}));

TEST(CloseOperatorTable, CubicGroupsFillTheTableAndTheInversionOverflowsIt) {
    for (const char* symbol : {"P 4 2 3", "I 4 2 3", "F 4 2 3", "F 4d 2 3"}) {
        const Hall_Result r = hall(symbol);
        EXPECT_FALSE(Err_SpaceGroup) << symbol << Err_SpaceGroup_Mess;
        EXPECT_EQ(r.count, 24) << symbol;
    }
    // The generators of P 4 2 3 with the inversion: 48 operators do not fit.
    Operator_Table_Array table{};
    table[0] = twelfths("x,y,z");
    table[1] = twelfths("-y,x,z");
    table[2] = twelfths("x,-y,-z");
    table[3] = twelfths("z,x,y");
    table[4] = twelfths("-x,-y,-z");
    int n = 5;
    Close_Operator_Table(table, n, 1);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " Dimension of Table exceeded (II)");
    EXPECT_EQ(n, 24);
}

TEST(CloseOperatorTable, TranslationsBelowMinusFourAreTakenModuloTwelve) {
    // x-9/2 is x+1/2 in the cell: the product with the two-fold is found known.
    Operator_Table_Array table{};
    table[0] = twelfths("x,y,z");
    table[1] = to_twelfths(op("-x,-y,z").r, Vec3{-4.5f, 0.0f, 0.0f});
    EXPECT_EQ(table[1][0][3], 6);
    table[1][0][3] = -54;  // a caller's raw twelfths
    int n = 2;
    Close_Operator_Table(table, n, 1);
    EXPECT_EQ(entries(table, n), ops("x,y,z; -x+1/2,-y,z"));
    EXPECT_EQ(modulo12(-54), 6);
    EXPECT_EQ(modulo12(-49), 11);
    EXPECT_EQ(modulo12(25), 1);
}
