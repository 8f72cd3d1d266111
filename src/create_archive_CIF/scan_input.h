// Internal to the create_archive_CIF unit: the input CIF that the scan reads, and the loop
// handlers the scan hands each loop head to.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "src/create_archive_CIF/plain_loops.h"

namespace ARCHIVE_BUILDER {

struct PairLoop;

// The lines of one input CIF, held in memory once and read in order by the scan and its
// handlers. Lines are kept whole: a row copied as read must not lose its end.
class ScanInput {
public:
    // Reads the file on INPUT_UNIT and releases the unit; false when it cannot be read.
    bool load(const std::string& file_name);
    // The next line; false at the end of the file.
    bool read(std::string_view& line);
    // The next line without taking it; false at the end of the file.
    bool peek(std::string_view& line) const;
    const std::string& name() const { return name_; }
    // The number (from 1) of the line of the file that the line read last comes from.
    std::size_t line_number() const;
    // The line read last lies in a text field (its ";" lines included), as the one scan of the
    // lines' tokens says.
    bool in_text_field() const;
    // A data name on the line read last is the item (case is not significant; with `prefix`, a
    // name that begins with it), outside text fields, quoted values and comments.
    bool names(std::string_view item, bool prefix = false) const;
    // The line read last lies in the structure's block (Cif_Scan::structure_block) or in a block
    // that gives to it (Cif_Scan::gives_to), or before any block; a bare "data_" goes on with the
    // block before it.
    bool for_structure() const;
    // The position of the file in the list of input CIFs (INPUT_CIF_FILE).
    int number = 0;
    // The header of the loop whose item line was read last: its "loop_" line (any case) and
    // the item lines up to the one read last, with the blank and comment lines between them.
    // Empty when that line stands in no loop header.
    std::vector<std::string_view> loop_head() const;
    // The line read last is the last item line of a loop header.
    bool ends_head() const;
    // The item names of the whole header of that loop, the lines not yet read included, read
    // by the one loop rule (Text_Tools::Cif_Read_Loop).
    std::vector<std::string> whole_head() const;
    // The next line that holds a word (blank and comment lines passed over) holds an item or
    // opens a loop: the header of the loop read goes on, or the next loop begins, before any
    // row.
    bool head_goes_on() const;
    // The item lines that follow (left-adjusted, they begin with "_"), with the blank and
    // comment lines between them, taken.
    std::vector<std::string_view> take_item_lines();
    // The rows of a loop of n items whose values do not make whole rows (a file cut inside
    // the loop): each row of fewer than n values is named with its file and line and
    // completed with "?" to n values, so that the archive stays a CIF. Rows whose values make
    // whole rows (a row may run over lines), a loop holding a text field, or n = 0 stay as
    // they are.
    void complete_rows(std::vector<std::string_view>& rows, std::size_t n);

private:
    // A one-row loop of the kind that the file writes as pairs, made a loop in the lines: its
    // "loop_", its names and its row stand where its first pair stood, so that the handlers
    // read it as the loop it is.
    void pairs_as_loop(const PairLoop& kind);
    // The line after the last name of the header of the loop read last, by the one loop rule
    // (Text_Tools::Cif_Read_Loop): its names over blank lines, comments and tabs.
    std::size_t header_end() const;
    // Block b of the scan, or the block before it for a bare "data_", which names none.
    std::size_t named_block(std::size_t b) const;
    // Line i opens a loop or holds a data name, outside text fields.
    bool opens_head(std::size_t i) const;

    std::deque<std::string> completed_;  // the completed rows the views point into
    std::deque<std::string> made_;       // the lines of the loops made from pairs
    std::string name_;
    std::string content_;
    std::vector<std::string_view> lines_;
    std::vector<std::size_t> origin_;    // the file's line number (from 1) of each line
    std::size_t next_ = 0;
    std::size_t loop_ = std::string_view::npos;  // the last "loop_" line read
    // The lines' loops, read by the one loop rule when the file was loaded.
    PlainLayout loops_;
    // The one scan of the laid-out lines' tokens, and the structure's block in it.
    Text_Tools::Cif_Scan scan_;
    std::size_t structure_ = Text_Tools::Cif_Scan::none;
};

// The item names of a loop's header: the head (its "loop_" line first) and the item lines
// that follow, blank and comment lines between them holding none.
std::vector<std::string_view> head_names(const std::vector<std::string_view>& head,
                                         const std::vector<std::string_view>& more);

// The item count of a loop read from its own header; 0 without a head.
inline std::size_t item_count(const std::vector<std::string_view>& head, const std::vector<std::string_view>& more) {
    return head.empty() ? 0 : head_names(head, more).size();
}

// The line opens with what ends the values of a loop: a data name, loop_, data_, save_ or
// global_ (not inside a quoted value).
bool ends_loop(std::string_view line);

// The rows of a loop: the lines up to the next data name, loop_, data_ or global_ outside a
// text field, or the end of the file (that line is left to be read). Blank lines are dropped;
// a text field's lines are rows as they stand. A row whose quote is never closed is left out,
// named with its file and line: the archive stays a CIF.
std::vector<std::string_view> read_rows(ScanInput& input);

// The loop as the input holds it: its own header (the head given, then the item lines that
// follow in the input) and its rows unchanged, then an empty line. Nothing when it has no
// header or no row.
void copy_loop_as_read(ScanInput& input, const std::vector<std::string_view>& head);

// A line on the archive, without its trailing blanks.
void write_archive(std::string_view line);

// "  > " + item + blanks + tail: 67 characters before the file name or the bracket.
std::string extracted_prefix(std::string_view item, std::string_view tail = "features extracted from ");

// The geometry loop a loop header names by the label columns of its atoms and its value,
// whatever its other columns and their order: 'b' bonds, 'a' angles, 't' torsion angles, 'h'
// hydrogen bonds (the three labels and one distance or the angle), 0 none.
char geometry_loop_of(const std::vector<std::string>& names);

// The handlers, each entered with the line that holds its item name just read (the
// geometry handlers with the last line of the loop's header).
void ATOM_TYPE_LOOP(ScanInput& input);
// flavour 'S' (SHELXL or Olex2), 'K' (KESTRANE) or 'J' (Jana).
void ATOM_SITE_LOOP(ScanInput& input, char flavour);
void ANISO_LOOP(ScanInput& input);
// order 3 to 6: the C, D, E or F tensor of Jana.
void JANA_TENSOR_LOOP(ScanInput& input, int order);
void GEOM_BOND_LOOP(ScanInput& input);
void GEOM_ANGLE_LOOP(ScanInput& input);
void GEOM_TORSION_LOOP(ScanInput& input);
// True when the current file ends with this loop.
bool GEOM_HBOND_LOOP(ScanInput& input);

}  // namespace ARCHIVE_BUILDER
