// The geometry arms of the command-keyword interpreter: distances and their constructed
// positions, difference vectors, the fragment clone, the connectivity and its bond-valence
// parameters, angles between atoms and between vectors, mean planes, centroids and the cone
// angle. They record labels and values; the calculations run later.
//
// Labels are kept whole (as the atom list holds them), and every request table refuses a
// request beyond its capacity with a message instead of writing past its end.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "zanf/Text_Tools.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;
using READ_KEYW::read_label_argument;

std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

// The slot of a new request in a table of the given capacity: 1 when the request replaces
// the held ones, else the next one; 0, with a message, when the table is full.
int request_slot(bool replace, int held, int capacity, const char* what) {
    if (replace) return 1;
    if (held >= capacity) {
        IO_MODULE::REFUSE_FRAMED("  !! No more than " + base::fmt_I(capacity, 0) + " " + what + " can be held: this one is not recorded !!");
        return 0;
    }
    return held + 1;
}

// Labels from arguments first.. into the slots, each read only after the previous one was.
template <class... Slot>
void read_labels(int first, Slot&... slots) {
    int i = first;
    bool ok = true;
    ((ok = ok && read_label_argument(i++, slots)), ...);
}

void clear_distance_modes() {
    using namespace GLOBAL_VARIABLES;
    for (bool* flag : {&KEYWORD_DIST_MULT, &KEYWORD_DIST_NEW, &KEYWORD_DIST_PLUS, &KEYWORD_DIST_DHA, &KEYWORD_DIST_COL})
        *flag = false;
}

// The checks of the distance keywords: the mode flags cleared, the argument count, the cell.
bool distance_checks(int minimum, const char* code, const char* keyword) {
    clear_distance_modes();
    if (KEYWORD_LINE.NB_ARG < minimum) {
        KEYWORD_ARGS::CHECK_ARG_NB(code, keyword);
        return false;
    }
    if (!GLOBAL_VARIABLES::KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED("  CELL keyword is mandatory for interatomic distance calculations");
        return false;
    }
    return true;
}

bool cell_for_angles() {
    if (GLOBAL_VARIABLES::KEYWORD_CELL) return true;
    IO_MODULE::REFUSE_FRAMED("  CELL keyword is mandatory for interatomic angle calculation");
    return false;
}

// DIST_MULT, DIST_NEW and DIST_PLUS: two labels and a value, in either order.
void distance_variant(const char* code_keyword, float& value, bool& mode, bool must_read) {
    using namespace GLOBAL_VARIABLES;
    if (!distance_checks(3, "3", code_keyword)) return;
    NB_DIST_CALC = 1;
    bool ok = false;
    KEYWORD_ARGS::GET_ARG_ABX(KEYWORD_LINE.ARG_STRING, value, ATOM1_DIST(1), ATOM2_DIST(1), ok);
    if (must_read && !ok) {
        IO_MODULE::REFUSE_FRAMED(" ! Wrong arguments for DIST_plus keyword !");
        return;
    }
    // Neither form reads: the distance typed is no number (a word, a decimal comma).
    if (!ok) {
        KEYWORD_ARGS::no_number_refused(code_keyword, arg(3), "no distance is asked for");
        return;
    }
    mode = true;
}

// A vector pair of DIR_ANG or REC_ANG: six components, all of them or nothing.
void vector_pair(const char* keyword, int& held, MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& first,
                 MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& second, bool& flag) {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG < 6) {
        KEYWORD_ARGS::CHECK_ARG_NB("6", keyword);
        return;
    }
    for (int i = 1; i <= 6; ++i) {
        if (!READ_KEYW::read_real_argument(i, KEYWORD_LINE.VAR(i))) {
            KEYWORD_ARGS::CHECK_ARG_NB("uncorrect", keyword);
            KEYWORD_ARGS::no_number_refused(keyword, KEYWORD_LINE.ARG_STRING(i), "no angle is asked for");
            return;
        }
    }
    const int slot = request_slot(KEYBOARD_SESSION, held, 50, "vector pairs");
    if (slot == 0) return;
    held = slot;
    for (int i = 1; i <= 3; ++i) {
        first(slot)(i) = KEYWORD_LINE.VAR(i);
        second(slot)(i) = KEYWORD_LINE.VAR(i + 3);
    }
    flag = true;
}

