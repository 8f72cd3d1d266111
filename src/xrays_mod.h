// The X-ray attenuation data of the element table ATOME_MODULE::ATOM.
//
// The fill runs on first use: a user that reads CAM or TICS calls ensure_xray_data(), which
// fills when GLOBAL_VARIABLES::XRAY_DATA_DEFINED is false and sets it; MIRVANTE_INIT clears
// the flag.
//
// X-ray attenuation data fill.
#pragma once

#include <array>

namespace XRAYS_DATA {

// CAM (cm2/g) and TICS (barns per atom) of all 201 slots, anodes in the order of X_TARGET
// (Ag, Mo, Cu, Ni, Co, Fe, Cr): -1.0 ("not tabulated") everywhere, then the tabulated values
// of slots 1-98, and slot 201 a copy of slot 1. Writes no other field; prints nothing.
void DEFINITION_DATA_X();

// Runs the fill when XRAY_DATA_DEFINED is false, then sets it.
void ensure_xray_data();

// The built-in constants (src/atome_mod/xray_data.cpp): anode k-1, element n at index n-1.
namespace tables {

inline constexpr int TABULATED_SLOTS = 98;
inline constexpr int ANODES = 7;

extern const std::array<std::array<float, TABULATED_SLOTS>, ANODES> CAM_VALUES;
extern const std::array<std::array<float, TABULATED_SLOTS>, ANODES> TICS_VALUES;

}  // namespace tables

}  // namespace XRAYS_DATA
