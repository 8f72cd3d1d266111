// The library's crystal-cell record: its set-up, the orthogonalisation matrices of the five
// Cartesian frames, the volume and its uncertainty, the reciprocal cell, the record file of a
// cell, the cell listing, and the conversions that need a cell (Cartesian vectors, the
// displacement-parameter conventions, rotations about an axis, metrics of bases and strain).
//
// Vectors hold a, b, c (or alpha, beta, gamma) in elements [0], [1], [2]; a matrix M is
// held by rows, M[i-1][j-1] being element (i, j) (row i, column j). All reals are single
// precision; angles are in degrees, lengths in angstrom.
//
// Module state (single-threaded program): the error state Err_Cell / Err_Cell_Mess, cleared
// and set by the cell set-up and by the transformation and reduction routines; callers test
// Err_Cell after a set-up and take Err_Cell_Mess as the message.
//
// Transformation matrices: row i holds the i-th new basis vector in terms of the old ones,
// a'_i = sum_j M(i, j) a_j, so that the new metric is M . G . M^T. Cells made by the
// transformation, reduction and lattice routines are set up by Set_Crystal_Cell_NoStd.
// Those routines live in CellMetrics_Tools/Transform.cpp, CellMetrics_Tools/Twofold.cpp,
// CellMetrics_Tools/Niggli.cpp and CellMetrics_Tools/Utilities.cpp.
//
// Cell record, Cartesian frames, reciprocal cell, cell conversions (among them the displacement
// tensor on the crystal axes and on a Cartesian frame, both ways, which the PDB writer and reader
// share), and the one test of six parameters that describe no crystal (`Impossible_Cell`, in
// `Utilities.cpp`).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "zanf/Vector3D_Tools.h"

namespace CellMetrics_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;
// Anisotropic displacement parameters in the order 11, 22, 33, 12, 13, 23.
using Adp6 = std::array<float, 6>;

// One crystal cell: lengths in angstrom, angles in degrees.
struct Cell_Type {
    Vec3 cell{};          // a, b, c
    Vec3 ang{};           // alpha, beta, gamma; an angle given below 1e-5 is stored as 90
    Vec3 cell_std{};      // uncertainties of a, b, c (0 when not given)
    Vec3 ang_std{};       // uncertainties of the angles, degrees (0 when not given)
    Vec3 rcell{};         // a*, b*, c* (1/angstrom)
    Vec3 rang{};          // alpha*, beta*, gamma* (degrees)
    Mat3 GD{};            // direct metric tensor
    Mat3 GR{};            // reciprocal metric tensor
    Mat3 Cr_Orth_cel{};   // crystal to orthonormal: x_Cartesian = Cr_Orth_cel . x_fractional
    Mat3 Orth_Cr_cel{};   // inverse of Cr_Orth_cel
    Mat3 BL_M{};          // Busing-Levy B matrix (x // a*, z // c)
    Mat3 BL_Minv{};       // inverse of BL_M
    float CellVol = 0.0f;      // V (cubic angstrom)
    float CellVol_std = 0.0f;  // uncertainty of V (0 when no uncertainties were given)
    float RCellVol = 0.0f;     // 1/V
    std::string CarType = "  ";  // Cartesian frame code: "CA", "AC", "BC", "BA" or "CB"
};

// Error state of the module.
inline constexpr std::size_t Err_Cell_Mess_Length = 150;
inline bool Err_Cell = false;
inline std::string Err_Cell_Mess(Err_Cell_Mess_Length, ' ');

// The messages of the cell set-up (the leading and trailing blanks belong to them).
inline constexpr std::string_view BAD_CELL_MESSAGE = " Bad cell parameters ";
inline constexpr std::string_view INVALID_CARTYPE_MESSAGE =
    "Invalid CarType in call to Get_Cryst_Orthog_Matrix. Reset to default";

// Err_Cell false, Err_Cell_Mess blank.
void Clear_Cell_Error();

// ---------------------------------------------------------------------------------------
// The cell record.

