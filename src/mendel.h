// Periodic-table listings.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Prints the data of the elements given with MENDEL.
void WRITE_ATOMIC_FEATURES();

// Lists one kind of element data for all elements.
void WRITE_DATA(std::string_view kind);

// found: the species (its first 8 characters, upper-cased, trailing blanks ignored) is the
// symbol of an element of ATOME_MODULE::ATOM, slots 1 to 201 except slot 102 (so "NO" is
// never taken for an element); a blank species or a blank slot never matches. The caller has
// the symbols filled (ATOMIC_DATA::DEFINITION_ATOMIC_LABEL) beforehand.
void VERIF_ATOMIC_SPECIES(std::string_view species, bool& found);

// Shannon radii of the ions named with SHAN.
void WRITE_SHANNON_LINES();

// The magnetic-ion tables.
void WRITE_MAG_LINES();
