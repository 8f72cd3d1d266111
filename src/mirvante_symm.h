// Symmetry operators: decoding, writing and applying them.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Decodes the recorded symmetry operators, prints them and applies them to the atoms.
void DECODE_SYM_OP();
