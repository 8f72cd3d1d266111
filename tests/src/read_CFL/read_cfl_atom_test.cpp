// The ATOM and SIZE groups of the data-keyword interpreter and the coordinate reader of atom
// lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/src/read_CFL/data_keyword_fixture.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::info;
using Xyz = std::array<float, 3>;

const std::string kHeader = "           Label  Type         x         y         z       Ueq     occ%";
// The cell content follows every atom, silently.
const std::string kContent;
const std::string kAtomReadError = " \n   >> Error reading file at line: ATOM !\n \n";  // not indented

// The four echo lines of an accepted atom, without a space group.
std::string echo(const std::string& atom_line) { return info(" ") + info(kHeader) + info("") + info(atom_line); }

class AtomKeyword : public test_support::DataKeywordTest {
protected:
    void group(const char* symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        ASSERT_NE(SPG.SG_NUMBER, 0) << symbol;
    }
    static void expect_coord(int n, const Xyz& xyz, const std::string& what) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ATOM_COORD(n)[k], xyz[k]) << what << " axis " << k + 1;
    }
};

TEST_F(AtomKeyword, AnAtomInBModeTakesTheDefaultsAndIsEchoed) {
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 0.3"),
              echo("  > ATOM:     O1     O  0.100000  0.200000  0.300000  0.002533   1.0000") + kContent);
    ASSERT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "O1");
    EXPECT_EQ(ATOM_TYP(1), "O");
    expect_coord(1, {0.1f, 0.2f, 0.3f}, "plain");
    EXPECT_EQ(ATOM_BISO(1), 0.2f);
    EXPECT_EQ(ATOM_UISO(1), 0.2f / 78.95684f);
    EXPECT_EQ(ATOM_UEQ(1), ATOM_UISO(1));
    EXPECT_EQ(ATOM_OCC(1), 1.0f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);

    // The next line is appended after it; ATM is the same keyword.
    interpret("ATM C2 C 0.5 0.5 0.5 1.5");
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_LABEL(2), "C2");
    EXPECT_EQ(ATOM_BISO(2), 1.5f);
    EXPECT_EQ(ATOM_LABEL(1), "O1");
}

TEST_F(AtomKeyword, InUModeTheValueIsUAndBIsDerived) {
    ATOM_ADP_MODE = 1;
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 0.3"),
              echo("  > ATOM:     O1     O  0.100000  0.200000  0.300000  0.200000   1.0000") + kContent);
    EXPECT_EQ(ATOM_UISO(1), 0.2f);
    EXPECT_EQ(ATOM_UEQ(1), 0.2f);
    EXPECT_NEAR(ATOM_BISO(1), 15.79f, 0.005f);
    interpret("ATOM C1 C 0 0 0 0.0125");
    EXPECT_EQ(ATOM_UEQ(2), 0.0125f);
    EXPECT_NEAR(ATOM_BISO(2), 0.98696f, 1e-5f);
}

