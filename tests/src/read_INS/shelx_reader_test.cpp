// The SHELX instruction and result file reader, its card scanner and the SFAC/UNIT check, on
// small fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using namespace SHELX_MODULE;
using test_support::holds;
using test_support::in_order;

namespace {

const std::string kHead =
    "TITL job in P2(1)/c\n"
    "CELL 0.71073 10.0000 11.0000 12.0000 90.000 100.000 90.000\n"
    "ZERR 4.00 0.0010 0.0011 0.0012 0.000 0.010 0.000\n"
    "LATT 1\n"
    "SYMM -X, 1/2+Y, 1/2-Z\n";
const std::string kContent =
    "SFAC C H N O\n"
    "UNIT 24 16 4 8\n"
    "L.S. 4\n"
    "PLAN 20\n"
    "WGHT 0.1\n"
    "FVAR 1.00000 0.70000\n";
const std::string kAtoms =
    "C1    1    0.10000    0.20000    0.30000    11.00000    0.05000\n"
    "C2    1    0.20000    0.30000    0.40000    11.00000    0.03000    0.04000 =\n"
    "         0.03500    0.00100    0.00200    0.00300\n"
    "N1    3    0.30000    0.40000    0.50000    21.00000    0.04000\n"
    "O1    4    0.00000    0.00000    0.00000    10.50000    0.06000\n"
    "H1    2    0.15000    0.25000    0.35000    11.00000   -1.20000\n";
const std::string kTail = "HKLF 4\nEND\n";
const std::string kJob = kHead + kContent + kAtoms + kTail;

std::string line(const std::string& text) { return "  " + text; }

class ShelxReaderTest : public test_support::AppTest {
protected:
    // Reads the text as job.res with the option; false when the read stopped the program.
    bool read(const std::string& text, const std::string& option = "ALL") {
        test_support::write_file("job.res", text);
        model_ = false;
        try {
            model_ = READ_INS_INPUT_FILE("job.res", option);
        } catch (const base::ProgramStop&) {
            return false;
        }
        return true;
    }
    bool model_ = false;  // whether the last read said it gave a model
};

}  // namespace

