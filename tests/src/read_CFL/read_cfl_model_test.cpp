// The structure-model groups of the data-keyword interpreter: TITL, CELL, SPGR, and the
// crystal-system routines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>
#include <utility>

#include "base/Stop.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/read_CFL.h"
#include "src/space_group.h"
#include "tests/src/read_CFL/data_keyword_fixture.h"
#include "tests/base/console_capture.h"
#include "tests/base/temp_folder.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::info;
using Cell = std::array<float, 6>;

const std::string kWrongCell = framed("  Wrong cell parameters values !!");
const std::string kWrongAngles = framed("  Wrong angles values !!");
const std::string kReadError = " \n   >> Error reading file at line: CELL !\n \n";  // not indented

class ModelKeywords : public test_support::DataKeywordTest {
protected:
    // A valid cell from an earlier line, which a refused line must not mark known again.
    void earlier_cell() {
        interpret("CELL 9 9 9 90 90 90");
        ASSERT_TRUE(KEYWORD_CELL);
    }
};

TEST_F(ModelKeywords, ShortCellFormsAreCompletedAndReported) {
    struct Case {
        std::string line;
        Cell cell;
        std::string system;
    };
    // One value stands for a = b = c, two for a = b and c, three for the edges, and a fourth is
    // beta; angles not given are 90. With nine values, those after the sixth are ignored. Exactly
    // seven would be another form, with the wavelength in front.
    const std::vector<Case> cases = {
        {"CELL 5.4", {5.4f, 5.4f, 5.4f, 90, 90, 90}, "cubic"},
        {"CELL 4 6", {4, 4, 6, 90, 90, 90}, "tetragonal"},
        {"CELL 4 4 6", {4, 4, 6, 90, 90, 90}, "tetragonal"},
        {"CELL 5 6 7", {5, 6, 7, 90, 90, 90}, "orthorhombic"},
        {"CELL 5 6 7 100", {5, 6, 7, 90, 100, 90}, "monoclinic"},
        {"CELL_PARAMETERS 5 5 7 90 90 120", {5, 5, 7, 90, 90, 120}, "hexagonal"},
        {"CELL 5 6 7 90 90 90 8 9 10", {5, 6, 7, 90, 90, 90}, "orthorhombic"},
    };
    for (const Case& c : cases) {
        SetUp();
        interpret(c.line);
        EXPECT_TRUE(KEYWORD_CELL) << c.line;
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[i], c.cell[i]) << c.line << " " << i;
        // The system is kept in two places, the global and the cell record, and both have to
        // follow the line.
        EXPECT_EQ(CRYSTAL_SYSTEM, c.system) << c.line;
        EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, c.system) << c.line;
    }
    SetUp();
    EXPECT_EQ(interpret("CELL 5.4"),
              info("") + info("  > CELL PARAMETERS:       5.4000      5.4000      5.4000      90.000      90.000      90.000"));
}

TEST_F(ModelKeywords, UncertaintiesFollowTheDecimalsOfTheirValues) {
    // The digit in brackets counts units of the last decimal of its own value: 5.43(2) means 0.02,
    // 10.1(2) means 0.2 and 90(1) means 1. An angle given without brackets has an uncertainty of
    // zero, printed as "0.".
    const std::string out = interpret("CELL 5.43(2) 5.43(2) 5.43(2) 90 90 90");
    EXPECT_TRUE(KEYWORD_CELL_ESD);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.02f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[3], 0.0f);
    EXPECT_TRUE(test_support::holds(out, info(std::string(21, ' ') + "        0.02        0.02        0.02" +
                                                  "          0.          0.          0.")));

    interpret("CELL 10.1(2) 10.1(2) 10.1(2) 90(1) 90(1) 90(1)");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.2f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[5], 1.0f);

    // A line without uncertainties gives a cell without them: the earlier ones belong to
    // other values.
    interpret("CELL 5 6 7");
    EXPECT_FALSE(KEYWORD_CELL_ESD);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[5], 0.0f);
}

