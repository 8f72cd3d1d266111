// Operator arithmetic and comparison, lattice translation tests, multiplicities, symbol
// index look-ups, group comparison, character tests, moment texts and the integer-vector list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

// Only the matrix and the translation are filled, and any other field keeps its default. No error
// flag is looked at here, so a mistyped operator text shows up only through the expectations that
// use the result.
SymOp_Record op(std::string_view text) {
    SymOp_Record o;
    Read_SymOp_Text(text, 1, o.ROT_MATRIX, o.TRANS_VECTOR);
    return o;
}

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function with a result. After a failed build the test goes on with whatever the record holds.
// The call also changes the module's current lattice, which one test below relies on.
SpaceGroup_Record group(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << Err_SpaceGroup_Mess;
    return g;
}

// The tolerance is absolute and leaves room for a few float rounding errors on values near 1. It
// is far too small to hide a translation wrong by a whole cell.
void expect_vec(const Vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 1e-6f);
    EXPECT_NEAR(v[1], y, 1e-6f);
    EXPECT_NEAR(v[2], z, 1e-6f);
}

TEST(SymOpArithmetic, ApplyAndProductsKeepOrDropTheCell) {
    const SymOp_Record a = op("-y,x-y,z+2/3");
    const SymOp_Record b = op("x+1/2,-y,-z+1/2");
    // The image keeps z at 0.9 + 2/3, about 1.567: applying an operator does not bring the point
    // back into the cell.
    expect_vec(Apply_SymOp(a, {0.1f, 0.2f, 0.9f}), -0.2f, -0.1f, 0.9f + 2.0f / 3.0f);

    // B first: (x+1/2, -y, -z+1/2) then a: (y, x+y+1/2, -z+1/2+2/3).
    const SymOp_Record ab = SymOp_Product(a, b);
    EXPECT_EQ(ab.ROT_MATRIX, op("y,x+y,-z").ROT_MATRIX);
    expect_vec(ab.TRANS_VECTOR, 0.0f, 0.5f, 0.5f + 2.0f / 3.0f);
    // The z translation 1/2 + 2/3 = 7/6 is reduced by one cell to 1/6. The two-argument call must
    // agree with the explicit true below, and false must leave 7/6 as the plain product does.
    expect_vec(SymOp_Product_Reduced(a, b).TRANS_VECTOR, 0.0f, 0.5f, 0.5f + 2.0f / 3.0f - 1.0f);
    expect_vec(SymOp_Product_Reduced(a, b, true).TRANS_VECTOR, 0.0f, 0.5f, 0.5f + 2.0f / 3.0f - 1.0f);
    expect_vec(SymOp_Product_Reduced(a, b, false).TRANS_VECTOR, 0.0f, 0.5f, 0.5f + 2.0f / 3.0f);
}

