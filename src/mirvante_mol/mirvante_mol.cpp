#include "src/mirvante_mol.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "zanf/Atom_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Molecule_Tools::Mat3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;

// The action's records. They outlive a call, but every call rebuilds each one before any
// listing or the writer reads it.
Molecule_Record MOLECULE;   // input molecule, then a copy of each section's result
Molecule_Record MOL_FRAC;   // the input molecule, fractional
Molecule_Record MOL_WORK;   // converted in place by the spherical and Cartesian sections
Molecule_Record MOL_SPHER;
Molecule_Record MOL_CART;
Molecule_Record MOL_ZMAT;
Vec3 GEOM_CENTRE{};

// pi squared as six decimals of 3.1415927 squared; B = 8 pi^2 U in single precision.
constexpr float PI_SQUARED = 9.869605f;
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(text); }
void blank_line() { IO_MODULE::WRITE_INFO(""); }
// The line composed in MESSAGE_TEXT, without its trailing blanks.
void send_message() { IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT)); }

void append_F3(const Vec3& v, int w, int d) {
    for (int j = 0; j < 3; ++j) base::append_F(MESSAGE_TEXT, v[j], w, d);
}

Vec3 row_of(const Mat3& m, int r) { return {m[r][0], m[r][1], m[r][2]}; }

// ---- Guards -----------------------------------------------------------------------------

Vec3 times(const Mat3& m, const Vec3& v) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = (m[i][0] * v[0] + m[i][1] * v[1]) + m[i][2] * v[2];
    return out;
}

float norm(const Vec3& v) { return std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]); }

// Whether atoms 1 and 2 and the a axis span a frame: atom 2 away from atom 1 and the bond
// not along a. Without one the frame angles are undefined.
bool frame_defined(const Mat3& orth) {
    const Vec3& p3 = ATOM_COORD(1);
    const Vec3& p1 = ATOM_COORD(2);
    const Vec3 z = times(orth, {p1[0] - p3[0], p1[1] - p3[1], p1[2] - p3[2]});
    const Vec3 u = times(orth, {1.0f, 0.0f, 0.0f});
    const float lz = norm(z), lu = norm(u);
    if (lz < 1e-5f || lu < 1e-5f) return false;
    const Vec3 zn{z[0] / lz, z[1] / lz, z[2] / lz}, un{u[0] / lu, u[1] / lu, u[2] / lu};
    const Vec3 y{zn[1] * un[2] - zn[2] * un[1], zn[2] * un[0] - zn[0] * un[2], zn[0] * un[1] - zn[1] * un[0]};
    return norm(y) > 1e-5f;
}

// Refuses, with its one message and before anything changes, a model the action cannot
// place: fewer than two atoms, no cell, or no frame on atoms 1 and 2.
bool refused() {
    if (NB_ATOM < 2) {
        IO_MODULE::REFUSE("  !! CREATE_FHZ needs at least two atoms !!");
        return true;
    }
    const Mat3& orth = LIBRARY_CELL.Cr_Orth_cel;
    bool zero = true;
    for (const auto& row : orth)
        for (float v : row) zero = zero && v == 0.0f;
    if (!KEYWORD_CELL || zero) {
        IO_MODULE::REFUSE(" ! Please first enter cell parameters !");
        return true;
    }
    if (!frame_defined(orth)) {
        IO_MODULE::REFUSE("  !! CREATE_FHZ: atoms 1 and 2 give no frame (same place, or on a line along a) !!");
        return true;
    }
    return false;
}

// ---- Lines shared by the listings ------------------------------------------------------

void centre_line(const Molecule_Record& m) {
    MESSAGE_TEXT = base::pad("    . Fractional coordinates of centre:", 46);
    append_F3(m.CENTRE, 11, 5);
    send_message();
}

