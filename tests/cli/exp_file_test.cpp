// Whole-program runs of READ_EXP: the scan table of an experiment file.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::info;
using test_support::input_echo;
using test_support::prompt_lines;
using test_support::RunResult;

// Angles are in radians and the table prints degrees, so the values are chosen to land on round
// numbers: 0.5235988 is 30 and 0.9553166 is 54.736. The second scan has no 'frameangle', so its
// width of 1.000 can come only from 'step'.
const std::string SAMPLE =
    "{'scanset': [{'phi': 0.0, 'chi': 0.9553166, 'omega': -0.5235988}, 'dx': 40.0, 'theta': -0.2617994, "
    "'attenuation': 0, 'sensitivity': 2, 'step': 0.0087266, 'angle': 'omega', 'start': -1.0471976}, 'end': "
    "0.5235988, 'frameangle': ('replace', 0.0087266), 'frametime': ('replace', 10.0), 'fastscan': False, "
    "'invertscan': False}, {'phi': 1.5707963, 'chi': 0.0, 'omega': 0.0}, 'dx': 40.0, 'theta': 0.2617994, "
    "'attenuation': 3, 'sensitivity': 1, 'step': 0.0174532, 'angle': 'phi', 'start': 1.5707963}, 'end': "
    "0.5235988, 'frametime': ('replace', 5.0), 'fastscan': True, 'invertscan': False}], 'wavelength': 0.71073}";

}  // namespace

TEST(ExpFile, ReadExpPrintsTheScanTable) {
    test_support::RunFolder dir;
    dir.write("sample.exp", SAMPLE + "\n");
    const RunResult r = dir.run({}, "READ_EXP sample.exp\nxx\n");
    EXPECT_EQ(r.status, 0);
    // Scan 1 runs from -60 to 30 degrees and is listed as 300 to 390: the negative start gains
    // 360, and so does the end, which keeps it above the start. The 90 degrees at 0.5 a frame give
    // 180 frames. In scan 2 the end of 30 lies below the start of 90 and becomes 390, giving 300
    // frames of 1 degree. 2theta is twice 'theta' and keeps its sign, -15 giving -30.
    EXPECT_TRUE(holds(
        r.out,
        input_echo("READ_EXP SAMPLE.EXP") + info(" . Wavelength:    0.71073 A") + info("") +
            info(" . Number of scans:   2") + info("") +
            info("               dx(mm)    2theta       phi       chi     omega     start       end     width    "
                 "frames frametime    Scan    Fast    Mode") +
            info("") +
            info("        1      40.000   -30.000     0.000    54.736   330.000   300.000   390.000     0.500       "
                 "180     10.00    omega   False   Sensitive") +
            info("  @     2      40.000    30.000    90.000     0.000     0.000    90.000   390.000     1.000       "
                 "300      5.00    phi     Y       Default") +
            info("") + info("  @: attenuated beam") + info("") + prompt_lines()))
        << r.out;
    // The synonyms read the same file; a missing one never reaches the reader.
    const RunResult again = dir.run({}, "OPEN_EXP sample.exp\nFILE_EXP gone.exp\nxx\n");
    EXPECT_TRUE(holds(again.out, info(" . Number of scans:   2"))) << again.out;
    // The echo shows the command in capitals, while the message names the file as typed.
    EXPECT_TRUE(holds(again.out, input_echo("FILE_EXP GONE.EXP") + info("") + info("    >>> gone.exp does not exist !") +
                                     info("") + prompt_lines()))
        << again.out;
}
