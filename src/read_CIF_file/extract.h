// Internal to the read_CIF_file unit: what the extractors of embedded files share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifScan.h"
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
// (false then, and counted among base::unwritten_products, as every embedded file not written).
bool copy_job_file(const std::string& from, const std::string& to);

// The next line of the CIF unit, as base::read_line_view reads it, counted: the extractors
// read through these so that a message can name the line of the file it speaks of.
int read_cif_line(std::string_view& line);
// Goes back over the line just read from the CIF unit, so that the caller's scan reads it next.
void unread_cif_line();

// The CIF open on CIF_IN_UNIT read whole and scanned once (Text_Tools::Cif_Scan): the
// extractors find each item, its block and its loop in the scan, never by what a line begins
// with, and copy an item's text (copy_item_text) from the unit put before its first line. A copy
// reads the text as the extraction rules read an embedded file, which may end it elsewhere than
// CIF does (a field that another item line interrupts, the lines a SHELX file keeps after its
// closing ";"): the scan then goes on from the line the copy stopped at, as a scan of the rest of
// the file.
class CifWalk {
public:
    // Reads the CIF on CIF_IN_UNIT whole and scans it; the unit goes back to its start. False
    // when the file cannot be read.
    bool load();
    const Text_Tools::Cif_Scan& scan() const { return scan_; }
    // The file's line (0-based) of line k of the scan.
    std::size_t file_line(std::size_t k) const { return base_ + k; }
    const std::vector<std::string_view>& file_lines() const { return lines_; }
    // Puts the unit before the file's line `next` (0-based), the copy's item being the data name
    // scan().names()[name]: copy_item_text then reads from that line and names the item by its
    // name and line.
    void stand_before(std::size_t next, std::size_t name);
    // After a copy of the item scan().names()[k] that CIF ends before the file's line `expected`:
    // the index in scan().names() of the first name after the copied text, where the scan goes on
    // (a scan of the rest of the file from the line the unit stands before when the copy stopped
    // elsewhere, in the middle of what the scan took for a text field or a value).
    std::size_t go_on(std::size_t k, std::size_t expected);

private:
    std::string text_;
    std::vector<std::string_view> lines_;  // the file's lines
    std::vector<std::size_t> offsets_;     // where each begins in the file
    std::vector<std::string_view> rest_;   // the lines a scan of the rest reads
    Text_Tools::Cif_Scan scan_;
    std::size_t base_ = 0;  // the file's line of the scan's first line
};

// Reads the item text that follows on the CIF unit as EXTRACT_FILE_FROM_CIF does; with
// write false nothing is created and nothing is shown (the text is only read through).
// A text field that another item line (a data name or reserved word in the first column)
// interrupts before its closing ";", or that the file ends inside, is not whole: it is named
// with its lines, nothing is written from it, and the CIF is left before that item line so
// that the caller's scan meets it. `announce`, when not empty, is said once the text is
// known whole, before the file is written (left open for a reflection file, whose count
// completes it). `lead`, for a loop's rows (FCF), holds the lines that stand before the unit's
// next line: the loop's names after the one that called the copy, then the text of its first
// row's line from the first value on, as the scan found them. Returns what came of it: whole
// (written, when write is true), broken (the text is not whole: a fault of the CIF, named), or
// not_written (the output could not be created or written whole, named).
enum class Copied { whole, broken, not_written };
Copied copy_item_text(std::string_view mode, std::string_view file_name, bool write, std::string_view announce = {},
                      const std::vector<std::string>& lead = {});

}  // namespace EXTRACT
