/*
 * Reduces the unit cell to its Niggli cell in two independent ways and names the lattice system
 * that a set of cell parameters fits. NIGGLI_CELL_ZANF hands the work to the CellMetrics_Tools
 * library, while NIGGLI_CELL_VQ iterates on squared lengths and dot products itself. Both start
 * from UNIT_CELL.PARAM and leave their result in UNIT_CELL.NIGGLI, which keeps its earlier content
 * when a reduction is refused. GET_CELL_SYM names the system of the cell found by the iteration;
 * GET_CRYSTAL_SYSTEM applies its own rules, with the help of METRIC_UNIQUE_AXIS, and stores the
 * name globally.
 */
#include "src/niggli.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace {

constexpr int MAX_VQ_PASSES = 1000;

void write_line(const std::string& text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

// The header and the six parameter lines of a Niggli cell.
void write_niggli_parameters(const std::array<float, 6>& n) {
    static constexpr std::string_view kPrefix[6] = {
        "                 .     a = ", "                 .     b = ", "                 .     c = ",
        "                 .  alfa = ", "                 .  beta = ", "                 . gamma = "};
    IO_MODULE::WRITE_INFO("            >>> Niggli cell parameters:  ");
    for (int i = 0; i < 6; ++i) {
        GLOBAL_VARIABLES::MESSAGE_TEXT = std::string(kPrefix[i]) + base::fmt_F(n[i], 10, 5) + (i < 3 ? " (A)" : " (deg)");
        write_line(GLOBAL_VARIABLES::MESSAGE_TEXT);
    }
}

std::string cell_fields(const std::array<float, 6>& p) {
    std::string text;
    for (float v : p) text += base::fmt_F(v, 9, 4);
    return text;
}

// A whole matrix element followed by its point, right-aligned in 4.
std::string matrix_field(float v) { return base::fmt_I(base::nint(v), 3) + "."; }

std::string matrix_row(const CellMetrics_Tools::Mat3& m, int i) {
    return matrix_field(m[i][0]) + matrix_field(m[i][1]) + matrix_field(m[i][2]);
}

}  // namespace

void CHANGE(float& x, float& y) { std::swap(x, y); }

void NIGGLI_CELL_ZANF() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Niggli_cell_ZANF");
    auto& cell = UNIT_CELL;
    // The reduction works on PARAM in place, so the input cell is set aside here and put back
    // below on success and failure alike.
    cell.PARAM_SAVE = cell.PARAM;
    // The library's reduction leaves a previous error standing; clear it so that only this
    // reduction's outcome is read below.
    CellMetrics_Tools::Clear_Cell_Error();
    CellMetrics_Tools::Cell_Type reduced{};
    CellMetrics_Tools::Niggli_Cell_From_Parameters(cell.PARAM, nullptr, &reduced, &NIGGLI_MATRIX);
    const bool failed = CellMetrics_Tools::Err_Cell;
    // Has to run before PARAM is restored, because until then PARAM holds the reduced cell.
    if (!failed) cell.NIGGLI = cell.PARAM;
    cell.PARAM = cell.PARAM_SAVE;
    if (failed) {
        // The parameters came back unreduced: reporting them as the Niggli cell would say the
        // input cell was already reduced.
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(base::trim_view(CellMetrics_Tools::Err_Cell_Mess));
        IO_MODULE::WRITE_INFO("");
        return;
    }
    const auto& N = cell.NIGGLI;
    const auto& P = cell.PARAM;
    write_niggli_parameters(N);
    // Total departure of the three angles from 90 degrees: 90, 95 and 100 give 0 + 5 + 10 = 15.
    const float SOM_DELTA = std::fabs(90.0f - N[3]) + std::fabs(90.0f - N[4]) + std::fabs(90.0f - N[5]);
    IO_MODULE::WRITE_INFO("");
    MESSAGE_TEXT = std::string(17, ' ') + ".  S_delta_90 = " + base::fmt_F(SOM_DELTA, 8, 3) + " deg.";
    write_line(MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("");
    MESSAGE_TEXT = std::string(8, ' ') + " Input cell:  " + cell_fields(P);
    write_line(MESSAGE_TEXT);
    MESSAGE_TEXT = std::string(8, ' ') + " Niggli cell: " + cell_fields(N);
    write_line(MESSAGE_TEXT);

    bool ORIGINAL_NIGGLI = true;
    // Parameters are compared position by position, within 0.01 for lengths and 0.05 for angles,
    // so the same cell with its axes in another order counts as different. The negated test also
    // makes a NaN count as different.
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(P[i] - N[i]) < (i < 3 ? 0.01f : 0.05f))) ORIGINAL_NIGGLI = false;
    IO_MODULE::WRITE_INFO("");
    if (ORIGINAL_NIGGLI) {
        IO_MODULE::WRITE_INFO("    >> Original cell WAS the Niggli one !");
        return;
    }
    IO_MODULE::WRITE_INFO("    >> Original cell WAS NOT the Niggli one !");
    IO_MODULE::WRITE_INFO("");
    write_line("         Niggli matrix:  " + matrix_row(NIGGLI_MATRIX, 0));
    write_line(std::string(25, ' ') + matrix_row(NIGGLI_MATRIX, 1));
    write_line(std::string(25, ' ') + matrix_row(NIGGLI_MATRIX, 2));
    IO_MODULE::WRITE_INFO("");
    write_line("         Niggli matrix:  " + matrix_row(NIGGLI_MATRIX, 0) + matrix_row(NIGGLI_MATRIX, 1) +
               matrix_row(NIGGLI_MATRIX, 2));
}

