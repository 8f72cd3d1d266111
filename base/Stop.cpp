#include "base/Stop.h"

#include "base/Console.h"
#include "base/Units.h"

namespace base {

namespace {

[[noreturn]] void stop(bool failed) {
    console::end_pending();
    close_all_units();
    console::flush();
    throw ProgramStop{failed};
}

}  // namespace

void stop_program() { stop(false); }

void stop_on_failure() { stop(true); }

}  // namespace base
