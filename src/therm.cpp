/*
 * Converts isotropic displacement values between B and U, and finds the principal axes of an
 * anisotropic tensor. For the tensor, the input is brought to beta form, turned into a Cartesian U
 * matrix and diagonalised; amplitudes, angles with the cell axes and the equivalent B and U values
 * follow from that. The kind of the input is read from the flags in THERM, which the analysis
 * itself changes to beta. Printed lines are mostly assembled in the shared MESSAGE_TEXT, so its
 * earlier content is lost.
 */
#include "src/therm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

constexpr float PI = 3.1415927f;
// 8 pi^2, as 8 times the square of the single-precision pi.
constexpr float EIGHT_PI_SQUARED = 78.95684f;
constexpr std::string_view NOT_POSITIVE_DEFINITE = "-> Matrix U non-positive definite!";

using Mat3 = Vector3D_Tools::Mat3;

void write_line(const std::string& text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

// The result is built in a separate matrix, so a caller may assign it to one of the operands, as
// the Cartesian transformation below does.
Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

// A label followed by the six components, each F10.5.
void write_tensor(std::string_view label, const CellMetrics_Tools::Adp6& t) {
    std::string& line = GLOBAL_VARIABLES::MESSAGE_TEXT;
    line = label;
    for (float v : t) line += base::fmt_F(v, 10, 5);
    write_line(line);
}

// Index (0-based) of the largest and of the smallest value, the first one winning a tie.
int first_largest(const std::array<float, 3>& v) {
    int at = 0;
    for (int i = 1; i < 3; ++i)
        if (v[i] > v[at]) at = i;
    return at;
}
int first_smallest(const std::array<float, 3>& v) {
    int at = 0;
    for (int i = 1; i < 3; ++i)
        if (v[i] < v[at]) at = i;
    return at;
}

// The limits are tested from the highest down and are strict: a ratio of exactly 5.0 gets one
// star, 5.1 gets two.
std::string_view anisotropy_mark(float ratio) {
    if (ratio > 10.0f) return " ****";
    if (ratio > 7.5f) return " ***";
    if (ratio > 5.0f) return " **";
    if (ratio > 2.5f) return " *";
    return "";
}

}  // namespace

void CALC_THERM_ISO() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calc_therm_iso");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> ISOTROPIC THERMAL PARAMETERS CONVERSION:");
    IO_MODULE::WRITE_INFO("");
    if (!THERM.B_ISO && !THERM.U_ISO) return;
    // B takes precedence when both kind flags are set.
    const bool from_b = THERM.B_ISO;
    IO_MODULE::WRITE_INFO(from_b ? "         Biso         Uiso" : "         Uiso         Biso");
    // The recorded count is capped at the size of the container, so the one-based loop can't run
    // past its end.
    const int count = std::min(THERM.NB_VALUES, THERM.VALUES.size());
    for (int i = 1; i <= count; ++i) {
        const float given = THERM.VALUES(i);
        // For example, a B of 1.0 gives a U of 0.0127, and a U of 0.05 gives a B of 3.9478.
        const float NEW_THERM_VALUE = from_b ? given / EIGHT_PI_SQUARED : given * EIGHT_PI_SQUARED;
        MESSAGE_TEXT = "     " + base::fmt_F(given, 8, 4) + "     " + base::fmt_F(NEW_THERM_VALUE, 8, 4);
        write_line(MESSAGE_TEXT);
    }
}

void CALC_THERM_ANISO() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calc_therm_aniso");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> ANISOTROPIC THERMAL PARAMETERS CONVERSION:");
    IO_MODULE::WRITE_INFO("");
    WRITE_ADP_DETAILS = true;
    std::array<float, 6> xij{};
    // VALUES must hold at least six entries in the order 11, 22, 33, 12, 13, 23; the count is not
    // consulted here. CHECK_ADP works on a copy and leaves VALUES alone but switches the kind
    // flags to beta, so the flags have to be set again before another analysis.
    for (int i = 1; i <= 6; ++i) xij[static_cast<std::size_t>(i - 1)] = THERM.VALUES(i);
    std::array<float, 3> rms{}, msd{};
    CHECK_ADP(xij, rms, msd, ADP_COMMENT_TEXT, WRITE_ADP_DETAILS);
}

