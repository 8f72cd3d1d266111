// The space-group information and symmetry-operator arms of the command-keyword interpreter:
// what the space-group summary prints, the operator text n_klm, the form of the operator
// listing, the application of the operators to the atoms and the site information.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using READ_KEYW::KEYWORD_LINE;

std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

}  // namespace

namespace READ_KEYW {

void arm_SG_ALL() {
    using namespace GLOBAL_VARIABLES;
    WRITE_SPG_INFO = WRITE_SPG_INFO_FULL = WRITE_SPG_EXTI = WRITE_SPG_SUBGROUPS = true;
}

void arm_SG_INFO() {
    using namespace GLOBAL_VARIABLES;
    WRITE_SPG_INFO_FULL = WRITE_SPG_EXTI = WRITE_SPG_SUBGROUPS = false;
    WRITE_SPG_INFO = WRITE_SPG_WYCKOFF = true;
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i)
        if (base::starts_with(arg(i), "ALL")) WRITE_SPG_INFO_FULL = WRITE_SPG_EXTI = true;
}

void arm_SG_EXTI() {
    using namespace GLOBAL_VARIABLES;
    WRITE_SPG_EXTI = WRITE_SPG_WYCKOFF = true;
    WRITE_SPG_INFO = WRITE_SPG_INFO_FULL = false;
}

void arm_SG_SUB() {
    using namespace GLOBAL_VARIABLES;
    WRITE_SPG_SUBGROUPS = true;
    WRITE_SPG_INFO = WRITE_SPG_INFO_FULL = WRITE_SPG_WYCKOFF = false;
}

void arm_SO_XXX() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_SO_XXX = true;
    MIRVANTE_MODULE::SO_XXX_STRING = std::string(arg(1));
}

void arm_WRITE_SYM_OP() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_WRITE_SYM_OP = true;
    for (bool* form : {&SYM_OP_CONDENSED, &SYM_OP_SHELX, &SYM_OP_SHELX_1, &SYM_OP_SPF, &SYM_OP_SPF_X, &SYM_OP_ONE_LINE})
        *form = false;
    // The first form word decides; the words after it are not looked at.
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view a = arg(i);
        auto begins = [a](std::string_view w) { return base::starts_with(a, w); };
        if (begins("SHELX:1")) {
            SYM_OP_SHELX = SYM_OP_SHELX_1 = true;
        } else if (begins("SHELX")) {
            SYM_OP_SHELX = true;
        } else if (begins("SPF_X") || begins("SUPERFLIP_X")) {
            SYM_OP_SPF_X = true;
        } else if (begins("SPF") || begins("SUPERFLIP")) {
            SYM_OP_SPF = true;
        } else if (begins("ONE_LINE")) {
            SYM_OP_ONE_LINE = true;
        } else if (begins("CONDENSED")) {
            SYM_OP_CONDENSED = true;
        } else {
            continue;
        }
        return;
    }
}

void arm_APPLY_OP() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_APPLY_OP = true;
    APPLY_OP_P1 = false;
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i)
        if (arg(i) == "P1") APPLY_OP_P1 = true;
}

void arm_SITE_INFO() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_SITE_INFO = true;
    SITE_INFO_PCR = SITE_INFO_PCR_MAG = false;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    for (int i = 1; i <= nb_arg; ++i) {
        if (arg(i) == "PCR") SITE_INFO_PCR = true;
        if (arg(i) == "MAG" || arg(i) == "PCR_MAG") SITE_INFO_PCR_MAG = true;
    }
    if (nb_arg == 0 || base::starts_with(arg(1), "ALL")) {
        SITE_INFO_ALL = true;
        return;
    }
    if (nb_arg == 1 && (arg(1) == "PCR" || arg(1) == "PCR_MAG" || arg(1) == "MAG")) {
        SITE_INFO_PCR = arg(1) == "PCR";
        SITE_INFO_PCR_MAG = !SITE_INFO_PCR;
        SITE_INFO_ALL = true;
        return;
    }
    // Named atoms; labels are kept whole, so that a longer label never selects another atom.
    SITE_INFO_ALL = false;
    NB_SITE_INFO_LABEL = nb_arg;
    for (int i = 1; i <= nb_arg; ++i) read_label_argument(i, SITE_INFO_LABEL(i));
}

}  // namespace READ_KEYW
