// The kept texts of the distance lines against the functions that make them, first met and
// met again, and the distance of a structure without deviations against the general
// propagation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace {

using namespace Geometry_Tools;

// Compares the texts a Line_Texts object puts into a line buffer with those of the plain
// formatting functions, then compares stored distances with the general calculation. In the text
// tests one object serves two passes over the same cases, so a value is checked both when it is
// new and when it has been met before. The last test runs a full distance report and recomputes
// each neighbour from its slot.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// The buffer starts full of '#', so a column that put_translation leaves unwritten differs from
// the blank-padded text expected. The buffer must hold at least width characters, since the call
// gets a bare pointer.
std::string translation(detail::Line_Texts& texts, const Vec3& T, std::size_t width) {
    std::string line(width, '#');
    texts.put_translation(line.data(), T, width);
    return line;
}
std::string value(detail::Line_Texts& texts, float v, float sigma, std::size_t width) {
    std::string line(width, '#');
    texts.put_value(line.data(), v, sigma, width);
    return line;
}
// The 24 columns are three fields of 8, matching the append_f3 call that makes the expected text.
std::string position(detail::Line_Texts& texts, const Vec3& x) {
    std::string line(24, '#');
    texts.put_position(line.data(), x);
    return line;
}

// Zero is followed by -0.0, which compares equal to it, and some vectors come back at the end of
// the list, so repeats also occur within one pass. Both widths use the same object: a text asked
// for at 40 columns must still be cut correctly at 9.
TEST(DistanceLineTexts, TranslationsAsPaddedFractionVector) {
    const std::vector<Vec3> cases = {
        {0, 0, 0},       {-0.0f, 0, 0},   {1, -1, 2},          {99, -99, 100},   {-100, 123456, -7},
        {0.5f, -0.5f, 1.0f / 3}, {-2.0f / 3, 0.25f, 0.1f}, {-0.7f, 0.123f, 8.5f}, {1e9f, -1e20f, 0.999f},
        {NaN, INF, -INF}, {0, 0, 0},       {1, -1, 2},          {0.5f, -0.5f, 1.0f / 3},
    };
    detail::Line_Texts texts;
    for (int pass = 0; pass < 2; ++pass)
        for (const Vec3& T : cases) {
            EXPECT_EQ(translation(texts, T, 40), base::pad(Text_Tools::Padded_Fraction_Vector(T), 40))
                << T[0] << " " << T[1] << " " << T[2];
            // A narrower field cuts the text.
            EXPECT_EQ(translation(texts, T, 9), base::pad(Text_Tools::Padded_Fraction_Vector(T), 9));
        }
}

// Values just below a power of ten, such as 9.999995, are there because rounding can add a digit.
// Each value is asked for at widths 12, 6 and 20 in turn, with every deviation, so neither may be
// mixed up with an earlier request.
TEST(DistanceLineTexts, ValuesAsSetNumStd) {
    const std::vector<float> values = {0.0f,     -0.0f,    1e-30f,    1e-4f,     0.0005f,    -0.0005f,   -0.00099f,
                                       -0.001f,  -0.0011f, 0.9999f,   1.0f,      2.6476f,    9.99999f,   9.999995f,
                                       10.0f,    99.99995f, 123.456f, 9999.99f,  999999.0f,  9999999.0f, 1e7f,
                                       1.5e7f,   -1.25f,   -999999.0f, -1e6f,    -5e6f,      NaN,        INF,
                                       -INF,     180.0f,   119.024f};
    const std::vector<float> sigmas = {0.0f, -0.0f, 1e-9f, 1e-8f, 0.001f, 0.0123f, 0.02f, 2.5f, 150.0f};
    detail::Line_Texts texts;
    for (int pass = 0; pass < 2; ++pass)
        for (const float s : sigmas)
            for (const float v : values)
                for (const std::size_t w : {12u, 6u, 20u}) {
                    EXPECT_EQ(value(texts, v, s, w), base::pad(Text_Tools::SetNum_Std(v, s), w)) << v << " " << s;
                }
    // A sweep of distances and angles without deviation, each met twice.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-3.0f, 7.5f);
    std::vector<float> sweep;
    // Sizes run from 10^-3 to about 3 x 10^7, spread evenly over the powers of ten, and every
    // seventh value is negative.
    for (int n = 0; n < 20000; ++n) sweep.push_back(std::pow(10.0f, u(gen)) * (n % 7 == 0 ? -1.0f : 1.0f));
    for (int pass = 0; pass < 2; ++pass)
        for (const float v : sweep) ASSERT_EQ(value(texts, v, 0.0f, 12), base::pad(Text_Tools::SetNum_Std(v, 0.0f), 12)) << v;
    // A negative deviation is refused each time it is given.
    for (int pass = 0; pass < 2; ++pass) {
        // Cleared in each pass, so the flag tested below comes from this call; a repeat that gave
        // the blank field without raising the error would fail.
        Text_Tools::Clear_Text_Error();
        EXPECT_EQ(value(texts, 1.5f, -0.01f, 12), std::string(12, ' '));
        EXPECT_TRUE(Text_Tools::Err_Text);
    }
}

