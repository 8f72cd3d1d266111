#include "base/FreeRead.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace base {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_separator(char c) { return is_blank(c) || c == ',' || c == '/'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != b[i]) return false;
    return true;
}

bool istarts(std::string_view a, std::string_view prefix) {
    return a.size() >= prefix.size() && iequal(a.substr(0, prefix.size()), prefix);
}

// An optional sign and decimal digits, in [lo, hi].
bool parse_integer(std::string_view s, long long lo, long long hi, long long& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) return false;
    // Accumulate the magnitude, negative limit included, in unsigned arithmetic.
    const unsigned long long limit = neg ? 0ULL - static_cast<unsigned long long>(lo) : static_cast<unsigned long long>(hi);
    unsigned long long m = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return false;
        const unsigned d = static_cast<unsigned>(s[i] - '0');
        if (m > (limit - d) / 10) return false;
        m = m * 10 + d;
    }
    out = neg ? static_cast<long long>(0ULL - m) : static_cast<long long>(m);
    return true;
}

// A Fortran real constant (see the header) into T, rounded once from the decimal text.
template <class T>
bool parse_real(std::string_view s, T& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    const std::string_view rest = s.substr(i);
    if (!rest.empty() && !is_digit(rest[0]) && rest[0] != '.') {
        if (iequal(rest, "inf") || iequal(rest, "infinity")) {
            out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return true;
        }
        // "nan", or "nan(" ... ")".
        const std::string_view tail = rest.size() >= 3 ? rest.substr(3) : std::string_view();
        if (!istarts(rest, "nan") || (!tail.empty() && (tail.size() < 2 || tail.front() != '(' || tail.back() != ')')))
            return false;
        out = std::copysign(std::numeric_limits<T>::quiet_NaN(), neg ? T(-1) : T(1));
        return true;
    }
    // Mantissa: the digits before and after the point.
    const std::size_t int_begin = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    const std::size_t int_end = i;
    std::size_t frac_begin = i, frac_end = i;
    if (i < s.size() && s[i] == '.') {
        frac_begin = ++i;
        while (i < s.size() && is_digit(s[i])) ++i;
        frac_end = i;
    }
    if (int_end == int_begin && frac_end == frac_begin) return false;
    // Exponent: a letter with an optional sign, or a sign alone, then digits. Its value is
    // kept within +-10^9, which is far outside every range and cannot overflow below.
    long long exponent = 0;
    if (i < s.size()) {
        const char c = lower(s[i]);
        if (c == 'e' || c == 'd' || c == 'q') {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        } else if (c == '+' || c == '-') {
            ++i;
        } else {
            return false;
        }
        const bool eneg = s[i - 1] == '-';
        const std::size_t dig_begin = i;
        while (i < s.size() && is_digit(s[i])) {
            if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == dig_begin || i != s.size()) return false;
        if (eneg) exponent = -exponent;
    }
    const T zero = neg ? -T(0) : T(0);
    // Fast path: at most 19 digits make an exact integer M, and when M and 10^|p| are both
    // exact in T, one division or multiplication rounds M x 10^p correctly.
    {
        unsigned long long m = 0;
        int count = 0;
        bool fits = true;
        auto add_digits = [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                if (count == 0 && s[k] == '0') continue;
                if (++count > 19) {
                    fits = false;
                    return;
                }
                m = m * 10 + static_cast<unsigned>(s[k] - '0');
            }
        };
        add_digits(int_begin, int_end);
        if (fits) add_digits(frac_begin, frac_end);
        if (fits && m == 0) {
            out = zero;
            return true;
        }
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr bool is_double = std::numeric_limits<T>::digits >= 53;
        constexpr unsigned long long exact_limit = is_double ? (1ULL << 53) : (1ULL << 24);
        constexpr long long pow_limit = is_double ? 22 : 10;
        const long long p = exponent - static_cast<long long>(frac_end - frac_begin);
        if (fits && m <= exact_limit && p >= -pow_limit && p <= pow_limit) {
            const T scale = static_cast<T>(kPowers[p < 0 ? -p : p]);
            const T value = p < 0 ? static_cast<T>(m) / scale : static_cast<T>(m) * scale;
            out = neg ? -value : value;
            return true;
        }
    }
    // Significant digits (no leading or trailing zeros) and the decimal exponent that goes
    // with them: |value| = 0.ddd x 10^order.
    char digits[800];
    std::size_t nd = 0;
    long long order = 0;
    bool lost = false;  // a non-zero digit beyond the buffer (only its stickiness matters)
    bool seen = false;
    auto take = [&](char c, bool before_point) {
        if (!seen && c == '0') {
            if (!before_point) --order;
            return;
        }
        seen = true;
        if (before_point) ++order;
        if (nd < sizeof digits - 2) {
            digits[nd++] = c;
        } else if (c != '0') {
            lost = true;
        }
    };
    for (std::size_t k = int_begin; k < int_end; ++k) take(s[k], true);
    for (std::size_t k = frac_begin; k < frac_end; ++k) take(s[k], false);
    if (!seen) {
        out = zero;
        return true;
    }
    if (lost) digits[nd++] = '1';  // keeps the text above a tie it only looks like
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    order += exponent;
    const T inf = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (order > 400) {
        out = inf;
        return true;
    }
    if (order < -400) {
        out = zero;
        return true;
    }
    // "ddd" followed by "e" and the exponent of its last digit.
    char text[sizeof digits + 16];
    std::size_t n = 0;
    for (std::size_t k = 0; k < nd; ++k) text[n++] = digits[k];
    text[n++] = 'e';
    const auto r = std::to_chars(text + n, text + sizeof text, order - static_cast<long long>(nd));
    T value{};
    const auto res = std::from_chars(text, r.ptr, value);
    if (res.ec == std::errc::result_out_of_range) {
        out = order > 0 ? inf : zero;
        return true;
    }
    if (res.ec != std::errc()) return false;
    out = neg ? -value : value;
    return true;
}

}  // namespace

