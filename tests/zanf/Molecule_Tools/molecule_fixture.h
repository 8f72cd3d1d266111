// Small molecules for the Molecule_Tools tests.
#pragma once

#include <string>
#include <vector>

#include "zanf/Molecule_Tools.h"

namespace molecule_fixture {

struct Atom {
    std::string symbol;
    Molecule_Tools::Vec3 x;
};

// A molecule of the given coordinate kind; atom i is named symbol + i.
inline Molecule_Tools::Molecule_Record make(const std::string& kind, const std::vector<Atom>& atoms) {
    Molecule_Tools::Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, static_cast<int>(atoms.size()));
    m.COORD_KIND = kind;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        m.ATSYMB[i] = atoms[i].symbol;
        m.ATNAME[i] = atoms[i].symbol + std::to_string(i + 1);
        m.I_COOR[i] = atoms[i].x;
        m.OCC[i] = 1.0f;
        m.BISO[i] = 0.5f + static_cast<float>(i);
    }
    return m;
}

// Ethanol, heavy atoms first.
inline Molecule_Tools::Molecule_Record ethanol() {
    return make("C", {{"C", {-1.2f, -0.2f, 0.0f}},
                      {"C", {0.2f, 0.4f, 0.0f}},
                      {"O", {1.1f, -0.6f, 0.0f}},
                      {"H", {-1.9f, 0.63f, 0.0f}},
                      {"H", {-1.3f, -0.83f, 0.89f}},
                      {"H", {-1.3f, -0.83f, -0.89f}},
                      {"H", {0.3f, 1.03f, 0.89f}},
                      {"H", {0.3f, 1.03f, -0.89f}},
                      {"H", {2.0f, -0.25f, 0.0f}}});
}

// A zigzag chain of n carbon atoms, bonds 1.5 long, bond angles about 110 degrees, with a
// gentle twist so that the torsions are not all planar; no two atoms closer than 1.2.
inline Molecule_Tools::Molecule_Record chain(int n) {
    std::vector<Atom> atoms;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i);
        atoms.push_back({"C", {1.228f * t, (i % 2) ? 0.86f : 0.0f, 0.3f * static_cast<float>((i / 2) % 3)}});
    }
    return make("C", atoms);
}

}  // namespace molecule_fixture