TEST_F(ModelKeywords, SevenValuesAreAWavelengthAndTheCellWhateverTheOutput) {
    // The X-ray value is locked to the Mo line, said, before the wavelength panel names it.
    EXPECT_EQ(interpret("CELL 0.71073 5 6 7 90 95 90"),
              info("   >> CELL: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within "
                   "LOCK_wave_value = 0.02000 A)") +
                  info(" ") + info("  > WAVELENGTH (A):   0.70932") + info("") +
                  info("  > CELL PARAMETERS:       5.0000      6.0000      7.0000      90.000      95.000      90.000"));
    // 0.71073 differs from the Mo line by 0.00141, well within the 0.02 of the lock, so the line's
    // own value is stored and not the typed one. X_TARGET counts from 1, with Mo at 2 and Cu at 3.
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_EQ(CRYSTAL_SYSTEM, "monoclinic");

    SetUp();
    // NO_OUT hides the wavelength and cell panels but not the lock message, since the stored
    // wavelength is no longer the one that was typed.
    EXPECT_EQ(interpret("CELL 1.5406 5 6 7 90 95 90 NO_OUT"),
              info("   >> CELL: the wavelength 1.54060 A is locked to the Cu K-alpha1 line 1.54059 A (within "
                   "LOCK_wave_value = 0.02000 A)"));
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.0f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 95.0f);
}

TEST_F(ModelKeywords, ImpossibleCellsAreRefused) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Lengths and angles are refused with different messages. A positive length can still be too
    // short, as 0.05 is. Angles that are each possible can fail together: 3 x 170 = 510 exceeds
    // the 360 degrees around a corner, and 60 + 60 = 120 lays the three axes in one plane.
    const std::vector<Case> cases = {
        {"CELL 0.05 5 5 90 90 90", kWrongCell},
        {"CELL 5 0 5 90 90 90", kWrongCell},
        {"CELL 5 5 -5 90 90 90", kWrongCell},
        {"CELL 5 5 5 90 190 90", kWrongAngles},
        {"CELL 5 5 5 0 90 90", kWrongAngles},
        {"CELL 5 5 5 90 90 -90", kWrongAngles},
        {"CELL 5 5 5 170 170 170", kWrongAngles},  // the angles cannot close a cell
        {"CELL 5 5 5 60 60 120", kWrongAngles},     // a flat cell, volume zero
    };
    // The cell in use stays, and is said.
    const std::string stays =
        "    > The cell in use stays:       9.0000      9.0000      9.0000      90.000      90.000      90.000\n   \n";
    for (const Case& c : cases) {
        earlier_cell();
        EXPECT_EQ(interpret(c.line), c.message + stays) << c.line;
        EXPECT_TRUE(KEYWORD_CELL) << c.line;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[2], 9.0f) << c.line;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[5], 90.0f) << c.line;
    }
    // Without a cell before, none is in use after.
    SetUp();
    // Compared with the bare message: the line about the cell in use must be left out when there
    // is none.
    EXPECT_EQ(interpret("CELL 5 5 -5 90 90 90"), kWrongCell);
    EXPECT_FALSE(KEYWORD_CELL);
    Cell cell{5, 5, 5, 60, 60, 60};
    // Called directly, without a CELL line. The check itself marks the cell known when the values
    // pass, so a caller that only wants to test some values also changes KEYWORD_CELL.
    CHECK_CELL_VALUES(cell);
    EXPECT_TRUE(KEYWORD_CELL);
}