void orientation_line(const Molecule_Record& m) {
    MESSAGE_TEXT = base::pad("    . Orientation POLAR angles (PHI,THE,CHI):", 46);
    append_F3(m.ORIENT, 11, 5);
    MESSAGE_TEXT += " (radians:";
    for (int j = 0; j < 3; ++j)
        base::append_F(MESSAGE_TEXT, static_cast<double>(m.ORIENT[j]) * DEGREES_TO_RADIANS, 9, 5);
    MESSAGE_TEXT += ")";
    send_message();
}

// The atom table of a molecule: name (8), symbol (4), coordinates, references, B, occupancy.
void atom_lines(const Molecule_Record& m) {
    const int n = Molecule_Tools::detail::atoms_held(m);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        MESSAGE_TEXT.assign(3, ' ');
        MESSAGE_TEXT += base::pad(m.ATNAME[k], 8);
        MESSAGE_TEXT += base::pad(m.ATSYMB[k], 4);
        append_F3(m.I_COOR[k], 12, 5);
        for (int j = 0; j < 3; ++j) base::append_I(MESSAGE_TEXT, m.CONN[k][j], 4);
        base::append_F(MESSAGE_TEXT, m.BISO[k], 12, 5);
        base::append_F(MESSAGE_TEXT, m.OCC[k], 12, 5);
        send_message();
    }
}

void geometrical_centre_line() {
    MESSAGE_TEXT = "  => Geometrical centre of molecule: ";
    append_F3(GEOM_CENTRE, 10, 5);
    send_message();
}

void euler_rows(const Molecule_Record& m) {
    info("  => Euler Matrix of molecule:");
    for (int r = 0; r < 3; ++r) {
        MESSAGE_TEXT.assign(28, ' ');
        append_F3(row_of(m.EULER, r), 10, 5);
        send_message();
    }
}

// ---- Input molecule ----------------------------------------------------------------------

// Atm_list as the work list: NB_ATOM entries (new ones at their defaults), six fields each.
void fill_atom_list() {
    const auto n = static_cast<std::size_t>(NB_ATOM);
    Atm_list.N_ATOMS = NB_ATOM;
    if (Atm_list.ATOM.size() < n) {
        const std::size_t held = Atm_list.ATOM.size();
        Atm_list.ATOM.resize(n);
        for (std::size_t k = held; k < n; ++k) Atom_Tools::Reset_Atom(Atm_list.ATOM[k]);
    }
    for (int i = 1; i <= NB_ATOM; ++i) {
        Atom_Tools::Atom_Record& atom = Atm_list.ATOM[static_cast<std::size_t>(i - 1)];
        atom.LABEL = base::trim(base::cut(ATOM_LABEL(i), 20));
        atom.CHEM_SYMBOL = base::trim(base::cut(ATOM_TYP(i), 2));
        atom.X = ATOM_COORD(i);
        atom.UEQ = ATOM_UEQ(i);
        atom.BISO = (ATOM_UEQ(i) * 8.0f) * PI_SQUARED;
        // The site occupation factor, as the PCR and SHELX writers write it (a typed atom's
        // occupancy too, which ATOM_OCC does not hold under the chemical convention).
        atom.OCC = site_occupation_factor(i);
    }
}

void build_input_molecule() {
    Molecule_Tools::Make_Molecule(MOLECULE, Atm_list.N_ATOMS);
    MOLECULE.COORD_KIND = "F";
    MOLECULE.ANGLE_KIND = "P";
    MOLECULE.TLS_FLAGS = "ISO";
    MOLECULE.IN_CRYSTAL = true;
    Molecule_Tools::Rotation_ZYZ_Angles(MOLECULE.ANGLE_KIND, MOLECULE.ORIENT, MOLECULE.EULER);
    MOLECULE.EULER_SET = true;
    MOLECULE.CONN_VALID = true;
    for (int i = 0; i < MOLECULE.ATOM_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Atom_Tools::Atom_Record& atom = Atm_list.ATOM[k];
        MOLECULE.ATNAME[k] = base::pad(atom.LABEL, Molecule_Tools::At_Name_Length);
        MOLECULE.ATSYMB[k] = base::pad(base::cut(atom.CHEM_SYMBOL, 2), Molecule_Tools::At_Symb_Length);
        MOLECULE.I_COOR[k] = atom.X;
        MOLECULE.CONN[k] = {0, 0, 0};
        MOLECULE.BISO[k] = atom.BISO;
        MOLECULE.OCC[k] = atom.OCC;
    }
}

