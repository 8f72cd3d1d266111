// The classes of equivalent reflections: two reflections are equivalent when one is the other
// times a rotation of the first operators that Are_Equivalent_Hkl uses (the reduced set for an
// acentric group, twice it for a centric one), or the negative of such a product when Friedel
// opposites count. Every reflection gets the canonical key of its class, the lexicographically
// largest image over that set, and one sort of (key, position) puts each class together in
// position order. The merging of src/search_hkl and the Rmerge of the shell tables group the
// reflections by them.
//
// The canonical key of a reflection under a Laue group and the classes of equivalent reflections
// (`SEARCH_HKL_INTERNAL::KeyMaker`, `sort_classes`), for the merging and the Rmerge of a shell.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SEARCH_HKL_INTERNAL {

// The canonical key maker of one group record and Friedel switch.
class KeyMaker {
public:
    KeyMaker(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel);
    // The canonical triple of h.
    Hkl_Tools::Hkl3 canonical(const Hkl_Tools::Hkl3& h) const;
    // The same packed in 64 bits (exact while every index lies within +-2^20).
    static std::uint64_t pack(const Hkl_Tools::Hkl3& h);
    static bool packable(const Hkl_Tools::Hkl3& h);
    // The largest sum of |R(i, j)| over the rows i of a column j of the rotations used: no
    // component of a canonical triple exceeds it times the largest |index|.
    int spread() const;

private:
    std::vector<Hkl_Tools::Rot3> rots_;
    // Groups of signed permutations with every change of sign: the permutations alone, taken
    // on the absolute values.
    bool abs_form_ = false;
    std::vector<Hkl_Tools::Rot3> perms_;
};

// The classes alone: positions 0..n-1 grouped by canonical key into `members`, each class a
// run of it (its first index in `members`, its count) with its positions ascending, classes
// in the order of their first positions.
void sort_classes(int n, std::span<const int> h, std::span<const int> k, std::span<const int> l,
                  const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel, std::vector<int>& members,
                  std::vector<std::pair<int, int>>& runs);

}  // namespace SEARCH_HKL_INTERNAL
