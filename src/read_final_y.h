// The final.y reflection file: an XML-like text naming the X-ray source, the cell, up to three
// modulation vectors and then the reflections, one element per line.
//
// Every routine reads the file open on the unit it is given, line by line from where the
// previous one stopped (source, dimensions, vectors, end of cell, reflections: the order of
// the file). A line is taken as its first 256 characters. A tag is recognised at the start of
// its line, exactly, case included; only the source line may be indented. An attribute is its
// name, "=" and a value in double quotes, and the attributes of an element are taken in a
// fixed order, each at the front of what the previous one left. IER gets the status of every
// line read and every value conversion. (Code: read_final_y.cpp.)
//
// The final.y reflection file: source, cell, modulation vectors, reflections, attribute values.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Skips to the line that, left-adjusted, begins with "<SOURCE TYPE=" and sets the wavelength
// to the K-alpha1 line of X_TARGET of the first of TARGET="AG", "MO", "CU", "NI", "CO", "FE",
// "CR" found anywhere in it. The end of the file first, a line that cannot be read, or a
// source line without any of them: the message between empty lines, then the orderly stop.
void GET_WAVELENGTH_FROM_FINAL_Y_FILE(int unit, float& wavelength);

// Skips to the line beginning with <DIMENSIONS TYPE="standard" and takes its A, B, C, ALPHA,
// BETA and GAMMA into the six slots (a value that does not read leaves its slot). The end of
// the file first, or a line that cannot be read: the message between empty lines, then the
// orderly stop.
void GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(int unit, std::array<float, 6>& cell);

// Reads the <QVEC TYPE="MODULATED" lines (DH, DK, DL each) up to "</CELL>" and lists the
// vectors between two empty lines. count is the number read (a fourth and later ones are not
// kept, with one notice); modulated is true when there is one at least. The end of the file
// before "</CELL>" gives count 0 and false (the listing is the two empty lines); a line that
// cannot be read stops the program after its message.
void GET_MODULATION_VECT(int unit, bool& modulated, int& count);

// One reflection: the indices of the last <INDEX line (H, K, L) before the next <INTENSITY
// line (I, SIGMA), whose values are taken; ok is true then. At the end of the file ok is
// false; a line that cannot be read gives its message and ok false.
void READ_REFLECTION_FROM_FINAL_Y(int unit, int& h, int& k, int& l, float& intensity, float& sigma, bool& ok);

// One reflection of a modulated file: after the next <REFLECTION line, the <INDEX line (H, K,
// L, then the satellite orders M1 to Mn of the n vectors, a missing one counting 0: m is n
// times the order of the highest-numbered vector whose order is not 0, else 0) and the
// <INTENSITY line, as in READ_REFLECTION_FROM_FINAL_Y.
void READ_MOD_REFLECTION_FROM_FINAL_Y(int unit, int& h, int& k, int& l, int& m, float& intensity, float& sigma,
                                      int count, bool& ok);

// The value of the attribute that stands at the front of the working line: name is written
// with its '="' (trailing blanks ignored). The text up to the next double quote is read
// free-format into the value (an empty text or one that holds no number leaves it); the line
// becomes what follows that quote (all that follows the name when there is none),
// left-adjusted and blank-padded to 256 characters. A line that does not begin with the name
// is left as it is, and so is the value.
void GET_REAL_VALUE_FROM_FINAL_Y(std::string_view name, float& value, std::string& line);
void GET_INTEGER_VALUE_FROM_FINAL_Y(std::string_view name, int& value, std::string& line);
