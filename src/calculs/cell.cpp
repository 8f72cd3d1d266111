// The cell report and its neighbours: the refresh of the derived cell quantities with the
// printed report (VOLUME_CALCULATION), the UB-matrix report, the d-spacings of the given
// reflections with their small helpers, the crystal size and volume, and the angle between
// two lattice vectors.
//
// Everything is computed in single precision with pi as 3.1415927 and 4 pi as 12.566371, so
// that the printed digits are those of the design.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/calculs/chem_internal.h"
#include "src/cif_writing.h"
#include "src/kept_model.h"
#include "src/macros/strings.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Diffractometer_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;
using CALCULS_CHEM::whole;

constexpr float kPi = 3.1415927f;
constexpr float kFourPi = 12.566371f;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(text); }
// A composed line is handed over without its trailing blanks.
void line(const std::string& text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

void trace(std::string_view name) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, name);
}

// A derived quantity of a cell the library refused may be a NaN; the shared fields then keep
// a plain zero, from which the report prints.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

std::string F(float v, int w, int d) { return base::fmt_F(v, w, d); }

// Value(uncertainty) text without its trailing blanks.
std::string val_esd(float value, float esd, int n) {
    std::string text;
    CREATE_VAL_ESD_STRING(value, esd, n, text);
    return base::trim(text);
}

std::string lower_trim(std::string_view s) { return base::to_lower(base::trim_view(s)); }

// ---- cell report ------------------------------------------------------------------------

// Steps 1.2 and 1.3 of the refresh: the library cell and the derived fields of UNIT_CELL.
void refresh_cell() {
    CREATE_CELL_OBJECT();
    if (CellMetrics_Tools::Err_Cell &&
        base::trim(CellMetrics_Tools::Err_Cell_Mess) == base::trim(CellMetrics_Tools::BAD_CELL_MESSAGE)) {
        // A refused cell (no cell given: all zero) has no derived quantities.
        UNIT_CELL.REC_PARAM = {};
        UNIT_CELL.REC_VOLUME = 0.0f;
        UNIT_CELL.VOLUME = 0.0f;
        UNIT_CELL.VOLUME_ESD = 0.0f;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        UNIT_CELL.REC_PARAM[k] = finite_or_zero(LIBRARY_CELL.rcell[k]);
        UNIT_CELL.REC_PARAM[k + 3] = finite_or_zero(LIBRARY_CELL.rang[k]);
    }
    UNIT_CELL.REC_VOLUME = finite_or_zero(LIBRARY_CELL.RCellVol);
    UNIT_CELL.VOLUME = finite_or_zero(LIBRARY_CELL.CellVol);
    UNIT_CELL.VOLUME_ESD = finite_or_zero(UNIT_CELL.VOLUME_ESD);
}

void system_and_lattice_lines() {
    if (base::char_at(CELL_SYSTEM, 1) == '?') {
        IO_MODULE::REMARK("            >>> Crystal system:  unknown");
    } else {
        line("            >>> Crystal system:  " + base::trim(CELL_SYSTEM));
    }
    if (base::char_at(CELL_LATTICE, 1) == '?') {
        IO_MODULE::REMARK("            >>> Bravais lattice: unknown");
        return;
    }
    // A transformation of determinant 1 keeps the lattice of the current space group.
    if (KEYWORD_MATMUL && std::fabs(MAT_DET - 1.0f) < 0.01f && SPG.SG_NUMBER != 0)
        CELL_LATTICE = base::trim(base::cut(SPG.LATTICE_LETTER, 1));
    line("            >>> Bravais lattice: " + base::trim(CELL_LATTICE));
}

void summary_report() {
    const auto& p = UNIT_CELL.PARAM;
    const auto& e = UNIT_CELL.PARAM_ESD;
    std::string s = "  > CELL PARAMETERS: ";
    for (int k = 0; k < 3; ++k) s += F(p[k], 12, 4);
    for (int k = 3; k < 6; ++k) s += F(p[k], 12, 3);
    line(s + " " + F(UNIT_CELL.VOLUME, 12, 3));
    if (CELL_ESD_KNOWN) {
        s = base::blanks(21);
        for (int k = 0; k < 3; ++k) s += F(e[k], 12, 4);
        for (int k = 3; k < 6; ++k) s += F(e[k], 12, 3);
        line(s + " " + F(UNIT_CELL.VOLUME_ESD, 12, 3));
    }
    info("");
    system_and_lattice_lines();
}

void metric_rows(const CellMetrics_Tools::Mat3& G, int d) {
    for (int i = 0; i < 3; ++i) {
        std::string s = base::blanks(15);
        for (int j = 0; j < 3; ++j) s += F(G[i][j], 12, d);
        line(s);
    }
}

bool has_base_lines(const std::string& system) {
    return system == "cubic" || system == "tetragonal" || system == "orthorhombic";
}

