// The cell files of data-reduction and indexing programs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

using Reader = void (*)(std::string_view, bool&);
using Cell = std::array<float, 6>;
const Cell OLD_CELL = {1, 2, 3, 80, 81, 82};

class CellFileTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = OLD_CELL;
    }
    bool read(Reader reader, const std::string& name, const std::string& text) {
        test_support::write_file(name, text);
        bool ok = true;
        reader(name, ok);
        return ok;
    }
};

// A "_red.SUM" line of three values with their uncertainties in the file's fixed columns:
// value fields at columns 3, 30 and 57, uncertainties 13 columns further, 11 characters each.
std::string sum_line(const std::array<std::string, 6>& v) {
    std::string line(80, ' ');
    for (int k = 0; k < 3; ++k) {
        line.replace(static_cast<std::size_t>(2 + 27 * k), v[2 * k].size(), v[2 * k]);
        line.replace(static_cast<std::size_t>(15 + 27 * k), v[2 * k + 1].size(), v[2 * k + 1]);
    }
    return line + "\n";
}

const std::string SUM_HEAD = "  Some header\n  UB - MATRIX:\n  0.1 0.2 0.3\n  0.4 0.5 0.6\n  0.7 0.8 0.9\n  skipped\n";

}  // namespace

TEST_F(CellFileTest, M50GivesCellWavelengthAndUncertaintiesInThisOrder) {
    EXPECT_TRUE(read(READ_M50_FILE, "s.m50",
                     "title\ncell 5.4321 6.1234 7.3456 90 95.12 90\n\nlambda 0.71073\n"
                     "esdcell 0.0012 0.0015 0.0020 0 0.03 0\n"));
    EXPECT_EQ(UNIT_CELL.PARAM, (Cell{5.4321f, 6.1234f, 7.3456f, 90, 95.12f, 90}));
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, (Cell{0.0012f, 0.0015f, 0.0020f, 0, 0.03f, 0}));
    // An X-ray wavelength within LOCK_wave_value of an anode line is locked to it, as by
    // every road, and said.
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_TRUE(CELL_ESD_GIVEN);
    EXPECT_EQ(handed(console()),
              "   >> cell file: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within "
              "LOCK_wave_value = 0.02000 A)\n");
}

// The reading ends with the uncertainties: a file whose cell comes after them gives no cell,
// and so nothing at all, not its uncertainties either.
TEST_F(CellFileTest, M50ReadingEndsWithTheUncertainties) {
    const float wave = WAVELENGTH;
    const Cell esd = UNIT_CELL.PARAM_ESD;
    EXPECT_FALSE(read(READ_M50_FILE, "s.m50", "title\nesdcell 0.1 0.2 0.3 0 0 0\nlambda 1.54\ncell 5 6 7 90 90 90\n"));
    EXPECT_EQ(UNIT_CELL.PARAM, OLD_CELL);
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, esd);
    EXPECT_FALSE(CELL_ESD_GIVEN);
    EXPECT_EQ(WAVELENGTH, wave);
    EXPECT_FALSE(KEYWORD_WAVE);
}

// A cell line with a value that cannot be read does not count as found, and leaves the cell
// held before whole; the same line written properly is read, also when indented.
TEST_F(CellFileTest, CellIsStoredOnlyWhenAllSixValuesAreRead) {
    struct Case {
        Reader reader;
        const char* name;
        std::string bad, good;
    };
    const Case cases[] = {
        {READ_M50_FILE, "s.m50", "cell 5 6 x 90 90 90\n", "  cell 5 6 7 90 91 92\n"},
        {READ_RED_INPUT_FILE, "s.red", "CELL 5 6 7 90 91\n", "CELL 5 6 7 90 91 92\n"},
        {READ_X_INPUT_FILE, "s.x", "unit cell 5 6 7 90 91 9z\n", "unit cell 5 6 7 90 91 92\n"},
        {READ_RMAT_INPUT_FILE, "s.rmat", "CELL 5 6 7 90,,92\n", "CELL   5 6 7 90 91 92\n"},
        {READ_SCA_INPUT_FILE, "s.sca", "1\n-987\n 5 6 7 90 91 / 92 p21\n", "1\n-987\n 5 6 7 90 91 92 p21\n"},
        {READ_SUM_INPUT_FILE, "s_red.SUM", SUM_HEAD + sum_line({"5", "0.1", "6", "0.2", "7", "?"}) + sum_line({"90", "0", "91", "0.3", "92", "0"}),
         SUM_HEAD + sum_line({"5", "0.1", "6", "0.2", "7", "0.3"}) + sum_line({"90", "0", "91", "0.3", "92", "0"})},
    };
    for (const Case& c : cases) {
        UNIT_CELL.PARAM = OLD_CELL;
        EXPECT_FALSE(read(c.reader, c.name, c.bad)) << c.name;
        EXPECT_EQ(UNIT_CELL.PARAM, OLD_CELL) << c.name;
        EXPECT_TRUE(read(c.reader, c.name, c.good)) << c.name;
        EXPECT_EQ(UNIT_CELL.PARAM, (Cell{5, 6, 7, 90, 91, 92})) << c.name;
    }
}

