// Diffractometer and data-reduction files.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Global integration statistics of all runs, shown.
void READ_0M_LS_FILE();

// Integration listings of the collection's runs: scans, spot sizes, radiation, run table.
void READ_LS_FILES();

// Reads the .P4P file FILENAME_IN.P4P (or lets the user choose one of the current folder's);
// READ_OK (CHECK_OK) tells whether it gave the cell. Rebuilds the library cell and marks
// the cell known whenever a file was read. In src/read_CELL/p4p.cpp.
void READ_P4P();

// Reads the tags of the P4P file FILENAME_IN.P4P up to its reflection section; READ_OK is
// true only when a CELL line gave the six cell parameters.
void READ_P4P_FILE();

// Absorption-correction listing FILENAME_IN.ABS for the import CIF.
void READ_SADABS_FILE();

// Reads the experiment file named with READ_EXP.
void READ_EXP_FILE();
