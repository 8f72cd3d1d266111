// The composition, density, void and absorption routines run in-process on a cell content and
// cell set by hand: species identification, compound classes, F(000), the Z estimate, the
// transmission report, the Friedif estimate and the void estimate, with the faults mended
// (negative Friedif residues, the X-ray Friedif total under a neutron beam, capacities,
// points drawn in oblique cells, symmetry images, unknown radii and cross sections, missing
// wavelength, zero denominators, the tin word, blank symbols).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "src/cif_writing.h"
#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "base/Random.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/neutrons_mod.h"
#include "tests/base/output_lines.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::in_order;

// CIF_BLOCK_WRITER is a plain function pointer, so the recorder cannot carry state of its own and
// its keys have to land in a variable of namespace scope. SetUp empties it for each test. A test
// that wants the keys of a later step alone clears it again itself.
std::vector<std::string> g_cif_keys;
void record_cif(std::string_view key) { g_cif_keys.emplace_back(key); }

// Puts the two leading blanks of a console line in front of the expected text, so the expectations
// below show the text as the routines compose it.
std::string line(const std::string& text) { return "  " + text; }

// One row of a cell content. The number counts atoms in the whole cell, not in the formula unit:
// glucose with Z = 4 is entered as C 24, H 48, O 24.
struct Species {
    std::string type;
    float number;
};

class CompositionTest : public test_support::AppTest {
protected:
    // Holds the writer that was installed before the test, so that TearDown can put back that very
    // one.
    void (*kept_writer_)(std::string_view) = nullptr;
    void SetUp() override {
        // The base fixture is set up first, and the changes made here come on top of it. TearDown
        // goes the other way round: it undoes these changes and only then calls the base.
        AppTest::SetUp();
        g_cif_keys.clear();
        kept_writer_ = CIF_BLOCK_WRITER;
        CIF_BLOCK_WRITER = &record_cif;
        // Switched off for the length of a test. TearDown sets it to true outright, not to a
        // remembered value, unlike the CIF writer.
        VOIDS_CLOCK_SEED = false;
    }
    void TearDown() override {
        CIF_BLOCK_WRITER = kept_writer_;
        VOIDS_CLOCK_SEED = true;
        AppTest::TearDown();
    }
    // The cell content, atoms per cell, with Z formula units per cell.
    void content(const std::vector<Species>& species, float z = 1.0f) {
        // The program's arrays count from 1 and the vector from 0, hence the i - 1 below. NUM_ATOM
        // is not touched here, so the slots of an earlier content stay in place until
        // ATOMIC_IDENTIFICATION runs. A test that changes the content must therefore identify it
        // again before any routine that reads the slots.
        NB_ATOMS_TYPE = static_cast<int>(species.size());
        for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
            SFAC.TYPE(i) = species[static_cast<std::size_t>(i - 1)].type;
            SFAC.NUMBER(i) = species[static_cast<std::size_t>(i - 1)].number;
            // Count per formula unit: 24 carbons with z = 4 give 6. As z is a divisor it must not
            // be zero, and a test that needs Z = 0 sets Z_UNIT afterwards.
            STO(i) = SFAC.NUMBER(i) / z;
        }
        Z_UNIT = z;
        // The cast drops a fractional part. The whole-number Z is a variable of its own, and a
        // later change of Z_UNIT does not reach it.
        Z_UNIT_INT = static_cast<int>(z);
        KEYWORD_ZUNIT = true;
    }
    void cell(std::array<float, 6> p) {
        // The parameters go in before the call: CREATE_CELL_OBJECT takes no argument and has just
        // the global cell to work from.
        UNIT_CELL.PARAM = p;
        CREATE_CELL_OBJECT();
        KEYWORD_CELL = true;
    }
};

// ---- Species identification and labels -----------------------------------------------

