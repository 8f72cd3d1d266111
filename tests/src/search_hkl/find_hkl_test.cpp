// The reflection lookup on lists held in the arrays: the equivalents it marks against the
// per-reflection equivalence test, the numbers an index pattern records, and what a refused or
// empty search leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "tests/base/output_lines.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
namespace HM = HKL_MODULE;
using Hkl_Tools::Hkl3;

class FindHklTest : public test_support::AppTest {
protected:
    // Every triple of -r..r in the arrays, F2 = position, sigma 1.
    void hold_box(int r) {
        std::vector<Hkl3> box;
        for (int h = -r; h <= r; ++h)
            for (int k = -r; k <= r; ++k)
                for (int l = -r; l <= r; ++l) box.push_back({h, k, l});
        hold(box);
    }
    void hold(const std::vector<Hkl3>& list) {
        Max_ref = static_cast<int>(list.size()) + 5;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            HM::H(i + 1) = list[i][0];
            HM::K(i + 1) = list[i][1];
            HM::L(i + 1) = list[i][2];
            HM::F2(i + 1) = static_cast<float>(i + 1);
            HM::SIG_F2(i + 1) = 1.0f;
            HM::CODE(i + 1) = 1;
        }
        KEYWORD_FILE = true;
    }
    void request(int h, int k, int l, bool equiv, bool friedel) {
        KEYWORD_FIND_HKL = true;
        FIND_HKL_PATTERN = false;
        REQUESTED_HKL(1) = h;
        REQUESTED_HKL(2) = k;
        REQUESTED_HKL(3) = l;
        FIND_HKL_EQUIV = equiv;
        FIND_HKL_FRIEDEL = friedel;
    }
    void pattern(const std::string& a, const std::string& b, const std::string& c) {
        KEYWORD_FIND_HKL = true;
        FIND_HKL_PATTERN = true;
        REQUESTED_H_STRING(1) = a;
        REQUESTED_H_STRING(2) = b;
        REQUESTED_H_STRING(3) = c;
        FIND_HKL_EQUIV = FIND_HKL_FRIEDEL = false;
    }
    int marked() const {
        int n = 0;
        for (int i = 1; i <= HM::N_REF; ++i) n += HM::HKL_SEARCH_OK(static_cast<std::size_t>(i)) ? 1 : 0;
        return n;
    }
};

}  // namespace

// The marks of FIND_HKL ... EQUIV [FRIEDEL] are exactly the reflections that equal the request or
// that Are_Equivalent_Hkl finds equivalent to it, in groups of every kind of operator list.
TEST_F(FindHklTest, EquivalentsAreThoseOfTheEquivalenceTest) {
    hold_box(4);
    const std::vector<std::string> groups = {"P 1",        "P -1",      "P 1 2 1",    "P 1 21/c 1", "C 1 2/c 1",
                                             "P 21 21 21", "P n n n:1", "F d -3 m:1", "I 41/a m d", "P 31 2 1",
                                             "R -3 m",     "P 63/m m c", "P m -3 m",  "F 4 3 2"};
    const std::vector<Hkl3> requests = {{1, 2, 3}, {1, 0, 0}, {2, -1, 3}, {0, 0, 0}, {3, 3, -1}};
    for (const std::string& g : groups) {
        SpaceGroup_Tools::Set_SpaceGroup(g, SPG);
        ASSERT_GT(SPG.SG_NUMBER, 0) << g;
        for (const Hkl3& r : requests)
            for (const bool friedel : {false, true}) {
                request(r[0], r[1], r[2], true, friedel);
                SEARCH_HKL();
                int expected = 0;
                for (int i = 1; i <= HM::N_REF; ++i) {
                    const auto at = static_cast<std::size_t>(i);
                    const Hkl3 t{HM::H(at), HM::K(at), HM::L(at)};
                    const bool match = t == r || Hkl_Tools::Are_Equivalent_Hkl(t, r, SPG, friedel);
                    expected += match ? 1 : 0;
                    ASSERT_EQ(HM::HKL_SEARCH_OK(at), match) << g << " " << t[0] << " " << t[1] << " " << t[2];
                }
                EXPECT_GT(expected, 0);
            }
    }
    console();
    // The centre away from the origin doubles the set as the inversion at the origin does.
    SpaceGroup_Tools::Set_SpaceGroup("F d -3 m:1", SPG);
    ASSERT_EQ(SPG.CENTRE_CODE, 0);
    request(1, 2, 3, true, false);
    SEARCH_HKL();
    EXPECT_EQ(marked(), 48);
}