struct Bases {
    float ab, ac, bc, ab_esd, ac_esd, bc_esd;
};

Bases bases_of(const std::array<float, 6>& p, const std::array<float, 6>& e) {
    return {std::sqrt(p[0] * p[0] + p[1] * p[1]), std::sqrt(p[0] * p[0] + p[2] * p[2]),
            std::sqrt(p[1] * p[1] + p[2] * p[2]), std::sqrt(e[0] * e[0] + e[1] * e[1]),
            std::sqrt(e[0] * e[0] + e[2] * e[2]), std::sqrt(e[1] * e[1] + e[2] * e[2])};
}

void base_lines(const Bases& b) {
    info("");
    line("            >>> ab base = " + whole(b.ab, 8, 4) + " A");
    line("            >>> ac base = " + whole(b.ac, 8, 4) + " A");
    line("            >>> bc base = " + whole(b.bc, 8, 4) + " A");
}

float delta_90(const std::array<float, 6>& p) {
    return std::fabs(90.0f - p[3]) + std::fabs(90.0f - p[4]) + std::fabs(90.0f - p[5]);
}

void delta_90_line(const std::array<float, 6>& p) {
    info("");
    line(base::blanks(17) + ".  S_delta_90 = " + F(delta_90(p), 8, 3) + " deg.");
}

void body_with_esd(bool out, const std::string& system) {
    const auto& p = UNIT_CELL.PARAM;
    const auto& e = UNIT_CELL.PARAM_ESD;
    if (out) {
        line("                 .      a =  " + val_esd(p[0], e[0], 4) + " A");
        line("                 .      b =  " + val_esd(p[1], e[1], 4) + " A");
        line("                 .      c =  " + val_esd(p[2], e[2], 4) + " A");
        line("                 .   alfa = " + val_esd(p[3], e[3], 3) + " deg");
        std::string beta = "                 .   beta = " + val_esd(p[4], e[4], 3) + " deg";
        if (system == "monoclinic") {
            MESSAGE_TEXT = "     [beta - 90. = " + F(p[4] - 90.0f, 8, 3) + " deg ]";
            beta += base::trim(MESSAGE_TEXT);
        }
        line(beta);
        line("                 .  gamma = " + val_esd(p[5], e[5], 3) + " deg");
        if (system == "triclinic") delta_90_line(p);
        info("");
        // The volume of the cell and its uncertainty from those of the parameters, written as
        // crystallographers write them (one digit, or two from 10 to 19).
        const float v = UNIT_CELL.VOLUME, su = UNIT_CELL.VOLUME_ESD;
        line("                 . volume = " + (su > 0.0f ? VALUE_WITH_SU_TEXT(v, su) : val_esd(v, su, 3)) + " A3");
        info("");
        info("            >>> direct metric tensor:  ");
        info("");
        metric_rows(LIBRARY_CELL.GD, 4);
        info("");
    }
    if (!has_base_lines(system)) return;
    const Bases b = bases_of(p, e);
    base_lines(b);
    if (!out) return;
    line("                 . ab base =  " + val_esd(b.ab, b.ab_esd, 4) + " A");
    line("                 . ac base =  " + val_esd(b.ac, b.ac_esd, 4) + " A");
    line("                 . bc base =  " + val_esd(b.bc, b.bc_esd, 4) + " A");
}

void body_without_esd(bool out, const std::string& system) {
    const auto& p = UNIT_CELL.PARAM;
    line("                 .     a = " + F(p[0], 12, 5) + " A");
    line("                 .     b = " + F(p[1], 12, 5) + " A");
    line("                 .     c = " + F(p[2], 12, 5) + " A");
    line("                 .  alfa = " + F(p[3], 12, 5) + " deg.");
    line("                 .  beta = " + F(p[4], 12, 5) + " deg.");
    line("                 . gamma = " + F(p[5], 12, 5) + " deg.");
    if (out && system == "triclinic") delta_90_line(p);
    info("");
    line("                 . unit cell volume : " + F(UNIT_CELL.VOLUME, 15, 2) + " A3");
    info("");
    info("            >>> direct metric tensor:  ");
    info("");
    metric_rows(LIBRARY_CELL.GD, 4);
    if (has_base_lines(system)) base_lines(bases_of(p, UNIT_CELL.PARAM_ESD));
}

