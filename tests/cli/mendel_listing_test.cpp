// Whole-program runs of MENDEL, MAG and SHAN typed at the prompt: the console lines of one
// element listed in full, and the three listings one after the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    // An empty text and one of blanks alone both make find_first_not_of return npos, so both
    // become exactly three blanks. Other text gets a margin of two blanks, which is why the
    // expected strings in the tests are written without it.
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

// The console lines after the echo of the command, up to the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& command) {
    // The command must be spelled as the program echoes it, since the whole echo line is compared.
    // Thus "MENDEL FE" does not stop at the echo of "MENDEL FE ONLY_WGT". Only the first matching
    // echo is used: a command typed twice in one run would give its first answer both times.
    const std::vector<std::string> lines = lines_of(out);
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "      >> Input command: " + command) ++i;
    // When the echo is not found, i already equals lines.size() and moves past the end. The next
    // loop then does not run and the result is empty, so a missing command shows up as a failed
    // comparison or size check in the caller.
    i += 2;  // the echo and the blank line after it
    for (; i < lines.size() && lines[i] != "   > Enter keyword: "; ++i) result.push_back(lines[i]);
    // Only one line is dropped. A blank line that closes the listing itself stays in the result,
    // which is why the iron list ends with an empty text. The guard is needed because pop_back on
    // an empty vector is undefined.
    if (!result.empty()) result.pop_back();  // the blank line before the prompt
    return result;
}

// The whole answer is compared as one vector, so an added, lost or moved line fails as surely as a
// changed digit.
TEST(MendelListing, IronInFull) {
    // Some of these numbers check each other. At s = 0 each exponential is 1, so f is the sum of
    // the A values and C: 11.7695 + 7.3573 + 3.5222 + 2.3045 + 1.0369 = 25.9904, shown as 25.990.
    // The coherent cross section is 4 pi b^2, with b = 0.9450: 11.222 barns. The two atomic
    // weights, 55.8470 and 55.845001, belong to separate blocks and are not meant to be made
    // equal.
    const std::vector<std::string> texts = {
        "",
        "  >> Fe  :",
        "",
        "     . Symbol                   : Fe",
        "     . Name                     : Iron",
        "     . Atomic number            :  26",
        "",
        "   . Atomic features [from ZANF]:",
        "    . Atomic weight            :  55.8470",
        "    . Covalent radius (A)      :   1.1700",
        "    . van der Waals radius (A) :   2.4400",
        "    . Atomic volume (A3)       :   7.1000",
        "    . Oxydation state          :   2  3",
        "    . Ionic radius (A)         :   0.7600  0.6400",
        "",
        "   . Atomic features [from PLATON]:",
        "    . van der Waals radius (A)   [ref. 1]:   2.1400",
        "    . covalent radius            [ref. 2]:   1.3500",
        "    . average atomic volume (A3) [ref. 3]:  30.4000",
        "    . atomic weight              [ref. 4]:  55.845001",
        "",
        "      - ref. 1: A. Author, J. Chem. Phys.(1964),68,441-451",
        "      - ref. 2: A. Author (PLATON.f, 2024)",
        "      - ref. 3: A. Author (2002). Acta Cryst. B58, 489-493",
        "      - ref. 4: Inorg. Chim. Acta 217 (1994) 217-218",
        "",
        "    . Atomic density           :   7.8600",
        "    . Electronic configuration : [Ar] 3d6 4s2",
        "",
        "   . Neutron data: ",
        "    . coherent scattering length:               0.9450 10-12 cm (9.4500 fm)",
        "    . coherent scattering cross section:        11.222 barns",
        "    . incoherent scattering cross section:      0.4000 barns",
        "    . absorption cross section (v=2200m/s):     2.5600 barns",
        "",
        "   . X-rays data: ",
        "      - Mass Attenuation Coefficient:",
        "        . for Ag Ka:       19.400 cm2/g",
        "        . for Mo Ka:       37.600 cm2/g",
        "        . for Cu Ka:      302.000 cm2/g",
        "        . for Ni Ka:      362.000 cm2/g",
        "        . for Co Ka:       57.200 cm2/g",
        "        . for Fe Ka:       71.000 cm2/g",
        "        . for Cr Ka:      113.000 cm2/g",
        "      - Total interaction cross sections:",
        "        . for Ag Ka:       1800.000 barns",
        "        . for Mo Ka:       3490.000 barns",
        "        . for Cu Ka:      28000.000 barns",
        "        . for Ni Ka:      33500.000 barns",
        "        . for Co Ka:       5310.000 barns",
        "        . for Fe Ka:       6590.000 barns",
        "        . for Cr Ka:      10400.000 barns",
        "",
        "  . Coefficients for calculating the X-ray scattering factors",
        "       f(s) = Sum_{i=1,4} { a(i) exp(-b(i)*s^2) } + c",
        "",
        "    where s=sinTheta/Lambda",
        "",
        "    => X-ray scattering coeff. (A1,B1,A2,B2,A3,B3,A4,B4,C):",
        "",
        "    Element: Fe",
        "    coef:      11.7695   4.7611   7.3573   0.3072   3.5222  15.3535   2.3045  76.8805   1.0369",
        "",
        "     at s = 0 : f(O) =   25.990",
        "",
        "  . Values of Delta_Fp and Delta_Fpp anomalous dispersion coefficients",
        "    for 5 common radiations",
        "",
        "    Wavelenghts:       Cr        Fe        Cu        Mo        Ag",
        "         Lambda   2.28962   1.93597   1.54051   0.70926  0.556363",
        "",
        "    Element: Fe",
        "    Fp coef:       -1.339    -2.095    -1.179     0.301     0.244",
        "    Fpp coef:       0.764     0.566     3.204     0.845     0.545",
        ""    };
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nMENDEL FE\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> expected;
    for (const std::string& t : texts) expected.push_back(line(t));
    EXPECT_EQ(answer_to(r.out, "MENDEL FE"), expected) << r.out;
    EXPECT_EQ(dir.left().count("FE_X_scat_fact_versus_stl.pgf"), 0u) << "no plot without PLOT";
}

