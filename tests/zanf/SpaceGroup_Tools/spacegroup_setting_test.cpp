// The line of a change of basis and origin, and groups described in a new basis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "spacegroup_op_text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

std::string message() { return base::trim(Err_SpaceGroup_Mess); }

const Mat3 Identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Every operator of the record (centring translates included), translations reduced into
// the cell, as sorted texts.
std::vector<std::string> operator_set(const SpaceGroup_Record& g) {
    std::vector<std::string> out;
    for (int k = 0; k < g.GENERAL_MULTIPLICITY; ++k) {
        const SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        std::array<int, 3> t24{};
        for (int i = 0; i < 3; ++i)
            t24[i] = base::modulo(base::nint(24.0f * Numeric_Tools::Reduce_Into_Cell(op.TRANS_VECTOR[i])), 24);
        out.push_back(test_support::op_text_24ths(op.ROT_MATRIX, t24));
    }
    std::sort(out.begin(), out.end());
    return out;
}

SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << message();
    return g;
}

TEST(SettingChangeText, AxesAndOrigin) {
    struct Case {
        Mat3 rows;
        Vec3 origin;
        const char* expected;
    };
    const float h = 0.5f;
    const Case cases[] = {
        {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, "a'=a, b'=b, c'=c  -> Origin: (0,0,0)"},
        {{{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,0)"},
        {{{{h, h, 0}, {-h, h, 0}, {0, 0, 2}}}, {0, 0, 0}, "a'=a/2+b/2, b'=-a/2+b/2, c'=2c  -> Origin: (0,0,0)"},
        // A row of zeros is written as 0.
        {{{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, "a'=0, b'=b, c'=c  -> Origin: (0,0,0)"},
        {{{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}}, {0, 0, h}, "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,1/2)"},
        // Numerators other than 1 keep their digits; signs of later terms stay.
        {{{{11.0f / 12, -3.0f / 4, 0}, {-1.0f / 3, 0, -1.5f}, {0, -2, 1}}},
         {0.25f, -0.5f, 0},
         "a'=11a/12-3b/4, b'=-a/3-3c/2, c'=-2b+c  -> Origin: (1/4,-1/2,0)"},
        // Values just off +-1 (within 2e-4) are unit coefficients; farther off, decimals.
        {{{{1.0001f, -0.9999f, 0}, {0, 0.9999f, 1.0003f}, {0, 0, 1}}},
         {0, 0, 0},
         "a'=a-b, b'=b+1.0003c, c'=c  -> Origin: (0,0,0)"},
        {{{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}, {0, 0, 0}, "a'=-a, b'=c, c'=b  -> Origin: (0,0,0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Setting_Change_Text(c.rows, c.origin), c.expected);
}

TEST(SettingChangeText, ColumnConventionOnlyForItOrIT) {
    // Columns hold the new axes: a' = a - b, b' = a + b, c' = c.
    const Mat3 columns = {{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}};
    const std::string by_columns = "a'=a-b, b'=a+b, c'=c  -> Origin: (0,0,0)";
    const std::string by_rows = "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,0)";
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, "IT"), by_columns);
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, "itA"), by_columns);
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, "It"), by_rows);
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, "iT"), by_rows);
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, " IT"), by_rows);
    EXPECT_EQ(Setting_Change_Text(columns, {}, 80, ""), by_rows);
    EXPECT_EQ(Setting_Change_Text(columns, {}), by_rows);
}

