// The tidying program's output: space group, cell and atoms taken into the current model.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/interactive/groups.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

class TidyOutTest : public test_support::AppTest {
protected:
    void read(const std::string& text) {
        test_support::write_file("stidy.out", text);
        FILENAME_OUT.TIDY = "stidy.out";
        ASSERT_EQ(base::open_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT, "stidy.out", base::OpenMode::Old), 0);
        READ_TIDY_OUT_INPUT_FILE();
        base::close_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT);
    }
};

const std::string kStidy =
    " (  14) P 21/c - monoclinic\n"
    " CELL  10.0000  11.0000  12.0000  100.000\n"
    " ATOM C1      4 (1)     0.10000  0.20000  0.30000  ABCD\n"
    " END OF STIDY\n"
    " ATOM C2      4 (1)     0.10000  0.20000  0.30000  ABCD\n";

}  // namespace

TEST_F(TidyOutTest, GroupCellAndAtomsBecomeTheModel) {
    read(kStidy);
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_TRUE(KEYWORD_SPGR && KEYWORD_ZUNIT && KEYWORD_CELL);
    EXPECT_FLOAT_EQ(Z_UNIT, 4.0f);
    EXPECT_EQ(MAIN_TITLE, " TIDY output in P 21/C");
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{10.0f, 11.0f, 12.0f, 90.0f, 100.0f, 90.0f}));
    ASSERT_EQ(NB_ATOM, 1);
    EXPECT_EQ(base::trim(ATOM_LABEL(1)), "C1");
    EXPECT_EQ(ATOM_MULT(1), 4);
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 1.0f);
    EXPECT_FLOAT_EQ(ATOM_COORD(1)[0], 0.1f);
    EXPECT_FLOAT_EQ(ATOM_COORD(1)[2], 0.3f);
}

// A bar over a digit belongs to the symbol; a hexagonal group reads a and c.
TEST_F(TidyOutTest, BarredSymbolsAndHexagonalCells) {
    const std::string atom = " ATOM C1      2 (1)     0.10000  0.20000  0.30000  ABCD\n";
    read(" (   2) P -1 - triclinic\n CELL 5 6 7 80 90 100\n" + atom + "END OF STIDY\n");
    EXPECT_EQ(SPG.SG_NUMBER, 2);
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "P -1");
    read(" ( 191) P 6/M M M - hexagonal\n CELL 5.0 7.0\n" + atom + "trans\n");
    EXPECT_EQ(SPG.SG_NUMBER, 191);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.0f, 5.0f, 7.0f, 90.0f, 90.0f, 120.0f}));
}

// A symbol the library cannot read and an atom whose multiplicity does not read are said; the
// cell line is read by the system of the output's own group, which it lacks, not by that of the
// model read before. Without its group and cell the output gives no structure, and the model
// stays as it was.
TEST_F(TidyOutTest, UnreadableItemsChangeNothing) {
    read(kStidy);
    console();
    read(" ( 999) Q 9 - nothing\n CELL  x 11.0 12.0 100.0\n ATOM C7      x (1)     0.1 0.2 0.3  ABCD\n");
    const std::string out = console();
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(MAIN_TITLE, " TIDY output in P 21/C");
    EXPECT_FLOAT_EQ(Z_UNIT, 4.0f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 100.0f);
    ASSERT_EQ(NB_ATOM, 1);
    EXPECT_EQ(base::trim(ATOM_LABEL(1)), "C1");
    EXPECT_FALSE(test_support::holds(out, "CELL")) << out;
    EXPECT_TRUE(test_support::holds(out, "ATOM")) << out;
    EXPECT_TRUE(test_support::holds(out, "no space group, no cell parameters.")) << out;
    EXPECT_TRUE(test_support::holds(out, "!! No structure read from stidy.out: the model is left as it was !!")) << out;
    EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("stidy.out"));
}