// Fills the whole record. The uncertainties are taken only when both triples are given
// (nullptr: not given); no frame code (std::nullopt) means "CA". Clears the error state
// first. A set of parameters that closes no cell is refused with BAD_CELL_MESSAGE: a zero
// length (the orthogonalisation matrix is singular), angles for which
// 1 - cos^2(alpha) - cos^2(beta) - cos^2(gamma) + 2 cos(alpha) cos(beta) cos(gamma) is not
// positive, or a parameter that is not a finite number. For the last two the record holds the
// given parameters and uncertainties, the frame code, and zeros in every derived field, never
// non-numbers. An invalid two-letter frame code leaves INVALID_CARTYPE_MESSAGE in the state on
// a complete record built in the "CA" frame.
void SET_CRYSTAL_CELL(const Vec3& cellv, const Vec3& angl, Cell_Type& cell,
                      std::optional<std::string_view> CarType = std::nullopt,
                      const Vec3* cell_std = nullptr, const Vec3* ang_std = nullptr);

// SET_CRYSTAL_CELL with frame "CA" and no uncertainties (the work cells of the
// transformation and reduction routines).
void Set_Crystal_Cell_NoStd(const Vec3& cellv, const Vec3& angl, Cell_Type& cell);

// The crystal-to-orthonormal matrix of the frame. Does not clear the error state; sets it
// only for an invalid two-letter code (then "CA" is used). Returns the normalised two-letter
// code with which the matrix was built.
std::string Get_Cryst_Orthog_Matrix(const Vec3& cellv, const Vec3& angl, Mat3& M,
                                    std::optional<std::string_view> CarType = std::nullopt);

// The parameters of a cell that its lattice system makes one, or fixes: for each of a, b, c,
// alpha, beta, gamma (0 to 5), the parameter whose value it is (itself when free), or -1 when
// the system fixes it (an angle of 90 or 120 degrees, exact).
using Cell_Ties = std::array<int, 6>;
inline constexpr Cell_Ties NO_CELL_TIES{0, 1, 2, 3, 4, 5};
// The ties and fixes of the lattice system named ("cubic", "tetragonal", "hexagonal", "trigonal",
// "orthorhombic", "monoclinic", in any case; any other name: none) that the cell holds: lengths
// the system makes equal that are equal (to 1e-5 of their value: all three in a cubic cell; in a
// tetragonal one the first equal pair of ab, ac, bc; in a hexagonal or trigonal one the equal pair
// whose angle is 120 degrees, or all three with the three angles when those are equal and not 90,
// rhombohedral axes), and its angles of 90 (and that 120) that are at that value (to 1e-3
// degrees). What the cell does not hold stays free: its parameters are then measured each on
// its own. Touches no module state.
Cell_Ties Cell_Ties_Of_System(std::string_view system, const Vec3& cellv, const Vec3& angl);

// Volume and its standard uncertainty from bare parameters (angles and their uncertainties in
// degrees). A degenerate set of angles (no closed cell) gives 0 and 0; an angle below 1e-5
// degrees is taken as 90, as in the cell record. With ties (Cell_Ties_Of_System), the parameters
// made one vary as one (V = a^3 of a cubic cell: 3 a^2 su(a)), with the uncertainty given to
// those of them that have one (a file may write it on one alone), and a fixed one not at all;
// where parameters made one carry different uncertainties, none is the parameter's, and the
// volume's is left out (0). Touches no module state.
void VOLUME_SIGMA_FROM_CELL(const Vec3& cellv, const Vec3& angl, const Vec3& cell_std,
                            const Vec3& ang_std, float& vol, float& vol_std,
                            const Cell_Ties& ties = NO_CELL_TIES);

// The standard uncertainty of the volume from the record's parameters and uncertainties;
// 0 when both uncertainty sums are below 1e-5.
float Cell_Volume_Sigma(const Cell_Type& cell);

// Volume (with |...| under the root), 1/V and the reciprocal cell of the angles as given
// (no substitution of 90). Touches no module state.
void Reciprocal_Cell(const Vec3& cellv, const Vec3& angl, Vec3& rcellv, Vec3& rangl, float& vol, float& rvol);

