// Internal to the read_CELL unit: the experiment-file getters in the form that leaves the line
// alone and tells how far it is consumed, so that a reader may keep a start offset in a long
// text instead of moving it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace READ_CELL {

// Each reads the value as its getter does on the line and returns the number of characters
// that getter drops from the front of the line (0 when the key is absent; at most the line's
// length).
std::size_t exp_real_value(std::string_view key, float& value, char final_char, std::string_view line);
std::size_t exp_int_value(std::string_view key, int& value, char final_char, std::string_view line);
std::size_t exp_string_value(std::string_view key, std::string& value, char final_char, std::string_view line);

}  // namespace READ_CELL
