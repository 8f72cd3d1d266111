// Internal to Hkl_Tools: the choice of the asymmetric-unit region and of the half box by
// group, shared by the dispatcher, the generators and the asymmetric-unit listing.
#pragma once

#include "zanf/Hkl_Tools.h"

namespace Hkl_Tools::detail {

enum class Asu_Region {
    None,          // no region: every triple gives (0, 0, 0)
    Triclinic,
    Monoclinic_b,
    Monoclinic_c,
    Monoclinic_a,
    Orthorhombic,
    Tetragonal_4m,
    Tetragonal_4mmm,
    Trigonal_3,
    Trigonal_31m,
    Trigonal_3m1,
    Rhombohedral,  // rhombohedral axes: the largest triple of the Laue orbit
    Hexagonal_6m,
    Hexagonal_6mmm,
    Cubic_m3,
    Cubic_m3m,
};

// The monoclinic unique-axis letter of a table setting choice: the first of its first two
// characters (left-adjusted), or the second when the first is "-".
char unique_axis_letter(std::string_view setting);

// 'a' for the -31m numbers, 'b' for the -3m1 numbers, 0 for any other number.
char trigonal_kind(int number);

// The region of the group: by number 1-230, by the exact Laue-class text otherwise.
Asu_Region asu_region(const SpaceGroup_Record& SpG);

// n = h or -h, the first non-zero index in the order (i0, i1, i2) made positive.
Hkl3 normalised(const Hkl3& h, int i0, int i1, int i2);

}  // namespace Hkl_Tools::detail
