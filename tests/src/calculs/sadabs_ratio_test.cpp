// The transmission figures read back from the comment lines of import.cif.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/calculs.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

// A comment line of import.cif: "#", one blank, the text, blanks and "#" in column 80.
std::string comment(const std::string& text) {
    std::string line = "# " + text;
    // resize pads a short text with blanks and would cut a longer one, so the closing "#" lands in
    // column 80 either way.
    line.resize(79, ' ');
    return line + "#\n";
}

class SadabsRatio : public test_support::AppTest {
protected:
    void import_cif(const std::vector<std::string>& texts) {
        std::string content = "data_import\n";
        for (const std::string& t : texts) content += comment(t);
        test_support::write_file("import.cif", content);
    }
};

TEST_F(SadabsRatio, RatioLineOrMinimumAndMaximum) {
    struct Case {
        std::vector<std::string> lines;
        float ratio, t_min, t_max;
    };
    // A ratio line of 1.25 is above 1 and is not kept, so the pair decides: 0.600 / 0.800 = 0.75.
    // The limits 0 and 1.0 are accepted. With both kinds of pair present, the apparent one gives
    // the figures.
    const std::vector<Case> cases = {
        {{"Ratio of minimum to maximum apparent transmission: 0.812"}, 0.812f, -999.0f, -999.0f},
        {{"Estimated minimum and maximum transmission: 0.650 0.745"}, 0.650f / 0.745f, 0.650f, 0.745f},
        {{"Estimated minimum and maximum transmission: 0.650 0.745",
          "Minimum and maximum apparent transmission: 0.600 0.800"},
         0.75f, 0.600f, 0.800f},
        {{"Ratio of minimum to maximum apparent transmission: 1.25",
          "Minimum and maximum apparent transmission: 0.600 0.800"},
         0.75f, 0.600f, 0.800f},
        {{"Ratio of minimum to maximum apparent transmission: 1.0"}, 1.0f, -999.0f, -999.0f},
        {{"Ratio of minimum to maximum apparent transmission: 0"}, 0.0f, -999.0f, -999.0f},
        {{"Some other comment: 0.5"}, -999.0f, -999.0f, -999.0f},
        // A maximum of 0 gives no ratio; a line without both numbers is passed over.
        {{"Minimum and maximum apparent transmission: 0.600 0.000"}, -999.0f, 0.600f, 0.0f},
        {{"Minimum and maximum apparent transmission: 0.600 0.800",
          "Estimated minimum and maximum transmission: 0.650"},
         0.75f, 0.600f, 0.800f},
    };
    for (const Case& c : cases) {
        // The figures are global and a ratio already held is kept, so without this reset the
        // second case would still see the result of the first.
        SADABS.T_RATIO = SADABS.T_MIN = SADABS.T_MAX = -999.0f;
        import_cif(c.lines);
        GET_SADABS_RATIO();
        EXPECT_FLOAT_EQ(SADABS.T_RATIO, c.ratio) << c.lines.front();
        EXPECT_FLOAT_EQ(SADABS.T_MIN, c.t_min) << c.lines.front();
        EXPECT_FLOAT_EQ(SADABS.T_MAX, c.t_max) << c.lines.front();
    }
    EXPECT_EQ(console(), "");
}

// The first call comes before import_cif has written anything.
TEST_F(SadabsRatio, AnEarlierRatioStaysAndNoFileChangesNothing) {
    SADABS.T_RATIO = 0.9f;
    SADABS.T_MIN = 0.1f;
    SADABS.T_MAX = 0.2f;
    GET_SADABS_RATIO();
    EXPECT_FLOAT_EQ(SADABS.T_RATIO, 0.9f);
    EXPECT_FLOAT_EQ(SADABS.T_MIN, 0.1f);
    EXPECT_FLOAT_EQ(SADABS.T_MAX, 0.2f);
    // A kept ratio: pass 2 does not run.
    import_cif({"Minimum and maximum apparent transmission: 0.600 0.800"});
    GET_SADABS_RATIO();
    EXPECT_FLOAT_EQ(SADABS.T_RATIO, 0.9f);
    // The file offers 0.600, yet the minimum stays too: a held ratio stops the whole pair from
    // being read, not just the division.
    EXPECT_FLOAT_EQ(SADABS.T_MIN, 0.1f);
    EXPECT_EQ(console(), "");
}

}  // namespace
