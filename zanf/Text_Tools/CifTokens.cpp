#include "zanf/Text_Tools/CifTokens.h"
#include "zanf/Text_Tools/CifChars.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/FreeRead.h"

namespace Text_Tools {
namespace {

using cif_chars::blank;
using cif_chars::equal_ci;
using cif_chars::fold;
using cif_chars::lower;
using cif_chars::starts_ci;

}  // namespace

bool Cif_Line_Words(std::string_view line, std::vector<Cif_Word>& words) {
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) break;
        const char q = line[i];
        if (q == '#') break;
        if (q == '\'' || q == '"') {
            std::size_t k = i + 1;
            while (k < n && !(line[k] == q && (k + 1 == n || blank(line[k + 1])))) ++k;
            if (k >= n) return false;
            words.push_back({line.substr(i + 1, k - i - 1), true});
            i = k + 1;
            continue;
        }
        std::size_t k = i;
        while (k < n && !blank(line[k])) ++k;
        words.push_back({line.substr(i, k - i), false});
        i = k;
    }
    return true;
}

std::string_view Cif_Line_Before_Comment(std::string_view line) {
    std::vector<Cif_Word> words;
    if (!Cif_Line_Words(line, words)) {
        std::size_t from = 0, to = line.size();
        while (from < to && blank(line[from])) ++from;
        while (to > from && blank(line[to - 1])) --to;
        return line.substr(from, to - from);
    }
    if (words.empty()) return {};
    // A quoted word's text lies between its quotes, which stand right beside it.
    const Cif_Word& first = words.front();
    const Cif_Word& last = words.back();
    const auto at = [line](std::string_view text) { return static_cast<std::size_t>(text.data() - line.data()); };
    const std::size_t from = at(first.text) - (first.quoted ? 1 : 0);
    const std::size_t to = at(last.text) + last.text.size() + (last.quoted ? 1 : 0);
    return line.substr(from, to - from);
}

std::string_view Cif_Value_Text(std::string_view values, bool* quoted) {
    if (quoted) *quoted = false;
    std::vector<Cif_Word> words;
    if (Cif_Line_Words(values, words) && !words.empty() && words.front().quoted) {
        if (quoted) *quoted = true;
        return words.front().text;
    }
    return Cif_Line_Before_Comment(values);
}

