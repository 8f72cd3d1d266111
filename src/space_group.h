// Information on the current space group.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Prints the information of the current space group.
void SPACE_GROUP_INFO();

// Site information of the atoms (mode "pcr", "pcr_mag" or empty) and the generated orbit
// atoms (NB_ATOM_ORBIT).
void GET_SITE_INFO(std::string_view mode);
