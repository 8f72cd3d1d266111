#include "src/macros/strings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace STRINGS_MODULE {

namespace {

constexpr std::size_t npos = std::string_view::npos;

template <class C>
constexpr C blank_of() {
    return static_cast<C>(' ');
}

template <class C>
std::size_t trimmed_length(std::basic_string_view<C> s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == blank_of<C>()) --n;
    return n;
}

// One change applied at every match: `del` characters taken out at the match and `ins` put in
// their place.
template <class C>
struct Edit {
    std::size_t del = 0;
    std::basic_string_view<C> ins;
    // The next search starts right after the inserted text (each occurrence changed once);
    // otherwise it starts again from the beginning of the text.
    bool skip_inserted = false;
    // A match that starts in the trailing blanks ends the loop.
    bool stop_in_trailing_blanks = true;
};

// Repeats "find the first occurrence of the searched text s (full length, ls >= 1), change
// it" on the fixed-length text until no occurrence is left, and returns the text.
//
// The text is never shifted in place. The current text is out + src[i, i + L - |out|): out
// holds its changed beginning, src the untouched rest of the original text followed by
// blanks (the blanks that enter at the right), and everything of src from `cut` on has been
// pushed past the end and so reads as blanks. A search that would start again at position 1
// starts instead ls - 1 characters before the last change point: the text before that point
// is unchanged and held no occurrence, so only an occurrence that overlaps the change point
// can be new. Matches across the junction of out and src are looked for in a small window.
template <class C>
std::basic_string<C> edit_occurrences(std::basic_string_view<C> text, std::basic_string_view<C> s, const Edit<C>& e) {
    using String = std::basic_string<C>;
    using View = std::basic_string_view<C>;
    const C blank = blank_of<C>();
    const std::size_t L = text.size();
    const std::size_t ls = s.size();

    String src(text);
    String out;
    out.reserve(L);
    String window;
    String tail;
    std::size_t i = 0;     // start of the current text's src part
    std::size_t r = 0;     // the next search starts at this position of the current text
    std::size_t cut = L;   // src from here on has been pushed out and reads as blanks
    std::size_t nb = 0;    // first non-blank of src at or after the last position asked for
    std::size_t floor = 0; // searches never go back before a passed-over occurrence

    // Character k of the current text (k < L).
    auto at = [&](std::size_t k) { return k < out.size() ? out[k] : src[i + (k - out.size())]; };

    // True when src[x, end) holds a non-blank; x never decreases from call to call.
    auto src_nonblank = [&](std::size_t x, std::size_t end) {
        nb = std::max(nb, x);
        while (nb < L && src[nb] == blank) ++nb;
        return nb < std::min(end, L);
    };

    for (;;) {
        const std::size_t avail = L - out.size();
        const std::size_t send = i + avail;
        if (src.size() < send) src.resize(send, blank);

        // The first occurrence at or after r: first those that start in out (they may run
        // into src), then those that lie wholly in src.
        std::size_t q = npos;
        if (r < out.size()) {
            window.assign(out, r, npos);
            window.append(src, i, std::min(avail, ls - 1));
            const std::size_t k = window.find(s);
            if (k != npos) q = r + k;
        }
        if (q == npos) {
            const std::size_t from = i + (r > out.size() ? r - out.size() : 0);
            if (from + ls <= send) {
                const std::size_t k = View(src).substr(from, send - from).find(s);
                if (k != npos) q = out.size() + (from + k - i);
            }
        }
        if (q == npos) break;

        if (e.stop_in_trailing_blanks) {
            bool nonblank = false;
            for (std::size_t k = q; k < out.size() && !nonblank; ++k) nonblank = out[k] != blank;
            if (!nonblank) nonblank = src_nonblank(i + (q > out.size() ? q - out.size() : 0), send);
            if (!nonblank) break;
        }

        // A change that would leave the text as it was ("a " by "a": the searched text ends in
        // blanks that the replacement does not take) would be made again and again for ever:
        // that occurrence is passed over and the search goes on after it.
        if (!e.skip_inserted && e.ins.size() >= e.del) {
            bool same = true;
            for (std::size_t k = 0; q + k < L && same; ++k) {
                if (k == e.ins.size() && e.ins.size() == e.del) break;  // the rest is untouched
                const std::size_t old_k = q + e.del + (k - std::min(k, e.ins.size()));
                const C next = k < e.ins.size() ? e.ins[k] : (old_k < L ? at(old_k) : blank);
                same = at(q + k) == next;
            }
            if (same) {
                floor = q + e.ins.size();
                r = floor;
                continue;
            }
        }

        // Apply the change at q.
        if (q > out.size()) {
            const std::size_t n = q - out.size();
            out.append(src, i, n);
            i += n;
        }
        tail.assign(out, q, npos);
        out.resize(q);
        const std::size_t from_tail = std::min(e.del, tail.size());
        tail.erase(0, from_tail);
        i += e.del - from_tail;
        out.append(e.ins);
        out.append(tail);
        r = e.skip_inserted ? q + e.ins.size() : std::max(floor, q + 1 >= ls ? q + 1 - ls : 0);
        if (out.size() > L) out.resize(L);

        // What now lies past the end of the text is cut off for good.
        const std::size_t new_cut = i + (L - out.size());
        if (new_cut < cut) {
            for (std::size_t k = new_cut; k < std::min(cut, src.size()); ++k) src[k] = blank;
            cut = new_cut;
        }
    }
    const std::size_t avail = L - out.size();
    if (src.size() < i + avail) src.resize(i + avail, blank);
    out.append(src, i, avail);
    return out;
}

