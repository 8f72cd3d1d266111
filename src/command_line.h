// The command line of the program: its words, the one-line keyword script and ".OOL" forms,
// the tidying of the file-valued words, and the option words.
//
// On this system "/" is the folder separator: it never splits a word, so a path stays one
// word. A ":" splits a word, except before a "\" (a drive path written for another system)
// and inside an absolute path. Option words are recognised without regard to case; every
// other word keeps its case. Texts are held whole: nothing is cut at a field length.
//
// Command-line words, one-line keyword script, option words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/math_mod.h"

// Reads the words the system gave the program (GLOBAL_VARIABLES::PROGRAM_ARGUMENTS) into the
// rebuilt line CMD_LINE (" word1 word2 ...", a word holding a blank put between double quotes
// unless the line is a script), the words CMD_ARG(1..NB_ARG), their total
// trimmed length LEN_CMD_LINE and the script switch KW_ONLINE (the first word begins and the
// last word ends with the same ";", "\" or "|"). In expert mode a first word holding ".OOL"
// names a file whose first line becomes CMD_LINE and is run as a script. Stops the program
// (after its message) for more than 10 words that are not a script, more words than CMD_ARG
// holds, and a missing or unreadable ".OOL" file. A "\" or "|" that closes the line is taken
// off CMD_LINE (a closing ";" stays). The caller blanks the results first.
void COMMAND_LINE(std::string& CMD_LINE, int& NB_ARG, MATH_MODULE::OneBased<std::string, 100>& CMD_ARG,
                  int& LEN_CMD_LINE, bool& KW_ONLINE);

// With at least one word and an "=" on the line: when the line holds "P4P=" (any case) the
// blanks that directly follow the "=" of "P4P=", "HKL=" (else "RAW="), "ABS=" and "CN=" are
// taken out, so that every file-valued word is joined to its value, and a blank is put before
// the first of each key that is glued to the word before it; every other word stays as it
// is. NB_ARG becomes the new word count. A key written with a blank before its "=" is not
// a key.
void CHECK_COMMAND_LINE(std::string& CMD_LINE, int& NB_ARG);

// Runs a one-line keyword script and ends the program; never returns. The log is opened
// (replaced) first when CREATE_LOG_file is set (a log that cannot be opened stops the program
// before anything runs), the settings file is read at stage "1" and the title box is shown
// when SHOW_SETUP and DETAILS_ON_SCREEN are set. CMD_LINE: the script, its first non-blank
// character the opening delimiter, each piece (a keyword line) ended by ";". Each piece is
// announced (" ... MIRVANTE instruction: " and the piece in upper case), handed as typed to
// the data-keyword interpreter, to the command-keyword interpreter when the first does not
// know it, and then to the dispatcher with its first word. Text after the last ";" stops the
// program with " ... Wrong command line: " and that text; a keyword neither interpreter
// knows stops it with "  > Unknown <keyword> keyword" and "  MIRVANTE will be stopped.".
// After the last piece the log is closed, in expert mode the command log receives "\", the
// script as typed and " \", "fort.2" is removed and the program stops. The script is held
// whole, however long.
[[noreturn]] void MIRVANTE_KW_ONLINE(std::string& CMD_LINE);

// Positions (in CMD_ARG) of the last word of each option group that is taken off the
// command line; 0 when the group did not occur.
struct OPTION_WORD_POSITIONS {
    int I_ARG_DEBUG = 0, I_ARG_NOLOG = 0, I_ARG_NOCFL = 0, I_ARG_NOOUT = 0, I_ARG_OUT = 0,
        I_ARG_NOHKL = 0, I_ARG_NORES = 0, I_ARG_CIFDEP = 0, I_ARG_ACTA = 0, I_ARG_PYMOL = 0,
        I_ARG_NO_SQUEEZE = 0;
    // True when position p is one of the eleven.
    bool holds(int p) const;
    bool any() const;
};

// Tests the words CMD_ARG(1..NB_ARG) against the option words and applies each one found
// (debug file, log, journal, screen, archive embedding, SQUEEZE, data-file names, pattern
// simulation); sets ARG_KEYWORD for a P4P= word. Then, when Include_RES_file is false,
// INCLUDE_SQUEEZE becomes false. Returns the positions of the option groups.
OPTION_WORD_POSITIONS APPLY_OPTION_WORDS(int NB_ARG, bool& ARG_KEYWORD);

// Takes the words of the option groups off the command line: CMD_ARG keeps the other words,
// in their order, from entry 1 on (the entries after them blank), NEW_CMD_LINE is " " and
// those words joined by single blanks, NB_ARG counts them and LEN_CMD_LINE is the trimmed
// length of NEW_CMD_LINE. Nothing changes when no group occurred. Then, whenever
// NEW_CMD_LINE is not blank, CMD_LINE becomes it.
void REBUILD_COMMAND_LINE(const OPTION_WORD_POSITIONS& positions, int& NB_ARG, int& LEN_CMD_LINE);

// The command-line stage of the start-up after COMMAND_LINE, for a line that is not a
// script: with words, the option words, the debug file when they asked for it, the command
// line and its words in the debug file, and the rebuilt line; in every case, while
// debugging is on, the rebuilt line in the debug file.
void COMMAND_LINE_OPTIONS(int& NB_ARG, int& LEN_CMD_LINE, bool& ARG_KEYWORD);

// The words of a line split as MACROS_MODULE::split_arguments splits them (a double-quoted
// part, blanks included, stays in its word), a column enclosed in double quotes or
// apostrophes taken without them.
std::vector<std::string> command_line_words(std::string_view line);
