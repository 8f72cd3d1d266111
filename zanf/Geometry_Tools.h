// Geometry_Tools: distances, bond and torsion angles with their standard deviations, the
// coordination record and its neighbour searches, the distance and angle report (with its
// restraints file and CIF geometry loops), rotation matrices, angle and coordinate
// reductions, point sets and the diffractometer angles of orthogonal matrices.
//
// Matrices are 3x3 single reals held by rows (M[i-1][j-1] is element (i, j)); angles are in
// degrees unless a code says otherwise. All arithmetic is single precision unless a routine
// says otherwise. The design's 1-based arrays are 0-based containers here, except where an
// accessor takes the design's 1-based indices (the coordination record).
//
// Module state (single-threaded program): the error state Geom_Error_Flag /
// Geom_Error_Message (cleared by Clear_Geom_Error, Angle_With_Sigma, Torsion_With_Sigma,
// Search_Distances_Angles, Distance_Angle_Report and P1_dist; set by those that can fail and
// by Get_PhiTheChi, Get_OmegaChiPhi and Change_Setting_SG), and the one Coordination_Record,
// named coordination.
//
// Code: measurements in Geometry_Tools/Measure.cpp; rotation matrices, reductions and point
// sets in Geometry_Tools/Matrices.cpp; the coordination record and Search_Distances_Angles
// in Geometry_Tools/Coordination.cpp; Distance_Angle_Report in Geometry_Tools/Report.cpp
// and its restraints file and CIF loops in Geometry_Tools/Restraints.cpp; the error state in
// Geometry_Tools/Geometry_Tools.cpp; the rotation-axis and orientation routines in
// Geometry_Tools/Orientation.cpp; P1_dist and Write_Distance_Listing in Geometry_Tools/P1.cpp;
// Change_Setting_SG in Geometry_Tools/Setting.cpp; Set_Point_Orbits and the coordination
// searches in Geometry_Tools/Orbits.cpp; Points_In_New_Cell in Geometry_Tools/NewCell.cpp.
//
// Distances, angles, coordination, distance report, rotations.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace Geometry_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

inline constexpr std::size_t Geom_Error_Message_Length = 150;
inline bool Geom_Error_Flag = false;
inline std::string Geom_Error_Message = std::string(Geom_Error_Message_Length, ' ');

inline constexpr std::string_view OMEGACHIPHI_NOT_ORTHOGONAL_MESSAGE =
    " Error in Get_OmegaChiPhi ... the input matrix is not orthogonal! ";

inline constexpr std::string_view ZERO_DISTANCE_MESSAGE = "Some of the distances between atoms are zero! ";
inline constexpr std::string_view TORSION_PROBLEM_MESSAGE = "Problem in Torsion and Sigma routine!. Please check!";
inline constexpr std::string_view TOO_MANY_DISTANCES_MESSAGE = " => Too many distances around atom: ";
// The columns of the distance with its uncertainty in a line of the distance listing, from
// column 34: wide enough for the longest text SetNum_Std makes of a distance below 1000 A
// (nine decimals for an uncertainty down to 1e-8, two digits of it, the sign blank), so that
// no line holds a cut value. The position, the translation and the operator text follow it.
inline constexpr int DISTANCE_VALUE_WIDTH = 18;
// The bond angles of one atom are listed for at most this many neighbours within the angle
// limit (11,175 angles): beyond it (a tiny cell or a long limit, where the pairs grow with the
// square of the neighbours) the block holds ANGLE_NEIGHBOURS_MESSAGE and the atom's label.
inline constexpr int MAX_ANGLE_NEIGHBOURS = 150;
inline constexpr std::string_view ANGLE_NEIGHBOURS_MESSAGE =
    " => Too many neighbours for bond angles (max=150), no angle listed around atom: ";
inline constexpr std::string_view RESTRAINTS_OPEN_MESSAGE = " => The restraints file could not be opened: ";
inline constexpr std::string_view RESTRAINTS_WRITE_MESSAGE = " => The restraints file could not be written: ";

