// The reflection and modulation groups of the data-keyword interpreter: HKL, SF_HKL, QVEC,
// STAR_K and SUPERCELL.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/src/read_CFL/data_keyword_fixture.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::info;
using Triple = std::array<float, 3>;

std::string read_error(const std::string& keyword) { return test_support::read_error_lines(keyword); }

// The keyword's reading error, then the word that is no number named: "<keyword>: <word> is no
// number".
std::string with_named(const std::string& message, const std::string& keyword, const std::string& word,
                       const std::string& in_use) {
    // Joins the two texts in the order they are printed: the reading error, then the framed line
    // naming the word. The closing clause in_use differs by keyword, "the line adds nothing" for
    // HKL and "the vector stays as it was" for QVEC.
    return message + test_support::framed("  !! " + keyword + ": " + word + " is no number, refused; " + in_use + " !!");
}
const std::string kAbsent =
    info("   Warning: Requested reflection IS a SYSTEMATIC absence in the current space group !");

// The space group is the global SPG, and it decides whether an HKL line is tested for absences and
// echoed with a multiplicity. It is reset on both sides of a test so that a group built in one
// cannot change what the next one prints.
class HklKeywords : public test_support::DataKeywordTest {
protected:
    void SetUp() override {
        DataKeywordTest::SetUp();
        SPG_INIT();  // no group: the start-up state
    }
    void TearDown() override {
        DataKeywordTest::TearDown();
        SPG_INIT();
    }
    // Must return void, because the ASSERT macros leave by a plain return. That return ends this
    // helper and not its caller, so after a failed build the test goes on without its group.
    static void build_group(const char* symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol;
        ASSERT_NE(SPG.SG_NUMBER, 0) << symbol;
    }
    static Triple triple(const MATH_MODULE::Vec3& v) { return {v(1), v(2), v(3)}; }
    static Triple qvec() { return {QVEC(1), QVEC(2), QVEC(3)}; }
    static std::array<int, 3> sup_cell() { return {SUP_CELL(1), SUP_CELL(2), SUP_CELL(3)}; }
};

// No group is built and no cell is given, which fixes the expected texts: HKL shows no
// multiplicity, SF_HKL adds its warning and SUPERCELL shows the multipliers alone. The echo uses
// one name whichever alias was typed, so KVEC answers as QVEC.
TEST_F(HklKeywords, EveryKeywordNameReachesItsGroup) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> groups = {
        {{"HKL", "HKL_CALC", "CALC_HKL"}, info("  > HKL:   1.00  2.00  3.00")},
        {{"SF_HKL", "SFAC_HKL"},
         info("  > Structure factor calculation for :   1.00  2.00  3.00") +
             framed("   CELL parameters have to be known for structure factor calculation ...")},
        {{"QVEC", "Q_VEC", "Q_VECTOR", "KVEC", "K_VEC", "K_VECTOR", "MOD_VEC", "MODULATION_VECTOR"},
         info("  > QVEC:   1.000000  2.000000  3.000000")},
        {{"STAR_K"}, info("  > STAR_K")},
        {{"SUPERCELL"}, framed("  > SUPERCELL:  1a *  2b *  3c")},
    };
    for (const auto& [aliases, out] : groups)
        for (const char* alias : aliases) EXPECT_EQ(interpret(std::string(alias) + " 1 2 3"), out) << alias;
}

// ---- HKL ----------------------------------------------------------------------------------