TEST_F(AtomKeyword, FractionsAreWholeWordsAndAnyRatioIsEvaluated) {
    EXPECT_EQ(interpret("ATOM C1 C 1/3 2/3 0.25 1.2 0.5"),
              echo("  > ATOM:     C1     C  0.333333  0.666667  0.250000  0.015198   0.5000") + kContent);
    expect_coord(1, {0.3333333f, 0.6666667f, 0.25f}, "table values");
    EXPECT_EQ(ATOM_BISO(1), 1.2f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 0.5f);
    EXPECT_EQ(ATOM_OCC(1), 1.0f);

    struct Case {
        std::string coordinates;
        Xyz xyz;
    };
    const std::vector<Case> cases = {
        {"-1/2 5/8 -7/8", {-0.5f, 0.625f, -0.875f}},
        {"1/6 -5/6 3/8", {0.1666667f, -0.8333333f, 0.375f}},
        // Not in the table: evaluated, never the numerator nor a listed fraction it begins like.
        {"1/5 2/7 1/23", {0.2f, static_cast<float>(2.0 / 7.0), static_cast<float>(1.0 / 23.0)}},
        {"-3/4 0.5/2 4/3", {-0.75f, 0.25f, static_cast<float>(4.0 / 3.0)}},
        {"1/2 0 1", {0.5f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        interpret("ATOM X1 C " + c.coordinates);
        ASSERT_EQ(NB_ATOM, 1) << c.coordinates;
        expect_coord(1, c.xyz, c.coordinates);
    }
}

TEST_F(AtomKeyword, AWordThatIsNeitherAFractionNorANumberIsTheErrorOfItsAxis) {
    interpret("ATOM O1 O 0.1 0.2 0.3");
    const auto kept = MODEL.ATOM_COORD;
    struct Case {
        std::string line;
        char axis;
    };
    const std::vector<Case> cases = {
        {"ATOM C1 C 1/0 0 0", 'x'},           // no division by zero
        {"ATOM C1 C 1/3 A/3 0", 'y'},
        {"ATOM C1 C 1/3 0 1/2/3", 'z'},
        {"ATOM C1 C 1/3 0.123(5) 0", 'y'},    // the fraction road reads the text as typed
        {"ATOM C1 C /3 0 0", 'x'},
        {"ATOM C1 C A 0.2 0.3", 'x'},         // the plain road
        {"ATOM C1 C 0.1 0.2 Z", 'z'},
        {"ATOM C1 C 0.1 , 0.3", 'y'},
    };
    for (const Case& c : cases) {
        // The axis is said, then the word, by name.
        const std::string said = interpret(c.line);
        EXPECT_EQ(said.rfind(info(std::string("... Wrong ") + c.axis + " atomic coordinate ..."), 0), 0u) << said;
        EXPECT_NE(said.find("is no number, refused; the model stays as it was !!"), std::string::npos) << said;
        EXPECT_EQ(NB_ATOM, 1) << c.line;
    }
    // Nothing of a refused line is left in the slot it would have taken.
    EXPECT_EQ(MODEL.ATOM_COORD, kept);
    EXPECT_EQ(ATOM_LABEL(2), "");
}

TEST_F(AtomKeyword, UncertaintiesAreDroppedOnThePlainRoad) {
    interpret("ATOM Fe1 Fe 0.123(5) 0.25 0.5 0.012(2)");
    ASSERT_EQ(NB_ATOM, 1);
    expect_coord(1, {0.123f, 0.25f, 0.5f}, "uncertainties");
    EXPECT_EQ(ATOM_BISO(1), 0.012f);

    // An uncertainty without its value cannot be read: the line is refused.
    EXPECT_EQ(interpret("ATOM Fe2 Fe (5) 0.25 0.5"), kAtomReadError);
    EXPECT_EQ(interpret("ATOM Fe2 Fe 0.1 0.25 0.5 (2)"), kAtomReadError);
    EXPECT_EQ(NB_ATOM, 1);
}

TEST_F(AtomKeyword, MissingArgumentsAddNothing) {
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2"), framed("  Warning: 5 arguments are mandatory for ATOM keyword ..."));
    // An option word is not an argument, wherever it stands.
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 NO_OUT"), framed("  Warning: 5 arguments are mandatory for ATOM keyword ..."));
    EXPECT_EQ(NB_ATOM, 0);
    EXPECT_EQ(ATOM_LABEL(1), "");
}

TEST_F(AtomKeyword, AnUnreadableDisplacementOrOccupancyRefusesTheLineByName) {
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 0.3 B1 0.5"),
              info("... Wrong atomic ADP_iso ...") +
                  framed("  !! ATOM: B1 is no number, refused; the model stays as it was !!"));
    EXPECT_EQ(interpret("ATOM O2 O 0.1 0.2 0.3 1.0 HALF"),
              info("... Wrong atomic site occupancy ...") +
                  framed("  !! ATOM: HALF is no number, refused; the model stays as it was !!"));
    // A decimal comma is no number either.
    EXPECT_EQ(interpret("ATOM O2 O 0.1 0.2 0.3 0,5"),
              info("... Wrong atomic ADP_iso ...") +
                  framed("  !! ATOM: 0,5 is no number (the decimal mark is a point), refused; the model stays as it "
                         "was !!"));
    EXPECT_EQ(NB_ATOM, 0);
    interpret("ATOM O1 O 0.1 0.2 0.3 0.5 0.9");
    interpret("ATOM O2 O 0.1 0.2 0.3 1.0 0.8");

    // Arguments after the seventh are ignored.
    interpret("ATOM O3 O 0.1 0.2 0.3 0.5 0.9 7 8");
    EXPECT_EQ(ATOM_BISO(3), 0.5f);
    EXPECT_EQ(ATOM_OCC_PERC(3), 0.9f);
}

TEST_F(AtomKeyword, LabelsAndTypesKeepTheirFieldsAndShowSixCharacters) {
    const std::string long_label = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A type of eight characters or more names no element: the line is refused whole.
    EXPECT_EQ(interpret("ATOM " + long_label + " NATRIUMXX 0 0 0"),
              info("") + info("   !!! NATRIUMX: incorrect atomic symbol !!!") +
                  info(" ! ATOM " + long_label.substr(0, 32) + " refused: the model stays as it was !") + info(""));
    EXPECT_EQ(NB_ATOM, 0);
    EXPECT_EQ(interpret("ATOM " + long_label + " NA+1 0 0 0"),
              echo("  > ATOM: ABCDEF  NA+1  0.000000  0.000000  0.000000  0.002533   1.0000") + kContent);
    EXPECT_EQ(ATOM_LABEL(1), long_label.substr(0, 32));
    EXPECT_EQ(ATOM_TYP(1), "NA+1");
    // The frame upper-cases the line; a label that merely begins like an option word is a label.
    interpret("ATOM na1 na 0 0 0");
    interpret("ATOM NO_OUTX O 0 0 0");
    EXPECT_EQ(ATOM_LABEL(2), "NA1");
    EXPECT_EQ(ATOM_TYP(2), "NA");
    EXPECT_EQ(ATOM_LABEL(3), "NO_OUTX");
}

TEST_F(AtomKeyword, OptionWordsSwitchTheEchoAndAreNoCoordinates) {
    EXPECT_EQ(interpret("ATOM O1 O 1/3 NO_OUT 0.2 0.3"), kContent);
    ASSERT_EQ(NB_ATOM, 1);
    expect_coord(1, {0.3333333f, 0.2f, 0.3f}, "option word among the coordinates");
    EXPECT_EQ(interpret("ATOM O2 O 0.1 0.2 0.3 1.5 NO_DETAILS"), kContent);
    EXPECT_EQ(ATOM_BISO(2), 1.5f);
    EXPECT_EQ(ATOM_OCC_PERC(2), 1.0f);
}

TEST_F(AtomKeyword, TheArraysHold2000AtomsAndRefuseMore) {
    NB_ATOM = 1999;
    interpret("ATOM LAST O 0.1 0.2 0.3 NO_OUT");
    ASSERT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "LAST");
    EXPECT_EQ(interpret("ATOM MORE O 0.1 0.2 0.3"), framed("  > Too many atoms for ATOM keyword (at most 2000) !"));
    EXPECT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "LAST");
}

