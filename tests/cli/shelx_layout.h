// The layout rule of the instruction files the program writes, as SHELX reads them, for the
// whole-program tests that check those files.
#pragma once

#include <string>
#include <vector>

#include "tests/base/output_lines.h"

namespace test_support {

// Why the lines of an instruction file are not as SHELX reads them, "" when they are: a line
// past 80 columns, a card ending in "=" that no line beginning with a blank follows, or a line
// beginning with a blank that goes on with no card.
inline std::string layout_fault(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    bool open = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        const std::string where = "line " + std::to_string(k + 1) + " '" + l + "'";
        if (l.size() > 80) return where + ": " + std::to_string(l.size()) + " columns";
        const bool blank = l.find_first_not_of(' ') == std::string::npos;
        const bool goes_on = !blank && l[0] == ' ';
        if (open && !goes_on) return where + ": the card before ends in '=' and this line does not go on with it";
        if (!open && goes_on) return where + ": begins with a blank but goes on with no card";
        const std::string head = l.substr(0, 4);
        const std::size_t last = l.find_last_not_of(' ');
        open = head != "TITL" && head.rfind("REM", 0) != 0 && last != std::string::npos && l[last] == '=';
    }
    return open ? std::string("the last card ends in '='") : std::string();
}

}  // namespace test_support
