// Rounding of reals to 32-bit integers. A C++ conversion out of range is undefined
// behaviour; these saturate instead: values above the range give 2147483647, values below it
// -2147483648, and a NaN -2147483648.
//
// Saturating rounding of reals to 32-bit integers.
#pragma once

namespace base {

// Nearest integer, halves away from zero (Fortran NINT).
int nint(float v);
int nint(double v);
// Truncation toward zero (Fortran INT).
int trunc_int(float v);
int trunc_int(double v);
// Largest integer not above v (Fortran FLOOR), and smallest not below (CEILING).
int floor_int(double v);
int ceiling_int(double v);
// Fortran MOD and MODULO for integers (b == 0 gives 0 rather than a trap).
int mod(int a, int b);
int modulo(int a, int b);

}  // namespace base
