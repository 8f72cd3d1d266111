// The chemical-formula routines: blank and count insertion, the two decoders, the verification,
// the validator's form of a group, the content text and the species look-up.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mendel.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;

using test_support::info;
std::string rejected(const std::string& s) { return info("          >>> Rejected atomic species: " + s) + info(""); }
// Both the leading and the trailing blank line count, because the tests compare the whole captured
// console text. VERIF_CHEM_STRING's refusals put their own reason in front of these three lines.
const std::string kWrongInput = info("") + info("  ... Wrong input chemical formula! ...") + info("");
// Unlike kWrongInput it has no blank line in front, so two refusals in a row are expected as this
// text simply written twice.
const std::string kWrongChemical = info("   ... WRONG CHEMICAL FORMULA ...") + info("");
std::string wrong_molecular(const std::string& text) { return info("") + info(" Wrong molecular formula: " + text + " !!"); }

// One expected species: its symbol in the case the decoder should leave it, and its count per
// formula unit, before any multiplication by Z.
struct Species {
    std::string type;
    float sto;
};

// The routines under test work on global variables, so the fixture resets these around each test.
// Tests that loop over cases call MIRVANTE_INIT again themselves, since SetUp runs once per test
// and not once per case.
class ChemFormula : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }
    void TearDown() override { MIRVANTE_INIT(); }

    // A content of another origin, which a failed decoding must leave whole.
    void earlier_content() {
        // The values are chosen so that a recomputation would show: the first two species have 7
        // per formula unit but 4 in the cell, and no whole Z turns 7 into 4.
        NB_ATOMS_TYPE = 3;
        const std::vector<std::string> types = {"K", "BR", "X"};
        // The module arrays count from 1 and the vector from 0, hence the shift by one.
        for (int k = 1; k <= 3; ++k) SFAC.TYPE(k) = types[static_cast<std::size_t>(k - 1)];
        SFAC.NUMBER(1) = 4.0f;
        SFAC.NUMBER(2) = 4.0f;
        SFAC.NUMBER(3) = 9.0f;
        STO(1) = 7.0f;
        STO(2) = 7.0f;
        STO(3) = 7.0f;
        MOLECULE.CONTENT = "earlier";
        // A successful decoding clears this flag, so finding it still true afterwards shows that
        // the decoder stopped before it touched the keywords.
        KEYWORD_SFAC_UNIT = true;
        // The copies come last, once all fields are filled. They are what expect_earlier_content
        // compares with.
        saved_sfac_ = SFAC;
        saved_sto_ = STO;
    }
    // Needs earlier_content() to have run in the same test, after a reset: the reset leaves
    // KEYWORD_CHEM and KEYWORD_ZUNIT false, and a refused formula must not raise them.
    void expect_earlier_content() {
        EXPECT_EQ(NB_ATOMS_TYPE, 3);
        EXPECT_EQ(SFAC, saved_sfac_);
        EXPECT_EQ(STO, saved_sto_);
        EXPECT_EQ(MOLECULE.CONTENT, "earlier");
        EXPECT_TRUE(KEYWORD_SFAC_UNIT);
        EXPECT_FALSE(KEYWORD_CHEM);
        EXPECT_FALSE(KEYWORD_ZUNIT);
    }
    // Checks a finished decoding: species in the order given, counts per formula unit in STO, and
    // the same counts times z in SFAC.NUMBER. The text in where names the failing case, as many
    // cases share this helper.
    void expect_species(const std::vector<Species>& expected, float z, const std::string& where) {
        // A fatal check, because the loop below indexes expected by NB_ATOMS_TYPE. It leaves this
        // helper alone; the calling test goes on with its next checks.
        ASSERT_EQ(NB_ATOMS_TYPE, static_cast<int>(expected.size())) << where;
        for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
            const Species& s = expected[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(SFAC.TYPE(k), s.type) << where << " species " << k;
            EXPECT_FLOAT_EQ(STO(k), s.sto) << where << " species " << k;
            EXPECT_FLOAT_EQ(SFAC.NUMBER(k), s.sto * z) << where << " species " << k;
        }
        EXPECT_TRUE(SPECIES_OK) << where;
        EXPECT_TRUE(KEYWORD_CHEM) << where;
        EXPECT_FALSE(KEYWORD_CONT) << where;
        EXPECT_FALSE(KEYWORD_SFAC_UNIT) << where;
    }
    SFAC_RECORD saved_sfac_;
    MATH_MODULE::OneBased<float, 2000> saved_sto_;
};

