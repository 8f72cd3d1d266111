// Whole-program run of a simulated powder pattern typed at the prompt: the parameter summary
// printed before the simulation and the calculated counts of the strongest peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

// Console lines are expected with two blanks in front, so expected texts are written without them
// and get them here; text looked up in written files is not passed through this.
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
          "          . wavelength                :     1.54059 A",  // the anode line WAVE 1.5406 takes
          "          . scale factor              :    0.10E-01",
          "          . 2theta_min                :       10.00",
          "          . 2theta_max                :      100.00",
          "          . Polynomial background     :     50.000    0.000    0.000    0.000    0.000    0.000    0.000    0.000",
          "          . Zero shifts               :      0.000    0.000    0.000",
          "          . include header in PRF file: No"})
        summary.push_back(ln(line));
    EXPECT_TRUE(test_support::in_order(r.out, summary));

    // The calculated counts (no noise) peak at the (2 0 0) reflection, 31.70295 degrees.
    ASSERT_TRUE(dir.has("mirvante_pat_x.xy"));
    // The .xy file is parsed as text: lines that are empty or start with '!' are skipped, and each
    // remaining line counts as one point, read as the angle and then the counts.
    std::istringstream xy(dir.text("mirvante_pat_x.xy"));
    std::string line;
    // Starting at -1 lets the first point take over even if its count is 0. The strict comparison
    // below keeps the lowest angle when two points share the top count.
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
    // The range of 90 degrees at a step of 0.01 gives 90 / 0.01 = 9000 points; a grid that also
    // held the end point would have 9001.
    EXPECT_EQ(points, 9000);
    // The top can only fall on a grid point: 31.70295 lies between 31.70 and 31.71 and is nearer
    // to 31.70, by 0.00295 against 0.00705.
    EXPECT_FLOAT_EQ(top_x, 31.7f);
    // The tolerance is about 1 % of the expected count (654.8).
    EXPECT_NEAR(top_y, 65480.0f, 655.0f);
}

