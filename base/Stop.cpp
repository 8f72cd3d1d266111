/*
 * Both stops go through one helper that settles all output before it throws; the failure mark it
 * reads and the refused-step count that each record compares against are process-wide and never
 * reset.
 */
#include "base/Stop.h"

#include "base/Console.h"
#include "base/Units.h"

namespace base {

namespace {

bool marked_failed = false;
std::uint64_t refused = 0;

[[noreturn]] void stop(bool failed) {
    console::end_pending();
    // Files still being written whole are discarded here, their targets left as they were.
    close_all_units();
    console::flush();
    throw ProgramStop{failed || marked_failed};
}

}  // namespace

void stop_program() { stop(false); }

void stop_on_failure() { stop(true); }

void mark_run_failed() { marked_failed = true; }

bool run_marked_failed() { return marked_failed; }

void step_not_done() { ++refused; }

void count_refused_step() { step_not_done(); }

std::uint64_t refused_steps() { return refused; }

StepRecord::StepRecord() : refused_(refused), unwritten_(unwritten_products()) {}

StepResult StepRecord::result() const {
    return refused != refused_ || unwritten_products() != unwritten_ ? StepResult::NotDone : StepResult::Done;
}

}  // namespace base
