// Text_Tools: error state, text basics, fraction texts, the free unit and SetNum_Std.
#include "zanf/Text_Tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"

namespace Text_Tools {

// ---------------------------------------------------------------------------------------
// Error state.

void Clear_Text_Error() {
    Err_Text = false;
    Err_Text_Mess.assign(Err_Text_Mess_Length, ' ');
}

namespace detail {

void set_text_error(std::string_view message) {
    Err_Text = true;
    Err_Text_Mess = base::pad(message, Err_Text_Mess_Length);
}

float pow10_int(int m) {
    unsigned int n = m < 0 ? 0u - static_cast<unsigned int>(m) : static_cast<unsigned int>(m);
    float x = 10.0f;
    float y = (n % 2u) ? x : 1.0f;
    while (n >>= 1u) {
        x = x * x;
        if (n % 2u) y = y * x;
    }
    return m < 0 ? 1.0f / y : y;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::size_t n = 0;
    for (std::string_view p : parts) n += p.size();
    std::string r;
    r.reserve(n);
    for (std::string_view p : parts) r.append(p);
    return r;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// Text basics.

std::string To_Lower_Case(std::string_view text) { return base::to_lower(text); }

std::string To_Upper_Case(std::string_view text) { return base::to_upper(text); }

std::string Remove_Blanks(std::string_view text) {
    const std::size_t n = static_cast<std::size_t>(base::len_trim(text));
    std::string r;
    r.reserve(n);
    for (char c : text)
        if (c != ' ') r.push_back(c);
    r.resize(n, ' ');
    return r;
}

bool Same_Text_Set(std::span<const std::string> list1, int count1, std::span<const std::string> list2,
                   int count2) {
    if (count1 != count2) return false;
    const std::size_t len1 = list1.empty() ? 0 : list1.front().size();
    const std::size_t len2 = list2.empty() ? 0 : list2.front().size();
    if (len1 != len2) return false;
    if (count1 <= 0) return true;
    const std::size_t n1 = std::min(static_cast<std::size_t>(count1), list1.size());
    const std::size_t n2 = std::min(static_cast<std::size_t>(count2), list2.size());
    // Operator lists of large groups are compared often: a hash set keeps that linear.
    if (n1 * n2 > 1024) {
        std::unordered_set<std::string_view> in2;
        in2.reserve(n2);
        for (std::size_t j = 0; j < n2; ++j) in2.insert(list2[j]);
        for (std::size_t i = 0; i < n1; ++i)
            if (!in2.count(list1[i])) return false;
        return true;
    }
    for (std::size_t i = 0; i < n1; ++i) {
        bool found = false;
        for (std::size_t j = 0; j < n2 && !found; ++j) found = list1[i] == list2[j];
        if (!found) return false;
    }
    return true;
}

std::string Real_To_Field_Text(float value, int width) {
    width = std::clamp(width, 3, 40);
    std::string r(40, ' ');
    const auto w = static_cast<std::size_t>(width);
    if (std::isnan(value)) {
        r.replace(w - 3, 3, "NaN");
        return r;
    }
    if (std::isinf(value)) {
        r.replace(w - 3, 3, "INF");
        return r;
    }
    // The 0.001 makes values in (-0.001, 0] count as positive.
    float s = value + 0.001f;
    int sign_room = 0;
    float limit = 0.0f;
    if (s > 0.0f) {
        limit = detail::pow10_int(width - 1) - 1.0f;
    } else {
        sign_room = 1;
        limit = detail::pow10_int(width - 2) - 1.0f;
        s = std::fabs(s);
    }
    std::string field;
    if (s > limit) {
        field = base::fmt_E(value, width, std::max(1, width - sign_room - 6));
    } else {
        int count = 2;
        do {
            s = s / 10.0f;
            ++count;
        } while (s > 1.0f);
        base::append_F(field, value, width, std::max(0, width - sign_room - count));
    }
    r.replace(0, w, field);
    return r;
}

int Count_Substring(std::string_view text, std::string_view part) {
    const std::string_view p = base::trim_view(part);
    if (p.empty()) return 0;
    const std::string_view t = base::trim_view(text);
    int count = 0;
    std::size_t pos = 0;
    while ((pos = t.find(p, pos)) != std::string_view::npos) {
        ++count;
        pos += p.size();
    }
    return count;
}

namespace {

// 1-based position of the last occurrence of the trimmed part, 0 when absent or blank.
int last_occurrence(std::string_view text, std::string_view part) {
    const std::string_view p = base::trim_view(part);
    if (p.empty()) return 0;
    return base::index(text, p, true);
}

// 1-based position of the last path separator, 0 when none.
int last_separator(std::string_view path) { return base::scan(path, "/\\", true); }

}  // namespace

std::string Text_Before_Last(std::string_view text, std::string_view part) {
    const int n = base::len_trim(text);
    const int p = last_occurrence(text.substr(0, static_cast<std::size_t>(n)), part);
    if (p == 0) return std::string(text.substr(0, static_cast<std::size_t>(n)));
    return base::pad(base::substr(text, 1, p - 1), static_cast<std::size_t>(n));
}

std::string Text_After_Last(std::string_view text, std::string_view part) {
    const int p = last_occurrence(text, part);
    if (p == 0) return std::string(text);
    return base::substr_from(text, p + 1);
}

std::string Folder_Of_Path(std::string_view path) {
    const std::string_view t = base::trim_view(path);
    const int p = last_separator(t);
    if (p == 0) return std::string(t);
    return base::substr(t, 1, p - 1);
}

std::string Extension_Of_Path(std::string_view path, bool with_dot) {
    const std::string_view t = base::trim_view(path);
    const int p = base::index(t, ".", true);
    if (p == 0 || p < last_separator(t)) return std::string();
    return base::substr_from(t, with_dot ? p : p + 1);
}

// ---------------------------------------------------------------------------------------
// Fraction texts.

namespace {

// One member of the single-value family.
struct FractionMember {
    int max_numerator;
    int max_denominator;
    int positive_integer_width;  // after the "+"
    int other_integer_width;
    int positive_decimal_width;  // after the "+"
    int positive_decimals;
    int negative_decimal_width;
    int negative_decimals;
};

constexpr FractionMember TWENTY_FOURTHS{24, 24, 3, 4, 9, 4, 10, 4};
constexpr FractionMember NINTHS{9, 9, 2, 3, 7, 3, 8, 4};

// The first (numerator, denominator) pair, numerators outermost, whose quotient lies within
// the tolerance of a.
bool find_fraction(float a, const FractionMember& m, int& num, int& den) {
    const float tol = Numeric_Tools::Get_Tolerance();
    if (tol <= 0.01f) {
        // A match needs |i - a j| <= j tol < 0.5, so only the integers next to a j can match:
        // the smallest matching numerator (then denominator) is the one the full scan finds.
        num = 0;
        for (int j = 2; j <= m.max_denominator; ++j) {
            const double c = static_cast<double>(a) * j;
            if (!(c < m.max_numerator + 2.0)) continue;
            const int i0 = base::nint(c);
            for (int i = std::max(1, i0 - 1); i <= std::min(m.max_numerator, i0 + 1); ++i) {
                if (!Numeric_Tools::Is_Negligible(static_cast<float>(i) / static_cast<float>(j) - a)) continue;
                if (num == 0 || i < num) {
                    num = i;
                    den = j;
                }
                break;
            }
        }
        return num != 0;
    }
    for (int i = 1; i <= m.max_numerator; ++i)
        for (int j = 2; j <= m.max_denominator; ++j)
            if (Numeric_Tools::Is_Negligible(static_cast<float>(i) / static_cast<float>(j) - a)) {
                num = i;
                den = j;
                return true;
            }
    return false;
}

std::string fraction_text(float v, const FractionMember& m) {
    if (Numeric_Tools::Is_Integral_Value(v)) {
        const int n = base::nint(v);
        const std::string t = v > 0.0f ? detail::join({"+", base::fmt_I(n, m.positive_integer_width)})
                                       : base::fmt_I(n, m.other_integer_width);
        return base::trim(Remove_Blanks(t));
    }
    int num = 0, den = 0;
    if (find_fraction(std::fabs(v), m, num, den))
        return detail::join({v > 0.0f ? "+" : "-", base::fmt_I(num, 0), "/", base::fmt_I(den, 0)});
    const std::string t = v > 0.0f ? detail::join({"+", base::fmt_F(v, m.positive_decimal_width, m.positive_decimals)})
                                   : base::fmt_F(v, m.negative_decimal_width, m.negative_decimals);
    return base::trim(Remove_Blanks(t));
}

// "(x,y,z)" from three component texts, each without its first "+".
std::string vector_text(const Vec3& v, const FractionMember& m) {
    std::string r = "(";
    for (int k = 0; k < 3; ++k) {
        std::string t = fraction_text(v[static_cast<std::size_t>(k)], m);
        const std::size_t plus = t.find('+');
        if (plus != std::string::npos) t.erase(plus, 1);
        r += t;
        r += k < 2 ? ',' : ')';
    }
    return r;
}

}  // namespace

std::string Real_To_Fraction_Text(float value) { return fraction_text(value, TWENTY_FOURTHS); }

std::string Real_To_Fraction_Text_10(float value) { return base::pad(fraction_text(value, TWENTY_FOURTHS), 10); }

std::string Ninths_Fraction_Text(float value) { return fraction_text(value, NINTHS); }

std::string FRAC_TRANS_2DIG(const Vec3& vector) { return vector_text(vector, TWENTY_FOURTHS); }

std::string Padded_Fraction_Vector(const Vec3& vector) { return vector_text(vector, NINTHS); }

int Free_Logical_Unit() {
    for (int unit = 7; unit <= 499; ++unit)
        if (!base::unit_is_open(unit)) return unit;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Values with uncertainties.

namespace {

// The decimals n at which the uncertainty (below 2) reaches 2 units of the last decimal,
// and the uncertainty in those units rounded half away from zero. Decided on the decimal
// value of the uncertainty (seven significant digits), not on repeated single-precision
// products: 0.02 times 100 is 1.9999999 in single precision, which would give three
// decimals and "(20)".
void decimal_scale(float esd, int& n, long long& digits) {
    // "d.dddddde-xx", the digits printf's "%.6e" gives (to_chars is its faster form).
    char buf[40] = {};
    std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(esd), std::chars_format::scientific, 6);
    long long mantissa = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
    const int e10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // esd = mantissa * 10^(e10 - 6), mantissa in [1000000, 9999999].
    n = mantissa >= 2000000 ? -e10 : 1 - e10;
    if (n < 0) n = 0;
    const int k = e10 + n;  // the scaled uncertainty is mantissa * 10^(k - 6), k in {0, 1}
    long long divisor = 1;
    for (int i = 0; i < 6 - k; ++i) divisor *= 10;
    digits = (mantissa + divisor / 2) / divisor;
}

}  // namespace

std::string SetNum_Std(float value, float esd) {
    if (esd < 0.0f) {
        detail::set_text_error("A negative standard deviation was passed on SetNum_Std procedure!");
        return std::string();
    }
    std::string text;
    if (std::fabs(esd) < 1.0e-8f) {
        text = base::strip(Real_To_Field_Text(value, 8));
    } else {
        int n = 0;
        long long digits = 0;
        if (esd < 2.0f) {
            decimal_scale(esd, n, digits);
        } else {
            digits = base::nint(esd);
        }
        // The field is n + 6 wide, widened where the value needs more (never asterisks). A
        // finite value that fits n + 6 columns has the same digits in the wider field (below
        // 1 there is always room for the zero before the point), so that field is tried first:
        // the writers of large files call this once per number.
        std::string field;
        if (std::isfinite(value)) base::append_F(field, value, n + 6, n);
        if (field.empty() || field.front() == '*') {
            const std::size_t minimal = base::fmt_F(value, 0, n).size() + 1;
            const int width = static_cast<int>(std::max<std::size_t>(static_cast<std::size_t>(n) + 6, minimal));
            field = base::fmt_F(value, width, n);
        }
        const std::size_t first = field.find_first_not_of(' ');
        text.assign(field, first == std::string::npos ? field.size() : first);
        if (n == 0 && !text.empty() && text.back() == '.') text.pop_back();
        // The value and the uncertainty digits hold no blank.
        text += '(';
        base::append_I(text, digits, 0);
        text += ')';
    }
    if (text.empty() || text.front() != '-') text.insert(text.begin(), ' ');
    return text;
}

}  // namespace Text_Tools