std::string_view Cif_Number_Text(std::string_view value, std::string_view* su) {
    if (su) *su = {};
    std::string_view v = Cif_Value_Text(value);
    while (!v.empty() && (blank(v.front()) || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
    const auto digit = [&v](std::size_t i) { return i < v.size() && v[i] >= '0' && v[i] <= '9'; };
    std::size_t i = 0, digits = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    while (digit(i)) ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        std::size_t j = i + 1;
        if (int exponent = 0; base::read_exponent(v, j, exponent)) i = j;
    }
    // The number ends its word, or its uncertainty in parentheses follows it.
    std::size_t end = i;
    if (i < v.size() && v[i] == '(') {
        std::size_t j = i + 1;
        while (digit(j)) ++j;
        if (j == i + 1 || j >= v.size() || v[j] != ')') return {};
        if (su) *su = v.substr(i + 1, j - i - 1);
        end = j + 1;
    }
    if (end < v.size() && !blank(v[end]) && v[end] != '\r' && v[end] != '\n') {
        if (su) *su = {};
        return {};
    }
    return v.substr(0, i);
}

namespace {

// The uncertainty of the digits su in the units of the number's text: one unit of its last
// decimal, moved by its exponent.
template <class T>
T su_in_units(std::string_view number, std::string_view su) {
    T digits = 0;
    if (base::read_free(su, digits) != 0) return T(-1);
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int shift = point == std::string_view::npos ? 0 : -static_cast<int>(mantissa.size() - point - 1);
    std::size_t at = e + 1;
    if (int exponent = 0; e != std::string_view::npos && base::read_exponent(number, at, exponent)) shift += exponent;
    return digits * std::pow(T(10), static_cast<T>(shift));
}

template <class T>
bool number_of(std::string_view value, T& number, T* with_su) {
    std::string_view su;
    const std::string_view text = Cif_Number_Text(value, with_su ? &su : nullptr);
    T read = number;
    if (text.empty() || base::read_free(text, read) != 0) return false;
    number = read;
    if (with_su) *with_su = su.empty() ? T(-1) : su_in_units<T>(text, su);
    return true;
}

}  // namespace

bool Cif_Number(std::string_view value, float& number, float* with_su) { return number_of(value, number, with_su); }
bool Cif_Number(std::string_view value, double& number, double* with_su) { return number_of(value, number, with_su); }
bool Cif_Number(std::string_view value, int& number) { return number_of<int>(value, number, nullptr); }

bool Cif_Is_Number(std::string_view value) {
    std::string_view su;
    const std::string_view number = Cif_Number_Text(value, &su);
    if (number.empty()) return false;
    std::string_view whole = Cif_Value_Text(value);
    while (!whole.empty() && (blank(whole.front()) || whole.front() == '\r' || whole.front() == '\n')) whole.remove_prefix(1);
    while (!whole.empty() && (blank(whole.back()) || whole.back() == '\r' || whole.back() == '\n')) whole.remove_suffix(1);
    return whole.size() == number.size() + (su.empty() ? 0 : su.size() + 2);
}

bool Cif_Word_Ends_Loop(const Cif_Word& word) {
    if (word.quoted || word.text.empty()) return false;
    const std::string_view t = word.text;
    return t.front() == '_' || equal_ci(t, "loop_") || starts_ci(t, "data_") || starts_ci(t, "save_") ||
           equal_ci(t, "global_") || equal_ci(t, "stop_");
}

bool Cif_Line_Names(std::string_view line, std::string_view name, bool prefix) {
    // Most lines hold no such text at all: only those that do are split into words.
    const std::string wanted = lower(name);
    const auto same = [](char a, char b) { return fold(a) == b; };
    if (std::search(line.begin(), line.end(), wanted.begin(), wanted.end(), same) == line.end()) return false;
    std::vector<Cif_Word> words;
    Cif_Line_Words(line, words);
    for (const Cif_Word& w : words)
        if (!w.quoted && (prefix ? starts_ci(w.text, wanted) : equal_ci(w.text, wanted))) return true;
    return false;
}

void Cif_Loop::shift_lines(std::size_t by) {
    for (std::size_t& l : value_lines) l += by;
    for (std::size_t& l : name_lines) l += by;
    for (std::size_t& l : broken_lines) l += by;
    first_line += by;
    rows_line += by;
    end_line += by;
    error_line += by;
}

int Cif_Loop::column(std::string_view name) const {
    for (std::size_t k = 0; k < names.size(); ++k)
        if (equal_ci(names[k], lower(name))) return static_cast<int>(k);
    return -1;
}

std::string_view Cif_Loop::value(std::size_t row, std::string_view name) const {
    const int c = column(name);
    const std::size_t at = row * names.size() + static_cast<std::size_t>(c);
    if (c < 0 || at >= values.size()) return "?";
    return values[at];
}

bool Cif_Line_Ends_Loop(std::string_view line) {
    std::vector<Cif_Word> words;
    Cif_Line_Words(line, words);
    return !words.empty() && Cif_Word_Ends_Loop(words.front());
}

std::string_view Cif_Left_Adjusted(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

bool Cif_Line_Opens_Loop(std::string_view line) {
    // Most lines hold no such word at all: only those that do are split into words.
    if (!Cif_Line_Names(line, "loop_")) return false;
    std::vector<Cif_Word> words;
    Cif_Line_Words(line, words);
    return !words.empty() && !words.front().quoted && equal_ci(words.front().text, "loop_");
}

bool Cif_Line_Opens_Block(std::string_view line, std::string_view* name) {
    // A word that begins with data_ is never quoted, so the line needs no splitting into words.
    const std::string_view t = Cif_Left_Adjusted(line);
    if (!starts_ci(t, "data_")) return false;
    if (name) {
        const std::size_t end = t.find_first_of(" \t\r\n");
        *name = t.substr(5, end == std::string_view::npos ? std::string_view::npos : end - 5);
    }
    return true;
}

std::vector<std::string_view> Cif_Line_Data_Names(std::string_view line) {
    std::vector<Cif_Word> words;
    Cif_Line_Words(line, words);
    std::vector<std::string_view> names;
    for (const Cif_Word& w : words)
        if (!w.quoted && !w.text.empty() && w.text.front() == '_') names.push_back(w.text);
    return names;
}

bool Cif_Text_Field_Delimiter(std::string_view line) { return !line.empty() && line.front() == ';'; }

std::string_view Cif_Text_Field_Opening(std::string_view line) {
    if (!Cif_Text_Field_Delimiter(line)) return {};
    std::string_view text = line.substr(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Cif_Text_Field(const std::vector<std::string_view>& lines, std::size_t at, std::size_t& closing) {
    std::string text(lines[at].substr(1));
    std::size_t j = at + 1;
    while (j < lines.size() && !Cif_Text_Field_Delimiter(lines[j])) {
        text += '\n';
        text += lines[j];
        ++j;
    }
    closing = j;
    return text;
}

std::string Cif_Text_Field_Value(const std::vector<std::string_view>& lines, std::size_t at, std::size_t& closing) {
    std::string text = Cif_Text_Field(lines, at, closing);
    // An opening line with nothing after its ";" gives no line of the text.
    if (Cif_Text_Field_Opening(lines[at]).empty()) {
        const std::size_t nl = text.find('\n');
        text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
    }
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k)
        if (!(text[k] == '\r' && (k + 1 == text.size() || text[k + 1] == '\n'))) kept += text[k];
    return kept;
}

Cif_Loop Cif_Read_Loop(const std::vector<std::string_view>& lines, std::size_t at, bool header_only) {
    Cif_Loop loop;
    loop.first_line = at;
    loop.end_line = lines.size();
    loop.rows_line = lines.size();
    std::vector<Cif_Word> words;
    bool in_names = true;
    bool loop_word_seen = false;
    // Where a word begins in its line: a quoted word at its opening quote.
    const auto column_of = [](std::string_view line, const Cif_Word& word) {
        return static_cast<std::size_t>(word.text.data() - line.data()) - (word.quoted ? 1 : 0);
    };
    // The header ends on line i, at column c: true when only the header is read, which then ends
    // there. Names run to the first value whatever their category and whatever blank or comment
    // lines stand among them: only a word that is no name ends them.
    const auto header_ends = [&](std::size_t i, std::size_t c) {
        if (!in_names) return false;
        in_names = false;
        loop.rows_line = i;
        loop.rows_column = c;
        if (!header_only) return false;
        loop.end_line = i;
        return true;
    };
    const auto take_name = [&](const Cif_Word& word, std::size_t i) {
        if (!in_names || word.quoted || word.text.empty() || word.text.front() != '_') return false;
        loop.names.emplace_back(word.text);
        loop.name_lines.push_back(i);
        return true;
    };
    for (std::size_t i = at; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A text field is a value, the loop's first one too.
        if (i > at && Cif_Text_Field_Delimiter(line)) {
            if (header_ends(i, 0)) return loop;
            if (loop.names.empty()) {
                loop.end_line = i;
                return loop;
            }
            std::size_t j = i;
            loop.values.push_back(Cif_Text_Field_Value(lines, i, j));
            loop.value_lines.push_back(i);
            loop.value_columns.push_back(0);
            i = j;  // the closing line; a word after its ";" is not read
            continue;
        }
        if (!Cif_Line_Words(line, words)) {
            // A line that ends the loop before its broken quote belongs to what follows.
            const bool ends = !in_names && std::any_of(words.begin(), words.end(), Cif_Word_Ends_Loop);
            if (ends) {
                loop.end_line = i;
                return loop;
            }
            // The names before the broken quote belong to the header; the header ends at the
            // first word that is no name, or at the quote.
            std::size_t w = 0;
            if (!loop_word_seen && !words.empty()) {
                loop_word_seen = true;
                w = 1;
            }
            while (w < words.size() && take_name(words[w], i)) ++w;
            std::size_t c = w < words.size() ? column_of(line, words[w]) : 0;
            if (w == words.size()) {
                c = words.empty() ? 0 : column_of(line, words.back()) + words.back().text.size();
                while (c < line.size() && line[c] != '\'' && line[c] != '"') ++c;
            }
            if (header_ends(i, c)) return loop;
            loop_word_seen = true;
            // The row of the broken line is left out whole, the values it began on earlier lines
            // too; the rows after it are read. Without names there are no rows to read on.
            if (!loop.quote_error) loop.error_line = i;
            loop.quote_error = true;
            if (loop.names.empty()) {
                loop.end_line = i;
                return loop;
            }
            loop.broken_lines.push_back(i);
            const std::size_t begun = loop.values.size() % loop.names.size();
            loop.values.resize(loop.values.size() - begun);
            loop.value_lines.resize(loop.values.size());
            loop.value_columns.resize(loop.values.size());
            continue;
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            const Cif_Word& word = words[w];
            if (!loop_word_seen) {
                loop_word_seen = true;  // the "loop_" word itself
                continue;
            }
            if (take_name(word, i)) continue;
            if (header_ends(i, column_of(line, word))) return loop;
            if (Cif_Word_Ends_Loop(word)) {
                loop.end_line = i;
                return loop;
            }
            loop.values.emplace_back(word.text);
            loop.value_lines.push_back(i);
            loop.value_columns.push_back(column_of(line, word));
        }
    }
    return loop;
}

std::string Cif_Category_Of(std::string_view name) {
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) return lower(name.substr(0, dot + 1));
    std::size_t seen = 0;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (name[k] == '_' && ++seen == 3) return lower(name.substr(0, k + 1));
    return lower(name);
}

std::size_t Cif_Own_Names(const std::vector<std::string_view>& lines, const Cif_Loop& loop) {
    if (loop.rows() > 0 || loop.names.empty()) return loop.names.size();
    const std::string category = Cif_Category_Of(loop.names.front());
    std::vector<Cif_Word> words;
    for (std::size_t k = 1; k < loop.names.size(); ++k) {
        if (Cif_Category_Of(loop.names[k]) == category) continue;
        for (std::size_t j = loop.name_lines[k - 1] + 1; j < loop.name_lines[k] && j < lines.size(); ++j)
            if (!Cif_Text_Field_Delimiter(lines[j]) && Cif_Line_Words(lines[j], words) && words.empty()) return k;
    }
    return loop.names.size();
}

namespace {

// The loop whose "loop_" word opens line `open`, read as far as its first row at least, over
// the lines `part` from `open` on (the loop's line indexes are those of `part`): the loop is
// read over the lines of its header up to line `at` and a few more, unless its first row runs
// past them (text fields), so that a header of a loop of a million rows costs no more than that.
Cif_Loop first_row(const std::vector<std::string_view>& lines, std::size_t open, std::size_t at,
                   std::vector<std::string_view>& part) {
    const std::size_t n = lines.size();
    Cif_Loop loop;
    for (std::size_t span = at - open + 64;; span *= 4) {
        const std::size_t end = std::min(n, open + span);
        part.assign(lines.begin() + static_cast<std::ptrdiff_t>(open), lines.begin() + static_cast<std::ptrdiff_t>(end));
        loop = Cif_Read_Loop(part, 0);
        if (loop.rows() > 0 || loop.end_line < part.size() || end == n) break;
    }
    return loop;
}

}  // namespace

namespace {

// One word of the lines read as a CIF stream: a text field is one value.
struct Stream_Word {
    std::string text;
    bool quoted = false;
    std::size_t line = 0;
    std::size_t column = 0;  // where it begins in its line, a quoted word at its quote
};

// The words of the lines outside comments, a text field as one quoted word; a line whose
// quote is never closed gives the words before the quote.
std::vector<Stream_Word> stream_words(const std::vector<std::string_view>& lines) {
    std::vector<Stream_Word> stream;
    std::vector<Cif_Word> words;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Cif_Text_Field_Delimiter(lines[i])) {
            std::size_t closing = i;
            stream.push_back({Cif_Text_Field_Value(lines, i, closing), true, i, 0});
            i = closing;
            continue;
        }
        Cif_Line_Words(lines[i], words);
        for (const Cif_Word& w : words)
            stream.push_back({std::string(w.text), w.quoted, i,
                              static_cast<std::size_t>(w.text.data() - lines[i].data()) - (w.quoted ? 1 : 0)});
    }
    return stream;
}

bool stream_name(const Stream_Word& w) { return !w.quoted && !w.text.empty() && w.text.front() == '_'; }

bool stream_ends(const Stream_Word& w) { return Cif_Word_Ends_Loop(Cif_Word{w.text, w.quoted}); }

// The one-row loop of the pairs around the name (Cif_Find_Loop), which has found the name on
// a line outside the text fields.
bool pair_loop(const std::vector<std::string_view>& lines, std::string_view name, bool prefix, Cif_Loop& loop) {
    const std::string wanted = lower(name);
    const std::vector<Stream_Word> stream = stream_words(lines);
    // The statements of the stream: a pair (a name and its one value) or anything else (a
    // loop, a reserved word, a name with no value or more than one), which ends a run.
    struct Pair {
        std::size_t name = 0, value = 0;  // indexes in the stream; name == value for no pair
    };
    std::vector<Pair> statements;
    for (std::size_t k = 0; k < stream.size();) {
        const Stream_Word& w = stream[k];
        if (!w.quoted && equal_ci(w.text, "loop_")) {
            ++k;
            while (k < stream.size() && stream_name(stream[k])) ++k;
            while (k < stream.size() && !stream_ends(stream[k])) ++k;
            statements.push_back({k, k});
            continue;
        }
        if (stream_name(w)) {
            std::size_t j = k + 1;
            while (j < stream.size() && !stream_ends(stream[j])) ++j;
            statements.push_back(j == k + 2 ? Pair{k, k + 1} : Pair{k, k});
            k = j;
            continue;
        }
        statements.push_back({k, k});
        ++k;
    }
    const auto matches = [&](const std::string& n) { return prefix ? starts_ci(n, wanted) : equal_ci(n, wanted); };
    for (std::size_t s = 0; s < statements.size(); ++s) {
        if (statements[s].name == statements[s].value || !matches(stream[statements[s].name].text)) continue;
        std::size_t from = s, to = s;
        while (from > 0 && statements[from - 1].name != statements[from - 1].value) --from;
        while (to + 1 < statements.size() && statements[to + 1].name != statements[to + 1].value) ++to;
        const std::string category = prefix ? wanted : Cif_Category_Of(wanted);
        loop = Cif_Loop{};
        bool first = true;
        for (std::size_t t = from; t <= to; ++t) {
            const Stream_Word& n = stream[statements[t].name];
            if (!starts_ci(n.text, category)) continue;
            const Stream_Word& v = stream[statements[t].value];
            if (first) loop.first_line = n.line;
            first = false;
            loop.names.push_back(n.text);
            loop.name_lines.push_back(n.line);
            loop.values.push_back(v.text);
            loop.value_lines.push_back(v.line);
            loop.value_columns.push_back(v.column);
            loop.end_line = v.line + 1;
        }
        if (!loop.value_lines.empty()) {
            loop.rows_line = loop.value_lines.front();
            loop.rows_column = loop.value_columns.front();
        }
        return true;
    }
    return false;
}

}  // namespace

