// The neutron data of the element table ATOME_MODULE::ATOM and the energy-dependent
// scattering lengths of 14 rare-earth nuclides (the tables themselves live in ATOME_MODULE,
// src/atome_mod.h).
//
// The fills run on first use: a user that needs neutron data calls ensure_neutron_data(),
// which runs both fills, element data first, and sets GLOBAL_VARIABLES::NEUTRON_DATA_DEFINED;
// MIRVANTE_INIT clears the flag, so the next user after a reset fills again. The fills take
// no arguments, print nothing, cannot fail and can run again without harm.
//
// Neutron data fills of the element table and of the rare-earth nuclides, their data files
// (`neutron_data.cpp`, `rare_earth_data.cpp`).
#pragma once

#include <array>

namespace NEUTRONS_DATA {

// B_COH (bound coherent scattering length, real part, 10^-12 cm), SIG_INC and SIG_ABS
// (incoherent and 2200 m/s absorption cross sections, barns) of all 201 slots: each field 0
// everywhere, then the tabulated values of slots 1-100, then deuterium in slot 201 (0.6671,
// 2.05, 0.00052). 0 means "no value tabulated". Writes no other field.
void DEFINITION_DATA_NEUTRONS();

// Every point, all four columns, of the 14 rare-earth tables, table 1 to 14. Touches neither
// RE_LABEL, RE_N, the selection nor the flag.
void DEFINITION_DATA_NEUTRONS_RARE_EARTH();

// Runs both fills when NEUTRON_DATA_DEFINED is false, then sets it.
void ensure_neutron_data();

// Neutron wavelength (angstrom) of energy E (eV), as the listings compute it in single
// precision: 9.045 / sqrt(1000 E).
float neutron_wavelength(float energy_ev);

// The built-in constants (src/neutrons_mod/neutron_data.cpp, src/neutrons_mod/rare_earth_data.cpp).
namespace tables {

inline constexpr int TABULATED_SLOTS = 100;
inline constexpr int RE_POINTS_TOTAL = 748;

// Element n at index n-1.
extern const std::array<float, TABULATED_SLOTS> BCOH;
extern const std::array<float, TABULATED_SLOTS> SEDINC;
extern const std::array<float, TABULATED_SLOTS> SEA;
// The points of tables 1 to 14 one after the other: E (eV), Re b, Im b, |b| (fm).
extern const std::array<std::array<float, 4>, RE_POINTS_TOTAL> RE_POINTS;

}  // namespace tables

}  // namespace NEUTRONS_DATA
