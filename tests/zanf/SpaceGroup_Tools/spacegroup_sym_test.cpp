// Hermann-Mauguin syntax checks and symbol generators, rotation texts, crystal system and
// lattice letter of operator lists, Laue and point-group texts, and the texts of the
// reference operators (element names, moment transformations, Seitz symbols).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

// The expected texts below begin with a blank, so the trimming takes off trailing blanks but
// leaves the leading one as part of the message.
std::string message() { return base::trim(Err_SpaceGroup_Mess); }

// Three directions written as texts of up to four characters.
HM_Symbol_Grid grid(std::string a, std::string b = "", std::string c = "") {
    HM_Symbol_Grid g{};
    const std::string d[3] = {a, b, c};
    // Each of the twelve cells is written: a text shorter than four characters is filled up with
    // blanks, an omitted direction is four blanks rather than null characters, and characters
    // after the fourth are dropped.
    for (int i = 0; i < 3; ++i)
        for (int p = 0; p < 4; ++p) g[i][p] = p < static_cast<int>(d[i].size()) ? d[i][p] : ' ';
    return g;
}

TEST(CheckHMSyntax, FirstFaultInWords) {
    // The two-line messages carry a carriage return between their lines, so the expected texts
    // must contain it too.
    const std::string cr(1, '\r');
    // Letters have to be in upper case: 4/M passes while 4/m is refused at its m. In the last case
    // 42 in the first direction is accepted and the fault comes from 24 in the second.
    const std::pair<HM_Symbol_Grid, std::string> cases[] = {
        {grid("4/M", "-3", "M"), ""},
        {grid("21/C"), ""},
        {grid("65"), ""},
        {grid("4/m"), " The symbol: m is not allowed"},
        {grid("4E"), " The symbol: E is not allowed"},
        {grid("5"), " The fivefold axis is not allowed"},
        {grid("M", "4M"), " A rotation axis cannot be immediately followed by a plane" + cr +
                              " within the same symmetry direction"},
        {grid("M4"), " A mirror plane cannot be immediately followed by a rotation axis" + cr +
                         " within the same symmetry direction"},
        {grid("MM"), " The symbol: M has been repeated within the same symmetry direction"},
        {grid("M/C"), " There is more than one plane within the same symmetry direction"},
        {grid("42", "24"), " Screw axis: 2 4 not allowed"},
    };
    for (const auto& [symbol, expected] : cases) {
        // An old error is planted before each check, so the accepted symbols also prove that the
        // check clears both flag and message.
        Set_Sym_Error(" stale");
        Check_HM_Syntax(symbol);
        EXPECT_EQ(Err_SpaceGroup, !expected.empty()) << expected;
        EXPECT_EQ(message(), expected);
    }
}

