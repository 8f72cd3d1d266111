// The archive CIF builder, and the readers of the identification header of "import.cif".
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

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
