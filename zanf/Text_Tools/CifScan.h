// Text_Tools: one scan of a CIF's tokens, made once per file read, that every item reader asks.
//
// The scan reads the lines of a CIF once as CIF 1.1 reads them: words, quoted values, text
// fields (a line that begins with ";" up to the next such line, whatever its lines hold: a line
// of a field that begins with data_, loop_ or a data name is text), comments, the data_ words
// that open blocks and the loop_ words that open loops. It says for each data name its block,
// line and column and whether it is a pair (a name and its value) or a loop's name, wherever it
// stands on its line: several items on one line are each found, and no reader tests what a line
// begins with. The rows of a loop are passed over, not kept: past its first whole row a line of
// values is only looked at for the characters that open a quote, a comment or a name, eight at
// a time, so a scan of a file of a million reflections costs about what finding the first word
// of each line costs; the loops' values are read on demand by Cif_Read_Loop.
//
// Code: zanf/Text_Tools/CifScan.cpp.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zanf/Text_Tools/CifTokens.h"

namespace Text_Tools {

// One data name of a scanned CIF.
struct Cif_Scan_Name {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::string_view name;   // as written (a view into the lines)
    std::size_t block = 0;   // its block (Cif_Scan::blocks)
    std::size_t line = 0;    // the line and column where the name stands
    std::size_t column = 0;
    std::size_t loop = none;  // its loop (Cif_Scan::loops) for a loop's name; none for a pair
    // A pair's value (for a loop's name see Cif_Scan::item, which reads the loop's first row):
    // absent when a data name, a reserved word or the end of the lines follows the name.
    bool has_value = false;
    bool quoted = false;      // quoted or a text field: "?" and "." then are texts
    bool text_field = false;  // the value is a text field (Cif_Scan::fields[field])
    std::size_t field = none;
    std::size_t value_line = 0;    // where the value begins: a quote, a text field's ";"
    std::size_t value_column = 0;
    // One past the value's last character on value_line, its closing quote included. An
    // unquoted value runs over the unquoted words after it on its line up to a data name or a
    // reserved word (as some programs write a symbol: P 21/c); a line whose quote is never closed
    // after the name gives the rest of it before a comment.
    std::size_t value_end = 0;
    // The item's last line: the value's line, a text field's closing line (lines.size() when
    // never closed); the name's line for none.
    std::size_t end_line = 0;
};

// One loop of a scanned CIF.
struct Cif_Scan_Loop {
    std::size_t block = 0;
    std::size_t line = 0, column = 0;  // its loop_ word
    std::size_t first_name = 0;        // its names: Cif_Scan::names[first_name, first_name + name_count)
    std::size_t name_count = 0;
    // The first word after the names (the first value, or the word that ends a loop without
    // rows; lines.size() and 0 at the end of the lines).
    std::size_t rows_line = 0, rows_column = 0;
    // The word that ends the loop (a data name, a reserved word; lines.size() and 0 at the end).
    std::size_t end_line = 0, end_column = 0;
    // Its values, counted up to its first whole row: the rows after it are passed over uncounted
    // (a loop of a million reflections costs no count), so rows() is 0 for a loop without a
    // whole row and at least 1 for one with rows; read_loop reads and counts them all. The
    // values of a row left out for a broken quote are not counted.
    std::size_t values = 0;
    bool quote_error = false;  // a line whose quote is never closed broke a row (seen where counted)
    std::size_t rows() const { return name_count == 0 ? 0 : values / name_count; }
};

// One data block: a data_ word, up to the next one. The lines before the first data_ word make
// a block without a name (`opened` false) when they hold a name or a loop.
struct Cif_Scan_Block {
    std::string_view name;  // as written after data_ (empty for a bare data_ and for the head)
    bool opened = true;
    std::size_t line = 0;      // the data_ line (0 for the head)
    std::size_t end_line = 0;  // the next block's line, or lines.size()
    std::size_t first_name = 0, name_count = 0;  // its names, pairs and loops' alike
};

// One text field: its opening and closing ";" lines (close = lines.size() when never closed).
struct Cif_Scan_Field {
    std::size_t open = 0, close = 0;
};

class Cif_Scan {
public:
    static constexpr std::size_t none = Cif_Scan_Name::none;

