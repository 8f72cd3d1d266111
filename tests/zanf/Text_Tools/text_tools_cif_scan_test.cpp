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

}  // namespace
