// Systematic absences, reflection lookup, Laue-symmetry searches and internal agreement.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Extinction rules of the reflections read.
void SEARCH_EXTI();

// Reflections of the class chosen with FIND_HKL_LIST.
void SEARCH_HKL_LIST();

// Counts the reflections that agree with the current group.
void GET_NUMREF_SPG();

// Lists positive, negative or absent reflections ("POS", "NEG", "ABSENT").
void SEARCH_HKL_F2(std::string_view kind);

// Finds the requested reflections.
void SEARCH_HKL();

// Tests the monoclinic settings by internal agreement.
void SEARCH_MONOCLINIC_ANGLE();

// Tests the pseudo-tetragonal axes by internal agreement.
void SEARCH_TETRAGONAL_AXIS();

// Merging statistics of the reflections read.
void CALCUL_GLOBAL_RINT(std::string_view mode, std::string_view output, std::string_view option);
