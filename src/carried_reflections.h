// The loaded reflections carried to new axes: the one road by which MAT and the setting
// keywords (RHOMB_HEX, HEX_RHOMB) take the current reflection file with the cell, at the prompt
// and in a command file run in the fixed order, so that every reflection keyword after them
// works on indices of the cell in use.
//
// The loaded reflections carried to new axes: the reflection file re-indexed by the current matrix
// becomes the current one and is read again, the one road of MAT and of the setting keywords
// RHOMB_HEX and HEX_RHOMB, at the prompt and in the fixed-order run.
#pragma once

namespace CARRIED_REFLECTIONS {

// The current matrix applied to the reflection file (TRANSF_HKL_FILE), whose transformed file
// then is the current reflection file: a SHELX file whose reflections have not been read, nor
// their angles or merging statistics computed (read_transformed_file). A transformation that
// wrote nothing leaves the current list as it was: the name kept from an earlier
// transformation is another list's file, or none. A matrix that updates nothing (NO_UPDATE)
// leaves the cell and the group on the old axes, so the list stays the one on those axes too
// (as the command file of the start menu leaves it): the new file is only written, since its
// indices fit neither, and that is said. True when the file was written and became the
// current one.
bool transform_reflection_file();

// The transformed file read with its listing, once the group of the new axes is known: the
// listing merges in it.
void read_transformed_file();

// With a reflection file loaded, the two in turn by the matrix MAT (its whole-number test made
// first, for the file is re-indexed whole or split by it): the reflections on the axes the
// cell has gone to.
void carry_loaded_reflections();

}  // namespace CARRIED_REFLECTIONS
