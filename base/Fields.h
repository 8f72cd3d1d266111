// Fixed-width number fields, written exactly as the Fortran edit descriptors write them.
//
// Every printed number of the system goes through these. A value that does not fit its
// field gives w asterisks. Values are taken as double; a float promoted to double keeps its
// exact binary value, so its decimal digits are those of the float.
//
// Rounding: the exact binary value is rounded to the printed digits, a tie (an exactly
// representable half) to the even digit: F5.2 of 0.125 is " 0.12", F3.0 of 2.5 is " 2.",
// F3.0 of 3.5 is " 4.". 0.15 is below one half in binary, so F4.1 gives " 0.1".
// Signs: a negative value keeps its minus sign when it rounds to zero ("-0.00"), and so does
// -0.0; no plus sign is written.
// NaN and infinities, in F, E, ES and G alike: "NaN" right-aligned (w >= 3); "Infinity"
// when w >= 8 (-Infinity when w >= 9), else "Inf" (w >= 3) and "-Inf" (w >= 4); a narrower
// field is asterisks.
//
// Fixed-width number fields (F, I, E, ES, G, free format), and numbers written whole for the files
// other programs read (`fmt_F_whole`, `fmt_F_given`; `put_F_whole`, `append_F_whole`,
// `append_F_free` and `append_truncated_whole` for the lines of reflection files and cards).
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace base {

// Iw and Iw.m (m < 0: no minimum digit count). At least m digits, with leading zeros
// (I2.2 of 2 is "02", I5.3 of -7 is " -007"); Iw.0 of 0 is w blanks. w == 0 is the minimal
// field (I0). m > w gives w asterisks.
std::string fmt_I(long long v, int w, int m = -1);
// Iw for a listing or a free-format file: where the value needs more than w columns, the value
// at the width it needs (I0), never asterisks.
std::string fmt_I_whole(long long v, int w);
// Iw in a line of numbers in adjoining fields: Iw where the value fits, else a blank and the
// value at the width it needs, so that it never joins the number before it.
std::string fmt_I_free(long long v, int w);
// Fw.d: right-aligned; a zero before the point only when there is room (F4.3 of 0.5 is
// ".500", F5.3 "0.500"); Fw.0 ends in "." and always has its digit ("   3.", " 0."); F0.d
// is the minimal field, without the zero before the point (".500").
std::string fmt_F(double v, int w, int d);
// Ew.d and Ew.dEe (e = 0: the default exponent form): "0.ddddE+xx", the zero before the
// point only when there is room (E10.3 of 12 is " 0.120E+02", E9.3 "0.120E+02"). The
// default exponent is "E+xx" for |x| <= 99 and "+xxx" without the letter for |x| <= 999
// (E10.3 of 1d100 is " 0.100+101"); with Ee it is "E+" and e digits; an exponent that does
// not fit gives asterisks. d = 0, which the runtime refuses, gives w asterisks; w <= 0 an
// empty text.
std::string fmt_E(double v, int w, int d, int e = 0);
// ESw.d and ESw.dEe (scientific: one non-zero digit before the point, "1.200E+01"; ES10.0
// of 12 is "    1.E+01"). Exponent forms as for E; w <= 0 gives an empty text.
std::string fmt_ES(double v, int w, int d, int e = 0);
// Gw.d and Gw.dEe. With n = 4 (n = e + 2 with Ee): 0 is F(w-n).(d-1) followed by n blanks;
// a magnitude in [0.1 (1 - 0.5 10^-d), 10^d - 0.5) is F(w-n).(d-k) followed by n blanks,
// where 10^(k-1) (1 - 0.5 10^-d) <= |v| < 10^k (1 - 0.5 10^-d); any other value is Ew.d(Ee).
// The limits are computed as the runtime computes them, in floating point: the double 0.95,
// a little below 0.95, counts as on the limit, so G6.1 gives "1.    ". When the F part does not fit, the whole field is asterisks. G10.3 of 1.5 is
// "  1.50    ", of 1234.5 " 0.123E+04". d = 0 gives w asterisks; w <= 0 an empty text.
std::string fmt_G(double v, int w, int d, int e = 0);
// Gw.d of a single real. The runtime computes the F/E limits above in the precision of the
// value, so a float on a limit can choose differently from its double (G6.1 of 0.95f is
// "1.    " as for the double 0.95). A float argument of fmt_G lands here.
std::string fmt_G_single(float v, int w, int d, int e = 0);
template <class T>
    requires std::same_as<T, float>
std::string fmt_G(T v, int w, int d, int e = 0) {
    return fmt_G_single(v, w, d, e);
}
// The same Iw and Fw.d fields appended to a text, for writers of large files that build
// their lines in one reused buffer: out += fmt_I(v, w) and out += fmt_F(v, w, d), without a
// text made per field.
void append_I(std::string& out, long long v, int w);
void append_F(std::string& out, double v, int w, int d);
// The same for a single real, by exact integer arithmetic on its binary value where it can
// (the digits are those of fmt_F): the fast form for large files.
void append_F(std::string& out, float v, int w, int d);
// The same fields written into a buffer of at least w characters (1 <= w <= 64), returning
// the end: for lines built in place.
// (Defined below, always inlined, so that writers with constant widths and decimals get
// their own straight-line code.)
char* put_I(char* out, long long v, int w);
char* put_F(char* out, float v, int w, int d);
// The general routine behind put_F: fmt_F copied into the buffer.
char* put_F_general(char* out, double v, int w, int d);
// A number written whole, never as asterisks, for the files other programs read.
//   free:   in a free-format file (CIF, a card of blank-separated numbers): Fw.d when it
//           fits, else the value with its d decimals at the width it needs, the zero before
//           the point kept (F10.5 of 15625 is "15625.00000").
//   column: in a fixed-column file, where the field cannot grow: Fw.d when it fits, else the
//           most decimals that fit (F6.3 of 123.45 is "123.45", F6.2 of 1234.5 "1234.5"),
//           and when no F form fits, the ES form with the most digits that fit.
enum class NumberLayout { free, column };
std::string fmt_F_whole(double v, int w, int d, NumberLayout layout);
// The column layout of fmt_F_whole for writers of large files: put_F (w columns at out, the
// end returned), and where Fw.d gives asterisks the form fmt_F_whole gives in its place.
char* put_F_whole(char* out, float v, int w, int d);
// The same appended to a text.
void append_F_whole(std::string& out, double v, int w, int d);
// The free layout of fmt_F_whole appended to a line of numbers in adjoining fields (a card
// of a free-format file): a value that fills its field, or is wider, gets a blank before it
// unless the line ends in one, so that it never joins the number before.
void append_F_free(std::string& out, double v, int w, int d);
// A real written as its truncation in Iw (a scaled intensity as a whole count); one too wide
// for the columns in the form fmt_F_whole gives for Fw.0.
void append_truncated_whole(std::string& out, double v, int w);
// A single real written with the digits it was given, in a free-format file: its shortest
// decimal form that reads back as the same single real, with at least d decimals and more
// when the value needs them, right-aligned in w (wider when needed). A non-zero value is
// never written as zero: F6.3 of 0.0006 is "0.0006", of 0.25 " 0.250".
std::string fmt_F_given(float v, int w, int d);
// Lw: w - 1 blanks and "T" or "F"; w <= 0 gives "".
std::string fmt_L(bool v, int w);
// Aw: a shorter text is right-aligned with leading blanks, a longer one keeps its first w
// characters; w <= 0 is A without a width (the whole text).
std::string fmt_A(std::string_view s, int w);
// Zw and Zw.m (upper-case hexadecimal of the value's bits), zero-padded to m digits; Zw.0
// of 0 is w blanks; w == 0 is the minimal field.
std::string fmt_Z(std::uint64_t v, int w, int m = -1);

// Free-format (list-directed) output items, laid out as the usual Fortran runtime does for
// WRITE(*,*): each item begins with its own separating blank, so a record is the items
// joined (the runtime's record then begins with that blank too).
//   int:        12 characters, I12:                         "           5"
//   long long:  21 characters, I21:                     "                    5"
//   bool:       " T" or " F"
//   text:       " " and the text. (The runtime writes no blank between two adjacent text
//               items of one WRITE: join such texts before the call.)
//   float:      " " and G16.9 with 4 trailing blanks in the F form (9 significant digits):
//               "   1.50000000    ", "  0.100000001    ", "   100000000.    ", and in the E
//               form one digit before the point: "   1.00000000E+09", "   9.99999978E-03".
//   double:     " " and G25.17 with 5 trailing blanks and a 3-digit exponent (17 digits):
//               "   1.5000000000000000     ", "   1.0000000000000000E+017".
//   NaN, Inf:   right-aligned in 16 (float) or 25 (double) after the blank:
//               "              NaN", "         Infinity", "        -Infinity".
std::string free_out(int v);
std::string free_out(long long v);
std::string free_out(float v);
std::string free_out(double v);
std::string free_out(bool v);
std::string free_out(std::string_view s);

// ---- put_I and put_F ----

namespace fields_detail {

// "00" to "99": two digits per division.
inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of u written leftwards ending at p; the new start.
inline char* digits_left(char* p, std::uint32_t u) {
    while (u >= 100u) {
        const std::uint32_t r = u % 100u;
        u /= 100u;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * r, 2);
    }
    if (u >= 10u) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * u, 2);
    } else {
        *--p = static_cast<char>('0' + u);
    }
    return p;
}

