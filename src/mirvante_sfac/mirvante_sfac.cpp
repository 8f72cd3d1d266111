// The routines of src/mirvante_sfac.h live in src/mirvante_sfac/gen*.cpp (reflection
// generation), sf*.cpp (given reflections, strongest and largest-d listings), and pattern*.cpp
// with profile.cpp (the simulated powder pattern, its files and the film plot).
#include "src/mirvante_sfac.h"
