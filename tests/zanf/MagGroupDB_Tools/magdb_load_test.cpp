// The committed database as loaded: counts, spot rows and invariants over every group.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>

#include "base/Text.h"
#include "tests/zanf/MagGroupDB_Tools/magdb_fixture.h"
#include "zanf/MagGroupDB_Tools.h"

using namespace MagGroupDB_Tools;

namespace {

// One load serves all the tests, which read the module's shared arrays through accessors whose
// indices start at 1. The last test loads the database again into the same arrays, so that second
// read must leave the contents equal for the suite to give the same results in any order.
class MagDbLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { magdb_test::load_committed_database(); }
    static void TearDownTestSuite() { base::clear_env_overrides(); }
};

TEST_F(MagDbLoad, CountsOverTheWholeFile) {
    // The type itself is the index, so slot 0 stays zero and the expected array starts with 0.
    std::array<int, 5> types{};
    long ops = 0, og_ops = 0, lattice = 0, sites = 0, pos = 0, og_pos = 0;
    int with96 = 0, first96 = 0, with27 = 0, first27 = 0, with6 = 0, first6 = 0;
    for (int g = 1; g <= Num_Groups; ++g) {
        ASSERT_GE(magtype(g), 1);
        ASSERT_LE(magtype(g), 4);
        ++types[magtype(g)];
        ops += n_ops(g);
        lattice += n_bns_lattice(g);
        sites += n_wyckoff(g);
        for (int j = 1; j <= n_wyckoff(g); ++j) pos += wyckoff_npos(j, g);
        // Only type 4 has its operators and positions counted for the OG setting as well. The same
        // counts per group serve both settings, so these sums are parts of the ones above.
        if (magtype(g) == 4) {
            og_ops += n_ops(g);
            for (int j = 1; j <= n_wyckoff(g); ++j) og_pos += wyckoff_npos(j, g);
        }
        // The counter rises on each match, and its old value is 0 only at the first one. The group
        // number is therefore stored once, for the lowest matching group.
        if (n_ops(g) == 96 && !with96++) first96 = g;
        if (n_wyckoff(g) == 27 && !with27++) first27 = g;
        if (n_bns_lattice(g) == 6 && !with6++) first6 = g;
    }
    // The four counts add up to 1651, the number of the last group.
    EXPECT_EQ(types, (std::array<int, 5>{0, 230, 230, 674, 517}));
    EXPECT_EQ(ops, 25033);
    EXPECT_EQ(og_ops, 8918);
    EXPECT_EQ(lattice, 5621);
    EXPECT_EQ(sites, 14212);
    EXPECT_EQ(pos, 85509);
    EXPECT_EQ(og_pos, 36688);
    EXPECT_EQ(std::make_pair(with96, first96), std::make_pair(18, 1595));
    EXPECT_EQ(std::make_pair(with27, first27), std::make_pair(11, 347));
    EXPECT_EQ(base::trim(bns_number(347)) + " " + base::trim(bns_symbol(347)), "47.249 Pmmm");
    EXPECT_EQ(std::make_pair(with6, first6), std::make_pair(77, 143));
}

