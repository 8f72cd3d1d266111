// Internal to the create_archive_CIF unit: the loops of a CIF's lines laid out the one way the
// archive's line walkers read them, each loop as the one loop rule (Text_Tools::Cif_Read_Loop)
// reads it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ARCHIVE_BUILDER {

// The lines of a CIF with every loop in the plain layout: "loop_" alone on its line, then one name a
// line, then its rows, the first beginning on a line of its own at the place where the loop's
// first value stands (a first row on the last name's line, or a header on the "loop_" line, is
// moved there), with no blank line between the names and the rows nor between the rows. A loop
// already in that layout keeps its lines; comment lines, text fields and the lines outside loops
// stay as they are. `from` receives, for each line given, the index of the line it comes from;
// the lines made are held in `store`.
std::vector<std::string_view> plain_loop_layout(const std::vector<std::string_view>& lines,
                                                std::deque<std::string>& store, std::vector<std::size_t>& from);

}  // namespace ARCHIVE_BUILDER
