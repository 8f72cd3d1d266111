#include "src/mirvante_symm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr std::size_t COMPONENT_LENGTH = 12;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// Column of a coordinate letter: 1 for "x", 2 for "y", 3 for "z", 0 otherwise.
int letter_column(std::string_view letter) {
    if (letter.empty()) return 0;
    switch (letter.front()) {
        case 'x': return 1;
        case 'y': return 2;
        case 'z': return 3;
        default: return 0;
    }
}

// The fractions that the reader knows by their text, with and without a sign.
struct ReaderFraction {
    std::string_view text;
    float value;
};
constexpr std::array<ReaderFraction, 8> READER_FRACTIONS = {{
    {"1/2", 0.5f},
    {"3/2", 1.5f},
    {"1/3", 0.3333333f},
    {"2/3", 0.6666667f},
    {"1/4", 0.25f},
    {"3/4", 0.75f},
    {"1/6", 0.1666667f},
    {"5/6", 0.8333333f},
}};

// A whole number of at most nine digits; false for anything else.
bool read_digits(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (!is_digit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A fraction [+-]p/q of whole numbers with q not 0, as its quotient.
bool read_fraction(std::string_view text, float& value) {
    bool negative = false;
    if (!text.empty() && is_sign(text.front())) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    long long p = 0, q = 0;
    if (!read_digits(text.substr(0, slash), p) || !read_digits(text.substr(slash + 1), q) || q == 0) return false;
    const double quotient = static_cast<double>(p) / static_cast<double>(q);
    value = static_cast<float>(negative ? -quotient : quotient);
    return true;
}

// One plain real number and nothing else. The free-format reader would stop at "/" or ","
// and take only the part in front, and would repeat with "*": such texts are not numbers
// here.
bool read_plain_number(std::string_view text, float& value) {
    if (text.find_first_of(",/*'\"") != std::string_view::npos) {
        IER = 1;
        return false;
    }
    float number = 0.0f;
    base::FreeReader reader(text);
    IER = reader.read(number);
    if (IER != 0) return false;
    if (!std::isfinite(number)) {
        IER = 1;
        return false;
    }
    value = number;
    return true;
}

// The writer's fractions, tried before the general forms.
struct WriterFraction {
    std::string_view positive;
    float value;
    std::string_view negative;
};
constexpr std::array<WriterFraction, 11> WRITER_FRACTIONS = {{
    {"+1/2", 0.5f, "-1/2"},
    {"+1/3", 0.3333333f, "-1/3"},
    {"+2/3", 0.6666667f, "-2/3"},
    {"+1/4", 0.25f, "-1/4"},
    {"+3/4", 0.75f, "-3/4"},
    {"+1/6", 0.1666667f, "-1/6"},
    {"+5/6", 0.8333333f, "-5/6"},
    {"+3/2", 1.5f, "-3/2"},
    {"+5/2", 2.5f, "-5/2"},
    {"+7/2", 3.5f, "-7/2"},
    {"+9/2", 4.5f, "-9/2"},
}};

constexpr float WRITER_TOLERANCE = 0.001f;

// The term of one coefficient: "+x", "-y", "+2z", "-3x", ...; empty for a coefficient whose
// value rounded to one decimal is not 1 to 9 in magnitude.
std::string coefficient_term(float value, char letter) {
    const std::string field = base::adjustl(base::fmt_F(value, 4, 1));
    const bool negative = !field.empty() && field[0] == '-';
    const std::size_t at = negative ? 1 : 0;
    if (field.size() < at + 2 || field[at] < '1' || field[at] > '9' || field[at + 1] != '.') return {};
    std::string term(1, negative ? '-' : '+');
    if (field[at] != '1') term += field[at];
    term += letter;
    return term;
}

// The translation term of t (already known to lie more than 0.001 away from 0).
std::string translation_term(float t) {
    for (const WriterFraction& row : WRITER_FRACTIONS) {
        if (t > 0.0f && std::fabs(t - row.value) < WRITER_TOLERANCE) return std::string(row.positive);
        if (t < 0.0f && std::fabs(t + row.value) < WRITER_TOLERANCE) return std::string(row.negative);
    }
    const std::string sign = t > 0.0f ? "+" : "";
    const double td = t;
    if (std::fabs(td - std::round(td)) < WRITER_TOLERANCE) return sign + base::strip(base::fmt_F(td, 6, 0));
    // Other fractions, reduced: the smallest denominator that matches is the reduced one, as
    // every denominator of the list has its divisors in it.
    for (int q : {2, 3, 4, 6, 8, 12}) {
        const double p = std::round(td * q);
        if (p != 0.0 && std::fabs(td - p / q) < WRITER_TOLERANCE)
            return (p > 0.0 ? "+" : "-") + base::strip(base::fmt_I(static_cast<long long>(std::fabs(p)), 12)) + "/" +
                   std::to_string(q);
    }
    std::string decimals = base::strip(base::fmt_F(td, 20, 4));
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return sign + decimals;
}

}  // namespace

void GET_NEW_STRING(std::string& NEW_STRING, int POSITION) {
    const int length = static_cast<int>(NEW_STRING.size());
    if (POSITION >= 1 && POSITION <= length) {
        const auto at = [&](int k) { return NEW_STRING[static_cast<std::size_t>(k - 1)]; };
        int first = 0;  // first position of the term, 0 when the term has no known form
        if (POSITION == 1) {
            first = 1;
        } else if (is_sign(at(POSITION - 1))) {
            first = POSITION - 1;
        } else if (is_digit(at(POSITION - 1))) {
            if (POSITION == 2)
                first = 1;
            else if (is_sign(at(POSITION - 2)))
                first = POSITION - 2;
        }
        if (first != 0)
            NEW_STRING.erase(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(POSITION - first + 1));
    }
    NEW_STRING = base::trim(base::adjustl(NEW_STRING));
}

void GET_OP_ROT(std::string_view OP_STRING, int I, std::string_view INPUT_STRING, MATH_MODULE::Mat3& ROT) {
    const int column = letter_column(INPUT_STRING);
    if (column == 0 || I < 1 || I > 3) return;
    const int K = base::index(OP_STRING, INPUT_STRING.substr(0, 1));
    float magnitude = 0.0f, sign = 1.0f;
    if (K == 1) {
        magnitude = 1.0f;
    } else if (K > 1) {
        const char before = OP_STRING[static_cast<std::size_t>(K - 2)];
        IER = 0;
        if (is_sign(before)) {
            magnitude = 1.0f;
            sign = before == '-' ? -1.0f : 1.0f;
        } else if (is_digit(before) && K == 2) {
            magnitude = static_cast<float>(before - '0');
        } else if (is_digit(before) && is_sign(OP_STRING[static_cast<std::size_t>(K - 3)])) {
            magnitude = static_cast<float>(before - '0');
            sign = OP_STRING[static_cast<std::size_t>(K - 3)] == '-' ? -1.0f : 1.0f;
        } else {
            // A term of no known form ("(x)", "12x", "0.5x"): no coefficient. The term stays in
            // the translation text, whose reading then fails.
            IER = 1;
        }
    }
    ROT(I, column) = magnitude * sign;
}

void GET_OP_TRANS(std::string_view OP_STRING, int I, MATH_MODULE::Vec3& OP_TRANS) {
    if (I < 1 || I > 3) return;
    std::string NEW_STRING = base::trim(base::cut(OP_STRING, COMPONENT_LENGTH));
    GET_NEW_STRING(NEW_STRING, base::index(OP_STRING, "x"));
    GET_NEW_STRING(NEW_STRING, base::index(NEW_STRING, "y"));
    GET_NEW_STRING(NEW_STRING, base::index(NEW_STRING, "z"));
    if (NEW_STRING.empty()) {
        OP_TRANS(I) = 0.0f;
        return;
    }
    for (const ReaderFraction& row : READER_FRACTIONS) {
        if (NEW_STRING == row.text) {
            OP_TRANS(I) = row.value;
            return;
        }
    }
    for (const ReaderFraction& row : READER_FRACTIONS) {
        if (NEW_STRING.size() == row.text.size() + 1 && NEW_STRING[0] == '+' &&
            std::string_view(NEW_STRING).substr(1) == row.text) {
            OP_TRANS(I) = row.value;
            return;
        }
    }
    for (const ReaderFraction& row : READER_FRACTIONS) {
        if (NEW_STRING.size() == row.text.size() + 1 && NEW_STRING[0] == '-' &&
            std::string_view(NEW_STRING).substr(1) == row.text) {
            OP_TRANS(I) = -row.value;
            return;
        }
    }
    float value = 0.0f;
    if (read_fraction(NEW_STRING, value)) {
        IER = 0;
        OP_TRANS(I) = value;
        return;
    }
    // An unreadable translation is 0, never what the vector held before.
    OP_TRANS(I) = read_plain_number(NEW_STRING, value) ? value : 0.0f;
}

void GET_OP_ROT_TRANS(MATH_MODULE::OneBased<std::string, 3>& OP_STRING, MATH_MODULE::Mat3& ROT,
                      MATH_MODULE::Vec3& TRANS) {
    for (int I = 1; I <= 3; ++I) {
        std::string& component = OP_STRING(I);
        component = base::trim(STRINGS_MODULE::L_CASE(STRINGS_MODULE::REMOVE_STRING(component, " ")));
        GET_OP_ROT(component, I, "x", ROT);
        GET_OP_ROT(component, I, "y", ROT);
        GET_OP_ROT(component, I, "z", ROT);
        GET_OP_TRANS(component, I, TRANS);
    }
}

void GET_OP_MAT() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "get_op_mat");
    const int count = std::min(NB_SYMM_OP, SYMM_OP_STRING.size());
    for (int NUM = 1; NUM <= count; ++NUM) {
        MATH_MODULE::OneBased<std::string, 3> texts = SYMM_OP_STRING(NUM);
        MATH_MODULE::Mat3 R{};
        MATH_MODULE::Vec3 T{};
        GET_OP_ROT_TRANS(texts, R, T);
        SYMM_OP_ROT(NUM) = R;
        SYMM_OP_TRANS(NUM) = T;
    }
}

