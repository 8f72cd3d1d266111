// STRINGS_MODULE: the system's text utilities: case, search and replace, occurrence counts,
// CIF quoting, separators, character classes, element part of a label, hexadecimal test; and
// the value(uncertainty) text of a number.
//
// Texts are fixed-length blank-padded fields. Every function returns a text exactly as long as
// its first argument: what a change pushes past that length is cut at the right, and freed
// positions are filled with blanks. Callers pass fields with their padding, because the
// results depend on it: a searched text is matched at its full length, trailing blanks
// included (a 4-character "Na  " matches only where "Na" is followed by two blanks), while a
// match takes out only the searched text's trimmed length. Matching is byte-wise and
// case-sensitive; only "A"-"Z" and "a"-"z" have a case. Positions are 1-based.
//
// The search-and-replace loops are built to cost one pass over the text: after a change the
// text before the change point is unchanged and held no occurrence, so the search resumes just
// before the change point instead of at position 1, and the text is assembled once rather than
// shifted at every change. The results are exactly those of searching again from position 1.
//
// Choices at edges where the callers do not go, and mended edges:
// - A blank or empty searched text: REMOVE_STRING takes out one character per match (every
//   blank before the last non-blank one; an empty searched text matches at position 1, so the
//   text becomes blank); REPLACE_CAR with a blank replacement does the same, with a non-blank
//   replacement it returns the text unchanged; MODIF_STRING_REPLACE returns the text unchanged;
//   GET_CARACTERES_NUMBER counts 0.
// - REPLACE_CAR and MODIF_STRING_REPLACE pass over an occurrence whose change would leave the
//   text as it was (a searched text "b " replaced by "b": its trailing blank stays, so the same
//   occurrence would be changed again for ever); the search goes on after it.
// - REPLACE_STRING replaces in two passes through a one-character marker when the replacement
//   shares a character with the searched text. The marker is a character that occurs neither in
//   the text nor in the replacement ("/" or "!" whenever one of them is free); when every byte
//   value occurs, a marker outside the byte range is used. Each occurrence present in the text
//   is replaced exactly once in every case.
// - CHECK_QUOTES keeps every value valid in a CIF (a quote followed by a blank would end a
//   quoted value early): a value that single quotes cannot carry is put between double quotes,
//   and one that neither can carry becomes a text field, a line end, ";", the value, a line
//   end and ";". A lone quote is such a value. A blank text becomes "''" (an empty value). When
//   the quoted value does not fit its field the text is lengthened: a closing delimiter is never
//   cut off.
// - INSERT_SEPARATORS with a blank or empty separator puts the separator, at its full length,
//   between the characters (a blank separator is not absorbed by the trimming).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace STRINGS_MODULE {

// ---- Character classes --------------------------------------------------------------------
// CHECK_CHARACTER uses the first four tables, CHECK_CHARACTER_ALPHA the first two and
// VERIF_HEXA_CAR the last. "e" and "E" are letters, not numeric characters.
inline constexpr std::array<char, 26> ALPHABET_MIN = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
inline constexpr std::array<char, 26> ALPHABET_MAJ = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};
inline constexpr std::array<char, 12> ALPHA = {',', '!', '?', '#', ';', '_', '(', ')', '[', ']', '/', '\\'};
inline constexpr std::array<char, 13> NUMERIC = {'.', '-', '+', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
inline constexpr std::array<char, 22> HEXA_CAR = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'a', 'b', 'c', 'd', 'e', 'f'};

// Length of the work text in which GET_CARACTERES_NUMBER counts: a longer text is cut.
inline constexpr int CARACTERES_NUMBER_WORK_LENGTH = 65536;
// Length of the work line of INSERT_SEPARATORS and of its text argument.
inline constexpr int LINE_WITH_SEP_LENGTH = 64;
// Length of NEW_ARG_LINE.
inline constexpr int NEW_ARG_LINE_LENGTH = 256;

// Receives the result of INSERT_SPACE (256 characters).
inline std::string NEW_ARG_LINE(NEW_ARG_LINE_LENGTH, ' ');

// ---- Case, search and replace -------------------------------------------------------------

