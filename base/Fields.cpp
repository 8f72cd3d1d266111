#include "base/Fields.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// Right-aligns s in a field of w characters; w asterisks when it does not fit; w == 0 is
// the minimal field (s itself).
std::string right(std::string s, int w) {
    if (w == 0) return s;
    const auto uw = static_cast<std::size_t>(w);
    if (s.size() > uw) return stars(w);
    s.insert(0, uw - s.size(), ' ');
    return s;
}

// The C library's conversion of a double into text. glibc rounds the exact binary value
// correctly, with ties to even, which is the rounding the Fortran runtime applies too
// (F5.2 of 0.125 is " 0.12", F3.0 of 2.5 is " 2.").
template <class... A>
std::string c_format(const char* format, A... args) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string s(static_cast<std::size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, format, args...);
    return s;
}

// |v| rounded to 1 + p significant digits: the digits and the exponent of the first one
// (v = d.ddd x 10^exp10). Zero gives zeros and exponent 0.
struct Scientific {
    std::string digits;
    int exp10 = 0;
};

Scientific scientific(double a, int p) {
    const std::string s = c_format("%.*e", p, a);  // "d.ddde+xx" ("de+xx" when p == 0)
    Scientific r;
    const std::size_t e = s.find('e');
    r.digits.reserve(static_cast<std::size_t>(p) + 1);
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') r.digits.push_back(s[i]);
    r.exp10 = std::atoi(s.c_str() + e + 1);
    return r;
}

// NaN and infinities as the runtime writes them in a field of w characters (w == 0: the
// minimal form). NaN carries no sign; "Infinity" needs 8 (with a minus 9) columns, "Inf"
// 3 (with a minus 4); a narrower field is all asterisks.
std::string special(double v, int w) {
    if (std::isnan(v)) return w == 0 ? "NaN" : (w < 3 ? stars(w) : right("NaN", w));
    const bool neg = std::signbit(v);
    if (w == 0) return neg ? "-Inf" : "Inf";
    const int need_short = neg ? 4 : 3;
    const int need_long = neg ? 9 : 8;
    if (w < need_short) return stars(w);
    if (w < need_long) return right(neg ? "-Inf" : "Inf", w);
    return right(neg ? "-Infinity" : "Infinity", w);
}

// The exponent part of E, ES and list-directed output. e == 0: "E+dd" for |x| <= 99,
// "+ddd" (no letter) for |x| <= 999, and no form beyond. e > 0: "E+" and e digits.
bool exponent_text(int x, int e, std::string& out) {
    const int ax = x < 0 ? -x : x;
    const char sign = x < 0 ? '-' : '+';
    int digits = 0;
    out.clear();
    if (e == 0) {
        if (ax <= 99) {
            out.push_back('E');
            digits = 2;
        } else if (ax <= 999) {
            digits = 3;
        } else {
            return false;
        }
    } else {
        int limit = 1;
        for (int i = 0; i < e && limit <= ax; ++i) limit *= 10;
        if (ax >= limit) return false;
        out.push_back('E');
        digits = e;
    }
    out.push_back(sign);
    std::string num = std::to_string(ax);
    if (static_cast<int>(num.size()) < digits) out.append(static_cast<std::size_t>(digits) - num.size(), '0');
    out += num;
    return true;
}

// The F form of G editing (and of list-directed output): F(w-n).dd followed by n blanks.
// When the F part does not fit, the whole field is asterisks.
std::string g_fixed(double v, int w, int dd, int n) {
    if (w - n < 1) return stars(w);
    std::string f = fmt_F(v, w - n, dd);
    if (f[0] == '*') return stars(w);
    return f + blanks(n);
}

// 10^d computed as the runtime does, in the precision of the value's kind.
template <class T>
T power_of_ten(int d) {
    T r = 1;
    for (int i = 0; i < (d >= 0 ? d : -d); ++i) r *= 10;
    return d >= 0 ? r : static_cast<T>(1.0 / r);
}

// The choice of G editing for a magnitude m: the number of decimals of the F form, or -1
// for the E form. The runtime compares m with the limits 10^k (1 - 0.5 10^-d) computed in
// the value's own precision (float for a single real), not with the value rounded to d
// digits; the two differ where m lies on a limit, as 0.95 with G6.1 ("1.").
template <class T>
int g_decimals(T m, int d) {
    if (m == 0) return d - 1;
    const T r = 0.5;
    const T exp_d = power_of_ten<T>(d);
    const T r_sc = 1 - r / exp_d;
    T temp = static_cast<T>(0.1 * r_sc);
    if (m < temp || r >= exp_d - m) return -1;
    // Binary search for the smallest mid with m < 10^(mid-1) r_sc, kept step for step as
    // the runtime does it (a tie moves up).
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        temp = power_of_ten<T>(mid - 1) * r_sc;
        if (m < temp) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > temp) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }
    return d + 1 - mid;
}

