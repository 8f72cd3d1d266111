/*
 * Answers a call with one console notice and sets nothing itself.
 */
#include "src/IO_console.h"
#include "src/read_CFL.h"

void INCIDENT_BEAM() { IO_MODULE::WRITE_INFO("> INCIDENT_BEAM is not available yet."); }