// ---- NEW_DECODE_CHEM_STRING -----------------------------------------------------------------

TEST_F(ChemFormula, DecodingTurnsAFormulaIntoTheCellContent) {
    struct Case {
        const char* before;
        const char* after;
        std::vector<Species> species;
    };
    // Quotes and tildes are dropped, a blank goes between groups and a bare symbol gets the count
    // 1 (C H4 becomes C1 H4). CO2 stays one group: the look-up ignores case, so CO is found as a
    // symbol and the result is one species with count 2, not C and O2.
    const std::vector<Case> cases = {
        {"C6H12O6", "C6 H12 O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"'C6 H12 O6'", "C6 H12 O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"\"C6H12O6\"", "C6 H12 O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"C~6~H~12~O~6~", "C6 H12 O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"Fe2O3", "Fe2 O3", {{"Fe", 2}, {"O", 3}}},
        {"C H4", "C1 H4", {{"C", 1}, {"H", 4}}},
        {"C0.5 H2", "C0.5 H2", {{"C", 0.5f}, {"H", 2}}},
        {"CO2", "CO2", {{"CO", 2}}},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        // Both flags are raised beforehand, so that expect_species, which wants them false, proves
        // that the decoding itself clears them.
        KEYWORD_CONT = true;
        KEYWORD_SFAC_UNIT = true;
        test_support::ConsoleCapture console;
        std::string text = c.before;
        NEW_DECODE_CHEM_STRING(text);
        EXPECT_EQ(text, c.after) << c.before;
        expect_species(c.species, 1.0f, c.before);
        // No Z was given, so the decoder must settle on one formula unit per cell and mark Z as
        // known.
        EXPECT_TRUE(KEYWORD_ZUNIT) << c.before;
        EXPECT_FLOAT_EQ(Z_UNIT, 1.0f) << c.before;
        EXPECT_FALSE(FRIEDIF_CALC) << c.before;
        EXPECT_EQ(console.text(), "") << c.before;
    }
    // Reads the content left by the last case, CO2, so it depends on that case staying at the end
    // of the list.
    EXPECT_EQ(MOLECULE.CONTENT, " CO     2.00");
}

TEST_F(ChemFormula, AKnownZMultipliesTheFormulaAndFriedifIsAskedForByWordOrP4P) {
    // Z has to be known before the decoding, as the cell numbers are worked out there: with Z 4,
    // H12 gives 12 x 4 = 48 while STO keeps 12.
    KEYWORD_ZUNIT = true;
    Z_UNIT = 4.0f;
    std::string text = "C6H12O6";
    NEW_DECODE_CHEM_STRING(text);
    expect_species({{"C", 6}, {"H", 12}, {"O", 6}}, 4.0f, "Z 4");
    EXPECT_FLOAT_EQ(SFAC.NUMBER(2), 48.0f);
    EXPECT_FLOAT_EQ(Z_UNIT, 4.0f);
    // The content text shows the atoms of the cell and not of the formula unit: 6 x 4 = 24 for C
    // and for O.
    EXPECT_EQ(MOLECULE.CONTENT, " C    24.00 H    48.00 O    24.00");

    // Drops the Z of 4 from the first part; the next formula is expected with a factor of 1.
    MIRVANTE_INIT();
    // The word friedif is a request and not a group: it vanishes from the text and sets
    // FRIEDIF_CALC. The formula comes back in capitals here, whereas Fe2O3 without the word keeps
    // its case.
    text = "fe2o3 friedif";
    NEW_DECODE_CHEM_STRING(text);
    EXPECT_EQ(text, "FE2 O3");
    expect_species({{"FE", 2}, {"O", 3}}, 1.0f, "friedif");
    EXPECT_TRUE(FRIEDIF_CALC);

    MIRVANTE_INIT();
    // In this mode the calculation is asked for without the word in the text.
    P4P_MODE = true;
    text = "H2O";
    NEW_DECODE_CHEM_STRING(text);
    EXPECT_TRUE(FRIEDIF_CALC);
}