template <class T>
std::string g_edit(T v, int w, int d, int e) {
    if (w <= 0 || d <= 0 || e < 0) return stars(w);
    if (!std::isfinite(v)) return special(v, w);
    const int dd = g_decimals<T>(std::fabs(v), d);
    if (dd < 0) return fmt_E(v, w, d, e);
    return g_fixed(v, w, dd, e > 0 ? e + 2 : 4);
}

// The list-directed form of a finite real: G editing with d significant digits in a field
// of w, n trailing blanks in the F form, and in the E form one digit before the point and
// an exponent of e digits.
template <class T>
std::string list_real(T v, int d, int w, int n, int e) {
    const int dd = g_decimals<T>(std::fabs(v), d);
    if (dd >= 0) return g_fixed(v, w, dd, n);
    const Scientific sc = scientific(std::fabs(static_cast<double>(v)), d - 1);
    std::string s = std::signbit(v) ? "-" : "";
    s += sc.digits[0];
    s += '.';
    s.append(sc.digits, 1, std::string::npos);
    std::string ex;
    exponent_text(sc.exp10, e, ex);
    return right(s + ex, w);
}

std::string with_min_digits(std::string digits, int m) {
    if (m > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    return digits;
}

}  // namespace

std::string fmt_I(long long v, int w, int m) {
    if (w < 0 || (w > 0 && m > w)) return stars(w);
    const unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits;
    if (!(m == 0 && v == 0)) digits = std::to_string(u);
    std::string s = v < 0 ? "-" : "";
    s += with_min_digits(std::move(digits), m);
    return right(std::move(s), w);
}

std::string fmt_I_whole(long long v, int w) {
    const std::string field = fmt_I(v, w);
    return field.find('*') == std::string::npos ? field : fmt_I(v, 0);
}

std::string fmt_I_free(long long v, int w) {
    const std::string field = fmt_I(v, w);
    return field.find('*') == std::string::npos ? field : " " + fmt_I(v, 0);
}

std::string fmt_F(double v, int w, int d) {
    if (w < 0 || d < 0) return stars(w);
    if (!std::isfinite(v)) return special(v, w);
    const bool neg = std::signbit(v);  // also for -0.0 and values that round to zero: "-0.00"
    std::string s = c_format("%#.*f", d, std::fabs(v));  // "ddd.ddd", always with the point
    const bool zero_int = s.size() >= 2 && s[0] == '0' && s[1] == '.';
    if (zero_int) {
        // The zero before the point is written only when there is room for it, except that
        // Fw.0 needs it ("0."); the minimal field F0.d leaves it out.
        const int len = (neg ? 1 : 0) + static_cast<int>(s.size()) - 1;
        const bool keep = d == 0 || (w > 0 && len + 1 <= w);
        if (!keep) s.erase(0, 1);
    }
    if (neg) s.insert(0, 1, '-');
    return right(std::move(s), w);
}

std::string fmt_E(double v, int w, int d, int e) {
    if (w <= 0 || d <= 0 || e < 0) return stars(w);
    if (!std::isfinite(v)) return special(v, w);
    const bool neg = std::signbit(v);
    const Scientific sc = scientific(std::fabs(v), d - 1);
    std::string ex;
    if (!exponent_text(v == 0 ? 0 : sc.exp10 + 1, e, ex)) return stars(w);
    const int len = (neg ? 1 : 0) + 1 + d + static_cast<int>(ex.size());
    std::string s = neg ? "-" : "";
    if (len + 1 <= w) s += '0';
    s += '.';
    s += sc.digits;
    s += ex;
    return right(std::move(s), w);
}

std::string fmt_ES(double v, int w, int d, int e) {
    if (w <= 0 || d < 0 || e < 0) return stars(w);
    if (!std::isfinite(v)) return special(v, w);
    const Scientific sc = scientific(std::fabs(v), d);
    std::string ex;
    if (!exponent_text(sc.exp10, e, ex)) return stars(w);
    std::string s = std::signbit(v) ? "-" : "";
    s += sc.digits[0];
    s += '.';
    s.append(sc.digits, 1, std::string::npos);
    s += ex;
    return right(std::move(s), w);
}

std::string fmt_G(double v, int w, int d, int e) { return g_edit<double>(v, w, d, e); }

std::string fmt_G_single(float v, int w, int d, int e) { return g_edit<float>(v, w, d, e); }

std::string fmt_F_whole(double v, int w, int d, NumberLayout layout) {
    if (!std::isfinite(v) || d < 0) return fmt_F(v, w, d);
    if (layout == NumberLayout::free) {
        // Fw.d, but the zero before the point always written and the field as wide as needed.
        std::string s = c_format("%#.*f", d, std::fabs(v));
        if (std::signbit(v)) s.insert(0, 1, '-');
        return right(std::move(s), std::max(w, static_cast<int>(s.size())));
    }
    for (int k = d; k >= 0; --k) {
        std::string f = fmt_F(v, w, k);
        if (f.empty() || f.front() != '*') return f;
    }
    for (int k = w - 6; k >= 0; --k) {
        std::string f = fmt_ES(v, w, k, 0);
        if (!f.empty() && f.front() != '*') return f;
    }
    return fmt_F(v, w, d);
}