// The record file of a cell: one record per cell on a unit opened through base/Units.h.
// The record holds the 298 data bytes of the cell (cell, ang, cell_std, ang_std, rcell,
// rang, GD, GR, Cr_Orth_cel, Orth_Cr_cel, BL_M, BL_Minv with each matrix column by column,
// CellVol, RCellVol as 32-bit little-endian IEEE floats, then the two characters of
// CarType; CellVol_std is not kept). The file layer is made of text records, so each byte
// is written as two upper-case hexadecimal digits: one line of 596 digits per cell.
inline constexpr int Bin_Cell_Record_Bytes = 298;
void Write_Bin_Crystal_Cell(const Cell_Type& cell, int unit);
// Reads one record; ok is false on a read error, at the end of the file, or when the record
// is short or malformed. Fields read before the failure keep their new values, the others
// their old ones; CellVol_std is never touched.
void Read_Bin_Crystal_Cell(Cell_Type& cell, int unit, bool& ok);

// Reorders the columns of M (and the values with them) so that, taking the elements of
// largest magnitude in turn, the column holding each moves to the position of its row.
void Sort_Columns_By_Max_Element(Vec3& values, Mat3& M);

// The cell listing: cells, volumes, metric tensors, frame and matrices, written to the unit
// (6, the console, when none is given). Touches no module state.
void Print_Cell_Metrics(const Cell_Type& cell, int unit = 6);

// ---------------------------------------------------------------------------------------
// Conversions that need a cell.

// Mode (trailing blanks ignored, exactly one of these):
//   "D", "d":     Cr_Orth_cel . v          (v in direct-lattice components)
//   "R", "r":     Cr_Orth_cel . (GR . v)   (v in reciprocal-lattice components)
//   "BL", "bl":   BL_M . v                 (reciprocal components, Busing-Levy frame)
//   "BLD", "bld": BL_M . (GD . v)          (direct components, Busing-Levy frame)
// Any other mode gives the zero vector.
Vec3 Vector_To_Cartesian(std::string_view mode, const Vec3& v, const Cell_Type& cell);
// The same vector divided by its length when the length is above 0.
Vec3 Unit_Cartesian_Vector(std::string_view mode, const Vec3& v, const Cell_Type& cell);

// Displacement parameters: U and B = 8 pi^2 U in angstrom^2; beta_ij = 2 pi^2 a*_i a*_j U_ij.
Adp6 B_To_U(const Adp6& b);
Adp6 U_To_B(const Adp6& u);
Adp6 B_To_Beta(const Adp6& b, const Cell_Type& cell);
Adp6 Beta_To_B(const Adp6& beta, const Cell_Type& cell);
Adp6 U_To_Beta(const Adp6& u, const Cell_Type& cell);
Adp6 Beta_To_U(const Adp6& beta, const Cell_Type& cell);
// beta of an isotropic B: B/4 times the reciprocal metric (from Orth_Cr_cel).
Adp6 Biso_To_Beta(float b, const Cell_Type& cell);
// The equivalent isotropic U of six U values.
float U_EQUIV(const Cell_Type& cell, const Adp6& u);
// Six U values on the crystal axes as the tensor on the Cartesian axes of a frame, and back
// (the form of a PDB file's ANISOU records): with A the crystal-to-Cartesian matrix of the
// frame and N = diag(a*, b*, c*), U_cart = A N U N A^T; with S = A^-1 (Cartesian to fractions),
// U = N^-1 S U_cart S^T N^-1. The two are exact inverses for S = A^-1. Without reciprocal
// lengths (no cell) the values are given back as they are.
Adp6 U_To_Cartesian_U(const Adp6& u, const Mat3& to_cartesian, const Vec3& rcell);
Adp6 Cartesian_U_To_U(const Adp6& u_cart, const Mat3& to_fractions, const Vec3& rcell);

// The right-handed rotation by angle (degrees) about the axis, acting on Cartesian
// components; with a cell the axis is in crystal components (turned by Cr_Orth_cel). A
// zero axis means z.
Mat3 Axis_Rotation_Matrix(const Vec3& axis, float angle, const Cell_Type* cell = nullptr);

