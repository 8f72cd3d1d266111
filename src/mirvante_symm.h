// Symmetry operators: decoding, writing and applying them.
//
// Symmetry operators: decode, write, apply; the SHELX LATT code and symmetry cards; the atom sites:
// multiplicities, the share of the general position a site takes and the site occupation factor
// that the SHELX and PCR writers write (`site_share`, `site_occupation_factor`), site report,
// displacement constraints (`site.cpp`).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/math_mod.h"

namespace SpaceGroup_Tools {
struct SpaceGroup_Record;
}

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
// (Built in src/mirvante_symm/keywords.cpp.)

// The SYMM action: brings texts and matrices into agreement (texts from matrices when the
// newest operator was given as twelve numbers, else matrices from texts, the newest text then
// also stored in CAR_SYMOP while ON_SCREEN is on), lists the operators once the listing keyword
// was given, and with atoms prints their site information (space group known: PCR, magnetic
// PCR or plain, as chosen) or, without a group and after APPLY_OP, applies the operators.
void DECODE_SYM_OP();

// Every operator as "   SYMM #  n: " and its three 12-character texts, between empty lines.
void WRITE_SYMM_OP_XYZ();

// The rotational and translational parts of the newest operator (nothing without one).
void WRITE_SYMM_OP_RT();

// Atom by atom, the image of each atom under every operator (not brought into the cell), on
// the console and, with CIF output on, as _atom_site_ rows labelled "label_n". The loop header
// is written only when rows follow it; a type of six or more characters is set apart from the
// label by one blank.
void APPLY_SYMM();

// Operator by operator, the images of all atoms: the atoms of the structure in P1.
void APPLY_SYMM_ALT();

// The image of atom n under operator m: ((R(i,1) x + R(i,2) y) + R(i,3) z) + t(i), in single
// precision; no reduction into the cell.
void GET_NEW_COORD(int n, int m, std::array<float, 3>& image);

// IDENTITY: M is the identity within 1e-4; INVERSION: M is minus the identity (both always set).
void MATRICE_IDENTITY(const MATH_MODULE::Mat3& M, bool& IDENTITY, bool& INVERSION);

// The kind of the operation: "Identity", "Pure translation", "Inversion", "Pure rotation",
// "Rotoinversion", "Screw axis" or "Glide plane", decided from the determinant, the diagonal
// and the translation components on the diagonal's axes; MAT_DET receives the determinant. A
// determinant that is not +-1 (within 1e-4) prints "  Mat_det: " with it (F5.2) and gives
// "No valid symmetry operation".
void GET_OPERATION(std::string& OPERATION_STRING, const MATH_MODULE::Mat3& ROT, const MATH_MODULE::Vec3& TRANS);

// The operator listing: title, then per operator its texts, kind and species, and (unless
// CONDENSED) its augmented matrix (operators typed as texts), determinant, parts and
// equations; the CIF space-group block when CIF output is on. Without a group number it shows
// "   !! Unknown space group !!", with no operators the count message, and stops.
void WRITE_SYMM_OP_MAT();

// SHELX: the LATT card and a SYMM card for each reduced operator but the identity, from SPG;
// SHELX:1: "LATT -1" and a card for every stored operator but the first. Without a group
// (SHELX) or without operators (SHELX:1) one message line only.
void WRITE_SHELX_SYMM_CARD();

// The SUPERFLIP symmetry and centers blocks of SPG (SPF_X: x1, x2, x3). A component longer
// than its 8 columns is shifted, never cut. Without a group the unknown-group line only.
void WRITE_SPF_SYMM_CARD();

// Every operator of SPG on one line, separated by ";". Without a group the unknown-group line.
void WRITE_SYMM_ON_ONE_LINE();

// Decodes a symmetry code n_klm (256 characters): shows operator n, its parts, the shift
// (k-5, l-5, m-5) and the translated operator text; the store is not changed. No operators:
// " Symmetry cards are unknown !!"; a code that is not a positive number, "_" and three digits:
// " Incorrect input !!"; n above the operator count: the input and number lines and a message.
void DECODE_SO_XXX(std::string_view SO_XXX_STRING);

