// Internal to StructureFile_Tools: only the unit's own files include this header.
#pragma once

#include <string>
#include <string_view>

#include "zanf/StructureFile_Tools.h"

namespace StructureFile_Tools::detail {

// The line (1-based) of first..last that holds the item name, found as the keyword readers of
// Text_Tools find a keyword (blank lines and lines beginning with "!" skipped, the name
// anywhere in the line, case ignored); 0 when no line holds it. rest receives the rest of the
// line after the word holding the name, leading and trailing blanks removed, case kept.
int find_item(Lines lines, int first, int last, std::string_view name, std::string& rest);

// Line k (1-based) without its leading and trailing blanks; "" beyond the span.
std::string_view line_text(Lines lines, int k);

// The text between the first and the last single quote when it holds two, else between the
// first and the last double quote when it holds two; nothing otherwise (quoted false).
std::string quoted_part(std::string_view text, bool& quoted);

}  // namespace StructureFile_Tools::detail
