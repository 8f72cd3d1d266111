// The current CIF target that a driver's own file takes over for a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

class CifLinesOut : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    }
    std::vector<std::string> lines() {
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        return test_support::lines_of(test_support::read_file("out.cif"));
    }
};

}  // namespace

// A driver's file takes the writers' lines while it is the target; closing it gives them back
// to the output CIF, which stayed open all the while.
TEST_F(CifLinesOut, DriverFileIsTheTargetUntilClosed) {
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "before");
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(43, "driver.cif"), 0);
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, 43);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "driver");
    CIF_MODULE::CLOSE_CIF_TARGET();
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_FALSE(base::unit_is_open(43));
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "after");
    CIF_MODULE::CLOSE_CIF_TARGET();  // the output CIF itself is never closed this way
    EXPECT_TRUE(base::unit_is_open(CIF_MODULE::OUTPUT_CIF_UNIT));
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(43, "driver.cif", true), 0);  // at its end
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "appended");
    CIF_MODULE::CLOSE_CIF_TARGET();

    EXPECT_EQ(lines(), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(test_support::lines_of(test_support::read_file("driver.cif")),
              (std::vector<std::string>{"driver", "appended"}));
}

TEST_F(CifLinesOut, FailedOpenKeepsTheTarget) {
    EXPECT_NE(CIF_MODULE::OPEN_CIF_TARGET(43, "no_such_folder/driver.cif"), 0);
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
}
