// The reciprocal asymmetric unit: one test per Laue class and the dispatcher by group.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Hkl_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace Hkl_Tools {

namespace detail {

// Picks the index triple that stands for a whole set of symmetry-related ones. asu_region chooses
// a region from the group's number or, failing that, its Laue text, then compares it with the
// group's own rotations and answers Orbit when the two disagree. Reduce_Hkl_To_Asu applies that
// region to one triple, while the In_Asu functions need no group and work from the triple and, for
// some systems, a short text. The zero triple is the common answer for a rejected triple, and
// Asu_Representative_Hkl relies on it to move on to the next image.
char unique_axis_letter(std::string_view setting) {
    const std::string two = base::adjustl(base::pad(setting.substr(0, std::min<std::size_t>(2, setting.size())), 2));
    return two[0] == '-' ? two[1] : two[0];
}

// Separates the two settings of the twofold axes or mirrors in trigonal groups: 'a' leads to the
// 31m region, 'b' to 3m1. The 0 for other numbers matters, because half_box_min also asks about
// groups that are not trigonal and must not take them for 'a'.
char trigonal_kind(int number) {
    switch (number) {
        case 149: case 151: case 153: case 157: case 159: case 162: case 163:
            return 'a';
        case 150: case 152: case 154: case 155: case 156: case 158: case 160: case 161:
        case 164: case 165: case 166: case 167:
            return 'b';
        default:
            return 0;
    }
}

namespace {

// On hexagonal axes the same groups have more than one centring vector and go on to the ordinary
// bounds, so 148 becomes Trigonal_3 and 166 becomes Trigonal_3m1.
bool rhombohedral_number(int number) {
    return number == 146 || number == 148 || number == 155 || number == 160 || number == 161 || number == 166 ||
           number == 167;
}

// The region the group's number (or Laue text) names, before its rotations are looked at.
Asu_Region named_region(const SpaceGroup_Record& SpG) {
    const int n = SpG.SG_NUMBER;
    if (n >= 1 && n <= 230) {
        // On rhombohedral axes (one centring vector) the threefold permutes h, k and l: the
        // inequalities of hexagonal axes hold no asymmetric unit there.
        if (rhombohedral_number(n) && SpG.NUM_CENTRING == 1) return Asu_Region::Rhombohedral;
        // The bounds work as a cascade, each relying on the earlier ones having failed, so their
        // order must stay ascending. Number 62 fails 2 and 15, then meets 74 and is orthorhombic.
        if (n <= 2) return Asu_Region::Triclinic;
        if (n <= 15) {
            // The letter comes from the first two characters of the setting, skipping a leading
            // minus: "-c" gives 'c'. A blank setting gives a blank, which ends up as the b-unique
            // region.
            const char c = unique_axis_letter(SpG.TABLE_SETTING);
            return c == 'c' ? Asu_Region::Monoclinic_c : c == 'a' ? Asu_Region::Monoclinic_a : Asu_Region::Monoclinic_b;
        }
        if (n <= 74) return Asu_Region::Orthorhombic;
        if (n <= 88) return Asu_Region::Tetragonal_4m;
        if (n <= 142) return Asu_Region::Tetragonal_4mmm;
        if (n <= 148) return Asu_Region::Trigonal_3;
        if (n <= 167) return trigonal_kind(n) == 'a' ? Asu_Region::Trigonal_31m : Asu_Region::Trigonal_3m1;
        if (n <= 176) return Asu_Region::Hexagonal_6m;
        if (n <= 194) return Asu_Region::Hexagonal_6mmm;
        if (n <= 206) return Asu_Region::Cubic_m3;
        return Asu_Region::Cubic_m3m;
    }
    // Reached when the number is outside 1 to 230. The text says neither which monoclinic axis is
    // unique nor which way the twofolds of -3m lie, so b and 3m1 are assumed. If the operators are
    // laid out and say otherwise, asu_region turns the assumption into Orbit.
    const std::string_view laue = std::string_view(SpG.LAUE_SYMBOL).substr(0, static_cast<std::size_t>(base::len_trim(SpG.LAUE_SYMBOL)));
    if (laue == "-1") return Asu_Region::Triclinic;
    if (laue == "2/m") return Asu_Region::Monoclinic_b;
    if (laue == "mmm") return Asu_Region::Orthorhombic;
    if (laue == "4/m") return Asu_Region::Tetragonal_4m;
    if (laue == "4/mmm") return Asu_Region::Tetragonal_4mmm;
    if (laue == "-3") return Asu_Region::Trigonal_3;
    if (laue == "-3m") return Asu_Region::Trigonal_3m1;
    if (laue == "6/m") return Asu_Region::Hexagonal_6m;
    if (laue == "6/mmm") return Asu_Region::Hexagonal_6mmm;
    if (laue == "m-3") return Asu_Region::Cubic_m3;
    if (laue == "m-3m") return Asu_Region::Cubic_m3m;
    return Asu_Region::None;
}

// The rotations of a Laue class on its standard axes, as the operators store them (x' = R x),
// sorted: the closure of the generators under products.
std::vector<Rot3> laue_closure(std::initializer_list<Rot3> generators) {
    std::vector<Rot3> set{Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
    // The set grows while it is walked, so the loop uses an index and reads the size afresh;
    // push_back would invalidate iterators. It ends once no product is new. From -1 and the
    // twofold along y, the identity yields those two, their product adds the mirror, and the set
    // closes at 4.
    for (std::size_t i = 0; i < set.size(); ++i)
        for (const Rot3& g : generators) {
            // The braces zero the matrix, which the sums below depend on.
            Rot3 p{};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 3; ++k) p[r][c] += set[i][r][k] * g[k][c];
            if (std::find(set.begin(), set.end(), p) == set.end()) set.push_back(p);
        }
    // rotations_fit looks rotations up with a binary search, which needs this order.
    std::sort(set.begin(), set.end());
    return set;
}

// The sets are built together on the first call and kept as statics, so the returned reference
// stays valid afterwards. Every generator list contains the inversion, matching the opposites that
// rotations_fit adds to the group's operators.
const std::vector<Rot3>& standard_laue_rotations(Asu_Region region) {
    constexpr Rot3 minus_one{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    constexpr Rot3 two_x{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, two_y{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        two_z{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    constexpr Rot3 four_z{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, three_z{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}},
        six_z{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, three_111{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    // The two-folds of 321 (y, x, -z) and of 312 (-y, -x, -z).
    constexpr Rot3 two_321{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}, two_312{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};
    static const std::vector<Rot3> none{};
    static const std::vector<Rot3> triclinic = laue_closure({minus_one}), mono_b = laue_closure({minus_one, two_y}),
                                   mono_c = laue_closure({minus_one, two_z}), mono_a = laue_closure({minus_one, two_x}),
                                   ortho = laue_closure({minus_one, two_y, two_z}),
                                   tetra_4m = laue_closure({minus_one, four_z}),
                                   tetra_4mmm = laue_closure({minus_one, four_z, two_x}),
                                   trig_3 = laue_closure({minus_one, three_z}),
                                   trig_31m = laue_closure({minus_one, three_z, two_312}),
                                   trig_3m1 = laue_closure({minus_one, three_z, two_321}),
                                   hexa_6m = laue_closure({minus_one, six_z}),
                                   hexa_6mmm = laue_closure({minus_one, six_z, two_321}),
                                   cubic_m3 = laue_closure({minus_one, two_y, two_z, three_111}),
                                   cubic_m3m = laue_closure({minus_one, four_z, three_111});
    switch (region) {
        case Asu_Region::Triclinic: return triclinic;
        case Asu_Region::Monoclinic_b: return mono_b;
        case Asu_Region::Monoclinic_c: return mono_c;
        case Asu_Region::Monoclinic_a: return mono_a;
        case Asu_Region::Orthorhombic: return ortho;
        case Asu_Region::Tetragonal_4m: return tetra_4m;
        case Asu_Region::Tetragonal_4mmm: return tetra_4mmm;
        case Asu_Region::Trigonal_3: return trig_3;
        case Asu_Region::Trigonal_31m: return trig_31m;
        case Asu_Region::Trigonal_3m1: return trig_3m1;
        case Asu_Region::Hexagonal_6m: return hexa_6m;
        case Asu_Region::Hexagonal_6mmm: return hexa_6mmm;
        case Asu_Region::Cubic_m3: return cubic_m3;
        case Asu_Region::Cubic_m3m: return cubic_m3m;
        default: return none;
    }
}

// True when the reduced operators with their opposites are the region's set of rotations:
// each of them in the set, and as many distinct ones as the set holds.
bool rotations_fit(Asu_Region region, const SpaceGroup_Record& SpG) {
    const std::vector<Rot3>& standard = standard_laue_rotations(region);
    // The declared count is capped by the operators really present, so the loop below cannot index
    // past the end.
    const int nred = std::min(SpG.NUM_REDUCED_OPS, static_cast<int>(SpG.SYMOP.size()));
    std::vector<Rot3> found;
    // A negative count is raised to 0 before the multiplication, since as an unsigned size it
    // would become enormous.
    found.reserve(2 * static_cast<std::size_t>(std::max(nred, 0)) + 2);
    auto take = [&](const Rot3& r) {
        if (!std::binary_search(standard.begin(), standard.end(), r)) return false;
        // Repeats are stored once. In a centric set a rotation and its opposite may both be
        // listed, and counting them twice would spoil the comparison of sizes at the end.
        if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
        return true;
    };
    for (int i = 0; i < nred; ++i) {
        const Rot3& r = SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX;
        Rot3 m{};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) m[a][b] = -r[a][b];
        // The opposite is taken as well because the comparison is with a Laue class, which
        // contains the inversion. The identity and a twofold along y thus become 4 rotations, the
        // full monoclinic b set.
        if (!take(r) || !take(m)) return false;
    }
    // Everything found lies in the standard set and is distinct, so equal sizes mean equal sets. A
    // group numbered 75 that lists just the identity and the twofold along z finds 4 of the 8
    // rotations of 4/m and does not fit.
    return found.size() == standard.size();
}

}  // namespace

Asu_Region asu_region(const SpaceGroup_Record& SpG) {
    const Asu_Region region = named_region(SpG);
    // These two have no standard set to be compared with; going on would turn them into Orbit as
    // soon as an operator is present.
    if (region == Asu_Region::None || region == Asu_Region::Rhombohedral) return region;
    // A group with no operators laid out has nothing to compare: its region stands.
    if (SpG.NUM_REDUCED_OPS <= 0 || SpG.SYMOP.empty()) return region;
    return rotations_fit(region, SpG) ? region : Asu_Region::Orbit;
}

}  // namespace detail

namespace {

using detail::Asu_Region;
using detail::normalised;
using detail::region_3;
using detail::region_31m;
using detail::region_3m1;
using detail::region_4m;
using detail::region_4mmm;
using detail::region_m3;
using detail::region_m3m;
using detail::monoclinic;

constexpr Hkl3 zero{};

// The text taken loosely: leading blanks dropped, lower case, cut to n, without trailing
// blanks.
std::string loose(std::string_view text, std::size_t n) {
    // Leading blanks go before the cut so that they do not use up the n characters.
    std::string t = Text_Tools::To_Lower_Case(base::adjustl(text));
    t = base::cut(t, n);
    return base::trim(t);
}

// Rhombohedral axes: n = h or -h when it is the lexicographically largest triple of the
// Laue orbit +-h R over the reduced operators.
Hkl3 rhombohedral(const Hkl3& h, const SpaceGroup_Record& SpG) {
    const int nred = std::min(SpG.NUM_REDUCED_OPS, static_cast<int>(SpG.SYMOP.size()));
    Hkl3 best = h;
    for (int i = 0; i < nred; ++i) {
        // With the three cyclic permutations as operators, (1, 0, -1) is the largest of its orbit
        // and is kept, (-1, 0, 1) is turned into it, and (0, 1, -1) gives zero because neither it
        // nor its opposite is the largest.
        const Hkl3 k = Hkl_Times_Rot(h, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        const Hkl3 minus_k{-k[0], -k[1], -k[2]};
        best = std::max({best, k, minus_k});
    }
    const Hkl3 minus_h{-h[0], -h[1], -h[2]};
    if (best == h) return h;
    if (best == minus_h) return minus_h;
    return zero;
}

Hkl3 reduce_in(Asu_Region region, const Hkl3& h, const SpaceGroup_Record& SpG) {
    return detail::reduce_in_region(region, h, SpG);
}

}  // namespace

Hkl3 In_Asu_Triclinic(const Hkl3& h) { return normalised(h, 2, 0, 1); }

Hkl3 In_Asu_Monoclinic(const Hkl3& h, std::optional<std::string_view> Axis) {
    // A missing or blank axis means b. One character is kept, in either case, so "B" works, but a
    // leading minus is not skipped here as it is in unique_axis_letter, and "-b" gives zero.
    const std::string axis = Axis ? loose(*Axis, 1) : std::string();
    if (axis.empty() || axis == "b") return monoclinic(h, 'b');
    if (axis == "c") return monoclinic(h, 'c');
    if (axis == "a") return monoclinic(h, 'a');
    return zero;
}

// Folds the triple instead of rejecting it: (-1, 2, -3) becomes (1, 2, 3).
Hkl3 In_Asu_Orthorhombic(const Hkl3& h) { return Hkl3{std::abs(h[0]), std::abs(h[1]), std::abs(h[2])}; }

Hkl3 In_Asu_Tetragonal(const Hkl3& h, std::string_view Laue) {
    const std::string t = loose(Laue, 5);
    if (t == "4/m") return region_4m(h);
    if (t == "4/mmm") return region_4mmm(h);
    return zero;
}

Hkl3 In_Asu_Hexagonal(const Hkl3& h, std::string_view Laue) {
    const std::string t = loose(Laue, 5);
    // Hexagonal classes share the tetragonal region functions, so a change to region_4m or
    // region_4mmm affects both systems.
    if (t == "6/m") return region_4m(h);
    if (t == "6/mmm") return region_4mmm(h);
    return zero;
}

Hkl3 In_Asu_Trigonal(const Hkl3& h, std::string_view Laue) {
    const std::string t = loose(Laue, 4);
    if (t == "-3") return region_3(h);
    if (t == "-3m") return region_3m1(h);
    if (t == "-31m") return region_31m(h);
    return zero;
}

Hkl3 In_Asu_Cubic(const Hkl3& h, std::string_view Laue) {
    const std::string t = loose(Laue, 4);
    if (t == "m-3") return region_m3(h);
    if (t == "m-3m") return region_m3m(h);
    return zero;
}

Hkl3 Reduce_Hkl_To_Asu(const Hkl3& h, const SpaceGroup_Record& SpG) {
    // The region is worked out again on every call, including the comparison of rotations. Loops
    // over many triples should choose it once, as asu_range does, and call reduce_in_region
    // themselves.
    return reduce_in(detail::asu_region(SpG), h, SpG);
}

// Gives the function in the unnamed namespace, which has internal linkage, a name that other
// source files can call.
Hkl3 detail::rhombohedral_region(const Hkl3& h, const SpaceGroup_Record& SpG) { return rhombohedral(h, SpG); }

Hkl3 Asu_Representative_Hkl(const Hkl3& h, const SpaceGroup_Record& SpG) {
    const int nred = std::min(SpG.NUM_REDUCED_OPS, static_cast<int>(SpG.SYMOP.size()));
    if (nred <= 0) return h;
    const Asu_Region region = detail::asu_region(SpG);
    // The -3m1 region holds one member of every class only inside the octant h, k, l >= 0.
    const bool octant = region == Asu_Region::Trigonal_3m1;
    // Declared outside the loop because the last image is the fallback result.
    Hkl3 k{};
    for (int i = 0; i < nred; ++i) {
        k = Hkl_Times_Rot(h, SpG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
        const Hkl3 r = reduce_in(region, k, SpG);
        if (r == zero) continue;
        if (octant && (r[0] < 0 || r[1] < 0 || r[2] < 0)) continue;
        return r;
    }
    // No image was accepted, so the last one is returned: equivalent to h, but not confirmed by
    // the region test.
    return k;
}

}  // namespace Hkl_Tools
