// Site multiplicities, the constraints of a site's symmetry on the anisotropic displacement
// coefficients, the SHELXL inversion card, the reduced operator listing and the generated-atom
// list of the site report; the axes and origin a symbol's change of basis names.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/space_group.h"
#include "tests/base/output_lines.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::in_order;

// The helpers write the program's global state (SPG, NB_ATOM and the ATOM_ arrays), which the
// routines under test read, so a test calls group() before anything that depends on the operators.
// The exact console comparisons in these tests rely on console() handing over only the text
// written since its previous call; a read placed between two reports therefore separates their
// output.
class SpaceGroupSitesTest : public test_support::AppTest {
protected:
    // ASSERT_NE leaves only this helper when it fails: the calling test carries on with a group
    // whose number is 0, so later failures in the same test may merely follow from this one.
    void group(const std::string& symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        ASSERT_NE(SPG.SG_NUMBER, 0) << symbol;
    }
    // Indices start at 1. NB_ATOM only grows to the highest index given, so atoms may be set in
    // any order, but a skipped index would still be counted as an atom.
    void atom(int i, const std::string& label, const std::string& typ, std::array<float, 3> x) {
        NB_ATOM = std::max(NB_ATOM, i);
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = typ;
        ATOM_COORD(i) = x;
        ATOM_BISO(i) = 0.5f;
        ATOM_OCC_PERC(i) = 1.0f;
    }
};

// A code word packs a parameter number and a factor as 10 * number + factor, with the sign in
// front of the whole: 11 is parameter 1 times 1, 20.5 is parameter 2 times 0.5, -51 is parameter 5
// times -1, and 0 means not refined. The six places are beta11, beta22, beta33, beta12, beta13,
// beta23.
struct AdpCase {
    const char* site;
    const char* symbol;
    std::array<float, 3> x;
    std::array<float, 6> codes;
};

// Code words with six input words 1.0 and no parameter used yet, as the site report asks.
TEST_F(SpaceGroupSitesTest, ConstraintCodeWordsFollowTheSiteSymmetry) {
    // Parameter numbers are handed out by position before the ties apply, so the expected codes
    // have gaps: for the twofold axis along b, beta13 has 51 and not 41, since number 4 went to
    // beta12, which the site then sets to zero. On the hexagonal twofold axis along a, 20.5 makes
    // beta12 half of beta22 and 60.5 makes beta13 half of beta23.
    const std::vector<AdpCase> cases = {
        {"general position", "P 21/c", {0.1f, 0.2f, 0.3f}, {11, 21, 31, 41, 51, 61}},
        {"m-3m", "F m -3 m", {0, 0, 0}, {11, 11, 11, 0, 0, 0}},
        {"23", "P 2 3", {0, 0, 0}, {11, 11, 11, 0, 0, 0}},
        {"4/mmm", "P 4/m m m", {0, 0, 0}, {11, 11, 31, 0, 0, 0}},
        {"6/mmm", "P 6/m m m", {0, 0, 0}, {11, 11, 31, 10.5f, 0, 0}},
        {"3 along c, hexagonal axes", "P 3", {0, 0, 0.2f}, {11, 11, 31, 10.5f, 0, 0}},
        {"2 along b", "P 1 2 1", {0, 0.2f, 0}, {11, 21, 31, 0, 51, 0}},
        {"mirror normal to c", "P 1 1 m", {0.1f, 0.2f, 0}, {11, 21, 31, 41, 0, 0}},
        {"2 along [110], tetragonal", "P 4 2 2", {0.1f, 0.1f, 0}, {11, 11, 31, 41, 51, -51}},
        {"-3m, rhombohedral axes", "R -3 m:R", {0, 0, 0}, {11, 11, 11, 41, 41, 41}},
        {"2 along a, hexagonal", "P 6 2 2", {0.1f, 0, 0}, {11, 21, 31, 20.5f, 60.5f, 61}},
    };
    for (const AdpCase& c : cases) {
        group(c.symbol);
        std::array<float, 6> betas;
        betas.fill(0.01f);
        std::array<float, 6> codes;
        codes.fill(1.0f);
        // The counter is passed in and out, so it starts again at 0 for each case; otherwise the
        // second case would begin its numbering at 7.
        int codini = 0;
        GET_ATOMBET_CTR(c.x, betas, SPG, codini, codes);
        for (int j = 0; j < 6; ++j) EXPECT_FLOAT_EQ(codes[j], c.codes[j]) << c.site << " position " << j + 1;
        // Every coefficient had no parameter number, so each received one, whatever the ties.
        EXPECT_EQ(codini, 6) << c.site;
    }
}

