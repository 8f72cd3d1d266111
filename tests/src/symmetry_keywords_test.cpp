// The symmetry-operator routines called directly: SHELX cards, operator kinds, the star of k
// by the program's own listing, the centrosymmetric group for RINT, APPLY_OP's CIF rows and the
// SUPERFLIP components.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CFL.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "tests/base/output_lines.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

TEST(ShelxSymmetryCards, LattNumberAndSymmCount) {
    // The number of SYMM cards is the multiplicity divided by the lattice points, halved if LATT
    // is positive, less the identity. F m -3 m has 192 operators: 192/4/2 = 24, so 23 cards. F d
    // -3 m :1 has no centre at the origin, so it is not halved: 192/4 = 48, so 47 cards.
    struct Case {
        const char* group;
        int latt;
        std::size_t symm;
    };
    // A centre off the origin (P n n n :1) is listed by its operators under a negative LATT.
    const Case cases[] = {{"P 1", -1, 0},      {"P -1", 1, 0},     {"P 21/c", 1, 1},  {"P 21 21 21", -1, 3},
                          {"C 2/c", 7, 1},      {"F m -3 m", 4, 23}, {"R -3", 3, 2},   {"P n n n :1", -1, 7},
                          {"I 41/a :1", -2, 7}, {"F d -3 m :1", -4, 47}};
    for (const Case& c : cases) {
        SpaceGroup_Tools::SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.group, g);
        const ShelxSymmetryCards cards = shelx_symmetry_cards(g);
        EXPECT_EQ(cards.latt, c.latt) << c.group;
        EXPECT_EQ(cards.symm.size(), c.symm) << c.group;
    }
}

// The helpers fill the global store from opposite sides. store() sets texts, and the matrices need
// GET_OP_MAT or DECODE_SYM_OP afterwards; group() sets matrices straight from the library record
// and leaves the texts alone.
class SymmetryKeywordsTest : public test_support::AppTest {
protected:
    // Operator n of the store from its text; the matrices follow from the texts.
    static void store(int n, const std::string& x, const std::string& y, const std::string& z) {
        SYMM_OP_STRING(n)(1) = x;
        SYMM_OP_STRING(n)(2) = y;
        SYMM_OP_STRING(n)(3) = z;
        // The count only grows here, so rewriting slot 1 does not drop the higher slots. A test
        // that wants fewer operators has to set NB_SYMM_OP itself.
        NB_SYMM_OP = std::max(NB_SYMM_OP, n);
    }
    // SPG built from the symbol and the store filled with its operators in the record's order.
    static void group(const std::string& symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        // A symbol the library refuses leaves no operators, which is what multiplicity 0 reveals.
        // The assertion returns from this function, which must therefore be void, before the store
        // is touched.
        ASSERT_GT(SPG.GENERAL_MULTIPLICITY, 0) << symbol;
        NB_SYMM_OP = SPG.GENERAL_MULTIPLICITY;
        for (int n = 1; n <= NB_SYMM_OP; ++n) {
            // The record counts its operators, rows and columns from 0, the store from 1. Operator
            // n of the store is element n - 1 of the record.
            const auto& op = SPG.SYMOP[static_cast<std::size_t>(n - 1)];
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j)
                    SYMM_OP_ROT(n)(i, j) = static_cast<float>(op.ROT_MATRIX[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
                SYMM_OP_TRANS(n)(i) = op.TRANS_VECTOR[static_cast<std::size_t>(i - 1)];
            }
        }
        KEYWORD_SPGR = true;
    }
    // The arms printed by STAR_K_VQ, as vectors rounded to 1e-4.
    std::vector<std::array<long, 3>> arms(const std::string& symbol, float k1, float k2, float k3) {
        group(symbol);
        QVEC(1) = k1;
        QVEC(2) = k2;
        QVEC(3) = k3;
        // Throws away what was printed before, so that the lines parsed below come from STAR_K_VQ
        // alone.
        console();
        STAR_K_VQ();
        std::vector<std::array<long, 3>> found;
        for (const std::string& l : test_support::lines_of(console())) {
            // The pattern with its leading colon occurs in the arm lines but not in the list of K
            // vectors, whose lines read "K1   = [". Without it each image would be counted as an
            // arm.
            const std::size_t at = l.find(": K = [");
            if (at == std::string::npos) continue;
            std::array<long, 3> v{};
            // The pattern is 7 characters long. Each number then takes 8 characters and one
            // separator, so the slices start at at+7, at+16 and at+25. The last slice ends in the
            // bracket, where std::stod stops. Rounding to whole multiples of 1e-4 turns 0.1 into
            // 1000 and makes the vectors comparable without a tolerance.
            for (std::size_t i = 0; i < 3; ++i)
                v[i] = std::lround(std::stod(l.substr(at + 7 + 9 * i, 9)) * 10000.0);
            found.push_back(v);
        }
        return found;
    }
};

}  // namespace

