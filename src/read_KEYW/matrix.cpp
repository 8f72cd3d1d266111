// The matrix arms of the command-keyword interpreter: the transformation matrix in its
// notations (a built-in or user slot, axis expressions, a lattice pair, nine elements), the
// matrix to diagonalise, the origin shift, the UB matrix and the HKLF 5 keywords; then the
// cell-setting, twin-law and Niggli requests and the goniometer angles of KAPPA and EULER.
//
// A matrix is taken whole or not at all: an element that does not read refuses it with a
// message and the matrix in use stays as it was.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/macros.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_KEYW.h"
#include "src/kept_model.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

// The nine elements of the line into MAT, row by row (fractions such as 1/2 allowed). On a
// missing or unreadable element MAT stays, the matrix warning names the keyword, and false
// is returned.
bool read_nine_elements(const char* keyword) {
    std::string line = KEYWORD_LINE.ARG_LINE;
    KEYWORD_ARGS::GET_MATRIX_COORD(line);
    if (GLOBAL_VARIABLES::IER == 0) return true;
    KEYWORD_ARGS::CHECK_ARG_NB("9", keyword);
    return false;
}

// The nine elements of a change of axes (MAT, a twin law), as read_nine_elements reads them,
// each within MATRIX_ELEMENT_RANGE: an element beyond it (1E9 would give a cell of 7e9 A and
// listings of asterisks) refuses the matrix by name (the keyword refused_as), and MAT stays as
// it was.
bool read_nine_axis_elements(const char* keyword, const char* refused_as) {
    using namespace GLOBAL_VARIABLES;
    const MATH_MODULE::Mat3 previous = MAT;
    if (!read_nine_elements(keyword)) return false;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const std::string_view typed = base::trim_view(KEYWORD_LINE.TYPED_ARG_STRING(3 * (i - 1) + j));
            if (KEYWORD_ARGS::quantity_or_refused(refused_as, typed, MAT(i, j), KEYWORD_ARGS::MATRIX_ELEMENT_RANGE,
                                                  "the matrix in use stays"))
                continue;
            MAT = previous;
            return false;
        }
    return true;
}

void write_determinant() {
    IO_MODULE::WRITE_INFO("  > Matrix determinant: " + base::fmt_F(GLOBAL_VARIABLES::MAT_DET, 8, 3));
    IO_MODULE::WRITE_INFO("");
}

// The lattice pairs and the slot each selects, in the order in which they are tried.
struct LatticePair {
    char first, second;
    int slot;
};
constexpr std::array<LatticePair, 16> LATTICE_PAIRS = {{{'P', 'R', 9},
                                                        {'R', 'P', 10},
                                                        {'P', 'A', 13},
                                                        {'A', 'P', 14},
                                                        {'P', 'B', 15},
                                                        {'B', 'P', 16},
                                                        {'P', 'C', 17},
                                                        {'C', 'P', 18},
                                                        {'P', 'F', 19},
                                                        {'F', 'P', 20},
                                                        {'P', 'I', 21},
                                                        {'I', 'P', 22},
                                                        {'F', 'R', 36},
                                                        {'R', 'F', 37},
                                                        {'C', 'I', 38},
                                                        {'I', 'C', 39}}};

// The slot named by one written-together code (PR, RREVROBV, ...) found anywhere in the
// argument, or 0.
int slot_of_code(std::string_view a) {
    auto holds = [a](std::string_view code) { return a.find(code) != std::string_view::npos; };
    auto pair_code = [](const LatticePair& p) { return std::string{p.first, p.second}; };
    // Slots 9 and 10 come first, then the two rhombohedral settings, then the other pairs.
    for (int k = 0; k < 2; ++k)
        if (holds(pair_code(LATTICE_PAIRS[static_cast<std::size_t>(k)]))) return LATTICE_PAIRS[static_cast<std::size_t>(k)].slot;
    for (std::string_view code : {"R_REV_R_OBV", "RREV_ROBV", "RREVROBV"})
        if (holds(code)) return 11;
    for (std::string_view code : {"R_OBV_R_REV", "ROBS_RREV", "ROBVRREV"})
        if (holds(code)) return 12;
    for (std::size_t k = 2; k < LATTICE_PAIRS.size(); ++k)
        if (holds(pair_code(LATTICE_PAIRS[k]))) return LATTICE_PAIRS[k].slot;
    return 0;
}