// Geom_Error_Flag false, Geom_Error_Message blank.
void Clear_Geom_Error();
// Geom_Error_Flag true with the message, cut or blank-padded to 150 characters.
void set_geom_error(std::string_view message);

using Cell_Type = CellMetrics_Tools::Cell_Type;
using Deriv_Orth = CellMetrics_Tools::Deriv_Orth;  // D[k][i][j] = d Cr_Orth_cel(i, j) / d p_k
using Rot3 = Vector3D_Tools::Matrix3<int>;
using DVec3 = Vector3D_Tools::Vector3<double>;

// ---------------------------------------------------------------------------------------
// Measurements. None allocates or writes; only Angle_With_Sigma and Torsion_With_Sigma touch
// the error state (they clear it first).

// Torsion p1-p2-p3-p4 of Cartesian points in degrees, in [-180, 180]. Positive when
// b1 . (b2 x b3) < 0 (b1 = p2 - p1, ...): the opposite of the IUPAC sign, as the Z-matrix
// builder expects; planar trans gives -180. Three consecutive points on a line (a normal
// shorter than 1e-5) give 0.
float Torsion_Of_Points(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4);
// The same from the three bond vectors q1 = p2 - p1, q2 = p3 - p2, q3 = p4 - p3.
float Torsion_Of_Vectors(const Vec3& q1, const Vec3& q2, const Vec3& q3);

// Angle in degrees between u and v, with the metric g (n x n, held by rows) when given. A
// vector of (metric) length below 1e-5 gives 0, and so do vectors of different lengths or a
// metric that is not n x n.
float Angle_Between_Vectors(std::span<const float> u, std::span<const float> v,
                            std::optional<std::span<const float>> g = std::nullopt);
float Angle_Between_Vectors(std::span<const int> u, std::span<const int> v,
                            std::optional<std::span<const float>> g = std::nullopt);

// |Cr_Orth_cel . (x2 - x1)|; the double form widens the matrix and works in double.
float Distance_Fractional(const Vec3& x1, const Vec3& x2, const Cell_Type& cell);
double Distance_Fractional(const DVec3& x1, const DVec3& x2, const Cell_Type& cell);

// Distance of two points: Cartesian when the code is absent, "C" or "c"; spherical
// (r, theta, phi in degrees) for "S" or "s"; 0 for any other code (one character, exact).
float Point_Distance(const Vec3& p1, const Vec3& p2, std::optional<std::string_view> code = std::nullopt);

// d = |M dx| and its standard deviation from the coordinate deviations s1, s2 and the cell
// deviations, with D the derivatives of the cell's own Cr_Orth_cel (Get_Deriv_Orth_Cell).
// Two coincident points give d = 0 and sigma 0.
void Distance_With_Sigma(const Cell_Type& cell, const Deriv_Orth& D, const Vec3& x1, const Vec3& x2,
                         const Vec3& s1, const Vec3& s2, float& d, float& sigma);
// Bond angle x1-x2-x3 (vertex x2) from the three distances, with the design's independent-
// distance deviation formula. A distance of at most 0.0001 gives 0, 0 and ZERO_DISTANCE_MESSAGE.
void Angle_With_Sigma(const Cell_Type& cell, const Deriv_Orth& D, const Vec3& x1, const Vec3& x2, const Vec3& x3,
                      const Vec3& s1, const Vec3& s2, const Vec3& s3, float& angle, float& sigma);
// Torsion x1-x2-x3-x4 with the IUPAC sign and its deviation (cell deviations not used).
// Failures give 0, 0 and ZERO_DISTANCE_MESSAGE or TORSION_PROBLEM_MESSAGE.
void Torsion_With_Sigma(const Cell_Type& cell, const Vec3& x1, const Vec3& x2, const Vec3& x3, const Vec3& x4,
                        const Vec3& s1, const Vec3& s2, const Vec3& s3, const Vec3& s4, float& tau,
                        float& sigma);