// The text of an option word after its prefix, read as a label.
bool label_after(std::string_view word, std::size_t prefix, std::string& target) {
    std::string text;
    if (base::read_free(word.substr(std::min(prefix, word.size())), text) != 0) return false;
    target = base::trim(base::cut(text, KEYWORD_ARGS::ATOM_LABEL_LENGTH));
    return true;
}

// Removes argument k of the first n (the others move down, the last slot becomes blank).
void remove_argument(int k, int& n) {
    for (int i = k; i < n; ++i) KEYWORD_LINE.ARG_STRING(i) = KEYWORD_LINE.ARG_STRING(i + 1);
    KEYWORD_LINE.ARG_STRING(n) = base::blanks(static_cast<int>(KEYWORD_ARGS::ARGUMENT_LENGTH));
    --n;
}

// MIN= and MAX= of CONN: every such argument is read (the last one counts) and the last is
// taken out of the list; a value that does not read or lies outside the limits gives the
// settings default.
void distance_limit(std::string_view prefix, float& value, float fallback, bool (*allowed)(float), int& n) {
    if (n == 0) return;
    int last = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string_view a = arg(i);
        if (a.size() < 5 || !base::starts_with(a, prefix)) continue;
        float v = value;
        if (!ATOM_LINE::typed_number(a.substr(4), v) || !allowed(v)) v = fallback;
        value = v;
        last = i;
    }
    if (last != 0) remove_argument(last, n);
}

}  // namespace

namespace READ_KEYW {

// ---- Distances, differences, clone -------------------------------------------------------

void arm_DIST() {
    using namespace GLOBAL_VARIABLES;
    if (!distance_checks(2, "2", "DIST")) return;
    const int slot = request_slot(KEYWORDS_RUN_ONE_BY_ONE, NB_DIST_CALC, 500, "distance requests");
    if (slot == 0) return;
    NB_DIST_CALC = slot;
    read_labels(1, ATOM1_DIST(slot), ATOM2_DIST(slot));
}

void arm_DIFF() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG < 2) {
        CHECK_ARG_NB("2", "DIFFERENCE");
        KEYWORD_DIFF = false;
        return;
    }
    const int slot = request_slot(KEYWORDS_RUN_ONE_BY_ONE, NB_DIFF_CALC, 500, "difference requests");
    if (slot == 0) return;
    NB_DIFF_CALC = slot;
    read_labels(1, ATOM1_DIFF(slot), ATOM2_DIFF(slot));
    KEYWORD_DIFF = true;
}

void arm_DIST_MULT() {
    distance_variant("DIST_MULT", GLOBAL_VARIABLES::DIST_MULT_FACTOR, GLOBAL_VARIABLES::KEYWORD_DIST_MULT, false);
}
void arm_DIST_NEW() {
    distance_variant("DIST_NEW", GLOBAL_VARIABLES::DIST_NEW_VALUE, GLOBAL_VARIABLES::KEYWORD_DIST_NEW, false);
}
void arm_DIST_PLUS() {
    distance_variant("DIST_+", GLOBAL_VARIABLES::DIST_PLUS_INCREMENT, GLOBAL_VARIABLES::KEYWORD_DIST_PLUS, true);
}

void arm_DIST_DHA() {
    using namespace GLOBAL_VARIABLES;
    if (!distance_checks(2, "2", "DHA")) return;
    // The D-H distance is a number read whole; one that is none refuses the line, named.
    float d_h = DIST_DHA_H;
    if (KEYWORD_LINE.NB_ARG >= 3 && !KEYWORD_ARGS::number_or_refused("DHA", arg(3), d_h, "no position is asked for"))
        return;
    NB_DIST_CALC = 1;
    read_labels(1, ATOM1_DIST(1), ATOM2_DIST(1));
    IER = 0;
    DIST_DHA_H = d_h;
    KEYWORD_DIST_DHA = true;
}

void arm_DIST_COL() {
    using namespace GLOBAL_VARIABLES;
    if (!distance_checks(3, "3", "COLINEAR")) return;
    NB_DIST_CALC = 1;
    read_labels(1, ATOM1_DIST(1), ATOM2_DIST(1), ATOM3_DIST(1));
    KEYWORD_DIST_COL = true;
}

