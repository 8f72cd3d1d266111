// The help printers, the title and introduction texts, and the tutorial and example menus.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Writes the help of the keywords named in HELP_ARG(1..NB_HELP_ARG).
void HELP_ON_LINE();

// Writes the introduction text of the manual.
void WRITE_HEADER();

// Writes the help text of the command-line arguments.
void WRITE_MIRVANTE_CLA();

// Writes the program's title box.
void WRITE_MIRVANTE_TITLE();

// The tutorials sub-menu.
void MIRVANTE_HOWTOS();

// The sub-menu of example command files.
void MIRVANTE_CFL_FILES();

// The sub-menu of example one-line keyword scripts.
void MIRVANTE_SCRIPTS();
