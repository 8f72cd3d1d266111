// Internal part of StructureFile_Tools (only the unit's own files include it): the line
// helpers that the CFL and magnetic CIF writers share, and the unit of the file writers.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "base/Units.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools::writer_lines {

inline bool is_control(char c) { return static_cast<unsigned char>(c) < 32; }

// Every character below code 32 made a blank, in place: no text of a record may end a line.
inline void blank_controls(std::string& s) {
    for (char& c : s)
        if (is_control(c)) c = ' ';
}

// The text with its control characters as blanks and without its trailing blanks.
inline std::string cleaned(std::string_view s) {
    std::string r(s);
    blank_controls(r);
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// The text at the end of the line in a field of width columns, left-aligned and padded on the
// right, never cut. A text that would touch the last character before it (a longer text
// before it took all its field) gets one blank first, and the later fields shift.
inline void put_left(std::string& line, std::string_view text, std::size_t width) {
    if (!line.empty() && line.back() != ' ' && !text.empty() && text.front() != ' ') line += ' ';
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
}

// The unit of a file writer: the one its file is open on (closed first, so that the file is
// written again from there) or, when none holds it, a free one; the file is opened on it in
// mode. Returns 0 or the cause.
inline int open_writer_unit(const std::string& name, base::OpenMode mode, int& unit) {
    unit = base::unit_of_file(name);
    if (unit > 0) base::close_unit(unit);
    else unit = Text_Tools::Free_Logical_Unit();
    return unit <= 0 ? EMFILE : base::open_unit(unit, name, mode);
}

}  // namespace StructureFile_Tools::writer_lines
