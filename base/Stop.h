// The orderly stop. stop_program ends pending console and unit records, closes the units and
// throws ProgramStop, which main catches to return the exit status: 0 for a stop that ends the
// run as asked (an exit word, a one-shot action done, a user's choice), non-zero for a stop on
// failure (stop_on_failure: a file that cannot be read, a capacity passed, a file that cannot be
// written), so that a calling script tells a failed run from a good one. Nothing below main
// calls exit.
//
// The orderly stop (`stop_program`, `ProgramStop`).
#pragma once

namespace base {

struct ProgramStop {
    bool failed = false;
};

// The exit status of a run that stopped on failure.
inline constexpr int FAILED_RUN_STATUS = 1;

[[noreturn]] void stop_program();
[[noreturn]] void stop_on_failure();

}  // namespace base
