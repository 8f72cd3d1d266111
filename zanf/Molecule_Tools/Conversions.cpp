// Molecule_Tools: conversions of a molecule between Cartesian, fractional, spherical and
// Z-matrix coordinates (Cartesian to Z-matrix lives in Zmatrix.cpp).
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "base/Text.h"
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

// ---- Cartesian to spherical and fractional ---------------------------------------------------

void Cartesian_to_Spherical(Molecule_Record& molecule, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "C")
        return Set_Molecule_Error("Error in Cartesian_to_Spherical: the input molecule is not in Cartesian coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Cartesian_to_Spherical: No atoms are defined");

    Molecule_Record work = molecule;
    const int n = detail::atoms_held(work);
    for (int k = 0; k < n; ++k) {
        Vec3& x = work.I_COOR[static_cast<std::size_t>(k)];
        float r = 0, theta = 0, phi = 0;
        Vector3D_Tools::Vector_To_Spherical(x, r, theta, phi, "D");
        x = {r, theta, phi};
    }
    work.COORD_KIND.assign(1, 'S');
    deliver(work, molecule, output);
}

void Cartesian_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "C")
        return Set_Molecule_Error("Error in Cartesian_to_Fractional: the input molecule is not in Cartesian coordinates");
    if (molecule.ATOM_COUNT <= 0)
        return Set_Molecule_Error("Error in Cartesian_to_Fractional: No atoms are defined on molecule variable");
    if (!molecule.IN_CRYSTAL)
        return Set_Molecule_Error("Error in Cartesian_to_Fractional: the input molecule haven't crystal information");

    Molecule_Record work = molecule;
    if (!work.EULER_SET) {
        Rotation_ZYZ_Angles(work.ANGLE_KIND, work.ORIENT, work.EULER);
        work.EULER_SET = true;
    }
    const Mat3& e = work.EULER;
    const Mat3& m = cell.Orth_Cr_cel;
    const Vec3& centre = work.CENTRE;
    const int n = detail::atoms_held(work);
    for (int k = 0; k < n; ++k) {
        Vec3& c = work.I_COOR[static_cast<std::size_t>(k)];
        Vec3 r, f;
        for (int j = 0; j < 3; ++j) r[j] = (e[j][0] * c[0] + e[j][1] * c[1]) + e[j][2] * c[2];
        for (int j = 0; j < 3; ++j) f[j] = (m[j][0] * r[0] + m[j][1] * r[1]) + m[j][2] * r[2];
        for (int j = 0; j < 3; ++j) c[j] = centre[j] + f[j];
    }
    work.COORD_KIND.assign(1, 'F');
    deliver(work, molecule, output);
}

// ---- Chains through Cartesian coordinates ----------------------------------------------------
// A flag already standing on entry reads as a failure of the first step: the chains never
// clear the error state, and callers that test it clear it first.

void Fractional_to_Spherical(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "F")
        return Set_Molecule_Error("Error in Fractional_to_Spherical: the input molecule is not in Fractional coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Fractional_to_Spherical: No atoms are defined");

    Molecule_Record work = molecule;
    Fractional_to_Cartesian(work, cell);
    if (Err_Molec) return Set_Molecule_Error("Error in Fractional_to_Spherical: Intermediate procedure fail (I)!");
    Cartesian_to_Spherical(work);
    if (Err_Molec) return Set_Molecule_Error("Error in Fractional_to_Spherical: Intermediate procedure fail (II)!");
    deliver(work, molecule, output);
}

void Spherical_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "S")
        return Set_Molecule_Error("Error in Spherical_to_Fractional: the input molecule is not in Spherical coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Spherical_to_Fractional: No atoms are defined");

    Molecule_Record work = molecule;
    Spherical_to_Cartesian(work);
    if (Err_Molec) return Set_Molecule_Error("Error in Spherical_to_Fractional: Intermediate procedure fail (I)!");
    Cartesian_to_Fractional(work, cell);
    if (Err_Molec) return Set_Molecule_Error("Error in Spherical_to_Fractional: Intermediate procedure fail (II)!");
    deliver(work, molecule, output);
}

// ---- Z-matrix to Cartesian -------------------------------------------------------------------

namespace {

float length(const Vec3& v) { return std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]); }