void arm_CREATE_CLONE() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_CREATE_CLONE = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 3) {
        CHECK_ARG_NB("", "CREATE_CLONE");
        return;
    }
    if (!cell_for_angles()) return;
    if (NB_ATOM == 0) {
        IO_MODULE::REFUSE_FRAMED(" ... ATOM list not defined ...");
        return;
    }
    NB_MODEL_ATOM = nb_arg - 1;
    if (NB_MODEL_ATOM > 12) {
        IO_MODULE::WRITE_INFO_FRAMED("  Number of atoms in the fragment has been limited to 12.");
        NB_MODEL_ATOM = 12;
    }
    for (int i = 1; i <= NB_MODEL_ATOM; ++i) read_label_argument(i, MODEL_LABEL(i));
    // The start is the last argument also when the fragment was cut.
    read_label_argument(nb_arg, CLONE_START);
    KEYWORD_CREATE_CLONE = true;
}

// ---- Connectivity and bond-valence parameters ----------------------------------------------

void arm_CONN() {
    using namespace GLOBAL_VARIABLES;
    // A distance limit typed is a number read whole ("MAX=3,5" is a decimal comma): one that is
    // none refuses the line, named, before it changes anything.
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view a = arg(i);
        if (a.size() < 5 || !(base::starts_with(a, "MIN=") || base::starts_with(a, "MAX="))) continue;
        float v = 0.0f;
        if (!KEYWORD_ARGS::number_or_refused("CONN", a.substr(4), v, "no connectivity is asked for")) return;
    }
    for (bool* flag : {&CONN_ALL, &CONN_ALL_X, &CONN_ONLY_X, &CONN_SELF, &CONN_ANG, &CONN_CONDENSED, &CONN_NO_X,
                       &CONN_BD, &CONN_WITH_LIGAND, &CONN_BVS, &CONN_BVS_SUMM, &CONN_SHAPE, &CONN_VOL})
        *flag = false;
    CONN_DIST_MIN = d_min_A;
    CONN_DIST_MAX = d_max_A;
    NB_CIF_DIST = 0;

    // Option words leave the list one kind after the other, so that what remains is the atom
    // or species to work on.
    int n = KEYWORD_LINE.NB_ARG;
    auto take = [&n](const char* word) {
        if (n == 0) return false;
        bool found = false;
        TEST_ARG_STRING(word, KEYWORD_LINE.ARG_STRING, n, found);
        return found;
    };
    if (take("BVS")) CONN_BVS = true;
    if (take("BVS_SUMM")) CONN_BVS_SUMM = CONN_BVS = true;
    if (take("SHAPE")) CONN_SHAPE = true;
    if (take("VOL")) CONN_VOL = true;
    if (take("ANG") || take("TAU")) CONN_ANG = true;
    if (take("CONDENSED") || take("SHORT")) CONN_CONDENSED = true;
    if (take("BD")) CONN_BD = true;
    if (take("SELF") || take("AUTO")) {
        CONN_SELF = true;
        for (bool* flag :
             {&CONN_ALL, &CONN_ALL_X, &CONN_ONLY_X, &CONN_ANG, &CONN_NO_X, &CONN_BVS, &CONN_SHAPE, &CONN_VOL})
            *flag = false;
    }
    distance_limit("MIN=", CONN_DIST_MIN, d_min_A, [](float v) { return v >= 0.005f; }, n);
    distance_limit("MAX=", CONN_DIST_MAX, d_max_A, [](float v) { return v <= 25.0f; }, n);

    for (int i = 1; i <= n; ++i) {
        const std::string_view a = arg(i);
        if (a != "NO_BD" && a.size() >= 4 && base::starts_with(a, "NO_")) {
            CONN_NO_X = true;
            label_after(a, 3, CONN_NO_SPECIES);
        }
    }

    if (n == 0) {
        CONN_ALL = true;
    } else {
        const std::string_view a = arg(1);
        if (a == "ALL") {
            CONN_ALL = true;
        } else if (a.size() >= 5 && base::starts_with(a, "ALL_")) {
            CONN_ALL_X = true;
            label_after(a, 4, CONN_SPECIES_X);
        } else if (a.size() >= 6 && base::starts_with(a, "ONLY_")) {
            CONN_ONLY_X = true;
            label_after(a, 5, CONN_SPECIES_X);
        } else {
            read_label_argument(1, CONN_LABEL);
        }
    }

    if (n >= 2) {
        for (int i = 1; i <= n; ++i) {
            const std::string_view a = arg(i);
            if (a.size() < 3) continue;
            if (base::starts_with(a, "L_") || base::starts_with(a, "L=")) {
                CONN_WITH_LIGAND = true;
                label_after(a, 2, CONN_LIGAND_L);
            } else if (base::starts_with(a, "LIGAND_") || base::starts_with(a, "LIGAND=")) {
                CONN_WITH_LIGAND = true;
                label_after(a, 7, CONN_LIGAND_L);
            }
        }
    }
    // With BD the last argument is the largest distance of the distribution.
    if (n >= 2 && !CONN_NO_X && CONN_BD && !CONN_WITH_LIGAND) {
        float v = CONN_DIST_MAX;
        if (!ATOM_LINE::typed_number(arg(n), v) || v < 0.1f || v > 25.0f) v = d_max_A;
        CONN_DIST_MAX = v;
    }
    if (CONN_DIST_MIN > CONN_DIST_MAX) {
        CONN_DIST_MIN = d_min_A;
        CONN_DIST_MAX = d_max_A;
    }
    KEYWORD_CONN = true;
}