TEST_F(ModelKeywords, UnreadableOrMissingValuesChangeNothing) {
    const auto named = [](const std::string& word) {
        return framed("  !! CELL: " + word + " is no number, refused; the cell in use stays !!");
    };
    struct Case {
        std::string line;
        std::string out;
    };
    // Five values match no accepted form and are reported as short of six. A decimal comma gets
    // its own hint. In the seven-value form the wavelength takes no uncertainty, so 0.7(1) is
    // named, while 5(1) among the cell values gives the reading error alone.
    const std::vector<Case> cases = {
        {"CELL 5 6 7 90 90", framed("  Warning: 6 arguments are mandatory for CELL keyword ...")},
        {"CELL", framed("  Warning: 6 arguments are mandatory for CELL keyword ...")},
        // A value that is no number is named after the reading error.
        {"CELL ABC.HKL", kReadError + named("ABC.HKL")},
        {"CELL 5 6 X 90 90 90", kReadError + named("X")},
        {"CELL 5.4(X) 5 5 90 90 90", kReadError + named("5.4(X)")},
        {"CELL 5,4 5 5 90 90 90", kReadError + framed("  !! CELL: 5,4 is no number (the decimal mark is a point), "
                                                      "refused; the cell in use stays !!")},
        {"CELL 0.7(1) 5 6 7 90 95 90", kReadError + named("0.7(1)")},
        {"CELL 0.7 5(1) 6 7 90 95 90", kReadError},
    };
    for (const Case& c : cases) {
        earlier_cell();
        // Copied after earlier_cell, so the checks compare with the state just before the refused
        // line. The wavelength is watched as well, because a seven-value line must not set it and
        // then fail on the cell.
        const Cell before = UNIT_CELL.PARAM;
        const float wave = WAVELENGTH;
        EXPECT_EQ(interpret(c.line), c.out) << c.line;
        EXPECT_TRUE(KEYWORD_CELL) << c.line;
        EXPECT_EQ(UNIT_CELL.PARAM, before) << c.line;
        EXPECT_EQ(WAVELENGTH, wave) << c.line;
    }
}

TEST_F(ModelKeywords, CellFilesAreRecordedByKindWithoutMarkingTheCellKnown) {
    // The extension chooses the kind. Here the name and the flags are recorded but no cell becomes
    // known, and the CIF line that follows replaces the P4P kind instead of adding to it.
    interpret("CELL ABC.P4P");
    EXPECT_TRUE(KEYWORD_CELL_P4P);
    EXPECT_TRUE(KEYWORD_CELL_FILE);
    EXPECT_EQ(P4P_FILE_NAME, "ABC.P4P");
    EXPECT_FALSE(KEYWORD_CELL);

    interpret("CELL STRUCT.CIF SUMMARY");
    EXPECT_TRUE(KEYWORD_CELL_CIF);
    EXPECT_FALSE(KEYWORD_CELL_P4P);
    EXPECT_TRUE(KEYWORD_CELL_SUMMARY);
    // A SHELX file is read for its cell; one whose CELL card lacks the wavelength gives none.
    test_support::TempFolder dir;
    // Declared after dir, so it is destroyed first: the change of folder ends while the temporary
    // folder's object still exists. The CELL line below names the file without a path and depends
    // on this folder.
    test_support::InFolder in(dir.path());
    // A SHELX CELL card starts with the wavelength and needs seven numbers. With six, the 10 would
    // be taken as the wavelength and only five would remain for the cell, so KEYWORD_CELL must
    // stay false although the file exists.
    test_support::write_file("STRUCT.RES", "TITL s\nCELL 10 11 12 90 90 90\nEND\n");
    interpret("CELL STRUCT.RES CREATE_P4P_EDIT");
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_TRUE(KEYWORD_CELL_INS);
    EXPECT_TRUE(KEYWORD_CREATE_P4P);
    EXPECT_TRUE(KEYWORD_EDIT_P4P);

    // A typed cell after a file clears every kind flag.
    interpret("CELL 5 5 5");
    EXPECT_FALSE(KEYWORD_CELL_FILE);
    EXPECT_FALSE(KEYWORD_CELL_INS);
    EXPECT_FALSE(KEYWORD_CREATE_P4P);
    EXPECT_TRUE(KEYWORD_CELL);
}

