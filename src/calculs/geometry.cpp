// The geometry of labelled atoms: label resolution with symmetry operators, distances and
// angles between atoms, the collinearity test, centroids of atom groups, mean planes and the
// Tolman cone angle. Everything is computed in single precision on fractional coordinates,
// with the metric of the current cell where lengths or angles are needed.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mendel.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using Point = std::array<float, 3>;
using namespace GLOBAL_VARIABLES;

// Labels of the geometry requests count through their first 8 characters.
constexpr std::size_t LABEL_LEN = 8;
// The position handed to ANGLE_CALCULATION when there is no fourth atom.
constexpr Point NO_FOURTH_POINT = {-99.0f, -99.0f, -99.0f};

// Every formatted line goes through the shared message buffer, printed without its
// trailing blanks.
void write_message(std::string text) {
    // The text is moved into MESSAGE_TEXT before trim_view runs, because the view handed to
    // IO_MODULE points into that buffer. Each call of this helper or its two siblings overwrites
    // the previous line, so nothing may rely on an earlier message still being there.
    MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
}
// The same line as a remark: said, the step's result left alone.
void remark_write_message(std::string text) {
    MESSAGE_TEXT = std::move(text);
    IO_MODULE::REMARK(base::trim_view(MESSAGE_TEXT));
}
// The same line as a refusal: said, and the step not done.
void refuse_write_message(std::string text) {
    MESSAGE_TEXT = std::move(text);
    IO_MODULE::REFUSE(base::trim_view(MESSAGE_TEXT));
}

// The three values are appended with no separator, so the blanks between columns come from w
// itself. With w = 10 and d = 5, as used for coordinates, -0.12345 takes 8 characters and leaves 2
// for spacing.
std::string three_F(const Point& p, int w, int d) {
    std::string s;
    for (float v : p) base::append_F(s, v, w, d);
    return s;
}

// True when the atom label equals the upper-cased name, trailing blanks and case ignored,
// compared in place (the resolver runs this for every atom of the model).
bool label_is(std::string_view atom_label, std::string_view upper_name) {
    const std::size_t n = upper_name.size();
    // A label shorter than the name cannot match, and this test also keeps the loops below inside
    // atom_label. An empty name gets past it and then matches a label made up of blanks alone.
    if (atom_label.size() < n) return false;
    // Whatever follows the name's length must be blank. "C1  " therefore matches "C1" but "C10"
    // does not.
    for (std::size_t i = n; i < atom_label.size(); ++i)
        if (atom_label[i] != ' ') return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = atom_label[i];
        // Only the atom label is folded here, by subtracting 32 from a lower-case ASCII letter
        // ('c' is 99, 'C' is 67). The caller must pass a name already in upper case: a lower-case
        // letter in upper_name would match nothing.
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) != upper_name[i]) return false;
    }
    return true;
}

// The last atom whose label is the name (case ignored), 0 when none.
int last_atom_labelled(std::string_view name) {
    // The name is upper-cased once, outside the loop, to meet the precondition of label_is.
    const std::string upper_name = base::to_upper(base::trim_view(name));
    int found = 0;
    // The scan runs to the end instead of stopping at the first hit, so of two atoms sharing a
    // label the later one wins. CALCUL_BARYCENTRE and CALCUL_TOLMAN_CONE_ANGLE keep the same
    // choice in their own look-ups, and the three have to stay in step.
    for (int j = 1; j <= NB_ATOM; ++j)
        if (label_is(ATOM_LABEL(j), upper_name)) found = j;
    return found;
}

// The table slot a resolver call reads, or nullptr for a mode or position it does not know.
const std::string* label_slot(std::string_view mode, int I, int J) {
    const std::string_view m = base::trim_view(mode);
    const auto in = [](int k, int n) { return k >= 1 && k <= n; };
    if (m.size() == 4 && m == "dist") {
        if (!in(I, 500)) return nullptr;
        if (J == 1) return &ATOM1_DIST(I);
        if (J == 2) return &ATOM2_DIST(I);
    } else if (m.size() == 4 && m == "diff") {
        if (!in(I, 500)) return nullptr;
        if (J == 1) return &ATOM1_DIFF(I);
        if (J == 2) return &ATOM2_DIFF(I);
    } else if (m.size() == 3 && m == "ang") {
        if (!in(I, 500)) return nullptr;
        if (J == 1) return &ATOM1_ANG(I);
        if (J == 2) return &ATOM2_ANG(I);
        if (J == 3) return &ATOM3_ANG(I);
        if (J == 4) return &ATOM4_ANG(I);
    } else if (m.size() == 3 && m == "col") {
        // This mode knows the third atom alone, which sits in the distance tables. With J = 1 or 2
        // it gives nullptr, and those labels are read through "dist".
        if (J == 3 && in(I, 500)) return &ATOM3_DIST(I);
    } else if (m.size() == 5 && m == "plane") {
        if (in(I, 500) && in(J, 20)) return &ATOM_PLANE(I)(J);
    } else if (m.size() == 5 && m == "clone") {
        if (J == 1 && in(I, 15)) return &MODEL_LABEL(I);
        if (J == 2 && in(I, 14)) return &MODEL_LABEL(I + 1);
        if (J == 3) return &CLONE_START;
    }
    return nullptr;
}

// ---- Centroids ---------------------------------------------------------------------------