// The frame through atom 1 (origin), atom 2 (z) and atom 1 plus a (x in that plane), the
// input listing, and the orientation of the molecule from the frame's polar angles.
void input_molecule() {
    fill_atom_list();
    build_input_molecule();

    // The frame's origin, atom 1, is the molecule's centre.
    const Vec3& atom_1 = Atm_list.ATOM[0].X;
    MOLECULE.CENTRE = atom_1;
    const Vec3 P1 = Atm_list.ATOM[1].X;
    const Vec3 P2{atom_1[0] + 1.0f, atom_1[1], atom_1[2]};
    const Vec3 P3 = atom_1;

    const Mat3& orth = LIBRARY_CELL.Cr_Orth_cel;
    float PHI = 0.0f, THETA = 0.0f, CHI = 0.0f;
    Mat3 frame{};
    Geometry_Tools::get_euler_from_fract(P1, P2, P3, orth, PHI, THETA, CHI, &frame, "D");

    info("  => INPUT MOLECULE");
    info("  -----------------");
    blank_line();
    info("  Conversion of Fractional coordinates to internal coordinates given P1,P2,P3");
    info("  z//P1-P3, x within the plane (P1-P3,P2-P3), y completes the direct frame ");
    blank_line();
    info("  => Euler Matrix (get_euler_from_fract)                      Input Points                      Fractional to "
         "Cartesian");
    blank_line();
    const Vec3* points[3] = {&P1, &P2, &P3};
    for (int r = 0; r < 3; ++r) {
        MESSAGE_TEXT.clear();
        for (const Vec3& v : {row_of(frame, r), *points[r], row_of(orth, r)}) {
            MESSAGE_TEXT.append(10, ' ');
            append_F3(v, 10, 5);
        }
        send_message();
    }
    blank_line();

    MOLECULE.ORIENT = {PHI, THETA, CHI};
    Molecule_Tools::Rotation_ZYZ_Angles(MOLECULE.ANGLE_KIND, MOLECULE.ORIENT, MOLECULE.EULER);

    info(" => Type of Molecular description: FRACTIONAL COORDINATES");
    MESSAGE_TEXT = base::pad("    . Number of atoms:", 46);
    base::append_I(MESSAGE_TEXT, MOLECULE.ATOM_COUNT, 3);
    send_message();
    centre_line(MOLECULE);
    orientation_line(MOLECULE);
    blank_line();
    info("   Atom    Type          X            Y           Z  N1  N2  N3        Biso         Occ");
    blank_line();

    // Dummy atoms stay out of the centre, in the sum and in the divisor alike.
    GEOM_CENTRE = {0.0f, 0.0f, 0.0f};
    int summed = 0;
    for (int i = 0; i < MOLECULE.ATOM_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!base::equal_trim(MOLECULE.ATSYMB[k], "DU")) {
            for (int j = 0; j < 3; ++j) GEOM_CENTRE[j] += MOLECULE.I_COOR[k][j];
            ++summed;
        }
    }
    atom_lines(MOLECULE);
    blank_line();
    if (summed > 0)
        for (float& c : GEOM_CENTRE) c /= static_cast<float>(summed);
    geometrical_centre_line();
    euler_rows(MOLECULE);
}

// ---- Output molecules ------------------------------------------------------------------

// The molecule module's message of a failed conversion, or nothing when it succeeded.
struct Outcome {
    bool failed = false;
    std::string message;
};

