// Whole-program runs in which one input of the model changes after the figures made of it were
// shown (the cell after a read, a cell that gives atoms left by a matrix their cell back, the
// group of typed atoms, Z of a content per cell, an atom typed after a read or beside a typed
// content): every figure then is the one a fresh session
// started from the changed input shows, and the independent libraries' (cctbx) where it is a
// number. And the cell report's volume is the cell's own computation.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::RunFolderWithEmptySettings;
using test_support::RunResult;

std::string real_cif(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// The text after the last line of the output that holds the label, from its first ": " (or
// "= ") on, trimmed; empty when no line holds it.
std::string last_value(const std::string& out, const std::string& label, const std::string& sep = ": ") {
    std::string found;
    for (const std::string& line : test_support::lines_of(out)) {
        const std::size_t at = line.find(label);
        if (at == std::string::npos) continue;
        const std::size_t s = line.find(sep, at + label.size());
        if (s == std::string::npos) continue;
        std::string v = line.substr(s + sep.size());
        v.erase(0, v.find_first_not_of(' '));
        v.erase(v.find_last_not_of(' ') + 1);
        found = v;
    }
    return found;
}

// The lines of a file that begin with one of the words.
std::vector<std::string> cards(const std::string& text, const std::vector<std::string>& words) {
    std::vector<std::string> kept;
    for (const std::string& line : test_support::lines_of(text))
        for (const std::string& w : words)
            if (line.compare(0, w.size(), w) == 0) kept.push_back(line);
    return kept;
}

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The mu of the absorption report's Mo K-alpha block.
std::string mo_mu(const std::string& out) {
    const std::size_t mo = out.find("Wavelength Ka_Mo");
    if (mo == std::string::npos) return {};
    return last_value(out.substr(0, out.find("cm-1", out.find("> mu:", mo)) + 4).substr(mo), "> mu", ":");
}

// What the composition panels and the absorption report show.
struct Figures {
    std::string formula, z, content, weight, density, f000, mu_mo;
};

Figures figures_of(const std::string& out) {
    return {last_value(out, ". formula   "),        last_value(out, ". number of formula units"),
            last_value(out, ". content   "),        last_value(out, ". weight   "),
            last_value(out, ". density   "),        last_value(out, ". F000", "= "),
            mo_mu(out)};
}

void expect_same(const Figures& after, const Figures& fresh, const std::string& what) {
    EXPECT_EQ(after.formula, fresh.formula) << what;
    EXPECT_EQ(after.z, fresh.z) << what;
    EXPECT_EQ(after.content, fresh.content) << what;
    EXPECT_EQ(after.weight, fresh.weight) << what;
    EXPECT_EQ(after.density, fresh.density) << what;
    EXPECT_EQ(after.f000, fresh.f000) << what;
    // The last digits of mu may differ: the cell volume of a typed cell and of a read one are
    // two computations of single precision.
    EXPECT_NEAR(number(after.mu_mo), number(fresh.mu_mo), 1e-5 * number(fresh.mu_mo)) << what;
    EXPECT_FALSE(fresh.mu_mo.empty()) << what;
}

// Cuprite, Cu2O in P n -3 m (origin choice 2, its 48 operators as cctbx lists them), as the
// mineral databases give it.
std::string cuprite_cif(const std::string& a) {
    const std::string ops =
        "'x,y,z'\n" "'x+1/2,-z,y+1/2'\n" "'x+1/2,z+1/2,-y'\n" "'z+1/2,y+1/2,-x'\n"
        "'-z,y+1/2,x+1/2'\n" "'-y,x+1/2,z+1/2'\n" "'y+1/2,-x,z+1/2'\n" "'z,x,y'\n"
        "'y,z,x'\n" "'-y+1/2,-z+1/2,x'\n" "'z,-x+1/2,-y+1/2'\n" "'-y+1/2,z,-x+1/2'\n"
        "'-z+1/2,-x+1/2,y'\n" "'-z+1/2,x,-y+1/2'\n" "'y,-z+1/2,-x+1/2'\n" "'x,-y+1/2,-z+1/2'\n"
        "'-x+1/2,y,-z+1/2'\n" "'-x+1/2,-y+1/2,z'\n" "'y+1/2,x+1/2,-z'\n" "'-y,-x,-z'\n"
        "'z+1/2,-y,x+1/2'\n" "'-z,-y,-x'\n" "'-x,z+1/2,y+1/2'\n" "'-x,-z,-y'\n"
        "'-x,-y,-z'\n" "'-x-1/2,z,-y-1/2'\n" "'-x-1/2,-z-1/2,y'\n" "'-z-1/2,-y-1/2,x'\n"
        "'z,-y-1/2,-x-1/2'\n" "'y,-x-1/2,-z-1/2'\n" "'-y-1/2,x,-z-1/2'\n" "'-z,-x,-y'\n"
        "'-y,-z,-x'\n" "'y-1/2,z-1/2,-x'\n" "'-z,x-1/2,y-1/2'\n" "'y-1/2,-z,x-1/2'\n"
        "'z-1/2,x-1/2,-y'\n" "'z-1/2,-x,y-1/2'\n" "'-y,z-1/2,x-1/2'\n" "'-x,y-1/2,z-1/2'\n"
        "'x-1/2,-y,z-1/2'\n" "'x-1/2,y-1/2,-z'\n" "'-y-1/2,-x-1/2,z'\n" "'y,x,z'\n"
        "'-z-1/2,y,-x-1/2'\n" "'z,y,x'\n" "'x,-z-1/2,-y-1/2'\n" "'x,z,y'\n";
    return "data_cuprite\n"
           "_chemical_name_mineral           Cuprite\n"
           "_chemical_formula_sum            'Cu2 O'\n"
           "_cell_length_a                   " + a + "\n"
           "_cell_length_b                   " + a + "\n"
           "_cell_length_c                   " + a + "\n"
           "_cell_angle_alpha                90\n"
           "_cell_angle_beta                 90\n"
           "_cell_angle_gamma                90\n"
           "_cell_formula_units_Z            2\n"
           "_symmetry_space_group_name_H-M   'P n -3 m'\n"
           "_symmetry_Int_Tables_number      224\n"
           "loop_\n_symmetry_equiv_pos_as_xyz\n" + ops +
           "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
           "_atom_site_fract_z\n_atom_site_occupancy\n_atom_site_U_iso_or_equiv\n"
           "Cu1 Cu 0.00000 0.00000 0.00000 1.0 0.0100\n"
           "O1 O 0.25000 0.25000 0.25000 1.0 0.0080\n";
}

}  // namespace