TEST_F(ModelKeywords, CrystalSystemFromTheCell) {
    struct Case {
        Cell cell;
        std::string system;
    };
    // The lengths are compared with a tolerance: 5.05 beside 5 still counts as equal and gives
    // cubic. Three different oblique angles give triclinic, but 85, 100, 85 fits none of the
    // patterns and gives "?". For hexagonal, the 120 degrees must lie between the two equal axes.
    const std::vector<Case> cases = {
        {{5, 6, 7, 80, 95, 100}, "triclinic"},   {{5, 6, 7, 90, 100, 90}, "monoclinic"},
        {{5, 5, 5, 90, 90, 90}, "cubic"},        {{5, 5, 7, 90, 90, 90}, "tetragonal"},
        {{5, 6, 7, 90, 90, 90}, "orthorhombic"}, {{5, 5, 5, 80, 80, 80}, "rhomboedral"},
        {{5, 5, 7, 90, 90, 120}, "hexagonal"},   {{5, 6, 7, 85, 100, 85}, "?"},
        {{5, 5.05f, 5, 90, 90, 90}, "cubic"},
        // Two right angles and one other, whichever axis is unique.
        {{5, 6, 7, 90, 90, 100}, "monoclinic"},  {{5, 6, 7, 100, 90, 90}, "monoclinic"},
        {{5, 6, 7, 90, 90, 120}, "monoclinic"},
        // The metric's system whichever axis is unique: two equal axes at 120 degrees with the
        // third at right angles are hexagonal, two equal axes with every angle 90 tetragonal.
        {{5.213f, 3.253f, 3.253f, 120, 90, 90}, "hexagonal"}, {{3.253f, 5.213f, 3.253f, 90, 120, 90}, "hexagonal"},
        {{9.514f, 3.785f, 3.785f, 90, 90, 90}, "tetragonal"}, {{5, 7, 7, 90, 90, 90}, "tetragonal"},
        {{3.785f, 9.514f, 3.785f, 90, 90, 90}, "tetragonal"},
        // The 120 degrees between unequal axes, and equal axes at 60 degrees, stay monoclinic.
        {{3.2f, 3.2f, 5.2f, 90, 120, 90}, "monoclinic"}, {{6.017f, 17.3f, 6.017f, 90, 60, 90}, "monoclinic"},
    };
    for (const Case& c : cases) {
        GET_CRYSTAL_SYSTEM(c.cell);
        EXPECT_EQ(CRYSTAL_SYSTEM, c.system) << c.cell[0] << " " << c.cell[1] << " " << c.cell[3];
    }
}

TEST_F(ModelKeywords, CrystalSystemFromTheGroupNumber) {
    // The numbers sit on both sides of the range limits, where a wrong comparison would show: 15
    // and 16, 74 and 75, 167 and 168. 231 is above the last space group.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "triclinic"},    {2, "triclinic"},  {15, "monoclinic"}, {16, "orthorhombic"},
        {74, "orthorhombic"}, {75, "tetragonal"}, {167, "trigonal"}, {168, "hexagonal"},
        {230, "cubic"},       {231, "cubic"},
    };
    // Declared outside the loop on purpose: the last case depends on the text left by the one
    // before it, so the order of the cases must be kept.
    std::string system = "?";
    for (const auto& [number, expected] : cases) {
        SpaceGroup_Tools::SpaceGroup_Record sg;
        sg.SG_NUMBER = number;
        GET_CRYSTAL_SYSTEM_FROM_SP(sg, system);
        EXPECT_EQ(system, expected) << number;  // 231 keeps the text of 230
    }
}

TEST_F(ModelKeywords, TitleKeepsEightyCharacters) {
    EXPECT_EQ(interpret("TITL my structure"), info(" ") + info("  . TITL: MY STRUCTURE"));
    EXPECT_EQ(MAIN_TITLE, "MY STRUCTURE");
    interpret("TITLE " + std::string(90, 'x'));
    EXPECT_EQ(MAIN_TITLE, std::string(80, 'X'));
    // A bare TITL is a valid line that empties the title. This differs from SPGR, which reports a
    // missing argument and changes nothing.
    EXPECT_EQ(interpret("TITL"), info(" ") + info("  . TITL: "));
    EXPECT_EQ(MAIN_TITLE, "");
}

