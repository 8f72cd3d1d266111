// Propagation vectors: the reciprocal-lattice rule, the little group and star of k, the
// little group as a space group, and the listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/KVector_Tools.h"

namespace {

using namespace KVector_Tools;
using SpaceGroup_Tools::Set_SpaceGroup;
using test_support::lines_of;

SpaceGroup_Record group(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol << ": " << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    return g;
}

SpaceGroup_Record generated(const std::vector<std::string>& texts) {
    SpaceGroup_Record g;
    Set_SpaceGroup("", g, std::span<const std::string>(texts), static_cast<int>(texts.size()), "GEN");
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    return g;
}

std::vector<std::string> listing(const Group_K_Record& r) {
    test_support::TempFolder dir;
    const std::string path = dir.file("star.txt");
    EXPECT_EQ(base::open_unit(41, path, base::OpenMode::Replace), 0);
    List_Propagation_Group(r, 41);
    base::close_unit(41);
    return lines_of(test_support::read_file(path));
}

TEST(ReciprocalLattice, RulesOfTheLatticeLetters) {
    struct Case {
        Vec3 d;
        const char* letter;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, "P", true},   {{1, 0, 0}, "C", false},  {{1, 1, 0}, "c", true},    {{0, 1, 1}, "A", true},
        {{1, 1, 0}, "A", false},  {{1, 0, 1}, "B", true},   {{1, 1, 1}, "I", false},   {{2, 0, 0}, "I", true},
        {{1, 1, 0}, "R", true},   {{1, 0, 0}, "R", false},  {{0, 0, 1}, "R", false},  {{1, 1, 1}, "F", true},
        {{2, 0, 0}, "F", true},   {{1, 1, 0}, "F", false},  {{0.5f, 0, 0}, "P", false}, {{1.000005f, 0, 0}, "P", true},
        {{1.0001f, 0, 0}, "P", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Differ_By_Reciprocal_Vector(c.d, Vec3{0, 0, 0}, c.letter), c.expected)
            << c.d[0] << "," << c.d[1] << "," << c.d[2] << " " << c.letter;
    // The primitive rule cares for the difference only.
    EXPECT_TRUE(Differ_By_Reciprocal_Vector(Vec3{0.3f, 1, 0}, Vec3{0.3f, 0, 0}, "P"));
    EXPECT_TRUE(Equivalent_To_Opposite(Vec3{0.5f, 0, 0}, "P"));
    EXPECT_FALSE(Equivalent_To_Opposite(Vec3{0.5f, 0, 0}, "C"));
}

TEST(ReciprocalLattice, OwnCentringVectorsOfANonConventionalLattice) {
    // Identical vectors are equivalent in every lattice; with the vector (1/2,0,0) d = (1,0,0)
    // is no reciprocal-lattice vector, (2,0,0) and (0,1,0) are.
    const std::vector<Vec3> centring = {{0.5f, 0, 0}};
    EXPECT_TRUE(Differ_By_Reciprocal_Vector(Vec3{0.2f, 0, 0}, Vec3{0.2f, 0, 0}, "Z", centring));
    EXPECT_TRUE(Differ_By_Reciprocal_Vector(Vec3{0.2f, 0, 0}, Vec3{0.2f, 0, 0}, "Z"));
    EXPECT_FALSE(Differ_By_Reciprocal_Vector(Vec3{1, 0, 0}, Vec3{0, 0, 0}, "Z", centring));
    EXPECT_TRUE(Differ_By_Reciprocal_Vector(Vec3{2, 0, 0}, Vec3{0, 0, 0}, "Z", centring));
    EXPECT_TRUE(Differ_By_Reciprocal_Vector(Vec3{0, 1, 0}, Vec3{0, 0, 0}, "Z", centring));
}

TEST(KStar, PMinus1GeneralVector) {
    Group_K_Record r;
    K_Star(Vec3{0.3f, 0, 0}, group("P -1"), r);
    EXPECT_EQ(r.Star_Count, 2);
    EXPECT_EQ(r.Star_Vectors[0], (Vec3{0.3f, 0, 0}));
    EXPECT_EQ(r.Star_Vectors[1], (Vec3{-0.3f, 0, 0}));
    EXPECT_EQ(r.Little_Group_Count, 1);
    EXPECT_FALSE(r.Minus_K_Equivalent);
    EXPECT_TRUE(r.Minus_K_In_Star);
    EXPECT_EQ(r.Op_Numbers[0], 1);
    EXPECT_EQ(r.Op_Numbers[191], 1);
    EXPECT_EQ(r.Op_Numbers[190], 2);
    EXPECT_EQ(r.Coset_Table[0][1], 2);
    EXPECT_EQ(r.Coset_Table[1][1], 0);
}

TEST(KStar, ZeroVector) {
    Group_K_Record r;
    K_Star(Vec3{0, 0, 0}, group("P 1"), r);
    EXPECT_EQ(r.Little_Group_Count, 1);
    EXPECT_EQ(r.Star_Count, 1);
    EXPECT_TRUE(r.Minus_K_Equivalent);
    EXPECT_FALSE(r.Minus_K_In_Star);  // P1 has no operator but the identity

    const SpaceGroup_Record g = group("P 21/c");
    K_Star(Vec3{0, 0, 0}, g, r);
    EXPECT_EQ(r.Little_Group_Count, 4);
    EXPECT_EQ(r.Star_Count, 1);
    EXPECT_TRUE(r.Minus_K_In_Star);
    EXPECT_EQ((std::vector<int>(r.Op_Numbers.begin(), r.Op_Numbers.begin() + 5)), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(r.Coset_Table[0][0], 0);
    EXPECT_EQ(r.Coset_Table[1][0], 2);
    EXPECT_EQ(r.Coset_Table[3][0], 4);
}

// Order of G_k, arms of the star and the two -k flags, computed once with gemmi 0.5 (Debian
// python3-gemmi): for the operators of gemmi.SpaceGroup(hm).operations().sym_ops, count
// k R - k in the reciprocal lattice (integral with integral products with every cen_ops
// vector), the distinct arms k R up to that lattice, whether -k ~ k and whether -k is an arm.
TEST(KStar, LittleGroupsAndStarsAgainstAReference) {
    struct Case {
        const char* symbol;
        Vec3 k;
        int operators, little, arms;
        bool minus_equivalent, minus_in_star;
    };
    const std::vector<Case> cases = {
        {"P m -3 m", {0, 0, 0}, 48, 48, 1, true, true},
        {"P m -3 m", {0.5f, 0, 0}, 48, 16, 3, true, true},
        {"P m -3 m", {0.5f, 0.5f, 0}, 48, 16, 3, true, true},
        {"P m -3 m", {0.5f, 0.5f, 0.5f}, 48, 48, 1, true, true},
        {"P m -3 m", {0.1f, 0.1f, 0.1f}, 48, 6, 8, false, true},
        {"P m -3 m", {0.3f, 0, 0}, 48, 8, 6, false, true},
        {"F m -3 m", {1, 0, 0}, 48, 16, 3, true, true},
        {"F m -3 m", {0.5f, 0.5f, 0.5f}, 48, 12, 4, true, true},
        {"I 4/m m m", {0, 0, 1}, 16, 16, 1, true, true},
        {"R -3 m", {0, 0, 1.5f}, 12, 12, 1, true, true},
        {"P 63/m m c", {1.0f / 3, 1.0f / 3, 0}, 24, 12, 2, false, true},
        {"P 21 21 21", {0.1f, 0.2f, 0.3f}, 4, 1, 4, false, false},
        {"P 43 21 2", {0.25f, 0.25f, 0}, 8, 2, 4, false, true},
        {"C 1 2/c 1", {0.5f, 0.5f, 0}, 4, 2, 2, true, true},
    };
    for (const auto& c : cases) {
        const SpaceGroup_Record g = group(c.symbol);
        const int n = g.CENTRE_CODE == 1 ? g.NUM_REDUCED_OPS : 2 * g.NUM_REDUCED_OPS;
        EXPECT_EQ(n, c.operators) << c.symbol;
        Group_K_Record r;
        K_Star(c.k, g, r);
        EXPECT_EQ(r.Little_Group_Count, c.little) << c.symbol;
        EXPECT_EQ(r.Star_Count, c.arms) << c.symbol;
        EXPECT_EQ(r.Minus_K_Equivalent, c.minus_equivalent) << c.symbol;
        EXPECT_EQ(r.Minus_K_In_Star, c.minus_in_star) << c.symbol;
        // Every examined operator is in G_k or in exactly one arm's column.
        int listed = r.Little_Group_Count;
        for (int j = 2; j <= r.Star_Count; ++j)
            for (int row = 1; row <= Max_Arms && r.Coset_Table[row - 1][j - 1] != 0; ++row) ++listed;
        EXPECT_EQ(listed, n) << c.symbol;
    }
}

TEST(KStar, CentredLatticeChangesTheMinusKRelation) {
    Group_K_Record r;
    K_Star(Vec3{0.5f, 0, 0}, group("P 1 2/m 1"), r);
    EXPECT_TRUE(r.Minus_K_Equivalent);
    K_Star(Vec3{0.5f, 0, 0}, group("C 1 2/m 1"), r);
    EXPECT_FALSE(r.Minus_K_Equivalent);
    EXPECT_TRUE(r.Minus_K_In_Star);
}

TEST(KStar, NonConventionalLatticeUsesItsOwnCentrings) {
    // x+1/2,y,z makes a lattice of its own (Z). k = 0 must stay a one-arm star holding every
    // operator, and k = (1/2,0,0) is not equivalent to -k in this lattice.
    const SpaceGroup_Record g = generated({"-x,-y,z", "x+1/2,y,z"});
    ASSERT_EQ(g.LATTICE_LETTER, "Z");
    Group_K_Record r;
    K_Star(Vec3{0, 0, 0}, g, r);
    EXPECT_EQ(r.Star_Count, 1);
    EXPECT_EQ(r.Little_Group_Count, g.NUM_REDUCED_OPS);
    EXPECT_TRUE(r.Minus_K_Equivalent);
    K_Star(Vec3{0.5f, 0, 0}, g, r);
    EXPECT_FALSE(r.Minus_K_Equivalent);
    K_Star(Vec3{1, 0, 0}, g, r);
    EXPECT_TRUE(r.Minus_K_Equivalent);
}

TEST(KStar, ExtensionAppendsTheOperatorsSendingKToMinusK) {
    // P 4: k = (0.1,0.2,0.3) is fixed by the identity alone; -k is not in the star of an
    // acentric group without an operator reversing k, so nothing is appended.
    const SpaceGroup_Record p4 = group("P 4");
    Group_K_Record r;
    K_Star(Vec3{0.1f, 0.2f, 0.3f}, p4, r, true);
    EXPECT_FALSE(r.Minus_K_In_Star);
    EXPECT_EQ(r.Op_Numbers[1], 0);

    // P 1 2 1: the twofold axis along b reverses k = (0.3,0,0.1): -k is the second arm.
    const SpaceGroup_Record p2 = group("P 1 2 1");
    K_Star(Vec3{0.3f, 0, 0.1f}, p2, r, true);
    EXPECT_FALSE(r.Minus_K_Equivalent);
    EXPECT_TRUE(r.Minus_K_In_Star);
    EXPECT_EQ(r.Little_Group_Count, 1);
    EXPECT_EQ(r.Star_Count, 2);
    EXPECT_EQ(r.Op_Numbers[1], 2);  // the twofold axis follows G_k
    K_Star(Vec3{0.3f, 0, 0.1f}, p2, r);
    EXPECT_EQ(r.Op_Numbers[1], 0);  // not without the extension

    // k equivalent to -k: nothing appended after G_k.
    K_Star(Vec3{0.5f, 0, 0}, group("P -1"), r, true);
    EXPECT_TRUE(r.Minus_K_Equivalent);
    EXPECT_EQ(r.Little_Group_Count, 2);
    EXPECT_EQ(r.Op_Numbers[2], 0);
}

TEST(KStar, RelatedByLittleGroup) {
    Group_K_Record r;
    K_Star(Vec3{0, 0, 0.5f}, group("P 4 2 2"), r);
    ASSERT_EQ(r.Little_Group_Count, 8);
    EXPECT_TRUE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{-2, 1, 3}, r));
    EXPECT_FALSE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{1, 2, -2}, r));

    // Friedel pairs count only when asked, for k ~ -k and no inversion at the origin.
    K_Star(Vec3{0, 0, 0.5f}, group("P 4"), r);
    ASSERT_TRUE(r.Minus_K_Equivalent);
    EXPECT_FALSE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{-1, -2, -3}, r));
    EXPECT_FALSE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{-1, -2, -3}, r, false));
    EXPECT_TRUE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{-1, -2, -3}, r, true));
    EXPECT_TRUE(Related_By_Little_Group(Vec3{1, 2, 3}, Vec3{2, -1, -3}, r, true));
}

