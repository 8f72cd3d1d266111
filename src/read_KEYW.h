// The command-keyword interpreter: its entry. The argument services that its keyword arms
// share with the data-keyword interpreter are in src/read_KEYW_args.h.
//
// The interpreter's keyword arms come with their own keywords. Until then the entry knows the
// mode, debug and detail keywords, which it records in full, and the end words; a keyword
// that the keyword dispatcher holds is taken as known and left to the dispatcher; every other
// command keyword says that it is not available yet; any other word is unknown.
#pragma once

#include <string>

// One input line for the command keywords. READ_LINE: the line as the data-keyword
// interpreter left it (upper case, a file name in its typed case); upper-cased here unless
// the keyword takes a file name. Records what the keyword asks for in the shared state; sets
// UNKNOWN_KEYWORD when the keyword is none of the interpreter's (never clears it: the callers
// clear it). Sets DETAILS_ON_SCREEN for the line when a whole word of it is NO_DETAILS or
// NO_OUT (off) or else DETAILS or OUT (on). Writes nothing for an unknown keyword: the caller
// reports it.
void IDENTIFICATION_KEYWORDS(std::string& READ_LINE);

// The command-file reader. UNIT: an open command file. Rewinds it and gives every keyword line
// to IDENTIFICATION_KEYWORDS, recording the command keywords; "!" and "#" lines are skipped.
// Not built yet: writes "  > READ_INPUT_FILE_KEYWORDS is not available yet." and changes
// nothing else.
void READ_INPUT_FILE_KEYWORDS(int UNIT);
