// Reflections read from an import.cif with FILE, typed at the prompt: its identification
// header, the experiment taken from its items, its reflection loop and the SHELX-format copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "import_reflection_cif.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A console line as the program writes it (a blank text is three blanks).
std::string line(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   " : "  " + text;
}

const char* const kHeader =
    "#==============================================================================#\n"
    "# TOLVA ID : ABC123 #\n"
    "# Sample ID : S42 #\n"
    "# Number of corrected reflections : 3 #\n"
    "#==============================================================================#\n";

const char* const kItems =
    "data_import\n"
    "_chemical_name_common 'Cu complex 2'\n"
    "_diffrn_radiation_wavelength 0.71073\n"
    "_cell_length_a 5.6400(2)\n"
    "_cell_length_b 5.6400(2)\n"
    "_cell_length_c 5.6400(2)\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n"
    "_symmetry_cell_setting cubic\n"
    "_symmetry_space_group_name_H-M 'F m -3 m'\n";

const char* const kLoop = test_support::kImportReflectionLoop;

const char* const kData =
    "   1    1    1   123.45     1.25    1\n"
    "   2    0    0    50.25     2.25    1\n"
    "   2    2    0   987.65    10.25    2\n";

const char* const kCopy =
    "   1   1   1  123.45    1.25   1\n"
    "   2   0   0   50.25    2.25   1\n"
    "   2   2   0  987.65   10.25   2\n";

std::string import_cif() { return std::string(kHeader) + kItems + kLoop + kData; }

// The text with the first line that begins with `from` replaced by `to` (removed when empty).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    const std::size_t end = text.find('\n', at) + 1;
    return text.replace(at, end - at, to.empty() ? "" : to + "\n");
}

TEST(CifReflections, TheHeaderTheExperimentAndTheCopy) {
    Folder dir;
    dir.write("import.cif", import_cif());
    const RunResult r = dir.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     . TOLVA_ID  : ABC123"), line("     . Sample_ID : S42"),
                                 line("     . Number of reflections : 3"),
                                 "    ... read and process the data  [Reading format: (i4,2i5,2F9.2,I5)]",
                                 line("  ... and write hkl file"),
                                 line("  >> Total number of reflections                    :          3"),
                                 line("                           . STL_min, STL_max (A-1)     :   0.154   0.251"),
                                 line("                           . d_min, d_max (A)           :   1.994   3.256"),
                                 line("                           . theta_min, theta_max (deg.):    6.27   10.27"),
                                 line("    ==> import.hkl file has been created (SHELX format).")}))
        << r.out;
    EXPECT_EQ(dir.text("import.hkl"), kCopy);
}

TEST(CifReflections, TheSampleNameAndTheCosinesNameTheCopy) {
    Folder dir;
    dir.write("import.cif", import_cif());
    std::string cosines = std::string(kHeader) + kItems + kLoop;
    cosines = replaced(cosines, "_refln_scale_group_code",
                       "_refln_nonius_diffracted_cos_cstar\n_refln_scale_group_code");
    cosines += "   1    1    1   123.45     1.25    1\n 0.12345 -0.23456  0.34567 -0.45678  0.56789 -0.67890\n"
               "   2    0    0    50.25     2.25    1\n-0.10000  0.20000 -0.30000  0.40000 -0.50000  0.60000\n";
    dir.write("cos.cif", cosines);
    // A sample name that looks like a path stays a name in the current folder.
    dir.write("path.cif", replaced(import_cif(), "_chemical_name_common", "_chemical_name_common '../x/y'"));
    const RunResult r =
        dir.run({}, "\nFILE import.cif CREATE_P4P\nFILE cos.cif\nFILE path.cif CREATE_P4P\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    ==> Cucomplex2_import.hkl file has been created (SHELX format)."),
                                 "    ... read and process the data  [Reading format: (i4,2i5,2F9.2,I5)]",
                                 std::string(35, ' ') + "[(F8.5,5F9.5) for cos. dir.]",
                                 line("    ==> import_cos.hkl file has been created (SHELX format)."),
                                 line("    ==> .._x_y_import.hkl file has been created (SHELX format).")}))
        << r.out;
    EXPECT_EQ(dir.text("Cucomplex2_import.hkl"), kCopy);
    EXPECT_EQ(dir.text("import_cos.hkl"),
              "   1   1   1  123.45    1.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890\n"
              "   2   0   0   50.25    2.25   1-0.10000 0.20000-0.30000 0.40000-0.50000 0.60000\n");
    EXPECT_EQ(dir.text(".._x_y_import.hkl"), kCopy);
    EXPECT_FALSE(dir.has("import.hkl"));
}

