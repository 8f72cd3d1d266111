// The DIST family, DIFF and CLONE actions, the symmetry-equivalent listing they share, the
// operator numbers of the CIF rows and the rotational part of operator rows. (Declared in
// mirvante_dist.h; the bond-report readers, CIF rows and ligand operators are in
// mirvante_dist/texts.cpp.)
//
// Labels are held whole in the request tables; the fixed widths of the layouts below only
// cut what is printed.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/macros/strings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Point = std::array<float, 3>;

// Upper limit of the DIST and DIFF loops; a larger request count is cut to it.
constexpr int MAX_REQUESTS = 500;
// Limits the fragment of CALCUL_CLONE and sizes its array of bond lengths.
constexpr int MAX_FRAGMENT_ATOMS = 12;
constexpr std::size_t RESTRAINT_HEAD_LENGTH = 32;

// Every line is formed in the shared message buffer and printed without trailing blanks.
void put(std::string text) {
    // MESSAGE_TEXT is global and replaced by each call, so nothing may count on its content past
    // the next line printed.
    MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
}

void blank() { IO_MODULE::WRITE_INFO(""); }

// Aw of the layouts: the first w characters, blank-filled on the right.
std::string A(std::string_view s, std::size_t w) { return base::pad(s, w); }

std::string F(float v, int w, int d) { return base::fmt_F(v, w, d); }

// Each value as nX followed by Fw.d.
std::string values(const Point& p, int gap, int w, int d) {
    std::string s;
    for (float v : p) {
        s.append(static_cast<std::size_t>(gap), ' ');
        base::append_F(s, v, w, d);
    }
    return s;
}

const std::string TEN(10, ' ');

void atom_list_not_defined() {
    blank();
    IO_MODULE::REFUSE(" ... ATOM list not defined ...");
    blank();
}

// Resolves label `position` of request i of the kind; the position is returned in x.
bool resolve(std::string_view kind, int i, int position, int& atom, Point& x) {
    bool ok = false;
    // The lookup leaves the position in the global LABEL_ATOM_COORD, which is copied at once
    // because later lookups share it. On failure x is not touched, so callers have to stop on
    // false.
    GET_LABEL_ATOM_COORD(kind, i, position, atom, ok);
    if (ok) x = LABEL_ATOM_COORD;
    return ok;
}

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The "_*" ending of a second label: the label is cut before it, in the table too.
bool take_all_equivalents(std::string& stored, std::string& label) {
    const std::size_t k = label.find("_*");
    if (k == std::string::npos) return false;
    // For "O1_*" both the local label and the table entry become "O1". The resolver is given only
    // the request number and the position, not the label, so the cut has to reach the table before
    // the second atom is looked up.
    label = label.substr(0, k);
    stored = label;
    return true;
}

