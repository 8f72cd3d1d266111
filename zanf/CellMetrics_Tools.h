// The library's crystal-cell record and the routines that fill it.
//
// Vectors hold a, b, c (or alpha, beta, gamma) in elements [0], [1], [2]; a matrix M is
// held by rows, M[i-1][j-1] being element (i, j) (row i, column j).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace CellMetrics_Tools {

using Vec3 = std::array<float, 3>;
using Mat3 = std::array<std::array<float, 3>, 3>;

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

// Error state of the module: cleared and set by the cell set-up; callers test Err_Cell.
inline bool Err_Cell = false;
inline std::string Err_Cell_Mess(150, ' ');

// Err_Cell false, Err_Cell_Mess blank.
void Clear_Cell_Error();

// Fills the whole record. The uncertainties are taken only when both triples are given
// (nullptr: not given); no frame code (std::nullopt) means "CA".
void SET_CRYSTAL_CELL(const Vec3& cellv, const Vec3& angl, Cell_Type& cell,
                      std::optional<std::string_view> CarType = std::nullopt,
                      const Vec3* cell_std = nullptr, const Vec3* ang_std = nullptr);

// The crystal-to-orthonormal matrix of the frame. Does not clear the error state; sets it
// only for an invalid two-letter code (then "CA" is used). Returns the two-letter code with
// which the matrix was built.
std::string Get_Cryst_Orthog_Matrix(const Vec3& cellv, const Vec3& angl, Mat3& M,
                                    std::optional<std::string_view> CarType = std::nullopt);

// Volume and its standard uncertainty from bare parameters (angles and their uncertainties in
// degrees). A degenerate set of angles (no closed cell) gives 0 and 0; an angle below 1e-5
// degrees is taken as 90, as in the cell record.
void VOLUME_SIGMA_FROM_CELL(const Vec3& cellv, const Vec3& angl, const Vec3& cell_std,
                            const Vec3& ang_std, float& vol, float& vol_std);

}  // namespace CellMetrics_Tools
