// Hermann-Mauguin symbol analysis: generators, centre code, family and lattice of symbols,
// the messages of malformed symbols, and the final reduction of translations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"
#include "tests/zanf/SpaceGroup_Tools/spacegroup_op_text.h"

namespace {

using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

// "-x+y,-x,z+1/3": the test's own writer, translations to the nearest 24th.
std::string op_text(const Rot3& r, const Vec3& t) {
    // Scaling by 24 makes the usual fractions whole numbers: 1/2 gives 12, 1/3 gives 8, 1/4 gives
    // 6 and 1/6 gives 4. Rounding rather than truncating matters, because a float just below 1/3
    // would otherwise give 7.
    std::array<int, 3> t24{};
    for (int i = 0; i < 3; ++i) t24[i] = static_cast<int>(std::lround(t[i] * 24.0f));
    return test_support::op_text_24ths(r, t24);
}

struct Result {
    int system = -7, centre = -7, lattice = -7, count = -7;
    std::array<Rot3, 384> rot{};
    std::array<Vec3, 384> tr{};
    std::string symbol = "??";
    // The operators are numbered from 1 in the tests but stored from index 0, so k must be at
    // least 1 and at most 384.
    std::string text(int k) const { return op_text(rot[k - 1], tr[k - 1]); }  // generator k, 1-based
};

// Runs one analysis on a fresh Result, so nothing carries over from an earlier symbol. The error
// flag and message are not part of the Result: they stay in SpaceGroup_Tools and have to be read
// before the next call replaces them.
Result analyse(std::string_view symbol) {
    Result r;
    // The value 9 lies outside [0, 1), so a slot below the count that was left alone fails the
    // range check, and one above the count fails the comparison with zero.
    for (auto& t : r.tr) t = {9.0f, 9.0f, 9.0f};  // slots the analysis must clear or fill
    SpaceGroup_Tools::HM_Symbol_To_Generators(r.system, r.centre, r.lattice, r.count, r.rot, r.tr, r.symbol, symbol);
    return r;
}

// The stored message is filled with blanks to 150 characters. Trimming removes that tail but keeps
// the leading blank with which the expected texts begin.
std::string message() { return base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess); }

// One symbol with its expected analysis. The count leaves out the inversion, which shows only as
// centre code 2: "P m m m" has count 4 and centre 2, while "P 2 2 2" has count 4 and centre 1.
struct Case {
    const char* symbol;
    int count;
    int centre;
    int system;
    const char* lattice_symbol;
    // Only the operators listed here are compared as text. The rest, up to count, still go through
    // the range and inversion checks, so an empty list is valid.
    std::vector<std::pair<int, const char*>> generators;  // generator number, text
};