constexpr int MAX_BARY_GROUPS = 100;
// A longer group is not cut down to this size: CALCUL_BARYCENTRE reports it, drops it and stops.
constexpr int MAX_BARY_LABELS = 500;

// Group i is dropped from the held groups; the later groups move down by one.
void drop_bary_group(int i) {
    // Dropping group 2 of 4 copies 3 into 2 and 4 into 3, clears slot 4 and leaves NB_BARY_CALC at
    // 3. The second bound keeps g + 1 inside the tables when the count is above MAX_BARY_GROUPS.
    for (int g = i; g < NB_BARY_CALC && g < MAX_BARY_GROUPS; ++g) {
        NB_ATOM_BARY(g) = NB_ATOM_BARY(g + 1);
        ATOM_BARY(g) = std::move(ATOM_BARY(g + 1));
    }
    const int last = std::min(NB_BARY_CALC, MAX_BARY_GROUPS);
    if (last >= 1) {
        // After the shift the last slot still holds its old count and a moved-from label list, so
        // both are reset before the slot can be filled again.
        NB_ATOM_BARY(last) = 0;
        ATOM_BARY(last).clear();
    }
    --NB_BARY_CALC;
}

// The whole-cell step that brings c into [0, 1] (0 and 1 themselves stay): ceil(-c) for a
// negative c, -ceil(c - 1) above 1, made as one addition; the result equals that of adding
// or subtracting 1 one step at a time. A value that is not finite, or whose step does not fit
// an integer, is left as it is.
int cell_step(float& c) {
    // The step is worked out in double so that its size can be compared with the int range before
    // the cast; converting an out-of-range value to int is undefined. Examples: -1.25 gives +2 and
    // ends at 0.75, 2.3 gives -2 and ends near 0.3, and 2.0 gives -1 and ends at 1.0.
    double steps = 0.0;
    if (!std::isfinite(c)) return 0;
    if (c < 0.0f)
        steps = std::ceil(-static_cast<double>(c));
    else if (c > 1.0f)
        steps = -std::ceil(static_cast<double>(c) - 1.0);
    if (steps == 0.0 || std::fabs(steps) > static_cast<double>(std::numeric_limits<int>::max())) return 0;
    const int move = static_cast<int>(steps);
    c = c + static_cast<float>(move);
    // The signed number of cells added is returned as well as applied to c. The caller prints it
    // as the translation, and 0 tells it that nothing moved.
    return move;
}

// ---- Cone angle --------------------------------------------------------------------------

// Radius of the first library row of the symbol, or false when no row has it.
bool library_vdw_radius(std::string_view symbol, float& radius) {
    using ElementData_Tables::CHEM_INFO;
    // Both sides are upper-cased, so the case of the symbol does not matter. CHEM_INFO has to be
    // filled before this call, and radius keeps its previous value when the result is false.
    const std::string wanted = base::to_upper(base::trim_view(symbol));
    for (int r = 1; r <= CHEM_INFO.size(); ++r) {
        if (base::equal_trim(base::to_upper(CHEM_INFO(r).SYMBOL), wanted)) {
            radius = CHEM_INFO(r).VDW_RADIUS;
            return true;
        }
    }
    return false;
}

// The 4-point kept for VERIF_LINEARITY between calls.
std::array<Point, 4> linearity_points = {Point{}, Point{}, Point{}, NO_FOURTH_POINT};

}  // namespace

// ---- Label resolution --------------------------------------------------------------------

namespace {

// The label (trimmed, 8 characters) resolved to the last atom of that label, its position in
// LABEL_ATOM_COORD, moved by operator n for a label ending in "_$n". Messages for a "$*"
// label, an operator that does not read or is not held, and an unknown atom, each a step not
// done (base::step_not_done).
void resolve_label(const std::string& label, int& atom_number, bool& ok) {
    // On each refusal below, ok is left as the caller set it, so callers must start it at false.
    // atom_number is written only once the operator has been accepted, and it becomes 0 for an
    // unknown atom.
    if (label.find("$*") != std::string::npos) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" ... Wrong input label ...");
        return;
    }
    // For "C1_$3" the suffix is found at 2, the number is read from position 4 and gives operator
    // 3, and the name becomes "C1". A label without a suffix keeps op at 0, which is not used
    // later.
    const std::size_t suffix = label.find("_$");
    std::string name = label;
    int op = 0;
    if (suffix != std::string::npos) {
        // A number that does not read, or names no operator held, is refused before the
        // operator tables are looked at.
        IER = base::read_free(std::string_view(label).substr(suffix + 2), op);
        // Operators are numbered from 1 to NB_SYMM_OP. The read status is stored in the shared
        // IER, so this call replaces whatever status was held there.
        if (IER != 0 || op < 1 || op > NB_SYMM_OP) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE("   ... Symmetry operator not available ...");
            IO_MODULE::WRITE_INFO("");
            return;
        }
        name = label.substr(0, suffix);
    }

    atom_number = last_atom_labelled(name);
    if (atom_number == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   ... " + std::string(base::trim_view(name)) + " atom not available ...");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The stored atom is read by reference and not changed: the operator's image goes to
    // LABEL_ATOM_COORD alone. Callers must copy that shared position before they resolve the next
    // label.
    const Point& x = ATOM_COORD(atom_number);
    if (suffix == std::string::npos) {
        LABEL_ATOM_COORD = x;
    } else {
        // The image is R x + T in fractional coordinates, with no reduction to the cell
        // afterwards. With R = -1 (the negative identity) and T = (0.5, 0, 0), an atom at (0.1,
        // 0.2, 0.3) goes to (0.4, -0.2, -0.3).
        const MATH_MODULE::Mat3& R = SYMM_OP_ROT(op);
        const MATH_MODULE::Vec3& T = SYMM_OP_TRANS(op);
        for (int i = 1; i <= 3; ++i)
            LABEL_ATOM_COORD[static_cast<std::size_t>(i - 1)] =
                ((R(i, 1) * x[0] + R(i, 2) * x[1]) + R(i, 3) * x[2]) + T(i);
    }
    // Success is set last, once LABEL_ATOM_COORD holds the complete position.
    ok = true;
}

}  // namespace

