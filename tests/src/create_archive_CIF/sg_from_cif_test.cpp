// The space group rebuilt from a CIF's symbol or operators.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;

// Writes small CIF files, passes them to GET_SG_FROM_CIF and checks the space group left in the
// globals. The cases show an order of choice: a known Hermann-Mauguin symbol first, then the Hall
// symbol, then the operator list, and no group if none of them serves. SPG, NB_SYMM_OP and
// CAR_SYMOP keep their values between calls, so some tests fill them beforehand to tell a reset
// from a value that was never touched. Messages are checked on the console with ON_SCREEN set.
class SgFromCifTest : public test_support::AppTest {};

// The four operators of P 21/c, closed by an empty line. The last one differs from x, -y+1/2,
// z+1/2 only by whole cell translations, so it is the same operator of the group.
const std::string kOps =
    "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y-1/2, z-1/2'\n\n";

TEST_F(SgFromCifTest, SymbolWinsOverHallAndOperators) {
    // The Hall symbol given here is that of P 21/n, which also has number 14. Only the Hall symbol
    // checked below, -P 2ybc, tells that P 21/c was taken. The symbol stands last in the file, so
    // it does not win by being read first.
    test_support::write_file("a.cif", "data_a\n_space_group_name_Hall '-P 2yn'\n" + kOps +
                                          "_symmetry_space_group_name_H-M 'P 21/c'\n");
    // Marker values: they must come through unchanged, as the operator list is not to be stored
    // when the symbol decides.
    CAR_SYMOP(1) = "kept";
    NB_SYMM_OP = 7;
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 4);
    EXPECT_EQ(base::strip(SPG.HALL_SYMBOL), "-P 2ybc");
    EXPECT_EQ(CAR_SYMOP(1), "kept");
    EXPECT_EQ(NB_SYMM_OP, 7);
    // The unit is open on the file again, at its first line.
    std::string_view line;
    ASSERT_EQ(base::read_line_view(61, line), 0);
    EXPECT_EQ(line, "data_a");
}

TEST_F(SgFromCifTest, HallSymbolWhenTheSymbolIsUnknown) {
    test_support::write_file("a.cif", "_symmetry_space_group_name_H-M ?\n_symmetry_space_group_name_Hall '-P 2ybc'\n");
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
}

TEST_F(SgFromCifTest, RhombohedralSymbolOnHexagonalAxesDropsItsSuffix) {
    test_support::write_file("a.cif", "_space_group_name_H-M_alt 'R -3 :H'\n");
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 148);
    // On hexagonal axes the cell holds three lattice points, so the 6 operations of -3 give 18
    // general positions; on rhombohedral axes there would be 6.
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 18);
}

TEST_F(SgFromCifTest, OperatorsAloneGenerateTheGroup) {
    ON_SCREEN = true;
    test_support::write_file("a.cif", "data_a\n" + kOps);
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(NB_SYMM_OP, 4);
    // The operators count from 1 and are stored without their quotes.
    EXPECT_EQ(CAR_SYMOP(2), "-x, y+1/2, -z+1/2");
    const std::string screen = console();
    EXPECT_NE(screen.find("     >> Space group deduced from symmetry operators list !!"), std::string::npos) << screen;
}

TEST_F(SgFromCifTest, OperatorsThatMakeNoGroupAreReported) {
    ON_SCREEN = true;
    // The second operator is a shift by a third of the cell. Applied twice it gives x+2/3, which
    // is not in the list, so the two do not form a closed set.
    test_support::write_file("a.cif", "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'x+1/3, y, z'\n\n");
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 0);
    EXPECT_NE(console().find("     >> Space group can not be deduced from symmetry operators list !!"), std::string::npos);
}

// A file that states no symmetry at all (a session CIF whose group a supercell left behind)
// gives no group: neither the identity alone (P 1) nor the group held before.
TEST_F(SgFromCifTest, AFileOfNoSymbolAndNoOperatorGivesNoGroup) {
    ON_SCREEN = true;
    for (const char* text : {"data_a\n_cell_length_a 13.8392\n", "data_a\n_space_group_name_H-M_alt '?'\n"}) {
        SCOPED_TRACE(text);
        // Each round first loads a real group. Without it the zeros below could simply be the
        // starting values.
        test_support::write_file("b.cif", "_space_group_name_H-M_alt 'P 21/c'\n");
        GET_SG_FROM_CIF("b.cif");
        ASSERT_EQ(SPG.SG_NUMBER, 14);
        test_support::write_file("a.cif", text);
        GET_SG_FROM_CIF("a.cif");
        EXPECT_EQ(SPG.SG_NUMBER, 0);
        EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 0);
        EXPECT_TRUE(SPG.SYMOPSYMB.empty());
        EXPECT_EQ(NB_SYMM_OP, 0);
    }
    EXPECT_NE(console().find("     >> Space group can not be deduced from symmetry operators list !!"), std::string::npos);
}

// An operator list holding a text that is no operator gives no group and says why; with a symbol
// beside it the symbol stands.
TEST_F(SgFromCifTest, AnOperatorThatIsNoOperatorGivesNoGroup) {
    ON_SCREEN = true;
    std::string bad = kOps;
    bad.replace(bad.find("'-x, -y, -z'"), 12, "'-x, -y'");
    test_support::write_file("a.cif", "data_a\n" + bad);
    GET_SG_FROM_CIF("a.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 0);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 0);
    EXPECT_EQ(NB_SYMM_OP, 0);
    const std::string screen = console();
    EXPECT_NE(screen.find("a.cif: the operator '-x, -y' of _space_group_symop_operation_xyz at line 6 can not be read: "
                          "it has 2 parts, not 3 !!"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("     >> Space group can not be deduced from symmetry operators list !!"), std::string::npos);

    test_support::write_file("b.cif", "data_a\n_space_group_name_H-M_alt 'P 21/c'\n" + bad);
    GET_SG_FROM_CIF("b.cif");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 4);
}

TEST_F(SgFromCifTest, FileWithoutLinesStopsTheProgram) {
    test_support::write_file("empty.cif", "");
    // Only empty.cif is created; the other name stands for a file that does not exist, and both
    // must end the same way.
    for (const char* name : {"empty.cif", "missing.cif"}) {
        EXPECT_TRUE(test_support::ends_program([&] { GET_SG_FROM_CIF(name); })) << name;
        EXPECT_NE(console().find(" > No lines can be read. Program will be stopped"), std::string::npos) << name;
    }
}

}  // namespace