void reciprocal_block() {
    const auto& r = UNIT_CELL.REC_PARAM;
    info("");
    info("            >>> Reciprocal cell parameters:  ");
    line("                 .     a* = " + F(r[0], 10, 5) + " (A-1)");
    line("                 .     b* = " + F(r[1], 10, 5) + " (A-1)");
    line("                 .     c* = " + F(r[2], 10, 5) + " (A-1)");
    line("                 .  alfa* = " + F(r[3], 10, 5) + " (deg-1)");
    line("                 .  beta* = " + F(r[4], 10, 5) + " (deg-1)");
    line("                 . gamma* = " + F(r[5], 10, 5) + " (deg-1)");
    info("");
    line("                 . reciprocal volume = " + F(UNIT_CELL.REC_VOLUME, 10, 5) + " A-3");
    info("");
    info("            >>> reciprocal metric tensor:  ");
    info("");
    metric_rows(LIBRARY_CELL.GR, 6);
}

// ---- UB-matrix report -------------------------------------------------------------------

constexpr int kUbUnit = 22;

void matrix_rows(const MATH_MODULE::Mat3& M, const std::array<std::string_view, 3>& labels) {
    for (int i = 1; i <= 3; ++i) {
        std::string s(labels[static_cast<std::size_t>(i - 1)]);
        for (int j = 1; j <= 3; ++j) {
            s += ' ';
            s += F(M(i, j), 14, 8);
        }
        line(s);
    }
    info("");
}

void expert_blocks() {
    auto& inv = CELL_REPORT.UB_INVERSE;
    auto& tr = CELL_REPORT.UB_TRANSPOSED;
    auto& g = CELL_REPORT.UB_PRODUCT;
    int ifail = 0;
    MATH_MODULE::MATINV(UB_MATRIX, inv, ifail);
    if (ifail != 0) {
        // The inverse of an earlier matrix would be shown as if it were this one's.
        info("  ! UB matrix is singular: it has no inverse !");
        info("");
    } else {
        // The cofactors of zero elements come out as -0; the inverse is shown with plain zeros.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) inv(i, j) = inv(i, j) + 0.0f;
        matrix_rows(inv, {"  Inverse of  UB_matrix: 11 12 13: ", "                         21 22 23: ",
                          "                         31 32 33: "});
    }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) tr(i, j) = UB_MATRIX(j, i);
    matrix_rows(tr, {"  transposed UB_matrix: 11 12 13: ", "                        21 22 23: ",
                     "                        31 32 33: "});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= 3; ++k) s = s + UB_MATRIX(k, i) * UB_MATRIX(k, j);
            g(i, j) = s;
        }
    matrix_rows(g, {"  g = Ut*U matrix:      11 12 13: ", "                        21 22 23: ",
                    "                        31 32 33: "});
    info("  Remarks:");
    info("    Reciprocal cell parameters : a* = sqrt(g(1,1))");
    info("                                 b* = sqrt(g(2,2))");
    info("                                 c* = sqrt(g(3,3))");
    info("");
}

// The six numbers of the library's direct-cell line, taken over only when they make a cell: a
// matrix given apart from the cell (the UB_MAT keyword) gives a cell of its own, with no
// uncertainties: those of the cell it replaces belong to other values, and the volume and every
// figure made from it follow the new cell at once.
bool take_over_cell(const std::string& buffer) {
    std::array<float, 6> cell{};
    IER = base::read_free_array(base::substr(buffer, 32, 256), cell.data(), 6);
    bool valid = IER == 0;
    for (int k = 0; k < 6 && valid; ++k) {
        if (!std::isfinite(cell[static_cast<std::size_t>(k)])) valid = false;
        else if (k < 3) valid = cell[static_cast<std::size_t>(k)] > 0.0f;
        else valid = cell[static_cast<std::size_t>(k)] > 0.0f && cell[static_cast<std::size_t>(k)] < 180.0f;
    }
    if (!valid) {
        info("  ! UB matrix gives no valid cell: current cell kept !");
        return false;
    }
    UNIT_CELL.PARAM = cell;
    UNIT_CELL.PARAM_ESD = {};
    KEYWORD_CELL_ESD = CELL_ESD_KNOWN = false;
    // The cell report names the system of the new metric, not of the cell before.
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    KEYWORD_CELL = true;
    refresh_cell();
    reflection_angles_outdated();
    return true;
}