// Resolves a label held in one of the request tables. A mode or position that label_slot does not
// know returns without a message, leaving atom_number and ok untouched, so the caller's initial
// false is what reports the failure.
void GET_LABEL_ATOM_COORD(std::string_view INPUT_STRING, int I, int J, int& atom_number, bool& ok) {
    if (DEBUG_LEVEL_2)
        WRITE_DEBUG_PROC_LEVEL(2, "get_label_atom_coord (" + std::string(base::trim_view(INPUT_STRING)) + ")");
    const std::string* slot = label_slot(INPUT_STRING, I, J);
    if (slot == nullptr) return;
    // The cut to 8 characters covers the operator suffix too: "CL12_$12" uses the full length.
    resolve_label(base::trim(base::cut(*slot, LABEL_LEN)), atom_number, ok);
}

// Resolves a label given directly instead of through a table. Leading blanks are removed before
// the cut so that they do not use up part of the 8 characters.
void GET_LABEL_ATOM_COORD_TEXT(std::string_view LABEL, int& atom_number, bool& ok) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_label_atom_coord (text)");
    resolve_label(base::trim(base::cut(base::adjustl(LABEL), LABEL_LEN)), atom_number, ok);
}

// ---- Distances in the cell metric ---------------------------------------------------------

void SCALAR_PRODUCT(const std::array<float, 3>& P1, const std::array<float, 3>& P2,
                    const std::array<float, 3>& P3, const std::array<float, 3>& P4) {
    // Computes (P2 - P1) . (P4 - P3) from fractional coordinates. PARAM holds the three lengths
    // followed by the angles in degrees, in the order alpha, beta, gamma. It is read afresh on
    // each call, so a change of cell takes effect at once.
    const auto& p = GLOBAL_VARIABLES::UNIT_CELL.PARAM;
    const float a = p[0], b = p[1], c = p[2];
    const float pi = 3.1415927f;
    const float cos_gamma = std::cos(p[5] * pi / 180.0f);
    const float cos_beta = std::cos(p[4] * pi / 180.0f);
    const float cos_alpha = std::cos(p[3] * pi / 180.0f);
    const float u1 = P2[0] - P1[0], u2 = P2[1] - P1[1], u3 = P2[2] - P1[2];
    const float v1 = P4[0] - P3[0], v2 = P4[1] - P3[1], v3 = P4[2] - P3[2];
    // The first three terms are the diagonal of the metric. For two equal vectors (0.1, 0, 0) and
    // a = 10 the result is 0.01 * 100 = 1, the square of a length of 1.
    float s = u1 * v1 * (a * a);
    s = s + u2 * v2 * (b * b);
    s = s + u3 * v3 * (c * c);
    // The cross terms pair each two axes with the cosine of the angle between them: gamma for a
    // and b, beta for a and c, alpha for b and c. They vanish for right angles; with gamma = 120,
    // (1, 0, 0) and (0, 1, 0) give -0.5 * a * b.
    s = s + (u1 * v2 + v1 * u2) * a * b * cos_gamma;
    s = s + (u1 * v3 + v1 * u3) * a * c * cos_beta;
    s = s + (u2 * v3 + v2 * u3) * b * c * cos_alpha;
    // The result is passed through a shared variable, so it must be read before the next call of
    // this function or of DISTANCE_CALCULATION, which goes through it as well.
    SCALAR_PRODUCT_VALUE = s;
}

// The length is the square root of the vector's product with itself, in the unit of the cell
// lengths. SCALAR_PRODUCT_VALUE holds the squared distance afterwards.
void DISTANCE_CALCULATION(const std::array<float, 3>& X1, const std::array<float, 3>& X2, float& D) {
    SCALAR_PRODUCT(X1, X2, X1, X2);
    D = std::sqrt(SCALAR_PRODUCT_VALUE);
}

// ---- Angles ------------------------------------------------------------------------------