TEST(SymOpComparison, ExactAndUpToLattice) {
    const SymOp_Record a = op("-x,y+1/2,-z");
    SymOp_Record near = a;
    // This offset is small enough to count as equal, so the exact comparison works with a
    // tolerance above 1.5e-4 and not bit by bit.
    near.TRANS_VECTOR[1] += 1.5e-4f;
    SymOp_Record shifted = a;
    shifted.TRANS_VECTOR[1] += 1.0f;
    EXPECT_TRUE(Equal_SymOp(a, near));
    EXPECT_FALSE(Equal_SymOp(a, shifted));
    EXPECT_FALSE(Equal_SymOp(a, op("x,y+1/2,-z")));
    // The two operators differ by (0, 1, 0). A whole-cell difference is a lattice vector whatever
    // the letter, so even an unknown or empty text must accept it.
    for (std::string_view letter : {"P", "C", "z", "Q", ""}) EXPECT_TRUE(Equal_SymOp_Lattice(a, shifted, letter)) << letter;

    const SymOp_Record c = op("-x+1/2,y+1,-z");  // differs from a by (1/2, 1/2, 0)
    EXPECT_TRUE(Equal_SymOp_Lattice(a, c, "C"));
    // F contains the C translation (1/2, 1/2, 0) among its own, and the letter may be lower case.
    EXPECT_TRUE(Equal_SymOp_Lattice(a, c, "f"));
    EXPECT_FALSE(Equal_SymOp_Lattice(a, c, "A"));
    EXPECT_FALSE(Equal_SymOp_Lattice(a, c, "P"));
    EXPECT_FALSE(Equal_SymOp_Lattice(a, op("x+1/2,y+1,-z"), "C"));  // other rotation

    const std::vector<SymOp_Record> list = {op("x,y,z"), a, op("-x,-y,-z")};
    EXPECT_FALSE(Is_New_SymOp(near, 3, list));
    // The count limits the search: with 1 only the identity is compared, so the match in second
    // place is not found. With zero or a negative count nothing is compared and every operator is
    // new.
    EXPECT_TRUE(Is_New_SymOp(near, 1, list));
    EXPECT_TRUE(Is_New_SymOp(a, 0, list));
    EXPECT_TRUE(Is_New_SymOp(a, -2, list));
    // The list is searched with the exact comparison, not modulo the lattice, so an operator moved
    // by a whole cell still counts as new.
    EXPECT_TRUE(Is_New_SymOp(shifted, 3, list));
}

TEST(LatticeVectors, LetterTexts) {
    struct Case {
        Vec3 v;
        std::string_view letter;
        bool whole, first;  // Is_Lattice_Vector_Letter, Is_Lattice_Vector
    };
    // Trailing blanks do not matter but a leading blank does, and "CX" passes only where the first
    // character alone decides. Whole parts drop out: (1/3, 2/3, -1/3) is the R translation (1/3,
    // 2/3, 2/3), while (1/3, 2/3, 1/3) is none.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f, 0.0f}, "C", true, true},        {{0.5f, 0.5f, 0.0f}, "c", true, true},
        {{0.5f, 0.5f, 0.0f}, "C  ", true, true},      {{0.5f, 0.5f, 0.0f}, "A", false, false},
        {{0.5f, 0.5f, 0.0f}, "P", false, false},      {{0.5f, 0.5f, 0.0f}, "CX", false, true},
        {{0.5f, 0.5f, 0.0f}, " C", false, false},     {{0.5f, 0.5f, 0.0f}, "", false, false},
        {{1.0f, -2.0f, 3.0f}, "P", true, true},       {{1.0f, -2.0f, 3.0f}, "whatever", true, true},
        {{1.5f, -0.5f, 2.0f}, "F", true, true},       {{0.5f, 1.5f, 0.5f}, "I", true, true},
        {{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, "R", true, true},
        {{1.0f / 3.0f, 2.0f / 3.0f, -1.0f / 3.0f}, "r", true, true},
        {{1.0f / 3.0f, 2.0f / 3.0f, 1.0f / 3.0f}, "R", false, false},
        {{0.0f, 0.5f, 0.5f}, "B", false, false},      {{0.5f, 0.0f, 0.5f}, "b", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Is_Lattice_Vector_Letter(c.v, c.letter), c.whole) << "[" << c.letter << "] " << c.v[0] << c.v[1] << c.v[2];
        EXPECT_EQ(Is_Lattice_Vector(c.v, c.letter), c.first) << "[" << c.letter << "]";
    }
    // Magnetic lattice texts count over three characters.
    EXPECT_TRUE(Is_Lattice_Vector_Mag({0.5f, 0.5f, 0.0f}, "C  x"));
    // The third character still counts here, so "C_a" is not taken for plain C, whereas the "x" in
    // fourth place above is ignored.
    EXPECT_FALSE(Is_Lattice_Vector_Mag({0.5f, 0.5f, 0.0f}, "C_a"));
}

