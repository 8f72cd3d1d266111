// Internal to the read_CIF_file unit: a text file written whole under a temporary name in its
// own folder and renamed over its target only once complete.
#pragma once

#include <string>
#include <string_view>

#include "zanf/Text_Tools/CifTokens.h"

namespace CIF_TOOLS {

// Lines written to the unit go to a new file beside the target; commit() flushes, closes and
// renames it over the target. Until then the target is untouched, and a writer dropped
// without commit() (a stop thrown on the way) removes its file, so no half file is left.
class WholeFile {
public:
    WholeFile(int unit, std::string target);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False when the temporary file could not be made or opened.
    bool is_open() const { return open_; }
    // The line without its trailing blanks.
    void write(std::string_view line);
    // The line as it stands (a line of a text field, whose trailing blanks belong to its value).
    void write_as_is(std::string_view line);
    // True when the whole file reached the target name; false leaves nothing behind.
    bool commit();
    // The cause of the failure (an errno value), 0 when none.
    int status() const { return status_; }
    const std::string& target() const { return target_; }

private:
    void discard();
    int unit_;
    std::string target_;
    int status_ = 0;
    bool open_ = false;
};

// The line as a CIF line of these tools: whole up to the longest CIF line (a file with a longer
// one is refused before it is read).
inline std::string_view cif_line(std::string_view record) { return record.substr(0, Text_Tools::Cif_Line_Length); }

// The name with ".cif" added when its last path component holds no ".".
std::string with_cif_extension(std::string_view name);

}  // namespace CIF_TOOLS
