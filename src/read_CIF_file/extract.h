// Internal to the read_CIF_file unit: what the extractors of embedded files share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifTokens.h"

namespace EXTRACT {

// The CIF is read on this unit, as the output CIF stream is numbered.
inline constexpr int CIF_IN_UNIT = 41;
// CIF lines are read whole up to the longest CIF 1.1 allows (a file with a longer one is
// refused before it is read).
inline constexpr std::size_t LINE_LEN = Text_Tools::Cif_Line_Length;

// The record as a CIF line: cut to LINE_LEN characters, from where its text begins (after the
// blanks and tabs before it, Text_Tools::Cif_Left_Adjusted) without its trailing blanks.
std::string_view adjusted(std::string_view record);

// Appends ".cif" to archive when its last path component holds no "."; returns the prefix of
// the output names: the folder part and that component up to, not including, its first ".".
std::string output_prefix(std::string& archive);

// Opens the archive CIF on CIF_IN_UNIT. A CIF that cannot be read (missing, no CIF by the test
// of every CIF reader, cif_file_check, a line longer than a CIF line among its faults, one
// that holds no data block, or that cannot be opened) has been named and ends the run as
// failed (END_OF_FAILED_RUN): the action extracts nothing.
void open_archive_or_end(const std::string& archive);

// Copies the existing file from to the name to of the current folder and says so:
// "   . <from> file has been copied to <to>", or "  !! <from> could not be copied to <to> !!"
// (false then).
bool copy_job_file(const std::string& from, const std::string& to);

// The next line of the CIF unit, as base::read_line_view reads it, counted: the extractors
// read through these so that a message can name the line of the file it speaks of.
int read_cif_line(std::string_view& line);
// Goes back to the start of the CIF unit, the count with it.
void rewind_cif();
// Goes back over the line just read from the CIF unit, so that the caller's scan reads it next.
void unread_cif_line();

// Reads the rest of the header of the loop whose "loop_" line, adjusted, is head's only line, as
// the one loop rule reads it (Text_Tools::Cif_Read_Loop): its names, whatever line holds them,
// over blank and comment lines, up to the line of its first value, which the header's
// rows_line and rows_column then name in head (the lines read are appended to head as they
// stand, without their trailing blanks).
// A line that opens with a reserved word (the next loop or block after a loop without rows) is
// left on the unit for the caller's scan; rows_line is then head.size().
Text_Tools::Cif_Loop read_loop_header(std::vector<std::string>& head);

// What the item whose data name opens `line` (a line of the CIF unit, adjusted) gives, its value
// read as Text_Tools::Cif_Item_Value reads it: on the name's line or, when the name stands alone,
// on the next line that holds a word, blank and comment lines passed over. `none` when the line
// does not open with the name (the whole name, in any case); `word` for a value that is no text
// field (in `value`, quotes taken off; empty where a data name, a reserved word or the end
// follows the name); `text_field` when a text field follows. The lines passed over are read; the
// unit stands before the line where the value begins (the ";" line of a text field), so that the
// caller's scan, or copy_item_text, reads it next.
enum class ItemValue { none, word, text_field };
ItemValue item_value(std::string_view line, std::string_view name, std::string& value);
// The item whose name opens the line has a text field for its value (item_value): the unit then
// stands before its ";" line, for copy_item_text.
bool text_field_of(std::string_view line, std::string_view name);

// Reads the item text that follows on the CIF unit as EXTRACT_FILE_FROM_CIF does; with
// write false nothing is created and nothing is shown (the text is only read through).
// A text field that another item line (a data name or reserved word in the first column)
// interrupts before its closing ";", or that the file ends inside, is not whole: it is named
// with its lines, nothing is written from it, and the CIF is left before that item line so
// that the caller's scan meets it. `announce`, when not empty, is said once the text is
// known whole, before the file is written (left open for a reflection file, whose count
// completes it). `lead`, for a loop's rows (FCF), holds the lines that stand before the unit's
// next line: the loop's names after the one that called the copy, then the text of its first
// row's line from the first value on, as read_loop_header found them. Returns what came of it: whole (written, when write is true), broken (the text
// is not whole: a fault of the CIF, named), or not_written (the output could not be created or
// written whole, named).
enum class Copied { whole, broken, not_written };
Copied copy_item_text(std::string_view mode, std::string_view file_name, bool write, std::string_view announce = {},
                      const std::vector<std::string>& lead = {});

}  // namespace EXTRACT