TEST(KStar, LittleGroupAsSpaceGroup) {
    Group_K_Record r;
    SpaceGroup_Record lg;
    // X point of P m -3 m: G_k is the tetragonal subgroup of order 16 (P 4/m m m).
    K_Star(Vec3{0.5f, 0, 0}, group("P m -3 m"), r);
    Little_Group_As_SpaceGroup(r, lg);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    EXPECT_EQ(lg.GENERAL_MULTIPLICITY, 16);

    // A vector in the mirror plane of P 2/m keeps the mirror, an operator of the inversion half.
    K_Star(Vec3{0.3f, 0, 0.2f}, group("P 1 2/m 1"), r);
    ASSERT_EQ(r.Little_Group_Count, 2);
    Little_Group_As_SpaceGroup(r, lg);
    EXPECT_EQ(lg.GENERAL_MULTIPLICITY, 2);
    EXPECT_EQ(lg.CENTRE_CODE, 1);

    // The centring of the base group stays: C 2/m at k = 0 is C 2/m again.
    K_Star(Vec3{0, 0, 0}, group("C 1 2/m 1"), r);
    Little_Group_As_SpaceGroup(r, lg);
    EXPECT_EQ(lg.GENERAL_MULTIPLICITY, 8);
    EXPECT_EQ(lg.LATTICE_LETTER, "C");

    // P 1: G_k is the identity alone.
    K_Star(Vec3{0.1f, 0.2f, 0.3f}, group("P 1"), r);
    Little_Group_As_SpaceGroup(r, lg);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    EXPECT_EQ(lg.GENERAL_MULTIPLICITY, 1);

    // With the extension, the operators sending k to -k join: P 1 2 1 at (0.3,0,0.1) gives P 2.
    K_Star(Vec3{0.3f, 0, 0.1f}, group("P 1 2 1"), r, true);
    Little_Group_As_SpaceGroup(r, lg, true);
    EXPECT_EQ(lg.GENERAL_MULTIPLICITY, 2);
}