TEST_F(ShelxReaderTest, AResultFileBecomesTheModelWithItsReport) {
    ASSERT_TRUE(read(kJob));
    const std::string out = console();
    EXPECT_TRUE(in_order(
        out,
        {line("  . TITL: job in P2(1)/c"),
         line("   >> job.res, the CELL card: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within "
              "LOCK_wave_value = 0.02000 A)"),
         line("  . CELL:    10.0000   11.0000   12.0000   90.0000  100.0000   90.0000"),
         line("              0.0010    0.0011    0.0012    0.0000    0.0100    0.0000"), line("  . WAVE:    0.70932"),
         line("  . Z:      4"), line("  . LATT:  1 (centric )"), line(" . Number of symmetry operations: 2"),
         line("     #  1: -x          1/2+y       1/2-z"), line("     #  2: -x          -y          -z"),
         line("     >> SPACE GROUP : P 1 21/c 1"), line("  . SFAC:       C      H      N      O"),
         line("  . UNIT:    24.0   16.0    4.0    8.0"), line(" . FVAR: 1.00000000 0.699999988"),
         line("                        x         y         z       Occ       Ueq  Mult    Occ(%)       U11       U22"
              "       U33       U12       U13       U23"),
         line("    1 C1   C      0.10000   0.20000   0.30000   1.00000   0.05000     4   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    2 C2   C      0.20000   0.30000   0.40000   1.00000   0.03543     4   1.00000   0.03000   0.04000"
              "   0.03500   0.00300   0.00200   0.00100"),
         line("    3 N1   N      0.30000   0.40000   0.50000   0.70000   0.04000     4   0.70000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    4 O1   O      0.00000   0.00000   0.00000   0.50000   0.06000     2   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    5 H1   H      0.15000   0.25000   0.35000   1.00000   0.07200     4   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line(" >> Number of different atomic sites in the compound:       5"),
         line(" >> Number of different chemical species in the compound:   4"), line("   Cell content:"),
         line("     .   2 sites occuped by Carbon       atom    [sto =     8.00 /     4.00]"),
         line("     .   1 site  occuped by Nitrogen     atom    [sto =     2.80 /     1.40]"),
         line("     .   1 site  occuped by Oxygen       atom    [sto =     2.00 /     1.00]"),
         line("     .   1 site  occuped by Hydrogen     atom    [sto =     4.00 /     2.00]"),
         line("   Reduced chemical formula (deduced from structural model): C4 H2 N1.40 O1"),
         line("   Ueq_min =  0.03543  for atom C2"), line("   Ueq_max =  0.05000  for atom C1"),
         "     Ueq_max / Ueq_min =  1.41   "}))
        << out;
    EXPECT_EQ(MAIN_TITLE, "job in P2(1)/c");
    EXPECT_EQ(SAMPLE_JOB, "job");
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_TRUE(KEYWORD_CELL && KEYWORD_WAVE && KEYWORD_ZUNIT && KEYWORD_SPGR && KEYWORD_SYMM && KEYWORD_CONT);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1 21/c 1");
    EXPECT_EQ(NB_SYMM_OP, 2);
    EXPECT_EQ(SYMM_OP_STRING(1)(1), "-X");
    EXPECT_EQ(SYMM_OP_STRING(1)(2), "1/2+Y");
    EXPECT_EQ(NB_ATOM, 5);
    EXPECT_EQ(NB_ATOMS_TYPE, 4);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 24.0f);
    EXPECT_EQ(Z_UNIT_INT, 4);
    EXPECT_EQ(N_FVAR, 2);
    EXPECT_FLOAT_EQ(FVAR_VALUES(2), 0.7f);
    EXPECT_EQ(ATOM_TYP(5), "H");
    EXPECT_FLOAT_EQ(ATOM_UEQ(5), 1.2f * 0.06f);
    EXPECT_FLOAT_EQ(ATOM_BISO(1), 0.05f * 8.0f * 3.1415927f * 3.1415927f);
    EXPECT_EQ(ATOM_MULT(4), 2);
    EXPECT_EQ(ATOM_ADP_TYPE(2), "aniso");
    EXPECT_FALSE(ALL_ATOMS_ANISO);
    EXPECT_TRUE(ADP_UIJ);
    EXPECT_TRUE(INS_HAS_FVAR && INS_HAS_LS);
    EXPECT_FALSE(INS_HAS_PATT || INS_HAS_ACTA || INS_HAS_LIST6);
    EXPECT_TRUE(SHELX_HKLF4);
    EXPECT_FALSE(SHELX_HKLF5);
}

TEST_F(ShelxReaderTest, QPeaksAfterEndAreAtomsOnlyOnRequest) {
    const std::string peaks = "WGHT    0.0500    0.3000\n"
                              "REM Highest difference peak  0.25,  deepest hole -0.20,  1-sigma level  0.05\n"
                              "Q1    1   0.6000   0.7000   0.8000   11.00000  0.05    0.25\n";
    ASSERT_TRUE(read(kJob + peaks));
    EXPECT_EQ(NB_ATOM, 5);
    KEYWORD_Q_PEAKS = true;
    ASSERT_TRUE(read(kJob + peaks));
    EXPECT_EQ(NB_ATOM, 6);
    EXPECT_EQ(ATOM_LABEL(6), "Q1");
    EXPECT_EQ(ATOM_TYP(6), "C");
}

// The free-variable coding of occupancies and the fixed coordinates, with the free
// variables of the file.
TEST_F(ShelxReaderTest, OccupanciesAndCoordinatesDecode) {
    const std::string atoms = "A1 1 0.1 0.2 0.3 11.0 0.05\n"
                              "A2 1 0.1 0.2 0.3 10.5 0.05\n"
                              "A3 1 0.1 0.2 0.3 21.0 0.05\n"
                              "A4 1 0.1 0.2 0.3 -21.0 0.05\n"
                              "A5 1 10.25 0.2 0.3 11.0 0.05\n";
    ASSERT_TRUE(read(kHead + "SFAC C H N O\nUNIT 1 1 1 1\nFVAR 1.0 0.7\n" + atoms + "END\n", "NO_OUT"));
    ASSERT_EQ(NB_ATOM, 5);
    const float expected[] = {1.0f, 0.5f, 0.7f, 0.3f, 1.0f};
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(ATOM_OCC(i), expected[i - 1], 1e-6) << i;
    EXPECT_FLOAT_EQ(ATOM_COORD(5)[0], 0.25f);
    // One free variable only: an occupancy coded on variable 2 names none the file gives, and
    // the file is refused by that atom, the model staying; a riding hydrogen atom first in the
    // list has no parent and keeps its code.
    ASSERT_TRUE(read(kHead + "SFAC C H N O\nUNIT 1 1 1 1\nFVAR 1.0\nH1 2 0.1 0.2 0.3 11.0 -1.2\n"
                             "A3 1 0.1 0.2 0.3 21.0 0.05\nA4 1 0.1 0.2 0.3 -21.0 0.05\nEND\n",
                     "NO_OUT"));
    EXPECT_FALSE(model_);
    EXPECT_TRUE(holds(console(), "the card of atom A3 (line 10), occupancy 21.00 names free variable 2")) << console();
    EXPECT_EQ(NB_ATOM, 5);
    EXPECT_FLOAT_EQ(ATOM_OCC(3), 0.7f);
    ASSERT_TRUE(read(kHead + "SFAC C H N O\nUNIT 1 1 1 1\nFVAR 1.0\nH1 2 0.1 0.2 0.3 11.0 -1.2\nEND\n", "NO_OUT"));
    EXPECT_FLOAT_EQ(ATOM_UEQ(1), -1.2f);
    // "NO_OUT": no report of the reader's own.
    EXPECT_FALSE(holds(console(), ". TITL:"));
}

