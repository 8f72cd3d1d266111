// Internal services of the merging, completeness and Friedel-pair routines of src/search_hkl:
// the grouping of equivalent reflections, the agreement sums, the merged-file writer and the
// expected-reflection generator. Not an interface for other units.
//
// Grouping. Two reflections are equivalent when one is the other times a rotation of the
// first operators that Are_Equivalent_Hkl uses (the reduced set for an acentric group, twice
// it for a centric one), or the negative of such a product when Friedel opposites count.
// Every reflection gets the canonical key of its class, the lexicographically largest image
// over that set, and one sort of (key, position) puts each class together in position order.
// On a list in increasing theta this gives exactly the groups of the one-by-one scan from each
// opening reflection: without the theta window a group is a class; with it, a class is cut
// into runs whose members lie within 0.2 degree of their opener. Absence is tested only on
// would-be openers. Groups are numbered by the position of their opener.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/hkl_classes.h"
#include "src/reflection_order.h"
#include "zanf/Hkl_Tools.h"

namespace SEARCH_HKL_INTERNAL {

struct Group {
    int opener = 0;  // position (0-based) of the opening reflection
    int first = 0;   // its first member in Grouping::members
    int count = 0;   // number of members
};

struct Grouping {
    std::vector<int> members;       // positions; each group's members ascending
    std::vector<Group> groups;      // in the order of their openers
    std::vector<int> rejected;      // positions of the would-be openers found absent, ascending
};

// The canonical key maker and the classes alone (KeyMaker, sort_classes) are in
// src/hkl_classes.h.

// Groups the reflections at positions 0..n-1 of H, K, L (theta from `theta` when `window`).
// The absence test uses `spg`. The group of an opener ends at the first member more than
// 0.2 degree above it.
void group_equivalents(int n, std::span<const int> h, std::span<const int> k, std::span<const int> l,
                       std::span<const float> theta, const SpaceGroup_Tools::SpaceGroup_Record& spg, bool friedel,
                       bool window, Grouping& out);

// The numbers of one merging run over the groups whose opener lies below `limit`, members
// below `limit` only (the whole list: limit = n).
struct Stats {
    int N_REF = 0, N_OK = 0, N_REJECTED = 0, N_OK_SQ2 = 0, N_OK_2 = 0, N_OK_3 = 0, N_OK_NEG = 0, NS = 0;
    long long REDUNDANCY_SUM = 0;
    float SUM_SIG = 0, SUM_F2 = 0, AVER_I_SIG = 0, AVER_I = 0, AVER_SIG = 0;
    float F2_SUM = 0, SUM_AN = 0, SUM_AW = 0, SUM_ANW = 0, AVER_SIG_EQUIV = 0;
    float RINT = 0, RWINT = 0, RSIGMA = 0;
    // The quotients of the report.
    float mean_redundancy() const { return static_cast<float>(REDUNDANCY_SUM) / static_cast<float>(N_OK); }
    float sig_equiv() const { return AVER_SIG_EQUIV / static_cast<float>(N_OK); }
    float i_over_sig() const { return AVER_I_SIG / static_cast<float>(N_OK); }
    float mean_i_over_mean_sig() const { return AVER_I / AVER_SIG; }
};

// One merged group handed to the writer of the merged file: opener position, mean, sigma.
struct MergedLine {
    int opener;
    float mean;
    float sigma;
};

// Forms the sums of the merging statistics (every group enters when `merge`, otherwise only
// groups of two members or more). Merged groups are appended to `merged` when it is given.
void merging_sums(const Grouping& g, int limit, std::span<const float> f2, std::span<const float> sig, bool merge,
                  Stats& st, std::vector<MergedLine>* merged);

// The sums of merging_sums without merge over the leading parts of one grouping's list (the
// resolution shells of a theta-sorted list): the terms of every whole group are formed once;
// sums(limit) gives what merging_sums(g, limit, f2, sig, false, st, nullptr) gives, adding the
// same terms in the same order. The grouping must outlive it.
class ShellSums {
public:
    ShellSums(const Grouping& g, std::span<const float> f2, std::span<const float> sig);
    void sums(int limit, Stats& st) const;

private:
    struct Terms {
        float mean = 0.0f, v = 0.0f, sigma = 0.0f;
        bool zero = false;
    };
    const Grouping& g_;
    std::span<const float> f2_, sig_;
    std::vector<float> fm_, sm_, absd_, aw_, anw_;  // by member, in member order
    std::vector<Terms> terms_;                      // by group (groups of two members or more)
};

// The weighted mean and its variance V of the members (position list), in member order. A
// member with sigma 0 makes the mean the plain mean of those members and V 0.
void group_mean(std::span<const int> members, std::span<const float> f2, std::span<const float> sig, float& mean,
                float& v, bool& zero_sigma);

// The merged-file name beside the reflection file: its last path component up to its first
// "." with "_merge.hkl", or "merge.hkl" when that component holds no "."; the folder kept.
std::string merged_file_name(std::string_view hkl_file);

// Opens the merged file on its unit; true on success.
bool open_merged_file(const std::string& name);
// Writes one line h k l (as given), mean and sigma; false when the write failed.
bool write_merged_line(int h, int k, int l, float mean, float sigma);
// Closes the file; false when the closing failed.
bool close_merged_file();
// The message of a merged file that could not be written: empty line, text, empty line.
void report_unwritable(const std::string& name);

// The expected independent reflections between two sin(theta)/lambda limits: every entry
// of Gen_Asu_Hkl_Range (what a capacity doubled while it is filled up ends with; `capacity`
// only sizes the first allocation), the limits widened by a relative 1e-5 so that the data's
// own extreme reflections are inside them. `nc` receives the
// number of entries whose Friedel opposite is one of their equivalents without Friedel's law.
void expected_reflections(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                          bool friedel, float stl_min, float stl_max, int capacity,
                          std::vector<Hkl_Tools::Hkl_Entry_Record>& out, int& nc);

// The number of those expected reflections and of their centric ones, without the list.
void expected_count(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& spg,
                    bool friedel, float stl_min, float stl_max, int& num, int& nc);

// While a shell run lasts, the expected reflections of its widest shell are generated once
// and each shell takes those within its own limits (the same entries, in the same order, as
// a generation of its own). prime_expected_cache(theta limit, reflection count) fills it; the
// end of the run clears it.
void prime_expected_cache(int nref, float theta_limit);
void clear_expected_cache();

// True when the reflection order stands in increasing THETA_HKL over 1..N_REF.
bool theta_ascending();

// The theta sort of the merging routines, sort_by_theta, is in src/reflection_order.h.

}  // namespace SEARCH_HKL_INTERNAL
