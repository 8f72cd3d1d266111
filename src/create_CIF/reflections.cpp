// The reflection sections of the output CIF: the count with the index and theta limits of the
// list as it is held, and the reflection loop itself.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"
#include "src/sort/read_shared.h"

namespace GV = GLOBAL_VARIABLES;

namespace {

void item_I(int unit, std::string_view name, long long value) {
    base::write_line(unit, base::pad(name, 40) + base::fmt_I(value, 6));
}

// One integer field of a row. A value too wide for its columns would join the number before
// it (or fill the field with "*"): it is then written whole, after one blank unless it opens
// the row.
char* put_index(char* p, int v, int w, bool first) {
    char* end = base::put_I(p, v, w);
    if (*p == ' ' || (first && *p != '*')) return end;
    if (!first) *p++ = ' ';
    const std::string whole = base::fmt_I(v, 0);
    return std::copy(whole.begin(), whole.end(), p);
}

// A real field of nine columns with two decimals. A value that leaves no blank before it
// loses a decimal, then both, and beyond that takes the columns it needs after one blank.
char* put_intensity(char* p, float v) {
    constexpr int w = static_cast<int>(REFLECTION_READER::IMPORT_ROW_FIELDS[3].width);
    for (int d = 2; d >= 0; --d) {
        char* end = base::put_F(p, v, w, d);
        if (*p == ' ') return end;
    }
    const std::string whole = base::fmt_F(v, 0, 0);
    *p++ = ' ';
    return std::copy(whole.begin(), whole.end(), p);
}

}  // namespace

namespace CIF_SECTIONS {

void data_limits(std::string_view) {
    using namespace HKL_MODULE;
    const int unit = CIF_MODULE::CIF_UNIT;
    const std::size_t n = static_cast<std::size_t>(std::max(N_REF, 0));
    base::write_line(unit, "");
    item_I(unit, "_diffrn_reflns_number", static_cast<long long>(n));
    // An empty list has no limits to show.
    if (n == 0) return;
    const MIRVANTE_MODULE::Array1D<int>* axes[3] = {&H, &K, &L};
    const char* names[3] = {"h", "k", "l"};
    for (int a = 0; a < 3; ++a) {
        const int* v = axes[a]->data();
        int lo = v[0], hi = v[0];
        for (std::size_t i = 1; i < n; ++i) {
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        item_I(unit, std::string("_diffrn_reflns_limit_") + names[a] + "_min", lo);
        item_I(unit, std::string("_diffrn_reflns_limit_") + names[a] + "_max", hi);
    }
    if (!(GV::KEYWORD_CELL && GV::KEYWORD_WAVE)) return;
    // A reflection whose angle could not be formed (no real geometry) has no part in the range.
    float tmin = std::numeric_limits<float>::infinity();
    float tmax = -tmin;
    const float* t = THETA_HKL.data();
    // A comparison with NaN is false, so std::min and std::max keep the limit held so far.
    for (std::size_t i = 0; i < n; ++i) {
        tmin = std::min(tmin, t[i]);
        tmax = std::max(tmax, t[i]);
    }
    if (tmin > tmax) return;
    base::write_line(unit, base::pad("_diffrn_reflns_theta_min", 40) + base::fmt_F(tmin, 6, 2));
    base::write_line(unit, base::pad("_diffrn_reflns_theta_max", 40) + base::fmt_F(tmax, 6, 2));
}

void hkl_data(std::string_view) {
    using namespace HKL_MODULE;
    const int unit = CIF_MODULE::CIF_UNIT;
    WRITE_CIF_SECTION("HKL DATA");
    const std::size_t n = static_cast<std::size_t>(std::max(N_REF, 0));
    // A loop needs rows: without reflections the items are left out.
    if (n == 0) return;
    for (std::string_view name : {"loop_", "_refln_index_h", "_refln_index_k", "_refln_index_l",
                                  "_refln_F_squared_meas", "_refln_F_squared_sigma",
                                  "_refln_scale_group_code"})
        base::write_line(unit, name);
    // The rows go out in large blocks; the longest row is far below the slack kept.
    constexpr std::size_t block_size = 1u << 20;
    constexpr std::size_t slack = 256;
    std::string block(block_size + slack, ' ');
    char* const start = block.data();
    char* p = start;
    auto flush = [&] {
        if (p == start) return;
        base::write_line(unit, std::string_view(start, static_cast<std::size_t>(p - start - 1)));
        p = start;
    };
    // The columns of the import rows, which FILE of the CIF reads (REFLECTION_READER::IMPORT_ROW_FIELDS).
    const auto width = [](std::size_t field) { return static_cast<int>(REFLECTION_READER::IMPORT_ROW_FIELDS[field].width); };
    for (std::size_t i = 1; i <= n; ++i) {
        p = put_index(p, H(i), width(0), true);
        p = put_index(p, K(i), width(1), false);
        p = put_index(p, L(i), width(2), false);
        p = put_intensity(p, F2(i));
        p = put_intensity(p, SIG_F2(i));
        p = put_index(p, CODE(i), width(5), false);
        *p++ = '\n';
        if (static_cast<std::size_t>(p - start) >= block_size) flush();
    }
    flush();
}

}  // namespace CIF_SECTIONS