template <class C>
std::basic_string<C> replace_car(std::basic_string_view<C> text, std::basic_string_view<C> searched,
                                 std::basic_string_view<C> replacement) {
    const std::size_t wo = trimmed_length(searched);
    const std::size_t wn = trimmed_length(replacement);
    if (wo == 0 && wn == 0) {
        // Blank for blank: each match loses one character. An empty searched text matches at
        // position 1 until the text is blank.
        if (searched.empty()) return std::basic_string<C>(text.size(), blank_of<C>());
        return edit_occurrences<C>(text, searched, Edit<C>{1, {}, false, true});
    }
    if (wo == 0) return std::basic_string<C>(text);
    const bool contains = replacement.find(searched) != npos;
    return edit_occurrences<C>(text, searched, Edit<C>{wo, replacement, contains, true});
}

std::u16string widen(std::string_view s) {
    std::u16string w(s.size(), u' ');
    for (std::size_t k = 0; k < s.size(); ++k) w[k] = static_cast<unsigned char>(s[k]);
    return w;
}

std::string narrow(std::u16string_view w) {
    std::string s(w.size(), ' ');
    for (std::size_t k = 0; k < w.size(); ++k) s[k] = static_cast<char>(static_cast<unsigned char>(w[k]));
    return s;
}

bool is_letter(char c) {
    return std::find(ALPHABET_MIN.begin(), ALPHABET_MIN.end(), c) != ALPHABET_MIN.end() ||
           std::find(ALPHABET_MAJ.begin(), ALPHABET_MAJ.end(), c) != ALPHABET_MAJ.end();
}

bool is_letter_or_label(char c) {
    return is_letter(c) || std::find(ALPHA.begin(), ALPHA.end(), c) != ALPHA.end();
}

bool is_numeric(char c) { return std::find(NUMERIC.begin(), NUMERIC.end(), c) != NUMERIC.end(); }

bool is_hexa(char c) { return std::find(HEXA_CAR.begin(), HEXA_CAR.end(), c) != HEXA_CAR.end(); }

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True when the value can stand between two `quote` characters in a CIF: no quote inside is
// followed by white space, and the value does not end with one (that would read as the
// closing quote followed by a stray one).
bool carried_by(std::string_view value, char quote) {
    for (std::size_t k = 0; k < value.size(); ++k)
        if (value[k] == quote && (k + 1 == value.size() || is_white(value[k + 1]))) return false;
    return true;
}

// The quoted value in the field: padded to the field's length, lengthened when it does not fit.
void put_in_field(std::string& text, const std::string& quoted) {
    text = quoted.size() <= text.size() ? base::pad(quoted, text.size()) : quoted;
}

}  // namespace

// ---- Case, search and replace -------------------------------------------------------------

std::string U_CASE(std::string_view text) { return base::to_upper(text); }

std::string L_CASE(std::string_view text) { return base::to_lower(text); }

std::string REMOVE_STRING(std::string_view text, std::string_view searched) {
    if (searched.empty()) return std::string(text.size(), ' ');
    const std::size_t w = std::max<std::size_t>(1, trimmed_length(searched));
    return edit_occurrences<char>(text, searched, Edit<char>{w, {}, false, true});
}

std::string CLEAR_STRING(std::string_view text, std::string_view searched) {
    if (base::index(text, searched) > 0) return std::string(text.size(), ' ');
    return std::string(text);
}

std::string REPLACE_CAR(std::string_view text, std::string_view searched, std::string_view replacement) {
    return replace_car<char>(text, searched, replacement);
}

