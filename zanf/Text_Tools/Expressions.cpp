// Text_Tools: algebraic triplets, setting texts, separators and substring replacement.
#include <algorithm>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/Text_Tools.h"

namespace Text_Tools {

namespace {

constexpr std::string_view ILLEGAL_SYMBOL = " The provided symbol is illegal: ";

// Here k counts from 1, as positions do throughout these functions, so 1 to 3 pick the symbol
// names and 4 the separator of a code text.
char name_of(std::string_view names, int k) { return base::char_at(names, k); }

// Removes blanks inside the text too, so "- x / 2" becomes "-x/2" and a sign or slash can be
// recognised by its place next to a name.
std::string without_blanks(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return r;
}

// Reads one real from the piece; false when it cannot be read.
bool read_real(std::string_view piece, float& v) {
    // The number goes into a local first, so v keeps its old value when the read fails.
    float x = 0.0f;
    if (base::read_free(piece, x) != 0) return false;
    v = x;
    return true;
}

}  // namespace

// Turns a term whose symbol has already been taken out into its number: "2/3" is divided out, "-"
// gives -1 and "+" gives 1. A failure gives 0, which is also a valid value, so callers have to
// look at Err_Text. An error set earlier is not cleared here, which lets a caller read several
// terms and test once.
float Read_Fraction_Value(std::string_view term) {
    const std::string_view t = base::trim_view(term);
    // Nothing is left of a term such as "x" once its name is blanked, and that stands for a factor
    // of 1.
    if (base::is_blank(t)) return 1.0f;
    if (t.size() == 1 && t[0] == '+') return 1.0f;
    if (t.size() == 1 && t[0] == '-') return -1.0f;
    const std::size_t slash = t.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view num_text = t.substr(0, slash);
        const std::string_view den_text = t.substr(slash + 1);
        float num = 0.0f, den = 0.0f;
        if (!read_real(num_text, num)) {
            detail::set_text_error(detail::join({ILLEGAL_SYMBOL, base::strip(num_text)}));
            return 0.0f;
        }
        // A zero denominator is refused like an unreadable one (no infinities in a matrix).
        if (!read_real(den_text, den) || den == 0.0f) {
            detail::set_text_error(detail::join({ILLEGAL_SYMBOL, base::strip(den_text)}));
            return 0.0f;
        }
        // The sign belongs to the numerator: "-3/4" is read as -3 and 4 and gives -0.75.
        return num / den;
    }
    float v = 0.0f;
    if (!read_real(t, v)) {
        detail::set_text_error(detail::join({ILLEGAL_SYMBOL, base::strip(t)}));
        return 0.0f;
    }
    return v;
}

