// A magnetic group described in a new basis and origin.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/spacegroup_mag_groups.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

using test_support::diag;
using test_support::scaled;

// The magnetic group with the names and texts the setting change copies or leaves.
Mag_Group_Record magnetic(const std::string& symbol, const std::vector<int>& signs, bool mxyz = false) {
    Mag_Group_Record m = test_support::magnetic(symbol, signs);
    m.BNS_Text = "magnetic " + symbol;
    m.Mag_Point_Group = "pg";
    m.Mxyz_Form = mxyz;
    m.Unified_Text = "unified";
    m.Laue_Text = "2/m";
    return m;
}

// P 21'/c' and C 2'/c': twofold axes and glides reverse time.
Mag_Group_Record p21c() { return magnetic("P 21/c", {1, -1, 1, -1}); }
Mag_Group_Record c2c() { return magnetic("C 2/c", {1, -1, 1, -1, 1, -1, 1, -1}); }
// The C centring combined with time reversal: a primitive lattice with one anti-translation.
Mag_Group_Record c2c_anti() { return magnetic("C 2/c", {1, 1, 1, 1, -1, -1, -1, -1}); }

bool equal_vectors(const Vec3& a, const Vec3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 1e-5f) return false;
    return true;
}

// The operators of the group as "position moment" texts, in order.
std::vector<std::string> op_texts(const Mag_Group_Record& g) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < g.SYMOPSYMB.size(); ++i) texts.push_back(g.SYMOPSYMB[i] + " " + g.Moment_Op_Texts[i]);
    return texts;
}

TEST(SettingChangeMagGroup, IdentityKeepsTheOperators) {
    const Mag_Group_Record in = p21c();
    Mag_Group_Record out;
    Setting_Change_MagGroup("a,b,c;0,0,0", in, out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.SYMOP, in.SYMOP);
    EXPECT_EQ(out.Moment_Ops, in.Moment_Ops);
    EXPECT_EQ(op_texts(out), (std::vector<std::string>{"x,y,z u,v,w", "-x,y+1/2,-z+1/2 u,-v,w", "-x,-y,-z u,v,w",
                                                       "x,-y+1/2,z+1/2 u,-v,w"}));
    EXPECT_EQ(out.To_Standard_Text, "a,b,c;0,0,0 -> det:   1.0000");
    EXPECT_EQ(out.From_Standard_Text, "");
    EXPECT_EQ(out.Multiplicity, 4);
    EXPECT_EQ(out.Reduced_Count, 2);
    EXPECT_EQ(out.Lattice_Type, "P");
    EXPECT_EQ(out.Centring_Total, 1);
    EXPECT_EQ(out.LATT_TRANS, std::vector<Vec3>{Vec3{}});
    EXPECT_EQ(out.Anti_Centring_Total, 0);
    EXPECT_EQ(out.Centric_Code, 2);
    EXPECT_EQ(out.Centre_Text, "Centrosymmetric, -1@the origin");
    // Copied, kept at their defaults, and blank.
    EXPECT_EQ(out.BNS_Text, "magnetic P 21/c");
    EXPECT_EQ(out.Parent_Symbol, in.Parent_Symbol);
    EXPECT_EQ(out.Mag_Point_Group, "pg");
    EXPECT_EQ(out.Crystal_System_Text, "Monoclinic");
    EXPECT_EQ(out.Unified_Text, "");
    EXPECT_EQ(out.Laue_Text, "");
    EXPECT_TRUE(out.Cell_Given);
    EXPECT_FALSE(out.Is_Standard);

    // With the flag given as false the forward text is written too; the letter form is kept.
    Setting_Change_MagGroup("a,b,c;0,0,0", magnetic("P 21/c", {1, -1, 1, -1}, true), out, false);
    EXPECT_EQ(out.From_Standard_Text, "a,b,c;0,0,0 -> det:   1.0000");
    EXPECT_TRUE(out.Mxyz_Form);
    EXPECT_EQ(op_texts(out)[1], "-x,y+1/2,-z+1/2 mx,-my,mz");
}

