#include "src/mirvante_seq_to_table.h"

#include "src/IO_console.h"

void SEQ_TABLES() { IO_MODULE::WRITE_INFO("> SEQ_TABLES is not available yet."); }
