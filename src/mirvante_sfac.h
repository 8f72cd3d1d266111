// Structure factors, reflection generation and the simulated powder pattern.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Structure factors of the reflections given with SF_HKL.
void CALCUL_SFAC_HKL();

// Generates the reflection list of the current cell and group (and the pattern with PDP).
void GENERATE_HKL();

// The reflections with the largest d values in the recorded range.
void GENERATE_HKL_DMAX();

// The most intense calculated reflections of the current structure.
void OUTPUT_FC_MAX();
