// Pieces of the reflection readers that the import-CIF reflection loops use too.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace REFLECTION_READER {

// One line of a SAINT raw integration file: h, k, l in columns 1-12 (I4 each), F2 and sigma
// as the first two free-format numbers from column 13, the batch number in columns 29-32 and
// six direction cosines in columns 33-80 (F8.5, implied decimals). Fields the line does not
// reach read as 0.
struct RawLine {
    int h = 0, k = 0, l = 0, code = 0;
    float f2 = 0.0f, sig = 0.0f;
    std::array<float, 6> cosines{};
};
// Reads the line into r (cleared first); the status of the reads (0, > 0 a field that does
// not decode, < 0 a line too short for its free-format numbers).
int READ_RAW_LINE(std::string_view line, RawLine& r);

// Writes the N_REF reflections held as a SHELX-format file: h, k, l, F2 and sigma with the
// decimals of GET_WRITING_FMT, and with cosines (its mode "cos") the batch number and the six
// direction cosines. The file is written beside the target under a private name and renamed
// over it at the end, so a failure never leaves it half-written; false after a failure
// (reported as "  !! Unable to create the file <target> !!").
bool WRITE_HKL_COPY(const std::string& target, bool with_cosines);

// The most intense reflections held: an empty line, the heading, an empty line, then for the
// count largest F2 (all for -999; the count is clamped to N_REF and kept so) one line each:
// rank and position (2I6), h, k, l (3I4), F2 and sigma (2F8.2). Equal intensities come in the
// reverse of the order SORT leaves them.
void WRITE_MOST_INTENSE(std::string_view heading, int& count);

}  // namespace REFLECTION_READER