TEST_F(ChemFormula, AnUnknownSymbolIsSplitForTheNextCallAndTheContentWaits) {
    struct Case {
        const char* before;
        const char* after_first;
        std::vector<Species> second;
    };
    // NA, CL and the like are symbols, but NaCl, CH and NO are not, so the first call cannot take
    // them as one species. It rewrites the text instead, NaCl to Na1_Cl1, and leaves the decoding
    // to a second call.
    const std::vector<Case> cases = {
        {"NaCl", "Na1_Cl1", {{"Na", 1}, {"Cl", 1}}},
        {"CH4", "C1_H4", {{"C", 1}, {"H", 4}}},
        {"NO3", "N1_O3", {{"N", 1}, {"O", 3}}},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        earlier_content();
        test_support::ConsoleCapture console;
        std::string text = c.before;
        NEW_DECODE_CHEM_STRING(text);
        EXPECT_EQ(text, c.after_first) << c.before;
        // With SPECIES_OK false and the text changed, the caller has to call again. Until then the
        // earlier content must still stand, which is checked between the two calls.
        EXPECT_FALSE(SPECIES_OK) << c.before;
        expect_earlier_content();
        // Has to be given the text as the first call left it, since the split is kept nowhere else
        // that the test relies on.
        NEW_DECODE_CHEM_STRING(text);
        expect_species(c.second, 1.0f, c.before);
        EXPECT_EQ(console.text(), "") << c.before;
    }
    // A longer unknown symbol is split after its first two characters.
    std::string text = "CHN2";
    // CHN2 becomes CH1_N2 and not C1_H1_N2: one call makes one split, and CH is still no symbol
    // afterwards.
    NEW_DECODE_CHEM_STRING(text);
    EXPECT_EQ(text, "CH1_N2");
}

