// Internal to the read_CELL unit: the names of the files beside a data set.
#pragma once

#include <string>

#include "base/Text.h"

namespace READ_CELL {

// The data set's base name: the P4P name before its "_0m.p4p" ending or, failing that, its
// ".p4p" ending, in any case. False when the name has neither; stem is then the whole name.
inline bool data_set_base(const std::string& p4p, std::string& stem) {
    const std::string name = base::trim(p4p);
    const std::string upper = base::to_upper(name);
    int p = base::index(upper, "_0M.P4P");
    if (p == 0) p = base::index(upper, ".P4P");
    stem = p > 0 ? name.substr(0, static_cast<std::size_t>(p - 1)) : name;
    return p > 0;
}

}  // namespace READ_CELL
