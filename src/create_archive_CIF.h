// The archive CIF builder.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Reads the CIFs listed in INPUT_CIF_FILE and writes the archive CIF of the structure.
void READ_CIF_AND_CREATE_ARCHIVE();