// The slot of a pair of lattice words (first letters; five characters for the two
// rhombohedral settings), or 0.
int slot_of_pair(std::string_view a, std::string_view b) {
    const char f1 = a.empty() ? ' ' : a.front();
    const char f2 = b.empty() ? ' ' : b.front();
    for (std::size_t k = 0; k < 2; ++k)
        if (f1 == LATTICE_PAIRS[k].first && f2 == LATTICE_PAIRS[k].second) return LATTICE_PAIRS[k].slot;
    const std::string_view a5 = a.substr(0, 5);
    const std::string_view b5 = b.substr(0, 5);
    if (a5 == "R_REV" && b5 == "R_OBV") return 11;
    if (a5 == "R_OBV" && b5 == "R_REV") return 12;
    for (std::size_t k = 2; k < LATTICE_PAIRS.size(); ++k)
        if (f1 == LATTICE_PAIRS[k].first && f2 == LATTICE_PAIRS[k].second) return LATTICE_PAIRS[k].slot;
    return 0;
}

bool is_update_word(std::string_view a) { return base::starts_with(a, "UPDATE") || base::starts_with(a, "NO_UPDATE"); }

// The components first to first + 2 of a shift of fractional coordinates, read from the
// arguments first_arg on: true when each lies within the range; otherwise the first beyond it is
// refused by name, with what stays said.
bool shift_within_range(const MATH_MODULE::OneBased<float, 4>& shift, int first_arg, std::string_view in_use) {
    for (int i = 1; i <= 3; ++i)
        if (!KEYWORD_ARGS::quantity_or_refused(KEYWORD_LINE.INPUT_KEYWORD, arg(first_arg + i - 1),
                                               shift(i), KEYWORD_ARGS::COORDINATE_SHIFT_RANGE, in_use))
            return false;
    return true;
}

// The origin shift of the element notation, arguments 10 to 12. An option word among them
// leaves its component at zero; any other word that is not a number, or a shift beyond the
// range of fractional coordinates, refuses the shift.
bool read_shift(MATH_MODULE::OneBased<float, 4>& shift) {
    for (int i = 10; i <= 12; ++i) {
        if (is_update_word(arg(i))) continue;
        if (!READ_KEYW::read_real_argument(i, shift(i - 9))) {
            IO_MODULE::REFUSE_FRAMED("  !! Wrong origin shift: its three components have to be numbers !!");
            KEYWORD_ARGS::no_number_refused("MAT", KEYWORD_LINE.ARG_STRING(i), "the matrix in use stays");
            return false;
        }
    }
    return shift_within_range(shift, 10, "the matrix in use stays");
}

// Copies a slot of the matrix list into MAT; false, with the message, for a slot outside
// 1 to 48.
bool take_slot(int slot) {
    using namespace GLOBAL_VARIABLES;
    if (slot < 1 || slot > MATRIX_LIST_MODULE::N_TRANSF_MAT) {
        IO_MODULE::REFUSE_FRAMED(" ... Numor of matrix has to be in the 1-" + base::fmt_I(MATRIX_LIST_MODULE::N_TRANSF_MAT, 2) +
               " range...");
        return false;
    }
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(slot);
    return true;
}

// The one-argument notations: identity, inversion, "#"n or a written-together pair code.
// Returns false when the line is refused.
bool one_argument() {
    using namespace GLOBAL_VARIABLES;
    const std::string_view a = arg(1);
    // A number that is not finite (INF, NAN) is no notation, not the identity's "I".
    if (float v = 0.0f; base::read_free(a, v) == 0 && !std::isfinite(v)) {
        KEYWORD_ARGS::finite_or_refused("MAT", base::trim_view(KEYWORD_LINE.TYPED_ARG_STRING(1)), v);
        return false;
    }
    if (base::starts_with(a, "+I") || base::starts_with(a, "I")) {
        MATRIX_NUMOR = 1;
    } else if (base::starts_with(a, "-I")) {
        MATRIX_NUMOR = 2;
    } else if (base::starts_with(a, "#")) {
        int n = 0;
        if (!ATOM_LINE::typed_number(a.substr(1), n)) {
            IO_MODULE::REFUSE_FRAMED(" ... Incorrect way to input the matrix. Please enter \"MAN MAT\" keyword for more details.");
            return false;
        }
        MATRIX_NUMOR = n;
        // "#0" keeps the matrix in use.
        if (n == 0) return true;
    } else {
        MATRIX_NUMOR = slot_of_code(a);
        if (MATRIX_NUMOR == 0) {
            KEYWORD_ARGS::CHECK_ARG_NB("9", "MATRIX");
            return false;
        }
    }
    return take_slot(MATRIX_NUMOR);
}

// Three axis expressions (A-B, -C, 2A+B ...), one row each. A malformed expression has been
// reported by the expression reader; the matrix then stays as it was.
bool axis_expressions() {
    MATH_MODULE::Mat3 m = GLOBAL_VARIABLES::MAT;
    for (int i = 1; i <= 3; ++i)
        for (char letter : {'A', 'B', 'C'})
            if (!MATRIX_MODULE::GET_MAT_FROM_SETTING(arg(i), i, letter, m)) return false;
    GLOBAL_VARIABLES::MAT = m;
    return true;
}

bool element_notation() {
    using namespace GLOBAL_VARIABLES;
    const MATH_MODULE::Mat3 previous = MAT;
    if (!read_nine_axis_elements("MATRIX", "MAT")) return false;
    // Elements written as fractions: nothing after them is read.
    if (KEYWORD_LINE.ARG_LINE.find('/') != std::string::npos || KEYWORD_LINE.NB_ARG != 12) return true;
    MATH_MODULE::OneBased<float, 4> shift = TRANSLATION_VECTOR;
    if (!read_shift(shift)) {
        MAT = previous;
        return false;
    }
    TRANSLATION_VECTOR = shift;
    return true;
}

void flag_only(bool& flag) { flag = true; }

// The matrix in use, as a keyword found it: a singular matrix (below 1e-4, as its inverse is
// refused) gives way to it, for it would take every cell to no volume and every index to a
// plane; so does a change of axes of negative determinant, for left-handed axes describe no
// crystal a file can give (the cell's volume would turn negative, the atoms could not follow).
class MatrixInUse {
public:
    MatrixInUse()
        : mat_(GLOBAL_VARIABLES::MAT),
          numor_(GLOBAL_VARIABLES::MATRIX_NUMOR),
          shift_(GLOBAL_VARIABLES::TRANSLATION_VECTOR) {}
    // True, after the determinant and the refusal are written and the matrix in use is put
    // back, when the matrix just read is singular (CHECK_MATRICE has set MAT_DET).
    bool refused_singular() const {
        if (std::fabs(GLOBAL_VARIABLES::MAT_DET) >= 1.0e-4f) return false;
        refuse("  !! Matrix determinant equal to zero: the matrix is refused, nothing is transformed or written !!");
        return true;
    }
    // As refused_singular, and true as well for a change of axes to a left-handed set.
    bool refused_as_axes() const {
        if (refused_singular()) return true;
        if (GLOBAL_VARIABLES::MAT_DET >= 0.0f) return false;
        refuse("  !! Matrix determinant negative: the new axes would be left-handed; the matrix is refused, nothing is"
               " transformed or written !!");
        return true;
    }

private:
    void refuse(const std::string& message) const {
        using namespace GLOBAL_VARIABLES;
        write_determinant();
        IO_MODULE::REFUSE_FRAMED(message);
        MAT = mat_;
        MATRIX_NUMOR = numor_;
        TRANSLATION_VECTOR = shift_;
        CHECK_MATRICE(MAT);
    }

