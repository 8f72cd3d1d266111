// The decisions of the symmetry searches by internal agreement on given Rint values (no
// merging), the choice of the Laue-group candidates, and the candidate and input checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "base/Text.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/search_hkl/symm_internal.h"

namespace {

using namespace SYMM_SEARCH;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SymmSearchDecision, TetragonalAxis) {
    struct Case {
        std::array<float, 3> r;
        std::array<bool, 3> has;
        float ratio;
        int best, worse;
    };
    const Case cases[] = {
        {{4.0f, 6.0f, 6.1f}, {true, true, true}, 0.2f, 1, 2},   // axis c, both others 50 % and 52.5 % above
        {{5.0f, 5.5f, 4.9f}, {true, true, true}, 0.2f, 3, 0},   // 0.020 and 0.122: no obvious axis
        {{5.0f, 5.0f, 8.0f}, {true, true, true}, 0.2f, 1, 1},   // the first of equal lowest values
        {{0.0f, 0.0f, 3.0f}, {true, true, true}, 0.2f, 1, 1},   // lowest 0: 0 is not worse, 3 is
        {{0.0f, 2.0f, 3.0f}, {true, true, true}, 0.2f, 1, 2},
        {{kNaN, 6.5f, 5.0f}, {true, true, true}, 0.2f, 3, 1},   // not a number is never chosen
        // A setting without a result never decides: neither the best nor clearly worse.
        {{5.0f, 100.0f, 100.0f}, {true, false, false}, 0.2f, 1, 0},
        {{100.0f, 6.0f, 4.0f}, {false, true, true}, 0.2f, 3, 1},
        {{100.0f, 100.0f, 100.0f}, {false, false, false}, 0.2f, 0, 0},
    };
    for (const Case& c : cases) {
        const TetraDecision d = tetra_decision(c.r, c.has, c.ratio);
        EXPECT_EQ(d.best, c.best) << c.r[0] << " " << c.r[1] << " " << c.r[2];
        EXPECT_EQ(d.worse, c.worse) << c.r[0] << " " << c.r[1] << " " << c.r[2];
    }
}

TEST(SymmSearchDecision, MonoclinicAngle) {
    struct Case {
        std::vector<float> r;
        bool beyond;  // the first metric check found an angle beyond delta_max
        int best;
        bool named;
    };
    const Case cases[] = {
        {{3.0f, 9.0f, 9.0f}, false, 1, true},
        {{9.0f, 3.0f, 3.0f}, false, 2, false},   // equal lowest: the earlier angle, the other not worse
        {{9.0f, 3.0f, 3.5f}, false, 2, false},   // 3.5 within 20 % of 3.0
        {{0.0f, 0.0f, 5.0f}, false, 1, false},   // lowest 0: a 0 is not clearly worse
        {{0.0f, 4.0f, 5.0f}, false, 1, true},    // lowest 0: every positive Rint is
        {{2.0f, 100.0f, 100.0f}, true, 1, true}, // one angle far from 90: only its candidate tested
        {{100.0f, 90.0f, 100.0f}, true, 2, true},  // not a pseudo-orthorhombic cell: the lowest named
        {{100.0f, 90.0f, 100.0f}, false, 2, false},
        {{4.0f, 6.0f}, false, 1, true},           // C lattice: one other candidate
        {{4.0f, 4.5f}, false, 1, false},
    };
    for (const Case& c : cases) {
        const MonoDecision d = mono_decision(c.r, 0.2f, c.beyond);
        EXPECT_EQ(d.best, c.best) << c.r[0] << " " << c.r[1];
        EXPECT_EQ(d.named, c.named) << c.r[0] << " " << c.r[1];
        EXPECT_EQ(d.rmin, c.r[static_cast<std::size_t>(c.best - 1)]);
    }
}

TEST(SymmSearchDecision, TrigonalAndHexagonal) {
    struct Case {
        std::array<float, 5> r;
        std::array<bool, 5> possible;
        bool listed;
    };
    const Case cases[] = {
        // Lowest in P -3, P -3 1 m within 20 %: both listed, the mark goes to P -3 1 m, the last.
        {{5.0f, 5.5f, 9.0f, 9.0f, 12.0f}, {true, true, false, false, false}, true},
        {{5.0f, 5.2f, 5.5f, 5.9f, 5.1f}, {true, true, true, true, true}, false},  // no obvious symmetry
        {{10.0f, 10.0f, 10.0f, 10.0f, 5.0f}, {false, false, false, false, true}, true},
        {{0.0f, 0.0f, 3.0f, 3.0f, 3.0f}, {true, true, false, false, false}, true},  // lowest 0
        {{4.0f, 4.0f, 4.0f, 9.0f, 4.0f}, {true, true, true, false, true}, true},   // first of equals best
    };
    for (const Case& c : cases) {
        const P3P6Decision d = p3p6_decision(c.r, 0.2f);
        EXPECT_EQ(d.possible, c.possible) << c.r[0] << " " << c.r[1];
        EXPECT_EQ(d.any_worse, c.listed) << c.r[0] << " " << c.r[1];
    }
}

