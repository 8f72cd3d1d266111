// Whole-program runs of a structure whose group a file gives in another spelling than the
// tables': a Hall symbol another table spells otherwise, a Hermann-Mauguin symbol written
// without its blanks (in a CIF, in a PDB CRYST1 record and typed after SPGR). Each is read
// in the group the independent readers read, and every file written from it holds that group.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using model_reader::Model;
using test_support::RunResult;

const std::string kCell =
    "_cell_length_a 6.0\n_cell_length_b 7.0\n_cell_length_c 8.0\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
const std::string kAtoms =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "Cu1 Cu 0.0 0.11 0.135\nO1 O 0.2 0.3 0.4\n";

// The name of the file a line "... <name> ... has been created." of the run gives, ending so.
std::string written(const std::string& out, const std::string& ending) {
    for (const std::string& l : test_support::lines_of(out)) {
        if (l.find("has been created") == std::string::npos) continue;
        std::size_t start = l.find(">> ");
        start = start == std::string::npos ? l.find("> ") + 2 : start + 3;
        const std::string name = l.substr(start, l.find(' ', start) - start);
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) return name;
    }
    return {};
}

// The model holds the reference's group (its whole operator set) and each site at the
// multiplicity given.
void expect_group_and_multiplicities(const Model& m, const Model& ref, const std::vector<int>& multiplicities,
                                     const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(m.status, 0) << m.text;
    EXPECT_EQ(m.ops, ref.ops) << m.text;
    ASSERT_EQ(m.sites.size(), multiplicities.size()) << m.text;
    for (std::size_t k = 0; k < multiplicities.size(); ++k) EXPECT_EQ(m.sites[k].multiplicity, multiplicities[k]) << m.sites[k].label;
}

}  // namespace

// '-C 2ac 2' is the tables' C m c a ('-C 2bc 2' there; (1/2,1/2,0) is a centring vector):
// read and written as that group, and every writer names it.
TEST(GroupSpellings, AHallSymbolSpelledOtherwiseIsTheTablesGroup) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("hall.cif", "data_hall\n" + kCell + "_symmetry_space_group_name_Hall '-C 2ac 2'\n" + kAtoms);
    const RunResult r = dir.run({}, "READ_CIF hall.cif\nCREATE_CIF\nCREATE_INS\nCREATE_PDB\nCREATE_CEL\nCREATE_ACE\n"
                                    "READ_CIF hall.cif PYMOL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, {"    . SPACE GROUP: C m c a", "     Cu1    Cu         0.00000   0.11000   0.13500   1.00000   8   0.00000",
                                               "     O1     O          0.20000   0.30000   0.40000   1.00000  16   0.00000"}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Unknown space group")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Space group is missing")) << r.out;

    const std::string cif = written(r.out, ".cif"), ins = written(r.out, ".INS"), pdb = written(r.out, ".PDB"),
                      pml = written(r.out, "_pml.CIF"), cel = written(r.out, ".CEL"), ace = written(r.out, ".ACE");
    for (const std::string& f : {cif, ins, pdb, pml, cel, ace}) ASSERT_NE(f, "") << r.out;
    // The instruction file carries the group's centring and its own operators.
    const std::vector<std::string> cards = test_support::lines_of(dir.text(ins));
    EXPECT_NE(std::find(cards.begin(), cards.end(), "LATT      7"), cards.end()) << dir.text(ins);
    EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](const std::string& c) { return c.rfind("SYMM ", 0) == 0; }), 3)
        << dir.text(ins);
    EXPECT_TRUE(test_support::holds(dir.text(cel), "rgnr  64")) << dir.text(cel);
    EXPECT_FALSE(test_support::holds(dir.text(ace), "Unknown")) << dir.text(ace);
    EXPECT_TRUE(test_support::holds(dir.text(pdb), "CRYST1    6.000    7.000    8.000  90.00  90.00  90.00 C m c a")) << dir.text(pdb);
    EXPECT_TRUE(IsValidCif(dir.file(pml)));

    const std::vector<Model> m = model_reader::read({"cif", dir.file("hall.cif"), "cif", dir.file(cif), "ins", dir.file(ins),
                                                     "pdb", dir.file(pdb), "cif", dir.file(pml)});
    for (const Model& one : m)
        if (one.status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "cctbx or gemmi is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    EXPECT_EQ(m[0].group, "C m c a") << m[0].text;
    expect_group_and_multiplicities(m[0], m[0], {8, 16}, "the file, read by cctbx");
    expect_group_and_multiplicities(m[1], m[0], {8, 16}, "the CIF written, read by cctbx");
    expect_group_and_multiplicities(m[2], m[0], {8, 16}, "the INS written, read by cctbx");
    expect_group_and_multiplicities(m[3], m[0], {8, 16}, "the PDB written, read by gemmi");
    expect_group_and_multiplicities(m[4], m[0], {8, 16}, "the viewer CIF written, read by cctbx");
}