// The report; true when the cell deduced from the matrix replaced the current one. A matrix
// read with the cell of its file (the cell report's own listing of it, take_over false) leaves
// that cell in use: the matrix's is shown beside it, and a listing never changes the cell.
bool ub_matrix_report(bool take_over) {
    trace("write_UB_matrix");
    info("");
    matrix_rows(UB_MATRIX, {"  UB_matrix:             11 12 13: ", "                         21 22 23: ",
                            "                         31 32 33: "});
    if (EXPERT_MODE) expert_blocks();

    // The library's printout: in expert mode kept in "tmp_ub.txt" of the current folder, as
    // the user asked for it; otherwise in a private scratch file that nothing else can
    // name, removed at once.
    std::string path = "tmp_ub.txt";
    if (!EXPERT_MODE) {
        const std::optional<std::string> scratch = base::make_temp_file("tmp_ub");
        if (!scratch) return false;
        path = *scratch;
    }
    // Written whole: the lines read back are the whole printout, and a failed write keeps an
    // earlier file as it was.
    if (const int status = base::open_unit(kUbUnit, path, base::OpenMode::Whole); status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(path, status);
        if (!EXPERT_MODE) base::remove_file(path);
        return false;
    }
    Diffractometer_Tools::Mat3 ub{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ub[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = UB_MATRIX.m[i][j];
    Diffractometer_Tools::Print_UB_Matrix(ub, kUbUnit);
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(kUbUnit, path)) {
        if (!EXPERT_MODE) base::remove_file(path);
        return false;
    }
    if (base::open_unit(kUbUnit, path, base::OpenMode::Old) != 0) return false;
    bool taken = false;
    const int n = EXPERT_MODE ? 10 : 5;
    for (int k = 1; k <= n; ++k) {
        std::string buffer;
        IER = base::read_line(kUbUnit, buffer);
        if (IER != 0) continue;
        buffer = base::cut(buffer, 256);
        line(buffer);
        if (take_over && k == 3 && buffer.find(':') != std::string::npos) taken = take_over_cell(buffer);
    }
    if (EXPERT_MODE) {
        base::close_unit(kUbUnit);
    } else {
        base::close_and_delete_unit(kUbUnit);
    }
    return taken;
}

// ---- d-spacings ---------------------------------------------------------------------------

struct Row {
    Hkl_Tools::Vec3 h{};
    char mark = ' ';
};

std::string triple_text(const Hkl_Tools::Vec3& h) {
    std::string s;
    for (float x : h) {
        s += ' ';
        s += F(x, 6, 2);
    }
    return s;
}

std::string value_field(float v) { return "     " + F(v, 10, 4); }

void reflection_row(const Row& row, bool satellite) {
    const std::string lead = satellite ? std::string("    ") + row.mark : base::blanks(5);
    if (KEYWORD_SPGR && Hkl_Tools::Is_Absent_Real_Hkl(row.h, SPG)) {
        line(base::blanks(5) + triple_text(row.h) + base::blanks(5) + " <<< not allowed in the current space group!");
        return;
    }
    float d = 0.0f, stl = 0.0f;
    CALCUL_D_STL(row.h, d, stl);
    const float q = kFourPi * stl;
    std::string s = lead + triple_text(row.h) + base::blanks(5) + value_field(d) + value_field(stl) + value_field(q);
    if (KEYWORD_WAVE) {
        const float z = WAVELENGTH / (2.0f * d);
        if (!(z * z < 1.0f)) {
            s += base::blanks(5) + (satellite ? "out of angular range !!" : " out of angular range !!");
        } else {
            const float tt = 2.0f * std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / kPi;
            const float rad = tt * kPi / 180.0f;
            const float shifted = tt + SHIFT_2THETA(1) + SHIFT_2THETA(2) * std::cos(rad) + SHIFT_2THETA(3) * std::sin(rad);
            s += value_field(shifted / 2.0f) + value_field(shifted);
        }
    }
    line(s);
}

Hkl_Tools::Vec3 given(int n) {
    const MATH_MODULE::Vec3& v = H(n);
    return {v(1), v(2), v(3)};
}

// ---- crystal size -------------------------------------------------------------------------

bool mode_prints(std::string_view mode) {
    return STRINGS_MODULE::L_CASE(base::substr(mode, 1, 3)) == "out";
}

}  // namespace

// ---- cell report ----------------------------------------------------------------------------

bool CELL_FOR_WRITE_CELL() {
    if (KEYWORD_CELL) return true;
    IO_MODULE::REFUSE_FRAMED("  Cell parameters has to be known for WRITE_CELL keyword");
    return false;
}

void VOLUME_CALCULATION(std::string_view mode) {
    if (DEBUG_LEVEL_2) trace("volume_calculation (" + std::string(mode) + ")");
    refresh_cell();
    if (KEYWORD_CELL_SUMMARY) {
        summary_report();
        return;
    }
    const bool out = base::trim_view(mode) == "out";
    const std::string system = lower_trim(CELL_SYSTEM);
    const bool shown = ON_SCREEN && DETAILS_ON_SCREEN;
    if (shown && out) {
        info("");
        info("          Crystallographic unit cell ");
        info("          --------------------------");
        info("");
    }
    if (shown) {
        if (out) {
            system_and_lattice_lines();
            info("");
            info("            >>> Direct cell parameters:  ");
        }
        if (CELL_ESD_KNOWN) {
            body_with_esd(out, system);
        } else {
            body_without_esd(out, system);
        }
        if (out) reciprocal_block();
    }
    if (KEYWORD_ACTA) {
        cif_block("UNIT_CELL_INFO");
        cif_block(CELL_ESD_KNOWN ? "CELL_PARAM_ESD" : "CELL_PARAM");
    }
    // The matrix read with the file's cell is listed beside it; the cell in use stays.
    if (UB_MATRIX_KNOWN && out) ub_matrix_report(false);
}

