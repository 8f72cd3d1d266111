// Whole-program runs of the keywords that take the model to other axes or another origin: the
// group goes with the cell and atoms, so that the CIF and instruction file written after them
// hold the input's structure as cctbx reads it (the atoms of each element per volume and every
// site's neighbours), or nothing is written and the console says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_match.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Neighbours out to 3.2 A are compared: As has 3 + 3 of them, each atom of calcite its first
// shell. The readings reach a little beyond, so that a neighbour at the edge pairs with its own.
constexpr double kRadius = 3.2;
constexpr double kReach = 3.4;

void copy_fixture(const Folder& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + name, dir.file(name));
}

// The value of a CIF item on its own line, quotes kept.
std::string item(const std::string& cif, const std::string& name) {
    const std::size_t at = cif.find("\n" + name + " ");
    if (at == std::string::npos) return "<none>";
    const std::size_t end = cif.find('\n', at + 1);
    std::string value = cif.substr(at + 1 + name.size(), end - at - 1 - name.size());
    value.erase(0, value.find_first_not_of(' '));
    return value.substr(0, value.find_last_not_of(' ') + 1);
}

// The structure of each written file is the input's, as cctbx reads them: the atoms of each
// element per volume, and every input site under its own label, of its element, with its
// neighbour distances to 0.002 A.
void expect_input_structure(const Folder& dir, const std::string& input, const std::string& cif, const std::string& ins) {
    std::vector<std::string> words = {"cif", dir.file(input)}, names;
    for (const auto& [kind, name] : {std::pair{std::string("cif"), cif}, std::pair{std::string("ins"), ins}}) {
        if (name.empty()) continue;
        ASSERT_TRUE(dir.has(name)) << name;
        words.insert(words.end(), {kind, dir.file(name)});
        names.push_back(name);
    }
    const std::vector<model_reader::Model> m = model_reader::read_near(words, kReach);
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_FALSE(m[0].sites.empty()) << m[0].text;
    const structure_match::Tolerance t{.radius = kRadius, .distance = 0.002, .labels = true};
    for (std::size_t k = 1; k < m.size(); ++k) {
        const std::vector<std::string> found = structure_match::differences(m[0], m[k], t);
        EXPECT_TRUE(found.empty()) << names[k - 1] << ":\n" << structure_match::joined(found) << dir.text(names[k - 1]);
    }
}

}  // namespace

