// Whole-program runs of READ_CIF and of the CELL keyword on a CIF: the model report of the
// structure reader, and the orderly stop on an empty file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_match.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

void copy_data(const test_support::RunFolder& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + name, dir.file(name));
}

// A CIF block: the cell and Z lines given, then the symbol and any further text.
std::string cif_block(const std::string& name, const std::string& cell, const std::string& rest) {
    return "data_" + name + "\n" + cell + rest;
}

// The answer to the last line that begins with the keyword: from its echo to the next prompt.
std::string answer_to(const std::string& out, const std::string& keyword) {
    const std::size_t from = out.rfind("Input command: " + keyword);
    return from == std::string::npos ? std::string() : out.substr(from, out.find("Enter keyword", from) - from);
}

// The cards of an instruction file that begin with the word.
std::vector<std::string> cards(const std::string& text, const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& l : test_support::lines_of(text))
        if (l.compare(0, word.size(), word) == 0) found.push_back(l);
    return found;
}

}  // namespace

// Without a settings file the program first waits for Enter, then reads the CIF.
TEST(CifStructure, AnActaPaperFileIsTheCurrentModel) {
    test_support::RunFolder dir;
    copy_data(dir, "cu3182sup1.cif");
    const RunResult r = dir.run({}, "\nREAD_CIF cu3182sup1.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {"   ", line("  . TITL: The 2'-deoxyribofuranoside of"), "   ",
         line("  . CELL:     7.2057   11.0792   41.2346   90.0000   90.0000   90.0000"),
         line("              0.0003    0.0004    0.0016    0.0000    0.0000    0.0000"), "   ",
         line("     >> SPACE GROUP extracted from \"_symmetry_space_group_name_H-M\""),
         line("                               or  \"_space_group_name_H-M_alt\" CIF field"), "   ",
         line("  . SPACE GROUP: P 21 21 21"), "   ", line("  . ATOM LIST: "), "   ",
         line("                     x         y         z         Occ(%) Mult   Ueq       U11       U22       U33       "
              "U12       U13       U23"),
         "   ",
         line("   C11C   C          0.12730   0.11640   0.86156   1.00000   4   0.01220   0.00750   0.01340   0.01550  "
              "-0.00180   0.00090  -0.00150"),
         line("   H12C   H          0.13040   0.04240   0.90680   1.00000   4   0.02000")}))
        << r.out;
    // 92 atom lines: every label of the site loop once.
    int atoms = 0;
    for (const std::string& l : test_support::lines_of(r.out)) atoms += l.size() > 60 && l.compare(0, 3, "   ") == 0 &&
                                                                      l.find("   4   0.0") != std::string::npos;
    EXPECT_EQ(atoms, 92) << r.out;
}

// A stop on failure ends the run with a non-zero status, so that a calling script does not take
// it for a good one; the same session without the read ends with 0.
TEST(CifStructure, AnEmptyFileStopsTheProgram) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("empty.cif", "");
    EXPECT_EQ(dir.run({}, "CELL 5 5 5\nEND\n").status, 0);
    const RunResult r = dir.run({}, "READ_CIF empty.cif\nCELL 5 5 5\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(test_support::holds(r.out, line(" > No lines can be read. Program will be stopped"))) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "CELL 5 5 5")) << r.out;
}

// A binary file in place of the CIF stops the program by name before any model is made of it.
TEST(CifStructure, ABinaryFileStopsTheProgram) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("scan.cif", std::string("data_\x01\x02\0\x03\n_cell_length_a 5\n", 27));
    const RunResult r = dir.run({}, "READ_CIF scan.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(test_support::in_order(r.out, {line(" !! scan.cif is not a CIF file: it is not text (a NUL byte in line 1) !!"),
                                               line(" > Program will be stopped")}))
        << r.out;
    EXPECT_FALSE(dir.has("scan_CIF.INS"));
    // Given on the command line, it is neither read nor converted.
    const RunResult c = dir.run({"scan.cif"}, "");
    EXPECT_TRUE(test_support::in_order(c.out, {line(" !! scan.cif is not a CIF file: it is not text (a NUL byte in line 1) !!"),
                                               line(" > Program will be stopped")}))
        << c.out;
    // The journal of the keyword run above is all that is new.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.cfl", "mirvante.ini", "mirvante.log", "scan.cif"}));
    // Named archive.cif, it begins no output CIF either.
    std::filesystem::rename(dir.file("scan.cif"), dir.file("archive.cif"));
    const RunResult a = dir.run({}, "READ_CIF archive.cif\nEND\n");
    EXPECT_TRUE(test_support::holds(a.out, line(" !! archive.cif is not a CIF file: it is not text (a NUL byte in line 1) !!")))
        << a.out;
    EXPECT_FALSE(dir.has("mirvante.cif"));
}

// A cut row of the atom or displacement loop refuses the file, naming the loop: no row of it
// is the model, and no instruction file is written of the model before.
TEST(CifStructure, ACutRowIsNamed) {
    const std::string sites = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                              "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nFe1 Fe 0 0 0 0.010\n";
    const std::string aniso = "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                              "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n";
    const struct {
        std::string loops, message;
    } cases[] = {
        {sites + "O1 O 0.3 0.4", " Error reading cut.cif: the loop of _atom_site_label at line 9 ends 2 values short of its "
                                 "last row of 6."},
        {sites + "O1 O 0.3 0.4 0.5 0.02\n\n" + aniso + "Fe1 0.01 0.01 0.01 0 0 0\nO1 0.02 0.02",
         " Error reading cut.cif: the loop of _atom_site_aniso_label at line 19 ends 4 values short of its last row of 7."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("cut.cif", cif_block("cut",
                                       "_cell_length_a 7.1\n_cell_length_b 8.2\n_cell_length_c 9.3\n_cell_angle_alpha 90\n"
                                       "_cell_angle_beta 90\n_cell_angle_gamma 90\n",
                                       "_symmetry_space_group_name_H-M 'P 1'\n" + c.loops));
        const RunResult r = dir.run({}, "READ_CIF cut.cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, {line(c.message),
                                                   line("   !! No structure read from cut.cif: the model is left as it was !!")}))
            << r.out;
        EXPECT_FALSE(dir.has("cut_CIF.INS"));
    }
}

// CELL with a CIF reads only its cell, silently; the cell is then known to the keywords.
TEST(CifStructure, TheCellKeywordReadsTheCellOfACif) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "thpp.cif");
    dir.write("nob.cif", "data_x\n_cell_length_a 5\n_cell_length_c 7\n");
    const RunResult r = dir.run({}, "CELL thpp.cif\nWRITE_CELL\nCELL nob.cif\nCELL gone.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "READ_CIF_INPUT_FILE is not available")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Cell parameters has to be known for WRITE_CELL")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, line("     >> Cell parameters missing in the CIF file: _cell_length_b, "
                                                "_cell_angle_alpha, _cell_angle_beta, _cell_angle_gamma !!")))
        << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "gone.cif does not exist")) << r.out;
}

// Half-occupied sites and the two parts of a disordered site count what the cell holds: UNIT,
// the cell content of the listing and the formula from the sites weigh each site by its
// occupancy.
TEST(CifStructure, TheCellContentCountsOccupancies) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("disorder.cif",
              cif_block("disorder",
                        "_cell_length_a 7.1\n_cell_length_b 8.2\n_cell_length_c 9.3\n_cell_angle_alpha 90\n"
                        "_cell_angle_beta 101.5\n_cell_angle_gamma 90\n_cell_formula_units_Z 2\n",
                        "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"
                        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n"
                        "Fe1 Fe 0 0 0 0.010 1\nN1 N 0.21 0.13 0.32 0.020 0.5\nC1A C 0.31 0.23 0.12 0.025 0.88\n"
                        "C1B C 0.33 0.25 0.10 0.025 0.12\nO1 O 0.11 0.43 0.22 0.015 1\n"));
    const RunResult r = dir.run({}, "READ_CIF disorder.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("     .   1 site  occuped by Nitrogen     atom    [sto =     2.00 /     1.00]"),
                line("     .   2 sites occuped by Carbon       atom    [sto =     4.00 /     2.00]"),
                line("   Reduced chemical formula (deduced from structural model): C2 Fe1 N1 O2")}))
        << r.out;
    const std::string ins = dir.text("disorder_CIF.INS");
    EXPECT_EQ(cards(ins, "SFAC"), std::vector<std::string>{"SFAC  Fe     N      C      O"}) << ins;
    EXPECT_EQ(cards(ins, "UNIT"), std::vector<std::string>{"UNIT 2 2 4 4"}) << ins;

    const std::string c = structure_reader::ins_text(dir.file("disorder_CIF.INS"));
    if (c.empty()) return;
    EXPECT_TRUE(test_support::in_order(
        c,
        {"group P 1 21/c 1", "unit 2.00 2.00 4.00 4.00", "site FE1 Fe 1.000 2 0.00000 0.00000 0.00000 iso 0.0100",
         "site N1 N 0.500 4 0.21000 0.13000 0.32000 iso 0.0200", "site C1A C 0.880 4 0.31000 0.23000 0.12000 iso 0.0250",
         "site C1B C 0.120 4 0.33000 0.25000 0.10000 iso 0.0250"}));
}

// The displacement loop written before the atom loop belongs to its block as much as one written
// after it; a loop of another block is not this block's.
TEST(CifStructure, AnAnisotropicLoopBeforeTheAtomLoopIsRead) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string aniso_header =
        "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
        "_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n";
    dir.write("anisofirst.cif",
              cif_block("anisofirst",
                        "_cell_length_a 5.4\n_cell_length_b 6.1\n_cell_length_c 11.5\n_cell_angle_alpha 90\n"
                        "_cell_angle_beta 95.5\n_cell_angle_gamma 90\n_cell_formula_units_Z 4\n",
                        "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n" + aniso_header +
                            "Cu1 0.0120 0.0090 0.0095 -0.0003 0.0012 0.0004\n"
                            "O1 0.0150 0.0160 0.0170 0.0010 0.0020 0.0030\n"
                            "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                            "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                            "Cu1 Cu 0.1 0.2 0.3 0.0102\nO1 O 0.3 0.1 0.2 0.0160\nC1 C 0.25 0.35 0.15 0.0200\n") +
                  "data_next\n" + aniso_header + "Cu1 0.5 0.5 0.5 0 0 0\nC1 0.5 0.5 0.5 0 0 0\n");
    const RunResult r = dir.run({}, "READ_CIF anisofirst.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {line("   Cu1    Cu         0.10000   0.20000   0.30000   1.00000   4   0.01020   0.01200   0.00900   0.00950  "
              "-0.00030   0.00120   0.00040"),
         line("   O1     O          0.30000   0.10000   0.20000   1.00000   4   0.01600   0.01500   0.01600   0.01700   "
              "0.00100   0.00200   0.00300"),
         line("   C1     C          0.25000   0.35000   0.15000   1.00000   4   0.02000")}))
        << r.out;
    const std::string ins = dir.text("anisofirst_CIF.INS");
    EXPECT_TRUE(test_support::in_order(
        ins, {"Cu1   1    0.100000    0.200000    0.300000   11.000000    0.01200    0.00900 =",
              "         0.00950    0.00040    0.00120   -0.00030", "C1    3    0.250000    0.350000    0.150000   11.000000    0.020000"}))
        << ins;

    const std::string c = structure_reader::ins_text(dir.file("anisofirst_CIF.INS"));
    if (c.empty()) return;
    EXPECT_TRUE(test_support::in_order(c, {"site CU1 Cu 1.000 4 0.10000 0.20000 0.30000 aniso 0.0102",
                                           "site O1 O 1.000 4 0.30000 0.10000 0.20000 aniso 0.0160",
                                           "site C1 C 1.000 4 0.25000 0.35000 0.15000 iso 0.0200"}));
}

