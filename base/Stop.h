// The orderly stop. stop_program ends pending console and unit records, closes the units and
// throws ProgramStop, which main catches to return the exit status: 0 for a stop that ends the
// run as asked (an exit word, a one-shot action done, a user's choice), non-zero for a stop on
// failure (stop_on_failure: a file that cannot be read, a capacity passed, a file that cannot be
// written) and for any stop of a run marked failed (mark_run_failed: a command file or a one-line
// script with a refused step, which runs on to its end), so that a calling script tells a failed
// run from a good one. Nothing below main calls exit.
//
// The orderly stop (`stop_program`, `ProgramStop`), the run marked failed (`mark_run_failed`) and
// the count of the steps refused (`count_refused_step`).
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

// A step the routine refused, said in its own words (a file it cannot take, a value out of its
// range, a writer with nothing to write of, a keyword no interpreter knows): counted for the run,
// so that the runner of a command list tells a list with a refused step (with
// unwritten_products, which counts the products not written) and marks the run failed. At the
// keyboard the count changes nothing: the user has read the refusal.
void count_refused_step();
std::uint64_t refused_steps();

}  // namespace base
