// Reflection-file reading, sorting and shells.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Reads the reflection file named by HKL_FILE into the reflection arrays and sorts it
// (task "sort") or splits it into shells ("shell").
void READ_AND_SORT_HKL(std::string_view task, std::string_view output);

// Reads the HKLF 5 reflection file named with READ_HKLF5 into the reflection arrays.
void READ_HKLF5_FILE();

// Reads the Fo/Fc file named with READ_FCF into the (allocated) reflection arrays: R1, wR2
// and goodness of fit with the weights of the matching result file, analyses and files.
void READ_FCF_FILE();

// Writes the differences of the two reflection files named with HKL_DIFF to "HKL_diff.hkl".
void HKL_DIFF_ROUTINE();

// Lists the most intense reflections of the loaded data.
void LIST_HKL_MAX();
