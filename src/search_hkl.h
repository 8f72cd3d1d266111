// Systematic absences, reflection lookup, Laue-symmetry searches and internal agreement.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// The extinction-rule search: the criteria, then one table line for each of the 35
// reflection-condition rules, possible extinctions marked "<<<", rules whose zone holds no
// violating reflection marked "???". Without a reflection file only the FILE message between
// two empty lines. (Code: search_hkl_exti.cpp, as the two routines below.)
void SEARCH_EXTI();

// Tests reflection-condition rule |n| (1..35) on the whole list: counts and F2 sums of the
// taken zone reflections that obey (N_EVEN, SUM_F2_EVEN) and violate it (N_ODD, SUM_F2_ODD),
// in list order; HKL_SEARCH_OK marks the violating class for n > 0, the obeying class for
// n < 0, and is false everywhere else. Unless HKL_SEARCH_ALL, only reflections with
// F2 >= 0.01 and F2 >= I_SIG * SIG_F2 are taken. Any other n: zeros and no marks. Arrays
// that do not exist count as an empty list.
void SEARCH_HKL_EXTI(int n);

// The table line of rule n from the counts and sums of the last rule test; sets MEAN_F2_EVEN,
// MEAN_F2_ODD and RATIO_ODD_EVEN where their counts allow.
void WRITE_HKL_EXTI(int n, std::string_view rule_text);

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

// Merging statistics of the reflections read in the current group: R_int, wR_int, Rsigma,
// the valid independent reflections, the completeness and, with the mode "merge", the merged
// file (named beside the reflection file: its last component up to the first "." with
// "_merge.hkl"; the indices of each group's first reflection, negated when Friedel opposites
// are equivalent). The modes "mono", "P3P6" and "SYMM" only leave RINT_RESULT and
// RSIGMA_RESULT. A merged file that cannot be written is reported and no success line
// printed. (Code: search_hkl_rint.cpp, search_hkl_group.cpp, search_hkl_merge.cpp.)
void CALCUL_GLOBAL_RINT(std::string_view mode, std::string_view output, std::string_view option);

// The completeness of the first nref reflections against the valid count (output word of 6
// characters: the short form). An acentric group expects a reflection and its Friedel mate
// apart, a centric reflection once. (Code: search_hkl_completeness.cpp.)
void CALCUL_COMPLETUDE(int nref, int valid, std::string_view out);
// The same up to a theta limit, handing back the completeness and the expected count.
void CALCUL_COMPLETUDE_SHELL(int nref, int valid, std::string_view out, float& COMPLETNESS, float theta_limit,
                             int& EXP_NUM_REF);

// The stand-alone merge: groups of two or more equivalents written with the indices of their
// first reflection (no caller). (Code: search_hkl_merge.cpp.)
void CALCUL_MERGE_HKL();

// Groups of equivalents and those whose first reflection has I > 2 sigma (Friedel opposites
// equivalent when FRIEDEL). (Code: search_hkl_friedel.cpp.)
void GET_N_OK(int& N_OK, int& N_OK_2, bool FRIEDEL);
// Measurements beyond the first of each group without Friedel's law (no caller).
void GET_N_BIJVOET(int& N_OK, int& N_OK_2);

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

// Merging statistics of the reflections read in RINT_SHELL_NB cumulative shells of
// sin(theta)/lambda, with the table; a count below 1 gives the overall statistics.
void CALCUL_GLOBAL_RINT_SHELL(std::string_view mode, std::string_view output, std::string_view option);

// Expected and measured Friedel pairs of an acentric group (a centric reflection has none).
void GET_FRIEDEL_PAIRS_NUMBER();