// The variant step of a DIST request: factor, its two lines, the new atom (and the DFIX line
// of DIST_NEW). Two atoms at one place give PLUS, NEW and DHA no factor (it divides by the
// distance): that is told instead.
void distance_variant(const std::string& label_1, const std::string& label_2, const Point& x1, const Point& x2,
                      float D) {
    // The new atom is x1 + m * v. Scaling a vector scales its length by the same factor in any
    // cell, so m can be worked out from distances in angstroms and applied to fractional
    // coordinates.
    const Point v = minus(x2, x1);
    blank();
    if (D == 0.0f && !KEYWORD_DIST_MULT) {
        put(TEN + "      ... the two atoms are at the same position: no new atom ...");
        blank();
        return;
    }
    float m = 0.0f;
    // The first keyword set wins, in the order PLUS, NEW, DHA, and MULT is what remains. With D =
    // 2.0 and an increment of 0.5, m is 1.25 and the new atom lies 2.5 from atom 1, beyond atom 2.
    if (KEYWORD_DIST_PLUS) {
        const float p = DIST_PLUS_INCREMENT;
        m = (D + p) / D;
        put(TEN + "      > Distance from " + A(label_2, 6) + ": " + F(p, 10, 5));
        put(TEN + "      > Distance " + A(label_1, 6) + " - X : " + F(D + p, 10, 5));
    } else if (KEYWORD_DIST_NEW) {
        // The value is the wanted distance from atom 1: D = 2.0 and n = 1.5 give m = 0.75, which
        // leaves 0.5 to atom 2.
        const float n = DIST_NEW_VALUE;
        m = n / D;
        put(TEN + "      > Distance from " + A(label_2, 6) + ": " + F(D - n, 10, 5));
        put(TEN + "      > Distance " + A(label_1, 6) + " - X : " + F(n, 10, 5));
    } else if (KEYWORD_DIST_DHA) {
        // Here the value is measured back from atom 2: D = 3.0 and h = 1.0 place the new atom 2.0
        // from atom 1.
        const float h = DIST_DHA_VALUE;
        m = (D - h) / D;
        put(TEN + "      > Distance from " + A(label_2, 6) + ": " + F(h, 10, 5));
        put(TEN + "      > Distance " + A(label_1, 6) + " - X : " + F(D - h, 10, 5));
    } else {
        m = DIST_MULT_COEF;
        put(TEN + "      > Distance multiplicator:     " + F(m, 7, 2));
        put(TEN + "      > New atomic distance:        " + F(D * m, 10, 5) + " A");
    }
    // The computed factor replaces the global one, so after PLUS, NEW or DHA it holds the factor
    // of the last request. With MULT it is the input and must stay unchanged for the requests that
    // follow.
    if (!KEYWORD_DIST_MULT) DIST_MULT_COEF = m;
    const Point x = {x1[0] + m * v[0], x1[1] + m * v[1], x1[2] + m * v[2]};
    put(TEN + "      > Coordinates of the new atom:" + values(x, 0, 10, 5));
    if (KEYWORD_DIST_NEW) {
        blank();
        put(TEN + "      > SHELXL constraint          : DFIX " + F(DIST_NEW_VALUE, 8, 2) + " 0.02    " + A(label_1, 6) +
            A(label_2, 6));
    }
    blank();
}

// Handles one request by itself: a label that does not resolve ends only this one, and the loop in
// CALCUL_DISTANCES goes on with the next. The plain distance is printed first, then the COL atom,
// then a variant if one is asked for.
void distance_request(int i) {
    std::string label_1 = base::trim(ATOM1_DIST(i));
    std::string label_2 = base::trim(ATOM2_DIST(i));
    int atom = 0;
    Point x1{}, x2{};
    if (!resolve("dist", i, 1, atom, x1)) return;

    // The "_*" test has to come before atom 2 is resolved, since the lookup needs the label
    // without its ending.
    if (take_all_equivalents(ATOM2_DIST(i), label_2)) {
        if (!resolve("dist", i, 2, atom, x2)) return;
        GENERATE_EQUIV_ATOM(label_1, label_2, x1, atom, "dist");
        // No single second atom: the variants have nothing to work on.
        return;
    }

    if (!resolve("dist", i, 2, atom, x2)) return;
    float D = 0.0f;
    DISTANCE_CALCULATION(x1, x2, D);
    put(TEN + "    . " + A(label_1, 8) + " : " + values(x1, 2, 10, 5));
    put(TEN + "    . " + A(label_2, 8) + " : " + values(x2, 2, 10, 5));
    put(TEN + "    . d(" + label_1 + " - " + label_2 + ") = " + F(D, 10, 5) + " A");
    const Point v = minus(x2, x1);
    put(TEN + "    . Vector (" + label_1 + " - " + label_2 + ") = " + F(v[0], 10, 5) + "  " + F(v[1], 10, 5) + "  " +
        F(v[2], 10, 5));
    blank();

    std::string label_3, label_4;
    if (KEYWORD_DIST_COL) {
        Point x3{};
        if (!resolve("col", i, 3, atom, x3)) return;
        label_3 = base::trim(ATOM3_DIST(i));
        put(TEN + "    . " + A(label_3, 6) + " : " + values(x3, 2, 10, 5));
        // A4 is A3 moved by the vector from A1 to A2. With A1 (0,0,0), A2 (0.1,0,0) and A3
        // (0.2,0.3,0), A4 is (0.3,0.3,0). The A3 - A4 distance therefore equals D, which the DFIX
        // line below uses.
        const Point x4 = {v[0] + x3[0], v[1] + x3[1], v[2] + x3[2]};
        label_4 = label_2 + "_";
        put(TEN + "    . Atom A4 with vect(" + label_1 + " - " + label_2 + ") = vect(" + label_3 + " - " + label_4 +
            "): " + values(x4, 2, 10, 5));
    }

    // A variant takes precedence over COL: with both set, the coordinates of A4 are printed but
    // not its DFIX line.
    if (KEYWORD_DIST_PLUS || KEYWORD_DIST_NEW || KEYWORD_DIST_DHA || KEYWORD_DIST_MULT) {
        distance_variant(label_1, label_2, x1, x2, D);
    } else if (KEYWORD_DIST_COL) {
        blank();
        put(TEN + "      > SHELXL constraint          : DFIX " + F(D, 8, 2) + " 0.02    " + A(label_3, 6) + A(label_4, 6));
    }
}