TEST_F(CompositionTest, SpeciesAreFoundWithoutRegardToCaseAndDeuteriumHasItsOwnSlot) {
    // The list mixes leading blanks, a lower-case symbol and hydrogen given twice. Each entry gets
    // a slot of its own, so both hydrogens read 1, and deuterium goes to 201 instead of sharing
    // slot 1.
    content({{" C", 1}, {"h", 1}, {" O", 1}, {"Cl", 1}, {"D", 1}, {"H", 1}});
    ATOMIC_IDENTIFICATION("");
    EXPECT_TRUE(SPECIES_IDENTIFIED);
    EXPECT_TRUE(ATOMIC_IDENTIFICATION_OK);  // one flag under both names
    const std::vector<int> slots = {6, 1, 8, 17, 201, 1};
    // The stored types lose their blanks but keep their case: \" C\" becomes \"C\", while \"h\"
    // stays \"h\".
    const std::vector<std::string> types = {"C", "h", "O", "Cl", "D", "H"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(NUM_ATOM(i), slots[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(SFAC.TYPE(i), types[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(console(), "");

    // With no species there is nothing that could fail, so an empty content counts as identified.
    content({});
    ATOMIC_IDENTIFICATION("");
    EXPECT_TRUE(SPECIES_IDENTIFIED);
}

TEST_F(CompositionTest, AnUnknownOrBlankSymbolIsReportedAndStopsTheIdentification) {
    struct Case {
        std::string symbol, caller, shown;
        bool notice;
    };
    const std::vector<Case> cases = {{"Xx", "", "Xx", false},
                                     {"Xx", "chemical_formula_sum", "Xx", true},
                                     // A blank symbol would meet the blank slots beyond the elements.
                                     {"", "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + "/" + c.caller);
        content({{"C", 1}, {"O", 1}, {c.symbol, 1}, {"H", 1}});
        // Marker values. If slot 3 still holds 77 after the call, the unknown symbol wrote no
        // slot, not even a zero.
        NUM_ATOM(3) = 77;
        NUM_ATOM(4) = 78;
        // Identification strips the blanks of the types it reaches, so a blank that survives in
        // the fourth type shows that the loop ended at the third.
        SFAC.TYPE(4) = " H";
        ATOMIC_IDENTIFICATION(c.caller);
        EXPECT_FALSE(SPECIES_IDENTIFIED);
        // The species ahead of the bad symbol keep the slots they were given; nothing is rolled
        // back.
        EXPECT_EQ(NUM_ATOM(2), 8);
        EXPECT_EQ(NUM_ATOM(3), 77);
        EXPECT_EQ(SFAC.TYPE(4), " H");  // not reached
        std::string expected;
        // The line about the value under analysis appears for the caller \"chemical_formula_sum\"
        // and is absent for an empty caller. It comes before the complaint.
        if (c.notice) expected += test_support::info("") + line("   ... Analysing \"chemical_formula_sum\" value ...\n");
        expected += test_support::info("") + line("   !!! " + c.shown + ": incorrect atomic symbol !!!\n");
        EXPECT_EQ(console(), expected);
    }
}

TEST_F(CompositionTest, AnUnknownSymbolWithACifReflectionFileStopsTheProgram) {
    content({{"Xx", 1}});
    HKL_FILE_CIF = true;
    // The stop is an exception, which lets the test go on and read the console. The three messages
    // must be out before the throw, or they would be lost with it.
    EXPECT_THROW(ATOMIC_IDENTIFICATION(""), base::ProgramStop);
    EXPECT_TRUE(in_order(console(), {line("   !!! Xx: incorrect atomic symbol !!!"),
                                     line("   !!! Please check molecular formula in CIF file !!!"),
                                     line("   !!! MIRVANTE will be stopped !!!")}));
}

TEST_F(CompositionTest, MoreSpeciesThanElementSlotsAreAllIdentified) {
    std::vector<Species> many;
    // Even i gives carbon. Species numbers start at 1, so species 249 is i = 248, a carbon, and
    // species 250 is i = 249, an iron. 250 entries run past slot 201, the deuterium slot, so the
    // species loop cannot be bounded by the element table.
    for (int i = 0; i < 250; ++i) many.push_back({i % 2 == 0 ? "C" : "Fe", 1});
    content(many);
    ATOMIC_IDENTIFICATION("");
    EXPECT_TRUE(SPECIES_IDENTIFIED);
    EXPECT_EQ(NUM_ATOM(249), 6);
    EXPECT_EQ(NUM_ATOM(250), 26);
}

TEST_F(CompositionTest, SpeciesNamesComeFromTheLeadingLettersOfTheLabel) {
    struct Case {
        std::string label, cut, species;
    };
    // The label is cut at its first character that is not a letter, and the remainder is looked up
    // whole. \"Fe1A\" gives \"Fe\", \"1C\" gives nothing, and \"Water\" is not shortened to find
    // tungsten. Case does not matter to the lookup, so \"CA1\" is calcium.
    const std::vector<Case> cases = {{"C12", "C", "Carbon"},   {"Fe1A", "Fe", "Iron"},     {"CA1", "CA", "Calcium"},
                                     {"D1", "D", "Deuterium"}, {"Ow1", "Ow", ""},          {"1C", "", ""},
                                     {"H", "H", "Hydrogen"},   {"Water", "Water", ""}};
    for (const Case& c : cases) {
        // The label is both input and output, so each case works on a copy. The \"?\" shows that
        // an unknown label really sets the species to empty text and does not leave it as it was.
        std::string label = c.label, species = "?";
        GET_SPECIES_FROM_LABEL(label, species);
        EXPECT_EQ(label, c.cut) << c.label;
        EXPECT_EQ(species, c.species) << c.label;
    }
}

// ---- Compound class -------------------------------------------------------------------

TEST_F(CompositionTest, CompoundClassesFollowTheElementsPresent) {
    struct Case {
        std::vector<std::string> types;
        std::string expected;
    };
    // A single metal is named, while several give the word \"metal\": Cu with O is \"Copper
    // oxyde\", K with Cu and Cl is \"metal chloride\". Hydrogen beside copper and oxygen turns the
    // result into a mineral, but deuterium in the same place does not. With carbon, hydrogen and
    // nitrogen present the copper is named even when zinc comes first in the list.
    const std::vector<Case> cases = {
        {{"Cu", "O"}, "Copper oxyde"},
        {{"Fe", "C"}, "Iron carbide"},
        {{"K", "Cu", "Cl"}, "metal chloride"},
        {{"Cu", "O", "H"}, "Copper mineral"},
        {{"Cu", "B", "O"}, "Copper oxy-boride"},
        {{"Cu", "Zn"}, "mineral"},
        {{"Cu", "D", "O"}, "Copper oxyde"},
        // Tin counts as a metal: its word only names the anion when no other word applies.
        {{"Sn", "O"}, "Tin oxyde"},
        {{"Cu", "Sn", "O"}, "metal oxyde"},
        {{"Cu", "Sn", "Ga"}, "metal stanide"},
        {{}, "molecular"},
        {{"C", "H", "N", "O"}, "organic"},
        {{"Na", "Cl"}, "molecular"},
        {{"H", "O"}, "molecular"},
        {{"Cu", "C", "H", "N", "O"}, "molecular Copper complex"},
        {{"Zn", "C", "H", "Cu", "N"}, "molecular Copper complex"},
    };
    for (const Case& c : cases) {
        std::vector<Species> s;
        for (const std::string& t : c.types) s.push_back({t, 1});
        content(s);
        // The class is worked out from the identified species, so each content is identified anew
        // before the call.
        ATOMIC_IDENTIFICATION("");
        // A marker, so that a class left over from the previous case cannot pass for a result.
        COMPOUND_TYPE = "?";
        GET_COMPOUND_TYPE();
        EXPECT_EQ(COMPOUND_TYPE, c.expected) << c.expected;
    }
}

// ---- Molecular weight report ----------------------------------------------------------

TEST_F(CompositionTest, LabelsShowWholeOrTwoDecimalCountsAndAnOverlongFormulaKeepsWholeLabels) {
    // Z is 1 here, so the counts per formula equal the counts given. 5.5 is shown with two
    // decimals, while 6.005 lies close enough to a whole number to be shown as 6.
    content({{"H", 5.5f}, {"Fe", 0.25f}, {"C", 12.5f}, {"O", 6.005f}, {"N", 1.0f}});
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    EXPECT_EQ(MOLECULE.FORMULA, "H5.50 Fe0.25 C12.50 O6 N1");

    // A count of 1200 turns the whole carbon label into a lone \"?\", without its letters, so that
    // no shortened number can be misread. The labels after it still follow.
    content({{"C", 1200}, {"H", 1}});
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    EXPECT_EQ(MOLECULE.FORMULA, "? H1");

    // Fourteen labels of four characters: thirteen with their blanks make 64 characters.
    std::vector<Species> many;
    // Thirteen labels take 13 x 4 + 12 = 64 characters, which just fits. The fourteenth would make
    // 14 x 4 + 13 = 69, so Rh12 is dropped whole and the message gives 13 as the last species
    // kept.
    const std::vector<std::string> symbols = {"Cu", "Fe", "Zn", "Co", "Ni", "Mn", "Cr", "Ti", "Mo", "Ag", "Au", "Pt",
                                              "Pd", "Rh"};
    for (const std::string& s : symbols) many.push_back({s, 12});
    content(many);
    ATOMIC_IDENTIFICATION("");
    // Reading the console also empties it. This call throws away earlier output, so the count
    // below covers this report alone.
    console();
    MOLECULAR_WEIGHT();
    EXPECT_EQ(MOLECULE.FORMULA, "Cu12 Fe12 Zn12 Co12 Ni12 Mn12 Cr12 Ti12 Mo12 Ag12 Au12 Pt12 Pd12");
    EXPECT_EQ(count_of(console(), line("  !! Formula text longer than 64 characters: cut after species 13 !!")), 1);
}

TEST_F(CompositionTest, ResultsAndCifItemsDoNotDependOnTheDetailSwitch) {
    cell({10, 11, 12, 90, 95, 90});
    // Per formula unit this is C12 H10 N2 O Br, with 72 + 10 + 14 + 8 + 35 = 139 electrons. The
    // atoms other than hydrogen are counted per cell: 48 + 8 + 4 + 4 = 64.
    content({{"C", 48}, {"H", 40}, {"N", 8}, {"O", 4}, {"Br", 4}}, 4.0f);
    KEYWORD_ACTA = true;
    // The switch governs printing alone. The electrons, the heavy atom flag, the class and the CIF
    // items must come out even when the console stays empty.
    DETAILS_ON_SCREEN = false;
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    EXPECT_EQ(console(), "");
    EXPECT_EQ(MOLECULE.NB_ELECTRONS, 139);
    EXPECT_TRUE(HEAVY_ATOM);
    EXPECT_EQ(NB_ATOMS_NO_H, 64);
    EXPECT_EQ(COMPOUND_TYPE, "organic");
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"CHEMICAL_INFORMATION", "CHEMICAL_2"}));
    // A second run must start its atom count from zero; one that went on adding would give 128.
    MOLECULAR_WEIGHT();
    EXPECT_EQ(NB_ATOMS_NO_H, 64);

    // With neutrons bromine is no heavy atom.
    BEAM_TYPE = "neutrons";
    // The flag was true from the X-ray run, so the routine has to clear it actively when the beam
    // changes.
    MOLECULAR_WEIGHT();
    EXPECT_FALSE(HEAVY_ATOM);
}

TEST_F(CompositionTest, TheTableFollowsTheBeamAndAnotherBeamKeepsOnlyTheSummary) {
    // The longest scattering length is that of copper, 7.718 fm, and the second line printed is
    // 0.1 x 7.718 x 0.75 = 0.579.
    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    BEAM_TYPE = "neutrons";
    KEYWORD_ACTA = true;
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    std::string out = console();
    EXPECT_TRUE(in_order(out, {line("    Atom    Species          Z      Atomic weight   Stoechiometry*     Normalized stoechio.    "
                                    "Mass (g/mol)          b        N*b      N*b^2     % N*b^2    % atomic    % weight"),
                               line("    Max. of scattering length =  7.718"), line("    0.1*scatt_max *0.75=  0.579")}))
        << out;
    EXPECT_FALSE(test_support::holds(out, "Total number of electrons"));

    // Electrons: the summary, F(000) and the CIF items, no table.
    g_cif_keys.clear();
    // Any beam text other than the two that have a table of their own is meant here. The weight is
    // 63.546 + 15.999 = 79.55 and F(000) counts electrons over the cell: 4 x (29 + 8) = 148.
    BEAM_TYPE = "electrons";
    MOLECULAR_WEIGHT();
    out = console();
    EXPECT_TRUE(in_order(out, {line("     . Molecular weight:    79.55 g/mol"), line("     . F000 =    148.0 e-")})) << out;
    EXPECT_FALSE(test_support::holds(out, "Atom    Species"));
    EXPECT_FALSE(test_support::holds(out, "Z_max"));
    // The F(000) item comes ahead of the two chemistry items, since it is written while the report
    // is still being built.
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"F000", "CHEMICAL_INFORMATION", "CHEMICAL_2"}));
}

