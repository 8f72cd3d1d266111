// The decimals and the format text of the F2 and sigma fields of a written reflection line.
#include "src/sort.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/sort/read_shared.h"

namespace {

// |x| 10^k rounded half to even, for |x| = m 2^e below 2^24 and 0 <= k <= 8: exact integer
// arithmetic, as the digits of the decimal conversion round the binary value.
unsigned long long scaled(unsigned long long m, int e, int k) {
    static constexpr unsigned long long pow10[9] = {1ULL,      10ULL,      100ULL,      1000ULL,     10000ULL,
                                                    100000ULL, 1000000ULL, 10000000ULL, 100000000ULL};
    const unsigned long long n = m * pow10[k];  // below 2^51
    if (e >= 0) return n << e;                  // e is 0 at most here
    const int s = -e;
    if (s >= 64) return 0;  // below 2^-13: rounds to 0
    const unsigned long long q = n >> s;
    const unsigned long long r = n & ((1ULL << s) - 1ULL);
    const unsigned long long half = 1ULL << (s - 1);
    return (r > half || (r == half && (q & 1ULL))) ? q + 1 : q;
}

}  // namespace

// The count is worked out on the digits of the value rounded to seven significant digits,
// D 10^(E-6) with D of 7 digits, by exact integer arithmetic on the value's bits: writers
// call it once per field of a reflection line.
int WRITING_DECIMALS(float x) {
    if (!std::isfinite(x)) return 0;
    const float a = std::fabs(x);
    if (a >= 1e7f) return 0;  // seven digits before the point: the 6-decimal field is asterisks
    if (a == 0.0f) return 0;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(a);
    const int biased = static_cast<int>(bits >> 23);
    unsigned long long m = bits & 0x7FFFFFu;
    int e = -149;
    if (biased != 0) {
        m |= 0x800000u;
        e = biased - 150;
    }
    // E0: 10^E0 <= |x| < 10^(E0 + 1), for the plain forms (E0 >= -2).
    int E0 = -3;
    if (a >= 1.0f) {
        static constexpr float pow10f[7] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f};
        E0 = 6;
        while (a < pow10f[E0]) --E0;
    } else if (-e < 40 && 10 * m >= (1ULL << -e)) {
        E0 = -1;
    } else if (-e < 40 && 100 * m >= (1ULL << -e)) {
        E0 = -2;
    }
    static constexpr unsigned long long SEVEN = 10000000ULL;
    if (E0 >= -2) {
        unsigned long long D = scaled(m, e, 6 - E0);
        int E = E0;
        if (D == SEVEN) {  // rounded up to one more digit
            D = SEVEN / 10;
            ++E;
        }
        if (E >= -1) {
            // Decimals written: 7 - k, k the digits before the point (0 for a value below 1),
            // less the one or two characters dropped, then trailing zeros stripped.
            const int first = E >= 0 ? E + 1 : 0;
            const int dropped = x >= 1.0f ? 1 : 2;
            int kept = (7 - first) - dropped;
            if (kept <= 0) return 0;
            unsigned long long T = D / (dropped == 1 ? 10ULL : 100ULL);
            while (kept > 0 && T % 10 == 0) {
                T /= 10;
                --kept;
            }
            return kept;
        }
    }
    // Below 0.1 in magnitude: the value with 6 decimals.
    unsigned long long q = scaled(m, e, 6);
    if (q == 0) return 0;
    int kept = 6;
    while (kept > 0 && q % 10 == 0) {
        q /= 10;
        --kept;
    }
    return kept;
}

void GET_WRITING_FMT(float F2, float SIG, std::string_view mode, std::string& FMT_) {
    char pair[9] = {'F', '8', '.', '0', ',', 'F', '8', '.', '0'};
    pair[3] = static_cast<char>('0' + WRITING_DECIMALS(F2));
    pair[8] = static_cast<char>('0' + WRITING_DECIMALS(SIG));
    const std::string_view p(pair, sizeof pair);
    const std::string_view m = base::trim_view(mode);
    auto frame = [&](std::string_view before, std::string_view after) {
        FMT_.assign(before).append(p).append(after);
    };
    if (m == "nocos_cif") frame("(I4,2I5,", ",I5)");
    else if (m == "cos_cif") frame("(I4,2I5,", ",I4, 6F8.5)");
    else if (m == "nocos") frame("(3I4,", ",I4)");
    else if (m == "nocos_F2_sig") FMT_.assign("(1x,2I8,2x, 3I4,3F8.2)");
    else if (m == "cos") frame("(3I4,", ", I4, 6F8.5)");
    else FMT_.assign(p);
}

namespace {

using REFLECTION_READER::ImportColumns;

// The columns of a field as a message names them ("columns 33-37").
std::string columns_of(const ImportColumns& f) {
    return "columns " + std::to_string(f.from + 1) + "-" + std::to_string(f.from + f.width);
}

// An integer right-aligned in the field's columns, with a blank before it unless it opens the
// line; false when it is wider.
bool put_import_int(char*& p, int v, const ImportColumns& f, std::string_view name, std::string& refused) {
    const int w = static_cast<int>(f.width);
    char* end = base::put_I(p, v, w);
    if (end[-1] == '*' || (f.from > 0 && p[0] != ' ')) {
        refused = std::string(name) + " " + std::to_string(v) + " (" + columns_of(f) + ")";
        return false;
    }
    p = end;
    return true;
}

// A real in the field's last columns with the given decimals, F(w-1).d after a blank (the
// first field of a line: Fw.d); false when it is wider or is no number.
bool put_import_real(char*& p, float v, int d, const ImportColumns& f, std::string_view name, std::string& refused) {
    const int w = static_cast<int>(f.width);
    char* q = p;
    if (f.from > 0) *q++ = ' ';
    char* end = std::isfinite(v) ? base::put_F(q, v, f.from > 0 ? w - 1 : w, d) : nullptr;
    if (end == nullptr || end[-1] == '*') {
        refused = std::string(name) + " " + (std::isfinite(v) ? base::strip(base::fmt_F_given(v, 0, 0)) : std::string("not a number")) +
                  " (" + columns_of(f) + ")";
        return false;
    }
    p = end;
    return true;
}

}  // namespace

bool REFLECTION_READER::APPEND_IMPORT_ROW(std::string& out, int h, int k, int l, float f2, float sig, int code,
                                          std::string& refused) {
    const auto& f = IMPORT_ROW_FIELDS;
    char buf[64];
    char* p = buf;
    if (!put_import_int(p, h, f[0], "h", refused) || !put_import_int(p, k, f[1], "k", refused) ||
        !put_import_int(p, l, f[2], "l", refused) ||
        !put_import_real(p, f2, WRITING_DECIMALS(f2), f[3], "F2", refused) ||
        !put_import_real(p, sig, WRITING_DECIMALS(sig), f[4], "sigma", refused) ||
        !put_import_int(p, code, f[5], "batch code", refused))
        return false;
    *p++ = '\n';
    out.append(buf, static_cast<std::size_t>(p - buf));
    return true;
}

bool REFLECTION_READER::APPEND_IMPORT_COSINES(std::string& out, const std::array<float, 6>& cosines,
                                              std::string& refused) {
    char buf[64];
    char* p = buf;
    for (std::size_t c = 0; c < 6; ++c)
        if (!put_import_real(p, cosines[c], 5, IMPORT_COSINE_FIELDS[c], "direction cosine " + std::to_string(c + 1),
                             refused))
            return false;
    *p++ = '\n';
    out.append(buf, static_cast<std::size_t>(p - buf));
    return true;
}