// Follows the same steps as distance_request but works on fractional coordinates alone, without
// the cell: (0.1,0.2,0.3) to (0.4,0.2,0.1) gives (0.3,0,-0.2).
void difference_request(int i) {
    std::string label_1 = base::trim(ATOM1_DIFF(i));
    std::string label_2 = base::trim(ATOM2_DIFF(i));
    int atom = 0;
    Point x1{}, x2{};
    if (!resolve("diff", i, 1, atom, x1)) return;
    if (take_all_equivalents(ATOM2_DIFF(i), label_2)) {
        if (!resolve("diff", i, 2, atom, x2)) return;
        GENERATE_EQUIV_ATOM(label_1, label_2, x1, atom, "diff");
        return;
    }
    if (!resolve("diff", i, 2, atom, x2)) return;
    put(TEN + "    . " + A(label_1, 6) + " : " + values(x1, 2, 10, 5));
    put(TEN + "    . " + A(label_2, 6) + " : " + values(x2, 2, 10, 5));
    blank();
    put(TEN + "    >> atomic coordinates difference vector (from " + label_1 + " to " + label_2 +
        "): " + values(minus(x2, x1), 2, 10, 5));
}

// The copy of "C1" is named "C1b"; the model's own label is left unchanged.
std::string clone_label(int i) { return base::trim(MODEL_LABEL(i)) + "b"; }

}  // namespace