TEST_F(AtomKeyword, WithAGroupTheSiteMultiplicityIsShown) {
    group("F m -3 m");
    EXPECT_EQ(interpret("ATOM Na1 Na 0 0 0"),
              info(" ") + info(kHeader + "    site_mult") + info("") +
                  info("  > ATOM:    NA1    NA  0.000000  0.000000  0.000000  0.002533   1.0000            4") +
                  kContent);
    interpret("ATOM X1 C 0.1 0.2 0.3 NO_OUT");
    EXPECT_EQ(NB_ATOM, 2);
}

// Occupancies typed as crystallographic ones are scaled to the first atom: in P 4/m (general
// multiplicity 8) an atom at 0,1/2,0 (multiplicity 2) with 0.25 is full, and 0.25 on a general
// position is a quarter of it.
TEST_F(AtomKeyword, WeightedOccupanciesAreScaledToTheFirstAtom) {
    ATOM_OCC_TYPE = 1;
    group("P 4/m");
    ASSERT_EQ(SPG.GENERAL_MULTIPLICITY, 8);
    EXPECT_EQ(interpret("ATOM A1 C 0 1/2 0 0.5 0.25"),
              info(" ") + info(kHeader + "    site_mult") + info("") +
                  info("  > ATOM:     A1     C  0.000000  0.500000  0.000000  0.006333   1.0000            2") +
                  kContent);
    EXPECT_EQ(ATOM_OCC(1), 0.25f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);
    EXPECT_EQ(OCC_REF_FACTOR, 1.0f);
    interpret("ATOM A2 C 0.1 0.2 0.3 0.5 0.25");
    EXPECT_EQ(ATOM_OCC(2), 0.25f);
    EXPECT_EQ(ATOM_OCC_PERC(2), 0.25f);

    // Another convention number keeps the typed value as the crystallographic occupancy only.
    SetUp();
    ATOM_OCC_TYPE = 2;
    interpret("ATOM A1 C 0.1 0.2 0.3 0.5 0.25");
    EXPECT_EQ(ATOM_OCC(1), 0.25f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);
}

