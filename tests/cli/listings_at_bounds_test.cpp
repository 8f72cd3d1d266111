// Whole-program runs of the listings at the bounds of what the keywords and files accept: every
// figure is written whole, a field too narrow for it widened, never asterisks; and the plot of
// F2/sigma against theta, which needs a theta for every point it writes.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real_file(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + name);
}

// The answer to one typed line: from its echo to the next prompt (the nth such line).
std::string answer_to(const std::string& out, const std::string& typed, int nth = 1) {
    std::size_t from = std::string::npos, at = 0;
    for (int i = 0; i < nth; ++i) {
        from = out.find(">> Input command: " + typed + "\n", at);
        if (from == std::string::npos) return "no answer to " + typed;
        at = from + 1;
    }
    return out.substr(from, out.find("> Enter keyword:", from) - from);
}

TEST(ListingsAtBounds, AcceptedValuesArePrintedWholeWithoutAsterisks) {
    Folder dir;
    // A fluorite CIF whose Z is 1500, as a file may give it.
    const std::string fluorite = test_support::changed_text(real_file("cif/CaF2_fluorite.cif"),
                                                            "_cell_formula_units_Z              4",
                                                            "_cell_formula_units_Z              1500");
    ASSERT_FALSE(fluorite.empty());
    dir.write("fluorite.cif", fluorite);
    // A rock-salt CIF of the longest edges a cell may have.
    std::string large = real_file("cif/NaCl.cif");
    for (const char* from : {"_cell_length_a  5.6393(7)", "_cell_length_b  5.6393", "_cell_length_c  5.6393"})
        large = test_support::changed_text(large, from, std::string(from).substr(0, 16) + "999.99(5)");
    ASSERT_FALSE(large.empty());
    dir.write("large.cif", large);
    const RunResult r = dir.run(
        {}, "WAVE 0.001\nBEAM NEUTRONS\nWAVE 0.3\nBEAM X\nCELL 10 10 10 90 90 90\nSPGR P 1\nWAVE 0.71073\nZ 1\n"
            "CONT C 99999.99 O 99999.99\nSIZE 100 100 100\nTRANSMISSION 100 50\nMU\nSIZE 5 5 5\n"
            "CELL 708 708 708 90 90 90\nWRITE_CELL\nCELL 999.99 999.99 999.99 90 90 90\nWRITE_CELL\n"
            "READ_CIF fluorite.cif\nWRITE_ZUNIT\nWRITE_CHEM\nREAD_CIF large.cif\nxx\n");
    EXPECT_EQ(r.status, 0);
    const struct {
        std::string typed;
        int nth;
        std::string said;
    } cases[] = {
        // The beam panels of the shortest wavelength, and of neutrons of 0.3 A.
        {"WAVE 0.001", 1, ". neutron temperature [(30.81/lambda)**2] : 949256000.00000 K"},
        {"WAVE 0.001", 1, ". neutron energy      [(9.045/lambda)**2] : 81812024.00000 meV"},
        {"WAVE 0.001", 1, ". X-rays energy       [12.398/lambda]     : 12397.99902 KeV"},
        {"WAVE 0.3", 1, ". neutron temperature [(30.81/lambda)**2] : 10547.28906 K"},
        // A content of the most atoms a species may have: 12.011 x 99999.99 + 15.9994 x 99999.99.
        {"CONT C 99999.99 O 99999.99", 1, ". Molecular weight: 2801039.75 g/mol"},
        {"CONT C 99999.99 O 99999.99", 1, ". Total number of electrons in the molecule:      1399999"},
        {"CONT C 99999.99 O 99999.99", 1,
         "C       Carbon           6            12.0110           99999.99                  100.10         "
         "1201099.88      599999.94     3599999.75"},
        {"CONT C 99999.99 O 99999.99", 1, "Total                              2801039.75"},
        {"CONT C 99999.99 O 99999.99", 1, ">> Number of atoms in the unit cell (H atoms excluded) = 199999"},
        // The largest crystal, and the dimensions of the transmission table.
        {"SIZE 100 100 100", 1, "> Crystal size (mm)   :  100.000 100.000 100.000"},
        {"SIZE 100 100 100", 1, ". Crystal volume (mm3)             : 1000000.00000"},
        {"MU", 1, ". Min of transmission (for x =  100.0000 mm)"},
        {"MU", 1, "\n            100.0000                        0.0000"},
        {"SIZE 5 5 5", 1, ". Crystal volume (mm3)             : 125.00000"},
        // The face diagonals of the large cells: 708 x sqrt 2 and 999.99 x sqrt 2.
        {"WRITE_CELL", 1, ">>> ab base = 1001.2632 A"},
        {"WRITE_CELL", 2, ">>> bc base = 1414.1995 A"},
        // The Z of the file.
        {"WRITE_ZUNIT", 1, "> Z unit number of molecular unit) = 1500."},
        {"WRITE_CHEM", 1, ". number of formula units                     : 1500"},
        // A cell of 1e9 A3 for its eight atoms.
        {"READ_CIF LARGE.CIF", 1, ">> Mean atomic volume (H atoms excluded)               = 124996272.000 A3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " / " + c.said);
        const std::string answer = answer_to(r.out, c.typed, c.nth);
        EXPECT_TRUE(holds(answer, c.said)) << answer;
        EXPECT_FALSE(holds(answer, "***")) << answer;
    }
}

// PLOT_ISIG draws F2/sigma against theta: without a wavelength no reflection has a theta, and
// the plot is refused by name, an earlier plot file left as it was; with one, the reflections
// beyond its reach (thpp is Mo data: 2,677 lie beyond Cu's) are left out and counted, and no
// point of the file is NaN.
TEST(ListingsAtBounds, PlotIsigNeedsATheta) {
    const std::string plot = "F2_isig_versus_theta.pgf";
    Folder none;
    none.write("NaCl.cif", real_file("cif/NaCl.cif"));
    none.write("thpp.hkl", real_file("shelx/thpp.hkl"));
    none.write(plot, "an earlier plot\n");
    const RunResult n = none.run({}, "READ_CIF NaCl.cif\nFILE thpp.hkl PLOT_ISIG\nxx\n");
    EXPECT_EQ(n.status, 0);
    EXPECT_TRUE(holds(n.out, "  !! FILE: PLOT_ISIG is refused: no wavelength is known (WAVE), so the reflections have no "
                             "theta; F2_isig_versus_theta.pgf is not written !!"))
        << n.out;
    EXPECT_EQ(none.text(plot), "an earlier plot\n");

    for (const char* wave : {"1.54059", "0.71073"}) {
        SCOPED_TRACE(wave);
        Folder dir;
        dir.write("thpp.ins", real_file("shelx/thpp.ins"));
        dir.write("thpp.hkl", real_file("shelx/thpp.hkl"));
        const RunResult r = dir.run({}, "READ_INS thpp.ins\nWAVE " + std::string(wave) + "\nFILE thpp.hkl PLOT_ISIG\nxx\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has(plot)) << r.out;
        const std::string text = dir.text(plot);
        EXPECT_FALSE(holds(text, "NaN")) << text.substr(0, 2000);
        const bool copper = std::string(wave) == "1.54059";
        EXPECT_EQ(holds(r.out, "  >> PLOT_ISIG: 2677 reflections beyond the reach of the wavelength 1.54059 A (d < 0.7703 A) "
                               "have no theta: they are left out of F2_isig_versus_theta.pgf"),
                  copper)
            << r.out;
        // 14,205 reflections held; 11,528 with a theta at Cu.
        EXPECT_TRUE(holds(text, copper ? "#  NUMBER OF POINTS :    11528\n" : "#  NUMBER OF POINTS :    14205\n"))
            << text.substr(0, 2000);
    }
}

}  // namespace
