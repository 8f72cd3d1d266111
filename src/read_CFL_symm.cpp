// Data keyword groups of the structure model (being built).
#include <string>
#include "src/IO_console.h"
#include "src/read_CFL.h"

namespace READ_CFL {
void group_SYMM() { IO_MODULE::WRITE_INFO("> SYMM is not available yet."); }
void group_SO_XXX() { IO_MODULE::WRITE_INFO("> SO_XXX is not available yet."); }
}  // namespace READ_CFL
