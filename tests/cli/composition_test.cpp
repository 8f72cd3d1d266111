// Whole-program runs of the composition road and the MU keyword: the CuO report with X-rays
// and with neutrons, the composition table of an organic formula, the Friedif estimate and
// the answers to bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }
const std::string kCell = "CELL 4.6837 3.4226 5.1288 90 99.54 90\n";

// The number that follows the prefix on the first line beginning with it.
double value_after(const std::string& out, const std::string& prefix) {
    for (const std::string& l : test_support::lines_of(out))
        if (l.rfind(prefix, 0) == 0) return std::strtod(l.c_str() + prefix.size(), nullptr);
    return -1.0;
}

TEST(Composition, CopperOxideWithMolybdenumRadiation) {
    Folder dir;
    const RunResult r = dir.run({}, kCell + "Z 4\nWAVE 0.71073\nCONT Cu 4 O 4\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("                => Atomic density =      9.87 E22 atoms/cm3"),
                                 line("     . Molecular formula:            Cu1 O1"),
                                 line("     . Compound type:                Copper oxyde"),
                                 line("     . Heavy atom present (Z>=14):   yes"),
                                 line("     . Molecular weight:    79.55 g/mol"),
                                 line("     . Total number of electrons in the molecule:          37"),
                                 line("     . F000 =    148.0 e-"),
                                 line("   >> Density (g/cm3)                                     =     6.517"),
                                 line("   >> Number of atoms in the unit cell (H atoms excluded) =     8"),
                                 line("      ----  Wavelength Ka_Mo =    0.70932 A"),
                                 line("  Cu            29        4.00              5180.000"),
                                 line("  O              8        4.00                32.500")}))
        << r.out;
    EXPECT_EQ(count_of(r.out, line("      ----  Wavelength Ka_Mo =    0.70932 A")), 1);
    EXPECT_FALSE(holds(r.out, "Wavelength Ka_Cu"));
    EXPECT_NEAR(value_after(r.out, line("   > mu:   ")), 257.154, 0.001);
    // The mm-1 value on the line after mu, behind 11 blanks.
    std::string mm_line = line(std::string(11, ' '));
    mm_line += "  25.71540 mm-1\n";
    EXPECT_TRUE(holds(r.out, mm_line)) << r.out;
}

TEST(Composition, CopperOxideWithNeutronsAndMuBeforeTheCell) {
    Folder dir;
    const RunResult r = dir.run({}, "MU\n" + kCell + "BEAM NEUTRONS 1.5\nCONT Cu 4 O 4\nEND\n");
    EXPECT_EQ(r.status, 0);
    // The one message and an empty line, then the next prompt.
    EXPECT_TRUE(holds(r.out, line("    >> Input command: MU\n") + "   \n" +
                                 line(" Cell parameters are mandatory for a absorption coefficient calculation. Please "
                                      "enter CELL keyword to input cell parameters.\n") +
                                 "   \n" + test_support::prompt_lines()))
        << r.out;
    EXPECT_TRUE(in_order(r.out, {line("  > Incident beam radiation: neutrons"), line("             Wavelength (A):   1.500000"),
                                 line("     . F000 =     54.1 fm"), line("     neutron velocity (m/s): 2634.67"),
                                 line("  CU            29          4.00         7.485         0.550               3.780           3.156")}))
        << r.out;
    EXPECT_NEAR(value_after(r.out, line("   > mu:   ")), 0.76091, 0.00002);
}

TEST(Composition, TheCompositionTableOfAnOrganicFormula) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 11 12 90 95 90\nZ 4\nCHEM C12 H10 N2 O1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string x_header =
        "    Atom    Species          Z      Atomic weight   Stoechiometry*     Normalized stoechio.    Mass (g/mol)"
        "            N*Z          N*Z^2     % N*Z^2    % atomic    % weight";
    EXPECT_TRUE(in_order(r.out, {line("     . Translated molecular formula: C12 H10 N2 O1"),
                                 line("     . Compound type:                organic"),
                                 line("     . Molecular weight:   198.22 g/mol"),
                                 line("     . Total number of electrons in the molecule:         104"),
                                 line("     . Total number of Hydrogen atoms in the molecule:     10"),
                                 line("     . Hydrogen atoms percentage in the molecule:        9.62%"),
                                 line("     . F000                            =    416.0 e-"),
                                 line("     . Hydrogen part     F000_H        =     40.0 e-"),
                                 line("     . Hydrogen contrast F000_H / F000 =     9.62%"), line(x_header),
                                 line("    C       Carbon           6            12.0110            12.00                   12.00           144.13          72.00         432.00       71.52       48.00       72.71"),
                                 line("    H       Hydrogen         1             1.0079            10.00                   10.00            10.08          10.00          10.00        1.66       40.00        5.08"),
                                 line("    N       Nitrogen         7            14.0067             2.00                    2.00            28.01          14.00          98.00       16.23        8.00       14.13"),
                                 line("    O       Oxygen           8            15.9994             1.00                    1.00            16.00           8.00          64.00       10.60        4.00        8.07"),
                                 line("    Total                                  198.22                                                                   104.00         604.00"),
                                 line("    Z_max =   8"), line("    0.1*Z_max *0.75=   0.6")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Heavy atom"));
}

TEST(Composition, FriedifOfGlucoseForThreeRadiations) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 11 12 90 95 90\nZ 4\nCHEM C6 H12 O6 FRIEDIF\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("   * Cu radiation"), line("      Friedif =   35"), line("   * Mo radiation"),
                                 line("      Friedif =    6"), line("   * Cr radiation"), line("      Friedif =   80")}))
        << r.out;
}