TEST_F(CompositionTest, ZeroZZeroWeightsAndZeroScatteringGiveMessagesOrZeroPercentages) {
    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    ATOMIC_IDENTIFICATION("");
    // Set after content(), which divides by z. The counts per formula stay finite, and the zero is
    // met by MOLECULAR_WEIGHT itself.
    Z_UNIT = 0.0f;
    MOLECULE.FORMULA = "before";
    MOLECULAR_WEIGHT();
    EXPECT_EQ(console(), line("  !! Z must be positive for the molecular weight report !!\n"));
    // The old formula survives, so the refusal comes before any result is overwritten.
    EXPECT_EQ(MOLECULE.FORMULA, "before");

    // No atoms at all: every percentage is 0.00, not a division by zero.
    content({{"Cu", 0}, {"O", 0}}, 4.0f);
    // The species are valid and Z is positive, so the report runs to its end. It is the totals
    // that are zero, and each share would be 0/0 without a check on its denominator.
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    const std::string out = console();
    EXPECT_EQ(out.find("NaN"), std::string::npos) << out;
    EXPECT_TRUE(test_support::holds(out, "  0.00        0.00        0.00\n")) << out;
}

// ---- Friedif --------------------------------------------------------------------------

TEST_F(CompositionTest, FriedifOfGlucoseForCuMoAndCrWhateverTheBeam) {
    // Glucose, C6 H12 O6 per formula unit; the X-ray total of the estimate whatever the beam.
    for (const std::string beam : {"x-rays", "neutrons"}) {
        SCOPED_TRACE(beam);
        BEAM_TYPE = beam;
        content({{"C", 24}, {"H", 48}, {"O", 24}}, 4.0f);
        FRIEDIF_CALC = true;
        // A marker that no estimate can produce, so that the final value must have been stored by
        // this run.
        FRIEDIF_VALUE = -1;
        ATOMIC_IDENTIFICATION("");
        MOLECULAR_WEIGHT();
        const std::string out = console();
        EXPECT_TRUE(in_order(out, {line("   * Cu radiation"),
                                   line("    Atom           Cu_Fp      Cu_Fpp  Cu_N*Fpp^2    Cu_N*Z*Fpp          Cu_Y"),
                                   line("      Friedif =   35"), line("   * Mo radiation"), line("      Friedif =    6"),
                                   line("   * Cr radiation"), line("      Friedif =   80"),
                                   line("   Friedif = 20000.*SQRT(Total_Y) / (N*Z*Fpp + N*Z^2)")}))
            << out;
        // The three radiations are evaluated in the order Cu, Mo, Cr and each stores its result
        // over the one before. The value of chromium, 80, is the one that remains.
        EXPECT_EQ(FRIEDIF_VALUE, 80);
    }
}

TEST_F(CompositionTest, OneSpeciesGivesFriedifZeroAndAnUntabulatedSpeciesEndsTheReport) {
    // A single species leaves a rounding residue of either sign, never a square root of it.
    for (const std::string symbol : {"Fe", "C", "Br"}) {
        content({{symbol, 4}}, 4.0f);
        FRIEDIF_CALC = true;
        ATOMIC_IDENTIFICATION("");
        MOLECULAR_WEIGHT();
        // One zero for each of the three radiations. With a single species the terms of Total_Y
        // cancel, and rounding can leave a tiny negative remainder whose square root would be NaN.
        EXPECT_EQ(count_of(console(), line("      Friedif =    0")), 3) << symbol;
        EXPECT_EQ(FRIEDIF_VALUE, 0);
    }

    // A marker for the run with deuterium: its species has a slot, but no Delta_Fp or Delta_Fpp,
    // so no estimate may replace the 55. FRIEDIF_CALC is still on from the loop above.
    FRIEDIF_VALUE = 55;
    KEYWORD_ACTA = true;
    content({{"C", 4}, {"D", 4}, {"O", 4}}, 4.0f);
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {line("  . Values of Delta_Fp and Delta_Fpp not tabulated for: D")}));
    EXPECT_FALSE(test_support::holds(out, "radiation"));
    EXPECT_EQ(FRIEDIF_VALUE, 55);
    // The F(000) item has gone out by the time the missing values are noticed. The two chemistry
    // items come later in the report and are not reached.
    EXPECT_EQ(g_cif_keys, std::vector<std::string>{"F000"});  // no chemistry items
}

TEST_F(CompositionTest, InP4pModeOnlyTheSourceRadiationIsEvaluated) {
    content({{"C", 24}, {"H", 48}, {"O", 24}}, 4.0f);
    FRIEDIF_CALC = true;
    KEYWORD_READ_P4P = true;
    // The source number follows the order of evaluation, Cu, Mo, Cr, so 2 is molybdenum and the
    // stored value is its 6, not the 80 left after a full run.
    FRIEDIF_SOURCE = 2;
    ATOMIC_IDENTIFICATION("");
    MOLECULAR_WEIGHT();
    std::string out = console();
    EXPECT_FALSE(test_support::holds(out, "Cu radiation"));
    EXPECT_TRUE(test_support::holds(out, "Mo radiation"));
    EXPECT_FALSE(test_support::holds(out, "Cr radiation"));
    EXPECT_EQ(FRIEDIF_VALUE, 6);
    // Source 0 matches none of the radiations: no block is printed, yet the closing formula line
    // still is.
    FRIEDIF_SOURCE = 0;
    MOLECULAR_WEIGHT();
    out = console();
    EXPECT_FALSE(test_support::holds(out, "radiation"));
    EXPECT_TRUE(test_support::holds(out, "Friedif = 20000."));
}

// ---- F(000) ---------------------------------------------------------------------------

TEST_F(CompositionTest, F000OfBenzeneForXraysAndNeutrons) {
    // The X-ray sum is 24 x 6 + 24 x 1 = 168 electrons, of which hydrogen gives 24, and 24 / 168
    // is 14.29 %.
    content({{"C", 24}, {"H", 24}}, 4.0f);
    ATOMIC_IDENTIFICATION("");
    NEUTRONS_DATA::ensure_neutron_data();
    KEYWORD_ACTA = true;
    F000_CALCULATION("X");
    EXPECT_FLOAT_EQ(F000, 168.0f);
    EXPECT_EQ(console(), test_support::info("") + line("     . F000                            =    168.0 e-\n") +
                             line("     . Hydrogen part     F000_H        =     24.0 e-\n") +
                             line("     . Hydrogen contrast F000_H / F000 =    14.29%\n") + test_support::info(""));
    F000_CALCULATION("neutrons");
    // The lengths are 6.646 fm for carbon and -3.739 fm for hydrogen, so 24 x (6.646 - 3.739) =
    // 69.768. The hydrogen part is negative, but the contrast is printed as a positive percentage.
    // It can pass 100 % because the two parts partly cancel.
    EXPECT_NEAR(F000, 69.768f, 1e-3f);
    EXPECT_EQ(console(), test_support::info("") + line("     . F000                            =     69.8 fm\n") +
                             line("     . Hydrogen part     F000_H        =    -89.0 fm\n") +
                             line("     . Hydrogen contrast F000_H / F000 =   127.57%\n") + test_support::info(""));
    // Lower-case "x" takes the neutron sum.
    F000_CALCULATION("x");
    EXPECT_NEAR(F000, 69.768f, 1e-3f);
    console();
    // Each call writes the item again, whatever the beam; nothing guards against repeats.
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"F000", "F000", "F000"}));

    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    ATOMIC_IDENTIFICATION("");
    F000_CALCULATION("X");
    // Without hydrogen the report shrinks to one line in the short layout, with neither a hydrogen
    // part nor a contrast.
    EXPECT_EQ(console(), test_support::info("") + line("     . F000 =    148.0 e-\n") + test_support::info(""));

    // A zero F(000) has no hydrogen contrast.
    content({{"H", 6}, {"C", -1}}, 1.0f);
    // Six hydrogens give 6 electrons and minus one carbon gives -6, so the sum is exactly zero
    // while the hydrogen part is not. The negative count serves no other purpose than to reach
    // that denominator.
    ATOMIC_IDENTIFICATION("");
    F000_CALCULATION("X");
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, "F000_H        =      6.0 e-")) << out;
    EXPECT_FALSE(test_support::holds(out, "contrast")) << out;
}

