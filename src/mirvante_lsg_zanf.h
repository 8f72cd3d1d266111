// Space-group lists and tests, and the star of a propagation vector.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Lists the space groups selected by LIST_SG.
void LIST_SPACE_GROUPS();

// Star of the recorded propagation vector.
void STAR_K_ZANF();

// Star of the propagation vector by the rotational parts of the current operators.
void STAR_K_VQ();

// Lists the 14 Laue classes with their crystal systems.
void LIST_LAUE_CLASS();

// Makes the centrosymmetric group of the Laue class (5 characters) the current group.
void CREATE_CENTRIC_SG(std::string_view laue_class);