FreeReader::FreeReader(std::string_view text) : own_(text), text_(own_) {}

FreeReader::FreeReader(std::string_view text, InPlace) : text_(text) {}

FreeReader::FreeReader(const std::vector<std::string>& records) : records_(&records) {
    if (!records.empty()) text_ = records.front();
}

bool FreeReader::next_item(Item& item) {
    if (status_ != 0 || slash_) return false;
    if (repeat_left_ > 0) {
        --repeat_left_;
        item = repeat_item_;
        return true;
    }
    for (;;) {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) {
            if (records_ != nullptr && record_ + 1 < records_->size()) {
                text_ = (*records_)[++record_];
                pos_ = 0;
                continue;
            }
            status_ = -1;
            return false;
        }
        const char c = text_[pos_];
        if (c == '/') {
            slash_ = true;
            return false;
        }
        if (c != ',') break;
        ++pos_;
        // A comma after a value is its separator; any other comma ends a null item.
        if (after_value_) {
            after_value_ = false;
            continue;
        }
        item = Item{};
        item.null = true;
        return true;
    }
    after_value_ = true;
    item = Item{};
    // A repeat count: digits and "*".
    std::size_t p = pos_;
    while (p < text_.size() && is_digit(text_[p])) ++p;
    if (p > pos_ && p < text_.size() && text_[p] == '*') {
        long long count = 0;
        if (!parse_integer(text_.substr(pos_, p - pos_), 0, INT_MAX, count) || count == 0) {
            item.bad = true;
            return true;
        }
        pos_ = p + 1;
        if (pos_ >= text_.size() || is_separator(text_[pos_])) {
            item.null = true;
        } else {
            parse_value(item);
        }
        repeat_item_ = item;
        repeat_left_ = static_cast<int>(count) - 1;
        return true;
    }
    parse_value(item);
    return true;
}

void FreeReader::parse_value(Item& item) {
    const char q = text_[pos_];
    if (q != '\'' && q != '"') {
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && !is_separator(text_[pos_])) ++pos_;
        item.text = text_.substr(begin, pos_ - begin);
        return;
    }
    item.quoted = true;
    const std::size_t begin = ++pos_;
    bool doubled = false;
    std::size_t end = text_.size();
    while (pos_ < text_.size()) {
        if (text_[pos_] == q) {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == q) {
                doubled = true;
                pos_ += 2;
                continue;
            }
            end = pos_++;
            break;
        }
        ++pos_;
    }
    if (pos_ < text_.size() && !is_separator(text_[pos_])) item.bad = true;
    const std::string_view raw = text_.substr(begin, end - begin);
    if (!doubled) {
        item.text = raw;
        return;
    }
    unquoted_.clear();
    for (std::size_t k = 0; k < raw.size(); ++k) {
        unquoted_.push_back(raw[k]);
        if (raw[k] == q) ++k;  // the second quote of a pair
    }
    item.text = unquoted_;
}

// The common path of the typed reads: convert the next item, or leave the target as it is
// (null item, end, slash, or an earlier failure). Only a text target takes a quoted item.
template <class Convert>
int FreeReader::read_item(bool text_target, Convert convert) {
    Item it;
    if (!next_item(it) || it.null) return status_;
    if (it.bad || (it.quoted && !text_target) || !convert(it.text)) status_ = 1;
    return status_;
}

int FreeReader::read(int& v) {
    return read_item(false, [&](std::string_view s) {
        long long x = 0;
        if (!parse_integer(s, INT_MIN, INT_MAX, x)) return false;
        v = static_cast<int>(x);
        return true;
    });
}

int FreeReader::read(long long& v) {
    return read_item(false, [&](std::string_view s) { return parse_integer(s, LLONG_MIN, LLONG_MAX, v); });
}

int FreeReader::read(float& v) {
    return read_item(false, [&](std::string_view s) { return parse_real<float>(s, v); });
}

int FreeReader::read(double& v) {
    return read_item(false, [&](std::string_view s) { return parse_real<double>(s, v); });
}

int FreeReader::read(bool& v) {
    return read_item(false, [&](std::string_view s) {
        const std::size_t i = (!s.empty() && s[0] == '.') ? 1 : 0;
        if (i >= s.size()) return false;
        const char c = lower(s[i]);
        if (c != 't' && c != 'f') return false;
        v = c == 't';
        return true;
    });
}

int FreeReader::read(std::string& v, std::size_t max_len, bool pad_to_max) {
    return read_item(true, [&](std::string_view s) {
        v.assign(s.substr(0, std::min(max_len, s.size())));
        if (pad_to_max && max_len != std::string::npos) v.resize(max_len, ' ');
        return true;
    });
}

namespace {

template <class T>
int read_records(const std::vector<std::string>& records, T* first, int n) {
    FreeReader r(records);
    for (int i = 0; i < n; ++i) r.read(first[i]);
    return r.status();
}

}  // namespace

int read_free_records(const std::vector<std::string>& records, float* first, int n) {
    return read_records(records, first, n);
}
int read_free_records(const std::vector<std::string>& records, double* first, int n) {
    return read_records(records, first, n);
}
int read_free_records(const std::vector<std::string>& records, int* first, int n) {
    return read_records(records, first, n);
}

}  // namespace base