TEST_F(SpaceGroupSitesTest, ConstraintsTieTheCoefficientsAndKeepGivenParameterNumbers) {
    group("P 4 2 2");
    std::array<float, 6> betas = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    std::array<float, 6> codes = {21, 1, 1, 1, 1, 1};
    // Four parameters count as already used, so the first new number is 5. The code 21 of beta11
    // already carries number 2 and takes no new one.
    int codini = 4;
    GET_ATOMBET_CTR({0.1f, 0.1f, 0}, betas, SPG, codini, codes);
    // Parameter 2 kept for beta11, new numbers 5..9 for the others; beta22 follows beta11 and
    // beta23 is minus beta13.
    EXPECT_EQ(codini, 9);
    // Before the ties the codes are 21, 51, 61, 71, 81, 91. The twofold axis along [110] then
    // replaces 51 by the 21 of beta11 and 91 by -81, so numbers 5 and 9 are used up without
    // appearing. The values follow the same ties: 0.02 becomes 0.01 and 0.006 becomes -0.005.
    const std::array<float, 6> expected_codes = {21, 21, 61, 71, 81, -81};
    const std::array<float, 6> expected_betas = {0.01f, 0.01f, 0.03f, 0.004f, 0.005f, -0.005f};
    for (int j = 0; j < 6; ++j) {
        EXPECT_FLOAT_EQ(codes[j], expected_codes[j]) << j + 1;
        EXPECT_FLOAT_EQ(betas[j], expected_betas[j]) << j + 1;
    }

    // Nothing refined: nothing changes, the parameter counter included.
    group("F m -3 m");
    betas = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    codes.fill(0.0f);
    codini = 3;
    GET_ATOMBET_CTR({0, 0, 0}, betas, SPG, codini, codes);
    EXPECT_EQ(codini, 3);
    EXPECT_EQ(codes, (std::array<float, 6>{}));
    // This site would tie beta22 to the 0.01 of beta11, so the untouched 0.02 shows that the
    // values are left alone too when all six codes are 0.
    EXPECT_FLOAT_EQ(betas[1], 0.02f);

    // A coefficient not refined stays at 0 even when the site ties it to a refined one.
    codes = {1, 0, 1, 1, 1, 1};
    codini = 0;
    GET_ATOMBET_CTR({0, 0, 0}, betas, SPG, codini, codes);
    // beta33 takes the code of beta11, while beta12, beta13 and beta23 lose their codes because
    // the cubic site forces those coefficients to zero. beta22 is 0 for the other reason, its own
    // input code.
    EXPECT_EQ(codes, (std::array<float, 6>{11, 0, 11, 0, 0, 0}));
}

// The multiplicity counts the positions in the whole cell, lattice centring included: a general
// position of F m -3 m has 48 * 4 = 192.
struct MultiplicityCase {
    const char* symbol;
    std::array<float, 3> x;
    int multiplicity;
};

TEST_F(SpaceGroupSitesTest, SiteMultiplicityAndTheToleranceAfterwards) {
    // The third row is the first one shifted by whole cells: 1.1, -0.8, 2.3 reduce to 0.1, 0.2,
    // 0.3. In the last row the operation (x, 1/2-z, 1/2-y) maps 0.1, 0.2, 0.3 onto itself, which
    // halves 192 to 96.
    const std::vector<MultiplicityCase> cases = {
        {"P 21/c", {0.1f, 0.2f, 0.3f}, 4},
        {"P 21/c", {0, 0, 0}, 2},
        {"P 21/c", {1.1f, -0.8f, 2.3f}, 4},  // outside the cell: as its image inside
        {"F m -3 m", {0, 0, 0}, 4},
        {"F m -3 m", {0.11f, 0.23f, 0.37f}, 192},
        {"F m -3 m", {0.1f, 0.2f, 0.3f}, 96},  // on a mirror (x, y, y + 1/2 through the centring)
    };
    for (const MultiplicityCase& c : cases) {
        group(c.symbol);
        // A value far from 1.0e-5 is set before each call, so the check below can only pass if
        // GET_SITE_MULTIPLICITY itself leaves the tolerance at 1.0e-5.
        Numeric_Tools::Set_Tolerance(0.5f);
        int m = 0;
        GET_SITE_MULTIPLICITY(c.x, m);
        EXPECT_EQ(m, c.multiplicity) << c.symbol << " " << c.x[0] << " " << c.x[1] << " " << c.x[2];
        EXPECT_FLOAT_EQ(Numeric_Tools::Get_Tolerance(), 1.0e-5f);
    }
}

