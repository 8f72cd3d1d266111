// The one scan of a CIF's tokens: names by block, line and column, pairs and loops' names, text
// fields, blocks; items read from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/Text_Tools/CifScan.h"

namespace {

using Text_Tools::Cif_Item;
using Text_Tools::Cif_Scan;
using Text_Tools::Cif_Scanned;

std::string value_of(const Cif_Scan& scan, std::string_view name, std::size_t block = Cif_Scan::none) {
    const std::size_t k = scan.find(name, block);
    return k == Cif_Scan::none ? "<none>" : scan.value(k);
}

TEST(CifScan, ItemsAreFoundWhereverTheyStandOutsideTextFieldsQuotesAndComments) {
    const Cif_Scanned cif(
        "data_x\n"
        "_cell_length_a 5.0   _cell_length_b 6.0 # _cell_length_c 9\n"
        "_journal_year 2009  _chemical_formula_moiety 'Ba O3 Ti'\n"
        "_chemical_name_systematic\n"
        ";\n"
        "_refine_ls_R_factor_gt 0.9999\n"
        "data_inside\n"
        "loop_ _refln_index_h\n"
        ";\n"
        "_refine_ls_R_factor_gt 0.0453\n"
        "_exptl_crystal_colour 'it's red'\n"
        "_symmetry_space_group_name_H-M P 21/c\n"
        "_CELL_ANGLE_ALPHA\n"
        "\n"
        "# a comment\n"
        "  90.0\n"
        "_cell_length_a_su 0.1\n");
    const Cif_Scan& scan = cif.scan();
    EXPECT_EQ(scan.blocks().size(), 1u);
    EXPECT_EQ(scan.fields().size(), 1u);
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"_cell_length_a", "5.0"},
        {"_cell_length_b", "6.0"},
        {"_cell_length_c", "<none>"},
        {"_journal_year", "2009"},
        {"_chemical_formula_moiety", "Ba O3 Ti"},
        {"_refine_ls_R_factor_gt", "0.0453"},
        {"_refln_index_h", "<none>"},
        {"_exptl_crystal_colour", "it's red"},
        {"_symmetry_space_group_name_h-m", "P 21/c"},
        {"_cell_angle_alpha", "90.0"},
        {"_chemical_name_systematic", "_refine_ls_R_factor_gt 0.9999\ndata_inside\nloop_ _refln_index_h"},
    };
    for (const auto& c : cases) EXPECT_EQ(value_of(scan, c.name), c.value) << c.name;
    const std::size_t b = scan.find("_cell_length_b");
    EXPECT_EQ(scan.names()[b].line, 1u);
    EXPECT_EQ(scan.names()[b].column, 21u);
    EXPECT_TRUE(scan.in_text_field(6));
    EXPECT_FALSE(scan.in_text_field(9));
    // the item rule asked of a line finds the second item of the line too
    Cif_Item item;
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(scan, 2, "_chemical_formula_moiety", item));
    EXPECT_EQ(item.value, "Ba O3 Ti");
    EXPECT_TRUE(item.quoted);
    EXPECT_FALSE(Text_Tools::Cif_Item_Value(scan, 5, "_refine_ls_R_factor_gt", item));
}