void ANGLE_CALCULATION(const Point& X1, const Point& X2, const Point& X3, const Point& X4, float& angle) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "angle_calculation");
    float dist_12 = 0.0f;
    float dist_34 = 0.0f;
    // All three coordinates must lie below -98 for the fourth point to count as absent. The angle
    // is then the one at X2 between X1 and X3; otherwise it is the angle between the vectors X2 to
    // X1 and X3 to X4, which need not share an atom.
    if (X4[0] < -98.0f && X4[1] < -98.0f && X4[2] < -98.0f) {
        DISTANCE_CALCULATION(X1, X2, dist_12);
        DISTANCE_CALCULATION(X2, X3, dist_34);
        // The product of the two arms comes after both distances, because each distance call
        // overwrites SCALAR_PRODUCT_VALUE. Both vectors start at X2, so a straight X1 - X2 - X3
        // gives a cosine of -1 and 180 degrees, not 0.
        SCALAR_PRODUCT(X2, X1, X2, X3);
    } else {
        DISTANCE_CALCULATION(X1, X2, dist_12);
        DISTANCE_CALCULATION(X3, X4, dist_34);
        SCALAR_PRODUCT(X2, X1, X3, X4);
    }
    // Both lengths must be above zero here. CALCUL_ANGLES tests its arms before it calls.
    float cos_angle = SCALAR_PRODUCT_VALUE / (dist_12 * dist_34);
    // Single-precision rounding can push the cosine of a straight arrangement slightly past 1,
    // outside the domain of the arc cosine. Values within 0.00001 of 1 or beyond it are set to
    // exactly 1 or -1, so angles closer than about 0.26 degrees to 0 or 180 come out as 0 or 180.
    if (1.0f - std::fabs(cos_angle) < 0.00001f) cos_angle = cos_angle < 0.0f ? -1.0f : 1.0f;
    angle = Numeric_Tools::Arc_Cos_Deg(cos_angle);
}

// Prints one line per requested angle, in table order. An entry whose label does not resolve, or
// whose arm has no length, is passed over and the next one is still handled.
void CALCUL_ANGLES() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("ANG")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_angles");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    . ANGLES CALCULATIONS");
    IO_MODULE::WRITE_INFO("    ---------------------");
    IO_MODULE::WRITE_INFO("");
    // The tables are read up to entry 500, the same limit that label_slot applies.
    const int nb = std::min(NB_ANG_CALC, 500);
    for (int i = 1; i <= nb; ++i) {
        // These padded copies serve the printed lines only; the labels that are resolved come from
        // the tables through GET_LABEL_ATOM_COORD.
        const std::array<std::string, 4> field = {base::pad(ATOM1_ANG(i), 16), base::pad(ATOM2_ANG(i), 16),
                                                  base::pad(ATOM3_ANG(i), 16), base::pad(ATOM4_ANG(i), 16)};
        // A fourth label beginning with "ZZZ" marks a three-atom angle. X[3] then keeps
        // NO_FOURTH_POINT, which leads ANGLE_CALCULATION to its three-atom form.
        const bool four = base::substr(ATOM4_ANG(i), 1, 3) != "ZZZ";
        std::array<Point, 4> X = {Point{}, Point{}, Point{}, NO_FOURTH_POINT};
        bool resolved = true;
        // The loop stops at the first label that fails, so one bad entry gives one refusal and not
        // one for each of its labels.
        for (int j = 1; j <= (four ? 4 : 3) && resolved; ++j) {
            bool ok = false;
            int atom = 0;
            GET_LABEL_ATOM_COORD("ang", i, j, atom, ok);
            if (ok) X[static_cast<std::size_t>(j - 1)] = LABEL_ATOM_COORD;
            resolved = ok;
        }
        if (!resolved) continue;
        const std::string head = base::blanks(10) + "    . ";
        // An arm of no length (an atom repeated, or two atoms on one place) has no direction:
        // the angle is said to have none, not computed.
        float arm_1 = 0.0f, arm_2 = 0.0f;
        DISTANCE_CALCULATION(X[0], X[1], arm_1);
        // The second arm runs from X[2] to X[3] with four atoms and from X[1] to X[2] with three,
        // the same pairs that ANGLE_CALCULATION divides by.
        DISTANCE_CALCULATION(four ? X[2] : X[1], four ? X[3] : X[2], arm_2);
        // Written as a negated "greater than" so that a length that is not a number is turned away
        // too; a plain "less than" test would let it through.
        if (!(arm_1 > 1.0e-4f) || !(arm_2 > 1.0e-4f)) {
            const std::string atoms = four ? base::trim(field[1]) + " - " + base::trim(field[0]) + " ^ " +
                                                 base::trim(field[2]) + " - " + base::trim(field[3])
                                           : base::trim(field[0]) + " - " + base::trim(field[1]) + " - " +
                                                 base::trim(field[2]);
            write_message(head + atoms + ": an arm of zero length (an atom repeated), no angle");
            continue;
        }
        float angle = 0.0f;
        ANGLE_CALCULATION(X[0], X[1], X[2], X[3], angle);
        // The first pair is printed in reverse, second label before first, because the vector used
        // runs from the second atom to the first.
        if (four)
            write_message(head + field[1] + " - " + field[0] + " ^ " + field[2] + " - " + field[3] + " = " +
                          base::fmt_F(angle, 7, 2) + " deg.");
        else
            write_message(head + field[0] + " - " + field[1] + " - " + field[2] + " = " + base::fmt_F(angle, 7, 2) +
                          " deg.");
    }
}