// A species of no element row ("Xx" after a carbon, its slot one an earlier content left: 77)
// reads no row of the table: the weight and electrons are the carbon's, the species said; the
// F(000) of either beam and mu are partial, said, and none is kept.
TEST_F(CompositionTest, ASpeciesOfNoTableRowIsLeftOutOfEverySumAndSaid) {
    cell({5, 6, 7, 90, 90, 90});
    content({{"C", 1}, {"Xx", 1}}, 1.0f);
    // Stands for a slot left over from an earlier content. Identification stops at \"Xx\" without
    // writing its slot, so the later routines must not take 77 for the element of this species.
    NUM_ATOM(2) = 77;
    ATOMIC_IDENTIFICATION("");
    EXPECT_FALSE(SPECIES_IDENTIFIED);
    console();
    // The report goes on even though identification failed, and each sum passes over the unknown
    // species: 12.011 and 6 electrons are one carbon.
    MOLECULAR_WEIGHT();
    EXPECT_NEAR(MOLECULE.WEIGHT, 12.011f, 1e-3f);
    EXPECT_EQ(MOLECULE.NB_ELECTRONS, 6);
    std::string out = console();
    EXPECT_EQ(count_of(out, line("  !! Xx: not in the element table: left out of the molecular weight, electrons and "
                                 "composition !!")),
              1)
        << out;
    for (const char* beam : {"X", "neutrons"}) {
        F000_CALCULATION(beam);
        // The partial sum is printed in the message, but the variable is set to zero so that no
        // later step can take it for the F(000) of the crystal.
        EXPECT_EQ(F000, 0.0f) << beam;
    }
    out = console();
    EXPECT_TRUE(test_support::holds(out, "   >> F000: 6.0 e- is a partial F(000), without Xx (not in the element table): "
                                         "no F(000) of the crystal is given"))
        << out;
    EXPECT_TRUE(test_support::holds(out, " fm is a partial F(000), without Xx (no scattering length tabulated)")) << out;
    WAVELENGTH_MODULE::ANODE_KNOWN = true;
    // Selects the second target and clears the other six. The targets are in the order Ag, Mo, Cu,
    // Ni, Co, Fe, Cr, so this is molybdenum.
    for (int i = 1; i <= 7; ++i) WAVELENGTH_MODULE::X_TARGET(i).selected = i == 2;
    // Must come before the absorption step: mu is the sum of atoms per cm3 times cross section,
    // and this call fills in the atoms per cm3.
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
    out = console();
    EXPECT_TRUE(test_support::holds(out, "   !! Xrays cross section not tabulated for Xx (not in the element table) !!")) << out;
    EXPECT_TRUE(test_support::holds(out, " cm-1 is a partial mu, without Xx (no cross section tabulated)")) << out;
    EXPECT_EQ(ABSORPTION_MU, 0.0f);
}

// ---- Densities and the Z estimate -----------------------------------------------------

TEST_F(CompositionTest, ZEstimateTakesTheIntegerPartPlusOne) {
    UNIT_CELL.VOLUME = 1000.0f;
    // The weight for which 0.90345 x volume / weight is 4, here about 225.86. Z is the integer
    // part of that quotient plus one, so 200 gives 4.52 and Z = 5, 250 gives 3.61 and Z = 4, and
    // an exact 4 still goes up to 5. It is not a rounding up.
    const float exactly_four = 0.90345f * 1000.0f / 4.0f;
    struct Case {
        float weight, z;
    };
    for (const Case& c : {Case{200.0f, 5.0f}, Case{250.0f, 4.0f}, Case{exactly_four, 5.0f}}) {
        content({{"C", 6}, {"H", 6}}, 1.0f);
        // content() has just set this flag, and it is cleared so that the check below shows the
        // estimate setting it.
        KEYWORD_ZUNIT = false;
        MOLECULE.WEIGHT = c.weight;
        ESTIMATE_ZUNIT();
        EXPECT_EQ(Z_UNIT, c.z) << c.weight;
        // The estimate changes Z_UNIT but leaves the whole-number copy at the 1 that content()
        // stored. Code that reads the copy after an estimate sees the old value.
        EXPECT_EQ(Z_UNIT_INT, 1);
        // The counts in the cell are rebuilt from the formula and the new Z: 6 per formula times 5
        // gives 30, which also shows in the content text.
        EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 6.0f * c.z);
        EXPECT_TRUE(KEYWORD_ZUNIT);
    }
    EXPECT_TRUE(test_support::holds(MOLECULE.CONTENT, "30.00")) << MOLECULE.CONTENT;
    EXPECT_EQ(console(), "");

    // A zero weight is a zero divisor in the estimate. The call must leave Z at the 5 of the last
    // case and just print the message.
    MOLECULE.WEIGHT = 0.0f;
    ESTIMATE_ZUNIT();
    EXPECT_EQ(Z_UNIT, 5.0f);
    EXPECT_EQ(console(), line("  !! Cell volume or formula weight is zero: density not computed !!\n"));
}

TEST_F(CompositionTest, DensityUsesTheIntegerZAndRefusesAZeroVolume) {
    cell({4.6837f, 3.4226f, 5.1288f, 90, 99.54f, 90});
    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    KEYWORD_ACTA = true;
    ATOMIC_IDENTIFICATION("");
    ATOMIC_DENSITY_CALCULATION();
    // The cell holds about 81.08 A3, and 4 atoms over 81.08e-24 cm3 give 4.933e22 per cm3. The
    // tolerance of 1e18 is about 2 parts in 100000, which leaves room for float rounding.
    EXPECT_NEAR(NB_AT(1), 4.9334e22f, 1e18f);
    // The density needs the formula weight and the number of atoms other than hydrogen, and both
    // come from this report. Its output is dropped by the next line.
    MOLECULAR_WEIGHT();
    console();
    DENSITY_CALCULATION();
    // 4 x 79.545 g/mol over 81.08 A3 gives 6.517 g/cm3. The mean volume in the report is 81.08 / 8
    // = 10.135 A3.
    EXPECT_NEAR(MOLECULE.DENSITY, 6.517f, 5e-4f);
    EXPECT_EQ(console(), test_support::info("") +
                             line("   >> Density (g/cm3)                                     =     6.517\n") +
                             line("   >> Number of atoms in the unit cell (H atoms excluded) =     8\n") +
                             line("   >> Mean atomic volume (H atoms excluded)               =    10.135 A3\n") +
                             test_support::info(""));
    EXPECT_EQ(g_cif_keys.back(), "CRYSTAL_DENSITY");

    g_cif_keys.clear();
    UNIT_CELL.VOLUME = 0.0f;
    // A marker: on a zero volume the density routine leaves the old value alone and writes no CIF
    // item.
    MOLECULE.DENSITY = 1.5f;
    DENSITY_CALCULATION();
    EXPECT_EQ(MOLECULE.DENSITY, 1.5f);
    EXPECT_EQ(console(), line("  !! Cell volume or formula weight is zero: density not computed !!\n"));
    EXPECT_TRUE(g_cif_keys.empty());
    ATOMIC_DENSITY_CALCULATION();
    // Here the result is zeroed, while the density above is kept. The two routines treat a zero
    // volume differently, so a caller cannot expect one rule for both.
    EXPECT_EQ(NB_AT(1), 0.0f);
}

// ---- Absorption -----------------------------------------------------------------------

