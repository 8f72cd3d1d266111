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