TEST_F(MagDbLoad, SpotRows) {
    // A negative number or a null symbol marks a value that is not checked for that row.
    struct Row {
        int g;
        const char *number, *symbol, *og, *og_symbol;
        int type, n, l, w;
    };
    const Row rows[] = {
        {3, "1.3", "P_S1", "1.3.3", "P_2s1", 4, 2, 3, 1},
        {13, "3.6", "P_C2", "5.5.23", "C_P2", 4, -1, -1, -1},
        {546, "62.448", "Pn'ma'", "62.8.509", "Pn'ma'", 3, 8, 3, 4},
        {1494, "194.264", "P6_3/mmc1'", "194.2.1495", nullptr, -1, -1, -1, -1},
        {1599, "221.97", "P_Im-3m", "229.6.1643", "I_Pm-3m", 4, 96, -1, -1},
        {1651, "230.149", "Ia'-3'd'", "230.5.1651", nullptr, 3, 48, 4, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.g);
        EXPECT_EQ(base::trim(bns_number(r.g)), r.number);
        EXPECT_EQ(base::trim(bns_symbol(r.g)), r.symbol);
        EXPECT_EQ(base::trim(uni_symbol(r.g)), r.symbol);  // stand-in: the BNS symbol
        EXPECT_EQ(base::trim(og_number(r.g)), r.og);
        if (r.og_symbol) { EXPECT_EQ(base::trim(og_symbol(r.g)), r.og_symbol); }
        if (r.type > 0) { EXPECT_EQ(magtype(r.g), r.type); }
        if (r.n > 0) { EXPECT_EQ(n_ops(r.g), r.n); }
        if (r.l > 0) { EXPECT_EQ(n_bns_lattice(r.g), r.l); }
        if (r.w > 0) { EXPECT_EQ(n_wyckoff(r.g), r.w); }
    }
    std::string letters;
    for (int j = 1; j <= 4; ++j)
        letters += std::to_string(wyckoff_multiplicity(j, 546)) + wyckoff_letter(j, 546) + " ";
    // The sites are stored from the general position downwards, so the letters run backwards and
    // end at a.
    EXPECT_EQ(letters, "8d 4c 4b 4a ");
    EXPECT_EQ(std::make_tuple(wyckoff_npos(1, 1651), wyckoff_multiplicity(1, 1651), wyckoff_letter(1, 1651)),
              std::make_tuple(48, 96, std::string("h")));
    // Group 1651 has four lattice vectors, one more than the basic three, which doubles the
    // positions written: 8 gives 16 here, and 48 gives 96 for its first site.
    EXPECT_EQ(std::make_tuple(wyckoff_npos(8, 1651), wyckoff_multiplicity(8, 1651), wyckoff_letter(8, 1651)),
              std::make_tuple(8, 16, std::string("a")));
}

// For the rotation parts used below the result is 1 or -1, and -1 marks an operator that changes
// handedness.
int det(const std::array<std::array<int, 3>, 3>& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Translations compared as reduced fractions n/d in [0, 1), scaled to a common 24.
int in_24ths(int n, int d) { return (((24 * n / d) % 24) + 24) % 24; }

TEST_F(MagDbLoad, InvariantsOverEveryGroup) {
    using Op = std::tuple<std::array<std::array<int, 3>, 3>, std::array<int, 3>, int>;
    for (int g = 1; g <= Num_Groups; ++g) {
        SCOPED_TRACE(g);
        // BNS numbers whose first part is 143 to 194 are trigonal or hexagonal and use the table
        // of 24 hexagonal operators. The others use the table of 48. The same operator number
        // means different matrices in the two tables, so the choice must come before any look-up.
        const bool hex = bns_number_pair(1, g) >= 143 && bns_number_pair(1, g) <= 194;
        // Three lattice vectors mean no centring and a factor of 1, four give 2 and six give 4.
        for (int j = 1; j <= n_wyckoff(g); ++j)
            ASSERT_EQ(wyckoff_multiplicity(j, g), wyckoff_npos(j, g) * (n_bns_lattice(g) - 2));
        std::set<Op> ops;
        for (int k = 1; k <= n_ops(g); ++k) {
            const int n = bns_op_point(k, g);
            ASSERT_GE(n, 1);
            ASSERT_LE(n, hex ? 24 : 48);
            Op op;
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 3; ++c)
                    std::get<0>(op)[r - 1][c - 1] = hex ? hex_op_rot(r, c, n) : nonhex_op_rot(r, c, n);
            // Equal translations must become equal integers for the sets to match. For example
            // -1/4 gives -6, then 18, the same as 3/4.
            for (int i = 1; i <= 3; ++i)
                std::get<1>(op)[i - 1] = in_24ths(bns_op_transl(i, k, g), bns_op_transl_denom(k, g));
            std::get<2>(op) = bns_op_time_rev(k, g);
            ops.insert(op);
        }
        // In a group of type 2 time reversal is itself a symmetry and forbids any moment, so the
        // sign cannot be read from the moment part of a position.
        if (magtype(g) == 2) continue;
        std::set<Op> site_one;
        // The first site is the general one, so its positions must repeat the group's operators
        // one for one.
        for (int p = 1; p <= wyckoff_npos(1, g); ++p) {
            Op op;
            std::array<std::array<int, 3>, 3> m{};
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 3; ++c) {
                    std::get<0>(op)[r - 1][c - 1] = bns_wyck_rot(r, c, p, 1, g);
                    m[r - 1][c - 1] = bns_wyck_moment(r, c, p, 1, g);
                }
            for (int i = 1; i <= 3; ++i)
                std::get<1>(op)[i - 1] = in_24ths(bns_wyck_transl(i, p, 1, g), bns_wyck_transl_denom(p, 1, g));
            auto proper = std::get<0>(op);
            const int d = det(proper);
            // A moment is an axial vector, so it turns with the rotation times its determinant.
            // For the mirror (x,-y,z) the determinant is -1 and the product gives (-u,v,-w).
            for (auto& row : proper)
                for (int& v : row) v *= d;
            // When the stored moment part equals that product the operator has no time reversal.
            // Otherwise it is counted as primed.
            std::get<2>(op) = m == proper ? 1 : -1;
            site_one.insert(op);
        }
        // Sets are compared, so the order in which the file lists operators and positions does not
        // matter.
        ASSERT_EQ(site_one, ops);
    }
}

}  // namespace

