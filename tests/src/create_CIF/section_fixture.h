// A fixture for the section writers of the output CIF: what one key writes into a CIF open on
// the output unit, and the banner of a title as WRITE_CIF_SECTION itself writes it, as text or
// line by line.
#pragma once

#include <gtest/gtest.h>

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
    // The CIF text written by the key alone.
    std::string section(std::string_view key) {
        return written([key] { WRITE_CIF_FILE(key); });
    }
    std::string banner(std::string_view title) {
        return written([title] { WRITE_CIF_SECTION(title); });
    }
    std::vector<std::string> section_lines(std::string_view key) { return lines_of(section(key)); }
    std::vector<std::string> banner_lines(std::string_view title) { return lines_of(banner(title)); }
    // What the writer puts into the CIF, as text and line by line.
    template <class F>
    std::string written(F write) {
        EXPECT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "s.cif", base::OpenMode::Replace), 0);
        write();
        base::close_unit(CIF_MODULE::CIF_UNIT);
        return read_file("s.cif");
    }
    template <class F>
    std::vector<std::string> lines_written(F write) {
        return lines_of(written(write));
    }
};

// The lines after the first n.
inline std::vector<std::string> after(const std::vector<std::string>& lines, std::size_t n) {
    return n >= lines.size() ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + n, lines.end());
}

}  // namespace test_support
