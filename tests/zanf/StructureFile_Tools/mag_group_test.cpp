// Magnetic space groups built from the committed magnetic database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Env.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MagGroup.h"

using namespace StructureFile_Tools;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Vec3;
namespace fs = std::filesystem;

namespace {

// The two literals are joined by the compiler, so MIRVANTE_TEST_DATA has to be a string literal.
// The database folder lies two levels above the test data.
const std::string Data_Folder = MIRVANTE_TEST_DATA "/../../data";

// Points the library at the committed database for one test, then drops the override and frees the
// arrays. Tests that expect DB_Loaded to be false depend on this, since the flag and the arrays
// are global and would carry over from a test that left them loaded.
class MagGroupTest : public ::testing::Test {
protected:
    void SetUp() override { base::set_env_override("KESTRANE", Data_Folder); }
    void TearDown() override {
        base::set_env_override("KESTRANE", std::nullopt);
        MagGroupDB_Tools::Free_Mag_Database();
    }
    // The expected texts in this file begin with a blank, so only trailing blanks may be cut from
    // the message here.
    static std::string msg() { return base::trim(Err_StructureFile_Mess); }
};

// The tolerance is absolute. From 16 upwards neighbouring floats are almost 2e-6 apart, so codes
// such as 21 or 61 have to match exactly, while fractions such as 0.5 have a little room.
void expect_vec(const Vec3& v, float a, float b, float c) {
    EXPECT_NEAR(v[0], a, 1e-6f);
    EXPECT_NEAR(v[1], b, 1e-6f);
    EXPECT_NEAR(v[2], c, 1e-6f);
}

TEST_F(MagGroupTest, NumberAndSymbolGiveTheSameStandardRecord) {
    Mag_Group_Record by_number, by_symbol;
    // Without the later optional arguments the call frees the database again, which the check of
    // DB_Loaded confirms.
    Set_Mag_Group_From_Database("546", "", by_number);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_FALSE(MagGroupDB_Tools::DB_Loaded);
    // The sixth argument keeps the database loaded after the call. The fourth and fifth, left
    // empty here, are the parent text and the choice of mx,my,mz notation.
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
    // The eight operators are the 4 of Reduced_Count, doubled by the inversion at the origin,
    // times one lattice point.
    ASSERT_EQ(g.Multiplicity, 8);
    EXPECT_EQ(g.Centric_Code, 2);
    EXPECT_EQ(g.Centre_Text, "Centrosymmetric, -1@the origin ");
    EXPECT_EQ(g.Reduced_Count, 4);
    EXPECT_EQ(g.SYMOPSYMB[1], "x+1/2,-y+1/2,-z+1/2");
    // The moment part follows from the operator: the rotation diag(1,-1,-1) has determinant 1, and
    // the time sign -1 negates it to diag(-1,1,1), hence -u,v,w.
    EXPECT_EQ(g.Moment_Op_Texts[1], "-u,v,w");
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.Moment_Ops[0].Time_Sign, 1.0f);
    EXPECT_EQ(g.To_Standard_Text, "a,b,c;0,0,0");
    EXPECT_EQ(g.From_Standard_Text, "a,b,c;0,0,0");

    Mag_Group_Record m;
    // The fifth argument changes only how the moment parts are written: -u,v,w becomes -mx,my,mz,
    // while the position part keeps its text.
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
    // Index 4 is the first operator after the four reduced ones: the identity combined with the
    // anti-centring (1/2,0,0), so the position shifts and the whole moment is reversed.
    EXPECT_EQ(g.SYMOPSYMB[4], "x+1/2,y,z");
    EXPECT_EQ(g.Moment_Op_Texts[4], "-u,-v,-w");