// Works on A, B, C = a², b², c² and xi = 2bc cos(alpha), eta = 2ac cos(beta), zeta = 2ab
// cos(gamma), so that a change of axes needs only sums and products. A step that changes the cell
// restarts the pass from the ordering test, except the first swap and the sign step, which fall
// through.
void NIGGLI_CELL_VQ() {
    using namespace GLOBAL_VARIABLES;
    using MACROS_MODULE::SIGNE_REAL;
    using Numeric_Tools::Arc_Cos_Deg;
    using Numeric_Tools::Cos_Deg;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Niggli_cell_VQ");
    // An absolute tolerance on squared lengths and dot products, not on lengths; it keeps rounding
    // from deciding the ties.
    constexpr float t = 0.1f;
    const auto& P = UNIT_CELL.PARAM;
    float A = P[0] * P[0], B = P[1] * P[1], C = P[2] * P[2];
    float xi = 2.0f * P[1] * P[2] * Cos_Deg(P[3]);
    float eta = 2.0f * P[0] * P[2] * Cos_Deg(P[4]);
    float zeta = 2.0f * P[0] * P[1] * Cos_Deg(P[5]);
    bool reduced = false;
    for (int pass = 1; pass <= MAX_VQ_PASSES && !reduced; ++pass) {
        // Sorts the axes so that A <= B <= C, ties going by the size of the dot products. Each
        // swap of axes takes the matching products along, as xi belongs to the angle facing a and
        // eta to the one facing b. A, B, C = 100, 25, 49 becomes 25, 100, 49 here and 25, 49, 100
        // in the next test.
        if (A > B || (std::fabs(A - B) < t && std::fabs(xi) > std::fabs(eta))) {
            CHANGE(A, B);
            CHANGE(xi, eta);
        }
        if (B > C || (std::fabs(B - C) < t && std::fabs(eta) > std::fabs(zeta))) {
            CHANGE(B, C);
            CHANGE(eta, zeta);
            continue;
        }
        // Reversing an axis negates two of the three products, so they can be brought to one
        // common sign without changing the lattice. -2, -3, 4 has a positive product and becomes
        // 2, 3, 4; a zero product takes the branch with no positive values.
        if (xi * eta * zeta > 0.0f) {
            xi = std::fabs(xi);
            eta = std::fabs(eta);
            zeta = std::fabs(zeta);
        } else {
            xi = -std::fabs(xi);
            eta = -std::fabs(eta);
            zeta = -std::fabs(zeta);
        }
        // Here c can be shortened, or a tie settled, by replacing it with c - s b, s being the
        // sign of xi. With B = 25, C = 36, xi = 30 and zeta = 0, C becomes 31 and xi becomes -20.
        // C is updated first because it needs the old xi.
        if (std::fabs(xi) > B + t || (std::fabs(xi - B) < t && 2.0f * eta < zeta) ||
            (std::fabs(xi + B) < t && zeta < 0.0f)) {
            const float s = SIGNE_REAL(xi);
            C = B + C - xi * s;
            eta = eta - zeta * s;
            xi = xi - 2.0f * B * s;
            continue;
        }
        // The same step with c - s a in place of c; eta is updated last because C still needs its
        // old value.
        if (std::fabs(eta) > A + t || (std::fabs(eta - A) < t && 2.0f * xi < zeta) ||
            (std::fabs(eta + A) < t && zeta < 0.0f)) {
            const float s = SIGNE_REAL(eta);
            C = A + C - eta * s;
            xi = xi - zeta * s;
            eta = eta - 2.0f * A * s;
            continue;
        }
        // The same step with b - s a in place of b, which can upset the order of B and C, hence
        // the restart.
        if (std::fabs(zeta) > A + t || (std::fabs(zeta - A) < t && 2.0f * xi < eta) ||
            (std::fabs(zeta + A) < t && eta < 0.0f)) {
            const float s = SIGNE_REAL(zeta);
            B = A + B - zeta * s;
            xi = xi - eta * s;
            zeta = zeta - 2.0f * A * s;
            continue;
        }
        // T is the squared length of a + b + c minus C, so a negative T means that this diagonal
        // is shorter than c and replaces it. With A = B = C = 10 and all three products -8, T is
        // -4, C becomes 6 and xi and eta become 4.
        const float T = A + B + xi + eta + zeta;
        if (T < 0.0f || (T < 0.1f && 2.0f * (A + eta) + zeta > 0.1f)) {
            C = A + B + C + xi + eta + zeta;
            xi = 2.0f * B + xi + zeta;
            eta = 2.0f * A + eta + zeta;
            continue;
        }
        // Reached only when no test above asked for another step in this pass.
        reduced = true;
    }
    if (!reduced) {
        // A metric that is not positive definite need not reduce at all.
        IO_MODULE::REFUSE("  !! The Niggli reduction did not converge in " + std::to_string(MAX_VQ_PASSES) +
                              " passes !!");
        return;
    }
    // Undoes the substitution: b = c = 2 and xi = 4 give a cosine of 4 / 8 and an alpha of 60
    // degrees.
    const float a = std::sqrt(A), b = std::sqrt(B), c = std::sqrt(C);
    UNIT_CELL.NIGGLI = {a, b, c, Arc_Cos_Deg(xi / (2.0f * b * c)), Arc_Cos_Deg(eta / (2.0f * a * c)),
                        Arc_Cos_Deg(zeta / (2.0f * a * b))};
    write_niggli_parameters(UNIT_CELL.NIGGLI);
    // The name describes the shape of the reduced cell, not the centring of the lattice: a
    // face-centred cubic lattice reduces to equal edges at 60 degrees and is reported as
    // rhomboedral.
    GET_CELL_SYM(UNIT_CELL.NIGGLI, UNIT_CELL.NIGGLI_SYSTEM);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("             >>> " + base::trim(UNIT_CELL.NIGGLI_SYSTEM) + " lattice.");
    IO_MODULE::WRITE_INFO("");
}

