// The soft bond-valence pair tables of a structure's species.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"

namespace {

using BondValence_Tools::BV_Atoms_Record;
using BondValence_Tools::Module_Error_State;
namespace T = BondValence_Tables;

// Species are numbered from 1 with the cations first and the anions after them, and the tests
// index the pair tables by that number. With {"FE+3", "H+1"} and {"O-2"}, FE+3 is 1, H+1 is 2 and
// O-2 is 3, so get(1, 3) reads the FE+3 with O-2 entry. Each symbol is padded to four characters
// before it is stored.
BV_Atoms_Record species(std::vector<std::string> cations, std::vector<std::string> anions) {
    BV_Atoms_Record r;
    r.Cation_Count = static_cast<int>(cations.size());
    r.Anion_Count = static_cast<int>(anions.size());
    for (auto& c : cations) r.Species_Symbol.push_back(base::pad(c, 4));
    for (auto& a : anions) r.Species_Symbol.push_back(base::pad(a, 4));
    r.Species_Count = static_cast<int>(r.Species_Symbol.size());
    // Sized from the symbol list so that both lists keep one entry per species.
    r.Species_Radius.assign(r.Species_Symbol.size(), 1.0f);
    return r;
}

// The trim takes off trailing blanks only: the messages expected in Errors keep their leading
// blank.
std::string error_text() { return base::trim(Module_Error_State.Message); }

TEST(BvelTable, OxygenPairsFromTheCationTable) {
    // The error state is a global shared by the tests, so it is cleared before the call whose
    // outcome is checked.
    BondValence_Tools::Clear_BV_Error();
    const BV_Atoms_Record r = species({"FE+3", "H+1"}, {"O-2"});
    BondValence_Tools::Set_BVEL_Table(r);
    EXPECT_FALSE(Module_Error_State.Flag) << error_text();
    EXPECT_FLOAT_EQ(T::BVEL_Pair_AvCoord.get(1, 3), 5.733f);
    // Read as (3, 1) while its neighbours use (1, 3): a pair must be stored under both index
    // orders.
    EXPECT_FLOAT_EQ(T::BVEL_Pair_R0.get(3, 1), 1.7084f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Cutoff.get(1, 3), 5.0f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_D0.get(1, 3), 1.66681f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Rmin.get(1, 3), 1.86647f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Alpha.get(1, 3), 2.380952f);
    // A pair filled from the internal table carries its reference number, whereas one filled from
    // a user line carries 0, as UserLinesSetPairsAndWin checks.
    EXPECT_EQ(T::BV_Pair_Ref.get(1, 3), 33);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_D0.get(2, 3), 1.8858f);
    EXPECT_EQ(T::BVEL_Pair_R0.get(1, 2), 0.0f);  // cation-cation: none
}

TEST(BvelTable, Errors) {
    // An empty lines list selects the call that takes the record alone; otherwise the lines and
    // their count are passed too.
    struct Case {
        BV_Atoms_Record record;
        std::vector<std::string> lines;
        std::string message;
    };
    // A user line needs two symbols and six numbers. The first line case has only five numbers and
    // the second has an x in place of D0, and both give the same message. The last two are
    // complete lines that fail on their symbols: SE-2 is not a species of the record, and S-2
    // stands where a cation is needed but is an anion.
    const std::vector<Case> cases = {
        {BV_Atoms_Record{}, {}, " The number of different species is zero, tables cannot be set"},
        {species({"FE+3"}, {"S-2"}), {}, " Anion not found on the internal list: S-2"},
        {species({"UU+3"}, {"O-2"}), {}, " Cation not found on the internal list: UU+3"},
        {species({"FE+3"}, {"S-2"}), {"FE+3 S-2 6 2.1 5.0 1.0 2.3"},
         "Cation-Anion {Nc,R0,Cutoff,D0,Rmin,alpha} parameters must be provided"},
        {species({"FE+3"}, {"S-2"}), {"FE+3 S-2 6 2.1 5.0 x 2.3 2.0"},
         "Cation-Anion {Nc,R0,Cutoff,D0,Rmin,alpha} parameters must be provided"},
        {species({"FE+3"}, {"S-2"}), {"FE+3 SE-2 6 2.1 5.0 1.0 2.3 2.0"},
         "The given Cation or Anion cannot be found in the atom list"},
        {species({"FE+3"}, {"S-2", "O-2"}), {"S-2 O-2 6 2.1 5.0 1.0 2.3 2.0"},
         "One of the given cations is not found in the atom list"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a flag left by the case before cannot satisfy the check.
        BondValence_Tools::Clear_BV_Error();
        if (c.lines.empty())
            BondValence_Tools::Set_BVEL_Table(c.record);
        else
            BondValence_Tools::Set_BVEL_Table(c.record, static_cast<int>(c.lines.size()),
                                              std::span<const std::string>(c.lines));
        EXPECT_TRUE(Module_Error_State.Flag) << c.message;
        EXPECT_EQ(error_text(), c.message);
    }
}

TEST(BvelTable, UserLinesSetPairsAndWin) {
    BondValence_Tools::Clear_BV_Error();
    const BV_Atoms_Record r = species({"FE+3"}, {"O-2", "S-2"});
    // The lines name S-2 before O-2 although the record has them the other way round, so pairs are
    // matched by symbol and not by position. Lower-case symbols match too, and the blank line is
    // passed over.
    const std::vector<std::string> lines = {"", "fe+3 s-2 5 2.1 5.5 1.2 2.3 2.0", "FE+3 O-2 4 1.8 6.0 1.1 2.0 2.5"};
    // The count of 3 includes the blank line.
    BondValence_Tools::Set_BVEL_Table(r, 3, std::span<const std::string>(lines));
    EXPECT_FALSE(Module_Error_State.Flag) << error_text();
    // The numbers follow the order Nc, R0, Cutoff, D0, Rmin, alpha, so the 5 after "fe+3 s-2" is
    // the coordination and the closing 2.0 is alpha.
    EXPECT_FLOAT_EQ(T::BVEL_Pair_AvCoord.get(3, 1), 5.0f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Alpha.get(1, 3), 2.0f);
    EXPECT_EQ(T::BV_Pair_Ref.get(1, 3), 0);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_R0.get(1, 2), 1.8f);  // over the internal 1.7084
    EXPECT_EQ(T::BV_Pair_Ref.get(2, 1), 0);
}

