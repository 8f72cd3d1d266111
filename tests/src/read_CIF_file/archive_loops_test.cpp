// The atom-site loop of a CIF: loop lines and column numbers, the hydrogen treatment and the
// freely refined hydrogen atoms with their parent classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;

constexpr int kUnit = 61;
const std::string kArchive = std::string(MIRVANTE_TEST_DATA) + "/archive/ARCHIVE.CIF";

std::string shown(const std::string& text) { return text.empty() ? "   " : "  " + text; }

class ArchiveLoopsTest : public test_support::AppTest {
protected:
    void open_text(const std::string& content) {
        test_support::write_file("loops.cif", content);
        ASSERT_EQ(base::open_unit(kUnit, "loops.cif", base::OpenMode::Old), 0);
    }
    std::string next_line() {
        std::string line;
        return base::read_line(kUnit, line) == 0 ? line : "<end>";
    }
};

TEST_F(ArchiveLoopsTest, LoopLineItemCountAndColumns) {
    open_text("data_x\n_cell_length_a 5\n\n_symmetry_cell_setting ?\nloop_\n_atom_site_label\n"
              "_atom_site_type_symbol\n_atom_site_fract_x\nC1 C 0.1\nC2 C 0.2\n");
    int count = -1, loop = -1, column = -1;
    GET_CIF_CHAMP_NB(kUnit, "_atom_site_label", count, loop);
    EXPECT_EQ(loop, 5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(IER, 0);
    EXPECT_EQ(next_line(), "C2 C 0.2");  // left after the first data row
    GET_CIF_CHAMP_NUMOR(kUnit, "_atom_site_label", column);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(next_line(), "_atom_site_type_symbol");
    GET_CIF_CHAMP_NUMOR(kUnit, "_atom_site_fract_x ", column);
    EXPECT_EQ(column, 3);
    GET_CIF_CHAMP_NUMOR(kUnit, "_atom_site_occupancy", column);
    EXPECT_EQ(column, 0);
    EXPECT_NE(IER, 0);
    GET_CIF_CHAMP_NB(kUnit, "_atom_site_occupancy", count, loop);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(loop, 10);  // the number of lines of the file
}

TEST_F(ArchiveLoopsTest, LookupEdgeCases) {
    const struct {
        const char* text;
        const char* item;
        int column;  // GET_CIF_CHAMP_NUMOR
        int count;   // GET_CIF_CHAMP_NB
        int loop;
    } cases[] = {
        // No "loop_" above the item: absent for both.
        {"_atom_site_label\nC1\n", "_atom_site_label", 0, 0, 0},
        // A comment after the name, a blank line after "loop_", a comment line and tabs among the
        // names: the header is its names, read by the one loop rule.
        {"loop_\n_atom_site_label # name\n_atom_site_fract_x\n", "_atom_site_label", 1, 2, 1},
        {"loop_\n\n_atom_site_label\n_atom_site_fract_x\n", "_atom_site_label", 1, 2, 1},
        {"loop_\n# sites\n_atom_site_label\n#\n\t_atom_site_fract_x\nC1 0.1\n", "_atom_site_fract_x", 2, 2, 1},
        {"loop_\n\t_atom_site_label\n# x\n\t_atom_site_fract_x\nC1 0.1\n", "_atom_site_label", 1, 2, 1},
        // A capital LOOP_ is a loop line (reserved words have no case): it opens the item's loop.
        {"loop_\n_a\nx\nLOOP_\n_atom_site_label\n_atom_site_fract_x\n", "_atom_site_label", 1, 2, 4},
        // The anisotropic items begin with _atom_site_ too; another category ends the count.
        {"loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_geom_x\n", "_atom_site_aniso_label", 1, 2, 1},
        // Dotted names are other names.
        {"loop_\n_atom_site.label\n_atom_site.fract_x\n", "_atom_site_label", 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open_text(c.text);
        int column = -1, count = -1, loop = -1;
        GET_CIF_CHAMP_NUMOR(kUnit, c.item, column);
        GET_CIF_CHAMP_NB(kUnit, c.item, count, loop);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(loop, c.loop);
    }
}

TEST_F(ArchiveLoopsTest, SixteenColumnsOfTheArchive) {
    ASSERT_EQ(base::open_unit(kUnit, kArchive, base::OpenMode::Old), 0);
    GET_CIF_NUMORS(kUnit);
    EXPECT_EQ(NUMOR_LABEL, 1);
    EXPECT_EQ(NUMOR_TYPE_SYMBOL, 2);
    EXPECT_EQ(NUMOR_FRACT_X, 3);
    EXPECT_EQ(NUMOR_FRACT_Z, 5);
    EXPECT_EQ(NUMOR_U_ISO, 6);
    EXPECT_EQ(NUMOR_ADP_TYPE, 7);
    EXPECT_EQ(NUMOR_OCCUPANCY, 8);
    EXPECT_EQ(NUMOR_MULTIPLICITY, 9);  // from _atom_site_site_symmetry_order
    EXPECT_EQ(NUMOR_CALC_FLAG, 10);
    EXPECT_EQ(NUMOR_REFINEMENT_FLAGS, 11);  // the first line holding the text: _posn
    EXPECT_EQ(NUMOR_REFINEMENT_FLAGS_POSN, 11);
    EXPECT_EQ(NUMOR_REFINEMENT_FLAGS_OCCUPANCY, 13);
    EXPECT_EQ(NUMOR_DISORDER_GROUP, 15);

    open_text("loop_\n_atom_site_label\n_atom_site_symmetry_multiplicity\n_atom_site_site_symmetry_order\nC1 1 1\n");
    GET_CIF_NUMORS(kUnit);
    EXPECT_EQ(NUMOR_MULTIPLICITY, 2);
}

TEST_F(ArchiveLoopsTest, HydrogenTreatmentOfTheArchiveStopsAtTheFirstFreeHydrogen) {
    ASSERT_EQ(base::open_unit(kUnit, kArchive, base::OpenMode::Old), 0);
    std::string treatment = "kept";
    DETERMINE_H_TREATMENT(kUnit, treatment);
    EXPECT_EQ(treatment, "mixed");
    EXPECT_TRUE(H_ATOMS_PRESENT);
    EXPECT_EQ(ATOM_SITE_NB_ITEM, 15);
    EXPECT_EQ(NUMOR_H_TYPE_SYMBOL, 2);
    EXPECT_EQ(NUMOR_CALC_FLAG, 10);
    EXPECT_EQ(next_line().substr(0, 3), "C1 ");  // just after the H2 row
}

TEST_F(ArchiveLoopsTest, HydrogenTreatmentByCalcFlagAndColumns) {
    const std::string head = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_calc_flag\n";
    std::string sixteen = "loop_\n_atom_site_label\n";
    std::string row16 = "X1 ";
    for (int k = 2; k <= 14; ++k) {
        sixteen += "_atom_site_item_" + std::to_string(k) + "\n";
        row16 += ". ";
    }
    sixteen += "_atom_site_calc_flag\n_atom_site_type_symbol\n";
    const struct {
        std::string text;
        const char* treatment;
        bool hydrogen;
    } cases[] = {
        {head + "C1 C d\nH1 H calc\nH2 H c\n", "constr", true},
        {head + "C1 C d\nD1 D d\nHg1 Hg d\nH1 h d\n", "?", false},
        {head + "H1 H Calc\nH2 H calc\n", "mixed", true},
        // Without a calc-flag column nothing says how the hydrogen atoms were refined.
        {"loop_\n_atom_site_label\n_atom_site_type_symbol\nH1 H\n", "?", true},
        // Columns beyond the fifteenth are read.
        {sixteen + row16 + "d H\n", "mixed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open_text(c.text);
        std::string treatment = "kept";
        H_ATOMS_PRESENT = !c.hydrogen;
        DETERMINE_H_TREATMENT(kUnit, treatment);
        EXPECT_EQ(treatment, c.treatment);
        EXPECT_EQ(H_ATOMS_PRESENT, c.hydrogen);
    }
}

TEST_F(ArchiveLoopsTest, FreeHydrogenOfTheArchiveOnOxygen) {
    ASSERT_EQ(base::open_unit(kUnit, kArchive, base::OpenMode::Old), 0);
    H_ATOMS_PRESENT = false;
    DETERMINE_H_FREE(kUnit);
    EXPECT_EQ(lines_of(console()),
              (std::vector<std::string>{shown(""), shown("     n_H_free =   1"), shown(""),
                                        shown("     Free Hydrogens atoms linked to:"),
                                        shown("          . Oxygen:     1"), shown("")}));
    EXPECT_EQ(N_H_FREE, 1);
    EXPECT_EQ(H_FREE_STRING, "Oxygen");
    EXPECT_EQ(H_FREE_CODE, "00001000");
    EXPECT_TRUE(H_ATOMS_PRESENT);
}

TEST_F(ArchiveLoopsTest, ParentClassesOfFreeHydrogens) {
    const std::string head = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_calc_flag\n";
    const struct {
        const char* rows;
        int n_free;
        const char* code;
        const char* text;
    } cases[] = {
        {"C1 C d\nH1 H d\nN1 N d\nH2 H d\nO1 O d\nH3 H d\n", 3, "00111000", "Carbon, Nitrogen and Oxygen"},
        {"C1 C d\nH1 H d\nH2 H d\nO1 O d\nH3 H d\nH4 H calc\n", 3, "00101000", "Carbon and Oxygen"},
        {"Li1 Li d\nH1 H d\nB1 B d\nH2 H d\n", 2, "11000000", "Boron"},
        {"Cl1 Cl d\nH1 H d\n", 1, "00000001", "Chlorine"},
        {"Br1 Br d\nH1 H d\n", 1, "00000001", "Bromine"},
        {"S1 S d\nH1 H d\nCl1 Cl d\nH2 H d\n", 2, "00000001", "Chlorine"},
        // A Hg row above the hydrogen is passed over: its parent is the row above it.
        {"N1 N d\nHg1 Hg d\n# a comment row\nH1 H d\n", 1, "00010000", "Nitrogen"},
        // A free hydrogen with no other row above it has no parent class.
        {"H1 H d\nC1 C d\n", 1, "00000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        open_text(head + c.rows);
        DETERMINE_H_FREE(kUnit);
        EXPECT_EQ(N_H_FREE, c.n_free);
        EXPECT_EQ(H_FREE_CODE, c.code);
        EXPECT_EQ(H_FREE_STRING, c.text);
    }
    // Two on S and Cl: class 8 counts both under the last name.
    open_text(head + "S1 S d\nH1 H d\nCl1 Cl d\nH2 H d\n");
    console();
    DETERMINE_H_FREE_ALL(kUnit);
    EXPECT_EQ(H_FREE_COUNT[7], 2);
    const std::vector<std::string> shown_lines = lines_of(console());
    ASSERT_EQ(shown_lines.size(), 8u);
    EXPECT_EQ(shown_lines[4], shown("          . Chlorine:      2"));
    EXPECT_EQ(shown_lines[6], shown("     H free string: Chlorine"));

    // No hydrogen: nothing printed, the results of the call before kept.
    open_text(head + "C1 C d\n");
    console();
    DETERMINE_H_FREE(kUnit);
    EXPECT_EQ(console(), "");
    EXPECT_EQ(N_H_FREE, 0);
    open_text("data_x\n_cell_length_a 5\n");
    N_H_FREE = 7;
    DETERMINE_H_FREE(kUnit);
    EXPECT_EQ(N_H_FREE, 7);
}

}  // namespace