// x' = R x + t with s'_i = sqrt(sum_j R_ij^2 s_j^2), or, from a variance-covariance matrix V,
// s'_i = sqrt(sum_jk R_ij R_ik V_jk) (0 when rounding makes that sum negative).
void Transform_Point_Sigma(const Rot3& R, const Vec3& t, const Vec3& x, const Vec3& s, Vec3& xp, Vec3& sp);
void Transform_Point_Sigma(const Rot3& R, const Vec3& t, const Vec3& x, const Mat3& V, Vec3& xp, Vec3& sp);

// ---------------------------------------------------------------------------------------
// Rotation matrices, reductions and point sets. Angles in radians unless the code's first
// character is "D" or "d". No error state.

Mat3 Euler_Rotation_Matrix(float a1, float a2, float a3, std::optional<std::string_view> code = std::nullopt);
Mat3 Rotation_Matrix_X(float a, std::optional<std::string_view> code = std::nullopt);
Mat3 Rotation_Matrix_Y(float a, std::optional<std::string_view> code = std::nullopt);
Mat3 Rotation_Matrix_Z(float a, std::optional<std::string_view> code = std::nullopt);
// fmod(x + 6 pi, 2 pi) in double, less 2 pi when above pi: (-pi, pi] for x > -6 pi.
float Reduce_Angle_Rad(float x);
std::vector<float> Reduce_Angle_Rad(std::span<const float> x);
// (x + 10) - trunc(x + 10), the shift made in single precision.
float Reduce_Fraction(float x);
std::vector<float> Reduce_Fraction(std::span<const float> x);

inline constexpr std::size_t Point_Name_Length = 20;
// Named points in fractional coordinates. An array is absent when empty; its size, once
// made, is the capacity.
struct Point_Set {
    int POINT_COUNT = 0;
    std::vector<std::string> POINT_NAME;  // 20 characters each, blank-padded
    std::vector<int> POINT_TAG;
    std::vector<Vec3> POINT_X;
};
// n <= 0: status 1, nothing changed. Otherwise makes the absent arrays for n points (present
// ones keep their size), blanks the names, zeroes tags, coordinates and POINT_COUNT; status 0,
// or nonzero when an array could not be made (it stays absent).
void Make_Point_Set(int n, Point_Set& points, int& status);
// Releases the three arrays; POINT_COUNT is left as it is.
void Free_Point_Set(Point_Set& points);

// ---------------------------------------------------------------------------------------
// The coordination record: per atom, its neighbours in search order. The lists are stored
// compactly (each atom's list holds what the search found), and read through accessors with
// the design's 1-based (slot, atom) indices that give 0 for an empty slot, so that a large
// capacity reserves nothing.

struct Neighbour_Slot {
    int atom = 0;         // N_COOATM
    int symop = 0;        // N_SYMOP (0 when the search does not fill it)
    float dist = 0.0f;    // DIST
    float sigma = 0.0f;   // DIST_SIGMA (0 when the search does not fill it)
    Vec3 transl{};        // TRANSL
    bool operator==(const Neighbour_Slot&) const = default;
};

struct Coordination_Record {
    int ATOM_COUNT = 0;
    int MAX_COOR = 0;
    std::vector<int> COORD_NUM;                       // ATOM_COUNT entries
    std::vector<std::vector<Neighbour_Slot>> slots;   // per atom, at most MAX_COOR slots

    int N_COOATM(int slot, int atom) const { return at(slot, atom).atom; }
    int N_SYMOP(int slot, int atom) const { return at(slot, atom).symop; }
    float DIST(int slot, int atom) const { return at(slot, atom).dist; }
    float DIST_SIGMA(int slot, int atom) const { return at(slot, atom).sigma; }
    float TRANSL(int component, int slot, int atom) const {
        return component >= 1 && component <= 3 ? at(slot, atom).transl[component - 1] : 0.0f;
    }
    // The stored slot (1-based), or an all-zero one.
    const Neighbour_Slot& at(int slot, int atom) const;
};
inline Coordination_Record coordination;

