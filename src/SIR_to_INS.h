// Refinement input from a structure solution.
//
// Refinement input from a structure solution.
#pragma once

// Writes "job.ins" (or the sample ID and ".ins") for a SHELXL refinement from the solution
// "import.res" or a chosen "import*.res" (cards, symmetry, species, atoms) and the cell with
// its uncertainties from "struct.cif", with the usual refinement cards, and copies the
// solution's reflection file to "job.hkl". False when no file could be written because a file
// it reads is missing or refused (or the file could not be written); true when it was written
// or the user left the choice of a solution.
bool CREATE_INS_FROM_SOLVE();
