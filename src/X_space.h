// Conversions between sin(theta)/lambda, Q = 4 pi sin(theta)/lambda, d, d*, theta and 2theta.
//
// Conversions between sin(theta)/lambda, Q, d, d*, theta, 2theta.
#pragma once

#include <string_view>

// Prints, for each recorded value of the kind ("STL", "DHKL", "DSTAR", "QHKL", "THETA",
// "2THETA"; trailing blanks ignored, any other text prints nothing), the same point of
// reciprocal space in the other quantities, in single precision. theta and 2theta are shown
// only with a wavelength ("?" twice where lambda/2d reaches 1); "THETA" and "2THETA" are
// refused without one. Values below 0.001 (half of it for "2THETA") give no row. Nothing is
// stored.
void X_SPACE_CALCULATION(std::string_view kind);
