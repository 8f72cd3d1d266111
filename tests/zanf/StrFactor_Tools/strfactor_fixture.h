// Structures, groups and reflection lists for the structure-factor tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StrFactor_Tools.h"

namespace sf_fixture {

using namespace StrFactor_Tools;

// EXPECT is used because an ASSERT can only stand in a function returning void. After a bad symbol
// the failure is recorded and the test goes on.
inline SpaceGroup_Record group(const std::string& symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol;
    return g;
}

inline Cell_Type cell(float a, float b, float c, float alpha = 90, float beta = 90, float gamma = 90) {
    Cell_Type cl;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({a, b, c}, {alpha, beta, gamma}, cl);
    return cl;
}

// Tests fill this by position in braces, so the order of the fields is part of its use.
struct AtomSpec {
    std::string chem, scat;
    Vec3 x;
    float occ, biso;
};

inline Atom_Set atoms_of(const std::vector<AtomSpec>& specs) {
    Atom_Set s;
    // The list has to be sized first, since the loop writes to existing elements.
    Atom_Tools::Allocate_Atom_List(static_cast<int>(specs.size()), s);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        Atom_Record& a = s.ATOM[i];
        // Labels take the number of the atom counted from 1, so NaCl gives Na1 and Cl2.
        a.LABEL = specs[i].chem + std::to_string(i + 1);
        a.CHEM_SYMBOL = specs[i].chem;
        a.SCAT_SYMBOL = specs[i].scat;
        a.X = specs[i].x;
        a.OCC = specs[i].occ;
        a.BISO = specs[i].biso;
    }
    return s;
}

inline Refl_List_Record refl_list(const std::vector<Hkl3>& hkls, const Cell_Type& cl) {
    Refl_List_Record r;
    // Sizes the list before the loop indexes it. Each Stl belongs to the given cell, so another
    // cell needs a new list.
    Hkl_Tools::Init_Refl_List(r, static_cast<int>(hkls.size()));
    for (std::size_t i = 0; i < hkls.size(); ++i) {
        r.Refl[i].Hkl = hkls[i];
        r.Refl[i].Stl = Hkl_Tools::Sin_Theta_Lambda(hkls[i], cl);
    }
    return r;
}

// NaCl, F m -3 m, a = 5.6402 A; occupancies site over general multiplicity (4/192).
inline Atom_Set nacl() {
    return atoms_of({{"Na", "Na", {0, 0, 0}, 4.0f / 192.0f, 1.263f}, {"Cl", "Cl", {0.5f, 0.5f, 0.5f}, 4.0f / 192.0f, 1.026f}});
}
inline Cell_Type nacl_cell() { return cell(5.6402f, 5.6402f, 5.6402f); }

// Reads the unit from its start until read_line returns nonzero, then closes it, so the lines can
// be fetched once per opening.
inline std::vector<std::string> unit_lines(int unit) {
    base::rewind_unit(unit);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(line);
    base::close_unit(unit);
    return lines;
}

// Compares whole lines, so trailing blanks have to match too.
inline bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const std::string& x : lines)
        if (x == l) return true;
    return false;
}

}  // namespace sf_fixture