// Applies each symmetry operator to the atom, then shifts the image by whole cells in the three
// directions. "dist" prints the images inside the CONN_DMIN to CONN_DMAX range, "diff" prints them
// all with a number. Another mode or an atom number outside 1 to 2000 returns without a message.
void GENERATE_EQUIV_ATOM(std::string_view LABEL_1, std::string_view LABEL_2, const std::array<float, 3>& X1,
                         int atom_index, std::string_view INPUT_STRING) {
    const std::string_view mode = INPUT_STRING.substr(0, std::min<std::size_t>(4, INPUT_STRING.size()));
    const bool dist = mode == "dist";
    if (!dist && mode != "diff") return;
    if (atom_index < 1 || atom_index > 2000) return;
    // Translations run from -2 to 2 for "dist", 125 per operator, and from -1 to 1 for "diff", 27
    // per operator. As "diff" filters nothing, four operators already give 108 entries.
    const int t = dist ? 2 : 1;
    const std::string l1 = base::trim(LABEL_1), l2 = base::trim(LABEL_2);
    const std::string first_line = TEN + "    . " + A(l1, 6) + " : " + values(X1, 2, 10, 5);
    const Point& x = ATOM_COORD(atom_index);
    const int nb_op = std::min(NB_SYMM_OP, 200);
    int n = 0;
    for (int op = 1; op <= nb_op; ++op) {
        const MATH_MODULE::Mat3& R = SYMM_OP_ROT(op);
        const MATH_MODULE::Vec3& T = SYMM_OP_TRANS(op);
        // The image R x + T goes into a global, which keeps that of the last operator after the
        // return. For -x,y+1/2,-z the point (0.1,0.2,0.3) becomes (-0.1,0.7,-0.3); it is not
        // brought back into the cell before the translations are added.
        for (int k = 1; k <= 3; ++k)
            OP_ATOM_COORD[static_cast<std::size_t>(k - 1)] = ((R(k, 1) * x[0] + R(k, 2) * x[1]) + R(k, 3) * x[2]) + T(k);
        const std::string op_text = base::trim(SYMM_OP_STRING(op)(1)) + "," + base::trim(SYMM_OP_STRING(op)(2)) + "," +
                                    base::trim(SYMM_OP_STRING(op)(3));
        for (int tx = -t; tx <= t; ++tx)
            for (int ty = -t; ty <= t; ++ty)
                for (int tz = -t; tz <= t; ++tz) {
                    const Point c = {OP_ATOM_COORD[0] + static_cast<float>(tx), OP_ATOM_COORD[1] + static_cast<float>(ty),
                                     OP_ATOM_COORD[2] + static_cast<float>(tz)};
                    const std::string equivalent_line = TEN + "    . " + A(l2, 6) + " : " + values(c, 2, 10, 5) + "     (" +
                                                        base::fmt_I(tx, 2) + base::fmt_I(ty, 2) + base::fmt_I(tz, 2) +
                                                        ")   " + op_text;
                    if (dist) {
                        float d = 0.0f;
                        DISTANCE_CALCULATION(X1, c, d);
                        // Both limits are exclusive, so an image on X1 itself, at distance 0, is
                        // dropped whenever CONN_DMIN is 0 or more. Written as a negation, the test
                        // also skips a distance that is not a number.
                        if (!(d > CONN_DMIN && d < CONN_DMAX)) continue;
                        put(first_line);
                        put(equivalent_line);
                        put(TEN + "    . d(" + A(l1, 6) + " - " + A(l2, 6) + ") = " + F(d, 10, 5) + " A");
                        blank();
                    } else {
                        // The number runs on over operators and translations, so each entry of one
                        // "diff" listing has its own.
                        ++n;
                        blank();
                        put(TEN + "    #### " + base::fmt_I(n, 6) + "  ###");
                        put(first_line);
                        put(equivalent_line);
                        put(TEN + "    >> atomic coordinates difference vector (from " + l1 + " to " + l2 + "):" +
                            values(minus(c, X1), 2, 10, 5));
                    }
                }
    }
}

// With atoms present, ATOMS_LEFT_BEHIND can end the action before any heading. With none it is not
// asked, and the heading is followed by the message that the list is not defined.
void CALCUL_DISTANCES() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("DIST")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_distances");
    blank();
    IO_MODULE::WRITE_INFO("    . DISTANCES CALCULATIONS");
    IO_MODULE::WRITE_INFO("    ------------------------");
    blank();
    if (NB_ATOM == 0) {
        atom_list_not_defined();
        return;
    }
    const int n = std::min(NB_DIST_CALC, MAX_REQUESTS);
    for (int i = 1; i <= n; ++i) distance_request(i);
}

// Same course as CALCUL_DISTANCES, including the cut of the request count; only the table and the
// work done per request differ.
void CALCUL_DIFFERENCES() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("DIFF")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_difference_vector");
    blank();
    IO_MODULE::WRITE_INFO("    . ATOMIC VECTOR DIFFERENCE CALCULATIONS");
    IO_MODULE::WRITE_INFO("    ---------------------------------------");
    blank();
    if (NB_ATOM == 0) {
        atom_list_not_defined();
        return;
    }
    const int n = std::min(NB_DIFF_CALC, MAX_REQUESTS);
    for (int i = 1; i <= n; ++i) difference_request(i);
}

