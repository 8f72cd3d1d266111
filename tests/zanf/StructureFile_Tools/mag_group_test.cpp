// Magnetic space groups built from the committed magnetic database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Env.h"
#include "base/Text.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MagGroup.h"

using namespace StructureFile_Tools;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Vec3;
namespace fs = std::filesystem;

namespace {

const std::string Data_Folder = MIRVANTE_TEST_DATA "/../../data";

class MagGroupTest : public ::testing::Test {
protected:
    void SetUp() override { base::set_env_override("KESTRANE", Data_Folder); }
    void TearDown() override {
        base::set_env_override("KESTRANE", std::nullopt);
        MagGroupDB_Tools::Free_Mag_Database();
    }
    static std::string msg() { return base::trim(Err_StructureFile_Mess); }
};

void expect_vec(const Vec3& v, float a, float b, float c) {
    EXPECT_NEAR(v[0], a, 1e-6f);
    EXPECT_NEAR(v[1], b, 1e-6f);
    EXPECT_NEAR(v[2], c, 1e-6f);
}

TEST_F(MagGroupTest, NumberAndSymbolGiveTheSameStandardRecord) {
    Mag_Group_Record by_number, by_symbol;
    Set_Mag_Group_From_Database("546", "", by_number);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_FALSE(MagGroupDB_Tools::DB_Loaded);
    Set_Mag_Group_From_Database("Pn'ma'", "a,b,c;0,0,0", by_symbol, std::nullopt, std::nullopt, true);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_TRUE(MagGroupDB_Tools::DB_Loaded);
    EXPECT_EQ(by_number, by_symbol);

    const Mag_Group_Record& g = by_number;
    EXPECT_EQ(g.Shubnikov_Number, 546);
    EXPECT_EQ(g.BNS_Label, "62.448");
    EXPECT_EQ(g.OG_Label, "62.8.509");
    EXPECT_EQ(g.Mag_Point_Group, "m'mm'");
    EXPECT_EQ(g.Mag_Kind, 3);
    EXPECT_EQ(g.Parent_Number, 62);
    EXPECT_EQ(g.Parent_Symbol, "Pnma");
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Crystal_System_Text, "Orthorhombic");
    EXPECT_EQ(g.Laue_Text, "mmm");
    EXPECT_EQ(g.Lattice_Type, "P");
    ASSERT_EQ(g.Centring_Total, 1);
    expect_vec(g.LATT_TRANS[0], 0, 0, 0);
    EXPECT_EQ(g.Anti_Centring_Total, 0);
    EXPECT_TRUE(g.Anti_Centrings.empty());
    ASSERT_EQ(g.Multiplicity, 8);
    EXPECT_EQ(g.Centric_Code, 2);
    EXPECT_EQ(g.Centre_Text, "Centrosymmetric, -1@the origin ");
    EXPECT_EQ(g.Reduced_Count, 4);
    EXPECT_EQ(g.SYMOPSYMB[1], "x+1/2,-y+1/2,-z+1/2");
    EXPECT_EQ(g.Moment_Op_Texts[1], "-u,v,w");
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.Moment_Ops[0].Time_Sign, 1.0f);
    EXPECT_EQ(g.To_Standard_Text, "a,b,c;0,0,0");
    EXPECT_EQ(g.From_Standard_Text, "a,b,c;0,0,0");

    Mag_Group_Record m;
    Set_Mag_Group_From_Database("546", "", m, std::nullopt, true);
    EXPECT_TRUE(m.Mxyz_Form);
    EXPECT_EQ(m.Moment_Op_Texts[1], "-mx,my,mz");
    EXPECT_EQ(m.SYMOPSYMB[1], "x+1/2,-y+1/2,-z+1/2");
}

