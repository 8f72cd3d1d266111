// The bond, angle and torsion values between named atoms: the rows selected, the count and
// the minimum, maximum and mean lines with their uncertainties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/read_CIF_file/cif_extract.h"
#include "tests/src/read_CIF_file/cif_extract_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::angle_loop_head;
using test_support::bond_loop_head;
using test_support::join;
using test_support::loop;
using test_support::torsion_loop_head;

// The distance tests go through distances(), so the atom texts, the call and its success check
// stand in one place. Angles and torsions have no such helper: their test sets the atom texts
// itself.
class GeometryValuesTest : public test_support::CifExtractTest {
protected:
    // The atom texts travel through a global array numbered from 1, so both are written before
    // each call and neither is left over from an earlier one. EXPECT_TRUE is used because gtest's
    // ASSERT_ macros need a function that returns void.
    int distances(const std::string& a, const std::string& b) {
        CIF_EXTRACT_DIST_ATOM(1) = a;
        CIF_EXTRACT_DIST_ATOM(2) = b;
        // No selection has -1 rows, so a call that leaves n alone shows up in the caller's
        // comparison.
        int n = -1;
        EXPECT_TRUE(CIF_EXTRACT_DIST(n));
        return n;
    }
};

TEST_F(GeometryValuesTest, DistancesEchoTheRowsAndGiveMinimumMaximumAndMean) {
    cif(join({{"data_x"}, loop(bond_loop_head(), {"C1 O1 1.430(2) . ?", "C2 O1 1.431(2) . ?", "C7 O2 1.211(2) . ?"})}));
    EXPECT_EQ(distances("C", "O"), 3);
    // The whole output is compared. The mean is (1.430 + 1.431 + 1.211) / 3 = 1.3573, printed with
    // the rows' three decimals. Its uncertainty is the root mean square of the rows' own, here
    // 0.002; the error of a mean would be 0.0012.
    EXPECT_EQ(console(), lines({"   C1 O1 1.430(2) . ?", "   C2 O1 1.431(2) . ?", "   C7 O2 1.211(2) . ?", "",
                                "   Number of distances :   3", "   . d_min (C7   - O2)   : 1.211(2) A",
                                "   . d_max (C2   - O1)   : 1.431(2) A", "   . d_mean              : 1.357(2) A"}));
}

TEST_F(GeometryValuesTest, MixedDecimalsLineUpAndTheMeanTakesTheLargerCount) {
    cif(join({{"data_x"},
              loop(bond_loop_head(), {"C1 C2 1.5234(19) . ?", "C2 C3 1.521(3) . ?", "C3 C4 1.5301(18) . ?"})}));
    EXPECT_EQ(distances("C", "C"), 3);
    // 1.521(3) is filled with blanks to the width of 1.5301(18), so the unit stays in one column.
    // The mean 4.5745 / 3 = 1.52483 gets four decimals, and sqrt((0.0019² + 0.0030² + 0.0018²) /
    // 3) = 0.0023 gives (23).
    EXPECT_TRUE(test_support::in_order(console(), {"     . d_min (C2   - C3)   : 1.521(3)   A",
                                                   "     . d_max (C3   - C4)   : 1.5301(18) A",
                                                   "     . d_mean              : 1.5248(23) A"}));
}

TEST_F(GeometryValuesTest, OnlyCarbonCarbonBondsAbove165AreMarked) {
    // The row at exactly 1.65 pins the comparison as strict, and C4 N1 repeats the 1.702 to show
    // that length alone earns no mark.
    cif(join({{"data_x"}, loop(bond_loop_head(), {"C1 C2 1.523(3) . ?", "C2 C3 1.702(4) . ?", "C3 C4 1.65(3) . ?",
                                                  "C4 N1 1.702(4) . ?"})}));
    distances("C", "C");
    const std::string cc = console();
    EXPECT_TRUE(test_support::in_order(
        cc, {"     C1 C2 1.523(3) . ?", "     C2 C3 1.702(4) . ?****", "     C3 C4 1.65(3) . ?"}));
    // C and N select the 1.702 row, C1 and C2 just the 1.523 row. The check relies on console()
    // handing back only what was printed since its last call; otherwise the mark of C2 C3 would
    // still be found.
    for (const auto& [a, b] : {std::pair{"C", "N"}, {"C1", "C2"}}) {
        distances(a, b);
        EXPECT_FALSE(test_support::holds(console(), "****")) << a << " " << b;
    }
}

