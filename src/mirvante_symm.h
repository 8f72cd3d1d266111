// Symmetry operators: decoding, writing and applying them.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

#include "src/math_mod.h"

// ---- Operator texts and matrices ----
//
// An operator is held twice: as three component texts in the coordinate-triplet notation
// ("-x+1/2", "y", "-z+1/2"; component i is the new x, y or z) and as a 3 x 3 matrix whose
// row i holds the coefficients of x, y, z in component i, with a translation vector. The
// readers and writers below keep the two forms in agreement. Nothing is printed; the status
// of the last read goes to IER.

// Reads the three component texts into a matrix and a translation. Each text is rewritten in
// place first: blanks removed, letters in lower case. A letter term is the letter alone, or
// with "+" or "-" in front, or with one digit and a sign in front ("-2x"); a digit at the very
// start is a positive coefficient ("2x-y"). The first occurrence of a letter counts. What is
// left after deleting the letter terms is the translation: blank gives 0; one of the fractions
// 1/2, 3/2, 1/3, 2/3, 1/4, 3/4, 1/6, 5/6 (bare, with "+" or "-") its tabulated value; any other
// fraction [+-]p/q of whole numbers (q not 0) its quotient ("+1/8" gives 0.125, "+5/2" 2.5);
// otherwise one plain real number ("0.5", "+1.", "5e-1"). Translations are not reduced modulo 1.
// Anything else (a stray character, a letter term of another form, a second occurrence of a
// letter) gives translation 0 and a non-zero IER; a letter term of another form gives the
// coefficient 0.
void GET_OP_ROT_TRANS(MATH_MODULE::OneBased<std::string, 3>& OP_STRING, MATH_MODULE::Mat3& ROT,
                      MATH_MODULE::Vec3& TRANS);

// Coefficient of the letter INPUT_STRING ("x", "y" or "z") in the normalised component text
// OP_STRING, stored into ROT(I, column of the letter).
void GET_OP_ROT(std::string_view OP_STRING, int I, std::string_view INPUT_STRING, MATH_MODULE::Mat3& ROT);

// Translation of the normalised component text OP_STRING, stored into OP_TRANS(I).
void GET_OP_TRANS(std::string_view OP_STRING, int I, MATH_MODULE::Vec3& OP_TRANS);

// Deletes from NEW_STRING the term of the letter at 1-based POSITION (0: nothing) with its sign
// and its coefficient digit, and left-adjusts the rest. A term of another form is left in place.
void GET_NEW_STRING(std::string& NEW_STRING, int POSITION);

// Reads the texts of every current operator of the store (1 .. NB_SYMM_OP) into SYMM_OP_ROT
// and SYMM_OP_TRANS. The texts are read from copies: SYMM_OP_STRING keeps them as given.
void GET_OP_MAT();

// Writes an operator as three component texts of at most 12 characters: the terms in the
// order x, y, z, then the translation, each with its sign ("+x", "-2y", "+z"). Coefficients
// from 1 to 9 in magnitude are written ("+x", "-3z"); others (rounded to one decimal) give no
// term. A translation within 0.001 of 0 gives no term; within 0.001 of p/q with q in 2, 3, 4,
// 6, 8, 12 it is written reduced ("+1/2", "-1/6", "+5/2", "+5/4", "+1/8"); a whole number as
// "+1." or "-1."; anything else with up to four decimals ("+0.4375"). A longer text is cut to
// 12 characters. OP_ROT and OP_TRANS are not changed.
void GET_OP_STRING(const MATH_MODULE::Mat3& OP_ROT, const MATH_MODULE::Vec3& OP_TRANS,
                   MATH_MODULE::OneBased<std::string, 3>& OP_STRING);

// Rewrites the texts of every current operator of the store (1 .. NB_SYMM_OP) from
// SYMM_OP_ROT and SYMM_OP_TRANS.
void GET_OP_XYZ();

// ---- Actions on the current operators ----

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