bool Cif_Find_Loop(const std::vector<std::string_view>& lines, std::string_view name, Cif_Loop& loop, bool prefix,
                   bool header_only) {
    const std::string wanted = lower(name);
    const auto holds = [&](const Cif_Loop& l) {
        for (const std::string& n : l.names)
            if (prefix ? starts_ci(n, wanted) : equal_ci(n, wanted)) return true;
        return false;
    };
    std::size_t loop_line = lines.size();  // the last "loop_" line met
    bool in_text = false;
    // Whether a line outside the text fields names it: a name in a text field is none, so
    // without such a line there is no pair to look for either (most searches that get past
    // the loops are for a name the lines do not hold, and the lines of an embedded reflection
    // file are not looked at again).
    bool named = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (Cif_Text_Field_Delimiter(line)) {
            in_text = !in_text;
            continue;
        }
        if (in_text) continue;
        if (Cif_Line_Opens_Loop(line)) loop_line = i;
        if (!Cif_Line_Names(line, name, prefix)) continue;
        named = true;
        if (loop_line == lines.size()) continue;
        Cif_Loop read = Cif_Read_Loop(lines, loop_line, header_only);
        if (!holds(read) || read.end_line < i) continue;
        // A list written without rows hands an item after a blank line on (Cif_Own_Names): the
        // name is then no name of the loop.
        std::size_t own = read.names.size();
        if (header_only) {
            std::vector<std::string_view> part;
            own = Cif_Own_Names(part, first_row(lines, loop_line, read.rows_line, part));
        } else {
            own = Cif_Own_Names(lines, read);
        }
        bool held = false;
        for (std::size_t k = 0; k < own && k < read.names.size() && !held; ++k)
            held = prefix ? starts_ci(read.names[k], wanted) : equal_ci(read.names[k], wanted);
        if (held) {
            loop = std::move(read);
            return true;
        }
    }
    return named && pair_loop(lines, name, prefix, loop);
}

