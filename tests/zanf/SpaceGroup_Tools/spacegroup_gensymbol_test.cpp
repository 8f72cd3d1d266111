// Symmetry-element texts in the form the generalized symbol uses, and the generalized symbol
// of short generator lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/SpaceGroup_Tools/spacegroup_op_text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

using test_support::Op;

Op read(const std::string& text) { return test_support::read_op(text); }

std::string element(const std::string& text) {
    const Op op = read(text);
    return Symmetry_Element_Of_SymOp(op.r, op.t);
}

TEST(SymmetryElementOfSymOp, ElementKindsAndLocations) {
    const std::pair<const char*, const char*> cases[] = {
        {"x,y,z", "1"},
        {"x+0.0001,y-0.0002,z+0.0002", "1"},
        {"x,y,z+1/2", "t (0,0,1/2)"},
        {"x+1/2,y+1/2,z", "t (1/2,1/2,0)"},
        {"-x+1/2,-y,-z", "-1 1/4,0,0"},
        {"x,y,-z", "m x,y,0"},
        {"x,-y+1/2,z+1/2", "c x,1/4,z"},
        {"x+1/2,y+1/2,-z+1/2", "n (1/2,1/2,0) x,y,1/4"},
        {"-x+1/2,y,z", "m 1/4,y,z"},
        // A doubled glide component of -1/2 is a glide, not a mirror; its letter is read from
        // the vector as it stands.
        {"x,-y,z-1/2", "g (0,0,-1/2) x,0,z"},
        // A glide or screw part within the tolerance of zero is no glide or screw, and the
        // element is located with that small part taken off.
        {"x+0.0001,y,-z", "m x,y,0"},
        // d planes: the vector is written as it is; only the letter test reduces it.
        {"x+1/4,-y+1/4,z+1/4", "d (1/4,0,1/4) x,1/8,z"},
        {"x+3/4,-y+3/4,z+1/4", "d (3/4,0,1/4) x,3/8,z"},
        {"y+1/4,x+1/4,z+1/4", "d (1/4,1/4,1/4) x,x,z"},
        // (-1/4,-1/4,-1/4), and (3/4,3/4,3/4) which reduces to it, are no d glide.
        {"y-1/4,x-1/4,z-1/4", "g (-1/4,-1/4,-1/4) x,x,z"},
        {"y+3/4,x+3/4,z+3/4", "g (3/4,3/4,3/4) x,x,z"},
        {"-x,-y,z", "2 0,0,z"},
        {"-x,y+1/2,-z+1/2", "2 (0,1/2,0) 0,y,1/4"},
        {"-x,y+0.0001,-z", "2 0,y,0"},
        {"z,x,y", "3+ x,x,x"},
        {"y,z,x", "3- x,x,x"},
        {"-y,x-y,z+1/3", "3+ (0,0,1/3) 0,0,z"},
        {"-y,x,z", "4+ 0,0,z"},
        {"y,-x,z", "4- 0,0,z"},
        {"x-y,x,z+1/6", "6+ (0,0,1/6) 0,0,z"},
        {"y,-x,-z", "-4+ 0,0,z; 0,0,0"},
        {"-y,x,-z", "-4- 0,0,z; 0,0,0"},
        {"-z+1/2,-x+1/2,-y+1/2", "-3+ x,x,x; 1/4,1/4,1/4"},
        {"-x+y,-x,-z", "-6+ 0,0,z; 0,0,0"},
        {"-y,x-y,-z", "-6- 0,0,z; 0,0,0"},
    };
    for (const auto& [op, expected] : cases) EXPECT_EQ(element(op), expected) << op;
}

TEST(SymmetryElementOfSymOp, NoCrystallographicTypeGivesBlank) {
    const Rot3 shear = {{{1, 1, 0}, {1, 2, 0}, {0, 0, 1}}};  // det 1, trace 4
    Set_Sym_Error(" stale");
    EXPECT_EQ(Symmetry_Element_Of_SymOp(shear, Vec3{0.5f, 0.0f, 0.0f}), "");
    EXPECT_FALSE(Err_SpaceGroup);  // cleared at entry
}

// The sense of a rotation is decided from the operator alone: every operator gives the same
// text whatever operator was named before it.
TEST(SymmetryElementOfSymOp, SenseDoesNotDependOnThePreviousCall) {
    const std::vector<std::string> ops = {"z,x,y",                "y,z,x",      "-y-1,z+1,-x",
                                          "-y,x-y,z+1/3",         "y,-x,-z",    "x-y,x,z-5/6",
                                          "-z+1/2,-x+1/2,-y+1/2", "-x+y,-x,-z", "-y+3/4,x+1/4,z+1/4",
                                          "x,y,z"};
    std::vector<std::string> alone;
    for (const std::string& op : ops) alone.push_back(element(op));
    for (std::size_t i = 0; i < ops.size(); ++i)
        for (std::size_t j = 0; j < ops.size(); ++j) {
            element(ops[j]);
            EXPECT_EQ(element(ops[i]), alone[i]) << ops[i] << " after " << ops[j];
        }
    // The first two are inverse threefold rotations about x,x,x: opposite senses.
    ASSERT_GE(alone[0].size(), 3u);
    ASSERT_GE(alone[1].size(), 3u);
    EXPECT_EQ(alone[0][0], '3');
    EXPECT_NE(alone[0][1], alone[1][1]) << alone[0] << " / " << alone[1];
    EXPECT_EQ(alone[0].substr(2), alone[1].substr(2));
}