void arm_BVPAR() {
    using namespace GLOBAL_VARIABLES;
    if (NB_BVPARM >= BVPARM.size()) {
        IO_MODULE::REFUSE_FRAMED("  !! No more than 15 bond-valence parameter lines can be given: this one is not recorded !!");
        return;
    }
    const std::string line = STRINGS_MODULE::U_CASE(base::strip(KEYWORD_LINE.TYPED_LINE));
    const std::size_t blank = line.find(' ');
    const std::string rest = blank == std::string::npos ? std::string() : base::strip(std::string_view(line).substr(blank));
    // The line is read as the bond-valence routine reads it: a cation, an anion, d0 and an
    // optional B0, each number finite. A line without them is refused by name, not recorded.
    std::array<std::string, 5> words;
    int count = 0;
    Text_Tools::Split_Words(rest, words, count);
    bool whole = count >= 3;
    for (int k = 2; whole && k < std::min(count, 4); ++k) {
        float v = 0.0f;
        const std::string& w = words[static_cast<std::size_t>(k)];
        whole = ATOM_LINE::typed_number(w, v) && KEYWORD_ARGS::finite_or_refused("BVPARM", w, v);
    }
    if (!whole) {
        IO_MODULE::REFUSE_FRAMED("  !! BVPARM " + rest +
                                     ": a line gives the cation, the anion, d0 and B0 (BVPARM Fe+3 O-2 1.759 0.37): "
                                     "not recorded !!");
        return;
    }
    BVPARM(++NB_BVPARM) = base::trim(base::cut(rest, 80));
}

// ---- Angles and planes ----------------------------------------------------------------------

void arm_ANG() {
    using namespace GLOBAL_VARIABLES;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 3) {
        CHECK_ARG_NB("", "ANG");
        return;
    }
    if (!cell_for_angles()) return;
    NB_ANG_CALC = 1;
    if (nb_arg == 3) {
        read_labels(1, ATOM1_ANG(1), ATOM2_ANG(1), ATOM3_ANG(1));
        ATOM4_ANG(1) = "ZZZ";
    } else if (nb_arg == 4) {
        read_labels(1, ATOM1_ANG(1), ATOM2_ANG(1), ATOM3_ANG(1), ATOM4_ANG(1));
    } else {
        IO_MODULE::REFUSE_FRAMED("    ... uncorrect list of atoms ...");
        NB_ANG_CALC = 0;
    }
}

void arm_DIR_ANG() {
    using namespace GLOBAL_VARIABLES;
    vector_pair("DIR_ANG", NB_DA, U1_DA, U2_DA, KEYWORD_DIR_ANG);
}

void arm_REC_ANG() {
    using namespace GLOBAL_VARIABLES;
    vector_pair("REC_ANG", NB_RA, U1_RA, U2_RA, KEYWORD_REC_ANG);
}