TEST_F(CompositionTest, TransmissionsFromTheCrystalSizeAndTheTransmissionTable) {
    // mu is held in cm-1 and the crystal size in mm, so the exponent uses a tenth of mu: 10 cm-1
    // is 1 mm-1.
    ABSORPTION_MU = 10.0f;
    KEYWORD_SIZE = true;
    // The sizes are deliberately out of order. The smallest transmission belongs to the longest
    // path, exp(-0.3) = 0.7408, and the largest to the shortest, exp(-0.1) = 0.9048, so the
    // extremes must be searched for and not taken by position.
    CRYSTAL.SIZE = {0.20f, 0.10f, 0.30f};
    WRITE_MU("no");
    EXPECT_FLOAT_EQ(ABSORPTION_TMIN, std::exp(-0.3f));
    EXPECT_FLOAT_EQ(ABSORPTION_TMAX, std::exp(-0.1f));
    EXPECT_EQ(console(), test_support::info(" ") + line("   > mu:     10.00000 cm-1\n") +
                             line("              1.00000 mm-1\n") + test_support::info("") +
                             line("    . Min of transmission (for x =   0.3000 mm) =     0.7408\n") +
                             line("    . Max of transmission (for x =   0.1000 mm) =     0.9048\n"));

    // With the size switched off, the output that follows comes from the table of path lengths. At
    // 2 mm-1 the two rows are exp(-0.2) = 0.8187 and exp(-1) = 0.3679.
    KEYWORD_SIZE = false;
    ABSORPTION_MU = 20.0f;
    KEYWORD_TRANSMISSION = true;
    NB_DIM_TRANSMISSION = 2;
    DIM_TRANSMISSION(1) = 0.1f;
    DIM_TRANSMISSION(2) = 0.5f;
    WRITE_MU("no");
    const auto row = [](const std::string& x, const std::string& t) {
        return line(std::string(10, ' ') + x + std::string(20, ' ') + t);
    };
    EXPECT_TRUE(in_order(console(), {line("      dimension (mm)             transmission coefficient"),
                                     row(" 0.1000", "    0.8187"), row(" 0.5000", "    0.3679")}));
}

TEST_F(CompositionTest, TheRelativeCorrectionNoteAndTheCifSectionsOfOneAnode) {
    ABSORPTION_MU = 10.0f;
    KEYWORD_SIZE = true;
    CRYSTAL.SIZE = {0.10f, 0.20f, 0.30f};
    KEYWORD_ACTA = true;
    // Tmin in the note is not the one from the crystal size: it is Tmax times this ratio, 0.9048 x
    // 0.85 = 0.7691.
    SADABS.T_RATIO = 0.85f;
    // Two device references ask for the one SADABS section once.
    REF_APEX = true;
    REF_D8VMO = true;
    // \"yes\" adds the source of the cross sections at the end of the output; \"no\" leaves it
    // out.
    WRITE_MU("yes");
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"ABSORPTION", "SADABS", "TMIN", "TMAX"}));
    EXPECT_TRUE(in_order(console(), {line("   Tmax and Tmin values correspond to EXPECTED values calculated from crystal size."),
                                     line("   'relative-correction-factor'. In such a case, Tmax should be given as"),
                                     line("    Tmin = Tmax *   0.8500 =   0.7691"),
                                     line("  Xrays total interaction cross sections values (in barns) are extracted from:")}));
}

// The cross sections are tabulated at the anode lines only: at another wavelength the mu at
// each of the seven lines is listed for the user to choose a radiation, said to be at the
// lines, then one line says no mu is known; the CIF sections are written unknown, with no
// anode's values, and no transmission is kept. The values of CuO (tenorite's cell) are the
// tabulated cross sections over the cell volume: Ag 134.59, Mo 257.15, Cu 284.85 ... Cr 843.61.
TEST_F(CompositionTest, AWavelengthOfNoAnodeLineListsTheAnodeLinesAndGivesNoMu) {
    cell({4.6837f, 3.4226f, 5.1288f, 90, 99.54f, 90});
    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    KEYWORD_ACTA = true;
    KEYWORD_SIZE = true;
    KEYWORD_WAVE = true;
    CRYSTAL.SIZE = {0.10f, 0.20f, 0.30f};
    REF_X2S = true;
    WAVELENGTH = 1.0f;
    // Results as an earlier run could have left them. They must be cleared, or the mu of another
    // wavelength would pass for that of this crystal.
    ABSORPTION_MU = 12.0f;
    ABSORPTION_TMIN = ABSORPTION_TMAX = 0.5f;
    WAVELENGTH_MODULE::ANODE_KNOWN = false;
    for (int i = 1; i <= 7; ++i) WAVELENGTH_MODULE::X_TARGET(i).selected = false;
    ATOMIC_IDENTIFICATION("");
    // mu at a line is a sum of atoms per cm3 times cross section, so the listing too depends on
    // this call.
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
    const std::string out = console();
    const std::string said = line("   >> MU: the tables hold X-ray cross sections at the anode K-alpha1 lines only (Ag Mo Cu "
                                  "Ni Co Fe Cr): no mu is known at 1.00000 A");
    EXPECT_EQ(count_of(out, said), 1) << out;
    EXPECT_TRUE(in_order(out, {line("   >> MU at the seven anode K-alpha1 lines (Ag Mo Cu Ni Co Fe Cr), to choose a "
                                    "radiation: not at the wavelength in use (1.00000 A), and none is written as the "
                                    "crystal's mu"),
                               line("      ----  Wavelength Ka_Ag =    0.55942 A"), line("   > mu:    134.59329 cm-1"),
                               line("      ----  Wavelength Ka_Mo =    0.70932 A"), line("   > mu:    257.15399 cm-1"),
                               line("      ----  Wavelength Ka_Cu =    1.54059 A"), line("   > mu:    284.85507 cm-1"),
                               line("      ----  Wavelength Ka_Ni =    1.65805 A"),
                               line("      ----  Wavelength Ka_Co =    1.78919 A"),
                               line("      ----  Wavelength Ka_Fe =    1.93631 A"),
                               line("      ----  Wavelength Ka_Cr =    2.28988 A"),
                               line("   > mu:    843.61310 cm-1"), said}))
        << out;
    // The ordered check gives the mu of four lines only. Counting the blocks makes sure that each
    // of the seven lines has exactly one and that no further mu is printed for the wavelength in
    // use.
    int blocks = 0;
    for (const std::string& l : test_support::lines_of(out)) blocks += l.find("> mu:") != std::string::npos;
    EXPECT_EQ(blocks, 7) << out;
    EXPECT_FALSE(test_support::holds(out, "Tmax and Tmin values correspond")) << out;
    // The transmission items are still written although no transmission is known, and the SADABS
    // section comes from the device flag set above.
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"F000", "ABSORPTION", "SADABS", "TMIN", "TMAX"}));
    EXPECT_EQ(ABSORPTION_MU, 0.0f);
    EXPECT_EQ(ABSORPTION_TMIN, 0.0f);
    EXPECT_EQ(ABSORPTION_TMAX, 0.0f);
    // Walking through the seven lines must not leave one of their wavelengths behind in place of
    // the user's.
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.0f);

    // Without detailed output the listing, a block of the report, is not printed; the line is.
    DETAILS_ON_SCREEN = false;
    ABSORPTION_CALCULATION();
    const std::string quiet = console();
    // The sentence is a result and not a detail, so it has to reach the console even when the
    // listing is switched off.
    EXPECT_EQ(count_of(quiet, said), 1) << quiet;
    EXPECT_FALSE(test_support::holds(quiet, "Wavelength Ka_")) << quiet;
}

