// Date and time of day, with an override for tests.
//
// Date and time of day, test override.
#pragma once

#include <optional>

namespace base {

struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Local date and time (or the override).
DateTime now();
// Replaces the clock for tests; std::nullopt brings back the real clock. While an override
// is set, now() returns it unchanged, and milliseconds_of_day() starts from its time of day
// and advances with the real elapsed time (wrapping at midnight), so that a wait on the clock
// still ends.
void set_clock_override(std::optional<DateTime> fixed);
// Milliseconds since the start of the local day (0 to 86,399,999).
long long milliseconds_of_day();
// The local date and time of a moment given in seconds (and nanoseconds) since the epoch.
DateTime local_date_time(long long epoch_seconds, long nanoseconds = 0);
// A monotonic millisecond count.
long long steady_milliseconds();
// Processor time used by the process, in seconds.
double cpu_seconds();
void sleep_milliseconds(long long ms);

}  // namespace base
