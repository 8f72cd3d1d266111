// Refinement input from a structure solution.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Builds a SHELXL input file from the result file of a structure-solution program.
void CREATE_INS_FROM_SOLVE();