TEST_F(CellFileTest, WavelengthCountsOnlyWhenReadAndPositive) {
    const float wave = WAVELENGTH;
    for (const char* text : {"lambda\n", "lambda 0\n", "lambda -1.5\n", "lambda abc\n"}) {
        read(READ_M50_FILE, "s.m50", text);
        EXPECT_EQ(WAVELENGTH, wave) << text;
        EXPECT_FALSE(KEYWORD_WAVE) << text;
    }
    // A wavelength is taken with the cell of its file, never from a file without one.
    read(READ_X_INPUT_FILE, "s.x", "wavelength 1.5418\n");
    EXPECT_EQ(WAVELENGTH, wave);
    EXPECT_FALSE(KEYWORD_WAVE);
    read(READ_X_INPUT_FILE, "s.x", "wavelength 1.5418\nunit cell 5 6 7 90 90 90\n");
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_TRUE(KEYWORD_WAVE);
}

TEST_F(CellFileTest, RedWordsInAnyCaseAndAQuotedSpaceGroup) {
    EXPECT_TRUE(read(READ_RED_INPUT_FILE, "s.red", "cell 5 6 7 90 100 90\nWave 1.54\nSPGR 'P 21/c'\n"));
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 100.0f);
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 21/c");
    EXPECT_EQ(handed(console()),
              "   >> cell file: the wavelength 1.54000 A is locked to the Cu K-alpha1 line 1.54059 A (within "
              "LOCK_wave_value = 0.02000 A)\n");
}

// A space-group text that the library rejects keeps the group known before.
TEST_F(CellFileTest, RedSpaceGroupThatDoesNotBuildKeepsTheGroup) {
    SpaceGroup_Tools::Set_SpaceGroup("P m m m", SPG);
    SPACE_GROUP_SYMBOL = "P m m m";
    KEYWORD_SPGR = true;
    EXPECT_TRUE(read(READ_RED_INPUT_FILE, "s.red", "CELL 5 6 7 90 90 90\nSPGR 'Q 9 9'\n"));
    EXPECT_EQ(handed(console()), "\n >>> Erroneous space group !!!\n\n");
    EXPECT_EQ(SPG.SG_NUMBER, 47);
    EXPECT_GT(SPG.GENERAL_MULTIPLICITY, 0);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P m m m");
    EXPECT_TRUE(KEYWORD_SPGR);

    KEYWORD_SPGR = false;
    read(READ_RED_INPUT_FILE, "s.red", "SPGR 999\n");
    EXPECT_FALSE(KEYWORD_SPGR);
    EXPECT_EQ(SPG.SG_NUMBER, 47);
}

TEST_F(CellFileTest, SumGivesTheCellAndItsUncertaintiesFromFixedColumns) {
    CELL_ESD_GIVEN = false;
    EXPECT_TRUE(read(READ_SUM_INPUT_FILE, "s_red.SUM",
                     "WAVELENGTH (ANG): A1 0.71073\n" + SUM_HEAD + sum_line({"5.4321", "0.0012", "6.1234", "0.0015", "7.3456", "0.0020"}) +
                         sum_line({"90.000", "0.000", "95.120", "0.030", "90.000", "0.000"}) + "tail\n"));
    EXPECT_EQ(UNIT_CELL.PARAM, (Cell{5.4321f, 6.1234f, 7.3456f, 90, 95.12f, 90}));
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, (Cell{0.0012f, 0.0015f, 0.0020f, 0, 0.03f, 0}));
    EXPECT_TRUE(CELL_ESD_GIVEN);
    // A block cut short by the end of the file gives nothing.
    UNIT_CELL.PARAM = OLD_CELL;
    EXPECT_FALSE(read(READ_SUM_INPUT_FILE, "s_red.SUM", SUM_HEAD + sum_line({"5", "0", "6", "0", "7", "0"})));
    EXPECT_EQ(UNIT_CELL.PARAM, OLD_CELL);
}

TEST_F(CellFileTest, ScaTakesTheThirdLineOnly) {
    EXPECT_TRUE(read(READ_SCA_INPUT_FILE, "s.sca",
                     "    1\n -987\n    5.4321    6.1234    7.3456    90.000    95.120    90.000 p21\n"
                     "   1   0   0   123.4   5.6\n"));
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.4321f);
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "p21");
    UNIT_CELL.PARAM = OLD_CELL;
    EXPECT_FALSE(read(READ_SCA_INPUT_FILE, "s.sca", "    1\n -987\n"));
    EXPECT_EQ(UNIT_CELL.PARAM, OLD_CELL);
}

TEST_F(CellFileTest, KeyWordsOfXAndRmatAreCaseSensitive) {
    EXPECT_FALSE(read(READ_X_INPUT_FILE, "s.x", "Unit cell 5 6 7 90 90 90\n"));
    EXPECT_FALSE(read(READ_RMAT_INPUT_FILE, "s.rmat", "cell 5 6 7 90 90 90\n"));
    EXPECT_EQ(UNIT_CELL.PARAM, OLD_CELL);
}

TEST_F(CellFileTest, MissingFileIsReported) {
    bool ok = true;
    READ_RED_INPUT_FILE("x.red", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(handed(console()), "\n    >>> x.red does not exist !\n\n");
}