// The direct metric tensor of bare parameters.
Mat3 Metric_From_Cell(const Vec3& cellv, const Vec3& angl);
// a b c sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma)
// (no absolute value under the root).
float Cell_Volume(const Vec3& cellv, const Vec3& angl);
// (B.A)^T (B.A): with B = Cr_Orth_cel and the new basis vectors in the columns of A, the
// metric tensor of the new basis.
Mat3 Metric_Of_Transformed_Basis(const Mat3& A, const Mat3& B);
// B . A^-1; the identity when A is singular.
Mat3 Relative_Transformation(const Mat3& A, const Mat3& B);
// Strain between two bases A (before) and B (after), columns the Cartesian axis vectors:
//   1: T = (B^T)^-1 A^T, 1/2 T T^T - T - T^T + 3/2 I     2: T as in 1, I - 1/2 (T + T^T)
//   3: U = (A^T)^-1 B^T, 1/2 (U U^T - I)                 4: U as in 3, 1/2 (U + U^T) - I
// Every mode gives zero for A = B. Any other mode, or a singular matrix to invert, gives
// 0.1 times the identity.
Mat3 Strain_Tensor(int mode, const Mat3& A, const Mat3& B);

// ---------------------------------------------------------------------------------------
// Cell transformations.

using IVec3 = std::array<int, 3>;
using IMat3 = std::array<std::array<int, 3>, 3>;

// Two lattice vectors of the plane perpendicular to a zone axis (or to a plane normal).
struct Zone_Record {
    int first_word = 0;  // set to 0 by Zone_Plane_Vectors
    IVec3 Axis{};        // the zone axis [u v w], or the normal (h k l) in the direct-space mode
    IVec3 Vector_1{};    // the shortest lattice vector of the plane
    IVec3 Vector_2{};    // the shortest one not parallel to Vector_1
};

// The cell of the basis M (rows; "IT" or "it" as convention: columns, G' = M^T G M). No
// check of the matrix.
void Transform_Cell_Setting(const Cell_Type& cell_in, const Mat3& M, Cell_Type& cell_out,
                            std::optional<std::string_view> convention = std::nullopt);

// The primitive cell of a centred one, by the first character of the left-adjusted letter
// text (A, B, C, I, R obverse, F, either case), and the matrix used. Any other letter: a
// copy of the input record and the identity.
void Primitive_From_Centred_Cell(std::string_view centring, const Cell_Type& cell_in, Cell_Type& cell_out, Mat3& M);

// The integer matrix (elements -2..2, determinant +1) that takes the first cell closest to
// the parameters of the second: the smallest sum of the six absolute parameter differences
// (angstrom and degrees), which must be below the tolerance; of equal sums the first in the
// order of enumeration (M(1,1) outermost, then M(2,1), M(3,1), M(1,2), ... M(3,3) innermost,
// each from -2 up to 2). found false when none qualifies (M then holds the last candidate).
void Search_Cell_Transformation(const Cell_Type& cell_1, const Cell_Type& cell_2, Mat3& M, bool& found,
                                float tolerance = 0.3f);

// The two shortest lattice vectors perpendicular to the axis: reciprocal vectors with
// |h| <= 1/limit (limit a minimum d-spacing) for a zone axis, or with direct_space direct
// vectors of length <= limit for a plane normal. status -1 when both were found, else 0 (a
// zero axis finds nothing). Each vector is given the sign with at most one negative
// component (a positive one when it has a single non-zero component).
void Zone_Plane_Vectors(float limit, const IVec3& axis, const Cell_Type& cell, Zone_Record& zone, int& status,
                        bool direct_space = false);

// ---------------------------------------------------------------------------------------
// Two-fold axes and the lattice type.

inline constexpr int Max_Twofold_Axes = 12;

