#include "src/create_LTX/frame.h"

#include "base/Units.h"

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

void verbatim_line(std::string_view text) {
    constexpr std::string_view closing = "\\end{verbatim}";
    if (text.find(closing) == std::string_view::npos) {
        section_line(text);
        return;
    }
    std::string safe;
    for (std::size_t at = 0;;) {
        const std::size_t hit = text.find(closing, at);
        if (hit == std::string_view::npos) {
            safe.append(text.substr(at));
            break;
        }
        safe.append(text.substr(at, hit - at)).append("\\end {verbatim}");
        at = hit + closing.size();
    }
    section_line(safe);
}

bool close_section(std::string_view file) {
    // The section file takes its name only complete; a failed one leaves the earlier file.
    if (section_write_failed) base::discard_unit(SECTION_UNIT);
    if (section_write_failed || base::close_unit(SECTION_UNIT) != 0) {
        note_failure(file);
        return false;
    }
    return true;
}

}  // namespace LTX_GUIDE