bool Cif_Header_Of(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name, Cif_Loop& loop,
                   std::size_t& column) {
    if (at >= lines.size()) return false;
    std::vector<Cif_Word> words;
    const auto is_name = [](const Cif_Word& w) { return !w.quoted && !w.text.empty() && w.text.front() == '_'; };
    std::size_t open = lines.size();
    for (std::size_t j = at + 1; j-- > 0;) {
        const std::string_view line = lines[j];
        if (Cif_Text_Field_Delimiter(line) || !Cif_Line_Words(line, words)) return false;
        if (words.empty()) continue;
        const bool opens = !words.front().quoted && equal_ci(words.front().text, "loop_");
        if (j < at)
            for (std::size_t w = opens ? 1 : 0; w < words.size(); ++w)
                if (!is_name(words[w])) return false;
        if (opens) {
            open = j;
            break;
        }
    }
    if (open == lines.size()) return false;
    std::vector<std::string_view> part;
    loop = first_row(lines, open, at, part);
    const std::string wanted = lower(name);
    std::size_t c = 0;
    while (c < loop.names.size() && !(loop.name_lines[c] + open == at && equal_ci(loop.names[c], wanted))) ++c;
    if (c == loop.names.size() || c >= Cif_Own_Names(part, loop)) return false;
    column = c;
    loop.shift_lines(open);
    return true;
}

