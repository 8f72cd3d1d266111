// StructureFile_Tools: structure files held in memory as arrays of text lines.
//
// Only the text-file image is here so far; the readers of the module come with it later.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace StructureFile_Tools {

inline constexpr std::size_t File_Line_Length = 256;

// A text file in memory: nlines lines, line[k - 1] holding line k (blank-padded to 256
// characters, or trimmed: readers take each line as blank-padded).
struct File_Lines {
    int nlines = 0;
    std::vector<std::string> line;
};

}  // namespace StructureFile_Tools
