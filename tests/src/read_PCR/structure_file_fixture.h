// The structure-file readers run on a file of the test: written in the private folder, opened
// on the reader's unit as its callers open it, read, and the console taken.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace test_support {

class StructureFileTest : public AppTest {
protected:
    // Writes the file, opens it on the unit, runs the reader with the file's name and returns
    // what the console received.
    template <class Reader>
    std::string read(int unit, const std::string& name, const std::string& text, Reader reader) {
        console();
        write_file(name, text);
        EXPECT_EQ(base::open_unit(unit, name, base::OpenMode::Old), 0);
        reader(std::string_view(name));
        EXPECT_FALSE(base::unit_is_open(unit));
        return console();
    }
};

}  // namespace test_support