// Where the atom scan starts: on an FVAR card of one value (which is no atom), past one of
// two values (whose numbers would fit an atom line), at the PLAN card without FVAR.
TEST_F(ShelxReaderTest, TheAtomScanStartsAtTheFreeVariablesOrThePlanCard) {
    const std::string content = "SFAC C H N O\nUNIT 1 1 1 1\n";
    ASSERT_TRUE(read(kHead + content + "FVAR 1.00000\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n", "NO_OUT"));
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(N_FVAR, 1);
    ASSERT_TRUE(read(kHead + content + "FVAR 1.0 0.6 1 0.1 0.2 0.3\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n", "NO_OUT"));
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "C1");
    ASSERT_TRUE(read(kHead + content + "PLAN 20\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n", "NO_OUT"));
    EXPECT_EQ(NB_ATOM, 1);
    // No FVAR card: one free variable of 1.0, whatever an earlier file had.
    EXPECT_EQ(N_FVAR, 1);
    EXPECT_FLOAT_EQ(FVAR_VALUES(2), 1.0f);
}

TEST_F(ShelxReaderTest, LatticeCodesCompleteTheOperators) {
    const std::string tail = "SFAC C\nUNIT 4\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n";
    const std::string cell = "TITL t\nCELL 0.7 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\n";
    ASSERT_TRUE(read(cell + "LATT -4\nSYMM -X,-Y,Z\nSYMM -X,Y,-Z\n" + tail));
    EXPECT_EQ(NB_SYMM_OP, 5);
    EXPECT_EQ(CAR_SYMOP(3), "x,y+1/2,z+1/2");
    EXPECT_EQ(LATT_CENTRIC_TEXT, "acentric");
    EXPECT_TRUE(holds(console(), line("  . LATT: -4 (acentric / F centred)")));
    ASSERT_TRUE(read("TITL t\nCELL 0.7 10 10 12 90 90 120\nZERR 3 0 0 0 0 0 0\nLATT -3\n" + tail));
    EXPECT_EQ(NB_SYMM_OP, 2);
    EXPECT_EQ(CAR_SYMOP(1), "x+2/3,y+1/3,z+1/3");
    EXPECT_EQ(CAR_SYMOP(2), "x+1/3,y+2/3,z+2/3");
    EXPECT_EQ(LATT_CENTRING_TEXT, "Rhomb. Hex)");
    EXPECT_EQ(SHELX_NLATT, -3);
    // Blanks inside an operator and around its commas are not kept in its components.
    ASSERT_TRUE(read(cell + "LATT -1\nSYMM - X , Y + 1/2 , -Z\n" + tail));
    EXPECT_EQ(SYMM_OP_STRING(1)(1), "-X");
    EXPECT_EQ(SYMM_OP_STRING(1)(2), "Y+1/2");
    EXPECT_EQ(SYMM_OP_STRING(1)(3), "-Z");
}