// A block's operator list is the structure's symmetry: a symbol that stands for another setting
// of the group gives way to the operators, with a line that says so; operators that the symbol's
// group holds, modulo its centring, leave it as it is.
TEST(CifStructure, TheOperatorListDecidesTheSetting) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "anatase_origin1.cif");
    const std::string monoclinic =
        "_cell_length_a 10\n_cell_length_b 6\n_cell_length_c 8\n_cell_angle_alpha 90\n_cell_angle_beta 100\n"
        "_cell_angle_gamma 90\n";
    const std::string atom =
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\nCu1 Cu 0.1 0.2 0.3\n";
    // The operators of P 1 21/n 1 under the symbol of P 1 21/c 1, and the four operators of
    // C 1 2/c 1 that are not centring translations of others.
    dir.write("p21n.cif", cif_block("p21n", monoclinic,
                                    "_symmetry_space_group_name_H-M 'P 21/c'\nloop_\n_symmetry_equiv_pos_as_xyz\n"
                                    "'x,y,z'\n'-x+1/2,y+1/2,-z+1/2'\n'-x,-y,-z'\n'x+1/2,-y+1/2,z+1/2'\n" + atom));
    dir.write("c2c.cif", cif_block("c2c", monoclinic,
                                   "_symmetry_space_group_name_H-M 'C 1 2/c 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n"
                                   "'x,y,z'\n'-x,y,-z+1/2'\n'-x,-y,-z'\n'x,-y,z-1/2'\n" + atom));
    struct Case {
        std::string file, says, group, site;
    };
    const Case cases[] = {
        {"anatase_origin1.cif", "     >> symbol I 41/a m d read with the file's operators: origin choice 1",
         "  . SPACE GROUP: I 41/a m d:1", "   Ti1    Ti         0.00000   0.00000   0.00000   1.00000   4   0.00500"},
        {"p21n.cif", "     >> symbol P 21/c read with the file's operators: P 1 21/n 1", "  . SPACE GROUP: P 1 21/n 1",
         "   Cu1    Cu         0.10000   0.20000   0.30000   1.00000   4   0.00000"},
        {"c2c.cif", "", "  . SPACE GROUP: C 1 2/c 1",
         "   Cu1    Cu         0.10000   0.20000   0.30000   1.00000   8   0.00000"},
    };
    for (const Case& c : cases) {
        const RunResult r = dir.run({}, "READ_CIF " + c.file + "\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        if (c.says.empty()) {
            EXPECT_FALSE(test_support::holds(r.out, "read with the file's operators")) << r.out;
            EXPECT_TRUE(test_support::in_order(r.out, {line(c.group), line(c.site)})) << r.out;
        } else {
            EXPECT_TRUE(test_support::in_order(r.out, {line(c.says), line(c.group), line(c.site)})) << r.out;
        }
    }

    // Ti on 4a and O on 8e of origin choice 1: 4 and 8 atoms in the cell, and the operators of
    // origin choice 1 in the instruction file.
    const std::string ins = dir.text("anatase_origin1_CIF.INS");
    EXPECT_EQ(cards(ins, "LATT"), std::vector<std::string>{"LATT     -2"}) << ins;
    EXPECT_EQ(cards(ins, "UNIT"), std::vector<std::string>{"UNIT 4 8"}) << ins;
    const std::string cc = structure_reader::ins_text(dir.file("anatase_origin1_CIF.INS"));
    if (cc.empty()) return;
    EXPECT_TRUE(test_support::in_order(cc, {"group I 41/a m d :1", "order 32", "sfac Ti O", "unit 4.00 8.00",
                                            "site TI1 Ti 1.000 4 0.00000 0.00000 0.00000 iso 0.0050",
                                            "site O1 O 1.000 8 0.00000 0.00000 0.20830 iso 0.0070"}));
}

// A formula without Z: Z comes from the atoms the sites put in the cell, said on one line, and
// UNIT counts the cell content (a species the model has no site for, hydrogen here, its
// formula count times Z).
TEST(CifStructure, ZIsDerivedFromTheSitesWhenTheFileGivesAFormulaOnly) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string sites =
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";
    dir.write("nacl.cif", cif_block("nacl",
                                    "_chemical_formula_sum 'Cl Na'\n_cell_length_a 5.6402\n_cell_length_b 5.6402\n"
                                    "_cell_length_c 5.6402\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                                    "_cell_angle_gamma 90\n",
                                    "_symmetry_space_group_name_H-M 'F m -3 m'\n" + sites +
                                        "Na1 Na 0 0 0 0.0100\nCl1 Cl 0.5 0.5 0.5 0.0120\n"));
    dir.write("ethanol.cif", cif_block("ethanol",
                                       "_chemical_formula_sum 'C2 H6 O'\n_cell_length_a 5.4\n_cell_length_b 6.9\n"
                                       "_cell_length_c 7.5\n_cell_angle_alpha 90\n_cell_angle_beta 102.1\n"
                                       "_cell_angle_gamma 90\n",
                                       "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n" + sites +
                                           "O1 O 0.11 0.21 0.31 0.0300\nC1 C 0.21 0.31 0.11 0.0350\n"
                                           "C2 C 0.31 0.11 0.21 0.0400\n"));
    struct Case {
        std::string stem, sfac, unit, read_back_unit;
    };
    const Case cases[] = {
        {"nacl", "SFAC  Cl     Na", "UNIT 4 4", "unit 4.00 4.00"},
        {"ethanol", "SFAC  C      H      O", "UNIT 8 24 4", "unit 8.00 24.00 4.00"},
    };
    for (const Case& c : cases) {
        const RunResult r = dir.run({}, "READ_CIF " + c.stem + ".cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::holds(
            r.out, line("  > No \"_cell_formula_units_Z\": Z derived from the atom sites and \"_chemical_formula_sum\": 4.00")))
            << r.out;
        const std::string ins = dir.text(c.stem + "_CIF.INS");
        EXPECT_EQ(cards(ins, "ZERR"), std::vector<std::string>{"ZERR     4.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"})
            << ins;
        EXPECT_EQ(cards(ins, "SFAC"), std::vector<std::string>{c.sfac}) << ins;
        EXPECT_EQ(cards(ins, "UNIT"), std::vector<std::string>{c.unit}) << ins;
        const std::string cc = structure_reader::ins_text(dir.file(c.stem + "_CIF.INS"));
        if (cc.empty()) continue;
        EXPECT_TRUE(test_support::in_order(cc, {"zerr 4.00", c.read_back_unit}));
    }
    const std::string cc = structure_reader::ins_text(dir.file("nacl_CIF.INS"));
    if (cc.empty()) return;
    EXPECT_TRUE(test_support::in_order(cc, {"group F m -3 m", "site NA1 Na 1.000 4 0.00000 0.00000 0.00000 iso 0.0100",
                                            "site CL1 Cl 1.000 4 0.50000 0.50000 0.50000 iso 0.0120"}));
}

// The operator loop in the spellings of real files: unquoted values (CIF allows a value without
// blanks so), a leading "+", the translation first or last, an id column before or after the
// operators, a comment in the loop, the centring operators listed or left out under the
// symbol. Each is read as I 41/a origin choice 1 (the bare symbol alone means origin choice
// 2), so that W on 4a at the origin has multiplicity 4, not the 8 of the inversion centre.
TEST(CifStructure, TheOperatorLoopIsReadInEverySpelling) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string cell =
        "_chemical_formula_sum 'Ca O4 W'\n_cell_length_a 5.243\n_cell_length_b 5.243\n_cell_length_c 11.376\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string atom =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nW1 0 0 0\n";
    const std::string symbol = "_symmetry_space_group_name_H-M 'I 41/a'\n";
    // [op.as_xyz() for op in cctbx.sgtbx.space_group_info("I 41/a :1").group()], the
    // translations brought into the cell.
    const std::vector<std::string> last = {
        "x,y,z", "-y+1/2,x,z+3/4", "y+1/2,-x,z+3/4", "-x,-y,z", "-x+1/2,-y,-z+3/4", "y,-x,-z", "-y,x,-z",
        "x+1/2,y,-z+3/4", "x+1/2,y+1/2,z+1/2", "-y,x+1/2,z+1/4", "y,-x+1/2,z+1/4", "-x+1/2,-y+1/2,z+1/2",
        "-x,-y+1/2,-z+1/4", "y+1/2,-x+1/2,-z+1/2", "-y+1/2,x+1/2,-z+1/2", "x,y+1/2,-z+1/4"};
    const std::vector<std::string> first = {
        "+x,+y,+z", "1/2-y,+x,3/4+z", "1/2+y,-x,3/4+z", "-x,-y,+z", "1/2-x,-y,3/4-z", "+y,-x,-z", "-y,+x,-z",
        "1/2+x,+y,3/4-z", "1/2+x,1/2+y,1/2+z", "-y,1/2+x,1/4+z", "+y,1/2-x,1/4+z", "1/2-x,1/2-y,1/2+z",
        "-x,1/2-y,1/4-z", "1/2+y,1/2-x,1/2-z", "1/2-y,1/2+x,1/2-z", "+x,1/2+y,1/4-z"};
    const auto rows = [](const std::vector<std::string>& ops, std::size_t n, const std::string& before,
                         const std::string& after) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            std::string id = std::to_string(i + 1);
            text += (before == "#" ? id + " " : before) + ops[i] + (after == "#" ? " " + id : after) + "\n";
        }
        return text;
    };
    std::string with_blanks;
    for (const std::string& op : last) {
        std::string spaced;
        for (const char c : op) spaced += c == ',' ? std::string(", ") : std::string(1, c);
        with_blanks += "'" + spaced + "' " + std::to_string(&op - last.data() + 1) + "\n";
    }
    struct Case {
        std::string name, text, says;
    };
    const Case cases[] = {
        {"cod", symbol + "loop_\n_symmetry_equiv_pos_as_xyz\n" + rows(first, 16, "", ""),
         "     >> symbol I 41/a read with the file's operators: origin choice 1"},
        {"id_first", symbol + "loop_\n_symmetry_equiv_pos_site_id\n_symmetry_equiv_pos_as_xyz\n" + rows(last, 8, "#", ""),
         "     >> symbol I 41/a read with the file's operators: origin choice 1"},
        {"id_after", "loop_\n_space_group_symop_operation_xyz\n_space_group_symop_id\n" + with_blanks,
         "     >> Space group deduced from symmetry operators list !!"},
        {"bare", "loop_\n_symmetry_equiv_pos_as_xyz\n" + rows(last, 8, "", "") + "# the centred ones\n" +
                     rows(std::vector<std::string>(last.begin() + 8, last.end()), 8, "", ""),
         "     >> Space group deduced from symmetry operators list !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name + ".cif", cif_block(c.name, cell, c.text + atom));
        const RunResult r = dir.run({}, "READ_CIF " + c.name + ".cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(
            r.out, {line(c.says), line("  . SPACE GROUP: I 41/a:1"),
                    line("   W1     W          0.00000   0.00000   0.00000   1.00000   4   0.00000")}))
            << r.out;
        const std::string cc = structure_reader::ins_text(dir.file(c.name + "_CIF.INS"));
        if (cc.empty()) continue;
        EXPECT_TRUE(test_support::in_order(cc, {"group I 41/a :1", "order 16",
                                                "site W1 W 1.000 4 0.00000 0.00000 0.00000 iso 0.0300"}))
            << cc;
    }
}

