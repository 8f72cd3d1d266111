// The symmetry-search arms of the command-keyword interpreter: the search of systematic
// extinctions, the space-group search from the absences (SEARCH_SPGR and its short form GSG)
// and the searches by internal agreement (the monoclinic angle, the trigonal/hexagonal Laue
// group, the Laue group in general and the tetragonal axis). The arms record the request and
// its criteria; the searches run later. A number is taken only when it reads.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "src/search_spgr.h"

namespace {

using READ_KEYW::KEYWORD_LINE;

int nb_arg() { return KEYWORD_LINE.NB_ARG; }
std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

// The crystal-system word of a search argument, or "" when it names none.
std::string_view system_word(std::string_view a) {
    auto begins = [a](std::string_view w) { return base::starts_with(a, w); };
    if (begins("TRIC")) return "TRIC";
    if (begins("MONO") || a == "M") return "MONO";
    if (begins("ORTHO") || a == "O") return "ORTHO";
    if (begins("TETRA") || a == "T") return "TETRA";
    if (begins("TRIG") || begins("RHOMB") || a == "R") return "TRIG";
    if (begins("HEXA") || a == "H") return "HEXA";
    if (begins("CUB") || a == "C") return "CUB";
    return "";
}

// Applies an option word of SEARCH_SPGR; true when it is a lattice option, which ends the
// option scan. A word taken marks the restrictions as the user's (SEARCH_SPGR_RESTRICTED).
bool spgr_option(std::string_view a) {
    using namespace GLOBAL_VARIABLES;
    if (a == "ALL") {
        SEARCH_SPGR_ALL_LATTICES = true;
        SEARCH_SPGR_ONLY_CENTRED = SEARCH_SPGR_ONLY_MONO = false;
        SEARCH_SPGR_RESTRICTED = true;
        return true;
    }
    if (a == "P" || a == "ONLY_P") {
        SEARCH_SPGR_ALLOW_CENTRED = SEARCH_SPGR_ONLY_CENTRED = false;
        SEARCH_SPGR_RESTRICTED = true;
        return true;
    }
    if (a == "CENTERED" || a == "NOT_P" || a == "NO_P") {
        SEARCH_SPGR_ONLY_CENTRED = true;
        SEARCH_SPGR_ALL_LATTICES = false;
        SEARCH_SPGR_RESTRICTED = true;
        return true;
    }
    bool taken = true;
    if (a == "OMA" || a == "ONLY") SEARCH_SPGR_ONLY_MONO = true;
    else if (a == "CENTRIC" || a == "ONLY_CENTRIC") SEARCH_SPGR_ONLY_CENTRIC = true;
    else if (a == "ACENTRIC" || a == "ONLY_ACENTRIC") SEARCH_SPGR_ONLY_ACENTRIC = true;
    else taken = false;
    if (taken) SEARCH_SPGR_RESTRICTED = true;
    return false;
}

// The two criteria of SEARCH_SPGR from the arguments that are neither the crystal-system
// word (position system) nor the lattice option (position option); 0 for none.
void spgr_criteria(int system, int option) {
    using namespace GLOBAL_VARIABLES;
    const int n = nb_arg();
    if (system == 0 && option == 0) {
        // Fixed positions: in SEARCH_SPGR CENTRIC 4 the 4 is the threshold.
        READ_KEYW::read_real_argument(1, I_SIG);
        if (n >= 2) READ_KEYW::read_real_argument(2, THRESHOLD);
        return;
    }
    if (n >= 2) {
        for (int i = 1; i <= n; ++i) {
            if (i == system || i == option) continue;
            if (READ_KEYW::read_real_argument(i, I_SIG)) break;
        }
    }
    if (n >= 3) {
        int counted = 0;
        for (int i = 1; i <= n; ++i) {
            if (i == system || i == option) continue;
            float v = 0.0f;
            if (!READ_KEYW::read_real_argument(i, v)) break;
            if (++counted == 1) {
                I_SIG = v;
            } else {
                THRESHOLD = v;
                break;
            }
        }
    }
}

// The request a SEARCH_P3P6 line replaced, put back when its search refuses.
struct P3P6Request {
    bool armed = false;
    std::array<float, 2> criteria{};
};
P3P6Request p3p6_replaced;

// Criterion k (1-based) of a search from argument k when it reads.
template <std::size_t N>
void criterion_from(int k, std::array<float, N>& criteria) {
    READ_KEYW::read_real_argument(k, criteria[static_cast<std::size_t>(k - 1)]);
}

}  // namespace

namespace READ_KEYW {

void arm_SEARCH_EXTI() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_EXTI", &KEYWORD_SEARCH_EXTI)) return;
    // The ratio given applies to this search only.
    RATIO_CRITERIA = 0.03f;
    HKL_LIST_SELECTION.ALL = false;
    for (int i = 1; i <= nb_arg(); ++i)
        if (base::starts_with(arg(i), "ALL")) HKL_LIST_SELECTION.ALL = true;
    if (!HKL_LIST_SELECTION.ALL) {
        if (nb_arg() >= 1) read_real_argument(1, I_SIG);
        if (nb_arg() >= 2) read_real_argument(2, RATIO_CRITERIA);
    }
    KEYWORD_SEARCH_EXTI = true;
}

