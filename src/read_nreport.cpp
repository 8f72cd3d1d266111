#include "src/read_nreport.h"

#include "src/IO_console.h"

void READ_NREPORT_HTML() {
    IO_MODULE::WRITE_INFO("> READ_NREPORT_HTML is not available yet.");
}
