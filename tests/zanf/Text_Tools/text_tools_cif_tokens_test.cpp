// The words of a CIF line and the loops of a CIF read by their names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifTokens.h"

namespace {

using Text_Tools::Cif_Line_Before_Comment;
using Text_Tools::Cif_Line_Names;
using Text_Tools::Cif_Line_Words;
using Text_Tools::Cif_Read_Loop;
using Text_Tools::Cif_Word;

std::vector<std::string> words_of(std::string_view line, bool* read = nullptr) {
    std::vector<Cif_Word> words;
    const bool ok = Cif_Line_Words(line, words);
    if (read != nullptr) *read = ok;
    std::vector<std::string> texts;
    for (const Cif_Word& w : words) texts.push_back((w.quoted ? "q:" : "") + std::string(w.text));
    return texts;
}

TEST(CifTokens, WordsOfALineAsCif11ReadsThem) {
    const struct {
        const char* line;
        std::vector<std::string> words;
        bool read;
    } cases[] = {
        {"C1 C\t0.1(2)  ?", {"C1", "C", "0.1(2)", "?"}, true},
        // a quote not followed by a blank stays in the value
        {"'N\\'egrier, Philippe' \"O'Brien\"", {"q:N\\'egrier, Philippe", "q:O'Brien"}, true},
        {"'it's' x", {"q:it's", "x"}, true},
        {"'' '?'", {"q:", "q:?"}, true},
        // a comment opens only a word
        {"C1 a#b # the rest", {"C1", "a#b"}, true},
        // an unclosed quote: the words before it are kept
        {"C1 'unclosed x", {"C1"}, false},
        {"C1 'closed'glued", {"C1"}, false},
    };
    for (const auto& c : cases) {
        bool read = false;
        EXPECT_EQ(words_of(c.line, &read), c.words) << c.line;
        EXPECT_EQ(read, c.read) << c.line;
    }
}

TEST(CifTokens, ALoopIsReadByItsNamesUpToWhatEndsIt) {
    const std::vector<std::string> held = {
        "loop_",
        "  _geom_bond_site_symmetry_2",
        "  _GEOM_BOND_DISTANCE",
        "  _geom_bond_atom_site_label_1",
        "2_655 1.5(1) C1",
        "",
        "# a comment",
        ". 1.4(1)",
        ";",
        "a text field",
        "of two lines",
        ";",
        "_next_item value",
    };
    const std::vector<std::string_view> lines(held.begin(), held.end());
    const Text_Tools::Cif_Loop loop = Cif_Read_Loop(lines, 0);
    EXPECT_FALSE(loop.quote_error);
    EXPECT_EQ(loop.names.size(), 3u);
    EXPECT_EQ(loop.rows(), 2u);
    EXPECT_EQ(loop.left_over(), 0u);
    EXPECT_EQ(loop.end_line, 12u);
    EXPECT_EQ(loop.value(0, "_geom_bond_distance"), "1.5(1)");
    // as gemmi gives it: the text after the opening ";", then each line
    EXPECT_EQ(loop.value(1, "_geom_bond_atom_site_label_1"), "a text field\nof two lines");
    EXPECT_EQ(loop.value(1, "_geom_bond_site_symmetry_2"), ".");
    EXPECT_EQ(loop.value(0, "_geom_bond_publ_flag"), "?");  // no such column

    for (const char* end : {"loop_", "data_next", "global_", "save_frame", "_x"}) {
        const std::vector<std::string> two = {"loop_", "_a", "_b", "1 2", "3 4", end};
        const std::vector<std::string_view> v(two.begin(), two.end());
        const Text_Tools::Cif_Loop l = Cif_Read_Loop(v, 0);
        EXPECT_EQ(l.rows(), 2u) << end;
        EXPECT_EQ(l.end_line, 5u) << end;
    }
    const std::vector<std::string> cut = {"loop_", "_a", "_b", "1 2", "3"};
    const std::vector<std::string_view> v(cut.begin(), cut.end());
    EXPECT_EQ(Cif_Read_Loop(v, 0).left_over(), 1u);
}

// The header of a loop: its names over blank lines, comments and tabs, whatever their category,
// up to the first word that is no data name (its line is rows_line, its place rows_column), the
// lines of each name; read alone, the same names and no value, the loop ending at rows_line.
TEST(CifTokens, AHeaderRunsOverCommentsBlankLinesAndTabsUpToItsFirstValue) {
    const struct {
        std::vector<std::string> lines;
        std::size_t names, rows_line, rows_column;
    } cases[] = {
        {{"loop_", "_h", "# the batch", "_code", "1 2"}, 2, 4, 0},
        {{"loop_", "_h", "", "\t_code", "", "# rows", "  1 2"}, 2, 6, 2},
        {{"loop_ _h", "\t_k _code # three", "1 2 3"}, 3, 2, 0},
        {{"loop_", "_h", "_code", ";", "a field", ";", "2"}, 2, 3, 0},  // a text field is a value
        {{"loop_", "_h", "_code", "loop_", "_x", "1"}, 2, 3, 0},         // no rows: the next loop ends it
        {{"loop_", "_h", "_code"}, 2, 3, 0},                            // the lines end in the header
        // A name of another category past a blank or comment line is one more name.
        {{"loop_", "_atom_site_label", "_atom_site_x", "", "_cell_length_a 5"}, 3, 4, 15},
        {{"loop_", "_refln_index_h", "# the batch", "_diffrn_refln_scale_group_code", "1 2"}, 2, 4, 0},
        // The first row on the last name's line, the whole header on the loop_ line.
        {{"loop_", "_h", "_code\t'a b' 2"}, 2, 2, 6},
        {{"loop_ _h _code 1 2", "3 4"}, 2, 0, 15},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
        SCOPED_TRACE(c.lines[1]);
        const Text_Tools::Cif_Loop whole = Cif_Read_Loop(lines, 0);
        const Text_Tools::Cif_Loop header = Cif_Read_Loop(lines, 0, true);
        EXPECT_EQ(whole.names.size(), c.names);
        EXPECT_EQ(whole.rows_line, c.rows_line);
        EXPECT_EQ(header.names, whole.names);
        EXPECT_EQ(header.name_lines, whole.name_lines);
        EXPECT_EQ(header.rows_line, c.rows_line);
        EXPECT_EQ(whole.rows_column, c.rows_column);
        EXPECT_EQ(header.rows_column, c.rows_column);
        EXPECT_EQ(header.end_line, c.rows_line);
        ASSERT_EQ(whole.value_columns.size(), whole.values.size());
        if (!whole.values.empty()) {
            EXPECT_EQ(whole.value_lines.front(), c.rows_line);
            EXPECT_EQ(whole.value_columns.front(), c.rows_column);
        }
        EXPECT_TRUE(header.values.empty());
    }
    const std::vector<std::string> held = {"data_x", "_a 1", "loop_", "# h", "\t_refln_index_h", "", "_refln_F_squared_sigma", "1 2"};
    const std::vector<std::string_view> lines(held.begin(), held.end());
    Text_Tools::Cif_Loop found;
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_refln_f_squared_sigma", found, false, true));
    EXPECT_EQ(found.first_line, 2u);
    EXPECT_EQ(found.name_lines, (std::vector<std::size_t>{4, 6}));
    EXPECT_EQ(found.rows_line, 7u);
    EXPECT_EQ(Text_Tools::Cif_Left_Adjusted(" \t _a"), "_a");
    EXPECT_EQ(Text_Tools::Cif_Left_Adjusted(" \t "), "");
}

// A row whose quote is never closed is left out whole (with the values it began on the line
// before) and named; the rows after it are read. A line that ends the loop before its broken
// quote belongs to what follows.
TEST(CifTokens, ALoopIsReadPastARowWhoseQuoteIsNeverClosed) {
    const std::vector<std::string> held = {"loop_", "_a", "_b", "_c", "1 2 3", "4 5 'x y", "6 7 8", "9",
                                           "10 'y", "11 12 13", "_next 'z"};
    const std::vector<std::string_view> lines(held.begin(), held.end());
    const Text_Tools::Cif_Loop loop = Cif_Read_Loop(lines, 0);
    EXPECT_TRUE(loop.quote_error);
    EXPECT_EQ(loop.error_line, 5u);
    EXPECT_EQ(loop.broken_lines, (std::vector<std::size_t>{5, 8}));
    ASSERT_EQ(loop.rows(), 3u);
    EXPECT_EQ(loop.left_over(), 0u);
    EXPECT_EQ(loop.value(1, "_a"), "6");
    EXPECT_EQ(loop.value(2, "_c"), "13");
    EXPECT_EQ(loop.value_lines.size(), loop.values.size());
    EXPECT_EQ(loop.end_line, 10u);
}

// The loop of a name is the first loop whose names hold it: a loop of other items that name atom
// sites, the name in a text field, a quoted value or a comment is none. A text field is a value
// of the loop, its first one too.
TEST(CifTokens, TheLoopOfANameIsTheLoopThatHoldsIt) {
    const std::vector<std::string> held = {
        "loop_",                                        // 0
        "_geom_bond_atom_site_label_1",                 // 1
        "C1",                                           // 2
        "_publ_section_comment",                        // 3
        ";",                                            // 4
        "loop_ _atom_site_label",                       // 5
        ";",                                            // 6
        "_note '_atom_site_label' # _atom_site_label",  // 7
        "_atom_site_label O9",                          // 8
        "loop_",                                        // 9
        "  _atom_site_label",                           // 10
        "  _atom_site_fract_x",                         // 11
        ";",                                            // 12
        "O1",                                           // 13
        ";",                                            // 14
        "  0.1 O2",                                     // 15
        "  0.2",                                        // 16
        "loop_ _atom_site_aniso_label _atom_site_aniso_U_11 O1 0.01",  // 17
    };
    const std::vector<std::string_view> lines(held.begin(), held.end());
    Text_Tools::Cif_Loop loop;
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_ATOM_SITE_LABEL", loop));
    EXPECT_EQ(loop.first_line, 9u);
    EXPECT_EQ(loop.rows(), 2u);
    EXPECT_EQ(loop.value(0, "_atom_site_label"), "O1");
    EXPECT_EQ(loop.value(1, "_atom_site_label"), "O2");
    EXPECT_EQ(loop.value_lines, (std::vector<std::size_t>{12, 15, 15, 16}));
    EXPECT_EQ(loop.value_columns, (std::vector<std::size_t>{0, 2, 6, 2}));
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_atom_site_aniso_", loop, true));
    EXPECT_EQ(loop.first_line, 17u);
    EXPECT_EQ(loop.value(0, "_atom_site_aniso_u_11"), "0.01");
    EXPECT_FALSE(Text_Tools::Cif_Find_Loop(lines, "_atom_site_aniso_", loop));
    // A name outside a loop with its one value is a one-row loop of its pair.
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_note", loop));
    EXPECT_EQ(loop.names, (std::vector<std::string>{"_note"}));
    EXPECT_EQ(loop.value(0, "_note"), "_atom_site_label");
    EXPECT_EQ(loop.first_line, 7u);
    EXPECT_EQ(loop.rows_column, 6u);
}

// A loop without a whole row owns its names up to one of another category after a blank or
// comment line (a list written without rows, then the next item); a loop with a row owns them all.
TEST(CifTokens, ALoopWithoutAWholeRowOwnsItsNamesUpToAnItemAfterABlankLine) {
    const struct {
        std::vector<std::string> lines;
        std::size_t own;
    } cases[] = {
        {{"loop_", "_geom_bond_a", "_geom_bond_b", "", "_cell_length_a 5"}, 2},
        {{"loop_", "_geom_bond_a", "_geom_bond_b", "# next", "_cell_length_a 5"}, 2},
        {{"loop_", "_geom_bond_a", "_geom_bond_b", "_cell_length_a 5"}, 3},           // no gap: CIF's loop
        {{"loop_", "_geom_bond_a", "", "_geom_bond_b", "_cell_length_a 5"}, 3},       // the gap before its own
        {{"loop_", "_refln_index_h", "# batch", "_diffrn_refln_code", "1 2"}, 2},     // a whole row
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
        EXPECT_EQ(Text_Tools::Cif_Own_Names(lines, Cif_Read_Loop(lines, 0)), c.own) << c.lines[3];
    }
}

TEST(CifTokens, TheCategoryOfANameEndsAtItsDotOrItsThirdUnderscore) {
    EXPECT_EQ(Text_Tools::Cif_Category_Of("_Atom_Site_Label"), "_atom_site_");
    EXPECT_EQ(Text_Tools::Cif_Category_Of("_refln.index_h"), "_refln.");
    EXPECT_EQ(Text_Tools::Cif_Category_Of("_diffrn_refln_scale_group_code"), "_diffrn_refln_");
    EXPECT_EQ(Text_Tools::Cif_Category_Of("_a_b"), "_a_b");
}

// A one-row loop written as pairs (gemmi's Pdbx style) is read as the loop: the pairs of the
// name's category in the run of pairs around it, blank lines, comments and text fields among
// them; a name with no value or more than one, a loop or a block ends the run.
TEST(CifTokens, AOneRowLoopWrittenAsPairsIsALoopOfOneRow) {
    const std::vector<std::string> held = {
        "data_ni",                             // 0
        "_cell_length_a 3.52",                 // 1
        "_atom_site_label Ni1",                // 2
        "",                                    // 3
        "# the position",                      // 4
        "_atom_site_fract_x 0.0 _atom_site_fract_y",  // 5
        "  '0.0'",                             // 6
        "_atom_site_fract_z",                  // 7
        ";",                                   // 8
        "0.5",                                 // 9
        ";",                                   // 10
        "_atom_site_aniso_label Ni1",          // 11
        "_atom_site_aniso_U_11 0.01",          // 12
        "_symmetry_equiv_pos_as_xyz x,y,z -x,-y,-z",  // 13
        "_atom_site_occupancy 0.5",            // 14
        "data_next",                           // 15
        "_atom_site_type_symbol Ni",           // 16
    };
    const std::vector<std::string_view> lines(held.begin(), held.end());
    Text_Tools::Cif_Loop loop;
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_ATOM_SITE_LABEL", loop));
    EXPECT_EQ(loop.rows(), 1u);
    EXPECT_EQ(loop.value(0, "_atom_site_fract_y"), "0.0");
    EXPECT_EQ(loop.value(0, "_atom_site_fract_z"), "0.5");
    EXPECT_EQ(loop.value(0, "_atom_site_aniso_U_11"), "0.01");  // of the same category
    EXPECT_FALSE(loop.has("_cell_length_a"));
    EXPECT_FALSE(loop.has("_atom_site_occupancy"));  // after the two operators, another run
    EXPECT_FALSE(loop.has("_atom_site_type_symbol"));  // another block
    EXPECT_EQ(loop.first_line, 2u);
    EXPECT_EQ(loop.end_line, 13u);
    EXPECT_EQ(loop.value_lines, (std::vector<std::size_t>{2, 5, 6, 8, 11, 12}));
    ASSERT_TRUE(Text_Tools::Cif_Find_Loop(lines, "_atom_site_aniso_", loop, true));
    EXPECT_EQ(loop.names, (std::vector<std::string>{"_atom_site_aniso_label", "_atom_site_aniso_U_11"}));
    // A name with more values than one is no pair.
    EXPECT_FALSE(Text_Tools::Cif_Find_Loop(lines, "_symmetry_equiv_pos_as_xyz", loop));
    // A pair written inside a text field is the field's text, no pair.
    const std::vector<std::string_view> in_field = {"_publ_section_comment", ";", "_cell_length_a 3.52", ";"};
    EXPECT_FALSE(Text_Tools::Cif_Find_Loop(in_field, "_cell_length_a", loop));
}

// The one value of an item's line: its first word without quotes, either quote, or the values
// before the comment, tabs as blanks.
TEST(CifTokens, TheValueOfAnItemIsItsWordWithoutQuotesOrComment) {
    bool quoted = false;
    EXPECT_EQ(Text_Tools::Cif_Value_Text("\"Na Cl\"", &quoted), "Na Cl");
    EXPECT_TRUE(quoted);
    EXPECT_EQ(Text_Tools::Cif_Value_Text(" 'Na Cl' # note"), "Na Cl");
    EXPECT_EQ(Text_Tools::Cif_Value_Text("\t4\t# four", &quoted), "4");
    EXPECT_FALSE(quoted);
    EXPECT_EQ(Text_Tools::Cif_Value_Text("P 21/c  # unquoted"), "P 21/c");
    EXPECT_EQ(Text_Tools::Cif_Value_Text(" 'N\\'egrier' "), "N\\'egrier");
    EXPECT_EQ(Text_Tools::Cif_Value_Text(" 'never closed "), "'never closed");
    EXPECT_EQ(Text_Tools::Cif_Value_Text(" # only a comment"), "");
}

// A quoted number is its number (CIF 1.1: quotes delimit a value, they do not change it), read by
// the number it begins with; an uncertainty in parentheses is none of it, and is given in the
// number's units; "?" and "." give none.
TEST(CifTokens, AQuotedNumberIsItsNumber) {
    const struct {
        const char* value;
        const char* text;  // the number's text, "" for none
        double number, su;  // su -1 for none
    } cases[] = {
        {"0.40", "0.40", 0.40, -1},
        {"'0.40'", "0.40", 0.40, -1},
        {"\"0.30\"", "0.30", 0.30, -1},
        {"0.40(2)", "0.40", 0.40, 0.02},
        {"'0.40(2)'", "0.40", 0.40, 0.02},
        {"\"-1.25e-3(4)\" # note", "-1.25e-3", -1.25e-3, 4e-5},
        {"40(2)", "40", 40, 2},
        {"+5.", "+5.", 5, -1},
        {".5", ".5", 0.5, -1},
        {"  0.40 mm", "0.40", 0.40, -1},
        {"0.40\n", "0.40", 0.40, -1},  // a text field's text
        {"?", "", 0, -1},
        {".", "", 0, -1},
        {"'?'", "", 0, -1},
        {"'.'", "", 0, -1},
        {"'abc'", "", 0, -1},
        {"", "", 0, -1},
        {"e5", "", 0, -1},
        {"1.2a", "", 0, -1},
        {"0.40(2", "", 0, -1},
        {"0.40(2)x", "", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string_view su;
        EXPECT_EQ(Text_Tools::Cif_Number_Text(c.value, &su), c.text);
        double number = 99, with_su = 99;
        EXPECT_EQ(Text_Tools::Cif_Number(c.value, number, &with_su), *c.text != '\0');
        if (*c.text == '\0') {
            EXPECT_EQ(number, 99);  // unchanged
            continue;
        }
        EXPECT_DOUBLE_EQ(number, c.number);
        if (c.su < 0) EXPECT_EQ(with_su, -1);
        else EXPECT_NEAR(with_su, c.su, c.su * 1e-12);
        float f = 0;
        ASSERT_TRUE(Text_Tools::Cif_Number(c.value, f));
        EXPECT_EQ(f, static_cast<float>(std::stod(c.text)));  // rounded once, to float
    }
    int z = 7;
    EXPECT_TRUE(Text_Tools::Cif_Number("'4'", z));
    EXPECT_EQ(z, 4);
    EXPECT_TRUE(Text_Tools::Cif_Number("\"2(1)\"", z));
    EXPECT_EQ(z, 2);
    EXPECT_FALSE(Text_Tools::Cif_Number("4.0", z));
    EXPECT_FALSE(Text_Tools::Cif_Number("?", z));
    EXPECT_EQ(z, 2);
}

// A data name counts only as a word of its own outside quotes and comments, in any case.
TEST(CifTokens, TheValuesOfALineEndWhereItsCommentBegins) {
    const struct {
        const char* line;
        const char* values;
    } cases[] = {
        {"  295(2) # K", "295(2)"},
        {"295(2)#K", "295(2)#K"},
        {"'numerical, faces indexed'  # from the faces", "'numerical, faces indexed'"},
        {"'K # 2' \"it's\"\t# two", "'K # 2' \"it's\""},
        {"Mo K\\a", "Mo K\\a"},
        {"   # nothing but a comment", ""},
        {"  ", ""},
        // a quote never closed: the line as it stands
        {"  'unclosed # x  ", "'unclosed # x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cif_Line_Before_Comment(c.line), c.values) << c.line;
}

TEST(CifTokens, ALineNamesAnItemOnlyOutsideQuotesAndComments) {
    EXPECT_TRUE(Cif_Line_Names("    _geom_bond_publ_flag", "_geom_bond_publ_flag"));
    EXPECT_TRUE(Cif_Line_Names("_GEOM_Bond_Publ_Flag  # flags", "_geom_bond_publ_flag"));
    EXPECT_FALSE(Cif_Line_Names("'_geom_bond_publ_flag' value 'N' changed to 'n'", "_geom_bond_publ_flag"));
    EXPECT_FALSE(Cif_Line_Names("_publ_section_title \"on _geom_bond_publ_flag\"", "_geom_bond_publ_flag"));
    EXPECT_FALSE(Cif_Line_Names("_x 1 # see _geom_bond_publ_flag", "_geom_bond_publ_flag"));
    EXPECT_FALSE(Cif_Line_Names("_geom_bond_publ_flag_x", "_geom_bond_publ_flag"));
    EXPECT_TRUE(Cif_Line_Names("_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion", true));
    EXPECT_FALSE(Cif_Line_Names("_x_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion", true));
}

// The value of an item wherever CIF 1.1 lets it stand, and the lines the item spans.
TEST(CifTokens, AnItemsValueStandsOnItsLineTheNextOrAfterBlankAndCommentLines) {
    const struct {
        std::vector<std::string_view> lines;
        const char* name;
        const char* value;
        bool quoted;
        bool field;
        std::size_t value_line, end_line;
    } cases[] = {
        {{"_exptl_crystal_colour colourless"}, "_exptl_crystal_colour", "colourless", false, false, 0, 0},
        {{"  _EXPTL_Crystal_Colour\t'pale yellow' # seen"}, "_exptl_crystal_colour", "pale yellow", true, false, 0, 0},
        {{"_exptl_crystal_colour", "", "# from the log", "\tred"}, "_exptl_crystal_colour", "red", false, false, 3, 3},
        {{"_cell_measurement_temperature", "100(2) # at 100 K"}, "_cell_measurement_temperature", "100(2)", false, false,
         1, 1},
        // an unquoted value of several words is kept whole, up to the next name on its line
        {{"_symmetry_space_group_name_H-M P 21/c _x 1"}, "_symmetry_space_group_name_H-M", "P 21/c", false, false, 0, 0},
        // a text field: its text from the ";" line on, an empty opening line left out
        {{"_chemical_formula_sum", ";Na Cl", ";"}, "_chemical_formula_sum", "Na Cl", true, true, 1, 2},
        {{"_exptl_crystal_density_method", "", ";", "not measured", ";"}, "_exptl_crystal_density_method",
         "not measured", true, true, 2, 4},
        {{"_computing_data_collection", ";", "APEX2\r", " (Bruker, 2008)", ";"}, "_computing_data_collection",
         "APEX2\n (Bruker, 2008)", true, true, 1, 4},
        // a data name or a reserved word is never a value
        {{"_refine_ls_R_factor_gt", "_refine_ls_wR_factor_gt 0.08"}, "_refine_ls_R_factor_gt", "", false, false, 0, 0},
        {{"_diffrn_reflns_number", "loop_", "_x", "1"}, "_diffrn_reflns_number", "", false, false, 0, 0},
        {{"_diffrn_reflns_number"}, "_diffrn_reflns_number", "", false, false, 0, 0},
        {{"_journal_coden_ASTM ?"}, "_journal_coden_astm", "?", false, false, 0, 0},
        {{"_journal_coden_ASTM '?'"}, "_journal_coden_astm", "?", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        Text_Tools::Cif_Item item;
        ASSERT_TRUE(Text_Tools::Cif_Item_Value(c.lines, 0, c.name, item)) << c.lines[0];
        EXPECT_EQ(item.value, c.value) << c.lines[0];
        EXPECT_EQ(item.quoted, c.quoted) << c.lines[0];
        EXPECT_EQ(item.text_field, c.field) << c.lines[0];
        EXPECT_FALSE(item.looped) << c.lines[0];
        EXPECT_EQ(item.name_line, 0u);
        EXPECT_EQ(item.value_line, c.value_line) << c.lines[0];
        EXPECT_EQ(item.end_line, c.end_line) << c.lines[0];
    }
    // The column where the value begins, its quote included: a reader replaces the value there.
    Text_Tools::Cif_Item item;
    const std::vector<std::string_view> quoted = {"_exptl_crystal_colour   'pale yellow'"};
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(quoted, 0, "_exptl_crystal_colour", item));
    EXPECT_EQ(item.value_column, 24u);
    EXPECT_EQ(Text_Tools::Cif_Item_Written(quoted, item), "'pale yellow'");
    // A value of several lines kept on one.
    EXPECT_EQ(Text_Tools::Cif_Text_On_One_Line("\n  APEX2\t\n\n (Bruker, 2008) \n"), "APEX2 (Bruker, 2008)");
}

// An item is found by its whole name, in any case; a longer name that begins with it is
// another item.
TEST(CifTokens, AnItemIsFoundByItsWholeName) {
    const std::vector<std::string_view> lines = {"_cell_length_a_su 0.0003", "_CELL_LENGTH_A 5.4321(3)",
                                                 "_atom_site_fract_x_su 0.1", "_space_group_id 1"};
    Text_Tools::Cif_Item item;
    EXPECT_FALSE(Text_Tools::Cif_Item_Value(lines, 0, "_cell_length_a", item));
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 1, "_cell_length_a", item));
    EXPECT_EQ(item.value, "5.4321(3)");
    EXPECT_FALSE(Text_Tools::Cif_Item_Value(lines, 3, "_space_group", item));
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 0, "_cell_length_", item, true));
    EXPECT_EQ(item.value, "0.0003");
    // The old form gives the value and the item's last line.
    std::string value;
    std::size_t last = 9;
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 1, "_cell_length_a", value, last));
    EXPECT_EQ(value, "5.4321(3)");
    EXPECT_EQ(last, 1u);
}

