// The structure-input keywords: the command-file loop, the data-keyword interpreter with its
// table of keyword groups and the matrix check.
//
// Case rule: every caller hands over the line as it was typed (or read), left-adjusted. The
// interpreter keeps that typed text next to the upper-cased form it works on, so that a file
// name reaches its keyword whole and in its own case, whatever the road of the line.
//
// Structure-input keywords (the data-keyword interpreter and its groups).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/math_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace READ_CFL {

// Capacities and field lengths of the interpreter's parsed line.
inline constexpr int MAX_CFL_ARG = 20;
inline constexpr std::size_t INPUT_KEYWORD_LENGTH = 32;
inline constexpr std::size_t ARG_LINE_LENGTH = 256;
inline constexpr std::size_t ARG_STRING_LENGTH = 64;
// Unit of the command file read by READ_CFL_INPUT_FILE (src/read_KEYW.h) at the start menu.
inline constexpr int CFL_UNIT = 59;
// Units of the two keyboard journals.
inline constexpr int CFL_JOURNAL_UNIT = IO_MODULE::CFL_JOURNAL_UNIT;
inline constexpr int OOL_JOURNAL_UNIT = IO_MODULE::OOL_JOURNAL_UNIT;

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

// The working storage of the CELL group, kept between calls: the values read, their
// uncertainties and the number of decimals of each value typed with an uncertainty.
struct CellWork {
    std::array<float, 10> VAR{};
    std::array<float, 10> VAR_ESD{};
    std::array<int, 6> ND{};
    bool operator==(const CellWork&) const = default;
};
inline CellWork CELL_WORK;

// The line buffer of the command-file loop (256 characters), kept between calls.
inline std::string READ_CFL_LINE;

// The x, y and z texts of each operator slot that a SYMM line in the x,y,z form filled, slot n
// at n - 1 (a later line in another form or slot cuts the list there). SPGR compares them with
// the operator store to know that the store holds the typed operators only. (Code:
// read_CFL/symm.cpp, read_CFL/model.cpp.)
inline std::vector<MATH_MODULE::OneBased<std::string, 3>> TYPED_OPERATORS;

// Whether the last SUPERCELL line was accepted. A refused line keeps the multipliers and file
// requests of the line before, and the dispatcher fills no supercell for it: no listing and no
// file. (Code: read_CFL/hkl.cpp.)
inline bool SUPERCELL_LINE_ACCEPTED = false;

// Whether the last content line (SFAC with its UNIT line, CONT, CHEM) was refused. The content
// in use stays; the dispatcher reports it again and writes nothing of it into the output CIF,
// which the line did not change. (Code: read_CFL/content.cpp.)
inline bool CONTENT_LINE_REFUSED = false;

// Whether the last SPGR line was refused (a symbol or number that builds no group): the group
// in use stays; the dispatcher reports it again and writes nothing of it into the output CIF.
// The dispatcher's report takes the verdict (clears it). (Code: read_CFL/model.cpp.)
inline bool SPGR_LINE_REFUSED = false;

// Back to the start-up state of this module's working storage (the parsed line, the loop's
// buffer, the typed operators and the SUPERCELL line's verdict), for a caller that needs a
// fresh start (tests).
void reset_working_storage();

// A cell, a space group or an atom typed makes the model the user's own, no longer the model
// left by a structure read that ended before its atoms: the structure writers write it again.
// A group left behind (GROUP_OF_THE_OLD_CELL) stays behind: a typed atom gives none, and a
// typed cell only the group left under an earlier cell with the atoms' fractions, when its
// metric holds it (group_CELL).
// (Code: read_CFL/model.cpp.)
void typed_model();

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

// One finite number typed in a field, read whole (src/atom_line.h).
using ATOM_LINE::read_real_item;

}  // namespace READ_CFL

// The data-keyword interpreter, for one line. READ_LINE: the line as typed or read,
// left-adjusted, not blank and not a comment (a first "!" or "#" returns at once, nothing
// set). On return READ_LINE is the line in upper case, except that, when the keyword takes a
// file name (TEST_KEYWORD_OPEN_FILE), the file name (the first argument) keeps its typed
// text; the caller passes this line on to IDENTIFICATION_KEYWORDS when UNKNOWN_CFL_KEYWORD
// was set. Sets DETAILS_ON_SCREEN for the line (the option words NO_DETAILS, NO_OUT, DETAILS,
// OUT count only as whole words; NO_DETAILS and NO_OUT are taken out of the arguments), fills
// READ_CFL::KEYWORD_LINE, writes the keyboard journals while KEYBOARD_SESSION is set (each
// records the line as typed, not its upper-cased form), and runs the data keyword's group;
// sets UNKNOWN_CFL_KEYWORD for any other keyword (never clears it: the callers clear it and
// UNKNOWN_KEYWORD before the call). A line whose first item cannot be read (an empty line)
// stops the program after its message and a pause.
void IDENTIFICATION_CFL_KEYWORDS(std::string& READ_LINE);

// KW_READ_FILE: the upper-case keyword (trailing blanks ignored) is one of the 96 keyword
// names that take a file name.
void TEST_KEYWORD_OPEN_FILE(std::string_view INPUT_KEYWORD, bool& KW_READ_FILE);


// ---- The cell and the crystal system (src/read_CFL/model.cpp) -------------------------------

// KEYWORD_CELL: the six values (a, b, c, alpha, beta, gamma) can be a cell: every length at
// least 0.1 ("  Wrong cell parameters values !!"), every angle strictly between 0 and 180 and
// the three angles able to close a cell ("  Wrong angles values !!"); each message between
// empty lines. The test is STRUCTURE_READ::cell_fault, the one a file's cell meets too.
void CHECK_CELL_VALUES(const std::array<float, 6>& cell);