std::string symbol(const std::vector<std::string>& texts, std::size_t length = 90) {
    return Generalized_Symbol_Of_Generators(texts, static_cast<int>(texts.size()), length);
}

TEST(GeneralizedSymbolOfGenerators, LatticePartTermsAndCentre) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"P", "-x+1/2,-y,-z", "-x,y+1/2,-z"}, "P 2(0,1/2,0) -1(1/4,0,0)"},
        {{"-P", "-x,y+1/2,-z"}, "-P 2(0,1/2,0)"},
        {{"C", "-x+1/2,-y,-z", "-x,y,-z"}, "C 2 -1(1/4,0,0)"},
        {{"-I", "-x,-y,z", "-y,x,z+3/4"}, "-I 2 4(0,0,3/4)"},
        // The inversion at the origin turns the lattice part into "-" and the letter.
        {{"C", "-x,-y,-z", "x,-y,z+1/2"}, "-C c"},
        // Term forms: the sense dropped after a "+", kept after a "-"; rotoinversions.
        {{"P", "z,x,y", "y,-x,z", "x,y,-z", "y,-x,-z", "-y,x-y,z+1/3"}, "P 3 4- m -4 3(0,0,1/3)"},
        {{"P", "x+1/2,y+1/2,z+1/2", "x+1/2,y+1/2,-z+1/2"}, "P t(1/2,1/2,1/2) n(1/2,1/2,0)"},
        // Only the first inversion counts as such; a second one is a generator (-1).
        {{"P", "-x,-y,-z", "-x+1/2,-y,-z"}, "-P -1"},
        {{"P", "x,y,z"}, "P 1"},
        // A lattice text is found anywhere in text 1; the minus forms are looked for first.
        {{" Lattice -F here", "-x,-y,z"}, "-F 2"},
        {{"p", "-x,-y,z"}, "P 2"},
    };
    for (const auto& [texts, expected] : cases) EXPECT_EQ(symbol(texts), expected) << texts[0];
}

TEST(GeneralizedSymbolOfGenerators, WithoutLatticePartTheTranslationsGiveTheLetter) {
    EXPECT_EQ(symbol({"x+1/2,y+1/2,z", "-x,-y,z"}), "C 2");
    EXPECT_EQ(symbol({"-x,-y,z", "x+1/2,y+1/2,z+1/2", "-x+1/2,-y,-z"}), "I 2 -1(1/4,0,0)");
    EXPECT_EQ(symbol({"x,y+1/2,z+1/2", "x+1/2,y,z+1/2", "-x,-y,-z"}), "-F");
    EXPECT_EQ(symbol({"-x,-y,-z", "-x,y,-z"}), "-P 2");
    EXPECT_EQ(symbol({"-x,y+1/2,-z"}), "P 2(0,1/2,0)");
    EXPECT_EQ(symbol({"x+y,x+2y,z"}), "P 0[]");
    EXPECT_EQ(symbol({}), "P");
}

TEST(GeneralizedSymbolOfGenerators, CountAndLengthLimitTheSymbol) {
    const std::vector<std::string> texts = {"P", "-x,-y,z", "-x,y,-z"};
    EXPECT_EQ(Generalized_Symbol_Of_Generators(texts, 2, 90), "P 2");
    EXPECT_EQ(Generalized_Symbol_Of_Generators(texts, 3, 4), "P 2");
    EXPECT_EQ(Generalized_Symbol_Of_Generators(texts, 3, 5), "P 2 2");
    EXPECT_EQ(Generalized_Symbol_Of_Generators(texts, 3, 3), "P 2");
}

// 25 operators after the lattice part: the first 24 make the symbol, the last is refused and
// the refusal is reported.
TEST(GeneralizedSymbolOfGenerators, MoreOperatorsThanTheListHolds) {
    std::vector<std::string> texts = {"P"};
    for (int k = 0; k < 24; ++k) texts.push_back("-x,-y,z");
    texts.push_back("x,y,-z");
    std::string expected = "P";
    for (int k = 0; k < 24; ++k) expected += " 2";
    EXPECT_EQ(symbol(texts, 200), expected);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), base::trim(Symbol_Generators_Capacity_Message));

    texts.pop_back();
    EXPECT_EQ(symbol(texts, 200), expected);
    EXPECT_FALSE(Err_SpaceGroup);
}

}  // namespace