// Tells whether the first three of four labels, or failing that the last three, lie on a nearly
// straight line. For A, B, C, D it tests the angle at B in A-B-C, then the angle at C in B-C-D.
// The call overwrites the first three labels of entry 1 in the angle tables, so an angle request
// held there does not survive it.
void VERIF_LINEARITY(std::string_view label_1, std::string_view label_2, std::string_view label_3,
                     std::string_view label_4, bool& result) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "verif_linearity");
    result = false;
    const std::array<std::string_view, 4> labels = {label_1, label_2, label_3, label_4};
    // The triple first..first+2 through entry 1 of the angle tables: false when a label does
    // not resolve, else whether its angle at the middle atom exceeds 179 degrees.
    const auto straight = [&](int first, bool& resolved) {
        // The labels are written into the table because the "ang" mode of GET_LABEL_ATOM_COORD
        // reads them from there. first counts from 1 while the array counts from 0, hence the
        // offsets.
        ATOM1_ANG(1) = base::trim(base::cut(labels[static_cast<std::size_t>(first - 1)], LABEL_LEN));
        ATOM2_ANG(1) = base::trim(base::cut(labels[static_cast<std::size_t>(first)], LABEL_LEN));
        ATOM3_ANG(1) = base::trim(base::cut(labels[static_cast<std::size_t>(first + 1)], LABEL_LEN));
        for (int j = 1; j <= 3; ++j) {
            bool ok = false;
            int atom = 0;
            GET_LABEL_ATOM_COORD("ang", 1, j, atom, ok);
            if (!ok) {
                resolved = false;
                return false;
            }
            linearity_points[static_cast<std::size_t>(j - 1)] = LABEL_ATOM_COORD;
        }
        // The sentinel is what makes ANGLE_CALCULATION take the angle at the middle point; any
        // real position here would select the four-point form.
        linearity_points[3] = NO_FOURTH_POINT;
        float angle = 0.0f;
        ANGLE_CALCULATION(linearity_points[0], linearity_points[1], linearity_points[2], linearity_points[3], angle);
        resolved = true;
        return angle > 179.0f;
    };
    bool resolved = false;
    if (straight(1, resolved)) {
        result = true;
        return;
    }
    // straight gives false both for a bent triple and for a label that did not resolve, and
    // resolved tells the two apart. After an unresolved label the second triple is not tried and
    // the result stays false.
    if (!resolved) return;
    result = straight(2, resolved);
}

// ---- Centroids ---------------------------------------------------------------------------

void CALCUL_BARYCENTRE() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("BARY")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "barycentre");
    // One look-up table per call: upper-cased label -> last atom of that label.
    std::unordered_map<std::string, int> atom_of;
    // A negative atom count would become a huge size in the cast, so it is raised to 0 first.
    atom_of.reserve(static_cast<std::size_t>(std::max(NB_ATOM, 0)) * 2);
    // Assigning through [] lets a later atom replace an earlier one with the same label, which
    // gives the same choice as last_atom_labelled. Group labels are looked up here whole, without
    // going through resolve_label, so a "_$n" ending is not read as an operator.
    for (int j = 1; j <= NB_ATOM; ++j) atom_of[base::to_upper(base::trim_view(ATOM_LABEL(j)))] = j;

    std::vector<int> bary_atom;
    std::vector<bool> taken;
    const int nb_groups = std::min(NB_BARY_CALC, MAX_BARY_GROUPS);
    for (int i = 1; i <= nb_groups; ++i) {
        const std::vector<std::string>& labels = ATOM_BARY(i);
        // The smaller of the stored count and the real list length is used, so the indexing below
        // stays inside the list.
        const int n = std::min(NB_ATOM_BARY(i), static_cast<int>(labels.size()));
        if (n > MAX_BARY_LABELS) {
            IO_MODULE::WRITE_INFO("");
            remark_write_message(base::blanks(10) + ">> A centroid group holds at most " + base::fmt_I(MAX_BARY_LABELS, 0) +
                          " atoms: group " + base::fmt_I(i, 0) + " is not calculated !!");
            IO_MODULE::WRITE_INFO("");
            // Dropping the group moves the later ones down, so the loop index and the labels
            // reference no longer mean the same group. The routine returns here, and later groups
            // are not calculated in this call.
            drop_bary_group(i);
            return;
        }
        // Atoms are numbered from 1, so 0 marks a label with no match.
        bary_atom.assign(static_cast<std::size_t>(n), 0);
        std::string key;
        for (int k = 1; k <= n; ++k) {
            key = base::to_upper(base::trim_view(labels[static_cast<std::size_t>(k - 1)]));
            const auto it = atom_of.find(key);
            if (it != atom_of.end()) bary_atom[static_cast<std::size_t>(k - 1)] = it->second;
        }
        // The first unmatched label refuses the whole group, before any coordinate is summed. The
        // message is written before the drop because labels refers to the list that
        // drop_bary_group overwrites or clears.
        for (int k = 1; k <= n; ++k) {
            if (bary_atom[static_cast<std::size_t>(k - 1)] != 0) continue;
            IO_MODULE::WRITE_INFO("");
            refuse_write_message(base::blanks(10) + ">> " + std::string(base::trim_view(labels[static_cast<std::size_t>(k - 1)])) +
                          " : wrong input label !!");
            IO_MODULE::WRITE_INFO("");
            drop_bary_group(i);
            return;
        }

        Point centroid = {0.0f, 0.0f, 0.0f};
        int count = 0;
        taken.assign(static_cast<std::size_t>(n), false);
        for (int k = 1; k <= n; ++k) {
            const int a = bary_atom[static_cast<std::size_t>(k - 1)];
            // The type is compared as stored, with no change of case, so only a type of exactly
            // "H" is left out. Skipped atoms stay unmarked in taken and are absent from the
            // listing as well as from the count.
            if (BARY_NO_H && base::trim_view(ATOM_TYP(a)) == "H") continue;
            taken[static_cast<std::size_t>(k - 1)] = true;
            ++count;
            for (std::size_t c = 0; c < 3; ++c) centroid[c] += ATOM_COORD(a)[c];
        }
        // This is a plain mean of the fractional coordinates over the atoms taken, with no
        // weighting by mass. Atoms at x = 0.1, 0.2 and 0.6 give 0.3.
        for (float& c : centroid) c /= static_cast<float>(count);

        IO_MODULE::WRITE_INFO("");
        write_message("  ==> Centroid #: " + base::fmt_I(i, 3));
        IO_MODULE::WRITE_INFO("");
        write_message("  Effective number of atoms in the centroid calculation : " + base::fmt_I(count, 3));
        if (BARY_NO_H) IO_MODULE::WRITE_INFO("  (Hydrogen atoms are excluded)");
        IO_MODULE::WRITE_INFO("");
        for (int k = 1; k <= n; ++k) {
            if (!taken[static_cast<std::size_t>(k - 1)]) continue;
            const int a = bary_atom[static_cast<std::size_t>(k - 1)];
            const Point& x = ATOM_COORD(a);
            // The vector points from the atom to the centroid, in fractional coordinates.
            const Point v = {centroid[0] - x[0], centroid[1] - x[1], centroid[2] - x[2]};
            write_message(base::blanks(5) + base::pad(base::cut(ATOM_LABEL(a), 4), 4) + ": " + three_F(x, 10, 5) +
                          base::blanks(5) + "v = " + three_F(v, 10, 5));
        }
        IO_MODULE::WRITE_INFO("");
        write_message(base::blanks(5) + "centroid coordinates                  : " + three_F(centroid, 10, 5));

        // The translation is applied to a copy, so the coordinates printed above remain those of
        // the untranslated mean.
        Point inside = centroid;
        std::array<int, 3> move{};
        bool moved = false;
        for (std::size_t c = 0; c < 3; ++c) {
            // A centroid at (-0.2, 0.5, 1.3) gives moves 1, 0, -1 and a translated position near
            // (0.8, 0.5, 0.3). With three zero moves neither the instruction nor the second
            // position is printed.
            move[c] = cell_step(inside[c]);
            moved = moved || move[c] != 0;
        }
        if (moved) {
            IO_MODULE::WRITE_INFO("");
            std::string line = base::blanks(5) + "SHELX instruction                     :    MOVE ";
            for (int m : move) line += "  " + base::fmt_I(m, 2);
            write_message(line);
            write_message(base::blanks(5) + "centroid coordinates after translation: " + three_F(inside, 10, 5));
        }
    }
}

