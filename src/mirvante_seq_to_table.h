// The tables of a sequential Rietveld refinement: the ".SEQ" file named in FILENAME_IN turned
// into a column table of the refined parameters against the external parameter.
//
// Sequential-refinement tables from ".SEQ".
#pragma once

// Reads the ".SEQ" file of FILENAME_IN.SEQ and writes its column table to
// FILENAME_OUT.SEQ_TABLE. A file that announces 10 or more phases, gives no NPHASE line,
// counts or blocks that do not fit it, or a table of more than 2,000,000 cells gets a message
// and no table; the caller goes on. True when the table was written.
bool SEQ_TABLES();
