// Internal to the cell-file unit (src/read_CELL): no caller outside it includes this header.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "base/FreeRead.h"

namespace READ_CELL {

// Reads N reals free-format from the text into values, but only when every one of the N was
// read: a value that is not a number, the end of the text or a "/" before the N-th, or a
// null item leaves all N targets as they were, so that a half-read line never mixes with the
// values held before. Returns whether the values were stored.
template <std::size_t N>
bool read_all_values(std::string_view text, std::array<float, N>& values) {
    std::array<float, N> read;
    read.fill(std::numeric_limits<float>::quiet_NaN());
    base::FreeReader reader(text, base::FreeReader::InPlace{});
    for (float& v : read) reader.read(v);
    if (reader.status() != 0 || reader.ended_by_slash()) return false;
    for (float v : read)
        if (std::isnan(v)) return false;  // a null item left it unread
    values = read;
    return true;
}

}  // namespace READ_CELL