// The text with "a"-"z" turned into "A"-"Z"; every other byte unchanged.
std::string U_CASE(std::string_view text);
// The text with "A"-"Z" turned into "a"-"z".
std::string L_CASE(std::string_view text);
// Every occurrence of the searched text taken out (its trimmed length, at least 1 character),
// again and again until none is left before the trailing blanks: an occurrence formed by a
// removal is removed too ("ab" out of "aabb" leaves a blank text).
std::string REMOVE_STRING(std::string_view text, std::string_view searched);
// All blanks when the searched text occurs in the text, else the text.
std::string CLEAR_STRING(std::string_view text, std::string_view searched);
// Every occurrence replaced by the replacement at its full length, trailing blanks included;
// occurrences formed by a change are changed too, except when the replacement contains the
// searched text: each occurrence is then replaced once ("x" by "x1" in "x y z" gives
// "x1 y z"). Matches lying in the trailing blanks are not replaced.
std::string REPLACE_CAR(std::string_view text, std::string_view searched, std::string_view replacement);
// Each occurrence present in the text replaced exactly once, also when the replacement shares
// characters with the searched text (the LaTeX escapes "_" -> "\_", "\" -> "\bs "). A blank
// text, or one without the searched text, is returned unchanged.
std::string REPLACE_STRING(std::string_view text, std::string_view searched, std::string_view replacement);
// Every occurrence replaced by the replacement without its trailing blanks (leading blanks
// kept); each occurrence once when that replacement contains the searched text.
std::string MODIF_STRING_REPLACE(std::string_view text, std::string_view searched, std::string_view replacement);
// The text with all underscores and blanks taken out, packed to the left: the settings keys
// " Log_File = 1" and "logfile=1" compare equal after FULL_STRING and L_CASE.
std::string FULL_STRING(std::string_view text);
// found: the one character (the first of car) occurs in the text up to its trimmed length, so a
// blank is found only before or between non-blank characters.
void TEST_CARACTERE(std::string_view text, std::string_view car, bool& found);
// count: number of non-overlapping occurrences of the searched text in the text cut or padded
// to 65,536 characters; the scan goes on after each match's trimmed length, so a match may run
// into the blanks that follow the work text.
void GET_CARACTERES_NUMBER(std::string_view text, std::string_view searched, int& count);

// ---- Quotes and separators ----------------------------------------------------------------

// The text quoted with single quotes for a CIF, unless it is already quoted: its first
// character and its last non-blank character are both "'" or both the double quote (one lone
// quote is not a quoted value). A quote at either end of an unquoted value merges with the
// added one ("'abc" and "abc'" give "'abc'"); a blank first character makes the value unquoted
// ("  'x'" gives "'  'x'"). Values that single quotes cannot carry: see the choices above.
void CHECK_QUOTES(std::string& text);
// The line as it may stand inside a LaTeX verbatim block: a "\end{verbatim}" within it would
// close the block early, so it becomes "\end {verbatim}". Unlike the fields above, the text
// may grow.
std::string VERBATIM_SAFE(std::string_view text);
// The text between its outermost single quotes, else between its outermost double quotes,
// left-aligned in the field; unchanged when neither pair exists ("it's" stays).
void REMOVE_QUOTES(std::string& text);
// The characters of the text (at most 32 reach the 64-character work line) with the separator
// between them: "CHO" with "_" gives "C_H_O". The text becomes a 64-character field.
void INSERT_SEPARATORS(std::string& text, std::string_view separator);
// NEW_ARG_LINE: each character of the trimmed text followed by one blank, cut at 256.
void INSERT_SPACE(std::string_view text);

// ---- Character classes --------------------------------------------------------------------
// The one-character arguments are texts of which the first character is examined (an empty
// text counts as a blank).

// alpha_or_label: a letter or one of ALPHA; else numeric: one of NUMERIC. Never both.
void CHECK_CHARACTER(std::string_view car, bool& alpha_or_label, bool& numeric);
// alpha: a letter "a"-"z" or "A"-"Z".
void CHECK_CHARACTER_ALPHA(std::string_view car, bool& alpha);
// alpha: the text is not blank and all letters up to its trimmed length.
void CHECK_CHARACTER_ALPHA_ALL(std::string_view text, bool& alpha);
// The leading run of letters and ALPHA characters, as long as the text ("Fe12" gives "Fe",
// "H(2)" gives "H(", "1C" a blank text).
std::string STRING_LABEL(std::string_view text);
// hexa: the text is not blank and all hexadecimal digits up to its trimmed length.
void VERIF_HEXA_CAR(std::string_view text, bool& hexa);

}  // namespace STRINGS_MODULE

// Value with its uncertainty in units of the last decimal: the value with n decimals
// (0 to 5; 0: truncated to an integer) right-aligned in 12 characters, followed at once by
// "(", the uncertainty digits and ")" unless they are 0, blank-padded to 64 characters
// (5.4321, 0.0012, 4 gives six blanks and "5.4321(12)"). The digits are the uncertainty as
// written with n decimals, without its point (n = 0: truncated), every digit kept. A negative
// uncertainty gives the value alone. Another n leaves the text as it was.
void CREATE_VAL_ESD_STRING(float value, float esd, int n, std::string& VAL_ESD_STRING);

// A value with its uncertainty as crystallographers write it: as many decimals (from
// min_decimals to 5) as bring the uncertainty to one digit from 2 to 9 or to two digits from 10
// to 19 (1.95 or more in units of the last decimal), value and uncertainty rounded to them; the
// value right-aligned in 12 characters, no trailing blanks (64.3524, 0.0371 gives "64.35(4)",
// 3244.33, 3.8 gives "3244(4)"). An uncertainty that is not above 0 is not written: the value
// alone, with min_decimals decimals (at least one).
std::string VALUE_WITH_SU_TEXT(float value, float su, int min_decimals = 0);
