// Internal to src/create_report: the text items of the saved pages and picture lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace REPORT_TEXT {

// The first item of the text as a free-format read takes it: leading blanks skipped, the item
// ending at a blank, a comma, a slash or the end (a quoted item runs to its closing quote,
// without the quotes). None when the text holds no item.
std::optional<std::string> first_item(std::string_view text);

// Lines of a file, each cut to 256 characters; a read error ends the list.
bool read_lines(const std::string& name, int unit, std::vector<std::string>& lines);

}  // namespace REPORT_TEXT
