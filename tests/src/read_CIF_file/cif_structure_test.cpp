// The structure CIF reader and the space-group quoting on the real files of tests/data/cif and
// on small fixtures.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::in_order;

namespace {

// Runs READ_CIF_INPUT_FILE, which fills the model from a CIF, and READ_CIF_SPGR, which quotes the
// space-group symbol in the file itself, on real files and on small ones written by the tests. The
// reader answers mainly through globals: the cell, the group, the atom arrays and the content by
// element. Several tests therefore load or set a model first, to see what the next read replaces,
// clears or keeps. The argument "?" asks for the whole structure, "CELL" for the cell alone. Each
// console() call takes the text printed since the one before, so some calls serve just to discard
// it.
std::string data_file(const std::string& name) { return std::string(MIRVANTE_TEST_DATA) + "/cif/" + name; }

// Returns the content unchanged, line ends included, so that files can be compared byte for byte.
// A file that cannot be opened gives an empty text, the same as an empty file.
std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the reader opens the file. An existing file of that name is replaced.
void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// A console line: the text after two blanks.
std::string line(const std::string& text) { return "  " + text; }

// Counts over the NB_ATOM atoms in use, numbered from 1; the type is trimmed, so blanks around it
// do not matter.
int anisotropic_atoms() {
    int n = 0;
    for (int i = 1; i <= NB_ATOM; ++i) n += base::trim(ATOM_ADP_TYPE(i)) == "aniso";
    return n;
}

// The six cell items in their usual order, with one text for all three angles. The values are
// texts, so they can carry an uncertainty such as 8.7038(14).
std::string cell_block(const std::string& a, const std::string& b, const std::string& c, const std::string& angles) {
    return "_cell_length_a " + a + "\n_cell_length_b " + b + "\n_cell_length_c " + c + "\n_cell_angle_alpha " +
           angles + "\n_cell_angle_beta " + angles + "\n_cell_angle_gamma " + angles + "\n";
}

// The header ends with a line break, so rows can be appended directly: label, element, x, y, z, U.
// It has no occupancy column.
const std::string kSiteLoop =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\n";

class CifStructureTest : public test_support::AppTest {};

}  // namespace

TEST_F(CifStructureTest, AnActaPaperFileWithTwoBlocks) {
    READ_CIF_INPUT_FILE(data_file("cu3182sup1.cif"), "?");
    const std::string out = console();
    EXPECT_TRUE(in_order(
        out,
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
         line("   C12C   C          0.10190   0.02620   0.88477   1.00000   4   0.01680   0.02240   0.01480   0.01310  "
              "-0.00380   0.00150  -0.00040"),
         line("   H12C   H          0.13040   0.04240   0.90680   1.00000   4   0.02000")}))
        << out;
    EXPECT_EQ(MAIN_TITLE, "The 2'-deoxyribofuranoside of");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_TRUE(CELL_ESD_GIVEN);
    EXPECT_FALSE(ALL_ATOMS_ISOTROPIC);
    // The content below follows from these 92 atoms: 34 C, 40 H, 8 N and 10 O, each on a position
    // of multiplicity 4, give 136, 160, 32 and 40 in the cell.
    EXPECT_EQ(NB_ATOM, 92);
    EXPECT_EQ(anisotropic_atoms(), 52);
    EXPECT_EQ(NB_SYMM_OP, 4);
    EXPECT_EQ(SPG.SG_NUMBER, 19);
    ASSERT_EQ(NB_ATOMS_TYPE, 4);
    const std::vector<std::pair<std::string, float>> content = {{"C", 136}, {"H", 160}, {"N", 32}, {"O", 40}};
    for (int s = 1; s <= 4; ++s) {
        // SFAC counts the elements from 1, the vector from 0, hence the s - 1.
        EXPECT_EQ(base::trim(SFAC.TYPE(s)), content[static_cast<std::size_t>(s - 1)].first);
        EXPECT_FLOAT_EQ(SFAC.NUMBER(s), content[static_cast<std::size_t>(s - 1)].second);
    }
    // An anisotropic atom's U_eq is the equivalent of its six U values (orthorhombic: the mean).
    EXPECT_NEAR(ATOM_UEQ(1), (0.0075f + 0.0134f + 0.0155f) / 3.0f, 1e-6f);
    // 78.95684 is 8 pi squared, the factor from U to B. Here U is 0.0364 / 3 = 0.01213, not the
    // 0.01220 printed in the atom list, and B is about 0.958.
    EXPECT_NEAR(ATOM_BISO(1), 78.95684f * ATOM_UEQ(1), 1e-5f);
    EXPECT_FLOAT_EQ(ATOM_ADP_ANISO(1)[0], 0.0075f);
    EXPECT_FLOAT_EQ(ATOM_COORD_S(1)[0], 0.0003f);
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 1.0f);
    EXPECT_EQ(ATOM_MULT(1), 4);
    // Carbon, hydrogen, nitrogen and oxygen do not raise this flag; the iron atom of the Hall test
    // does.
    EXPECT_FALSE(HEAVY_ATOM_PRESENT);
    EXPECT_TRUE(THERM_UIJ);
}

