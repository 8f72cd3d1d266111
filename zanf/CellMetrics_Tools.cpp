/*
 * Derives the whole record of a crystal cell from three lengths and three angles. SET_CRYSTAL_CELL
 * drives the work: it clears the shared error state, stores the input, and computes the reciprocal
 * cell, the frame matrices and the metric tensors from the stored values. It gets the frame matrix
 * from Get_Cryst_Orthog_Matrix and the volume's uncertainty from VOLUME_SIGMA_FROM_CELL, both of
 * which can also be called alone. Failures are reported through Err_Cell and Err_Cell_Mess rather
 * than a return value, so a caller must read them before the next set-up clears them.
 */
#include "zanf/CellMetrics_Tools.h"

#include <cmath>

#include "base/Text.h"

namespace CellMetrics_Tools {
namespace {

constexpr double DEG_TO_RAD = 0.017453292519943295;
constexpr double RAD_TO_DEG = 57.29577951308232;
// Angles below this, zero and negative ones included, are replaced by 90 degrees.
constexpr float SMALL_ANGLE = 1.0e-5f;
constexpr float SMALL_SUM = 1.0e-5f;
// Below this the angles close no cell: the volume is zero.
constexpr float DEGENERATE_ROOT = 1.0e-6f;

// Degree trigonometry in the library's precision: widened to double, evaluated, rounded.
float cosd(float a) { return static_cast<float>(std::cos(static_cast<double>(a) * DEG_TO_RAD)); }
float sind(float a) { return static_cast<float>(std::sin(static_cast<double>(a) * DEG_TO_RAD)); }
float acosd(float x) {
    // Rounding can push a cosine slightly past 1, where std::acos gives NaN; such values are taken
    // as exactly 0 or 180 degrees.
    if (std::fabs(x) > 1.0f) return x > 0.0f ? 0.0f : 180.0f;
    return static_cast<float>(static_cast<double>(std::acos(x)) * RAD_TO_DEG);
}

void set_error(std::string_view message) {
    Err_Cell = true;
    Err_Cell_Mess = base::pad(message, 150);
}

// Inverse by the adjugate; singular (|det| < 1e-20) leaves the adjugate in b.
bool invert3(const Mat3& a, Mat3& b) {
    // b is written while a is still being read, so the two must be different matrices.
    b[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    b[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    b[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    b[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    b[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    b[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    b[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    b[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    b[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const float det = a[0][0] * b[0][0] + a[0][1] * b[1][0] + a[0][2] * b[2][0];
    if (std::fabs(det) < 1.0e-20f) return false;
    for (auto& row : b)
        for (float& v : row) v /= det;
    return true;
}

Mat3 transpose(const Mat3& m) {
    Mat3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}

// Reciprocal angle cosines: cos alpha*, cos beta*, cos gamma*.
Vec3 reciprocal_cosines(const Vec3& ang) {
    const float ca = cosd(ang[0]), cb = cosd(ang[1]), cg = cosd(ang[2]);
    const float sa = sind(ang[0]), sb = sind(ang[1]), sg = sind(ang[2]);
    // With alpha = beta = 90 and gamma = 120, cos gamma* is (0 * 0 + 0.5) / (1 * 1) = 0.5, so
    // gamma* is 60 degrees. The sines are divisors, so no angle may be 0 or 180.
    return {(cb * cg - ca) / (sb * sg), (ca * cg - cb) / (sa * sg), (ca * cb - cg) / (sa * sb)};
}

float sin_from_cos(float c) { return std::sqrt(1.0f - c * c); }

// The frame code actually used: normalised, and checked when it has two letters.
std::string normalised_frame(std::optional<std::string_view> code) {
    if (!code) return "CA";
    std::string c = base::to_upper(base::adjustl(*code));
    c = base::pad(c, 2);
    if (c[0] != ' ' && c[1] != ' ') {
        if (c == "CA" || c == "AC" || c == "BC" || c == "BA" || c == "CB") return c;
        set_error("Invalid CarType in call to Get_Cryst_Orthog_Matrix. Reset to default");
        return "CA";
    }
    // A single letter picks a frame by its first axis: "b" has become "B " by now and gives "BC".
    // A blank code, "C" or any other single letter gives "CA".
    if (c[0] == 'A') return "AC";
    if (c[0] == 'B') return "BC";
    return "CA";
}

}  // namespace

void Clear_Cell_Error() {
    Err_Cell = false;
    Err_Cell_Mess.assign(150, ' ');
}

std::string Get_Cryst_Orthog_Matrix(const Vec3& cellv, const Vec3& angl, Mat3& M,
                                    std::optional<std::string_view> CarType) {
    const std::string code = normalised_frame(CarType);
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float ca = cosd(angl[0]), cb = cosd(angl[1]), cg = cosd(angl[2]);
    const float sa = sind(angl[0]), sb = sind(angl[1]), sg = sind(angl[2]);
    const Vec3 rc = reciprocal_cosines(angl);
    const float cas = rc[0], cbs = rc[1], cgs = rc[2];
    // The columns of each matrix are the Cartesian vectors a, b and c. "AC" has x along a and z
    // along c*; "BC" has y along b and z along c*; "BA" has y along b and x along a*; "CB" has z
    // along c and y along b*; "CA" has z along c and x along a*.
    if (code == "AC") {
        M = {{{a, b * cg, c * cb}, {0.0f, b * sg, -c * sb * cas}, {0.0f, 0.0f, c * sb * sin_from_cos(cas)}}};
    } else if (code == "BC") {
        M = {{{a * sg, 0.0f, -c * sa * cbs}, {a * cg, b, c * ca}, {0.0f, 0.0f, c * sa * sin_from_cos(cbs)}}};
    } else if (code == "BA") {
        M = {{{a * sg * sin_from_cos(cbs), 0.0f, 0.0f}, {a * cg, b, c * ca}, {-a * sg * cbs, 0.0f, c * sa}}};
    } else if (code == "CB") {
        M = {{{a * sb, -b * sa * cgs, 0.0f}, {0.0f, b * sa * sin_from_cos(cgs), 0.0f}, {a * cb, b * ca, c}}};
    } else {  // "CA"
        M = {{{a * sb * sin_from_cos(cgs), 0.0f, 0.0f}, {-a * sb * cgs, b * sa, 0.0f}, {a * cb, b * ca, c}}};
    }
    return code;
}

void VOLUME_SIGMA_FROM_CELL(const Vec3& cellv, const Vec3& angl, const Vec3& cell_std,
                            const Vec3& ang_std, float& vol, float& vol_std) {
    Vec3 ang = angl;
    for (float& x : ang)
        if (x < SMALL_ANGLE) x = 90.0f;
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float ca = cosd(ang[0]), cb = cosd(ang[1]), cg = cosd(ang[2]);
    const float r = std::sqrt(1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg);
    // The negated comparison also catches NaN, which the root gives for a negative argument. Three
    // angles of 120 degrees give 1 - 0.75 - 0.25 = 0 and end here too.
    if (!(r > DEGENERATE_ROOT)) {
        // No closed cell: the caller's cell check reports it.
        vol = 0.0f;
        vol_std = 0.0f;
        return;
    }
    vol = a * b * c * r;
    const float sum_len = std::fabs(cell_std[0]) + std::fabs(cell_std[1]) + std::fabs(cell_std[2]);
    const float sum_ang = std::fabs(ang_std[0]) + std::fabs(ang_std[1]) + std::fabs(ang_std[2]);
    if (sum_len < SMALL_SUM && sum_ang < SMALL_SUM) {
        vol_std = 0.0f;
        return;
    }
    // Each term is an uncertainty times the derivative of the volume by that parameter, and the
    // terms are added in quadrature. For a right-angled cell of 5, 10, 20 with 0.01 on a alone, ta
    // is 0.01 * 200 = 2 and so is vol_std.
    const float ta = cell_std[0] * b * c * r;
    const float tb = cell_std[1] * a * c * r;
    const float tc = cell_std[2] * a * b * r;
    const double abc = static_cast<double>(a) * b * c;
    const double sa = sind(ang[0]), sb = sind(ang[1]), sg = sind(ang[2]);
    const double dca = ca, dcb = cb, dcg = cg, dr = r;
    // The derivative by an angle is per radian, hence the conversion of the uncertainty from
    // degrees. At 90 degrees all round the cosines vanish, and with them these terms.
    const double tal = ang_std[0] * DEG_TO_RAD * abc * sa * (dca - dcb * dcg) / dr;
    const double tbe = ang_std[1] * DEG_TO_RAD * abc * sb * (dcb - dca * dcg) / dr;
    const double tga = ang_std[2] * DEG_TO_RAD * abc * sg * (dcg - dca * dcb) / dr;
    const double angle_terms = tal * tal + tbe * tbe + tga * tga;
    const float sum = ta * ta + tb * tb + tc * tc + static_cast<float>(angle_terms);
    vol_std = std::sqrt(sum);
}

void SET_CRYSTAL_CELL(const Vec3& cellv, const Vec3& angl, Cell_Type& cell,
                      std::optional<std::string_view> CarType, const Vec3* cell_std,
                      const Vec3* ang_std) {
    Clear_Cell_Error();
    if (cell_std && ang_std) {
        cell.cell_std = *cell_std;
        cell.ang_std = *ang_std;
    } else {
        cell.cell_std = {0.0f, 0.0f, 0.0f};
        cell.ang_std = {0.0f, 0.0f, 0.0f};
    }
    cell.cell = cellv;
    cell.ang = angl;
    for (float& x : cell.ang)
        if (x < SMALL_ANGLE) x = 90.0f;

    const float a = cell.cell[0], b = cell.cell[1], c = cell.cell[2];
    const float ca = cosd(cell.ang[0]), cb = cosd(cell.ang[1]), cg = cosd(cell.ang[2]);
    const float sa = sind(cell.ang[0]), sb = sind(cell.ang[1]), sg = sind(cell.ang[2]);
    const float v = a * b * c * std::sqrt(std::fabs(1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg));
    cell.CellVol = v;
    cell.RCellVol = 1.0f / v;

    cell.rcell = {b * c * sa / v, c * a * sb / v, a * b * sg / v};
    const Vec3 rc = reciprocal_cosines(cell.ang);
    cell.rang = {acosd(rc[0]), acosd(rc[1]), acosd(rc[2])};

    // The code returned is the frame really used, which differs from the requested one after a
    // fallback; the choice of the BL_M branch below depends on it.
    cell.CarType = Get_Cryst_Orthog_Matrix(cell.cell, cell.ang, cell.Cr_Orth_cel, CarType);
    // On this return the metric tensors, BL_M, BL_Minv and CellVol_std keep the values they had on
    // entry, so Err_Cell must be tested before they are read.
    if (!invert3(cell.Cr_Orth_cel, cell.Orth_Cr_cel)) {
        set_error(" Bad cell parameters ");
        return;
    }

    const float sum_len = std::fabs(cell.cell_std[0]) + std::fabs(cell.cell_std[1]) + std::fabs(cell.cell_std[2]);
    const float sum_ang = std::fabs(cell.ang_std[0]) + std::fabs(cell.ang_std[1]) + std::fabs(cell.ang_std[2]);
    if (sum_len < SMALL_SUM && sum_ang < SMALL_SUM) {
        cell.CellVol_std = 0.0f;
    } else {
        float vol = 0.0f;
        // Only the uncertainty is kept from this call; vol is a scratch value and CellVol stays as
        // computed above.
        VOLUME_SIGMA_FROM_CELL(cell.cell, cell.ang, cell.cell_std, cell.ang_std, vol, cell.CellVol_std);
    }

    // Element (i, j) is the scalar product of cell vectors i and j; GR repeats this with the
    // reciprocal lengths and angles.
    cell.GD = {{{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}}};
    const float ra = cell.rcell[0], rb = cell.rcell[1], rcc = cell.rcell[2];
    const float cas = cosd(cell.rang[0]), cbs = cosd(cell.rang[1]), cgs = cosd(cell.rang[2]);
    cell.GR = {{{ra * ra, ra * rb * cgs, ra * rcc * cbs},
                {ra * rb * cgs, rb * rb, rb * rcc * cas},
                {ra * rcc * cbs, rb * rcc * cas, rcc * rcc}}};

    // The "CA" frame already has x along a* and z along c, as BL_M needs. The reciprocal vectors
    // are then the rows of the inverse matrix, so two transposes replace a second inversion.
    if (cell.CarType == "CA") {
        cell.BL_M = transpose(cell.Orth_Cr_cel);
        cell.BL_Minv = transpose(cell.Cr_Orth_cel);
    } else {
        const float sgs = sind(cell.rang[2]), sbs = sind(cell.rang[1]);
        // In the other frames the columns a*, b* and c* are written out directly; the last element
        // is 1/c because z runs along c.
        cell.BL_M = {{{ra, rb * cgs, rcc * cbs}, {0.0f, rb * sgs, -rcc * sbs * ca}, {0.0f, 0.0f, 1.0f / c}}};
        if (!invert3(cell.BL_M, cell.BL_Minv)) set_error(" Bad cell parameters ");
    }
}

}  // namespace CellMetrics_Tools
