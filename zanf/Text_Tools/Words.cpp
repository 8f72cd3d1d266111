// Text_Tools: numbers and words of a line.
#include <algorithm>
#include <array>
#include <cmath>
#include <climits>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/Text_Tools.h"

namespace Text_Tools {

namespace {

constexpr std::string_view NOT_A_NUMBER = "The variable cannot be computed as a number in GETNUM ";
constexpr std::string_view DIGIT_LIMITS = "Limits of digit variable exceeded in GETNUM";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The next word (a run of non-blank characters) of text at or after pos; false when none.
bool next_word(std::string_view text, std::size_t& pos, std::string_view& word) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return false;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    word = text.substr(start, pos - start);
    return true;
}

enum class WordStatus { Ok, NotANumber, DigitLimits };

// 10^k in single precision exactly as std::pow(10.0f, k) gives it, from a table for the
// exponents a word's digits reach in practice. The table is filled by the same library call
// at run time (the exponent goes through a volatile so that the compiler cannot fold the
// call with its own, possibly differently rounded, arithmetic).
constexpr int POW10_LOW = -64;
constexpr int POW10_HIGH = 64;

float pow10_of_digit(int k) {
    static const auto table = [] {
        std::array<float, POW10_HIGH - POW10_LOW + 1> t{};
        for (int i = POW10_LOW; i <= POW10_HIGH; ++i) {
            volatile float e = static_cast<float>(i);
            t[static_cast<std::size_t>(i - POW10_LOW)] = std::pow(10.0f, static_cast<float>(e));
        }
        return t;
    }();
    if (k < POW10_LOW || k > POW10_HIGH) return std::pow(10.0f, static_cast<float>(k));
    return table[static_cast<std::size_t>(k - POW10_LOW)];
}

// 1-based position of the first c in text, 0 when none. Words are short: a plain loop is
// quicker than a library search call per word.
int position_of(std::string_view text, char c) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == c) return static_cast<int>(i) + 1;
    return 0;
}

// 1-based position of the first exponent letter ("E" or "e"), 0 when none.
int exponent_position(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == 'E' || text[i] == 'e') return static_cast<int>(i) + 1;
    return 0;
}

// The number of one word, digit by digit as GETNUM reads it. Letters count in upper case.
WordStatus number_of_word(std::string_view w, float& value, int& integer) {
    const int len = static_cast<int>(w.size());
    auto at = [&](int i) {
        const char c = w[static_cast<std::size_t>(i - 1)];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    for (int i = 1; i <= len; ++i) {
        const char c = at(i);
        const bool ok = is_digit(c) || c == '.' || c == '-' || c == 'E' || (c == '+' && i > 1 && at(i - 1) == 'E');
        if (!ok) return WordStatus::NotANumber;
    }
    const bool negative = len > 0 && w[0] == '-';
    const int start = negative ? 2 : 1;
    const int p = position_of(w, '.');
    const int e = exponent_position(w);
    const int mantissa_end = e > 0 ? e - 1 : len;
    int k = (p > 0 ? p : mantissa_end + 1) - start - 1;

    float sum = 0.0f;
    long long whole = 0;  // saturates just above the 32-bit range
    for (int i = start; i <= mantissa_end; ++i) {
        const char c = at(i);
        if (c == '.') continue;
        if (!is_digit(c)) return WordStatus::DigitLimits;
        const int d = c - '0';
        sum = sum + static_cast<float>(d) * pow10_of_digit(k);
        if (k >= 0) whole = std::min(whole * 10 + d, 1LL + INT_MAX);
        --k;
    }
    int exponent = 0;
    if (e > 0) {
        // A sign alone, or no exponent digit at all, reads as the exponent 0.
        std::size_t i = static_cast<std::size_t>(e);
        if (!base::read_exponent(w, i, exponent)) {
            if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        }
        if (i != w.size()) return WordStatus::DigitLimits;
    }
    float v = negative ? -sum : sum;
    if (e > 0) v = exponent < 0 ? v / detail::pow10_int(-exponent) : v * detail::pow10_int(exponent);
    value = v;
    if (negative)
        integer = static_cast<int>(std::max(-whole, static_cast<long long>(INT_MIN)));
    else
        integer = static_cast<int>(std::min(whole, static_cast<long long>(INT_MAX)));
    return WordStatus::Ok;
}

// Exactly one number from a text without blanks, as GETNUM reads it, without error. The
// caller has cleared the error state and sets its own message on failure.
bool one_number(std::string_view word, float& v) {
    if (word.empty()) return false;
    int n = 0;
    return number_of_word(word, v, n) == WordStatus::Ok;
}

}  // namespace

void GETNUM(std::string_view line, std::span<float> values, std::span<int> ints, int& count) {
    Clear_Text_Error();
    count = 0;
    std::fill(values.begin(), values.end(), 0.0f);
    std::fill(ints.begin(), ints.end(), 0);
    const std::size_t capacity = std::min(values.size(), ints.size());
    std::size_t pos = 0;
    std::string_view word;
    while (next_word(line, pos, word)) {
        float v = 0.0f;
        int n = 0;
        const WordStatus status = number_of_word(word, v, n);
        if (status == WordStatus::NotANumber) {
            detail::set_text_error(NOT_A_NUMBER);
            return;
        }
        if (status == WordStatus::DigitLimits) {
            detail::set_text_error(DIGIT_LIMITS);
            return;
        }
        if (static_cast<std::size_t>(count) >= capacity) {
            detail::set_text_error(GETNUM_ARRAYS_FULL_MESSAGE);
            return;
        }
        values[static_cast<std::size_t>(count)] = v;
        ints[static_cast<std::size_t>(count)] = n;
        ++count;
    }
}

