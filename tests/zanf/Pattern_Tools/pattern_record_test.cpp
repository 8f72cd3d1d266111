// Make_Pattern and the error state.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "zanf/Pattern_Tools.h"

using namespace Pattern_Tools;

namespace {
// Covers how Make_Pattern sizes and fills a Pattern_Record, which sizes it refuses and what a
// refusal leaves behind. The error state is shared and Make_Pattern does not reset it, so tests
// that look at it call Clear_Pattern_Error first. message() strips the padding to let texts be
// compared directly.
std::string message() { return base::trim(Pattern_Error_Message); }
}  // namespace

TEST(PatternRecord, NewRecordHoldsVariancesAndNoArrays) {
    Pattern_Record p;
    EXPECT_TRUE(p.Sigma_Is_Variance);
    EXPECT_EQ(p.Npoints, 0);
    EXPECT_FALSE(p.Y_Allocated);
    EXPECT_TRUE(p.Y.empty());
    EXPECT_EQ(p.Zero_Shift, 0.0f);
}

TEST(PatternRecord, SizesAllSevenArraysWithTheirFills) {
    Clear_Pattern_Error();
    Pattern_Record p;
    p.Title = "kept";
    p.Step = 0.5f;
    Make_Pattern(p, 100);
    // Fills Y with a value other than the default, so the next call must both shrink the array and
    // refill it, while Title and Step stay.
    p.Y.assign(100, 7.0f);
    Make_Pattern(p, 3);
    ASSERT_FALSE(Pattern_Error);
    EXPECT_EQ(p.Npoints, 3);
    for (const auto* v : {&p.X, &p.Y, &p.Sigma, &p.Y_Calc, &p.Background}) EXPECT_EQ(*v, std::vector<float>(3, 0.0f));
    EXPECT_EQ(p.Point_Status, std::vector<int>(3, 1));
    EXPECT_EQ(p.Contributions, std::vector<int>(3, 0));
    EXPECT_TRUE(p.Has_Y && p.Has_Y_Calc && p.Has_Background && p.Has_Sigma);
    EXPECT_TRUE(p.X_Allocated && p.Y_Allocated && p.Y_Calc_Allocated && p.Background_Allocated &&
                p.Sigma_Allocated && p.Point_Status_Allocated);
    EXPECT_TRUE(p.Sigma_Is_Variance);
    EXPECT_EQ(p.Title, "kept");
    EXPECT_EQ(p.Step, 0.5f);
}

TEST(PatternRecord, RefusesSizesOutsideItsRangeLeavingTheArrays) {
    struct Case { std::optional<int> count; int npoints; const char* message; };
    const Case cases[] = {
        {0, 0, " Attempt to allocate Diffraction_Pattern with 0-dimension"},
        {-5, -5, " Attempt to allocate Diffraction_Pattern with 0-dimension"},
        {std::nullopt, 0, " Attempt to allocate Diffraction_Pattern with 0-dimension"},
        {Max_Pattern_Points + 1, Max_Pattern_Points + 1,
         " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
    };
    for (const Case& c : cases) {
        Clear_Pattern_Error();
        Pattern_Record p;
        // With no count given, a new record, whose Npoints is 0, is refused just like a count of
        // 0.
        Make_Pattern(p, c.count);
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(Pattern_Error_Message.size(), 150u);
        // Npoints takes the refused number although no arrays exist, so it cannot stand as proof
        // that they do.
        EXPECT_EQ(p.Npoints, c.npoints);
        EXPECT_TRUE(p.Y.empty());
        EXPECT_FALSE(p.Y_Allocated);
    }
    // A sized record keeps its arrays when a later size is refused.
    Clear_Pattern_Error();
    Pattern_Record p;
    Make_Pattern(p, 4);
    Make_Pattern(p, 0);
    EXPECT_EQ(p.Y.size(), 4u);
}

TEST(PatternRecord, LeavesAnEarlierErrorSet) {
    Clear_Pattern_Error();
    Pattern_Record p;
    Make_Pattern(p, 0);
    // Succeeds and sizes the arrays although the flag from the refused call is still set; the
    // caller has to clear it.
    Make_Pattern(p, 5);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(p.Y.size(), 5u);
}