TEST(KStarListing, P1AtTheOrigin) {
    Group_K_Record r;
    K_Star(Vec3{0, 0, 0}, group("P 1"), r);
    const std::vector<std::string> expected = {
        "",
        "      PROPAGATION VECTOR GROUP INFORMATION",
        "      ====================================",
        "",
        " => The input propagation vector is: K=(  0.0000  0.0000  0.0000 )",
        " =>  K .. IS .. equivalent to -K, the extended little group is G(k) ",
        " => The operators following the k-vectors constitute the co-set decomposition G[Gk]",
        "    The list of equivalent k-vectors are also given on the right of operators.     ",
        " => Numerals of the extended little group operators:  {  1}",
        " => The star of K is formed by the following   1 vectors:",
        "",
        "",
        "  Eqv. -K: k_1  = (  0.0000  0.0000  0.0000 )    Op: (  1) x,y,z",
        "",
        " => G_k has the following symmetry operators: ",
        "",
        "      1 SYMM(  1) = x,y,z",
    };
    EXPECT_EQ(listing(r), expected);
}

TEST(KStarListing, ArmsCosetsAndTheAcentricNote) {
    // P 4 at k = (0.1,0,0.3): four arms, one operator each, none of them -k; acentric, so
    // the closing note.
    Group_K_Record r;
    const SpaceGroup_Record g = group("P 4");
    K_Star(Vec3{0.1f, 0, 0.3f}, g, r);
    const std::vector<std::string> lines = listing(r);
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[5], " => -K .. IS NOT .. in the star of k, the extended little group is G(k,-k)=G(k) ");
    EXPECT_EQ(lines[8], " => Numerals of the extended little group operators:  {  1}");
    EXPECT_EQ(lines[9], " => The star of K is formed by the following   4 vectors:");
    EXPECT_EQ(lines[12], "           k_1  = (  0.1000  0.0000  0.3000 )    Op: (  1) x,y,z");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14].substr(0, 19), "           k_2  = (");
    std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "",
                        " => The original space group is non-centrosymmetric and K is not equivalent to -K",
                        "    If the vector k=-K does not appear within the arm of the K-vector, the propagation",
                        "    vector k=-K should be included in applications where final vector components have ",
                        "    to be real values.   ",
                        "",
                    }));

    // P 2/m at k = (0.3,0,0.2): G_k {1, mirror}, two arms; the second arm is -k and carries
    // the prefix and a coset line with the operator text padded to the widest text.
    K_Star(Vec3{0.3f, 0, 0.2f}, group("P 1 2/m 1"), r);
    const std::vector<std::string> l2 = listing(r);
    EXPECT_EQ(l2[5], " =>  K .. IS NOT .. equivalent to -K, the extended little group is G(k,-k) ");
    EXPECT_EQ(l2[8], " => Numerals of the extended little group operators:  {  1,  4,  0,  0 }");
    EXPECT_EQ(l2[12], "           k_1  = (  0.3000  0.0000  0.2000 )    Op: (  1) x,y,z");
    EXPECT_EQ(l2[13], std::string(49, ' ') + "Op: (  4) x,-y,z    -> (   0.3000  0.0000  0.2000 )");
    EXPECT_EQ(l2[15], "  Eqv. -K: k_2  = ( -0.3000  0.0000 -0.2000 )    Op: (  2) -x,y,-z");
    EXPECT_EQ(l2[16], std::string(49, ' ') + "Op: (  3) -x,-y,-z  -> (  -0.3000  0.0000 -0.2000 )");
}

TEST(KStarListing, TwoDigitArmLabels) {
    // A general vector of P m -3 m has 48 arms: from arm 10 on the label has no trailing blank.
    Group_K_Record r;
    K_Star(Vec3{0.1f, 0.2f, 0.3f}, group("P m -3 m"), r);
    ASSERT_EQ(r.Star_Count, 48);
    const std::vector<std::string> lines = listing(r);
    int nine = 0, ten = 0;
    for (const auto& l : lines) {
        if (l.rfind("           k_9  = (", 0) == 0) ++nine;
        if (l.rfind("           k_10 = (", 0) == 0) ++ten;
    }
    EXPECT_EQ(nine, 1);
    EXPECT_EQ(ten, 1);
}

}  // namespace
