// The magnetic group record: the text of a magnetic operator, the reset, the report, and the
// orbit and multiplicity routines working on the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/zanf/spacegroup_mag_groups.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;
using test_support::lines_of;

using test_support::diag;
using test_support::magnetic;
using test_support::scaled;

// Runs a report writer against unit 43, opened on a file in a temporary folder, and returns what
// it wrote as lines. The unit must be closed before the file is read back, so that pending output
// has reached it, and the folder object must live until the read is done. The open is checked with
// EXPECT because gtest's ASSERT macros need a function returning void.
template <class Write>
std::vector<std::string> output_of(Write write) {
    test_support::TempFolder dir;
    const std::string path = dir.file("report.txt");
    EXPECT_EQ(base::open_unit(43, path, base::OpenMode::Replace), 0);
    write(43);
    base::close_unit(43);
    return lines_of(test_support::read_file(path));
}

// ---- Operator text ------------------------------------------------------------------------------

struct Text_Case {
    const char* what;
    Rot3 rotation;
    Rot3 moment;
    Vec3 translation;
    // Expected text when the letters flag is false: one pair of brackets, the moment part in
    // u,v,w, and no sign.
    const char* plain;
    // Expected text when the flag is true: the moment part in mx,my,mz, followed by the deduced
    // sign.
    const char* letters;
    int sign;
};