TEST(SettingChangeMagGroup, OriginShiftMovesTheCentre) {
    Mag_Group_Record out;
    Setting_Change_MagGroup("a,b,c;1/4,0,0", p21c(), out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    // t' = t + (R - I) o, reduced into the cell.
    EXPECT_EQ(out.SYMOPSYMB, (std::vector<std::string>{"x,y,z", "-x+1/2,y+1/2,-z+1/2", "-x+1/2,-y,-z",
                                                       "x,-y+1/2,z+1/2"}));
    EXPECT_EQ(out.Centric_Code, 0);
    EXPECT_TRUE(equal_vectors(out.Centre_Position, {0.25f, 0, 0}));
    EXPECT_EQ(out.Centre_Text, "Centrosymmetric, -1 not @the origin");
    EXPECT_EQ(out.To_Standard_Text, "a,b,c;-1/4,0,0 -> det:   1.0000");
}

TEST(SettingChangeMagGroup, DoublingACellAddsANonConventionalCentring) {
    Mag_Group_Record out;
    Setting_Change_MagGroup("2a,b,c;0,0,0", p21c(), out, false);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Lattice_Type, "Z");
    EXPECT_EQ(out.Centring_Total, 2);
    ASSERT_EQ(out.LATT_TRANS.size(), 2u);
    EXPECT_TRUE(equal_vectors(out.LATT_TRANS[1], {0.5f, 0, 0}));
    EXPECT_EQ(out.Multiplicity, 8);
    EXPECT_EQ(op_texts(out), (std::vector<std::string>{"x,y,z u,v,w", "-x,y+1/2,-z+1/2 u,-v,w", "-x,-y,-z u,v,w",
                                                       "x,-y+1/2,z+1/2 u,-v,w", "x+1/2,y,z u,v,w",
                                                       "-x+1/2,y+1/2,-z+1/2 u,-v,w", "-x+1/2,-y,-z u,v,w",
                                                       "x+1/2,-y+1/2,z+1/2 u,-v,w"}));
    EXPECT_EQ(out.To_Standard_Text, "a/2,b,c;0,0,0 -> det:   0.5000");
    EXPECT_EQ(out.From_Standard_Text, "2a,b,c;0,0,0 -> det:   2.0000");
    EXPECT_EQ(Lattice_Letter, 'Z');  // the new lattice is the module's current one
    EXPECT_EQ(Centring_Count, 2);
}

TEST(SettingChangeMagGroup, HalvingACentredCellHalvesTheMultiplicity) {
    Mag_Group_Record out;
    Setting_Change_MagGroup("a/2+b/2,-a/2+b/2,c;0,0,0", c2c(), out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Multiplicity, 4);
    EXPECT_EQ(out.Lattice_Type, "P");
    EXPECT_EQ(out.Centring_Total, 1);
    // The twofold axis along b of the C cell lies along a+b of the primitive one.
    EXPECT_EQ(op_texts(out), (std::vector<std::string>{"x,y,z u,v,w", "y,x,-z+1/2 -v,-u,w", "-x,-y,-z u,v,w",
                                                       "-y,-x,z+1/2 -v,-u,w"}));
    EXPECT_EQ(out.To_Standard_Text, "a-b,a+b,c;0,0,0 -> det:   2.0000");
}

TEST(SettingChangeMagGroup, OperatorsAreComparedModuloTheLattice) {
    // The identity written with a whole translation (x,y,z+1): halving the C cell brings the
    // centring translation onto it, and the two are one operator.
    Mag_Group_Record in = c2c();
    in.SYMOP[0].TRANS_VECTOR = {0, 0, 1};
    Mag_Group_Record out;
    Setting_Change_MagGroup("a/2+b/2,-a/2+b/2,c;0,0,0", in, out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Multiplicity, 4);
    EXPECT_EQ(out.SYMOP.size(), 4u);
}