TEST_F(SpaceGroupSitesTest, SiteMultiplicityOfEveryAtom) {
    group("P 21/c");
    atom(1, "O1", "O", {0.1f, 0.2f, 0.3f});
    atom(2, "Fe1", "Fe", {0, 0, 0});
    GET_SITE_MULT();
    EXPECT_EQ(ATOM_MULT(1), 4);
    EXPECT_EQ(ATOM_MULT(2), 2);
    EXPECT_EQ(console(), "   \n" + test_support::info("  ATOM #:    1    O1") + "   \n" +
                             test_support::info("     . site multiplicity:     4") + "   \n" +
                             test_support::info("  ATOM #:    2   Fe1") + "   \n" +
                             test_support::info("     . site multiplicity:     2"));
}

// The card is stored without the three blanks that end the generated string; the test appends them
// before comparing.
struct MoveCase {
    const char* symbol;
    const char* move;
};

// SHELXL's MOVE takes a coordinate x to shift + sign * x. With -1, a shift of 1.00 inverts through
// the origin up to a cell translation, and 0.25 inverts through 1/8, so x = 0.1 goes to 0.15. The
// three settings of group 43 must carry the 1.00 along with the twofold axis: on a for F 2 d d, on
// b for F d 2 d, on c for F d d 2.
TEST_F(SpaceGroupSitesTest, InversionCardByGroupAndSetting) {
    const std::vector<MoveCase> cases = {
        {"F 2 d d", "MOVE     1.00  0.25  0.25  -1"},  // 43, setting cab
        {"F d 2 d", "MOVE     0.25  1.00  0.25  -1"},  // 43, setting bca
        {"F d d 2", "MOVE     0.25  0.25  1.00  -1"},
        {"I 41", "MOVE     1.00  0.50  1.00  -1"},
        {"P -1", "MOVE     1.00  1.00  1.00  -1"},
    };
    for (const MoveCase& c : cases) {
        group(c.symbol);
        std::string move;
        GET_MOVE_STRING(move);
        EXPECT_EQ(move, std::string(c.move) + "   ") << c.symbol;
    }
}

TEST_F(SpaceGroupSitesTest, ReducedOperatorsWithTheirTableNumbers) {
    group("P 21/c");
    WRITE_SYMM_OP_REDUCED_SET();
    // The number at the start of a row is the place in the group's own list, the one in
    // parentheses the place in the fixed table, so they differ as soon as the group skips entries:
    // the second operator of P 21/c is table entry 3.
    EXPECT_TRUE(in_order(console(), {"    -> Reduced set of symmetry operators:",
                                     "    No.  IT   Symmetry symbol    Rotation part     Associated Translation",
                                     "     1: ( 1)   1            -->     ( x, y, z) + {  0.0000  0.0000  0.0000}",
                                     "     2: ( 3)   2 ( 0, y, 0) -->     (-x, y,-z) + {  0.0000  0.5000  0.5000}"}));

    // An acentric group on hexagonal axes: the mirror and the rotoinversions in 13-24.
    group("P -6");
    WRITE_SYMM_OP_REDUCED_SET();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, "     4: (16)   m ( x, y, 0) --> ( x  ,   y,-z) + {"));
    EXPECT_TRUE(test_support::holds(out, "     5: (17) -6- ( 0, 0, z) --> (  -y, x-y,-z) + {"));
    // Mirrors of a group on cubic axes: the improper half of m-3m.
    group("P m m 2");
    WRITE_SYMM_OP_REDUCED_SET();
    // An improper entry lies 24 above the rotation it gives when combined with the inversion: the
    // mirror (x,-y,z) belongs to the twofold axis (-x,y,-z), entry 3, and gets 27.
    EXPECT_TRUE(in_order(console(), {"     2: (28)   m ( 0, y, z) -->     (-x, y, z) + {  0.0000  0.0000  0.0000}",
                                     "     3: (27)   m ( x, 0, z) -->     ( x,-y, z) + {  0.0000  0.0000  0.0000}",
                                     "     4: ( 2)   2 ( 0, 0, z) -->     (-x,-y, z) + {  0.0000  0.0000  0.0000}"}));

    // Without details the cubic rows are quiet, the hexagonal ones are not.
    DETAILS_ON_SCREEN = false;
    group("P 21/c");
    WRITE_SYMM_OP_REDUCED_SET();
    EXPECT_EQ(console(), "   \n");
    group("P -6");
    WRITE_SYMM_OP_REDUCED_SET();
    EXPECT_EQ(count_of(console(), "   \n"), 0);
}

