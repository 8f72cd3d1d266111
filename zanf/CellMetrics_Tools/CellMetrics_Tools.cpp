/*
 * Derives a crystal cell record from three lengths and three angles in degrees, then uses it to
 * convert vectors, displacement tensors and strains. SET_CRYSTAL_CELL stores the parameters,
 * refuses angles that close no cell, and fills volume, reciprocal cell, frame matrices, metric
 * tensors and Busing-Levy matrices in an order where later steps read earlier ones. Functions
 * taking a Cell_Type rely on those fields, so the record must be filled first, by that call or by
 * Read_Bin_Crystal_Cell. Matrices are indexed row first, and the columns of Cr_Orth_cel are the
 * cell axes in Cartesian space. Errors go to the shared Err_Cell and Err_Cell_Mess.
 */
#include "zanf/CellMetrics_Tools.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Numeric_Tools/LU.h"
#include "zanf/Vector3D_Tools.h"

namespace CellMetrics_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;
using Numeric_Tools::Cos_Deg;
using Numeric_Tools::Sin_Deg;

// Kept in double so that the angle terms of the volume uncertainty are computed in double
// precision.
constexpr double DEG_TO_RAD = Numeric_Tools::RADIANS_PER_DEGREE;
// In degrees. A cell angle below this, which includes zero and negative values, is replaced by 90
// before use in SET_CRYSTAL_CELL and VOLUME_SIGMA_FROM_CELL.
constexpr float SMALL_ANGLE = 1.0e-5f;
// Uncertainties whose absolute values add up to less than this count as not given, and the volume
// uncertainty is then zero.
constexpr float SMALL_SUM = 1.0e-5f;
// Below this the angles close no cell: the volume is zero.
constexpr float DEGENERATE_ROOT = 1.0e-6f;
// Smallest normal single: a shorter rotation axis counts as zero.
constexpr float TINY_LENGTH = 1.1754944e-38f;

// B = 8 pi^2 U, and beta = B/4 times the reciprocal products, so U goes to beta with 2 pi^2, a
// quarter of this factor. The two constants must stay in that ratio for the B, U and beta
// conversions to agree.
constexpr float EIGHT_PI_SQUARED = 78.95683f;
constexpr float TWO_PI_SQUARED = 19.739208f;
constexpr float ONE_THIRD = 0.33333334f;

const Mat3 IDENTITY = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

// Overwrites an earlier message, so when two errors occur in one call the one set last is what the
// caller sees.
void set_error(std::string_view message) {
    Err_Cell = true;
    Err_Cell_Mess = base::pad(message, Err_Cell_Mess_Length);
}

Mat3 transpose(const Mat3& m) { return Vector3D_Tools::mat_transpose(m); }
Mat3 product(const Mat3& a, const Mat3& b) { return Vector3D_Tools::mat_product(a, b); }
Vec3 product(const Mat3& m, const Vec3& v) { return Vector3D_Tools::mat_vector(m, v); }

// Weighted sum fa * a + fb * b. Both weights come after both matrices, which is easy to misread in
// the nested calls of Strain_Tensor.
Mat3 sum(const Mat3& a, const Mat3& b, float fa, float fb) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = fa * a[i][j] + fb * b[i][j];
    return c;
}

// The inverse by LU decomposition; false when the matrix is singular.
bool invert_lu(const Mat3& a, Mat3& b) {
    // The flag is filled by the LU routine. Callers test the result before they use b.
    bool singular = false;
    Numeric_Tools::Invert_Matrix_LU(a, b, singular);
    return !singular;
}

// Reciprocal angle cosines: cos alpha*, cos beta*, cos gamma*.
Vec3 reciprocal_cosines(const Vec3& ang) {
    // No angle may be 0 or 180 degrees, since the sines are divisors below. With alpha = gamma =
    // 90 and beta = 120, cos beta* = (0 * 0 + 0.5) / (1 * 1) = 0.5, so beta* is 60, while cos
    // alpha* and cos gamma* are 0.
    const float ca = Cos_Deg(ang[0]), cb = Cos_Deg(ang[1]), cg = Cos_Deg(ang[2]);
    const float sa = Sin_Deg(ang[0]), sb = Sin_Deg(ang[1]), sg = Sin_Deg(ang[2]);
    return {(cb * cg - ca) / (sb * sg), (ca * cg - cb) / (sa * sg), (ca * cb - cg) / (sa * sb)};
}

// 1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma.
float volume_root_argument(const Vec3& ang) {
    // The cell volume is abc times the root of this value. Angles 90, 120, 90 give 1 - 0.25 = 0.75
    // and a root of 0.866. Angles 30, 30, 90 cannot meet in a corner and give 1 - 0.75 - 0.75 =
    // -0.5, which is how impossible angles show up.
    const float ca = Cos_Deg(ang[0]), cb = Cos_Deg(ang[1]), cg = Cos_Deg(ang[2]);
    return 1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg;
}

// Takes the positive root, which is right for angles from 0 to 180 degrees. A cosine outside -1 to
// 1 gives a NaN.
float sin_from_cos(float c) { return std::sqrt(1.0f - c * c); }

float abs_sum(const Vec3& v) { return std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]); }

// The frame code actually used: normalised, and checked when it has two letters.
std::string normalised_frame(std::optional<std::string_view> code) {
    // An absent code is no error and means the default frame.
    if (!code) return "CA";
    std::string c = base::to_upper(base::adjustl(*code));
    c = base::pad(c, 2);
    // Two letters must be one of the five known codes. "AB", for instance, sets the error but
    // still returns "CA", so the caller gets a usable frame together with a raised Err_Cell.
    if (c[0] != ' ' && c[1] != ' ') {
        if (c == "CA" || c == "AC" || c == "BC" || c == "BA" || c == "CB") return c;
        set_error(INVALID_CARTYPE_MESSAGE);
        return "CA";
    }
    // A single letter is shorthand: "A" stands for "AC" and "B" for "BC". Everything else that
    // reaches this point, a blank code included, becomes "CA" without an error.
    if (c[0] == 'A') return "AC";
    if (c[0] == 'B') return "BC";
    return "CA";
}

