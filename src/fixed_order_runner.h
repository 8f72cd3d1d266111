// The fixed-order keyword runner: after a command file chosen at the start menu has been
// read (its keywords only recorded), every recorded action runs once, in one fixed order,
// whatever the order of the lines in the file. No flag is cleared: running it twice runs
// every recorded action twice.
//
// Recorded keyword actions run in a fixed order.
#pragma once

// Runs the recorded actions. Returns at the end, or as soon as a formula holds an unknown
// species; a SHELX file with mismatched SFAC and UNIT entries ends the program.
void RUN_KEYWORDS();

namespace FIXED_ORDER_RUNNER {

// The current matrix keeps lengths and volumes: its determinant is +1 or -1 within 0.001.
// Only such a matrix has its coordinate matrix shown when there are no atoms; the atoms
// themselves follow a matrix of determinant 1 alone (MODEL_MATRIX::carries_coordinates).
bool keeps_volume(float determinant);

}  // namespace FIXED_ORDER_RUNNER
