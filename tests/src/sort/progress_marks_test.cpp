// The progress marks of the reflection checks keep the next multiple of the step from one
// reflection to the next instead of dividing: the console must show what a mark routine
// asked about every reflection shows (it writes only for the first and the multiples).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

class ProgressMarksTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::Max_ref = 2500;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
};

TEST_F(ProgressMarksTest, SameMarksAsAskingAboutEveryReflection) {
    using namespace GLOBAL_VARIABLES;
    // Runs of checks: the step of the file, the count before the first reflection, how many.
    const std::vector<std::array<long long, 3>> runs = {
        {100, 0, 2345}, {100, 0, 250},  {7, 0, 60},   {7, 40, 30},  {1, 0, 12}, {0, 0, 450},
        {3, 0, 20},     {3, 10, 5},     {3, 2, 9},    {-5, 0, 250}, {500, 0, 2100}, {100, 1999, 300},
    };
    for (const auto& [step, start, count] : runs) {
        SCOPED_TRACE(std::string("step ").append(std::to_string(step)).append(" from ").append(std::to_string(start)));
        HKL_FILE_SIZE = {1000, step};
        const int plot_step = step < 1 ? 100 : static_cast<int>(step);
        HKL_MODULE::N_REF = static_cast<int>(start);
        HKL_MODULE::N_REF_SIG_LOW = 0;
        for (long long i = 0; i < count; ++i) {
            float f2 = 10.0f, sig = 1.0f;
            CHECK_HKL(1, 2, 3, f2, sig, 0, std::array<float, 6>{});
        }
        base::console::end_pending();
        const std::string shown = console();
        for (long long n = start + 1; n <= start + count; ++n)
            MACROS_MODULE::PLOT_CHARACTER_ON_SCREEN(".", "-", static_cast<int>(n), plot_step);
        base::console::end_pending();
        EXPECT_EQ(shown, console());
    }
}

}  // namespace
