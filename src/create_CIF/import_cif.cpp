// The experiment-description CIF "import.cif": the file and the order of its blocks.
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/import_blocks.h"
#include "src/mirvante_mod.h"

void CREATE_IMPORT_CIF() {
    if (!open_cif_file(CIF_MODULE::IMPORT_CIF_UNIT, "import.cif")) return;
    IMPORT_BLOCKS::identification_header();
    IMPORT_BLOCKS::strategy_block();
    IMPORT_BLOCKS::twinning_block();
    IMPORT_BLOCKS::record(GLOBAL_VARIABLES::CIF_BLANK_LINE);
    IMPORT_BLOCKS::record(GLOBAL_VARIABLES::CIF_SEP_LINE);
    IMPORT_BLOCKS::reduction_block();
    IMPORT_BLOCKS::laboratory_block();
}
