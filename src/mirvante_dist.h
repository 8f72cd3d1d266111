// Distances, difference vectors and connectivity.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Prints the recorded distance requests.
void CALCUL_DISTANCES();

// Prints the recorded difference-vector requests.
void CALCUL_DIFFERENCES();

// Prints the connectivity around the recorded atoms.
void CALCUL_CONNECTIVITY_ATOM();

// Copies the recorded fragment to a new starting atom and prints it with its restraints.
void CALCUL_CLONE();
