// MACROS_MODULE: the application's small general routines: line columns, file tests,
// console answers and messages, and the folder, job, date and file queries.
//
// `MACROS_MODULE` small routines; `STRINGS_MODULE`, text markup (with the verbatim-safe form of a
// LaTeX line, `VERBATIM_SAFE`); the value(uncertainty) text `CREATE_VAL_ESD_STRING`
// (`strings.cpp`); the name of an output file written beside an input file
// (`REFLECTION_OUTPUT_NAME`); a file written whole under a temporary name and renamed
// (`CREATE_CFL_MODULE::replace_whole_file`, `write_whole_file`, `whole_file.cpp`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace MACROS_MODULE {

// ---- Line columns -------------------------------------------------------------------------
// The one column tokenizer of the system. Columns are separated by blanks only (a tab is part
// of a column). When the line holds a double quote, everything from the start of the line up to
// the second double quote (and the characters that follow it up to the next blank) is the first
// column, even a column that stood before the opening quote; with a single double quote, the
// first column runs up to the first blank after it. Only the first 256,000 characters after the
// leading blanks are looked at.

// Number of columns of the line (0 for an empty or blank line).
void GET_NB_COL(std::string_view line, int& count);
// The columns themselves, as views into the line, quotes kept: always as many as GET_NB_COL
// counts, because both run the same scan.
std::vector<std::string_view> split_columns(std::string_view line);
// The columns of a list of arguments (keyword arguments, the program's command line): as
// split_columns, except that a blank between a pair of double quotes never ends a column,
// wherever the pair stands, so that every quoted file name is one column, quotes kept. A
// double quote without its pair is an ordinary character.
std::vector<std::string_view> split_arguments(std::string_view line);
// The argument text without the apostrophes that quote: one that opens a word, and the one
// that closes it (the next apostrophe that ends a word). An apostrophe inside or at the end of
// a word that none opened is part of the word, as the prime of a label (C13', O1'') is.
std::string remove_quoting_apostrophes(std::string_view text);

// ---- File tests ---------------------------------------------------------------------------
// exists: a file of the trimmed name exists and can be opened for reading. When it cannot, an
// action beginning with "out" reports why (">>> NAME does not exist !", or that it is a folder
// or a device, or the cause it cannot be opened; framed by empty lines unless the name holds
// ".gif") and marks the step running not done (base::step_not_done: a file the step needs),
// one beginning with "said" reports it the same and the step goes on without the file (a
// prompt that asks again, a file the step can do without), one beginning with "stop" ends the
// program through STOP_PROGRAM, any other returns silently. A pipe is read once into a copy that the readers then take, and that is said.
void TEST_FILE_EXIST(std::string_view file_name, bool& exists, std::string_view action);
// The one test of a one-shot writer whose output is named by a command-line word (or from one):
// true when the output would be one of the files the run reads (base::same_file), said first as
// "  !! <output> is <input>, a file this run reads: it is not written over !!" between empty
// lines; the writer then writes nothing and the run ends failed.
bool OUTPUT_IS_AN_INPUT(std::string_view output, const std::vector<std::string>& inputs);
// The one test of every structure and reflection writer before it writes (the structure files,
// the files for other programs, the reflection files made of the reflections held): true when
// the output is the file the model or the reflections in use were read from (the structure and
// cell files read, FILENAME_IN's, and the reflection file, HKL_FILE), said by name, "  !! <output>
// is <input>, the file the structure or the reflections were read from: it is not written over
// !!", with how to have it written (the input read under another name, which the writers that
// take no name of their own, CREATE_INS and CREATE_PCR, name theirs after or beside), between
// empty lines. The writer then writes nothing and the step is not done (base::count_refused_step).
// A file such a read took earlier in the run (NOTE_FILES_READ) is refused the same, said as
// "  !! <output> is <input>, a file a structure or reflections were read from in this run: it
// is not written over !!": the writers of a fixed name (the session CIF, the plot, pattern and
// listing files) never replace a file the user gave the run.
bool OUTPUT_IS_A_FILE_READ(std::string_view output);
// Adds the files the structure, the cell and the reflections in use were read from to those
// read in the run (after every keyword, so that a later read of another file leaves them known).
void NOTE_FILES_READ();
// Deletes "fort.2" from the current folder when it exists.
void DEL_FORT();
// Opens the existing file on the unit for reading. When it cannot be opened, reports
// "  !! Problem opening NAME file !!" between empty lines, marks the step running not done
// (base::step_not_done) and returns false.
bool open_input_file(int unit, const std::string& name);

