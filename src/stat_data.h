// Intensity statistics of the reflection list.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else, apart from what its comment says it keeps doing.
#pragma once

// Counts of the reflections held by F2/sigma level (cumulative, 10 down to 1, below 1, and
// F2 below 0.0001) and by tenth of the largest F2 (ranges, then cumulative shares), each
// with its percentage of N_REF; an empty list shows counts 0 and 0.000 %. Changes nothing.
// (Code: stat_data_isig.cpp.)
void TEST_RATIO_I_SIG();
// Statistics of the reflections held in shells of sin(theta)/lambda, theta or d (count, mean
// F2, F2 extremes, mean F2/sigma) and, with a space group, merging R factors per shell (the
// merging step sorts the list by increasing theta unless HKL_SORTED_BY_THETA says it is).
void STAT_REPARTITION_SINTHETA_LAMBDA();
void STAT_REPARTITION_THETA();
void STAT_REPARTITION_D_HKL();
// "   ---- E and E2 statistics: " and an empty line; then every negative F2 of the list
// becomes 0 for good (later steps rely on it), E of every reflection is |F| over the root of
// the mean F2 of its shell (20 equal shells in 1/d^2; E = 0 in a shell whose mean is 0), and
// the means of E^2, |E| and |E^2-1| are printed with the centric or acentric verdict. An empty
// list shows the title only. (Code: stat_data_e2.cpp.)
void STATISTICS_ON_E2();