TEST(LatticeVectors, UpperZUsesTheCurrentCentringLowerZDoesNot) {
    SpaceGroup_Record g;
    // The translation (1/3, 2/3, 0) belongs to none of the standard centring letters, so the group
    // gets the letter Z and its vectors are known only from the generators.
    const std::vector<std::string> gens = {"x+1/3,y+2/3,z"};
    Set_SpaceGroup("", g, gens, 1, "GEN");
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    // The look-ups below take their vectors from this module-wide state, so the test stops here if
    // the build left another letter.
    ASSERT_EQ(Lattice_Letter, 'Z');
    const Vec3 v{1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    EXPECT_TRUE(Is_Lattice_Vector_Letter(v, "Z"));
    EXPECT_TRUE(Is_Lattice_Vector(v, "Z"));
    EXPECT_FALSE(Is_Lattice_Vector_Letter(v, "z"));
    EXPECT_FALSE(Is_Lattice_Vector(v, "z"));
    // Lower-case z still accepts whole-number vectors; it only leaves out the stored centring
    // translations.
    EXPECT_TRUE(Is_Lattice_Vector({1.0f, 0.0f, 2.0f}, "z"));
}

TEST(LatticeVectors, ListGivesTheIndex) {
    const std::vector<Vec3> list = {{0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.0f}};
    // The start value is none of the expected results, so the first check proves that the index is
    // written.
    int index = 7;
    // Modulo whole cells the vector is (1/2, 0, 1/2), the second entry, and the index counts from
    // 1. A whole-number vector is also accepted, but with index 0 because no entry matches it.
    EXPECT_TRUE(Is_Lattice_Vector_List({0.5f, 1.0f, -0.5f}, list, 3, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(Is_Lattice_Vector_List({1.0f, 0.0f, 0.0f}, list, 3, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(Is_Lattice_Vector_List({0.5f, 1.0f, -0.5f}, list, 1, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(Is_Lattice_Vector_List({0.5f, 0.5f, 0.0f}, list, 0, index));
    EXPECT_TRUE(Is_Lattice_Vector_List({0.5f, 0.5f, 0.0f}, list, 9, index));  // n beyond the list: its size
    EXPECT_EQ(index, 3);
}

TEST(PositionMultiplicity, GeneralAndSpecialPositions) {
    struct Case {
        std::string_view symbol;
        Vec3 x;
        int multiplicity;
    };
    const std::vector<Case> cases = {
        {"P 2/m", {0.1f, 0.2f, 0.3f}, 4}, {"P 2/m", {0.0f, 0.0f, 0.0f}, 1}, {"P 2/m", {0.0f, 0.3f, 0.0f}, 2},
        {"C 2/m", {0.1f, 0.2f, 0.3f}, 8}, {"C 2/m", {0.0f, 0.0f, 0.0f}, 2}, {"C 2/m", {0.25f, 0.25f, 0.0f}, 4},
        {"F m -3 m", {0.0f, 0.0f, 0.0f}, 4}, {"F m -3 m", {0.25f, 0.25f, 0.25f}, 8},
        {"F m -3 m", {0.11f, 0.23f, 0.37f}, 192}, {"F m -3 m", {0.1f, 0.2f, 0.3f}, 96},  // y + z = 1/2 {"P 1", {0.1f, 0.2f, 0.3f}, 1},
        // Coordinates outside the cell count as their images inside it.
        {"P -1", {1.5f, -1.0f, 2.0f}, 1}, {"P -1", {1.5f, -1.0f, 2.1f}, 2},
        {"R -3 m", {0.0f, 0.0f, 0.5f}, 3}, {"R -3 m:R", {0.5f, 0.5f, 0.5f}, 1},
    };
    // An unusual value is set first so that the check after the loop can show that the
    // multiplicity count leaves the caller's tolerance as it found it.
    Numeric_Tools::Set_Tolerance(2.5e-5f);
    for (const Case& c : cases) {
        const SpaceGroup_Record g = group(c.symbol);
        EXPECT_EQ(Position_Multiplicity(c.x, g), c.multiplicity) << c.symbol << " " << c.x[0] << "," << c.x[1] << "," << c.x[2];
        // Occupancy is the site's share of the general multiplicity: the origin of P 2/m gives 1/4
        // = 0.25.
        EXPECT_FLOAT_EQ(Site_Occupancy_Factor(c.x, g),
                        static_cast<float>(c.multiplicity) / static_cast<float>(g.GENERAL_MULTIPLICITY));
    }
    EXPECT_EQ(Numeric_Tools::Get_Tolerance(), 2.5e-5f);
    // The tolerance is shared by the whole program, so it is put back for the tests that follow.
    Numeric_Tools::Reset_Tolerance();
}

TEST(PositionMultiplicity, UsesTheTolerance0001) {
    // 0.0004 off the mirror: one position with the multiplicity tolerance, two without it.
    const SpaceGroup_Record g = group("P m");
    // The mirror takes y to -y, so the two images lie 0.0008 apart here and 0.004 apart in the
    // next check. The tolerance of the count must fall between these distances.
    EXPECT_EQ(Position_Multiplicity({0.1f, 0.0004f, 0.3f}, g), 1);
    EXPECT_EQ(Position_Multiplicity({0.1f, 0.002f, 0.3f}, g), 2);
}

TEST(PositionMultiplicity, FewOperatorsGiveTheCentringCount) {
    SpaceGroup_Record g;
    // No operators or translations are filled in, so the expected 4 can come only from
    // NUM_CENTRING.
    g.GENERAL_MULTIPLICITY = 1;
    g.NUM_CENTRING = 4;
    EXPECT_EQ(Position_Multiplicity({0.3f, 0.1f, 0.2f}, g), 4);
    // A record without operators: multiplicity of its centring, occupancy 0 (no division).
    const SpaceGroup_Record empty;
    EXPECT_EQ(Position_Multiplicity({0.3f, 0.1f, 0.2f}, empty), 0);
    EXPECT_EQ(Site_Occupancy_Factor({0.3f, 0.1f, 0.2f}, empty), 0.0f);
}

TEST(PositionMultiplicity, UnconventionalCentringOfTheRecordNotOfTheLastGroupBuilt) {
    SpaceGroup_Record z;
    // Three centring translations times the inversion pair give the 6 operators expected below.
    // The inversion leaves the origin in place, so the origin has 6 / 2 = 3 images.
    const std::vector<std::string> gens = {"x+1/3,y+2/3,z", "-x,-y,-z"};
    Set_SpaceGroup("", z, gens, 2, "GEN");
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    ASSERT_EQ(z.NUM_CENTRING, 3);
    ASSERT_EQ(z.GENERAL_MULTIPLICITY, 6);
    const Vec3 general{0.1f, 0.2f, 0.3f};
    const Vec3 centre{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Position_Multiplicity(general, z), 6);
    EXPECT_EQ(Position_Multiplicity(centre, z), 3);
    // Called only for its effect on the module state; the returned record is dropped. The counts
    // repeated below must not change, so they have to use the translations stored in z.
    group("P 1");  // the module's current lattice is now primitive
    EXPECT_EQ(Position_Multiplicity(general, z), 6);
    EXPECT_EQ(Position_Multiplicity(centre, z), 3);
    EXPECT_FLOAT_EQ(Site_Occupancy_Factor(centre, z), 0.5f);
}

// The fields a magnetic group offers to the multiplicity count.
struct Mag_Fixture {
    // Position_Multiplicity_Mag is handed this local type and can reach the data only through the
    // member names, so these must stay as they are.
    int Multiplicity = 0;
    int Centring_Total = 0;
    std::vector<Vec3> LATT_TRANS;
    std::vector<SymOp_Record> SYMOP;
};

TEST(PositionMultiplicity, MagneticGroupCountsLikeItsOperators) {
    const SpaceGroup_Record c2m = group("C 2/m");
    Mag_Fixture m;
    m.Multiplicity = c2m.GENERAL_MULTIPLICITY;
    m.Centring_Total = c2m.NUM_CENTRING;
    m.LATT_TRANS = c2m.LATT_TRANS;
    m.SYMOP = c2m.SYMOP;
    // The same points gave 8 and 2 for C 2/m in the table above; the magnetic count must agree
    // when it gets the same operators and centring.
    EXPECT_EQ(Position_Multiplicity_Mag(Vec3{0.1f, 0.2f, 0.3f}, m), 8);
    EXPECT_EQ(Position_Multiplicity_Mag(Vec3{0.0f, 0.0f, 0.0f}, m), 2);
}

TEST(HexagonalAxes, FirstTwoColumnsOfOperatorsAfterTheFirst) {
    const std::vector<Rot3> cubic = {op("x,y,z").ROT_MATRIX, op("z,x,y").ROT_MATRIX, op("-y,x,z").ROT_MATRIX};
    const std::vector<Rot3> hexagonal = {op("x,y,z").ROT_MATRIX, op("x-y,x,z").ROT_MATRIX};
    // x+z puts a second non-zero entry in the first row, but in the third column, which is not
    // examined. In x-y,x,z the first column itself has two non-zero entries, and that marks
    // hexagonal axes.
    const std::vector<Rot3> third_column = {op("x,y,z").ROT_MATRIX, op("x+z,y,z").ROT_MATRIX};
    EXPECT_FALSE(Has_Hexagonal_Axes(3, cubic));
    EXPECT_TRUE(Has_Hexagonal_Axes(2, hexagonal));
    EXPECT_FALSE(Has_Hexagonal_Axes(1, hexagonal));
    EXPECT_FALSE(Has_Hexagonal_Axes(2, third_column));
    EXPECT_FALSE(Has_Hexagonal_Axes(5, std::vector<Rot3>{op("x-y,x,z").ROT_MATRIX}));  // the first is not examined
}

TEST(SymbolIndices, LaueAndPointGroup) {
    struct Case {
        std::string_view text;
        int index;
    };
    // Zero means that the symbol was not recognised. Leading blanks are skipped, m3m and m-3m
    // share one index, and the extra character in "6/mmmx" does no harm.
    for (const Case& c : std::vector<Case>{{"m3m", 14}, {" m-3m", 14}, {"m3", 13}, {"4/mmm", 5}, {"-3 R", 6},
                                           {"-3m1", 9}, {"-1", 1}, {"6/mmmx", 12}, {"2/m m", 0}, {"", 0}, {"x", 0}})
        EXPECT_EQ(Laue_Index_Of_Symbol(c.text), c.index) << c.text;
    // Point groups have a numbering of their own: -3m1 is 23 here but 9 among the Laue classes, so
    // the two indices must not be mixed.
    for (const Case& c : std::vector<Case>{{"-3m1", 23}, {"m3", 36}, {"m3m", 39}, {"  -42m", 16}, {"1", 1},
                                           {"6/mmm", 34}, {"m-3m", 39}, {"7", 0}})
        EXPECT_EQ(Point_Group_Index_Of_Symbol(c.text), c.index) << c.text;
}

TEST(EqualGroups, SameOperatorSetsInAnyOrder) {
    const SpaceGroup_Record a = group("P 21/c");
    SpaceGroup_Record b = a;
    // Only the operator texts change places; all other fields stay equal to those of a.
    std::swap(b.SYMOPSYMB[1], b.SYMOPSYMB[3]);
    EXPECT_TRUE(Equal_Groups(a, b));
    // P 21/n also has four operators, so the count cannot tell the groups apart and the operators
    // themselves must be compared.
    EXPECT_FALSE(Equal_Groups(a, group("P 21/n")));
    EXPECT_FALSE(Equal_Groups(a, group("P m m m")));
    EXPECT_FALSE(Equal_Groups(a, SpaceGroup_Record{}));
    // Records without operators are not equal even to each other, so an unset group never passes
    // as a match.
    EXPECT_FALSE(Equal_Groups(SpaceGroup_Record{}, SpaceGroup_Record{}));
}

TEST(SymbolCharacters, BlankPaddedComparisons) {
    EXPECT_TRUE(Is_Rotation_Digit("5"));
    EXPECT_TRUE(Is_Rotation_Digit("3  "));
    EXPECT_FALSE(Is_Rotation_Digit("7"));
    EXPECT_FALSE(Is_Rotation_Digit("12"));
    EXPECT_FALSE(Is_Rotation_Digit(" 1"));
    EXPECT_TRUE(Is_Digit_Text("45"));
    EXPECT_TRUE(Is_Digit_Text("0"));
    // The text is judged as a whole and not digit by digit: "45" passes and "46" does not.
    EXPECT_FALSE(Is_Digit_Text("46"));
    EXPECT_FALSE(Is_Digit_Text("a"));
    EXPECT_FALSE(Is_Digit_Text(""));
    for (std::string_view p : {"A", "B", "C", "D", "M", "N", "N "}) EXPECT_TRUE(Is_Plane_Letter(p)) << p;
    // Unlike the x, y, z test below, this one depends on case, and a text of two plane letters is
    // refused.
    for (std::string_view p : {"a", "E", "MN", ""}) EXPECT_FALSE(Is_Plane_Letter(p)) << p;
    for (std::string_view p : {"x", "X", "y", "Y", "z", "Z"}) EXPECT_TRUE(Is_Xyz_Letter(p)) << p;
    for (std::string_view p : {"u", "xy", ""}) EXPECT_FALSE(Is_Xyz_Letter(p)) << p;
}

TEST(MomentText, LettersAndLength) {
    EXPECT_EQ(Xyz_To_Moment_Text("-x,y+1/2,z", false), "-u,v+1/2,w");
    // As long as the input: the longer moment form is cut.
    EXPECT_EQ(Xyz_To_Moment_Text("-x,y+1/2,z", true), "-mx,my+1/2");
    // Blanks inside the text are dropped and the 13 characters of the moment form are then filled
    // up with blanks to the input length, hence the size minus 13.
    const std::string padded = "-x, y+1/2, z          ";
    EXPECT_EQ(Xyz_To_Moment_Text(padded, true), "-mx,my+1/2,mz" + std::string(padded.size() - 13, ' '));
    EXPECT_EQ(Xyz_To_Moment_Text("", true), "");
}

TEST(IntVectorList, InitReplacesTheList) {
    Int_Vector_List_Record list;
    Init_Int_Vector_List(list, 3);
    EXPECT_EQ(list.count, 3);
    ASSERT_EQ(list.vectors.size(), 3u);
    EXPECT_EQ(list.vectors[2], std::vector<int>(3, 0));
    // The list is made dirty on purpose, so that the next call has to clear old values and the
    // reserved field, not just change the size.
    list.vectors[0][1] = 7;
    list.reserved = 5;
    // The flag sets the vector length: true gives four integers, while false or no flag gives
    // three.
    Init_Int_Vector_List(list, 2, true);
    EXPECT_EQ(list.reserved, 0);
    ASSERT_EQ(list.vectors.size(), 2u);
    EXPECT_EQ(list.vectors[0], std::vector<int>(4, 0));
    Init_Int_Vector_List(list, 2, false);
    EXPECT_EQ(list.vectors[1].size(), 3u);
    Init_Int_Vector_List(list, -4);
    // A negative count is stored unchanged although no vectors are made, so a loop over the list
    // must not take count for the number of vectors.
    EXPECT_EQ(list.count, -4);
    EXPECT_TRUE(list.vectors.empty());
}

}  // namespace
