// Distances, difference vectors and connectivity.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <array>
#include <string>

// The scalar product of two difference vectors of fractional coordinates in the direct
// metric of the current cell (UNIT_CELL PARAM, read afresh at every call), in square
// angstrom: (P2 - P1) . G . (P4 - P3), summed term by term in single precision
// (a^2, b^2, c^2, then the a b cos(gamma), a c cos(beta), b c cos(alpha) cross terms, the
// cosines of angle x 3.1415927 / 180). The result is handed over in SCALAR_PRODUCT_VALUE,
// which every call overwrites; callers read it right after their own call.
inline float SCALAR_PRODUCT_VALUE = 0.0f;
void SCALAR_PRODUCT(const std::array<float, 3>& P1, const std::array<float, 3>& P2,
                    const std::array<float, 3>& P3, const std::array<float, 3>& P4);

// The distance in angstrom between two fractional positions taken as they are (no symmetry,
// no lattice translation): the square root of SCALAR_PRODUCT(X1, X2, X1, X2), which leaves
// the squared distance in SCALAR_PRODUCT_VALUE.
void DISTANCE_CALCULATION(const std::array<float, 3>& X1, const std::array<float, 3>& X2, float& D);

// Value with its uncertainty in units of the last decimal: the value with n decimals
// (0 to 5; 0: truncated to an integer) right-aligned in 12 characters, followed at once by
// "(", the uncertainty digits and ")" unless they are 0, blank-padded to 64 characters
// (5.4321, 0.0012, 4 gives six blanks and "5.4321(12)"). The digits are the uncertainty as
// written with n decimals, without its point (n = 0: truncated). Another n leaves the text
// as it was.
void CREATE_VAL_ESD_STRING(float value, float esd, int n, std::string& VAL_ESD_STRING);

// The English element name of an atom label by its leading letters. LABEL (8 characters) is
// cut in place before its first character that is not a letter (a label that begins with a
// blank or a non-letter becomes blank; Fe1A becomes Fe), so callers that must keep the label
// pass a copy. The element labels are filled afresh; SPECIES receives the first 12
// characters of the name of the first slot (1 to 201) whose symbol equals the label without
// regard to case ("Copper"; D gives "Deuterium"), and is blank when none does or the label
// is blank. No message.
void GET_SPECIES_FROM_LABEL(std::string& LABEL, std::string& SPECIES);

// Prints the recorded distance requests.
void CALCUL_DISTANCES();

// Prints the recorded difference-vector requests.
void CALCUL_DIFFERENCES();

// Prints the connectivity around the recorded atoms.
void CALCUL_CONNECTIVITY_ATOM();

// Copies the recorded fragment to a new starting atom and prints it with its restraints.
void CALCUL_CLONE();