// The 48 operators of P n -3 m origin choice 1 in a database entry's order (of several pairs
// R, -R the improper one first) build their group, under the short symbol and without it: O at
// the origin is on the -43m site of multiplicity 2, where origin choice 2, which the symbol
// alone means, has an inversion centre of multiplicity 4.
TEST(CifStructure, AWholeOperatorListBuildsItsGroupInAnyOrder) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "pn3m_origin1.cif");
    std::string bare;
    for (const std::string& l : test_support::lines_of(dir.text("pn3m_origin1.cif")))
        if (l.find("_symmetry_space_group_name_H-M") == std::string::npos) bare += l + "\n";
    dir.write("pn3m_bare.cif", bare);
    struct Case {
        std::string stem, says;
    };
    for (const Case& c : {Case{"pn3m_origin1", "     >> symbol P n 3 m read with the file's operators: origin choice 1"},
                          Case{"pn3m_bare", "     >> Space group deduced from symmetry operators list !!"}}) {
        SCOPED_TRACE(c.stem);
        const RunResult r = dir.run({}, "READ_CIF " + c.stem + ".cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(
            r.out, {line(c.says), line("  . SPACE GROUP: P n -3 m:1"),
                    line("   O1     O          0.00000   0.00000   0.00000   1.00000   2   0.01000")}))
            << r.out;
        const std::string cc = structure_reader::ins_text(dir.file(c.stem + "_CIF.INS"));
        if (cc.empty()) continue;
        EXPECT_TRUE(test_support::in_order(
            cc, {"group P n -3 m :1", "order 48", "unit 2.00", "site O1 O 1.000 2 0.00000 0.00000 0.00000 iso 0.0100"}))
            << cc;
    }
}

// An R symbol without axes on a cell of rhombohedral axes (a = b = c, alpha = beta = gamma not
// 90) is read on those axes: ilmenite's Fe and Ti on 2c, O on 6f, and an instruction file of a
// primitive lattice. The same symbol on the hexagonal cell stays on hexagonal axes.
TEST(CifStructure, AnRSymbolTakesTheAxesOfTheCell) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "ilmenite_rhombohedral.cif");
    dir.write("ilmenite_hexagonal.cif",
              cif_block("ilmenite_hexagonal",
                        "_cell_length_a 5.0884\n_cell_length_b 5.0884\n_cell_length_c 14.0855\n_cell_angle_alpha 90\n"
                        "_cell_angle_beta 90\n_cell_angle_gamma 120\n",
                        "_symmetry_space_group_name_H-M 'R -3'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                        "Fe1 0 0 0.35537 0.0060\nTi1 0 0 0.14640 0.0050\nO1 0.31726 0.02343 0.24560 0.0070\n"));
    RunResult r = dir.run({}, "READ_CIF ilmenite_rhombohedral.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("     >> symbol R -3 read on the rhombohedral axes of the cell"), line("  . SPACE GROUP: R -3:R"),
                line("   Fe1    Fe         0.35537   0.35537   0.35537   1.00000   2   0.00600"),
                line("   Ti1    Ti         0.14640   0.14640   0.14640   1.00000   2   0.00500"),
                line("   O1     O          0.56286   0.95177   0.22217   1.00000   6   0.00700")}))
        << r.out;
    const std::string ins = dir.text("ilmenite_rhombohedral_CIF.INS");
    EXPECT_EQ(cards(ins, "LATT"), std::vector<std::string>{"LATT      1"}) << ins;
    EXPECT_EQ(cards(ins, "UNIT"), std::vector<std::string>{"UNIT 2 6 2"}) << ins;
    const std::string cc = structure_reader::ins_text(dir.file("ilmenite_rhombohedral_CIF.INS"));
    if (!cc.empty()) {
        EXPECT_TRUE(test_support::in_order(cc, {"group R -3 :R", "order 6", "unit 2.00 6.00 2.00",
                                                "site FE1 Fe 1.000 2 0.35537 0.35537 0.35537 iso 0.0060",
                                                "site TI1 Ti 1.000 2 0.14640 0.14640 0.14640 iso 0.0050",
                                                "site O1 O 1.000 6 0.56286 0.95177 0.22217 iso 0.0070"}))
            << cc;
    }

    r = dir.run({}, "READ_CIF ilmenite_hexagonal.cif\nEND\n");
    EXPECT_FALSE(test_support::holds(r.out, "rhombohedral axes")) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  . SPACE GROUP: R -3"), line("   Fe1    Fe         0.00000   0.00000   0.35537   1.00000   6   0.00600"),
                line("   O1     O          0.31726   0.02343   0.24560   1.00000  18   0.00700")}))
        << r.out;
}

namespace {

// The CIF of P m m m with its mirror at z = 1/4 (shifted.cif), and the same with two operators
// left out, a list that does not close (open_list.cif).
void write_shifted_origin_cifs(const test_support::RunFolderWithEmptySettings& dir) {
    const std::string fixture = std::string(MIRVANTE_TEST_DATA) + "/real/cif/Pmmm_shifted_origin.cif";
    std::filesystem::copy_file(fixture, dir.file("shifted.cif"));
    std::string open_list;
    for (const std::string& l : test_support::lines_of(dir.text("shifted.cif")))
        if (l != "'x,-y,z'" && l != "'-x,y,z'") open_list += l + "\n";
    dir.write("open_list.cif", open_list);
}

}  // namespace

// A whole operator list that closes into a group in an origin no table row holds (P m m m with its
// mirror at z = 1/4, under a symbol with a suffix the tables do not know) is the structure's
// symmetry: C1 on that mirror has multiplicity 4 and O1, general, 8, in the listing, the cell
// content and the instruction file and CIF written, whose operators are the file's as cctbx reads
// them. A list that does not close (two operators left out) keeps the symbol's table operators.
TEST(CifStructure, OperatorsInAnOriginNoTableHoldsMakeTheGroup) {
    test_support::RunFolderWithEmptySettings dir;
    write_shifted_origin_cifs(dir);
    struct Case {
        std::string stem, says, c1, carbon, unit;
    };
    const Case cases[] = {
        {"shifted",
         "     >> symbol P m m m read with the file's operators, in another origin than the table's: the table's "
         "origin is at 0,0,1/4",
         "   C1     C          0.10000   0.20000   0.25000   1.00000   4   0.00000", "[sto =     4.00 /     1.00]",
         "UNIT 4 8"},
        {"open_list", "     >> symbol P m m m kept: the file's operators differ from it and give no known setting !!",
         "   C1     C          0.10000   0.20000   0.25000   1.00000   8   0.00000", "[sto =     8.00 /     1.00]",
         "UNIT 8 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const RunResult r = dir.run({}, "READ_CIF " + c.stem + ".cif\nCREATE_CIF " + c.stem + "_out.cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(
            r.out, {line(c.says), line("  . SPACE GROUP: P m m m"), line(c.c1),
                    line("   O1     O          0.30000   0.10000   0.10000   1.00000   8   0.00000")}))
            << r.out;
        EXPECT_TRUE(test_support::holds(r.out, line("     .   1 site  occuped by Carbon       atom    " + c.carbon))) << r.out;
        EXPECT_EQ(cards(dir.text(c.stem + "_CIF.INS"), "UNIT"), std::vector<std::string>{c.unit});
    }

    // The files written from the closed list hold its group, as cctbx reads the input.
    const std::vector<model_reader::Model> m = model_reader::read(
        {"cif", dir.file("shifted.cif"), "ins", dir.file("shifted_CIF.INS"), "cif", dir.file("shifted_out.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    for (const model_reader::Model& written : {m[1], m[2]}) {
        ASSERT_EQ(written.status, 0) << written.text;
        EXPECT_EQ(written.group, "P m m m (a,b,c-1/4)") << written.text;
        EXPECT_EQ(written.ops, m[0].ops) << written.text;
        ASSERT_EQ(written.sites.size(), 2u) << written.text;
        EXPECT_EQ(written.sites[0].multiplicity, 4) << written.text;
        EXPECT_EQ(written.sites[1].multiplicity, 8) << written.text;
    }
}

// The distances CONN ALL lists (the two labels and the length, its esd left out, in order) and
// |F(2 0 0)| of SF_HKL, after READ_CIF of a file.
struct ConnAndF {
    std::vector<std::tuple<std::string, std::string, double>> distances;
    double f200 = -1;
};
ConnAndF conn_and_f(const RunResult& r) {
    ConnAndF got;
    for (const std::string& l : test_support::lines_of(r.out)) {
        const std::size_t dash = l.find(")-(");
        const std::size_t colon = l.find("): ");
        if (dash != std::string::npos && colon != std::string::npos && l.find('(') < dash) {
            const auto label = [](std::string t) {
                std::erase(t, ' ');
                return t;
            };
            const std::size_t open = l.rfind('(', dash);
            got.distances.emplace_back(label(l.substr(open + 1, dash - open - 1)),
                                       label(l.substr(dash + 3, colon - dash - 3)), std::stod(l.substr(colon + 3)));
        }
        if (l.rfind(line("    1      2   0   0    2"), 0) == 0) {
            std::istringstream in(l);
            std::vector<double> v;
            for (double x; in >> x;) v.push_back(x);
            if (v.size() == 12) got.f200 = v[7];
        }
    }
    std::sort(got.distances.begin(), got.distances.end());
    return got;
}

// A CIF as cctbx writes it, its operator loop first, with its symbol items replaced by these
// (none for an empty one), with or without that loop (of `operators` lines after its two names),
// with or without its group number.
std::string with_group_items(const std::string& file, int operators, const std::string& hm, const std::string& hall,
                             bool loop, bool number = true) {
    std::string text;
    int skip = 0;
    bool first_loop = true;
    for (const std::string& l : test_support::lines_of(file)) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (l == "loop_" && std::exchange(first_loop, false) && !loop) {
            skip = operators + 2;
            continue;
        }
        if (!number && (l.find("_IT_number") != std::string::npos || l.find("_Int_Tables_number") != std::string::npos))
            continue;
        if (l.find("name_H-M") != std::string::npos || l.find("name_Hall") != std::string::npos) {
            if (!hm.empty() && l.find("_space_group_name_H-M_alt") == 0) text += "_space_group_name_H-M_alt '" + hm + "'\n";
            if (!hall.empty() && l.find("_space_group_name_Hall") == 0) text += "_space_group_name_Hall '" + hall + "'\n";
            continue;
        }
        text += l + "\n";
    }
    return text;
}

// A CIF as cctbx writes it after an origin shift (CaTiO3 by x+1/4,y,z): a symbol with its change
// of basis, in either form and with or without the operator loop, is read as that setting; a
// symbol that cannot be read, or that names other operators, gives way to the file's operator
// loop, a whole group by itself; one line says which, and CONN and SF_HKL give the unshifted
// file's distances and |F(2 0 0)|.
TEST(CifStructure, ASymbolWithItsChangeOfBasisOrTheOperatorLoopGivesTheShiftedSetting) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA);
    dir.write("CaTiO3.cif", test_support::read_file(data + "/real/cif/CaTiO3.cif"));
    const std::string shifted = test_support::read_file(data + "/cif/CaTiO3_shifted_origin.cif");
    const std::string steps = "CONN ALL\nSF_HKL 2 0 0\nEND\n";
    const ConnAndF unshifted = conn_and_f(dir.run({}, "READ_CIF CaTiO3.cif\n" + steps));
    ASSERT_EQ(unshifted.distances.size(), 39u);
    ASSERT_GT(unshifted.f200, 1.0);

    // The file with its symbol items replaced by these (none for an empty one), with or
    // without its operator loop (eight operators).
    const auto with = [&](const std::string& hm, const std::string& hall, bool loop) {
        return with_group_items(shifted, 8, hm, hall, loop);
    };
    const std::string in_setting = "  . SPACE GROUP: P n m a (the setting of its symbol's change of basis, which no table row holds)";
    const std::string of_operators = "  . SPACE GROUP: P n m a (the file's operators, in a setting no table row holds)";
    const struct {
        std::string what, text, said, group;
    } cases[] = {
        {"as cctbx writes it", shifted,
         "     >> symbol P n m a (c,a,b+1/4) read in the setting its change of basis gives", in_setting},
        {"the symbol alone", with("P n m a (c,a,b+1/4)", "", false),
         "     >> symbol P n m a (c,a,b+1/4) read in the setting its change of basis gives", in_setting},
        {"the change as new coordinates", with("P n m a (z-1/4,x,y)", "", false),
         "     >> symbol P n m a (z-1/4,x,y) read in the setting its change of basis gives", in_setting},
        {"the Hall symbol alone", with("", "-P 2ac 2n (z-1/4,x,y)", false),
         "     >> symbol -P 2ac 2n (z-1/4,x,y) read in the setting its change of basis gives", in_setting},
        {"a symbol that cannot be read", with("P n m q", "", true),
         "     >> symbol P n m q not read: the space group is the one of the file's operators", of_operators},
        {"a symbol of other operators", with("P 21 21 21", "", true),
         "     >> symbol P 21 21 21 names other operators than the file's: the space group is the one of the "
         "file's operators",
         of_operators},
        {"no symbol", with("", "", true), "", of_operators},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("shifted.cif", c.text);
        EXPECT_EQ(c.text.find("-x,y-1/2,z") == std::string::npos, c.what.find("alone") != std::string::npos ||
                                                                      c.what.find("coordinates") != std::string::npos);
        const RunResult r = dir.run({}, "READ_CIF shifted.cif\n" + steps);
        EXPECT_EQ(r.status, 0);
        if (!c.said.empty()) EXPECT_TRUE(test_support::in_order(r.out, {line(c.said)})) << r.out;
        EXPECT_TRUE(test_support::in_order(r.out, {line(c.group)})) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "Unknown space group")) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "kept: the file's operators")) << r.out;
        const ConnAndF got = conn_and_f(r);
        EXPECT_NEAR(got.f200, unshifted.f200, 1e-4) << r.out;
        ASSERT_EQ(got.distances.size(), unshifted.distances.size()) << r.out;
        for (std::size_t k = 0; k < got.distances.size(); ++k) {
            EXPECT_EQ(std::get<0>(got.distances[k]), std::get<0>(unshifted.distances[k]));
            EXPECT_EQ(std::get<1>(got.distances[k]), std::get<1>(unshifted.distances[k]));
            EXPECT_NEAR(std::get<2>(got.distances[k]), std::get<2>(unshifted.distances[k]), 1e-4);
        }
    }
}

