// The structural report from the archive CIF.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Reads ARCHIVE_CIF and writes the structural report in the selected form.
void CREATE_STRUCTURAL_REPORT();
