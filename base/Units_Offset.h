// Byte offsets of records on a unit, for readers that come back to a record they passed
// (kept apart from Units.h so that its few callers alone depend on it).
#pragma once

#include <cstdint>

namespace base {

// The byte offset from the start of the file at which the next record read begins; -1 when
// the unit is not connected or the offset cannot be had.
std::int64_t tell_unit(int unit);
// Puts the unit at an offset that tell_unit gave, so that the next read takes that record.
// Returns 0 or > 0 (as position_unit).
int seek_unit(int unit, std::int64_t offset);

}  // namespace base