    MATH_MODULE::Mat3 mat_;
    int numor_;
    MATH_MODULE::OneBased<float, 4> shift_;
};

}  // namespace

namespace READ_KEYW {

void arm_MAT() {
    using namespace GLOBAL_VARIABLES;
    const MatrixInUse in_use;
    KEYWORD_MAT = false;
    MATRIX_NUMOR = 0;
    for (int i = 1; i <= 3; ++i) TRANSLATION_VECTOR(i) = 0.0f;

    const int nb_arg = KEYWORD_LINE.NB_ARG;
    // The option words that end a line of the shorter notations (MAT C A B UPDATE) are no part
    // of the matrix; the element notation reads its own count.
    int nb_matrix = nb_arg;
    while (nb_matrix > 0 && is_update_word(arg(nb_matrix))) --nb_matrix;
    if (nb_matrix > 3) nb_matrix = nb_arg;
    bool accepted = false;
    if (nb_matrix == 1) {
        accepted = one_argument();
    } else if (nb_matrix == 3) {
        accepted = axis_expressions();
    } else if (nb_matrix == 2) {
        MATRIX_NUMOR = slot_of_pair(arg(1), arg(2));
        if (MATRIX_NUMOR == 0) {
            IO_MODULE::REFUSE("  > Unknown matrix !! ");
            return;
        }
        accepted = take_slot(MATRIX_NUMOR);
    } else if (nb_matrix >= 9) {
        accepted = element_notation();
    } else {
        CHECK_ARG_NB("9", "MATRIX");
    }
    if (!accepted) return;

    CHECK_MATRICE(MAT);
    if (in_use.refused_as_axes()) return;
    KEYWORD_MAT = true;
    for (int i = 1; i <= nb_arg; ++i) {
        if (base::starts_with(arg(i), "UPDATE")) {
            update_parameters = true;
            break;
        }
        if (base::starts_with(arg(i), "NO_UPDATE")) {
            update_parameters = false;
            break;
        }
    }
}

void arm_USER_MAT() {
    using namespace GLOBAL_VARIABLES;
    using MATRIX_LIST_MODULE::NB_USER_MAT;
    if (NB_USER_MAT == 0) {
        IO_MODULE::REFUSE_FRAMED(" ... No matrix provided by user in the mirvante.ini setting file !");
        // Refused as the other refusals below are: the matrix in use stays, and the request of
        // an earlier matrix line is not answered again (it would transform the model twice).
        KEYWORD_MAT = false;
        return;
    }
    const MatrixInUse in_use;
    KEYWORD_MAT = false;
    MATRIX_NUMOR = 0;
    USER_MAT_NAME = "?";
    if (KEYWORD_LINE.NB_ARG > 0) {
        const std::string_view a = arg(1);
        if (base::starts_with(a, "#")) {
            IER = ATOM_LINE::typed_number(a.substr(1), MATRIX_NUMOR) ? 0 : 1;
        } else if (base::starts_with(a, "$")) {
            std::string name;
            IER = base::read_free(a.substr(1), name);
            USER_MAT_NAME = base::trim(base::cut(base::adjustl(name), 256));
            const std::string wanted = STRINGS_MODULE::L_CASE(USER_MAT_NAME);
            for (int i = 1; i <= NB_USER_MAT && MATRIX_NUMOR == 0; ++i)
                if (base::trim_view(MATRIX_LIST_MODULE::USER_MAT_TEXT(i)) == wanted) MATRIX_NUMOR = i;
            if (MATRIX_NUMOR == 0) {
                IO_MODULE::WRITE_INFO_FRAMED(" ... Matrix not defined in the setting file !");
                return;
            }
        } else {
            IER = ATOM_LINE::typed_number(a, MATRIX_NUMOR) ? 0 : 1;
            if (IER != 0) {
                MATRIX_NUMOR = 1;
                return;
            }
        }
    }
    if (MATRIX_NUMOR != 0 && (MATRIX_NUMOR < 1 || MATRIX_NUMOR > NB_USER_MAT)) {
        IO_MODULE::REFUSE_FRAMED(" ... Numor of user matrix has to be in the 1-" + base::fmt_I(NB_USER_MAT, 2) + " range...");
        return;
    }
    if (MATRIX_NUMOR != 0) {
        MATRIX_NUMOR += 39;
        MAT = MATRIX_LIST_MODULE::TRANSF_MAT(MATRIX_NUMOR);
    }
    CHECK_MATRICE(MAT);
    if (in_use.refused_as_axes()) return;
    KEYWORD_MAT = true;
    write_determinant();
}

void arm_DIAG() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_DIAG = false;
    if (KEYWORD_LINE.NB_ARG != 9) {
        CHECK_ARG_NB("9", "DIAG_MATRIX");
        return;
    }
    if (!read_nine_elements("DIAG_MATRIX")) return;
    KEYWORD_DIAG = true;
    CHECK_MATRICE(MAT);
    write_determinant();
}

