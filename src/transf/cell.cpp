// The matrix report, the cell, index and coordinate transformations, atom translation and
// reduction into the cell, and the space group after a transformation (see src/transf.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/math_mod.h"
#include "src/matrix_mod.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/mirvante_symm.h"
#include "src/niggli.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using MATH_MODULE::Mat3;
using MATH_MODULE::Vec3;

namespace {

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text).empty() ? std::string_view() : text); }
// say as a refusal: said, and the step not done.
void refuse_say(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text).empty() ? std::string_view() : text); }
void line(const std::string& text) { IO_MODULE::WRITE_INFO(std::string_view(text).substr(0, static_cast<std::size_t>(base::len_trim(text)))); }
// The same line as a remark: said, the step's result left alone.
void remark_line(const std::string& text) { IO_MODULE::REMARK(std::string_view(text).substr(0, static_cast<std::size_t>(base::len_trim(text)))); }
void trace(std::string_view name) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, name);
}
std::string F(double v, int w, int d) { return base::fmt_F(v, w, d); }

const char* const kZeroDet = "  !!! matrix determinant equal to zero !!!";

Mat3 product(const Mat3& A, const Mat3& B) {
    Mat3 C{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= 3; ++k) s += A(i, k) * B(k, j);
            C(i, j) = s;
        }
    return C;
}

// One block of the matrix report: title, SHELXL line, three rows and the determinant.
void write_block(const Mat3& m, std::string_view title, int shelx_w, int shelx_d, std::string_view label,
                 std::string_view det_text, float det, int det_d) {
    say("");
    say(title);
    say("");
    std::string s = "      SHELXL notation : ";
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) s += F(m(i, j), shelx_w, shelx_d);
    line(s);
    say("");
    const std::string side(label.size() - 1, ' ');
    for (int i = 1; i <= 3; ++i) {
        std::string r = "     " + (i == 2 ? std::string(label) : side + "|");
        for (int j = 1; j <= 3; ++j) r += F(m(i, j), 9, 4);
        line(r + " |");
    }
    say("");
    line("   " + std::string(det_text) + F(det, 8, det_d));
    say("");
}

// The rows and columns of a signed permutation matrix (every row and column one +-1, the
// rest 0): perm(i) is the old axis of new axis i. False for any other matrix.
bool signed_permutation(const Mat3& m, int perm[3]) {
    bool used[3] = {false, false, false};
    for (int i = 1; i <= 3; ++i) {
        int found = 0;
        for (int j = 1; j <= 3; ++j) {
            const float a = std::fabs(m(i, j));
            if (std::fabs(a - 1.0f) < 0.001f) {
                if (found != 0) return false;
                found = j;
            } else if (a > 0.001f) {
                return false;
            }
        }
        if (found == 0 || used[found - 1]) return false;
        used[found - 1] = true;
        perm[i - 1] = found;
    }
    return true;
}

// A cell line: ten blanks and the six values (9.4), then the monoclinic or the volume tail.
std::string cell_line(const std::array<float, 6>& p, bool mono, float volume) {
    std::string s(10, ' ');
    for (float v : p) s += F(v, 9, 4);
    if (mono) return s + "     [beta - 90. = " + F(p[4] - 90.0f, 9, 4) + " deg]";
    return s + "    V= " + F(volume, 10, 2);
}

// Every occurrence of from, left to right, without looking into what was put in its place.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, start)) {
        out.append(s, start, p - start).append(to);
        start = p + from.size();
    }
    s = out.append(s, start);
}
void drop_leading_plus(std::string& s) {
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
}

}  // namespace

void GET_MATRICE_INVERSE_TRANSPOSEE() {
    trace("get_matrice_inverse_transposee");
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
    if (!(std::fabs(MAT_DET) >= 0.0001f)) {
        say("");
        refuse_say(kZeroDet);
        return;
    }
    Mat3 C{}, adj{};
    MATRIX_MODULE::GET_MATRIX_COMPLEMENTS_ALGEBRIQUES_33(MAT, C);
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(C, adj);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) MAT_INV(i, j) = adj(i, j) / MAT_DET;
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(MAT_INV, Mti);
}

