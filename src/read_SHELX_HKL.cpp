#include "src/read_SHELX_HKL.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Text.h"
#include "src/IO_console.h"

// The count is worked out on the digits of the value rounded to seven significant digits,
// without building and re-reading a text: writers call it once per reflection line.
int WRITING_DECIMALS(float x) {
    if (!std::isfinite(x)) return 0;
    const double v = x;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    // [-]d.ddddddE[+-]xx
    const char* p = buf;
    if (*p == '-') ++p;
    char digits[7];
    digits[0] = p[0];
    for (int i = 1; i < 7; ++i) digits[i] = p[i + 1];
    int exponent = 0;
    std::from_chars(p + 9, res.ptr, exponent);
    if (p + 9 < res.ptr && p[9] == '+') std::from_chars(p + 10, res.ptr, exponent);
    const bool plain = v != 0.0 && exponent >= -1 && exponent <= 6;
    if (plain) {
        // Decimals written: 7 - k, k the digits before the point (0 for a value below 1).
        const int first = exponent >= 0 ? exponent + 1 : 0;
        int kept = (7 - first) - (x >= 1.0f ? 1 : 2);
        if (kept <= 0) return 0;
        while (kept > 0 && digits[first + kept - 1] == '0') --kept;
        return kept;
    }
    if (exponent >= 7) return 0;  // the 6-decimal field is asterisks: no point
    // Below 0.1 in magnitude, zero included: the value with 6 decimals.
    char fixed[40];
    const auto f = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, 6);
    const char* point = std::find(fixed, f.ptr, '.');
    if (point == f.ptr) return 0;
    int kept = static_cast<int>(f.ptr - point - 1);
    while (kept > 0 && point[kept] == '0') --kept;
    return kept;
}

void GET_WRITING_FMT(float F2, float SIG, std::string_view mode, std::string& FMT_) {
    std::string pair = "F8.";
    pair += static_cast<char>('0' + WRITING_DECIMALS(F2));
    pair += ",F8.";
    pair += static_cast<char>('0' + WRITING_DECIMALS(SIG));
    const std::string_view m = base::trim_view(mode);
    if (m == "nocos_cif") FMT_ = "(I4,2I5," + pair + ",I5)";
    else if (m == "cos_cif") FMT_ = "(I4,2I5," + pair + ",I4, 6F8.5)";
    else if (m == "nocos") FMT_ = "(3I4," + pair + ",I4)";
    else if (m == "nocos_F2_sig") FMT_ = "(1x,2I8,2x, 3I4,3F8.2)";
    else if (m == "cos") FMT_ = "(3I4," + pair + ", I4, 6F8.5)";
    else FMT_ = pair;
}
