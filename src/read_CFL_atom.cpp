// Data keyword groups of the structure model (being built).
#include <string>
#include "src/IO_console.h"
#include "src/read_CFL.h"

namespace READ_CFL {
void group_ATOM() { IO_MODULE::WRITE_INFO("> ATOM is not available yet."); }
}  // namespace READ_CFL
