// Intensity statistics of the reflection list, and the merging factors of its resolution shells.
//
// Intensity statistics, and the Rmerge, Rmeas and Rpim of a shell (`rmerge.cpp`).
#pragma once

#include "src/mirvante_mod.h"

// Counts of the reflections held by F2/sigma level (cumulative, 10 down to 1, below 1, and
// F2 below 0.0001) and by tenth of the largest F2 (ranges, then cumulative shares), each
// with its percentage of N_REF; an empty list shows counts 0 and 0.000 %. Changes nothing.
// (Code: stat_data/isig.cpp.)
void TEST_RATIO_I_SIG();

// Rmerge, Rmeas and Rpim (percent) of the reflections whose ISHELL_HKL is `shell`, their
// equivalents (Friedel opposites too unless the group is acentric) taken within 0.2 degree of
// theta from any shell; absent reflections open no group. Without a space group it returns at
// once; without FILE, CELL or WAVE it writes the refusal between empty lines; in these cases
// the results keep their values. Theta is computed when THETA_HKL_COMPUTED is not set. A list
// that stands neither in increasing nor in decreasing theta is sorted by increasing theta for
// good, every reflection array moving with it (HKL_SORTED_BY_THETA then set); a list in
// decreasing theta is used as it stands. (Code: stat_data/rmerge.cpp.)
void CALCUL_RMERGE(int shell, float& rmerge, float& rmeas, float& rpim);

// While one object lives (the innermost of nested ones), the shell numbers stand and only
// CALCUL_RMERGE may re-order the list: its calls then check the theta order once and find the
// reflections of each shell from one index (the per-shell calls of one shell table). The classes of equivalents are kept
// from call to call in any case, with a copy of the indices they were built from.
class RmergeShellRun {
public:
    RmergeShellRun();
    ~RmergeShellRun();
    RmergeShellRun(const RmergeShellRun&) = delete;
    RmergeShellRun& operator=(const RmergeShellRun&) = delete;

private:
    void* previous_;  // the run of an enclosing object, again in force after this one
};

// The resolution-shell tables (code: stat_data/stat_data.cpp). Each puts every reflection into a shell,
// writing its number into ISHELL_HKL, and prints count, share of N_REF, <F2>, F2_min, F2_max
// and <F2/sig> of every shell that holds reflections and, with a space group, Rmerge, Rmeas and
// Rpim of CALCUL_RMERGE (whose first call may sort the list by theta for good, every
// reflection array moving with it).
// - sin(theta)/lambda: 15 shells of 0.1 up to 1.5 (a limit value goes up; 1.5 or more: shell 0).
// - theta: below 5, 5-10, ..., 45-50, 50-60, 60 and more (12 shells).
// - d: a table of ten shells of equal width between the smallest and the largest d (a limit
//   value goes down), then a table of ten runs of the list as it stands, of a tenth each;
//   ISHELL_HKL ends with the runs. Each d range shown is the smallest and the largest d of the
//   shell in that table.
// The sums stay in SHELL_STATS (src/mirvante_mod.h) until the next run of the same table.
void STAT_REPARTITION_SINTHETA_LAMBDA();
void STAT_REPARTITION_THETA();
void STAT_REPARTITION_D_HKL();
// The sin(theta)/lambda table, then with a wavelength the theta and the d tables, as the three
// calls above one after the other make them (a long list has them worked out side by side).
void STAT_REPARTITION_TABLES();
// One reflection into shell k of a table's sums (count, sums of F2 and F2/sigma, extremes).
void STATISTIC_SHELL(int k, float f2, float sig_f2, GLOBAL_VARIABLES::ShellTableSums& sums);
// The same for shell s of the d table, with its d range (D_SHELL_MIN, D_SHELL_MAX).
void STATISTIC_D_SHELL(int s, float d, float f2, float sig_f2);
// "   ---- E and E2 statistics: " and an empty line; then, with every negative F2 taken as 0
// where it is used (the list keeps the intensities as read), E of every reflection is |F| over
// the root of the mean F2 of its shell (20 equal shells in 1/d^2; E = 0 in a shell whose mean is 0), and
// the means of E^2, |E| and |E^2-1| are printed with the centric or acentric verdict. An empty
// list shows the title only. (Code: stat_data/e2.cpp.)
void STATISTICS_ON_E2();