TEST_F(ModelKeywords, SpaceGroupSymbolWithoutOptionWords) {
    struct Case {
        std::string line;
        std::string symbol;
    };
    // Option words such as NO_OUT and DETAILS are cut from the symbol, which is stored in upper
    // case; a number is stored as typed. The last two lines build no group, so the expected "P 1"
    // is the value set before each line and not something read from it.
    const std::vector<Case> cases = {
        {"SG p 21/c", "P 21/C"},
        {"SPACE_GROUP F m -3 m", "F M -3 M"},
        {"SPGR P 21/c NO_OUT", "P 21/C"},
        {"SPGR P 21/c DETAILS", "P 21/C"},
        {"SPGR 14", "14"},
        {"SPGR ABCDEFGHIJ KLMNOPQRST UVW", "P 1"},
        {"SPGR P 2 2 2:X", "P 1"},
    };
    for (const Case& c : cases) {
        // The flags are raised beforehand so that the checks can tell cleared from never set. A
        // refused symbol clears them too, although it leaves the symbol and KEYWORD_SPGR alone.
        KEYWORD_SG_ALL = KEYWORD_SG_INFO = KEYWORD_SG_EXTI = KEYWORD_SG_SUB = true;
        KEYWORD_SPGR = true;
        SPACE_GROUP_SYMBOL = "P 1";
        interpret(c.line);
        // A symbol that builds no group is refused: the symbol and the group in use stay.
        EXPECT_EQ(SPACE_GROUP_SYMBOL, c.symbol) << c.line;
        EXPECT_TRUE(KEYWORD_SPGR) << c.line;
        EXPECT_FALSE(KEYWORD_SG_ALL || KEYWORD_SG_INFO || KEYWORD_SG_EXTI || KEYWORD_SG_SUB);
    }
    EXPECT_EQ(interpret("SPGR p n m a"), info("") + info("  > SPACE GROUP : P N M A"));
    // The refusal names the symbol as typed, the reason the library gives and the group in use.
    SetUp();
    // The group is built directly so that the refusal has one to name. The message shows P n m a,
    // the spelling given here, and not the upper-case text of SPACE_GROUP_SYMBOL.
    SpaceGroup_Tools::Set_SpaceGroup("P n m a", SPG);
    KEYWORD_SPGR = true;
    SPACE_GROUP_SYMBOL = "P N M A";
    EXPECT_EQ(interpret("SPGR -P 2yq"),
              info("") + info("  > SPACE GROUP : -P 2YQ") + info("") +
                  info("   >> SPGR: the space group -P 2yq is refused; the space group in use stays P n m a") +
                  info("   >> Unknown character 'Q' in the Hall symbol: -P 2YQ") + info(""));
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P N M A");
    // Only the flag is lowered, and that is enough for the next refusal to say that no space group
    // is in use.
    KEYWORD_SPGR = false;
    EXPECT_EQ(interpret("SPGR P 2 2 2:X"),
              info("") + info("  > SPACE GROUP : P 2 2 2:X") + info("") +
                  info("   >> SPGR: the space group P 2 2 2:X is refused; no space group is in use") +
                  info("   >> Error in the provided symbol/number of the space group") + info(""));
    EXPECT_FALSE(KEYWORD_SPGR);

    SetUp();
    EXPECT_EQ(interpret("SPGR"), framed("  Warning: Argument(s) is(are) mandatory for SPGR keyword ..."));
    EXPECT_FALSE(KEYWORD_SPGR);
}

}  // namespace

