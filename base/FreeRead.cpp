#include "base/FreeRead.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace base {

namespace {

// Character classes for the scanning loops.
enum : unsigned char { kBlank = 1, kSeparator = 2, kDigit = 4 };

constexpr std::array<unsigned char, 256> make_classes() {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = kBlank | kSeparator;
    t[static_cast<unsigned char>(',')] = kSeparator;
    t[static_cast<unsigned char>('/')] = kSeparator;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
    return t;
}

constexpr std::array<unsigned char, 256> kClasses = make_classes();

bool is_blank(char c) { return kClasses[static_cast<unsigned char>(c)] & kBlank; }

bool is_separator(char c) { return kClasses[static_cast<unsigned char>(c)] & kSeparator; }

bool is_digit(char c) { return kClasses[static_cast<unsigned char>(c)] & kDigit; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equality with a lower-case word, ignoring the case of a.
bool iequal(std::string_view a, std::string_view word) {
    if (a.size() != word.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != word[i]) return false;
    return true;
}

// An optional sign and decimal digits, in [lo, hi].
bool parse_integer(std::string_view s, long long lo, long long hi, long long& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) return false;
    // Up to 19 significant digits fit in 64 unsigned bits; more are out of every range.
    unsigned long long m = 0;
    int count = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return false;
        if (count == 0 && s[i] == '0') continue;
        if (++count > 19) return false;
        m = m * 10 + static_cast<unsigned>(s[i] - '0');
    }
    const unsigned long long limit = neg ? 0ULL - static_cast<unsigned long long>(lo) : static_cast<unsigned long long>(hi);
    if (m > limit) return false;
    out = neg ? static_cast<long long>(0ULL - m) : static_cast<long long>(m);
    return true;
}

// The general conversion of digits[] (int_digits of them before the point) times 10^exponent:
// the significant digits go to the standard library's correctly rounded conversion.
template <class T>
T convert_digits(std::string_view int_part, std::string_view frac_part, long long exponent, bool neg) {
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
    for (char c : int_part) take(c, true);
    for (char c : frac_part) take(c, false);
    const T zero = neg ? -T(0) : T(0);
    const T inf = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (!seen) return zero;
    if (lost) digits[nd++] = '1';  // keeps the text above a tie it only looks like
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    order += exponent;
    if (order > 400) return inf;
    if (order < -400) return zero;
    // "ddd" followed by "e" and the exponent of its last digit.
    char text[sizeof digits + 24];
    std::copy(digits, digits + nd, text);
    text[nd] = 'e';
    const auto end = std::to_chars(text + nd + 1, text + sizeof text, order - static_cast<long long>(nd)).ptr;
    T value{};
    const auto res = std::from_chars(text, end, value);
    if (res.ec == std::errc::result_out_of_range) return order > 0 ? inf : zero;
    return neg ? -value : value;
}

