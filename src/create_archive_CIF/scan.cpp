#include "src/create_archive_CIF/archive_state.h"

#include "src/IO_console.h"

namespace ARCHIVE_BUILDER {

void SCAN_INPUT_CIFS() { IO_MODULE::WRITE_INFO("> SCAN_INPUT_CIFS is not available yet."); }

}  // namespace ARCHIVE_BUILDER