// The volume uncertainty of steps already checked: r > 0 is the root of the volume formula.
float volume_sigma(const Vec3& len, const Vec3& ang, const Vec3& s_len, const Vec3& s_ang, float r) {
    const float a = len[0], b = len[1], c = len[2];
    // Each length term is dV/da = bcr times its uncertainty, and the terms are added as squares
    // because the six parameters are taken as independent here. A cube of edge 10 with 0.01 on
    // each length gives three terms of 1 and a result of 1.732.
    const float ta = s_len[0] * b * c * r;
    const float tb = s_len[1] * a * c * r;
    const float tc = s_len[2] * a * b * r;
    const float ca = Cos_Deg(ang[0]), cb = Cos_Deg(ang[1]), cg = Cos_Deg(ang[2]);
    const double abc = static_cast<double>(a) * b * c;
    const double sa = Sin_Deg(ang[0]), sb = Sin_Deg(ang[1]), sg = Sin_Deg(ang[2]);
    const double dca = ca, dcb = cb, dcg = cg, dr = r;
    // The derivative of r by alpha is sin alpha (cos alpha - cos beta cos gamma) / r, times
    // DEG_TO_RAD because the uncertainty is in degrees. With three right angles the bracket is
    // zero, so angle uncertainties then add nothing to this first-order result.
    const double tal = s_ang[0] * DEG_TO_RAD * abc * sa * (dca - dcb * dcg) / dr;
    const double tbe = s_ang[1] * DEG_TO_RAD * abc * sb * (dcb - dca * dcg) / dr;
    const double tga = s_ang[2] * DEG_TO_RAD * abc * sg * (dcg - dca * dcb) / dr;
    const double angle_terms = tal * tal + tbe * tbe + tga * tga;
    const float total = ta * ta + tb * tb + tc * tc + static_cast<float>(angle_terms);
    return std::sqrt(total);
}

// The refused record: parameters kept, everything derived from them zero.
void clear_derived(Cell_Type& cell) {
    // The zero reciprocal lengths matter later: has_reciprocal_lengths rejects them, and the
    // tensor conversions then hand back their input instead of dividing by zero.
    cell.rcell = {};
    cell.rang = {};
    cell.GD = {};
    cell.GR = {};
    cell.Cr_Orth_cel = {};
    cell.Orth_Cr_cel = {};
    cell.BL_M = {};
    cell.BL_Minv = {};
    cell.CellVol = 0.0f;
    cell.CellVol_std = 0.0f;
    cell.RCellVol = 0.0f;
}

bool finite(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// a*_i a*_j in the order 11, 22, 33, 12, 13, 23: GR for the squares, the products of the
// reciprocal lengths for the cross terms.
Adp6 reciprocal_products(const Cell_Type& cell) {
    // The cross terms cannot be read from GR, because its off-diagonal elements also carry the
    // cosine of the reciprocal angle.
    const Vec3& r = cell.rcell;
    return {cell.GR[0][0], cell.GR[1][1], cell.GR[2][2], r[0] * r[1], r[0] * r[2], r[1] * r[2]};
}

// ---- the record file -----------------------------------------------------------------

void put_float(std::vector<unsigned char>& bytes, float v) {
    // Shifting the bits out fixes the order as lowest byte first, whatever the byte order of the
    // machine. 1.0f has the bits 3F800000 and is stored as 00 00 80 3F. ByteReader::get_float
    // undoes exactly this.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>((bits >> (8 * k)) & 0xFFu));
}
void put_vec(std::vector<unsigned char>& bytes, const Vec3& v) {
    for (float x : v) put_float(bytes, x);
}
void put_mat(std::vector<unsigned char>& bytes, const Mat3& m) {
    // The column index runs in the outer loop, so a matrix is stored column by column.
    // ByteReader::mat uses the same loop order, and changing only one of them would transpose each
    // matrix read back.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) put_float(bytes, m[i][j]);
}

// Walks through one record from front to back. Each field reader checks the remaining length first
// and moves the position only on success, so a failed read leaves both its target and the position
// unchanged.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    bool has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    // Does no length check of its own: the caller must have asked has() for the bytes first.
    float get_float() {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * k);
        return std::bit_cast<float>(bits);
    }
    // The field is written only when all its bytes are there.
    bool vec(Vec3& v) {
        if (!has(12)) return false;
        for (float& x : v) x = get_float();
        return true;
    }
    bool mat(Mat3& m) {
        if (!has(36)) return false;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) m[i][j] = get_float();
        return true;
    }
    bool scalar(float& x) {
        if (!has(4)) return false;
        x = get_float();
        return true;
    }
    bool text(std::string& s, std::size_t n) {
        if (!has(n)) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return true;
    }

private:
    // A reference, not a copy: the byte vector has to outlive the reader and must not be changed
    // while it reads.
    const std::vector<unsigned char>& bytes_;
    std::size_t at_ = 0;
};

// ---- the listing ---------------------------------------------------------------------

std::string row_of(const Mat3& m, int i, int decimals) {
    std::string s;
    for (int j = 0; j < 3; ++j) s += base::fmt_F(m[i][j], 12, decimals);
    return s;
}

