// A space group in a new basis with real operator matrices, and back to an ordinary record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

const Mat3 Unit = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Mat3 Double_A = {{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

SpaceGroup_Record group(const std::string& symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << Err_SpaceGroup_Mess;
    return g;
}

NonConv_Group_Record change(const Mat3& m, const Vec3& o, const SpaceGroup_Record& g,
                            std::optional<std::string_view> convention = std::nullopt) {
    NonConv_Group_Record n;
    Setting_Change_NonConv(m, o, g, n, convention);
    return n;
}

Mat3 real(const Rot3& r) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(r[i][j]);
    return m;
}

bool near(const Vec3& a, const Vec3& b) {
    return std::fabs(a[0] - b[0]) < 1e-5f && std::fabs(a[1] - b[1]) < 1e-5f && std::fabs(a[2] - b[2]) < 1e-5f;
}

// The texts of a record as a sorted list, to compare operator sets.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The lattice does not change with the axes: R -3 m on its rhombohedral axes (a centring letter
// P) and back on hexagonal ones (R) is hR both times, P -3 m 1 on a doubled cell hP.
TEST(SettingChangeNonConv, AnRGroupIsHROnAnyAxes) {
    const float third = 1.0f / 3.0f;
    const Mat3 to_rhombohedral = {{{2 * third, third, third}, {-third, third, third}, {-third, -2 * third, third}}};
    const Mat3 to_hexagonal = {{{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}};
    const struct {
        std::string symbol;
        Mat3 matrix;
        std::string letter, lattice;
    } cases[] = {
        {"R -3 m:H", to_rhombohedral, "P", "hR"},
        {"R -3 m:R", to_hexagonal, "R", "hR"},
        {"P -3 m 1", Mat3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}, "P", "hP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const NonConv_Group_Record n = change(c.matrix, Vec3{}, group(c.symbol));
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(n.LATTICE_LETTER, c.letter);
        EXPECT_EQ(n.LATTICE_SYMBOL, c.lattice);
    }
}

TEST(SettingChangeNonConv, UnitMatrixKeepsTheGroup) {
    const SpaceGroup_Record g = group("C 1 2/c 1");
    const NonConv_Group_Record n = change(Unit, Vec3{}, g);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(n.HM_SYMBOL, "C12/c1");
    EXPECT_EQ(n.HALL_SYMBOL, "From:" + g.HALL_SYMBOL);
    EXPECT_EQ(n.SETTING_TYPE, "a'=a, b'=b, c'=c  -> Origin: (0,0,0) det:   1.00");
    EXPECT_EQ(n.SG_NUMBER, 15);
    EXPECT_EQ(n.CRYS_SYSTEM, g.CRYS_SYSTEM);
    EXPECT_EQ(n.LAUE_SYMBOL, g.LAUE_SYMBOL);
    EXPECT_EQ(n.POINT_GROUP, g.POINT_GROUP);
    EXPECT_EQ(n.NUM_GENERATORS, g.NUM_GENERATORS);
    EXPECT_EQ(n.TABLE_SETTING, "");
    EXPECT_EQ(n.LATTICE_LETTER, "C");
    EXPECT_EQ(n.LATTICE_SYMBOL, "mC");
    EXPECT_EQ(n.NUM_CENTRING, 2);
    ASSERT_EQ(n.LATT_TRANS.size(), 2u);
    EXPECT_TRUE(near(n.LATT_TRANS[1], Vec3{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(n.CENTRING_TEXT, Centring_Texts[3]);
    EXPECT_EQ(n.CENTRE_CODE, 2);
    EXPECT_EQ(n.CENTROSYMMETRY, "Centric, -1 at (0,0,0)");
    EXPECT_EQ(n.GEN_HALL_SYMBOL, "-C 2");

    // The same operators, in the same order, as real matrices.
    ASSERT_EQ(n.NUM_REDUCED_OPS, g.NUM_REDUCED_OPS);
    ASSERT_EQ(n.GENERAL_MULTIPLICITY, g.GENERAL_MULTIPLICITY);
    ASSERT_EQ(n.SYMOP.size(), g.SYMOP.size());
    ASSERT_EQ(n.SYMOPSYMB.size(), g.SYMOP.size());
    for (std::size_t k = 0; k < g.SYMOP.size(); ++k) {
        EXPECT_EQ(n.SYMOP[k].ROT_MATRIX, real(g.SYMOP[k].ROT_MATRIX)) << k;
        EXPECT_TRUE(near(n.SYMOP[k].TRANS_VECTOR, g.SYMOP[k].TRANS_VECTOR)) << k;
        EXPECT_EQ(n.SYMOPSYMB[k], g.SYMOPSYMB[k]) << k;
    }
}

// The operators, centre and symbol after moving the origin onto an inversion centre that is
// off the origin, and away from one at the origin.
TEST(SettingChangeNonConv, OriginOntoAndOffTheInversionCentre) {
    const SpaceGroup_Record one = group("P N N N:1");
    ASSERT_EQ(one.CENTRE_CODE, 0);
    NonConv_Group_Record n = change(Unit, Vec3{0.25f, 0.25f, 0.25f}, one);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(n.CENTRE_CODE, 2);
    EXPECT_TRUE(near(n.CENTRE_AT, Vec3{}));
    EXPECT_EQ(n.CENTROSYMMETRY, "Centric, -1 at (0,0,0)");
    EXPECT_EQ(n.SETTING_TYPE, "a'=a, b'=b, c'=c  -> Origin: (1/4,1/4,1/4) det:   1.00");
    EXPECT_EQ(n.GEN_HALL_SYMBOL, "-P 2 2");
    // Origin choice 2 of the same group, operator for operator.
    const SpaceGroup_Record two = group("P N N N");
    EXPECT_EQ(sorted(n.SYMOPSYMB), sorted(two.SYMOPSYMB));

    n = change(Unit, Vec3{0.25f, 0.25f, 0.25f}, two);
    EXPECT_EQ(n.CENTRE_CODE, 0);
    EXPECT_TRUE(near(n.CENTRE_AT, Vec3{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(n.CENTROSYMMETRY, "Centric, -1 at (1/4,1/4,1/4)");
    EXPECT_EQ(n.GEN_HALL_SYMBOL, "P 2 2 -1(1/4,1/4,1/4)");
    EXPECT_EQ(sorted(n.SYMOPSYMB), sorted(one.SYMOPSYMB));
}

TEST(SettingChangeNonConv, DoublingTheCellAddsACentring) {
    const SpaceGroup_Record g = group("P 1 21/c 1");
    const NonConv_Group_Record n = change(Double_A, Vec3{}, g);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(n.LATTICE_LETTER, "Z");
    EXPECT_EQ(n.LATTICE_SYMBOL, "mZ");
    EXPECT_EQ(n.NUM_CENTRING, 2);
    ASSERT_EQ(n.LATT_TRANS.size(), 2u);
    EXPECT_TRUE(near(n.LATT_TRANS[1], Vec3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(n.CENTRING_TEXT, Centring_Texts[7]);
    EXPECT_EQ(n.NUM_REDUCED_OPS, g.NUM_REDUCED_OPS);
    EXPECT_EQ(n.GENERAL_MULTIPLICITY, 2 * g.GENERAL_MULTIPLICITY);
    EXPECT_EQ(n.SETTING_TYPE, "a'=2a, b'=b, c'=c  -> Origin: (0,0,0) det:   2.00");
    EXPECT_EQ(n.HM_SYMBOL, "From:" + g.HM_SYMBOL);
    EXPECT_EQ(n.HALL_SYMBOL, "From:" + g.HALL_SYMBOL);
    // The inversion half, then the translates by (1/2,0,0) of everything before.
    const std::vector<std::string> expected = {"x,y,z",         "-x,y+1/2,-z+1/2",    "-x,-y,-z",
                                               "x,-y+1/2,z+1/2", "x+1/2,y,z",         "-x+1/2,y+1/2,-z+1/2",
                                               "-x+1/2,-y,-z",   "x+1/2,-y+1/2,z+1/2"};
    EXPECT_EQ(n.SYMOPSYMB, expected);
    EXPECT_EQ(n.GEN_HALL_SYMBOL, "-Z 2(0,1/2,0)");
    // The module's current lattice is the new one.
    EXPECT_EQ(Lattice_Letter, 'Z');
    EXPECT_EQ(Centring_Count, 2);

    // The same change in the column convention.
    Mat3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = Double_A[j][i];
    EXPECT_EQ(change(t, Vec3{}, g, "ITA").SYMOPSYMB, expected);
}

// A basis change that is no symmetry of the lattice: the fourfold rotation is no longer an
// integer matrix and is kept as a real one; the copy back refuses it.
TEST(SettingChangeNonConv, NonIntegerRotationsAreKept) {
    const SpaceGroup_Record g = group("P 4");
    const NonConv_Group_Record n = change(Double_A, Vec3{}, g);
    EXPECT_FALSE(Err_SpaceGroup);
    ASSERT_EQ(n.NUM_REDUCED_OPS, 4);
    const Mat3 four = {{{0.0f, -0.5f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    const auto found = std::find_if(n.SYMOP.begin(), n.SYMOP.end(), [&](const Real_SymOp_Record& op) {
        return op.ROT_MATRIX == four;
    });
    EXPECT_NE(found, n.SYMOP.end());
    EXPECT_EQ(n.GENERAL_MULTIPLICITY, 8);
    EXPECT_EQ(n.CENTRE_CODE, 1);
    EXPECT_EQ(n.CENTROSYMMETRY, "Acentric");

    SpaceGroup_Record back;
    SpaceGroup_From_NonConv_Group(n, back);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), "No copy was possible for SpgN to Spg");
    EXPECT_EQ(back, SpaceGroup_Record{});
}

TEST(SettingChangeNonConv, SymbolsOfNumberlessAndAcentricSources) {
    SpaceGroup_Record g = group("P 1 21/c 1");
    g.SG_NUMBER = 0;
    EXPECT_EQ(change(Double_A, Vec3{}, g).HM_SYMBOL, "From:P121/c1");
    // The symbols are cut to their fields and held without trailing blanks.
    g.HM_SYMBOL = "P 1 21/c 1 (twinned cell)";
    g.HALL_SYMBOL = "-P 2ybc 2a b";
    const NonConv_Group_Record n = change(Double_A, Vec3{}, g);
    EXPECT_EQ(n.HM_SYMBOL, "From:P121/c1(twinned");
    EXPECT_EQ(n.HALL_SYMBOL, "From:-P 2ybc 2a");

    const NonConv_Group_Record p1 = change(Unit, Vec3{}, group("P 1"));
    EXPECT_EQ(p1.GEN_HALL_SYMBOL, "P");
    EXPECT_EQ(p1.GENERAL_MULTIPLICITY, 1);
    EXPECT_EQ(p1.SYMOPSYMB, std::vector<std::string>{"x,y,z"});
}

// A source listing two operators with one rotation keeps the first of them.
TEST(SettingChangeNonConv, EqualRotationsKeepTheFirstOperator) {
    SpaceGroup_Record g = group("P 1 2 1");
    ASSERT_EQ(g.NUM_REDUCED_OPS, 2);
    SymOp_Record extra = g.SYMOP[1];
    extra.TRANS_VECTOR = {0.5f, 0.0f, 0.0f};
    g.SYMOP.push_back(extra);
    g.NUM_REDUCED_OPS = 3;
    const NonConv_Group_Record n = change(Unit, Vec3{}, g);
    EXPECT_EQ(n.NUM_REDUCED_OPS, 2);
    EXPECT_EQ(n.SYMOPSYMB, (std::vector<std::string>{"x,y,z", "-x,y,-z"}));
}

TEST(SettingChangeNonConv, RefusalsLeaveTheDefaults) {
    const SpaceGroup_Record g = group("P 1 21/c 1");
    const Mat3 singular = {{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}};
    NonConv_Group_Record n = change(Double_A, Vec3{}, g);
    Setting_Change_NonConv(singular, Vec3{}, g, n);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), "Inversion Matrix Failed on: Setting_Change_NonConv");
    EXPECT_EQ(n, NonConv_Group_Record{});

    // A record never built holds no operators.
    n = change(Unit, Vec3{}, SpaceGroup_Record{});
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), base::trim(NonConv_Source_Incomplete_Message));
    EXPECT_EQ(n, NonConv_Group_Record{});

    // A cell 216 times larger needs more centring translations than the lattice holds.
    const Mat3 six = {{{6, 0, 0}, {0, 6, 0}, {0, 0, 6}}};
    n = change(six, Vec3{}, g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), base::trim(Centring_Capacity_Message));
    EXPECT_EQ(n, NonConv_Group_Record{});

    // A cell 125 times larger still fits: a Z lattice of 125 points.
    const Mat3 five = {{{5, 0, 0}, {0, 5, 0}, {0, 0, 5}}};
    n = change(five, Vec3{}, group("P 1"));
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(n.NUM_CENTRING, 125);
    EXPECT_EQ(n.GENERAL_MULTIPLICITY, 125);
}

// A determinant of 1 or less, or a negative one, brings no further lattice points.
TEST(SettingChangeNonConv, SmallerAndMirroredCells) {
    // C-centred cell to the primitive one: the centring becomes a lattice vector.
    const SpaceGroup_Record c = group("C 1 2/c 1");
    const Mat3 primitive = {{{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}}};
    const NonConv_Group_Record p = change(primitive, Vec3{}, c);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(p.LATTICE_LETTER, "P");
    EXPECT_EQ(p.NUM_CENTRING, 1);
    EXPECT_EQ(p.GENERAL_MULTIPLICITY, 4);
    EXPECT_EQ(p.SETTING_TYPE.substr(p.SETTING_TYPE.size() - 11), "det:   0.50");

    const Mat3 mirrored = {{{-2, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const NonConv_Group_Record m = change(mirrored, Vec3{}, group("P 1"));
    EXPECT_EQ(m.LATTICE_LETTER, "Z");  // from the old basis vector a, (1/2,0,0)
    EXPECT_EQ(m.NUM_CENTRING, 2);
    EXPECT_EQ(m.SETTING_TYPE.substr(m.SETTING_TYPE.size() - 11), "det:  -2.00");
}

// To the primitive cell and back: the lattice and every operator come back.
TEST(SettingChangeNonConv, ChangeAndItsInverseGiveBackTheGroup) {
    const Mat3 to_primitive = {{{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}}};
    const Mat3 to_centred = {{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}};
    for (const char* symbol : {"C 1 2/c 1", "C m c a", "C 2 2 21"}) {
        const SpaceGroup_Record c = group(symbol);
        SpaceGroup_Record p;
        SpaceGroup_From_NonConv_Group(change(to_primitive, Vec3{}, c), p);
        ASSERT_FALSE(Err_SpaceGroup) << symbol;
        EXPECT_EQ(p.LATTICE_LETTER, "P") << symbol;
        EXPECT_EQ(2 * p.GENERAL_MULTIPLICITY, c.GENERAL_MULTIPLICITY) << symbol;
        const NonConv_Group_Record back = change(to_centred, Vec3{}, p);
        EXPECT_FALSE(Err_SpaceGroup) << symbol;
        EXPECT_EQ(back.LATTICE_LETTER, "C") << symbol;
        EXPECT_EQ(back.CENTRE_CODE, c.CENTRE_CODE) << symbol;
        EXPECT_EQ(sorted(back.SYMOPSYMB), sorted(c.SYMOPSYMB)) << symbol;
    }

    // Hexagonal axes of a rhombohedral group to its rhombohedral cell (det 1/3, the matrix
    // entries thirds) and back (det 3).
    const float t = 1.0f / 3.0f;
    const Mat3 to_rhombohedral = {{{2 * t, t, t}, {-t, t, t}, {-t, -2 * t, t}}};
    const Mat3 to_hexagonal = {{{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}};
    const SpaceGroup_Record h = group("R -3 c");
    SpaceGroup_Record r;
    SpaceGroup_From_NonConv_Group(change(to_rhombohedral, Vec3{}, h), r);
    ASSERT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r.LATTICE_LETTER, "P");
    EXPECT_EQ(sorted(r.SYMOPSYMB), sorted(group("R -3 c:R").SYMOPSYMB));
    const NonConv_Group_Record back = change(to_hexagonal, Vec3{}, r);
    EXPECT_EQ(back.LATTICE_LETTER, "R");
    EXPECT_EQ(sorted(back.SYMOPSYMB), sorted(h.SYMOPSYMB));
}

NonConv_Group_Record one_operator(const Mat3& rotation) {
    NonConv_Group_Record n;
    n.SG_NUMBER = 3;
    n.HM_SYMBOL = "P 1 2 1";
    n.HALL_SYMBOL = "P 2y";
    n.GEN_HALL_SYMBOL = "P 2";
    n.CRYS_SYSTEM = "Monoclinic";
    n.LAUE_SYMBOL = "2/m";
    n.POINT_GROUP = "2";
    n.TABLE_SETTING = "b";
    n.SETTING_TYPE = "Tabulated Setting";
    n.LATTICE_LETTER = "P";
    n.LATTICE_SYMBOL = "mP";
    n.NUM_CENTRING = 1;
    n.LATT_TRANS = {Vec3{}};
    n.CENTRING_TEXT = std::string(Centring_Texts[0]);
    n.CENTROSYMMETRY = "Acentric";
    n.CENTRE_CODE = 1;
    n.NUM_REDUCED_OPS = 1;
    n.GENERAL_MULTIPLICITY = 1;
    n.NUM_GENERATORS = 1;
    n.SYMOP = {Real_SymOp_Record{rotation, Vec3{0.0f, 0.5f, 0.0f}}};
    n.SYMOPSYMB = {"op"};
    return n;
}

TEST(SpaceGroupFromNonConvGroup, RoundsElementsNearIntegers) {
    const Mat3 r = {{{0.004f, 0.996f, 1.5f}, {-0.996f, -0.004f, -1.5f}, {0.0f, 0.9951f, -0.0049f}}};
    const NonConv_Group_Record n = one_operator(r);
    SpaceGroup_Record g;
    g.HEXAGONAL_AXES = true;
    g.WYCKOFF_SET.NUM_SITES = 3;
    g.ASYM_UNIT[0][1] = 1.0f;
    SpaceGroup_From_NonConv_Group(n, g);
    EXPECT_FALSE(Err_SpaceGroup);
    const Rot3 expected = {{{0, 1, 2}, {-1, 0, -2}, {0, 1, 0}}};
    ASSERT_EQ(g.SYMOP.size(), 1u);
    EXPECT_EQ(g.SYMOP[0].ROT_MATRIX, expected);
    EXPECT_EQ(g.SYMOP[0].TRANS_VECTOR, (Vec3{0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(g.SG_NUMBER, 3);
    EXPECT_EQ(g.HM_SYMBOL, "P 1 2 1");
    EXPECT_EQ(g.HALL_SYMBOL, "P 2y");
    EXPECT_EQ(g.GEN_HALL_SYMBOL, "P 2");
    EXPECT_EQ(g.CRYS_SYSTEM, "Monoclinic");
    EXPECT_EQ(g.LAUE_SYMBOL, "2/m");
    EXPECT_EQ(g.POINT_GROUP, "2");
    EXPECT_EQ(g.TABLE_SETTING, "b");
    EXPECT_EQ(g.SETTING_TYPE, "Tabulated Setting");
    EXPECT_EQ(g.LATTICE_LETTER, "P");
    EXPECT_EQ(g.LATTICE_SYMBOL, "mP");
    EXPECT_EQ(g.NUM_CENTRING, 1);
    EXPECT_EQ(g.LATT_TRANS, std::vector<Vec3>{Vec3{}});
    EXPECT_EQ(g.CENTRING_TEXT, Centring_Texts[0]);
    EXPECT_EQ(g.CENTROSYMMETRY, "Acentric");
    EXPECT_EQ(g.CENTRE_CODE, 1);
    EXPECT_EQ(g.NUM_REDUCED_OPS, 1);
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 1);
    EXPECT_EQ(g.NUM_GENERATORS, 1);
    EXPECT_EQ(g.SYMOPSYMB, std::vector<std::string>{"op"});
    // What the source does not have is at its defaults.
    EXPECT_FALSE(g.HEXAGONAL_AXES);
    EXPECT_EQ(g.WYCKOFF_SET, Wyckoff_Set_Record{});
    EXPECT_EQ(g.ASYM_UNIT, (std::array<std::array<float, 2>, 3>{}));
}

TEST(SpaceGroupFromNonConvGroup, ElementsClearlyBetweenZeroAndOneRefuseTheCopy) {
    for (const float e : {0.5f, -0.5f, 0.0051f, 0.9949f, -0.9949f, 1.0f / 3.0f}) {
        Mat3 r = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        r[1][2] = e;
        SpaceGroup_Record g;
        g.SG_NUMBER = 7;
        SpaceGroup_From_NonConv_Group(one_operator(r), g);
        EXPECT_TRUE(Err_SpaceGroup) << e;
        EXPECT_EQ(Err_SpaceGroup_Mess, base::pad("No copy was possible for SpgN to Spg ", 150)) << e;
        EXPECT_EQ(g, SpaceGroup_Record{}) << e;
    }
    // A record that lists fewer operators than it counts is refused too.
    NonConv_Group_Record n = one_operator(Unit);
    n.GENERAL_MULTIPLICITY = 2;
    SpaceGroup_Record g;
    SpaceGroup_From_NonConv_Group(n, g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(g, SpaceGroup_Record{});
}

TEST(SpaceGroupFromNonConvGroup, EmptyAndShortLists) {
    NonConv_Group_Record n = one_operator(Unit);
    n.GENERAL_MULTIPLICITY = 0;
    n.SYMOP.clear();
    n.SYMOPSYMB.clear();
    n.LATT_TRANS.clear();
    SpaceGroup_Record g;
    SpaceGroup_From_NonConv_Group(n, g);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_TRUE(g.SYMOP.empty());
    EXPECT_TRUE(g.SYMOPSYMB.empty());
    EXPECT_TRUE(g.LATT_TRANS.empty());
    EXPECT_EQ(g.NUM_CENTRING, 1);

    // Centring vectors and texts are copied as far as the source holds them.
    n = one_operator(Unit);
    n.NUM_CENTRING = 2;
    n.SYMOPSYMB.clear();
    SpaceGroup_From_NonConv_Group(n, g);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(g.LATT_TRANS, (std::vector<Vec3>{Vec3{}, Vec3{}}));
    EXPECT_TRUE(g.SYMOPSYMB.empty());
}

// A change whose rotations stay integral comes back as the ordinary group in the new cell.
TEST(SpaceGroupFromNonConvGroup, BackFromADoubledCell) {
    const SpaceGroup_Record g = group("P 1 21/c 1");
    const NonConv_Group_Record n = change(Double_A, Vec3{}, g);
    SpaceGroup_Record back;
    SpaceGroup_From_NonConv_Group(n, back);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(back.GENERAL_MULTIPLICITY, 8);
    EXPECT_EQ(back.LATTICE_LETTER, "Z");
    EXPECT_EQ(back.NUM_CENTRING, 2);
    EXPECT_EQ(back.SYMOPSYMB, n.SYMOPSYMB);
    for (std::size_t k = 0; k < back.SYMOP.size(); ++k) {
        EXPECT_EQ(SymOp_To_Text(back.SYMOP[k]), n.SYMOPSYMB[k]) << k;
    }
}

}  // namespace
