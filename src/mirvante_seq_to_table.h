// The tables of a sequential Rietveld refinement: the ".SEQ" file named in FILENAME_IN turned
// into a column table of the refined parameters against the external parameter.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Reads the ".SEQ" file of FILENAME_IN and writes its column table; ends the program itself
// only when the file announces 10 or more phases.
void SEQ_TABLES();
