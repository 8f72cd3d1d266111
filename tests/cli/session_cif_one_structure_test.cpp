// The output CIF of a session is one structure whatever the session did to it: cctbx and gemmi
// read from it a symbol that alone gives the operators listed, atoms that hold Z times the
// formula, the density and F(000) of those atoms in its cell, the cell the session printed
// last and the wavelength in use. While a transformation leaves the atoms or the group
// behind, it holds the cell and its content with no group and no atoms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using Content = std::map<std::string, double>;

// The structures the sessions read, under the names the sessions give them.
void write_structures(test_support::RunFolder& dir) {
    const std::string data = std::string(MIRVANTE_TEST_DATA) + "/cif/";
    for (const auto& [name, fixture] : std::map<std::string, std::string>{{"imma.cif", "BaIn2_Imma.cif"},
                                                                          {"te.cif", "Te_P3221.cif"},
                                                                          {"cryolite.cif", "cryolite_P21n.cif"},
                                                                          {"spinel.cif", "spinel_partly_inverse.cif"}})
        dir.write(name, test_support::read_file(data + fixture));
}

// Runs "ACTA", the script and "END"; the path of the CIF it leaves (empty, and failed, when
// it leaves none that is CIF).
std::string session(test_support::RunFolderWithEmptySettings& dir, const std::string& script) {
    write_structures(dir);
    const test_support::RunResult r = dir.run({}, "ACTA\n" + script + "END\n");
    EXPECT_EQ(r.status, 0) << r.out;
    if (!dir.has("mirvante.cif")) {
        ADD_FAILURE() << "no mirvante.cif\n" << r.out;
        return {};
    }
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    return dir.file("mirvante.cif");
}

// The first value of a data name, or nothing when the reader read none.
std::optional<std::string> text_of(const cif_reader::Reading& r, const std::string& name) {
    const std::vector<std::string> t = cif_reader::texts(r, name);
    if (t.empty()) return std::nullopt;
    return t.front();
}

// A number the CIF gives (without its su); NaN when it gives none.
double number_of(const cif_reader::Reading& r, const std::string& name) {
    const std::optional<std::string> t = text_of(r, name);
    return t ? std::strtod(t->c_str(), nullptr) : std::nan("");
}

// Z times the formula the CIF gives, element by element.
Content formula_content(const cif_reader::Reading& r) {
    Content c;
    const double z = number_of(r, "_cell_formula_units_z");
    const std::string formula = text_of(r, "_chemical_formula_sum").value_or("");
    static const std::regex word("([A-Z][a-z]?)([0-9.]*)");
    for (auto it = std::sregex_iterator(formula.begin(), formula.end(), word); it != std::sregex_iterator(); ++it)
        c[(*it)[1]] += z * ((*it)[2].length() > 0 ? std::stod((*it)[2]) : 1.0);
    return c;
}

Content scaled(const std::vector<std::pair<std::string, double>>& counts, double by) {
    Content c;
    for (const auto& [element, n] : counts) c[element] = n * by;
    return c;
}

void expect_same_content(const Content& got, const Content& want) {
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [element, n] : want) {
        ASSERT_TRUE(got.count(element)) << element;
        EXPECT_NEAR(got.at(element), n, 1e-3) << element;
    }
}

void expect_cell(const cif_reader::Reading& r, const std::array<double, 6>& cell) {
    const char* names[6] = {"_cell_length_a",   "_cell_length_b",  "_cell_length_c",
                            "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(number_of(r, names[i]), cell[static_cast<std::size_t>(i)], 1e-4) << names[i];
}

// The data names of a group, of atoms or of the geometry between them.
std::vector<std::string> structure_names(const cif_reader::Reading& r) {
    std::vector<std::string> names;
    for (const auto& [name, values] : r.values)
        for (const char* family : {"_space_group_", "_symmetry_", "_atom_site_", "_geom_"})
            if (name.rfind(family, 0) == 0) names.push_back(name);
    return names;
}

}  // namespace

