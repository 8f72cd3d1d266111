// The check that a file given as a CIF is one: text whose data items stand in a data block.
// Every reader of a CIF and every writer that copies one runs it before it reads on.
//
// The check that a file given as a CIF is one (text, its items in a data block), run by every CIF
// reader and by the writers that copy a CIF.
#pragma once

#include <string>
#include <string_view>

// A CIF is text whose data items stand in a data block. The fault of a content that is not:
// "it is not text (a NUL byte in line n)", or "no data_ line before its first data item
// (line n)" for the first line that, left-adjusted, begins with "_" or "loop_" (any case)
// before any "data_" line, or "its line n holds m characters, more than the 2048 of a CIF
// line"; "" for a content without a fault (an empty one too).
std::string cif_text_fault(std::string_view content);
// The same, with " !! <name> is not a CIF file: <fault> !!" between empty lines when it
// finds a fault; true when it finds none.
bool cif_text_check(std::string_view content, std::string_view file_name);
// The same check of the file, read a piece at a time; a file that cannot be found or read passes, for its
// reader to report.
bool cif_file_check(std::string_view file_name);
// The fault cif_file_check finds in the file, unsaid ("" for none, and for a file that cannot be
// found or read), for a road that refuses the file in its own words.
std::string cif_file_fault(std::string_view file_name);
// Whether the file (one that passed cif_file_check) holds a data block: a line that,
// left-adjusted, begins with "data_" (any case). An empty file, or text with no such line, is
// no CIF to read a structure or an embedded file from. False for a file that cannot be read.
bool cif_file_holds_block(std::string_view file_name);
// The same, said when it holds none: " !! <name> holds no CIF data block: <consequence> !!"
// between empty lines, for every road that reads a file's blocks and has nothing to read.
bool cif_file_block_check(std::string_view file_name, std::string_view consequence);
// The same check of the line length alone (a line longer than Text_Tools::Cif_Line_Length is
// the fault, said as above), for the extractors of embedded files, which read a file's embedded
// files whatever else it holds: a line is read whole or the file not at all.
bool cif_file_lines_check(std::string_view file_name);