void WRITE_MATRICE() {
    trace("write_matrice");
    const int n = MATRIX_NUMOR;
    // Only a slot of the list has a description: a MAT line refused for its number outside
    // the list leaves that number behind, and its report has no heading.
    if (n >= 1 && n <= MATRIX_LIST_MODULE::N_TRANSF_MAT) {
        say("");
        std::string head = "  " + base::trim(MATRIX_LIST_MODULE::TRANSF_MAT_TEXT(n));
        if (n >= 40) head += "   (" + base::trim(MATRIX_LIST_MODULE::USER_MAT_TEXT(n - 39)) + ")";
        line(head);
    }
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
    write_block(MAT, "  * Transformation matrix for metrics:", 6, 2, " M = |", "  >> Matrix determinant: ", MAT_DET, 3);
    if (!EXPERT_MODE) return;
    Mat3 inv{};
    int fail = 0;
    MATH_MODULE::MATINV(MAT, inv, fail);
    if (fail != 0) {
        // No inverse: the three blocks that need one give way to the zero-determinant line.
        say("");
        refuse_say(kZeroDet);
        return;
    }
    const Mat3 tr = MATH_MODULE::transposed(MAT);
    MATRIX_MODULE::GET_MIT(MAT, Mti);
    write_block(inv, "  . Inverse matrix:", 6, 2, " M-1 = |", "  >> Determinant of the inverse matrix: ",
                MATRIX_MODULE::MATRIX_DETERMINANT_33(inv), 3);
    const float dt = MATRIX_MODULE::MATRIX_DETERMINANT_33(tr);
    write_block(tr, "  . Transposed matrix:", 8, 4, " Mt  = |", "  >> Determinant of the transposed matrix: ", dt,
                dt > 0.01f ? 3 : 5);
    const float di = MATRIX_MODULE::MATRIX_DETERMINANT_33(Mti);
    write_block(Mti, "  * Transformation matrix for atomic coordinates:", 8, 4, " Mti = |",
                "  >> Determinant of the transposed inverse matrix: ", di, di > 0.01f ? 3 : 5);
}

bool NEW_CELL_IS_A_CELL() {
    const auto& NP = UNIT_CELL.NEW_PARAM;
    if (!std::all_of(NP.begin(), NP.end(), [](float v) { return std::isfinite(v); })) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!(NP[i] > 0.0f) || !(NP[i + 3] > 0.0f && NP[i + 3] < 180.0f)) return false;
    return true;
}