namespace {

// The look-up the magnetic-group input makes: the first group whose BNS, OG or UNI symbol
// equals the text given.
int find_symbol(const std::string& symbol) {
    // The scan runs upwards and tests all three symbols of a group before going on, so the lowest
    // number wins when a text fits several groups.
    for (int g = 1; g <= Num_Groups; ++g)
        if (base::trim(bns_symbol(g)) == symbol || base::trim(og_symbol(g)) == symbol ||
            base::trim(uni_symbol(g)) == symbol)
            return g;
    // Group numbers start at 1, so 0 can stand for a symbol that was not found.
    return 0;
}

TEST_F(MagDbLoad, SymbolLookUpAsTheMagneticGroupInputMakesIt) {
    EXPECT_EQ(find_symbol("Pn'ma'"), 546);
    EXPECT_EQ(bns_number_pair(1, 546), 62);
    // Eight operators times 3 - 2 give the multiplicity of the general position, 8d.
    EXPECT_EQ(n_ops(546) * (n_bns_lattice(546) - 2), 8);
    EXPECT_EQ(find_symbol("P_S1"), 3);
    // The same text is the BNS symbol of group 13 and the OG symbol of group 24, and the lower
    // number is returned.
    EXPECT_EQ(find_symbol("P_C2"), 13);
    EXPECT_EQ(base::trim(og_symbol(24)), "P_C2");
    // P_S1: the one anti-translation (0,0,1/2), parent P1.
    EXPECT_EQ(bns_number_pair(1, 3), 1);
    EXPECT_EQ(bns_op_time_rev(2, 3), -1);
    EXPECT_EQ(std::make_tuple(bns_op_transl(1, 2, 3), bns_op_transl(2, 2, 3), bns_op_transl(3, 2, 3),
                              bns_op_transl_denom(2, 3)),
              std::make_tuple(0, 0, 1, 2));
}

// A second read goes into the same arrays and gives the same contents.
TEST_F(MagDbLoad, ReadingAgainKeepsTheContents) {
    // This is the last position of the first site in the last group, far into the stored data, so
    // a second read that appended instead of starting over could show up here.
    const int before = bns_wyck_rot(1, 1, 48, 1, 1651);
    const int og_before = og_wyck_transl(3, 2, 1, 3);
    Read_Mag_Database();
    ASSERT_FALSE(magdb_error);
    EXPECT_EQ(bns_wyck_rot(1, 1, 48, 1, 1651), before);
    EXPECT_EQ(og_wyck_transl(3, 2, 1, 3), og_before);
    // The value is the z translation of (x,y,z+1), the second OG position of group 3.
    EXPECT_EQ(og_before, 1);
}

}  // namespace
