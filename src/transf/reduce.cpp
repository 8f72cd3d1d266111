// The matrix relating two cells (GET_TRANSFORMATION_MATRIX and its second form) and the cell
// reduction with its reports of new cells (REDUCE_CELL, WRITE_NEW_CELL,
// WRITE_NEW_MONOC_CELL). Declared in src/transf.h.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using CellMetrics_Tools::Cell_Type;
using CellMetrics_Tools::IMat3;
using CellMetrics_Tools::Mat3;
using CellMetrics_Tools::Twofold_Record;
using CellMetrics_Tools::Vec3;

// Every report line is written without its trailing blanks.
void write_line(const std::string& text) {
    // The line passes through the shared MESSAGE_TEXT, so each call overwrites what that global
    // held; a caller that needs its earlier content has to copy it first.
    GLOBAL_VARIABLES::MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(base::trim(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

// The three lengths take wl characters with dl decimals each, then the three angles wa with da.
// Nothing is put between the fields, so a width has to leave room for the separating blank.
std::string cell_lengths_angles(const Cell_Type& c, int wl, int dl, int wa, int da) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += base::fmt_F(c.cell[static_cast<std::size_t>(i)], wl, dl);
    for (int i = 0; i < 3; ++i) s += base::fmt_F(c.ang[static_cast<std::size_t>(i)], wa, da);
    return s;
}

// Row i counts from 0 and gives three fields of 12, 36 characters in all, when the values fit
// their fields.
std::string row_12_6(const Mat3& m, int i) {
    std::string s;
    for (int j = 0; j < 3; ++j) s += base::fmt_F(m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 12, 6);
    return s;
}

// A real matrix in three lines: "/ row 1 \", the middle text with row 2, "\ row 3 /".
void write_bracket(const Mat3& m, std::string_view middle, std::string_view right) {
    // The slash is character 36 of its line, so the middle text must be 36 characters long for the
    // three rows of numbers to stand under each other. The texts passed in below end in "| " at
    // just that length.
    write_line(base::blanks(35) + "/" + row_12_6(m, 0) + "\\");
    write_line(std::string(middle) + row_12_6(m, 1) + " |" + std::string(right));
    write_line(base::blanks(35) + "\\" + row_12_6(m, 2) + "/");
}

// Row by column, a times b. With the cells taken as columns of axis vectors, b is the step applied
// first: if Api = M Aic and AN = N Api, then product(N, M) leads straight from Aic to AN.
Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

// The lattice search gives its matrix in integers; this makes it real so that it can enter product
// with the real matrices of the reduction.
Mat3 real_of(const IMat3& a) {
    Mat3 c{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) c[i][j] = static_cast<float>(a[i][j]);
    return c;
}

std::string tr_row(const IMat3& t, std::size_t i) {
    return base::fmt_I(t[i][0], 3) + base::fmt_I(t[i][1], 4) + base::fmt_I(t[i][2], 4);
}

// ---- the matrix relating two cells --------------------------------------------------

void write_cell_parameters(int n, const Cell_Type& c) {
    write_line("  > Parameters for CELL #" + std::to_string(n) + ": " + cell_lengths_angles(c, 12, 4, 12, 3) +
               "     VOL= " + base::fmt_F(c.CellVol, 10, 2));
}

// Reads a cell line at the keyboard after its prompt; false (nothing more to do) at the end
// of the input or for a line the parser refuses.
bool typed_cell(int n, std::array<float, 6>& p) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" >> Input cell parameters for cell #" + std::to_string(n) + ": ");
    std::string line;
    IO_MODULE::READ_INPUT_LINE(line);
    // The status of the read comes back in the global IER, not as a return value, so it has to be
    // tested before anything else can set it.
    if (GLOBAL_VARIABLES::IER != 0) return false;
    // Starting from false makes the line count as refused unless the parser reports success.
    bool ok = false;
    GET_CELL_PARAM_FROM_LINE(line, "CELL", p, ok);
    return ok;
}

// The order in p is fixed: the three lengths first, then the three angles.
void build_cell(const std::array<float, 6>& p, Cell_Type& c) {
    CellMetrics_Tools::SET_CRYSTAL_CELL(Vec3{p[0], p[1], p[2]}, Vec3{p[3], p[4], p[5]}, c);
}

