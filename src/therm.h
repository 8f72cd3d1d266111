// Conversions of displacement parameters.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Converts the isotropic values recorded by THERM.
void CALC_THERM_ISO();

// Converts the anisotropic values recorded by THERM.
void CALC_THERM_ANISO();
