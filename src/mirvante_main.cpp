// The program: starts, runs, and ends in order. Every stop below main arrives here as
// base::ProgramStop; the exit status is always 0.
#include "base/Console.h"
#include "base/Stop.h"
#include "base/Units.h"

int main(int /*argc*/, char** /*argv*/) {
    try {
        // The program shell is not built yet: the program starts and ends in order.
    } catch (const base::ProgramStop&) {
    }
    base::console::end_pending();
    base::close_all_units();
    base::console::flush();
    return 0;
}
