// The library's reflection module: operations on reflection indices and reciprocal vectors.
//
// Only the two vector operations that the propagation-vector module needs are here so far;
// the rest of the module (absences, equivalents, multiplicities, sin(theta)/lambda) joins
// them later.
#pragma once

#include "zanf/Vector3D_Tools.h"

namespace Hkl_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Rot3 = Vector3D_Tools::Matrix3<int>;  // [row][column]

// The row vector h R: component j = h1 R(1,j) + h2 R(2,j) + h3 R(3,j), in single precision.
Vec3 Real_Hkl_Times_Rot(const Vec3& h, const Rot3& R);

// True when every component pair differs by at most 0.0002.
bool Same_Real_Vector(const Vec3& a, const Vec3& b);

}  // namespace Hkl_Tools