TEST_F(SpaceGroupSitesTest, ARotationOfNeitherListIsPrintedWithItsOwnText) {
    group("P 1");
    // The operator is overwritten after group(), which would otherwise fill it in again. The first
    // row 1 1 0 reads as x+y, a shear that no crystallographic table holds, so the listing falls
    // back to number 0, the symbol "?" and a text built from the matrix.
    SPG.SYMOP[0].ROT_MATRIX = {{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}};
    SPG.SYMOP[0].TRANS_VECTOR = {0.0f, 0.5f, 0.0f};
    WRITE_SYMM_OP_REDUCED_SET();
    EXPECT_TRUE(in_order(console(), {"     1: ( 0)   ?            -->        x+y,y,z + {  0.0000  0.5000  0.0000}"}));
}

TEST_F(SpaceGroupSitesTest, TheReportMakesTheGroupsOperatorsCurrent) {
    // The symbol is typed loosely on purpose: the report must reduce the run of blanks to one and
    // read the underscore as a slash, and it writes the normalised symbol back with a leading
    // blank.
    SPACE_GROUP_SYMBOL = "P   21_c";
    DETAILS_ON_SCREEN = false;
    SPACE_GROUP_INFO();
    EXPECT_EQ(console(), "");
    EXPECT_EQ(SPACE_GROUP_SYMBOL, " P 21/c");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    ASSERT_EQ(NB_SYMM_OP, 4);
    // These operator stores count from 1, unlike SPG.SYMOP, which counts from 0. In
    // SYMM_OP_STRING(2)(3) the first index picks the operator and the second the component.
    EXPECT_EQ(CAR_SYMOP(2), "-x,y+1/2,-z+1/2");
    EXPECT_EQ(SYMM_OP_STRING(2)(1), "-x");
    EXPECT_EQ(SYMM_OP_STRING(2)(2), "y+1/2");
    EXPECT_EQ(SYMM_OP_STRING(2)(3), "-z+1/2");
    const MATH_MODULE::Mat3 rotation{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    EXPECT_EQ(SYMM_OP_ROT(2), rotation);
    EXPECT_FLOAT_EQ(SYMM_OP_TRANS(2)(1), 0.0f);
    EXPECT_FLOAT_EQ(SYMM_OP_TRANS(2)(2), 0.5f);
    EXPECT_FLOAT_EQ(SYMM_OP_TRANS(2)(3), 0.5f);
    // The flags mark the operators as held in text form, although the rotation and translation
    // stores are filled as well.
    EXPECT_TRUE(SYMM_OP_AS_TEXT);
    EXPECT_FALSE(SYMM_OP_AS_MATRIX);
    EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, "Monoclinic");
    EXPECT_EQ(UNIT_CELL.LATTICE, "P");

    // An unknown symbol: the three lines, even without details, and nothing more.
    SPACE_GROUP_SYMBOL = "X 99/q";
    SPACE_GROUP_INFO();
    EXPECT_EQ(console(), test_support::framed(" >>> Erroneous space group !!!"));
    EXPECT_EQ(SPG.SG_NUMBER, 0);
    // The four operators of P 21/c from the first report must not stay current after a failed
    // symbol.
    EXPECT_EQ(NB_SYMM_OP, 0);
}