// The |Fc| of each reflection SF_HKL lists, and the multiplicities and d-spacings of the
// reflections GEN_HKL lists, of one run.
struct ReflectionLists {
    std::vector<std::pair<std::array<int, 3>, double>> f;
    std::vector<std::pair<double, int>> generated;  // d, m; by d
};
ReflectionLists reflection_lists(const RunResult& r) {
    ReflectionLists got;
    for (const std::string& l : test_support::lines_of(r.out)) {
        std::istringstream in(l);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        if (!in.eof()) continue;
        // "1  h k l  Mult  SinTh/Lda  dspc  |Fc|  Phase  F-Real  F-Imag  |Fc|^2"
        if (v.size() == 12 && v[0] == 1.0)
            got.f.push_back({{static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])}, v[7]});
        // "num  h k l  m  STL  Q(A-1)  d(A)"
        if (v.size() == 8) got.generated.push_back({v[7], static_cast<int>(v[4])});
    }
    std::sort(got.generated.begin(), got.generated.end());
    return got;
}

// A CIF as cctbx writes it after a change of basis that doubles the cell (CaTiO3 on the edges
// a+c, a-c, b: 'P n m a (b+c,-b+c,a)', a C-centred cell whose operator loop holds the sixteen
// operators of the group with the cell's extra translation). The symbol with its change of
// basis, in either form, is read as that setting, its lattice translations included; the
// operator loop alone, with or without the block's group number, is read as the group; a symbol of
// other operators gives way to the loop. CONN gives the original file's distances, GEN_HKL its
// reflections (the same multiplicities and d-spacings), and SF_HKL of the doubled cell's
// (2 2 0) and (2 0 1), the original's (2 0 0) and (1 1 1), twice the original's |F| (the cell
// holds twice its content: cctbx's structure_factors_from_scatterers gives 182.690 and 26.639
// on the doubled cell against 91.345 and 13.319 on the original, its own form factors), while
// (1 0 0), which the extra translation extinguishes, is absent. MAT back to the original edges
// gives the original group, and the instruction file and the CIF written read back, here and in
// cctbx, as the doubled cell's structure.
TEST(CifStructure, ASettingOfTwiceTheCellVolumeIsReadFromItsSymbolOrItsOperatorLoop) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA);
    dir.write("CaTiO3.cif", test_support::read_file(data + "/real/cif/CaTiO3.cif"));
    const std::string doubled = test_support::read_file(data + "/cif/CaTiO3_doubled_cell.cif");
    const std::string steps = "CONN ALL\nGEN_HKL STL_MIN=0 STL_MAX=0.3 OUT\n";
    const RunResult original = dir.run({}, "READ_CIF CaTiO3.cif\n" + steps + "SF_HKL 2 0 0\nSF_HKL 1 1 1\nEND\n");
    const ConnAndF unshifted = conn_and_f(original);
    const ReflectionLists of_original = reflection_lists(original);
    ASSERT_EQ(unshifted.distances.size(), 39u);
    ASSERT_EQ(of_original.f.size(), 2u) << original.out;
    ASSERT_GT(of_original.generated.size(), 20u) << original.out;

    // The file with its symbol items replaced by these (none for an empty one), with or
    // without its operator loop (sixteen operators), with or without its group number.
    const auto with = [&](const std::string& hm, const std::string& hall, bool loop, bool number = true) {
        return with_group_items(doubled, 16, hm, hall, loop, number);
    };
    const std::string in_setting = "  . SPACE GROUP: P n m a (the setting of its symbol's change of basis, which no table row holds)";
    const std::string of_operators = "  . SPACE GROUP: P n m a (the file's operators, in a setting no table row holds)";
    const struct {
        std::string what, text, said, group;
    } cases[] = {
        {"as cctbx writes it", doubled,
         "     >> symbol P n m a (b+c,-b+c,a) read in the setting its change of basis gives", in_setting},
        {"the symbol alone", with("P n m a (b+c,-b+c,a)", "", false),
         "     >> symbol P n m a (b+c,-b+c,a) read in the setting its change of basis gives", in_setting},
        {"the Hall symbol alone", with("", "-P 2ac 2n (1/2*y+1/2*z,-1/2*y+1/2*z,x)", false),
         "     >> symbol -P 2ac 2n (1/2*y+1/2*z,-1/2*y+1/2*z,x) read in the setting its change of basis gives",
         in_setting},
        {"the operator loop with no symbol", with("", "", true), "     >> Space group deduced from symmetry operators list !!",
         of_operators},
        {"the operator loop with no symbol or number", with("", "", true, false),
         "     >> Space group deduced from symmetry operators list !!", of_operators},
        {"a symbol of other operators", with("P 21 21 21", "", true),
         "     >> symbol P 21 21 21 names other operators than the file's: the space group is the one of the "
         "file's operators",
         of_operators},
    };
    const std::array<std::array<int, 3>, 2> transformed = {{{2, 2, 0}, {2, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("doubled.cif", c.text);
        EXPECT_EQ(c.text.find("x+1/2,y+1/2,z") == std::string::npos, c.what.find("alone") != std::string::npos);
        const RunResult r = dir.run({}, "READ_CIF doubled.cif\n" + steps +
                                            "SF_HKL 2 2 0\nSF_HKL 2 0 1\nSF_HKL 1 0 0\nCREATE_INS\nCREATE_CIF\n"
                                            "MAT 0.5 0.5 0 0 0 1 0.5 -0.5 0\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, {line(c.said), line(c.group)})) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "Unknown space group")) << r.out;
        // The cell is written to three decimals (9.343 for |a+c| = 9.34338): lengths agree to 5e-5
        // of themselves.
        const ConnAndF got = conn_and_f(r);
        ASSERT_EQ(got.distances.size(), unshifted.distances.size()) << r.out;
        for (std::size_t k = 0; k < got.distances.size(); ++k) {
            EXPECT_EQ(std::get<0>(got.distances[k]), std::get<0>(unshifted.distances[k]));
            EXPECT_EQ(std::get<1>(got.distances[k]), std::get<1>(unshifted.distances[k]));
            EXPECT_NEAR(std::get<2>(got.distances[k]), std::get<2>(unshifted.distances[k]), 2e-4);
        }
        const ReflectionLists lists = reflection_lists(r);
        ASSERT_EQ(lists.generated.size(), of_original.generated.size()) << r.out;
        for (std::size_t k = 0; k < lists.generated.size(); ++k) {
            EXPECT_NEAR(lists.generated[k].first, of_original.generated[k].first, 5e-4);
            EXPECT_EQ(lists.generated[k].second, of_original.generated[k].second);
        }
        ASSERT_EQ(lists.f.size(), 2u) << r.out;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(lists.f[k].first, transformed[k]);
            EXPECT_NEAR(lists.f[k].second, 2.0 * of_original.f[k].second, 1e-3 * of_original.f[k].second);
        }
        EXPECT_TRUE(test_support::holds(r.out, "Reflection (  1  0  0) is absent in the current space group !")) << r.out;
        EXPECT_TRUE(test_support::in_order(r.out, {line("  > New Space group: P b n m")})) << r.out;

        // The instruction file and the CIF written read back as the structure: here (the one with
        // the group of its C lattice and SYMM cards, the other with its sixteen operators), and by
        // cctbx as the same setting.
        ASSERT_TRUE(dir.has("doubled_CIF.INS")) << r.out;
        ASSERT_TRUE(dir.has("mirvante_.cif")) << r.out;
        dir.write("written.cif", dir.text("mirvante_.cif"));
        for (const std::string& read : {"READ_INS doubled_CIF.INS", "READ_CIF written.cif"}) {
            SCOPED_TRACE(read);
            const RunResult back = dir.run({}, read + "\nCONN ALL\nEND\n");
            EXPECT_FALSE(test_support::holds(back.out, "Unknown space group")) << back.out;
            const ConnAndF again = conn_and_f(back);
            ASSERT_EQ(again.distances.size(), got.distances.size()) << back.out;
            for (std::size_t k = 0; k < got.distances.size(); ++k) {
                EXPECT_EQ(std::get<0>(again.distances[k]), std::get<0>(got.distances[k]));
                EXPECT_NEAR(std::get<2>(again.distances[k]), std::get<2>(got.distances[k]), 1e-4);
            }
        }
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("written.cif")});
        if (m[0].status != 77) EXPECT_EQ(m[0].group, "P n m a (b+c,-b+c,a)") << m[0].text;
        const std::string cc = structure_reader::ins_text(dir.file("doubled_CIF.INS"));
        if (cc.empty()) continue;
        EXPECT_TRUE(test_support::in_order(cc, {"group P n m a (b+c,-b+c,a)", "order 16"})) << cc;
    }
}

