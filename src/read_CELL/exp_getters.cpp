// The value getters of the experiment file's dictionary text and the angle conversion.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/read_CELL.h"
#include "src/read_CELL/exp_values.h"

namespace {

// Where a key's value stands in a line.
struct Located {
    bool key = false;             // the key was found
    bool final = false;           // and a final character after it
    std::size_t after_key = 0;    // characters up to the key, the key and the one after it
    std::size_t after_final = 0;  // the same through the final character
    std::string_view value;       // the text between them
};

Located locate(std::string_view key, char final_char, std::string_view line) {
    Located r;
    const std::string_view k = base::trim_view(key);
    const int i1 = base::index(line, k);
    if (i1 == 0) return r;
    r.key = true;
    r.after_key = std::min(line.size(), static_cast<std::size_t>(i1 - 1) + k.size() + 1);
    const std::string_view rest = line.substr(r.after_key);
    std::size_t i2 = rest.find(final_char);
    if (i2 == std::string_view::npos) {
        // The blanks that fill the end of the shortened line are part of it.
        if (final_char != ' ' || r.after_key == 0) return r;
        i2 = rest.size();
    }
    r.final = true;
    r.value = rest.substr(0, i2);
    r.after_final = std::min(line.size(), r.after_key + i2 + 1);
    return r;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first item of a value text as the free-format reader delimits an unquoted one.
std::string_view first_item(std::string_view text) {
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos) return {};
    const std::size_t to = text.find_first_of(" \t\r\n,/", from);
    return text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
}

// The length of the number that begins the item: an optional sign, digits with an optional
// point (one digit at least) and an exponent when it is complete; 0 when none begins it.
std::size_t number_prefix(std::string_view s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t j = i;
    const bool letter = j < n && std::string_view("EeDdQq").find(s[j]) != std::string_view::npos;
    if (letter) ++j;
    const bool sign = j < n && (s[j] == '+' || s[j] == '-');
    if (sign) ++j;
    if ((letter || sign) && j < n && is_digit(s[j])) {
        while (j < n && is_digit(s[j])) ++j;
        return j;
    }
    return i;
}

// The first item of the text into the number; unchanged when there is none or it is of
// another kind. An item the free-format reader refuses still gives the number it begins with
// ("0.5)" gives 0.5), provided that number is of the wanted kind.
template <class T>
void read_number(std::string_view text, T& value) {
    T v = value;
    if (base::read_free(text, v) <= 0) {
        value = v;
        return;
    }
    const std::string_view item = first_item(text);
    const std::size_t n = number_prefix(item);
    if (n == 0 || n == item.size()) return;
    v = value;
    if (base::read_free(item.substr(0, n), v) == 0) value = v;
}

template <class T>
std::size_t number_value(std::string_view key, T& value, char final_char, std::string_view line) {
    const Located at = locate(key, final_char, line);
    if (!at.key) return 0;
    if (!at.final) return at.after_key;
    read_number(at.value, value);
    return at.after_final;
}

// Drops n characters from the front of the line, filling its end with blanks.
void drop_front(std::span<char> line, std::size_t n) {
    if (n == 0) return;
    std::copy(line.begin() + static_cast<std::ptrdiff_t>(n), line.end(), line.begin());
    std::fill(line.end() - static_cast<std::ptrdiff_t>(n), line.end(), ' ');
}

std::string_view view_of(std::span<char> line) { return {line.data(), line.size()}; }

}  // namespace

namespace READ_CELL {

std::size_t exp_real_value(std::string_view key, float& value, char final_char, std::string_view line) {
    return number_value(key, value, final_char, line);
}

std::size_t exp_int_value(std::string_view key, int& value, char final_char, std::string_view line) {
    return number_value(key, value, final_char, line);
}

std::size_t exp_string_value(std::string_view key, std::string& value, char final_char, std::string_view line) {
    const Located at = locate(key, final_char, line);
    if (!at.key) return 0;
    if (at.final) {
        std::string v = value;
        base::FreeReader reader(at.value, base::FreeReader::InPlace{});
        const int status = reader.read(v, 8, true);
        if (status == 0)
            value = base::pad(v, 8);
        else if (status < 0)
            value = base::blanks(8);  // an empty or blank value text
    }
    return at.after_key;
}

}  // namespace READ_CELL

void GET_REAL_VALUE_FROM_EXP(std::string_view key, float& value, char FINAL_CHAR, std::span<char> READ_LINE) {
    drop_front(READ_LINE, READ_CELL::exp_real_value(key, value, FINAL_CHAR, view_of(READ_LINE)));
}

void GET_INT_VALUE_FROM_EXP(std::string_view key, int& value, char FINAL_CHAR, std::span<char> READ_LINE) {
    drop_front(READ_LINE, READ_CELL::exp_int_value(key, value, FINAL_CHAR, view_of(READ_LINE)));
}

void GET_STRING_FROM_EXP(std::string_view key, std::string& STRING, char FINAL_CHAR, std::span<char> READ_LINE) {
    drop_front(READ_LINE, READ_CELL::exp_string_value(key, STRING, FINAL_CHAR, view_of(READ_LINE)));
}

void ANGLE_RAD_TO_DEG(float angle_rad, float& angle_deg, char INPUT_STRING) {
    float deg = angle_rad * 180.0f;
    deg = deg / 3.1415927f;
    if (INPUT_STRING == '+' && deg < 0.0f) deg += 360.0f;
    angle_deg = deg;
}