void arm_TRANSLATION() {
    using namespace GLOBAL_VARIABLES;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 3) {
        CHECK_ARG_NB("3", "TRANSLATION");
        return;
    }
    // Three components, and the sign when a fourth value is given; all of them or none.
    const int wanted = nb_arg == 3 ? 3 : 4;
    MATH_MODULE::OneBased<float, 4> shift = TRANSLATION_VECTOR;
    int status = 0;
    // A refused line translates nothing, not even by the translation of an earlier line.
    if (const int read = read_real_list(1, wanted, shift.a.data(), wanted, status); read < wanted) {
        CHECK_ARG_NB("uncorrect", "TRANSLATION");
        KEYWORD_ARGS::no_number_refused("TRANSLATION", KEYWORD_LINE.ARG_STRING(read + 1), "nothing is translated");
        KEYWORD_TRANSLATION = false;
        return;
    }
    if (!shift_within_range(shift, 1, "nothing is translated")) {
        KEYWORD_TRANSLATION = false;
        return;
    }
    shift(4) = wanted == 3 || shift(4) > 0.0f ? 1.0f : -1.0f;
    TRANSLATION_VECTOR = shift;
    KEYWORD_TRANSLATION = true;
}

void arm_MATMUL() { flag_only(GLOBAL_VARIABLES::KEYWORD_MATMUL); }
void arm_GET_TRANSF_MAT() { flag_only(GLOBAL_VARIABLES::KEYWORD_GET_TRANSF_MAT); }
void arm_LST_MAT() { flag_only(GLOBAL_VARIABLES::KEYWORD_LST_MAT); }
void arm_LST_MAT_USER() { flag_only(GLOBAL_VARIABLES::KEYWORD_LST_MAT_USER); }

void arm_REDUCE() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_REDUCE = true;
    REDUCE_LATTICE = "P";
    // The first argument that begins with a lattice letter, letters tried in this order.
    for (char letter : std::string_view("PABCIRF")) {
        for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) {
            if (!arg(i).empty() && arg(i).front() == letter) {
                REDUCE_LATTICE = std::string(1, letter);
                return;
            }
        }
    }
}