// Silicon on the primitive cell of its F lattice, a quarter of the volume, as cctbx writes it
// ('F d -3 m :2 (-x+y+z,x-y+z,x+y-z)' over the 48 operators of that cell): the symbol, its
// origin choice and change of basis read whole, or the operator loop alone with no symbol or
// number, give the conventional file's distances and reflections (one cell of the four the
// conventional one holds: |F(1 1 1)| a quarter of its). A change of basis the group cannot
// follow (a third of the doubled CaTiO3 cell along a) is refused by name, and nothing computes
// from the table's group in its place.
TEST(CifStructure, APrimitiveCellIsReadFromItsSymbolOrItsLoopAndAChangeTheGroupCannotFollowIsRefused) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA);
    dir.write("Si.cif", test_support::read_file(data + "/real/cif/Si_setting2.cif"));
    const std::string primitive = test_support::read_file(data + "/cif/Si_primitive_cell.cif");
    const std::string steps = "CONN ALL\nGEN_HKL STL_MIN=0 STL_MAX=0.4 OUT\nSF_HKL 1 1 1\nEND\n";
    const RunResult conventional = dir.run({}, "READ_CIF Si.cif\n" + steps);
    const ConnAndF reference = conn_and_f(conventional);
    const ReflectionLists of_conventional = reflection_lists(conventional);
    ASSERT_FALSE(reference.distances.empty()) << conventional.out;
    ASSERT_EQ(of_conventional.f.size(), 1u) << conventional.out;
    ASSERT_EQ(of_conventional.generated.size(), 5u) << conventional.out;
    const struct {
        std::string what, text, said, group;
    } cases[] = {
        {"the symbol alone", with_group_items(primitive, 48, "F d -3 m :2 (-x+y+z,x-y+z,x+y-z)", "", false),
         "     >> symbol F d -3 m :2 (-x+y+z,x-y+z,x+y-z) read in the setting its change of basis gives",
         "  . SPACE GROUP: F d -3 m (the setting of its symbol's change of basis, which no table row holds)"},
        {"the operator loop alone", with_group_items(primitive, 48, "", "", true, false),
         "     >> Space group deduced from symmetry operators list !!",
         "  . SPACE GROUP: F d -3 m (the file's operators, in a setting no table row holds)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("primitive.cif", c.text);
        const RunResult r = dir.run({}, "READ_CIF primitive.cif\n" + steps);
        EXPECT_TRUE(test_support::in_order(r.out, {line(c.said), line(c.group)})) << r.out;
        const ConnAndF got = conn_and_f(r);
        ASSERT_EQ(got.distances.size(), reference.distances.size()) << r.out;
        for (std::size_t k = 0; k < got.distances.size(); ++k)
            EXPECT_NEAR(std::get<2>(got.distances[k]), std::get<2>(reference.distances[k]), 5e-4);
        const ReflectionLists lists = reflection_lists(r);
        ASSERT_EQ(lists.generated.size(), of_conventional.generated.size()) << r.out;
        for (std::size_t k = 0; k < lists.generated.size(); ++k) {
            EXPECT_NEAR(lists.generated[k].first, of_conventional.generated[k].first, 1e-3);
            EXPECT_EQ(lists.generated[k].second, of_conventional.generated[k].second);
        }
        ASSERT_EQ(lists.f.size(), 1u) << r.out;
        EXPECT_NEAR(lists.f[0].second, of_conventional.f[0].second / 4.0, 1e-3 * of_conventional.f[0].second);
    }

    dir.write("third.cif", with_group_items(test_support::read_file(data + "/cif/CaTiO3_doubled_cell.cif"), 16,
                                            "P n m a (1/3*a,b,c)", "", false));
    const RunResult refused = dir.run({}, "READ_CIF third.cif\nCONN ALL\nSF_HKL 2 0 0\nEND\n");
    EXPECT_TRUE(test_support::in_order(
        refused.out, {line("     >> symbol P n m a (1/3*a,b,c) not read: its group does not follow the axes and origin "
                           "of its change of basis !!"),
                      line(" SPGR keyword is mandatory for connectivity calculations")}))
        << refused.out;
    EXPECT_FALSE(test_support::holds(refused.out, "SPACE GROUP")) << refused.out;
    EXPECT_TRUE(conn_and_f(refused).distances.empty()) << refused.out;
    EXPECT_TRUE(reflection_lists(refused).f.empty()) << refused.out;
}

// The steps after the read that take the model's group from its symbol keep the group of the
// file's operators when no table row holds it: CONN finds the distances of that group (C1 on
// the mirror at z = 1/4 meets O1 and O1's image through that mirror at one distance, and O1
// meets its own image at 2.1 A, not at the 2.71 A and 1.4 A of the table's mirror at z = 0),
// SF_HKL the structure factor of a structure centred at 0,0,1/4 (no real part for an odd l),
// and the instruction file written after each of them, and after WRITE_SG, still holds the
// file's eight operators, which cctbx reads with C1 at multiplicity 4.
TEST(CifStructure, StepsAfterTheReadKeepTheGroupOfTheFileOperators) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string fixture = std::string(MIRVANTE_TEST_DATA) + "/real/cif/Pmmm_shifted_origin.cif";
    const auto distance = [](const std::string& pair, const std::string& rest) {
        return line("    " + pair + ": " + rest);
    };
    struct Case {
        std::string stem, step;
    };
    const Case cases[] = {{"conn", "CONN ALL"}, {"sf", "SF_HKL 1 1 1"}, {"sg", "WRITE_SG"}};
    std::vector<std::string> files = {"cif", fixture};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::filesystem::copy_file(fixture, dir.file(c.stem + ".cif"));
        const RunResult r = dir.run({}, "READ_CIF " + c.stem + ".cif\n" + c.step + "\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has(c.stem + "_CIF.INS")) << r.out;
        files.insert(files.end(), {"ins", dir.file(c.stem + "_CIF.INS")});
        if (c.stem == "conn") {
            EXPECT_TRUE(test_support::in_order(
                r.out,
                {distance("1   1   3  ( C1   )-( C1   )",
                          "1.00000           -0.1000  0.2000  0.2500  (0,0,0)      -x,y,-z+1/2"),
                 distance("1   2   1  ( C1   )-( O1   )",
                          "1.56924            0.3000  0.1000  0.1000  (0,0,0)      x,y,z"),
                 distance("1   2   6  ( C1   )-( O1   )",
                          "1.56924            0.3000  0.1000  0.4000  (0,0,0)      x,y,-z+1/2"),
                 distance("2   2   6  ( O1   )-( O1   )",
                          "2.10000            0.3000  0.1000  0.4000  (0,0,0)      x,y,-z+1/2")}))
                << r.out;
            EXPECT_FALSE(test_support::holds(r.out, "2.71339")) << r.out;
            EXPECT_FALSE(test_support::holds(r.out, "1.40000")) << r.out;
        }
        if (c.stem == "sf") {
            std::string data;
            for (const std::string& l : test_support::lines_of(r.out))
                if (l.rfind(line("    1      1   1   1    8"), 0) == 0) data = l;
            ASSERT_FALSE(data.empty()) << r.out;
            std::istringstream in(data);
            std::vector<double> v;
            for (double x; in >> x;) v.push_back(x);
            ASSERT_EQ(v.size(), 12u) << data;
            EXPECT_NEAR(std::fabs(v[8]), 90.0, 1e-3) << data;  // the phase
            EXPECT_NEAR(v[9], 0.0, 1e-4) << data;               // the real part
            EXPECT_GT(std::fabs(v[10]), 1.0) << data;
        }
    }

    const std::vector<model_reader::Model> m = model_reader::read(files);
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    for (std::size_t k = 1; k < m.size(); ++k) {
        SCOPED_TRACE(cases[k - 1].step);
        ASSERT_EQ(m[k].status, 0) << m[k].text;
        EXPECT_EQ(m[k].group, "P m m m (a,b,c-1/4)") << m[k].text;
        EXPECT_EQ(m[k].ops, m[0].ops) << m[k].text;
        ASSERT_EQ(m[k].sites.size(), 2u) << m[k].text;
        EXPECT_EQ(m[k].sites[0].multiplicity, 4) << m[k].text;
        EXPECT_EQ(m[k].sites[1].multiplicity, 8) << m[k].text;
    }
}

// The command file written from the group of a CIF's operators in an origin no table row holds
// gives those operators as SYMM lines before the symbol that names them, and read back as a
// command file it is that group again: C1 on the mirror at z = 1/4 at multiplicity 4, and the
// instruction file written from it holds the file's eight operators as cctbx reads them. A
// group of the tables is written by its symbol alone.
TEST(CifStructure, CommandFileWrittenFromTheGroupOfTheFileOperatorsReadsBackAsIt) {
    test_support::RunFolderWithEmptySettings dir;
    write_shifted_origin_cifs(dir);

    RunResult r = dir.run({}, "READ_CIF shifted.cif\nCREATE_CFL\nREAD_CIF open_list.cif\nCREATE_CFL\nEND\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("shifted_CIF.CFL")) << r.out;
    const std::vector<std::string> symmetry = {
        "SYMM x,y,z",          "SYMM -x,-y,z", "SYMM -x,y,-z+1/2", "SYMM x,-y,-z+1/2", "SYMM -x,-y,-z+1/2",
        "SYMM x,y,-z+1/2",     "SYMM x,-y,z",  "SYMM -x,y,z",      "SPGR P m m m",
    };
    EXPECT_EQ(cards(dir.text("shifted_CIF.CFL"), "S"), symmetry) << dir.text("shifted_CIF.CFL");
    EXPECT_EQ(cards(dir.text("open_list_CIF.CFL"), "S"), std::vector<std::string>{"SPGR P m m m"})
        << dir.text("open_list_CIF.CFL");

    dir.write("again.cfl", dir.text("shifted_CIF.CFL") + "CREATE_INS\n");
    r = dir.run({"again.cfl"}, "\n\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("     >> symbol P m m m read with the file's operators, in another origin than the table's: the "
                     "table's origin is at 0,0,1/4"),
                line("  > ATOM:     C1     C  0.100000  0.200000  0.250000  0.000000   1.0000            4"),
                line("  > ATOM:     O1     O  0.300000  0.100000  0.100000  0.000000   1.0000            8")}))
        << r.out;
    ASSERT_TRUE(dir.has("mirvante.ins")) << r.out;
    EXPECT_EQ(cards(dir.text("mirvante.ins"), "UNIT"), std::vector<std::string>{"UNIT 4 8"});

    const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("shifted.cif"), "ins", dir.file("mirvante.ins")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_EQ(m[1].status, 0) << m[1].text;
    EXPECT_EQ(m[1].group, "P m m m (a,b,c-1/4)") << m[1].text;
    EXPECT_EQ(m[1].ops, m[0].ops) << m[1].text;
    ASSERT_EQ(m[1].sites.size(), 2u) << m[1].text;
    EXPECT_EQ(m[1].sites[0].multiplicity, 4) << m[1].text;
    EXPECT_EQ(m[1].sites[1].multiplicity, 8) << m[1].text;
}

