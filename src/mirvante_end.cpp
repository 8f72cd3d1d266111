#include "src/mirvante_end.h"

#include <string>

#include "base/Console.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void PAUSE_ROUTINE() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" Press <Enter> key to continue.");
    std::string answer;
    // Whatever was typed is discarded; end of input or an error counts as Enter.
    GLOBAL_VARIABLES::IER = base::console::read_line(answer);
}

void WRITE_ALLOC_ERROR(std::string_view name) {
    IO_MODULE::WRITE_INFO("! Problem to allocate memory for " + base::trim(name) +
                          " array. Program will be stopped!");
    PAUSE_ROUTINE();
    base::stop_program();
}