TEST(CifReflections, TwinnedDataGoOnToTheHklf5Reader) {
    Folder dir;
    dir.write("twin.cif", std::string(kHeader) + kItems + kLoop +
                              "   1    1    1   123.45     1.25   -1\n   2    0    0    50.25     2.25    1\n"
                              "   2    2    0   987.65    10.25   -3\n   3    1    1    10.00     1.00    3\n");
    const RunResult r = dir.run({}, "\nFILE twin.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    ==> import.hkl file has been created (HKLF5 SHELX format)."),
                                 line("        Crystal is twinned and contains  3 domains."),
                                 line("  >> HKLF5 file name: import.hkl")}))
        << r.out;
    EXPECT_TRUE(holds(r.out, line("   . Number of domains                                   =      3"))) << r.out;
    // The copy is a whole HKLF 5 file: the reader finds its terminator.
    EXPECT_EQ(test_support::lines_of(dir.text("import.hkl")).back(), "   0   0   0    0.00    0.00   0");
}

TEST(CifReflections, MissingItemsAndBadData) {
    Folder dir;
    dir.write("nocell.cif", replaced(import_cif(), "_cell_length_b", ""));
    // A cell given in part refuses the file by name, and the run goes on.
    const RunResult stop = dir.run({}, "\nFILE nocell.cif\nEND\n");
    EXPECT_EQ(stop.status, 0);
    EXPECT_TRUE(in_order(stop.out, {line(""), line(" Error reading nocell.cif: the _cell items, a cell given in part: no b."),
                                    line("")}))
        << stop.out;
    EXPECT_FALSE(holds(stop.out, "read and process the data")) << stop.out;

    dir.write("big.cif", replaced(import_cif(), "# Number of corrected", "# Number of corrected reflections : 2000000 #"));
    const RunResult big = dir.run({}, "\nFILE big.cif\nEND\n");
    EXPECT_EQ(big.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(big.out, {line("     . Number of reflections : 2000000"),
                                   line("  >> Number of reflections larger than arrays dimensions.")}))
        << big.out;
    EXPECT_FALSE(holds(big.out, "read and process the data")) << big.out;

    // An undecodable line: the message, no statistics, and the earlier copy stays.
    dir.write("import.hkl", "earlier copy\n");
    dir.write("bad.cif", std::string(kHeader) + kItems + kLoop + "   1    1    1   abc.de     1.25    1\n");
    const RunResult bad = dir.run({}, "\nFILE bad.cif\nEND\n");
    EXPECT_EQ(bad.status, 0);
    EXPECT_TRUE(in_order(bad.out, {line(""), line(" !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?"),
                                   line("")}))
        << bad.out;
    EXPECT_FALSE(holds(bad.out, "Total number of reflections")) << bad.out;
    EXPECT_EQ(dir.text("import.hkl"), "earlier copy\n");
    // The refused read is a refused step: a command file that holds it ends failed.
    dir.write("bad.cfl", "FILE bad.cif\nEND\n");
    EXPECT_EQ(dir.run({"bad.cfl"}, "").status, base::FAILED_RUN_STATUS);

    // A file cut inside a row: the row is named and left out, so that no F2 is made of the
    // cut number.
    dir.write("cut.cif", std::string(kHeader) + kItems + kLoop + "   1    1    1   123.45     1.25    1\n   2    2    0   98");
    const RunResult cut = dir.run({}, "\nFILE cut.cif\nEND\n");
    EXPECT_EQ(cut.status, 0);
    EXPECT_TRUE(in_order(cut.out, {"            ! reflection 2 2 0: 4 of 6 values; skipped",
                                   line("  >> Total number of reflections                    :          1")}))
        << cut.out;
    EXPECT_EQ(dir.text("import.hkl"), "   1   1   1  123.45    1.25   1\n");

    // No reflection loop: refused by name as the line is read, nothing of the file taken.
    dir.write("nosigma.cif", replaced(import_cif(), "_refln_F_squared_sigma", ""));
    const RunResult nosigma = dir.run({}, "\nFILE nosigma.cif\nEND\n");
    EXPECT_EQ(nosigma.status, 0);
    EXPECT_TRUE(holds(nosigma.out, line("  !! No reflection loop (_refln_F_squared_sigma and its rows) in nosigma.cif: "
                                         "nothing is read from it !!")))
        << nosigma.out;
    EXPECT_FALSE(holds(nosigma.out, "Total number of reflections")) << nosigma.out;
    EXPECT_FALSE(holds(nosigma.out, "has been created")) << nosigma.out;
}

