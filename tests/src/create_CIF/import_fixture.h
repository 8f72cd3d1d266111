// A fixture for the blocks of the experiment description "import.cif": what a block writes
// on a CIF target of its own, and the framed comment line of a text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/create_CIF/import_blocks.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace test_support {

// "# ", the text, blanks and "#" in column 80.
inline std::string hashed(const std::string& text) {
    std::string line = "# " + text;
    line.resize(79, ' ');
    return line + "#";
}

class ImportBlockTest : public AppTest {
protected:
    // The lines the body writes on a CIF target of its own.
    template <class F>
    std::vector<std::string> block(F body) {
        EXPECT_EQ(CIF_MODULE::OPEN_CIF_TARGET(42, "block.cif"), 0);
        body();
        CIF_MODULE::CLOSE_CIF_TARGET();
        return lines_of(read_file("block.cif"));
    }
    // The console lines since the last call, without the two leading blanks of each.
    std::vector<std::string> shown() {
        std::vector<std::string> lines = lines_of(console());
        for (std::string& l : lines) l = l.size() >= 2 ? l.substr(2) : std::string();
        for (std::string& l : lines) {
            if (l.find_first_not_of(' ') == std::string::npos) l.clear();
        }
        return lines;
    }
};

// True when the lines hold the expected ones one after the other, starting somewhere.
inline ::testing::AssertionResult holds_run(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& expected) {
    for (std::size_t at = 0; at + expected.size() <= lines.size(); ++at) {
        if (std::equal(expected.begin(), expected.end(), lines.begin() + static_cast<long>(at)))
            return ::testing::AssertionSuccess();
    }
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return ::testing::AssertionFailure() << "the run of " << expected.size() << " lines from \""
                                         << (expected.empty() ? "" : expected.front()) << "\" is missing in:\n"
                                         << all;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace test_support
