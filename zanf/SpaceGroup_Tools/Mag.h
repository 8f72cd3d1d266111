// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the magnetic
// space-group record, its reset and report, the text of a magnetic operator and the magnetic
// setting change.
//
// Code: zanf/SpaceGroup_Tools/Mag.cpp (record, reset, report, operator text),
// zanf/SpaceGroup_Tools/Mag_Setting.cpp (Setting_Change_MagGroup).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// The magnetic part of one operator: the matrix acting on a moment and the time-inversion
// value (+1 or -1; negative reverses time).
struct MSymOp_Record {
    Rot3 Rotation{};
    float Time_Sign = 1.0f;
    bool operator==(const MSymOp_Record&) const = default;
};

// A magnetic space group. A declared record holds the initial values below; a copy copies
// the arrays. Texts are held trimmed and cut to their field length.
struct Mag_Group_Record {
    int Shubnikov_Number = 0;
    std::string BNS_Label;              // 15
    std::string OG_Label;               // 15
    std::string BNS_Text;               // 34
    std::string OG_Text;                // 34
    std::string Unified_Text;           // 34
    std::string Mag_Point_Group;        // 34
    int Mag_Kind = 0;                   // 2: a paramagnetic group
    int Parent_Number = 0;
    std::string Parent_Symbol;          // 20
    bool Is_Standard = false;
    bool Mxyz_Form = false;
    bool Cell_Given = true;
    bool Moment_Constraints = false;
    std::string To_Parent_Text;         // 80
    std::string From_Parent_Text;       // 80
    std::string To_Standard_Text;       // 80
    std::string From_Standard_Text;     // 80
    std::string Crystal_System_Text;    // 12
    std::string Laue_Text;              // 5
    std::string Lattice_Type;           // 3
    std::string Lattice_Label;          // 4
    int Centring_Total = 0;             // centring translations, the null vector included
    int Anti_Centring_Total = 0;
    std::vector<Vec3> LATT_TRANS;       // Centring_Total vectors, the null vector first
    std::vector<Vec3> Anti_Centrings;   // Anti_Centring_Total vectors
    std::string Centre_Text;            // 80
    int Centric_Code = 0;               // 0 centre off the origin, 1 acentric, 2 at the origin
    Vec3 Centre_Position{};
    int Reduced_Count = 0;
    int Multiplicity = 0;               // operators held
    int Generator_Total = 0;
    int Reserved_Count = 0;
    int K_Count = 0;
    int Irrep_Count = 0;
    std::vector<int> Irrep_Dimensions;
    std::vector<int> Small_Irrep_Dimensions;
    std::vector<int> Irrep_Mode_Counts;
    std::vector<std::string> Irrep_Labels;      // 15
    std::vector<std::string> Irrep_Directions;  // 20
    std::vector<std::string> Irrep_Actions;     // 20
    std::vector<std::string> K_Labels;          // 15
    std::vector<Vec3> K_Vectors;
    std::vector<std::string> Reserved_Texts;    // 40
    std::vector<std::string> SYMOPSYMB;         // 40: position part "x,y,z"
    std::vector<SymOp_Record> SYMOP;
    std::vector<std::string> Moment_Op_Texts;   // 40: moment part
    std::vector<MSymOp_Record> Moment_Ops;
    bool operator==(const Mag_Group_Record&) const = default;
};

// The scalar fields a magnetic reader fills, back to blank / 0 (Mxyz_Form true, Cell_Given
// false); the lattice, centrosymmetry and counts of the reduced set and every array are kept.
void Reset_Mag_Group(Mag_Group_Record& group);

// The report of a magnetic group: label lines, centring and anti-centring blocks (two
// entries a line, as many lines as the vectors need), and the reduced (or, with Full true,
// every) operator in the moment-letter form with its symbol, the element primed when the
// operator reverses time ("-1' 0,0,0").
void Write_Mag_Group_Info(const Mag_Group_Record& group, int unit = 6, std::optional<bool> Full = std::nullopt);

// One magnetic operator as text: "(-x,-y,z+1/2;u,v,-w)", or with Mxyz_Form
// "-x,-y,z+1/2 mx,my,-mz -1"; an all-zero row is written 0 ("0,v,w"). The time-inversion
// sign is deduced from the two matrices: +1 when moment_rotation is det(R) R, -1 for any
// other matrix; it is returned in *Time_Inversion when given (in both forms). Each part is
// held in 40 characters; the text is cut to length characters. No error state.
std::string Mag_SymOp_To_Text(const Rot3& rotation, const Rot3& moment_rotation, const Vec3& translation,
                              std::size_t length = 80, bool Mxyz_Form = false, int* Time_Inversion = nullptr);

// Group_In described in the new basis and origin of Setting_Text ("a,b,c;0,0,0"), with its
// new centring and anti-centring translations, lattice letter (Z for a non-conventional
// set), multiplicity (scaled by the volume ratio), centrosymmetry and operator texts; the
// new lattice also becomes the module's current lattice. Text_To_Standard true: the text is
// the change from the wanted setting back to the present one, and the group is transformed
// by its reverse. To_Standard_Text always receives the change back to the input setting,
// From_Standard_Text (only when Text_To_Standard is given) the change from it, each as
// "<change> -> det:   1.0000" cut to 80 characters. Group_Out (another record) is reset first
// and clears the error state. Failures, after which Group_Out holds its defaults:
//   " => The string containing the setting change is empty!";
//   a text that Text_Tools::Read_Setting_Text refuses: that reader's message;
//   " => The transformation matrix should have a positive determinant!";
//   " => Wrong setting! Inversion Matrix Failed in Setting_Change_MagGroup!".
// Failures after which Group_Out also holds the transformation texts, Mag_Point_Group and
// Multiplicity (no lattice, no operators):
//   Centring_Capacity_Message when the new lattice needs more than 191 centring vectors.
// Failure after which it also holds the lattice (no operators):
//   " => Error! The total multiplicity has not been recovered" when the operators found are
//   not exactly the new multiplicity (the search stops as soon as there are more).
void Setting_Change_MagGroup(std::string_view Setting_Text, const Mag_Group_Record& Group_In,
                             Mag_Group_Record& Group_Out, std::optional<bool> Text_To_Standard = std::nullopt);

}  // namespace SpaceGroup_Tools