// Operators without an integer inverse (a user's list) are still tested reflection by reflection.
TEST_F(FindHklTest, ASingularRotationFallsBackToTheEquivalenceTest) {
    hold_box(2);
    SpaceGroup_Tools::Set_SpaceGroup("P 1 2 1", SPG);
    // A projection onto the ac plane: every (h, k, l) with h = 1, l = 3 lands on (1, 0, 3).
    SPG.SYMOP[1].ROT_MATRIX = {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}};
    request(1, 0, 2, true, false);
    SEARCH_HKL();
    int expected = 0;
    for (int i = 1; i <= HM::N_REF; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const Hkl3 t{HM::H(at), HM::K(at), HM::L(at)};
        const bool match = t == Hkl3{1, 0, 2} || Hkl_Tools::Are_Equivalent_Hkl(t, Hkl3{1, 0, 2}, SPG, false);
        expected += match ? 1 : 0;
        EXPECT_EQ(HM::HKL_SEARCH_OK(at), match);
    }
    EXPECT_EQ(expected, 5);
    EXPECT_EQ(marked(), 5);
}

TEST_F(FindHklTest, APatternRecordsItsNumbersOnlyWhenEveryPlaceReads) {
    hold_box(2);
    REQUESTED_HKL(1) = 7;
    REQUESTED_HKL(2) = 8;
    REQUESTED_HKL(3) = 9;
    pattern("H", "-1", "2");
    SEARCH_HKL();
    EXPECT_EQ(marked(), 5);
    EXPECT_EQ(REQUESTED_HKL(1), 7);
    EXPECT_EQ(REQUESTED_HKL(2), -1);
    EXPECT_EQ(REQUESTED_HKL(3), 2);
    // A failed place: nothing matches, the request keeps what it held, the marks are cleared.
    pattern("1", "X", "L");
    SEARCH_HKL();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(REQUESTED_HKL(1), 7);
    EXPECT_EQ(REQUESTED_HKL(2), -1);
    pattern("H2", "0", "0");
    SEARCH_HKL();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(REQUESTED_HKL(2), -1);
    EXPECT_NE(console().find("   >> No reflection founded !"), std::string::npos);
    // The first four characters of a number count (12345 was recorded as 1234).
    hold({{1234, 0, 0}, {1234, 1, 0}, {12345, 0, 0}});
    pattern("1234", "K", "0");
    SEARCH_HKL();
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(REQUESTED_HKL(1), 1234);
}

TEST_F(FindHklTest, RefusalsAndEmptySearchesLeaveTheStateAlone) {
    SPG = {};
    hold_box(1);
    HM::HKL_SEARCH_OK(3) = true;
    F2_MEAN = 11.0f;
    F2_WEIGHTED_MEAN = 12.0f;
    SIG_MEAN = 13.0f;
    RATIO_MEAN = 14.0f;
    LAST_RINT = 15.0f;
    // EQUIV without a group: refused before anything changes, for a pattern too.
    request(1, 1, 1, true, false);
    SEARCH_HKL();
    pattern("H", "0", "0");
    FIND_HKL_EQUIV = true;
    SEARCH_HKL();
    EXPECT_TRUE(HM::HKL_SEARCH_OK(3));
    EXPECT_EQ(test_support::count_of(console(),
                                     "    !! SPGR keyword mandatory for the search equivalent reflections procedure !!"),
              2);
    // Nothing found: the marks cleared, the means and Rint kept.
    request(5, 5, 5, false, true);
    SEARCH_HKL();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(F2_MEAN, 11.0f);
    EXPECT_EQ(F2_WEIGHTED_MEAN, 12.0f);
    EXPECT_EQ(SIG_MEAN, 13.0f);
    EXPECT_EQ(RATIO_MEAN, 14.0f);
    EXPECT_EQ(LAST_RINT, 15.0f);
    // An empty list.
    HM::N_REF = 0;
    request(0, 0, 0, false, false);
    SEARCH_HKL();
    EXPECT_NE(console().find("   >> No reflection founded !"), std::string::npos);
    // Two matches set the plain mean that Rint is taken about.
    hold({{1, 1, 0}, {-1, -1, 0}});
    HM::F2(1) = 10.0f;
    HM::F2(2) = 30.0f;
    request(1, 1, 0, false, true);
    SEARCH_HKL();
    EXPECT_EQ(F2_MEAN, 20.0f);
    EXPECT_FLOAT_EQ(LAST_RINT, 50.0f);
}
