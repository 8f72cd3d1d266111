// Data keyword groups of the structure model (being built).
#include <string>
#include "src/IO_console.h"
#include "src/read_CFL.h"

namespace READ_CFL {
void group_HKL() { IO_MODULE::WRITE_INFO("> HKL is not available yet."); }
void group_SF_HKL() { IO_MODULE::WRITE_INFO("> SF_HKL is not available yet."); }
void group_QVEC() { IO_MODULE::WRITE_INFO("> QVEC is not available yet."); }
void group_STAR_K() { IO_MODULE::WRITE_INFO("> STAR_K is not available yet."); }
void group_SUPERCELL() { IO_MODULE::WRITE_INFO("> SUPERCELL is not available yet."); }
}  // namespace READ_CFL
