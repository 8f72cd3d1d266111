// Internal to src/mirvante_dist: only its own files, tests and benchmarks include it.
// The pieces of the CONN action that the driver (mirvante_dist/conn.cpp) and the report
// reader (mirvante_dist/conn_read.cpp) share, and that the tests run on hand-made reports; the
// bond rows that the report's rows (mirvante_dist/texts.cpp) and the neighbour search
// (mirvante_dist/connect.cpp) write once per bond.
#pragma once

#include <array>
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

// The central atom at x, seen from the neighbour that operator op of SPG and translation t
// bring next to it: the image that the inverse of that operation makes of x, named as the bond
// report and the neighbour search name an image, by the first operator of the group that
// reaches it (back_op) and the translation that remains (back_t). False when op or its inverse
// is not in the group, or no operator reaches the image.
bool reverse_operation(const std::array<float, 3>& x, int op, const std::array<int, 3>& t, int& back_op,
                       std::array<int, 3>& back_t);

// A row of the bond loop of the output CIF, written once: not when the loop holds the row, or
// the same bond seen from its other atom (reverse, that row; empty when it is not known).
void write_bond_row_once(std::string_view row, const std::string& reverse);

}  // namespace CONN_DETAIL