TEST_F(SymmetryKeywordsTest, OperatorKindsAndDeterminants) {
    // The determinant separates the kinds: proper operators have 1, those with inversion or
    // reflection -1. For "-y,x-y,z+1/3" the rows (0,-1,0) and (1,-1,0) give 0*(-1) - (-1)*1 = 1,
    // so it can be a screw axis but not a glide plane.
    struct Case {
        const char *x, *y, *z, *kind;
        float det;
    };
    const Case cases[] = {
        {"x", "y", "z", "Identity", 1},
        {"x+1/2", "y+1/2", "z", "Pure translation", 1},
        {"x-1/2", "y", "z", "Identity", 1},
        {"-x", "-y", "-z", "Inversion", -1},
        {"-x-1/2", "-y", "-z", "Inversion", -1},
        {"-x+1/2", "-y+1/2", "-z+1/2", "Rotoinversion", -1},
        {"-x", "-y", "z", "Pure rotation", 1},
        {"-x+1/2", "-y", "z", "Pure rotation", 1},
        {"-x", "-y", "z+1/2", "Screw axis", 1},
        {"-y", "x-y", "z+1/3", "Screw axis", 1},
        {"x", "y", "-z", "Rotoinversion", -1},
        {"x", "y", "-z+1/2", "Rotoinversion", -1},
        {"x+1/2", "y", "-z", "Glide plane", -1},
        {"z+1/2", "x+1/2", "y", "Pure rotation", 1},
    };
    for (const Case& c : cases) {
        // Every case reuses slot 1. GET_OPERATION works on the matrices and not on the texts, so
        // GET_OP_MAT has to run again after each change of text.
        store(1, c.x, c.y, c.z);
        GET_OP_MAT();
        std::string kind = "?";
        GET_OPERATION(kind, SYMM_OP_ROT(1), SYMM_OP_TRANS(1));
        EXPECT_EQ(kind, c.kind) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(MAT_DET, c.det) << c.x << "," << c.y << "," << c.z;
    }
    // Valid operators print nothing. The determinant line appears for the invalid ones that
    // follow.
    EXPECT_EQ(console(), "");
    // Two equal rows make the matrix singular, with determinant 0. In the next case the doubled x
    // gives 2. Neither is a symmetry operation, and the printed value tells the two apart.
    store(1, "x", "x", "z");
    GET_OP_MAT();
    std::string kind;
    GET_OPERATION(kind, SYMM_OP_ROT(1), SYMM_OP_TRANS(1));
    EXPECT_EQ(kind, "No valid symmetry operation");
    EXPECT_EQ(MAT_DET, 0.0f);
    EXPECT_EQ(console(), test_support::info("  Mat_det:  0.00"));
    store(1, "2x", "y", "z");
    GET_OP_MAT();
    GET_OPERATION(kind, SYMM_OP_ROT(1), SYMM_OP_TRANS(1));
    EXPECT_EQ(console(), test_support::info("  Mat_det:  2.00"));
}

