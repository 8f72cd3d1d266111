/*
 * Each entry point prints a console notice and returns true, so the caller goes on with the
 * report; the inputs are not read.
 */
#include "src/create_report/tables.h"

#include "src/IO_console.h"

namespace STRUCTURAL_REPORT_MODULE {

bool REPORT_ATOM_TABLES(const ReportTableInputs&) {
    IO_MODULE::WRITE_INFO("> REPORT_ATOM_TABLES is not available yet.");
    return true;
}

bool REPORT_GEOMETRY_TABLES(const ReportTableInputs&) {
    IO_MODULE::WRITE_INFO("> REPORT_GEOMETRY_TABLES is not available yet.");
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE
