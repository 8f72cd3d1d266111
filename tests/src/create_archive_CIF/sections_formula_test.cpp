// The formula, symmetry, cell, crystal and absorption sections of the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/create_archive_CIF/sections.h"
#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;
using ARCHIVE_BUILDER::absolute_configuration;
using ARCHIVE_BUILDER::archive_formula;
using ARCHIVE_BUILDER::operator_loop;

namespace {

TEST(ArchiveFormula, ElementSymbolsInNormalCaseAndCountsOfOneDropped) {
    const std::pair<const char*, const char*> cases[] = {
        {"C12 H10 CL2 O1", "C12 H10 Cl2 O"},
        {"C7 H6 O2", "C7 H6 O2"},
        {"C N", "C N"},
        {"", ""},
        // Every column is kept whole, however many or long they are.
        {"C1 H2 N3 O4 F5 P6 S7 CL8 BR9 I10 B11 SI12 NA13 K14 CA15 MG16 FE17 CU18",
         "C H2 N3 O4 F5 P6 S7 Cl8 Br9 I10 B11 Si12 Na13 K14 Ca15 Mg16 Fe17 Cu18"},
        {"C12.345678901234567 H3", "C12.345678901234567 H3"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(archive_formula(in), want) << in;
}

TEST(AbsoluteConfiguration, FlackValueHeavyAtomsAndRadiation) {
    struct Case {
        const char* flack;
        bool heavy;
        const char* radiation;
        const char* want;
    };
    const Case cases[] = {
        {"0.05(4)", false, "MoK\\a", "'unk'"},
        {"0.05(4)", false, "CuK\\a", "'ad'"},
        {"0.3(1)", false, "CuK\\a", "'rm/ad/rmad/syn/unk/.'"},
        {"0.1(2)", true, "MoK\\a", "'rm/ad/rmad/syn/unk/.'"},
        {"0.1", true, "MoK\\a", "'ad'"},
        {"-0.4(3)", true, "MoK\\a", "'rm/ad/rmad/syn/unk/.'"},
        {"0.05(4)", false, "cuK\\a", "'unk'"},
        {"?", true, "CuK\\a", ""},
        // Quotes delimit the value: the quoted file states what the unquoted one does.
        {"\"0.8(7)\"", true, "MoK\\a", "'rm/ad/rmad/syn/unk/.'"},
        {"'0.05(4)'", false, "CuK\\a", "'ad'"},
        {"'?'", true, "CuK\\a", ""},
        // A text that is no number states no absolute structure.
        {"unknown", true, "CuK\\a", "'rm/ad/rmad/syn/unk/.'"},
        {"0.1(2", true, "CuK\\a", "'rm/ad/rmad/syn/unk/.'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(absolute_configuration(c.flack, c.heavy, c.radiation), c.want) << c.flack << " " << c.radiation;
}

// Every operator as listed, in the input's order and with its ids, under the current or the
// older name, wherever the loop ends: the geometry codes number them so.
TEST(OperatorLoop, EveryRowAsListedWithItsId) {
    const ARCHIVE_BUILDER::OperatorLoop with_id = operator_loop(
        {"loop_", " _space_group_symop_id", " _space_group_symop_operation_xyz", "1 'x, y, z'", " -1 '-x, -y, -z'", ""});
    EXPECT_EQ(with_id.rows, (std::vector<std::string>{"'x, y, z'", "'-x, -y, -z'"}));
    EXPECT_TRUE(with_id.id_column);
    EXPECT_EQ(with_id.ids, (std::vector<std::string>{"1", "-1"}));
    // The older name, unquoted operators, two rows on a line, a comment, then the next item.
    const ARCHIVE_BUILDER::OperatorLoop older = operator_loop(
        {"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z  -x+1/2,y+1/2,-z+1/2", "# centre", "'x-1/2, -y-1/2, z-1/2'",
         "_cell_length_a 5.0", "'-x, -y, -z'"});
    EXPECT_EQ(older.rows, (std::vector<std::string>{"'x,y,z'", "'-x+1/2,y+1/2,-z+1/2'", "'x-1/2, -y-1/2, z-1/2'"}));
    EXPECT_FALSE(older.id_column);
    for (const char* next : {"loop_", "data_b", "LOOP_"}) {
        const std::vector<std::string> l = {"loop_", "_space_group_symop_operation_xyz", "'x, y, z'", next, "'-x, -y, -z'"};
        EXPECT_EQ(operator_loop(l).rows.size(), 1u) << next;
    }
    EXPECT_TRUE(operator_loop({"_cell_length_a 5"}).rows.empty());
    EXPECT_TRUE(operator_loop({"loop_", "_space_group_symop_operation_xyz_other", "'x, y, z'"}).rows.empty());
    // A row whose quote is never closed: the loop gives no operator, and names the row's line.
    const ARCHIVE_BUILDER::OperatorLoop broken = operator_loop(
        {"loop_", " _space_group_symop_id", " _space_group_symop_operation_xyz", "1 'x, y, z'", "2 '-x, -y, -z",
         "3 'x, -y, z'"});
    EXPECT_TRUE(broken.rows.empty());
    EXPECT_EQ(broken.broken_line, 5u);
}

TEST(AbsorptionMu, MillimetresToCentimetres) {
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("1.234", 5.0f), 12.34f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("?", 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("1.2a", 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("'1.234'", 5.0f), 12.34f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("\"0.7\" # mm-1", 5.0f), 7.0f);
}

class FormulaSectionTest : public ArchiveRunTest {
protected:
    // Replaces the first occurrence of the text in the sample's job.cif.
    static void edit_job(const std::string& from, const std::string& to) {
        std::string text = test_support::read_file("job.cif");
        const std::size_t p = text.find(from);
        ASSERT_NE(p, std::string::npos) << from;
        text.replace(p, from.size(), to);
        test_support::write_file("job.cif", text);
    }
};

TEST_F(FormulaSectionTest, FormulaAndCellLines) {
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::size_t at = line_at(a, "_chemical_formula_moiety              'C7 H6 O2'");
    ASSERT_LT(at + 5, a.size());
    EXPECT_EQ(std::vector<std::string>(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at) + 5),
              (std::vector<std::string>{"_chemical_formula_moiety              'C7 H6 O2'",
                                        "_chemical_formula_sum                 'C7 H6 O2'",
                                        "_chemical_formula_weight               122.12",
                                        "_chemical_compound_source             'synthesis as described'",
                                        "_chemical_absolute_configuration      'unk'"}));
    // The input's wavelength as it writes it, not the anode line the session locks it to.
    EXPECT_TRUE(has_line(a, "_cell_measurement_wavelength           0.71073"));
    const std::size_t ops = line_at(a, "  _space_group_symop_operation_xyz");
    ASSERT_LT(ops + 5, a.size());
    EXPECT_EQ(a[ops + 1], "'x, y, z'");
    EXPECT_EQ(a[ops + 4], "'x, -y-1/2, z-1/2'");
    EXPECT_EQ(a[ops + 5], "");
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(FormulaSectionTest, SolventMaskingMarksTheMoiety) {
    edit_job("_chemical_formula_weight", "_platon_squeeze_void_nr 1\n_chemical_formula_weight");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    EXPECT_TRUE(has_line(a, "_chemical_formula_moiety              'C7 H6 O2 [+ solvent]'"));
    EXPECT_TRUE(has_line(a, "_chemical_formula_sum                 'C7 H6 O2'"));
}

TEST_F(FormulaSectionTest, OperatorLoopWithIdColumnEndedByTheCell) {
    // The operators keep their ids; the cell item right after the last row is not taken for an
    // operator.
    edit_job(" _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n\n",
             " _space_group_symop_id\n _space_group_symop_operation_xyz\n 1 'x, y, z'\n 2 '-x, y+1/2, -z+1/2'\n");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::size_t ops = line_at(a, "  _space_group_symop_operation_xyz");
    ASSERT_LT(ops + 3, a.size());
    EXPECT_EQ(a[ops - 1], "  _space_group_symop_id");
    EXPECT_EQ(a[ops + 1], "  1  'x, y, z'");
    EXPECT_EQ(a[ops + 2], "  2  '-x, y+1/2, -z+1/2'");
    EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& l) { return l.rfind("_cell_length_a", 0) == 0; }), 1);
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(FormulaSectionTest, AbsorptionCoefficientIsTakenInCentimetres) {
    edit_job("_exptl_absorpt_coefficient_mu     0.105", "_exptl_absorpt_coefficient_mu     1.234");
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::ABSORPTION_MU, 12.34f);
}

}  // namespace