// The reference is the fullest site whatever the order of the atoms: a first atom on a shared
// site is scaled down again when a fuller site follows, and no occupancy comes out above 1.
TEST_F(AtomKeyword, AFullerSiteTypedLaterBecomesTheReference) {
    ATOM_OCC_TYPE = 1;
    group("P 4/m");
    interpret("ATOM A1 C 0 1/2 0 0.5 0.15 NO_OUT");  // 0.6 of a site of multiplicity 2
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);
    interpret("ATOM B1 N 0 1/2 0 0.5 0.1 NO_OUT");  // the other 0.4 of it
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(2), 0.4f / 0.6f);
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 0.3 0.5 1.0 NO_OUT"),
              info("  > O1 stands on the fullest site so far: the chemical occupancies of the atoms before it are "
                   "scaled to it") +
                  kContent);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), 0.6f);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(2), 0.4f);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(3), 1.0f);
    EXPECT_FLOAT_EQ(OCC_REF_FACTOR, 1.0f);
    interpret("ATOM O2 O 0.3 0.2 0.1 0.5 0.5 NO_OUT");
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(4), 0.5f);
}

TEST_F(AtomKeyword, WeightedOccupanciesWithoutAReferenceAreKeptAsTyped) {
    ATOM_OCC_TYPE = 1;
    const std::string no_group = framed("  Warning: no space group: the site occupancy is kept as typed !");
    EXPECT_EQ(interpret("ATOM A1 C 0.1 0.2 0.3 0.5 0.5"),
              no_group + echo("  > ATOM:     A1     C  0.100000  0.200000  0.300000  0.006333   0.5000") + kContent);
    EXPECT_EQ(ATOM_OCC_PERC(1), 0.5f);
    interpret("ATOM A2 C 0.1 0.2 0.3 NO_OUT");
    EXPECT_EQ(ATOM_OCC_PERC(2), 1.0f);
    // The group given later finds no reference either.
    group("P 4/m");
    EXPECT_EQ(interpret("ATOM A3 C 0.1 0.2 0.3 0.5 0.75 NO_OUT"),
              framed("  Warning: the reference site occupancy is zero: the site occupancy is kept as typed !") + kContent);
    EXPECT_EQ(ATOM_OCC_PERC(3), 0.75f);

    // A first atom of occupancy zero gives no reference: the next atom of a fuller site takes
    // it, and the empty site stays empty.
    SetUp();
    ATOM_OCC_TYPE = 1;
    group("P 4/m");
    interpret("ATOM A1 C 0.1 0.2 0.3 0.5 0 NO_OUT");
    EXPECT_EQ(OCC_REF_FACTOR, 0.0f);
    interpret("ATOM A2 C 0.1 0.2 0.3 0.5 0.4 NO_OUT");
    EXPECT_EQ(ATOM_OCC_PERC(2), 1.0f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 0.0f);
    for (int n = 1; n <= NB_ATOM; ++n) EXPECT_TRUE(std::isfinite(ATOM_OCC_PERC(n))) << n;
}

TEST_F(AtomKeyword, CifOutputStartsTheAtomLoopAtTheFirstAtom) {
    test_support::TempFolder dir;
    test_support::InFolder in(dir.path());
    const int unit = CIF_MODULE::CIF_UNIT;
    ASSERT_EQ(base::open_unit(unit, "banner.cif", base::OpenMode::Replace), 0);
    WRITE_CIF_SECTION("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS");
    base::close_unit(unit);
    ASSERT_EQ(base::open_unit(unit, "atoms.cif", base::OpenMode::Replace), 0);
    KEYWORD_ACTA = true;
    EXPECT_EQ(interpret("ATOM O1 O 0.1 0.2 0.3 NO_OUT"), kContent);
    EXPECT_EQ(FIRST_ATOM_CIF, 1);
    EXPECT_EQ(interpret("ATOM O2 O 0.1 0.2 0.4 NO_OUT"), kContent);
    EXPECT_EQ(FIRST_ATOM_CIF, 2);
    base::close_unit(unit);
    // The first atom brings the banner and the loop header, each atom its one row.
    EXPECT_EQ(test_support::read_file("atoms.cif"),
              test_support::read_file("banner.cif") +
                  "loop_\n   _atom_site_label\n   _atom_site_type_symbol\n   _atom_site_fract_x\n"
                  "   _atom_site_fract_y\n   _atom_site_fract_z\n   _atom_site_U_iso_or_equiv\n"
                  "   _atom_site_adp_type\n   _atom_site_occupancy\n"
                  "O1   O      0.10000  0.20000  0.30000  0.00253 Uiso  1.00000\n"
                  "O2   O      0.10000  0.20000  0.40000  0.00253 Uiso  1.00000\n");
}