namespace {

// Adds nothing to the fixture; the separate name gives these tests their own suite in googletest,
// with the same start-up state and helpers.
class BeamKeywords : public ModelKeywords {};

TEST_F(BeamKeywords, BeamWordsChooseTheKindAndTheSecondArgument) {
    EXPECT_EQ(interpret("BEAM X 1.5406"),
              info("   >> BEAM: the wavelength 1.54060 A is locked to the Cu K-alpha1 line 1.54059 A (within "
                   "LOCK_wave_value = 0.02000 A)") +
                  info("    . beam type: x-rays") + info("    . wavelength (A):   1.540590"));
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_TRUE(BEAM_X_RAYS && KEYWORD_BEAM && KEYWORD_WAVE);

    SetUp();
    // A beam given by its energy gives its wavelength at once.
    EXPECT_EQ(interpret("BEAM N E=25"), info("    . beam type: neutrons") + info("    . energy (meV):    25.0000") +
                                            info("    . wavelength (A):   1.809000"));
    EXPECT_TRUE(BEAM_NEUTRONS && KEYWORD_ENERGY && KEYWORD_WAVE);
    EXPECT_FALSE(BEAM_X_RAYS);
    EXPECT_FLOAT_EQ(BEAM_ENERGY, 25.0f);
    // For neutrons the wavelength is 9.045 divided by the square root of the energy in meV: the
    // root of 25 is 5, which gives 1.809 A.
    EXPECT_FLOAT_EQ(WAVELENGTH, 9.045f / 5.0f);

    SetUp();
    // An energy locked to an anode line gives the line's energy beside the line.
    EXPECT_EQ(interpret("BEAM X E=17.48"),
              info("   >> BEAM: the wavelength 0.70927 A is locked to the Mo K-alpha1 line 0.70932 A (within "
                   "LOCK_wave_value = 0.02000 A)") +
                  info("    . beam type: x-rays") + info("    . energy (KeV):    17.4787") +
                  info("    . wavelength (A):   0.709320"));
    // The energy is computed back from the locked line. 12.398 / 17.48 gives 0.70927 A, the lock
    // moves it to 0.70932 A, and 12.398 / 0.70932 gives 17.4787 keV. Energy and wavelength thus
    // always belong together, though the energy is not quite the typed one.
    EXPECT_FLOAT_EQ(BEAM_ENERGY, 12.398f / 0.70932f);
    // A beam given by its wavelength lowers KEYWORD_ENERGY, since the energy of the earlier line
    // belongs to another beam.
    interpret("BEAM NEUTRONS WL=2.4");
    EXPECT_FLOAT_EQ(WAVELENGTH, 2.4f);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_FALSE(KEYWORD_ENERGY);
    interpret("BEAM SYNC");
    EXPECT_EQ(BEAM_TYPE, "x-rays (synchrotron)");
    EXPECT_TRUE(BEAM_X_RAYS && BEAM_SYNCHROTRON);
    interpret("BEAM ELECTRONS");
    EXPECT_EQ(BEAM_TYPE, "electrons");
    interpret("BEAM E");
    EXPECT_EQ(BEAM_TYPE, "electrons");
}

TEST_F(BeamKeywords, NonPositiveWavelengthsAndEnergiesAreRefused) {
    // Gives the refused lines something to keep: 25 meV and 1.809 A. KEYWORD_ENERGY must stay true
    // even after the lines that try to set a wavelength, because a refused line does not change
    // how the beam was given.
    interpret("BEAM N E=25");
    const std::string range = " (a wavelength lies between 0.00100 and 99.99999 A); the wavelength in use stays 1.80900 A";
    for (const auto& [line, said] :
         {std::pair<std::string, std::string>{"BEAM N E=0", "the energy E=0 gives no wavelength"},
          {"BEAM N E=-3", "the energy E=-3 gives no wavelength"},
          {"BEAM N WL=-1.5", "the wavelength WL=-1.5 is refused"},
          {"BEAM N 0", "the wavelength 0 is refused"}}) {
        // Named, and the beam and the wavelength in use stay.
        EXPECT_EQ(interpret(line), " \n   >> Error reading file at line: BEAM !\n \n" + info("   >> BEAM: " + said + range))
            << line;
        EXPECT_FLOAT_EQ(BEAM_ENERGY, 25.0f) << line;
        EXPECT_TRUE(KEYWORD_ENERGY) << line;
    }
    interpret("WAVE 1.2");
    ASSERT_FLOAT_EQ(WAVELENGTH, 1.2f);
    for (const auto& [line, value] : {std::pair<std::string, std::string>{"WAVE 0", "0"}, {"WAVE -1.5406", "-1.5406"},
                                      {"WAVE MO", "MO"}}) {
        EXPECT_EQ(interpret(line), " \n   >> Error reading file at line: WAVE !\n \n" +
                                       info("   >> WAVE: the wavelength " + value +
                                            " is refused (a wavelength lies between 0.00100 and 99.99999 A); the "
                                            "wavelength in use stays 1.20000 A"))
            << line;
        EXPECT_FLOAT_EQ(WAVELENGTH, 1.2f) << line;
    }
}

TEST_F(BeamKeywords, WaveLocksAnXRayBeamToAnAnodeOnly) {
    interpret("WAVE MO");  // an X-ray beam: not an anode name, not a number
    EXPECT_FALSE(KEYWORD_WAVE);  // none was known before
    interpret("WAVE XMO");
    EXPECT_TRUE(KEYWORD_WAVE && WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);

    // The same offset of 0.01 A, inside the 0.02 A of the lock, is tried on two beams. For X-rays
    // the wavelength falls back to the Cu line and marks that target as selected; for neutrons it
    // is kept as typed, as anode lines mean nothing there.
    const float cu = WAVELENGTH_MODULE::X_TARGET(3).ka1;
    interpret("WAVE " + std::to_string(cu + 0.01f));
    EXPECT_FLOAT_EQ(WAVELENGTH, cu);
    EXPECT_TRUE(WAVELENGTH_MODULE::X_TARGET(3).selected);

    interpret("BEAM N");
    interpret("WAVE " + std::to_string(cu + 0.01f));
    EXPECT_FLOAT_EQ(WAVELENGTH, cu + 0.01f);
    EXPECT_TRUE(BEAM_NEUTRONS);

    // An electron beam keeps its own kind.
    interpret("BEAM ELEC");
    interpret("WAVE 0.0251");
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.0251f);
    EXPECT_TRUE(BEAM_ELECTRONS);
    EXPECT_FALSE(BEAM_X_RAYS);
}

}  // namespace

