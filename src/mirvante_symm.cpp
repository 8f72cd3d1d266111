/*
 * Placeholder entries for the symmetry actions: each writes one line saying that it is not
 * available and returns, leaving operators, atoms and group as they were.
 */
#include "src/mirvante_symm.h"

#include "src/IO_console.h"

void DECODE_SYM_OP() {
    IO_MODULE::WRITE_INFO("> DECODE_SYM_OP is not available yet.");
}

void APPLY_SYMM() {
    IO_MODULE::WRITE_INFO("> APPLY_SYMM is not available yet.");
}

void APPLY_SYMM_ALT() {
    IO_MODULE::WRITE_INFO("> APPLY_SYMM_ALT is not available yet.");
}

void WRITE_SYMM_OP_MAT() {
    IO_MODULE::WRITE_INFO("> WRITE_SYMM_OP_MAT is not available yet.");
}

void WRITE_SHELX_SYMM_CARD() {
    IO_MODULE::WRITE_INFO("> WRITE_SHELX_SYMM_CARD is not available yet.");
}

void WRITE_SPF_SYMM_CARD() {
    IO_MODULE::WRITE_INFO("> WRITE_SPF_SYMM_CARD is not available yet.");
}

void WRITE_SYMM_ON_ONE_LINE() {
    IO_MODULE::WRITE_INFO("> WRITE_SYMM_ON_ONE_LINE is not available yet.");
}

// The code text is left unnamed because it is not read: valid and malformed codes get the same
// message.
void DECODE_SO_XXX(std::string_view) {
    IO_MODULE::WRITE_INFO("> DECODE_SO_XXX is not available yet.");
}