TEST(Composition, FriedifOfOneSpeciesIsZero) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 11 12 90 95 90\nZ 4\nCHEM Fe FRIEDIF\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("      Friedif =    0")), 3) << r.out;
}

// The content is refused at CONT: MU then finds no content to work on.
TEST(Composition, AnUnknownSymbolIsReportedAndNothingIsComputed) {
    Folder dir;
    const RunResult r = dir.run({}, kCell + "Z 4\nWAVE 0.71073\nCONT Xx 4 O 4\nMU\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("   !!! XX: incorrect atomic symbol !!!")), 1) << r.out;
    EXPECT_TRUE(holds(r.out, "Cell content is mandatory for a absorption coefficient calculation")) << r.out;
    EXPECT_FALSE(holds(r.out, "Atomic density"));
    EXPECT_FALSE(holds(r.out, "Molecular features"));
    EXPECT_FALSE(holds(r.out, "mu:"));
}

TEST(Composition, AnUnknownSymbolWithACifReflectionFileStopsTheRun) {
    Folder dir;
    // A CIF that the reflection reader takes (cell, wavelength and a reflection loop).
    dir.write("r.cif", "data_r\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 10\n_cell_length_b 11\n"
                       "_cell_length_c 12\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                       "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
                       "_refln_F_squared_sigma\n_refln_scale_group_code\n   1    1    1   123.45     1.25    1\n");
    const RunResult r = dir.run({}, "FILE r.cif\n" + kCell + "CONT Xx 4 O 4\nZ 4\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {line("   !!! XX: incorrect atomic symbol !!!"),
                                 line("   !!! Please check molecular formula in CIF file !!!"),
                                 line("   !!! MIRVANTE will be stopped !!!")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Input command: Z 4"));
}

TEST(Composition, MuWithoutAWavelengthIsRefused) {
    Folder dir;
    const RunResult r = dir.run({}, kCell + "MU\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    >> Input command: MU"),
                                 line(" Wavelength value of incident beam is mandatory for a absorption coefficient "
                                      "calculation. Please enter WAVE keyword to input incident wavelength.")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Absorption coefficient calculation"));
}

// Rock salt as a database gives it: the formula, Z and the cell.
const std::string kSalt =
    "data_nacl\n"
    "_chemical_formula_sum 'Cl Na'\n"
    "_cell_formula_units_Z 4\n"
    "_cell_length_a 5.6402\n"
    "_cell_length_b 5.6402\n"
    "_cell_length_c 5.6402\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n"
    "_symmetry_space_group_name_H-M 'F m -3 m'\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_type_symbol\n"
    "_atom_site_fract_x\n"
    "_atom_site_fract_y\n"
    "_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\n"
    "Na1 Na 0 0 0 0.016\n"
    "Cl1 Cl 0.5 0.5 0.5 0.013\n";

// A CIF that gives its formula is analysed once read, typed at the prompt or from a command
// file: the weight of NaCl and the density that cctbx gives (4 x 58.442 g/mol over N_A x
// 179.425 A3 = 2.1635 g/cm3), which WRITE_CHEM then lists. A file read after it that gives no
// formula is not analysed with the formula of the one before.
TEST(Composition, ACifThatGivesItsFormulaGivesItsWeightAndDensity) {
    Folder dir;
    dir.write("nacl.cif", kSalt);
    const model_reader::Model ref = model_reader::read({"cif", dir.file("nacl.cif")})[0];
    if (ref.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(ref.status, 0) << ref.text;
    EXPECT_NEAR(ref.density, 2.1635, 5e-5) << ref.text;

    dir.write("job.cfl", "READ_CIF nacl.cif\nWRITE_CHEM\n");
    const RunResult typed = dir.run({}, "READ_CIF nacl.cif\nWRITE_CHEM\nEND\n");
    const RunResult filed = dir.run({"job.cfl"}, "");
    for (const RunResult* r : {&typed, &filed}) {
        SCOPED_TRACE(r == &typed ? "at the prompt" : "from job.cfl");
        EXPECT_EQ(r->status, 0);
        EXPECT_TRUE(in_order(r->out, {line("     . Molecular weight:    58.44 g/mol"),
                                      line("   >> Density (g/cm3)                                     =     2.164"),
                                      line("    . weight                                      :    58.44"),
                                      line("    . density                                     :     2.164")}))
            << r->out;
        EXPECT_NEAR(value_after(r->out, line("   >> Density (g/cm3)                                     =")), ref.density, 1e-3);
    }

    std::string without = kSalt;
    without.erase(without.find("_chemical_formula_sum"), std::string("_chemical_formula_sum 'Cl Na'\n").size());
    dir.write("bare.cif", without);
    const RunResult r = dir.run({}, "READ_CIF nacl.cif\nREAD_CIF bare.cif\nEND\n");
    EXPECT_EQ(count_of(r.out, line("   >> Density (g/cm3)                                     =     2.164")), 1) << r.out;
}

// VOIDS after a CIF read: the molecular volume is that of every atom's sphere under the group
// the file gives. Two C atoms 5 A apart in a 10 A P 1 cell fill two separate spheres of
// r = 1.70 A, 2 x 4/3 pi 1.70^3 = 41.16 A3 (95.88 % void), not one (20.58 A3, 97.94 %); one
// atom with the P -1 inversion fills the same two. The Monte-Carlo estimate of 100000 points
// has a spread of some 0.6 A3, so the bound of 4 A3 (over six spreads) is never passed by chance
// and still tells two spheres from one. A file without a formula says why no voids are given.
TEST(Composition, TheVoidsOfAStructureReadAreThoseOfEveryAtomsSphere) {
    const std::string head = "data_v\n_cell_length_a 10\n_cell_length_b 10\n_cell_length_c 10\n_cell_angle_alpha 90\n"
                             "_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string sites = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                              "_atom_site_fract_y\n_atom_site_fract_z\n";
    const std::vector<std::pair<const char*, std::string>> files = {
        {"two atoms in P 1", head + "_symmetry_space_group_name_H-M 'P 1'\n_chemical_formula_sum 'C2'\n" + sites +
                                 "C1 C 0.25 0.5 0.5\nC2 C 0.75 0.5 0.5\n"},
        {"one atom and the inversion", head + "_symmetry_space_group_name_H-M 'P -1'\n_chemical_formula_sum 'C2'\n" +
                                           sites + "C1 C 0.25 0.5 0.5\n"}};
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        Folder dir;
        dir.write("v.cif", text);
        const RunResult r = dir.run({}, "READ_CIF v.cif VOIDS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line("  >>> Voids calculation by Monte-Carlo method (vdWaals radii from ZANF)")), 1) << r.out;
        int reports = 0;
        for (const std::string& l : test_support::lines_of(r.out)) {
            if (l.rfind(line("    Molecular volume         :"), 0) != 0) continue;
            ++reports;
            EXPECT_NEAR(value_after(l, line("    Molecular volume         :")), 41.16, 4.0) << l;
        }
        EXPECT_EQ(reports, 2) << r.out;
    }
    Folder bare;
    bare.write("v.cif", head + "_symmetry_space_group_name_H-M 'P 1'\n" + sites + "C1 C 0.25 0.5 0.5\n");
    const RunResult r = bare.run({}, "READ_CIF v.cif VOIDS\nEND\n");
    EXPECT_TRUE(holds(r.out, line("  !! No voids calculation: v.cif gives no \"_chemical_formula_sum\" !!"))) << r.out;
    EXPECT_FALSE(holds(r.out, "Molecular volume")) << r.out;
}

// A coordinate the file gives as 1e39 is read as an infinity: its atom wraps into the cell as no
// number, which takes the first bin of the voids' grid, where it was converted to an integer (an
// overflow the sanitizers stop at); the two voids reports are given.
TEST(Composition, AnAtomAtAnInfiniteCoordinateLeavesTheVoidsReport) {
    Folder dir;
    dir.write("v.cif", "data_v\n_cell_length_a 10\n_cell_length_b 10\n_cell_length_c 10\n_cell_angle_alpha 90\n"
                       "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
                       "_chemical_formula_sum 'C2'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                       "_atom_site_fract_y\n_atom_site_fract_z\nC1 C 0.25 0.5 0.5\nC2 C 1e39 0.5 0.5\n");
    const RunResult r = dir.run({}, "READ_CIF v.cif VOIDS\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(count_of(r.out, line("  >>> Voids calculation by Monte-Carlo method (vdWaals radii from ZANF)")), 1) << r.out;
    EXPECT_TRUE(holds(r.out, "Void fraction (porosity) :")) << r.out;
}

}  // namespace
