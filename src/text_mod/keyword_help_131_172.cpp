// Help blocks of the keywords of help numbers 131 to 172, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

constexpr std::string_view k_SHANNON[] = {
    "  > SHANNON:",
    "    . type:                OUTPUT keyword",
    "    . argument:            characters string",
    "    . outputs:             get effective ionic radii from the Shannon table",
    "                           (Acta Cryst 1976, A32, 751)",
    "                            . ec: electronic configuration",
    "                            . CN: coordinence",
    "                            . SP: configuration de spin",
    "                            . CR: crystal radius",
    "                            . IR: effective radius",
    "    . identical keywords:  SHAN, SHANNON",
    "    . examples:            SHANNON Pb",
    "                           SHANNON CU+2",
};

constexpr HelpBlock BLOCKS[] = {
    {"SHANNON", k_SHANNON},
};

}  // namespace

std::span<const HelpBlock> blocks_131_to_172() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
