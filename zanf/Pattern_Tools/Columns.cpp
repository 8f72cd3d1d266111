// Fixed-column reads of the instrument formats, through the one formatted reader.
#include <string_view>

#include "base/FormatRead.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools::detail {

namespace {

// Reads numbers laid out in fixed columns, either from the next line of a unit or from a line the
// caller already holds. The four functions below differ only in their source and in the loop
// passed as body; read_with compiles the layout, gets the line and runs that loop on a reader. The
// result is 0 on success, -1 when the line read returns a negative status, and otherwise an error
// code.
template <class Body>
int read_with(int unit, std::string_view layout_text, bool from_unit, std::string_view held, Body body) {
    int st = 0;
    const base::FormatLayout* layout = base::compile_layout(layout_text, st);
    if (!layout) return st > 0 ? st : 1;
    std::string_view line = held;
    if (from_unit) {
        const int rs = base::read_line_view(unit, line);
        if (rs != 0) return rs < 0 ? -1 : 1;
        // Lets the reader fetch further lines from the same unit when the layout runs over more
        // than one record.
        base::FormattedReader r(*layout, line, [unit](std::string_view& next) {
            return base::read_line_view(unit, next) == 0;
        });
        return body(r);
    }
    base::FormattedReader r(*layout, line);
    return body(r);
}

}  // namespace

int read_fixed_reals(int unit, std::string_view layout, float* values, int n, int* got) {
    if (got) *got = 0;
    return read_with(unit, layout, true, {}, [&](base::FormattedReader& r) {
        for (int i = 0; i < n; ++i) {
            if (r.read(values[i]) != 0) return r.status();
            // Counted after each good read, so after a failure got tells how many leading values
            // are usable.
            if (got) ++*got;
        }
        return 0;
    });
}

int read_fixed_pairs(int unit, std::string_view layout, int* counts, float* values, int n) {
    return read_with(unit, layout, true, {}, [&](base::FormattedReader& r) {
        for (int i = 0; i < n; ++i) {
            r.read(counts[i]);
            if (r.read(values[i]) != 0) return r.status();
        }
        return 0;
    });
}

int read_fixed_line(std::string_view line, std::string_view layout, float* values, int n) {
    // The unit number 0 is a filler, as a held line never touches a unit.
    return read_with(0, layout, false, line, [&](base::FormattedReader& r) {
        for (int i = 0; i < n; ++i)
            if (r.read(values[i]) != 0) return r.status();
        return 0;
    });
}

int read_fixed_line_pairs(std::string_view line, std::string_view layout, int* counts, float* values, int n) {
    return read_with(0, layout, false, line, [&](base::FormattedReader& r) {
        for (int i = 0; i < n; ++i) {
            // Each pair takes two fields, the integer first, so the layout must alternate them.
            r.read(counts[i]);
            if (r.read(values[i]) != 0) return r.status();
        }
        return 0;
    });
}

}  // namespace Pattern_Tools::detail
