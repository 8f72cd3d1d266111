// TEXT_MODULE: the built-in texts of the program: the help block of every keyword under
// its help number, the title box in text, HTML and LaTeX form, the comment box at the top of
// the program's CIF files and the introduction text. The texts themselves live in the unit's
// folder (src/text_mod/), so that a change to them rebuilds only their own files.
//
// Built-in texts: the keyword help blocks (data files by help-number range), the title box in text,
// HTML and LaTeX form, the CIF comment box, the introduction text, and their identity placeholders,
// the command-line argument help, the framed-line writers and the banner writer
// `WRITE_MIRVANTE_TEXT`, the HFIX reference text, the help number of a keyword (`help_number`).
#pragma once

#include <string>
#include <string_view>

#include "src/math_mod.h"

namespace TEXT_MODULE {

inline constexpr int NB_HELP_BLOCKS = 172;
inline constexpr int MAX_HELP_LINES = 100;
inline constexpr int TEXT_LINE_LENGTH = 128;
inline constexpr int NB_CLA_BLOCKS = 20;
inline constexpr int MAX_CLA_LINES = 25;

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

// CLA_LINE(b)(k): line k of the help block of command-line argument b (128 characters), line 1
// its heading "   > NAME :"; CLA_LINES_NB(b): the number of lines of block b. Filled only by
// DEF_COMMAND_LINE_ARGUMENTS, which every reader calls right before it reads them.
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, MAX_CLA_LINES>, NB_CLA_BLOCKS> CLA_LINE;
inline MATH_MODULE::OneBased<int, NB_CLA_BLOCKS> CLA_LINES_NB{};

// Writes lines 1 to the count of every argument block again; the lines past the counts are
// left alone.
void DEF_COMMAND_LINE_ARGUMENTS();

// One line of the framed text box through IO_MODULE::WRITE_INFO: the text (its significant
// length, leading blanks included) centred in the 63-character interior between two frame
// characters INPUT_CAR, behind four blanks. A text of 61 characters or more loses its leading
// blanks and is framed without fill, however long.
void CENTER_TXT_LINE(std::string_view text, std::string_view INPUT_CAR);
// The framing step: four blanks, INPUT_CAR, the text and blanks up to 63 characters,
// INPUT_CAR; a text of 63 characters or more goes without its leading blanks and without fill.
void WRITE_TXT_LINE(std::string_view text, std::string_view INPUT_CAR);

// Writes the 35 lines of the SHELXL HFIX reference text through IO_MODULE::WRITE_INFO.
void SHELXL_HFIX();

// Fills HELP_LINE and HELP_LINES_NB for the 172 help blocks.
void DEF_KEYWORDS_LINES();

// Each fills every line of its tables again; any number of calls give the same lines.
void DEF_TITLE_LINES();
void DEF_CIF_FILE_TITLE();
void DEF_HEADER_LINES();

}  // namespace TEXT_MODULE

// Help number of a keyword: the position (1 to 172) of its name in HELP_STRING, compared
// without trailing blanks; 0 when the name is not in the table.
int help_number(std::string_view keyword);

// Writes the text as one part of a framed banner through IO_MODULE::WRITE_INFO. INPUT_CAR, the
// part code: "0" a whole one-line banner, "1" its first line, "2" a middle line, "3" its last
// line; any other code writes nothing. The frame is the dotted line (4 blanks and 65 ".");
// the text, trimmed, is centred between two "." marks by CENTER_TXT_LINE.
//   "0": empty line, dotted line, framed empty line, framed text, dotted line, empty line;
//   "1": empty line, dotted line, framed empty line, framed text;
//   "2": framed text;
//   "3": framed text, dotted line, empty line.
void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view INPUT_CAR);  // (Code: text_mod/text_lines.cpp.)