// The atom line also checks a partly occupied site: N3 is printed with an occupancy of 0.50002 but
// keeps multiplicity 4, one position for each of the four operators.
TEST_F(CifStructureTest, AFileOfOneBlockWithUnquotedOperators) {
    READ_CIF_INPUT_FILE(data_file("thpp.cif"), "?");
    const std::string out = console();
    // No title item: the title is blank (line 2 of the file is "loop_").
    EXPECT_TRUE(in_order(out, {line("  . TITL:"), line("  . SPACE GROUP: P 1 21/n 1"),
                               line("   N3     N          0.22221   0.43030   0.12978   0.50002   4   0.02078")}))
        << out;
    EXPECT_EQ(MAIN_TITLE, "");
    EXPECT_EQ(NB_SYMM_OP, 4);
    EXPECT_EQ(NB_ATOM, 18);
    EXPECT_EQ(anisotropic_atoms(), 16);
}

// Every item's first occurrence in the file counts, whichever block holds it.
TEST_F(CifStructureTest, FirstOccurrenceAcrossBlocks) {
    // The two structure blocks differ in cell, group and number of atoms, so each check tells
    // which block was used. The title comes from a third block that has neither cell nor atoms.
    write("blocks.cif", "data_global\n_publ_section_title\n;\nTwo temperatures\n;\ndata_ethyl98K\n" +
                            cell_block("8.7038(14)", "9.1(2)", "10.2(3)", "90") +
                            "_symmetry_space_group_name_H-M 'P -1'\n" + kSiteLoop + "C1 C 0.1 0.2 0.3 0.01\n\n" +
                            "data_ethyl298K\n" + cell_block("8.80(2)", "9.2(2)", "10.3(3)", "90") +
                            "_symmetry_space_group_name_H-M 'P 1'\n" + kSiteLoop +
                            "C1 C 0.1 0.2 0.3 0.01\nC2 C 0.2 0.2 0.3 0.01\n");
    READ_CIF_INPUT_FILE("blocks.cif", "?");
    EXPECT_EQ(MAIN_TITLE, "Two temperatures");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 8.7038f);
    // 8.7038(14) has four decimals: 14 x 0.0001 = 0.0014. The second block would give 0.02.
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0014f);
    EXPECT_EQ(SPG.SG_NUMBER, 2);
    // The second loop lists two atoms: 2 would mean that it replaced the first, 3 that it was
    // added to it.
    EXPECT_EQ(NB_ATOM, 1);
}