std::string REPLACE_STRING(std::string_view text, std::string_view searched, std::string_view replacement) {
    if (base::is_blank(text) || base::index(text, searched) == 0) return std::string(text);
    const std::string_view wanted = base::trim_view(replacement);
    const bool shares = std::any_of(wanted.begin(), wanted.end(),
                                    [&](char c) { return searched.find(c) != npos; });
    if (!shares) return REPLACE_CAR(text, searched, replacement);

    // Two passes through a marker that occurs in neither the text nor the replacement, so that
    // no inserted character is searched again.
    bool used[256] = {};
    for (char c : text) used[static_cast<unsigned char>(c)] = true;
    for (char c : replacement) used[static_cast<unsigned char>(c)] = true;
    int marker = -1;
    if (!used[static_cast<unsigned char>('/')]) {
        marker = '/';
    } else if (!used[static_cast<unsigned char>('!')]) {
        marker = '!';
    } else {
        for (int byte = 0; byte < 256 && marker < 0; ++byte)
            if (byte != ' ' && !used[byte]) marker = byte;
    }
    if (marker >= 0) {
        const char m = static_cast<char>(marker);
        const std::string_view mv(&m, 1);
        return REPLACE_CAR(REPLACE_CAR(text, searched, mv), mv, replacement);
    }
    // Every byte value occurs: the marker is a code outside the byte range.
    const std::u16string t = widen(text), s = widen(searched), rep = widen(replacement);
    const char16_t m = 0x100;
    const std::u16string_view mv(&m, 1);
    const std::u16string pass1 = replace_car<char16_t>(t, s, mv);
    return narrow(replace_car<char16_t>(pass1, mv, rep));
}

std::string MODIF_STRING_REPLACE(std::string_view text, std::string_view searched, std::string_view replacement) {
    const std::size_t wo = trimmed_length(searched);
    if (wo == 0) return std::string(text);
    const std::string_view ins = base::trim_view(replacement);
    const bool contains = ins.find(searched) != npos;
    return edit_occurrences<char>(text, searched, Edit<char>{wo, ins, contains, false});
}

std::string FULL_STRING(std::string_view text) { return REPLACE_CAR(REPLACE_CAR(text, "_", ""), " ", ""); }

void TEST_CARACTERE(std::string_view text, std::string_view car, bool& found) {
    found = base::trim_view(text).find(base::char_at(car, 1)) != npos;
}

void GET_CARACTERES_NUMBER(std::string_view text, std::string_view searched, int& count) {
    count = 0;
    const std::size_t ws = trimmed_length(searched);
    if (ws == 0) return;
    const std::size_t work = CARACTERES_NUMBER_WORK_LENGTH;
    const std::size_t ls = searched.size();
    // After a match at o + k the work text restarts at its trimmed end, with blanks entering at
    // the right: the same as searching on from there in the text followed by blanks, within a
    // window of the work text's length. A match holds a non-blank character, so it starts
    // before the end of the text, and ls - ws blanks after the text are enough.
    std::string padded(text.substr(0, std::min(text.size(), work)));
    padded.append(ls - ws, ' ');
    const std::string_view v(padded);
    std::size_t o = 0;
    for (;;) {
        const std::size_t j = v.find(searched, o);
        if (j == npos || j + ls > o + work) return;
        ++count;
        o = j + ws;
    }
}

// ---- Quotes and separators ----------------------------------------------------------------

void CHECK_QUOTES(std::string& text) {
    const int n = base::len_trim(text);
    if (n == 0) {
        put_in_field(text, "''");
        return;
    }
    const std::string_view v = std::string_view(text).substr(0, static_cast<std::size_t>(n));
    std::string value;
    const char first = v.front();
    if (n >= 2 && (first == '\'' || first == '"') && v.back() == first) {
        value = std::string(v.substr(1, v.size() - 2));
        if (carried_by(value, first)) return;  // already quoted
    } else if (n == 1 && (first == '\'' || first == '"')) {
        value = std::string(v);  // a lone quote is the value itself
    } else {
        // A quote at either end stands for the missing delimiter.
        std::string_view inner = v;
        if (inner.front() == '\'') inner.remove_prefix(1);
        if (!inner.empty() && inner.back() == '\'') inner.remove_suffix(1);
        value = std::string(inner);
    }
    if (carried_by(value, '\'')) {
        put_in_field(text, "'" + value + "'");
    } else if (carried_by(value, '"')) {
        put_in_field(text, "\"" + value + "\"");
    } else {
        // A text field: its delimiters stand at the start of their own lines.
        put_in_field(text, "\n;" + value + "\n;");
    }
}

void REMOVE_QUOTES(std::string& text) {
    for (const char quote : {'\'', '"'}) {
        const std::size_t a = text.find(quote);
        const std::size_t b = text.rfind(quote);
        if (a != npos && a < b) {
            text = base::pad(std::string_view(text).substr(a + 1, b - a - 1), text.size());
            return;
        }
    }
}

