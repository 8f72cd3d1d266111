// The date and time of day as one console line, on a 12-hour clock.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Console.h"
#include "zanf/Eigen_Tools.h"

namespace Eigen_Tools {

namespace {

constexpr std::array<std::string_view, 12> month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void WRITE_TIMESTAMP() {
    // The clock is read once, so all fields belong to the same instant.
    const base::DateTime t = base::now();
    std::string_view part = "AM";
    int hour = t.hour;
    // 13:05 becomes 1:05 PM, while hour 0 stays 0 with AM. Milliseconds are not tested, so
    // 12:00:00.500 still reads Noon.
    if (t.hour == 12) {
        part = (t.minute == 0 && t.second == 0) ? "Noon" : "PM";
    } else if (t.hour > 12) {
        part = "PM";
        hour = t.hour - 12;
    }
    // A month outside 1 to 12 prints as empty text instead of indexing past the table.
    const std::string_view month =
        t.month >= 1 && t.month <= 12 ? month_names[static_cast<std::size_t>(t.month - 1)] : "";
    char line[96];
    // The precision arguments bound each string_view, which need not end in a null character.
    std::snprintf(line, sizeof line, "%2d %.*s %4d  %2d:%02d:%02d.%03d %.*s", t.day,
                  static_cast<int>(month.size()), month.data(), t.year, hour, t.minute,
                  t.second, t.millisecond, static_cast<int>(part.size()), part.data());
    base::console::write_line(line);
}

}  // namespace Eigen_Tools