void TRANSF_CELL_PARAMETERS() {
    trace("transf_cell_parameters");
    const int n = MATRIX_NUMOR;
    auto& P = UNIT_CELL.PARAM;
    bool compatible = true;
    if (base::cut(UNIT_CELL.SYSTEM_NAME, 11) == "rhomboedral") {
        const float m = (P[3] + P[4] + P[5]) / 3.0f;
        // The matrix does not fit the cell: the new cell is listed, not taken.
        const auto warn = [&](std::string_view a, std::string_view b) {
            refuse_say(a);
            say(b);
            say("");
            compatible = false;
        };
        if (n == 21 && std::fabs(m - 109.47f) > 0.5f)
            warn("  Input cell parameters are not compatible with a Rhomboedral to Cubic I transformation !",
                 "  Angles have to be equal to 109.47 deg. !");
        else if (n == 19 && std::fabs(m - 60.0f) > 0.5f)
            warn("  Input cell parameters are not compatible with a Rhomboedral to Cubic F transformation !",
                 "  Angles have to be equal to 60.00 deg. !");
        else if (n == 22)
            warn("  Input cell parameters are not compatible with a Cubic I to Rhomboedral transformation !",
                 "  Cell system has to be cubic !");
        else if (n == 20)
            warn("  Input cell parameters are not compatible with a Cubic F to Rhomboedral transformation !",
                 "  Cell system has to be cubic !");
    }
    // The volume is needed by both cell lines: computed before either is written.
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("");
    const bool mono = base::equal_trim(base::to_lower(CRYSTAL_SYSTEM), "mono");
    say("");
    say("  Initial cell parameters:");
    line(cell_line(P, mono, UNIT_CELL.VOLUME));
    CellMetrics_Tools::Cell_Type out;
    CellMetrics_Tools::Mat3 m{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) m[i][j] = MAT.m[i][j];
    CellMetrics_Tools::Transform_Cell_Setting(LIBRARY_CELL, m, out);
    auto& NP = UNIT_CELL.NEW_PARAM;
    for (std::size_t i = 0; i < 3; ++i) {
        NP[i] = out.cell[i];
        NP[i + 3] = out.ang[i];
    }
    if (DETAILS_ON_SCREEN) {
        say("");
        say("  New cell parameters:");
        line(cell_line(NP, mono, MAT_DET * UNIT_CELL.VOLUME));
        say("");
        line("  New cell volume     : " + base::adjustl(F(std::fabs(MAT_DET) * UNIT_CELL.VOLUME, 12, 2) + " A3"));
    }
    // A family shows each of its cells beside the one it started from, never in its place.
    // A singular matrix gives no cell (a zero axis, undefined angles): shown, never kept.
    const bool a_cell = NEW_CELL_IS_A_CELL() && std::fabs(MAT_DET) >= 0.0001f;
    int perm[3];
    if (!TRANSFORMATION.FAMILY_RUN && a_cell) {
        // An axis permutation (or +-I) keeps the uncertainties, permuted with the axes; any
        // other matrix leaves none. They are kept beside the new cell for the writers of the
        // new setting.
        const auto old = UNIT_CELL.PARAM_ESD;
        auto& esd = UNIT_CELL.NEW_PARAM_ESD;
        esd = {};
        if (signed_permutation(MAT, perm))
            for (int i = 0; i < 3; ++i) {
                esd[static_cast<std::size_t>(i)] = old[static_cast<std::size_t>(perm[i] - 1)];
                esd[static_cast<std::size_t>(i + 3)] = old[static_cast<std::size_t>(perm[i] + 2)];
            }
    }
    if (!TRANSFORMATION.FAMILY_RUN && update_parameters && a_cell) {
        const std::array<float, 6> esd = UNIT_CELL.NEW_PARAM_ESD;
        // The UB matrix read with the old axes is not that of the new ones.
        if (P != NP) STRUCTURE_READ::cell_without_its_ub_matrix();
        P = NP;
        UNIT_CELL.PARAM_ESD = esd;
        CREATE_CELL_OBJECT();
        GET_CRYSTAL_SYSTEM(P);
        UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
        if (!compatible) return;
        line("  New crystal system  : " + base::trim(UNIT_CELL.SYSTEM_NAME));
        const std::string head = "  New Bravais lattice : ";
        if (n != 0) {
            const std::string b = base::trim(MATRIX_LIST_MODULE::NEW_BRAVAIS(n));
            if (b.size() == 1) {
                UNIT_CELL.LATTICE = b;
                line(head + b);
            } else if (base::trim(SPG.LATTICE_LETTER) == "P") {
                line(head + "unchanged");
            }
        } else if (base::trim(UNIT_CELL.LATTICE) == "P" && std::fabs(MAT_DET - 1.0f) < 0.01f) {
            line(head + "P");
        } else if (TRANSFORMATION.SETTING_RUN_LATTICE != ' ') {
            line(head + TRANSFORMATION.SETTING_RUN_LATTICE);
        } else {
            remark_line(head + "unknown");
        }
        say("");
    }
}