// The two parameter lines of a cell: lengths in F12 with the decimals given, angles in F12.3,
// each name followed by the mark (" " for the direct cell, "*" for the reciprocal one) and "= ".
std::array<std::string, 2> parameter_lines(const Vec3& lengths, const Vec3& angles, char mark, int decimals) {
    using base::fmt_F;
    const std::string m = std::string(1, mark) + "= ";
    return {"         a" + m + fmt_F(lengths[0], 12, decimals) + "      b" + m + fmt_F(lengths[1], 12, decimals) +
                "      c" + m + fmt_F(lengths[2], 12, decimals),
            "     alpha" + m + fmt_F(angles[0], 12, 3) + "   beta" + m + fmt_F(angles[1], 12, 3) + "  gamma" + m +
                fmt_F(angles[2], 12, 3)};
}

// Expects the code already trimmed. "CA" has no test of its own and shares the last line with all
// codes that match none of the four tests.
std::string_view frame_line(std::string_view code) {
    if (code == "BA") return " =>  Cartesian frame: y // b; z is in the bc-plane; x is y ^ z = a*   ";
    if (code == "BC") return " =>  Cartesian frame: y // b; x is in the ab-plane; z is x ^ y = c*   ";
    if (code == "AC") return " =>  Cartesian frame: x // a; z is along c*; y is within the ab-plane   ";
    // The "CB" frame has a line of its own: the default line would describe another frame.
    if (code == "CB") return " =>  Cartesian frame: z // c; y is along b*; x is within the ac-plane   ";
    return " =>  Cartesian frame: z // c; y is in the bc-plane; x is along y ^ z = a*  ";
}

}  // namespace

// SET_CRYSTAL_CELL calls this first. Other functions here that can raise an error do not, so a
// caller that uses them directly has to clear old errors itself.
void Clear_Cell_Error() {
    Err_Cell = false;
    Err_Cell_Mess.assign(Err_Cell_Mess_Length, ' ');
}

