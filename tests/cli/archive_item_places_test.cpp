// Whole-program runs of CREATE_ARCHIVE and ARCHIVE.CIF on CIFs whose items stand where CIF lets
// them stand and where a line-by-line reading misplaces them: lines of a text field that look like
// items, loops or a block (an embedded .fcf among them), a second structure's block, a block named
// global, several items on one line, a formula as a text field. Each archive is read with the
// independent reader and compared with the archive of the same content written plainly.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using Values = std::map<std::string, std::string>;

using cif_reader::blocks_of;
using cif_reader::differences;

// The blocks of a written CIF as the independent reader reads them (none, with a failure, when it
// is no CIF).
std::vector<std::pair<std::string, Values>> read_blocks(const std::string& path) {
    EXPECT_TRUE(IsValidCif(path)) << path;
    const cif_reader::Reading reading = cif_reader::read(path);
    EXPECT_EQ(reading.status, 0) << reading.out;
    return blocks_of(reading);
}

// The lines a crystallographer's note in cu3182sup1.cif's systematic name holds: items, a block
// and a loop of atoms, which are its text.
const std::string kCuName = "_chemical_name_systematic\n;\n3-Phenyltetrahydropyrimido[4,5-<i>c</i>]pyridazine "
                            "2'-deoxyribonucleoside\n;\n";
const std::string kCuNameWithItems =
    "_chemical_name_systematic\n;\n3-Phenyltetrahydropyrimido[4,5-<i>c</i>]pyridazine 2'-deoxyribonucleoside\n"
    "_refine_ls_R_factor_gt 0.9999\n_exptl_crystal_colour red\n_diffrn_radiation_wavelength 1.5418\ndata_inside\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nX1 0.1 0.2 0.3\n;\n";

// An embedded .fcf as refinement programs give it in a details field: its items and loops are the
// field's text.
const std::string kFcfField =
    "_iucr_refine_fcf_details\n;\ndata_cu_fcf\n_shelx_refln_list_code          4\n_refine_ls_R_factor_gt 0.9999\n"
    "loop_\n _symmetry_equiv_pos_as_xyz\n 'x, y, z'\nloop_\n _atom_site_label\n _atom_site_fract_x\n"
    " _atom_site_fract_y\n _atom_site_fract_z\n Q1 0.1 0.2 0.3\nloop_\n _geom_bond_atom_site_label_1\n"
    " _geom_bond_atom_site_label_2\n _geom_bond_distance\n _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n"
    " Q1 Q2 9.999 . ?\nloop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_calc\n"
    " _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_observed_status\n   1   0   0  1.0  2.0  0.1 o\n;\n";

struct Case {
    std::string name;
    std::string plain;   // the content written plainly
    std::string placed;  // the same content as the case writes it
    std::set<std::string> aside;  // names whose values the two files give differently
    Values stated;       // values the archive of the placed file holds, as the reader reads them
};

std::vector<std::pair<std::string, Values>> archive_of(const std::string& cif, const std::vector<std::string>& words,
                                                       const std::string& input, const std::string& written,
                                                       const std::string& as) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write(as, cif);
    const test_support::RunResult r = dir.run(words, input);
    EXPECT_EQ(r.status, 0) << r.out;
    if (!dir.has(written)) {
        ADD_FAILURE() << written << " not written\n" << r.out;
        return {};
    }
    return read_blocks(dir.file(written));
}

}  // namespace