// Returns 1, 2 or 3 for the axis at right angles to two equal axes that make 90 or 120 degrees
// with each other, and 0 if there is none. For 5 8 5 90 120 90 the c axis fails on 5 against 8,
// then b fits and the result is 2.
int METRIC_UNIQUE_AXIS(const std::array<float, 6>& cell) {
    constexpr float t = 0.1f;
    auto eq = [](float x, float y) { return std::fabs(x - y) < t; };
    // c first: a metric that several axes fit (a cubic one) is named on the standard axis.
    for (int k = 2; k >= 0; --k) {
        const auto i = static_cast<std::size_t>((k + 1) % 3), j = static_cast<std::size_t>((k + 2) % 3);
        const float between = cell[static_cast<std::size_t>(k) + 3];
        if (eq(cell[i], cell[j]) && eq(cell[i + 3], 90.0f) && eq(cell[j + 3], 90.0f) &&
            (eq(between, 90.0f) || eq(between, 120.0f)))
            return k + 1;
    }
    return 0;
}

// Tetragonal and hexagonal are recognised with c as the unique axis only: 5 8 8 90 90 90 is
// orthorhombic here but tetragonal in GET_CRYSTAL_SYSTEM.
void GET_CELL_SYM(const std::array<float, 6>& cell, std::string& CELL_SYM) {
    auto near_90 = [](float x) { return x > 89.9f && x < 90.1f; };
    auto near_120 = [](float x) { return x > 119.9f && x < 120.1f; };
    auto match = [](float x, float y) { return std::fabs(x - y) < 0.05f; };
    const float a = cell[0], b = cell[1], c = cell[2], al = cell[3], be = cell[4], ga = cell[5];
    if (near_90(al) && near_90(be) && near_90(ga)) {
        if (!match(a, b)) {
            CELL_SYM = "orthorhombic";
        } else if (!match(b, c)) {
            CELL_SYM = "tetragonal";
        } else {
            CELL_SYM = "cubic";
        }
        return;
    }
    // A rule whose lengths do not fit its angles decides nothing: the next rules are tried.
    if (near_90(al) && near_90(be) && near_120(ga) && match(a, b)) {
        CELL_SYM = "hexagonal";
        return;
    }
    if (match(al, be) && match(be, ga) && match(a, b) && match(b, c)) {
        CELL_SYM = "rhomboedral";
        return;
    }
    // Two right angles are a monoclinic cell whichever axis is unique.
    CELL_SYM = int(near_90(al)) + int(near_90(be)) + int(near_90(ga)) == 2 ? "monoclinic" : "triclinic";
}

