// Molecule_Tools: the records' set-up, the module's error state and the ZYZ rotation.
#include "zanf/Molecule_Tools.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"

namespace Molecule_Tools {

// The message is set to blanks at its full fixed length, not emptied, so it has the same length
// with and without an error.
void Clear_Mol_Error() {
    Err_Molec = false;
    Err_Molec_Mess.assign(Err_Molec_Mess_Length, ' ');
}

// A later error replaces an earlier one. Cutting before padding gives exactly
// Err_Molec_Mess_Length characters for a message of any length.
void Set_Molecule_Error(std::string_view message) {
    Err_Molec = true;
    Err_Molec_Mess = base::pad(base::cut(message, Err_Molec_Mess_Length), Err_Molec_Mess_Length);
}

// Discards whatever the record held, then sizes all per-atom arrays alike. Without a count, or
// with one below 1, only the blank texts are set and the arrays stay as a new record has them. New
// atoms start with occupancy 0, so a caller has to fill it in.
void Make_Molecule(Molecule_Record& molecule, std::optional<int> atom_count) {
    molecule = Molecule_Record{};
    molecule.MOL_NAME.assign(Mol_Name_Length, ' ');
    molecule.ANGLE_KIND.assign(1, ' ');
    molecule.COORD_KIND.assign(1, ' ');
    molecule.TLS_FLAGS.assign(3, ' ');
    if (!atom_count || *atom_count < 1) return;
    const int n = *atom_count;
    const auto size = static_cast<std::size_t>(n);
    // The count is set before the arrays are allocated. If an allocation throws, the record is
    // half built and has to be made again, as read_block does.
    molecule.ATOM_COUNT = n;
    molecule.ATNAME.assign(size, std::string(At_Name_Length, ' '));
    molecule.ATSYMB.assign(size, std::string(At_Symb_Length, ' '));
    molecule.AT_AUX1.assign(size, 0);
    molecule.AT_AUX2.assign(size, {});
    molecule.I_COOR.assign(size, {});
    molecule.I_COOR_CODES.assign(size, {});
    molecule.I_COOR_ICODES.assign(size, {});
    molecule.BISO.assign(size, 0.0f);
    molecule.BISO_CODES.assign(size, 0.0f);
    molecule.BISO_ICODES.assign(size, 0);
    molecule.OCC.assign(size, 0.0f);
    molecule.OCC_CODES.assign(size, 0.0f);
    molecule.OCC_ICODES.assign(size, 0);
    molecule.AT_AUX3.assign(size, 0);
    molecule.AT_AUX4.assign(size, {});
    molecule.AT_AUX5.assign(size, {});
    molecule.CONN.assign(size, {});
}

// The molecules get blank texts but no atoms; each needs its own Make_Molecule call with a count.
// A missing count, or one below 1, leaves that list as a new record has it.
void Make_Mol_Crystal(Mol_Crystal_Record& crystal, std::optional<int> free_atom_count,
                      std::optional<int> molecule_count) {
    crystal = Mol_Crystal_Record{};
    // The molecules are set up before the free atoms.
    if (molecule_count && *molecule_count >= 1) {
        crystal.MOL_COUNT = *molecule_count;
        crystal.MOLECULES.resize(static_cast<std::size_t>(*molecule_count));
        for (Molecule_Record& m : crystal.MOLECULES) Make_Molecule(m);
    }
    if (free_atom_count && *free_atom_count >= 1) {
        crystal.FREE_COUNT = *free_atom_count;
        crystal.FREE_ATOMS.resize(static_cast<std::size_t>(*free_atom_count));
        for (Atom_Tools::Atom_Record& a : crystal.FREE_ATOMS) Atom_Tools::Reset_Atom(a);
    }
}

namespace detail {

// The number of atoms that can be indexed in all 17 per-atom arrays: the smallest of their sizes
// and ATOM_COUNT. With ATOM_COUNT 5 and one array of 4 the result is 4; a negative count gives 0.
// A new per-atom array has to be added to this list too.
int atoms_held(const Molecule_Record& m) {
    std::size_t n = static_cast<std::size_t>(std::max(m.ATOM_COUNT, 0));
    for (std::size_t s : {m.ATNAME.size(), m.ATSYMB.size(), m.AT_AUX1.size(), m.AT_AUX2.size(), m.I_COOR.size(),
                          m.I_COOR_CODES.size(), m.I_COOR_ICODES.size(), m.BISO.size(), m.BISO_CODES.size(),
                          m.BISO_ICODES.size(), m.OCC.size(), m.OCC_CODES.size(), m.OCC_ICODES.size(),
                          m.AT_AUX3.size(), m.AT_AUX4.size(), m.AT_AUX5.size(), m.CONN.size()})
        n = std::min(n, s);
    return static_cast<int>(n);
}

// Copies atom a of s over atom b of t, both counted from 1. Neither number is checked, so both
// must lie within the arrays. The CONN references are copied unchanged and still count atoms as s
// does.
void copy_atom(const Molecule_Record& s, int a, Molecule_Record& t, int b) {
    const auto i = static_cast<std::size_t>(a - 1), j = static_cast<std::size_t>(b - 1);
    t.ATNAME[j] = s.ATNAME[i];
    t.ATSYMB[j] = s.ATSYMB[i];
    t.AT_AUX1[j] = s.AT_AUX1[i];
    t.AT_AUX2[j] = s.AT_AUX2[i];
    t.I_COOR[j] = s.I_COOR[i];
    t.I_COOR_CODES[j] = s.I_COOR_CODES[i];
    t.I_COOR_ICODES[j] = s.I_COOR_ICODES[i];
    t.BISO[j] = s.BISO[i];
    t.BISO_CODES[j] = s.BISO_CODES[i];
    t.BISO_ICODES[j] = s.BISO_ICODES[i];
    t.OCC[j] = s.OCC[i];
    t.OCC_CODES[j] = s.OCC_CODES[i];
    t.OCC_ICODES[j] = s.OCC_ICODES[i];
    t.AT_AUX3[j] = s.AT_AUX3[i];
    t.AT_AUX4[j] = s.AT_AUX4[i];
    t.AT_AUX5[j] = s.AT_AUX5[i];
    t.CONN[j] = s.CONN[i];
}

}  // namespace detail

void Rotation_ZYZ_Angles(std::string_view code, const Vec3& angles, Mat3& matrix) {
    // The shifts of +90 and -90 cancel when b is 0, as both outer turns are then about z: (10, 0,
    // 20) turns by 30 degrees for either kind. The test wants a capital 'E'; an empty code counts
    // as polar.
    float a = angles[0], c = angles[2];
    const float b = angles[1];
    if (!code.empty() && code[0] == 'E') {  // Euler angles; any other kind is polar
        a += 90.0f;
        c -= 90.0f;
    }
    using Numeric_Tools::Cos_Deg;
    using Numeric_Tools::Sin_Deg;
    const float ca = Cos_Deg(a), sa = Sin_Deg(a);
    const float cb = Cos_Deg(b), sb = Sin_Deg(b);
    const float cc = Cos_Deg(c), sc = Sin_Deg(c);
    // Rz(a) . Ry(b) . Rz(c), element by element in single precision. The leading "0 -" keeps
    // a zero element positive, so the unit matrix of (0, 0, 0) has no negative zero.
    matrix[0][0] = (ca * cb) * cc - sa * sc;
    // The bottom row does not depend on a and the last column does not depend on c. For polar
    // angles (0, 90, 0) this gives [2][0] = -1, [1][1] = 1 and [0][2] = 1, the other elements
    // being 0 up to rounding.
    matrix[1][0] = (sa * cb) * cc + ca * sc;
    matrix[2][0] = 0.0f - cc * sb;
    matrix[0][1] = (0.0f - (ca * cb) * sc) - sa * cc;
    matrix[1][1] = ca * cc - (sa * cb) * sc;
    matrix[2][1] = sc * sb;
    matrix[0][2] = ca * sb;
    matrix[1][2] = sa * sb;
    matrix[2][2] = cb;
}

}  // namespace Molecule_Tools