// Each session ends with a whole structure: the CIF is that structure as cctbx builds it.
TEST(SessionCifOneStructure, TheStructureTheSessionEndsWith) {
    struct Case {
        std::string name, script;
        std::array<double, 6> cell;  // as the session printed it last
        std::string wavelength;      // in use ("" for none)
    };
    const std::vector<Case> cases = {
        {"imma read alone", "READ_CIF imma.cif\n", {5.2204, 8.52, 8.504, 90, 90, 90}, "0.70932"},
        // The angle of 90.278 goes to gamma, where the file wrote 90, and to alpha after a
        // second permutation.
        {"cryolite, MAT c,a,b", "READ_CIF cryolite.cif\nMAT 0 0 1 1 0 0 0 1 0\n", {7.756, 5.402, 5.596, 90, 90, 90.278}, ""},
        {"cryolite, MAT c,a,b twice", "READ_CIF cryolite.cif\nMAT 0 0 1 1 0 0 0 1 0\nMAT 0 0 1 1 0 0 0 1 0\n",
         {5.596, 7.756, 5.402, 90.278, 90, 90}, ""},
        // Origin choice 2 of F d -3 m: the symbol says so.
        {"spinel, F d -3 m :2", "READ_CIF spinel.cif\n", {8.0832, 8.0832, 8.0832, 90, 90, 90}, ""},
        // The structure read after one the CIF had to give up is written whole; the
        // wavelength the first file gave goes with it (te.cif gives none), as when te.cif is
        // read alone.
        {"Te after imma and a doubling", "READ_CIF imma.cif\nMAT 2 0 0 0 1 0 0 0 1\nREAD_CIF te.cif\n",
         {4.4572, 4.4572, 5.929, 90, 90, 120}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolderWithEmptySettings dir;
        const std::string cif = session(dir, c.script);
        if (cif.empty()) continue;
        READ_WITH_INDEPENDENT_READER(reading, cif);
        const std::vector<model_reader::Model> m = model_reader::read({"cif", cif});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        // The symbol alone names the operators listed.
        const std::string symbol = text_of(reading, "_space_group_name_h-m_alt").value_or("?");
        const std::vector<model_reader::Model> named = model_reader::read({"symbol", symbol});
        ASSERT_EQ(named[0].status, 0) << symbol << "\n" << named[0].text;
        EXPECT_EQ(named[0].ops, m[0].ops) << symbol;
        // The atoms hold Z times the formula, and give the density and F(000) written.
        expect_same_content(scaled(m[0].content, 1.0), formula_content(reading));
        EXPECT_NEAR(number_of(reading, "_exptl_crystal_density_diffrn"), m[0].atoms_density, 2e-3);
        EXPECT_NEAR(number_of(reading, "_exptl_crystal_f_000"), m[0].f000, 5e-3 * m[0].f000);
        expect_cell(reading, c.cell);
        EXPECT_EQ(text_of(reading, "_diffrn_radiation_wavelength").value_or(""), c.wavelength);
    }
}

// A transformation the atoms (a doubled cell) or the group (a three-fold axis turned along a)
// cannot follow: the CIF keeps the new cell with its content, Z, density and F(000) and the
// wavelength, as the same crystal read alone gives them, and no group, no atoms and no bonds.
TEST(SessionCifOneStructure, NoGroupAndNoAtomsWhileTheyCannotFollow) {
    struct Case {
        std::string name, read, transformation;
        std::array<double, 6> cell;
        double volumes;  // the new cell over the old one
        std::string wavelength;
    };
    const std::vector<Case> cases = {
        // The bonds CONN wrote go with the atoms.
        {"imma, a doubled", "READ_CIF imma.cif\nCONN\n", "MAT 2 0 0 0 1 0 0 0 1\n", {10.4408, 8.52, 8.504, 90, 90, 90}, 2.0,
         "0.70932"},
        {"Te, MAT c,a,b", "READ_CIF te.cif\n", "MAT 0 0 1 1 0 0 0 1 0\n", {5.929, 4.4572, 4.4572, 120, 90, 90}, 1.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolderWithEmptySettings alone, moved;
        const std::string first = session(alone, c.read), cif = session(moved, c.read + c.transformation);
        if (first.empty() || cif.empty()) continue;
        READ_WITH_INDEPENDENT_READER(reading, cif);
        const std::vector<model_reader::Model> m = model_reader::read({"cif", first, "cif", cif});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        // cctbx parses the file and finds no structure in it.
        EXPECT_EQ(m[1].status, 2);
        EXPECT_NE(m[1].text.find("no data block with atoms"), std::string::npos) << m[1].text;
        EXPECT_EQ(structure_names(reading), std::vector<std::string>()) << reading.out;
        expect_cell(reading, c.cell);
        expect_same_content(formula_content(reading), scaled(m[0].content, c.volumes));
        EXPECT_NEAR(number_of(reading, "_exptl_crystal_density_diffrn"), m[0].atoms_density, 2e-3);
        EXPECT_NEAR(number_of(reading, "_exptl_crystal_f_000"), c.volumes * m[0].f000, 5e-3 * c.volumes * m[0].f000);
        EXPECT_EQ(text_of(reading, "_diffrn_radiation_wavelength").value_or(""), c.wavelength);
    }
}

// A structure read that gives no formula, density or Z (thpp.cif, as deposited) replaces one
// that gave them (BaTiO3.cif): the CIF holds none of the first structure's content beside the
// second one's cell, as the second file read alone holds none.
TEST(SessionCifOneStructure, TheContentOfAStructureAReadReplacedGoes) {
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";
    test_support::RunFolderWithEmptySettings dir;
    dir.write("BaTiO3.cif", test_support::read_file(real + "BaTiO3.cif"));
    dir.write("thpp.cif", test_support::read_file(real + "thpp.cif"));
    const std::string first = session(dir, "READ_CIF BaTiO3.cif\nWRITE_CHEM\n");
    if (first.empty()) return;
    {
        READ_WITH_INDEPENDENT_READER(reading, first);
        EXPECT_EQ(text_of(reading, "_chemical_formula_sum").value_or(""), "Ba1 O3 Ti1");
        EXPECT_NEAR(number_of(reading, "_exptl_crystal_density_diffrn"), 6.017, 1e-3);
        EXPECT_EQ(text_of(reading, "_cell_formula_units_z").value_or(""), "1");
    }
    const std::string cif = session(dir, "READ_CIF BaTiO3.cif\nWRITE_CHEM\nREAD_CIF thpp.cif\nWRITE_CHEM\n");
    if (cif.empty()) return;
    READ_WITH_INDEPENDENT_READER(reading, cif);
    expect_cell(reading, {6.92, 14.575, 9.725, 90, 90.637, 90});
    for (const char* name : {"_chemical_formula_sum", "_chemical_formula_weight", "_exptl_crystal_density_diffrn",
                             "_cell_formula_units_z", "_exptl_crystal_f_000"}) {
        // Unknown or left out: the reader gives no value.
        EXPECT_EQ(text_of(reading, name).value_or(""), "") << name;
    }
}

// A structure read that gives no group replaces the structure before it whole: the CIF holds no
// group and no atoms of the structure read before on the new cell, only what the model holds
// (thpp's six cell items alone: the cell; a symbol the reader does not know and no operators:
// the cell and the atoms; a group without atoms: the cell and the group). The next whole
// structure is written whole, as the same structure read alone is.
TEST(SessionCifOneStructure, AReadThatGivesNoGroupLeavesNoneOfTheStructureBefore) {
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";
    const std::string rutile = test_support::read_file(real + "TiO2_rutile.cif");
    const std::string cell = "_cell_length_a 6.9196(1)\n_cell_length_b 14.5749(2)\n_cell_length_c 9.7248(1)\n"
                             "_cell_angle_alpha 90\n_cell_angle_beta 90.637(1)\n_cell_angle_gamma 90\n";
    std::string unknown = rutile;
    const std::size_t ops = unknown.find("loop_\n_symmetry_equiv_pos_as_xyz");
    ASSERT_NE(ops, std::string::npos);
    unknown.erase(ops, unknown.find("loop_", ops + 5) - ops);
    unknown.replace(unknown.find("'P 42/m n m'"), 12, "'P 42/q x y'");
    const auto place = [&](test_support::RunFolder& dir) {
        dir.write("TiO2_rutile.cif", rutile);
        dir.write("cellonly.cif", "data_cellonly\n" + cell);
        dir.write("groupnoatom.cif", "data_groupnoatom\n" + cell + "_space_group_name_H-M_alt 'P 21/n'\n");
        dir.write("unknown.cif", unknown);
    };
    const struct {
        const char* file;
        std::array<double, 6> cell;
        bool group, atoms;
    } cases[] = {
        {"cellonly.cif", {6.9196, 14.5749, 9.7248, 90, 90.637, 90}, false, false},
        {"unknown.cif", {4.593, 4.593, 2.959, 90, 90, 90}, false, true},
        {"groupnoatom.cif", {6.9196, 14.5749, 9.7248, 90, 90.637, 90}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        place(dir);
        const std::string cif = session(dir, std::string("READ_CIF TiO2_rutile.cif\nREAD_CIF ") + c.file + "\n");
        if (cif.empty()) continue;
        READ_WITH_INDEPENDENT_READER(reading, cif);
        expect_cell(reading, c.cell);
        EXPECT_EQ(text_of(reading, "_space_group_name_h-m_alt").has_value(), c.group) << reading.out;
        EXPECT_EQ(text_of(reading, "_atom_site_label").has_value(), c.atoms) << reading.out;
        const std::vector<std::string> ops_read = cif_reader::texts(reading, "_space_group_symop_operation_xyz");
        // P 21/n's four operators, never rutile's sixteen.
        EXPECT_EQ(ops_read.size(), c.group ? 4u : 0u) << reading.out;
        for (const std::string& row : cif_reader::texts(reading, "_atom_site_type_symbol"))
            EXPECT_TRUE(row == "Ti" || row == "O") << row;
        if (!c.atoms) {
            EXPECT_EQ(cif_reader::texts(reading, "_atom_site_label"), std::vector<std::string>());
        }
        const std::vector<model_reader::Model> m = model_reader::read({"cif", cif});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        // cctbx finds no structure of a group on a cell it does not fit: none at all.
        EXPECT_EQ(m[0].status, 2) << m[0].text;
    }
    // Rutile again after the read without a group: the CIF is rutile's, as rutile read alone gives it.
    test_support::RunFolderWithEmptySettings again, alone;
    place(again);
    place(alone);
    const std::string back = session(again, "READ_CIF TiO2_rutile.cif\nREAD_CIF cellonly.cif\nREAD_CIF TiO2_rutile.cif\n");
    const std::string first = session(alone, "READ_CIF TiO2_rutile.cif\n");
    if (back.empty() || first.empty()) return;
    READ_WITH_INDEPENDENT_READER(got, back);
    READ_WITH_INDEPENDENT_READER(want, first);
    EXPECT_EQ(structure_names(got), structure_names(want));
    for (const std::string& name : structure_names(want)) EXPECT_EQ(got.values.at(name), want.values.at(name)) << name;
    const std::vector<model_reader::Model> m = model_reader::read({"cif", back, "cif", first});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    EXPECT_EQ(m[0].ops, m[1].ops);
    EXPECT_EQ(m[0].sites.size(), m[1].sites.size());
}