TEST_F(SymmetryKeywordsTest, StarOfKImageAndArmLines) {
    group("C 1 2/m 1");
    // The twofold axis along b turns (0.5,0,0) into (-0.5,0,0), which becomes K2 and the second
    // arm. The listing shows each new vector with the rotation matrix that produced it, the
    // identity for K1.
    QVEC(1) = 0.5f;
    STAR_K_VQ();
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(
        out, {"   * Qvect :   0.5000  0.0000  0.0000", "    > List of K vectors:",
              "            . K1   = [ 0.50000  0.00000  0.00000]     (  1  0  0    0  1  0    0  0  1)",
              "    > Arms of the K star:", "            . arm #1  : K = [ 0.50000  0.00000  0.00000]   (K1)",
              "            . arm #2  : K = [-0.50000  0.00000  0.00000]   (K2)"}));
    // An empty store: the k line only.
    NB_SYMM_OP = 0;
    STAR_K_VQ();
    EXPECT_EQ(console(), test_support::info("") + test_support::info(" * Qvect :   0.5000  0.0000  0.0000"));
}

TEST_F(SymmetryKeywordsTest, ArmsOfTheStar) {
    using Arms = std::vector<std::array<long, 3>>;
    // At k = 0 each image is again 0, so the star has one arm whatever the group.
    EXPECT_EQ(arms("P 21/c", 0, 0, 0).size(), 1u);
    EXPECT_EQ(arms("F m -3 m", 0, 0, 0).size(), 1u);
    // The inversion gives (-1/2,0,0), which differs from k by (1,0,0). That is a
    // reciprocal-lattice vector for a primitive lattice, so there is one arm. On the C lattice of
    // the next case h+k must be even, 1+0 is odd, and both vectors remain.
    EXPECT_EQ(arms("P -1", 0.5f, 0, 0).size(), 1u);
    EXPECT_EQ(arms("C 1 2/m 1", 0.5f, 0, 0).size(), 2u);
    // (1/4,3/4,0) and (-1/4,-3/4,0) differ by (1/2,3/2,0): no reciprocal-lattice vector.
    EXPECT_EQ(arms("C 1 2/m 1", 0.25f, 0.75f, 0).size(), 4u);
    // k is a row vector: its images are k R, which on hexagonal axes differ from R k.
    const Arms p6 = arms("P 6", 0.1f, 0.2f, 0);
    // Units are 1e-4. For the threefold operator -y,x-y,z the image k R is 0.1*(0,-1,0) +
    // 0.2*(1,-1,0) = (0.2,-0.3,0), which is listed. R k would be (-0.2,-0.1,0), which is not.
    const std::set<std::array<long, 3>> expected = {{1000, 2000, 0},  {3000, -1000, 0}, {-2000, 3000, 0},
                                                    {2000, -3000, 0}, {-3000, 1000, 0}, {-1000, -2000, 0}};
    // The set makes the comparison independent of the order in which the arms are printed. It
    // would also swallow duplicates, which is why the number of arms is checked separately.
    const std::set<std::array<long, 3>> found(p6.begin(), p6.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(p6.size(), 6u);
    // The same threefold operator takes (1/3,1/3,0) to (1/3,-2/3,0). The difference (0,1,0) is a
    // vector of the primitive lattice, so k is equivalent to its images.
    EXPECT_EQ(arms("P 3", 1.0f / 3.0f, 1.0f / 3.0f, 0).size(), 1u);
    // (1,-1,0) is integral but not a vector of the obverse lattice.
    EXPECT_EQ(arms("R -3", 0.5f, -0.5f, 0).size(), 6u);
}

TEST_F(SymmetryKeywordsTest, EquivalenceNeedsTheSignedDifferenceOnTheCentringLattice) {
    SpaceGroup_Tools::Set_SpaceGroup("I 4/m m m", SPG);
    struct Case {
        float d1, d2, d3;
        bool same;
    };
    // On a body-centred lattice h+k+l must be even: (1,1,0) gives 2 and passes, (1,0,0) gives 1
    // and fails. The components must be whole numbers first, which (0.5,0.5,0) is not, but
    // deviations such as 0.99995 are tolerated.
    for (const Case c : {Case{1, 1, 0, true}, Case{1, 0, 0, false}, Case{0.99995f, 1.00003f, 0, true},
                         Case{0.5f, 0.5f, 0, false}, Case{-1, 1, 2, true}}) {
        MATH_MODULE::OneBased<float, 3> d;
        d(1) = c.d1;
        d(2) = c.d2;
        d(3) = c.d3;
        bool same = false;
        CHECK_EQUIV_K(d, false, same);
        EXPECT_EQ(same, c.same) << c.d1 << " " << c.d2 << " " << c.d3;
    }
}

TEST_F(SymmetryKeywordsTest, CentricGroupForRint) {
    struct Case {
        const char *symbol, *centric;
    };
    // The centric symbol keeps the lattice letter and the orientation of the axes. Laue class -3m
    // therefore gives "P -3 m 1" or "P -3 1 m" depending on where the twofold axis stands, and the
    // monoclinic cases keep their unique axis a, b or c.
    const Case cases[] = {
        {"P 21 21 21", "P m m m"}, {"P 31 2 1", "P -3 m 1"}, {"P 31 1 2", "P -3 1 m"},
        {"I 41", "I 4/m"},         {"F 2 3", "F m -3"},      {"C 1 2 1", "C 1 2/m 1"},
        {"P 1 1 21", "P 1 1 2/m"}, {"B 1 1 2", "B 1 1 2/m"}, {"P 21 1 1", "P 2/m 1 1"},
    };
    for (const Case& c : cases) {
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, SPG);
        ASSERT_GT(SPG.GENERAL_MULTIPLICITY, 0) << c.symbol;
        // CREATE_CENTRIC_SG takes the lattice letter from UNIT_CELL and the Laue class from its
        // argument, so both have to be set to match the group just built.
        UNIT_CELL.LATTICE = base::cut(SPG.LATTICE_LETTER, 1);
        const std::string laue = base::cut(SPG.LAUE_SYMBOL, 5);
        console();
        CREATE_CENTRIC_SG(laue);
        EXPECT_EQ(base::trim(SPG.HM_SYMBOL), c.centric) << c.symbol;
        // Centre code 1 marks a group without an inversion centre, so the new group must have
        // another one.
        EXPECT_NE(SPG.CENTRE_CODE, 1) << c.symbol;
        EXPECT_EQ(console(), test_support::info("") +
                                 test_support::info("    > Calculation of Rint and completeness for a centric space group:") +
                                 test_support::info(""))
            << c.symbol;
    }
    // SG_LAUE still holds the class of the last case, "P 21 1 1".
    EXPECT_EQ(SG_LAUE, "2/m");
    // Lattice R keeps its own symbol.
    SpaceGroup_Tools::Set_SpaceGroup("R 3", SPG);
    UNIT_CELL.LATTICE = "R";
    CREATE_CENTRIC_SG(base::cut(SPG.LAUE_SYMBOL, 5));
    EXPECT_EQ(base::trim(SPG.HM_SYMBOL), "R 3");
    // A symbol the library refuses keeps the current group and shows the library's message.
    SpaceGroup_Tools::Set_SpaceGroup("P 21 21 21", SPG);
    // A full copy is needed because CREATE_CENTRIC_SG works on the global SPG itself; comparing
    // just the symbol would miss a partly overwritten record.
    const SpaceGroup_Tools::SpaceGroup_Record before = SPG;
    // The question mark is no lattice letter, so the symbol built from it is refused.
    UNIT_CELL.LATTICE = "?";
    console();
    CREATE_CENTRIC_SG("mmm");
    // The class is stored in its spaced form and is set even though building the group then fails.
    EXPECT_EQ(SG_LAUE, "m m m");
    EXPECT_TRUE(SPG == before);
    const std::string out = console();
    EXPECT_NE(out.find("    > Calculation of Rint"), std::string::npos);
    // The normal output is the three lines checked in the loop above, so more than three means
    // that the library's message was shown as well.
    EXPECT_GT(test_support::lines_of(out).size(), 3u) << out;
}

