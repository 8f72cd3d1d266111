// Symmetry operators: decoding, writing and applying them.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Decodes the recorded symmetry operators, prints them and applies them to the atoms.
void DECODE_SYM_OP();

// Applies the one operator given with APPLY_OP to the atoms and prints them as a CIF atom loop.
void APPLY_SYMM();

// Applies every operator to the atoms; the images are written as CIF atom lines with the
// operator number appended to their labels.
void APPLY_SYMM_ALT();

// Writes each current operator with its matrix, determinant and geometric type.
void WRITE_SYMM_OP_MAT();

// Writes the current operators as SHELX LATT and SYMM cards.
void WRITE_SHELX_SYMM_CARD();

// Writes the current operators as SUPERFLIP symmetry and centring blocks.
void WRITE_SPF_SYMM_CARD();

// Writes all current operators on one line, separated by semicolons.
void WRITE_SYMM_ON_ONE_LINE();

// Adds the translation of the SO_XXX text (256 characters) to the numbered operator and
// prints the new operator.
void DECODE_SO_XXX(std::string_view SO_XXX_STRING);
