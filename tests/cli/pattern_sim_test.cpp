// Whole-program run of a simulated powder pattern typed at the prompt: the parameter summary
// printed before the simulation and the calculated counts of the strongest peak.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

std::string ln(const std::string& text) { return "  " + text; }

TEST(PatternSimCli, SummaryAndStrongestPeakOfRockSalt) {
    test_support::RunFolder dir;
    const test_support::RunResult r =
        dir.run({}, "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\n"
                    "ATOM Na1 Na 0 0 0 1.263 1.0\nATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\n"
                    "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT_PDPF\nxx\n");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> summary;
    for (const char* line :
         {"     ... calculation of powder diffraction profiles ...",
          ". Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G",
          "                                    eta = eta0 + 2Theta*eta1",
          "    . Lorentzian components      : eta0 =    0.300",
          "                                   eta1 =    0.000",
          "    . Profile UVW parameters  (Cagliotti formula)",
          "                                      U =   0.0055",
          "                                      V =  -0.0015",
          "                                      W =   0.0036",
          "          . no particles size broadening",
          "          . no strain broadening",
          "          . wavelength                :     1.54060 A",
          "          . scale factor              :    0.10E-01",
          "          . 2theta_min                :       10.00",
          "          . 2theta_max                :      100.00",
          "          . Polynomial background     :     50.000    0.000    0.000    0.000    0.000    0.000    0.000    0.000",
          "          . Zero shifts               :      0.000    0.000    0.000",
          "          . include header in PRF file: No"})
        summary.push_back(ln(line));
    EXPECT_TRUE(test_support::in_order(r.out, summary));

    // The calculated counts (no noise) peak at the (2 0 0) reflection, 31.70316 degrees.
    ASSERT_TRUE(dir.has("mirvante_pat_x.xy"));
    std::istringstream xy(dir.text("mirvante_pat_x.xy"));
    std::string line;
    float top_x = 0.0f, top_y = -1.0f;
    int points = 0;
    while (std::getline(xy, line)) {
        if (line.empty() || line[0] == '!') continue;
        std::istringstream fields(line);
        float x = 0.0f, y = 0.0f;
        fields >> x >> y;
        ++points;
        if (y > top_y) {
            top_x = x;
            top_y = y;
        }
    }
    EXPECT_EQ(points, 9000);
    EXPECT_FLOAT_EQ(top_x, 31.7f);
    EXPECT_NEAR(top_y, 65480.0f, 655.0f);
}

}  // namespace
