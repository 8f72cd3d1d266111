// The frame every file of the LaTeX user's guide follows: the section file on its unit, the
// build's failure state (the first guide file that could not be written ends the build), and
// the one writer of verbatim lines.
#pragma once

#include <string>
#include <string_view>

namespace LTX_GUIDE {

inline constexpr int MASTER_UNIT = 50;   // mirvante_manual.tex
inline constexpr int SECTION_UNIT = 51;  // preambule.tex, then each section file

// Starts a build: no file has failed yet.
void reset_failure();
// The name of the first guide file that could not be written in this build, or "".
const std::string& failed_file();
// Notes that `file` could not be written (the first such file is kept).
void note_failure(std::string_view file);

// Opens `file` on the section-file unit, written whole: it replaces the earlier file at
// close_section only. False, with the failure noted, when it cannot be opened or when an
// earlier file of this build has failed.
bool open_section(std::string_view file);
// Writes one record on the section-file unit.
void section_line(std::string_view text);
// Writes one line shown inside a verbatim block: a "\end{verbatim}" within it would close
// the block early, so it is written "\end {verbatim}"; built-in texts never hold it.
void verbatim_line(std::string_view text);
// Flushes and closes the section file; false, with the failure noted, when its records
// could not all be written.
bool close_section(std::string_view file);

}  // namespace LTX_GUIDE