// The search, repeated with the tolerances typed after each failure; false when the user
// gives up (a negative tolerance, or the end of the input, which would otherwise ask again
// for ever).
bool search_matrix(const Cell_Type& c1, const Cell_Type& c2, Mat3& M, float TOL, std::string_view first_failure) {
    for (;;) {
        // The flag is cleared for every attempt, so a success can only come from the search just
        // made. M is meant for use only after a true return.
        bool OK = false;
        CellMetrics_Tools::Search_Cell_Transformation(c1, c2, M, OK, TOL);
        if (OK) return true;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(first_failure);
        IO_MODULE::WRITE_INFO("   from cell #1 to cell #2 has been founded.");
        IO_MODULE::WRITE_INFO("   Check input cell parameters or increase tolerance [current value=" +
                              base::fmt_F(TOL, 4, 1) + "] !");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    >> Input new tolerance value [def.=0.3 / <0 to exit]: ");
        std::string answer;
        if (IO_MODULE::READ_ANSWER_LINE(answer) != 0) return false;
        // Only the first 8 characters of the answer are read as the tolerance.
        const std::string TOL_STRING = base::cut(answer, 8);
        // The default is set anew after each failure, whatever the last value was: a search begun
        // at 3.0 and answered with a blank line goes on at 0.3, not at 3.0.
        TOL = 0.3f;
        if (!base::is_blank(TOL_STRING)) {
            float v = 0.3f;
            // Text that is no number keeps the default. The test for a finite value is needed
            // because a NaN would pass the negative test below and reach the search as a
            // tolerance.
            if (base::read_free(TOL_STRING, v) == 0 && std::isfinite(v)) TOL = v;
        }
        // Only a value below zero ends the dialogue; zero itself is searched with.
        if (TOL < 0.0f) return false;
    }
}

// The axis texts and the matrix block; scale is applied to every printed element (and to
// the element tested for the axis texts, against +-scale).
void write_found_matrix(const Mat3& M, float scale) {
    // The first row holds the pieces for an element of +1, the second those for -1, each four
    // characters long with a leading blank as separator. With scale 1, the row (1, 0, -1) joins "
    // a1" and " -c1" into "  a1 -c1". Elements that are not +-1, such as 0, add no piece.
    static constexpr std::array<std::array<const char*, 3>, 2> PIECES = {{{"  a1", " +b1", " +c1"}, {" -a1", " -b1", " -c1"}}};
    std::array<std::string, 3> row_text;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string joined;
        for (std::size_t j = 0; j < 3; ++j) {
            const float v = scale * M[i][j];
            if (std::fabs(v - scale) < 0.01f) joined += PIECES[0][j];
            else if (std::fabs(v + scale) < 0.01f) joined += PIECES[1][j];
        }
        // Dropping the first blank leaves one column for the sign, so " a1" and "-a1" line up. A
        // row without pieces is handled apart, because substr(1) on an empty string throws.
        row_text[i] = base::trim(joined.empty() ? std::string() : joined.substr(1));
    }
    // One row of the matrix as three fields of 4 without decimals, used for both the block and the
    // one-line form so that they show the same rounded numbers.
    const auto elements = [&](std::size_t i) {
        std::string s;
        for (std::size_t j = 0; j < 3; ++j) s += base::fmt_F(scale * M[i][j], 4, 0);
        return s;
    };
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   Transformation matrix from cell #1 to cell #2:");
    IO_MODULE::WRITE_INFO("");
    write_line(base::blanks(15) + "|" + elements(0) + "|" + base::blanks(5) + "a2 = " + row_text[0]);
    write_line(base::blanks(10) + "M =  |" + elements(1) + "|" + base::blanks(5) + "b2 = " + row_text[1]);
    write_line(base::blanks(15) + "|" + elements(2) + "|" + base::blanks(5) + "c2 = " + row_text[2]);
    IO_MODULE::WRITE_INFO("");
    write_line(base::blanks(10) + "M = " + "  " + elements(0) + "  " + elements(1) + "  " + elements(2));
    IO_MODULE::WRITE_INFO("");
}

// ---- the cell reduction ------------------------------------------------------------------

constexpr std::string_view AXIS_HEADER = " =>       Direct       Reciprocal    Dot    Cross      Length ";