namespace {

// True when the output says the symbol was read in the setting its change of basis gives, and
// names that setting's group.
::testing::AssertionResult read_in_its_setting(const std::string& out, const std::string& symbol,
                                               const std::string& group) {
    return test_support::in_order(
        out, {line("     >> symbol " + symbol + " read in the setting its change of basis gives"),
              line("  . SPACE GROUP: " + group + " (the setting of its symbol's change of basis, which no table row holds)")});
}

// The multiplicity SITE_INFO gives each atom, by label, in the order of the atoms.
std::vector<std::pair<std::string, int>> site_multiplicities(const std::string& out) {
    std::vector<std::pair<std::string, int>> sites;
    for (const std::string& l : test_support::lines_of(out)) {
        std::istringstream in(l);
        std::string word;
        if (l.find("ATOM #:") != std::string::npos) {
            while (in >> word) {
            }
            sites.emplace_back(word, 0);
        } else if (const std::size_t at = l.find(". site multiplicity:"); at != std::string::npos && !sites.empty()) {
            sites.back().second = std::stoi(l.substr(at + 20));
        }
    }
    return sites;
}

// The keyword lines of a model: the symbol, the cell and one ATOM line per atom (label, species,
// x, y, z as the file wrote them).
std::string model_keywords(const std::string& symbol, const std::string& cell, const std::vector<std::string>& atoms) {
    std::string text = "SPGR " + symbol + "\nCELL " + cell + "\n";
    for (const std::string& a : atoms) text += "ATOM " + a + "\n";
    return text;
}

// The lines of a PowderCell or CaRIne file that give a carbon or an oxygen atom: its type, then
// a blank or a tab.
std::vector<std::string> carbon_and_oxygen_lines(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& l : test_support::lines_of(text))
        if (l.size() > 1 && (l[0] == 'C' || l[0] == 'O') && (l[1] == ' ' || l[1] == '\t')) found.push_back(l);
    return found;
}

}  // namespace

// The writers that name the group by its symbol alone (CRYST1 of the PDB file, SPACEG of the
// viewer file, both layouts of the Rietveld control file and the tidying input), or by its number
// alone (the PowderCell and CaRIne files), write the atoms of a group read from a CIF's operators
// in another origin moved into the table's origin of that symbol, and say so: read back, each is
// the file's structure, C1 on the mirror at multiplicity 4 and O1 at 8 (gemmi reads the PDB file;
// the program itself the control, PowderCell and CaRIne files, and the symbol and atoms of the
// others as keywords). A group of the tables keeps its atoms where they stand.
TEST(CifStructure, WritersOfTheSymbolAloneWriteTheAtomsInTheTableOrigin) {
    test_support::RunFolderWithEmptySettings dir;
    write_shifted_origin_cifs(dir);
    const std::string moved =
        line("   >> the atoms are written in the table's origin of P m m m, at 0,0,1/4 in the file's coordinates");
    RunResult r = dir.run(
        {}, "READ_CIF shifted.cif\nCREATE_PDB\nCREATE_FST\nCREATE_TIDY\nCREATE_PCR\nCREATE_CEL\nCREATE_ACE\nEND\n");
    EXPECT_EQ(r.status, 0);
    for (const std::string created : {"   > shifted_cif_A.PDB file has been created.",
                                       "   >> shifted_CIF.FST (for KS_studio) file has been created.",
                                       "   >> shifted_CIF_tidy.dat file has been created.",
                                       "   >> shifted_.pcr file has been created.",
                                       "   >> shifted_cif.CEL file has been created.",
                                       "   >> shifted_cif.ACE file has been created."})
        EXPECT_TRUE(test_support::in_order(r.out, {"   ", moved, line(created), "   "})) << r.out;
    ASSERT_TRUE(dir.has("shifted_.pcr")) << r.out;
    std::filesystem::rename(dir.file("shifted_.pcr"), dir.file("single.pcr"));
    r = dir.run({}, "READ_CIF shifted.cif\nCREATE_PCR MP\nEND\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {moved, line("   >> shifted_.pcr file (multipattern format) has been created.")}))
        << r.out;
    std::filesystem::rename(dir.file("shifted_.pcr"), dir.file("multi.pcr"));

    // The viewer file and the tidying input as keywords: their symbol, cell and atom lines.
    std::vector<std::string> atoms;
    for (const std::string& l : test_support::lines_of(dir.text("shifted_CIF.FST")))
        if (l.compare(0, 5, "ATOM ") == 0) atoms.push_back(l.substr(5, 37));
    EXPECT_EQ(atoms, (std::vector<std::string>{"C1    C     0.10000  0.20000  0.00000",
                                               "O1    O     0.30000  0.10000 -0.15000"}));
    std::string symbol;
    for (const std::string& l : test_support::lines_of(dir.text("shifted_CIF.FST")))
        if (l.compare(0, 7, "SPACEG ") == 0) symbol = l.substr(7);
    EXPECT_EQ(symbol.substr(symbol.find_first_not_of(' ')), "P m m m") << dir.text("shifted_CIF.FST");
    dir.write("fst.cfl", model_keywords(symbol, "5 6 7 90 90 90", atoms) + "SITE_INFO\n");
    const std::vector<std::string> tidy = test_support::lines_of(dir.text("shifted_CIF_tidy.dat"));
    ASSERT_EQ(tidy.size(), 6u) << dir.text("shifted_CIF_tidy.dat");
    EXPECT_EQ(tidy[0], " P M M M");
    EXPECT_EQ(tidy[3], "C1     0.10000   0.20000   0.00000   0.50000");
    EXPECT_EQ(tidy[4], "O1     0.30000   0.10000   0.85000   1.00000");
    dir.write("tidy.cfl", model_keywords(tidy[0], tidy[1], {"C1 C" + tidy[3].substr(4, 30), "O1 O" + tidy[4].substr(4, 30)}) +
                              "SITE_INFO\n");
    const std::vector<std::pair<std::string, int>> expected = {{"C1", 4}, {"O1", 8}};
    for (const std::string pcr : {"single.pcr", "multi.pcr"}) {
        SCOPED_TRACE(pcr);
        r = dir.run({}, "READ_PCR " + pcr + "\nSITE_INFO\nEND\n");
        EXPECT_EQ(site_multiplicities(r.out), expected) << r.out;
    }
    for (const std::string cfl : {"fst.cfl", "tidy.cfl"}) {
        SCOPED_TRACE(cfl);
        r = dir.run({cfl}, "\n\n0\n");
        EXPECT_EQ(site_multiplicities(r.out), expected) << r.out;
    }

    // A group of the tables: the atoms as read, and nothing said.
    r = dir.run({}, "READ_CIF open_list.cif\nCREATE_PDB\nCREATE_CEL\nCREATE_ACE\nEND\n");
    EXPECT_FALSE(test_support::holds(r.out, "table's origin of")) << r.out;

    // The PowderCell and CaRIne files give an atom by its type, without a label, and the group by
    // its number, read back as the table's group.
    struct NumberFile {
        std::string file, read, group;
        std::vector<std::string> atoms;
        int carbon;
    };
    const NumberFile number_files[] = {
        {"shifted_cif.CEL", "READ_CEL", "     > SPACE GROUP : P m m m",
         {"C     6   0.10000   0.20000   0.00000   1.00000", "O     8   0.30000   0.10000  -0.15000   1.00000"}, 4},
        {"shifted_cif.ACE", "READ_ACE", "     > SPACE GROUP    : P m m m",
         {"C\t0+\t0.10000\t0.20000\t0.00000\t1\t1.00", "O\t0+\t0.30000\t0.10000\t-0.15000\t1\t1.00"}, 4},
        {"open_list_cif.CEL", "READ_CEL", "     > SPACE GROUP : P m m m",
         {"C     6   0.10000   0.20000   0.25000   1.00000", "O     8   0.30000   0.10000   0.10000   1.00000"}, 8},
        {"open_list_cif.ACE", "READ_ACE", "     > SPACE GROUP    : P m m m",
         {"C\t0+\t0.10000\t0.20000\t0.25000\t1\t1.00", "O\t0+\t0.30000\t0.10000\t0.10000\t1\t1.00"}, 8},
    };
    for (const NumberFile& f : number_files) {
        SCOPED_TRACE(f.file);
        ASSERT_TRUE(dir.has(f.file)) << r.out;
        EXPECT_EQ(carbon_and_oxygen_lines(dir.text(f.file)), f.atoms) << dir.text(f.file);
        const RunResult back = dir.run({}, f.read + " " + f.file + "\nSITE_INFO\nEND\n");
        EXPECT_TRUE(test_support::holds(back.out, line(f.group))) << back.out;
        EXPECT_EQ(site_multiplicities(back.out), (std::vector<std::pair<std::string, int>>{{"C", f.carbon}, {"O", 8}}))
            << back.out;
    }
    const std::vector<model_reader::Model> m =
        model_reader::read({"pdb", dir.file("shifted_cif_A.PDB"), "pdb", dir.file("open_list_cif_A.PDB")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    EXPECT_EQ(m[0].group, "P m m m") << m[0].text;
    ASSERT_EQ(m[0].sites.size(), 2u) << m[0].text;
    EXPECT_EQ(m[0].sites[0].multiplicity, 4) << m[0].text;
    EXPECT_EQ(m[0].sites[1].multiplicity, 8) << m[0].text;
    EXPECT_NEAR(m[0].sites[1].xyz[2], -0.15, 1e-3) << m[0].text;
    ASSERT_EQ(m[1].status, 0) << m[1].text;
    ASSERT_EQ(m[1].sites.size(), 2u) << m[1].text;
    EXPECT_NEAR(m[1].sites[0].xyz[2], 0.25, 1e-3) << m[1].text;
    EXPECT_EQ(m[1].sites[0].multiplicity, 8) << m[1].text;
}

// A block that gives a cell and no group (no symbol, Hall symbol or operator, or a symbol that
// builds nothing) leaves nothing of the group read before: the cell report after it is the one
// the block gives read alone, its crystal system unknown, with no monoclinic beta note.
TEST(CifStructure, ABlockWithoutAGroupKeepsNoCrystalSystemOfTheFileBefore) {
    const std::string first = cif_block("first",
                                        "_cell_length_a 5.0000\n_cell_length_b 6.0000\n_cell_length_c 7.0000\n"
                                        "_cell_angle_alpha 90\n_cell_angle_beta 95.000\n_cell_angle_gamma 90\n",
                                        "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"
                                        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                                        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                                        "C1 C 0.1 0.2 0.3 0.02\nO1 O 0.3 0.2 0.3 0.025\n");
    const std::string cell = "_cell_length_a 10\n_cell_length_b 11\n_cell_length_c 12\n"
                             "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string atoms = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                              "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                              "N1 N 0.1 0.1 0.1 0.02\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no symmetry", cif_block("nogroup", cell, "")},
        {"a symbol that builds no group", cif_block("nogroup", cell, "_symmetry_space_group_name_H-M 'Q 9 9'\n" + atoms)},
        // As a database entry leaves its symmetry unknown: a text field, the cell with its
        // uncertainties, "?" for the symbol and the atom loop's columns in its own order.
        {"an unknown symbol",
         "data_nogroup\n_publ_section_title\n;\n A cell without its symmetry\n;\n"
         "_cell_length_a                    10.000(2)\n_cell_length_b                    11.000(2)\n"
         "_cell_length_c                    12.000(3)\n_cell_angle_alpha                 90\n"
         "_cell_angle_beta                  90\n_cell_angle_gamma                 90\n"
         "_symmetry_space_group_name_H-M    ?\n"
         "loop_\n _atom_site_label\n _atom_site_fract_x\n _atom_site_fract_y\n _atom_site_fract_z\n"
         " _atom_site_type_symbol\n N1 0.1 0.1 0.1 N\n"},
    };
    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("first.cif", first);
        dir.write("nogroup.cif", block);
        const RunResult after = dir.run({}, "READ_CIF first.cif\nREAD_CIF nogroup.cif\nWRITE_CELL\nEND\n");
        const RunResult alone = dir.run({}, "READ_CIF nogroup.cif\nWRITE_CELL\nEND\n");
        const std::string report = answer_to(after.out, "WRITE_CELL");
        ASSERT_FALSE(report.empty()) << after.out;
        EXPECT_TRUE(test_support::holds(report, line("          >>> Crystal system:  unknown\n"))) << report;
        EXPECT_FALSE(test_support::holds(report, "beta - 90.")) << report;
        EXPECT_FALSE(test_support::holds(report, "Monoclinic")) << report;
        EXPECT_EQ(report, answer_to(alone.out, "WRITE_CELL"));
    }
}

