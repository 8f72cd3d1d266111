/*
 * Checks a CIF text against a set of syntax rules and collects the errors with their line numbers
 * instead of stopping at the first. The Lexer splits the text into lines, checks their characters
 * and cuts them into tokens; syntax_errors then walks the tokens, tracking the current block and
 * its names. Both stages add to one error list, which is sorted by line at the end. IsValidCif
 * turns the result for a file into a gtest assertion with the errors as its message.
 */
#include "tests/support/cif_syntax.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace cif_check {
namespace {

enum class Kind { Heading, Name, Loop, Value, End };

// A heading's text is only the part after "data_", and a text field's is just ";" since its
// content is not needed. Quoted values keep their quotes. Lines count from 1.
struct Token {
    Kind kind = Kind::End;
    std::string text;
    int line = 0;
};

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool starts_with_ci(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Splits the text into lines, checks each line's characters and length, and cuts it into tokens.
class Lexer {
public:
    // The lines are views into the caller's text, and the errors go into the caller's list, so
    // both must outlive the Lexer.
    Lexer(std::string_view text, std::vector<Error>& errors) : errors_(errors) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Without this, each line of a file with CR LF line ends would be reported for a
            // character outside printable ASCII.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            start = end + 1;
        }
        for (size_t i = 0; i < lines_.size(); ++i) check_line(static_cast<int>(i) + 1, lines_[i]);
    }

    std::vector<Token> tokens() {
        std::vector<Token> out;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            std::string_view line = lines_[i];
            if (!line.empty() && line[0] == ';') {
                // A text field runs to the next line that begins with a semicolon.
                size_t j = i + 1;
                while (j < lines_.size() && (lines_[j].empty() || lines_[j][0] != ';')) ++j;
                if (j == lines_.size()) {
                    // The error names the line that opened the field. Everything after it belongs
                    // to the open field, so lexing ends here with the tokens found so far.
                    errors_.push_back({number, "text field not closed"});
                    return out;
                }
                out.push_back({Kind::Value, ";", number});
                // The loop's own increment then steps past the closing line, but whatever follows
                // its semicolon is cut into tokens first: "; _b 2" closes the field and gives a
                // name and a value.
                i = j;
                tokenize(out, static_cast<int>(j) + 1, lines_[j].substr(1));
                continue;
            }
            tokenize(out, number, line);
        }
        return out;
    }

private:
    void check_line(int number, std::string_view line) {
        if (line.size() > 2048)
            errors_.push_back({number, "line longer than 2048 characters"});
        for (char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (c != '\t' && (u < 32 || u > 126)) {
                errors_.push_back({number, "character outside printable ASCII"});
                // One error per line is enough; a line of accented text would otherwise give one
                // for each byte.
                break;
            }
        }
    }

    void tokenize(std::vector<Token>& out, int number, std::string_view line) {
        size_t p = 0;
        while (p < line.size()) {
            while (p < line.size() && is_blank(line[p])) ++p;
            // A "#" starts a comment only where a token would begin; in "a#b" it is part of the
            // word.
            if (p >= line.size() || line[p] == '#') return;
            const char c = line[p];
            if (c == '\'' || c == '"') {
                // The closing quote is one followed by a blank or the end of the line.
                size_t q = p + 1;
                // In 'it's' the middle quote is followed by "s" and so belongs to the value; the
                // last one closes it.
                while (q < line.size() && !(line[q] == c && (q + 1 == line.size() || is_blank(line[q + 1]))))
                    ++q;
                if (q >= line.size()) {
                    errors_.push_back({number, "quoted value not closed"});
                    return;
                }
                // A quoted '_name' or 'loop_' becomes a value here without going through classify,
                // so it is not taken for a name or a loop.
                out.push_back({Kind::Value, std::string(line.substr(p, q + 1 - p)), number});
                p = q + 1;
                continue;
            }
            size_t q = p;
            while (q < line.size() && !is_blank(line[q])) ++q;
            std::string_view word = line.substr(p, q - p);
            p = q;
            out.push_back(classify(word, number));
        }
    }

    // The word has at least one character, so word[0] is valid. Reserved words and bad first
    // characters are reported but still returned as values, which keeps the value count of a loop
    // right and avoids a second error.
    Token classify(std::string_view word, int number) {
        if (starts_with_ci(word, "data_")) return {Kind::Heading, std::string(word.substr(5)), number};
        if (lower(word) == "loop_") return {Kind::Loop, std::string(word), number};
        if (word[0] == '_') return {Kind::Name, std::string(word), number};
        if (starts_with_ci(word, "save_") || lower(word) == "global_" || lower(word) == "stop_")
            errors_.push_back({number, "reserved word as a value: " + std::string(word)});
        else if (word[0] == '$' || word[0] == '[' || word[0] == ']')
            errors_.push_back({number, "bare value beginning with " + std::string(1, word[0])});
        return {Kind::Value, std::string(word), number};
    }

    std::vector<std::string_view> lines_;
    std::vector<Error>& errors_;
};

}  // namespace