struct Twofold_Record {
    int NTWO = 0;                                  // number of axes found, 0..12
    float TOL = 3.0f;                              // angular tolerance of the search (degrees)
    std::array<Vec3, Max_Twofold_Axes> CAXES{};    // Cartesian axis vectors (angstrom)
    std::array<IVec3, Max_Twofold_Axes> DTWOFOLD{};  // the axis as a direct-lattice vector
    std::array<IVec3, Max_Twofold_Axes> RTWOFOLD{};  // the reciprocal vector nearly parallel to it
    std::array<int, Max_Twofold_Axes> DOT{};       // |u . h|, 1 or 2
    std::array<float, Max_Twofold_Axes> CROSS{};   // angle between the two (degrees)
    std::array<float, Max_Twofold_Axes> MAXES{};   // length of the axis vector (angstrom)
    Vec3 A{}, B{}, C{};                            // Cartesian cell vectors a, b, c
};

// The lattice two-fold axes of the cell within tol degrees, sorted by length.
void Search_Twofold_Axes(const Cell_Type& cell, float tol, Twofold_Record& twofold);

// The conventional cell of the axes: matrix rows are the conventional basis vectors in
// terms of the searched cell; text the result line, written only where there is one (kept
// otherwise); symbol (family and centring letters, e.g. "cF") written only where there is
// one. length_tol (angstrom) serves the hexagonal and cubic length comparisons.
void Lattice_From_Twofold_Axes(const Twofold_Record& twofold, Cell_Type& cell, IMat3& matrix, std::string& text,
                               bool& ok, std::string* symbol = nullptr, float length_tol = 0.2f);

// ---------------------------------------------------------------------------------------
// Niggli reduction.

// The six scalar products of a cell in their storage order: A = a.a, xi/2 = b.c, B = b.b,
// eta/2 = a.c, C = c.c, zeta/2 = a.b.
using Niggli_Matrix = std::array<float, 6>;
// A/C, B/C, xi/C, eta/C, zeta/C of the reduced cell.
using Niggli_Point = std::array<float, 5>;

inline constexpr std::string_view NIGGLI_LIMIT_MESSAGE =
    " The limit of iterations in Niggli_Cell_NiggliMat has been reached!";
inline constexpr std::string_view NIGGLI_BAD_ANGLES_MESSAGE = " The provided angles cannot set a unit cell!";
inline constexpr std::string_view NIGGLI_DEPENDENT_MESSAGE = " The three input vectors are nor linearly independent!";

// Reduces the matrix in place (written back also on failure). The optional outputs are
// written only on success; the transformation (best match of the search above, tolerance
// 0.3; the identity when none) only when the reduced cell is asked for too. Does not clear
// the error state itself.
void Niggli_Cell_NiggliMat(Niggli_Matrix& n_mat, Niggli_Point* point = nullptr, Cell_Type* cell = nullptr,
                           Mat3* trans = nullptr);
// The reduced cell of six parameters (a, b, c, alpha, beta, gamma), which are overwritten
// with the reduced ones on success. Clears the error state first.
void Niggli_Cell_From_Parameters(std::array<float, 6>& params, Niggli_Point* point = nullptr,
                                 Cell_Type* cell = nullptr, Mat3* trans = nullptr);
// The same from six separate scalars; they are overwritten only when no cell is asked for.
// Refuses angles of which one is not more than a degree below the sum of the others.
void Niggli_Cell_From_Scalars(float& a, float& b, float& c, float& alpha, float& beta, float& gamma,
                              Niggli_Point* point = nullptr, Cell_Type* cell = nullptr, Mat3* trans = nullptr);
// The reduced cell of a record: into cell_out when given, otherwise over the record.
void Niggli_Cell_From_Record(Cell_Type& cell, Niggli_Point* point = nullptr, Cell_Type* cell_out = nullptr,
                             Mat3* trans = nullptr);
// The reduced cell of three basis vectors (refused when |p . (q x r)| < 1e-4).
void Niggli_Cell_From_Vectors(const Vec3& p, const Vec3& q, const Vec3& r, Niggli_Point* point = nullptr,
                              Cell_Type* cell = nullptr, Mat3* trans = nullptr);

