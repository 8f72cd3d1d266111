// TEXT_MODULE: the built-in texts of the program: the help block of every keyword under
// its help number, the title box in text, HTML and LaTeX form, the comment box at the top of
// the program's CIF files and the introduction text. The texts themselves live in the unit's
// folder (src/text_mod/), so that a change to them rebuilds only their own files.
#pragma once

#include <string>

#include "src/math_mod.h"

namespace TEXT_MODULE {

inline constexpr int NB_HELP_BLOCKS = 172;
inline constexpr int MAX_HELP_LINES = 100;
inline constexpr int TEXT_LINE_LENGTH = 128;

// HELP_LINE(n)(k): line k of the help block of help number n (128 characters);
// HELP_LINES_NB(n): the number of lines of block n.
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, MAX_HELP_LINES>, NB_HELP_BLOCKS> HELP_LINE;
inline MATH_MODULE::OneBased<int, NB_HELP_BLOCKS> HELP_LINES_NB{};

// CIF_TITLE_LINE(k): line k of the comment box that the CIF writers put at the top of the
// program's CIF files (128 characters). Filled at start-up and by every DEF_CIF_FILE_TITLE.
inline MATH_MODULE::OneBased<std::string, 10> CIF_TITLE_LINE;

// The title box: text form (banner lines 2-25), HTML form (guide lines 2-26) and LaTeX form
// (lines 1-15, each ending in a LaTeX line break); TXT_SEP_LINE is the full-width star rule.
inline MATH_MODULE::OneBased<std::string, 26> TITLE_LINE;
inline MATH_MODULE::OneBased<std::string, 26> HTML_TITLE_LINE;
inline MATH_MODULE::OneBased<std::string, 15> LTX_TITLE_LINE;
inline std::string TXT_SEP_LINE;

// The introduction text, 66 lines; its numbering is fixed because the guides mark it up
// by line number.
inline MATH_MODULE::OneBased<std::string, 66> HEADER_LINE;

// Fills HELP_LINE and HELP_LINES_NB for the 172 help blocks.
void DEF_KEYWORDS_LINES();

// Each fills every line of its tables again; any number of calls give the same lines.
void DEF_TITLE_LINES();
void DEF_CIF_FILE_TITLE();
void DEF_HEADER_LINES();

}  // namespace TEXT_MODULE