std::vector<Error> syntax_errors(std::string_view text) {
    std::vector<Error> errors;
    Lexer lexer(text, errors);
    std::vector<Token> tokens = lexer.tokens();
    // The End token lets the walk below look at tokens[i + 1] and run through a loop's names and
    // values without testing for the end of the vector.
    tokens.push_back({Kind::End, "", tokens.empty() ? 1 : tokens.back().line});

    std::unordered_set<std::string> blocks;
    std::unordered_set<std::string> names;
    bool in_block = false;
    // Names are compared in lower case, so "_Cell" and "_cell" clash. The set is emptied at each
    // heading, which allows the same name in another block.
    auto add_name = [&](const Token& t) {
        if (!in_block) errors.push_back({t.line, "data name before any data_ heading: " + t.text});
        if (!names.insert(lower(t.text)).second)
            errors.push_back({t.line, "data name given twice in the block: " + t.text});
    };

    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::End:
            i = tokens.size();
            break;
        case Kind::Heading:
            if (t.text.empty()) errors.push_back({t.line, "data_ heading without a name"});
            else if (!blocks.insert(lower(t.text)).second)
                errors.push_back({t.line, "data block given twice: " + t.text});
            // Set even when the heading itself is wrong, so that the names after it are not
            // reported as well.
            in_block = true;
            names.clear();
            ++i;
            break;
        case Kind::Name:
            add_name(t);
            if (tokens[i + 1].kind != Kind::Value) {
                errors.push_back({t.line, "no value for " + t.text});
                // Only the name is passed over, so the token after it, such as a heading or
                // another name, is handled in its own right.
                ++i;
            } else {
                i += 2;
            }
            break;
        case Kind::Loop: {
            size_t j = i + 1;
            while (tokens[j].kind == Kind::Name) add_name(tokens[j++]);
            const size_t n_names = j - i - 1;
            size_t n_values = 0;
            while (tokens[j].kind == Kind::Value) ++n_values, ++j;
            if (!in_block) errors.push_back({t.line, "loop_ before any data_ heading"});
            // Testing for no names first also keeps the remainder below from dividing by zero.
            // Three names with seven values leave 7 % 3 = 1 and are reported; three names with six
            // values pass.
            if (n_names == 0) errors.push_back({t.line, "loop_ without data names"});
            else if (n_values == 0 || n_values % n_names != 0)
                errors.push_back({t.line, "loop of " + std::to_string(n_names) + " names holds " +
                                              std::to_string(n_values) + " values"});
            i = j;
            break;
        }
        case Kind::Value:
            errors.push_back({t.line, "value without a data name: " + t.text});
            ++i;
            break;
        }
    }
    // The line checks ran over the whole text before any token was cut, so their errors come first
    // in the list. The stable sort merges them by line and keeps the order found within a line.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const Error& a, const Error& b) { return a.line < b.line; });
    return errors;
}

std::vector<Error> syntax_errors_of_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{0, "cannot read " + path}};
    std::ostringstream text;
    text << in.rdbuf();
    return syntax_errors(text.str());
}

std::string describe(const std::vector<Error>& errors) {
    std::string out;
    for (const Error& e : errors) out += "line " + std::to_string(e.line) + ": " + e.message + "\n";
    return out;
}

}  // namespace cif_check

::testing::AssertionResult IsValidCif(const std::string& path) {
    const auto errors = cif_check::syntax_errors_of_file(path);
    if (errors.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " is not a valid CIF:\n" << cif_check::describe(errors);
}