// The origin-choice 1 and rhombohedral settings are built as the file names them.
TEST_F(CifStructureTest, SettingSuffixesReachTheGroup) {
    // In origin choice 1 the point 0 0 0 lies on a position of multiplicity 8. In origin choice 2
    // it would have multiplicity 16, so a lost suffix doubles the silicon content.
    const std::string si_atom = kSiteLoop + "Si1 Si 0 0 0 0.005\n";
    write("si1.cif", "data_si\n" + cell_block("5.4310", "5.4310", "5.4310", "90") +
                         "_symmetry_space_group_name_H-M 'F d -3 m :1'\n" + si_atom);
    READ_CIF_INPUT_FILE("si1.cif", "?");
    EXPECT_TRUE(in_order(console(), {line("   Si1    Si         0.00000   0.00000   0.00000   1.00000   8   0.00500")}));
    EXPECT_EQ(SPG.SG_NUMBER, 227);
    EXPECT_EQ(NB_SYMM_OP, 192);
    // ATOM_OCC holds the site multiplicity over the number of operators, 8 / 192 = 0.0417, while
    // the atom list above prints the same full site as 1.00000.
    EXPECT_NEAR(ATOM_OCC(1), 8.0f / 192.0f, 1e-7f);
    ASSERT_EQ(NB_ATOMS_TYPE, 1);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 8.0f);

    // Without a suffix the group is built in origin choice 2, where the same silicon site lies at
    // 0.125 0.125 0.125. Read in origin choice 1, that point would give 16 atoms, not 8.
    write("si2.cif", "data_si\n" + cell_block("5.4310", "5.4310", "5.4310", "90") +
                         "_symmetry_space_group_name_H-M 'F d -3 m'\n" + kSiteLoop + "Si1 Si 0.125 0.125 0.125 0.005\n");
    READ_CIF_INPUT_FILE("si2.cif", "?");
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 8.0f);

    // On rhombohedral axes R -3 has 6 operators; the hexagonal setting, with its centring, would
    // have 18. The atom lies on a general position, so its multiplicity and the carbon content are
    // 6 too.
    write("r.cif", "data_r\n" + cell_block("5", "5", "5", "80") + "_symmetry_space_group_name_H-M 'R -3 :R'\n" +
                       kSiteLoop + "C1 C 0.1 0.2 0.3 0.01\n");
    READ_CIF_INPUT_FILE("r.cif", "?");
    EXPECT_EQ(NB_SYMM_OP, 6);
    EXPECT_EQ(ATOM_MULT(1), 6);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 6.0f);
}

TEST_F(CifStructureTest, AMissingCellItemLeavesTheCellUnknown) {
    // Only b is absent; the group and the atom are readable, so the refusal comes from the cell
    // alone.
    write("nob.cif", "data_x\n_cell_length_a 5\n_cell_length_c 7\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                     "_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n" +
                         kSiteLoop + "C1 C 0 0 0 0.01\n");
    // Read whole, the file gives no structure: the cell and the atoms before stay, none printed.
    KEYWORD_CELL = true;
    // The cell and the atom count of a model in use. They differ from the file, which has a = 5
    // and one atom, so a partial takeover would show.
    UNIT_CELL.PARAM = {6, 7, 8, 90, 90, 90};
    NB_ATOM = 3;
    EXPECT_FALSE(READ_CIF_INPUT_FILE("nob.cif", "?"));
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {line("     >> Cell parameters missing in the CIF file: _cell_length_b !!"),
                               line("   !! No structure read from nob.cif: the model is left as it was !!")}))
        << out;
    EXPECT_EQ(out.find(". CELL:"), std::string::npos) << out;
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], 7.0f);
    EXPECT_EQ(NB_ATOM, 3);

    // The cell keyword's file form: cell only, nothing printed but the missing item.
    write("volume_first.cif", "data_x\n_cell_length_a 5\n_cell_volume 210\n_cell_length_b 6\n_cell_length_c 7\n"
                              "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n");
    // The volume line stands between a and b and must not end the search for the cell items. The c
    // in use goes from 8 to 7, which shows that the new cell was taken.
    READ_CIF_INPUT_FILE("volume_first.cif", "CELL");
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[2], 7.0f);
    // A cell given in part is refused by name: the cell in use stays.
    EXPECT_FALSE(READ_CIF_INPUT_FILE("nob.cif", "CELL"));
    // This form prints the same line on the missing item, then an error framed by blank lines that
    // names the file and the missing letter.
    EXPECT_EQ(console(), line("     >> Cell parameters missing in the CIF file: _cell_length_b !!") + "\n" + line(" ") + "\n" +
                             line(" Error reading nob.cif: the _cell items, a cell given in part: no b.") + "\n" +
                             line(" ") + "\n");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[2], 7.0f);
}

