/*
 * Writes one guide file at a time on a shared unit and remembers the first file that failed. A
 * record that cannot be written only sets a flag, which close_section turns into a noted failure.
 * Once a name is noted, open_section refuses further files until reset_failure clears it.
 */
#include "src/create_LTX/frame.h"

#include "base/Units.h"
#include "src/macros/strings.h"

namespace LTX_GUIDE {

namespace {

std::string first_failure;
bool section_write_failed = false;

}  // namespace

void reset_failure() { first_failure.clear(); }

const std::string& failed_file() { return first_failure; }

void note_failure(std::string_view file) {
    if (first_failure.empty()) first_failure = std::string(file);
}

bool open_section(std::string_view file) {
    if (!first_failure.empty()) return false;
    section_write_failed = false;
    if (base::open_unit(SECTION_UNIT, std::string(file), base::OpenMode::Whole) != 0) {
        base::close_unit(SECTION_UNIT);
        note_failure(file);
        return false;
    }
    return true;
}

void section_line(std::string_view text) {
    if (base::write_line(SECTION_UNIT, text) != 0) section_write_failed = true;
}

void verbatim_line(std::string_view text) { section_line(STRINGS_MODULE::VERBATIM_SAFE(text)); }

bool close_section(std::string_view file) {
    // The section file takes its name only complete; a failed one leaves the earlier file.
    if (section_write_failed) base::discard_unit(SECTION_UNIT);
    // The flag is tested first, so a unit that was just discarded is not closed again.
    if (section_write_failed || base::close_unit(SECTION_UNIT) != 0) {
        note_failure(file);
        return false;
    }
    return true;
}

}  // namespace LTX_GUIDE