// Generator 1 is always the identity; the extra operator of the higher families is
// generator n+1 (n = 4 tetragonal, 3 or 6 trigonal and hexagonal, 12 cubic).
const std::vector<Case> Cases = {
    {"P 1", 1, 1, 1, "aP", {}},
    {"P -1", 1, 2, 1, "aP", {}},
    {"P 21/c", 2, 2, 2, "mP", {{2, "-x,y+1/2,-z+1/2"}}},
    {"P 1 21/c 1", 2, 2, 2, "mP", {{2, "-x,y+1/2,-z+1/2"}}},
    {"C 1 2/c 1", 2, 2, 2, "mC", {{2, "-x,y,-z+1/2"}}},
    {"P 1 1 21/b", 2, 2, 2, "mP", {{2, "-x,-y+1/2,z+1/2"}}},
    {"P m", 2, 1, 2, "mP", {{2, "x,-y,z"}}},
    {"P 1 d 1", 2, 1, 2, "mP", {{2, "x,-y,z"}}},  // a monoclinic d-glide moves nothing
    {"P 2 2 2", 4, 1, 3, "oP", {{2, "x,-y,-z"}, {3, "-x,y,-z"}, {4, "-x,-y,z"}}},
    {"P 21 2 2", 4, 1, 3, "oP", {{2, "x+1/2,-y,-z"}, {3, "-x,y,-z"}, {4, "-x+1/2,-y,z"}}},
    {"P 2 21 21", 4, 1, 3, "oP", {{2, "x,-y,-z"}, {3, "-x,y+1/2,-z+1/2"}, {4, "-x,-y+1/2,z+1/2"}}},
    {"P 21 21 21", 4, 1, 3, "oP", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x,y+1/2,-z+1/2"}, {4, "-x+1/2,-y,z+1/2"}}},
    {"P m n 21", 4, 1, 3, "oP", {{2, "-x,y,z"}, {3, "x+1/2,-y,z+1/2"}, {4, "-x+1/2,-y,z+1/2"}}},
    {"P m m m", 4, 2, 3, "oP", {{2, "x,-y,-z"}, {3, "-x,y,-z"}, {4, "-x,-y,z"}}},
    {"P n m a", 4, 2, 3, "oP", {{2, "x+1/2,-y+1/2,-z+1/2"}, {3, "-x,y+1/2,-z"}, {4, "-x+1/2,-y,z+1/2"}}},
    {"P b c a", 4, 2, 3, "oP", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x,y+1/2,-z+1/2"}, {4, "-x+1/2,-y,z+1/2"}}},
    {"P 21/b 21/c 21/a", 4, 2, 3, "oP", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x,y+1/2,-z+1/2"}, {4, "-x+1/2,-y,z+1/2"}}},
    {"C m c a", 4, 2, 3, "oC", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x+1/2,y,-z+1/2"}, {4, "-x,-y+1/2,z+1/2"}}},
    {"I m m a", 4, 2, 3, "oI", {{2, "x+1/2,-y+1/2,-z+1/2"}, {3, "-x+1/2,y,-z+1/2"}, {4, "-x,-y+1/2,z"}}},
    {"I b a m", 4, 2, 3, "oI", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x+1/2,y+1/2,-z"}, {4, "-x,-y,z"}}},
    {"F d d 2", 4, 1, 3, "oF", {{2, "-x+1/4,y+1/4,z+1/4"}, {3, "x+1/4,-y+1/4,z+1/4"}, {4, "-x,-y,z"}}},
    {"F d d d", 4, 2, 3, "oF", {{2, "x,-y+1/4,-z+1/4"}, {3, "-x+1/4,y,-z+1/4"}, {4, "-x+1/4,-y+1/4,z"}}},
    {"P 41 2 2", 8, 1, 4, "tP", {{2, "-y,x,z+1/4"}, {5, "y,x,-z+3/4"}}},
    {"P 4 21 2", 8, 1, 4, "tP", {{2, "-y+1/2,x+1/2,z"}, {5, "y,x,-z"}}},
    {"P 4/n b m", 8, 2, 4, "tP", {{2, "-y+1/2,x,z"}, {5, "-x,y+1/2,z"}}},
    {"P 42/n", 4, 2, 4, "tP", {{2, "-y,x+1/2,z+1/2"}, {3, "-x+1/2,-y+1/2,z"}, {4, "y+1/2,-x,z+1/2"}}},
    {"I 41/a", 4, 2, 4, "tI", {{2, "-y+3/4,x+1/4,z+1/4"}}},
    {"I 41/a m d", 8, 2, 4, "tI", {{2, "-y+1/4,x+3/4,z+1/4"}, {5, "-x,y,z"}}},
    {"P -4 21 c", 8, 1, 4, "tP", {{2, "y,-x,-z"}, {5, "x+1/2,-y+1/2,-z+1/2"}}},
    {"P 4 m", 4, 1, 4, "tP", {{2, "-y,x,z"}, {4, "y,-x,z"}}},  // two directions: no products
    {"P 3", 3, 1, 5, "hP", {{2, "-y,x-y,z"}, {3, "-x+y,-x,z"}}},
    {"R 3", 3, 1, 5, "hR", {{2, "-y,x-y,z"}}},
    {"P -3", 3, 2, 5, "hP", {{2, "-y,x-y,z"}}},
    {"R -3", 3, 2, 5, "hR", {{2, "-y,x-y,z"}}},
    {"P -6", 6, 1, 6, "hP", {{4, "x,y,-z"}, {5, "-y,x-y,-z"}, {6, "-x+y,-x,-z"}}},
    {"P -6 c 2", 12, 1, 6, "hP", {{4, "x,y,-z+1/2"}, {5, "-y,x-y,-z+1/2"}, {7, "-y,-x,z+1/2"}}},
    {"P 31 1 2", 6, 1, 5, "hP", {{2, "-y,x-y,z+1/3"}, {4, "-y,-x,-z+2/3"}}},
    {"P 31 2 1", 6, 1, 5, "hP", {{2, "-y,x-y,z+1/3"}, {4, "y,x,-z"}}},
    {"P 3 1 2", 6, 1, 5, "hP", {{4, "-y,-x,-z"}}},
    {"R 3 c", 6, 1, 5, "hR", {{2, "-y,x-y,z"}, {4, "-y,-x,z+1/2"}}},
    {"R 3 m", 6, 1, 5, "hR", {{4, "-y,-x,z"}}},
    {"R 3 2", 6, 1, 5, "hR", {{4, "y,x,-z"}}},
    {"R -3 m", 6, 2, 5, "hR", {{4, "-y,-x,z"}}},
    {"P 61 2 2", 12, 1, 6, "hP", {{2, "x-y,x,z+1/6"}, {3, "-y,x-y,z+1/3"}, {7, "y,x,-z+1/3"}}},
    {"P 63 2 2", 12, 1, 6, "hP", {{2, "x-y,x,z+1/2"}, {7, "y,x,-z"}}},
    {"P 65", 6, 1, 6, "hP", {{2, "x-y,x,z+5/6"}, {6, "y,-x+y,z+1/6"}}},
    {"P 6/m m m", 12, 2, 6, "hP", {{2, "x-y,x,z"}, {7, "-y,-x,z"}}},
    {"P 2 3", 12, 1, 7, "cP", {{2, "x,-y,-z"}, {5, "y,z,x"}, {9, "z,x,y"}}},
    {"P 4 3 2", 24, 1, 7, "cP", {{2, "x,-y,-z"}, {13, "y,x,-z"}}},
    {"P 43 3 2", 24, 1, 7, "cP", {{2, "x+1/2,-y+1/2,-z"}, {13, "y+1/4,x+3/4,-z+3/4"}}},
    {"I -4 3 d", 24, 1, 7, "cI", {{2, "x+1/2,-y+1/2,-z"}, {13, "y+1/4,x+1/4,z+1/4"}}},
    {"F d -3 m", 24, 2, 7, "cF", {{2, "x,-y+1/4,-z+1/4"}, {13, "y,x,z"}}},
    {"F m -3 m", 24, 2, 7, "cF", {{2, "x,-y,-z"}, {13, "y,x,z"}}},
    {"F 41 3 2", 24, 1, 7, "cF", {{2, "x,-y,-z"}, {13, "y+1/4,x+1/4,-z+1/4"}}},
    {"P a -3", 12, 2, 7, "cP", {{2, "x+1/2,-y+1/2,-z"}, {3, "-x,y+1/2,-z+1/2"}}},
};

TEST(HMSymbolToGenerators, GeneratorsOfSymbolsOfEveryFamily) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.symbol);
        const Result r = analyse(c.symbol);
        // This must come straight after the analysis, while the flag still belongs to this symbol.
        // Being an ASSERT, it also ends the whole test, so the remaining cases are not run after a
        // refusal.
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << message();
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.centre, c.centre);
        EXPECT_EQ(r.system, c.system);
        EXPECT_EQ(r.symbol, c.lattice_symbol);
        // The lattice number is the position of the letter in PABCIRF, counted from 1: P gives 0 +
        // 1 = 1, C gives 3 + 1 = 4 and F gives 6 + 1 = 7.
        EXPECT_EQ(r.lattice, std::string_view("PABCIRF").find(c.symbol[0]) + 1);
        EXPECT_EQ(r.text(1), "x,y,z");
        for (const auto& [k, text] : c.generators) EXPECT_EQ(r.text(k), text) << "generator " << k;
        for (int k = 1; k <= r.count; ++k) {
            // Translations end in [0, 1); the inversion is never listed.
            for (float v : r.tr[k - 1]) EXPECT_TRUE(v >= 0.0f && v < 1.0f) << "generator " << k;
            // Comparing only the first eight characters also catches an inversion with a
            // translation along z, such as "-x,-y,-z+1/2".
            EXPECT_NE(r.text(k).substr(0, 8), "-x,-y,-z") << "generator " << k;
        }
        // Slots after the last generator must come back as zeros. For "P 1" that is every slot
        // from 2 to HM_Generator_Slots, and since the translations were preset to 9, a zero there
        // was written by the analysis.
        for (int k = r.count + 1; k <= SpaceGroup_Tools::HM_Generator_Slots; ++k) {
            EXPECT_EQ(r.rot[k - 1], Rot3{}) << "slot " << k;
            EXPECT_EQ(r.tr[k - 1], (Vec3{0, 0, 0})) << "slot " << k;
        }
        // As an index counted from 0, HM_Generator_Slots is the first slot after the cleared
        // range, so the preset 9 must survive there.
        EXPECT_EQ(r.tr[SpaceGroup_Tools::HM_Generator_Slots], (Vec3{9, 9, 9}));  // beyond: untouched
    }
}

TEST(HMSymbolToGenerators, ReadsAnyCaseAndTheFirstTwentyCharacters) {
    const Result upper = analyse("P M M M");
    // The variants cover lower case, leading and repeated blanks, and letters placed after the
    // part that is read. If ABCDEFG were read, the symbol would not give the same four operators.
    for (std::string_view variant : {"p m m m", "  P  M M   M  ", "P M M M             ABCDEFG"}) {
        SCOPED_TRACE(std::string(variant));
        const Result r = analyse(variant);
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << message();
        EXPECT_EQ(r.count, upper.count);
        EXPECT_EQ(r.centre, upper.centre);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.text(k), upper.text(k));
    }
    // A direction written straight after the lattice letter starts the first word.
    const Result joined = analyse("P21/c");
    ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << message();
    EXPECT_EQ(joined.text(2), "-x,y+1/2,-z+1/2");
    // Fourth and further words overwrite the last direction.
    EXPECT_EQ(analyse("P 2 2 M 2").text(4), "-x,-y,z");
}