// A cell typed after a structure read: the density the composition panel shows is the one the
// read of the file with that cell gives, Z M / (V N_A) with cctbx's weights.
TEST(ContentFollows, DensityAfterATypedCell) {
    struct Case {
        std::string file, from, to, cell;
    };
    const Case cases[] = {
        {"GdFeO3_Pnma_compact_symbol.cif", "_cell_length_a                     5.6112(3)",
         "_cell_length_a                     5.7", "CELL 5.7 7.6691 5.3492 90 90 90"},
        {"CaTiO3.cif", "_cell_length_c                   7.639(1)", "_cell_length_c                   7.9",
         "CELL 5.380 5.440 7.9 90 90 90"},
    };
    for (const Case& c : cases) {
        RunFolderWithEmptySettings dir;
        const std::string text = real_cif(c.file);
        const std::string changed = test_support::changed_text(text, c.from, c.to);
        ASSERT_FALSE(changed.empty()) << c.file;
        dir.write("in.cif", text);
        dir.write("changed.cif", changed);
        const RunResult after = dir.run({}, "READ_CIF in.cif\nWRITE_CHEM\n" + c.cell + "\nWRITE_CHEM\nxx\n");
        const RunResult fresh = dir.run({}, "READ_CIF changed.cif\nWRITE_CHEM\nxx\n");
        ASSERT_EQ(after.status, 0) << after.out;
        const Figures a = figures_of(after.out), f = figures_of(fresh.out);
        ASSERT_FALSE(f.density.empty()) << fresh.out;
        EXPECT_EQ(a.density, f.density) << c.file;
        EXPECT_EQ(a.weight, f.weight) << c.file;
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("changed.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_GT(m[0].density, 0) << m[0].text;
        EXPECT_NEAR(number(a.density), m[0].density, 0.002 * m[0].density) << c.file;
    }
}

// Cuprite's cell doubled by a matrix the atoms cannot follow, then the cell typed again: the
// atoms have their cell back, and Z, the content, the formula unit, F(000), mu and the UNIT
// and ZERR cards are those of a fresh session in that cell (mu within 1 % of cctbx's,
// 268.69 cm-1 from its NIST table at 0.71073 A).
TEST(ContentFollows, CellAfterADeterminantTwoMatrix) {
    RunFolderWithEmptySettings dir;
    dir.write("cuprite.cif", cuprite_cif("4.2696(3)"));
    const std::string tail = "WRITE_CHEM\nMU\nCREATE_INS\nxx\n";
    const RunResult after =
        dir.run({}, "READ_CIF cuprite.cif\nWAVE 0.71073\nMAT 2 0 0 0 1 0 0 0 1\nCELL 4.26 4.26 4.26 90 90 90\n" + tail);
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_NE(after.out.find("can not follow the transformation"), std::string::npos) << after.out;
    const std::vector<std::string> ins_after = cards(dir.text("cuprite_CIF.INS"), {"ZERR", "SFAC", "UNIT"});

    dir.write("cuprite.cif", cuprite_cif("4.26"));
    const RunResult fresh = dir.run({}, "READ_CIF cuprite.cif\nWAVE 0.71073\n" + tail);
    const std::vector<std::string> ins_fresh = cards(dir.text("cuprite_CIF.INS"), {"ZERR", "SFAC", "UNIT"});

    const Figures a = figures_of(after.out), f = figures_of(fresh.out);
    expect_same(a, f, "cuprite");
    EXPECT_EQ(a.z, "2");
    EXPECT_EQ(a.f000, "132.0 e-");
    EXPECT_NEAR(number(a.mu_mo), 268.69, 0.01 * 268.69);
    EXPECT_EQ(ins_after, ins_fresh);
    EXPECT_EQ(ins_after, (std::vector<std::string>{"ZERR     2.00   0.0000   0.0000   0.0000    0.000    0.000    0.000",
                                                   "SFAC  Cu     O", "UNIT 4 2"}));
}

// Corundum typed in R -3 c, then the group P -3: the content is what the sites make in P -3, as
// in a session typed in P -3 from the start: F(000) 74 (cctbx: 2 x 13 + 6 x 8), mu within 1 % of
// cctbx's 2.576 cm-1, UNIT 2 6, and the session CIF's F(000) and mu.
TEST(ContentFollows, ContentAfterTheGroupOfTypedAtoms) {
    const std::string cell = "ACTA\nCELL 4.759 4.759 12.991 90 90 120\nWAVE 0.71073\n";
    const std::string atoms = "ATOM Al1 Al 0 0 0.3522 0.3\nATOM O1 O 0.3064 0 0.25 0.35\n";
    const std::string tail = "MU\nCREATE_INS\nxx\n";
    struct Run {
        RunResult r;
        std::vector<std::string> ins;
        cif_reader::Reading cif;
    };
    const auto run = [&](const std::string& script) {
        RunFolderWithEmptySettings dir;
        Run out;
        out.r = dir.run({}, script);
        out.ins = cards(dir.text("mirvante.ins"), {"SFAC", "UNIT"});
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        out.cif = cif_reader::read(dir.file("mirvante.cif"));
        return out;
    };
    const Run after = run(cell + "SPGR R -3 c\n" + atoms + "SPGR P -3\n" + tail);
    const Run fresh = run(cell + "SPGR P -3\n" + atoms + tail);
    ASSERT_EQ(after.r.status, 0) << after.r.out;
    const Figures a = figures_of(after.r.out), f = figures_of(fresh.r.out);
    expect_same(a, f, "corundum");
    EXPECT_EQ(a.f000, "74.0 e-");
    EXPECT_NEAR(number(a.mu_mo), 2.576, 0.01 * 2.576);
    EXPECT_EQ(after.ins, fresh.ins);
    EXPECT_EQ(after.ins, (std::vector<std::string>{"SFAC  AL     O", "UNIT 2 6"}));
    if (after.cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
    for (const char* name : {"_exptl_crystal_f_000", "_exptl_absorpt_coefficient_mu"}) {
        ASSERT_TRUE(after.cif.values.count(name)) << name << "\n" << after.cif.out;
        EXPECT_EQ(after.cif.values.at(name), fresh.cif.values.at(name)) << name;
    }
    EXPECT_EQ(after.cif.values.at("_exptl_crystal_f_000"), R"(["74.0"])");
}

// A content per cell (CONT, SFAC with UNIT) and then Z 4: the formula unit is a quarter of the
// cell's content, as when the content is typed after Z, and the session CIF's formula, weight
// and Z give, read by cctbx, the density the program printed.
TEST(ContentFollows, FormulaUnitAfterZOfAContentPerCell) {
    const std::string contents[] = {"CONT C 8 H 16 O 4\n", "SFAC C H O\nUNIT 8 16 4\n"};
    for (const std::string& content : contents) {
        RunFolderWithEmptySettings dir;
        const RunResult after =
            dir.run({}, "ACTA\nCELL 5 6 7 90 90 90\nZUNIT 1\n" + content + "ZUNIT 4\nWRITE_CHEM\nxx\n");
        ASSERT_EQ(after.status, 0) << after.out;
        const std::string cif = dir.file("mirvante.cif");
        EXPECT_TRUE(IsValidCif(cif));
        const cif_reader::Reading read = cif_reader::read(cif);
        RunFolderWithEmptySettings other;
        const RunResult fresh = other.run({}, "CELL 5 6 7 90 90 90\nZUNIT 4\n" + content + "WRITE_CHEM\nxx\n");
        const Figures a = figures_of(after.out), f = figures_of(fresh.out);
        EXPECT_EQ(a.formula, "C2 H4 O1") << content;
        EXPECT_EQ(a.weight, "44.05") << content;
        EXPECT_EQ(a.z, "4") << content;
        EXPECT_EQ(a.formula, f.formula) << content;
        EXPECT_EQ(a.weight, f.weight) << content;
        EXPECT_EQ(a.density, f.density) << content;
        EXPECT_EQ(a.density, "1.393") << content;
        if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(read, {{"_chemical_formula_sum", R"(["C2 H4 O1"])"},
                                         {"_chemical_formula_weight", R"(["44.05"])"},
                                         {"_cell_formula_units_z", R"(["4.0"])"},
                                         {"_cell_volume", R"(["210.00000"])"}});
        // The density a reader makes of them, with cctbx's weights (tiny_pse: C 12.011, H 1.008,
        // O 15.999).
        const double weight = 2 * 12.011 + 4 * 1.008 + 15.999;
        EXPECT_NEAR(4 * weight / (0.602214076 * 210.0), number(a.density), 0.0015);
    }
}

// The cell report of a CIF whose volume text is that of fewer digits than its cell gives: the
// volume and its uncertainty the cell and its uncertainties give, the uncertainty in one digit
// or two (10 to 19), the volume within its printed digits of cctbx's; the CIF written from the
// model alone and after the XYZ listing, which rebuilds the library cell, are the same bytes.
TEST(ContentFollows, CellReportVolumeIsTheCells) {
    // A monoclinic cell as the Crystallography Open Database's entries give one, its volume to
    // the unit (cctbx: uctbx.unit_cell((10.512, 14.236, 22.187, 90, 102.277, 90)).volume()).
    const std::string cod_like =
        "#------------------------------------------------------------------------------\n"
        "data_4115344\n"
        "_chemical_formula_sum            'C20 H24 N2 O4'\n"
        "_chemical_formula_weight         356.41\n"
        "_space_group_IT_number           14\n"
        "_symmetry_cell_setting           monoclinic\n"
        "_symmetry_space_group_name_Hall  '-P 2ybc'\n"
        "_symmetry_space_group_name_H-M   'P 1 21/c 1'\n"
        "_cell_angle_alpha                90.00\n"
        "_cell_angle_beta                 102.277(4)\n"
        "_cell_angle_gamma                90.00\n"
        "_cell_formula_units_Z            8\n"
        "_cell_length_a                   10.512(7)\n"
        "_cell_length_b                   14.236(10)\n"
        "_cell_length_c                   22.187(15)\n"
        "_cell_measurement_temperature    100(2)\n"
        "_cell_volume                     3244(4)\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y-1/2, z-1/2'\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n_atom_site_occupancy\n"
        "O1 O 0.1234(2) 0.2345(2) 0.3456(1) 0.0250(5) Uiso 1\n"
        "N1 N 0.2234(3) 0.1345(2) 0.4456(1) 0.0230(6) Uiso 1\n"
        "C1 C 0.3234(3) 0.0345(2) 0.2456(2) 0.0210(7) Uiso 1\n";
    struct Case {
        std::string name, text, volume;
        double cctbx;  // uctbx.unit_cell(cell).volume()
    };
    const Case cases[] = {
        {"cod_like.cif", cod_like, "3244(4)", 3244.3277},
        // a and b tied by the group: the su cctbx gives with that covariance, 0.0475 (the file's
        // own 64.35(4) takes them as two parameters).
        {"BaTiO3.cif", real_cif("BaTiO3.cif"), "64.35(5)", 64.3524},
    };
    for (const Case& c : cases) {
        RunFolderWithEmptySettings dir;
        dir.write(c.name, c.text);
        const RunResult cell = dir.run({}, "READ_CIF " + c.name + "\nWRITE_CELL\nCREATE_CIF\nxx\n");
        ASSERT_EQ(cell.status, 0) << cell.out;
        const std::string volume = last_value(cell.out, ". volume", "= ");
        EXPECT_EQ(volume, c.volume + " A3") << c.name;
        // Within half a unit of the last digit printed, and the uncertainty in one or two digits.
        const std::size_t open = volume.find('('), point = volume.find('.');
        const int decimals = point == std::string::npos || point > open ? 0 : static_cast<int>(open - point - 1);
        EXPECT_LE(std::fabs(number(volume) - c.cctbx), 0.5 * std::pow(10.0, -decimals)) << c.name;
        EXPECT_LE(volume.find(')') - open - 1, 2u) << volume;
        ASSERT_TRUE(dir.has("mirvante_.cif")) << cell.out;
        const std::string alone = dir.text("mirvante_.cif");
        const RunResult xyz = dir.run({}, "READ_CIF " + c.name + "\nCREATE_XYZ\nCREATE_CIF\nxx\n");
        EXPECT_EQ(dir.text("mirvante_.cif"), alone) << c.name;
    }
}

// A read structure given another group: its atoms make another content in it, and Z times the
// formula unit, the weight, the density and F(000) of the panel and of the session CIF are those
// of that content. The formula unit stays where the atoms are a whole number of it (anatase in
// P 42/m n m: two TiO2), else it is their content in lowest terms (NaCl's sites in P m -3 m:
// Na Cl3, Z 1). Reference figures of the atoms expanded in the typed group, by cctbx:
//   cs = crystal.symmetry(unit_cell=cell, space_group_symbol=group)
//   xs = xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer(
//            [xray.scatterer(label=l, site=xyz, scattering_type=t) for ...]))
//   xs.crystal_density(), xs.f_000(), xs.unit_cell_content()
// NaCl: cell 5.6393 cubic, Na1 (0,0,0), Cl2 (0,1/2,0): 1.19755, 61.994, {Na: 1, Cl: 3};
// anatase: cell 3.785 3.785 9.514, Ti (0,0,0), O (0,0,0.2066): 1.94624, 75.943, {Ti: 2, O: 4}.
TEST(ContentFollows, FormulaUnitAfterTheGroupOfAReadStructure) {
    struct Case {
        std::string file, group, formula, z, content, cif_z;
        double density, f000;
    };
    const Case cases[] = {
        {"NaCl.cif", "P m -3 m", "Na1 Cl3", "1", "Na     1.00 Cl     3.00", "1.0", 1.19755, 61.994},
        {"TiO2_anatase.cif", "P 42/m n m", "Ti1 O2", "2", "Ti     2.00 O     4.00", "2.0", 1.94624, 75.943},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunFolderWithEmptySettings dir;
        dir.write(c.file, real_cif(c.file));
        const RunResult r =
            dir.run({}, "ACTA\nREAD_CIF " + c.file + "\nSPGR " + c.group + "\nWAVE 0.71073\nWRITE_CHEM\nMU\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const Figures a = figures_of(r.out);
        EXPECT_EQ(a.formula, c.formula);
        EXPECT_EQ(a.z, c.z);
        EXPECT_EQ(a.content, c.content);
        EXPECT_NEAR(number(a.density), c.density, 0.002 * c.density) << a.density;
        EXPECT_NEAR(number(a.f000), c.f000, 0.1) << a.f000;
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", "[\"" + c.formula + "\"]"},
                                        {"_chemical_formula_weight", "[\"" + a.weight + "\"]"},
                                        {"_cell_formula_units_z", "[\"" + c.cif_z + "\"]"},
                                        {"_exptl_crystal_density_diffrn", "[\"" + a.density + "\"]"},
                                        {"_exptl_crystal_f_000", "[\"" + a.f000.substr(0, a.f000.find(' ')) + "\"]"}});
    }
}

// The cell of a P4P file (a monoclinic cell of 541.80 A3, its orientation matrix of that cell)
// given to a read structure, by CELL or READ_P4P: the density is anatase's Z 4 TiO2 in the new
// cell, as CELL with the numbers gives it, in the panel and the session CIF, and the formula
// stays the content's, the P4P's formula text said as not taken. cctbx:
// uctbx.unit_cell((7.1234, 8.2345, 9.3456, 90, 98.76, 90)).volume() = 541.7961; tiny_pse
// weights Ti 47.867, O 15.9994 give 79.881, so 4 x 79.881 / (0.602214076 x 541.7961) = 0.97930.
TEST(ContentFollows, DensityAfterTheCellOfAP4PFile) {
    const std::string p4p = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/monoclinic_542.p4p");
    const auto run = [&](const std::string& cell) {
        RunFolderWithEmptySettings dir;
        dir.write("TiO2_anatase.cif", real_cif("TiO2_anatase.cif"));
        dir.write("monoclinic_542.p4p", p4p);
        const RunResult r = dir.run({}, "ACTA\nREAD_CIF TiO2_anatase.cif\n" + cell + "\nWRITE_CHEM\nxx\n");
        EXPECT_EQ(r.status, 0) << r.out;
        return std::make_pair(r, cif_reader::read(dir.file("mirvante.cif")));
    };
    const auto [typed, typed_cif] = run("CELL 7.1234 8.2345 9.3456 90 98.76 90");
    const Figures t = figures_of(typed.out);
    EXPECT_EQ(t.density, "0.979") << typed.out;
    EXPECT_NEAR(number(t.density), 0.97930, 0.002 * 0.97930);
    for (const char* road : {"CELL monoclinic_542.p4p", "READ_P4P monoclinic_542.p4p"}) {
        SCOPED_TRACE(road);
        const auto [from_p4p, cif] = run(road);
        const Figures p = figures_of(from_p4p.out);
        EXPECT_EQ(p.formula, "Ti1 O2");
        EXPECT_EQ(p.z, "4");
        EXPECT_EQ(p.density, t.density) << from_p4p.out;
        EXPECT_EQ(p.weight, t.weight);
        EXPECT_NE(from_p4p.out.find("  > The formula of the P4P file (C12 H10 N2 O) is not taken: the cell content in "
                                    "use stays (Ti1 O2)"),
                  std::string::npos)
            << from_p4p.out;
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", R"(["Ti1 O2"])"},
                                        {"_exptl_crystal_density_diffrn", R"(["0.979"])"}});
        EXPECT_EQ(cif.values.at("_exptl_crystal_density_diffrn"), typed_cif.values.at("_exptl_crystal_density_diffrn"));
    }
}