// A Fortran real constant (see the header) into T, rounded once from the decimal text.
template <class T>
bool parse_real(std::string_view s, T& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i < s.size() && !is_digit(s[i]) && s[i] != '.') {
        const std::string_view rest = s.substr(i);
        if (iequal(rest, "inf") || iequal(rest, "infinity")) {
            out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return true;
        }
        // "nan", or "nan(" ... ")".
        if (rest.size() < 3 || !iequal(rest.substr(0, 3), "nan")) return false;
        const std::string_view tail = rest.substr(3);
        if (!tail.empty() && (tail.size() < 2 || tail.front() != '(' || tail.back() != ')')) return false;
        out = std::copysign(std::numeric_limits<T>::quiet_NaN(), neg ? T(-1) : T(1));
        return true;
    }
    // Mantissa: the digits before and after the point, gathered into m; m is exact while
    // there are at most 19 digits in all (leading zeros counted: they are rare).
    unsigned long long m = 0;
    auto digits = [&](std::size_t k) {
        for (; k < s.size() && is_digit(s[k]); ++k) m = m * 10 + static_cast<unsigned>(s[k] - '0');
        return k;
    };
    const std::size_t int_begin = i;
    const std::size_t int_end = i = digits(i);
    std::size_t frac_begin = i, frac_end = i;
    if (i < s.size() && s[i] == '.') {
        frac_begin = i + 1;
        frac_end = i = digits(frac_begin);
    }
    if (int_end == int_begin && frac_end == frac_begin) return false;
    // Exponent: a letter with an optional sign, or a sign alone, then digits, held to the
    // range of read_exponent, which cannot overflow below.
    long long exponent = 0;
    if (i < s.size()) {
        const char c = lower(s[i]);
        if (c == 'e' || c == 'd' || c == 'q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        int written = 0;
        if (!read_exponent(s, i, written) || i != s.size()) return false;
        exponent = written;
    }
    // Fast path: when m and 10^|p| are both exact in T, one division or multiplication
    // rounds m x 10^p correctly.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr bool is_double = std::numeric_limits<T>::digits >= 53;
    constexpr unsigned long long exact_limit = is_double ? (1ULL << 53) : (1ULL << 24);
    constexpr long long pow_limit = is_double ? 22 : 10;
    const long long p = exponent - static_cast<long long>(frac_end - frac_begin);
    const bool fits = (int_end - int_begin) + (frac_end - frac_begin) <= 19;
    if (fits && m == 0) {
        out = neg ? -T(0) : T(0);
        return true;
    }
    if (fits && m <= exact_limit && p >= -pow_limit && p <= pow_limit) {
        const T scale = static_cast<T>(kPowers[p < 0 ? -p : p]);
        const T mt = static_cast<T>(static_cast<long long>(m));  // exact; a signed conversion is one instruction
        const T value = p < 0 ? mt / scale : mt * scale;
        out = neg ? -value : value;
        return true;
    }
    out = convert_digits<T>(s.substr(int_begin, int_end - int_begin), s.substr(frac_begin, frac_end - frac_begin),
                            exponent, neg);
    return true;
}

}  // namespace

FreeReader::FreeReader(std::string_view text) : own_(text), text_(own_) {}

FreeReader::FreeReader(std::string_view text, InPlace) : text_(text) {}

FreeReader::FreeReader(const std::vector<std::string>& records) : records_(&records) {
    if (!records.empty()) text_ = records.front();
}

// The scanning loops work on local copies of the position and the text (a char load may
// alias a member, which would keep the member in memory).
bool FreeReader::next_item(Item& item) {
    if (status_ != 0 || slash_) return false;
    if (repeat_left_ > 0) {
        --repeat_left_;
        item = repeat_item_;
        return true;
    }
    std::string_view text = text_;
    std::size_t pos = pos_;
    for (;;) {
        while (pos < text.size() && is_blank(text[pos])) ++pos;
        if (pos >= text.size()) {
            if (records_ != nullptr && record_ + 1 < records_->size()) {
                text = text_ = (*records_)[++record_];
                pos = 0;
                continue;
            }
            pos_ = pos;
            status_ = -1;
            return false;
        }
        const char c = text[pos];
        if (c == '/') {
            pos_ = pos;
            slash_ = true;
            return false;
        }
        if (c != ',') break;
        ++pos;
        // A comma after a value is its separator; any other comma ends a null item.
        if (after_value_) {
            after_value_ = false;
            continue;
        }
        pos_ = pos;
        item = Item{};
        item.null = true;
        return true;
    }
    after_value_ = true;
    item = Item{};
    // A repeat count: digits and "*".
    const std::size_t begin = pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    if (pos > begin && pos < text.size() && text[pos] == '*') {
        long long count = 0;
        if (!parse_integer(text.substr(begin, pos - begin), 0, INT_MAX, count) || count == 0) {
            pos_ = pos;
            item.bad = true;
            return true;
        }
        ++pos;
        if (pos >= text.size() || is_separator(text[pos])) {
            item.null = true;
        } else {
            pos = parse_value(text, pos, item);
        }
        pos_ = pos;
        repeat_item_ = item;
        repeat_begin_ = begin;
        repeat_left_ = static_cast<int>(count) - 1;
        return true;
    }
    pos_ = parse_value(text, begin, item);
    return true;
}