namespace {

class ZKeyword : public ModelKeywords {};

TEST_F(ZKeyword, ZIsRecordedAndRescalesAFormulaContent) {
    EXPECT_EQ(interpret("Z 4"), framed("  > Z (num. of molecular unit):   4.0"));
    EXPECT_FLOAT_EQ(Z_UNIT, 4.0f);
    EXPECT_EQ(Z_UNIT_INT, 4);
    EXPECT_TRUE(KEYWORD_ZUNIT);
    // The whole number is cut and not rounded, so 2.9 gives 2, while Z_UNIT keeps 2.9, as the
    // refusal below shows.
    interpret("ZUNIT 2.9");
    EXPECT_EQ(Z_UNIT_INT, 2);
    // A Z no cell has is refused by name, with the range, and the Z in use stays.
    EXPECT_EQ(interpret("Z_UNIT 123456"),
              framed("  !! ZUNIT: 123456 is no number of formula units (they lie within 0.1 to 999), refused; the Z in "
                     "use stays 2.90 !!"));
    EXPECT_FLOAT_EQ(Z_UNIT, 2.9f);

    SetUp();
    // The formula has to be known before Z for the content to be rescaled. With Z = 4, C6H12O6
    // gives 6 x 4 = 24, 12 x 4 = 48 and 24 atoms, in the order of the formula.
    interpret("CHEM C6H12O6");
    ASSERT_TRUE(KEYWORD_CHEM);
    interpret("Z 4");
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 24.0f);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(2), 48.0f);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(3), 24.0f);
}

TEST_F(ZKeyword, MissingOrUnreadableZChangesNothing) {
    interpret("Z 2");
    // The reading error spells the keyword Zunit and the naming line ZUNIT, whichever alias was
    // typed. The word itself keeps its lower case.
    EXPECT_EQ(interpret("Z four"), " \n   >> Error reading file at line: Zunit !\n \n" +
                                       framed("  !! ZUNIT: four is no number, refused; the Z in use stays !!"));
    EXPECT_EQ(interpret("Z 4,5"), " \n   >> Error reading file at line: Zunit !\n \n" +
                                      framed("  !! ZUNIT: 4,5 is no number (the decimal mark is a point), refused; "
                                             "the Z in use stays !!"));
    EXPECT_EQ(interpret("Z"), framed("  Warning: Argument(s) is(are) mandatory for ZUNIT keyword ..."));
    // The real and the whole number are stored apart, so a refused line has to leave both
    // untouched.
    EXPECT_FLOAT_EQ(Z_UNIT, 2.0f);
    EXPECT_EQ(Z_UNIT_INT, 2);
}

}  // namespace