TEST_F(HklKeywords, AnAbsentReflectionIsRefusedWithABellAndTheListKeepsItsState) {
    // In P 21/c the reflections 0k0 with odd k are absent through the screw axis, and h0l with odd
    // l through the glide plane. So 0 1 0 and 1 0 1 are refused, while 0 2 0 passes with
    // multiplicity 2: itself and 0 -2 0.
    build_group("P 21/c");
    KEYBOARD_SESSION = true;
    std::string out = interpret("HKL 0 1 0");
    EXPECT_EQ(out, kAbsent + "\a\n");
    EXPECT_EQ(NB_HKL, 0);
    EXPECT_EQ(interpret("HKL 0 2 0"), info("  > HKL:   0.00  2.00  0.00      mult =   2"));
    EXPECT_EQ(NB_HKL, 1);
    // A refused line leaves the list as it was, also at the prompt where a line replaces it.
    EXPECT_EQ(interpret("HKL 1 0 1"), kAbsent + "\a\n");
    EXPECT_EQ(NB_HKL, 1);
    EXPECT_EQ(triple(H(1)), (Triple{0, 2, 0}));
}

// The multiplicities can be counted by hand. 2 2 0 has three places for the zero and four sign
// choices, 3 x 4 = 12; 1 1 1 has 2 x 2 x 2 = 8 sign choices. The indices are all even or all odd,
// so the F centring lets both pass.
TEST_F(HklKeywords, WithAGroupTheEchoCarriesTheMultiplicityWithFriedelMates) {
    build_group("F m -3 m");
    KEYBOARD_SESSION = true;
    EXPECT_EQ(interpret("HKL 2 2 0"), info("  > HKL:   2.00  2.00  0.00      mult =  12"));
    EXPECT_EQ(NB_HKL, 1);
    EXPECT_EQ(triple(H(1)), (Triple{2, 2, 0}));
    // Aliases, real indices, and the echo whatever the detail setting.
    EXPECT_EQ(interpret("CALC_HKL 0.5 0 0 NO_OUT"), kAbsent + "\a\n");
    EXPECT_EQ(interpret("HKL_CALC 1 1 1 NO_OUT"), info("  > HKL:   1.00  1.00  1.00      mult =   8"));
    EXPECT_EQ(triple(H(1)), (Triple{1, 1, 1}));
}

TEST_F(HklKeywords, WithoutAGroupRealIndicesAreEchoedWithoutMultiplicity) {
    EXPECT_EQ(interpret("HKL 0.5 0 0"), info("  > HKL:   0.50  0.00  0.00"));
    // An index is printed in six columns with two decimals. -1.25 and 10.00 fit, but -100.00 needs
    // seven characters, so its field is filled with asterisks. Only the print overflows: the
    // stored index is still -100.
    EXPECT_EQ(interpret("HKL -1.25 10 -100"), info("  > HKL:  -1.25 10.00******"));
    EXPECT_EQ(NB_HKL, 2);
    EXPECT_EQ(triple(H(1)), (Triple{0.5f, 0, 0}));
    EXPECT_EQ(triple(H(2)), (Triple{-1.25f, 10, -100}));
}

TEST_F(HklKeywords, CommandFileLinesAppendWhileTypedLinesReplace) {
    for (const char* line : {"HKL 1 0 0", "HKL 0 1 0", "HKL 0 0 1"}) interpret(line);
    EXPECT_EQ(NB_HKL, 3);
    EXPECT_EQ(triple(H(1)), (Triple{1, 0, 0}));
    EXPECT_EQ(triple(H(3)), (Triple{0, 0, 1}));
    SetUp();
    KEYBOARD_SESSION = true;
    for (const char* line : {"HKL 1 0 0", "HKL 0 1 0", "HKL 0 0 1"}) interpret(line);
    EXPECT_EQ(NB_HKL, 1);
    EXPECT_EQ(triple(H(1)), (Triple{0, 0, 1}));
}

