// The library's propagation-vector module: the little group G_k of a propagation vector k in
// a space group, whether -k is equivalent to k or in the star of k, the star of k with the
// coset decomposition of the group with respect to G_k, and the listing of all this.
//
// A propagation vector is given in reciprocal-lattice components and transforms like a
// reflection index (k R, translations play no part). Two vectors are equivalent when they
// differ by a vector of the reciprocal lattice of the group's lattice.
//
// Arrays of the design are 1-based; here entry i is element i-1: Op_Numbers[i-1],
// Coset_Table[row-1][column-1], Star_Vectors[arm-1].
//
// The routines rely on the operator order of Set_SpaceGroup: the reduced set first (operator
// 1 the identity), for a centric group the same operators times the inversion next (operator
// NUM_REDUCED_OPS+1 the inversion), the centring translates last. None of them sets an error
// state; Little_Group_As_SpaceGroup leaves what Set_SpaceGroup reports.
//
// Propagation vector: little group, star, cosets.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace KVector_Tools {

using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = SpaceGroup_Tools::Vec3;

inline constexpr int Max_Op_Numbers = 192;
inline constexpr int Max_Arms = 48;

struct Group_K_Record {
    SpaceGroup_Record Base_Group;     // copy of the group the record was built from
    int Little_Group_Count = 0;       // operators of G_k (at least 1 once built)
    bool Minus_K_Equivalent = false;  // k is equivalent to -k
    bool Minus_K_In_Star = false;     // -k belongs to the star of k
    // Entries 1..Little_Group_Count: the operators of G_k in increasing order (entry 1 the
    // identity); with the extension, the operators sending k to the arm equivalent to -k
    // follow. Entry 193-j: the coset representative of arm j. All others 0.
    std::array<int, Max_Op_Numbers> Op_Numbers{};
    // Column j (j >= 2): every operator that sends k to arm j, the representative in row 1.
    // Column 1: the operators of G_k other than the identity in rows 2..Little_Group_Count.
    std::array<std::array<int, Max_Arms>, Max_Arms> Coset_Table{};  // [row-1][column-1]
    int Star_Count = 0;                                            // arms of the star
    std::array<Vec3, Max_Arms> Star_Vectors{};                     // arm j = k R of its representative
    bool operator==(const Group_K_Record&) const = default;
};

// h and k differ by a vector of the reciprocal lattice named by the letter (either case):
// h - k integral within the numeric tolerance and, for d = nint(h - k): P any; A q+r even;
// B p+r even; C p+q even; I p+q+r even; R q+r-p divisible by 3 (obverse cell on hexagonal
// axes); F p+q, q+r, p+r even. For any other letter (Z, a group given by its own operators)
// d must also have an integral scalar product with every one of the given centring vectors
// (without them, d integral suffices, as for P).
bool Differ_By_Reciprocal_Vector(const Vec3& h, const Vec3& k, std::string_view lattice,
                                 std::span<const Vec3> centrings = {});

// k is equivalent to -k: 2k is a reciprocal-lattice vector (the rule above).
bool Equivalent_To_Opposite(const Vec3& k, std::string_view lattice, std::span<const Vec3> centrings = {});

// Builds the record of k in the group: G_k, the two -k flags, the star and the coset table.
// Only the presence of extend counts: the operators sending k to the arm equivalent to -k are
// then appended after G_k in Op_Numbers (when -k is in the star but not equivalent to k).
// Centring translates are never examined. A group of a non-conventional lattice is tested
// with its own centring vectors.
void K_Star(const Vec3& k, const SpaceGroup_Record& group, Group_K_Record& record,
            std::optional<bool> extend = std::nullopt);

// h2 equals h R (within 2e-4) for an operator of G_k; with friedel true, also -h R when the
// base group has no inversion at the origin and k is equivalent to -k.
bool Related_By_Little_Group(const Vec3& h, const Vec3& h2, const Group_K_Record& record,
                             std::optional<bool> friedel = std::nullopt);

// G_k as a space group, built by Set_SpaceGroup in mode "GEN" from the texts of the operators
// of G_k, (only when extend is present and k is not equivalent to -k) the extension operators,
// and the centring translations of the base group's lattice.
void Little_Group_As_SpaceGroup(const Group_K_Record& record, SpaceGroup_Record& group,
                                std::optional<bool> extend = std::nullopt);

// The report of the record: k, the -k relation, the operators of the extended little group,
// the arms of the star with the operators producing each, and the operators of G_k. Written
// to the unit (6, the console, by default), which is neither opened nor closed here.
void List_Propagation_Group(const Group_K_Record& record, int unit = 6);

}  // namespace KVector_Tools
