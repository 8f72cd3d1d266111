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
    Orbit,         // axes no region's inequalities fit: the largest triple of the Laue orbit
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

// The region of the group: by number 1-230, by the exact Laue-class text otherwise. The
// inequalities of a region hold one member of every class only for the rotations of the
// standard axes of its Laue class; a group whose rotations (with their opposites) are not
// that very set (a change of axes no table row holds) gets the orbit rule instead.
Asu_Region asu_region(const SpaceGroup_Record& SpG);

// n = h or -h, the first non-zero index in the order (i0, i1, i2) made positive.
inline Hkl3 normalised(const Hkl3& h, int i0, int i1, int i2) {
    const int first = h[i0] != 0 ? h[i0] : h[i1] != 0 ? h[i1] : h[i2];
    return first < 0 ? Hkl3{-h[0], -h[1], -h[2]} : h;
}

// The region tests (n when it lies in the region, else (0, 0, 0)), inline because the
// generators call them for every triple of their box.
inline Hkl3 region_4m(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    const bool in = n[2] >= 0 && ((n[0] == 0 && n[1] >= 0) || (n[0] > 0 && n[1] > 0));
    return in ? n : Hkl3{};
}

inline Hkl3 region_4mmm(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    return n[0] >= n[1] && n[1] >= 0 && n[2] >= 0 ? n : Hkl3{};
}

inline Hkl3 region_3(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    const bool in = (n[2] > 0 && (n[0] + n[1] > 0 || (n[0] == 0 && n[1] == 0))) ||
                    (n[2] == 0 && n[0] > 0 && n[1] >= 0);
    return in ? n : Hkl3{};
}

inline Hkl3 region_3m1(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    return (n[0] >= n[1] && n[1] >= 0) || (n[1] > 0 && n[2] > 0) ? n : Hkl3{};
}

inline Hkl3 region_31m(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    return (n[0] >= n[1] && n[1] > 0) || (n[1] == 0 && n[2] >= 0) ? n : Hkl3{};
}

inline Hkl3 region_m3(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    const bool in = n[2] >= 0 && ((n[1] == n[2] && n[0] >= n[2]) || (n[0] > n[2] && n[1] > n[2]));
    return in ? n : Hkl3{};
}

inline Hkl3 region_m3m(const Hkl3& h) {
    const Hkl3 n = normalised(h, 0, 1, 2);
    return n[0] >= n[1] && n[1] >= n[2] && n[2] >= 0 ? n : Hkl3{};
}

inline Hkl3 monoclinic(const Hkl3& h, char axis) {
    if (axis == 'a') {
        const Hkl3 n = normalised(h, 0, 2, 1);
        return n[2] > 0 || (n[2] == 0 && n[1] >= 0) ? n : Hkl3{};
    }
    const Hkl3 n = normalised(h, 2, 1, 0);
    if (axis == 'c') return (n[1] > 0 && n[2] >= 0) || (n[1] == 0 && n[0] >= 0) ? n : Hkl3{};
    return (n[2] != 0 && n[1] >= 0) || (n[2] == 0 && n[0] >= 0) ? n : Hkl3{};
}

// Rhombohedral axes (and any axes, for the orbit rule): n = h or -h when it is the
// lexicographically largest triple of the Laue orbit +-h R over the reduced operators.
Hkl3 rhombohedral_region(const Hkl3& h, const SpaceGroup_Record& SpG);

// The absence test as designed: every operator of the group scanned in order. Is_Absent_Hkl
// gives its answer by quicker roads; the tests compare the two.
bool scan_absent_hkl(const Hkl3& h, const SpaceGroup_Record& SpG);

// The test of Reduce_Hkl_To_Asu for a region already chosen.
inline Hkl3 reduce_in_region(Asu_Region region, const Hkl3& h, const SpaceGroup_Record& SpG) {
    switch (region) {
        case Asu_Region::Triclinic: return normalised(h, 2, 0, 1);
        case Asu_Region::Monoclinic_b: return monoclinic(h, 'b');
        case Asu_Region::Monoclinic_c: return monoclinic(h, 'c');
        case Asu_Region::Monoclinic_a: return monoclinic(h, 'a');
        case Asu_Region::Orthorhombic: return Hkl3{h[0] < 0 ? -h[0] : h[0], h[1] < 0 ? -h[1] : h[1], h[2] < 0 ? -h[2] : h[2]};
        case Asu_Region::Tetragonal_4m:
        case Asu_Region::Hexagonal_6m: return region_4m(h);
        case Asu_Region::Tetragonal_4mmm:
        case Asu_Region::Hexagonal_6mmm: return region_4mmm(h);
        case Asu_Region::Trigonal_3: return region_3(h);
        case Asu_Region::Trigonal_31m: return region_31m(h);
        case Asu_Region::Trigonal_3m1: return region_3m1(h);
        case Asu_Region::Rhombohedral:
        case Asu_Region::Orbit: return rhombohedral_region(h, SpG);
        case Asu_Region::Cubic_m3: return region_m3(h);
        case Asu_Region::Cubic_m3m: return region_m3m(h);
        case Asu_Region::None: break;
    }
    return Hkl3{};
}

}  // namespace Hkl_Tools::detail
