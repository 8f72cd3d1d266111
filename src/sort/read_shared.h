// Pieces of the reflection readers that the import-CIF reflection loops use too.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Units.h"

namespace REFLECTION_READER {

// The first six values of a reflection line by a layout, in the order the reflection-line
// layouts give them: h, k, l, F2, sigma and the batch number, into the members of v of those
// names; the reader's status after them.
template <class Values>
int READ_HKL_FIELDS(base::FormattedReader& r, Values& v) {
    r.read(v.h);
    r.read(v.k);
    r.read(v.l);
    r.read(v.f2);
    r.read(v.sig);
    return r.read(v.code);
}

// Fixed-column fields of the plain forms that nearly every reflection line holds, decoded in
// one pass with the values the formatted reader gives them: columns [pos, pos + w) of the
// line (beyond its end they read as blanks). An integer field of blanks, an optional sign and
// digits; a real field of blanks, an optional sign, at most 8 digits and an optional point,
// its last d digits decimals when it has no point; a blank field is 0. False for any other
// form (other characters, a sign alone or after a digit, a second point, a tab): the caller
// then reads the line with the formatted reader, which decides (the target may have changed).
inline bool quick_int_field(std::string_view line, std::size_t pos, std::size_t w, int& v) {
    if (w > 9) return false;
    const std::size_t end = pos + w < line.size() ? pos + w : line.size();
    bool neg = false, sign = false, any = false;
    int x = 0;
    for (std::size_t i = pos; i < end; ++i) {
        const char ch = line[i];
        if (ch == ' ') continue;
        if (ch >= '0' && ch <= '9') {
            x = x * 10 + (ch - '0');
            any = true;
        } else if ((ch == '+' || ch == '-') && !sign && !any) {
            neg = ch == '-';
            sign = true;
        } else {
            return false;
        }
    }
    if (sign && !any) return false;
    v = neg ? -x : x;
    return true;
}

// The digits as an integer divided by a power of ten in double (both exact), then rounded to
// float: with at most 8 digits and 8 decimals that is the correctly rounded value (a quotient
// rounded to double and then to float is rounded once: double has more than twice the digits
// of float, and two more). Below 2^24 the product by the nearest double of the reciprocal
// power rounds to the same float, sooner: its error, under 2^-52 of the value, is smaller
// than the distance of any such quotient from a midpoint of two floats (at least 10^-8 2^-25
// of the value), and a quotient that is a binary fraction has at most 24 bits, so it is a
// float itself.
inline float scaled_decimal(long long mant, int scale, bool neg) {
    static constexpr double pow10[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr double inverse10[9] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8};
    if (mant < (1LL << 24)) {
        const float x = static_cast<float>(static_cast<double>(mant) * inverse10[scale]);
        return neg ? -x : x;
    }
    const double x = static_cast<double>(mant) / pow10[scale];
    return static_cast<float>(neg ? -x : x);
}

// The eight characters of a field as the bytes of one word (character i in byte i), with
// byte masks of their classes: 0x80 in each byte of the class, nothing elsewhere.
struct Field8_Bytes {
    static constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    static constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t x = 0;
    std::uint64_t t = 0;      // x with each digit byte made 0 to 9
    std::uint64_t digit = 0;  // the digits
    explicit Field8_Bytes(const char* field) {
        std::memcpy(&x, field, 8);
        t = x ^ (ones * 0x30u);
        digit = ~(((t & lows) + 0x7676767676767676ULL) | t) & highs;
    }
    std::uint64_t equal(char c) const {
        const std::uint64_t u = x ^ (ones * static_cast<unsigned char>(c));
        return ~(((u & lows) + lows) | u | lows);
    }
};

// An 8-column real field lying whole in the line, of the form blanks, an optional sign, digits
// with at most one point (the form every writer of these files gives), decoded eight
// characters at a time; false for any other form (blanks after the first non-blank, no digit,
// a second sign...), which the character loop then decides.
inline bool quick_real_field8(const char* field, int d, float& v) {
    const Field8_Bytes f(field);
    constexpr std::uint64_t highs = Field8_Bytes::highs;
    const std::uint64_t t = f.t, digit = f.digit;
    const std::uint64_t blank = f.equal(' '), point = f.equal('.'), minus = f.equal('-'), plus = f.equal('+');
    if ((digit | blank | point | minus | plus) != highs || digit == 0) return false;
    // Blanks only at the start, then at most one sign right after them, at most one point.
    const std::uint64_t blank_bytes = (blank >> 7) * 0xFFu;
    if ((blank_bytes & (blank_bytes + 1)) != 0) return false;
    const std::uint64_t sign = minus | plus;
    if (sign != 0 && sign != (blank_bytes + 1) << 7) return false;  // the byte after the blanks
    if ((point & (point - 1)) != 0) return false;
    // The digits with every other byte 0, the point's byte taken out by moving the bytes
    // before it one place on (a leading 0 digit comes in).
    std::uint64_t y = t & ((digit >> 7) * 0xFFu);
    int scale = d;
    if (point != 0) {
        const int j = std::countr_zero(point) >> 3;  // the point's column in the field
        const std::uint64_t before = j == 0 ? 0 : (y & (~0ULL >> (64 - 8 * j)));
        const std::uint64_t after = y & ~(~0ULL >> (56 - 8 * j));
        y = (before << 8) | after;
        scale = 7 - j;
    }
    // Eight digits (the first in byte 0) into their value.
    y = (y * 10 + (y >> 8)) & 0x00FF00FF00FF00FFULL;
    y = (y * 100 + (y >> 16)) & 0x0000FFFF0000FFFFULL;
    y = (y * 10000 + (y >> 32)) & 0xFFFFFFFFULL;
    if (scale < 0 || scale > 8) return false;
    v = scaled_decimal(static_cast<long long>(y), scale, minus != 0);
    return true;
}

inline bool quick_real_field(std::string_view line, std::size_t pos, std::size_t w, int d, float& v) {
    if (w == 8 && pos + 8 <= line.size() && quick_real_field8(line.data() + pos, d, v)) return true;
    const std::size_t end = pos + w < line.size() ? pos + w : line.size();
    bool neg = false, sign = false, point = false;
    int digits = 0, decimals = 0;
    long long mant = 0;
    for (std::size_t i = pos; i < end; ++i) {
        const char ch = line[i];
        if (ch == ' ') continue;
        if (ch >= '0' && ch <= '9') {
            if (++digits > 8) return false;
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
    if (digits == 0) {
        if (sign || point) return false;
        v = 0.0f;
        return true;
    }
    const int scale = point ? decimals : d;
    if (scale < 0 || scale > 8) return false;
    v = scaled_decimal(mant, scale, neg);
    return true;
}

// An I4 field lying whole in the line, of blanks, an optional sign and digits (or blanks
// alone: 0), decoded four characters at a time with the value quick_int_field gives; false
// for any other form.
inline bool quick_int_field4(const char* field, int& v) {
    std::uint32_t x;
    std::memcpy(&x, field, 4);  // character i in byte i
    constexpr std::uint32_t ones = 0x01010101u, highs = 0x80808080u, lows = 0x7F7F7F7Fu;
    const auto equal = [&](char c) {
        const std::uint32_t t = x ^ (ones * static_cast<unsigned char>(c));
        return ~(((t & lows) + lows) | t | lows);
    };
    const std::uint32_t t = x ^ (ones * 0x30u);  // a digit byte becomes 0 to 9
    const std::uint32_t digit = ~(((t & lows) + 0x76767676u) | t) & highs;
    const std::uint32_t blank = equal(' '), minus = equal('-'), plus = equal('+');
    // Blanks only at the start, at most one sign right after them, and a digit after a sign;
    // tested as one condition (the signs of the indices of a file fall at random).
    const std::uint32_t blank_bytes = (blank >> 7) * 0xFFu;
    const std::uint32_t sign = minus | plus;
    const bool bad = ((digit | blank | minus | plus) != highs) | ((blank_bytes & (blank_bytes + 1)) != 0) |
                     ((sign != 0) & ((sign != (blank_bytes + 1) << 7) | (digit == 0)));
    if (bad) return false;
    std::uint32_t y = t & ((digit >> 7) * 0xFFu);
    y = (y * 10 + (y >> 8)) & 0x00FF00FFu;
    y = (y * 100 + (y >> 16)) & 0xFFFFu;
    const int neg = -static_cast<int>(minus != 0);  // all bits set for a minus
    v = (static_cast<int>(y) ^ neg) - neg;
    return true;
}

// The F8 field a copy writes for the value read from the eight characters of field (F8 with
// the decimals of WRITING_DECIMALS), found from the text alone: the text with the trailing
// zeros of its decimals dropped, moved right by as many columns. That is the written field
// when the text is blanks, an optional minus, the integer digits (a single 0, or no leading
// 0), the point and the decimals, the value is not 0, and the decimals without trailing
// zeros are no more than WRITING_DECIMALS keeps at that size and sign: 7 less the integer
// digits less 1 (less 2 for a negative number), 5 for 0.1 <= |x| < 1, 6 below 0.1. Such a
// number has at most six significant digits, so its float lies far closer to it than half a
// unit of its seventh digit: the seven-digit form of the float is the text's own digits, and
// F8 of it rounds back to the text. False for any other text (the field is then written from
// the value).
inline bool written_field8(const char* field, char* out) {
    const Field8_Bytes f(field);
    constexpr std::uint64_t highs = Field8_Bytes::highs;
    const auto equal = [&f](char c) { return f.equal(c); };
    const std::uint64_t digit = f.digit;
    const std::uint64_t blank = f.equal(' '), point = f.equal('.'), minus = f.equal('-');
    // Blanks, a minus, digits and one point only; the blanks first, the minus right after.
    if ((digit | blank | point | minus) != highs || point == 0 || (point & (point - 1)) != 0) return false;
    const std::uint64_t blank_bytes = (blank >> 7) * 0xFFu;
    if ((blank_bytes & (blank_bytes + 1)) != 0) return false;
    if (minus != 0 && minus != (blank_bytes + 1) << 7) return false;
    const bool neg = minus != 0;
    const int first = (std::countr_zero(~blank_bytes) >> 3) + (neg ? 1 : 0);  // the first integer digit
    const int at = std::countr_zero(point) >> 3;               // the point's column
    const int whole_digits = at - first;
    if (whole_digits <= 0) return false;
    if (whole_digits > 1 && field[first] == '0') return false;
    // The zeros at the end, as far back as the point.
    const int trailing = std::countl_zero(~equal('0') & highs) >> 3;
    const int zeros = trailing < 7 - at ? trailing : 7 - at;
    const int decimals = 7 - at - zeros;
    const bool below_one = whole_digits == 1 && field[first] == '0';
    int limit = 0;
    if (!below_one) limit = 7 - whole_digits - (neg ? 2 : 1);
    else if (decimals == 0) return false;  // the value 0
    else limit = at + 1 < 8 && field[at + 1] != '0' ? 5 : 6;
    if (decimals > (limit > 0 ? limit : 0)) return false;
    // Moved right by whole bytes in one word, blanks coming in.
    std::uint64_t x = f.x;
    if (zeros > 0) x = (x << (8 * zeros)) | (0x2020202020202020ULL >> (64 - 8 * zeros));
    std::memcpy(out, &x, 8);
    return true;
}

// An integer in I4 (as base::put_I writes it) at out; the next position. The fields of the
// usual indices and batch numbers are copied from a table that put_I itself made.
inline char* put_I4(char* out, int v) {
    constexpr int LOW = -999, HIGH = 9999;
    static const auto table = [] {
        auto t = std::make_unique<std::array<char, 4>[]>(HIGH - LOW + 1);
        for (int x = LOW; x <= HIGH; ++x) base::put_I(t[static_cast<std::size_t>(x - LOW)].data(), x, 4);
        return t;
    }();
    if (v < LOW || v > HIGH) return base::put_I(out, v, 4);
    std::memcpy(out, table[static_cast<std::size_t>(v - LOW)].data(), 4);
    return out + 4;
}

// The rows of the reflection loop of an import CIF: one layout that the writers of the loop
// (from a SHELX reflection file, a SAINT raw file) and its reader (FILE of the CIF) share. The
// first line of a reflection holds h in columns 1-4, k in 5-9, l in 10-14, F2 in 15-23, sigma in
// 24-32 and the batch code in 33-37, "(i4,2i5,2F9.2,I5)"; a loop with direction cosines gives
// each reflection a second line of the six cosines in columns 1-8, 9-17, 18-26, 27-35, 36-44 and
// 45-53, "(F8.5,5F9.5)". A writer puts each value right-aligned in its columns with at least one
// blank before it (the first of the line excepted), so that a row is the same values to the
// columns of this reader and to the tokens of any CIF reader.
struct ImportColumns {
    std::size_t from, width;  // first column (from 0) and width
};
inline constexpr std::string_view IMPORT_ROW_LAYOUT = "(i4,2i5,2F9.2,I5)";
inline constexpr std::array<ImportColumns, 6> IMPORT_ROW_FIELDS = {{{0, 4}, {4, 5}, {9, 5}, {14, 9}, {23, 9}, {32, 5}}};
inline constexpr std::string_view IMPORT_COSINE_LAYOUT = "(F8.5,5F9.5)";
inline constexpr std::array<ImportColumns, 6> IMPORT_COSINE_FIELDS = {
    {{0, 8}, {8, 9}, {17, 9}, {26, 9}, {35, 9}, {44, 9}}};

// Appends the first line of a reflection (and its line end) in the import-CIF columns: F2 and
// sigma with the decimals WRITING_DECIMALS gives them. A value that cannot stand in its columns
// with the blank before it (an index or batch code of more than four characters, h of more than
// four, an F2 or sigma of more than eight, a value that is not a number) appends nothing and
// gives false, `refused` naming it ("batch code 12345", "F2 12345678") and its columns.
bool APPEND_IMPORT_ROW(std::string& out, int h, int k, int l, float f2, float sig, int code, std::string& refused);
// The cosine line of a reflection, each cosine in F8.5 in its columns; false as above for a
// cosine F8.5 cannot write in eight characters.
bool APPEND_IMPORT_COSINES(std::string& out, const std::array<float, 6>& cosines, std::string& refused);

// One line of a SAINT raw integration file: h, k, l in columns 1-12 (I4 each), F2 and sigma
// in columns 13-28 (the two free-format numbers those columns hold, or else their two F8
// fields when F2 fills its eight columns), the batch number in columns 29-32 whatever its width
// (1234 and -999 follow sigma directly) and six direction cosines in columns 33-80 (F8.5,
// implied decimals). Fields the line does not
// reach read as 0. The decoding of the usual fixed columns also keeps where some fields
// lie in the line, for a copy written from it; the general readers leave these null.
struct RawLine {
    int h = 0, k = 0, l = 0, code = 0;
    // Columns 13-28 hold one number only: the line has no sigma; the status is then > 0.
    bool no_sigma = false;
    float f2 = 0.0f, sig = 0.0f;
    std::array<float, 6> cosines{};
    // The eight columns of the line that F2 and sigma were read from, when each lies whole in
    // a field of its own (blanks and the number), else null (see written_field8).
    const char* f2_text = nullptr;
    const char* sig_text = nullptr;
    // The 48 characters of the cosines when they are exactly what F8.5 writes for them (see
    // PLAIN_COSINE_TEXT), else null; they point into the line.
    const char* cosine_text = nullptr;
};
// Reads the line into r (cleared first); the status of the reads (0, or > 0 for a field that
// does not decode or a line without its sigma, no_sigma then set).
int READ_RAW_LINE(std::string_view line, RawLine& r);
// The same by the general readers alone (h, k, l by (3I4); F2 and sigma free-format in
// columns 13-28; batch and cosines by (I4,6F8.5) from column 29), which READ_RAW_LINE falls back
// to for the forms its one-pass decoders leave; the texts kept for a copy stay null.
int READ_RAW_LINE_GENERAL(std::string_view line, RawLine& r);

// The lines of a SHELX-format copy of the reflections held, written whole: the target takes
// them at finish, so that a failure or a read stopped on the way never leaves it half-written
// (an earlier file stays as it was). The lines are
// built in place in one block written every megabyte or so.
class CopyLines {
public:
    explicit CopyLines(std::string target);
    CopyLines(const CopyLines&) = delete;
    CopyLines& operator=(const CopyLines&) = delete;
    ~CopyLines();
    // The line of reflection i: h, k, l, F2 and sigma with the decimals of GET_WRITING_FMT,
    // and with cosines (its mode "cos") the batch number and the six direction cosines in
    // F8.5. With the decoded line `from` of the reflection, its texts are copied where they
    // are what would be written: the F2 and sigma fields when the value stored is the value
    // read, the cosine text when it is there.
    void add(std::size_t i, bool with_cosines, const RawLine* from);
    // A line of the values as given: h, k, l, F2 and sigma with the decimals of
    // GET_WRITING_FMT and the batch number (its modes "nocos" and, with cosines, "cos", the
    // six direction cosines in F8.5). The eight characters F2 or sigma were read from, when
    // given, are copied where they are what would be written (see written_field8).
    void add_values(int h, int k, int l, float f2, float sig, int code, const std::array<float, 6>* cosines,
                    const char* f2_text = nullptr, const char* sig_text = nullptr);
    // A line of text as it stands.
    void add_text(std::string_view text);
    // Writes the rest and completes the file under its name; false after a failure (reported
    // as "  !! Unable to create the file <target> (<cause>) !!").
    bool finish();

private:
    static constexpr std::size_t BLOCK = std::size_t{1} << 20;
    static constexpr std::size_t LINE_ROOM = 96;
    void flush();
    std::string target_, block_;
    std::size_t used_ = 0;
    int status_ = 0;  // the cause of the first failure
    bool ok_ = false;
    bool open_ = false;
};

// The message of a reflection line that cannot be read, the one form of every layout:
// "      Error reading line <line> ! Program will stop reading file.", the line of the file;
// when the reflection it should give (N_REF + 1) has another number, " (reflection <n>)"
// follows the line, and a reason, when given, follows in parentheses. The read is then
// refused: the reader returns at once with OK false. A reflection number given (above 0) is the
// one the line should give, in place of N_REF + 1 (a file tried before the reflections held
// give way: its first).
void SAY_UNREADABLE_LINE(long long line, std::string_view reason = {}, long long reflection = 0);

// Reads the next numbers of the free-format data on unit 12, across lines as a list-directed
// read does, keeping the number of the line each comes from; the rest of a line after the
// last number asked for is not read, and end_record says it.
class FreeNumbers {
public:
    // 0, > 0 for an item that is not a number, < 0 at the end of the file.
    template <class T>
    int next(T& v) {
        for (;;) {
            if (reader_) {
                const int s = reader_->read(v);
                if (s == 0 && !reader_->ended_by_slash()) {
                    if (first_ == 0) first_ = line_number_;
                    return 0;
                }
                if (s > 0) return s;
                reader_.reset();  // the end of this line: go on with the next
            }
            if (base::read_line(12, line_) != 0) return -1;
            ++line_number_;
            reader_.emplace(line_, base::FreeReader::InPlace{});
        }
    }
    // Ends the record of one reflection, dropping the rest of its last line.
    void end_record() {
        reader_.reset();
        first_ = 0;
    }
    // The same, naming what is not read: the text left on the record's last line as written
    // (the whole line with the count of its items left when a repeat count is among them,
    // which is counted, never spelt out), or, at the end of the file (at_end), the numbers of
    // a reflection it cut. The first ten such lines of the file are named one by one, the
    // others counted by finish.
    void end_record(std::string_view file, bool at_end);
    // The count of the lines not named one by one, when there are any.
    void finish(std::string_view file) const;
    // The line being read (of the last number taken, or of the item that failed).
    long long line() const { return line_number_; }

private:
    std::string line_;
    std::optional<base::FreeReader> reader_;
    long long line_number_ = 0;
    long long first_ = 0;  // the line of the record's first number
    long long named_ = 0;  // lines named so far
};

// An F8.5 field in the form F8.5 writes for the value it decodes to: a blank or "-", one
// digit, the point and five digits ("-0.00000" excepted: it reads as a negative zero).
inline bool plain_cosine_field(const char* field) {
    std::uint64_t x;
    std::memcpy(&x, field, 8);  // character i in byte i
    constexpr std::uint64_t digits = 0xFFFFFFFFFF00FF00ULL;  // bytes 1 and 3 to 7
    const std::uint64_t t = x ^ 0x3030303030303030ULL;       // a digit byte becomes 0 to 9
    const std::uint64_t above9 = (((t & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
    if ((above9 & digits) != 0 || field[2] != '.') return false;
    if (field[0] == ' ') return true;
    return field[0] == '-' && (t & digits) != 0;
}

// The value of a field in the form of plain_cosine_field (or "-0.00000"), as
// quick_real_field8 gives it: the six digits over 10^5.
inline float plain_cosine_value(const char* field) {
    std::uint64_t x;
    std::memcpy(&x, field, 8);
    std::uint64_t y = x ^ 0x3030303030303030ULL;
    // The digit before the point moved onto it: six digits in bytes 2 to 7, zeros before.
    y = (y & 0xFFFFFFFFFF000000ULL) | ((y & 0xFF00ULL) << 8);
    y = (y * 10 + (y >> 8)) & 0x00FF00FF00FF00FFULL;
    y = (y * 100 + (y >> 16)) & 0x0000FFFF0000FFFFULL;
    y = (y * 10000 + (y >> 32)) & 0xFFFFFFFFULL;
    return scaled_decimal(static_cast<long long>(y), 5, field[0] == '-');
}

// True when the 48 characters of the six cosine fields (columns 33 to 80) of the line are
// each in the form of plain_cosine_field.
inline bool PLAIN_COSINE_TEXT(std::string_view line) {
    if (line.size() < 80) return false;
    for (std::size_t c = 0; c < 6; ++c)
        if (!plain_cosine_field(line.data() + 32 + 8 * c)) return false;
    return true;
}

// Writes the N_REF reflections held as a SHELX-format file: h, k, l, F2 and sigma with the
// decimals of GET_WRITING_FMT, and with cosines (its mode "cos") the batch number and the six
// direction cosines. The file is written whole, so a failure never leaves it half-written;
// false after a failure (reported as "  !! Unable to create the file <target> (<cause>) !!").
bool WRITE_HKL_COPY(const std::string& target, bool with_cosines);

// True while a read whose lines carry no direction cosines runs: CHECK_HKL then leaves
// COS_DIR alone and CosinesByFill writes the zeros of all stored slots in one fill when the
// read ends, on every path (a fill that leaves untouched pages of fresh arrays untouched).
inline bool COSINES_BY_FILL = false;
class CosinesByFill {
public:
    CosinesByFill() { COSINES_BY_FILL = true; }
    CosinesByFill(const CosinesByFill&) = delete;
    CosinesByFill& operator=(const CosinesByFill&) = delete;
    ~CosinesByFill() { finish(); }
    // Zeros the cosines of the slots 1..N_REF (within the array); once.
    void finish();
};

// True while a reflection file is tried before it is read (REFLECTION_FILE_GIVES_A_REFLECTION):
// the first reflection a check would store ends the trial, FirstReflection thrown before
// anything of it is stored or counted, and the copies are neither opened nor written.
inline bool TRIAL_READ = false;
struct FirstReflection {};

// The entries with the indices 0 0 0 that the read running has passed over: no reflection has
// them (they are the end mark of a SHELX file, which would end any copy holding them before
// its end), so CHECK_HKL neither counts nor stores one. The reader frame sets the count to 0
// before a read and names it after.
inline long long ORIGIN_ENTRIES_PASSED = 0;
// True for the indices 0 0 0, then counted in ORIGIN_ENTRIES_PASSED: the entry is passed over.
inline bool PASSED_OVER_AS_ORIGIN(int h, int k, int l) {
    if ((h | k | l) != 0) return false;
    ++ORIGIN_ENTRIES_PASSED;
    return true;
}
// CHECK_HKL for a satellite reflection, whose main indices may be 0 0 0: stored as any other.
void CHECK_HKL_SATELLITE(int h, int k, int l, float& f2, float& sig, int code, const std::array<float, 6>& cosines);

// While one exists, CHECK_HKL may leave the geometry of the stored slots (sin(theta)/lambda,
// d, theta, THETA_HKL_COMPUTED) to be worked out in batches; finish (or the end of its life,
// on every path) completes them. Nothing may read them before.
class GeometryBatches {
public:
    GeometryBatches();
    GeometryBatches(const GeometryBatches&) = delete;
    GeometryBatches& operator=(const GeometryBatches&) = delete;
    ~GeometryBatches() { finish(); }
    void finish();

private:
    bool before_;
};

// What CHECK_HKL does for n reflections in a row, each with the code 0 and no cosines,
// F2 >= 0.00001 and sigma >= 0.01 (none rejected, changed or reported), all within the
// arrays' capacity, while no OUT_n listing runs: the same values, counts and progress marks,
// stored column by column.
void CHECK_HKL_RUN(std::size_t n, const int* h, const int* k, const int* l, const float* f2, const float* sig);

// Sets n bytes at p to 0. The whole pages of a large block of heap memory are handed back
// to the system instead, which gives them back as zeros when they are next read or written:
// no page that was never touched is touched.
void zero_fill(void* p, std::size_t n);

// The most intense reflections held: an empty line, the heading, an empty line, then for the
// count largest F2 (all for -999; the count is clamped to N_REF and kept so) one line each:
// rank and position (2I6), h, k, l (3I4), F2 and sigma (2F8.2). Equal intensities come in the
// reverse of the order SORT leaves them.
void WRITE_MOST_INTENSE(std::string_view heading, int& count);

}  // namespace REFLECTION_READER
