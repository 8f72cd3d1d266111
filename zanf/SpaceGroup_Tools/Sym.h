// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): what the
// module says about symbols and symmetry elements rather than about single operators:
// Hermann-Mauguin syntax checks and the operators behind a symbol's components, crystal
// system and lattice letter of operator lists, the symmetry-element symbol of an operator and
// its location text, orbits and site symmetry of points, translationengleiche subgroups, and
// the texts of the fixed reference operators of m-3m and 6/mmm (Seitz symbols).
//
// Code: zanf/SpaceGroup_Tools/Sym.cpp (symbols, classification, reference texts),
// zanf/SpaceGroup_Tools/Sym_Element.cpp (symmetry-element symbols),
// zanf/SpaceGroup_Tools/Sym_Orbit.cpp (orbits, site symmetry, subgroups).
//
// Text results are returned trimmed of trailing blanks (leading blanks are kept where the
// text has them, as in the element names "  2 ( 0, 0, z)").
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Hermann-Mauguin symbols ---------------------------------------------------------------
// A symbol cut into its directions: Grid[d-1][p-1] is character p (1..4) of symmetry
// direction d (1..3), upper case, blank where unused ("42/M" is '4','2','/','M').
using HM_Symbol_Grid = std::array<std::array<char, 4>, 3>;

// Clears the error state and sets it with the first fault of the symbol:
// " The symbol: c is not allowed" (outside "123456ABCDMNP/- "), " The fivefold axis is not
// allowed" (a 5 that opens a direction), " The symbol: c has been repeated within the same
// symmetry direction", an axis directly followed by a plane or a plane by an axis (two lines
// joined by a carriage return), " There is more than one plane within the same symmetry
// direction", " Screw axis: a b not allowed" (a subscript above its axis).
void Check_HM_Syntax(const HM_Symbol_Grid& symbol);

// For each component of the group's Hermann-Mauguin symbol (the words after the lattice
// letter, each "/" splitting a word in two, components opening with 1 dropped, screw axes
// written as their axis) the first operator 2..GENERAL_MULTIPLICITY whose symmetry-element
// symbol shows it: numbers[g] its number (1-based; 0 when none does) and texts[g] its text
// (blank when none does). count = the number of components (at most 6; never more than the
// room of the two spans). No error state.
void HM_Symbol_Generators(const SpaceGroup_Record& SPG, std::span<std::string> texts, std::span<int> numbers,
                          int& count);

// The rotation of an operator text read from the 1-based column start: letters x, y, z give
// the coefficients (a single digit right before a letter is its factor), translations are
// skipped. Clears the error state; sets " Blank operator field", " Invalid character... c in
// operator string" or, for a singular rotation, " The above operator is wrong: " + text. The
// rows read before a failure are kept.
void Read_Rotation_Text(std::string_view text, int start, Rot3& rotation);

// Crystal system 1..7 and family letter of a reduced operator set, as
// Crystal_System_Of_Rotations classifies it (one routine serves both names).
void Crystal_System_From_Rotations(int n, std::span<const Rot3> rotations, int& code, char& letter);
// The same for n operator texts, each read with Read_Rotation_Text.
void Crystal_System_From_Op_Texts(int n, std::span<const std::string> texts, int& code, char& letter);

// "P" for no vector, "Z" for four or more or for a vector that is none of A, B, C, I, R
// (compared in twelfths); otherwise the last of A, B, C, I, R present, "F" when two of A, B,
// C occur. The vectors exclude the null vector. No error state.
std::string Lattice_Letter_From_Vectors(int n, std::span<const Vec3> vectors);

// Laue-class symbol 1..16 / point-group symbol 1..41 into text. Clear the error state; an
// index out of range sets " Laue Number Incorrect" / " Point Group Number Incorrect" and
// leaves text unchanged.
void Get_Laue_Symbol(int index, std::string& text);
void Get_Point_Group_Symbol(int index, std::string& text);

