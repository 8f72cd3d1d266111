// The library's reflection module: reflection records, the absence, equivalence and
// multiplicity tests, the reciprocal asymmetric unit, the generation of reflection lists, the
// reflection-condition report and the reflection listings.
//
// A reflection index triple h transforms under an operator (R, t) as the row vector h R;
// its phase under the operator is h . t (cycles). Every real-valued comparison here uses the
// fixed tolerance 0.0002, and real products and phases are single precision.
//
// The tests rely on the operator order of Set_SpaceGroup: the reduced set first (operator 1
// the identity), for a centric group (centre code 0 or 2) the same operators times the
// inversion next, the centring translates last. No routine reads past the operators that
// SYMOP holds.
//
// Code: zanf/Hkl_Tools/Hkl_Tools.cpp (tests, products, metrics, phases), zanf/Hkl_Tools/Asu.cpp
// (asymmetric unit), zanf/Hkl_Tools/Gen.cpp (generators), zanf/Hkl_Tools/Conditions.cpp and
// zanf/Hkl_Tools/data.cpp (reflection conditions), zanf/Hkl_Tools/Listings.cpp (listings).
//
// Reflection records, absences, equivalents, asymmetric unit (the region of the Laue class where
// the group's rotations are those of its standard axes, else the largest triple of each orbit),
// lists.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Mag.h"
#include "zanf/Vector3D_Tools.h"

namespace Hkl_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Hkl3 = Vector3D_Tools::Vector3<int>;
using Rot3 = Vector3D_Tools::Matrix3<int>;  // [row][column]
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::SpaceGroup_Record;
using SpaceGroup_Tools::SymOp_Record;
using CellMetrics_Tools::Cell_Type;

// ---- Records -----------------------------------------------------------------------------

// One entry of the generated reflection arrays. Kind: 2 nuclear and magnetic, 1 magnetic
// only, 0 nuclear only (only the magnetic generator writes 1 or 2).
struct Hkl_Entry_Record {
    Hkl3 Hkl{};
    int Mult = 0;
    float Stl = 0.0f;
    int Kind = 0;
    bool operator==(const Hkl_Entry_Record&) const = default;
};

// One reflection with its structure factor.
struct Refl_Record {
    Hkl3 Hkl{};
    int Mult = 0;
    float Fobs = 0.0f;
    float Fcalc = 0.0f;
    float Sig_Fobs = 0.0f;
    float Stl = 0.0f;
    float Phase = 0.0f;
    float F_Real = 0.0f;
    float F_Imag = 0.0f;
    bool operator==(const Refl_Record&) const = default;
};

// A reflection list: Refl holds exactly Refl_Count records (none when the count is not
// positive); reflection i (counted from 1) is Refl[i - 1].
struct Refl_List_Record {
    int Refl_Count = 0;
    std::vector<Refl_Record> Refl;
};

// Index limits: [index 0 h, 1 k, 2 l][0 minimum, 1 maximum].
using Hkl_Limits = std::array<std::array<int, 2>, 3>;

// ---- Error state -------------------------------------------------------------------------
// Only Write_Asu_Info sets it; the tests and generators neither set nor clear it.
inline constexpr std::size_t Hkl_Error_Message_Length = 150;
inline bool Hkl_Error = false;
inline std::string Hkl_Error_Message(Hkl_Error_Message_Length, ' ');

// Hkl_Error false, Hkl_Error_Message 150 blanks.
void Clear_Hkl_Error();

// ---- Tests -------------------------------------------------------------------------------

// True when h is systematically absent: some operator of all GENERAL_MULTIPLICITY (centring
// copies included) leaves h unchanged exactly, with a phase h . t farther than 0.0002 from
// its nearest integer. (0, 0, 0) and a group without operators give false. Each distinct
// rotation is tested once and then its inversion and centring copies, which gives the answer
// of the full scan (an absence needs one operator).
bool Is_Absent_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG);

// The same for a real triple: the invariance h R = h is judged within 0.0002 per component.
// The scan stops at the first operator that proves an absence.
bool Is_Absent_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG);

// The integer test over every operator of a magnetic group (their spatial parts only).
bool Is_Nuclear_Absent_Hkl(const Hkl3& h, const Mag_Group_Record& G);

// Extinction by the lattice centring: false with fewer than two vectors; otherwise only the
// second vector t is used: true when nint(2 h . t) is odd. Decides A, B, C, I and the
// rhombohedral lattice; for F it tests the first face only (callers test the full absence
// afterwards). n is clamped to the vectors given.
bool Is_Lattice_Absent_Hkl(const Hkl3& h, std::span<const Vec3> Latt, int n);

// True when all three indices are equal.
bool Same_Hkl(const Hkl3& a, const Hkl3& b);