void TRANSF_CELL_PARAMETERS_OLD() {
    trace("transf_cell_parameters_old");
    const auto& P = UNIT_CELL.PARAM;
    // The quadratic form of the old metric between rows r and s of M, on values v (cell
    // parameters or their uncertainties).
    const auto form = [](const std::array<float, 6>& v, int r, int s) {
        const float ca = std::cos(v[3] * 3.14159265f / 180.0f), cb = std::cos(v[4] * 3.14159265f / 180.0f),
                    cg = std::cos(v[5] * 3.14159265f / 180.0f);
        const float a = v[0], b = v[1], c = v[2];
        return MAT(r, 1) * MAT(s, 1) * a * a + MAT(r, 2) * MAT(s, 2) * b * b + MAT(r, 3) * MAT(s, 3) * c * c +
               (MAT(r, 1) * MAT(s, 2) + MAT(r, 2) * MAT(s, 1)) * a * b * cg +
               (MAT(r, 1) * MAT(s, 3) + MAT(r, 3) * MAT(s, 1)) * a * c * cb +
               (MAT(r, 2) * MAT(s, 3) + MAT(r, 3) * MAT(s, 2)) * b * c * ca;
    };
    const auto cell_of = [&](const std::array<float, 6>& v) {
        std::array<float, 6> r{};
        for (int i = 0; i < 3; ++i) r[static_cast<std::size_t>(i)] = std::sqrt(std::fabs(form(v, i + 1, i + 1)));
        const int pairs[3][2] = {{2, 3}, {1, 3}, {1, 2}};
        for (int k = 0; k < 3; ++k) {
            const float d = r[static_cast<std::size_t>(pairs[k][0] - 1)] * r[static_cast<std::size_t>(pairs[k][1] - 1)];
            const float c = d > 0.0f ? form(v, pairs[k][0], pairs[k][1]) / d : 0.0f;
            r[static_cast<std::size_t>(k + 3)] = std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
        }
        return r;
    };
    UNIT_CELL.NEW_PARAM = cell_of(P);
    UNIT_CELL.NEW_PARAM_ESD = cell_of(UNIT_CELL.PARAM_ESD);
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("");
    if (DETAILS_ON_SCREEN) {
        say("");
        say("  New cell parameters:");
        for (const auto* v : {&UNIT_CELL.NEW_PARAM, &UNIT_CELL.NEW_PARAM_ESD}) {
            std::string s(10, ' ');
            for (float x : *v) s += F(x, 9, 4);
            line(s);
        }
        say("");
        line("  New cell volume : " + F(std::fabs(MAT_DET) * UNIT_CELL.VOLUME, 12, 2) + " A3");
        say("");
    }
    if (!TRANSFORMATION.FAMILY_RUN && update_parameters) {
        UNIT_CELL.PARAM = UNIT_CELL.NEW_PARAM;
        UNIT_CELL.PARAM_ESD = UNIT_CELL.NEW_PARAM_ESD;
    }
}

void TRANSF_HKL() {
    trace("transf_hkl");
    for (int i = 1; i <= NB_HKL; ++i) {
        const Vec3 h = H(i);
        const Vec3 n = MATRIX_MODULE::MV_PRODUCT(h, MAT);
        std::string s = "  h1 k1 l1 : ";
        for (int k = 1; k <= 3; ++k) s += F(h(k), 6, 2);
        s += std::string(10, ' ') + "  h2 k2 l2 : ";
        for (int k = 1; k <= 3; ++k) s += F(n(k), 6, 2);
        line(s);
    }
    say("");
}

void WRITE_ATOMIC_MATRIX() {
    trace("write_atomic_matrix");
    say("");
    say("  Transformation matrix for atomic coordinates:");
    for (int i = 1; i <= 3; ++i) {
        std::string s = std::string(10, ' ') + "|";
        for (int j = 1; j <= 3; ++j) s += F(Mti(i, j), 9, 4);
        line(s + "|");
    }
    say("");
    const char* names[3] = {" x2 = ", " y2 = ", " z2 = "};
    for (int i = 1; i <= 3; ++i)
        line("     " + std::string(names[i - 1]) + F(Mti(i, 1), 9, 4) + " * x1  + " + F(Mti(i, 2), 9, 4) + " * y1  + " +
             F(Mti(i, 3), 9, 4) + " * z1   ");
    say("");
}

