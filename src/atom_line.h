// The number readers of atom and data-keyword lines: one finite real item, a coordinate word
// that may be a fraction, and the coordinates of an atom line with the isotropic value and
// the occupancy that may follow them. The ATOM keyword of the data-keyword interpreter and the
// reader of the structure-tidying program's output read their atom lines with them.
//
// The number readers of atom and data-keyword lines: one finite real item, coordinates written as
// numbers or fractions with the isotropic value and occupancy after them (`GET_ATOM_COORD`), for
// the ATOM keyword and the tidying program's output.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ATOM_LINE {

// A number typed in one field of a keyword line is read whole: the field, its end blanks aside, is
// one number as the free-format reader reads it, and nothing else. Files keep the free-format rule,
// under which a comma separates items; in a typed field a comma is a decimal comma ("5,43" would be
// read 5), so it, a word, a second item, a "/", a quote or a repeat count give no number. The
// value may be an infinity or NaN (a caller that takes only finite values says so itself). False,
// the value unchanged, when the field holds no number whole.
bool typed_number(std::string_view text, double& value);
bool typed_number(std::string_view text, float& value);
bool typed_number(std::string_view text, int& value);

// One finite number typed in the field, read whole (typed_number); the read status in IER (0, or 1
// for a field that holds no number whole). False when it holds none or no finite one.
bool read_real_item(std::string_view text, float& value);

// A coordinate typed in one field of a keyword line: a number read whole (read_real_item), a
// fraction of the table below (with or without "-", at its tabulated value), or any other p/q with
// p and q numbers read whole and q not zero. False, the value unchanged, otherwise.
bool coordinate_word(std::string_view word, float& value);

// The coordinates written at the start of a line of a file, then an isotropic value and an
// occupancy when exactly one or two columns follow in the next 32 characters (one column:
// the occupancy is 1.0; a column that is no finite number leaves its value). Returns 0, or the
// axis (1 to 3) of the first word that is not a coordinate; the axes before it are stored.
int read_atom_coord(std::string& line, std::array<float, 3>& xyz, float& biso, float& occ_perc);

}  // namespace ATOM_LINE

// Reads the coordinates of atom NB_ATOM from the start of LINE (the part of an atom line after
// the label and the type) into ATOM_COORD(NB_ATOM): each of the three words is a number, a
// fraction of the table 1/2, 1/3, 2/3, 1/4, 3/4, 1/6, 5/6, 1/8, 3/8, 5/8, 7/8 (with or without
// "-", at its tabulated value), or any other p/q with q not zero. When one or two columns
// follow within the next 32 characters they are read as ATOM_BISO(NB_ATOM) and
// ATOM_OCC_PERC(NB_ATOM) (one column: the occupancy becomes 1.0; an unreadable column, or one
// that is no finite number, leaves its value). LINE is consumed word by word. Returns 0, or the
// axis (1 to 3) of the first word that is not a coordinate (the axes before it are stored),
// or -1 when NB_ATOM is not a slot of the atom arrays (nothing read).
int GET_ATOM_COORD(std::string& LINE);