// A pattern is simulated at the wavelength given with WAVE, before or after the first
// pattern, and at the pattern settings' wavelength (pdp_wave) without one; the summary, the PRF, XY,
// PDPF and PM2K files name the wavelength used, and the peaks stand where it puts them: the
// (1 1 1) peak of silicon (a = 5.4307 A) at 2 asin(lambda / 2 d).
TEST(PatternSimCli, APatternOfSiliconIsAtTheWavelengthGivenWithWave) {
    // Every case ends with this same command, so the files checked below come from the last
    // pattern of the run, over 5 to 120 degrees.
    const std::string gen = "GEN_HKL 2THETA_min=5 2THETA_max=120 OUT PAT_PDPF PM2K\n";
    const std::string setting = "[PATTERN SIMULATION]\npdp_wave = 1.1\n";
    struct Case {
        const char* what;
        std::string settings;
        std::string script;  // after READ_CIF Si.cif
        const char* beam;    // the letter of the file names
        float lambda;
        // The neutron summary has one blank less before its colon than the X-ray one, so the two
        // texts can't be merged into one format.
        const char* summary;
    };
    // Taken together, the cases fix the precedence: a WAVE value wins over pdp_wave, whether or
    // not a pattern came first, and after RESET the setting counts again (0.8 is dropped and 1.1
    // used). That script reads the CIF a second time before it simulates.
    const Case cases[] = {
        {"neutrons", "", "BEAM NEUTRONS\nWAVE 1.23\n" + gen, "n", 1.23f,
         "          . wavelength               :     1.23000 A"},
        {"neutrons, another wavelength", "", "BEAM NEUTRONS\nWAVE 1.6\n" + gen, "n", 1.6f,
         "          . wavelength               :     1.60000 A"},
        {"X-rays, WAVE before the first pattern", "", "WAVE 0.8\n" + gen, "x", 0.8f,
         "          . wavelength                :     0.80000 A"},
        {"X-rays, WAVE after a pattern", "", "GEN_HKL 2THETA_min=5 2THETA_max=60 PAT\nWAVE 0.9\n" + gen, "x", 0.9f,
         "          . wavelength                :     0.90000 A"},
        {"X-rays, the pattern setting's", setting, gen, "x", 1.1f,
         "          . wavelength                :     1.10000 A"},
        {"X-rays, WAVE over the pattern setting", setting, "WAVE 0.8\n" + gen, "x", 0.8f,
         "          . wavelength                :     0.80000 A"},
        {"X-rays, WAVE before RESET", setting, "WAVE 0.8\nRESET\nREAD_CIF Si.cif\n" + gen, "x", 1.1f,
         "          . wavelength                :     1.10000 A"},
    };
    // For a cubic cell d = a / sqrt(h² + k² + l²), so (1 1 1) gives 5.4307 / 1.73205 = 3.13542 A.
    const double d111 = 5.4307 / std::sqrt(3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the files of one wavelength from being taken for those
        // of the next, since the X-ray cases share the same file names.
        test_support::RunFolder dir;
        dir.write("mirvante.ini", c.settings);
        dir.write("Si.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/Si.cif"));
        const test_support::RunResult r = dir.run({}, "READ_CIF Si.cif\n" + c.script + "END\n");
        // A failed ASSERT leaves the whole test, so the cases after it are not run; the trace
        // above tells which one stopped it.
        ASSERT_EQ(r.status, 0);
        char fixed[16];
        // The field is 12 wide with 5 decimals, so 1.23 becomes five blanks and 1.23000. The same
        // text is looked for in the PRF, XY and PDPF files, and its blanks count.
        std::snprintf(fixed, sizeof fixed, "%12.5f", c.lambda);
        const std::string wave = fixed;
        // The summary of the last pattern.
        const std::size_t said = r.out.rfind(". wavelength  ");
        ASSERT_NE(said, std::string::npos) << r.out;
        // Cuts out the whole line around the match, from after the newline before it up to the
        // next one, so that leading blanks are compared too.
        EXPECT_EQ(r.out.substr(r.out.rfind('\n', said) + 1, r.out.find('\n', said) - r.out.rfind('\n', said) - 1),
                  ln(c.summary));

        const std::string stem = std::string("Si_pat_") + c.beam;
        const std::string prf = dir.text(stem + ".PRF");
        const std::size_t second = prf.find('\n') + 1;
        // Two 12-character fields side by side, 24 characters from offset 10 of the second line,
        // must both hold the wavelength.
        EXPECT_EQ(prf.substr(second + 10, 24), wave + wave) << prf.substr(0, 300);
        const std::string header = "!   . Wavelength  (A)               = " + wave + "\n";
        EXPECT_NE(dir.text(stem + ".XY").find(header), std::string::npos);
        EXPECT_NE(dir.text(stem + ".PDPF").find(header), std::string::npos);
        char pm2k[64];
        // The PM2K input takes the wavelength divided by ten, from angstroms to nanometres: 1.23
        // is looked for as 0.12300000.
        std::snprintf(pm2k, sizeof pm2k, "addWavelength(%12.8f, 1)", c.lambda / 10.0f);
        EXPECT_NE(dir.text("PM2K_hkl.inp").find(pm2k), std::string::npos) << pm2k;

        // The (1 1 1) peak: its position in the PRF reflection lines and in the PDPF list.
        const double expected = 2.0 * std::asin(c.lambda / (2.0 * d111)) * 180.0 / M_PI;
        const std::size_t mark = prf.find("\t(  1  1  1)");
        ASSERT_NE(mark, std::string::npos);
        // The angle is the first number on the reflection's line, so parsing starts just after the
        // newline before the indices. At 1.23 A the expected value is about 22.62 degrees.
        EXPECT_NEAR(std::stod(prf.substr(prf.rfind('\n', mark) + 1)), expected, 0.0005);
        const std::string pdpf = dir.text(stem + ".PDPF");
        // The leading newline ties the match to the start of a line. The pattern is 14 characters
        // long (newline, three fields of four, a blank), so reading from 14 further on gives two
        // theta first and then d.
        const std::size_t line = pdpf.find("\n   1   1   1 ");
        ASSERT_NE(line, std::string::npos);
        std::istringstream fields(pdpf.substr(line + 14));
        double two_theta = 0.0, d = 0.0;
        fields >> two_theta >> d;
        EXPECT_NEAR(two_theta, expected, 0.0005);
        // The spacing does not depend on the wavelength, so the same 3.1354 must appear in every
        // case.
        EXPECT_NEAR(d, d111, 0.00005);
    }
}

}  // namespace
