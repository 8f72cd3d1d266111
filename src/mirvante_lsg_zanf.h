// Space-group lists and tests, and the star of a propagation vector.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Lists the space groups selected by LIST_SG.
void LIST_SPACE_GROUPS();

// Star of the recorded propagation vector.
void STAR_K_ZANF();