TEST_F(SymmetryKeywordsTest, ShelxLatticeNumbers) {
    struct Case {
        const char* symbol;
        int nlatt;
    };
    // The size of the number gives the lattice type, from 1 to 7 for P, I, R, F, A, B and C, and a
    // negative sign means that there is no inversion centre. I 41 is body-centred and acentric,
    // hence -2.
    for (const Case c : {Case{"P -1", 1}, Case{"P 1", -1}, Case{"F m -3 m", 4}, Case{"R -3", 3}, Case{"I 41", -2},
                         Case{"A m m 2", -5}, Case{"B 1 1 2/m", 6}, Case{"C 1 2/c 1", 7}}) {
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, SPG);
        GET_SHELX_NLATT();
        EXPECT_EQ(NLATT, c.nlatt) << c.symbol;
    }
}

TEST_F(SymmetryKeywordsTest, ApplyOpCifRowsOnlyUnderAHeaderWithRows) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    KEYWORD_ACTA = true;
    NB_ATOM = 2;
    ATOM_LABEL(1) = "O1";
    ATOM_TYP(1) = "O";
    ATOM_COORD(1) = {0.25f, 0.75f, 0.2f};
    ATOM_LABEL(2) = "C12";
    ATOM_TYP(2) = "Ce3+45";  // six characters: kept apart from the label
    ATOM_COORD(2) = {0.1f, 0.2f, 0.3f};
    // No operators: no loop at all.
    APPLY_SYMM();
    // Both routines run with an empty store first. The file is compared as a whole below, so a
    // header written by either of these calls would show as a second loop.
    APPLY_SYMM_ALT();
    store(1, "x", "y", "z");
    store(2, "-x", "y+1/2", "-z");
    GET_OP_MAT();
    APPLY_SYMM();
    // The unit is closed before the file is read back, so that buffered rows have reached it.
    base::close_unit(CIF_MODULE::CIF_UNIT);
    std::ifstream in("out.cif");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header =
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n_atom_site_occupancy\n"
        "_atom_site_symmetry_multiplicity\n";
    // Rows run atom by atom, with the operator number appended to the label. Coordinates are not
    // brought back into the cell: y of O1 under operator 2 is 0.75 + 0.5 = 1.25 and stays so.
    EXPECT_EQ(text, header +
                        "O1_1     O  0.25000  0.75000  0.20000  0.05   Uiso  1  1\n"
                        "O1_2     O -0.25000  1.25000 -0.20000  0.05   Uiso  1  1\n"
                        "C12_1 Ce3+45  0.10000  0.20000  0.30000  0.05   Uiso  1  1\n"
                        "C12_2 Ce3+45 -0.10000  0.70000 -0.30000  0.05   Uiso  1  1\n");
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(out, {"   * ATOM #  2: C12   :    0.10000   0.20000   0.30000",
                                             "    > New coordinates:",
                                             "     . SYMMETRY OPERATOR #  2:    -x,y+1/2,-z",
                                             "              ATOM:    C12_2Ce3+45 -0.10000  0.70000 -0.30000"}));
}

