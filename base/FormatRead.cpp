#include "base/FormatRead.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <type_traits>
#include <utility>

#include "base/FreeRead.h"

namespace base {

namespace {

constexpr int kMaxWidth = 256;
constexpr int kMaxRepeat = 256;
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxFields = 4096;

class LayoutParser {
public:
    explicit LayoutParser(std::string_view text) : s_(text) {}

    bool parse(FormatLayout& out) {
        skip_blanks();
        const bool outer = at('(');
        if (outer) ++p_;
        if (!list(out.fields, 1, outer, &out.revert_at)) return false;
        if (outer) {
            if (!at(')')) return false;
            ++p_;
        }
        skip_blanks();
        if (p_ != s_.size()) return false;
        for (const FormatLayout::Field& f : out.fields) {
            if (f.kind == FormatLayout::Kind::Int || f.kind == FormatLayout::Kind::Real ||
                f.kind == FormatLayout::Kind::Text) {
                out.has_data = true;
            }
        }
        return true;
    }

private:
    bool at(char c) const { return p_ < s_.size() && s_[p_] == c; }
    void skip_blanks() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
    }
    // An unsigned number of at most four digits; -1 when none is there.
    int number() {
        skip_blanks();
        if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) return -1;
        int v = 0;
        int digits = 0;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
            if (++digits > 4) return -2;
            v = v * 10 + (s_[p_] - '0');
            ++p_;
        }
        return v;
    }
    static bool add(std::vector<FormatLayout::Field>& out, const std::vector<FormatLayout::Field>& item, int repeat) {
        for (int r = 0; r < repeat; ++r) {
            if (out.size() + item.size() > kMaxFields) return false;
            out.insert(out.end(), item.begin(), item.end());
        }
        return true;
    }
    // Items up to the closing parenthesis of this level (or the end at the top without one).
    // At the top level the start of the last group is where a new record reads again.
    bool list(std::vector<FormatLayout::Field>& out, int depth, bool closed, std::size_t* revert_at) {
        for (;;) {
            skip_blanks();
            if (p_ >= s_.size()) return !closed;
            if (at(')')) return closed;
            if (at(',')) {
                ++p_;
                continue;
            }
            int repeat = number();
            if (repeat == -2 || repeat == 0 || repeat > kMaxRepeat) return false;
            if (repeat < 0) repeat = 1;
            skip_blanks();
            if (p_ >= s_.size()) return false;
            std::vector<FormatLayout::Field> item;
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[p_])));
            if (c == '(') {
                if (depth >= kMaxDepth) return false;
                ++p_;
                if (!list(item, depth + 1, true, nullptr)) return false;
                ++p_;  // the closing parenthesis
                if (revert_at != nullptr) *revert_at = out.size();
            } else if (c == '/') {
                ++p_;
                item.push_back({FormatLayout::Kind::NextRecord, 0, 0});
            } else if (c == 'X') {
                ++p_;
                item.push_back({FormatLayout::Kind::Skip, repeat, 0});
                repeat = 1;
            } else if (c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'G' || c == 'A') {
                ++p_;
                const int w = number();
                if (w == -2 || (w < 0 && c != 'A') || w == 0 || w > kMaxWidth) return false;
                int d = 0;
                skip_blanks();
                if (at('.')) {
                    if (c == 'A') return false;
                    ++p_;
                    d = number();
                    if (d < 0 || d > kMaxWidth) return false;
                } else if (c != 'I' && c != 'A') {
                    return false;  // a real field needs its decimals
                }
                skip_blanks();
                if ((c == 'E' || c == 'G') && p_ < s_.size() && (s_[p_] == 'E' || s_[p_] == 'e')) {
                    ++p_;
                    if (number() < 0) return false;
                }
                const FormatLayout::Kind kind = c == 'I'   ? FormatLayout::Kind::Int
                                                : c == 'A' ? FormatLayout::Kind::Text
                                                           : FormatLayout::Kind::Real;
                item.push_back({kind, w < 0 ? 0 : w, d});
            } else {
                return false;
            }
            if (!add(out, item, repeat)) return false;
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

// The field without its blanks, in a buffer of the reader; false when longer than the buffer.
bool compact(std::string_view columns, char* buf, std::size_t& n) {
    n = 0;
    for (const char ch : columns) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
        if (n >= static_cast<std::size_t>(kMaxWidth)) return false;
        buf[n++] = ch;
    }
    return true;
}

