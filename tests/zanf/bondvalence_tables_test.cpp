// The bond-valence module's fixed lists, the fill and free protocol of its tables, the
// species-pair tables, the per-element tables and the stop on exhausted memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "tests/base/console_capture.h"
#include "zanf/BondValence_Tables.h"

using namespace BondValence_Tables;

namespace {

// Exercises the fixed lists and the life cycle of the module's tables, which are global and so
// outlast a single test. The fixture therefore frees the four record tables before and after each
// test. The tests then fill, rebuild or free what they need, read it back through 1-based
// accessors that answer a neutral value outside their bounds, and force allocation failures to see
// that the run stops with a message. Pair tables and per-element tables are not freed by the
// fixture, so tests using them rebuild or fill them first.
class BondValenceTables : public ::testing::Test {
protected:
    void SetUp() override { free_all(); }
    void TearDown() override {
        // Disarms a failure that a test set up but did not use. Without this, the next allocation
        // in a later test could fail for no visible reason.
        fail_allocation_for_test(0);
        free_all();
    }
    // Can be called in any state, because freeing a table that is not allocated does nothing, as a
    // test below confirms.
    static void free_all() {
        Free_Species_Table();
        Free_SoftCation_Table();
        Free_BV_Param_Table();
        Free_SoftBV_Param_Table();
    }
};

TEST_F(BondValenceTables, AnionColumnsAndRadii) {
    struct Case {
        const char* symbol;
        int column;
    };
    // Trailing blanks are optional, but a leading blank, lower case or an unlisted ion such as
    // OH-1 gives column 0. Columns 13 and 14 hold O-1 and SE-1, apart from O-2 and SE-2.
    const Case cases[] = {{"O-2 ", 1}, {"O-2", 1}, {"CL-1", 3}, {"SE-2", 7}, {"SE-1", 14},
                          {"O-1 ", 13}, {"O-1", 13}, {"OH-1", 0}, {"cl-1", 0}, {" O-2", 0}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(anion_column(c.symbol), c.column) << c.symbol;
    }
    for (int k = 1; k <= Num_Anions; ++k) {
        EXPECT_EQ(anion_symbol(k).size(), Symb_Length);
    }
    EXPECT_EQ(anion_radius(anion_column("O-2")), 1.40f);
    EXPECT_EQ(anion_radius(anion_column("H-1")), 2.08f);
    EXPECT_EQ(anion_radius(anion_column("AS-3")), 2.22f);
    // Columns run from 1 to 14. On either side the symbol is empty and the radius 0, so the 0 that
    // anion_column() returns for an unknown ion can be passed on without a check.
    EXPECT_EQ(anion_symbol(0), "");
    EXPECT_EQ(anion_symbol(15), "");
    EXPECT_EQ(anion_radius(0), 0.0f);
    EXPECT_EQ(anion_radius(15), 0.0f);
    EXPECT_EQ(SoftCation_Anion, anion_symbol(1));
}

TEST_F(BondValenceTables, ReferenceTexts) {
    // Equal addresses mean that the two names denote one and the same object, not a copy.
    EXPECT_EQ(&BV_Reference_Text, &BV_Reference_List);
    EXPECT_EQ(bv_reference(0), "Unknown  (provided by the user)");
    std::size_t longest = 0;
    // Codes run from 0 to the maximum inclusive and serve directly as index, without the shift by
    // one used for rows and columns. Code 0 has a text of its own although the parameter tables
    // use it for an absent pair.
    for (int c = 0; c <= Max_BV_Reference_Code; ++c) {
        const std::string_view text = bv_reference(c);
        EXPECT_FALSE(text.empty()) << c;
        EXPECT_EQ(text.back() == ' ', false) << c;  // held without trailing blanks
        EXPECT_EQ(text, BV_Reference_Text[static_cast<std::size_t>(c)]);
        longest = std::max(longest, text.size());
    }
    EXPECT_LE(longest, BV_Reference_Length);
    EXPECT_TRUE(bv_reference(1).ends_with("(empirical)"));
    EXPECT_TRUE(bv_reference(2).ends_with("(extrapolated)"));
    EXPECT_TRUE(bv_reference(3).ends_with("(includes second neighbours)"));
    EXPECT_EQ(bv_reference(5), "Private communication");
    EXPECT_EQ(bv_reference(32), "Private communication");
    EXPECT_NE(bv_reference(33).find("2011"), std::string_view::npos);
    EXPECT_NE(bv_reference(36).find("2017"), std::string_view::npos);
    EXPECT_EQ(bv_reference(-1), "");
    EXPECT_EQ(bv_reference(37), "");
}

TEST_F(BondValenceTables, FreeOfATableThatIsNotAllocatedDoesNothing) {
    EXPECT_FALSE(BV_Param_Table.allocated());
    Free_BV_Param_Table();
    EXPECT_FALSE(BV_Param_Table.allocated());
    Fill_BV_Param_Table();
    // The second call meets a table that is already free and must leave it so. Afterwards row()
    // gives null and find() gives 0, the same answers as for an unknown row or key.
    Free_BV_Param_Table();
    Free_BV_Param_Table();
    EXPECT_FALSE(BV_Param_Table.allocated());
    EXPECT_EQ(BV_Param_Table.row(1), nullptr);
    EXPECT_EQ(BV_Param_Table.find("FE+3"), 0);
}

// Fill, Fill keeps the storage and the content; Fill, Free, Fill gives the same content; a
// fill writes the stored values over whatever the rows held.
template <class Table>
void check_protocol(Table& table, void (*fill)(), void (*release)()) {
    using Record = std::remove_cvref_t<decltype(*table.data())>;
    fill();
    ASSERT_TRUE(table.allocated());
    const Record* storage = table.data();
    // A copy is needed because the storage is changed below and later released; after that,
    // storage may no longer be read and the comparisons rest on first.
    const std::vector<Record> first(storage, storage + Table::rows);
    // Spoils the key of row 1 so that the second fill has something to repair. A fill that
    // returned early on an allocated table would keep the pointer but leave "XXXX" behind and fail
    // the comparison.
    const_cast<Record*>(table.row(1))->Symb = "XXXX";
    fill();
    EXPECT_EQ(table.data(), storage);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), table.data()));
    release();
    EXPECT_FALSE(table.allocated());
    fill();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), table.data()));
    // Valid rows are 1 to Table::rows; the numbers just outside give null, and the last row must
    // still be reachable.
    EXPECT_EQ(table.row(0), nullptr);
    EXPECT_EQ(table.row(Table::rows + 1), nullptr);
    EXPECT_NE(table.row(Table::rows), nullptr);
}

