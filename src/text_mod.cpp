/*
 * Sends one notice to IO_MODULE::WRITE_INFO and writes no table.
 */
#include "src/text_mod.h"

#include "src/IO_console.h"

namespace TEXT_MODULE {

void DEF_KEYWORDS_LINES() { IO_MODULE::WRITE_INFO("> DEF_KEYWORDS_LINES is not available yet."); }

}  // namespace TEXT_MODULE
