// The twin-domain cell file and the cell table of a SAINT listing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

using Cell = std::array<float, 6>;
using Row = std::array<float, 3>;

const std::string DOMAIN_1 = "Cell for domain 1:   10.234  11.345  12.456  90.00 101.23  90.00\n";
const std::string DOMAIN_2 =
    "Cell for domain 2:   10.230  11.350  12.450  90.00 101.20  90.00\n"
    "Rotated from first domain by 179.9 degrees about\n"
    "reciprocal axis  0.000  0.000  1.000 and real axis  0.176  0.000  0.984\n"
    "Twin law to convert hkl from first to      1.000   0.000   0.704\n"
    "this domain (SHELXL TWIN matrix):          0.000  -1.000   0.000\n"
    "                                           0.000   0.000  -1.000\n";

Row row(const MATH_MODULE::Mat3& m, int i) { return {m(i, 1), m(i, 2), m(i, 3)}; }

class TwinFileTest : public test_support::AppTest {
protected:
    void read_cn(const std::string& text, const char* mode) {
        test_support::write_file("twin._cn", text);
        FILENAME_IN.CN = "twin._cn";
        CHECK_OK = false;
        READ_CN_FILE(mode);
    }
    void read_ls(const std::string& text) {
        test_support::write_file("s._ls", text);
        FILENAME_IN.LS = "s._ls";
        CHECK_OK = false;
        READ_LS_FILE();
    }
};

// A matrix of the cell table's cell: it gives 10.234502 11.345608 12.456705 90.000000
// 101.233996 90.000013 (numpy, G = inv(UB^T UB)).
const std::string UB_BLOCK =
    "Orientation ('UB') matrix (Component 1.1(1)):\n"
    "   0.0862712  -0.0440699   0.0138088\n"
    "   0.0451420   0.0691797   0.0411525\n"
    "  -0.0210501  -0.0322590   0.0693873\n";
// A matrix of another cell (numpy: 93.885 23.893 30.127 58.995 150.016 95.758).
const std::string OTHER_UB_BLOCK =
    "Orientation ('UB') matrix (Component 1.1(1)):\n"
    "   0.0123  -0.0456   0.0789\n"
    "  -0.0321   0.0654  -0.0987\n"
    "   0.0111   0.0222   0.0333\n";
const std::string CELL_TABLE =
    "          A         B         C     Alpha      Beta     Gamma           Vol\n"
    "    10.2345   11.3456   12.4567    90.000   101.234    90.000       1418.70\n"
    "     0.0012    0.0013    0.0014     0.000     0.002     0.000          0.30\n";

}  // namespace

