// The pattern record's sizing, the module's error state and the shared free-format value
// reader.
#include "zanf/Pattern_Tools.h"

#include <algorithm>
#include <limits>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"

namespace Pattern_Tools {

// Keeps the module's error state and prepares the record's arrays. Clearing lowers the flag and
// blanks the message to its fixed length; set_pattern_error raises it, so a reader clears first
// and tests the flag after Make_Pattern, which reports through it and returns nothing. Readers
// then fill the arrays and finish with set_y_range.
void Clear_Pattern_Error() {
    Pattern_Error = false;
    Pattern_Error_Message.assign(Pattern_Error_Message_Length, ' ');
}

namespace detail {

// The message is cut or blank-padded to the fixed length, and a later one replaces an earlier one.
void set_pattern_error(std::string_view message) {
    Pattern_Error = true;
    Pattern_Error_Message = base::pad(base::cut(message, Pattern_Error_Message_Length),
                                      Pattern_Error_Message_Length);
}

void set_y_range(Pattern_Record& p) {
    // Both limits start at the opposite extreme, so the first value sets both. With no points they
    // stay there, Ymin above Ymax.
    float lo = std::numeric_limits<float>::max();
    float hi = -std::numeric_limits<float>::max();
    const std::size_t n = std::min<std::size_t>(p.Npoints > 0 ? p.Npoints : 0, p.Y.size());
    for (std::size_t i = 0; i < n; ++i) {
        lo = std::min(lo, p.Y[i]);
        hi = std::max(hi, p.Y[i]);
    }
    p.Ymin = lo;
    p.Ymax = hi;
}

int read_free_values(int unit, float* out, int n) {
    int got = 0;
    std::string_view line;
    while (got < n) {
        const int st = base::read_line_view(unit, line);
        if (st != 0) return st < 0 ? -1 : 1;
        base::FreeReader r(line, base::FreeReader::InPlace{});
        while (got < n) {
            const int s = r.read(out[got]);
            if (s > 0) return 1;
            if (s < 0) break;
            // The remaining values of out keep what the caller put there, and the status is still
            // 0.
            if (r.ended_by_slash()) return 0;  // "/" ends the list, as a list-directed read
            ++got;
        }
    }
    return 0;
}

}  // namespace detail

void Make_Pattern(Pattern_Record& p, std::optional<int> Point_Count) {
    // A count given here is stored before the tests, so it stays in Npoints even when refused; the
    // arrays are then left untouched.
    if (Point_Count) p.Npoints = *Point_Count;
    if (p.Npoints <= 0) {
        detail::set_pattern_error(" Attempt to allocate Diffraction_Pattern with 0-dimension ");
        return;
    }
    if (p.Npoints > Max_Pattern_Points) {
        detail::set_pattern_error(" Attempt to allocate Diffraction_Pattern with more than 10000000 points ");
        return;
    }
    const std::size_t n = static_cast<std::size_t>(p.Npoints);
    p.Y.assign(n, 0.0f);
    p.Has_Y = p.Y_Allocated = true;
    p.Y_Calc.assign(n, 0.0f);
    p.Has_Y_Calc = p.Y_Calc_Allocated = true;
    p.Background.assign(n, 0.0f);
    p.Has_Background = p.Background_Allocated = true;
    p.X.assign(n, 0.0f);
    p.X_Allocated = true;
    p.Sigma.assign(n, 0.0f);
    p.Has_Sigma = p.Sigma_Allocated = true;
    p.Point_Status.assign(n, 1);
    p.Point_Status_Allocated = true;
    p.Contributions.assign(n, 0);
}

}  // namespace Pattern_Tools