// A file without any symmetry leaves nothing of the previous model behind.
TEST_F(CifStructureTest, NoSymmetryLeavesNoGroupAndNoAtoms) {
    // Loads a full model first, so that a group or atoms left over from it would be seen after the
    // second file.
    READ_CIF_INPUT_FILE(data_file("cu3182sup1.cif"), "?");
    ASSERT_EQ(NB_ATOM, 92);
    console();
    std::string thpp = text_of(data_file("thpp.cif"));
    // Its operator loop (the file's first loop, up to the blank line after it) goes too.
    const std::size_t loop = thpp.find("loop_");
    // The erased part ends just before the blank line, which stays to separate what follows. With
    // the operators in place the group could still be deduced from them.
    thpp.erase(loop, thpp.find("\n\n", loop) - loop);
    std::string stripped;
    std::istringstream in(thpp);
    // The Hall line is dropped because it alone would give the group. The H-M line stays but loses
    // its quotes, so its symbol no longer reads as one value.
    for (std::string l; std::getline(in, l);) {
        if (l.find("_name_Hall") != std::string::npos) continue;
        if (l.find("_name_H-M") != std::string::npos) std::erase(l, '\'');
        stripped += l + "\n";
    }
    write("nosym.cif", stripped);
    // The model must be cleared whether or not the details are shown; the messages are checked
    // only with them on.
    for (const bool details : {true, false}) {
        SCOPED_TRACE(details);
        DETAILS_ON_SCREEN = details;
        // Set anew on each pass: the first leaves zero and false behind, and the second would then
        // prove nothing.
        NB_ATOM = 92;
        KEYWORD_SPGR = KEYWORD_SG_ALL = true;
        READ_CIF_INPUT_FILE("nosym.cif", "?");
        const std::string out = console();
        if (details) {
            EXPECT_TRUE(in_order(
                out, {line("     >> Space group can not be extracted from \"_symmetry_space_group_name_H-M CIF\" field."),
                      line("     >> Probable causes: . \"_symmetry_space_group_name_H-M CIF\" field is missing."),
                      line("                         . quotes are missing in the space group symbol."),
                      line("                         . presence of \"(\" and \")\" characters"),
                      line("                         . Bravais lattice is not separated from others symbol characters"),
                      line("     >> No symmetry operator: Space group can not be deduced !!")}))
                << out;
        }
        // Number 0 stands for no group. The atoms go as well, although their loop is still in the
        // file.
        EXPECT_EQ(SPG.SG_NUMBER, 0);
        EXPECT_FALSE(KEYWORD_SPGR);
        EXPECT_FALSE(KEYWORD_SG_ALL);
        EXPECT_EQ(NB_ATOM, 0);
        EXPECT_EQ(NB_ATOMS_TYPE, 0);
    }
}

TEST_F(CifStructureTest, HallItemGivesTheOperatorsToo) {
    // The Hall symbol is the only symmetry in this file, which has no operator loop. P 2ac 2ab is
    // P 21 21 21, number 19, with four operators.
    write("hall.cif", "data_x\n" + cell_block("5", "6", "7", "90") + "_symmetry_space_group_name_Hall 'P 2ac 2ab'\n" +
                          kSiteLoop + "Fe1 Fe 0.1 0.2 0.3 0.01\n");
    // A stale count, which the four operators of the group have to replace.
    NB_SYMM_OP = 1;
    READ_CIF_INPUT_FILE("hall.cif", "?");
    EXPECT_TRUE(in_order(console(), {line("     >> SPACE GROUP extracted from \"_symmetry_space_group_name_Hall\" CIF field")}));
    EXPECT_EQ(SPG.SG_NUMBER, 19);
    ASSERT_EQ(NB_SYMM_OP, 4);
    // CAR_SYMOP counts from 1 and SYMOPSYMB from 0, so the fourth operator is compared with
    // element 3.
    EXPECT_EQ(CAR_SYMOP(1), base::trim(SPG.SYMOPSYMB[0]));
    EXPECT_EQ(CAR_SYMOP(4), base::trim(SPG.SYMOPSYMB[3]));
    // Fe (Z = 26) is a heavy atom; the record's own atomic number is 0.
    EXPECT_TRUE(HEAVY_ATOM_PRESENT);
}

