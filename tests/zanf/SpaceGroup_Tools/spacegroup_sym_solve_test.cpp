// Small integer linear systems: the fixed sets of inversions, axes and planes, the reduced
// rules, and the refusal of systems without solution.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace Vector3D_Tools;

struct Solution {
    Vec3 x0{};
    Vec3 ts{};
    Vector3<int> ip{};
};

Solution solve(const Matrix3<int>& a, const Vec3& b) {
    Solution s;
    Solve_System_3x3(a, b, s.x0, s.ts, s.ip);
    return s;
}

std::string message() { return base::trim(Err_Vector3D_Mess); }

void expect_solution(const Solution& s, const Vec3& x0, const Vec3& ts, const Vector3<int>& ip) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.x0[i], x0[i], 1e-6f) << "x0 " << i;
        EXPECT_NEAR(s.ts[i], ts[i], 1e-6f) << "ts " << i;
        EXPECT_EQ(s.ip[i], ip[i]) << "ip " << i;
    }
}

struct Case {
    const char* name;
    Matrix3<int> a;
    Vec3 b;
    Vec3 x0, ts;
    Vector3<int> ip;
};

TEST(SolveSystem3x3, FixedSetsOfSymmetryOperations) {
    const Case cases[] = {
        {"inversion", {{{-2, 0, 0}, {0, -2, 0}, {0, 0, -2}}}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"inversion off origin", {{{-2, 0, 0}, {0, -2, 0}, {0, 0, -2}}}, {-0.5f, -0.5f, -1}, {0.25f, 0.25f, 0.5f},
         {0, 0, 0}, {0, 0, 0}},
        {"twofold along z", {{{-2, 0, 0}, {0, -2, 0}, {0, 0, 0}}}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 3}},
        {"mirror normal to z", {{{0, 0, 0}, {0, 0, 0}, {0, 0, -2}}}, {0, 0, -1}, {0, 0, 0.5f}, {1, 1, 0}, {1, 2, 0}},
        {"twofold along [110]", {{{-1, 1, 0}, {1, -1, 0}, {0, 0, -2}}}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}},
        {"threefold along [111]", {{{-1, 0, 1}, {1, -1, 0}, {0, 1, -1}}}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {"all free", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0, 1e-6f, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_vector3d_error("stale");
        const Solution s = solve(c.a, c.b);
        EXPECT_FALSE(Err_Vector3D) << message();
        expect_solution(s, c.x0, c.ts, c.ip);
    }
}

// Systems with no solution are refused; a screw twofold whose screw part was not removed
// (z must be -1/4 on a row that reads 0 = -1/2) is the case the symbols could meet.
TEST(SolveSystem3x3, InconsistentSystemsAreRefused) {
    const Case cases[] = {
        {"zero matrix", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0, 1, 0}, {}, {}, {}},
        {"zero row with right-hand side", {{{-2, 0, 0}, {0, -2, 0}, {0, 0, 0}}}, {0, 0, -0.5f}, {}, {}, {}},
        {"two zero rows", {{{0, 0, 0}, {0, 0, 0}, {0, 0, -2}}}, {0, 0.5f, -1}, {}, {}, {}},
        {"merged rows disagree", {{{-1, 1, 0}, {1, -1, 0}, {0, 0, -2}}}, {0.5f, 0.5f, 0}, {}, {}, {}},
        {"third row left out", {{{-1, 0, 1}, {1, -1, 0}, {0, 1, -1}}}, {0, 0, 0.5f}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solve(c.a, c.b);
        EXPECT_TRUE(Err_Vector3D);
        EXPECT_EQ(message(), "Inconsistent system (3 x 3)");
    }
    // The same rows with a consistent right-hand side pass.
    solve({{{-1, 1, 0}, {1, -1, 0}, {0, 0, -2}}}, {0.5f, -0.5f, 0});
    EXPECT_FALSE(Err_Vector3D);
}

TEST(SolveReducedRules, OneAndTwoVariableEquations) {
    Vec3 x0{}, ts{};
    Vector3<int> ip{};
    Solve_Equation_1x3({0, 2, 4}, 1.0f, x0, ts, ip);
    EXPECT_FALSE(Err_Vector3D);
    expect_solution({x0, ts, ip}, {0, 0, 0.25f}, {1, 1, -0.5f}, {1, 2, 2});

    Solve_Equation_1x3({1, 2, 3}, 6.0f, x0, ts, ip);
    EXPECT_EQ(message(), "Inconsistent case ax+by+cz=t (1x3)");
    Solve_Equation_1x3({0, 0, 0}, 0.5f, x0, ts, ip);
    EXPECT_EQ(message(), "Inconsistent solution (1 x 3)");

    std::array<float, 2> y0{}, ys{};
    std::array<int, 2> yp{};
    Solve_Equation_1x2({0, 0}, 1.0f, y0, ys, yp);
    EXPECT_EQ(message(), "Inconsistent solution (1x2)");
    Solve_Equation_1x2({2, -4}, 1.0f, y0, ys, yp);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_FLOAT_EQ(y0[1], -0.25f);
    EXPECT_FLOAT_EQ(ys[1], 0.5f);
    EXPECT_EQ(yp, (std::array<int, 2>{1, 1}));

    Solve_System_2x2({{{1, 1}, {2, 2}}}, {1.0f, 2.0f}, y0, ys, yp);
    EXPECT_FALSE(Err_Vector3D);
    Solve_System_2x2({{{1, 1}, {2, 2}}}, {1.0f, 3.0f}, y0, ys, yp);
    EXPECT_EQ(message(), "Inconsistent solution (2x2)");
    Solve_System_2x2({{{0, 0}, {0, 2}}}, {0.5f, 1.0f}, y0, ys, yp);
    EXPECT_EQ(message(), "Inconsistent solution (2x2)");
}

// The elimination case of two rows with one zero each at different places, and the row with
// one zero against a full row.
TEST(SolveReducedRules, TwoByThreeLines) {
    Vec3 x0{}, ts{};
    Vector3<int> ip{};
    Solve_System_2x3({{{-1, 0, 1}, {1, -1, 0}}}, {0.5f, 0.0f}, x0, ts, ip);
    EXPECT_FALSE(Err_Vector3D);
    expect_solution({x0, ts, ip}, {0, 0, 0.5f}, {1, 1, 1}, {1, 1, 1});

    // x + y + z = 1 and x - z = 0: y = 1 - 2x, z = x.
    Solve_System_2x3({{{1, 0, -1}, {1, 1, 1}}}, {0.0f, 1.0f}, x0, ts, ip);
    EXPECT_FALSE(Err_Vector3D);
    expect_solution({x0, ts, ip}, {0, 1, 0}, {1, -2, 1}, {1, 1, 1});
}

}  // namespace