void arm_UB_MAT() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_UB_MAT = false;
    UB_FROM_CIF = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg >= 2 && nb_arg <= 8) {
        CHECK_ARG_NB("9", "UB_MATRIX");
        return;
    }
    if (nb_arg == 9 || nb_arg == 10) {
        bool by_rows = false;
        if (nb_arg == 10) {
            const std::string_view order = arg(10);
            if (order == "111213212223313233" || order == "P4P" || order == "ORT") {
                by_rows = true;
            } else if (order != "112131122232132333") {
                return;
            }
        }
        MATH_MODULE::Mat3 ub = ORIENT_MATRIX_UB;
        for (int k = 0; k < 9; ++k) {
            const int major = k / 3 + 1;
            const int minor = k % 3 + 1;
            float& element = by_rows ? ub(major, minor) : ub(minor, major);
            if (!read_real_argument(k + 1, element)) {
                CHECK_ARG_NB("9", "UB_MATRIX");
                if (k + 1 <= KEYWORD_LINE.NB_ARG)
                    KEYWORD_ARGS::no_number_refused("UB_MATRIX", KEYWORD_LINE.ARG_STRING(k + 1), "the matrix in use stays");
                return;
            }
        }
        ORIENT_MATRIX_UB = ub;
        KEYWORD_UB_MAT = true;
        return;
    }
    // A CIF that holds the nine UB items.
    if (nb_arg != 1 || arg(1).find(".CIF") == std::string_view::npos) return;
    UB_FROM_CIF = true;
    // A file missing or without the nine items gives nothing: the names the writers take from
    // the CIF read before and the matrix known before stay.
    const STRUCTURE_READ::KeptRead before;
    const std::string name = file_name_argument(1);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) return;
    // A unit of its own: the output CIF that ACTA keeps open is not disturbed.
    int unit = 70;
    while (unit < 100 && base::unit_is_open(unit)) ++unit;
    if (unit == 100 || !MACROS_MODULE::open_input_file(unit, name)) return;
    MATH_MODULE::Mat3 ub = ORIENT_MATRIX_UB;
    std::array<std::array<float, 3>, 3> digits{};
    {
        // The nine items of the block that holds the matrix, whatever stands beside it.
        const CIF_ROAD_OF_UNIT road(unit, CIF_ROAD::matrix);
        GET_UB_MATRIX_FROM_CIF_FILE(unit, ub, &digits);
    }
    base::close_unit(unit);
    if (!UB_CIF_COMPLETE) {
        before.put_back();
        // The flag tells of the file just read.
        UB_CIF_COMPLETE = false;
        IO_MODULE::REFUSE_FRAMED("  !! The UB matrix of " + name + " is incomplete: nine _diffrn_orient_matrix_UB items are needed !!");
        return;
    }
    FILENAME_IN.CIF = name;
    ORIENT_MATRIX_UB = ub;
    UB_MATRIX_ROUNDING = digits;
    KEYWORD_UB_MAT = true;
}

void arm_CREATE_HKLF5() {
    using namespace GLOBAL_VARIABLES;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 9) {
        CHECK_ARG_NB("9", "HKLF5");
        return;
    }
    const MatrixInUse in_use;
    if (!read_nine_axis_elements("HKLF5", "CREATE_HKLF5")) return;
    CHECK_MATRICE(MAT);
    // A singular twin law would put every reflection of the second domain on a plane.
    if (in_use.refused_singular()) {
        KEYWORD_CREATE_HKLF5 = false;
        return;
    }
    write_determinant();
    KEYWORD_MAT = true;
    KEYWORD_CREATE_HKLF5 = true;
    HKLF5_MULT_GIVEN = false;
    if (nb_arg > 9 && arg(10).size() >= 4 && base::starts_with(arg(10), "MULT=")) {
        HKLF5_MULT_GIVEN = true;
        float factor = HKLF5_MULT;
        IER = ATOM_LINE::typed_number(arg(10).substr(5), factor) ? 0 : 1;
        if (IER != 0) {
            KEYWORD_ARGS::no_number_refused("MAT", arg(10), "the multiplicator in use stays");
            HKLF5_MULT_GIVEN = false;
        } else if (!KEYWORD_ARGS::finite_or_refused("MAT", arg(10), factor)) {
            HKLF5_MULT_GIVEN = false;
            IER = 1;
        }
        if (IER == 0) HKLF5_MULT = factor;
    }
    if (HKLF5_MULT_GIVEN) IO_MODULE::WRITE_INFO("      . Multiplicator of F2 and sig_F2=   " + base::fmt_F(HKLF5_MULT, 8, 4));
}