TEST_F(CompositionTest, NoMolybdenumStandsForAnotherWavelengthAndTheHeaderBlock) {
    cell({4.6837f, 3.4226f, 5.1288f, 90, 99.54f, 90});
    content({{"Cu", 4}, {"O", 4}}, 4.0f);
    KEYWORD_BEAM = true;
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.0f;
    WAVELENGTH_MODULE::ANODE_KNOWN = false;
    ATOMIC_IDENTIFICATION("");
    ATOMIC_DENSITY_CALCULATION();
    console();
    ABSORPTION_CALCULATION();
    const std::string out = console();
    // Header lines have a fixed width of 52 characters, filled up with blanks. The text passed in
    // must not be longer, since the unsigned subtraction would wrap to a huge count.
    auto header = [&](const std::string& t) { return line(t + std::string(52 - t.size(), ' ')); };
    EXPECT_TRUE(in_order(out, {header("         Absorption coefficient calculation  (mu)"),
                               header("         ----------------------------------------"), header("              mu = Si Ni.siT"),
                               header("         with:   Ni: number of atoms i/cm3"),
                               header("                siT: Total interaction cross section"),
                               line("      ----  Wavelength Ka_Ag =    0.55942 A"),
                               line("   >> MU: the tables hold X-ray cross sections at the anode K-alpha1 lines only (Ag Mo "
                                    "Cu Ni Co Fe Cr): no mu is known at 1.00000 A")}))
        << out;
    // The beam keyword's molybdenum stand-in is gone: the seven lines are listed as without it.
    EXPECT_FALSE(test_support::holds(out, "Molybdenum")) << out;
    EXPECT_EQ(count_of(out, line("      ----  Wavelength Ka_Mo =    0.70932 A")), 1) << out;
    // The user's wavelength and the unknown anode both stay as they were. Neither may be replaced
    // by those of a listed line.
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.0f);
    EXPECT_FALSE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_EQ(ABSORPTION_MU, 0.0f);

    // At the Mo line itself: that anode's mu.
    WAVELENGTH = 0.70932f;
    // The anode is recognised from the wavelength alone: ANODE_KNOWN was false until this call,
    // which finds the match and sets it. The result equals the Mo entry of the listing, 257.154
    // cm-1.
    ABSORPTION_CALCULATION();
    EXPECT_TRUE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_NEAR(ABSORPTION_MU, 257.154f, 1e-3f);

    // A beam of another kind: the header and nothing else, mu kept.
    console();
    // With both beam flags off no branch computes or clears anything, so the mu of the Mo line is
    // still there afterwards.
    BEAM_X_RAYS = false;
    BEAM_NEUTRONS = false;
    ABSORPTION_CALCULATION();
    EXPECT_FALSE(test_support::holds(console(), "Incident beam"));
    EXPECT_NEAR(ABSORPTION_MU, 257.154f, 1e-3f);
}

// A species without a cross section: told, and the sum of the others said partial and not
// kept as the crystal's mu.
TEST_F(CompositionTest, AnUntabulatedCrossSectionMakesAPartialMu) {
    // A volume of 1000 A3 keeps the numbers simple: barn per A3 is cm-1, so 20.72 cm-1 from four
    // copper atoms means a cross section of 5180 barns.
    cell({10, 10, 10, 90, 90, 90});
    content({{"Cu", 4}, {"Es", 1}}, 1.0f);
    KEYWORD_ACTA = true;
    KEYWORD_SIZE = true;
    CRYSTAL.SIZE = {0.10f, 0.20f, 0.30f};
    WAVELENGTH_MODULE::ANODE_KNOWN = true;
    for (int i = 1; i <= 7; ++i) WAVELENGTH_MODULE::X_TARGET(i).selected = i == 2;
    ATOMIC_IDENTIFICATION("");
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
    const std::string out = console();
    EXPECT_EQ(count_of(out, line("   !! Xrays cross section not tabulated for Es (Mo) !!")), 1);
    EXPECT_EQ(count_of(out, line("   >> MU: 20.72000 cm-1 is a partial mu, without Es (no cross section tabulated): no mu "
                                 "of the crystal is given")),
              1)
        << out;
    // The usual mu line must not appear beside the partial one, as a reader could take it for the
    // crystal's value.
    EXPECT_FALSE(test_support::holds(out, "> mu:")) << out;
    EXPECT_EQ(ABSORPTION_MU, 0.0f);
    EXPECT_EQ(ABSORPTION_TMIN, 0.0f);
    // No SADABS key this time, since no device flag is set; the other absorption items are written
    // even without a mu.
    EXPECT_EQ(g_cif_keys, (std::vector<std::string>{"F000", "ABSORPTION", "TMIN", "TMAX"}));
}

TEST_F(CompositionTest, NeutronAbsorptionFollowsTheVelocityAndNeedsAWavelength) {
    cell({10, 10, 10, 90, 90, 90});
    content({{"H", 8}}, 1.0f);
    KEYWORD_BEAM = true;
    BEAM_NEUTRONS = true;
    BEAM_X_RAYS = false;
    // The beam is described by two flags and a text, which are separate variables. A test that
    // changes the beam has to set all three to agree.
    BEAM_TYPE = "neutrons";
    KEYWORD_WAVE = true;
    // The velocity is 3952 / wavelength in m/s, so this wavelength of about 1.796 A gives 2200
    // m/s. That is the velocity for which absorption cross sections are tabulated, so hydrogen's
    // 0.3326 barns enters unscaled.
    WAVELENGTH = 3952.0f / 2200.0f;
    ATOMIC_IDENTIFICATION("");
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
    const ATOME_MODULE::ELEMENT_RECORD& h = ATOME_MODULE::ATOM(1);
    EXPECT_NEAR(h.XS_ABS, 0.3326f, 1e-4f);
    EXPECT_NEAR(h.XS_COH, 1.757f, 1e-3f);
    const float mu = ABSORPTION_MU;
    // Absorption, coherent and incoherent cross sections are added: 8 x 82.349 barns / 1000 A3 =
    // 0.659 cm-1. Nearly all of it is hydrogen's incoherent scattering.
    EXPECT_NEAR(mu, 8.0f * (0.3326f + 1.7567f + 80.26f) / 1000.0f, 1e-4f);
    EXPECT_TRUE(in_order(console(), {line("  Neutron cross-sections values (in barns) are extracted from:")}));

    // Without a wavelength in use (none given, or a value left that nobody gave): the
    // wavelength message, no wavelength line, and no mu (that of another wavelength is not
    // the crystal's).
    for (const bool given : {true, false}) {
        // First pass: the keyword is given but the wavelength is zero. Second pass: 1.5 is present
        // but was never given. Both count as no wavelength, so the routine has to look at the flag
        // as well as the number.
        KEYWORD_WAVE = given;
        WAVELENGTH = given ? 0.0f : 1.5f;
        // Put back before each pass, so that the zero at the end shows this very call clearing it.
        ABSORPTION_MU = mu;
        ABSORPTION_CALCULATION();
        const std::string out = console();
        EXPECT_TRUE(in_order(out, {line(" Wavelength value of incident beam is mandatory for a absorption coefficient "
                                        "calculation. Please enter WAVE keyword to input incident wavelength.")}))
            << out;
        EXPECT_FALSE(test_support::holds(out, "velocity"));
        EXPECT_FALSE(test_support::holds(out, "Wavelength (A)"));
        EXPECT_EQ(ABSORPTION_MU, 0.0f);
    }
}

TEST_F(CompositionTest, TheCitationLinesAndTheNeutronCitationWidth) {
    BEAM_X_RAYS = false;
    BEAM_NEUTRONS = true;
    ABSORPTION_MU = 1.0f;
    WRITE_MU("yes");
    const std::vector<std::string> lines = test_support::lines_of(console());
    // Guards the index below: with fewer than two lines, size() - 2 would wrap round, being
    // unsigned. ASSERT ends the test at this point where EXPECT would go on.
    ASSERT_GE(lines.size(), 3u);
    const std::string& citation = lines[lines.size() - 2];
    // The neutron citation has a fixed width of 61 characters after the two leading blanks.
    EXPECT_EQ(citation.size(), 2u + 61u);
    EXPECT_EQ(citation.substr(0, 6), "      ");
    WRITE_MU("no");
    EXPECT_FALSE(test_support::holds(console(), "extracted"));
}

// ---- Voids ----------------------------------------------------------------------------