TEST_F(SymmetryKeywordsTest, ApplyOpOperatorMajorLines) {
    NB_ATOM = 1;
    ATOM_LABEL(1) = "Oxygen12345678";
    ATOM_TYP(1) = "O";
    // Both values need nine characters with five decimals, 100.00000 after rounding and -10.00000,
    // but the field has eight. It is filled with asterisks instead of a cut number.
    ATOM_COORD(1) = {99.999999f, -10.0f, 0.5f};
    // Ten operators are needed to reach a two-digit operator number, which makes the numbered
    // label longer still.
    for (int n = 1; n <= 10; ++n) store(n, "x", "y", "z");
    GET_OP_MAT();
    APPLY_SYMM_ALT();
    const std::string out = console();
    // The 16 characters of "  ATOM: label_n" cut the operator number of a long label.
    EXPECT_TRUE(test_support::in_order(out, {"     . SYMM # 10:    x,y,z",
                                             "              ATOM: Oxygen12  O      ******** ********  0.50000  11.00   0.03"}));
}

TEST_F(SymmetryKeywordsTest, SuperflipComponentsAreNeverCut) {
    // A group record whose second operator has a component of ten characters in the x1 form.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    // The record is filled by hand instead of by Set_SpaceGroup, so the counts must agree with the
    // lists: two operators in SYMOPSYMB and one centring vector, the zero vector of a primitive
    // lattice.
    SPG.SG_NUMBER = 1;
    SPG.HM_SYMBOL = "P 1";
    SPG.CENTRE_CODE = 1;
    SPG.NUM_REDUCED_OPS = 2;
    SPG.GENERAL_MULTIPLICITY = 2;
    SPG.SYMOPSYMB = {"x,y,z", "-x+y+1/2,-x,z"};
    SPG.NUM_CENTRING = 1;
    SPG.LATT_TRANS = {{0.0f, 0.0f, 0.0f}};
    // Selects the x1, x2, x3 form, in which each letter grows by one character: "-x+y+1/2" has 8
    // and "-x1+x2+1/2" has 10.
    SYM_OP_SPF_X = true;
    WRITE_SPF_SYMM_CARD();
    EXPECT_TRUE(test_support::in_order(console(), {"  # Space group  P 1", "  symmetry", "        x1      x2      x3",
                                                   "  -x1+x2+1/2     -x1      x3", "  endsymmetry", "  centers",
                                                   "         0     0     0", "  endcenters"}));
}

