// Helpers shared by the files of Diffractometer_Tools; not part of its interface.
#pragma once

#include <string_view>

#include "zanf/Diffractometer_Tools.h"

namespace Diffractometer_Tools::detail {

// x - 360 trunc((x + 180 sign(x)) / 360): into [-180, 180], 180 becoming -180 and -180 180.
float reduce_angle(float x);
// -1 for negative values, +1 otherwise.
inline float sign_of(float x) { return x < 0.0f ? -1.0f : 1.0f; }
// Err_Diffr true with the message.
void set_error(std::string_view message);
// The Bragg angle theta (degrees) of a scattering vector z at wavelength lambda. Returns 1 for
// a null vector (|z| <= 1e-4), 2 for a vector beyond the limiting sphere (theta untouched),
// 0 otherwise.
int bragg_theta(float lambda, const Vec3& z, float& theta);
// The angles of a setting matrix S = Omega X Phi; z is the crystal-side vector and
// (omega, chi, phi) the angles held when S33 is +-1.
void angles_of_setting(const Mat3& S, const Vec3& z, float& omega, float& chi, float& phi);

}  // namespace Diffractometer_Tools::detail
