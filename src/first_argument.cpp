#include "src/first_argument.h"

#include "base/Stop.h"
#include "src/IO_console.h"

void FIRST_ARGUMENT_ACTIONS() {
    IO_MODULE::WRITE_INFO("> FIRST_ARGUMENT_ACTIONS is not available yet.");
    base::stop_program();
}
