// Diffractometer and data-reduction files.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Global integration statistics of all runs, shown.
void READ_0M_LS_FILE();

// Integration listings of the collection's runs: scans, spot sizes, radiation, run table.
void READ_LS_FILES();

// Reads the .P4P file FILENAME_IN.P4P (or lets the user choose one); CHECK_OK tells
// whether it was read.
void READ_P4P();

// Absorption-correction listing FILENAME_IN.ABS for the import CIF.
void READ_SADABS_FILE();

// Reads the experiment file named with READ_EXP.
void READ_EXP_FILE();