// RHOMB_HEX takes R -3 m from its rhombohedral axes to its hexagonal ones with the cell and the
// atoms, and HEX_RHOMB takes it back; calcite goes from hexagonal axes to rhombohedral ones.
TEST(SettingChange, RhombohedralAndHexagonalAxesTakeTheGroupAlong) {
    struct Case {
        const char* input;
        const char* script;
        const char* symbol;
        const char* a;
        const char* gamma;
        const char* unit;  // the UNIT card of the instruction file
    };
    const Case cases[] = {
        {"As_rhombohedral.cif", "RHOMB_HEX", "'R -3 m'", "3.75858", "120.00000", "UNIT 6"},
        {"As_rhombohedral.cif", "RHOMB_HEX\nHEX_RHOMB", "'R -3 m:R'", "4.13100", "54.12000", "UNIT 2"},
        {"calcite_hexagonal.cif", "HEX_RHOMB", "'R -3 c:R'", "6.37500", "46.07593", "UNIT 2 2 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " / " + c.script);
        Folder dir;
        copy_fixture(dir, c.input);
        const std::string stem = std::string(c.input).substr(0, std::string(c.input).find('.'));
        const RunResult r = dir.run({}, "READ_CIF " + std::string(c.input) + "\n" + c.script +
                                            "\nCREATE_CIF FILE=moved.cif\nCREATE_INS\nEND\n");
        ASSERT_TRUE(dir.has("moved.cif")) << r.out;
        const std::string cif = dir.text("moved.cif");
        EXPECT_TRUE(IsValidCif(dir.file("moved.cif")));
        EXPECT_EQ(item(cif, "_space_group_name_H-M_alt"), c.symbol);
        EXPECT_EQ(item(cif, "_cell_length_a"), c.a);
        EXPECT_EQ(item(cif, "_cell_angle_gamma"), c.gamma);
        const std::string ins = stem + "_CIF.INS";
        ASSERT_TRUE(dir.has(ins)) << r.out;
        EXPECT_TRUE(test_support::holds(dir.text(ins), c.unit)) << dir.text(ins);
        expect_input_structure(dir, c.input, "moved.cif", ins);
    }
}

namespace {

// The typed model written before the matrix and after it: the CIF and instruction file after
// it hold the structure of the CIF before it.
struct Written {
    RunResult run;
    std::string cif;  // "" when none was written
};
Written before_and_after(const Folder& dir, const std::string& model, const std::string& matrix) {
    Written w;
    w.run = dir.run({}, model + "CREATE_CIF FILE=before.cif\n" + matrix + "\nCREATE_CIF FILE=after.cif\nCREATE_INS\nEND\n");
    if (dir.has("after.cif")) w.cif = dir.text("after.cif");
    return w;
}

std::string atom_row(const std::string& cif, const std::string& label) {
    const std::size_t at = cif.find("\n" + label + " ");
    return at == std::string::npos ? "<none>" : cif.substr(at + 1, cif.find('\n', at + 1) - at - 1);
}

}  // namespace

// MAT to axes that no table row holds R -3 c on (its threefold axis along a) takes the group
// along as its operators, under its name: the CIF lists them and the instruction file gives
// them all on SYMM cards with LATT -1, since no LATT number holds that centring.
TEST(SettingChange, MatrixToAnUntabulatedSettingTakesTheGroupAsItsOperators) {
    Folder dir;
    const Written w = before_and_after(dir, "CELL 6 6 15 90 90 120\nSPGR R -3 c\nATOM C1 C 0.1 0.2 0.05\n",
                                       "MAT 0 0 1 1 0 0 0 1 0");
    ASSERT_FALSE(w.cif.empty()) << w.run.out;
    EXPECT_TRUE(IsValidCif(dir.file("after.cif")));
    EXPECT_TRUE(test_support::holds(w.run.out, "  > New Space group: R -3 c (the operators above, in a setting no table row holds)"))
        << w.run.out;
    // The symbol names R -3 c on the table's axes, another structure on these: the operators stand alone.
    EXPECT_EQ(item(w.cif, "_space_group_name_H-M_alt"), "'?'");
    EXPECT_EQ(item(w.cif, "_space_group_name_Hall"), "'?'");
    EXPECT_EQ(item(w.cif, "_cell_length_a"), "15.00000");
    EXPECT_EQ(item(w.cif, "_cell_angle_gamma"), "90.00000");
    EXPECT_TRUE(test_support::holds(atom_row(w.cif, "C1"), "0.05000  0.10000  0.20000")) << atom_row(w.cif, "C1");
    ASSERT_TRUE(dir.has("mirvante.ins")) << w.run.out;
    const std::string ins = dir.text("mirvante.ins");
    EXPECT_TRUE(test_support::holds(ins, "LATT     -1\n")) << ins;
    EXPECT_TRUE(test_support::holds(ins, "SYMM x+1/3,y+2/3,z+1/3\n")) << ins;
    expect_input_structure(dir, "before.cif", "after.cif", "mirvante.ins");
}

// An origin shift typed with MAT moves the symmetry elements with the atoms: a quarter along a
// puts the centre of P 1 21/c 1 at 1/4,0,0 of the new origin, its operators written so, beside
// the symbol '?' (the table's symbol names the centre at the origin, another structure); a tenth
// puts it where no operator text that crystallographic programs read can say, so nothing is
// written and the console says why.
TEST(SettingChange, OriginShiftMovesTheGroupWithTheAtoms) {
    const std::string model = "CELL 5 6 7 90 100 90\nSPGR P 1 21/c 1\nATOM C1 C 0.1 0.2 0.3\n";
    {
        Folder dir;
        const Written w = before_and_after(dir, model, "MAT 1 0 0 0 1 0 0 0 1 0.25 0 0");
        ASSERT_FALSE(w.cif.empty()) << w.run.out;
        EXPECT_EQ(item(w.cif, "_space_group_name_H-M_alt"), "'?'");
        EXPECT_TRUE(test_support::holds(w.cif, "\n'-x+1/2,-y,-z'\n")) << w.cif;
        EXPECT_TRUE(test_support::holds(atom_row(w.cif, "C1"), "0.35000  0.20000  0.30000")) << atom_row(w.cif, "C1");
        expect_input_structure(dir, "before.cif", "after.cif", "mirvante.ins");
    }
    {
        Folder dir;
        const Written w = before_and_after(dir, model, "MAT 1 0 0 0 1 0 0 0 1 0.1 0 0");
        EXPECT_TRUE(w.cif.empty()) << w.cif;
        EXPECT_FALSE(dir.has("mirvante.ins"));
        EXPECT_TRUE(test_support::holds(w.run.out, "  > New Space group: can not be deduced from symmetry operators list")) << w.run.out;
        EXPECT_TRUE(test_support::holds(w.run.out, "   !! The space group can not follow the cell and atoms to the new setting:"));
        EXPECT_TRUE(test_support::holds(w.run.out, "No whole structure after MAT : CREATE_CIF can not be performed !"));
        EXPECT_FALSE(test_support::holds(w.run.out, "after.cif file has been created"));
    }
}

// The files that name the group by its symbol or number alone cannot give it on axes no table
// row holds it on: they write nothing and say why, where the CIF, instruction and keyword files,
// which list the operators, are written.
TEST(SettingChange, FilesNamingTheGroupAloneRefuseAnUntabulatedSetting) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 6 6 15 90 90 120\nSPGR R -3 c\nATOM C1 C 0.1 0.2 0.05\nMAT 0 0 1 1 0 0 0 1 0\n"
                                    "CREATE_PDB\nCREATE_PCR\nCREATE_TIDY\nCREATE_CFL\nEND\n");
    for (const char* keyword : {"CREATE_PDB", "CREATE_PCR", "CREATE_TIDY"})
        EXPECT_TRUE(test_support::holds(
            r.out, std::string("   !! ") + keyword + ": the space group stands on axes its symbol alone does not give: no file is written !!"))
            << keyword << "\n" << r.out;
    for (const std::string& name : dir.left())
        EXPECT_TRUE(name == "mirvante.ini" || name == "mirvante.cfl" || name == "mirvante.log" || name == "mirvante_.CFL") << name;
    ASSERT_TRUE(dir.has("mirvante_.CFL")) << r.out;
    EXPECT_TRUE(test_support::holds(dir.text("mirvante_.CFL"), "SYMM x+1/3,y+2/3,z+1/3")) << dir.text("mirvante_.CFL");
}