TEST(SettingChangeText, CutAtLength) {
    const Mat3 m = {{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(Setting_Change_Text(m, {}, 12), "a'=a+b, b'=-");
    EXPECT_EQ(Setting_Change_Text(m, {}, 0), "");
    EXPECT_EQ(Setting_Change_Text(m, {}, 180), "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,0)");
}

// ---- similar_SG ------------------------------------------------------------------------------

TEST(SimilarSG, IdentityRebuildsTabulatedGroups) {
    // Centric at and off the origin, acentric, centred (C, I, F, R), screw axes and glides
    // with quarter translations, hexagonal and cubic axes.
    const char* symbols[] = {"P 1 21/C 1", "C 1 2/C 1", "P N M A",    "P 21 21 21", "F D D D",  "I 41/A M D",
                             "P 4/N:1",    "R -3 M",    "P 63/M M C", "P -6 2 C",   "F M -3 M", "I A -3 D",
                             "P 31 2 1",   "P -1",      "P 1",        "P 4 21 2"};
    for (const char* symbol : symbols) {
        const SpaceGroup_Record source = group(symbol);
        SpaceGroup_Record rebuilt;
        similar_SG(Identity, {0, 0, 0}, source, rebuilt);
        EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << message();
        EXPECT_EQ(rebuilt.SG_NUMBER, source.SG_NUMBER) << symbol;
        // The name comes from the settings table, which holds it in upper case.
        EXPECT_EQ(rebuilt.HM_SYMBOL, base::to_upper(source.HM_SYMBOL)) << symbol;
        EXPECT_EQ(rebuilt.HALL_SYMBOL, source.HALL_SYMBOL) << symbol;
        EXPECT_EQ(operator_set(rebuilt), operator_set(source)) << symbol;
        EXPECT_EQ(rebuilt.SETTING_TYPE, "a'=a, b'=b, c'=c  -> Origin: (0,0,0)") << symbol;
    }
}

TEST(SimilarSG, IdentityKeepsTheThreefoldOfRhombohedralAxes) {
    // On rhombohedral axes the threefold axis reads "z,x,y"; the letter test of hexagonal
    // axes would drop it and leave a monoclinic subgroup. (Whether the group is then named
    // is Find_Hall_Symbol's affair: the operator set is what is rebuilt here.)
    for (const char* symbol : {"R 3 C:R", "R -3 M:R", "R 3:R"}) {
        const SpaceGroup_Record source = group(symbol);
        SpaceGroup_Record rebuilt;
        similar_SG(Identity, {0, 0, 0}, source, rebuilt);
        EXPECT_EQ(rebuilt.CRYS_SYSTEM, source.CRYS_SYSTEM) << symbol;
        EXPECT_EQ(operator_set(rebuilt), operator_set(source)) << symbol;
    }
}

TEST(SimilarSG, BasisChangesGiveTheTransformedOperators) {
    // Reference operators, translations reduced into the cell:
    //   /usr/bin/python3 -c "from cctbx import sgtbx; g=sgtbx.space_group_info('P 1 21/c 1')
    //     .change_basis(sgtbx.change_of_basis_op('c,a,b')); print(g, [str(s) for s in g.group()])"
    //   c,a,b -> P 1 1 21/a: x,y,z; -x+1/2,-y,z+1/2; -x,-y,-z; x-1/2,y,-z-1/2
    //   a,b,a+c -> P 1 21/n 1: x,y,z; -x+1/2,y+1/2,-z+1/2; -x,-y,-z; x-1/2,-y-1/2,z-1/2
    //   x,y-1/4,z-1/4 (origin at 0,1/4,1/4) -> x,y,z; -x,y+1/2,-z; -x,-y+1/2,-z+1/2; x,-y,z+1/2
    struct Case {
        Mat3 rows;
        Vec3 origin;
        int number;
        const char* hm;
        std::vector<std::string> ops;
        const char* setting;
    };
    const Case cases[] = {
        {{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
         {0, 0, 0},
         14,
         "P 1 1 21/A",
         {"-x+1/2,-y,z+1/2", "-x,-y,-z", "x+1/2,y,-z+1/2", "x,y,z"},
         "a'=c, b'=a, c'=b  -> Origin: (0,0,0)"},
        {{{{1, 0, 0}, {0, 1, 0}, {1, 0, 1}}},
         {0, 0, 0},
         14,
         "P 1 21/N 1",
         {"-x+1/2,y+1/2,-z+1/2", "-x,-y,-z", "x+1/2,-y+1/2,z+1/2", "x,y,z"},
         "a'=a, b'=b, c'=a+c  -> Origin: (0,0,0)"},
        // An origin no tabulated setting uses: the group keeps the name of its source.
        {Identity,
         {0, 0.25f, 0.25f},
         0,
         "From(P121/c1)",
         {"-x,-y+1/2,-z+1/2", "-x,y+1/2,-z", "x,-y,z+1/2", "x,y,z"},
         "a'=a, b'=b, c'=c  -> Origin: (0,1/4,1/4)"},
    };
    const SpaceGroup_Record source = group("P 1 21/C 1");
    for (const Case& c : cases) {
        SpaceGroup_Record g;
        similar_SG(c.rows, c.origin, source, g);
        EXPECT_FALSE(Err_SpaceGroup) << c.hm << ": " << message();
        EXPECT_EQ(g.SG_NUMBER, c.number) << c.hm;
        EXPECT_EQ(g.HM_SYMBOL, c.hm);
        EXPECT_EQ(operator_set(g), c.ops) << c.hm;
        EXPECT_EQ(g.SETTING_TYPE, c.setting);

        // The same change with the new axes in the columns, under "IT".
        SpaceGroup_Record by_columns;
        similar_SG(Vector3D_Tools::mat_transpose(c.rows), c.origin, source, by_columns, "IT");
        EXPECT_EQ(operator_set(by_columns), c.ops) << c.hm;
        EXPECT_EQ(by_columns.HM_SYMBOL, c.hm);
    }
}

TEST(SimilarSG, DoubledCellFindsItsCentring) {
    // P 4/m m m on a' = a+b, b' = -a+b: a C-centred cell of 32 operators.
    //   /usr/bin/python3 -c "from cctbx import sgtbx; g=sgtbx.space_group_info('P 4/m m m')
    //     .change_basis(sgtbx.change_of_basis_op('a+b,-a+b,c')); print(sorted(str(s) for s in g.group()))"
    const std::vector<std::string> expected = {
        "-x+1/2,-y+1/2,-z", "-x+1/2,-y+1/2,z", "-x+1/2,y+1/2,-z", "-x+1/2,y+1/2,z", "-x,-y,-z", "-x,-y,z",
        "-x,y,-z",          "-x,y,z",          "-y+1/2,-x+1/2,-z", "-y+1/2,-x+1/2,z", "-y+1/2,x+1/2,-z", "-y+1/2,x+1/2,z",
        "-y,-x,-z",         "-y,-x,z",         "-y,x,-z",          "-y,x,z",          "x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z",
        "x+1/2,y+1/2,-z",   "x+1/2,y+1/2,z",   "x,-y,-z",          "x,-y,z",          "x,y,-z",          "x,y,z",
        "y+1/2,-x+1/2,-z",  "y+1/2,-x+1/2,z",  "y+1/2,x+1/2,-z",   "y+1/2,x+1/2,z",   "y,-x,-z",         "y,-x,z",
        "y,x,-z",           "y,x,z"};
    const SpaceGroup_Record source = group("P 4/M M M");
    // The exact matrix, and the same one with a coefficient two units of the last place below
    // 1, as a product of matrices may leave it: its single-precision determinant is
    // 1.9999999, which still means a cell of two lattice points.
    const Mat3 exact = {{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}};
    Mat3 near = exact;
    near[0][0] = std::nextafter(std::nextafter(1.0f, 0.0f), 0.0f);
    ASSERT_LT(Vector3D_Tools::Determinant_3x3(near), 2.0f);
    for (const Mat3& m : {exact, near}) {
        SpaceGroup_Record g;
        similar_SG(m, {0, 0, 0}, source, g);
        EXPECT_FALSE(Err_SpaceGroup) << message();
        EXPECT_EQ(g.LATTICE_LETTER, "C");
        EXPECT_EQ(g.NUM_CENTRING, 2);
        EXPECT_EQ(operator_set(g), expected);
        EXPECT_EQ(g.SETTING_TYPE, "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,0)");
    }
}

TEST(SimilarSG, SingularMatrixLeavesDefaultRecord) {
    const SpaceGroup_Record source = group("P N M A");
    SpaceGroup_Record g = source;  // whatever it held before
    const Mat3 singular = {{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}};
    similar_SG(singular, {0, 0, 0}, source, g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), "Inversion Matrix Failed on: similar_SG");
    EXPECT_EQ(g, SpaceGroup_Record{});
}

TEST(SimilarSG, TranslationsOutsideTheSystemWindowAreDropped) {
    // Doubling b turns the screw translation 1/2 into 1/4: a monoclinic group takes no such
    // generator, and only the inversion is left.
    const SpaceGroup_Record source = group("P 1 21/C 1");
    SpaceGroup_Record g;
    similar_SG({{{1, 0, 0}, {0, 2, 0}, {0, 0, 1}}}, {0, 0, 0}, source, g);
    EXPECT_FALSE(Err_SpaceGroup) << message();
    EXPECT_EQ(g.SG_NUMBER, 2);
    EXPECT_EQ(operator_set(g), (std::vector<std::string>{"-x,-y,-z", "x,y,z"}));
}

// C 1 2/c 1 with its origin at 1/4,1/4,0, which is P 1 21/c 1 with C centring added:
//   /usr/bin/python3 -c "from cctbx import sgtbx; g=sgtbx.space_group_info('C 1 2/c 1')
//     .change_basis(sgtbx.change_of_basis_op('x-1/4,y-1/4,z')); print(g, sorted(str(s) for s in g.group()))"
//   C 1 2/n 1 (-C 2ybc), translations reduced into the cell:
const std::vector<std::string> C2n_Operators = {"-x+1/2,-y+1/2,-z", "-x+1/2,y,-z+1/2", "-x,-y,-z",
                                                "-x,y+1/2,-z+1/2",  "x+1/2,-y,z+1/2",  "x+1/2,y+1/2,z",
                                                "x,-y+1/2,z+1/2",   "x,y,z"};

TEST(SimilarSG, InversionOnANewLatticePointMovesToTheOrigin) {
    // The inversion becomes -x+1/2,-y+1/2,-z, a C translate of -x,-y,-z: it is handed on
    // with no translation, so the group has its centre at the origin.
    const SpaceGroup_Record source = group("C 1 2/C 1");
    SpaceGroup_Record g;
    similar_SG(Identity, {0.25f, 0.25f, 0}, source, g);
    EXPECT_FALSE(Err_SpaceGroup) << message();
    EXPECT_EQ(g.CENTRE_CODE, 2);
    EXPECT_EQ(operator_set(g), C2n_Operators);
    EXPECT_EQ(g.SETTING_TYPE, "a'=a, b'=b, c'=c  -> Origin: (1/4,1/4,0)");
}

TEST(SimilarSG, ImposedLatticeLetter) {
    const SpaceGroup_Record source = group("P 1 21/C 1");
    {
        // C adds its centring whatever the source holds.
        SpaceGroup_Record g;
        similar_SG(Identity, {0, 0, 0}, source, g, std::nullopt, "C");
        EXPECT_FALSE(Err_SpaceGroup) << message();
        EXPECT_EQ(g.SG_NUMBER, 15);
        EXPECT_EQ(g.HM_SYMBOL, "C 1 2/N 1");
        EXPECT_EQ(g.LATTICE_LETTER, "C");
        EXPECT_EQ(operator_set(g), C2n_Operators);
    }
    // P, Z and a lower-case c add no centring; off a tabulated origin the name shows the text.
    const std::pair<const char*, const char*> cases[] = {
        {"P", "From(P121/c1) Lat:P"}, {"Z", "From(P121/c1) Lat:Z"}, {"c", "From(P121/c1) Lat:c"}};
    for (const auto& [letter, name] : cases) {
        SpaceGroup_Record g;
        similar_SG(Identity, {0, 0.25f, 0.25f}, source, g, std::nullopt, letter);
        EXPECT_EQ(g.LATTICE_LETTER, "P") << letter;
        EXPECT_EQ(g.GENERAL_MULTIPLICITY, 4) << letter;
        EXPECT_EQ(g.HM_SYMBOL, name);
    }
    // The name is cut to the 20 characters of the field.
    SpaceGroup_Record g;
    similar_SG(Identity, {0, 0.25f, 0.25f}, source, g, std::nullopt, "Pxyz");
    EXPECT_EQ(g.HM_SYMBOL, "From(P121/c1) Lat:Px");
}

TEST(SimilarSG, TranslationListFullSetsMessage) {
    // A cell 200 times the old one holds 199 lattice translations, more than the 192 that
    // the list takes: collecting stops, the group is still built, and the message says why.
    // (The old lattice inside: steps of 1/8 along a and 1/5 along b and c.)
    const SpaceGroup_Record source = group("P -1");
    SpaceGroup_Record g;
    similar_SG({{{8, 0, 0}, {0, 5, 0}, {0, 0, 5}}}, {0, 0, 0}, source, g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), " Dimension of translations array exceeded in similar_SG");
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 2);
    EXPECT_EQ(g.SETTING_TYPE, "a'=8a, b'=5b, c'=5c  -> Origin: (0,0,0)");
}

TEST(SimilarSG, GeneratorListFullSetsMessage) {
    // A record that claims 70 reduced operators (69 copies of one twofold axis) would give
    // more generators than the 60 the list holds.
    SpaceGroup_Record source;
    source.HM_SYMBOL = "P 1 2 1";
    source.CRYS_SYSTEM = "Monoclinic";
    source.CENTRE_CODE = 1;
    source.NUM_CENTRING = 1;
    source.LATT_TRANS = {Vec3{}};
    source.NUM_REDUCED_OPS = source.GENERAL_MULTIPLICITY = 70;
    source.SYMOP.assign(70, SymOp_Record{{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, {}});
    source.SYMOP[0].ROT_MATRIX = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    SpaceGroup_Record g;
    similar_SG(Identity, {0, 0, 0}, source, g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), " Dimension of generators array exceeded in similar_SG");
    EXPECT_EQ(operator_set(g), (std::vector<std::string>{"-x,y,-z", "x,y,z"}));
}

}  // namespace