// A card is a line whose first word is the card: a title mentioning a cell, or a remark
// before the title mentioning the title, is not the card it mentions.
TEST_F(ShelxReaderTest, CardsAreFoundByTheirFirstWord) {
    const std::string head = kJob.substr(kJob.find("CELL"), kJob.find("SYMM") - kJob.find("CELL"));
    ASSERT_TRUE(read("REM a title that is not one\nTITL excellent crystal cell\n" + head + "REM the asymmetric unit\n" +
                     kJob.substr(kJob.find("SYMM"))));
    EXPECT_EQ(MAIN_TITLE, "excellent crystal cell");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
    EXPECT_EQ(NB_SYMM_OP, 2);
    EXPECT_TRUE(KEYWORD_SPGR);
}

TEST_F(ShelxReaderTest, UniqueLabelsWithNoOut) {
    const std::string atoms = "O1 4 0.1 0.2 0.3 11.0 0.05\n"
                              "O1 4 0.2 0.2 0.3 11.0 0.05\n"
                              "C2 1 0.3 0.2 0.3 11.0 0.05\n"
                              "O1 4 0.4 0.2 0.3 11.0 0.05\n";
    ASSERT_TRUE(read(kHead + kContent + atoms + "END\n", "NO_OUT"));
    ASSERT_EQ(ATM_LIST.N_ATOMS, 4);
    const char* expected[] = {"O10", "O11", "C2", "O12"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ATM_LIST.ATOM[static_cast<std::size_t>(i)].LABEL, expected[i]);
        EXPECT_EQ(ATOM_LABEL(i + 1), i == 2 ? "C2" : "O1");
    }
    // A renamed label that meets a label of the file is renamed again, as in file order.
    ASSERT_TRUE(read(kHead + kContent + "O1 4 0.1 0.2 0.3 11 0.05\nO1 4 0.2 0.2 0.3 11 0.05\nO11 4 0.3 0.2 0.3 11 0.05\nEND\n",
                     "NO_OUT"));
    const char* again[] = {"O10", "O110", "O111"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ATM_LIST.ATOM[static_cast<std::size_t>(i)].LABEL, again[i]);
}

TEST_F(ShelxReaderTest, CellOptionReadsTheHeadSilently) {
    NB_ATOM = 0;
    ASSERT_TRUE(read(kJob, "CELL"));
    // No report of the head; only the lock of its wavelength to the Mo line is said.
    EXPECT_EQ(console(), line("   >> job.res, the CELL card: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within "
              "LOCK_wave_value = 0.02000 A)") + "\n");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 100.0f);
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_EQ(NB_ATOM, 0);
    EXPECT_NE(SPG.SG_NUMBER, 0);
}

TEST_F(ShelxReaderTest, SizeAndHklfCardsEvenAfterEnd) {
    SHELX_HKLF4 = false;
    ASSERT_TRUE(read(kHead + kContent + kAtoms + "END\nSIZE 0.3 0.2 0.1\nHKLF 5\n", "NO_OUT"));
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[0], 0.3f);
    EXPECT_TRUE(SHELX_HKLF5);
    EXPECT_FALSE(SHELX_HKLF4);
    // The next file without HKLF card is read with the default code again.
    ASSERT_TRUE(read(kHead + kContent + kAtoms + "END\n", "NO_OUT"));
    EXPECT_TRUE(SHELX_HKLF4);
    EXPECT_FALSE(SHELX_HKLF5);
}

// Without an identified group the sites have no multiplicity: the occupancy ratio is the
// occupancy of this file, not the ratio an earlier model left for the same atom number.
TEST_F(ShelxReaderTest, OccupancyRatioWithoutAGroupIsTheOccupancy) {
    ATOM_OCC_PERC(1) = 0.25f;
    ASSERT_TRUE(read("TITL t\nCELL 0.7 10 11 12 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSYMM X+1/3,Y,Z\nSYMM -X,Y,Z\n"
                     "SYMM X,-Y,Z\n" + kContent + "C1 1 0.1 0.2 0.3 10.5 0.05\nEND\n"));
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {line("     !! Unknown space group. Please verify the symmetry operators list !!"),
                               line("     !!           If -1 (inversion center) at the cell origin ?        !!")}))
        << out;
    EXPECT_EQ(ATOM_MULT(1), 0);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), 0.5f);
    EXPECT_TRUE(holds(out, line("   Reduced chemical formula (deduced from structural model): ?"))) << out;
    EXPECT_FALSE(holds(out, "NaN")) << out;
}