TEST(DistanceLineTexts, PositionsAsThreeFields) {
    // The first four positions differ from their neighbours in the list by one coordinate, which
    // shows up a text reused after comparing too few of them. At four decimals 1e6 is too wide for
    // 8 columns, and the overflow must look the same as in append_f3.
    const std::vector<Vec3> cases = {{0, 0, 0},          {0, 0, 1},      {0, 0.5f, 1},      {0.25f, 0.5f, 1},
                                     {-0.0f, 0.5f, 1},   {12.3456f, -7.89012f, 1e6f}, {NaN, 0, -INF},
                                     {0, 0, 0},          {0.25f, 0.5f, 1}};
    detail::Line_Texts texts;
    for (int pass = 0; pass < 2; ++pass)
        for (const Vec3& x : cases) {
            std::string expected;
            detail::append_f3(expected, x, 8, 4);
            EXPECT_EQ(position(texts, x), expected) << x[0] << " " << x[1] << " " << x[2];
        }
}

// Without deviations on the cell or the atoms, each kept distance is the one the general
// propagation gives for its image, with a deviation of 0.
TEST(DistanceLineTexts, DistancesWithoutDeviations) {
    struct Case {
        const char* group;
        Vec3 abc, angles;
        float dmax;
    };
    for (const Case& c : {Case{"P 21/c", {6, 7, 8}, {90, 100, 90}, 4.0f}, Case{"P 1", {2.3f, 0.3f, 2.3f}, {90, 95, 90}, 3.0f},
                          Case{"F m -3 m", {5.64f, 5.64f, 5.64f}, {90, 90, 90}, 5.0f}}) {
        Cell_Type cell;
        CellMetrics_Tools::SET_CRYSTAL_CELL(c.abc, c.angles, cell, "AC");
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.group, g);
        Atom_Set atoms;
        for (const Vec3& x : {Vec3{0.13f, 0.27f, 0.41f}, Vec3{0.0f, 0.5f, 0.25f}, Vec3{0.5f, 0.5f, 0.5f}}) {
            Atom_Tools::Atom_Record a;
            a.LABEL = std::string("C").append(std::to_string(atoms.ATOM.size() + 1));
            a.X = x;
            atoms.ATOM.push_back(a);
        }
        atoms.N_ATOMS = 3;
        Deriv_Orth D{};
        // The general propagation needs the derivatives of the same cell, with the same "AC"
        // setting.
        CellMetrics_Tools::Get_Deriv_Orth_Cell(cell.cell, cell.ang, D, "AC");
        Distance_Angle_Report(c.dmax, 0.0f, cell, g, atoms);
        ASSERT_FALSE(Geom_Error_Flag) << c.group;
        std::size_t total = 0;
        for (int i = 1; i <= 3; ++i)
            for (const Neighbour_Slot& s : coordination.slots[i - 1]) {
                // The report numbers operators and atoms from 1, so both are lowered by one.
                // Adding the slot's translation then gives the neighbour's actual position.
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(g.SYMOP[s.symop - 1], atoms.ATOM[s.atom - 1].X);
                const Vec3 x1 = {xx[0] + s.transl[0], xx[1] + s.transl[1], xx[2] + s.transl[2]};
                // A deviation of -1 cannot pass for a result, so an output left unset fails the
                // comparison.
                float d = 0, sigma = -1;
                Distance_With_Sigma(cell, D, atoms.ATOM[i - 1].X, x1, {0, 0, 0}, {0, 0, 0}, d, sigma);
                // Exact equality of floats, with no tolerance: the shorter calculation has to
                // round just as the general one does.
                EXPECT_EQ(s.dist, d) << c.group;
                EXPECT_EQ(s.sigma, sigma) << c.group;
                EXPECT_EQ(s.sigma, 0.0f);
                ++total;
            }
        EXPECT_GT(total, 10u) << c.group;
    }
}

}  // namespace
