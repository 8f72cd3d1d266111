// Test helper of the data-set reader tests only.
#pragma once

#include <algorithm>
#include <string>

namespace test_support {

// The texts handed to the console writer: the console puts two blanks before each (an empty
// text is a line of one blank).
inline std::string handed(const std::string& console) {
    std::string out, line;
    for (char c : console) {
        if (c != '\n') {
            line += c;
            continue;
        }
        line = line.substr(std::min<std::size_t>(2, line.size()));
        out += (line == " " ? std::string() : line) + "\n";
        line.clear();
    }
    return out + line;
}

}  // namespace test_support