template <class Conversion>
Outcome converted(Conversion conversion) {
    Molecule_Tools::Clear_Mol_Error();
    conversion();
    Outcome out;
    if (Molecule_Tools::Err_Molec) {
        out.failed = true;
        out.message = base::trim(Molecule_Tools::Err_Molec_Mess);
    }
    return out;
}

void section_title(std::string_view title, const Outcome& outcome) {
    info(title);
    if (outcome.failed) IO_MODULE::REFUSE("  !! " + outcome.message + " !!");
    blank_line();
}

void table_heading(std::string_view heading) {
    blank_line();
    info(heading);
    blank_line();
}

void hand_to_writer(std::string_view file_name, std::string_view code, const Outcome& outcome) {
    // A failed conversion leaves nothing the writer could take (an emptied Z-matrix
    // molecule has no atoms at all).
    if (!FHZ_PCR || outcome.failed) return;
    WRITE_PCR_FHZ(base::trim_view(file_name), code, MOL_FRAC, MOL_SPHER, MOL_CART, MOL_ZMAT);
}

void spherical_section(std::string_view file_name) {
    MOL_FRAC = MOLECULE;
    MOL_WORK = MOL_FRAC;
    const Outcome outcome = converted([] { Molecule_Tools::Fractional_to_Spherical(MOL_WORK, LIBRARY_CELL); });
    MOL_SPHER = MOL_WORK;

    info("  => OUTPUT MOLECULE");
    info("  ------------------");
    blank_line();
    blank_line();
    section_title("   ... Spherical coordinates", outcome);
    // Centre and orientation of the input molecule, still in MOLECULE.
    centre_line(MOLECULE);
    orientation_line(MOLECULE);
    table_heading("   Atom    Type    distance       Theta         Phi  N1  N2  N3        Biso         Occ");
    MOLECULE = MOL_SPHER;
    atom_lines(MOLECULE);
    blank_line();
    geometrical_centre_line();
    euler_rows(MOLECULE);
    hand_to_writer(file_name, "S", outcome);
}

void cartesian_section(std::string_view file_name) {
    MOL_WORK = MOL_SPHER;
    const Outcome outcome = converted([] { Molecule_Tools::Spherical_to_Cartesian(MOL_WORK); });
    MOL_CART = MOL_WORK;
    MOLECULE = MOL_CART;

    blank_line();
    section_title("   ... Cartesian coordinates", outcome);
    centre_line(MOLECULE);
    orientation_line(MOLECULE);
    table_heading("   Atom    Type          XC          YC          ZC  N1  N2  N3        Biso         Occ");
    atom_lines(MOLECULE);
    blank_line();
    geometrical_centre_line();
    euler_rows(MOLECULE);
    hand_to_writer(file_name, "C", outcome);
}

void zmatrix_section(std::string_view file_name) {
    // A fresh connectivity search: the input molecule's CONN entries are all zero.
    MOL_FRAC.CONN_VALID = false;
    const Outcome outcome =
        converted([] { Molecule_Tools::Fractional_to_Zmatrix(MOL_FRAC, LIBRARY_CELL, &MOL_ZMAT); });
    MOLECULE = MOL_ZMAT;

    blank_line();
    section_title("   ... Z-matrix coordinates", outcome);
    centre_line(MOLECULE);
    orientation_line(MOLECULE);
    table_heading("   Atom    Type     distance Bond-Angle Torsion-Ang  N1  N2  N3        Biso         Occ");
    atom_lines(MOLECULE);
    blank_line();
    euler_rows(MOLECULE);
    hand_to_writer(file_name, "Z", outcome);
}

}  // namespace

void CREATE_FHZ_FILE(std::string_view file_name) {
    if (NO_STRUCTURE_READ("CREATE_FHZ") || ATOM_WITHOUT_SPECIES("CREATE_FHZ") || refused()) return;
    input_molecule();
    spherical_section(file_name);
    cartesian_section(file_name);
    zmatrix_section(file_name);
}
