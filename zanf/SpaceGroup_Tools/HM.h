// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the
// Hermann-Mauguin symbol analysis, which turns a symbol such as "P 21/c", "C m c a",
// "I 41/a m d" or "F d -3 m" into its crystal system, lattice and a short list of generators.
//
// Code: zanf/SpaceGroup_Tools/HM.cpp.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// Generator slots the analysis fills at most (and clears at every call).
inline constexpr int HM_Generator_Slots = 24;
// Message when the caller's generator lists have fewer slots than that.
inline constexpr std::string_view HM_Generator_Room_Message = " Dimension of generator arrays exceeded";

// ---- Work areas of the symbol analysis (reset at every call of HM_Symbol_To_Generators) ----
// Symbol_Grid[i-1][j-1] is character j (1..4) of symmetry direction i (1 a, 2 b, 3 c): the
// blank-separated words after the lattice letter, upper case, blank where nothing was read.
inline std::array<std::array<char, 4>, 3> Symbol_Grid = {{{' ', ' ', ' ', ' '},
                                                          {' ', ' ', ' ', ' '},
                                                          {' ', ' ', ' ', ' '}}};
// Mirror_Flags[i-1] = 1 when direction i holds an M (orthorhombic rules only).
inline std::array<int, 3> Mirror_Flags{};
// Origin shift of centred centrosymmetric orthorhombic symbols.
inline Vec3 Shift_Vector = {0.25f, 0.25f, 0.25f};
// The extra operator of tetragonal, trigonal, hexagonal and cubic symbols with further
// directions: every generator of the principal axis is multiplied on the left by it.
inline Rot3 Extra_Rot{};
inline Vec3 Extra_Tr{};

// Analyses a Hermann-Mauguin symbol (any case; only its first 20 characters are read): a
// lattice letter P, A, B, C, F, I or R, then up to three blank-separated symmetry directions
// over the characters "123456ABCDMNP/-" (a direction written straight after the letter, as
// in "P21/c", counts as the first one).
//   Crystal_System  1 triclinic .. 7 cubic (5 trigonal, 6 hexagonal)
//   Centre_Code     1 acentric, 2 centrosymmetric with the inversion at the origin (the
//                   inversion itself is never among the generators)
//   Lattice_Code    1 P, 2 A, 3 B, 4 C, 5 I, 6 R, 7 F (0 before the letter is read)
//   Generator_Count generators in Gen_Rot/Gen_Tr; generator 1 (element 0) is the identity
//   Gen_Rot, Gen_Tr room for at least HM_Generator_Slots generators (the constructor gives
//                   384); the first 24 are cleared before the analysis, so unused ones read
//                   as zero, and nothing beyond them is touched; translations in [0,1)
//   Lattice_Symbol  family letter and lattice letter ("mP", "oC", "hR"; "hP" for hexagonal)
// The lattice letter becomes the module's current lattice (Centring_Vectors_Of_Lattice).
// Clears the module error state; on a malformed symbol sets it with the reason and returns
// at once, Generator_Count 1 with the identity, Centre_Code not written; Crystal_System and
// Lattice_Symbol hold what the reading had found. Reasons: " Wrong space-group symbol: " and
// the symbol as given (also for a blank symbol or a lattice letter alone), " The symbol: c
// is not allowed", " The fivefold axis is not allowed" (5 or -5 as an axis; the 5 of 65
// passes), a character repeated within a direction, an axis followed by a plane or a plane
// by an axis (two lines, joined by a carriage return), two planes in one direction, a screw
// subscript not below its axis (" Screw axis: 1 2 not allowed"), and lists with too little
// room (HM_Generator_Room_Message). Directions that all begin with 1 (P 1 1 1) read as P 1.
// The work areas above are left as the analysis made them.
void HM_Symbol_To_Generators(int& Crystal_System, int& Centre_Code, int& Lattice_Code,
                             int& Generator_Count, std::span<Rot3> Gen_Rot,
                             std::span<Vec3> Gen_Tr, std::string& Lattice_Symbol,
                             std::string_view Symbol);

// Brings every component of the first n translations into [0, 1)
// (Numeric_Tools::Reduce_Translation); n is limited to the size of the list. The second form
// also returns the centre code 2 - Acentric_Flag.
void Reduce_Generator_Translations(int n, int Acentric_Flag, std::span<Vec3> translations);
void Reduce_Generator_Translations(int n, int Acentric_Flag, std::span<Vec3> translations,
                                   int& Centre_Code);

}  // namespace SpaceGroup_Tools