void GET_CRYSTAL_SYSTEM(const std::array<float, 6>& cell) {
    constexpr float t = 0.1f;
    auto eq = [](float x, float y) { return std::fabs(x - y) < t; };
    auto ne = [](float x, float y) { return std::fabs(x - y) > t; };
    const float a = cell[0], b = cell[1], c = cell[2], al = cell[3], be = cell[4], ga = cell[5];
    // Stays in place when none of the rules below holds, as with NaN parameters.
    const char* cs = "?";
    // The metric's system whichever axis is unique: two equal axes at right angles to the
    // third are tetragonal at 90 degrees to each other and hexagonal at 120; two right angles
    // and one other are monoclinic.
    const int unique = METRIC_UNIQUE_AXIS(cell);
    // Index unique + 2 is the angle facing the unique axis. METRIC_UNIQUE_AXIS lets only 90 or 120
    // through, so an angle that is not 90 means 120.
    const bool hexagonal = unique != 0 && ne(cell[static_cast<std::size_t>(unique) + 2], 90);
    const int right = int(eq(al, 90)) + int(eq(be, 90)) + int(eq(ga, 90));
    const bool other = ne(al, 90) || ne(be, 90) || ne(ga, 90);
    // Hexagonal must be tested before monoclinic, since 5 5 8 90 90 120 also has two right angles
    // and one other.
    if (hexagonal) cs = "hexagonal";
    else if (right == 2 && other) cs = "monoclinic";
    else if (ne(al, be) && ne(al, ga)) cs = "triclinic";
    else if (eq(al, 90) && eq(be, 90) && eq(ga, 90)) {
        // Cubic must come before tetragonal, because a cubic cell also gets a nonzero unique axis.
        if (eq(a, b) && eq(a, c)) cs = "cubic";
        else if (unique != 0) cs = "tetragonal";
        else cs = "orthorhombic";
    } else if (eq(al, be) && eq(al, ga) && eq(a, b) && eq(a, c)) cs = "rhomboedral";
    GLOBAL_VARIABLES::CRYSTAL_SYSTEM.assign(std::string_view(cs));
}