// True when every component pair differs by at most 0.0002.
bool Same_Real_Vector(const Vec3& a, const Vec3& b);

// True when h2 = h1 R, or with Friedel true h2 = -h1 R, for one of the first N operators:
// N is the reduced count for an acentric group (centre code 1), twice it for a centric one
// (codes 0 and 2; the inversion images follow the reduced set in both). An absent flag is
// false.
bool Are_Equivalent_Hkl(const Hkl3& h1, const Hkl3& h2, const SpaceGroup_Record& SpG,
                        std::optional<bool> Friedel = std::nullopt);
// The same for real triples, every comparison within 0.0002.
bool Are_Equivalent_Real_Hkl(const Vec3& h1, const Vec3& h2, const SpaceGroup_Record& SpG,
                             std::optional<bool> Friedel = std::nullopt);
// Equivalence under the reduced operators of a magnetic group, always with Friedel's law.
bool Are_Equivalent_Hkl_Mag(const Hkl3& h1, const Hkl3& h2, const Mag_Group_Record& G);

// The multiplicity of h: the number of distinct images h R over the reduced operators, an
// image and its negative counted once, doubled when Friedel is true or the group is centric
// (centre code 0 or 2). Without Friedel's law in an acentric group it is thus the number of
// pairs (k, -k) of the Laue orbit of h (half its Laue multiplicity). With fewer than two
// reduced operators it is 1, or 2 when doubled. No heap: the images live in a local array.
int Multiplicity_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG, bool Friedel);
int Multiplicity_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel);
// Twice the number of distinct images +-h R over the reduced operators of a magnetic group
// (2 with fewer than two reduced operators).
int Multiplicity_Hkl_Mag(const Hkl3& h, const Mag_Group_Record& G);

// The distinct equivalents of h: the first 2 n entries of the list (n the reduced count,
// clamped to the list's length) are set to zero, h goes first, then each new image h R (an
// image whose negative is listed is skipped too when Friedel is true or the group centric);
// when Friedel is true or the group centric the negatives of the listed triples follow in
// the same order. Returns the count. Nothing is written past the list's end.
int Equivalent_Hkl_List(const Hkl3& h, const SpaceGroup_Record& SpG, bool Friedel, std::span<Hkl3> list);
int Equivalent_Real_Hkl_List(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel, std::span<Vec3> list);

// ---- Products and metrics ----------------------------------------------------------------

// The row vector h R: component j = h1 R(1,j) + h2 R(2,j) + h3 R(3,j).
Hkl3 Hkl_Times_Rot(const Hkl3& h, const Rot3& R);
Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R);

// sin(theta)/lambda = 0.5 sqrt(h G h) with G = GR, single precision.
float Sin_Theta_Lambda(const Hkl3& h, const Cell_Type& Cell);
float Sin_Theta_Lambda_Real(const Vec3& h, const Cell_Type& Cell);

// The Cartesian unit vector along the reciprocal-lattice vector of h: Cr_Orth_cel (GR h),
// normalised. (0, 0, 0), which has no direction, gives (0, 0, 0).
Vec3 Hkl_Cartesian_Unit(const Hkl3& h, const Cell_Type& Cell);
Vec3 Real_Hkl_Cartesian_Unit(const Vec3& h, const Cell_Type& Cell);

// Upper estimate of the reflections with smin <= s <= smax in a cell of volume V:
// n = trunc((8 smax^3 1.05 - 8 smin^3) 4 pi V / 3), or (2 n) / max(m, 1) when m is given.
// Saturates at the largest int instead of overflowing.
int Max_Refl_Count(float smax, float V, std::optional<float> smin = std::nullopt,
                   std::optional<int> m = std::nullopt);

// ---- Phases of equivalents ---------------------------------------------------------------

// k = h R and the new phase remainder(phase - 360 h . t + 3600, 360), single precision (the
// remainder has the sign of the dividend).
void Equivalent_Hkl_Phase(const Hkl3& h, float phase, const SymOp_Record& Op, Hkl3& k, float& new_phase);
void Equivalent_Real_Hkl_Phase(const Vec3& h, float phase, const SymOp_Record& Op, Vec3& k, float& new_phase);

// ---- Reciprocal asymmetric unit ----------------------------------------------------------
// Each test normalises the triple to n = h or -h (the first non-zero index in the family's
// order made positive) and returns n when n lies in the region, else (0, 0, 0).

