// One name-value line of the debug file, as the settings are listed in it.
#pragma once

#include <string>

namespace test_support {

inline std::string debug_line(const std::string& label, const std::string& value) {
    std::string name = label;
    if (name.size() < 32) name.resize(32, ' ');
    return " " + name + ": " + value + "\n";
}

}  // namespace test_support