void arm_FILE_HKLF5() {
    using namespace GLOBAL_VARIABLES;
    for (bool* flag : {&HKLF5_OUT, &HKLF5_ANA, &HKLF5_ANA_OUT, &HKLF5_NOR, &HKLF5_ONLY_1}) *flag = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg == 0) {
        CHECK_ARG_NB("0", "READ_HKLF5");
        return;
    }
    HKL_FILE = file_name_argument(1);
    // The extension is looked for in the last path component only.
    if (base::file_part(HKL_FILE).find('.') == std::string::npos) HKL_FILE += ".hkl";
    for (int i = 2; i <= nb_arg; ++i) {
        const std::string_view a = arg(i);
        if (a.size() >= 3) {
            if (base::starts_with(a, "OUT")) HKLF5_OUT = true;
            if (base::starts_with(a, "ANA")) HKLF5_ANA = true;
            if (base::starts_with(a, "NOR")) HKLF5_NOR = true;
        }
        if (a == "ANA_OUT") HKLF5_ANA = HKLF5_ANA_OUT = true;
        if (a == "ONLY_1") HKLF5_ONLY_1 = true;
    }
    KEYWORD_FILE_HKLF5 = true;
}

// ---- Cell settings, twin laws, Niggli cell, goniometer angles ----------------------------

void arm_PERMUT() { flag_only(GLOBAL_VARIABLES::KEYWORD_PERMUT); }
void arm_TRICLINIC() { flag_only(GLOBAL_VARIABLES::KEYWORD_TRICLINIC); }
void arm_MONOCLINIC() { flag_only(GLOBAL_VARIABLES::KEYWORD_MONOCLINIC); }
void arm_HEXA_TWIN() { flag_only(GLOBAL_VARIABLES::KEYWORD_HEXA_TWIN); }
void arm_TWIN_PSEUDO_HEXA() { flag_only(GLOBAL_VARIABLES::KEYWORD_TWIN_PSEUDO_HEXA); }

void arm_OBV_REV() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_OBV_REV = true;
    if (KEYWORD_LINE.NB_ARG == 0) return;
    IER = ATOM_LINE::typed_number(arg(1), OBV_REV_TWIN_LAW) ? 0 : 1;
    if (OBV_REV_TWIN_LAW != 2) OBV_REV_TWIN_LAW = 1;
}

// The rhombohedral-hexagonal transformations use no slot of the matrix list.
void arm_RHOMB_HEX() {
    GLOBAL_VARIABLES::KEYWORD_RHOMB_HEX = true;
    GLOBAL_VARIABLES::MATRIX_NUMOR = 0;
}
void arm_HEX_RHOMB() {
    GLOBAL_VARIABLES::KEYWORD_HEX_RHOMB = true;
    GLOBAL_VARIABLES::MATRIX_NUMOR = 0;
}

void arm_NIGGLI() {
    using namespace GLOBAL_VARIABLES;
    // A refused request also withdraws an earlier one: the reduction must not run on a cell
    // that was refused since.
    if (!KEYWORD_CELL) {
        KEYWORD_NIGGLI = false;
        IO_MODULE::REFUSE_FRAMED(" CELL paramters has to be known");
        return;
    }
    KEYWORD_NIGGLI = true;
}

// Three angles or none: each angle that does not read stays zero.
void arm_KAPPA() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("KAPPA")) return;
    for (int i = 1; i <= 3; ++i) MOTOR(i) = 0.0f;
    if (KEYWORD_LINE.NB_ARG != 3) return;
    for (int i = 1; i <= 3; ++i) {
        IER = ATOM_LINE::typed_number(arg(i), KEYWORD_LINE.VAR(i)) ? 0 : 1;
        if (IER == 0) MOTOR(i) = KEYWORD_LINE.VAR(i);
    }
}
void arm_EULER() { arm_KAPPA(); }

}  // namespace READ_KEYW