// Normalised in the order l, h, k; always returned.
Hkl3 In_Asu_Triclinic(const Hkl3& h);
// Axis text "a", "b" or "c" (first character after leading blanks, either case); absent or
// blank means "b"; another letter gives (0, 0, 0). b: order l, k, h, l /= 0 and k >= 0 or
// l = 0 and h >= 0. c: order l, k, h, k > 0 and l >= 0 or k = 0 and h >= 0. a: order h, l,
// k, l > 0, or l = 0 and k >= 0 (inside the half box h >= 0, l >= 0).
Hkl3 In_Asu_Monoclinic(const Hkl3& h, std::optional<std::string_view> Axis = std::nullopt);
// (|h|, |k|, |l|), always.
Hkl3 In_Asu_Orthorhombic(const Hkl3& h);
// Laue texts "4/m", "4/mmm" (and for the hexagonal test "6/m", "6/mmm"); "-3", "-3m",
// "-31m" for the trigonal test; "m-3", "m-3m" for the cubic one. Texts are taken loosely:
// leading blanks dropped, lower case, cut to 5 (tetragonal, hexagonal) or 4 (trigonal,
// cubic) characters. Another text gives (0, 0, 0).
Hkl3 In_Asu_Tetragonal(const Hkl3& h, std::string_view Laue);
Hkl3 In_Asu_Trigonal(const Hkl3& h, std::string_view Laue);
Hkl3 In_Asu_Hexagonal(const Hkl3& h, std::string_view Laue);
Hkl3 In_Asu_Cubic(const Hkl3& h, std::string_view Laue);

// The test of the group's Laue class, chosen by the group number (1-230), or by the exact
// Laue-class text for any other number. The seven rhombohedral groups described on
// rhombohedral axes (146, 148, 155, 160, 161, 166, 167 with one centring vector), where the
// threefold permutes h, k and l, return n when n is the lexicographically largest triple of
// the Laue orbit +-h R (the negated triple when -h is), else (0, 0, 0). So do the groups whose
// reduced rotations with their opposites are not the set of the class's standard axes (a
// change of axes no table row holds), whose index inequalities would hold some classes twice
// and others not at all.
Hkl3 Reduce_Hkl_To_Asu(const Hkl3& h, const SpaceGroup_Record& SpG);

// The member of the asymmetric unit among the images +-h R over the reduced operators (h
// itself when there are none; the image under the last operator when none is accepted,
// which happens only for (0, 0, 0)). For the -3m1 class an image is accepted only when all
// three indices of the accepted triple are >= 0, the octant in which that region holds one
// member of every class, so that equivalent triples get the same representative.
Hkl3 Asu_Representative_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG);

// ---- Generators --------------------------------------------------------------------------

// The asymmetric-unit representatives of the non-absent reflections with smin <= s <= smax,
// each once, with Multiplicity_Hkl (caller's Friedel flag) and s, ascending s unless No_Sort
// is true. Limits in either order; Limit_Kind beginning with "r"/"R" makes them d-spacings.
// The box is nint(2 a smax + 1) ... with the lower limits of the half box of the group (h >= 0
// where the largest triple of the orbit is the representative);
// Limits clip it, or replace it when As_Given is true. The capacity is the array's extent;
// when more reflections qualify, the first ones in loop order are kept and *Complete (when
// given) becomes false. The whole array is reset to zero records first.
void Gen_Unique_Hkl_Array(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                          float Value2, std::string_view Limit_Kind, int& Num_Ref,
                          std::span<Hkl_Entry_Record> Reflex, std::optional<bool> No_Sort = std::nullopt,
                          bool* Complete = nullptr, const Hkl_Limits* Limits = nullptr, bool As_Given = false);
// The same into existing Refl_Records: only Hkl3, Mult and Stl of entries 1..count written.
void Gen_Unique_Refl_Array(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                           float Value2, std::string_view Limit_Kind, int& Num_Ref, std::span<Refl_Record> Reflex,
                           std::optional<bool> No_Sort = std::nullopt, bool* Complete = nullptr,
                           const Hkl_Limits* Limits = nullptr, bool As_Given = false);
// The same into a list of exactly the generated count; Capacity is the limit (not changed).
void Gen_Unique_Hkl_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                         float Value2, std::string_view Limit_Kind, int Capacity, Refl_List_Record& Reflex,
                         std::optional<bool> No_Sort = std::nullopt, bool* Complete = nullptr,
                         const Hkl_Limits* Limits = nullptr, bool As_Given = false);
// Representatives in generation order without the search for repeats (sin(theta)/lambda
// limits in either order, no group-1 rule, Friedel mates of a representative always
// skipped); stops at the capacity.
void Gen_Asu_Hkl_Range(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                       float Value2, int& Num_Ref, std::span<Hkl_Entry_Record> Reflex);
// The same without a capacity: every representative of the range, the list grown as needed.
void Gen_Asu_Hkl_Range_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                            float Value2, std::vector<Hkl_Entry_Record>& Reflex);
// The same handed one by one to Take, which keeps what it needs; With_Mult false leaves Mult 0
// (the one costly field).
void Gen_Asu_Hkl_Range_Each(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float Value1,
                            float Value2, const std::function<void(const Hkl_Entry_Record&)>& Take,
                            bool With_Mult = true);
