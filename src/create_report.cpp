#include "src/create_report.h"

#include "src/IO_console.h"

void CREATE_STRUCTURAL_REPORT() {
    IO_MODULE::WRITE_INFO("> CREATE_STRUCTURAL_REPORT is not available yet.");
}