TEST_F(ShelxReaderTest, BadFilesGetTheirMessage) {
    struct Case {
        std::string text;
        std::string message;
        bool stops;
        bool model;  // the read gives a model to write
    };
    // Each file whose reading would end before its atoms gives its ending and nothing else:
    // no head of its own beside the atoms of the model before it.
    const std::vector<Case> cases = {
        {"END\nTITL x\n", " > No lines can be read. Program will be stopped", true, false},
        {kHead + "SFAC C H\nUNIT 1 1\nL.S. 4\n" + kAtoms + "END\n",
         "   FVAR and PLAN keywords are missing in the .INS/.RES file !!", false, false},
        {kHead + "FVAR 1.0\n" + kAtoms + "END\n", "   SFAC/UNIT is missing in the .INS/.RES file !", false, false},
        {kHead + kContent + "END\n", "  No atomic coordinates in the .INS file !", false, false},
        {kHead + "SFAC C H\nUNIT 1 1\nPATT\nFVAR 1.0\n" + kAtoms + "END\n",
         "   PATT card: a Patterson result holds no atoms !", false, false},
        {kHead + "SFAC C Xx\nUNIT 1 1\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nHKLF 5\nSIZE 1 1 1\nEND\n",
         "   !!! Xx: incorrect atomic symbol !!!", false, false},
        // No cell (the wavelength missing): nothing computed on a cell of zeros.
        {"TITL t\nCELL 10 11 12 90 90 90\nZERR 4 0 0 0 0 0 0\n" + kContent + kAtoms + "END\n",
         "  !! No valid CELL card in job.res (wavelength and six cell parameters expected) !!", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        NB_ATOM = 7;
        MAIN_TITLE = "before";
        KEYWORD_CELL = false;
        KEYWORD_SIZE = false;
        SHELX_HKLF5 = false;
        FAILED_STRUCTURE_FILE.clear();
        EXPECT_EQ(read(c.text), !c.stops);
        EXPECT_EQ(model_, c.model);
        const std::string out = console();
        EXPECT_TRUE(holds(out, line(c.message))) << out;
        if (c.stops) continue;
        // The files that end before their atoms, or give no cell, leave the model as it was,
        // and say so.
        EXPECT_TRUE(holds(out, line("   !! No structure read from job.res: the model is left as it was !!"))) << out;
        EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("job.res"));
        EXPECT_EQ(MAIN_TITLE, "before");
        EXPECT_EQ(NB_ATOM, 7);
    }
    // Neither the weight, the density nor the SIZE and HKLF cards of an ending file were read.
    EXPECT_FALSE(KEYWORD_SIZE);
    EXPECT_FALSE(SHELX_HKLF5);
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_FALSE(KEYWORD_WAVE);
}

// The LATT card of thpp.ins moved out of SHELX's order (TITL, CELL, ZERR, LATT, SYMM, SFAC,
// UNIT) is read where it stands, as cctbx reads it (LATT -1 gives P 1 21 1), and named; the
// SYMM card above a LATT card moved down stays one of the group's.
TEST_F(ShelxReaderTest, ALatticeCardOutOfOrderIsReadWhereItStands) {
    const std::string thpp = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins");
    const std::string without = test_support::changed_text(thpp, "LATT 1\n", "");
    struct Case {
        std::string card, before;  // the card put above the line that begins with before
        std::string told;          // "" when the card stands in its order
        int latt;
        std::string group;
    };
    const std::string order = ", out of SHELX's order TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT: it is read where it stands !!";
    const Case cases[] = {
        {"LATT -1", "ZERR", "!! job.res: the LATT card (line 3) stands before the ZERR card (line 4)" + order, -1,
         "P 1 21 1"},
        {"LATT -1", "CELL", "!! job.res: the LATT card (line 2) stands before the ZERR card (line 4)" + order, -1,
         "P 1 21 1"},
        {"LATT 1", "CELL", "!! job.res: the LATT card (line 2) stands before the ZERR card (line 4)" + order, 1,
         "P 1 21/n 1"},
        {"LATT 1", "\nSFAC", "!! job.res: the LATT card (line 5) stands after the SYMM card (line 4)" + order, 1,
         "P 1 21/n 1"},
        {"LATT -1", "SYMM", "", -1, "P 1 21 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card + " above " + c.before);
        const std::string text = test_support::changed_text(without, c.before, c.card + "\n" + c.before);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(read(text));
        const std::string out = console();
        EXPECT_TRUE(model_);
        if (c.told.empty()) {
            EXPECT_FALSE(holds(out, "the LATT card")) << out;
        } else {
            EXPECT_TRUE(holds(out, line("  " + c.told))) << out;
        }
        EXPECT_EQ(SHELX_NLATT, c.latt);
        EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), c.group);
        EXPECT_EQ(NB_ATOM, 18);
    }
}