// The output has one entry per symbol component, in symbol order. A component 1 takes no entry,
// hence none for P 1, while -1 takes one.
TEST(HMSymbolGenerators, OperatorsShowingEachComponent) {
    struct Case {
        const char* symbol;
        std::vector<std::string> texts;
    };
    // Each component is matched by the first operator whose element symbol shows it: 21 by a
    // twofold, c by a c-glide, m by a mirror, 63 by a sixfold.
    const Case cases[] = {
        {"P 21/c", {"-x,y+1/2,-z+1/2", "x,-y+1/2,z+1/2"}},
        {"P n m a", {"-x+1/2,y+1/2,z+1/2", "x,-y+1/2,z", "x+1/2,y,-z+1/2"}},
        {"P -1", {"-x,-y,-z"}},
        {"P 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        SpaceGroup_Record g;
        Set_SpaceGroup(c.symbol, g);
        // The fillers make untouched entries visible, so the zeros expected after the last
        // component must have been written by the call.
        std::vector<std::string> texts(6, "old");
        std::vector<int> numbers(6, -1);
        int count = -1;
        HM_Symbol_Generators(g, texts, numbers, count);
        ASSERT_EQ(count, static_cast<int>(c.texts.size()));
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(texts[k], c.texts[k]);
            // Operator numbers count from 1 and number 1 is the identity, which generates nothing.
            // The assertion also keeps the index on the next line inside the list.
            ASSERT_GT(numbers[k], 1);
            EXPECT_EQ(g.SYMOPSYMB[numbers[k] - 1], c.texts[k]);
        }
        for (int k = count; k < 6; ++k) EXPECT_EQ(numbers[k], 0);
    }
    // A component no operator shows (the glide vector (-1/2, 0, 0) is written "g", never
    // "a") keeps operator number 0 and a blank text.
    SpaceGroup_Record g;
    // The record is filled by hand with just the symbol, the multiplicity and the operator texts,
    // so no group construction can rewrite x-1/2 as x+1/2.
    g.HM_SYMBOL = "P 1 a 1";
    g.GENERAL_MULTIPLICITY = 2;
    g.SYMOPSYMB = {"x,y,z", "x-1/2,-y,z"};
    std::vector<std::string> texts(6, "old");
    std::vector<int> numbers(6, -1);
    int count = 0;
    HM_Symbol_Generators(g, texts, numbers, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(texts[0], "");
}

TEST(ReadRotationText, RowsAndFaults) {
    Rot3 r{};
    // The translation 1/2 is read over and leaves no trace in the matrix; each comma-separated
    // field gives one row.
    Read_Rotation_Text("-y,x-y,z+1/2", 1, r);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r, (Rot3{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}));
    Read_Rotation_Text("2x,y,z", 1, r);
    EXPECT_EQ(r[0], (std::array<int, 3>{2, 0, 0}));
    // The second argument is the position, counted from 1, where reading starts: 5 skips the four
    // characters before the first x. Upper-case Y is read like y.
    Read_Rotation_Text("op: x,-z,Y", 5, r);
    EXPECT_FALSE(Err_SpaceGroup) << message();
    EXPECT_EQ(r, (Rot3{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}));

    // A missing third field is reported like an empty one. The text x,x,z is readable, but its two
    // equal rows give determinant 0, so it is refused as a whole.
    const std::pair<const char*, std::string> faults[] = {
        {"x,,z", " Blank operator field"},
        {"x,y", " Blank operator field"},
        {"x,y,q", " Invalid character... q in operator string"},
        {"x,x,z", " The above operator is wrong: x,x,z"},
    };
    for (const auto& [text, expected] : faults) {
        Read_Rotation_Text(text, 1, r);
        EXPECT_TRUE(Err_SpaceGroup) << text;
        EXPECT_EQ(message(), expected);
    }
    Read_Rotation_Text("x,-y,q", 1, r);
    EXPECT_EQ(r[1], (std::array<int, 3>{0, -1, 0}));  // rows read before the fault are kept
}

// Takes the leading NUM_REDUCED_OPS operators of the group and drops their translations, since the
// crystal system is judged from the rotations alone.
std::vector<Rot3> reduced_rotations(const char* symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    std::vector<Rot3> r;
    for (int k = 0; k < g.NUM_REDUCED_OPS; ++k) r.push_back(g.SYMOP[k].ROT_MATRIX);
    return r;
}

TEST(CrystalSystem, FromRotationsAndFromTexts) {
    // P -3 and P 6/m m m share the letter h, so only the code, 5 or 6, tells them apart.
    const std::pair<const char*, std::pair<int, char>> cases[] = {
        {"P m -3 m", {7, 'c'}}, {"P 6/m m m", {6, 'h'}}, {"P -3", {5, 'h'}}, {"P 4/m", {4, 't'}},
        {"P m m m", {3, 'o'}},  {"P 2/m", {2, 'm'}},     {"P -1", {1, 'a'}},
    };
    for (const auto& [symbol, expected] : cases) {
        const std::vector<Rot3> r = reduced_rotations(symbol);
        int code = 0;
        char letter = ' ';
        Crystal_System_From_Rotations(static_cast<int>(r.size()), r, code, letter);
        EXPECT_EQ(code, expected.first) << symbol;
        EXPECT_EQ(letter, expected.second) << symbol;
    }
    int code = 0;
    char letter = ' ';
    Crystal_System_From_Op_Texts(4, std::vector<std::string>{"x,y,z", "-y,x,z", "-x,-y,z", "y,-x,z"}, code, letter);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(letter, 't');
    Clear_Sym_Error();
    // The second matrix has determinant 4, whereas a crystallographic rotation has 1 or -1. The
    // code checked afterwards is still the 4 left by the operator texts above.
    const std::vector<Rot3> bad = {Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Rot3{{{2, 0, 0}, {0, 2, 0}, {0, 0, 1}}}};
    Crystal_System_From_Rotations(2, bad, code, letter);
    EXPECT_EQ(message(), " Axes rotation wrong");
    EXPECT_EQ(code, 4);  // unchanged
}

