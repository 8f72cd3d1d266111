// The cell content of the model as (species, number in the cell) pairs, in species order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/mirvante_mod.h"

namespace test_support {

using Content = std::vector<std::pair<std::string, float>>;

inline Content cell_content() {
    using namespace GLOBAL_VARIABLES;
    Content c;
    for (int s = 1; s <= NB_ATOMS_TYPE; ++s) c.emplace_back(SFAC.TYPE(s), SFAC.NUMBER(s));
    return c;
}

}  // namespace test_support
