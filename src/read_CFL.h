// The structure-input keywords: the command-file loop, the data-keyword interpreter with its
// table of keyword groups, and the matrix check.
//
// Case rule: every caller hands over the line as it was typed (or read), left-adjusted. The
// interpreter keeps that typed text next to the upper-cased form it works on, so that a file
// name reaches its keyword whole and in its own case, whatever the road of the line.
#pragma once

#include <string>
#include <string_view>

#include "src/math_mod.h"

namespace READ_CFL {

// Capacities and field lengths of the interpreter's parsed line.
inline constexpr int MAX_CFL_ARG = 20;
inline constexpr std::size_t INPUT_KEYWORD_LENGTH = 32;
inline constexpr std::size_t ARG_LINE_LENGTH = 256;
inline constexpr std::size_t ARG_STRING_LENGTH = 64;
// Unit of the command file read by READ_CFL_INPUT_FILE at the start menu.
inline constexpr int CFL_UNIT = 59;
// Units of the two keyboard journals.
inline constexpr int CFL_JOURNAL_UNIT = 44;
inline constexpr int OOL_JOURNAL_UNIT = 45;

// The interpreter's own copy of the parsed line; it keeps its values between calls.
struct KEYWORD_LINE_RECORD {
    std::string INPUT_KEYWORD;  // first item, upper case, trailing "=" removed (32)
    std::string ARG_LINE;       // the rest of the line, upper case unless a file keyword (256)
    MATH_MODULE::OneBased<std::string, MAX_CFL_ARG> ARG_STRING;  // arguments (64 each)
    int NB_ARG = 0;
    int LONG_KW = 0;
    bool KW_READ_FILE = false;
    // The same line as typed: the whole line, the text after the keyword and its arguments.
    // The option words dropped from ARG_STRING are dropped here too. A file name is taken
    // from TYPED_ARG_STRING(1) (kept whole, never cut at 64 characters).
    std::string TYPED_LINE;
    std::string TYPED_ARG_LINE;
    MATH_MODULE::OneBased<std::string, MAX_CFL_ARG> TYPED_ARG_STRING;
    bool operator==(const KEYWORD_LINE_RECORD&) const = default;
};
inline KEYWORD_LINE_RECORD KEYWORD_LINE;

// The line buffer of the command-file loop (256 characters), kept between calls.
inline std::string READ_CFL_LINE;

// Back to the start-up state of this module's working storage (the parsed line and the
// loop's buffer), for a caller that needs a fresh start (tests).
void reset_working_storage();

// The keyword groups, one per data keyword, tested in this order. Each reads the parsed line
// KEYWORD_LINE. A group whose own keyword is not yet built writes one line saying so.
void group_TITL();
void group_CELL();
void group_SIZE();
void group_WAVE();
void group_BEAM();
void group_SPGR();
void group_Z();
void group_SFAC();
void group_CONT();
void group_CHEM();
void group_MU();
void group_ATOM();
void group_HKL();
void group_SF_HKL();
void group_QVEC();
void group_STAR_K();
void group_SUPERCELL();
void group_SYMM();
void group_SO_XXX();

// The group whose keyword names include the upper-case keyword (trailing blanks ignored), or
// nullptr when it is not a data keyword.
using GroupAction = void (*)();
GroupAction find_group(std::string_view keyword);

}  // namespace READ_CFL

// The data-keyword interpreter, for one line. READ_LINE: the line as typed or read,
// left-adjusted, not blank and not a comment (a first "!" or "#" returns at once, nothing
// set). On return READ_LINE is the line in upper case, except that, when the keyword takes a
// file name (TEST_KEYWORD_OPEN_FILE), the file name (the first argument) keeps its typed
// text; the caller passes this line on to IDENTIFICATION_KEYWORDS when UNKNOWN_CFL_KEYWORD
// was set. Sets DETAILS_ON_SCREEN for the line (the option words NO_DETAILS, NO_OUT, DETAILS,
// OUT count only as whole words; NO_DETAILS and NO_OUT are taken out of the arguments), fills
// READ_CFL::KEYWORD_LINE, writes the keyboard journals while KEYBOARD_SESSION is set, and
// runs the data keyword's group; sets UNKNOWN_CFL_KEYWORD for any other keyword (never
// clears it: the callers clear it and UNKNOWN_KEYWORD before the call). A line whose first
// item cannot be read (an empty line) stops the program after its message and a pause.
void IDENTIFICATION_CFL_KEYWORDS(std::string& READ_LINE);

// KW_READ_FILE: the upper-case keyword (trailing blanks ignored) is one of the 96 keyword
// names that take a file name.
void TEST_KEYWORD_OPEN_FILE(std::string_view INPUT_KEYWORD, bool& KW_READ_FILE);

// Reads the command file open on the unit from its current position to its end and passes
// each significant line to IDENTIFICATION_CFL_KEYWORDS and, when that does not know it, to
// IDENTIFICATION_KEYWORDS; nothing is run. Comment lines ("!" or "#" first) and blank lines
// are skipped, a trailing "!" comment is cut. A line neither interpreter knows is reported
// and the loop goes on. A read error is reported and ends the loop. Neither opens nor closes
// the unit.
void READ_CFL_INPUT_FILE(int unit);

// MAT_INTEGER: all nine elements are whole numbers within 0.001; MAT_DET: the determinant.
void CHECK_MATRICE(const MATH_MODULE::Mat3& M);

// The beam becomes X-rays and the wavelength is locked to an anode wavelength within
// LOCK_wave_value. Not built yet: writes "  > INCIDENT_BEAM is not available yet." (in
// src/read_CFL_beam.cpp).
void INCIDENT_BEAM();

// The formula routines. Each one that is not built yet writes "  > NAME is not available
// yet." and changes nothing else.
//
// Checks the chemical formula FORMULA (64 characters; read and rewritten), has it decoded into
// the cell composition and sets SPECIES_OK and KEYWORD_CHEM; a formula that it cannot read
// gives "  ... Wrong input chemical formula! ..." between two empty lines.
void VERIF_CHEM_STRING(std::string& FORMULA);

// Builds the CONTENT text of MOLECULE from the species TYPE and their numbers NUMBER.
void GET_CONTENT();