// Read free, the reflection loop is read by its names, whatever their number and order: a loop
// of h, k, l, F2 and sigma alone (no batch, so batch 0, rows folded over lines or two on a line),
// and one whose columns stand in another order beside a status column, blank lines and a comment
// among the rows, give the reflections of the six-column loop whose batches are 0, line for line
// (the session compared, the console and the copy).
TEST(CifReflections, AFreeReadTakesTheLoopByItsNames) {
    const std::string five_names = replaced(kLoop, "_refln_scale_group_code", "");
    const std::string zero_batches = "   1    1    1   123.45     1.25    0\n   2    0    0    50.25     2.25    0\n"
                                     "   2    2    0   987.65    10.25    0\n";
    const struct {
        std::string what, loop;
    } cases[] = {
        {"five columns", five_names + "1 1 1 123.45 1.25\n2 0 0 50.25 2.25\n2 2 0 987.65 10.25\n"},
        {"five columns, rows over lines and two on a line", five_names + "1 1 1\n123.45 1.25 2 0 0 50.25 2.25\n2 2 0 987.65\n10.25\n"},
        {"another order, a status column, blank and comment lines",
         "loop_\n_refln_F_squared_sigma\n_refln_index_l\n_refln_index_k\n_refln_index_h\n_refln_observed_status\n"
         "_refln_F_squared_meas\n1.25 1 1 1 o 123.45\n\n2.25 0 0 2 'o' 50.25   # a comment\n\n# more\n10.25 0 2 2 < 987.65\n"},
    };
    const auto session = [](const std::string& name) { return "\nFILE " + name + " FREE\nEND\n"; };
    Folder dir;
    dir.write("six.cif", std::string(kHeader) + kItems + kLoop + zero_batches);
    const RunResult six = dir.run({}, session("six.cif"));
    ASSERT_TRUE(holds(six.out, line("  >> Total number of reflections                    :          3"))) << six.out;
    ASSERT_TRUE(holds(six.out, "[Reading format: free format]")) << six.out;
    const std::string six_copy = dir.text("import.hkl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("five.cif", std::string(kHeader) + kItems + c.loop + "_reflns_number_total 3\n");
        std::remove(dir.file("import.hkl").c_str());
        const RunResult r = dir.run({}, session("five.cif"));
        EXPECT_EQ(r.status, 0);
        std::string expected = six.out;
        for (const auto& [from, to] : {std::pair{"six.cif", "five.cif"}, std::pair{"SIX.CIF", "FIVE.CIF"}})
            for (std::size_t at; (at = expected.find(from)) != std::string::npos;) expected.replace(at, 7, to);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(dir.text("import.hkl"), six_copy);
    }
}

TEST(CifReflections, NoWavelengthGivesNoTheta) {
    Folder dir;
    dir.write("nowave.cif", replaced(import_cif(), "_diffrn_radiation_wavelength", ""));
    const RunResult r = dir.run({}, "\nFILE nowave.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line(""), line("  ... No wavelength in the import.cif file !!"), line(""),
                                 line("  >> Total number of reflections                    :          3"),
                                 line("                           . d_min, d_max (A)           :   1.994   3.256")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "theta_min")) << r.out;
    EXPECT_EQ(dir.text("import.hkl"), kCopy);
}

TEST(CifReflections, ASecondFileShowsItsOwnHeader) {
    Folder dir;
    dir.write("import.cif", import_cif());
    // A file without a header shows empty items, and checks no announced count.
    dir.write("plain.cif", std::string(kItems) + kLoop + kData);
    const RunResult r = dir.run({}, "\nFILE import.cif\nFILE plain.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     . TOLVA_ID  : ABC123"), line("     . TOLVA_ID  :"), line("     . Sample_ID :"),
                                 line("     . Number of reflections :"),
                                 line("  >> Total number of reflections                    :          3")}))
        << r.out;
}

// The import.cif with the experiment items and the UB matrix after its H-M line.
std::string import_items_cif() {
    return replaced(import_cif(), "_symmetry_space_group_name_H-M",
                    "_symmetry_space_group_name_H-M 'F m -3 m'\n"
                    "_chemical_formula_sum 'Na Cl'\n_cell_measurement_temperature 100(2)\n"
                    "_cell_measurement_reflns_used 2345 # reflections\n_cell_measurement_theta_min 3.52\n"
                    "_cell_measurement_theta_max 27.48\n_diffrn_radiation_probe x-ray\n"
                    "_diffrn_radiation_monochromator graphite\n_diffrn_radiation_source 'fine-focus sealed tube'\n"
                    "_exptl_crystal_description cube\n_exptl_crystal_colour colourless\n"
                    "_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n_exptl_crystal_size_min 0.10\n"
                    "_diffrn_orient_matrix_UB_11 0.0123\n_diffrn_orient_matrix_UB_12 -0.1502\n"
                    "_diffrn_orient_matrix_UB_13 0.0456\n_diffrn_orient_matrix_UB_21 0.1498\n"
                    "_diffrn_orient_matrix_UB_22 0.0101\n_diffrn_orient_matrix_UB_23 -0.0222\n"
                    "_diffrn_orient_matrix_UB_31 0.0311\n_diffrn_orient_matrix_UB_32 0.0402\n"
                    "_diffrn_orient_matrix_UB_33 0.1710");
}

