// Systematic absences, reflection lookup, Laue-symmetry searches and internal agreement.
//
// Absences, reflection lookup, Laue-symmetry searches, merging; the tetragonal-axis search, which
// leaves the cell of its last setting with the model on its axes (atoms, tensors and OMIT cards as
// after MAT, the group given carried with them, `symm_tetra.cpp`).
#pragma once

#include <string_view>

// The extinction-rule search: the criteria, then one table line for each of the 35
// reflection-condition rules, possible extinctions marked "<<<", rules whose zone holds no
// violating reflection marked "???". Without a reflection file only the FILE message between
// two empty lines. (Code: search_hkl/exti.cpp, as the two routines below.)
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

// Reflections of the reflection-condition class chosen with FIND_HKL_LIST (rule n: its
// violating reflections, -n: those that obey it): count, Rint, means, and on request the
// listing (every HKL_OUT_STEP-th, a step below 1 counting as 1), the class file and the file
// of all other reflections, each named after the reflection file (its whole name when it has
// no extension), opened here and closed before the call returns. (Code: search_hkl/lists.cpp,
// as SEARCH_HKL_F2, CALCUL_RINT and LIST_EXTI_RULE.)
void SEARCH_HKL_LIST();

// Rint of the reflections marked in HKL_SEARCH_OK about F2_MEAN, in percent, into LAST_RINT:
// 100 sum|F2 - F2_MEAN| / sum F2 (the IEEE quotient when the sum is 0).
void CALCUL_RINT();

// Counts the reflections that the current group allows, with those at 2 and 3 sigma among
// them (N_REF_ISIG_2, N_REF_ISIG_3 are recounted), and prints the counts; percentages are of
// the whole list. (Code: search_hkl/numref.cpp.)
void GET_NUMREF_SPG();

// Lists positive, negative or absent reflections ("POS", "NEG", "ABSENT"); only "ABSENT"
// needs a space group. With the mode's WRITE option its own file (the reflection file's name
// without extension and "_POS.hkl", "_NEG.hkl" or "_ABSENT.hkl") is written and closed here.
void SEARCH_HKL_F2(std::string_view kind);

// Lists the reflections of the FIND_HKL request (an index triple, with EQUIV its equivalents
// in the current group, with FRIEDEL the opposites too; or an index pattern, the letters h, k, l
// in their own places standing for any value), marks them in HKL_SEARCH_OK and gives their
// Rint and means. A pattern place that reads as no integer, or a pattern without a letter,
// matches nothing and leaves REQUESTED_HKL as it was. (Code: search_hkl/find.cpp, as
// SEARCH_HKL_EQUIV and GET_HKL_MULTIPLICITY.)
void SEARCH_HKL();

// Which angle of a pseudo-orthorhombic cell is the monoclinic one, by the Rint of the list in
// the monoclinic groups with the twofold axis along a, b and c. SPG is given back as it was.
// (Code: search_hkl/symm_mono.cpp.)
void SEARCH_MONOCLINIC_ANGLE();

// Which axis of a pseudo-cubic cell is the fourfold one: the space-group search and the Rint
// in the settings abc, cab and bca (the cell and the reflection file permuted once and twice);
// the program is left in setting bca, the named setting's file copied to base + "_abc.hkl",
// "_cab.hkl" or "_bca.hkl". The model follows the cell to bca as after MAT (atoms, tensors, OMIT
// cards, and a group given carried with them, the groups tested being only reported); without a
// group given SPG is the last setting's proposal, left off the reflections and said where the cell
// left cannot hold it. (Code: search_hkl/symm_tetra.cpp.)
void SEARCH_TETRAGONAL_AXIS();

// Merging statistics of the reflections read in the current group: R_int, wR_int, Rsigma,
// the valid independent reflections, the completeness and, with the mode "merge", the merged
// file (named beside the reflection file: its last component up to the first "." with
// "_merge.hkl"; the indices of each group's first reflection, negated when Friedel opposites
// are equivalent). The modes "mono", "P3P6" and "SYMM" only leave RINT_RESULT and
// RSIGMA_RESULT. A merged file that cannot be written is reported and no success line
// printed. False, after the refusal is said, when no group, reflection file, cell or
// wavelength is given and nothing is merged. (Code: search_hkl/rint.cpp, search_hkl/group.cpp,
// search_hkl/merge.cpp.)
bool CALCUL_GLOBAL_RINT(std::string_view mode, std::string_view output, std::string_view option);

// The completeness of the first nref reflections against the valid count (output word of 6
// characters: the short form). An acentric group expects a reflection and its Friedel mate
// apart, a centric reflection once. (Code: search_hkl/completeness.cpp.)
void CALCUL_COMPLETUDE(int nref, int valid, std::string_view out);
// The same up to a theta limit, handing back the completeness and the expected count.
void CALCUL_COMPLETUDE_SHELL(int nref, int valid, std::string_view out, float& COMPLETNESS, float theta_limit,
                             int& EXP_NUM_REF);

// The stand-alone merge: groups of two or more equivalents written with the indices of their
// first reflection (no caller). (Code: search_hkl/merge.cpp.)
void CALCUL_MERGE_HKL();

// Groups of equivalents and those whose first reflection has I > 2 sigma (Friedel opposites
// equivalent when FRIEDEL). (Code: search_hkl/friedel.cpp.)
void GET_N_OK(int& N_OK, int& N_OK_2, bool FRIEDEL);
// Measurements beyond the first of each group without Friedel's law (no caller).
void GET_N_BIJVOET(int& N_OK, int& N_OK_2);

// Internal agreement in the Laue groups P -3, P -3 1 m, P -3 m 1, P 6/m and P 6/m m m of a
// trigonal or hexagonal cell, and the groups that agree. SPG is given back as it was. False,
// after the refusal is said, when the search cannot run (no reflection file, cell or
// wavelength, a cell neither trigonal nor hexagonal, or one whose unique axis is not c).
// (Code: search_hkl/symm_p3p6.cpp.)
bool SEARCH_P3P6_SYMMETRY();

// The Laue group of the list by internal agreement: the candidates of the cell's crystal
// system (all 14 with ALL or a lower-case system text) and the possible ones. SPG is given
// back as it was. (Code: search_hkl/symm.cpp.)
void SEARCH_SYMM_SYMMETRY();

// Lists the distinct equivalents h R of the requested reflection over the operators of SPG.
void SEARCH_HKL_EQUIV();

// Multiplicity of the requested reflection in the current group, Friedel opposites counted.
void GET_HKL_MULTIPLICITY();

// Lists the 35 reflection-condition rules with their numbers.
void LIST_EXTI_RULE();

// Merging statistics of the reflections read in RINT_SHELL_NB cumulative shells of
// sin(theta)/lambda, with the table; a count below 1 gives the overall statistics. False when
// refused (a keyword it needs is missing), as CALCUL_GLOBAL_RINT.
bool CALCUL_GLOBAL_RINT_SHELL(std::string_view mode, std::string_view output, std::string_view option);

// Expected and measured Friedel pairs of an acentric group (a centric reflection has none).
// False when refused (no group, reflection file, cell or wavelength, a centric group, a group
// off the indices): said, nothing counted.
bool GET_FRIEDEL_PAIRS_NUMBER();

// The Rmerge of one shell (CALCUL_RMERGE, RmergeShellRun) is in src/stat_data.h.
