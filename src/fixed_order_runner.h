// The fixed-order keyword runner: after a command file chosen at the start menu has been
// read (its keywords only recorded, its readings at their lines), every recorded action runs
// once, in one fixed order, whatever the order of the lines in the file. No flag is cleared:
// running it twice runs every recorded action twice.
//
// Recorded keyword actions run in a fixed order.
#pragma once

#include <string>

// Runs the recorded actions. A list recorded by FIXED_ORDER_RUNNER::record_command_file reads
// its structures and data files first, in the order of the list, as the keyword loop reads
// them, each line after a reading being recorded once that file is in; then come the rows. The
// lines of keywords that have no row run as the keyword loop runs them, in the order of the
// list: those between two structure readings just before the second, the others after the rows.
// A structure read after lines that wanted the structure held before it (read or typed: their
// rows run on the last one) is said, naming the way to run the list line by line, and is a step
// not done. Returns at the end, or as soon as a formula holds an unknown species; a SHELX file
// with mismatched SFAC and UNIT entries ends the program.
void RUN_KEYWORDS();

namespace FIXED_ORDER_RUNNER {

// The recording pass of a command file chosen at the start menu, open on the unit: every line
// is recorded (READ_CFL_INPUT_FILE) up to the first line that reads a structure or data file; the
// lines of keywords that have no row of their own are kept for their turn. True
// when the recording stopped at a reading line: the unit, left open just after it, holds the
// rest of the list, which RUN_KEYWORDS reads and closes. An exit word ends the list there
// (XX and its like end the program once the list has run). The name is the command file's, which
// the runner names where the list is to be run named first.
bool record_command_file(int unit, const std::string& name);

// The list last run ended at XX or one of its like: the program is to end, as it does when the
// list is named first.
bool list_ends_program();

// How the runner takes a line of a recorded list.
enum class LineTurn {
    recorded,   // recorded for the rows (a data keyword, a keyword with a row, a mode word)
    reader,     // a reader of a structure or data file, run at its line as the keyword loop runs it
    own_turn,   // a keyword of no row, run after the rows as the keyword loop runs it
    ends_list,  // an exit word
};
LineTurn line_turn(const std::string& text);

// The current matrix keeps lengths and volumes: its determinant is +1 or -1 within 0.001.
// Only such a matrix has its coordinate matrix shown when there are no atoms; the atoms
// themselves follow a matrix of determinant 1 alone (MODEL_MATRIX::carries_coordinates).
bool keeps_volume(float determinant);

}  // namespace FIXED_ORDER_RUNNER
