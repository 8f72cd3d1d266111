// The help printers, the title and introduction texts, and the tutorial and example menus.
//
// Help printers and title texts (`HELP.cpp`), keyword-help words, expert summary, the tutorial and
// example menus and their items.
#pragma once

#include <string>
#include <string_view>

// Writes the help of the keywords named in HELP_ARG(1..NB_HELP_ARG).
void HELP_ON_LINE();

// The HELP and MAN keywords: HELP_ON_LINE, then the manual output off and the log switch on
// exactly when the log file is open on its unit.
void help_keyword();

// An empty line, then the lines of help block `block` (1 to 172) without trailing blanks.
void WRITE_HELP_LINES(int block);

// Writes the introduction text of the manual.
void WRITE_HEADER();

// Writes the help text of the command-line arguments.
void WRITE_MIRVANTE_CLA();

// Takes the keyword names of the text (blank-separated, at most NB_HELP_KEYWORDS, each cut
// to 20 characters and upper-cased) into HELP_ARG and their number into NB_HELP_ARG; a text
// that holds no word changes nothing.
void read_help_names(const std::string& names);

// HELP_ON_LINE, after the introduction of the manual when every keyword is asked for.
void write_requested_help();

// An empty line, " >>> List of MIRVANTE commands line arguments :", five blanks and a rule
// of rule_length "-", an empty line, then WRITE_MIRVANTE_CLA.
void write_cla_list(int rule_length);

// Writes the program's title box.
void WRITE_MIRVANTE_TITLE();

// The tutorials sub-menu.
void MIRVANTE_HOWTOS();

// The sub-menu of example command files.
void MIRVANTE_CFL_FILES();

// The sub-menu of example one-line keyword scripts.
void MIRVANTE_SCRIPTS();

// Writes the list of expert keywords, shortcuts and expert settings.
void EXPERT_HELP();