TEST_F(ShelxReaderTest, MoreThan2000AtomsStopTheProgram) {
    std::string atoms;
    for (int i = 0; i < 2001; ++i) atoms.append("C").append(std::to_string(i)).append(" 1 0.1 0.2 0.3 11.0 0.05\n");
    EXPECT_FALSE(read(kHead + kContent + atoms + "END\n"));
    EXPECT_TRUE(holds(console(), line("  Number of atoms is greater than ATOM array dimension (max=2000). Program will be "
                                      "stopped !")));
}

TEST_F(ShelxReaderTest, OperatorListIsCutAt192) {
    std::string symm;
    for (int i = 0; i < 200; ++i) symm += "SYMM X,Y,Z\n";
    ASSERT_TRUE(read("TITL t\nCELL 0.7 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 4\n" + symm + kContent + kAtoms + kTail,
                     "NO_OUT"));
    EXPECT_EQ(NB_SYMM_OP, 192);
    EXPECT_TRUE(holds(console(), line("     !! More than 192 symmetry operators: the list is cut !!")));
}

TEST_F(ShelxReaderTest, HklFilesAreRefused) {
    for (const char* name : {"job.HKL", "job.hkl", "x.Hkl"}) {
        NB_ATOM = 3;
        READ_INS_INPUT_FILE(name, "ALL");
        EXPECT_TRUE(holds(console(), line("  !! .hkl file is not comptabible with READ_INS keyword !! "))) << name;
        EXPECT_EQ(NB_ATOM, 3);
    }
}

TEST_F(ShelxReaderTest, CardScannerSeesCardsInTheirFirstColumn) {
    struct Case {
        const char* text;
        const char* kw;
        bool list6, fvar;
        int plan;
    };
    const Case cases[] = {
        {"LIST 4\n", "LIST", false, false, 0},
        {"list 6\n", "LIST", true, false, 0},
        {"  FVAR 1.0\n", "FVAR", false, false, 0},
        {"PLAN 5\nLIST 4\nPLAN 10\nFVAR 1\nPLAN 3\n", "FVAR", false, true, 3},
        {"PLAN 5\n", "FVAR", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::write_file("k.ins", c.text);
        INS_HAS_LIST6 = INS_HAS_FVAR = false;
        int plan = 0;
        READ_INS_TO_DETECT_KW("k.ins", c.kw, plan);
        EXPECT_EQ(INS_HAS_LIST6, c.list6);
        EXPECT_EQ(INS_HAS_FVAR, c.fvar);
        EXPECT_EQ(plan, c.plan);
        EXPECT_TRUE(base::unit_is_open(INS_UNIT));
    }
}

TEST_F(ShelxReaderTest, SfacAgainstUnit) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"SFAC C H N O\nUNIT 4 4 4 4\n", true},
        {"SFAC C H N O\nUNIT 4 4 4\n", false},
        {"SFAC C 2.31 20.84 1.02 10.21 1.59 0.57 0.87 51.65 0.22 0.0 0.0 1.0 0.77 12.01\nUNIT 1\n", true},
        {"SFAC C H\nSFAC O2- 4.758 7.831 3.637 30.05 0 0 0 0 =\n 1.594 0.008 0.006 32.5 0.68 15.999\nUNIT 1 2 3\n", true},
        {"SFAC C H\nSFAC O2- 4.758 7.831 3.637 30.05 0 0 0 0 =\n 1.594 0.008 0.006 32.5 0.68 15.999\nUNIT 1 2\n", false},
        {"TITL x\n", true},
        {"  SFAC C H\nUNIT 1 2\nSFAC C\n", true},
        {"sfac C H\nunit 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::write_file("v.ins", c.text);
        STATUS_OK = !c.ok;
        VERIF_SFAC_UNIT("v.ins");
        EXPECT_EQ(STATUS_OK, c.ok);
    }
}