inline char* digits_left(char* p, unsigned long long u) {
    while (u > 0xFFFFFFFFULL) {
        const auto r = static_cast<std::uint32_t>(u % 100ULL);
        u /= 100ULL;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * r, 2);
    }
    return digits_left(p, static_cast<std::uint32_t>(u));
}

// Exactly n digits of u (u < 10^n), leading zeros included, written leftwards ending at p.
inline char* fixed_digits_left(char* p, std::uint32_t u, int n) {
    for (; n >= 2; n -= 2) {
        const std::uint32_t r = u % 100u;
        u /= 100u;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * r, 2);
    }
    if (n == 1) *--p = static_cast<char>('0' + u % 10u);
    return p;
}

// The number of decimal digits of u (1 for 0).
inline int digit_count(unsigned long long u) {
    int n = 1;
    for (; u >= 10000ULL; u /= 10000ULL) n += 4;
    if (u >= 100ULL) {
        n += 2;
        u /= 100ULL;
    }
    return u >= 10ULL ? n + 1 : n;
}

// The first w - len columns of a field of w at out blanked (w >= len >= 0). The digits are
// then written straight into the field from its right end, never through a buffer that is
// read back: a wide read of narrow fresh stores stalls.
inline void blank_lead(char* out, int w, int len) {
    if (w == 8) std::memcpy(out, "        ", 8);
    else if (w == 4) std::memcpy(out, "    ", 4);
    else std::memset(out, ' ', static_cast<std::size_t>(w - len));
}