bool take_file_cell(std::string_view file, std::string_view record, const std::array<float, 6>& cell,
                    const std::array<float, 6>* esd, bool cell_needed) {
    static constexpr std::array<const char*, 6> kNames = {"a", "b", "c", "alpha", "beta", "gamma"};
    std::string missing;
    int given = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        if (!std::isnan(cell[i])) {
            ++given;
            continue;
        }
        missing += (missing.empty() ? "no " : ", no ") + std::string(kNames[i]);
    }
    // A file that gives none of the six leaves the cell in use, unless it is read for its cell;
    // one that gives some would mix them with it, and one CELL refuses would describe no
    // crystal: refused, the cell kept.
    const std::string where = base::trim(file);
    if (given == 0) {
        if (!cell_needed) return true;
        STRUCTURE_READ::said_refused(where, std::string(record) + ", no cell given");
        return false;
    }
    if (given < 6) {
        STRUCTURE_READ::said_refused(where, std::string(record) + ", a cell given in part: " + missing);
        return false;
    }
    if (STRUCTURE_READ::said_impossible_cell(where, record, cell)) return false;
    // The cell in use given again keeps its uncertainties and system (those of its group).
    if (KEYWORD_CELL && cell == UNIT_CELL.PARAM) return true;
    UNIT_CELL.PARAM = cell;
    // The uncertainties belong to the values they were measured with, not to another cell.
    UNIT_CELL.PARAM_ESD = esd != nullptr ? *esd : std::array<float, 6>{};
    KEYWORD_CELL_ESD = CELL_ESD_KNOWN =
        std::any_of(UNIT_CELL.PARAM_ESD.begin(), UNIT_CELL.PARAM_ESD.end(), [](float e) { return e > 0.0f; });
    KEYWORD_CELL = true;
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    CREATE_CELL_OBJECT();
    reflection_angles_outdated();
    STRUCTURE_READ::cell_without_its_ub_matrix();
    return true;
}

int decimals_of_rounding(float r) {
    return r > 0.0f ? std::clamp(static_cast<int>(std::lround(-std::log10(2.0 * r))), 0, 9) : 7;
}

float rounding_of_number_text(std::string_view text) {
    text = base::trim_view(text);
    const std::size_t end = std::min(text.find('('), text.size());
    const std::string_view number = base::trim_view(text.substr(0, end));
    if (number.find_first_of("0123456789") == std::string_view::npos) return std::nanf("");
    // The decimals of the mantissa, moved by its exponent: 3.00E-05 is written to the seventh
    // decimal, as 0.0000300 is.
    const std::size_t mark = std::min(number.find_first_of("eEdD"), number.size());
    const std::string_view mantissa = number.substr(0, mark);
    const std::size_t dot = mantissa.find('.');
    int decimals = 0;
    if (dot != std::string_view::npos)
        for (std::size_t i = dot + 1; i < mantissa.size() && mantissa[i] >= '0' && mantissa[i] <= '9'; ++i) ++decimals;
    // The exponent is held to what a number can mean before it moves the count of decimals.
    int exponent = 0;
    std::size_t at = mark + 1;
    if (mark < number.size() && base::read_exponent(number, at, exponent) && at == number.size()) decimals -= exponent;
    return 0.5f * std::pow(10.0f, -static_cast<float>(decimals));
}

std::array<float, 6> cell_rounding(const std::array<std::string_view, 6>& texts) {
    std::array<float, 6> rounding{};
    for (std::size_t i = 0; i < 6; ++i) {
        const float r = rounding_of_number_text(texts[i]);
        rounding[i] = std::isnan(r) ? (i < 3 ? 0.00005f : 0.0005f) : r;
    }
    return rounding;
}