// Fills one matrix row from one component: cuts it into signed terms, finds the symbol in each,
// and reads what remains as its coefficient. Symbols that do not occur get 0, and so does the
// whole row for an empty component. The error state is set on failure but not cleared on entry, so
// that is up to the caller.
void Read_Linear_Expression(std::string_view component, Vec3& coefficients, std::string_view names) {
    const std::string_view comp = base::trim_view(component);
    // The terms begin at the signs outside double-quoted parts; a "+" is dropped, a "-" stays
    // with its term, and a sign in front does not make an empty first term.
    std::vector<int> signs = Locate_Separators(comp, '+');
    const std::vector<int> minus = Locate_Separators(comp, '-');
    signs.insert(signs.end(), minus.begin(), minus.end());
    // The plus and minus positions were collected separately, and the cutting below needs them in
    // ascending order.
    std::sort(signs.begin(), signs.end());
    std::vector<std::string> terms;
    int start = 1;
    for (int p : signs) {
        if (p == 1) continue;
        // For "x-y+1/2" the signs stand at 2 and 4, which gives the terms "x", "-y" and "+1/2".
        terms.push_back(base::substr(comp, start, p - 1));
        start = p;
    }
    terms.push_back(base::substr_from(comp, start));
    for (std::string& t : terms) {
        // With the "+" gone, "+x/2" starts with its name and meets the test for a name in front of
        // a slash; otherwise a lone "+" would be left as numerator.
        if (!t.empty() && t.front() == '+') t.erase(0, 1);
        t = without_blanks(t);
    }

    coefficients = {0.0f, 0.0f, 0.0f};
    bool seen[3] = {false, false, false};
    for (std::string& t : terms) {
        int k = 0, pos = 0;
        // The search follows the order of names, not the order within the term, and stops at the
        // first name found.
        for (int n = 1; n <= 3 && pos == 0; ++n) {
            const char name = name_of(names, n);
            const std::size_t at = t.find(name);
            if (at != std::string::npos) {
                k = n;
                pos = static_cast<int>(at) + 1;
            }
        }
        if (pos == 0) continue;  // a constant term
        // Each symbol may occur in one term only, so "x+y-x" is refused rather than summed.
        // Coefficients already read stay in the row.
        if (seen[k - 1]) {
            detail::set_text_error(detail::join({ILLEGAL_SYMBOL, comp}));
            return;
        }
        seen[k - 1] = true;
        const int len = static_cast<int>(t.size());
        const bool alone_or_over = pos == 1 && (len == 1 || base::char_at(t, 2) == '/');
        const bool minus_over = pos > 1 && base::char_at(t, pos - 1) == '-' && base::char_at(t, pos + 1) == '/';
        // A name directly before a slash has an implied numerator of 1: "x/2" becomes "1/2" and
        // "-x/2" becomes "-1/2". Elsewhere the name is just blanked: "2x/3" leaves "2/3", "1/2x"
        // leaves "1/2", and "-y" leaves "-", which Read_Fraction_Value takes as -1.
        t[static_cast<std::size_t>(pos - 1)] = (alone_or_over || minus_over) ? '1' : ' ';
        coefficients[static_cast<std::size_t>(k - 1)] = Read_Fraction_Value(without_blanks(t));
    }
}

// Component i fills row i of the matrix. The error state is cleared once, before the three rows,
// so Err_Text afterwards tells whether any of them failed. A bad row does not stop the later ones,
// and the matrix is written even then.
void Read_Expression_Triplet(std::string_view triplet, Mat3& matrix, std::string_view names) {
    Clear_Text_Error();
    const int c1 = base::index(triplet, ",");
    // This is the last comma, so any commas beyond two end up in the middle part.
    const int c2 = base::index(triplet, ",", true);
    const std::string parts[3] = {
        without_blanks(base::substr(triplet, 1, c1 - 1)),
        without_blanks(base::substr(triplet, c1 + 1, c2 - 1)),
        without_blanks(base::substr_from(triplet, c2 + 1)),
    };
    for (std::size_t i = 0; i < 3; ++i) Read_Linear_Expression(parts[i], matrix[i], names);
}