namespace {

std::string real_shelx(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/" + name);
}

}  // namespace

// An atom typed after a structure read joins the content: the formula unit (over the Z the file
// gave), its weight, the density and the electrons of the panel and of the session CIF are those
// of the atoms with it, beside the F(000) and mu that count it; a species the file gives only by
// its content (thpp's hydrogen atoms, in its UNIT card alone) stays; a later cell takes the new
// weight. Reference figures of the combined model, by cctbx:
//   cs = crystal.symmetry(unit_cell=cell, space_group_symbol="P 42/m n m")
//   xs = xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer(
//            [xray.scatterer(label=l, site=xyz, scattering_type=t) for ...]))
//   xs.crystal_density(), xs.f_000(), xs.unit_cell_content()
// rutile (4.593 4.593 2.959), Ti (0,0,0), O (0.3051,0.3051,0), with Li (0,1/2,0): 4.9882,
// 87.925, {Ti: 2, O: 4, Li: 4}; in the cell 4.7 4.7 3.1: 4.5470; with O (0.1,0.2,0.3) instead:
// 11.0588, 203.939, {Ti: 2, O: 20}. thpp: its UNIT card C40 H40 F8 N16 and four F of a general
// site, C40 H40 F12 N16: sum of n x tiny_pse atomic_number() 500, of n x weight() / Z 243.212,
// and over uctbx.unit_cell((6.9196, 14.5749, 9.7248, 90, 90.637, 90)).volume() = 980.7096 the
// density 1.64723. NaCl (5.6393 cubic, F m -3 m, Na (0,0,0), Cl (1/2,1/2,1/2)) with Fe
// (0.1,0.2,0.3): 51.8023, {Na: 4, Cl: 4, Fe: 96}, and the sum of atomic numbers 2608. An ion type
// counts as its element in every figure (Fe3+ as Fe, O-2 as O, F-1 as F), the content keeping
// its species apart.
TEST(ContentFollows, AtomTypedAfterAStructureRead) {
    struct Case {
        std::string file, text, atom, cell, formula, content;
        double density, f000;
    };
    const Case cases[] = {
        {"TiO2_rutile.cif", real_cif("TiO2_rutile.cif"), "ATOM Li1 Li 0 0.5 0", "", "Ti1 O2 Li2",
         "Ti     2.00 O     4.00 LI     4.00", 4.9882, 87.925},
        {"TiO2_rutile.cif", real_cif("TiO2_rutile.cif"), "ATOM Li1 Li 0 0.5 0", "CELL 4.7 4.7 3.1 90 90 90",
         "Ti1 O2 Li2", "Ti     2.00 O     4.00 LI     4.00", 4.5470, 87.925},
        {"TiO2_rutile.cif", real_cif("TiO2_rutile.cif"), "ATOM O2 O 0.1 0.2 0.3", "", "Ti1 O10",
         "Ti     2.00 O    20.00", 11.0588, 203.939},
        {"thpp.ins", real_shelx("thpp.ins"), "ATOM F9 F 0.1 0.2 0.3", "", "C10 H10 F3 N4",
         "C    40.00 H    40.00 F    12.00 N    16.00", 1.64723, 500.0},
        {"NaCl.cif", real_cif("NaCl.cif"), "ATOM Fe1 Fe 0.1 0.2 0.3", "", "Na1 Cl1 Fe24",
         "Na     4.00 Cl     4.00 FE    96.00", 51.8023, 2608.0},
        {"NaCl.cif", real_cif("NaCl.cif"), "ATOM Fe1 Fe3+ 0.1 0.2 0.3", "", "Na1 Cl1 Fe24",
         "Na     4.00 Cl     4.00 FE3+    96.00", 51.8023, 2608.0},
        {"TiO2_rutile.cif", real_cif("TiO2_rutile.cif"), "ATOM O9 O-2 0.1 0.2 0.3", "", "Ti1 O10",
         "Ti     2.00 O     4.00 O-2    16.00", 11.0588, 203.939},
        {"thpp.ins", real_shelx("thpp.ins"), "ATOM F9 F-1 0.1 0.2 0.3", "", "C10 H10 F3 N4",
         "C    40.00 H    40.00 F    12.00 N    16.00", 1.64723, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.atom + " " + c.cell);
        RunFolderWithEmptySettings dir;
        dir.write(c.file, c.text);
        const std::string read = c.file.ends_with(".cif") ? "READ_CIF " : "READ_INS ";
        const RunResult r = dir.run({}, "ACTA\n" + read + c.file + "\n" + c.atom + "\n" +
                                            (c.cell.empty() ? "" : c.cell + "\n") + "WAVE 0.71073\nWRITE_CHEM\nMU\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const Figures a = figures_of(r.out);
        EXPECT_EQ(a.formula, c.formula);
        EXPECT_EQ(a.content, c.content);
        EXPECT_NEAR(number(a.density), c.density, 0.001 * c.density) << a.density;
        EXPECT_NEAR(number(a.f000), c.f000, 0.1) << a.f000;
        // The electrons of the formula unit are those of F(000) over Z.
        const double z = number(a.z);
        EXPECT_NEAR(number(last_value(r.out, ". total number of electrons")), std::round(c.f000 / z), 1.0);
        const std::string cif = dir.file("mirvante.cif");
        EXPECT_TRUE(IsValidCif(cif));
        const cif_reader::Reading read_back = cif_reader::read(cif);
        if (read_back.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(read_back, {{"_chemical_formula_sum", "[\"" + c.formula + "\"]"},
                                              {"_chemical_formula_weight", "[\"" + a.weight + "\"]"},
                                              {"_exptl_crystal_density_diffrn", "[\"" + a.density + "\"]"},
                                              {"_exptl_crystal_f_000", "[\"" + a.f000.substr(0, a.f000.find(' ')) + "\"]"}});
    }
}

// A Z typed after an atom keeps every atom in the content: rutile with its Li, then the Z it has,
// gives F(000) 88 (cctbx 87.925, above) and four Li in the UNIT card beside the Li site.
TEST(ContentFollows, ZAfterATypedAtomKeepsIt) {
    RunFolderWithEmptySettings dir;
    dir.write("TiO2_rutile.cif", real_cif("TiO2_rutile.cif"));
    const RunResult r =
        dir.run({}, "READ_CIF TiO2_rutile.cif\nATOM Li1 Li 0 0.5 0\nZUNIT 2\nWAVE 0.71073\nMU\nWRITE_CHEM\nCREATE_INS\nxx\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const Figures a = figures_of(r.out);
    EXPECT_EQ(a.f000, "88.0 e-");
    EXPECT_EQ(a.formula, "Ti1 O2 Li2");
    EXPECT_EQ(cards(dir.text("TiO2_rutile_CIF.INS"), {"SFAC", "UNIT"}),
              (std::vector<std::string>{"SFAC  Ti     O      Li", "UNIT 2 4 4"}));
}

// A content typed before the atoms stands as given in the panel, F(000) and the files alike, and
// a species of the atoms it does not name joins it with what the atoms put in the cell: C8 H16
// O4 typed, then a C and an N atom in P 1 (F(000) 8 x 6 + 16 + 4 x 8 + 7 = 103).
TEST(ContentFollows, TypedContentStandsBesideTypedAtoms) {
    for (const std::string content : {"CONT C 8 H 16 O 4\n", "SFAC C H O\nUNIT 8 16 4\n"}) {
        SCOPED_TRACE(content);
        RunFolderWithEmptySettings dir;
        const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nSPGR P 1\nWAVE 0.71073\n" + content +
                                            "ATOM C1 C 0.1 0.2 0.3\nATOM N1 N 0.2 0.2 0.3\nMU\nCREATE_INS\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(figures_of(r.out).f000, "103.0 e-");
        EXPECT_EQ(cards(dir.text("mirvante.ins"), {"SFAC", "UNIT"}),
                  (std::vector<std::string>{"SFAC  C      H      O      N", "UNIT 8 16 4 1"}));
    }
}

// A typed species is the file's when it names the same element, whatever the case of the typed
// line: every species of the cell content is named and counted once, in the listing's cell
// content and reduced formula, the formula, the MU table and the SFAC card of CREATE_INS (and of
// the instruction file written after the PCR file is read back). cctbx's unit_cell_content() of
// the combined model (the calls above): NaCl (5.6393 cubic, F m -3 m) with Na (1/4,1/4,1/4)
// {Na: 12, Cl: 4}; with Cl (1/4,1/4,1/4) in P 1 {Na: 1, Cl: 2}; rutile with Ti (1/2,1/2,1/2)
// {Ti: 4, O: 4}.
TEST(ContentFollows, TypedSpeciesIsTheFilesSpecies) {
    struct Case {
        std::string file, lines, formula;
        std::vector<std::string> cards;
        std::string reduced;
    };
    const Case cases[] = {
        {"NaCl.cif", "ATOM NA2 Na 0.25 0.25 0.25\nLST_ATOMS\n", "Na3 Cl1", {"SFAC  Na     Cl", "UNIT 12 4"}, "Cl1 Na3"},
        {"NaCl.cif", "ATOM Cl3 Cl 0.25 0.25 0.25\nSPGR P 1\n", "Na1 Cl2", {"SFAC  Na     Cl", "UNIT 1 2"}, ""},
        {"TiO2_rutile.cif", "ATOM Ti2 Ti 0.5 0.5 0.5\n", "Ti2 O2", {"SFAC  Ti     O", "UNIT 4 4"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.lines);
        RunFolderWithEmptySettings dir;
        dir.write(c.file, real_cif(c.file));
        const std::string stem = c.file.substr(0, c.file.find('.'));
        const RunResult r = dir.run({}, "READ_CIF " + c.file + "\n" + c.lines +
                                            "WAVE 0.71073\nMU\nWRITE_CHEM\nCREATE_INS\nCREATE_PCR\nREAD_PCR " + stem +
                                            "_.pcr\nCREATE_INS\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(figures_of(r.out).formula, c.formula);
        EXPECT_EQ(cards(dir.text(stem + "_CIF.INS"), {"SFAC", "UNIT"}), c.cards);
        // (The PCR file's occupancies have five decimals: its counts are not whole.)
        EXPECT_EQ(cards(dir.text(stem + "__PCR.INS"), {"SFAC"}), std::vector<std::string>{c.cards[0]});
        if (!c.reduced.empty()) {
            EXPECT_EQ(last_value(r.out, "Reduced chemical formula (deduced from structural model)"), c.reduced);
            EXPECT_EQ(r.out.find("occuped by              atom"), std::string::npos) << r.out;
        }
        // One row of the MU table for each species ("    Ti            22        4.00 ..."),
        // whatever its case.
        std::string mu = r.out.substr(r.out.find("Input command: MU"));
        mu = mu.substr(0, mu.find("Input command: WRITE_CHEM"));
        for (const std::string species : {"NA", "CL", "TI", "O"}) {
            int rows = 0;
            for (std::string line : test_support::lines_of(mu)) {
                for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                const std::string head = "    " + species + " ";
                if (line.compare(0, head.size(), head) != 0) continue;
                const std::size_t next = line.find_first_not_of(' ', head.size());
                if (next != std::string::npos && std::isdigit(static_cast<unsigned char>(line[next])) != 0 &&
                    line.find('.', next) > line.find(' ', next))
                    ++rows;
            }
            EXPECT_LE(rows, 1) << species << "\n" << mu;
        }
    }
}

// The keyword file written after an atom typed on a read structure holds the content the atoms
// make, and run, gives the same formula unit, weight and F(000) (rutile with its Li, above).
TEST(ContentFollows, KeywordFileOfATypedAtomGivesItsContentBack) {
    RunFolderWithEmptySettings dir;
    dir.write("TiO2_rutile.cif", real_cif("TiO2_rutile.cif"));
    const std::string tail = "WAVE 0.71073\nMU\nWRITE_CHEM\n";
    const RunResult r = dir.run({}, "READ_CIF TiO2_rutile.cif\nATOM Li1 Li 0 0.5 0\n" + tail + "CREATE_CFL\nxx\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string cfl = dir.text("TiO2_rutile_CIF.CFL");
    EXPECT_EQ(cards(cfl, {"SFAC", "UNIT"}),
              (std::vector<std::string>{"SFAC  Ti     O      Li", "UNIT     2.0    4.0    4.0"}));
    dir.write("again.cfl", cfl + tail + "END\n");
    const RunResult back = dir.run({"again.cfl"}, "");
    const Figures a = figures_of(r.out), b = figures_of(back.out);
    EXPECT_EQ(b.formula, a.formula);
    EXPECT_EQ(b.weight, a.weight);
    EXPECT_EQ(b.f000, a.f000);
    EXPECT_EQ(a.f000, "88.0 e-");
}

// A formula typed (CHEM) beside typed atoms of a species it does not name, and Z: the order of
// the lines does not change the content. In P 1, C6 H6 with Z 2 is C12 H12 in the cell beside
// the one or two Cl atoms typed: C6 H6 Cl0.50 (cctbx tiny_pse weights: 95.840) or C6 H6 Cl1
// (113.566), F(000) 6 x 12 + 12 + 17 n. A second atom of the joined species joins it too, as it
// does a content per cell (CONT C 8 H 16 O 4 beside two Cl: 247.118, F(000) 96 + 16 + 32 + 34 = 130).
TEST(ContentFollows, FormulaBesideTypedAtomsInEitherOrderOfZ) {
    const std::string cl1 = "ATOM Cl1 Cl 0.1 0.2 0.3\n", cl2 = "ATOM Cl2 Cl 0.3 0.2 0.3\n";
    struct Case {
        std::string lines, formula, weight, f000;
        std::vector<std::string> cards;
    };
    const Case cases[] = {
        {"CHEM C6 H6\n" + cl1 + "ZUNIT 2\n", "C6 H6 Cl0.50", "95.84", "101.0 e-", {"SFAC  C      H      Cl", "UNIT 12 12 1"}},
        {"CHEM C6 H6\nZUNIT 2\n" + cl1, "C6 H6 Cl0.50", "95.84", "101.0 e-", {"SFAC  C      H      Cl", "UNIT 12 12 1"}},
        {"ZUNIT 2\nCHEM C6 H6\n" + cl1, "C6 H6 Cl0.50", "95.84", "101.0 e-", {"SFAC  C      H      Cl", "UNIT 12 12 1"}},
        {"CHEM C6 H6\n" + cl1 + cl2 + "ZUNIT 2\n", "C6 H6 Cl1", "113.57", "118.0 e-", {"SFAC  C      H      Cl", "UNIT 12 12 2"}},
        {"CHEM C6 H6\nZUNIT 2\n" + cl1 + cl2, "C6 H6 Cl1", "113.57", "118.0 e-", {"SFAC  C      H      Cl", "UNIT 12 12 2"}},
        {"ZUNIT 1\nCONT C 8 H 16 O 4\n" + cl1 + cl2, "C8 H16 O4 Cl2", "247.12", "130.0 e-",
         {"SFAC  C      H      O      Cl", "UNIT 8 16 4 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        RunFolderWithEmptySettings dir;
        const RunResult r = dir.run({}, "ACTA\nCELL 10 10 10 90 90 90\nSPGR P 1\nWAVE 0.71073\n" + c.lines +
                                            "WRITE_CHEM\nMU\nCREATE_INS\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const Figures a = figures_of(r.out);
        EXPECT_EQ(a.formula, c.formula);
        EXPECT_EQ(a.weight, c.weight);
        EXPECT_EQ(a.f000, c.f000);
        EXPECT_EQ(cards(dir.text("mirvante.ins"), {"SFAC", "UNIT"}), c.cards);
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", "[\"" + c.formula + "\"]"},
                                        {"_chemical_formula_weight", "[\"" + c.weight + "\"]"},
                                        {"_exptl_crystal_f_000", "[\"" + c.f000.substr(0, c.f000.find(' ')) + "\"]"}});
    }
}

// A group typed after a CIF that gives Z: the content, Z, F(000), density and UNIT card follow
// the atoms in the group in use, whatever the charges and order of the file's species beside
// its formula's (CaTiO3's Ti4+ Ca2+ O2-, lidocaine-menthol's O and N atoms after its formula's
// N2 O2). cctbx, the CIF's atoms in P 1 (their types as their elements):
//   xs0 = iotbx.cif.reader(file_path=name).build_crystal_structures().values()[0]
//   xs = xray.structure(crystal_symmetry=crystal.symmetry(unit_cell=xs0.unit_cell(),
//            space_group_symbol="P 1"), scatterers=xs0.scatterers())
//   xs.crystal_density(), xs.f_000(), xs.unit_cell_content()
// CaTiO3 0.8909, 57.96, {Ca: 1, O: 2, Ti: 1}; BaTiO3 5.6044, 93.95, {Ba: 1, O: 2, Ti: 1};
// lidocainementhol 0.2599, 216.0, {C: 24, H: 42, N: 2, O: 2}.
TEST(ContentFollows, GroupAfterACifThatGivesZ) {
    struct Case {
        std::string file, formula, z, unit;
        double density, f000;
    };
    const Case cases[] = {
        {"CaTiO3.cif", "Ca1 O2 Ti1", "1", "UNIT 1 2 1", 0.8909, 57.96},
        {"BaTiO3.cif", "Ba1 O2 Ti1", "1", "UNIT 1 2 1", 5.6044, 93.95},
        {"lidocainementhol.cif", "C24 H42 N2 O2", "1", "UNIT 24 42 2 2", 0.2599, 216.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunFolderWithEmptySettings dir;
        dir.write(c.file, real_cif(c.file));
        const RunResult r =
            dir.run({}, "ACTA\nREAD_CIF " + c.file + "\nSPGR P 1\nWAVE 0.71073\nWRITE_CHEM\nMU\nCREATE_INS\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const Figures a = figures_of(r.out);
        EXPECT_EQ(a.formula, c.formula);
        EXPECT_EQ(a.z, c.z);
        EXPECT_NEAR(number(a.density), c.density, 0.002 * c.density) << a.density;
        EXPECT_NEAR(number(a.f000), c.f000, 0.1) << a.f000;
        const std::string stem = c.file.substr(0, c.file.find('.'));
        EXPECT_EQ(cards(dir.text(stem + "_CIF.INS"), {"UNIT"}), std::vector<std::string>{c.unit});
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", "[\"" + c.formula + "\"]"},
                                        {"_exptl_crystal_density_diffrn", "[\"" + a.density + "\"]"},
                                        {"_exptl_crystal_f_000", "[\"" + a.f000.substr(0, a.f000.find(' ')) + "\"]"}});
    }
}

// A species typed atoms brought into a content given apart from them (thpp's UNIT card,
// caffeine's formula, CONT, CHEM) counts what those atoms put in the cell in the group held,
// SPGR after the atom as before it, the rest of the content staying as given; brucite's content,
// its sites', follows them whole. Half an Fe3+ on a general site is 2 in P 1 21/n 1, 9 in R 3 c
// and 0.5 in P 1; cctbx:
//   cs = crystal.symmetry(unit_cell=cell, space_group_symbol=group)
//   xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer([xray.scatterer(
//       label="X1", site=(0.1, 0.2, 0.3), occupancy=0.5, scattering_type="Fe3+")])).unit_cell_content()
// and the content's F(000) and density, sum n x tiny_pse.table(e).atomic_number() and
// sum n x tiny_pse.table(e).weight() / (0.602214076 x uctbx.unit_cell(cell).volume()) (an ion
// counting as its element): thpp C40 H40 F8 N16 Fe0.5 477, 1.56584 (with Fe2: 516, 1.70768);
// caffeine C48 H60 N24 O12 Fe0.5 625, 1.48638; brucite's sites in P 1 with the Fe, H1 Mg1 O1
// Fe0.5, 34, 2.81078.
TEST(ContentFollows, SpeciesOfTypedAtomsAfterAGroup) {
    const std::string fe = "ATOM X1 Fe3+ 0.1 0.2 0.3 0.5 0.5\n", p1 = "SPGR P 1\n";
    const std::string thpp_content = "C    40.00 H    40.00 F     8.00 N    16.00 FE3+     0.50";
    struct Case {
        std::string file, text, lines, content, ins, unit;
        double density, f000;
    };
    const Case cases[] = {
        {"thpp.ins", real_shelx("thpp.ins"), "", thpp_content, "mirvante.ins", "UNIT 40 40 8 16 0.5", 1.56584, 477.0},
        {"thpp.ins", real_shelx("thpp.ins"), "CONT C 40 H 40 F 8 N 16\n", thpp_content, "mirvante.ins",
         "UNIT 40 40 8 16 0.5", 1.56584, 477.0},
        {"thpp.ins", real_shelx("thpp.ins"), "CHEM C10 H10 F2 N4\n", thpp_content, "mirvante.ins",
         "UNIT 40 40 8 16 0.5", 1.56584, 477.0},
        {"caffeine.cif", real_cif("caffeine.cif"), "", "C    48.00 H    60.00 N    24.00 O    12.00 FE3+     0.50",
         "caffeine_CIF.INS", "UNIT 48 60 24 12 0.5", 1.48638, 625.0},
        {"brucite.cif",
         test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/archive_build/brucite_wavelength_esd.cif"), "",
         "H     1.00 Mg     1.00 O     1.00 FE3+     0.50", "brucite_CIF.INS", "UNIT 1 1 1 0.5", 2.81078, 34.0},
    };
    for (const Case& c : cases) {
        for (const std::string& order : {fe + p1, p1 + fe}) {
            SCOPED_TRACE(c.file + "\n" + c.lines + order);
            RunFolderWithEmptySettings dir;
            dir.write(c.file, c.text);
            const std::string read = c.file.ends_with(".cif") ? "READ_CIF " : "READ_INS ";
            const RunResult r = dir.run({}, "ACTA\n" + read + c.file + "\n" + c.lines + order +
                                                "WAVE 0.71073\nWRITE_CHEM\nMU\nCREATE_INS\nxx\n");
            ASSERT_EQ(r.status, 0) << r.out;
            const Figures a = figures_of(r.out);
            EXPECT_EQ(a.content, c.content);
            EXPECT_NEAR(number(a.density), c.density, 0.001 * c.density) << a.density;
            EXPECT_NEAR(number(a.f000), c.f000, 0.1) << a.f000;
            EXPECT_EQ(cards(dir.text(c.ins), {"UNIT"}), std::vector<std::string>{c.unit});
            const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
            if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
            cif_reader::expect_values(cif, {{"_chemical_formula_weight", "[\"" + a.weight + "\"]"},
                                            {"_exptl_crystal_density_diffrn", "[\"" + a.density + "\"]"},
                                            {"_exptl_crystal_f_000", "[\"" + a.f000.substr(0, a.f000.find(' ')) + "\"]"}});
        }
    }
}

// A file's atom whose type names no element (paracetamol's water oxygen typed Xx) is counted as
// the file's reading counts it, and an atom typed after the read leaves no figure of the content
// before it and reads no element the table lacks (the sanitizer build's index -1):
// - beside the file's formula, which the content is, the Xx atoms join the content as no species
//   of their own (said): the typed C makes the formula C9 H11 N1 O3 in the panel and the session
//   CIF, F(000) 384 and density 1.49656 (cctbx: C36 H44 N4 O12 with tiny_pse weights over
//   uctbx.unit_cell((4.5039, 10.5391, 17.048, 90, 96.399, 90)).volume() = 804.1768, as above);
// - without a formula the content is the sites', Xx a species of it, as the read counts it: the
//   identification names it and no formula, density or F(000) is given.
TEST(ContentFollows, AtomTypedBesideAFileTypeOfNoElement) {
    const std::string text = test_support::changed_text(real_cif("paracetamol_monomethanolate.cif"),
                                                        "0.0283(5) Uani d . 1 . . O", "0.0283(5) Uani d . 1 . . Xx");
    ASSERT_FALSE(text.empty());
    const std::string without_formula = test_support::changed_text(text, "_chemical_formula_sum", "_chemical_formula_analytical");
    ASSERT_FALSE(without_formula.empty());
    for (const bool formula : {true, false}) {
        SCOPED_TRACE(formula ? "with its formula" : "without a formula");
        RunFolderWithEmptySettings dir;
        dir.write("xx.cif", formula ? text : without_formula);
        const RunResult r =
            dir.run({}, "ACTA\nREAD_CIF xx.cif\nATOM C10 C 0.1 0.2 0.3\nWAVE 0.71073\nWRITE_CHEM\nMU\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string cif = dir.file("mirvante.cif");
        EXPECT_TRUE(IsValidCif(cif));
        const cif_reader::Reading read = cif_reader::read(cif);
        const Figures a = figures_of(r.out);
        if (formula) {
            EXPECT_NE(r.out.find("     !! Xx names no chemical element: its atoms are not counted in the cell content !!"),
                      std::string::npos)
                << r.out;
            EXPECT_EQ(a.formula, "C9 H11 N1 O3");
            EXPECT_EQ(a.content, "C    36.00 H    44.00 N     4.00 O    12.00");
            EXPECT_EQ(a.f000, "384.0 e-");
            EXPECT_NEAR(number(a.density), 1.49656, 0.001);
            if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
            cif_reader::expect_values(read, {{"_chemical_formula_sum", R"(["C9 H11 N1 O3"])"},
                                             {"_chemical_formula_weight", "[\"" + a.weight + "\"]"},
                                             {"_exptl_crystal_density_diffrn", "[\"" + a.density + "\"]"},
                                             {"_exptl_crystal_f_000", R"(["384.0"])"}});
        } else {
            EXPECT_NE(r.out.find("     !!! Xx: incorrect atomic symbol !!!"), std::string::npos) << r.out;
            EXPECT_EQ(a.formula, "?");
            EXPECT_TRUE(a.f000.empty()) << a.f000;
            if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
            for (const char* name : {"_chemical_formula_sum", "_exptl_crystal_density_diffrn", "_exptl_crystal_f_000"})
                EXPECT_EQ(read.values.count(name), 0u) << name << "\n" << read.out;
        }
    }
}
