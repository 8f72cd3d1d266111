// Internal to the create_archive_CIF unit: the pieces the loop handlers share to decide
// whether a loop takes the builder's own header and to lay its rows out with the fit rule.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "src/create_archive_CIF/scan_input.h"
#include "src/read_CIF_file/realign.h"

namespace ARCHIVE_BUILDER {

using Names = std::vector<std::string_view>;

// Values longer than this are never laid out: a row holding one is written as read.
inline constexpr std::size_t kLongestValue = 16;

// The values of a row when it is exactly n plain values (none quoted, none over 16
// characters): only such a row can be laid out without changing what a reader takes from it.
bool plain_values(std::string_view row, std::size_t n, std::vector<std::string_view>& values);

// The rows of a loop of n items one row a line: a row whose values run over several lines
// (CIF lets a row break anywhere between values) is joined into one line of its values, so
// that a handler that reorders, completes, rounds or leaves out rows takes every value of it.
// A comment line between rows stays; one inside a row (CIF lets a comment stand between any two
// values) follows the joined row. A loop holding a text field or lines whose values do not make
// whole rows leave the rows as they are.
void join_split_rows(std::vector<std::string_view>& rows, std::size_t n, std::deque<std::string>& store);

// The GET_FMT cells of n values from position `from`, appended as fields.
void add_cells(std::vector<ARCHIVE_REALIGN::Field>& fields, const std::vector<std::string_view>& values,
               std::size_t from, int n, int mode);

// Plain text fields of the given widths, no lead blanks.
std::vector<ARCHIVE_REALIGN::Field> text_fields(std::initializer_list<int> widths);

// The item names of a loop header (its "loop_" line first, as ScanInput::loop_head gives it,
// then any further item lines; blank and comment lines between them hold none) are the names
// given, in that order (case is not significant).
bool head_is(const std::vector<std::string_view>& head, const std::vector<std::string_view>& more,
             const Names& names);

// The loop's own header lines, then its rows as read and an empty line; nothing without rows.
void write_own_loop(const std::vector<std::string_view>& head, const std::vector<std::string_view>& more,
                    const std::vector<std::string_view>& rows);

// "loop_" and the names, each behind the indentation.
void write_header(const Names& names, std::string_view indent);

}  // namespace ARCHIVE_BUILDER

namespace ARCHIVE_BUILDER {

// The index strings of the terms of a Jana tensor of order 3 to 6: the non-decreasing
// strings of that many digits 1, 2 and 3, in increasing order.
std::vector<std::string> tensor_term_indices(int order);
// The item names of its loop: label, type symbol, then one per term.
std::vector<std::string> tensor_item_names(int order);

}  // namespace ARCHIVE_BUILDER