std::string Get_Cryst_Orthog_Matrix(const Vec3& cellv, const Vec3& angl, Mat3& M,
                                    std::optional<std::string_view> CarType) {
    // An unknown code sets Err_Cell here but a matrix is still built, in the "CA" frame. The code
    // returned names the frame really used and is the one to store with M.
    const std::string code = normalised_frame(CarType);
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float ca = Cos_Deg(angl[0]), cb = Cos_Deg(angl[1]), cg = Cos_Deg(angl[2]);
    const float sa = Sin_Deg(angl[0]), sb = Sin_Deg(angl[1]), sg = Sin_Deg(angl[2]);
    const Vec3 rc = reciprocal_cosines(angl);
    const float cas = rc[0], cbs = rc[1], cgs = rc[2];
    if (code == "AC") {
        // In each branch the columns are a, b and c in Cartesian components. Here a lies on x, b
        // has no z part, and c takes the rest, with its height over the ab-plane equal to c sin
        // beta sin alpha*. With three right angles every branch reduces to the diagonal a, b, c.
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

// Finds which parameters move together. Entries 0 to 2 stand for the lengths and 3 to 5 for the
// angles. Each entry holds the index of the parameter it follows, its own index if it is free, or
// -1 if it is fixed and adds no uncertainty.
Cell_Ties Cell_Ties_Of_System(std::string_view system, const Vec3& cellv, const Vec3& angl) {
    Cell_Ties ties = NO_CELL_TIES;
    std::string name(system);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool cubic = name == "cubic", tetragonal = name == "tetragonal";
    const bool hexagonal = name == "hexagonal" || name == "trigonal";
    // A name outside the list, triclinic for example, ties nothing, even if some angles happen to
    // be 90. The name is compared without regard to case but must otherwise match exactly.
    if (!cubic && !tetragonal && !hexagonal && name != "orthorhombic" && name != "monoclinic") return ties;
    const auto same = [&cellv](int i, int j) {
        // The tolerance is relative to the longer length: 10 and 10.00005 count as equal, 10 and
        // 10.001 do not.
        const float x = cellv[static_cast<std::size_t>(i)], y = cellv[static_cast<std::size_t>(j)];
        return std::fabs(x - y) <= 1.0e-5f * std::max(std::fabs(x), std::fabs(y));
    };
    // Parameter k (an angle, 3 to 5) at the value.
    const auto at = [&angl](int k, float value) { return std::fabs(angl[static_cast<std::size_t>(k - 3)] - value) <= 1.0e-3f; };
    // Rhombohedral axes: one length and one angle.
    if (hexagonal && same(0, 1) && same(0, 2) && !at(3, 90.0f) &&
        std::fabs(angl[0] - angl[1]) <= 1.0e-3f && std::fabs(angl[0] - angl[2]) <= 1.0e-3f)
        return {0, 0, 0, 3, 3, 3};
    // The angle between lengths i and j (alpha, parameter 3, between b and c).
    const auto between = [](int i, int j) { return 6 - i - j; };
    // The order decides which tie wins, since the tetragonal and hexagonal branches stop at the
    // first match. The second index of a pair follows the first.
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
    if (cubic) {
        // Both b and c are tied to a if they equal it. The extra test below covers the case where
        // only b and c agree, and runs only while c is still free.
        for (int j = 1; j < 3; ++j)
            if (same(0, j)) ties[static_cast<std::size_t>(j)] = 0;
        if (ties[2] == 2 && same(1, 2)) ties[2] = 1;
    } else if (tetragonal) {
        // Any two equal lengths may be the pair, so the unique axis need not be c. Lengths 5, 5, 7
        // tie b to a, while 7, 5, 5 tie c to b.
        for (const auto& [i, j] : pairs)
            if (same(i, j)) {
                ties[static_cast<std::size_t>(j)] = i;
                break;
            }
    } else if (hexagonal) {
        // Equal lengths alone are not enough: the angle between them must be 120, and it becomes
        // fixed. For a = b the angle is 6 - 0 - 1 = 5, which is gamma.
        for (const auto& [i, j] : pairs)
            if (same(i, j) && at(between(i, j), 120.0f)) {
                ties[static_cast<std::size_t>(j)] = i;
                ties[static_cast<std::size_t>(between(i, j))] = -1;
                break;
            }
    }
    // Runs for each system that got this far, so orthorhombic and monoclinic cells get their only
    // ties here. An angle that is not 90 stays free even in a cubic or tetragonal cell.
    for (int k = 3; k < 6; ++k)
        if (at(k, 90.0f)) ties[static_cast<std::size_t>(k)] = -1;
    return ties;
}

namespace {

// The volume uncertainty of a cell whose tied parameters vary as one (steps already checked: r
// > 0 is the root of the volume formula); negative when parameters made one carry different
// uncertainties.
double tied_volume_sigma(const Vec3& len, const Vec3& ang, const Vec3& s_len, const Vec3& s_ang, double r,
                         const Cell_Ties& ties) {
    const double a = len[0], b = len[1], c = len[2], v = a * b * c * r;
    const double ca = Cos_Deg(ang[0]), cb = Cos_Deg(ang[1]), cg = Cos_Deg(ang[2]);
    const double abc = a * b * c;
    // dV/dp of each parameter, the angles' per degree.
    const std::array<double, 6> gradient{
        v / a, v / b, v / c,
        DEG_TO_RAD * abc * Sin_Deg(ang[0]) * (ca - cb * cg) / r,
        DEG_TO_RAD * abc * Sin_Deg(ang[1]) * (cb - ca * cg) / r,
        DEG_TO_RAD * abc * Sin_Deg(ang[2]) * (cg - ca * cb) / r};
    const std::array<float, 6> su{s_len[0], s_len[1], s_len[2], s_ang[0], s_ang[1], s_ang[2]};
    double total = 0.0;
    // Here k is a group: the parameters whose tie is k. Their derivatives are added before
    // squaring, because they change together. The cube of edge 10 with 0.01 on its tied lengths
    // gives (100 + 100 + 100) * 0.01 = 3, against 1.732 for independent lengths. A tie of -1
    // matches no group.
    for (int k = 0; k < 6; ++k) {
        double sum = 0.0, sigma = 0.0;
        bool any = false;
        for (int i = 0; i < 6; ++i) {
            if (ties[static_cast<std::size_t>(i)] != k) continue;
            any = true;
            sum += gradient[static_cast<std::size_t>(i)];
            const double s = std::fabs(su[static_cast<std::size_t>(i)]);
            // A tied parameter without an uncertainty takes that of its group, so it is enough to
            // give it for one member.
            if (!(s > 0.0)) continue;
            // Members may differ by a relative 1e-4, which allows for rounding. Beyond that there
            // is no single value for the group, and -1 says so.
            if (sigma > 0.0 && std::fabs(s - sigma) > 1.0e-4 * std::max(s, sigma)) return -1.0;
            sigma = std::max(sigma, s);
        }
        if (any) total += sum * sum * sigma * sigma;
    }
    return std::sqrt(total);
}

}  // namespace

void VOLUME_SIGMA_FROM_CELL(const Vec3& cellv, const Vec3& angl, const Vec3& cell_std,
                            const Vec3& ang_std, float& vol, float& vol_std, const Cell_Ties& ties) {
    Vec3 ang = angl;
    for (float& x : ang)
        if (x < SMALL_ANGLE) x = 90.0f;
    // Impossible angles make this a NaN. The test below is written as a negated comparison so that
    // a NaN also takes the zero-volume exit.
    const float r = std::sqrt(volume_root_argument(ang));
    if (!(r > DEGENERATE_ROOT)) {
        // No closed cell: the caller's cell check reports it.
        vol = 0.0f;
        vol_std = 0.0f;
        return;
    }
    vol = cellv[0] * cellv[1] * cellv[2] * r;
    if (abs_sum(cell_std) < SMALL_SUM && abs_sum(ang_std) < SMALL_SUM) {
        vol_std = 0.0f;
        return;
    }
    if (ties == NO_CELL_TIES) {
        vol_std = volume_sigma(cellv, ang, cell_std, ang_std, r);
        return;
    }
    // The refusal value -1 is not passed on: the caller gets an uncertainty of zero and a valid
    // volume.
    const double sigma = tied_volume_sigma(cellv, ang, cell_std, ang_std, r, ties);
    vol_std = sigma > 0.0 ? static_cast<float>(sigma) : 0.0f;
}

// Names no ties in the call, so the default of VOLUME_SIGMA_FROM_CELL applies. The cell's angles
// should already have had their zeros replaced, as SET_CRYSTAL_CELL does.
float Cell_Volume_Sigma(const Cell_Type& cell) {
    if (abs_sum(cell.cell_std) < SMALL_SUM && abs_sum(cell.ang_std) < SMALL_SUM) return 0.0f;
    float vol = 0.0f, vol_std = 0.0f;
    VOLUME_SIGMA_FROM_CELL(cell.cell, cell.ang, cell.cell_std, cell.ang_std, vol, vol_std);
    return vol_std;
}

void Reciprocal_Cell(const Vec3& cellv, const Vec3& angl, Vec3& rcellv, Vec3& rangl, float& vol, float& rvol) {
    // The angles are used as given, with no replacement of zeros by 90, and no error is raised.
    // The volume must not be zero, because everything after it is divided by it.
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float sa = Sin_Deg(angl[0]), sb = Sin_Deg(angl[1]), sg = Sin_Deg(angl[2]);
    vol = a * b * c * std::sqrt(std::fabs(volume_root_argument(angl)));
    rvol = 1.0f / vol;
    // Uses a* = bc sin alpha / V. Lengths 5, 6, 7 with beta = 120 give V = 210 * 0.866 = 181.9 and
    // a* = 42 / 181.9 = 0.231, which equals 1 / (5 sin 120).
    rcellv = {b * c * sa / vol, c * a * sb / vol, a * b * sg / vol};
    const Vec3 rc = reciprocal_cosines(angl);
    rangl = {Arc_Cos_Deg(rc[0]), Arc_Cos_Deg(rc[1]), Arc_Cos_Deg(rc[2])};
}

void SET_CRYSTAL_CELL(const Vec3& cellv, const Vec3& angl, Cell_Type& cell,
                      std::optional<std::string_view> CarType, const Vec3* cell_std,
                      const Vec3* ang_std) {
    Clear_Cell_Error();
    // The uncertainties count only as a pair: if either pointer is null, both sets are stored as
    // zero.
    if (cell_std && ang_std) {
        cell.cell_std = *cell_std;
        cell.ang_std = *ang_std;
    } else {
        cell.cell_std = {0.0f, 0.0f, 0.0f};
        cell.ang_std = {0.0f, 0.0f, 0.0f};
    }
    cell.cell = cellv;
    cell.ang = angl;
    // Has to come before the volume formula, so that the check and all later steps see the angles
    // that are stored.
    for (float& x : cell.ang)
        if (x < SMALL_ANGLE) x = 90.0f;

    // Angles that close no cell (the volume formula would take the root of a negative
    // number and the frame matrices would hold non-numbers) and parameters that are not
    // numbers are refused before anything is derived from them.
    const float root_arg = volume_root_argument(cell.ang);
    // The negated comparison also catches a NaN.
    if (!(root_arg > 0.0f) || !finite(cell.cell) || !finite(cell.ang)) {
        clear_derived(cell);
        // The frame code is resolved before the cell error is set, so that BAD_CELL_MESSAGE
        // replaces a possible complaint about the frame code.
        cell.CarType = normalised_frame(CarType);
        set_error(BAD_CELL_MESSAGE);
        return;
    }

    const float a = cell.cell[0], b = cell.cell[1], c = cell.cell[2];
    const float ca = Cos_Deg(cell.ang[0]), cb = Cos_Deg(cell.ang[1]), cg = Cos_Deg(cell.ang[2]);
    const float sa = Sin_Deg(cell.ang[0]), sb = Sin_Deg(cell.ang[1]), sg = Sin_Deg(cell.ang[2]);
    const float v = a * b * c * std::sqrt(std::fabs(root_arg));
    cell.CellVol = v;
    cell.RCellVol = 1.0f / v;

    cell.rcell = {b * c * sa / v, c * a * sb / v, a * b * sg / v};
    const Vec3 rc = reciprocal_cosines(cell.ang);
    cell.rang = {Arc_Cos_Deg(rc[0]), Arc_Cos_Deg(rc[1]), Arc_Cos_Deg(rc[2])};

    // The returned code is stored rather than the one passed in, so CarType always names the frame
    // in which Cr_Orth_cel was built.
    cell.CarType = Get_Cryst_Orthog_Matrix(cell.cell, cell.ang, cell.Cr_Orth_cel, CarType);
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(cell.Cr_Orth_cel, cell.Orth_Cr_cel, singular);
    if (singular != 0) {
        set_error(BAD_CELL_MESSAGE);
        return;
    }

    // Reads the parameters back from the record, so they and their uncertainties must be stored by
    // now.
    cell.CellVol_std = Cell_Volume_Sigma(cell);

    cell.GD = {{{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}}};
    const float ra = cell.rcell[0], rb = cell.rcell[1], rcc = cell.rcell[2];
    const float cas = Cos_Deg(cell.rang[0]), cbs = Cos_Deg(cell.rang[1]), cgs = Cos_Deg(cell.rang[2]);
    cell.GR = {{{ra * ra, ra * rb * cgs, ra * rcc * cbs},
                {ra * rb * cgs, rb * rb, rb * rcc * cas},
                {ra * rcc * cbs, rb * rcc * cas, rcc * rcc}}};

    if (cell.CarType == "CA") {
        // The rows of Orth_Cr_cel are a*, b*, c*, so its transpose has them as columns. In the
        // "CA" frame x lies along a* and z along c, which is the Busing-Levy frame itself, and no
        // separate matrix or inversion is needed.
        cell.BL_M = transpose(cell.Orth_Cr_cel);
        cell.BL_Minv = transpose(cell.Cr_Orth_cel);
    } else {
        const float sgs = Sin_Deg(cell.rang[2]), sbs = Sin_Deg(cell.rang[1]);
        // In the other frames the matrix is written out directly: a* on x, b* in the xy-plane, and
        // a last element of 1/c. It therefore stays in the Busing-Levy frame, whatever frame
        // Cr_Orth_cel uses.
        cell.BL_M = {{{ra, rb * cgs, rcc * cbs}, {0.0f, rb * sgs, -rcc * sbs * ca}, {0.0f, 0.0f, 1.0f / c}}};
        Vector3D_Tools::Invert_Matrix_3x3(cell.BL_M, cell.BL_Minv, singular);
        if (singular != 0) set_error(BAD_CELL_MESSAGE);
    }
}

void Set_Crystal_Cell_NoStd(const Vec3& cellv, const Vec3& angl, Cell_Type& cell) {
    SET_CRYSTAL_CELL(cellv, angl, cell);
}

void Write_Bin_Crystal_Cell(const Cell_Type& cell, int unit) {
    std::vector<unsigned char> bytes;
    bytes.reserve(Bin_Cell_Record_Bytes);
    // The field order is the file format and must match Read_Bin_Crystal_Cell. Six vectors, six
    // matrices, two volumes and two letters make 72 + 216 + 8 + 2 = 298 bytes. CellVol_std is not
    // part of the record.
    put_vec(bytes, cell.cell);
    put_vec(bytes, cell.ang);
    put_vec(bytes, cell.cell_std);
    put_vec(bytes, cell.ang_std);
    put_vec(bytes, cell.rcell);
    put_vec(bytes, cell.rang);
    put_mat(bytes, cell.GD);
    put_mat(bytes, cell.GR);
    put_mat(bytes, cell.Cr_Orth_cel);
    put_mat(bytes, cell.Orth_Cr_cel);
    put_mat(bytes, cell.BL_M);
    put_mat(bytes, cell.BL_Minv);
    put_float(bytes, cell.CellVol);
    put_float(bytes, cell.RCellVol);
    const std::string code = base::pad(cell.CarType, 2);
    bytes.push_back(static_cast<unsigned char>(code[0]));
    bytes.push_back(static_cast<unsigned char>(code[1]));

    base::write_record(unit, bytes.data(), bytes.size());
}

void Read_Bin_Crystal_Cell(Cell_Type& cell, int unit, bool& ok) {
    ok = false;
    // A short record still gives the fields it holds, and the call reports failure.
    std::vector<unsigned char> bytes;
    const int status = base::read_record(unit, bytes);
    // Nothing was read, so the cell is left untouched.
    if (status < 0 || (status != 0 && bytes.empty())) return;
    ByteReader in(bytes);
    // The chain stops at the first field that does not fit. A record of 30 bytes fills cell and
    // ang, then fails on cell_std with 6 bytes left. The status is tested last, so that a read
    // ending with a nonzero status still delivers its fields before ok becomes false.
    ok = in.vec(cell.cell) && in.vec(cell.ang) && in.vec(cell.cell_std) && in.vec(cell.ang_std) &&
         in.vec(cell.rcell) && in.vec(cell.rang) && in.mat(cell.GD) && in.mat(cell.GR) &&
         in.mat(cell.Cr_Orth_cel) && in.mat(cell.Orth_Cr_cel) && in.mat(cell.BL_M) && in.mat(cell.BL_Minv) &&
         in.scalar(cell.CellVol) && in.scalar(cell.RCellVol) && in.text(cell.CarType, 2) && status == 0;
}

void Sort_Columns_By_Max_Element(Vec3& values, Mat3& M) {
    // M and values are overwritten during the passes, so the columns are copied from these
    // untouched originals. The search runs on a third copy, which is gradually blanked.
    const Mat3 input = M;
    const Vec3 input_values = values;
    Mat3 work = M;
    for (int pass = 0; pass < 3; ++pass) {
        int row = 0, col = 0;
        float largest = std::fabs(work[0][0]);
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 3; ++i) {
                const float t = std::fabs(work[i][k]);
                if (t > largest) {
                    largest = t;
                    row = i;
                    col = k;
                }
            }
        }
        for (int i = 0; i < 3; ++i) M[i][col] = input[i][row];
        values[col] = input_values[row];
        // Blanking the chosen row and column keeps later passes from picking them again while a
        // nonzero element remains elsewhere.
        for (int k = 0; k < 3; ++k) work[row][k] = 0.0f;
        for (int i = 0; i < 3; ++i) work[i][col] = 0.0f;
    }
}