TEST(CifScan, AnItemStandsInItsBlockAndAStructureTakesOnlyAGlobalBlocksItems) {
    const Cif_Scanned cif(
        "data_global\n"
        "_journal_year 2009\n"
        "data_CaTiO3\n"
        "_exptl_crystal_colour red\n"
        "_diffrn_radiation_wavelength 0.71073\n"
        "DATA_BaTiO3\n"
        "_cell_length_a 4.0\n"
        "_exptl_crystal_colour blue\n");
    const Cif_Scan& scan = cif.scan();
    ASSERT_EQ(scan.blocks().size(), 3u);
    const std::size_t ba = scan.block_named("batio3");
    ASSERT_EQ(ba, 2u);
    EXPECT_EQ(scan.blocks()[ba].line, 5u);
    EXPECT_EQ(scan.blocks()[1].end_line, 5u);
    EXPECT_EQ(value_of(scan, "_exptl_crystal_colour", ba), "blue");
    EXPECT_EQ(value_of(scan, "_diffrn_radiation_wavelength", ba), "<none>");
    EXPECT_EQ(scan.find_with_global("_diffrn_radiation_wavelength", ba), Cif_Scan::none);
    EXPECT_EQ(scan.value(scan.find_with_global("_journal_year", ba)), "2009");
    EXPECT_EQ(value_of(scan, "_exptl_crystal_colour"), "red");  // the whole file: the first
    const std::size_t first = scan.find("_exptl_crystal_colour");
    EXPECT_EQ(scan.value(scan.find_next(first, "_exptl_crystal_colour")), "blue");
    EXPECT_EQ(scan.block_of_line(4), 1u);
    EXPECT_EQ(scan.block_holding("_cell_length_a"), 2u);
    // the structure's block: the first not named global that holds a cell or atom sites
    EXPECT_EQ(scan.structure_block(), 2u);
    EXPECT_EQ(scan.value(scan.find_for_structure("_journal_year")), "2009");
    EXPECT_EQ(scan.value(scan.find_for_structure("_exptl_crystal_colour")), "blue");
    EXPECT_EQ(scan.find_for_structure("_diffrn_radiation_wavelength"), Cif_Scan::none);
    const Cif_Scanned publication("data_paper\n_journal_year 2010\ndata_s1\n_cell_length_a 5\ndata_s2\n_cell_length_a 6\n");
    EXPECT_EQ(publication.scan().structure_block(), 1u);
    EXPECT_EQ(publication.scan().structure_block(4), 2u);  // from the line of data_s2 on
    const Cif_Scanned only_global("data_GLOBAL\n_cell_length_a 7\n");
    EXPECT_EQ(only_global.scan().value(only_global.scan().find_for_structure("_cell_length_a")), "7");
    // lines before any data_ word make a block without a name
    const Cif_Scanned head("_cell_length_a 3\ndata_a\n_cell_length_a 4\n");
    ASSERT_EQ(head.scan().blocks().size(), 2u);
    EXPECT_FALSE(head.scan().blocks()[0].opened);
    EXPECT_EQ(value_of(head.scan(), "_cell_length_a", 1), "4");
}

// A block that holds atom sites is a structure's block whatever its name (a mineral database
// writes its structures in data_global); a global block gives what a structure's block lacks only
// when it holds no structure itself, and a block's own item under one of its names wins over
// another block's under the other.
TEST(CifScan, AGlobalBlockThatHoldsAtomSitesIsTheStructuresBlock) {
    const std::string structure =
        "data_global\n"
        "_cell_length_a 7.5\n"
        "_symmetry_space_group_name_H-M 'P 1 21/n 1'\n"
        "loop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\n"
        "C1 0.1 0.2 0.3\n";
    const std::string cell_block = "data_cell\n_cell_length_a 5\n_cell_length_b 5\n";
    const std::string fcf_block =
        "data_thpp_fcf\n_cell_length_a 7.51\n"
        "loop_ _symmetry_equiv_pos_as_xyz 'x, y, z' '-x, -y, -z'\n"
        "loop_ _refln_index_h _refln_index_k _refln_index_l 1 0 0\n";
    const std::string other =
        "data_BaTiO3\n_cell_length_a 3.99\n_journal_name_full 'J. Synchrotron Rad.'\n"
        "loop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\nBa 0 0 0\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t block;  // the structure's block
    } cases[] = {
        {"alone", structure, 0},
        {"with a publication block after it", structure + "data_extra\n_journal_name_full 'x'\n", 0},
        {"with its .fcf joined after it", structure + fcf_block, 0},
        {"after a block of cell items", cell_block + structure, 1},
        {"before another structure", structure + other, 0},
    };
    for (const auto& c : cases) {
        const Cif_Scanned cif(c.text);
        const Cif_Scan& scan = cif.scan();
        ASSERT_EQ(scan.structure_block(), c.block) << c.name;
        EXPECT_TRUE(scan.holds_structure(c.block)) << c.name;
        // the structure's own items, none of another block's
        EXPECT_EQ(scan.names()[scan.find_for_structure("_atom_site_label")].block, c.block) << c.name;
        EXPECT_EQ(scan.names()[scan.find_for_structure("_cell_length_a")].block, c.block) << c.name;
        EXPECT_EQ(scan.find_for_structure("_journal_name_full"), Cif_Scan::none) << c.name;
        EXPECT_EQ(scan.find_for_structure("_symmetry_equiv_pos_as_xyz"), Cif_Scan::none) << c.name;
        EXPECT_EQ(scan.find_for_structure("_refln_index_h"), Cif_Scan::none) << c.name;
        Text_Tools::Cif_Loop sites;
        ASSERT_TRUE(scan.loop_for_structure({"_atom_site_label"}, sites)) << c.name;
        ASSERT_EQ(sites.rows(), 1u) << c.name;
        EXPECT_EQ(sites.values[0], "C1") << c.name;
        for (std::size_t b = 0; b < scan.blocks().size(); ++b)
            EXPECT_EQ(scan.gives_to(b, c.block), b == c.block) << c.name << " block " << b;
    }
    // After another structure the file is that structure's, and the global block, which holds a
    // structure of its own, gives it nothing.
    const Cif_Scanned after(other + structure);
    ASSERT_EQ(after.scan().structure_block(), 0u);
    EXPECT_EQ(after.scan().value(after.scan().find_for_structure("_atom_site_label")), "Ba");
    EXPECT_EQ(after.scan().find_for_structure("_symmetry_space_group_name_H-M"), Cif_Scan::none);
    EXPECT_EQ(after.scan().find_with_global("_symmetry_space_group_name_H-M", 0), Cif_Scan::none);
    // The structure after a global structure reads nothing of it either.
    const Cif_Scanned two(structure + other);
    EXPECT_EQ(two.scan().find_with_global("_symmetry_space_group_name_H-M", 1), Cif_Scan::none);
    EXPECT_EQ(two.scan().structure_block(5), 1u);  // from the line of data_BaTiO3 on
    EXPECT_EQ(two.scan().find_for_structure("_symmetry_space_group_name_H-M", 5), Cif_Scan::none);
    EXPECT_FALSE(two.scan().gives_to(0, 1));
}