inline char* asterisks(char* out, int w) {
    if (w > 0) std::memset(out, '*', static_cast<std::size_t>(w));
    return out + w;
}

}  // namespace fields_detail

[[gnu::always_inline]] inline char* put_I(char* out, long long v, int w) {
    const unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    using namespace fields_detail;
    const int len = digit_count(u) + (v < 0 ? 1 : 0);
    if (len > w) return asterisks(out, w);
    blank_lead(out, w, len);
    char* p = digits_left(out + w, u);
    if (v < 0) *--p = '-';
    return out + w;
}

[[gnu::always_inline]] inline char* put_F(char* out, float v, int w, int d) {
    using namespace fields_detail;
    // v = m 2^e exactly; v 10^d rounded half to even is then an integer division by a power
    // of two. Values beyond about 8.6e9, more than 9 decimals and the rare forms take the
    // general routine.
    if (w <= 0 || w > 64 || d < 0 || d > 9 || !std::isfinite(v)) {
        return put_F_general(out, static_cast<double>(v), w, d);
    }
    // |v| = m 2^e from the bits of the value (a subnormal has no implicit leading bit).
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    unsigned long long m = bits & 0x7FFFFFu;
    int e = 0;
    if (biased == 0) {
        e = -149;
    } else {
        m |= 0x800000u;
        e = biased - 150;
    }
    if (e > 9) {
        return put_F_general(out, static_cast<double>(v), w, d);
    }
    static constexpr std::uint32_t pow10[10] = {1u,      10u,      100u,      1000u,      10000u,
                                                100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
    const unsigned long long n = m * pow10[d];  // below 2^54
    unsigned long long q = 0;
    if (e >= 0) {
        q = n << e;
    } else {
        const int s = -e;
        if (s < 64) {
            q = n >> s;
            const unsigned long long r = n & ((1ULL << s) - 1ULL);
            const unsigned long long half = 1ULL << (s - 1);
            if (r > half || (r == half && (q & 1ULL))) ++q;
        }  // below 2^-10 of a unit of the last digit: rounds to 0
    }
    // d decimals, the point, the integer digits; the zero before the point only when there
    // is room for it (Fw.0 always has it).
    unsigned long long whole = 0;
    std::uint32_t fraction = 0;
    if (q <= 0xFFFFFFFFULL) {
        // The common case: a 32-bit division by a constant is a multiplication.
        const auto q32 = static_cast<std::uint32_t>(q);
        std::uint32_t w32 = q32;
        switch (d) {
            case 0: break;
            case 1: w32 = q32 / 10u; break;
            case 2: w32 = q32 / 100u; break;
            case 3: w32 = q32 / 1000u; break;
            case 4: w32 = q32 / 10000u; break;
            case 5: w32 = q32 / 100000u; break;
            case 6: w32 = q32 / 1000000u; break;
            case 7: w32 = q32 / 10000000u; break;
            case 8: w32 = q32 / 100000000u; break;
            default: w32 = q32 / 1000000000u; break;
        }
        whole = w32;
        fraction = q32 - w32 * pow10[d];
    } else {
        whole = q / pow10[d];
        fraction = static_cast<std::uint32_t>(q - whole * pow10[d]);
    }
    const bool neg = std::signbit(v);
    const int sign = neg ? 1 : 0;
    const bool zero_before_point = whole == 0 && (d == 0 || d + 1 + sign + 1 <= w);
    const int len = (whole != 0 ? digit_count(whole) : 0) + (zero_before_point ? 1 : 0) + 1 + d + sign;
    if (len > w) return asterisks(out, w);
    blank_lead(out, w, len);
    char* p = fixed_digits_left(out + w, fraction, d);
    *--p = '.';
    if (whole != 0) p = digits_left(p, whole);
    else if (zero_before_point) *--p = '0';
    if (neg) *--p = '-';
    return out + w;
}

[[gnu::always_inline]] inline char* put_F_whole(char* out, float v, int w, int d) {
    char* end = put_F(out, v, w, d);
    if (w > 0 && *out == '*') {
        const std::string whole = fmt_F_whole(v, w, d, NumberLayout::column);
        std::memcpy(out, whole.data(), static_cast<std::size_t>(w));
    }
    return end;
}

}  // namespace base