namespace {
// The uncertainties of x' = Mti x: a file gives each coordinate's su and no correlation
// between them, so sigma'_i = sqrt(sum_k (Mti_ik sigma_k)^2), the permuted su for a change of
// axes by permutation and sign.
std::array<float, 3> carried_coordinate_su(const std::array<float, 3>& su) {
    std::array<float, 3> carried{};
    for (int r = 0; r < 3; ++r) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double term = static_cast<double>(Mti(r + 1, k + 1)) * su[static_cast<std::size_t>(k)];
            sum += term * term;
        }
        carried[static_cast<std::size_t>(r)] = static_cast<float>(std::sqrt(sum));
    }
    return carried;
}

// True when a new coordinate is made of more than one old one (not a permutation of the axes
// with signs).
bool mixes_axes() {
    for (int r = 1; r <= 3; ++r) {
        int terms = 0;
        for (int k = 1; k <= 3; ++k) terms += std::fabs(Mti(r, k)) > 1e-6f ? 1 : 0;
        if (terms > 1) return true;
    }
    return false;
}
}  // namespace

void TRANSF_COORD() {
    trace("transf_coord");
    if (MATRIX_MODULE::GET_MIT(MAT, Mti) != 0) {
        // No inverse: nothing can be said of the coordinates; Mti keeps its value.
        say("");
        refuse_say(kZeroDet);
        return;
    }
    WRITE_ATOMIC_MATRIX();
    if (NB_ATOM == 0) return;
    say("  New atomic coordinates: ");
    say("");
    bool with_su = false;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const auto& x = ATOM_COORD(i);
        Vec3 v{{x[0], x[1], x[2]}};
        const Vec3 r = MATRIX_MODULE::MV_PRODUCT(v, Mti);
        auto& nx = NEW_ATOM_COORD(i);
        for (int k = 0; k < 3; ++k) nx[static_cast<std::size_t>(k)] = r(k + 1) + TRANSLATION_VECTOR(k + 1);
        std::string s = "  ATOM " + base::fmt_A(base::trim(ATOM_LABEL(i)), 6) + base::fmt_A(base::trim(ATOM_TYP(i)), 6);
        for (float c : nx) (s += ' ') += F(c, 10, 6);
        line(s);
        if (!update_parameters) continue;
        ATOM_COORD(i) = nx;
        const auto& su = ATOM_COORD_S(i);
        with_su = with_su || su[0] != 0.0f || su[1] != 0.0f || su[2] != 0.0f;
        ATOM_COORD_S(i) = carried_coordinate_su(su);
    }
    say("");
    // A matrix that mixes the axes makes the new coordinates' errors correlated, which one
    // uncertainty per coordinate cannot hold: said, as what is computed from them takes them so.
    if (with_su && mixes_axes()) {
        say("   >>> Each new coordinate takes its own uncertainty, not their correlations through the matrix:");
        say("       the uncertainties of distances and angles computed from them are approximate !");
        say("");
    }
}

void TRANSF_ADP(const CellMetrics_Tools::Cell_Type& old_cell) {
    trace("transf_adp");
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (!base::equal_trim(ATOM_ADP_TYPE(i), "aniso")) continue;
        const CellMetrics_Tools::Adp6 b = CellMetrics_Tools::U_To_Beta(ATOM_ADP_ANISO(i), old_cell);
        const double beta[3][3] = {{b[0], b[3], b[4]}, {b[3], b[1], b[5]}, {b[4], b[5], b[2]}};
        double carried[3][3] = {};
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 3; ++s)
                for (int k = 0; k < 3; ++k)
                    for (int m = 0; m < 3; ++m)
                        carried[r][s] += static_cast<double>(Mti(r + 1, k + 1)) * beta[k][m] *
                                         static_cast<double>(Mti(s + 1, m + 1));
        const CellMetrics_Tools::Adp6 nb = {
            static_cast<float>(carried[0][0]), static_cast<float>(carried[1][1]), static_cast<float>(carried[2][2]),
            static_cast<float>(carried[0][1]), static_cast<float>(carried[0][2]), static_cast<float>(carried[1][2])};
        ATOM_ADP_ANISO(i) = CellMetrics_Tools::Beta_To_U(nb, LIBRARY_CELL);
    }
}

