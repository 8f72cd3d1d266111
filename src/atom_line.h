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

// One finite number read free-format from the text (its first item), the read status in IER;
// false when it holds none, a null item, a "/" before it, or something that is not a number.
bool read_real_item(std::string_view text, float& value);

// The coordinates written at the start of the line, then an isotropic value and an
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
