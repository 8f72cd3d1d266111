// Molecule_Tools: the reference atoms of a molecule and its Cartesian frame.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "zanf/Molecule_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace Molecule_Tools {

namespace {

// Moves the atom at position k to position t (t < k), the atoms t..k-1 shifting up by one,
// in every per-atom array.
void move_atom(Molecule_Record& m, int k, int t) {
    const auto first = static_cast<std::ptrdiff_t>(t - 1), last = static_cast<std::ptrdiff_t>(k);
    auto rotate = [&](auto& v) { std::rotate(v.begin() + first, v.begin() + last - 1, v.begin() + last); };
    rotate(m.ATNAME);
    rotate(m.ATSYMB);
    rotate(m.AT_AUX1);
    rotate(m.AT_AUX2);
    rotate(m.I_COOR);
    rotate(m.I_COOR_CODES);
    rotate(m.I_COOR_ICODES);
    rotate(m.BISO);
    rotate(m.BISO_CODES);
    rotate(m.BISO_ICODES);
    rotate(m.OCC);
    rotate(m.OCC_CODES);
    rotate(m.OCC_ICODES);
    rotate(m.AT_AUX3);
    rotate(m.AT_AUX4);
    rotate(m.AT_AUX5);
    rotate(m.CONN);
    if (!m.CONN_VALID) return;
    // Every reference keeps naming the same atom.
    for (IVec3& c : m.CONN)
        for (int& v : c) {
            if (v == k)
                v = t;
            else if (t <= v && v < k)
                ++v;
        }
}

float length(const Vec3& a) { return std::sqrt((a[0] * a[0] + a[1] * a[1]) + a[2] * a[2]); }
float dot(const Vec3& u, const Vec3& r) { return (u[0] * r[0] + u[1] * r[1]) + u[2] * r[2]; }

}  // namespace

void Fix_Reference(Molecule_Record& molecule, Molecule_Record* output, std::optional<int> N_Origin,
                   std::optional<int> N_X_Axis, std::optional<int> N_XY_Plane) {
    if (output == &molecule) output = nullptr;  // the output is meant to be another record
    if (output) *output = Molecule_Record{};
    int o = N_Origin.value_or(1), x = N_X_Axis.value_or(2), p = N_XY_Plane.value_or(3);
    Clear_Mol_Error();
    if (x == o) return Set_Molecule_Error("The atom defining origin and X axis is the same");
    if (p == o || p == x)
        return Set_Molecule_Error("The atom defining the Plane XY is equal to the origin or that define the X axis");
    // A number that has to move an atom must name one; a number already at its place moves
    // nothing and passes.
    const int n = detail::atoms_held(molecule);
    auto outside = [n](int v, int target) { return v != target && (v < 1 || v > n); };
    if (outside(o, 1) || outside(x, 2) || outside(p, 3))
        return Set_Molecule_Error("Error in Fix_Reference: atom number outside the molecule");

    Molecule_Record work = molecule;
    if (o != 1) {
        move_atom(work, o, 1);
        if (x < o) ++x;
        if (p < o) ++p;
    }
    if (x != 2) {
        move_atom(work, x, 2);
        if (p < x) ++p;
    }
    if (p != 3) move_atom(work, p, 3);

    if (output) {
        Make_Molecule(*output, work.ATOM_COUNT);
        if (output->ATOM_COUNT > 0)
            *output = std::move(work);
        else
            Set_Molecule_Error("Error in Fix_Reference: The optional variable was not dimensioned!");
    } else {
        molecule = std::move(work);
    }
}

void Fix_Orient_Cartesian(Molecule_Record& molecule, Molecule_Record* output, std::optional<int> N_Origin,
                          std::optional<int> N_X_Axis, std::optional<int> N_XY_Plane, Mat3* Axes_Matrix) {
    if (output == &molecule) output = nullptr;  // the output is meant to be another record
    if (output) *output = Molecule_Record{};
    Molecule_Record work;
    Fix_Reference(molecule, &work, N_Origin.value_or(1), N_X_Axis.value_or(2), N_XY_Plane.value_or(3));
    if (Err_Molec) return;

    // The frame needs three atoms, atom 2 away from atom 1 and atom 3 off their line; without
    // them a normalisation meets a zero length.
    const int n = detail::atoms_held(work);
    if (n < 3) return Set_Molecule_Error("Error in Fix_Orient_Cartesian: You need at least three atoms");
    std::vector<Vec3>& r = work.I_COOR;
    const Vec3 origin = r[0];
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < 3; ++j) r[static_cast<std::size_t>(i)][j] -= origin[j];
    r[0] = {0.0f, 0.0f, 0.0f};

    const Vec3 a = r[1], b = r[2];
    const float la = length(a);
    if (!(la >= 1e-5f)) return Set_Molecule_Error("Error in Fix_Orient_Cartesian: the frame atoms are coincident or collinear");
    const Vec3 e1 = {a[0] / la, a[1] / la, a[2] / la};
    const Vec3 t = Vector3D_Tools::Cross_Product_3D(e1, b);
    const float lt = length(t);
    if (!(lt > 1e-5f * length(b)))
        return Set_Molecule_Error("Error in Fix_Orient_Cartesian: the frame atoms are coincident or collinear");
    const Vec3 e3 = {t[0] / lt, t[1] / lt, t[2] / lt};
    const Vec3 e2 = Vector3D_Tools::Cross_Product_3D(e3, e1);

    if (Axes_Matrix)
        for (int i = 0; i < 3; ++i) {
            (*Axes_Matrix)[i][0] = e1[i];
            (*Axes_Matrix)[i][1] = e2[i];
            (*Axes_Matrix)[i][2] = e3[i];
        }
    for (int i = 1; i < n; ++i) {
        Vec3& ri = r[static_cast<std::size_t>(i)];
        ri = {dot(e1, ri), dot(e2, ri), dot(e3, ri)};
    }

    if (output)
        *output = std::move(work);
    else
        molecule = std::move(work);
}

}  // namespace Molecule_Tools
