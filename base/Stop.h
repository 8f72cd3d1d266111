// The orderly stop. stop_program ends pending console and unit records, closes the units and
// throws ProgramStop, which main catches to return the exit status: 0 for a stop that ends the
// run as asked (an exit word, a one-shot action done, a user's choice), non-zero for a stop on
// failure (stop_on_failure: a file that cannot be read, a capacity passed, a file that cannot be
// written) and for any stop of a run marked failed (mark_run_failed: a command file or a one-line
// script with a refused step, which runs on to its end), so that a calling script tells a failed
// run from a good one. Nothing below main calls exit.
//
// The orderly stop (`stop_program`, `ProgramStop`), the run marked failed (`mark_run_failed`), the
// result of a step (`StepResult`, `step_not_done`, `count_refused_step`, `StepRecord`).
#pragma once

#include <cstdint>

namespace base {

struct ProgramStop {
    bool failed = false;
};

// The exit status of a run that stopped on failure.
inline constexpr int FAILED_RUN_STATUS = 1;

[[noreturn]] void stop_program();
[[noreturn]] void stop_on_failure();

// Every later stop of the run, stop_program included, ends with the failed-run status: the run
// goes on, and its end tells that a step of it was refused.
void mark_run_failed();
bool run_marked_failed();

// Whether a step (one keyword line, or one action the fixed-order runner takes) did its work: the
// result every keyword gives back to the command list it runs in. A list with a step not done
// runs on to its end and ends failed; at the keyboard the result changes nothing, the user has
// read the refusal.
enum class StepResult { Done, NotDone };

// The step running now is not done: the mark that the application's refusal routine
// (IO_MODULE::REFUSE, src/IO_console.h) sets as it says the refusal in its own words (a file
// missing or that gives nothing, a value that is not one, a label or an operator the model does
// not hold, a step that needs something first, a matrix refused, a writer with nothing to write
// of, a keyword no interpreter knows). count_refused_step is the same call. A product not
// written (unwritten_products) makes its step not done as well.
void step_not_done();
void count_refused_step();
std::uint64_t refused_steps();

// The result of the steps run since it was made: NotDone when one of them was refused
// (step_not_done) or left a product unwritten (unwritten_products), Done otherwise. Each road
// that runs a command list makes one at the start of every step and gives its result to the
// list (CommandListSteps, src/mirvante_end.h).
class StepRecord {
public:
    StepRecord();
    StepResult result() const;

private:
    std::uint64_t refused_;
    std::uint64_t unwritten_;
};

}  // namespace base