// The count by brute force: every atom image (listed atoms under every operator, into the
// cell) and all 27 lattice translations around it.
int brute_force_inside(std::string_view source, int n) {
    // The cell axes in Cartesian form. The conversion is linear, so any fractional point is a sum
    // of these three, and the library is called three times instead of once per point.
    const CellMetrics_Tools::Vec3 ex = CellMetrics_Tools::Vector_To_Cartesian("D", {1, 0, 0}, LIBRARY_CELL);
    const CellMetrics_Tools::Vec3 ey = CellMetrics_Tools::Vector_To_Cartesian("D", {0, 1, 0}, LIBRARY_CELL);
    const CellMetrics_Tools::Vec3 ez = CellMetrics_Tools::Vector_To_Cartesian("D", {0, 0, 1}, LIBRARY_CELL);
    auto cart = [&](const std::array<float, 3>& f) {
        std::array<float, 3> c{};
        for (std::size_t i = 0; i < 3; ++i) c[i] = ex[i] * f[0] + ey[i] * f[1] + ez[i] * f[2];
        return c;
    };
    std::vector<std::array<float, 4>> atoms;
    for (int j = 1; j <= NB_ATOM; ++j) {
        // If no radius is found and the value stays at zero, the strict comparison below can never
        // be met, so such an atom covers no point.
        float r = 0.0f;
        GET_RADIUS(ATOM_TYP(j), "vdw", source, r);
        // Without operators the loop still has to run once, with the identity and no translation,
        // or the listed atoms themselves would be missing.
        for (int o = 1; o <= std::max(NB_SYMM_OP, 1); ++o) {
            const MATH_MODULE::Mat3 rot = NB_SYMM_OP == 0 ? MATH_MODULE::Mat3::identity() : SYMM_OP_ROT(o);
            const MATH_MODULE::Vec3 t = NB_SYMM_OP == 0 ? MATH_MODULE::Vec3{} : SYMM_OP_TRANS(o);
            std::array<float, 3> f{};
            for (int i = 1; i <= 3; ++i) {
                const float x = rot(i, 1) * ATOM_COORD(j)[0] + rot(i, 2) * ATOM_COORD(j)[1] + rot(i, 3) * ATOM_COORD(j)[2] + t(i);
                // Brings the coordinate into the range from 0 to 1, negative ones included: -0.3
                // becomes 0.7. The search below goes one cell out in each direction, so an image
                // left further away would be missed.
                f[static_cast<std::size_t>(i - 1)] = x - std::floor(x);
            }
            const std::array<float, 3> c = cart(f);
            atoms.push_back({c[0], c[1], c[2], r * r});
        }
    }
    int inside = 0;
    for (int p = 0; p < n; ++p) {
        std::array<float, 3> u{};
        // Exactly three draws per point, in the order of the axes. The comparison with
        // VOIDS_INSIDE_COUNT holds only while both take the same numbers from the generator; one
        // extra draw here would shift every later point.
        for (float& x : u) x = base::random_uniform();
        // Points drawn evenly in fractions stay evenly spread after the linear conversion, even in
        // an oblique cell.
        const std::array<float, 3> pc = cart(u);
        bool in = false;
        // The break below leaves just the loop over the atoms, so the three translation loops each
        // test the flag to stop as well.
        for (int a = -1; a <= 1 && !in; ++a)
            for (int b = -1; b <= 1 && !in; ++b)
                for (int c = -1; c <= 1 && !in; ++c) {
                    const std::array<float, 3> s = cart({static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
                    for (const auto& at : atoms) {
                        const float dx = pc[0] - (at[0] + s[0]), dy = pc[1] - (at[1] + s[1]), dz = pc[2] - (at[2] + s[2]);
                        // Squared distance against squared radius, which needs no square root. A
                        // point exactly on the surface counts as outside.
                        if (dx * dx + dy * dy + dz * dz < at[3]) {
                            in = true;
                            break;
                        }
                    }
                }
        // Adds one at most per point, however many spheres cover it, so overlapping atoms are not
        // counted twice.
        inside += in;
    }
    return inside;
}

TEST_F(CompositionTest, VoidPointsInsideAtomsMatchTheBruteForceCountInAnObliqueCell) {
    // A monoclinic cell with a 2-fold screw and a glide: four images per listed atom.
    cell({7.1f, 9.3f, 8.2f, 90.0f, 118.0f, 90.0f});
    // The sites include a negative coordinate and several close to 0 or 1, so that spheres cross
    // the cell faces and the wrapping and the neighbouring cells really matter.
    const std::vector<std::array<float, 3>> sites = {{0.1f, 0.2f, 0.3f}, {0.95f, 0.5f, 0.02f}, {-0.3f, 0.8f, 0.6f},
                                                     {0.5f, 0.05f, 0.9f}, {0.33f, 0.66f, 0.99f}};
    const std::vector<std::string> types = {"C", "O", "N", "Cl", "C"};
    NB_ATOM = static_cast<int>(sites.size());
    for (int j = 1; j <= NB_ATOM; ++j) {
        ATOM_COORD(j) = sites[static_cast<std::size_t>(j - 1)];
        ATOM_TYP(j) = types[static_cast<std::size_t>(j - 1)];
    }
    NB_SYMM_OP = 4;
    const MATH_MODULE::Mat3 id = MATH_MODULE::Mat3::identity();
    const MATH_MODULE::Mat3 two{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    const MATH_MODULE::Mat3 inv{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    const MATH_MODULE::Mat3 m{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    SYMM_OP_ROT(1) = id;
    SYMM_OP_TRANS(1) = MATH_MODULE::Vec3{};
    SYMM_OP_ROT(2) = two;
    // The screw axis along b. Site (0.1, 0.2, 0.3) goes to (-0.1, 0.7, 0.2), which is (0.9, 0.7,
    // 0.2) once back in the cell. The glide at operator 4 has the same translation.
    SYMM_OP_TRANS(2) = MATH_MODULE::Vec3{{0.0f, 0.5f, 0.5f}};
    SYMM_OP_ROT(3) = inv;
    SYMM_OP_TRANS(3) = MATH_MODULE::Vec3{};
    SYMM_OP_ROT(4) = m;
    SYMM_OP_TRANS(4) = MATH_MODULE::Vec3{{0.0f, 0.5f, 0.5f}};
    for (const std::string source : {"ZANF", "PLATON"}) {
        base::random_seed(11, 29);
        const int fast = VOIDS_INSIDE_COUNT(source, 20000);
        // The same seeds again, so the second count sees the same 20000 points. This is what
        // allows an exact comparison instead of a statistical one.
        base::random_seed(11, 29);
        const int slow = brute_force_inside(source, 20000);
        EXPECT_EQ(fast, slow) << source;
        // Bounds at 10 % and 90 % of the points, so that the equality cannot come from two counts
        // that are both empty or both full.
        EXPECT_GT(fast, 2000) << source;
        EXPECT_LT(fast, 18000) << source;
    }
}

TEST_F(CompositionTest, OneSphereInsideACubicCellFillsItsShareOfThePoints) {
    // A sphere of r(C) = 1.70 A (element table) in a 10 A cube: 2.06 % of the cell.
    cell({10, 10, 10, 90, 90, 90});
    NB_ATOM = 1;
    ATOM_TYP(1) = "C";
    ATOM_COORD(1) = {0.0f, 0.0f, 0.0f};  // at a corner: the lattice images complete it
    NB_SYMM_OP = 0;
    base::random_seed(3, 5);
    const int inside = VOIDS_INSIDE_COUNT("PLATON", 100000);
    float r = 0.0f;
    GET_RADIUS("C", "vdw", "PLATON", r);
    const double share = 4.0 / 3.0 * 3.14159265 * r * r * r / 1000.0;
    // For a share of 0.0206 and 100000 points the standard deviation is about 0.00045, so the
    // tolerance is more than six of them.
    EXPECT_NEAR(inside / 100000.0, share, 0.003);
}

TEST_F(CompositionTest, TheVoidReportAndAnAtomTypeWithoutRadius) {
    cell({10, 10, 10, 90, 90, 90});
    // The volume in the table comes from this content of 12 carbons, not from the single carbon
    // site listed below, so the two can differ as they do here.
    content({{"C", 12}}, 1.0f);
    NB_ATOM = 3;
    ATOM_TYP(1) = "C";
    ATOM_TYP(2) = "Q";
    // The same type as \"Q\" apart from its case. The missing radius is to be reported once per
    // source, not once per atom.
    ATOM_TYP(3) = "q";
    ATOM_COORD(1) = {0.5f, 0.5f, 0.5f};
    ATOM_COORD(2) = {0.1f, 0.1f, 0.1f};
    ATOM_COORD(3) = {0.2f, 0.2f, 0.2f};
    NB_SYMM_OP = 0;
    ON_SCREEN = false;  // the report is printed whatever the switches
    VOIDS_CALCULATION();
    const std::string out = console();
    float r = 0.0f;
    GET_RADIUS("C", "vdw", "PLATON", r);
    // 12 spheres of 4/3 pi r3 each. With the radius of 1.70 A that is about 12 x 20.58 = 247 A3.
    const float va = 12.0f * 4.0f / 3.0f * 3.1415927f * (r * r * r);
    EXPECT_TRUE(in_order(out, {line("  >>> Voids calculation by Monte-Carlo method (vdWaals radii from ZANF)"),
                               line("      Number of points in the MC grid:    100000"),
                               line("      Remark: can take long time for large unit cells"),
                               line("  !! No van der Waals radius for Q (ZANF) !!"),
                               line("    Atom    Species    vdW radius (A)      sto      volume"),
                               line("    Cell volume              :     1000.000 A3"),
                               line("  >>> Voids calculation by Monte-Carlo method (vdWaals radii from PLATON)"),
                               line("  !! No van der Waals radius for Q (PLATON) !!")}))
        << out;
    EXPECT_EQ(count_of(out, line("  !! No van der Waals radius for Q (PLATON) !!")), 1);
    EXPECT_TRUE(in_order(out, {line("    C       Carbon      " + base::fmt_F(r, 6, 2) + std::string(10, ' ') + " 12.00" +
                                    std::string(4, ' ') + base::fmt_F(va, 8, 2))}))
        << out;

    // No atoms: every point is void.
    NB_ATOM = 0;
    // The atom list and the content are separate inputs: the first serves the drawn points, the
    // second the volume table. Both are emptied here, and the table disappears along with its
    // heading.
    NB_ATOMS_TYPE = 0;
    VOID_VOLUME_MONTE_CARLO("PLATON");
    const std::string empty = console();
    EXPECT_TRUE(in_order(empty, {line("    Molecular volume         :        0.000 A3"),
                                 line("    Voids volume             :     1000.000 A3"),
                                 line("    Void fraction (porosity) :      100.000 %")}))
        << empty;
    EXPECT_FALSE(test_support::holds(empty, "Species"));
}

// ---- The pseudo-Voigt residuals and the root finder ----------------------------------

float square_minus_two(float x) { return x * x - 2.0f; }
// Has no real root. At 0 and 2 it gives 1 and 5, so the signs agree and the interval brackets
// nothing, while the function above goes from -2 to 2.
float always_positive(float x) { return x * x + 1.0f; }

TEST_F(CompositionTest, BrentFindsARootAndTellsAnUnbracketedInterval) {
    EXPECT_NEAR(ZBRENT(&square_minus_two, 0.0f, 2.0f, 1e-6f), std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(ZBRENT_BRACKETED);
    // The returned value is ignored, since it means nothing without a bracket. A caller has to
    // look at the flag after the call, before it uses the number.
    ZBRENT(&always_positive, 0.0f, 2.0f, 1e-6f);
    EXPECT_FALSE(ZBRENT_BRACKETED);

    // The Lorentzian share of the widths: eta 0.5 is reached near q = 0.3.
    ETA_PV = 0.5f;
    // The residual takes one argument, as the root finder demands, so the target eta has to be in
    // its global variable before the call.
    const float q = ZBRENT(&FETA, 0.0f, 1.0f, 1e-6f);
    EXPECT_NEAR(FETA(q), 0.0f, 1e-5f);
    GAMMA_PV = 1.0f;
    L_PV = 0.0f;
    // With no Lorentzian part the Gaussian width must equal the whole width, 1.0.
    EXPECT_NEAR(ZBRENT(&FGAU, 0.1f, 2.0f, 1e-6f), 1.0f, 1e-4f);
}

TEST_F(CompositionTest, TheContentText) {
    // The content is filled in by hand, without content(), as GET_CONTENT needs nothing but the
    // number of species, their types and their counts.
    NB_ATOMS_TYPE = 3;
    const std::vector<std::string> types = {"C", "H", "O"};
    for (int k = 1; k <= 3; ++k) SFAC.TYPE(k) = types[static_cast<std::size_t>(k - 1)];
    SFAC.NUMBER(1) = 24.0f;
    SFAC.NUMBER(2) = 32.0f;
    SFAC.NUMBER(3) = 8.0f;
    GET_CONTENT();
    // Each species is a blank, the type, a blank and the count right-aligned in eight characters
    // with two decimals.
    EXPECT_EQ(MOLECULE.CONTENT, " C    24.00 H    32.00 O     8.00");
    // A count too wide for its field is written whole (the SIR97 input takes this text).
    SFAC.TYPE(1) = std::string(types[0]) + "BCDEFGH";
    SFAC.NUMBER(1) = 100000.0f;
    // 99999.99 takes exactly eight characters and is the widest count that fits. 100000.00 needs
    // nine and pushes the rest of the text to the right instead of being cut.
    SFAC.NUMBER(2) = 99999.99f;
    GET_CONTENT();
    EXPECT_EQ(MOLECULE.CONTENT, " CBCDEFGH 100000.00 H 99999.99 O     8.00");

    NB_ATOMS_TYPE = 0;
    GET_CONTENT();
    EXPECT_EQ(MOLECULE.CONTENT, "");
}

}  // namespace

// An ion type is its element's letters with the charge on either side; other types are no ion.
TEST_F(CompositionTest, AnIonTypeIsItsElement) {
    const struct {
        const char* type;
        const char* letters;
        int charge;
        int slot;
    } cases[] = {
        {"O-2", "O", -2, 8}, {"O2-", "O", -2, 8}, {"Fe+3", "Fe", 3, 26}, {"FE3+", "FE", 3, 26}, {"K+", "K", 1, 19},
        {"Cl-", "Cl", -1, 17}, {" V+3 ", "V", 3, 23}, {"Fe", "Fe", 0, 26}, {"C1", "C1", 0, 0}, {"OW", "OW", 0, 0},
        {"O+-2", "O+-2", 0, 0}, {"O-0", "O-0", 0, 0}, {"Xx+2", "Xx", 2, 0}, {"+2", "+2", 0, 0},
    };
    for (const auto& c : cases) {
        const TypeCharge t = TYPE_CHARGE(c.type);
        // The letters keep the case they were given in, so \"FE3+\" yields \"FE\", though its slot
        // is still that of iron.
        EXPECT_EQ(t.letters, c.letters) << c.type;
        EXPECT_EQ(t.charge, c.charge) << c.type;
        EXPECT_EQ(TYPE_ELEMENT_SLOT(c.type), c.slot) << c.type;
    }
    // A content of ion types is identified as its elements; a type whose letters name none is named.
    content({{"Fe+3", 12}, {"O2-", 18}}, 6.0f);
    ATOMIC_IDENTIFICATION("");
    EXPECT_TRUE(SPECIES_IDENTIFIED);
    EXPECT_EQ(NUM_ATOM(1), 26);
    EXPECT_EQ(NUM_ATOM(2), 8);
    content({{"Xx+2", 1}}, 1.0f);
    console();
    ATOMIC_IDENTIFICATION("");
    EXPECT_FALSE(SPECIES_IDENTIFIED);
    // The message shows the type as it was entered, charge included, so that the user can find it
    // in the input.
    EXPECT_TRUE(test_support::holds(console(), "!!! Xx+2: incorrect atomic symbol !!!"));
}

// The neutron table holds no value of polonium: a neutron mu without it is partial too.
TEST_F(CompositionTest, ANeutronMuWithoutAnElementsLengthsIsPartial) {
    cell({10, 10, 10, 90, 90, 90});
    content({{"Cu", 4}, {"Po", 1}}, 1.0f);
    KEYWORD_BEAM = true;
    BEAM_NEUTRONS = true;
    BEAM_X_RAYS = false;
    BEAM_TYPE = "neutrons";
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.5f;
    ATOMIC_IDENTIFICATION("");
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, " cm-1 is a partial mu, without Po (no cross section tabulated)")) << out;
    // Copper alone would give a number, but it is cleared for the same reason as in the X-ray
    // case: a partial sum is not the mu of the crystal.
    EXPECT_EQ(ABSORPTION_MU, 0.0f);
    // So is the F(000) of the copper alone (4 x 7.718 fm = 30.9 fm): said, and none kept.
    EXPECT_EQ(count_of(out, line("   >> F000: 30.9 fm is a partial F(000), without Po (no scattering length "
                                 "tabulated): no F(000) of the crystal is given")),
              1)
        << out;
    EXPECT_FALSE(test_support::holds(out, ". F000 =")) << out;
    EXPECT_EQ(F000, 0.0f);
}