TEST_F(AtomKeyword, TheCoordinateReaderFillsTheCurrentSlot) {
    NB_ATOM = 1;
    ATOM_BISO(1) = 9.0f;
    ATOM_OCC_PERC(1) = 9.0f;
    std::string line = "1/4 -3/8 0.5 1.5 0.75";
    EXPECT_EQ(GET_ATOM_COORD(line), 0);
    expect_coord(1, {0.25f, -0.375f, 0.5f}, "two columns");
    EXPECT_EQ(ATOM_BISO(1), 1.5f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 0.75f);

    ATOM_OCC_PERC(1) = 9.0f;
    line = "  0.1   0.2 0.3 0.9";
    EXPECT_EQ(GET_ATOM_COORD(line), 0);
    EXPECT_EQ(ATOM_BISO(1), 0.9f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);

    // Three columns, or a column that is not a number, leave the values.
    line = "0 0 0 2.0 0.5 7";
    EXPECT_EQ(GET_ATOM_COORD(line), 0);
    EXPECT_EQ(ATOM_BISO(1), 0.9f);
    line = "0 0 0 2.0 X";
    EXPECT_EQ(GET_ATOM_COORD(line), 0);
    EXPECT_EQ(ATOM_BISO(1), 2.0f);
    EXPECT_EQ(ATOM_OCC_PERC(1), 1.0f);

    line = "0.7 Y 0.3";
    EXPECT_EQ(GET_ATOM_COORD(line), 2);
    EXPECT_EQ(ATOM_COORD(1)[0], 0.7f);
    line = "0.7 0.8";
    EXPECT_EQ(GET_ATOM_COORD(line), 3);

    NB_ATOM = 0;
    line = "0 0 0";
    EXPECT_EQ(GET_ATOM_COORD(line), -1);
}

class SizeKeyword : public AtomKeyword {};

TEST_F(SizeKeyword, ThreeDimensionsAreRecordedSilently) {
    EXPECT_EQ(interpret("SIZE 0.3 0.2 0.1"), "");
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_EQ(CRYSTAL.SIZE, (Xyz{0.3f, 0.2f, 0.1f}));
    EXPECT_EQ(interpret("CRYSTAL_SIZE 0.12 0.15 0.4 0.9"), "");
    EXPECT_EQ(CRYSTAL.SIZE, (Xyz{0.12f, 0.15f, 0.4f}));
}

TEST_F(SizeKeyword, MissingOrUnreadableDimensionsChangeNothing) {
    const std::string read_error = " \n   >> Error reading file at line: SIZE !\n \n";
    EXPECT_EQ(interpret("SIZE 0.3 0.2"), framed("  Warning: 3 arguments are mandatory for SIZE keyword ..."));
    EXPECT_FALSE(KEYWORD_SIZE);
    interpret("SIZE 0.3 0.2 0.1");
    // The reading error, then the first dimension that is no number, by name.
    for (const auto& [line, word] : std::vector<std::pair<std::string, std::string>>{
             {"SIZE A B C", "A"}, {"SIZE 0.5 0.5 X", "X"}, {"SIZE 0.5 / 0.5", "/"}, {"SIZE 0.5 , 0.5", ","}}) {
        EXPECT_EQ(interpret(line),
                  read_error + framed("  !! SIZE: " + word + " is no number, refused; the size in use stays !!"))
            << line;
        EXPECT_EQ(CRYSTAL.SIZE, (Xyz{0.3f, 0.2f, 0.1f})) << line;
    }
    EXPECT_EQ(interpret("SIZE 1,5 1,5 1,5"),
              read_error + framed("  !! SIZE: 1,5 is no number (the decimal mark is a point), refused; the size in "
                                  "use stays !!"));
    EXPECT_EQ(CRYSTAL.SIZE, (Xyz{0.3f, 0.2f, 0.1f}));
}

}  // namespace
