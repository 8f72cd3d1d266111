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
using ARCHIVE_BUILDER::operator_rows;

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(absolute_configuration(c.flack, c.heavy, c.radiation), c.want) << c.flack << " " << c.radiation;
}

TEST(OperatorRows, RowsOfTheOperatorLoop) {
    const std::vector<std::string> with_id = {"loop_", " _space_group_symop_id", " _space_group_symop_operation_xyz",
                                              "1 'x, y, z'", " 2 '-x, -y, -z'", ""};
    EXPECT_EQ(operator_rows(with_id, 2, true), (std::vector<std::string>{"'x, y, z'", "'-x, -y, -z'"}));
    const std::vector<std::string> plain = {"loop_", " _space_group_symop_operation_xyz", " 'x, y, z'", "# centre",
                                            " '-x, -y, -z'", " 'x, y+1/2, z'"};
    EXPECT_EQ(operator_rows(plain, 2, false), (std::vector<std::string>{" 'x, y, z'", " '-x, -y, -z'"}));
    // A loop shorter than the group and not ended by an empty line stops at the next item.
    const std::vector<std::string> short_loop = {"loop_", "_space_group_symop_operation_xyz", "'x, y, z'",
                                                 "_cell_length_a 5.0", "'-x, -y, -z'"};
    EXPECT_EQ(operator_rows(short_loop, 4, false), (std::vector<std::string>{"'x, y, z'"}));
    for (const char* next : {"loop_", "data_b", "save_x", "LOOP_"}) {
        const std::vector<std::string> l = {"_space_group_symop_operation_xyz", "'x, y, z'", next, "'-x, -y, -z'"};
        EXPECT_EQ(operator_rows(l, 4, false).size(), 1u) << next;
    }
    EXPECT_TRUE(operator_rows({"_cell_length_a 5"}, 4, false).empty());
    EXPECT_TRUE(operator_rows({"_space_group_symop_operation_xyz_other", "'x, y, z'"}, 4, false).empty());
}

TEST(AbsorptionMu, MillimetresToCentimetres) {
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("1.234", 5.0f), 12.34f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("?", 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(ARCHIVE_BUILDER::absorption_mu_cm("1.2a", 5.0f), 5.0f);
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
    EXPECT_TRUE(has_line(a, "_cell_measurement_wavelength           0.71073"));
    const std::size_t ops = line_at(a, "  _space_group_symop_operation_xyz");
    ASSERT_LT(ops + 5, a.size());
    EXPECT_EQ(a[ops + 1], " 'x, y, z'");
    EXPECT_EQ(a[ops + 4], " 'x, -y-1/2, z-1/2'");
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
    // The id column is dropped from the stored rows and the archive numbers them again; the
    // cell item right after the last row is not taken for an operator.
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