// Three direction words usually mean a higher family, but a 1 adds no operator. With all three
// equal to 1 only the identity remains, and the result matches that of "P 1".
TEST(HMSymbolToGenerators, SymbolsOfThreeOnesAreTriclinic) {
    const Result r = analyse("P 1 1 1");
    ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << message();
    EXPECT_EQ(r.system, 1);
    EXPECT_EQ(r.symbol, "aP");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.centre, 1);
}

TEST(HMSymbolToGenerators, MalformedSymbolsAreRefusedWithTheirReason) {
    const std::string cr = "\r";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"G 2 2 2", " Wrong space-group symbol: G 2 2 2"},
        {"", " Wrong space-group symbol: "},
        {"   ", " Wrong space-group symbol:"},
        {"P", " Wrong space-group symbol: P"},
        {"P 5", " The fivefold axis is not allowed"},
        {"P -5", " The fivefold axis is not allowed"},
        {"P 2 2 E", " The symbol: E is not allowed"},
        {"P 2 2 2:1", " The symbol: : is not allowed"},
        {"P 2M", " A rotation axis cannot be immediately followed by a plane" + cr + " within the same symmetry direction"},
        {"P M2", " A mirror plane cannot be immediately followed by a rotation axis" + cr +
                     " within the same symmetry direction"},
        {"P 2/M/A", " There is more than one plane within the same symmetry direction"},
        {"P 12", " Screw axis: 1 2 not allowed"},
        {"P 34 2 2", " Screw axis: 3 4 not allowed"},
        {"P 2/2", " The symbol: 2 has been repeated within the same symmetry direction"},
    };
    for (const auto& [symbol, expected] : cases) {
        SCOPED_TRACE(symbol);
        const Result r = analyse(symbol);
        EXPECT_TRUE(SpaceGroup_Tools::Err_SpaceGroup);
        // The whole 150-character field is compared. Padding the expected text makes trailing
        // blanks irrelevant, so the empty symbol and the one of three blanks expect the same
        // message.
        EXPECT_EQ(SpaceGroup_Tools::Err_SpaceGroup_Mess, base::pad(expected, 150));
        // A refused symbol still leaves a usable list of one operator, the identity, whatever was
        // read before the failure.
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.text(1), "x,y,z");
        EXPECT_EQ(r.centre, -7);  // not written
    }
    // The message quotes the whole symbol as given, not only the 20 characters read.
    const std::string long_symbol = "Q 2 2 2 and a good deal more than twenty characters";
    analyse(long_symbol);
    EXPECT_EQ(message(), " Wrong space-group symbol: " + long_symbol);
    // What the reading found before a check failed stays.
    const Result five = analyse("I 5");
    EXPECT_EQ(five.lattice, 5);
    EXPECT_EQ(five.system, 2);
    EXPECT_EQ(five.symbol, "mI");
    // A later good symbol clears the error state.
    analyse("P 1");
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup);
    // A cleared message is 150 blanks, not an empty string, so testing it with empty() would not
    // show that there is no error.
    EXPECT_EQ(SpaceGroup_Tools::Err_SpaceGroup_Mess, std::string(150, ' '));
}