void Print_Cell_Metrics(const Cell_Type& cell, int unit) {
    using base::fmt_F;
    auto line = [unit](std::string_view text) { base::write_line(unit, text); };
    line("");
    line("        Metric information:");
    line("        -------------------");
    line("");
    line(" => Direct cell parameters:");
    line("");
    for (const std::string& text : parameter_lines(cell.cell, cell.ang, ' ', 4)) line(text);
    line("                        Direct Cell Volume = " + fmt_F(cell.CellVol, 12, 4));
    line("");
    line(" => Reciprocal cell parameters:");
    line("");
    for (const std::string& text : parameter_lines(cell.rcell, cell.rang, '*', 6)) line(text);
    line("                    Reciprocal Cell Volume = " + fmt_F(cell.RCellVol, 12, 8));
    line("");
    line(" => Direct and Reciprocal Metric Tensors:");
    line("");
    line("                   GD                                       GR");
    for (int i = 0; i < 3; ++i) line(row_of(cell.GD, i, 4) + "      " + row_of(cell.GR, i, 6));
    line("");
    line(frame_line(base::trim_view(cell.CarType)));
    line("");
    line("     Crystal_to_Orthonormal_Matrix              Orthonormal_to_Crystal Matrix");
    line("              Cr_Orth_cel                               Orth_Cr_cel  ");
    for (int i = 0; i < 3; ++i) line(row_of(cell.Cr_Orth_cel, i, 4) + "      " + row_of(cell.Orth_Cr_cel, i, 6));
    line("");
    line("     Busing-Levy B-matrix: Hc=B.H            Inverse of the Busing-Levy B-matrix");
    line("                BL_M                                      BL_Minv  ");
    for (int i = 0; i < 3; ++i) line(row_of(cell.BL_M, i, 6) + "      " + row_of(cell.BL_Minv, i, 4));
}