TEST_F(SpaceGroupSitesTest, TheFullReportWritesNoFileInTheCurrentFolder) {
    SHOW_SG_INFO = SHOW_SG_ALL = SHOW_SG_EXTI = SHOW_SG_SUBGROUPS = SHOW_SG_WYCKOFF = true;
    SPACE_GROUP_SYMBOL = "F m -3 m";
    SPACE_GROUP_INFO();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"          Information on Space Group:", "    -> Reduced set of symmetry operators:",
                               "     > h,k,l permutable.", "    >>> Integral reflections conditions for centred lattices:",
                               "     => LIST of Translationengleische Subgroups:"}));
    // F m -3 m contains the inversion, so it is not one of the Sohncke groups and that line must
    // be absent.
    EXPECT_FALSE(test_support::holds(out, "Chiral (Sohncke)"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
    EXPECT_FALSE(base::unit_is_open(93));
}

TEST_F(SpaceGroupSitesTest, SiteReportFillsMultiplicitiesAndTheGeneratedAtomList) {
    // Nothing of the list is held before the first report.
    EXPECT_EQ(GEN_ATOM.LABEL.capacity(), 0u);
    group("P 21/c");
    atom(1, "O1", "O", {0.1f, 0.2f, 0.3f});
    atom(2, "Fe1", "Fe", {0, 0, 0});
    SITE_INFO_ALL = true;
    // NB_GEN_ATOM is a global counter that reports add to, so the test measures growth from here
    // instead of expecting absolute counts.
    const int before = NB_GEN_ATOM;
    GET_SITE_INFO("");
    // Four positions of O1 and two of Fe1. They are stored atom after atom, so the offsets 0 to 3
    // hold O1_1 to O1_4, and 4 and 5 hold Fe1_1 and Fe1_2.
    EXPECT_EQ(NB_GEN_ATOM - before, 6);
    EXPECT_EQ(ATOM_MULT(1), 4);
    EXPECT_EQ(ATOM_MULT(2), 2);
    EXPECT_EQ(GEN_ATOM.LABEL[static_cast<std::size_t>(before)], "O1_1");
    EXPECT_EQ(GEN_ATOM.LABEL[static_cast<std::size_t>(before + 5)], "Fe1_2");
    EXPECT_EQ(GEN_ATOM.TYP[static_cast<std::size_t>(before + 4)], "Fe");
    const std::string out = console();
    // The occupancy is the site multiplicity over that of the general position: 4 / 4 = 1 for O1
    // and 2 / 4 = 0.5 for Fe1 on the inversion centre.
    EXPECT_TRUE(in_order(out, {"       ATOM #:    1    O1", "       . site multiplicity:     4",
                               "       . site occupancy   :   4 /   4 =   1.00000000",
                               "          Operator   1: x,y,z                                   1",
                               "       --> Complete orbit of the atom:",
                               "                O1_1:     0.10000  0.20000  0.30000    x,y,z",
                               "             11.00   21.00   31.00   41.00   51.00   61.00",
                               "       ATOM #:    2   Fe1", "       . site multiplicity:     2",
                               "       . site occupancy   :   2 /   4 =   0.50000000"}));
    EXPECT_FLOAT_EQ(Numeric_Tools::Get_Tolerance(), 1.0e-5f);
    // A second report lists every position again.
    GET_SITE_INFO("");
    // Read and dropped, so that the comparison after the third report sees only that report's
    // text.
    console();
    EXPECT_EQ(NB_GEN_ATOM - before, 12);

    // Printing off: the same stores, only the messages on unknown labels.
    ON_SCREEN = false;
    SITE_INFO_ALL = false;
    NB_SITE_INFO_LABEL = 2;
    // Written in lower case, yet it must find the atom Fe1: labels are matched without regard to
    // case.
    SITE_INFO_LABEL(1) = "fe1";
    SITE_INFO_LABEL(2) = "O9";
    // Cleared so that the 2 expected below can only come from the new report.
    ATOM_MULT(2) = 0;
    GET_SITE_INFO("");
    EXPECT_EQ(ATOM_MULT(2), 2);
    // Fe1 adds its two positions to the 12 already there; the unknown label O9 adds none.
    EXPECT_EQ(NB_GEN_ATOM - before, 14);
    EXPECT_EQ(console(), test_support::info("        >> Wrong O9 atom !!"));
}

TEST_F(SpaceGroupSitesTest, LongOrbitsKeepTheirColumnsAndPcrLinesFollowTheOrbit) {
    group("P m -3 m");
    atom(1, "O1", "O", {0.1f, 0.2f, 0.3f});
    SITE_INFO_ALL = true;
    GET_SITE_INFO("pcr");
    const std::string out = console();
    // From the tenth position on the label is one character longer, and one blank fewer after the
    // colon keeps the coordinates in their columns. Coordinates are shown inside the cell: -z, x,
    // -y of 0.1, 0.2, 0.3 gives 0.7, 0.1, 0.8.
    EXPECT_TRUE(in_order(out, {"                O1_9:     0.30000  0.10000  0.20000    z,x,y",
                               "                O1_10:    0.70000  0.10000  0.80000    -z,x,-y"}));
    EXPECT_TRUE(test_support::holds(out, "                O1_48:  "));
    // The 0.300 in the Biso column is not the 0.5 that atom() stores in ATOM_BISO.
    EXPECT_TRUE(in_order(out, {"  !Atom Typ       X        Y        Z     Biso       Occ     In Fin N_t Spc /Codes",
                               "  !    beta11   beta22   beta33   beta12   beta13   beta23  /Codes",
                               "      O1_1   O  0.10000  0.20000  0.30000      0.300    1.000   0   0   0",
                               "                   0.000    0.000    0.000      0.000    0.000"}));

    GET_SITE_INFO("pcr_mag");
    EXPECT_TRUE(in_order(console(), {"  !Atom Typ  Mag Vek    X      Y      Z       Biso   Occ      Rx      Ry      Rz",
                                     "      O1_1   ?O?   1   0   0.10000 0.20000 0.30000 0.30000 1.00000   0.000   0.000   0.000"}));
}

TEST_F(SpaceGroupSitesTest, AFullGeneratedAtomListStopsTakingPositionsWithOneMessage) {
    group("P 21/c");
    atom(1, "O1", "O", {0.1f, 0.2f, 0.3f});
    // With 31 characters, the label leaves no room for "_1" within 32, so its last character has
    // to give way to the index.
    atom(2, std::string(31, 'L'), "O", {0.2f, 0.3f, 0.4f});
    SITE_INFO_ALL = true;
    ON_SCREEN = false;
    // Room for five more positions: atom 1 takes four, atom 2 one.
    NB_GEN_ATOM = MAX_GEN_ATOM - 5;
    GEN_ATOM.LABEL.assign(static_cast<std::size_t>(NB_GEN_ATOM), "x");
    GEN_ATOM.COORD.assign(static_cast<std::size_t>(NB_GEN_ATOM), {});
    GEN_ATOM.TYP.assign(static_cast<std::size_t>(NB_GEN_ATOM), "x");
    GEN_ATOM.BISO.assign(static_cast<std::size_t>(NB_GEN_ATOM), 0.0f);
    GEN_ATOM.OCC_PERC.assign(static_cast<std::size_t>(NB_GEN_ATOM), 0.0f);
    GET_SITE_INFO("");
    EXPECT_EQ(NB_GEN_ATOM, MAX_GEN_ATOM);
    EXPECT_EQ(GEN_ATOM.LABEL.size(), static_cast<std::size_t>(MAX_GEN_ATOM));
    // A label too long for its 32 characters keeps its orbit index.
    EXPECT_EQ(GEN_ATOM.LABEL.back(), std::string(30, 'L') + "_1");
    EXPECT_EQ(console(), test_support::info(
                             "  !! Generated-atom list is full (384000 positions): further positions are not stored !!"));
    // The multiplicities are still stored.
    EXPECT_EQ(ATOM_MULT(2), 4);
    // The list is global and now full; left as it is, it would keep later tests in the same
    // process from storing any position.
    NB_GEN_ATOM = 0;
    GEN_ATOM = {};
}

}  // namespace

