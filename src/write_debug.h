// The debug file: the routine-entry trace.
#pragma once

#include <string_view>

// Unit of the debug file, fixed for the whole run.
inline constexpr int DEBUG_UNIT = 10;

// Level 2: " . debug_level 2 :  routine = NAME"; level 3: "         level 3 :  ...name".
// Writes one line on DEBUG_UNIT (dropped when the debug file is not open); any other level,
// or a blank name, writes nothing. Callers call it only while the matching level is on.
void WRITE_DEBUG_PROC_LEVEL(int level, std::string_view name);