    // The same record is filled again without a reset in between, so the new group has to replace
    // the values of the old one.
    Set_Mag_Group_From_Database("98", "", g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(g.Centring_Total, 2);
    expect_vec(g.LATT_TRANS[1], 0.5f, 0.5f, 0);
    EXPECT_EQ(g.Multiplicity, 16);
    // The second vector follows from the first and the centring: (1/2,0,0) + (1/2,1/2,0) =
    // (1,1/2,0), which reduces to (0,1/2,0).
    ASSERT_EQ(g.Anti_Centring_Total, 2);
    expect_vec(g.Anti_Centrings[0], 0.5f, 0, 0);
    expect_vec(g.Anti_Centrings[1], 0, 0.5f, 0);
    EXPECT_EQ(g.Parent_Symbol, "P2/c");
    EXPECT_EQ(g.Parent_Number, 13);
    // The centring copies are reduced into the cell and keep their moment parts.
    for (int k = 8; k < 16; ++k) {
        // Operators 8 to 15 repeat 0 to 7 shifted by the centring vector. A pure lattice shift
        // does not turn the moment, so the texts must agree pairwise.
        EXPECT_EQ(g.Moment_Op_Texts[k], g.Moment_Op_Texts[k - 8]);
        // The range is half open: a component that reaches 1 after the shift has to come back as
        // 0.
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
    // The loop includes the identity at index 0: it too is listed with time sign -1 and a zero
    // moment part, so code that averages over these operators gets no moment at any site.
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
    // The number is optional: without it the word after the symbol is taken as the transformation
    // and Parent_Number stays 0. Leading blanks are skipped, and a symbol on its own leaves the
    // transformation empty.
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
    // The request names a setting other than a,b,c;0,0,0. The group keeps its number and its eight
    // operators, and only the standard flag goes.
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
    // The accepted numbers run from 1 to 1651, so 0 and 1652 are the nearest values outside. Text
    // that is not a whole number is looked up as a symbol, so the label 62.448 fails there, and so
    // does a symbol with a blank in front.
    const Case cases[] = {
        {"0", " => The number of the Shubnikov group:    0 is illegal!"},
        {"1652", " => The number of the Shubnikov group: 1652 is illegal!"},
        {"62.448", " => The BNS symbol: 62.448 is illegal!"},
        {"", " => The BNS symbol:  is illegal!"},
        {" Pn'ma'", " => The BNS symbol:  Pn'ma' is illegal!"},
    };
    for (const Case& c : cases) {
        Mag_Group_Record g;
        // Marks the record before the call. The comparison with a default record then shows that a
        // failure clears old contents instead of leaving them in place.
        g.Shubnikov_Number = 7;
        Set_Mag_Group_From_Database(c.text, "", g);
        EXPECT_TRUE(Err_StructureFile) << c.text;
        EXPECT_EQ(msg(), c.message);
        EXPECT_EQ(g, Mag_Group_Record{}) << c.text;
        // The database must be released on the failing path as well.
        EXPECT_FALSE(MagGroupDB_Tools::DB_Loaded);
    }
    // Trailing blanks do not matter; a number followed by other words is the number.
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("Pn'ma'  ", "", g);
    EXPECT_FALSE(Err_StructureFile);
    EXPECT_EQ(g.Shubnikov_Number, 546);
    // Reading the number stops at the comma, so the words after it are not taken as part of a
    // symbol.
    Set_Mag_Group_From_Database("546, whatever", "", g);
    EXPECT_EQ(g.Shubnikov_Number, 546);
}

TEST_F(MagGroupTest, MissingDatabaseKeepsTheArraysAndReportsTheReader) {
    // An empty value counts as undefined. It differs from the std::nullopt in TearDown, which
    // removes the override altogether.
    base::set_env_override("KESTRANE", "");
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("546", "", g);
    ASSERT_TRUE(Err_StructureFile);
    const std::string head = " => Error reading the magnetic database:  => The KESTRANE environment variable is not defined! \r\n";
    // The message is cut to 150 characters. The head takes 97 of them, which leaves 53 for the
    // second line, so that line ends in "magn". The raw text is compared here because msg() would
    // trim it.
    EXPECT_EQ(Err_StructureFile_Mess.size(), 150u);
    EXPECT_EQ(Err_StructureFile_Mess.substr(0, head.size()), head);
    EXPECT_EQ(Err_StructureFile_Mess.substr(head.size()),
              std::string("    This is needed for localizing the data base: magnetic_data.txt").substr(0, 150 - head.size()));
    EXPECT_EQ(g, Mag_Group_Record{});
    // DB_Loaded stays true after this failure, unlike after a bad number or symbol; TearDown then
    // frees the arrays.
    EXPECT_TRUE(MagGroupDB_Tools::DB_Loaded);
}

TEST_F(MagGroupTest, DamagedDatabaseCopyIsReported) {
    // A copy of the committed file cut inside the group entries.
    std::string templ = (fs::temp_directory_path() / "maggroup_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the writable
    // buffer of a non-const string.
    const fs::path dir(mkdtemp(templ.data()));
    fs::create_directories(dir / "Databases");
    {
        // The inner block closes both streams before the reader opens the copy, otherwise the last
        // lines could still sit in the buffer.
        std::ifstream in(Data_Folder + "/Databases/magnetic_data.txt");
        std::ofstream out(dir / "Databases" / "magnetic_data.txt");
        std::string line;
        for (int k = 0; k < 200 && std::getline(in, line); ++k) out << line << "\n";
    }
    base::set_env_override("KESTRANE", dir.string());
    Mag_Group_Record g;
    Set_Mag_Group_From_Database("546", "", g);
    ASSERT_TRUE(Err_StructureFile);
    // rfind with position 0 matches only at the start, so this is a prefix test. Together with the
    // size check below it demands some reader text after the prefix without fixing its wording.
    EXPECT_EQ(msg().rfind(" => Error reading the magnetic database: ", 0), 0u) << msg();
    EXPECT_GT(msg().size(), std::string(" => Error reading the magnetic database: ").size());
    EXPECT_EQ(g, Mag_Group_Record{});
    fs::remove_all(dir);
}

// ---- Group lines ------------------------------------------------------------------------

using Lines = std::vector<std::string>;

// The block follows the PCR layout. In the count line "2 2 1 1" the numbers are the operators
// listed, 2 for a centre of inversion, the centring vectors and the anti-centring vectors. The "!"
// line between the SYMM lines must not count as an operator.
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

// The error state is cleared first because tests call this several times in a row. The line range
// is counted from 1 and includes the last line.
void read_lines(const Lines& lines, Mag_Group_Record& g, std::string_view mode,
                std::optional<std::string_view> notation = std::nullopt) {
    Clear_StructureFile_Error();
    Read_MagGroup_Lines(lines, 1, static_cast<int>(lines.size()), g, mode, notation);
}

TEST_F(MagGroupTest, PcrBlockIsCompletedByInversionCentringAndAntiCentring) {
    Mag_Group_Record g;
    // The mode is matched without regard to case or leading blanks.
    read_lines(pcr_block(), g, "  Pcr");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.BNS_Text, "P_a-1'");
    // The blank after "number:" is kept in the label.
    EXPECT_EQ(g.BNS_Label, " 2.x");
    EXPECT_TRUE(g.Is_Standard);
    EXPECT_EQ(g.Parent_Symbol, "P-1");
    EXPECT_EQ(g.Parent_Number, 2);
    EXPECT_EQ(g.Centric_Code, 2);
    // The count line gives one centring vector; the zero vector is added as the first, which makes
    // two.
    EXPECT_EQ(g.Centring_Total, 2);
    EXPECT_EQ(g.Anti_Centring_Total, 1);
    EXPECT_EQ(g.Mag_Kind, 4);
    // Two listed operators become 4 with the inversion, 4 more come from the centring vector and 4
    // from the anti-centring vector. The sum of both vectors gives no further copies, hence 12 and
    // not 16.
    ASSERT_EQ(g.Multiplicity, 12);
    using R = SpaceGroup_Tools::Rot3;
    const R two{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    EXPECT_EQ(g.SYMOP[1].ROT_MATRIX, two);
    // The twofold rotation has determinant 1, so its moment matrix is the rotation times the time
    // sign: -1 * diag(-1,1,-1) = diag(1,-1,1).
    EXPECT_EQ(g.Moment_Ops[1].Rotation, (R{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.Moment_Op_Texts[1], "u,-v,w");
    EXPECT_EQ(g.SYMOPSYMB[0], "x,y,z");
    // 3-4: inverted copies with the same moment parts.
    EXPECT_EQ(g.SYMOP[3].ROT_MATRIX, (R{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    // A moment is an axial vector and inversion leaves it as it is, so only the rotation part of
    // the copy changes sign.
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
    // The second count is 0, so the list is not extended by inversion, and one operator without
    // vectors gives multiplicity 1.
    const Lines block = {"P-1 number: 2.4 <--Magnetic Space Group", "N_Clat", " 1 0 0 0", "SYMM x,y,z mx,my,mz +1"};
    Mag_Group_Record g;
    read_lines(block, g, "pcr");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_TRUE(g.Mxyz_Form);
    EXPECT_EQ(g.Moment_Op_Texts[0], "mx,my,mz");
    EXPECT_EQ(g.Mag_Kind, 0);
    EXPECT_EQ(g.Multiplicity, 1);
    // The notation argument outranks the one used in the block: the file says mx,my,mz, but "u"
    // gives u,v,w.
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
    // The block has no count line and no operators, so the operators have to come from the
    // database entry that the symbol names.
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
    // The TITLE line shows that the keyword is searched for and need not come first. The setting
    // is the text between "setting:" and "!".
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
    // The setting b,a,-c;0,0,0 in this line has no "!" to end it, so it is not used and the record
    // stays standard.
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
    // An operator error quotes the offending line without its "!" comment: "SYMM ! x" is reported
    // as "SYMM".
    const std::string ops = " Error in Shubnikov operator: ";
    // The count line has its own checks: no operators, as in "0 1 0 0", a second count of 3, or no
    // count line at all give the same message. A vector count above 0 demands the matching vector
    // lines, and a vector line that cannot be read is reported as a missing one.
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

// ---- Moment constraints -----------------------------------------------------------------

// Lines that fn writes to a unit held in memory.
template <class F>
std::vector<std::string> capture(F&& fn) {
    // The listing goes to a unit in memory, so no file is written. The number has to be free,
    // because open_memory_unit takes it over until close_unit below.
    const int unit = 81;
    base::open_memory_unit(unit);
    fn(unit);
    // Ends a record that fn may have left open, so the last line is complete before the unit is
    // rewound and read back.
    base::end_record(unit);
    base::rewind_unit(unit);
    std::vector<std::string> out;
    // read_line returns 0 as long as it delivers a line. Trimming drops only the trailing blanks,
    // so the indentation still counts in the comparison with the expected listings.
    for (std::string line; base::read_line(unit, line) == 0;) out.push_back(base::trim(line));
    base::close_unit(unit);
    return out;
}

class MomentTest : public MagGroupTest {
protected:
    // The base SetUp has to come first, since it sets the database folder. The first two calls
    // keep the database loaded for the next one, and the third leaves out that argument, so the
    // tests start with the arrays freed.
    void SetUp() override {
        MagGroupTest::SetUp();
        Set_Mag_Group_From_Database("546", "", pnma, std::nullopt, std::nullopt, true);
        Set_Mag_Group_From_Database("540", "", grey, std::nullopt, std::nullopt, true);
        Set_Mag_Group_From_Database("4", "", triclinic);
        ASSERT_FALSE(Err_StructureFile) << msg();
    }
    Mag_Group_Record pnma, grey, triclinic;
    // Cell lengths along a, b and c. They matter in the listings, where moments are divided by
    // them.
    const Vec3 cell{5.7f, 7.7f, 5.5f};
};

TEST_F(MomentTest, TrialClassifiesTheAveragedMoment) {
    // A code holds a parameter number and a multiplier as 10 * number + multiplier, with the sign
    // in front of both: 21 is parameter 2 times 1, and -20.5 is parameter 2 times -0.5.
    struct Case {
        Vec3 x;
        int counter_in;
        Vec3 codes_in;
        const char* constraint;
        Vec3 codes_out;
        int counter_out;
    };
    // At y = 0.25 the operator x,-y+1/2,z maps the site onto itself with moment part -u,v,-w.
    // Averaged with the identity, (u,v,w) becomes (0,v,0). This routine numbers by component, so b
    // gets parameter 2 and the counter ends at 2 although only one parameter is free.
    const Case cases[] = {
        // Mirror site: only the b component survives.
        {{0.1f, 0.25f, 0.3f}, 0, {1, 1, 1}, "(0,b,0)", {0, 21, 0}, 2},
        // Inversion centre: no constraint.
        {{0, 0, 0}, 0, {1, 1, 1}, "(a,b,c)", {11, 21, 31}, 3},
        {{0.13f, 0.37f, 0.71f}, 0, {1, 1, 1}, "(a,b,c)", {11, 21, 31}, 3},
        // Explicit parameter numbers below the running counter do not lower it.
        {{0.13f, 0.37f, 0.71f}, 5, {11, 21, 31}, "(a,b,c)", {11, 21, 31}, 5},
        // A negative multiplier part survives; 10.5 comes back with the computed multiplier.
        {{0.13f, 0.37f, 0.71f}, 0, {10.5f, -20.5f, 31}, "(a,b,c)", {11, -20.5f, 31}, 3},
    };
    for (const Case& c : cases) {
        Vec3 moment{1, 2, 3}, codes = c.codes_in;
        int counter = c.counter_in;
        std::string constraint;
        Constrain_Moment_Trial(c.x, moment, pnma, counter, codes, &cell, std::nullopt, {}, {}, std::nullopt,
                               &constraint);
        EXPECT_EQ(constraint, c.constraint);
        expect_vec(codes, c.codes_out[0], c.codes_out[1], c.codes_out[2]);
        EXPECT_EQ(counter, c.counter_out);
    }
    // Codes all zero: nothing changes.
    Vec3 moment{1, 2, 3}, codes{};
    // The counter and the constraint text start with marked values, so a write to either would
    // show.
    int counter = 4;
    std::string constraint = "kept";
    Constrain_Moment_Trial({0.1f, 0.25f, 0.3f}, moment, pnma, counter, codes, &cell, std::nullopt, {}, {},
                           std::nullopt, &constraint);
    EXPECT_EQ(constraint, "kept");
    EXPECT_EQ(counter, 4);
    expect_vec(moment, 1, 2, 3);
}

TEST_F(MomentTest, TrialRatiosFromAGivenStabiliser) {
    // A given stabiliser {1, 2} whose second moment matrix M is chosen so that the average of
    // T = (17, 7, 5) and M T takes the wanted form.
    using R = SpaceGroup_Tools::Rot3;
    // T serves only to find the form of the constraint. The moment expected is built from the
    // start vector (1,2,3): for (2b,b,3b) the component b = 2 is kept and the others become 4 and
    // 6.
    struct Case {
        R m;
        const char* constraint;
        Vec3 codes;
        Vec3 moment;  // from (1, 2, 3)
    };
    // Second entry traced: M T = (-17 + 14, 7, 49 + 5) = (-3, 7, 54), and the mean with T is (7,
    // 7, 29.5). The first two are equal, so they share parameter 1 and both get code 11.
    const Case cases[] = {
        {{{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, "(0,b,c)", {0, 21, 31}, {0, 2, 3}},      // (0, 7, 5)
        {{{{-1, 2, 0}, {0, 1, 0}, {0, 7, 1}}}, "(a,a,c)", {11, 11, 31}, {1, 1, 3}},     // (7, 7, 29.5)
        {{{{-1, 0, 0}, {0, -1, 0}, {2, -5, 0}}}, "(0,0,c)", {0, 0, 31}, {0, 0, 3}},     // (0, 0, 2)
        {{{{-1, -1, 2}, {0, 0, 0}, {0, 1, -1}}}, "(a,b,b)", {11, 21, 21}, {1, 2, 2}},   // (1.5, 3.5, 3.5)
        {{{{-1, 2, 0}, {0, 1, 0}, {0, -2, -1}}}, "(a,a,-a)", {11, 11, -11}, {1, 1, -1}},  // (7, 7, -7)
        {{{{-1, 2, 0}, {0, 0, 0}, {0, 3, -1}}}, "(2b,b,3b)", {22, 21, 23}, {4, 2, 6}},  // (7, 3.5, 10.5)
        {{{{-1, 2, 0}, {0, 0, 0}, {0, 0, -1}}}, "(2b,b,0)", {22, 21, 0}, {4, 2, 0}},    // (7, 3.5, 0)
    };
    // Operator numbers count from 1, so the 2 here refers to Moment_Ops[1], the matrix replaced in
    // the loop.
    const int ops[] = {1, 2};
    const Vec3 shifts[] = {{}, {}};
    for (const Case& c : cases) {
        Mag_Group_Record g = triclinic;
        // The matrix is changed in a copy, so the next case starts again from the unchanged group.
        g.Moment_Ops[1].Rotation = c.m;
        Vec3 moment{1, 2, 3}, codes{1, 1, 1};
        int counter = 0;
        std::string constraint;
        // The stabiliser is passed in as its order, operator numbers and shifts, so it is not
        // taken from the position, and here the cell pointer may be null.
        Constrain_Moment_Trial({0.2f, 0.3f, 0.4f}, moment, g, counter, codes, nullptr, 2, ops, shifts, std::nullopt,
                               &constraint);
        EXPECT_EQ(constraint, c.constraint);
        expect_vec(codes, c.codes[0], c.codes[1], c.codes[2]);
        expect_vec(moment, c.moment[0], c.moment[1], c.moment[2]);
    }
}

TEST_F(MomentTest, TrialGreyGroupGivesNoMoment) {
    Vec3 moment{1, 2, 3}, codes{1, 1, 1};
    int counter = 0;
    std::string constraint;
    // The position is a general one, where a magnetic group such as pnma leaves all components
    // free. Here the zero moment matrices alone remove the moment.
    Constrain_Moment_Trial({0.13f, 0.37f, 0.71f}, moment, grey, counter, codes, &cell, std::nullopt, {}, {},
                           std::nullopt, &constraint);
    EXPECT_EQ(constraint, "(0,0,0)");
    expect_vec(moment, 0, 0, 0);
    expect_vec(codes, 0, 0, 0);
}

TEST_F(MomentTest, EigenProjectsTheMoment) {
    Vec3 moment{1, 2, 3}, codes{1, 1, 1};
    int counter = 0;
    Constrain_Moment_Eigen({0.1f, 0.25f, 0.3f}, moment, pnma, counter, codes, cell);
    expect_vec(moment, 0, 2, 0);
    // The single free parameter gets the next number after the counter, so the code is 11 and the
    // counter 1. Constrain_Moment_Trial gives 21 and 2 for the same site, because it numbers by
    // component.
    expect_vec(codes, 0, 11, 0);
    EXPECT_EQ(counter, 1);

    // A zero start component stays free where symmetry leaves it free.
    moment = {0, 0, 2.5f};
    codes = {1, 1, 1};
    counter = 0;
    Constrain_Moment_Eigen({0, 0, 0}, moment, pnma, counter, codes, cell);
    // All components get a parameter although two start at zero; the numbering depends on the
    // symmetry and not on the start values.
    expect_vec(codes, 11, 21, 31);
    expect_vec(moment, 0, 0, 2.5f);
    EXPECT_EQ(counter, 3);

    // General position: three new parameters after the counter.
    moment = {1, 2, 3};
    codes = {1, 1, 1};
    counter = 5;
    Constrain_Moment_Eigen({0.13f, 0.37f, 0.71f}, moment, pnma, counter, codes, cell);
    // The counter was 5, so the new parameters are 6, 7 and 8, and 10 * 6 + 1 gives 61.
    expect_vec(codes, 61, 71, 81);
    expect_vec(moment, 1, 2, 3);
    EXPECT_EQ(counter, 8);

    // Grey group: no moment, counter unchanged.
    moment = {1, 2, 3};
    codes = {1, 1, 1};
    counter = 2;
    Constrain_Moment_Eigen({0, 0, 0}, moment, grey, counter, codes, cell);
    expect_vec(moment, 0, 0, 0);
    expect_vec(codes, 0, 0, 0);
    EXPECT_EQ(counter, 2);
}

TEST(FreeParameters, EigenvectorAnalysis) {
    struct Case {
        std::array<double, 9> matrix;  // by columns
        Vec3 v;
        int f;
        std::array<const char*, 3> texts;
        Vec3 mult;
        Vec3 values;
    };
    // Multipliers are relative to the first component that uses a parameter: for (u,2u,w) the
    // texts are a,a,b with multipliers 1,2,1. The matrix given is the averaged projector, and its
    // zero matrix leaves no free parameter.
    const Case cases[] = {
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.1f, 0.2f, 0.3f}, 3, {"a", "b", "c"}, {1, 1, 1}, {0.1f, 0.2f, 0.3f}},
        {{}, {0.1f, 0.2f, 0.3f}, 0, {"0", "0", "0"}, {0, 0, 0}, {0, 0, 0}},
        // Moments (u, 2u, w): rows (0, 0.5, 0), (0, 1, 0), (0, 0, 1).
        {{0, 0, 0, 0.5, 1, 0, 0, 0, 1}, {1.5f, 3, 2}, 2, {"a", "a", "b"}, {1, 2, 1}, {1.5f, 3, 2}},
        // Moments (u, u, w) with a start vector that is not of that form.
        {{0.5, 0.5, 0, 0.5, 0.5, 0, 0, 0, 1}, {1, 1, 0}, 2, {"a", "a", "b"}, {1, 1, 1}, {1, 1, 0}},
        // One free direction (u, -u, 0): both components named even for a zero start.
        {{0.5, -0.5, 0, -0.5, 0.5, 0, 0, 0, 0}, {0, 0, 0}, 1, {"a", "a", "0"}, {1, -1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The routine takes the matrix by a non-const argument, so each case works on a copy of
        // its table entry.
        std::array<double, 9> m = c.matrix;
        // Starting at -1 makes sure that an expected 0 was really written.
        int f = -1;
        std::array<float, 3> mult{}, values{};
        std::array<std::string, 3> texts;
        Free_Parameters_Eigen(3, c.v, m, f, mult, texts, values);
        EXPECT_EQ(f, c.f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i], c.texts[i]) << i;
            EXPECT_NEAR(mult[i], c.mult[i], 1e-5f) << i;
            EXPECT_NEAR(values[i], c.values[i], 1e-5f) << i;
        }
    }
}

TEST_F(MomentTest, FreeParametersOnAHexagonalSite) {
    // The (x,2x,z) sites of a hexagonal group, from the database.
    Mag_Group_Record h;
    // Loaded only to have the arrays in memory: the sixth argument keeps the database, and the
    // search below reads the labels from it.
    Set_Mag_Group_From_Database("1339", "", h, std::nullopt, std::nullopt, true);
    // Stays 0 if no label matches. The call after the loop then asks for group 0, which is
    // refused, so the test stops with the library's message.
    int number = 0;
    for (int n = 1339; n <= 1502 && number == 0; ++n)
        if (base::trim(MagGroupDB_Tools::DB_BNS_Number(n)) == "183.187") number = n;
    Set_Mag_Group_From_Database(std::to_string(number), "", h);
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(h.BNS_Label, "183.187");
    Vec3 moment{1.5f, 3, 2}, codes{1, 1, 1};
    int counter = 0;
    const Vec3 hex_cell{1, 1, 1};
    Constrain_Moment_Eigen({0.13f, 0.26f, 0.37f}, moment, h, counter, codes, hex_cell);
    // Along (u,2u,w) the first two components share parameter 1 with multipliers 1 and 2, giving
    // 11 and 12; w is parameter 2, giving 21. The start (1.5,3,2) already has this form, so it
    // must come back unchanged.
    expect_vec(codes, 11, 12, 21);
    expect_vec(moment, 1.5f, 3, 2);
    EXPECT_EQ(counter, 2);
}

TEST_F(MomentTest, Listings) {
    const auto trial = capture([&](int unit) {
        Vec3 moment{1, 2, 3}, codes{1, 1, 1};
        int counter = 0;
        Constrain_Moment_Trial({0.1f, 0.25f, 0.3f}, moment, pnma, counter, codes, &cell, std::nullopt, {}, {}, unit);
    });
    // The numbers after operator 2 are the trial moment (17,7,5) turned to (-17,7,-5) and divided
    // by the cell lengths: -17/5.7 = -3.0, 7/7.7 = 0.9 and -5/5.5 = -0.9. The total is the mean of
    // the trial moment and its image, (0,7,0).
    const std::vector<std::string> trial_golden = {
        " => Magnetic stabilizer without identity, order:  2",
        "     Operator  2:  x,-y+1/2,z                         -u,v,-w                 -3.0     0.9    -0.9",
        "     Codes on Moments     :     0.0000   21.0000    0.0000",
        "     Codes and multipliers: 0    b    0      0.000  1.000  0.000",
        "     Moment_TOT vector    :       0.0000      7.0000      0.0000",
    };
    EXPECT_EQ(trial, trial_golden);

    const auto eigen = capture([&](int unit) {
        Vec3 moment{1, 2, 3}, codes{1, 1, 1};
        int counter = 0;
        Constrain_Moment_Eigen({0.1f, 0.25f, 0.3f}, moment, pnma, counter, codes, cell, std::nullopt, {}, {}, unit);
    });
    // The matrix beside each operator is the running sum: the identity plus diag(-1,1,-1) gives
    // diag(0,2,0). Divided by the order 2 it is the projector that leaves one free parameter. The
    // last line is the moment over the cell length, 2/7.7 = 0.259740.
    const std::vector<std::string> eigen_golden = {
        "",
        " => Calculation of symmetry constraints for magnetic moments",
        " => Stabilizer without identity, order:  2",
        "     Operator  1:  x,y,z                              u,v,w                 1.0000  0.0000  0.0000  0.0000  "
        "1.0000  0.0000  0.0000  0.0000  1.0000",
        "     Operator  2:  x,-y+1/2,z                         -u,v,-w               0.0000  0.0000  0.0000  0.0000  "
        "2.0000  0.0000  0.0000  0.0000  0.0000",
        " Number of free parameters:    1",
        " Multipliers:       0.000000      1.000000      0.000000",
        " String with free parameters: ( 0, a, 0 )",
        " Resulting integer codes:      0     1     0",
        " Final codes:       0.000000     11.000000      0.000000",
        " Constrained Moment:       0.000000      2.000000      0.000000",
        " Moment(uB/Angstrm):       0.000000      0.259740      0.000000",
    };
    EXPECT_EQ(eigen, eigen_golden);
}

}  // namespace