TEST(SettingChangeMagGroup, ReverseFlagWithTheReverseTextGivesTheSameGroup) {
    const Mag_Group_Record in = p21c();
    for (const char* text : {"2a,b,c;1/4,0,0", "a+b,-a+b,c;0,1/2,0", "a,b,c;0,0,1/2"}) {
        Mag_Group_Record forward, backward;
        Setting_Change_MagGroup(text, in, forward, false);
        ASSERT_FALSE(Err_SpaceGroup) << text << Err_SpaceGroup_Mess;
        const std::string reverse = forward.To_Standard_Text.substr(0, forward.To_Standard_Text.find(" -> det:"));
        Setting_Change_MagGroup(reverse, in, backward, true);
        ASSERT_FALSE(Err_SpaceGroup) << reverse << Err_SpaceGroup_Mess;
        EXPECT_EQ(op_texts(backward), op_texts(forward)) << text;
        EXPECT_EQ(backward.Moment_Ops, forward.Moment_Ops) << text;
        EXPECT_EQ(backward.Centring_Total, forward.Centring_Total) << text;
        EXPECT_EQ(backward.To_Standard_Text, forward.To_Standard_Text) << text;
    }
}

// A magnetic group on the rhombohedral lattice (hexagonal axes), from its parent space group.
// The time sign of an operator of the parent is a times b, a for an operator of determinant
// -1 and b for one whose proper part (det R times R) is a twofold rotation; kind 2 adds every
// operator with time reversal (the grey group), kind 4 every operator combined with the
// anti-translation (0,0,1/2).
struct Rhombohedral_Group {
    const char* bns;
    const char* parent;
    int a, b;
    int kind;
    int operators;  // the number of operators of the group in the database below
};
Mag_Group_Record rhombohedral(const Rhombohedral_Group& r) {
    SpaceGroup_Record g;
    Set_SpaceGroup(r.parent, g);
    std::vector<int> signs;
    for (int i = 0; i < g.GENERAL_MULTIPLICITY; ++i) {
        const Rot3& R = g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
        const int det = Vector3D_Tools::Determinant_3x3(R);
        const bool twofold = det * (R[0][0] + R[1][1] + R[2][2]) == -1;
        signs.push_back((det < 0 ? r.a : 1) * (twofold ? r.b : 1));
    }
    Mag_Group_Record m = magnetic(r.parent, signs);
    if (r.kind == 1) return m;
    for (int i = 0; i < g.GENERAL_MULTIPLICITY; ++i) {
        SymOp_Record op = g.SYMOP[static_cast<std::size_t>(i)];
        if (r.kind == 4) op.TRANS_VECTOR[2] += op.TRANS_VECTOR[2] < 0.5f ? 0.5f : -0.5f;
        const int s = -signs[static_cast<std::size_t>(i)];
        m.SYMOP.push_back(op);
        m.Moment_Ops.push_back({scaled(s * Vector3D_Tools::Determinant_3x3(op.ROT_MATRIX), op.ROT_MATRIX),
                                static_cast<float>(s)});
        if (op.ROT_MATRIX == diag(1, 1, 1)) m.Anti_Centrings.push_back(op.TRANS_VECTOR);
    }
    m.Multiplicity = static_cast<int>(m.SYMOP.size());
    m.Anti_Centring_Total = static_cast<int>(m.Anti_Centrings.size());
    return m;
}

