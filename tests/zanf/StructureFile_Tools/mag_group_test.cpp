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

// ---- Group lines ------------------------------------------------------------------------

using Lines = std::vector<std::string>;

Lines pcr_block(const std::string& first_line = "P_a-1'  number: 2.x  <--Magnetic Space Group") {
    return {first_line,
            "Transform to standard:  a,b,c;0,0,0  <--Basis transformation",
            "Parent Space Group: P-1  IT_number:    2  <--Parent",
            "N_Clat N_Anticlat",
            "  2 2 1 1",
            "Centring vectors",
            "  0.5 0.5 0.0",
            "Anti-Centring vectors",
            "  0.5 0.0 0.0",
            "SYMM x,y,z,+1",
            "! comment",
            "SYMM -x,y,-z,-1"};
}

void read_lines(const Lines& lines, Mag_Group_Record& g, std::string_view mode,
                std::optional<std::string_view> notation = std::nullopt) {
    Clear_StructureFile_Error();
    Read_MagGroup_Lines(lines, 1, static_cast<int>(lines.size()), g, mode, notation);
}

TEST_F(MagGroupTest, PcrBlockIsCompletedByInversionCentringAndAntiCentring) {
    Mag_Group_Record g;
    read_lines(pcr_block(), g, "  Pcr");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.BNS_Text, "P_a-1'");
    EXPECT_EQ(g.BNS_Label, " 2.x");
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Parent_Symbol, "P-1");
    EXPECT_EQ(g.Parent_Number, 2);
    EXPECT_EQ(g.Centric_Code, 2);
    EXPECT_EQ(g.Centring_Total, 2);
    EXPECT_EQ(g.Anti_Centring_Total, 1);
    EXPECT_EQ(g.Mag_Kind, 4);
    ASSERT_EQ(g.Multiplicity, 12);
    using R = SpaceGroup_Tools::Rot3;
    const R two{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    EXPECT_EQ(g.SYMOP[1].ROT_MATRIX, two);
    EXPECT_EQ(g.Moment_Ops[1].Rotation, (R{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.Moment_Op_Texts[1], "u,-v,w");
    EXPECT_EQ(g.SYMOPSYMB[0], "x,y,z");
    // 3-4: inverted copies with the same moment parts.
    EXPECT_EQ(g.SYMOP[3].ROT_MATRIX, (R{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(g.Moment_Ops[3], g.Moment_Ops[1]);
    // 5-8: centred copies of 1-4.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(g.Moment_Ops[4 + j], g.Moment_Ops[j]);
        expect_vec(g.SYMOP[4 + j].TRANS_VECTOR, 0.5f, 0.5f, 0);
    }
    // 9-12: anti-centred copies of 1-4, moments and signs negated.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(g.Moment_Ops[8 + j].Time_Sign, -g.Moment_Ops[j].Time_Sign);
        expect_vec(g.SYMOP[8 + j].TRANS_VECTOR, 0.5f, 0, 0);
    }
    EXPECT_EQ(g.SYMOPSYMB[8], "x+1/2,y,z");
    EXPECT_EQ(g.Moment_Op_Texts[8], "-u,-v,-w");
}

TEST_F(MagGroupTest, PcrMomentNotation) {
    const Lines block = {"P-1 number: 2.4 <--Magnetic Space Group", "N_Clat", " 1 0 0 0", "SYMM x,y,z mx,my,mz +1"};
    Mag_Group_Record g;
    read_lines(block, g, "pcr");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_TRUE(g.Mxyz_Form);
    EXPECT_EQ(g.Moment_Op_Texts[0], "mx,my,mz");
    EXPECT_EQ(g.Mag_Kind, 0);
    EXPECT_EQ(g.Multiplicity, 1);
    read_lines(block, g, "pcr", "u");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_FALSE(g.Mxyz_Form);
    EXPECT_EQ(g.Moment_Op_Texts[0], "u,v,w");
}

TEST_F(MagGroupTest, NonmagneticMarkSendsTheBlockToTheDatabase) {
    Lines block = {"P-1  <--nonmagnetic Magnetic Space",
                   "Transform to standard: a,b,c;0,0,0 <--Basis",
                   "Parent space group: P-1 IT_number: 2 <--Parent",
                   "Transform from Parent: a,b,c;0,0,0 <--"};
    Mag_Group_Record g;
    read_lines(block, g, "pcr");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.Shubnikov_Number, 4);
    // The setting written with blanks around it is the standard one.
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Laue_Text, "-1");
    EXPECT_EQ(g.Parent_Symbol, "P-1");
    EXPECT_EQ(g.Parent_Number, 2);
    EXPECT_EQ(g.From_Parent_Text, "a,b,c;0,0,0");
}

TEST_F(MagGroupTest, CflShubnikovLine) {
    Mag_Group_Record g;
    read_lines({"TITLE x", "SHUBNIKOV 546 setting: b,a,-c;0,0,0 ! rest"}, g, "cfl");
    EXPECT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.Shubnikov_Number, 546);
    EXPECT_FALSE(g.Is_Standard);
    // A symbol after a blank and the standard setting between blanks are found as written.
    read_lines({"shubnikov Pn'ma' setting: a,b,c;0,0,0 !"}, g, "CFL");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.Shubnikov_Number, 546);
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Laue_Text, "mmm");
    EXPECT_EQ(g.Unified_Text, "Pn'ma'");
    // Without "!" the setting is the standard one whatever follows.
    read_lines({"SHUBNIKOV 546 setting: b,a,-c;0,0,0"}, g, "cfl", "mx");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Moment_Op_Texts[1], "-mx,my,mz");
}