TEST_F(MagGroupTest, TypeFourGroupsTakeTheirParentFromTheOgEntries) {
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("87", "", g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.Mag_Kind, 4);
    EXPECT_EQ(g.Mag_Point_Group, "2/m1'");
    EXPECT_EQ(g.Parent_Number, 14);
    EXPECT_EQ(g.Parent_Symbol, "P2_1/c");
    EXPECT_EQ(g.Lattice_Type, "P_a");
    ASSERT_EQ(g.Anti_Centring_Total, 1);
    expect_vec(g.Anti_Centrings[0], 0.5f, 0, 0);
    EXPECT_EQ(g.Centric_Code, 2);
    EXPECT_EQ(g.Reduced_Count, 4);
    EXPECT_EQ(g.SYMOPSYMB[4], "x+1/2,y,z");
    EXPECT_EQ(g.Moment_Op_Texts[4], "-u,-v,-w");

    Set_Mag_Group_From_Database("98", "", g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(g.Centring_Total, 2);
    expect_vec(g.LATT_TRANS[1], 0.5f, 0.5f, 0);
    EXPECT_EQ(g.Multiplicity, 16);
    ASSERT_EQ(g.Anti_Centring_Total, 2);
    expect_vec(g.Anti_Centrings[0], 0.5f, 0, 0);
    expect_vec(g.Anti_Centrings[1], 0, 0.5f, 0);
    EXPECT_EQ(g.Parent_Symbol, "P2/c");
    EXPECT_EQ(g.Parent_Number, 13);
    // The centring copies are reduced into the cell and keep their moment parts.
    for (int k = 8; k < 16; ++k) {
        EXPECT_EQ(g.Moment_Op_Texts[k], g.Moment_Op_Texts[k - 8]);
        for (float t : g.SYMOP[k].TRANS_VECTOR) EXPECT_TRUE(t >= 0.0f && t < 1.0f);
    }
}

TEST_F(MagGroupTest, GreyGroupHasNoAntiCentringsAndZeroMoments) {
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("540", "", g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.Mag_Kind, 2);
    EXPECT_EQ(g.Parent_Symbol, "Pnma");
    EXPECT_EQ(g.Mag_Point_Group, "mmm1'");
    EXPECT_EQ(g.Anti_Centring_Total, 0);
    EXPECT_TRUE(g.Anti_Centrings.empty());
    ASSERT_EQ(g.Multiplicity, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(g.Moment_Op_Texts[k], "0,0,0");
        EXPECT_EQ(g.Moment_Ops[k].Time_Sign, -1.0f);
    }
    // Every moment matrix is zero, so the inversion is primed: the listed set is acentric.
    EXPECT_EQ(g.Centric_Code, 1);
    EXPECT_EQ(g.Centre_Text, "Non-Centrosymmetric");
}

TEST_F(MagGroupTest, ParentTextWords) {
    struct Case {
        const char* text;
        const char* symbol;
        int number;
        const char* from;
    };
    const Case cases[] = {{"Pnma 62 a,b,c;0,0,0", "Pnma", 62, "a,b,c;0,0,0"},
                          {"  Pnma a,b,c;0,0,0", "Pnma", 0, "a,b,c;0,0,0"},
                          {"Pnma", "Pnma", 0, ""}};
    for (const Case& c : cases) {
        Mag_Group_Record g;
        Set_Mag_Group_From_Database("546", "", g, std::string_view(c.text), std::nullopt, true);
        ASSERT_FALSE(Err_StructureFile) << c.text;
        EXPECT_EQ(g.Parent_Symbol, c.symbol) << c.text;
        EXPECT_EQ(g.Parent_Number, c.number) << c.text;
        EXPECT_EQ(g.From_Parent_Text, c.from) << c.text;
    }
}

TEST_F(MagGroupTest, OtherSettingGoesThroughTheSettingChange) {
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("546", "b,a,-c;0,0,0", g, std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_FALSE(Err_StructureFile) << msg();
    EXPECT_FALSE(g.Is_Standard);
    EXPECT_EQ(g.Shubnikov_Number, 546);
    EXPECT_EQ(g.Multiplicity, 8);
}

TEST_F(MagGroupTest, FailuresLeaveTheDefaultRecord) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0", " => The number of the Shubnikov group:    0 is illegal!"},
        {"1652", " => The number of the Shubnikov group: 1652 is illegal!"},
        {"62.448", " => The BNS symbol: 62.448 is illegal!"},
        {"", " => The BNS symbol:  is illegal!"},
        {" Pn'ma'", " => The BNS symbol:  Pn'ma' is illegal!"},
    };
    for (const Case& c : cases) {
        Mag_Group_Record g;
        g.Shubnikov_Number = 7;
        Set_Mag_Group_From_Database(c.text, "", g);
        EXPECT_TRUE(Err_StructureFile) << c.text;
        EXPECT_EQ(msg(), c.message);
        EXPECT_EQ(g, Mag_Group_Record{}) << c.text;
        EXPECT_FALSE(MagGroupDB_Tools::DB_Loaded);
    }
    // Trailing blanks do not matter; a number followed by other words is the number.
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("Pn'ma'  ", "", g);
    EXPECT_FALSE(Err_StructureFile);
    EXPECT_EQ(g.Shubnikov_Number, 546);
    Set_Mag_Group_From_Database("546, whatever", "", g);
    EXPECT_EQ(g.Shubnikov_Number, 546);
}

TEST_F(MagGroupTest, MissingDatabaseKeepsTheArraysAndReportsTheReader) {
    base::set_env_override("KESTRANE", "");
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("546", "", g);
    ASSERT_TRUE(Err_StructureFile);
    const std::string head = " => Error reading the magnetic database:  => The KESTRANE environment variable is not defined! \r\n";
    EXPECT_EQ(Err_StructureFile_Mess.size(), 150u);
    EXPECT_EQ(Err_StructureFile_Mess.substr(0, head.size()), head);
    EXPECT_EQ(Err_StructureFile_Mess.substr(head.size()),
              std::string("    This is needed for localizing the data base: magnetic_data.txt").substr(0, 150 - head.size()));
    EXPECT_EQ(g, Mag_Group_Record{});
    EXPECT_TRUE(MagGroupDB_Tools::DB_Loaded);
}

}  // namespace
