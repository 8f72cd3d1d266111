// The stage of the main program that acts on the first command-line word: documentation and
// one-shot actions, an input file for the keyword-file driver, or, with no word left, the
// start menu or the keyword prompt. It reads the command-line state (CMD_LINE, CMD_ARG,
// NB_ARG, LEN_CMD_LINE, ARG_KEYWORD) as the start-up left it, and ends the program.
#pragma once

[[noreturn]] void FIRST_ARGUMENT_ACTIONS();
