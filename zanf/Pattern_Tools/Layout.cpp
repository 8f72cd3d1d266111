// The layout and abscissa rules of the readers of points in columns.
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools::detail {

namespace {

// Checks column data for the readers: the first counted line fixes how many columns later lines
// must hold, and finished abscissae must strictly rise. Both checks record a message through
// set_pattern_error and return false, leaving the caller to stop.
std::string number_text(long long v) { return base::trim(base::adjustl(base::fmt_I(v, 12))); }

}  // namespace

int data_columns(std::string_view line, int taken) {
    int n = 0;
    std::size_t pos = 0;
    // Counting stops at taken, so further text on the line is ignored: with taken 3, a line of
    // five fields gives 3.
    while (n < taken) {
        const std::size_t a = line.find_first_not_of(" \t\r", pos);
        if (a == std::string_view::npos) break;
        ++n;
        pos = line.find_first_of(" \t\r", a);
        if (pos == std::string_view::npos) break;
    }
    return n;
}

bool Column_Layout::take(std::string_view line, int line_number, int taken) {
    const int n = data_columns(line, taken);
    // Zero means that no layout is fixed yet; a blank line counts 0 and so leaves the choice to
    // the next line.
    if (columns_ == 0) {
        columns_ = n;
        first_line_ = line_number;
        return true;
    }
    if (n == columns_) return true;
    set_pattern_error(" Error in profile DATA file: line " + number_text(line_number) + " holds " + number_text(n) +
                      " columns, the first data line (line " + number_text(first_line_) + ") " +
                      number_text(columns_));
    return false;
}

bool abscissae_increase(const float* x, std::size_t n, std::string_view file) {
    for (std::size_t i = 1; i < n; ++i) {
        // The negated test also rejects NaN. The index is 0-based, so a fall at x[2] is reported
        // as point 3.
        if (!(x[i] > x[i - 1])) {
            set_pattern_error(std::string(file) + ": the abscissa does not increase at point " +
                              number_text(static_cast<long long>(i + 1)));
            return false;
        }
    }
    return true;
}

}  // namespace Pattern_Tools::detail
