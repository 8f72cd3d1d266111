/*
 * Serves wall-clock time through one process-wide override, which now() and milliseconds_of_day()
 * consult before the system clock. The override is kept together with the steady-clock reading
 * taken when it was set, so the time of day can be advanced by the difference while the date
 * returned stays fixed.
 */
#include "base/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace base {
namespace {

constexpr long long MS_PER_DAY = 86'400'000;

struct Override {
    std::optional<DateTime> fixed;
    long long set_at_ms = 0;  // steady clock when it was set
};

Override& clock_override() {
    static Override o;
    return o;
}

long long ms_of_day(const DateTime& t) {
    return ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
}

}  // namespace

DateTime local_date_time(long long epoch_seconds, long nanoseconds) {
    const std::time_t secs = static_cast<std::time_t>(epoch_seconds);
    std::tm tm{};
    DateTime t;
    // A failed conversion yields the all-zero DateTime, whose month 0 and day 0 match no real
    // date.
    if (localtime_r(&secs, &tm) == nullptr) return t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(nanoseconds / 1'000'000);
    return t;
}

DateTime now() {
    const Override& o = clock_override();
    if (o.fixed) return *o.fixed;
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    return local_date_time(ts.tv_sec, ts.tv_nsec);
}

void set_clock_override(std::optional<DateTime> fixed) {
    Override& o = clock_override();
    o.fixed = fixed;
    o.set_at_ms = steady_milliseconds();
}

long long milliseconds_of_day() {
    const Override& o = clock_override();
    // The remainder wraps past midnight: an override of 23:59:59.500 read 700 ms later gives
    // 86,400,200 % 86,400,000 = 200.
    if (o.fixed) return (ms_of_day(*o.fixed) + (steady_milliseconds() - o.set_at_ms)) % MS_PER_DAY;
    return ms_of_day(now());
}

long long steady_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void sleep_milliseconds(long long ms) {
    // A zero or negative wait returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace base