namespace {

using Ub = std::array<std::array<double, 3>, 3>;

// The direct cell of a UB matrix whose columns are a*, b*, c*: G = inv(UB^T UB); false for a
// matrix of no cell (singular, or not a number).
bool direct_cell_of(const Ub& ub, std::array<double, 6>& cell) {
    double g[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            g[i][j] = 0.0;
            for (int k = 0; k < 3; ++k) g[i][j] += ub[k][i] * ub[k][j];
        }
    const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                       g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                       g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    if (!(std::abs(det) > 0.0) || !std::isfinite(det)) return false;
    auto inv = [&](int i, int j) {
        const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
        return (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
    };
    const double a = std::sqrt(inv(0, 0)), b = std::sqrt(inv(1, 1)), c = std::sqrt(inv(2, 2));
    constexpr double kDeg = 57.29577951308232;
    cell = {a, b, c, std::acos(inv(1, 2) / (b * c)) * kDeg, std::acos(inv(0, 2) / (a * c)) * kDeg,
            std::acos(inv(0, 1) / (a * b)) * kDeg};
    for (double v : cell)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool ub_matrix_of_its_cell(std::string_view file, const std::array<float, 6>& cell,
                           const std::array<float, 6>& rounding, const MATH_MODULE::Mat3& matrix_before,
                           const UbRounding& ub_rounding) {
    if (!UB_MATRIX_KNOWN) return true;
    Ub ub{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ub[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = UB_MATRIX.m[i][j];
    std::array<double, 6> direct{};
    const bool gives_a_cell = direct_cell_of(ub, direct);
    bool agrees = gives_a_cell;
    // The cell the matrix gives is as uncertain as the digits its file writes: each element moved
    // by half a unit of its last written decimal moves the cell by the first-order change it makes.
    std::array<double, 6> spread{};
    for (std::size_t i = 0; i < 3 && agrees; ++i)
        for (std::size_t j = 0; j < 3 && agrees; ++j) {
            const double delta = ub_rounding[i][j];
            Ub up = ub, down = ub;
            up[i][j] += delta;
            down[i][j] -= delta;
            std::array<double, 6> c_up{}, c_down{};
            if (!direct_cell_of(up, c_up) || !direct_cell_of(down, c_down)) continue;
            for (std::size_t k = 0; k < 6; ++k) spread[k] += std::abs(c_up[k] - c_down[k]) / 2.0;
        }
    for (std::size_t i = 0; i < 6 && agrees; ++i) {
        // A single real's last digit on top of the two roundings.
        const double margin = rounding[i] + spread[i] + 2.0e-6 * std::abs(static_cast<double>(cell[i]));
        agrees = std::abs(direct[i] - static_cast<double>(cell[i])) <= margin;
    }
    if (agrees) return true;
    auto six = [](const auto& c) {
        std::string s;
        for (std::size_t i = 0; i < 6; ++i)
            s += (i == 0 ? "" : " ") + base::strip(F(static_cast<float>(c[i]), 12, i < 3 ? 4 : 3));
        return s;
    };
    info("");
    // A matrix of no cell (an element read as infinite, a singular matrix) is said as such.
    IO_MODULE::REFUSE("  !! " + std::string(base::trim_view(file)) + ": the UB matrix gives " +
         (gives_a_cell ? "the cell " + six(direct) : std::string("no cell")) + ", not the cell of the file (" +
         six(cell) + "): the matrix is not taken !!");
    info("");
    UB_MATRIX = matrix_before;
    STRUCTURE_READ::cell_without_its_ub_matrix();
    return false;
}

bool ub_matrix_of_its_cell(std::string_view file, const std::array<std::string_view, 6>& texts,
                           const MATH_MODULE::Mat3& matrix_before, const UbRounding& ub_rounding) {
    std::array<float, 6> cell{};
    for (std::size_t i = 0; i < 6; ++i)
        if (!Text_Tools::Cif_Number(texts[i], cell[i])) return true;
    return ub_matrix_of_its_cell(file, cell, cell_rounding(texts), matrix_before, ub_rounding);
}

void GET_ESD_STRING(float esd, std::string& text) {
    text = base::pad(base::fmt_I(base::nint(esd * 10000.0f), 12), 64);
}

// ---- UB-matrix report -----------------------------------------------------------------------

bool WRITE_UB_MATRIX() { return ub_matrix_report(true); }

// ---- d-spacings -----------------------------------------------------------------------------

void CALCUL_CELL_REC() {
    const auto& p = UNIT_CELL.PARAM;
    const float v = UNIT_CELL.VOLUME;
    CELL_REC_ABC[0] = p[1] * p[2] * Numeric_Tools::Sin_Deg(p[3]) / v;
    CELL_REC_ABC[1] = p[2] * p[0] * Numeric_Tools::Sin_Deg(p[4]) / v;
    CELL_REC_ABC[2] = p[0] * p[1] * Numeric_Tools::Sin_Deg(p[5]) / v;
    const float al = p[3] * kPi / 180.0f, be = p[4] * kPi / 180.0f, ga = p[5] * kPi / 180.0f;
    const float ca = std::cos(al), cb = std::cos(be), cg = std::cos(ga);
    const float sa = std::sin(al), sb = std::sin(be), sg = std::sin(ga);
    CELL_REC_COS[0] = (cb * cg - ca) / (sb * sg);
    CELL_REC_COS[1] = (cg * ca - cb) / (sg * sa);
    CELL_REC_COS[2] = (ca * cb - cg) / (sa * sb);
}

void CALCUL_D_STL(const std::array<float, 3>& hkl, float& d, float& stl) {
    const float h = hkl[0], k = hkl[1], l = hkl[2];
    const float ra = CELL_REC_ABC[0], rb = CELL_REC_ABC[1], rc = CELL_REC_ABC[2];
    const float ca = CELL_REC_COS[0], cb = CELL_REC_COS[1], cg = CELL_REC_COS[2];
    const float s2 = h * h * ra * ra + k * k * rb * rb + l * l * rc * rc + 2.0f * h * k * ra * rb * cg +
                     2.0f * k * l * rb * rc * ca + 2.0f * l * h * rc * ra * cb;
    d = 1.0f / std::sqrt(s2);
    stl = 1.0f / (2.0f * d);
}

void CALCUL_Q_D_STL(const std::array<float, 3>& hkl, float& q, float& d, float& stl) {
    CALCUL_D_STL(hkl, d, stl);
    q = kFourPi * stl;
}

void CALCUL_2THETA(float stl, float& two_theta) {
    trace("calcul_2theta");
    const float z = stl * WAVELENGTH;
    if (!(z * z < 1.0f)) {
        two_theta = 180.0f;
        return;
    }
    two_theta = 2.0f * std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / kPi;
}

void CALCUL_DHKL() {
    trace("calcul_dhkl");
    if (!KEYWORD_CELL) {
        info("");
        IO_MODULE::REFUSE("   CELL parameters have to be known for d_hkl calculation ...");
        info("");
        return;
    }
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("out");
    info("");
    info("    . d_hkl CALCULATIONS");
    info("      ------------------");
    info("");
    if (KEYWORD_WAVE) {
        line("     Wave = " + F(WAVELENGTH, 10, 5) + " A");
        info("");
        info("        h      k      l               d_hkl(A)   stl_hkl(A-1)     Q_hkl(A-1)    theta(deg.)   2theta(deg.)");
    } else {
        info("        h      k      l               d_hkl(A)   stl_hkl(A-1)     Q_hkl(A-1)");
    }
    info(" ");
    CALCUL_CELL_REC();
    const int count = std::min(NB_HKL, 500);
    if (!KEYWORD_QVEC) {
        for (int n = 1; n <= count; ++n) reflection_row({given(n), ' '}, false);
    } else {
        // Each given reflection with its two first-order satellites; each row is tested
        // with its own indices.
        for (int n = 1; n <= count; ++n) {
            if (n > 1) info(" ");
            const Hkl_Tools::Vec3 h = given(n);
            const Hkl_Tools::Vec3 minus{h[0] - QVEC(1), h[1] - QVEC(2), h[2] - QVEC(3)};
            const Hkl_Tools::Vec3 plus{h[0] + QVEC(1), h[1] + QVEC(2), h[2] + QVEC(3)};
            reflection_row({h, ' '}, true);
            reflection_row({minus, '-'}, true);
            reflection_row({plus, '+'}, true);
        }
    }
    info("");
}

// ---- crystal size ---------------------------------------------------------------------------

void GET_CRYSTAL_SIZE_MIN_MAX() {
    trace("get_crystal_size_min_max");
    const auto& s = CRYSTAL.SIZE;
    int i_max = 0, i_min = 0;
    float best_max = -INFINITY, best_min = INFINITY;
    for (int i = 0; i < 3; ++i) {
        if (s[static_cast<std::size_t>(i)] > best_max) {
            best_max = s[static_cast<std::size_t>(i)];
            i_max = i;
        }
        if (s[static_cast<std::size_t>(i)] < best_min) {
            best_min = s[static_cast<std::size_t>(i)];
            i_min = i;
        }
    }
    int i_mid = 0;
    for (int i = 0; i < 3; ++i)
        if (i != i_max && i != i_min) i_mid = i;
    CRYSTAL.SIZE_MIN = s[static_cast<std::size_t>(i_min)];
    CRYSTAL.SIZE_MAXIMUM = s[static_cast<std::size_t>(i_max)];
    CRYSTAL.SIZE_MID = s[static_cast<std::size_t>(i_mid)];
}

void CRYSTAL_VOLUME_CALCULATION(std::string_view mode) {
    trace("crystal_volume_calculation");
    const bool print = mode_prints(mode);
    if (print) {
        info(" ");
        info("          Crystal dimensions ");
        info("          ------------------");
        info(" ");
    }
    const auto& s = CRYSTAL.SIZE;
    CRYSTAL.VOLUME = s[0] * s[1] * s[2];
    CRYSTAL.EQUIV_RADIUS = std::cbrt(3.0f * CRYSTAL.VOLUME / kFourPi);
    if (print) {
        std::string size = base::blanks(10) + "  > Crystal size (mm)   : ";
        // A crystal of electron diffraction is a fraction of a micrometre: each size and the
        // volume keep the digits they need, never rounded to nothing.
        for (float x : s) {
            size += ' ';
            size += base::fmt_F_given(x, 6, 3);
        }
        line(size);
        info("");
        if (std::isfinite(CRYSTAL.VOLUME)) {
            IER = 0;
            const bool tiny = CRYSTAL.VOLUME > 0.0f && CRYSTAL.VOLUME < 0.000005f;
            line("      . Crystal volume (mm3)             : " +
                 (tiny ? base::fmt_ES(CRYSTAL.VOLUME, 10, 3) : whole(CRYSTAL.VOLUME, 8, 5)));
        } else {
            IER = 1;
            IO_MODULE::REMARK("      !! Problem writing crystal volume : please verify crystal sizes !!");
        }
        line("      . Crystal equiv. radius <Req> (mm) : " + whole(CRYSTAL.EQUIV_RADIUS, 8, 5));
        info("");
    }
    if (KEYWORD_ACTA) cif_block("CRYSTAL_INFORMATION");
}

// ---- lattice-vector angles ------------------------------------------------------------------

void CALCUL_VECTOR_ANGLE(std::string_view space) {
    if (DEBUG_LEVEL_2) trace("calcul_vector_angle (" + std::string(space) + ")");
    const std::string_view mode = base::trim_view(space);
    const bool direct = mode == "direct";
    if (!direct && mode != "reciprocal") return;
    info("");
    const auto& p = UNIT_CELL.PARAM;
    MATH_MODULE::Mat3 gd{};
    const float ca = std::cos(p[3] * kPi / 180.0f), cb = std::cos(p[4] * kPi / 180.0f),
                cg = std::cos(p[5] * kPi / 180.0f);
    for (int i = 1; i <= 3; ++i) gd(i, i) = p[static_cast<std::size_t>(i - 1)] * p[static_cast<std::size_t>(i - 1)];
    gd(1, 2) = gd(2, 1) = p[0] * p[1] * cg;
    gd(1, 3) = gd(3, 1) = p[0] * p[2] * cb;
    gd(2, 3) = gd(3, 2) = p[1] * p[2] * ca;
    MATH_MODULE::Mat3 g{};
    int count = 0;
    const MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>* first = nullptr;
    const MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>* second = nullptr;
    std::string unit;
    if (direct) {
        g = gd;
        count = NB_DIR_ANG_CALC;
        first = &U1_DA;
        second = &U2_DA;
        unit = "A";
        info("   >> Calculation of angle between two vectors of the direct space:");
    } else {
        // A cell without a metric (no cell given) leaves the reciprocal metric at zero.
        int ifail = 0;
        MATH_MODULE::MATINV(gd, g, ifail);
        count = NB_REC_ANG_CALC;
        first = &U1_RA;
        second = &U2_RA;
        unit = "A-1";
        info("   >> Calculation of angle between two vectors of the reciprocal space:");
    }
    count = std::min(count, 50);
    auto length = [&](const MATH_MODULE::Vec3& v) {
        MATH_MODULE::Vec3 gv;
        MATH_MODULE::MATVEC(g, v, gv);
        float s = 0.0f;
        MATH_MODULE::SCALPR(v, gv, s);
        return std::sqrt(s);
    };
    auto vector_text = [](const MATH_MODULE::Vec3& v) {
        std::string s;
        for (int k = 1; k <= 3; ++k) s += F(v(k), 8, 4);
        return s;
    };
    auto vector_line = [&](std::string_view label, const MATH_MODULE::Vec3& v, float len) {
        line(std::string(label) + vector_text(v) + " Length: " + F(len, 8, 4) + " " + unit);
    };
    for (int i = 1; i <= count; ++i) {
        const MATH_MODULE::Vec3& v1 = (*first)(i);
        const MATH_MODULE::Vec3& v2 = (*second)(i);
        const float l1 = length(v1), l2 = length(v2);
        // A vector of zero length (a zero vector, or no cell) has no direction: the angle is
        // said to have none, not computed.
        if (!(l1 > 0.0f) || !(l2 > 0.0f)) {
            info("");
            IO_MODULE::REFUSE(base::trim_view(" -> Vector 1:" + vector_text(v1) + "  Vector 2:" + vector_text(v2) +
                                              ": a vector of zero length has no direction, no angle"));
            continue;
        }
        MATH_MODULE::Vec3 gv1;
        MATH_MODULE::MATVEC(g, v1, gv1);
        float sp = 0.0f;
        MATH_MODULE::SCALPR(v2, gv1, sp);
        const float cosine = sp / l1 / l2;
        const float angle = Numeric_Tools::Arc_Cos_Deg(cosine);
        info("");
        vector_line(" -> Vector 1: ", v1, l1);
        vector_line(" -> Vector 2: ", v2, l2);
        line(" -> Angle between V1 and V2: " + F(angle, 8, 4) + " degrees");
    }
}
