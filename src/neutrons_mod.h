// The neutron scattering data of the element table ATOME_MODULE::ATOM.
#pragma once

namespace NEUTRONS_DATA {

// B_COH (10^-12 cm), SIG_INC and SIG_ABS (barns, 2200 m/s) of all 201 slots: the tabulated
// values in slots 1-100, 0 in slots 101-200, deuterium in slot 201 (0.6671, 2.05, 0.00052).
// Writes no other field. The tables of elements 1-100 are not built yet: those slots hold 0
// and the call says so.
void DEFINITION_DATA_NEUTRONS();

}  // namespace NEUTRONS_DATA