// The field widths follow the columns of AXIS_HEADER, so a change to one needs the same change to
// the other.
void write_axis_row(const Twofold_Record& t, std::size_t k) {
    std::string s = "     ";
    for (std::size_t i = 0; i < 3; ++i) s += base::fmt_I(t.DTWOFOLD[k][i], 4);
    s += base::blanks(4);
    for (std::size_t i = 0; i < 3; ++i) s += base::fmt_I(t.RTWOFOLD[k][i], 4);
    s += base::fmt_I(t.DOT[k], 6) + base::fmt_F(t.CROSS[k], 10, 3) + base::fmt_F(t.MAXES[k], 12, 5);
    write_line(s);
}

// Copies the six values kept per axis, from position k to position slot. The count NTWO, the
// tolerance and the A, B and C of the record belong to the whole set and are left to the caller.
void copy_axis(const Twofold_Record& from, std::size_t k, Twofold_Record& to, std::size_t slot) {
    to.CAXES[slot] = from.CAXES[k];
    to.DTWOFOLD[slot] = from.DTWOFOLD[k];
    to.RTWOFOLD[slot] = from.RTWOFOLD[k];
    to.DOT[slot] = from.DOT[k];
    to.CROSS[slot] = from.CROSS[k];
    to.MAXES[slot] = from.MAXES[k];
}

// The order of the two calls matters: the first fills Ftr with the matrix from the input cell to
// Acc, and the second multiplies it further when MESSAGE names an A- or I-centred monoclinic cell.
// For other messages the second call prints nothing.
void write_cell_and_alternative(std::string_view label, const std::string& MESSAGE, const IMat3& Tr, const Mat3& NM,
                                const Cell_Type& Acc) {
    Mat3 Ftr{};
    WRITE_NEW_CELL(label, MESSAGE, Tr, NM, Ftr, Acc);
    WRITE_NEW_MONOC_CELL(Ftr, MESSAGE, Acc);
}

}  // namespace

// Finds the matrix from the current cell, or a typed one when no CELL keyword was given, to a
// second cell that is always asked for. Both cells are left in UNIT_CELL, and the second is what
// GET_TRANSFORMATION_MATRIX_2 later takes as its target without asking.
void GET_TRANSFORMATION_MATRIX() {
    using namespace GLOBAL_VARIABLES;
    std::array<float, 6> p = UNIT_CELL.PARAM;
    if (!KEYWORD_CELL && !typed_cell(1, p)) return;
    Cell_Type c1, c2;
    build_cell(p, c1);
    // The parameters are written back as the built cell holds them. This comes before the question
    // for cell #2, so a typed first cell stays in UNIT_CELL even if the second is refused.
    for (std::size_t i = 0; i < 3; ++i) {
        UNIT_CELL.PARAM[i] = c1.cell[i];
        UNIT_CELL.PARAM[i + 3] = c1.ang[i];
    }
    std::array<float, 6> q{};
    if (!typed_cell(2, q)) return;
    build_cell(q, c2);
    for (std::size_t i = 0; i < 3; ++i) {
        UNIT_CELL.SECOND_CELL[i] = c2.cell[i];
        UNIT_CELL.SECOND_CELL[i + 3] = c2.ang[i];
    }
    IO_MODULE::WRITE_INFO("");
    write_cell_parameters(1, c1);
    write_cell_parameters(2, c2);
    Mat3 M{};
    if (!search_matrix(c1, c2, M, 0.3f, "   No transformation matrix with det=1 and integer values elements")) return;
    // Set on success only. The matrix itself is printed but not stored, and a failed search leaves
    // the flag as it was.
    TRANSF_MAT_FOUND = true;
    write_found_matrix(M, 1.0f);
}

