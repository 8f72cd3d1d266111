// The debug file "mirvante_debug.txt": its opening with the header, the name-value lines,
// the routine trace of levels 2 and 3, and the defaults listing.
//
// None of the writers tests a debug switch: the callers test the switch that concerns them
// (DEBUG_MODE before WRITE_DEBUG_PROC, DEBUG_LEVEL_2 or DEBUG_LEVEL_3 before
// WRITE_DEBUG_PROC_LEVEL), so that a trace costs one test while debugging is off. Lines
// written while the file is not open are dropped.
//
// Debug file "mirvante_debug.txt".
#pragma once

#include <string>
#include <string_view>

#include "src/mirvante_mod.h"

// Unit of the debug file, fixed for the whole run (10).
using GLOBAL_VARIABLES::DEBUG_UNIT;

// Opens the debug file on DEBUG_UNIT, replacing an old one, unless it is open already, and
// writes the header at its end (five lines, six with the level line of the highest level
// switch that is on). When the file cannot be opened: an empty message, "  !! Problem
// opening mirvante_debug.txt file !!" and an empty message on the console and the log,
// DEBUG_MODE false, nothing written. The open status goes to IER.
void OPEN_DEBUG_FILE();

// One line, chosen by FIELD: an empty line when FIELD is blank; " " and FIELD without its
// trailing blanks when FIELD begins with "!"; " " and 60 "-" when it begins with "-";
// otherwise " ", FIELD padded with blanks to 32 columns (not cut when longer), ": " and the
// value as given.
void WRITE_DEBUG_PROC(std::string_view FIELD, std::string_view value);

// Level 2: " . debug_level 2 :  routine = NAME" (upper-cased); level 3:
// "         level 3 :  ...name" (lower-cased); the name without trailing blanks. Any other
// level, or a blank name, writes nothing.
void WRITE_DEBUG_PROC_LEVEL(int level, std::string_view name);

// The defaults listing: 80 name-value lines, 83 when LAB_USER is on.
void WRITE_DEFAULT_VALUES();

// The level-1 dump of the whole configuration, one name-value line per setting (paths and
// programs, web addresses, user and device, diffractometer description, numeric
// parameters, create-file, option, CIF, archive, report and mode switches, pattern
// simulation, citations, user matrices). Tests no switch; writes nothing while the debug
// file is not open.
void WRITE_DEBUG_LEVEL_1();

// The value of an on/off setting in a name-value line: "1" or "0", five blanks, "! " and the
// comment when there is one.
std::string debug_on_off(bool on, std::string_view comment = {});

// The value of the user matrix n (slot N_BUILTIN_MAT + n) in a name-value line: its nine
// elements column by column, the row index running fastest, each column as two blanks and
// three F4.0 fields; then "   ! " and the matrix text without its trailing blanks, written
// whole however long it is.
std::string user_matrix_value(int n);

// Groups of name-value lines that several debug listings write alike. Each line goes to the
// writer given, which decides how its value is trimmed.
using DebugLineWriter = void (*)(std::string_view label, std::string_view value);
// BROWSER, EDITOR, PDFLATEX, CONVERT, CIFVIEWER, INSVIEWER, XYZVIEWER: the program commands.
void write_program_lines(DebugLineWriter put);
// DEVICE_diffractometer, _lab, _radiation, _wave, _beam_stop_limit, _holder.
void write_device_lines(DebugLineWriter put);
// The MEASUREMENT_ and RADIATION_ texts of the diffractometer description of the APEX, the
// D8 Venture and the SMART X2S (CIF_PARAMETER_DEVICE).
void write_measurement_lines(DebugLineWriter put);
// The name, reference, cif_ref and doi of the structure solution, structure refinement and
// absorption correction programs.
void write_citation_lines(DebugLineWriter put);