// A Hall symbol of no tabulated setting (P 2 2 2 with its origin moved by 1/12 along each axis)
// keeps its road: no group is named, and the viewer CIF lists the operators it holds.
TEST(GroupSpellings, AHallSymbolOfNoTabulatedSettingWritesItsOperators) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("moved.cif", "data_moved\n" + kCell + "_symmetry_space_group_name_Hall 'P 2 2 (1 1 1)'\n" + kAtoms);
    const RunResult r = dir.run({}, "READ_CIF moved.cif PYMOL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, "     >> Unknown space group !!")) << r.out;
    const std::string pml = written(r.out, "_pml.CIF");
    ASSERT_NE(pml, "") << r.out;
    const std::string text = dir.text(pml);
    EXPECT_FALSE(test_support::holds(text, "', ,'")) << text;
    EXPECT_TRUE(test_support::in_order(text, {"1 'x, y, z'", "2 '-x+1/6, -y+1/6, z'"})) << text;
    EXPECT_TRUE(IsValidCif(dir.file(pml)));
    READ_WITH_INDEPENDENT_READER(back, dir.file(pml));
    cif_reader::expect_values(back, {{"_symmetry_equiv_pos_site_id", "[\"1\", \"2\", \"3\", \"4\"]"}});
}

// Symbols written without their blanks, as some writers write them, in a CIF without
// operators: each is the group cctbx reads, operator for operator.
TEST(GroupSpellings, ASymbolWithoutBlanksInACifIsTheTablesGroup) {
    for (const std::string symbol : {"Pnma", "Pbca", "Pna21", "P212121", "P43212", "Cmcm", "P63/mmc", "R-3c", "Fm-3m",
                                     "I41/amd", "I-42d", "Ia-3d"}) {
        SCOPED_TRACE(symbol);
        test_support::RunFolderWithEmptySettings dir;
        const bool hexagonal = symbol[1] == '6' || symbol[0] == 'R';
        const bool cubic = symbol.find("-3") != std::string::npos && symbol[0] != 'R';
        const bool tetragonal = !cubic && symbol.find('4') != std::string::npos;
        const std::string edges = hexagonal || tetragonal ? "_cell_length_a 6.0\n_cell_length_b 6.0\n_cell_length_c 8.0\n"
                                  : cubic                 ? "_cell_length_a 9.0\n_cell_length_b 9.0\n_cell_length_c 9.0\n"
                                                          : "_cell_length_a 6.0\n_cell_length_b 7.0\n_cell_length_c 8.0\n";
        const std::string cell = edges + "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma " +
                                 (hexagonal ? "120" : "90") + "\n";
        dir.write("s.cif", "data_s\n" + cell + "_symmetry_space_group_name_H-M '" + symbol + "'\n" + kAtoms);
        const RunResult r = dir.run({}, "READ_CIF s.cif\nCREATE_INS\nEND\n");
        EXPECT_FALSE(test_support::holds(r.out, "Unknown space group")) << r.out;
        const std::string ins = written(r.out, ".INS");
        ASSERT_NE(ins, "") << r.out;
        const std::vector<Model> m = model_reader::read({"cif", dir.file("s.cif"), "ins", dir.file(ins)});
        if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_EQ(m[1].ops, m[0].ops) << m[0].group;
        ASSERT_EQ(m[1].sites.size(), m[0].sites.size());
        for (std::size_t k = 0; k < m[0].sites.size(); ++k) EXPECT_EQ(m[1].sites[k].multiplicity, m[0].sites[k].multiplicity);
    }
}

