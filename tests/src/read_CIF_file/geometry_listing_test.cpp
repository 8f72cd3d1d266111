// The geometry loops of the input CIF listed in fixed columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/read_CIF_file.h"
#include "tests/src/read_CIF_file/cif_extract_fixture.h"

namespace {

using test_support::angle_loop_head;
using test_support::bond_loop_head;
using test_support::join;
using test_support::loop;
using test_support::torsion_loop_head;

// Writes small CIFs with geometry loops, asks WRITE_CIF_OUTPUT for one kind of listing by keyword,
// and compares the console text column by column. The input is job.cif, which cif() replaces
// whenever a test needs other content. Reading the console empties it, so several requests can be
// checked in turn against the same input.
class GeometryListingTest : public test_support::CifExtractTest {};

// The loops of every block one after the other, each up to the next item, loop or block; a
// row cut short shows blanks for what it lacks.
TEST_F(GeometryListingTest, BondsOfEveryBlock) {
    // Labels fill fields of five characters, so C10A1 runs straight into O2. The quoted label 'N
    // 1' loses its quotes but keeps its blank. The final "loop_" ends the row that has only C2 and
    // must not be taken as its second label.
    cif(join({{"data_a"}, loop(bond_loop_head(), {"C1 O1 1.430(2) . ?", "C10A1 O2 1.2(1) 2_655 no"}), {"data_b"},
              loop(bond_loop_head(), {"'N 1' O1 1.5(1) . ?", "C2", "loop_"})}));
    WRITE_CIF_OUTPUT("BONDS");
    EXPECT_EQ(console(), lines({"C1   O1   1.430(2)", "C10A1O2   1.2(1)", "N 1  O1   1.5(1)", "C2"}));
}

TEST_F(GeometryListingTest, AnglePointsFallInOneColumn) {
    // The three labels take 15 columns. 109.47 starts in column 16, while 98.7 and 99.99 get one
    // blank in front, which puts these points in column 19. An unknown value is listed as "?".
    cif(join({{"data_a"}, loop(angle_loop_head(), {"O1 C1 C2 109.47(12) . . ?", "C2 C1 C6 98.7(2) . . ?",
                                                   "C3 C2 C1 99.99(2) . . ?", "C3 C2 C4 5.5(2) . . ?",
                                                   "C3 C2 C5 ? . . ?", "C3 C2"})}));
    WRITE_CIF_OUTPUT("ANGLES");
    EXPECT_EQ(console(), lines({"O1   C1   C2   109.47(12)", "C2   C1   C6    98.7(2)", "C3   C2   C1    99.99(2)",
                                "C3   C2   C4    5.5(2)", "C3   C2   C5    ?", "C3   C2"}));
}

TEST_F(GeometryListingTest, TorsionPointsFallInOneColumn) {
    // Four labels take 20 columns and the point falls in column 25, leaving four places for sign
    // and digits: -179.9 fills them, 5.1 needs three blanks. The signs and lengths are mixed to
    // cover each width from one to four.
    cif(join({{"data_a"}, loop(torsion_loop_head(), {"C6 C1 C2 C3 -0.5(2) . . . . ?", "C6 C1 C2 C4 180.0(2) . . . . ?",
                                                     "C6 C1 C2 C5 -179.9(3) . . . . ?", "C6 C1 C2 C7 5.1(3) . . . . ?",
                                                     "C6 C1 C2 C8 -5.1(3) . . . . ?", "C6 C1 C2 C9 -45.1(3) . . . . ?",
                                                     "C6 C1 C2 N1 45.1(3) . . . . ?"})}));
    WRITE_CIF_OUTPUT("TORSION");
    EXPECT_EQ(console(), lines({"C6   C1   C2   C3     -0.5(2)", "C6   C1   C2   C4    180.0(2)",
                                "C6   C1   C2   C5   -179.9(3)", "C6   C1   C2   C7      5.1(3)",
                                "C6   C1   C2   C8     -5.1(3)", "C6   C1   C2   C9    -45.1(3)",
                                "C6   C1   C2   N1     45.1(3)"}));
}

TEST_F(GeometryListingTest, HydrogenBondRows) {
    cif({"data_a", "loop_", " _geom_hbond_atom_site_label_D", " _geom_hbond_atom_site_label_H",
         " _geom_hbond_atom_site_label_A", " _geom_hbond_distance_DH", " _geom_hbond_distance_HA",
         " _geom_hbond_distance_DA", " _geom_hbond_angle_DHA", " _geom_hbond_site_symmetry_A",
         "O1 H1 O2 0.84(2) 1.90(2) 2.735(3) 172(3) 2_655_1", "N1 H1N O3 0.88 2.10 2.950(4) 163.1 .", ""});
    WRITE_CIF_OUTPUT("HTAB");
    // Distances and the angle are left-aligned in fields of 12 characters, so their points need
    // not line up. The symmetry code is cut to six characters: 2_655_1 becomes 2_655_.
    EXPECT_EQ(console(), lines({"O1   H1   O2   0.84(2)     1.90(2)     2.735(3)    172(3)      2_655_",
                                "N1   H1N  O3   0.88        2.10        2.950(4)    163.1       ."}));
}

TEST_F(GeometryListingTest, AMissingLoopIsNamed) {
    // The bond loop without rows ends at the next block (an item right after its names would
    // be one of its names).
    cif(join({{"data_a"}, loop(bond_loop_head(), {}), {"data_b", "_cell_length_a 5"}}));
    // The input has a bond loop only, so these three requests find nothing, and each must name its
    // own kind.
    const struct {
        const char* request;
        const char* message;
    } cases[] = {{"ANGLES", "  No angles founded in the CIF file !!"},
                 {"TORSION", "  No torsion angles founded in the CIF file !!"},
                 {"HTAB", "  No hydrogen bonds founded in the CIF file !!"}};
    for (const auto& c : cases) {
        WRITE_CIF_OUTPUT(c.request);
        EXPECT_EQ(console(), test_support::framed(c.message)) << c.request;
    }
    // A loop without rows: nothing, no message; an unknown request: nothing.
    WRITE_CIF_OUTPUT("BONDS");
    WRITE_CIF_OUTPUT("DIST");
    // One look at the console covers both calls, so output from either would fail here.
    EXPECT_EQ(console(), "");
    cif({"data_a"});
    // A trailing blank in the request is ignored. With no bond loop at all the message appears,
    // unlike for the loop without rows above.
    WRITE_CIF_OUTPUT("BONDS ");
    EXPECT_EQ(console(), test_support::framed("  No bonds founded in the CIF file !!"));
    std::filesystem::remove("job.cif");
    // An input that does not exist is reported and the call returns, whereas EXTRACT_FROM_CIF
    // throws ProgramStop in that case.
    WRITE_CIF_OUTPUT("BONDS");
    EXPECT_EQ(console(), test_support::framed("    >>> job.cif does not exist !"));
}

}  // namespace