// The library block of carbon, helium and lithium: the values each line shows.
TEST(MendelListing, LibraryValuesOfLightElements) {
    test_support::RunFolder dir;
    // One session answers all six commands. Each is typed once, so answer_to can find its own
    // block by the echo.
    const RunResult r = dir.run({}, "\nMENDEL C ONLY_IR\nMENDEL C ONLY_VOL\nMENDEL HE ONLY_CR\nMENDEL HE ONLY_VDWR\n"
                                    "MENDEL HE ONLY_VOL\nMENDEL LI ONLY_VOL\nEND\n");
    EXPECT_EQ(r.status, 0);
    const struct {
        const char* command;
        // A vector, because ONLY_IR prints two lines, the oxidation states and the radii, where
        // the other options here print one.
        std::vector<std::string> library_lines;
    } cases[] = {
        {"MENDEL C ONLY_IR",
         {"    . Oxydation state          :   2 -4  4", "    . Ionic radius (A)         :   2.6000  0.1500  0.0000"}},
        {"MENDEL C ONLY_VOL", {"    . Atomic volume (A3)       :   5.3000"}},
        {"MENDEL HE ONLY_CR", {"    . Covalent radius (A)      :   0.9300"}},
        {"MENDEL HE ONLY_VDWR", {"    . van der Waals radius (A) :   1.5000"}},
        {"MENDEL HE ONLY_VOL", {"    . Atomic volume (A3)       :  31.8000"}},
        {"MENDEL LI ONLY_VOL", {"    . Atomic volume (A3)       :  13.1000"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> out = answer_to(r.out, c.command);
        // The size is asserted before indexing: ONLY_IR needs at least 5 + 2 = 7 lines. A short
        // answer ends the test here, leaving later cases unchecked, while further lines after the
        // expected ones are accepted.
        ASSERT_GE(out.size(), 5u + c.library_lines.size()) << c.command << "\n" << r.out;
        // With these options the heading stands at index 4, against index 7 in the full iron
        // listing, where symbol, name and atomic number come first.
        EXPECT_EQ(out[4], line("   . Atomic features [from ZANF]:")) << c.command;
        for (std::size_t k = 0; k < c.library_lines.size(); ++k)
            EXPECT_EQ(out[5 + k], line(c.library_lines[k])) << c.command;
    }
}

TEST(MendelListing, MagAndShannonAtThePrompt) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nMAG MN3+\nSHAN CU+2 XX\nMENDEL 99\nMENDEL FE ONLY_WGT\nEND\n");
    EXPECT_EQ(r.status, 0);
    // The spin column can be checked by hand: S = 4/2 = 2 gives 2 * sqrt(2 * 3) = 4.90. The level
    // 5D0 has J = 0, hence the 0 under p_calc_g.
    EXPECT_EQ(answer_to(r.out, "MAG MN3+"),
              (std::vector<std::string>{line(""), line("   ion    ec    level   g       p_calc_g     S     p_calc_S   p_exp "),
                                        line(""), line("   Mn3+   3d4   5D0                 0      4/2         4.90     4.9")}));
    const std::vector<std::string> shan = answer_to(r.out, "SHAN CU+2 XX");
    // Fixes the length before the fixed indexes below are read; rows of the table not named there
    // are left unchecked.
    ASSERT_EQ(shan.size(), 9u) << r.out;
    // XX names no ion of the table: refused by name (the prompt keeps its status).
    EXPECT_EQ(shan[7], line("  !! XX: no ion of this name in the Shannon radii table !!"));
    EXPECT_EQ(shan[0], line("    ion   ec     CN      SP    CR     IR "));
    EXPECT_EQ(shan[5], line("   CU+2   3d9    VI            0.870  0.730"));
    // The refusal is the entire answer, without a blank line or element heading before it. The
    // session goes on, as the next command is still answered.
    EXPECT_EQ(answer_to(r.out, "MENDEL 99"),
              std::vector<std::string>{line("   !!! Sorry but element with Z = 99 is not tabulated !!")});
    const std::vector<std::string> wgt = answer_to(r.out, "MENDEL FE ONLY_WGT");
    ASSERT_EQ(wgt.size(), 9u) << r.out;
    EXPECT_EQ(wgt[1], line("  >> Fe  :"));
    // The weight is the last of the nine lines, at index 8 and not 5 as for the options above. Its
    // value is 55.8450, while the line with the same label in the full listing reads 55.8470, so
    // the two expectations must be kept separately.
    EXPECT_EQ(wgt[8], line("    . Atomic weight            :  55.8450"));
}

}  // namespace
