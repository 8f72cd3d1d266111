// Periodic-table listings and the element checks.
//
// Periodic-table listings: the element checks (`mendel.cpp`); `WRITE_DATA`, the element data
// listings of H to Cm with their plot files (written through `src/plot_files`; the entry steps and
// plot steps in `data.cpp` with the part header `data.h`; `data_neutrons.cpp` with the rare-earth
// nuclides, `data_xrays.cpp`, `data_atomic.cpp`); MENDEL's driver and element blocks
// (`features.cpp`), its X-ray factor blocks and form-factor plot (`xray_factors.cpp`), the MAG and
// SHAN listings (`mag_shannon.cpp`, with the Shannon table-filled flag in `listing_state.h`).
#pragma once

#include <string>
#include <string_view>

// MENDEL: for each recorded label in order (an element symbol, an ion such as FE3+, or an
// atomic number 1-98 or 201), a heading of the label as typed, then the library block, the
// PLATON block, the own-table block and, with the X-ray switch, the two X-ray blocks of the
// element. A number above 98 (not 201) or a label that names no element ends the listing with
// its message. Fills the element tables not yet filled and the library tables every time.
void WRITE_ATOMIC_FEATURES();

// The blocks of one element symbol (any case, trailing blanks ignored), chosen by the MENDEL
// switches. The library block says so when the symbol has no record there; the PLATON and
// own-table blocks print nothing beyond their headings (PLATON) or nothing at all (own table)
// for a symbol outside the element table.
void WRITE_ATOMIC_FEATURES_FROM_ZANF(std::string_view SYMB_CAR);
void WRITE_ATOMIC_FEATURES_FROM_PLATON(std::string_view SYMB_CAR);
void WRITE_ATOMIC_FEATURES_FROM_ATOME_MODULE(std::string_view SYMB_CAR);

// The X-ray form-factor block and the f'/f'' block of a label matched whole (case and
// trailing blanks ignored) against the library tables, or their not-tabulated lines. With the
// MENDEL plot switch a found form factor is also written as "<LABEL>_X_scat_fact_versus_stl.pgf"
// (76 points) and shown in the plotting program, or the not-installed warning is printed.
// The library tables must be filled.
void WRITE_X_RAYS_SCATT_FACTORS(std::string_view SYMB_CAR);
void WRITE_X_RAYS_ANOMALOUS_FACTORS(std::string_view SYMB_CAR);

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

// The text with every "+", "-" and digit 1-9 removed, closed up to the left and blank-filled
// to its length ("FE3+" gives "FE  "; the digit 0 stays: "SN10" gives "SN0 ").
void VERIF2_ATOMIC_SYMBOL(std::string& text);

// The display form of a symbol, 4 characters: the first character upper-cased, the rest
// lower-cased ("CU+2" gives "Cu+2", "FE" "Fe  ", "59" "59  ", a blank text 4 blanks).
std::string SYMBOL_TO_WRITE(std::string_view symbol);

// SHAN: the rows of the Shannon table whose ion label begins with each recorded label
// (upper-cased, trailing blanks dropped), label after label under one header, an empty line
// after each label's rows. Fills the table on first use after the defaults.
void WRITE_SHANNON_LINES();

// MAG: the rows of the 3d and the 4f magnetic-ion tables whose ion label begins with the
// recorded label (case ignored; a blank label lists both tables whole), each table under its
// header; a hint when no row matches. Fills the tables on first use after the defaults.
void WRITE_MAG_LINES();
