// Internal to src/mirvante_dist: only its own files, tests and benchmarks include it.
// The pieces of the CONN action that the driver (mirvante_dist/conn.cpp) and the report
// reader (mirvante_dist/conn_read.cpp) share, and that the tests run on hand-made reports.
#pragma once

#include <string>
#include <string_view>

namespace CONN_DETAIL {

// Unit of the bond report and, one after the other, of the other scratch files of CONN.
inline constexpr int REPORT_UNIT = 22;
// Capacity of the distance and angle tables of one request.
inline constexpr int NB_DIST_MAX = 5000;

// How a stage leaves the action: go on with the next stage, or end the action now (the
// driver's clean-up still runs).
enum class Road { go_on, end_action };

// Reads the distance blocks of the bond report open on REPORT_UNIT (all-atoms listing or
// block listing, with each block's statistics, the angle blocks and the distance summary)
// and rewinds it; end_action after the too-many-distances message or when the summary found
// nothing. The blocks are those of Atm_list, in model order: block n is atom n.
Road read_distance_blocks();

// The opening lines of the listing (banner, option notes, distance range); end_action when
// the ONLY_ species names no element.
Road opening_messages();

// The leading-letter part of a label (its element part), left-adjusted, trimmed and
// upper-cased: the one form in which CONN compares species (Hg1 gives HG, not H).
std::string label_species(std::string_view label);

}  // namespace CONN_DETAIL
