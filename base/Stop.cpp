#include "base/Stop.h"

#include "base/Console.h"
#include "base/Units.h"

namespace base {

void stop_program() {
    console::end_pending();
    close_all_units();
    console::flush();
    throw ProgramStop{};
}

}  // namespace base
