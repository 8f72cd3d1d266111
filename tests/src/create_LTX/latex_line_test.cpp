// The LaTeX form of a help text: what is escaped, what is left, and the cut at the text's
// own length.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "src/create_LTX.h"

namespace {

struct LineCase {
    const char* text;
    std::size_t length;
    const char* expected;  // without its padding
};

class LatexLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LatexLine, ConvertsInPlaceAtItsLength) {
    const LineCase& c = GetParam();
    std::string line = base::pad(c.text, c.length);
    CREATE_LTX_LINE(line);
    EXPECT_EQ(line, base::pad(c.expected, c.length));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatexLine,
    ::testing::Values(LineCase{"ABSENT_HKL", 24, "ABSENT\\_HKL"},
                      LineCase{"d:\\> mirvante", 256, "d:\\bs > mirvante"},
                      LineCase{"a/b\\c", 24, "a/b\\bs c"},
                      // The backslash of the text is escaped; those the later escapes insert are not.
                      LineCase{"a\\_b #1", 24, "a\\bs \\_b \\#1"},
                      LineCase{"MIRVANTE, x", 128, "\\mrv , x"},
                      LineCase{"MIRVANTE x", 128, "\\mrv~ x"},
                      LineCase{"MIRVANTE_X and MIRVANTE,", 128, "\\mrv~\\_X and \\mrv ,"},
                      LineCase{"Mirvante mirvante", 128, "Mirvante mirvante"},
                      LineCase{"%&$^~{}", 24, "%&$^~{}"},
                      LineCase{"#2", 24, "\\#2"},
                      // Eleven underscores: the escapes push the tail past 24 characters.
                      LineCase{"A_B_C_D_E_F_G_H_I_J_K_L", 24, "A\\_B\\_C\\_D\\_E\\_F\\_G\\_H\\_"},
                      LineCase{"", 24, ""}));

}  // namespace
