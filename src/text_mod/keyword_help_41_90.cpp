// Help blocks of the keywords of help numbers 41 to 90, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

}  // namespace

std::span<const HelpBlock> blocks_41_to_90() { return {}; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
