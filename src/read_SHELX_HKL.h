// SHELX reflection files and raw integration files for the import CIF.
#pragma once

#include <string>
#include <string_view>

// The format text of one written reflection line: F2 and sigma each in an 8-column field
// with as many decimals as their seven significant digits need (at most 6), framed by the
// mode: "nocos" (3I4,F8.a,F8.b,I4), "cos" (3I4,F8.a,F8.b, I4, 6F8.5), "nocos_cif"
// (I4,2I5,F8.a,F8.b,I5), "cos_cif" (I4,2I5,F8.a,F8.b,I4, 6F8.5), "nocos_F2_sig"
// (1x,2I8,2x, 3I4,3F8.2); any other mode (case counts, trailing blanks do not) gives the
// bare pair "F8.a,F8.b". The text is at most 28 characters.
void GET_WRITING_FMT(float F2, float SIG, std::string_view mode, std::string& FMT_);
// The decimal count GET_WRITING_FMT chooses for one value (0 to 6), for writers that put the
// fields directly: the 7-significant-digit form of the value with its last one (values of 1
// and more) or two (the others) characters dropped and trailing zeros stripped; values below
// 0.1 in magnitude (zero too) are taken with 6 decimals, 10**7 and more get 0.
int WRITING_DECIMALS(float x);

// The SHELX reflection file of a data collection, FILENAME_IN.HKL (kept in IMPORT_HKL_FILE).
// Mode "cos" (first three characters): shows the name, takes the start-up layout when
// HKL_FORMAT is the plain "(3I4,2F8.2)", reads the first line with HKL_FORMAT and sets
// HKL_COSINES when one of its six cosines is 1e-6 or more in size; an unreadable first line
// or an empty file ends the program after "  ! Error reading .hkl file. Wrong format ... ?".
// Any other mode appends the reflection loop to "import.cif": the banner (SAINT when the
// cosines are present, CRYSALIS for an XtaLAB, else SADABS), the items, one line per
// reflection in the (I4,2I5,F8.a,F8.b,I5) layout (a second line of six cosines when present),
// the index limits and the closing banner. The data end at the end of the file, a blank line
// or the first 0 0 0 line; fields a line does not provide are 0, lines that do not decode are
// skipped and counted. A file that cannot be opened ends the program with its message.
void READ_SHELX_HKL(std::string_view mode);

// The SAINT raw file FILENAME_IN.RAW read into the reflection arrays (blank, 0 0 0 and
// unreadable lines skipped and counted; a file with more reflections than Max_ref is refused
// with nothing written and ends the program). Mode "1" (first character) writes the SHELX-
// format file named from the raw file's name (first "." of its last component) with
// "_raw.HKL", kept in IMPORT_HKL_FILE; mode "2" appends the SAINT reflection loop (twelve
// items, two lines per reflection) to "import.cif"; any other mode writes nothing.
void READ_RAW_FILE(std::string_view mode);
