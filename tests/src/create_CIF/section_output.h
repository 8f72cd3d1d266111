// What one section key writes into the output CIF, line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"

namespace test_support {

class CifSectionTest : public AppTest {
protected:
    // The lines of the key's section (the test runs in its own folder).
    std::vector<std::string> section(std::string_view key) {
        return lines_written([key] { WRITE_CIF_FILE(key); });
    }
    // The lines of the banner of this title, as the banner routine writes it.
    std::vector<std::string> banner(std::string_view title) {
        return lines_written([title] { WRITE_CIF_SECTION(title); });
    }
    template <class F>
    std::vector<std::string> lines_written(F write) {
        EXPECT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "section.cif", base::OpenMode::Replace), 0);
        write();
        base::close_unit(CIF_MODULE::CIF_UNIT);
        return lines_of(read_file("section.cif"));
    }
};

// The lines after the first n.
inline std::vector<std::string> after(const std::vector<std::string>& lines, std::size_t n) {
    return n >= lines.size() ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + n, lines.end());
}

}  // namespace test_support