// The lists and their counts leave out the null vector, so a primitive lattice is an empty list
// with count 0.
TEST(LatticeLetterFromVectors, ConventionalLettersAndZ) {
    using V = std::vector<Vec3>;
    const V half_c = {{0.5f, 0.5f, 0}};
    const V faces = {{0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}};
    const V rhombohedral = {{2 / 3.f, 1 / 3.f, 1 / 3.f}, {1 / 3.f, 2 / 3.f, 2 / 3.f}};
    // The A vector comes first, yet the answer is I: the letter does not simply follow the first
    // vector of the list. The fourth vector added to the F set further down turns F into Z.
    const V a_and_i = {{0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}};
    const V odd = {{0.1f, 0, 0}};
    const V four = {{0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};
    EXPECT_EQ(Lattice_Letter_From_Vectors(1, half_c), "C");
    EXPECT_EQ(Lattice_Letter_From_Vectors(3, faces), "F");
    EXPECT_EQ(Lattice_Letter_From_Vectors(2, rhombohedral), "R");
    EXPECT_EQ(Lattice_Letter_From_Vectors(2, a_and_i), "I");
    EXPECT_EQ(Lattice_Letter_From_Vectors(1, odd), "Z");
    EXPECT_EQ(Lattice_Letter_From_Vectors(4, four), "Z");
    EXPECT_EQ(Lattice_Letter_From_Vectors(0, {}), "P");
}

TEST(LaueAndPointGroupSymbols, ByIndex) {
    std::string text = "keep";
    // Index 16 is the last one accepted. A refused index sets the error and leaves the caller's
    // text as it was, which is why m3m is still there after 17.
    Get_Laue_Symbol(16, text);
    EXPECT_EQ(text, "m3m");
    Get_Laue_Symbol(17, text);
    EXPECT_EQ(message(), " Laue Number Incorrect");
    EXPECT_EQ(text, "m3m");
    // The error left by Laue index 17 is not cleared by hand, so the false flag shows that a
    // successful lookup resets it.
    Get_Point_Group_Symbol(41, text);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(text, "m3m");
    Get_Point_Group_Symbol(42, text);  // the list holds a 42nd text, not offered here
    EXPECT_EQ(message(), " Point Group Number Incorrect");
    Get_Point_Group_Symbol(0, text);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(text, "m3m");
}

// ---- Reference operators --------------------------------------------------------------------

Rot3 rotation(const char* text) {
    Rot3 r{};
    Read_SymOp_Text(text, 1, r);
    return r;
}

// Hexagonal_Axes is shared by the whole module and these tests switch it. The fixture puts the
// earlier value back after each test, even when an assertion ends it early, so later tests do not
// depend on the order of running.
class ReferenceTexts : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Hexagonal_Axes; }
    void TearDown() override { Hexagonal_Axes = saved_; }
    bool saved_ = false;
};

// Each component is a matrix row applied to Mx, My, Mz, with no factor for the determinant: the
// inversion gives (-Mx,-My,-Mz). Hexagonal operators are found whichever way the axes flag is set.
TEST_F(ReferenceTexts, MomentTransformations) {
    Hexagonal_Axes = false;
    EXPECT_EQ(Moment_Transform_Text(rotation("x,y,z")), "( Mx, My, Mz)");
    EXPECT_EQ(Moment_Transform_Text(rotation("-x,-y,-z")), "(-Mx,-My,-Mz)");
    EXPECT_EQ(Moment_Transform_Text(rotation("-z,-y,-x")), "(-Mz,-My,-Mx)");
    EXPECT_EQ(Moment_Transform_Text(rotation("-y,x-y,z")), "(   -My, Mx-My, Mz)");
    EXPECT_EQ(Moment_Transform_Text(rotation("y,-x+y,-z")), "(    My,-Mx+My,-Mz)");
    Hexagonal_Axes = true;
    EXPECT_EQ(Moment_Transform_Text(rotation("-y,x-y,z")), "(   -My, Mx-My, Mz)");
    EXPECT_EQ(Moment_Transform_Text(rotation("-x,-y,z")), "(-Mx,-My, Mz)");  // the cubic row first
    EXPECT_FALSE(Err_SpaceGroup);
    // This shear has determinant 1 but is an operator of neither reference group, so the result is
    // an empty text with the error set.
    EXPECT_EQ(Moment_Transform_Text(Rot3{{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}}), "");
    EXPECT_EQ(message(), " Try to re-write your S.O. using a rotational part identical to a S.O. of the space "
                         "group P m -3 m or P 6/m m m");
}