void TRANSL_COORD() {
    trace("transl_coord");
    const float s = TRANSLATION_VECTOR(4) < 0.0f ? -1.0f : 1.0f;
    say("");
    std::string head = "  Unit cell translation:";
    for (int k = 1; k <= 3; ++k) (head += ' ') += F(TRANSLATION_VECTOR(k), 10, 6);
    line(head + "     " + base::fmt_I(static_cast<int>(s), 3));
    say(" ");
    say("  ... new coordinates :");
    say(" ");
    for (int i = 1; i <= NB_ATOM; ++i) {
        std::array<float, 3> n{};
        for (int k = 0; k < 3; ++k) n[static_cast<std::size_t>(k)] = s * ATOM_COORD(i)[static_cast<std::size_t>(k)] + TRANSLATION_VECTOR(k + 1);
        std::string l = "  ATOM " + base::fmt_A(base::trim(ATOM_LABEL(i)), 6) + base::fmt_A(base::trim(ATOM_TYP(i)), 6);
        for (float c : n) (l += ' ') += F(c, 10, 6);
        line(l);
        if (update_parameters) ATOM_COORD(i) = n;
    }
    say("");
}

namespace {
// Brings one coordinate into 0..1 (both ends kept, so 1 stays 1) and returns the whole-cell
// shift applied.
int reduce_one(float& x) {
    if (!std::isfinite(x) || (x >= 0.0f && x <= 1.0f)) return 0;
    const float f = std::floor(x);
    x -= f;
    // Held to int's range: a coordinate far beyond any cell converts to no integer of its own.
    return base::trunc_int(-f);
}
}  // namespace

void INSIDE_COORD(std::array<float, 3>& coord) {
    for (float& x : coord) reduce_one(x);
}

void INSIDE_UNIT_CELL() {
    trace("inside_unit_cell");
    say("");
    say(" > List of atoms with atomic coordinates inside the unit cell");
    say(" -------------------------------------------------------------");
    say("");
    int outside = 0;
    for (int i = 1; i <= NB_ATOM; ++i) {
        auto& x = ATOM_COORD(i);
        int shift[3];
        bool moved = false;
        for (int k = 0; k < 3; ++k) {
            shift[k] = reduce_one(x[static_cast<std::size_t>(k)]);
            moved = moved || shift[k] != 0;
        }
        if (moved) ++outside;
        std::string l = "  ATOM   " + base::pad(base::cut(ATOM_LABEL(i), 6), 6) + base::pad(base::cut(ATOM_TYP(i), 4), 4);
        for (float c : x) (l += ' ') += F(c, 9, 6);
        l += "    [" + base::fmt_I(shift[0], 2) + base::fmt_I(shift[1], 3) + base::fmt_I(shift[2], 3) + "]";
        line(l);
    }
    say("");
    if (outside > 0)
        line("     " + base::fmt_I(outside, 6) + " atoms were outside the unit cell !");
    else
        say("     All atoms were inside the unit cell !");
}

void transformed_operator(std::string_view text, const Mat3& M, const Mat3& Mti_, Mat3& R, Vec3& t) {
    std::string op(text);
    std::erase(op, ' ');
    MATH_MODULE::OneBased<std::string, 3> comp;
    const std::size_t c1 = op.find(','), c2 = op.rfind(',');
    comp(1) = base::cut(op.substr(0, c1), 12);
    comp(2) = c1 == std::string::npos || c2 <= c1 ? std::string() : base::cut(op.substr(c1 + 1, c2 - c1 - 1), 12);
    comp(3) = c2 == std::string::npos || c2 <= c1 ? std::string() : base::cut(op.substr(c2 + 1), 12);
    Mat3 R0{};
    Vec3 t0{};
    GET_OP_ROT_TRANS(comp, R0, t0);
    const Mat3 Rn = product(product(Mti_, R0), MATH_MODULE::transposed(M));
    for (int i = 1; i <= 3; ++i) t(i) = Mti_(i, 1) * t0(1) + Mti_(i, 2) * t0(2) + Mti_(i, 3) * t0(3);
    // Whole numbers from the float products, so that no term is lost to rounding.
    R = Rn;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (std::fabs(Rn(i, j) - std::nearbyint(Rn(i, j))) < 0.001f) R(i, j) = std::nearbyint(Rn(i, j));
}