TEST_F(CifStructureTest, TabsAreBlanks) {
    // The tabs separate names from values and also the columns of the atom row. The loop gives
    // neither element nor U, and its atom is still accepted.
    write("tabs.cif", "data_x\n_cell_length_a\t7.2057(3)\n_cell_length_b\t8\n_cell_length_c\t9\n_cell_angle_alpha\t90\n"
                      "_cell_angle_beta\t90\n_cell_angle_gamma\t90\n_symmetry_space_group_name_H-M\t'P 1'\nloop_\n"
                      "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1\t0.1\t0.2\t0.3\n");
    READ_CIF_INPUT_FILE("tabs.cif", "?");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 7.2057f);
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_EQ(NB_ATOM, 1);
}

TEST_F(CifStructureTest, BadFilesGiveMessagesNotStops) {
    // No fract_z column: no atoms.
    write("noz.cif", "data_x\n" + cell_block("5", "6", "7", "90") + "_symmetry_space_group_name_H-M 'P 1'\nloop_\n"
                     "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nC1 0.1 0.2\n");
    READ_CIF_INPUT_FILE("noz.cif", "?");
    EXPECT_TRUE(in_order(console(), {line("  > No atoms founded in the CIF file !")}));
    EXPECT_EQ(NB_ATOM, 0);

    // A text field that is never closed is read through.
    write("open.cif", "data_x\n" + cell_block("5", "6", "7", "90") +
                          "_symmetry_space_group_name_H-M 'P 1'\n" + kSiteLoop + "C1 C 0.1 0.2 0.3 0.01\n"
                          "_publ_section_references\n;\nno end \"quoted\n");
    // The atom loop stands before the open text field, so its atom must survive, whatever the lone
    // quote inside the field does to the splitting of that line.
    READ_CIF_INPUT_FILE("open.cif", "?");
    EXPECT_EQ(NB_ATOM, 1);

    // More atoms than the model holds: the first 2000.
    std::string many = "data_x\n" + cell_block("50", "60", "70", "90") + "_symmetry_space_group_name_H-M 'P 1'\n" +
                       kSiteLoop;
    // Each label carries its number, so the label at place 2000 shows that the atoms kept are the
    // first ones, in file order.
    for (int i = 1; i <= 2500; ++i) {
        many += 'C';
        many += std::to_string(i);
        many += " C 0.1 0.2 0.3 0.01\n";
    }
    write("many.cif", many);
    READ_CIF_INPUT_FILE("many.cif", "?");
    EXPECT_TRUE(in_order(console(), {line("     >> 2500 atoms in the CIF file: only the first 2000 are kept !!")}));
    EXPECT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "C2000");

    write("empty.cif", "");
    // An empty file is the exception among these cases: the program does stop, which reaches the
    // test as base::ProgramStop after the message was printed.
    EXPECT_THROW(READ_CIF_INPUT_FILE("empty.cif", "?"), base::ProgramStop);
    EXPECT_TRUE(in_order(console(), {line(" > No lines can be read. Program will be stopped")}));
}