// ---- conversions that need a cell -------------------------------------------------------

Vec3 Vector_To_Cartesian(std::string_view mode, const Vec3& v, const Cell_Type& cell) {
    // The mode is trimmed and may be all upper or all lower case. A mixed form such as "Bl" is
    // unknown and gives the zero vector.
    const std::string_view m = base::trim_view(mode);
    if (m == "D" || m == "d") return product(cell.Cr_Orth_cel, v);
    // GR turns reciprocal components into direct ones, which Cr_Orth_cel can then take to
    // Cartesian axes. The "BLD" mode goes the opposite way, with GD ahead of BL_M.
    if (m == "R" || m == "r") return product(cell.Cr_Orth_cel, product(cell.GR, v));
    if (m == "BL" || m == "bl") return product(cell.BL_M, v);
    if (m == "BLD" || m == "bld") return product(cell.BL_M, product(cell.GD, v));
    return {0.0f, 0.0f, 0.0f};
}

Vec3 Unit_Cartesian_Vector(std::string_view mode, const Vec3& v, const Cell_Type& cell) {
    Vec3 w = Vector_To_Cartesian(mode, v, cell);
    const float length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    // A zero vector, which is also the answer to an unknown mode, is returned as it is rather than
    // divided by zero.
    if (length > 0.0f)
        for (float& x : w) x /= length;
    return w;
}