// The sign is not an input: it follows from comparing the moment matrix with d R, the rotation
// times its determinant. For the inversion d is -1, so d R is the identity, equal to the moment
// matrix, giving +1. For the twofold axis d is 1 and d R is diag(-1,-1,1); the moment matrix
// diag(1,1,-1) is its negative, giving -1. The rows matching neither also expect -1.
TEST(MagSymOpText, BothFormsAndTheDeducedSign) {
    const Rot3 I = diag(1, 1, 1);
    const std::vector<Text_Case> cases = {
        {"identity", I, I, {}, "(x,y,z;u,v,w)", "x,y,z mx,my,mz +1", 1},
        {"identity with time reversal", I, diag(-1, -1, -1), {}, "(x,y,z;-u,-v,-w)", "x,y,z -mx,-my,-mz -1", -1},
        {"inversion (axial moment unchanged)", diag(-1, -1, -1), I, {}, "(-x,-y,-z;u,v,w)", "-x,-y,-z mx,my,mz +1", 1},
        {"twofold along c, 1/2 along c, time reversal", diag(-1, -1, 1), diag(1, 1, -1), {0, 0, 0.5f},
         "(-x,-y,z+1/2;u,v,-w)", "-x,-y,z+1/2 mx,my,-mz -1", -1},
        {"first moment row zero", I, diag(0, 1, 1), {}, "(x,y,z;0,v,w)", "x,y,z 0,my,mz -1", -1},
        {"last moment row zero", I, diag(1, 1, 0), {}, "(x,y,z;u,v,0)", "x,y,z mx,my,0 -1", -1},
        {"all-zero moment matrix", I, Rot3{}, {}, "(x,y,z;0,0,0)", "x,y,z 0,0,0 -1", -1},
        // det 0: d R is the zero matrix, so a zero moment matrix counts as no time reversal.
        {"middle position row zero", diag(1, 0, 1), diag(0, 0, 0), {0.25f, 0, 0}, "(x+1/4,0,z;0,0,0)",
         "x+1/4,0,z 0,0,0 +1", 1},
        {"moment neither axial image nor its negative", I, Rot3{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, {},
         "(x,y,z;v,u,w)", "x,y,z my,mx,mz -1", -1},
    };
    for (const auto& c : cases) {
        int sign = 0;
        EXPECT_EQ(Mag_SymOp_To_Text(c.rotation, c.moment, c.translation, 80, false, &sign), c.plain) << c.what;
        EXPECT_EQ(sign, c.sign) << c.what;
        // Set back to 0, which is no valid sign, so that the second call has to store its own
        // result instead of passing on the value left by the first.
        sign = 0;
        EXPECT_EQ(Mag_SymOp_To_Text(c.rotation, c.moment, c.translation, 80, true, &sign), c.letters) << c.what;
        EXPECT_EQ(sign, c.sign) << c.what;
    }
}

// The length limit counts characters from the start of the finished text, even in the middle of a
// fraction: "-x,-y,z+1/" is exactly 10. The sign comes from the matrices, so cutting its digits
// out of the text does not lose it. The last call leaves out the flag and the sign pointer and
// gets the bracketed form.
TEST(MagSymOpText, ShortTextIsCutAndTheSignStillGiven) {
    int sign = 0;
    EXPECT_EQ(Mag_SymOp_To_Text(diag(-1, -1, 1), diag(1, 1, -1), {0, 0, 0.5f}, 10, true, &sign), "-x,-y,z+1/");
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(Mag_SymOp_To_Text(diag(-1, -1, 1), diag(-1, -1, 1), {0, 0, 0.5f}, 6), "(-x,-y");
}

// ---- Reset --------------------------------------------------------------------------------------

TEST(ResetMagGroup, FreshRecordGetsTheReversedFlags) {
    // A default-constructed record and a reset one differ in these two flags, so one cannot stand
    // in for the other.
    Mag_Group_Record g;
    EXPECT_FALSE(g.Mxyz_Form);
    EXPECT_TRUE(g.Cell_Given);
    Reset_Mag_Group(g);
    EXPECT_TRUE(g.Mxyz_Form);
    EXPECT_FALSE(g.Cell_Given);
    EXPECT_FALSE(g.Is_Standard);
    EXPECT_FALSE(g.Moment_Constraints);
}

// Fields are filled with non-default values first, so that one the reset misses shows up as a
// difference.
TEST(ResetMagGroup, ClearsNamesAndCountsKeepsLatticeAndArrays) {
    Mag_Group_Record g = magnetic("P 21/c", {1, -1, 1, -1});
    g.Shubnikov_Number = 7;
    g.BNS_Label = "14.1";
    g.OG_Label = "14.2";
    g.BNS_Text = "P2_1'/c'";
    g.OG_Text = "P2_1'/c'";
    g.Unified_Text = "P2_1'/c'";
    g.Mag_Point_Group = "2'/m'";
    g.Mag_Kind = 3;
    g.To_Parent_Text = "a,b,c;0,0,0";
    g.From_Parent_Text = "a,b,c;0,0,0";
    g.To_Standard_Text = "a,b,c;0,0,0";
    g.From_Standard_Text = "a,b,c;0,0,0";
    g.Laue_Text = "2/m";
    g.Lattice_Type = "P";
    g.Centric_Code = 2;
    g.Reserved_Count = 4;
    g.K_Count = 1;
    g.Is_Standard = true;
    g.Moment_Constraints = true;
    const Mag_Group_Record before = g;

    Reset_Mag_Group(g);
    // Built from the filled record, not from a fresh one: whatever is not overwritten below, such
    // as Lattice_Type, Centric_Code and the operators, has to survive the reset unchanged.
    Mag_Group_Record expected = before;
    expected.Shubnikov_Number = 0;
    expected.BNS_Label = expected.OG_Label = expected.BNS_Text = expected.OG_Text = expected.Unified_Text = "";
    expected.Parent_Symbol = expected.Laue_Text = "";
    expected.To_Parent_Text = expected.From_Parent_Text = expected.To_Standard_Text = expected.From_Standard_Text = "";
    expected.Mag_Kind = expected.Parent_Number = expected.Multiplicity = expected.Reserved_Count = expected.K_Count = 0;
    expected.Is_Standard = false;
    expected.Mxyz_Form = true;
    expected.Cell_Given = false;
    expected.Moment_Constraints = false;
    EXPECT_EQ(g, expected);
    // The operators stay although Multiplicity is now 0, so after a reset the two no longer agree.
    EXPECT_EQ(g.SYMOP.size(), 4u);
    EXPECT_EQ(g.Reduced_Count, 2);
    EXPECT_EQ(g.Mag_Point_Group, "2'/m'");
}

// ---- Report -------------------------------------------------------------------------------------

// P 21'/c': the screw axis and the glide reverse time.
Mag_Group_Record p21c_primed() {
    // The signs go with the operators in their listed order: identity, screw axis, inversion,
    // glide plane. The glide is the screw times the inversion, so its sign must be the product -1
    // * 1 = -1 for the set to stay a group.
    Mag_Group_Record g = magnetic("P 21/c", {1, -1, 1, -1});
    g.BNS_Text = "P2_1'/c'";
    g.Mag_Point_Group = "2'/m'";
    g.Mag_Kind = 3;
    g.Lattice_Type = "P";
    g.Lattice_Label = "mP";
    g.Centric_Code = 2;
    g.Centre_Text = "Centrosymmetric, -1@the origin";
    g.Generator_Total = 2;
    g.To_Standard_Text = "a,b,c;0,0,0 -> det:   1.0000";
    return g;
}

// Four operators make up the group but two are listed, since the centre at the origin supplies the
// others. Fields the record leaves empty still get their labelled line. The symbol's axis can be
// checked by hand: -z+1/2 = z gives z = 1/4, hence 0,y,1/4.
TEST(WriteMagGroupInfo, ReducedReportOfASmallGroup) {
    const std::vector<std::string> lines = output_of([](int unit) { Write_Mag_Group_Info(p21c_primed(), unit); });
    const std::vector<std::string> expected = {
        "",
        "",
        "        Information on Magnetic Space Group: ",
        "        ------------------------------------ ",
        "",
        " =>              Shubnikov Number:    0",
        " =>                    BNS Number: ",
        " =>                     OG Number: ",
        " =>                    BNS Symbol: P2_1'/c'",
        " =>                     OG Symbol: ",
        " =>                UNIFIED Symbol: ",
        " =>        Type of Magnetic group:   3",
        " =>           Parent group number:  14",
        " =>           Parent group Symbol: P 21/c",
        " =>   Magnetic point group Symbol: 2'/m'",
        " =>   Laue Class for Cell constr.: ",
        " =>    Transformation   to parent: ",
        " =>    Transformation from parent: ",
        " =>    Transformation to standard: a,b,c;0,0,0 -> det:   1.0000",
        " =>  Transformation from standard: ",
        " =>                Crystal system: Monoclinic  ",
        " =>                  Lattice type: P  ",
        " =>           Lattice type Symbol: mP  ",
        " =>    Number of centring vectors:   0",
        " =>   Number of anti-translations:   0",
        " => Number of reduced set of S.O.:   2",
        " =>         General Multiplicitiy:   4",
        " =>                       Centred:   2",
        " =>                Centrosymmetry: " + base::pad("Centrosymmetric, -1@the origin", 80),
        " =>        Generators (exc. -1&L):   2",
        "",
        " => Reduced set (no centring) of Symmetry Operators and Symmetry Symbols",
        "",
        base::pad(" => SYMM(  1): x,y,z mx,my,mz +1", 59) + "Symbol: 1",
        base::pad(" => SYMM(  2): -x,y+1/2,-z+1/2 mx,-my,mz -1", 59) + "Symbol: 2' (0,1/2,0) 0,y,1/4",
    };
    // Whole lines are compared, so the trailing blanks of the padded fields count as well.
    EXPECT_EQ(lines, expected);
}

// With the third argument true the operators made by the inversion are listed too. The last seven
// lines are a blank, the heading, a blank and four operators. The glide plane lies where -y+1/2 =
// y, at y = 1/4.
TEST(WriteMagGroupInfo, FullListPrimesTimeReversedElements) {
    const std::vector<std::string> lines =
        output_of([](int unit) { Write_Mag_Group_Info(p21c_primed(), unit, true); });
    ASSERT_GE(lines.size(), 7u);
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    const std::vector<std::string> expected = {
        "",
        " => List of all Symmetry Operators and Symmetry Symbols",
        "",
        base::pad(" => SYMM(  1): x,y,z mx,my,mz +1", 59) + "Symbol: 1",
        base::pad(" => SYMM(  2): -x,y+1/2,-z+1/2 mx,-my,mz -1", 59) + "Symbol: 2' (0,1/2,0) 0,y,1/4",
        base::pad(" => SYMM(  3): -x,-y,-z mx,my,mz +1", 59) + "Symbol: -1 0,0,0",
        base::pad(" => SYMM(  4): x,-y+1/2,z+1/2 mx,-my,mz -1", 59) + "Symbol: c' x,1/4,z",
    };
    EXPECT_EQ(tail, expected);
}

// The inversion alone leaves an axial moment unchanged, so the reversed moment here comes from
// time reversal and puts the prime on -1.
TEST(WriteMagGroupInfo, TimeReversedInversionIsMinusOnePrime) {
    Mag_Group_Record g = magnetic("P -1", {1, -1});
    const std::vector<std::string> lines = output_of([&](int unit) { Write_Mag_Group_Info(g, unit, true); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), base::pad(" => SYMM(  2): -x,-y,-z -mx,-my,-mz -1", 59) + "Symbol: -1' 0,0,0");
}

TEST(WriteMagGroupInfo, WithoutFullAndNoCentringAllOperatorsAreAnnounced) {
    Mag_Group_Record g = magnetic("P -1", {1, -1});
    // The reduced set now holds both operators, so the heading speaks of all of them though the
    // full list was not asked for. The heading is fourth from the end: heading, blank, two
    // operators.
    g.Reduced_Count = 2;  // as a reader that lists every operator as the reduced set
    const std::vector<std::string> lines = output_of([&](int unit) { Write_Mag_Group_Info(g, unit); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], " => List of all Symmetry Operators and Symmetry Symbols");
    EXPECT_EQ(lines.back(), base::pad(" => SYMM(  2): -x,-y,-z -mx,-my,-mz -1", 59) + "Symbol: -1' 0,0,0");
}

TEST(WriteMagGroupInfo, CentreParamagneticRemarkAndTranslationBlocks) {
    // P -1 1' on a doubled cell, written by hand: centre off the origin, one centring vector,
    // three anti-translations.
    Mag_Group_Record g;
    g.Mag_Kind = 2;
    // Code 0 means a centre off the origin, which brings in the "Centre at" line; the report for
    // code 2 above has none.
    g.Centric_Code = 0;
    g.Centre_Position = {0.25f, 0, 0};
    g.Centre_Text = "Centrosymmetric, -1 not @the origin";
    // The total includes the zero translation at the front of LATT_TRANS, which is not printed: 2
    // gives one vector, numbered from 1. The anti-translations have no such entry to skip, so all
    // 3 appear, the zero one included.
    g.Centring_Total = 2;
    g.LATT_TRANS = {{0, 0, 0}, {0.5f, 0, 0}};
    g.Anti_Centring_Total = 3;
    g.Anti_Centrings = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0.5f}};
    const std::vector<std::string> lines = output_of([&](int unit) { Write_Mag_Group_Info(g, unit); });
    const std::vector<std::string> expected = {
        " =>                       Centred:   0",
        " =>                     Centre at: (1/4,0,0)",
        " =>                Centrosymmetry: " + base::pad("Centrosymmetric, -1 not @the origin", 80),
        " =>        Generators (exc. -1&L):   0",
        "",
        " =>  This is a Paramagnetic Space Group: the number of cosets should be doubled with TimeReversal = +1",
        " => Centring vectors:  1",
        base::pad(" => Latt( 1): (1/2,0,0)", 100),
        "",
        " => Anti-Centring vectors:  3",
        base::pad(" => aLatt( 1): (0,0,0)", 50) + base::pad(" => aLatt( 2): (1/2,0,0)", 50),
        base::pad(" => aLatt( 3): (0,1/2,1/2)", 100),
        "",
        " => List of all Symmetry Operators and Symmetry Symbols",
        "",
    };
    ASSERT_GE(lines.size(), expected.size());
    // No operators were given, so the report ends with the heading and a blank line. The size is
    // cast to a signed type before it is subtracted from the iterator.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
}

