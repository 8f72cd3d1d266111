// SHELX reflection files and raw integration files for the import CIF.
//
// SHELX reflection files, raw integration files.
#pragma once

#include <string>
#include <string_view>

// The SHELX reflection file of a data collection, FILENAME_IN.HKL (kept in IMPORT_HKL_FILE).
// Mode "cos" (first three characters): shows the name, takes the start-up layout when
// HKL_FORMAT is the plain "(3I4,2F8.2)", reads the first line with HKL_FORMAT and sets
// HKL_COSINES when one of its six cosines is 1e-6 or more in size; an unreadable first line
// or an empty file ends the program after "  ! Error reading .hkl file. Wrong format ... ?".
// Any other mode adds the reflection loop to "import.cif" (the file the experiment description
// left open as the CIF target, written whole, which then takes its name; else import.cif opened
// for appending): the banner (SAINT when the cosines are present, CRYSALIS for an XtaLAB, else
// SADABS), the items, one line per reflection in the columns of the import rows that FILE reads
// (REFLECTION_READER::IMPORT_ROW_LAYOUT, F2 and sigma with the decimals of WRITING_DECIMALS;
// a second line of six cosines in IMPORT_COSINE_LAYOUT when present), the index limits and the
// closing banner. The data end at the end of the file, a blank line or the first 0 0 0 line;
// fields a line does not provide are 0; a line that does not decode is named and ends the program
// on failure, import.cif not written. A value those columns cannot carry (a batch code of five
// digits, an F2 of 10^7) is named with its reflection and ends the program on failure,
// import.cif not written. A file that cannot be opened ends the program with its message.
void READ_SHELX_HKL(std::string_view mode);

// The SAINT raw file FILENAME_IN.RAW read into the reflection arrays, each row in its columns
// (REFLECTION_READER::READ_RAW_LINE; blank and 0 0 0 lines passed over and counted). A file that
// is missing or cannot be opened, a row that cannot be read (named by its line) and a file with
// more reflections than Max_ref are refused with nothing written and end the program on
// failure. Mode "1" (first character) writes the SHELX-
// format file named from the raw file's name (first "." of its last component) with
// "_raw.HKL", kept in IMPORT_HKL_FILE; mode "2" adds the SAINT reflection loop (twelve
// items, two lines per reflection, in the columns of the import rows and cosines as above, a
// value they cannot carry refused the same way) to "import.cif" as mode "data" of READ_SHELX_HKL
// does; any other mode writes nothing.
void READ_RAW_FILE(std::string_view mode);
