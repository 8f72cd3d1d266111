// The operator line against the reference operations of m-3m and 6/mmm, and its tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;
using test_support::lines_of;

// Returns just the rotation part of a symmetry operator text. Parsing errors go to the module's
// Err_SpaceGroup flag and not to the return value, so a caller that cares must test the flag
// itself.
Rot3 rotation_of(std::string_view text) {
    Rot3 r{};
    Read_SymOp_Text(text, 1, r);
    return r;
}

// Negating all nine elements composes the rotation with the inversion, which is how the improper
// half of each reference block is obtained from its proper half.
Rot3 minus(const Rot3& r) {
    Rot3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = -r[i][j];
    return m;
}

// The lines that Write_Reference_Operator writes on a file unit, with the hexagonal-axes
// flag of the module set as given (and put back afterwards).
std::vector<std::string> lines_written(bool hexagonal, int n, std::string_view rotation, const Vec3& t = {},
                                       float phase = 0.0f, bool magnetic = false) {
    // The flag is module state shared with the other tests, so it is saved before the change and
    // put back before returning.
    const bool saved = Hexagonal_Axes;
    Hexagonal_Axes = hexagonal;
    const Rot3 r = rotation_of(rotation);
    test_support::TempFolder dir;
    const std::string path = dir.file("refop.txt");
    // A non-fatal EXPECT is needed here: gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a vector.
    EXPECT_EQ(base::open_unit(43, path, base::OpenMode::Replace), 0);
    Write_Reference_Operator(43, n, r, t, phase, magnetic);
    // The unit is closed before the file is read back, so that the written lines are complete on
    // disk.
    base::close_unit(43);
    Hexagonal_Axes = saved;
    return lines_of(test_support::read_file(path));
}

// Rows count from 1 and fall into four blocks: 1-24 are proper cubic rotations, 25-48 their
// negatives, 49-60 proper hexagonal ones and 61-72 their negatives. Reference_Rotations stores
// just the proper ones, cubic at indices 0-23 and hexagonal at 24-35. Row 40 is thus minus entry
// 15, and row 68 minus entry 31.
TEST(ReferenceTables, RotationsOfTheJonesTextsFollowTheReferenceRotations) {
    for (std::size_t r = 1; r <= 72; ++r) {
        const std::string_view jones = Reference_Jones_Texts[r - 1];
        // The width check comes first because front(), back() and the substr below need a
        // non-empty text. Both widths include the parentheses.
        ASSERT_EQ(jones.size(), r <= 48 ? 10u : 14u) << r;
        ASSERT_EQ(jones.front(), '(');
        ASSERT_EQ(jones.back(), ')');
        const Rot3 rot = rotation_of(jones.substr(1, jones.size() - 2));
        ASSERT_FALSE(Err_SpaceGroup) << r << " " << Err_SpaceGroup_Mess;
        Rot3 expected{};
        if (r <= 24)
            expected = Reference_Rotations[r - 1];
        else if (r <= 48)
            expected = minus(Reference_Rotations[r - 25]);
        else if (r <= 60)
            expected = Reference_Rotations[r - 25];
        else
            expected = minus(Reference_Rotations[r - 37]);
        EXPECT_EQ(rot, expected) << "row " << r << " " << jones;
    }
}

TEST(ReferenceTables, FieldWidthsAndSpotRows) {
    // Here r is the zero-based index, so the messages print r + 1 to name the row.
    for (std::size_t r = 0; r < 72; ++r) {
        EXPECT_EQ(Reference_Element_Symbols[r].size(), 14u) << r + 1;
        EXPECT_EQ(Reference_Labels[r].size(), 3u) << r + 1;
        EXPECT_EQ(Reference_Moment_Texts[r].size(), 19u) << r + 1;
    }
    EXPECT_EQ(Reference_Element_Symbols[39], "-4+ ( 0, 0, z)");  // r = 40
    EXPECT_EQ(Reference_Labels[39], "h38");
    EXPECT_EQ(Reference_Element_Symbols[67], "  m ( x,2x, z)");  // r = 68
    EXPECT_EQ(Reference_Labels[67], "h21");
    EXPECT_EQ(Reference_Jones_Texts[59], "( x  , x-y,-z)");  // r = 60
    EXPECT_EQ(Seitz_Fractions[0].text, " 0 ");
    EXPECT_EQ(Seitz_Fractions[15].text, "4  ");
    EXPECT_FLOAT_EQ(Seitz_Fractions[6].value, 1.0f / 6.0f);
    EXPECT_EQ(Seitz_Fractions[6].text, "1/6");
}