// Both a total left at 0 and a total of 1, the zero translation alone, must report 0 vectors, not
// -1, and leave out the vector block.
TEST(WriteMagGroupInfo, NoCentringVectorsCountsZero) {
    for (int total : {0, 1}) {
        Mag_Group_Record g;
        g.Centring_Total = total;
        const std::vector<std::string> lines = output_of([&](int unit) { Write_Mag_Group_Info(g, unit); });
        EXPECT_NE(std::find(lines.begin(), lines.end(), " =>    Number of centring vectors:   0"), lines.end()) << total;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), " => Centring vectors:  0"), lines.end()) << total;
    }
}

TEST(WriteMagGroupInfo, LongTranslationBlocksGetTheLinesTheyNeed) {
    // 50 centring vectors: 25 full lines and the blank line after an even entry.
    Mag_Group_Record g;
    // One more than the 50 printed, for the zero translation at index 0.
    g.Centring_Total = 51;
    g.LATT_TRANS.assign(51, Vec3{});
    for (int i = 1; i <= 50; ++i) g.LATT_TRANS[static_cast<std::size_t>(i)] = {0, 0, 0.5f};
    const std::vector<std::string> lines = output_of([&](int unit) { Write_Mag_Group_Info(g, unit); });
    const auto header = std::find(lines.begin(), lines.end(), " => Centring vectors: 50");
    ASSERT_NE(header, lines.end());
    ASSERT_GE(lines.end() - header, 27);
    EXPECT_EQ(*(header + 25), base::pad(" => Latt(49): (0,0,1/2)", 50) + base::pad(" => Latt(50): (0,0,1/2)", 50));
    EXPECT_EQ(*(header + 26), std::string(100, ' '));
    EXPECT_EQ(*(header + 27), "");
}