TEST_F(HklKeywords, AShortOrUnreadableLineCountsNothing) {
    interpret("HKL 1 2 3");
    struct Case {
        std::string line;
        std::string out;
    };
    // Words that are no number, 6(1) with its uncertainty and the lone slash included, give the
    // reading error and then the named word. NAN, -1000 and 0 0 0 are refused for their value
    // instead, with one framed message and no reading error.
    const std::vector<Case> cases = {
        {"HKL 1 2", framed("  Warning: 3 arguments are mandatory for HKL keyword ...")},
        {"HKL", framed("  Warning: 3 arguments are mandatory for HKL keyword ...")},
        {"HKL 1 X 3", with_named(read_error("HKL"), "HKL", "X", "the line adds nothing")},
        {"HKL 4 5 6(1)", with_named(read_error("HKL"), "HKL", "6(1)", "the line adds nothing")},
        {"HKL / 5 6", with_named(read_error("HKL"), "HKL", "/", "the line adds nothing")},
        {"HKL 4 5 NAN", framed("  !! HKL: NAN is no finite number, refused !!")},
        {"HKL -1000 5 6", framed("  !! HKL: -1000 is no Miller index (they lie within -999 to 999), refused !!")},
        {"HKL 0 0 0", framed("  > HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(interpret(c.line), c.out) << c.line;
        EXPECT_EQ(NB_HKL, 1) << c.line;
        EXPECT_EQ(triple(H(1)), (Triple{1, 2, 3})) << c.line;
        // Slot 2 must stay zero, not merely uncounted. In "HKL 4 5 6(1)" the first two indices are
        // readable, and storing them before the third is checked would leave 4 5 0 behind.
        EXPECT_EQ(triple(H(2)), (Triple{0, 0, 0})) << c.line;
    }
}

TEST_F(HklKeywords, TheListsHoldFiveHundredTriplesEach) {
    // The running index goes into h for one table and into k for the other, so slot 500 shows both
    // its position and its table. It stays below the Miller index limit of 999, so no line is
    // refused for its value.
    for (int i = 1; i <= 500; ++i) {
        interpret("HKL " + std::to_string(i) + " 0 0");
        interpret("SF_HKL 0 " + std::to_string(i) + " 0");
    }
    EXPECT_EQ(NB_HKL, 500);
    EXPECT_EQ(NB_SF_HKL, 500);
    EXPECT_EQ(interpret("HKL 1 1 1"), framed("  > Too many reflections for HKL keyword (at most 500) !"));
    EXPECT_EQ(interpret("SF_HKL 1 1 1"), framed("  > Too many reflections for SFAC_HKL keyword (at most 500) !"));
    EXPECT_EQ(NB_HKL, 500);
    EXPECT_EQ(NB_SF_HKL, 500);
    EXPECT_EQ(triple(H(500)), (Triple{500, 0, 0}));
    EXPECT_EQ(triple(H_SF_HKL(500)), (Triple{0, 500, 0}));
    // At the prompt a line replaces the list, so it is never full.
    KEYBOARD_SESSION = true;
    EXPECT_EQ(interpret("HKL 1 1 1"), info("  > HKL:   1.00  1.00  1.00"));
    EXPECT_EQ(NB_HKL, 1);
}

// The two keywords alternate over the indices 1 to 4, so a shared counter or table would show: 1
// and 3 must end in H, 2 and 4 in H_SF_HKL.
TEST_F(HklKeywords, HklAndSfHklKeepTheirOwnTables) {
    interpret("HKL 1 0 0");
    interpret("SF_HKL 2 0 0");
    interpret("HKL 3 0 0");
    interpret("SFAC_HKL 4 0 0");
    EXPECT_EQ(NB_HKL, 2);
    EXPECT_EQ(NB_SF_HKL, 2);
    EXPECT_EQ(triple(H(1)), (Triple{1, 0, 0}));
    EXPECT_EQ(triple(H(2)), (Triple{3, 0, 0}));
    EXPECT_EQ(triple(H_SF_HKL(1)), (Triple{2, 0, 0}));
    EXPECT_EQ(triple(H_SF_HKL(2)), (Triple{4, 0, 0}));
}

// ---- SF_HKL -------------------------------------------------------------------------------

TEST_F(HklKeywords, StructureFactorTriplesAreEchoedAndWarnedWithoutACell) {
    const std::string cell_warning =
        framed("   CELL parameters have to be known for structure factor calculation ...");
    EXPECT_EQ(interpret("SF_HKL 1 1 1"), info("  > Structure factor calculation for :   1.00  1.00  1.00") + cell_warning);
    EXPECT_TRUE(KEYWORD_SFAC_HKL);
    EXPECT_EQ(NB_SF_HKL, 1);
    EXPECT_EQ(NB_HKL, 0);
    interpret("CELL 5 5 5 90 90 90");
    EXPECT_EQ(interpret("SF_HKL 0.5 -2 3 NO_OUT"), info("  > Structure factor calculation for :   0.50 -2.00  3.00"));
    EXPECT_EQ(triple(H_SF_HKL(2)), (Triple{0.5f, -2, 3}));
}

TEST_F(HklKeywords, StructureFactorOptionsAreSoughtAnywhereAndSetAtEachLine) {
    struct Case {
        std::string line;
        bool friedel, scat;
    };
    // The options are matched as pieces of text, not as whole words: NO_FRIEDEL contains FRIEDEL
    // and so turns it on, and scattering counts as SCAT whatever its case. COEF sets the same flag
    // as SCAT.
    const std::vector<Case> cases = {
        {"SF_HKL 1 1 1 FRIEDEL", true, false}, {"SF_HKL 1 1 1 COEF", false, true},
        {"SF_HKL 2 0 0", false, false},        {"SF_HKL 1 1 1 SCAT FRIEDEL", true, true},
        {"SF_HKL 1 1 1 NO_FRIEDEL", true, false}, {"SFAC_HKL 1 1 1 scattering", false, true},
    };
    // Nothing is reset between the cases and their order matters: "SF_HKL 2 0 0" follows lines
    // that set each flag, so its two false values show that a line without options clears them.
    for (const Case& c : cases) {
        interpret(c.line);
        EXPECT_EQ(SFAC_HKL_FRIEDEL, c.friedel) << c.line;
        EXPECT_EQ(SFAC_HKL_SCAT, c.scat) << c.line;
    }
}

TEST_F(HklKeywords, ARefusedStructureFactorLineChangesNothing) {
    interpret("SF_HKL 1 1 1 FRIEDEL");
    EXPECT_EQ(interpret("SF_HKL 1 1"), framed("  Warning: 3 arguments are mandatory for SFAC_HKL keyword ..."));
    // This line carries COEF, yet SFAC_HKL_SCAT is still false below. Options may be taken over
    // only once the three indices have been read, or a refused line would alter the settings of
    // the earlier one.
    EXPECT_EQ(interpret("SFAC_HKL 1 A 1 COEF"), with_named(read_error("SFAC_HKL"), "SFAC_HKL", "A", "the line adds nothing"));
    EXPECT_EQ(NB_SF_HKL, 1);
    EXPECT_TRUE(SFAC_HKL_FRIEDEL);
    EXPECT_FALSE(SFAC_HKL_SCAT);
    SetUp();
    interpret("SF_HKL 1 A 1");
    EXPECT_FALSE(KEYWORD_SFAC_HKL);
    EXPECT_EQ(NB_SF_HKL, 0);
}

// ---- QVEC ---------------------------------------------------------------------------------

TEST_F(HklKeywords, QvecIsReadWithFractionsOrNumbersAndEchoed) {
    EXPECT_EQ(interpret("QVEC 1/2 0 1/3"), info("  > QVEC:   0.500000  0.000000  0.333333"));
    EXPECT_TRUE(KEYWORD_QVEC);
    // The comparison is exact, so the reader has to give the same float as the single-precision
    // division 1.0f / 3.0f, not a value rounded to the six decimals of the echo.
    EXPECT_EQ(qvec(), (Triple{0.5f, 0.0f, 1.0f / 3.0f}));
    struct Case {
        std::string line;
        Triple q;
    };
    const std::vector<Case> cases = {
        {"QVEC +1/2 -1/4 0.1", {0.5f, -0.25f, 0.1f}},
        {"QVEC 4/3 0 0", {4.0f / 3.0f, 0, 0}},
        {"Q_VEC 0.1 0.2 0.3", {0.1f, 0.2f, 0.3f}},
        {"KVEC 0 0 -1/2", {0, 0, -0.5f}},
        {"MODULATION_VECTOR 1/2 1/2 1/2 NO_OUT", {0.5f, 0.5f, 0.5f}},
        // Every fraction counts as a whole word: none takes the value of a listed one that it
        // begins like, and unlisted ones are evaluated.
        {"QVEC 1/23 0 0", {1.0f / 23.0f, 0, 0}},
        {"QVEC 10/9 -10/9 0", {10.0f / 9.0f, -10.0f / 9.0f, 0}},
        {"QVEC 1/10 3/11 -1/5", {0.1f, 3.0f / 11.0f, -0.2f}},
        {"QVEC 0.25 1/2 3", {0.25f, 0.5f, 3}},
    };
    for (const Case& c : cases) {
        interpret(c.line);
        EXPECT_EQ(qvec(), c.q) << c.line;
    }
    EXPECT_EQ(interpret("K_VECTOR 4/3 -1/7 -4"), info("  > QVEC:   1.333333 -0.142857 -4.000000"));
}

// A component beyond +-4 or not finite is refused by name, on either road of the reading; the
// vector stays as it was.
TEST_F(HklKeywords, AQvecComponentNoComputationTakesIsRefusedByName) {
    interpret("QVEC 0.1 0.2 0.3");
    const std::string beyond = " is no component of a propagation vector (they lie within -4 to 4), refused !!";
    // Two lines hold plain numbers and three also hold a fraction, which another routine reads;
    // both ways must apply the same limits. 4.01 lies just beyond the limit. The word is repeated
    // as typed, but the message says QVEC even for K_VEC.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"QVEC 4.01 0 0", "  !! QVEC: 4.01" + beyond},
        {"QVEC 1/2 0 -1E9", "  !! QVEC: -1E9" + beyond},
        {"K_VEC 0 1E30 1/2", "  !! QVEC: 1E30" + beyond},
        {"QVEC 0 0 INF", "  !! QVEC: INF is no finite number, refused !!"},
        {"QVEC 1/2 NAN 0", "  !! QVEC: NAN is no finite number, refused !!"},
    };
    for (const auto& [line, said] : cases) {
        EXPECT_EQ(interpret(line), framed(said)) << line;
        EXPECT_EQ(qvec(), (Triple{0.1f, 0.2f, 0.3f})) << line;
    }
}

TEST_F(HklKeywords, AQvecThatCannotBeReadLeavesTheVector) {
    const std::vector<std::string> lines = {
        "QVEC 1/0 0 0", "QVEC 1/2 X 0", "QVEC 1/2 0 A/3", "QVEC 1/2 0 1/2/3",
        "QVEC 1/2 0 0.5,2", "QVEC 0.1 X 0.3", "QVEC 0.1 0.2 0.3(1)",
    };
    for (const std::string& line : lines) {
        const std::string said = interpret(line);
        EXPECT_EQ(said.rfind(read_error("QVEC"), 0), 0u) << line;
        EXPECT_NE(said.find("is no number"), std::string::npos) << said;
        EXPECT_FALSE(KEYWORD_QVEC) << line;
        EXPECT_EQ(qvec(), (Triple{0, 0, 0})) << line;
    }
    interpret("QVEC 0.1 0.2 0.3");
    EXPECT_EQ(interpret("QVEC 0.5 0"), framed("  Warning: 3 arguments are mandatory for QVEC keyword ..."));
    // The first component is readable, but 1/0 refuses the whole line: the vector changes in all
    // three components or in none.
    EXPECT_EQ(interpret("QVEC 1/2 1/0 0"), with_named(read_error("QVEC"), "QVEC", "1/0", "the vector stays as it was"));
    EXPECT_EQ(qvec(), (Triple{0.1f, 0.2f, 0.3f}));
}

TEST_F(HklKeywords, TheFractionReaderAndTheSupercellTraceTheirEntryAtDebugLevelTwo) {
    test_support::TempFolder folder;
    const std::string debug = folder.file("debug.txt");
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, debug, base::OpenMode::Replace), 0);
    DEBUG_LEVEL_2 = true;
    interpret("QVEC 0.5 0 0");
    interpret("QVEC 1/2 0 0");
    interpret("SUPERCELL 1 1 1");
    // The trace is switched off before its unit is closed, so that nothing is written to a closed
    // unit, and the unit is closed before the file is read, so that the whole trace has reached
    // it.
    DEBUG_LEVEL_2 = false;
    base::close_unit(DEBUG_UNIT);
    const std::string trace = test_support::read_file(debug);
    // One entry for two QVEC lines: "0.5 0 0" is read without GET_QVEC_COORD, and the fraction in
    // "1/2 0 0" leads into it. A count of 2 would mean that plain numbers go that way too.
    EXPECT_EQ(test_support::count_of(trace, " . debug_level 2 :  routine = GET_QVEC_COORD"), 1) << trace;
    EXPECT_EQ(test_support::count_of(trace, " . debug_level 2 :  routine = WRITE_SUPERCELL"), 1) << trace;
}