void CHECK_ADP(const std::array<float, 6>& XIJ, std::array<float, 3>& RMS, std::array<float, 3>& PRINCIPAL_MSD,
               std::string& ADP_COMMENT, bool ADP_DETAILS) {
    using namespace GLOBAL_VARIABLES;
    // The rebuild comes first because the orthogonalisation matrix and all tensor conversions
    // below read LIBRARY_CELL.
    CREATE_CELL_OBJECT();
    const Mat3 L = LIBRARY_CELL.Cr_Orth_cel;
    Mat3 LT{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) LT[i][j] = L[j][i];

    CellMetrics_Tools::Adp6 BETA = XIJ;
    // U takes precedence if both flags are set; with neither set the numbers are taken as beta
    // already.
    if (THERM.U_IJ || THERM.B_IJ) {
        BETA = THERM.U_IJ ? CellMetrics_Tools::U_To_Beta(BETA, LIBRARY_CELL)
                          : CellMetrics_Tools::B_To_Beta(BETA, LIBRARY_CELL);
        THERM.BETA_IJ = true;
        THERM.U_IJ = THERM.B_IJ = false;
    }

    // a*_i a*_j U_ij times 10^4: the factor keeps the elements well above the absolute
    // thresholds of the diagonalisation.
    Mat3 M_U = {{{BETA[0], BETA[3], BETA[4]}, {BETA[3], BETA[1], BETA[5]}, {BETA[4], BETA[5], BETA[2]}}};
    for (auto& row : M_U)
        for (float& m : row) m = m * 10000.0f;
    std::array<Vector3D_Tools::Vec3, 3> axis{};
    // Column i of L is cell edge i in Cartesian components. Dividing by the edge length gives a
    // unit vector, so the later dot products with the eigenvectors are cosines.
    for (int i = 0; i < 3; ++i)
        for (int r = 0; r < 3; ++r) axis[i][r] = L[r][i] / LIBRARY_CELL.cell[i];
    // Beta carries a factor 2 pi^2 relative to U, which is divided out here; the product with L
    // and its transpose then removes the reciprocal lengths.
    for (auto& row : M_U)
        for (float& m : row) m = m * 0.5f / PI / PI;
    // The U tensor in Cartesian components (square angstrom, times 10^4).
    M_U = product(product(L, M_U), LT);

    Vector3D_Tools::Vec3 eigenvalues{};
    Mat3 EIGEN{};
    // Eigenvector i is column i of EIGEN and belongs to eigenvalue i; the loops below depend on
    // this pairing.
    Vector3D_Tools::Jacobi_Diagonalize(M_U, eigenvalues, EIGEN);
    for (int i = 0; i < 3; ++i) RMS[i] = eigenvalues[i];

    if (ADP_DETAILS) IO_MODULE::WRITE_INFO("     U-Eigen Value (A**2) ----      Eigen vector(Orth. syst.)");
    ADP_COMMENT.clear();
    for (int i = 0; i < 3; ++i) {
        // Undoes the factor 10^4 applied before the diagonalisation.
        RMS[i] = RMS[i] * 0.0001f;
        // A principal value of exactly zero is no displacement either: the tensor is not
        // positive definite (and has no ratio of its principal values).
        if (!(RMS[i] > 0.0f)) ADP_COMMENT = NOT_POSITIVE_DEFINITE;
        if (ADP_DETAILS) {
            MESSAGE_TEXT = "     " + base::fmt_F(RMS[i], 10, 5) + "          ----";
            for (int r = 0; r < 3; ++r) MESSAGE_TEXT += " " + base::fmt_F(EIGEN[r][i], 10, 5);
            write_line(MESSAGE_TEXT);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The negated comparison also catches NaN. Roots are taken in order, so eigenvalues 0.04,
        // -0.01, 0.02 leave RMS as 0.2, -0.01, 0.02 on return.
        if (!(RMS[i] > 0.0f)) {
            MESSAGE_TEXT = "   " + base::trim(ADP_COMMENT);
            if (ADP_DETAILS) {
                IO_MODULE::WRITE_INFO("");
                write_line(MESSAGE_TEXT);
                IO_MODULE::WRITE_INFO("");
            }
            return;
        }
        RMS[i] = std::sqrt(RMS[i]);
    }

    const int imax = first_largest(RMS);
    const int imin = first_smallest(RMS);
    // The three indices add up to 3, so with the largest at 2 and the smallest at 0 the middle one
    // is 1. When all values are equal both searches return 0 and the formula would give 3, outside
    // the array, hence the fixed 1.
    const int imid = imax == imin ? 1 : 3 - imax - imin;
    PRINCIPAL_MSD = {RMS[imax] * RMS[imax], RMS[imid] * RMS[imid], RMS[imin] * RMS[imin]};
    if (!ADP_DETAILS) return;

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("       Principal mean square atomic displacements <Ui>:");
    MESSAGE_TEXT = "  ";
    for (float v : PRINCIPAL_MSD) MESSAGE_TEXT += base::fmt_F(v, 10, 5);
    write_line(MESSAGE_TEXT);
    // The division can't meet a zero eigenvalue, because the loop above has already returned for
    // one.
    const float ratio = RMS[imax] * RMS[imax] / (RMS[imin] * RMS[imin]);
    MESSAGE_TEXT = std::string("     ") + " <U1>/<U3> = " + base::fmt_F(ratio, 8, 2) + std::string(anisotropy_mark(ratio));
    write_line(MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("");

    IO_MODULE::WRITE_INFO("     R.M.S. in ANGSTROMS ------       Angles with A, B, C");
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float c = axis[i][0] * EIGEN[0][j] + axis[i][1] * EIGEN[1][j] + axis[i][2] * EIGEN[2][j];
            // Rounding can push the cosine of nearly parallel vectors slightly past 1, where the
            // arc cosine is undefined.
            if (std::fabs(c) > 1.0f) c = c < 0.0f ? -1.0f : 1.0f;
            // LT is no longer needed as the transpose and now holds the angles: row i for the cell
            // axis, column j for the eigenvector.
            LT[i][j] = Numeric_Tools::Arc_Cos_Deg(c);
        }
    }
    // Rows follow the order of the diagonalisation, not the largest-to-smallest order of
    // PRINCIPAL_MSD.
    for (int j = 0; j < 3; ++j) {
        MESSAGE_TEXT = "     " + base::fmt_F(RMS[j], 10, 5) + "          ----";
        for (int i = 0; i < 3; ++i) MESSAGE_TEXT += " " + base::fmt_F(LT[i][j], 10, 3);
        write_line(MESSAGE_TEXT);
    }
    IO_MODULE::WRITE_INFO("");

    IO_MODULE::WRITE_INFO("                        11        22        33        12        13        23");
    IO_MODULE::WRITE_INFO("");
    // All three forms are derived from BETA, so the same table appears whichever kind was given.
    write_tensor("   >> Beta_ij:     ", BETA);
    write_tensor("   >> B_ij (A2):   ", CellMetrics_Tools::Beta_To_B(BETA, LIBRARY_CELL));
    const CellMetrics_Tools::Adp6 U = CellMetrics_Tools::Beta_To_U(BETA, LIBRARY_CELL);
    write_tensor("   >> U_ij (A2):   ", U);
    const float UEQ = CellMetrics_Tools::U_EQUIV(LIBRARY_CELL, U);
    MESSAGE_TEXT = "   >> Ueq  (A2):   " + base::fmt_F(UEQ, 10, 5);
    write_line(MESSAGE_TEXT);
    // The factor is 8 pi^2 again: a Ueq of 0.05 gives a Beq of about 3.948.
    MESSAGE_TEXT = "   >> Beq  (A2):   " + base::fmt_F(8.0f * PI * PI * UEQ, 10, 5);
    write_line(MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("");
}