FreeReader::Rest FreeReader::skip_rest() {
    Rest rest;
    if (status_ != 0 || slash_) return rest;
    const std::size_t record = record_;
    const std::string_view first_text = text_;
    constexpr std::size_t none = std::string_view::npos;
    std::size_t begin = none, end = 0;
    if (repeat_left_ > 0) {
        rest.items = repeat_left_;
        rest.repeated = true;
        begin = repeat_begin_;
        end = pos_;
        repeat_left_ = 0;
    }
    // Each item takes at least one character of the text, so the loop is as long as the text.
    Item item;
    for (;;) {
        std::size_t at = pos_;
        while (at < text_.size() && (is_blank(text_[at]) || text_[at] == ',')) ++at;
        repeat_begin_ = none;
        if (!next_item(item)) break;
        ++rest.items;
        if (repeat_begin_ != none) {
            rest.repeated = true;
            rest.items += repeat_left_;
            repeat_left_ = 0;
        }
        if (record_ != record) continue;
        if (begin == none) begin = at;
        end = pos_;
    }
    if (begin != none) rest.text = first_text.substr(begin, end - begin);
    return rest;
}

std::size_t FreeReader::parse_value(std::string_view text, std::size_t pos, Item& item) {
    const char q = text[pos];
    if (q != '\'' && q != '"') {
        const std::size_t begin = pos;
        while (pos < text.size() && !is_separator(text[pos])) ++pos;
        item.text = text.substr(begin, pos - begin);
        return pos;
    }
    item.quoted = true;
    const std::size_t begin = ++pos;
    bool doubled = false;
    std::size_t end = text.size();
    while (pos < text.size()) {
        if (text[pos] == q) {
            if (pos + 1 < text.size() && text[pos + 1] == q) {
                doubled = true;
                pos += 2;
                continue;
            }
            end = pos++;
            break;
        }
        ++pos;
    }
    if (pos < text.size() && !is_separator(text[pos])) item.bad = true;
    const std::string_view raw = text.substr(begin, end - begin);
    if (!doubled) {
        item.text = raw;
        return pos;
    }
    unquoted_.clear();
    for (std::size_t k = 0; k < raw.size(); ++k) {
        unquoted_.push_back(raw[k]);
        if (raw[k] == q) ++k;  // the second quote of a pair
    }
    item.text = unquoted_;
    return pos;
}

// The common path of the typed reads: convert the next item, or leave the target as it is
// (null item, end, slash, or an earlier failure). Only a text target takes a quoted item.
// A plain item (no quote, no repeat, no null before it) is converted straight from the text;
// anything else, and any plain item that fails to convert, takes the general path from the
// same place, so both paths give the same results.
template <class Convert>
int FreeReader::read_item(bool text_target, Convert convert) {
    std::string_view token;
    std::size_t end = 0;
    if (plain_item(token, end) && convert(token)) {
        pos_ = end;
        after_value_ = true;
        return status_;
    }
    Item it;
    if (!next_item(it) || it.null) return status_;
    if (it.bad || (it.quoted && !text_target) || !convert(it.text)) status_ = 1;
    return status_;
}

bool FreeReader::plain_item(std::string_view& token, std::size_t& end) const {
    if (status_ != 0 || slash_ || repeat_left_ > 0) return false;
    const std::string_view text = text_;
    std::size_t pos = pos_;
    bool after_value = after_value_;
    for (;;) {
        while (pos < text.size() && is_blank(text[pos])) ++pos;
        if (pos >= text.size()) return false;
        if (text[pos] != ',') break;
        if (!after_value) return false;  // a null item
        after_value = false;
        ++pos;
    }
    const char c = text[pos];
    if (c == '/' || c == '\'' || c == '"') return false;
    const std::size_t begin = pos;
    for (; pos < text.size() && !is_separator(text[pos]); ++pos)
        if (text[pos] == '*') return false;
    token = text.substr(begin, pos - begin);
    end = pos;
    return true;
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
