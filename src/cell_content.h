// The cell content as it follows the model: the species and their numbers in the cell from the
// atoms and the group, and what is made of the content with Z and the cell (the formula unit,
// its weight, the density). One place for these dependencies, so that a keyword that changes
// the group, the cell or Z leaves no panel, writer or CIF item with the figures of the model
// before it.
#pragma once

namespace CELL_CONTENT {

// The content and Z times `times` (a cell of |det| times the volume, or back), counts that are
// whole staying whole, with the content text of the panels when there is one.
void scale(float times);

// After every keyword (before the output CIF follows the model):
// - a content that is the atoms' (what their sites make in the group) follows the atoms and
//   the group when they have changed since the last keyword (a typed SPGR), unless the atoms
//   are left in an old cell; a content given apart from the atoms (CONT, SFAC/UNIT, CHEM, a
//   file's formula that is not its sites') stays as given;
// - once the formula unit has been worked out, its formula and weight follow the content and
//   Z (STO = NUMBER / Z unless the content came from a formula), and the density follows them
//   and the cell volume; the CIF items of those figures are written again with ACTA. Figures
//   that the keyword made itself (a content keyword, a read) stand as it made them.
// Quiet: nothing printed.
void follow_model();

}  // namespace CELL_CONTENT
