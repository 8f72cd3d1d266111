// The X-ray attenuation data of the element table ATOME_MODULE::ATOM.
#pragma once

namespace XRAYS_DATA {

// CAM (cm2/g) and TICS (barns per atom) of all 201 slots, anodes Ag, Mo, Cu, Ni, Co, Fe, Cr:
// -1.0 everywhere, then the tabulated values of slots 1-98, and slot 201 a copy of slot 1.
// Writes no other field. The tables of elements 1-98 are not built yet: those slots keep
// -1.0 and the call says so.
void DEFINITION_DATA_X();

}  // namespace XRAYS_DATA