// Unlike the moment texts, element names are looked up only among the operators of the current
// axes: -y,x-y,z fails on cubic axes and z,x,y on hexagonal ones.
TEST_F(ReferenceTexts, ElementNamesByAxes) {
    Hexagonal_Axes = false;
    EXPECT_EQ(Reference_Element_Text(rotation("-y,x-y,z")), "");
    EXPECT_EQ(message(),
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P m -3 m");
    EXPECT_EQ(Reference_Element_Text(rotation("-z,-x,-y")), "-3+ ( x, x, x)");
    // The columns have fixed widths: the element is padded on the left to three characters, and so
    // is the code after the arrow, as h28 against h4 shows.
    EXPECT_EQ(Reference_Element_Code_Text(rotation("x,y,-z")), "  m ( x, y, 0) -> h28");
    EXPECT_EQ(Reference_Element_Code_Text(rotation("-x,-y,z")), "  2 ( 0, 0, z) ->  h4");
    Hexagonal_Axes = true;
    EXPECT_EQ(Reference_Element_Text(rotation("-y,x-y,z")), " 3+ ( 0, 0, z)");
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Reference_Element_Text(rotation("y,-x+y,-z")), "-3+ ( 0, 0, z)");
    EXPECT_EQ(Reference_Element_Text(rotation("z,x,y")), "");
    EXPECT_EQ(message(),
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P 6/m m m");
}

// The two functions number their operators differently. With hexagonal axes, 2 is the sixfold 6z
// in the symbol but the threefold -y,x-y,z in the triplet, so a number must not be carried from
// one to the other.
TEST_F(ReferenceTexts, SeitzSymbolsAndTriplets) {
    Hexagonal_Axes = false;
    // The second argument -1 adds the prime after the bracket; 1 leaves it out.
    EXPECT_EQ(Seitz_Symbol_Text(4, -1, {0, 0, 0.5f}), "(2z|0,0,1/2)'");
    EXPECT_EQ(Seitz_Symbol_Text(9, 1, {0.5f, 0.5f, 0}), "(3xyz|1/2,1/2,0)");
    EXPECT_EQ(Seitz_Symbol_Text(38, 1, {0, -0.25f, 0.75f}), "(-4z|0,-1/4,3/4)");
    EXPECT_EQ(Seitz_Triplet_Text(2, {0, 0, 0.5f}), "{-x,-y, z|  0   0  1/2}");
    EXPECT_EQ(Seitz_Triplet_Text(48, {-0.25f, 1, 0.1f}), "{ z, y, x|-1/4 1  }");  // 0.1: no text
    // Numbers outside the list give an empty text. The upper limit depends on the axes: 38 is
    // valid on cubic axes, while 25 is already refused on hexagonal ones.
    EXPECT_EQ(Seitz_Symbol_Text(49, 1, {}), "");
    EXPECT_EQ(Seitz_Triplet_Text(0, {}), "");
    Hexagonal_Axes = true;
    EXPECT_EQ(Seitz_Symbol_Text(2, 1, {0, 0, 1 / 6.f}), "(6z|0,0,1/6)");
    EXPECT_EQ(Seitz_Triplet_Text(2, {0, 0, 1 / 3.f}), "{  -y, x-y, z|  0   0  1/3}");
    EXPECT_EQ(Seitz_Symbol_Text(25, 1, {}), "");
}

}  // namespace