// CREATE_ARCHIVE reads the structure's own block, outside its text fields: the archive of each
// placed file is the plain file's archive.
TEST(ArchiveItemPlaces, TheArchiveTakesTheItemsOfTheStructuresBlockOutsideTextFields) {
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::string catio3 = test_support::real_cif_text("CaTiO3.cif");
    const std::string nacl = test_support::real_cif_text("NaCl.cif");
    const std::string global = "\ndata_global\n_exptl_crystal_colour 'pale yellow'\n_diffrn_radiation_wavelength 0.5\n";
    const std::vector<Case> cases = {
        {"items, a block and a loop in a text field", cu, test_support::replaced_once(cu, kCuName, kCuNameWithItems), {},
         {{"_refine_ls_r_factor_gt", R"(["0.0453"])"}, {"_exptl_crystal_colour", R"(["colourless"])"},
          {"_diffrn_radiation_wavelength", R"(["0.71073"])"}}},
        {"an embedded .fcf in its details field", cu, test_support::replaced_once(cu, "_refine_special_details", kFcfField + "_refine_special_details"),
         {}, {{"_refine_ls_r_factor_gt", R"(["0.0453"])"}}},
        // two_structures.cif: CaTiO3.cif, then BaTiO3.cif's block, which lends it nothing.
        {"a second structure's block", catio3, catio3 + "\n" + test_support::real_cif_text("BaTiO3.cif"), {},
         {{"_exptl_crystal_colour", R"([""])"}, {"_diffrn_radiation_wavelength", R"([""])"},
          {"_cell_measurement_temperature", R"([""])"}}},
        // A block named global gives the structure's block what it lacks.
        {"a block named global", catio3, catio3 + global,
         {"_exptl_crystal_colour", "_diffrn_radiation_wavelength", "_cell_measurement_wavelength"},
         {{"_exptl_crystal_colour", R"(["pale yellow"])"}, {"_diffrn_radiation_wavelength", R"(["0.5"])"}}},
        {"the formula as a text field", nacl, test_support::replaced_once(nacl, "_chemical_formula_sum 'Na Cl'\n", "_chemical_formula_sum\n;\nNa\nCl\n;\n"),
         {}, {{"_chemical_formula_sum", R"(["Na Cl"])"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.placed, c.plain);
        const auto want = archive_of(c.plain, {"CREATE_ARCHIVE", "s.cif"}, "y\n\n\n\n", "mirvante_archive.cif", "s.cif");
        const auto got = archive_of(c.placed, {"CREATE_ARCHIVE", "s.cif"}, "y\n\n\n\n", "mirvante_archive.cif", "s.cif");
        ASSERT_EQ(want.size(), 1u);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(differences(want.front().second, got.front().second, c.aside), "");
        for (const auto& [name, value] : c.stated) {
            const auto found = got.front().second.find(name);
            EXPECT_EQ(found == got.front().second.end() ? "(none)" : found->second, value) << name;
        }
    }
}

// ARCHIVE.CIF completes each item of each block where it stands: several items on one line each
// keep their values, each block keeps its own formula, and a text field's lines stay its text.
TEST(ArchiveItemPlaces, TheCompletionKeepsEveryItemWhereverItStands) {
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::string two_items = test_support::replaced_once(
        test_support::replaced_once(batio3, "_chemical_formula_moiety         'Ba O3 Ti'\n", ""), "_journal_year                    2009\n",
        "_journal_year 2009  _chemical_formula_moiety 'Ba O3 Ti'\n");
    const std::vector<Case> cases = {
        {"two items on a line", batio3, two_items, {},
         {{"_journal_year", R"(["2009"])"}, {"_chemical_formula_moiety", R"(["Ba O3 Ti"])"}}},
        {"items, a block and a loop in a text field", cu, test_support::replaced_once(cu, kCuName, kCuNameWithItems),
         {"_chemical_name_systematic"}, {{"_refine_ls_r_factor_gt", R"(["0.0453"])"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto want = archive_of(c.plain, {"ARCHIVE.CIF"}, "y\n", "archive_mirvante.cif", "ARCHIVE.CIF");
        const auto got = archive_of(c.placed, {"ARCHIVE.CIF"}, "y\n", "archive_mirvante.cif", "ARCHIVE.CIF");
        ASSERT_EQ(want.size(), got.size());
        for (std::size_t b = 0; b < want.size(); ++b) EXPECT_EQ(differences(want[b].second, got[b].second, c.aside), "");
        ASSERT_FALSE(got.empty());
        for (const auto& [name, value] : c.stated) {
            const auto found = got.front().second.find(name);
            EXPECT_EQ(found == got.front().second.end() ? "(none)" : found->second, value) << name;
        }
    }

    // two_structures.cif: each block of the completed archive has the formula its own block
    // gives, as the reader reads the file.
    test_support::RunFolderWithEmptySettings dir;
    dir.write("ARCHIVE.CIF", test_support::real_cif_text("CaTiO3.cif") + "\n" + batio3);
    const test_support::RunResult r = dir.run({"ARCHIVE.CIF"}, "y\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto given = read_blocks(dir.file("ARCHIVE.CIF"));
    const auto completed = read_blocks(dir.file("archive_mirvante.cif"));
    ASSERT_EQ(given.size(), 2u);
    ASSERT_EQ(completed.size(), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(given[b].first);
        for (const char* name : {"_chemical_formula_sum", "_chemical_formula_moiety"}) {
            const auto in = given[b].second.find(name), out = completed[b].second.find(name);
            EXPECT_EQ(in == given[b].second.end(), out == completed[b].second.end()) << name;
            if (in != given[b].second.end() && out != completed[b].second.end()) {
                EXPECT_EQ(out->second, in->second) << name;
            }
        }
    }
}
