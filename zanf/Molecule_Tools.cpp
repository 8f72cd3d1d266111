// Molecule_Tools: the molecule records' rotation and the module's error state.
#include "zanf/Molecule_Tools.h"

#include <cmath>

#include "base/Text.h"

namespace Molecule_Tools {

// Keeps the module's error flag and its fixed-length message in step, and builds a rotation matrix
// from three angles. A set error stands until it is cleared, and a later one replaces its message.
void Clear_Molecule_Error() {
    Err_Molec = false;
    Err_Molec_Mess.assign(Err_Molec_Mess_Length, ' ');
}

void Set_Molecule_Error(std::string_view message) {
    Err_Molec = true;
    Err_Molec_Mess = base::pad(base::cut(message, Err_Molec_Mess_Length), Err_Molec_Mess_Length);
}

void Rotation_ZYZ_Angles(std::string_view code, const Vec3& angles, Mat3& matrix) {
    double a = angles[0], b = angles[1], c = angles[2];
    // The emptiness test comes first because the character is then read by index.
    if (!code.empty() && base::upper(base::adjustl(code)[0]) == 'E') {
        // With "E" and angles (0, b, 0), a is 90 and c is -90, so the product becomes a rotation
        // by -b about x.
        a += 90.0;
        c -= 90.0;
    }
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(a * rad), sa = std::sin(a * rad);
    const double cb = std::cos(b * rad), sb = std::sin(b * rad);
    const double cc = std::cos(c * rad), sc = std::sin(c * rad);
    // Rz(a) . Ry(b) . Rz(c)
    const double m[3][3] = {{ca * cb * cc - sa * sc, -ca * cb * sc - sa * cc, ca * sb},
                            {sa * cb * cc + ca * sc, -sa * cb * sc + ca * cc, sa * sb},
                            {-sb * cc, sb * sc, cb}};
    // The product is formed in double and narrowed only here, which keeps rounding errors small.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<float>(m[i][j]);
}

void Scan_Molecule_Block(std::span<const std::string>, int&, int, Molecule_Record& molecule) {
    Clear_Molecule_Error();
    molecule = Molecule_Record{};
    Set_Molecule_Error("Scan_Molecule_Block is not available yet.");
}

}  // namespace Molecule_Tools
