// Help blocks of the keywords of help numbers 1 to 40, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

constexpr std::string_view k_ABSORPTION[] = {
    "  > ABSORPTION:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             absorption coefficient calculation",
    "    . mandatory keywords:  CELL, WAVE, CONT / CHEM",
    "    . identical keywords:  ABSORPTION, ABSORPTION_CALC, CALC_ABSORPTION,",
    "                           MU, CALC_MU, MU_CALC",
};

constexpr std::string_view k_D_HKL[] = {
    "  > D_HKL:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             d_hkl(A) values",
    "    . outputs:             Q(A-1), SinTheta/lambda(A-1)",
    "                           theta(deg) for known wavelength",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  D_HKL, DHKL",
    "    . example:             DHKL 0.77",
};

constexpr HelpBlock BLOCKS[] = {
    {"ABSORPTION", k_ABSORPTION},
    {"D_HKL", k_D_HKL},
};

}  // namespace

std::span<const HelpBlock> blocks_1_to_40() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