TEST_F(GeometryValuesTest, OneRowGivesTheCountAloneAndTiesNameTheFirstRow) {
    // Two rows share the minimum and two the maximum, so a comparison that let an equal value
    // replace the one held would name N2 and N4.
    cif(join({{"data_x"}, loop(bond_loop_head(), {"N1 O1 1.25(1) . ?", "N2 O2 1.25(1) . ?", "N3 O3 1.30(1) . ?",
                                                  "N4 O4 1.30(1) . ?", "S1 O1 1.45(1) . ?"})}));
    EXPECT_EQ(distances("S", "O"), 1);
    EXPECT_EQ(console(), lines({"   S1 O1 1.45(1) . ?", "", "   Number of distances :   1"}));
    EXPECT_EQ(distances("N", "O"), 4);
    EXPECT_TRUE(test_support::in_order(console(), {"     . d_min (N1   - O1)   : 1.25(1) A",
                                                   "     . d_max (N3   - O3)   : 1.30(1) A"}));
}

// Values without uncertainty count their own decimals and add nothing to the mean's
// uncertainty; values that are not numbers are not selected.
TEST_F(GeometryValuesTest, ValuesWithoutUncertaintyOrNotNumbers) {
    cif(join({{"data_x"}, loop(bond_loop_head(), {"O1 H1 0.950 . ?", "O1 H2 0.84(2) . ?", "O1 H3 ? . ?",
                                                  "O1 H4 . . ?"})}));
    // The "?" and "." rows fit both atom texts; only the lack of a number keeps them out.
    EXPECT_EQ(distances("O", "H"), 2);
    // 0.950 brings three decimals, so (0.950 + 0.84) / 2 is printed as 0.895. The one uncertainty,
    // 0.02, is averaged over one row and reads (20); over two rows it would come to 0.014.
    EXPECT_EQ(console(), lines({"   O1 H1 0.950 . ?", "   O1 H2 0.84(2) . ?", "", "   Number of distances :   2",
                                "   . d_min (O1   - H2)   : 0.84(2)   A", "   . d_max (O1   - H1)   : 0.950     A",
                                "   . d_mean              : 0.895(20) A"}));
    // None with an uncertainty: the mean alone.
    cif(join({{"data_x"}, loop(bond_loop_head(), {"O1 H1 0.950 . ?", "O1 H2 0.870 . ?"})}));
    distances("O", "H");
    EXPECT_TRUE(test_support::in_order(console(), {"     . d_mean              : 0.910 A"}));
}

// A short row is not selected, never lends its fields to the next one, and is named.
TEST_F(GeometryValuesTest, ShortRowsAreNotSelected) {
    // A row needs two labels and a distance. Were the fields read as one stream, C9 would take C5
    // as its partner.
    cif(join({{"data_x"}, loop(bond_loop_head(), {"C1 O1 1.430(2) . ?", "C9", "C5 O3", "C2 O1 1.431(2) . ?"})}));
    EXPECT_EQ(distances("C", "O"), 2);
    EXPECT_TRUE(test_support::in_order(console(), {"  ! bond C9: 1 of 3 values; skipped", "  ! bond C5: 2 of 3 values; skipped",
                                                   "     C2 O1 1.431(2) . ?"}))
        << console();
    // Five blanks before the label mark an echoed row; the skip message has "! bond" there and
    // does not trip this check.
    EXPECT_FALSE(test_support::holds(console(), "     C9")) << console();
}

