// Periodic-table listings.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string>
#include <string_view>

// Prints the data of the elements given with MENDEL.
void WRITE_ATOMIC_FEATURES();

// Lists one kind of element data for the elements 1 to 96, and writes its plot files when the
// keyword asked for them, each shown in the plotting program when it is installed. Kinds, as
// written (case included, trailing blanks ignored): "neutrons"; "neutrons_RE_ALL" and
// "neutrons_RE" (the selected rare-earth nuclide: one three-pattern file, or three files;
// nothing when no nuclide was ever selected); "xrays"; the properties "radius",
// "covalent_radius", "vdw_radius", "volume", "density", "weight" and "electr_config". Every
// call first makes the plot arrays anew (100 points), fills the element tables not filled since
// the last reset of the defaults, and fills the library element table; another word then does
// nothing more. A plot file that cannot be written is told ("  >> <name> cannot be written !"),
// left out and not shown; the rest goes on.
void WRITE_DATA(std::string_view kind);

// found: the species (its first 8 characters, upper-cased, trailing blanks ignored) is the
// symbol of an element of ATOME_MODULE::ATOM, slots 1 to 201 except slot 102 (so "NO" is
// never taken for an element); a blank species or a blank slot never matches. The caller has
// the symbols filled (ATOMIC_DATA::DEFINITION_ATOMIC_LABEL) beforehand.
void VERIF_ATOMIC_SPECIES(std::string_view species, bool& found);

// SYMB_CAR: the first 4 characters of the text, trailing blanks dropped, case kept. found: the
// upper-cased SYMB_CAR is the symbol of one of the slots 1 to 201 of ATOME_MODULE::ATOM; a
// blank text, like a slot without a symbol, never matches. The caller has the symbols filled.
void VERIF_ATOMIC_SYMBOL(std::string_view text, std::string& SYMB_CAR, bool& found);

// found: the text reads (free format, status in IER) as an atomic number of 1 to 98, or 201
// for deuterium; the text is then replaced by that element's symbol (upper case, "D" for
// 201). ATOM_NUMBER gets the number read, or -999 for 99 to 200 and above 201; it is left
// alone when the text is no integer. The caller has the symbols filled.
void VERIF_ATOMIC_NUMBER(std::string& text, int& ATOM_NUMBER, bool& found);

// Shannon radii of the ions named with SHAN.
void WRITE_SHANNON_LINES();

// The magnetic-ion tables.
void WRITE_MAG_LINES();
