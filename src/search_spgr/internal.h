// The absence test of the space-group search, shared with its tests and benchmark.
//
// The search judges up to 247 candidate groups against the same reflection list. Whether a
// group forbids a reflection h depends only on which rotations of the group leave h unchanged
// and on the phases h . t of those operators. The list is therefore sorted once into classes:
// reflections with the same set of invariant rotations (over every rotation of the crystal
// system) and the same indices modulo 8. When every translation of a group is a multiple of
// 1/8, the single-precision phase of each class member is exact and the same modulo 1, so
// one member decides for its whole class; other groups test the members of the classes that
// some translated rotation keeps. Every decision is made by Hkl_Tools::Is_Absent_Hkl itself,
// so the verdict is the one a test of every reflection in turn would give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SEARCH_SPGR_INTERNAL {

using Rot3 = SpaceGroup_Tools::Rot3;

// What a forbidden reflection does to a candidate: nothing, counts as an absence (observed
// weak), or rejects the group (good and strong).
enum class Kind : std::uint8_t { none = 0, weak = 1, reject = 2 };

// The outcome for one candidate: rejected, or kept with its absence count.
struct Verdict {
    bool rejected = false;
    int absences = 0;
};

// Adds the rotations of the group's operators, and their negatives, that the set lacks.
void add_rotations(const SpaceGroup_Tools::SpaceGroup_Record& g, std::vector<Rot3>& rotations);

// The distinct rotations of the group's operators that carry a translation (null ones left
// out): only a reflection that one of them leaves unchanged can be forbidden.
std::vector<Rot3> translated_rotations(const SpaceGroup_Tools::SpaceGroup_Record& g);

// True when h R = h (without branches: the answer is rarely predictable).
inline bool keeps(const Rot3& R, int h, int k, int l) {
    return static_cast<bool>(static_cast<int>(h * R[0][0] + k * R[1][0] + l * R[2][0] == h) &
                             static_cast<int>(h * R[0][1] + k * R[1][1] + l * R[2][1] == k) &
                             static_cast<int>(h * R[0][2] + k * R[1][2] + l * R[2][2] == l));
}

class AbsenceClasses {
public:
    // Sorts reflections 0..n-1 into their classes. With more than 64 rotations every
    // candidate is judged reflection by reflection.
    void build(std::span<const Rot3> rotations, std::span<const int> h, std::span<const int> k,
               std::span<const int> l, std::span<const Kind> kind);
    // The verdict on a group whose rotations are among those of the build.
    Verdict judge(const SpaceGroup_Tools::SpaceGroup_Record& g);

private:
    struct Class {
        int first = 0;        // the first member, which stands for the class
        int weak = 0;         // members that count as absences
        int reject = 0;       // members that reject
        int count = 0;
        std::uint64_t mask = 0;
    };
    // The reflections of one key while the classes are built: by kind, and the first.
    struct KeyCount {
        int by_kind[3] = {0, 0, 0};
        int first = -1;
    };
    Verdict judge_each(const SpaceGroup_Tools::SpaceGroup_Record& g, std::span<const int> members) const;
    void list_members();
    void make_mask_table();
    // The index in masks_ of a mask, added if new.
    int index_of_mask(std::uint64_t mask);
    // The index in masks_ of the rotations of the build that leave h k l unchanged, one rotation
    // at a time; last_mask is the index met last, tried first.
    int mask_index_by_rotation(int a, int b, int c, int& last_mask);
    // The key in class_of_key_ of h k l.
    int class_key(int a, int b, int c, int& last_mask);
    // Counts the reflections of the build by key into key_counts_; N is the number of forms
    // of the mask table, or 0 for any number and for no table.
    template <std::size_t N>
    void count_keys();
    template <std::size_t N>
    void count_keys_shared(std::size_t threads);

    std::vector<Rot3> rotations_;
    std::span<const int> h_, k_, l_;
    std::span<const Kind> kind_;
    bool by_reflection_ = false;
    std::vector<Class> classes_;
    std::vector<std::array<int, 3>> forms_;  // reduced columns of R - I over the rotations
    std::vector<std::uint64_t> mask_table_;  // mask by the zero tests of forms_; empty: none
    std::vector<int> mask_index_of_zeros_;   // its index in masks_, -1 until met
    std::vector<std::uint64_t> masks_;       // the distinct masks met, in order
    std::vector<int> class_of_key_;          // class of mask index * 512 + indices modulo 8, or -1
    std::vector<KeyCount> key_counts_;       // by the same key, during the build only
    std::vector<int> large_;                 // reflections with an index beyond the exact range
    std::vector<int> member_start_;          // members of class c: members_[member_start_[c] .. [c+1])
    std::vector<int> members_;
    std::vector<int> all_;                   // 0..n-1, for the judgement reflection by reflection
};

}  // namespace SEARCH_SPGR_INTERNAL