// ---- Symmetry-element symbol ---------------------------------------------------------------
// Location text of a fixed set given as by Vector3D_Tools::Solve_System_3x3: "x,-x,1/4",
// "0,0,z", "y,2y,0" (half coefficients are written doubled), without blanks, cut to length.
std::string Locus_Text(const Vec3& x0, const Vec3& ts, const std::array<int, 3>& ip,
                       std::size_t length = std::string::npos);

// The symmetry-element symbol of x -> R x + t: "1", "t (1/2,1/2,0)", "-1 1/4,1/4,1/4",
// "2 (0,1/2,0) 1/4,y,0", "3+ x,x,x", "m x,y,1/4", "c x,1/4,z", "n (1/2,1/2,0) x,y,1/4",
// "-4+ 0,0,z; 0,0,0"; empty when R is no crystallographic rotation. Cut to length. Clears the
// module error state; the linear solves report in the Vector3D_Tools error state.
std::string Symbol_Of_SymOp(const Rot3& rotation, const Vec3& translation,
                            std::size_t length = std::string::npos);

// ---- Orbits and site symmetry --------------------------------------------------------------
// Message when an orbit or a stabiliser does not fit the caller's arrays; the routines below
// set it (and only it) in the module error state, keep what fits and never clear the state.
inline constexpr std::string_view Orbit_Room_Message = " Orbit or stabilizer arrays too small";

struct Orbit_Switches {
    bool use_centring = false;        // images differing by a centring vector are one position
    bool centre_coordinates = false;  // reduced coordinates of 0.5 or more lose 1
    bool keep_unreduced = false;      // images are not brought into the cell
};

// The orbit of x: position 1 is x itself, then each new image R_k x + t_k (k = 2..GM, reduced
// into [0,1) unless keep_unreduced), with operator number k. Images equal to a stored
// position up to a whole lattice vector (or, with use_centring, up to one of the record's own
// centring vectors) are dropped. count <= orbit.size(); operators, when given, receives the
// operator numbers (as far as it has room).
void Point_Orbit(const Vec3& x, const SpaceGroup_Record& SPG, int& count, std::span<Vec3> orbit,
                 std::span<int> operators = {}, const Orbit_Switches& switches = {});

// The orbit of the site at x, each position once as its multiplicity counts it: Point_Orbit
// with the images compared at Multiplicity_Tolerance (the caller's tolerance is restored), so
// that count is Position_Multiplicity of x wherever the record holds its centred operators.
void Site_Orbit(const Vec3& x, const SpaceGroup_Record& SPG, int& count, std::span<Vec3> orbit);

// The orbit of x under the group, its positions labelled 1, 2, ... by the orbits of the
// subgroup whose operator numbers (1-based, the list ends at its first 0) are given. Images
// are compared modulo the record's centring lattice, or modulo whole translations alone with
// primitive_only.
void Orbit_Suborbits(const Vec3& x, const SpaceGroup_Record& SPG, std::span<const int> subgroup_ops, int& count,
                     std::span<Vec3> orbit, std::span<int> labels, bool primitive_only = false,
                     bool keep_unreduced = false);

// The operators that leave x in place, with the lattice shift s each needs (R x + t + s = x
// within 4e-4 summed over the components): the identity first with shift 0, then the others
// ordered by shift (first component slowest) and by operator number. x is taken as given, in
// or out of the cell, and every shift is found (not only -1..1). Entries beyond order are 0.
void Site_Stabilizer(const Vec3& x, const SpaceGroup_Record& SPG, int& order, std::span<int> operators,
                     std::span<Vec3> shifts);

// The same routines over a magnetic group: any record with the fields Multiplicity (operators
// held), SYMOP (SymOp_Record entries, the identity first) and Moment_Ops (entries with a
// Rotation, the matrix acting on a moment). Images are always reduced and compared modulo
// whole translations; the stabiliser accepts 1e-3.
void point_orbit_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int n, int& count,
                              std::span<Vec3> orbit, std::span<int> operators, std::span<const Rot3> moment_rotations,
                              const Vec3* moment, std::span<Vec3> moments);