// A structure file that gives a group replaces what came of the group and cell read before: the
// crystal system and lattice, the monoclinic beta note and the cell's uncertainties. After a
// monoclinic SHELX or PCR file, the cell report and the crystal system that the space-group
// search starts from are those the file gives read alone.
TEST(CifStructure, AFileWithAGroupKeepsNothingOfTheCellReportOfTheFileBefore) {
    const std::string mono_ins = "TITL mono in P2(1)/c\n"
                                 "CELL 0.71073 5.0000 6.0000 7.0000 90.000 95.000 90.000\n"
                                 "ZERR 2 0.001 0.001 0.001 0.000 0.010 0.000\n"
                                 "LATT 1\nSYMM -X, 0.5+Y, 0.5-Z\nSFAC C O\nUNIT 4 4\nFVAR 1.0\n"
                                 "C1 1 0.10000 0.20000 0.30000 11.00000 0.02000\n"
                                 "O1 2 0.30000 0.20000 0.30000 11.00000 0.02500\nHKLF 4\nEND\n";
    const std::string pcr_head =
        "! Lambda1  Lambda2    Ratio    Bkpos    Wdt    Cthm     muR   AsyLim   Rpolarz  2nd-muR -> Patt# 1\n"
        " 1.540560 1.544390  0.50000   40.000  8.0000  0.7998  0.0000   30.00    0.0000  0.0000\n"
        "!Nat Dis Ang Pr1 Pr2 Pr3 Jbt Irf Isy Str Furth       ATZ    Nvk Npr More\n"
        "   1   0   0 0.0 0.0 1.0   0   0   0   0   0        0.000   0   7   0\n"
        "!Atom   Typ         X        Y        Z     Biso      Occ     In Fin N_t Spc /Codes\n";
    const std::string pcr_tail = "!     a          b         c        alpha      beta       gamma\n";
    const std::string mono_pcr = "COMM mono\n" + pcr_head +
                                 "C1     C        0.10000  0.20000  0.30000  0.50000  1.00000   0   0   0    0\n"
                                 "                  0.00     0.00     0.00     0.00     0.00\n"
                                 "P 1 21/c 1               <--Space group symbol\n" + pcr_tail +
                                 "   5.000000   6.000000   7.000000  90.000000  95.000000  90.000000\n";
    const std::string right = "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string sites = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                              "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";
    struct Case {
        std::string file, keyword, content, system;
    };
    const std::vector<Case> cases = {
        {"pnma.cif", "READ_CIF",
         cif_block("pnma", "_cell_length_a 10.0\n_cell_length_b 11.0\n_cell_length_c 12.0\n" + right,
                   "_symmetry_space_group_name_H-M 'P n m a'\n" + sites + "N1 N 0.1 0.25 0.1 0.02\n"),
         "Orthorhombic"},
        {"nacl.cif", "READ_CIF",
         cif_block("nacl", "_cell_length_a 5.6402\n_cell_length_b 5.6402\n_cell_length_c 5.6402\n" + right,
                   "_space_group_name_H-M_alt   'F m -3 m'\n" + sites +
                       "Na1 Na 0 0 0 0.016\nCl1 Cl 0.5 0.5 0.5 0.013\n"),
         "Cubic"},
        {"corundum.pcr", "READ_PCR",
         "COMM corundum\n" + pcr_head +
             "Al1    AL       0.00000  0.00000  0.35220  0.30000  0.33333   0   0   0    0\n"
             "                  0.00     0.00     0.00     0.00     0.00\n"
             "R -3 c                   <--Space group symbol\n" + pcr_tail +
             "   4.759300   4.759300  12.991900  90.000000  90.000000 120.000000\n",
         "Trigonal"},
        {"nacl.cel", "READ_CEL",
         "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\nnatom 2\nNa1 11 0.0 0.0 0.0 1.0 0.5\n"
         "Cl1 17 0.5 0.5 0.5 1.0 0.6\nrgnr 225\n",
         "Cubic"},
        {"cu.ace", "READ_ACE",
         "a=3.615 b=3.615 c=3.615\nalpha=90.000 beta=90.000 gamma=90.000\nSpace Group Number=225\n"
         "Number of positions in Cell=1\nAtom  Name  X  Y  Z  Oxi  Occ\nCu1 Cu 0.00000 0.00000 0.00000 1 1.000\n",
         "Cubic"},
        {"p212121.pdb", "READ_PDB",
         "CRYST1   10.000   11.000   12.000  90.00  90.00  90.00 P 21 21 21    4\n"
         "ATOM      1  N1  ALA A   1       0.271   2.400   4.136  1.00 20.00           N\nEND\n",
         "Orthorhombic"},
    };
    const std::string hkl = std::string(MIRVANTE_TEST_DATA) + "/mono.hkl";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("mono.ins", mono_ins);
        dir.write("mono.pcr", mono_pcr);
        dir.write(c.file, c.content);
        std::filesystem::copy_file(hkl, dir.file("mono.hkl"));
        const std::string then = c.keyword + " " + c.file + "\nWRITE_CELL\nFILE mono.hkl\nSEARCH_SPGR\nEND\n";
        const RunResult alone = dir.run({}, then);
        const std::string report = answer_to(alone.out, "WRITE_CELL");
        ASSERT_TRUE(test_support::holds(report, line("          >>> Crystal system:  " + c.system + "\n"))) << alone.out;
        EXPECT_TRUE(test_support::holds(answer_to(alone.out, "SEARCH_SPGR"), "Crystal system tested")) << alone.out;
        for (const std::string first : {"READ_INS mono.ins", "READ_PCR mono.pcr"}) {
            SCOPED_TRACE(first);
            const RunResult after = dir.run({}, first + "\n" + then);
            EXPECT_EQ(answer_to(after.out, "WRITE_CELL"), report);
            EXPECT_EQ(answer_to(after.out, "SEARCH_SPGR"), answer_to(alone.out, "SEARCH_SPGR"));
        }
    }
}

// A cell typed after a file carries the uncertainties typed with it, or none: not those of the
// file's cell, which CREATE_CIF would put on the typed values.
TEST(CifStructure, ATypedCellKeepsNoUncertaintyOfTheFileBefore) {
    // As a refinement program writes it: the group and its operators before the cell, a text
    // field, the atom loop's columns in its own order.
    const std::string file = "data_mono\n"
                             "_chemical_name_systematic\n;\n ?\n;\n"
                             "_space_group_name_H-M_alt 'P 1 21/c 1'\n"
                             "loop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n"
                             " '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n"
                             "_cell_length_a 5.0012(3)\n_cell_length_b 6.0023(4)\n_cell_length_c 7.0034(5)\n"
                             "_cell_angle_alpha 90\n_cell_angle_beta 95.012(2)\n_cell_angle_gamma 90\n"
                             "loop_\n _atom_site_label\n _atom_site_fract_x\n _atom_site_fract_y\n _atom_site_fract_z\n"
                             " _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_type_symbol\n"
                             " C1 0.1000(2) 0.2000(2) 0.3000(2) 0.020(1) Uiso C\n";
    using Items = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<std::string, Items>> cases = {
        {"CELL 8 9 10 90 100 90",
         {{"_cell_length_a", "8.00000"}, {"_cell_length_c", "10.00000"}, {"_cell_angle_beta", "100.00000"}}},
        {"CELL 8.000(2) 9.000(3) 10.000(4) 90 100.00(2) 90",
         {{"_cell_length_a", "8.000(2)"}, {"_cell_length_c", "10.000(4)"}, {"_cell_angle_beta", "100.00(2)"}}},
    };
    for (const auto& [typed, items] : cases) {
        SCOPED_TRACE(typed);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("mono.cif", file);
        const RunResult r = dir.run({}, "READ_CIF mono.cif\n" + typed + "\nCREATE_CIF\nEND\n");
        ASSERT_TRUE(dir.has("mirvante_.cif")) << r.out;
        Items written;
        for (const std::string& l : test_support::lines_of(dir.text("mirvante_.cif"))) {
            std::istringstream in(l);
            std::string name, value;
            if (in >> name >> value && name.compare(0, 6, "_cell_") == 0) written.emplace_back(name, value);
        }
        for (const auto& item : items)
            EXPECT_NE(std::find(written.begin(), written.end(), item), written.end())
                << item.first << " " << item.second << "\n" << dir.text("mirvante_.cif");
    }
}