// Repeats the search with the first cell doubled along its three axes, starting from the wider
// tolerance 3.0 and printing the elements halved. SECOND_CELL must have been filled beforehand,
// since nothing is asked for here except a new tolerance.
void GET_TRANSFORMATION_MATRIX_2() {
    using namespace GLOBAL_VARIABLES;
    // The current cell is given back whatever the dialogue does.
    const std::array<float, 6> saved_param = UNIT_CELL.PARAM;
    const float saved_volume = UNIT_CELL.VOLUME;
    for (std::size_t i = 0; i < 3; ++i) UNIT_CELL.PARAM[i] *= 2.0f;
    // Doubling three lengths with the angles unchanged makes the volume 2 x 2 x 2 = 8 times as
    // large.
    UNIT_CELL.VOLUME *= 8.0f;
    Cell_Type c1, c2;
    build_cell(UNIT_CELL.PARAM, c1);
    build_cell(UNIT_CELL.SECOND_CELL, c2);
    IO_MODULE::WRITE_INFO("");
    write_cell_parameters(1, c1);
    write_cell_parameters(2, c2);
    Mat3 M{};
    if (search_matrix(c1, c2, M, 3.0f, "   No transformation matrix (with det=1 and integer values elements)"))
        write_found_matrix(M, 0.5f);
    // Reached after a failed search as well, because the search result only decides the printing.
    // A return placed above this point would leave the doubled cell as the current one.
    UNIT_CELL.PARAM = saved_param;
    UNIT_CELL.VOLUME = saved_volume;
}

// Reports one conventional cell and hands back in Ftr the matrix that leads to it from the input
// cell. Tr and NM must both be non-singular, since the inverse of their product is printed too.
void WRITE_NEW_CELL(std::string_view METR, std::string_view MESSAGE, const IMat3& Tr, const Mat3& NM, Mat3& Ftr,
                    const Cell_Type& cell) {
    const std::string rule = " " + std::string(120, '-');
    IO_MODULE::WRITE_INFO("");
    write_line(rule);
    write_line(" => The new Cell is " + std::string(METR) + base::trim(MESSAGE) +
               " and the transformation matrix from then Niggli cell is:");
    // Acc = Tr AN and AN = NM Aic, so Acc = (Tr NM) Aic; the order of the factors can't be
    // swapped.
    Ftr = product(real_of(Tr), NM);
    // The size of this determinant is the volume of the conventional cell over that of the Niggli
    // cell, for example 2 for a cell with one centring point.
    const int det = Vector3D_Tools::Determinant_3x3(Tr);
    write_line(rule);
    IO_MODULE::WRITE_INFO("");
    write_line(base::blanks(25) + "/" + tr_row(Tr, 0) + " \\");
    write_line("  (Acc) = Tr (AN);  Tr: | " + tr_row(Tr, 1) + "  |   Determinant: " + base::fmt_I(det, 4));
    write_line(base::blanks(25) + "\\" + tr_row(Tr, 2) + " /");
    IO_MODULE::WRITE_INFO("");
    write_line("  Conventional Cell: " + cell_lengths_angles(cell, 10, 5, 9, 3));
    IO_MODULE::WRITE_INFO("");
    write_bracket(Ftr, "     Final Tranformation Matrix:  | ", "   (Acc) = Ftr (Aic)");
    IO_MODULE::WRITE_INFO("");
    const Mat3 inverse = Vector3D_Tools::Inverse_3x3(Ftr);
    write_line("     Determinant: " + base::fmt_F(Vector3D_Tools::Determinant_3x3(Ftr), 12, 6));
    IO_MODULE::WRITE_INFO("");
    write_bracket(inverse, "   Inverse Tranformation Matrix:  | ", "   (Aic) = (Ftr)^(-1) (Acc)");
    IO_MODULE::WRITE_INFO("");
}