TEST_F(MagGroupTest, LineFailures) {
    struct Case {
        Lines lines;
        const char* mode;
        std::string message;
    };
    const std::string ops = " Error in Shubnikov operator: ";
    const Case cases[] = {
        {{"P-1 <--nonmagnetic Magnetic Space", "a,b,c <--", "Transform to standard:"}, "database",
         " The transformation to standard is needed even if it is: a,b,c;0,0,0"},
        {{"P-1", "Transform to standard: a,b,c;0,0,0"}, "database",
         " The Magnetic Space Group symbol is not provided in the PCR/CFL file!"},
        {{"SPGR P-1"}, "cfl", " Error reading the keyword SHUBNIKOV: the keyword is not found!"},
        {{"P_a-1' number: 2.x <--Magnetic Space", "N_Clat", " 1 1 0 1", "SYMM x,y,z,+1"}, "pcr",
         " 'Anti-Centring vectors' line is not provided in the PCR file!"},
        {{"P-1 number: 2.4 <--Magnetic Space", "SYMM x,y,z,+1"}, "pcr",
         " The number of symmetry operators is not provided in the PCR file!"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 0 1 0 0"}, "pcr",
         " The number of symmetry operators is not provided in the PCR file!"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 3 0 0", "SYMM x,y,z,+1"}, "pcr",
         " The number of symmetry operators is not provided in the PCR file!"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat"}, "pcr",
         " The number of symmetry operators is not provided in the PCR file!"},
        {{"P-1 number: 2.4", "N_Clat", " 1 1 0 0", "SYMM x,y,z,+1"}, "pcr",
         " The Magnetic Space Group symbol is not provided in the PCR file!"},
        {{"C-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 1 0", "SYMM x,y,z,+1"}, "pcr",
         " 'Centring vectors' line is not provided in the PCR file!"},
        {{"C-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 1 0", "Centring vectors", "0.5 x"}, "pcr",
         " 'Centring vectors' line is not provided in the PCR file!"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 0 0", "SYMM ! x"}, "pcr", ops + "SYMM"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 0 0", "SYMM x,y,z u,v,w +1 5 ! c"}, "pcr",
         ops + "SYMM x,y,z u,v,w +1 5"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 0 0", "SYMM x,y,z +1"}, "pcr", ops + "SYMM x,y,z +1"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 0 0", "SYMM x,y,z,u"}, "pcr", ops + "SYMM x,y,z,u"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 1 1 0 0", "SYMM x,y,z,a"}, "pcr",
         " Error reading the time inversion in line: SYMM x,y,z,a"},
        {{"P-1 number: 2.4 <--Magnetic Space", "N_Clat", " 2 1 0 0", "SYMM x,y,z,+1"}, "pcr",
         ops + "the block ends after 1 of 2 operators"},
        {{"SHUBNIKOV 546 ! no setting"}, "cfl", " Error reading the keyword SHUBNIKOV: 'setting:' is missing!"},
        {{"x"}, "shelx", " Unknown mode of magnetic group lines: shelx"},
    };
    for (const Case& c : cases) {
        Mag_Group_Record g;
        read_lines(c.lines, g, c.mode);
        EXPECT_TRUE(Err_StructureFile) << c.message;
        EXPECT_EQ(msg(), c.message);
    }
}

}  // namespace