    Cif_Scan() = default;
    // The scan of the lines, which it keeps a reference to: they must outlive it, unchanged.
    explicit Cif_Scan(const std::vector<std::string_view>& lines);

    const std::vector<std::string_view>& lines() const { return *lines_; }
    const std::vector<Cif_Scan_Name>& names() const { return names_; }   // in file order
    const std::vector<Cif_Scan_Loop>& loops() const { return loops_; }
    const std::vector<Cif_Scan_Block>& blocks() const { return blocks_; }
    const std::vector<Cif_Scan_Field>& fields() const { return fields_; }

    // The first name (its index in names()) that is `name` (case is not significant; a longer
    // name is never it; with `prefix`, the first name that begins with it), in block `block`, or
    // in the whole file for `block` none. none when there is no such name.
    std::size_t find(std::string_view name, std::size_t block = none, bool prefix = false) const;
    // The same in block `block`, else in a block that gives what it lacks (gives_to): the items a
    // structure's block takes from another block. The whole file for `block` none.
    std::size_t find_with_global(std::string_view name, std::size_t block, bool prefix = false) const;
    // The next name after names()[after] that find would give for the same `name` and `block`.
    std::size_t find_next(std::size_t after, std::string_view name, std::size_t block = none,
                          bool prefix = false) const;
    // The names that stand on line `line`: [first, last) of names().
    std::pair<std::size_t, std::size_t> names_on_line(std::size_t line) const;

    // The block line `line` lies in (none before the first block).
    std::size_t block_of_line(std::size_t line) const;
    // The first block named `name` (any case), or none.
    std::size_t block_named(std::string_view name) const;
    // The first block that holds the name (as find), or none.
    std::size_t block_holding(std::string_view name, bool prefix = false) const;

    // The one choice of the block a road that reads one structure reads, and of the blocks it
    // takes what that block lacks from; every item, loop and fact such a road looks for is looked
    // for there alone, under each of its names.
    //
    // The block holds a structure: atom sites (_atom_site_label, _atom_site_fract_x) on lines
    // from_line..to_line, whatever the block's name (a mineral database writes its structures
    // in data_global).
    bool holds_structure(std::size_t block, std::size_t from_line = 0, std::size_t to_line = none) const;
    // The structure's block among the blocks with a name on lines from_line..to_line: the first
    // that holds a structure, whatever its name; else the first not named global that holds a
    // cell (_cell_length_a) there; else the first not named global, else the first (a file of
    // one block named global); without names there, the first block the lines reach (one not
    // named global first); none without blocks.
    std::size_t structure_block(std::size_t from_line = 0, std::size_t to_line = none) const;
    // Block `block` gives items to the structure whose block is `structure`: it is that block, or
    // a block named global that holds no structure on the lines (a publication block); a block
    // of another structure, or of another name, gives nothing.
    bool gives_to(std::size_t block, std::size_t structure, std::size_t from_line = 0,
                  std::size_t to_line = none) const;
    // The first name `name` (as find) on lines from_line..to_line in the structure block of those
    // lines, else in a block that gives to it (gives_to): the item a road that reads one
    // structure takes.
    std::size_t find_for_structure(std::string_view name, std::size_t from_line = 0, std::size_t to_line = none,
                                   bool prefix = false) const;
    // The same for one item's names (its current and older names): each of them in the
    // structure's block, in the order given, before any in a block that gives to it, so that a
    // block's own item under any of its names wins over another block's.
    std::size_t find_for_structure(std::initializer_list<std::string_view> names, std::size_t from_line = 0,
                                   std::size_t to_line = none, bool prefix = false) const;
    // The loop of the structure that holds a name of `names` (found as find_for_structure finds
    // it), read as read_loop reads it (`header_only` its names alone), or, for a name given as a
    // pair, the one-row loop of the pairs around it (Cif_Find_Loop over its block's lines); its
    // line indexes those of lines(). False when there is none.
    bool loop_for_structure(std::initializer_list<std::string_view> names, Cif_Loop& loop, bool header_only = false,
                            bool prefix = false, std::size_t from_line = 0, std::size_t to_line = none) const;
    // Name k is one a road that reads the structure of structure_block() takes (gives_to).
    bool for_structure(std::size_t k) const;