// Reads a matrix triplet and an origin in either order, split by the fourth character of codes;
// the first three are the symbol names. The setting is lower-cased before the search, so letters
// in codes must be lower case to match.
void Read_Setting_Text(std::string_view setting, Mat3& matrix, Vec3& origin, std::string_view codes) {
    Clear_Text_Error();
    const std::string names = {name_of(codes, 1), name_of(codes, 2), name_of(codes, 3)};
    const char separator = name_of(codes, 4);

    std::string work(setting);
    const std::size_t open = work.find('(');
    if (open != std::string::npos) work[open] = ' ';
    const std::size_t close = work.find(')');
    if (close != std::string::npos) work[close] = ' ';
    work = base::trim(base::adjustl(base::to_lower(work)));

    const std::size_t sep = work.find(separator);
    if (sep == std::string::npos) {
        detail::set_text_error(detail::join({" No appropriate separator (", std::string_view(&separator, 1),
                                             ") is present in the input string:", base::trim_view(setting)}));
        return;
    }
    std::string matrix_part = work.substr(0, sep);
    std::string origin_part = work.substr(sep + 1);
    // The part without the first symbol is taken as the origin, so "0,0,1/2;a,b,c" works like
    // "a,b,c;0,0,1/2" with codes "abc;". A matrix that can be inverted uses every symbol, so its
    // triplet passes this test.
    if (matrix_part.find(names[0]) == std::string::npos) std::swap(matrix_part, origin_part);

    Clear_Text_Error();
    Read_Expression_Triplet(matrix_part, matrix, names);
    // Leaving here keeps the origin as it was, though the matrix may already be changed.
    if (Err_Text) {
        detail::set_text_error(detail::join({" Bad matrix setting...: ", base::trim_view(Err_Text_Mess)}));
        return;
    }
    const std::vector<int> commas = Locate_Separators(origin_part, ',');
    if (commas.size() != 2) {
        detail::set_text_error(detail::join({" Bad origin setting...: ", base::trim_view(origin_part)}));
        return;
    }
    const std::string pieces[3] = {
        base::substr(origin_part, 1, commas[0] - 1),
        base::substr(origin_part, commas[0] + 1, commas[1] - 1),
        base::substr_from(origin_part, commas[1] + 1),
    };
    // Err_Text is known to be clear at this point, so the single test after the loop reports
    // origin failures only.
    for (std::size_t i = 0; i < 3; ++i) origin[i] = Read_Fraction_Value(pieces[i]);
    if (Err_Text)
        detail::set_text_error(detail::join(
            {" Bad origing setting...: ", base::trim_view(Err_Text_Mess), " :: ", base::trim_view(origin_part)}));
}

// Writes the form that Read_Expression_Triplet reads, one component per row. A row of zeros
// becomes an empty component, which reads back as zeros.
std::string Expression_From_Matrix(const Mat3& matrix, std::string_view names) {
    std::string triplet;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string coefficient[3];
        for (std::size_t j = 0; j < 3; ++j) {
            // Signs and zeros are judged on this text, not on the float, so the row agrees with
            // the digits actually written.
            coefficient[j] = without_blanks(Real_To_Fraction_Text_10(matrix[i][j]));
            coefficient[j].erase(std::remove(coefficient[j].begin(), coefficient[j].end(), '+'), coefficient[j].end());
        }
        std::string row;
        for (std::size_t j = 0; j < 3; ++j) {
            std::string core = coefficient[j];
            // A piece is followed by a "+" when the next coefficient is 0 or positive, as
            // written: a tiny negative value written "0" counts as 0.
            const bool plus_after = j < 2 && !coefficient[j + 1].empty() && coefficient[j + 1].front() != '-';
            if (core == "0") continue;
            const char name = name_of(names, static_cast<int>(j) + 1);
            const std::size_t slash = core.find('/');
            if (slash != std::string::npos) {
                // A numerator of 1 gives way to the name, so "-1/2" becomes "-x/2"; any other
                // keeps its digits, so "2/3" becomes "2x/3".
                const std::string numerator = core.substr(0, slash);
                if (numerator == "1" || numerator == "-1")
                    core[slash - 1] = name;
                else
                    core.insert(slash, 1, name);
            } else if (core == "1" || core == "-1") {
                core.back() = name;
            } else {
                core.push_back(name);
            }
            row += core;
            if (plus_after) row += '+';
        }
        // The row (1, 0, 0) has built "x+" by now, because the "+" was added before the later
        // zeros were skipped.
        if (!row.empty() && row.back() == '+') row.pop_back();
        if (i > 0) triplet += ',';
        triplet += row;
    }
    // A "+" before a negative term ("x+-z") comes from a zero coefficient between them; only
    // the first such pair of each kind is mended.
    std::size_t p = triplet.find("+-");
    if (p != std::string::npos) triplet.erase(p, 1);
    p = triplet.find("-+");
    if (p != std::string::npos) triplet.erase(p + 1, 1);
    return triplet;
}

