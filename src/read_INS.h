// Structure input from SHELX instruction and result files. The rebuild of the library cell,
// CREATE_CELL_OBJECT, is in src/mirvante_mod.h beside the cell it rebuilds.
//
// SHELX instruction and result files: reader, line store, SFAC numbers, the ABIN, 511, WGHT, HFIX
// and NO_H edits (`editors.cpp`); the SHELXL listing and its split-atom file (`listing*.cpp`), tidy
// output, crystal faces, water hydrogens, charge-flipping input, whose group becomes the model's as
// a typed one does (the CELL line these two share, in their form or a SHELX card's:
// `take_cell_line` in `services.cpp`); the species, SFAC and UNIT cards and atom card of every
// instruction file written from the model, CREATE_INS and the files of a new setting alike, a typed
// ion of a form factor of its own on a long-form SFAC card (`INS_SPECIES`, `INS_CONTENT_CARDS`,
// `INS_ATOM_SITE`, `INS_ISO_ATOM_CARD`, `INS_WRITTEN_U`, `line_store.cpp`).
#pragma once

#include "src/read_INS/services.h"