inline bool is_blank_char(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// An integer field read in one pass, its blanks skipped.
bool parse_int(std::string_view columns, long long& v) {
    bool neg = false, sign = false, any = false;
    long long x = 0;
    for (const char ch : columns) {
        if (is_blank_char(ch)) continue;
        if (!any && !sign && (ch == '+' || ch == '-')) {
            neg = ch == '-';
            sign = true;
            continue;
        }
        if (ch < '0' || ch > '9') return false;
        if (x > (std::numeric_limits<long long>::max() - 9) / 10) return false;
        x = x * 10 + (ch - '0');
        any = true;
    }
    if (sign && !any) return false;
    v = neg ? -x : x;
    return true;
}

// A plain decimal real field (sign, at most 8 digits, an optional point, no exponent) into a
// single real in one pass: the digits as an integer divided by a power of ten in double
// (both exact), then rounded to float. With at most 8 digits and at most 8 decimals the
// exact value lies at least 2^-51 (relative) from any midpoint of two floats it does not sit
// on, farther than the one rounding of the double quotient moves it, so this is the
// correctly rounded value. False when the field is of another form (then the general
// reading decides).
bool quick_float(std::string_view columns, int d, float& v) {
    bool neg = false, sign = false, point = false;
    int digits = 0, decimals = 0;
    long long mant = 0;
    for (const char ch : columns) {
        if (is_blank_char(ch)) continue;
        if (ch >= '0' && ch <= '9') {
            if (++digits > 15) return false;
            mant = mant * 10 + (ch - '0');
            if (point) ++decimals;
        } else if (ch == '.' && !point) {
            point = true;
        } else if ((ch == '+' || ch == '-') && !sign && digits == 0 && !point) {
            neg = ch == '-';
            sign = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const int scale = point ? decimals : d;
    if (scale < 0 || scale > 22) return false;
    // Up to 15 digits and 10^22 both are exact doubles, so the quotient is the correctly
    // rounded double of the decimal value. Rounding that to float gives the correctly rounded
    // float (what from_chars gives) unless the double lies exactly halfway between two floats:
    // those rare values take the slow road. Fields of up to 8 digits and 8 decimals have
    // always been read by the plain rounding and keep it.
    static constexpr double pow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double x = static_cast<double>(mant) / pow10[scale];
    const auto bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t low = (std::uint64_t{1} << 29) - 1;
    if ((digits > 8 || scale > 8) && mant != 0 && (bits & low) == (std::uint64_t{1} << 28)) return false;
    v = static_cast<float>(neg ? -x : x);
    return true;
}

// A real field as a normalised text for from_chars: mantissa and exponent, the implied
// decimals applied when the field has no point.
template <class T>
bool parse_real(std::string_view columns, int d, T& v) {
    if constexpr (std::is_same_v<T, float>) {
        if (quick_float(columns, d, v)) return true;
    }
    char buf[kMaxWidth];
    std::size_t n = 0;
    if (!compact(columns, buf, n)) return false;
    if (n == 0) {
        v = 0;
        return true;
    }
    char out[kMaxWidth + 32];
    std::size_t o = 0;
    std::size_t i = 0;
    if (buf[0] == '+' || buf[0] == '-') {
        if (buf[0] == '-') out[o++] = '-';
        i = 1;
    }
    bool point = false;
    int digits = 0;
    for (; i < n; ++i) {
        const char ch = buf[i];
        if (ch >= '0' && ch <= '9') {
            out[o++] = ch;
            ++digits;
        } else if (ch == '.' && !point) {
            out[o++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < n) {
        char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(buf[i])));
        if (ch == 'E' || ch == 'D' || ch == 'Q') {
            ++i;
            if (i == n) return false;
            ch = buf[i];
        }
        if (ch != '+' && ch != '-' && !(ch >= '0' && ch <= '9')) return false;
        int written = 0;
        if (!read_exponent(std::string_view(buf, n), i, written) || i != n) return false;
        exponent = written;
    }
    if (!point) exponent -= d;
    if (exponent != 0) {
        out[o++] = 'e';
        const auto r = std::to_chars(out + o, out + sizeof out, exponent);
        o = static_cast<std::size_t>(r.ptr - out);
    }
    T x{};
    const auto r = std::from_chars(out, out + o, x, std::chars_format::general);
    if (r.ptr != out + o) return false;
    // Out of range: an infinity above, a zero below, as the runtime gives them.
    if (r.ec == std::errc::result_out_of_range) {
        const bool neg = out[0] == '-';
        x = exponent > 0 ? (neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity())
                         : (neg ? -T(0) : T(0));
    } else if (r.ec != std::errc()) {
        return false;
    }
    v = x;
    return true;
}

}  // namespace

const FormatLayout* compile_layout(std::string_view text, int& status) {
    // Line readers ask for the same layout line after line: the last one asked for on this
    // thread is answered without the lock. Layouts stay in the cache for the whole run, so
    // the remembered pointer stays valid.
    thread_local std::string last_text;
    thread_local const FormatLayout* last_layout = nullptr;
    thread_local bool have_last = false;
    if (have_last && text == last_text) {
        status = last_layout ? 0 : 1;
        return last_layout;
    }
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<FormatLayout>, std::less<>> cache;
    const FormatLayout* result = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto it = cache.find(text); it != cache.end()) {
            result = it->second.get();
        } else {
            auto layout = std::make_unique<FormatLayout>();
            LayoutParser parser(text);
            if (!parser.parse(*layout)) layout.reset();
            result = layout.get();
            cache.emplace(std::string(text), std::move(layout));
        }
    }
    status = result ? 0 : 1;
    last_text.assign(text);
    last_layout = result;
    have_last = true;
    return result;
}

