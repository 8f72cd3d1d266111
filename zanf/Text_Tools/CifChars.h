// Internal part of Text_Tools (only its CIF readers include it): the character rules of CIF text
// that the token readers and the one scan of a file share, so that a word is cut and a name
// compared the same way on every road.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Text_Tools::cif_chars {

// A blank of CIF text: blank, tab and the line-end characters.
inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The lower case of the byte as the "C" locale the program runs in gives it (a letter A-Z
// folded, any other byte as it is, as an unsigned char), inline: the name searches fold every
// character of every line they look at.
inline int fold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
}

// Whether `s` begins with `prefix`, the case of either not significant (CIF names and reserved
// words have no case).
inline bool starts_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (fold(s[k]) != fold(prefix[k])) return false;
    return true;
}

inline bool equal_ci(std::string_view a, std::string_view b) { return a.size() == b.size() && starts_ci(a, b); }

// The text with its letters A-Z folded to lower case.
inline std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(fold(c));
    return r;
}

}  // namespace Text_Tools::cif_chars
