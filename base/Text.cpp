/*
 * Handles blank-padded text by length and 1-based position. Trimming at the right, blank tests and
 * padded comparisons all rest on one scan for the last non-blank character, and the searches shift
 * a 0-based find result up by one so that 0 can mean none. The view functions return a window into
 * the caller's text, valid only as long as that text; the string functions return a copy.
 */
#include "base/Text.h"

#include <algorithm>
#include <cstring>

namespace base {

int len_trim(std::string_view s) {
    // Fields are mostly blank padding (a report line is 256 characters): eight blanks at a
    // time first.
    static constexpr char eight_blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::size_t n = s.size();
    while (n >= 8 && std::memcmp(s.data() + n - 8, eight_blanks, 8) == 0) n -= 8;
    while (n > 0 && s[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

std::string_view trim_view(std::string_view s) { return s.substr(0, static_cast<std::size_t>(len_trim(s))); }

std::string trim(std::string_view s) { return std::string(trim_view(s)); }

std::string_view left_trim_view(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string strip(std::string_view s) {
    std::string_view t = trim_view(s);
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    return std::string(t.substr(i));
}

std::string pad(std::string_view s, std::size_t n) {
    std::string r(s.substr(0, std::min(n, s.size())));
    // r holds at most n characters by now, so this only adds blanks: "AB" with n = 4 gains two.
    r.resize(n, ' ');
    return r;
}

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

std::string adjustl(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    std::string r(s.substr(i));
    r.append(i, ' ');
    return r;
}

std::string adjustr(std::string_view s) {
    std::size_t t = static_cast<std::size_t>(len_trim(s));
    // For "AB" followed by two blanks, t is 2 and the two blanks go first; a blank text has t = 0
    // and comes back unchanged.
    std::string r(s.size() - t, ' ');
    r.append(s.substr(0, t));
    return r;
}

int index(std::string_view s, std::string_view sub, bool back) {
    if (sub.size() > s.size()) return 0;
    // An empty s with an empty sub reaches this line too and gives 1 in both directions.
    if (sub.empty()) return back ? static_cast<int>(s.size()) + 1 : 1;
    std::size_t p = back ? s.rfind(sub) : s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int scan(std::string_view s, std::string_view set, bool back) {
    std::size_t p = back ? s.find_last_of(set) : s.find_first_of(set);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int verify(std::string_view s, std::string_view set, bool back) {
    // With set "0", "007" gives 3.
    std::size_t p = back ? s.find_last_not_of(set) : s.find_first_not_of(set);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string substr(std::string_view s, int from, int to) {
    if (from < 1) from = 1;
    if (to > static_cast<int>(s.size())) to = static_cast<int>(s.size());
    // Also catches a start past the end: from = 7 on five characters leaves to = 5 and returns
    // here, where the view's substr would throw.
    if (to < from) return std::string();
    return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

std::string substr_from(std::string_view s, int from) { return substr(s, from, static_cast<int>(s.size())); }

char char_at(std::string_view s, int i) {
    if (i < 1 || i > static_cast<int>(s.size())) return ' ';
    return s[static_cast<std::size_t>(i - 1)];
}

// Plain range tests keep the result independent of the locale and leave bytes above 127 alone.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string to_upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upper(c);
    return r;
}

std::string to_lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

bool is_blank(std::string_view s) { return len_trim(s) == 0; }

bool equal_trim(std::string_view a, std::string_view b) { return trim_view(a) == trim_view(b); }

bool iequal_trim(std::string_view a, std::string_view b) {
    std::string_view x = trim_view(a), y = trim_view(b);
    // The loop below indexes y by x's length, so the lengths must agree first.
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (upper(x[i]) != upper(y[i])) return false;
    return true;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A negative n gives an empty text; converted directly it would become a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

}  // namespace base