// A name of a loop's header is no item: its value is the loop's first row; a list written
// without rows hands the item after a blank line on as an item of its own.
TEST(CifTokens, ANameOfALoopTakesItsValueFromTheFirstRow) {
    const std::vector<std::string_view> lines = {
        "loop_",                              // 0
        "_refine_ls_R_factor_gt",             // 1
        "_refine_ls_wR_factor_gt",            // 2
        "0.0312 0.0815",                      // 3
        "loop_",                              // 4
        "_publ_author_name",                  // 5
        "",                                   // 6
        "_shelx_res_file",                    // 7
        ";",                                  // 8
        "TITL t",                             // 9
        ";",                                  // 10
        "loop_ _exptl_crystal_colour _exptl_crystal_description",  // 11
        "red prism",                          // 12
    };
    Text_Tools::Cif_Item item;
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 2, "_refine_ls_wR_factor_gt", item));
    EXPECT_TRUE(item.looped);
    EXPECT_EQ(item.value, "0.0815");
    EXPECT_EQ(item.value_line, 3u);
    EXPECT_EQ(item.value_column, 7u);
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 1, "_refine_ls_R_factor_gt", item));
    EXPECT_EQ(item.value, "0.0312");
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 7, "_shelx_res_file", item));
    EXPECT_FALSE(item.looped);
    EXPECT_TRUE(item.text_field);
    EXPECT_EQ(item.value, "TITL t");
    EXPECT_EQ(item.end_line, 10u);
    Text_Tools::Cif_Loop loop;
    std::size_t column = 0;
    EXPECT_FALSE(Text_Tools::Cif_Header_Of(lines, 7, "_shelx_res_file", loop, column));
    ASSERT_TRUE(Text_Tools::Cif_Header_Of(lines, 5, "_publ_author_name", loop, column));
    EXPECT_EQ(column, 0u);
    EXPECT_EQ(loop.first_line, 4u);
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(lines, 11, "_exptl_crystal_description", item));
    EXPECT_TRUE(item.looped);
    EXPECT_EQ(item.value, "prism");
    EXPECT_EQ(Text_Tools::Cif_Item_Written(lines, item), "prism");
    ASSERT_TRUE(Text_Tools::Cif_Header_Of(lines, 11, "_EXPTL_crystal_description", loop, column));
    EXPECT_EQ(column, 1u);
    EXPECT_EQ(loop.value_lines, (std::vector<std::size_t>{12, 12}));
    // Without the blank line the item is the list's second name, of a row cut short.
    const std::vector<std::string_view> cut = {"loop_", "_publ_author_name", "_shelx_res_file", ";", "TITL t", ";"};
    ASSERT_TRUE(Text_Tools::Cif_Item_Value(cut, 2, "_shelx_res_file", item));
    EXPECT_TRUE(item.looped);
    EXPECT_EQ(item.value, "");
}

}  // namespace

namespace {

// data_ opens a block in any case and behind blanks or tabs; the name is the rest of its word.
// Block names as gemmi gives them ('DATA_X' -> 'X', '\tData_x # c' -> 'x').
TEST(CifTokens, ADataLineOfAnyCaseOpensABlockNamedByTheRestOfItsWord) {
    const struct {
        const char* line;
        bool opens;
        const char* name;
    } cases[] = {
        {"data_x", true, "x"},          {"DATA_X", true, "X"},     {"Data_x", true, "x"},
        {"  \tDATA_Y # c", true, "Y"},  {"data_", true, ""},       {"data_a\r", true, "a"},
        {"_data_x 1", false, ""},       {"# data_x", false, ""},   {"'data_x'", false, ""},
        {"loop_", false, ""},           {"", false, ""},           {"dat_x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string_view name = "unset";
        EXPECT_EQ(Text_Tools::Cif_Line_Opens_Block(c.line, &name), c.opens);
        if (c.opens) {
            EXPECT_EQ(name, c.name);
        }
        EXPECT_EQ(Text_Tools::Cif_Line_Opens_Block(c.line), c.opens);
    }
}

}  // namespace
