// Conversions between sin(theta)/lambda, d, d*, Q, theta and 2theta.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Converts each recorded value of the kind ("STL", "DHKL", "DSTAR", "QHKL", "THETA",
// "2THETA") into the other five and prints the table.
void X_SPACE_CALCULATION(std::string_view kind);