// ---- Mean planes -------------------------------------------------------------------------

namespace {
// Fewer than three distinct atoms, or atoms all on one line, give no plane: refused as a PLANE
// of too few atoms is, before anything is computed. False when refused.
bool refused_on_a_line(std::span<const Vector3D_Tools::Vec3> points) {
    // True means that the points do span a plane and the caller may go on; the message is printed
    // only on the other path.
    if (Vector3D_Tools::Points_Span_Plane(points)) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  Warning: 3 distinct atoms not on one line are mandatory for PLANE keyword ...");
    IO_MODULE::WRITE_INFO("");
    return false;
}
}  // namespace

// Fits a mean plane to each requested group of up to 20 atoms and prints its four coefficients
// with their esds. A group with an unresolved label or without a plane is passed over, but an
// error reported by the fit ends the whole run of planes.
void CALCUL_PLANE() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("PLANE")) return;
    constexpr float LEAST_ESD = 1.0e-6f;
    const int nb = std::min(NB_PLANE_CALC, 500);
    for (int i = 1; i <= nb; ++i) {
        // The clamp matches the 20 slots of the local arrays and the label limit in label_slot, so
        // a stored count outside that range cannot index past either.
        const int n = std::clamp(ATOM_PLANE_NB(i), 0, 20);
        std::array<Vector3D_Tools::Vec3, 20> points{};
        std::array<Vector3D_Tools::Vec3, 20> s_coord{};
        // Each slot starts at the floor, including those beyond n, since the whole array is handed
        // to the fit.
        for (auto& s : s_coord) s = {LEAST_ESD, LEAST_ESD, LEAST_ESD};
        bool resolved = true;
        for (int j = 1; j <= n && resolved; ++j) {
            const std::string label = base::pad(ATOM_PLANE(i)(j), 16);
            bool ok = false;
            int atom = 0;
            GET_LABEL_ATOM_COORD("plane", i, j, atom, ok);
            resolved = ok;
            if (!ok) break;
            const std::size_t p = static_cast<std::size_t>(j - 1);
            points[p] = LABEL_ATOM_COORD;
            // An esd of 0 is raised to 0.000001, so the fit receives strictly positive values. The
            // esds are read by atom number from the stored atom, while the position may have been
            // moved by an operator.
            for (std::size_t c = 0; c < 3; ++c) s_coord[p][c] = std::max(ATOM_COORD_S(atom)[c], LEAST_ESD);
            // Atoms are listed as they resolve, so a group that fails on its third label has
            // already printed the first two.
            write_message(base::blanks(8) + base::fmt_A(base::trim_view(label), 4) + ": " + three_F(points[p], 10, 5));
            write_message(base::blanks(14) + three_F(s_coord[p], 10, 5));
        }
        if (!resolved) continue;
        // The span covers the n resolved points only; the unused slots at the origin would
        // otherwise count as further atoms.
        if (!refused_on_a_line(std::span<const Vector3D_Tools::Vec3>(points.data(), static_cast<std::size_t>(n))))
            continue;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" >> Run 'Get_plane_from_points' routine");
        Vector3D_Tools::Vec4 plane{};
        Vector3D_Tools::Vec4 plane_esd{};
        Vector3D_Tools::Get_Plane_From_Points(n, points, s_coord, plane, &plane_esd);
        // The fit reports failure through a module flag and message, so they are checked before
        // the coefficients are used.
        if (Vector3D_Tools::Err_Vector3D) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE(base::trim_view(Vector3D_Tools::Err_Vector3D_Mess));
            IO_MODULE::WRITE_INFO("");
            return;
        }
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(base::blanks(5) + " >> Plane equation: Ax + By + Cz + D = 0");
        constexpr std::array<const char*, 4> NAMES = {"A = ", "B = ", "C = ", "D = "};
        for (std::size_t k = 0; k < 4; ++k)
            write_message(base::blanks(10) + NAMES[k] + base::fmt_F(plane[k], 10, 5) + "  (" +
                          base::fmt_F(plane_esd[k], 10, 5) + ")");
        IO_MODULE::WRITE_INFO("");
    }
}

