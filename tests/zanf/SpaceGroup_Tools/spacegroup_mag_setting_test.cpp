// A magnetic group described in a new basis and origin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/spacegroup_mag_groups.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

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