// Puts the first copied atom at the chosen start, builds the others one after the other from the
// model's bond vectors, and prints the coordinates. When KEYWORD_READ_INS is set, the restraints
// stored along the way are printed as well.
void CALCUL_CLONE() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("CREATE_CLONE")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_clone");
    blank();
    IO_MODULE::WRITE_INFO("    . CLONE GENERATION");
    IO_MODULE::WRITE_INFO("    ------------------------");
    blank();
    if (NB_ATOM == 0) {
        atom_list_not_defined();
        return;
    }
    // A negative count becomes 0, which ends the action below after the list heading; a count
    // above 12 is cut.
    const int nb = std::clamp(NB_MODEL_ATOM, 0, MAX_FRAGMENT_ATOMS);
    blank();
    IO_MODULE::WRITE_INFO("    . List of atoms of the fragment to clone");
    for (int i = 1; i <= nb; ++i) put(std::string(9, ' ') + MODEL_LABEL(i));
    if (nb == 0) return;

    int atom = 0;
    Point p1{}, p2{};
    if (!resolve("clone", 1, 3, atom, p2)) return;
    // The chain below starts from this position, so it has to be set before the loop.
    CLONE_COORD(1) = p2;
    CLONE_LABEL(1) = clone_label(1);
    blank();
    put("    . Cloned fragment starting point: " + A(base::trim(CLONE_START), 16) + " : " + values(p2, 2, 10, 5));

    if (!resolve("clone", 1, 1, atom, p1) || !resolve("clone", 1, 3, atom, p2)) return;
    float d_mc = 0.0f;
    // Measured once, on the first atom. Because the copy keeps the model's bond vectors, this
    // distance also serves the fourth restraint of each later pair.
    DISTANCE_CALCULATION(p1, p2, d_mc);
    blank();
    put("    >> Distance between model and clone = " + F(d_mc, 12, 5));
    blank();

    // The copy is a chain: each copied atom is the previous one plus the model's bond vector.
    // A model atom that does not resolve ends the run after the resolver's message, so that
    // nothing of an earlier copy is printed as part of this one.
    std::array<float, MAX_FRAGMENT_ATOMS> distance{};
    // nb atoms make nb - 1 bonds, so i stops one short and j = i + 1 stays inside the tables.
    for (int i = 1; i < nb; ++i) {
        const int j = i + 1;
        if (!resolve("clone", i, 1, atom, p1) || !resolve("clone", i, 2, atom, p2)) return;
        float& d = distance[static_cast<std::size_t>(i - 1)];
        DISTANCE_CALCULATION(p1, p2, d);
        const Point v = minus(p2, p1);
        Point start{};
        // Only the atom number is wanted from this lookup, for the two values read next; the
        // position in start is not used.
        if (!resolve("clone", j, 3, atom, start)) return;
        CLONE_START_UEQ = ATOM_UEQ(atom);
        CLONE_START_OCC = ATOM_OCC(atom);
        CLONE_LABEL(j) = clone_label(j);
        // From a copied atom at (0.5,0.5,0.5), a bond vector of (0.1,0,-0.05) puts the next one at
        // (0.6,0.5,0.45).
        for (std::size_t k = 0; k < 3; ++k) CLONE_COORD(j)[k] = CLONE_COORD(i)[k] + v[k];
        // A bond of 1.54 gives "DFIX  1.54 0.05". The same head is stored twice, once for the bond
        // in the model and once for its copy, so both get the same target length.
        const std::string bond = base::cut("DFIX " + F(d, 5, 2) + " 0.05  ", RESTRAINT_HEAD_LENGTH);
        CLONE_RESTRAINTS(i)(1) = bond;
        CLONE_RESTRAINTS(i)(2) = bond;
        CLONE_RESTRAINTS(i)(3) = "SADI ";
        CLONE_RESTRAINTS(i)(4) = base::cut("DFIX " + F(d_mc, 5, 2) + " 0.05  ", RESTRAINT_HEAD_LENGTH);
    }

    blank();
    IO_MODULE::WRITE_INFO("   >>> Coordinates of the cloned fragment");
    blank();
    for (int i = 1; i <= nb; ++i) {
        CLONE_LABEL(i) = clone_label(i);
        const Point& c = CLONE_COORD(i);
        if (KEYWORD_READ_INS) {
            // SHELXL takes 10 added to a parameter as the order to hold it fixed: an occupancy of
            // 0.5 is written 10.5 and is not refined.
            put("   " + A(CLONE_LABEL(i), 6) + "    " + base::fmt_I(INS_SFAC_NUMBER, 2) + "    " + values(c, 0, 12, 6) +
                F(CLONE_START_OCC + 10.0f, 12, 6) + F(CLONE_START_UEQ, 12, 6));
        } else {
            put("   " + A(CLONE_LABEL(i), 6) + "     " + values(c, 0, 10, 5));
        }
    }
    if (!KEYWORD_READ_INS) return;

    blank();
    IO_MODULE::WRITE_INFO("   >>> Restraints to add in the .INS SHELXL file");
    blank();
    // The line grows by one model and copy pair per bond, and the last atom is added after the
    // loop, which ends at nb - 1. Three atoms C1, C2, C3 give the order C1 C1b C2 C2b C3 C3b.
    std::string same = "SAME ";
    for (int i = 1; i < nb; ++i) {
        const std::string& m_i = MODEL_LABEL(i);
        const std::string& m_j = MODEL_LABEL(i + 1);
        const std::string& c_i = CLONE_LABEL(i);
        const std::string& c_j = CLONE_LABEL(i + 1);
        // The stored heads may end in blanks; trimming them here leaves the spacing to the layouts
        // below.
        const auto head = [i](int kind) { return base::trim(CLONE_RESTRAINTS(i)(kind)); };
        put("   " + head(1) + "   " + A(m_i, 6) + A(m_j, 6));
        put("   " + head(2) + "   " + A(c_i, 6) + A(c_j, 6));
        put("   " + head(3) + "  " + A(m_i, 6) + A(m_j, 6) + A(c_i, 6) + A(c_j, 6));
        put("   " + head(4) + "  " + A(m_i, 6) + A(c_i, 6));
        same = base::trim(same) + " " + A(m_i, 4) + A(c_i, 4);
    }
    put("   " + base::trim(same) + "  " + A(MODEL_LABEL(nb), 4) + A(CLONE_LABEL(nb), 4));
    blank();
}