// Sizes the record anew for atom_count atoms and returns the capacity: the larger of
// atom_count x operator_count (32-bit) and trunc((dmax/0.4)^3). Every list is empty and
// every COORD_NUM 0. Does not touch the error state.
void Make_Coordination(int atom_count, int operator_count, float dmax, int& capacity);
// Empties the record: ATOM_COUNT = MAX_COOR = 0.
void Free_Coordination();

using Atom_Set = Atom_Tools::Atom_Set;
using SpaceGroup_Record = SpaceGroup_Tools::SpaceGroup_Record;

// Every neighbour within dmax of every atom under the reduced operators (twice as many with
// a centre at the origin) and the centring vectors, in the order atom, operator,
// translation t1, t2, t3, centring vector; TRANSL includes the centring vector, N_SYMOP and
// DIST_SIGMA stay 0. With a positive unit, the distance listing (and the angle listing when
// dangl > 0.001) is written to it; two neighbours on one site form no angle. More than
// MAX_COOR neighbours of one atom: the error state names it (5-character label), earlier
// atoms keep their lists, the rest have none.
void Search_Distances_Angles(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& group,
                             const Atom_Set& atoms, std::optional<int> unit = std::nullopt);

// Every neighbour within dmax under all m operators of the group, with distances and their
// standard deviations; the report on report_unit (> 0) with angles when dangl > 0.001; the
// restraints file (on restraints_unit, created anew under the name restraints_file or
// "ZANF_Restraints.tpcr", written whole: one that cannot be opened sets RESTRAINTS_OPEN_MESSAGE
// + name + " (cause)" and the rest is done without it, one whose write fails sets
// RESTRAINTS_WRITE_MESSAGE + name + " (cause)" and leaves an earlier file as it was) and the CIF blocks (on the open cif_unit, labels written in full
// as CIF values) when asked. Every restraint and loop entry is kept. The neighbour's
// coordinate deviations are transformed by its operator. The cell-parameter part of the
// deviations uses the derivatives of the cell's own frame ("AC" or "CA"; the "AC" matrix for
// the other frames). Translations are searched as far as the box reaches, however far the
// coordinates lie from the cell. The capacity failure (as for Search_Distances_Angles, with
// the 6-character short label) ends the call at once: no summary or loops, and the unfinished
// restraints file is dropped (an earlier file stays as it was). With angle_dmin, a neighbour
// nearer than it forms no angle: the angles are those of the bonds of one distance range.
void Distance_Angle_Report(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& group,
                           const Atom_Set& atoms, std::optional<int> report_unit = std::nullopt,
                           std::optional<int> restraints_unit = std::nullopt,
                           std::optional<int> cif_unit = std::nullopt,
                           std::optional<std::string_view> restraints_file = std::nullopt,
                           std::optional<float> restraint_dmax = std::nullopt,
                           std::optional<float> restraint_min_angle = std::nullopt,
                           std::optional<float> angle_dmin = std::nullopt);

// ---------------------------------------------------------------------------------------
// Rotation matrices and orientation angles (Geometry_Tools/Orientation.cpp). Nothing here
// allocates or writes; only Get_PhiTheChi and Get_OmegaChiPhi touch the error state, and
// only to set it.

// Rx(a1) . Ry(a2) . Rz(a3) (angles in degrees), each a right-handed rotation about a fixed
// Cartesian axis.
void Rotation_XYZ_Angles(const Vec3& angles, Mat3& matrix);

