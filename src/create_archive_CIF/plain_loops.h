// Internal to the create_archive_CIF unit: the loops of a CIF's lines laid out the one way the
// archive's line walkers read them, each loop as the one loop rule (Text_Tools::Cif_Read_Loop)
// reads it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifScan.h"

namespace ARCHIVE_BUILDER {

// One loop of the laid-out lines, by their indices there.
struct LoopSpan {
    std::size_t at = 0;          // its "loop_" line
    std::size_t header_end = 0;  // the line after its last name
    std::size_t rows_from = 0;   // its first row's line (header_end's line or later)
    std::size_t rows_end = 0;    // the line after its last value (rows_from when it has none)
    std::vector<std::string> names;
    bool has_rows() const { return rows_end > rows_from; }
};

// The lines of a CIF with every loop in the plain layout, and where each loop stands.
struct PlainLayout {
    std::vector<std::string_view> lines;
    std::vector<std::size_t> from;  // for each line, the index of the line it comes from
    std::vector<LoopSpan> loops;    // in the order of the lines
    // The loop whose "loop_" stands on line `at`, or nullptr.
    const LoopSpan* loop_at(std::size_t at) const;
};

// The lines of a CIF with every loop in the plain layout: "loop_" alone on its line, then one
// name a line, then its rows, the first beginning on a line of its own at the place where the
// loop's first value stands (a first row on the last name's line, or a header on the "loop_"
// line, is moved there), with no blank line between the names and the rows nor between the rows.
// A loop already in that layout keeps its lines; comment lines, text fields and the lines outside
// loops stay as they are. A loop whose values make no whole row ends, as it always did here,
// before a name of another category that follows a blank or comment line: that name is an item
// of its own. The loops and items are those of the one scan of the lines' tokens
// (Text_Tools::Cif_Scan), wherever they stand on a line: outside loops and text fields each item
// is put on a line of its own, which its name opens (a line holding several items is cut before
// each name, a loop_ after an item's value begins a line, and so does the text after the word
// that ends a loop's rows). The lines made are held in `store`.
PlainLayout plain_loop_layout(const std::vector<std::string_view>& lines, std::deque<std::string>& store);

// The item whose data name is the first on line `at` of the scanned lines (each item opens a
// line of its own in the plain layout): its last line (`at` when the value stands on the name's
// line or the name has none; the value's line when it stands below, blank and comment lines
// between; a text field's closing line, the last line when it is never closed), and whether the
// name is one of a loop's header, whose values are the loop's rows (its last line is then `at`).
// `at` for a line that holds no data name, and for a line of a text field. The one rule by which
// the archive's walkers leave out or replace an item whole.
struct ItemSpan {
    std::size_t last = 0;
    bool looped = false;
};
ItemSpan item_span(const Text_Tools::Cif_Scan& scan, std::size_t at);

}  // namespace ARCHIVE_BUILDER