Adp6 B_To_U(const Adp6& b) {
    Adp6 u{};
    for (int k = 0; k < 6; ++k) u[k] = b[k] / EIGHT_PI_SQUARED;
    return u;
}

Adp6 U_To_B(const Adp6& u) {
    Adp6 b{};
    for (int k = 0; k < 6; ++k) b[k] = EIGHT_PI_SQUARED * u[k];
    return b;
}

Adp6 B_To_Beta(const Adp6& b, const Cell_Type& cell) {
    const Adp6 p = reciprocal_products(cell);
    Adp6 beta{};
    for (int k = 0; k < 6; ++k) beta[k] = 0.25f * b[k] * p[k];
    return beta;
}

Adp6 Beta_To_B(const Adp6& beta, const Cell_Type& cell) {
    const Adp6 p = reciprocal_products(cell);
    Adp6 b{};
    // Divides by the reciprocal products, so the cell must have nonzero reciprocal lengths.
    // Beta_To_U has the same need.
    for (int k = 0; k < 6; ++k) b[k] = 4.0f * beta[k] / p[k];
    return b;
}

Adp6 U_To_Beta(const Adp6& u, const Cell_Type& cell) {
    const Adp6 p = reciprocal_products(cell);
    Adp6 beta{};
    for (int k = 0; k < 6; ++k) beta[k] = TWO_PI_SQUARED * u[k] * p[k];
    return beta;
}

Adp6 Beta_To_U(const Adp6& beta, const Cell_Type& cell) {
    const Adp6 p = reciprocal_products(cell);
    Adp6 u{};
    for (int k = 0; k < 6; ++k) u[k] = beta[k] / (TWO_PI_SQUARED * p[k]);
    return u;
}

Adp6 Biso_To_Beta(float b, const Cell_Type& cell) {
    // The product of the inverse frame matrix with its transpose is the reciprocal metric tensor,
    // cosines included, which is what an isotropic displacement needs in the cross terms. A cube
    // of edge 10 with b = 2 gives 0.5 * 0.01 = 0.005 on the diagonal and zeros elsewhere.
    const Mat3 g = product(cell.Orth_Cr_cel, transpose(cell.Orth_Cr_cel));
    const float q = 0.25f * b;
    return {q * g[0][0], q * g[1][1], q * g[2][2], q * g[0][1], q * g[0][2], q * g[1][2]};
}

float U_EQUIV(const Cell_Type& cell, const Adp6& u) {
    const float a = cell.cell[0], b = cell.cell[1], c = cell.cell[2];
    const float as = cell.rcell[0], bs = cell.rcell[1], cs = cell.rcell[2];
    const float ca = Cos_Deg(cell.ang[0]), cb = Cos_Deg(cell.ang[1]), cg = Cos_Deg(cell.ang[2]);
    // Sums U_ij a*_i a*_j (a_i . a_j), with the factor 2 for the cross terms that stand for two
    // equal elements. With right angles each a a* is 1 and the cross terms vanish, so 0.01, 0.02,
    // 0.03 give their mean, 0.02.
    const float total = u[0] * a * a * as * as + u[1] * b * b * bs * bs + u[2] * c * c * cs * cs +
                        2.0f * u[3] * a * b * as * bs * cg + 2.0f * u[4] * a * c * as * cs * cb +
                        2.0f * u[5] * b * c * bs * cs * ca;
    return ONE_THIRD * total;
}

namespace {

// M X M^T of the symmetric tensor X (order 11, 22, 33, 12, 13, 23), in double precision.
std::array<double, 6> turned_tensor(const Mat3& m, const std::array<double, 6>& x) {
    // Unpacks the six values into the full symmetric matrix. The result is symmetric as well, so
    // only six of its elements are computed.
    const double t[3][3] = {{x[0], x[3], x[4]}, {x[3], x[1], x[5]}, {x[4], x[5], x[2]}};
    double mt[3][3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = 0; k < 3; ++k) mt[i][j] += static_cast<double>(m[i][k]) * t[k][j];
    const auto at = [&](std::size_t i, std::size_t j) {
        double v = 0.0;
        for (std::size_t k = 0; k < 3; ++k) v += mt[i][k] * static_cast<double>(m[j][k]);
        return v;
    };
    return {at(0, 0), at(1, 1), at(2, 2), at(0, 1), at(0, 2), at(1, 2)};
}

// Row and column of each of the six stored tensor elements, in the order that turned_tensor takes
// and returns.
constexpr std::array<std::array<std::size_t, 2>, 6> kTensorIndices = {{{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}}};

// False for a NaN as well as for zero or negative lengths.
bool has_reciprocal_lengths(const Vec3& rcell) { return rcell[0] > 0.0f && rcell[1] > 0.0f && rcell[2] > 0.0f; }

}  // namespace

Adp6 U_To_Cartesian_U(const Adp6& u, const Mat3& to_cartesian, const Vec3& rcell) {
    // Without usable reciprocal lengths the tensor comes back unchanged, with no error raised.
    if (!has_reciprocal_lengths(rcell)) return u;
    // Scaling by the reciprocal lengths turns U into a tensor on fractional coordinates, which the
    // frame matrix can then turn. For a cube of edge 10, U11 is multiplied by 0.01 here and by 10
    // * 10 in the turn, and so comes out as it went in.
    std::array<double, 6> star{};
    for (std::size_t k = 0; k < 6; ++k)
        star[k] = static_cast<double>(u[k]) * static_cast<double>(rcell[kTensorIndices[k][0]]) *
                  static_cast<double>(rcell[kTensorIndices[k][1]]);
    const std::array<double, 6> cart = turned_tensor(to_cartesian, star);
    Adp6 out{};
    for (std::size_t k = 0; k < 6; ++k) out[k] = static_cast<float>(cart[k]);
    return out;
}