std::array<float, N_LAUE> laue_r(std::initializer_list<std::pair<int, float>> set, float rest) {
    std::array<float, N_LAUE> r;
    r.fill(rest);
    for (const auto& [i, v] : set) r[static_cast<std::size_t>(i - 1)] = v;
    return r;
}

std::vector<int> possible_of(const LaueDecision& d) {
    std::vector<int> v;
    for (int i = 0; i < N_LAUE; ++i)
        if (d.possible[static_cast<std::size_t>(i)]) v.push_back(i + 1);
    return v;
}

TEST(SymmSearchDecision, LaueGroup) {
    struct Case {
        const char* system;
        std::array<float, N_LAUE> r;
        float ratio;
        std::vector<int> possible;
        int count;
    };
    const Case cases[] = {
        // Full search: Rmin 2.00, a candidate at 3.00 fails the strict test, one at 2.99 passes.
        {"orthorhombic", laue_r({{1, 2.0f}, {2, 3.0f}, {3, 2.99f}}, 40.0f), 0.5f, {1, 3}, 1},
        {"orthorhombic", laue_r({{1, 2.0f}, {2, 3.0f}}, 40.0f), 0.5f, {1}, 0},
        // Rmin 0: nothing else passes, even a second 0.
        {"orthorhombic", laue_r({{1, 0.0f}, {5, 0.0f}}, 40.0f), 0.5f, {1}, 0},
        // Equal lowest values: the first is the minimum, the other counted.
        {"orthorhombic", laue_r({{2, 3.0f}, {5, 3.0f}}, 40.0f), 0.5f, {2, 5}, 1},
        // Restricted search: the lowest passes the ratio test too, so the list is reached.
        {"Monoclinic", laue_r({{2, 3.0f}, {3, 9.0f}, {4, 9.0f}}, 40.0f), 0.5f, {2}, 1},
        {"Monoclinic", laue_r({{2, 3.0f}, {3, 4.0f}, {4, 9.0f}}, 40.0f), 0.5f, {2, 3}, 2},
        {"Monoclinic", laue_r({{2, 0.0f}, {3, 4.0f}, {4, 9.0f}}, 40.0f), 0.5f, {}, 0},
        // The text "Triclinic" counts one.
        {"Triclinic", laue_r({{1, 3.0f}}, 40.0f), 0.5f, {1}, 1},
    };
    for (const Case& c : cases) {
        const LaueSelection sel = laue_selection(c.system, 'P', false, false);
        const LaueDecision d = laue_decision(c.r, sel, c.ratio, c.system);
        EXPECT_EQ(possible_of(d), c.possible) << c.system << " " << c.r[0] << " " << c.r[1];
        EXPECT_EQ(d.count, c.count) << c.system << " " << c.r[0] << " " << c.r[1];
    }
}