Vec3 difference(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Places the atoms of a Z-matrix molecule in its own frame (atom 1 at the origin, atom 2 on
// +x, atom 3 in the xy plane), each further atom from its internal coordinates by
// Point_From_Internal_Coordinates, and marks it "C". Atoms from the fourth on with a reference
// that names no atom of the molecule (0, negative or too large) keep their three values.
// False, with the error state set and the molecule half placed, when the reference atoms of
// some atom coincide or lie on one line: its frame is undefined.
bool place_zmatrix(Molecule_Record& w) {
    using Numeric_Tools::Cos_Deg;
    using Numeric_Tools::Sin_Deg;
    const int n = detail::atoms_held(w);
    auto& p = w.I_COOR;
    p[0] = {0.0f, 0.0f, 0.0f};
    w.CONN[0] = {0, 0, 0};
    if (n >= 2) {
        p[1] = {p[1][0], 0.0f, 0.0f};
        w.CONN[1] = {1, 0, 0};
    }
    if (n >= 3) {
        const float d = p[2][0], a = p[2][1];
        if (w.CONN[2][0] == 1) {
            w.CONN[2] = {1, 2, 0};
            p[2] = {d * Cos_Deg(a), d * Sin_Deg(a), 0.0f};
        } else {
            w.CONN[2] = {2, 1, 0};
            const float b = 180.0f - a;
            p[2] = {p[1][0] + d * Cos_Deg(b), d * Sin_Deg(b), 0.0f};
        }
    }
    for (int t = 4; t <= n; ++t) {
        const IVec3& refs = w.CONN[static_cast<std::size_t>(t - 1)];
        bool usable = true;
        for (int r : refs) usable = usable && r >= 1 && r <= n;
        if (!usable) continue;
        Vec3& x = p[static_cast<std::size_t>(t - 1)];
        const Vec3 A = p[static_cast<std::size_t>(refs[0] - 1)];
        const Vec3 B = p[static_cast<std::size_t>(refs[1] - 1)];
        const Vec3 C = p[static_cast<std::size_t>(refs[2] - 1)];
        const Vec3 v = difference(B, A);
        const Vec3 bc = difference(C, B);
        const float lv = length(v);
        const float lc = length(Vector3D_Tools::Cross_Product_3D(v, bc));
        if (!(lv >= 1.0e-5f) || !(lc > 1.0e-5f * lv * length(bc))) {
            Set_Molecule_Error("Error in Zmatrix_to_Cartesian: the reference atoms of atom " +
                               base::trim(w.ATNAME[static_cast<std::size_t>(t - 1)]) + " lie on one line");
            return false;
        }
        const Vec3 internal = x;
        Point_From_Internal_Coordinates(internal, x, A, B, C);
    }
    w.COORD_KIND.assign(1, 'C');
    return true;
}

}  // namespace

void Zmatrix_to_Cartesian(Molecule_Record& molecule, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "Z")
        return Set_Molecule_Error("Error in Zmatrix_to_Cartesian: the input molecule is not a Z-matrix");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Zmatrix_to_Cartesian: Not atoms are defined");

    Molecule_Record work = molecule;
    if (!place_zmatrix(work)) return;
    deliver(work, molecule, output);
}

void Zmatrix_to_Spherical(Molecule_Record& molecule, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "Z")
        return Set_Molecule_Error("Error in Zmatrix_to_Spherical: the input molecule is not in Zmatrix coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Zmatrix_to_Spherical: No atoms found");

    Molecule_Record work = molecule;
    Zmatrix_to_Cartesian(work);
    if (Err_Molec) return Set_Molecule_Error("Error in Zmatrix_to_Spherical: Intermediate procedure fail (I)!");
    Cartesian_to_Spherical(work);
    if (Err_Molec) return Set_Molecule_Error("Error in Zmatrix_to_Spherical: Intermediate procedure fail (II)!");
    deliver(work, molecule, output);
}

void Zmatrix_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output) {
    output = separate_output(molecule, output);
    if (molecule.COORD_KIND != "Z")
        return Set_Molecule_Error("Error in Zmatrix_to_Fractional: the input molecule is not in Zmatrix coordinates");
    if (molecule.ATOM_COUNT <= 0) return Set_Molecule_Error("Error in Zmatrix_to_Fractional: No atoms found");

    // The flag is not consulted between or after the steps: a molecule without crystal
    // information comes back in its Cartesian form with the message of the second step. Only
    // an undefined frame, which leaves no sound result at all, stops the chain.
    Molecule_Record work = molecule;
    if (!place_zmatrix(work)) return;
    Cartesian_to_Fractional(work, cell);
    deliver(work, molecule, output);
}

}  // namespace Molecule_Tools