TEST_F(TwinFileTest, WholeFileGivesEveryDomain) {
    read_cn("CELL_NOW listing\n" + DOMAIN_1 + DOMAIN_2, "TWIN");
    EXPECT_EQ(TWIN_MODULE::NB_DOMAIN, 2);
    EXPECT_TRUE(CHECK_OK);
    EXPECT_EQ(UNIT_CELL.PARAM, (Cell{10.230f, 11.350f, 12.450f, 90.0f, 101.20f, 90.0f}));
    EXPECT_EQ(TWIN_MODULE::STR(2)(1), "Rotated from first domain by 179.9 degrees about");
    EXPECT_EQ(TWIN_MODULE::STR(2)(2), "reciprocal axis  0.000  0.000  1.000 and real axis  0.176  0.000  0.984");
    EXPECT_EQ(row(TWIN_MODULE::MAT(2), 1), (Row{1.0f, 0.0f, 0.704f}));
    EXPECT_EQ(row(TWIN_MODULE::MAT(2), 2), (Row{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(row(TWIN_MODULE::MAT(2), 3), (Row{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(handed(console()), "");
}

TEST_F(TwinFileTest, CellModeTakesTheFirstDomainOnly) {
    read_cn(DOMAIN_1 + DOMAIN_2, "CELL");
    EXPECT_EQ(TWIN_MODULE::NB_DOMAIN, 1);
    EXPECT_TRUE(CHECK_OK);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.234f);
    EXPECT_EQ(TWIN_MODULE::STR(2)(1), "");
    EXPECT_EQ(row(TWIN_MODULE::MAT(2), 1), (Row{0, 0, 0}));
    // No domain line, or one whose cell cannot be read: no cell.
    UNIT_CELL.PARAM = Cell{1, 2, 3, 90, 90, 90};
    read_cn("Rien\n", "CELL");
    EXPECT_FALSE(CHECK_OK);
    read_cn("Cell for domain 1:   10.234  11.345  x  90.00 101.23  90.00\n", "CELL");
    EXPECT_FALSE(CHECK_OK);
    EXPECT_EQ(UNIT_CELL.PARAM, (Cell{1, 2, 3, 90, 90, 90}));
}

// The file holds slots for five domains: a sixth or seventh domain, and domain lines before
// any domain, go nowhere, and the slots of the domains read stay as they were written.
TEST_F(TwinFileTest, DomainsOutsideOneToFiveAreIgnored) {
    std::string text = "Rotated from nowhere\n" + DOMAIN_1;
    for (int d = 2; d <= 5; ++d) text += "Cell for domain " + std::to_string(d) + ": 10 11 12 90 90 90\n";
    text += "Rotated from the fifth\n";
    std::string seventh = DOMAIN_2;
    seventh.replace(seventh.find("domain 2"), 8, "domain 7");
    read_cn(text + seventh, "TWIN");
    EXPECT_EQ(TWIN_MODULE::NB_DOMAIN, 5);
    EXPECT_EQ(TWIN_MODULE::STR(5)(1), "Rotated from the fifth");
    EXPECT_EQ(TWIN_MODULE::STR(5)(2), "");
    EXPECT_EQ(row(TWIN_MODULE::MAT(5), 1), (Row{0, 0, 0}));
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
    EXPECT_EQ(handed(console()), "  !! twin._cn: domains beyond 5 are ignored !!\n");
}

TEST_F(TwinFileTest, ListingGivesUbMatrixAndCellTable) {
    read_ls("SAINT listing\n" + UB_BLOCK + "other\n" + CELL_TABLE);
    EXPECT_TRUE(UB_MATRIX_KNOWN);
    EXPECT_TRUE(CHECK_OK);
    EXPECT_EQ(row(UB_MATRIX, 1), (Row{0.0862712f, -0.0440699f, 0.0138088f}));
    EXPECT_EQ(row(UB_MATRIX, 3), (Row{-0.0210501f, -0.0322590f, 0.0693873f}));
    EXPECT_EQ(UNIT_CELL.PARAM, (Cell{10.2345f, 11.3456f, 12.4567f, 90.0f, 101.234f, 90.0f}));
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, (Cell{0.0012f, 0.0013f, 0.0014f, 0.0f, 0.002f, 0.0f}));
    EXPECT_EQ(handed(console()), "");

    // A matrix of another cell is said and not taken: the cell table's cell stays, and the
    // matrix held before.
    const MATH_MODULE::Mat3 before = UB_MATRIX;
    read_ls(OTHER_UB_BLOCK + CELL_TABLE);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_TRUE(CHECK_OK);
    EXPECT_EQ(UB_MATRIX, before);
    EXPECT_NE(console().find("s._ls: the UB matrix gives the cell "), std::string::npos);

    // A second table wins.
    std::string second = CELL_TABLE;
    second.replace(second.find("10.2345"), 7, "10.3000");
    read_ls(UB_BLOCK + CELL_TABLE + second);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.3f);
}

TEST_F(TwinFileTest, ListingTakesNothingHalfRead) {
    read_ls(UB_BLOCK + CELL_TABLE);
    const MATH_MODULE::Mat3 ub = UB_MATRIX;
    const Cell cell = UNIT_CELL.PARAM;
    std::string bad_ub = UB_BLOCK;
    bad_ub.replace(bad_ub.find("0.0691797"), 9, "0.06x1797");
    std::string bad_cell = CELL_TABLE;
    bad_cell.replace(bad_cell.find("101.234"), 7, "101,,34");
    read_ls(bad_ub + bad_cell);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_FALSE(CHECK_OK);
    EXPECT_EQ(UB_MATRIX, ub);
    EXPECT_EQ(UNIT_CELL.PARAM, cell);

    // Without a UB block the matrix is no longer known; another run of blanks in the table
    // header is not the table.
    std::string header = CELL_TABLE;
    header.replace(header.find("C     Alpha"), 11, "C    Alpha");
    read_ls(header);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_FALSE(CHECK_OK);
    EXPECT_EQ(handed(console()), "");
}
