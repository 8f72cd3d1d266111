// Species, radii and atom links of a bond-valence record, and the pair tables built for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"

namespace {

using namespace BondValence_Tools;

// Multiplicity and occupancy default to 1, so most tests list just label, symbol and charge.
struct Atom_In {
    std::string label;
    std::string symbol;
    float charge;
    int mult = 1;
    float occ = 1.0f;
};

BV_Atoms_Record make_atoms(const std::vector<Atom_In>& atoms) {
    BV_Atoms_Record r;
    // Sizes the ATOM list first, as the loop below assigns by index.
    Make_BV_Atoms(static_cast<int>(atoms.size()), r);
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        r.ATOM[i].LABEL = atoms[i].label;
        r.ATOM[i].CHEM_SYMBOL = atoms[i].symbol;
        r.ATOM[i].CHARGE = atoms[i].charge;
        r.ATOM[i].MULT = atoms[i].mult;
        r.ATOM[i].OCC = atoms[i].occ;
    }
    return r;
}

// The error state belongs to the module and outlives a test, so it is cleared on both sides of
// each one. The pair tables are not reset here, so a test that reads them must call Set_BV_Table
// first.
class BVSpecies : public ::testing::Test {
protected:
    void SetUp() override { Clear_BV_Error(); }
    void TearDown() override { Clear_BV_Error(); }
};

