// The stage of the main program that acts on the first command-line word: documentation and
// one-shot actions, an input file for the keyword-file driver, or, with no word left, the
// start menu or the keyword prompt. It reads the command-line state (CMD_LINE, CMD_ARG,
// NB_ARG, LEN_CMD_LINE, ARG_KEYWORD) as the start-up left it, and ends the program.
//
// The stage has two phases: the first word (and the words after it) is recognised and the
// actions recorded; then, once the log is open, the recorded actions run in a fixed order, so
// that an option word such as P4P=, RAW= or SEQ= takes its action whatever the first word is.
// File names taken from the command line keep the case in which they were typed.
//
// Stage of the first command-line word.
#pragma once

[[noreturn]] void FIRST_ARGUMENT_ACTIONS();

namespace FIRST_ARGUMENT {

// Most CIF files an archive can be built from (the capacity of INPUT_CIF_FILE).
inline constexpr int MAX_INPUT_CIF = 10;

// The recognition phase: INPUT_ARG, the action switches and the names they act on, or the
// input-file name (INPUT_FILENAME, INPUT_CFL; a missing file is told and the name blanked).
// Nothing is done without command-line words. May stop the program (a refused ARCHIVE.CIF).
void recognise_first_argument();

// The log "mirvante.log" opened anew on its unit when logging is on; a log that cannot be
// opened stops the program.
void open_log();

// In expert mode, the settings file and the command-line words, one line each; with
// CREATE_ARCHIVE also its embedding options.
void show_arguments();

// The action phase: the recorded actions in their fixed order. Returns when none of them
// ended the run.
void run_recorded_actions();

// The hand-over of a run that no action ended: the keyword-file driver for a first word, the
// start menu without one.
[[noreturn]] void hand_over();

}  // namespace FIRST_ARGUMENT