// The angle (0..180 degrees) of a rotation matrix and its axis, not normalised: for the
// right-handed rotation by a about the unit vector n (0 < a < 180) the axis is 2 sin(a) n, so
// that the axis and angle rebuild the matrix; for a half turn (within 0.001) a vector of
// length sqrt(2) along the axis, its largest component positive.
void Rotation_Axis_Angle(const Mat3& matrix, Vec3& axis, float& angle);

// The matrix that turns u onto the direction of v: the right-handed rotation about u x v
// (axis u x v, not normalised, and the angle in degrees); the identity for parallel vectors
// and for a zero u or v (axis and angle 0); for opposite vectors a half turn about a unit
// axis normal to u (u x e, e the Cartesian axis of u's smallest component), angle 180.
void Vector_Alignment_Matrix(const Vec3& u, const Vec3& v, Mat3& rotation, Vec3* axis = nullptr,
                             float* angle = nullptr);

inline constexpr std::string_view PHITHECHI_NOT_ORTHOGONAL_MESSAGE =
    " Error in Get_PhiTheChi ... the input matrix is not orthogonal! ";

// phi, theta, chi with M = Rz(phi) . Ry(theta) . Rz(chi), theta in [0, pi], phi and chi in
// (-pi, pi]; for theta 0 or pi (M33 within 1e-5 of +-1) phi = 0 and chi carries the whole
// turn about z, with its sign. Degrees when code is "D" or "d", otherwise radians. A matrix
// that is not orthogonal (sum of |M^T M - I| above 5e-5) sets the error state and leaves the
// angles unchanged.
void Get_PhiTheChi(const Mat3& M, float& phi, float& theta, float& chi,
                   std::optional<std::string_view> code = std::nullopt);

// omega, chi, phi with M = Omega(omega) . X(chi) . Phi(phi) (the four-circle matrices: Omega and
// Phi by rows (cos, sin, 0), (-sin, cos, 0), (0, 0, 1); X by rows (cos, 0, sin), (0, 1, 0),
// (-sin, 0, cos)); chi in [0, pi]. Degrees when code is "D" or "d", otherwise radians. A
// matrix that is not orthogonal (sum of |M^T M - I| above 5e-5) sets the error state and
// leaves the angles unchanged.
void Get_OmegaChiPhi(const Mat3& M, float& omega, float& chi, float& phi,
                     std::optional<std::string_view> code = std::nullopt);

// The orthonormal frame on three fractional points (orth: the cell's Cr_Orth_cel): z from p3
// towards p1, x in the plane of the points on the side of p2, y completing a right-handed
// frame; frame holds the axes as columns (Cartesian = frame . frame coordinates), and its
// angles come from Get_PhiTheChi with the code. Coincident or collinear points give the
// identity frame and zero angles.
void get_euler_from_fract(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Mat3& orth, float& phi,
                          float& theta, float& chi, Mat3* frame = nullptr,
                          std::optional<std::string_view> code = std::nullopt);

// ---------------------------------------------------------------------------------------
// P1 distances and distance listings (Geometry_Tools/P1.cpp).

// The neighbours within dmax of every entry of a cell's atom list under lattice translations
// (-n..n per axis, n = nint(dmax / length) + 3) and the group's centring vectors only, into
// the record's neighbour slots (at most 3 nint(0.74048 (dmax/1.1)^3) and the slots the record
// holds per entry), with the list of distinct distances (a distance within 0.001 of an entry
// whose pair text matches the two 6-character labels is not added again; the list grows with
// the record). Clears the error state first; too many neighbours of one entry set
// "Too many connected atoms! in sub. P1_dist" and end the call at once (that entry's count
// and the distinct count keep their old values). With a positive unit, the distance listing
// and the neighbouring matrix are written to it.
void P1_dist(float dmax, const Cell_Type& cell, const SpaceGroup_Record& group, Atom_Tools::Cell_Atoms_Record& atoms,
             std::optional<int> unit = std::nullopt);