// Gives the plane through exactly three atoms, the first three labels of each request, without
// esds. Positions are printed only after the three have resolved, unlike CALCUL_PLANE, which lists
// them one by one.
void CALCUL_PLANE_OLD() {
    const int nb = std::min(NB_PLANE_CALC, 500);
    for (int i = 1; i <= nb; ++i) {
        std::array<Point, 3> P{};
        bool resolved = true;
        for (int j = 1; j <= 3 && resolved; ++j) {
            bool ok = false;
            int atom = 0;
            GET_LABEL_ATOM_COORD("plane", i, j, atom, ok);
            resolved = ok;
            if (ok) P[static_cast<std::size_t>(j - 1)] = LABEL_ATOM_COORD;
        }
        if (!resolved) continue;
        // The labels printed are those resolved.
        for (int j = 1; j <= 3; ++j)
            write_message(base::blanks(8) + std::string(base::trim_view(base::pad(ATOM_PLANE(i)(j), 16))) + ": " +
                          three_F(P[static_cast<std::size_t>(j - 1)], 10, 5));
        const std::array<Vector3D_Tools::Vec3, 3> corners = {P[0], P[1], P[2]};
        // Three points on one line, or a repeated atom, do not fix a plane, so they are turned
        // away before the coefficients are computed.
        if (!refused_on_a_line(corners)) continue;
        float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
        Vector3D_Tools::Plane_Through_Three_Points(P[0], P[1], P[2], a, b, c, d);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(base::blanks(5) + " >> Plane equation : Ax + By + Cz + D = 0");
        write_message(base::blanks(10) + "A = " + base::fmt_F(a, 10, 5));
        write_message(base::blanks(10) + "B = " + base::fmt_F(b, 10, 5));
        write_message(base::blanks(10) + "C = " + base::fmt_F(c, 10, 5));
        write_message(base::blanks(10) + "D = " + base::fmt_F(d, 10, 5));
    }
}

// ---- Tolman cone angle -------------------------------------------------------------------