// ---- SHELX symmetry cards (code: mirvante_symm/keywords.cpp) ----

// NLATT from SPG: the LATT number of its SHELX cards (shelx_symmetry_cards below).
void GET_SHELX_NLATT();
// The number of the lattice letter, 1 P, 2 I, 3 R, 4 F, 5 A, 6 B, 7 C (any other letter 1),
// negative for an acentric group and for one whose centre lies off the origin.
int shelx_latt_code(const SpaceGroup_Tools::SpaceGroup_Record& spg);

// The SHELX cards of a group: its LATT number and the SYMM operator texts after the identity.
// A group whose centre of symmetry lies off the origin is given as acentric (negative LATT)
// with the inversion images listed, since SHELX takes a positive LATT as an inversion through
// the origin; one whose centring no LATT number gives (lattice letter Z), or whose reduced set
// is the whole group, as LATT -1 with every operator. GET_SHELX_NLATT gives this LATT. Every SHELX file the program writes takes its cards from here.
struct ShelxSymmetryCards {
    int latt = 1;
    std::vector<std::string> symm;  // trimmed operator texts
};
ShelxSymmetryCards shelx_symmetry_cards(const SpaceGroup_Tools::SpaceGroup_Record& spg);

// ---- Sites of the atoms in the current group (code: mirvante_symm/site.cpp) ----
//
// Every line goes through IO_MODULE::WRITE_INFO. ON_SCREEN and DETAILS_ON_SCREEN gate the
// printing only: with them off the routines still build and store their results.

// The multiplicity of position X in SPG (the number of equivalent positions in the
// conventional cell). The library tolerance is at its default afterwards.
void GET_SITE_MULTIPLICITY(const std::array<float, 3>& X, int& multiplicity);

// The share of the general position of SPG that the site of X takes: its multiplicity over the
// group's; 1 when SPG is no group of the tables (no operators, or an unknown set of them), whose
// sites the readers take as they are.
float site_share(const std::array<float, 3>& X);
// The same in the group given (the group of a file written in another setting than SPG's).
float site_share(const std::array<float, 3>& X, const SpaceGroup_Tools::SpaceGroup_Record& group);

// The occupancy of an atom of the model in the form the SHELX and PCR files give it (the site
// occupation factor): its chemical occupancy ATOM_OCC_PERC times the share of its site in SPG,
// made when a file is written, so that what a listing or an earlier group left in the model
// never stands in for it.
float site_occupation_factor(int atom);

// Prints the multiplicity of every atom of the model and stores it in ATOM_MULT; the library
// tolerance is at its default afterwards. No keyword calls it.
void GET_SITE_MULT();

// The site report of the atoms chosen by SITE_INFO_ALL or SITE_INFO_LABEL: multiplicity and
// occupancy factor of the site, its symmetry operators with their symbols, the orbit (also
// appended to the generated-atom list), with mode "pcr" or "pcr_mag" the orbit as PCR atom
// lines, and the constraints on the anisotropic displacement coefficients. Stores ATOM_MULT.
// A label that matches no atom gives "        >> Wrong <label> atom !!". A full
// generated-atom list stops taking positions, with one message per report.
void GET_SITE_INFO(std::string_view mode);

// Constraints of the site symmetry of X in SPG on the anisotropic displacement coefficients,
// in the order 11, 22, 33, 12, 13, 23. MULTIP holds refinement code words c = sign x (10 p
// + m), p the parameter number, m the multiplier (below 10), 0 for a coefficient that is not
// refined. A code word without a parameter number (below 10, not 0) gets a new one from
// CODINI, which grows by one for each. The site rotations then tie coefficients together,
// flip their signs, halve them or fix them at zero; BETAS follows the same ties. When the code
// words are all 0 nothing changes.
void GET_ATOMBET_CTR(const std::array<float, 3>& X, std::array<float, 6>& BETAS,
                     const SpaceGroup_Tools::SpaceGroup_Record& SPG, int& CODINI, std::array<float, 6>& MULTIP);