// A formula that leaves out a species of the sites (a mineral's carbon, a water site that its
// label 'Wat' names W, as cctbx reads it too) still gives every atom a species of the SFAC card:
// the formula's species first, then the others in the order of the atoms, each with what its
// atoms put in the cell. cctbx reads the instruction file with every atom of the CIF, and
// READ_INS of it gives them all again (model_read.py cif/ins on the files).
TEST(CifStructure, ASpeciesTheFormulaLeavesOutIsInTheInstructionFile) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string head =
        "_chemical_formula_sum 'Ca O'\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n";
    dir.write("calcite.cif", cif_block("calcite", head,
                                       "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                                       "_atom_site_fract_y\n_atom_site_fract_z\n"
                                       "Ca1 Ca2+ 0 0 0\nC1 C4+ 0.3 0.3 0.3\nO1 O2- 0.5 0.5 0.5\n"));
    dir.write("hydrate.cif", cif_block("hydrate", head,
                                       "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                       "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                                       "Ca1 0 0 0 0.010\nO1 0.5 0.5 0.5 0.012\nWat 0.25 0.75 0.5 0.030\n"
                                       "Wat2 0.75 0.25 0.5 0.030\n"));
    struct Case {
        std::string stem, sfac, unit;
        std::vector<std::string> atom_lines;
    };
    const Case cases[] = {
        {"calcite", "SFAC  Ca     O      C", "UNIT 1 1 1",
         {"Ca1   1    0.000000    0.000000    0.000000   11.000000    0.030000",
          "C1    3    0.300000    0.300000    0.300000   11.000000    0.030000",
          "O1    2    0.500000    0.500000    0.500000   11.000000    0.030000"}},
        {"hydrate", "SFAC  Ca     O      W", "UNIT 1 1 2",
         {"Ca1   1    0.000000    0.000000    0.000000   11.000000    0.010000",
          "O1    2    0.500000    0.500000    0.500000   11.000000    0.012000",
          "Wat   3    0.250000    0.750000    0.500000   11.000000    0.030000",
          "Wat2  3    0.750000    0.250000    0.500000   11.000000    0.030000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const std::string ins_name = c.stem + "_CIF.INS";
        const RunResult r = dir.run({}, "READ_CIF " + c.stem + ".cif\nCREATE_INS\nREAD_INS " + ins_name +
                                            "\nCREATE_CIF FILE=back.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has(ins_name)) << r.out;
        const std::string ins = dir.text(ins_name);
        EXPECT_EQ(cards(ins, "SFAC"), std::vector<std::string>{c.sfac}) << ins;
        EXPECT_EQ(cards(ins, "UNIT"), std::vector<std::string>{c.unit}) << ins;
        EXPECT_TRUE(test_support::in_order(ins, c.atom_lines)) << ins;
        ASSERT_TRUE(dir.has("back.cif")) << r.out;

        const std::vector<model_reader::Model> m =
            model_reader::read({"cif", dir.file(c.stem + ".cif"), "ins", dir.file(ins_name), "cif", dir.file("back.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        for (const model_reader::Model& one : m) ASSERT_EQ(one.status, 0) << one.text;
        for (std::size_t f = 1; f < m.size(); ++f) {
            ASSERT_EQ(m[f].sites.size(), m[0].sites.size()) << m[f].text;
            for (std::size_t k = 0; k < m[0].sites.size(); ++k) {
                EXPECT_EQ(m[f].sites[k].element, m[0].sites[k].element) << m[f].text;
                for (std::size_t x = 0; x < 3; ++x) EXPECT_NEAR(m[f].sites[k].xyz[x], m[0].sites[k].xyz[x], 1e-5) << m[f].text;
            }
        }
    }
    // The file of one residue per operator numbers its atoms alike.
    const RunResult r = dir.run({}, "READ_CIF calcite.cif\nCREATE_INS P1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string p1 = dir.text("calcite_CIF.INS");
    EXPECT_EQ(cards(p1, "SFAC"), std::vector<std::string>{"SFAC  Ca     O      C"}) << p1;
    EXPECT_TRUE(test_support::in_order(p1, {"RESI   1", "C1    3    0.300000    0.300000    0.300000   11.000000    0.030000"}))
        << p1;
}

// Crystals that cctbx writes in settings whose Hall symbol, with its change of basis, runs past
// 40 characters (tests/tools/make_symbol_settings.py): each file with that Hall symbol as
// its only symmetry item is read in the setting the whole symbol gives, never as the table's group
// on the file's cell. Every site has cctbx's multiplicity, and the CIF written after the read is,
// read by cctbx, the input's structure (each element's count in the cell and every site's
// neighbours). Germanium on the primitive cell of its F lattice: 2 atoms in the cell, F(000) 64
// and four Ge-Ge contacts of a sqrt(3) / 4 = 2.44977 A (a = 5.6575 on the F cell).
TEST(CifStructure, ALongHallSymbolIsReadWholeWithItsChangeOfBasis) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA) + "/cif/";
    struct Case {
        std::string file, hall, group;
        int operators;
        std::vector<std::pair<std::string, int>> sites;  // cctbx's multiplicities
    };
    const Case cases[] = {
        {"Ge_primitive_cell.cif", "-F 4vw 2vw 3 (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)", "F d -3 m", 48, {{"Ge1", 2}}},
        {"Pu_gamma_primitive_cell.cif", "-F 2uv 2vw (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)", "F d d d", 8, {{"Pu1", 2}}},
        {"Cu2O_doubled_cell.cif", "-P 4bc 2bc 3 (-1/2*x+1/2*y+1/2*z,1/2*x-1/2*y+1/2*z,1/2*x+1/2*y-1/2*z)", "P n -3 m",
         96, {{"Cu1", 8}, {"O1", 4}}},
        {"Ag2O_doubled_cell_shifted.cif",
         "-P 4bc 2bc 3 (1/2*x+1/2*y-1/2*z+1/4,-1/2*x+1/2*y+1/2*z,1/2*x-1/2*y+1/2*z)", "P n -3 m", 96,
         {{"Ag1", 8}, {"O1", 4}}},
        {"ice_VII_doubled_cell_shifted.cif",
         "-P 4bc 2bc 3 (-1/2*x+1/2*y+1/2*z+1/8,1/2*x-1/2*y+1/2*z+1/8,1/2*x+1/2*y-1/2*z+1/8)", "P n -3 m", 96,
         {{"O1", 4}, {"D1", 16}}},
        {"SrTiO3_doubled_cell.cif", "-P 4 2 3 (-1/2*x+1/2*y+1/2*z,1/2*x-1/2*y+1/2*z,1/2*x+1/2*y-1/2*z)", "P m -3 m", 96,
         {{"Sr", 2}, {"Ti", 2}, {"O", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_GT(c.hall.size(), 40u);
        dir.write("hall.cif", with_group_items(test_support::read_file(data + c.file), c.operators, "", c.hall, false, false));
        ASSERT_FALSE(test_support::holds(dir.text("hall.cif"), "name_H-M")) << dir.text("hall.cif");
        const RunResult r =
            dir.run({}, "READ_CIF hall.cif\nSITE_INFO\nCONN ALL\nWAVE 0.71073\nMU\nCREATE_CIF FILE=written.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(read_in_its_setting(r.out, c.hall, c.group)) << r.out;
        EXPECT_EQ(site_multiplicities(r.out), c.sites) << r.out;
        if (c.file == "Ge_primitive_cell.cif") {
            EXPECT_TRUE(test_support::holds(r.out, ". F000 =     64.0 e-"))
                << r.out;
            const ConnAndF conn = conn_and_f(r);
            std::size_t shortest = 0;
            for (const auto& d : conn.distances) shortest += std::fabs(std::get<2>(d) - 2.44977) < 2e-5;
            EXPECT_EQ(shortest, 4u) << r.out;
            for (const auto& d : conn.distances) EXPECT_GT(std::get<2>(d), 2.4497) << r.out;
        }
        ASSERT_TRUE(dir.has("written.cif")) << r.out;
        const std::vector<model_reader::Model> m =
            model_reader::read_near({"cif", dir.file("hall.cif"), "cif", dir.file("written.cif")}, 3.4);
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        // cctbx refuses a file whose operators do not fit its cell: the next structure is tried.
        EXPECT_EQ(m[1].status, 0) << m[1].text << dir.text("written.cif");
        if (m[1].status != 0) continue;
        const structure_match::Tolerance t{.radius = 3.2, .distance = 0.002, .labels = true};
        const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
        EXPECT_TRUE(found.empty()) << structure_match::joined(found) << dir.text("written.cif");
    }
}

namespace {

// A CIF as cctbx writes it with no symmetry item but `item` and its value on the line after it,
// in the quotes given (the lines of `between` first), its operator loop left out.
std::string symbol_on_next_line(const std::string& file, int operators, const std::string& item,
                                const std::string& value, const std::string& quote, const std::string& between = "") {
    const std::string text = with_group_items(file, operators, "", "", false, false);
    const std::size_t block = text.find('\n') + 1;
    return text.substr(0, block) + item + "\n" + between + quote + value + quote + "\n" + text.substr(block);
}

}  // namespace

// CIF lets a value stand on the line after its data name: a symbol with its change of basis
// written there, in single or double quotes, after either symbol item, past a blank line and a
// comment, is read as the same value on the item's own line. Silicon on the primitive cell of its
// F lattice is F d -3 m :2 on that cell, Si at multiplicity 2, with the conventional file's
// distances, and the CIF written after the read holds the 48 operators cctbx reads from the file;
// litharge on the axes c,a,b has its four-fold axis along a, as cctbx reads 'P 4/n m m :2 (c,a,b)'.
TEST(CifStructure, ASymbolOnTheLineAfterItsNameIsTheSymbolOfItsOwnLine) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA) + "/cif/";
    const std::string si = test_support::read_file(data + "Si_primitive_cell.cif");
    const std::string pbo = test_support::read_file(data + "PbO_axes_cab.cif");
    const std::string cctbx_si = "F d -3 m :2 (-x+y+z,x-y+z,x+y-z)";
    const std::string abc_si = "F d -3 m :2 (b/2+c/2,a/2+c/2,a/2+b/2)";
    const std::string hm = "_symmetry_space_group_name_H-M", alt = "_space_group_name_H-M_alt";
    const std::string steps = "SITE_INFO\nCONN ALL\nCREATE_CIF FILE=written.cif\nEND\n";
    struct Case {
        std::string what, text, symbol, group;
        std::vector<std::pair<std::string, int>> sites;
    };
    const std::string fdm = "F d -3 m", p4 = "P 4/n m m";
    const Case cases[] = {
        {"on its own line", with_group_items(si, 48, cctbx_si, "", false, false), cctbx_si, fdm, {{"Si", 2}}},
        {"quoted, next line", symbol_on_next_line(si, 48, hm, cctbx_si, "'"), cctbx_si, fdm, {{"Si", 2}}},
        {"double-quoted, next line", symbol_on_next_line(si, 48, hm, cctbx_si, "\""), cctbx_si, fdm, {{"Si", 2}}},
        {"alt item, next line", symbol_on_next_line(si, 48, alt, cctbx_si, "'"), cctbx_si, fdm, {{"Si", 2}}},
        {"alt item, double-quoted, past a blank line and a comment",
         symbol_on_next_line(si, 48, alt, cctbx_si, "\"", "\n   # the symbol of the setting\n"), cctbx_si, fdm, {{"Si", 2}}},
        {"change of basis as new edges, next line", symbol_on_next_line(si, 48, hm, abc_si, "'"), abc_si, fdm, {{"Si", 2}}},
        {"axes c,a,b, next line", symbol_on_next_line(pbo, 16, hm, "P 4/n m m :2 (c,a,b)", "'"), "P 4/n m m :2 (c,a,b)",
         p4, {{"Pb1", 2}, {"O1", 2}}},
    };
    ConnAndF own_line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("symbol.cif", c.text);
        const RunResult r = dir.run({}, "READ_CIF symbol.cif\n" + steps);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(read_in_its_setting(r.out, c.symbol, c.group)) << r.out;
        EXPECT_EQ(site_multiplicities(r.out), c.sites) << r.out;
        const ConnAndF conn = conn_and_f(r);
        ASSERT_FALSE(conn.distances.empty()) << r.out;
        if (c.group == fdm) {
            if (own_line.distances.empty()) own_line = conn;
            EXPECT_EQ(conn.distances, own_line.distances) << r.out;
        }
        ASSERT_TRUE(dir.has("written.cif")) << r.out;
        const std::vector<model_reader::Model> m =
            model_reader::read({"cif", dir.file("symbol.cif"), "cif", dir.file("written.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        EXPECT_EQ(m[0].group, c.symbol == abc_si ? cctbx_si : c.symbol) << m[0].text;
        EXPECT_EQ(m[1].status, 0) << m[1].text << dir.text("written.cif");
        EXPECT_EQ(m[1].ops, m[0].ops) << dir.text("written.cif");
        EXPECT_EQ(std::count(m[1].ops.begin(), m[1].ops.end(), ';') + 1, c.group == fdm ? 48 : 16);
    }
}
