// The words that select each keyword's help block.
#pragma once

#include <span>
#include <string_view>

namespace HELP_DATA {

struct HelpGroup {
    std::string_view name;  // the keyword's name in HELP_STRING
    std::span<const std::string_view> aliases;
};

// The 172 groups; no alias belongs to two groups.
std::span<const HelpGroup> help_groups();

// The lines of the expert vocabulary summary, in print order ("" for an empty line).
std::span<const std::string_view> expert_help_lines();

}  // namespace HELP_DATA