// The site multiplicities in F m -3 m (LATT 4 and the 23 proper rotations of m-3m besides
// the identity) on the positions 4a, 8c, 24e and a general one: those of the group.
TEST_F(ShelxReaderTest, MultiplicitiesInACentredCubicGroup) {
    std::string symm;
    const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (int p = 0; p < 6; ++p) {
        for (int signs = 0; signs < 8; ++signs) {
            const int negatives = (signs & 1) + ((signs >> 1) & 1) + ((signs >> 2) & 1);
            if ((negatives + (p >= 3 ? 1 : 0)) % 2 != 0 || (p == 0 && signs == 0)) continue;
            symm += "SYMM ";
            for (int c = 0; c < 3; ++c) {
                if (c > 0) symm += ',';
                if (signs >> c & 1) symm += '-';
                symm += "XYZ"[perms[p][c]];
            }
            symm += '\n';
        }
    }
    const std::string atoms = "NA1 1 0 0 0 11.0 0.02\nCL1 2 0.25 0.25 0.25 11.0 0.02\n"
                              "NA2 1 0.2 0 0 11.0 0.02\nCL2 2 0.11 0.23 0.37 11.0 0.02\n";
    ASSERT_TRUE(read("TITL t\nCELL 0.7 5.64 5.64 5.64 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 4\n" + symm +
                         "SFAC NA CL\nUNIT 4 4\nFVAR 1.0\n" + atoms + "END\n",
                     "NO_OUT"));
    ASSERT_EQ(SPG.GENERAL_MULTIPLICITY, 192);
    const int expected[] = {4, 8, 24, 192};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(ATOM_MULT(i), expected[i - 1]) << i;
        EXPECT_EQ(ATOM_MULT(i), SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG)) << i;
    }
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), 48.0f);
}

