// The atom record's default state and the routines that make, release and copy atom lists.
#include <gtest/gtest.h>

#include <string>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace Atom_Tools;

TEST(AtomTools, AllocatedAtomsCarryTheDefaultState) {
    Atom_Set set;
    // Starts as true so that the check below proves the call itself reports success.
    bool failed = true;
    Allocate_Atom_List(3, set, &failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(set.N_ATOMS, 3);
    ASSERT_EQ(set.ATOM.size(), 3u);
    const Atom_Record& a = set.ATOM[2];
    EXPECT_EQ(a.WYCKOFF, ".");
    EXPECT_TRUE(a.ACTIVE);
    EXPECT_EQ(a.MULT, 0);
    EXPECT_EQ(a.Z, 0);
    EXPECT_EQ(a.U_KIND, "none");
    EXPECT_EQ(a.ADP_KIND, "isotr");
    // The default text is padded with blanks to 80 characters, so comparing INFO with plain "None"
    // would fail.
    EXPECT_EQ(a.INFO, "None" + std::string(76, ' '));
    EXPECT_TRUE(a.LABEL.empty());
    EXPECT_EQ(a.OCC, 0.0f);
    EXPECT_EQ(a.FREE_VAR[24], 0.0f);
    EXPECT_EQ(a.U_CODE[5], 0);

    // Reset_Atom brings back every field.
    Atom_Record b = a;
    b.LABEL = "Fe1";
    b.X = {0.1f, 0.2f, 0.3f};
    b.ACTIVE = false;
    b.INFO = "x";
    b.FREE_VAR_CODE[3] = 7;
    Reset_Atom(b);
    // Compares the whole record with an untouched one, so a changed field that the reset missed
    // would show up here.
    EXPECT_EQ(b, a);
}

TEST(AtomTools, AllocationCountsZeroNegativeAndAgain) {
    Atom_Set set;
    Allocate_Atom_List(0, set);
    EXPECT_EQ(set.N_ATOMS, 0);
    EXPECT_TRUE(set.ATOM.empty());

    // A negative count is stored as given while no atoms are held. Loops have to go by the size of
    // ATOM, or treat such a count as zero.
    Allocate_Atom_List(-2, set);
    EXPECT_EQ(set.N_ATOMS, -2);
    EXPECT_TRUE(set.ATOM.empty());

    // A second allocation discards what the set held.
    Allocate_Atom_List(2, set);
    set.ATOM[0].LABEL = "O1";
    set.ATOM[1].OCC = 0.5f;
    // The size is unchanged, yet both atoms return to the default record, so the old storage is
    // not simply kept.
    Allocate_Atom_List(2, set);
    EXPECT_EQ(set.ATOM[0], Atom_Record{});
    EXPECT_EQ(set.ATOM[1], Atom_Record{});
}

TEST(AtomTools, FreeKeepsTheCountAndLoopsStayWithinTheAtomsHeld) {
    Atom_Set empty;
    Free_Atom_Set(empty);
    EXPECT_EQ(empty.N_ATOMS, 0);

    Atom_Set set;
    Allocate_Atom_List(4, set);
    Free_Atom_Set(set);
    EXPECT_EQ(set.N_ATOMS, 4);
    EXPECT_TRUE(set.ATOM.empty());

    // A freed set with its old count is never read past its storage.
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, cell);
    // The set claims four atoms but holds none, so a loop over N_ATOMS would read outside the
    // empty vector.
    Set_Atom_Ueq(cell, set);
    Atom_Set copy;
    Copy_Atom_Set(set, copy);
    EXPECT_EQ(copy.N_ATOMS, 4);
    // The copy is sized by the source's count, and entries for which the source holds no atom stay
    // at the default.
    ASSERT_EQ(copy.ATOM.size(), 4u);
    EXPECT_EQ(copy.ATOM[3], Atom_Record{});
}

TEST(AtomTools, CopyIsIndependentOfItsSource) {
    Atom_Set source;
    Allocate_Atom_List(2, source);
    source.ATOM[1].LABEL = "C2";
    source.ATOM[1].X = {0.1f, 0.2f, 0.3f};
    Atom_Set target;
    // The target starts out larger than the source, so the copy has to drop the surplus atoms and
    // not merely overwrite the first two.
    Allocate_Atom_List(5, target);
    target.ATOM[4].LABEL = "old";
    Copy_Atom_Set(source, target);
    ASSERT_EQ(target.N_ATOMS, 2);
    ASSERT_EQ(target.ATOM.size(), 2u);
    EXPECT_EQ(target.ATOM[1], source.ATOM[1]);
    target.ATOM[1].LABEL = "C9";
    EXPECT_EQ(source.ATOM[1].LABEL, "C2");

    Atom_Set none;
    Copy_Atom_Set(none, target);
    EXPECT_EQ(target.N_ATOMS, 0);
    EXPECT_TRUE(target.ATOM.empty());
}

TEST(AtomTools, EquivalentUOfEveryAtom) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, cell);
    Atom_Set set;
    Allocate_Atom_List(2, set);
    set.ATOM[0].U = {0.01f, 0.02f, 0.03f, 0.0f, 0.0f, 0.0f};
    set.ATOM[1].UEQ = 5.0f;  // all-zero U
    Set_Atom_Ueq(cell, set);
    // For perpendicular axes this is the mean of the diagonal terms: (0.01 + 0.02 + 0.03) / 3 =
    // 0.02.
    EXPECT_NEAR(set.ATOM[0].UEQ, 0.02f, 1e-7f);
    // The 5.0 set beforehand is replaced by 0, so an atom without a tensor does not keep an
    // outdated value.
    EXPECT_EQ(set.ATOM[1].UEQ, 0.0f);
}

TEST(AtomTools, ClearErrorBlanksTheMessage) {
    Module_Error_State.Flag = true;
    Module_Error_State.Message = std::string(3, 'x');
    Clear_Atom_Error();
    EXPECT_FALSE(Module_Error_State.Flag);
    // Clearing leaves 150 blanks, not an empty string, so test the flag or trim the text to see
    // whether an error is set.
    EXPECT_EQ(Module_Error_State.Message, std::string(150, ' '));
}

}  // namespace