TEST_F(SymmetryKeywordsTest, ListingOfOneOperatorLines) {
    store(1, "x", "y", "z");
    // This listing prints the stored texts, so it needs no GET_OP_MAT before it, unlike the matrix
    // listing below.
    WRITE_SYMM_OP_XYZ();
    EXPECT_EQ(console(), test_support::info("") + test_support::info("   SYMM #  1: x           y           z") +
                             test_support::info(""));
    store(2, "-x", "y+1/2", "-z+1/3");
    GET_OP_MAT();
    // Operator 1 is still in the store, but the output holds just one matrix, that of the newest
    // operator, number NB_SYMM_OP.
    WRITE_SYMM_OP_RT();
    EXPECT_EQ(console(), test_support::info("") + test_support::info("       > rotational part:") +
                             test_support::info("          |  -1.0000   0.0000   0.0000 |") +
                             test_support::info("          |   0.0000   1.0000   0.0000 |") +
                             test_support::info("          |   0.0000   0.0000  -1.0000 |") + test_support::info("") +
                             test_support::info("       > translational part:") +
                             test_support::info("             0.0000   0.5000   0.3333"));
}

TEST_F(SymmetryKeywordsTest, SymmStoresTheNewestTextInEveryOneOfTheTwoHundredSlots) {
    for (int n = 1; n <= 200; ++n) store(n, "x", "y", "z+" + std::to_string(n) + "/200");
    // Slot 200 is overwritten while the count stays at 200. DECODE_SYM_OP must decode this newer
    // text, joined with commas in CAR_SYMOP, and not the "z+200/200" stored before.
    store(200, "-x+1/2", "-y", "z");
    DECODE_SYM_OP();
    EXPECT_EQ(CAR_SYMOP(200), "-x+1/2,-y,z");
    EXPECT_EQ(SYMM_OP_TRANS(200)(1), 0.5f);
    EXPECT_EQ(SYMM_OP_ROT(200)(1, 1), -1.0f);
    // With screen output off the matrices follow, the stored text does not.
    ON_SCREEN = false;
    store(3, "x+1/2", "-y+1/2", "-z");
    // The count is still 200 and store() does not lower it. It is set to 3 so that slot 3 becomes
    // the newest operator, the one to be decoded.
    NB_SYMM_OP = 3;
    // The marker shows whether the text was rewritten: with ON_SCREEN off it must survive,
    // although the rotation and translation of the same slot are updated.
    CAR_SYMOP(3) = "kept";
    DECODE_SYM_OP();
    EXPECT_EQ(CAR_SYMOP(3), "kept");
    EXPECT_EQ(SYMM_OP_ROT(3)(2, 2), -1.0f);
    EXPECT_EQ(SYMM_OP_TRANS(3)(2), 0.5f);
    EXPECT_EQ(console(), "");
}

TEST_F(SymmetryKeywordsTest, ListingWithAGroupButNoOperators) {
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    // The record in SPG has its operators, but the listing goes by the store. With a count of 0 it
    // prints its heading and then the warning, and no matrices.
    NB_SYMM_OP = 0;
    WRITE_SYMM_OP_MAT();
    EXPECT_EQ(console(), test_support::info("") + test_support::info("") +
                             test_support::info("  >>> SYMMETRY OPERATORS: <<<") + test_support::info("      ------------------") +
                             test_support::info("") + test_support::info("") +
                             test_support::info("   !! Number of symmetry operators = 0: Check current space group !!") +
                             test_support::info(""));
}