TEST(SettingChangeMagGroup, RhombohedralGroupsInADoubledCellKeepEveryOperator) {
    // The 31 magnetic groups of the magnetic database of python3-spglib 2.0.2 whose parent
    // is rhombohedral: spglib.get_magnetic_spacegroup_type(uni) for uni = 1..1651 with a BNS
    // number of 146, 148, 155, 160, 161, 166 or 167, and len(rotations) of
    // spglib.get_magnetic_symmetry_from_database(uni) as the operator count. The operators
    // that database gives are those that rhombohedral() builds, operator for operator.
    const Rhombohedral_Group groups[] = {
        {"146.10", "R 3", 1, 1, 1, 9},          {"146.11", "R 3", 1, 1, 2, 18},
        {"146.12", "R 3", 1, 1, 4, 18},         {"148.17", "R -3", 1, 1, 1, 18},
        {"148.18", "R -3", 1, 1, 2, 36},        {"148.19", "R -3", -1, 1, 1, 18},
        {"148.20", "R -3", 1, 1, 4, 36},        {"155.45", "R 3 2", 1, 1, 1, 18},
        {"155.46", "R 3 2", 1, 1, 2, 36},       {"155.47", "R 3 2", 1, -1, 1, 18},
        {"155.48", "R 3 2", 1, 1, 4, 36},       {"160.65", "R 3 m", 1, 1, 1, 18},
        {"160.66", "R 3 m", 1, 1, 2, 36},       {"160.67", "R 3 m", 1, -1, 1, 18},
        {"160.68", "R 3 m", 1, 1, 4, 36},       {"161.69", "R 3 c", 1, 1, 1, 18},
        {"161.70", "R 3 c", 1, 1, 2, 36},       {"161.71", "R 3 c", 1, -1, 1, 18},
        {"161.72", "R 3 c", 1, 1, 4, 36},       {"166.97", "R -3 m", 1, 1, 1, 36},
        {"166.98", "R -3 m", 1, 1, 2, 72},      {"166.99", "R -3 m", -1, -1, 1, 36},
        {"166.100", "R -3 m", -1, 1, 1, 36},    {"166.101", "R -3 m", 1, -1, 1, 36},
        {"166.102", "R -3 m", 1, 1, 4, 72},     {"167.103", "R -3 c", 1, 1, 1, 36},
        {"167.104", "R -3 c", 1, 1, 2, 72},     {"167.105", "R -3 c", -1, -1, 1, 36},
        {"167.106", "R -3 c", -1, 1, 1, 36},    {"167.107", "R -3 c", 1, -1, 1, 36},
        {"167.108", "R -3 c", 1, 1, 4, 72},
    };
    for (const Rhombohedral_Group& r : groups) {
        const Mag_Group_Record in = rhombohedral(r);
        ASSERT_EQ(in.Multiplicity, r.operators) << r.bns;
        Mag_Group_Record out;
        Setting_Change_MagGroup("a,b,2c;0,0,0", in, out);
        EXPECT_FALSE(Err_SpaceGroup) << r.bns << Err_SpaceGroup_Mess;
        EXPECT_EQ(out.Multiplicity, 2 * r.operators) << r.bns;
        EXPECT_EQ(static_cast<int>(out.SYMOP.size()), 2 * r.operators) << r.bns;
        // Six lattice points in the doubled cell: R centring, and the old c.
        EXPECT_EQ(out.Centring_Total, 6) << r.bns;
        EXPECT_EQ(out.Lattice_Type, "Z") << r.bns;
        // Every pure translation of the new lattice, with time reversal, where the group has one.
        EXPECT_EQ(out.Anti_Centring_Total, r.kind == 1 ? 0 : 6) << r.bns;
        // No two operators are the same: their texts differ.
        const std::vector<std::string> texts = op_texts(out);
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << r.bns;
    }
}

TEST(SettingChangeMagGroup, AntiTranslationsFollowTheChange) {
    Mag_Group_Record out;
    Setting_Change_MagGroup("a,b,c;0,0,0", c2c_anti(), out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Centring_Total, 1);
    ASSERT_EQ(out.Anti_Centring_Total, 1);
    EXPECT_TRUE(equal_vectors(out.Anti_Centrings[0], {0.5f, 0.5f, 0}));

    // A doubled c adds (0,0,1/2) to the lattice and its combination to the anti-translations.
    Setting_Change_MagGroup("a,b,2c;0,0,0", c2c_anti(), out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Multiplicity, 16);
    EXPECT_EQ(out.Centring_Total, 2);
    ASSERT_EQ(out.Anti_Centring_Total, 2);
    EXPECT_TRUE(equal_vectors(out.Anti_Centrings[0], {0.5f, 0.5f, 0}));
    EXPECT_TRUE(equal_vectors(out.Anti_Centrings[1], {0.5f, 0.5f, 0.5f}));
}

