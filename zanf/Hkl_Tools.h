// The library's reflection module: operations on reflection indices and reciprocal vectors.
//
// A reflection index triple h transforms under an operator (R, t) as the row vector h R;
// its phase under the operator is h . t (cycles). Every real-valued comparison here uses the
// fixed tolerance 0.0002, and real products and phases are single precision.
//
// The tests rely on the operator order of Set_SpaceGroup: the reduced set first (operator 1
// the identity), for a centric group the same operators times the inversion next, the
// centring translates last.
//
// So far the module holds the vector operations of the propagation-vector module and the
// absence and multiplicity tests of real triples; the rest (integer triples, equivalents,
// sin(theta)/lambda, reflection lists) joins them later.
#pragma once

#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace Hkl_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Rot3 = Vector3D_Tools::Matrix3<int>;  // [row][column]
using SpaceGroup_Tools::SpaceGroup_Record;

// The row vector h R: component j = h1 R(1,j) + h2 R(2,j) + h3 R(3,j), in single precision.
Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R);

// True when every component pair differs by at most 0.0002.
bool Same_Real_Vector(const Vec3& a, const Vec3& b);

// True when h is systematically absent in the group: some operator, among all of them
// (centring translates included), leaves h unchanged (h R within 0.0002 of h) with a phase
// h . t farther than 0.0002 from its nearest integer. The scan stops at the first such
// operator. A group without operators makes every triple present; (0, 0, 0) is never absent.
bool Is_Absent_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG);

// The multiplicity of h: the number of distinct images h R over the reduced operators, an
// image and its negative counted once (both within 0.0002), doubled when Friedel is true or
// the group is centric with the inversion at the origin. Without Friedel's law in an acentric
// group it is thus the number of pairs (k, -k) of the Laue orbit of h. With fewer than two
// reduced operators it is 1, or 2 when doubled.
int Multiplicity_Real_Hkl(const Vec3& h, const SpaceGroup_Record& SpG, bool Friedel);

// The integral, zonal and serial reflection conditions of the group, written on the unit.
// Not built yet: writes the one line "> Write_Refl_Conditions is not available yet.".
void Write_Refl_Conditions(const SpaceGroup_Record& SpG, int unit = 6);

}  // namespace Hkl_Tools