void INSERT_SEPARATORS(std::string& text, std::string_view separator) {
    const std::size_t width = LINE_WITH_SEP_LENGTH;
    const std::string field = base::pad(text, width);
    const std::string_view chars = base::trim_view(field);
    std::string line;
    if (base::is_blank(separator)) {
        for (std::size_t k = 0; k < chars.size() && line.size() < width; ++k) {
            if (k > 0) line.append(separator);
            line.push_back(chars[k]);
        }
        text = base::pad(line, width);
        return;
    }
    // Each step appends a character and the separator to the line up to its last non-blank
    // character, cut to the line's length; the last character of the line is then dropped.
    for (const char c : chars) {
        line.resize(static_cast<std::size_t>(base::len_trim(line)));
        line.push_back(c);
        line.append(separator);
        if (line.size() > width) line.resize(width);
    }
    const int m = base::len_trim(line);
    text = base::pad(base::substr(line, 1, m - 1), width);
}

void INSERT_SPACE(std::string_view text) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "INSERT_BLANK");
    std::string line;
    for (const char c : base::trim_view(text)) {
        line.push_back(c);
        line.push_back(' ');
    }
    NEW_ARG_LINE = base::pad(line, NEW_ARG_LINE_LENGTH);
}

// ---- Character classes --------------------------------------------------------------------

void CHECK_CHARACTER(std::string_view car, bool& alpha_or_label, bool& numeric) {
    const char c = base::char_at(car, 1);
    alpha_or_label = false;
    numeric = false;
    if (is_letter_or_label(c)) {
        alpha_or_label = true;
        return;
    }
    numeric = is_numeric(c);
}

void CHECK_CHARACTER_ALPHA(std::string_view car, bool& alpha) { alpha = is_letter(base::char_at(car, 1)); }

void CHECK_CHARACTER_ALPHA_ALL(std::string_view text, bool& alpha) {
    alpha = false;
    for (const char c : base::trim_view(text)) {
        alpha = is_letter(c);
        if (!alpha) return;
    }
}

std::string STRING_LABEL(std::string_view text) {
    const std::string_view t = base::trim_view(text);
    std::size_t k = 0;
    while (k < t.size() && is_letter_or_label(t[k])) ++k;
    return base::pad(t.substr(0, k), text.size());
}

void VERIF_HEXA_CAR(std::string_view text, bool& hexa) {
    hexa = false;
    const std::string_view t = base::trim_view(text);
    if (t.empty()) return;
    for (const char c : t)
        if (!is_hexa(c)) return;
    hexa = true;
}

std::string VERBATIM_SAFE(std::string_view text) {
    constexpr std::string_view closing = "\\end{verbatim}";
    std::string safe;
    for (std::size_t at = 0;;) {
        const std::size_t hit = text.find(closing, at);
        if (hit == std::string_view::npos) {
            safe.append(text.substr(at));
            break;
        }
        safe.append(text.substr(at, hit - at)).append("\\end {verbatim}");
        at = hit + closing.size();
    }
    return safe;
}

}  // namespace STRINGS_MODULE

void CREATE_VAL_ESD_STRING(float value, float esd, int n, std::string& VAL_ESD_STRING) {
    if (n < 0 || n > 5) return;
    std::string field;
    if (n == 0) field = std::fabs(value) < 1e11f ? base::fmt_I(static_cast<long long>(value), 12) : std::string(12, '*');
    else field = base::fmt_F_whole(value, 12, n, base::NumberLayout::free);
    // The uncertainty as fixed-point output writes it (n = 0: truncated), without its point
    // and leading zeros, every digit kept; a negative one has no digits to show.
    std::string digits;
    if (esd >= 0.0f) {
        const double u = n == 0 ? std::trunc(static_cast<double>(esd)) : static_cast<double>(esd);
        for (char ch : base::strip(base::fmt_F(u, 60, n)))
            if (ch != '.' && !(digits.empty() && ch == '0')) digits += ch;
    }
    std::string text = field;
    if (!digits.empty()) text += "(" + digits + ")";
    VAL_ESD_STRING = base::pad(text, 64);
}

std::string VALUE_WITH_SU_TEXT(float value, float su, int min_decimals) {
    int decimals = std::clamp(min_decimals, 0, 5);
    const auto in_last_digits = [su](int d) { return su * std::pow(10.0f, static_cast<float>(d)); };
    while (su > 0.0f && decimals < 5 && in_last_digits(decimals) < 1.95f) ++decimals;
    if (decimals > 0 || !(su > 0.0f)) {
        std::string text;
        CREATE_VAL_ESD_STRING(value, su > 0.0f ? su : -1.0f, std::max(decimals, 1), text);
        return base::trim(text);
    }
    // Whole units: both rounded, where the fixed-point field of no decimals would truncate.
    return base::fmt_I(base::nint(value), 12) + "(" + std::to_string(base::nint(su)) + ")";
}
