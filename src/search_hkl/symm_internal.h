// Internal services of the symmetry searches by internal agreement of src/search_hkl
// (SEARCH_SYMM_SYMMETRY, SEARCH_MONOCLINIC_ANGLE, SEARCH_P3P6_SYMMETRY, SEARCH_TETRAGONAL_AXIS):
// the merging of the list in one candidate group, and the decisions by relative Rint, kept
// apart from the merging so that they can be judged on given Rint values. Not an interface
// for other units.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace SYMM_SEARCH {

// True when a merging run can complete for want of nothing but a group: the reflection
// file, the cell and the wavelength are given. Otherwise the merging routine's own refusal
// of the first missing one is printed once (empty line, text, empty line) and false returned.
bool rint_inputs_given();

// Builds the candidate group `symbol` into SPG. A symbol the library cannot build prints its
// message (empty line, text, empty line), leaves SPG as it was and gives false.
bool build_candidate(std::string_view symbol);

// Merges the list in the group of SPG (CALCUL_GLOBAL_RINT with the three words) and gives its
// Rint; 100 when the run could not complete (no group, file, cell or wavelength).
float merged_rint(std::string_view mode, std::string_view output, std::string_view option);

// Gives SPG back on leaving a search: the candidates are built into it only to be merged.
class GroupKeeper {
public:
    GroupKeeper();
    ~GroupKeeper();
    GroupKeeper(const GroupKeeper&) = delete;
    GroupKeeper& operator=(const GroupKeeper&) = delete;

private:
    SpaceGroup_Tools::SpaceGroup_Record saved_;
};

// The position (0-based) of the lowest value, the first of equal values, skipping the
// entries not taken (all taken when `taken` is empty) and values that are not numbers; -1
// when there is none.
int lowest(std::span<const float> r, std::span<const bool> taken = {});

// |r - rmin| / rmin, infinite or undefined when rmin is 0.
float relative_distance(float r, float rmin);

// The cell and the Rint ratio of the Laue and the trigonal/hexagonal searches, then an
// empty line.
void write_cell_and_ratio(float ratio);

// ---- Laue-group search ----
inline constexpr int N_LAUE = 14;

// The candidates of one call: symbols, tested switches, the tested range (1-based) and the
// two switches of the search, from the cell's crystal-system text and lattice letter and the
// ALL and triclinic options.
struct LaueSelection {
    std::array<std::string, N_LAUE> symbol;  // 16 characters each
    std::array<bool, N_LAUE> tested{};
    int nt1 = 1, nt2 = N_LAUE;
    bool special = false;
    bool primitive = true;
};
LaueSelection laue_selection(std::string_view system_text, char lattice, bool all, bool triclinic);
// The crystal-system word of candidate i (0-based).
std::string_view laue_system_word(int i);

// The candidates found possible (0-based flags) and the count of further possible ones.
struct LaueDecision {
    std::array<bool, N_LAUE> possible{};
    int count = 0;
};
// r: Rint of the 14 candidates (1 to 14 at positions 0 to 13).
LaueDecision laue_decision(std::span<const float, N_LAUE> r, const LaueSelection& sel, float ratio,
                           std::string_view system_text);

// ---- monoclinic-angle search ----
struct MonoDecision {
    int best = 0;      // 1-based candidate with the lowest Rint
    float rmin = 0;    // its Rint
    int worse = 0;     // other candidates clearly worse
    bool named = false;  // an angle is named (otherwise "No obvious monoclinic angle")
};
// r: Rint of the NT candidates (alpha, beta[, gamma]); angle_beyond: the first metric check
// found an angle beyond delta_max, so the cell is not pseudo-orthorhombic and the lowest is
// named whatever the others.
MonoDecision mono_decision(std::span<const float> r, float ratio, bool angle_beyond);

// ---- trigonal and hexagonal search ----
struct P3P6Decision {
    int best = 0;                    // 1-based group with the lowest Rint
    std::array<bool, 5> possible{};  // listed groups
    bool any_worse = false;          // at least one group clearly worse: the list is printed
};
P3P6Decision p3p6_decision(std::span<const float, 5> r, float ratio);

// ---- tetragonal-axis search ----
struct TetraDecision {
    int best = 0;    // 1-based setting with the lowest Rint among those with a result (0: none)
    float rmin = 0;
    int worse = 0;   // settings with a result that are clearly worse
};
// A setting without a result (no group proposed, no merging) takes no part.
TetraDecision tetra_decision(std::span<const float, 3> r, std::span<const bool, 3> has_result, float ratio);

}  // namespace SYMM_SEARCH