// Gives positions counted from 1, in ascending order, and passes over double-quoted stretches: the
// commas of a,"b,c",d are found at 2 and 8. A quote that is never closed ends the scan, and the
// positions found before it are kept.
std::vector<int> Locate_Separators(std::string_view text, char separator) {
    std::vector<int> positions;
    const int n = base::len_trim(text);
    for (int i = 1; i <= n; ++i) {
        const char c = text[static_cast<std::size_t>(i - 1)];
        if (c == '"') {
            const std::size_t close = text.find('"', static_cast<std::size_t>(i));
            if (close == std::string_view::npos || static_cast<int>(close) + 1 > n) break;
            // This is the position of the closing quote; the loop's own step then moves past it.
            i = static_cast<int>(close) + 1;
            continue;
        }
        if (c == separator) positions.push_back(i);
    }
    return positions;
}

// Positions count from 1 and matches may overlap: "aa" in "aaa" gives 1 and 2. Quotes have no
// special meaning here, unlike in Locate_Separators. An empty part matches at every position up to
// the trimmed length.
std::vector<int> Locate_Substrings(std::string_view text, std::string_view part) {
    std::vector<int> positions;
    const std::string_view p = base::trim_view(part);
    const std::size_t n = static_cast<std::size_t>(base::len_trim(text));
    for (std::size_t i = 0; i < n; ++i)
        if (text.substr(i, p.size()).size() == p.size() && text.compare(i, p.size(), p) == 0)
            positions.push_back(static_cast<int>(i) + 1);
    return positions;
}

// Works in one of two ways, depending on whether the new text contains the old one, since repeated
// replacement would then never run out of matches. Both views must refer to storage other than
// text, which is reassigned while they are still in use.
void Replace_Substring(std::string& text, std::string_view old, std::string_view new_text, std::string& message) {
    message.clear();
    const std::size_t length = text.size();
    if (base::index(new_text, old) == 0) {
        // Replace the first occurrence again and again. A replacement that gives back the
        // same text (an old text of blanks that the padding restores) ends the loop, and so
        // does a generous cap on the number of rounds.
        const std::size_t max_rounds = 16 + 4 * (length + 1) * (length + 1);
        for (std::size_t round = 0; round < max_rounds; ++round) {
            // The search restarts from the front, so matches formed by a replacement are replaced
            // too: with "aa" to "a", "aaaa" shrinks to a single "a" followed by blanks.
            const int p = base::index(text, old);
            if (p == 0) break;
            std::string changed = base::substr(text, 1, p - 1);
            changed += new_text;
            changed += base::substr_from(text, p + static_cast<int>(old.size()));
            changed = base::pad(changed, length);
            if (changed == text) break;
            text = std::move(changed);
        }
        return;
    }
    // The new text holds the old one: each occurrence present is replaced once.
    const std::string_view o = base::trim_view(old);
    // An empty search text would match without moving forward, and the splitting loop below would
    // not end.
    if (o.empty()) return;
    constexpr std::size_t PIECE_LENGTH = 1024;
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // The pieces are views into text, so it must stay untouched until rebuilt is complete.
    const std::string_view t = text;
    for (std::size_t at; (at = t.find(o, from)) != std::string_view::npos; from = at + o.size())
        pieces.push_back(t.substr(from, at - from));
    // The rest after the last match is always added, so n matches give n + 1 pieces. With "x" to
    // "xx", "axbx" splits into "a", "b" and an empty piece, and is joined as "axxbxx".
    pieces.push_back(t.substr(from));
    std::string rebuilt;
    const std::string_view added = base::trim_view(new_text);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        std::string_view piece = pieces[k];
        // A longer piece loses its tail but the replacement still goes ahead; a non-empty message
        // is the caller's only sign of it.
        if (piece.size() > PIECE_LENGTH) {
            piece = piece.substr(0, PIECE_LENGTH);
            message = " => Warning! ... string too long to be fetch into the splitted_string";
        }
        if (k > 0) rebuilt += added;
        rebuilt += base::trim_view(piece);
    }
    text = base::pad(rebuilt, length);
}

}  // namespace Text_Tools