// ---------------------------------------------------------------------------------------
// Derivatives of the orthogonalisation matrix and cell utilities.

using Deriv_Orth = std::array<Mat3, 6>;  // d Cr_Orth_cel / d p for p = a, b, c, alpha, beta, gamma
inline constexpr std::string_view DERIV_NOT_SUPPORTED_MESSAGE = "CarType not supported in  Get_Deriv_Orth_Cell";
inline constexpr std::string_view DERIV_INVALID_MESSAGE = "Invalid CarType in call to Get_Deriv_Orth_Cell";

// Angle derivatives per radian. Frames "CA" (default) and "AC"; others are refused with the
// messages above (D zero). Does not clear the error state.
void Get_Deriv_Orth_Cell(const Vec3& cellv, const Vec3& angl, Deriv_Orth& D,
                         std::optional<std::string_view> CarType = std::nullopt);

// Parameters of a metric tensor (upper triangle read) and, when asked, sqrt(|det G|).
void Cell_From_Metric(const Mat3& G, Vec3& cellv, Vec3& angl, float* volume = nullptr);

// Why six cell parameters (a, b, c in angstroms, alpha, beta, gamma in degrees) describe no
// crystal: parameter -1 and no reason when they do one. Otherwise the first fault:
// parameter 0..5 for a length of 0 or less, an angle of 0 or less or of 180 or more, or a
// value that is no finite number ("b = -14.575: a length must be above 0", "gamma = 890: an
// angle must lie between 0 and 180 degrees", "a = NaN: no number"); parameter 6 for angles
// that each lie in range but leave no volume ("alpha, beta, gamma = 120 120 120: the angles
// leave no volume"). Every reader of a structure file asks this before it takes a cell.
struct Cell_Fault {
    int parameter = -1;
    std::string reason;
};
Cell_Fault Impossible_Cell(const std::array<float, 6>& params);

// The tensor made consistent with the crystal system (first four characters, left-adjusted,
// upper-cased: TRIC, MONO, ORTH, TETR, TRIG, HEXA, CUBI); the lower triangle is then copied
// from the upper one.
void Symmetrize_Tensor_By_System(Mat3& T, std::string_view system);

inline constexpr std::string_view CRYSTAL_FAMILY_MESSAGE = " Error obtaining Crystal Familiy";
// Family, family letter and system from equalities of the parameters (1e-4). A monoclinic
// cell may have its unique angle as alpha, beta or gamma; the hexagonal rows need
// alpha = beta = 90. Parameters that fit no family set CRYSTAL_FAMILY_MESSAGE and leave
// the three texts empty.
void Get_Crystal_Family(const Vec3& cellv, const Vec3& angl, std::string& family, std::string& letter,
                        std::string& system);

// The lattice vector of the box 0..N x -N..N x -N..N whose line is closest in angle to the
// Cartesian direction d: direct vectors when the kind holds a "D" (either case), else
// reciprocal ones. indices 0 and angle 180 when N < 0.
void Closest_Lattice_Direction(const Vec3& d, const Cell_Type& cell, std::string_view kind, int N, Vec3& indices,
                               float& angle);

// Three unit directions (the columns of Matrix) and their relations to a cell.
struct Orientation_Record {
    Mat3 Matrix{};                    // columns: three unit directions in the Cartesian frame of the cell
    Mat3 Matrix_Angles{};             // arc cosines of the elements of Matrix (degrees)
    Mat3 Direct_Angles{};             // (i, j): angle between direct axis i (a, b, c) and direction j
    Mat3 Reciprocal_Angles{};         // (i, j): angle between reciprocal axis i and direction j
    std::array<Vec3, 6> Indices{};    // 1..3: closest reciprocal vectors, 4..6: closest direct vectors
    std::array<float, 6> Deviation{};  // their angles to directions 1..3
};
// Fills every table of the record from Matrix (Matrix_Angles and Direct_Angles are zeroed
// first); the closest lattice vectors are searched with the index limit N.
void Axes_Orientation_Angles(Orientation_Record& orient, const Cell_Type& cell, int N);

}  // namespace CellMetrics_Tools
