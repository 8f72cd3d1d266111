// Fixed-length text helpers.
//
// The system's texts are blank-padded fields of a declared length. Where that length is
// observable, callers apply it with these helpers; elsewhere they hold trimmed text.
// Only the blank (code 32) counts as blank; only ASCII letters have a case.
// Positions are 1-based, 0 meaning "not found".
//
// Fixed-length text helpers, 1-based positions.
#pragma once

#include <string>
#include <string_view>

namespace base {

// Position of the last character that is not a blank; 0 for an empty or blank text.
int len_trim(std::string_view s);
// The text without its trailing blanks.
std::string_view trim_view(std::string_view s);
std::string trim(std::string_view s);
// The text without leading and trailing blanks.
std::string strip(std::string_view s);
// The text without its leading blanks (where a line's text begins).
std::string_view left_trim_view(std::string_view s);
// The text cut or blank-padded to exactly n characters (assignment to a field of length n).
std::string pad(std::string_view s, std::size_t n);
// The text cut to at most n characters (never padded).
std::string cut(std::string_view s, std::size_t n);
// Leading blanks moved to the end; the length is kept.
std::string adjustl(std::string_view s);
// Trailing blanks moved to the front; the length is kept.
std::string adjustr(std::string_view s);
// Fortran INDEX: 1-based position of the first (or last, when back) occurrence of sub in s,
// sub matched at its full length (trailing blanks included). An empty sub matches at 1
// (at len(s)+1 when back); a sub longer than s never matches.
int index(std::string_view s, std::string_view sub, bool back = false);
// Fortran SCAN: position of the first (last) character of s that is in set; 0 if none.
int scan(std::string_view s, std::string_view set, bool back = false);
// Fortran VERIFY: position of the first (last) character of s that is not in set; 0 if none.
int verify(std::string_view s, std::string_view set, bool back = false);
// Fortran substring s(from:to), 1-based and inclusive. Positions outside the text are clamped;
// to < from gives an empty text (so a prefix up to position 0 is empty).
std::string substr(std::string_view s, int from, int to);
// s(from:), 1-based; empty when from is beyond the end.
std::string substr_from(std::string_view s, int from);
// Character at 1-based position i, or a blank when i is outside the text (a blank-padded field).
char char_at(std::string_view s, int i);

char upper(char c);
char lower(char c);
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

// True when the text holds no character other than blanks.
bool is_blank(std::string_view s);
// Equality that ignores trailing blanks (Fortran text comparison); case-sensitive.
bool equal_trim(std::string_view a, std::string_view b);
// Equality that ignores trailing blanks and the case of ASCII letters.
bool iequal_trim(std::string_view a, std::string_view b);
// True when s begins with prefix (case-sensitive).
bool starts_with(std::string_view s, std::string_view prefix);
// n blanks.
std::string blanks(int n);

}  // namespace base
