// SHELX reflection files and raw integration files for the import CIF.
//
// When READ_SHELX_HKL gets its body, its mode "cos" tests the absolute value of each
// direction cosine (|c| >= 1e-6), so that negative cosines count too.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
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

// Reads the SHELX reflection file FILENAME_IN.HKL: mode "cos" sets HKL_COSINES from the
// first reflection, mode "data" appends the reflections to "import.cif".
void READ_SHELX_HKL(std::string_view mode);

// Reads the raw integration file FILENAME_IN.RAW: mode "1" writes it as a SHELX
// reflection file, mode "2" appends the reflections to "import.cif".
void READ_RAW_FILE(std::string_view mode);