TEST_F(CifStructureTest, SpaceGroupQuotingRewritesTheFileInPlace) {
    // The two empty lines after data_q are removed, the one after the symbol stays, and the result
    // starts with an empty line. The blanks between name and symbol are kept as they were.
    write("q.cif", "data_q\n\n\n_symmetry_space_group_name_H-M   P 21/c\n\nloop_\n_atom_site_label\n");
    // Set explicitly so that the check after the rewrite can tell whether the file kept its own
    // permissions.
    std::filesystem::permissions("q.cif", std::filesystem::perms(0640));
    READ_CIF_SPGR("q.cif");
    EXPECT_EQ(text_of("q.cif"), "\ndata_q\n_symmetry_space_group_name_H-M   'P 21/c'\n\nloop_\n_atom_site_label\n");
    EXPECT_EQ(console(), line("  ... Input CIF file has been modified to add quotes to the space group symbol") + "\n" +
                             line("      (if necessary) and remove some empty lines.") + "\n");
    EXPECT_EQ(std::filesystem::status("q.cif").permissions(), std::filesystem::perms(0640));
    // Already quoted: the quotes are not doubled.
    READ_CIF_SPGR("q.cif");
    // The second run changes nothing more: neither the quotes nor the empty line at the top are
    // added twice.
    EXPECT_EQ(text_of("q.cif"), "\ndata_q\n_symmetry_space_group_name_H-M   'P 21/c'\n\nloop_\n_atom_site_label\n");
    console();

    // No inner blank: the file is left as it was and no copy stays behind.
    const std::string bad = "data_b\n\n_symmetry_space_group_name_H-M P21/c\n";
    write("b.cif", bad);
    READ_CIF_SPGR("b.cif");
    EXPECT_EQ(text_of("b.cif"), bad);
    EXPECT_EQ(console(), line("  ... Space group incorrect : please verify the syntax (no space characters ?)") +
                             "\n   \n");
    // The new item first: nothing is done.
    const std::string alt = "data_a\n\n_space_group_name_H-M_alt 'P 1'\n_symmetry_space_group_name_H-M P 1\n";
    // The H-M line here is unquoted and an empty line could go, yet the file stays as it is
    // because _space_group_name_H-M_alt comes first.
    write("a.cif", alt);
    READ_CIF_SPGR("a.cif");
    EXPECT_EQ(text_of("a.cif"), alt);
    // A file that does not exist is passed over without a message, and the directory list below
    // shows that none was created. The empty console covers a.cif as well.
    READ_CIF_SPGR("missing.cif");
    EXPECT_EQ(console(), "");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    // The directory is listed in no fixed order, so the names are sorted before they are compared.
    // A temporary copy left by one of the runs would appear as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.cif", "b.cif", "q.cif"}));
}

// A rewrite cut by a full disk (here a file-size cap in a child) names its cause, says nothing
// of a modified file and leaves the CIF byte for byte as it was, with no temporary beside it.
TEST_F(CifStructureTest, SpaceGroupQuotingCutByAFullDiskKeepsTheCif) {
    std::string cif = "data_q\n_symmetry_space_group_name_H-M   P 21/c\nloop_\n_atom_site_label\n";
    // 400 rows of at least 37 characters come to more than 14000 bytes, well above the cap of
    // 4096, so the rewrite must fail partway.
    for (int i = 1; i <= 400; ++i) cif += "C" + std::to_string(i) + " C 0.10000 0.20000 0.30000 0.01000\n";
    write("q.cif", cif);
    auto child = [&] {
        // By default this signal ends the process when a write passes the cap. Ignored, it lets
        // the write fail with an error instead, whose text is the "File too large" expected below.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes. They hold for this process alone, so the tests
        // that follow can write freely.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        READ_CIF_SPGR("q.cif");
        const std::string out = console();
        bool hidden = false;
        for (const auto& e : std::filesystem::directory_iterator("."))
            hidden = hidden || e.path().filename().string().front() == '.';
        // All conditions are joined into one value because the child can report only through its
        // exit code; a failed EXPECT in it would not reach the parent.
        const bool ok = out.find("!! q.cif cannot be written (File too large) !!") != std::string::npos &&
                        out.find("has been modified") == std::string::npos && text_of("q.cif") == cif && !hidden;
        // Leaves at once, without running destructors or exit handlers that belong to the parent
        // test process.
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