// ---- STAR_K -------------------------------------------------------------------------------

TEST_F(HklKeywords, StarKRecordsTheRequestAndItsOwnRoutineOption) {
    struct Case {
        std::string line;
        bool vq;
    };
    // VQ counts only as a whole word in first place: VQX and "X VQ" leave the option off, while
    // lower case and a further argument after it make no difference.
    const std::vector<Case> cases = {
        {"STAR_K VQ", true}, {"STAR_K", false}, {"STAR_K VQX", false}, {"STAR_K X VQ", false}, {"STAR_K vq 1", true},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(interpret(c.line), info("  > STAR_K")) << c.line;
        EXPECT_TRUE(KEYWORD_STAR_K) << c.line;
        EXPECT_EQ(STAR_K_VQ_OPTION, c.vq) << c.line;
    }
    interpret("STAR_K VQ");
    interpret("STAR_K");
    EXPECT_FALSE(STAR_K_VQ_OPTION);
}

// ---- SUPERCELL ----------------------------------------------------------------------------

TEST_F(HklKeywords, SupercellMultipliersAreTruncatedAndBounded) {
    struct Case {
        std::string line;
        std::array<int, 3> m;
        std::string out;
    };
    // A multiplier is cut to its whole part and held within 1 to 64: 2.9 gives 2, 0 gives 1 and
    // 100 gives 64. -0.5 is cut to 0 and raised to 1 rather than refused as negative. 1E30 does
    // not fit an int, so the upper limit has to act before the conversion.
    const std::vector<Case> cases = {
        {"SUPERCELL 2 2 1", {2, 2, 1}, "  > SUPERCELL:  2a *  2b *  1c"},
        {"SUPERCELL 0 2.9 100", {1, 2, 64}, "  > SUPERCELL:  1a *  2b * 64c"},
        {"SUPERCELL 63.9 64 1E30", {63, 64, 64}, "  > SUPERCELL: 63a * 64b * 64c"},
        {"SUPERCELL -0.5 1 1", {1, 1, 1}, "  > SUPERCELL:  1a *  1b *  1c"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Without a cell only the multipliers are shown.
        EXPECT_EQ(interpret(c.line), framed(c.out)) << c.line;
        EXPECT_TRUE(KEYWORD_SUPERCELL) << c.line;
        EXPECT_EQ(sup_cell(), c.m) << c.line;
    }
}

TEST_F(HklKeywords, NegativeOrUnreadableMultipliersAreRefused) {
    const std::string negative = framed("  > SUPERCELL multipliers must be positive !");
    struct Case {
        std::string line;
        std::string out;
    };
    // The whole part of -2 is still negative, so the line is refused, unlike one with -0.5. The
    // PCR word on a refused line must not take effect either, which is why SUPERCELL_PCR is
    // checked along with the multipliers.
    const std::vector<Case> cases = {
        {"SUPERCELL -2 1 1", negative},
        {"SUPERCELL 1 1 -64 PCR", negative},
        {"SUPERCELL 2 X 2", with_named(read_error("SUPERCELL"), "SUPERCELL", "X", "the supercell stays as it was")},
        {"SUPERCELL 2 2", framed("  Warning: 3 arguments are mandatory for SUPERCELL keyword ...")},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(interpret(c.line), c.out) << c.line;
        EXPECT_FALSE(KEYWORD_SUPERCELL) << c.line;
        EXPECT_FALSE(SUPERCELL_PCR) << c.line;
        EXPECT_EQ(sup_cell(), (std::array<int, 3>{0, 0, 0})) << c.line;
    }
    interpret("SUPERCELL 2 2 2");
    interpret("SUPERCELL -1 2 2");
    EXPECT_TRUE(KEYWORD_SUPERCELL);
    EXPECT_EQ(sup_cell(), (std::array<int, 3>{2, 2, 2}));
}

// SUPERCELL tells the supercell's cell and leaves the model's cell as it was.
TEST_F(HklKeywords, SupercellTellsItsCellAndKeepsTheModelCell) {
    interpret("CELL 5 6 7 90 100 90");
    // Set by hand to differ from the volume that the edges and the angle give, about 206.8. The
    // expected 1200 can then only come from the stored 200 times 2 x 1 x 3.
    UNIT_CELL.VOLUME = 200.0f;
    const std::string expected = framed("  > SUPERCELL:  2a *  1b *  3c") +
                                 info("           a =        10.00000 A") + info("           b =         6.00000 A") +
                                 info("           c =        21.00000 A") + info("        alfa =        90.00000 deg.") +
                                 info("        beta =       100.00000 deg.") + info("       gamma =        90.00000 deg.") +
                                 info("      Volume =      1200.00000 A3");
    const CellMetrics_Tools::Cell_Type library = LIBRARY_CELL;
    // Run twice, because a supercell written into the model's cell would multiply again: the
    // second run would then print a = 20 instead of 10.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(interpret("SUPERCELL 2 1 3"), expected);
    EXPECT_EQ(interpret("SUPERCELL 2 1 1 NO_OUT"), "");
    const std::array<float, 6> cell = {5, 6, 7, 90, 100, 90};
    EXPECT_EQ(UNIT_CELL.PARAM, cell);
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 200.0f);
    EXPECT_EQ(LIBRARY_CELL.cell, library.cell);
    EXPECT_EQ(LIBRARY_CELL.ang, library.ang);
}

TEST_F(HklKeywords, SupercellFileOptionsStayOnceSet) {
    // The option must be a whole word, so PCRX sets nothing. Once set, PCR outlasts lines that do
    // not repeat it, and INS does not clear it, so both can stand together. The multipliers follow
    // the latest line.
    interpret("SUPERCELL 2 2 2 PCRX");
    EXPECT_FALSE(SUPERCELL_PCR);
    interpret("SUPERCELL 2 2 2 PCR");
    EXPECT_TRUE(SUPERCELL_PCR);
    EXPECT_FALSE(SUPERCELL_INS);
    interpret("SUPERCELL 1 1 2");
    EXPECT_TRUE(SUPERCELL_PCR);
    interpret("SUPERCELL 1 1 2 INS");
    EXPECT_TRUE(SUPERCELL_PCR);
    EXPECT_TRUE(SUPERCELL_INS);
    EXPECT_EQ(sup_cell(), (std::array<int, 3>{1, 1, 2}));
}

}  // namespace