// Every non-absent reflection of the full box -max..max (or the index limits as given) with
// Value1 <= s <= Value2, in the loop order (Order: index numbers 1 h, 2 k, 3 l, the first
// varying fastest; default 3, 2, 1), with Multiplicity_Hkl without Friedel's law.
void Gen_Hkl_Range(const Cell_Type& Cell, const SpaceGroup_Record& SpG, float Value1, float Value2, int& Num_Ref,
                   std::span<Hkl_Entry_Record> Reflex, const std::array<int, 3>* Order = nullptr,
                   const Hkl_Limits* Limits = nullptr);
// The same into a list; the capacity is the box computed from the cell.
void Gen_Hkl_Range_List(const Cell_Type& Cell, const SpaceGroup_Record& SpG, float Value1, float Value2,
                        Refl_List_Record& Reflex, const std::array<int, 3>* Order = nullptr,
                        const Hkl_Limits* Limits = nullptr);

// The distinct non-absent reflections with 0 < s <= smax, ascending s, from the half sphere
// l >= 0: sorted with SORT, equivalents (Are_Equivalent_Hkl with the Friedel flag) grouped,
// one representative per group (the first with most positive indices, negated when its h is
// negative), absent groups dropped after grouping. Kind 0. Same output as grouping the
// neighbours within 0.001 in s, found by canonical orbit keys in O(n log n).
void Gen_Hkl_Sorted(const Cell_Type& Cell, const SpaceGroup_Record& SpG, bool Friedel, float smax, int& Num_Ref,
                    std::vector<Hkl_Entry_Record>& Reflex);
// The same for a magnetic group (equivalents always with Friedel's law); Kind 2 nuclear and
// magnetic, 1 magnetic only, 0 nuclear only; groups absent both ways are dropped.
void Gen_Mag_Hkl_Sorted(const Cell_Type& Cell, const Mag_Group_Record& G, float smax, int& Num_Ref,
                        std::vector<Hkl_Entry_Record>& Reflex);
// True when h has no magnetic contribution (by the group's type, Mag_Kind).
bool Is_Mag_Absent_Hkl(const Hkl3& h, const Mag_Group_Record& G);

// ---- Reflection conditions ---------------------------------------------------------------

inline constexpr int Refl_Condition_Count = 58;
inline constexpr std::size_t Refl_Condition_Text_Length = 80;
// The catalogue texts as transcribed (zanf/Hkl_Tools/data.cpp).
extern const std::array<std::string_view, Refl_Condition_Count> Refl_Condition_Source;
// The catalogue, filled by Fill_Refl_Condition_Texts (80 characters each, blank padded).
inline std::array<std::string, Refl_Condition_Count> Refl_Condition_Texts{};
inline bool Refl_Conditions_Filled = false;

void Fill_Refl_Condition_Texts();
// The integral, zonal and serial reflection conditions, each decided by testing every
// reflection of -6..6 that the condition forbids with Is_Absent_Hkl. Without a unit the
// tests run and nothing is written.
void Write_Refl_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit = std::nullopt);
void Write_Integral_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit = std::nullopt);
void Write_Zonal_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit = std::nullopt);
void Write_Serial_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit = std::nullopt);
// The printout of Write_Refl_Conditions as lines (built in memory, no file): Count is the
// number of lines of the printout, the first min(Count, size) elements hold them trimmed and
// cut or padded to Line_Length, the others are blank. A shorter array keeps the first lines.
void Get_Refl_Condition_Lines(const SpaceGroup_Record& SpG, int& Count, std::span<std::string> Lines,
                              std::size_t Line_Length);

// ---- Listings ----------------------------------------------------------------------------

// Frees the list; without a count Refl_Count 0 and no records; with n, Refl_Count n and n
// zero records when n > 0.
void Init_Refl_List(Refl_List_Record& List, std::optional<int> N = std::nullopt);
// The table of the list with its structure factors, the count and the index ranges (over
// every record held). Mode "NUC"/"nuc" (first three characters) gives the neutron title,
// another mode the X-ray title. Without a unit, unit 6.
void Write_Refl_List(const Refl_List_Record& List, std::optional<int> unit = std::nullopt,
                     std::optional<std::string_view> Mode = std::nullopt);
// The asymmetric-unit line (120 characters, kept between calls).
inline std::string Asu_Info_Line(120, ' ');
// " => Reciprocal Asymmetric Unit " and the line of the group's Laue class after 3 blanks;
// an unknown Laue class (number outside 1-230) sets " SpaceGroup Laue Wrong" and writes
// nothing. Without a unit, unit 6.
void Write_Asu_Info(const SpaceGroup_Record& SpG, std::optional<int> unit = std::nullopt);

}  // namespace Hkl_Tools
