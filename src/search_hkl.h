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

// Internal agreement in the Laue groups P -3, P -3 1 m, P -3 m 1, P 6/m and P 6/m m m.
void SEARCH_P3P6_SYMMETRY();

// Internal agreement in every Laue group compatible with the cell.
void SEARCH_SYMM_SYMMETRY();

// Lists the equivalents of the requested reflection.
void SEARCH_HKL_EQUIV();

// Multiplicity of the requested reflection in the current group.
void GET_HKL_MULTIPLICITY();

// Lists the reflection-condition rules.
void LIST_EXTI_RULE();

// Merging statistics of the reflections read, per resolution shell.
void CALCUL_GLOBAL_RINT_SHELL(std::string_view mode, std::string_view output, std::string_view option);

// Expected and measured Friedel pairs of an acentric group.
void GET_FRIEDEL_PAIRS_NUMBER();