namespace {

// The structure-factor line of reflection h k l in the run's output after the n-th echo of its
// SF_HKL line: the multiplicity and |Fc| fields, "" when none (refused or absent).
std::vector<std::string> sf_fields(const std::string& out, const std::string& hkl, int n) {
    const std::string echo = "Input command: SF_HKL " + hkl + "\n";
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
        at = out.find(echo, at);
        if (at == std::string::npos) return {};
        at += echo.size();
    }
    const std::string answer = out.substr(at, out.find("> Enter keyword:", at) - at);
    for (const std::string& l : test_support::lines_of(answer)) {
        std::istringstream in(l);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
        if (w.size() >= 8 && w[1] + " " + w[2] + " " + w[3] == hkl) return {w[4], w[7]};
    }
    return {};
}

// The same multiplicity, and |Fc| to the last digits that the order of a float sum moves.
void expect_same_reflection(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size());
    if (want.empty()) return;
    EXPECT_EQ(got[0], want[0]);
    EXPECT_NEAR(std::stod(got[1]), std::stod(want[1]), 2e-6 * std::stod(want[1]) + 1e-5);
}

}  // namespace

// A group carried as its operators to axes no table row holds it on (the three-fold axis of an
// R group along a) gives each reflection the multiplicity and |Fc| of the same reflection before
// the matrix, and so do the CIF and the command file written there, read back: each centring
// vector counted once
// (it was counted three times, |Fc| 1234.45 for caffeine's 411.48). Where no group follows
// (P 31 2 1, whose three-fold axis the library orients along c only), the atoms are left with
// no group: the keywords that compute from them refuse, as the writers do.
TEST(SettingChange, AGroupCarriedAsItsOperatorsGivesTheStructureFactorsOfTheStructure) {
    struct Case {
        std::string input;
        std::vector<std::pair<std::string, std::string>> reflections;  // before, after
    };
    const std::vector<Case> cases = {
        {"cif/calcite_hexagonal.cif", {{"1 0 4", "4 1 0"}, {"1 1 3", "3 1 1"}, {"0 1 2", "2 0 1"}, {"1 0 0", "0 1 0"}}},
        {"real/cif/caffeine.cif", {{"1 0 4", "4 1 0"}, {"1 1 3", "3 1 1"}, {"2 1 1", "1 2 1"}, {"1 0 0", "0 1 0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Folder dir;
        const std::string name = c.input.substr(c.input.rfind('/') + 1);
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + c.input));
        std::string before, after;
        for (const auto& [b, a] : c.reflections) {
            before += "SF_HKL " + b + "\n";
            after += "SF_HKL " + a + "\n";
        }
        const RunResult r = dir.run({}, "READ_CIF " + name + "\n" + before + "MAT 0 0 1 1 0 0 0 1 0\n" + after +
                                            "CREATE_CIF FILE=after.cif\nCREATE_CFL\nREAD_CIF after.cif\n" + after + "END\n");
        ASSERT_TRUE(dir.has("after.cif")) << r.out;
        const std::string stem = name.substr(0, name.find('.')) + "_CIF";
        ASSERT_TRUE(dir.has(stem + ".CFL")) << r.out;
        const RunResult cfl = dir.run({"MENU"}, "2\n" + stem + "\n" + after + "END\n");
        for (const auto& [b, a] : c.reflections) {
            const std::vector<std::string> want = sf_fields(r.out, b, 1);
            {
                SCOPED_TRACE(b + " / " + a);
                expect_same_reflection(sf_fields(r.out, a, 1), want);
            }
            {
                SCOPED_TRACE(b + " / " + a + " read back");
                expect_same_reflection(sf_fields(r.out, a, 2), want);
            }
            {
                SCOPED_TRACE(b + " / " + a + " from the command file");
                expect_same_reflection(sf_fields(cfl.out, a, 1), want);
            }
            // 1 0 0 breaks the reflection condition -h+k+l = 3n: absent on both axes.
            if (b == "1 0 0")
                EXPECT_EQ(test_support::count_of(r.out, "   Reflection (  0  1  0) is absent in the current space group !"), 2)
                    << r.out;
            else
                EXPECT_FALSE(want.empty()) << b << "\n" << r.out;
        }
    }
    Folder dir;
    copy_fixture(dir, "B2O3_P3121.cif");
    const RunResult r =
        dir.run({}, "READ_CIF B2O3_P3121.cif\nMAT 0 0 1 1 0 0 0 1 0\nSF_HKL 4 1 0\nCONN B1\nCREATE_CIF FILE=after.cif\nEND\n");
    EXPECT_TRUE(test_support::in_order(r.out, {"    > New Space group: can not be deduced from symmetry operators list",
                                               "    No whole structure after MAT : SF_HKL can not be performed !",
                                               "    No whole structure after MAT : CONN can not be performed !",
                                               "    No whole structure after MAT : CREATE_CIF can not be performed !"}))
        << r.out;
    EXPECT_TRUE(sf_fields(r.out, "4 1 0", 1).empty());
    EXPECT_FALSE(test_support::holds(r.out, "Mean distance")) << r.out;
    EXPECT_FALSE(dir.has("after.cif"));
}

// After a permutation of the axes that no table row holds the group on (R 3 c, I 41/a m d and
// P 63 m c with their unique axis along a), the symbol would name the group on other axes (gemmi
// builds other operators from it than the ones the CIF lists): WRITE_SG shows none and says so,
// and the CIF gives '?' for it beside its operators. cctbx reads that CIF as the input's
// structure (every site's neighbours), and the program reads it back as the same model: the CIF
// it writes from it is the same file. Where a table row holds the new axes (thpp's P 1 1 21/n),
// the CIF names it, and gemmi's group of that symbol alone is the operators the CIF lists.
TEST(SettingChange, ASettingNoTableRowHoldsIsGivenByItsOperatorsAlone) {
    struct Case {
        std::string input, symbol, written;  // the group's symbol; the one the CIF writes after the matrix
    };
    const std::vector<Case> cases = {{"caffeine.cif", "R 3 c", "'?'"},
                                     {"TiO2_anatase.cif", "I 41/a m d", "'?'"},
                                     {"ZnS_wurtzite.cif", "P 63 m c", "'?'"},
                                     {"thpp.cif", "P 1 1 21/n", "'P 1 1 21/n'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Folder dir;
        dir.write(c.input, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + c.input));
        const RunResult r = dir.run({}, "READ_CIF " + c.input + "\nMAT 0 0 1 1 0 0 0 1 0\nWRITE_SG\nCREATE_CIF FILE=after.cif\n"
                                        "READ_CIF after.cif\nCREATE_CIF FILE=again.cif\nEND\n");
        const std::size_t at = r.out.find("Input command: WRITE_SG");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string panel = r.out.substr(at, r.out.find("> Enter keyword:", at) - at);
        const bool untabulated = c.written == "'?'";
        EXPECT_EQ(bool(test_support::in_order(
                      panel, {"     . Hermann-Mauguin symbol: ?",
                              "     .                Setting: the model's operators, in a setting no table row holds"})),
                  untabulated)
            << panel;
        ASSERT_TRUE(dir.has("after.cif") && dir.has("again.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("after.cif")));
        EXPECT_EQ(item(dir.text("after.cif"), "_space_group_name_H-M_alt"), c.written);
        EXPECT_EQ(test_support::holds(r.out, "(the file's operators, in a setting no table row holds)"), untabulated) << r.out;
        // (A U_eq taken from the U's written to five places may move in its last digit.)
        if (untabulated) {
            EXPECT_EQ(dir.text("again.cif"), dir.text("after.cif"));
        }
        expect_input_structure(dir, c.input, "after.cif", "");
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("after.cif"), "symbol", c.symbol});
        if (m[1].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_EQ(m[1].ops == m[0].ops, !untabulated) << m[0].ops << "\n" << m[1].ops;
    }
}
