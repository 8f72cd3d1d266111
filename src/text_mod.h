// TEXT_MODULE: the built-in texts of the program: the help block of every keyword under
// its help number, and the comment box at the top of the program's CIF files.
#pragma once

#include <string>

#include "src/math_mod.h"

namespace TEXT_MODULE {

inline constexpr int NB_HELP_BLOCKS = 172;
inline constexpr int MAX_HELP_LINES = 100;

// HELP_LINE(n)(k): line k of the help block of help number n (128 characters);
// HELP_LINES_NB(n): the number of lines of block n.
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, MAX_HELP_LINES>, NB_HELP_BLOCKS> HELP_LINE;
inline MATH_MODULE::OneBased<int, NB_HELP_BLOCKS> HELP_LINES_NB{};

// CIF_TITLE_LINE(k): line k of the comment box that the CIF writers put at the top of the
// program's CIF files (128 characters). Blank until the title box of the program fills it.
inline MATH_MODULE::OneBased<std::string, 10> CIF_TITLE_LINE;

// Fills HELP_LINE and HELP_LINES_NB for the 172 help blocks.
void DEF_KEYWORDS_LINES();

}  // namespace TEXT_MODULE
