/*
 * Writes one information line that quotes the output word it receives.
 */
#include "src/search_spgr.h"

#include "src/IO_console.h"

void SEARCH_SPGR(std::string_view output) {
    IO_MODULE::WRITE_INFO("> SEARCH_SPGR(" + std::string(output) + ") is not available yet.");
}
