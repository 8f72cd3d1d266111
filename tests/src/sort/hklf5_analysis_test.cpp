// The redundancy analysis of an HKLF 5 file, grouped by (h, k, l, |m|): groups of one to
// five lines, interleaved, and a key table that has to grow past its first size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

using test_support::holds;

class Hklf5AnalysisTest : public test_support::AppTest {
protected:
    void TearDown() override {
        GLOBAL_VARIABLES::HKLF5_ANA = GLOBAL_VARIABLES::HKLF5_ANA_OUT = false;
        AppTest::TearDown();
    }
    static std::string reflection(int h, int k, int l, float f2, int m) {
        std::string s;
        base::append_I(s, h, 4);
        base::append_I(s, k, 4);
        base::append_I(s, l, 4);
        base::append_F(s, f2, 8, 2);
        base::append_F(s, 1.0f, 8, 2);
        base::append_I(s, m, 4);
        return s + "\n";
    }
};

TEST_F(Hklf5AnalysisTest, GroupsOfEverySizeInFileOrder) {
    using namespace GLOBAL_VARIABLES;
    // Group g (1 to 5) holds g lines of h = g, k = 0, l = 1, its lines spread over the file;
    // the sign of m does not part a group. 3000 single lines make the key table grow.
    std::string text;
    for (int round = 0; round < 5; ++round) {
        for (int g = round + 1; g <= 5; ++g) text += reflection(g, 0, 1, 10.0f * g + round, round % 2 == 0 ? 1 : -1);
        text += reflection(0, 9, round + 1, 5.0f, 1);
    }
    for (int i = 0; i < 3000; ++i) text += reflection(i % 40 + 10, i / 40, 2, 1.0f, 1);
    text += "   0   0   0    0.00    0.00   0\n";
    std::ofstream("groups.hkl") << text;

    HKL_FILE = "groups.hkl";
    HKLF5_ANA = true;
    READ_HKLF5_FILE();
    std::string out = console();
    // a finds b, c finds d: 0 + 1 + 1 + 2 + 2.
    EXPECT_TRUE(holds(out, "      >>> 6 reflections are appearing several times.")) << out;

    HKL_FILE = "groups.hkl";
    HKLF5_ANA_OUT = true;
    READ_HKLF5_FILE();
    out = console();
    // Every later line of a group listed with its first one: 0 + 1 + 2 + 3 + 4, group by
    // group in the order of their first lines (the single line of group 1 lists nothing), a
    // negative m marked.
    EXPECT_TRUE(holds(out, "      >>> 10 reflections are appearing several times.")) << out;
    const std::size_t first = out.find("       1.        2   0   1   20.00    1.00   1\n");
    const std::size_t second = out.find("                 2   0   1   21.00    1.00  -1   ***\n");
    const std::size_t last = out.find("      10.        5   0   1   50.00    1.00   1\n");
    const std::size_t last_partner = out.find("                 5   0   1   54.00    1.00   1\n");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_LT(first, second);
    EXPECT_LT(second, last);
    EXPECT_LT(last, last_partner);
    EXPECT_NE(last_partner, std::string::npos) << out;
}

}  // namespace
