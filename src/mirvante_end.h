// The ends of the program that wait for the user before stopping, and the build description
// shown by the version panel.
//
// Waiting stops, the normal end of a run (`END_OF_PROGRAM`) and of a failed one
// (`END_OF_FAILED_RUN`), build description.
//
// The exit words `XX`/`QQ`, and the end of input at the prompt, call `END_OF_PROGRAM`
// (`src/mirvante_end`). Menu exits and the ends of one-shot actions stop the same way, through
// `base::stop_program` (`base/Stop.h`); a one-shot action of the command line whose file cannot be
// read (EXTRACT, EXTRACT_OLEX, EXTRACT_CIF, ADD_HKL, REPORT, SOLVE_TO_INS, ARCHIVE.CIF,
// CREATE_GLOBAL_CIF, SEQ=), or whose product cannot be written (the report files, an embedded file
// of EXTRACT and EXTRACT_OLEX, a structure's file of EXTRACT_CIF, the CIF buffer, the HTML and PDF
// guides, the documentation files of HELP, KEY, CLA and NEWS; the structure files, the pattern and
// the reports the settings or the command line ask of a structure file named there, told by
// `base::unwritten_products`, which counts every file a run was to write and did not), ends through
// `END_OF_FAILED_RUN` (the closing lines of `END_OF_PROGRAM`, then the stop on failure) or
// `base::stop_on_failure`; fatal messages (a file that cannot be read, a capacity passed, a file
// that cannot be written, for example `WRITE_ALLOC_ERROR` in `src/mirvante_end`, which waits with
// `PAUSE_ROUTINE` first; `main` sets it as `MIRVANTE_MODULE::ARRAY_CREATION_FAILED`, the report of
// a failed array creation, since the globals sit below it) through `base::stop_on_failure`. Both
// throw `base::ProgramStop`; `main` (through `run_to_the_end` in `src/mirvante_end`) catches it,
// ends pending records, closes all units and returns 0, or `base::FAILED_RUN_STATUS` after a stop
// on failure, so that a calling script tells a failed run from a good one. A `std::bad_alloc` that
// no creation reported reaches the same place and is reported as a failed creation first; the index
// sort reports a work array it cannot have through `Numeric_Tools::Numeric_Error`, which the sorts
// of reflection lists turn into that report (`stop_if_sort_had_no_room`).
#pragma once

#include <string>
#include <string_view>

#include "base/Stop.h"

// Writes an empty line and " Press <Enter> key to continue.", then reads one line from the
// keyboard and discards it; an end of input ends the wait as Enter would. On input that is no
// terminal only an empty line is taken: any other line of a script is its next keyword and is
// left for the keyword reader (IO_MODULE::WAIT_FOR_ENTER). Writes IER.
void PAUSE_ROUTINE();

// "! Problem to allocate memory for NAME array. Program will be stopped!", a wait for Enter,
// then the stop on failure (a non-zero exit status). Never returns.
[[noreturn]] void WRITE_ALLOC_ERROR(std::string_view name);

// After an index sort of a list (Numeric_Tools::SORT and its forms): where the sort found no
// memory for its work array, WRITE_ALLOC_ERROR with the name given; otherwise nothing.
void stop_if_sort_had_no_room(std::string_view name);

// Runs the program (main's whole run) to its orderly end: a stop below it ends here, and so
// does an allocation that failed without a report of its own, after the report of a failed
// creation (WRITE_ALLOC_ERROR) and its wait. Then the pending records are ended, the units
// closed and the console flushed. Returns the exit status: 0, or base::FAILED_RUN_STATUS after a
// stop on failure (base::stop_on_failure, the failed creation included).
int run_to_the_end(void (*program)());

// The normal end of a run: where the results are stored, the closing " \" of the one-line
// journal (unit 45, when CREATE_OOL is set and the unit is open), "fort.2" removed when it
// exists, then the orderly stop. Never returns.
[[noreturn]] void END_OF_PROGRAM();

// The end of a run whose one-shot action could not do its work (a file it reads is missing or
// cannot be read): the closing lines of END_OF_PROGRAM, then the stop on failure, so that the
// run ends with base::FAILED_RUN_STATUS. Never returns.
[[noreturn]] void END_OF_FAILED_RUN();

// A command list (a command file, a one-line script, a command file chosen at the start menu):
// every step gives back its result (take, with the base::StepRecord made at the step's start),
// and a step not done marks the run failed (base::mark_run_failed) at once, so that the list runs
// on to its end and the run then ends with the failed-run status, an exit word of the list that
// ends the program included. after_step takes the result of all the steps since the list began,
// for a road that runs the list in passes of its own (the recorded list of the start menu and
// the fixed-order runner, the two passes of a command file of another extension). The keyword
// loop of the keyboard takes none.
class CommandListSteps {
public:
    void take(base::StepResult result) const;
    void after_step() const;

private:
    base::StepRecord since_start_;
};

// The build-tool description: MIRVANTE.compiler names the compiler that built the program,
// MIRVANTE.option is "?" (no build option to show).
void COMPILER_TYPE();

// MIRVANTE.compile_date (the build's date and time, "DD-MM-YYYY at HH:MM:SS"), the library
// version ZANF_VERSION ("5.0" and the credit of its authors in parentheses) and
// MIRVANTE.architecture ("64 bits").
void MIRVANTE_ZANF_VERSIONS();

// "DD-MM-YYYY at HH:MM:SS" from the compiler's __DATE__ ("Mmm dd yyyy") and __TIME__
// ("hh:mm:ss"); "?" when the texts are not in that form.
std::string build_date_text(std::string_view date, std::string_view time);
