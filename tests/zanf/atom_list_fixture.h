// What the tests of the library's atom services share: numbered labels, an atom set from a
// list, and the lines a routine writes on a unit held in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Units.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace atom_list_fixture {

// A cubic cell of edge a.
inline CellMetrics_Tools::Cell_Type cubic(float a) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, a, a}, {90, 90, 90}, cell, "AC");
    return cell;
}

// The group of the symbol, which must be one the library builds.
inline SpaceGroup_Tools::SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

inline std::string label(const char* stem, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", stem, n);
    return text;
}

inline Atom_Tools::Atom_Set set_of(std::vector<Atom_Tools::Atom_Record> list) {
    Atom_Tools::Atom_Set s;
    s.N_ATOMS = static_cast<int>(list.size());
    s.ATOM = std::move(list);
    return s;
}

// The lines fn writes on the unit, which is held in memory for the call.
template <class F>
std::vector<std::string> unit_lines(int unit, F&& fn) {
    EXPECT_EQ(base::open_memory_unit(unit), 0);
    fn();
    base::rewind_unit(unit);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(line);
    base::close_unit(unit);
    return lines;
}

}  // namespace atom_list_fixture
