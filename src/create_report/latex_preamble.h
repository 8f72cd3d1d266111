// Internal to src/create_report: the fixed lines of the LaTeX preamble file.
#pragma once

#include <array>
#include <string_view>

inline constexpr int PREAMBLE_LINE_COUNT = 97;
extern const std::array<std::string_view, PREAMBLE_LINE_COUNT> PREAMBLE_LINES;
