// Cell, coordinate and index transformations, twin laws and the space group after a
// transformation.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include "src/math_mod.h"

#include <array>
#include <string>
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

// Obverse/reverse twinning test of the current reflection list (indices on hexagonal axes):
// counts, mean intensity and mean I/sigma of the obverse (-h+k+l = 3n), reverse
// (h-k+l = 3n), both and neither classes, the decision from the neither class and the
// estimated reverse fraction, and the twin file "<name>_hklf5.hkl" (HKLF 5 layout) beside the
// reflection file, named from its last path component cut at its first ".". A file that
// cannot be written is told ("  !! Unable to create the file <name> !!") and not left
// behind. Lives in src/transf_obverse_reverse.cpp.
void TWIN_OBVERSE_REVERSE();
// The twin file's name for a reflection file name (see above): "run.v2/data.hkl" gives
// "run.v2/data_hklf5.hkl", "run.2.hkl" "run_hklf5.hkl", a name without "." "_hklf5.hkl".
std::string OBV_REV_FILE_NAME(std::string_view hkl_file);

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

// Six cell values from a typed line. The first four characters of INPUT_STRING exactly
// "CELL" read cell parameters, anything else their standard uncertainties. Uncertainties
// written in parentheses are cut out first (REMOVE_ESD). By the count of blank-separated
// columns: 1 gives a = b = c, 2 gives a = b and c, 3 gives a, b and c (the angles 90 for a
// cell, 0 for the uncertainties), 6 gives all six. CELL_ARRAY is written only when the
// count is one of these and every value reads (OK true, IER 0); otherwise
// "  !! Wrong input cell parameters !!" (or "  !! Wrong input ESD cell parameters !!") and an
// empty line are written, CELL_ARRAY is left as it was, OK is false and IER holds the status
// of the failed read (0 for a refused count). The caller's line is not changed.
void GET_CELL_PARAM_FROM_LINE(std::string_view TEXT_LINE, std::string_view INPUT_STRING, std::array<float, 6>& CELL_ARRAY,
                              bool& OK);
// Cuts every group in parentheses out of the line, the rest moving left: "4.1(2) 5.2(3)"
// becomes "4.1 5.2". An open "(" closed by a later value's ")" takes the values between with
// it; a "(" with no ")" after it stays; a ")" before any "(" is removed alone.
void REMOVE_ESD(std::string& CELL_LINE);

// Transforms the crystal-face indices by the current matrix and writes the face file.
void TRANSF_FACES();

// Reduces the recorded cell to the primitive, Niggli and conventional cells.
void REDUCE_CELL();

// Searches a matrix relating the two recorded cells; TRANSF_MAT_FOUND tells the result.
void GET_TRANSFORMATION_MATRIX();

// Writes an HKLF 5 reflection file from the current reflection file and the twin matrix.
void CREATE_HKLF5_FILE();

// The goniometer keywords (code of the next two routines: transf_goniometer.cpp). The angles
// (phi, omega, then chi or kappa, in degrees) given with "KAPPA" or "EULER" (the first five
// characters of mode; any other word does nothing) are asked for at the console when all
// three are below 0.001 in magnitude, converted to the other geometry in place and printed
// in both. A chi without a kappa setting gives NaN.
void DIFFRACTOMETER_GEOMETRY(std::string_view mode, MATH_MODULE::OneBased<float, 3>& angles);

// Converts the angle triple in place: mode "E_to_K" takes (phi, omega, chi) to (phi, omega,
// kappa), folding a chi above 180 to 360 - chi; "K_to_E" the reverse. delta is the shift of
// phi and omega (subtracted going to kappa, added going back). Any other mode, letter case
// included, changes nothing and leaves delta alone.
void EULER_KAPPA(MATH_MODULE::OneBased<float, 3>& angles, std::string_view mode, float& delta);
