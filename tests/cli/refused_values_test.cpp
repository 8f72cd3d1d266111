// Whole-program runs of values no computation can take: a number that is not finite, an index
// beyond what a reflection holds, refused by name; a degenerate case (a zero vector, an atom
// repeated, the 0 0 0 reflection) said, not computed. No answer shows NaN, Infinity or asterisks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The answer to one typed line: from its echo to the next prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    const std::size_t from = out.find(">> Input command: " + typed + "\n");
    if (from == std::string::npos) return "no answer to " + typed;
    return out.substr(from, out.find("> Enter keyword:", from) - from);
}

TEST(RefusedValues, EachIsRefusedOrSaidWithoutNaNInfinityOrAsterisks) {
    const struct {
        std::string typed;  // as the program echoes it (upper case)
        std::string said;
    } cases[] = {
        {"SF_HKL -2147483648 0 0", "!! SFAC_HKL: -2147483648 is no Miller index (they lie within -999 to 999), refused !!"},
        {"SF_HKL 99999999999999999999 0 0",
         "!! SFAC_HKL: 99999999999999999999 is no Miller index (they lie within -999 to 999), refused !!"},
        {"SF_HKL 1 NAN 0", "!! SFAC_HKL: NAN is no finite number, refused !!"},
        {"SF_HKL 0 0 0", "> SFAC_HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed"},
        {"HKL 0 0 0", "> HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed"},
        {"HKL 2147483648 0 0", "!! HKL: 2147483648 is no Miller index (they lie within -999 to 999), refused !!"},
        {"FILE THPP.HKL MULT=NAN", "!! FILE: MULT=NAN is no finite number, refused !!"},
        {"SHIFT_2TH NAN", "!! SHIFT_2TH: NAN is no finite number, refused !!"},
        {"SHIFT_2TH 0.1 INF", "!! SHIFT_2TH: INF is no finite number, refused !!"},
        {"DIR_ANG 0 0 0 0 0 0", "a vector of zero length has no direction, no angle"},
        {"REC_ANG 0 0 0 1 1 1", "a vector of zero length has no direction, no angle"},
        {"ANG C1 C1 C1", ". C1 - C1 - C1: an arm of zero length (an atom repeated), no angle"},
        {"ANG C1 C1 C2 C10", ". C1 - C1 ^ C2 - C10: an arm of zero length (an atom repeated), no angle"},
        {"BVPARM TI+4",
         "!! BVPARM TI+4: a line gives the cation, the anion, d0 and B0 (BVPARM Fe+3 O-2 1.759 0.37): not recorded !!"},
        {"BVPARM TI+4 O-2 NAN 0.37",
         "!! BVPARM TI+4 O-2 NAN 0.37: a line gives the cation, the anion, d0 and B0 (BVPARM Fe+3 O-2 1.759 0.37): "
         "not recorded !!"},
    };
    Folder dir;
    dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
    std::string script = "READ_CIF thpp.cif\n";
    for (const auto& c : cases) script += c.typed + "\n";
    const RunResult r = dir.run({}, script + "xx\n");
    EXPECT_EQ(r.status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string answer = answer_to(r.out, c.typed);
        EXPECT_TRUE(holds(answer, c.said)) << answer;
        for (const char* bad : {"NaN", "nan ", "Infinity", "inf ", "***"}) EXPECT_FALSE(holds(answer, bad)) << answer;
        EXPECT_FALSE(holds(answer, "Structure factor calculation (X-rays)")) << answer;
        EXPECT_FALSE(holds(answer, "Angle between V1 and V2")) << answer;
    }
    // The refused FILE line reads and writes nothing.
    EXPECT_FALSE(dir.has("thpp_SX.hkl"));
}

}  // namespace