// The distance listing of the atom list under the reduced operators (twice as many with a
// centre at the origin, whose operators are listed first) and the centring vectors, over
// every translation the box test can pass. Stores nothing; no error state.
void Write_Distance_Listing(int unit, float dmax, const Cell_Type& cell, const SpaceGroup_Record& group,
                            const Atom_Set& atoms);

// ---------------------------------------------------------------------------------------
// Setting change of an atom list (Geometry_Tools/Setting.cpp).

// The independent atoms, in the setting given by the matrix and the origin shift (the new
// origin in old fractional coordinates), of the structure whose sites list every position in
// the old conventional cell. The rows of the matrix are the new basis vectors, its columns
// when the convention's first two characters are "IT" or "it". A larger cell is completed by
// lattice translations; each site's positions are split into orbits of the group: the first
// keeps the site's base label (its first label up to the first "_"), the others get the base
// label and a letter a..z (again from a after z); multiplicity from Point_Orbit, occupancy
// multiplicity / general multiplicity. A site without positions is skipped. With debug given
// (whatever its value) the listing "similar_debug.lis" is written anew, whole: one that cannot
// be written keeps an earlier listing and, when nothing else was reported, sets " Error writing
// the file: similar_debug.lis (cause)". The error state is set, never cleared: a singular
// matrix (no listing) or no working capacity leave atoms empty.
void Change_Setting_SG(const SpaceGroup_Record& group, const Atom_Tools::Site_Orbit_Set& sites, const Mat3& matrix,
                       const Vec3& origin, Atom_Set& atoms, std::optional<std::string_view> convention = std::nullopt,
                       std::optional<bool> debug = std::nullopt);

// ---------------------------------------------------------------------------------------
// Point orbits and coordination searches (Geometry_Tools/Orbits.cpp). No listing.

// POINT_TAG (all of it) receives orbit numbers 1, 2, ... in the order of each orbit's first
// point: points that are images of one another under the group's operators, up to a lattice
// vector of its lattice letter, share one. Other tags 0.
void Set_Point_Orbits(const SpaceGroup_Record& group, Point_Set& points);

// Fills the coordination record (sized beforehand by Make_Coordination for the same atoms)
// with every neighbour within dmax of every atom under every operator of the group and every
// lattice translation that passes the box test: atom, operator, translation and distance per
// slot, in the order atom, operator, t1, t2, t3; DIST_SIGMA and slots past the count are
// left as they were. More neighbours than the capacity (or MAX_COOR) for one atom: the error
// state " => Too many distances around atom: " with its 5-character label; that atom and the
// later ones are left with none.
void Search_Coordination(int capacity, float dmax, const Cell_Type& cell, const SpaceGroup_Record& group,
                         const Atom_Set& atoms);
// The same search, after the record holds a complete one, for atom `atom` (1-based) and for
// every atom that the record listed, or now lists, among its neighbours; the other atoms'
// entries are left as they were. The capacity failure ends the call, that atom left with none.
void Search_Partial_Coordination(int atom, int capacity, float dmax, const Cell_Type& cell,
                                 const SpaceGroup_Record& group, const Atom_Set& atoms);

// ---------------------------------------------------------------------------------------
// Points in a transformed cell (Geometry_Tools/NewCell.cpp).

// Every distinct point of the periodic set of `points` in the new cell whose basis vectors
// are the rows of the matrix (origin: the new origin in old coordinates): x' = (M^T)^-1
// (x - origin) reduced into [0, 1), over the lattice translations that can reach the new cell,
// a point equal to one already kept (modulo integer translations) dropped. Kept point k is
// named after its source: the name without blanks, "_" and k, cut to fit 20 characters.
// new_points' arrays grow when too small; POINT_TAG of the kept points is not touched.
// singular = 1 for a singular matrix, and the result is left as it was; 0 otherwise.
void Points_In_New_Cell(const Mat3& matrix, const Vec3& origin, const Point_Set& points, Point_Set& new_points,
                        int& singular);

}  // namespace Geometry_Tools