TEST_F(BondValenceTables, FillAndFreeProtocolOfEveryRecordTable) {
    check_protocol(Species_Table, Fill_Species_Table, Free_Species_Table);
    check_protocol(SoftCation_Table, Fill_SoftCation_Table, Free_SoftCation_Table);
    check_protocol(BV_Param_Table, Fill_BV_Param_Table, Free_BV_Param_Table);
    check_protocol(SoftBV_Param_Table, Fill_SoftBV_Param_Table, Free_SoftBV_Param_Table);
}

TEST_F(BondValenceTables, PairTableRebuildSetsEveryCell) {
    // Two cations and one anion: the builder fills the cation-anion cells in both orders.
    rebuild_bv_pair_tables(3);
    // Both orders are set by hand because set(i, j) writes one cell only; the tables do not mirror
    // a value themselves.
    for (int i = 1; i <= 2; ++i) {
        BV_Pair_d0.set(i, 3, 1.759f);
        BV_Pair_d0.set(3, i, 1.759f);
        BV_Pair_B0.set(i, 3, 0.35f);
        BV_Pair_B0.set(3, i, 0.35f);
        BV_Pair_Ref.set(i, 3, 1);
        BV_Pair_Ref.set(3, i, 1);
    }
    EXPECT_EQ(BV_Pair_B0.size(), 3);
    // Cells not set since the rebuild, between the two cations and on the diagonal, keep the
    // defaults: 0.37 for B0, 0 for d0 and the reference.
    EXPECT_EQ(BV_Pair_B0.get(1, 2), 0.37f);
    EXPECT_EQ(BV_Pair_B0.get(2, 1), 0.37f);
    EXPECT_EQ(BV_Pair_B0.get(3, 3), 0.37f);
    EXPECT_EQ(BV_Pair_B0.get(2, 3), 0.35f);
    EXPECT_EQ(BV_Pair_d0.get(1, 2), 0.0f);
    EXPECT_EQ(BV_Pair_Ref.get(2, 1), 0);
    EXPECT_EQ(BV_Pair_Ref.get(3, 1), 1);
    // Outside 1..n nothing is read or written.
    BV_Pair_d0.set(4, 1, 9.0f);
    BV_Pair_d0.set(0, 1, 9.0f);
    EXPECT_EQ(BV_Pair_d0.get(4, 1), 0.0f);
    EXPECT_EQ(BV_Pair_d0.get(1, 0), 0.0f);

    // The soft rebuild resets BV_Pair_Ref, which both builders share, and leaves d0 and B0.
    rebuild_bvel_pair_tables(2);
    // After this call the shared reference table has size 2 while d0 and B0 still have size 3, so
    // references describe just the pairs of the latest rebuild of either kind.
    EXPECT_EQ(BV_Pair_Ref.size(), 2);
    EXPECT_EQ(BV_Pair_Ref.get(1, 2), 0);
    EXPECT_EQ(BV_Pair_d0.size(), 3);
    EXPECT_EQ(BV_Pair_d0.get(1, 3), 1.759f);
    for (Pair_Table<float>* t : {&BVEL_Pair_AvCoord, &BVEL_Pair_R0, &BVEL_Pair_Cutoff, &BVEL_Pair_D0,
                                 &BVEL_Pair_Rmin, &BVEL_Pair_Alpha}) {
        EXPECT_EQ(t->size(), 2);
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j) {
                EXPECT_EQ(t->get(i, j), 0.0f);
            }
    }

    // A new rebuild forgets the old pairs.
    rebuild_bv_pair_tables(3);
    // The size is again 3, yet the values set earlier are gone: a rebuild resets its cells even
    // when the dimension does not change.
    EXPECT_EQ(BV_Pair_B0.get(2, 3), 0.37f);
    EXPECT_EQ(BV_Pair_d0.get(1, 3), 0.0f);
    // Zero species is a valid request: the table counts as allocated with size 0, and any index
    // lies outside it, so B0 reads 0 there and not its default of 0.37.
    rebuild_bv_pair_tables(0);
    EXPECT_TRUE(BV_Pair_d0.allocated());
    EXPECT_EQ(BV_Pair_d0.size(), 0);
    EXPECT_EQ(BV_Pair_B0.get(1, 1), 0.0f);
}