TEST_F(ChemFormula, FormulasThatCannotBeDecodedLeaveTheEarlierContentWhole) {
    struct Case {
        const char* before;
        const char* after;
        std::string messages;
    };
    // The failures come at different stages: an unknown symbol that is too short to split (no
    // message), a leading count, a count that is no number, and 21 groups where 20 are allowed. In
    // each of them the text must come back as it was.
    const std::vector<Case> cases = {
        {"Q2", "Q2", ""},
        {"2H2O", "2H2O", kWrongChemical},
        {"C6 H1.2.3", "C6 H1.2.3", wrong_molecular("C6 H1.2.3")},
        // The count of the first group was read before the second failed.
        {"C6 H2 O1.1.1", "C6 H2 O1.1.1", wrong_molecular("C6 H2 O1.1.1")},
        // More groups than a decoding reads.
        {"H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1", "H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1",
         info("") + info(" Too many groups in the molecular formula (at most 20): H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 H1 "
                         "H1 H1 H1 H1 H1 H1 H1 H1 H1 !!")},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        earlier_content();
        // Raised beforehand, so that a false value afterwards can come from the decoder alone.
        SPECIES_OK = true;
        test_support::ConsoleCapture console;
        std::string text = c.before;
        NEW_DECODE_CHEM_STRING(text);
        EXPECT_EQ(text, c.after) << c.before;
        EXPECT_EQ(console.text(), c.messages) << c.before;
        // The flag is not looked at for the leading count. The std::string makes this a comparison
        // of characters; two const char pointers would compare addresses.
        if (c.before != std::string("2H2O")) {
            EXPECT_FALSE(SPECIES_OK) << c.before;
        }
        expect_earlier_content();
        // Nothing changes on later calls either.
        NEW_DECODE_CHEM_STRING(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST_F(ChemFormula, BlankAndCountInsertion) {
    struct Case {
        const char* before;
        const char* after;
        int n;
    };
    // The number n counts the groups that end in a count, so C H4 gives 1 and not 2. A blank is
    // put in after a count even where one already stands, which is why the spaced formula comes
    // back with double blanks.
    for (const Case& c : std::vector<Case>{{"C6H12O6", "C6 H12 O6", 3},
                                           {"C6 H12 O6", "C6  H12  O6", 3},
                                           {"C H4", "C H4", 1},
                                           {"Fe2O3", "Fe2 O3", 2}}) {
        // The routine works within the length of the text it gets, so the padding to 64 is the
        // room for the inserted blanks.
        std::string text = base::pad(c.before, 64);
        int n = 0;
        INSERT_BLANK(text, n);
        EXPECT_EQ(text, base::pad(c.after, 64)) << c.before;
        EXPECT_EQ(n, c.n) << c.before;
    }
    // The text keeps its length: what the blanks push out is lost.
    std::string tight = "C6H12O6";
    // Seven characters need nine with the two blanks, so the last two, O6, fall off the end. The
    // count still reports all 3 groups.
    int n = 0;
    INSERT_BLANK(tight, n);
    EXPECT_EQ(tight, "C6 H12 ");
    EXPECT_EQ(n, 3);

    test_support::ConsoleCapture console;
    std::string refused = base::pad("2H2O", 64);
    // A start value that no count of this text could give, to show that a refusal leaves n alone.
    n = 7;
    INSERT_BLANK(refused, n);
    EXPECT_EQ(refused, base::pad("2H2O", 64));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(console.text(), kWrongChemical);

    // The count says how many groups to keep: the blanks go, missing counts become 1, and groups
    // past the count are dropped (C H N O with 2 gives C1H1). A count above the number of groups
    // does no harm, and 0 gives a blank text.
    for (const auto& [before, count, after] : std::vector<std::tuple<const char*, int, const char*>>{
             {"C H4", 2, "C1H4"}, {"C H N O", 4, "C1H1N1O1"}, {"C H N O", 2, "C1H1"}, {"N Ac L", 3, "N1Ac1L1"},
             {"C6 H12", 5, "C6H12"}, {"HH", 0, ""}}) {
        std::string text = base::pad(before, 64);
        INSERT_1(text, count);
        EXPECT_EQ(text, base::pad(after, 64)) << before << " " << count;
    }
}

// ---- DECODE_CHEM_STRING -------------------------------------------------------------------

TEST_F(ChemFormula, TheCifDecoderTakesAnySymbolAndTheCallersGroupCount) {
    struct Case {
        const char* text;
        int n;
        const char* after;
        int n_after;
        std::vector<Species> species;
    };
    // No symbol is looked up here, so CH4 is one species CH with 4 atoms and C_a is accepted.
    // Unlike in NEW_DECODE_CHEM_STRING, a bare symbol counts as 1 without the text gaining a 1. A
    // glued formula passed as 1 group is counted again, and n comes back as 3.
    const std::vector<Case> cases = {
        {"C6 H12 O6", 3, "C6 H12 O6", 3, {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"C H4", 2, "C H4", 2, {{"C", 1}, {"H", 4}}},
        {"C6H12O6", 1, "C6 H12 O6", 3, {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"Fe", 1, "Fe", 1, {{"Fe", 1}}},
        {"CH4", 1, "CH4", 1, {{"CH", 4}}},
        {"C_a2 H~4", 2, "C_a2 H4", 2, {{"C_a", 2}, {"H", 4}}},
        // The caller counted FRIEDIF as a group: the groups are counted again without it.
        {"C6 H12 O6 FRIEDIF", 4, "C6 H12 O6", 3, {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"C6H12O6 friedif", 2, "C6 H12 O6", 3, {{"C", 6}, {"H", 12}, {"O", 6}}},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        test_support::ConsoleCapture console;
        std::string text = c.text;
        int n = c.n;
        DECODE_CHEM_STRING(text, n);
        EXPECT_EQ(text, c.after) << c.text;
        EXPECT_EQ(n, c.n_after) << c.text;
        expect_species(c.species, 1.0f, c.text);
        EXPECT_EQ(console.text(), "") << c.text;
    }
    // Holds because the last case carries the word friedif; the reset before each case clears what
    // earlier ones left.
    EXPECT_TRUE(FRIEDIF_CALC);

    MIRVANTE_INIT();
    earlier_content();
    {
        test_support::ConsoleCapture console;
        std::string text = "C6 H1.2.3";
        int n = 2;
        DECODE_CHEM_STRING(text, n);
        EXPECT_EQ(console.text(), wrong_molecular("C6 H1.2.3"));
        EXPECT_FALSE(SPECIES_OK);
        expect_earlier_content();
    }
    // Refused by the blank insertion and again by the group scan.
    test_support::ConsoleCapture console;
    std::string text = "2H2O";
    int n = 1;
    DECODE_CHEM_STRING(text, n);
    EXPECT_EQ(console.text(), kWrongChemical + kWrongChemical);
    // No reset stands between the two failures, so this is still the content set before the first
    // one, now having outlived both.
    expect_earlier_content();
}

// A structure file's formula is read as a typed one is (a group in parentheses counts its
// species once, a count after it multiplies them; CH4 is C and H4) and taken only when every
// species is an element; at the first that is not, the refusal is said and the content stays
// whole.
TEST_F(ChemFormula, AStructureFileFormulaWithASpeciesNoTableHoldsIsRefusedWhole) {
    // A multiplied group adds to what is already there: in the alum, O is 4 x 2 + 1 x 12 = 20 and
    // H is 2 x 12 = 24. Species stand in the order of their first appearance, and a count may
    // begin with its decimal point (H.47).
    const std::vector<std::pair<const char*, std::vector<Species>>> taken = {
        {"C10.50 H10 N2", {{"C", 10.5f}, {"H", 10}, {"N", 2}}},
        {"CH4", {{"C", 1}, {"H", 4}}},
        {"(Sr0.7 Y0.3) Co O2.62", {{"Sr", 0.7f}, {"Y", 0.3f}, {"Co", 1}, {"O", 2.62f}}},
        {"K Al (S O4)2 (H2 O)12", {{"K", 1}, {"Al", 1}, {"S", 2}, {"O", 20}, {"H", 24}}},
        {"'(F1.53 H.47) Ba(SO4)2'", {{"F", 1.53f}, {"H", 0.47f}, {"Ba", 1}, {"S", 2}, {"O", 8}}},
    };
    for (const auto& [formula, species] : taken) {
        MIRVANTE_INIT();
        test_support::ConsoleCapture console;
        std::string text = formula;
        // Nothing is counted beforehand on this path. On return n holds the number of distinct
        // species, 5 for the alum, and not the number of groups in the text.
        int n = 0;
        EXPECT_TRUE(TAKE_CIF_FORMULA(text, n, CifFormulaRoad::structure)) << formula;
        EXPECT_EQ(n, static_cast<int>(species.size())) << formula;
        expect_species(species, 1.0f, formula);
        EXPECT_EQ(console.text(), "") << formula;
    }
    // A species no table holds, a group left open, closed twice or empty: refused by name.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"C10.50 F2 N3.50 Xx", ": incorrect atomic symbol !!!"},
        {"Qq C", ": incorrect atomic symbol !!!"},
        {"(Qq) C", ": incorrect atomic symbol !!!"},
        {"(Sr0.7 Y0.3 Co O2.62", "a group that no \")\" closes"},
        {"Sr0.7 Y0.3) Co O2.62", "a group closed that no \"(\" opened"},
        {"()2 Co", "a group without an element symbol"},
    };
    for (const auto& [formula, said] : refused) {
        MIRVANTE_INIT();
        earlier_content();
        test_support::ConsoleCapture console;
        std::string text = formula;
        int n = 0;
        MACROS_MODULE::GET_NB_COL(text, n);
        EXPECT_FALSE(TAKE_CIF_FORMULA(text, n, CifFormulaRoad::structure)) << formula;
        EXPECT_FALSE(SPECIES_OK) << formula;
        EXPECT_TRUE(test_support::holds(console.text(), said)) << console.text();
        expect_earlier_content();
    }
}

// ---- Verification -------------------------------------------------------------------------

// The letters-only stage of the legacy check, as it prepares a text.
TEST_F(ChemFormula, TheLettersOnlyStagePreparesTheText) {
    // Letters are taken greedily from the left: NACL gives N, then Ac, and the L that is left is
    // dropped, where VERIF_CHEM_STRING reads Na and Cl. Texts with a digit or a hyphen are no
    // letters-only words and keep their symbols, gaining blanks at most.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"CHNO", "C1H1N1O1"}, {"C", "C1"},           {"CL", "CL1"},       {"NACL", "N1Ac1"},
        {"CHCO", "C1H1Co1"},  {"Q", ""},             {"HH", ""},          {"NQX", "N1"},
        {"HCL", "H1C1"},      {" CHNO", " CHNO1"},   {"C6H12O6", " C6H12O6"}, {"C-H4", " C1 H4"},
        {"AMGN", "Am1"},      {"ACEU", "Ac1"},
    };
    for (const auto& [text, prepared] : cases) {
        MIRVANTE_INIT();
        ATOMIC_LABEL_DEFINED = false;
        std::string t = text;
        // Captures the messages to keep them off the console; this test compares the text alone.
        test_support::ConsoleCapture quiet;
        VERIF_CHEM_STRING_1(t);
        EXPECT_EQ(t, prepared) << text;
    }
}

// A typed formula is read whole into the content, or refused with its part named and nothing
// decoded: symbols in their case as written, a run in one case as symbols of two letters where
// the table has them (said when it could be read otherwise), species written twice summed.
TEST_F(ChemFormula, VerificationReadsATypedFormulaWholeOrRefusesIt) {
    const std::string note = "  > ";
    struct Case {
        const char* text;
        const char* formula;  // the text afterwards; empty: as before
        std::string messages;
        std::vector<Species> species;  // empty: nothing decoded
    };
    const auto incorrect = [](const std::string& s) { return info("") + info("   !!! " + s + ": incorrect atomic symbol !!!"); };
    const auto said = [](const std::string& s) { return info("") + info("   !!! " + s + " !!!"); };
    // Repeated species are summed at their first place: CH3CH2OH has C 1 + 1 = 2 and H 3 + 2 + 1 =
    // 6. Nested factors multiply: in Ba(S(O2)2)2 O, O is 2 x 2 x 2 + 1 = 9. The limit applies
    // after multiplying, so C20000 in a group taken 6 times, 120000, is refused.
    const std::vector<Case> cases = {
        {"CHNO", "C1 H1 N1 O1", "", {{"C", 1}, {"H", 1}, {"N", 1}, {"O", 1}}},
        {"C", "C1", "", {{"C", 1}}},
        {"CL", "Cl1", "", {{"Cl", 1}}},
        {"NACL", "Na1 Cl1", "", {{"Na", 1}, {"Cl", 1}}},
        {"NaCl", "Na1 Cl1", "", {{"Na", 1}, {"Cl", 1}}},
        {"NaN3", "Na1 N3", "", {{"Na", 1}, {"N", 3}}},
        {"CHCO", "C1 H1 Co1", info("  > CHCO read as C H Co (symbols written in their case are read as written)"),
         {{"C", 1}, {"H", 1}, {"Co", 1}}},
        {"CO2", "Co2", info("  > CO read as Co (symbols written in their case are read as written)"), {{"Co", 2}}},
        {"C O2", "C1 O2", "", {{"C", 1}, {"O", 2}}},
        {"Q", "", incorrect("Q") + kWrongInput, {}},
        {"HH", "H2", "", {{"H", 2}}},
        {"HCL", "H1 Cl1", "", {{"H", 1}, {"Cl", 1}}},
        {" CHNO", "C1 H1 N1 O1", "", {{"C", 1}, {"H", 1}, {"N", 1}, {"O", 1}}},
        {"C6H12O6", "C6 H12 O6", "", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"CH4", "C1 H4", "", {{"C", 1}, {"H", 4}}},
        {"C H4 O", "C1 H4 O1", "", {{"C", 1}, {"H", 4}, {"O", 1}}},
        {"C_H4", "C1 H4", "", {{"C", 1}, {"H", 4}}},
        {"C-H4", "C1 H4", "", {{"C", 1}, {"H", 4}}},
        {"'C~6~H~12~O~6~'", "C6 H12 O6", "", {{"C", 6}, {"H", 12}, {"O", 6}}},
        {"C0.5 H2", "C0.5 H2", "", {{"C", 0.5f}, {"H", 2}}},
        {"H2O H2", "H4 O1", "", {{"H", 4}, {"O", 1}}},
        {"CH3CH2OH", "C2 H6 O1", "", {{"C", 2}, {"H", 6}, {"O", 1}}},
        {"CL1 Cl2", "Cl3", "", {{"Cl", 3}}},
        {"   ", "", kWrongInput, {}},
        {"C-4 H2", "", said("C -4: no number of atoms in the formula unit (0 to 99999.99)") + kWrongInput, {}},
        {"C6 H 12 O6", "", said("12: a count without its element symbol (C6 H12 O6)") + kWrongInput, {}},
        {"2H2O", "", said("2: a count without its element symbol (C6 H12 O6)") + kWrongInput, {}},
        {"NaN", "", said("NaN: no number, no formula") + kWrongInput, {}},
        {"C200000 H5", "", said("C 200000: no number of atoms in the formula unit (0 to 99999.99)") + kWrongInput, {}},
        {"C6 H1.2.3", "", said("H1.2.3: its count is no number") + kWrongInput, {}},
        // A group in parentheses counts its species once, a count after it multiplies them.
        {"Fe(CN)6", "Fe1 C6 N6", "", {{"Fe", 1}, {"C", 6}, {"N", 6}}},
        {"(SO4)2", "S2 O8", "", {{"S", 2}, {"O", 8}}},
        {"(Sr0.7 Y0.3) Co O2.62", "Sr0.7 Y0.3 Co1 O2.62", "", {{"Sr", 0.7f}, {"Y", 0.3f}, {"Co", 1}, {"O", 2.62f}}},
        {"Ba(S(O2)2)2 O", "Ba1 S2 O9", "", {{"Ba", 1}, {"S", 2}, {"O", 9}}},
        {"Fe(CN6", "", said("(CN6: a group that no \")\" closes ((SO4)2)") + kWrongInput, {}},
        {"FeCN)6", "", said("): a group closed that no \"(\" opened ((SO4)2)") + kWrongInput, {}},
        {"Fe()6", "", said("(): a group without an element symbol ((SO4)2)") + kWrongInput, {}},
        {"Fe(CN)1.2.3", "", said("(CN)1.2.3: its count is no number") + kWrongInput, {}},
        {"(C20000 H)6", "", said("C 20000 x 6: no number of atoms in the formula unit (0 to 99999.99)") + kWrongInput, {}},
        {"Fe[CN]6", "", said("[: no part of a formula (element symbols and their counts, C6 H12 O6)") + kWrongInput, {}},
        {"cO", "", said("cO: a symbol begins with a capital letter (Na Cl, NaCl)") + kWrongInput, {}},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        test_support::ConsoleCapture console;
        std::string text = c.text;
        VERIF_CHEM_STRING(text);
        EXPECT_EQ(console.text(), c.messages) << c.text;
        // An empty species list marks a refusal, after which the state must be as the reset left
        // it. The text is not compared on this branch.
        if (c.species.empty()) {
            EXPECT_FALSE(KEYWORD_CHEM) << c.text;
            EXPECT_EQ(NB_ATOMS_TYPE, 0) << c.text;
        } else {
            EXPECT_EQ(text, c.formula) << c.text;
            expect_species(c.species, 1.0f, c.text);
        }
    }
}

// With Z known, the atoms a count puts in the cell are held to what a content holds.
TEST_F(ChemFormula, ACountIsHeldToTheAtomsOfTheCell) {
    KEYWORD_ZUNIT = true;
    Z_UNIT = 4.0f;
    test_support::ConsoleCapture console;
    // 30000 alone is within the limit, but 30000 x 4 = 120000 atoms in the cell is not. The
    // message still names the count as typed.
    std::string text = "C30000 H5";
    VERIF_CHEM_STRING(text);
    EXPECT_EQ(console.text(), info("") + info("   !!! C 30000: no number of atoms in the formula unit (0 to 99999.99) !!!") +
                                  kWrongInput);
    EXPECT_FALSE(KEYWORD_CHEM);
}

TEST_F(ChemFormula, AFailedFormulaAfterADecodedOneIsReportedAndChangesNothing) {
    std::string text = "C6H12O6";
    VERIF_CHEM_STRING(text);
    ASSERT_TRUE(KEYWORD_CHEM);
    // Local copies serve here because expect_earlier_content wants KEYWORD_CHEM false, while after
    // a decoded formula it must stay true.
    const SFAC_RECORD content = SFAC;
    const std::string content_text = MOLECULE.CONTENT;

    for (const char* failing : {"C-4", "2H2O", "Q"}) {
        test_support::ConsoleCapture console;
        text = failing;
        VERIF_CHEM_STRING(text);
        const std::string out = console.text();
        // The reason in front differs from text to text, so the end of the output is what is
        // compared.
        EXPECT_EQ(out.substr(out.size() - kWrongInput.size()), kWrongInput) << failing;
        EXPECT_TRUE(KEYWORD_CHEM) << failing;
        EXPECT_EQ(NB_ATOMS_TYPE, 3) << failing;
        EXPECT_EQ(SFAC, content) << failing;
        EXPECT_EQ(MOLECULE.CONTENT, content_text) << failing;
    }
}

TEST_F(ChemFormula, ALongLettersOnlyWordIsCheckedAsItsFirst32Letters) {
    const std::string first_32 = "CHNOSPFIBKVWUYCHNOSPFIBKVWUYCHNO";
    std::string word = first_32;
    std::string messages;
    {
        test_support::ConsoleCapture console;
        VERIF_CHEM_STRING_1(word);
        messages = console.text();
    }
    test_support::ConsoleCapture console;
    // Eight more letters, starting with Q, which is no symbol: had they been read, the prepared
    // text or the messages would differ.
    std::string longer = first_32 + "QQQQXXXX";
    VERIF_CHEM_STRING_1(longer);
    EXPECT_EQ(longer, word);
    EXPECT_EQ(console.text(), messages);
    EXPECT_EQ(messages.find("Q"), std::string::npos);
}

// A typed formula that the inserted blanks and counts make longer than 64 characters keeps
// all its groups.
TEST_F(ChemFormula, InsertedBlanksNeverPushAGroupOut) {
    // Twenty groups in 46 characters; the 19 blanks between them make 65, one more than 64, so a
    // fixed length of 64 would cut into the last group.
    std::string text = "C1H2N3O4S5P6F7I8B9K1V2W3U4Y5Na6Mg7Al8Si9Ca1Ti2";
    // This one fits at 63 characters but reaches 65 once C and Ti get their count of 1.
    std::string spaced = "C H2 N3 O4 S5 P6 F7 I8 B9 K1 V2 W3 U4 Y5 Na6 Mg7 Al8 Si9 Ca1 Ti";
    ASSERT_LE(spaced.size(), 64u);
    VERIF_CHEM_STRING(text);
    EXPECT_EQ(NB_ATOMS_TYPE, 20);
    EXPECT_EQ(SFAC.TYPE(20), "Ti");
    EXPECT_FLOAT_EQ(STO(20), 2.0f);
    // Runs on the content of the first formula without a reset. Ti going from 2 to 1 shows that
    // the new formula replaced the old one and was not added to it.
    VERIF_CHEM_STRING(spaced);
    EXPECT_EQ(NB_ATOMS_TYPE, 20);
    EXPECT_EQ(SFAC.TYPE(1), "C");
    EXPECT_FLOAT_EQ(STO(1), 1.0f);
    EXPECT_EQ(SFAC.TYPE(20), "Ti");
    EXPECT_FLOAT_EQ(STO(20), 1.0f);
}

TEST_F(ChemFormula, ExcludingSpeciesFromASpacedWord) {
    std::string text = base::pad("N A C L", 64);
    std::vector<std::string> type = {"N", "A", "C", "L"};
    int nb = 4;
    {
        test_support::ConsoleCapture console;
        // Positions count from 1, so 2 is the A. It is no symbol alone but makes Ac with the C
        // after it: the two are joined in the text and in the list, nb falls from 4 to 3, and the
        // A is reported.
        EXCLUDE_SPECIES(text, 2, nb, "0", "rejected", type);
        EXPECT_EQ(base::trim(text), "N Ac L");
        EXPECT_EQ(nb, 3);
        EXPECT_EQ(type, (std::vector<std::string>{"N", "Ac", "L"}));
        EXPECT_EQ(console.text(), rejected("A"));
    }
    test_support::ConsoleCapture console;
    // Goes on from the state the first call left. The L at position 3 is removed from the text and
    // the list, this time without a message.
    EXCLUDE_SPECIES(text, 3, nb, "1", "rejected", type);
    EXPECT_EQ(base::trim(text), "N Ac");
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(type, (std::vector<std::string>{"N", "Ac"}));
    EXPECT_EQ(console.text(), "");
}

// ---- The validator's form, the content text, the look-up ----------------------------------

TEST_F(ChemFormula, ACountOfOneIsLeftOutForTheValidator) {
    // The 1 becomes a blank, so the length stays the same. It must be the whole count, standing
    // right after a letter: H11, C21 and O0.1 also end in 1 but keep it, as does a 1 without a
    // symbol.
    for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
             {"C1", "C "}, {"Cl1", "Cl "}, {"H11", "H11"}, {"C21", "C21"}, {"O0.1", "O0.1"}, {"Fe2", "Fe2"},
             {"N1.5", "N1.5"}, {"C", "C"}, {"1", "1"}, {base::pad("C1", 16), base::pad("C", 16)}, {"    ", "    "}}) {
        std::string s = before;
        ADAPT_STRING_TO_CHECKCIF(s);
        EXPECT_EQ(s, after) << before;
    }
}

TEST_F(ChemFormula, SpeciesLookUp) {
    // Case and trailing blanks do not matter, a leading blank does. NO and CH are not found, which
    // is why the decoder splits NO3 and CH4.
    for (const auto& [species, found] : std::vector<std::pair<std::string, bool>>{
             {"C", true}, {"cl", true}, {"Fe  ", true}, {"D", true}, {"NO", false}, {"N", true}, {"Q", false},
             {"", false}, {"        ", false}, {" C", false}, {"CH", false}}) {
        // Starts as the opposite of the expected answer, so the routine has to set it both when it
        // finds the species and when it does not.
        bool ok = !found;
        VERIF_ATOMIC_SPECIES(species, ok);
        EXPECT_EQ(ok, found) << "'" << species << "'";
    }
}

}  // namespace