TEST(GroupSpellings, PnmaWithoutBlanksPutsTheMirrorSiteAtItsMultiplicity) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("pnma.cif", "data_pnma\n" + kCell + "_symmetry_space_group_name_H-M 'Pnma'\n" + kAtoms + "O2 O 0.2 0.25 0.4\n");
    const RunResult r = dir.run({}, "READ_CIF pnma.cif\nEND\n");
    EXPECT_TRUE(test_support::in_order(r.out, {"    . SPACE GROUP: P n m a",
                                               "     Cu1    Cu         0.00000   0.11000   0.13500   1.00000   8   0.00000",
                                               "     O1     O          0.20000   0.30000   0.40000   1.00000   8   0.00000",
                                               "     O2     O          0.20000   0.25000   0.40000   1.00000   4   0.00000"}))
        << r.out;
}

// CRYST1 records written without blanks: the group gemmi reads, and the CIF written from the
// file names it and its number.
TEST(GroupSpellings, APdbSymbolWithoutBlanksIsTheTablesGroup) {
    struct Case {
        std::string symbol, hm;
        int number;
    };
    for (const Case& c : {Case{"P1", "P 1", 1}, Case{"P21", "P 1 21 1", 4}, Case{"P212121", "P 21 21 21", 19}}) {
        SCOPED_TRACE(c.symbol);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("p.pdb", "CRYST1   10.000   11.000   12.000  90.00  90.00  90.00 " + c.symbol +
                               "\nATOM      1  N   GLY A   1       1.000   2.000   3.000  1.00  4.00           N\n"
                               "ATOM      2  CA  GLY A   1       2.000   3.000   4.000  1.00  3.00           C\nEND\n");
        const RunResult r = dir.run({}, "READ_PDB p.pdb\nCREATE_CIF\nEND\n");
        EXPECT_FALSE(test_support::holds(r.out, "Erroneous space group")) << r.out;
        const std::string cif = written(r.out, ".cif");
        ASSERT_NE(cif, "") << r.out;
        EXPECT_TRUE(IsValidCif(dir.file(cif)));
        READ_WITH_INDEPENDENT_READER(back, dir.file(cif));
        cif_reader::expect_values(back, {{"_space_group_name_h-m_alt", "[\"" + c.hm + "\"]"},
                                         {"_space_group_it_number", "[\"" + std::to_string(c.number) + "\"]"}});
        const std::vector<Model> m = model_reader::read({"pdb", dir.file("p.pdb"), "cif", dir.file(cif)});
        if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "a reader is missing";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        EXPECT_EQ(m[1].ops, m[0].ops) << m[0].text << m[1].text;
    }
}

// SPGR reads a symbol through the same routine as the readers.
TEST(GroupSpellings, SpgrTakesASymbolWithoutBlanks) {
    test_support::RunFolderWithEmptySettings dir;
    const RunResult r = dir.run({}, "SPGR Pnma\nSPGR P63/mmc\nEND\n");
    EXPECT_FALSE(test_support::holds(r.out, "Erroneous space group")) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"            > HM symbol : P n m a", "                   IT # :  62", "            > HM symbol : P 63/m m c",
                                               "                   IT # : 194"}))
        << r.out;
}