    // The siblings of structure_block for the roads that read a reflection loop or an
    // orientation matrix: the block that holds what the road reads, whatever its name and
    // whatever blocks stand before or after it (a database's reflection block before or after its
    // structure's, a joined .fcf, a block of another structure), which takes what it lacks from
    // the blocks that give to it (gives_to) alone.
    //
    // The reflection loop: the first loop that names an item beginning with
    // _refln_F_squared_sigma (any case), whose rows are the measured reflections; none without.
    // With `after`, the first such loop after loop `after` (another block's left unread).
    std::size_t reflection_loop(std::size_t after = none) const;
    // The block of the reflection loop; none without one.
    std::size_t reflection_block() const;
    // The block of the orientation matrix: the first that holds the nine _diffrn_orient_matrix_UB
    // items (each in it or a block that gives to it); else the first that holds one of them, so
    // that a matrix given in part is told as its block's; none without any.
    std::size_t matrix_block() const;
    // The block is named global (any case).
    bool global(std::size_t block) const;

    // Line `line` is a ";" line or a line inside a text field.
    bool in_text_field(std::size_t line) const;
    // For every line, whether in_text_field holds (Cif_Text_Field_Lines, from the scan).
    std::vector<bool> text_field_lines() const;
    // A field's text as a text field's value gives it (Cif_Item.value).
    std::string field_text(const Cif_Scan_Field& field) const;

    // The item of names()[k] as Cif_Item_Value gives it: a pair's value, or for a loop's name
    // the value in its loop's first row (looped).
    Cif_Item item(std::size_t k) const;
    // A pair's value text: without quotes, a text field's text (Cif_Item.value); "" for none.
    // A loop's name gives its first row's value.
    std::string value(std::size_t k) const { return item(k).value; }
    // The loop read by Cif_Read_Loop, its line indexes those of lines(). With `first_row` it is
    // read as far as its first whole row at least (a loop of a million rows costs no more than
    // that); with `header_only` its names alone.
    Cif_Loop read_loop(std::size_t loop, bool header_only = false, bool first_row = false) const;

private:
    void scan();
    const std::vector<std::string_view>* lines_ = nullptr;
    std::vector<Cif_Scan_Name> names_;
    std::vector<Cif_Scan_Loop> loops_;
    std::vector<Cif_Scan_Block> blocks_;
    std::vector<Cif_Scan_Field> fields_;
    std::vector<std::size_t> next_same_;                  // the next name of the same text (any case), or none
    std::unordered_map<std::string, std::size_t> first_;  // a lower-cased name: its first index
    std::size_t structure_ = none;                        // structure_block() of the whole file
};

// The lines of a text: cut at each "\n", a "\r" that ends one dropped; a final line end gives no
// empty line after it.
std::vector<std::string_view> Cif_Split_Lines(std::string_view text);

// A text, its lines and its scan held together (for a reader of a text, and for tests). It is
// neither copied nor moved: its scan's views point into it.
class Cif_Scanned {
public:
    explicit Cif_Scanned(std::string text);
    Cif_Scanned(const Cif_Scanned&) = delete;
    Cif_Scanned& operator=(const Cif_Scanned&) = delete;
    const std::string& text() const { return text_; }
    const std::vector<std::string_view>& lines() const { return lines_; }
    const Cif_Scan& scan() const { return scan_; }

private:
    std::string text_;
    std::vector<std::string_view> lines_;
    Cif_Scan scan_;
};

// The item named `name` (case is not significant; with `prefix` a name that begins with it)
// whose name stands on line `at`, anywhere on it, as the scan reads it (Cif_Scan::item). False
// when no such name stands on the line outside text fields, quoted values and comments.
bool Cif_Item_Value(const Cif_Scan& scan, std::size_t at, std::string_view name, Cif_Item& item,
                    bool prefix = false);

// A text field's text as a reader of its lines shows it, from its one text (Cif_Item.value):
// each line without the blanks that end it, the blank lines at either end dropped, the lines
// joined with "\n", and a text left with one line without its leading blanks too
// (Cif_Text_On_One_Line gives the same text on one line).
std::string Cif_Text_Trimmed(std::string_view text);

}  // namespace Text_Tools
