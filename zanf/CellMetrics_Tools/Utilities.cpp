// Derivatives of the orthogonalisation matrix and small cell-metric services.
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/CellMetrics_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Numeric_Tools/LU.h"

namespace CellMetrics_Tools {
namespace {

using Numeric_Tools::Arc_Cos_Deg;
using Numeric_Tools::Cos_Deg;
using Numeric_Tools::Sin_Deg;

// Raises the module's error flag and pads the message to its fixed length. The functions below do
// not clear the flag when they succeed, so an earlier error stays visible.
void set_error(std::string_view message) {
    Err_Cell = true;
    Err_Cell_Mess = base::pad(message, Err_Cell_Mess_Length);
}

}  // namespace

// D[p] is the derivative of the matrix by a, b, c, alpha, beta, gamma in that order. The angles
// are given in degrees, but the derivatives are per radian, as no factor of pi/180 is applied. Two
// settings are covered: c along z (CA) and a along x (AC). D is zeroed first, so the error returns
// leave it all zero.
void Get_Deriv_Orth_Cell(const Vec3& cellv, const Vec3& angl, Deriv_Orth& D, std::optional<std::string_view> CarType) {
    for (Mat3& m : D) m = Mat3{};
    std::string code = "CA";
    if (CarType) {
        const std::string c = base::trim(base::to_upper(base::adjustl(*CarType)));
        if (c.size() >= 2) {
            // Only the first two letters count, after trimming and upper-casing. A single letter
            // other than A or B keeps the default CA.
            const std::string two = c.substr(0, 2);
            if (two == "CA" || two == "AC") {
                code = two;
            } else if (two == "BC" || two == "BA" || two == "CB") {
                set_error(DERIV_NOT_SUPPORTED_MESSAGE);
                return;
            } else {
                set_error(DERIV_INVALID_MESSAGE);
                return;
            }
        } else if (c.size() == 1) {
            if (c[0] == 'A') {
                code = "AC";
            } else if (c[0] == 'B') {
                set_error(DERIV_NOT_SUPPORTED_MESSAGE);
                return;
            }
        }
    }
    const float a = cellv[0], b = cellv[1], c = cellv[2];
    const float ca = Cos_Deg(angl[0]), cb = Cos_Deg(angl[1]), cg = Cos_Deg(angl[2]);
    const float sa = Sin_Deg(angl[0]), sb = Sin_Deg(angl[1]), sg = Sin_Deg(angl[2]);
    // D[p][i][j]: element (i+1, j+1) of the slice of parameter p.
    if (code == "CA") {
        // n and t are the y and x components of the unit vector along a, whose z component is cb;
        // t follows from the unit length. With all angles at 90, n = 0 and t = 1. Both sa and t
        // are divisors below, so a flat cell gives no finite result.
        const float n = (cg - ca * cb) / sa;
        const float t = std::sqrt(sb * sb - n * n);
        // Derivatives of n by alpha, beta and gamma, shared by the slices that follow.
        const float na = (cb - ca * cg) / (sa * sa), nb = ca * sb / sa, ng = -sg / sa;
        D[0][0][0] = t;
        D[0][1][0] = n;
        D[0][2][0] = cb;
        D[1][1][1] = sa;
        D[1][2][1] = ca;
        D[2][2][2] = 1.0f;
        // Chain rule on t = sqrt(sb^2 - n^2), which gives -n dn/t. The beta slice has an extra
        // sb*cb because sb itself depends on beta.
        D[3][0][0] = -a * n * na / t;
        D[3][1][0] = a * na;
        D[3][1][1] = b * ca;
        D[3][2][1] = -b * sa;
        D[4][0][0] = a * (sb * cb - n * nb) / t;
        D[4][1][0] = a * nb;
        D[4][2][0] = -a * sb;
        D[5][0][0] = -a * n * ng / t;
        D[5][1][0] = a * ng;
    } else {
        // The same scheme with the roles of a and c exchanged: m and t are now the y and z
        // components of the unit vector along c.
        const float m = (ca - cb * cg) / sg;
        const float t = std::sqrt(sb * sb - m * m);
        const float ma = -sa / sg, mb = sb * cg / sg, mg = (cb - ca * cg) / (sg * sg);
        D[0][0][0] = 1.0f;
        D[1][0][1] = cg;
        D[1][1][1] = sg;
        D[2][0][2] = cb;
        D[2][1][2] = m;
        D[2][2][2] = t;
        D[3][1][2] = c * ma;
        D[3][2][2] = -c * m * ma / t;
        D[4][0][2] = -c * sb;
        D[4][1][2] = c * mb;
        D[4][2][2] = c * (sb * cb - m * mb) / t;
        D[5][0][1] = -b * sg;
        D[5][1][1] = b * cg;
        D[5][1][2] = c * mg;
        D[5][2][2] = -c * m * mg / t;
    }
}

void Cell_From_Metric(const Mat3& G, Vec3& cellv, Vec3& angl, float* volume) {
    detail::parameters_of_metric(G, cellv, angl);
    if (volume) {
        // The determinant of the metric is the square of the volume: a cubic cell of edge 4 has
        // diagonal 16, determinant 4096 and volume 64. The absolute value keeps a slightly
        // negative determinant from turning into NaN.
        float det = 0.0f;
        Numeric_Tools::Determinant_LU(G, 3, det);
        *volume = std::sqrt(std::fabs(det));
    }
}

void Symmetrize_Tensor_By_System(Mat3& T, std::string_view system) {
    // Four letters are needed to tell TRIC from TRIG. Padding makes shorter names comparable
    // without a match by accident.
    const std::string s = base::pad(base::to_upper(base::adjustl(system)), 4).substr(0, 4);
    // Clears the upper triangle only; the copy at the end carries the zeros to the lower one.
    auto zero_off = [&] { T[0][1] = T[0][2] = T[1][2] = 0.0f; };
    if (s == "TRIC" || s == "MONO") {
        T[0][1] = (T[0][1] + T[1][0]) / 2.0f;
        T[0][2] = (T[0][2] + T[2][0]) / 2.0f;
        T[1][2] = (T[1][2] + T[2][1]) / 2.0f;
    } else if (s == "ORTH") {
        zero_off();
    } else if (s == "TETR" || s == "TRIG" || s == "HEXA") {
        zero_off();
        T[0][0] = T[1][1] = (T[0][0] + T[1][1]) / 2.0f;
    } else if (s == "CUBI") {
        zero_off();
        T[0][0] = T[1][1] = T[2][2] = (T[0][0] + T[1][1] + T[2][2]) / 3.0f;
    }
    // Runs for any name. An unknown system therefore still gets its lower triangle replaced by the
    // upper one, without averaging.
    T[1][0] = T[0][1];
    T[2][0] = T[0][2];
    T[2][1] = T[1][2];
}

void Get_Crystal_Family(const Vec3& cellv, const Vec3& angl, std::string& family, std::string& letter,
                        std::string& system) {
    family.clear();
    letter.clear();
    system.clear();
    constexpr float EPS = 1.0e-4f;
    // One absolute tolerance serves for lengths and angles alike.
    auto eq = [](float x, float y) { return std::fabs(x - y) <= EPS; };
    const float al = angl[0], be = angl[1], ga = angl[2];
    // Counts the angles equal to alpha, alpha included. Equal beta and gamma alone do not raise
    // it: 100, 90, 90 gives 1, which is why that branch has its own test for monoclinic. nL counts
    // the edges against a in the same way.
    const int nA = 1 + eq(be, al) + eq(ga, al);
    const int nL = 1 + eq(cellv[1], cellv[0]) + eq(cellv[2], cellv[0]);
    auto set = [&](std::string_view f, std::string_view l, std::string_view s) {
        family = std::string(f);
        letter = std::string(l);
        system = std::string(s);
    };
    bool error = false;
    if (nA == 1) {
        // alpha unique with beta = gamma = 90 is monoclinic too.
        if (eq(be, 90.0f) && eq(ga, 90.0f))
            set("Monoclinic", "m", "Monoclinic");
        else
            set("Triclinic", "a", "Triclinic");
    } else if (nA == 2) {
        if (eq(be, al)) {
            // alpha = beta: the c-unique rows need both at 90.
            if (!eq(al, 90.0f))
                error = true;
            else if (!eq(ga, 120.0f))
                set("Monoclinic", "m", "Monoclinic");
            else if (eq(cellv[1], cellv[0]))
                set("Hexagonal", "h", "Hexagonal");
            else
                error = true;
        } else if (eq(al, 90.0f)) {
            set("Monoclinic", "m", "Monoclinic");
        } else {
            error = true;
        }
    } else if (eq(al, 90.0f)) {
        // With right angles, edges 5, 5, 7 are tetragonal, while 5, 6, 5 also count as two equal
        // edges but end in the error, since c must be the odd one out.
        if (nL == 1)
            set("Orthorhombic", "o", "Orthorhombic");
        else if (nL == 2 && eq(cellv[1], cellv[0]))
            set("Tetragonal", "t", "Tetragonal");
        else if (nL == 3)
            set("Cubic", "c", "Cubic");
        else
            error = true;
    } else if (nL == 3) {
        set("Hexagonal", "h", "Trigonal");
    } else {
        // Equal angles other than 90 describe a rhombohedral cell and so need three equal edges.
        error = true;
    }
    // The three strings are still empty in this case, as set was not called.
    if (error) set_error(CRYSTAL_FAMILY_MESSAGE);
}

// Tries all index triples up to N and keeps the one whose line lies closest to d. Only the trial
// vector is normalised, so d must have unit length. A negative N returns zero indices and 180
// degrees.
void Closest_Lattice_Direction(const Vec3& d, const Cell_Type& cell, std::string_view kind, int N, Vec3& indices,
                               float& angle) {
    indices = {0.0f, 0.0f, 0.0f};
    angle = 180.0f;
    if (N < 0) return;
    // A D anywhere in kind, in either case, selects direct rows; anything else means reciprocal
    // ones.
    const bool direct = base::index(base::to_upper(kind), "D") > 0;
    for (int i = 0; i <= N; ++i)
        for (int j = -N; j <= N; ++j)
            for (int k = -N; k <= N; ++k) {
                const Vec3 v = {float(i), float(j), float(k)};
                // Reciprocal indices are first turned into direct components by GR, so one
                // orthogonalisation matrix serves both kinds.
                Vec3 t = direct ? Vector3D_Tools::mat_vector(cell.Cr_Orth_cel, v)
                                : Vector3D_Tools::mat_vector(cell.Cr_Orth_cel, Vector3D_Tools::mat_vector(cell.GR, v));
                const float l = Vector3D_Tools::norm(t);
                // The zero triple stays undivided. Its dot product of 0 reads as 90 degrees, so
                // any row nearer than that replaces it.
                if (l > 0.0f)
                    for (float& x : t) x /= l;
                const float theta = std::fabs(Arc_Cos_Deg(Vector3D_Tools::dot(t, d)));
                // Treats a row as a line without direction: 170 degrees counts as 10, and the
                // indices are then negated so that they point along d. The strict comparison keeps
                // the first triple on a tie.
                const float th = theta > 90.0f ? 180.0f - theta : theta;
                if (th < angle) {
                    angle = th;
                    indices = theta > 90.0f ? Vec3{-v[0], -v[1], -v[2]} : v;
                }
            }
}

// Takes the columns of Matrix as unit directions and measures each against the direct and
// reciprocal axes. Indices and Deviation hold the closest reciprocal rows in entries 0 to 2 and
// the closest direct rows in 3 to 5.
void Axes_Orientation_Angles(Orientation_Record& orient, const Cell_Type& cell, int N) {
    orient.Matrix_Angles = Mat3{};
    orient.Direct_Angles = Mat3{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) orient.Matrix_Angles[i][j] = Arc_Cos_Deg(orient.Matrix[i][j]);
    // Unit direct and reciprocal axis vectors.
    std::array<Vec3, 3> dir{}, rec{};
    for (int i = 0; i < 3; ++i) {
        Vec3 e{0.0f, 0.0f, 0.0f};
        e[i] = 1.0f;
        dir[i] = Unit_Cartesian_Vector("D", e, cell);
        rec[i] = Unit_Cartesian_Vector("R", e, cell);
    }
    for (int j = 0; j < 3; ++j) {
        const Vec3 col = {orient.Matrix[0][j], orient.Matrix[1][j], orient.Matrix[2][j]};
        for (int i = 0; i < 3; ++i) {
            orient.Direct_Angles[i][j] = Arc_Cos_Deg(Vector3D_Tools::dot(dir[i], col));
            orient.Reciprocal_Angles[i][j] = Arc_Cos_Deg(Vector3D_Tools::dot(rec[i], col));
        }
        Closest_Lattice_Direction(col, cell, "R", N, orient.Indices[j], orient.Deviation[j]);
        Closest_Lattice_Direction(col, cell, "D", N, orient.Indices[j + 3], orient.Deviation[j + 3]);
    }
}

// Reports the first fault only: index 0 to 5 names the parameter, 6 means that the three angles do
// not fit together. A default Cell_Fault is returned when no test fails.
Cell_Fault Impossible_Cell(const std::array<float, 6>& params) {
    static constexpr std::array<const char*, 6> kNames = {"a", "b", "c", "alpha", "beta", "gamma"};
    // The value as the file gave it: its shortest decimal form, a whole number without its point.
    const auto text = [](float v) {
        std::string t = base::trim(base::fmt_F_given(v, 1, 0));
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    for (int i = 0; i < 6; ++i) {
        const float v = params[static_cast<std::size_t>(i)];
        const std::string named = std::string(kNames[static_cast<std::size_t>(i)]) + " = ";
        // Tested first so that the range messages below only have to print finite values.
        if (!std::isfinite(v)) return {i, named + (std::isnan(v) ? "NaN" : "Infinity") + ": no number"};
        if (i < 3 && !(v > 0.0f)) return {i, named + text(v) + ": a length must be above 0"};
        if (i >= 3 && !(v > 0.0f && v < 180.0f))
            return {i, named + text(v) + ": an angle must lie between 0 and 180 degrees"};
    }
    // The same test as the cell set-up: below it the frame matrices hold no numbers.
    const float ca = Cos_Deg(params[3]), cb = Cos_Deg(params[4]), cg = Cos_Deg(params[5]);
    // The squared volume of a cell with unit edges. Angles of 60, 60 and 120 each pass the loop,
    // but give 1 - 0.75 - 0.25 = 0: the three axes lie in one plane.
    const float root = 1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg;
    if (!(root > 1.0e-6f))
        return {6, "alpha, beta, gamma = " + text(params[3]) + " " + text(params[4]) + " " + text(params[5]) +
                       ": the angles leave no volume"};
    return {};
}

}  // namespace CellMetrics_Tools