// ---- Small values -------------------------------------------------------------------------
float SIGNE_REAL(float x);
float SIGNE_INT(int i);
// True when n is an exact multiple of p (n = 0 is a multiple of every p); p = 0: n == 0.
bool MULTIPLE(int n, int p);
// The first character decides: "1", "Y", "T" (any case) mean yes; "0", "N", "F" mean no.
bool ANSWER_YES(std::string_view answer);
bool ANSWER_NO(std::string_view answer);
// The reflection-file format without quotes and parentheses, wrapped in one pair of
// parentheses, at most 32 characters.
std::string VERIF_HKL_FORMAT(std::string_view format);
// Value and standard uncertainty of a text such as "1.234(5)"; esd is -999.0 when the text
// gives none. IER holds the status of the reads (not 0 when a piece is not a number).
void GET_VALUE_ESD(std::string_view text, float& value, float& esd);

// ---- Console ------------------------------------------------------------------------------
// Writes the read-error report (three lines) to the screen, and to the log when logging is on: a
// refusal (IO_MODULE::REFUSE), the step not done.
void ERROR_MESSAGE(std::string_view line);
// The progress mark due at the caller's count n: n = 1 opens a progress line; every step-th
// count writes mark_1 (mark_2 on even multiples); every 100 x step-th count ends the line.
void PLOT_CHARACTER_ON_SCREEN(std::string_view mark_1, std::string_view mark_2, int n, int step);
// The stop when the log file cannot be opened; does not return. With the open's status, the
// message names its cause (a folder without write permission, a full disk) rather than
// other instances of the program.
[[noreturn]] void STOP_MIRVANTE(int status = 0);
// One line holding the BEL character.
void BELL();
// The trimmed text as one line on the screen and in the log.
void WRITE_MESSAGE(std::string_view text);
// A carriage return, then n in 9 columns; the line is left open (a counter that overwrites
// itself on a terminal).
void WRITE_NREF(int n);
// Returns once more than delay seconds of clock time have passed; the wait goes on across
// midnight.
void WAITING(float delay);

// ---- Folder, job, date and file queries ---------------------------------------------------
// The file system is asked directly: no shell, no scratch file. Paths are split at "/" and
// also at "\" (names read from files written elsewhere); a path that starts at the root has an
// empty first component. The current-folder, size and date queries leave IER 0 when they found
// their answer and -1 when they did not; GET_WINGX_JOB leaves the status of its reads.

// Full path of the current folder, or "?".
void GET_CURRENT_FOLDER_NAME(std::string& folder);
// The last folder's name up to its first "_", or "job".
void GET_SAMPLE_ID_FROM_FOLDER_NAME(std::string_view folder, std::string& sample_id);
// The folders above the sample folder (one level higher for a "work" folder), or "?".
void GET_PROPOSER_FROM_CURRENT_FOLDER_NAME(std::string_view folder, std::string& proposer,
                                           std::string& team);
// StructureName (job, at most 32 characters) and StructureDirectory of the WinGX settings
// file in the folder named by WINGXDIR, or "?"; the file is only read.
void GET_WINGX_JOB(std::string& job, std::string& structure_folder);
// "DD-MM-YYYY at HH:MM:SS" of the local date and time.
void GET_DATE_AND_TIME(std::string& date_text);
// Fills FILE_FEATURES for the feature "size", "all", "creation_date" or "last_modif_date".
void GET_FILE_FEATURES(std::string_view file_name, std::string_view feature);
// Size in bytes (0 when it cannot be known) and the progress step for reading the file.
void GET_FILE_SIZE(std::string_view file_name, std::int64_t& size, int& step);
// The date of kind "creation", "modif" or "last" as "DD/MM/YYYY  HH:MM" (blank when the file
// system does not know it, for a missing file or another kind).
void GET_FILE_DATE(std::string_view file_name, std::string_view kind, std::string& date);

}  // namespace MACROS_MODULE

// The whole-file writing of the structure writers, here below every unit that writes a file
// whole (the CIF exports and the tables as well as create_CFL). (Code: macros/whole_file.cpp.)
namespace CREATE_CFL_MODULE {

// Writes the text (lines joined by line ends, without the last one) on the unit to a new file
// beside name and renames it over name, so that a failed write leaves neither a partial file
// nor a damaged earlier one. 0, or the cause (base::status_text) with the earlier file kept
// when that fails; says nothing.
int replace_whole_file(const std::string& name, std::string_view text, int unit);

// replace_whole_file on the writers' unit, showing "  !! <name> can not be written (<cause>) !!"
// between empty lines when it fails; false, writing nothing, for a file the structure or the
// reflections were read from (MACROS_MODULE::OUTPUT_IS_A_FILE_READ).
bool write_whole_file(const std::string& name, std::string_view text);

}  // namespace CREATE_CFL_MODULE

// Name of an output file written beside an input file (the reflection readers' files, the
// files made from a SHELX listing): the part of the last path component of the name before its
// first "." (the whole name when it has none), its folder kept, then the suffix: "data.hkl"
// and "_SX.hkl" give "data_SX.hkl", "run.1/x.hkl" "run.1/x_SX.hkl".
std::string REFLECTION_OUTPUT_NAME(std::string_view hkl_file, std::string_view suffix);

// The rest of the unit: the text routines, the markup and the named colours.
#include "src/macros/strings.h"
#include "src/macros/typo.h"