void append_F_whole(std::string& out, double v, int w, int d) {
    const std::size_t start = out.size();
    append_F(out, v, w, d);
    if (out.size() > start && out[start] == '*') {
        out.resize(start);
        out += fmt_F_whole(v, w, d, NumberLayout::column);
    }
}

void append_F_free(std::string& out, double v, int w, int d) {
    const std::string field = fmt_F_whole(v, w, d, NumberLayout::free);
    if (!field.empty() && field.front() != ' ' && !out.empty() && out.back() != ' ') out += ' ';
    out += field;
}

void append_truncated_whole(std::string& out, double v, int w) {
    const double t = std::trunc(v);
    const std::size_t start = out.size();
    if (std::fabs(t) < 1e18) {
        append_I(out, static_cast<long long>(t), w);
        if (out.size() == start || out[start] != '*') return;
        out.resize(start);
    }
    out += fmt_F_whole(t, w, 0, NumberLayout::column);
}

std::string fmt_F_given(float v, int w, int d) {
    int decimals = d < 0 ? 0 : d;
    if (std::isfinite(v)) {
        // The shortest fixed form that reads back as v: its decimals are the ones given.
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        if (ec == std::errc()) {
            const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
            const std::size_t point = text.find('.');
            if (point != std::string_view::npos)
                decimals = std::max(decimals, static_cast<int>(text.size() - point - 1));
        }
    }
    return fmt_F_whole(v, w, decimals, NumberLayout::free);
}

std::string fmt_L(bool v, int w) {
    if (w <= 0) return std::string();
    return blanks(w - 1) + (v ? 'T' : 'F');
}

std::string fmt_A(std::string_view s, int w) {
    if (w <= 0) return std::string(s);
    const auto uw = static_cast<std::size_t>(w);
    if (s.size() >= uw) return std::string(s.substr(0, uw));
    return blanks(w - static_cast<int>(s.size())) + std::string(s);
}

std::string fmt_Z(std::uint64_t v, int w, int m) {
    if (w < 0 || (w > 0 && m > w)) return stars(w);
    std::string digits;
    if (!(m == 0 && v == 0)) {
        char buf[17];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
        for (char* p = buf; p != r.ptr; ++p) digits.push_back(*p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
    }
    return right(with_min_digits(std::move(digits), m), w);
}

std::string free_out(int v) { return fmt_I(v, 12); }

std::string free_out(long long v) { return fmt_I(v, 21); }

// The item's separating blank, then its field of 16 (float) or 25 (double) characters.
std::string free_out(float v) {
    if (!std::isfinite(v)) return right(special(v, 16), 17);
    return right(list_real<float>(v, 9, 16, 4, 2), 17);
}

std::string free_out(double v) {
    if (!std::isfinite(v)) return right(special(v, 25), 26);
    return right(list_real<double>(v, 17, 25, 5, 3), 26);
}

std::string free_out(bool v) { return v ? " T" : " F"; }

std::string free_out(std::string_view s) {
    std::string r = " ";
    r += s;
    return r;
}

void append_I(std::string& out, long long v, int w) {
    if (w <= 0 || w > 64) {
        out += fmt_I(v, w);
        return;
    }
    char buf[64];
    out.append(buf, static_cast<std::size_t>(put_I(buf, v, w) - buf));
}

void append_F(std::string& out, double v, int w, int d) {
    // The rare forms (no width, no decimals, not a number, too wide for any buffer) take the
    // general routine; the digits of to_chars are those of "%.*f", the exact value rounded.
    if (w <= 0 || d <= 0 || d > 30 || !std::isfinite(v) || std::fabs(v) >= 1e40) {
        out += fmt_F(v, w, d);
        return;
    }
    char buf[96];
    char* p = buf + 1;
    const auto r = std::to_chars(p, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, d);
    int len = static_cast<int>(r.ptr - p);
    const bool neg = std::signbit(v);
    if (p[0] == '0' && len + (neg ? 1 : 0) > w) {
        ++p;  // the zero before the point only when there is room
        --len;
    }
    if (neg) {
        *--p = '-';
        ++len;
    }
    if (len > w) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    out.append(static_cast<std::size_t>(w - len), ' ');
    out.append(p, static_cast<std::size_t>(len));
}

char* put_F_general(char* out, double v, int w, int d) {
    const std::string f = fmt_F(v, w, d);
    std::memcpy(out, f.data(), f.size());
    return out + f.size();
}

void append_F(std::string& out, float v, int w, int d) {
    if (w <= 0 || w > 64) {
        out += fmt_F(static_cast<double>(v), w, d);
        return;
    }
    char buf[64];
    out.append(buf, static_cast<std::size_t>(put_F(buf, v, w, d) - buf));
}

}  // namespace base
