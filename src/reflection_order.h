// The reorder of the reflection list by one key: every reflection array moves with its
// reflection. Used by the sorting keywords, the merging and the shell statistics.
//
// The reorder of the reflection list by one key (`SORT_ARRAYS`, `SORT_LIST_BY_KEY`) and the theta
// order of the merging (`SEARCH_HKL_INTERNAL::sort_by_theta`).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace MIRVANTE_MODULE {
template <class T>
class Array1D;
}

// Puts the N_REF reflections held into the order of one key. ORDERED is the permutation
// that SORT made of Z (1-based values, increasing key); SORT_DIRECTION "+" keeps that order,
// "-" walks it backwards, any other direction changes nothing. Every array of HKL_MODULE
// indexed by reflection (all but N_REF_CODE, which is indexed by code) moves with its
// reflection, and so does Z, which may be one of them (D_HKL, F2C, ...) or an array of the
// caller's; HKL_LINE, which only the JANA readers fill, moves for a JANA list (HKL_FILE_M91
// or HKL_FILE_M95). SORT_KEY ("sort_stl", "sort_d", "sort_theta", "sort_int", "sort_isig",
// "sort_F2c"; any other word gives a blank label) names the key in the progress lines,
// written when INPUT_STRING begins with "out": one line every 1000 reflections and a final
// one (none for an empty list):
//   "   ..." I6 " ...   " label " = " F10.2 "  (" 3I4 ")".
// Clears HKL_THETA_SORTED unless the list now stands in increasing THETA_HKL (Z is
// THETA_HKL, direction "+"); the callers that sort by theta set the mark themselves.
// KEY_IN_NEW_ORDER (direction "+" only): Z already holds the keys in the new order, as
// Numeric_Tools::sort_keys_along leaves them, and is not moved again.
void SORT_ARRAYS(std::string_view SORT_KEY, std::string_view SORT_DIRECTION, std::span<const int> ORDERED,
                 std::span<float> Z, std::string_view INPUT_STRING, bool KEY_IN_NEW_ORDER = false);

// Sorts the whole list by key, increasing ("+") or decreasing ("-"), and moves every
// reflection array with it (SORT_ARRAYS, with word and output); an increasing sort on
// THETA_HKL leaves the angles in their new order as it goes. order_name names the order
// array in the allocation error.
void SORT_LIST_BY_KEY(std::string_view word, std::string_view direction, MIRVANTE_MODULE::Array1D<float>& key,
                      std::string_view output, std::string_view order_name);
// For tests: the largest column (bytes) SORT_ARRAYS gathers straight in the new order, the
// larger ones going through its exchange in blocks; a short list then takes either way.
// Returns the limit it replaces.
std::size_t SORT_ARRAYS_direct_limit_for_test(std::size_t bytes);

namespace SEARCH_HKL_INTERNAL {
// The theta sort of the merging routines (SORT, then SORT_ARRAYS with "sort_theta"), with
// the given output word; sets HKL_SORTED_BY_THETA.
void sort_by_theta(std::string_view out_word);
}  // namespace SEARCH_HKL_INTERNAL
