// The routines of src/mirvante_sfac.h live in src/mirvante_sfac_gen*.cpp (reflection
// generation), src/mirvante_sfac_sf*.cpp (given reflections, strongest and largest-d
// listings) and src/mirvante_sfac_pattern_stand_ins.cpp (pattern and film hand-offs).
#include "src/mirvante_sfac.h"
