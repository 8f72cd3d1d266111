// The Niggli reduction of the current cell.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Prints the Niggli cell of the current cell.
void NIGGLI_CELL_ZANF();