// Defective copies of a real instruction file, each one change of thpp.ins, read after job.res:
// a copy SHELX refuses (an atom card whose SFAC number names no species, whose words fit no atom
// form or whose value is no number, a file cut before its HKLF and END cards, a LATT card that
// names no lattice or a cell no crystal can have) is refused with a message
// naming the card, and the model of job.res stays whole; a card whose "=" is followed by a line
// that is no continuation is named as cut and the next card read as its own.
TEST_F(ShelxReaderTest, DefectiveCopiesOfARealFile) {
    const std::string thpp = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins");
    // The file cut inside C1's card: its first line asks for the continuation the file lacks.
    const std::string c1 = "C1    1     0.20604  0.45735 -0.10937  11.00000  0.02242  0.02167  0.01778 =";
    struct Case {
        std::string from, to;  // the change of the file
        std::string message;
        bool refused;          // else read: 17 atoms, F2 named
        std::size_t cut = 0;   // the file cut after this text
    };
    const std::string latt = " is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry).";
    const std::string sfac = " names none of the 4 species of the SFAC card.";
    const std::string form = " words: an atom card holds 5 to 8, or 12 with six U values.";
    const std::vector<Case> cases = {
        {"C1    1", "C1    5", " Error reading job.res: the card of atom C1 (line 37), SFAC number 5" + sfac, true},
        {"C1    1", "C1    0", " Error reading job.res: the card of atom C1 (line 37), SFAC number 0" + sfac, true},
        {"C1    1", "C1    ?", " Error reading job.res: the card of atom C1 (line 37), SFAC number ?" + sfac, true},
        // An atom card that fits no form, or with a value that is no number.
        {"0.20604", "0.2a604", " Error reading job.res: the card of atom C1 (line 37), x = 0.2a604 is no number.", true},
        {"-0.10937  11.00000", "-0.10937  11.0a000",
         " Error reading job.res: the card of atom C1 (line 37), occupancy = 11.0a000 is no number.", true},
        {"-0.00127  0.00281", "-0.00127  0.0a281",
         " Error reading job.res: the card of atom C1 (line 37), U12 = 0.0a281 is no number.", true},
        {"0.01778 =\n -0.00389 -0.00127  0.00281\n", "0.01778\n",
         " Error reading job.res: the card of atom C1 (line 37), 9" + form, true},
        {" -0.00389 -0.00127  0.00281\n", " -0.00389\n",
         " Error reading job.res: the card of atom C1 (line 37), 10" + form, true},
        {" -0.00389 -0.00127  0.00281\n", " -0.00389 -0.00127  0.00281 0.1\n",
         " Error reading job.res: the card of atom C1 (line 37), more than 12" + form, true},
        {"0.03281 =\n -0.00250 -0.00502 -0.00279\n", "0.03281 =\n",
         "  !! The card of atom F2 is cut: the atom is not read !!", false},
        {"", "", " Error reading job.res: the file ends at line 37, in the card C1, before any HKLF or END card: it is cut.",
         true, thpp.find(c1) + c1.size()},
        {"LATT 1", "LATT 9", " Error reading job.res: the LATT card, 9" + latt, true},
        {"LATT 1", "LATT -9", " Error reading job.res: the LATT card, -9" + latt, true},
        {"LATT 1", "LATT 0", " Error reading job.res: the LATT card, 0" + latt, true},
        // A LATT card without its one number names no lattice.
        {"LATT 1", "LATT", " Error reading job.res: the LATT card, no lattice code is given" + latt.substr(19), true},
        {"LATT 1", "LATT x", " Error reading job.res: the LATT card, x" + latt, true},
        {"LATT 1", "LATT 1 2", " Error reading job.res: the LATT card, 1 2" + latt, true},
        {"6.9196 14.5749", "6.9196 0", " Error reading job.res: the CELL card, b = 0: a length must be above 0.", true},
        {"6.9196 14.5749", "6.9196 -14.575", " Error reading job.res: the CELL card, b = -14.575: a length must be above 0.",
         true},
        {"90 90.637 90", "90 180 90",
         " Error reading job.res: the CELL card, beta = 180: an angle must lie between 0 and 180 degrees.", true},
        {"90 90.637 90", "120 120 120",
         " Error reading job.res: the CELL card, alpha, beta, gamma = 120 120 120: the angles leave no volume.", true},
        // The wavelength left out: six numbers are no CELL card.
        {"CELL 0.71073 ", "CELL ", "  !! No valid CELL card in job.res (wavelength and six cell parameters expected) !!",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = c.cut > 0 ? thpp.substr(0, c.cut) : thpp;
        if (!c.from.empty()) {
            text = test_support::changed_text(text, c.from, c.to);
            ASSERT_FALSE(text.empty()) << c.from;
        }
        for (const std::string option : {"ALL", "NO_OUT"}) {
            ASSERT_TRUE(read(kJob, "NO_OUT"));
            ASSERT_EQ(NB_ATOM, 5);
            console();
            ASSERT_TRUE(read(text, option));
            const std::string out = console();
            EXPECT_TRUE(holds(out, line(c.message))) << out;
            EXPECT_EQ(model_, !c.refused);
            if (c.refused) {
                EXPECT_TRUE(holds(out, line("   !! No structure read from job.res: the model is left as it was !!"))) << out;
                EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("job.res"));
                // The model of job.res, whole.
                EXPECT_EQ(NB_ATOM, 5);
                EXPECT_EQ(MAIN_TITLE, "job in P2(1)/c");
                EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], 11.0f);
                EXPECT_FLOAT_EQ(LIBRARY_CELL.cell[1], 11.0f);
                EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1 21/c 1");
                EXPECT_EQ(SHELX_NLATT, 1);
                EXPECT_EQ(N_ELEM_ATM, 4);
                EXPECT_FALSE(holds(out, ". CELL:")) << out;
                continue;
            }
            EXPECT_FALSE(STRUCTURE_READ::gave_no_structure("job.res"));
            ASSERT_EQ(NB_ATOM, 17);
            EXPECT_EQ(ATOM_LABEL(1), "F1");
            EXPECT_EQ(ATOM_LABEL(2), "N8");
            EXPECT_EQ(ATOM_ADP_TYPE(2), "aniso");
            EXPECT_FLOAT_EQ(ATOM_ADP_ANISO(2)[5], -0.00038f);
            EXPECT_EQ(ATOM_LABEL(17), "C3");
        }
    }

    // The head alone, as the CELL keyword reads it: a cell or a lattice refused leaves the cell
    // and group of job.res.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"6.9196 14.5749", "6.9196 0"},
                                                                                  {"LATT 1", "LATT 9"},
                                                                                  {"LATT 1", "LATT"},
                                                                                  {"CELL 0.71073 ", "CELL "}}) {
        const std::string text = test_support::changed_text(thpp, from, to);
        ASSERT_FALSE(text.empty()) << from;
        ASSERT_TRUE(read(kJob, "NO_OUT"));
        console();
        ASSERT_TRUE(read(text, "CELL"));
        EXPECT_FALSE(model_);
        EXPECT_TRUE(holds(console(), "   !! No structure read from job.res: the model is left as it was !!")) << to;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], 11.0f) << to;
        EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1 21/c 1") << to;
        EXPECT_EQ(NB_ATOM, 5) << to;
    }
}