TEST_F(BVSpecies, IronOxideSpeciesCountsAndLinks) {
    BV_Atoms_Record r = make_atoms({{"Fe1", "Fe", 3.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);
    ASSERT_FALSE(Module_Error_State.Flag);
    ASSERT_EQ(r.Species_Symbol.size(), 2u);
    // A species symbol is the element in capitals, the sign and one digit, padded to four
    // characters. That is why the oxygen entry ends in a blank.
    EXPECT_EQ(r.Species_Symbol[0], "FE+3");
    EXPECT_EQ(r.Species_Symbol[1], "O-2 ");
    EXPECT_EQ(r.Cation_Count, 1);
    EXPECT_EQ(r.Anion_Count, 1);
    EXPECT_EQ(r.Species_Count, 2);
    // Species numbers count from 1, with cations before anions, so the index into Species_Symbol
    // is this number minus one.
    EXPECT_EQ(r.ATOM[0].INDICES[0], 1);
    EXPECT_EQ(r.ATOM[1].INDICES[0], 2);
    EXPECT_FLOAT_EQ(r.Species_Radius[1], 1.40f);
    EXPECT_FLOAT_EQ(r.N_Atoms_UCell, 2.0f);
}

TEST_F(BVSpecies, ChargesRoundHalfAwayAndSmallChargeStops) {
    BV_Atoms_Record r = make_atoms({{"Fe1", "Fe", 2.6f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);
    EXPECT_FALSE(Module_Error_State.Flag);
    EXPECT_EQ(r.Species_Symbol[0], "FE+3");

    // 0.4 rounds to 0, which counts as no charge. The routine stops there and leaves the species
    // list empty.
    BV_Atoms_Record z = make_atoms({{"Fe1", "Fe", 0.4f}, {"O1", "O", -2.0f}});
    Set_BV_Species(z);
    ASSERT_TRUE(Module_Error_State.Flag);
    // The expected text keeps its leading blank because base::trim removes blanks at the end only.
    // The label is padded to a fixed width inside the message.
    EXPECT_EQ(base::trim(Module_Error_State.Message), " The Atom Fe1                 has not charge");
    EXPECT_TRUE(z.Species_Symbol.empty());
}

TEST_F(BVSpecies, ChargeOfTenOrMoreIsRefused) {
    // The symbol has room for a single digit of charge, so 10 is refused rather than shortened.
    BV_Atoms_Record r = make_atoms({{"X1", "Os", 10.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);
    ASSERT_TRUE(Module_Error_State.Flag);
    EXPECT_EQ(base::trim(Module_Error_State.Message), " The Atom X1                  has a charge of 10 or more");
}

TEST_F(BVSpecies, CationsSortedWhateverAtomOrder) {
    // Ti1 and Ti2 share one species, so four atoms give three. Sorting puts MN+2 first although Ti
    // leads the atom list, and the links must follow the sorted numbers: 2 for both Ti atoms and 1
    // for Mn.
    BV_Atoms_Record r = make_atoms({{"Ti1", "Ti", 4.0f}, {"O1", "O", -2.0f}, {"Mn1", "Mn", 2.0f}, {"Ti2", "Ti", 4.0f}});
    Set_BV_Species(r);
    ASSERT_EQ(r.Species_Symbol.size(), 3u);
    EXPECT_EQ(r.Species_Symbol[0], "MN+2");
    EXPECT_EQ(r.Species_Symbol[1], "TI+4");
    EXPECT_EQ(r.Species_Symbol[2], "O-2 ");
    EXPECT_EQ(r.ATOM[0].INDICES[0], 2);
    EXPECT_EQ(r.ATOM[2].INDICES[0], 1);
    EXPECT_EQ(r.ATOM[3].INDICES[0], 2);
}

TEST_F(BVSpecies, GroupMultiplicityRescalesOccupancies) {
    BV_Atoms_Record r = make_atoms({{"A1", "Fe", 3.0f, 4, 0.25f}, {"A2", "Fe", 3.0f, 4, 0.5f}, {"O1", "O", -2.0f, 8, 0.5f}});
    Set_BV_Species(r, 48);
    EXPECT_FLOAT_EQ(r.ATOM[0].FREE_VAR[0], 1.0f);
    // Occupancies are scaled relative to the first atom, which therefore becomes 1. A2 has the
    // same multiplicity and twice the occupancy, which gives 2.
    EXPECT_FLOAT_EQ(r.ATOM[1].FREE_VAR[0], 2.0f);
    // Same site fraction per unit of multiplicity: 0.5 x (48/8) / (0.25 x 48/4) = 1.
    EXPECT_FLOAT_EQ(r.ATOM[2].FREE_VAR[0], 1.0f);
    // The sum of multiplicity times rescaled occupancy: 4 x 1, 4 x 2 and 8 x 1, together 20.
    EXPECT_FLOAT_EQ(r.N_Atoms_UCell, 4.0f + 8.0f + 8.0f);
}

TEST_F(BVSpecies, RadiiOfListedAnionsAndUntabulatedCations) {
    // Ionic radii of the element table: "XE+7" is not tabulated there.
    BV_Atoms_Record r = make_atoms({{"Q1", "Xe", 7.0f}, {"O1", "O", -2.0f}, {"S1", "Se", -1.0f}});
    Set_BV_Species(r);
    ASSERT_EQ(r.Species_Count, 3);
    // A cation without a tabulated radius falls back to 0.8 and raises no error at this stage.
    EXPECT_FLOAT_EQ(r.Species_Radius[0], 0.8f);
    EXPECT_EQ(r.Species_Symbol[1], "O-2 ");
    EXPECT_FLOAT_EQ(r.Species_Radius[1], 1.40f);
    EXPECT_EQ(r.Species_Symbol[2], "SE-1");
    EXPECT_FLOAT_EQ(r.Species_Radius[2], 1.80f);
}

// Far more species than the design's work lists held: every atom keeps a species number.
TEST_F(BVSpecies, EveryAtomLinkedBeyondFiftySpecies) {
    const char* elements[] = {"LI", "BE", "NA", "MG", "AL", "K",  "CA", "SC", "TI", "V",  "CR", "MN", "FE", "CO",
                              "NI", "CU", "ZN", "GA", "RB", "SR", "Y",  "ZR", "NB", "MO", "RU", "RH", "PD", "AG",
                              "CD", "IN", "SN", "CS", "BA", "LA", "CE", "PR", "ND", "SM", "EU", "GD", "TB", "DY",
                              "HO", "ER", "TM", "YB", "LU", "HF", "TA", "W",  "RE", "OS", "IR", "PT", "AU"};
    std::vector<Atom_In> in;
    // All 55 elements carry the same charge, so each one forms its own cation species. With oxygen
    // added, the species count equals the atom count of 56.
    for (const char* e : elements) in.push_back({std::string(e) + "1", e, 2.0f});
    in.push_back({"O1", "O", -2.0f});
    BV_Atoms_Record r = make_atoms(in);
    Set_BV_Species(r);
    ASSERT_FALSE(Module_Error_State.Flag);
    EXPECT_EQ(r.Species_Count, static_cast<int>(in.size()));
    // A number of 0 would mean that the atom was never linked to a species.
    for (const auto& a : r.ATOM) EXPECT_GT(a.INDICES[0], 0) << a.LABEL;
    EXPECT_EQ(r.ATOM.back().INDICES[0], r.Species_Count);
}

TEST_F(BVSpecies, TableHoldsTabulatedPairBothWays) {
    BV_Atoms_Record r = make_atoms({{"Fe1", "Fe", 3.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);
    // Needs the species list from the call before it, as rows and columns of the pair tables are
    // species numbers.
    Set_BV_Table(r);
    ASSERT_FALSE(Module_Error_State.Flag);
    // A pair of a species with itself keeps the defaults, b = 0.37 and D0 = 0. Only cation-anion
    // pairs receive tabulated values, stored under both index orders.
    EXPECT_FLOAT_EQ(Pair_B0.get(1, 1), 0.37f);
    EXPECT_FLOAT_EQ(Pair_D0.get(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(Pair_D0.get(1, 2), 1.759f);
    EXPECT_FLOAT_EQ(Pair_D0.get(2, 1), 1.759f);
    EXPECT_FLOAT_EQ(Pair_B0.get(1, 2), 0.37f);
    EXPECT_EQ(Pair_Reference.get(1, 2), 1);
    EXPECT_EQ(Pair_Reference.get(2, 1), 1);
    // The large parameter table is released once the pair values have been taken from it, so later
    // code must read the pair tables.
    EXPECT_FALSE(BondValence_Tables::BV_Param_Table.allocated());
}

TEST_F(BVSpecies, TableErrors) {
    BV_Atoms_Record none;
    Set_BV_Table(none);
    EXPECT_EQ(base::trim(Module_Error_State.Message), " The number of different species is zero, tables cannot be set");

    // Without clearing between the cases, a message left by the previous one could be taken for
    // the result of the next.
    Clear_BV_Error();
    BV_Atoms_Record r = make_atoms({{"Q1", "Xe", 7.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);
    Set_BV_Table(r);
    // Xe with charge 7 passes the species step thanks to the fallback radius. Only the table step
    // requires the cation to be listed.
    EXPECT_EQ(base::trim(Module_Error_State.Message), " Cation not found on the internal list: XE+7");

    Clear_BV_Error();
    // Iron is listed, so the cation check passes and the anion check is reached. O-3 is a
    // different species from O-2 and has no entry.
    BV_Atoms_Record s = make_atoms({{"Fe1", "Fe", 3.0f}, {"X1", "O", -3.0f}});
    Set_BV_Species(s);
    Set_BV_Table(s);
    EXPECT_EQ(base::trim(Module_Error_State.Message), " Anion not found on the internal list: O-3");
}

TEST_F(BVSpecies, UserLinesOnlyForAMissingCation) {
    BV_Atoms_Record r = make_atoms({{"Q1", "Xe", 7.0f}, {"Fe1", "Fe", 3.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(r);  // FE+3, XE+7, O-2
    // The blank line is skipped, though it counts towards the 3 passed below. Each line gives
    // cation, anion, D0 and an optional b.
    const std::vector<std::string> lines = {"", "XE+7 O-2 1.9 0.4", "FE+3 O-2 1.5"};
    Set_BV_Table(r, 3, std::span<const std::string>(lines));
    ASSERT_FALSE(Module_Error_State.Flag);
    // Indices follow the sorted species: FE+3 is 1, XE+7 is 2 and O-2 is 3.
    EXPECT_FLOAT_EQ(Pair_D0.get(2, 3), 1.9f);
    EXPECT_FLOAT_EQ(Pair_B0.get(3, 2), 0.4f);
    // The Fe line is applied too (all lines go in once a cation is missing); a three-word line
    // keeps b 0.37.
    EXPECT_FLOAT_EQ(Pair_D0.get(1, 3), 1.5f);
    EXPECT_FLOAT_EQ(Pair_B0.get(1, 3), 0.37f);

    // No cation missing: the user lines are not applied.
    Clear_BV_Error();
    BV_Atoms_Record s = make_atoms({{"Fe1", "Fe", 3.0f}, {"O1", "O", -2.0f}});
    Set_BV_Species(s);
    const std::vector<std::string> fe = {"FE+3 O-2 1.5 0.3"};
    Set_BV_Table(s, 1, std::span<const std::string>(fe));
    EXPECT_FLOAT_EQ(Pair_D0.get(1, 2), 1.759f);
}

TEST_F(BVSpecies, BadUserLines) {
    struct Case {
        std::string line;
        std::string message;
    };
    // In order: too few words, a D0 that is not a number, an anion that no atom has, and an anion
    // in the cation's place. The last one names a known species and so gets a different message.
    const std::vector<Case> cases = {
        {"XE+7 O-2", "Cation-Anion D0,b parameters must be provided"},
        {"XE+7 O-2 abc 0.4", "Cation-Anion D0,b parameters must be provided"},
        {"XE+7 S-2 1.9 0.4", "The given Cation or Anion cannot be found in the atom list"},
        {"O-2 O-2 1.9 0.4", "One of the given cations is not found in the atom list"},
    };
    for (const Case& c : cases) {
        Clear_BV_Error();
        // Xe with charge 7 is missing from the internal list, which is what makes the routine read
        // the user lines at all. With a listed cation these faulty lines would go unnoticed.
        BV_Atoms_Record r = make_atoms({{"Q1", "Xe", 7.0f}, {"O1", "O", -2.0f}});
        Set_BV_Species(r);
        const std::vector<std::string> lines = {c.line};
        Set_BV_Table(r, 1, std::span<const std::string>(lines));
        EXPECT_TRUE(Module_Error_State.Flag) << c.line;
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.message) << c.line;
    }
}

}  // namespace