Adp6 Cartesian_U_To_U(const Adp6& u_cart, const Mat3& to_fractions, const Vec3& rcell) {
    if (!has_reciprocal_lengths(rcell)) return u_cart;
    std::array<double, 6> cart{};
    for (std::size_t k = 0; k < 6; ++k) cart[k] = u_cart[k];
    // Undoes U_To_Cartesian_U by the reverse steps, turning first and dividing out the reciprocal
    // lengths afterwards. This holds only if to_fractions is the inverse of the matrix used there
    // and rcell is the same.
    const std::array<double, 6> star = turned_tensor(to_fractions, cart);
    Adp6 out{};
    for (std::size_t k = 0; k < 6; ++k)
        out[k] = static_cast<float>(star[k] / (static_cast<double>(rcell[kTensorIndices[k][0]]) *
                                               static_cast<double>(rcell[kTensorIndices[k][1]])));
    return out;
}

Mat3 Axis_Rotation_Matrix(const Vec3& axis, float angle, const Cell_Type* cell) {
    // With a cell the axis is given in direct cell components, without one in Cartesian
    // components. The matrix returned acts on Cartesian vectors in both cases.
    Vec3 u = cell ? product(cell->Cr_Orth_cel, axis) : axis;
    const float length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (length < TINY_LENGTH) {
        // An axis without length has no direction to normalise, so z is used instead.
        u = {0.0f, 0.0f, 1.0f};
    } else {
        for (float& x : u) x /= length;
    }
    const float c = Cos_Deg(angle), s = Sin_Deg(angle), t = 1.0f - c;
    const float ux = u[0], uy = u[1], uz = u[2];
    // The axis-angle rotation formula, for column vectors and a right-handed turn. An angle of 90
    // about z gives the rows (0, -1, 0), (1, 0, 0), (0, 0, 1), which take x to y.
    return {{{ux * ux * t + c, ux * uy * t - uz * s, ux * uz * t + uy * s},
             {ux * uy * t + uz * s, uy * uy * t + c, uy * uz * t - ux * s},
             {ux * uz * t - uy * s, uy * uz * t + ux * s, uz * uz * t + c}}};
}

Mat3 Metric_From_Cell(const Vec3& cellv, const Vec3& angl) {
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float ca = Cos_Deg(angl[0]), cb = Cos_Deg(angl[1]), cg = Cos_Deg(angl[2]);
    return {{{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}}};
}

float Cell_Volume(const Vec3& cellv, const Vec3& angl) {
    // Angles that close no cell put a negative number under the root, so the result is a NaN
    // rather than zero, and Err_Cell is not set.
    return cellv[0] * cellv[1] * cellv[2] * std::sqrt(volume_root_argument(angl));
}

Mat3 Metric_Of_Transformed_Basis(const Mat3& A, const Mat3& B) {
    // With the basis vectors as columns of BA, the transposed product holds their scalar products,
    // which form the metric tensor.
    const Mat3 ba = product(B, A);
    return product(transpose(ba), ba);
}

Mat3 Relative_Transformation(const Mat3& A, const Mat3& B) {
    Mat3 inv{};
    // Solves X A = B as X = B A^-1. If A is singular the caller gets the identity, the same answer
    // as for A equal to B.
    if (!invert_lu(A, inv)) return IDENTITY;
    return product(B, inv);
}

Mat3 Strain_Tensor(int mode, const Mat3& A, const Mat3& B) {
    // Returned for a singular matrix and for modes outside 1 to 4. It is not a zero strain: equal
    // A and B give zero in all four modes.
    const Mat3 none = {{{0.1f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.1f}}};
    Mat3 inv{};
    switch (mode) {
        case 1:
        case 2: {
            // Modes 1 and 2 invert B and measure against the second matrix, modes 3 and 4 invert A
            // and measure against the first. Only the inverted matrix has to be regular.
            if (!invert_lu(transpose(B), inv)) return none;
            const Mat3 t = product(inv, transpose(A));
            const Mat3 tt = transpose(t);
            if (mode == 1) {
                // The second weight is zero, so this only halves the product. With e = I - t, the
                // three steps add up to (e + e^T + e e^T) / 2, and mode 2 keeps just the linear
                // part. For B = 1.01 A, mode 1 gives 0.00995 and mode 2 gives 0.00990 on the
                // diagonal.
                const Mat3 half_ttt = sum(product(t, tt), IDENTITY, 0.5f, 0.0f);
                const Mat3 minus = sum(half_ttt, sum(t, tt, 1.0f, 1.0f), 1.0f, -1.0f);
                return sum(minus, IDENTITY, 1.0f, 1.5f);
            }
            return sum(IDENTITY, sum(t, tt, 1.0f, 1.0f), 1.0f, -0.5f);
        }
        case 3:
        case 4: {
            if (!invert_lu(transpose(A), inv)) return none;
            const Mat3 u = product(inv, transpose(B));
            const Mat3 ut = transpose(u);
            // Mode 3 keeps the quadratic term and mode 4 drops it. For B = 1.01 A they give
            // (1.0201 - 1) / 2 = 0.01005 and 0.01.
            if (mode == 3) return sum(product(u, ut), IDENTITY, 0.5f, -0.5f);
            return sum(sum(u, ut, 1.0f, 1.0f), IDENTITY, 0.5f, -1.0f);
        }
        default:
            return none;
    }
}

}  // namespace CellMetrics_Tools
