// The loops written by the scan, picked out of the archive by one of their item names.
#pragma once

#include <string>
#include <vector>

namespace scan_test {

// The loop that names `item`: from its "loop_" line to the empty line after its rows (or the
// end of the archive). Empty when no loop names it.
inline std::vector<std::string> loop_naming(const std::vector<std::string>& body, const std::string& item) {
    std::size_t at = 0;
    while (at < body.size() && body[at].find(item) == std::string::npos) ++at;
    if (at == body.size()) return {};
    while (at > 0 && body[at] != "loop_") --at;
    std::vector<std::string> loop;
    for (; at < body.size(); ++at) {
        loop.push_back(body[at]);
        if (body[at].empty()) break;
    }
    return loop;
}

}  // namespace scan_test