// ---- Routines written for any magnetic record ------------------------------------------------------

TEST(MagGroupRecord, OrbitAndMultiplicityRoutinesAcceptTheRecord) {
    const Mag_Group_Record g = magnetic("P 21/c", {1, -1, 1, -1});
    EXPECT_EQ(Position_Multiplicity_Mag(Vec3{0.1f, 0.2f, 0.3f}, g), 4);
    // The inversion leaves the origin in place, so the 4 operators give 4 / 2 = 2 distinct points.
    EXPECT_EQ(Position_Multiplicity_Mag(Vec3{0, 0, 0}, g), 2);

    int count = 0;
    // The caller provides the room; count tells how many of the 8 entries belong to the orbit.
    std::vector<Vec3> orbit(8), moments(8);
    Point_Orbit_Mag(Vec3{0.1f, 0.2f, 0.3f}, g, count, orbit);
    EXPECT_EQ(count, 4);

    Point_Orbit_Moment(Vec3{0.1f, 0.2f, 0.3f}, Vec3{0, 1, 0}, g, count, orbit, moments);
    ASSERT_EQ(count, 4);
    // The primed twofold screw along b sends a moment along b to its opposite.
    EXPECT_FLOAT_EQ(moments[1][1], -1.0f);
    // Entry 2 comes from the unprimed inversion, which keeps an axial moment as it is.
    EXPECT_FLOAT_EQ(moments[2][1], 1.0f);

    int order = 0;
    std::vector<int> ops(8);
    std::vector<Vec3> shifts(8);
    Site_Stabilizer_Mag(Vec3{0, 0, 0}, g, order, ops, shifts);
    EXPECT_EQ(order, 2);
    // Operators are numbered from 1 here, while the vectors are indexed from 0. The identity and
    // the inversion, numbers 1 and 3, keep the origin; the screw and the glide both move it to
    // (0,1/2,1/2). Order 2 times multiplicity 2 gives back the 4 operators.
    EXPECT_EQ(ops[0], 1);
    EXPECT_EQ(ops[1], 3);
}

}  // namespace