// The signs are those of the coordinates, with no extra factor for improper rotations: index 24,
// minus the identity, negates all three moments. Cubic texts take 13 characters and are padded
// with six blanks to the 19 of the hexagonal ones.
TEST(ReferenceTables, MomentTextsFollowTheJonesTexts) {
    EXPECT_EQ(Reference_Moment_Texts[0], "( Mx, My, Mz)      ");
    EXPECT_EQ(Reference_Moment_Texts[48], "( Mx   ,    My, Mz)");
    EXPECT_EQ(Reference_Moment_Texts[50], "(-Mx+My,-Mx   , Mz)");  // "(-x+y,-x  , z)"
    EXPECT_EQ(Reference_Moment_Texts[24], "(-Mx,-My,-Mz)      ");
    EXPECT_EQ(Reference_Moment_Texts[71], "(-Mx   ,-Mx+My, Mz)");  // "(-x  ,-x+y, z)"
}

TEST(WriteReferenceOperator, IdentityOnCubicAxes) {
    const auto lines = lines_written(false, 1, "x,y,z");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   1 ::   1 ::  h1 :: x,y,z :: { x, y, z|  0   0   0 }");
    EXPECT_FALSE(Err_SpaceGroup);
}

TEST(WriteReferenceOperator, SeitzTranslations) {
    // The number n is merely printed at the start of the line; it does not select the reference
    // row. The first case prints 2 but carries the label h4.
    struct Case {
        bool hexagonal;
        int n;
        const char* rotation;
        Vec3 t;
        const char* line;
    };
    // In the braces a listed translation component takes four characters, a sign or blank and then
    // the three-character fraction text: 0.5, 0, -0.25 become " 1/2", "  0 ", "-1/4". The operator
    // text before the braces is formed separately and still shows x+1/10 when the braces drop 0.1.
    const Case cases[] = {
        {false, 2, "-x,-y,z", {0.5f, 0.0f, -0.25f}, "   2 ::   2 ( 0, 0, z) ::  h4 :: -x+1/2,-y,z-1/4 :: {-x,-y, z| 1/2  0 -1/4}"},
        // An improper rotation is found as minus a reference rotation: r = 40.
        {false, 12, "y,-x,-z", {0.0f, 0.0f, 0.75f}, "  12 :: -4+ ( 0, 0, z) :: h38 :: y,-x,-z+3/4 :: { y,-x,-z|  0   0  3/4}"},
        // A component outside the list (0.1) is left out; -1 keeps its two blanks.
        {false, 3, "x,y,z", {0.1f, -1.0f, 5.0f / 6.0f}, "   3 ::   1 ::  h1 :: x+1/10,y-1,z+5/6 :: { x, y, z|-1   5/6}"},
        // Hexagonal axes: r = 61 for minus the identity, r = 54 for x-y,x,z.
        {true, 4, "-x,-y,-z", {}, "   4 ::  -1 :: h13 :: -x,-y,-z :: {-x  ,  -y,-z|  0   0   0 }"},
        {true, 5, "x-y,x,z", {0.0f, 0.0f, 1.0f / 6.0f}, "   5 ::  6+ ( 0, 0, z) ::  h2 :: x-y,x,z+1/6 :: { x-y, x  , z|  0   0  1/6}"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_written(c.hexagonal, c.n, c.rotation, c.t);
        ASSERT_EQ(lines.size(), 1u) << c.rotation;
        EXPECT_EQ(lines[0], c.line);
    }
}

// The second line repeats the operator number in two columns and gives the phase with four
// decimals, right-aligned in 13. The padding blanks of the cubic moment text do not reach the
// line.
TEST(WriteReferenceOperator, MagneticSecondLine) {
    const auto cubic = lines_written(false, 7, "-x,y,-z", {}, 0.5f, true);
    ASSERT_EQ(cubic.size(), 2u);
    EXPECT_EQ(cubic[0], "   7 ::   2 ( 0, y, 0) ::  h3 :: -x,y,-z :: {-x, y,-z|  0   0   0 }");
    EXPECT_EQ(cubic[1], "      ( 7): (-Mx, My,-Mz) MPhas:       0.5000");
    const auto hex = lines_written(true, 12, "y,-x+y,z", {}, -0.25f, true);
    ASSERT_EQ(hex.size(), 2u);
    EXPECT_EQ(hex[1], "      (12): (    My,-Mx+My, Mz) MPhas:      -0.2500");
}

TEST(WriteReferenceOperator, RotationOutsideTheRangeWritesNothing) {
    // A fourfold rotation is no operation of 6/mmm on hexagonal axes.
    const auto hex = lines_written(true, 1, "-y,x,z");
    EXPECT_TRUE(hex.empty());
    EXPECT_TRUE(Err_SpaceGroup);
    // The message is copied now because the cubic call below replaces it. The trim leaves the
    // leading blank, which the expected text therefore includes.
    const std::string hex_message = base::trim(Err_SpaceGroup_Mess);
    EXPECT_EQ(hex_message,
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P 6/m m m");
    // A hexagonal rotation is none of m-3m on cubic axes.
    const auto cubic = lines_written(false, 1, "-y,x-y,z");
    EXPECT_TRUE(cubic.empty());
    EXPECT_TRUE(base::trim(Err_SpaceGroup_Mess).ends_with("space group P m -3 m"));
    // The next call starts clean.
    lines_written(false, 1, "x,y,z");
    EXPECT_FALSE(Err_SpaceGroup);
}

}  // namespace