FormattedReader::FormattedReader(const FormatLayout& layout, std::string_view line,
                                 std::function<bool(std::string_view&)> next_record)
    : layout_(layout), line_(line), next_record_(std::move(next_record)) {}

bool FormattedReader::next_line() {
    std::string_view next;
    if (!next_record_ || !next_record_(next)) {
        status_ = -1;  // no next record: the end
        return false;
    }
    line_ = next;
    pos_ = 0;
    return true;
}

bool FormattedReader::next_data_field(FormatLayout::Field& f, std::string_view& columns, std::size_t text_width) {
    for (;;) {
        if (field_ >= layout_.fields.size()) {
            if (!layout_.has_data) {
                status_ = 1;
                return false;
            }
            if (!next_line()) return false;
            field_ = layout_.revert_at;
            continue;
        }
        const FormatLayout::Field& g = layout_.fields[field_++];
        switch (g.kind) {
            case FormatLayout::Kind::Skip: pos_ += static_cast<std::size_t>(g.w); break;
            case FormatLayout::Kind::NextRecord:
                if (!next_line()) return false;
                break;
            default: {
                f = g;
                // A without a width takes as many columns as the text receiving it holds.
                const std::size_t w = g.w == 0 ? text_width : static_cast<std::size_t>(g.w);
                columns = pos_ < line_.size() ? line_.substr(pos_, w) : std::string_view();
                pos_ += w;
                return true;
            }
        }
    }
}

int FormattedReader::read(int& v) {
    if (status_ != 0) return status_;
    FormatLayout::Field f{};
    std::string_view columns;
    if (!next_data_field(f, columns)) return status_;
    long long x = 0;
    if (f.kind != FormatLayout::Kind::Int || !parse_int(columns, x) || x < std::numeric_limits<int>::min() ||
        x > std::numeric_limits<int>::max()) {
        status_ = 1;
        return status_;
    }
    v = static_cast<int>(x);
    return 0;
}

template <class T>
static int read_real(T& v, bool ok_field, const FormatLayout::Field& f, std::string_view columns,
                     int& status) {
    if (!ok_field) return status;
    if (f.kind == FormatLayout::Kind::Real) {
        if (!parse_real(columns, f.d, v)) status = 1;
    } else if (f.kind == FormatLayout::Kind::Int) {
        long long x = 0;
        if (parse_int(columns, x)) v = static_cast<T>(x);
        else status = 1;
    } else {
        status = 1;
    }
    return status;
}

int FormattedReader::read(float& v) {
    if (status_ != 0) return status_;
    FormatLayout::Field f{};
    std::string_view columns;
    const bool ok = next_data_field(f, columns);
    return read_real(v, ok, f, columns, status_);
}

int FormattedReader::read(double& v) {
    if (status_ != 0) return status_;
    FormatLayout::Field f{};
    std::string_view columns;
    const bool ok = next_data_field(f, columns);
    return read_real(v, ok, f, columns, status_);
}

int FormattedReader::read(std::string& v, std::size_t n) {
    if (status_ != 0) return status_;
    FormatLayout::Field f{};
    std::string_view columns;
    if (!next_data_field(f, columns, n)) return status_;
    if (f.kind != FormatLayout::Kind::Text) {
        status_ = 1;
        return status_;
    }
    const std::size_t w = f.w == 0 ? n : static_cast<std::size_t>(f.w);
    std::string field(columns);
    field.resize(w, ' ');
    if (w >= n) {
        v = field.substr(w - n);
    } else {
        v = field;
        v.resize(n, ' ');
    }
    return 0;
}

}  // namespace base