// Case-blind prefixes; the rows of every loop of the kind, in file order, each up to the next
// item, loop or block (what follows a "loop_" line is no row of the loop before it).
TEST_F(GeometryValuesTest, PrefixesCaseAndLoopsOfSeveralBlocks) {
    // The second block's loop has the single row C3 O5. C4 O6 would fit the atom texts too, so
    // only the bare "loop_" keeps it out of the count.
    cif(join({{"data_a"}, loop(bond_loop_head(), {"c1 o2 1.20(1) . ?", "Cl1 O1 1.40(1) . ?", "C10A1 O1 1.50(1) . ?",
                                                  "N1 O1 1.1(1) . ?"}),
              {"data_b"}, bond_loop_head(), {"C3 O5 1.30(1) . ?", "loop_", "C4 O6 1.35(1) . ?", ""}}));
    // The text is a prefix, not an element: "c" takes Cl1 as well.
    EXPECT_EQ(distances("c", "O"), 4);
    const std::string out = console();
    EXPECT_FALSE(test_support::holds(out, "C4 O6")) << out;
    EXPECT_TRUE(test_support::in_order(out, {"     c1 o2 1.20(1) . ?", "     Cl1 O1 1.40(1) . ?",
                                             "     C10A1 O1 1.50(1) . ?", "     C3 O5 1.30(1) . ?",
                                             "     Number of distances :   4",
                                             "     . d_min (c1   - o2)   : 1.20(1) A",
                                             // A label is cut to four characters in the statistics.
                                             "     . d_max (C10A - O1)   : 1.50(1) A"}));
    // Cl1 drops out because its second character is a letter, not the digit 1.
    EXPECT_EQ(distances("C1", "O"), 2);  // C1 and C10A1
    console();
    EXPECT_EQ(distances("", ""), 5);  // empty atom texts select every row
    console();
}

TEST_F(GeometryValuesTest, AnglesAndTorsionsUseTheirOwnLoopsAndWidths) {
    std::vector<std::string> angles;
    // Row 10 gives 100.1, the one minimum, and row 9 gives 109.1, the one maximum; rows 11 and 12
    // repeat 101.1 and 102.1. The varying digits add up to 48, and 48 / 12 = 4 gives the mean
    // 104.1.
    for (int i = 1; i <= 12; ++i) {
        std::string row = "O1 C";
        row += std::to_string(i) + " N1 10" + std::to_string(i % 10) + ".1(2) . . ?";
        angles.push_back(row);
    }
    cif(join({{"data_x"}, loop(angle_loop_head(), angles),
              loop(torsion_loop_head(), {"C1 C2 C3 C4 -179.8(3) . . . . ?", "C1 C2 C3 C5 179.4(2) . . . . ?"})}));
    CIF_EXTRACT_ANG_ATOM = {{"O", "C", "N"}};
    int n = 0;
    ASSERT_TRUE(CIF_EXTRACT_ANG(n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(test_support::in_order(console(), {"     Number of angles :  12",
                                                   "     . angle_min (O1   - C10  - N1)      : 100.1(2) deg.",
                                                   "     . angle_max (O1   - C9   - N1)      : 109.1(2) deg.",
                                                   "     . angle_mean                        : 104.1(2) deg."}));
    // The bare "C" lets both C4 and C5 stand as the fourth atom. n still holds 12 from the angles,
    // so a 2 must come from the torsion call.
    CIF_EXTRACT_TORS_ATOM = {{"C1", "C2", "C3", "C"}};
    ASSERT_TRUE(CIF_EXTRACT_TORS(n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(test_support::in_order(
        console(), {"     Number of torsion angles :   2",
                    "     . torsion angle_min (C1   - C2   - C3   - C4)   : -179.8(3) deg.",
                    "     . torsion angle_max (C1   - C2   - C3   - C5)   : 179.4(2)  deg.",
                    "     . torsion angle_mean                            : -0.2(3)   deg."}));
}

// Storage grows with the rows: no limit on their number.
TEST_F(GeometryValuesTest, ManyRows) {
    std::vector<std::string> rows;
    // Each last digit comes round 120 times, so 1.40 and 1.49 are ties whose first rows are C0 and
    // C9.
    for (int i = 0; i < 1200; ++i) {
        std::string row = "C";
        row += std::to_string(i) + " O1 1.4" + std::to_string(i % 10) + "(2) . ?";
        rows.push_back(row);
    }
    cif(join({{"data_x"}, loop(bond_loop_head(), rows)}));
    EXPECT_EQ(distances("C", "O"), 1200);
    EXPECT_TRUE(test_support::in_order(console(), {"     Number of distances : 1200",
                                                   "     . d_min (C0   - O1)   : 1.40(2) A",
                                                   "     . d_max (C9   - O1)   : 1.49(2) A"}));
}

TEST_F(GeometryValuesTest, NoLoopOrNoRowGivesNothing) {
    cif({"data_x", "_cell_length_a 5"});
    // The call still succeeds and sets the count to 0, but prints nothing, not even the count
    // line.
    EXPECT_EQ(distances("C", "O"), 0);
    EXPECT_EQ(console(), "");
}

}  // namespace
