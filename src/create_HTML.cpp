#include "src/create_HTML.h"

#include "src/IO_console.h"

void CREATE_MIRVANTE_HTML() {
    IO_MODULE::WRITE_INFO("> CREATE_MIRVANTE_HTML is not available yet.");
}
