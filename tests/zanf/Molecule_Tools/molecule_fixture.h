// Small molecules for the Molecule_Tools tests.
#pragma once

#include <cmath>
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

// The Z-matrix of ethanol() (distance, bond angle, torsion), in its atom order.
inline const std::vector<Molecule_Tools::Vec3> ethanol_zmatrix = {{0, 0, 0},
                                                                  {1.52315f, 0, 0},
                                                                  {1.34536f, 108.78862f, 0},
                                                                  {1.08577f, 106.94481f, 180},
                                                                  {1.09499f, 112.39179f, -118.46894f},
                                                                  {1.09499f, 112.39179f, 118.46894f},
                                                                  {1.09499f, 111.50361f, -119.12013f},
                                                                  {1.09499f, 108.73961f, 123.34628f},
                                                                  {0.96566f, 110.73671f, 60.87987f}};

// A helical chain of n carbon atoms: radius 0.9, 100 degrees and 0.5904 along z per atom,
// so bonds are 1.5 long, every pair is at least 1.2 apart and the torsions are far from 0
// and 180 (where a single-precision arc cosine loses digits).
inline Molecule_Tools::Molecule_Record chain(int n) {
    std::vector<Atom> atoms;
    for (int i = 0; i < n; ++i) {
        const double t = 100.0 * i * 3.14159265358979 / 180.0;
        atoms.push_back({"C", {static_cast<float>(0.9 * std::cos(t)), static_cast<float>(0.9 * std::sin(t)),
                               static_cast<float>(0.5904 * i)}});
    }
    return make("C", atoms);
}

}  // namespace molecule_fixture