void CALCUL_TOLMAN_CONE_ANGLE() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("TOLMAN_CONE_ANGLE")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Tolman angle");
    const std::string ten = base::blanks(10);
    // One cone definition is held.
    const int nb = std::min(NB_TOLMAN, 1);
    for (int d = 1; d <= nb; ++d) {
        std::array<std::string, 5> label{};
        std::array<std::string, 5> upper{};
        for (int p = 1; p <= 5; ++p) {
            // The five labels are, in order, the metal, the centred atom and the three ligand
            // atoms. The indices 0 to 4 keep that meaning in atom and atom_text, so ligand k sits
            // at index k + 1.
            label[static_cast<std::size_t>(p - 1)] = base::trim(base::cut(ATOM_TOLMAN(p), LABEL_LEN));
            upper[static_cast<std::size_t>(p - 1)] = base::to_upper(label[static_cast<std::size_t>(p - 1)]);
        }
        // One pass over the atoms fills the five numbers, a later atom replacing an earlier one of
        // the same label. 0 is left where nothing matched.
        std::array<int, 5> atom{};
        for (int j = 1; j <= NB_ATOM; ++j)
            for (std::size_t p = 0; p < 5; ++p)
                if (label_is(ATOM_LABEL(j), upper[p])) atom[p] = j;
        for (std::size_t p = 0; p < 5; ++p) {
            if (atom[p] != 0) continue;
            IO_MODULE::WRITE_INFO("");
            refuse_write_message(ten + ">> " + label[p] + " : wrong input label !!");
            IO_MODULE::WRITE_INFO("");
            // The request is withdrawn by lowering the count, so a later call does not take it up
            // again unless it is set anew.
            --NB_TOLMAN;
            return;
        }
        if (!ATOMIC_LABEL_DEFINED) {
            ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
            ATOMIC_LABEL_DEFINED = true;
        }
        // The element table is filled before the ligand loop because library_vdw_radius reads its
        // radii from CHEM_INFO.
        ElementData_Tables::Fill_ChemInfo_Table();

        const int M = atom[0];
        const int X = atom[1];
        // Label and type in 8 characters each, then the position.
        const auto atom_text = [&](std::size_t p) {
            const int a = atom[p];
            return base::pad(label[p], LABEL_LEN) + base::pad(ATOM_TYP(a), 8) + three_F(ATOM_COORD(a), 10, 5);
        };
        if (DETAILS_ON_SCREEN) {
            write_message(ten + " Metal atom    : " + atom_text(0));
            write_message(ten + " Centered atom : " + atom_text(1));
        }

        std::array<float, 3> rvdw{};
        for (int k = 1; k <= 3; ++k) {
            const std::size_t q = static_cast<std::size_t>(k - 1);
            const int a = atom[q + 2];
            std::string symb_car;
            bool found = false;
            VERIF_ATOMIC_SYMBOL(ATOM_TYP(a), symb_car, found);
            if (!found) {
                int number = 0;
                VERIF_ATOMIC_NUMBER(ATOM_TYP(a), number, found);
                if (found) VERIF_ATOMIC_SYMBOL(ATOM_TYP(a), symb_car, found);
            }
            // Without a recognised symbol for a ligand atom the calculation ends here; no cone
            // angle is printed.
            if (!found) return;
            // A radius left at 0 (or below) by the keyword was not given: the library's.
            if (TOLMAN_R_VDW(k) > 0.0f)
                rvdw[q] = TOLMAN_R_VDW(k);
            else if (!library_vdw_radius(symb_car, rvdw[q]))
                return;
            // For hydrogen this value replaces the radius chosen just above, unless R_VDW_GIVEN
            // says that radii were supplied.
            if (!R_VDW_GIVEN && base::trim_view(ATOM_TYP(a)) == "H") rvdw[q] = 1.2f;
            if (DETAILS_ON_SCREEN)
                write_message(ten + " Ligand " + base::fmt_I(k, 2) + "     : " + atom_text(q + 2) + base::blanks(5) +
                              "   R_vdw  = " + base::fmt_F(rvdw[q], 6, 2));
        }

        std::array<float, 3> distance{};
        if (DETAILS_ON_SCREEN) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("      ... Distances metal - ligand  ...");
        }
        for (int k = 1; k <= 3; ++k) {
            const std::size_t q = static_cast<std::size_t>(k - 1);
            // The distances are computed whether or not details are shown, because the angle loop
            // divides by them.
            DISTANCE_CALCULATION(ATOM_COORD(M), ATOM_COORD(atom[q + 2]), distance[q]);
            if (DETAILS_ON_SCREEN)
                write_message(ten + " distance Metal - ligand " + base::fmt_I(k, 2) + " = " +
                              base::fmt_F(distance[q], 10, 5) + " A");
        }

        float sum_angles = 0.0f;
        std::array<float, 3> theta{};
        if (DETAILS_ON_SCREEN) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("      ... Angles ligand - metal - X ...");
        }
        for (int k = 1; k <= 3; ++k) {
            const std::size_t q = static_cast<std::size_t>(k - 1);
            float alpha = 0.0f;
            // The metal is passed second, which makes it the vertex: alpha is the angle between
            // its directions to the ligand atom and to X.
            ANGLE_CALCULATION(ATOM_COORD(atom[q + 2]), ATOM_COORD(M), ATOM_COORD(X), NO_FOURTH_POINT, alpha);
            const std::string kk = base::fmt_I(k, 1);
            if (DETAILS_ON_SCREEN)
                write_message(ten + " Angle (  X - M - L_" + kk + ")       = " + base::fmt_F(alpha, 8, 2) + " deg.");
            theta[q] = alpha;
            sum_angles = sum_angles + alpha;
            // Seen from the metal, a sphere of radius r at distance d fills a half-angle of asin(r
            // / d), converted here from radians to degrees. With r = 1.2 and d = 2.4 that is 30
            // degrees, so an alpha of 60 becomes a theta of 90.
            const float angle_rvdw = std::asin(rvdw[q] / distance[q]) * 57.295776f;
            theta[q] = theta[q] + angle_rvdw;
            if (DETAILS_ON_SCREEN) {
                write_message(ten + " Angle (L_" + kk + " - M - L_" + kk + "_VdW )  = " + base::fmt_F(angle_rvdw, 8, 2) +
                              " deg.");
                write_message(ten + " Angle (  X - M - L_" + kk + "_VdW )  = " + base::fmt_F(theta[q], 8, 2) + " deg.");
                IO_MODULE::WRITE_INFO("");
            }
        }
        if (DETAILS_ON_SCREEN) {
            IO_MODULE::WRITE_INFO("");
            // This first figure uses the bare atom directions, without the radii, and appears only
            // with the details. Three alphas of 60 give 360 / 3 = 120.
            write_message(ten + " >>> Cone angle = " + base::fmt_F((sum_angles + sum_angles) / 3.0f, 8, 2) + " deg.");
            write_message(ten + "     [2 * <angle X-M-L>]");
        }
        // The cone angle is twice the mean of the three half-angles, which lets the ligand atoms
        // differ. Thetas of 90, 90 and 90 give s = 270 and 90 + 90 = 180; 80, 90 and 70 give s =
        // 240 and 160.
        const float s = theta[0] + theta[1] + theta[2];
        const float tolman_angle = s / 3.0f + s / 3.0f;
        IO_MODULE::WRITE_INFO("");
        write_message(ten + " >>> Tolman cone angle = " + base::fmt_F(tolman_angle, 8, 2) + " deg.");
        write_message(ten + "     [2 * <angle X-M-L_vdw>]");
    }
}