namespace {

// The value of an item that the words of line `i` from word `from` on give it (Cif_Item).
void take_values(std::string_view line, const std::vector<Cif_Word>& words, std::size_t from, std::size_t i,
                 Cif_Item& item) {
    const Cif_Word& first = words[from];
    if (Cif_Word_Ends_Loop(first)) return;
    const auto begin = [line](const Cif_Word& w) {
        return static_cast<std::size_t>(w.text.data() - line.data()) - (w.quoted ? 1 : 0);
    };
    item.value_line = item.end_line = i;
    item.value_column = begin(first);
    if (first.quoted) {
        item.quoted = true;
        item.value.assign(first.text);
        return;
    }
    std::size_t last = from;
    while (last + 1 < words.size() && !Cif_Word_Ends_Loop(words[last + 1])) ++last;
    const std::size_t to = begin(words[last]) + words[last].text.size() + (words[last].quoted ? 2 : 0);
    item.value.assign(line.substr(item.value_column, to - item.value_column));
}

}  // namespace

bool Cif_Item_Value(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name, Cif_Item& item,
                    bool prefix) {
    if (at >= lines.size()) return false;
    // The name as given may have capitals (_diffrn_orient_matrix_UB_11): both sides are folded.
    const auto opens_with = [&name](std::string_view s) {
        if (s.size() < name.size()) return false;
        for (std::size_t k = 0; k < name.size(); ++k)
            if (fold(s[k]) != fold(name[k])) return false;
        return true;
    };
    const std::string_view line = lines[at];
    const auto names = [&](const Cif_Word& w) {
        return !w.quoted && opens_with(w.text) && (prefix || w.text.size() == name.size());
    };
    std::vector<Cif_Word> words;
    std::string_view written;  // the name as the line writes it
    if (opens_with(Cif_Left_Adjusted(line))) {
        Cif_Line_Words(line, words);
        if (words.empty() || !names(words.front())) return false;
        written = words.front().text;
    } else {
        // A header written on its "loop_" line names the item there.
        if (!Cif_Line_Opens_Loop(line)) return false;
        Cif_Line_Words(line, words);
        for (std::size_t w = 1; w < words.size() && written.empty(); ++w)
            if (names(words[w])) written = words[w].text;
        if (written.empty()) return false;
    }
    item = Cif_Item{};
    item.name_line = item.value_line = item.end_line = at;
    Cif_Loop loop;
    std::size_t column = 0;
    if (Cif_Header_Of(lines, at, written, loop, column)) {
        item.looped = true;
        if (loop.rows() == 0) return true;
        const std::size_t v = loop.value_lines[column];
        const std::size_t c = loop.value_columns[column];
        item.value_line = item.end_line = v;
        item.value_column = c;
        if (c == 0 && Cif_Text_Field_Delimiter(lines[v])) {
            item.quoted = item.text_field = true;
            item.value = Cif_Text_Field_Value(lines, v, item.end_line);
            return true;
        }
        item.quoted = c < lines[v].size() && (lines[v][c] == '\'' || lines[v][c] == '"');
        item.value = loop.values[column];
        return true;
    }
    if (written.data() != words.front().text.data()) {
        item.looped = true;  // a name of a "loop_" line is never an item of its own
        return true;
    }
    if (!Cif_Line_Words(line, words)) {
        // A quote never closed after the name: the rest of the line as it stands is its value.
        const std::size_t from = static_cast<std::size_t>(written.data() - line.data()) + written.size();
        const std::string_view rest = Cif_Line_Before_Comment(line.substr(from));
        item.value.assign(rest);
        item.value_column = static_cast<std::size_t>(rest.data() - line.data());
        return true;
    }
    if (words.size() > 1) {
        take_values(line, words, 1, at, item);
        return true;
    }
    for (std::size_t i = at + 1; i < lines.size(); ++i) {
        if (Cif_Text_Field_Delimiter(lines[i])) {
            item.quoted = item.text_field = true;
            item.value_line = i;
            item.value_column = 0;
            item.value = Cif_Text_Field_Value(lines, i, item.end_line);
            return true;
        }
        if (!Cif_Line_Words(lines[i], words)) return true;
        if (!words.empty()) {
            take_values(lines[i], words, 0, i, item);
            return true;
        }
    }
    return true;
}