TEST_F(BondValenceTables, OxidationStatesAndElectronegativities) {
    Fill_Common_OxStates();
    Fill_All_OxStates();
    Fill_Electroneg_Table();
    // Collects the states of element z up to the first 0, which ends a list, or until the slots
    // run out. The accessors take the slot first and the element second, both counted from 1.
    auto list = [](int (*state)(int, int), int slots, int z) {
        std::vector<int> v;
        for (int k = 1; k <= slots && state(k, z) != 0; ++k) v.push_back(state(k, z));
        return v;
    };
    auto common = [&](int z) { return list(common_oxstate, Num_Common_OxStates, z); };
    auto all = [&](int z) { return list(all_oxstate, Num_All_OxStates, z); };
    using V = std::vector<int>;

    EXPECT_EQ(common(4), (V{2, 1}));  // Be and B as stored, not re-sorted
    EXPECT_EQ(common(5), (V{3, 1}));
    EXPECT_EQ(common(6), (V{-4, -3, -2, -1, 1, 2, 3, 4}));
    EXPECT_EQ(all(76), (V{-4, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(all(77), (V{-3, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The two tables can disagree on whether an element has states: Z = 54 has no common one but
    // four in the full list.
    EXPECT_EQ(common(54), V{});
    EXPECT_EQ(all(54), (V{2, 4, 6, 8}));
    EXPECT_EQ(common(36), V{2});
    EXPECT_EQ(common(86), V{2});
    EXPECT_EQ(all(8), (V{-2, -1, 1, 2}));
    EXPECT_EQ(electroneg(36), 3.00);
    EXPECT_EQ(electroneg(54), 2.60);
    EXPECT_EQ(electroneg(86), 2.20);
    EXPECT_EQ(electroneg(76), electroneg(44));
    for (int z : {2, 10, 18}) {
        EXPECT_EQ(common(z), V{}) << z;
        EXPECT_EQ(all(z), V{}) << z;
        EXPECT_EQ(electroneg(z), 0.0) << z;
    }
    for (int z = 104; z <= 108; ++z) {
        // The braces make a list of one element, not a vector of that length: Z = 106 expects the
        // single state 6. These elements have states but no electronegativity, which ends at Z =
        // 103.
        EXPECT_EQ(common(z), V{z - 100}) << z;
        EXPECT_EQ(all(z), V{z - 100}) << z;
        EXPECT_EQ(electroneg(z), 0.0) << z;
    }
    for (int z = 97; z <= 103; ++z) {
        EXPECT_EQ(electroneg(z), 1.30) << z;
    }

    for (int z = 1; z <= Num_OxState_Elements; ++z) {
        const V c = common(z), a = all(z);
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end())) << z;
        for (int s : c) {
            // Each common state must also be in the full list, so a state added to the first table
            // has to be added to the second. Only the full list has to be sorted.
            EXPECT_NE(std::find(a.begin(), a.end(), s), a.end()) << z << " " << s;
        }
        // No state after the first 0.
        for (int k = static_cast<int>(c.size()) + 1; k <= Num_Common_OxStates; ++k) {
            // The collecting lambda stops at the first 0 and would overlook a state stored behind
            // a gap, so the remaining slots are read one by one.
            EXPECT_EQ(common_oxstate(k, z), 0);
        }
        for (int k = static_cast<int>(a.size()) + 1; k <= Num_All_OxStates; ++k) {
            EXPECT_EQ(all_oxstate(k, z), 0);
        }
    }
    // Outside the bounds: no state, no electronegativity.
    for (int z : {0, -1, 109, 1000}) {
        EXPECT_EQ(common_oxstate(1, z), 0);
        EXPECT_EQ(all_oxstate(1, z), 0);
        EXPECT_EQ(electroneg(z), 0.0);
    }
    // Z = 6 fills all 8 common slots and Z = 77 all 11 of the full list, so the 0 just past the
    // end comes from the bounds check and not from an unused slot.
    EXPECT_EQ(common_oxstate(9, 6), 0);
    EXPECT_EQ(all_oxstate(12, 77), 0);
    EXPECT_EQ(all_oxstate(0, 77), 0);

    // A second fill keeps the storage and the values.
    const int* storage = (*All_OxStates)[0].data();
    Fill_All_OxStates();
    EXPECT_EQ((*All_OxStates)[0].data(), storage);
    EXPECT_EQ(all(77).size(), 11u);
}

TEST_F(BondValenceTables, ExhaustedMemoryStopsTheRunWithAMessage) {
    {
        test_support::ConsoleCapture console;
        // The argument counts allocations: 1 makes the next one fail, 2 the one after it. The stop
        // is thrown as an exception, which lets the test go on and read the message.
        fail_allocation_for_test(1);
        EXPECT_THROW(Fill_BV_Param_Table(), base::ProgramStop);
        EXPECT_NE(console.text().find("Memory exhausted: the table BV_Param_Table cannot be allocated"),
                  std::string::npos);
    }
    // A failed fill must leave the table unallocated, so that a later fill starts afresh.
    EXPECT_FALSE(BV_Param_Table.allocated());
    {
        test_support::ConsoleCapture console;
        // The first allocation of the rebuild succeeds and the second fails. The message has to
        // name BV_Pair_B0, which ties this check to the order in which the rebuild allocates its
        // tables.
        fail_allocation_for_test(2);
        EXPECT_THROW(rebuild_bv_pair_tables(3), base::ProgramStop);
        EXPECT_NE(console.text().find("BV_Pair_B0"), std::string::npos);
    }
    {
        // A species count whose square no storage can hold.
        test_support::ConsoleCapture console;
        // The count itself fits a 32-bit int, but its square is 4e18 cells, so the size has to be
        // worked out in a wider type and the failure reported like any other lack of memory.
        EXPECT_THROW(rebuild_bv_pair_tables(2000000000), base::ProgramStop);
        EXPECT_NE(console.text().find("Memory exhausted"), std::string::npos);
    }
    // After three stops an ordinary rebuild has to work again, with its cells at their defaults;
    // the failure armed above is used up and does not return.
    rebuild_bv_pair_tables(1);
    EXPECT_EQ(BV_Pair_B0.get(1, 1), 0.37f);
}

}  // namespace
