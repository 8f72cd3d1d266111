// The item sections of the archive between the chemistry opening and the atom loops: formula
// to absorption, data collection, refinement, powder refinement.
#include "src/IO_console.h"
#include "src/create_archive_CIF/archive_state.h"

namespace ARCHIVE_BUILDER {

void WRITE_ARCHIVE_FORMULA_TO_ABSORPTION() {
    IO_MODULE::WRITE_INFO("> WRITE_ARCHIVE_FORMULA_TO_ABSORPTION is not available yet.");
}

void WRITE_ARCHIVE_DATA_COLLECTION() { IO_MODULE::WRITE_INFO("> WRITE_ARCHIVE_DATA_COLLECTION is not available yet."); }

void WRITE_ARCHIVE_REFINEMENT() { IO_MODULE::WRITE_INFO("> WRITE_ARCHIVE_REFINEMENT is not available yet."); }

void WRITE_ARCHIVE_POWDER_REFINEMENT() {
    IO_MODULE::WRITE_INFO("> WRITE_ARCHIVE_POWDER_REFINEMENT is not available yet.");
}

}  // namespace ARCHIVE_BUILDER
