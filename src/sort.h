// Reflection-file reading, sorting and shells.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Reads the reflection file named by HKL_FILE into the reflection arrays and sorts it
// (task "sort") or splits it into shells ("shell").
void READ_AND_SORT_HKL(std::string_view task, std::string_view output);