// ---- Operator numbers and the rotational part of operator rows --------------------------

void GET_SYM_OP_NB(std::string_view INPUT_STRING, int& number) {
    const std::string_view text = base::trim_view(INPUT_STRING);
    const int n = std::min<int>(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
    for (int i = 1; i <= n; ++i) {
        if (base::trim_view(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)]) == text) {
            number = i;
            return;
        }
    }
}

// A mode beginning with "s" strips the translation from the texts in S and ignores ROT; any other
// mode, such as "mat", writes the rows of ROT and ignores S.
void GET_OPR(const MATH_MODULE::OneBased<std::string, 3>& S, const MATH_MODULE::Mat3& ROT,
             MATH_MODULE::OneBased<std::string, 3>& SR, std::string_view INPUT_STRING) {
    // SR is emptied before S is read, so in the "s" mode the two must not be the same object.
    for (int i = 1; i <= 3; ++i) SR(i).clear();
    if (!INPUT_STRING.empty() && INPUT_STRING.front() == 's') {
        for (int i = 1; i <= 3; ++i) {
            std::string kept;
            for (char c : S(i))
                if (!((c >= '1' && c <= '6') || c == '/')) kept += c;
            // A sign left without a letter after it belonged to the deleted translation:
            // x-1/2 gives x, like x+1/2.
            std::string out;
            // The digits and slashes are gone by now, and the signs left alone are sorted out:
            // "-x+1/2" has become "-x+" and gives "-x", while "1/2+x" has become "+x" and gives
            // "x". A minus before a letter is always kept.
            for (std::size_t k = 0; k < kept.size(); ++k) {
                const bool letter_next = k + 1 < kept.size() && std::isalpha(static_cast<unsigned char>(kept[k + 1]));
                if (kept[k] == '+' && (out.empty() || !letter_next)) continue;
                if (kept[k] == '-' && !letter_next) continue;
                out += kept[k];
            }
            SR(i) = base::cut(base::trim(out), 8);
        }
        return;
    }
    static constexpr const char* AXES[] = {"x", "y", "z"};
    for (int i = 1; i <= 3; ++i) {
        std::string& r = SR(i);
        for (int j = 1; j <= 3; ++j) {
            // Only 1 and -1 write a letter; another value adds nothing, and a row of zeros leaves
            // the text empty. The row (1,-1,0) gives "x-y".
            const int c = base::trunc_int(ROT(i, j));
            // The plus sign is needed only between terms: (-1,1,0) gives "-x+y", but (0,1,0) gives
            // "y".
            if (c == 1) r += (r.empty() ? "" : "+") + std::string(AXES[j - 1]);
            else if (c == -1) r += "-" + std::string(AXES[j - 1]);
        }
        r = base::cut(r, 8);
    }
}