void arm_PLANE() {
    using namespace GLOBAL_VARIABLES;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 3) {
        CHECK_ARG_NB("3", "PLANE");
        return;
    }
    const int slot = request_slot(KEYBOARD_SESSION, NB_PLANE, 500, "planes");
    if (slot == 0) return;
    NB_PLANE = slot;
    const int count = std::min(nb_arg, 20);
    ATOM_PLANE_NB(slot) = count;
    for (int i = 1; i <= count; ++i) read_label_argument(i, ATOM_PLANE(slot)(i));
    KEYWORD_PLANE = true;
}

// ---- Centroid and cone angle ------------------------------------------------------------------

void arm_BARY() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_BARY = false;
    BARY_ALL = false;
    BARY_NO_H = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg == 1 && arg(1) == "ALL") {
        BARY_ALL = true;
    } else {
        if (nb_arg < 2) {
            CHECK_ARG_NB("at least 2", "BARY");
            return;
        }
        for (int i = 1; i <= nb_arg; ++i) {
            if (arg(i) == "ALL") BARY_ALL = true;
            if (arg(i) == "NO_H") BARY_NO_H = true;
        }
    }
    // The whole atom list: a group of no atom is refused whatever the other arguments.
    if (BARY_ALL && NB_ATOM == 0) {
        IO_MODULE::REFUSE("! No input atoms !");
        return;
    }

    std::vector<std::string> labels;
    if (BARY_ALL) {
        for (int i = 1; i <= NB_ATOM; ++i) labels.push_back(base::trim(ATOM_LABEL(i)));
    } else {
        // The words of the line, a range first > last expanded in place (as many labels as
        // the model can hold); the option word NO_H is not a label.
        std::vector<std::string> words;
        for (int i = 1; i <= nb_arg; ++i) words.push_back(KEYWORD_LINE.ARG_STRING(i));
        if (nb_arg >= 3 && base::starts_with(arg(2), ">")) {
            std::vector<std::string> range(2000, base::blanks(static_cast<int>(ARGUMENT_LENGTH)));
            for (int i = 0; i < 3; ++i) range[static_cast<std::size_t>(i)] = words[static_cast<std::size_t>(i)];
            int count = 0;
            bool ok = false;
            GET_BARY_ATOMS(std::span<std::string>(range), count, ok);
            if (!ok) return;
            range.resize(static_cast<std::size_t>(count));
            range.insert(range.end(), words.begin() + 3, words.end());
            words = std::move(range);
        }
        for (const std::string& w : words) {
            if (base::trim_view(w) == "NO_H") continue;
            std::string label;
            IER = base::read_free(base::trim_view(w), label);
            if (IER == 0 && !label.empty()) labels.push_back(base::trim(base::cut(label, ATOM_LABEL_LENGTH)));
        }
    }

    const int slot = request_slot(KEYWORDS_RUN_ONE_BY_ONE, NB_BARY_CALC, 100, "centroid groups");
    if (slot == 0) return;
    NB_BARY_CALC = slot;
    NB_ATOM_BARY(slot) = static_cast<int>(labels.size());
    ATOM_BARY(slot) = std::move(labels);
    KEYWORD_BARY = true;
}

void arm_TOLMAN_CONE_ANGLE() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_TOLMAN_CONE_ANGLE = false;
    R_VDW_GIVEN = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 5) {
        CHECK_ARG_NB("5", "TOLMAN_ANGLE");
        return;
    }
    // Radii not given are 0: the calculation takes them from the element table.
    MATH_MODULE::OneBased<float, 3> radii{};
    for (int i = 6; i <= std::min(nb_arg, 8); ++i) {
        if (!read_real_argument(i, radii(i - 5))) {
            CHECK_ARG_NB("uncorrect", "TOLMAN_ANGLE");
            KEYWORD_ARGS::no_number_refused("TOLMAN_ANGLE", KEYWORD_LINE.ARG_STRING(i), "no cone angle is asked for");
            return;
        }
    }
    NB_TOLMAN = 1;
    for (int i = 1; i <= 5; ++i) read_label_argument(i, ATOM_TOLMAN(i));
    TOLMAN_R_VDW = radii;
    R_VDW_GIVEN = nb_arg > 5;
    KEYWORD_TOLMAN_CONE_ANGLE = true;
}

}  // namespace READ_KEYW