TEST(SettingChangeMagGroup, TimeReversalAloneAndPrimedInversion) {
    // P -1 1': every operator also with time reversal; the identity with it is an
    // anti-translation by the null vector.
    Mag_Group_Record grey = magnetic("P -1", {1, 1});
    grey.Multiplicity = 4;
    grey.SYMOP.push_back(grey.SYMOP[0]);
    grey.SYMOP.push_back(grey.SYMOP[1]);
    grey.Moment_Ops.push_back({diag(-1, -1, -1), -1.0f});
    grey.Moment_Ops.push_back({diag(-1, -1, -1), -1.0f});
    Mag_Group_Record out;
    Setting_Change_MagGroup("a,b,c;0,0,0", grey, out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    ASSERT_EQ(out.Anti_Centring_Total, 1);
    EXPECT_TRUE(equal_vectors(out.Anti_Centrings[0], {0, 0, 0}));
    EXPECT_EQ(out.Centric_Code, 2);

    // P -1': the only inversion reverses time, so the group is not centrosymmetric.
    Setting_Change_MagGroup("a,b,c;0,0,0", magnetic("P -1", {1, -1}), out);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.Centric_Code, 1);
    EXPECT_EQ(out.Centre_Text, "Non-Centrosymmetric");
    EXPECT_EQ(op_texts(out)[1], "-x,-y,-z -u,-v,-w");
}

TEST(SettingChangeMagGroup, RefusedChangesLeaveTheDefaultRecord) {
    struct Case {
        const char* text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"   ", " => The string containing the setting change is empty!"},
        {"b,a,c;0,0,0", " => The transformation matrix should have a positive determinant!"},
        {"a,a,c;0,0,0", " => Wrong setting! Inversion Matrix Failed in Setting_Change_MagGroup!"},
        // Texts the setting reader refuses carry its message.
        {"a,b,c", " No appropriate separator (;) is present in the input string:a,b,c"},
        {"a,b,c;0,0", " Bad origin setting...: 0,0"},
    };
    for (const auto& c : cases) {
        Mag_Group_Record out = c2c();  // anything held before is released
        Setting_Change_MagGroup(c.text, p21c(), out);
        EXPECT_TRUE(Err_SpaceGroup) << c.text;
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), c.message) << c.text;
        EXPECT_EQ(out, Mag_Group_Record{}) << c.text;
    }
}

TEST(SettingChangeMagGroup, LatticeBeyondTheModuleCapacityIsRefused) {
    Mag_Group_Record out;
    Setting_Change_MagGroup("a,b,200c;0,0,0", magnetic("P -1", {1, 1}), out);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), Centring_Capacity_Message);
    EXPECT_EQ(out.Multiplicity, 400);
    EXPECT_EQ(out.Centring_Total, 0);
    EXPECT_TRUE(out.LATT_TRANS.empty());
    EXPECT_TRUE(out.SYMOP.empty());
}

TEST(SettingChangeMagGroup, OperatorsBeyondTheNewMultiplicityAreRefused) {
    // A record that claims C centring but holds only two operators: the doubled cell would
    // collect six operators for a multiplicity of four.
    Mag_Group_Record in;
    in.Multiplicity = 2;
    in.Reduced_Count = 2;
    in.Centring_Total = 2;
    in.LATT_TRANS = {{0, 0, 0}, {0.5f, 0.5f, 0}};
    in.SYMOP = {{diag(1, 1, 1), {}}, {diag(-1, 1, -1), {}}};
    in.Moment_Ops = {{diag(1, 1, 1), 1.0f}, {diag(-1, 1, -1), 1.0f}};
    Mag_Group_Record out;
    Setting_Change_MagGroup("2a,b,c;0,0,0", in, out);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " => Error! The total multiplicity has not been recovered");
    EXPECT_EQ(out.Multiplicity, 4);
    EXPECT_EQ(out.Centring_Total, 4);
    EXPECT_EQ(out.Lattice_Type, "Z");
    EXPECT_TRUE(out.SYMOP.empty());
    EXPECT_TRUE(out.Moment_Ops.empty());
}

TEST(SettingChangeMagGroup, LongTransformationTextsAreCutToTheirField) {
    const std::string text = "a" + std::string(70, ' ') + ",b,c;0,0,0";
    Mag_Group_Record out;
    Setting_Change_MagGroup(text, p21c(), out, false);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(out.From_Standard_Text, (text + " -> det: ").substr(0, 80));
    EXPECT_EQ(out.To_Standard_Text, "a,b,c;0,0,0 -> det:   1.0000");
}

}  // namespace
