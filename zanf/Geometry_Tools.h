// Geometry_Tools: rotation matrices and diffractometer angles of orthogonal matrices.
//
// Matrices are 3x3 single reals held by rows (M[i-1][j-1] is element (i, j)); angles are in
// degrees unless a code says otherwise.
//
// Module state (single-threaded program): the error state Geom_Error_Flag /
// Geom_Error_Message, set by Get_OmegaChiPhi and cleared only by Clear_Geom_Error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zanf/Vector3D_Tools.h"

namespace Geometry_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

inline constexpr std::size_t Geom_Error_Message_Length = 150;
inline bool Geom_Error_Flag = false;
inline std::string Geom_Error_Message = std::string(Geom_Error_Message_Length, ' ');

inline constexpr std::string_view OMEGACHIPHI_NOT_ORTHOGONAL_MESSAGE =
    " Error in Get_OmegaChiPhi ... the input matrix is not orthogonal! ";

void Clear_Geom_Error();

// Rx(a1) . Ry(a2) . Rz(a3), each a right-handed rotation about a fixed Cartesian axis.
void Rotation_XYZ_Angles(const Vec3& angles, Mat3& matrix);

// The angle (0..180) of a rotation matrix and its axis, not normalised: for a rotation by a
// about the unit vector n (0 < a < 180) the axis is -2 sin(a) n; for a half turn (within
// 0.001) a vector of length sqrt(2) along the axis.
void Rotation_Axis_Angle(const Mat3& matrix, Vec3& axis, float& angle);

// The matrix that turns u onto the direction of v: the right-handed rotation about u x v,
// the identity for parallel vectors and -I for antiparallel ones. axis (u x v, not
// normalised) and angle are 0 for parallel vectors.
void Vector_Alignment_Matrix(const Vec3& u, const Vec3& v, Mat3& rotation, Vec3* axis = nullptr,
                             float* angle = nullptr);

// omega, chi, phi with M = Omega(omega) . X(chi) . Phi(phi) (the four-circle matrices: Omega and
// Phi by rows (cos, sin, 0), (-sin, cos, 0), (0, 0, 1); X by rows (cos, 0, sin), (0, 1, 0),
// (-sin, 0, cos)); chi in [0, pi]. Degrees when code is "D" or "d", otherwise radians. A
// matrix that is not orthogonal (sum of |M^T M - I| above 5e-5) sets the error state and
// leaves the angles unchanged.
void Get_OmegaChiPhi(const Mat3& M, float& omega, float& chi, float& phi,
                     std::optional<std::string_view> code = std::nullopt);

}  // namespace Geometry_Tools
