// Internal to Vector3D_Tools: pieces of the point-set routines that their tests reach.
#pragma once

#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace Vector3D_Tools::detail {

// Area of the convex polygon of coplanar points with unit normal n: the points are
// projected on two axes of their plane, their convex hull is taken (a point inside the face
// is no vertex of it) and its area computed once.
float face_area(const std::vector<Vec3>& pts, const Vec3& n);

}  // namespace Vector3D_Tools::detail