// Gives an A- or I-centred monoclinic cell again in a C-centred setting and updates Ftr to match.
// The choice rests on the exact wording of MESSAGE, so the texts compared here must stay equal to
// those the lattice search returns; with any other text Ftr is untouched.
void WRITE_NEW_MONOC_CELL(Mat3& Ftr, std::string_view MESSAGE, const Cell_Type& cell) {
    const std::string text = base::trim(MESSAGE);
    Mat3 T{};
    Cell_Type CELL_TRANS;
    if (text == "Monoclinic, A-centred cell") {
        // The new axes are c, -b and a, which turns the centring (0, 1/2, 1/2) into (1/2, 1/2, 0).
        // The minus sign on b keeps the determinant at +1, so the axes stay right-handed.
        T = Mat3{{{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
        CellMetrics_Tools::Transform_Cell_Setting(cell, T, CELL_TRANS);
    } else if (text == "Monoclinic, I-centred cell") {
        // With a + c as the new a axis, the body centre (a + b + c)/2 becomes (a' + b)/2, the
        // centre of the C face.
        T = Mat3{{{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
        CellMetrics_Tools::Transform_Cell_Setting(cell, T, CELL_TRANS);
        // The sum a + c may lie too close to c, and a - c serves as well for the centring. With a
        // = c in length and beta = 100, a + c makes 50 degrees with c, so the second choice is
        // taken and beta becomes 140.
        if (CELL_TRANS.ang[1] < 80.0f) {
            T = Mat3{{{1.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
            CellMetrics_Tools::Transform_Cell_Setting(cell, T, CELL_TRANS);
        }
    } else {
        return;
    }
    // T acts on the conventional cell, so it goes on the left of the matrix that led there. Each T
    // above has determinant 1, so the determinant printed below equals the one reported for the
    // cell before the change of setting.
    Ftr = product(T, Ftr);
    write_line("  Equivalent C-centred Cell: " + cell_lengths_angles(CELL_TRANS, 10, 5, 9, 3));
    IO_MODULE::WRITE_INFO("");
    write_bracket(Ftr, "     Final Tranformation Matrix:  | ", "     (Acc) = Ftr (Aic)");
    IO_MODULE::WRITE_INFO("");
    const Mat3 inverse = Vector3D_Tools::Inverse_3x3(Ftr);
    write_line("     Determinant: " + base::fmt_F(Vector3D_Tools::Determinant_3x3(Ftr), 12, 6));
    write_bracket(inverse, "   Inverse Tranformation Matrix:  | ", "    (Aic) = (Ftr)^(-1) (Acc)");
}

// Takes the input cell to its primitive cell, then to the Niggli cell, and looks for two-fold axes
// there. The lattice follows from the full set of axes, then from smaller sets with the worst axes
// dropped, and last from each axis alone as a monoclinic b axis. Tr always starts from the Niggli
// cell, so NM is needed to bring each result back to the input cell.
void REDUCE_CELL() {
    using namespace GLOBAL_VARIABLES;
    using CellMetrics_Tools::Lattice_From_Twofold_Axes;
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED("  !! Cell parameters are mandatory for the REDUCE keyword !!");
        return;
    }
    const std::array<float, 6>& P = UNIT_CELL.PARAM;
    // The input cell is built in the global LIBRARY_CELL, and Aic is only another name for it, so
    // a reduction also replaces the cell held there.
    CellMetrics_Tools::SET_CRYSTAL_CELL(Vec3{P[0], P[1], P[2]}, Vec3{P[3], P[4], P[5]}, LIBRARY_CELL);
    const Cell_Type& Aic = LIBRARY_CELL;
    // Padding before the cut leaves one character even when REDUCE_LATTICE holds none.
    const std::string centring = base::cut(base::pad(REDUCE_LATTICE, 1), 1);
    Cell_Type Api, AN, Acc;
    Mat3 TRANSFM{}, TRANS{};
    CellMetrics_Tools::Primitive_From_Centred_Cell(centring, Aic, Api, TRANSFM);
    // The reduction is given a copy, so Api is still the primitive cell when it is printed below.
    Cell_Type niggli_input = Api;
    CellMetrics_Tools::Niggli_Cell_From_Record(niggli_input, nullptr, &AN, &TRANS);
    constexpr float TOL = 3.0f;
    constexpr float TOL_D = 0.2f;
    Twofold_Record TWOFOLD;
    CellMetrics_Tools::Search_Twofold_Axes(AN, TOL, TWOFOLD);

    std::string line = "             Input Cell (Aic): ";
    for (const float v : P) line += base::fmt_F(v, 10, 4);
    write_line(line + "  Centring: " + centring);
    write_line("   Primitive input Cell (Api): " + cell_lengths_angles(Api, 10, 4, 10, 4));
    write_line("            Niggli Cell  (AN): " + cell_lengths_angles(AN, 10, 4, 10, 4));
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("             (Aic) : formal column matrix containing the input cell vectors");
    IO_MODULE::WRITE_INFO("             (Api) : formal column matrix containing the primitive cell vectors");
    IO_MODULE::WRITE_INFO("              (AN) : formal column matrix containing the Niggli cell vectors");
    IO_MODULE::WRITE_INFO("             (Acc) : formal column matrix containing the conventional cell vectors");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("                            (Api) = M (Aic)                          (AN) = N (Api)");
    for (int i = 0; i < 3; ++i) write_line("     TransF:    " + row_12_6(TRANSFM, i) + base::blanks(5) + row_12_6(TRANS, i));

    // AN = N Api and Api = M Aic, hence the product N M with N on the left.
    const Mat3 NM = product(TRANS, TRANSFM);
    std::string label = "    Pseudo-";
    int NTWOT = 0;
    const int NTWO = TWOFOLD.NTWO;
    // Without a two-fold axis the lattice is triclinic and the Niggli cell is itself the answer,
    // so the sections on axes and monoclinic cells are left out.
    if (NTWO == 0) {
        IO_MODULE::WRITE_INFO("");
        write_line("  Cell (Triclinic, Niggli Cell): " + cell_lengths_angles(AN, 10, 5, 9, 3));
        IO_MODULE::WRITE_INFO("");
        write_bracket(NM, "     Final Tranformation Matrix:  | ", "");
        return;
    }

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" => Two-fold axes (indices in the Niggli cell)");
    write_line(std::string(AXIS_HEADER));
    // A start below any angle lets the first axis set the maximum; RMA ends as the largest angular
    // discrepancy of the set.
    float RMA = -100.0f;
    std::array<float, CellMetrics_Tools::Max_Twofold_Axes> DEL{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(NTWO); ++k) {
        write_axis_row(TWOFOLD, k);
        if (TWOFOLD.CROSS[k] > RMA) RMA = TWOFOLD.CROSS[k];
        DEL[k] = TWOFOLD.CROSS[k];
    }
    std::array<int, CellMetrics_Tools::Max_Twofold_Axes> IND{};
    Numeric_Tools::SORT(DEL, NTWO, IND);
    std::array<Twofold_Record, CellMetrics_Tools::Max_Twofold_Axes> OTWF{};
    // IND holds one-based positions in rising order of discrepancy, and r fills the arrays from
    // the back, so DEL and OTWF run from the largest down. For discrepancies 0.5, 0.0 and 1.2, IND
    // is 2, 1, 3 and DEL becomes 1.2, 0.5, 0.0.
    for (int i = 1; i <= NTWO; ++i) {
        const std::size_t j = static_cast<std::size_t>(IND[static_cast<std::size_t>(i - 1)] - 1);
        const std::size_t r = static_cast<std::size_t>(NTWO - i);
        DEL[r] = TWOFOLD.CROSS[j];
        Twofold_Record one;
        one.NTWO = 1;
        // The same value as TOL above, written out again; the two have to be changed together.
        one.TOL = 3.0f;
        copy_axis(TWOFOLD, j, one, 0);
        one.A = TWOFOLD.A;
        one.B = TWOFOLD.B;
        one.C = TWOFOLD.C;
        OTWF[r] = one;
    }

    // The count of all axes is kept apart because the relaxation below replaces TWOFOLD by ever
    // smaller sets, while the monoclinic section still goes through every axis in OTWF.
    NTWOT = NTWO;
    std::string symbol = "  ";
    std::string MESSAGE;
    IMat3 Tr{};
    bool OK = false;
    Lattice_From_Twofold_Axes(TWOFOLD, Acc, Tr, MESSAGE, OK, &symbol, TOL_D);
    int DET = Vector3D_Tools::Determinant_3x3(Tr);
    if (OK) {
        // The lattice is called metric only if even its worst axis is within 0.1 degree; otherwise
        // the label stays "Pseudo-".
        if (RMA < 0.1f) label = "Metrically ";
        // A zero determinant would mean axes that span no volume, and the report inverts the
        // matrix built from Tr.
        if (std::abs(DET) > 0) write_cell_and_alternative(label, MESSAGE, Tr, NM, Acc);
        // Without details, a lattice that was found ends the report here. A failed search does not
        // pass this test and goes on to the monoclinic section either way.
        if (!DETAILS_ON_SCREEN) return;
        if (RMA >= 0.1f) {
            // Relaxation: the axes are dropped from the largest discrepancy down, and every
            // new set of axes that is left is reported.
            DEL[0] -= 0.06f;
            // The size of the last set tried. Sets only shrink, so an equal count means the same
            // axes again and the round is skipped.
            int NOLD = 0;
            // Fixed before the loop, because TWOFOLD.NTWO falls as sets are dropped while DEL
            // keeps one entry for each original axis.
            const int n = TWOFOLD.NTWO;
            for (int j = 1; j <= n; ++j) {
                // The limit lies 0.05 above the axis in turn, which keeps that axis, except for
                // the first, lowered by 0.06 so that it drops out. With 1.2, 0.5, 0.0 the limits
                // are 1.19, 0.55 and 0.05 raised to 0.1: the first leaves two axes, the second the
                // same two and is skipped, the third leaves one.
                float RMI = DEL[static_cast<std::size_t>(j - 1)] + 0.05f;
                if (RMI < 0.1f) {
                    RMI = 0.1f;
                    label = "Metrically ";
                } else {
                    label = "    Pseudo-";
                }
                Twofold_Record TWF;
                int count = 0;
                for (std::size_t k = 0; k < static_cast<std::size_t>(TWOFOLD.NTWO); ++k)
                    if (!(TWOFOLD.CROSS[k] > RMI)) copy_axis(TWOFOLD, k, TWF, static_cast<std::size_t>(count++));
                if (count == NOLD) continue;
                NOLD = count;
                if (count >= 1) {
                    TWF.NTWO = count;
                    TWF.TOL = TWOFOLD.TOL;
                    TWF.A = TWOFOLD.A;
                    TWF.B = TWOFOLD.B;
                    TWF.C = TWOFOLD.C;
                    Lattice_From_Twofold_Axes(TWF, Acc, Tr, MESSAGE, OK);
                    DET = Vector3D_Tools::Determinant_3x3(Tr);
                    if (OK) {
                        write_cell_and_alternative(label, MESSAGE, Tr, NM, Acc);
                        IO_MODULE::WRITE_INFO("");
                        write_line(" => Two-fold axes:  " + base::fmt_I(count, 3) + "  Angular Discrepancy (deg)" +
                                   base::fmt_F(RMI, 10, 4));
                        write_line(std::string(AXIS_HEADER));
                        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) write_axis_row(TWF, k);
                    }
                }
                // A single axis can't be thinned out further, and its monoclinic cell is reported
                // in the last section.
                if (count <= 1) break;
                // The next round filters the set just made, even if no lattice was found for it.
                TWOFOLD = TWF;
            }
        }
    } else {
        write_line(" => An unexpected error has occurred: " + base::trim(MESSAGE));
        IO_MODULE::WRITE_INFO(" => Change the angular/distance tolerance to obtain proper two-fold axes.");
    }

    if (NTWOT == 0) return;
    IO_MODULE::WRITE_INFO("");
    write_line(" => There are " + base::fmt_I(NTWOT, 3) + " two-fold axes");
    IO_MODULE::WRITE_INFO("");
    const std::string stars = " " + std::string(120, '*');
    write_line(stars);
    IO_MODULE::WRITE_INFO(
        " => MONOCLINIC CELLS: In this section each two-fold axis is considered as a unique b-axis of M-cells");
    IO_MODULE::WRITE_INFO("    The metrics of the monoclinic cells may be of higher symmetry, e.g. beta=90.0");
    write_line(stars);
    for (std::size_t k = 0; k < static_cast<std::size_t>(NTWOT); ++k) {
        // A record with one axis makes that axis the unique one. The records were filled before
        // the relaxation, so they keep the full list, the largest discrepancy first.
        Lattice_From_Twofold_Axes(OTWF[k], Acc, Tr, MESSAGE, OK);
        DET = Vector3D_Tools::Determinant_3x3(Tr);
        RMA = OTWF[k].CROSS[0];
        label = RMA < 0.1f ? "Metrically " : "    Pseudo-";
        // If no cell can be built on this axis only the cell report is left out; the axis and its
        // discrepancy are still listed.
        if (OK && std::abs(DET) > 0) write_cell_and_alternative(label, MESSAGE, Tr, NM, Acc);
        IO_MODULE::WRITE_INFO("");
        write_line(" => Two-fold axis along monoclinic b-axis,  Angular Discrepancy (deg)" + base::fmt_F(RMA, 10, 4));
        write_line(std::string(AXIS_HEADER));
        write_axis_row(OTWF[k], 0);
    }
}