void GET_OP_STRING(const MATH_MODULE::Mat3& OP_ROT, const MATH_MODULE::Vec3& OP_TRANS,
                   MATH_MODULE::OneBased<std::string, 3>& OP_STRING) {
    static constexpr char LETTERS[3] = {'x', 'y', 'z'};
    for (int I = 1; I <= 3; ++I) {
        std::string component;
        for (int K = 1; K <= 3; ++K) component += coefficient_term(OP_ROT(I, K), LETTERS[K - 1]);
        const float t = OP_TRANS(I);
        if (std::fabs(t) > WRITER_TOLERANCE) component += translation_term(t);
        OP_STRING(I) = base::cut(component, COMPONENT_LENGTH);
    }
}

void GET_OP_XYZ() {
    const int count = std::min(NB_SYMM_OP, SYMM_OP_STRING.size());
    for (int OP_NUM = 1; OP_NUM <= count; ++OP_NUM) {
        const MATH_MODULE::Mat3 R = SYMM_OP_ROT(OP_NUM);
        const MATH_MODULE::Vec3 T = SYMM_OP_TRANS(OP_NUM);
        MATH_MODULE::OneBased<std::string, 3> texts;
        GET_OP_STRING(R, T, texts);
        SYMM_OP_STRING(OP_NUM) = texts;
    }
}
