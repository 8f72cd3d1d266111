// The Niggli reduced cell of the current cell, by the library's reduction (the keyword's
// action) and by the unit's own reduction, and the crystal system suggested by a cell's
// metric.
//
// Niggli reduced cell, crystal system and unique axis from the metric (`GET_CRYSTAL_SYSTEM`,
// `METRIC_UNIQUE_AXIS`).
#pragma once

#include <array>
#include <string>

// Reduces PARAM with the library, keeps the result in NIGGLI and the matrix in
// NIGGLI_MATRIX (PARAM itself is given back unchanged), and prints the Niggli cell, the
// summed deviation of its angles from 90 degrees, the input and Niggli cells and whether the
// input already was the Niggli cell (lengths within 0.01, angles within 0.05), with the
// matrix when it was not. When the library gives up (iteration limit) its message is printed
// between empty lines and NIGGLI and the matrix are left as they were.
void NIGGLI_CELL_ZANF();

// The program's own reduction of PARAM (eight-step form on the tolerance 0.1 square
// angstrom): the Niggli cell into NIGGLI and its crystal-system word into NIGGLI_SYSTEM,
// both printed. At most 1000 passes: a cell that does not reduce within them (a metric
// that is not positive definite) gives one line saying so and changes nothing.
void NIGGLI_CELL_VQ();

// Exchanges the two values.
void CHANGE(float& x, float& y);

// The axis (1 a, 2 b, 3 c) that a tetragonal or hexagonal metric holds unique: the two others
// of one length, at right angles to it and at 90 or 120 degrees to each other (lengths and
// angles within 0.1, strict); c when several fit (a cubic metric), 0 when none.
int METRIC_UNIQUE_AXIS(const std::array<float, 6>& cell);

// The crystal-system word ("cubic", "tetragonal", "orthorhombic", "hexagonal",
// "rhomboedral", "monoclinic" with any axis unique, or "triclinic") that the six parameters
// suggest with fixed tolerances (angles within 0.1 degree of 90 or 120, lengths and angles
// matching within 0.05). Every cell gets a word: a cell whose angles call for a hexagonal
// or rhombohedral metric that its lengths do not have is judged by the later rules.
void GET_CELL_SYM(const std::array<float, 6>& cell, std::string& CELL_SYM);

// GLOBAL_VARIABLES::CRYSTAL_SYSTEM guessed from the cell metric, lengths and angles equal
// within 0.1 (strict both ways), whichever axis is unique: "hexagonal" for two equal axes at
// 120 degrees with the third at right angles, "tetragonal" for two equal axes with every
// angle 90, "monoclinic" for two right angles and one other, "rhomboedral" for the trigonal
// family on rhombohedral axes, "?" when nothing fits.
void GET_CRYSTAL_SYSTEM(const std::array<float, 6>& cell);
