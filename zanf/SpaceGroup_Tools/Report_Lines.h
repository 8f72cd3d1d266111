// Internal to zanf/SpaceGroup_Tools: only its own files, tests and benchmarks include it.
// Line-building helpers shared by the module's reports (the space-group report and the
// magnetic space-group report); internal to the space-group module.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"

namespace SpaceGroup_Tools::report_lines {

inline constexpr std::size_t Half_Line = 50;

// The line cut or padded to column col-1, then the text from column col on.
inline void put_at(std::string& line, std::size_t col, std::string_view text) {
    line.resize(col - 1, ' ');
    line += text;
}

// Two-column blocks: odd entries in columns 1-50, even ones in 51-100 of a line of 100
// characters, a new line after each even entry; the block has as many lines as its entries
// need.
class Two_Columns {
public:
    Two_Columns() : lines_(1, std::string(2 * Half_Line, ' ')) {}
    void place(int entry, std::string_view text) {
        lines_.back().replace(entry % 2 == 1 ? 0 : Half_Line, Half_Line, base::pad(text, Half_Line));
        if (entry % 2 == 0) lines_.emplace_back(2 * Half_Line, ' ');
    }
    int current() const { return static_cast<int>(lines_.size()); }
    std::string& last() { return lines_.back(); }
    void write(int unit, bool trimmed = false) const {
        for (const auto& l : lines_) base::write_line(unit, trimmed ? base::trim_view(l) : std::string_view(l));
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace SpaceGroup_Tools::report_lines