TEST(SymmSearchSelection, CandidatesBySystemLatticeAndOptions) {
    struct Case {
        const char* system;
        char lattice;
        bool all, triclinic;
        std::vector<int> tested;  // empty: all 14
        int nt1, nt2;
        bool special, primitive;
        std::vector<std::pair<int, const char*>> symbols;
    };
    const Case cases[] = {
        {"Triclinic", 'P', false, false, {1}, 1, 1, false, true, {}},
        {"Orthorhombic", 'P', false, true, {1, 5}, 5, 5, false, true, {}},
        {"Tetragonal", 'I', false, false, {6, 7}, 6, 7, true, false, {{6, "I 4/m"}, {7, "I 4/m m m"}}},
        {"Trigonal", 'R', false, false, {8, 9}, 8, 9, true, false, {{8, "R -3"}, {9, "R -3 m"}}},
        {"Trigonal", 'R', true, false, {}, 1, 14, false, false, {{8, "R -3"}, {9, "R -3 m"}, {10, "P -3 1 m"}}},
        {"Hexagonal", 'P', false, false, {8, 9, 10, 11, 12}, 8, 12, true, true, {}},
        {"Cubic", 'F', false, false, {13, 14}, 13, 14, true, false, {{13, "F m -3"}, {14, "F m -3 m"}}},
        {"Monoclinic", 'C', false, false, {2, 3, 4}, 2, 4, false, false, {{2, "P 1 2/m 1"}}},
        {"monoclinic", 'C', false, false, {}, 1, 14, false, false, {}},
        {"orthorhombic", 'P', false, false, {}, 1, 14, false, true, {}},
        {"cubic", 'P', false, false, {}, 1, 14, true, true, {}},
        {"cubic", 'P', true, false, {}, 1, 14, false, true, {}},
        {"?", 'P', false, false, {}, 1, 14, false, true, {}},
        {"rhomboedral", 'R', false, false, {}, 1, 14, false, true, {{8, "P -3"}}},
    };
    for (const Case& c : cases) {
        const LaueSelection s = laue_selection(c.system, c.lattice, c.all, c.triclinic);
        std::vector<int> tested;
        for (int i = 0; i < N_LAUE; ++i)
            if (s.tested[static_cast<std::size_t>(i)]) tested.push_back(i + 1);
        std::vector<int> want = c.tested;
        if (want.empty())
            for (int i = 1; i <= N_LAUE; ++i) want.push_back(i);
        EXPECT_EQ(tested, want) << c.system << " " << c.lattice;
        EXPECT_EQ(s.nt1, c.nt1) << c.system;
        EXPECT_EQ(s.nt2, c.nt2) << c.system;
        EXPECT_EQ(s.special, c.special) << c.system << " " << c.all;
        EXPECT_EQ(s.primitive, c.primitive) << c.system << " " << c.lattice;
        for (const auto& [i, sym] : c.symbols) EXPECT_EQ(base::trim(s.symbol[static_cast<std::size_t>(i - 1)]), sym) << c.system;
        EXPECT_EQ(s.symbol[0].size(), 16u);
    }
}

class SymmSearchServices : public test_support::AppTest {};

TEST_F(SymmSearchServices, CandidateThatCannotBeBuiltKeepsTheGroupAndRint100) {
    using namespace GLOBAL_VARIABLES;
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup);
    EXPECT_FALSE(build_candidate("P 7/q"));
    const std::string out = console();
    EXPECT_NE(out.find(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess)), std::string::npos) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_TRUE(build_candidate("P m m m"));
    EXPECT_EQ(SPG.SG_NUMBER, 47);
    // The merging refuses without a reflection file: its message, and 100 for the candidate.
    RINT_RESULT = 3.0f;
    KEYWORD_FILE = false;
    EXPECT_EQ(merged_rint("SYMM", "no_out", "special"), 100.0f);
    EXPECT_NE(console().find("  !! FILE keyword mandatory for the Rint calculation procedure !!"), std::string::npos);
}

TEST_F(SymmSearchServices, MissingInputsAreToldOnceAndTheGroupIsGivenBack) {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_FILE = true;
    KEYWORD_CELL = true;
    KEYWORD_WAVE = false;
    EXPECT_FALSE(rint_inputs_given());
    EXPECT_EQ(console(), test_support::framed("  !! WAVE keyword mandatory for the Rint calculation procedure !!"));
    KEYWORD_CELL = false;
    EXPECT_FALSE(rint_inputs_given());
    EXPECT_EQ(console(), test_support::framed("  !! CELL keyword mandatory for the Rint calculation procedure !!"));
    KEYWORD_CELL = KEYWORD_WAVE = true;
    EXPECT_TRUE(rint_inputs_given());
    EXPECT_EQ(console(), "");
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    {
        const GroupKeeper keep;
        ASSERT_TRUE(build_candidate("P 6/m m m"));
    }
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    // The permutation of the tetragonal-axis search: new a = c, new b = a, new c = b.
    DEF_TRANSFORMATION_MATRIX();
    const MATH_MODULE::Mat3 m = MATRIX_LIST_MODULE::TRANSF_MAT(7);
    EXPECT_EQ(m, (MATH_MODULE::Mat3{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}));
    // The Rint arrays of the Laue-group search start at 100.
    for (int i = 1; i <= N_LAUE; ++i) EXPECT_EQ(LAUE_R_INT(i), 100.0f);
}

}  // namespace
