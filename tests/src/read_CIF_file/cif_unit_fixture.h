// What the tests of the line-by-line CIF readers share: a CIF text written into the test's
// folder and opened on a unit, and the unit's next line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/Units.h"
#include "tests/src/app_fixture.h"

namespace test_support {

class CifUnitTest : public AppTest {
protected:
    explicit CifUnitTest(int unit = 12, std::string name = "import.cif") : unit_(unit), name_(std::move(name)) {}

    // The text written under the fixture's file name and opened on its unit.
    void open_cif(const std::string& content) {
        base::close_unit(unit_);
        write_file(name_, content);
        ASSERT_EQ(base::open_unit(unit_, name_, base::OpenMode::Old), 0);
    }
    // The next line of the unit, or "<end>".
    std::string next_line() {
        std::string line;
        return base::read_line(unit_, line) == 0 ? line : "<end>";
    }

private:
    int unit_;
    std::string name_;
};

}  // namespace test_support