TEST(BvelTable, FullTablesWithDefaultsAndDepth) {
    BondValence_Tools::Clear_BV_Error();
    const BV_Atoms_Record r = species({"H+1"}, {"O-2", "BR-1"});
    BondValence_Tools::Set_BVEL_Table(r, std::nullopt, std::nullopt, true);
    EXPECT_FALSE(Module_Error_State.Flag) << error_text();
    // H+1 with O-2: cut-off 4.0 raised to 4.5; Rmin and D0 as the cation table gives them.
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Cutoff.get(1, 2), 4.5f);
    // Rmin and D0 are compared within a margin here, while the H+1 with O-2 D0 of 1.8858 is
    // matched to float precision in OxygenPairsFromTheCationTable, where the fourth argument is
    // not given.
    EXPECT_NEAR(T::BVEL_Pair_Rmin.get(1, 2), 1.12768f, 1e-4f);
    EXPECT_NEAR(T::BVEL_Pair_D0.get(1, 2), 1.8858f, 1e-3f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_Alpha.get(1, 2), 1.0f / 0.457f);
    EXPECT_EQ(T::BV_Pair_Ref.get(1, 2), 33);
    // H+1 with BR-1: no Nc given, so 6.
    EXPECT_FLOAT_EQ(T::BVEL_Pair_AvCoord.get(1, 3), 6.0f);
    EXPECT_GT(T::BVEL_Pair_D0.get(1, 3), 0.0f);
    // Both work tables must be unallocated once the call has returned.
    EXPECT_FALSE(T::SoftBV_Param_Table.allocated());
    EXPECT_FALSE(T::Species_Table.allocated());

    BondValence_Tools::Clear_BV_Error();
    // FE+3 with O-2 succeeds in the first test but fails here, so passing true needs bond-valence
    // parameters that the plain call does without.
    BondValence_Tools::Set_BVEL_Table(species({"FE+3"}, {"O-2"}), std::nullopt, std::nullopt, true);
    EXPECT_EQ(error_text(), " Bond-Valence parameters not found for pair: FE+3-O-2");

    BondValence_Tools::Clear_BV_Error();
    // A line for this form of the call has three numbers after the pair instead of six. The first,
    // 1.759, comes back as R0 and the third, 5.2, as the average coordination.
    const std::vector<std::string> params = {"FE+3 O-2 1.759 0.37 5.2"};
    BondValence_Tools::Set_BVEL_Table(species({"FE+3"}, {"O-2"}), std::nullopt, std::span<const std::string>(params),
                                      true, 1);
    EXPECT_FALSE(Module_Error_State.Flag) << error_text();
    EXPECT_FLOAT_EQ(T::BVEL_Pair_R0.get(1, 2), 1.759f);
    EXPECT_FLOAT_EQ(T::BVEL_Pair_AvCoord.get(1, 2), 5.2f);
}

}  // namespace