void arm_SEARCH_SPGR() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_SPGR", &KEYWORD_SEARCH_SPGR)) return;
    // Every search starts from the restrictions that the current symbol implies.
    SEARCH_SPGR_RESTRICTIONS_OF_THE_SYMBOL();
    SEARCH_SPGR_RESTRICTED = false;
    SEARCH_SPGR_RESTRICTIONS_SET = true;
    SEARCH_SPGR_GET = false;

    if (nb_arg() > 0) {
        for (int i = 1; i <= nb_arg(); ++i) {
            if (arg(i).size() >= 3 && base::starts_with(arg(i), "GET")) {
                SEARCH_SPGR_GET = true;
                break;
            }
        }
        int system = 0;
        for (int i = 1; i <= nb_arg() && system == 0; ++i) {
            const std::string_view word = system_word(arg(i));
            if (word.empty()) continue;
            CRYSTAL_SYSTEM = std::string(word);
            system = i;
            if (word == "MONO") SEARCH_SPGR_ONLY_MONO = SEARCH_SG_ONLY_MONO;
        }
        int option = 0;
        for (int i = 1; i <= nb_arg() && option == 0; ++i)
            if (spgr_option(arg(i))) option = i;
        spgr_criteria(system, option);
    }
    KEYWORD_SEARCH_SPGR = true;
}

void arm_GSG() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("GSG", &KEYWORD_SEARCH_SPGR)) return;
    // The restrictions of the search before are kept; a first search starts from those every
    // search starts from (the start-up values describe no symbol: with none known they would
    // hide every primitive group).
    if (!SEARCH_SPGR_RESTRICTIONS_SET) {
        SEARCH_SPGR_RESTRICTIONS_OF_THE_SYMBOL();
        SEARCH_SPGR_RESTRICTIONS_SET = true;
    }
    SEARCH_SPGR_GET = true;
    KEYWORD_SEARCH_SPGR = true;
}

void arm_SEARCH_MONO() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_MONO", &KEYWORD_SEARCH_MONO)) return;
    KEYWORD_SEARCH_MONO = true;
    if (nb_arg() >= 1) criterion_from(1, SEARCH_MONO_CRITERIA);
    if (nb_arg() >= 2) criterion_from(2, SEARCH_MONO_CRITERIA);
}

void arm_SEARCH_P3P6() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_P3P6", &KEYWORD_SEARCH_P3P6)) return;
    p3p6_replaced = {KEYWORD_SEARCH_P3P6, SEARCH_P3P6_CRITERIA};
    KEYWORD_SEARCH_P3P6 = true;
    if (nb_arg() >= 1) criterion_from(1, SEARCH_P3P6_CRITERIA);
    if (nb_arg() >= 2) criterion_from(2, SEARCH_P3P6_CRITERIA);
}

void withdraw_SEARCH_P3P6() {
    GLOBAL_VARIABLES::KEYWORD_SEARCH_P3P6 = p3p6_replaced.armed;
    GLOBAL_VARIABLES::SEARCH_P3P6_CRITERIA = p3p6_replaced.criteria;
}

void arm_SEARCH_SYMM() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_SYMM", &KEYWORD_SEARCH_SYMM)) return;
    KEYWORD_SEARCH_SYMM = true;
    SEARCH_SYMM_ALL = SEARCH_SYMM_TRICLINIC = false;
    // Every argument is looked at; each number is read into its own scratch value, so that
    // a line of any length stays within bounds. Of several positive numbers the last wins.
    for (int i = 1; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (a == "ALL" || a == "FORCE_ALL") SEARCH_SYMM_ALL = true;
        if (a == "T" || a == "TRICLINIC" || a == "FORCE_T" || a == "FORCE_TRICLINIC") SEARCH_SYMM_TRICLINIC = true;
        float v = 0.0f;
        read_real_argument(i, v);
        if (v > 1.0e-6f) {
            SEARCH_SYMM_CRITERION = v;
            if (SEARCH_SYMM_CRITERION > 1.0f) SEARCH_SYMM_CRITERION /= 100.0f;
        }
    }
}

void arm_SEARCH_TETRA() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SEARCH_TETRA", &KEYWORD_SEARCH_TETRA)) {
        SEARCH_TETRA_LINE_REFUSED = true;
        return;
    }
    // The criteria as the search's panel prints them whole: a difference of lengths below
    // 100 A and of angles up to 90 degrees (F5.2), a ratio up to 999.99 (given in percent
    // above 1). A value beyond its range refuses the line whole: no criterion changes, no search
    // runs on it.
    static constexpr std::array<KEYWORD_ARGS::QuantityRange, 3> ranges{{
        {"difference of cell lengths", 0.0f, 99.99f, " A"},
        {"difference of cell angles", 0.0f, 90.0f, " deg."},
        {"ratio of Rint values", 0.0f, 999.99f, ""},
    }};
    SEARCH_TETRA_LINE_REFUSED = false;
    std::array<float, 3> criteria = SEARCH_TETRA_CRITERIA;
    for (int k = 1; k <= std::min(nb_arg(), 3); ++k) {
        float value = criteria[static_cast<std::size_t>(k - 1)];
        if (!read_real_argument(k, value)) continue;
        if (!KEYWORD_ARGS::quantity_or_refused("SEARCH_TETRA", base::trim_view(KEYWORD_LINE.TYPED_ARG_STRING(k)), value,
                                               ranges[static_cast<std::size_t>(k - 1)], "the criteria in use stay")) {
            SEARCH_TETRA_LINE_REFUSED = true;
            return;
        }
        criteria[static_cast<std::size_t>(k - 1)] = value;
    }
    // A ratio above 1 is a percentage.
    if (nb_arg() >= 3 && criteria[2] > 1.0f) criteria[2] /= 100.0f;
    SEARCH_TETRA_CRITERIA = criteria;
    KEYWORD_SEARCH_TETRA = true;
}

}  // namespace READ_KEYW