std::string_view Cif_Item_Written(const std::vector<std::string_view>& lines, const Cif_Item& item) {
    if (item.text_field) return item.value;
    if (item.value_line == item.name_line && item.value.empty() && !item.quoted) return {};
    const std::string_view line = lines[item.value_line];
    return line.substr(std::min(item.value_column, line.size()), item.value.size() + (item.quoted ? 2 : 0));
}

std::string Cif_Text_On_One_Line(std::string_view text) {
    std::string shown;
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view part = text.substr(from, to - from);
        while (!part.empty() && blank(part.front())) part.remove_prefix(1);
        while (!part.empty() && blank(part.back())) part.remove_suffix(1);
        if (!part.empty()) {
            if (!shown.empty()) shown += ' ';
            shown += part;
        }
        from = to + 1;
    }
    return shown;
}

bool Cif_Item_Value(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name,
                    std::string& value, std::size_t& last, bool prefix) {
    Cif_Item item;
    if (!Cif_Item_Value(lines, at, name, item, prefix)) return false;
    value = std::move(item.value);
    last = item.end_line;
    return true;
}

std::vector<bool> Cif_Text_Field_Lines(const std::vector<std::string_view>& lines) {
    std::vector<bool> in_field(lines.size(), false);
    bool open = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool semicolon = Cif_Text_Field_Delimiter(lines[i]);
        if (semicolon) {
            in_field[i] = true;
            open = !open;
        } else {
            in_field[i] = open;
        }
    }
    return in_field;
}

}  // namespace Text_Tools