const std::vector<std::string> kReflectionLines = {
    line("  >> Total number of reflections                    :          3"),
    line("                           . d_min, d_max (A)           :   1.994   3.256"),
    line("                           . theta_min, theta_max (deg.):    6.27   10.27"),
    line("    ==> import.hkl file has been created (SHELX format).")};

TEST(CifReflections, TheExperimentItemsStandBesideTheReflections) {
    Folder dir;
    dir.write("import_items.cif", import_items_cif());
    const RunResult r = dir.run({}, "\nFILE import_items.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, kReflectionLines)) << r.out;
    EXPECT_TRUE(holds(r.out, line("     . Molecular weight:    58.44 g/mol"))) << r.out;
    EXPECT_EQ(dir.text("import.hkl"), kCopy);
}

TEST(CifReflections, OddExperimentItems) {
    Folder dir;
    // A wavelength loop's id is not the wavelength; a value on the line after its item is
    // read as it is.
    dir.write("wave_id.cif", replaced(import_items_cif(), "_diffrn_radiation_wavelength",
                                      "_diffrn_radiation_wavelength_id 1\n_diffrn_radiation_wavelength 0.71073"));
    dir.write("theta.cif",
              replaced(import_items_cif(), "_cell_measurement_theta_min", "_cell_measurement_theta_min\n3.52"));
    for (const char* file : {"wave_id.cif", "theta.cif"}) {
        std::remove(dir.file("import.hkl").c_str());
        const RunResult r = dir.run({}, std::string("\nFILE ") + file + "\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, kReflectionLines)) << file << r.out;
        EXPECT_EQ(dir.text("import.hkl"), kCopy) << file;
    }
    dir.write("size.cif", replaced(import_items_cif(), "_exptl_crystal_size_max", "_exptl_crystal_size_max big"));
    const RunResult size = dir.run({}, "\nFILE size.cif\nEND\n");
    EXPECT_EQ(size.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(holds(size.out, line(" Error reading '_exptl_crystal_size_max' string value !"))) << size.out;
    EXPECT_FALSE(holds(size.out, "read and process the data")) << size.out;

    // A formula with an unknown species ends the run, a CIF reflection file being in use.
    dir.write("formula.cif", replaced(import_items_cif(), "_chemical_formula_sum", "_chemical_formula_sum 'Na Xx'"));
    const RunResult formula = dir.run({}, "\nFILE formula.cif\nEND\n");
    EXPECT_EQ(formula.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(formula.out, {line("   !!! Xx: incorrect atomic symbol !!!"),
                                       line("   !!! Please check molecular formula in CIF file !!!"),
                                       line("   !!! MIRVANTE will be stopped !!!")}))
        << formula.out;
    EXPECT_FALSE(holds(formula.out, "read and process the data")) << formula.out;
}

}  // namespace

// A header line of 300 characters is read whole (its closing "#" past the 256th); a line longer
// than the 2048 characters of a CIF line refuses the file by name, and nothing is read or
// written.
TEST(CifReflections, ALongHeaderLineIsReadWholeALongerOneRefusesTheFile) {
    Folder dir;
    dir.write("import.cif", replaced(import_cif(), "# Sample ID", "# Sample ID : S42" + std::string(281, ' ') + "#"));
    const RunResult r = dir.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_TRUE(in_order(r.out, {line("     . Sample_ID : S42"), line("  >> Total number of reflections                    :          3")}))
        << r.out;

    Folder refused;
    refused.write("import.cif", replaced(import_cif(), "# Sample ID", "# Sample ID : S42" + std::string(2040, ' ') + "#"));
    const RunResult f = refused.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_TRUE(holds(f.out, "!! import.cif is not a CIF file: its line 3 holds 2058 characters, more than the 2048 of a CIF line !!"))
        << f.out;
    EXPECT_FALSE(holds(f.out, "Total number of reflections")) << f.out;
    EXPECT_FALSE(refused.has("import.hkl"));
}