TEST(HMSymbolToGenerators, ListsWithTooLittleRoomAreRefused) {
    int system = 0, centre = -7, lattice = 0, count = 0;
    std::array<Rot3, 12> rot{};
    std::array<Vec3, 12> tr{};
    std::string symbol;
    // "P 1" needs a single operator, yet twelve slots are refused: the room required does not
    // depend on the symbol.
    SpaceGroup_Tools::HM_Symbol_To_Generators(system, centre, lattice, count, rot, tr, symbol, "P 1");
    EXPECT_TRUE(SpaceGroup_Tools::Err_SpaceGroup);
    EXPECT_EQ(message(), SpaceGroup_Tools::HM_Generator_Room_Message);
    // Even this refusal writes the count and the first slot. The rotations started as zeros, so
    // the identity found below comes from the call.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(op_text(rot[0], tr[0]), "x,y,z");
}

// The work areas belong to SpaceGroup_Tools and are overwritten by each analysis, so every group
// of checks has to follow its own call directly.
TEST(HMSymbolToGenerators, LeavesTheLatticeAndTheWorkAreas) {
    analyse("F d d d");
    EXPECT_EQ(SpaceGroup_Tools::Lattice_Letter, 'F');
    EXPECT_EQ(SpaceGroup_Tools::Lattice_Index, 7);
    // An F cell has four lattice points: the origin and the centres of the three pairs of faces.
    EXPECT_EQ(SpaceGroup_Tools::Centring_Count, 4);

    analyse("I 41/a m d");
    EXPECT_EQ(SpaceGroup_Tools::Lattice_Letter, 'I');
    // The rows of the matrix read -x, y, z, the same operator that the case table expects as
    // generator 5 of this symbol.
    EXPECT_EQ(SpaceGroup_Tools::Extra_Rot, (Rot3{{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    // Each row of the grid holds one direction in upper case, one character per cell and
    // blank-filled to four.
    EXPECT_EQ(SpaceGroup_Tools::Symbol_Grid[0], (std::array<char, 4>{'4', '1', '/', 'A'}));
    EXPECT_EQ(SpaceGroup_Tools::Symbol_Grid[2], (std::array<char, 4>{'D', ' ', ' ', ' '}));

    analyse("C m c a");  // one mirror, not normal to the centred face: origin moved
    EXPECT_EQ(SpaceGroup_Tools::Mirror_Flags, (std::array<int, 3>{1, 0, 0}));
    // The shift equals half the C centring translation (1/2,1/2,0).
    EXPECT_EQ(SpaceGroup_Tools::Shift_Vector, (Vec3{0.25f, 0.25f, 0.0f}));

    analyse("P 2 2 2");  // reset at every call
    EXPECT_EQ(SpaceGroup_Tools::Mirror_Flags, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(SpaceGroup_Tools::Shift_Vector, (Vec3{0.25f, 0.25f, 0.25f}));
    // "P 2 2 2" has no extra operator, so the matrix is zero and not the mirror left by an earlier
    // symbol.
    EXPECT_EQ(SpaceGroup_Tools::Extra_Rot, Rot3{});
    // P 21/c is read as P 1 21/c 1.
    analyse("P 21/c");
    EXPECT_EQ(SpaceGroup_Tools::Symbol_Grid[0], (std::array<char, 4>{'1', ' ', ' ', ' '}));
    EXPECT_EQ(SpaceGroup_Tools::Symbol_Grid[1], (std::array<char, 4>{'2', '1', '/', 'C'}));
    EXPECT_EQ(SpaceGroup_Tools::Symbol_Grid[2], (std::array<char, 4>{'1', ' ', ' ', ' '}));
}

TEST(ReduceGeneratorTranslations, BringsTheFirstNIntoTheCell) {
    std::array<Vec3, 3> t = {Vec3{-0.25f, 1.0f, 10.5f}, Vec3{-3.75f, 0.5f, 0.0f}, Vec3{2.0f, 2.0f, 2.0f}};
    int code = -7;
    SpaceGroup_Tools::Reduce_Generator_Translations(2, 0, t, code);
    // The code follows the second argument: 0 gives 2 here, and 1 gives 1 in the second call.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(t[0], (Vec3{0.75f, 0.0f, 0.5f}));
    EXPECT_EQ(t[1], (Vec3{0.25f, 0.5f, 0.0f}));
    // With n = 2 the third vector is left as it was; reduced, it would be zero.
    EXPECT_EQ(t[2], (Vec3{2.0f, 2.0f, 2.0f}));
    // The span holds only t[0], so the work has to stop at its length although n is 9.
    SpaceGroup_Tools::Reduce_Generator_Translations(9, 1, std::span<Vec3>(t).first(1), code);  // n beyond the list
    EXPECT_EQ(code, 1);
    EXPECT_EQ(t[1], (Vec3{0.25f, 0.5f, 0.0f}));
}

}  // namespace