namespace {

// A symbol's change of basis in both of its forms: the new edges as rows in the old ones and the
// origin shift in the new coordinates, against the new coordinates cctbx gives for it
// (sgtbx.change_of_basis_op("c,a,b+1/4").c().as_xyz() is "z-1/4,x,y"; "a+1/8,b,c" gives
// "x-1/8,y,z", "-a+c,a+c-3/8,b" gives "-1/2*x+1/2*z,1/2*x+1/2*z,y+3/8"); texts that hold no
// change of basis are left alone.
TEST(SymbolAndChangeOfBasis, TheNewAxesAndOriginOfASymbolsParenthesis) {
    using Axes = std::array<std::array<float, 3>, 3>;
    // The table field is the symbol in front of the parenthesis without outer blanks. In the a,b,c
    // form each part is a new edge, and a constant in place i is the old coordinate i of the new
    // origin: c,a,b+1/4 puts the origin at z = 1/4, so the new x is z - 1/4 and the shift is
    // -0.25, 0, 0. In the x,y,z form the constants are the shift itself, but the edges need the
    // inverse: x' = (y+z)/2, y' = (-y+z)/2, z' = x gives the edges b+c, -b+c, a.
    const struct {
        std::string text, table;
        Axes axes;
        std::array<float, 3> shift;
    } read[] = {
        {"P n m a (c,a,b+1/4)", "P n m a", {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, {-0.25f, 0, 0}},
        {"P n m a (z-1/4,x,y)", "P n m a", {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, {-0.25f, 0, 0}},
        {"-P 2ac 2n (z-1/4,x,y)", "-P 2ac 2n", {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, {-0.25f, 0, 0}},
        {" P 21 21 21 (a+1/8,b,c) ", "P 21 21 21", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-0.125f, 0, 0}},
        {"P n m a (-a+c,a+c-3/8,b)", "P n m a", {{{-1, 0, 1}, {1, 0, 1}, {0, 1, 0}}}, {0, 0, 0.375f}},
        {"P n m a (-1/2*x+1/2*z,1/2*x+1/2*z,y+3/8)", "P n m a", {{{-1, 0, 1}, {1, 0, 1}, {0, 1, 0}}}, {0, 0, 0.375f}},
        // A cell of twice the volume, as cctbx names CaTiO3 on the edges a+c, a-c, b of P b n m.
        {"-P 2ac 2n (1/2*y+1/2*z,-1/2*y+1/2*z,x)", "-P 2ac 2n", {{{0, 1, 1}, {0, -1, 1}, {1, 0, 0}}}, {0, 0, 0}},
        {"P n m a (b+c,-b+c,a)", "P n m a", {{{0, 1, 1}, {0, -1, 1}, {1, 0, 0}}}, {0, 0, 0}},
        // And one of half the volume.
        {"C m c m (1/2*a+1/2*b,-1/2*a+1/2*b,c)", "C m c m", {{{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1}}}, {0, 0, 0}},
        {"C m c m (a/2+b/2,-a/2+1/2b,c)", "C m c m", {{{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1}}}, {0, 0, 0}},
        {"P 1 (3a/4+b,b,c)", "P 1", {{{0.75f, 1, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        std::string table;
        Axes axes{};
        std::array<float, 3> shift{};
        ASSERT_TRUE(SYMBOL_AND_CHANGE_OF_BASIS(c.text, table, axes, shift));
        EXPECT_EQ(table, c.table);
        // The entries are small multiples of 1/4, which a float holds exactly, so the axes can be
        // compared for equality, while the shift is given a tolerance.
        EXPECT_EQ(axes, c.axes);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(shift[i], c.shift[i], 1e-6f);
    }
    // Each text breaks one requirement: three parts separated by commas, a symbol in front, edges
    // that are independent (a,a,c is not), one set of letters throughout, no letter twice in a
    // part, and no unknown letter. The repeated letter is refused even where the sum would make
    // sense, as in 1/2*x+1/2*x.
    for (const std::string text : {"P n m a", "P 4(2)/n", "F d -3 m (origin choice 2)", "P 2 2 2 (0 0 1)",
                                   "P n m a (a,b)", "(a,b,c)", "P n m a (a,a,c)", "P n m a (x,b,c)",
                                   "P n m a (1/2*x+1/2*x,y,z)", "P n m a (x+q,y,z)", "P n m a (x,y,z,x)"}) {
        SCOPED_TRACE(text);
        // A marker value that must survive the call, since a refused text may not touch the table
        // symbol.
        std::string table = "kept";
        Axes axes{};
        std::array<float, 3> shift{};
        EXPECT_FALSE(SYMBOL_AND_CHANGE_OF_BASIS(text, table, axes, shift));
        EXPECT_EQ(table, "kept");
        // A refusal is an ordinary answer for a plain symbol, so it must not leave either
        // library's global error flag raised for code that checks it afterwards.
        EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup);
        EXPECT_FALSE(Text_Tools::Err_Text);
    }
}

}  // namespace
