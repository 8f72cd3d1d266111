// Refinement input from a structure solution.
#pragma once

// Writes "job.ins" (or the sample ID and ".ins") for a SHELXL refinement from the solution
// "import.res" or a chosen "import*.res" (cards, symmetry, species, atoms) and the cell with
// its uncertainties from "struct.cif", with the usual refinement cards, and copies the
// solution's reflection file to "job.hkl".
void CREATE_INS_FROM_SOLVE();
