// Cell, coordinate and index transformations, twin laws and the space group after a
// transformation.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Transforms the operators by the current matrix and identifies the new group.
void FIND_NEW_GROUP();

// Applies the built-in triclinic matrices in turn.
void TRANSF_TRICLINIC();

// Applies the built-in monoclinic setting matrices in turn.
void TRANSF_MONOCLINIC();

// Rhombohedral to hexagonal transformation.
void TRANSF_RHOMB_TO_HEX();

// Hexagonal to rhombohedral transformation.
void TRANSF_HEX_TO_RHOMB();

// Applies the built-in axis permutations to the current cell.
void PERMUTATION_ABC();

// Applies the built-in hexagonal twin matrices in turn.
void TWIN_HEXA();

// Applies the built-in pseudo-hexagonal twin matrices in turn.
void TWIN_PSEUDO_HEXA();

// Obverse/reverse twinning test of the current reflection file.
void TWIN_OBVERSE_REVERSE();

// Lists the built-in transformation matrices.
void WRITE_LIST_MATRICE();

// Lists the user matrices of the settings file.
void WRITE_LIST_MATRICE_USER();

// Prints the current matrix.
void WRITE_MATRICE();

// Transforms the cell by the current matrix.
void TRANSF_CELL_PARAMETERS();

// Transforms the reflections given with HKL by the current matrix.
void TRANSF_HKL();

// Transforms the atom coordinates by the current matrix.
void TRANSF_COORD();

// Transforms the reflection file by the current matrix.
void TRANSF_HKL_FILE();

// Translates the atoms by the recorded vector.
void TRANSL_COORD();

// Brings every atom into the unit cell.
void INSIDE_UNIT_CELL();
