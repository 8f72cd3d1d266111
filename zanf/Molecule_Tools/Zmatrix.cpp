// Molecule_Tools: internal coordinates of one atom and the Cartesian to Z-matrix conversion.
#include <cmath>
#include <string>

#include "base/Text.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace Molecule_Tools {

namespace {

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

// a / |a|, or the zero vector when |a| is below 1e-5 (an undefined direction).
Vec3 unit(const Vec3& a) {
    const float l = norm(a);
    if (!(l >= 1e-5f)) return {};
    return {a[0] / l, a[1] / l, a[2] / l};
}

// Angle between a and b in degrees; 0 when either has no length.
float bond_angle(const Vec3& a, const Vec3& b) {
    const float la = norm(a), lb = norm(b);
    if (!(la > 0.0f) || !(lb > 0.0f)) return 0.0f;
    return Numeric_Tools::Arc_Cos_Deg(dot(a, b) / (la * lb));
}

float zmatrix_torsion(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const float t = Geometry_Tools::Torsion_Of_Points(p, a, b, c);
    return std::fabs(t + 180.0f) <= 0.001f ? 180.0f : t;
}

void fail(std::string_view why) {
    std::string message = "Error in Cartesian_to_Zmatrix: ";
    message += why;
    Set_Molecule_Error(message);
}

}  // namespace

void Point_From_Internal_Coordinates(const Vec3& internal, Vec3& point, const Vec3& a, const Vec3& b,
                                     const Vec3& c) {
    const float d = internal[0];
    const float ct = Numeric_Tools::Cos_Deg(internal[1]);
    const float st = std::sqrt(std::fabs(1.0f - ct * ct));
    const float cp = Numeric_Tools::Cos_Deg(internal[2]);
    const float u = d * ct;
    const float v = d * st * cp;
    // The side comes from sin(phi), so that phi, phi - 360 and phi + 360 place one atom (files
    // write torsions from 0 to 360 as well as from -180 to 180); taken directly rather than as
    // sqrt|(1 - ct^2) - cp^2 st^2|, it has no cancellation near 0 and 180.
    const float w = d * st * Numeric_Tools::Sin_Deg(internal[2]);

    const Vec3 ab = sub(b, a);
    const Vec3 e1 = unit(ab);
    const Vec3 e3 = unit(Vector3D_Tools::Cross_Product_3D(ab, sub(c, b)));
    const Vec3 e2 = Vector3D_Tools::Cross_Product_3D(e3, e1);
    for (int i = 0; i < 3; ++i) point[i] = a[i] + u * e1[i] + v * e2[i] + w * e3[i];
}

void Internal_Coordinates_Of_Point(Vec3& internal, const Vec3& point, const Vec3& a, const Vec3& b,
                                   const Vec3& c) {
    const Vec3 pa = sub(point, a);
    internal[0] = norm(pa);
    internal[1] = bond_angle(pa, sub(b, a));
    internal[2] = zmatrix_torsion(point, a, b, c);
}

void Cartesian_to_Zmatrix(Molecule_Record& molecule, Molecule_Record* output, const Cell_Type* cell,
                          std::optional<float> Dmin, std::optional<float> Dmax) {
    if (output == &molecule) output = nullptr;  // the output is meant to be another record
    if (output) *output = Molecule_Record{};

    const int n = detail::atoms_held(molecule);
    if (molecule.COORD_KIND != "C") return fail("the input molecule is not in Cartesian coordinates");
    if (n < 1) return fail("Not atoms are defined");
    if (n < 3) return fail("You need at least three atoms");

    if (!molecule.CONN_VALID) {
        Connectivity(molecule, Dmin, Dmax);
        if (Err_Molec) return fail("the connectivity is wrong");
        molecule.CONN_VALID = true;
    }

    const std::vector<Vec3>& r = molecule.I_COOR;
    Molecule_Record copy = molecule;

    copy.I_COOR[0] = {};
    copy.CONN[0] = {};
    copy.CONN[1] = {1, 0, 0};
    copy.I_COOR[1] = {norm(sub(r[1], r[0])), 0.0f, 0.0f};

    if (molecule.CONN[2][0] == 1) {
        copy.CONN[2] = {1, 2, 0};
        copy.I_COOR[2] = {norm(sub(r[2], r[0])), bond_angle(sub(r[2], r[0]), sub(r[1], r[0])), 0.0f};
    } else {
        copy.CONN[2] = {2, 1, 0};
        copy.I_COOR[2] = {norm(sub(r[2], r[1])), bond_angle(sub(r[2], r[1]), sub(r[0], r[1])), 0.0f};
    }

    if (molecule.IN_CRYSTAL) {
        Mat3 e = molecule.EULER;
        if (!molecule.EULER_SET) Rotation_ZYZ_Angles(molecule.ANGLE_KIND, molecule.ORIENT, e);
        const Vec3 e1 = unit(sub(r[1], r[0]));
        const Vec3 nrm = Vector3D_Tools::Cross_Product_3D(e1, sub(r[2], r[0]));
        if (!(norm(nrm) >= 1e-5f)) return fail("the frame atoms are coincident or collinear");
        const Vec3 e3 = unit(nrm);
        const Vec3 e2 = Vector3D_Tools::Cross_Product_3D(e3, e1);
        Mat3 frame{};
        for (int i = 0; i < 3; ++i) {
            frame[i][0] = e1[i];
            frame[i][1] = e2[i];
            frame[i][2] = e3[i];
        }
        copy.EULER = Vector3D_Tools::mat_product(e, frame);
        copy.EULER_SET = true;
        float phi = copy.ORIENT[0], theta = copy.ORIENT[1], chi = copy.ORIENT[2];
        Geometry_Tools::Get_PhiTheChi(copy.EULER, phi, theta, chi, "D");
        copy.ORIENT = {phi, theta, chi};
        if (cell) {
            // Atom 1 sits at Centre + Orth_Cr_cel . (E . r1) before the change of frame; the
            // new origin of the molecule is there, so the centre moves by that much.
            const Vec3 shift = Vector3D_Tools::mat_vector(cell->Orth_Cr_cel, Vector3D_Tools::mat_vector(e, r[0]));
            for (int i = 0; i < 3; ++i) copy.CENTRE[i] = molecule.CENTRE[i] + shift[i];
        } else if (dot(r[0], r[0]) > 1e-5f) {
            return fail("First atom not at the origin => a cell has to be provided ");
        }
    }

    for (int k = 4; k <= n; ++k) {
        const IVec3& ref = molecule.CONN[static_cast<std::size_t>(k - 1)];
        for (int x : ref)
            if (x < 1 || x > n) {
                std::string why = "the connectivity is wrong for atom: ";
                why += base::pad(molecule.ATNAME[static_cast<std::size_t>(k - 1)], At_Name_Length);
                return fail(why);
            }
        Internal_Coordinates_Of_Point(copy.I_COOR[static_cast<std::size_t>(k - 1)], r[static_cast<std::size_t>(k - 1)],
                                      r[static_cast<std::size_t>(ref[0] - 1)], r[static_cast<std::size_t>(ref[1] - 1)],
                                      r[static_cast<std::size_t>(ref[2] - 1)]);
    }

    copy.COORD_KIND.assign(1, 'Z');
    if (output)
        *output = std::move(copy);
    else
        molecule = std::move(copy);
}

}  // namespace Molecule_Tools
