/*
 * Tests whether a folder exists and writes the current date and time to a unit, a caller's string
 * or both; the two functions share no state.
 */
#include "zanf/PathDate_Tools.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/Clock.h"
#include "base/Text.h"
#include "base/Units.h"

namespace PathDate_Tools {

namespace {
constexpr std::size_t Path_Length = 512;
}

bool Check_Directory(std::string_view Directory) {
    std::string path = base::cut(base::trim_view(Directory), Path_Length);
    // The cut can fall just after a blank, so the end is trimmed again.
    path = base::trim(path);
    if (path.empty()) return false;
    // Noted before the loop below, which empties "/" and "\" alike.
    const bool rooted = path.front() == '/';
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    // Only separators: the root when the path started with "/".
    if (path.empty() && !rooted) return false;
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(path.empty() ? std::string_view("/") : path), ec);
}

void Date_Time_Stamp(std::optional<int> Unit, std::string* Stamp) {
    const base::DateTime t = base::now();
    char body[64];
    std::snprintf(body, sizeof body, "Date: %02d/%02d/%04d  Time: %02d:%02d:%02d.%03d", t.day, t.month, t.year,
                  t.hour, t.minute, t.second, t.millisecond);
    std::string line = " => ";
    line.append(body);
    if (Unit) {
        base::write_line(*Unit, "");
        base::write_line(*Unit, line);
    }
    if (Stamp) {
        // Both prefixes have four characters, so the date keeps its column.
        line.replace(0, 4, "#   ");
        *Stamp = base::pad(line, Stamp->size());
    }
}

}  // namespace PathDate_Tools
