// Information on the current space group.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Prints the information of the current space group.
void SPACE_GROUP_INFO();