void FIND_NEW_GROUP() {
    trace("find_new_group");
    NEW_GROUP_FOUND = false;
    // Only a volume-keeping matrix can carry a group over (the batch road relies on this).
    if (!(std::fabs(std::fabs(MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT)) - 1.0f) < 0.001f)) return;
    const bool trigonal = base::equal_trim(SPG.CRYS_SYSTEM, "Trigonal");
    GET_MATRICE_INVERSE_TRANSPOSEE();
    // The origin shift typed with the matrix moves the symmetry elements with the atoms: about
    // the new origin an operator (R', t') becomes (R', t' + s - R' s).
    const std::array<float, 3> shift = {TRANSLATION_VECTOR(1), TRANSLATION_VECTOR(2), TRANSLATION_VECTOR(3)};
    const int n = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
    const int kept = std::min(n, 192);
    for (int op = 1; op <= kept; ++op) {
        Mat3 Rr{};
        Vec3 tn{};
        transformed_operator(base::cut(base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(op - 1)]), 40), MAT, Mti, Rr,
                             tn);
        for (int i = 1; i <= 3; ++i) {
            float moved = shift[static_cast<std::size_t>(i - 1)];
            for (int j = 1; j <= 3; ++j) moved -= Rr(i, j) * shift[static_cast<std::size_t>(j - 1)];
            tn(i) += moved;
        }
        MATH_MODULE::OneBased<std::string, 3> comp;
        GET_OP_STRING(Rr, tn, comp);
        std::string out;
        for (int i = 1; i <= 3; ++i) {
            std::string c = base::trim(comp(i));
            if (trigonal) {
                replace_all(c, "-1/3", "+2/3");
                drop_leading_plus(c);
                replace_all(c, "-2/3", "+1/3");
                drop_leading_plus(c);
            } else {
                replace_all(c, "-1/2", "+1/2");
                replace_all(c, "-1/4", "+3/4");
                replace_all(c, "-3/4", "+1/4");
                drop_leading_plus(c);
                replace_all(c, "x+x", "x");
                replace_all(c, "-x-x", "-x");
                replace_all(c, "y+y", "y");
                replace_all(c, "-y-y", "-y");
                replace_all(c, "z+z", "z");
                replace_all(c, "-z-z", "-z");
            }
            out += (i == 1 ? "" : ",") + c;
        }
        CAR_SYMOP(op) = out;
    }
    NB_SYMM_OP = kept;
    say("");
    say("  > New symmetry operators list: ");
    for (int i = 1; i <= kept; ++i) line("     " + base::fmt_I(i, 3) + "  " + CAR_SYMOP(i));
    say("");
    SpaceGroup_Tools::SpaceGroup_Record carried;
    if (!CARRY_GROUP(MAT, shift, carried)) {
        say("  > New Space group: can not be deduced from symmetry operators list");
        // The cell and atoms went to the new setting without their group.
        if (update_parameters) GROUP_LEFT_BEHIND("MAT");
        return;
    }
    const std::string symbol = base::trim(base::cut(carried.HM_SYMBOL, 20));
    // A setting no table row holds is kept as the operators listed, under its group's name.
    if (NAMED_GROUP_OF_FILE_OPERATORS(carried))
        line("  > New Space group: " + symbol + " (the operators above, in a setting no table row holds)");
    else
        line("  > New Space group: " + symbol);
    NEW_GROUP_FOUND = true;
    TAKE_CARRIED_GROUP(std::move(carried));
    WRITE_SYMM_OP_REDUCED_SET();
}
