// Molecule_Tools: molecules in fractional and spherical coordinates turned into Cartesian
// coordinates and Z-matrices.
#include <cstddef>
#include <utility>

#include "zanf/Molecule_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace Molecule_Tools {

namespace {

// Hands the converted working molecule to the caller: into the output when one is given,
// else back into the molecule.
void deliver(Molecule_Record& work, Molecule_Record& molecule, Molecule_Record* output) {
    if (output)
        *output = std::move(work);
    else
        molecule = std::move(work);
}

// An output that is the input itself is taken as absent (the conversion then runs in place);
// a real output is emptied to the state of a new record before anything else.
Molecule_Record* separate_output(Molecule_Record& molecule, Molecule_Record* output) {
    if (output == &molecule) return nullptr;
    if (output) *output = Molecule_Record{};
    return output;
}

}  // namespace

void Fractional_to_Cartesian(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "F")
        return Set_Molecule_Error("Error in Fractional_to_Cartesian: the input molecule is not in fractional coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Fractional_to_Cartesian: No atoms are defined");

    Molecule_Record work = molecule;
    const Mat3& m = cell.Cr_Orth_cel;
    const int n = detail::atoms_held(work);
    auto cartesian = [&m](const Vec3& d) {
        Vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = (m[i][0] * d[0] + m[i][1] * d[1]) + m[i][2] * d[2];
        return v;
    };
    if (work.IN_CRYSTAL) {
        if (!work.EULER_SET) {
            Rotation_ZYZ_Angles(work.ANGLE_KIND, work.ORIENT, work.EULER);
            work.EULER_SET = true;
        }
        const Mat3& r = work.EULER;
        const Vec3& c = work.CENTRE;
        for (int k = 0; k < n; ++k) {
            Vec3& x = work.I_COOR[static_cast<std::size_t>(k)];
            const Vec3 v = cartesian({x[0] - c[0], x[1] - c[1], x[2] - c[2]});
            for (int j = 0; j < 3; ++j) x[j] = (r[0][j] * v[0] + r[1][j] * v[1]) + r[2][j] * v[2];
        }
    } else {
        for (int k = 0; k < n; ++k) {
            Vec3& x = work.I_COOR[static_cast<std::size_t>(k)];
            x = cartesian(x);
        }
        // The frame of atoms 1 to 3; a molecule without such a frame is refused here rather
        // than given undefined coordinates.
        Fix_Orient_Cartesian(work);
        if (Err_Molec) return;
    }
    work.COORD_KIND.assign(1, 'C');
    deliver(work, molecule, output);
}

void Fractional_to_Zmatrix(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    Clear_Mol_Error();
    if (molecule.COORD_KIND != "F")
        return Set_Molecule_Error("Error in Fractional_to_Zmatrix: the input molecule is not in Fractional coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Fractional_to_Zmatrix: No atoms are defined");

    // The steps report which of them failed, not why.
    Molecule_Record work = molecule;
    Fractional_to_Cartesian(work, cell);
    if (Err_Molec) return Set_Molecule_Error("Error in Fractional_to_Zmatrix: Intermediate procedure fail (I)!");
    Cartesian_to_Zmatrix(work, nullptr, &cell);
    if (Err_Molec) return Set_Molecule_Error("Error in Fractional_to_Zmatrix: Intermediate procedure fail (II)!");
    deliver(work, molecule, output);
}

void Spherical_to_Cartesian(Molecule_Record& molecule, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "S")
        return Set_Molecule_Error("Error in Spherical_to_Cartesian: the input molecule is not in Spherical coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Spherical_to_Cartesian: No atoms are defined");

    using Numeric_Tools::Cos_Deg;
    using Numeric_Tools::Sin_Deg;
    Molecule_Record work = molecule;
    const int n = detail::atoms_held(work);
    for (int k = 0; k < n; ++k) {
        Vec3& x = work.I_COOR[static_cast<std::size_t>(k)];
        const float d = x[0], theta = x[1], phi = x[2];
        x = {(Sin_Deg(theta) * Cos_Deg(phi)) * d, (Sin_Deg(theta) * Sin_Deg(phi)) * d, Cos_Deg(theta) * d};
    }
    work.COORD_KIND.assign(1, 'C');
    deliver(work, molecule, output);
}

void Spherical_to_Zmatrix(Molecule_Record& molecule, Molecule_Record* output, const Cell_Type* cell) {
    output = separate_output(molecule, output);
    Clear_Mol_Error();
    if (molecule.COORD_KIND != "S")
        return Set_Molecule_Error("Error in Spherical_to_ZMatrix: the input molecule is not in Spherical coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Spherical_to_ZMatrix: No atoms are defined");

    Molecule_Record work = molecule;
    Spherical_to_Cartesian(work);
    // Cannot happen after the two checks above; kept so that a failing step never delivers.
    if (Err_Molec) return Set_Molecule_Error("Error in Spherical_to_Zmatrix: Intermediate procedure fail (I)!");
    Cartesian_to_Zmatrix(work, nullptr, cell);
    if (Err_Molec) return Set_Molecule_Error("Error in Spherical_to_Zmatrix: Intermediate procedure fail (II)!");
    deliver(work, molecule, output);
}

}  // namespace Molecule_Tools
