// Cell, coordinate and index transformations, twin laws and the space group after a
// transformation.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include "src/math_mod.h"

#include <array>
#include <string_view>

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

// Six cell values from a line of numbers. KIND "CELL..." reads cell parameters, anything
// else their standard uncertainties. An uncertainty written in parentheses behind a number
// is dropped ("5.4310(2)" is 5.4310). By the count of blank-separated numbers: 1 gives
// a = b = c, 2 gives a = b and c, 3 gives a, b and c (the angles 90 for a cell, 0 for the
// uncertainties), 6 gives all six. VALUES is written only when the count is one of these and
// every number reads (OK true); otherwise "  !! Wrong input cell parameters !!" (or
// "  !! Wrong input ESD cell parameters !!") and an empty line are written, VALUES is left as
// it was and OK is false.
void GET_CELL_PARAM_FROM_LINE(std::string_view LINE, std::string_view KIND, std::array<float, 6>& VALUES, bool& OK);

// Transforms the crystal-face indices by the current matrix and writes the face file.
void TRANSF_FACES();

// Reduces the recorded cell to the primitive, Niggli and conventional cells.
void REDUCE_CELL();

// Searches a matrix relating the two recorded cells; TRANSF_MAT_FOUND tells the result.
void GET_TRANSFORMATION_MATRIX();

// Writes an HKLF 5 reflection file from the current reflection file and the twin matrix.
void CREATE_HKLF5_FILE();

// Converts goniometer angles ("KAPPA" or "EULER"); asks for them when all are zero.
void DIFFRACTOMETER_GEOMETRY(std::string_view mode, MATH_MODULE::OneBased<float, 3>& angles);