void site_stabilizer_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int n, float tolerance,
                                  int& order, std::span<int> operators, std::span<Vec3> shifts);

template <class MagGroup>
void Point_Orbit_Mag(const Vec3& x, const MagGroup& group, int& count, std::span<Vec3> orbit,
                     std::span<int> operators = {}) {
    point_orbit_of_operators(x, group.SYMOP, group.Multiplicity, count, orbit, operators, {}, nullptr, {});
}

template <class MagGroup>
void Point_Orbit_Moment(const Vec3& x, const Vec3& moment, const MagGroup& group, int& count,
                        std::span<Vec3> orbit, std::span<Vec3> moments, std::span<int> operators = {}) {
    std::vector<Rot3> rotations;
    rotations.reserve(group.Moment_Ops.size());
    for (const auto& m : group.Moment_Ops) rotations.push_back(m.Rotation);
    point_orbit_of_operators(x, group.SYMOP, group.Multiplicity, count, orbit, operators, rotations, &moment,
                             moments);
}

template <class MagGroup>
void Site_Stabilizer_Mag(const Vec3& x, const MagGroup& group, int& order, std::span<int> operators,
                         std::span<Vec3> shifts) {
    site_stabilizer_of_operators(x, group.SYMOP, group.Multiplicity, 1.0e-3f, order, operators, shifts);
}

// ---- Subgroups -------------------------------------------------------------------------------
// The subgroups generated by the group's centring translations with none, one or two of the
// operators of its first centring block, each also with the inversion when the group is
// centrosymmetric; each built by Set_SpaceGroup in mode "GEN", kept when its operator set is
// new and identified by Find_Hall_Symbol. subgroups[0 .. count-1] receive them in the order
// found (the rest are reset to the default record). Before each candidate the room is
// tested: when subgroups is full the search stops with count = subgroups.size() and
// membership untouched. Otherwise, when membership is given, (*membership)[i][s] tells
// whether operator i+1 of the group is in subgroup s+1 (GENERAL_MULTIPLICITY rows of
// subgroups.size() entries), found by walking both operator lists in their order.
void Find_Subgroups(const SpaceGroup_Record& SPG, std::span<SpaceGroup_Record> subgroups, int& count,
                    std::vector<std::vector<bool>>* membership = nullptr);

// ---- Reference operators of m-3m and 6/mmm -----------------------------------------------------
// The moment transformation "( Mx, My, Mz)" of rotation R found among all 36 reference
// rotations or their negatives (cubic first). Clears the error state; not found: the message
// " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group
// P m -3 m or P 6/m m m" and an empty text.
std::string Moment_Transform_Text(const Rot3& rotation);
// The element name "  2 ( 0, 0, z)" of R among the cubic rotations (the hexagonal ones when
// the module's Hexagonal_Axes is true). Not found: the message naming P m -3 m or P 6/m m m,
// and an empty text.
std::string Reference_Element_Text(const Rot3& rotation);
// The element name (14 characters), " -> " and the code: "  2 ( 0, 0, z) ->  h4".
std::string Reference_Element_Code_Text(const Rot3& rotation);
// "{-x,-y, z|  0   0  1/2}": triplet n (1..48 cubic, 1..24 with Hexagonal_Axes) and the
// translation components matching 0, 1/2, 1/3, ..., 4 in magnitude. Empty for n out of range.
std::string Seitz_Triplet_Text(int n, const Vec3& translation);
// "(2z|0,0,1/2)" from Seitz name n (1..48 cubic, 1..24 with Hexagonal_Axes), "'" appended
// for time inversion -1. Empty for n out of range.
std::string Seitz_Symbol_Text(int n, int time_inversion, const Vec3& translation);

}  // namespace SpaceGroup_Tools
