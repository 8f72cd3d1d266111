// The archive CIF builder, and the readers of the identification header of "import.cif".
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

#include "src/create_archive_CIF/twinning.h"

// Reads the CIFs listed in INPUT_CIF_FILE and writes the archive CIF of the structure.
void READ_CIF_AND_CREATE_ARCHIVE();

// One line of an identification header: when READ_LINE holds the label (exact case,
// anywhere), OUTPUT_STRING becomes the text between the first ":" and the last "#" of the
// line, left-adjusted and cut to 256 characters, provided at least one character lies
// between them; otherwise OUTPUT_STRING is left as it was.
void GET_FROM_CIF_LINE(std::string_view READ_LINE, std::string_view label, std::string& OUTPUT_STRING);

// One identification item of the leading "#" lines of "import.cif" (when the FILE keyword
// asked for a P4P file, P4P_CREATE) or of the reflection file HKL_FILE, read on unit 61,
// which is closed before and after. The key (trailing blanks ignored) selects the label:
// "TOLVA_ID" "TOLVA ID", "SAMPLE_ID" "Sample ID", "TARGET" "X-ray target", "DATE OF
// EXPERIMENT" "Date of experiment", "NUMBER OF REFLECTIONS" "Number of corrected reflections :".
// Blank lines are passed over; the first other line that does not begin with "#" ends the
// scan; the last line with the label that gives a value wins. A key outside the list, a
// missing file or a label not found leaves OUTPUT_STRING as it was. No message.
void GET_IDS_FROM_IMPORT_CIF_HEADER(std::string_view key, std::string& OUTPUT_STRING);

// The identification lines of the "#" header of "import.cif", read on unit 61 (released
// again) from the first line until the end of the file or the line holding "Software": the
// labels "Date of diffraction experiment" (then "Date of experiment" while the date is still
// blank), "Experimenter", "Proposer", "TOLVA ID" and "Sample ID", each by GET_FROM_CIF_LINE;
// a label not found leaves its output as it was, the last line holding a label wins. A
// missing file changes nothing.
void GET_ITEMS_FROM_IMPORT_CIF_HEADER(std::string& date, std::string& experimenter, std::string& proposer,
                                      std::string& sample_id, std::string& lab_id);
// The name of the first data block of the file that is not "global" (any case), read on
// unit 61 (released again): the text after "data_" up to the first blank. Unchanged when
// the file has none or cannot be opened.
void GET_SAMPLE_ID_FROM_CIF(std::string_view file_name, std::string& sample_id);
// A date written day/month/year becomes day, a blank, the French month name without accents
// (for "01" to "12"; another month text is kept) and the year, "20" put before a year that
// does not begin with "20". A text without two "/" is left as it is.
void DATE_FORMAT_2(std::string& date);

// Embeds the file of the refinement CIF's name with the extension "res", "hkl", "fab" or
// "fcf" into the current CIF target, framed, with its checksum when the refinement CIF gave
// one. A missing .res file stops the program with two messages; the other missing files are
// left out.
void INCLUDE_FILE_INTO_CIF(std::string_view extension);