TEST(CifScan, AGlobalBlockWithoutAStructureGivesWhatTheStructuresBlockLacksUnderEachOfItsNames) {
    const Cif_Scanned cif(
        "data_global\n"
        "_journal_name_full 'Acta Cryst. E'\n"
        "_symmetry_space_group_name_H-M 'P 1'\n"
        "loop_ _symmetry_equiv_pos_as_xyz 'x, y, z'\n"
        "_diffrn_radiation_wavelength 1.54\n"
        "data_s1\n"
        "_space_group_name_H-M_alt 'P -1'\n"
        "loop_ _space_group_symop_operation_xyz 'x, y, z' '-x, -y, -z'\n"
        "loop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\nC1 0.1 0.2 0.3\n");
    const Cif_Scan& scan = cif.scan();
    ASSERT_EQ(scan.structure_block(), 1u);
    EXPECT_TRUE(scan.gives_to(0, 1));
    // what the block lacks comes from the global block
    EXPECT_EQ(scan.value(scan.find_for_structure("_journal_name_full")), "Acta Cryst. E");
    EXPECT_EQ(scan.value(scan.find_for_structure("_diffrn_radiation_wavelength")), "1.54");
    // one item under its two names: the block's own wins, in either order of the names
    for (const auto& names : {std::pair{"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt"},
                              std::pair{"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"}})
        EXPECT_EQ(scan.value(scan.find_for_structure({names.first, names.second})), "P -1");
    Text_Tools::Cif_Loop ops;
    ASSERT_TRUE(scan.loop_for_structure({"_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"}, ops));
    EXPECT_EQ(ops.rows(), 2u);
    EXPECT_EQ(ops.values[1], "-x, -y, -z");
    // the global block's loop where the structure's block has none under either name
    const Cif_Scanned lacking(
        "data_global\nloop_ _symmetry_equiv_pos_as_xyz 'x, y, z'\n"
        "data_s1\nloop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\nC1 0.1 0.2 0.3\n");
    ASSERT_TRUE(lacking.scan().loop_for_structure({"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}, ops));
    EXPECT_EQ(ops.rows(), 1u);
    EXPECT_EQ(ops.first_line, 1u);
    // a loop of one row written as pairs is read from the structure's block alone
    const Cif_Scanned pairs(
        "data_a\n_atom_site_label Ba\n_atom_site_fract_x 0\n_atom_site_fract_y 0\n_atom_site_fract_z 0\n"
        "data_b\n_cell_length_a 4\n_atom_site_label Ti\n_atom_site_fract_x 0.5\n_atom_site_fract_y 0.5\n"
        "_atom_site_fract_z 0.5\n");
    ASSERT_TRUE(pairs.scan().loop_for_structure({"_atom_site_label"}, ops, false, false, 6));
    ASSERT_EQ(ops.rows(), 1u);
    EXPECT_EQ(ops.values[0], "Ti");
    EXPECT_EQ(ops.names.size(), 4u);
    EXPECT_EQ(ops.first_line, 7u);
    EXPECT_EQ(ops.value_lines[1], 8u);
}

TEST(CifScan, LoopsAreKnownByTheirNamesAndRowsWithoutBeingKept) {
    const Cif_Scanned cif(
        "data_x\n"
        "loop_\n"
        "_symmetry_equiv_pos_as_xyz\n"
        "'x, y, z'\n"
        "'-x, -y, -z'\n"
        "_shelx_res_file\n"
        ";\n"
        "TITL x\n"
        "END\n"
        ";\n"
        "loop_ _atom_site_label _atom_site_type_symbol\n"
        "C1 C  O1\n"
        "O\n"
        "    1   2   3\n"
        ";\n"
        "text value\n"
        ";\n"
        "_refine_ls_R_factor_gt 0.05\n");
    const Cif_Scan& scan = cif.scan();
    ASSERT_EQ(scan.loops().size(), 2u);
    const auto& sym = scan.loops()[0];
    EXPECT_EQ(sym.name_count, 1u);
    EXPECT_EQ(sym.rows(), 2u);
    EXPECT_EQ(sym.end_line, 5u);
    const std::size_t res = scan.find("_shelx_res_file");
    ASSERT_NE(res, Cif_Scan::none);
    EXPECT_EQ(scan.names()[res].loop, Cif_Scan::none);
    EXPECT_TRUE(scan.names()[res].text_field);
    EXPECT_EQ(scan.names()[res].end_line, 9u);
    EXPECT_EQ(scan.value(res), "TITL x\nEND");
    const auto& atoms = scan.loops()[1];
    EXPECT_EQ(atoms.line, 10u);
    EXPECT_EQ(atoms.rows_line, 11u);
    EXPECT_GE(atoms.rows(), 1u);  // counted up to its first whole row
    EXPECT_EQ(atoms.end_line, 17u);
    const std::size_t type = scan.find("_atom_site_type_symbol");
    EXPECT_EQ(scan.names()[type].loop, 1u);
    const Cif_Item item = scan.item(type);
    EXPECT_TRUE(item.looped);
    EXPECT_EQ(item.value, "C");
    EXPECT_EQ(item.value_line, 11u);
    const Text_Tools::Cif_Loop loop = scan.read_loop(1);
    EXPECT_EQ(loop.rows(), 4u);
    EXPECT_EQ(loop.value(3, "_atom_site_type_symbol"), "text value");
    EXPECT_EQ(loop.value_lines[1], 11u);
    EXPECT_EQ(value_of(scan, "_refine_ls_R_factor_gt"), "0.05");
}

TEST(CifScan, BrokenQuotesAndListsWithoutRowsAreReadAsTheLoopReaderReadsThem) {
    // a list written without rows hands the item after a blank line on
    const Cif_Scanned list(
        "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_distance\n\n_refine_ls_wR_factor_ref 0.12\n");
    EXPECT_EQ(list.scan().loops()[0].name_count, 2u);
    EXPECT_EQ(value_of(list.scan(), "_refine_ls_wR_factor_ref"), "0.12");
    EXPECT_EQ(list.scan().names()[list.scan().find("_refine_ls_wR_factor_ref")].loop, Cif_Scan::none);
    // a quote never closed: after a name the rest of the line, in a loop the row left out
    const Cif_Scanned broken(
        "_chemical_name_common 'half quoted\n"
        "loop_ _a_x _a_y\n1 2\n3 'x\n5 6\n_b 7\n");
    EXPECT_EQ(value_of(broken.scan(), "_chemical_name_common"), "'half quoted");
    EXPECT_EQ(broken.scan().read_loop(0).rows(), 2u);
    EXPECT_TRUE(broken.scan().loops()[0].quote_error);
    EXPECT_EQ(value_of(broken.scan(), "_b"), "7");
    // a field never closed runs to the end
    const Cif_Scanned open("_a\n;x\n_b 2\n");
    EXPECT_EQ(value_of(open.scan(), "_a"), "x\n_b 2");
    EXPECT_EQ(open.scan().names()[0].end_line, 3u);
    EXPECT_EQ(open.scan().find("_b"), Cif_Scan::none);
}

TEST(CifScan, ATextFieldHasOneTextShownOnItsLinesOrOnOne) {
    const Cif_Scanned cif("_chemical_formula_sum\n;\n  Na  \n\n Cl\n\n;\n_t\n;  one line  \n;\n");
    const std::string sum = value_of(cif.scan(), "_chemical_formula_sum");
    EXPECT_EQ(sum, "  Na  \n\n Cl\n");
    EXPECT_EQ(Text_Tools::Cif_Text_On_One_Line(sum), "Na Cl");
    EXPECT_EQ(Text_Tools::Cif_Text_Trimmed(sum), "  Na\n\n Cl");
    EXPECT_EQ(Text_Tools::Cif_Text_Trimmed(value_of(cif.scan(), "_t")), "one line");
}

// The reflection loop's block and the matrix's are the blocks that hold them, whatever their
// names and whatever stands before them: the structure's block is not theirs.
TEST(CifScan, TheReflectionLoopAndTheMatrixAreInTheBlocksThatHoldThem) {
    const std::string structure =
        "data_s\n_cell_length_a 5\nloop_\n_atom_site_label\n_atom_site_fract_x\nC1 0.1\n";
    const std::string fobs =
        "data_fobs\n_cell_length_a 6\nloop_\n_refln_index_h\n_refln_F_squared_meas\n_REFLN_F_SQUARED_SIGMA\n1 2.0 0.1\n";
    std::string ub;
    for (const char* e : {"11", "12", "13", "21", "22", "23", "31", "32", "33"})
        ub += std::string("_diffrn_orient_matrix_UB_") + e + " 0.1\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t reflections, matrix;
    } cases[] = {
        {"the reflection block after a structure", structure + fobs, 1, Cif_Scan::none},
        {"the reflection block before a structure", fobs + structure, 0, Cif_Scan::none},
        {"a loop without the sigma name is none", "data_x\nloop_\n_refln_index_h\n_refln_F_squared_meas\n1 2\n",
         Cif_Scan::none, Cif_Scan::none},
        {"the matrix in a block of its own after a structure", structure + "data_ub\n" + ub, Cif_Scan::none, 1},
        {"a whole matrix wins over one given in part before it",
         "data_part\n_diffrn_orient_matrix_UB_11 0.2\n" + structure + "data_ub\n" + ub, Cif_Scan::none, 2},
        {"a matrix given in part alone is its block's", structure + "data_part\n_diffrn_orient_matrix_UB_33 0.2\n",
         Cif_Scan::none, 1},
        // a global block without a structure gives the block the elements it lacks
        {"a matrix whole with a global block's elements",
         "data_global\n" + ub.substr(0, ub.find("_diffrn_orient_matrix_UB_33")) + fobs + "_diffrn_orient_matrix_UB_33 0.1\n",
         1, 1},
    };
    for (const auto& c : cases) {
        const Cif_Scanned cif(c.text);
        EXPECT_EQ(cif.scan().reflection_block(), c.reflections) << c.name;
        EXPECT_EQ(cif.scan().matrix_block(), c.matrix) << c.name;
    }
    const Cif_Scanned two(fobs + structure + fobs);
    ASSERT_EQ(two.scan().reflection_loop(), 0u);
    EXPECT_EQ(two.scan().read_loop(two.scan().reflection_loop(), false, true).rows(), 1u);
}

}  // namespace