void Read_Values_With_Esd(std::string_view line, std::span<float> values, std::span<float> esds, int& count) {
    std::fill(values.begin(), values.end(), 0.0f);
    std::fill(esds.begin(), esds.end(), 0.0f);
    count = 0;
    Clear_Text_Error();
    if (base::is_blank(line)) {
        detail::set_text_error("Blank line");
        return;
    }
    std::string_view part = line;
    const std::size_t bang_at = line.find('!');
    const std::size_t hash_at = line.find('#');
    const int bang = bang_at == std::string_view::npos ? 0 : static_cast<int>(bang_at) + 1;
    const int hash = hash_at == std::string_view::npos ? 0 : static_cast<int>(hash_at) + 1;
    if (bang > 0)
        part = line.substr(0, static_cast<std::size_t>(bang - 1));
    else if (hash > 0)
        part = line.substr(0, static_cast<std::size_t>(hash - 1));

    const std::size_t capacity = std::min(values.size(), esds.size());
    std::size_t pos = 0;
    std::string_view word;
    while (next_word(part, pos, word)) {
        const int o = position_of(word, '(');
        const int c = position_of(word, ')');
        if (c < o || (o == 0 && c > 0)) {
            detail::set_text_error("Wrong format using Standard values");
            return;
        }
        const std::string_view value_text = o == 0 ? word : word.substr(0, static_cast<std::size_t>(o - 1));
        float v = 0.0f;
        if (!one_number(value_text, v)) {
            detail::set_text_error("Bad format");
            return;
        }
        if (static_cast<std::size_t>(count) >= capacity) {
            detail::set_text_error(ESD_ARRAYS_FULL_MESSAGE);
            return;
        }
        values[static_cast<std::size_t>(count)] = v;
        esds[static_cast<std::size_t>(count)] = 0.0f;
        ++count;
        if (o == 0) continue;

        float s = 0.0f;
        if (!one_number(word.substr(static_cast<std::size_t>(o), static_cast<std::size_t>(c - o - 1)), s)) {
            detail::set_text_error("Bad format");
            return;
        }
        // The uncertainty is in units of the last digit of the value. In exponent form
        // ("1.5E3(2)") those are the digits between the point and the exponent letter, scaled
        // by the exponent.
        const int p = position_of(value_text, '.');
        const int q = exponent_position(value_text);
        float esd = s;
        if (q > 0) {
            const int decimals = (p > 0 && p < q) ? q - p - 1 : 0;
            int exponent = 0;
            std::size_t i = static_cast<std::size_t>(q);
            base::read_exponent(value_text, i, exponent);
            const int shift = exponent - decimals;
            esd = shift >= 0 ? s * detail::pow10_int(shift) : s / detail::pow10_int(-shift);
        } else if (p > 0) {
            esd = s / detail::pow10_int(o - p - 1);
        }
        esds[static_cast<std::size_t>(count - 1)] = esd;
    }
}

void Cut_First_Word(std::string& line, int* rest_length, std::string* word, int* word_length) {
    if (rest_length) *rest_length = 0;
    if (word) word->clear();
    if (word_length) *word_length = 0;
    line = base::adjustl(line);
    if (base::is_blank(line)) return;
    const std::size_t length = line.size();
    const std::size_t b = line.find(' ');
    if (length == 1 || b == std::string::npos) {
        if (word) *word = line;
        if (word_length) *word_length = base::len_trim(line);
        line.assign(length, ' ');
    } else {
        if (word) *word = line.substr(0, b);
        if (word_length) *word_length = static_cast<int>(b);
        line = base::pad(std::string_view(line).substr(b), length);
    }
    line = base::adjustl(line);
    if (rest_length) *rest_length = base::len_trim(line);
}

void Split_Words(std::string_view line, std::span<std::string> dire, int& count) {
    Clear_Text_Error();
    count = 0;
    const std::size_t capacity = dire.size();
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) return;
        std::string_view word;
        if (line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) {
                detail::set_text_error("Non balanced quotes!");
                return;
            }
            word = base::trim_view(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            const std::size_t start = pos;
            while (pos < line.size() && line[pos] != ' ') ++pos;
            word = line.substr(start, pos - start);
        }
        // An empty or all-blank quoted part ends the split.
        if (word.empty()) return;
        ++count;
        if (static_cast<std::size_t>(count) > capacity) {
            detail::set_text_error("Dimension of DIRE exceeded");
            return;
        }
        dire[static_cast<std::size_t>(count - 1)] = std::string(word);
    }
}

void Lower_Case_In_Place(std::string& line) {
    for (char& c : line) c = base::lower(c);
}

void Upper_Case_In_Place(std::string& line) {
    for (char& c : line) c = base::upper(c);
}

}  // namespace Text_Tools
