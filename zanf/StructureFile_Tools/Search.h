// Internal to StructureFile_Tools: only the unit's own files include this header.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools::detail {

// The scan that reads lines first..last (1-based): the live Cif_Lines_Scan of these lines, else
// one made now and held by `own`. `offset` receives the file line (1-based) of the scan's line 0.
struct Range_Scan {
    std::vector<std::string_view> views;
    Text_Tools::Cif_Scan scan;
};
const Text_Tools::Cif_Scan& scan_of(Lines lines, int first, int last, std::unique_ptr<Range_Scan>& own, int& offset);

// The lines (1-based, within first..last) of the block a road reading one structure reads
// (Cif_Scan::structure_block of the range): first..last itself when the range holds no name.
std::pair<int, int> structure_lines(Lines lines, int first, int last);

// The value text of a CIF item: the first line of first..last that names it (its whole name,
// in any case, outside text fields, quoted values and comments; blank lines and lines beginning
// with "!" skipped), its value read by the one item rule (Text_Tools::Cif_Item_Value): on its
// line, on a later one over blank and comment lines, or its column in its loop's first row; a
// data name or reserved word is none (blank). The text is the value as written, quotes kept; a
// text field is given by its ";" line as it stands, for the reader to take the field's lines.
// 0 when the item is absent; otherwise its line. value_line, when passed, receives the line of
// the text (the item's own, or a later one).
int item_value(Lines lines, int first, int last, std::string_view name, std::string& text, int* value_line = nullptr);

// The one value of a CIF item, found as item_value finds it: a text field's text (the blanks
// and line ends around it dropped), else the value without its quotes and comment. 0 when the
// item is absent; otherwise its line. quoted, when passed, says whether the value was quoted or
// a text field. With `item_names`, the current and older names of the item `name` is one of, the
// name is read in the block that gives the item under any of them (Cif_Scan::find_for_structure
// of the names): a block's own item under one name wins over another block's under the other.
int item_word(Lines lines, int first, int last, std::string_view name, std::string& value, bool* quoted = nullptr,
              Text_Tools::Cif_Item* found = nullptr, std::initializer_list<std::string_view> item_names = {});

// The line (1-based) of first..last that is the card keyword under rule, 0 when none; blank
// lines and lines beginning with "!" are skipped in both rules. Anywhere: the keyword anywhere
// in the line, case ignored.
// First_Word: the line's first word (leading blanks removed, case ignored) begins with the
// keyword. rest receives the text after the word holding the keyword, leading and trailing
// blanks removed, case kept. Lines beginning with a character of more_comments are skipped
// too. Shared by every card and keyword reader of the unit.
int find_card(Lines lines, int first, int last, std::string_view keyword, Card_Rule rule, std::string& rest,
              std::string_view more_comments = "");

// The numbers of text as GETNUM reads them, with arrays as large as the text needs (no number
// is lost to a fixed capacity) and never fewer than 16 entries, zero past the count; ok false when a word that is not a number ended the reading.
int read_numbers(std::string_view text, std::vector<float>& values, std::vector<int>& ints, bool& ok);

// The chemical symbol of a type symbol or label: its two leading letters when they name an
// element, else its first letter when it names one, written with the first letter upper-cased
// and the second lower-cased: "Fe3+" Fe, "CL1" Cl, "O2-" O, "C" C, "S(1)" S, "OW1" O. A word
// whose letters name no element gives its first character upper-cased, then the second
// lower-cased unless it is a digit, "+" or "-" ("Q1" Q).
std::string chemical_symbol(std::string_view word);

// Line k (1-based) without its leading and trailing blanks; "" beyond the span.
std::string_view line_text(Lines lines, int k);

// The text between the first and the last single quote when it holds two, else between the
// first and the last double quote when it holds two; nothing otherwise (quoted false).
std::string quoted_part(std::string_view text, bool& quoted);

// Lines first..last (1-based, clamped to the span) as views for the CIF loop reader of
// Text_Tools: view 0 is line first.
std::vector<std::string_view> line_views(Lines lines, int first, int last);

// Why a loop can not be read whole, "" when it can: a quote that is never closed, or values
// that do not fill its last row ("the loop of _atom_site_label at line 22 ends 1 value short
// of its last row of 8"). first_line: the file line of the loop's view 0. Whatever the loop,
// a row never takes a value of the next.
std::string loop_fault(const Text_Tools::Cif_Loop& loop, int first_line);

// A CIF value as one number v or v(e) (0.123(5) gives 0.123 and 0.005): false for "?", "."
// and any text that is not one number ("0.42a069"), v and e then 0.
bool cif_number(std::string_view value, float& v, float& e);

}  // namespace StructureFile_Tools::detail
