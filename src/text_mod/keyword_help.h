// Part header of TEXT_MODULE: only the files of src/text_mod/ include it.
// The help blocks as constant data: each block is stored under the help number of the
// keyword name it carries, so the order of the blocks in the data files does not matter.
#pragma once

#include <span>
#include <string_view>

namespace TEXT_MODULE::KEYWORD_HELP {

struct HelpBlock {
    std::string_view name;  // the keyword's name in HELP_STRING
    std::span<const std::string_view> lines;
};

// One group per data file, split by help-number range.
std::span<const HelpBlock> blocks_1_to_40();
std::span<const HelpBlock> blocks_41_to_90();
std::span<const HelpBlock> blocks_91_to_130();
std::span<const HelpBlock> blocks_131_to_172();

}  // namespace TEXT_MODULE::KEYWORD_HELP
